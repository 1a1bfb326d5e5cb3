#pragma once

#include <algorithm>
#include <atomic>

namespace zerka {

// Waits until `a` no longer holds `eski`: a short spin first (by default 64 pauses, some
// microseconds: about what a sibling on another core takes to finish its piece), then asleep, so that
// beside other programs the core is given up instead of spun away.
template <class T>
inline void degisenKadarBekle(const std::atomic<T>& a, T eski, int donme = 64) {
  for (int i = 0; i < donme; ++i) {
    if (a.load(std::memory_order_acquire) != eski) return;
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
  while (a.load(std::memory_order_acquire) == eski) a.wait(eski, std::memory_order_acquire);
}

// Pieces 0..n-1 of one step of a job, handed out to the threads of one parallel region as they
// ask: every thread of the team calls calis(), which returns once every piece is done, so the
// steps of a job follow one another inside one region. A thread that finds no piece left sleeps
// until the last one is done instead of spinning: beside other programs its core then goes idle,
// and a sibling that was pre-empted holding a piece gets a core at once instead of after the
// other program's time slice. The object is made before the region and shared by the team.
class IsDagitimi {
 public:
  explicit IsDagitimi(long n = 0, long parca = 1) { hazirla(n, parca); }

  // Sets the pieces; only before any thread calls calis() (by one thread of the team in a step
  // before this one, for counts known only then).
  void hazirla(long n, long parca = 1) {
    n_ = std::max(n, 0l);
    parca_ = std::max(parca, 1l);
  }

  // f(k) for the pieces this thread takes, `parca` consecutive ones at a time; returns when
  // every piece, of every thread, is done (what they wrote is then seen).
  template <class F>
  void calis(F&& f) {
    al(f);
    bekle();
  }

  // As calis, but returns once no piece is left to take, without waiting for the others.
  template <class F>
  void al(F&& f) {
    long yapilan = 0;
    for (long b; (b = siradaki_.fetch_add(parca_, std::memory_order_relaxed)) < n_;) {
      const long e = std::min(n_, b + parca_);
      for (long k = b; k < e; ++k) f(k);
      yapilan += e - b;
    }
    if (yapilan > 0 && biten_.fetch_add(yapilan, std::memory_order_acq_rel) + yapilan == n_) {
      bitti_.store(1, std::memory_order_release);
      bitti_.notify_all();
    }
  }

  // Returns once every piece is done.
  void bekle() const {
    if (n_ == 0) return;
    degisenKadarBekle(bitti_, 0);
  }

 private:
  long n_ = 0, parca_ = 1;
  alignas(64) std::atomic<long> siradaki_{0};
  alignas(64) std::atomic<long> biten_{0};
  std::atomic<int> bitti_{0};
};

// A barrier for the threads of a parallel region that sleeps instead of spinning while it waits,
// for the reason IsDagitimi does. Made before the region and shared by the team.
class UyuyanBariyer {
 public:
  // Returns once n threads (the same n from each) have called it; what each wrote before is then
  // seen by all.
  void bekle(int n) {
    const int nesil = nesil_.load(std::memory_order_acquire);
    if (gelen_.fetch_add(1, std::memory_order_acq_rel) + 1 == n) {
      gelen_.store(0, std::memory_order_relaxed);
      nesil_.fetch_add(1, std::memory_order_acq_rel);
      nesil_.notify_all();
      return;
    }
    degisenKadarBekle(nesil_, nesil);
  }

 private:
  alignas(64) std::atomic<int> gelen_{0};
  alignas(64) std::atomic<int> nesil_{0};
};

}  // namespace zerka

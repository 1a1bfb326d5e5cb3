#pragma once

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace zerka {

// Times the waits below went to sleep, over every thread since the program started: how a
// solver's tests see whether waits that should end awake slept.
inline std::atomic<unsigned long> beklemeUykulari{0};

// Sleeps until `a` no longer holds `eski`, counted once.
template <class T>
inline void uyuyarakBekle(const std::atomic<T>& a, T eski) {
  if (a.load(std::memory_order_acquire) != eski) return;
  beklemeUykulari.fetch_add(1, std::memory_order_relaxed);
  do a.wait(eski, std::memory_order_acquire);
  while (a.load(std::memory_order_acquire) == eski);
}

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
  uyuyarakBekle(a, eski);
}

// As degisenKadarBekle, but awake for up to `sure` first, for a wait that usually ends within it
// (a wake-up from sleep takes tens of microseconds on a virtual machine, at times far more); every
// microsecond or so the core is offered to any other thread that wants it, such as a sibling that
// was pre-empted.
template <class T>
inline void uyanikBekle(const std::atomic<T>& a, T eski, std::chrono::microseconds sure) {
  const auto bas = std::chrono::steady_clock::now();
  for (int i = 1;; ++i) {
    if (a.load(std::memory_order_acquire) != eski) return;
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
    if (i % 32 == 0) {
      if (std::chrono::steady_clock::now() - bas > sure) break;
      sched_yield();
    }
  }
  uyuyarakBekle(a, eski);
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

// Pieces of items for the threads of one parallel region: piece k holds items [sinir[k],
// sinir[k + 1]), and runs of consecutive pieces, [kosu[r], kosu[r + 1]), are handed out as the
// threads ask. A thread takes a piece's items a handful at a time: two at first, then as many as
// take it about `hedef` by what the piece's items took it so far, so that handing them out costs
// little beside the items however cheap they are. Once no run is left, it helps with the piece that has
// the most items left, its holder's current one or one further on in its run, so that the threads
// finish within about `hedef` of one another however unevenly the work lies among the pieces and
// their items, and a thread that lost its core holds back no more than the items in its hands.
// Each piece's counter, and each thread's note of where it works, has a cache line of its own:
// threads taking items of neighbouring pieces do not take the line from one another. Made before
// the region and shared by the team; every thread calls calis() once.
class YardimliDagitim {
 public:
  YardimliDagitim(const uint32_t* sinir, std::vector<uint32_t> kosu, int isler,
                  std::chrono::nanoseconds hedef = std::chrono::microseconds(20))
      : sinir_(sinir),
        kosu_(std::move(kosu)),
        parca_(kosu_.empty() ? 0 : kosu_.back()),
        siradaki_(new Sayac[parca_]),
        uzerinde_(new Yer[size_t(std::max(isler, 1))]),
        isler_(std::max(isler, 1)),
        hedefNs_(std::max<double>(double(hedef.count()), 1.0)),
        kosular_(kosu_.empty() ? 0 : long(kosu_.size()) - 1) {
    for (size_t k = 0; k < parca_; ++k) siradaki_[k].v.store(sinir_[k], std::memory_order_relaxed);
    for (int t = 0; t < isler_; ++t) uzerinde_[size_t(t)].v.store(0, std::memory_order_relaxed);
  }

  // hazirla(k, n) sets this thread up for piece k, of which it may take up to n items (before its
  // first item of k, whether its own or helped with); f(j, k) does item j of piece k. Returns once
  // this thread finds nothing left to take: items others took may still be running.
  template <class H, class F>
  void calis(H&& hazirla, F&& f) {
    const int ben = yer_.fetch_add(1, std::memory_order_relaxed);
    std::atomic<uint64_t>* yerim = ben < isler_ ? &uzerinde_[size_t(ben)].v : nullptr;
    auto al = [&](uint32_t k) {
      const uint64_t son = sinir_[k + 1];
      // Sized by the piece's own items (another piece's may cost far more or less).
      uint64_t adim = kIlkAdim;
      double nsOge = 0;  // what an item of the piece took this thread, lately
      for (uint64_t j; (j = siradaki_[k].v.fetch_add(adim, std::memory_order_relaxed)) < son;) {
        const uint64_t e = std::min(son, j + adim);
        const auto bas = std::chrono::steady_clock::now();
        for (uint64_t i = j; i < e; ++i) f(uint32_t(i), k);
        const double ns = double((std::chrono::steady_clock::now() - bas).count()) / double(e - j);
        // Down at once, up by halves: a piece during which the thread lost its core for a while
        // shrinks the next ones little.
        nsOge = nsOge > 0 && ns > nsOge ? 0.5 * (nsOge + ns) : ns;
        adim = uint64_t(std::clamp(hedefNs_ / std::max(nsOge, 1e-3), 1.0, double(kAzamiAdim)));
      }
    };
    kosular_.al([&](long r) {
      const uint32_t kosuSonu = kosu_[size_t(r) + 1];
      for (uint32_t k = kosu_[size_t(r)]; k < kosuSonu; ++k) {
        // Shown before the set-up, so that the piece and the rest of the run can be helped with
        // while this thread is away.
        if (yerim) yerim->store(uint64_t(k + 1) << 32 | kosuSonu, std::memory_order_release);
        const uint64_t bas = siradaki_[k].v.load(std::memory_order_relaxed), son = sinir_[k + 1];
        if (bas >= son) continue;
        hazirla(k, uint32_t(son - bas));
        al(k);
      }
    });
    if (yerim) yerim->store(0, std::memory_order_relaxed);
    for (;;) {
      uint64_t enCok = 0;
      uint32_t secilen = 0;
      for (int t = 0; t < isler_; ++t) {
        const uint64_t u = uzerinde_[size_t(t)].v.load(std::memory_order_acquire);
        const uint32_t k1 = uint32_t(u >> 32), kosuSonu = uint32_t(u);
        if (k1 == 0) continue;
        for (uint32_t k = k1 - 1; k < std::max(kosuSonu, k1); ++k) {
          const uint64_t bas = siradaki_[k].v.load(std::memory_order_relaxed), son = sinir_[k + 1];
          if (bas < son && son - bas > enCok) {
            enCok = son - bas;
            secilen = k;
          }
        }
      }
      if (enCok == 0) return;
      hazirla(secilen, uint32_t(enCok));
      al(secilen);
    }
  }

 private:
  static constexpr uint64_t kIlkAdim = 2, kAzamiAdim = 4096;
  // 64 bits, so that threads adding past a piece's end never wrap round into it.
  struct alignas(64) Sayac {
    std::atomic<uint64_t> v;
  };
  struct alignas(64) Yer {
    std::atomic<uint64_t> v;
  };

  const uint32_t* sinir_;
  std::vector<uint32_t> kosu_;
  size_t parca_;
  std::unique_ptr<Sayac[]> siradaki_;  // per piece, its next item
  // Per thread, 1 + the piece it works on (high half) and the end of its run, 0 for none.
  std::unique_ptr<Yer[]> uzerinde_;
  int isler_;
  double hedefNs_;
  IsDagitimi kosular_;
  std::atomic<int> yer_{0};
};

// What the threads working on one piece of a YardimliDagitim share for it (the piece's part of a
// search structure, say): made by the first thread that takes the piece up and used by those that
// help with it too, instead of each making its own. A thread makes into one of its own, which it
// takes back for another piece only once no thread uses it, so that no thread waits for another
// to make one or let it go. Made before the region and shared by the team.
template <class T>
class PaylasilanHazirlik {
 public:
  PaylasilanHazirlik(size_t parca, int isler)
      : son_(new std::atomic<Kayit*>[parca]()), yerler_(size_t(std::max(isler, 1))) {}

  // The one for piece k for the thread at place `yer` of the team (0 <= yer < isler, one thread
  // each): the one made for k, unless there is none or it is being made again, else one of this
  // thread's made now by kur(T&), which leaves in it what the piece needs. This thread holds it,
  // so that it is not made again, until its next call or birak(yer).
  template <class K>
  const T& al(int yer, uint32_t k, K&& kur) {
    Yer& y = yerler_[size_t(yer)];
    birak(yer);
    Kayit* h = son_[k].load(std::memory_order_acquire);
    // Held once added to its users while not being made again: read for k after that, it stays k's.
    if (h && h->kullanan.fetch_add(1, std::memory_order_acq_rel) >= 0 &&
        h->parca.load(std::memory_order_relaxed) == k) {
      y.tutulan = h;
      return h->deger;
    }
    if (h) h->kullanan.fetch_sub(1, std::memory_order_release);
    h = nullptr;
    for (auto& x : y.havuz) {
      int bos = 0;
      if (x->kullanan.compare_exchange_strong(bos, kYapiliyor, std::memory_order_acq_rel,
                                              std::memory_order_relaxed)) {
        h = x.get();
        break;
      }
    }
    if (!h) {
      h = y.havuz.emplace_back(std::make_unique<Kayit>()).get();
      h->kullanan.store(kYapiliyor, std::memory_order_relaxed);
    }
    h->parca.store(k, std::memory_order_relaxed);
    kur(h->deger);
    yapilan_.fetch_add(1, std::memory_order_relaxed);
    h->kullanan.fetch_add(1 - kYapiliyor, std::memory_order_release);  // made, and held by this thread
    son_[k].store(h, std::memory_order_release);
    y.tutulan = h;
    return h->deger;
  }

  // Lets go of what the thread at place `yer` holds.
  void birak(int yer) {
    Yer& y = yerler_[size_t(yer)];
    if (y.tutulan) y.tutulan->kullanan.fetch_sub(1, std::memory_order_release);
    y.tutulan = nullptr;
  }

  // How many were made, by every thread.
  unsigned long yapilan() const { return yapilan_.load(std::memory_order_relaxed); }

 private:
  static constexpr int kYapiliyor = INT_MIN / 2;
  struct Kayit {
    T deger;
    std::atomic<uint32_t> parca{~0u};  // the piece it was made for
    std::atomic<int> kullanan{0};      // the threads holding it, plus kYapiliyor while being made
  };
  struct alignas(64) Yer {
    std::vector<std::unique_ptr<Kayit>> havuz;  // what this thread made into
    Kayit* tutulan = nullptr;
  };

  std::unique_ptr<std::atomic<Kayit*>[]> son_;  // per piece, the last one made for it
  std::vector<Yer> yerler_;
  alignas(64) std::atomic<unsigned long> yapilan_{0};
};

// Pieces 0..n-1 of one step of a job, taken by its threads as they come; yap() returns once every
// piece is done. A thread that finds none left to take does again, in place of waiting for it, a
// piece another thread has held for longer than `esik` (the same on every thread) and twice the
// longest piece done so far: that thread has most likely lost its core, on a busy machine for a
// scheduler tick (milliseconds), and the whole step would wait that long. So f(k) must give the
// same result however many threads run it, at the same time too: it writes only its own memory, or
// the same values with atomic stores. The waits are awake (they end at most a threshold after the
// last piece was taken, and a step's pieces are short), neither asleep nor giving the core away,
// for up to a millisecond; after that they look every 50 microseconds, asleep in between, so that
// a long piece does not cost the waiting threads' cores.
class YinelenenAdim {
 public:
  explicit YinelenenAdim(long n) : n_(std::max(n, 0l)), alindi_(new std::atomic<int64_t>[size_t(n_)]) {
    for (long k = 0; k < n_; ++k) alindi_[size_t(k)].store(kAlinmadi, std::memory_order_relaxed);
  }

  template <class F>
  void yap(F&& f, std::chrono::nanoseconds esik = std::chrono::microseconds(50)) {
    for (long k; (k = siradaki_.fetch_add(1, std::memory_order_relaxed)) < n_;) {
      const int64_t bas = simdi();
      alindi_[size_t(k)].store(bas, std::memory_order_relaxed);
      f(k);
      const int64_t sure = simdi() - bas;
      for (int64_t e = enUzun_.load(std::memory_order_relaxed);
           sure > e && !enUzun_.compare_exchange_weak(e, sure, std::memory_order_relaxed);) {
      }
      bitir(k);
    }
    int64_t beklemeBas = 0;
    for (int i = 1; biten_.load(std::memory_order_acquire) < n_; ++i) {
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
      if (i % 32 != 0) continue;
      const int64_t su = simdi();
      if (beklemeBas == 0) beklemeBas = su;
      if (su - beklemeBas > 1'000'000) std::this_thread::sleep_for(std::chrono::microseconds(50));
      const int64_t sinir = std::max(int64_t(esik.count()), 2 * enUzun_.load(std::memory_order_relaxed));
      for (long k = 0; k < n_; ++k) {
        int64_t a = alindi_[size_t(k)].load(std::memory_order_relaxed);
        if (a == kBitti || a == kAlinmadi || su - a <= sinir) continue;
        // Stamped anew, so that the others wait for this run of it before they run it too.
        if (!alindi_[size_t(k)].compare_exchange_strong(a, su, std::memory_order_relaxed)) continue;
        yinelenen_.fetch_add(1, std::memory_order_relaxed);
        f(k);
        bitir(k);
      }
    }
  }

  // How many times a piece was done again for a thread that held it too long.
  long yinelenen() const { return yinelenen_.load(std::memory_order_relaxed); }

 private:
  static constexpr int64_t kAlinmadi = INT64_MIN, kBitti = INT64_MAX;

  static int64_t simdi() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  void bitir(long k) {
    if (alindi_[size_t(k)].exchange(kBitti, std::memory_order_acq_rel) != kBitti)
      biten_.fetch_add(1, std::memory_order_acq_rel);
  }

  long n_;
  std::unique_ptr<std::atomic<int64_t>[]> alindi_;  // per piece, when it was taken (last)
  alignas(64) std::atomic<long> siradaki_{0};
  alignas(64) std::atomic<long> biten_{0};
  std::atomic<int64_t> enUzun_{0};
  std::atomic<long> yinelenen_{0};
};

}  // namespace zerka

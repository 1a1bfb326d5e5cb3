#include "zerka/cekirdek/paralel_takim.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>

#include "zerka/cekirdek/is_dagitimi.h"

namespace zerka {

namespace {

thread_local int tNo = 0, tBoyu = 1;
std::atomic<unsigned long> isSayisi{0};

// Sets this thread's place in a job for its length.
struct Yer {
  int no, boyu;
  Yer(int n, int b) : no(tNo), boyu(tBoyu) {
    tNo = n;
    tBoyu = b;
  }
  ~Yer() {
    tNo = no;
    tBoyu = boyu;
  }
};

// The team: a thread of its own runs one parallel region whose threads wait for jobs, asleep. The
// caller works on its job too. A thread of the team joins a job only while it is open: once the
// caller has finished its own part, every piece has been taken, and the job closes; the caller then
// waits only for the threads still working on it, never for one that did not get a core in time.
class KaliciTakim {
 public:
  ~KaliciTakim() { durdur(); }

  // Runs the job on n threads (the caller one of them), waking at most `uyandir` of the team's
  // if they sleep; false when another job has the team.
  bool calistir(int n, void (*cagir)(void*), void* f, int uyandir) {
    std::unique_lock<std::mutex> kilit(kilit_, std::try_to_lock);
    if (!kilit.owns_lock()) return false;
    if (istenen_ != n) {
      durdur();
      baslat(n);
    }
    // How long the team stays awake after this job: only while a next one is likely soon. A job
    // that came within the window of the last one's end (the next run of a batch, the next path)
    // keeps the team awake for twice that gap; one that came after a longer pause lets it sleep
    // at once, so that sporadic jobs cost about their own work in processor time.
    const int64_t bas = simdiNs();
    const int64_t bosluk = bas - sonBitis_;
    // Past the last job's awake time the team sleeps: a small job then wakes only the threads it
    // is worth (the caller's guess), each of which costs a wake-up and a cold start besides its
    // share; a job that came within it is likely one of a batch, and wakes them all.
    const bool uyuyor = bosluk > uyanik_.load(std::memory_order_relaxed);
    uyanik_.store(bosluk <= kDonmeSuresi.count() * 1000
                      ? std::clamp<int64_t>(2 * bosluk, kEnAzUyanik, kDonmeSuresi.count() * 1000)
                      : 0,
                  std::memory_order_relaxed);
    cagir_ = cagir;
    f_ = f;
    no_.store(1, std::memory_order_relaxed);
    // The sleeping threads are woken as a tree: the caller wakes two, and every thread that wakes
    // wakes two more while any are left to wake. A wake-up costs its waker tens of microseconds on
    // a virtual machine, so the caller starts its part after two of them instead of all; and
    // threads woken from several cores find idle cores at once, where those the caller woke all
    // at once at times waited milliseconds for one.
    uyandirilacak_.store(uyuyor && uyandir < n - 1 ? std::max(uyandir, 0) : n - 1, std::memory_order_relaxed);
    durum_.store(1, std::memory_order_release);  // open, the caller inside
    nesil_.fetch_add(1, std::memory_order_release);
    uyandirmayiYay();
    {
      Yer yer(0, n);
      cagir(f);
    }
    // Closed: a thread that wakes now leaves it alone. Those still in it are finishing their last
    // piece, which takes about as long as a wake-up from sleep on a virtual machine's idle core
    // (some tens of microseconds): the caller spins for about that long before it sleeps, so that
    // a job does not end a wake-up after its last piece.
    durum_.fetch_or(kKapali, std::memory_order_acq_rel);
    if (durum_.fetch_sub(1, std::memory_order_acq_rel) - 1 != kKapali)
      for (int d; (d = durum_.load(std::memory_order_acquire)) != kKapali;)
        degisenKadarBekle(durum_, d, 2048);
    sonBitis_ = simdiNs();
    return true;
  }

 private:
  static constexpr int kKapali = 1 << 30;
  static constexpr std::chrono::microseconds kDonmeSuresi{1000};
  static constexpr int64_t kEnAzUyanik = 50'000;  // ns

  static int64_t simdiNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  void baslat(int n) {
    const int bas = nesil_.load(std::memory_order_relaxed);
    hazir_.store(0, std::memory_order_relaxed);
    sunucu_ = std::thread([this, n, bas] {
#pragma omp parallel num_threads(n - 1)
      {
        if (omp_get_thread_num() == 0) {
          hazir_.store(1, std::memory_order_release);
          hazir_.notify_all();
        }
        for (int gorulen = bas;;) {
          // Awake for a while after a job of a batch, so that the next one starts at once instead
          // of after the wake-ups; then asleep.
          const int64_t uyanik = uyanik_.load(std::memory_order_relaxed);
          if (uyanik > 0)
            uyanikBekle(nesil_, gorulen, std::chrono::microseconds(uyanik / 1000));
          else
            degisenKadarBekle(nesil_, gorulen);
          gorulen = nesil_.load(std::memory_order_acquire);
          if (dur_.load(std::memory_order_acquire)) break;
          if (!(durum_.load(std::memory_order_acquire) & kKapali)) uyandirmayiYay();
          katil(n);
        }
      }
    });
    while (hazir_.load(std::memory_order_acquire) == 0) hazir_.wait(0, std::memory_order_acquire);
    istenen_ = n;
  }

  // Wakes up to two of the team's sleeping threads, while the job has any left to wake.
  void uyandirmayiYay() {
    for (int i = 0; i < 2; ++i) {
      int k = uyandirilacak_.load(std::memory_order_relaxed);
      do {
        if (k <= 0) return;
      } while (!uyandirilacak_.compare_exchange_weak(k, k - 1, std::memory_order_relaxed));
      nesil_.notify_one();
    }
  }

  // Works on the job open now, if any.
  void katil(int n) {
    int d = durum_.load(std::memory_order_acquire);
    do {
      if (d & kKapali) return;
    } while (!durum_.compare_exchange_weak(d, d + 1, std::memory_order_acq_rel, std::memory_order_acquire));
    const int no = no_.fetch_add(1, std::memory_order_relaxed);
    if (no < n) {
      Yer yer(no, n);
      cagir_(f_);
    }
    if (durum_.fetch_sub(1, std::memory_order_acq_rel) - 1 == kKapali) durum_.notify_all();
  }

  void durdur() {
    if (!sunucu_.joinable()) return;
    dur_.store(1, std::memory_order_release);
    nesil_.fetch_add(1, std::memory_order_release);
    nesil_.notify_all();
    sunucu_.join();
    dur_.store(0, std::memory_order_relaxed);
    istenen_ = 0;
  }

  std::mutex kilit_;  // one job at a time
  std::thread sunucu_;
  int istenen_ = 0;  // the count of threads the team was made for
  void (*cagir_)(void*) = nullptr;
  void* f_ = nullptr;
  std::atomic<int> nesil_{0};  // one more for every job, and for stopping
  std::atomic<int> durum_{0};  // threads in the job, and whether it is closed
  std::atomic<int> no_{0};     // the next place in the job
  std::atomic<int> hazir_{0};
  std::atomic<int> dur_{0};
  std::atomic<int64_t> uyanik_{0};     // ns the team stays awake after the job running now
  std::atomic<int> uyandirilacak_{0};  // the sleeping threads the job has yet to wake
  int64_t sonBitis_ = INT64_MIN / 2;   // when the last job ended (ns, steady clock)
};

}  // namespace

int takimNo() { return tNo; }
int takimBoyu() { return tBoyu; }

void takimdaCalistir(void (*cagir)(void*), void* f, int uyandir) {
  isSayisi.fetch_add(1, std::memory_order_relaxed);
  const int n = omp_get_max_threads();
  if (n > 1 && !omp_in_parallel()) {
    static KaliciTakim takim;
    if (takim.calistir(n, cagir, f, uyandir)) return;
  }
  // On this thread alone, or, when the team is busy, on a region of its own.
#pragma omp parallel num_threads(omp_in_parallel() ? 1 : n)
  {
    Yer yer(omp_get_thread_num(), omp_get_num_threads());
    cagir(f);
  }
}

int takimKapasitesi() { return omp_get_max_threads(); }

unsigned long takimIsSayisi() { return isSayisi.load(std::memory_order_relaxed); }

}  // namespace zerka

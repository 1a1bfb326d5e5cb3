#include "paralel_takim.h"

#include <omp.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace zerka::cam::detay {

namespace {

// The team: a thread of its own runs one parallel region whose threads wait for jobs.
class KaliciTakim {
 public:
  ~KaliciTakim() { durdur(); }

  // Runs the job on the team of n threads; false when another job has the team.
  bool calistir(int n, void (*cagir)(void*), void* f) {
    std::unique_lock<std::mutex> kilit(kilit_, std::try_to_lock);
    if (!kilit.owns_lock()) return false;
    if (istenen_ != n) {
      durdur();
      baslat(n);
    }
    cagir_ = cagir;
    f_ = f;
    kalan_.store(boyut_, std::memory_order_relaxed);
    nesil_.fetch_add(1, std::memory_order_release);
    nesil_.notify_all();
    for (int k; (k = kalan_.load(std::memory_order_acquire)) != 0;) kalan_.wait(k, std::memory_order_acquire);
    return true;
  }

 private:
  void baslat(int n) {
    const int bas = nesil_.load(std::memory_order_relaxed);
    hazir_.store(0, std::memory_order_relaxed);
    sunucu_ = std::thread([this, n, bas] {
#pragma omp parallel num_threads(n)
      {
        if (omp_get_thread_num() == 0) {
          hazir_.store(omp_get_num_threads(), std::memory_order_release);
          hazir_.notify_all();
        }
        for (int gorulen = bas;;) {
          int g;
          while ((g = nesil_.load(std::memory_order_acquire)) == gorulen)
            nesil_.wait(gorulen, std::memory_order_acquire);
          gorulen = g;
          if (dur_.load(std::memory_order_acquire)) break;
          cagir_(f_);
          if (kalan_.fetch_sub(1, std::memory_order_acq_rel) == 1) kalan_.notify_all();
        }
      }
    });
    int k;
    while ((k = hazir_.load(std::memory_order_acquire)) == 0) hazir_.wait(0, std::memory_order_acquire);
    boyut_ = k;
    istenen_ = n;
  }

  void durdur() {
    if (!sunucu_.joinable()) return;
    dur_.store(1, std::memory_order_release);
    nesil_.fetch_add(1, std::memory_order_release);
    nesil_.notify_all();
    sunucu_.join();
    dur_.store(0, std::memory_order_relaxed);
    boyut_ = istenen_ = 0;
  }

  std::mutex kilit_;  // one job at a time
  std::thread sunucu_;
  int boyut_ = 0, istenen_ = 0;  // the team's size, and the count it was made for
  void (*cagir_)(void*) = nullptr;
  void* f_ = nullptr;
  std::atomic<int> nesil_{0};  // one more for every job, and for stopping
  std::atomic<int> kalan_{0};  // threads still running the job
  std::atomic<int> hazir_{0};  // the team's size once it runs
  std::atomic<int> dur_{0};
};

}  // namespace

void takimdaCalistir(void (*cagir)(void*), void* f) {
  const int n = omp_get_max_threads();
  if (n <= 1 || omp_in_parallel()) {
#pragma omp parallel num_threads(n)
    cagir(f);
    return;
  }
  static KaliciTakim takim;
  if (takim.calistir(n, cagir, f)) return;
#pragma omp parallel num_threads(n)
  cagir(f);
}

}  // namespace zerka::cam::detay

#include <gtest/gtest.h>
#include <omp.h>
#include <sys/resource.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "zerka/cekirdek/is_dagitimi.h"
#include "zerka/cekirdek/paralel_takim.h"

using namespace zerka;

namespace {

double islemciSaniye(clockid_t saat) {
  timespec t{};
  clock_gettime(saat, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

double surecSaniye() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + 1e-6 * double(r.ru_utime.tv_usec + r.ru_stime.tv_usec);
}

// Keeps this thread busy for `s` seconds of its own processor time.
void calis(double s) {
  const double bas = islemciSaniye(CLOCK_THREAD_CPUTIME_ID);
  while (islemciSaniye(CLOCK_THREAD_CPUTIME_ID) - bas < s) {
  }
}

}  // namespace

// Jobs that come a while apart (every 2 ms, every 20 ms) cost the process at most about twice their
// own work in processor time: the team does not stay awake after a job when no next one follows
// soon. The work is what the job's pieces took of their threads' processor time, so the figure
// holds however busy the machine is.
TEST(TakimUyaniklik, SeyrekIslerIslerininIkiKatindanAzHarcar) {
  const int onceki = omp_get_max_threads();
  omp_set_num_threads(8);
  takimda([] {});  // the team is made once, outside the figure
  for (int araMs : {2, 20}) {
    std::atomic<long> isNs{0};
    const double c0 = surecSaniye();
    for (int j = 0; j < 30; ++j) {
      std::this_thread::sleep_for(std::chrono::milliseconds(araMs));
      IsDagitimi is(32);
      takimda([&] {
        is.al([&](long) {
          const double bas = islemciSaniye(CLOCK_THREAD_CPUTIME_ID);
          calis(40e-6);
          isNs.fetch_add(long(1e9 * (islemciSaniye(CLOCK_THREAD_CPUTIME_ID) - bas)));
        });
      });
    }
    const double toplam = surecSaniye() - c0, is = 1e-9 * double(isNs.load());
    // Waking the team costs some tens of microseconds a thread and job besides.
    EXPECT_LT(toplam, 2.0 * is + 30 * 7 * 60e-6) << araMs << " ms arayla: " << toplam << " s islemci, is " << is << " s";
  }
  omp_set_num_threads(onceki);
}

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

// Jobs that come a while apart (every 2 ms, every 20 ms) leave the team asleep between them: it
// does not stay awake after a job when no next one follows soon, so such jobs cost about their own
// work in processor time. What the process takes while it waits between the jobs is judged (the
// jobs' own pieces run inside the jobs), in processor time, so the figure holds however busy the
// machine is; the jobs' work is told beside it.
TEST(TakimUyaniklik, SeyrekIslerArasindaTakimUyur) {
  const int onceki = omp_get_max_threads();
  omp_set_num_threads(8);
  takimda([] {});  // the team is made once, outside the figure
  for (int araMs : {2, 20}) {
    std::atomic<long> isNs{0};
    double arada = 0.0;
    for (int j = 0; j < 30; ++j) {
      const double c0 = surecSaniye();
      std::this_thread::sleep_for(std::chrono::milliseconds(araMs));
      arada += surecSaniye() - c0;
      IsDagitimi is(32);
      takimda([&] {
        is.al([&](long) {
          const double bas = islemciSaniye(CLOCK_THREAD_CPUTIME_ID);
          calis(40e-6);
          isNs.fetch_add(long(1e9 * (islemciSaniye(CLOCK_THREAD_CPUTIME_ID) - bas)));
        });
      });
    }
    // Awake for a millisecond after every job, the 7 threads took 7 ms in each wait; asleep, a few
    // microseconds each, up to 2 ms a wait seen on a machine loaded three times over (threads that
    // got their core only after the job, and the wake-ups' own cost).
    EXPECT_LT(arada, 30 * 7 * 0.45e-3) << araMs << " ms arayla: " << arada << " s islemci aralarda, isler "
                                       << 1e-9 * double(isNs.load()) << " s";
  }
  omp_set_num_threads(onceki);
}

#include <gtest/gtest.h>
#include <omp.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "yuzey_fikstur.h"
#include "zerka/cam/yol/dusurucu.h"
#include "zerka/cam/yol/kesici.h"
#include "zerka/cekirdek/is_dagitimi.h"
#include "zerka/cekirdek/paralel_takim.h"

using namespace zerka;
using namespace zerka::cam;

namespace {

// A job of n pieces on the team: how many times each piece ran, and the places the threads had.
struct Sayim {
  std::vector<std::atomic<int>> parca;
  std::vector<std::atomic<int>> yer;
  explicit Sayim(long n) : parca(size_t(n)), yer(64) {}
};

void isCalistir(Sayim& s) {
  IsDagitimi is(long(s.parca.size()), 3);
  takimda([&] {
    const int no = takimNo();
    if (no >= 0 && no < 64) s.yer[size_t(no)].fetch_add(1);
    EXPECT_LE(no, takimBoyu() - 1);
    is.al([&](long k) { s.parca[size_t(k)].fetch_add(1); });
  });
}

double islemciSaniye() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
         1e-6 * double(r.ru_utime.tv_usec + r.ru_stime.tv_usec);
}

}  // namespace

// Every piece runs once, whatever the thread count (the team is made anew when it changes), every
// place is taken at most once, and the caller's is 0; two threads handing jobs in at once both get
// them done (one on the team, the other on a region of its own).
TEST(Takim, HerParcaBirKez) {
  const int onceki = omp_get_max_threads();
  for (int is : {1, 2, 8, 3, 8}) {
    omp_set_num_threads(is);
    for (long n : {0l, 1l, 7l, 1000l}) {
      Sayim s(n);
      isCalistir(s);
      for (long k = 0; k < n; ++k)
        EXPECT_EQ(s.parca[size_t(k)].load(), 1) << is << " is, " << n << " parca, " << k;
      EXPECT_EQ(s.yer[0].load(), 1) << is << " is";
      for (size_t y = 0; y < s.yer.size(); ++y) EXPECT_LE(s.yer[y].load(), 1) << is << " is, yer " << y;
    }
  }
  omp_set_num_threads(onceki);
  std::atomic<int> hata{0};
  auto iki = [&] {
    omp_set_num_threads(4);
    for (int t = 0; t < 200; ++t) {
      Sayim s(500);
      isCalistir(s);
      for (auto& p : s.parca) hata += p.load() != 1;
    }
  };
  std::thread a(iki), b(iki);
  a.join();
  b.join();
  EXPECT_EQ(hata.load(), 0);
}

// Idle after a drop-cutter job on all threads, the program takes no processor time: the team's
// threads sleep instead of spinning while they wait for the next job.
TEST(Takim, BosteykenIslemciHarcamaz) {
  UcgenYuzey y;
  test::kureEkle(y, {0, 0, 0}, 5, 24, 48);
  KureKesici kesici(2, 20);
  const int onceki = omp_get_max_threads();
  omp_set_num_threads(8);
  for (int tur = 0; tur < 3; ++tur) {
    TopluDusurucu t;
    t.yuzeyAyarla(y);
    t.kesiciAyarla(kesici);
    for (double yy = -6; yy <= 6; yy += 0.3)
      for (double x = -6; x <= 6; x += 0.3) t.noktaEkle(KesiciKonumu(x, yy, -20));
    t.calistir();
    const double c0 = islemciSaniye();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_LT(islemciSaniye() - c0, 0.005) << "tur " << tur;
  }
  omp_set_num_threads(onceki);
}

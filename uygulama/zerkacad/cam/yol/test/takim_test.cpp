#include <gtest/gtest.h>
#include <omp.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <utility>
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

double saniye(int kim) {
  rusage r{};
  getrusage(kim, &r);
  return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
         1e-6 * double(r.ru_utime.tv_usec + r.ru_stime.tv_usec);
}
// Processor time of the process's other threads (the caller's own polling apart).
double digerlerininIslemcisi() { return saniye(RUSAGE_SELF) - saniye(RUSAGE_THREAD); }

// Whether every thread of the process but the caller sleeps: none running or waiting for a core.
bool digerleriUyuyor() {
  const std::string ben = std::to_string(::gettid());
  for (const auto& g : std::filesystem::directory_iterator("/proc/self/task")) {
    if (g.path().filename() == ben) continue;
    std::ifstream f(g.path() / "stat");
    std::string satir;
    std::getline(f, satir);
    const size_t son = satir.rfind(')');  // the state follows the name in brackets
    if (son != std::string::npos && son + 2 < satir.size() && satir[son + 2] == 'R') return false;
  }
  return true;
}

// Waits until the other threads have slept for 20 polls in a row (a thread that waits for a core
// shows as running), for at most about ten seconds; whether they did.
bool digerleriUyuyanaKadarBekle() {
  for (int uyku = 0, yoklama = 0; uyku < 20 && yoklama < 20000; ++yoklama) {
    uyku = digerleriUyuyor() ? uyku + 1 : 0;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return digerleriUyuyor();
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

// After a drop-cutter job on all threads the team stays awake for about a millisecond, for a job
// that follows closely, and then, idle, the program takes no processor time: the team's threads
// sleep instead of spinning while they wait for the next job. The awake time is judged by the
// processor time the threads take until all of them sleep, however late a busy machine runs them,
// and the idle time once they do.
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
    const double c0 = digerlerininIslemcisi();
    ASSERT_TRUE(digerleriUyuyanaKadarBekle()) << "tur " << tur;
    const double c1 = digerlerininIslemcisi();
    EXPECT_LT(c1 - c0, 0.016) << "tur " << tur;  // 7 threads awake for a millisecond or so
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_LT(digerlerininIslemcisi() - c1, 0.005) << "tur " << tur;
  }
  omp_set_num_threads(onceki);
}

// A small batch now and then (300 points every 50 ms, every 2 ms) costs the process on eight threads
// little more processor time than on one thread at the same pace, which is the batch's own work
// with the same cold caches: a job that comes after a pause wakes only as many of the team's
// sleeping threads as its points are worth, none for 300, so the other threads take next to no
// processor time. Judged in processor time, the pauses included, which busy cores do not stretch.
TEST(Takim, SeyrekKucukIsIslemcisi) {
  UcgenYuzey y;
  test::kureEkle(y, {0, 0, 0}, 50, 100, 200);
  (void)y.agac();
  KureKesici kesici(1, 20);
  TopluDusurucu t;
  t.yuzeyAyarla(y);
  t.kesiciAyarla(kesici);
  for (int j = 0; j < 15; ++j)
    for (int i = 0; i < 20; ++i) t.noktaEkle(KesiciKonumu(-25 + 50.0 * i / 19, -20 + 40.0 * j / 14, -60));
  auto surec = [] {
    timespec s{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &s);
    return double(s.tv_sec) + 1e-9 * double(s.tv_nsec);
  };
  const int onceki = omp_get_max_threads();
  // Per job: the process's processor time, and the other threads'.
  auto isBasina = [&](int is, int araMs, int adet) {
    omp_set_num_threads(is);
    // The team made, outside the figure: its threads' start-up, which a busy machine may run late,
    // is over once they all sleep.
    TopluDusurucu(t).calistir();
    EXPECT_TRUE(digerleriUyuyanaKadarBekle());
    const double c0 = surec(), d0 = digerlerininIslemcisi();
    for (int k = 0; k < adet; ++k) {
      std::this_thread::sleep_for(std::chrono::milliseconds(araMs));
      TopluDusurucu(t).calistir();
    }
    return std::pair{(surec() - c0) / adet, (digerlerininIslemcisi() - d0) / adet};
  };
  for (int araMs : {50, 2}) {
    const int adet = araMs == 50 ? 20 : 100;
    const double tek = isBasina(1, araMs, adet).first;
    const auto [sekiz, digerleri] = isBasina(8, araMs, adet);
    EXPECT_LT(sekiz, 1.5 * tek) << araMs << " ms arayla: 8 is " << 1e3 * sekiz << " ms, 1 is " << 1e3 * tek
                                << " ms islemci is basina";
    EXPECT_LT(digerleri, 0.1 * tek) << araMs << " ms arayla: diger isler " << 1e3 * digerleri << " ms, 1 is "
                                    << 1e3 * tek << " ms islemci is basina";
  }
  omp_set_num_threads(onceki);
}

// Pieces of very uneven cost: every item is done once, each after its piece was set up on the thread
// that does it, and threads with nothing left help with a slow piece instead of waiting for it.
TEST(Takim, YardimliDagitimYavasParcayaYardimEder) {
  struct Vaka {
    std::vector<uint32_t> boyut;  // items per piece
    std::vector<uint32_t> kosu;   // runs of pieces
    int yavas;                    // the piece whose items take a millisecond each, -1 for none
  };
  const std::vector<Vaka> vakalar = {
      {{}, {0}, -1},
      {{0, 0, 0}, {0, 1, 3}, -1},
      {{1}, {0, 1}, -1},
      {{5, 0, 17, 3, 1000, 2, 0, 64}, {0, 3, 4, 5, 7, 8}, -1},
      {{48, 1, 2, 3, 1, 1, 2, 1, 3, 1, 1, 2}, {0, 1, 3, 5, 7, 9, 10, 11, 12}, 0},
  };
  const int onceki = omp_get_max_threads();
  for (int is : {1, 3, 8})
    for (size_t v = 0; v < vakalar.size(); ++v) {
      const Vaka& vaka = vakalar[v];
      std::vector<uint32_t> sinir{0};
      for (uint32_t b : vaka.boyut) sinir.push_back(sinir.back() + b);
      std::vector<std::atomic<int>> kez(sinir.back()), kimde(sinir.back());
      std::atomic<int> yanlisParca{0};
      omp_set_num_threads(is);
      YardimliDagitim d(sinir.data(), vaka.kosu, is);
      takimda([&] {
        long hazir = -1;
        d.calis([&](uint32_t k, uint32_t kalan) {
          hazir = k;
          if (kalan == 0 || kalan > sinir[k + 1] - sinir[k]) yanlisParca.fetch_add(1);
        },
                [&](uint32_t j, uint32_t k) {
                  if (hazir != long(k) || j < sinir[k] || j >= sinir[k + 1]) yanlisParca.fetch_add(1);
                  kez[j].fetch_add(1);
                  kimde[j].store(takimNo());
                  if (int(k) == vaka.yavas) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                });
      });
      EXPECT_EQ(yanlisParca.load(), 0) << is << " is, vaka " << v;
      for (size_t j = 0; j < kez.size(); ++j) ASSERT_EQ(kez[j].load(), 1) << is << " is, vaka " << v << ", oge " << j;
      if (vaka.yavas >= 0 && is > 1) {
        std::vector<int> isler;
        for (uint32_t j = sinir[size_t(vaka.yavas)]; j < sinir[size_t(vaka.yavas) + 1]; ++j) isler.push_back(kimde[j]);
        std::sort(isler.begin(), isler.end());
        EXPECT_GE(std::unique(isler.begin(), isler.end()) - isler.begin(), 2) << is << " is: yavas parcaya yardim yok";
      }
    }
  omp_set_num_threads(onceki);
}

// A thread that stops (its core taken away) while it holds part of a run holds back no more than
// the items in its hands: the others do the rest of its piece and the pieces after it in its run,
// and, when it stops while setting a piece up, that whole piece. The stopped thread goes on once the
// others have returned (or after 20 seconds, and the test fails).
TEST(Takim, YardimliDagitimDuranIsinKosusunuBitirir) {
  struct Vaka {
    bool hazirlikta;  // stops setting up its first piece, else in its first item
    uint32_t elde;    // items then in its hands
  };
  for (const Vaka v : {Vaka{false, 2}, Vaka{true, 0}}) {
    // Run 0: pieces 0..3; then single pieces 4..11; 10 items each.
    std::vector<uint32_t> sinir, kosu{0, 4};
    for (uint32_t k = 0; k <= 12; ++k) sinir.push_back(10 * k);
    for (uint32_t k = 5; k <= 12; ++k) kosu.push_back(k);
    YardimliDagitim d(sinir.data(), kosu, 3);
    std::vector<std::atomic<int>> kez(120), kimde(120);
    std::atomic<bool> durdu{false}, birak{false};
    auto isci = [&](int no) {
      bool dur = no == 0;
      auto bekle = [&] {
        dur = false;
        durdu = true;
        for (int i = 0; i < 20000 && !birak; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      };
      d.calis([&](uint32_t, uint32_t) {
        if (dur && v.hazirlikta) bekle();
      },
              [&](uint32_t j, uint32_t) {
                if (dur && !v.hazirlikta) bekle();
                kez[j].fetch_add(1);
                kimde[j].store(no);
              });
    };
    std::thread duran(isci, 0);
    while (!durdu) std::this_thread::yield();
    std::thread a(isci, 1), b(isci, 2);
    a.join();
    b.join();
    int digerleri = 0;
    for (uint32_t j = 0; j < 120; ++j) digerleri += kez[j].load() == 1 && kimde[j].load() != 0;
    EXPECT_EQ(digerleri, int(120 - v.elde)) << (v.hazirlikta ? "hazirlikta" : "ogede");
    birak = true;
    duran.join();
    for (uint32_t j = 0; j < 120; ++j) ASSERT_EQ(kez[j].load(), 1) << j;
  }
}

// Two threads on one piece of cheap items (a microsecond each) take them a handful worth tens of
// microseconds at a time, not a couple: the items each thread did come in runs of several, however
// the threads overlapped.
TEST(Takim, YardimliDagitimParcalariSureyleVerir) {
  constexpr uint32_t n = 6000;
  const std::vector<uint32_t> sinir{0, n};
  YardimliDagitim d(sinir.data(), {0, 1}, 2);
  std::vector<std::atomic<int>> kim(n);
  std::atomic<int> hazir{0};
  auto isci = [&](int no) {
    hazir.fetch_add(1);
    while (hazir.load() < 2) std::this_thread::yield();
    d.calis([](uint32_t, uint32_t) {},
            [&](uint32_t j, uint32_t) {
              const auto bas = std::chrono::steady_clock::now();
              while (std::chrono::steady_clock::now() - bas < std::chrono::microseconds(1)) {
              }
              kim[j].store(no);
            });
  };
  std::thread a(isci, 0), b(isci, 1);
  a.join();
  b.join();
  int kosular = 1;  // runs of consecutive items done by one thread
  for (uint32_t j = 1; j < n; ++j) kosular += kim[j].load() != kim[j - 1].load();
  EXPECT_LE(kosular, int(n / 6)) << "ogeler ikiser ikiser verildi";
}

// A piece's shared set-up is made once, by the first thread that takes the piece up, and the
// threads that help with it use that one: on a slow piece most of the team takes part, and it is
// made once. With pieces shared out among many threads and made into each thread's few, a thread
// never reads a piece's set-up while another thread makes it for another piece.
TEST(Takim, PaylasilanHazirlikBirKezYapilir) {
  struct Hazirlik {
    uint32_t parca = ~0u;
    std::vector<uint32_t> dolu;  // parca, over and over
  };
  const int onceki = omp_get_max_threads();
  omp_set_num_threads(8);
  {
    // Piece 0: 40 items of a millisecond each; then 10 pieces of 9 items of 0.2 ms, so that piece
    // 0's thread has made its set-up by the time the others come to help.
    std::vector<uint32_t> sinir{0, 40};
    for (uint32_t k = 1; k <= 10; ++k) sinir.push_back(sinir.back() + 9);
    std::vector<uint32_t> kosu{0, 1};
    for (uint32_t k = 2; k <= 11; ++k) kosu.push_back(k);
    YardimliDagitim d(sinir.data(), kosu, 8);
    PaylasilanHazirlik<Hazirlik> h(sinir.size() - 1, 8);
    std::vector<std::atomic<int>> yapilan(sinir.size() - 1), hazirlanan(sinir.size() - 1);
    std::vector<std::atomic<int>> kimde(40);
    takimda([&] {
      const int yer = takimNo();
      d.calis(
          [&](uint32_t k, uint32_t) {
            hazirlanan[k].fetch_add(1);
            h.al(yer, k, [&](Hazirlik& x) {
              yapilan[k].fetch_add(1);
              x.parca = k;
            });
          },
          [&](uint32_t j, uint32_t k) {
            if (k == 0) kimde[j].store(yer);
            std::this_thread::sleep_for(std::chrono::microseconds(k == 0 ? 1000 : 200));
          });
      h.birak(yer);
    });
    std::vector<int> yerler;
    for (auto& y : kimde) yerler.push_back(y.load());
    std::sort(yerler.begin(), yerler.end());
    const long katilan = std::unique(yerler.begin(), yerler.end()) - yerler.begin();
    EXPECT_GE(hazirlanan[0].load(), 3) << "yavas parcaya yardim az";
    EXPECT_EQ(katilan, hazirlanan[0].load());
    // Made again only by a thread that came while piece 0's own thread was still making it (which
    // the quick pieces' length makes unlikely).
    EXPECT_LE(yapilan[0].load(), 2) << hazirlanan[0].load() << " is";
    long toplam = 0;
    for (auto& y : yapilan) toplam += y.load();
    EXPECT_EQ(long(h.yapilan()), toplam);
  }
  // Two long runs of 200 pieces shared out among eight threads: six help from the start.
  for (int tur = 0; tur < 20; ++tur) {
    std::vector<uint32_t> sinir{0};
    for (uint32_t k = 0; k < 400; ++k) sinir.push_back(sinir.back() + 1 + k % 7);
    YardimliDagitim d(sinir.data(), {0, 200, 400}, 8);
    PaylasilanHazirlik<Hazirlik> h(400, 8);
    std::atomic<int> yanlis{0};
    std::vector<std::atomic<int>> kez(sinir.back());
    takimda([&] {
      const int yer = takimNo();
      const Hazirlik* elde = nullptr;
      d.calis(
          [&](uint32_t k, uint32_t) {
            elde = &h.al(yer, k, [&](Hazirlik& x) {
              x.parca = k;
              x.dolu.assign(64, k);
            });
          },
          [&](uint32_t j, uint32_t k) {
            kez[j].fetch_add(1);
            if (elde->parca != k) yanlis.fetch_add(1);
            for (uint32_t v : elde->dolu) yanlis.fetch_add(v != k);
          });
      h.birak(yer);
    });
    ASSERT_EQ(yanlis.load(), 0) << "tur " << tur;
    for (auto& k : kez) ASSERT_EQ(k.load(), 1) << "tur " << tur;
  }
  omp_set_num_threads(onceki);
}

// A step's piece whose thread stops is done again by a thread that waits for it, so that the step
// ends without the stopped thread; the piece gives the same result however many threads run it.
TEST(Takim, YinelenenAdimDuranIsiBeklemez) {
  constexpr long n = 6;
  YinelenenAdim adim(n);
  std::vector<std::atomic<long>> sonuc(n);
  std::atomic<int> tutulan{-1};
  std::atomic<bool> birak{false}, durdu{true}, erken{true};
  auto isci = [&](bool duran) {
    adim.yap([&](long k) {
      if (duran && tutulan.load() < 0) {
        tutulan = int(k);
        for (int i = 0; i < 20000 && !birak; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        durdu = false;
      }
      sonuc[size_t(k)].store(k * k);
    }, std::chrono::microseconds(200));
    if (!duran && !durdu) erken = false;
  };
  std::thread d(isci, true);
  while (tutulan.load() < 0) std::this_thread::yield();
  std::thread a(isci, false), b(isci, false);
  a.join();
  b.join();
  EXPECT_TRUE(erken.load()) << "adim duran isi bekledi";
  for (long k = 0; k < n; ++k) EXPECT_EQ(sonuc[size_t(k)].load(), k * k) << k;
  EXPECT_GE(adim.yinelenen(), 1);
  birak = true;
  d.join();
  for (long k = 0; k < n; ++k) EXPECT_EQ(sonuc[size_t(k)].load(), k * k) << k;
}

// Threads that wait for a long piece (200 ms here, not held past the threshold) spin for a
// millisecond and then look now and then, asleep in between: their processor time stays far below
// the wait.
TEST(Takim, YinelenenAdimUzunParcayiUyuyarakBekler) {
  YinelenenAdim adim(1);
  std::atomic<bool> alindi{false};
  std::vector<double> islemci(3, -1);
  auto isci = [&](int no) {
    const double once = saniye(RUSAGE_THREAD);
    adim.yap([&](long) {
      alindi = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }, std::chrono::seconds(10));
    islemci[size_t(no)] = saniye(RUSAGE_THREAD) - once;
  };
  std::thread u(isci, 0);
  while (!alindi) std::this_thread::yield();
  std::thread a(isci, 1), b(isci, 2);
  u.join();
  a.join();
  b.join();
  EXPECT_EQ(adim.yinelenen(), 0);
  // Spinning through the wait took 0.2 s each; waking every 50 µs costs a few hundredths, more
  // on a busy machine.
  for (int no : {1, 2}) EXPECT_LT(islemci[size_t(no)], 0.1) << no;
}

// A batch drop-cutter run is one job of the team, its set-up (the points' rectangle, their tiles and
// their sort into tiles) included, so that the threads do not fall asleep between the set-up's
// steps; a batch large enough for the set-up to be shared out in blocks gives, on eight threads, the
// very results of one thread, with points that are not finite among them.
TEST(Takim, TopluDusurucuTekIs) {
  UcgenYuzey y;
  test::kureEkle(y, {0, 0, 0}, 5, 24, 48);
  KureKesici kesici(1, 20);
  const int onceki = omp_get_max_threads();
  for (double adim : {0.3, 0.05}) {  // 1,681 points and 58,081
    TopluDusurucu t;
    t.yuzeyAyarla(y);
    t.kesiciAyarla(kesici);
    for (double yy = -6; yy <= 6 + 1e-9; yy += adim)
      for (double x = -6; x <= 6 + 1e-9; x += adim) t.noktaEkle(KesiciKonumu(x, yy, -20));
    t.noktaEkle(KesiciKonumu(NAN, 1, -20));
    t.noktaEkle(KesiciKonumu(1, INFINITY, -20));
    std::vector<std::vector<KesiciKonumu>> sonuc;
    for (int is : {1, 8}) {
      omp_set_num_threads(is);
      TopluDusurucu kopya = t;
      const unsigned long once = takimIsSayisi();
      kopya.calistir();
      EXPECT_EQ(takimIsSayisi() - once, 1u) << adim << ", " << is << " is";
      sonuc.push_back(kopya.noktalar());
    }
    ASSERT_EQ(sonuc[0].size(), sonuc[1].size());
    int farkli = 0;
    for (size_t i = 0; i < sonuc[0].size(); ++i) {
      const KesiciKonumu &a = sonuc[0][i], &b = sonuc[1][i];
      farkli += std::memcmp(&a.konum, &b.konum, sizeof a.konum) != 0 ||
                std::memcmp(&a.temas.konum, &b.temas.konum, sizeof a.temas.konum) != 0 || a.temas.tip != b.temas.tip;
    }
    EXPECT_EQ(farkli, 0) << adim;
  }
  omp_set_num_threads(onceki);
}

// Drop-cutter and waterline on a surface: an STL file given on the command line, or a closed
// curved test surface of about 20,000 triangles. Prints, for 1, 2 and all threads, batch
// drop-cutter points per second for several cutters and grids, and the time and loop count of
// waterline at ten levels with two samplings; then the waterline figures for a block with slots
// whose free strip is narrower than the grid spacing, and how far the lowest level's outer loop
// reaches into the narrowest slot. With --ozet each case also prints a hash of all its results
// (the same for every thread count, or "farkli"), to compare two builds bit for bit.
// With --vaka it runs one comparison case at one thread count instead (vaka_tanimi.h: the cases
// esdeger_kosucu.cpp runs on the peer, for the esdegerle_karsilastir script) and prints
// "kosulan <what was run>", then
// "sure <seconds per run> <runs> <points or loops> <hash> islemci <processor seconds per run>",
// after one untimed run that starts the thread team. --baslangic sets the drop-cutter grid's
// start height (a number, or "alt", the default: 1 below the surface).
//
//   zerka_cam_yol_bench [file.stl] [--yalniz-waterline] [--ozet]
// With --kiris it measures every chord of the waterline case's loops against the boundary instead
// (kirisOlc).
//
//   zerka_cam_yol_bench file.stl --vaka kure6|kure1|torus|koni|wl05|wl01 --is N [--baslangic Z|alt]
//   zerka_cam_yol_bench file.stl --kiris wl05|wl01
#include <omp.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "test_yuzeyi.h"
#include "vaka_tanimi.h"
#include "zerka/cam/yol/dusurucu.h"
#include "zerka/cam/yol/kesici.h"
#include "zerka/cam/yol/waterline.h"

using namespace zerka;
using namespace zerka::cam;
using V3 = Vec3<double>;

namespace {

// Binary or ASCII STL; returns false when the file cannot be read.
bool stlOku(const std::string& yol, UcgenYuzey& y) {
  std::ifstream f(yol, std::ios::binary);
  if (!f) return false;
  std::string veri((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (veri.size() >= 84) {
    uint32_t n;
    std::memcpy(&n, veri.data() + 80, 4);
    if (84 + uint64_t(n) * 50 == veri.size()) {
      for (uint32_t i = 0; i < n; ++i) {
        float v[12];
        std::memcpy(v, veri.data() + 84 + size_t(i) * 50, 48);
        y.ucgenEkle({{v[3], v[4], v[5]}, {v[6], v[7], v[8]}, {v[9], v[10], v[11]}});
      }
      return true;
    }
  }
  std::istringstream s(veri);
  std::string kelime;
  V3 p[3];
  int k = 0;
  while (s >> kelime) {
    if (kelime != "vertex") continue;
    s >> p[k].x >> p[k].y >> p[k].z;
    if (++k == 3) {
      y.ucgenEkle({p[0], p[1], p[2]});
      k = 0;
    }
  }
  return y.ucgenSayisi() > 0;
}

void testYuzeyi(UcgenYuzey& y) {
  bench::testYuzeyiUret([&](const V3& a, const V3& b, const V3& c) { y.ucgenEkle({a, b, c}); });
}

bool ozetYaz = false;

// FNV-1a over the bytes of the results.
struct Ozet {
  uint64_t h = 1469598103934665603ull;
  void ekle(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  void ekle(const V3& v) {
    ekle(&v.x, sizeof v.x);
    ekle(&v.y, sizeof v.y);
    ekle(&v.z, sizeof v.z);
  }
};

uint64_t ozet(const std::vector<KesiciKonumu>& n) {
  Ozet o;
  for (const KesiciKonumu& p : n) {
    o.ekle(p.konum);
    o.ekle(p.temas.konum);
    o.ekle(&p.temas.tip, sizeof p.temas.tip);
  }
  return o.h;
}

uint64_t ozet(const std::vector<std::vector<WaterlineDongusu>>& s) {
  Ozet o;
  for (const auto& seviye : s) {
    const uint64_t n = seviye.size();
    o.ekle(&n, sizeof n);
    for (const auto& d : seviye) {
      const uint64_t k = d.size();
      o.ekle(&k, sizeof k);
      for (const V3& q : d) o.ekle(q);
    }
  }
  return o.h;
}

void ozetiYaz(const std::vector<uint64_t>& h) {
  if (!ozetYaz || h.empty()) return;
  for (uint64_t x : h)
    if (x != h[0]) {
      std::printf("  ozet farkli\n");
      return;
    }
  std::printf("  ozet %016llx\n", static_cast<unsigned long long>(h[0]));
}

double simdi() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void dusurucuOlc(const UcgenYuzey& y, const char* ad, const Kesici& k, double adim,
                 const std::vector<int>& isler) {
  const V3 a = y.enKucuk(), b = y.enBuyuk();
  TopluDusurucu t;
  t.yuzeyAyarla(y);
  t.kesiciAyarla(k);
  long n = 0;
  for (double yy = a.y; yy <= b.y; yy += adim)
    for (double x = a.x; x <= b.x; x += adim, ++n) t.noktaEkle(KesiciKonumu(x, yy, a.z - 1));
  std::printf("  %-28s %9ld nokta:", ad, n);
  (void)y.agac();  // the tree is built once, outside the timing
  std::vector<uint64_t> ozetler;
  double tekIs = 0;  // the first count's time, which the others are compared with
  for (int is : isler) {
    omp_set_num_threads(is);
    TopluDusurucu isinma = t;  // starts the thread team for this count, untimed
    isinma.calistir();
    TopluDusurucu kopya = t;
    const double t0 = simdi();
    kopya.calistir();
    const double s = simdi() - t0;
    if (tekIs == 0) tekIs = s;
    std::printf("  %2d is %10.0f nokta/s x%.2f", is, double(n) / s, tekIs / s);
    if (ozetYaz) ozetler.push_back(ozet(kopya.noktalar()));
  }
  std::printf("\n");
  ozetiYaz(ozetler);
}

// How far into the block's narrowest slot (6.06 mm wide from x = 10, 50 mm deep from the front
// face) the outer loop of the lowest level reaches, measured from the front face; 0 when it does
// not go in. The loop of the lowest level with the largest area is the outer one.
double yarigaGiris(const std::vector<std::vector<WaterlineDongusu>>& sonuc) {
  const WaterlineDongusu* dis = nullptr;
  double enBuyukAlan = 0;
  for (const auto& d : sonuc.front()) {
    double alan = 0;
    for (size_t i = 0; i < d.size(); ++i)
      alan += d[i].x * d[(i + 1) % d.size()].y - d[(i + 1) % d.size()].x * d[i].y;
    if (alan > enBuyukAlan) {
      enBuyukAlan = alan;
      dis = &d;
    }
  }
  const double c = std::cos(0.2), s = std::sin(0.2);
  double derinlik = 0;
  if (dis)
    for (const V3& q : *dis) {
      const double x = c * q.x + s * q.y, y = -s * q.x + c * q.y;
      if (x > 10 && x < 16.06 && y > 0 && y < 50) derinlik = std::fmax(derinlik, y);
    }
  return derinlik;
}

void waterlineOlc(const UcgenYuzey& y, const Kesici& k, double ornekleme, const std::vector<int>& isler,
                  bool yarik = false) {
  const V3 a = y.enKucuk(), b = y.enBuyuk();
  std::vector<double> zler;
  for (int i = 0; i < 10; ++i) zler.push_back(a.z + (b.z - a.z) * (i + 0.5) / 10);
  std::printf("  waterline ornekleme %.2f, 10 seviye:", ornekleme);
  // The thread counts take turns, three rounds, and each keeps its best time, so that a change
  // of the machine's load falls on all of them alike.
  std::vector<double> enIyi(isler.size(), 1e300);
  std::vector<std::vector<std::vector<WaterlineDongusu>>> sonuclar(isler.size());
  for (int tur = 0; tur < 3; ++tur)
    for (size_t n = 0; n < isler.size(); ++n) {
      omp_set_num_threads(isler[n]);
      AdaptifWaterline w;
      w.yuzeyAyarla(y);
      w.kesiciAyarla(k);
      w.orneklemeAyarla(ornekleme);
      w.minOrneklemeAyarla(ornekleme / 10);
      const double t0 = simdi();
      sonuclar[n] = w.seviyeleriCalistir(zler);
      enIyi[n] = std::fmin(enIyi[n], simdi() - t0);
    }
  for (size_t n = 0; n < isler.size(); ++n) {
    size_t dongu = 0, nokta = 0;
    for (const auto& seviye : sonuclar[n])
      for (const auto& d : seviye) {
        ++dongu;
        nokta += d.size();
      }
    std::printf("  %2d is %7.3f s x%.2f (%zu dongu, %zu nokta)", isler[n], enIyi[n], enIyi[0] / enIyi[n],
                dongu, nokta);
  }
  if (yarik) std::printf("  dis dongu en dar yarikta %.2f mm", yarigaGiris(sonuclar.back()));
  std::printf("\n");
  std::vector<uint64_t> ozetler;
  if (ozetYaz)
    for (const auto& s : sonuclar) ozetler.push_back(ozet(s));
  ozetiYaz(ozetler);
}

// One comparison case at `is` threads, set up as vaka_tanimi.h sets it for both sides, repeated
// until the runs fill a quarter second (at most 50); setting up a run (the tree, the points) is not
// timed. Prints what was run, then the figures.
int vakaKos(const UcgenYuzey& y, const std::string& ad, int is, const char* baslangicAdi) {
  omp_set_num_threads(is);
  bench::Vaka v;
  if (!bench::vakaBul(ad, v) || v.uyarlamali) {
    std::fprintf(stderr, "bilinmeyen vaka: %s\n", ad.c_str());
    return 2;
  }
  const V3 a = y.enKucuk(), b = y.enBuyuk();
  const double kutu[6] = {a.x, a.y, a.z, b.x, b.y, b.z};
  double baslangic = bench::varsayilanBaslangic(kutu);
  if (baslangicAdi && !bench::baslangicOku(baslangicAdi, kutu, baslangic)) {
    std::fprintf(stderr, "baslangic bir sayi ya da \"alt\" olmali: %s\n", baslangicAdi);
    return 2;
  }
  std::unique_ptr<Kesici> kesici;
  if (v.kesici == 'k')
    kesici = std::make_unique<KureKesici>(v.cap, bench::kKesiciBoyu);
  else if (v.kesici == 't')
    kesici = std::make_unique<TorusKesici>(v.cap, v.ikinci, bench::kKesiciBoyu);
  else
    kesici = std::make_unique<KonikKesici>(v.cap, v.ikinci, bench::kKesiciBoyu);
  const double ornekleme = v.ornekleme;
  (void)y.agac();
  TopluDusurucu t;
  t.yuzeyAyarla(y);
  t.kesiciAyarla(*kesici);
  if (ornekleme == 0) {
    const bench::Izgara g = bench::izgaraKur(kutu, v.adim, baslangic);
    for (double yy : g.y)
      for (double x : g.x) t.noktaEkle(KesiciKonumu(x, yy, g.z));
  }
  const std::vector<double> zler = bench::seviyeler(kutu);
  std::printf("kosulan %s\n", bench::tarif(v, kutu, baslangic, is).c_str());
  // One run before the timed ones, as set-up: it starts the thread team (a few milliseconds, once
  // for the program, against a millisecond or two for a small grid's run) and warms the caches.
  auto waterlineKur = [&](AdaptifWaterline& w) {
    w.yuzeyAyarla(y);
    w.kesiciAyarla(*kesici);
    w.orneklemeAyarla(ornekleme);
    w.minOrneklemeAyarla(ornekleme / 10);
  };
  if (ornekleme == 0) {
    TopluDusurucu kopya = t;
    kopya.calistir();
  } else {
    AdaptifWaterline w;
    waterlineKur(w);
    (void)w.seviyeleriCalistir(zler);
  }
  double toplam = 0;
  int kosu = 0;
  size_t sayi = 0;
  uint64_t h = 0;
  const std::clock_t islemci0 = std::clock();
  // ZERKA_BENCH_KOSU fixes the number of runs (for counting instructions, which the machine's
  // load leaves alone); otherwise runs go on for a quarter of a second, at most 50.
  const char* sabitKosu = std::getenv("ZERKA_BENCH_KOSU");
  const int kosuSayisi = sabitKosu ? std::max(1, std::atoi(sabitKosu)) : 0;
  while (kosuSayisi ? kosu < kosuSayisi : kosu < 50 && (kosu == 0 || toplam < 0.25)) {
    if (ornekleme == 0) {
      TopluDusurucu kopya = t;
      const double t0 = simdi();
      kopya.calistir();
      toplam += simdi() - t0;
      sayi = kopya.noktalar().size();
      h = ozet(kopya.noktalar());
    } else {
      AdaptifWaterline w;
      waterlineKur(w);
      const double t0 = simdi();
      const auto s = w.seviyeleriCalistir(zler);
      toplam += simdi() - t0;
      sayi = 0;
      for (const auto& seviye : s) sayi += seviye.size();
      h = ozet(s);
    }
    ++kosu;
  }
  // The processor time of all threads per run too (set-up and hashing included): on a busy machine
  // a one-thread run's work, whatever share of a core it got.
  const double islemci = double(std::clock() - islemci0) / CLOCKS_PER_SEC / kosu;
  std::printf("sure %.6f %d %zu %016llx islemci %.6f\n", toplam / kosu, kosu, sayi,
              static_cast<unsigned long long>(h), islemci);
  return 0;
}

// Every chord of the waterline loops against the boundary of the region where the cutter would cut
// (the exact contact test at the level): points a quarter of the tolerance apart along each chord
// (tolerance: a tenth of the minimum sampling), each with a point of the other state found along
// the chord's normal (steps of an eighth of the tolerance, then halved 8 times), and where that is
// further than the tolerance, in 64 directions too. A chord's figure is its largest; so every
// point of it is within that and an eighth of the tolerance of the boundary. Prints the chords, the
// largest figure, and the chords over the tolerance.
int kirisOlc(const UcgenYuzey& y, const std::string& vaka) {
  const KureKesici kesici(6, 30);
  const double ornekleme = vaka == "wl05" ? 0.5 : 0.1, enAz = ornekleme / 10, tolerans = enAz / 10;
  const V3 a = y.enKucuk(), b = y.enBuyuk();
  std::vector<double> zler;
  for (int i = 0; i < 10; ++i) zler.push_back(a.z + (b.z - a.z) * (i + 0.5) / 10);
  AdaptifWaterline w;
  w.yuzeyAyarla(y);
  w.kesiciAyarla(kesici);
  w.orneklemeAyarla(ornekleme);
  w.minOrneklemeAyarla(enAz);
  const auto seviyeler = w.seviyeleriCalistir(zler);
  struct Kiris {
    V3 p, q;
    int seviye;
  };
  std::vector<Kiris> kirislar;
  for (size_t s = 0; s < seviyeler.size(); ++s)
    for (const auto& d : seviyeler[s])
      for (size_t i = 0; i < d.size(); ++i) kirislar.push_back({d[i], d[(i + 1) % d.size()], int(s)});
  auto dolu = [&](double x, double yy, double z) {
    KesiciKonumu cl(x, yy, z);
    return noktaDusur(y, kesici, cl);
  };
  // Distance from (x, yy) to a point of the other state along unit direction (ux, uy), up to `enCok`.
  auto yondeUzaklik = [&](double x, double yy, double z, bool d0, double ux, double uy, double enCok) {
    const double adim = tolerans / 8;
    for (double r0 = 0; r0 < enCok; r0 += adim) {
      const double r1 = r0 + adim;
      if (dolu(x + ux * r1, yy + uy * r1, z) != d0) {
        double lo = r0, hi = r1;
        for (int k = 0; k < 8; ++k) {
          const double m = 0.5 * (lo + hi);
          (dolu(x + ux * m, yy + uy * m, z) != d0 ? hi : lo) = m;
        }
        return hi;
      }
    }
    return double(INFINITY);
  };
  std::vector<double> sapma(kirislar.size(), 0);
#pragma omp parallel for schedule(dynamic, 4)
  for (size_t k = 0; k < kirislar.size(); ++k) {
    const Kiris& c = kirislar[k];
    const double dx = c.q.x - c.p.x, dy = c.q.y - c.p.y, L = std::hypot(dx, dy);
    if (!(L > 0)) continue;
    const double ux = dx / L, uy = dy / L;
    const long n = long(std::ceil(L / (tolerans / 4)));
    double enCok = 0;
    for (long i = 1; i < n; ++i) {
      const double t = double(i) / double(n), x = c.p.x + dx * t, yy = c.p.y + dy * t;
      // The ends are on the boundary.
      double d = std::fmin(t, 1 - t) * L;
      const bool d0 = dolu(x, yy, c.p.z);
      d = std::fmin(d,
                    yondeUzaklik(x, yy, c.p.z, d0, d0 ? uy : -uy, d0 ? -ux : ux, std::fmin(d, 4 * tolerans)));
      d = std::fmin(d,
                    yondeUzaklik(x, yy, c.p.z, d0, d0 ? -uy : uy, d0 ? ux : -ux, std::fmin(d, 4 * tolerans)));
      for (int j = 0; j < 64 && d > tolerans; ++j)
        d = std::fmin(d, yondeUzaklik(x, yy, c.p.z, d0, std::cos(j * std::numbers::pi / 32),
                                      std::sin(j * std::numbers::pi / 32), d));
      enCok = std::fmax(enCok, d);
    }
    sapma[k] = enCok;
  }
  size_t asan = 0, enKotu = 0;
  for (size_t k = 0; k < kirislar.size(); ++k) {
    asan += sapma[k] > tolerans;
    if (sapma[k] > sapma[enKotu]) enKotu = k;
  }
  std::printf("kiris %zu, en buyuk sapma %.5f mm (tolerans %.4f), asan %zu", kirislar.size(),
              kirislar.empty() ? 0.0 : sapma[enKotu], tolerans, asan);
  if (!kirislar.empty())
    std::printf(
        ", en kotusu seviye %d (%.3f, %.3f) boy %.4f", kirislar[enKotu].seviye, kirislar[enKotu].p.x,
        kirislar[enKotu].p.y,
        std::hypot(kirislar[enKotu].q.x - kirislar[enKotu].p.x, kirislar[enKotu].q.y - kirislar[enKotu].p.y));
  std::printf("\n");
  for (size_t k = 0; k < kirislar.size(); ++k)
    if (sapma[k] > tolerans)
      std::printf("  seviye %d (%.4f, %.4f) - (%.4f, %.4f): %.5f\n", kirislar[k].seviye, kirislar[k].p.x,
                  kirislar[k].p.y, kirislar[k].q.x, kirislar[k].q.y, sapma[k]);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool yalnizWaterline = false;
  std::string vaka, kiris;
  const char* baslangic = nullptr;
  int vakaIs = 1;
  for (; argc > 1; --argc) {
    if (argc > 2 && std::strcmp(argv[argc - 2], "--kiris") == 0) {
      kiris = argv[argc - 1];
      --argc;
    } else if (argc > 2 && std::strcmp(argv[argc - 2], "--vaka") == 0) {
      vaka = argv[argc - 1];
      --argc;
    } else if (argc > 2 && std::strcmp(argv[argc - 2], "--baslangic") == 0) {
      baslangic = argv[argc - 1];
      --argc;
    } else if (argc > 2 && std::strcmp(argv[argc - 2], "--is") == 0) {
      vakaIs = std::atoi(argv[argc - 1]);
      --argc;
    } else if (std::strcmp(argv[argc - 1], "--yalniz-waterline") == 0)
      yalnizWaterline = true;
    else if (std::strcmp(argv[argc - 1], "--ozet") == 0)
      ozetYaz = true;
    else
      break;
  }
  UcgenYuzey y;
  if (!vaka.empty() && argc < 2) {
    std::fprintf(stderr, "--vaka bir STL dosyasi ister\n");
    return 2;
  }
  if (argc > 1) {
    if (!stlOku(argv[1], y)) {
      std::fprintf(stderr, "STL okunamadi: %s\n", argv[1]);
      return 1;
    }
    if (!vaka.empty()) return vakaKos(y, vaka, vakaIs, baslangic);
    if (!kiris.empty()) return kirisOlc(y, kiris);
    std::printf("yuzey: %s, %zu ucgen\n", argv[1], y.ucgenSayisi());
  } else {
    testYuzeyi(y);
    std::printf("yuzey: kapali dalgali test yuzeyi, %zu ucgen\n", y.ucgenSayisi());
  }
  const V3 a = y.enKucuk(), b = y.enBuyuk();
  std::printf("kutu: %.1f x %.1f x %.1f mm\n", b.x - a.x, b.y - a.y, b.z - a.z);
  std::vector<int> isler = {1, 2};
  if (omp_get_num_procs() > 2) isler.push_back(omp_get_num_procs());

  const double t0 = simdi();
  (void)y.agac();
  std::printf("agac kurulumu: %.3f s\n", simdi() - t0);

  if (!yalnizWaterline) {
    std::printf("toplu drop-cutter:\n");
    dusurucuOlc(y, "kure D6, izgara 0.2", KureKesici(6, 30), 0.2, isler);
    dusurucuOlc(y, "kure D1, izgara 0.05", KureKesici(1, 30), 0.05, isler);
    dusurucuOlc(y, "torus D10 R2, izgara 0.2", TorusKesici(10, 2, 30), 0.2, isler);
    dusurucuOlc(y, "koni D10 30 derece, izgara 0.2", KonikKesici(10, std::numbers::pi / 6, 30), 0.2, isler);
  }
  std::printf("waterline (kure D6):\n");
  const KureKesici top(6, 30);
  waterlineOlc(y, top, 0.5, isler);
  waterlineOlc(y, top, 0.1, isler);

  UcgenYuzey blok;
  bench::yarikliBlokUret([&](const V3& a, const V3& b, const V3& c) { blok.ucgenEkle({a, b, c}); });
  std::printf(
      "yarikli blok: %zu ucgen, yariklar kesiciden 0.06 .. 0.45 mm genis (dogrusu seviye basina 1 dongu)\n",
      blok.ucgenSayisi());
  std::printf("waterline (kure D6):\n");
  waterlineOlc(blok, top, 0.5, isler, true);
  waterlineOlc(blok, top, 0.1, isler, true);
  return 0;
}

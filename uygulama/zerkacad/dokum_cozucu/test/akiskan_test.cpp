#include "zerka/dokum/akiskan.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

#include "akiskan_toplam.h"
#include "baraj_fikstur.h"
#include "kafes_fikstur.h"
#include "zerka/cekirdek/paralel_takim.h"
#include "zerka/dokum/sph_dolum.h"

namespace zerka::akiskan {
namespace {

TEST(Akiskan, CekirdekBirimIntegralVeGradyan) {
  const KubikCekirdek W(0.01);
  // ∫W dV = 1 on a fine grid; zero at and beyond the support; the gradient points inwards.
  const double a = 0.0004;
  double toplam = 0.0;
  for (int i = -26; i <= 26; ++i)
    for (int j = -26; j <= 26; ++j)
      for (int k = -26; k <= 26; ++k) toplam += W.W(std::sqrt(double(i * i + j * j + k * k)) * a) * a * a * a;
  EXPECT_NEAR(toplam, 1.0, 0.005);
  EXPECT_EQ(W.W(0.01), 0.0);
  EXPECT_EQ(W.W(0.02), 0.0);
  const V3 g = W.gradW({0.003, 0.0, 0.0});
  EXPECT_LT(g.x, 0.0);
  EXPECT_EQ(g.y, 0.0);
  // Central difference of W.
  const double e = 1e-7;
  EXPECT_NEAR(g.x, (W.W(0.003 + e) - W.W(0.003 - e)) / (2 * e), 1e-3 * std::abs(g.x));
  EXPECT_NEAR(W.gradW({0.007, 0, 0}).x, (W.W(0.007 + e) - W.W(0.007 - e)) / (2 * e), 1e-3 * std::abs(g.x));
}

TEST(Akiskan, KomsuAramaKabaAramaIleAyni) {
  std::mt19937 r(7);
  std::uniform_real_distribution<double> d(-0.05, 0.05);
  const uint32_t n = 3000, m = 500;
  std::vector<double> x(3 * n), q(3 * m);
  for (double& v : x) v = d(r);
  for (double& v : q) v = d(r);
  const double h = 0.01;
  KomsuArama a(h, 0);
  a.kur(x.data(), n);
  for (const bool ayni : {true, false}) {
    const std::vector<double>& sorgu = ayni ? x : q;
    const uint32_t adet = ayni ? n : m;
    std::vector<uint32_t> bas, liste;
    a.sorgula(sorgu.data(), adet, ayni, bas, liste);
    ASSERT_EQ(bas.size(), adet + 1u);
    for (uint32_t i = 0; i < adet; ++i) {
      std::vector<uint32_t> kaba;
      for (uint32_t j = 0; j < n; ++j) {
        if (ayni && i == j) continue;
        const double dx = sorgu[3 * i] - x[3 * j], dy = sorgu[3 * i + 1] - x[3 * j + 1],
                     dz = sorgu[3 * i + 2] - x[3 * j + 2];
        if (dx * dx + dy * dy + dz * dz < h * h) kaba.push_back(j);
      }
      std::vector<uint32_t> bulunan(liste.begin() + bas[i], liste.begin() + bas[i + 1]);
      std::sort(bulunan.begin(), bulunan.end());
      ASSERT_EQ(bulunan, kaba) << i;
    }
  }
}

// The solvers' pair sums four pairs at a time (AVX2) give the very bits of the one-by-one sums, for
// every count of pairs and first pair, so a run's result does not depend on the processor.
TEST(Akiskan, CiftToplamlariIslemcidenBagimsiz) {
  const CiftToplamlari* avx2 = avx2CiftToplamlari();
  const CiftToplamlari& s = skalerCiftToplamlari();
  std::mt19937 r(11);
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  const uint32_t n = 64;
  std::vector<double> v(3 * n), k(n);
  std::vector<float> gx(n), gy(n), gz(n);
  std::vector<uint32_t> J(n);
  for (double& a : v) a = d(r);
  for (double& a : k) a = d(r) * 1e-3;
  for (uint32_t u = 0; u < n; ++u) {
    gx[u] = float(d(r) * 50.0), gy[u] = float(d(r) * 50.0), gz[u] = float(d(r) * 50.0);
    J[u] = uint32_t(r() % n);
  }
  for (uint32_t u0 : {0u, 1u, 3u})
    for (uint32_t adet = 0; adet <= 13 && avx2; ++adet) {
      const uint32_t u1 = u0 + adet;
      EXPECT_EQ(s.hizFarki(J.data(), gx.data(), gy.data(), gz.data(), u0, u1, v.data(), 0.3, -0.2, 0.1),
                avx2->hizFarki(J.data(), gx.data(), gy.data(), gz.data(), u0, u1, v.data(), 0.3, -0.2, 0.1));
      EXPECT_EQ(s.hiz(gx.data(), gy.data(), gz.data(), u0, u1, 0.3, -0.2, 0.1),
                avx2->hiz(gx.data(), gy.data(), gz.data(), u0, u1, 0.3, -0.2, 0.1));
      double a[3], b[3];
      s.kappa(J.data(), gx.data(), gy.data(), gz.data(), u0, u1, k.data(), 2e-4, a);
      avx2->kappa(J.data(), gx.data(), gy.data(), gz.data(), u0, u1, k.data(), 2e-4, b);
      for (int e = 0; e < 3; ++e) EXPECT_EQ(a[e], b[e]);
      s.gradyan(gx.data(), gy.data(), gz.data(), u0, u1, a);
      avx2->gradyan(gx.data(), gy.data(), gz.data(), u0, u1, b);
      for (int e = 0; e < 3; ++e) EXPECT_EQ(a[e], b[e]);
    }
  // The sums are formed in four interleaved partial sums, the pairs after the last full four in the
  // first, as documented.
  double p[4] = {0.0, 0.0, 0.0, 0.0};
  for (uint32_t u = 0; u < 11; ++u)
    p[u < 8 ? u % 4 : 0] += 0.3 * double(gx[u]) + -0.2 * double(gy[u]) + 0.1 * double(gz[u]);
  const double t = (p[0] + p[1]) + (p[2] + p[3]);
  EXPECT_EQ(s.hiz(gx.data(), gy.data(), gz.data(), 0, 11, 0.3, -0.2, 0.1), t);
}

// A closed box of wall particles from a lattice of `nx` x `ny` x `nz` core cells of edge `e`
// metres, its low corner at the origin.
std::vector<V3> kutuDuvarlari(uint32_t nx, uint32_t ny, uint32_t nz, double e, double r) {
  dokum::VoxelKafes k = dokum::test::doluKafes(nx, ny, nz, e * 1000.0);
  const auto p = dokum::sinirPartikulleri(k, 0.001, e * 1000.0, 1.5 * r);
  std::vector<V3> v;
  for (const auto& a : p) v.push_back({a[0], a[1], a[2]});
  return v;
}

// Particles filling the box [alt, ust] on a grid at their rest spacing (a particle's volume is
// 0.8 (2r)³).
void blokDoldur(Akiskan& f, V3 alt, V3 ust, double r) {
  const double d = 2 * r * std::cbrt(0.8);
  for (int k = 0; alt.z + (k + 0.5) * d < ust.z; ++k)
    for (int j = 0; alt.y + (j + 0.5) * d < ust.y; ++j)
      for (int i = 0; alt.x + (i + 0.5) * d < ust.x; ++i)
        f.partikulEkle(alt + V3{(i + 0.5) * d, (j + 0.5) * d, (k + 0.5) * d}, {});
}

TEST(Akiskan, HidrostatikKolonDurgunKalir) {
  // A column 20 mm wide and 15 mm high in a closed box settles under gravity: the density
  // solver's mean error stays within its limit, no particle passes a wall, and it comes to rest.
  const double r = 0.001;
  Ayar a;
  a.yaricap = r;
  a.yogunluk0 = 1000.0;
  a.azamiZamanAdimi = 0.002;
  a.basincHata = 0.001;
  a.viskoziteYontemi = Ayar::VISKOZITE_ORTUK;
  a.viskozite = 0.01;
  Akiskan f(a, 2000);
  f.sinirEkle(kutuDuvarlari(2, 2, 3, 0.01, r));
  blokDoldur(f, {r, r, r}, {0.02 - r, 0.02 - r, 0.015}, r);
  const uint32_t n = f.sayi();
  ASSERT_EQ(n, 800u);
  double enKotuHata = 0.0;
  while (f.zaman() < 0.2) {
    f.adim();
    if (f.zaman() > 0.1) enKotuHata = std::max(enKotuHata, f.sonYogunlukHatasi());
    ASSERT_LT(f.sonBasincIterasyonu(), 100);
  }
  EXPECT_LE(enKotuHata, a.basincHata);
  EXPECT_EQ(f.sayi(), n);
  double vMax = 0.0;
  for (uint32_t i = 0; i < n; ++i) {
    const V3 x = f.konum(i);
    EXPECT_TRUE(x.x > 0 && x.x < 0.02 && x.y > 0 && x.y < 0.02 && x.z > 0 && x.z < 0.02) << i;
    vMax = std::max(vMax, f.hiz(i).uzunluk());
  }
  EXPECT_LT(vMax, 0.02);
}

TEST(Akiskan, BarajYikilmasiCephesiDeneyEgrisiniIzler) {
  // A water column a = 50 mm wide and 2a high released in a tank: the surge front x(t) against
  // the classic measurements of the collapse of a liquid column (Z = x / a over
  // T = t·sqrt(2g/a), column height twice its width).
  const double a = 0.05, e = 0.0125, r = e / 4;
  Ayar ay;
  ay.yaricap = r;
  ay.yogunluk0 = 1000.0;
  ay.azamiZamanAdimi = 0.002;
  ay.viskoziteYontemi = Ayar::VISKOZITE_YOK;
  Akiskan f(ay, 4000);
  f.sinirEkle(kutuDuvarlari(20, 2, 10, e, r));
  blokDoldur(f, {r, r, r}, {a, 2 * e - r, 2 * a}, r);
  ASSERT_EQ(f.sayi(), 408u);
  struct Nokta {
    double T, Z;
  };
  const Nokta deney[] = {{1.19, 1.44}, {1.43, 1.67}, {1.63, 1.89}, {1.83, 2.11}, {1.98, 2.33},
                         {2.20, 2.56}, {2.32, 2.78}, {2.51, 3.00}, {2.65, 3.22}, {2.83, 3.44}};
  const double olcek = std::sqrt(2 * 9.81 / a);
  double ilkOn = 0.0, sonOn = 0.0;
  for (const Nokta& p : deney) {
    while (f.zaman() * olcek < p.T) f.adim();
    double on = 0.0;
    for (uint32_t i = 0; i < f.sayi(); ++i) on = std::max(on, f.konum(i).x);
    on /= a;
    // Computed fronts lead the measured one by some percent from the start (the experiment's
    // column is released by a gate); the lead stays within 10 %, and the front moves at the
    // measured speed within 6 % once the surge has formed.
    EXPECT_NEAR(on, p.Z, 0.1 * p.Z) << "T=" << p.T;
    if (p.T == deney[1].T) ilkOn = on;
    if (p.T == deney[9].T) sonOn = on;
  }
  const double olculen = (deney[9].Z - deney[1].Z) / (deney[9].T - deney[1].T);
  EXPECT_NEAR((sonOn - ilkOn) / (deney[9].T - deney[1].T), olculen, 0.06 * olculen);
}

// The benchmark's dam break (a column 1 m wide, high and deep) at 27 particles a side: its front
// at 0.3, 0.5 and 0.7 s within 3 cm of the public DFSPH solver's on the same scene at 47 a side
// (-0.428, 0.271, 1.095 m). A divergence solve that let no particle leave a pass faster than the
// fastest of itself and its neighbours came in held the collapse back: -0.582, 0.164, 1.054 m.
TEST(Akiskan, BarajYikilmasiCephesiEsdegerinkiyle) {
  Akiskan f = test::barajKur(0.0173);
  ASSERT_EQ(f.sayi(), 27u * 27u * 27u);
  const struct { double t, x; } esdeger[] = {{0.3, -0.428}, {0.5, 0.271}, {0.7, 1.095}};
  for (const auto& e : esdeger) {
    while (f.zaman() < e.t) f.adim();
    EXPECT_NEAR(test::barajCephesi(f), e.x, 0.03) << "t = " << e.t;
  }
}

// Free particles and an emitter: a few steps with the given thread count, particles of radius r
// (900 of 1 mm fill the first block of the sums, some 4800 of 0.5 mm five), with the implicit
// viscosity and cohesion or the standard viscosity. `isler` gets the team's jobs per step.
std::vector<double> kisaKosu(int iplik, double r = 0.001, bool ortuk = true,
                             std::vector<unsigned long>* isler = nullptr, bool geriAl = false) {
  omp_set_num_threads(iplik);
  Ayar a;
  a.yaricap = r;
  a.viskoziteYontemi = ortuk ? Ayar::VISKOZITE_ORTUK : Ayar::VISKOZITE_STANDART;
  a.viskozite = 0.001;
  a.sinirViskozitesi = 0.001;
  a.yuzeyGerilimi = ortuk ? 0.05 : 0.0;
  a.paralelEsik = 0;
  Akiskan f(a, r < 0.001 ? 8000 : 900);
  f.sinirEkle(kutuDuvarlari(2, 2, 2, 0.01, r));
  blokDoldur(f, {r, r, r}, {0.02 - r, 0.02 - r, 0.006}, r);
  Yayici y;
  y.konum = {0.01, 0.01, 0.016};
  y.yon = {0, 0, -1};
  y.eksenU = {0, 1, 0};
  y.eksenV = {1, 0, 0};
  y.genislik = 4;
  y.hiz = 0.3;
  f.yayiciEkle(y);
  for (int s = 0; s < 8; ++s) {
    if (geriAl && s == 4) {
      // A step taken and taken back, with the emitter due to place a layer in it.
      Akiskan::Anlik anlik;
      f.anlikAl(anlik);
      f.adim();
      EXPECT_GT(f.zaman(), anlik.t);
      f.anlikaDon(anlik);
    }
    const unsigned long once = takimIsSayisi();
    f.adim();
    if (isler) isler->push_back(takimIsSayisi() - once);
  }
  std::vector<double> x;
  for (uint32_t i = 0; i < f.sayi(); ++i) {
    const V3 p = f.konum(i), v = f.hiz(i);
    x.insert(x.end(), {p.x, p.y, p.z, v.x, v.y, v.z, f.yogunluk(i)});
  }
  x.insert(x.end(), {f.zaman(), double(f.sonBasincIterasyonu()), double(f.sonDiverjansIterasyonu())});
  return x;
}

TEST(Akiskan, IplikSayisindanBagimsiz) {
  // Bit for bit, also where several threads share the blocks of every sum and every solver pass.
  const int eski = omp_get_max_threads();
  for (const double r : {0.001, 0.0005})
    for (const bool ortuk : {true, false}) {
      const std::vector<double> bir = kisaKosu(1, r, ortuk);
      ASSERT_GT(bir.size(), 7u * 300);
      for (int iplik : {3, 4, 8})
        EXPECT_EQ(bir, kisaKosu(iplik, r, ortuk)) << r << " " << ortuk << " " << iplik;
    }
  omp_set_num_threads(eski);
}

// A step taken back leaves the fluid as it was: the same step again gives the same run bit for
// bit (particles, their order, the solvers' carried stiffness, the emitter and the time).
TEST(Akiskan, GeriAlinanAdimAyniKosuyuVerir) {
  const int eski = omp_get_max_threads();
  for (const bool ortuk : {true, false})
    EXPECT_EQ(kisaKosu(4, 0.001, ortuk), kisaKosu(4, 0.001, ortuk, nullptr, true));
  omp_set_num_threads(eski);
}

// A limit on the time step cuts the CFL step to it, and lifted, the step is the fluid's own again.
TEST(Akiskan, AdimSiniriZamanAdiminiKeser) {
  Ayar a;
  a.yaricap = 0.001;
  Akiskan f(a, 900);
  f.sinirEkle(kutuDuvarlari(2, 2, 2, 0.01, a.yaricap));
  blokDoldur(f, {0.001, 0.001, 0.001}, {0.019, 0.019, 0.006}, a.yaricap);
  f.adim();
  double t = f.zaman();
  f.adim();
  const double serbest = f.zaman() - t;
  ASSERT_GT(serbest, 0.0);
  f.adimSiniriKoy(0.25 * serbest);
  t = f.zaman();
  f.adim();
  EXPECT_NEAR(f.zaman() - t, 0.25 * serbest, 1e-12);
  f.adimSiniriKoy(0.0);
  t = f.zaman();
  f.adim();
  EXPECT_GT(f.zaman() - t, 0.3 * serbest);
}

TEST(Akiskan, AdimTakimdaTekIs) {
  // A step on several threads is one job of the thread team, its loops and solver passes phases of
  // it: not a parallel region each.
  const int eski = omp_get_max_threads();
  for (const bool ortuk : {true, false}) {
    std::vector<unsigned long> isler;
    kisaKosu(4, 0.0005, ortuk, &isler);
    EXPECT_EQ(isler, std::vector<unsigned long>(8, 1)) << ortuk;
  }
  omp_set_num_threads(eski);
}

// Between the phases of a step the threads of its job wait awake: the phases follow one another
// within microseconds, and a thread that slept at every phase's end paid a wake-up each time
// (some twenty a step). Judged by the waits that went to sleep, as the waits count them, per
// step on two threads; the best of three runs, so that a run in which the machine kept a thread
// from its core for long does not decide it.
TEST(Akiskan, EvrelerArasindaIplikUyumaz) {
  const int eski = omp_get_max_threads();
  omp_set_num_threads(2);
  const double r = 0.0005;
  double enAz = 1e9;
  for (int deneme = 0; deneme < 3; ++deneme) {
    Ayar a;
    a.yaricap = r;
    a.viskozite = 0.001;
    a.paralelEsik = 0;
    Akiskan f(a, 8000);
    f.sinirEkle(kutuDuvarlari(2, 2, 2, 0.01, r));
    blokDoldur(f, {r, r, r}, {0.02 - r, 0.02 - r, 0.008}, r);
    f.adim();  // the buffers grow in the first step
    const int adim = 12;
    const unsigned long once = beklemeUykulari.load();
    for (int s = 0; s < adim; ++s) f.adim();
    enAz = std::min(enAz, double(beklemeUykulari.load() - once) / adim);
  }
  EXPECT_LT(enAz, 4.0) << "adim basina uyuyan bekleme";
  omp_set_num_threads(eski);
}

// The storage is sorted by cell; callers still see every particle under its own index, and its
// neighbour lists in those indices, whether the grid is a dense table or (with a far-flung
// particle) the sorted occupied cells; every particle counts the wall particles within h.
TEST(Akiskan, SiralanmisDepodaCagiraninIndeksleri) {
  for (const bool uzak : {false, true}) {
    SCOPED_TRACE(uzak ? "seyrek" : "yogun");
    const double r = 0.001, h = 4 * r;
    Ayar a;
    a.yaricap = r;
    a.paralelEsik = 0;
    Akiskan f(a, 2000);
    const std::vector<V3> duvar = kutuDuvarlari(2, 2, 2, 0.01, r);
    f.sinirEkle(duvar);
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> d(0.002, 0.018);
    std::vector<V3> ilk;
    for (int i = 0; i < 600; ++i) {
      ilk.push_back({d(rng), d(rng), d(rng)});
      f.partikulEkle(ilk.back(), {double(i), 0, 0});
    }
    if (uzak) {
      ilk.push_back({50.0, -20.0, 7.0});
      f.partikulEkle(ilk.back(), {});
    }
    f.komsulariBul();
    for (uint32_t i = 0; i < f.sayi(); ++i) {
      ASSERT_EQ(f.konum(i), ilk[i]);
      ASSERT_EQ(f.hiz(i).x, i < 600 ? double(i) : 0.0);
      std::vector<uint32_t> kaba;
      for (uint32_t j = 0; j < f.sayi(); ++j)
        if (j != i && (ilk[i] - ilk[j]).uzunlukKare() < h * h) kaba.push_back(j);
      uint32_t adet = 0;
      const uint32_t* k = f.komsular(i, adet);
      std::vector<uint32_t> bulunan(k, k + adet);
      std::sort(bulunan.begin(), bulunan.end());
      ASSERT_EQ(bulunan, kaba) << i;
      const auto sinirda = std::count_if(duvar.begin(), duvar.end(),
                                         [&](const V3& b) { return (ilk[i] - b).uzunlukKare() < h * h; });
      ASSERT_EQ(f.sinirKomsuSayisi(i), uint32_t(sinirda)) << i;
    }
    if (uzak) {
      EXPECT_EQ(f.sinirKomsuSayisi(600), 0u);
    }
    // A particle near the floor sees the wall; one in the middle does not.
    uint32_t dip = 0, orta = 0;
    for (uint32_t i = 0; i < 600; ++i) {
      if (ilk[i].z < ilk[dip].z) dip = i;
      if ((ilk[i] - V3{0.01, 0.01, 0.01}).uzunluk() < (ilk[orta] - V3{0.01, 0.01, 0.01}).uzunluk()) orta = i;
    }
    EXPECT_GT(f.sinirKomsuSayisi(dip), 0u);
    EXPECT_EQ(f.sinirKomsuSayisi(orta), 0u);
  }
}

// Neighbour lists and densities against a brute-force sum over every pair, for point sets that
// stress the grid: a random cloud, a lattice lying on the cell boundaries with pairs exactly at
// the support radius (not neighbours) and just inside it, and a pair so far out that it shares the
// clamped outermost cells.
TEST(Akiskan, KomsularVeYogunlukKabaToplamlaAyni) {
  const double r = 0.001, h = 4 * r;
  struct Durum {
    const char* ad;
    std::vector<V3> noktalar;
  };
  std::vector<Durum> durumlar;
  {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> d(-0.006, 0.006);
    Durum k{"bulut", {}};
    for (int i = 0; i < 700; ++i) k.noktalar.push_back({d(rng), d(rng), d(rng)});
    durumlar.push_back(k);
  }
  {
    // Spacing h/4: every point sits on a cell boundary, and points h apart along an axis are
    // exactly at the support radius; a second lattice shifted by 1e-12 puts pairs just inside it.
    Durum k{"sinirda", {}};
    for (int a = -4; a <= 4; ++a)
      for (int b = -4; b <= 4; ++b)
        for (int c = -2; c <= 2; ++c) k.noktalar.push_back({a * h / 4, b * h / 4, c * h / 4});
    for (int a = -2; a <= 2; ++a) k.noktalar.push_back({a * h / 2 + h - 1e-12, 0.0, 0.0});
    durumlar.push_back(k);
  }
  {
    Durum k{"uzak", {{0.0, 0.0, 0.0}, {0.001, 0.0, 0.0}}};
    for (const double x : {3.0e7, 3.0e7 + 0.003, -3.0e7, -3.0e7 - 0.0035})
      k.noktalar.push_back({x, 1.0, -1.0});
    durumlar.push_back(k);
  }
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    Ayar a;
    a.yaricap = r;
    a.paralelEsik = 0;
    Akiskan f(a, uint32_t(d.noktalar.size()));
    for (const V3& p : d.noktalar) ASSERT_TRUE(f.partikulEkle(p, {}));
    f.komsulariBul();
    const KubikCekirdek W(h);
    for (uint32_t i = 0; i < f.sayi(); ++i) {
      std::vector<uint32_t> kaba;
      double rho = W.W0;
      for (uint32_t j = 0; j < f.sayi(); ++j) {
        const double r2 = (d.noktalar[i] - d.noktalar[j]).uzunlukKare();
        if (j != i && r2 < h * h) {
          kaba.push_back(j);
          rho += W.W(std::sqrt(r2));
        }
      }
      uint32_t adet = 0;
      const uint32_t* k = f.komsular(i, adet);
      std::vector<uint32_t> bulunan(k, k + adet);
      std::sort(bulunan.begin(), bulunan.end());
      ASSERT_EQ(bulunan, kaba) << i;
      EXPECT_NEAR(f.yogunluk(i), f.hacim() * rho, 1e-12 * f.hacim() * rho) << i;
    }
  }
}

// The solvers start from part of the last step's stiffness: a collapsing column under a tight
// density error limit takes fewer passes a step than with cold starts, and ends no less dense.
TEST(Akiskan, IlikBaslangicDahaAzGecisle) {
  const double e = 0.0125, r = e / 4;
  double gecis[2] = {0.0, 0.0}, hata[2] = {0.0, 0.0};
  for (const bool ilik : {false, true}) {
    SCOPED_TRACE(ilik ? "ilik" : "soguk");
    Ayar a;
    a.yaricap = r;
    a.azamiZamanAdimi = 0.002;
    a.basincHata = 0.00005;
    a.viskoziteYontemi = Ayar::VISKOZITE_YOK;
    a.ilikBaslangic = ilik;
    Akiskan f(a, 1000);
    f.sinirEkle(kutuDuvarlari(8, 2, 4, e, r));
    blokDoldur(f, {r, r, r}, {0.05, 2 * e - r, 0.05}, r);
    uint64_t adim = 0;
    while (f.zaman() < 0.15) {
      f.adim();
      ++adim;
      gecis[ilik] += f.sonBasincIterasyonu() + f.sonDiverjansIterasyonu();
      hata[ilik] += f.sonYogunlukHatasi();
      ASSERT_LE(f.sonYogunlukHatasi(), a.basincHata);
    }
    gecis[ilik] /= double(adim);
    hata[ilik] /= double(adim);
  }
  EXPECT_LT(gecis[1], 0.85 * gecis[0]);
  EXPECT_LE(hata[1], hata[0]);
}

// A zero step limit stops time; the carried stiffness must not turn the velocities into NaN.
TEST(Akiskan, SifirAdimSiniriHizlariKorur) {
  Ayar a;
  a.yaricap = 0.001;
  a.azamiZamanAdimi = 0.0;
  a.asgariZamanAdimi = 0.0;
  Akiskan f(a, 2);
  f.partikulEkle({0, 0, 0}, {0.1, 0, 0});
  f.partikulEkle({0.05, 0, 0}, {0, 0, 0});
  for (int s = 0; s < 3; ++s) f.adim();
  EXPECT_EQ(f.zaman(), 0.0);
  EXPECT_EQ(f.hiz(0), (V3{0.1, 0, 0}));
  EXPECT_EQ(f.hiz(1), (V3{0, 0, 0}));
}

namespace {

// An 8 x 8 x 8 pool of particles at rest, `s` apart from the origin, and a one-point inlet at
// `nokta` pouring along the axis `yon` (down or along x) at 0.1 m/s until `bitis`.
void havuzVeYayici(Akiskan& f, double s, V3 nokta, V3 yon, double bitis = 1e30) {
  for (int k = 0; k < 8; ++k)
    for (int j = 0; j < 8; ++j)
      for (int i = 0; i < 8; ++i) f.partikulEkle({i * s, j * s, k * s}, {});
  Yayici y;
  y.konum = nokta;
  y.yon = yon;
  y.eksenU = yon.x != 0.0 ? V3{0, 1, 0} : V3{1, 0, 0};
  y.eksenV = yon.x != 0.0 ? V3{0, 0, 1} : V3{0, 1, 0};
  y.genislik = 1;
  y.hiz = 0.1;
  y.bitis = bitis;
  f.yayiciEkle(y);
}

}  // namespace

// An inlet does not put metal where the metal around already stands well above rest density
// (a pool pressed against the inlet): a particle there would be pressed out at once and blow the
// time step up. The spot is the centre of a cube of a lattice at 0.8 spacings, more than half a
// spacing from every particle; the layer still counts as poured. Outside the lattice it is put.
TEST(Akiskan, YayiciSikismisHavuzaPartikulKoymaz) {
  const double r = 0.001, d = 2 * r, s = 0.8 * d;
  for (const bool icinde : {true, false}) {
    SCOPED_TRACE(icinde ? "havuzda" : "disarida");
    Ayar a;
    a.yaricap = r;
    a.yercekimi = {0, 0, 0};
    a.viskoziteYontemi = Ayar::VISKOZITE_YOK;
    a.azamiZamanAdimi = a.asgariZamanAdimi = 0.0;  // a zero step: nothing moves, the layer is due
    Akiskan f(a, 600);
    havuzVeYayici(f, s, icinde ? V3{3.5 * s, 3.5 * s, 3.5 * s} : V3{3.5 * s, 3.5 * s, 14 * s}, {0, 0, -1});
    f.adim();
    EXPECT_EQ(f.yayilmasiGereken(), 1u);
    EXPECT_EQ(f.sayi(), icinde ? 512u : 513u);
  }
}

// An inlet pouring sideways puts no metal where the pool stands at rest density around the disc
// point (the level has risen to it): the point waits in the sprue, counted as refused, and goes in
// with a later layer once the spot is clear, also after the pour time; a particle pressed into the
// pool would be blown out with energy the pour did not bring, and drive the metal up. Beside the
// pool it pours. An inlet pouring down lands its metal on the pool that has risen over it, at the
// first free spot up its axis; above the pool it pours where it is. The pool: 8 x 8 x 8 particles
// at their rest spacing, the disc point between four of them in its fifth layer.
TEST(Akiskan, YayiciHavuzaUlasincaBekler) {
  const double r = 0.001, s = 2 * r * std::cbrt(0.8);
  const struct Durum {
    const char* ad;
    V3 yon, nokta;
    bool konur;
    double zAlt;  // the lowest height the particle may be placed at
  } durumlar[] = {
      {"asagi, havuzda", {0, 0, -1}, {3.5 * s, 3.5 * s, 4 * s}, true, 7 * s},
      {"asagi, havuzun ustunde", {0, 0, -1}, {3.5 * s, 3.5 * s, 8 * s}, true, 8 * s},
      {"yana, havuzda", {1, 0, 0}, {3.5 * s, 3.5 * s, 4 * s}, false, 0.0},
      {"yana, havuzun yaninda", {1, 0, 0}, {-3 * s, 3.5 * s, 4 * s}, true, 4 * s},
  };
  // One layer of the inlet.
  const auto kur = [&](Akiskan& f, const Durum& d) { havuzVeYayici(f, s, d.nokta, d.yon, 1e-9); };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    Ayar a;
    a.yaricap = r;
    a.viskoziteYontemi = Ayar::VISKOZITE_YOK;
    a.azamiZamanAdimi = a.asgariZamanAdimi = 0.0;  // a zero step: nothing moves, the layer is due
    Akiskan f(a, 600);
    kur(f, d);
    f.adim();
    EXPECT_EQ(f.yayilmasiGereken(), 1u);
    EXPECT_EQ(f.sayi(), d.konur ? 513u : 512u);
    EXPECT_EQ(f.yayicilar()[0].bekleyen, d.konur ? 0u : 1u);
    EXPECT_EQ(f.reddedilen(), d.konur ? 0u : 1u);
    if (!d.konur) continue;
    // On the disc point's axis, in the pool's surface (among its top layer, at 7 s) or over it,
    // at no more than rest density.
    const V3 p = f.konum(512);
    EXPECT_NEAR(p.x, d.nokta.x, 1e-12);
    EXPECT_NEAR(p.y, d.nokta.y, 1e-12);
    EXPECT_GE(p.z, d.zAlt - 1e-12);
    EXPECT_LE(p.z, d.zAlt + s);
    EXPECT_LE(f.yogunluk(512), 1.05);
  }
  // The pool falls away under gravity (no walls): the waiting point goes in after the pour time,
  // and nothing more is poured.
  Ayar a;
  a.yaricap = r;
  a.viskoziteYontemi = Ayar::VISKOZITE_YOK;
  Akiskan f(a, 600);
  kur(f, durumlar[2]);
  while (f.zaman() < 0.1) f.adim();
  EXPECT_EQ(f.yayilmasiGereken(), 1u);
  EXPECT_EQ(f.sayi(), 513u);
  EXPECT_EQ(f.yayicilar()[0].bekleyen, 0u);
  EXPECT_GE(f.reddedilen(), 1u);
}

// A disc wider than the runner it pours into: the points the walls alone press above rest
// density are left out, and the rest pour faster with the disc's volume flow. A 3 x 3 disc at 2 mm
// spacing in a runner of 5 x 5 mm (2.5 spacings) keeps the points clear of the walls; in a 20 mm
// box it keeps all nine at its own speed. Placed at up to 1.3 times rest density beside the walls,
// the outer points were blown off them faster than the pour.
TEST(Akiskan, YayiciDuvarlarinBiraktigiNoktalardanDoker) {
  const double r = 0.001, e = 0.005;
  const struct Durum {
    const char* ad;
    uint32_t n;  // cells across, 5 mm
    bool dar;
  } durumlar[] = {{"dar yolluk", 1, true}, {"genis kutu", 4, false}};
  for (const Durum& c : durumlar) {
    SCOPED_TRACE(c.ad);
    Ayar a;
    a.yaricap = r;
    a.yercekimi = {0, 0, 0};
    a.viskoziteYontemi = Ayar::VISKOZITE_YOK;
    a.azamiZamanAdimi = 0.0005;
    Akiskan f(a, 400);
    f.sinirEkle(kutuDuvarlari(c.n, c.n, 4, e, r));
    Yayici y;
    y.konum = {0.5 * c.n * e, 0.5 * c.n * e, 4 * e - r};
    y.yon = {0, 0, -1};
    y.eksenU = {1, 0, 0};
    y.eksenV = {0, 1, 0};
    y.genislik = 3;
    y.hiz = 0.2;
    y.bitis = 0.1;
    f.yayiciEkle(y);
    const Yayici& k = f.yayicilar()[0];
    if (c.dar) {
      EXPECT_GE(k.disk.size(), 1u);
      EXPECT_LT(k.disk.size(), 9u);
    } else {
      EXPECT_EQ(k.disk.size(), 9u);
    }
    // Every point kept is at least 1.5 mm (1.5 r) off the runner's walls.
    for (const auto& [u, w] : k.disk) {
      const double x = y.konum.x + u, yy = y.konum.y + w;
      EXPECT_GE(std::min({x, yy, c.n * e - x, c.n * e - yy}), 1.5 * r - 1e-9) << u << " " << w;
    }
    // The disc's metal, at its own speed through the points kept over a longer pour.
    EXPECT_EQ(k.hiz, 0.2);
    EXPECT_DOUBLE_EQ(k.diskPayi, double(k.disk.size()) / 9.0);
    EXPECT_NEAR((k.bitis - k.baslangic) * double(k.disk.size()), 0.1 * 9.0, 1e-9);
    // The first layer goes in whole, and no particle leaves much faster than it came.
    f.adim();
    EXPECT_EQ(f.sayi(), k.disk.size());
    while (f.zaman() < 0.02) f.adim();
    EXPECT_GT(f.sayi(), 2 * k.disk.size());
    for (uint32_t i = 0; i < f.sayi(); ++i) EXPECT_LE(f.hiz(i).uzunluk(), 1.5 * k.hiz) << i;
  }
}

TEST(Akiskan, YayiciKatmanlariVeSabitIndeksler) {
  // Without walls or gravity: one layer of 12 particles (a 4 x 4 disc) whenever the last layer
  // has moved one spacing; earlier particles keep their index and their disc position.
  const double r = 0.001, d = 2 * r;
  Ayar a;
  a.yaricap = r;
  a.yercekimi = {0, 0, 0};
  a.viskoziteYontemi = Ayar::VISKOZITE_YOK;
  a.azamiZamanAdimi = 0.001;
  Akiskan f(a, 60);
  Yayici y;
  y.yon = {1, 0, 0};
  y.eksenU = {0, 1, 0};
  y.eksenV = {0, 0, 1};
  y.genislik = 4;
  y.hiz = 0.5;  // a layer every 4 ms
  y.bitis = 0.0155;
  f.yayiciEkle(y);
  f.adim();
  ASSERT_EQ(f.sayi(), 12u);
  const V3 ilk = f.konum(0);
  EXPECT_NEAR(ilk.y, -3 * r, 1e-12);
  while (f.zaman() < 0.03) f.adim();
  EXPECT_EQ(f.sayi(), 48u);  // layers due at 0, 4, 8 and 12 ms
  EXPECT_NEAR(f.konum(0).y, ilk.y, 1e-9);
  EXPECT_NEAR(f.konum(0).z, ilk.z, 1e-9);
  EXPECT_GT(f.konum(0).x, f.konum(47).x + 2.5 * d);
}

// A pour from above comes down a sprue while it pours: from its face (a radius before the disc)
// GIRIS_TUPU spacings on, a particle over the disc's points loses the part of its velocity against
// the pour and one beside them the part towards them, and keeps the rest; below the sprue, moving
// away from it, once the inlet has poured, or by an inlet pouring sideways, it keeps all of it.
// Metal just placed on a pool under the inlet, pushed back by the pool, and the pool around stood in
// the disc's spots and the inlet refused its points.
TEST(Akiskan, YukaridanDokumSiviyiTupundeTutar) {
  const double r = 0.001, d = 2 * r, aralik = d * std::cbrt(0.8);
  const V3 konum{0.0, 0.0, 0.05};
  const struct Durum {
    const char* ad;
    V3 yon;        // the inlet's direction
    V3 yer, hiz;   // from the disc's centre; the particle's velocity
    double bitis;  // the pour's end, s
    bool xGider, zGider;
  } durumlar[] = {
      {"tupte, geri", {0, 0, -1}, {0, 0, -0.5 * d}, {0.2, 0, 0.5}, 1e30, false, true},
      {"tupun sonunda", {0, 0, -1}, {0, 0, r - 2.4 * aralik}, {0.2, 0, 0.5}, 1e30, false, true},
      {"tupun altinda", {0, 0, -1}, {0, 0, r - 2.6 * aralik}, {0.2, 0, 0.5}, 1e30, false, false},
      {"yaninda, tupe", {0, 0, -1}, {d, 0, -0.5 * d}, {-0.2, 0, 0.5}, 1e30, true, false},
      {"yaninda, disari", {0, 0, -1}, {d, 0, -0.5 * d}, {0.2, 0, 0.5}, 1e30, false, false},
      {"dokum bitmis", {0, 0, -1}, {0, 0, -0.5 * d}, {0.2, 0, 0.5}, 0.0, false, false},
      {"yandan doken", {1, 0, 0}, {0.5 * d, 0, 0}, {-0.2, 0, 0.5}, 1e30, false, false},
  };
  for (const Durum& c : durumlar) {
    SCOPED_TRACE(c.ad);
    Ayar a;
    a.yaricap = r;
    a.viskoziteYontemi = Ayar::VISKOZITE_YOK;
    Akiskan f(a, 20);
    ASSERT_TRUE(f.partikulEkle(konum + c.yer, c.hiz));
    Yayici y;
    y.konum = konum;
    y.yon = c.yon;
    y.eksenU = c.yon.x != 0.0 ? V3{0, 1, 0} : V3{1, 0, 0};
    y.eksenV = c.yon.x != 0.0 ? V3{0, 0, 1} : V3{0, 1, 0};
    y.genislik = 1;
    y.hiz = 0.5;
    y.bitis = c.bitis;
    f.yayiciEkle(y);
    f.adim();
    const V3 v = f.hiz(0);
    EXPECT_EQ(v.x, c.xGider ? 0.0 : c.hiz.x);
    if (c.zGider) {
      EXPECT_EQ(v.z, 0.0);
    } else {
      EXPECT_NEAR(v.z, c.hiz.z + a.yercekimi.z * f.zamanAdimi(), 1e-12);
    }
  }
}

TEST(Akiskan, TekIplikHerYoldaGeriYuklenir) {
  const int eski = omp_get_max_threads();
  omp_set_num_threads(3);
  {
    TekIplik t(true);
    EXPECT_EQ(omp_get_max_threads(), 1);
  }
  EXPECT_EQ(omp_get_max_threads(), 3);
  try {
    TekIplik t(true);
    throw std::runtime_error("akiskan");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(omp_get_max_threads(), 3);
  {
    TekIplik t(false);
    EXPECT_EQ(omp_get_max_threads(), 3);
  }
  omp_set_num_threads(eski);
}

}  // namespace
}  // namespace zerka::akiskan

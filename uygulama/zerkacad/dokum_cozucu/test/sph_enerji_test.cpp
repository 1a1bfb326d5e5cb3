// The particle filling conserves the metal's energy on castings: what the metal holds (½mv² +
// mgz) stays at or below what the inlets brought in, no particle moves faster than the inlet
// speed and the fall from the inlet allow, and metal fed from the side rises no higher than the
// inlet's head.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <regex>
#include <string>

#include "kafes_fikstur.h"
#include "sph_hazirlik.h"
#include "zerka/dokum/akiskan.h"
#include "zerka/dokum/kafes_kur.h"
#include "zerka/dokum/sph_dolum.h"

namespace zerka::dokum {
namespace {

// A lattice of cells of `hucre` mm over the box [lo, hi] (mm) with a cell of mould all round: a
// cell is metal where its centre lies in the box and satisfies `icinde` (x, y, z in mm).
VoxelKafes govdeKafesi(double hucre, Vec3<double> lo, Vec3<double> hi,
                       const std::function<bool(double, double, double)>& icinde) {
  const auto sayi = [&](double a, double b) { return uint32_t(std::ceil((b - a) / hucre - 1e-9)) + 2; };
  VoxelKafes k = test::kafesYap(
      sayi(lo.x, hi.x), sayi(lo.y, hi.y), sayi(lo.z, hi.z), hucre, [](int, int, int) { return false; },
      false);
  k.koken = lo - Vec3<double>{hucre, hucre, hucre};
  for (uint32_t z = 0; z < k.nz; ++z)
    for (uint32_t y = 0; y < k.ny; ++y)
      for (uint32_t x = 0; x < k.nx; ++x) {
        const Vec3<double> m = k.hucreMerkezi(x, y, z);
        const bool kutuda = m.x > lo.x && m.y > lo.y && m.z > lo.z && m.x < hi.x && m.y < hi.y && m.z < hi.z;
        if (kutuda && icinde(m.x, m.y, m.z)) k.hucreTuru[k.indeks(x, y, z)] = HUCRE_METAL;
      }
  kabukIsaretle(k);
  return k;
}

// The boss-and-ribs casting (mm): a plate 100 × 60 × 6, a boss Ø36 × 40 on its middle, two ribs
// 36 × 5 × 30 from the boss along the plate, a feeder Ø36 × 80 on the boss, and a runner
// 40 × 10 × 6 into the plate's -x side at plate level.
bool gobekliParca(double x, double y, double z) {
  const bool plaka = x >= 0 && x <= 100 && y >= 0 && y <= 60 && z >= 0 && z <= 6;
  const bool daire = (x - 50) * (x - 50) + (y - 30) * (y - 30) <= 18.0 * 18.0;
  const bool gobek = daire && z >= 6 && z <= 46;
  const bool kaburga =
      ((x >= 0 && x <= 36) || (x >= 64 && x <= 100)) && y >= 27.5 && y <= 32.5 && z >= 6 && z <= 36;
  const bool besleyici = daire && z >= 46 && z <= 126;
  const bool yolluk = x >= -40 && x <= 0 && y >= 25 && y <= 35 && z >= 0 && z <= 6;
  return plaka || gobek || kaburga || besleyici || yolluk;
}

DokumKurulum girisli(Vec3<float> konum, Vec3<float> yon, double kutle, double sure, double cap) {
  DokumKurulum k;
  DokumGiris g;
  g.konum = konum;
  g.yon = yon;
  g.kutle = kutle;
  g.sure = sure;
  g.cap = cap;
  k.girisler.push_back(g);
  return k;
}

struct Durum {
  const char* ad;
  VoxelKafes kafes;
  DokumKurulum kurulum;
  double yaricap;  // mm
  double sure;     // simulated time, s
  double zAlt;     // the cavity's lowest point, mm
  bool yandan;     // fed from the side or below: the metal rises no higher than the inlet's head
};

TEST(SphEnerji, DokumlerdeEnerjiYaratilmaz) {
  const Alasim a;
  const double rho = a.yogunluk;
  // Particles of about the automatic size (some 5,000 for the whole cast); the pour rates give
  // 0.2 to 0.7 m/s through the inlets. A run fills for a limited time: the faults show early.
  const Durum durumlar[] = {
      {"gobekli parca, yandan giris", govdeKafesi(3.0, {-40, 0, 0}, {100, 60, 126}, gobekliParca),
       girisli({-40.0f, 30.0f, 3.0f}, {1, 0, 0}, 0.12, 3.0, 6.0), 1.5, 1.2, 0.0, true},
      {"gobekli parca, ustten giris", govdeKafesi(3.0, {-40, 0, 0}, {100, 60, 126}, gobekliParca),
       girisli({50.0f, 30.0f, 126.0f}, {0, 0, -1}, 0.35, 3.0, 12.0), 1.5, 0.6, 0.0, false},
      // A box of 8 x 8 x 3 cells of 4 mm fed down a sprue at one corner, with a pocket rising from
      // its ceiling at the other.
      {"cepli kutu", test::cepliKutuKafesi(), girisli({8.0f, 8.0f, 36.0f}, {0, 0, -1}, 0.015, 0.3, 6.0), 0.0,
       0.6, 4.0, false},
      // A runner of 5 x 5 mm (2.5 particle spacings) and 60 mm fed down a sprue of the same
      // section 30 mm high at one end.
      {"dar yolluk",
       govdeKafesi(2.5, {0, 0, 0}, {60, 5, 35},
                   [](double x, double y, double z) {
                     return (z <= 5 && x <= 60 && y <= 5) || (x <= 5 && y <= 5 && z <= 35);
                   }),
       girisli({2.5f, 2.5f, 35.0f}, {0, 0, -1}, 0.008, 1.0, 4.0), 1.0, 0.8, 0.0, false},
      // A plate 60 × 40 × 6 poured from below through the middle of its underside.
      {"plaka, alttan giris",
       govdeKafesi(3.0, {0, 0, 0}, {60, 40, 6}, [](double, double, double) { return true; }),
       girisli({30.0f, 20.0f, 0.0f}, {0, 0, 1}, 0.03, 2.0, 8.0), 1.5, 0.5, 0.0, false},
      // The same plate fed at one end through an inlet of 12 mm, twice its thickness: half the
      // disc lies beyond the walls.
      {"plaka, yandan genis giris",
       govdeKafesi(3.0, {0, 0, 0}, {60, 40, 6}, [](double, double, double) { return true; }),
       girisli({0.0f, 20.0f, 3.0f}, {1, 0, 0}, 0.03, 2.0, 12.0), 1.5, 0.5, 0.0, true},
      // A rib 5 mm thick, 40 long and 30 high poured into its top.
      {"5 mm kaburga", govdeKafesi(2.5, {0, 0, 0}, {40, 5, 30}, [](double, double, double) { return true; }),
       girisli({20.0f, 2.5f, 30.0f}, {0, 0, -1}, 0.012, 1.0, 4.0), 1.0, 0.7, 0.0, false},
      // A wheel: a disc Ø120 one cell of 6 mm thick (1.6 particle spacings) with a hub Ø40 × 40
      // and a bore Ø16, fed at its rim along the disc through an inlet of 20 mm, wider than the
      // disc.
      {"ince tekerlek, kenardan giris",
       govdeKafesi(6.0, {-62, -62, 0}, {62, 62, 40},
                   [](double x, double y, double z) {
                     const double r2 = x * x + y * y;
                     return r2 >= 8.0 * 8.0 && ((r2 <= 60.0 * 60.0 && z <= 6.0) || r2 <= 20.0 * 20.0);
                   }),
       girisli({42.4f, -42.4f, 3.0f}, {-0.7071f, 0.7071f, 0}, 0.2, 1.0, 20.0), 1.93, 0.3, 0.0, true},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    SphDolumAyar ayar;
    ayar.partikulYaricapi = d.yaricap;
    ayar.bitisZamani = d.sure;
    ayar.kareSayisi = 120;
    const SphDolumSonuc s = sphDolumCoz(d.kafes, d.kurulum, a, ayar, nullptr);
    // The run holds its own guard on every step: no step left the metal with more energy than came
    // in, a particle past the speed bound or out of the cavity.
    ASSERT_TRUE(s.gecerli) << s.kararsizlik;
    EXPECT_EQ(s.kararsizlik, "");
    SphDolumSonuc s0;
    SphCalisma c;
    ASSERT_TRUE(sphHazirla(d.kafes, d.kurulum, a, ayar, s0, c));
    const DokumGiris& g = d.kurulum.girisler[0];
    const uint32_t C = uint32_t(diskNoktalari(capSayisi(g.cap, c.d), c.d).size());
    EXPECT_GE(s.girisHizi, yayimHizi(g, a, c.d, C, c.Vp, 0.000001) * (1.0 - 1e-6));
    const double v = s.girisHizi;
    const double h = (g.konum.z - d.zAlt) * 0.001;
    // The run's own bound: from where the inlet places its metal, within a spacing of its point.
    const double sinir = s.hizSiniri;
    EXPECT_GE(sinir, 1.5 * std::sqrt(v * v + 2.0 * 9.81 * std::max(h - c.d, 0.0)));
    EXPECT_LE(sinir, 1.5 * std::sqrt(v * v + 2.0 * 9.81 * (h + c.d)));
    // A disc the walls cut pours over its pouring time divided by the share they leave of it.
    const double pay = sphDiskPaylari(d.kafes, d.kurulum, a, c.r).at(0);
    EXPECT_GT(s.kutle, 0.2 * rho * c.V * std::min(1.0, d.sure * pay / g.sure));
    EXPECT_LE(s.enerjiOrani, 1.05);
    EXPECT_LE(s.mekanikEnerji, 1.05 * s.girenEnerji);
    EXPECT_LE(s.azamiHiz, sinir) << "giris " << v << " m/s";
    EXPECT_LE(s.dilimHizi, sinir);
    if (!d.yandan) continue;
    // The highest cell the metal filled in any frame stands no higher than the inlet's head
    // (a cell over it for the lattice's steps).
    const double yuk = g.konum.z + v * v / (2.0 * 9.81) * 1000.0 + d.kafes.hucreBoyu;
    double enYuksek = -1e9;
    for (const SphDolumKaresi& k : s.kareler)
      for (uint32_t hc = 0; hc < d.kafes.hucreSayisi(); ++hc)
        if (d.kafes.iceriMi(hc) && k.doluluk[hc] >= 64) {
          const uint32_t i = hc % d.kafes.nx, j = (hc / d.kafes.nx) % d.kafes.ny,
                         kk = hc / (d.kafes.nx * d.kafes.ny);
          enYuksek = std::max(enYuksek, d.kafes.hucreMerkezi(i, j, kk).z);
        }
    EXPECT_LE(enYuksek, yuk);
  }
}

}  // namespace
}  // namespace zerka::dokum

namespace zerka::dokum {
namespace {

// The message of a run that could not hold its guard names the step, its time, the place (mm)
// and what broke it, with the shortest time step tried.
TEST(SphEnerji, KararsizlikMetni) {
  const Vec3<double> yer{0.0298, -0.0416, 0.0057};
  const struct {
    SphIhlal::Tur tur;
    double deger, seviye;
    uint32_t sayi, toplam, izin;
    const char* neden;
  } durumlar[] = {
      {SphIhlal::ENERJI, 2.14, 0.0, 0, 0, 0, "akışkanın enerjisi girenin 2.14 katı (sınır 1.05)"},
      {SphIhlal::HIZ, 1.52, 0.0, 116, 163, 9,
       "sınırı aşan 116 / 163 partikül (en çok 9); en hızlı partikül hızı 1.52 m/s, sınır 1.34 m/s"},
      {SphIhlal::HIZ, 8.79, 0.0, 1, 163, 9,
       "partikül hızı 8.79 m/s, sınırın 2 katı 2.68 m/s (sınır 1.34 m/s)"},
      {SphIhlal::DISARIDA, 0.0, 0.0, 0, 0, 0, "partikül duvardan kalıba geçti"},
      {SphIhlal::DISARIDA, -1.0, 0.0, 0, 0, 0, "partikül kafesin dışına çıktı"},
      {SphIhlal::BASMA, 0.0057, 0.00204, 477, 590, 29,
       "seviyenin 8.0 mm üstünde 477 / 590 partikül (en çok 29); en yüksek partikül yüksekliği 5.7 mm, "
       "girişlerin basma seviyesi 2.0 mm"},
  };
  for (const auto& d : durumlar) {
    SphIhlal k;
    k.tur = d.tur;
    k.deger = d.deger;
    k.seviye = d.seviye;
    k.sayi = d.sayi, k.toplam = d.toplam, k.izin = d.izin;
    k.pay = d.tur == SphIhlal::BASMA ? 0.008 : 0.0;
    k.yer = yer;
    EXPECT_EQ(sphKararsizlikMetni(k, 50, 0.03, 0.0000019, 1.34),
              std::string("Dolum kararsız: adım 50, t = 0.0300 s, (29.8, -41.6, 5.7) mm: ") + d.neden +
                  "; zaman adımı 0.0019 ms'ye kısaltıldı, yetmedi");
  }
}

// A step that breaks the guard is taken again at half its time step, at most eight times, and
// never below the speeds' own step halved as often. Steps that each pass after one halving shrink
// the limit step after step (it eases by a quarter only after a clean first try): the floor ends
// such a run as unstable within a few steps instead of letting it crawl without end.
TEST(SphEnerji, TekrarSiniriAdimlarBoyuncaTabanliDir) {
  const double serbest = 1e-3;
  const struct {
    double kullanilan;
    uint32_t deneme;
    double beklenen;
  } durumlar[] = {
      {1e-3, 0, 0.5e-3}, {1e-3, SPH_GUVENLIK_TEKRARI - 1, 0.5e-3},    {1e-3, SPH_GUVENLIK_TEKRARI, 0.0},
      {0.0, 0, 0.0},     {2.0 * serbest / 256.0, 3, serbest / 256.0}, {1.9 * serbest / 256.0, 3, 0.0},
  };
  for (const auto& d : durumlar)
    EXPECT_DOUBLE_EQ(sphTekrarSiniri(d.kullanilan, serbest, d.deneme), d.beklenen)
        << d.kullanilan << " " << d.deneme;

  // Every step fails at its first try and passes at the second.
  double sinir = 0.0;
  int adim = 0;
  for (; adim < 1000; ++adim) {
    const double dt = sinir > 0.0 ? std::min(serbest, sinir) : serbest;
    sinir = sphTekrarSiniri(dt, serbest, 0);
    if (sinir == 0.0) break;
  }
  EXPECT_LE(adim, int(SPH_GUVENLIK_TEKRARI));

  // A clean step eases the limit back to none.
  sinir = serbest / 64.0;
  int temiz = 0;
  while (sinir > 0.0 && temiz < 1000) sinir = sphGevsekSinir(sinir, 5e-3), ++temiz;
  EXPECT_EQ(sinir, 0.0);
  EXPECT_LT(temiz, 40);
}

// The 99th percentile of the speeds is read off bins of 0.01 m/s: with every particle at one speed
// it is that speed, not the bin's upper edge.
TEST(SphEnerji, DilimHiziEnHizlidanBuyukOlmaz) {
  const VoxelKafes k = govdeKafesi(4.0, {0, 0, 0}, {40, 40, 40}, [](double, double, double) { return true; });
  SphDolumAyar ayar;
  ayar.yercekimi = 0.0;
  ayar.bitisZamani = 0.004;
  ayar.partikulYaricapi = 1.0;
  const SphDolumSonuc s =
      sphDolumCoz(k, girisli({20.0f, 20.0f, 40.0f}, {0, 0, -1}, 0.02, 1.0, 8.0), Alasim{}, ayar, nullptr);
  ASSERT_TRUE(s.gecerli) << s.kararsizlik;
  ASSERT_GT(s.azamiHiz, 0.0);
  EXPECT_LE(s.dilimHizi, s.azamiHiz);
  EXPECT_GT(s.dilimHizi, s.azamiHiz - SPH_HIZ_DILIMI_ADIMI);
}

}  // namespace
}  // namespace zerka::dokum

namespace zerka::dokum {
namespace {

// The head's and the speed's rules of the guard on a still box of 40 mm (cells of 4 mm, particles
// of 1 mm radius: a cell holds 10 at their packing): 190 particles on its floor and m more at a
// height z moving at a speed u, against the level its one inlet sets (its height 10 mm plus v²/2g
// of 0.5 m/s: 22.74 mm) and a speed bound of 1 m/s. The rules allow 5 % of the particles over (10 of
// 200, 11 of 201 too): the 11th over the level by more than the tolerance, or over the bound, breaks
// the guard, placed at the highest or the fastest; a single particle over twice the bound breaks
// it alone. An inlet pouring from above sets no level, and the guard never reads one.
TEST(SphEnerji, BasmaVeHizKuraliSpreyiAyirir) {
  const VoxelKafes k = govdeKafesi(4.0, {0, 0, 0}, {40, 40, 40}, [](double, double, double) { return true; });
  SphCalisma c;
  sphKafesOlcusu(k, c, 0.001);
  ASSERT_EQ(sphSpreyIzni(c, 3), 10u);
  ASSERT_EQ(sphSpreyIzni(c, 201), 10u);
  ASSERT_EQ(sphSpreyIzni(c, 400), 20u);
  const Vec3<double> g{0.0, 0.0, -9.81};
  const double seviye = 0.010 + 0.25 / (2.0 * 9.81), pay = SPH_BASMA_PAYI * c.d, sinir = 1.0;
  const struct {
    const char* ad;
    Vec3<double> yon;  // the inlet's
    uint32_t m;        // the particles over the floor
    double z, u;       // their height (m) and speed (m/s)
    bool seviyeli;
    SphIhlal::Tur tur;
  } durumlar[] = {
      {"yandan, payin ustunde 11", {1, 0, 0}, 11, seviye + pay + 0.0005, 0.0, true, SphIhlal::BASMA},
      {"yandan, payin ustunde 10: sprey", {1, 0, 0}, 10, seviye + pay + 0.0005, 0.0, true, SphIhlal::YOK},
      {"yandan, pay icinde", {1, 0, 0}, 30, seviye + pay - 0.0005, 0.0, true, SphIhlal::YOK},
      {"yandan, seviyenin altinda", {1, 0, 0}, 30, seviye - 0.005, 0.0, true, SphIhlal::YOK},
      {"alttan, payin ustunde", {0, 0, 1}, 11, seviye + pay + 0.0005, 0.0, true, SphIhlal::BASMA},
      {"egik yukari, payin ustunde", {0.8, 0, 0.6}, 11, seviye + pay + 0.0005, 0.0, true, SphIhlal::BASMA},
      {"yukaridan, tavanda", {0, 0, -1}, 30, 0.039, 0.0, false, SphIhlal::YOK},
      {"sinirin ustunde 11", {0, 0, -1}, 11, 0.020, 1.05, false, SphIhlal::HIZ},
      {"sinirin ustunde 10: sprey", {0, 0, -1}, 10, 0.020, 1.95, false, SphIhlal::YOK},
      {"biri iki katin ustunde", {0, 0, -1}, 1, 0.020, 2.05, false, SphIhlal::HIZ},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    akiskan::Yayici y;
    y.konum = {0.004, 0.020, 0.010};
    y.yon = d.yon;
    y.hiz = 0.5;
    const SphBasmaDenetimi basma = sphBasmaDenetimi(sphBasmaHesapla(k, c, g, {y}), c);
    ASSERT_EQ(basma.var, d.seviyeli);
    if (basma.var) {
      EXPECT_NEAR(basma.seviye, seviye, 1e-9);
      EXPECT_NEAR(basma.pay, pay, 1e-12);
    }
    // The floor's particles on a 2 mm grid at rest, the others in a row at z, the last the highest
    // and the fastest.
    std::vector<Vec3<double>> x, v;
    for (uint32_t i = 0; i < 190; ++i)
      x.push_back({0.005 + 0.002 * (i % 15), 0.005 + 0.002 * (i / 15), 0.002}), v.push_back({});
    for (uint32_t i = 0; i < d.m; ++i)
      x.push_back({0.005 + 0.001 * i, 0.030, d.z + (i + 1 == d.m ? 1e-4 : 0.0)}),
          v.push_back({0.0, 0.0, i + 1 == d.m ? d.u + 0.01 : d.u});
    const uint32_t n = uint32_t(x.size());
    const SphIhlal ihlal = sphDenetle(
        k, c, g, sinir, basma, n, [&](uint32_t i) { return x[i]; }, [&](uint32_t i) { return v[i]; },
        [](uint32_t) { return true; }, [](double& E, double& G) { E = G = 1.0; });
    EXPECT_EQ(int(ihlal.tur), int(d.tur));
    if (d.seviyeli) {
      EXPECT_DOUBLE_EQ(ihlal.enYuksek, x.back().z);
    }
    if (d.tur == SphIhlal::YOK) continue;
    EXPECT_EQ(ihlal.partikul, n - 1);
    EXPECT_EQ(ihlal.yer, x.back());
    EXPECT_EQ(ihlal.toplam, n);
    EXPECT_EQ(ihlal.izin, sphSpreyIzni(c, n));
    if (d.tur == SphIhlal::BASMA) {
      EXPECT_EQ(ihlal.sayi, d.m);
      EXPECT_DOUBLE_EQ(ihlal.deger, x.back().z);
      EXPECT_NEAR(ihlal.seviye, seviye, 1e-9);
      EXPECT_NEAR(ihlal.pay, pay, 1e-12);
    } else {
      EXPECT_EQ(ihlal.sayi, d.m);
      EXPECT_DOUBLE_EQ(ihlal.deger, d.u + 0.01);
    }
  }
}

// A box of 30 mm fed low on its side, with the level its guard reads lowered to 4 mm over its
// floor (the inlet's head stands near 18 mm, a test's setting): the run holds its guard while its
// metal stays under that level and its tolerance but for spray; once the pool rises over them,
// every try of the step with shorter time steps breaks it too, and the run stops with the step,
// the time, the place, the count, the height and the level, and no result.
TEST(SphEnerji, BasmaSeviyesiniAsanKosuSonucVermez) {
  const VoxelKafes k = govdeKafesi(3.0, {0, 0, 0}, {30, 30, 30}, [](double, double, double) { return true; });
  const DokumKurulum kurulum = girisli({0.0f, 15.0f, 5.0f}, {1, 0, 0}, 0.1, 1.0, 6.0);
  const Alasim a;
  SphDolumAyar ayar;
  ayar.partikulYaricapi = 1.0;
  ayar.bitisZamani = 1.0;
  struct Seviye {
    ~Seviye() { sphBasmaDenetimSeviyesi() = std::numeric_limits<double>::infinity(); }
  } geriAl;
  sphBasmaDenetimSeviyesi() = 0.004;
  const SphDolumSonuc s = sphDolumCoz(k, kurulum, a, ayar, nullptr);
  EXPECT_EQ(int(s.bitis), int(SPH_BITIS_KARARSIZ));
  EXPECT_FALSE(s.gecerli);
  EXPECT_FALSE(s.sphSonucu);
  EXPECT_GT(s.tekrarlananAdim, 0u);
  EXPECT_LT(s.bitisAni, ayar.bitisZamani);
  // The result keeps the inlets' own head: only the guard read it lower.
  EXPECT_GT(s.basmaSeviyesi, 4.0 + SPH_BASMA_PAYI * 2.0);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(
      s.kararsizlik, m,
      std::regex("Dolum kararsız: adım ([0-9]+), t = ([0-9.]+) s, \\(([0-9.]+), ([0-9.]+), "
                 "([0-9.]+)\\) mm: seviyenin 8.0 mm üstünde ([0-9]+) / ([0-9]+) partikül \\(en çok "
                 "([0-9]+)\\); en yüksek partikül yüksekliği ([0-9.]+) mm, girişlerin basma "
                 "seviyesi 4.0 mm; zaman adımı [0-9.e-]+ ms'ye kısaltıldı, yetmedi")))
      << s.kararsizlik;
  EXPECT_EQ(std::stoul(m[1].str()), s.adimSayisi);
  EXPECT_GT(s.adimSayisi, 10u) << "the metal rose to the level first";
  EXPECT_NEAR(std::stod(m[2].str()), s.bitisAni, 1e-4);
  // The place is the highest particle's: its z is the height named, over the level and its
  // tolerance, inside the box.
  const double z = std::stod(m[5].str()), yukseklik = std::stod(m[9].str());
  EXPECT_NEAR(z, yukseklik, 0.051);
  EXPECT_GT(yukseklik, 4.0 + SPH_BASMA_PAYI * 2.0 - 0.05);
  // More particles over it than the spray it allows: 5 % of them, at least what a 3 mm cell holds.
  const unsigned long sayi = std::stoul(m[6].str()), toplam = std::stoul(m[7].str()),
                      izin = std::stoul(m[8].str());
  EXPECT_GT(sayi, izin);
  EXPECT_EQ(izin, std::max<unsigned long>(4, toplam / 20));
  EXPECT_LT(yukseklik, 30.0);
}

}  // namespace
}  // namespace zerka::dokum

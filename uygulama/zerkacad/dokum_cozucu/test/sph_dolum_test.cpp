#include "zerka/dokum/sph_dolum.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "kafes_fikstur.h"
#include "sph_fikstur.h"
#include "sph_hazirlik.h"
#include "zerka/dokum/dolum_ozeti.h"
#include "zerka/dokum/hizli_dolum.h"
#include "zerka/dokum/sph_gpu.h"

namespace zerka::dokum {
namespace {

using test::kafesYap;
using test::Kavite;
using test::tekGiris;

TEST(SphHazirlik, CalismaBuyuklukleriVeYayim) {
  // A 4 mm lattice, radius from the cell edge; the 20 mm inlet of 5 kg over 5 s.
  const VoxelKafes k = test::doluKafes(4, 4, 4, 4.0);
  const DokumKurulum kur = tekGiris({8, 8, 8}, 5.0, 5.0, 20.0);
  SphDolumSonuc s;
  SphCalisma c;
  ASSERT_TRUE(sphHazirla(k, kur, Alasim{}, SphDolumAyar{}, s, c));
  EXPECT_DOUBLE_EQ(c.r, 0.001);
  EXPECT_DOUBLE_EQ(c.d, 0.002);
  EXPECT_NEAR(c.Vp, 6.4e-9, 1e-21);
  EXPECT_DOUBLE_EQ(c.olcek, 0.001);
  // The disc, wider than the 16 mm cube, keeps the points the walls leave and pours over 5 s
  // divided by their share and by the share of the flow its 80 points carry at the set-up's
  // speed (80 × 0.8 × 4 mm² of the circle's 100π mm²): the end 1.5 times that plus 0.5 s.
  const std::vector<double> pay = sphDiskPaylari(k, kur, Alasim{}, c.r);
  ASSERT_EQ(pay.size(), 1u);
  EXPECT_LT(pay[0], 1.0);
  const double akis = sphDiskAkisPayi(kur.girisler[0], c.r);
  EXPECT_NEAR(akis, 80 * 0.8 * 4.0 / (100.0 * std::numbers::pi), 1e-12);
  EXPECT_DOUBLE_EQ(c.tSon, 5.0 / (pay[0] * akis));
  EXPECT_DOUBLE_EQ(c.tBitis, 1.5 * 5.0 / (pay[0] * akis) + 0.5);
  EXPECT_EQ(c.K, 60u);
  EXPECT_DOUBLE_EQ(c.dk, c.tBitis / 60);
  EXPECT_NEAR(c.V, 5.0 / 2680, 1e-15);
  EXPECT_EQ(c.N, uint32_t(1.3 * (5.0 / 2680) / 6.4e-9));
  EXPECT_NEAR(c.N, 3.79e5, 0.01e5);
  EXPECT_EQ(s.varisZamani.size(), 64u);
  EXPECT_EQ(s.metalHucre, 64u);

  const uint32_t L = capSayisi(20.0, c.d);
  EXPECT_EQ(L, 10u);
  const auto disk = diskNoktalari(L, c.d);
  EXPECT_EQ(disk.size(), 80u);
  for (const auto& [x, y] : disk) {
    EXPECT_LE(x * x + y * y, 0.0001 + 1e-15);
    EXPECT_NEAR(std::fmod(std::abs(x) * 1000.0, 2.0), 1.0, 1e-9);
  }
  // The set-up's speed, 5 kg of 2680 kg/m³ over 5 s through the 20 mm circle, and the time that
  // pours its 5 kg through the disc's 80 points at it.
  const double v = yayimHizi(kur.girisler[0], Alasim{}, c.d, 80, c.Vp, 0.000001);
  EXPECT_NEAR(v, 1.187723, 1e-6);
  EXPECT_NEAR(c.d / v, 0.00168389, 1e-8);
  EXPECT_NEAR(yayimBitisi(kur.girisler[0], Alasim{}, v, c.d, 80, c.Vp), 5.0 / akis, 1e-12);
  EXPECT_EQ(capSayisi(0.1, c.d), 1u);
  EXPECT_EQ(diskNoktalari(1, c.d).size(), 1u);
}

TEST(SphHazirlik, TekHucreliKafesBirimOlceginiKullanir) {
  // One cell per axis: the cell edge in model units and the lattice's own scale, so that inlet
  // positions in millimetres land in metres.
  const VoxelKafes k = test::doluKafes(1, 1, 1, 4.0);
  SphDolumSonuc s;
  SphCalisma c;
  ASSERT_TRUE(sphHazirla(k, tekGiris({2, 2, 2}, 0.001, 1.0, 4.0), Alasim{}, SphDolumAyar{}, s, c));
  EXPECT_DOUBLE_EQ(c.F, 4.0);
  EXPECT_DOUBLE_EQ(c.olcek, 0.001);
  EXPECT_EQ(partikulHucresi(k, c, 0.002, 0.002, 0.002), 0);
}

TEST(SphHazirlik, CalismayanGirdiler) {
  struct Durum {
    const char* ad;
    bool metal, aktif;
    double kutle;
  };
  const Durum durumlar[] = {{"aktif giris yok", true, false, 1.0},
                            {"cekirdek yok", false, true, 1.0},
                            {"dokulen yok", true, true, 0.0}};
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    const VoxelKafes k = kafesYap(
        3, 3, 3, 4.0, [&](int, int, int) { return d.metal; }, false);
    DokumKurulum kur = tekGiris({6, 6, 6}, d.kutle, 1.0, 4.0);
    kur.girisler[0].aktif = d.aktif;
    const SphDolumSonuc s = sphDolumCoz(k, kur, Alasim{}, SphDolumAyar{}, nullptr);
    EXPECT_FALSE(s.gecerli);
    EXPECT_EQ(s.varisZamani, std::vector<double>(27, -1.0));
    EXPECT_EQ(s.adimSayisi, 0u);
  }
}

TEST(SphHazirlik, HucreOrneklemeVeDolulukGecmisi) {
  // A 3-cell bar of 4 mm: core, core, skin. One particle is an eighth of a cell here (fp).
  const VoxelKafes k = kafesYap(
      3, 1, 1, 4.0, [](int x, int, int) { return x < 2; }, false);
  VoxelKafes kk = k;
  kk.hucreTuru[2] = HUCRE_KABUK;
  SphDolumSonuc s;
  SphCalisma c;
  SphDolumAyar ayar;
  ayar.kareSayisi = 4;
  ayar.bitisZamani = 4.0;
  ASSERT_TRUE(sphHazirla(kk, tekGiris({2, 2, 2}, 0.001, 1.0, 4.0), Alasim{}, ayar, s, c));
  EXPECT_EQ(partikulHucresi(kk, c, 0.001, 0.001, 0.001), 0);
  EXPECT_EQ(partikulHucresi(kk, c, 0.0041, 0.0039, 0.0), 1);
  EXPECT_EQ(partikulHucresi(kk, c, -0.0001, 0.001, 0.001), -1);
  EXPECT_EQ(partikulHucresi(kk, c, 0.012, 0.001, 0.001), -1);
  EXPECT_EQ(partikulHucresi(kk, c, 0.001, 0.004, 0.001), -1);

  SphOrnekleyici o(kk, c, ayar, 0.125, s, nullptr);
  // Cell 0: 2 particles (0.25) at 1.2 s, 1 (below 0.15) at 1.5 s, 2 again at 2.0 s, dry at 2.5 s.
  // Cell 1: filled once at 0.8 s and kept.
  auto adim = [&](double t, int n0, int n1) {
    o.adimBasla();
    for (int i = 0; i < n0; ++i) o.ekle(0.001, 0.001, 0.001, 0.5 + i);
    for (int i = 0; i < n1; ++i) o.ekle(0.005, 0.001, 0.001, 0.25);
    o.doluDurum(t, nullptr);
    o.kareEkle(t, 650.0);
  };
  adim(0.8, 0, 2);
  adim(1.2, 2, 2);
  EXPECT_EQ(s.varisZamani[0], 1.2);
  EXPECT_EQ(o.dolanSayisi(), 2u);
  adim(1.5, 1, 2);
  EXPECT_FALSE(o.islak(0));
  adim(2.0, 2, 2);
  EXPECT_TRUE(o.islak(0));
  EXPECT_EQ(s.varisZamani[0], 1.2);
  ASSERT_EQ(s.kareler.size(), 2u);
  EXPECT_EQ(s.kareler[0].zaman, 1.0);
  EXPECT_EQ(s.kareler[1].zaman, 2.0);
  EXPECT_EQ(s.kareler[1].doluluk[0], 63);
  EXPECT_EQ(s.kareler[1].ortalamaSicaklik, 650.0);
  adim(2.5, 0, 2);
  o.topla(
      false, [](uint32_t) { return 700.0; }, nullptr);
  EXPECT_EQ(s.varisZamani[0], -1.0);
  EXPECT_EQ(s.varisZamani[1], 0.8);
  EXPECT_EQ(s.varisZamani[2], 0.8);  // the skin cell from its core neighbour
  EXPECT_EQ(s.doluHucre, 2u);
  EXPECT_TRUE(s.eksikDolum);
  EXPECT_TRUE(s.gecerli);
  EXPECT_EQ(s.dolumSirasi.size(), 2u);
  EXPECT_FLOAT_EQ(s.hucreAzamiHiz[0], 1.5f);
  EXPECT_FLOAT_EQ(s.ortalamaHiz[1], 0.25f);
  EXPECT_DOUBLE_EQ(s.azamiHiz, 1.5);
  EXPECT_EQ(s.cepheSicakligi[1], 700.0);
}

// With particles over half a cell the walls leave a full cell on the mould a single particle (a
// plate one cell thick, at its edge): such a cell counts wet at the threshold times the share of
// metal it holds full, its mould faces' wall gaps taken off. An open cell keeps the whole
// threshold, and so does every cell with particles of half a cell or less.
TEST(SphHazirlik, KalipHucresiTekPartikulleIslanir) {
  const VoxelKafes plaka = kafesYap(
      5, 5, 3, 6.0, [](int x, int y, int z) { return x >= 1 && x <= 3 && y >= 1 && y <= 3 && z == 1; });
  const VoxelKafes kup = kafesYap(5, 5, 5, 6.0, [](int x, int y, int z) {
    return x >= 1 && x <= 3 && y >= 1 && y <= 3 && z >= 1 && z <= 3;
  });
  const struct Durum {
    const char* ad;
    const VoxelKafes& kafes;
    double yaricap;    // mm
    uint32_t i, j, k;  // the cell with the one particle
    bool islak;
  } durumlar[] = {
      {"plaka kenari, 3.4 mm partikul", plaka, 1.7, 1, 2, 1, true},
      {"plaka ortasi, 3.4 mm partikul", plaka, 1.7, 2, 2, 1, true},
      {"plaka kenari, 3 mm partikul", plaka, 1.5, 1, 2, 1, false},
      {"kupun ortasi, 3.4 mm partikul", kup, 1.7, 2, 2, 2, false},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    SphDolumSonuc s;
    SphCalisma c;
    SphDolumAyar ayar;
    ayar.partikulYaricapi = d.yaricap;
    ASSERT_TRUE(sphHazirla(d.kafes, tekGiris({12, 12, 12}, 0.01, 1.0, 4.0), Alasim{}, ayar, s, c));
    const double fp = c.Vp / d.kafes.hucreHacmi();
    ASSERT_LT(fp, ayar.dolulukEsigi);
    SphOrnekleyici o(d.kafes, c, ayar, fp, s, nullptr);
    o.adimBasla();
    const Vec3<double> m = d.kafes.hucreMerkezi(d.i, d.j, d.k) * 0.001;
    o.ekle(m.x, m.y, m.z, 0.1);
    o.doluDurum(0.5, nullptr);
    const uint32_t h = d.kafes.indeks(d.i, d.j, d.k);
    EXPECT_EQ(o.islak(h), d.islak);
    EXPECT_EQ(s.varisZamani[h], d.islak ? 0.5 : -1.0);
  }
}

// Particles between half a cell and a cell are spread over the cells they cover: counted by their
// centres, a full cavity keeps cells that hold none. A box 8 x 3 x 3 of 5 mm cells and particles of
// 4.4 mm (0.88 of a cell), packed a spacing apart from 1.5 r off the mould along x (3.3 to 34.1 mm)
// and three across (3.3, 7.5, 11.7 mm): the last row of cells (35-40 mm) holds no centre and read
// dry. Full, every cell is wet. With the last two layers of particles missing (up to 25.3 mm) the
// cells past them stay dry and the box is not full. A lone particle wets its own cell alone.
TEST(SphHazirlik, YariHucredenIriPartikulYayilir) {
  const VoxelKafes k = kafesYap(10, 5, 5, 5.0, [](int x, int y, int z) {
    return x >= 1 && x <= 8 && y >= 1 && y <= 3 && z >= 1 && z <= 3;
  });
  const struct Durum {
    const char* ad;
    int katman;      // layers of particles along x; 0: one particle at the centre of cell (4, 2, 2)
    uint32_t islak;  // wet cells
    bool dolu;       // every core cell wet (or left short next to the metal)
  } durumlar[] = {
      {"dolu kutu", 8, 72, true},
      {"son iki katman eksik", 6, 54, false},
      {"tek partikul", 0, 1, false},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    SphDolumSonuc s;
    SphCalisma c;
    SphDolumAyar ayar;
    ayar.partikulYaricapi = 2.2;
    ASSERT_TRUE(sphHazirla(k, tekGiris({10, 12, 12}, 0.01, 1.0, 4.0), Alasim{}, ayar, s, c));
    ASSERT_NEAR(c.d, 0.0044, 1e-9);
    ASSERT_EQ(c.cekirdek, 72u);
    const double fp = c.Vp / k.hucreHacmi();
    ASSERT_LT(fp, 1.0);
    SphOrnekleyici o(k, c, ayar, fp, s, nullptr);
    o.adimBasla();
    // Model coordinates: the cavity spans 5-45 mm along x and 5-20 mm across.
    for (int a = 0; a < d.katman; ++a)
      for (const double y : {3.3, 7.5, 11.7})
        for (const double z : {3.3, 7.5, 11.7})
          o.ekle(0.001 * (5.0 + 3.3 + 4.4 * a), 0.001 * (5.0 + y), 0.001 * (5.0 + z), 0.1);
    if (d.katman == 0) o.ekle(0.0225, 0.0125, 0.0125, 0.1);
    o.doluDurum(0.5, nullptr);
    EXPECT_EQ(o.dolanSayisi(), d.islak);
    EXPECT_EQ(o.herHucreIslak(), d.dolu);
    // The centre cell of the last row: past the metal when the layers are short.
    EXPECT_EQ(o.islak(k.indeks(8, 2, 2)), d.dolu);
    EXPECT_EQ(o.islak(k.indeks(7, 2, 2)), d.dolu);
  }
}

// The flow speed a few splashing particles do not set: per step the speed 99 % of the particles
// stay at or below, the largest over the steps; the fastest particle stays the maximum.
TEST(SphHazirlik, DilimHiziSicrayanPartikulleriDislar) {
  const VoxelKafes k = kafesYap(
      3, 1, 1, 4.0, [](int x, int, int) { return x < 2; }, false);
  SphDolumSonuc s;
  SphCalisma c;
  SphDolumAyar ayar;
  ASSERT_TRUE(sphHazirla(k, tekGiris({2, 2, 2}, 0.001, 1.0, 4.0), Alasim{}, ayar, s, c));
  SphOrnekleyici o(k, c, ayar, 0.001, s, nullptr);
  const struct {
    int yavas;
    double hiz;
    int hizli;  // at 24.4 m/s
    double beklenen;
  } adimlar[] = {
      {995, 1.104, 5, 1.11},   // 5 of 1000 splash: the figure is the rest's, to the bin's top
      {985, 0.3, 5, 1.11},     // a slower step leaves the largest figure
      {990, 0.5, 10, 1.11},    // exactly 1 % above: the 99th percentile is still the slow ones'
      {1000, 1.605, 0, 1.61},  // a faster pour raises it
      {980, 0.3, 20, 24.41},   // 2 % that fast are the flow, not a splash
  };
  for (const auto& a : adimlar) {
    o.adimBasla();
    for (int i = 0; i < a.yavas; ++i) o.ekle(0.001, 0.001, 0.001, a.hiz);
    for (int i = 0; i < a.hizli; ++i) o.ekle(0.005, 0.001, 0.001, 24.4);
    o.ekle(-1.0, 0.0, 0.0, 90.0);  // outside the lattice: not sampled
    o.doluDurum(0.1, nullptr);
    EXPECT_NEAR(s.dilimHizi, a.beklenen, 1e-9) << a.yavas;
  }
  EXPECT_DOUBLE_EQ(s.azamiHiz, 24.4);
}

// A cup: a box of 8 x 8 x 3 cells of 4 mm fed through a sprue of 2 x 2 cells rising 5 cells
// above it at one corner (its top the open top of the cavity), and a pocket of 2 x 2 x 2 cells
// rising from the box's ceiling at the opposite corner. The metal closes the pocket's mouth and
// its air cannot rise out: both fillings flag the pocket's cells, and only those. The air-trap
// rule read the order of arrival: the arrival-time filling reached the box's lower cells from above
// and flagged them by the thousand, the particle filling a few splashed cells.
TEST(SphDolum, KupaCebiniIkiDolumAyniYerdeBulur) {
  const VoxelKafes k = test::cepliKutuKafesi();
  const double kavite = double(std::count_if(k.hucreTuru.begin(), k.hucreTuru.end(),
                                             [](uint8_t t) { return t != HUCRE_KALIP; })) *
                        64e-9 * Alasim{}.yogunluk;
  const DokumKurulum kur = tekGiris({8, 8, 36}, kavite, 0.3, 8.0);
  SphDolumAyar ayar;
  const SphDolumSonuc sph = sphDolumCoz(k, kur, Alasim{}, ayar, nullptr);
  ASSERT_TRUE(sph.gecerli);
  const DolumSonuc hizli =
      hizliDolumCoz(k, Alasim{}, HizliDolumAyar{},
                    {{k.indeks(1, 1, 8), 0.0, 0.3, kavite / Alasim{}.yogunluk / 0.3}}, {0, 0, -1}, nullptr);
  ASSERT_TRUE(hizli.gecerli);
  // The same cells in both: the pocket's cells and the skin around it, none of the rest.
  EXPECT_EQ(sph.havaKapani, hizli.havaKapani);
  EXPECT_EQ(sph.havaKapaniSayisi, hizli.havaKapaniSayisi);
  uint32_t cep = 0;
  for (uint32_t c = 0; c < k.hucreSayisi(); ++c) {
    const uint32_t x = c % 10, y = (c / 10) % 10, z = c / 100;
    const bool cepte = x >= 6 && x <= 9 && y >= 6 && y <= 9 && z >= 4;
    if (!cepte) {
      EXPECT_EQ(hizli.havaKapani[c], 0) << x << " " << y << " " << z;
    }
    if (k.iceriMi(c) && cepte) {
      EXPECT_EQ(hizli.havaKapani[c], 1) << x << " " << y << " " << z;
      ++cep;
    }
  }
  EXPECT_EQ(cep, 8u);
  // The pocket, the skin beside it that touches no other cavity cell (its upper layer all round,
  // its lower layer on the two outer sides), its lid.
  EXPECT_EQ(hizli.havaKapaniSayisi, 8u + 8u + 4u + 4u);
  EXPECT_FALSE(hizli.eksikDolum);
}

TEST(SphHazirlik, KabukEnErkenCekirdekKomsuyuAlir) {
  // A skin cell between core cells filled at 0.8 s on -x and +y takes -x, the earlier in the
  // order +x, -x, +y, -y, +z, -z.
  VoxelKafes k = kafesYap(
      3, 3, 1, 4.0, [](int x, int y, int) { return (x == 0 && y == 1) || (x == 1 && y == 2); }, false);
  k.hucreTuru[k.indeks(1, 1, 0)] = HUCRE_KABUK;
  SphDolumSonuc s;
  SphCalisma c;
  SphDolumAyar ayar;
  ASSERT_TRUE(sphHazirla(k, tekGiris({2, 2, 2}, 0.001, 1.0, 4.0), Alasim{}, ayar, s, c));
  SphOrnekleyici o(k, c, ayar, 0.5, s, nullptr);
  o.adimBasla();
  o.ekle(0.002, 0.006, 0.002, 0.1);
  o.ekle(0.006, 0.010, 0.002, 0.1);
  o.doluDurum(0.8, nullptr);
  std::vector<std::pair<uint32_t, uint32_t>> kopya;
  o.topla(
      false, [](uint32_t) { return 700.0; }, [&](uint32_t a, uint32_t b) { kopya.emplace_back(a, b); });
  ASSERT_EQ(kopya.size(), 1u);
  EXPECT_EQ(kopya[0].first, k.indeks(1, 1, 0));
  EXPECT_EQ(kopya[0].second, k.indeks(0, 1, 0));
}

TEST(SphHazirlik, GpuYayimiDokumSonunaKadarKatmanVerir) {
  // Batches every 8 × 0.004 s: the layers due between the last batch before the end of pouring
  // and that end are emitted by the next batch, each advanced by the way it has travelled.
  const double d = 0.002;
  SphGpuYayici y;
  y.yon = {0, 0, -1};
  girisEksenleri(y.yon, y.eksenU, y.eksenV);
  y.capSayisi = 2;  // 4 particles per layer
  y.hiz = 0.5;
  y.aralik = d / y.hiz;  // a layer every 4 ms
  y.baslangic = 0.01;
  y.bitis = 0.1;
  y.sonYayim = y.baslangic - y.aralik;
  std::vector<float> konum(4 * 400), hiz(4 * 400);
  uint32_t m = 0;
  for (double t = 0.0; t < 0.3; t += 0.032) m = sphGpuYay(y, t, d, m, 400, konum.data(), hiz.data());
  // Layers due at 0.01 + 0.004·k below 0.1: k = 0..22.
  EXPECT_EQ(m, 23u * 4);
  // The first layer emitted at t = 0.032 has travelled 0.022 s at 0.5 m/s.
  EXPECT_NEAR(konum[2], -0.011, 1e-6);
  EXPECT_FLOAT_EQ(hiz[2], -0.5f);
  // The capacity stops it for good.
  SphGpuYayici z = y;
  z.sonYayim = z.baslangic - z.aralik;
  EXPECT_EQ(sphGpuYay(z, 0.05, d, 0, 10, konum.data(), hiz.data()), 10u);
}

TEST(SphHazirlik, DurmaKurali) {
  const VoxelKafes k = test::doluKafes(2, 1, 1, 4.0);
  SphDolumSonuc s;
  SphCalisma c;
  SphDolumAyar ayar;
  // A disc of one point, which the walls leave whole: the pour ends at 1 s.
  ASSERT_TRUE(sphHazirla(k, tekGiris({2, 2, 2}, 0.001, 1.0, 2.0), Alasim{}, ayar, s, c));
  SphOrnekleyici o(k, c, ayar, 0.5, s, nullptr);
  o.adimBasla();
  o.ekle(0.002, 0.002, 0.002, 0.1);
  o.doluDurum(0.9, nullptr);
  EXPECT_FALSE(o.dur(0.9));   // pouring still on
  EXPECT_FALSE(o.dur(1.05));  // one cell of two, changed 0.15 s ago
  EXPECT_TRUE(o.dur(1.15));   // unchanged for more than 0.2 s
  o.ekle(0.006, 0.002, 0.002, 0.1);
  o.doluDurum(1.01, nullptr);
  EXPECT_TRUE(o.dur(1.01));  // every core cell filled
}

// Why a run ends: a full cavity at once, also while the inlets still pour (every cell wet, and the
// metal in the cavity at 95 % of the share particles reach, or at 90 % of it with the inlets
// refusing metal); a fill that stands still for 0.2 s only when the inlets refuse metal or the
// pour is over. A 3 x 3 x 3 cavity of 4 mm cells poured for 1 s; particles of a quarter cell
// reach (2.5 / 3)³ = 0.579 of it.
TEST(SphHazirlik, BitisNedeni) {
  struct Sorgu {
    double t;
    uint64_t reddedilen;
  };
  const struct Durum {
    const char* ad;
    int hucreler;   // cells given particles: 27 all, else the first ones
    int partikul;   // particles in each of them
    double fp;      // cell share of a particle
    double tDolum;  // time of the step that put them there
    Sorgu ilk, son;
    SphBitis beklenen;  // of the second query
  } durumlar[] = {
      {"her hucre islak, kavite dolmadi", 27, 1, 0.3, 0.5, {0.55, 0}, {0.6, 0}, SPH_BITIS_YOK},
      {"kavite doldu, dokum suruyor", 27, 2, 0.3, 0.5, {0.5, 0}, {0.5, 0}, SPH_BITIS_DOLDU},
      // Splashed metal wets every cell and reaches the inlet with half the cavity's metal in.
      {"her hucre islak, sicrayan metal girislerde", 27, 1, 0.3, 0.5, {0.55, 0}, {0.6, 3}, SPH_BITIS_YOK},
      {"her hucre islak, %93 metal girislerde", 27, 2, 0.27, 0.5, {0.55, 0}, {0.6, 3}, SPH_BITIS_DOLDU},
      {"her hucre islak, %93 metal, girisler aliyor", 27, 2, 0.27, 0.5, {0.55, 0}, {0.6, 0}, SPH_BITIS_YOK},
      {"her hucre islak, %88 metal girislerde", 27, 2, 0.255, 0.5, {0.55, 0}, {0.6, 3}, SPH_BITIS_YOK},
      {"26 hucre islak, metal girislerde", 26, 2, 0.3, 0.5, {0.55, 0}, {0.6, 3}, SPH_BITIS_YOK},
      {"dolum durdu, girisler reddediyor", 1, 2, 0.3, 0.3, {0.45, 5}, {0.55, 5}, SPH_BITIS_TIKANDI},
      {"dolum durdu, dokum suruyor", 1, 2, 0.3, 0.3, {0.45, 0}, {0.55, 0}, SPH_BITIS_YOK},
      {"red son degisimden once", 1, 2, 0.3, 0.3, {0.25, 5}, {0.55, 5}, SPH_BITIS_YOK},
      {"dokum bitti, dolum durdu", 1, 2, 0.3, 0.9, {1.0, 0}, {1.15, 0}, SPH_BITIS_DURDU},
  };
  const VoxelKafes k = test::doluKafes(3, 3, 3, 4.0);
  EXPECT_NEAR(sphDoluPayi(k, 0.001), std::pow(2.5 / 3.0, 3.0), 1e-12);  // a quarter cell off each wall
  const auto ekle = [](SphOrnekleyici& o, int h) {
    o.ekle(0.002 + 0.004 * (h % 3), 0.002 + 0.004 * (h / 3 % 3), 0.002 + 0.004 * (h / 9), 0.1);
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    SphDolumSonuc s;
    SphCalisma c;
    SphDolumAyar ayar;
    ASSERT_TRUE(sphHazirla(k, tekGiris({6, 6, 6}, 0.001, 1.0, 4.0), Alasim{}, ayar, s, c));
    SphOrnekleyici o(k, c, ayar, d.fp, s, nullptr);
    o.adimBasla();
    for (int h = 0; h < d.hucreler; ++h)
      for (int p = 0; p < d.partikul; ++p) ekle(o, h);
    o.doluDurum(d.tDolum, nullptr);
    o.dur(d.ilk.t, d.ilk.reddedilen);
    EXPECT_EQ(o.dur(d.son.t, d.son.reddedilen), d.beklenen);
  }
  // About full (26 of 27 cells, above 95 %) with the inlets refusing: the run waits for the last
  // cells while they may still come, and ends after 50 steps without one. Half wet, it goes on;
  // while metal still comes in with a cell still dry, it goes on too. Every cell wet, the inlets
  // refusing and no metal coming in, with half the metal the cavity holds (0.3 of a cell in each
  // against 15.625 cells' metal in all at the packing): the inlets stand blocked, not full (it
  // counted full whatever the metal). Every cell wet with metal coming in: full at the step the
  // metal reaches 90 % of what the cavity holds, 47 particles of 0.3 (the 21st).
  const struct Tikanma {
    int hucreler;
    bool metalGeliyor;  // one more particle in the cavity at every step
    SphBitis beklenen;
    int adim;  // the step it ends at
  } tikanmalar[] = {{26, false, SPH_BITIS_TIKANDI, 51},
                    {13, false, SPH_BITIS_YOK, 60},
                    {27, true, SPH_BITIS_DOLDU, 21},
                    {26, true, SPH_BITIS_YOK, 60},
                    {27, false, SPH_BITIS_TIKANDI, 51}};
  for (const Tikanma& d : tikanmalar) {
    SCOPED_TRACE(testing::Message() << d.hucreler << (d.metalGeliyor ? ", metal geliyor" : ""));
    SphDolumSonuc s;
    SphCalisma c;
    SphDolumAyar ayar;
    ASSERT_TRUE(sphHazirla(k, tekGiris({6, 6, 6}, 0.001, 1.0, 4.0), Alasim{}, ayar, s, c));
    SphOrnekleyici o(k, c, ayar, 0.3, s, nullptr);
    SphBitis b = SPH_BITIS_YOK;
    int adim = 0;
    for (; adim < 60 && b == SPH_BITIS_YOK; ++adim) {
      const double t = 0.5 + 0.001 * adim;
      o.adimBasla();
      for (int h = 0; h < d.hucreler; ++h) ekle(o, h);
      for (int p = 0; d.metalGeliyor && p < adim; ++p) ekle(o, 13);
      o.doluDurum(t, nullptr);
      b = o.dur(t, uint64_t(adim + 1));
    }
    EXPECT_EQ(b, d.beklenen);
    EXPECT_EQ(adim, d.adim);
    if (d.beklenen == SPH_BITIS_DOLDU) {
      EXPECT_GE(o.kaviteHacmi(), SPH_RET_DOLU_ORANI * o.alabilirHacim());
      EXPECT_NEAR(o.alabilirHacim(), 15.625 * k.hucreHacmi(), 1e-15);
    }
  }
}

// A run whose inlets' head stops short of the cavity's top ends with its pool at the level once the
// part under it holds its metal as a full cavity does (every core cell under it wet, 90 % of what
// they hold at the particles' packing) with the inlets refusing metal. The same cavity as above with
// the level at z = 8 mm: the two lower rows of cells (18) under it, the top row over it; they hold
// 2.5 x 2.5 x 1.75 cells' metal at the packing, and two particles of 0.3 in each 10.8.
TEST(SphHazirlik, BasmaAltiDolunTikanir) {
  const struct Durum {
    const char* ad;
    int hucreler;  // cells given particles, the first ones
    int partikul;  // particles in each of them
    uint64_t reddedilen;
    bool basma;  // the level stands under the top row
    SphBitis beklenen;
  } durumlar[] = {
      {"basma alti dolu, girisler reddediyor", 18, 2, 3, true, SPH_BITIS_SEVIYEDE},
      {"basma alti dolu, girisler aliyor", 18, 2, 0, true, SPH_BITIS_YOK},
      {"basma altinda bir hucre kuru", 17, 2, 3, true, SPH_BITIS_YOK},
      {"basma alti islak, metal az", 18, 1, 3, true, SPH_BITIS_YOK},
      {"basma yok", 18, 2, 3, false, SPH_BITIS_YOK},
  };
  const VoxelKafes k = test::doluKafes(3, 3, 3, 4.0);
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    SphDolumSonuc s;
    SphCalisma c;
    SphDolumAyar ayar;
    ASSERT_TRUE(sphHazirla(k, tekGiris({0, 6, 4}, 0.001, 1.0, 4.0), Alasim{}, ayar, s, c));
    if (d.basma) {
      s.basmaSeviyesi = 8.0;
      s.basmaUstuHucre = 9;
    }
    SphOrnekleyici o(k, c, ayar, 0.3, s, nullptr);
    o.adimBasla();
    for (int h = 0; h < d.hucreler; ++h)
      for (int p = 0; p < d.partikul; ++p)
        o.ekle(0.002 + 0.004 * (h % 3), 0.002 + 0.004 * (h / 3 % 3), 0.002 + 0.004 * (h / 9), 0.1);
    o.doluDurum(0.5, nullptr);
    o.dur(0.5, 0);
    EXPECT_EQ(o.dur(0.5, d.reddedilen), d.beklenen);
  }
}

// A cell the inlets' level cuts holds metal only up to the level with the pool standing there, and
// particle centres only up to half a spacing under it: counted by its centres against a whole
// cell's threshold, the top row under the level of a pool standing at its level stayed dry. 4 mm
// cells, particles of 1 mm (centres counted, 0.1 of a cell each, 0.25 to wet a whole cell, about
// 1.86 mm apart), the level at 10 mm: the row from 8 to 12 mm holds centres up to 9.07 mm, 0.27 of
// it, and one centre there wets a cell; elsewhere one centre does not.
TEST(SphHazirlik, SeviyeninKestigiHucreSeviyesineKadarSayilir) {
  const struct Durum {
    const char* ad;
    bool basma;  // the level at 10 mm, with the cells over it
    double z;    // height of the particle centre given to each cell of the row, mm
    bool islak;
  } durumlar[] = {
      {"kesilen sira, seviyenin yarim aralik altinda", true, 9.0, true},
      {"basma yok", false, 9.0, false},
      {"butunuyle seviye altindaki sira", true, 5.0, false},
  };
  const VoxelKafes k = test::doluKafes(3, 3, 4, 4.0);
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    SphDolumSonuc s;
    SphCalisma c;
    SphDolumAyar ayar;
    ASSERT_TRUE(sphHazirla(k, tekGiris({6, 6, 2}, 0.001, 1.0, 4.0), Alasim{}, ayar, s, c));
    sphKafesOlcusu(k, c, 0.001);
    if (d.basma) {
      s.basmaSeviyesi = 10.0;
      s.basmaUstuHucre = 9;
    }
    SphOrnekleyici o(k, c, ayar, 0.1, s, nullptr);
    ASSERT_FALSE(o.yayiliyor());
    o.adimBasla();
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) o.ekle(0.002 + 0.004 * x, 0.002 + 0.004 * y, 0.001 * d.z, 0.1);
    o.doluDurum(0.5, nullptr);
    const uint32_t sira = uint32_t(d.z / 4.0);
    for (uint32_t y = 0; y < 3; ++y)
      for (uint32_t x = 0; x < 3; ++x) EXPECT_EQ(o.islak(k.indeks(x, y, sira)), d.islak) << x << " " << y;
  }
}

// A fin one cell thick (x 0-2, y 1, z 0-1) under a block of 3 x 3 x 2 cells, 4 mm cells: particles
// of radius 1 mm keep a quarter cell off each mould face. The fin's cells pack 0.5 across it, 0.75
// or 1 along x (ends, middle) and 0.75 or 1 along z (bottom, under the block): 35/96 in all; the
// block's 18 cells hold 10 cells' metal, the whole cavity 12.1875 of 24 (0.508).
VoxelKafes kanatliBlok() {
  return test::kafesYap(3, 3, 4, 4.0, [](int, int y, int z) { return z >= 2 || y == 1; });
}

TEST(SphHazirlik, SeviyeAltiKendiPayiyla) {
  const VoxelKafes k = kanatliBlok();
  EXPECT_DOUBLE_EQ(sphHucreDoluPayi(k, 0.001, 0, 1, 0), 0.5 * 0.75 * 0.75);
  EXPECT_DOUBLE_EQ(sphHucreDoluPayi(k, 0.001, 1, 1, 1), 0.5);
  EXPECT_DOUBLE_EQ(sphHucreDoluPayi(k, 0.001, 1, 1, 2), 1.0);  // over the fin
  EXPECT_DOUBLE_EQ(sphHucreDoluPayi(k, 0.001, 0, 0, 2), 0.75 * 0.75 * 0.75);
  EXPECT_EQ(sphHucreDoluPayi(k, 0.001, 0, 0, 0), 0.0);  // mould
  EXPECT_EQ(sphHucreDoluPayi(k, 0.001, 3, 0, 0), 0.0);  // off the lattice
  EXPECT_DOUBLE_EQ(sphDoluPayi(k, 0.001), 12.1875 / 24.0);
  const struct Durum {
    const char* ad;
    Vec3<double> yukari;
    double seviye;  // mm along up
    double r;       // m
    double beklenen;
  } durumlar[] = {
      {"kanat, blogun altinda", {0, 0, 1}, 8.0, 0.001, 35.0 / 96.0},
      // Row 1 half under: (0.9375 + 0.5 x 1.25) / (3 + 1.5).
      {"kanadin ust sirasi yarida", {0, 0, 1}, 6.0, 0.001, 1.5625 / 4.5},
      {"butun kavite", {0, 0, 1}, 16.0, 0.001, 12.1875 / 24.0},
      {"hucre yok", {0, 0, 1}, 0.0, 0.001, 0.0},
      // Up along -z: the block's top row alone, 2.5 x 2.5 x 0.75 of 9.
      {"ters yercekimi", {0, 0, -1}, -12.0, 0.001, 4.6875 / 9.0},
      {"hucreden iri partikul", {0, 0, 1}, 8.0, 0.003, 1.0},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    EXPECT_NEAR(sphSeviyeAltiDoluPayi(k, d.r, d.yukari, d.seviye), d.beklenen, 1e-12);
  }
}

// The run counts the part under the level full at its own cells' packing: the fin under the block
// holds 35/96 of its cells at the packing, 0.33 each at 0.9 of it, less than the 0.46 the whole
// cavity's 0.508 would ask.
TEST(SphHazirlik, InceBolumKendiPayiylaTikanir) {
  const struct Durum {
    double fp;  // cell share of the particle in each fin cell
    SphBitis beklenen;
  } durumlar[] = {{0.4, SPH_BITIS_SEVIYEDE}, {0.3, SPH_BITIS_YOK}};
  const VoxelKafes k = kanatliBlok();
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.fp);
    SphDolumSonuc s;
    SphCalisma c;
    SphDolumAyar ayar;
    ASSERT_TRUE(sphHazirla(k, tekGiris({2, 6, 6}, 0.001, 1.0, 4.0), Alasim{}, ayar, s, c));
    sphKafesOlcusu(k, c, 0.001);
    s.basmaSeviyesi = 8.0;
    s.basmaUstuHucre = 18;
    SphOrnekleyici o(k, c, ayar, d.fp, s, nullptr);
    o.adimBasla();
    for (int z = 0; z < 2; ++z)
      for (int x = 0; x < 3; ++x) o.ekle(0.002 + 0.004 * x, 0.006, 0.002 + 0.004 * z, 0.1);
    o.doluDurum(0.5, nullptr);
    o.dur(0.5, 0);
    EXPECT_EQ(int(o.dur(0.5, 3)), int(d.beklenen));
  }
}

// A particle larger than a cell is spread over the cells its cube covers, by the overlap: a cube
// of 1.5 cells centred in a cell leaves it 1/3.375 of the particle and each face neighbour a
// quarter of that; the filled cavity then reaches the walls. A particle of the first layer at the
// mould (the walls keep centres about 1.5 r off it) has its cube drawn out to the mould face.
TEST(SphHazirlik, BuyukPartikulHucrelereYayilir) {
  const VoxelKafes k = test::doluKafes(6, 6, 6, 4.0);
  SphDolumSonuc s;
  SphCalisma c;
  SphDolumAyar ayar;
  ASSERT_TRUE(sphHazirla(k, tekGiris({12, 12, 12}, 0.001, 1.0, 4.0), Alasim{}, ayar, s, c));
  c.r = 0.003;
  c.d = 0.006;
  const double fp = 0.8 * 6.0 * 6.0 * 6.0 / 64.0;
  SphOrnekleyici o(k, c, ayar, fp, s, nullptr);
  const auto toplamPay = [&] {
    double toplam = 0.0;
    for (uint32_t h = 0; h < k.hucreSayisi(); ++h) toplam += o.pay(h);
    return toplam;
  };
  o.adimBasla();
  EXPECT_EQ(o.ekle(0.010, 0.010, 0.010, 0.1), int64_t(k.indeks(2, 2, 2)));
  EXPECT_NEAR(toplamPay(), fp, 1e-5);
  EXPECT_NEAR(o.pay(k.indeks(2, 2, 2)), fp / 3.375, 1e-6);
  EXPECT_NEAR(o.pay(k.indeks(1, 2, 2)), 0.25 * fp / 3.375, 1e-6);
  EXPECT_NEAR(o.pay(k.indeks(3, 3, 3)), 0.25 * 0.25 * 0.25 * fp / 3.375, 1e-6);
  EXPECT_EQ(o.pay(k.indeks(4, 2, 2)), 0.0);
  EXPECT_EQ(o.sayac(k.indeks(2, 2, 2)), 1u);
  EXPECT_EQ(o.sayac(k.indeks(1, 2, 2)), 0u);
  // A particle at the lattice's corner keeps only the share inside it.
  o.ekle(0.0, 0.0, 0.0, 0.1);
  EXPECT_NEAR(o.pay(k.indeks(0, 0, 0)), 0.75 * 0.75 * 0.75 * fp / 3.375, 1e-6);
  o.doluDurum(0.1, nullptr);
  EXPECT_TRUE(o.islak(k.indeks(2, 2, 2)));
  EXPECT_FALSE(o.islak(k.indeks(1, 2, 2)));
  EXPECT_EQ(sphDoluPayi(k, 0.003), 1.0);

  // A particle 1.5 cells (2 r) off the -x face: its cube [0.75, 2.25] along x is drawn out to
  // [0, 2.25]; across it keeps [2.25, 3.75].
  o.adimBasla();
  o.ekle(0.006, 0.012, 0.012, 0.1);
  EXPECT_NEAR(toplamPay(), fp, 1e-5);
  EXPECT_NEAR(o.pay(k.indeks(0, 2, 2)), fp * 0.75 * 0.75 / (2.25 * 1.5 * 1.5), 1e-6);
  EXPECT_NEAR(o.pay(k.indeks(2, 3, 3)), fp * 0.25 * 0.75 * 0.75 / (2.25 * 1.5 * 1.5), 1e-6);

  // The temperature a cell takes is that of the metal spread into it, by its share, also in a
  // cell that holds no particle's centre: two particles either side of cell (2, 2, 2) at 700 and
  // 600 °C, the one at 700 °C nearer.
  o.adimBasla();
  o.ekle(0.0095, 0.010, 0.010, 0.1, 700.0);
  o.ekle(0.0145, 0.010, 0.010, 0.1, 600.0);
  const uint32_t arada = k.indeks(2, 2, 2), ikinci = k.indeks(3, 2, 2);
  EXPECT_EQ(o.sayac(arada), 1u);
  const double w700 = std::min(0.0125, 0.012) - std::max(0.0065, 0.008),
               w600 = 0.012 - std::max(0.0115, 0.008);
  EXPECT_NEAR(o.yayilanSicaklik(arada), (700.0 * w700 + 600.0 * w600) / (w700 + w600), 1e-3);
  EXPECT_EQ(o.sayac(k.indeks(4, 2, 2)), 0u);
  EXPECT_NEAR(o.yayilanSicaklik(k.indeks(4, 2, 2)), 600.0, 1e-3);
  EXPECT_GT(o.yayilanSicaklik(ikinci), 600.0);
  EXPECT_EQ(o.yayilanSicaklik(k.indeks(0, 5, 5)), -1.0);
}

// Particles larger than a cell leave the cells on the mould short of metal (the walls keep their
// centres off it): a cavity found full has the cells on the mould take the time of the cells around
// them, the corners by way of the edges. A 4 x 4 x 4 cavity: one particle of 1.5 cells at its centre
// wets the 8 inner cells and leaves the 56 on the mould dry; it holds 2.7 of the 64 cells' metal,
// so however long the inlets refuse metal the cavity is not full (it counted full with the inner
// cells wet and the pool at the inlets). Particles smaller than a cell leave no such cells.
TEST(SphHazirlik, KalipKiyisiBuyukPartikulleDolar) {
  const VoxelKafes k = test::doluKafes(4, 4, 4, 4.0);
  for (const double r : {0.003, 0.001}) {
    SCOPED_TRACE(r);
    SphDolumSonuc s;
    SphCalisma c;
    SphDolumAyar ayar;
    ASSERT_TRUE(sphHazirla(k, tekGiris({8, 8, 8}, 0.001, 1.0, 4.0), Alasim{}, ayar, s, c));
    c.r = r;
    c.d = 2.0 * r;
    SphOrnekleyici o(k, c, ayar, 2.7, s, nullptr);
    SphBitis b = SPH_BITIS_YOK;
    int adim = 0;
    for (; adim < 60 && b == SPH_BITIS_YOK; ++adim) {
      const double t = 0.5 + 0.001 * adim;
      o.adimBasla();
      o.ekle(0.008, 0.008, 0.008, 0.1);
      o.doluDurum(t, nullptr);
      b = o.dur(t, uint64_t(adim + 1));
    }
    if (r < 0.002) {
      // The centre's cell alone is wet: not full, and the run goes on.
      EXPECT_EQ(o.dolanSayisi(), 1u);
      EXPECT_EQ(b, SPH_BITIS_YOK);
      continue;
    }
    EXPECT_EQ(o.dolanSayisi(), 8u);
    EXPECT_EQ(b, SPH_BITIS_YOK);
    EXPECT_NEAR(o.kaviteHacmi() / o.alabilirHacim(), 2.7 / 64.0, 1e-9);
    // Found full: the cells on the mould fill with those around them.
    s.bitis = SPH_BITIS_DOLDU;
    std::vector<std::pair<uint32_t, uint32_t>> kopya;
    o.topla(
        false, [](uint32_t) { return 700.0; }, [&](uint32_t a, uint32_t m) { kopya.emplace_back(a, m); });
    EXPECT_EQ(s.doluHucre, 64u);
    EXPECT_FALSE(s.eksikDolum);
    EXPECT_EQ(kopya.size(), 56u);
    for (uint32_t h = 0; h < k.hucreSayisi(); ++h) EXPECT_EQ(s.varisZamani[h], 0.5) << h;
  }
}

// A run whose pool stands at the inlets' head with every cell under it wet or left short on the
// mould fills those cells with the ones around them, as a full cavity does; a part under the head
// not yet wet keeps them dry. A 4 x 4 x 7 cavity of 4 mm cells, particles of 1.5 cells at (8, 8, 8)
// and (8, 8, 16) mm: the 2 x 2 column of rows 1-4 wet, every other cell of rows 0-3 on the mould
// next to it; row 5's inner cells lie off the mould and stay dry. Two particles hold little of the
// part's metal: the inlets refusing metal, the fill stands blocked, short of the level.
TEST(SphHazirlik, BasmaAltiTikaninKisaHucreleriDolar) {
  const VoxelKafes k = test::doluKafes(4, 4, 7, 4.0);
  const struct Durum {
    double seviye;  // mm
    bool dolar;     // the cells on the mould under the level take a time
  } durumlar[] = {{16.0, true}, {24.0, false}};
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.seviye);
    SphDolumSonuc s;
    SphCalisma c;
    SphDolumAyar ayar;
    ASSERT_TRUE(sphHazirla(k, tekGiris({8, 8, 8}, 0.001, 1.0, 4.0), Alasim{}, ayar, s, c));
    s.basmaSeviyesi = d.seviye;
    s.basmaUstuHucre = 16 * (7 - uint32_t(d.seviye / 4.0));
    c.r = 0.003;
    c.d = 0.006;
    SphOrnekleyici o(k, c, ayar, 2.7, s, nullptr);
    SphBitis b = SPH_BITIS_YOK;
    for (int adim = 0; adim < 60 && b == SPH_BITIS_YOK; ++adim) {
      const double t = 0.5 + 0.01 * adim;
      o.adimBasla();
      o.ekle(0.008, 0.008, 0.008, 0.1);
      o.ekle(0.008, 0.008, 0.016, 0.1);
      o.doluDurum(t, nullptr);
      b = o.dur(t, uint64_t(adim + 1));
    }
    ASSERT_EQ(int(b), int(SPH_BITIS_TIKANDI));
    EXPECT_EQ(o.dolanSayisi(), 16u);
    // Found at the level: the cells on the mould under it fill with those around them.
    s.bitis = SPH_BITIS_SEVIYEDE;
    o.topla(
        false, [](uint32_t) { return 700.0; }, nullptr);
    uint32_t alttaDolu = 0;
    for (uint32_t z = 0; z < 4; ++z)
      for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x) alttaDolu += s.varisZamani[k.indeks(x, y, z)] >= 0.0;
    EXPECT_EQ(alttaDolu, d.dolar ? 64u : 12u);
    EXPECT_LT(s.varisZamani[k.indeks(1, 1, 5)], 0.0);
  }
}

// In walls one cell thick every core cell lies on the mould: only those next to the metal count as
// left short by particles larger than a cell, so a cup whose floor alone holds metal is not full
// and keeps no wet cell up its walls. A cup of 4 mm cells, floor 6 x 6 and walls 7 cells high, one
// cell thick; particles of 1.5 cells at the centres of the cells given metal, the inlets refusing
// metal at every step and the fill standing still for 60 steps. The floor alone: the run goes on
// (it ended full, with every cell of the walls taking the floor's time). The floor with the
// inlets' head at its top: its pool at the level. Every cell: full.
TEST(SphHazirlik, InceDuvarYalnizMetalinOlduguYerdeIslanir) {
  const VoxelKafes k = kafesYap(8, 8, 10, 4.0, [](int x, int y, int z) {
    const bool kesitte = x >= 1 && x <= 6 && y >= 1 && y <= 6;
    const bool duvar = x == 1 || x == 6 || y == 1 || y == 6;
    return kesitte && (z == 1 || (duvar && z <= 8));
  });
  const struct Durum {
    const char* ad;
    int ustSira;  // the highest row of cells given a particle
    bool basma;   // the inlets' head stands at the floor's top (z = 8 mm)
    SphBitis beklenen;
  } durumlar[] = {
      {"taban dolu", 1, false, SPH_BITIS_YOK},
      {"taban dolu, basma tabanda", 1, true, SPH_BITIS_SEVIYEDE},
      {"her hucre", 8, false, SPH_BITIS_DOLDU},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    SphDolumSonuc s;
    SphCalisma c;
    SphDolumAyar ayar;
    ASSERT_TRUE(sphHazirla(k, tekGiris({4, 16, 6}, 0.001, 1.0, 4.0), Alasim{}, ayar, s, c));
    uint32_t cekirdek = 0;
    for (uint32_t h = 0; h < k.hucreSayisi(); ++h) cekirdek += k.iceriMi(h);
    ASSERT_EQ(c.cekirdek, cekirdek);
    if (d.basma) {
      s.basmaSeviyesi = 8.0;
      s.basmaUstuHucre = cekirdek - 36;
    }
    c.r = 0.003;
    c.d = 0.006;
    SphOrnekleyici o(k, c, ayar, 2.7, s, nullptr);
    ASSERT_TRUE(o.yayiliyor());
    SphBitis b = SPH_BITIS_YOK;
    int adim = 0;
    for (; adim < 60 && b == SPH_BITIS_YOK; ++adim) {
      const double t = 0.5 + 0.001 * adim;
      o.adimBasla();
      for (uint32_t z = 1; z <= uint32_t(d.ustSira); ++z)
        for (uint32_t y = 0; y < k.ny; ++y)
          for (uint32_t x = 0; x < k.nx; ++x)
            if (k.iceriMi(k.indeks(x, y, z)))
              o.ekle(0.004 * (x + 0.5), 0.004 * (y + 0.5), 0.004 * (z + 0.5), 0.1);
      o.doluDurum(t, nullptr);
      b = o.dur(t, uint64_t(adim + 1));
    }
    EXPECT_EQ(int(b), int(d.beklenen));
    s.bitis = bitisNedeni(false, b);
    o.topla(
        false, [](uint32_t) { return 700.0; }, nullptr);
    // No cell takes metal above the particles' cubes (they reach a quarter cell into the row over
    // the highest given one); a full cup fills to its rim.
    uint32_t enUst = 0, dolu = 0;
    for (uint32_t z = 0; z < k.nz; ++z)
      for (uint32_t y = 0; y < k.ny; ++y)
        for (uint32_t x = 0; x < k.nx; ++x) {
          const uint32_t h = k.indeks(x, y, z);
          if (!k.iceriMi(h) || s.varisZamani[h] < 0.0) continue;
          enUst = std::max(enUst, z);
          ++dolu;
        }
    EXPECT_LE(enUst, uint32_t(d.ustSira) + 1);
    if (d.beklenen == SPH_BITIS_DOLDU) {
      EXPECT_EQ(dolu, cekirdek);
    } else {
      EXPECT_LT(dolu, cekirdek / 2);
    }
  }
}

// ------------------------------------------------------------------------------------------
// CPU filling

TEST(SphDolum, KucukKaviteDolar) {
  const Kavite k;
  std::vector<std::string> metinler;
  const SphDolumSonuc s = sphDolumCoz(k.kafes, k.kurulum, Alasim{}, k.ayar, [&](double f, const char* m) {
    EXPECT_GE(f, 0.0);
    EXPECT_LE(f, 1.0);
    metinler.push_back(m);
    return true;
  });
  ASSERT_TRUE(s.gecerli);
  EXPECT_TRUE(s.sphSonucu);
  EXPECT_FALSE(s.iptal);
  ASSERT_FALSE(metinler.empty());
  EXPECT_EQ(metinler[0], "SPH dolum");
  EXPECT_GT(s.sinirPartikulSayisi, 0u);
  EXPECT_GT(s.partikulSayisi, 100u);
  // The run ends once the cavity is full, about when the inlet has poured its 0.03 kg: the pool
  // rising to the inlet slows it over the last of the pour and then holds back what is left, so
  // less is delivered than poured and the result says so.
  EXPECT_EQ(s.bitis, SPH_BITIS_DOLDU);
  EXPECT_LT(s.bitisAni, 0.4);
  // The inlet pours its 0.03 kg at the set-up's speed over the time its disc's points take to (the
  // pour's end, c.tSon).
  SphDolumSonuc s0;
  SphCalisma c;
  ASSERT_TRUE(sphHazirla(k.kafes, k.kurulum, Alasim{}, k.ayar, s0, c));
  EXPECT_LT(s.dokulenKutle, 0.03 * 1.02);
  EXPECT_NEAR(s.dokulenKutle, 0.03 * std::min(s.bitisAni, c.tSon) / c.tSon, 0.03 * 0.02);
  EXPECT_GT(s.kutle, 0.015);
  EXPECT_LT(s.kutle, 0.98 * s.dokulenKutle);
  EXPECT_TRUE(s.teslimEksik);
  // Every core cell fills, the bottom before the top; the skin takes its neighbours' times.
  uint32_t cekirdek = 0;
  for (uint32_t c = 0; c < k.kafes.hucreSayisi(); ++c) {
    if (!k.kafes.metalMi(c)) {
      EXPECT_EQ(s.varisZamani[c], -1.0);
      continue;
    }
    EXPECT_GT(s.varisZamani[c], 0.0) << c;
    EXPECT_LE(s.varisZamani[c], s.dolumSuresi);
    cekirdek += k.kafes.iceriMi(c);
  }
  EXPECT_EQ(cekirdek, 27u);
  EXPECT_EQ(s.doluHucre, s.metalHucre);
  EXPECT_FALSE(s.eksikDolum);
  EXPECT_LT(s.varisZamani[k.kafes.indeks(2, 2, 1)], s.varisZamani[k.kafes.indeks(1, 1, 3)]);
  EXPECT_EQ(s.dolumSirasi.size(), s.doluHucre);
  for (size_t i = 1; i < s.dolumSirasi.size(); ++i)
    EXPECT_LE(s.varisZamani[s.dolumSirasi[i - 1]], s.varisZamani[s.dolumSirasi[i]]);
  // Heat goes to the mould: arrivals below the pour temperature, frames keep the mean.
  EXPECT_LT(s.enDusukCepheSicakligi, 700.0);
  EXPECT_GT(s.enDusukCepheSicakligi, 25.0);
  ASSERT_FALSE(s.kareler.empty());
  EXPECT_LE(s.kareler.back().ortalamaSicaklik, 700.0);
  EXPECT_EQ(s.sogukBirlesmeSayisi, 0u);  // one inlet: no streams
}

// A pour the cavity holds with room to spare is delivered whole: the delivered mass is the poured
// one and nothing warns.
TEST(SphDolum, TeslimEdilenKutleDokulenle) {
  Kavite k;
  k.kurulum.girisler[0].kutle = 0.008;
  const SphDolumSonuc s = sphDolumCoz(k.kafes, k.kurulum, Alasim{}, k.ayar, nullptr);
  ASSERT_TRUE(s.gecerli);
  EXPECT_NEAR(s.dokulenKutle, 0.008, 0.008 * 0.03);
  EXPECT_DOUBLE_EQ(s.kutle, s.dokulenKutle);
  EXPECT_FALSE(s.teslimEksik);

  // The limit: more than 2 % short warns.
  EXPECT_FALSE(teslimEksikMi(1.0, 0.98));
  EXPECT_TRUE(teslimEksikMi(1.0, 0.9799));
  EXPECT_FALSE(teslimEksikMi(0.0, 0.0));
}

// An inlet placed on the cavity's top face, as the casting window places it, with the default
// settings: the metal leaves the wall and fills the cavity (a syrup-thick default held the first
// particles against the wall and blocked the inlet).
TEST(SphDolum, YuzdekiGirisVarsayilanlaDoldurur) {
  Kavite k;
  k.ayar = SphDolumAyar{};
  k.kurulum.girisler[0].konum.z = 32.0f;  // the top face of the cavity
  const SphDolumSonuc s = sphDolumCoz(k.kafes, k.kurulum, Alasim{}, k.ayar, nullptr);
  ASSERT_TRUE(s.gecerli);
  EXPECT_EQ(s.bitis, SPH_BITIS_DOLDU) << int(s.bitis);
  EXPECT_EQ(s.doluHucre, s.metalHucre);
  EXPECT_GT(s.kutle, 0.015);
}

// A closed box of 6 x 6 x 6 cells of 4 mm poured from an inlet in its top face with the metal the
// box takes: the pool rises to the inlet, which then holds back the rest, and the run ends with
// the box full. Metal still coming in through a fill with a cell or two dry ended it as blocked
// with the cavity half full.
TEST(SphDolum, UstGirisliKutuTamDolar) {
  const uint32_t n = 6;
  const VoxelKafes k = kafesYap(n + 2, n + 2, n + 2, 4.0, [n](int x, int y, int z) {
    return x >= 1 && x <= int(n) && y >= 1 && y <= int(n) && z >= 1 && z <= int(n);
  });
  const double kavite = std::pow(n * 0.004, 3.0) * Alasim{}.yogunluk;  // kg
  const float orta = float((n + 2) * 4.0 / 2.0);
  const DokumKurulum kur = tekGiris({orta, orta, float((n + 1) * 4.0)}, kavite, 0.3, 8.0);
  SphDolumAyar ayar;
  ayar.viskozite = 0.00001;
  const SphDolumSonuc s = sphDolumCoz(k, kur, Alasim{}, ayar, nullptr);
  ASSERT_TRUE(s.gecerli);
  EXPECT_EQ(s.bitis, SPH_BITIS_DOLDU) << int(s.bitis);
  EXPECT_EQ(s.doluHucre, s.metalHucre);
  EXPECT_FALSE(s.eksikDolum);
  EXPECT_LT(s.bitisAni, 0.5);
  // Poured is at most what the inlet holds, delivered at most what was poured. The particles stand
  // about a spacing (2 mm) apart and about 1.45 r off the walls: (24 - 2.9) / 2 + 1 = 11.55 a side,
  // 1541 particles of 0.8 (2 mm)³ at 2680 kg/m³, 0.0264 kg, 71 % of the box's 0.0370 kg.
  // The inlet counts whole disc layers: the last one due within the pour is counted whole.
  EXPECT_LE(s.dokulenKutle, kavite * 1.01);
  EXPECT_LE(s.kutle, s.dokulenKutle);
  EXPECT_NEAR(s.kutle, 0.0264, 0.0264 * 0.08);
}

// A pour into a box with room to spare, from its top face onto its floor: no particle moves faster
// than the stream can: the inlet speed and free fall over the box's height, with half again for
// the splash. The pressure solve gave particles pressed against the walls or the inlet tens of m/s.
TEST(SphDolum, HizlarSerbestDusustenBuyukOlmaz) {
  struct Durum {
    const char* ad;
    uint32_t n;  // cells a side, 4 mm
    double kutle, sure, cap;
    double yaricap;  // mm; 0 = automatic
  };
  const Durum durumlar[] = {
      {"40 mm kutu, Ø16, otomatik yaricap", 10, 0.05, 0.3, 16.0, 0.0},
      {"40 mm kutu, Ø20, iri partikul", 10, 0.09, 0.4, 20.0, 1.7},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    const uint32_t n = d.n;
    const VoxelKafes k = kafesYap(n + 2, n + 2, n + 2, 4.0, [n](int x, int y, int z) {
      return x >= 1 && x <= int(n) && y >= 1 && y <= int(n) && z >= 1 && z <= int(n);
    });
    const float orta = float((n + 2) * 4.0 / 2.0), ust = float((n + 1) * 4.0);
    const DokumKurulum kur = tekGiris({orta, orta, ust}, d.kutle, d.sure, d.cap);
    SphDolumAyar ayar;
    ayar.partikulYaricapi = d.yaricap;
    ayar.bitisZamani = d.sure + 0.15;
    const SphDolumSonuc s = sphDolumCoz(k, kur, Alasim{}, ayar, nullptr);
    ASSERT_TRUE(s.gecerli);
    const double vGiris = d.kutle / Alasim{}.yogunluk / d.sure / (0.25 * 3.14159265 * d.cap * d.cap * 1e-6);
    const double h = n * 0.004;
    const double sinir = 1.5 * std::sqrt(vGiris * vGiris + 2.0 * 9.81 * h);
    EXPECT_LE(s.azamiHiz, sinir) << "giris " << vGiris << " m/s";
    EXPECT_LE(s.dilimHizi, sinir);
    EXPECT_GT(s.kutle, 0.5 * d.kutle);
  }
}

// A plate of 10 x 6 x 2 cells of 4 mm with a riser of 3 x 3 x 10 cells on its middle, poured from
// an inlet pointing down in the riser a cell over the plate with the metal the cavity holds. Once the
// pool has risen over the inlet the stream lands on its surface: the riser fills above the inlet
// to its top, every cell holds metal and the run ends full, with the metal the particles hold in a
// full cavity delivered. The inlet waited under the pool, with the riser's top half dry, until
// the run ended.
TEST(SphDolum, YukaridanGirisHavuzunUstunuDoldurur) {
  const VoxelKafes k = kafesYap(12, 8, 14, 4.0, [](int x, int y, int z) {
    const bool plaka = x >= 1 && x <= 10 && y >= 1 && y <= 6 && z >= 1 && z <= 2;
    const bool besleyici = x >= 5 && x <= 7 && y >= 2 && y <= 4 && z >= 3 && z <= 12;
    return plaka || besleyici;
  });
  uint32_t cekirdek = 0;
  for (uint32_t h = 0; h < k.hucreSayisi(); ++h) cekirdek += k.iceriMi(h);
  ASSERT_EQ(cekirdek, 210u);
  const double kavite = cekirdek * 64e-9 * Alasim{}.yogunluk;  // kg
  DokumKurulum kur = tekGiris({26.0f, 14.0f, 16.0f}, kavite, 0.4, 8.0);
  SphDolumAyar ayar;
  ayar.bitisZamani = 0.8;
  const SphDolumSonuc s = sphDolumCoz(k, kur, Alasim{}, ayar, nullptr);
  ASSERT_TRUE(s.gecerli) << s.kararsizlik;
  EXPECT_LE(s.enerjiOrani, SPH_ENERJI_PAYI);
  EXPECT_LE(s.azamiHiz, SPH_HIZ_KATI * s.hizSiniri);
  EXPECT_EQ(s.bitis, SPH_BITIS_DOLDU) << int(s.bitis);
  EXPECT_EQ(s.doluHucre, s.metalHucre);
  EXPECT_FALSE(s.eksikDolum);
  // The riser's top cells, above the inlet, hold metal.
  for (uint32_t x = 5; x <= 7; ++x)
    for (uint32_t y = 2; y <= 4; ++y) EXPECT_GE(s.varisZamani[k.indeks(x, y, 12)], 0.0) << x << " " << y;
  // The metal the particles hold in the full cavity.
  SphDolumSonuc s0;
  SphCalisma c;
  ASSERT_TRUE(sphHazirla(k, kur, Alasim{}, ayar, s0, c));
  EXPECT_GE(s.kutle, 0.95 * sphDoluPayi(k, c.r) * kavite) << s.kutle << " / " << kavite;
}

// A wall one cell thick (7.5 mm cells: the 4 mm wall of a part in the cell around it) fed on its
// broad side through an inlet pointing into it, its point on the part's face 2 mm off the cell's
// centre: the walls hold the particles (r 1.875 mm) about 1.5 r off each face, so the metal is a
// sheet one particle thick, and the jet meets the far face a cell away. The head's pressure pushed
// that sheet into the far face only: the pool stood 10-25 mm under the head's level, and the run
// went on to its end time with the rows under the level dry (19 of 110 and 16 of 56, 0.91 and 0.84
// of their metal delivered). Pushed along the sheet, the pool stood at the level with the cells the
// level cuts still dry (9 of 11, 6 of 8): counted by their particle centres as whole cells, though
// they hold metal only up to the level, and centres up to half a spacing under it. Now the run
// stands blocked at the level, every cell under it wet and its metal delivered, the guard held.
TEST(SphDolum, TekHucreKalinDuvaraYandanGirisSeviyesineDolar) {
  const struct Durum {
    const char* ad;
    int en, boy;  // core cells along x and z
    float z;      // the inlet's height, mm (the wall from 7.5 up)
    double kutle, sure;
  } durumlar[] = {
      {"11 x 14 hucre, ortadan; seviye hucreyi %83'unden keser", 11, 14, 60.0f, 0.175, 1.0},
      {"8 x 10 hucre; seviye hucreyi %56'sindan keser", 8, 10, 37.5f, 0.1, 0.6},
  };
  // The inlet of Ø10 mm pours over `sure` times the share of its circle's flow its disc of 3 × 3
  // points of 3.75 mm carries (1.289), at the set-up's 0.645 and 0.614 m/s the levels above stand
  // at, for `sure` in all. These runs hang on the pour to a part in ten thousand: poured over
  // 0.99988 s at 0.645001 m/s instead of 1 s at 0.644924, the first stood blocked at 1.77 s with 11
  // of the 110 cells under its level dry.
  const double hucre = 7.5;
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    const int en = d.en, boy = d.boy;
    const VoxelKafes k = kafesYap(en + 2, 3, boy + 2, hucre, [en, boy](int x, int y, int z) {
      return x >= 1 && x <= en && y == 1 && z >= 1 && z <= boy;
    });
    DokumKurulum kur =
        tekGiris({float(hucre * (en + 2) / 2), float(1.5 * hucre + 2.0), d.z}, d.kutle, d.sure, 10.0);
    kur.girisler[0].yon = {0, -1, 0};
    const SphDolumAyar ayar;
    SphDolumSonuc s0;
    SphCalisma c;
    ASSERT_TRUE(sphHazirla(k, kur, Alasim{}, ayar, s0, c));
    ASSERT_NEAR(sphDiskAkisPayi(kur.girisler[0], c.r), 1.289, 0.001);
    kur.girisler[0].sure = d.sure * sphDiskAkisPayi(kur.girisler[0], c.r);
    ASSERT_TRUE(sphHazirla(k, kur, Alasim{}, ayar, s0, c));
    ASSERT_LT(hucre * 0.001 - 3.0 * c.r, std::cbrt(c.Vp));  // one layer of particles across
    const SphDolumSonuc s = sphDolumCoz(k, kur, Alasim{}, ayar, nullptr);
    ASSERT_TRUE(s.gecerli) << s.kararsizlik;
    EXPECT_LE(s.enerjiOrani, SPH_ENERJI_PAYI);
    EXPECT_LE(s.mekanikEnerji, SPH_ENERJI_PAYI * s.girenEnerji);
    EXPECT_LE(s.azamiHiz, SPH_HIZ_KATI * s.hizSiniri);
    // The level by hand, v²/2g over the inlet, with cells over it the inlet cannot reach.
    ASSERT_NEAR(s.basmaSeviyesi, d.z + 1000.0 * s.girisHizi * s.girisHizi / (2.0 * 9.81), 1e-6);
    ASSERT_GT(s.basmaUstuHucre, 2u * uint32_t(en));
    EXPECT_EQ(int(s.bitis), int(SPH_BITIS_SEVIYEDE)) << "at " << s.bitisAni << " s";
    uint32_t alt = 0, kuru = 0;
    for (uint32_t z = 0; z < k.nz; ++z)
      for (uint32_t x = 0; x < k.nx; ++x) {
        const uint32_t h = k.indeks(x, 1, z);
        if (!k.iceriMi(h) || k.hucreMerkezi(x, 1, z).z > s.basmaSeviyesi) continue;
        ++alt;
        kuru += s.varisZamani[h] < 0.0;
      }
    EXPECT_EQ(alt, uint32_t(en) * uint32_t(std::floor(s.basmaSeviyesi / hucre - 0.5)));
    EXPECT_EQ(kuru, 0u) << "of " << alt;
    // What the cells under the level hold at their own packing, each counted for its share under it.
    const double altKutle = s.basmaAltiKutle * sphSeviyeAltiDoluPayi(k, c.r, {0, 0, 1}, s.basmaSeviyesi);
    EXPECT_GE(s.kutle, 0.95 * altKutle) << s.kutle << " / " << altKutle;
  }
}

TEST(SphDolum, DeterministikTekIplikVeIptal) {
  // One thread during the run, the earlier count afterwards; a cancel at the first report gives
  // an incomplete result that is not a misrun.
  const Kavite k;
  SphDolumAyar ayar = k.ayar;
  ayar.deterministik = 1;
  ayar.sicaklikIzle = 0;
  const int eski = omp_get_max_threads();
  omp_set_num_threads(3);
  int cagri = 0, iplik = 0;
  const SphDolumSonuc s = sphDolumCoz(k.kafes, k.kurulum, Alasim{}, ayar, [&](double, const char*) {
    ++cagri;
    iplik = omp_get_max_threads();
    return false;
  });
  EXPECT_EQ(omp_get_max_threads(), 3);
  omp_set_num_threads(eski);
  EXPECT_EQ(cagri, 1);
  EXPECT_EQ(iplik, 1);
  EXPECT_EQ(s.adimSayisi, 16u);
  EXPECT_FALSE(s.gecerli);
  EXPECT_TRUE(s.iptal);
  EXPECT_FALSE(s.sphSonucu);
  EXPECT_FALSE(s.eksikDolum);
  for (uint32_t c = 0; c < k.kafes.hucreSayisi(); ++c)
    if (s.varisZamani[c] >= 0.0) {
      EXPECT_EQ(s.cepheSicakligi[c], 700.0);
    }
}

TEST(SphDolum, SinirNoktalariVeGirisDonusu) {
  // A 4 mm core cell alone, b = 1.5 mm: 3 x 3 points per layer, 18 per face, 6 faces.
  const VoxelKafes k = kafesYap(3, 3, 3, 4.0, [](int x, int y, int z) { return x == 1 && y == 1 && z == 1; });
  const auto p = sinirPartikulleri(k, 0.001, 4.0, 0.0015);
  ASSERT_EQ(p.size(), 6u * 18);
  // The first face is +x: layer 0 on the face at x = 8 mm, layer 1 1.5 mm further out.
  EXPECT_NEAR(p[0][0], 0.008, 1e-7);
  EXPECT_NEAR(p[9][0], 0.0095, 1e-7);
  const std::array<float, 9> R = girisDonusu({0, 0, 0});
  EXPECT_EQ(R[2], -1.0f);
  const std::array<float, 9> Y = girisDonusu({2, 0, 0});
  EXPECT_FLOAT_EQ(Y[0], 1.0f);
  // Orthonormal columns.
  for (const auto& M : {R, Y})
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) {
        const float d = M[3 * a] * M[3 * b] + M[3 * a + 1] * M[3 * b + 1] + M[3 * a + 2] * M[3 * b + 2];
        EXPECT_NEAR(d, a == b ? 1.0f : 0.0f, 1e-6f);
      }
}

}  // namespace
}  // namespace zerka::dokum

// "Full" as a mass balance a person can check, and particle radii the section in front of an inlet
// cannot take: the balance's figures by hand on small lattices, the stop rules against them, a run
// without metal, and the radius refused or lowered with the one that fits.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "sph_fikstur.h"
#include "sph_hazirlik.h"
#include "zerka/dokum/sph_dolum.h"

namespace zerka::dokum {
namespace {

using test::kafesYap;
using test::tekGiris;

// What a block of a × b × c core cells holds at the packing, by hand: along each axis the two end
// cells lose the wall gap g (a share of the cell edge) on their mould face, so an axis of n cells
// holds n - 2g cells' metal, and the block the product.
double blokPayi(double a, double b, double c, double g) { return (a - 2 * g) * (b - 2 * g) * (c - 2 * g); }

TEST(SphKutleDengesi, AlabilirHacimElleHesaplanir) {
  const VoxelKafes k = test::doluKafes(3, 3, 3, 4.0);
  const double hucre = k.hucreHacmi();
  const Vec3<double> yukari{0.0, 0.0, 1.0};
  // Particles of 1 mm keep a quarter of the 4 mm cell off each mould face.
  EXPECT_NEAR(sphAlabilirHacim(k, 0.001, yukari, 1e300), blokPayi(3, 3, 3, 0.25) * hucre, 1e-18);
  // A level at 6 mm: the bottom row wholly under it (its floor on the mould), the row over it half.
  EXPECT_NEAR(sphAlabilirHacim(k, 0.001, yukari, 6.0), 2.5 * 2.5 * (0.75 + 0.5) * hucre, 1e-18);
  // Particles larger than a cell are spread to the mould: the cells hold all of it.
  EXPECT_NEAR(sphAlabilirHacim(k, 0.003, yukari, 1e300), 27.0 * hucre, 1e-18);
  // A plate one cell thick: its cells hold half of theirs across it.
  const VoxelKafes plaka = kafesYap(
      10, 3, 8, 4.0, [](int x, int y, int z) { return x >= 1 && x <= 8 && y == 1 && z >= 1 && z <= 6; });
  EXPECT_NEAR(sphAlabilirHacim(plaka, 0.001, yukari, 1e300), blokPayi(8, 1, 6, 0.25) * hucre, 1e-18);
}

// A plate one cell thick (8 × 1 × 6 cells of 4 mm, particles of 1 mm: a cell holds half its metal
// across the plate), every cell wet with one particle of 0.3 of a cell in each, the inlets refusing
// metal and the fill standing still: the cavity holds 14.4 of the 20.6 cells' metal it takes at
// the packing (0.70), and the run stands blocked short of full. It counted full, and the window
// said "Kalıp doldu" with Doluluk %100. With two particles in each it holds 28.8: full at that
// step, which is its fill time; the figures of the balance are kept in kg.
TEST(SphKutleDengesi, HerHucreIslakKutleEksikseDolmaz) {
  const VoxelKafes k = kafesYap(
      10, 3, 8, 4.0, [](int x, int y, int z) { return x >= 1 && x <= 8 && y == 1 && z >= 1 && z <= 6; });
  SphDolumSonuc s;
  SphCalisma c;
  SphDolumAyar ayar;
  ASSERT_TRUE(sphHazirla(k, tekGiris({18, 6, 28}, 0.5, 1.0, 4.0), Alasim{}, ayar, s, c));
  ASSERT_DOUBLE_EQ(c.r, 0.001);
  const double hucre = k.hucreHacmi(), alir = blokPayi(8, 1, 6, 0.25) * hucre;
  SphOrnekleyici o(k, c, ayar, 0.3, s, nullptr);
  const auto adim = [&](double t, int partikul, uint64_t reddedilen) {
    o.adimBasla();
    for (uint32_t z = 1; z <= 6; ++z)
      for (uint32_t x = 1; x <= 8; ++x)
        for (int p = 0; p < partikul; ++p) o.ekle(0.004 * (x + 0.5), 0.006, 0.004 * (z + 0.5), 0.1);
    o.doluDurum(t, nullptr);
    return o.dur(t, reddedilen);
  };
  SphBitis b = SPH_BITIS_YOK;
  int n = 0;
  for (; n < 60 && b == SPH_BITIS_YOK; ++n) b = adim(0.5 + 0.001 * n, 1, uint64_t(n + 1));
  EXPECT_EQ(o.dolanSayisi(), 48u);
  EXPECT_NEAR(o.alabilirHacim(), alir, 1e-18);
  EXPECT_NEAR(o.kaviteHacmi(), 48 * 0.3 * hucre, 1e-18);
  EXPECT_EQ(int(b), int(SPH_BITIS_TIKANDI));
  EXPECT_LT(s.doluAni, 0.0);

  // The metal in, two particles in each cell: full at once, the inlets still taking metal.
  SphDolumSonuc s2;
  SphCalisma c2;
  ASSERT_TRUE(sphHazirla(k, tekGiris({18, 6, 28}, 0.5, 1.0, 4.0), Alasim{}, ayar, s2, c2));
  SphOrnekleyici o2(k, c2, ayar, 0.3, s2, nullptr);
  o2.adimBasla();
  for (uint32_t z = 1; z <= 6; ++z)
    for (uint32_t x = 1; x <= 8; ++x)
      for (int p = 0; p < 2; ++p) o2.ekle(0.004 * (x + 0.5), 0.006, 0.004 * (z + 0.5), 0.1);
  o2.doluDurum(0.8, nullptr);
  s2.bitis = o2.dur(0.8, 0);
  ASSERT_EQ(int(s2.bitis), int(SPH_BITIS_DOLDU));
  EXPECT_GE(o2.kaviteHacmi(), SPH_DOLU_ORANI * o2.alabilirHacim());
  s2.bitisAni = 0.8;
  o2.topla(
      false, [](uint32_t) { return 700.0; }, nullptr);
  EXPECT_DOUBLE_EQ(s2.doluAni, 0.8);
  EXPECT_DOUBLE_EQ(s2.dolumSuresi, 0.8);
  const double rho = Alasim{}.yogunluk;
  EXPECT_NEAR(s2.kaviteMetali, 96 * 0.3 * hucre * rho, 1e-12);
  EXPECT_NEAR(s2.kaviteAlir, alir * rho, 1e-12);
}

// A run into which no metal came gives no verdict. A plate one cell thick with particles of half a
// cell: the wall gap leaves its cells no room (their threshold from particle centres 0), so every
// cell counted wet with no metal in it, and the run said "kalıp doldu" at its first step. Now no
// cell is wet without metal, and the assembly gives no result, saying why.
TEST(SphKutleDengesi, MetalsizKosuSonucVermez) {
  const VoxelKafes k = kafesYap(
      10, 3, 8, 4.0, [](int x, int y, int z) { return x >= 1 && x <= 8 && y == 1 && z >= 1 && z <= 6; });
  SphDolumSonuc s;
  SphCalisma c;
  SphDolumAyar ayar;
  ayar.partikulYaricapi = 2.0;
  // The section is the plate's 4 mm: the run itself refuses the radius (below); the sampling is
  // fed here without particles.
  {
    SphDolumSonuc reddedilen;
    SphCalisma rc;
    EXPECT_FALSE(sphHazirla(k, tekGiris({18, 6, 28}, 0.5, 1.0, 4.0), Alasim{}, ayar, reddedilen, rc));
    EXPECT_NE(reddedilen.kararsizlik.find("en çok 1.3 mm"), std::string::npos) << reddedilen.kararsizlik;
  }
  ayar.partikulYaricapi = 0.0;
  ASSERT_TRUE(sphHazirla(k, tekGiris({18, 6, 28}, 0.5, 1.0, 4.0), Alasim{}, ayar, s, c));
  sphKafesOlcusu(k, c, 0.002);
  SphOrnekleyici o(k, c, ayar, 0.8, s, nullptr);
  SphBitis b = SPH_BITIS_YOK;
  double t = 0.0;
  for (int n = 0; n < 400 && b == SPH_BITIS_YOK; ++n) {
    t = 0.001 * (n + 1);
    o.adimBasla();
    o.doluDurum(t, nullptr);
    b = o.dur(t, 0);
  }
  EXPECT_EQ(o.dolanSayisi(), 0u);
  EXPECT_NE(int(b), int(SPH_BITIS_DOLDU));
  s.bitis = bitisNedeni(false, b);
  s.bitisAni = t;
  o.topla(
      false, [](uint32_t) { return 700.0; }, nullptr);
  EXPECT_FALSE(s.gecerli);
  EXPECT_FALSE(s.sphSonucu);
  EXPECT_EQ(s.doluHucre, 0u);
  EXPECT_EQ(s.kararsizlik.rfind("Kalıba metal girmedi: ", 0), 0u) << s.kararsizlik;
}

// The section in front of an inlet and the radius it takes, by hand: a floor one cell thick fed from
// below (the thin box of 4 mm walls at 5.4 mm cells) is 5.4 mm thick, and the walls hold particle
// centres 1.5 r off each face, so it takes 1.8 mm. A radius of 5 mm (kept to half a cell, 2.7 mm,
// it placed no particle, and the run said "kalıp doldu" in 0.0003 s) is refused with the section and
// the radius that fits; the run gives no result, saying so. The automatic radius, grown for a large
// pour, is lowered to it.
TEST(SphKutleDengesi, KesiteSigmayanYaricap) {
  const double e = 5.4;
  const VoxelKafes k = kafesYap(12, 12, 8, e, [](int x, int y, int z) {
    const bool ic = x >= 2 && x <= 9 && y >= 2 && y <= 9;
    const bool duvar = x == 2 || x == 9 || y == 2 || y == 9;
    return ic && (z == 1 || (duvar && z <= 6));
  });
  // From below, into the middle of the floor.
  DokumKurulum kur = tekGiris({float(6 * e), float(6 * e), float(e)}, 0.9, 2.0, 10.0);
  kur.girisler[0].yon = {0, 0, 1};
  const SphGirisKesiti kesit = sphGirisKesiti(k, kur);
  ASSERT_TRUE(kesit.var);
  EXPECT_NEAR(kesit.kesit, e, 0.05 * e);
  EXPECT_NEAR(kesit.hucre, 1.0, 0.05);
  EXPECT_NEAR(kesit.yaricap, kesit.kesit * 0.001 / 3.0, 1e-12);
  const std::string hata = sphYaricapHatasi(k, kur, 5.0);
  EXPECT_NE(
      hata.find(
          "Partikül yarıçapı 5.0 mm giriş 1'in önündeki kesite sığmaz: kesit 5.4 mm (kafeste 1.0 hücre)"),
      std::string::npos)
      << hata;
  EXPECT_NE(hata.find("en çok 1.8 mm"), std::string::npos) << hata;
  EXPECT_EQ(sphYaricapHatasi(k, kur, 1.5), "");
  EXPECT_EQ(sphYaricapHatasi(k, kur, 0.0), "");  // automatic

  SphDolumAyar ayar;
  ayar.partikulYaricapi = 5.0;
  const SphDolumSonuc s = sphDolumCoz(k, kur, Alasim{}, ayar, nullptr);
  EXPECT_FALSE(s.gecerli);
  EXPECT_FALSE(s.sphSonucu);
  EXPECT_EQ(s.kararsizlik, hata);
  EXPECT_EQ(s.doluHucre, 0u);

  // The automatic radius of a pour of 50 kg would grow to the cell edge; the floor takes 1.8 mm.
  SphDolumAyar oto;
  const double kenar = k.hucreBoyuM();
  EXPECT_GT(sphPartikulYaricapi(oto, kenar, 50.0 / 2680.0), kesit.yaricap);
  EXPECT_DOUBLE_EQ(sphCalismaYaricapi(k, kur, oto, kenar, 50.0 / 2680.0), kesit.yaricap);
  // A small pour keeps its own.
  EXPECT_DOUBLE_EQ(sphCalismaYaricapi(k, kur, oto, kenar, 1e-6), sphPartikulYaricapi(oto, kenar, 1e-6));
}

// The inlet pours at the set-up's speed, its flow over its circle (Q / πr², the figure the set-up
// row shows), through the disc of its particles, and the poured mass is the set-up's: a disc
// whose points carry a different flow than the circle at that speed (C·Vp/d ≠ πr²) pours over a
// correspondingly longer or shorter time. Inlet diameters and particle radii whose discs carry
// 0.77 to 1.29 of the circle's flow, and a disc the walls cut, poured down into an open box of
// 40 × 40 × 20 mm with 4 g: the run's speed is the row's to rounding, and the metal poured by the
// end within one whole disc layer of the 4 g. The speed was the disc's, 0.78 to 1.3 times the row's.
TEST(SphKutleDengesi, GirisKurulumHiziylaKutlesiniDoker) {
  const VoxelKafes k = kafesYap(12, 12, 7, 4.0, [](int x, int y, int z) {
    return x >= 1 && x <= 10 && y >= 1 && y <= 10 && z >= 1 && z <= 5;
  });
  const struct Durum {
    double cap, yaricap;  // mm
  } durumlar[] = {{4.0, 1.0}, {13.0, 1.0}, {4.0, 0.75}, {10.0, 0.75}, {17.0, 0.5}, {38.0, 1.0}};
  const Alasim a;
  const double kutle = 0.004, sure = 0.1;
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(testing::Message() << "cap " << d.cap << " mm, r " << d.yaricap << " mm");
    const DokumKurulum kur = tekGiris({24.0f, 24.0f, 22.0f}, kutle, sure, d.cap);
    SphDolumAyar ayar;
    ayar.partikulYaricapi = d.yaricap;
    ayar.viskozite = 0.00001;
    const SphDolumSonuc s = sphDolumCoz(k, kur, a, ayar, nullptr);
    ASSERT_TRUE(s.gecerli) << s.kararsizlik;
    const double rm = 0.5 * d.cap * 0.001;
    const double satir = kutle / a.yogunluk / sure / (std::numbers::pi * rm * rm);
    EXPECT_NEAR(s.girisHizi, satir, 1e-6 * satir);
    const std::vector<double> hizlar = sphYayimHizlari(k, kur, a, d.yaricap * 0.001);
    ASSERT_EQ(hizlar.size(), 1u);
    EXPECT_NEAR(hizlar[0], satir, 1e-6 * satir);
    const double r = d.yaricap * 0.001, ad = 2.0 * r;
    const double katman =
        double(diskNoktalari(capSayisi(d.cap, ad), ad).size()) * 0.8 * ad * ad * ad * a.yogunluk;
    EXPECT_NEAR(s.dokulenKutle, kutle, katman);
  }
}

}  // namespace
}  // namespace zerka::dokum

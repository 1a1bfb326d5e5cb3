#include "zerka/dokum/sicak_yirtilma.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "kafes_fikstur.h"
#include "zerka/dokum/katilasma.h"

namespace zerka::dokum {
namespace {

using test::doluKafes;

TEST(SicakYirtilma, TBaglantisindaEnBuyukIndeksSicakNoktada) {
  // A steel T of 6-cell sections in a steel mould: the junction of bar and stem is the thermal
  // centre and freezes last, with the slowest cooling, so its time in the vulnerable window is the
  // longest.
  VoxelKafes k = test::tKafesi(24, 12, 6, 2, 2.0);
  const Alasim a = alasimDokumCeligi();
  FdmAyar ayar;
  ayar.zamanaBagliHtc = 0;
  ayar.dokumSicakligi = 1600;
  const KatilasmaSonuc s = katilasmaCoz(k, a, kalipCelikKokil(), ayar, 1.0, nullptr);
  ASSERT_TRUE(s.gecerli);
  const SicakYirtilmaSonucu y = sicakYirtilmaHesapla(k, s, a, SicakYirtilmaAyar{});
  ASSERT_TRUE(y.gecerli);

  // Largest index in the junction (stem cells x 10..17 with their skin, bar height z 1..9), at
  // the bar's free ends (6 cells each) and on the stem's top.
  float baglanti = -1, uclar = -1, tepe = -1;
  for (uint32_t z = 0; z < k.nz; ++z)
    for (uint32_t yy = 0; yy < k.ny; ++yy)
      for (uint32_t x = 0; x < k.nx; ++x) {
        const float v = y.cscIndeksi[k.indeks(x, yy, z)];
        if (x >= 10 && x <= 17 && z >= 1 && z <= 9) baglanti = std::max(baglanti, v);
        if ((x <= 7 || x >= k.nx - 8) && z <= 9) uclar = std::max(uclar, v);
        if (z >= k.nz - 5) tepe = std::max(tepe, v);
      }
  EXPECT_EQ(baglanti, *std::max_element(y.cscIndeksi.begin(), y.cscIndeksi.end()));
  ASSERT_GT(uclar, 0.0f);
  EXPECT_GT(baglanti, 1.1f * uclar) << baglanti << " " << uclar << " " << tepe;
  EXPECT_GT(baglanti, 1.1f * tepe) << baglanti << " " << uclar << " " << tepe;
  // The solidification's hot spot lies in the junction too.
  const uint32_t sn = s.sicakNoktaHucre;
  EXPECT_GE(sn % k.nx, 11u);
  EXPECT_LE(sn % k.nx, 16u);
  EXPECT_LE(sn / (k.nx * k.ny), 9u);

  // Every metal cell has all three values, mould cells none; the deflection estimate is positive.
  for (uint32_t n = 0; n < k.hucreSayisi(); ++n) {
    if (k.metalMi(n)) {
      EXPECT_GE(y.rdgIndeksi[n], 0.0f);
      EXPECT_GE(y.carpilmaRiski[n], 0.0f);
    } else {
      EXPECT_EQ(y.cscIndeksi[n], -1.0f);
      EXPECT_EQ(y.rdgIndeksi[n], -1.0f);
      EXPECT_EQ(y.carpilmaRiski[n], -1.0f);
    }
  }
  EXPECT_GT(y.azamiSapma, 0.0);
  // The median cell of the vulnerable times has index κ exactly.
  const double kappa = clyneDaviesOrani(a, SicakYirtilmaAyar{});
  EXPECT_NEAR(kappa,
              (a.katiOrandanSicaklik(0.9) - a.katiOrandanSicaklik(0.99)) /
                  (a.katiOrandanSicaklik(0.4) - a.katiOrandanSicaklik(0.9)),
              1e-12);
  EXPECT_NEAR(kappa, 0.09 / 0.5, 1e-9);  // linear model: the ratio of the solid-fraction windows
}

// A three-cell bar with a hand-made result.
struct Elle {
  VoxelKafes kafes = doluKafes(3, 1, 1, 10.0);
  KatilasmaSonuc sonuc;
  Elle() {
    sonuc.gecerli = true;
    sonuc.katilasmaZamani = {10, 20, 40};
    sonuc.sdas = {10, 20, 40};
    sonuc.niyama = {2, 0.0001, 1};
    sonuc.sonSicaklik.assign(3, 25);
  }
};

TEST(SicakYirtilma, IndekslerinKurallari) {
  const Alasim a = alasimAlSi7Mg();
  const SicakYirtilmaAyar ayar;
  Elle e;
  const SicakYirtilmaSonucu y = sicakYirtilmaHesapla(e.kafes, e.sonuc, a, ayar);
  ASSERT_TRUE(y.gecerli);
  const double alfa = 2.3e-5, dTc = 555 - 25, dTf = 60;
  // d: largest time difference to a neighbour over the latest time (40).
  const double d[3] = {10.0 / 40, 20.0 / 40, 20.0 / 40};
  // tv = ΔTv / Ṙ with Ṙ = (10/sdas)³: 5.4, 43.2, 345.6; the median of three is 43.2.
  const double dTv = 0.09 * 60;
  for (int c = 0; c < 3; ++c) {
    const double R = std::pow(10.0 / e.sonuc.sdas[c], 3);
    EXPECT_NEAR(y.cscIndeksi[c], 0.18 * (dTv / R) / (dTv / 0.125), 1e-5) << c;
    EXPECT_NEAR(y.carpilmaRiski[c], alfa * dTc * d[c], 1e-9) << c;
  }
  // A Niyama value below the floor counts as the floor.
  const double I = rdgIntegrali(ayar);
  EXPECT_NEAR(y.rdgIndeksi[1], alfa * dTf * d[1] * I / 0.001, 1e-4);
  EXPECT_NEAR(y.rdgIndeksi[0], alfa * dTf * d[0] * I / 2, 1e-9);
  // Deflection over the solidified cells' box: 30 mm by 10 mm by 10 mm.
  EXPECT_NEAR(y.azamiSapma, alfa * dTc * 0.5 * 30 * 30 / (8 * 10), 1e-9);

  // Two vulnerable times: the lower middle one is the median.
  Elle iki;
  iki.sonuc.sdas[2] = 0;
  const SicakYirtilmaSonucu y2 = sicakYirtilmaHesapla(iki.kafes, iki.sonuc, a, ayar);
  EXPECT_NEAR(y2.cscIndeksi[0], 0.18 * 1.0, 1e-6);
  EXPECT_NEAR(y2.cscIndeksi[1], 0.18 * 8.0, 1e-5);
  EXPECT_EQ(y2.cscIndeksi[2], -1.0f);
  EXPECT_EQ(y2.rdgIndeksi[2], -1.0f);
  EXPECT_GE(y2.carpilmaRiski[2], 0.0f);
}

TEST(SicakYirtilma, OzelDurumlar) {
  const Alasim a = alasimAlSi7Mg();
  const SicakYirtilmaAyar ayar;

  // No recorded gradients: no Clyne–Davies or RDG values, but distortion for every solid cell.
  Elle kayitsiz;
  kayitsiz.sonuc.sdas.assign(3, 0.0);
  kayitsiz.sonuc.niyama.assign(3, 0.0);
  SicakYirtilmaSonucu y = sicakYirtilmaHesapla(kayitsiz.kafes, kayitsiz.sonuc, a, ayar);
  ASSERT_TRUE(y.gecerli);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(y.cscIndeksi[c], -1.0f);
    EXPECT_EQ(y.rdgIndeksi[c], -1.0f);
    EXPECT_GT(y.carpilmaRiski[c], 0.0f);
  }

  // A single solidified cell has no solidified neighbour: risk 0, RDG 0, no deflection.
  Elle tek;
  tek.sonuc.katilasmaZamani = {-1, 20, -1};
  y = sicakYirtilmaHesapla(tek.kafes, tek.sonuc, a, ayar);
  ASSERT_TRUE(y.gecerli);
  EXPECT_EQ(y.carpilmaRiski[1], 0.0f);
  EXPECT_EQ(y.rdgIndeksi[1], 0.0f);
  EXPECT_EQ(y.carpilmaRiski[0], -1.0f);
  EXPECT_EQ(y.azamiSapma, 0.0);

  // Nothing is computed for a pure metal, an invalid or short result, or an unusable lattice.
  Alasim saf = a;
  saf.solidus = saf.likidus;
  Elle gecersiz, kisa;
  gecersiz.sonuc.gecerli = false;
  kisa.sonuc.niyama.pop_back();
  Elle e;
  EXPECT_FALSE(sicakYirtilmaHesapla(e.kafes, e.sonuc, saf, ayar).gecerli);
  EXPECT_FALSE(sicakYirtilmaHesapla(gecersiz.kafes, gecersiz.sonuc, a, ayar).gecerli);
  EXPECT_FALSE(sicakYirtilmaHesapla(kisa.kafes, kisa.sonuc, a, ayar).gecerli);
  EXPECT_FALSE(sicakYirtilmaHesapla(VoxelKafes{}, e.sonuc, a, ayar).gecerli);
  EXPECT_TRUE(sicakYirtilmaHesapla(VoxelKafes{}, e.sonuc, a, ayar).cscIndeksi.empty());

  // The RDG integral: a primitive of fs²/(1-fs)²; closed or reaching 1, it is 0.
  SicakYirtilmaAyar p;
  const double g99 = 1 / 0.01 + 2 * std::log(0.01) - 0.01, g90 = 1 / 0.1 + 2 * std::log(0.1) - 0.1;
  EXPECT_NEAR(rdgIntegrali(p), g99 - g90, 1e-12);
  p.hassasBitis = 1.0;
  EXPECT_EQ(rdgIntegrali(p), 0.0);
  p.hassasBitis = 0.8;
  EXPECT_EQ(rdgIntegrali(p), 0.0);
  EXPECT_EQ(clyneDaviesOrani(a, p), 0.0);
}

}  // namespace
}  // namespace zerka::dokum

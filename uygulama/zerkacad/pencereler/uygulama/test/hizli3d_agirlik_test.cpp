// The quick-3D pop-up's weight from a body's volume, its node's scale and the density, and the
// title's kind table.
#include <gtest/gtest.h>

#include "zerka/belge/dugum.h"
#include "zerka/pencereler/hizli3d_paneli.h"

namespace zerka {
namespace {

TEST(Hizli3dAgirlik, HacimOlcekKupOzkutle) {
  struct Durum {
    double hacim;
    Vec3<double> olcek;
    float ozkutle;
    double cm3, kg;
  };
  const Durum tablo[] = {
      {1.0e6, {1, 1, 1}, 2.71f, 1000.0, 2.71},
      {1.0e6, {2, 2, 2}, 2.71f, 1000.0, 8 * 2.71},  // the label keeps the body's own volume
      {8.0, {50, 50, 50}, 7.85f, 0.008, 7.85},
      {1.0e6, {1, 2, 3}, 1.0f, 1000.0, 6.0},
      {0.0, {1, 1, 1}, 2.71f, 0.0, 0.0},
  };
  for (const Durum& d : tablo) {
    Dugum n;
    n.hacim = d.hacim;
    n.donusum.olcek = d.olcek;
    const Hizli3dAgirlik a = hizli3dAgirlik(n, d.ozkutle);
    EXPECT_NEAR(a.hacimCm3, d.cm3, 1e-9) << d.hacim;
    EXPECT_NEAR(a.kg, d.kg, 1e-5) << d.hacim;
  }
}

TEST(Hizli3dAgirlik, TurTablosuDisindaGenelAd) {
  EXPECT_STREQ(hizli3dTurSimgesi(0), "◼");
  EXPECT_STREQ(hizli3dTurAdi(7), "İthal Gövde");
  EXPECT_STREQ(hizli3dTurAdi(11), "Takım Yolu");
  EXPECT_STREQ(hizli3dTurAdi(13), "Nesne");
  EXPECT_STREQ(hizli3dTurSimgesi(-1), "◆");
}

}  // namespace
}  // namespace zerka

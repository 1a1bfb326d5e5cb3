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

// Small parts read in small units instead of 0.000 kg and 0.0 cm³.
TEST(Hizli3dAgirlik, BirimBoyutaUyar) {
  struct Kutle {
    double kg;
    const char* sayi;
    const char* birim;
  };
  const Kutle kutleler[] = {
      {2.71, "2.710", "kg"}, {1.0, "1.000", "kg"},     {0.999, "999.0", "g"}, {0.0217, "21.7", "g"},
      {0.001, "1.0", "g"},   {2.168e-5, "21.7", "mg"}, {0.0, "0.000", "kg"},
  };
  for (const Kutle& k : kutleler) {
    const Hizli3dKutle m = hizli3dKutle(k.kg);
    EXPECT_EQ(m.sayi, k.sayi) << k.kg;
    EXPECT_STREQ(m.birim, k.birim) << k.kg;
  }
  struct Hacim {
    double cm3;
    const char* metin;
  };
  for (const Hacim& h :
       {Hacim{1000.0, "1000.0 cm³"}, Hacim{1.0, "1.0 cm³"}, Hacim{0.008, "8.0 mm³"}, Hacim{0.0, "0.0 mm³"}})
    EXPECT_EQ(hizli3dHacimMetni(h.cm3), h.metin) << h.cm3;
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

// A cut deeper than its tool reaches is a collision in the simulation: the shank and the holder go
// into the stock. The simulation judges it by the NC writer's rule and finds the same cut, and a
// drill's stroke deeper than three diameters is said with the peck cycle.
#include "sim_fikstur.h"

namespace zerka::cam_pencere::deneme {
namespace {

using ErisimSimulasyonuTest = SimFikstur;

TEST_F(ErisimSimulasyonuTest, KesiciBoyundanDerinKesimCarpisma) {
  cam.opBul(cep)->bastirildi = true;
  cam.opBul(carpan)->bastirildi = true;
  // A Ø6 drill that cuts 10 up its side, plunged 20 into the stock (top at Z0) in one stroke.
  const int32_t no = cam.yeniTakimEkle(4);
  cam::Takim& t = *cam.takimBul(no);
  t.cap = 6;
  t.kesiciBoyu = 10;
  const uint32_t op = cam.opEkle(7);
  cam::CamOperasyon& o = *cam.opBul(op);
  o.takimId = uint32_t(no);
  o.yol.hamleler = {{0, {0, 0, 25}, 0}, {0, {0, 0, 5}, 0}, {2, {0, 0, -20}, 300}, {0, {0, 0, 25}, 0}};
  o.yol.sureHesapla();
  o.yolGecerli = true;
  cam::NcDenetimi d;
  cam.gkodMetni(&d);
  ASSERT_EQ(d.erisimler.size(), 1u);
  ASSERT_EQ(d.derinDelikler.size(), 1u);
  ac(cam::KayitTuru::Operasyon, op);
  for (int kip : {0, 1, 2}) {
    KutukSimDurumu& k = kutukHazirla(kip);
    ASSERT_TRUE(k.hazir) << k.mesaj;
    hepsiniOy();
    EXPECT_EQ(k.erisimSayisi, 1) << kip;
    EXPECT_NEAR(k.ilkErisim, d.erisimler[0].derinlik, 1e-9) << kip;
    EXPECT_NEAR(k.ilkErisim, 20, 1e-9) << kip;
    EXPECT_EQ(k.ilkKesiciBoyu, 10) << kip;
    EXPECT_EQ(k.derinDelikSayisi, 1) << kip;
    EXPECT_NEAR(k.ilkDerinDelik, d.derinDelikler[0].derinlik, 1e-9) << kip;
  }
  const std::string metin = gorunenMetin();
  EXPECT_NE(
      metin.find("⚠ Çarpışma: 1 kesimde takımın sapı malzemeye girdi — kesici boyu 10.00 mm, kesim 20.00 mm "
                 "derin — ilk: \"Delme."),
      std::string::npos)
      << metin;
  EXPECT_NE(metin.find("⚠ Derin delik: 1 delik tek darbede 3×D'den derin — ilk: \"Delme."), std::string::npos)
      << metin;
  EXPECT_NE(metin.find("20.00 mm (3×D 18.00 mm) — Kademeli (G83) önerilir"), std::string::npos) << metin;
  EXPECT_EQ(metin.find("Çarpışma yok"), std::string::npos) << metin;
}

}  // namespace
}  // namespace zerka::cam_pencere::deneme

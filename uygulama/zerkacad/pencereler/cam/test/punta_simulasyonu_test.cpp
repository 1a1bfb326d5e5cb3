// A spot's chamfer is cutting the machinist asked for, not a collision: the simulation takes the
// spot's point as the cone it is and the part as the program means to leave it, with each spot's
// planned chamfer on its hole's rim; a spot that goes deeper than planned still touches the part.
#include "sim_fikstur.h"
#include "zerka/cam/delik.h"

namespace zerka::cam_pencere::deneme {
namespace {

using PuntaSimulasyonuTest = SimFikstur;

TEST_F(PuntaSimulasyonuTest, PuntaPahiCarpismaDegilDerinPuntaCarpisma) {
  using namespace geometri;
  const auto tasi = [](BrepGovde g, Vec3<double> v) {
    DonusumBilesen t;
    t.konum = v;
    return donustur(g, t);
  };
  cam.opBul(cep)->bastirildi = true;
  cam.opBul(carpan)->bastirildi = true;
  // The stock's plate with a Ø9 and a Ø12 hole through, its top at Z0.
  BrepGovde plaka = kutuOlustur(60, 50, 20);
  plaka = cikar(plaka, tasi(silindirOlustur(4.5, 40), {-10, 0, 0}));
  plaka = cikar(plaka, tasi(silindirOlustur(6, 40), {12, 5, 0}));
  govdeEkle(std::move(plaka), {0, 0, -10});
  // A Ø12 90° spot drill: its point opens Ø10 on the Ø9 hole 5 mm down with a 0.5 chamfer (4.5
  // without); on the Ø12 hole it goes its whole point, 6 mm, and opens just the hole.
  const int32_t no = cam.yeniTakimEkle(5);
  cam::Takim& t = *cam.takimBul(no);
  t.cap = 12;
  ASSERT_NEAR(cam::ucBoyu(t), 6, 1e-12);
  const uint32_t op = cam.opEkle(6);
  cam::CamOperasyon& o = *cam.opBul(op);
  o.takimId = uint32_t(no);
  o.geometri.noktalar = {{{-10, 0, 0}, true, false, 9, 20, true}, {{12, 5, 0}, true, false, 12, 20, true}};
  for (double pah : {0.5, 0.0}) {
    SCOPED_TRACE(pah);
    cam.opBul(op)->strateji.puntaPahi = pah;
    ASSERT_TRUE(cam.opHesapla(op));
    havuzuBitir();
    ASSERT_TRUE(cam.opBul(op)->yolGecerli) << cam.opBul(op)->mesaj;
    double enAlt = 1e300;
    for (const cam::Hamle& h : cam.opBul(op)->yol.hamleler)
      if (std::hypot(h.konum.x + 10, h.konum.y) < 1e-9) enAlt = std::min(enAlt, h.konum.z);
    EXPECT_NEAR(enAlt, -(4.5 + pah), 1e-9);
    ac(cam::KayitTuru::Operasyon, op);
    for (int kip : {0, 1, 2}) {
      KutukSimDurumu& k = kutukHazirla(kip);
      ASSERT_TRUE(k.hazir) << k.mesaj;
      hepsiniOy();
      EXPECT_EQ(k.temasSayisi, 0) << kip;
      EXPECT_EQ(k.carpismaSayisi, 0) << kip;
      EXPECT_GT(k.islenen, 0);
    }
    EXPECT_NE(gorunenMetin().find("Çarpışma yok"), std::string::npos);
    camSimulasyonunuSifirla();
  }
  // The spot 1 mm deeper than planned at the Ø9 hole: its cone cuts the rim past the chamfer, going
  // down and coming back up.
  for (cam::Hamle& h : cam.opBul(op)->yol.hamleler)
    if (std::hypot(h.konum.x + 10, h.konum.y) < 1e-9 && h.konum.z < -1) h.konum.z -= 1;
  ac(cam::KayitTuru::Operasyon, op);
  KutukSimDurumu& k = kutukHazirla(0);
  hepsiniOy();
  EXPECT_EQ(k.temasSayisi, 2);
  EXPECT_NE(gorunenMetin().find("⚠ Çarpışma: 2 hareketin takımı parçaya değdi"), std::string::npos);
}

}  // namespace
}  // namespace zerka::cam_pencere::deneme

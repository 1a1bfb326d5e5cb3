// Drilling to the holes' own ends: a through hole is drilled past its exit by the drill's point and
// the breakthrough margin, so that the full diameter comes out; a blind hole to its bottom. A drill
// whose diameter is not the hole's is named with the hole where the person looks. Both drilling
// records (the canned-cycle işlem and the drilling operation) are written, read back and the
// drill's lowest point at each hole taken from the program.
#include <cmath>
#include <numbers>
#include <string>

#include "delikli_parca.h"
#include "nc_okuyucu.h"
#include "zerka/cam/cam_secim.h"
#include "zerka/cam/delik.h"

namespace zerka::cam::deneme {
namespace {

const double kCot59 = 1.0 / std::tan(59.0 * std::numbers::pi / 180.0);

TEST(DelikTasmasiTest, BoydanBoyaDelikteMatkapUcuVePayKadarGecer) {
  const struct {
    uint8_t tip;
    double cap, ucAcisi;
    bool boydan;
    double pay, beklenen;
  } durumlar[] = {
      {4, 8.5, 118, true, 1.0, 4.25 * kCot59 + 1.0},  // drill, through
      {4, 10, 90, true, 0.0, 5.0},                    // a 90° point is as long as the radius
      {9, 6, 118, true, 2.0, 3 * kCot59 + 2.0},       // step drill
      {4, 8.5, 118, false, 1.0, 0.0},                 // blind: to its bottom
      {0, 10, 118, true, 1.0, 0.0},                   // an end mill is no drill
      {4, 8, 118, true, -1.0, 4 * kCot59},            // a negative margin counts as none
  };
  for (const auto& d : durumlar) {
    Takim t;
    t.tip = d.tip;
    t.cap = d.cap;
    t.ucAcisi = d.ucAcisi;
    EXPECT_NEAR(delikTasmasi(t, d.boydan, d.pay), d.beklenen, 1e-12) << int(d.tip) << " Ø" << d.cap;
  }
}

TEST(DelikTasmasiTest, MatkapCapiDeliktenFarkliysaAdlariylaSoylenir) {
  Takim matkap;
  matkap.numara = 7;
  matkap.ad = "Matkap Ø8.5";
  matkap.tip = 4;
  matkap.cap = 8.5;
  std::vector<DelikNoktasi> delikler(3);
  delikler[0] = {{25, 7, 30}, true, false, 10.0, 30};
  delikler[1] = {{25, -15, 30}, true, false, 8.45, 12};  // within 0.1 mm
  delikler[2] = {{-10, -3, 22}, true, false, 8.0, 22};
  const std::string m = matkapCapiUyarisi(matkap, delikler);
  EXPECT_NE(m.find("T7 \"Matkap Ø8.5\""), std::string::npos) << m;
  EXPECT_NE(m.find("delik 1 Ø10.000 (X25.000 Y7.000 Z30.000)"), std::string::npos) << m;
  EXPECT_EQ(m.find("delik 2"), std::string::npos) << m;
  EXPECT_NE(m.find("delik 3 Ø8.000"), std::string::npos) << m;
  // A hole whose diameter was not read, a matching drill, and a tool that is no drill say nothing.
  delikler[0].cap = 0;
  delikler[2].cap = 8.55;
  EXPECT_EQ(matkapCapiUyarisi(matkap, delikler), "");
  delikler[2].cap = 12;
  matkap.tip = 6;
  EXPECT_EQ(matkapCapiUyarisi(matkap, delikler), "");
}

class DelmeTest : public CamSahneTest {
 protected:
  // The part with the Ø8 through hole (top 30, exit at 0) and the Ø6 blind hole (top 30, bottom
  // 18) picked on their walls, drilled with T7 (Matkap Ø8.5) by an işlem or an operation with the
  // breakthrough margin `pay`, in a set-up whose frame stands at (-36, -34, -1). The program's
  // lowest drill point at each hole, in the frame, and the record's message.
  void delVeOku(bool islemle, double pay, double (&enAlt)[2], std::string& mesaj) {
    const VarlikId g =
        govdeEkle(DelikliParca::govde(), {DelikliParca::kX, DelikliParca::kY, DelikliParca::kZ});
    const Dugum& d = *sahne.dugum(g);
    const uint32_t po = cam.parcaOpEkle();
    cam.parcaOpBul(po)->orijin = kCerceve;
    const int duvar[2] = {DelikliParca::duvarlar(d, kDelikler[0]).front(),
                          DelikliParca::duvarlar(d, kDelikler[1]).front()};
    if (islemle) {
      const uint32_t k = cam.islemEkle(2);
      sahne.sec({g, duvar[0]}, false);
      sahne.sec({g, duvar[1]}, true);
      CamIslem& i = *cam.islemBul(k);
      cam.geometriAta(i);
      ASSERT_EQ(i.delikler.size(), 2u) << i.mesaj;
      EXPECT_TRUE(i.delikler[0].boydan);
      EXPECT_FALSE(i.delikler[1].boydan);
      i.takimNo = 7;
      i.delikGecisPayi = pay;
      ASSERT_TRUE(cam.hesapla(k)) << i.mesaj;
      havuzuBitir();
      ASSERT_FALSE(cam.islemBul(k)->yol.bos()) << cam.islemBul(k)->mesaj;
      mesaj = cam.islemBul(k)->mesaj;
    } else {
      const uint32_t k = cam.opEkle(7);
      cam.opBul(k)->takimId = 7;
      cam.opBul(k)->strateji.delikGecisPayi = pay;
      CamSecimSistemi& secim = cam.secimSistemi();
      secim.secimBaslat(*cam.opBul(k), 3, {});
      for (int n = 0; n < 2; ++n) {
        const Vec3<double> v = kDelikler[n] + Vec3<double>{kRadyus[n], 0, -5};
        secim.tiklamaIsle({g, duvar[n]}, 1, [v](Vec3<float>& a, Vec3<float>& nrm) {
          a = {float(v.x), float(v.y), float(v.z)};
          nrm = {-1, 0, 0};
          return true;
        });
      }
      secim.secimBitir();
      ASSERT_EQ(cam.opBul(k)->geometri.noktalar.size(), 2u);
      EXPECT_TRUE(cam.opBul(k)->geometri.noktalar[0].boydan);
      EXPECT_FALSE(cam.opBul(k)->geometri.noktalar[1].boydan);
      ASSERT_TRUE(cam.opHesapla(k));
      havuzuBitir();
      ASSERT_TRUE(cam.opBul(k)->yolGecerli) << cam.opBul(k)->mesaj;
      mesaj = cam.opBul(k)->mesaj;
    }
    const NcOkumasi oku = ncOku(cam.gkodMetni());
    ASSERT_TRUE(oku.hatalar.empty()) << oku.hatalar.front();
    enAlt[0] = enAlt[1] = 1e300;
    for (const NcHamlesi& h : oku.hamleler)
      for (int n = 0; n < 2; ++n) {
        const Vec3<double> m = kDelikler[n] - kCerceve;
        if (!h.hizli && std::hypot(h.b.x - m.x, h.b.y - m.y) < 1e-3) enAlt[n] = std::min(enAlt[n], h.b.z);
      }
  }

  static constexpr Vec3<double> kCerceve{-36, -34, -1};
  static constexpr Vec3<double> kDelikler[2] = {{25, 7, 30}, {25, -15, 30}};
  static constexpr double kRadyus[2] = {4, 3};
};

TEST_F(DelmeTest, IslemBoydanBoyaDeligiCikisinAltinaKadarDeler) {
  double enAlt[2];
  std::string mesaj;
  delVeOku(true, 1.0, enAlt, mesaj);
  // Through: the exit at world 0 less the Ø8.5 drill's point and 1 mm; blind: its bottom at 18.
  EXPECT_NEAR(enAlt[0], 0 - 4.25 * kCot59 - 1.0 - kCerceve.z, 0.0006);
  EXPECT_NEAR(enAlt[1], 18 - kCerceve.z, 0.0006);
  // The drill is not the holes' size: it and both holes are named where the record's state shows.
  EXPECT_NE(mesaj.find("T7 \"Matkap Ø8.5\""), std::string::npos) << mesaj;
  EXPECT_NE(mesaj.find("delik 1 Ø8.000"), std::string::npos) << mesaj;
  EXPECT_NE(mesaj.find("delik 2 Ø6.000"), std::string::npos) << mesaj;
}

TEST_F(DelmeTest, OperasyonBoydanBoyaDeligiGecisPayiylaDeler) {
  double enAlt[2];
  std::string mesaj;
  delVeOku(false, 2.5, enAlt, mesaj);
  EXPECT_NEAR(enAlt[0], 0 - 4.25 * kCot59 - 2.5 - kCerceve.z, 0.0006);
  EXPECT_NEAR(enAlt[1], 18 - kCerceve.z, 0.0006);
  EXPECT_NE(mesaj.find("T7 \"Matkap Ø8.5\""), std::string::npos) << mesaj;
  EXPECT_NE(mesaj.find("delik 1 Ø8.000"), std::string::npos) << mesaj;
}

}  // namespace
}  // namespace zerka::cam::deneme

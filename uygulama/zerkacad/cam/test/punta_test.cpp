// Spot drilling: a spot goes down until the tool's point is as wide as the hole (and a chamfer the
// person sets), never deeper than the point and never to the hole's depth; a spot wider than its
// hole is named at compute and in the written program. The spot operation takes the library's
// spot drill, and a new tool made from a hole operation is of the operation's kind.
#include <cmath>
#include <numbers>
#include <string>

#include "blok_parca.h"
#include "nc_okuyucu.h"
#include "zerka/cam/cam_secim.h"
#include "zerka/cam/delik.h"
#include "zerka/cam/gkod.h"
#include "zerka/cam/katalog.h"

namespace zerka::cam::deneme {
namespace {

Takim takimYap(uint8_t tip, double cap, double ucAcisi) {
  Takim t;
  t.tip = tip;
  t.cap = cap;
  t.ucAcisi = ucAcisi;
  return t;
}

TEST(PuntaOlcusuTest, UcDelikCapinaUlasincaDururUcundanDerineInmez) {
  const double L118 = 2.5 / std::tan(59.0 * std::numbers::pi / 180.0);  // a Ø5 118° drill's point
  const struct {
    uint8_t tip;
    double cap, ucAcisi, delik, pah, yedek, derinlik, puntaCapi;
  } durumlar[] = {
      {5, 8, 90, 6.8, 0, 0, 3.4, 6.8},          // Ø6.8 with a 90° point: 3.4 deep
      {5, 8, 90, 12, 0, 0, 4, 8},               // wider than the tool: the whole point, Ø8
      {5, 8, 90, 6.8, 0.5, 0, 3.9, 7.8},        // a 0.5 chamfer opens the mouth to Ø7.8
      {5, 8, 90, 6.8, 1.0, 0, 4, 8},            // a chamfer past the point stops at the point
      {5, 8, 90, 6.8, -1.0, 0, 3.4, 6.8},       // a negative chamfer counts as none
      {4, 5, 118, 4, 0, 0, 4 / 5.0 * L118, 4},  // a drill spots with its own point
      {4, 5, 118, 6.8, 0, 0, L118, 5},          // ... no deeper than it
      {14, 6, 120, 3, 0, 0, 1.5 / std::tan(std::numbers::pi / 3), 3},  // centre drill
      {5, 8, 90, 0, 0, 2, 2, 4},      // diameter not read: the fallback depth
      {5, 8, 90, 0, 0, 25, 4, 8},     // ... within the point
      {0, 10, 118, 6.8, 0, 5, 0, 0},  // an end mill has no point: no spot
  };
  for (const auto& d : durumlar) {
    const PuntaOlcusu p = puntaOlcusu(takimYap(d.tip, d.cap, d.ucAcisi), d.delik, d.pah, d.yedek);
    EXPECT_NEAR(p.derinlik, d.derinlik, 1e-12) << int(d.tip) << " Ø" << d.cap << " delik Ø" << d.delik;
    EXPECT_NEAR(p.cap, d.puntaCapi, 1e-12) << int(d.tip) << " Ø" << d.cap << " delik Ø" << d.delik;
  }
}

class PuntaTest : public CamSahneTest {
 protected:
  static constexpr Vec3<double> kCerceve{-5, -7, 2};

  // The block in a set-up whose frame stands at kCerceve, its three holes picked on their walls
  // by a spot operation (islemle false) or a drilling işlem with the spot cycle; computed with
  // tool `takimNo` and chamfer `pah`. The program's lowest point at each hole, in the frame, and
  // the record's message; false when the compute was refused (the message says why).
  bool puntala(bool islemle, int32_t takimNo, double pah, double (&enAlt)[3], std::string& mesaj,
               uint32_t* opKimlik = nullptr) {
    const VarlikId g = govdeEkle(BlokParca::govde());
    const Dugum& d = *sahne.dugum(g);
    const uint32_t po = cam.parcaOpEkle();
    cam.parcaOpBul(po)->orijin = kCerceve;
    int duvar[3];
    for (int n = 0; n < 3; ++n) {
      duvar[n] = BlokParca::duvar(d, BlokParca::kDelikler[n]);
      EXPECT_NE(duvar[n], 0) << n;
    }
    if (islemle) {
      const uint32_t k = cam.islemEkle(2);
      for (int n = 0; n < 3; ++n) sahne.sec({g, duvar[n]}, n > 0);
      CamIslem& i = *cam.islemBul(k);
      i.delikDongusu = 0;
      i.takimNo = takimNo;
      cam.geometriAta(i);
      EXPECT_EQ(i.delikler.size(), 3u) << i.mesaj;
      if (!cam.hesapla(k)) {
        mesaj = i.mesaj;
        return false;
      }
      havuzuBitir();
      mesaj = cam.islemBul(k)->mesaj;
      if (cam.islemBul(k)->yol.bos()) return false;
    } else {
      const uint32_t k = cam.opEkle(6);
      if (opKimlik) *opKimlik = k;
      if (takimNo) cam.opBul(k)->takimId = uint32_t(takimNo);
      cam.opBul(k)->strateji.puntaPahi = pah;
      CamSecimSistemi& secim = cam.secimSistemi();
      secim.secimBaslat(*cam.opBul(k), 3, {});
      for (int n = 0; n < 3; ++n) {
        const BlokParca::Delik& h = BlokParca::kDelikler[n];
        const Vec3<double> v = h.ust + Vec3<double>{h.cap / 2, 0, -3};
        secim.tiklamaIsle({g, duvar[n]}, 1, [v](Vec3<float>& a, Vec3<float>& nrm) {
          a = {float(v.x), float(v.y), float(v.z)};
          nrm = {-1, 0, 0};
          return true;
        });
      }
      secim.secimBitir();
      EXPECT_EQ(cam.opBul(k)->geometri.noktalar.size(), 3u);
      if (!cam.opHesapla(k)) {
        mesaj = cam.opBul(k)->mesaj;
        return false;
      }
      havuzuBitir();
      mesaj = cam.opBul(k)->mesaj;
      if (!cam.opBul(k)->yolGecerli) return false;
    }
    const NcOkumasi oku = ncOku(cam.gkodMetni());
    EXPECT_TRUE(oku.hatalar.empty()) << oku.hatalar.front();
    for (double& z : enAlt) z = 1e300;
    for (const NcHamlesi& h : oku.hamleler)
      for (int n = 0; n < 3; ++n) {
        const Vec3<double> m = BlokParca::kDelikler[n].ust - kCerceve;
        if (!h.hizli && std::hypot(h.b.x - m.x, h.b.y - m.y) < 1e-3) enAlt[n] = std::min(enAlt[n], h.b.z);
      }
    return true;
  }
};

TEST_F(PuntaTest, OperasyonKutuphaneninPuntasiylaDelikCapinaKadarIner) {
  double enAlt[3];
  std::string mesaj;
  uint32_t k = 0;
  ASSERT_TRUE(puntala(false, 0, 0.0, enAlt, mesaj, &k)) << mesaj;
  // The library's spot drill, T5 "Punta Ø8 90°", not the Ø5 drill.
  EXPECT_EQ(cam.opBul(k)->takimId, 5u);
  // Ø12 through the boss: the whole Ø8 point, 4 mm, not 65 mm; the Ø6.8 blind holes: 3.4 mm.
  EXPECT_NEAR(enAlt[0], 65 - 4 - kCerceve.z, 1e-3);
  EXPECT_NEAR(enAlt[1], 38 - 3.4 - kCerceve.z, 1e-3);
  EXPECT_NEAR(enAlt[2], 38 - 3.4 - kCerceve.z, 1e-3);
  // No spot is wider than its hole: nothing to say, at compute or in the program.
  EXPECT_EQ(mesaj, "");
  NcDenetimi denetim;
  cam.gkodMetni(&denetim);
  EXPECT_TRUE(denetim.uyarilar.empty()) << ncDenetimMetni(denetim);
}

TEST_F(PuntaTest, PahliPuntaDeliktenGenissAdiylaSoylenir) {
  double enAlt[3];
  std::string mesaj;
  ASSERT_TRUE(puntala(false, 0, 0.5, enAlt, mesaj)) << mesaj;
  EXPECT_NEAR(enAlt[0], 65 - 4 - kCerceve.z, 1e-3);
  EXPECT_NEAR(enAlt[1], 38 - 3.9 - kCerceve.z, 1e-3);
  EXPECT_NEAR(enAlt[2], 38 - 3.9 - kCerceve.z, 1e-3);
  // The two Ø6.8 holes open to Ø7.8. The Ø12 hole would need Ø13 for its chamfer, more than the
  // Ø8 point opens: it keeps its rim, and that is said too, with the widths.
  const std::string genis = mesaj.substr(0, mesaj.find(" · "));
  EXPECT_NE(genis.find("T5 \"Punta Ø8 90°\""), std::string::npos) << mesaj;
  EXPECT_NE(genis.find("delik 2 Ø6.800 → Ø7.800"), std::string::npos) << mesaj;
  EXPECT_NE(genis.find("delik 3 Ø6.800 → Ø7.800"), std::string::npos) << mesaj;
  EXPECT_EQ(genis.find("delik 1"), std::string::npos) << mesaj;
  const std::string pahsiz =
      "Punta 0.500 mm pahı veremez: T5 \"Punta Ø8 90°\" ucu en çok Ø8.000 açar — delik 1 Ø12.000 (Ø13.000 "
      "gerekir)";
  EXPECT_NE(mesaj.find(" · " + pahsiz), std::string::npos) << mesaj;
  // The writer names it too: in the program at the section's head and in its report.
  NcDenetimi denetim;
  const std::string nc = cam.gkodMetni(&denetim);
  ASSERT_EQ(denetim.uyarilar.size(), 1u);
  EXPECT_NE(denetim.uyarilar[0].metin.find("delik 2 Ø6.800 → Ø7.800"), std::string::npos);
  EXPECT_NE(denetim.uyarilar[0].metin.find(pahsiz), std::string::npos);
  EXPECT_NE(nc.find("(UYARI: Punta delikten genis"), std::string::npos) << nc;
  EXPECT_NE(nc.find("Punta 0.500 mm pahi veremez: T5 \"Punta O8 90deg\" ucu en cok O8.000 acar - delik 1 "
                    "O12.000 [O13.000 gerekir]"),
            std::string::npos)
      << nc;
  EXPECT_NE(ncDenetimMetni(denetim).find("Punta delikten geniş"), std::string::npos);
  EXPECT_NE(ncDenetimMetni(denetim).find(pahsiz), std::string::npos);
  EXPECT_FALSE(denetim.bos());
}

TEST_F(PuntaTest, IslemPuntaDongusuDeDelikCapinaKadarIner) {
  double enAlt[3];
  std::string mesaj;
  ASSERT_TRUE(puntala(true, 5, 0.0, enAlt, mesaj)) << mesaj;
  EXPECT_NEAR(enAlt[0], 65 - 4 - kCerceve.z, 1e-3);
  EXPECT_NEAR(enAlt[1], 38 - 3.4 - kCerceve.z, 1e-3);
  EXPECT_NEAR(enAlt[2], 38 - 3.4 - kCerceve.z, 1e-3);
  EXPECT_EQ(mesaj, "");
}

TEST_F(PuntaTest, UcsuzTakimlaPuntaReddedilir) {
  double enAlt[3];
  std::string mesaj;
  EXPECT_FALSE(puntala(false, 1, 0.0, enAlt, mesaj)) << mesaj;
  EXPECT_NE(mesaj.find("uçlu takım"), std::string::npos) << mesaj;
  EXPECT_NE(mesaj.find("T1 \"Parmak Freze Ø10\""), std::string::npos) << mesaj;
}

TEST_F(PuntaTest, PuntaTakimiOlmayanKutuphanedeMatkapYeniTakimOperasyonunTuru) {
  // Without a spot drill in the library the spot operation keeps the Ø5 drill.
  std::erase_if(cam.takimlar(), [](const Takim& t) { return puntaTakimiMi(t); });
  EXPECT_EQ(cam.opBul(cam.opEkle(6))->takimId, 6u);
  EXPECT_EQ(cam.opBul(cam.opEkle(7))->takimId, 6u);

  // A new tool made for an operation is of the operation's kind, with the kind's point.
  const struct {
    uint8_t opTip, takimTip;
    double ucAcisi;
    const char* ad;
  } durumlar[] = {
      {6, 5, 90, "Punta Matkap Ø10"}, {7, 4, 118, "Matkap Ø10"},     {8, 4, 118, "Matkap Ø10 (2)"},
      {10, 6, 118, "Kılavuz Ø10"},    {16, 7, 118, "Rayba Ø10 (2)"}, {1, 0, 118, "Parmak Freze Ø10 (2)"},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(opTakimTipi(d.opTip), d.takimTip) << int(d.opTip);
    const int32_t n = cam.yeniTakimEkle(opTakimTipi(d.opTip));
    const Takim* t = cam.takimBul(n);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tip, d.takimTip) << int(d.opTip);
    EXPECT_EQ(t->ucAcisi, d.ucAcisi) << int(d.opTip);
    EXPECT_EQ(t->ad, d.ad) << int(d.opTip);
  }
}

}  // namespace
}  // namespace zerka::cam::deneme

// A pocket picked by its floor whose sides open to the outside of the part (a slot's ends with no
// wall above them) is cut through them to the stock's edge; sides with a wall keep the tool a
// radius off. The program is read back and walked through a height map of the test's own.
#include <cmath>
#include <string>

#include "cam_sahne_fikstur.h"
#include "nc_okuyucu.h"
#include "stok_izgarasi.h"
#include "zerka/cam/cam_secim.h"

namespace zerka::cam::deneme {
namespace {

class AcikCepTest : public CamSahneTest {
 protected:
  // A 150 x 100 x 50 block from the origin up with a slot 20 wide (y 40..60) and 8 deep across
  // its top from x0 to x1 (past the block's ends where it opens there), picked by its floor as a
  // pocket cut with T1 (Ø10 end mill); in a set-up turned upside down when `ters` (the slot then
  // across the bottom, cut from below).
  uint32_t yuvaCep(double x0, double x1, bool ters = false) {
    using namespace geometri;
    const auto tasi = [](BrepGovde g, Vec3<double> v) {
      DonusumBilesen t;
      t.konum = v;
      return donustur(g, t);
    };
    const double zYuva = ters ? 4 : 46;
    const VarlikId g = govdeEkle(cikar(tasi(kutuOlustur(150, 100, 50), {75, 50, 25}),
                                       tasi(kutuOlustur(x1 - x0, 20, 8), {(x0 + x1) / 2, 50, zYuva})));
    govde_ = g;
    const uint32_t po = cam.parcaOpEkle();
    if (ters) {
      PartOperasyon& p = *cam.parcaOpBul(po);
      p.zEkseni = {0, 0, -1};
      p.xEkseni = {1, 0, 0};
      p.orijin = {0, 100, 0};
    }
    const uint32_t k = cam.opEkle(1);
    cam.opBul(k)->takimId = 1;
    // The floor, not the block's top or bottom: the planar face facing the slot's open side at the
    // floor's height.
    int yuz = 0;
    for (int f = 1; f <= 64 && !yuz; ++f) {
      geometri::YuzBilgisi b;
      if (!sahne.dugum(g)->govde->yuzBilgisi(f, b)) break;
      if (b.duzlem && std::abs(b.normal.z - (ters ? -1.0 : 1.0)) < 1e-9 &&
          std::abs(b.merkez.z - (ters ? 8 : 42)) < 1e-6)
        yuz = f;
    }
    EXPECT_NE(yuz, 0);
    CamSecimSistemi& secim = cam.secimSistemi();
    secim.secimBaslat(*cam.opBul(k), 1, {});
    const Vec3<double> v{(std::max(x0, 0.0) + std::min(x1, 150.0)) / 2, 50, ters ? 8.0 : 42.0};
    secim.tiklamaIsle({g, yuz}, 1, [v, ters](Vec3<float>& a, Vec3<float>& n) {
      a = {float(v.x), float(v.y), float(v.z)};
      n = {0, 0, ters ? -1.0f : 1.0f};
      return true;
    });
    secim.secimBitir();
    return k;
  }

  // The program read back and walked through the stock of the set-up (its frame's box).
  Izgara kesilmis(const Takim& t) {
    const PartOperasyon& p = cam.parcaOperasyonlari().front();
    Vec3<double> a, b;
    EXPECT_TRUE(cam.stokKutusu(p, a, b));
    const Vec3<double> pa =
                           cam.makineKoordinati({KayitTuru::Operasyon, cam.operasyonlar().front().kimlik}, a),
                       pb =
                           cam.makineKoordinati({KayitTuru::Operasyon, cam.operasyonlar().front().kimlik}, b);
    Izgara stok({std::min(pa.x, pb.x), std::min(pa.y, pb.y), std::min(pa.z, pb.z)},
                {std::max(pa.x, pb.x), std::max(pa.y, pb.y), std::max(pa.z, pb.z)});
    const NcOkumasi oku = ncOku(cam.gkodMetni());
    EXPECT_TRUE(oku.hatalar.empty()) << oku.hatalar.front();
    for (const NcHamlesi& h : oku.hamleler)
      if (!h.hizli) stok.kes(h.a, h.b, t.cap / 2, false);
    return stok;
  }

  VarlikId govde_ = VARLIK_YOK;
};

TEST_F(AcikCepTest, YuvaAcikUclarindanStogunKenarinaKadarKesilir) {
  const struct {
    double x0, x1;
    size_t acik;
    bool basAcik, sonAcik;
  } durumlar[] = {
      {-1, 151, 2, true, true},    // across the block: open at both ends
      {30, 151, 1, false, true},   // from x 30 out through the end at x 150
      {30, 120, 0, false, false},  // closed: walls at both ends
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(testing::Message() << "x " << d.x0 << ".." << d.x1);
    const uint32_t k = yuvaCep(d.x0, d.x1);
    ASSERT_EQ(cam.opBul(k)->geometri.acikKenarlar.size(), d.acik);
    ASSERT_TRUE(cam.opHesapla(k)) << cam.opBul(k)->mesaj;
    havuzuBitir();
    ASSERT_TRUE(cam.opBul(k)->yolGecerli) << cam.opBul(k)->mesaj;
    const Izgara stok = kesilmis(*cam.takimBul(1));
    // Down to the floor across the slot at its ends, beyond the block's end into the stock's
    // margin too; a closed end keeps its wall and the tool a radius off it.
    const double bas = std::max(d.x0, 0.0), son = std::min(d.x1, 150.0);
    for (double y : {40.2, 45.0, 50.0, 55.0, 59.8}) {
      if (d.basAcik) {
        EXPECT_LE(stok.tepe(0.1, y), 42 + 1e-9) << "y " << y;
        EXPECT_LE(stok.tepe(-0.9, y), 42 + 1e-9) << "y " << y;
      } else {
        EXPECT_GE(stok.tepe(bas - 0.2, y), 51 - 1e-9) << "y " << y;
      }
      if (d.sonAcik) {
        EXPECT_LE(stok.tepe(149.9, y), 42 + 1e-9) << "y " << y;
        EXPECT_LE(stok.tepe(150.9, y), 42 + 1e-9) << "y " << y;
      } else {
        EXPECT_GE(stok.tepe(son + 0.2, y), 51 - 1e-9) << "y " << y;
      }
    }
    // The slot's side walls stand whole all along.
    for (double x : {-0.9, 0.1, 75.0, 149.9, 150.9})
      for (double y : {39.8, 60.2}) EXPECT_GE(stok.tepe(x, y), 51 - 1e-9) << "x " << x << " y " << y;
    cam.opSil(k);
    cam.parcaOpSil(cam.parcaOperasyonlari().front().kimlik);
    sahne.sil(govde_);
  }
}

TEST_F(AcikCepTest, AltYuzdekiYuvaTersKurulumdaIkiUcundanAcilir) {
  const uint32_t k = yuvaCep(-1, 151, true);
  const OperasyonGeometrisi& g = cam.opBul(k)->geometri;
  ASSERT_EQ(g.acikKenarlar.size(), 2u);
  ASSERT_TRUE(cam.opHesapla(k)) << cam.opBul(k)->mesaj;
  havuzuBitir();
  ASSERT_TRUE(cam.opBul(k)->yolGecerli) << cam.opBul(k)->mesaj;
  // In the turned frame (X along world X, Y along world -Y from y 100, Z down from the bottom) the
  // slot runs from X 0 to 150 at Y 40..60 with its floor at Z -8.
  const Izgara stok = kesilmis(*cam.takimBul(1));
  for (double x : {-0.9, 0.1, 75.0, 149.9, 150.9}) {
    for (double y : {40.2, 50.0, 59.8}) EXPECT_LE(stok.tepe(x, y), -8 + 1e-9) << "x " << x << " y " << y;
    for (double y : {39.8, 60.2}) EXPECT_GE(stok.tepe(x, y), 1 - 1e-9) << "x " << x << " y " << y;
  }
}

}  // namespace
}  // namespace zerka::cam::deneme

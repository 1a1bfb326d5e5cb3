// A new user's job through the CAM system: a cube standing in a larger stock, a set-up whose
// origin sits at the stock's corner with a raised safety plane, a pocket picked on the face it
// floors, two holes picked on the top, a 3D finish; the NC program is read back by an independent
// reader and checked move by move against the stock in the machining axis system.
#include <algorithm>
#include <cmath>

#include "cam_sahne_fikstur.h"
#include "nc_okuyucu.h"
#include "zerka/cam/cam_secim.h"

namespace zerka::cam::deneme {
namespace {

using KurulumIsiTest = CamSahneTest;

TEST_F(KurulumIsiTest, CepDelikVeFinisMakinedeCalisir) {
  // A 20 mm cube on the table, centred on the world's Z axis; a 64 x 44 x 22 stock around it.
  const VarlikId g = kutuEkle({}, 10.0f);
  const Dugum* d = sahne.dugum(g);
  const double kx = 0.5 * double(d->kutu.min.x + d->kutu.maks.x),
               ky = 0.5 * double(d->kutu.min.y + d->kutu.maks.y);
  sahne.dugum(g)->donusum.konum = sahne.dugum(g)->donusum.konum - Vec3<double>{kx, ky, 0};
  const int ust = yuzBul(g, {0, 0, 1});
  const uint32_t po = cam.parcaOpEkle();
  PartOperasyon& p = *cam.parcaOpBul(po);
  p.orijin = {-32, -22, 0};
  p.guvenlikDuzlemi = 60;
  p.takimDegisimPozisyonu = {0, 0, 150};
  p.stok.boyut = {64, 44, 22};
  p.stok.orijin = {-32, -22, 0};

  // The pocket's face picked: it is the floor (the stock stands 2 mm above it).
  const uint32_t cep = cam.opEkle(1);
  cam.opBul(cep)->takimId = 2;  // 6 mm end mill
  cam.opBul(cep)->strateji.kesimDerinligi = 1;
  CamSecimSistemi& secim = cam.secimSistemi();
  secim.secimBaslat(*cam.opBul(cep), 1, {});
  secim.tiklamaIsle({g, ust}, 1, nullptr);
  EXPECT_NEAR(cam.opBul(cep)->geometri.altZ, 20, 1e-6);
  EXPECT_NEAR(cam.opBul(cep)->geometri.ustZ, 22, 1e-6);

  // Two holes picked on the top: each keeps its picked Z as its top.
  const uint32_t delme = cam.opEkle(7);
  cam.opBul(delme)->geometri.derinlik = 6;
  secim.secimBaslat(*cam.opBul(delme), 3, {});
  for (Vec3<float> nokta : {Vec3<float>{-5, -5, 20}, Vec3<float>{5, 4, 20}})
    secim.tiklamaIsle({g, ust}, 1, [nokta](Vec3<float>& a, Vec3<float>& n) {
      a = nokta;
      n = {0, 0, 1};
      return true;
    });
  secim.secimBitir();
  ASSERT_EQ(cam.opBul(delme)->geometri.noktalar.size(), 2u);
  EXPECT_NEAR(cam.opBul(delme)->geometri.ustZ, 20, 1e-6);

  // A parallel finish over the body with a 6 mm ball.
  sahne.sec({g, 0}, false);
  const uint32_t finis = cam.islemEkle(4);
  cam.geometriAta(*cam.islemBul(finis));
  cam.islemBul(finis)->yanalHatve = 0.5;

  ASSERT_TRUE(cam.opHesapla(cep));
  ASSERT_TRUE(cam.opHesapla(delme));
  ASSERT_TRUE(cam.hesapla(finis));
  havuzuBitir();
  ASSERT_TRUE(cam.opBul(cep)->yolGecerli) << cam.opBul(cep)->mesaj;
  ASSERT_TRUE(cam.opBul(delme)->yolGecerli) << cam.opBul(delme)->mesaj;
  ASSERT_FALSE(cam.islemBul(finis)->yol.bos()) << cam.islemBul(finis)->mesaj;

  NcDenetimi denetim;
  const std::string nc = cam.gkodMetni(&denetim);
  EXPECT_TRUE(denetim.carpmalar.empty()) << hizliCarpmaMetni(denetim);
  const NcOkumasi oku = ncOku(nc);
  ASSERT_TRUE(oku.hatalar.empty()) << oku.hatalar.front();
  ASSERT_GT(oku.hamleler.size(), 50u);

  // In the machining axis system the stock spans [0, 64] x [0, 44] x [0, 22].
  const double stokUst = 22, guvenlik = 60, tol = 1e-6;
  const auto stoktaMi = [&](double x, double y) { return x > -3 && x < 67 && y > -3 && y < 47; };
  int delikDalisi = 0;
  for (const NcHamlesi& h : oku.hamleler) {
    if (h.hizli) {
      const bool yana = std::hypot(h.b.x - h.a.x, h.b.y - h.a.y) > 1e-6;
      // A retract straight up leaves the way the tool went in; every other rapid over the stock
      // (the 3 mm tool radius included) runs above its top: sampled along.
      if (!yana && h.b.z >= h.a.z) continue;
      for (int k = 0; k <= 20; ++k) {
        const Vec3<double> q = h.a + (h.b - h.a) * (k / 20.0);
        if (stoktaMi(q.x, q.y)) {
          EXPECT_GE(q.z, stokUst - tol) << "N" << h.satir;
        }
      }
      // A rapid that travels sideways does it at the safety plane or above.
      if (yana && stoktaMi(h.b.x, h.b.y)) {
        EXPECT_GE(std::min(h.a.z, h.b.z), guvenlik - tol) << "N" << h.satir;
      }
      continue;
    }
    // Every cut lies inside the stock, never at table level outside it.
    for (const Vec3<double>& q : {h.a, h.b}) {
      EXPECT_GE(q.x, -tol) << "N" << h.satir;
      EXPECT_LE(q.x, 64 + tol) << "N" << h.satir;
      EXPECT_GE(q.y, -tol) << "N" << h.satir;
      EXPECT_LE(q.y, 44 + tol) << "N" << h.satir;
      EXPECT_GE(q.z, -tol) << "N" << h.satir;
    }
    // The holes at machining (27, 17) and (37, 26): drilled downward from 5 above their top to 6
    // below it.
    for (const Vec3<double>& del : {Vec3<double>{27, 17, 0}, Vec3<double>{37, 26, 0}})
      if (std::hypot(h.b.x - del.x, h.b.y - del.y) < 1e-6 &&
          std::hypot(h.a.x - del.x, h.a.y - del.y) < 1e-6 && h.b.z < stokUst) {
        EXPECT_LT(h.b.z, h.a.z) << "N" << h.satir << " drills upward";
        EXPECT_NEAR(h.a.z, 25, 1e-6) << "N" << h.satir;
        EXPECT_NEAR(h.b.z, 14, 1e-6) << "N" << h.satir;
        ++delikDalisi;
      }
  }
  EXPECT_EQ(delikDalisi, 2);
  // The set-up's tool-change position and safety plane are in the program.
  EXPECT_NE(nc.find("G00 Z150.000"), std::string::npos);
  EXPECT_NE(nc.find("G00 X0.000 Y0.000"), std::string::npos);
  EXPECT_NE(nc.find("G00 Z60.000"), std::string::npos);
}

}  // namespace
}  // namespace zerka::cam::deneme

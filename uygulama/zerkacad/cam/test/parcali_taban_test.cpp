// A pocket floor left in pieces by several cuts (a rounded pocket widened by a box and a cylinder
// at the same depth, with a boss standing in it) is picked whole from any of its faces: the
// contour is the outline of all of them, the boss an island, and the program read back cuts every
// piece to the floor.
#include <cmath>
#include <numbers>
#include <string>

#include "blok_parca.h"
#include "nc_okuyucu.h"
#include "stok_izgarasi.h"
#include "zerka/cam/cam_secim.h"
#include "zerka/geometri/bolge.h"

namespace zerka::cam::deneme {
namespace {

class ParcaliTabanTest : public CamSahneTest {
 protected:
  // 100 x 80 x 30 from the origin up; a 50 x 30 pocket with corners R6 at (50, 40), a 20 x 40 box
  // at (30, 40) and a Ø16 cylinder at (75, 40), all 10 deep (floor at Z 20); a Ø8 boss at (50, 40)
  // on the floor up to Z 26.
  static geometri::BrepGovde govde() {
    using namespace geometri;
    BrepGovde g = BlokParca::tasi(kutuOlustur(100, 80, 30), {50, 40, 15});
    g = cikar(g, BlokParca::yuvarlakKutu(50, 30, 6, {50, 40, 20}, 20));
    g = cikar(g, BlokParca::tasi(kutuOlustur(20, 40, 20), {30, 40, 30}));
    g = cikar(g, BlokParca::tasi(silindirOlustur(8, 20), {75, 40, 30}));
    return birlestir(g, BlokParca::tasi(silindirOlustur(4, 6), {50, 40, 23}));
  }
};

TEST_F(ParcaliTabanTest, BirYuzuSecilenTabanButunAlinir) {
  const VarlikId g = govdeEkle(govde());
  const Dugum& d = *sahne.dugum(g);
  // The floor's pieces, and their area together.
  std::vector<int> parcalar;
  double alan = 0;
  for (int f = 1; f <= 256; ++f) {
    geometri::YuzBilgisi b;
    if (!d.govde->yuzBilgisi(f, b)) break;
    if (b.duzlem && b.normal.z > 0.99 && std::abs(b.merkez.z - 20) < 1e-6) {
      parcalar.push_back(f);
      alan += b.alan;
    }
  }
  ASSERT_GE(parcalar.size(), 2u) << "the fixture's floor is one face";
  cam.parcaOpEkle();
  for (int secilen : {parcalar.front(), parcalar.back()}) {
    SCOPED_TRACE(testing::Message() << "face " << secilen);
    const uint32_t k = cam.opEkle(1);
    cam.opBul(k)->takimId = 2;  // Ø6 end mill
    CamSecimSistemi& secim = cam.secimSistemi();
    secim.secimBaslat(*cam.opBul(k), 1, {});
    secim.tiklamaIsle({g, secilen}, 1, [](Vec3<float>& a, Vec3<float>& n) {
      a = {50, 40, 20};
      n = {0, 0, 1};
      return true;
    });
    secim.secimBitir();
    const OperasyonGeometrisi& geo = cam.opBul(k)->geometri;
    ASSERT_EQ(geo.konturlar.size(), 1u);
    // The outline of all the pieces less the boss: the floor's area.
    double alinan = std::abs(geometri::poligonAlani(geo.konturlar[0]));
    for (const auto& a : geo.adalar) alinan -= std::abs(geometri::poligonAlani(a));
    EXPECT_NEAR(alinan, alan, 0.005 * alan);
    ASSERT_EQ(geo.adalar.size(), 1u);
    EXPECT_NEAR(std::abs(geometri::poligonAlani(geo.adalar[0])), 16 * std::numbers::pi,
                0.01 * 16 * std::numbers::pi);
    EXPECT_TRUE(geo.acikKenarlar.empty());

    ASSERT_TRUE(cam.opHesapla(k)) << cam.opBul(k)->mesaj;
    havuzuBitir();
    ASSERT_TRUE(cam.opBul(k)->yolGecerli) << cam.opBul(k)->mesaj;
    Vec3<double> a, b;
    ASSERT_TRUE(cam.stokKutusu(cam.parcaOperasyonlari().front(), a, b));
    Izgara stok(a, b);
    const NcOkumasi oku = ncOku(cam.gkodMetni());
    ASSERT_TRUE(oku.hatalar.empty()) << oku.hatalar.front();
    for (const NcHamlesi& h : oku.hamleler)
      if (!h.hizli) stok.kes(h.a, h.b, 3, false);
    // Each piece down to the floor: the rounded pocket, the box's end and the cylinder's side.
    for (const Vec2<double> p :
         {Vec2<double>{38, 40}, Vec2<double>{30, 55}, Vec2<double>{30, 25}, Vec2<double>{78, 40}})
      EXPECT_LE(stok.tepe(p.x, p.y), 20 + 1e-9) << p.x << " " << p.y;
    // The boss stands.
    EXPECT_GE(stok.tepe(50, 40), 26 - 1e-9);
    cam.opSil(k);
  }
}

}  // namespace
}  // namespace zerka::cam::deneme

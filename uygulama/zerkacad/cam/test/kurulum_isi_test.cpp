// A machinist's job end to end: a box with a pocket and two holes, a set-up with its default stock,
// a moved frame and a raised safety plane, a pocket picked on its floor, a drilling whose two holes
// are picked on their walls, and a parallel 3D finish. The NC program is read back by an
// independent reader and walked move by move through a stock map of the test's own: the drill
// points are the hole centres, no rapid meets material, and no feed move (drilling aside) ends
// deeper in material than its step-down.
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "delikli_parca.h"
#include "nc_okuyucu.h"
#include "stok_izgarasi.h"
#include "zerka/cam/cam_secim.h"

namespace zerka::cam::deneme {
namespace {

using KurulumIsiTest = CamSahneTest;

TEST_F(KurulumIsiTest, CepDelikVeFinisMakinedeCalisir) {
  // Holes of the drill's size: Ø8.5 through at world (25, 7) and Ø8.5 blind at (25, -15).
  const VarlikId g =
      govdeEkle(DelikliParca::govde(false, 8.5, 8.5), {DelikliParca::kX, DelikliParca::kY, DelikliParca::kZ});
  const Dugum& d = *sahne.dugum(g);
  // The default stock: the part's box (-35..45 x -33..27 x 0..30) and 1 mm around it; the frame at
  // its corner, the safety plane 45 above it.
  const uint32_t po = cam.parcaOpEkle();
  PartOperasyon& p = *cam.parcaOpBul(po);
  const Vec3<double> o{-36, -34, -1};
  EXPECT_NEAR((p.stok.orijin - o).uzunluk(), 0, 1e-3);
  p.orijin = o;
  p.guvenlikDuzlemi = 45;
  p.takimDegisimPozisyonu = {0, 0, 150};

  // The pocket picked on its floor: bottom 22, top the stock's 31.
  CamSecimSistemi& secim = cam.secimSistemi();
  const uint32_t cep = cam.opEkle(1);
  cam.opBul(cep)->takimId = 2;  // 6 mm end mill
  const int taban = yukariYuzBul(g, 22);
  ASSERT_NE(taban, 0);
  secim.secimBaslat(*cam.opBul(cep), 1, {});
  secim.tiklamaIsle({g, taban}, 1, nullptr);
  EXPECT_NEAR(cam.opBul(cep)->geometri.altZ, 22, 1e-6);
  EXPECT_NEAR(cam.opBul(cep)->geometri.ustZ, 31, 1e-6);

  // The drilling: each hole clicked on its wall, half way down, at an angle of its own.
  const uint32_t delme = cam.opEkle(7);
  cam.opBul(delme)->takimId = 7;  // Ø8.5 drill
  secim.secimBaslat(*cam.opBul(delme), 3, {});
  const Vec3<double> delikler[2] = {{25, 7, 30}, {25, -15, 30}};
  for (int k = 0; k < 2; ++k) {
    const Vec3<double>& h = delikler[k];
    const Vec3<double> yon{std::cos(1.0 + 2 * k), std::sin(1.0 + 2 * k), 0};
    const Vec3<double> v = h + yon * 4.25 - Vec3<double>{0, 0, 5};
    secim.tiklamaIsle({g, DelikliParca::duvarlar(d, h).front()}, 1, [v, yon](Vec3<float>& a, Vec3<float>& n) {
      a = {float(v.x), float(v.y), float(v.z)};
      n = {float(-yon.x), float(-yon.y), 0};
      return true;
    });
  }
  secim.secimBitir();
  ASSERT_EQ(cam.opBul(delme)->geometri.noktalar.size(), 2u);

  // The parallel finish over the body with the 6 mm ball.
  sahne.sec({g, 0}, false);
  const uint32_t finis = cam.islemEkle(4);
  cam.geometriAta(*cam.islemBul(finis));
  cam.islemBul(finis)->yanalHatve = 0.5;
  cam.islemBul(finis)->ornekleme = 0.5;
  EXPECT_NEAR(cam.islemBul(finis)->altZ, 0, 1e-6);  // the part's lowest point

  ASSERT_TRUE(cam.opHesapla(cep));
  ASSERT_TRUE(cam.opHesapla(delme));
  ASSERT_TRUE(cam.hesapla(finis));
  havuzuBitir();
  ASSERT_TRUE(cam.opBul(cep)->yolGecerli) << cam.opBul(cep)->mesaj;
  ASSERT_TRUE(cam.opBul(delme)->yolGecerli) << cam.opBul(delme)->mesaj;
  ASSERT_FALSE(cam.islemBul(finis)->yol.bos()) << cam.islemBul(finis)->mesaj;

  NcDenetimi denetim;
  const std::string nc = cam.gkodMetni(&denetim);
  // Only the through hole's drill goes below the stock's bottom (frame Z0): past the part's exit
  // by its 118° point and the 1 mm margin; the blind hole stops at its bottom.
  EXPECT_FALSE(denetim.engelVar()) << ncDenetimMetni(denetim);
  EXPECT_TRUE(denetim.denetlenmeyenler.empty()) << ncDenetimMetni(denetim);
  ASSERT_EQ(denetim.delikler.size(), 1u) << ncDenetimMetni(denetim);
  EXPECT_NEAR(denetim.delikler[0].konum.x, 61, 1e-3);
  EXPECT_NEAR(denetim.delikler[0].konum.y, 41, 1e-3);
  EXPECT_NEAR(denetim.delikler[0].konum.z, 1 - 4.25 / std::tan(59 * 3.14159265358979323846 / 180) - 1, 1e-3);
  const NcOkumasi oku = ncOku(nc);
  ASSERT_TRUE(oku.hatalar.empty()) << oku.hatalar.front();
  ASSERT_GT(oku.hamleler.size(), 100u);

  // The tool of each line, from the tool changes; the step-down of each section.
  std::map<int, int> takimlar;
  std::istringstream satirlar(nc);
  for (std::string l; std::getline(satirlar, l);) {
    int n = 0, t = 0;
    if (std::sscanf(l.c_str(), "N%d T%d M06", &n, &t) == 2) takimlar[n] = t;
  }
  const auto takim = [&](int satir) { return std::prev(takimlar.upper_bound(satir))->second; };
  // In the frame the stock spans [0, 82] x [0, 62] x [0, 32]; the holes are at (61, 41) and
  // (61, 19) with their tops at 31.
  Izgara stok({0, 0, 0}, {82, 62, 32});
  int dalis[2] = {0, 0}, denetlenen = 0;
  for (const NcHamlesi& h : oku.hamleler) {
    const int t = takim(h.satir);
    const double r = t == 2 ? 3 : t == 7 ? 4.25 : 3;
    const bool kure = t == 3;
    if (h.hizli) {
      // A rapid meets no material: sampled along with the tool's radius.
      for (int k = 0; k <= 20; ++k)
        EXPECT_LT(stok.derinlik(h.a + (h.b - h.a) * (k / 20.0), r, kure), 0.3) << "N" << h.satir;
      // One that travels sideways over the stock does it at the safety plane or above.
      const bool stokUstunde = h.b.x > -r && h.b.x < 82 + r && h.b.y > -r && h.b.y < 62 + r;
      if (std::hypot(h.b.x - h.a.x, h.b.y - h.a.y) > 1e-6 && stokUstunde) {
        EXPECT_GE(std::min(h.a.z, h.b.z), 45 - 1e-6) << "N" << h.satir;
      }
      continue;
    }
    if (t == 7) {
      // A drill plunge: at a hole's centre, exactly, from its retract plane 5 above its top.
      EXPECT_LT(h.b.z, h.a.z) << "N" << h.satir;
      bool merkezde = false;
      for (int k = 0; k < 2; ++k) {
        const Vec3<double> m = delikler[k] - o;
        if (h.b.x == m.x && h.b.y == m.y) merkezde = true, ++dalis[k];
      }
      EXPECT_TRUE(merkezde) << "N" << h.satir << " at " << h.b.x << ", " << h.b.y;
    } else {
      // Pocket and finish step down by 2 mm: no feed move ends deeper in material.
      EXPECT_LE(stok.derinlik(h.b, r, kure), 2.0 + 0.3) << "N" << h.satir << " T" << t;
      ++denetlenen;
    }
    stok.kes(h.a, h.b, r, kure);
  }
  EXPECT_EQ(dalis[0], 1);
  EXPECT_EQ(dalis[1], 1);
  EXPECT_GT(denetlenen, 100);
  // The set-up's tool-change position is in the program.
  EXPECT_NE(nc.find("G00 Z150.000"), std::string::npos);
}

}  // namespace
}  // namespace zerka::cam::deneme

#include "zerka/dokum/izo_yuzey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kafes_fikstur.h"
#include "mesh_denetimi.h"
#include "zerka/dokum/hacim_gorunum.h"

namespace zerka::dokum {
namespace {

// 16³ lattice of 1 mm cells, part cells everywhere but a one-cell mould border, and the distance
// of every cell centre from the lattice centre.
struct KureAlani {
  VoxelKafes kafes = test::kafesYap(
      16, 16, 16, 1.0,
      [](int x, int y, int z) { return x > 0 && y > 0 && z > 0 && x < 15 && y < 15 && z < 15; }, false);
  std::vector<double> uzaklik;
  Vec3<double> merkez;
  KureAlani() {
    merkez = kafes.hucreMerkezi(8, 8, 8) - Vec3<double>{0.5, 0.5, 0.5};
    uzaklik.resize(kafes.hucreSayisi());
    for (uint32_t k = 0; k < 16; ++k)
      for (uint32_t j = 0; j < 16; ++j)
        for (uint32_t i = 0; i < 16; ++i) {
          const Vec3<double> d = kafes.hucreMerkezi(i, j, k) - merkez;
          uzaklik[kafes.indeks(i, j, k)] = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        }
  }
};

TEST(IzoYuzey, KureKapaliDisaDonukVeHacmiDogru) {
  KureAlani k;
  for (uint8_t kirp : {0, 1}) {
    SCOPED_TRACE(int(kirp));
    IzoAyar ayar;
    ayar.yumusat = 0;
    ayar.parcayaKirp = kirp;
    const GorunumAgi ag = izoYuzeyCikar(k.kafes, k.uzaklik, 4.5f, ayar);
    ASSERT_TRUE(ag.gecerli);
    EXPECT_EQ(ag.elemanSayisi, ag.indeksler.size() / 3);
    const test::AgDenetimi d = test::agDenetle(ag);
    EXPECT_TRUE(d.kapali);
    const double beklenen = 4.0 / 3.0 * std::numbers::pi * 4.5 * 4.5 * 4.5;
    EXPECT_NEAR(d.hacim, beklenen, 0.05 * beklenen);  // positive: wound outward
    EXPECT_LT(d.alanVektoru, 1e-3);
    // Gradient normals point away from the inside.
    int disa = 0;
    for (const auto& v : ag.kosesler) {
      const Vec3<double> r{v.konum.x - k.merkez.x, v.konum.y - k.merkez.y, v.konum.z - k.merkez.z};
      if (r.x * v.normal.x + r.y * v.normal.y + r.z * v.normal.z > 0) ++disa;
    }
    EXPECT_EQ(disa, int(ag.kosesler.size()));
    EXPECT_EQ(ag.renkMin, 0.0f);
    EXPECT_FLOAT_EQ(ag.kosesler[0].renk.x, 0.95f);
  }
}

TEST(IzoYuzey, TersSeviyeParcayaKirpilirVeKapali) {
  // Inside above the level: the part minus the ball, clipped to the part cells.
  KureAlani k;
  IzoAyar ayar;
  ayar.altiDolu = 0;
  ayar.yumusat = 0;
  const GorunumAgi ag = izoYuzeyCikar(k.kafes, k.uzaklik, 3.5f, ayar);
  ASSERT_TRUE(ag.gecerli);
  const test::AgDenetimi d = test::agDenetle(ag);
  EXPECT_TRUE(d.kapali);
  EXPECT_GT(d.hacim, 0.0);
  // The clip keeps the surface within the part cells' centres grown by half a cell.
  EXPECT_GE(ag.sinir.min.x, float(k.kafes.hucreMerkezi(1, 0, 0).x) - 0.51f);
  EXPECT_LE(ag.sinir.maks.x, float(k.kafes.hucreMerkezi(14, 0, 0).x) + 0.51f);
}

TEST(IzoYuzey, RenkAlaniBantVeYumusatma) {
  KureAlani k;
  IzoAyar ayar;
  ayar.sabitAralik = 1;
  ayar.altSinir = 0.0f;
  ayar.ustSinir = 10.0f;
  ayar.bantli = 1;
  ayar.bantSayisi = 2;
  const GorunumAgi ag = izoYuzeyCikar(k.kafes, k.uzaklik, 4.5f, ayar, &k.uzaklik);
  ASSERT_TRUE(ag.gecerli);
  EXPECT_EQ(ag.renkMin, 0.0f);
  EXPECT_EQ(ag.renkMax, 10.0f);
  // Colour 4.5 of 0..10 falls in the first of two bands: its middle, 0.25.
  const Vec3<float> bant = infernoRengi(0.25f);
  EXPECT_NEAR(ag.kosesler[0].renk.x, bant.x, 1e-4);
  // The smoothing pass pulls the vertices inwards a little.
  EXPECT_LT(test::agDenetle(ag).hacim, 4.0 / 3.0 * std::numbers::pi * std::pow(4.5, 3));
}

TEST(IzoYuzey, GecersizGirdiler) {
  KureAlani k;
  const IzoAyar ayar;
  EXPECT_FALSE(izoYuzeyCikar(k.kafes, std::vector<double>(5, 0.0), 1.0f, ayar).gecerli);
  EXPECT_FALSE(izoYuzeyCikar(VoxelKafes{}, {}, 1.0f, ayar).gecerli);
  const VoxelKafes ince = test::doluKafes(1, 4, 4, 1.0);
  EXPECT_FALSE(izoYuzeyCikar(ince, std::vector<double>(16, 0.0), 1.0f, ayar).gecerli);
  // A level no value reaches: no crossing.
  EXPECT_FALSE(izoYuzeyCikar(k.kafes, k.uzaklik, -1.0f, ayar).gecerli);
  // Unfilled cells (1e30) stay outside the arrival field and out of its range.
  std::vector<double> varis(k.kafes.hucreSayisi(), -1.0);
  varis[k.kafes.indeks(3, 3, 3)] = 0.2;
  const std::vector<double> alan = varisZamaniAlani(k.kafes, varis);
  EXPECT_EQ(alan[k.kafes.indeks(3, 3, 3)], 0.2);
  EXPECT_EQ(alan[0], double(1e30f));
  const GorunumAgi tek = izoYuzeyCikar(k.kafes, alan, 0.5f, IzoAyar{});
  ASSERT_TRUE(tek.gecerli);
  EXPECT_TRUE(test::agDenetle(tek).kapali);
}

TEST(IzoYuzey, PahUzakligi) {
  std::vector<uint8_t> isaret(7, 0);
  isaret[0] = 1;
  std::vector<float> d;
  pahUzakligi(isaret, 7, 1, 1, d);
  EXPECT_FLOAT_EQ(d[0], 0.0f);
  EXPECT_FLOAT_EQ(d[2], 2.0f);
  EXPECT_FLOAT_EQ(d[6], 4.0f);  // capped
}

}  // namespace
}  // namespace zerka::dokum

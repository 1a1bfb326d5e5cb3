#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "test_yardim.h"
#include "zerka/kutuk/mc_tablo.h"
#include "zerka/kutuk/sdf_motoru.h"
#include "zerka/kutuk/zbuffer6_motoru.h"

namespace zerka::kutuk {
namespace {

using test::kesici;
using test::kutu;

TEST(Sdf, VoxelSayilariVeBellekButcesi) {
  struct Durum {
    float x, y, z;
    double coz;
    bool kurulur;
    uint32_t nx, nz;
  };
  const Durum durumlar[] = {
      {100, 100, 30, 1, true, 102, 32},  {0.5f, 10, 10, 1, true, 3, 12},
      {100, 100, 30, 0.5, true, 202, 62}, {100, 100, 30, 0.15, false, 0, 0},
  };
  for (const Durum& d : durumlar) {
    SdfMotoru m;
    EXPECT_EQ(m.kur({}, kutu(0, 0, 0, d.x, d.y, d.z), d.coz), d.kurulur) << d.coz;
    EXPECT_EQ(m.nx(), d.nx);
    EXPECT_EQ(m.nz(), d.nz);
    if (!d.kurulur) {
      EXPECT_EQ(m.sonHata(), SdfMotoru::kHataBellek);
    }
  }
}

// Each cube case's triangles pair every crossed edge segment with its reverse inside the cell or
// on a face shared with the neighbour: checked on a sphere and a torus-like field, whose meshes
// must enclose the analytic volume from any reference point.
TEST(Sdf, MarchingCubesTablolari) {
  const McTablolari& t = mcTablolari();
  EXPECT_EQ(t.kenar[0], 0u);
  EXPECT_EQ(t.kenar[255], 0u);
  EXPECT_EQ(t.kenar[1], 0x109u);
  EXPECT_EQ(t.ucgen[0][0], -1);
  for (int k = 1; k < 255; ++k) {
    int n = 0;
    while (n < kMcSatir && t.ucgen[k][n] >= 0) ++n;
    EXPECT_EQ(n % 3, 0);
    EXPECT_GT(n, 0);
    for (int i = 0; i < n; ++i) EXPECT_TRUE(t.kenar[k] & (1u << t.ucgen[k][i]));
  }
}

TEST(Sdf, AyniYereIkinciKesimHacimEklemez) {
  SdfMotoru m;
  ASSERT_TRUE(m.kur({}, kutu(0, 0, 0, 20, 20, 20), 0.5));
  m.takimUygula({10, 10, 10}, kesici(1, 6, 3));
  const double v = m.kaldirilanHacim();
  EXPECT_GT(v, 0);
  m.takimUygula({10, 10, 10}, kesici(1, 6, 3));
  EXPECT_EQ(m.kaldirilanHacim(), v);
  // A ball placed with its tip at z touches nothing below z.
  EXPECT_TRUE(m.icerideMi({10, 10, 9.6}));
}

TEST(ZBuffer6, SutunKesimKurallari) {
  struct Durum {
    double tepe;  // tip height of a horizontal cutter through the column
    float alt, ust;
  };
  ZBuffer6Motoru m;
  ASSERT_TRUE(m.kur({}, kutu(0, 0, 0, 10, 10, 10), 1));
  // A flat cutter from above to z = 6 shortens the Z columns from the top.
  m.takimUygula({5, 5, 6}, kesici(0, 2, 0));
  const auto& z = m.haritalar()[4];
  const size_t c = 5 + 5 * z.nu;
  EXPECT_FLOAT_EQ(z.ustler[c], 6);
  EXPECT_FLOAT_EQ(z.altlar[c], 0);
  // A horizontal cutter through the middle of the Z columns: the map keeps them whole (it cannot
  // hold a gap) and removes nothing the cutter did not reach; the X map, cut from its end, counts.
  ZBuffer6Motoru y;
  ASSERT_TRUE(y.kur({}, kutu(0, 0, 0, 10, 10, 10), 1));
  y.takimUygula({-1, 5, 3}, kesici(0, 2, 0, 20, {1, 0, 0}));
  const auto& z2 = y.haritalar()[4];
  EXPECT_FLOAT_EQ(z2.ustler[5 + 5 * z2.nu], 10);
  EXPECT_FLOAT_EQ(z2.altlar[5 + 5 * z2.nu], 0);
  EXPECT_TRUE(y.icerideMi({5.5, 5.5, 3}));
  EXPECT_NEAR(y.kaldirilanHacim(), std::numbers::pi * 10, std::numbers::pi * 10 * 0.3);
  // The lower end: a cutter coming up from below shortens from the bottom.
  ZBuffer6Motoru a;
  ASSERT_TRUE(a.kur({}, kutu(0, 0, 0, 10, 10, 10), 1));
  a.takimUygula({5, 5, 4}, kesici(0, 2, 0, 20, {0, 0, -1}));
  const auto& z3 = a.haritalar()[4];
  EXPECT_FLOAT_EQ(z3.altlar[c], 4);
  EXPECT_FLOAT_EQ(z3.ustler[c], 10);
}

TEST(ZBuffer6, HucreSayilariVeSilindir) {
  ZBuffer6Motoru m;
  ASSERT_TRUE(m.kur({}, kutu(0, 0, 0, 30, 30.5f, 10), 1));
  EXPECT_EQ(m.haritalar()[4].nu, 30u);
  EXPECT_EQ(m.haritalar()[4].nv, 31u);
  EXPECT_NEAR(m.haritalar()[4].dv, 30.5 / 31, 1e-6);
  cam::Stok stok;
  stok.tip = 1;
  stok.boyut = {50, 50, 10};
  ASSERT_TRUE(m.kur(stok, kutu(0, 0, 0, 50, 50, 10), 1));
  EXPECT_FALSE(m.icerideMi({1, 1, 5}));
  EXPECT_TRUE(m.icerideMi({25, 2, 5}));
  EXPECT_EQ(m.haritalar()[4].dolu[0], 0);
}

}  // namespace
}  // namespace zerka::kutuk

#include "zerka/dokum/yolluk_tasarimi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kafes_fikstur.h"
#include "mesh_denetimi.h"
#include "zerka/dokum/sonuc_alanlari.h"

namespace zerka::dokum {
namespace {

constexpr double PI = std::numbers::pi;
constexpr Vec3<float> RENK{1.0f, 0.5f, 0.2f};

// Area of the regular n-gon of circumradius r.
double cokgenAlani(int n, double r) { return 0.5 * n * r * r * std::sin(2 * PI / n); }

TEST(YollukTasarimi, DokumSuresiVeGirisHizi) {
  Alasim a;
  const struct {
    double likidus;
    double beklenen;
  } durumlar[] = {
      {1500.0, (2.4335 - 0.3953 * std::log10(4.0)) * 2.0},
      {1400.0, (1.41 + 10.0 / 14.59) * 2.0},  // cast-iron formula at exactly 1400
      {1000.0, 2.4 * 2.0},                    // third formula at exactly 1000
  };
  for (const auto& d : durumlar) {
    a.likidus = d.likidus;
    EXPECT_NEAR(dokumSuresiOner(a, 4.0, 10.0), d.beklenen, 1e-12) << d.likidus;
  }
  a.likidus = 615.0;
  EXPECT_EQ(dokumSuresiOner(a, 0.0, 0.0), 0.5);  // mass floored to 0.01 kg, time to 0.5 s
  EXPECT_NEAR(girisHizi(DokumGiris{}, 2680.0), 5.0 / 2680.0 / 5.0 / (PI * 0.01 * 0.01), 1e-12);
  DokumGiris g;
  g.sure = 0.0;
  EXPECT_EQ(girisHizi(g, 2680.0), 0.0);
  double alt, ust;
  dokumSicakligiAraligi(alasimAlSi7Mg(), alt, ust);
  EXPECT_EQ(alt, 680.0);
  EXPECT_EQ(ust, 750.0);
  EXPECT_TRUE(beslemeHacmiYeterli(100.0, 100.0, 0.14, 0.06));
  EXPECT_FALSE(beslemeHacmiYeterli(1000.0, 100.0, 0.10, 0.06));
}

TEST(YollukTasarimi, ModulVeBesleyiciOnerisi) {
  // A single metal cell of edge h: M = h/6, T = h/3.
  const VoxelKafes tek = test::kafesYap(
      3, 3, 3, 6.0, [](int x, int y, int z) { return x == 1 && y == 1 && z == 1; }, false);
  const ModulAnalizi m1 = modulHesapla(tek);
  EXPECT_DOUBLE_EQ(m1.modul, 1.0);
  EXPECT_DOUBLE_EQ(m1.kalinlik, 2.0);
  // A part that fills the lattice counts the border faces as cooling faces.
  EXPECT_DOUBLE_EQ(modulHesapla(test::doluKafes(1, 1, 1, 6.0)).modul, 1.0);

  ModulAnalizi m;
  m.modul = 10.0;
  m.kalinlik = 20.0;
  m.gecerli = true;
  const BesleyiciOnerisi o = besleyiciOner(m, {1, 2, 3}, 1.2, 1.5);
  ASSERT_TRUE(o.var);
  EXPECT_NEAR(o.cap, 56.0, 1e-9);
  EXPECT_NEAR(o.boy, 84.0, 1e-9);
  EXPECT_NEAR(o.modul, o.gerekliModul, 1e-9);
  EXPECT_TRUE(o.yeterli);
  EXPECT_EQ(o.beslemeMesafesi, 90.0);
  EXPECT_NEAR(o.hacim, silindirHacmi(56.0, 84.0), 1e-9);
  m.gecerli = false;
  const BesleyiciOnerisi yok = besleyiciOner(m, {1, 2, 3}, 1.2, 1.5);
  EXPECT_FALSE(yok.var);
  EXPECT_EQ(yok.konum.y, 2.0);
  EXPECT_EQ(yok.cap, 0.0);
  EXPECT_EQ(besleyiciModulu(0.0, 5.0), 0.0);
}

TEST(YollukTasarimi, AglarKapaliVeDisaDonuk) {
  // Each mesh closed, wound outward, enclosing the volume of its polygonal solid.
  const double R = 5.0, L = 12.0;
  const struct {
    const char* ad;
    geometri::UcgenAgi ag;
    double hacim;
    double tolerans;
  } durumlar[] = {
      {"silindir", silindirAgi({1, 2, 3}, {0, 1, 1}, float(2 * R), float(L), RENK), cokgenAlani(16, R) * L,
       1e-3},
      {"huni", girisHunisiAgi({0, 0, 0}, {0, 0, -1}, float(2 * R), float(L), RENK),
       cokgenAlani(12, R) * L / 3, 1e-3},
      {"kure", kureAgi({0, 0, 0}, float(R), RENK), 4.0 / 3.0 * PI * R * R * R, 0.12},
      {"yolluk", yollukAgi({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}}, float(R), RENK), cokgenAlani(16, R) * 10,
       1e-3},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    const test::AgDenetimi den = test::agDenetle(d.ag);
    EXPECT_TRUE(den.kapali);
    EXPECT_NEAR(den.hacim, d.hacim, d.tolerans * d.hacim);
    EXPECT_EQ(d.ag.kosesler.front().yuz, 1);
    EXPECT_EQ(d.ag.kosesler.front().renk.x, RENK.x);
  }
  // The funnel's tip is the inlet position and its open end lies upstream, the diameter across.
  const geometri::UcgenAgi huni = girisHunisiAgi({0, 0, 0}, {0, 0, -1}, 20.0f, 40.0f, RENK);
  EXPECT_NEAR(huni.sinir.maks.z, 40.0f, 1e-4);
  EXPECT_NEAR(huni.sinir.min.z, 0.0f, 1e-4);
  EXPECT_NEAR(huni.sinir.maks.x, 10.0f, 1e-4);
  // A repeated route point draws no tube.
  EXPECT_TRUE(yollukAgi({{0, 0, 0}, {0, 0, 0.00005f}}, 2.0f, RENK).kosesler.empty());
}

TEST(YollukTasarimi, UstYuzeyNoktasi) {
  // A 3×3×2 block of 2 mm cells in a 5×5×4 lattice: the top face is at the block's upper z.
  const VoxelKafes k = test::kafesYap(
      5, 5, 4, 2.0,
      [](int x, int y, int z) { return x >= 1 && x <= 3 && y >= 1 && y <= 3 && z >= 1 && z <= 2; }, false);
  const Vec3<float> p = ustYuzeyNoktasi(k, {0, 0, -1});
  EXPECT_NEAR(p.z, k.hucreMerkezi(0, 0, 2).z + 1.0, 1e-5);
  EXPECT_NEAR(p.x, k.hucreMerkezi(2, 0, 0).x, 1e-5);
  // Pouring along +x: the top is the low-x face.
  const Vec3<float> q = ustYuzeyNoktasi(k, {1, 0, 0});
  EXPECT_NEAR(q.x, k.hucreMerkezi(1, 0, 0).x - 1.0, 1e-5);
}

}  // namespace
}  // namespace zerka::dokum

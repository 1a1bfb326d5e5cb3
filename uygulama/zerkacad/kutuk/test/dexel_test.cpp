#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "test_yardim.h"
#include "zerka/kutuk/dexel3_motoru.h"

namespace zerka::kutuk {
namespace {

using test::kesici;
using test::kutu;

std::vector<std::pair<float, float>> siralar(const float* sp, uint8_t n) {
  std::vector<std::pair<float, float>> v;
  for (int i = 0; i < n; ++i) v.emplace_back(sp[2 * i], sp[2 * i + 1]);
  std::sort(v.begin(), v.end());
  return v;
}

TEST(Dexel3, SpanCikar) {
  using S = std::vector<std::pair<float, float>>;
  struct Durum {
    S once;
    double a, b;
    S sonra;
    double kaldirilan;
  };
  const Durum durumlar[] = {
      {{{0, 10}}, 4, 6, {{0, 4}, {6, 10}}, 2},            // split
      {{{0, 10}}, -1, 3, {{3, 10}}, 3},                    // lower end
      {{{0, 10}}, 8, 12, {{0, 8}}, 2},                     // upper end
      {{{0, 10}}, -5, 15, {}, 10},                         // whole span
      {{{0, 2}, {4, 6}, {8, 10}}, 1, 9, {{0, 1}, {9, 10}}, 4},  // over several spans
      {{{0, 10}}, 12, 14, {{0, 10}}, 0},                   // no overlap
      {{{0, 10}}, 6, 6, {{0, 10}}, 0},                     // empty interval
  };
  for (const Durum& d : durumlar) {
    float sp[16] = {};
    uint8_t n = 0;
    for (auto [s, e] : d.once) {
      sp[2 * n] = s;
      sp[2 * n + 1] = e;
      ++n;
    }
    uint64_t birlestirme = 0;
    EXPECT_DOUBLE_EQ(Dexel3Motoru::spanCikar(sp, n, d.a, d.b, birlestirme), d.kaldirilan) << d.a << " " << d.b;
    EXPECT_EQ(siralar(sp, n), d.sonra) << d.a << " " << d.b;
    EXPECT_EQ(birlestirme, 0u);
  }
}

// A full ray drops the shortest piece on the next split: material only goes, never comes back.
TEST(Dexel3, DoluIsinKisaParcayiAtar) {
  float sp[16] = {0, 100};
  uint8_t n = 1;
  uint64_t birlestirme = 0;
  double toplam = 0;
  // Seven cuts leave eight spans.
  for (int i = 1; i <= 7; ++i) toplam += Dexel3Motoru::spanCikar(sp, n, 12.0 * i, 12.0 * i + 1, birlestirme);
  ASSERT_EQ(n, 8);
  EXPECT_EQ(birlestirme, 0u);
  // The eighth split: the piece [96.5, 100] (3.5 long) is the shortest of the nine and goes.
  toplam += Dexel3Motoru::spanCikar(sp, n, 96, 96.5, birlestirme);
  EXPECT_EQ(birlestirme, 1u);
  EXPECT_EQ(n, 8);
  const auto v = siralar(sp, n);
  EXPECT_EQ(v.back(), (std::pair<float, float>{85, 96}));
  double kalan = 0;
  for (auto [s, e] : v) kalan += e - s;
  EXPECT_DOUBLE_EQ(kalan + toplam, 100);
  // A split whose shortest piece is an old span: that span goes, the remainders stay.
  float sp2[16] = {0, 10, 20, 21, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140};
  uint8_t n2 = 8;
  const double k = Dexel3Motoru::spanCikar(sp2, n2, 3, 7, birlestirme);
  EXPECT_DOUBLE_EQ(k, 4 + 1);
  const auto v2 = siralar(sp2, n2);
  EXPECT_EQ(v2[0], (std::pair<float, float>{0, 3}));
  EXPECT_EQ(v2[1], (std::pair<float, float>{7, 10}));
  EXPECT_EQ(v2[2], (std::pair<float, float>{30, 40}));
}

TEST(Dexel3, IzgaraBoyutlari) {
  Dexel3Motoru m;
  ASSERT_TRUE(m.kur({}, kutu(0, 0, 0, 100, 100, 30), 1));
  const auto& g = m.izgaralar();
  EXPECT_EQ(g[0].nu * g[0].nv, 100u * 30u);
  EXPECT_EQ(g[1].nu * g[1].nv, 100u * 30u);
  EXPECT_EQ(g[2].nu, 100u);
  EXPECT_EQ(g[2].nv, 100u);
  EXPECT_EQ(g[2].spanSayisi[0], 1);
  EXPECT_FLOAT_EQ(g[2].spanlar[1], 30);
  ASSERT_TRUE(m.kur({}, kutu(0, 0, 0, 10, 10, 10), 3));
  EXPECT_EQ(m.izgaralar()[2].nu, 4u);
  EXPECT_DOUBLE_EQ(m.izgaralar()[2].du, 2.5);
}

TEST(Dexel3, SilindirStokVeSupurmeSiniri) {
  cam::Stok stok;
  stok.tip = 1;
  stok.boyut = {50, 50, 20};
  Dexel3Motoru m;
  ASSERT_TRUE(m.kur(stok, kutu(0, 0, 0, 50, 50, 20), 1));
  EXPECT_FALSE(m.icerideMi({2, 2, 10}));
  EXPECT_TRUE(m.icerideMi({25, 25, 10}));
  EXPECT_TRUE(m.icerideMi({25, 1, 10}));
  EXPECT_FALSE(m.supurmeUyarisi());
  m.sweptUygula({0, 0, 100}, {0, 0, 1e5}, kesici(0, 1, 0));
  EXPECT_TRUE(m.supurmeUyarisi());
  // A reset keeps the rays outside the cylinder empty.
  m.sifirla();
  EXPECT_FALSE(m.icerideMi({2, 2, 10}));
}

// A cut below the surface leaves a gap inside the Z rays; cuts from the side make holes the
// height-field mesh cannot show, but the X and Y rays and the inside test keep them.
TEST(Dexel3, IcBosluk) {
  Dexel3Motoru m;
  ASSERT_TRUE(m.kur({}, kutu(0, 0, 0, 30, 30, 30), 0.5));
  m.sweptUygula({-10, 15, 12}, {40, 15, 12}, kesici(0, 6, 0, 60, {1, 0, 0}));
  EXPECT_FALSE(m.icerideMi({15, 15, 12}));
  EXPECT_TRUE(m.icerideMi({15, 15, 20}));
  EXPECT_TRUE(m.icerideMi({15, 15, 5}));
  EXPECT_NEAR(m.kaldirilanHacim(), 9 * 3.14159265 * 30, 9 * 3.14159265 * 30 * 0.03);
}

}  // namespace
}  // namespace zerka::kutuk

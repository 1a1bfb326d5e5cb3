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

// Material at t before and after a cut: every point outside the cut keeps what it had.
bool malzemede(const std::vector<std::pair<float, float>>& v, float t) {
  for (auto [s, e] : v)
    if (t >= s && t <= e) return true;
  return false;
}

// A split of a full ray never takes metal the cutter did not touch: it fills the narrowest gap when
// that is shorter than the cut, and otherwise leaves the ray as it was.
TEST(Dexel3, DoluIsinDokunulmamisMalzemeyiKorur) {
  using S = std::vector<std::pair<float, float>>;
  // Eight spans with gaps of 1, except a gap of 0.25 between the fourth and fifth.
  const S dolu{{0, 12}, {13, 24}, {25, 36}, {37, 48}, {48.25f, 60}, {61, 72}, {73, 84}, {85, 100}};
  struct Durum {
    const char* ad;
    double a, b;
    double kaldirilan;
    S sonra;
  };
  const Durum durumlar[] = {
      // A cut shorter than every gap stays out of the ray.
      {"kisa kesim", 96, 96.2, 0, dolu},
      // A longer one fills the 0.25 gap and splits: 0.5 cut, 0.25 back.
      {"bosluk dolar",
       96,
       96.5,
       0.25,
       {{0, 12}, {13, 24}, {25, 36}, {37, 60}, {61, 72}, {73, 84}, {85, 96}, {96.5f, 100}}},
      // The cut span is one of the two the gap joins.
      {"komsu span",
       40,
       41,
       0.75,
       {{0, 12}, {13, 24}, {25, 36}, {37, 40}, {41, 60}, {61, 72}, {73, 84}, {85, 100}}},
      {"ust komsu",
       50,
       51,
       0.75,
       {{0, 12}, {13, 24}, {25, 36}, {37, 50}, {51, 60}, {61, 72}, {73, 84}, {85, 100}}},
      // Cuts that split nothing are as on any ray.
      {"uc",
       90,
       101,
       10,
       {{0, 12}, {13, 24}, {25, 36}, {37, 48}, {48.25f, 60}, {61, 72}, {73, 84}, {85, 90}}},
  };
  for (const Durum& d : durumlar) {
    // Each slot order, so the merged and the moved spans are found wherever they sit.
    for (int kaydir = 0; kaydir < 8; ++kaydir) {
      float sp[16];
      uint8_t n = 8;
      for (int k = 0; k < 8; ++k) {
        sp[2 * k] = dolu[(k + kaydir) % 8].first;
        sp[2 * k + 1] = dolu[(k + kaydir) % 8].second;
      }
      uint64_t birlestirme = 0;
      const double k = Dexel3Motoru::spanCikar(sp, n, d.a, d.b, birlestirme);
      EXPECT_NEAR(k, d.kaldirilan, 1e-6) << d.ad << " " << kaydir;
      const S sonra = siralar(sp, n);
      EXPECT_EQ(sonra, d.sonra) << d.ad << " " << kaydir;
      for (float t = -1; t <= 101; t += 0.125f) {
        if ((t < d.a || t > d.b) && malzemede(dolu, t)) {
          EXPECT_TRUE(malzemede(sonra, t)) << d.ad << " t=" << t;
        }
      }
      double once = 0, kalan = 0;
      for (auto [s, e] : dolu) once += e - s;
      for (auto [s, e] : sonra) kalan += e - s;
      EXPECT_NEAR(once - kalan, k, 1e-4) << d.ad;
    }
  }
}

// Cuts from different directions over the same metal: the removed volume is counted once and
// never exceeds the stock.
TEST(Dexel3, KarisikYonlerdeKaldirilanStoguAsmaz) {
  Dexel3Motoru m;
  const double stok = 5.0 * 3.0 * 2.0;  // 30 mm³
  ASSERT_TRUE(m.kur({}, kutu(0, 0, 0, 5, 3, 2), 0.1));
  // A flat cutter from above takes everything, then cutters along X and Y sweep the same space.
  m.sweptUygula({-10, 1.5, -1}, {15, 1.5, -1}, kesici(0, 20, 0, 50, {0, 0, 1}));
  const double ust = m.kaldirilanHacim();
  EXPECT_NEAR(ust, stok, 1e-6);
  m.sweptUygula({-20, -5, 1}, {-20, 8, 1}, kesici(0, 4, 0, 60, {1, 0, 0}));
  m.sweptUygula({2.5, -20, -5}, {2.5, -20, 8}, kesici(0, 8, 0, 60, {0, 1, 0}));
  EXPECT_LE(m.kaldirilanHacim(), stok + 1e-9);
  EXPECT_NEAR(m.kaldirilanHacim(), stok, 1e-6);

  // Side cuts first, then from above: still the stock once.
  ASSERT_TRUE(m.kur({}, kutu(0, 0, 0, 5, 3, 2), 0.1));
  m.sweptUygula({-20, 1.5, 0.5}, {-20, 1.5, 1.5}, kesici(0, 2, 0, 60, {1, 0, 0}));
  m.sweptUygula({1, -20, 1}, {4, -20, 1}, kesici(0, 1, 0, 60, {0, 1, 0}));
  const double yan = m.kaldirilanHacim();
  EXPECT_GT(yan, 0.0);
  EXPECT_LT(yan, stok);
  m.sweptUygula({-10, 1.5, -1}, {15, 1.5, -1}, kesici(0, 20, 0, 50, {0, 0, 1}));
  EXPECT_NEAR(m.kaldirilanHacim(), stok, 1e-6);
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

/*
 * Checks the cutter geometry that the cutting engines rest on, from the tool record to the
 * placements of a move. A tool record first becomes a cleaned-up profile, then a prepared cutter,
 * and that cutter answers three questions: is a point inside, how far is it, and which stretch of
 * a line lies inside. The tests hold these answers against hand-worked tables and against each
 * other, with the inside test as the yardstick for the line interval. No state passes between
 * tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "kesici.h"
#include "test_yardim.h"

namespace zerka::kutuk {
namespace {

// The diameter has to be settled first, since the other fields lean on it: type 12 with diameter 5
// and corner 9 ends with corner 5 / 2 = 2.5, and a missing length takes the repaired diameter.
TEST(TakimGeo, CamTakimindanKesici) {
  struct Durum {
    uint8_t tip;
    double cap, kose, boy;
    uint8_t beklenenTip;
    double beklenenCap, beklenenKose, beklenenBoy;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Durum durumlar[] = {
      {0, 10, 2, 40, 0, 10, 2, 40},     // flat: corner kept (clamped), unused
      {1, 8, 1, 30, 1, 8, 4, 30},       // ball: half the diameter whatever the record says
      {2, 10, 7, 25, 2, 10, 5, 25},     // torus: corner clamped to D/2
      {2, 10, -1, 25, 2, 10, 0, 25},    // negative corner clamped to 0
      {4, 6, 0, 0, 0, 6, 0, 6},         // drill, no length: the diameter
      {0, 0, 0, 0, 0, 0.1, 0, 0.1},     // no diameter: 0.1, and the length follows it
      {0, nan, 0, 12, 0, 0.1, 0, 12},   // NaN diameter
      {12, 5, 9, 10, 0, 5, 2.5, 10},    // any other type is flat
  };
  for (const Durum& d : durumlar) {
    cam::Takim t;
    t.tip = d.tip;
    t.cap = d.cap;
    t.koseYaricapi = d.kose;
    t.kesiciBoyu = d.boy;
    const TakimGeo g = takimGeoOlustur(t);
    SCOPED_TRACE(testing::Message() << "tip " << int(d.tip) << " cap " << d.cap);
    EXPECT_EQ(g.tip, d.beklenenTip);
    EXPECT_DOUBLE_EQ(g.cap, d.beklenenCap);
    EXPECT_DOUBLE_EQ(g.koseYaricapi, d.beklenenKose);
    EXPECT_DOUBLE_EQ(g.boy, d.beklenenBoy);
    EXPECT_EQ(g.eksen, (Vec3<double>{0, 0, 1}));
  }
}

TEST(TakimGeo, EksenBirim) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(eksenBirim({0, 0, 2}), (Vec3<double>{0, 0, 1}));
  const Vec3<double> e = eksenBirim({3, 0, 4});
  EXPECT_DOUBLE_EQ(e.x, 0.6);
  EXPECT_DOUBLE_EQ(e.z, 0.8);
  // A zero, tiny, NaN or infinite axis has no usable direction, so each falls back to vertical.
  for (Vec3<double> kotu : {Vec3<double>{0, 0, 0}, Vec3<double>{1e-7, 0, 0}, Vec3<double>{nan, 0, 1},
                            Vec3<double>{inf, 0, 0}})
    EXPECT_EQ(eksenBirim(kotu), (Vec3<double>{0, 0, 1}));
}

// Points relative to the tip of a vertical cutter: the tip is the lowest point of every profile.
TEST(Kesici, IcindeVeMesafeUcaGore) {
  // At radius 3 the ball's surface is 5 - sqrt(25 - 9) = 1 above the tip, so height 1.1 is inside
  // and 0.9 outside. The torus with corner 2 is flat out to radius 3 and curves up from there.
  struct Durum {
    uint8_t tip;
    double kose;
    Vec3<double> d;
    bool icinde;
  };
  // D = 10, length 20.
  const Durum durumlar[] = {
      {0, 0, {0, 0, 0.01}, true},    {0, 0, {0, 0, -0.01}, false},  {0, 0, {4.99, 0, 0.01}, true},
      {0, 0, {5.01, 0, 1}, false},   {0, 0, {0, 0, 20.01}, false},  {1, 5, {0, 0, 0.01}, true},
      {1, 5, {0, 0, -0.01}, false},  {1, 5, {4.9, 0, 0.5}, false},  {1, 5, {4.9, 0, 5}, true},
      {1, 5, {3, 0, 1.1}, true},     {1, 5, {3, 0, 0.9}, false},    {2, 2, {2.9, 0, 0.01}, true},
      {2, 2, {3.5, 0, 0.01}, false}, {2, 2, {4.9, 0, 2.5}, true},   {2, 2, {4.9, 0, 1.0}, false},
      {2, 2, {3 + 2 * std::cos(0.3), 0, 2 - 2 * std::sin(0.3) + 0.01}, true},
  };
  for (const Durum& d : durumlar) {
    Kesici k;
    ASSERT_TRUE(kesiciHazirla(test::kesici(d.tip, 10, d.kose, 20), k));
    SCOPED_TRACE(testing::Message() << "tip " << int(d.tip) << " d " << d.d.x << "," << d.d.z);
    EXPECT_EQ(kesiciIcinde(k, d.d), d.icinde);
    EXPECT_EQ(kesiciMesafesi(k, d.d) <= 0, d.icinde);
  }
  Kesici k;
  // A diameter of zero or less is refused here; only the conversion from a tool record replaces it
  // with 0.1.
  EXPECT_FALSE(kesiciHazirla(test::kesici(0, 0, 0), k));
  EXPECT_FALSE(kesiciHazirla(test::kesici(0, -1, 0), k));
}

// The interval of a line inside the cutter matches a dense sampling of the inside test, for every
// profile and random lines and axes.
TEST(Kesici, DogruAraligiOrneklemeyleAyni) {
  // The fixed seed repeats the same lines on every run.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-1, 1);
  const TakimGeo profiller[] = {test::kesici(0, 10, 0, 12), test::kesici(1, 10, 5, 12), test::kesici(2, 10, 2, 12),
                                test::kesici(1, 6, 3, 4), test::kesici(2, 8, 4, 9)};
  int kesen = 0;
  for (const TakimGeo& t0 : profiller) {
    for (int n = 0; n < 300; ++n) {
      TakimGeo t = t0;
      t.eksen = n % 3 == 0 ? Vec3<double>{0, 0, 1} : Vec3<double>{u(rng), u(rng), u(rng)};
      Kesici k;
      ASSERT_TRUE(kesiciHazirla(t, k));
      const Vec3<double> d0{u(rng) * 7, u(rng) * 7, u(rng) * 8 + 6};
      Vec3<double> e{};
      bilesenAta(e, n % 3, 1.0);
      double lo, hi;
      const bool var = kesiciAraligi(k, d0, e, lo, hi);
      // Starting inverted, the bounds stay slo > shi when no sample hits.
      double slo = 1e9, shi = -1e9;
      const double adim = 0.002;
      for (double s = -30; s <= 30; s += adim)
        if (kesiciIcinde(k, d0 + e * s)) {
          slo = std::min(slo, s);
          shi = std::max(shi, s);
        }
      if (slo > shi) {
        // A chord shorter than the step can slip between two samples, so a very short interval is
        // accepted here.
        EXPECT_TRUE(!var || hi - lo < 0.01) << n;
        continue;
      }
      ++kesen;
      ASSERT_TRUE(var) << n;
      EXPECT_NEAR(lo, slo, 2 * adim) << n;
      EXPECT_NEAR(hi, shi, 2 * adim) << n;
    }
  }
  // Keeps the test from passing on misses alone: over 300 of the 1500 lines must hit.
  EXPECT_GT(kesen, 300);
}

TEST(Kesici, HareketYerlesimleri) {
  struct Durum {
    double boy, coz;
    uint32_t n;
    bool kirpildi;
  };
  // Steps are half the resolution, rounded up: 10 / 1.5 gives 7. A 0.005 move gets 0, and 1000 /
  // 0.0005 = 2000000 is cut to 100000 and flagged.
  const Durum durumlar[] = {{0.005, 1, 0, false}, {10, 1, 20, false}, {10, 3, 7, false}, {1000, 0.001, 100000, true}};
  for (const Durum& d : durumlar) {
    bool kirpildi = false;
    const KesimHareketi h = hareketHazirla({0, 0, 0}, {d.boy, 0, 0}, d.coz, kirpildi);
    EXPECT_EQ(h.n, d.n) << d.boy;
    EXPECT_EQ(kirpildi, d.kirpildi) << d.boy;
  }
}

}  // namespace
}  // namespace zerka::kutuk

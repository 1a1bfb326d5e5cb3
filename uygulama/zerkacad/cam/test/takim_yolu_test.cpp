// Length, time and bounding box of a toolpath.
#include "zerka/cam/takim_yolu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zerka::cam {
namespace {

TakimYolu yol(std::initializer_list<Hamle> h) {
  TakimYolu y;
  y.hamleler = h;
  return y;
}

TEST(TakimYoluSure, BosVeTekHamleSifirVerir) {
  for (TakimYolu y : {TakimYolu{}, yol({Hamle{1, {5, 5, 5}, 800}})}) {
    y.kesmeUzunlugu = y.hizliUzunluk = y.sure = 7;  // stale values are replaced
    y.sureHesapla();
    EXPECT_EQ(y.kesmeUzunlugu, 0);
    EXPECT_EQ(y.hizliUzunluk, 0);
    EXPECT_EQ(y.sure, 0);
  }
}

TEST(TakimYoluSure, HizliVeKesmeHamleleri) {
  TakimYolu y = yol({Hamle{0, {0, 0, 25}, 0}, Hamle{0, {0, 0, 5}, 0}, Hamle{1, {30, 40, 5}, 500}});
  y.delikNoktalari = {{100, 100, -50}};  // hole points add no time
  y.sureHesapla();
  EXPECT_DOUBLE_EQ(y.hizliUzunluk, 20);
  EXPECT_DOUBLE_EQ(y.kesmeUzunlugu, 50);
  EXPECT_DOUBLE_EQ(y.sure, 20.0 / 5000 + 50.0 / 500);
}

// A feed of 1 or less is timed at 1000 mm/min; a plunge (tip 2) is a feed move at its own feed.
TEST(TakimYoluSure, IlerlemeKurallari) {
  struct Durum {
    uint8_t tip;
    double ilerleme;
    double dakika;  // for a 30 mm move
  };
  for (const Durum& d : {Durum{1, 0, 0.03}, Durum{1, 1, 0.03}, Durum{1, -200, 0.03}, Durum{1, 1.5, 20},
                         Durum{2, 300, 0.1}, Durum{2, 0, 0.03}, Durum{7, 600, 0.05}}) {
    TakimYolu y = yol({Hamle{0, {0, 0, 0}, 0}, Hamle{d.tip, {0, 0, -30}, d.ilerleme}});
    y.sureHesapla();
    EXPECT_DOUBLE_EQ(y.kesmeUzunlugu, 30) << int(d.tip) << " " << d.ilerleme;
    EXPECT_EQ(y.hizliUzunluk, 0);
    EXPECT_NEAR(y.sure, d.dakika, 1e-12) << int(d.tip) << " " << d.ilerleme;
  }
}

// A full circle of 360 feed chords, reached by rapids and a plunge and left by a rapid:
// the lengths add up by segment kind, each segment priced by the move that ends it.
TEST(TakimYoluSure, YayKirisleriToplanir) {
  TakimYolu y;
  y.hamleler.push_back({0, {0, 0, 50}, 0});
  y.hamleler.push_back({0, {10, 0, 50}, 0});
  y.hamleler.push_back({2, {10, 0, 0}, 250});
  const int n = 360;
  for (int i = 1; i <= n; ++i) {
    const double a = 2 * M_PI * i / n;
    y.hamleler.push_back({1, {10 * std::cos(a), 10 * std::sin(a), 0}, 1200});
  }
  y.hamleler.push_back({0, {10, 0, 50}, 0});
  y.sureHesapla();
  const double kiris = n * 2 * 10 * std::sin(M_PI / n);
  EXPECT_NEAR(y.kesmeUzunlugu, 50 + kiris, 1e-9);
  EXPECT_NEAR(y.hizliUzunluk, 10 + 50, 1e-12);
  EXPECT_NEAR(y.sure, 60.0 / 5000 + 50.0 / 250 + kiris / 1200, 1e-12);
  EXPECT_NEAR(kiris, 2 * M_PI * 10, 1e-3);
}

TEST(TakimYoluKutu, BosYolGecersizKutu) {
  const SinirKutusu k = TakimYolu{}.sinirKutusu();
  EXPECT_FALSE(k.gecerli());
  EXPECT_EQ(k.min.x, std::numeric_limits<float>::max());
  EXPECT_EQ(k.maks.z, -std::numeric_limits<float>::max());
}

TEST(TakimYoluKutu, TekHamleVeDelikNoktalari) {
  TakimYolu y = yol({Hamle{0, {1.5, -2, 3}, 0}});
  SinirKutusu k = y.sinirKutusu();
  ASSERT_TRUE(k.gecerli());
  EXPECT_EQ(k.min, Vec3<float>(1.5f, -2, 3));
  EXPECT_EQ(k.maks, Vec3<float>(1.5f, -2, 3));

  y.hamleler.push_back({1, {10, 4, 3}, 500});
  y.delikNoktalari = {{5, 0, -12}, {0.1, 1, 0}};
  k = y.sinirKutusu();
  EXPECT_EQ(k.min, Vec3<float>(0.1f, -2, -12));
  EXPECT_EQ(k.maks, Vec3<float>(10, 4, 3));
}

}  // namespace
}  // namespace zerka::cam

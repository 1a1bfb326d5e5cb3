// The test of whether a point lies beyond a distance from a triangle, against the distance found
// another way: the plane where the point's foot falls inside, else the nearest of the edges.
#include "ucgen_yakinligi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace zerka;
using namespace zerka::cam;
using namespace zerka::cam::detay;

namespace {

double parcayaUzaklikKare(const Vec3<double>& q, const Vec3<double>& a, const Vec3<double>& b) {
  const Vec3<double> e = b - a;
  const double t = std::clamp((q - a).nokta(e) / e.nokta(e), 0.0, 1.0);
  return (q - a - e * t).uzunlukKare();
}

double uzaklikKare(const Vec3<double>& q, const Ucgen& u) {
  const Vec3<double>&a = u.p[0], &b = u.p[1], &c = u.p[2];
  const Vec3<double> n = (b - a).capraz(c - a);
  const double nn = n.nokta(n);
  // The foot's barycentric coordinates from the areas it makes with each edge.
  const double wa = (c - b).capraz(q - b).nokta(n), wb = (a - c).capraz(q - c).nokta(n),
               wc = (b - a).capraz(q - a).nokta(n);
  if (wa >= 0 && wb >= 0 && wc >= 0) {
    const double h = (q - a).nokta(n);
    return h * h / nn;
  }
  return std::min({parcayaUzaklikKare(q, a, b), parcayaUzaklikKare(q, b, c), parcayaUzaklikKare(q, c, a)});
}

TEST(UcgenYakinligi, UzaklikBaskaYoldanBulunanlaAyni) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> konum(-2, 2), sapma(-4, 4);
  int disarida = 0, iceride = 0;
  for (int t = 0; t < 300; ++t) {
    const Vec3<double> o{100 * konum(rng), 100 * konum(rng), 10 * konum(rng)};
    Ucgen u{o + Vec3<double>{konum(rng), konum(rng), konum(rng)},
            o + Vec3<double>{konum(rng), konum(rng), konum(rng)},
            o + Vec3<double>{konum(rng), konum(rng), konum(rng)}};
    const Vec3<double> ab = u.p[1] - u.p[0], ac = u.p[2] - u.p[0];
    const double abab = ab.nokta(ab), acac = ac.nokta(ac), abac = ab.nokta(ac);
    if (!(abab * acac - abac * abac > 1e-2 * abab * acac)) continue;  // well away from a sliver
    const UcgenYakinligi y = yakinlikKur(kayitYap(u));
    for (int k = 0; k < 200; ++k) {
      // Points all round it, in every region of its vertices, edges and face, on either side.
      const Vec3<double> q = o + Vec3<double>{sapma(rng), sapma(rng), sapma(rng)};
      const double d2 = uzaklikKare(q, u);
      for (const double oran : {0.5, 0.999, 1.001, 2.0}) {
        const double kare = d2 * oran;
        const bool beklenen = d2 > kare;
        EXPECT_EQ(yakinlikDisinda(q, y, kare), beklenen)
            << "triangle " << t << " point " << k << " ratio " << oran;
        (beklenen ? disarida : iceride)++;
      }
    }
  }
  // Enough triangles were kept that both answers were asked many times over.
  EXPECT_GT(disarida, 10000);
  EXPECT_GT(iceride, 10000);
}

// Points placed in each region of a right triangle, at known distances.
TEST(UcgenYakinligi, BolgelerdekiNoktalar) {
  const Ucgen u{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}};
  const UcgenYakinligi y = yakinlikKur(kayitYap(u));
  struct Durum {
    Vec3<double> q;
    double uzaklik;
  };
  const Durum durumlar[] = {
      {{1, 1, 3}, 3},                          // over the face
      {{1, 1, -2}, 2},                         // under it
      {{-3, -4, 0}, 5},                        // beyond A
      {{7, -4, 0}, 5},                         // beyond B
      {{0, 4, 5}, 5},                          // above C
      {{2, -3, 4}, 5},                         // off edge AB
      {{-3, 2, 0}, 3},                         // off edge AC
      {{3, 3, 0}, std::sqrt(2.0)},             // off edge BC
      {{5, 5, 1}, std::sqrt(3 * 3 * 2.0 + 1)}  // off edge BC, above
  };
  for (const Durum& d : durumlar) {
    EXPECT_TRUE(yakinlikDisinda(d.q, y, d.uzaklik * d.uzaklik * 0.99))
        << d.q.x << " " << d.q.y << " " << d.q.z;
    EXPECT_FALSE(yakinlikDisinda(d.q, y, d.uzaklik * d.uzaklik * 1.01))
        << d.q.x << " " << d.q.y << " " << d.q.z;
  }
}

}  // namespace

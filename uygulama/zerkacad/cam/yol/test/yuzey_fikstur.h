#pragma once
// Small surfaces for the tests: box, cylinder, sphere and a heap of random triangles.
#include <cmath>
#include <numbers>
#include <random>

#include "zerka/cam/yol/ucgen_yuzey.h"

namespace zerka::cam::test {

using V3 = Vec3<double>;

inline void dortgenEkle(UcgenYuzey& y, V3 a, V3 b, V3 c, V3 d) {
  y.ucgenEkle({a, b, c});
  y.ucgenEkle({a, c, d});
}

inline void kutuEkle(UcgenYuzey& y, V3 a, V3 b) {
  const V3 p[8] = {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z},
                   {a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}};
  dortgenEkle(y, p[0], p[3], p[2], p[1]);
  dortgenEkle(y, p[4], p[5], p[6], p[7]);
  dortgenEkle(y, p[0], p[1], p[5], p[4]);
  dortgenEkle(y, p[1], p[2], p[6], p[5]);
  dortgenEkle(y, p[2], p[3], p[7], p[6]);
  dortgenEkle(y, p[3], p[0], p[4], p[7]);
}

// Closed cylinder around the z axis from z0 to z1, n sides, vertices on the radius.
inline void silindirEkle(UcgenYuzey& y, double r, double z0, double z1, int n) {
  auto p = [&](int i, double z) {
    const double a = 2 * std::numbers::pi * i / n;
    return V3{r * std::cos(a), r * std::sin(a), z};
  };
  for (int i = 0; i < n; ++i) {
    dortgenEkle(y, p(i, z0), p(i + 1, z0), p(i + 1, z1), p(i, z1));
    y.ucgenEkle({V3{0, 0, z1}, p(i, z1), p(i + 1, z1)});
    y.ucgenEkle({V3{0, 0, z0}, p(i + 1, z0), p(i, z0)});
  }
}

// Sphere with its vertices on the surface: `enlem` bands, `boylam` sectors.
inline void kureEkle(UcgenYuzey& y, V3 m, double r, int enlem, int boylam) {
  auto p = [&](int i, int j) {
    const double t = std::numbers::pi * i / enlem, f = 2 * std::numbers::pi * j / boylam;
    return m + V3{r * std::sin(t) * std::cos(f), r * std::sin(t) * std::sin(f), r * std::cos(t)};
  };
  for (int i = 0; i < enlem; ++i)
    for (int j = 0; j < boylam; ++j) {
      if (i > 0) y.ucgenEkle({p(i, j), p(i + 1, j), p(i, j + 1)});
      if (i + 1 < enlem) y.ucgenEkle({p(i, j + 1), p(i + 1, j), p(i + 1, j + 1)});
    }
}

inline void rastgeleEkle(UcgenYuzey& y, unsigned tohum, int n, double alan, double boy) {
  std::mt19937 r(tohum);
  std::uniform_real_distribution<double> xy(-alan, alan), z(-5, 5), d(-boy, boy);
  for (int i = 0; i < n; ++i) {
    const V3 a{xy(r), xy(r), z(r)};
    y.ucgenEkle({a, a + V3{d(r), d(r), d(r)}, a + V3{d(r), d(r), d(r)}});
  }
}

}  // namespace zerka::cam::test

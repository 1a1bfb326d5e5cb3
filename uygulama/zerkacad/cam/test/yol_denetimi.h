#pragma once
// Checks shared by the strategy tests: the tool (a disc of radius r at each sampled point of every
// feed move below the top) stays inside the boundary and clear of the islands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "zerka/cam/strateji.h"

namespace zerka::cam::deneme {

inline double kenaraUzaklik(const std::vector<Vec2<double>>& k, Vec2<double> p) {
  double d = 1e300;
  for (size_t i = 0; i < k.size(); ++i) {
    const Vec2<double> a = k[i], b = k[(i + 1) % k.size()];
    const Vec2<double> ab = b - a;
    const double t = std::clamp((p - a).nokta(ab) / std::max(1e-30, ab.uzunlukKare()), 0.0, 1.0);
    d = std::min(d, (a + ab * t - p).uzunluk());
  }
  return d;
}

inline std::vector<Vec2<double>> kare(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Counts the sampled points of feed moves below `ustZ` where the tool of radius r would cut into
// an island or past the boundary by more than `tol`.
inline int ihlalSay(const TakimYolu& yol, const BolgeListesi& bolge, double r, double ustZ, double tol) {
  int ihlal = 0;
  for (size_t i = 1; i < yol.hamleler.size(); ++i) {
    const Hamle& h = yol.hamleler[i];
    if (h.tip == 0) continue;
    const Vec3<double> a = yol.hamleler[i - 1].konum, b = h.konum;
    if (std::max(a.z, b.z) >= ustZ - 1e-9) continue;
    const long n = std::max(1L, long(std::ceil((b - a).uzunluk() / 0.1)));
    for (long j = 0; j <= n; ++j) {
      const Vec3<double> q = a + (b - a) * (double(j) / double(n));
      const Vec2<double> p{q.x, q.y};
      if (!noktaIcindeMi(bolge[0], p.x, p.y) || kenaraUzaklik(bolge[0], p) < r - tol) ++ihlal;
      for (size_t k = 1; k < bolge.size(); ++k)
        if (noktaIcindeMi(bolge[k], p.x, p.y) || kenaraUzaklik(bolge[k], p) < r - tol) ++ihlal;
    }
  }
  return ihlal;
}

// Heights of the feed moves that are not plunges, rounded to a micrometre.
inline std::set<double> kesmeSeviyeleri(const TakimYolu& yol) {
  std::set<double> s;
  for (const Hamle& h : yol.hamleler)
    if (h.tip == 1) s.insert(std::round(h.konum.z * 1e3) / 1e3);
  return s;
}

}  // namespace zerka::cam::deneme

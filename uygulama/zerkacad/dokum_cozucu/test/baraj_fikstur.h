#pragma once
// The dam break the fluid layer is measured on, by its tests and by its benchmark against the
// public DFSPH solver: a water column 1 m wide, high and deep, [-1.95, -0.95] x [0.05, 1.05] x
// [-0.5, 0.5] m, released in the tank [-2, 2] x [0, 3] x [-0.75, 0.75] m under gravity along -y,
// its particles of radius r on a grid of spacing 2r from the column's low corner + 2r, the tank's
// faces two staggered layers of wall particles 1.5 r apart. DFSPH with the divergence solver
// (density error 0.05 %, divergence error 0.1 %, up to 100 passes each), standard viscosity 0.01,
// CFL factor 1, steps of at most 5 ms.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "zerka/dokum/akiskan.h"

namespace zerka::akiskan::test {

// The benchmark's particle radius: 47 x 47 x 47 particles.
inline constexpr double BARAJ_YARICAPI = 0.0104;

// Two layers of wall particles on the face spanned by L1 along e1 and L2 along e2 from `koke`, the
// second `b` further along `disari`, staggered by half a spacing.
inline void duvarYuzu(std::vector<V3>& p, V3 koke, V3 e1, double L1, V3 e2, double L2, V3 disari, double b) {
  const uint32_t n1 = std::max<uint32_t>(1, uint32_t(std::ceil(L1 / b))),
                 n2 = std::max<uint32_t>(1, uint32_t(std::ceil(L2 / b)));
  const double s1 = L1 / n1, s2 = L2 / n2;
  for (int l = 0; l < 2; ++l) {
    const double k1 = l == 0 ? 0.0 : s1 / 2, k2 = l == 0 ? 0.0 : s2 / 2;
    for (uint32_t i = 0; i < n1; ++i)
      for (uint32_t j = 0; j < n2; ++j)
        p.push_back(koke + disari * (l * b) + e1 * ((i + 0.5) * s1 + k1) + e2 * ((j + 0.5) * s2 + k2));
  }
}

// The dam break with particles of radius r: as many per side as fit the column at spacing 2r.
inline Akiskan barajKur(double r = BARAJ_YARICAPI) {
  Ayar a;
  a.yaricap = r;
  a.yogunluk0 = 1000.0;
  a.yercekimi = {0.0, -9.81, 0.0};
  a.cflKatsayisi = 1.0;
  a.azamiZamanAdimi = 0.005;
  a.basincHata = 0.0005;
  a.basincIterasyon = 100;
  a.diverjansHata = 0.001;
  a.diverjansIterasyon = 100;
  a.viskoziteYontemi = Ayar::VISKOZITE_STANDART;
  a.viskozite = 0.01;
  const int n = int(std::floor(1.0 / (2.0 * r) + 1e-9)) - 1;
  Akiskan f(a, uint32_t(n * n * n));
  const double b = 1.5 * r;
  const V3 lo{-2.0, 0.0, -0.75}, hi{2.0, 3.0, 0.75};
  const V3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
  const V3 d = hi - lo;
  std::vector<V3> duvar;
  duvarYuzu(duvar, lo, Y, d.y, Z, d.z, X * -1.0, b);           // x = -2
  duvarYuzu(duvar, {hi.x, lo.y, lo.z}, Y, d.y, Z, d.z, X, b);  // x = 2
  duvarYuzu(duvar, lo, X, d.x, Z, d.z, Y * -1.0, b);           // floor
  duvarYuzu(duvar, {lo.x, hi.y, lo.z}, X, d.x, Z, d.z, Y, b);  // lid
  duvarYuzu(duvar, lo, X, d.x, Y, d.y, Z * -1.0, b);           // z = -0.75
  duvarYuzu(duvar, {lo.x, lo.y, hi.z}, X, d.x, Y, d.y, Z, b);  // z = 0.75
  f.sinirEkle(duvar);
  const V3 kolon{-1.95, 0.05, -0.5};
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i)
        f.partikulEkle(kolon + V3{2 * r * (i + 1), 2 * r * (j + 1), 2 * r * (k + 1)}, {});
  return f;
}

// The front: the largest x of the metal.
inline double barajCephesi(const Akiskan& f) {
  double x = -1e300;
  for (uint32_t i = 0; i < f.sayi(); ++i) x = std::max(x, f.konum(i).x);
  return x;
}

}  // namespace zerka::akiskan::test

#pragma once
// Face neighbours of a lattice cell in the fixed order of the filling methods:
// -x, +x, -y, +y, -z, +z. Every tie of those methods is decided by this order.
#include <cstdint>

#include "zerka/cekirdek/matematik.h"
#include "zerka/dokum/voxel_kafes.h"

namespace zerka::dokum {

inline constexpr int KOMSU_ADIM[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
inline constexpr uint32_t KOMSU_YOK = 0xFFFFFFFFu;

inline Vec3<double> komsuYonu(int y) {
  return {double(KOMSU_ADIM[y][0]), double(KOMSU_ADIM[y][1]), double(KOMSU_ADIM[y][2])};
}

// Neighbour of cell c in direction y, or KOMSU_YOK outside the lattice.
inline uint32_t komsuHucre(const VoxelKafes& k, uint32_t c, int y) {
  const uint32_t i = c % k.nx, j = (c / k.nx) % k.ny, kk = c / (k.nx * k.ny);
  const int64_t a = int64_t(i) + KOMSU_ADIM[y][0], b = int64_t(j) + KOMSU_ADIM[y][1],
                d = int64_t(kk) + KOMSU_ADIM[y][2];
  if (a < 0 || b < 0 || d < 0 || a >= k.nx || b >= k.ny || d >= k.nz) return KOMSU_YOK;
  return k.indeks(uint32_t(a), uint32_t(b), uint32_t(d));
}

// Gravity as a unit vector; a vector of squared length up to 1e-12 counts as (0, 0, -1).
inline Vec3<double> birimYercekimi(Vec3<double> g) {
  const double u2 = g.uzunlukKare();
  return u2 > 1e-12 ? g / std::sqrt(u2) : Vec3<double>{0.0, 0.0, -1.0};
}

// The first step in neighbour order with the largest component along `yon`.
inline int enCokYon(Vec3<double> yon) {
  int en = 0;
  double deger = -1e9;
  for (int y = 0; y < 6; ++y)
    if (komsuYonu(y).nokta(yon) > deger) {
      deger = komsuYonu(y).nokta(yon);
      en = y;
    }
  return en;
}

}  // namespace zerka::dokum

/*
 * Numbers lattice layouts and finds the topmost metal cell, either against a given gravity or by
 * grid layer.
 */
#include "zerka/dokum/voxel_kafes.h"

#include <atomic>

namespace zerka::dokum {

uint64_t yeniKafesNesli() {
  // Atomic, so threads laying out lattices at once get different numbers; the first is 1.
  static std::atomic<uint64_t> sayac{0};
  return ++sayac;
}

uint32_t VoxelKafes::enUstMetalHucre(Vec3<double> g) const {
  if (!gecerli()) return 0xFFFFFFFFu;
  const double uz2 = g.uzunlukKare();
  g = uz2 > 1e-12 ? g / std::sqrt(uz2) : Vec3<double>{0.0, 0.0, -1.0};
  uint32_t enIyi = 0xFFFFFFFFu;
  double enYuksek = -1e300;
  for (uint32_t k = 0; k < nz; ++k)
    for (uint32_t j = 0; j < ny; ++j)
      for (uint32_t i = 0; i < nx; ++i) {
        const uint32_t c = indeks(i, j, k);
        if (!metalMi(c)) continue;
        const double skor = -hucreMerkezi(i, j, k).nokta(g);
        // The strict comparison keeps the first, lowest index among equal heights.
        if (skor > enYuksek) {
          enYuksek = skor;
          enIyi = c;
        }
      }
  return enIyi;
}

uint32_t VoxelKafes::enUstMetalHucreZ() const {
  if (!gecerli()) return 0xFFFFFFFFu;
  // The test precedes the decrement, so layer 0 is visited and the unsigned counter ends the loop
  // without wrapping into it.
  for (uint32_t k = nz; k-- > 0;)
    for (uint32_t j = 0; j < ny; ++j)
      for (uint32_t i = 0; i < nx; ++i)
        if (metalMi(indeks(i, j, k))) return indeks(i, j, k);
  return 0xFFFFFFFFu;
}

}  // namespace zerka::dokum

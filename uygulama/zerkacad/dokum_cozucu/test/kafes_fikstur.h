#pragma once
// Small lattices made in the tests: counts, a cell edge in millimetres and a predicate that says
// which cells are metal core; the skin is derived as the lattice build derives it unless `kabuk`
// is false.
#include <functional>

#include "zerka/dokum/kafes_kur.h"
#include "zerka/dokum/voxel_kafes.h"

namespace zerka::dokum::test {

inline VoxelKafes kafesYap(uint32_t nx, uint32_t ny, uint32_t nz, double hucreMm,
                           const std::function<bool(int, int, int)>& metal, bool kabuk = true) {
  VoxelKafes k;
  k.nx = nx;
  k.ny = ny;
  k.nz = nz;
  k.hucreBoyu = hucreMm;
  k.birimOlcek = 0.001;
  const size_t n = static_cast<size_t>(nx) * ny * nz;
  k.sicaklik.assign(n, 0.0);
  k.entalpi.assign(n, 0.0);
  k.katiOran.assign(n, 0.0);
  k.hucreTuru.assign(n, HUCRE_KALIP);
  for (uint32_t z = 0; z < nz; ++z)
    for (uint32_t y = 0; y < ny; ++y)
      for (uint32_t x = 0; x < nx; ++x)
        if (metal(x, y, z)) k.hucreTuru[k.indeks(x, y, z)] = HUCRE_METAL;
  if (kabuk) kabukIsaretle(k);
  return k;
}

// Every cell metal.
inline VoxelKafes doluKafes(uint32_t nx, uint32_t ny, uint32_t nz, double hucreMm) {
  return kafesYap(nx, ny, nz, hucreMm, [](int, int, int) { return true; });
}

// A T-shaped casting: a horizontal bar along x and a stem rising from its middle along z, both of
// square section `kalinlik`, with a mould margin of `pay` cells.
inline VoxelKafes tKafesi(int uzunluk, int yukseklik, int kalinlik, int pay, double hucreMm) {
  const int nx = uzunluk + 2 * pay, ny = kalinlik + 2 * pay, nz = kalinlik + yukseklik + 2 * pay;
  const int orta = pay + uzunluk / 2;
  return kafesYap(nx, ny, nz, hucreMm, [=](int x, int y, int z) {
    const bool kesitte = y >= pay && y < pay + kalinlik;
    const bool kol = x >= pay && x < pay + uzunluk && z >= pay && z < pay + kalinlik;
    const bool govde = x >= orta - kalinlik / 2 && x < orta - kalinlik / 2 + kalinlik && z >= pay &&
                       z < pay + kalinlik + yukseklik;
    return kesitte && (kol || govde);
  });
}

}  // namespace zerka::dokum::test

#pragma once
// Small lattices made in the tests: counts, a cell edge in millimetres and a predicate that says
// which cells are metal core; the skin is derived as the lattice build derives it unless `kabuk`
// is false.
#include <algorithm>
#include <functional>
#include <vector>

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

// A box of 8 x 8 x 3 cells of 4 mm with a sprue of 2 x 2 cells rising from one corner of its
// ceiling and a closed pocket of 2 x 2 x 2 cells rising from the opposite corner.
inline VoxelKafes cepliKutuKafesi() {
  return kafesYap(10, 10, 11, 4.0, [](int x, int y, int z) {
    const bool kutu = x >= 1 && x <= 8 && y >= 1 && y <= 8 && z >= 1 && z <= 3;
    const bool yolluk = x >= 1 && x <= 2 && y >= 1 && y <= 2 && z >= 4 && z <= 8;
    const bool cep = x >= 7 && x <= 8 && y >= 7 && y <= 8 && z >= 4 && z <= 5;
    return kutu || yolluk || cep;
  });
}

// A filled lattice's core cells against a level along z, read from their arrival times (below
// zero: dry): the cells whose centre lies over `ust` (mm) count as over it.
struct SeviyeSayimi {
  uint32_t cekirdek = 0, islak = 0, ust = 0, ustIslak = 0, altKuru = 0;
  double enYuksekIslak = -1e300;  // centre height of the highest wet cell, mm
};

inline SeviyeSayimi seviyeSay(const VoxelKafes& k, const std::vector<double>& varis, double ust) {
  SeviyeSayimi s;
  for (uint32_t z = 0; z < k.nz; ++z)
    for (uint32_t y = 0; y < k.ny; ++y)
      for (uint32_t x = 0; x < k.nx; ++x) {
        const uint32_t h = k.indeks(x, y, z);
        if (!k.iceriMi(h)) continue;
        const double zc = k.hucreMerkezi(x, y, z).z;
        const bool islak = varis[h] >= 0.0, ustte = zc > ust;
        ++s.cekirdek;
        s.islak += islak;
        s.ust += ustte;
        s.ustIslak += ustte && islak;
        s.altKuru += !ustte && !islak;
        if (islak) s.enYuksekIslak = std::max(s.enYuksekIslak, zc);
      }
  return s;
}

}  // namespace zerka::dokum::test

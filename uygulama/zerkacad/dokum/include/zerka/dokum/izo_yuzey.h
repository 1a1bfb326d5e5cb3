#pragma once
// Iso-surfaces of a per-cell field over the casting lattice by marching cubes: shared vertices,
// normals from the field gradient, a plain colour or one from a second field through a colour
// ramp, an optional clip to the part and one smoothing pass.
#include <cstdint>
#include <vector>

#include "zerka/dokum/sonuc_alani.h"
#include "zerka/dokum/voxel_kafes.h"

namespace zerka::dokum {

struct IzoAyar {
  uint8_t altiDolu = 1;     // 1: the inside is where the value is below the level
  uint8_t parcayaKirp = 1;  // 1: the inside is also limited to the part cells
  uint8_t yumusat = 1;
  float yumusatma = 0.5f;  // weight of the smoothing pass, 0..1
  Vec3<float> renk{0.95f, 0.45f, 0.1f};
  uint8_t rampa = 2;
  uint8_t sabitAralik = 0;
  float altSinir = 0.0f;
  float ustSinir = 1.0f;
  uint8_t bantli = 0;
  int32_t bantSayisi = 15;
};

// Empty (not valid) for a lattice below 2 cells on an axis, values of the wrong length or no
// crossing. Values of magnitude 5e29 or more mark cells without data. `renkAlani` counts only
// with one value per cell.
GorunumAgi izoYuzeyCikar(const VoxelKafes& kafes, const std::vector<double>& degerler, float seviye,
                         const IzoAyar& ayar, const std::vector<double>* renkAlani = nullptr);

// Arrival times of the reached metal cells, float 1e30 everywhere else.
std::vector<double> varisZamaniAlani(const VoxelKafes& kafes, const std::vector<double>& varis);

// Signed distance to the surface of the part cells (kind 1), in cells, within -3.5..3.5.
std::vector<float> isaretliUzaklik(const VoxelKafes& kafes);

// 3-4-5 chamfer distance from the marked cells, in cells, at most 4.
void pahUzakligi(const std::vector<uint8_t>& isaret, uint32_t nx, uint32_t ny, uint32_t nz,
                 std::vector<float>& d);

}  // namespace zerka::dokum

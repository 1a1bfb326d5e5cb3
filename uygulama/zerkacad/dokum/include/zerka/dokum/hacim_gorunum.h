#pragma once
// Volume views of a casting result: one coloured cube per shown part cell (shared faces of full
// cubes left out), and the colour ramps that the views and the legend share.
#include <cstdint>
#include <vector>

#include "zerka/dokum/dokum_simulasyonu.h"
#include "zerka/dokum/sonuc_alani.h"

namespace zerka::dokum {

Vec3<float> jetRengi(float t);
Vec3<float> turboRengi(float t);
Vec3<float> infernoRengi(float t);
// 0 Jet, 2 Inferno, any other Turbo; t clamped to 0..1.
Vec3<float> renkRampasi(uint8_t rampa, float t);

// (v - lo) / (hi - lo) clamped to 0..1; 0 for a range of 1e-6 or less.
float normalle(float v, float lo, float hi);
// The middle of t's band when banding is on with at least two bands; else t.
float bantla(const SonucGorunumAyar& ayar, float t);
// Band mapping shared with the iso-surfaces.
float bantla(bool bantli, int32_t bantSayisi, float t);

// Appends the faces of the mask (bit 0 -z, 1 +z, 2 -y, 3 +y, 4 +x, 5 -x) of the cube of half
// edge h about c, wound counter-clockwise seen from outside.
void kupEkle(GorunumAgi& ag, const Vec3<double>& c, double h, const Vec3<float>& renk, uint8_t maske);

// A part cell with a face neighbour (-z, +z, -y, +y, +x, -x) outside the lattice or not part.
bool yuzeyHucresiMi(const VoxelKafes& kafes, int i, int j, int k);
// Faces of cell (i, j, k) whose neighbour is outside the lattice or not drawn.
uint8_t gorunurYuzMaskesi(const VoxelKafes& kafes, const std::vector<uint8_t>& cizilen, int i, int j, int k);
// Value of a solidification view kind at a cell: 1 Niyama (> 0), 2 temperature, 3 solidification
// time (> 0), 4 solid fraction. False when none.
bool katilasmaDegeri(const VoxelKafes& kafes, const KatilasmaSonuc& sonuc, uint8_t tur, uint32_t hucre,
                     double& deger);
// Slice layer of the settings for the lattice, -1 without a slice.
int32_t kesitIndeksi(const SonucGorunumAyar& ayar, uint32_t nx, uint32_t ny, uint32_t nz);
bool kesitDisinda(const SonucGorunumAyar& ayar, int32_t kesit, int i, int j, int k);

// Cubes of the solidification view kind `ayar.tur`.
GorunumAgi katilasmaKupleriKur(const VoxelKafes& kafes, const KatilasmaSonuc& sonuc,
                               const SonucGorunumAyar& ayar);
// Cubes of the cells reached by `zaman` (every reached cell for a negative time), coloured over
// the arrival range of all reached cells.
GorunumAgi dolumKupleriKur(const VoxelKafes& kafes, const DolumSonuc& dolum, const SonucGorunumAyar& ayar,
                           double zaman);
// Cubes of the cells whose value exceeds the threshold, cut by the slice.
GorunumAgi alanKupleriKur(const VoxelKafes& kafes, const std::vector<float>& alan,
                          const SonucGorunumAyar& ayar, float esik);

}  // namespace zerka::dokum

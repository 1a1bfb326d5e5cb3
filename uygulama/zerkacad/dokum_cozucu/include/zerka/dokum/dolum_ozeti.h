#pragma once
// The figures every filling method gives from its arrival times, made one way for all of them:
// filled cells and volume, fill time and order, the misrun and the air traps.
#include "zerka/cekirdek/matematik.h"
#include "zerka/dokum/dolum_sonuc.h"
#include "zerka/dokum/voxel_kafes.h"

namespace zerka::dokum {

// Share of the fill time after which a cell that fills later than the metal cell above it counts
// as an air trap: the metal came round and closed over it.
inline constexpr double HAVA_KAPANI_PAYI = 0.6;

// From `s.varisZamani` (one entry per cell): `metalHucre`, `doluHucre`, `doluHacim`,
// `dolumSuresi`, `dolumSirasi` (by arrival time, then cell number), `eksikDolum` (a metal cell
// left empty that trapped air, `havaKilitli`, does not account for) and the air traps: a filled
// metal cell reached after HAVA_KAPANI_PAYI of the fill time and later than the filled metal cell
// above it (against `yercekimi`) is flagged in `havaKapani` and counted in `havaKapaniSayisi`, on
// top of the cells the flags already hold.
void dolumOzetle(const VoxelKafes& kafes, Vec3<double> yercekimi, DolumSonuc& s);

// Metal cells the metal never reached, without those trapped air kept empty.
uint32_t dolmayanHucre(const VoxelKafes& kafes, const DolumSonuc& s);

}  // namespace zerka::dokum

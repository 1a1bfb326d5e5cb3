#pragma once
// The figures every filling method gives from its arrival times, made one way for all of them:
// filled cells and volume, fill time and order, the misrun and the air traps.
#include <cstdint>
#include <vector>

#include "zerka/cekirdek/matematik.h"
#include "zerka/dokum/dolum_sonuc.h"
#include "zerka/dokum/voxel_kafes.h"

namespace zerka::dokum {

// Share of the fill time after which a cell counts as filled late: the arrival-time filling's
// cold shuts form only there.
inline constexpr double HAVA_KAPANI_PAYI = 0.6;

// Open cells of a cavity: metal cells on its top surface (no metal cell above them, against
// `yercekimi`) within about one cell of its highest point. Air leaves the cavity there.
std::vector<uint8_t> acikHucreler(const VoxelKafes& kafes, Vec3<double> yercekimi);

// Cells whose air cannot rise out: a cavity (core) cell is one when no path through cavity cells
// that never steps down (against `yercekimi`) leads from it to the cavity's top surface within a
// cell of its highest point, as in a dome or a pocket rising from a ceiling; a skin cell is one
// when every cavity cell it touches is. The air stays there whatever order the metal comes in.
std::vector<uint8_t> havasiKacmayanHucreler(const VoxelKafes& kafes, Vec3<double> yercekimi);

// Cells each way over which the front speed and the meeting of fronts are read: a filling whose
// arrival times come in steps (the particle filling wets a cell at the step a particle reaches
// it) gives a speed of the cell edge over one step between neighbours, which no metal moves at.
inline constexpr int CEPHE_TABANI = 3;

// Front speed at metal cell c, m/s: distance over arrival time, read over the filled metal cells
// up to CEPHE_TABANI away on each side along each axis, as far as their times keep going one way
// (not past the place a front came from). Where the metal came from one side and
// went on to the other the slope spans both; where fronts met, the steeper side's counts; a cell
// nothing reached earlier (an inlet) reads, with `gittigi`, the sides the metal went on to. The
// speed is the inverse of the slopes' length: 0 when c is unfilled or has no such neighbour,
// `sinir` when its neighbours arrived with it; at most `sinir`.
double cepheHizi(const VoxelKafes& kafes, const std::vector<double>& varis, uint32_t c, double sinir,
                 bool gittigi = false);

// Whether fronts meet at filled metal cell c: along some axis the arrival times fall away on both
// sides, every step of up to CEPHE_TABANI cells each way earlier than the one before it.
bool cepheKarsilasmasi(const VoxelKafes& kafes, const std::vector<double>& varis, uint32_t c);

// From `s.varisZamani` (one entry per cell): `metalHucre`, `doluHucre`, `doluHacim`,
// `dolumSuresi`, `dolumSirasi` (by arrival time, then cell number), the air traps and `eksikDolum`.
// A metal cell whose air cannot rise out (havasiKacmayanHucreler) is an air trap, flagged in
// `havaKapani` and counted in `havaKapaniSayisi` on top of the cells the flags already hold, filled
// or not: the rule reads the shape alone, so every filling method flags the same cells. The misrun
// is a metal cell left empty that neither such air nor trapped air of the filling (`havaKilitli`)
// accounts for.
void dolumOzetle(const VoxelKafes& kafes, Vec3<double> yercekimi, DolumSonuc& s);

// Pockets of the flagged cells (`kapali`, one entry per cell): their 6-connected regions, counted.
uint32_t cepSayisi(const VoxelKafes& kafes, const std::vector<uint8_t>& kapali);

// Metal cells the metal never reached, without those trapped air kept empty (`havaKilitli`,
// `havaKapani`).
uint32_t dolmayanHucre(const VoxelKafes& kafes, const DolumSonuc& s);

}  // namespace zerka::dokum

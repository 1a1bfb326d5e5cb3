#pragma once
// Analyses of a finished casting: where air stays after the filling (last-air and bubble-risk
// fields, never-reached and late regions, vent points) and the porosity estimate from the
// Niyama values and the air analysis, with its regions above a threshold.
#include "zerka/dokum/analiz_kayitlari.h"
#include "zerka/dokum/dolum_sonuc.h"
#include "zerka/dokum/katilasma_sonuc.h"
#include "zerka/dokum/malzeme.h"
#include "zerka/dokum/voxel_kafes.h"

namespace zerka::dokum {

// Bubble risk of each metal cell, 0..1, from the shape and the inlets (`ayar.girisler`), the same
// for every filling: `hizAgirligi` times the speed term, the speed the metal can reach at the cell
// falling from the fastest inlet (v² = v₀² + 2 g Δh, no loss) over `kritikHiz` less 1, within 0..1,
// plus `karsilasmaAgirligi` where the fronts from the inlets meet (the steps from the nearest inlet
// through the cavity fall away on both sides along an axis); within 0..1. Zero for cells no inlet
// reaches through the cavity, and everywhere without an inlet.
std::vector<float> kabarcikRiskiAlani(const VoxelKafes& kafes, const HavaAyar& ayar);

// Not valid for an unusable lattice or a filling result that is not valid or has the wrong
// length. The bubble risk and its risky cells come from kabarcikRiskiAlani, the trapped air from
// havasiKacmayanHucreler: readings of the shape; the last air, the late regions, the vents and the
// highest front speed read the filling's arrival times.
HavaAnalizi havaAnaliziHesapla(const VoxelKafes& kafes, const DolumSonuc& dolum, const HavaAyar& ayar);

// Shrinkage porosity, %, of a Niyama value through the alloy's critical value.
double cekmePorozitesi(double niyama, const Alasim& alasim, double olcek);

// Not valid for an unusable lattice or an invalid solidification result; the air analysis adds
// the gas part only when it is valid and complete. A connected region above the threshold is split
// at its hot spots: every cell goes with the last-to-solidify cell it is fed from, and a hot spot
// standing less than a tenth of the casting's freezing interval (first cell to last) above the
// cells joining it to a later one goes with that one. With `gruplar` (gatingHucreleri) the totals
// and the regions are the part's alone and the feeders' and runners' pores are summed apart. A
// cell the metal never reached (from the air analysis) holds no pores: its volume is the misrun's.
PoroziteBolgeleri poroziteBolgeleriBul(const VoxelKafes& kafes, const KatilasmaSonuc& sonuc,
                                       const HavaAnalizi* hava, const Alasim& alasim,
                                       const PoroziteAyar& ayar,
                                       const std::vector<uint8_t>* gruplar = nullptr);
// The hot spot of a solidification result: the core cell that freezes last (lowest index on ties;
// a skin cell, centre outside the casting, is the mould's side of it and never the hot spot), in
// the group `gruplar` gives it (gatingHucreleri; empty: the part), with the shrinkage porosity
// `porozite` estimates there (null: none). Unfed when it lies in the part with shrinkage pores. A
// cell the metal never reached (`dolmayan`, HavaAnalizi::dolmayan; null: every cell filled) holds
// no metal to freeze last: the hot spot is the last of those it reached. Not valid without such a
// core cell or a result with its solidification times.
SicakNokta sicakNoktaBul(const VoxelKafes& kafes, const KatilasmaSonuc& sonuc, const std::vector<uint8_t>& gruplar,
                         const PoroziteBolgeleri* porozite, const std::vector<uint8_t>* dolmayan = nullptr);

}  // namespace zerka::dokum

#pragma once
// Solidification of a casting on the CPU: an explicit finite-difference enthalpy method over the
// metal cells of the lattice. The mould is not discretised: every face towards a mould cell or the
// lattice border loses heat through the interface coefficient to the mould's initial temperature.
#include <vector>

#include "zerka/dokum/fdm_ayar.h"
#include "zerka/dokum/ilerleme.h"
#include "zerka/dokum/katilasma_sonuc.h"
#include "zerka/dokum/malzeme.h"
#include "zerka/dokum/voxel_kafes.h"

namespace zerka::dokum {

// Runs until every metal cell is solid, the time or step limit is reached, or `ilerleme` (called
// every 32 steps with "Katılaşma çözülüyor") returns false. Overwrites the lattice's temperature,
// enthalpy and solid fraction. `dolumSicakliklari` (start temperatures of a filling, raised to
// the liquidus) and `hucreHtc` (per-cell chill coefficients, used where > 0) count only with one
// entry per cell. Lattices above 20000 cells run in parallel, on as many threads as the size of
// the metal's box keeps busy; the result does not depend on the number of threads.
KatilasmaSonuc katilasmaCoz(VoxelKafes& kafes, const Alasim& alasim, const Kalip& kalip, const FdmAyar& ayar,
                            double niyamaEsigi, Ilerleme ilerleme,
                            const std::vector<double>* dolumSicakliklari = nullptr,
                            const std::vector<double>* hucreHtc = nullptr);

}  // namespace zerka::dokum

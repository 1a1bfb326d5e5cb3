#pragma once
// Hot-tearing and distortion indices of a finished solidification: a Clyne–Davies index, a
// simplified Rappaz–Drezet–Gremaud index, a distortion risk per cell and a part-wide deflection
// estimate.
#include <cstdint>
#include <vector>

#include "zerka/dokum/katilasma_sonuc.h"
#include "zerka/dokum/malzeme.h"
#include "zerka/dokum/voxel_kafes.h"

namespace zerka::dokum {

struct SicakYirtilmaAyar {
  double hassasBaslangic = 0.9;  // solid fraction where the vulnerable window begins
  double hassasBitis = 0.99;     // ... and ends
  double rahatBaslangic = 0.4;   // solid fraction where the stress-relief window begins
  double rahatBitis = 0.9;       // ... and ends
  double ortamSicakligi = 25.0;  // °C
  double niyamaReferansi = 1.0;  // Niyama value that counts as full feeding
  double niyamaTabani = 0.001;   // lower bound of the feeding term
};

struct SicakYirtilmaSonucu {
  std::vector<float> cscIndeksi;     // Clyne–Davies; -1 where not computed
  std::vector<float> rdgIndeksi;     // RDG; -1 where not computed
  std::vector<float> carpilmaRiski;  // distortion risk; -1 where not computed
  double azamiSapma = 0.0;           // deflection estimate, mm
  bool gecerli = false;
};

// κ = (T(hassasBaslangic) - T(hassasBitis)) / (T(rahatBaslangic) - T(rahatBitis)); 0 unless the
// numerator is positive and the denominator above 1e-12.
double clyneDaviesOrani(const Alasim& alasim, const SicakYirtilmaAyar& ayar);

// ∫ fs²/(1 - fs)² dfs over the vulnerable window; 0 unless the window is open and ends below 1.
double rdgIntegrali(const SicakYirtilmaAyar& ayar);

// Empty (not valid) for an unusable lattice, an invalid or short result, or an alloy without a
// freezing range.
SicakYirtilmaSonucu sicakYirtilmaHesapla(const VoxelKafes& kafes, const KatilasmaSonuc& sonuc,
                                         const Alasim& alasim, const SicakYirtilmaAyar& ayar);

}  // namespace zerka::dokum

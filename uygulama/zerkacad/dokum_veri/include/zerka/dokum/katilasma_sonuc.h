#pragma once
// Result of a solidification run, one entry per lattice cell in every vector.
#include <cstdint>
#include <vector>

namespace zerka::dokum {

struct KatilasmaSonuc {
  std::vector<double> katilasmaZamani;  // s; -1 = never solid, and for mould cells
  std::vector<double> niyama;           // G/√Ṙ, (K·s)^½/mm; 0 where none was recorded
  std::vector<double> sdas;             // secondary dendrite arm spacing, µm; 0 where none
  std::vector<double> sonSicaklik;      // temperature of every cell at the end, °C
  double toplamSure = 0.0;              // simulated time, never below the latest cell's time
  uint32_t sicakNoktaHucre = 0;         // metal cell that solidified last (lowest index on ties)
  double sicakNoktaSuresi = 0.0;        // its solidification time; -1 = none solidified
  double minNiyama = 0.0;               // 0 when no cell has a value
  double maksNiyama = 0.0;
  uint32_t esikAltiHucre = 0;  // the part's own cells whose Niyama value lies below the threshold
  bool gecerli = false;
};

}  // namespace zerka::dokum

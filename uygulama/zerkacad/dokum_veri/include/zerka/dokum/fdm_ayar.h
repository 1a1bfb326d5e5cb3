#pragma once
// Settings of the finite-difference solidification.
#include <cstdint>

namespace zerka::dokum {

struct FdmAyar {
  double dokumSicakligi = 700.0;     // pour temperature, °C
  double katiOranSonu = 0.999;       // solid fraction that counts as solid (used up to 0.99)
  double sureSiniri = 100000.0;      // simulated time limit and largest time step, s
  double kararlilikKatsayisi = 0.4;  // stability factor of the explicit time step
  uint32_t adimSiniri = 5000000;     // step limit
  uint8_t zamanaBagliHtc = 1;        // 1: interface coefficient falls with contact time
};

}  // namespace zerka::dokum

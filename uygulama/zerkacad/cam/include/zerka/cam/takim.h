#pragma once
// One tool of the tool library; operations and işlemler refer to it by its number.
#include <cstdint>
#include <string>

namespace zerka::cam {

struct Takim {
  int32_t numara = 1;  // T
  std::string ad;
  uint8_t tip = 0;                // takimTipAdi, 0..15
  double cap = 10.0;              // D
  double koseYaricapi = 0.0;      // Rc
  double ucAcisi = 118.0;         // degrees
  double kesiciBoyu = 50.0;       // Lc
  int32_t agiz = 2;               // flutes
  double kademeCapi2 = 0.0;       // Dc
  double kademeCapi3 = 0.0;       // Dc2
  double girisCapi = 0.0;         // d
  double kademeBoyu1 = 0.0;       // l1
  double kademeBoyu2 = 0.0;       // l2
  double aci2 = 0.0;              // a2
  double taperAcisi = 0.0;        // a3
  double ustKesimYaricapi = 0.0;  // Rc2
  double sapCapi = 0.0;           // Ds
  double toplamBoy = 0.0;         // L
  double hatve = 0.0;             // P
};

// Why a tool cannot exist, or empty when it can: a diameter not above 0, a negative size, a
// corner radius over half the diameter, a tip angle outside 0..180 degrees.
std::string takimOlcuHatasi(const Takim& t);

}  // namespace zerka::cam

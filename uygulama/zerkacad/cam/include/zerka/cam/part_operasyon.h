#pragma once
// One set-up: machine, controller, coordinate system and stock; groups operations and işlemler
// by id. A record belongs to the set-up it was made in until the person moves it.
#include <cstdint>
#include <string>
#include <vector>

#include "zerka/cekirdek/matematik.h"

namespace zerka::cam {

// Material a new set-up's stock leaves around the part's box on every side, mm.
inline constexpr double kVarsayilanStokPayi = 1.0;

struct Stok {
  uint8_t tip = 0;                         // stokTipAdi: box, cylinder, body offset
  Vec3<double> boyut{100.0, 100.0, 30.0};  // a cylinder: x the diameter, z the length
  Vec3<double> orijin{};
  double pay = 0.0;  // allowance around the source body (body offset)
  uint32_t kaynakGovde = 0;
};

struct PartOperasyon {
  uint32_t kimlik = 0;
  std::string ad;
  Vec3<double> orijin{};
  Vec3<double> xEkseni{1.0, 0.0, 0.0};
  Vec3<double> yEkseni{0.0, 1.0, 0.0};
  Vec3<double> zEkseni{0.0, 0.0, 1.0};
  std::string makineAdi = "Genel 3-Eksen";
  uint8_t kinematik = 0;  // kinematikAdi
  uint8_t kontrolcu = 0;  // kontrolcuAdi
  uint8_t isOfseti = 0;   // G54..G59
  double hizliHareket = 10000.0;
  Vec3<double> takimDegisimPozisyonu{0.0, 0.0, 100.0};
  double devirMin = 100.0;
  double devirMaks = 12000.0;
  bool sogutma = true;
  double guvenlikDuzlemi = 50.0;
  Stok stok;
  uint32_t fikstur = 0;
  std::vector<uint32_t> operasyonlar;
  // Ids of the işlemler of this set-up.
  std::vector<uint32_t> islemler;
};

}  // namespace zerka::cam

#pragma once
// The casting set-up: pouring direction, inlets, chills, feeders and runners, in model units.
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "zerka/cekirdek/matematik.h"

namespace zerka::dokum {

struct DokumGiris {
  std::string ad = "Giriş";
  Vec3<float> konum{0.0f, 0.0f, 0.0f};
  Vec3<float> yon{0.0f, 0.0f, -1.0f};  // pouring direction
  double kutle = 5.0;                  // kg
  double sure = 5.0;                   // pouring time, s
  double gecikme = 0.0;                // delay before it opens, s
  double cap = 20.0;                   // mm
  uint8_t aktif = 1;
  uint32_t isaretVarlik = 0;  // entity of its scene marker
  uint8_t kutleOto = 0;       // 1: pours the metal the cavity takes instead of `kutle`
  bool operator==(const DokumGiris&) const = default;
};

// The inlet's circle, m²; 0 without a diameter.
inline double girisKesiti(const DokumGiris& g) {
  const double r = 0.5 * g.cap * 0.001;
  return g.cap > 0.0 ? std::numbers::pi * r * r : 0.0;
}

// The inlet's speed as the set-up gives it (the set-up row's, and the one the particle filling
// pours at): its volume flow, mass over density and pouring time, over its circle, m/s; 0 without a
// pouring time, a diameter or a density.
inline double girisHizi(const DokumGiris& g, double yogunluk) {
  if (!(g.sure > 0.0) || !(g.cap > 0.0) || !(yogunluk > 0.0)) return 0.0;
  return g.kutle / yogunluk / g.sure / girisKesiti(g);
}

struct DokumSogutucu {
  std::string ad = "Soğutucu";
  Vec3<float> konum{0.0f, 0.0f, 0.0f};
  double yaricap = 15.0;  // mm
  double htc = 3000.0;    // W/(m²·K)
  uint8_t aktif = 1;
  uint32_t isaretVarlik = 0;
  bool operator==(const DokumSogutucu&) const = default;
};

struct DokumBesleyici {
  std::string ad = "Besleyici";
  Vec3<float> konum{0.0f, 0.0f, 0.0f};  // base centre
  double cap = 40.0;                    // mm
  double yukseklik = 60.0;              // mm, against the pouring direction
  uint8_t acik = 1;                     // open to the atmosphere
  uint8_t aktif = 1;
  uint32_t isaretVarlik = 0;
  bool operator==(const DokumBesleyici&) const = default;
};

struct DokumYolluk {
  std::string ad = "Yolluk";
  uint8_t yollukTipi = 0;             // 0 "Üstten", 1 "Alttan", 2 "Yandan"; display only
  std::vector<Vec3<float>> noktalar;  // route
  double kesitAlani = 200.0;          // mm²
  uint8_t aktif = 1;
  uint32_t isaretVarlik = 0;
  bool operator==(const DokumYolluk&) const = default;
};

struct DokumKurulum {
  Vec3<float> yercekimiYonu{0.0f, 0.0f, -1.0f};  // pouring direction; "up" is its negation
  std::vector<DokumGiris> girisler;
  std::vector<DokumSogutucu> sogutucular;
  std::vector<DokumBesleyici> besleyiciler;
  std::vector<DokumYolluk> yolluklar;
  bool operator==(const DokumKurulum&) const = default;
};

}  // namespace zerka::dokum

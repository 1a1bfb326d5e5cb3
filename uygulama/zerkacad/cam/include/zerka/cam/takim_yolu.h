#pragma once
// One toolpath: its moves in machining order, the hole points of canned cycles and the measures
// of length and time.
#include <cstdint>
#include <vector>

#include "zerka/cekirdek/kutu.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka::cam {

// One move: tip 0 is a rapid (G00), any other value a feed move (G01; 2 marks a plunge).
// A feed of 1 or less means "no feed given" and is read as 1000 mm/min.
struct Hamle {
  uint8_t tip = 0;
  Vec3<double> konum{};
  double ilerleme = 0.0;
};

struct TakimYolu {
  std::vector<Hamle> hamleler;
  std::vector<Vec3<double>> delikNoktalari;
  // Each hole point's bottom (a height along the Z axis the path was made in), in the same order;
  // empty in a path made before holes had their own depth: every hole then goes to its işlem's bottom.
  std::vector<double> delikTabanlari;
  double kesmeUzunlugu = 0.0;  // mm of feed moves
  double hizliUzunluk = 0.0;   // mm of rapid moves
  double sure = 0.0;           // minutes

  // Nothing to machine: fewer than two moves and no hole point.
  bool bos() const { return hamleler.size() < 2 && delikNoktalari.empty(); }

  // Recomputes the two lengths and the time from the moves.
  void sureHesapla();

  // Box of the moves and hole points in single precision; empty for an empty path.
  SinirKutusu sinirKutusu() const;
};

// Rates used by the time estimate, in mm/min.
inline constexpr double kHizliHareketHizi = 5000.0;
inline constexpr double kVarsayilanIlerleme = 1000.0;

// The feed a move is timed and written at: its own when above 1, else the default.
inline double etkinIlerleme(double ilerleme) { return ilerleme > 1.0 ? ilerleme : kVarsayilanIlerleme; }

}  // namespace zerka::cam

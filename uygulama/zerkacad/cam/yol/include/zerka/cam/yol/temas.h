#pragma once
// Where a cutter touches the surface, and the cutter-location point that carries it.
#include <cstdint>

#include "zerka/cekirdek/matematik.h"

namespace zerka::cam {

// The kind of contact that decided a cutter-location point. The edge contacts are 3, 9, 10 and
// 11; the rest-finishing pass selects points by those numbers, so they are fixed.
enum class TemasTipi : uint8_t {
  Yok = 0,          // nothing under the cutter: the point kept its starting height
  Kose = 1,         // a triangle's vertex
  Yuzey = 2,        // the inside of a facet
  Kenar = 3,        // an edge against the flat bottom or its rim
  KenarKure = 9,    // an edge against a ball's sphere
  KenarTorus = 10,  // an edge against a bull-nose corner
  KenarKoni = 11,   // an edge against a cone (its tip, side or rim)
};

inline bool kenarTemasi(TemasTipi t) {
  return t == TemasTipi::Kenar || t == TemasTipi::KenarKure || t == TemasTipi::KenarTorus ||
         t == TemasTipi::KenarKoni;
}

// Contact point on the surface.
struct TemasNoktasi {
  Vec3<double> konum{};
  TemasTipi tip = TemasTipi::Yok;
};

// Cutter location: the reference point of the cutter (the tip of the tool; for an allowance
// cutter still the tip of the original tool) and the contact that placed it.
struct KesiciKonumu {
  Vec3<double> konum{};
  TemasNoktasi temas{};

  KesiciKonumu() = default;
  KesiciKonumu(double x, double y, double z) : konum(x, y, z) {}
  explicit KesiciKonumu(const Vec3<double>& p) : konum(p) {}
};

}  // namespace zerka::cam

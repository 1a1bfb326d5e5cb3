#pragma once
// The axis system a record's geometry is picked in and its path is made in.
#include "zerka/cekirdek/matematik.h"

namespace zerka::cam {

// A right-handed axis system: its origin and unit axes in world coordinates (the world's by
// default).
struct EksenTakimi {
  Vec3<double> orijin{};
  Vec3<double> x{1.0, 0.0, 0.0};
  Vec3<double> y{0.0, 1.0, 0.0};
  Vec3<double> z{0.0, 0.0, 1.0};

  bool dunyaMi() const { return *this == EksenTakimi{}; }
  bool operator==(const EksenTakimi&) const = default;
  // A world point in this system, and back.
  Vec3<double> icine(const Vec3<double>& w) const {
    const Vec3<double> d = w - orijin;
    return {d.nokta(x), d.nokta(y), d.nokta(z)};
  }
  Vec3<double> disina(const Vec3<double>& p) const { return orijin + x * p.x + y * p.y + z * p.z; }
};

}  // namespace zerka::cam

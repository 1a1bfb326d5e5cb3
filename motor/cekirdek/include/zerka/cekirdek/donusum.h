#pragma once
// Transform of a scene node: a point p of node space maps to donus(olcek * p) + konum.
#include "zerka/cekirdek/matematik.h"

namespace zerka {

struct DonusumBilesen {
  Vec3<double> konum{};               // translation
  Quat<double> donus{};               // rotation (x, y, z, w), identity by default
  Vec3<double> olcek{1.0, 1.0, 1.0};  // scale
};

}  // namespace zerka

#pragma once
// The toolpath benchmarks' test surface: a closed, wavy blob about 100 x 80 x 40 mm, a stretched
// sphere whose radius ripples with the angles, 100 bands by 100 sectors (19,800 triangles),
// handed out one triangle (three corners) at a time.
#include <cmath>
#include <numbers>

#include "zerka/cekirdek/matematik.h"

namespace zerka::cam::bench {

template <typename F>
void testYuzeyiUret(F&& ucgen) {
  using V3 = Vec3<double>;
  const int enlem = 100, boylam = 100;
  auto p = [&](int i, int j) {
    const double t = std::numbers::pi * i / enlem, f = 2 * std::numbers::pi * j / boylam;
    const double r = 1 + 0.12 * std::sin(5 * f) * std::sin(3 * t) + 0.06 * std::cos(7 * t);
    return V3{50 * r * std::sin(t) * std::cos(f), 40 * r * std::sin(t) * std::sin(f), 20 * r * std::cos(t)};
  };
  for (int i = 0; i < enlem; ++i)
    for (int j = 0; j < boylam; ++j) {
      if (i > 0) ucgen(p(i, j), p(i + 1, j), p(i, j + 1));
      if (i + 1 < enlem) ucgen(p(i, j + 1), p(i + 1, j), p(i + 1, j + 1));
    }
}

}  // namespace zerka::cam::bench

#pragma once
// The toolpath benchmarks' test surfaces, handed out one triangle (three corners) at a time: a
// closed, wavy blob about 100 x 80 x 40 mm, a stretched sphere whose radius ripples with the
// angles, 100 bands by 100 sectors (19,800 triangles); and a block with narrow slots.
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

// A block 100 x 80 x 30 mm with six slots from its front face 50 mm in, 6 mm plus 0.06 to 0.45 mm
// wide, their floors at 0, 5 and 10 mm; turned by 0.2 rad so that the slots run across any grid.
// Boxes of twelve triangles each.
template <typename F>
void yarikliBlokUret(F&& ucgen) {
  using V3 = Vec3<double>;
  const double c = std::cos(0.2), s = std::sin(0.2);
  auto don = [&](V3 p) { return V3{c * p.x - s * p.y, s * p.x + c * p.y, p.z}; };
  auto dortgen = [&](V3 a, V3 b, V3 cc, V3 d) {
    ucgen(don(a), don(b), don(cc));
    ucgen(don(a), don(cc), don(d));
  };
  auto kutu = [&](V3 a, V3 b) {
    const V3 p[8] = {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z},
                     {a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}};
    dortgen(p[0], p[3], p[2], p[1]);
    dortgen(p[4], p[5], p[6], p[7]);
    dortgen(p[0], p[1], p[5], p[4]);
    dortgen(p[1], p[2], p[6], p[5]);
    dortgen(p[2], p[3], p[7], p[6]);
    dortgen(p[3], p[0], p[4], p[7]);
  };
  const double fazla[6] = {0.06, 0.08, 0.1, 0.2, 0.3, 0.45}, taban[6] = {0, 5, 10, 0, 5, 10};
  double x = 0;
  for (int i = 0; i < 6; ++i) {
    const double x0 = 10 + 15 * i, x1 = x0 + 6 + fazla[i];
    kutu({x, 0, 0}, {x0, 80, 30});
    kutu({x0, 50, 0}, {x1, 80, 30});
    if (taban[i] > 0) kutu({x0, 0, 0}, {x1, 50, taban[i]});
    x = x1;
  }
  kutu({x, 0, 0}, {100, 80, 30});
}

}  // namespace zerka::cam::bench

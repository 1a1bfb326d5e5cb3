#pragma once
// The stock of a test as material tops over a 0.25 mm grid of the frame's XY, walked by the moves
// read back from a program; tools cut as flat or ball ends. Written apart from the writer's own
// map: cells count as under a tool when their centre lies within its radius.
#include <algorithm>
#include <cmath>
#include <vector>

#include "zerka/cekirdek/matematik.h"

namespace zerka::cam::deneme {

struct Izgara {
  double x0, y0, h = 0.25;
  int nx, ny;
  std::vector<double> ust;
  Izgara(Vec3<double> a, Vec3<double> b)
      : x0(a.x),
        y0(a.y),
        nx(int(std::ceil((b.x - a.x) / 0.25))),
        ny(int(std::ceil((b.y - a.y) / 0.25))),
        ust(size_t(nx * ny), b.z) {}
  static double alti(double e, double r, bool kure) {
    return kure ? r - std::sqrt(std::max(0.0, r * r - e * e)) : 0;
  }
  template <class F>
  void altinda(Vec3<double> p, double r, F&& f) {
    for (int j = std::max(0, int((p.y - r - y0) / h)); j < std::min(ny, int((p.y + r - y0) / h) + 2); ++j)
      for (int i = std::max(0, int((p.x - r - x0) / h)); i < std::min(nx, int((p.x + r - x0) / h) + 2); ++i) {
        const double e = std::hypot(x0 + (i + 0.5) * h - p.x, y0 + (j + 0.5) * h - p.y);
        if (e <= r) f(ust[size_t(j * nx + i)], e);
      }
  }
  // Material standing over the tool's underside at p.
  double derinlik(Vec3<double> p, double r, bool kure) {
    double d = 0;
    altinda(p, r, [&](double& u, double e) { d = std::max(d, u - (p.z + alti(e, r, kure))); });
    return d;
  }
  // The material's top over the cell under the point (the stock's top outside the grid: none).
  double tepe(double x, double y) const {
    const int i = int((x - x0) / h), j = int((y - y0) / h);
    return i < 0 || j < 0 || i >= nx || j >= ny ? -1e300 : ust[size_t(j * nx + i)];
  }
  void kes(Vec3<double> a, Vec3<double> b, double r, bool kure) {
    const int n = std::max(1, int(std::ceil((b - a).uzunluk() / 0.1)));
    for (int k = 0; k <= n; ++k) {
      const Vec3<double> p = a + (b - a) * (double(k) / n);
      altinda(p, r, [&](double& u, double e) { u = std::min(u, p.z + alti(e, r, kure)); });
    }
  }
};

}  // namespace zerka::cam::deneme

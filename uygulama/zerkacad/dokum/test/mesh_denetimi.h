#pragma once
// Checks of a closed triangle mesh in the tests: every edge (by vertex position) used once in each
// direction, and the enclosed volume and area vector by the divergence theorem.
#include <cmath>
#include <map>
#include <tuple>

#include "zerka/dokum/sonuc_alani.h"

namespace zerka::dokum::test {

struct AgDenetimi {
  bool kapali = false;
  double hacim = 0.0;      // ∮ r/3 · n dA: positive for outward winding
  double alanVektoru = 0;  // |∮ n dA|: 0 for a closed surface
};

inline AgDenetimi agDenetle(const geometri::UcgenAgi& ag) {
  using Nokta = std::tuple<float, float, float>;
  auto nokta = [&](uint32_t i) {
    const Vec3<float>& p = ag.kosesler[i].konum;
    return Nokta{p.x, p.y, p.z};
  };
  std::map<std::pair<Nokta, Nokta>, int> kenarlar;
  AgDenetimi d;
  double ax = 0, ay = 0, az = 0;
  for (size_t t = 0; t + 2 < ag.indeksler.size(); t += 3) {
    const Vec3<float>& a = ag.kosesler[ag.indeksler[t]].konum;
    const Vec3<float>& b = ag.kosesler[ag.indeksler[t + 1]].konum;
    const Vec3<float>& c = ag.kosesler[ag.indeksler[t + 2]].konum;
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    ax += nx / 2;
    ay += ny / 2;
    az += nz / 2;
    d.hacim += (double(a.x) * nx + double(a.y) * ny + double(a.z) * nz) / 6.0;
    for (int e = 0; e < 3; ++e)
      ++kenarlar[{nokta(ag.indeksler[t + e]), nokta(ag.indeksler[t + (e + 1) % 3])}];
  }
  d.alanVektoru = std::sqrt(ax * ax + ay * ay + az * az);
  d.kapali = !kenarlar.empty();
  for (const auto& [k, n] : kenarlar) {
    auto ters = kenarlar.find({k.second, k.first});
    if (ters == kenarlar.end() || ters->second != n) d.kapali = false;
  }
  return d;
}

}  // namespace zerka::dokum::test

#pragma once
// Helpers of the stock engine tests: boxes, cutters and mesh measures.
#include <cmath>
#include <numbers>
#include <vector>

#include "zerka/kutuk/kutuk_motoru.h"

namespace zerka::kutuk::test {

inline SinirKutusu kutu(float x0, float y0, float z0, float x1, float y1, float z1) {
  SinirKutusu s;
  s.min = {x0, y0, z0};
  s.maks = {x1, y1, z1};
  return s;
}

inline TakimGeo kesici(uint8_t tip, double cap, double kose, double boy = 50, Vec3<double> eksen = {0, 0, 1}) {
  TakimGeo t;
  t.tip = tip;
  t.cap = cap;
  t.koseYaricapi = kose;
  t.boy = boy;
  t.eksen = eksen;
  return t;
}

// Volume of the vertical cutter between its tip and `derinlik` above it (derinlik >= corner).
inline double dalmaHacmi(const TakimGeo& t, double derinlik) {
  const double R = t.cap / 2, pi = std::numbers::pi;
  const double rc = t.tip == 1 ? R : (t.tip == 2 ? t.koseYaricapi : 0.0), rr = R - rc;
  const double kose = pi * (rr * rr * rc + rr * pi * rc * rc / 2 + 2 * rc * rc * rc / 3);
  return kose + pi * R * R * (derinlik - rc);
}

// A Ø6 ball mill plunging at (20, 20) into a stock whose top is at z 30, 2, 4 and then 6 mm deep,
// going back up to z 40 after each: the removed volume after each plunge beside the hand figure
// (a ball cap of height 2, then ball-ended cylinders).
struct DalmaOlcumu {
  double olculen, beklenen;
};
inline std::vector<DalmaOlcumu> ardisikDalmalar(KutukSimMotoru& m) {
  const TakimGeo t = kesici(1, 6, 3);
  const double beklenen[] = {std::numbers::pi * 2 * 2 * (3 * 3 - 2) / 3, dalmaHacmi(t, 4), dalmaHacmi(t, 6)};
  std::vector<DalmaOlcumu> olcumler;
  for (int i = 0; i < 3; ++i) {
    const double z = 28 - 2 * i;
    m.sweptUygula({20, 20, 40}, {20, 20, z}, t);
    m.sweptUygula({20, 20, z}, {20, 20, 40}, t);
    olcumler.push_back({m.kaldirilanHacim(), beklenen[i]});
  }
  return olcumler;
}

// Volume enclosed by a triangle mesh by the divergence theorem, about the point o.
inline double meshHacmi(const MeshVeri& m, Vec3<double> o = {}) {
  double v = 0;
  auto p = [&](uint32_t i) {
    return Vec3<double>{m.pozisyonlar[3 * i], m.pozisyonlar[3 * i + 1], m.pozisyonlar[3 * i + 2]} - o;
  };
  for (size_t t = 0; t + 2 < m.indeksler.size(); t += 3)
    v += p(m.indeksler[t]).nokta(p(m.indeksler[t + 1]).capraz(p(m.indeksler[t + 2])));
  return v / 6;
}

}  // namespace zerka::kutuk::test

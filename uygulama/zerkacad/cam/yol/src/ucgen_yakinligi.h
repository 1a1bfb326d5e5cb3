#pragma once
// Whether a point lies further than a given distance from a triangle, for the many tests of whether
// a ball cutter can reach a triangle: inline, over a record of what every test would otherwise
// work out again.
#include "temas_geometrisi.h"

namespace zerka::cam::detay {

// Whether the region search of yakinlikDisinda can go wrong on u: a sliver, its angle at the first
// vertex below about a thousandth of a radian.
inline bool seritMi(const UcgenKaydi& u) {
  const Vec3<double> ab = u.p[1] - u.p[0], ac = u.p[2] - u.p[0];
  const double abab = ab.nokta(ab), acac = ac.nokta(ac), abac = ab.nokta(ac);
  return !(abab * acac - abac * abac > 1e-6 * abab * acac);
}

// A triangle ABC as the test reads it: its top, A, the unit normal, the edges AB and AC, and the
// edges' products with one another: 128 bytes, against the few hundred of a UcgenKaydi. On a
// sliver all but the top are NaN, so that the test finds it beyond nothing.
struct UcgenYakinligi {
  double maxZ;
  Vec3<double> a, n, ab, ac;
  double abab, abac, acac;  // AB.AB, AB.AC, AC.AC
};

inline UcgenYakinligi yakinlikKur(const UcgenKaydi& u) {
  if (seritMi(u)) {
    const double x = NAN;
    return {u.maxZ, {x, x, x}, {x, x, x}, {x, x, x}, {x, x, x}, x, x, x};
  }
  const Vec3<double> ab = u.p[1] - u.p[0], ac = u.p[2] - u.p[0];
  return {u.maxZ, u.p[0], u.n, ab, ac, ab.nokta(ab), ab.nokta(ac), ac.nokta(ac)};
}

// Whether q is further than sqrt(kare) from the triangle (never, on a sliver): the distance to its
// nearest point, found by the region of the vertices, edges or face that q lies in; on the face it is
// the distance to the plane. The products of q - B and q - C with the edges follow from those of
// q - A by subtracting the edges' own. As the distance is continuous across the regions' borders,
// what rounding does to the region chosen changes it only by about the rounding.
inline bool yakinlikDisinda(const Vec3<double>& q, const UcgenYakinligi& y, double kare) {
  const Vec3<double> aq = q - y.a;
  const double d1 = y.ab.nokta(aq), d2 = y.ac.nokta(aq);
  if (d1 <= 0 && d2 <= 0) return aq.uzunlukKare() > kare;
  const double d3 = d1 - y.abab, d4 = d2 - y.abac;  // AB.BQ, AC.BQ
  if (d3 >= 0 && d4 <= d3) return (aq - y.ab).uzunlukKare() > kare;
  const double vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return (aq - y.ab * (d1 / y.abab)).uzunlukKare() > kare;
  const double d5 = d1 - y.abac, d6 = d2 - y.acac;  // AB.CQ, AC.CQ
  if (d6 >= 0 && d5 <= d6) return (aq - y.ac).uzunlukKare() > kare;
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return (aq - y.ac * (d2 / y.acac)).uzunlukKare() > kare;
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
    return (aq - y.ab - (y.ac - y.ab) * ((d4 - d3) / (y.abab - 2 * y.abac + y.acac))).uzunlukKare() > kare;
  const double h = y.n.nokta(aq);  // over the face: as far as the plane
  return h * h > kare;
}

}  // namespace zerka::cam::detay

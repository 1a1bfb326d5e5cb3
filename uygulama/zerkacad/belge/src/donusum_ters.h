#pragma once
// World-to-node mapping of a node's whole transform x' = R (S x) + t, exact for any scale:
// x = S^-1 R^-1 (x' - t). Normals map by R S^-1. A zero scale axis gives non-finite values,
// which the callers' checks reject.
#include "zerka/cekirdek/donusum.h"

namespace zerka {

inline Vec3<double> yereleDonustur(const DonusumBilesen& T, const Vec3<double>& p) {
  const Vec3<double> r = T.donus.eslenik().dondur(p - T.konum);
  return {r.x / T.olcek.x, r.y / T.olcek.y, r.z / T.olcek.z};
}

inline Vec3<float> yereleDonustur(const DonusumBilesen& T, const Vec3<float>& p) {
  const Vec3<double> r = yereleDonustur(T, Vec3<double>{p.x, p.y, p.z});
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.z)};
}

// A node-frame surface normal in world space, unit length.
inline Vec3<double> normalDonustur(const DonusumBilesen& T, const Vec3<double>& n) {
  return T.donus.dondur(Vec3<double>{n.x / T.olcek.x, n.y / T.olcek.y, n.z / T.olcek.z}).birim();
}

}  // namespace zerka

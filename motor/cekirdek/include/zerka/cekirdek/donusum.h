#pragma once
// Transform of a scene node: a point p of node space maps to donus(olcek * p) + konum.
#include "zerka/cekirdek/matematik.h"

namespace zerka {

struct DonusumBilesen {
  Vec3<double> konum{};               // translation
  Quat<double> donus{};               // rotation (x, y, z, w), identity by default
  Vec3<double> olcek{1.0, 1.0, 1.0};  // scale

  bool operator==(const DonusumBilesen&) const = default;

  // Node space to world space, in double precision.
  Vec3<double> noktaDonustur(const Vec3<double>& p) const {
    return donus.dondur(Vec3<double>{olcek.x * p.x, olcek.y * p.y, olcek.z * p.z}) + konum;
  }
  Vec3<float> noktaDonustur(const Vec3<float>& p) const {
    const Vec3<double> r = noktaDonustur(Vec3<double>{p.x, p.y, p.z});
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.z)};
  }

  // Direction rotated and normalised, scale ignored; a zero result stays zero.
  Vec3<float> yonDonustur(const Vec3<float>& v) const {
    const Vec3<double> r = donus.dondur(Vec3<double>{v.x, v.y, v.z});
    const Vec3<float> f{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.z)};
    return f.birim();
  }
  // Double overload: rotation only (no normalising, scale or translation).
  Vec3<double> yonDonustur(const Vec3<double>& v) const { return donus.dondur(v); }

  // T(konum) * R(donus) * S(olcek).
  Mat4<double> matris() const {
    return Mat4<double>::oteleme(konum) * donus.matris() * Mat4<double>::olcekleme(olcek);
  }

  // Inverse-style transform: exact inverse for a uniform scale.
  DonusumBilesen ters() const {
    DonusumBilesen t;
    t.donus = donus.eslenik();
    t.olcek = {1.0 / olcek.x, 1.0 / olcek.y, 1.0 / olcek.z};
    const Vec3<double> r = t.donus.dondur(-konum);
    t.konum = {t.olcek.x * r.x, t.olcek.y * r.y, t.olcek.z * r.z};
    return t;
  }
};

}  // namespace zerka

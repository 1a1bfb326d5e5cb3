#pragma once
// Shared by the kernel builders: conversions between the engine's vectors and the kernel's
// points, and running a shape builder to a body.
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>
#include <gp_XYZ.hxx>

#include "zerka/cekirdek/gunluk.h"
#include "zerka/cekirdek/matematik.h"
#include "zerka/geometri/brep_govde.h"

namespace zerka::geometri {

inline constexpr double kPi = 3.141592653589793;

inline gp_Pnt pnt(const Vec3<double>& v) { return gp_Pnt(v.x, v.y, v.z); }
inline gp_Dir dir(const Vec3<double>& v) { return gp_Dir(v.x, v.y, v.z); }

inline Vec3<double> vek(const gp_XYZ& p) { return Vec3<double>(p.X(), p.Y(), p.Z()); }
inline Vec3<double> vek(const gp_Pnt& p) { return vek(p.XYZ()); }
inline Vec3<double> vek(const gp_Dir& d) { return vek(d.XYZ()); }
inline Vec3<double> vek(const gp_Vec& v) { return vek(v.XYZ()); }

// Builds the shape; a builder that reports failure logs `uyari` as a warning and gives no body.
template <typename Yapici>
BrepGovde yapicidanGovde(Yapici& yapici, const char* uyari) {
  yapici.Build();
  if (!yapici.IsDone()) {
    gunlukUyari("{}", uyari);
    return {};
  }
  return govdeOlustur(yapici.Shape());
}

}  // namespace zerka::geometri

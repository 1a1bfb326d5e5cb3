#pragma once
// Shared by the kernel builders: conversions between the engine's vectors and the kernel's
// points, running a shape builder to a body, and sampling a wire into a polyline.
#include <BRepAdaptor_Curve.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <GCPnts_QuasiUniformDeflection.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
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

// A planar profile face swept `mesafe` along the unit direction `yon` (centred on the face with
// `simetrik`), and turned `aci` degrees about an axis; failures are logged and give no body.
BrepGovde yuzPrizmasi(TopoDS_Face yuz, const Vec3<double>& yon, double mesafe, bool simetrik);
BrepGovde yuzDondurmesi(const TopoDS_Face& yuz, const Vec3<double>& eksenNoktasi,
                        const Vec3<double>& eksenYonu, double aci);

// Samples the edges of a wire in connection order within `sapma`, giving each point to `ekle`.
// Every edge gives its points in the wire's direction without the one where the next edge
// starts, so the closing point is not repeated; an edge whose sampling fails gives nothing.
template <typename Ekle>
void telOrnekle(BRepTools_WireExplorer&& ex, double sapma, Ekle&& ekle) {
  for (; ex.More(); ex.Next()) {
    const TopoDS_Edge& kenar = ex.Current();
    const BRepAdaptor_Curve egri(kenar);
    const GCPnts_QuasiUniformDeflection ornek(egri, sapma, GeomAbs_C1);
    if (!ornek.IsDone()) continue;
    const int n = ornek.NbPoints();
    if (kenar.Orientation() == TopAbs_REVERSED) {
      for (int k = n; k >= 2; --k) ekle(ornek.Value(k));
    } else {
      for (int k = 1; k <= n - 1; ++k) ekle(ornek.Value(k));
    }
  }
}

}  // namespace zerka::geometri

// Shape-design geometry builders over the B-rep kernel.
#include "zerka/geometri/gsd_geometri.h"
#include "hata_nedeni.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GC_MakeCircle.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Standard_Failure.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>

#include "occ_yardimci.h"
#include "zerka/cekirdek/gunluk.h"

namespace zerka::geometri {

// Turns points, directions and profiles into point, edge and surface bodies, with an empty body as
// the answer to refused input or a failed build. The curve builders catch kernel exceptions
// themselves and log the reason. The sweeps take a list of profiles, and the overloads for a bare
// point list wrap it as one profile and pass it on. Both sweeps hand profilleriSupur a lambda that
// sweeps one wire; it makes the wires, calls the lambda, turns wrongly sided faces over and joins
// the pieces. No state is kept between calls.
BrepGovde noktaOlustur(const Vec3<double>& p) {
  try {
    return govdeOlustur(BRepBuilderAPI_MakeVertex(pnt(p)).Shape());
  } catch (...) {
    gunlukHata("Nokta hatasi: {}", yakalananHata());
    return {};
  }
}

BrepGovde cizgiOlustur(const Vec3<double>& a, const Vec3<double>& b) {
  // Nearly coincident ends are refused before the kernel is asked, so this case gives an empty
  // body without an error line.
  if ((b - a).uzunluk() < 1e-9) return {};
  try {
    return govdeOlustur(BRepBuilderAPI_MakeEdge(pnt(a), pnt(b)).Shape());
  } catch (...) {
    gunlukHata("Cizgi hatasi: {}", yakalananHata());
    return {};
  }
}

BrepGovde yonluCizgiOlustur(const Vec3<double>& p, const Vec3<double>& yon, double uzunluk) {
  const double l = yon.uzunluk();
  if (l < 1e-12 || uzunluk <= 1e-9) return {};
  // Only the direction of yon counts, not its length: from the origin with yon (0, 0, 2) and
  // uzunluk 5 the end is (0, 0, 5). Kernel failures are caught in cizgiOlustur.
  return cizgiOlustur(p, p + yon / l * uzunluk);
}

BrepGovde cemberOlustur(const Vec3<double>& merkez, const Vec3<double>& normal, double yaricap, double aci) {
  if (yaricap <= 1e-9 || normal.uzunluk() < 1e-12) return {};
  try {
    const gp_Circ cember(gp_Ax2(pnt(merkez), dir(normal)), yaricap);
    // From 359.999 degrees up, 400 included, the edge is the whole closed circle instead of an arc
    // whose ends nearly meet.
    if (aci >= 359.999) return govdeOlustur(BRepBuilderAPI_MakeEdge(cember).Shape());
    // The arc starts on the X axis that gp_Ax2 picks from the normal alone, so the caller has no
    // say in where it begins. The angle arrives in degrees: 90 becomes pi/2.
    GC_MakeArcOfCircle yay(cember, 0.0, aci * kPi / 180.0, true);
    if (!yay.IsDone()) return {};
    return govdeOlustur(BRepBuilderAPI_MakeEdge(yay.Value()).Shape());
  } catch (...) {
    gunlukHata("Cember hatasi: {}", yakalananHata());
    return {};
  }
}

BrepGovde ucNoktaCember(const Vec3<double>& p1, const Vec3<double>& p2, const Vec3<double>& p3) {
  try {
    GC_MakeCircle cember(pnt(p1), pnt(p2), pnt(p3));
    // Failure comes as a status here, and Value() throws on an unfinished builder, so the test
    // must come first.
    if (!cember.IsDone()) {
      gunlukUyari("Cember: 3 nokta dogrusal/cakisik");
      return {};
    }
    return govdeOlustur(BRepBuilderAPI_MakeEdge(cember.Value()).Shape());
  } catch (...) {
    gunlukHata("Cember (3 nokta) hatasi: {}", yakalananHata());
    return {};
  }
}

BrepGovde splineOlustur(const std::vector<Vec3<double>>& noktalar) {
  if (noktalar.size() < 2) return {};
  try {
    TColgp_Array1OfPnt dizi(1, static_cast<int>(noktalar.size()));
    // The kernel array counts from 1, the vector from 0.
    for (size_t i = 0; i < noktalar.size(); ++i) dizi.SetValue(static_cast<int>(i) + 1, pnt(noktalar[i]));
    // This is an approximation of degree 3 to 8 with C2 continuity: the curve may pass up to 0.001
    // from the given points, not exactly through them.
    GeomAPI_PointsToBSpline yaklasim(dizi, 3, 8, GeomAbs_C2, 0.001);
    if (!yaklasim.IsDone()) {
      gunlukUyari("Spline kurulamadi");
      return {};
    }
    return govdeOlustur(BRepBuilderAPI_MakeEdge(yaklasim.Curve()).Shape());
  } catch (...) {
    gunlukHata("Spline hatasi: {}", yakalananHata());
    return {};
  }
}

TopoDS_Wire poliTel(const std::vector<Vec3<double>>& noktalar, bool kapali) {
  if (noktalar.size() < 2) return {};
  BRepBuilderAPI_MakePolygon poligon;
  for (const Vec3<double>& p : noktalar) poligon.Add(pnt(p));
  // Closing two points would only run back along the same segment, so they stay an open line.
  if (kapali && noktalar.size() > 2) poligon.Close();
  // Wire() throws when the polygon is not done; a null wire lets the caller test with IsNull
  // instead.
  return poligon.IsDone() ? poligon.Wire() : TopoDS_Wire();
}

namespace {

// A swept surface as the kernel gives it may have faces whose boundary runs against the face's own
// side (a chord turned in its own plane about an axis across it): such a face stands for the plane
// outside its boundary, is drawn as the hole and measured with a negative area. Each of them is
// turned over, so that its boundary and its side agree.
TopoDS_Shape yuzleriDuzelt(const TopoDS_Shape& sekil) {
  Handle(BRepTools_ReShape) yeniden = new BRepTools_ReShape;
  bool degisti = false;
  for (TopExp_Explorer ex(sekil, TopAbs_FACE); ex.More(); ex.Next()) {
    GProp_GProps p;
    // The signed area comes from the exact surface, not from a triangulation, so no mesh is needed
    // beforehand.
    BRepGProp::SurfaceProperties(ex.Current(), p, Standard_False, Standard_False);
    if (p.Mass() >= 0.0) continue;
    // Replace only records the swap; nothing changes until Apply builds the new shape, so the walk
    // over sekil stays valid.
    yeniden->Replace(ex.Current(), ex.Current().Reversed());
    degisti = true;
  }
  return degisti ? yeniden->Apply(sekil) : sekil;
}

// Each profile swept by `supur` (its wire to the swept shape, or a null shape), all of them in one
// body; empty when any one cannot be swept.
template <typename Supur>
BrepGovde profilleriSupur(const std::vector<YuzeyProfili>& profiller, Supur&& supur) {
  if (profiller.empty()) return {};
  std::vector<TopoDS_Shape> parcalar;
  for (const YuzeyProfili& p : profiller) {
    // Points are required even for a profile with drawn edges, because the polyline is what
    // remains when those edges do not join.
    if (p.noktalar.size() < 2) return {};
    // The drawn edges where they make a wire, else the polyline.
    TopoDS_Wire tel;
    if (!p.kenarlar.empty()) {
      std::vector<Vec3<double>> ornek;
      std::string neden;
      tel = kenarTeli(p.kenarlar, p.kapali, ornek, neden);
      if (tel.IsNull())
        gunlukUyari("Yuzey profili kenarlari birlesmiyor ({}); kirislerle supuruluyor", neden);
    }
    if (tel.IsNull()) tel = poliTel(p.noktalar, p.kapali);
    if (tel.IsNull()) return {};
    // An exception from the sweep passes straight through to the catch of the calling yuzeyExtrude
    // or yuzeyRevolve; a null shape is the quiet way to fail.
    const TopoDS_Shape s = supur(tel);
    if (s.IsNull()) return {};
    parcalar.push_back(yuzleriDuzelt(s));
  }
  // A single piece is returned as it is, without a compound around it.
  if (parcalar.size() == 1) return govdeOlustur(parcalar[0]);
  BRep_Builder yapici;
  TopoDS_Compound butun;
  yapici.MakeCompound(butun);
  for (const TopoDS_Shape& s : parcalar) yapici.Add(butun, s);
  return govdeOlustur(butun);
}

}  // namespace

BrepGovde yuzeyExtrude(const std::vector<YuzeyProfili>& profiller, const Vec3<double>& yon, double mesafe) {
  if (mesafe <= 1e-9 || yon.uzunluk() < 1e-12) return {};
  try {
    // Made a unit vector so that mesafe is the true sweep length: yon (0, 0, 2) with mesafe 10
    // sweeps by (0, 0, 10), not 20.
    const Vec3<double> d = yon / yon.uzunluk();
    return profilleriSupur(profiller, [&](const TopoDS_Wire& tel) -> TopoDS_Shape {
      // The last two arguments share the wire's geometry instead of copying it, and ask for simple
      // surfaces where possible, such as a plane from a straight edge.
      BRepPrimAPI_MakePrism prizma(tel, gp_Vec(d.x * mesafe, d.y * mesafe, d.z * mesafe), false, true);
      prizma.Build();
      if (prizma.IsDone()) return prizma.Shape();
      gunlukUyari("Yuzey extrude basarisiz");
      return {};
    });
  } catch (...) {
    gunlukHata("Yuzey extrude hatasi: {}", yakalananHata());
    return {};
  }
}

BrepGovde yuzeyRevolve(const std::vector<YuzeyProfili>& profiller, const Vec3<double>& eksenNoktasi,
                       const Vec3<double>& eksenYonu, double aci) {
  if (aci <= 1e-6 || eksenYonu.uzunluk() < 1e-12) return {};
  try {
    return profilleriSupur(profiller, [&](const TopoDS_Wire& tel) -> TopoDS_Shape {
      // The angle is given in degrees, so 180 becomes pi; gp_Ax1 needs only the direction, so the
      // length of eksenYonu has no effect.
      BRepPrimAPI_MakeRevol dondur(tel, gp_Ax1(pnt(eksenNoktasi), dir(eksenYonu)), aci * kPi / 180.0, false);
      dondur.Build();
      if (dondur.IsDone()) return dondur.Shape();
      gunlukUyari("Yuzey revolve basarisiz");
      return {};
    });
  } catch (...) {
    gunlukHata("Yuzey revolve hatasi: {}", yakalananHata());
    return {};
  }
}

BrepGovde yuzeyExtrude(const std::vector<Vec3<double>>& profil, bool kapali, const Vec3<double>& yon,
                       double mesafe) {
  if (profil.size() < 2) return {};
  // No drawn edges are given, so the wire is the polyline through profil.
  return yuzeyExtrude(std::vector<YuzeyProfili>{{profil, kapali}}, yon, mesafe);
}

BrepGovde yuzeyRevolve(const std::vector<Vec3<double>>& profil, bool kapali, const Vec3<double>& eksenNoktasi,
                       const Vec3<double>& eksenYonu, double aci) {
  if (profil.size() < 2) return {};
  return yuzeyRevolve(std::vector<YuzeyProfili>{{profil, kapali}}, eksenNoktasi, eksenYonu, aci);
}

}  // namespace zerka::geometri

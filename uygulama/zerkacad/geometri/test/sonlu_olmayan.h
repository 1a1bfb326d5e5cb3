#pragma once
// Bodies whose kernel bytes carry one non-finite number each, one kind of geometry record per
// case: a line's origin and direction, a plane's axis and origin, a 2D curve, a circle's and a
// cylinder's radius, a spline surface's pole, weight and knot, a placement and a vertex. The
// number is found by a value no other record of its section holds, and replaced in place, so the
// bytes keep their length wherever they sit (a cache, a document).
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <BinTools.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Poly_PolygonOnTriangulation.hxx>
#include <Poly_Triangulation.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColStd_HArray2OfReal.hxx>
#include <TColgp_HArray2OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <cstring>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "zerka/geometri/brep_govde.h"
#include "zerka/geometri/degisim.h"

namespace zerka::geometri::test {

struct SonluOlmayanDurum {
  const char* ad;
  int govde;          // 0: the box, 1: the cylinder, 2: the spline face, 3: the placed box
  const char* bolum;  // the section of the kernel bytes the number is in
  double deger;       // its value there
  double yeni;        // NaN or an infinity
};

inline const std::vector<SonluOlmayanDurum>& sonluOlmayanDurumlar() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double sonsuz = std::numeric_limits<double>::infinity();
  static const std::vector<SonluOlmayanDurum> d = {
      {"dogru baslangici", 0, "Curves", 0.3125, nan},
      {"dogru yonu", 0, "Curves", 1.0, nan},
      {"duzlem ekseni", 0, "Surfaces", 1.0, nan},
      {"duzlem baslangici", 0, "Surfaces", 0.4375, sonsuz},
      {"2B egri", 0, "Curve2ds", 1.0, nan},
      {"kose noktasi", 0, "TShapes", 0.5625, nan},
      {"daire yaricapi", 1, "Curves", 1.375, nan},
      {"silindir yaricapi", 1, "Surfaces", 1.375, sonsuz},
      {"spline kutbu", 2, "Surfaces", 0.3125, nan},
      {"spline agirligi", 2, "Surfaces", 1.6875, nan},
      {"spline dugumu", 2, "Surfaces", 1.8125, sonsuz},
      {"yerlesim", 3, "Locations", 0.8125, nan},
  };
  return d;
}

// The sound bodies of the cases.
inline BrepGovde sonluOlmayanGovdesi(int govde) {
  switch (govde) {
    case 0:
      return govdeOlustur(BRepPrimAPI_MakeBox(gp_Pnt(0.3125, 0.4375, 0.5625), 2.0, 3.0, 4.0).Shape());
    case 1:
      return govdeOlustur(BRepPrimAPI_MakeCylinder(1.375, 2.5).Shape());
    case 2: {
      // Held by handles: the tables' rows are made on the heap.
      Handle(TColgp_HArray2OfPnt) kutup = new TColgp_HArray2OfPnt(1, 2, 1, 2);
      kutup->SetValue(1, 1, gp_Pnt(0.3125, 0, 0));
      kutup->SetValue(2, 1, gp_Pnt(2, 0, 0.25));
      kutup->SetValue(1, 2, gp_Pnt(0, 2, 0.5));
      kutup->SetValue(2, 2, gp_Pnt(2, 2, 0.75));
      Handle(TColStd_HArray2OfReal) agirlik = new TColStd_HArray2OfReal(1, 2, 1, 2, 1.0);
      agirlik->SetValue(2, 1, 1.6875);
      TColStd_Array1OfReal u(1, 2), v(1, 2);
      u(1) = 0.0;
      u(2) = 1.8125;
      v(1) = 0.0;
      v(2) = 2.4375;
      TColStd_Array1OfInteger kat(1, 2);
      kat.Init(2);
      Handle(Geom_BSplineSurface) y =
          new Geom_BSplineSurface(kutup->Array2(), agirlik->Array2(), u, v, kat, kat, 1, 1);
      return govdeOlustur(BRepBuilderAPI_MakeFace(y, 1e-7).Shape());
    }
    default: {
      gp_Trsf t;
      t.SetTranslation(gp_Vec(0.8125, 0.0, 0.0));
      return govdeOlustur(BRepPrimAPI_MakeBox(2.0, 3.0, 4.0).Shape().Moved(TopLoc_Location(t)));
    }
  }
}

// Replaces, in `b` from `bas` on, the first number `d.deger` of section `d.bolum` of the kernel
// bytes by `d.yeni`; false when it is not there.
inline bool sayiyiBoz(std::string& b, size_t bas, const SonluOlmayanDurum& d) {
  const size_t bolum = b.find(d.bolum, b.find("Open CASCADE Topology", bas));
  if (bolum == std::string::npos) return false;
  const size_t yer = b.find(std::string(reinterpret_cast<const char*>(&d.deger), 8), bolum);
  if (yer == std::string::npos) return false;
  std::memcpy(&b[yer], &d.yeni, 8);
  return true;
}

// A spoilt number of a face's stored triangulation or of an edge's polygon on it.
struct UcgenlemeDurumu {
  const char* ad;
  std::function<void(Poly_Triangulation&, Poly_PolygonOnTriangulation&)> boz;
};

inline const std::vector<UcgenlemeDurumu>& ucgenlemeDurumlari() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double sonsuz = std::numeric_limits<double>::infinity();
  static const std::vector<UcgenlemeDurumu> d = {
      {"dugum NaN",
       [nan](Poly_Triangulation& u, Poly_PolygonOnTriangulation&) { u.SetNode(2, gp_Pnt(0.5, nan, 1)); }},
      {"uv sonsuz", [sonsuz](Poly_Triangulation& u,
                             Poly_PolygonOnTriangulation&) { u.SetUVNode(1, gp_Pnt2d(sonsuz, 0)); }},
      {"normal NaN",
       [](Poly_Triangulation& u, Poly_PolygonOnTriangulation&) {
         u.SetNormal(1, gp_Vec3f(std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f));
       }},
      {"sapma sonsuz",
       [sonsuz](Poly_Triangulation& u, Poly_PolygonOnTriangulation&) { u.Deflection(sonsuz); }},
      {"ucgen dugum disinda",
       [](Poly_Triangulation& u, Poly_PolygonOnTriangulation&) {
         u.SetTriangle(1, Poly_Triangle(1, 2, u.NbNodes() + 7));
       }},
      {"kenar poligonu dugum disinda",
       [](Poly_Triangulation& u, Poly_PolygonOnTriangulation& p) { p.SetNode(1, u.NbNodes() + 3); }},
      {"kenar poligonu parametresi NaN",
       [nan](Poly_Triangulation&, Poly_PolygonOnTriangulation& p) { p.SetParameter(1, nan); }},
  };
  return d;
}

// The kernel bytes of the box of case 0, meshed and written with its triangulations (surface
// parameters and normals kept), after `boz` spoilt its first face's triangulation and the polygon
// of that face's first edge on it. Empty when the mesh was not made. `sekil` gets the shape.
inline std::string ucgenliKutuBaytlari(
    const std::function<void(Poly_Triangulation&, Poly_PolygonOnTriangulation&)>& boz,
    TopoDS_Shape* sekil = nullptr) {
  const TopoDS_Shape sk = BRepPrimAPI_MakeBox(gp_Pnt(0.3125, 0.4375, 0.5625), 2.0, 3.0, 4.0).Shape();
  BRepMesh_IncrementalMesh(sk, 0.5);
  const TopoDS_Face yuz = TopoDS::Face(TopExp_Explorer(sk, TopAbs_FACE).Current());
  const TopoDS_Edge kenar = TopoDS::Edge(TopExp_Explorer(yuz, TopAbs_EDGE).Current());
  TopLoc_Location l;
  const Handle(Poly_Triangulation) u = BRep_Tool::Triangulation(yuz, l);
  if (u.IsNull()) return {};
  const Handle(Poly_PolygonOnTriangulation) p = BRep_Tool::PolygonOnTriangulation(kenar, u, l);
  if (p.IsNull()) return {};
  if (!u->HasUVNodes()) u->AddUVNodes();
  if (!u->HasNormals()) u->ComputeNormals();
  if (!p->HasParameters()) p->SetParameters(new TColStd_HArray1OfReal(1, p->NbNodes(), 0.0));
  if (boz) boz(*u, *p);
  if (sekil) *sekil = sk;
  std::ostringstream akis(std::ios::out | std::ios::binary);
  BinTools::Write(sk, akis, true, true, BinTools_FormatVersion_VERSION_4);
  return akis.str();
}

// A finite number out of the range its body sets, in the triangulated box above: a deflection or
// tolerance beyond the body or below zero, a triangulation node far out of the body.
struct AralikDisiDurum {
  const char* ad;
  std::function<void(const TopoDS_Shape&, Poly_Triangulation&, Poly_PolygonOnTriangulation&)> boz;
};

inline const std::vector<AralikDisiDurum>& aralikDisiDurumlar() {
  static const std::vector<AralikDisiDurum> d = {
      {"ucgenleme sapmasi 1e300",
       [](const TopoDS_Shape&, Poly_Triangulation& u, Poly_PolygonOnTriangulation&) { u.Deflection(1e300); }},
      {"ucgenleme sapmasi govdeden buyuk",
       [](const TopoDS_Shape&, Poly_Triangulation& u, Poly_PolygonOnTriangulation&) { u.Deflection(40.0); }},
      {"ucgenleme sapmasi eksi",
       [](const TopoDS_Shape&, Poly_Triangulation& u, Poly_PolygonOnTriangulation&) { u.Deflection(-1.0); }},
      {"kenar poligonu sapmasi 1e300",
       [](const TopoDS_Shape&, Poly_Triangulation&, Poly_PolygonOnTriangulation& p) { p.Deflection(1e300); }},
      {"ucgenleme dugumu uzakta", [](const TopoDS_Shape&, Poly_Triangulation& u,
                                     Poly_PolygonOnTriangulation&) { u.SetNode(2, gp_Pnt(0.5, 1e6, 1.0)); }},
      {"yuz toleransi 1e300",
       [](const TopoDS_Shape& sk, Poly_Triangulation&, Poly_PolygonOnTriangulation&) {
         BRep_Builder().UpdateFace(TopoDS::Face(TopExp_Explorer(sk, TopAbs_FACE).Current()), 1e300);
       }},
      {"kenar toleransi 1e300",
       [](const TopoDS_Shape& sk, Poly_Triangulation&, Poly_PolygonOnTriangulation&) {
         BRep_Builder().UpdateEdge(TopoDS::Edge(TopExp_Explorer(sk, TopAbs_EDGE).Current()), 1e300);
       }},
      {"kose toleransi 1e300",
       [](const TopoDS_Shape& sk, Poly_Triangulation&, Poly_PolygonOnTriangulation&) {
         BRep_Builder().UpdateVertex(TopoDS::Vertex(TopExp_Explorer(sk, TopAbs_VERTEX).Current()), 1e300);
       }},
  };
  return d;
}

// The box of `ucgenliKutuBaytlari` with a finite number put out of its range by `boz`.
inline std::string aralikDisiKutuBaytlari(
    const std::function<void(const TopoDS_Shape&, Poly_Triangulation&, Poly_PolygonOnTriangulation&)>& boz) {
  TopoDS_Shape sekil;
  const std::string b = ucgenliKutuBaytlari({}, &sekil);
  if (b.empty()) return {};
  const TopoDS_Face yuz = TopoDS::Face(TopExp_Explorer(sekil, TopAbs_FACE).Current());
  const TopoDS_Edge kenar = TopoDS::Edge(TopExp_Explorer(yuz, TopAbs_EDGE).Current());
  TopLoc_Location l;
  const Handle(Poly_Triangulation) u = BRep_Tool::Triangulation(yuz, l);
  const Handle(Poly_PolygonOnTriangulation) p = BRep_Tool::PolygonOnTriangulation(kenar, u, l);
  boz(sekil, *u, *p);
  std::ostringstream akis(std::ios::out | std::ios::binary);
  BinTools::Write(sekil, akis, true, true, BinTools_FormatVersion_VERSION_4);
  return akis.str();
}

}  // namespace zerka::geometri::test

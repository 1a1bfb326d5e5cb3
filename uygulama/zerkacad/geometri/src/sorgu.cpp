// Body queries: measures, numbered sub-shape geometry, samples and whole-body reports.
#include "zerka/geometri/sorgu.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <GProp_PrincipalProps.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_Surface.hxx>
#include <Poly_Triangulation.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <algorithm>
#include <cmath>
#include <gp_Circ.hxx>
#include <gp_Cone.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>
#include <gp_Sphere.hxx>
#include <gp_Torus.hxx>

#include "hata_nedeni.h"
#include "occ_yardimci.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/geometri/islemler.h"

namespace zerka::geometri {

namespace {

// Answers questions about a kernel body by reading its topology and geometry. The member queries
// first check that the body holds a shape, then find a sub-shape by its 1-based place in an
// explorer walk, and copy what the kernel says into plain vectors and records. The bulk sample
// queries make one walk and return one flat point list with offsets. Volume, area and length are
// integrated on the exact geometry, not on a mesh, while the face samples and the axis envelope
// read triangulation vertices. Whole-body functions build on the members, and the volume
// comparison also runs booleans.
double hacimOlc(const TopoDS_Shape& sh) {
  GProp_GProps p;
  BRepGProp::VolumeProperties(sh, p, Standard_False, Standard_False, Standard_False);
  return p.Mass();
}

// Each face's area counts as positive: a face whose boundary runs against its side (as a swept
// surface may give) measures negative, yet covers the same surface.
double alanOlc(const TopoDS_Shape& sh) {
  // Faces are integrated one at a time because a single call over the whole shape would add signed
  // values: faces of 10 and -4 would give 6, where this loop gives 14.
  double toplam = 0.0;
  for (TopExp_Explorer ex(sh, TopAbs_FACE); ex.More(); ex.Next()) {
    GProp_GProps p;
    BRepGProp::SurfaceProperties(ex.Current(), p, Standard_False, Standard_False);
    toplam += std::abs(p.Mass());
  }
  return toplam;
}

// The last flag, here and in the other BRepGProp calls, keeps the integral on the curves and
// surfaces themselves, so the result does not depend on whether the body has been meshed or how
// finely.
double uzunlukOlc(const TopoDS_Shape& sh) {
  GProp_GProps p;
  BRepGProp::LinearProperties(sh, p, Standard_False, Standard_False);
  return p.Mass();
}

// About 400 nodes of the face's triangulation, appended; nothing for a face without one. A kernel
// failure keeps the points gathered so far.
void yuzOrnekle(const TopoDS_Face& yuz, std::vector<Vec3<double>>& cikti) {
  try {
    TopLoc_Location konum;
    const Handle(Poly_Triangulation) tri = BRep_Tool::Triangulation(yuz, konum);
    // No mesh is made here: a face has samples only if something has triangulated it before.
    if (tri.IsNull()) return;
    const int n = tri->NbNodes();
    // Integer division sets the stride: 300 nodes give stride 1 and all 300 points, 799 still give
    // stride 1 and 799 points, and 1000 give stride 2 and 500 points. The max keeps the stride
    // from being 0, which would loop forever.
    const int adim = std::max(1, n / 400);
    const gp_Trsf T = konum.Transformation();
    // Poly_Triangulation numbers its nodes from 1 and stores them in the face's local frame, so
    // each one is moved by the face's location to land in the body's coordinates.
    for (int j = 1; j <= n; j += adim) cikti.push_back(vek(tri->Node(j).Transformed(T)));
  } catch (...) {
  }
}

// 25 points evenly spaced in the edge's parameter, appended.
void kenarOrnekle(const TopoDS_Edge& kenar, std::vector<Vec3<double>>& cikti) {
  try {
    const BRepAdaptor_Curve egri(kenar);
    const double u0 = egri.FirstParameter();
    const double u1 = egri.LastParameter();
    // Both ends are included: i = 0 gives u0 and i = 24 gives u1. On a full circle the step is 15
    // degrees and the last point falls on the first.
    for (int i = 0; i <= 24; ++i) cikti.push_back(vek(egri.Value(u0 + (u1 - u0) * i / 24.0)));
  } catch (...) {
  }
}

// Samples of sub-shapes 1..enFazla of one kind, in explorer order, in one walk.
template <typename Ornekle>
void altSekilOrnekleri(const BrepGovde& govde, TopAbs_ShapeEnum tur, int enFazla,
                       std::vector<Vec3<double>>& noktalar, std::vector<uint32_t>& sinirlar,
                       Ornekle&& ornekle) {
  noktalar.clear();
  // The leading 0 makes the offsets usable as pairs: the samples of sub-shape k (from 1) lie in
  // [sinirlar[k-1], sinirlar[k]). An invalid body leaves just this 0 and no points.
  sinirlar.assign(1, 0u);
  if (!govde.gecerli()) return;
  int sayac = 0;
  for (TopExp_Explorer ex(govde.sekil(), tur); ex.More() && sayac < enFazla; ex.Next(), ++sayac) {
    ornekle(ex.Current(), noktalar);
    // Pushed even when the sampler added nothing, so the numbering stays in step. Two edges give
    // 0, 25, 50; an unmeshed face repeats the previous offset and reads as an empty range.
    sinirlar.push_back(static_cast<uint32_t>(noktalar.size()));
  }
}

}  // namespace

// Numbers count explorer visits from 1, and a shared sub-shape is visited once for each use. A
// plain box therefore has edge numbers up to 24, not 12, and these numbers must not be mixed with
// the distinct counts of topolojiRaporu. When nothing is found, `cikti` keeps its old value. Each
// call walks from the start, so the bulk queries are cheaper for many numbers.
bool altSekilBul(const TopoDS_Shape& sekil, TopAbs_ShapeEnum tur, int numara, TopoDS_Shape& cikti) {
  if (numara <= 0) return false;
  int sayac = 0;
  for (TopExp_Explorer ex(sekil, tur); ex.More(); ex.Next()) {
    if (++sayac == numara) {
      cikti = ex.Current();
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Members of the body

double BrepGovde::hacim() const {
  // An empty body measures 0.0, so a caller that must tell "no body" from "no volume" has to test
  // gecerli() itself, as hacimKarsilastir does.
  if (!gecerli()) return 0.0;
  return korumali("Hacim hatasi", 0.0, [&] { return hacimOlc(icerik->sekil); });
}

double BrepGovde::alan() const {
  if (!gecerli()) return 0.0;
  return korumali("Alan hatasi", 0.0, [&] { return alanOlc(icerik->sekil); });
}

bool BrepGovde::noktaKonumu(int numara, Vec3<double>& cikti) const {
  return korumali("Nokta hatasi", false, [&] {
    TopoDS_Shape v;
    if (!gecerli() || !altSekilBul(icerik->sekil, TopAbs_VERTEX, numara, v)) return false;
    cikti = vek(BRep_Tool::Pnt(TopoDS::Vertex(v)));
    return true;
  });
}

// Entry i holds the position noktaKonumu gives for number i + 1, since both walk the vertices in
// the same explorer order, repeats included.
void BrepGovde::noktaKonumlari(int enFazla, std::vector<Vec3<double>>& konumlar) const {
  konumlar.clear();
  if (!gecerli()) return;
  korumali("Nokta hatasi", 0, [&] {
    int sayac = 0;
    for (TopExp_Explorer ex(icerik->sekil, TopAbs_VERTEX); ex.More() && sayac < enFazla; ex.Next(), ++sayac)
      konumlar.push_back(vek(BRep_Tool::Pnt(TopoDS::Vertex(ex.Current()))));
    return 0;
  });
}

bool BrepGovde::kenarBilgisi(int numara, KenarBilgisi& bilgi) const {
  TopoDS_Shape e;
  if (!gecerli() || !altSekilBul(icerik->sekil, TopAbs_EDGE, numara, e)) return false;
  try {
    bilgi.uzunluk = uzunlukOlc(e);
    const BRepAdaptor_Curve egri(TopoDS::Edge(e));
    // The parameters are those of the curve and ignore the edge's orientation flag, so on a
    // reversed edge the start and end are swapped against the direction in which its wire runs.
    const double u0 = egri.FirstParameter();
    const double u1 = egri.LastParameter();
    bilgi.baslangic = vek(egri.Value(u0));
    bilgi.bitis = vek(egri.Value(u1));
    // The middle is taken in parameter, not in length: exact halfway on a line or circle, but
    // possibly off it on a spline with uneven speed.
    bilgi.orta = vek(egri.Value((u0 + u1) * 0.5));
    if (egri.GetType() == GeomAbs_Line) {
      bilgi.dogru = true;
      bilgi.yon = vek(egri.Line().Direction());
    } else if (egri.GetType() == GeomAbs_Circle) {
      const gp_Circ c = egri.Circle();
      bilgi.cember = true;
      bilgi.yaricap = c.Radius();
      bilgi.merkez = vek(c.Location());
      bilgi.eksen = vek(c.Axis().Direction());
    }
    return true;
  } catch (...) {
    gunlukHata("Kenar bilgi hatasi: {}", yakalananHata());
    return false;
  }
}

bool BrepGovde::yuzBilgisi(int numara, YuzBilgisi& bilgi) const {
  // Every field anew: a record reused over a walk of faces must not keep the last face's kind.
  bilgi = YuzBilgisi{};
  TopoDS_Shape f;
  if (!gecerli() || !altSekilBul(icerik->sekil, TopAbs_FACE, numara, f)) return false;
  try {
    GProp_GProps p;
    BRepGProp::SurfaceProperties(f, p, Standard_False, Standard_False);
    // Absolute for the same reason as in alanOlc, so the area of one face agrees with its share of
    // the body's total.
    bilgi.alan = std::abs(p.Mass());
    bilgi.merkez = vek(p.CentreOfMass());
    const TopoDS_Face& yuz = TopoDS::Face(f);
    const BRepAdaptor_Surface yuzey(yuz, Standard_True);
    switch (yuzey.GetType()) {
      case GeomAbs_Plane: {
        // The plane's own normal runs along its axis only in a right-handed frame; a revolved end
        // face may stand in a left-handed one.
        const gp_Pln duzlem = yuzey.Plane();
        gp_Dir n = duzlem.Axis().Direction();
        if (!duzlem.Position().Direct()) n.Reverse();
        // The two flips are independent and can cancel. With axis +Z in a left-handed frame the
        // normal first becomes -Z; if the face is also reversed it returns to +Z. Dropping either
        // test would turn some normals into the material.
        if (yuz.Orientation() == TopAbs_REVERSED) n.Reverse();
        bilgi.duzlem = true;
        bilgi.normal = vek(n);
        break;
      }
      case GeomAbs_Cylinder: {
        const gp_Cylinder c = yuzey.Cylinder();
        bilgi.silindir = true;
        bilgi.yaricap = c.Radius();
        bilgi.eksen = vek(c.Axis().Direction());
        bilgi.eksenMerkezi = vek(c.Location());
        break;
      }
      case GeomAbs_Cone: {
        const gp_Cone c = yuzey.Cone();
        bilgi.koni = true;
        // The radius holds at the cone's reference location, not at either end of the face. At
        // distance d along the axis it is this plus d * tan(yarimAci): radius 5 at 45 degrees
        // becomes 8 when d is 3.
        bilgi.yaricap = c.RefRadius();
        bilgi.yarimAci = c.SemiAngle();
        bilgi.eksen = vek(c.Axis().Direction());
        bilgi.eksenMerkezi = vek(c.Location());
        break;
      }
      case GeomAbs_Sphere: {
        const gp_Sphere s = yuzey.Sphere();
        bilgi.kure = true;
        bilgi.yaricap = s.Radius();
        bilgi.eksenMerkezi = vek(s.Location());
        break;
      }
      case GeomAbs_Torus: {
        const gp_Torus t = yuzey.Torus();
        bilgi.torus = true;
        // For a torus `yaricap` is the radius of the tube, and the distance from the axis to the
        // tube's centre goes into `buyukYaricap`.
        bilgi.yaricap = t.MinorRadius();
        bilgi.buyukYaricap = t.MajorRadius();
        bilgi.eksen = vek(t.Axis().Direction());
        bilgi.eksenMerkezi = vek(t.Location());
        break;
      }
      // Other surfaces, such as splines, still succeed: the caller gets area and centre with no
      // kind flag set.
      default:
        break;
    }
    return true;
  } catch (...) {
    gunlukHata("Yuz bilgi hatasi: {}", yakalananHata());
    return false;
  }
}

std::vector<Vec3<double>> BrepGovde::yuzOrnekNoktalari(int numara) const {
  std::vector<Vec3<double>> noktalar;
  TopoDS_Shape f;
  if (!gecerli() || !altSekilBul(icerik->sekil, TopAbs_FACE, numara, f)) return noktalar;
  yuzOrnekle(TopoDS::Face(f), noktalar);
  return noktalar;
}

void BrepGovde::yuzOrnekleri(int enFazla, std::vector<Vec3<double>>& noktalar,
                             std::vector<uint32_t>& sinirlar) const {
  altSekilOrnekleri(
      *this, TopAbs_FACE, enFazla, noktalar, sinirlar,
      [](const TopoDS_Shape& f, std::vector<Vec3<double>>& o) { yuzOrnekle(TopoDS::Face(f), o); });
}

// Gives the outward normal at the surface point nearest to `nokta`. The projection uses the whole
// underlying surface, not the trimmed face, so a point beyond the face's boundary can still get an
// answer. On every failure `normal` is the zero vector.
bool BrepGovde::yuzeIzdusur(int numara, const Vec3<double>& nokta, Vec3<double>& normal) const {
  normal = Vec3<double>(0.0, 0.0, 0.0);
  TopoDS_Shape f;
  if (!gecerli() || !altSekilBul(icerik->sekil, TopAbs_FACE, numara, f)) return false;
  try {
    const TopoDS_Face& yuz = TopoDS::Face(f);
    TopLoc_Location konum;
    const Handle(Geom_Surface) yuzey = BRep_Tool::Surface(yuz, konum);
    if (yuzey.IsNull()) return false;
    const gp_Trsf T = konum.Transformation();
    // The surface comes back without the face's location applied, so the point is taken into the
    // surface's frame by the inverse, and the normal is brought back with T below.
    const gp_Pnt yerel = pnt(nokta).Transformed(T.Inverted());
    GeomAPI_ProjectPointOnSurf izdusum(yerel, yuzey, Extrema_ExtAlgo_Grad);
    if (!izdusum.IsDone() || izdusum.NbPoints() < 1) return false;
    double u = 0.0, v = 0.0;
    izdusum.LowerDistanceParameters(u, v);
    GeomLProp_SLProps ozellik(yuzey, u, v, 1, 1e-7);
    // The normal comes from the first derivatives, which can vanish at a degenerate point such as
    // a cone's apex; there is no direction to report there. Being their cross product, it needs no
    // left-handed frame correction as the plane case in yuzBilgisi does.
    if (!ozellik.IsNormalDefined()) return false;
    gp_Dir n = ozellik.Normal().Transformed(T);
    if (yuz.Orientation() == TopAbs_REVERSED) n.Reverse();
    normal = vek(n);
    return true;
  } catch (...) {
    normal = Vec3<double>(0.0, 0.0, 0.0);
    return false;
  }
}

std::vector<Vec3<double>> BrepGovde::kenarNoktalari(int numara) const {
  std::vector<Vec3<double>> noktalar;
  TopoDS_Shape e;
  if (!gecerli() || !altSekilBul(icerik->sekil, TopAbs_EDGE, numara, e)) return noktalar;
  kenarOrnekle(TopoDS::Edge(e), noktalar);
  return noktalar;
}

void BrepGovde::kenarOrnekleri(int enFazla, std::vector<Vec3<double>>& noktalar,
                               std::vector<uint32_t>& sinirlar) const {
  altSekilOrnekleri(
      *this, TopAbs_EDGE, enFazla, noktalar, sinirlar,
      [](const TopoDS_Shape& e, std::vector<Vec3<double>>& o) { kenarOrnekle(TopoDS::Edge(e), o); });
}

std::vector<int32_t> BrepGovde::kenarYuzleri(int numara) const {
  std::vector<int32_t> yuzler;
  TopoDS_Shape e;
  if (!gecerli() || !altSekilBul(icerik->sekil, TopAbs_EDGE, numara, e)) return yuzler;
  try {
    TopTools_IndexedDataMapOfShapeListOfShape harita;
    TopExp::MapShapesAndAncestors(icerik->sekil, TopAbs_EDGE, TopAbs_FACE, harita);
    // The map treats edges as equal whatever their orientation, and index 0 means the edge bounds
    // no face.
    const int idx = harita.FindIndex(e);
    if (idx == 0) return yuzler;
    for (const TopoDS_Shape& komsu : harita.FindFromIndex(idx)) {
      int32_t sayac = 0;
      for (TopExp_Explorer ex(icerik->sekil, TopAbs_FACE); ex.More(); ex.Next()) {
        ++sayac;
        // Turns the neighbour back into the number altSekilBul would use, ignoring orientation;
        // the first match wins. A seam edge, which one face uses twice, can list that face twice.
        if (ex.Current().IsSame(komsu)) {
          yuzler.push_back(sayac);
          break;
        }
      }
    }
  } catch (...) {
  }
  return yuzler;
}

std::vector<std::vector<Vec3<double>>> BrepGovde::yuzKonturlari(int numara, double sapma) const {
  std::vector<std::vector<Vec3<double>>> konturlar;
  TopoDS_Shape f;
  if (!gecerli() || !altSekilBul(icerik->sekil, TopAbs_FACE, numara, f)) return konturlar;
  try {
    const TopoDS_Face& yuz = TopoDS::Face(f);
    const TopoDS_Wire dis = BRepTools::OuterWire(yuz);
    auto ekle = [&](const TopoDS_Wire& tel) {
      std::vector<Vec3<double>> cizgi;
      // The wire explorer follows the edges in connected order, which a plain TopExp_Explorer does
      // not promise; the points would otherwise not form one running outline.
      telOrnekle(BRepTools_WireExplorer(tel, yuz), sapma, [&](const gp_Pnt& p) { cizgi.push_back(vek(p)); });
      // Two points or fewer enclose no area. If the outer wire is dropped here, the first contour
      // returned is a hole.
      if (cizgi.size() > 2) konturlar.push_back(std::move(cizgi));
    };
    // The outer wire goes in first so that callers meet it before the holes; the loop below then
    // skips it by identity to avoid a duplicate.
    if (!dis.IsNull()) ekle(dis);
    for (TopExp_Explorer ex(yuz, TopAbs_WIRE); ex.More(); ex.Next()) {
      const TopoDS_Wire& tel = TopoDS::Wire(ex.Current());
      if (!dis.IsNull() && tel.IsSame(dis)) continue;
      ekle(tel);
    }
  } catch (...) {
    gunlukHata("Yuz kontur hatasi: {}", yakalananHata());
  }
  return konturlar;
}

// ---------------------------------------------------------------------------------------------
// Whole-body measures

bool govdeIcindeMi(const BrepGovde& govde, const Vec3<double>& nokta) {
  if (!govde.gecerli()) return false;
  return korumali("Nokta siniflama hatasi", false, [&] {
    BRepClass3d_SolidClassifier s(govde.sekil(), gp_Pnt(nokta.x, nokta.y, nokta.z), 1e-7);
    // Strictly inside: a point within 1e-7 of the boundary is classified as on it and gives false.
    return s.State() == TopAbs_IN;
  });
}

KutleOzellikleri kutleOzellikleri(const BrepGovde& govde, double yogunluk) {
  if (!govde.gecerli()) return {};
  return korumali("Kutle ozellikleri hatasi", KutleOzellikleri{}, [&] {
    KutleOzellikleri k;
    GProp_GProps p;
    BRepGProp::VolumeProperties(govde.sekil(), p, Standard_False, Standard_False, Standard_False);
    k.hacim = p.Mass();
    // The area comes from the member rather than a second integral here, so it keeps the
    // face-by-face absolute sum.
    k.alan = govde.alan();
    k.kutle = k.hacim * yogunluk;
    k.merkez = vek(p.CentreOfMass());
    const GProp_PrincipalProps asal = p.PrincipalProperties();
    double i1 = 0.0, i2 = 0.0, i3 = 0.0;
    asal.Moments(i1, i2, i3);
    // The kernel integrates with density 1, so mass and moments are scaled by the density, while
    // the centre and the principal axes do not depend on it. A volume of 1000 at density 0.00785
    // gives a mass of 7.85.
    k.momentler = Vec3<double>(i1 * yogunluk, i2 * yogunluk, i3 * yogunluk);
    k.eksen1 = vek(asal.FirstAxisOfInertia());
    k.eksen2 = vek(asal.SecondAxisOfInertia());
    k.eksen3 = vek(asal.ThirdAxisOfInertia());
    k.gecerli = true;
    return k;
  });
}

HacimKarsilastirma hacimKarsilastir(const BrepGovde& a, const BrepGovde& b, double tolerans) {
  HacimKarsilastirma s;
  if (!a.gecerli() || !b.gecerli()) return s;
  s.hacimA = a.hacim();
  s.hacimB = b.hacim();
  const BrepGovde ab = cikar(a, b);
  const BrepGovde ba = cikar(b, a);
  const BrepGovde ortak = kesistir(a, b);
  // A failed boolean gives an empty body; its zero volume must not read as "no difference".
  if (!ab.gecerli() || !ba.gecerli() || !ortak.gecerli()) return s;
  s.farkAB = ab.hacim();
  s.farkBA = ba.hacim();
  s.ortak = ortak.hacim();
  const double m = (s.hacimA + s.hacimB) / 2.0;
  // The volume in only one of the bodies is set against their mean volume. With volumes 100 and
  // 110 and differences 2 and 12, the ratio is 14 / 105, about 0.133: the same at tolerance 0.2,
  // different at 0.1. The test is strict, so a tolerance of 0 never gives "same", and m > 0 guards
  // the division.
  s.ayni = m > 0.0 && tolerans > (s.farkAB + s.farkBA) / m;
  s.gecerli = true;
  return s;
}

TopolojiRaporu topolojiRaporu(const BrepGovde& govde) {
  TopolojiRaporu r;
  if (!govde.gecerli()) return r;
  const TopoDS_Shape& sh = govde.sekil();
  // Set before the check below, so a report can be computed yet not valid; an empty body leaves
  // this flag at its default.
  r.hesaplandi = true;
  auto say = [&](TopAbs_ShapeEnum tur) {
    return korumali("Topoloji hatasi", int32_t{0}, [&] {
      // The indexed map keeps each sub-shape once however many parents share it, so a box counts 8
      // vertices, 12 edges and 6 faces.
      TopTools_IndexedMapOfShape harita;
      TopExp::MapShapes(sh, tur, harita);
      return static_cast<int32_t>(harita.Extent());
    });
  };
  r.koseSayisi = say(TopAbs_VERTEX);
  r.kenarSayisi = say(TopAbs_EDGE);
  r.yuzSayisi = say(TopAbs_FACE);
  r.kabukSayisi = say(TopAbs_SHELL);
  r.katiSayisi = say(TopAbs_SOLID);
  try {
    const BRepCheck_Analyzer denetim(sh, Standard_True, Standard_False);
    r.gecerli = denetim.IsValid();
  } catch (...) {
    r.gecerli = false;
  }
  return r;
}

double govdeMesafesi(const BrepGovde& a, const BrepGovde& b) {
  // Distances cannot be negative, so -1.0 marks "no answer"; bodies that touch give 0. Callers
  // must test the sign before comparing against a limit.
  if (!a.gecerli() || !b.gecerli()) return -1.0;
  try {
    const BRepExtrema_DistShapeShape mesafe(a.sekil(), b.sekil(), Extrema_ExtFlag_MINMAX,
                                            Extrema_ExtAlgo_Grad);
    return mesafe.IsDone() ? mesafe.Value() : -1.0;
  } catch (...) {
    return -1.0;
  }
}

double toplamKenarUzunlugu(const BrepGovde& govde) {
  if (!govde.gecerli()) return 0.0;
  return korumali("Kenar uzunlugu hatasi", 0.0, [&] {
    // Shared edges must count once: a cube of side 10 totals 120, whereas an explorer walk would
    // meet every edge from both faces and give 240.
    TopTools_IndexedMapOfShape kenarlar;
    TopExp::MapShapes(govde.sekil(), TopAbs_EDGE, kenarlar);
    double toplam = 0.0;
    for (int i = 1; i <= kenarlar.Extent(); ++i) toplam += uzunlukOlc(kenarlar(i));
    return toplam;
  });
}

YuzTuruSayilari yuzTuruSayilari(const BrepGovde& govde) {
  YuzTuruSayilari s;
  if (!govde.gecerli()) return s;
  return korumali("Yuz turu hatasi", YuzTuruSayilari{}, [&] {
    // Each visited face raises exactly one counter, so the six add up to the faces the explorer
    // meets.
    for (TopExp_Explorer ex(govde.sekil(), TopAbs_FACE); ex.More(); ex.Next()) {
      switch (BRepAdaptor_Surface(TopoDS::Face(ex.Current())).GetType()) {
        case GeomAbs_Plane:
          ++s.duzlem;
          break;
        case GeomAbs_Cylinder:
          ++s.silindir;
          break;
        case GeomAbs_Cone:
          ++s.koni;
          break;
        case GeomAbs_Sphere:
          ++s.kure;
          break;
        case GeomAbs_Torus:
          ++s.torus;
          break;
        default:
          ++s.diger;
          break;
      }
    }
    return s;
  });
}

std::vector<double> silindirYaricaplari(const BrepGovde& govde) {
  std::vector<double> r;
  if (!govde.gecerli()) return r;
  return korumali("Silindir yaricapi hatasi", std::vector<double>{}, [&] {
    for (TopExp_Explorer ex(govde.sekil(), TopAbs_FACE); ex.More(); ex.Next()) {
      const BRepAdaptor_Surface yuzey(TopoDS::Face(ex.Current()));
      // One entry per cylindrical face, in explorer order and with repeats: a hole split into two
      // half faces lists its radius twice.
      if (yuzey.GetType() == GeomAbs_Cylinder) r.push_back(yuzey.Cylinder().Radius());
    }
    return r;
  });
}

Vec3<double> sinirBoyutu(const BrepGovde& govde) {
  if (!govde.gecerli()) return Vec3<double>(0.0, 0.0, 0.0);
  return korumali("Sinir hatasi", Vec3<double>(0.0, 0.0, 0.0), [&] {
    Bnd_Box kutu;
    BRepBndLib::Add(govde.sekil(), kutu, Standard_True);
    // Get throws on a void box, so a shape without geometry has to leave here with a zero size.
    if (kutu.IsVoid()) return Vec3<double>(0.0, 0.0, 0.0);
    double x0, y0, z0, x1, y1, z1;
    kutu.Get(x0, y0, z0, x1, y1, z1);
    // The extents carry the box's tolerance gap on both sides, so a part may measure slightly more
    // than its nominal size; compare with a margin.
    return Vec3<double>(x1 - x0, y1 - y0, z1 - z0);
  });
}

EksenZarfi eksenZarfi(const BrepGovde& govde, const Vec3<double>& merkez, const Vec3<double>& yon) {
  EksenZarfi z;
  if (!govde.gecerli()) return z;
  const double L = yon.uzunluk();
  // A direction this short cannot be normalised reliably, so the default envelope is returned.
  if (L < 1e-12) return z;
  const Vec3<double> u = yon / L;
  const UcgenAgi ag = govde.ucgenle(Vec3<float>(0.5f, 0.5f, 0.5f), -1.0);
  // Guarantees at least one pass of the loop, without which the 1e300 start values would end up in
  // the length.
  if (ag.kosesler.empty()) return z;
  double enKucuk = 1e300;
  double enBuyuk = -1e300;
  for (const AgKosesi& k : ag.kosesler) {
    const Vec3<double> d = Vec3<double>(k.konum.x, k.konum.y, k.konum.z) - merkez;
    // Splits the offset into a signed part along the axis and a remainder across it. With the
    // centre at the origin and `yon` (0, 0, 2), u is (0, 0, 1), and vertex (3, 4, 7) gives t = 7
    // and r = 5.
    const double t = d.nokta(u);
    const double r = (d - u * t).uzunluk();
    z.yaricap = std::max(z.yaricap, r);
    enKucuk = std::min(enKucuk, t);
    enBuyuk = std::max(enBuyuk, t);
  }
  // The length is the spread of t, so `merkez` may lie anywhere along the axis, even outside the
  // body, without changing it.
  z.uzunluk = enBuyuk - enKucuk;
  return z;
}

}  // namespace zerka::geometri

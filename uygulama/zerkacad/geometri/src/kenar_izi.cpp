// Edge signatures and finding edges again by them.
#include "zerka/geometri/kenar_izi.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <Geom2d_Curve.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>
#include <limits>

#include "hata_nedeni.h"
#include "occ_yardimci.h"
#include "zerka/cekirdek/gunluk.h"

namespace zerka::geometri {

namespace {

constexpr double PARALEL = 0.999;     // |cos| of two directions that count as the same
constexpr double NORMAL_AYNI = 0.99;  // cos of two face normals that count as the same
// How far (in the body box's unit coordinates) a rebuilt edge may lie from where an edge of unknown
// size stood.
constexpr double KONUM_SINIRI = 0.5;

Vec3<double> isaretsiz(Vec3<double> v) {
  const double l = v.uzunluk();
  if (l < 1e-12) return {};
  v = v / l;
  const double ilk = std::abs(v.x) > 1e-9 ? v.x : std::abs(v.y) > 1e-9 ? v.y : v.z;
  return ilk < 0.0 ? v * -1.0 : v;
}

// The distinct edges of a shape with the occurrence number of their first visit.
struct Kenarlar {
  TopTools_IndexedDataMapOfShapeListOfShape yuzler;  // edge -> the faces around it
  std::vector<int32_t> ilkNumara;                    // by the edge's index in `yuzler`, from 1
  Bnd_Box kutu;
  BRepClass3d_SolidClassifier sinif;  // loaded once, asked once per edge

  explicit Kenarlar(const TopoDS_Shape& sekil) : sinif(sekil) {
    TopExp::MapShapesAndAncestors(sekil, TopAbs_EDGE, TopAbs_FACE, yuzler);
    ilkNumara.assign(static_cast<size_t>(yuzler.Extent()) + 1, 0);
    int32_t sayac = 0;
    for (TopExp_Explorer ex(sekil, TopAbs_EDGE); ex.More(); ex.Next()) {
      ++sayac;
      const int i = yuzler.FindIndex(ex.Current());
      if (i > 0 && ilkNumara[static_cast<size_t>(i)] == 0) ilkNumara[static_cast<size_t>(i)] = sayac;
    }
    // The exact box: a triangulation the view left on the body must not move the places.
    BRepBndLib::AddOptimal(sekil, kutu, Standard_False, Standard_False);
  }
  // The box's size along each axis.
  Vec3<double> olcu() const {
    double x0, y0, z0, x1, y1, z1;
    kutu.Get(x0, y0, z0, x1, y1, z1);
    return {x1 - x0, y1 - y0, z1 - z0};
  }
};

// Outward normal of the face at the edge's parameter t; zero when it cannot be had.
Vec3<double> yuzNormali(const TopoDS_Edge& kenar, const TopoDS_Face& yuz, double t) {
  double a = 0.0, b = 0.0;
  const Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(kenar, yuz, a, b);
  if (pc.IsNull()) return {};
  const gp_Pnt2d uv = pc->Value(t);
  const BRepAdaptor_Surface yuzey(yuz, Standard_False);
  gp_Pnt p;
  gp_Vec du, dv;
  yuzey.D1(uv.X(), uv.Y(), p, du, dv);
  gp_Vec n = du.Crossed(dv);
  if (n.Magnitude() < 1e-12) return {};
  n.Normalize();
  if (yuz.Orientation() == TopAbs_REVERSED) n.Reverse();
  return vek(n);
}

KenarIzi izHesapla(Kenarlar& k, int indeks) {
  KenarIzi iz;
  const TopoDS_Edge kenar = TopoDS::Edge(k.yuzler.FindKey(indeks));
  if (BRep_Tool::Degenerated(kenar)) return iz;
  const BRepAdaptor_Curve egri(kenar);
  const double t = 0.5 * (egri.FirstParameter() + egri.LastParameter());
  const Vec3<double> orta = vek(egri.Value(t));
  iz.egriTuru = static_cast<int32_t>(egri.GetType());
  Vec3<double> yer = orta;
  Vec3<double> eksen, merkez;
  const bool cember = egri.GetType() == GeomAbs_Circle;
  if (egri.GetType() == GeomAbs_Line) {
    iz.yon = isaretsiz(vek(egri.Line().Direction()));
  } else if (cember) {
    const gp_Circ c = egri.Circle();
    merkez = vek(c.Location());
    eksen = isaretsiz(vek(c.Axis().Direction()));
    iz.yon = eksen;
    iz.yaricap = c.Radius();
    yer = merkez;
  }
  iz.boyut = cember ? iz.yaricap : GCPnts_AbscissaPoint::Length(egri);
  double x0, y0, z0, x1, y1, z1;
  k.kutu.Get(x0, y0, z0, x1, y1, z1);
  auto oran = [](double v, double a, double b) { return b - a > 1e-9 ? (v - a) / (b - a) : 0.5; };
  iz.konum = {oran(yer.x, x0, x1), oran(yer.y, y0, y1), oran(yer.z, z0, z1)};

  // The faces around the edge: a seam joins one face with itself.
  std::vector<TopoDS_Face> yuzler;
  for (const TopoDS_Shape& y : k.yuzler.FindFromIndex(indeks)) {
    const TopoDS_Face f = TopoDS::Face(y);
    if (std::none_of(yuzler.begin(), yuzler.end(), [&](const TopoDS_Face& g) { return g.IsSame(f); }))
      yuzler.push_back(f);
  }
  if (yuzler.empty()) return iz;
  Vec3<double> n1 = yuzNormali(kenar, yuzler[0], t);
  Vec3<double> n2 = yuzler.size() > 1 ? yuzNormali(kenar, yuzler[1], t) : n1;
  // Convex when a point just off the edge, to the side of the first face and away from the second,
  // lies outside the material; concave when inside.
  if (yuzler.size() > 1 && n1.nokta(n2) < 1.0 - 1e-6) {
    const double kosegen = std::sqrt(k.kutu.SquareExtent());
    const double adim = std::max(1e-6, 1e-4 * kosegen);
    const Vec3<double> fark = n1 - n2;
    const Vec3<double> q = orta + fark * (adim / std::max(fark.uzunluk(), 1e-12));
    k.sinif.Perform(pnt(q), 1e-9);
    if (k.sinif.State() == TopAbs_OUT) iz.disbukey = 1;
    if (k.sinif.State() == TopAbs_IN) iz.disbukey = -1;
  }
  if (cember) {
    const Vec3<double> disa = orta - merkez;
    const Vec3<double> radyal = disa / std::max(disa.uzunluk(), 1e-12);
    auto yerel = [&](const Vec3<double>& n) { return Vec3<double>{n.nokta(eksen), n.nokta(radyal), 0.0}; };
    n1 = yerel(n1);
    n2 = yerel(n2);
  }
  // A fixed order of the two normals, so that the faces' order in the kernel does not matter.
  auto once = [](const Vec3<double>& a, const Vec3<double>& b) {
    if (std::abs(a.x - b.x) > 1e-6) return a.x < b.x;
    if (std::abs(a.y - b.y) > 1e-6) return a.y < b.y;
    return a.z < b.z;
  };
  if (once(n2, n1)) std::swap(n1, n2);
  iz.normal1 = n1;
  iz.normal2 = n2;
  return iz;
}

bool normallerUyar(const KenarIzi& a, const KenarIzi& b) {
  auto ayni = [](const Vec3<double>& p, const Vec3<double>& q) { return p.nokta(q) > NORMAL_AYNI; };
  return (ayni(a.normal1, b.normal1) && ayni(a.normal2, b.normal2)) ||
         (ayni(a.normal1, b.normal2) && ayni(a.normal2, b.normal1));
}

// The cost of taking `aday` for `iz` on a body whose box measures `olcu`; infinite when it does not
// match.
double uyumMaliyeti(const KenarIzi& iz, const KenarIzi& aday, const Vec3<double>& olcu) {
  constexpr double YOK = std::numeric_limits<double>::infinity();
  if (iz.egriTuru != aday.egriTuru || aday.egriTuru < 0) return YOK;
  if (iz.yon.uzunluk() > 0.5 && std::abs(iz.yon.nokta(aday.yon)) < PARALEL) return YOK;
  if (iz.disbukey != 0 && aday.disbukey != 0 && iz.disbukey != aday.disbukey) return YOK;
  if (!normallerUyar(iz, aday)) return YOK;
  const Vec3<double> fark = iz.konum - aday.konum;
  double maliyet = fark.uzunluk();
  // Near its own place: an edge that is gone is not taken for a like one elsewhere on the body.
  const double boyut = iz.boyut > 0.0 ? iz.boyut : iz.yaricap;
  if (boyut > 0.0) {
    const double uzaklik = Vec3<double>{fark.x * olcu.x, fark.y * olcu.y, fark.z * olcu.z}.uzunluk();
    if (uzaklik > boyut * (1.0 + 1e-9) + 1e-9) return YOK;
  } else if (maliyet > KONUM_SINIRI) {
    return YOK;
  }
  if (iz.yaricap > 0.0) maliyet += std::abs(iz.yaricap - aday.yaricap) / iz.yaricap;
  return maliyet;
}

}  // namespace

std::vector<KenarIzi> kenarIzleri(const BrepGovde& govde, const std::vector<int32_t>& numaralar) {
  std::vector<KenarIzi> izler;
  if (!govde.gecerli()) return izler;
  try {
    Kenarlar k(govde.sekil());
    std::vector<int> alinan;
    for (const int32_t n : numaralar) {
      TopoDS_Shape e;
      if (!altSekilBul(govde.sekil(), TopAbs_EDGE, n, e)) continue;
      const int i = k.yuzler.FindIndex(e);
      if (i <= 0 || std::find(alinan.begin(), alinan.end(), i) != alinan.end()) continue;
      alinan.push_back(i);
      izler.push_back(izHesapla(k, i));
    }
  } catch (...) {
    gunlukHata("Kenar izi hatasi: {}", yakalananHata());
    izler.clear();
  }
  return izler;
}

int kenarlariBul(const BrepGovde& govde, const std::vector<KenarIzi>& izler,
                 std::vector<int32_t>& numaralar) {
  numaralar.clear();
  if (!govde.gecerli()) return 0;
  try {
    Kenarlar k(govde.sekil());
    const Vec3<double> olcu = k.olcu();
    const int n = k.yuzler.Extent();
    std::vector<KenarIzi> adaylar;
    adaylar.reserve(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i) adaylar.push_back(izHesapla(k, i));
    std::vector<bool> alindi(adaylar.size(), false);
    int bulunan = 0;
    for (const KenarIzi& iz : izler) {
      size_t enIyi = adaylar.size();
      double enAz = std::numeric_limits<double>::infinity();
      for (size_t j = 0; j < adaylar.size(); ++j) {
        if (alindi[j]) continue;
        const double m = uyumMaliyeti(iz, adaylar[j], olcu);
        if (m < enAz) {
          enAz = m;
          enIyi = j;
        }
      }
      if (enIyi == adaylar.size()) continue;
      alindi[enIyi] = true;
      numaralar.push_back(k.ilkNumara[enIyi + 1]);
      ++bulunan;
    }
    return bulunan;
  } catch (...) {
    gunlukHata("Kenar arama hatasi: {}", yakalananHata());
    numaralar.clear();
    return 0;
  }
}

}  // namespace zerka::geometri

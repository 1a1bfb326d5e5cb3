// Feature solids (chamfer, fillet, prism, revolution, hole tool) and analysis measures
// (plane sections, section caps, thickness rays, curvature).
#include "zerka/geometri/ozellik_islemleri.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepLProp_CLProps.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_QuasiUniformDeflection.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <IntTools_FClass2d.hxx>
#include <Poly_Triangulation.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>
#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>
#include <gp_Circ.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt2d.hxx>
#include <limits>

#include "hata_nedeni.h"
#include "occ_yardimci.h"
#include "sinirli_ag.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/geometri/gsd_geometri.h"

namespace zerka::geometri {

namespace {

// Edges by number: every occurrence whose count is listed, in walk order, each at most once.
std::vector<TopoDS_Edge> kenarlariSec(const TopoDS_Shape& sekil, const std::vector<int32_t>& numaralar) {
  // The explorer reaches an edge once through each face that uses it, so a box gives 24 numbers
  // for its 12 edges, and one edge can be picked by either of two numbers. A number below 1 or
  // past the last occurrence selects nothing and raises no error.
  std::vector<TopoDS_Edge> secilen;
  int32_t sayac = 0;
  for (TopExp_Explorer ex(sekil, TopAbs_EDGE); ex.More(); ex.Next()) {
    ++sayac;
    if (std::find(numaralar.begin(), numaralar.end(), sayac) != numaralar.end()) {
      secilen.push_back(TopoDS::Edge(ex.Current()));
    }
  }
  return secilen;
}

// Closed polygonal wire through the points; null with 2 points or fewer.
TopoDS_Wire poligonTeli(const std::vector<Vec3<double>>& noktalar) {
  // Two points enclose no area. profilYuzu reads the null wire as a missing boundary for the outer
  // polyline and as a hole to leave out for the later ones.
  return noktalar.size() <= 2 ? TopoDS_Wire() : poliTel(noktalar, true);
}

// Normal of a closed polyline by Newell's rule: it points to the side from which the polyline
// turns counter-clockwise.
Vec3<double> donmeNormali(const std::vector<Vec3<double>>& noktalar) {
  // The list must hold at least one point, since front() and size() - 1 are used unchecked;
  // profilYuzu calls this only after poligonTeli has given a wire. Measuring from the first point
  // keeps the products small for a sketch far from the origin. The unit square (0,0), (1,0),
  // (1,1), (0,1) sums to (0,0,2), twice its area.
  Vec3<double> n;
  const Vec3<double>& o = noktalar.front();
  // j starts at the last point, so the closing edge is counted too.
  for (size_t i = 0, j = noktalar.size() - 1; i < noktalar.size(); j = i++)
    n += (noktalar[j] - o).capraz(noktalar[i] - o);
  return n;
}

// Keeps a boundary too short to make a wire apart from a face the kernel could not build:
// prizmaOlustur stays silent on the first and logs the second, while dondurmeOlustur logs both.
enum class YuzDurumu { Tamam, DisTelYok, Kurulamadi };

// Face of a profile: the first polyline bounds it, the later ones become holes. A hole must turn
// against the outer boundary, else the face would add its area instead of removing it; sketches
// give every circle counter-clockwise, so a hole turning the same way goes in reversed.
TopoDS_Face profilYuzu(const Profil& profil, YuzDurumu& durum) {
  // The profile must not be empty; both callers check this before the call.
  const TopoDS_Wire dis = poligonTeli(profil.front());
  if (dis.IsNull()) {
    durum = YuzDurumu::DisTelYok;
    return {};
  }
  const Vec3<double> disNormali = donmeNormali(profil.front());
  // With false the kernel may look for a surface other than a plane when the wire is not flat.
  BRepBuilderAPI_MakeFace yuz(dis, false);
  for (size_t i = 1; i < profil.size(); ++i) {
    const TopoDS_Wire delik = poligonTeli(profil[i]);
    // A degenerate hole is dropped and the face is still built from the rest.
    if (delik.IsNull()) continue;
    // Only the sign counts. With an outer normal of (0,0,2) and a hole of (0,0,0.5) the product is
    // 1, so both turn the same way and the hole is reversed; at -1 it goes in as given.
    yuz.Add(donmeNormali(profil[i]).nokta(disNormali) > 0.0 ? TopoDS::Wire(delik.Reversed()) : delik);
  }
  if (!yuz.IsDone()) {
    durum = YuzDurumu::Kurulamadi;
    return {};
  }
  durum = YuzDurumu::Tamam;
  return yuz.Face();
}

// The X direction is left to the kernel, which does no harm for the cylinders and cones built on
// it, as they are round about this axis.
gp_Ax2 eksenOlustur(const Vec3<double>& nokta, const Vec3<double>& yon) {
  return gp_Ax2(pnt(nokta), dir(yon));
}

// The kernel gives curvatures against the surface's own normal, which bends toward the normal
// with a positive sign; the face's outward normal is that normal, turned over on a reversed face.
// Against the outward normal a ball's outside bends away, so the signs are turned once more.
YuzEgriligi yuzNoktaEgriligi(const BRepAdaptor_Surface& yuzey, double u, double v) {
  YuzEgriligi e;
  BRepLProp_SLProps ozellik(yuzey, u, v, 2, 1e-6);
  // The record goes back without gecerli being set here, because the values below have no meaning
  // at such a point.
  if (!ozellik.IsCurvatureDefined()) return e;
  const double s = yuzey.Face().Orientation() == TopAbs_REVERSED ? 1.0 : -1.0;
  const double k1 = s * ozellik.MinCurvature(), k2 = s * ozellik.MaxCurvature();
  // The Gaussian curvature is the product of the two principal ones, so turning both signs leaves
  // it as it is and s is not applied.
  e.gauss = ozellik.GaussianCurvature();
  e.ortalama = s * ozellik.MeanCurvature();
  // Turning the signs can swap the order: kernel values 0 and 0.1 with s = -1 become 0 and -0.1,
  // so the smallest is now the one that was the largest.
  e.enKucuk = std::min(k1, k2);
  e.enBuyuk = std::max(k1, k2);
  e.gecerli = true;
  return e;
}

// Common path of pahKir and kenarYuvarlat, whose makers share the calls Add(size, edge), Build,
// IsDone and Shape. It catches nothing itself, so it has to be called inside the caller's try
// block. The colours are carried over last, as that step needs both the finished maker and the new
// body.
template <typename Kurucu>
BrepGovde kenarIslemi(const BrepGovde& govde, const std::vector<int32_t>& kenarlar, double olcu,
                      Kurucu& kurucu, const char* basarisizMesaji) {
  for (const TopoDS_Edge& k : kenarlariSec(govde.sekil(), kenarlar)) kurucu.Add(olcu, k);
  kurucu.Build();
  if (!kurucu.IsDone()) {
    gunlukUyari("{}", basarisizMesaji);
    return {};
  }
  BrepGovde sonuc = govdeOlustur(kurucu.Shape());
  govde.renkleriAktar(kurucu, sonuc);
  return sonuc;
}

}  // namespace

// A refused input, a failed build and a kernel exception all end in an empty body, and govde
// itself is passed as const. The last two are logged, the first is not.
BrepGovde pahKir(const BrepGovde& govde, const std::vector<int32_t>& kenarlar, double mesafe) {
  if (!govde.gecerli() || kenarlar.empty() || mesafe <= 1e-9) return {};
  try {
    BRepFilletAPI_MakeChamfer pah(govde.sekil());
    return kenarIslemi(govde, kenarlar, mesafe, pah, "3B pah basarisiz");
  } catch (...) {
    gunlukHata("3B pah hatasi: {}", yakalananHata());
    return {};
  }
}

BrepGovde kenarYuvarlat(const BrepGovde& govde, const std::vector<int32_t>& kenarlar, double yaricap) {
  if (!govde.gecerli() || kenarlar.empty() || yaricap <= 1e-9) return {};
  try {
    // Rational sections can hold a circular arc exactly, where polynomial ones could only come
    // near it.
    BRepFilletAPI_MakeFillet yuvarlat(govde.sekil(), ChFi3d_Rational);
    return kenarIslemi(govde, kenarlar, yaricap, yuvarlat, "3B yuvarlatma basarisiz");
  } catch (...) {
    gunlukHata("3B yuvarlatma hatasi: {}", yakalananHata());
    return {};
  }
}

BrepGovde prizmaOlustur(const Profil& profil, Vec3<double> yon, double mesafe, bool simetrik) {
  // The comparisons are written negated so that a NaN is refused as well: NaN > 1e-9 is false, and
  // its negation true.
  if (profil.empty() || !(mesafe > 1e-9) || !std::isfinite(mesafe) || !(yon.uzunluk() >= 1e-12) ||
      !std::isfinite(yon.uzunluk()))
    return {};
  try {
    // yuzPrizmasi multiplies the direction by the distance as it stands, so a direction of length
    // 2 would double the prism if it were not scaled to 1 here.
    yon = yon / yon.uzunluk();
    YuzDurumu durum;
    TopoDS_Face yuz = profilYuzu(profil, durum);
    if (durum == YuzDurumu::DisTelYok) return {};
    if (durum == YuzDurumu::Kurulamadi) {
      gunlukUyari("Prizma: yuz kurulamadi");
      return {};
    }
    return yuzPrizmasi(yuz, yon, mesafe, simetrik);
  } catch (...) {
    gunlukHata("Prizma hatasi: {}", yakalananHata());
    return {};
  }
}

BrepGovde dondurmeOlustur(const Profil& profil, Vec3<double> eksenNoktasi, Vec3<double> eksenYonu,
                          double aci) {
  // An infinite angle passes this test and is cut to a full turn below.
  if (profil.empty() || !(aci > 1e-6) || !(eksenYonu.uzunluk() >= 1e-12) ||
      !std::isfinite(eksenYonu.uzunluk()))
    return {};
  try {
    eksenYonu = eksenYonu / eksenYonu.uzunluk();
    // More than one turn would sweep the solid through itself: 400 degrees becomes 360.
    aci = std::min(aci, 360.0);
    YuzDurumu durum;
    const TopoDS_Face yuz = profilYuzu(profil, durum);
    if (durum != YuzDurumu::Tamam) {
      gunlukUyari("Döndürme: yuz kurulamadi");
      return {};
    }
    return yuzDondurmesi(yuz, eksenNoktasi, eksenYonu, aci);
  } catch (...) {
    gunlukHata("Döndürme hatasi: {}", yakalananHata());
    return {};
  }
}

// yon must have length 1, as the sweep is yon times mesafe. The face is taken by value because the
// symmetric case moves it, and the move changes the placement of this copy only.
BrepGovde yuzPrizmasi(TopoDS_Face yuz, const Vec3<double>& yon, double mesafe, bool simetrik) {
  const gp_Vec adim(yon.x * mesafe, yon.y * mesafe, yon.z * mesafe);
  if (simetrik) {
    gp_Trsf kaydir;
    // Half a step back centres the prism on the profile's plane: a distance of 10 moves the face
    // by -5, and the sweep then runs from -5 to +5.
    kaydir.SetTranslation(adim * -0.5);
    yuz.Move(TopLoc_Location(kaydir));
  }
  // The false lets the prism share the face's geometry instead of copying it; the true asks for
  // simple surfaces, such as planes and cylinders, where the swept ones allow it.
  BRepPrimAPI_MakePrism prizma(yuz, adim, false, true);
  return yapicidanGovde(prizma, "Prizma: cikinti basarisiz");
}

BrepGovde yuzDondurmesi(const TopoDS_Face& yuz, const Vec3<double>& eksenNoktasi,
                        const Vec3<double>& eksenYonu, double aci) {
  const gp_Ax1 eksen(pnt(eksenNoktasi), dir(eksenYonu));
  // The kernel takes radians: 90 degrees goes in as about 1.571.
  BRepPrimAPI_MakeRevol dondur(yuz, eksen, aci * kPi / 180.0, false);
  return yapicidanGovde(dondur, "Döndürme basarisiz (eksen profili kesiyor olabilir)");
}

// Starts from a cylinder that runs from baslangic along yon for the depth, then fuses on the tip
// and at most one wider head, both on the same axis. Diameters and depth must exceed 1e-6 where
// they are tested here; a refused or failed tool comes back as an empty body.
BrepGovde delikAraci(Vec3<double> baslangic, Vec3<double> yon, const DelikParametreleri& p) {
  if (!(p.cap > 1e-6) || !(p.derinlik > 1e-6) || !(yon.uzunluk() >= 1e-12)) return {};
  // A cone of 0 degrees is infinitely long and one of 180 degrees flat: both are refused.
  auto aciGecerli = [](double aci) { return aci > 0.0 && aci < 180.0; };
  if (p.vDip && !aciGecerli(p.dipAci)) {
    gunlukHata("Delik araci: matkap ucu acisi 0 ile 180 derece arasinda olmali ({})", p.dipAci);
    return {};
  }
  // The condition repeats the one that builds the head cone below, so the angle is checked exactly
  // when it is used. The two must be changed together.
  if (p.tip == 2 && p.ikinciCap > p.cap && !aciGecerli(p.csAci)) {
    gunlukHata("Delik araci: gomme acisi 0 ile 180 derece arasinda olmali ({})", p.csAci);
    return {};
  }
  try {
    yon = yon / yon.uzunluk();
    const double r = p.cap * 0.5;
    const gp_Ax2 a = eksenOlustur(baslangic, yon);
    TopoDS_Shape arac = BRepPrimAPI_MakeCylinder(a, r, p.derinlik).Shape();
    auto ekle = [&arac](const TopoDS_Shape& parca) { arac = BRepAlgoAPI_Fuse(arac, parca).Shape(); };

    if (p.vDip) {
      // The angle is the full one between the cone's sides, hence the half. The tip lies beyond
      // the depth: diameter 10 and 118 degrees give 5 / tan(59°), about 3.0, so a depth of 20
      // reaches about 23 in all.
      const double h = r / std::tan(p.dipAci * 0.5 * kPi / 180.0);
      // Close to 180 degrees the cone becomes too flat to build, and the hole keeps its flat end.
      if (h > 1e-6) {
        const gp_Ax2 dip = eksenOlustur(baslangic + yon * p.derinlik, yon);
        ekle(BRepPrimAPI_MakeCone(dip, r, 0.0, h).Shape());
      }
    }
    if (p.tip == 1 && p.ikinciCap > p.cap && p.cbDerinlik > 1e-6) {
      ekle(BRepPrimAPI_MakeCylinder(a, p.ikinciCap * 0.5, p.cbDerinlik).Shape());
    } else if (p.tip == 2 && p.ikinciCap > p.cap) {
      const double R = p.ikinciCap * 0.5;
      // The cone is R wide at the start and narrows to r, where it meets the cylinder. Diameters
      // 10 and 20 with 90 degrees give (10 - 5) / tan(45°) = 5 deep.
      const double h = (R - r) / std::tan(p.csAci * 0.5 * kPi / 180.0);
      if (h > 1e-6) ekle(BRepPrimAPI_MakeCone(a, R, r, h).Shape());
    }
    return govdeOlustur(arac);
  } catch (...) {
    gunlukHata("Delik araci hatasi: {}", yakalananHata());
    return {};
  }
}

namespace {

// The edges of a plane section, sampled within the deflection; with `yaklasik` the kernel
// approximates the curves (smooth outlines of free-form faces), without it a plane cuts
// cylinders, cones and spheres in exact circles, which are kept.
std::vector<KesitEgrisi> kesitKenarlari(const BrepGovde& govde, Vec3<double> nokta, Vec3<double> normal,
                                        double sapma, bool yaklasik) {
  std::vector<KesitEgrisi> egriler;
  if (!govde.gecerli() || normal.uzunluk() < 1e-9) return egriler;
  try {
    const gp_Pln duzlem(pnt(nokta), dir(normal));
    // The last argument puts off the computation, since the options below have to be set before
    // Build to take effect.
    BRepAlgoAPI_Section kesit(govde.sekil(), duzlem, false);
    if (yaklasik) kesit.ComputePCurveOn1(true);
    kesit.Approximation(yaklasik);
    kesit.Build();
    if (!kesit.IsDone()) return egriler;
    for (TopExp_Explorer ex(kesit.Shape(), TopAbs_EDGE); ex.More(); ex.Next()) {
      const BRepAdaptor_Curve egri(TopoDS::Edge(ex.Current()));
      GCPnts_QuasiUniformDeflection ornek(egri, sapma, GeomAbs_C1);
      // A single point draws no line, so such an edge is left out and the others are kept.
      if (!ornek.IsDone() || ornek.NbPoints() <= 1) continue;
      KesitEgrisi e;
      e.noktalar.reserve(static_cast<size_t>(ornek.NbPoints()));
      for (int i = 1; i <= ornek.NbPoints(); ++i) e.noktalar.push_back(vek(ornek.Value(i)));
      if (egri.GetType() == GeomAbs_Circle) {
        const gp_Circ c = egri.Circle();
        e.daire = true;
        e.merkez = vek(c.Location());
        e.eksen = vek(c.Axis().Direction());
        e.yaricap = c.Radius();
        // A circle's parameter is its angle, so a full circle spans 2π and a half circle π. Arcs
        // also get daire with centre, axis and radius; this flag tells them apart from closed
        // circles.
        e.tamDaire = egri.LastParameter() - egri.FirstParameter() >= 2.0 * kPi - 1e-9;
      }
      egriler.push_back(std::move(e));
    }
  } catch (...) {
    gunlukHata("Kesit hatasi: {}", yakalananHata());
    // An exception leaves no partial section: the result is either complete or empty.
    egriler.clear();
  }
  return egriler;
}

}  // namespace

// Takes the approximated curves and keeps just their points, so the circle data is dropped here;
// duzlemKesitiEgrileri is the one to call when it is needed.
KesitCizgileri duzlemKesiti(const BrepGovde& govde, Vec3<double> nokta, Vec3<double> normal, double sapma) {
  KesitCizgileri cizgiler;
  for (KesitEgrisi& e : kesitKenarlari(govde, nokta, normal, sapma, true))
    cizgiler.push_back(std::move(e.noktalar));
  return cizgiler;
}

std::vector<KesitEgrisi> duzlemKesitiEgrileri(const BrepGovde& govde, Vec3<double> nokta, Vec3<double> normal,
                                              double sapma) {
  return kesitKenarlari(govde, nokta, normal, sapma, false);
}

// Cuts a large square in the plane with the body, meshes what the two share and returns a flat
// list in which each three points in a row form one triangle.
std::vector<Vec3<double>> kesitKapagi(const BrepGovde& govde, Vec3<double> nokta, Vec3<double> normal,
                                      double bagilSapma) {
  std::vector<Vec3<double>> ucgenler;
  if (!govde.gecerli() || normal.uzunluk() < 1e-9) return ucgenler;
  try {
    Bnd_Box kutu;
    BRepBndLib::Add(govde.sekil(), kutu, true);
    if (kutu.IsVoid()) return ucgenler;
    const double d = std::sqrt(kutu.SquareExtent());
    // s is half the side of the square, centred on nokta. If nokta lies in the bounding box, no
    // body point is farther from it than the diagonal d, so 1.2 d covers the section: d = 100
    // gives a square 240 wide. The floor of 1 keeps the square from shrinking to nothing for tiny
    // bodies.
    const double s = std::max(d, 1.0) * 1.2;
    const gp_Pln duzlem(gp_Ax3(pnt(nokta), dir(normal)));
    const TopoDS_Face kare = BRepBuilderAPI_MakeFace(duzlem, -s, s, -s, s).Face();
    BRepAlgoAPI_Common ortak(govde.sekil(), kare);
    if (!ortak.IsDone() || ortak.Shape().IsNull()) return ucgenler;
    const TopoDS_Shape sonuc = ortak.Shape();
    std::string neden;
    // The deflection follows the body's size with a floor of 1e-4: d = 100 and bagilSapma = 0.001
    // give 0.1. The angle of 0.35 rad is about 20 degrees. Reaching the time or memory limit
    // returns an empty cap, as no triangle has been added yet.
    if (!sinirliAgOlustur(sonuc, std::max(1e-4, d * bagilSapma), 0.35, neden)) {
      gunlukHata("Kesit kapagi hatasi: {}", neden);
      return ucgenler;
    }

    for (TopExp_Explorer ex(sonuc, TopAbs_FACE); ex.More(); ex.Next()) {
      const TopoDS_Face& yuz = TopoDS::Face(ex.Current());
      TopLoc_Location yer;
      const Handle(Poly_Triangulation) ag = BRep_Tool::Triangulation(yuz, yer);
      if (ag.IsNull()) continue;
      // Mesh nodes are stored in the face's own frame, and t brings them to the body's.
      const gp_Trsf t = yer.Transformation();
      // Wind the triangles with the face (a reversed face or a mirroring placement swaps two
      // corners), then turn the whole face towards the plane normal: a face taken over from a
      // coplanar body face may point the other way, and the cap must face one way only to
      // survive back-face culling.
      const bool ters = (yuz.Orientation() == TopAbs_REVERSED) != t.IsNegative();
      // Marks where this face's triangles begin, so that the turn below leaves those of earlier
      // faces alone.
      const size_t ilk = ucgenler.size();
      for (int i = 1; i <= ag->NbTriangles(); ++i) {
        int a, b, c;
        ag->Triangle(i).Get(a, b, c);
        if (ters) std::swap(b, c);
        for (int n : {a, b, c}) ucgenler.push_back(vek(ag->Node(n).Transformed(t)));
      }
      // Sums the triangles' area vectors along the normal. Only the sign is used, so the normal
      // need not have length 1.
      double yon = 0.0;
      for (size_t i = ilk; i < ucgenler.size(); i += 3) {
        yon += (ucgenler[i + 1] - ucgenler[i]).capraz(ucgenler[i + 2] - ucgenler[i]).nokta(normal);
      }
      if (yon < 0.0) {
        for (size_t i = ilk; i < ucgenler.size(); i += 3) std::swap(ucgenler[i + 1], ucgenler[i + 2]);
      }
    }
  } catch (...) {
    gunlukHata("Kesit kapak hatasi: {}", yakalananHata());
    ucgenler.clear();
  }
  return ucgenler;
}

// The answer at index k belongs to point k, and -1 stands for no measurement: no wall within
// enFazla, a zero normal, or lists of different length. After an exception the values already
// found stay and the rest remain -1.
std::vector<double> kalinlikIsinlari(const BrepGovde& govde, const std::vector<Vec3<double>>& noktalar,
                                     const std::vector<Vec3<double>>& disNormaller, double enFazla) {
  std::vector<double> sonuc(noktalar.size(), -1.0);
  if (!govde.gecerli() || disNormaller.size() != noktalar.size()) return sonuc;
  try {
    IntCurvesFace_ShapeIntersector kesisim;
    // Loaded once for all rays, so that the body is not prepared again for each point.
    kesisim.Load(govde.sekil(), 1e-6);
    for (size_t k = 0; k < noktalar.size(); ++k) {
      const Vec3<double>& n = disNormaller[k];
      if (n.uzunluk() < 1e-9) continue;
      const Vec3<double> ic = n / n.uzunluk() * -1.0;
      // The start lies 1e-4 inside the surface, and that step is added back to the result: in a
      // plate 5 thick the far wall is hit at 4.9999 and 5 is returned.
      const Vec3<double> bas = noktalar[k] + ic * 1e-4;
      kesisim.Perform(gp_Lin(pnt(bas), dir(ic)), -std::numeric_limits<double>::max(),
                      std::numeric_limits<double>::max());
      double enYakin = -1.0;
      for (int i = 1; i <= kesisim.NbPnt(); ++i) {
        const double w = kesisim.WParameter(i);
        // The whole line is intersected, so hits behind the start come with a negative w and fall
        // out here, as does the surface the ray starts from. The nearest remaining hit wins,
        // whatever order the kernel reports them in. enFazla is compared before the 1e-4 is added
        // back.
        if (w > 1.01e-4 && w <= enFazla && (enYakin < 0.0 || w < enYakin)) enYakin = w;
      }
      sonuc[k] = enYakin < 0.0 ? -1.0 : enYakin + 1e-4;
    }
  } catch (...) {
    gunlukHata("Kalinlik isini hatasi: {}", yakalananHata());
  }
  return sonuc;
}

// Returns signed distances from nokta along yon, in rising order; entries behind nokta are
// negative. A 10 wide cube whose near face is 5 ahead is crossed at 5 and 15, and only 5 is
// returned, because the middle point 10 is inside while 4.999 and 15.001 are not.
std::vector<double> cizgiGirisleri(const BrepGovde& govde, Vec3<double> nokta, Vec3<double> yon) {
  std::vector<double> girisler;
  if (!govde.gecerli() || yon.uzunluk() < 1e-12) return girisler;
  // With length 1 the line parameter is a distance, which the fixed steps and tolerances below
  // rely on.
  yon = yon / yon.uzunluk();
  try {
    IntCurvesFace_ShapeIntersector kesisim;
    kesisim.Load(govde.sekil(), 1e-7);
    kesisim.Perform(gp_Lin(pnt(nokta), dir(yon)), -std::numeric_limits<double>::max(),
                    std::numeric_limits<double>::max());
    std::vector<double> w;
    for (int i = 1; i <= kesisim.NbPnt(); ++i) w.push_back(kesisim.WParameter(i));
    // Sorting comes first, since unique compares neighbours only and the tests below take
    // midpoints between neighbours.
    std::sort(w.begin(), w.end());
    // A hit on an edge or a seam is reported once per face: one crossing.
    w.erase(std::unique(w.begin(), w.end(), [](double a, double b) { return b - a < 1e-7; }), w.end());
    // A crossing enters the material when the line lies in it just past the crossing and not just
    // before: tested between crossings, so that a touch (out, out) is no entry.
    BRepClass3d_SolidClassifier sinif(govde.sekil());
    auto icinde = [&](double t) {
      sinif.Perform(pnt(nokta + yon * t), 1e-7);
      // A point on the boundary counts as outside, so a line running along a face gives no entry
      // there.
      return sinif.State() == TopAbs_IN;
    };
    for (size_t i = 0; i < w.size(); ++i) {
      // The first and last crossings have no neighbour on one side, so a step of 1e-3 takes the
      // place of the midpoint.
      const double sonra = i + 1 < w.size() ? 0.5 * (w[i] + w[i + 1]) : w[i] + 1e-3;
      const double once = i > 0 ? 0.5 * (w[i - 1] + w[i]) : w[i] - 1e-3;
      if (icinde(sonra) && !icinde(once)) girisler.push_back(w[i]);
    }
  } catch (...) {
    gunlukHata("Cizgi giris hatasi: {}", yakalananHata());
    girisler.clear();
  }
  return girisler;
}

// Projects the eight corners of the axis-parallel bounding box onto yon. Along an axis this is the
// body's own extent, along a slanted direction it may be wider: a ball of radius 1 at the origin
// gives ±1.73 along (1,1,1).
bool yondekiAralik(const BrepGovde& govde, Vec3<double> yon, double& enAz, double& enCok) {
  if (!govde.gecerli() || yon.uzunluk() < 1e-12) return false;
  yon = yon / yon.uzunluk();
  try {
    Bnd_Box kutu;
    // The two false values measure the exact geometry instead of a mesh and leave out the
    // tolerances, which would widen the box.
    BRepBndLib::AddOptimal(govde.sekil(), kutu, Standard_False, Standard_False);
    if (kutu.IsVoid()) return false;
    double x[2], y[2], z[2];
    kutu.Get(x[0], y[0], z[0], x[1], y[1], z[1]);
    enAz = std::numeric_limits<double>::infinity();
    enCok = -enAz;
    for (int i = 0; i < 8; ++i) {
      // Each bit of i picks the low or high side of one axis: i = 5 takes high x, low y and high
      // z.
      const double s = Vec3<double>{x[i & 1], y[(i >> 1) & 1], z[(i >> 2) & 1]}.nokta(yon);
      enAz = std::min(enAz, s);
      enCok = std::max(enCok, s);
    }
    return true;
  } catch (...) {
    gunlukHata("Yon araligi hatasi: {}", yakalananHata());
    return false;
  }
}

double kalinlikIsini(const BrepGovde& govde, Vec3<double> nokta, Vec3<double> disNormal, double enFazla) {
  // One point in gives one value out even when the input is refused, so index 0 exists.
  return kalinlikIsinlari(govde, {nokta}, {disNormal}, enFazla)[0];
}

std::vector<YuzOrnegi> yuzIzgaraOrnekleri(const BrepGovde& govde, double aralik, int enAzBolum,
                                          int enFazlaBolum) {
  std::vector<YuzOrnegi> sonuc;
  if (!govde.gecerli() || !(aralik > 0.0)) return sonuc;
  // The order of these two lines makes the upper limit at least the lower one, which std::clamp
  // requires: limits 8 and 4 become 8 and 8.
  enAzBolum = std::max(1, enAzBolum);
  enFazlaBolum = std::max(enAzBolum, enFazlaBolum);
  int32_t numara = 0;
  for (TopExp_Explorer ex(govde.sekil(), TopAbs_FACE); ex.More(); ex.Next()) {
    // Counted before any work is done, so a face that yields no sample still uses up its number
    // and later faces keep theirs.
    ++numara;
    // The try block sits inside the loop so that a failing face costs its own remaining samples
    // and not those of other faces.
    try {
      const TopoDS_Face& yuz = TopoDS::Face(ex.Current());
      double u0, u1, v0, v1;
      BRepTools::UVBounds(yuz, u0, u1, v0, v1);
      const BRepAdaptor_Surface yuzey(yuz, false);
      // Length in space along each parameter: the longest of nine lines of the parameter box.
      auto uzunluk = [&](bool uBoyunca) {
        // One line alone could mislead: on a ball the lines at the poles have length 0, while the
        // one at the equator shows the full girth.
        double enUzun = 0.0;
        for (int j = 0; j <= 8; ++j) {
          double l = 0.0;
          gp_Pnt onceki;
          for (int i = 0; i <= 16; ++i) {
            const double a = i / 16.0, b = j / 8.0;
            const gp_Pnt p = uBoyunca ? yuzey.Value(u0 + (u1 - u0) * a, v0 + (v1 - v0) * b)
                                      : yuzey.Value(u0 + (u1 - u0) * b, v0 + (v1 - v0) * a);
            if (i > 0) l += p.Distance(onceki);
            onceki = p;
          }
          enUzun = std::max(enUzun, l);
        }
        return enUzun;
      };
      auto bolum = [&](double l) {
        // A length of 25 with a spacing of 10 gives 3 cells. The clamp works on doubles, before
        // the cast, so a huge quotient cannot overflow the int.
        return static_cast<int>(std::clamp(std::ceil(l / aralik), double(enAzBolum), double(enFazlaBolum)));
      };
      const int nu = bolum(uzunluk(true)), nv = bolum(uzunluk(false));
      // The parameter box also covers holes and trimmed corners; this classifier tells which
      // samples lie on the face itself.
      IntTools_FClass2d siniflayici(yuz, BRep_Tool::Tolerance(yuz));
      const bool ters = yuz.Orientation() == TopAbs_REVERSED;
      for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
          // Samples sit at cell centres, away from the box's borders: 4 cells over 0 to 1 give
          // 0.125, 0.375, 0.625 and 0.875.
          const double u = u0 + (u1 - u0) * (i + 0.5) / nu, v = v0 + (v1 - v0) * (j + 0.5) / nv;
          if (siniflayici.Perform(gp_Pnt2d(u, v)) != TopAbs_IN) continue;
          gp_Pnt p;
          gp_Vec du, dv;
          yuzey.D1(u, v, p, du, dv);
          gp_Vec n = du.Crossed(dv);
          // Where one derivative vanishes, as at a ball's pole, the cross product gives no
          // direction, so the point is skipped.
          if (n.Magnitude() < 1e-12) continue;
          n.Normalize();
          if (ters) n.Reverse();
          sonuc.push_back({vek(p), vek(n), numara});
        }
    } catch (...) {
      gunlukHata("Yuz ornekleme hatasi: {}", yakalananHata());
    }
  }
  return sonuc;
}

// u and v are the surface's own parameters, not fractions from 0 to 1. An unknown face number or a
// kernel exception gives the default record, without a log entry.
YuzEgriligi yuzEgriligi(const BrepGovde& govde, int32_t yuz, double u, double v) {
  if (!govde.gecerli()) return {};
  try {
    TopoDS_Shape f;
    if (!altSekilBul(govde.sekil(), TopAbs_FACE, yuz, f)) return {};
    const BRepAdaptor_Surface yuzey(TopoDS::Face(f), true);
    return yuzNoktaEgriligi(yuzey, u, v);
  } catch (...) {
    return {};
  }
}

YuzEgriligi yuzMerkezEgriligi(const BrepGovde& govde, int32_t yuz) {
  if (!govde.gecerli()) return {};
  try {
    TopoDS_Shape f;
    if (!altSekilBul(govde.sekil(), TopAbs_FACE, yuz, f)) return {};
    const BRepAdaptor_Surface yuzey(TopoDS::Face(f), true);
    // The middle of the parameter box, not the centre of area: a cylinder with u from 0 to 2π and
    // v from 0 to 10 is measured at (π, 5). The point may fall in a hole, as the trimming is not
    // consulted.
    const double u = 0.5 * (yuzey.FirstUParameter() + yuzey.LastUParameter());
    const double v = 0.5 * (yuzey.FirstVParameter() + yuzey.LastVParameter());
    return yuzNoktaEgriligi(yuzey, u, v);
  } catch (...) {
    return {};
  }
}

KenarEgriligi kenarEgriligi(const BrepGovde& govde, int32_t kenar, double t) {
  if (!govde.gecerli()) return {};
  try {
    TopoDS_Shape e;
    if (!altSekilBul(govde.sekil(), TopAbs_EDGE, kenar, e)) return {};
    const BRepAdaptor_Curve egri(TopoDS::Edge(e));
    t = std::clamp(t, 0.0, 1.0);
    // t is a share of the parameter range, not of the length: for a range of 2 to 6, t = 0.25
    // gives 3. Values outside 0 to 1 were moved to the nearer end above.
    const double parametre = egri.FirstParameter() + t * (egri.LastParameter() - egri.FirstParameter());
    BRepLProp_CLProps ozellik(egri, parametre, 2, 1e-6);
    KenarEgriligi k;
    k.nokta = vek(ozellik.Value());
    k.egrilik = ozellik.Curvature();
    // A straight stretch has no principal normal and asking the kernel for one raises an
    // exception, so the normal is left unset while the record still counts as valid.
    if (k.egrilik > 1e-9) {
      gp_Dir n;
      ozellik.Normal(n);
      k.normal = vek(n);
    }
    k.gecerli = true;
    return k;
  } catch (...) {
    return {};
  }
}

}  // namespace zerka::geometri

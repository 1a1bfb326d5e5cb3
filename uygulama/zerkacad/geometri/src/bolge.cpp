// Planar region operations in the plane z = 0.
#include "zerka/geometri/bolge.h"
#include "hata_nedeni.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepOffsetAPI_MakeOffset.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <algorithm>
#include <cmath>
#include <gp_Pln.hxx>
#include <utility>

#include "occ_yardimci.h"
#include "zerka/cekirdek/gunluk.h"

namespace zerka::geometri {

namespace {

const gp_Pln& xyDuzlemi() {
  static const gp_Pln duzlem(gp_Pnt(0.0, 0.0, 0.0), gp_Dir(0.0, 0.0, 1.0));
  return duzlem;
}

double parcaMesafesiKare(const Vec2<double>& p, const Vec2<double>& a, const Vec2<double>& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double l2 = dx * dx + dy * dy;
  double t = l2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return ex * ex + ey * ey;
}

bool sinirUzerinde(const Vec2<double>& p, const Poligon& q) {
  for (size_t i = 0, j = q.size() - 1; i < q.size(); j = i++) {
    if (parcaMesafesiKare(p, q[j], q[i]) < 1e-14) return true;
  }
  return false;
}

// Crossing-number test.
bool noktaIcinde(const Vec2<double>& p, const Poligon& q) {
  bool ic = false;
  for (size_t i = 0, j = q.size() - 1; i < q.size(); j = i++) {
    const Vec2<double>& a = q[i];
    const Vec2<double>& b = q[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) ic = !ic;
  }
  return ic;
}

// Loops of a region never cross, so one vertex of p away from q's boundary decides.
bool poligonIcinde(const Poligon& p, const Poligon& q) {
  for (const Vec2<double>& v : p) {
    if (!sinirUzerinde(v, q)) return noktaIcinde(v, q);
  }
  return false;
}

// Nesting of the loops: a loop inside an even number of others bounds material (outer), inside
// an odd number it is a hole of the innermost outer loop around it. `ust` is that loop for a
// hole, -1 for an outer loop.
struct Yuvalama {
  std::vector<int> derinlik;
  std::vector<int> ust;
};

Yuvalama yuvalamaBul(const Bolge& bolge, const std::vector<TopoDS_Wire>& teller) {
  const int n = static_cast<int>(bolge.size());
  Yuvalama y{std::vector<int>(n, 0), std::vector<int>(n, -1)};
  std::vector<double> alan(n);
  for (int i = 0; i < n; ++i) alan[i] = std::abs(poligonAlani(bolge[i]));
  std::vector<std::vector<int>> kapsayanlar(n);
  for (int i = 0; i < n; ++i) {
    if (teller[i].IsNull()) continue;
    for (int j = 0; j < n; ++j) {
      if (j == i || teller[j].IsNull() || alan[j] <= alan[i]) continue;
      if (poligonIcinde(bolge[i], bolge[j])) kapsayanlar[i].push_back(j);
    }
    y.derinlik[i] = static_cast<int>(kapsayanlar[i].size());
  }
  for (int i = 0; i < n; ++i) {
    if (y.derinlik[i] % 2 == 0) continue;
    for (int j : kapsayanlar[i]) {
      if (y.derinlik[j] == y.derinlik[i] - 1) y.ust[i] = j;
    }
  }
  return y;
}

// Face of loop k with its holes; null when the kernel cannot build it. The kernel turns the
// outer wire counter-clockwise about +Z; a hole must run the other way, so a counter-clockwise
// hole goes in reversed (kept as given it would add its area instead of removing it).
TopoDS_Face yuzKur(const Bolge& bolge, const std::vector<TopoDS_Wire>& teller, const Yuvalama& y, int k) {
  BRepBuilderAPI_MakeFace yuz(xyDuzlemi(), teller[k], true);
  for (size_t i = 0; i < teller.size(); ++i) {
    if (y.ust[i] != k) continue;
    yuz.Add(poligonAlani(bolge[i]) > 0.0 ? TopoDS::Wire(teller[i].Reversed()) : teller[i]);
  }
  return yuz.IsDone() ? yuz.Face() : TopoDS_Face();
}

// One face per outer loop; empty when the first polygon gives no face.
std::vector<TopoDS_Face> bolgeYuzleri(const Bolge& bolge) {
  std::vector<TopoDS_Face> yuzler;
  if (bolge.empty()) return yuzler;
  std::vector<TopoDS_Wire> teller;
  teller.reserve(bolge.size());
  for (const Poligon& p : bolge) teller.push_back(poligondenTel(p));
  if (teller[0].IsNull()) return yuzler;
  Yuvalama y = yuvalamaBul(bolge, teller);
  y.ust[0] = -1;  // the first polygon bounds material by definition
  for (size_t k = 0; k < bolge.size(); ++k) {
    if (teller[k].IsNull() || y.ust[k] >= 0 || (k > 0 && y.derinlik[k] % 2 != 0)) continue;
    const TopoDS_Face f = yuzKur(bolge, teller, y, static_cast<int>(k));
    if (f.IsNull()) {
      if (k == 0) return {};
      continue;
    }
    yuzler.push_back(f);
  }
  return yuzler;
}

TopoDS_Shape bilesik(const std::vector<TopoDS_Shape>& parcalar) {
  BRep_Builder kurucu;
  TopoDS_Compound c;
  kurucu.MakeCompound(c);
  for (const TopoDS_Shape& s : parcalar) kurucu.Add(c, s);
  return c;
}

TopTools_ListOfShape liste(const std::vector<TopoDS_Face>& yuzler) {
  TopTools_ListOfShape l;
  for (const TopoDS_Face& f : yuzler) l.Append(f);
  return l;
}

// Boolean results split coplanar faces along every cutting edge; merging them back keeps the
// loops of the result to its real boundaries.
TopoDS_Shape birlestirAyni(const TopoDS_Shape& sekil) {
  ShapeUpgrade_UnifySameDomain birlestir(sekil, true, true, false);
  birlestir.Build();
  return birlestir.Shape();
}

// NaN or infinite coordinates send the kernel's booleans into endless loops or garbage loops.
bool sonlu(const Poligon& p) {
  return std::all_of(p.begin(), p.end(),
                     [](const Vec2<double>& v) { return std::isfinite(v.x) && std::isfinite(v.y); });
}

bool sonlu(const Bolge& b) {
  return std::all_of(b.begin(), b.end(), [](const Poligon& p) { return sonlu(p); });
}

constexpr const char* kSonluDegil = "sonlu olmayan koordinat";

// Planar offset of a wire or a face with arc joins; null when the kernel does not finish it.
template <typename Sekil>
TopoDS_Shape ofsetYap(const Sekil& sekil, double d) {
  BRepOffsetAPI_MakeOffset ofset(sekil, GeomAbs_Arc, false);
  ofset.Perform(d, 0.0);
  return ofset.IsDone() ? ofset.Shape() : TopoDS_Shape();
}

}  // namespace

TopoDS_Wire poligondenTel(const Poligon& poligon) {
  if (poligon.size() <= 2 || !sonlu(poligon)) return {};
  BRepBuilderAPI_MakePolygon yapici;
  for (const Vec2<double>& p : poligon) yapici.Add(gp_Pnt(p.x, p.y, 0.0));
  yapici.Close();
  return yapici.IsDone() ? yapici.Wire() : TopoDS_Wire();
}

TopoDS_Face bolgedenYuz(const Bolge& bolge) {
  if (bolge.empty() || !sonlu(bolge)) return {};
  std::vector<TopoDS_Wire> teller;
  teller.reserve(bolge.size());
  for (const Poligon& p : bolge) teller.push_back(poligondenTel(p));
  if (teller[0].IsNull()) return {};
  Yuvalama y = yuvalamaBul(bolge, teller);
  // The first polygon is the outer boundary by definition, even when another loop surrounds it.
  for (size_t i = 1; i < bolge.size(); ++i) {
    if (!teller[i].IsNull() && y.derinlik[i] == y.derinlik[0] + 1 && poligonIcinde(bolge[i], bolge[0]))
      y.ust[i] = 0;
  }
  return yuzKur(bolge, teller, y, 0);
}

Poligon telNoktalari(const TopoDS_Wire& tel) {
  Poligon noktalar;
  telOrnekle(BRepTools_WireExplorer(tel), 0.01, [&](const gp_Pnt& p) { noktalar.push_back({p.X(), p.Y()}); });
  return noktalar;
}

double poligonAlani(const Poligon& poligon) {
  double toplam = 0.0;
  const size_t n = poligon.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2<double>& a = poligon[i];
    const Vec2<double>& b = poligon[(i + 1) % n];
    toplam += a.x * b.y - b.x * a.y;
  }
  return 0.5 * toplam;
}

Bolge sekildenBolge(const TopoDS_Shape& sekil) {
  Bolge bolge;
  for (TopExp_Explorer ex(sekil, TopAbs_WIRE); ex.More(); ex.Next()) {
    Poligon p = telNoktalari(TopoDS::Wire(ex.Current()));
    if (p.size() > 2) bolge.push_back(std::move(p));
  }
  if (bolge.size() > 1) {
    size_t enBuyuk = 0;
    double enBuyukAlan = std::abs(poligonAlani(bolge[0]));
    for (size_t i = 1; i < bolge.size(); ++i) {
      const double a = std::abs(poligonAlani(bolge[i]));
      if (a > enBuyukAlan) {
        enBuyukAlan = a;
        enBuyuk = i;
      }
    }
    std::swap(bolge[0], bolge[enBuyuk]);
  }
  return bolge;
}

Bolge bolgeOfset(const Bolge& bolge, double d) {
  if (bolge.empty()) return {};
  if (!sonlu(bolge)) {
    gunlukHata("Bolge ofset hatasi: {}", kSonluDegil);
    return {};
  }
  if (std::abs(d) < 1e-9) return bolge;
  try {
    if (bolge.size() == 1) {
      const TopoDS_Wire tel = poligondenTel(bolge[0]);
      if (tel.IsNull()) return {};
      const TopoDS_Shape s = ofsetYap(tel, d);
      return s.IsNull() ? Bolge{} : sekildenBolge(s);
    }
    const std::vector<TopoDS_Face> yuzler = bolgeYuzleri(bolge);
    if (yuzler.empty()) return {};
    std::vector<TopoDS_Shape> parcalar;
    for (const TopoDS_Face& f : yuzler) {
      TopoDS_Shape s = ofsetYap(f, d);
      if (s.IsNull()) return {};
      parcalar.push_back(s);
    }
    if (parcalar.size() == 1) return sekildenBolge(parcalar[0]);
    // Separate material areas shrink apart but may grow into each other: unite grown ones.
    if (d < 0.0) return sekildenBolge(bilesik(parcalar));
    std::vector<TopoDS_Face> buyuyen;
    for (const TopoDS_Shape& s : parcalar) {
      for (TopoDS_Face& f : bolgeYuzleri(sekildenBolge(s))) buyuyen.push_back(f);
    }
    if (buyuyen.empty()) return {};
    BRepAlgoAPI_Fuse birlesim;
    TopTools_ListOfShape ilk;
    ilk.Append(buyuyen.front());
    birlesim.SetArguments(ilk);
    birlesim.SetTools(liste(std::vector<TopoDS_Face>(buyuyen.begin() + 1, buyuyen.end())));
    birlesim.Build();
    if (!birlesim.IsDone()) return {};
    return sekildenBolge(birlestirAyni(birlesim.Shape()));
  } catch (...) {
    return {};
  }
}

Bolge bolgeFarki(const Bolge& a, const Bolge& b) {
  if (!sonlu(a) || !sonlu(b)) {
    gunlukHata("Bolge farki hatasi: {}", kSonluDegil);
    return {};
  }
  try {
    const std::vector<TopoDS_Face> yuzA = bolgeYuzleri(a);
    if (yuzA.empty()) return {};
    const std::vector<TopoDS_Face> yuzB = bolgeYuzleri(b);
    if (yuzB.empty()) return sekildenBolge(bilesik(std::vector<TopoDS_Shape>(yuzA.begin(), yuzA.end())));
    BRepAlgoAPI_Cut fark;
    fark.SetArguments(liste(yuzA));
    fark.SetTools(liste(yuzB));
    fark.Build();
    if (!fark.IsDone()) {
      gunlukHata("Bolge farki basarisiz");
      return {};
    }
    return sekildenBolge(birlestirAyni(fark.Shape()));
  } catch (...) {
    gunlukHata("Bolge farki hatasi: {}", yakalananHata());
    return {};
  }
}

Bolge bolgeBirlesimi(const Bolge& poligonlar) {
  if (!sonlu(poligonlar)) {
    gunlukHata("Bolge birlesimi hatasi: {}", kSonluDegil);
    return {};
  }
  if (poligonlar.size() < 2) return poligonlar;
  try {
    const TopoDS_Face ilk = bolgedenYuz({poligonlar[0]});
    if (ilk.IsNull()) return poligonlar;
    TopoDS_Shape toplam = ilk;
    for (size_t i = 1; i < poligonlar.size(); ++i) {
      const TopoDS_Face yuz = bolgedenYuz({poligonlar[i]});
      if (yuz.IsNull()) continue;
      BRepAlgoAPI_Fuse birlesim(toplam, yuz);
      if (!birlesim.IsDone()) {
        gunlukHata("Bolge birlesimi basarisiz");
        return {};
      }
      toplam = birlesim.Shape();
    }
    Bolge sonuc = sekildenBolge(birlestirAyni(toplam));
    if (sonuc.empty()) gunlukHata("Bolge birlesimi basarisiz");
    return sonuc;
  } catch (...) {
    gunlukHata("Bolge birlesimi hatasi: {}", yakalananHata());
    return {};
  }
}

}  // namespace zerka::geometri

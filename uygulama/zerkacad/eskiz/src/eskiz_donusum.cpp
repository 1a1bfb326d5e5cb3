// Fillet and chamfer at the corner of two lines; mirror, translate, rotate, scale and offset.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "zerka/eskiz/eskiz_veri.h"

namespace zerka::eskiz {

namespace {

V2 birim(double a) { return {std::cos(a), std::sin(a)}; }
double yon(V2 d) { return std::atan2(d.y, d.x); }

// The image of a geometry under a map, as the values its record needs.
struct Goruntu {
  V2 bas, son, merkez;
  double r = 0, r2 = 0, donme = 0, a0 = 0, a1 = 0;
};

// The map is only a function on points, so sizes and angles are found by mapping a few points of
// the shape and measuring between their images. This is exact for maps that keep shapes similar,
// such as moves, turns, mirrors and uniform scales. Nothing is written to the sketch here.
Goruntu goruntuHesapla(const EskizVeri& e, const EskizGeometri& g, const NoktaDonusumu& m) {
  auto oku = [&](const IndisCifti& c) { return V2{e.parametreOku(c.x), e.parametreOku(c.y)}; };
  Goruntu s;
  const V2 C = oku(g.merkez);
  const double r = e.parametreOku(g.yaricap);
  s.bas = m(oku(g.baslangic));
  s.son = m(oku(g.bitis));
  s.merkez = m(C);
  switch (g.tip) {
    case Daire:
      // Measuring a length keeps the radius positive under a negative scale too: r = 3 scaled by
      // -2 gives 6.
      s.r = (m(C + V2{r, 0}) - s.merkez).uzunluk();
      break;
    case Yay: {
      if (!g.acili()) {
        s.r = (s.bas - s.merkez).uzunluk();
        s.a0 = yon(s.bas - s.merkez), s.a1 = yon(s.son - s.merkez);
        break;
      }
      const double a0 = e.parametreOku(g.baslangicAci);
      const double acik = yayAcikligi(a0, e.parametreOku(g.bitisAci));
      V2 S = m(C + birim(a0) * r), E = m(C + birim(a0 + acik) * r);
      // A reflection reverses the sense of travel: the image of the end is the new start.
      const V2 ex = m(C + V2{1, 0}) - s.merkez, ey = m(C + V2{0, 1}) - s.merkez;
      // A negative cross product means the map mirrors. An arc from 30 to 90 degrees mirrored in
      // the x axis has its ends at -30 and -90. After the swap it starts at -90 and, with its span
      // of 60, ends at -30.
      if (ex.cross(ey) < 0) std::swap(S, E);
      s.r = (S - s.merkez).uzunluk();
      s.a0 = yon(S - s.merkez);
      // atan2 alone would break here: a start at 170 degrees with a span of 40 must end at 210,
      // not at -150.
      s.a1 = s.a0 + acik;  // the span stays, also across the angle pi
      break;
    }
    case Elips: {
      const double r2 = e.parametreOku(g.yaricap2), t = e.parametreOku(g.donme);
      const V2 eksen1 = m(C + birim(t) * r) - s.merkez;
      const V2 eksen2 = m(C + V2{-std::sin(t), std::cos(t)} * r2) - s.merkez;
      s.r = eksen1.uzunluk();
      s.r2 = eksen2.uzunluk();
      s.donme = yon(eksen1);
      break;
    }
    default:
      break;
  }
  return s;
}

// Zero and negative counts pass, because desen reads them as a request to transform in place.
void kopyaSiniri(int kopya) {
  if (kopya > kEnFazlaKopya)
    throw std::invalid_argument("Kopya sayısı çok büyük (en fazla " + std::to_string(kEnFazlaKopya) + ")");
}

}  // namespace

// The returned map holds the axis by value, so it stays the same even if the axis line itself is
// moved while the map is in use. An axis of almost no length gives the identity map, which avoids
// dividing by zero.
NoktaDonusumu aynaFonksiyon(V2 a, V2 b) {
  const V2 v = b - a;
  const double L = v.dot(v);
  return [a, v, L](V2 p) {
    if (L < 1e-9) return p;
    // F is the foot of the perpendicular from p to the axis. With the axis from (0,0) to (2,0) and
    // p = (1,3), F is (1,0) and the image is (1,-3).
    const V2 F = a + v * ((p - a).dot(v) / L);
    return F + (F - p);
  };
}

// The line is taken to run from the corner towards its farther end, so a line that overshoots the
// corner keeps its longer side. The result is a zero vector when both ends lie on the corner, and
// kose tests for that.
V2 uzakUcYonu(V2 kose, V2 bas, V2 son) {
  const V2 uzak = (bas - kose).uzunluk() > (son - kose).uzunluk() ? bas : son;
  const V2 d = uzak - kose;
  const double L = d.uzunluk();
  return L < 1e-9 ? V2{} : d * (1.0 / L);
}

bool EskizVeri::kose(uint32_t c1, uint32_t c2, V2& X, V2& u1, V2& u2, double& L1, double& L2) const {
  const EskizGeometri* a = geometriBul(c1);
  const EskizGeometri* b = geometriBul(c2);
  if (!a || !b || a->tip != Cizgi || b->tip != Cizgi) return false;
  const V2 A0 = noktaOku(a->baslangic), A1 = noktaOku(a->bitis);
  const V2 B0 = noktaOku(b->baslangic), B1 = noktaOku(b->bitis);
  double t, u;
  // The parameters t and u are not tested, so lines that stop short of each other still have a
  // corner where their extensions meet.
  if (!cizgiCizgiKesisimi(A0, A1, B0, B1, t, u, X)) return false;
  u1 = uzakUcYonu(X, A0, A1);
  u2 = uzakUcYonu(X, B0, B1);
  L1 = std::max((A0 - X).uzunluk(), (A1 - X).uzunluk());
  L2 = std::max((B0 - X).uzunluk(), (B1 - X).uzunluk());
  return u1.uzunluk() >= 1e-9 && u2.uzunluk() >= 1e-9;
}

namespace {

// A corner cut that reaches a line's far end would leave it of no length or turn it around.
void koseSigarMi(double t, double L1, double L2, const char* mesaj) {
  // The negated comparisons also reject a NaN distance.
  if (!(t < L1 - 1e-9) || !(t < L2 - 1e-9)) throw std::invalid_argument(mesaj);
}

}  // namespace

// The constraints that held the moved ends (the corner's coincidence, the lines' lengths) go, so
// that the next solve does not pull the ends back into the corner.
void EskizVeri::koseUclariniTasi(uint32_t c1, uint32_t c2, V2 X, V2 t1, V2 t2) {
  for (auto [id, t] : {std::pair{c1, t1}, std::pair{c2, t2}}) {
    const EskizGeometri* g = geometriBul(id);
    if (!g) continue;
    // The end nearer to the corner is the one that moves, the opposite choice to uzakUcYonu.
    const bool bas = (noktaOku(g->baslangic) - X).uzunluk() < (noktaOku(g->bitis) - X).uzunluk();
    const IndisCifti uc = bas ? g->baslangic : g->bitis;
    // The point is written before ucDegisti runs, because that method tests some constraints
    // against the current position to decide whether they still hold.
    noktaYaz(uc, t);
    ucDegisti(id, bas ? Baslangic : Bitis);
  }
}

// Returns the id of the new arc, or 0 when the lines form no usable corner; a bad or oversized
// radius throws. All these checks come before the first change, so a refused fillet leaves the
// sketch as it was.
uint32_t EskizVeri::fillet(uint32_t cizgi1, uint32_t cizgi2, double r) {
  if (!(r > 0.0) || !std::isfinite(r)) throw std::invalid_argument("Köşe yarıçapı sıfırdan büyük olmalı");
  V2 X, u1, u2;
  double L1, L2;
  if (!kose(cizgi1, cizgi2, X, u1, u2, L1, L2)) return 0;
  // Rounding can push the dot product just past 1, where acos would return NaN.
  const double c = std::clamp(u1.dot(u2), -1.0, 1.0);
  const double teta = std::acos(c);
  // At an angle of 0 the tangent below is zero, and at pi the lines run straight on with no corner
  // to round.
  if (teta < 1e-9 || std::fabs(teta - kPi) < 1e-9) return 0;
  // t is the distance from the corner to each tangent point. For a right angle at (0,0) along the
  // positive axes and r = 2, t is 2, the tangent points are (2,0) and (0,2), and the centre O is
  // (2,2).
  const double t = r / std::tan(teta / 2);
  koseSigarMi(t, L1, L2, "Köşe yarıçapı çizgilere sığmıyor");
  const V2 T1 = X + u1 * t, T2 = X + u2 * t;
  const V2 b = u1 + u2;
  if (b.uzunluk() < 1e-9) return 0;
  const V2 O = X + b * (1.0 / b.uzunluk()) * (r / std::sin(teta / 2));
  double a1 = yon(T1 - O), a2 = yon(T2 - O);
  // The sweep is brought into (-pi, pi] to get the short way round, then made positive because
  // arcs run counter-clockwise. In the example above the angles are -90 and 180 degrees: 270
  // becomes -90, the ends swap, and the arc runs from 180 to 270.
  double tarama = a2 - a1;
  while (tarama <= -kPi) tarama += kIkiPi;
  while (tarama > kPi) tarama -= kIkiPi;
  if (tarama < 0) std::swap(a1, a2), tarama = -tarama;
  const uint32_t yay = yayEkle(O.x, O.y, r, a1, a1 + tarama);
  koseUclariniTasi(cizgi1, cizgi2, X, T1, T2);
  return yay;
}

// The distance is measured along each line from the corner, not along the cut: 3 at a right angle
// gives a cut of about 4.24. Results and errors follow the same pattern as in fillet.
uint32_t EskizVeri::pah(uint32_t cizgi1, uint32_t cizgi2, double mesafe) {
  if (!(mesafe > 0.0) || !std::isfinite(mesafe))
    throw std::invalid_argument("Pah mesafesi sıfırdan büyük olmalı");
  V2 X, u1, u2;
  double L1, L2;
  if (!kose(cizgi1, cizgi2, X, u1, u2, L1, L2)) return 0;
  koseSigarMi(mesafe, L1, L2, "Pah mesafesi çizgilere sığmıyor");
  const V2 P1 = X + u1 * mesafe, P2 = X + u2 * mesafe;
  const uint32_t cizgi = cizgiEkle(P1.x, P1.y, P2.x, P2.y);
  koseUclariniTasi(cizgi1, cizgi2, X, P1, P2);
  return cizgi;
}

// The geometry is taken by value so that it stays usable while the add methods change the sketch.
uint32_t EskizVeri::donusmusKopyaEkle(EskizGeometri g, const NoktaDonusumu& m) {
  const Goruntu s = goruntuHesapla(*this, g, m);
  uint32_t id = 0;
  switch (g.tip) {
    case Nokta:
      id = noktaEkle(s.bas.x, s.bas.y);
      break;
    case Cizgi:
      id = cizgiEkle(s.bas.x, s.bas.y, s.son.x, s.son.y);
      break;
    case Daire:
      id = daireEkle(s.merkez.x, s.merkez.y, s.r);
      break;
    case Yay:
      id = yayEkle(s.merkez.x, s.merkez.y, s.r, s.a0, s.a1);
      break;
    case Elips:
      id = elipsEkle(s.merkez.x, s.merkez.y, s.r, s.r2, s.donme);
      break;
    default:
      return 0;
  }
  if (g.yapi) yapiAyarla(id, 1);
  return id;
}

void EskizVeri::yerindeDonustur(const EskizGeometri& g, const NoktaDonusumu& m) {
  // The whole image is computed before the first write; otherwise later reads would mix old and
  // new values.
  const Goruntu s = goruntuHesapla(*this, g, m);
  if (g.baslangic.gecerli()) noktaYaz(g.baslangic, s.bas);
  if (g.bitis.gecerli()) noktaYaz(g.bitis, s.son);
  if (g.merkez.gecerli()) noktaYaz(g.merkez, s.merkez);
  // The centre and radius must be written before the angles, because yayAcilariYaz reads both back
  // to place the end points. It thereby replaces the ends written above, which a mirror leaves in
  // the wrong order.
  if (g.tip == Daire || g.tip == Yay || g.tip == Elips) parametreYaz(g.yaricap, s.r);
  if (g.tip == Yay) {
    if (g.acili())
      yayAcilariYaz(g, s.a0, s.a1);
    else
      parametreYaz(g.baslangicAci, s.a0), parametreYaz(g.bitisAci, s.a1);
  }
  if (g.tip == Elips) parametreYaz(g.yaricap2, s.r2), parametreYaz(g.donme, s.donme);
}

std::vector<uint32_t> EskizVeri::aynaKopyala(const std::vector<uint32_t>& idler, uint32_t eksen) {
  const EskizGeometri* a = geometriBul(eksen);
  if (!a || a->tip != Cizgi) return {};
  const NoktaDonusumu m = aynaFonksiyon(noktaOku(a->baslangic), noktaOku(a->bitis));
  std::vector<uint32_t> sonuc;
  // Ids that are not found are skipped, so the result can be shorter than the input.
  for (uint32_t id : idler)
    if (const EskizGeometri* g = geometriBul(id)) sonuc.push_back(donusmusKopyaEkle(*g, m));
  return sonuc;
}

void EskizVeri::simetriTasi(const std::vector<uint32_t>& idler, uint32_t eksen) {
  const EskizGeometri* a = geometriBul(eksen);
  if (!a || a->tip != Cizgi) return;
  // The axis may itself be in the list: its points lie on the mirror line and map onto themselves.
  const NoktaDonusumu m = aynaFonksiyon(noktaOku(a->baslangic), noktaOku(a->bitis));
  for (uint32_t id : idler)
    if (const EskizGeometri* g = geometriBul(id)) yerindeDonustur(EskizGeometri(*g), m);
}

// With kopya at zero or below, the originals are moved by step 1 and the result is empty.
// Otherwise they stay, and copies are added step by step.
std::vector<uint32_t> EskizVeri::desen(const std::vector<uint32_t>& idler, int kopya,
                                       const std::function<NoktaDonusumu(int)>& donusum) {
  kopyaSiniri(kopya);
  std::vector<uint32_t> sonuc;
  if (kopya <= 0) {
    const NoktaDonusumu m = donusum(1);
    for (uint32_t id : idler)
      if (const EskizGeometri* g = geometriBul(id)) yerindeDonustur(EskizGeometri(*g), m);
    return sonuc;
  }
  for (int i = 1; i <= kopya; ++i) {
    // Each step maps the originals, not the previous copies, so donusum(i) must give the total
    // transform for step i.
    const NoktaDonusumu m = donusum(i);
    for (uint32_t id : idler)
      if (const EskizGeometri* g = geometriBul(id)) sonuc.push_back(donusmusKopyaEkle(*g, m));
  }
  return sonuc;
}

std::vector<uint32_t> EskizVeri::otele(const std::vector<uint32_t>& idler, double dx, double dy, int kopya) {
  return desen(idler, kopya, [dx, dy](int i) -> NoktaDonusumu {
    const V2 d{dx * i, dy * i};
    return [d](V2 p) { return p + d; };
  });
}

std::vector<uint32_t> EskizVeri::dondur(const std::vector<uint32_t>& idler, double cx, double cy, double aci,
                                        int kopya) {
  return desen(idler, kopya, [cx, cy, aci](int i) -> NoktaDonusumu {
    // The angle is in radians, and positive values turn counter-clockwise.
    const double c = std::cos(aci * i), s = std::sin(aci * i);
    return [cx, cy, c, s](V2 p) {
      return V2{cx + (p.x - cx) * c - (p.y - cy) * s, cy + (p.x - cx) * s + (p.y - cy) * c};
    };
  });
}

std::vector<uint32_t> EskizVeri::olcekle(const std::vector<uint32_t>& idler, double cx, double cy, double oran,
                                         int kopya) {
  // A zero scale collapses the geometry to one point.
  if (oran == 0.0 || !std::isfinite(oran)) throw std::invalid_argument("Ölçek oranı sıfır olamaz");
  return desen(idler, kopya, [cx, cy, oran](int i) -> NoktaDonusumu {
    // Scales multiply from copy to copy: a ratio of 2 with three copies gives 2, 4 and 8 times the
    // original.
    const double f = std::pow(oran, i);
    const V2 c{cx, cy};
    return [c, f](V2 p) { return c + (p - c) * f; };
  });
}

uint32_t EskizVeri::ofsetKopyaEkle(EskizGeometri g, double mesafe) {
  uint32_t id = 0;
  if (g.tip == Cizgi) {
    const V2 A = noktaOku(g.baslangic), B = noktaOku(g.bitis), d = B - A;
    const double L = d.uzunluk();
    if (L < 1e-9) return 0;
    // A positive distance shifts to the left of the line's direction: from (0,0) to (4,0) with
    // distance 1, the copy lies at y = 1. For circles and arcs, positive means a larger radius.
    const V2 n = V2{-d.y, d.x} * (mesafe / L);
    id = cizgiEkle(A.x + n.x, A.y + n.y, B.x + n.x, B.y + n.y);
  } else if (g.tip == Daire || g.tip == Yay) {
    const double r = parametreOku(g.yaricap) + mesafe;
    // An inward offset that reaches the centre has no curve, so radius 5 with distance -5 adds
    // nothing.
    if (r < 1e-9) return 0;
    const V2 M = noktaOku(g.merkez);
    id = g.tip == Daire ? daireEkle(M.x, M.y, r)
                        : yayEkle(M.x, M.y, r, parametreOku(g.baslangicAci), parametreOku(g.bitisAci));
  } else {
    return 0;
  }
  if (g.yapi) yapiAyarla(id, 1);
  return id;
}

std::vector<uint32_t> EskizVeri::ofset(const std::vector<uint32_t>& idler, double mesafe, bool ikiTaraf) {
  std::vector<uint32_t> sonuc;
  for (uint32_t id : idler) {
    const EskizGeometri* g = geometriBul(id);
    if (!g) continue;
    // The copy serves both sides, since the first offset may add to the sketch before the second
    // reads the source. A side that yields 0 is left out of the result.
    const EskizGeometri kopya = *g;
    if (uint32_t y = ofsetKopyaEkle(kopya, mesafe)) sonuc.push_back(y);
    if (ikiTaraf)
      if (uint32_t y = ofsetKopyaEkle(kopya, -mesafe)) sonuc.push_back(y);
  }
  return sonuc;
}

}  // namespace zerka::eskiz

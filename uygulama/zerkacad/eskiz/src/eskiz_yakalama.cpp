/*
 * Turns a raw cursor position into a snapped one without changing the sketch. yakala tries its
 * sources in a fixed order and returns at the first that answers: named points, line crossings,
 * curves, alignment with other points, angle steps from the last point, and the grid. The
 * candidate points are gathered once and serve twice, first as snap targets and later as alignment
 * references. When nothing applies, the position comes back as it was given.
 */
#include "zerka/eskiz/eskiz_yakalama.h"

#include <cmath>

namespace zerka::eskiz {

// A lower number wins. Only the point candidates are compared this way in yakala; the other kinds
// get their rank from the order of its steps, so a change here alone does not move them.
int oncelik(int32_t tip) {
  switch (tip) {
    case UcNokta:
      return 1;
    case MerkezNokta:
      return 2;
    case OrtaNokta:
      return 3;
    case CeyrekNokta:
      return 4;
    case Kesisim:
      return 5;
    case EgriUzeri:
      return 6;
    case YatayHiza:
    case DikeyHiza:
      return 7;
    case AciYakalama:
      return 8;
    case IzgaraNoktasi:
      return 9;
    default:
      return 99;
  }
}

namespace {

V2 oku(const EskizVeri& e, const IndisCifti& c) { return {e.parametreOku(c.x), e.parametreOku(c.y)}; }

// Squared distance, to be compared with the squared radius, which spares a square root per
// candidate.
double kare(V2 a, V2 b) { return (a - b).dot(a - b); }

}  // namespace

// Points that are computed and not stored, such as midpoints and quarter points, carry role -1,
// since no role names them.
void EskizYakalama::adaylariTopla(const EskizVeri& e, uint32_t haric, std::vector<YakalamaAdayi>& adaylar) const {
  auto ekle = [&](int32_t tip, V2 p, uint32_t id, int32_t rol) { adaylar.push_back({tip, p.x, p.y, id, rol}); };
  for (const EskizGeometri& g : e.geometriler()) {
    if (g.id == haric) continue;
    switch (g.tip) {
      case Nokta:
        ekle(UcNokta, oku(e, g.baslangic), g.id, Baslangic);
        break;
      case Cizgi: {
        const V2 a = oku(e, g.baslangic), b = oku(e, g.bitis);
        ekle(UcNokta, a, g.id, Baslangic);
        ekle(UcNokta, b, g.id, Bitis);
        ekle(OrtaNokta, (a + b) * 0.5, g.id, -1);
        break;
      }
      case Daire: {
        const V2 c = oku(e, g.merkez);
        const double r = e.parametreOku(g.yaricap);
        ekle(MerkezNokta, c, g.id, Merkez);
        for (V2 d : {V2{r, 0}, V2{-r, 0}, V2{0, r}, V2{0, -r}}) ekle(CeyrekNokta, c + d, g.id, -1);
        break;
      }
      case Yay: {
        const V2 c = oku(e, g.merkez), s = oku(e, g.baslangic), b = oku(e, g.bitis);
        ekle(MerkezNokta, c, g.id, Merkez);
        ekle(UcNokta, s, g.id, Baslangic);
        ekle(UcNokta, b, g.id, Bitis);
        // The midpoint lies halfway along the counter-clockwise span, also across the angle pi.
        double orta;
        if (g.baslangicAci >= 0 && g.bitisAci >= 0) {
          const double a0 = e.parametreOku(g.baslangicAci);
          // From 135° to -135° the span is 90° and the midpoint lies at 180°. Averaging the two
          // angles would give 0°, on the opposite side of the circle.
          orta = a0 + yayAcikligi(a0, e.parametreOku(g.bitisAci)) / 2;
        } else {
          orta = (std::atan2(s.y - c.y, s.x - c.x) + std::atan2(b.y - c.y, b.x - c.x)) / 2;
        }
        const double r = (s - c).uzunluk();
        ekle(OrtaNokta, c + V2{std::cos(orta), std::sin(orta)} * r, g.id, -1);
        break;
      }
      default:
        break;
    }
  }
  // The sketch's own origin, after the geometry (a point lying on it wins the tie).
  ekle(UcNokta, V2{0, 0}, 0, -1);
}

// Solves A1 + r1·t = A2 + r2·u for each pair of lines and keeps the crossing nearest to the
// cursor. Only x and y of the result are written, and only on success; the caller fills in the
// rest.
bool EskizYakalama::kesisimYakala(const EskizVeri& e, double x, double y, uint32_t haric,
                                  SketchYakalamaSonucu& s) const {
  const V2 P{x, y};
  const auto& tablo = e.geometriler();
  double enIyi = yakalamaYaricapi * yakalamaYaricapi;
  bool bulundu = false;
  for (size_t i = 0; i < tablo.size(); ++i) {
    const EskizGeometri& g1 = tablo[i];
    if (g1.tip != Cizgi || g1.id == haric) continue;
    const V2 A1 = oku(e, g1.baslangic), r1 = oku(e, g1.bitis) - A1;
    for (size_t j = i + 1; j < tablo.size(); ++j) {
      const EskizGeometri& g2 = tablo[j];
      if (g2.tip != Cizgi || g2.id == haric) continue;
      const V2 A2 = oku(e, g2.baslangic), r2 = oku(e, g2.bitis) - A2;
      const double den = r1.cross(r2);
      // Parallel lines, and lines without length, have no single crossing, and the divisions below
      // would fail on them.
      if (std::fabs(den) < 1e-12) continue;
      const V2 w = A2 - A1;
      const double t = w.cross(r2) / den, u = w.cross(r1) / den;
      // Both parameters must lie within 0 to 1, with a little slack so that lines meeting at an
      // end still count. For (0,0)-(4,0) and (1,-1)-(1,3), t and u are both 0.25 and the crossing
      // is (1,0).
      if (t < -1e-9 || t > 1.000000001 || u < -1e-9 || u > 1.000000001) continue;
      const V2 X = A1 + r1 * t;
      const double d = kare(X, P);
      if (d <= enIyi) {
        enIyi = d;
        s.x = X.x, s.y = X.y;
        bulundu = true;
      }
    }
  }
  return bulundu;
}

bool EskizYakalama::egriYakala(const EskizVeri& e, double x, double y, uint32_t haric,
                               SketchYakalamaSonucu& s) const {
  const V2 P{x, y};
  double enIyi = yakalamaYaricapi * yakalamaYaricapi;
  bool bulundu = false;
  for (const EskizGeometri& g : e.geometriler()) {
    if (g.id == haric) continue;
    V2 Q;
    if (g.tip == Cizgi) {
      const V2 A = oku(e, g.baslangic), d = oku(e, g.bitis) - A;
      const double L = d.dot(d);
      if (L < 1e-12) continue;
      double t = (P - A).dot(d) / L;
      // Clamping keeps the foot of the perpendicular on the segment: beyond an end, that end is
      // the nearest point.
      t = t < 0 ? 0 : (t > 1 ? 1 : t);
      Q = A + d * t;
    } else if (g.tip == Daire || g.tip == Yay) {
      const V2 C = oku(e, g.merkez);
      const double r = e.parametreOku(g.yaricap), phi = std::atan2(P.y - C.y, P.x - C.x);
      // The nearest point on the circle lies on the ray from its centre through the cursor.
      Q = C + V2{std::cos(phi), std::sin(phi)} * r;
    } else {
      continue;
    }
    const double d = kare(Q, P);
    if (d <= enIyi) {
      enIyi = d;
      s.x = Q.x, s.y = Q.y;
      s.geometri = g.id;
      bulundu = true;
    }
  }
  return bulundu;
}

// A spacing of zero or less counts as off, which also keeps the division in izgarayaYuvarla from
// dividing by zero.
bool EskizYakalama::izgaraAcik() const { return izgaraYakala && izgaraAraligi > 0; }

// With a spacing of 5, 12.4 becomes 10 and 12.6 becomes 15. With the grid off the value passes
// through unchanged, so callers need no test of their own.
double EskizYakalama::izgarayaYuvarla(double v) const {
  return izgaraAcik() ? std::round(v / izgaraAraligi) * izgaraAraligi : v;
}

SketchYakalamaSonucu EskizYakalama::yakala(const EskizVeri& e, double x, double y, const double* sonX,
                                           const double* sonY, uint32_t haric) const {
  SketchYakalamaSonucu s;
  s.x = x, s.y = y;
  const V2 P{x, y};
  const double r2 = yakalamaYaricapi * yakalamaYaricapi;
  // The last point counts only when both coordinates are given.
  const bool sonVar = sonX && sonY;

  std::vector<YakalamaAdayi> adaylar;
  adaylariTopla(e, haric, adaylar);
  // Points into adaylar, so that list must not grow from here on.
  const YakalamaAdayi* enIyi = nullptr;
  double enIyiMesafe = 0;
  for (const YakalamaAdayi& a : adaylar) {
    const double d = kare({a.x, a.y}, P);
    if (d > r2) continue;
    // Rank comes before distance: within the radius, an end point farther away beats a closer
    // midpoint. On a full tie the earlier candidate stays.
    if (!enIyi || oncelik(a.tip) < oncelik(enIyi->tip) ||
        (oncelik(a.tip) == oncelik(enIyi->tip) && d < enIyiMesafe))
      enIyi = &a, enIyiMesafe = d;
  }
  if (enIyi) {
    s.tip = enIyi->tip;
    s.x = enIyi->x, s.y = enIyi->y;
    s.geometri = enIyi->geometri;
    s.nokta = enIyi->nokta;
    return s;
  }

  // The next two steps write into a copy, so s keeps the raw position for the steps after them.
  SketchYakalamaSonucu k = s;
  if (kesisimYakala(e, x, y, haric, k)) {
    k.tip = Kesisim, k.geometri = 0, k.nokta = -1;
    return k;
  }
  k = s;
  if (egriYakala(e, x, y, haric, k)) {
    k.tip = EgriUzeri, k.nokta = -1;
    return k;
  }

  if (hizaCikarimi) {
    // x and y are matched separately and may follow different points. With references (10,0) and
    // (0,20) and a radius of 1, a cursor at (10.3,19.8) lands on (10,20).
    double enX = yakalamaYaricapi, enY = yakalamaYaricapi;
    const V2* refX = nullptr;
    const V2* refY = nullptr;
    std::vector<V2> referanslar;
    std::vector<char> orta;
    if (sonVar) referanslar.push_back({*sonX, *sonY}), orta.push_back(0);
    for (const YakalamaAdayi& a : adaylar) referanslar.push_back({a.x, a.y}), orta.push_back(a.tip == OrtaNokta);
    // The list has to be complete before this loop, because refX and refY point into it and a
    // later push could move its elements.
    for (size_t i = 0; i < referanslar.size(); ++i) {
      // Midpoints are weak references: one is considered only while nothing has matched on either
      // axis.
      if (orta[i] && (refX || refY)) continue;
      const V2& ref = referanslar[i];
      if (std::fabs(x - ref.x) < enX) enX = std::fabs(x - ref.x), refX = &ref;
      if (std::fabs(y - ref.y) < enY) enY = std::fabs(y - ref.y), refY = &ref;
    }
    if (refX || refY) {
      // A coordinate the alignment leaves free still lands on the grid.
      s.x = refX ? refX->x : izgarayaYuvarla(x);
      s.y = refY ? refY->y : izgarayaYuvarla(y);
      // Sharing x with a point means standing on a vertical line through it, hence the crossed
      // names. When both axes match, tip and the reference point describe the x match, and the two
      // flags tell the whole story.
      s.dikeyHizali = refX != nullptr;
      s.yatayHizali = refY != nullptr;
      const V2& ref = refX ? *refX : *refY;
      s.refX = ref.x, s.refY = ref.y;
      s.tip = refX ? DikeyHiza : YatayHiza;
      return s;
    }
  }

  if (aciAdimi > 0 && sonVar) {
    const V2 L{*sonX, *sonY};
    const double d = (P - L).uzunluk();
    if (d > 1e-9) {
      const double adim = aciAdimi * kPi / 180.0;
      // Rounds the direction to the nearest step: with steps of 15°, 52° becomes 45°.
      const double teta = std::round(std::atan2(P.y - L.y, P.x - L.x) / adim) * adim;
      SketchYakalamaSonucu a = s;
      a.tip = AciYakalama;
      a.refX = L.x, a.refY = L.y;
      if (!izgaraAcik()) {
        a.x = L.x + d * std::cos(teta), a.y = L.y + d * std::sin(teta);
        return a;
      }
      // With the grid on, the length along the ray is not free: the grid point itself is taken
      // when it lies on a step's ray, a horizontal or vertical ray keeps L's other coordinate and
      // rounds the free one, and any other ray gives way to the grid.
      const V2 G{izgarayaYuvarla(x), izgarayaYuvarla(y)};
      const V2 LG = G - L;
      if (LG.uzunluk() > 1e-9) {
        const double gAdim = std::atan2(LG.y, LG.x) / adim;
        // The angle gap times the length is the sideways distance from the grid point to the
        // nearest step's ray, so the tolerance is one of length and grows with the distance.
        if (std::fabs(gAdim - std::round(gAdim)) * adim * LG.uzunluk() < 1e-9 * (1 + LG.uzunluk())) {
          a.x = G.x, a.y = G.y;
          return a;
        }
      }
      const int ceyrek = static_cast<int>(std::lround(teta / (kPi / 2)));
      if (std::fabs(teta - ceyrek * (kPi / 2)) < 1e-12) {
        // Even quarter turns are horizontal and odd ones vertical; the test holds for negative
        // turns too, since -1 % 2 is not zero.
        if (ceyrek % 2 == 0)
          a.x = G.x, a.y = L.y;
        else
          a.x = L.x, a.y = G.y;
        return a;
      }
    }
  }

  // Also reached from the angle step, when the grid is on and the ray is neither on a grid point
  // nor along an axis.
  if (izgaraAcik()) {
    s.x = izgarayaYuvarla(x);
    s.y = izgarayaYuvarla(y);
    s.tip = IzgaraNoktasi;
  }
  return s;
}

}  // namespace zerka::eskiz

/*
 * Turns a sketch into closed profile loops, as polygons and, where possible, as exact edges.
 * Geometry is cut into segments that remember their source index and curve parameters; segments
 * are chained end to end by coinciding points; the recorded chain steps then let the cut pieces be
 * regrouped into lines, circles and ellipses. sketchProfiliCikar runs the whole path, puts the
 * outer loop first and maps the result through the transform of the sketch's plane node. Steps
 * refer to segments by index, so the segment list must stay unchanged between chaining and
 * rebuilding edges.
 */
#include "zerka/parca/profil.h"

#include <cmath>

#include "zerka/belge/sahne.h"
#include "zerka/belge/sketch_nesnesi.h"

namespace zerka::parca {

namespace {

// Reads a point through its parameter indices. A role the geometry does not have gives the origin,
// not an error.
Vec2<double> nokta(const eskiz::EskizVeri& e, const eskiz::EskizGeometri& g, int rol) {
  const eskiz::IndisCifti* c = g.nokta(rol);
  if (!c) return {0.0, 0.0};
  return {e.parametreOku(c->x), e.parametreOku(c->y)};
}

bool cakisik(Vec2<double> a, Vec2<double> b) { return (a - b).uzunluk() < PROFIL_TOLERANSI; }

constexpr double IKI_PI = 2.0 * 3.14159265358979323846;

// Chords of a curve given by its point at a parameter, from t0 to t1 in n equal steps.
template <typename Nokta>
void egriParcala(Nokta&& f, double t0, double t1, int n, std::vector<Segment>& liste) {
  for (int i = 0; i < n; ++i) {
    // Both ends come from the step number and not from a running sum, so the end of one chord and
    // the start of the next use the same formula and rounding cannot pile up. From 0 to 2 with n =
    // 4, step 1 runs from 0.5 to 1.0.
    const double u0 = t0 + (t1 - t0) * i / n;
    const double u1 = t0 + (t1 - t0) * (i + 1) / n;
    Segment s{f(u0), f(u1)};
    // The parameters travel with the chord so that kenarDongusuKur can later recover the exact
    // span of the curve.
    s.ta = u0;
    s.tb = u1;
    liste.push_back(s);
  }
}

void yayParcala(Vec2<double> m, double r, double a0, double a1, int n, std::vector<Segment>& liste) {
  egriParcala(
      [&](double t) {
        return Vec2<double>{m.x + r * std::cos(t), m.y + r * std::sin(t)};
      },
      a0, a1, n, liste);
}

// Point of an ellipse at its eccentric angle t: semi-axis r1 along the angle `donme`, r2 across it.
Vec2<double> elipsNoktasi(Vec2<double> m, double r1, double r2, double donme, double t) {
  const double c = std::cos(donme), s = std::sin(donme);
  const double x = r1 * std::cos(t), y = r2 * std::sin(t);
  return {m.x + c * x - s * y, m.y + s * x + c * y};
}

// An arc whose stored angles span a whole turn (a closed arc): its two end points coincide.
bool tamTurYay(const eskiz::EskizVeri& e, const eskiz::EskizGeometri& g, double& a0) {
  // When the arc has stored angles, a0 is written even if the answer is false; segmentleriEkle
  // then overwrites it. The small slack accepts a whole turn that rounding left just short.
  if (!g.acili()) return false;
  a0 = e.parametreOku(g.baslangicAci);
  return e.parametreOku(g.bitisAci) - a0 >= IKI_PI - 1e-12;
}

// Twice the signed area of a polygon.
double alan2(const Dongu2& d) {
  // Shoelace sum: positive for a counterclockwise polygon, 2 for a unit square. The modulo closes
  // the polygon from its last corner to the first.
  double s = 0.0;
  for (size_t i = 0, n = d.size(); i < n; ++i) {
    const Vec2<double>& p = d[i];
    const Vec2<double>& q = d[(i + 1) % n];
    s += p.x * q.y - p.y * q.x;
  }
  return s;
}

// Even-odd test of a point against a polygon.
bool icinde(const Dongu2& d, Vec2<double> p) {
  bool ic = false;
  for (size_t i = 0, j = d.size() - 1; i < d.size(); j = i++) {
    const Vec2<double>& a = d[i];
    const Vec2<double>& b = d[j];
    // The two strict comparisons count a corner level with the point for one side only, and they
    // reject horizontal edges, so the division never has a zero divisor.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) ic = !ic;
  }
  return ic;
}

}  // namespace

// Appends to the list without setting kaynak, which eskizSegmentleri fills in afterwards. Types
// without a case, and curves with a radius below 1e-9, append nothing.
void segmentleriEkle(const eskiz::EskizVeri& e, const eskiz::EskizGeometri& g, std::vector<Segment>& liste) {
  switch (g.tip) {
    case eskiz::Cizgi: {
      Segment s{nokta(e, g, eskiz::Baslangic), nokta(e, g, eskiz::Bitis)};
      s.ta = 0.0;
      s.tb = 1.0;
      liste.push_back(s);
      break;
    }
    case eskiz::Daire: {
      const double r = e.parametreOku(g.yaricap);
      if (r < 1e-9) return;
      yayParcala(nokta(e, g, eskiz::Merkez), r, 0.0, IKI_PI, DAIRE_PARCA, liste);
      break;
    }
    case eskiz::Yay: {
      const Vec2<double> m = nokta(e, g, eskiz::Merkez);
      const Vec2<double> b = nokta(e, g, eskiz::Baslangic) - m;
      const Vec2<double> s = nokta(e, g, eskiz::Bitis) - m;
      // The radius comes from the start point alone; the end point contributes just its direction,
      // so the last chord ends on the start's circle even if the stored end is slightly off it.
      const double r = b.uzunluk();
      if (r < 1e-9) return;
      double a0 = 0.0;
      // Has to come before the atan2 angles: with coinciding end points these cannot tell a whole
      // turn from no turn.
      if (tamTurYay(e, g, a0)) {
        yayParcala(m, r, a0, a0 + IKI_PI, DAIRE_PARCA, liste);
        break;
      }
      // atan2 gives angles between -pi and pi, so an end angle below the start gets a turn added
      // and the arc runs counterclockwise. From 170 to -170 degrees the end becomes 190, a sweep
      // of 20.
      a0 = std::atan2(b.y, b.x);
      double a1 = std::atan2(s.y, s.x);
      while (a0 > a1) a1 += IKI_PI;
      yayParcala(m, r, a0, a1, YAY_PARCA, liste);
      break;
    }
    case eskiz::Elips: {
      const Vec2<double> m = nokta(e, g, eskiz::Merkez);
      const double r1 = e.parametreOku(g.yaricap), r2 = e.parametreOku(g.yaricap2);
      const double donme = e.parametreOku(g.donme);
      if (r1 < 1e-9 || r2 < 1e-9) return;
      egriParcala([&](double t) { return elipsNoktasi(m, r1, r2, donme, t); }, 0.0, IKI_PI, DAIRE_PARCA,
                  liste);
      break;
    }
    default:
      break;
  }
}

std::vector<Segment> eskizSegmentleri(const eskiz::EskizVeri& e) {
  std::vector<Segment> liste;
  const std::vector<eskiz::EskizGeometri>& geometriler = e.geometriler();
  for (size_t i = 0; i < geometriler.size(); ++i) {
    if (geometriler[i].yapi != 0) continue;
    // Marks where this geometry's segments begin. The index stored in them counts skipped geometry
    // too, so it stays valid for looking up geometriler() directly.
    const size_t once = liste.size();
    segmentleriEkle(e, geometriler[i], liste);
    for (size_t j = once; j < liste.size(); ++j) liste[j].kaynak = static_cast<int32_t>(i);
  }
  return liste;
}

namespace {

using Adimlar = std::vector<ZincirAdimi>;

// Grows a chain from segment bas at its back end only, taking the first free segment in list order
// that touches it; where several meet, the lowest index wins. Used segments are marked in alindi,
// which is shared between calls so that no segment enters two chains. It stops when the chain
// closes or nothing more fits, so the result may be open.
Dongu2 zincirAdimlariyla(const std::vector<Segment>& s, size_t bas, std::vector<char>& alindi,
                         Adimlar* adimlar) {
  alindi[bas] = 1;
  Dongu2 zincir{s[bas].a, s[bas].b};
  if (adimlar) adimlar->push_back({bas, false});
  for (;;) {
    // With two points the chain is a single segment; without the size check one shorter than the
    // tolerance would count as closed.
    if (zincir.size() > 2 && cakisik(zincir.back(), zincir.front())) break;
    bool buldu = false;
    for (size_t j = 0; j < s.size() && !buldu; ++j) {
      if (alindi[j]) continue;
      bool ters = false;
      if (cakisik(s[j].a, zincir.back())) {
        zincir.push_back(s[j].b);
        buldu = true;
      } else if (cakisik(s[j].b, zincir.back())) {
        zincir.push_back(s[j].a);
        // Matched by its far end, the segment is walked from b to a. The step records this because
        // curve parameters must later be read in reverse.
        buldu = ters = true;
      }
      if (!buldu) continue;
      alindi[j] = 1;
      if (adimlar) adimlar->push_back({j, ters});
    }
    if (!buldu) break;
  }
  return zincir;
}

// Keeps the closed chains and drops the open ones, whose segments stay marked as used. When
// adimlar is given, its entry i describes loop i.
std::vector<Dongu2> donguleriAdimlariyla(const std::vector<Segment>& s, std::vector<Adimlar>* adimlar) {
  std::vector<Dongu2> donguler;
  std::vector<char> alindi(s.size(), 0);
  for (size_t i = 0; i < s.size(); ++i) {
    if (alindi[i]) continue;
    Adimlar a;
    Dongu2 zincir = zincirAdimlariyla(s, i, alindi, adimlar ? &a : nullptr);
    // A closed chain still repeats its first point here, so a triangle has 4 points. Two segments
    // going out and back give 3 and are dropped.
    if (zincir.size() > 3 && cakisik(zincir.back(), zincir.front())) {
      // Removing the repeated point leaves one point per step, the count kenarDongusuKur requires
      // of a closed loop.
      zincir.pop_back();
      donguler.push_back(std::move(zincir));
      if (adimlar) adimlar->push_back(std::move(a));
    }
  }
  return donguler;
}

// The loop that contains the others: the one holding a corner of every other loop; among several
// (or none) the largest one.
size_t disDonguIndisi(const std::vector<Dongu2>& donguler) {
  size_t secilen = 0;
  int enIyiKapsam = -1;
  double enIyiAlan = -1.0;
  for (size_t i = 0; i < donguler.size(); ++i) {
    int kapsam = 0;
    for (size_t j = 0; j < donguler.size(); ++j)
      if (j != i && icinde(donguler[i], donguler[j].front())) ++kapsam;
    const double a = std::abs(alan2(donguler[i]));
    // Containment decides first and area only breaks ties. A plate around two holes scores 2
    // against 0 and 0; separate loops all score 0, so the largest wins. The starting values of -1
    // let the first loop in.
    if (kapsam > enIyiKapsam || (kapsam == enIyiKapsam && a > enIyiAlan)) {
      secilen = i;
      enIyiKapsam = kapsam;
      enIyiAlan = a;
    }
  }
  return secilen;
}

// Consecutive steps over one geometry in one direction: the edge they stand for.
struct Grup {
  size_t ilk, son;  // steps, inclusive; son may wrap past the end of the loop
};

// Turns one chained loop back into the edges it was cut from, mapped into the world by `t`.
// Radii and angles scale by `olcek`, the support's (even) scale of the sketch plane.
bool kenarDongusuKur(const eskiz::EskizVeri& e, const std::vector<Segment>& s, const Dongu2& d,
                     const Adimlar& adim, const DonusumBilesen& t, double olcek,
                     geometri::KenarDongusu& cikti, bool kapali = true) {
  const size_t n = adim.size();
  // A loop has a point per step; a chain one more, its far end.
  if (n == 0 || d.size() != (kapali ? n : n + 1)) return false;
  auto ayni = [&](size_t a, size_t b) {
    // Direction is compared as well as source, because a group becomes one edge with a single axis
    // and a single sense of travel.
    return s[adim[a].segment].kaynak == s[adim[b].segment].kaynak && adim[a].ters == adim[b].ters;
  };
  std::vector<Grup> gruplar;
  for (size_t k = 0; k < n; ++k) {
    if (!gruplar.empty() && ayni(gruplar.back().son, k))
      gruplar.back().son = k;
    else
      gruplar.push_back({k, k});
  }
  // A loop that starts inside a curve: its last group is the first one's beginning.
  if (kapali && gruplar.size() > 1 && ayni(gruplar.back().son, 0)) {
    // After this ilk may be greater than son. Sources 0,0,1,1,0 give groups {0,1}, {2,3}, {4,4};
    // the last merges into the first as {4,1}.
    gruplar.front().ilk = gruplar.back().ilk;
    gruplar.pop_back();
  }

  const std::vector<eskiz::EskizGeometri>& geometriler = e.geometriler();
  const Vec3<double> normal = t.donus.dondur(Vec3<double>{0.0, 0.0, 1.0});
  auto dunya = [&](Vec2<double> p) { return t.noktaDonustur(Vec3<double>{p.x, p.y, 0.0}); };
  auto dunyaYonu = [&](double aci) {
    // dunyaYonu rotates without scaling, so the sign is applied by hand. An equal negative scale
    // on both axes is a half turn within the plane: directions flip while the normal stays.
    const double isaret = olcek < 0.0 ? -1.0 : 1.0;
    return t.donus.dondur(Vec3<double>{isaret * std::cos(aci), isaret * std::sin(aci), 0.0});
  };
  cikti.clear();
  for (const Grup& g : gruplar) {
    const ZincirAdimi& ilk = adim[g.ilk];
    const ZincirAdimi& son = adim[g.son];
    const int32_t kaynak = s[ilk.segment].kaynak;
    if (kaynak < 0 || static_cast<size_t>(kaynak) >= geometriler.size()) return false;
    const eskiz::EskizGeometri& geo = geometriler[static_cast<size_t>(kaynak)];
    geometri::ProfilKenari k;
    if (geo.tip == eskiz::Cizgi) {
      k.tur = geometri::ProfilKenari::Dogru;
      k.bas = dunya(d[g.ilk]);
      // Point k is where step k begins, so the group ends at point son + 1. In a closed loop the
      // modulo leads the last step back to point 0; an open chain has the extra point and does not
      // wrap.
      k.son = dunya(d[(g.son + 1) % d.size()]);
      // A line of no length joins its neighbours and gives no edge.
      if ((k.son - k.bas).uzunluk() < 1e-9) continue;
      cikti.push_back(k);
      continue;
    }
    // Curve parameters of the group's travel: along the curve, or back against it.
    const double tBas = ilk.ters ? s[ilk.segment].tb : s[ilk.segment].ta;
    const double tSon = son.ters ? s[son.segment].ta : s[son.segment].tb;
    const double a = std::abs(olcek);
    k.merkez = dunya(nokta(e, geo, eskiz::Merkez));
    if (geo.tip == eskiz::Daire || geo.tip == eskiz::Yay) {
      k.tur = geometri::ProfilKenari::Cember;
      // An arc's radius is measured as segmentleriEkle measures it, so the edge lies on the circle
      // its chords were cut from.
      k.r1 = geo.tip == eskiz::Daire
                 ? e.parametreOku(geo.yaricap)
                 : (nokta(e, geo, eskiz::Baslangic) - nokta(e, geo, eskiz::Merkez)).uzunluk();
      k.r1 *= a;
      k.xYonu = dunyaYonu(0.0);
    } else if (geo.tip == eskiz::Elips) {
      k.tur = geometri::ProfilKenari::Elips;
      k.r1 = e.parametreOku(geo.yaricap) * a;
      k.r2 = e.parametreOku(geo.yaricap2) * a;
      k.xYonu = dunyaYonu(e.parametreOku(geo.donme));
    } else {
      return false;
    }
    // Travelling backwards is travelling forwards about the opposite axis, where angles change sign.
    k.eksen = ilk.ters ? -normal : normal;
    // A backward walk from angle 1.0 to 0.5 becomes -1.0 to -0.5 about the flipped axis, so the
    // parameter still rises.
    k.t0 = ilk.ters ? -tBas : tBas;
    k.t1 = ilk.ters ? -tSon : tSon;
    cikti.push_back(k);
  }
  return !cikti.empty();
}

}  // namespace

// Builds the edges of a chain the caller grew, open or closed. On failure cikti is left empty.
bool kenarZinciriKur(const eskiz::EskizVeri& e, const std::vector<Segment>& s, const Dongu2& d,
                     const std::vector<ZincirAdimi>& adim, bool kapali, const DonusumBilesen& t,
                     geometri::KenarDongusu& cikti) {
  cikti.clear();
  const double sx = t.olcek.x, sy = t.olcek.y;
  // The scale must be equal in x and y, relative to its size, and not close to zero. Writing the
  // test negated also rejects NaN.
  if (!(std::abs(sx - sy) <= 1e-12 * std::max(std::abs(sx), std::abs(sy)) && std::abs(sx) > 1e-12)) return false;
  if (!kenarDongusuKur(e, s, d, adim, t, sx, cikti, kapali)) {
    // A failure partway through may leave edges of earlier groups behind.
    cikti.clear();
    return false;
  }
  return true;
}

// alindi must hold an entry for each segment in s, and bas must be a valid index; neither is
// checked.
Dongu2 zincirBuyut(const std::vector<Segment>& s, size_t bas, std::vector<char>& alindi) {
  return zincirAdimlariyla(s, bas, alindi, nullptr);
}

std::vector<Dongu2> donguleriKur(const std::vector<Segment>& s) { return donguleriAdimlariyla(s, nullptr); }

bool kapaliProfilVar(const eskiz::EskizVeri& eskiz) { return !donguleriKur(eskizSegmentleri(eskiz)).empty(); }

// Swaps instead of rotating, so the former first loop takes the chosen one's place. A list kept
// parallel to donguler would fall out of step, which is why sketchProfiliCikar does its own swap.
void disDonguyuBasaAl(std::vector<Dongu2>& donguler) {
  if (donguler.size() < 2) return;
  const size_t secilen = disDonguIndisi(donguler);
  if (secilen != 0) std::swap(donguler[0], donguler[secilen]);
}

bool sketchProfiliCikar(Sahne& sahne, VarlikId sketch, SketchProfili& profil) {
  // Cleared before any check, so a failed call leaves no old loops or edges; normal and cerceve
  // keep their previous values.
  profil.donguler.clear();
  profil.kenarlar.clear();
  auto* s = dynamic_cast<SketchNesnesi*>(nesneBul(sahne.dunya(), sketch));
  if (!s) return false;
  const Dugum* destek = sahne.dugum(s->duzlem());
  if (!destek) return false;
  const eskiz::EskizVeri& e = s->eskiz();
  const std::vector<Segment> segmentler = eskizSegmentleri(e);
  if (segmentler.empty()) return false;
  std::vector<Adimlar> adimlar;
  std::vector<Dongu2> d2 = donguleriAdimlariyla(segmentler, &adimlar);
  if (d2.empty()) return false;
  if (const size_t dis = d2.size() > 1 ? disDonguIndisi(d2) : 0; dis != 0) {
    std::swap(d2[0], d2[dis]);
    // Steps must move with their loop, since they are paired by index below.
    std::swap(adimlar[0], adimlar[dis]);
  }

  const DonusumBilesen& t = destek->donusum;
  for (const Dongu2& d : d2) {
    Dongu3 d3;
    d3.reserve(d.size());
    for (const Vec2<double>& p : d) d3.push_back(t.noktaDonustur(Vec3<double>{p.x, p.y, 0.0}));
    profil.donguler.push_back(std::move(d3));
  }
  profil.normal = t.donus.dondur(Vec3<double>{0.0, 0.0, 1.0});
  profil.cerceve = {t.konum, t.donus.dondur(Vec3<double>{1.0, 0.0, 0.0}),
                    t.donus.dondur(Vec3<double>{0.0, 1.0, 0.0}), profil.normal};

  // Edges only under an even scale of the plane: an uneven one would make ellipses of circles.
  const double sx = t.olcek.x, sy = t.olcek.y;
  if (std::abs(sx - sy) <= 1e-12 * std::max(std::abs(sx), std::abs(sy)) && std::abs(sx) > 1e-12) {
    for (size_t i = 0; i < d2.size(); ++i) {
      geometri::KenarDongusu k;
      if (!kenarDongusuKur(e, segmentler, d2[i], adimlar[i], t, sx, k)) {
        // Edges are all or nothing: kenarlar either matches donguler index for index or is empty.
        // Empty edges are not a failure, and the polygons are still returned.
        profil.kenarlar.clear();
        break;
      }
      profil.kenarlar.push_back(std::move(k));
    }
  }
  return !profil.donguler.empty();
}

bool profilCikar(Sahne& sahne, VarlikId sketch, std::vector<Dongu3>& donguler, Vec3<double>& normal,
                 EskizCercevesi& cerceve) {
  SketchProfili p;
  const bool var = sketchProfiliCikar(sahne, sketch, p);
  // Loops are handed over even on failure, which empties the caller's list; normal and cerceve are
  // then left untouched.
  donguler = std::move(p.donguler);
  if (!var) return false;
  normal = p.normal;
  cerceve = p.cerceve;
  return true;
}

}  // namespace zerka::parca

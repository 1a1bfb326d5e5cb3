#include "zerka/parca/profil.h"

#include <cmath>

#include "zerka/belge/sahne.h"
#include "zerka/belge/sketch_nesnesi.h"

namespace zerka::parca {

namespace {

Vec2<double> nokta(const eskiz::EskizVeri& e, const eskiz::EskizGeometri& g, int rol) {
  const eskiz::IndisCifti* c = g.nokta(rol);
  if (!c) return {0.0, 0.0};
  return {e.parametreOku(c->x), e.parametreOku(c->y)};
}

bool cakisik(Vec2<double> a, Vec2<double> b) { return (a - b).uzunluk() < PROFIL_TOLERANSI; }

void yayParcala(Vec2<double> m, double r, double a0, double a1, int n, std::vector<Segment>& liste) {
  for (int i = 0; i < n; ++i) {
    const double t0 = a0 + (a1 - a0) * i / n;
    const double t1 = a0 + (a1 - a0) * (i + 1) / n;
    liste.push_back({{m.x + r * std::cos(t0), m.y + r * std::sin(t0)},
                     {m.x + r * std::cos(t1), m.y + r * std::sin(t1)}});
  }
}

// Twice the signed area of a polygon.
double alan2(const Dongu2& d) {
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
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) ic = !ic;
  }
  return ic;
}

}  // namespace

void segmentleriEkle(const eskiz::EskizVeri& e, const eskiz::EskizGeometri& g, std::vector<Segment>& liste) {
  constexpr double IKI_PI = 2.0 * 3.14159265358979323846;
  switch (g.tip) {
    case eskiz::Cizgi:
      liste.push_back({nokta(e, g, eskiz::Baslangic), nokta(e, g, eskiz::Bitis)});
      break;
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
      const double r = b.uzunluk();
      if (r < 1e-9) return;
      const double a0 = std::atan2(b.y, b.x);
      double a1 = std::atan2(s.y, s.x);
      while (a0 > a1) a1 += IKI_PI;
      yayParcala(m, r, a0, a1, YAY_PARCA, liste);
      break;
    }
    default:
      break;
  }
}

std::vector<Segment> eskizSegmentleri(const eskiz::EskizVeri& e) {
  std::vector<Segment> liste;
  for (const eskiz::EskizGeometri& g : e.geometriler())
    if (g.yapi == 0) segmentleriEkle(e, g, liste);
  return liste;
}

Dongu2 zincirBuyut(const std::vector<Segment>& s, size_t bas, std::vector<char>& alindi) {
  alindi[bas] = 1;
  Dongu2 zincir{s[bas].a, s[bas].b};
  for (;;) {
    if (zincir.size() > 2 && cakisik(zincir.back(), zincir.front())) break;
    bool buldu = false;
    for (size_t j = 0; j < s.size() && !buldu; ++j) {
      if (alindi[j]) continue;
      if (cakisik(s[j].a, zincir.back())) {
        zincir.push_back(s[j].b);
        buldu = true;
      } else if (cakisik(s[j].b, zincir.back())) {
        zincir.push_back(s[j].a);
        buldu = true;
      }
      if (buldu) alindi[j] = 1;
    }
    if (!buldu) break;
  }
  return zincir;
}

std::vector<Dongu2> donguleriKur(const std::vector<Segment>& s) {
  std::vector<Dongu2> donguler;
  std::vector<char> alindi(s.size(), 0);
  for (size_t i = 0; i < s.size(); ++i) {
    if (alindi[i]) continue;
    Dongu2 zincir = zincirBuyut(s, i, alindi);
    if (zincir.size() > 3 && cakisik(zincir.back(), zincir.front())) {
      zincir.pop_back();
      donguler.push_back(std::move(zincir));
    }
  }
  return donguler;
}

bool kapaliProfilVar(const eskiz::EskizVeri& eskiz) { return !donguleriKur(eskizSegmentleri(eskiz)).empty(); }

void disDonguyuBasaAl(std::vector<Dongu2>& donguler) {
  if (donguler.size() < 2) return;
  // The loop holding a corner of every other loop bounds the face; among several (or none) the
  // largest one is taken.
  size_t secilen = 0;
  int enIyiKapsam = -1;
  double enIyiAlan = -1.0;
  for (size_t i = 0; i < donguler.size(); ++i) {
    int kapsam = 0;
    for (size_t j = 0; j < donguler.size(); ++j)
      if (j != i && icinde(donguler[i], donguler[j].front())) ++kapsam;
    const double a = std::abs(alan2(donguler[i]));
    if (kapsam > enIyiKapsam || (kapsam == enIyiKapsam && a > enIyiAlan)) {
      secilen = i;
      enIyiKapsam = kapsam;
      enIyiAlan = a;
    }
  }
  if (secilen != 0) std::swap(donguler[0], donguler[secilen]);
}

bool profilCikar(Sahne& sahne, VarlikId sketch, std::vector<Dongu3>& donguler, Vec3<double>& normal,
                 EskizCercevesi& cerceve) {
  donguler.clear();
  auto* s = dynamic_cast<SketchNesnesi*>(nesneBul(sahne.dunya(), sketch));
  if (!s) return false;
  const Dugum* destek = sahne.dugum(s->duzlem());
  if (!destek) return false;
  const std::vector<Segment> segmentler = eskizSegmentleri(s->eskiz());
  if (segmentler.empty()) return false;
  std::vector<Dongu2> d2 = donguleriKur(segmentler);
  if (d2.empty()) return false;
  disDonguyuBasaAl(d2);

  const DonusumBilesen& t = destek->donusum;
  for (const Dongu2& d : d2) {
    Dongu3 d3;
    d3.reserve(d.size());
    for (const Vec2<double>& p : d) d3.push_back(t.noktaDonustur(Vec3<double>{p.x, p.y, 0.0}));
    donguler.push_back(std::move(d3));
  }
  normal = t.donus.dondur(Vec3<double>{0.0, 0.0, 1.0});
  cerceve = {t.konum, t.donus.dondur(Vec3<double>{1.0, 0.0, 0.0}), t.donus.dondur(Vec3<double>{0.0, 1.0, 0.0}),
             normal};
  return !donguler.empty();
}

}  // namespace zerka::parca

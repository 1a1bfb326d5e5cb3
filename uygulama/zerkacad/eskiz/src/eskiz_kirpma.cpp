// Quick trim, extend, split and close of sketch curves where they meet the other curves.
#include <algorithm>
#include <cmath>
#include <limits>

#include "zerka/eskiz/eskiz_veri.h"

namespace zerka::eskiz {

namespace {

constexpr double kUcYakin = 0.999999999;

bool aciliMi(const EskizGeometri& g) { return g.baslangicAci >= 0 && g.bitisAci >= 0; }

// Which element positions of a constraint name a point (by role); the others name a whole curve.
bool noktaKonumu(const EskizKisit& k, size_t i, bool ilkCizgi, bool ikinciCizgi) {
  switch (k.tip) {
    case Cakisik:
    case Simetrik:
      return i < 2;
    case NoktaUzerinde:
      return i == 0;
    case Mesafe:
      if (cizgiAraligiKisiti(k, ilkCizgi, ikinciCizgi)) return false;
      [[fallthrough]];
    case Yatay:
    case Dikey:
    case YatayMesafe:
    case DikeyMesafe:
      return i < 2 && !tekCizgiKisiti(k, ilkCizgi);
    default:
      return false;
  }
}

// One cut along the trimmed curve (line parameter, or angle from the arc's start) with the curves
// that made it; the curve's own ends have none.
struct Kesim {
  double konum;
  std::vector<uint32_t> kesenler;
};

// Sorts the cuts and merges those closer than 1e-7 (as siraliTekil), keeping every cutter.
void kesimleriBirlestir(std::vector<Kesim>& k) {
  std::sort(k.begin(), k.end(), [](const Kesim& a, const Kesim& b) { return a.konum < b.konum; });
  std::vector<Kesim> tek;
  for (Kesim& x : k) {
    if (!tek.empty() && x.konum - tek.back().konum < 1e-7) {
      tek.back().kesenler.insert(tek.back().kesenler.end(), x.kesenler.begin(), x.kesenler.end());
      continue;
    }
    tek.push_back(std::move(x));
  }
  k.swap(tek);
}

std::vector<double> konumlar(const std::vector<Kesim>& k) {
  std::vector<double> v;
  for (const Kesim& x : k) v.push_back(x.konum);
  return v;
}

// The cutters of the cut at exactly this position (araligiBul gives the list's own values).
std::vector<uint32_t> kesenleri(const std::vector<Kesim>& k, double konum) {
  for (const Kesim& x : k)
    if (x.konum == konum) return x.kesenler;
  return {};
}

}  // namespace

void EskizVeri::yayAcilariYaz(const EskizGeometri& g, double a0, double a1) {
  const V2 m = noktaOku(g.merkez);
  const double r = parametreOku(g.yaricap);
  parametreYaz(g.baslangicAci, a0);
  parametreYaz(g.bitisAci, a1);
  noktaYaz(g.baslangic, m + V2{std::cos(a0), std::sin(a0)} * r);
  noktaYaz(g.bitis, m + V2{std::cos(a1), std::sin(a1)} * r);
}

bool EskizVeri::halaTutar(const EskizKisit& k) const {
  const double artik = olcuDegeri(k.tip, k.elemanlar, k.roller) - (k.tip >= Mesafe ? k.deger : 0.0);
  const V2 p{noktaX(k.elemanlar[0], k.rol(0)), noktaY(k.elemanlar[0], k.rol(0))};
  return std::fabs(artik) <= 1e-8 * std::max(1.0, p.uzunluk());
}

void EskizVeri::ucDegisti(uint32_t id, int rol) {
  const EskizGeometri* g = geometriBul(id);
  const bool cizgi = g && g->tip == Cizgi;
  auto cizgiMi = [this](const EskizKisit& k, size_t i) {
    const EskizGeometri* x = i < k.elemanlar.size() ? geometriBul(k.elemanlar[i]) : nullptr;
    return x && x->tip == Cizgi;
  };
  kisitlariSil([&](const EskizKisit& k) {
    const bool ilkCizgi = cizgiMi(k, 0), ikinciCizgi = cizgiMi(k, 1);
    for (size_t i = 0; i < k.elemanlar.size(); ++i) {
      if (k.elemanlar[i] != id) continue;
      const bool acik = i < k.roller.size() && k.roller[i] == rol;
      if (!acik && !(noktaKonumu(k, i, ilkCizgi, ikinciCizgi) && k.rol(i) == rol)) continue;
      // The point moved along its own curve: it stays on a curve it was held on only when that curve
      // runs the same way (the other piece of a trimmed line or arc).
      const bool uzerinde =
          k.tip == NoktaUzerinde && i == 0 && k.elemanlar.size() >= 2 && k.elemanlar[1] != id;
      return !(uzerinde && halaTutar(k));
    }
    if (!cizgi) return false;
    // Lengths of the line: its length dimensions and equal lengths with another line.
    const bool tek = tekCizgiKisiti(k, true) && k.elemanlar[0] == id;
    if (tek && (k.tip == Mesafe || k.tip == YatayMesafe || k.tip == DikeyMesafe)) return true;
    if (k.tip == Esit && k.elemanlar.size() >= 2 && (k.elemanlar[0] == id || k.elemanlar[1] == id))
      return ilkCizgi && ikinciCizgi;
    return false;
  });
}

void EskizVeri::kesimUcunuBagla(uint32_t id, int rol, uint32_t kaynak,
                                const std::vector<uint32_t>& kesenler) {
  const V2 X{noktaX(id, rol), noktaY(id, rol)};
  const double tolerans = 1e-6 * std::max(1.0, X.uzunluk());
  auto burada = [&](uint32_t g, int r) {
    const EskizGeometri* x = geometriBul(g);
    const IndisCifti* c = x ? x->nokta(r) : nullptr;
    return c && (V2{noktaX(g, r), noktaY(g, r)} - X).uzunluk() <= tolerans;
  };
  // The curves a point is held on: its own, and those of its point-on-curve constraints.
  auto uzerindekiler = [&](uint32_t g, int r) {
    std::vector<uint32_t> c{g};
    for (const EskizKisit& k : kisitlar_)
      if (k.tip == NoktaUzerinde && k.elemanlar.size() >= 2 && k.elemanlar[0] == g && k.rol(0) == r)
        c.push_back(k.elemanlar[1]);
    return c;
  };
  // Joins the cut end to the end (z, zr): the other end's holds on curves the cut end lies on, and
  // the cut end's hold on the other end's own curve, are then implied, so they go first.
  auto birlestir = [&](uint32_t z, int zr) {
    std::vector<uint32_t> bizim = uzerindekiler(id, rol);
    bizim.push_back(kaynak);  // a cut end lies on the curve it was cut from
    kisitlariSil([&](const EskizKisit& k) {
      if (k.tip != NoktaUzerinde || k.elemanlar.size() < 2) return false;
      const uint32_t egri = k.elemanlar[1];
      if (k.elemanlar[0] == z && k.rol(0) == zr)
        return std::find(bizim.begin(), bizim.end(), egri) != bizim.end();
      if (k.elemanlar[0] == id && k.rol(0) == rol) return egri == z;
      return false;
    });
    bagimsizsaKisitEkle(Cakisik, {id, z}, {rol, zr}, 0.0);
  };
  // Ends of other curves that an earlier trim left on this curve, here: the two trimmed pieces meet.
  std::vector<std::pair<uint32_t, int>> uclar;
  for (const EskizKisit& k : kisitlar_)
    if (k.tip == NoktaUzerinde && k.elemanlar.size() >= 2 && k.elemanlar[1] == kaynak &&
        k.elemanlar[0] != id && k.elemanlar[0] != kaynak && burada(k.elemanlar[0], k.rol(0)))
      uclar.push_back({k.elemanlar[0], k.rol(0)});
  for (const auto& [z, zr] : uclar) birlestir(z, zr);
  if (!uclar.empty()) return;
  // A cutter's own end at the cut.
  for (uint32_t c : kesenler) {
    const EskizGeometri* g = geometriBul(c);
    if (!g || g->tip == Daire) continue;
    for (int r : {Baslangic, Bitis})
      if (burada(c, r)) return birlestir(c, r);
  }
  // Otherwise the end lies on the cutting curve (the point alone has a role: the curve is whole).
  for (uint32_t c : kesenler)
    if (geometriBul(c) && bagimsizsaKisitEkle(NoktaUzerinde, {id, c}, {rol}, 0.0)) return;
}

void EskizVeri::parcayiBagla(uint32_t parca, uint32_t kaynak) {
  const EskizGeometri* g = geometriBul(parca);
  if (!g) return;
  if (g->tip == Cizgi) {
    for (int r : {Baslangic, Bitis}) bagimsizsaKisitEkle(NoktaUzerinde, {parca, kaynak}, {r}, 0.0);
  } else {
    bagimsizsaKisitEkle(Cakisik, {parca, kaynak}, {Merkez, Merkez}, 0.0);
    bagimsizsaKisitEkle(Esit, {kaynak, parca}, {}, 0.0);
  }
}

void EskizVeri::daireRolleriniMerkezeCevir(uint32_t id) {
  noktaKisitlariniSil(id, Bitis);  // meant nothing on a circle, would mean the new end
  for (EskizKisit& k : kisitlar_)
    for (size_t i = 0; i < k.elemanlar.size(); ++i)
      if (k.elemanlar[i] == id && k.rol(i) == Baslangic) {
        if (k.roller.size() <= i) k.roller.resize(i + 1, Baslangic);
        k.roller[i] = Merkez;
      }
}

// A trim keeps each cut end on the curve that cut it (or joined to that curve's end where it was
// trimmed there too), and an inner piece's two parts on one line or one circle, so that the
// profile stays closed when its dimensions change.
bool EskizVeri::hizliKirp(uint32_t id, double x, double y) {
  const EskizGeometri* bulunan = geometriBul(id);
  if (!bulunan) return false;
  const EskizGeometri g = *bulunan;
  const V2 P{x, y};

  // Calls f(cutter, is-line) for every other line, circle or arc.
  auto kesiciler = [&](auto&& f) {
    for (const EskizGeometri& c : geometriler_)
      if (c.id != id && (c.tip == Cizgi || c.tip == Daire || c.tip == Yay)) f(c, c.tip == Cizgi);
  };
  // Whether a point of a cutter's circle lies on the cutter itself (arcs counter-clockwise), its
  // ends included.
  auto kesiciUzerinde = [&](const EskizGeometri& c, V2 X) {
    if (c.tip != Yay || !aciliMi(c)) return true;
    const V2 M = noktaOku(c.merkez);
    const double a0 = parametreOku(c.baslangicAci);
    const double s = aciNormalle(std::atan2(X.y - M.y, X.x - M.x), a0) - a0;
    return s <= yayAcikligi(a0, parametreOku(c.bitisAci)) + 1e-8 || s >= kIkiPi - 1e-8;
  };

  // Calls f(X, cutter) for every point X where the circle (M, r) crosses a cutter: two crossings
  // with a cutter line segment, or two with a cutter circle that lie on the cutter.
  auto daireKesimleri = [&](V2 M, double r, auto&& f) {
    kesiciler([&](const EskizGeometri& c, bool cizgi) {
      if (cizgi) {
        const V2 C = noktaOku(c.baslangic), D = noktaOku(c.bitis);
        double u[2];
        if (cizgiDaireKesisimi(C, D, M, r, u) != 2) return;
        for (double ui : u)
          if (ui >= -1e-9 && ui <= 1.000000001) f(C + (D - C) * ui, c.id);
        return;
      }
      V2 X[2];
      if (daireDaireKesisimi(M, r, noktaOku(c.merkez), parametreOku(c.yaricap), X) != 2) return;
      for (const V2& xi : X)
        if (kesiciUzerinde(c, xi)) f(xi, c.id);
    });
  };

  if (g.tip == Cizgi) {
    const V2 A = noktaOku(g.baslangic), B = noktaOku(g.bitis), d = B - A;
    if (d.dot(d) < 1e-9) return false;
    const double tp = (P - A).dot(d) / d.dot(d);
    std::vector<Kesim> kes{{0.0, {}}, {1.0, {}}};
    kesiciler([&](const EskizGeometri& c, bool cizgi) {
      if (cizgi) {
        double t, u;
        V2 X;
        if (cizgiCizgiKesisimi(A, B, noktaOku(c.baslangic), noktaOku(c.bitis), t, u, X) && u >= -1e-9 &&
            u <= 1.000000001 && t >= 1e-7 && t <= 0.9999999)
          kes.push_back({t, {c.id}});
        return;
      }
      const V2 M = noktaOku(c.merkez);
      double t[2];
      if (cizgiDaireKesisimi(A, B, M, parametreOku(c.yaricap), t) != 2) return;
      for (double ti : t)
        if (ti >= 1e-7 && ti <= 0.9999999 && kesiciUzerinde(c, A + d * ti)) kes.push_back({ti, {c.id}});
    });
    kesimleriBirlestir(kes);
    double lo = 0, hi = 1;
    araligiBul(konumlar(kes), tp, lo, hi);
    if (lo <= 1e-9 && hi >= kUcYakin) {
      geometriSil(id);
    } else if (hi >= kUcYakin) {
      noktaYaz(g.bitis, A + d * lo);
      ucDegisti(id, Bitis);
      kesimUcunuBagla(id, Bitis, id, kesenleri(kes, lo));
    } else if (lo <= 1e-9) {
      noktaYaz(g.baslangic, A + d * hi);
      ucDegisti(id, Baslangic);
      kesimUcunuBagla(id, Baslangic, id, kesenleri(kes, hi));
    } else {
      const V2 S = A + d * hi;
      const uint32_t yeni = cizgiEkle(S.x, S.y, B.x, B.y);
      if (g.yapi) yapiAyarla(yeni, 1);
      noktaYaz(g.bitis, A + d * lo);
      bitisKisitlariniTasi(id, yeni);
      ucDegisti(id, Bitis);
      kesimUcunuBagla(id, Bitis, id, kesenleri(kes, lo));
      kesimUcunuBagla(yeni, Baslangic, id, kesenleri(kes, hi));
      parcayiBagla(yeni, id);
    }
    return true;
  }

  if (g.tip == Yay) {
    if (!aciliMi(g)) return false;
    const V2 M = noktaOku(g.merkez);
    const double r = parametreOku(g.yaricap);
    const double a0 = parametreOku(g.baslangicAci);
    const double acik = yayAcikligi(a0, parametreOku(g.bitisAci));
    // Positions along the arc: the angle travelled counter-clockwise from its start.
    auto konum = [&](V2 X) { return aciNormalle(std::atan2(X.y - M.y, X.x - M.x), a0) - a0; };
    std::vector<Kesim> kes{{0.0, {}}, {acik, {}}};
    daireKesimleri(M, r, [&](V2 X, uint32_t kesen) {
      const double s = konum(X);
      if (s >= 1e-7 && s <= acik - 1e-7) kes.push_back({s, {kesen}});
    });
    kesimleriBirlestir(kes);
    double lo = 0, hi = acik;
    araligiBul(konumlar(kes), konum(P), lo, hi);
    if (lo <= 1e-9 && hi >= acik - 1e-9) {
      geometriSil(id);
    } else if (hi >= acik - 1e-9) {
      yayAcilariYaz(g, a0, a0 + lo);
      ucDegisti(id, Bitis);
      kesimUcunuBagla(id, Bitis, id, kesenleri(kes, lo));
    } else if (lo <= 1e-9) {
      yayAcilariYaz(g, a0 + hi, a0 + acik);
      ucDegisti(id, Baslangic);
      kesimUcunuBagla(id, Baslangic, id, kesenleri(kes, hi));
    } else {
      const uint32_t yeni = yayEkle(M.x, M.y, r, a0 + hi, a0 + acik);
      if (g.yapi) yapiAyarla(yeni, 1);
      yayAcilariYaz(g, a0, a0 + lo);
      bitisKisitlariniTasi(id, yeni);
      ucDegisti(id, Bitis);
      kesimUcunuBagla(id, Bitis, id, kesenleri(kes, lo));
      kesimUcunuBagla(yeni, Baslangic, id, kesenleri(kes, hi));
      parcayiBagla(yeni, id);
    }
    return true;
  }

  if (g.tip == Daire) {
    const V2 M = noktaOku(g.merkez);
    const double r = parametreOku(g.yaricap);
    if (r < 1e-9) return false;
    auto aci = [&](V2 X) { return aciNormalle(std::atan2(X.y - M.y, X.x - M.x), 0.0); };
    const double tp = aci(P);
    std::vector<Kesim> kes;
    daireKesimleri(M, r, [&](V2 X, uint32_t kesen) { kes.push_back({aci(X), {kesen}}); });
    kesimleriBirlestir(kes);
    if (kes.size() < 2) return false;
    const size_t n = kes.size();
    size_t alt = 0, ust = 1;
    for (size_t i = 0; i < n; ++i) {
      const double a = kes[i].konum, b = i + 1 < n ? kes[i + 1].konum : kes[0].konum + kIkiPi;
      const double t = (i + 1 < n || kes[n - 1].konum <= tp) ? tp : tp + kIkiPi;
      if (a - 1e-7 <= t && t <= b + 1e-7) {
        alt = i, ust = (i + 1) % n;
        break;
      }
    }
    const double lo = kes[alt].konum, hi = ust > alt ? kes[ust].konum : kes[ust].konum + kIkiPi;
    // The circle becomes the arc that keeps everything but the picked piece.
    daireRolleriniMerkezeCevir(id);
    EskizGeometri* d = geometriBul(id);
    d->tip = Yay;
    d->baslangicAci = parametreEkle(hi);
    d->bitisAci = parametreEkle(lo + kIkiPi);
    d->baslangic = noktaParametreleri(M.x + r * std::cos(hi), M.y + r * std::sin(hi));
    d->bitis = noktaParametreleri(M.x + r * std::cos(lo + kIkiPi), M.y + r * std::sin(lo + kIkiPi));
    kesimUcunuBagla(id, Baslangic, id, kes[ust].kesenler);
    kesimUcunuBagla(id, Bitis, id, kes[alt].kesenler);
    return true;
  }
  return false;
}

bool EskizVeri::uzat(uint32_t id, double x, double y) {
  const EskizGeometri* bulunan = geometriBul(id);
  if (!bulunan || bulunan->tip != Cizgi) return false;
  const EskizGeometri g = *bulunan;
  const V2 A = noktaOku(g.baslangic), B = noktaOku(g.bitis), d = B - A;
  if (d.dot(d) < 1e-9) return false;
  const bool bas = (V2{x, y} - A).dot(d) / d.dot(d) < 0.5;
  double enIyi = std::numeric_limits<double>::max();
  uint32_t kesen = 0;
  V2 hedef;
  auto aday = [&](double t, uint32_t c) {
    double mesafe;
    if (bas && t < -1e-9)
      mesafe = -t;
    else if (!bas && t > 1.000000001)
      mesafe = t - 1.0;
    else
      return;
    if (mesafe < enIyi) enIyi = mesafe, hedef = A + d * t, kesen = c;
  };
  for (const EskizGeometri& c : geometriler_) {
    if (c.id == id) continue;
    if (c.tip == Cizgi) {
      double t, u;
      V2 X;
      if (cizgiCizgiKesisimi(A, B, noktaOku(c.baslangic), noktaOku(c.bitis), t, u, X) && u >= -1e-9 &&
          u <= 1.000000001)
        aday(t, c.id);
    } else if (c.tip == Daire || c.tip == Yay) {
      double t[2];
      const int k = cizgiDaireKesisimi(A, B, noktaOku(c.merkez), parametreOku(c.yaricap), t);
      for (int i = 0; i < k; ++i) aday(t[i], c.id);
    }
  }
  if (kesen == 0) return false;
  // The extended end stays on the curve it reached.
  const int rol = bas ? Baslangic : Bitis;
  noktaYaz(bas ? g.baslangic : g.bitis, hedef);
  ucDegisti(id, rol);
  kesimUcunuBagla(id, rol, id, {kesen});
  return true;
}

uint32_t EskizVeri::bol(uint32_t id, double x, double y) {
  const EskizGeometri* bulunan = geometriBul(id);
  if (!bulunan) return 0;
  const EskizGeometri g = *bulunan;
  const V2 P{x, y};
  if (g.tip == Cizgi) {
    const V2 A = noktaOku(g.baslangic), B = noktaOku(g.bitis), d = B - A;
    if (d.dot(d) < 1e-9) return 0;
    const double t = (P - A).dot(d) / d.dot(d);
    // A pick on an end would leave a piece of no length.
    if (!std::isfinite(t) || std::fabs(t) < 1e-7 || std::fabs(t - 1.0) < 1e-7) return 0;
    const V2 S = A + d * t;
    const uint32_t yeni = cizgiEkle(S.x, S.y, B.x, B.y);
    if (g.yapi) yapiAyarla(yeni, 1);
    noktaYaz(g.bitis, S);
    bitisKisitlariniTasi(id, yeni);
    ucDegisti(id, Bitis);
    // The two pieces meet at the cut and stay on one line.
    bagimsizsaKisitEkle(Cakisik, {id, yeni}, {Bitis, Baslangic}, 0.0);
    bagimsizsaKisitEkle(NoktaUzerinde, {yeni, id}, {Bitis}, 0.0);
    return yeni;
  }
  if (g.tip == Yay && aciliMi(g)) {
    const V2 M = noktaOku(g.merkez);
    const double r = parametreOku(g.yaricap);
    const double a0 = parametreOku(g.baslangicAci);
    const double acik = yayAcikligi(a0, parametreOku(g.bitisAci));
    const double s = aciNormalle(std::atan2(P.y - M.y, P.x - M.x), a0) - a0;
    // A pick off the arc, or on one of its ends, leaves nothing to split.
    if (s < 1e-7 || s > acik - 1e-7) return 0;
    const uint32_t yeni = yayEkle(M.x, M.y, r, a0 + s, a0 + acik);
    if (g.yapi) yapiAyarla(yeni, 1);
    yayAcilariYaz(g, a0, a0 + s);
    bitisKisitlariniTasi(id, yeni);
    // The two pieces meet at the cut and share their centre (so also their radius).
    bagimsizsaKisitEkle(Cakisik, {id, yeni}, {Bitis, Baslangic}, 0.0);
    bagimsizsaKisitEkle(Cakisik, {yeni, id}, {Merkez, Merkez}, 0.0);
    return yeni;
  }
  return 0;
}

bool EskizVeri::kapat(uint32_t id) {
  const EskizGeometri* bulunan = geometriBul(id);
  if (!bulunan || bulunan->tip != Yay || !aciliMi(*bulunan)) return false;
  const EskizGeometri g = *bulunan;
  const double a0 = parametreOku(g.baslangicAci), a1 = parametreOku(g.bitisAci);
  if (a1 == a0 + kIkiPi) return false;  // already a full turn
  yayAcilariYaz(g, a0, a0 + kIkiPi);
  ucDegisti(id, Bitis);
  return true;
}

}  // namespace zerka::eskiz

// Quick trim, extend, split and close of sketch curves where they meet the other curves.
#include <cmath>
#include <limits>

#include "zerka/eskiz/eskiz_veri.h"

namespace zerka::eskiz {

namespace {

constexpr double kUcYakin = 0.999999999;

bool aciliMi(const EskizGeometri& g) { return g.baslangicAci >= 0 && g.bitisAci >= 0; }

// Which element positions of a constraint name a point (by role); the others name a whole curve.
bool noktaKonumu(const EskizKisit& k, size_t i, bool ilkCizgi) {
  switch (k.tip) {
    case Cakisik:
    case Simetrik:
      return i < 2;
    case NoktaUzerinde:
      return i == 0;
    case Yatay:
    case Dikey:
    case Mesafe:
    case YatayMesafe:
    case DikeyMesafe:
      return i < 2 && !tekCizgiKisiti(k, ilkCizgi);
    default:
      return false;
  }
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

void EskizVeri::ucDegisti(uint32_t id, int rol) {
  const EskizGeometri* g = geometriBul(id);
  const bool cizgi = g && g->tip == Cizgi;
  auto cizgiMi = [this](uint32_t e) {
    const EskizGeometri* x = geometriBul(e);
    return x && x->tip == Cizgi;
  };
  kisitlariSil([&](const EskizKisit& k) {
    const bool ilkCizgi = !k.elemanlar.empty() && cizgiMi(k.elemanlar[0]);
    for (size_t i = 0; i < k.elemanlar.size(); ++i) {
      if (k.elemanlar[i] != id) continue;
      if (i < k.roller.size() && k.roller[i] == rol) return true;
      if (noktaKonumu(k, i, ilkCizgi) && k.rol(i) == rol) return true;
    }
    if (!cizgi) return false;
    // Lengths of the line: its length dimensions and equal lengths with another line.
    const bool tek = tekCizgiKisiti(k, true) && k.elemanlar[0] == id;
    if (tek && (k.tip == Mesafe || k.tip == YatayMesafe || k.tip == DikeyMesafe)) return true;
    if (k.tip == Esit && k.elemanlar.size() >= 2 && (k.elemanlar[0] == id || k.elemanlar[1] == id))
      return cizgiMi(k.elemanlar[0]) && cizgiMi(k.elemanlar[1]);
    return false;
  });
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
  // Whether a point of a cutter's circle lies on the cutter itself (arcs counter-clockwise).
  auto kesiciUzerinde = [&](const EskizGeometri& c, V2 X) {
    if (c.tip != Yay || !aciliMi(c)) return true;
    const V2 M = noktaOku(c.merkez);
    const double a0 = parametreOku(c.baslangicAci);
    const double s = aciNormalle(std::atan2(X.y - M.y, X.x - M.x), a0) - a0;
    return s <= yayAcikligi(a0, parametreOku(c.bitisAci)) + 1e-9;
  };

  // Calls f(X) for every point X where the circle (M, r) crosses a cutter: two crossings with a
  // cutter line segment, or two with a cutter circle that lie on the cutter.
  auto daireKesimleri = [&](V2 M, double r, auto&& f) {
    kesiciler([&](const EskizGeometri& c, bool cizgi) {
      if (cizgi) {
        const V2 C = noktaOku(c.baslangic), D = noktaOku(c.bitis);
        double u[2];
        if (cizgiDaireKesisimi(C, D, M, r, u) != 2) return;
        for (double ui : u)
          if (ui >= -1e-9 && ui <= 1.000000001) f(C + (D - C) * ui);
        return;
      }
      V2 X[2];
      if (daireDaireKesisimi(M, r, noktaOku(c.merkez), parametreOku(c.yaricap), X) != 2) return;
      for (const V2& xi : X)
        if (kesiciUzerinde(c, xi)) f(xi);
    });
  };

  if (g.tip == Cizgi) {
    const V2 A = noktaOku(g.baslangic), B = noktaOku(g.bitis), d = B - A;
    if (d.dot(d) < 1e-9) return false;
    const double tp = (P - A).dot(d) / d.dot(d);
    std::vector<double> kes{0.0, 1.0};
    kesiciler([&](const EskizGeometri& c, bool cizgi) {
      if (cizgi) {
        double t, u;
        V2 X;
        if (cizgiCizgiKesisimi(A, B, noktaOku(c.baslangic), noktaOku(c.bitis), t, u, X) && u >= -1e-9 &&
            u <= 1.000000001 && t >= 1e-7 && t <= 0.9999999)
          kes.push_back(t);
        return;
      }
      const V2 M = noktaOku(c.merkez);
      double t[2];
      if (cizgiDaireKesisimi(A, B, M, parametreOku(c.yaricap), t) != 2) return;
      for (double ti : t)
        if (ti >= 1e-7 && ti <= 0.9999999 && kesiciUzerinde(c, A + d * ti)) kes.push_back(ti);
    });
    siraliTekil(kes);
    double lo = 0, hi = 1;
    araligiBul(kes, tp, lo, hi);
    if (lo <= 1e-9 && hi >= kUcYakin) {
      geometriSil(id);
    } else if (hi >= kUcYakin) {
      ucDegisti(id, Bitis);
      noktaYaz(g.bitis, A + d * lo);
    } else if (lo <= 1e-9) {
      ucDegisti(id, Baslangic);
      noktaYaz(g.baslangic, A + d * hi);
    } else {
      const V2 S = A + d * hi;
      const uint32_t yeni = cizgiEkle(S.x, S.y, B.x, B.y);
      if (g.yapi) yapiAyarla(yeni, 1);
      noktaYaz(g.bitis, A + d * lo);
      bitisKisitlariniTasi(id, yeni);
      ucDegisti(id, Bitis);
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
    std::vector<double> kes{0.0, acik};
    auto ekle = [&](V2 X) {
      const double s = konum(X);
      if (s >= 1e-7 && s <= acik - 1e-7) kes.push_back(s);
    };
    daireKesimleri(M, r, ekle);
    siraliTekil(kes);
    double lo = 0, hi = acik;
    araligiBul(kes, konum(P), lo, hi);
    if (lo <= 1e-9 && hi >= acik - 1e-9) {
      geometriSil(id);
    } else if (hi >= acik - 1e-9) {
      ucDegisti(id, Bitis);
      yayAcilariYaz(g, a0, a0 + lo);
    } else if (lo <= 1e-9) {
      ucDegisti(id, Baslangic);
      yayAcilariYaz(g, a0 + hi, a0 + acik);
    } else {
      const uint32_t yeni = yayEkle(M.x, M.y, r, a0 + hi, a0 + acik);
      if (g.yapi) yapiAyarla(yeni, 1);
      yayAcilariYaz(g, a0, a0 + lo);
      bitisKisitlariniTasi(id, yeni);
    }
    return true;
  }

  if (g.tip == Daire) {
    const V2 M = noktaOku(g.merkez);
    const double r = parametreOku(g.yaricap);
    if (r < 1e-9) return false;
    auto aci = [&](V2 X) { return aciNormalle(std::atan2(X.y - M.y, X.x - M.x), 0.0); };
    const double tp = aci(P);
    std::vector<double> kes;
    daireKesimleri(M, r, [&](V2 X) { kes.push_back(aci(X)); });
    siraliTekil(kes);
    if (kes.size() < 2) return false;
    const size_t n = kes.size();
    double lo = kes[0], hi = kes[1];
    for (size_t i = 0; i < n; ++i) {
      const double a = kes[i], b = i + 1 < n ? kes[i + 1] : kes[0] + kIkiPi;
      const double t = (i + 1 < n || kes[n - 1] <= tp) ? tp : tp + kIkiPi;
      if (a - 1e-7 <= t && t <= b + 1e-7) {
        lo = a, hi = b;
        break;
      }
    }
    // The circle becomes the arc that keeps everything but the picked piece.
    daireRolleriniMerkezeCevir(id);
    EskizGeometri* d = geometriBul(id);
    d->tip = Yay;
    d->baslangicAci = parametreEkle(hi);
    d->bitisAci = parametreEkle(lo + kIkiPi);
    d->baslangic = noktaParametreleri(M.x + r * std::cos(hi), M.y + r * std::sin(hi));
    d->bitis = noktaParametreleri(M.x + r * std::cos(lo + kIkiPi), M.y + r * std::sin(lo + kIkiPi));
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
  bool bulundu = false;
  V2 hedef;
  auto aday = [&](double t) {
    double mesafe;
    if (bas && t < -1e-9)
      mesafe = -t;
    else if (!bas && t > 1.000000001)
      mesafe = t - 1.0;
    else
      return;
    if (mesafe < enIyi) enIyi = mesafe, hedef = A + d * t, bulundu = true;
  };
  for (const EskizGeometri& c : geometriler_) {
    if (c.id == id) continue;
    if (c.tip == Cizgi) {
      double t, u;
      V2 X;
      if (cizgiCizgiKesisimi(A, B, noktaOku(c.baslangic), noktaOku(c.bitis), t, u, X) && u >= -1e-9 &&
          u <= 1.000000001)
        aday(t);
    } else if (c.tip == Daire || c.tip == Yay) {
      double t[2];
      const int k = cizgiDaireKesisimi(A, B, noktaOku(c.merkez), parametreOku(c.yaricap), t);
      for (int i = 0; i < k; ++i) aday(t[i]);
    }
  }
  if (!bulundu) return false;
  ucDegisti(id, bas ? Baslangic : Bitis);
  noktaYaz(bas ? g.baslangic : g.bitis, hedef);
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
  ucDegisti(id, Bitis);
  yayAcilariYaz(g, a0, a0 + kIkiPi);
  return true;
}

}  // namespace zerka::eskiz

/*
 * Turns the text typed in the tool fields into geometry: points for a drawing tool, or an edit of
 * the sketch for an edit tool. Both paths read through degerOku, which separates an empty field,
 * giving the default, from a filled one, giving its number or 0. cizimTamamla only computes points
 * from the clicked ones and the cursor, whereas duzenlemeUygula changes the EskizVeri it is given
 * and reports the outcome. SketchDurumu is read-only here, so clearing values and ending the tool
 * is left to the caller.
 */
#include "zerka/pencereler/eskiz/sketch_degerleri.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>

#include "zerka/baglam/sketch_durumu.h"
#include "zerka/eskiz/eskiz_veri.h"

namespace zerka {

namespace {

constexpr double PI = std::numbers::pi;

using Nokta = std::pair<double, double>;

// The point at a distance and an angle in radians: from (0,0), 10 at PI/2 gives (0,10).
Nokta arti(Nokta p, double uzunluk, double aci) {
  return {p.first + uzunluk * std::cos(aci), p.second + uzunluk * std::sin(aci)};
}

double uzaklik(Nokta a, Nokta b) { return std::hypot(b.first - a.first, b.second - a.second); }
double yonu(Nokta a, Nokta b) { return std::atan2(b.second - a.second, b.first - a.first); }

// The selected ids that still name geometry, in selection order.
std::vector<uint32_t> gecerliSecim(const SketchDurumu& s, const eskiz::EskizVeri& e) {
  // Ids whose geometry is gone are dropped, so the size tests on the result count only existing
  // elements.
  std::vector<uint32_t> v;
  for (uint32_t id : s.seciliGeometriler)
    if (e.geometriBul(id)) v.push_back(id);
  return v;
}

// The copy count of a "Kopya:" field: its integer part, at least 0.
int kopyaSayisi(const char (*t)[32], int i) {
  // 2.9 gives 2, while 0.5 and -3 give 0. The cap at 1e9 keeps the cast within the range of int.
  const double k = degerOku(t, i, 0.0);
  return k >= 1.0 ? static_cast<int>(std::min(k, 1e9)) : 0;
}

}  // namespace

double degerOku(const char (*t)[32], int i, double varsayilan) {
  if (i < 0 || i > 3 || !alanDolu(t, i)) return varsayilan;
  // The bounded length keeps the read inside the buffer even if it has no terminator.
  std::string metin(t[i], strnlen(t[i], 32));
  // from_chars ignores the locale and knows only the point, so "2,5" is turned into "2.5" first.
  std::replace(metin.begin(), metin.end(), ',', '.');
  const char* p = metin.data();
  const char* son = p + metin.size();
  while (p < son && (*p == ' ' || *p == '\t')) ++p;
  // from_chars accepts a minus but no leading plus.
  if (p < son && *p == '+') ++p;
  double deger = 0.0;
  // Parsing stops at the first character that does not fit, so "10/2" reads as 10.
  const auto r = std::from_chars(p, son, deger);
  // Overflowing text and "inf" also end as 0, so callers get a finite number as long as their
  // default is one.
  if (r.ec != std::errc() || !std::isfinite(deger)) return 0.0;
  return deger;
}

// Only the first character counts: a lone space makes the field filled, and it then reads as 0
// rather than the default.
bool alanDolu(const char (*t)[32], int i) { return i >= 0 && i <= 3 && t[i][0] != '\0'; }

bool cizimDegeriVar(const SketchDurumu& s) {
  for (int i = 0; i < 2; ++i)
    if (alanDolu(s.cizimDegerleri, i)) return true;
  return false;
}

CizimTamamlama cizimTamamla(const SketchDurumu& s, bool imlecVar, double imlecX, double imlecY) {
  CizimTamamlama c;
  const auto& n = s.noktalar;
  if (n.empty()) return c;
  const std::string& a = s.arac;
  const auto* t = s.cizimDegerleri;
  const Nokta P = n.back();
  const Nokta C = imlecVar ? Nokta{imlecX, imlecY} : P;
  // A zero difference counts as positive, so without a cursor a rectangle grows toward +U and +V.
  const double sx = C.first - P.first >= 0.0 ? 1.0 : -1.0;
  const double sy = C.second - P.second >= 0.0 ? 1.0 : -1.0;
  // Direction of the cursor from the last point; along +U when there is none to follow.
  const double imlecYonu = uzaklik(P, C) > 1e-12 ? yonu(P, C) : 0.0;
  if (a == "cizgi") {
    // A length that is zero, tiny or negative becomes 1, so a line with no cursor and no values is
    // one unit along +U.
    double L = degerOku(t, 0, uzaklik(P, C));
    if (!(L > 1e-6)) L = 1.0;
    // From (2,3), a length of 10 at 90 degrees ends at (2,13).
    const double aci = alanDolu(t, 1) ? degerOku(t, 1, 0.0) * PI / 180.0 : imlecYonu;
    c.noktalar.push_back(arti(P, L, aci));
  } else if (a == "dikdortgen") {
    // The cursor picks the side, the field the size: from (0,0) with the cursor at (-3,4), a width
    // of 10 and an empty height give (-10,4).
    const double w = degerOku(t, 0, std::fabs(C.first - P.first)),
                 h = degerOku(t, 1, std::fabs(C.second - P.second));
    c.noktalar.push_back({P.first + sx * w, P.second + sy * h});
  } else if (a == "merkezliDikdortgen") {
    // The typed sizes are the whole width and height; the corner is half of each from the centre.
    const double w = alanDolu(t, 0) ? degerOku(t, 0, 0.0) / 2.0 : std::fabs(C.first - P.first);
    // The cursor's offset is not halved, as it already runs from centre to corner.
    const double h = alanDolu(t, 1) ? degerOku(t, 1, 0.0) / 2.0 : std::fabs(C.second - P.second);
    c.noktalar.push_back({P.first + sx * w, P.second + sy * h});
  } else if (a == "daire" || a == "cokgen") {
    // Both take their radius from the second point's distance; the polygon's turn is its own.
    c.noktalar.push_back({P.first + degerOku(t, 0, uzaklik(P, C)), P.second});
  } else if (a == "elips" || a == "slot") {
    // First the end of the axis (a) or the second end centre (L), then the point at the second
    // radius (b or R) square to it.
    const Nokta P0 = n[0];
    double teta = imlecYonu;
    Nokta P1;
    if (n.size() == 1) {
      // With one click, the first field sets the axis length along the cursor's direction. If the
      // second field is empty, this is the only point returned.
      P1 = arti(P0, degerOku(t, 0, uzaklik(P0, C)), teta);
      c.noktalar.push_back(P1);
      if (!alanDolu(t, 1)) return c;
    } else {
      // Once two points are clicked, they fix the axis and the first field is no longer read.
      P1 = n[1];
      teta = yonu(P0, P1);
    }
    // The ellipse measures b from its centre, the slot its radius from the second end. A slot from
    // (0,0) along +U with L 20 and R 5 gives (20,0) and (20,5).
    const Nokta taban = a == "elips" ? P0 : P1;
    if (alanDolu(t, 1))
      c.noktalar.push_back(arti(taban, degerOku(t, 1, 0.0), teta + PI / 2));
    else
      c.noktalar.push_back(C);
  } else if (a == "daire3" || a == "yay3") {
    // Two points and a radius: the circle through both with its centre on the cursor's side; the
    // arc runs through the point of the circle farthest on that side.
    if (n.size() < 2 || !alanDolu(t, 0)) return c;
    const Nokta P0 = n[0], P1 = n[1];
    const double R = degerOku(t, 0, 0.0), kiris = uzaklik(P0, P1);
    // No circle of radius R passes through points farther apart than 2R; coincident points give no
    // chord direction to divide by.
    if (!(kiris > 1e-9) || !(R >= kiris / 2.0 - 1e-12)) {
      c.hata = "Yarıçap iki noktanın arasının yarısından küçük";
      return c;
    }
    const Nokta M{(P0.first + P1.first) / 2, (P0.second + P1.second) / 2};
    const double nx = -(P1.second - P0.second) / kiris, ny = (P1.first - P0.first) / kiris;
    const double yan = (C.first - M.first) * nx + (C.second - M.second) * ny >= 0.0 ? 1.0 : -1.0;
    // Distance from the chord's middle to the centre, held at 0 against rounding when R is half
    // the chord. For (0,0), (6,0), R 5 and the cursor above, h is 4, the centre (3,4) and the
    // added point (3,9).
    const double h = std::sqrt(std::max(0.0, R * R - kiris * kiris / 4.0));
    const Nokta O{M.first + yan * h * nx, M.second + yan * h * ny};
    c.noktalar.push_back({O.first + yan * R * nx, O.second + yan * R * ny});
  }
  return c;
}

// Has to agree with the toolbar's field lists, since duzenlemeHazir lets a tool apply only when
// this is above 0.
int duzenAlanSayisi(const std::string& a) {
  if (a == "fillet" || a == "pah" || a == "ofset") return 1;
  if (a == "dondur" || a == "olcekle") return 2;
  if (a == "otele") return 3;
  return 0;
}

// Mirror tools have no fields and so are never ready here; they wait for an axis click instead.
bool duzenlemeHazir(const SketchDurumu& s) { return s.adim == 1 && duzenAlanSayisi(s.arac) > 0; }

DuzenlemeSonucu duzenlemeUygula(const SketchDurumu& s, eskiz::EskizVeri& e) {
  DuzenlemeSonucu r;
  const std::string& a = s.arac;
  const auto* t = s.degerMetinleri;
  const std::vector<uint32_t> secim = gecerliSecim(s, e);
  if (secim.empty()) {
    r.mesaj = "Önce eleman seç";
    return r;
  }
  auto ekle = [&r](const std::vector<uint32_t>& v) {
    r.degisenler.insert(r.degisenler.end(), v.begin(), v.end());
  };
  // The edit calls may refuse their input with invalid_argument, which becomes the message of a
  // failed result.
  try {
    if (a == "fillet" || a == "pah") {
      if (secim.size() < 2) {
        r.mesaj = "İki çizgi seçin";
        return r;
      }
      // An empty field means 1, but text that is no number reads as 0 and is refused by the next
      // test.
      const double deger = degerOku(t, 0, 1.0);
      if (!(deger > 0.0)) {
        r.mesaj = a == "fillet" ? "Yarıçap pozitif olmalı" : "Pah mesafesi pozitif olmalı";
        return r;
      }
      // Only the first two selected elements are used, and an id of 0 means no corner could be
      // made.
      const uint32_t id =
          a == "fillet" ? e.fillet(secim[0], secim[1], deger) : e.pah(secim[0], secim[1], deger);
      if (id == 0) {
        r.mesaj = a == "fillet" ? "Köşe yuvarlatılamadı (çizgiler köşe yapmıyor ya da yarıçap sığmıyor)"
                                : "Pah kırılamadı (çizgiler köşe yapmıyor ya da mesafe sığmıyor)";
        return r;
      }
      r.degisenler = {secim[0], secim[1], id};
      r.mesaj = a == "fillet" ? "Köşe yuvarlatıldı" : "Pah kırıldı";
    } else if (a == "otele") {
      const double dx = degerOku(t, 0, 0.0), dy = degerOku(t, 1, 0.0);
      const int k = kopyaSayisi(t, 2);
      if (dx == 0.0 && dy == 0.0) {
        r.mesaj = "Öteleme sıfır — dx/dy girin";
        return r;
      }
      // Without copies the selected elements themselves moved, so they are listed as changed too.
      ekle(e.otele(secim, dx, dy, k));
      if (k == 0) ekle(secim);
      r.mesaj = k == 0 ? "Ötelendi" : std::to_string(k) + " kopya ötelendi";
    } else if (a == "dondur") {
      // An empty field turns by 90 degrees about the reference point; the sketch takes radians.
      const double aci = degerOku(t, 0, 90.0) * PI / 180.0;
      const int k = kopyaSayisi(t, 1);
      ekle(e.dondur(secim, s.referansNokta.first, s.referansNokta.second, aci, k));
      if (k == 0) ekle(secim);
      r.mesaj = k == 0 ? "Döndürüldü" : std::to_string(k) + " kopya döndürüldü";
    } else if (a == "olcekle") {
      const double oran = degerOku(t, 0, 2.0);
      const int k = kopyaSayisi(t, 1);
      if (!(oran > 1e-9)) {
        r.mesaj = "Ölçek oranı pozitif olmalı";
        return r;
      }
      ekle(e.olcekle(secim, s.referansNokta.first, s.referansNokta.second, oran, k));
      if (k == 0) ekle(secim);
      r.mesaj = k == 0 ? "Ölçeklendi" : std::to_string(k) + " kopya ölçeklendi";
    } else if (a == "ofset") {
      const double mesafe = degerOku(t, 0, 1.0);
      // Only zero is refused; a negative distance is passed on with its sign.
      if (mesafe == 0.0) {
        r.mesaj = "Ofset mesafesi sıfır olamaz";
        return r;
      }
      ekle(e.ofset(secim, mesafe, false));
      if (r.degisenler.empty()) {
        r.mesaj = "Ofset yapılamadı";
        return r;
      }
      r.mesaj = "Ofset eklendi";
    } else {
      r.mesaj = "Bu araç değer almaz";
      return r;
    }
  } catch (const std::invalid_argument& h) {
    r.degisenler.clear();
    r.mesaj = h.what();
    return r;
  }
  // Reached only by a branch that did its edit, as the refusals return earlier.
  r.uygulandi = true;
  return r;
}

}  // namespace zerka

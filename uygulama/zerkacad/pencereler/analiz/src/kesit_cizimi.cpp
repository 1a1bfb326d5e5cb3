// Section drawings: the contour, its flattening and the DXF and SVG writers. Lines end with CR LF;
// numbers are written in the C locale.
#include "zerka/pencereler/kesit_cizimi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "zerka/analiz/analiz_nesnesi.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/dosya_degistir.h"
#include "zerka/geometri/ozellik_islemleri.h"

namespace zerka {

namespace {

template <typename... A>
void ekle(std::string& s, const char* bicim, A... a) {
  char t[256];
  const int n = std::snprintf(t, sizeof(t), bicim, a...);
  if (n > 0) s.append(t, std::min<size_t>(size_t(n), sizeof(t) - 1));
}

}  // namespace

KesitKonturu kesitKonturlari(Sahne& sahne, const analiz::KesitDuzlemi& kesit) {
  KesitKonturu sonuc;
  for (Dugum& d : sahne.dugumler()) {
    if (!d.govde || !d.govde->gecerli() || d.indeksSayisi == 0 || !sahne.gorunurMu(d.varlik)) continue;
    Vec3<double> p, n;
    analiz::yereleDuzlem(d.donusum, kesit, p, n);
    // A circle stays a circle in the world under an even, unmirrored scale (its radius scaled);
    // under any other it is drawn by its points.
    const Vec3<double>& o = d.donusum.olcek;
    const bool esOlcek =
        o.x > 0.0 && std::fabs(o.y - o.x) <= 1e-9 * o.x && std::fabs(o.z - o.x) <= 1e-9 * o.x;
    // Chords within 0.01 mm of the cut in the world: the body's units are scaled by up to the
    // largest factor.
    const double enBuyukOlcek = std::max({std::fabs(o.x), std::fabs(o.y), std::fabs(o.z), 1e-9});
    for (geometri::KesitEgrisi& e : geometri::duzlemKesitiEgrileri(*d.govde, p, n, 0.01 / enBuyukOlcek)) {
      if (e.noktalar.size() < 2) continue;
      for (Vec3<double>& q : e.noktalar) q = d.donusum.noktaDonustur(q);
      e.merkez = d.donusum.noktaDonustur(e.merkez);
      e.eksen = d.donusum.donus.dondur(e.eksen);
      e.yaricap *= o.x;
      e.daire = e.daire && esOlcek;
      sonuc.push_back(std::move(e));
    }
  }
  return sonuc;
}

void duzlemTabani(const Vec3<float>& normal, Vec3<float>& u, Vec3<float>& v) {
  const Vec3<float> n =
      normal.uzunlukKare() <= 1e-8f ? Vec3<float>{0, 0, 1} : normal * (1.0f / normal.uzunluk());
  // The model axes the plane faces most: a Z plane is drawn in X and Y, an X plane in Y and Z, a Y
  // plane in X and Z; a slanted plane in their projections, made orthonormal.
  const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  Vec3<float> u0{1, 0, 0}, v0{0, 1, 0};
  if (az < ax || az < ay) {
    v0 = {0, 0, 1};
    if (ax >= ay) u0 = {0, 1, 0};
  }
  u = (u0 - n * u0.nokta(n)).birim();
  v = (v0 - n * v0.nokta(n) - u * v0.nokta(u)).birim();
}

KesitCizimi kesitCizimi(const KesitKonturu& kontur, const analiz::KesitDuzlemi& kesit) {
  Vec3<double> u, v;
  {
    Vec3<float> uf, vf;
    duzlemTabani(kesit.normal, uf, vf);
    u = {uf.x, uf.y, uf.z};
    v = {vf.x, vf.y, vf.z};
  }
  // Model coordinates along the plane's axes, so an axis plane keeps the model's numbers.
  KesitCizimi cizim;
  for (const geometri::KesitEgrisi& e : kontur) {
    KesitCizgisi c;
    for (const Vec3<double>& p : e.noktalar) c.noktalar.push_back({p.nokta(u), p.nokta(v)});
    if (c.noktalar.size() < 2) continue;
    if (e.daire) {
      c.yay = true;
      c.tamDaire = e.tamDaire;
      c.merkez = {e.merkez.nokta(u), e.merkez.nokta(v)};
      c.yaricap = e.yaricap;
      // An arc turning clockwise in the drawing is walked the other way.
      if (e.eksen.nokta(u.capraz(v)) < 0.0) std::reverse(c.noktalar.begin(), c.noktalar.end());
    }
    cizim.push_back(std::move(c));
  }
  return cizim;
}

namespace {

constexpr double PI = 3.14159265358979323846;

// Angle of a point about a centre, degrees in [0, 360).
double aciDerece(const Vec2<double>& merkez, const Vec2<double>& p) {
  double a = std::atan2(p.y - merkez.y, p.x - merkez.x) * 180.0 / PI;
  if (a < 0.0) a += 360.0;
  return a;
}

// Counter-clockwise sweep from the first point to the last, degrees in (0, 360].
double yayAcisi(const KesitCizgisi& c) {
  if (c.tamDaire) return 360.0;
  double a = aciDerece(c.merkez, c.noktalar.back()) - aciDerece(c.merkez, c.noktalar.front());
  if (a <= 1e-9) a += 360.0;
  return a;
}

}  // namespace

bool kesitDxfYaz(const std::string& yol, const KesitCizimi& cizim, std::string* hata) {
  std::string s = "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
  for (const KesitCizgisi& c : cizim) {
    if (c.yay && c.tamDaire) {
      ekle(s, "0\r\nCIRCLE\r\n8\r\nKESIT\r\n10\r\n%.4f\r\n20\r\n%.4f\r\n30\r\n0.0\r\n40\r\n%.4f\r\n",
           c.merkez.x, c.merkez.y, c.yaricap);
    } else if (c.yay) {
      // Arcs run counter-clockwise from the start angle to the end angle.
      ekle(s,
           "0\r\nARC\r\n8\r\nKESIT\r\n10\r\n%.4f\r\n20\r\n%.4f\r\n30\r\n0.0\r\n40\r\n%.4f\r\n50\r\n%."
           "4f\r\n51\r\n%.4f\r\n",
           c.merkez.x, c.merkez.y, c.yaricap, aciDerece(c.merkez, c.noktalar.front()),
           aciDerece(c.merkez, c.noktalar.back()));
    } else {
      for (size_t i = 0; i + 1 < c.noktalar.size(); ++i)
        ekle(s,
             "0\r\nLINE\r\n8\r\nKESIT\r\n10\r\n%.4f\r\n20\r\n%.4f\r\n30\r\n0.0\r\n11\r\n%.4f\r\n21\r\n%."
             "4f\r\n31\r\n0.0\r\n",
             c.noktalar[i].x, c.noktalar[i].y, c.noktalar[i + 1].x, c.noktalar[i + 1].y);
    }
  }
  s += "0\r\nENDSEC\r\n0\r\nEOF\r\n";
  return guvenliYaz(yol, s, hata);
}

bool kesitSvgYaz(const std::string& yol, const KesitCizimi& cizim, std::string* hata) {
  double x0 = 1e18, x1 = -1e18, y0 = 1e18, y1 = -1e18;
  auto kapsa = [&](const Vec2<double>& p) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  };
  for (const KesitCizgisi& c : cizim) {
    for (const Vec2<double>& p : c.noktalar) kapsa(p);
    if (!c.yay) continue;
    // The circle's extreme points that the arc passes.
    const double bas = c.tamDaire ? 0.0 : aciDerece(c.merkez, c.noktalar.front()), sure = yayAcisi(c);
    for (int k = 0; k < 4; ++k) {
      double fark = k * 90.0 - bas;
      while (fark < 0.0) fark += 360.0;
      if (fark <= sure) {
        const double a = k * 90.0 * PI / 180.0;
        kapsa({c.merkez.x + c.yaricap * std::cos(a), c.merkez.y + c.yaricap * std::sin(a)});
      }
    }
  }
  if (x0 > x1) return false;
  // The view box reaches one stroke width past the outline, so the outermost strokes are drawn
  // whole.
  constexpr double PAY = 0.3;
  const double w = x1 - x0 + 2.0 * PAY, h = y1 - y0 + 2.0 * PAY;
  std::string s;
  ekle(s,
       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.2fmm\" height=\"%.2fmm\" viewBox=\"%.3f %.3f "
       "%.3f %.3f\">\r\n",
       w, h, x0 - PAY, y0 - PAY, w, h);
  // The y axis points down in SVG: y is mirrored inside the bounds, and an arc that runs
  // counter-clockwise in the drawing takes the sweep flag 0.
  const auto Y = [&](double y) { return y0 + y1 - y; };
  for (const KesitCizgisi& c : cizim) {
    if (c.yay && c.tamDaire) {
      ekle(s,
           "<circle fill=\"none\" stroke=\"#e02020\" stroke-width=\"0.3\" cx=\"%.4f\" cy=\"%.4f\" "
           "r=\"%.4f\"/>\r\n",
           c.merkez.x, Y(c.merkez.y), c.yaricap);
    } else if (c.yay) {
      const Vec2<double>& a = c.noktalar.front();
      const Vec2<double>& b = c.noktalar.back();
      ekle(s,
           "<path fill=\"none\" stroke=\"#e02020\" stroke-width=\"0.3\" d=\"M %.4f %.4f A %.4f %.4f 0 %d 0 "
           "%.4f "
           "%.4f\"/>\r\n",
           a.x, Y(a.y), c.yaricap, c.yaricap, yayAcisi(c) > 180.0 + 1e-6 ? 1 : 0, b.x, Y(b.y));
    } else {
      s += "<polyline fill=\"none\" stroke=\"#e02020\" stroke-width=\"0.3\" points=\"";
      for (const Vec2<double>& p : c.noktalar) ekle(s, "%.3f,%.3f ", p.x, Y(p.y));
      s += "\"/>\r\n";
    }
  }
  s += "</svg>\r\n";
  return guvenliYaz(yol, s, hata);
}

std::string kesitDisaAktar(Sahne& sahne, const analiz::KesitDuzlemi& kesit, bool svg, const std::string& yol,
                           bool& basarili) {
  basarili = false;
  const KesitCizimi cizim = kesitCizimi(kesitKonturlari(sahne, kesit), kesit);
  if (cizim.empty()) return "Kesit boş: düzlem hiçbir gövdeyi kesmiyor";
  std::string hata;
  basarili = svg ? kesitSvgYaz(yol, cizim, &hata) : kesitDxfYaz(yol, cizim, &hata);
  if (basarili) return "Kesit yazıldı: " + yol;
  return "Kesit yazılamadı: " + yol + (hata.empty() ? std::string() : " — " + hata);
}

}  // namespace zerka

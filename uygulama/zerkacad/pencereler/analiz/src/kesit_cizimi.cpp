// Section drawings: the contour, its flattening and the DXF and SVG writers. Lines end with CR LF;
// numbers are written in the C locale.
#include "zerka/pencereler/kesit_cizimi.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "zerka/analiz/analiz_nesnesi.h"
#include "zerka/belge/sahne.h"
#include "zerka/geometri/ozellik_islemleri.h"

namespace zerka {

namespace {

// Writes the whole text at once into a temporary file beside the target, then renames it over
// the target: a failed write leaves an existing file as it was.
bool dosyayaYaz(const std::string& yol, const std::string& metin) {
  const std::string gecici = yol + ".yaziliyor";
  FILE* f = std::fopen(gecici.c_str(), "wb");
  if (!f) return false;
  const bool yazildi = std::fwrite(metin.data(), 1, metin.size(), f) == metin.size();
  const bool kapandi = std::fclose(f) == 0;
  std::error_code h;
  if (!yazildi || !kapandi) {
    std::filesystem::remove(gecici, h);
    return false;
  }
  std::filesystem::rename(gecici, yol, h);
  if (h) {
    std::filesystem::remove(gecici, h);
    return false;
  }
  return true;
}

template <typename... A>
void ekle(std::string& s, const char* bicim, A... a) {
  char t[160];
  const int n = std::snprintf(t, sizeof(t), bicim, a...);
  if (n > 0) s.append(t, std::min<size_t>(size_t(n), sizeof(t) - 1));
}

}  // namespace

KesitKonturu kesitKonturlari(Sahne& sahne, const analiz::KesitDuzlemi& kesit) {
  KesitKonturu sonuc;
  const Vec3<float> P = kesit.nokta();
  for (Dugum& d : sahne.dugumler()) {
    if (!d.govde || !d.govde->gecerli() || d.indeksSayisi == 0 || !sahne.gorunurMu(d.varlik)) continue;
    const Vec3<double> p = d.donusum.ters().noktaDonustur(Vec3<double>{P.x, P.y, P.z});
    const Vec3<double> n =
        d.donusum.donus.eslenik().dondur(Vec3<double>{kesit.normal.x, kesit.normal.y, kesit.normal.z});
    for (const auto& c : geometri::duzlemKesiti(*d.govde, p, n, 0.02)) {
      if (c.size() < 2) continue;
      std::vector<Vec3<double>> dunya;
      dunya.reserve(c.size());
      for (const Vec3<double>& q : c) dunya.push_back(d.donusum.noktaDonustur(q));
      sonuc.push_back(std::move(dunya));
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
  for (const auto& c : kontur) {
    std::vector<Vec2<double>> iki;
    for (const Vec3<double>& p : c) iki.push_back({p.nokta(u), p.nokta(v)});
    if (iki.size() >= 2) cizim.push_back(std::move(iki));
  }
  return cizim;
}

bool kesitDxfYaz(const std::string& yol, const KesitCizimi& cizim) {
  std::string s = "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
  for (const auto& c : cizim)
    for (size_t i = 0; i + 1 < c.size(); ++i)
      ekle(s,
           "0\r\nLINE\r\n8\r\nKESIT\r\n10\r\n%.4f\r\n20\r\n%.4f\r\n30\r\n0.0\r\n11\r\n%.4f\r\n21\r\n%."
           "4f\r\n31\r\n0.0\r\n",
           c[i].x, c[i].y, c[i + 1].x, c[i + 1].y);
  s += "0\r\nENDSEC\r\n0\r\nEOF\r\n";
  return dosyayaYaz(yol, s);
}

bool kesitSvgYaz(const std::string& yol, const KesitCizimi& cizim) {
  double x0 = 1e18, x1 = -1e18, y0 = 1e18, y1 = -1e18;
  for (const auto& c : cizim)
    for (const Vec2<double>& p : c) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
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
  for (const auto& c : cizim) {
    s += "<polyline fill=\"none\" stroke=\"#e02020\" stroke-width=\"0.3\" points=\"";
    for (const Vec2<double>& p : c) ekle(s, "%.3f,%.3f ", p.x, y0 + y1 - p.y);
    s += "\"/>\r\n";
  }
  s += "</svg>\r\n";
  return dosyayaYaz(yol, s);
}

std::string kesitDisaAktar(Sahne& sahne, const analiz::KesitDuzlemi& kesit, bool svg, const std::string& yol,
                           bool& basarili) {
  basarili = false;
  const KesitCizimi cizim = kesitCizimi(kesitKonturlari(sahne, kesit), kesit);
  if (cizim.empty()) return "Kesit boş: düzlem hiçbir gövdeyi kesmiyor";
  basarili = svg ? kesitSvgYaz(yol, cizim) : kesitDxfYaz(yol, cizim);
  return (basarili ? "Kesit yazıldı: " : "Kesit yazılamadı: ") + yol;
}

}  // namespace zerka

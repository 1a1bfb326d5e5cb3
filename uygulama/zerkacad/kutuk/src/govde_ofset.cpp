#include "zerka/kutuk/govde_ofset.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zerka::kutuk {

namespace {

using Aralik = std::pair<double, double>;

// Triangles binned by the XY cells their boxes touch.
struct UcgenIzgarasi {
  double x0 = 0, y0 = 0, d = 1;
  int nx = 0, ny = 0;
  std::vector<std::vector<uint32_t>> kutular;

  const std::vector<uint32_t>* kutu(double x, double y) const {
    const int i = int(std::floor((x - x0) / d)), j = int(std::floor((y - y0) / d));
    if (i < 0 || j < 0 || i >= nx || j >= ny) return nullptr;
    return &kutular[size_t(j) * nx + i];
  }
};

UcgenIzgarasi izgaraKur(const std::vector<Vec3<float>>& t, const SinirKutusu& s, double d) {
  UcgenIzgarasi g;
  g.x0 = s.min.x;
  g.y0 = s.min.y;
  g.d = d;
  g.nx = std::max(1, int(std::ceil((s.maks.x - s.min.x) / d)));
  g.ny = std::max(1, int(std::ceil((s.maks.y - s.min.y) / d)));
  g.kutular.assign(size_t(g.nx) * g.ny, {});
  for (size_t u = 0; u + 2 < t.size(); u += 3) {
    const double ax = std::min({t[u].x, t[u + 1].x, t[u + 2].x}),
                 bx = std::max({t[u].x, t[u + 1].x, t[u + 2].x});
    const double ay = std::min({t[u].y, t[u + 1].y, t[u + 2].y}),
                 by = std::max({t[u].y, t[u + 1].y, t[u + 2].y});
    const int i0 = std::clamp(int(std::floor((ax - g.x0) / d)), 0, g.nx - 1);
    const int i1 = std::clamp(int(std::floor((bx - g.x0) / d)), 0, g.nx - 1);
    const int j0 = std::clamp(int(std::floor((ay - g.y0) / d)), 0, g.ny - 1);
    const int j1 = std::clamp(int(std::floor((by - g.y0) / d)), 0, g.ny - 1);
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) g.kutular[size_t(j) * g.nx + i].push_back(uint32_t(u / 3));
  }
  return g;
}

// The body's inside along the vertical line at (x, y): pairs of sorted crossings. A line through a
// shared edge or corner is nudged off it by a tiny fixed amount, so that no crossing counts twice.
void icAraliklari(const std::vector<Vec3<float>>& t, const UcgenIzgarasi& g, double x, double y,
                  std::vector<double>& z, std::vector<Aralik>& cikti) {
  z.clear();
  const std::vector<uint32_t>* kutu = g.kutu(x, y);
  if (!kutu) return;
  x += 1.37e-7;
  y += 2.91e-7;
  for (uint32_t u : *kutu) {
    const Vec3<float>& a = t[3 * u];
    const Vec3<float>& b = t[3 * u + 1];
    const Vec3<float>& c = t[3 * u + 2];
    const double d = (double(b.y) - c.y) * (double(a.x) - c.x) + (double(c.x) - b.x) * (double(a.y) - c.y);
    if (std::fabs(d) < 1e-18) continue;  // a vertical triangle is never crossed by a vertical line
    const double l1 = ((double(b.y) - c.y) * (x - c.x) + (double(c.x) - b.x) * (y - c.y)) / d;
    const double l2 = ((double(c.y) - a.y) * (x - c.x) + (double(a.x) - c.x) * (y - c.y)) / d;
    const double l3 = 1.0 - l1 - l2;
    if (l1 < 0 || l2 < 0 || l3 < 0) continue;
    z.push_back(l1 * a.z + l2 * b.z + l3 * c.z);
  }
  std::sort(z.begin(), z.end());
  for (size_t k = 0; k + 1 < z.size(); k += 2) cikti.push_back({z[k], z[k + 1]});
}

void birlestir(std::vector<Aralik>& a) {
  std::sort(a.begin(), a.end());
  size_t n = 0;
  for (const Aralik& r : a) {
    if (n > 0 && r.first <= a[n - 1].second)
      a[n - 1].second = std::max(a[n - 1].second, r.second);
    else
      a[n++] = r;
  }
  a.resize(n);
}

}  // namespace

SinirKutusu govdeOfsetSiniri(const std::vector<Vec3<float>>& ucgenler, double pay) {
  SinirKutusu k;
  for (const Vec3<float>& p : ucgenler) k.genislet(p);
  if (!k.gecerli()) return k;
  const float e = float(std::max(0.0, pay));
  k.min = k.min - Vec3<float>{e, e, e};
  k.maks = k.maks + Vec3<float>{e, e, e};
  return k;
}

size_t govdeOfsetiOy(KutukSimMotoru& motor, const std::vector<Vec3<float>>& t, double pay,
                     const SinirKutusu& s, double coz) {
  if (t.size() < 3 || !s.gecerli() || !(coz > 0)) return 0;
  pay = std::max(0.0, pay);
  // The engines' own cells: the extent divided into whole cells of at most the resolution.
  const double ex = double(s.maks.x) - s.min.x, ey = double(s.maks.y) - s.min.y;
  const int nx = std::max(1, int(std::ceil(ex / coz))), ny = std::max(1, int(std::ceil(ey / coz)));
  const double dx = ex / nx, dy = ey / ny, d = std::max(dx, dy);
  const UcgenIzgarasi izgara = izgaraKur(t, s, d);
  // Sample offsets of the allowance disk, each with the height it adds above and below.
  std::vector<std::pair<Vec2<double>, double>> disk;
  const int r = pay > 0 ? int(std::ceil(pay / d)) : 0;
  for (int j = -r; j <= r; ++j)
    for (int i = -r; i <= r; ++i) {
      const Vec2<double> o{i * dx, j * dy};
      const double u2 = o.x * o.x + o.y * o.y;
      if (u2 <= pay * pay + 1e-12) disk.push_back({o, std::sqrt(std::max(0.0, pay * pay - u2))});
    }
  // A flat cutter one cell across (its circle covers the cell), as tall as the stock.
  TakimGeo kesici;
  kesici.cap = 1.42 * d;
  kesici.tip = 0;
  const double z0 = s.min.z, z1 = s.maks.z;
  std::vector<double> gecisler;
  std::vector<Aralik> ic;
  size_t kesim = 0;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const double cx = s.min.x + (i + 0.5) * dx, cy = s.min.y + (j + 0.5) * dy;
      ic.clear();
      for (const auto& [o, h] : disk) {
        const size_t bas = ic.size();
        icAraliklari(t, izgara, cx + o.x, cy + o.y, gecisler, ic);
        for (size_t k = bas; k < ic.size(); ++k) {
          ic[k].first -= h;
          ic[k].second += h;
        }
      }
      birlestir(ic);
      // Everything of the column between the intervals goes.
      double alt = z0;
      auto kes = [&](double a, double b) {
        if (b - a <= 1e-9) return;
        kesici.boy = b - a;
        motor.takimUygula({cx, cy, a}, kesici);
        ++kesim;
      };
      for (const Aralik& a : ic) {
        kes(alt, std::min(a.first, z1));
        alt = std::max(alt, a.second);
      }
      kes(alt, z1 + 1e-6);
    }
  return kesim;
}

}  // namespace zerka::kutuk

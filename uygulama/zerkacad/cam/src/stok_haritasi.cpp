#include "zerka/cam/stok_haritasi.h"

#include <algorithm>
#include <cmath>

namespace zerka::cam {

namespace {

// Height of the tool's surface above its tip at distance d from the axis.
double profil(double d, double r, bool kure) {
  if (!kure) return 0.0;
  const double e = std::min(d, r);
  return r - std::sqrt(std::max(0.0, r * r - e * e));
}

}  // namespace

StokHaritasi::StokHaritasi(const Vec3<double>& min, const Vec3<double>& maks) {
  const double gx = std::max(1e-3, maks.x - min.x), gy = std::max(1e-3, maks.y - min.y);
  h_ = std::max(0.25, std::sqrt(gx * gy / 1e6));
  nx_ = std::max(1L, long(std::ceil(gx / h_)));
  ny_ = std::max(1L, long(std::ceil(gy / h_)));
  x0_ = min.x;
  y0_ = min.y;
  ust_.assign(size_t(nx_ * ny_), maks.z);
}

void StokHaritasi::kes(const Vec3<double>& a, const Vec3<double>& b, double r, bool kure) {
  r = std::max(0.0, r);
  const double ax = std::min(a.x, b.x) - r, bx = std::max(a.x, b.x) + r;
  const double ay = std::min(a.y, b.y) - r, by = std::max(a.y, b.y) + r;
  const long i0 = std::max(0L, long(std::floor((ax - x0_) / h_))),
             i1 = std::min(nx_ - 1, long((bx - x0_) / h_));
  const long j0 = std::max(0L, long(std::floor((ay - y0_) / h_))),
             j1 = std::min(ny_ - 1, long((by - y0_) / h_));
  const double dx = b.x - a.x, dy = b.y - a.y, L2 = dx * dx + dy * dy, L = std::sqrt(L2);
  // A cell counts as cut when its centre lies within the radius and half a cell.
  const double erisim = r + 0.5 * h_;
  // Height change per millimetre across.
  const double m = L2 > 1e-18 ? (b.z - a.z) / L : 0.0;
  for (long j = j0; j <= j1; ++j) {
    const double cy = y0_ + (double(j) + 0.5) * h_;
    for (long i = i0; i <= i1; ++i) {
      const double cx = x0_ + (double(i) + 0.5) * h_;
      double& u = ust_[size_t(j * nx_ + i)];
      if (L2 <= 1e-18) {
        // Straight down or up: the lower end is where the tip went.
        const double d = std::hypot(cx - a.x, cy - a.y);
        if (d <= erisim) u = std::min(u, std::min(a.z, b.z) + profil(d, r, kure));
        continue;
      }
      // Along the line, tau millimetres from the foot of the cell's perpendicular: the tool reaches
      // the cell for |tau| up to rho and the move spans [lo, hi]. The lowest the tool's underside
      // comes over the cell is taken, not only where the tool passes nearest: a steep move with a
      // ball end cuts deepest beside its lower end.
      const double tf = ((cx - a.x) * dx + (cy - a.y) * dy) / L2;
      const double e = std::fabs((cx - a.x) * dy - (cy - a.y) * dx) / L;
      if (e > erisim) continue;
      const double rho = std::sqrt(std::max(0.0, erisim * erisim - e * e));
      const double lo = std::max(-L * tf, -rho), hi = std::min(L * (1.0 - tf), rho);
      if (lo > hi) continue;
      const double zf = a.z + (b.z - a.z) * tf;
      const auto alt = [&](double tau) { return zf + m * tau + profil(std::hypot(e, tau), r, kure); };
      double z = std::min(alt(lo), alt(hi));
      if (kure && e < r) {
        // Over the ball the underside is convex along the line: its lowest point, kept in range.
        const double rb = std::sqrt(r * r - e * e);
        z = std::min(z, alt(std::clamp(-m * rb / std::sqrt(1.0 + m * m), lo, hi)));
      }
      u = std::min(u, z);
    }
  }
}

bool StokHaritasi::carpar(const Vec3<double>& a, const Vec3<double>& b, double r, bool kure,
                          Vec3<double>& nerede) const {
  const double L = (b - a).uzunluk();
  const long n = std::max(1L, long(std::ceil(L / (0.5 * h_))));
  // The tool's centre and eight points of its edge zone; the tolerance covers the cell size.
  const double tol = 0.05 + h_, rr = 0.7 * std::max(0.0, r);
  constexpr double kS = 0.70710678118654752;
  const double yon[9][2] = {{0, 0},  {1, 0},     {kS, kS}, {0, 1},   {-kS, kS},
                            {-1, 0}, {-kS, -kS}, {0, -1},  {kS, -kS}};
  for (long s = 0; s <= n; ++s) {
    const double t = double(s) / double(n);
    const Vec3<double> p = a + (b - a) * t;
    for (int k = 0; k < 9; ++k) {
      const double d = k == 0 ? 0.0 : rr;
      const double x = p.x + yon[k][0] * d, y = p.y + yon[k][1] * d;
      const long i = long(std::floor((x - x0_) / h_)), j = long(std::floor((y - y0_) / h_));
      if (i < 0 || j < 0 || i >= nx_ || j >= ny_) continue;
      if (p.z + profil(d, r, kure) < ust_[size_t(j * nx_ + i)] - tol) {
        nerede = p;
        return true;
      }
    }
  }
  return false;
}

bool StokHaritasi::hizliCarpar(const Vec3<double>& a, const Vec3<double>& b, double r, bool kure,
                               Vec3<double>& nerede) const {
  if (b.z >= a.z && std::hypot(b.x - a.x, b.y - a.y) < 1e-6) return false;
  return carpar(a, b, r, kure, nerede);
}

double StokHaritasi::derinDalma(const Vec3<double>& a, const Vec3<double>& b, double r, bool kure,
                                double sinir) const {
  constexpr double kTolerans = 0.05;  // mm a plunge may go past the step-down
  const double dz = b.z - a.z, yatay = std::hypot(b.x - a.x, b.y - a.y);
  if (sinir <= 0 || !(dz < -1e-6 && yatay < -dz)) return 0;
  const double d = derinlik(b, r, kure);
  return d > sinir + kTolerans ? d : 0;
}

double StokHaritasi::derinlik(const Vec3<double>& p, double r, bool kure) const {
  r = std::max(0.0, r);
  const long i0 = std::max(0L, long(std::floor((p.x - r - x0_) / h_))),
             i1 = std::min(nx_ - 1, long((p.x + r - x0_) / h_));
  const long j0 = std::max(0L, long(std::floor((p.y - r - y0_) / h_))),
             j1 = std::min(ny_ - 1, long((p.y + r - y0_) / h_));
  double d = 0;
  // The cells whose centre lies under the tool; a tool thinner than a cell takes its own cell.
  for (long j = j0; j <= j1; ++j)
    for (long i = i0; i <= i1; ++i) {
      const double cx = x0_ + (double(i) + 0.5) * h_, cy = y0_ + (double(j) + 0.5) * h_;
      const double e = std::hypot(cx - p.x, cy - p.y);
      if (e > std::max(r, 0.5 * h_)) continue;
      d = std::max(d, ust_[size_t(j * nx_ + i)] - (p.z + profil(e, r, kure)));
    }
  return d;
}

}  // namespace zerka::cam

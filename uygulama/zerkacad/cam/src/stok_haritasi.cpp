#include "zerka/cam/stok_haritasi.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "zerka/cam/delik.h"

namespace zerka::cam {

namespace {

// Height of the tool's underside above its tip at distance d from the axis.
double profil(double d, const HaritaTakimi& t) {
  const double r = std::max(0.0, t.r), e = std::min(d, r);
  if (t.kure) return r - std::sqrt(std::max(0.0, r * r - e * e));
  if (t.uc > 0 && r > 0) return t.uc * e / r;
  return 0.0;
}

// The tool's end taken flat: heights of its tip.
HaritaTakimi duzUc(const HaritaTakimi& t) { return {t.r}; }

}  // namespace

HaritaTakimi haritaTakimi(const Takim& t) {
  HaritaTakimi h;
  h.r = std::isfinite(t.cap) ? 0.5 * std::max(0.0, t.cap) : 0.0;
  h.kure = t.tip == 1;
  h.uc = h.kure ? 0.0 : ucBoyu(t);
  h.kesiciBoyu = std::isfinite(t.kesiciBoyu) ? std::max(0.0, t.kesiciBoyu) : 0.0;
  h.matkap = t.tip == 4 || t.tip == 9;
  return h;
}

StokHaritasi::StokHaritasi(const Vec3<double>& min, const Vec3<double>& maks) {
  const double gx = std::max(1e-3, maks.x - min.x), gy = std::max(1e-3, maks.y - min.y);
  h_ = std::max(0.25, std::sqrt(gx * gy / 1e6));
  nx_ = std::max(1L, long(std::ceil(gx / h_)));
  ny_ = std::max(1L, long(std::ceil(gy / h_)));
  x0_ = min.x;
  y0_ = min.y;
  ust_.assign(size_t(nx_ * ny_), maks.z);
  tepe_ = maks.z;
}

template <class F>
void StokHaritasi::gez(const Vec3<double>& a, const Vec3<double>& b, const HaritaTakimi& t, double erisim,
                       F&& f) const {
  const double r = std::max(0.0, t.r);
  const double ax = std::min(a.x, b.x) - erisim, bx = std::max(a.x, b.x) + erisim;
  const double ay = std::min(a.y, b.y) - erisim, by = std::max(a.y, b.y) + erisim;
  const long j0 = std::max(0L, long(std::floor((ay - y0_) / h_))),
             j1 = std::min(ny_ - 1, long((by - y0_) / h_));
  const double dx = b.x - a.x, dy = b.y - a.y, L2 = dx * dx + dy * dy, L = std::sqrt(L2);
  // Height change per millimetre across.
  const double m = L2 > 1e-18 ? (b.z - a.z) / L : 0.0;
  for (long j = j0; j <= j1; ++j) {
    const double cy = y0_ + (double(j) + 0.5) * h_;
    // Only the part of the row within reach of the line: |cross| <= erisim * L.
    double xa = ax, xb = bx;
    if (std::fabs(dy) > 1e-12 && L2 > 1e-18) {
      const double x1 = a.x + ((cy - a.y) * dx - erisim * L) / dy,
                   x2 = a.x + ((cy - a.y) * dx + erisim * L) / dy;
      xa = std::max(xa, std::min(x1, x2));
      xb = std::min(xb, std::max(x1, x2));
    }
    const long i0 = std::max(0L, long(std::floor((xa - x0_) / h_) - 1)),
               i1 = std::min(nx_ - 1, long((xb - x0_) / h_) + 1);
    for (long i = i0; i <= i1; ++i) {
      const double cx = x0_ + (double(i) + 0.5) * h_;
      const size_t k = size_t(j * nx_ + i);
      if (L2 <= 1e-18) {
        // Straight down or up: the lower end is where the tip went.
        const double d = std::hypot(cx - a.x, cy - a.y);
        if (d <= erisim) f(k, std::min(a.z, b.z) + profil(d, t), a.z <= b.z ? 0.0 : 1.0);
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
      const auto alt = [&](double tau) { return zf + m * tau + profil(std::hypot(e, tau), t); };
      double tau = alt(lo) <= alt(hi) ? lo : hi;
      if (t.kure && e < r) {
        // Over the ball the underside is convex along the line: its lowest point, kept in range.
        const double rb = std::sqrt(r * r - e * e);
        const double tc = std::clamp(-m * rb / std::sqrt(1.0 + m * m), lo, hi);
        if (alt(tc) < alt(tau)) tau = tc;
      } else if (t.uc > 0 && e < r && r > 0) {
        // Over a point the underside is a cone, convex along the line too: where its slope meets
        // the move's.
        const double s = -m * r / t.uc;
        if (std::fabs(s) < 1) {
          const double tc = std::clamp(s * e / std::sqrt(1 - s * s), lo, hi);
          if (alt(tc) < alt(tau)) tau = tc;
        }
      }
      f(k, alt(tau), std::clamp(tf + tau / L, 0.0, 1.0));
    }
  }
}

void StokHaritasi::kes(const Vec3<double>& a, const Vec3<double>& b, const HaritaTakimi& t) {
  // A cell counts as cut when its centre lies within the radius and half a cell.
  gez(a, b, t, std::max(0.0, t.r) + 0.5 * h_,
      [this](size_t k, double z, double) { ust_[k] = std::min(ust_[k], z); });
}

bool StokHaritasi::carpar(const Vec3<double>& a, const Vec3<double>& b, const HaritaTakimi& t,
                          Vec3<double>& nerede) const {
  const double r = t.r;
  // Every cell whose centre the tool's whole disc passes over (half a cell in from its edge, so a
  // move along its own cut finds nothing); the height tolerance covers the cell size.
  const double tol = 0.05 + h_;
  double ilk = 2.0;
  gez(a, b, t, std::max(std::max(0.0, r) - 0.5 * h_, 0.5 * h_), [&](size_t k, double z, double u) {
    if (z < ust_[k] - tol) ilk = std::min(ilk, u);
  });
  if (ilk > 1.0) return false;
  // Where the tool first meets it: the move walked up to there in half cells (a descending move
  // meets material before its lowest point over that cell).
  const double L = (b - a).uzunluk() * ilk;
  const long n = std::max(1L, long(std::ceil(L / (0.5 * h_))));
  nerede = a + (b - a) * ilk;
  for (long s = 0; s < n; ++s) {
    const Vec3<double> p = a + (b - a) * (ilk * double(s) / double(n));
    if (derinlik(p, t) > tol) {
      nerede = p;
      break;
    }
  }
  return true;
}

void StokHaritasi::govdeyeKur(const std::vector<Vec3<double>>& kosesler) {
  std::fill(ust_.begin(), ust_.end(), -std::numeric_limits<double>::infinity());
  tepe_ = -std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < kosesler.size() / 3 * 3; ++i) tepe_ = std::max(tepe_, kosesler[i].z);
  constexpr double e = 1e-9;  // a centre on an edge shared by two triangles counts for both
  for (size_t t = 0; t + 2 < kosesler.size(); t += 3) {
    const Vec3<double>& p0 = kosesler[t];
    const Vec3<double>& p1 = kosesler[t + 1];
    const Vec3<double>& p2 = kosesler[t + 2];
    const double d = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    if (!(std::fabs(d) > 1e-12)) continue;  // seen edge-on along the axis
    const double xa = std::min({p0.x, p1.x, p2.x}), xb = std::max({p0.x, p1.x, p2.x});
    const double ya = std::min({p0.y, p1.y, p2.y}), yb = std::max({p0.y, p1.y, p2.y});
    const long i0 = std::max(0L, long(std::ceil((xa - x0_) / h_ - 0.5))),
               i1 = std::min(nx_ - 1, long(std::floor((xb - x0_) / h_ - 0.5)));
    const long j0 = std::max(0L, long(std::ceil((ya - y0_) / h_ - 0.5))),
               j1 = std::min(ny_ - 1, long(std::floor((yb - y0_) / h_ - 0.5)));
    for (long j = j0; j <= j1; ++j) {
      const double cy = y0_ + (double(j) + 0.5) * h_;
      for (long i = i0; i <= i1; ++i) {
        const double cx = x0_ + (double(i) + 0.5) * h_;
        const double l1 = ((cx - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (cy - p0.y)) / d;
        const double l2 = ((p1.x - p0.x) * (cy - p0.y) - (cx - p0.x) * (p1.y - p0.y)) / d;
        if (l1 < -e || l2 < -e || l1 + l2 > 1 + e) continue;
        double& u = ust_[size_t(j * nx_ + i)];
        u = std::max(u, p0.z + l1 * (p1.z - p0.z) + l2 * (p2.z - p0.z));
      }
    }
  }
}

bool StokHaritasi::temasEder(const Vec3<double>& a, const Vec3<double>& b, const HaritaTakimi& t, double tol,
                             Vec3<double>& nerede) const {
  // The cells whose centre the tool's disc passes over, half a cell in from its edge: a cell
  // centre beside a wall the tool runs along lies outside it.
  double ilk = 2.0;
  gez(a, b, t, std::max(std::max(0.0, t.r) - 0.5 * h_, 0.5 * h_), [&](size_t k, double z, double u) {
    if (z < ust_[k] - tol) ilk = std::min(ilk, u);
  });
  if (ilk > 1.0) return false;
  nerede = a + (b - a) * ilk;
  return true;
}

bool StokHaritasi::hizliCarpar(const Vec3<double>& a, const Vec3<double>& b, const HaritaTakimi& t,
                               Vec3<double>& nerede) const {
  if (b.z >= a.z && std::hypot(b.x - a.x, b.y - a.y) < 1e-6) return false;
  return carpar(a, b, t, nerede);
}

double StokHaritasi::derinDalma(const Vec3<double>& a, const Vec3<double>& b, const HaritaTakimi& t,
                                double sinir) const {
  constexpr double kTolerans = 0.05;  // mm a plunge may go past the step-down
  const double dz = b.z - a.z, yatay = std::hypot(b.x - a.x, b.y - a.y);
  if (sinir <= 0 || !(dz < -1e-6 && yatay < -dz)) return 0;
  const double d = derinlik(b, t);
  return d > sinir + kTolerans ? d : 0;
}

double StokHaritasi::kesimBoyu(const Vec3<double>& a, const Vec3<double>& b, const HaritaTakimi& t) const {
  // Every cell within the radius and a cell and a half: the tool cut those within the radius and
  // half a cell, so the next row out is the wall it runs along.
  double boy = 0;
  gez(a, b, duzUc(t), std::max(0.0, t.r) + 1.5 * h_,
      [&](size_t k, double z, double) { boy = std::max(boy, ust_[k] - z); });
  return boy;
}

KesimHukmu StokHaritasi::kesimiDenetle(const Vec3<double>& a, const Vec3<double>& b, const HaritaTakimi& t,
                                       double dalmaSiniri) const {
  constexpr double kErisimToleransi = 0.01;  // mm material may stand past the cutting length
  KesimHukmu h;
  // Below the highest material by no more than the cutting length, no cut can bury the shank.
  if (t.kesiciBoyu > 0 && tepe_ - std::min(a.z, b.z) > t.kesiciBoyu + kErisimToleransi)
    if (const double boy = kesimBoyu(a, b, t); boy > t.kesiciBoyu + kErisimToleransi) h.erisim = boy;
  if (dalmaSiniri > 0)
    h.dalma = derinDalma(a, b, t, dalmaSiniri);
  else if (t.matkap)
    h.tekDarbe = derinDalma(a, b, duzUc(t), tekDarbeSiniri(t));  // the stroke to the drill's tip
  return h;
}

double StokHaritasi::derinlik(const Vec3<double>& p, const HaritaTakimi& t) const {
  const double r = std::max(0.0, t.r);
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
      d = std::max(d, ust_[size_t(j * nx_ + i)] - (p.z + profil(e, t)));
    }
  return d;
}

}  // namespace zerka::cam

#pragma once
// Exact contact of a cutter of revolution with one triangle: its vertices, its facet and its
// three edges; the highest contact wins. Inline, for the inner loop of every drop-cutter query.
#include <cmath>
#include <cstdint>
#include <vector>

#include "zerka/cam/yol/kesici.h"
#include "zerka/cam/yol/ucgen_yuzey.h"

namespace zerka::cam::detay {

// Plain comparisons: std::fmax and std::fmin are library calls here.
inline double enBuyuk(double a, double b) { return a > b ? a : b; }
inline double enKucuk(double a, double b) { return a < b ? a : b; }

// A plane z = z + gx (x - x0) + gy (y - y0), taken from the lower left corner (x0, y0) of the box of
// what it covers, that nothing covered rises above; `olcek` is the size of the terms that went into
// it (for a rounding margin), infinite when there is no such plane with slopes within 100.
struct DuzlemSiniri {
  double z = 0, gx = 0, gy = 0, olcek = INFINITY;
};

// Builds a DuzlemSiniri for points with the given upward normal (of any length) over a box whose
// lower left corner is (x0, y0): every point covered goes through ekle.
class DuzlemKurucu {
 public:
  DuzlemKurucu(double nx, double ny, double nz, double x0, double y0) : x0_(x0), y0_(y0) {
    const double n = std::sqrt(nx * nx + ny * ny + nz * nz);
    var_ = n > 0 && nz >= 0.01 * n;
    if (!var_) return;
    gx_ = -nx / nz;
    gy_ = -ny / nz;
    g_ = std::fabs(gx_) + std::fabs(gy_);
  }
  void ekle(const Vec3<double>& v) {
    z_ = enBuyuk(z_, v.z - gx_ * (v.x - x0_) - gy_ * (v.y - y0_));
    terim_ = enBuyuk(terim_, std::fabs(v.z) + g_ * (std::fabs(v.x) + std::fabs(v.y)));
  }
  DuzlemSiniri bitir() const {
    const double olcek = terim_ + std::fabs(z_) + g_ * (std::fabs(x0_) + std::fabs(y0_));
    if (!var_ || !std::isfinite(olcek)) return {};
    return {z_, gx_, gy_, olcek};
  }

 private:
  double x0_, y0_, gx_ = 0, gy_ = 0, g_ = 0, z_ = -INFINITY, terim_ = 0;
  bool var_ = false;
};

// A triangle as the queries read it: vertices, unit normal facing up, XY box and top, and what
// the facet and edge tests would otherwise work out again for every query.
struct UcgenKaydi {
  Vec3<double> p[3];
  Vec3<double> n;
  double minX, minY, maxX, maxY, maxZ;
  // Facet: the slope of its plane (|n_xy| / n_z), the unit XY direction down it (-n_xy / |n_xy|),
  // and twice its signed XY area. egimli: |n_xy| is above 1e-15, so the direction exists.
  double egim, yonX, yonY, alan2;
  // Edge k, from p[k] to p[(k + 1) % 3]: unit XY direction, XY length, rise per XY length.
  // kenarDik[k]: its XY length squared is below 1e-24 (vertical; its top vertex decides).
  // kmKok[k]: sqrt(1 + km[k]^2).
  double kux[3], kuy[3], kL[3], km[3], kmKok[3];
  DuzlemSiniri duzlem;  // its own plane, from (minX, minY)
  bool egimli;
  bool kenarDik[3];
};

UcgenKaydi kayitYap(const Ucgen& u);

// The lines of a triangle's three edges in XY, facing out: for a point (x, y), no point of the
// triangle's XY projection is nearer than nx[k] x + ny[k] y - c[k] for any k. c[k] is raised by a
// thousand times the rounding of that sum for a point near the triangle (within its size or so; a
// ball far larger than that has a margin of its own, see kureyeUlasamaz), of the unit direction
// along the edge and of where the third vertex lies. All three are left out (nx = ny = 0, c
// infinite) where the sense the vertices turn in is not sure from the rounded area, or an edge is
// vertical: a point then has only its box's distance.
struct KenarDogrulari {
  double nx[3], ny[3], c[3];
};
KenarDogrulari kenarDogrulari(const UcgenKaydi& u);

// Node of the tree: XY box and highest z of its triangles. A leaf holds `sayi` triangles from
// `ilk`; an inner node (sayi == 0) has its children at its own index + 1 and at `ilk`.
struct AgacDugumu {
  double minX, minY, maxX, maxY, maxZ;
  uint32_t ilk, sayi;
  DuzlemSiniri duzlem;  // over its triangles, from (minX, minY)
};

struct UcgenAgaci {
  std::vector<AgacDugumu> dugumler;
  std::vector<UcgenKaydi> ucgenler;  // in leaf order
  std::vector<uint32_t> ilkUcgen;    // per node, the first triangle (in leaf order) under it
  std::vector<KenarDogrulari> kenarlar;  // per triangle (in leaf order), its edges' lines
};

UcgenAgaci agacKur(const std::vector<Ucgen>& ucgenler);

// ---- the outline ----------------------------------------------------------------------------

inline int parcaBul(const Profil& p, double r) {
  int i = 0;
  while (i + 1 < p.sayi && r > p.parca[i].r1) ++i;
  return i;
}

inline double parcaYuksekligi(const ProfilParcasi& q, double r) {
  if (q.rho == 0) return q.h0 + q.egim * (r - q.r0);
  const double u = r - q.mr;
  return q.mh - std::sqrt(enBuyuk(0.0, q.rho * q.rho - u * u));
}

// The outline's height at r, as parcaYuksekligi on the piece parcaBul picks; on a ball the one
// arc's expression without its centre's distance from the axis, 0 (r - 0 is r).
inline double profilYuksekligi(const Profil& p, double r) {
  if (!p.kure) return parcaYuksekligi(p.parca[parcaBul(p, r)], r);
  const ProfilParcasi& q = p.parca[0];
  return q.mh - std::sqrt(enBuyuk(0.0, q.rho * q.rho - r * r));
}

// First and second derivative of the outline at r (the slope is very large at a vertical end).
inline void parcaEgimi(const ProfilParcasi& q, double r, double& h1, double& h2) {
  if (q.rho == 0) {
    h1 = q.egim;
    h2 = 0;
    return;
  }
  const double u = r - q.mr;
  const double k = enBuyuk(q.rho * q.rho - u * u, 1e-300);
  const double s = std::sqrt(k);
  h1 = u / s;
  h2 = q.rho * q.rho / (k * s);
}

inline double parcaBasEgimi(const ProfilParcasi& q) {
  if (q.rho == 0) return q.egim;
  double h1, h2;
  parcaEgimi(q, q.r0, h1, h2);
  return h1;
}

inline double parcaSonEgimi(const ProfilParcasi& q) {
  if (q.rho == 0) return q.egim;
  if (q.r1 >= q.mr + q.rho * (1 - 1e-12)) return INFINITY;
  double h1, h2;
  parcaEgimi(q, q.r1, h1, h2);
  return h1;
}

// Distance from the axis where a plane of slope sigma (>= 0) touches the outline.
inline double yuzeyTemasYaricapi(const Profil& p, double sigma, int& parca) {
  for (int i = 0; i < p.sayi; ++i) {
    const ProfilParcasi& q = p.parca[i];
    parca = i;
    if (q.rho == 0) {
      if (sigma <= q.egim) return q.r0;
      continue;
    }
    if (sigma <= q.basEgim) return q.r0;
    if (sigma <= q.sonEgim) return q.mr + q.rho * sigma / std::sqrt(1 + sigma * sigma);
  }
  parca = p.sayi - 1;
  return p.R;
}

// Whether the outline's height, as computed, never falls as r grows, and is never below 0: every
// piece is monotone where parcaBul picks it (a line rising, an arc right of its centre) and no piece
// starts below where the one before it ends. Then a node's bound is never above its parent's.
inline bool yukseklikMonoton(const Profil& p) {
  if (p.sayi == 0 || !(parcaYuksekligi(p.parca[0], 0.0) >= 0)) return false;
  for (int i = 0; i < p.sayi; ++i) {
    const ProfilParcasi& q = p.parca[i];
    const double alt = i == 0 ? 0.0 : std::nextafter(p.parca[i - 1].r1, INFINITY);
    if (q.rho == 0 ? !(q.egim >= 0) : !(q.mr <= alt)) return false;
    if (i + 1 < p.sayi &&
        !(parcaYuksekligi(q, q.r1) <= parcaYuksekligi(p.parca[i + 1], std::nextafter(q.r1, INFINITY))))
      return false;
  }
  return true;
}

// Whether the outline is one ball (see Profil::kure).
inline bool tekKure(const Profil& p) {
  if (p.sayi != 1 || !p.monoton) return false;
  const ProfilParcasi& q = p.parca[0];
  return q.rho > 0 && q.rho == p.R && q.mr == 0 && q.r0 == 0 && q.r1 == p.R && q.mh == q.rho &&
         std::isinf(q.sonEgim);
}

// Whether something no higher than `tepe` at squared distance d2 (0 < d2 <= R^2) from a ball's axis
// surely cannot lift the cutter above `enIyi`, decided without square roots: the ball's outline is
// at least d2 / 2R high there, and the margin covers the rounding of the exact test (at most a
// few hundredths of a millionth of R, near the rim), so it never says so where that test would not.
inline bool kureyeUlasamaz(const Profil& p, double tepe, double enIyi, double d2) {
  const double fark = tepe - enIyi, alt = d2 * (0.5 / p.R);
  return fark < alt && fark < alt - 1e-6 * (1 + p.R + std::fabs(tepe));  // the margin only lowers it
}

// ---- contacts with one triangle -------------------------------------------------------------

struct Arama {
  double cx, cy;  // cutter axis
  double enIyi;   // highest lowest-point height so far
  TemasNoktasi temas;
  uint32_t ucgen = ~0u;  // the triangle (in leaf order) that gave enIyi
};

inline void adayKaydet(Arama& a, double z, double x, double y, double tz, TemasTipi tip) {
  if (z > a.enIyi) {
    a.enIyi = z;
    a.temas.konum = {x, y, tz};
    a.temas.tip = tip;
  }
}

inline void koseTemasi(const Profil& p, Arama& a, const Vec3<double>& v) {
  const double dx = v.x - a.cx, dy = v.y - a.cy;
  const double r2 = dx * dx + dy * dy;
  if (r2 > p.R * p.R) return;
  if (v.z <= a.enIyi) return;
  const double r = std::sqrt(r2);
  const double z = v.z - profilYuksekligi(p, r);
  adayKaydet(a, z, v.x, v.y, v.z, TemasTipi::Kose);
}

// Where the facet's plane touches the outline, for the facet test: the offset from the axis (r times
// the direction down the facet) and the outline's height there. It depends on the triangle and the
// outline alone.
struct YuzeyTemasYeri {
  double ox = 0, oy = 0, h = 0;
};

inline YuzeyTemasYeri yuzeyTemasYeri(const Profil& p, const UcgenKaydi& u) {
  int parca = 0;
  double r = 0, ux = 0, uy = 0;
  if (u.egimli) {
    r = yuzeyTemasYaricapi(p, u.egim, parca);
    ux = u.yonX;
    uy = u.yonY;
  }
  return {r * ux, r * uy, parcaYuksekligi(p.parca[parca], r)};
}

inline void yuzeyTemasi(Arama& a, const UcgenKaydi& u, const YuzeyTemasYeri& t) {
  const Vec3<double>& n = u.n;
  if (n.z < 1e-12) return;  // vertical: its edges and vertices decide
  const double x = a.cx + t.ox, y = a.cy + t.oy;
  // Inside the triangle's XY projection (edges count as inside).
  const Vec3<double>& A = u.p[0];
  const Vec3<double>& B = u.p[1];
  const Vec3<double>& C = u.p[2];
  const double d = u.alan2;
  const double w1 = ((B.x - x) * (C.y - y) - (C.x - x) * (B.y - y)) / d;
  const double w2 = ((C.x - x) * (A.y - y) - (A.x - x) * (C.y - y)) / d;
  const double w3 = 1.0 - w1 - w2;
  if (!(w1 >= 0 && w2 >= 0 && w3 >= 0)) return;
  const double tz = A.z - (n.x * (x - A.x) + n.y * (y - A.y)) / n.z;
  adayKaydet(a, tz - t.h, x, y, tz, TemasTipi::Yuzey);
}

inline void yuzeyTemasi(const Profil& p, Arama& a, const UcgenKaydi& u) {
  if (u.n.z < 1e-12) return;
  yuzeyTemasi(a, u, yuzeyTemasYeri(p, u));
}

// Where f(tau) = M tau - h(sqrt(d2 + tau^2)) peaks for tau in [0, w] (M >= 0). Its derivative
// g = M - h'(r) tau / r falls monotonically (h is convex and rising), so the pieces are walked
// outwards from the axis's distance until g turns negative within one; there the root has a closed
// form on a line and on an arc centred on the axis, and is found by Newton steps kept inside the
// piece's bracket on a bull-nose corner, whose section has no closed form.
inline double kenarTepesi(const Profil& p, double M, double d2, double w) {
  if (M <= 0) return 0;
  const double d = std::sqrt(d2);
  for (int i = parcaBul(p, d); i < p.sayi; ++i) {
    const ProfilParcasi& q = p.parca[i];
    const double ra = enBuyuk(q.r0, d);
    if (q.r1 <= ra) continue;
    const double ta = std::sqrt(enBuyuk(ra * ra - d2, 0.0));
    const double tb = i + 1 == p.sayi ? w : std::sqrt(enBuyuk(q.r1 * q.r1 - d2, 0.0));
    const double son = q.sonEgim;
    if (!std::isinf(son) && M - son * tb / q.r1 > 0) continue;  // still rising at the piece's end
    double t;
    if (q.rho == 0) {
      const double k2 = q.egim * q.egim - M * M;
      t = k2 > 0 ? d * M / std::sqrt(k2) : ta;
    } else if (q.mr == 0) {
      t = M * std::sqrt(enBuyuk(q.rho * q.rho - d2, 0.0)) / std::sqrt(1 + M * M);
    } else {
      double alt = ta, ust = tb;
      t = 0.5 * (alt + ust);
      for (int k = 0; k < 100; ++k) {
        const double r = std::sqrt(d2 + t * t);
        double h1, h2;
        parcaEgimi(q, r, h1, h2);
        const double c = t / r;
        const double g = M - h1 * c;
        const double dg = -(h2 * c * c + h1 * d2 / (r * r * r));
        if (g > 0)
          alt = t;
        else if (g < 0)
          ust = t;
        else
          break;
        double yeni = dg < 0 ? t - g / dg : 0.5 * (alt + ust);
        if (!(yeni > alt && yeni < ust)) yeni = 0.5 * (alt + ust);
        const double adim = std::fabs(yeni - t);
        t = yeni;
        if (adim <= 1e-15 * (1.0 + t) || ust - alt <= 1e-15 * (1.0 + t)) break;
      }
    }
    return enKucuk(enBuyuk(t, ta), tb);
  }
  return w;
}

// Edge P1-P2 against the outline. In the vertical plane of the edge, at distance d from the
// axis, the cutter's lower boundary is h(sqrt(d^2 + t^2)) over the along-edge coordinate t, and
// the edge is the line z = z0 + m t. The cutter rests at the maximum of f(t) = m t - h(r(t)),
// which is concave: its peak over the whole chord, clamped to the edge, is the contact.
inline void kenarTemasi(const Profil& p, Arama& a, const UcgenKaydi& u, int k) {
  const Vec3<double>& P1 = u.p[k];
  const Vec3<double>& P2 = u.p[k == 2 ? 0 : k + 1];
  if (P1.z <= a.enIyi && P2.z <= a.enIyi) return;
  if (u.kenarDik[k]) return;  // vertical edge: its top vertex decides
  const double L = u.kL[k];
  const double ux = u.kux[k], uy = u.kuy[k];
  const double qx = a.cx - P1.x, qy = a.cy - P1.y;
  const double s = qx * ux + qy * uy;  // foot of the axis along the edge
  const double d = qx * uy - qy * ux;  // signed distance of the axis from the edge's line
  const double R = p.R;
  const double d2 = d * d;
  if (d2 >= R * R) return;
  // Every point of the edge is at least |d| from the axis, where the outline is at its lowest. On a
  // ball that height is R - w (sqrt(|d|^2) is |d| to the bit, |d|^2 is d2).
  const double w = std::sqrt(R * R - d2);
  const double ad = std::fabs(d);
  const double enAlt = p.kure ? p.parca[0].mh - w : parcaYuksekligi(p.parca[parcaBul(p, ad)], ad);
  if (enBuyuk(P1.z, P2.z) - enAlt <= a.enIyi) return;
  const double t1 = -s, t2 = L - s;
  const double lo = enBuyuk(t1, -w), hi = enKucuk(t2, w);
  if (!(lo < hi)) return;
  const double m = u.km[k];
  // On a ball kenarTepesi's closed form for an arc centred on the axis, with its square roots
  // (|d|, the chord's half w, sqrt(1 + m^2)) already at hand.
  const double M = std::fabs(m);
  const double tepe = !p.kure  ? kenarTepesi(p, M, d2, w)
                      : M <= 0 ? 0
                               : enKucuk(enBuyuk(M * w / u.kmKok[k], 0.0), w);
  const double t = enKucuk(enBuyuk(m < 0 ? -tepe : tepe, lo), hi);
  // At an end of the edge the contact is a vertex, which the vertex test reports.
  if ((t == lo && lo == t1) || (t == hi && hi == t2)) return;
  const double r = enKucuk(std::sqrt(d2 + t * t), R);
  const int i = parcaBul(p, r);
  const double tz = P1.z + m * (t - t1);
  const double z = tz - parcaYuksekligi(p.parca[i], r);
  adayKaydet(a, z, P1.x + ux * (t - t1), P1.y + uy * (t - t1), tz, p.parca[i].kenarTipi);
}

inline double kutuUzaklikKare(const Arama& a, double minX, double minY, double maxX, double maxY) {
  const double dx = enBuyuk(enBuyuk(minX - a.cx, a.cx - maxX), 0.0);
  const double dy = enBuyuk(enBuyuk(minY - a.cy, a.cy - maxY), 0.0);
  return dx * dx + dy * dy;
}

// Whether anything up to height `tepe`, at least sqrt(d2) from the axis, can still lift the
// cutter: the outline is at least h(sqrt(d2)) high there.
inline bool kaldirabilir(const Profil& p, const Arama& a, double tepe, double d2) {
  if (tepe <= a.enIyi) return false;
  if (d2 > p.R * p.R) return false;
  if (d2 == 0) return true;
  if (p.kure && kureyeUlasamaz(p, tepe, a.enIyi, d2)) return false;
  const double d = std::sqrt(d2);
  return tepe - profilYuksekligi(p, d) > a.enIyi;
}

// Whether nothing in the box [minX, maxX] x [minY, maxY] under plane bound `d` can surely lift a
// ball above `enIyi`, decided without square roots. Every contact is some point q of the box no
// higher than the plane, where the ball's outline is at least |q - axis|^2 / 2b high for
// b = R (R - sqrt(R^2 - r^2) = r^2 / (R + sqrt(R^2 - r^2))), or for a smaller b given (see
// kureYarisi). That bound, plane minus paraboloid, is concave and separable in x and y, so its
// highest value over the box is the sum of two clamped one-dimensional peaks. The margin, a
// millionth of the size of every term, covers the rounding of this bound and of the contact tests
// (see kureyeUlasamaz) many times over.
inline bool duzlemeUlasamaz(const Profil& p, const Arama& a, double minX, double minY, double maxX,
                            double maxY, const DuzlemSiniri& d, double b) {
  const double k = 0.5 / b;
  const double dx = enBuyuk(minX - a.cx, enKucuk(maxX - a.cx, b * d.gx));
  const double dy = enBuyuk(minY - a.cy, enKucuk(maxY - a.cy, b * d.gy));
  const double ust = d.z + d.gx * (a.cx - minX) + d.gy * (a.cy - minY) + (d.gx * dx - k * dx * dx) +
                     (d.gy * dy - k * dy * dy);
  if (!(ust < a.enIyi)) return false;  // the margin only raises it
  const double olcek = 1 + p.R + std::fabs(ust) + d.olcek +
                       (std::fabs(d.gx) + std::fabs(d.gy)) * (std::fabs(a.cx) + std::fabs(a.cy));
  return ust + 1e-6 * olcek < a.enIyi;
}
inline bool duzlemeUlasamaz(const Profil& p, const Arama& a, double minX, double minY, double maxX,
                            double maxY, const DuzlemSiniri& d) {
  return duzlemeUlasamaz(p, a, minX, minY, maxX, maxY, d, p.R);
}

// The b of duzlemeUlasamaz for points at least sqrt(d2) from a ball's axis (d2 <= R^2): there the
// outline's r^2 / (R + sqrt(R^2 - r^2)) is at least r^2 / (R + sqrt(R^2 - d2)), a paraboloid
// steeper than the one that holds everywhere, up to twice as steep at the rim. The root's rounding
// (a few hundredths of a millionth of R near the rim) is within the bound's margin.
inline double kureYarisi(const Profil& p, double d2) {
  return 0.5 * (p.R + std::sqrt(enBuyuk(p.R * p.R - d2, 0.0)));
}

// The contacts of ucgenTemasi, without its tests of whether u can lift the cutter at all; `yer`,
// when given, is yuzeyTemasYeri(p, u).
inline void ucgenTemaslari(const Profil& p, Arama& a, const UcgenKaydi& u, bool ilkYeter = false,
                           const YuzeyTemasYeri* yer = nullptr) {
  const double bas = a.enIyi;
  if (yer)
    yuzeyTemasi(a, u, *yer);
  else
    yuzeyTemasi(p, a, u);
  for (int j = 0; j < 3 && !(ilkYeter && a.enIyi > bas); ++j) koseTemasi(p, a, u.p[j]);
  for (int j = 0; j < 3 && !(ilkYeter && a.enIyi > bas); ++j) kenarTemasi(p, a, u, j);
}

// With `ilkYeter` it stops at the first contact above the height it started from (each contact only
// raises it, so the rest cannot bring it back down): enough to tell whether u lifts the cutter there.
inline void ucgenTemasi(const Profil& p, Arama& a, const UcgenKaydi& u, bool ilkYeter = false) {
  const double d2 = kutuUzaklikKare(a, u.minX, u.minY, u.maxX, u.maxY);
  if (!kaldirabilir(p, a, u.maxZ, d2)) return;
  // Every point of the triangle is at least as far from the axis as its box.
  if (p.kure && duzlemeUlasamaz(p, a, u.minX, u.minY, u.maxX, u.maxY, u.duzlem, kureYarisi(p, d2))) return;
  ucgenTemaslari(p, a, u, ilkYeter);
}

// Drops the cutter along its axis through the whole tree; `a.enIyi` starts at the lowest point's
// starting height. With `ilkYeter` the walk stops at the first contact above it (enough to tell
// whether the cutter would cut at that height).
void agactaDusur(const Profil& p, const UcgenAgaci& agac, Arama& a, bool ilkYeter = false);

// The part of the tree within the cutter's radius of a rectangle: every node that a cutter standing
// in it could reach, with its children as indices (-1 for a child beyond the radius from the whole
// rectangle). A walk from a point of the rectangle over it makes the very moves the walk over the
// whole tree makes, only without looking at the nodes that walk would skip as out of reach; many
// queries close together so share one descent from the root and read few, nearby nodes.
struct YerelAgac {
  struct Dugum {
    double minX, minY, maxX, maxY, maxZ;
    DuzlemSiniri duzlem;
    int32_t sol, sag;    // children, -1 when out of reach
    uint32_t ilk, sayi;  // a leaf's triangles, as in the whole tree
    // Where the walk goes on from each child, when the outline's height never falls as r grows:
    // past the child's chain of single-child nodes to the node at its end (-1 when that node has
    // no child in reach, so nothing comes of the child). Such a chain's bounds only fall along it
    // and nothing between its pops changes the best height, so popping the end node against its
    // own bound decides as popping every node of the chain would.
    int32_t solSon, sagSon;
  };
  std::vector<Dugum> dugumler;
  double minX = 1, minY = 1, maxX = 0, maxY = 0;  // the rectangle (empty until built)
  // Where the walks start: the root, or, when the outline's height never falls as r grows, the end
  // of the chain of nodes from the root that keep one child each. Every node on that chain holds the
  // node at its end, so it promises at least as much, and the walk would pass it anyway.
  uint32_t baslangic = 0;

  // Collects the nodes for the rectangle [x0, x1] x [y0, y1], widened by a hair so that points
  // interpolated between its corners still fall inside.
  void kur(const Profil& p, const UcgenAgaci& agac, double x0, double y0, double x1, double y1);
  bool kapsar(double x, double y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }

 private:
  int32_t ekle(const UcgenAgaci& agac, uint32_t dugum, double R2);
  int32_t zincirSonu(int32_t dugum) const;
  bool ulasir(const AgacDugumu& d, double R2) const;
};

// As agactaDusur, over the local tree when it holds the point (else over the whole tree).
void yereldeDusur(const Profil& p, const UcgenAgaci& agac, const YerelAgac* yerel, Arama& a,
                  bool ilkYeter = false);

// The triangles within the cutter's reach of a rectangle, in leaf order, with the box and top of
// each side by side. A query in the rectangle tests these in a row instead of walking a tree: for a
// small ball over a small rectangle they are few, and a row of them costs less than the walk's
// bounds.
struct YakinUcgenler {
  std::vector<uint32_t> ucgen;
  // Padded to whole blocks with boxes out of every reach; pay: kureyeUlasamaz's margin for the top;
  // dz, dgx, dgy, dolcek: the triangle's DuzlemSiniri.
  std::vector<double> minX, minY, maxX, maxY, maxZ, pay, dz, dgx, dgy, dolcek;
  // kx[k], ky[k], kc[k]: the triangle's KenarDogrulari (padding: none).
  std::vector<double> kx[3], ky[3], kc[3];
  std::vector<YuzeyTemasYeri> yer;  // yuzeyTemasYeri of each
  // Blocks of kBlok consecutive ones (close together, being in leaf order): the box and top of each,
  // padded to a multiple of four blocks as above; bpay as pay.
  static constexpr size_t kBlok = 8;
  std::vector<double> bminX, bminY, bmaxX, bmaxY, bmaxZ, bpay;
  double x0 = 1, y0 = 1, x1 = 0, y1 = 0;  // the rectangle (empty until built)

  // Gathers them for [x0, x1] x [y0, y1], widened by a hair as YerelAgac::kur widens; false (and
  // empty) when there are more than `enCok`.
  bool kur(const Profil& p, const UcgenAgaci& agac, double x0, double y0, double x1, double y1, size_t enCok);
  bool kapsar(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// Room for one query's triangles of a list that pass the first tests (see listedeDusur): a thread's
// own, so that threads share a list.
struct ListeAlani {
  std::vector<std::pair<double, uint32_t>> aday;
  std::vector<uint32_t> gecen;
  // Room for a query in `l`.
  void hazirla(const YakinUcgenler& l) {
    if (aday.size() < l.minX.size() + 4) aday.resize(l.minX.size() + 4);
    if (gecen.size() < l.minX.size()) gecen.resize(l.minX.size());
  }
};

// Whether triangle i (in leaf order) comes before triangle k in the walk from (a.cx, a.cy): at the
// node where their paths part, the walk takes first the child whose bound is not below the other's.
// Only for two triangles that both lift the cutter there (so that neither child is out of reach).
bool yuruyusteOnce(const Profil& p, const UcgenAgaci& agac, const Arama& a, uint32_t i, uint32_t k);

// listedeDusur's first tests, on the blocks of `l` and then on the triangles of the blocks that pass:
// within reach of (x, y), the top above `esik` and not surely under it for a ball of radius R
// (kureyeUlasamaz: for a block at its box's distance, for a triangle at the larger of its box's
// distance and its distance outside the lines of its KenarDogrulari, which outside an edge is far
// nearer the truth). Writes the places in `l` of the triangles that pass to `gecen`, in order, and
// returns their count. `genis`: four at a time where the processor has AVX2, else two.
size_t ilkEleme(const YakinUcgenler& l, double x, double y, double esik, double R, uint32_t* gecen,
                bool genis);

// ucgenTemaslari (without ilkYeter) on four triangles for a ball (Profil::kure), each from a.enIyi,
// four at a time where the processor has AVX2: b[i] ends as a copy of `a` would after
// ucgenTemaslari(p, copy, *u[i], false, yer[i]), to the bit. Returns false, doing nothing, on a
// processor without AVX2 or for another outline.
bool dortUcgenTemaslari(const Profil& p, const Arama& a, const UcgenKaydi* const u[4],
                        const YuzeyTemasYeri* const yer[4], Arama b[4]);

// As ipucuylaDusur for a point in the rectangle of `l` and a ball (Profil::kure), with the same
// height and contact: every triangle of the list is tested that could lift the
// cutter to the best height so far or above it, and of two that lift it to the same height with
// different contacts, the one the walk comes to first keeps it (a.ucgen, the triangle, may be
// another that gives the very same contact).
// `alan` has room for a query in `l` (ListeAlani::hazirla).
void listedeDusur(const Profil& p, const UcgenAgaci& agac, const YakinUcgenler& l, ListeAlani& alan, Arama& a,
                  uint32_t ipucu);

// As yereldeDusur, given `ipucu`, a triangle that likely touches here too (a neighbouring query's),
// or ~0u. Where every bound of the walk holds (a monotone outline) the walk starts just below that
// triangle's own height here: that is at most the result, so the walk skips only nodes and
// contacts not above what it has found by then, which the walk from the start passes without
// recording either; it finds the same highest contact first and records it, and its triangle, alike.
void ipucuylaDusur(const Profil& p, const UcgenAgaci& agac, const YerelAgac* yerel, Arama& a, uint32_t ipucu);

// The side of the square tiles a batch of n points spread over a gx x gy box is dropped by, 0 for
// none (below 256 points): about 64 points to a tile where they lie evenly and no tile narrower
// than the radius, unless that leaves fewer than eight tiles a thread; then narrower, while the
// tiles stay below one for every 16 points, so that every thread gets several.
double karoKenari(long n, double gx, double gy, double R, int isler);

// Whether square tiles of side `kenar` are worth a local tree each over a surface whose XY box is
// that of `kok`: only when what a tile reaches (the tile grown by R all round) is at most a quarter
// of the surface. A tile reaching more would copy most of the tree for a walk that skips little of
// it, and the copying, once per tile, would grow with the number of tiles (and so of threads).
bool yerelAgacOder(double kenar, double R, const AgacDugumu& kok);

// Whether a ball's tiles of side `kenar` are worth a list of the triangles each reaches
// (YakinUcgenler) in place of a local tree: where the triangles spread evenly over the surface's XY
// box, the list would hold at most kListeOrtalama. A tile whose list would be longer than
// kListeAzami (crowded triangles) takes a local tree.
inline constexpr double kListeOrtalama = 512;
inline constexpr size_t kListeAzami = 4096;
bool listeOder(double kenar, double R, const UcgenAgaci& agac);

// For tx x ty tiles, tile k (row k / tx, column k % tx), the place of each along a Z-order curve:
// every run of consecutive places is a compact patch of tiles, not a strip.
std::vector<uint32_t> karoSirasi(long tx, long ty);

// Runs of consecutive tiles for the threads to take one at a time: starts, and the end (karo) last.
// Four tiles (a patch of two by two along the curve), fewer once a run would be more than a share
// (one in twice the threads) of what is left, down to single tiles at the end: short, so that a
// thread slowed by another program holds up little, and the threads finish close together.
std::vector<uint32_t> karoParcalari(long karo, int isler);

// The height of the lowest point of the cutter standing at (x, y) on triangle u alone, -1e300
// when it does not reach u.
inline double ucgenYuksekligi(const Profil& p, const UcgenKaydi& u, double x, double y) {
  Arama a{x, y, -1e300, {}};
  ucgenTemasi(p, a, u);
  return a.enIyi;
}

}  // namespace zerka::cam::detay

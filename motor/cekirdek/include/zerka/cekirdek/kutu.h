#pragma once
// Axis-aligned and oriented boxes, screen projection and picking-ray geometry, header-only.
// Screen points are ImVec2 pixels, x to the right and y downwards.
#include <imgui.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>

#include "zerka/cekirdek/matematik.h"

namespace zerka {

// Axis-aligned box in float; a default box is empty (min = +F, maks = -F).
struct SinirKutusu {
  Vec3<float> min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                  std::numeric_limits<float>::max()};
  Vec3<float> maks{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                   -std::numeric_limits<float>::max()};

  // Valid when maks >= min on every axis; NaN coordinates make it invalid.
  bool gecerli() const { return maks.x >= min.x && maks.y >= min.y && maks.z >= min.z; }

  // Grows the box to hold p; a NaN coordinate of p changes nothing.
  void genislet(const Vec3<float>& p) {
    if (p.x < min.x) min.x = p.x;
    if (p.y < min.y) min.y = p.y;
    if (p.z < min.z) min.z = p.z;
    if (p.x > maks.x) maks.x = p.x;
    if (p.y > maks.y) maks.y = p.y;
    if (p.z > maks.z) maks.z = p.z;
  }

  Vec3<float> boyut() const { return gecerli() ? maks - min : Vec3<float>{}; }
  Vec3<float> merkez() const { return gecerli() ? (min + maks) * 0.5f : Vec3<float>{}; }
  float kosegen() const { return boyut().uzunluk(); }
};

// Oriented box as eight corners: 0-3 around the -w face, 4-7 around the +w face in the same
// turning order. A failed builder returns the default value (all zero, gecerli false).
struct YonluKutu {
  std::array<Vec3<float>, 8> kose{};
  bool gecerli = false;
};

// Picking ray; `yon` is of unit length when built by ekrandanIsin.
struct Isin {
  Vec3<float> baslangic{};
  Vec3<float> yon{};
};

using Matris3d = std::array<std::array<double, 3>, 3>;

inline YonluKutu kutuMerkezEksenlerden(const Vec3<float>& c, const Vec3<float>& u, const Vec3<float>& v,
                                       const Vec3<float>& w) {
  YonluKutu k;
  k.kose[0] = c - u - v - w;
  k.kose[1] = c + u - v - w;
  k.kose[2] = c + u + v - w;
  k.kose[3] = c - u + v - w;
  k.kose[4] = c - u - v + w;
  k.kose[5] = c + u - v + w;
  k.kose[6] = c + u + v + w;
  k.kose[7] = c - u + v + w;
  k.gecerli = true;
  return k;
}

inline YonluKutu kutuSinirKutusundan(const SinirKutusu& s) {
  if (!s.gecerli()) return {};
  const Vec3<float> c = s.merkez();
  const Vec3<float> h = s.boyut() * 0.5f;
  return kutuMerkezEksenlerden(c, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, h.z});
}

// Eigenvectors of a symmetric 3x3 matrix by at most 12 Jacobi rotations; returned in the column
// order of the accumulated rotation, not sorted by eigenvalue.
inline std::array<Vec3<float>, 3> jacobiOzvektorleri(Matris3d A) {
  Matris3d V{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  for (int tur = 0; tur < 12; ++tur) {
    int p = 0, q = 1;
    double g = std::fabs(A[0][1]);
    if (std::fabs(A[0][2]) > g) {
      p = 0;
      q = 2;
      g = std::fabs(A[0][2]);
    }
    if (std::fabs(A[1][2]) > g) {
      p = 1;
      q = 2;
      g = std::fabs(A[1][2]);
    }
    if (g < 1e-12) break;
    const double teta = 0.5 * std::atan2(2.0 * A[p][q], A[q][q] - A[p][p]);
    const double c = std::cos(teta), s = std::sin(teta);
    for (int j = 0; j < 3; ++j) {
      const double a = A[j][p], b = A[j][q];
      A[j][p] = c * a - s * b;
      A[j][q] = s * a + c * b;
    }
    for (int k = 0; k < 3; ++k) {
      const double a = A[p][k], b = A[q][k];
      A[p][k] = c * a - s * b;
      A[q][k] = s * a + c * b;
    }
    for (int l = 0; l < 3; ++l) {
      const double a = V[l][p], b = V[l][q];
      V[l][p] = c * a - s * b;
      V[l][q] = s * a + c * b;
    }
  }
  std::array<Vec3<float>, 3> r;
  for (int k = 0; k < 3; ++k)
    r[k] = {static_cast<float>(V[0][k]), static_cast<float>(V[1][k]), static_cast<float>(V[2][k])};
  return r;
}

// Box along three given unit axes that holds every point (projections of the points themselves).
inline YonluKutu kutuEksenlerleSar(std::span<const Vec3<float>> noktalar,
                                   const std::array<Vec3<float>, 3>& e) {
  float lo[3] = {1e30f, 1e30f, 1e30f};
  float hi[3] = {-1e30f, -1e30f, -1e30f};
  for (const Vec3<float>& p : noktalar) {
    for (int k = 0; k < 3; ++k) {
      const float d = p.nokta(e[k]);
      if (d < lo[k]) lo[k] = d;
      if (d > hi[k]) hi[k] = d;
    }
  }
  const Vec3<float> c =
      e[0] * ((lo[0] + hi[0]) / 2) + e[1] * ((lo[1] + hi[1]) / 2) + e[2] * ((lo[2] + hi[2]) / 2);
  return kutuMerkezEksenlerden(c, e[0] * ((hi[0] - lo[0]) / 2), e[1] * ((hi[1] - lo[1]) / 2),
                               e[2] * ((hi[2] - lo[2]) / 2));
}

// Box along the principal axes of the points.
inline YonluKutu kutuPcaIle(std::span<const Vec3<float>> noktalar) {
  if (noktalar.empty()) return {};
  Vec3<float> toplam;
  for (const Vec3<float>& p : noktalar) toplam += p;
  const Vec3<float> mu = toplam / static_cast<float>(noktalar.size());
  Matris3d C{};
  for (const Vec3<float>& p : noktalar) {
    const Vec3<float> d = p - mu;
    const double di[3] = {d.x, d.y, d.z};
    for (int i = 0; i < 3; ++i)
      for (int j = i; j < 3; ++j) C[i][j] += di[i] * di[j];
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < i; ++j) C[i][j] = C[j][i];
  return kutuEksenlerleSar(noktalar, jacobiOzvektorleri(C));
}

// Box whose first axis is `eksen`; the second follows `referans` when asked for and usable, else
// the main spread of the points across the first axis.
inline YonluKutu kutuEksenIle(std::span<const Vec3<float>> noktalar, const Vec3<float>& eksen,
                              bool referansKullan, const Vec3<float>& referans) {
  if (noktalar.empty() || eksen.uzunlukKare() < 1e-12f) return {};
  const Vec3<float> a0 = eksen.birim();
  Vec3<float> a1, a2;
  if (referansKullan && referans.uzunlukKare() > 1e-12f) {
    const Vec3<float> r = referans - a0 * a0.nokta(referans);
    if (r.uzunlukKare() < 1e-10f) {
      referansKullan = false;
    } else {
      a1 = r.birim();
      a2 = a0.capraz(a1).birim();
    }
  } else {
    referansKullan = false;
  }
  if (!referansKullan) {
    const Vec3<float> h = std::fabs(a0.x) < 0.9f ? Vec3<float>(1, 0, 0) : Vec3<float>(0, 1, 0);
    const Vec3<float> b1 = a0.capraz(h).birim();
    const Vec3<float> b2 = a0.capraz(b1).birim();
    const double n = static_cast<double>(noktalar.size());
    double m1 = 0, m2 = 0;
    for (const Vec3<float>& p : noktalar) {
      m1 += p.nokta(b1);
      m2 += p.nokta(b2);
    }
    m1 /= n;
    m2 /= n;
    double sxx = 0, sxy = 0, syy = 0;
    for (const Vec3<float>& p : noktalar) {
      const double x = p.nokta(b1) - m1;
      const double y = p.nokta(b2) - m2;
      sxx += x * x;
      sxy += x * y;
      syy += y * y;
    }
    const double tr = sxx + syy;
    const double det = sxx * syy - sxy * sxy;
    const double diskr = tr * tr / 4 - det;
    const double lambda = tr / 2 + std::sqrt(diskr > 0 ? diskr : 0.0);
    double ex = sxy, ey = lambda - sxx;
    if (std::fabs(ex) + std::fabs(ey) < 1e-9) {
      ex = 1;
      ey = 0;
    }
    const double len = std::sqrt(ex * ex + ey * ey);
    a1 = (b1 * static_cast<float>(ex / len) + b2 * static_cast<float>(ey / len)).birim();
    a2 = a0.capraz(a1).birim();
  }
  return kutuEksenlerleSar(noktalar, {a0, a1, a2});
}

// Absolute values of the components, largest first.
inline Vec3<float> kutuBoyutSirala(const Vec3<float>& v) {
  float a[3] = {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
  for (int i = 0; i < 2; ++i)
    for (int j = i + 1; j < 3; ++j)
      if (a[j] > a[i]) {
        const float t = a[i];
        a[i] = a[j];
        a[j] = t;
      }
  return {a[0], a[1], a[2]};
}

// Edge lengths of a box given by its corners (0 to 1, 3 and 4), largest first.
inline Vec3<float> kutuBoyutlari(const std::array<Vec3<float>, 8>& kose) {
  return kutuBoyutSirala({kose[0].mesafe(kose[1]), kose[0].mesafe(kose[3]), kose[0].mesafe(kose[4])});
}

// World point to viewport pixels; points behind the camera are not rejected.
inline ImVec2 ekranaIzdusum(const Mat4<float>& M, const Vec3<float>& p, float x0, float y0, float W,
                            float H) {
  const Vec4<float> q = M * Vec4<float>(p, 1.0f);
  const float w = std::fabs(q.w) < 1e-6f ? 1e-6f : q.w;
  const float tw = 1.0f / w;
  const float nx = q.x * tw, ny = q.y * tw;
  return ImVec2(x0 + (nx * 0.5f + 0.5f) * W, y0 + (ny * 0.5f + 0.5f) * H);
}

// Ray through normalised device (x, y), from the near plane towards the far plane.
inline Isin ekrandanIsin(const Mat4<float>& tersVP, float x, float y) {
  const Vec4<float> p0 = tersVP * Vec4<float>(x, y, 0.0f, 1.0f);
  const Vec4<float> p1 = tersVP * Vec4<float>(x, y, 1.0f, 1.0f);
  const Vec3<float> a = p0.xyz() * (1.0f / p0.w);
  const Vec3<float> b = p1.xyz() * (1.0f / p1.w);
  return {a, (b - a).birim()};
}

// Hit of the ray with a plane; `nokta` is written only on a hit (t >= 0).
inline bool isinDuzlemKesisimi(const Isin& isin, const Vec3<float>& duzlemNoktasi, const Vec3<float>& normal,
                               Vec3<float>& nokta) {
  const float d = isin.yon.nokta(normal);
  if (std::fabs(d) < 1e-6f) return false;
  const float t = (duzlemNoktasi - isin.baslangic).nokta(normal) / d;
  if (t < 0.0f) return false;
  nokta = isin.baslangic + isin.yon * t;
  return true;
}

// Parameter s of the point eksenBaslangic + eksenYonu * s closest to the ray's line; 0 when parallel.
inline float isinEksenYakinParametre(const Isin& isin, const Vec3<float>& eksenBaslangic,
                                     const Vec3<float>& eksenYonu) {
  const Vec3<float> w = isin.baslangic - eksenBaslangic;
  const float b = isin.yon.nokta(eksenYonu);
  const float d = isin.yon.nokta(w);
  const float e = eksenYonu.nokta(w);
  const float den = 1.0f - b * b;
  if (std::fabs(den) < 1e-5f) return 0.0f;
  return (e - b * d) / den;
}

// Signed turn of a and b about c: positive one way, negative the other, 0 when collinear.
inline float capraz2(const ImVec2& a, const ImVec2& b, const ImVec2& c) {
  return (a.x - c.x) * (b.y - c.y) - (b.x - c.x) * (a.y - c.y);
}

inline float manhattanMesafe2(const ImVec2& a, const ImVec2& b) {
  return std::fabs(a.x - b.x) + std::fabs(a.y - b.y);
}

inline float mesafe2(const ImVec2& a, const ImVec2& b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// Distance from p to the segment a-b; a zero-length segment measures to a.
inline float noktaParcaMesafe2(const ImVec2& p, const ImVec2& a, const ImVec2& b) {
  const float abx = b.x - a.x, aby = b.y - a.y;
  const float apx = p.x - a.x, apy = p.y - a.y;
  float t = (apx * abx + apy * aby) / (abx * abx + aby * aby + 1e-6f);
  if (t < 0.0f) t = 0.0f;
  if (t > 1.0f) t = 1.0f;
  return mesafe2(p, ImVec2(a.x + abx * t, a.y + aby * t));
}

}  // namespace zerka

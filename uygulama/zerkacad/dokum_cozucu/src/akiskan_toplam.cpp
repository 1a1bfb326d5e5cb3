// The pair sums one pair at a time, and the choice of the way for this processor.
#include "akiskan_toplam.h"

#include <algorithm>
#include <cmath>

namespace zerka::akiskan {

namespace {

// Sums over the half-open pair range u0 to u1 the dot product of (vx, vy, vz) minus the
// neighbour's velocity with the pair's gradient. v has a stride of four doubles per particle, and
// the fourth is not read here. An empty range gives 0.
double hizFarki(const uint32_t* J, const float* gx, const float* gy, const float* gz, uint32_t u0,
                uint32_t u1, const double* v, double vx, double vy, double vz) {
  double s[4] = {0.0, 0.0, 0.0, 0.0};
  uint32_t u = u0;
  const auto f = [&](uint32_t w) {
    const uint32_t j = J[w];
    return (vx - v[4 * size_t(j)]) * double(gx[w]) + (vy - v[4 * size_t(j) + 1]) * double(gy[w]) +
           (vz - v[4 * size_t(j) + 2]) * double(gz[w]);
  };
  // Pairs go to four partial sums in turn and the remainder goes to s[0]: with u0 = 0 and u1 = 10,
  // two blocks take 0 to 7, then 8 and 9 join s[0]. Changing this split or the grouping in the
  // return changes the rounding.
  for (; u + 4 <= u1; u += 4)
    for (int k = 0; k < 4; ++k) s[k] += f(u + k);
  for (; u < u1; ++u) s[0] += f(u);
  return (s[0] + s[1]) + (s[2] + s[3]);
}

double hiz(const float* gx, const float* gy, const float* gz, uint32_t u0, uint32_t u1, double vx, double vy,
           double vz) {
  double s[4] = {0.0, 0.0, 0.0, 0.0};
  uint32_t u = u0;
  const auto f = [&](uint32_t w) { return vx * double(gx[w]) + vy * double(gy[w]) + vz * double(gz[w]); };
  for (; u + 4 <= u1; u += 4)
    for (int k = 0; k < 4; ++k) s[k] += f(u + k);
  for (; u < u1; ++u) s[0] += f(u);
  return (s[0] + s[1]) + (s[2] + s[3]);
}

// Weights each gradient by ki plus the neighbour's kp. The three sums overwrite t rather than add
// to it.
void kappa(const uint32_t* J, const float* gx, const float* gy, const float* gz, uint32_t u0, uint32_t u1,
           const double* kp, double ki, double* t) {
  double s[3][4] = {};
  uint32_t u = u0;
  const auto ekle = [&](uint32_t w, int k) {
    const double c = ki + kp[J[w]];
    s[0][k] += double(gx[w]) * c;
    s[1][k] += double(gy[w]) * c;
    s[2][k] += double(gz[w]) * c;
  };
  for (; u + 4 <= u1; u += 4)
    for (int k = 0; k < 4; ++k) ekle(u + k, k);
  for (; u < u1; ++u) ekle(u, 0);
  for (int e = 0; e < 3; ++e) t[e] = (s[e][0] + s[e][1]) + (s[e][2] + s[e][3]);
}

// Equals kappa with a weight of 1, so it needs no neighbour index.
void gradyan(const float* gx, const float* gy, const float* gz, uint32_t u0, uint32_t u1, double* t) {
  double s[3][4] = {};
  uint32_t u = u0;
  const auto ekle = [&](uint32_t w, int k) {
    s[0][k] += double(gx[w]);
    s[1][k] += double(gy[w]);
    s[2][k] += double(gz[w]);
  };
  for (; u + 4 <= u1; u += 4)
    for (int k = 0; k < 4; ++k) ekle(u + k, k);
  for (; u < u1; ++u) ekle(u, 0);
  for (int e = 0; e < 3; ++e) t[e] = (s[e][0] + s[e][1]) + (s[e][2] + s[e][3]);
}

uint32_t adaylar(const double* xs, const double* ys, const double* zs, const uint32_t* run, int runSayisi,
                 uint32_t haric, double px, double py, double pz, double h2, uint32_t* aj, double* ar2) {
  // Every candidate is written and kept only when within h: no branch on the test.
  uint32_t n = 0;
  for (int r = 0; r < runSayisi; ++r)
    for (uint32_t j = run[2 * r]; j < run[2 * r + 1]; ++j) {
      const double dx = px - xs[j], dy = py - ys[j], dz = pz - zs[j];
      const double r2 = dx * dx + dy * dy + dz * dz;
      // A rejected candidate leaves n unchanged and the next one overwrites it, so aj and ar2 need
      // room for a rejected entry after the last kept one; the total length of the runs is always
      // enough.
      aj[n] = j;
      ar2[n] = r2;
      // The test is strict, so a distance of exactly h is dropped, as is the particle haric
      // itself.
      n += uint32_t(r2 < h2) & uint32_t(j != haric);
    }
  return n;
}

void cekirdek(uint32_t n, const double* ar2, double* w, double* f, double birH, double k, double k6h,
              double rMin) {
#pragma omp simd
  for (uint32_t u = 0; u < n; ++u) {
    const double r = std::sqrt(ar2[u]);
    const double q = r * birH;
    // Clamping replaces the branches of the piecewise cubic: q = 0.5 gives a = 0.5, b = 0 and w =
    // k / 4, while q >= 1 gives zero for both outputs.
    const double a = std::max(1.0 - q, 0.0), b = std::max(0.5 - q, 0.0);
    w[u] = k * (2.0 * a * a * a - 8.0 * b * b * b);
    // The bracket is a sixth of the derivative in q of the one in w. It vanishes at r = 0, where a
    // positive rMin avoids 0 / 0.
    f[u] = k6h * (4.0 * b * b - a * a) / std::max(r, rMin);
  }
}

}  // namespace

const CiftToplamlari& skalerCiftToplamlari() {
  static const CiftToplamlari t{hizFarki, hiz, kappa, gradyan, adaylar, cekirdek};
  return t;
}

const CiftToplamlari& ciftToplamlari() {
  // A null AVX2 table selects the scalar one. The choice is made on the first call and then kept.
  static const CiftToplamlari& t = avx2CiftToplamlari() ? *avx2CiftToplamlari() : skalerCiftToplamlari();
  return t;
}

}  // namespace zerka::akiskan

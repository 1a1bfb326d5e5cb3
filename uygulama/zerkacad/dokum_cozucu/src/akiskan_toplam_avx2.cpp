// The pair sums four pairs at a time with AVX2 (built with -mavx2, without fused multiply-adds, so
// every lane rounds as the one-by-one sums do): lane k holds partial sum k.
#include <immintrin.h>

#include <algorithm>
#include <cmath>

#include "akiskan_toplam.h"

namespace zerka::akiskan {

namespace {

// Reads g[0..3] from any alignment and widens them exactly, so the caller must have four pairs
// left: every vector loop here tests u + 4 <= u1 first.
inline __m256d dbl(const float* g) { return _mm256_cvtps_pd(_mm_loadu_ps(g)); }


double hizFarki(const uint32_t* J, const float* gx, const float* gy, const float* gz, uint32_t u0,
                uint32_t u1, const double* v, double vx, double vy, double vz) {
  const __m256d ax = _mm256_set1_pd(vx), ay = _mm256_set1_pd(vy), az = _mm256_set1_pd(vz);
  __m256d s = _mm256_setzero_pd();
  uint32_t u = u0;
  // With u0 = 3 and u1 = 12 the blocks start at 3 and 7, and pair 11 is left for the loop after
  // it. Counting from u0, not from a multiple of four, fixes which partial sum a pair goes to.
  for (; u + 4 <= u1; u += 4) {
    // The four neighbours' velocities, one load each, turned into x, y and z across the lanes.
    const __m256d a = _mm256_loadu_pd(v + 4 * size_t(J[u])), b = _mm256_loadu_pd(v + 4 * size_t(J[u + 1])),
                  c = _mm256_loadu_pd(v + 4 * size_t(J[u + 2])),
                  d = _mm256_loadu_pd(v + 4 * size_t(J[u + 3]));
    // unpacklo gives (a.x, b.x, a.z, b.z) and unpackhi (a.y, b.y, a.w, b.w). Selector 0x20 then
    // joins the low halves to x or y of the four neighbours, 0x31 the high halves to z. The fourth
    // component is loaded but never used.
    const __m256d ab0 = _mm256_unpacklo_pd(a, b), ab1 = _mm256_unpackhi_pd(a, b);
    const __m256d cd0 = _mm256_unpacklo_pd(c, d), cd1 = _mm256_unpackhi_pd(c, d);
    const __m256d dx = _mm256_sub_pd(ax, _mm256_permute2f128_pd(ab0, cd0, 0x20));
    const __m256d dy = _mm256_sub_pd(ay, _mm256_permute2f128_pd(ab1, cd1, 0x20));
    const __m256d dz = _mm256_sub_pd(az, _mm256_permute2f128_pd(ab0, cd0, 0x31));
    // The products are added as (x + y) + z, the order in which the leftover loop's expression is
    // evaluated; another grouping would round differently.
    __m256d t = _mm256_add_pd(_mm256_mul_pd(dx, dbl(gx + u)), _mm256_mul_pd(dy, dbl(gy + u)));
    t = _mm256_add_pd(t, _mm256_mul_pd(dz, dbl(gz + u)));
    s = _mm256_add_pd(s, t);
  }
  // _mm256_store_pd needs a 32-byte aligned target, hence the alignas.
  alignas(32) double l[4];
  _mm256_store_pd(l, s);
  for (; u < u1; ++u) {
    const uint32_t j = J[u];
    // Leftover pairs go into sum 0 only, after its full blocks; spreading them over the lanes
    // would change the last bits of the result.
    l[0] += (vx - v[4 * size_t(j)]) * double(gx[u]) + (vy - v[4 * size_t(j) + 1]) * double(gy[u]) +
            (vz - v[4 * size_t(j) + 2]) * double(gz[u]);
  }
  return (l[0] + l[1]) + (l[2] + l[3]);
}

double hiz(const float* gx, const float* gy, const float* gz, uint32_t u0, uint32_t u1, double vx, double vy,
           double vz) {
  const __m256d ax = _mm256_set1_pd(vx), ay = _mm256_set1_pd(vy), az = _mm256_set1_pd(vz);
  __m256d s = _mm256_setzero_pd();
  uint32_t u = u0;
  for (; u + 4 <= u1; u += 4) {
    __m256d t = _mm256_add_pd(_mm256_mul_pd(ax, dbl(gx + u)), _mm256_mul_pd(ay, dbl(gy + u)));
    t = _mm256_add_pd(t, _mm256_mul_pd(az, dbl(gz + u)));
    s = _mm256_add_pd(s, t);
  }
  alignas(32) double l[4];
  _mm256_store_pd(l, s);
  for (; u < u1; ++u) l[0] += vx * double(gx[u]) + vy * double(gy[u]) + vz * double(gz[u]);
  return (l[0] + l[1]) + (l[2] + l[3]);
}

void kappa(const uint32_t* J, const float* gx, const float* gy, const float* gz, uint32_t u0, uint32_t u1,
           const double* kp, double ki, double* t) {
  const __m256d a = _mm256_set1_pd(ki);
  __m256d sx = _mm256_setzero_pd(), sy = sx, sz = sx;
  uint32_t u = u0;
  for (; u + 4 <= u1; u += 4) {
    // _mm256_set_pd takes the highest lane first, so the reversed indices put pair u into lane 0,
    // in step with the gradients dbl loads.
    const __m256d c = _mm256_add_pd(a, _mm256_set_pd(kp[J[u + 3]], kp[J[u + 2]], kp[J[u + 1]], kp[J[u]]));
    sx = _mm256_add_pd(sx, _mm256_mul_pd(dbl(gx + u), c));
    sy = _mm256_add_pd(sy, _mm256_mul_pd(dbl(gy + u), c));
    sz = _mm256_add_pd(sz, _mm256_mul_pd(dbl(gz + u), c));
  }
  alignas(32) double l[3][4];
  _mm256_store_pd(l[0], sx);
  _mm256_store_pd(l[1], sy);
  _mm256_store_pd(l[2], sz);
  for (; u < u1; ++u) {
    const double c = ki + kp[J[u]];
    l[0][0] += double(gx[u]) * c;
    l[1][0] += double(gy[u]) * c;
    l[2][0] += double(gz[u]) * c;
  }
  // t is overwritten, not added to, and an empty range gives three zeros.
  for (int e = 0; e < 3; ++e) t[e] = (l[e][0] + l[e][1]) + (l[e][2] + l[e][3]);
}

void gradyan(const float* gx, const float* gy, const float* gz, uint32_t u0, uint32_t u1, double* t) {
  __m256d sx = _mm256_setzero_pd(), sy = sx, sz = sx;
  uint32_t u = u0;
  for (; u + 4 <= u1; u += 4) {
    sx = _mm256_add_pd(sx, dbl(gx + u));
    sy = _mm256_add_pd(sy, dbl(gy + u));
    sz = _mm256_add_pd(sz, dbl(gz + u));
  }
  alignas(32) double l[3][4];
  _mm256_store_pd(l[0], sx);
  _mm256_store_pd(l[1], sy);
  _mm256_store_pd(l[2], sz);
  for (; u < u1; ++u) {
    l[0][0] += double(gx[u]);
    l[1][0] += double(gy[u]);
    l[2][0] += double(gz[u]);
  }
  for (int e = 0; e < 3; ++e) t[e] = (l[e][0] + l[e][1]) + (l[e][2] + l[e][3]);
}

// For each mask of four lanes, the kept lanes first: as 32-bit lanes of doubles (2l, 2l + 1) and as
// lane numbers.
struct Sikistirma {
  // Mask 10 (lanes 1 and 3) gives cift = {2, 3, 6, 7, 0, 0, 0, 0} and serit = {1, 3, 0, 0}. Both
  // tables must list the kept lanes in the same order, since one moves the distances and the other
  // the indices.
  alignas(32) int32_t cift[16][8];
  alignas(16) int32_t serit[16][4];
  Sikistirma() {
    for (int m = 0; m < 16; ++m) {
      int k = 0;
      for (int l = 0; l < 4; ++l)
        if (m & (1 << l)) {
          cift[m][2 * k] = 2 * l;
          cift[m][2 * k + 1] = 2 * l + 1;
          serit[m][k] = l;
          ++k;
        }
      // Slots past the kept lanes get index 0, a valid lane, so the loads in adaylar read defined
      // values; what they produce is not counted.
      for (; k < 4; ++k) cift[m][2 * k] = cift[m][2 * k + 1] = serit[m][k] = 0;
    }
  }
};
const Sikistirma sikistirma;

uint32_t adaylar(const double* xs, const double* ys, const double* zs, const uint32_t* run, int runSayisi,
                 uint32_t haric, double px, double py, double pz, double h2, uint32_t* aj, double* ar2) {
  const __m256d ax = _mm256_set1_pd(px), ay = _mm256_set1_pd(py), az = _mm256_set1_pd(pz),
                sinir = _mm256_set1_pd(h2);
  uint32_t n = 0;
  for (int r = 0; r < runSayisi; ++r) {
    uint32_t j = run[2 * r];
    const uint32_t son = run[2 * r + 1];
    for (; j + 4 <= son; j += 4) {
      const __m256d dx = _mm256_sub_pd(ax, _mm256_loadu_pd(xs + j));
      const __m256d dy = _mm256_sub_pd(ay, _mm256_loadu_pd(ys + j));
      const __m256d dz = _mm256_sub_pd(az, _mm256_loadu_pd(zs + j));
      __m256d r2 = _mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy));
      r2 = _mm256_add_pd(r2, _mm256_mul_pd(dz, dz));
      // The ordered, strict comparison drops a point at exactly h2 and any NaN distance, just as
      // r2 < h2 does in the loop for the run's last points.
      int m = _mm256_movemask_pd(_mm256_cmp_pd(r2, sinir, _CMP_LT_OQ));
      // The subtraction is unsigned: a haric below j wraps to a large number and fails the test,
      // so the shift stays within 0 to 3. With haric = 10 and j = 8 bit 2 is cleared.
      if (haric - j < 4) m &= ~(1 << (haric - j));
      const __m256 tasinan = _mm256_permutevar8x32_ps(
          _mm256_castpd_ps(r2), _mm256_load_si256(reinterpret_cast<const __m256i*>(sikistirma.cift[m])));
      // Four slots are written whatever the mask, but n grows only by the kept count, so the next
      // write covers the filler. As n never exceeds the points already passed, the order of the
      // runs is kept.
      _mm256_storeu_ps(reinterpret_cast<float*>(ar2 + n), tasinan);
      const __m128i serit = _mm_load_si128(reinterpret_cast<const __m128i*>(sikistirma.serit[m]));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(aj + n), _mm_add_epi32(_mm_set1_epi32(int32_t(j)), serit));
      n += uint32_t(__builtin_popcount(unsigned(m)));
    }
    for (; j < son; ++j) {
      const double dx = px - xs[j], dy = py - ys[j], dz = pz - zs[j];
      const double r2 = dx * dx + dy * dy + dz * dz;
      aj[n] = j;
      ar2[n] = r2;
      // The candidate is written first and kept by moving n on by 1, which avoids a
      // hard-to-predict branch; a rejected one is overwritten by the next.
      n += uint32_t(r2 < h2) & uint32_t(j != haric);
    }
  }
  return n;
}

// As the one-by-one way's (four pairs per instruction here).
void cekirdek(uint32_t n, const double* ar2, double* w, double* f, double birH, double k, double k6h,
              double rMin) {
#pragma omp simd
  for (uint32_t u = 0; u < n; ++u) {
    const double r = std::sqrt(ar2[u]);
    const double q = r * birH;
    // Clamping at zero replaces the spline's case split: b drops out from q = 1/2 on and a from q
    // = 1 on. At q = 0, w = k (2 - 1) = k; at q = 1/2, w = k/4.
    const double a = std::max(1.0 - q, 0.0), b = std::max(0.5 - q, 0.0);
    w[u] = k * (2.0 * a * a * a - 8.0 * b * b * b);
    // rMin must be positive: it keeps the division finite for coincident points, where the bracket
    // is 1 - 1 = 0 and f becomes 0.
    f[u] = k6h * (4.0 * b * b - a * a) / std::max(r, rMin);
  }
}

}  // namespace

const CiftToplamlari* avx2CiftToplamlari() {
  static const CiftToplamlari t{hizFarki, hiz, kappa, gradyan, adaylar, cekirdek};
  // The processor is asked once and the answer kept; a null return tells the caller to use another
  // set of sums.
  static const bool var = __builtin_cpu_supports("avx2");
  return var ? &t : nullptr;
}

}  // namespace zerka::akiskan

// The pair sums four pairs at a time with AVX2 (built with -mavx2, without fused multiply-adds, so
// every lane rounds as the one-by-one sums do): lane k holds partial sum k.
#include <immintrin.h>

#include "akiskan_toplam.h"

namespace zerka::akiskan {

namespace {

inline __m128i uc(const uint32_t* J) {
  const __m128i j = _mm_loadu_si128(reinterpret_cast<const __m128i*>(J));
  return _mm_add_epi32(_mm_add_epi32(j, j), j);
}

inline __m256d dbl(const float* g) { return _mm256_cvtps_pd(_mm_loadu_ps(g)); }

// a[i[k]] for the four lanes.
inline __m256d topla(const double* a, __m128i i) {
  return _mm256_mask_i32gather_pd(_mm256_setzero_pd(), a, i, _mm256_castsi256_pd(_mm256_set1_epi64x(-1)), 8);
}

double hizFarki(const uint32_t* J, const float* gx, const float* gy, const float* gz, uint32_t u0,
                uint32_t u1, const double* v, double vx, double vy, double vz) {
  const __m256d ax = _mm256_set1_pd(vx), ay = _mm256_set1_pd(vy), az = _mm256_set1_pd(vz);
  __m256d s = _mm256_setzero_pd();
  uint32_t u = u0;
  for (; u + 4 <= u1; u += 4) {
    const __m128i j3 = uc(J + u);
    const __m256d dx = _mm256_sub_pd(ax, topla(v, j3));
    const __m256d dy = _mm256_sub_pd(ay, topla(v + 1, j3));
    const __m256d dz = _mm256_sub_pd(az, topla(v + 2, j3));
    __m256d t = _mm256_add_pd(_mm256_mul_pd(dx, dbl(gx + u)), _mm256_mul_pd(dy, dbl(gy + u)));
    t = _mm256_add_pd(t, _mm256_mul_pd(dz, dbl(gz + u)));
    s = _mm256_add_pd(s, t);
  }
  alignas(32) double l[4];
  _mm256_store_pd(l, s);
  for (; u < u1; ++u) {
    const uint32_t j = J[u];
    l[0] += (vx - v[3 * size_t(j)]) * double(gx[u]) + (vy - v[3 * size_t(j) + 1]) * double(gy[u]) +
            (vz - v[3 * size_t(j) + 2]) * double(gz[u]);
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
    const __m128i j = _mm_loadu_si128(reinterpret_cast<const __m128i*>(J + u));
    const __m256d c = _mm256_add_pd(a, topla(kp, j));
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

}  // namespace

const CiftToplamlari* avx2CiftToplamlari() {
  static const CiftToplamlari t{hizFarki, hiz, kappa, gradyan};
  static const bool var = __builtin_cpu_supports("avx2");
  return var ? &t : nullptr;
}

}  // namespace zerka::akiskan

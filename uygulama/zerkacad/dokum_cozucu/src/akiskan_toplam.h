#pragma once
// The sums over a particle's pairs that every pass of the fluid's solvers takes, over flat arrays:
// the pairs [u0, u1) of a block with their neighbours' indices J and their kernel gradients in
// three float arrays. Each sum is formed in four interleaved partial sums (pair u into sum u mod 4
// from u0, the pairs left over after the last full four into the first), added as (s0 + s1) +
// (s2 + s3): the same result on every processor, four pairs at a time in vector registers where
// the processor has them.
#include <cstddef>
#include <cstdint>

namespace zerka::akiskan {

struct CiftToplamlari {
  // Σ (v_i - v_j)·g_u, v the particles' velocities as xyz doubles and a fourth left alone.
  double (*hizFarki)(const uint32_t* J, const float* gx, const float* gy, const float* gz, uint32_t u0,
                     uint32_t u1, const double* v, double vx, double vy, double vz);
  // Σ v_i·g_u.
  double (*hiz)(const float* gx, const float* gy, const float* gz, uint32_t u0, uint32_t u1, double vx,
                double vy, double vz);
  // Σ (k_i + k_j) g_u, into t[3].
  void (*kappa)(const uint32_t* J, const float* gx, const float* gy, const float* gz, uint32_t u0,
                uint32_t u1, const double* k, double ki, double* t);
  // Σ g_u, into t[3].
  void (*gradyan)(const float* gx, const float* gy, const float* gz, uint32_t u0, uint32_t u1, double* t);
  // The points j of the runs [run[2r], run[2r + 1]) (coordinates in xs, ys, zs) closer than √h2 to
  // (px, py, pz), j = haric left out, in run order: their indices into aj and squared distances
  // into ar2; their count. aj and ar2 hold the runs' points and 4 more.
  uint32_t (*adaylar)(const double* xs, const double* ys, const double* zs, const uint32_t* run,
                      int runSayisi, uint32_t haric, double px, double py, double pz, double h2, uint32_t* aj,
                      double* ar2);
  // The cubic spline of support h and its gradient factor at the distances √ar2[0..n): w = k (2 a³ -
  // 8 b³), f = 6k/h (4 b² - a²) / max(r, rMin), a = (1 - q)₊, b = (1/2 - q)₊, q = r/h.
  void (*cekirdek)(uint32_t n, const double* ar2, double* w, double* f, double birH, double k, double k6h,
                   double rMin);
};

// The sums for this processor: with AVX2 four pairs per instruction, else one by one.
const CiftToplamlari& ciftToplamlari();
// Each way explicitly (the AVX2 one only where the processor has it), for the tests.
const CiftToplamlari& skalerCiftToplamlari();
const CiftToplamlari* avx2CiftToplamlari();

}  // namespace zerka::akiskan

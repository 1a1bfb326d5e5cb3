// The pair sums one pair at a time, and the choice of the way for this processor.
#include "akiskan_toplam.h"

namespace zerka::akiskan {

namespace {

double hizFarki(const uint32_t* J, const float* gx, const float* gy, const float* gz, uint32_t u0,
                uint32_t u1, const double* v, double vx, double vy, double vz) {
  double s[4] = {0.0, 0.0, 0.0, 0.0};
  uint32_t u = u0;
  const auto f = [&](uint32_t w) {
    const uint32_t j = J[w];
    return (vx - v[3 * size_t(j)]) * double(gx[w]) + (vy - v[3 * size_t(j) + 1]) * double(gy[w]) +
           (vz - v[3 * size_t(j) + 2]) * double(gz[w]);
  };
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

}  // namespace

const CiftToplamlari& skalerCiftToplamlari() {
  static const CiftToplamlari t{hizFarki, hiz, kappa, gradyan};
  return t;
}

const CiftToplamlari& ciftToplamlari() {
  static const CiftToplamlari& t = avx2CiftToplamlari() ? *avx2CiftToplamlari() : skalerCiftToplamlari();
  return t;
}

}  // namespace zerka::akiskan

#include "zerka/cam/yol/dogru_filtresi.h"

#include <algorithm>

namespace zerka::cam {

namespace {

double parcayaUzaklikKare(const Vec3<double>& p, const Vec3<double>& a, const Vec3<double>& b) {
  const Vec3<double> ab = b - a;
  const double l2 = ab.uzunlukKare();
  double t = l2 > 0 ? (p - a).nokta(ab) / l2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return (a + ab * t - p).uzunlukKare();
}

// A straight run is checked point by point; this many points at most, so that a very long
// straight run costs linear time.
constexpr size_t kAzamiDizi = 1024;

}  // namespace

void DogruFiltresi::calistir() {
  cikti_.clear();
  const size_t n = girdi_.size();
  if (n <= 2) {
    cikti_ = girdi_;
    return;
  }
  const double tol2 = tolerans_ * tolerans_;
  size_t capa = 0;
  cikti_.push_back(girdi_[0]);
  for (size_t k = 2; k < n; ++k) {
    bool dogru = k - capa <= kAzamiDizi;
    for (size_t i = capa + 1; dogru && i < k; ++i)
      dogru = parcayaUzaklikKare(girdi_[i].konum, girdi_[capa].konum, girdi_[k].konum) <= tol2;
    if (!dogru) {
      capa = k - 1;
      cikti_.push_back(girdi_[capa]);
    }
  }
  cikti_.push_back(girdi_[n - 1]);
}

}  // namespace zerka::cam

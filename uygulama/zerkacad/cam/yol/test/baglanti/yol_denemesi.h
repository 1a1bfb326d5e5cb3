#pragma once
// One drop-cutter grid and one waterline on a small surface at a given thread count, hashed bit by
// bit: what the link tests run in a test program, in a program linked from the static libraries
// alone and in a shared object, to compare.
#include <omp.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "yuzey_fikstur.h"
#include "zerka/cam/yol/dusurucu.h"
#include "zerka/cam/yol/kesici.h"
#include "zerka/cam/yol/waterline.h"

namespace zerka::cam::test {

inline uint64_t yolDenemesi(int isler) {
  const int onceki = omp_get_max_threads();
  omp_set_num_threads(isler);
  UcgenYuzey y;
  kureEkle(y, {0, 0, 0}, 5, 24, 48);
  kutuEkle(y, {-8, -8, -6}, {8, 8, -4});
  KureKesici kesici(2, 20);
  TopluDusurucu t;
  t.yuzeyAyarla(y);
  t.kesiciAyarla(kesici);
  for (double yy = -9; yy <= 9; yy += 0.25)
    for (double x = -9; x <= 9; x += 0.25) t.noktaEkle(KesiciKonumu(x, yy, -20));
  t.calistir();
  uint64_t h = 1469598103934665603ull;
  auto ekle = [&](double v) {
    const auto* b = reinterpret_cast<const unsigned char*>(&v);
    for (size_t i = 0; i < sizeof v; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  for (const KesiciKonumu& k : t.noktalar()) ekle(k.konum.z);
  AdaptifWaterline w;
  w.yuzeyAyarla(y);
  w.kesiciAyarla(kesici);
  w.orneklemeAyarla(0.5);
  w.minOrneklemeAyarla(0.05);
  for (const auto& seviye : w.seviyeleriCalistir({-2, 1, 3}))
    for (const WaterlineDongusu& d : seviye) {
      ekle(double(d.size()));
      for (const auto& p : d) {
        ekle(p.x);
        ekle(p.y);
      }
    }
  omp_set_num_threads(onceki);
  return h;
}

// What the environment holds of OpenMP's waiting policy or of a restart's mark: "" when nothing.
inline std::string beklemeOrtami() {
  std::string s;
  for (const char* ad : {"GOMP_SPINCOUNT", "OMP_WAIT_POLICY", "ZERKA_OMP_BEKLEME"})
    if (const char* d = std::getenv(ad)) s += std::string(s.empty() ? "" : " ") + ad + "=" + d;
  return s;
}

}  // namespace zerka::cam::test

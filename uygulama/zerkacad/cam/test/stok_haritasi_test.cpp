#include "zerka/cam/stok_haritasi.h"

#include <gtest/gtest.h>

namespace zerka::cam {
namespace {

// A 100 x 100 x 10 block with a 10 mm wide groove down to Z0 along Y50 (flat Ø10 from X10 to X90).
StokHaritasi olukluBlok() {
  StokHaritasi h({0, 0, 0}, {100, 100, 10});
  h.kes({10, 50, 0}, {90, 50, 0}, {5, false});
  return h;
}

TEST(StokHaritasi, HizliHareketTakiminTumTabaniniDener) {
  struct Durum {
    const char* ad;
    Vec3<double> a, b;
    double r;
    bool kure, carpar;
    double nereX;  // where it first meets material, when it does
  };
  const Durum durumlar[] = {
      {"along its own groove", {15, 50, 2}, {85, 50, 2}, 5, false, false, 0},
      {"edge of the disc over the groove's wall", {15, 51.2, 2}, {85, 51.2, 2}, 5, false, true, 15},
      {"flat end at Z8 beside the wall", {15, 51.2, 8}, {85, 51.2, 8}, 5, false, true, 15},
      {"ball end at Z8 clears that wall", {15, 51.2, 8}, {85, 51.2, 8}, 5, true, false, 0},
      {"over the block", {15, 20, 10.5}, {85, 80, 10.5}, 5, false, false, 0},
      {"into the groove's end wall", {50, 50, 2}, {98, 50, 2}, 5, false, true, 90.25},
      {"straight down beside the groove", {20, 57, 12}, {20, 57, 5}, 5, false, true, 20},
  };
  const StokHaritasi h = olukluBlok();
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    Vec3<double> nerede{};
    ASSERT_EQ(h.hizliCarpar(d.a, d.b, HaritaTakimi{d.r, d.kure}, nerede), d.carpar);
    if (d.carpar) EXPECT_NEAR(nerede.x, d.nereX, 0.3);
    if (d.carpar && d.a.z > d.b.z) EXPECT_NEAR(nerede.z, 9.7, 0.3);  // meets the block's top
  }
}

}  // namespace
}  // namespace zerka::cam

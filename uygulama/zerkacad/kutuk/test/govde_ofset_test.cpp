// The body-offset stock: a box body grown by an allowance, cut out of a box stock by every CPU
// engine, keeps about the volume of the grown body.
#include "zerka/kutuk/govde_ofset.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zerka::kutuk {
namespace {

// The 12 triangles of an axis-aligned box.
std::vector<Vec3<float>> kutuUcgenleri(Vec3<float> a, Vec3<float> b) {
  const Vec3<float> k[8] = {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z},
                            {a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}};
  const int y[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  std::vector<Vec3<float>> t;
  for (const auto& f : y) {
    for (int i : {0, 1, 2}) t.push_back(k[f[i]]);
    for (int i : {0, 2, 3}) t.push_back(k[f[i]]);
  }
  return t;
}

TEST(GovdeOfset, KutuGovdePayiylaHacminiTutar) {
  const auto t = kutuUcgenleri({0, 0, 0}, {10, 10, 10});
  const double pay = 2.0;
  const SinirKutusu s = govdeOfsetSiniri(t, pay);
  ASSERT_TRUE(s.gecerli());
  EXPECT_FLOAT_EQ(s.min.x, -2.0f);
  EXPECT_FLOAT_EQ(s.maks.z, 12.0f);
  // The box grown by a ball of radius 2: faces, edge quarter-cylinders and corner eighth-balls.
  const double pi = 3.14159265358979;
  const double beklenen =
      1000 + 6 * 100 * pay + 12 * 10 * pi * pay * pay / 4 + 4.0 / 3 * pi * pay * pay * pay;
  const double kutuHacmi = 14.0 * 14 * 14;
  for (uint8_t tur : {kMotorDexel3, kMotorSdf, kMotorZBuffer6}) {
    std::unique_ptr<KutukSimMotoru> m = kutukMotoruOlustur(tur);
    ASSERT_TRUE(m->kur(cam::Stok{}, s, 0.25)) << int(tur);
    EXPECT_GT(govdeOfsetiOy(*m, t, pay, s, 0.25), 0u);
    const double kalan = kutuHacmi - m->kaldirilanHacim();
    EXPECT_NEAR(kalan, beklenen, 0.05 * beklenen) << int(tur);
    EXPECT_TRUE(m->icerideMi({5, 5, 5}));
    EXPECT_TRUE(m->icerideMi({5, 5, 11.5}));         // within the allowance above the top
    EXPECT_FALSE(m->icerideMi({-1.8, -1.8, -1.8}));  // the grown corner is round
  }
  // A body without triangles cuts nothing.
  std::unique_ptr<KutukSimMotoru> m = kutukMotoruOlustur(kMotorDexel3);
  ASSERT_TRUE(m->kur(cam::Stok{}, s, 1.0));
  EXPECT_EQ(govdeOfsetiOy(*m, {}, pay, s, 1.0), 0u);
  EXPECT_DOUBLE_EQ(m->kaldirilanHacim(), 0.0);
}

}  // namespace
}  // namespace zerka::kutuk

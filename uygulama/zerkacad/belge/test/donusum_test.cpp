// Transform component operations and the node's derived matrix, centre and radius.
#include <gtest/gtest.h>

#include <cmath>

#include "vek_yakin.h"
#include "zerka/belge/dugum.h"

using namespace zerka;
using deneme::vekYakin;

namespace {
// Suits double results only; float checks below use wider bounds, since neighbouring floats near 4
// are already about 5e-7 apart.
constexpr double KESIN = 1e-12;
}  // namespace

TEST(DonusumBilesen, NoktaYonMatrisVeTers) {
  DonusumBilesen t;
  t.konum = {1, 2, 3};
  t.donus = Quat<double>::eksenAci({0, 0, 1}, 3.141592653589793 / 2);
  t.olcek = {2, 2, 2};
  // Scale, then rotation, then translation: {1,0,0} becomes {2,0,0}, the quarter turn about Z
  // gives {0,2,0}, and adding the position gives {1,4,3}.
  vekYakin(t.noktaDonustur(Vec3<double>{1, 0, 0}), {1, 4, 3}, KESIN);
  const Vec3<float> f = t.noktaDonustur(Vec3<float>{1, 0, 0});
  EXPECT_NEAR(f.y, 4.0f, 1e-6f);
  const Vec3<float> y = t.yonDonustur(Vec3<float>{3, 0, 0});
  EXPECT_NEAR(y.y, 1.0f, 1e-6f);  // rotated and normalised, no scale
  // A zero direction has no length to divide by, so it must come back as zero, not NaN.
  EXPECT_EQ(t.yonDonustur(Vec3<float>{0, 0, 0}), (Vec3<float>{0, 0, 0}));
  // Unlike the float overload, the double one keeps the length: 3 stays 3.
  vekYakin(t.yonDonustur(Vec3<double>{3, 0, 0}), {0, 3, 0}, KESIN);
  const Mat4<double> m = t.matris();
  const Vec4<double> p = m * Vec4<double>{1, 0, 0, 1};
  vekYakin({p.x, p.y, p.z}, t.noktaDonustur(Vec3<double>{1, 0, 0}), KESIN);
  // With a uniform scale the inverse undoes the transform exactly.
  const Vec3<double> q{0.3, -7, 2};
  vekYakin(t.ters().noktaDonustur(t.noktaDonustur(q)), q, KESIN);
  EXPECT_TRUE(DonusumBilesen{} == DonusumBilesen{});
  EXPECT_FALSE(t == DonusumBilesen{});
}

TEST(Dugum, MatrisMerkezYaricap) {
  Dugum d;
  EXPECT_EQ(d.dunyaYaricapi(), 0.0f);
  EXPECT_EQ(d.dunyaMerkezi(), (Vec3<float>{0, 0, 0}));
  d.kutu.genislet({-1, -1, -1});
  d.kutu.genislet({1, 1, 3});
  d.donusum.konum = {10, 0, 0};
  d.donusum.olcek = {1, 3, 2};
  // Half the box diagonal times the largest axis scale: sides 2, 2, 4 give about 2.449, times 3 is
  // about 7.348.
  EXPECT_NEAR(d.dunyaYaricapi(), 0.5f * std::sqrt(4.0f + 4.0f + 16.0f) * 3.0f, 1e-5f);
  const Vec3<float> m = d.dunyaMerkezi();
  EXPECT_NEAR(m.x, 10.0f, 1e-6f);
  // The box's middle z, (-1 + 3) / 2 = 1, is doubled by the scale.
  EXPECT_NEAR(m.z, 2.0f, 1e-6f);
  // The first index is the column, so translation sits in m[3].
  EXPECT_FLOAT_EQ(d.matris().m[3][0], 10.0f);
  EXPECT_FLOAT_EQ(d.matris().m[1][1], 3.0f);
  donusZAyarla(d, 90);
  EXPECT_FLOAT_EQ(d.donusZ, 90);
  EXPECT_NEAR(d.donusum.donus.dondur(Vec3<double>{1, 0, 0}).y, 1.0, 1e-12);
  EXPECT_STREQ(dugumTipMetni(2), "Küre");
  EXPECT_STREQ(dugumTipMetni(7), "İthal Gövde");
  EXPECT_STREQ(dugumTipMetni(11), "Takım Yolu");
  EXPECT_STREQ(dugumTipMetni(12), "");
  EXPECT_STREQ(dugumAdKelimesi(2), "Kure");
}

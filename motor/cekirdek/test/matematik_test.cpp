/*
 * Checks the vector, matrix and quaternion templates against hand-computed values and against each
 * other. Most tests run once for float and once for double, with a tolerance chosen by type; small
 * integer inputs are compared exactly because both types represent them without rounding. Matrices
 * are indexed column first and multiply column vectors from the left. Rotations are checked along
 * several paths, since a quaternion, its matrix and the quaternion rebuilt from that matrix must
 * agree. The remaining tests pin thresholds and branch choices where a small change would alter
 * the result.
 */
#include "zerka/cekirdek/matematik.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "vek_yakin.h"

using namespace zerka;

namespace {

// Float gets 1e-5 and double 1e-12. Tests that chain more operations multiply this by 10 to leave
// room for accumulated rounding.
template <typename T>
constexpr T tolerans() {
  return std::is_same_v<T, float> ? T(1e-5) : T(1e-12);
}

// Compares element by element and prints column and row on failure, so a transposed result is easy
// to recognise.
template <typename T>
void matrisYakin(const Mat4<T>& a, const Mat4<T>& b, T tol) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(a.m[c][r], b.m[c][r], tol) << "m[" << c << "][" << r << "]";
}

using deneme::vekYakin;

// Same rotation: q or -q.
template <typename T>
void ayniDonus(const Quat<T>& a, const Quat<T>& b, T tol) {
  // For unit quaternions the dot product is 1 when they are equal and -1 when they are opposite,
  // and both stand for the same rotation. Taking the absolute value accepts either sign.
  const T d = std::fabs(a.nokta(b));
  EXPECT_NEAR(d, T(1), tol) << a.x << " " << a.y << " " << a.z << " " << a.w;
}

template <typename T>
class MatematikTest : public testing::Test {};
using Turler = testing::Types<float, double>;
TYPED_TEST_SUITE(MatematikTest, Turler);

}  // namespace

TYPED_TEST(MatematikTest, VarsayilanDegerler) {
  using T = TypeParam;
  const Mat4<T> sifir;
  for (int i = 0; i < 16; ++i) EXPECT_EQ(sifir.veri()[i], T(0));
  const Mat4<T> b = Mat4<T>::birim();
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_EQ(b.m[c][r], c == r ? T(1) : T(0));
  EXPECT_EQ(Quat<T>(), Quat<T>(0, 0, 0, 1));
  EXPECT_EQ(Vec3<T>(), Vec3<T>(0, 0, 0));
  EXPECT_EQ(Vec2<T>(), Vec2<T>(0, 0));
}

TYPED_TEST(MatematikTest, VektorIslemleri) {
  using T = TypeParam;
  const Vec3<T> a(1, 2, 3), b(4, -5, 6);
  EXPECT_EQ(a + b, Vec3<T>(5, -3, 9));
  EXPECT_EQ(a - b, Vec3<T>(-3, 7, -3));
  EXPECT_EQ(-a, Vec3<T>(-1, -2, -3));
  EXPECT_EQ(a * T(2), Vec3<T>(2, 4, 6));
  EXPECT_EQ(a / T(2), Vec3<T>(T(0.5), 1, T(1.5)));
  EXPECT_EQ(a.nokta(b), T(12));
  // Worked out: x = 2*6 - 3*(-5) = 27, y = 3*4 - 1*6 = 6, z = 1*(-5) - 2*4 = -13.
  EXPECT_EQ(a.capraz(b), Vec3<T>(27, 6, -13));
  EXPECT_EQ(Vec3<T>(1, 0, 0).capraz(Vec3<T>(0, 1, 0)), Vec3<T>(0, 0, 1));
  EXPECT_EQ(Vec3<T>(3, 4, 0).uzunluk(), T(5));
  EXPECT_EQ(Vec3<T>(1, 1, 1).mesafe(Vec3<T>(1, 4, 5)), T(5));
  Vec3<T> c = a;
  c += b;
  EXPECT_EQ(c, a + b);
  EXPECT_EQ(Vec2<T>(3, 4).uzunluk(), T(5));
  EXPECT_EQ(Vec2<T>(1, 2) + Vec2<T>(3, 4), Vec2<T>(4, 6));
  EXPECT_EQ(Vec2<T>(1, 2) * T(3), Vec2<T>(3, 6));
  const Vec4<T> v(Vec3<T>(1, 2, 3), 4);
  EXPECT_EQ(v, Vec4<T>(1, 2, 3, 4));
  EXPECT_EQ((v + v).xyz(), Vec3<T>(2, 4, 6));
  EXPECT_EQ((v - v) * T(3), Vec4<T>(0, 0, 0, 0));
}

TYPED_TEST(MatematikTest, BirimVektorEsigi) {
  using T = TypeParam;
  EXPECT_EQ(Vec3<T>().birim(), Vec3<T>());
  vekYakin(Vec3<T>(0, 3, 4).birim(), Vec3<T>(0, T(0.6), T(0.8)), tolerans<T>());
  // Only lengths above 1e-7 are normalised.
  const Vec3<T> esik(T(1e-7), 0, 0);
  // Squaring and taking the root could round away from 1e-7. This confirms that the length sits
  // exactly on the threshold, without which the next check would not test the boundary.
  ASSERT_EQ(esik.uzunluk(), T(1e-7));
  EXPECT_EQ(esik.birim(), Vec3<T>());
  const Vec3<T> ustu(T(2e-7), 0, 0);
  EXPECT_EQ(ustu.birim(), Vec3<T>(1, 0, 0));
}

TEST(Matematik, SifiraBolmeIeeeVerir) {
  const Vec3<float> r = Vec3<float>(1, -1, 0) / 0.0f;
  EXPECT_TRUE(std::isinf(r.x) && r.x > 0);
  EXPECT_TRUE(std::isinf(r.y) && r.y < 0);
  // 0 / 0 has no sign or limit, so it gives NaN, while the nonzero components become infinities
  // that keep their sign.
  EXPECT_TRUE(std::isnan(r.z));
}

TYPED_TEST(MatematikTest, MatrisCarpimiVeVektor) {
  using T = TypeParam;
  Mat4<T> a, b;
  // Filled in storage order, a runs from 1 to 16 and b from 16 down to 1. With no symmetry in
  // either, a mix-up of rows and columns changes the product.
  for (int i = 0; i < 16; ++i) {
    a.veri()[i] = T(i + 1);
    b.veri()[i] = T(16 - i);
  }
  // Rows of a are (1,5,9,13), ...; the first column of b is (16,15,14,13).
  const Mat4<T> r = a * b;
  EXPECT_EQ(r.m[0][0], T(1 * 16 + 5 * 15 + 9 * 14 + 13 * 13));
  // Column 2, row 3 of the product: the last row of a is (4, 8, 12, 16) and the third column of b
  // is (8, 7, 6, 5), giving 32 + 56 + 72 + 80 = 240.
  EXPECT_EQ(r.m[2][3], T(4 * 8 + 8 * 7 + 12 * 6 + 16 * 5));
  EXPECT_EQ(Mat4<T>::birim() * a, a);
  EXPECT_EQ(a * Mat4<T>::birim(), a);
  const Vec4<T> v = a * Vec4<T>(1, 0, 0, 2);
  // The vector picks the first column once and the fourth column twice, so the result is (27, 30,
  // 33, 36).
  EXPECT_EQ(v, Vec4<T>(1 + 2 * 13, 2 + 2 * 14, 3 + 2 * 15, 4 + 2 * 16));

  const Mat4<T> t = Mat4<T>::oteleme({1, 2, 3});
  EXPECT_EQ((t * Vec4<T>(Vec3<T>(1, 1, 1), 1)).xyz(), Vec3<T>(2, 3, 4));
  // A direction ignores the translation, unlike the point above that was given a fourth component
  // of 1.
  EXPECT_EQ(t.yonDonustur({1, 1, 1}), Vec3<T>(1, 1, 1));
  EXPECT_EQ(t.m[3][0], T(1));
  const Mat4<T> s = Mat4<T>::olcekleme({2, 3, 4});
  EXPECT_EQ(s.yonDonustur({1, 1, 1}), Vec3<T>(2, 3, 4));
  EXPECT_EQ(s.m[3][3], T(1));
  EXPECT_EQ(s.m[3][0], T(0));
}

TYPED_TEST(MatematikTest, TersMatris) {
  using T = TypeParam;
  const T tol = tolerans<T>() * 10;
  const Mat4<T> donus = Quat<T>::eksenAci({1, 2, 3}, T(0.7)).matris();
  const Mat4<T> durumlar[] = {
      Mat4<T>::birim(),
      Mat4<T>::oteleme({5, -2, 7}),
      Mat4<T>::olcekleme({2, T(0.5), 4}),
      Mat4<T>::oteleme({1, 2, 3}) * donus * Mat4<T>::olcekleme({3, 3, 3}),
      Mat4<T>::perspektif(T(0.9), T(1.5), T(0.1), T(100)),
      Mat4<T>::ortografik(-2, 3, -1, 4, T(0.5), 50),
      Mat4<T>::bakis({4, 5, 6}, {0, 0, 0}, {0, 0, 1}),
  };
  for (const Mat4<T>& m : durumlar) {
    matrisYakin(m * m.ters(), Mat4<T>::birim(), tol);
    matrisYakin(m.ters() * m, Mat4<T>::birim(), tol);
  }
  // A known inverse: undoing a translation means negating it.
  matrisYakin(Mat4<T>::oteleme({5, -2, 7}).ters(), Mat4<T>::oteleme({-5, 2, -7}), tol);
  // Singular matrices give the identity.
  EXPECT_EQ(Mat4<T>().ters(), Mat4<T>::birim());
  // One zero scale factor is enough to make the determinant 0. The caller gets the identity, not
  // infinities, and so cannot tell from the result alone that the inversion failed.
  EXPECT_EQ(Mat4<T>::olcekleme({1, 0, 1}).ters(), Mat4<T>::birim());
}

TEST(Matematik, TersMatrisDeterminantEsigi) {
  // det = 1e-15 is below the threshold, det = 1e-13 above it.
  Mat4<double> kucuk = Mat4<double>::olcekleme({1e-5, 1e-5, 1e-5});
  // This scale has a mathematical inverse, but its determinant is too small, so uniformly tiny
  // matrices also come back as the identity.
  EXPECT_EQ(kucuk.ters(), Mat4<double>::birim());
  Mat4<double> buyuk = Mat4<double>::olcekleme({1e-13, 1, 1});
  // The expected element is 1e13, so an allowed error of 1e3 is a relative error of 1e-10.
  EXPECT_NEAR(buyuk.ters().m[0][0], 1e13, 1e3);
}

TYPED_TEST(MatematikTest, PerspektifDerinlikVeY) {
  using T = TypeParam;
  const T n = T(0.1), f = T(100);
  const Mat4<T> p = Mat4<T>::perspektif(T(std::numbers::pi / 3), T(16.0 / 9.0), n, f);
  // Cotangent of half the field of view: for pi/3 this is about 1.732, and dividing by the aspect
  // ratio 16/9 gives about 0.974 for the first element.
  const T k = T(1) / std::tan(T(std::numbers::pi / 6));
  EXPECT_NEAR(p.m[0][0], k / T(16.0 / 9.0), tolerans<T>());
  EXPECT_EQ(p.m[2][3], T(-1));
  EXPECT_EQ(p.m[3][3], T(0));
  auto ndc = [&](Vec3<T> v) {
    const Vec4<T> c = p * Vec4<T>(v, 1);
    return c.xyz() / c.w;
  };
  // Depth runs from 0 at the near plane to 1 at the far plane, not from -1 to 1. The camera looks
  // along -Z, hence the negated distances.
  EXPECT_NEAR(ndc({0, 0, -n}).z, T(0), tolerans<T>());
  EXPECT_NEAR(ndc({0, 0, -f}).z, T(1), tolerans<T>() * 10);
  // Y is flipped: a point above the view axis gets a negative device y, while x keeps its sign.
  EXPECT_LT(ndc({0, 1, -5}).y, T(0));
  EXPECT_GT(ndc({1, 0, -5}).x, T(0));
  // Clip w is -z.
  EXPECT_EQ((p * Vec4<T>(0, 0, -7, 1)).w, T(7));
}

TYPED_TEST(MatematikTest, OrtografikKoseler) {
  using T = TypeParam;
  // The volume is 8 wide, 4 high and 10 deep, so its centre is (2, 1, -6) in view space, which the
  // last row of the table maps to (0, 0, 0.5).
  const Mat4<T> o = Mat4<T>::ortografik(-2, 6, -1, 3, 1, 11);
  struct Durum {
    Vec3<T> nokta, ndc;
  };
  const Durum durumlar[] = {
      {{-2, 3, -1}, {-1, -1, 0}},  // top left near: NDC y = -1
      {{6, -1, -11}, {1, 1, 1}},   // bottom right far
      {{2, 1, -6}, {0, 0, T(0.5)}},
  };
  for (const Durum& d : durumlar) {
    const Vec4<T> c = o * Vec4<T>(d.nokta, 1);
    // An orthographic projection leaves the fourth component at 1, so the result can be compared
    // without dividing.
    EXPECT_EQ(c.w, T(1));
    vekYakin(c.xyz(), d.ndc, tolerans<T>());
  }
}

TYPED_TEST(MatematikTest, BakisMatrisi) {
  using T = TypeParam;
  // The offset from target to eye is (2, -5, 4), of length sqrt(45), about 6.708, so the target
  // must land near z = -6.708 in view space.
  const Vec3<T> goz(3, -4, 5), hedef(1, 1, 1), yukari(0, 0, 1);
  const Mat4<T> v = Mat4<T>::bakis(goz, hedef, yukari);
  vekYakin((v * Vec4<T>(goz, 1)).xyz(), Vec3<T>(), tolerans<T>() * 10);
  // The target lies on the -Z axis at its distance.
  vekYakin((v * Vec4<T>(hedef, 1)).xyz(), Vec3<T>(0, 0, -goz.mesafe(hedef)), tolerans<T>() * 10);
  // Up stays up (positive view y) for a point above the target.
  EXPECT_GT((v * Vec4<T>(hedef + yukari, 1)).y, T(0));
  EXPECT_EQ(v.m[3][3], T(1));
}

TYPED_TEST(MatematikTest, DortlukTemelIslemler) {
  using T = TypeParam;
  const T tol = tolerans<T>();
  const Quat<T> a(1, 2, 3, 4), b(5, 6, 7, 8);
  // Components are ordered x, y, z, w. For example x = 4*5 + 1*8 + 2*7 - 3*6 = 24 and w = 4*8 -
  // 1*5 - 2*6 - 3*7 = -6.
  EXPECT_EQ(a * b, Quat<T>(24, 48, 48, -6));
  EXPECT_EQ(a.nokta(b), T(70));
  EXPECT_EQ(a.eslenik(), Quat<T>(-1, -2, -3, 4));
  EXPECT_NEAR(a.birim().uzunluk(), T(1), tol);
  // Short quaternions normalise to the identity; length 1e-7 is still divided.
  EXPECT_EQ(Quat<T>(T(1e-8), 0, 0, 0).birim(), Quat<T>());
  const Quat<T> esik(T(1e-7), 0, 0, 0);
  ASSERT_EQ(esik.uzunluk(), T(1e-7));
  // The boundary differs from Vec3: at exactly 1e-7 a vector becomes zero, but a quaternion is
  // still normalised.
  EXPECT_EQ(esik.birim(), Quat<T>(1, 0, 0, 0));
  // A zero axis gives (0, 0, 0, cos(angle / 2)).
  const Quat<T> sifirEksen = Quat<T>::eksenAci({0, 0, 0}, T(1));
  EXPECT_EQ(sifirEksen.x, T(0));
  EXPECT_EQ(sifirEksen.z, T(0));
  // The result is about 0.878 and not of unit length, so a zero axis does not yield a proper
  // rotation.
  EXPECT_EQ(sifirEksen.w, std::cos(T(0.5)));
  // Rotations compose by the product.
  const Quat<T> q1 = Quat<T>::eksenAci({0, 0, 2}, T(0.3));
  const Quat<T> q2 = Quat<T>::eksenAci({0, 0, 1}, T(0.4));
  ayniDonus(q1 * q2, Quat<T>::eksenAci({0, 0, 1}, T(0.7)), tol);
}

TYPED_TEST(MatematikTest, DortlukDondurmeTablosu) {
  using T = TypeParam;
  const T tol = tolerans<T>();
  const T yarimPi = T(std::numbers::pi / 2);
  struct Durum {
    Vec3<T> eksen;
    T aci;
    Vec3<T> girdi, beklenen;
  };
  // A turn of 2*pi/3 about (1, 1, 1) cycles the axes, so X goes to Y. The last row combines a
  // non-unit axis with a zero angle, which must leave the vector unchanged.
  const Durum durumlar[] = {
      {{0, 0, 1}, yarimPi, {1, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, yarimPi, {0, 1, 0}, {0, 0, 1}},
      {{0, 1, 0}, yarimPi, {0, 0, 1}, {1, 0, 0}},
      {{0, 0, 1}, T(std::numbers::pi), {1, 2, 3}, {-1, -2, 3}},
      {{1, 1, 1}, T(2 * std::numbers::pi / 3), {1, 0, 0}, {0, 1, 0}},
      {{0, 0, 5}, 0, {1, 2, 3}, {1, 2, 3}},
  };
  for (const Durum& d : durumlar) {
    const Quat<T> q = Quat<T>::eksenAci(d.eksen, d.aci);
    vekYakin(q.dondur(d.girdi), d.beklenen, tol);
    // The matrix does the same rotation.
    vekYakin(q.matris().yonDonustur(d.girdi), d.beklenen, tol);
    // Back from the matrix: the same rotation (q or -q).
    ayniDonus(Quat<T>::matristen(q.matris()), q, tol);
  }
}

TYPED_TEST(MatematikTest, MatristenHerDal) {
  using T = TypeParam;
  const T tol = tolerans<T>();
  // Trace > 0, then the x, y and z dominant branches (rotations by pi about each axis).
  const Quat<T> durumlar[] = {
      Quat<T>::eksenAci({1, 2, 3}, T(0.5)),
      Quat<T>(1, 0, 0, 0),
      Quat<T>(0, 1, 0, 0),
      Quat<T>(0, 0, 1, 0),
      Quat<T>::eksenAci({1, 0.1, 0.2}, T(3.0)),
      Quat<T>::eksenAci({0.1, 1, -0.2}, T(3.0)),
      Quat<T>::eksenAci({0.2, -0.1, 1}, T(3.0)),
  };
  // At 3.0 radians the trace is 1 + 2*cos(3), about -0.98, so the later rows also miss the
  // positive-trace branch and the largest axis component decides.
  for (const Quat<T>& q : durumlar) {
    const Quat<T> r = Quat<T>::matristen(q.matris());
    ayniDonus(r, q, tol);
    // The length is checked separately because the dot product alone could reach 1 with a result
    // that is not of unit length.
    EXPECT_NEAR(r.uzunluk(), T(1), tol);
  }
}

TYPED_TEST(MatematikTest, YoneBak) {
  using T = TypeParam;
  const T tol = tolerans<T>() * 10;
  const Vec3<T> yon = Vec3<T>(1, 2, -1).birim();
  const Quat<T> q = Quat<T>::yoneBak(yon, {0, 0, 1});
  // The rotation carries local +Z onto the requested direction.
  vekYakin(q.dondur({0, 0, 1}), yon, tol);
  const Vec3<T> x = q.dondur({1, 0, 0});
  EXPECT_NEAR(x.nokta(yon), T(0), tol);
  EXPECT_NEAR(x.nokta({0, 0, 1}), T(0), tol);  // local X is across the up direction
  // Direction parallel to up: (1, 0, 0) replaces up, so local +X becomes (1,0,0) x f.
  const Quat<T> p = Quat<T>::yoneBak({0, 0, 3}, {0, 0, 1});
  vekYakin(p.dondur({0, 0, 1}), Vec3<T>(0, 0, 1), tol);
  vekYakin(p.dondur({1, 0, 0}), Vec3<T>(0, -1, 0), tol);
  // Local Y completes the right-handed frame: (0, 0, 1) x (0, -1, 0) = (1, 0, 0).
  vekYakin(p.dondur({0, 1, 0}), Vec3<T>(1, 0, 0), tol);
}

TYPED_TEST(MatematikTest, Slerp) {
  using T = TypeParam;
  const T tol = tolerans<T>() * 10;
  const Quat<T> a = Quat<T>::eksenAci({0, 0, 1}, T(0.2));
  const Quat<T> b = Quat<T>::eksenAci({0, 0, 1}, T(1.4));
  ayniDonus(Quat<T>::slerp(a, b, 0), a, tol);
  // The rotation check above accepts either sign; comparing w also requires that a itself is
  // returned and not its negative.
  EXPECT_NEAR(Quat<T>::slerp(a, b, 0).w, a.w, tol);
  EXPECT_NEAR(Quat<T>::slerp(a, b, 1).w, b.w, tol);
  ayniDonus(Quat<T>::slerp(a, b, T(0.5)), Quat<T>::eksenAci({0, 0, 1}, T(0.8)), tol);
  // A negative dot product interpolates towards -b along the shorter arc.
  const Quat<T> nb(-b.x, -b.y, -b.z, -b.w);
  const Quat<T> yarim = Quat<T>::slerp(a, nb, T(0.5));
  EXPECT_GT(yarim.nokta(a), T(0));
  ayniDonus(yarim, Quat<T>::eksenAci({0, 0, 1}, T(0.8)), tol);
  // The end point is b, with w = cos(0.7), about 0.765, and not the nb that was passed in, whose w
  // is negative.
  EXPECT_NEAR(Quat<T>::slerp(a, nb, 1).w, b.w, tol);
}

TEST(Matematik, SlerpDalSecimi) {
  // b is deliberately not of unit length: the linear branch normalises its result, the
  // spherical branch does not, so t = 1 tells them apart.
  const Quat<double> a(0, 0, 0, 1);
  const Quat<double> kuresel(0, 0, 0.5, 0.999999);  // d exactly 0.999999: spherical branch
  const Quat<double> r1 = Quat<double>::slerp(a, kuresel, 1.0);
  // At t = 1 the weights are 0 and 1, so the input returns unscaled with its length of about
  // 1.118.
  EXPECT_NEAR(r1.z, 0.5, 1e-9);
  EXPECT_NEAR(r1.w, 0.999999, 1e-9);
  // The dot product 0.9999995 lies above the 0.999999 limit, which selects the linear branch; its
  // result is scaled back to length 1.
  const Quat<double> dogrusal(0, 0, 0.5, 0.9999995);
  const Quat<double> r2 = Quat<double>::slerp(a, dogrusal, 1.0);
  EXPECT_NEAR(r2.uzunluk(), 1.0, 1e-12);
}

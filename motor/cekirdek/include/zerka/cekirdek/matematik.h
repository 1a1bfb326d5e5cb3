/*
 * Linear algebra for placing, viewing and projecting 3D geometry, built from small values that
 * share no state. Vec3 supplies the dot product, cross product and normalisation that the camera
 * matrix and the quaternion builders rest on. A point or direction enters a Mat4 product as a
 * Vec4, with w = 1 or w = 0 deciding whether the translation counts. Rotations are composed as
 * Quat, turned into a Mat4 by matris() and read back by matristen(). Products of matrices and of
 * quaternions apply the right-hand factor first. Normalisation and inversion answer degenerate
 * input with a fixed fallback value, not an error.
 */
#pragma once
// Vector, matrix and quaternion value types, header-only, for float and double.
//
// Conventions: matrices are stored column by column (m[column][row]), vectors are column vectors
// multiplied from the right, view space is right-handed looking along -Z, and the projections give
// Vulkan clip space (depth 0 at near, 1 at far, clip Y pointing down).
#include <cmath>

namespace zerka {

template <typename T>
struct Vec2 {
  T x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(T x_, T y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(const Vec2& b) const { return {x + b.x, y + b.y}; }
  constexpr Vec2 operator-(const Vec2& b) const { return {x - b.x, y - b.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(T s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(T s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(const Vec2& b) {
    x += b.x;
    y += b.y;
    return *this;
  }
  // Compares components exactly, without a tolerance: a NaN component makes a vector unequal even
  // to itself, and 0 equals -0.
  constexpr bool operator==(const Vec2&) const = default;

  constexpr T nokta(const Vec2& b) const { return x * b.x + y * b.y; }
  // Enough for comparing two lengths without the square root, since lengths are not negative and
  // so order the same way as their squares.
  constexpr T uzunlukKare() const { return x * x + y * y; }
  T uzunluk() const { return std::sqrt(uzunlukKare()); }
};

template <typename T>
struct Vec3 {
  T x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(T x_, T y_, T z_) : x(x_), y(y_), z(z_) {}

  constexpr Vec3 operator+(const Vec3& b) const { return {x + b.x, y + b.y, z + b.z}; }
  constexpr Vec3 operator-(const Vec3& b) const { return {x - b.x, y - b.y, z - b.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(T s) const { return {x * s, y * s, z * s}; }
  // No check for s == 0: IEEE infinities or NaN come out.
  constexpr Vec3 operator/(T s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(const Vec3& b) {
    x += b.x;
    y += b.y;
    z += b.z;
    return *this;
  }
  constexpr Vec3& operator-=(const Vec3& b) {
    x -= b.x;
    y -= b.y;
    z -= b.z;
    return *this;
  }
  constexpr Vec3& operator*=(T s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;

  constexpr T nokta(const Vec3& b) const { return x * b.x + y * b.y + z * b.z; }
  // Right-handed: (1,0,0) x (0,1,0) gives (0,0,1). Swapping the operands flips the sign, so the
  // operand order in bakis() and yoneBak() matters. Parallel vectors give zero.
  constexpr Vec3 capraz(const Vec3& b) const {
    return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x};
  }
  constexpr T uzunlukKare() const { return x * x + y * y + z * z; }
  T uzunluk() const { return std::sqrt(uzunlukKare()); }
  T mesafe(const Vec3& b) const { return (*this - b).uzunluk(); }
  // Unit vector; lengths up to 1e-7 give the zero vector.
  Vec3 birim() const {
    // The test is written with > so that a NaN length also ends in the zero vector. The fallback
    // has length 0, so code that needs a real direction must rule that case out itself.
    const T l = uzunluk();
    if (l > T(1e-7)) return {x / l, y / l, z / l};
    return {};
  }
};

template <typename T>
constexpr Vec2<T> operator*(T s, const Vec2<T>& a) {
  return a * s;
}
template <typename T>
constexpr Vec3<T> operator*(T s, const Vec3<T>& a) {
  return a * s;
}

template <typename T>
struct Vec4 {
  T x = 0, y = 0, z = 0, w = 0;

  constexpr Vec4() = default;
  constexpr Vec4(T x_, T y_, T z_, T w_) : x(x_), y(y_), z(z_), w(w_) {}
  // Appends w: 1 for a point, which a matrix then translates, 0 for a direction, for which the
  // translation column drops out.
  constexpr Vec4(const Vec3<T>& v, T w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

  constexpr Vec4 operator+(const Vec4& b) const { return {x + b.x, y + b.y, z + b.z, w + b.w}; }
  constexpr Vec4 operator-(const Vec4& b) const { return {x - b.x, y - b.y, z - b.z, w - b.w}; }
  constexpr Vec4 operator*(T s) const { return {x * s, y * s, z * s, w * s}; }
  constexpr bool operator==(const Vec4&) const = default;

  constexpr Vec3<T> xyz() const { return {x, y, z}; }
};

template <typename T>
struct Mat4 {
  // m[column][row]; default construction gives the zero matrix.
  T m[4][4] = {};

  constexpr bool operator==(const Mat4&) const = default;

  static constexpr Mat4 birim() {
    Mat4 r;
    for (int i = 0; i < 4; ++i) r.m[i][i] = 1;
    return r;
  }

  // The product applies b first, then this matrix. With a scale of 2 and a translation of 5 along
  // X, oteleme * olcekleme takes x = 1 to 7, while olcekleme * oteleme takes it to 12. The sum
  // accumulates into r, which relies on r starting as the zero matrix.
  constexpr Mat4 operator*(const Mat4& b) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 4; ++k) r.m[c][s] += m[k][s] * b.m[c][k];
    return r;
  }

  // No division by w takes place: after a perspektif() matrix the caller divides x, y and z by w
  // to get normalised coordinates.
  constexpr Vec4<T> operator*(const Vec4<T>& v) const {
    Vec4<T> r;
    // Lets the row index pick a named member of r, as Vec4 has no indexed access.
    T* o[4] = {&r.x, &r.y, &r.z, &r.w};
    for (int s = 0; s < 4; ++s) *o[s] = m[0][s] * v.x + m[1][s] * v.y + m[2][s] * v.z + m[3][s] * v.w;
    return r;
  }

  // Transforms a direction: the translation is ignored.
  constexpr Vec3<T> yonDonustur(const Vec3<T>& v) const { return (*this * Vec4<T>(v, T(0))).xyz(); }

  static constexpr Mat4 oteleme(const Vec3<T>& t) {
    Mat4 r = birim();
    // The offset sits in the fourth column, where the product multiplies it by the vector's w.
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
  }

  static constexpr Mat4 olcekleme(const Vec3<T>& s) {
    Mat4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    r.m[3][3] = 1;
    return r;
  }

  // Right-handed view matrix looking from `goz` to `hedef`.
  static Mat4 bakis(const Vec3<T>& goz, const Vec3<T>& hedef, const Vec3<T>& yukari) {
    // f points forward, s to the right and u up. The target must differ from the eye and yukari
    // must not be parallel to f, because otherwise s and u become zero and the matrix loses its
    // axes.
    const Vec3<T> f = (hedef - goz).birim();
    const Vec3<T> s = f.capraz(yukari).birim();
    // Already of unit length, since s and f are perpendicular unit vectors.
    const Vec3<T> u = s.capraz(f);
    Mat4 r = birim();
    // The axes fill the rows, not the columns: the transpose of an orthonormal basis is its
    // inverse, which is what takes world directions into view space. f is negated because the view
    // looks along -Z.
    r.m[0][0] = s.x;
    r.m[1][0] = s.y;
    r.m[2][0] = s.z;
    r.m[0][1] = u.x;
    r.m[1][1] = u.y;
    r.m[2][1] = u.z;
    r.m[0][2] = -f.x;
    r.m[1][2] = -f.y;
    r.m[2][2] = -f.z;
    // The eye must land on the origin, so its own coordinates along the three axes are subtracted.
    // With the eye at (0,0,5) looking at the origin and Y up, f is (0,0,-1), the last entry is -5,
    // and the world origin comes out at z = -5.
    r.m[3][0] = -s.nokta(goz);
    r.m[3][1] = -u.nokta(goz);
    r.m[3][2] = f.nokta(goz);
    return r;
  }

  // Orthographic projection into Vulkan clip space (Y down, depth 0..1).
  static constexpr Mat4 ortografik(T sol, T sag, T alt, T ust, T yakin, T uzak) {
    Mat4 r = birim();
    // Each pair of limits must differ, as their difference is the divisor. X maps sol to -1 and
    // sag to 1; the negative Y scale maps ust to -1, the top of the image.
    r.m[0][0] = T(2) / (sag - sol);
    r.m[1][1] = T(-2) / (ust - alt);
    // Points in front have negative z, hence the reversed difference. For yakin = 1 and uzak = 11
    // both depth entries are -0.1: z = -1 gives 0.1 - 0.1 = 0, and z = -11 gives 1.1 - 0.1 = 1.
    r.m[2][2] = T(1) / (yakin - uzak);
    r.m[3][0] = -(sag + sol) / (sag - sol);
    r.m[3][1] = (ust + alt) / (ust - alt);
    r.m[3][2] = yakin / (yakin - uzak);
    return r;
  }

  // Perspective projection into Vulkan clip space; clip w is -z of the view-space point.
  static Mat4 perspektif(T dikeyGorusAcisi, T enBoyOrani, T yakin, T uzak) {
    // The angle is the full vertical one in radians; 90 degrees gives k = 1. The aspect ratio is
    // width over height, so it only divides the X scale.
    const T k = T(1) / std::tan(dikeyGorusAcisi / T(2));
    Mat4 r;
    r.m[0][0] = k / enBoyOrani;
    r.m[1][1] = -k;
    // With yakin = 1 and uzak = 11 both depth entries are -1.1. At z = -1 the clip depth is 0; at
    // z = -11 it is 11 and w is 11, so the division yields 1.
    r.m[2][2] = uzak / (yakin - uzak);
    r.m[2][3] = -1;
    r.m[3][2] = yakin * uzak / (yakin - uzak);
    return r;
  }

  // Inverse by the cofactor expansion; a singular matrix (|det| < 1e-14) gives the identity.
  constexpr Mat4 ters() const {
    // Flat view of the matrix, where e[4 * column + row] is one element. The array a collects the
    // adjugate in that same layout, so dividing it by the determinant gives the inverse.
    const T* e = veri();
    T a[16];
    a[0] = e[5] * e[10] * e[15] - e[5] * e[11] * e[14] - e[9] * e[6] * e[15] + e[9] * e[7] * e[14] +
           e[13] * e[6] * e[11] - e[13] * e[7] * e[10];
    a[4] = -e[4] * e[10] * e[15] + e[4] * e[11] * e[14] + e[8] * e[6] * e[15] - e[8] * e[7] * e[14] -
           e[12] * e[6] * e[11] + e[12] * e[7] * e[10];
    a[8] = e[4] * e[9] * e[15] - e[4] * e[11] * e[13] - e[8] * e[5] * e[15] + e[8] * e[7] * e[13] +
           e[12] * e[5] * e[11] - e[12] * e[7] * e[9];
    a[12] = -e[4] * e[9] * e[14] + e[4] * e[10] * e[13] + e[8] * e[5] * e[14] - e[8] * e[6] * e[13] -
            e[12] * e[5] * e[10] + e[12] * e[6] * e[9];
    a[1] = -e[1] * e[10] * e[15] + e[1] * e[11] * e[14] + e[9] * e[2] * e[15] - e[9] * e[3] * e[14] -
           e[13] * e[2] * e[11] + e[13] * e[3] * e[10];
    a[5] = e[0] * e[10] * e[15] - e[0] * e[11] * e[14] - e[8] * e[2] * e[15] + e[8] * e[3] * e[14] +
           e[12] * e[2] * e[11] - e[12] * e[3] * e[10];
    a[9] = -e[0] * e[9] * e[15] + e[0] * e[11] * e[13] + e[8] * e[1] * e[15] - e[8] * e[3] * e[13] -
           e[12] * e[1] * e[11] + e[12] * e[3] * e[9];
    a[13] = e[0] * e[9] * e[14] - e[0] * e[10] * e[13] - e[8] * e[1] * e[14] + e[8] * e[2] * e[13] +
            e[12] * e[1] * e[10] - e[12] * e[2] * e[9];
    a[2] = e[1] * e[6] * e[15] - e[1] * e[7] * e[14] - e[5] * e[2] * e[15] + e[5] * e[3] * e[14] +
           e[13] * e[2] * e[7] - e[13] * e[3] * e[6];
    a[6] = -e[0] * e[6] * e[15] + e[0] * e[7] * e[14] + e[4] * e[2] * e[15] - e[4] * e[3] * e[14] -
           e[12] * e[2] * e[7] + e[12] * e[3] * e[6];
    a[10] = e[0] * e[5] * e[15] - e[0] * e[7] * e[13] - e[4] * e[1] * e[15] + e[4] * e[3] * e[13] +
            e[12] * e[1] * e[7] - e[12] * e[3] * e[5];
    a[14] = -e[0] * e[5] * e[14] + e[0] * e[6] * e[13] + e[4] * e[1] * e[14] - e[4] * e[2] * e[13] -
            e[12] * e[1] * e[6] + e[12] * e[2] * e[5];
    a[3] = -e[1] * e[6] * e[11] + e[1] * e[7] * e[10] + e[5] * e[2] * e[11] - e[5] * e[3] * e[10] -
           e[9] * e[2] * e[7] + e[9] * e[3] * e[6];
    a[7] = e[0] * e[6] * e[11] - e[0] * e[7] * e[10] - e[4] * e[2] * e[11] + e[4] * e[3] * e[10] +
           e[8] * e[2] * e[7] - e[8] * e[3] * e[6];
    a[11] = -e[0] * e[5] * e[11] + e[0] * e[7] * e[9] + e[4] * e[1] * e[11] - e[4] * e[3] * e[9] -
            e[8] * e[1] * e[7] + e[8] * e[3] * e[5];
    a[15] = e[0] * e[5] * e[10] - e[0] * e[6] * e[9] - e[4] * e[1] * e[10] + e[4] * e[2] * e[9] +
            e[8] * e[1] * e[6] - e[8] * e[2] * e[5];

    // Determinant by expansion along the first column, reusing the cofactors that form the
    // adjugate's first row.
    const T d = e[0] * a[0] + e[1] * a[4] + e[2] * a[8] + e[3] * a[12];
    // The limit is absolute, so overall scale matters: a uniform scale of 1e-4 has determinant
    // 1e-12 and is inverted, while one of 1e-5 has 1e-15 and returns the identity. The caller
    // cannot tell this fallback from a real inverse of the identity.
    if ((d < 0 ? -d : d) < T(1e-14)) return birim();
    const T ters_d = T(1) / d;
    Mat4 r;
    T* o = r.veri();
    for (int i = 0; i < 16; ++i) o[i] = a[i] * ters_d;
    return r;
  }

  // Points into the matrix itself, so it is valid only while the matrix lives. m[3][0], the X
  // translation, is element 12.
  constexpr T* veri() { return &m[0][0]; }
  constexpr const T* veri() const { return &m[0][0]; }
};

template <typename T>
struct Quat {
  // Vector part x, y, z and scalar part w; the default is the identity rotation.
  T x = 0, y = 0, z = 0, w = 1;

  constexpr Quat() = default;
  constexpr Quat(T x_, T y_, T z_, T w_) : x(x_), y(y_), z(z_), w(w_) {}

  constexpr bool operator==(const Quat&) const = default;

  // Hamilton product, this on the left.
  constexpr Quat operator*(const Quat& b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
            w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
  }

  // Four-dimensional dot product. For unit quaternions it is the cosine of half the angle between
  // the two rotations, up to sign, which slerp() builds on.
  constexpr T nokta(const Quat& b) const { return x * b.x + y * b.y + z * b.z + w * b.w; }
  T uzunluk() const { return std::sqrt(nokta(*this)); }
  Quat birim() const {
    const T l = uzunluk();
    // The fallback is the identity rotation, not zeros as in Vec3, so the result can still be used
    // as a rotation.
    if (l < T(1e-7)) return {};
    return {x / l, y / l, z / l, w / l};
  }
  // Equals the inverse rotation only for a unit quaternion.
  constexpr Quat eslenik() const { return {-x, -y, -z, w}; }

  // Rotates v; the quaternion is taken to be of unit length.
  constexpr Vec3<T> dondur(const Vec3<T>& v) const {
    // Gives the same result as q * v * conjugate(q) with two cross products. For 90 degrees about
    // Z and v = (1,0,0), t is (0,1.414,0), t * w is (0,1,0) and the last term is (-1,0,0), which
    // sum to (0,1,0).
    const Vec3<T> u(x, y, z);
    const Vec3<T> t = u.capraz(v) * T(2);
    return v + t * w + u.capraz(t);
  }

  // Angle in radians, counter-clockwise when looking against the axis. The axis may have any
  // length but zero, since it is normalised here. Half the angle is used because a rotation
  // applies the quaternion twice, once on each side.
  static Quat eksenAci(const Vec3<T>& eksen, T aci) {
    const Vec3<T> a = eksen.birim();
    const T s = std::sin(aci / T(2));
    return {a.x * s, a.y * s, a.z * s, std::cos(aci / T(2))};
  }

  // Rotation matrix; the columns of the 3x3 block are the images of the X, Y and Z axes.
  constexpr Mat4<T> matris() const {
    // The formulas assume a unit quaternion, and the result then matches dondur(). For 90 degrees
    // about Z, zz and wz are 0.5, so the first column becomes (0,1,0), the image of X.
    const T xx = x * x, yy = y * y, zz = z * z;
    const T xy = x * y, xz = x * z, yz = y * z;
    const T wx = w * x, wy = w * y, wz = w * z;
    Mat4<T> r = Mat4<T>::birim();
    r.m[0][0] = 1 - 2 * (yy + zz);
    r.m[1][0] = 2 * (xy - wz);
    r.m[2][0] = 2 * (xz + wy);
    r.m[0][1] = 2 * (xy + wz);
    r.m[1][1] = 1 - 2 * (xx + zz);
    r.m[2][1] = 2 * (yz - wx);
    r.m[0][2] = 2 * (xz - wy);
    r.m[1][2] = 2 * (yz + wx);
    r.m[2][2] = 1 - 2 * (xx + yy);
    return r;
  }

  // Rotation of the upper-left 3x3 block, normalised.
  static Quat matristen(const Mat4<T>& m) {
    // Takes row first, as the formulas are usually written, and swaps to the column-first storage.
    // The block should be a pure rotation: the final normalisation fixes the length but does not
    // remove a scale.
    auto R = [&m](int satir, int sutun) { return m.m[sutun][satir]; };
    const T tr = R(0, 0) + R(1, 1) + R(2, 2);
    Quat q;
    // Each branch solves for a component that is large enough to divide by, with s being four
    // times that component. A positive trace means w is above 0.5; the identity has trace 3, s = 4
    // and w = 1.
    if (tr > 0) {
      const T s = T(2) * std::sqrt(tr + T(1));
      q.w = T(0.25) * s;
      q.x = (R(2, 1) - R(1, 2)) / s;
      q.y = (R(0, 2) - R(2, 0)) / s;
      q.z = (R(1, 0) - R(0, 1)) / s;
    } else if (R(0, 0) > R(1, 1) && R(0, 0) > R(2, 2)) {
      // With the trace at or below zero, w is at most 0.5 and the largest diagonal entry marks the
      // largest of x, y and z. Half a turn about X has the diagonal 1, -1, -1, so s = 4 and x = 1.
      const T s = T(2) * std::sqrt(T(1) + R(0, 0) - R(1, 1) - R(2, 2));
      q.w = (R(2, 1) - R(1, 2)) / s;
      q.x = T(0.25) * s;
      q.y = (R(0, 1) + R(1, 0)) / s;
      q.z = (R(0, 2) + R(2, 0)) / s;
    } else if (R(1, 1) > R(2, 2)) {
      const T s = T(2) * std::sqrt(T(1) + R(1, 1) - R(0, 0) - R(2, 2));
      q.w = (R(0, 2) - R(2, 0)) / s;
      q.x = (R(0, 1) + R(1, 0)) / s;
      q.y = T(0.25) * s;
      q.z = (R(1, 2) + R(2, 1)) / s;
    } else {
      const T s = T(2) * std::sqrt(T(1) + R(2, 2) - R(0, 0) - R(1, 1));
      q.w = (R(1, 0) - R(0, 1)) / s;
      q.x = (R(0, 2) + R(2, 0)) / s;
      q.y = (R(1, 2) + R(2, 1)) / s;
      q.z = T(0.25) * s;
    }
    return q.birim();
  }

  // Orientation whose local +Z points along `yon`, local +Y as close to `yukari` as it can be.
  static Quat yoneBak(const Vec3<T>& yon, const Vec3<T>& yukari) {
    const Vec3<T> f = yon.birim();
    // Y x Z = X, so this order gives a right-handed basis; yon must not be zero.
    Vec3<T> r = yukari.capraz(f);
    // When yukari is parallel to f there is no sideways direction to take from it, so the X axis
    // stands in. For f = (0,1,0) this gives r = (0,0,1).
    if (r.uzunlukKare() < T(1e-8)) r = Vec3<T>(1, 0, 0).capraz(f);
    r = r.birim();
    const Vec3<T> u = f.capraz(r);
    Mat4<T> m = Mat4<T>::birim();
    // The axes fill the columns, so the matrix maps local to world, the opposite of the view
    // matrix from bakis().
    m.m[0][0] = r.x;
    m.m[0][1] = r.y;
    m.m[0][2] = r.z;
    m.m[1][0] = u.x;
    m.m[1][1] = u.y;
    m.m[1][2] = u.z;
    m.m[2][0] = f.x;
    m.m[2][1] = f.y;
    m.m[2][2] = f.z;
    return matristen(m);
  }

  // Spherical interpolation along the shorter arc; nearly equal inputs blend linearly.
  static Quat slerp(const Quat& a, Quat b, T t) {
    T d = a.nokta(b);
    // q and -q describe the same rotation; flipping b picks the nearer of the two, which keeps the
    // path on the shorter arc.
    if (d < 0) {
      b = {-b.x, -b.y, -b.z, -b.w};
      d = -d;
    }
    // Keeps the divisor s away from zero and catches a dot product that rounding pushed above 1,
    // where acos would return NaN. The straight blend shortens the quaternion slightly, hence the
    // normalisation.
    if (d > T(0.999999)) {
      return Quat(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t)
          .birim();
    }
    // Expects unit inputs, and t is not clamped. Between rotations 90 degrees apart teta is 45
    // degrees, and t = 0.5 gives both weights sin(22.5) / sin(45) = 0.541.
    const T teta = std::acos(d);
    const T s = std::sin(teta);
    const T ka = std::sin((T(1) - t) * teta) / s;
    const T kb = std::sin(t * teta) / s;
    return {a.x * ka + b.x * kb, a.y * ka + b.y * kb, a.z * ka + b.z * kb, a.w * ka + b.w * kb};
  }
};

}  // namespace zerka

#pragma once
// A value with its derivative along one parameter (forward differentiation), and a plane vector over
// either a plain double or such a value, so that one residual formula gives values and exact
// Jacobian entries.
#include <cmath>

namespace zerka::eskiz {

struct Ikili {
  double v = 0.0;  // value
  double d = 0.0;  // derivative
};

inline double deger(double a) { return a; }
inline double deger(Ikili a) { return a.v; }

inline Ikili operator+(Ikili a, Ikili b) { return {a.v + b.v, a.d + b.d}; }
inline Ikili operator-(Ikili a, Ikili b) { return {a.v - b.v, a.d - b.d}; }
inline Ikili operator-(Ikili a) { return {-a.v, -a.d}; }
inline Ikili operator*(Ikili a, Ikili b) { return {a.v * b.v, a.d * b.v + a.v * b.d}; }
inline Ikili operator*(Ikili a, double s) { return {a.v * s, a.d * s}; }
inline Ikili operator*(double s, Ikili a) { return {a.v * s, a.d * s}; }
inline Ikili operator+(Ikili a, double s) { return {a.v + s, a.d}; }
inline Ikili operator-(Ikili a, double s) { return {a.v - s, a.d}; }
inline Ikili operator/(Ikili a, Ikili b) { return {a.v / b.v, (a.d * b.v - a.v * b.d) / (b.v * b.v)}; }
inline Ikili sqrt(Ikili a) {
  const double s = std::sqrt(a.v);
  return {s, s > 0.0 ? a.d / (2.0 * s) : 0.0};  // no slope where the root has none
}
inline Ikili fabs(Ikili a) { return a.v < 0.0 ? -a : a; }
inline Ikili cos(Ikili a) { return {std::cos(a.v), -std::sin(a.v) * a.d}; }
inline Ikili sin(Ikili a) { return {std::sin(a.v), std::cos(a.v) * a.d}; }
inline Ikili atan2(Ikili y, Ikili x) {
  const double n = x.v * x.v + y.v * y.v;
  return {std::atan2(y.v, x.v), n > 0.0 ? (x.v * y.d - y.v * x.d) / n : 0.0};
}

template <class T>
struct V2T {
  T x{}, y{};
  V2T operator+(V2T b) const { return {x + b.x, y + b.y}; }
  V2T operator-(V2T b) const { return {x - b.x, y - b.y}; }
  V2T operator*(double s) const { return {x * s, y * s}; }
  T dot(V2T b) const { return x * b.x + y * b.y; }
  T cross(V2T b) const { return x * b.y - y * b.x; }
  T uzunluk() const {
    using std::sqrt;
    return sqrt(x * x + y * y);
  }
};

}  // namespace zerka::eskiz

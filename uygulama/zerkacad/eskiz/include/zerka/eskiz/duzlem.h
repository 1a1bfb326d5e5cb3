#pragma once
// Plane points and the intersection, angle and cut-list routines of the sketch edit tools.
#include <cmath>
#include <vector>

namespace zerka::eskiz {

struct V2 {
  double x = 0.0;
  double y = 0.0;

  V2 operator+(V2 b) const { return {x + b.x, y + b.y}; }
  V2 operator-(V2 b) const { return {x - b.x, y - b.y}; }
  V2 operator*(double s) const { return {x * s, y * s}; }
  double dot(V2 b) const { return x * b.x + y * b.y; }
  double cross(V2 b) const { return x * b.y - y * b.x; }
  double uzunluk() const { return std::hypot(x, y); }
};

constexpr double kPi = 3.14159265358979323846;
constexpr double kIkiPi = 2.0 * kPi;

// Infinite lines a->b and c->d: t and u are the parameters of the crossing x on each; false when parallel.
bool cizgiCizgiKesisimi(V2 a, V2 b, V2 c, V2 d, double& t, double& u, V2& x);
// Parameters along a->b where the line meets the circle (m, r); returns 0, 1 (a tangent touch) or 2.
int cizgiDaireKesisimi(V2 a, V2 b, V2 m, double r, double t[2]);
// Crossing points of two circles; 1 (touching) writes nothing, only 2 writes the points.
int daireDaireKesisimi(V2 m1, double r1, V2 m2, double r2, V2 x[2]);
// The angle brought into [taban, taban + 2pi).
double aciNormalle(double aci, double taban);
// Sorts ascending and merges values closer than 1e-7.
void siraliTekil(std::vector<double>& liste);
// The interval of a sorted list that holds x (see the trim tools).
void araligiBul(const std::vector<double>& liste, double x, double& alt, double& ust);
// Counter-clockwise span of an arc from a0 to a1, in (0, 2pi]; equal angles count as a full turn.
double yayAcikligi(double a0, double a1);
// Centre and radius of the circle through three points; false when they are collinear.
bool ucNoktaCemberi(V2 p1, V2 p2, V2 p3, V2& merkez, double& r);

}  // namespace zerka::eskiz

/*
 * Plane geometry on doubles: crossings of lines and circles, angle ranges, sorted parameter lists
 * and the circle through three points. The functions keep no state and hand results back through
 * reference or array arguments, so the return value has to be checked first. Line crossings come
 * back as fractions along the line, which is the form the list helpers sort and bracket.
 */
#include "zerka/eskiz/duzlem.h"

#include <algorithm>

namespace zerka::eskiz {

// Treats both lines as endless: t and u may leave 0..1, so a caller wanting segments must test
// them. For (0,0)-(4,0) and (1,-1)-(1,1), den is 8, t 0.25 and u 0.5. Near-parallel input leaves
// the outputs untouched.
bool cizgiCizgiKesisimi(V2 a, V2 b, V2 c, V2 d, double& t, double& u, V2& x) {
  const V2 r = b - a, s = d - c;
  const double den = r.cross(s);
  if (std::fabs(den) < 1e-9) return false;
  const V2 w = c - a;
  t = w.cross(s) / den;
  u = w.cross(r) / den;
  x = a + r * t;
  return true;
}

int cizgiDaireKesisimi(V2 a, V2 b, V2 m, double r, double t[2]) {
  const V2 d = b - a, f = a - m;
  const double A = d.dot(d);
  if (A < 1e-9) return 0;
  const double B = 2.0 * f.dot(d), C = f.dot(f) - r * r;
  const double D = B * B - 4.0 * A * C;
  if (D < -1e-9) return 0;
  // Tangent within tolerance: only t[0] is written.
  if (D < 1e-9) {
    t[0] = -B / (2.0 * A);
    return 1;
  }
  const double k = std::sqrt(D);
  t[0] = (-B - k) / (2.0 * A);
  t[1] = (-B + k) / (2.0 * A);
  return 2;
}

int daireDaireKesisimi(V2 m1, double r1, V2 m2, double r2, V2 x[2]) {
  const V2 v = m2 - m1;
  const double e = v.uzunluk();
  if (e < 1e-9 || e > r1 + r2 - 1e-9) return 0;
  if (e < std::fabs(r1 - r2) + 1e-9) return 0;
  // Distance from m1 along the centre line to the common chord; radii 5 and 5 with centres 6 apart
  // give l = 3 and h = 4.
  const double l = (r1 * r1 - r2 * r2 + e * e) / (2.0 * e);
  const double h2 = r1 * r1 - l * l;
  if (h2 < 1e-9) return 1;
  const double h = std::sqrt(h2);
  const V2 n = v * (1.0 / e);
  const V2 p = m1 + n * l;
  const V2 dik{-n.y, n.x};
  x[0] = p + dik * h;
  x[1] = p - dik * h;
  return 2;
}

double aciNormalle(double aci, double taban) {
  if (!std::isfinite(aci) || !std::isfinite(taban)) return aci;
  // A jump by whole turns first, so far-away angles do not loop for long.
  if (aci < taban || aci >= taban + kIkiPi) aci -= std::floor((aci - taban) / kIkiPi) * kIkiPi;
  while (aci < taban) aci += kIkiPi;
  while (aci >= taban + kIkiPi) aci -= kIkiPi;
  return aci;
}

void siraliTekil(std::vector<double>& liste) {
  std::sort(liste.begin(), liste.end());
  size_t n = 0;
  for (size_t i = 0; i < liste.size(); ++i)
    if (n == 0 || liste[i] - liste[n - 1] >= 1e-7) liste[n++] = liste[i];
  liste.resize(n);
}

// An x outside the list gets the whole span; an empty list leaves alt and ust unchanged.
void araligiBul(const std::vector<double>& liste, double x, double& alt, double& ust) {
  if (liste.empty()) return;
  alt = liste.front();
  ust = liste.back();
  for (size_t i = 0; i + 1 < liste.size(); ++i) {
    if (liste[i] - 1e-7 <= x && x <= liste[i + 1] + 1e-7) {
      alt = liste[i];
      ust = liste[i + 1];
      if (ust - alt < 1e-7) {
        if (i + 2 < liste.size()) {
          alt = liste[i + 1];
          ust = liste[i + 2];
        } else if (i > 0) {
          alt = liste[i - 1];
          ust = liste[i];
        }
      }
      return;
    }
  }
}

double yayAcikligi(double a0, double a1) {
  const double d = a1 - a0;
  if (d > 0.0 && d <= kIkiPi + 1e-12) return d;
  const double n = aciNormalle(a1, a0) - a0;
  // Equal angles mean a full turn, not an empty arc.
  return n < 1e-12 ? kIkiPi : n;
}

bool ucNoktaCemberi(V2 p1, V2 p2, V2 p3, V2& merkez, double& r) {
  const double D = 2.0 * (p1.x * (p2.y - p3.y) + p2.x * (p3.y - p1.y) + p3.x * (p1.y - p2.y));
  // D is four times the signed triangle area, so collinear or coincident points fail here.
  if (std::fabs(D) < 1e-9) return false;
  const double s1 = p1.dot(p1), s2 = p2.dot(p2), s3 = p3.dot(p3);
  merkez.x = (s1 * (p2.y - p3.y) + s2 * (p3.y - p1.y) + s3 * (p1.y - p2.y)) / D;
  merkez.y = (s1 * (p3.x - p2.x) + s2 * (p1.x - p3.x) + s3 * (p2.x - p1.x)) / D;
  r = std::hypot(p1.x - merkez.x, p1.y - merkez.y);
  return true;
}

}  // namespace zerka::eskiz

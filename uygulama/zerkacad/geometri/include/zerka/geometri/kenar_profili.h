#pragma once
// Planar profiles made of the drawn edges (lines, circles and their arcs, ellipses and their
// arcs) and the prism and revolved solids swept from them: a circle gives one cylindrical face,
// an arc turned about an axis a toroidal or spherical one.
#include <cstdint>
#include <vector>

#include "zerka/geometri/brep_govde.h"

namespace zerka::geometri {

// One edge of a closed planar outline in the world. A line runs from `bas` to `son`. A curve
// runs counter-clockwise about `eksen` from parameter t0 to t1 (t0 < t1): a circle of radius r1
// about `merkez` with angle 0 along `xYonu`, or an ellipse with semi-axis r1 along `xYonu` and r2
// across it (eccentric angle). A curve with t1 - t0 of a full turn closes on itself.
struct ProfilKenari {
  enum Tur : int32_t { Dogru = 0, Cember = 1, Elips = 2 };
  int32_t tur = Dogru;
  Vec3<double> bas, son;
  Vec3<double> merkez, eksen, xYonu;
  double r1 = 0.0, r2 = 0.0;
  double t0 = 0.0, t1 = 0.0;
};

// The edges of one closed outline in travel order, each starting where the one before ends; the
// last ends where the first starts. A line runs between the ends of its neighbours; two curve
// ends that miss each other by up to 1e-3 are joined.
using KenarDongusu = std::vector<ProfilKenari>;
// The first loop bounds the face, every further one is a hole; either may turn either way.
using KenarProfili = std::vector<KenarDongusu>;

// Solids swept from the face of the profile, as prizmaOlustur and dondurmeOlustur do with
// polygons; the empty body (with a logged reason) when the edges do not make a face.
BrepGovde egriPrizmaOlustur(const KenarProfili& profil, Vec3<double> yon, double mesafe, bool simetrik);
BrepGovde egriDondurmeOlustur(const KenarProfili& profil, Vec3<double> eksenNoktasi, Vec3<double> eksenYonu,
                              double aci);

}  // namespace zerka::geometri

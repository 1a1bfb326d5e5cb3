#pragma once
// The stock as a height map seen along the tool axis: every cell holds the height down to which
// the cuts so far have removed material. The NC writer walks the program through it, cutting
// with the feed moves and testing the rapids, so that a rapid into material that is still there
// is found before the program reaches a machine.
#include <cstddef>
#include <vector>

#include "zerka/cam/takim.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka::cam {

// A tool as the height maps see it: its radius and its end (a ball, a point rising `uc` from the
// tip to the radius, else flat); for the checks also how far up its side it cuts and whether it is
// a drill.
struct HaritaTakimi {
  double r = 0.0;
  bool kure = false;
  double uc = 0.0;
  // The cutting length from the tip (0: not known, not checked): above it the shank and the holder
  // stand, which must not go into material.
  double kesiciBoyu = 0.0;
  // A drill, whose stroke into material in one plunge is judged against three diameters.
  bool matkap = false;
};

// The library tool as the NC writer's, the simulation's and the toolpath job's checks take it.
HaritaTakimi haritaTakimi(const Takim& t);

// What the checks find on one feed move against the material standing before it, each 0 when
// there is nothing to say: how high material stands up the tool's side over its tip where that is
// more than its cutting length; how deep a plunge goes into material past the record's step-down;
// how deep a drill's stroke goes into material past three diameters.
struct KesimHukmu {
  double erisim = 0;
  double dalma = 0;
  double tekDarbe = 0;
};

// How deep into material a drill may go in one stroke: three diameters.
inline double tekDarbeSiniri(const HaritaTakimi& t) { return 6.0 * t.r; }

class StokHaritasi {
 public:
  // A box of material from `min` to `maks`, with cells of at least 0.25 mm and at most about
  // a million of them.
  StokHaritasi(const Vec3<double>& min, const Vec3<double>& maks);

  // The tool moves with its tip from a to b and removes what it passes.
  void kes(const Vec3<double>& a, const Vec3<double>& b, const HaritaTakimi& t);
  // Whether the tool moving from a to b meets material still standing; `nerede` receives the
  // first tip position that does.
  bool carpar(const Vec3<double>& a, const Vec3<double>& b, const HaritaTakimi& t,
              Vec3<double>& nerede) const;
  // How far the material still standing reaches above the tool's end placed at p: the largest
  // height of material over the tool's underside across the cells under it (0 in the clear).
  double derinlik(const Vec3<double>& p, const HaritaTakimi& t) const;
  // How far up the tool's side material stands over its tip on the move from a to b: the largest
  // height over the tip, where it passes, of the material within the tool's radius and a cell and
  // a half beyond it (the wall it runs along).
  double kesimBoyu(const Vec3<double>& a, const Vec3<double>& b, const HaritaTakimi& t) const;

  // No material stands higher than this.
  double tepe() const { return tepe_; }

  // The material of a body instead of the box: each cell's top becomes the highest point over its
  // centre of the triangles (corners in this map's axis system, three a triangle); a cell no
  // triangle passes over holds no material.
  void govdeyeKur(const std::vector<Vec3<double>>& kosesler);
  // Whether the tool moving from a to b comes more than `tol` below the material's top over a
  // cell its disc passes over (a tool running along a wall or over a face at its height does
  // not); `nerede` receives the first tip position that does.
  bool temasEder(const Vec3<double>& a, const Vec3<double>& b, const HaritaTakimi& t, double tol,
                 Vec3<double>& nerede) const;

  // The rules by which the NC writer, the stock simulation and the toolpath job judge a move, the
  // same for all three. A rapid from a to b that meets material (`nerede`: where); one straight up
  // never does, as the tool leaves the room it stands in (the hole it drilled, the groove it cut).
  bool hizliCarpar(const Vec3<double>& a, const Vec3<double>& b, const HaritaTakimi& t,
                   Vec3<double>& nerede) const;
  // A feed move from a to b that plunges (goes down more than across) deeper into material than
  // `sinir` (a step-down; 0 or less: not checked): how deep, else 0.
  double derinDalma(const Vec3<double>& a, const Vec3<double>& b, const HaritaTakimi& t, double sinir) const;
  // A feed move from a to b: its reach (against the tool's cutting length), a plunge past the
  // record's step-down `dalmaSiniri` and, where the record drills (`dalmaSiniri` 0) with a drill, a
  // stroke past three diameters. The move is judged, not cut.
  KesimHukmu kesimiDenetle(const Vec3<double>& a, const Vec3<double>& b, const HaritaTakimi& t,
                           double dalmaSiniri) const;

 private:
  // Calls f(cell index, lowest height of the tool's underside over the cell's centre, where
  // along the move that is, 0..1) for every cell whose centre comes within `erisim` of the tool's
  // axis on the move.
  template <class F>
  void gez(const Vec3<double>& a, const Vec3<double>& b, const HaritaTakimi& t, double erisim, F&& f) const;

  double x0_, y0_, h_;
  long nx_, ny_;
  std::vector<double> ust_;  // per cell, row by row; the material's top
  double tepe_;              // no cell's top stands higher (cuts only lower them)
};

}  // namespace zerka::cam

#pragma once
// The stock as a height map seen along the tool axis: every cell holds the height down to which
// the cuts so far have removed material. The NC writer walks the program through it, cutting
// with the feed moves and testing the rapids, so that a rapid into material that is still there
// is found before the program reaches a machine.
#include <cstddef>
#include <vector>

#include "zerka/cekirdek/matematik.h"

namespace zerka::cam {

class StokHaritasi {
 public:
  // A box of material from `min` to `maks`, with cells of at least 0.25 mm and at most about
  // a million of them.
  StokHaritasi(const Vec3<double>& min, const Vec3<double>& maks);

  // The tool (radius r; a ball nose when `kure`) moves with its tip from a to b and removes what
  // it passes.
  void kes(const Vec3<double>& a, const Vec3<double>& b, double r, bool kure);
  // Whether the tool moving from a to b meets material still standing; `nerede` receives the
  // first tip position that does.
  bool carpar(const Vec3<double>& a, const Vec3<double>& b, double r, bool kure, Vec3<double>& nerede) const;
  // How far the material still standing reaches above the tool's end placed at p: the largest
  // height of material over the tool's underside across the cells under it (0 in the clear).
  double derinlik(const Vec3<double>& p, double r, bool kure) const;

  // The material of a body instead of the box: each cell's top becomes the highest point over its
  // centre of the triangles (corners in this map's axis system, three a triangle); a cell no
  // triangle passes over holds no material.
  void govdeyeKur(const std::vector<Vec3<double>>& kosesler);
  // Whether the tool moving from a to b comes more than `tol` below the material's top over a
  // cell its disc passes over (a tool running along a wall or over a face at its height does
  // not); `nerede` receives the first tip position that does.
  bool temasEder(const Vec3<double>& a, const Vec3<double>& b, double r, bool kure, double tol,
                 Vec3<double>& nerede) const;

  // The rules by which the NC writer and the stock simulation judge a move, the same for both.
  // A rapid from a to b that meets material (`nerede`: where); one straight up never does, as the
  // tool leaves the room it stands in (the hole it drilled, the groove it cut).
  bool hizliCarpar(const Vec3<double>& a, const Vec3<double>& b, double r, bool kure,
                   Vec3<double>& nerede) const;
  // A feed move from a to b that plunges (goes down more than across) deeper into material than
  // `sinir` (a step-down; 0 or less: not checked): how deep, else 0.
  double derinDalma(const Vec3<double>& a, const Vec3<double>& b, double r, bool kure, double sinir) const;

 private:
  // Calls f(cell index, lowest height of the tool's underside over the cell's centre, where
  // along the move that is, 0..1) for every cell whose centre comes within `erisim` of the tool's
  // axis on the move.
  template <class F>
  void gez(const Vec3<double>& a, const Vec3<double>& b, double r, bool kure, double erisim, F&& f) const;

  double x0_, y0_, h_;
  long nx_, ny_;
  std::vector<double> ust_;  // per cell, row by row; the material's top
};

}  // namespace zerka::cam

#pragma once
// Waterline: the closed loops the cutter's reference point follows at one height while it
// touches the surface from outside without cutting into it.
//
// The drop-cutter heights over a regular grid (spacing `ornekleme`, never above the cutter's
// radius) are computed once and kept while surface, cutter and sampling stay the same; a level
// is the boundary of the grid nodes where the cutter would have to stand above it. A grid cell
// is taken as the grid shows it only where one triangle proves it: a triangle's drop height is
// concave, so one that holds the cutter above the level at the cell's material corners (and,
// in a cell the boundary crosses, `minOrnekleme` inside each crossing) holds it there over the
// whole area between. Every other cell with material in it is sampled on a finer lattice
// (spacing at most `minOrnekleme` / sqrt 2, down to a 32nd of the grid's) and traced there, so
// no free region wider than `minOrnekleme` is cut across, however narrow against the grid.
// Each boundary crossing is found exactly by bisection, the crossings are joined into loops,
// runs of fine crossings are thinned where a straight line passes within a tenth of
// `minOrnekleme` of them, and every gap whose middle lies further than a twentieth of
// `minOrnekleme` from the true boundary (along the gap's normal) is split at the boundary, again
// and again, so that the chords keep within a tenth of `minOrnekleme` of it, at the mouth of a
// slot hardly wider than `minOrnekleme` too. The grid reaches beyond the surface by more than the
// cutter's radius, so every loop closes.
#include <cstdint>
#include <memory>
#include <vector>

#include "zerka/cam/yol/kesici.h"
#include "zerka/cam/yol/ucgen_yuzey.h"

namespace zerka::cam {

// A closed loop: its points in order, the last joined back to the first (not repeated). The
// material is on the left, so a loop around a part runs counter-clockwise seen from above.
using WaterlineDongusu = std::vector<Vec3<double>>;

class AdaptifWaterline {
 public:
  AdaptifWaterline();
  ~AdaptifWaterline();

  // Surface and cutter must outlive the runs; running without them throws std::logic_error.
  void yuzeyAyarla(const UcgenYuzey& y) { yuzey_ = &y; }
  void kesiciAyarla(const Kesici& k) { kesici_ = &k; }
  void orneklemeAyarla(double d) { ornekleme_ = d; }
  void minOrneklemeAyarla(double d) { minOrnekleme_ = d; }
  void zAyarla(double z) { z_ = z; }

  // Forgets the loops; the grid of heights is kept for the next level.
  void sifirla() { donguler_.clear(); }
  void calistir();
  const std::vector<WaterlineDongusu>& donguler() const { return donguler_; }

  // All levels at once, in one parallel region over the grid, the levels and inside each level:
  // the loops of level i at index i.
  std::vector<std::vector<WaterlineDongusu>> seviyeleriCalistir(const std::vector<double>& zler);

  // Spacing of the grid actually used (after the limits above), for reports.
  double izgaraAdimi() const;

  struct Izgara;

 private:
  // A grid sized and laid out for the present surface, cutter and sampling, its heights still to
  // compute; none when the one kept already fits.
  std::unique_ptr<Izgara> yeniIzgara() const;

  const UcgenYuzey* yuzey_ = nullptr;
  const Kesici* kesici_ = nullptr;
  double ornekleme_ = 0.5;
  double minOrnekleme_ = 0.05;
  double z_ = 0;
  std::vector<WaterlineDongusu> donguler_;
  std::unique_ptr<Izgara> izgara_;
};

}  // namespace zerka::cam

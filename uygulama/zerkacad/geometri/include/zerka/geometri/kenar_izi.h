#pragma once
// Edge signatures: what an edge of a body looks like (curve kind, place in the body's box, direction,
// the faces it joins and whether it is convex), so that the same edge can be found again on a body
// rebuilt with other dimensions. Used to re-apply a fillet or chamfer after its body is rebuilt.
#include <cstdint>
#include <vector>

#include "zerka/cekirdek/matematik.h"
#include "zerka/geometri/brep_govde.h"

namespace zerka::geometri {

struct KenarIzi {
  int32_t egriTuru = -1;  // the kernel's curve kind (line, circle, ...)
  Vec3<double> konum;     // midpoint (a circle's centre) in the body's box, each axis 0..1
  Vec3<double> yon;       // line direction or circle axis, unit, sign-free (first non-zero part > 0)
  double yaricap = 0.0;   // circle radius; 0 for other curves
  // Outward normals of the two faces the edge joins at its midpoint, in a fixed order; on a circle
  // given in its own frame (x along the axis, y away from the centre) so that they do not depend on
  // where the circle's seam lies.
  Vec3<double> normal1, normal2;
  int32_t disbukey = 0;  // 1 convex, -1 concave, 0 smooth or unknown
  // The edge's own size: a circle's radius, any other curve's length; 0 when not known (a record
  // from a document written before sizes were kept).
  double boyut = 0.0;
};

// The signatures of the listed edges (occurrence numbers as brep_govde.h counts them), each distinct
// edge once; numbers that name no edge are skipped.
std::vector<KenarIzi> kenarIzleri(const BrepGovde& govde, const std::vector<int32_t>& numaralar);

// The edges of `govde` that match the signatures, one distinct edge each, as occurrence numbers in
// signature order. An edge matches when its curve kind, direction, face normals and convexity agree
// and it lies near the signature's place: the place taken at the same share of the new body's box
// (so that an edge follows its body as it grows or shrinks), no farther from it than the edge's own
// size; a signature of unknown size (an older document's) takes a circle's radius or, for
// other curves, half the box. Of several, the one nearest in the box (and in radius) is taken.
// Returns the number of signatures found; `numaralar` holds only the found ones.
int kenarlariBul(const BrepGovde& govde, const std::vector<KenarIzi>& izler, std::vector<int32_t>& numaralar);

}  // namespace zerka::geometri

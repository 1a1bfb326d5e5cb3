#pragma once
// Planar regions in the XY plane for pocketing: offset, difference and union of closed
// polylines through the kernel's planar offset and booleans.
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>
#include <vector>

#include "zerka/cekirdek/matematik.h"

namespace zerka::geometri {

// Closed implicitly: the last point is not repeated. No orientation is imposed, on outer
// boundaries or on holes.
using Poligon = std::vector<Vec2<double>>;
// The first polygon is an outer boundary; a later polygon is a hole of the smallest outer
// boundary around it, or an outer boundary of its own when it lies in a hole or outside.
// Results list every loop, the one of largest absolute area first.
using Bolge = std::vector<Poligon>;

// The three operations refuse a region holding a NaN or infinite coordinate: empty result and
// an error line.
//
// Offset by d: negative shrinks, positive grows (convex corners become arcs of radius |d|).
Bolge bolgeOfset(const Bolge& bolge, double d);
// a minus b; an empty result with an error line when the kernel fails.
Bolge bolgeFarki(const Bolge& a, const Bolge& b);
// Union of polygons, each an outer boundary; an empty result with an error line when the kernel fails.
Bolge bolgeBirlesimi(const Bolge& poligonlar);

// Null for 2 points or fewer, or for a NaN or infinite coordinate.
TopoDS_Wire poligondenTel(const Poligon& poligon);
// Face of the first polygon with the polygons directly inside it as holes; null when the first
// polygon gives no wire, a coordinate is not finite or the face cannot be built.
TopoDS_Face bolgedenYuz(const Bolge& bolge);
Poligon telNoktalari(const TopoDS_Wire& tel);
// Signed area, positive counter-clockwise.
double poligonAlani(const Poligon& poligon);
Bolge sekildenBolge(const TopoDS_Shape& sekil);

}  // namespace zerka::geometri

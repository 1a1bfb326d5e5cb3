#pragma once
// What the 3D strategies need around the toolpath library: the cutter of a tool, the triangle
// surface of the work mesh, the 2D box of the mesh, the stepover from a scallop height, guide
// paths, drop-cutter along a path, moves from cutter locations, a grid height map and the
// waterline set-up. All of it runs on the worker thread of the job that called the strategy.
#include <cstdint>
#include <memory>
#include <vector>

#include "zerka/cam/cam_islem.h"
#include "zerka/cam/strateji.h"
#include "zerka/cam/takim.h"
#include "zerka/cam/takim_yolu.h"
#include "zerka/cam/yol/dusurucu.h"
#include "zerka/cam/yol/kesici.h"
#include "zerka/cam/yol/ucgen_yuzey.h"
#include "zerka/cam/yol/waterline.h"
#include "zerka/cam/yol/yol.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka::cam {

// The work mesh of a 3D job, in world coordinates: three indices per triangle.
struct YuzeyAgi {
  std::vector<Vec3<double>> kosesler;
  std::vector<uint32_t> indeksler;
};

// The cutter of a tool: a ball for a ball-nose mill, a bull-nose for a torus mill (corner radius
// at least 0.1), a cone for a conical mill (half the tip angle, at least 5 degrees), a flat
// cylinder for every other type; length max(10, cutting length). Empty when the tool's
// dimensions make no valid cutter (a diameter not above 0, a corner radius not below half the
// diameter, a tip angle of 180 degrees or more).
std::unique_ptr<Kesici> oclKesiciOlustur(const Takim& takim);

// Adds the mesh's triangles; degenerate ones, those with an index past the vertices and the
// indices after the last whole triangle are left out.
void stlYuzeyDoldur(UcgenYuzey& yuzey, const YuzeyAgi& ag);

// Box of the vertices' x and y, grown by `pay` on every side (a negative pay shrinks it).
Kutu2 kutu2Hesapla(const std::vector<Vec3<double>>& kosesler, double pay);

// Stepover in mm: the stepover fraction of the diameter, or, with a scallop height, the width
// that leaves that cusp between passes of the tool's (corner) radius.
double yanalAdimHesapla(const CamIslem& islem, const Takim& takim);

// Appends one continuous zigzag at the angle (degrees) covering the circle around the box.
void rasterYolu(Yol& yol, const Kutu2& kutu, double aciDerece, double yanalAdim);

// Appends the edges of the closed polygon.
void kapaliKonturYolu(Yol& yol, const std::vector<Vec2<double>>& kontur);

// Adaptive drop-cutter along the path from `minZ`, the points thinned by the line filter.
std::vector<KesiciKonumu> yolBoyuncaDusur(const UcgenYuzey& yuzey, const Kesici& kesici, const Yol& yol,
                                          double minZ, double ornekleme, double minOrnekleme);

// Appends the points as one cut: rapid above the first at the safe height, plunge to it, feed
// through the rest (never below the işlem's bottom), rapid up above the last. With `girisZ` below
// the safe height (and above the first point) the tool comes down to it by rapid and plunges only
// from there.
void clNoktalarindanEkle(TakimYolu& yol, const CamIslem& islem, const std::vector<KesiciKonumu>& noktalar,
                         double girisZ = 1e300);

// Drop-cutter over a regular grid of the box, row by row (increasing y, each of increasing x),
// from the işlem's bottom: two grids of the same box and step correspond point by point.
std::vector<KesiciKonumu> izgaraYukseklikHaritasi(const UcgenYuzey& yuzey, const Kutu2& kutu, double adim,
                                                  const CamIslem& islem, const Kesici& kesici);

// Surface, cutter and the işlem's sampling (at least 0.05 mm, finest 0.005 mm) for waterline
// levels.
void waterlineHazirla(AdaptifWaterline& w, const UcgenYuzey& yuzey, const Kesici& kesici,
                      const CamIslem& islem);

}  // namespace zerka::cam

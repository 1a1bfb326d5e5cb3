#pragma once
// Closed outlines of a sketch: its lines, circles, arcs and ellipses as straight segments in the
// sketch plane, chained end to end into loops and mapped into the world by the support node; the
// same loops also as the drawn edges themselves, for the solids of the features.
#include <array>
#include <cstdint>
#include <vector>

#include "zerka/cekirdek/donusum.h"
#include "zerka/cekirdek/dunya.h"
#include "zerka/cekirdek/matematik.h"
#include "zerka/eskiz/eskiz_veri.h"
#include "zerka/geometri/kenar_profili.h"

namespace zerka {
class Sahne;
}

namespace zerka::parca {

struct Segment {
  Vec2<double> a;
  Vec2<double> b;
  // The geometry the segment was cut from (its index in the sketch's table, -1 when unknown) and
  // the curve parameters of its two ends: 0 and 1 on a line, angles on circles, arcs and ellipses.
  int32_t kaynak = -1;
  double ta = 0.0;
  double tb = 0.0;
};

using Dongu2 = std::vector<Vec2<double>>;
using Dongu3 = std::vector<Vec3<double>>;
// Origin, U axis, V axis and normal of the sketch plane in the world.
using EskizCercevesi = std::array<Vec3<double>, 4>;

// Two sketch points count as one closer than this (mm).
inline constexpr double PROFIL_TOLERANSI = 1e-4;
inline constexpr int DAIRE_PARCA = 48;
inline constexpr int YAY_PARCA = 16;

// Appends the segments of one geometry: a line, a circle or an ellipse as 48 chords, an arc as 16
// chords counter-clockwise from its start to its end (an arc of a full turn as the whole circle);
// nothing for points, other kinds and radii below 1e-9.
void segmentleriEkle(const eskiz::EskizVeri& eskiz, const eskiz::EskizGeometri& g,
                     std::vector<Segment>& liste);

// The segments of every non-construction geometry, in table order.
std::vector<Segment> eskizSegmentleri(const eskiz::EskizVeri& eskiz);

// Grows one chain at its end from segment `bas`, taking the first free segment in list order that
// touches its last point, until none does or the chain returns to its start. Marks what it takes.
Dongu2 zincirBuyut(const std::vector<Segment>& segmentler, size_t bas, std::vector<char>& alindi);

// Chains the segments into closed loops (at least three corners, first point not repeated), in
// the order of each loop's first segment. Open chains are dropped.
std::vector<Dongu2> donguleriKur(const std::vector<Segment>& segmentler);

// The feature builder's own test of a sketch: its non-construction geometry chains into at least
// one closed loop.
bool kapaliProfilVar(const eskiz::EskizVeri& eskiz);

// Moves the loop that contains the others to the front: the geometry layer takes the first loop
// as the outer boundary and the rest as holes, whatever order the outlines were drawn in.
void disDonguyuBasaAl(std::vector<Dongu2>& donguler);

// The sketch's closed loops in world space with its normal and frame; false when the entity is no
// sketch, its support has no scene node, or no closed loop is found. The loop vector is emptied
// first.
bool profilCikar(Sahne& sahne, VarlikId sketch, std::vector<Dongu3>& donguler, Vec3<double>& normal,
                 EskizCercevesi& cerceve);

// One step of a chain of segments: the segment taken and whether it runs from its end to its start.
struct ZincirAdimi {
  size_t segment;
  bool ters;
};

// The drawn edges a chain of `s` was cut from, in travel order, mapped into the world by `t`: `d`
// holds a point per step (closed) or one more (open), `adim` the steps. False, with nothing, where
// a step names no geometry or the support scales the plane unevenly.
bool kenarZinciriKur(const eskiz::EskizVeri& e, const std::vector<Segment>& s, const Dongu2& d,
                     const std::vector<ZincirAdimi>& adim, bool kapali, const DonusumBilesen& t,
                     geometri::KenarDongusu& cikti);

struct SketchProfili {
  std::vector<Dongu3> donguler;     // the loops as chords, outer boundary first
  geometri::KenarProfili kenarlar;  // the same loops as the drawn edges; empty when not possible
  Vec3<double> normal;
  EskizCercevesi cerceve;
};

// profilCikar with the drawn edges beside the chords. The edges are left out (and the chords
// stand alone) only where the support node scales the sketch plane unevenly, which would turn a
// circle into a curve the sketch does not hold.
bool sketchProfiliCikar(Sahne& sahne, VarlikId sketch, SketchProfili& profil);

}  // namespace zerka::parca

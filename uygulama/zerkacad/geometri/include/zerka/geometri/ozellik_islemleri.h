#pragma once
// Solids for features (chamfer, fillet, prism, revolution, hole tool) and measures for the
// analyses (plane sections and their caps, thickness along a ray, face and edge curvature).
#include <cstdint>
#include <vector>

#include "zerka/geometri/brep_govde.h"

namespace zerka::geometri {

// Planar profile: the first polyline is the outer boundary, every further one a hole; either may
// turn either way. Each polyline is closed implicitly; fewer than 3 points give no wire.
using Profil = std::vector<std::vector<Vec3<double>>>;
using KesitCizgileri = std::vector<std::vector<Vec3<double>>>;

// One edge of a plane section: its points (chords within the deflection) and, when the edge is an
// arc or a whole circle, the circle itself. The points run from the start to the end of the edge's
// curve; an arc runs counter-clockwise about `eksen` from the first point to the last.
struct KesitEgrisi {
  std::vector<Vec3<double>> noktalar;
  bool daire = false;
  bool tamDaire = false;
  Vec3<double> merkez;
  Vec3<double> eksen;
  double yaricap = 0.0;
};

struct DelikParametreleri {
  int32_t tip = 0;          // 0 plain, 1 counterbore, 2 countersink (other values act as 0)
  double cap = 5.0;         // hole diameter
  double derinlik = 10.0;   // depth from the start point
  double ikinciCap = 10.0;  // counterbore diameter or countersink outer diameter
  double cbDerinlik = 4.0;  // counterbore depth
  double csAci = 90.0;      // countersink included angle, degrees
  bool vDip = false;        // conical drill tip at the bottom
  double dipAci = 118.0;    // drill tip included angle, degrees
};

// Curvatures of a face point, signed against the face's outward normal (the side away from the
// material): positive where the face bulges out like the outside of a ball, negative where it is
// hollow like the wall of a hole, whatever way the surface itself is parametrised.
struct YuzEgriligi {
  double gauss = 0.0;
  double ortalama = 0.0;
  double enKucuk = 0.0;
  double enBuyuk = 0.0;
  bool gecerli = false;
};

struct KenarEgriligi {
  Vec3<double> nokta;
  double egrilik = 0.0;
  Vec3<double> normal;  // principal normal; zero on a straight edge
  bool gecerli = false;
};

// Edge numbers count every occurrence in explorer order, from 1.
BrepGovde pahKir(const BrepGovde& govde, const std::vector<int32_t>& kenarlar, double mesafe);
BrepGovde kenarYuvarlat(const BrepGovde& govde, const std::vector<int32_t>& kenarlar, double yaricap);

BrepGovde prizmaOlustur(const Profil& profil, Vec3<double> yon, double mesafe, bool simetrik);
BrepGovde dondurmeOlustur(const Profil& profil, Vec3<double> eksenNoktasi, Vec3<double> eksenYonu,
                          double aci);
// The solid a hole removes, from the start point along the direction; the caller subtracts it.
BrepGovde delikAraci(Vec3<double> baslangic, Vec3<double> yon, const DelikParametreleri& p);

KesitCizgileri duzlemKesiti(const BrepGovde& govde, Vec3<double> nokta, Vec3<double> normal, double sapma);
// The section's edges with their circles kept, for drawings that write arcs as arcs.
std::vector<KesitEgrisi> duzlemKesitiEgrileri(const BrepGovde& govde, Vec3<double> nokta, Vec3<double> normal,
                                              double sapma);
// Triangles filling the section, three points each, wound counter-clockwise about the normal.
std::vector<Vec3<double>> kesitKapagi(const BrepGovde& govde, Vec3<double> nokta, Vec3<double> normal,
                                      double bagilSapma);
// Wall thickness from a surface point into the body; -1 without a hit up to `enFazla`.
double kalinlikIsini(const BrepGovde& govde, Vec3<double> nokta, Vec3<double> disNormal, double enFazla);
// The same for many points at once: the body is prepared for the rays once.
std::vector<double> kalinlikIsinlari(const BrepGovde& govde, const std::vector<Vec3<double>>& noktalar,
                                     const std::vector<Vec3<double>>& disNormaller, double enFazla);

// Where the line through `nokta` along `yon` enters the body's material going along `yon`: the
// distances from `nokta` (negative behind it), in increasing order. Empty for a body without
// material on the line.
std::vector<double> cizgiGirisleri(const BrepGovde& govde, Vec3<double> nokta, Vec3<double> yon);
// The body's extent along a direction: the least and the largest of x · yon/|yon| over its exact
// box's corners. False for an invalid body or a zero direction.
bool yondekiAralik(const BrepGovde& govde, Vec3<double> yon, double& enAz, double& enCok);

// A point of a face with the face's outward unit normal there.
struct YuzOrnegi {
  Vec3<double> nokta, normal;
  int32_t yuz = 0;  // face number, from 1
};
// Points of every face on a grid of the face's surface parameters, about `aralik` apart in space
// and at least `enAzBolum` (at most `enFazlaBolum`) cells across each parameter, so that small
// and strongly curved faces are sampled too. The points are cell centres inside the face, none on
// its boundary. Faces in body order.
std::vector<YuzOrnegi> yuzIzgaraOrnekleri(const BrepGovde& govde, double aralik, int enAzBolum,
                                          int enFazlaBolum);

YuzEgriligi yuzMerkezEgriligi(const BrepGovde& govde, int32_t yuz);
YuzEgriligi yuzEgriligi(const BrepGovde& govde, int32_t yuz, double u, double v);
KenarEgriligi kenarEgriligi(const BrepGovde& govde, int32_t kenar, double t);

}  // namespace zerka::geometri

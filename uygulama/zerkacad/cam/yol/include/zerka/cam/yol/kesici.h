#pragma once
// Milling cutters for drop-cutter and waterline: cylindrical, ball, bull-nose and conical, and
// the allowance cutter grown from any of them. Each is a solid of revolution around a vertical
// axis, open upwards (the shank above the profile has the outer radius).
#include <cstdint>
#include <memory>

#include "zerka/cam/yol/temas.h"

namespace zerka::cam {

struct Ucgen;

enum class KesiciTipi : uint8_t { Silindir = 0, Kure = 1, Torus = 2, Konik = 3 };

// One piece of the cutter's lower outline in the half-plane (r, h): r the distance from the
// axis, h the height above the cutter's lowest point. A piece is a straight line (rho == 0) or
// the lower right quarter of a circle around (mr, mh) with radius rho.
struct ProfilParcasi {
  double r0 = 0, r1 = 0;  // radial range
  double h0 = 0;          // height at r0
  double egim = 0;        // dh/dr of a line
  double mr = 0, mh = 0, rho = 0;
  TemasTipi kenarTipi = TemasTipi::Kenar;  // reported when an edge touches this piece
  // Slope at r0 and at r1 (infinite where an arc ends vertical), kept with the piece because every
  // contact query reads them.
  double basEgim = 0, sonEgim = 0;
};

// The outline: pieces in order of r from the axis (0) to the outer radius, convex and rising.
struct Profil {
  static constexpr int kAzami = 6;
  ProfilParcasi parca[kAzami];
  int sayi = 0;
  double R = 0;    // outer radius
  double pay = 0;  // height of the reference point above the lowest point (the allowance)
  // The height as computed never falls as r grows and is never below 0 (checked as pieces are
  // added); the tree walks then skip what cannot lift the cutter sooner.
  bool monoton = false;
  // One arc of radius R centred on the axis at height R, from the axis to the rim: a ball (grown by
  // an allowance or not). The contact tests then reuse square roots that are the same value.
  bool kure = false;

  // Height of the outline above the lowest point at distance r (0 <= r <= R).
  double yukseklik(double r) const;
};

class Kesici {
 public:
  virtual ~Kesici() = default;

  KesiciTipi tip() const { return tip_; }
  // Diameter and length of the tool the cutter was made for (an allowance cutter reports the
  // original tool's); the outline's outer radius includes the allowance.
  double cap() const { return cap_; }
  double uzunluk() const { return uzunluk_; }
  double pay() const { return profil_.pay; }
  double disYaricap() const { return profil_.R; }
  const Profil& profil() const { return profil_; }

  // The cutter grown by `pay` in every direction, its reference point kept at the original tip:
  // dropped on a surface it stays `pay` away from it. pay must be >= 0.
  std::unique_ptr<Kesici> ofsetKesici(double pay) const;

  // Drops the cutter at (cl.x, cl.y) onto one triangle: raises cl.z to the contact height when
  // that is above it and records the contact. Returns true when cl was raised.
  bool ucgeneDusur(KesiciKonumu& cl, const Ucgen& u) const;

 protected:
  Kesici(KesiciTipi tip, double cap, double uzunluk);
  Profil profil_;

 private:
  KesiciTipi tip_;
  double cap_;
  double uzunluk_;
};

// Flat end mill. Throws std::invalid_argument for a diameter or length not above 0.
class SilindirKesici : public Kesici {
 public:
  SilindirKesici(double cap, double uzunluk);
};

class KureKesici : public Kesici {
 public:
  KureKesici(double cap, double uzunluk);
};

// Bull-nose (torus) end mill; the corner radius must be above 0 and below half the diameter.
class TorusKesici : public Kesici {
 public:
  TorusKesici(double cap, double koseYaricapi, double uzunluk);
};

// Cone with a sharp tip; yariAci is the angle between axis and side in radians (0 to pi/2).
// Above the cone the shank keeps the outer radius.
class KonikKesici : public Kesici {
 public:
  KonikKesici(double cap, double yariAci, double uzunluk);
};

}  // namespace zerka::cam

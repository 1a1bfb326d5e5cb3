#pragma once
// The stock engine interface: a stock box or cylinder cut by a moving cutter, with the removed
// volume, a point-inside test and a mesh of what is left. Engines are used from one thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "zerka/cam/part_operasyon.h"
#include "zerka/cam/takim.h"
#include "zerka/cekirdek/kutu.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka::kutuk {

// The cutter as the engines see it. The point given to a cut is the cutter's tip (its lowest
// point along the axis); the body reaches `boy` from the tip towards the holder.
struct TakimGeo {
  double cap = 10.0;           // diameter, mm
  double koseYaricapi = 0.0;   // corner radius, mm (ball: half the diameter)
  double boy = 50.0;           // length along the axis, mm
  uint8_t tip = 0;             // 0 flat end, 1 ball end, 2 torus (bull-nose)
  Vec3<double> eksen{0, 0, 1};  // from the cutting end towards the holder
};

// The axis as a unit vector; a non-finite or (nearly) zero axis gives (0, 0, 1).
Vec3<double> eksenBirim(const Vec3<double>& eksen);

// The cutter of a library tool: ball tools get half the diameter as corner radius, torus and the
// other tools their corner radius clamped to [0, D/2]; no diameter gives 0.1 mm, no cutting length
// the diameter.
TakimGeo takimGeoOlustur(const cam::Takim& takim);

// Triangle mesh of the remaining stock, wound counter-clockwise seen from outside.
struct MeshVeri {
  std::vector<float> pozisyonlar;  // x, y, z per vertex
  std::vector<float> normaller;    // unit normal per vertex
  std::vector<uint32_t> indeksler;  // three per triangle
  SinirKutusu sinir;

  size_t vertexSayisi() const { return pozisyonlar.size() / 3; }
  void temizle();
  // Appends a vertex, grows the bounds and returns its index.
  uint32_t vertexEkle(const Vec3<double>& p, const Vec3<double>& n);
};

// Engine kind codes.
inline constexpr uint8_t kMotorDexel3 = 0;
inline constexpr uint8_t kMotorSdf = 2;
inline constexpr uint8_t kMotorZBuffer6 = 3;

class KutukSimMotoru {
 public:
  virtual ~KutukSimMotoru() = default;

  // Sets the engine up for a new stock (a cylinder stock, kind 1, stands along Z through the
  // box centre with diameter stok.boyut.x). False with the engine's last error text on bad input.
  virtual bool kur(const cam::Stok& stok, SinirKutusu sinir, double cozunurluk) = 0;
  // Removes the cutter placed with its tip at p.
  virtual void takimUygula(Vec3<double> p, const TakimGeo& takim) = 0;
  // Removes what the cutter sweeps moving straight from a to b with a fixed axis.
  virtual void sweptUygula(Vec3<double> a, Vec3<double> b, const TakimGeo& takim) = 0;
  // Replaces the mesh by the surface of the remaining material.
  virtual void meshCikar(MeshVeri& mesh) = 0;
  // Volume removed since the last kur or sifirla, mm³; each removed volume is counted once.
  virtual double kaldirilanHacim() = 0;
  virtual bool icerideMi(Vec3<double> p) = 0;
  // Back to the full stock of the last successful kur, with no removed volume.
  virtual void sifirla() = 0;
  virtual uint8_t tur() const = 0;
};

// A new CPU engine of the given kind (0, 2, 3), not set up; empty for any other code.
std::unique_ptr<KutukSimMotoru> kutukMotoruOlustur(uint8_t tur);

// Error texts of kur.
inline constexpr const char* kHataSinir = "Gecersiz kutuk siniri (min>max veya NaN).";
inline constexpr const char* kHataCozunurluk = "Gecersiz cozunurluk.";

}  // namespace zerka::kutuk

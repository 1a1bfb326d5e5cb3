#pragma once
// Tri-dexel engine: three families of parallel rays, one along each axis, each ray holding up to
// eight intervals of material. The mesh is the height field of the Z rays.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "zerka/kutuk/kutuk_motoru.h"

namespace zerka::kutuk {

struct KesimHareketi;
struct Kesici;

inline constexpr uint32_t kDexelSpanSiniri = 8;

// One ray grid. Ray (iu, iv) is number iu + iv·nu; it runs through (uBaslangic + (iu + 0.5)·du,
// vBaslangic + (iv + 0.5)·dv) on the cross axes, and its spans are the first spanSayisi pairs at
// floats 16·number (entry, exit), in no order. The GPU engine shares this layout.
struct DexelIzgara {
  int eksen = 2;
  int uEkseni = 0;
  int vEkseni = 1;
  uint32_t nu = 0;
  uint32_t nv = 0;
  double uBaslangic = 0;
  double vBaslangic = 0;
  double altSinir = 0;
  double ustSinir = 0;
  double du = 1;
  double dv = 1;
  std::vector<float> spanlar;
  std::vector<uint8_t> spanSayisi;
};

class Dexel3Motoru final : public KutukSimMotoru {
 public:
  // Memory the three grids may take (16 floats and a count per ray).
  static constexpr uint64_t kBellekButcesi = 256ull << 20;
  static constexpr const char* kHataBellek = "Cozunurluk cok yuksek (dexel bellek butcesi asildi).";

  bool kur(const cam::Stok& stok, SinirKutusu sinir, double cozunurluk) override;
  void takimUygula(Vec3<double> p, const TakimGeo& takim) override;
  void sweptUygula(Vec3<double> a, Vec3<double> b, const TakimGeo& takim) override;
  void meshCikar(MeshVeri& mesh) override;
  // The tri-dexel's own measure: each ray family is a whole model of the stock and counts what
  // its rays lost; the figure is the mean of the three counts, so that no one direction's sampling
  // decides it alone (the Z grid alone is the z-buffer's first Z map, column for column).
  double kaldirilanHacim() override { return (kaldirilan_[0] + kaldirilan_[1] + kaldirilan_[2]) / 3.0; }
  // What the rays along one axis (0 X, 1 Y, 2 Z) lost since kur, mm³; the Z grid's count is what
  // the mesh, a height field of the Z rays, shows.
  double izgaraKaldirilan(int eksen) const { return kaldirilan_[static_cast<size_t>(eksen)]; }
  bool icerideMi(Vec3<double> p) override;
  void sifirla() override;
  uint8_t tur() const override { return kMotorDexel3; }

  const std::string& sonHata() const { return sonHata_; }
  // Splits that found a full ray (and filled its narrowest gap or left the cut out), since kur.
  uint64_t birlestirmeSayisi() const { return birlestirmeSayisi_; }
  // A move was cut with the capped number of placements since kur.
  bool supurmeUyarisi() const { return supurmeUyarisi_; }
  const std::array<DexelIzgara, 3>& izgaralar() const { return izgaralar_; }
  double cozunurluk() const { return cozunurluk_; }

  // Removes [a, b] from one ray and returns the removed length. A split of a full ray fills the
  // narrowest gap between its spans when that gap is shorter than the cut (the length returned is
  // the cut less the gap), and otherwise leaves the ray as it is: metal the cutter never touched
  // is never taken.
  static double spanCikar(float* spanlar, uint8_t& sayi, double a, double b, uint64_t& birlestirme);

 private:
  friend class Dexel3GpuMotoru;
  void hareketKes(const KesimHareketi& h, const Kesici& k);
  void doldur();
  // The material of a full ray: the box along its axis, the chord of a cylinder stock for the X and
  // Y rays; false for a ray outside the cylinder.
  bool tamIsin(const DexelIzgara& g, uint32_t iu, uint32_t iv, float& alt, float& ust) const;

  std::array<DexelIzgara, 3> izgaralar_{};
  SinirKutusu sinir_{};
  cam::Stok stok_{};
  double cozunurluk_ = 1.0;
  std::array<double, 3> kaldirilan_{};  // removed volume counted by the X, Y and Z rays
  uint64_t birlestirmeSayisi_ = 0;
  std::string sonHata_;
  bool kuruldu_ = false;
  bool supurmeUyarisi_ = false;
  std::vector<double> satir_;                       // per-row sums of a cut
  std::vector<float> ustYukseklik_, altYukseklik_;  // working arrays of meshCikar
};

}  // namespace zerka::kutuk

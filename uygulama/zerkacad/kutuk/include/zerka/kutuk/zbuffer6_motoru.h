#pragma once
// Six-direction z-buffer engine: six height maps, two per axis, each a grid of columns along its
// axis with at most one interval of material per column. The mesh and the inside test read the
// first Z map.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "zerka/kutuk/kutuk_motoru.h"

namespace zerka::kutuk {

struct KesimHareketi;
struct Kesici;

// Cell (j, i), j along uEkseni and i along vEkseni, is entry j + i·nu; its centre is
// (uBaslangic + (j + 0.5)·du, vBaslangic + (i + 0.5)·dv).
struct YukseklikHaritasi {
  int32_t eksen = 2;
  int32_t uEkseni = 0;
  int32_t vEkseni = 1;
  bool hacimSayar = true;  // maps 0, 2, 4 may count removed volume
  uint32_t nu = 0, nv = 0;
  double uBaslangic = 0, vBaslangic = 0;
  double altSinir = 0, ustSinir = 0;
  double du = 1.0, dv = 1.0;
  std::vector<float> altlar;
  std::vector<float> ustler;
  std::vector<uint8_t> dolu;
};

class ZBuffer6Motoru final : public KutukSimMotoru {
 public:
  // Memory the six maps may take (two floats and a flag per cell).
  static constexpr uint64_t kBellekButcesi = 256ull << 20;
  static constexpr const char* kHataBellek = "Cozunurluk cok yuksek (z-buffer bellek butcesi asildi).";

  bool kur(const cam::Stok& stok, SinirKutusu sinir, double cozunurluk) override;
  void takimUygula(Vec3<double> p, const TakimGeo& takim) override;
  void sweptUygula(Vec3<double> a, Vec3<double> b, const TakimGeo& takim) override;
  void meshCikar(MeshVeri& mesh) override;
  // Each axis's counting map sees only what it can hold (never more than was cut), so the largest
  // of the three counts each removed volume once and never exceeds the stock.
  double kaldirilanHacim() override {
    return std::max({eksenKaldirilan_[0], eksenKaldirilan_[1], eksenKaldirilan_[2]});
  }
  bool icerideMi(Vec3<double> p) override;
  void sifirla() override;
  uint8_t tur() const override { return kMotorZBuffer6; }

  const std::string& sonHata() const { return sonHata_; }
  const std::array<YukseklikHaritasi, 6>& haritalar() const { return haritalar_; }

 private:
  void hareketKes(const KesimHareketi& h, const Kesici& k);
  void haritaDoldur(YukseklikHaritasi& m);

  std::array<YukseklikHaritasi, 6> haritalar_{};
  SinirKutusu sinir_{};
  cam::Stok stok_{};
  double cozunurluk_ = 1.0;
  std::array<double, 3> eksenKaldirilan_{};  // removed volume seen by the counting map of X, Y, Z
  std::string sonHata_;
  bool kuruldu_ = false;
  Vec3<double> merkez_{};
  double silindirYaricapi_ = -1.0;
  std::vector<double> satir_;
  std::vector<float> bosAlt_, bosUst_;  // working arrays of meshCikar
};

}  // namespace zerka::kutuk

#pragma once
// Signed-distance engine: the distance to the remaining material sampled on a voxel grid
// (negative inside); cuts take per voxel the larger of the value and the negated cutter
// distance; the mesh is the zero level by marching cubes.
#include <cstdint>
#include <string>
#include <vector>

#include "zerka/kutuk/kutuk_motoru.h"

namespace zerka::kutuk {

struct Kesici;

// Voxel index ranges of a box; `bos` when the box misses the grid.
struct VoxelAraligi {
  uint32_t i0 = 0, i1 = 0, j0 = 0, j1 = 0, k0 = 0, k1 = 0;
  bool bos = true;
};

class SdfMotoru final : public KutukSimMotoru {
 public:
  // Voxel budget: 67108864 floats, 256 MiB.
  static constexpr uint64_t kVoxelButcesi = 0x4000000;
  static constexpr const char* kHataBellek = "Cozunurluk cok yuksek (voxel bellek butcesi asildi).";

  bool kur(const cam::Stok& stok, SinirKutusu sinir, double cozunurluk) override;
  void takimUygula(Vec3<double> p, const TakimGeo& takim) override;
  void sweptUygula(Vec3<double> a, Vec3<double> b, const TakimGeo& takim) override;
  void meshCikar(MeshVeri& mesh) override;
  double kaldirilanHacim() override { return kaldirilan_; }
  bool icerideMi(Vec3<double> p) override;
  void sifirla() override;
  uint8_t tur() const override { return kMotorSdf; }

  const std::string& sonHata() const { return sonHata_; }
  uint32_t nx() const { return nx_; }
  uint32_t ny() const { return ny_; }
  uint32_t nz() const { return nz_; }
  double voxelBoyu() const { return h_; }
  // Centre of voxel (0, 0, 0) minus half a voxel. The grid has one voxel of margin beyond the box
  // on every side, so the surface closes at the box faces too.
  Vec3<double> orijin() const { return orijin_; }
  const std::vector<float>& voxeller() const { return voxeller_; }
  // Voxels per edge of length x: ceil(x / h) + 2.
  static uint32_t voxelSayisi(double x, double h);

  double stokMesafesi(const Vec3<double>& q) const;
  // The boxes a point cut and a swept cut can reach, and their voxel ranges.
  static void takimKutusu(const Vec3<double>& p, const TakimGeo& t, Vec3<double>& mn, Vec3<double>& mx);
  static void supurmeKutusu(const Vec3<double>& a, const Vec3<double>& b, const TakimGeo& t, Vec3<double>& mn,
                            Vec3<double>& mx);
  VoxelAraligi voxelAraligi(const Vec3<double>& mn, const Vec3<double>& mx) const;
  // The voxel whose centre is nearest to q; false when q lies off the grid.
  bool voxelBul(const Vec3<double>& q, size_t& indeks) const;

 private:
  friend class SdfGpuMotoru;
  template <class F>
  void mesafeCikar(const VoxelAraligi& a, F&& f);
  void doldur();

  std::vector<float> voxeller_;
  uint32_t nx_ = 0, ny_ = 0, nz_ = 0;
  SinirKutusu sinir_{};
  Vec3<double> orijin_{};
  double h_ = 1.0;
  double cozunurluk_ = 1.0;
  double kaldirilan_ = 0.0;
  bool kuruldu_ = false;
  bool izgaraVar_ = false;
  cam::Stok stok_{};
  std::string sonHata_;
  std::vector<uint64_t> dilimSayaci_;  // voxels a cut emptied, per Z slice
};

// Signed distance of q to the solid the cutter sweeps from a to b: negative inside it; outside it
// the least cutter distance over a few placements along the move.
double supurmeMesafesi(const Kesici& k, const Vec3<double>& q, const Vec3<double>& a, const Vec3<double>& b);

}  // namespace zerka::kutuk

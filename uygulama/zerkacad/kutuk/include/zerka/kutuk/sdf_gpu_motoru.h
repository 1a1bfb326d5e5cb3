#pragma once
// The signed-distance engine on the GPU, with marching cubes on the GPU too. A CPU SdfMotoru (the
// mirror) sets the grid up; the voxels live in a host-visible storage buffer. Cuts are queued and
// sent together; the volume is the GPU's count of emptied voxels; the inside test reads the
// voxel from the buffer. The mesh buffer grows to what a mesh needs within the device's
// storage-buffer range; a larger mesh is made by the mirror after a read-back, with a log line.
// Voxels beyond that range leave the stock to the mirror, with a log line too.
// After a failed submission the voxels are read back (unless the device is lost or still busy)
// and the mirror repeats the cuts it has not seen, then does all further work.
#include <memory>
#include <string>
#include <vector>

#include "zerka/kutuk/gpu_kuyrugu.h"
#include "zerka/kutuk/kutuk_motoru.h"
#include "zerka/kutuk/sdf_motoru.h"
#include "zerka/render/compute_baglam.h"

namespace zerka {
class VulkanBaglam;
}

namespace zerka::kutuk {

inline constexpr const char* kSdfKesSpirv = "shader/sdf_kes.comp.spv";
inline constexpr const char* kSdfMcSpirv = "shader/sdf_mc.comp.spv";

class SdfGpuMotoru final : public KutukSimMotoru {
 public:
  static constexpr size_t kTopluHareket = 64;

  explicit SdfGpuMotoru(VulkanBaglam& vb, const std::string& kesYolu = kSdfKesSpirv,
                        const std::string& mcYolu = kSdfMcSpirv);
  ~SdfGpuMotoru() override;

  bool kur(const cam::Stok& stok, SinirKutusu sinir, double cozunurluk) override;
  void takimUygula(Vec3<double> p, const TakimGeo& takim) override;
  void sweptUygula(Vec3<double> a, Vec3<double> b, const TakimGeo& takim) override;
  void meshCikar(MeshVeri& mesh) override;
  double kaldirilanHacim() override;
  bool icerideMi(Vec3<double> p) override;
  void sifirla() override;
  uint8_t tur() const override { return kMotorSdf; }

  bool gpuHazir() const { return gpuHazir_; }
  const std::string& sonHata() const { return sonHata_; }
  const SdfMotoru& ayna() const { return ayna_; }
  uint32_t meshKapasitesi() const { return meshKapasitesi_; }
  uint32_t ikinciSayac() const { return ikinciSayac_; }
  void sinirAyarla(uint64_t ns);
  // Largest mesh buffer in vertex records (the device's storage-buffer range by default).
  void meshSiniriAyarla(uint64_t kayit) { meshSiniri_ = kayit; }
  // Largest voxel buffer in bytes (the device's storage-buffer range by default); a stock set up
  // with more voxels runs on the mirror, with a log line.
  void tamponSiniriAyarla(uint64_t bayt) { tamponSiniri_ = bayt; }
  // Whether the voxels of the current stock live on the GPU.
  bool voxellerGpuda() const { return gpuHazir_ && sdfTampon_ != nullptr; }

 private:
  struct Kesim;
  void kesimEkle(const Vec3<double>& a, const Vec3<double>& b, bool supurme, const TakimGeo& t);
  bool gonder();
  void tamponlariKur();
  bool meshTamponuKur(uint64_t kapasite);
  void aynayaIndir();
  void cpuyaDevret(const char* mesaj);
  bool gpuMesh(MeshVeri& mesh);

  VulkanBaglam* vb_;
  std::unique_ptr<ComputeBaglam> hesap_;
  std::unique_ptr<ComputeBoru> kesBoru_, mcBoru_;
  std::unique_ptr<ComputeTampon> sdfTampon_, bosalanTampon_, meshTampon_, sayacTampon_, kenarTablosuTampon_,
      ucgenTablosuTampon_;
  SdfMotoru ayna_;
  GpuKuyrugu<Kesim> kuyruk_;
  uint64_t tamponSiniri_ = 0;
  uint64_t meshSiniri_ = 0;
  uint32_t meshKapasitesi_ = 0;
  uint32_t ikinciSayac_ = 0;
  bool gpuHazir_ = false;
  bool kuruldu_ = false;
  std::string sonHata_;
};

std::unique_ptr<KutukSimMotoru> sdfGpuMotoruOlustur(VulkanBaglam& vb, const std::string& kesYolu = kSdfKesSpirv,
                                                    const std::string& mcYolu = kSdfMcSpirv);

}  // namespace zerka::kutuk

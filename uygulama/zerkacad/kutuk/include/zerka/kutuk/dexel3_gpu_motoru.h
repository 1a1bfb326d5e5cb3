#pragma once
// The tri-dexel engine on the GPU. A CPU Dexel3Motoru (the mirror) sets the grids up; their spans
// live in host-visible storage buffers that compute dispatches cut. Moves are queued and sent
// together, one submission for many moves; the queue is sent before any answer (volume, inside
// test, mesh), and the buffers are read back into the mirror when the answer needs the spans.
// After a failed submission the buffers are read back (unless the device is lost or still busy)
// and the mirror repeats the moves it has not seen, then does all further work.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "zerka/kutuk/dexel3_motoru.h"
#include "zerka/kutuk/gpu_kuyrugu.h"
#include "zerka/kutuk/kutuk_motoru.h"
#include "zerka/render/compute_baglam.h"

namespace zerka {
class VulkanBaglam;
}

namespace zerka::kutuk {

inline constexpr const char* kDexelSpirv = "shader/kutuk_dexel_kes.comp.spv";

class Dexel3GpuMotoru final : public KutukSimMotoru {
 public:
  // Moves sent in one submission at most.
  static constexpr size_t kTopluHareket = 64;

  explicit Dexel3GpuMotoru(VulkanBaglam& vb, const std::string& spirvYolu = kDexelSpirv);
  ~Dexel3GpuMotoru() override;

  bool kur(const cam::Stok& stok, SinirKutusu sinir, double cozunurluk) override;
  void takimUygula(Vec3<double> p, const TakimGeo& takim) override;
  void sweptUygula(Vec3<double> a, Vec3<double> b, const TakimGeo& takim) override;
  void meshCikar(MeshVeri& mesh) override;
  double kaldirilanHacim() override;
  bool icerideMi(Vec3<double> p) override;
  void sifirla() override;
  uint8_t tur() const override { return kMotorDexel3; }

  bool gpuHazir() const { return gpuHazir_; }
  const std::string& sonHata() const { return sonHata_; }
  const Dexel3Motoru& ayna() const { return ayna_; }
  // Wait limit of one submission (tests shorten it).
  void sinirAyarla(uint64_t ns);

 private:
  struct Hareket;
  void hareketEkle(const KesimHareketi& h, const TakimGeo& t);
  bool gonder();
  void tamponlariYukle();
  void aynayaIndir();
  std::array<double, 3> gpuHacimleri();
  void cpuyaDevret();

  VulkanBaglam* vb_;
  std::unique_ptr<ComputeBaglam> hesap_;
  std::unique_ptr<ComputeBoru> boru_;
  std::array<std::unique_ptr<ComputeTampon>, 3> spanTamponlari_, sayiTamponlari_, hacimTamponlari_;
  Dexel3Motoru ayna_;
  GpuKuyrugu<Hareket> kuyruk_;
  std::vector<uint32_t> sayiTampon_;  // read-back scratch
  std::vector<float> hacimOkuma_;
  double cozunurluk_ = 1.0;
  bool gpuHazir_ = false;
  bool kuruldu_ = false;
  std::string sonHata_;
};

// The GPU engine when the device is ready for compute offload (a CPU-type device only when the
// setting asks) and its path can be set up, otherwise a CPU Dexel3Motoru; logs which one runs.
std::unique_ptr<KutukSimMotoru> dexel3GpuMotoruOlustur(VulkanBaglam& vb,
                                                       const std::string& spirvYolu = kDexelSpirv);

}  // namespace zerka::kutuk

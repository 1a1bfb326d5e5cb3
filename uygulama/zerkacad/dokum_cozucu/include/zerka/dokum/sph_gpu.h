#pragma once
// Particle (SPH) mould filling on the GPU through Vulkan compute: the host emits the particles
// at the inlets, through the CPU filling's emission over the positions each batch reads back (an
// inlet over the mould through its own emitter, its stream falling into the cavity), and keeps
// the master copy of positions and velocities; every batch of eight
// substeps of four compute shaders (grid buckets, density, forces, integration) runs pass by
// pass in blocking submissions sized by their measured time (about one frame each), after which
// the particles are sampled onto the lattice as on the CPU. No heat model, inlet tags or cold
// shuts: arrival temperatures are the pour temperature. Every batch holds the CPU filling's guard
// (the metal's energy, the speed bound, the cavity) or is taken again with a shorter time step.
// A set-up whose side or bottom inlet's head stands under the cavity's top is left to the CPU
// filling. When the GPU
// path cannot run or cannot hold the guard, the result is not complete (`gecerli` false, with
// `hata` saying why) and the caller runs sphDolumCoz.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "zerka/cekirdek/matematik.h"
#include "zerka/dokum/dolum_ayar.h"
#include "zerka/dokum/dolum_sonuc.h"
#include "zerka/dokum/ilerleme.h"
#include "zerka/dokum/kurulum.h"
#include "zerka/dokum/malzeme.h"
#include "zerka/dokum/voxel_kafes.h"
#include "zerka/render/gonderim_olcer.h"

namespace zerka {
class VulkanBaglam;
}

namespace zerka::dokum {

inline constexpr const char* SPH_HASH_SHADER = "shader/sph_hash_bucket.comp.spv";
inline constexpr const char* SPH_KOVA_SIRALA_SHADER = "shader/sph_kova_sirala.comp.spv";
inline constexpr const char* SPH_YOGUNLUK_SHADER = "shader/sph_yogunluk.comp.spv";
inline constexpr const char* SPH_KUVVET_SHADER = "shader/sph_kuvvet.comp.spv";
inline constexpr const char* SPH_ENTEGRE_SHADER = "shader/sph_entegre.comp.spv";

// One host-side emitter of a pouring inlet that places every disc point whatever is there: that of
// an inlet pouring from above over the mould, out of the cavity (and for tests of every inlet
// pouring from above, see SphGpuCozucu::dogrudanYayimAyarla).
struct SphGpuYayici {
  Vec3<double> merkez;          // emission centre, m
  Vec3<double> yon;             // flow direction as the inlet gives it
  Vec3<double> eksenU, eksenV;  // unit axes across the inlet
  double hiz = 0.0;             // m/s
  uint32_t capSayisi = 1;       // L, positions across the diameter
  double baslangic = 0.0, bitis = 0.0;  // s
  double sonYayim = 0.0;        // time of the last emitted layer, s
  double aralik = 0.0;          // time between layers, s
  double sicaklik = 0.0;        // °C
  double azamiIlerleme = 1e30;  // longest advance of a layer along the flow, m
  uint64_t yayilmasiGereken = 0;  // disc points of every due layer, those the capacity refused included
};

// Emits every layer of `y` due by time `t` (and not after the end of its pouring, the layers due
// between the last batch and that end included), each advanced along the flow by the distance it
// has travelled since its due time, at most `azamiIlerleme`. Positions and velocities are 4 floats per
// particle; returns the new active count, at most `N`.
uint32_t sphGpuYay(SphGpuYayici& y, double t, double d, uint32_t m, uint32_t N, float* konum, float* hiz);

// Disc axes of a direction: (0, 0, -1) for one shorter than 1e-9.
void girisEksenleri(Vec3<double> yon, Vec3<double>& eksenU, Vec3<double>& eksenV);

struct SphGpuKaynaklari;

class SphGpuCozucu {
 public:
  explicit SphGpuCozucu(VulkanBaglam& vb);
  ~SphGpuCozucu();
  SphGpuCozucu(const SphGpuCozucu&) = delete;
  SphGpuCozucu& operator=(const SphGpuCozucu&) = delete;

  SphDolumSonuc coz(const VoxelKafes& kafes, const DokumKurulum& kurulum, const Alasim& alasim,
                    const SphDolumAyar& ayar, Ilerleme ilerleme);

  bool hazir() const { return hazir_; }
  const std::string& hata() const { return hata_; }
  // Wait limit of one submission in nanoseconds (0: the device's limit).
  void beklemeSiniriAyarla(uint64_t ns) { beklemeSiniriNs_ = ns; }
  // Sizes the submissions, in passes (2 × pressure passes + 4 per substep); a fixed size or
  // another budget for tests. Kept across runs.
  GonderimOlcer& gonderimOlceri() { return olcer_; }
  // Scales the speed bound the guard holds the particles to (1: the bound itself): tests make a
  // run break its guard with it.
  void hizSiniriOlcegiAyarla(double olcek) { hizSiniriCarpani_ = olcek; }
  // Inlets pouring from above through sphGpuYay, which places every disc point whatever is there,
  // in place of the CPU emission: the metal packs 1.4 to 1.6 times denser than its cells take, so
  // tests make a compressed run with it.
  void dogrudanYayimAyarla(bool acik) { dogrudanYayim_ = acik; }
  // The last complete run's metal in the core cells and what the cells holding it take at rest
  // density with the particles' packing (sphHucreDoluPayi), kg: this fluid can pack the metal
  // denser than that (sphDolumGpuCoz refuses such a result).
  double cekirdekKutlesi() const { return cekirdekKutlesi_; }
  double alabilirKutle() const { return alabilirKutle_; }
  // The last run's particle radius, m.
  double partikulYaricapi() const { return yaricap_; }

 private:
  std::unique_ptr<SphGpuKaynaklari> kaynaklar_;
  VulkanBaglam* vb_;
  bool hazir_ = false;
  std::string hata_;
  uint64_t beklemeSiniriNs_ = 0;
  GonderimOlcer olcer_;
  double hizSiniriCarpani_ = 1.0;
  bool dogrudanYayim_ = false;
  double cekirdekKutlesi_ = 0.0, alabilirKutle_ = 0.0, yaricap_ = 0.0;
};

// How far the GPU filling's metal in the core cells may stand over what those cells take at rest
// density before its result is refused. Measured: its runs with the CPU emission, which places a
// point only where the metal and the walls stay within 5 % of rest density, end up to 1.04 times
// over (a 24 mm box poured into from its top; from its side 0.97 times; a box of one 14.4 mm
// cell, every point by a wall, 1.18 times); the CPU filling of a 24 mm box at resolution 6 with
// particles of 2 mm radius delivered 0.0302 kg where the cells the GPU run wet take 0.0264 kg
// (1.14 times); an emitter placing every point whatever is there packs the metal 1.36 to 1.64
// times.
inline constexpr double SPH_GPU_SIKISMA_PAYI = 1.25;

// Builds a solver on `vb` and runs it; when it is not ready, logs why and returns arrival times
// of -1 (not complete). A result that is not complete puts in `neden` (when given) why the GPU
// filling was not used, for the person. A run whose metal in the core cells weighs over
// SPH_GPU_SIKISMA_PAYI times what those cells take is not complete either: its figures would show
// metal that is not there. Metal standing only in cells too thin to hold a particle at rest (they
// take nothing) is refused the same way, saying so.
SphDolumSonuc sphDolumGpuCoz(VulkanBaglam& vb, const VoxelKafes& kafes, const DokumKurulum& kurulum,
                             const Alasim& alasim, const SphDolumAyar& ayar, Ilerleme ilerleme,
                             std::string* neden = nullptr);
// The same with a solver of the caller's.
SphDolumSonuc sphDolumGpuCoz(SphGpuCozucu& cozucu, const VoxelKafes& kafes, const DokumKurulum& kurulum,
                             const Alasim& alasim, const SphDolumAyar& ayar, Ilerleme ilerleme,
                             std::string* neden = nullptr);
// Whether the GPU path can be tried: device not lost, limits sufficient, pipelines built.
bool sphGpuHazirMi(VulkanBaglam& vb);

}  // namespace zerka::dokum

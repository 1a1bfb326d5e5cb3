#pragma once
// Scene renderer: the fifteen pipelines a document is drawn with, the per-view draw cache (pick
// gating state, merged body and edge batches, analysis value streams), the per-frame draw input,
// and the routines the draw shares with the GPU pick pass (screen-steady reference matrix, view
// volume).
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "zerka/belge/dugum.h"
#include "zerka/cekirdek/matematik.h"
#include "zerka/render/boru_hatti.h"
#include "zerka/render/gpu_tampon.h"

namespace zerka {

class VulkanBaglam;

// Result of an analysis as the colourings read it.
struct AnalizSonucu {
  uint8_t durum = 0;                // 1 when per-face values are present
  std::vector<float> yuzDegerleri;  // indexed by face number
  float altDeger = 0.0f;
  float ustDeger = 0.0f;
};

struct RadiusSinifi {
  float alt = 0.0f;
  float ust = 0.0f;
  Vec3<float> renk;
};

// Constant blocks of the scene shaders. Larger than the 128 bytes of push constants, so the
// pipelines send them through their per-draw uniform buffer (std140, same layout).
struct ModelSabitleri {
  Mat4<float> mvp;
  Mat4<float> modelMatris;
  int32_t vurguIsareti = 0;  // face number, -1 whole body, 0 none
  int32_t secimIsareti = 0;
  float zaman = 0.0f;
  float alfa = 0.0f;
  Vec4<float> ortam;
  Vec4<float> isik1Yon;
  Vec4<float> isik1Renk;
  Vec4<float> isik2Yon;
  Vec4<float> isik2Renk;
};
static_assert(sizeof(ModelSabitleri) == 224);

struct KenarSabitleri {
  Mat4<float> mvp;
  Vec4<float> renk;
  int32_t vurguKenar = 0;
  int32_t tekKenar = 0;
  float noktaBoyutu = 0.0f;
  int32_t duzlemSayisi = 0;
  Mat4<float> modelMatris = Mat4<float>::birim();
  Vec4<float> duzlemler[4] = {};
};
static_assert(sizeof(KenarSabitleri) == 224);

struct AnalizSabitleri {
  Mat4<float> mvp;
  Mat4<float> modelMatris;
  Vec4<float> yonKip;
  Vec4<float> parametreA;
  Vec4<float> parametreB;
  Vec4<float> duzlemler[4] = {};
};
static_assert(sizeof(AnalizSabitleri) == 240);

struct DolguSabitleri {
  Mat4<float> vp;
  Vec4<float> merkez;
  Vec4<float> eksenU;
  Vec4<float> eksenV;
  Vec4<float> renk;
  Vec4<float> normal;
  Vec4<float> digerDuzlemler[4] = {};
};
static_assert(sizeof(DolguSabitleri) == 208);

// Line vertex of the merged edge batch (the geometry layer's 16-byte line vertex).
struct CizgiKosesiGpu {
  Vec3<float> konum;
  uint32_t no = 0;
};
static_assert(sizeof(CizgiKosesiGpu) == 16);

// Body vertex of the merged body batch (the 40-byte render-mesh vertex).
struct ModelKosesiGpu {
  Vec3<float> konum;
  Vec3<float> normal;
  Vec3<float> renk;
  uint32_t yuz = 0;
};
static_assert(sizeof(ModelKosesiGpu) == 40);

inline constexpr size_t SAHNE_BORU_SAYISI = 15;

class SahneCizici {
 public:
  // `shaderKlasoru` ends with its separator; the file names are appended to it.
  SahneCizici(VulkanBaglam& vb, const std::string& shaderKlasoru);
  ~SahneCizici();
  SahneCizici(const SahneCizici&) = delete;
  SahneCizici& operator=(const SahneCizici&) = delete;

  BoruHatti model;
  BoruHatti modelSeffaf;
  BoruHatti analiz;
  BoruHatti analizSeffaf;
  BoruHatti zebra;
  BoruHatti reflect;
  BoruHatti kenar;
  BoruHatti kenarVurgu;
  BoruHatti refKenar;
  BoruHatti refKenarVurgu;
  BoruHatti nokta;
  BoruHatti sayim;
  BoruHatti dolgu;
  // The body pipelines without back-face culling, for open shells (seen from either side).
  BoruHatti modelIkiYuz;
  BoruHatti modelSeffafIkiYuz;

  // The opaque (or transparent) body pipeline a node is drawn with.
  BoruHatti& govdeBorusu(const Dugum& d, bool seffaf = false) {
    if (d.ikiYuzlu) return seffaf ? modelSeffafIkiYuz : modelIkiYuz;
    return seffaf ? modelSeffaf : model;
  }

 private:
  // The pipelines in table order.
  std::array<BoruHatti*, SAHNE_BORU_SAYISI> boruHatlari();
};

// The .spv files the scene renderer loads, in pipeline order (shared vertex shaders once).
const std::vector<std::string>& sahneShaderDosyalari();

// Descriptions of the pipelines in table order (render pass left to the caller).
std::vector<BoruHattiTanimi> sahneBoruTanimlari(const std::string& shaderKlasoru);

struct AnalizTamponu {
  uint32_t ozet = 0;
  GpuTampon tampon;
};

// Draw cache of one view. Never shared between views.
struct CizimOnbellegi {
  CizimOnbellegi() = default;
  ~CizimOnbellegi() = default;
  CizimOnbellegi(const CizimOnbellegi&) = delete;
  CizimOnbellegi& operator=(const CizimOnbellegi&) = delete;

  std::unordered_map<VarlikId, AnalizTamponu> analizTamponlari;
  std::unordered_map<VarlikId, AnalizTamponu> sinifTamponlari;
  GpuTampon sifirTampon;
  uint32_t sifirKapasite = 0;

  std::vector<uint64_t> modelAnahtar;
  GpuTampon modelKose;
  GpuTampon modelIndeks;
  uint32_t modelIndeksSayisi = 0;

  std::vector<uint64_t> kenarAnahtar;
  GpuTampon kenarKose;
  uint32_t kenarKoseSayisi = 0;

  bool gecerli = false;
  float sonFareX = 0.0f;
  float sonFareY = 0.0f;
  bool sonFareIcinde = false;
  uint64_t kameraOzeti = 0;
  uint64_t sahneOzeti = 0;
  uint32_t filtreBitleri = 0;
  uint64_t pickSayisi = 0;
  uint64_t kareSayisi = 0;

  // Statistics of the last frame drawn with this cache (all passes).
  uint32_t sonCizimSayisi = 0;

  // Working lists of one frame draw, kept here so that a frame allocates nothing once they have
  // grown to the scene's size. Their contents mean nothing between frames.
  struct KareListeleri {
    std::vector<uint8_t> gorunur;   // per node: visible
    std::vector<uint8_t> secili;    // per node: its entity is in the selection list
    std::vector<uint8_t> modelUye;  // per node: member of the body batch
    std::vector<uint8_t> kenarUye;  // per node: member of the edge batch
    std::vector<const Dugum*> uyeler;
    std::vector<uint64_t> anahtarlar;
    std::vector<std::pair<float, size_t>> seffaflar;
    std::vector<std::pair<size_t, VarlikId>> kapaklar;
  } kareListeleri;
};

struct BelgeCizimGirdisi {
  float zaman = 0.0f;
  int kareNo = 0;
  float fareX = 0.0f;
  float fareY = 0.0f;
  bool fareIcinde = false;
};

// Change keys: 64-bit FNV-style hash with the start value 1469598103934665603.
struct DegisimOzeti {
  static constexpr uint64_t BASLANGIC = 1469598103934665603ull;
  static constexpr uint64_t CARPAN = 1099511628211ull;
  uint64_t h = BASLANGIC;

  void ekle(uint64_t v) { h = (h ^ v) * CARPAN; }
  void ekleF(float f) { ekle(std::bit_cast<uint32_t>(f)); }
  void ekleMatris(const Mat4<float>& m) {
    for (int c = 0; c < 4; ++c)
      for (int s = 0; s < 4; ++s) ekleF(m.m[c][s]);
  }
};

// Screen-steady reference matrices.
float referansBoyutCarpani(float mesafe, float k, float f);
float referansTurCarpani(DugumTip tip);
Mat4<float> referansMatrisi(const Mat4<float>& taban, const Mat4<float>& model, const Vec3<float>& konum,
                            float mesafe, float k, float f);

// The six planes of a view volume (normal, d); a point p is inside plane i when n.p + d >= 0.
struct GorusHacmi {
  Vec4<float> duzlemler[6];

  static GorusHacmi matristenKur(const Mat4<float>& vp);
  bool kureIcinde(const Vec3<float>& merkez, float yaricap) const;
};

// Third row minus eps times the fourth, in every column: a pull toward the eye in clip depth.
Mat4<float> derinlikCek(Mat4<float> m, float eps);

// Change keys of the pick gating.
uint64_t kameraOzetiHesapla(const Mat4<float>& vp);

// Batch keys of one member node.
uint64_t modelPartiAnahtari(const Dugum& d);
uint64_t kenarPartiAnahtari(const Dugum& d);

// Vertices (world space) and indices of the merged batches, members in store order (exposed for
// tests).
void modelPartisiDoldur(const std::vector<const Dugum*>& uyeler, std::vector<ModelKosesiGpu>& koseler,
                        std::vector<uint32_t>& indeksler);
void kenarPartisiDoldur(const std::vector<const Dugum*>& uyeler, std::vector<CizgiKosesiGpu>& koseler);

// Rebuilds the merged batches from the member nodes (store order) and stores the keys.
void modelPartisiKur(VulkanBaglam& vb, CizimOnbellegi& o, const std::vector<const Dugum*>& uyeler,
                     std::vector<uint64_t> anahtarlar);
void kenarPartisiKur(VulkanBaglam& vb, CizimOnbellegi& o, const std::vector<const Dugum*>& uyeler,
                     std::vector<uint64_t> anahtarlar);

// Packs a colour as (r << 16) | (g << 8) | b, stored as a float by value.
float renkPaketle(const Vec3<float>& renk);

// Whether a per-face value of an analysis kind is a measured value: below -900 never is, and a
// radius or a thickness below 0 marks a face that has none (a curvature may be negative).
bool analizDegeriVar(uint8_t tur, float deger);

// Value streams of the analysis colourings (binding 1 of the analysis pipelines).
VkBuffer sifirAkisi(VulkanBaglam& vb, CizimOnbellegi& o, uint32_t n);
// The scalar stream carries each vertex's colour on the record's ramp over the result's range,
// packed as `renkPaketle` does; the class stream the colour of the first class holding the value.
VkBuffer skalerAkis(VulkanBaglam& vb, CizimOnbellegi& o, VarlikId analiz, const AnalizSonucu* sonuc,
                    uint8_t tur, uint32_t rampa, const std::vector<int32_t>& yuzler);
VkBuffer sinifAkisi(VulkanBaglam& vb, CizimOnbellegi& o, VarlikId analiz, const AnalizSonucu* sonuc,
                    const std::vector<RadiusSinifi>& siniflar, const std::vector<int32_t>& yuzler);

// Per-vertex colour lists behind the scalar and class streams (exposed for tests); a face without
// a value is grey.
std::vector<float> rampaDegerleri(const AnalizSonucu& sonuc, uint8_t tur, uint32_t rampa,
                                  const std::vector<int32_t>& yuzler);
std::vector<float> sinifDegerleri(const AnalizSonucu& sonuc, const std::vector<RadiusSinifi>& siniflar,
                                  const std::vector<int32_t>& yuzler);

}  // namespace zerka

#pragma once
// Render node component of a drawable entity: kind, name, sizes, colour, transform, body, the CPU
// copy of its mesh, its GPU buffers and its local bounds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "zerka/cekirdek/donusum.h"
#include "zerka/cekirdek/dunya.h"
#include "zerka/cekirdek/kutu.h"
#include "zerka/cekirdek/matematik.h"
#include "zerka/geometri/brep_govde.h"
#include "zerka/geometri/bvh.h"
#include "zerka/render/gpu_tampon.h"

namespace zerka {

struct GorusHacmi;

using DugumTip = int32_t;

// Node kinds. 0..3 primitives, 4..6 boolean results, 7 body, 8/9/14 reference kinds.
namespace dugum_tip {
inline constexpr DugumTip Kutu = 0;
inline constexpr DugumTip Silindir = 1;
inline constexpr DugumTip Kure = 2;
inline constexpr DugumTip Koni = 3;
inline constexpr DugumTip Birlesim = 4;
inline constexpr DugumTip Cikarma = 5;
inline constexpr DugumTip Kesisim = 6;
inline constexpr DugumTip Govde = 7;
inline constexpr DugumTip Duzlem = 8;
inline constexpr DugumTip Eksen = 9;
inline constexpr DugumTip Sketch = 10;
inline constexpr DugumTip CizgiDugumu = 11;
inline constexpr DugumTip GsdEgri = 12;
inline constexpr DugumTip GsdYuzey = 13;
inline constexpr DugumTip EksenSistemi = 14;
}  // namespace dugum_tip

inline bool primitifMi(DugumTip t) { return t >= dugum_tip::Kutu && t <= dugum_tip::Koni; }
inline bool referansMi(DugumTip t) {
  return t == dugum_tip::Duzlem || t == dugum_tip::Eksen || t == dugum_tip::EksenSistemi;
}

// Word of generated names (kinds 0..7) and display text of the kind (0..11); "" outside.
const char* dugumAdKelimesi(DugumTip t);
const char* dugumTipMetni(DugumTip t);

struct Dugum {
  Dugum() = default;
  Dugum(Dugum&&) noexcept = default;
  Dugum& operator=(Dugum&&) noexcept = default;
  Dugum(const Dugum&) = delete;
  Dugum& operator=(const Dugum&) = delete;

  VarlikId varlik = VARLIK_YOK;
  std::string ad;
  DugumTip tip = 0;
  bool gorunur = true;
  bool kirli = false;
  float boyut[3] = {1.0f, 1.0f, 1.0f};
  float donusZ = 0.0f;
  Vec3<float> renk{0.55f, 0.65f, 0.8f};
  DonusumBilesen donusum;
  float boyutCarpani = 1.0f;
  // A primitive that stands on the ground plane where its creation put it: while its height
  // (konum.z) is still tabanZ, the one the scene gave it, a new size keeps its bottom on that plane
  // as if it had been made at that size. Placing it outright, or a move that changes its height,
  // ends this; from then on a new size keeps its centre.
  bool tabanda = false;
  double tabanZ = 0.0;
  std::shared_ptr<geometri::BrepGovde> govde;
  double hacim = 0.0;
  double alan = 0.0;
  GpuTampon kosTampon;
  GpuTampon indeksTampon;
  uint32_t indeksSayisi = 0;
  GpuTampon kenarTampon;
  uint32_t kenarSayisi = 0;
  GpuTampon noktaTampon;
  uint32_t noktaSayisi = 0;
  std::vector<Vec3<float>> konumlar;
  std::vector<Vec3<float>> normaller;
  std::vector<uint32_t> indeksler;
  std::vector<int32_t> yuzler;
  std::vector<Vec3<float>> renkler;
  std::shared_ptr<IsinBvh> bvh;
  float saydamlik = 1.0f;
  bool dinamik = false;
  // Drawn for the eye only (a toolpath, a simulated stock): every pick, on the GPU and by ray,
  // passes through it to the part behind.
  bool secilmez = false;
  // The body has faces that bound no solid (an open shell or a lone surface): it is seen from both
  // sides, so it is drawn without back-face culling.
  bool ikiYuzlu = false;
  std::vector<Vec3<float>> kenarNoktalari;
  // Set to a scene-wide new number whenever the CPU mesh or the edge points are replaced. The
  // arrays keep their storage when refilled, so their address alone does not tell a new mesh.
  uint64_t agSurumu = 0;
  SinirKutusu kutu;
  // Line and point vertices of a node without a body (reference, sketch, line and mesh-only body
  // nodes), kept so that a restored node draws again; empty for nodes whose drawing comes from
  // their body.
  std::vector<geometri::CizgiKosesi> cizgiKosesleri;
  std::vector<geometri::CizgiKosesi> noktaKosesleri;

  Mat4<float> matris() const;
  Vec3<float> dunyaMerkezi() const;
  float dunyaYaricapi() const;
  // Whether the node may be visible in the frame: reference-like kinds 8..14 always; others by
  // their bounding sphere when it is known.
  bool gorusAlanindaMi(const GorusHacmi& hacim) const;
};

// Sets the node's "Dönüş Z" and the rotation about Z it stands for, replacing the whole rotation.
void donusZAyarla(Dugum& d, float derece);

}  // namespace zerka

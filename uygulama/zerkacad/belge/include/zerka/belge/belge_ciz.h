#pragma once
// Per-frame draw of one document into one viewport target: hover refresh from the GPU pick,
// pick gating, bodies (merged batch, singles, hover overlay, transparent), analysis colourings and
// section caps, edges, reference geometry and the selection highlights.
#include <vulkan/vulkan.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "zerka/belge/sahne_cizici.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka {

class Belge;
class Kamera;
class Sahne;
class SecimSistemi;
class ViewportHedef;

// One directional light of the window's lighting.
struct YonselIsik {
  Vec3<float> yon{0.0f, 0.0f, 1.0f};
  Vec3<float> renk{1.0f, 1.0f, 1.0f};
  float siddet = 1.0f;
  bool aktif = true;
  bool kameraTakip = false;
};

// The window's lighting, handed to every document draw.
struct Isiklandirma {
  Vec3<float> ortamRenk{1.0f, 1.0f, 1.0f};
  float ortamSiddet = 0.32f;
  YonselIsik isik1{{0.5f, 0.3f, 0.8f}, {1.0f, 1.0f, 1.0f}, 0.95f, true, true};
  YonselIsik isik2{{-0.6f, -0.4f, 0.2f}, {1.0f, 1.0f, 1.0f}, 0.3f, true, false};
};

// Analysis kinds of a colouring record.
namespace analiz_turu {
inline constexpr uint8_t CekmeAcisi = 0;
inline constexpr uint8_t Undercut = 1;
inline constexpr uint8_t EtKalinligi = 2;
inline constexpr uint8_t Radius = 3;
inline constexpr uint8_t Kurvatur = 4;
inline constexpr uint8_t Zebra = 5;
inline constexpr uint8_t Sureklilik = 6;
inline constexpr uint8_t Yansima = 7;
}  // namespace analiz_turu

// How one body is coloured by an analysis this frame.
struct BoyamaKaydi {
  uint8_t gecerli = 1;
  uint8_t tur = 0;
  VarlikId analiz = VARLIK_YOK;  // the analysis object
  const AnalizSonucu* sonuc = nullptr;
  Vec3<float> cekmeYonu{0.0f, 0.0f, 1.0f};
  float esik1 = 0.0f;
  float esik2 = 90.0f;
  float tolerans = -0.3f;
  int renkRampasi = 0;
  std::vector<RadiusSinifi> siniflar;
  int seritSayisi = 8;
  float fazDerece = 0.0f;
};

// An active section plane: the solid is kept where normal . p + d >= 0.
struct KesitDuzlemi {
  Vec3<float> normal{0.0f, 0.0f, 1.0f};
  float d = 0.0f;
  VarlikId varlik = VARLIK_YOK;
};

// What the analysis system gives one frame: colourings by body, section planes (at most four are
// used), cap-mesh nodes by the plane they close, and the cap opacity.
struct AnalizCizimVerisi {
  std::unordered_map<VarlikId, BoyamaKaydi> boyamalar;
  std::vector<KesitDuzlemi> duzlemler;
  std::unordered_map<VarlikId, VarlikId> kapakAglari;  // cap-mesh node -> its section plane
  float kapakOpakligi = 1.0f;
};

// Draws the document. `aspect`, `genislik` and `yukseklik` receive the target's shape.
void belgeCiz(Belge& belge, ViewportHedef& hedef, VulkanBaglam& vb, SahneCizici& cizici,
              CizimOnbellegi& onbellek, const Isiklandirma& isik, VkCommandBuffer kb,
              const BelgeCizimGirdisi& girdi, float& aspect, float& genislik, float& yukseklik);

// The same with the frame's analysis colourings and section planes.
void belgeCiz(Belge& belge, ViewportHedef& hedef, VulkanBaglam& vb, SahneCizici& cizici,
              CizimOnbellegi& onbellek, const Isiklandirma& isik, VkCommandBuffer kb,
              const BelgeCizimGirdisi& girdi, const AnalizCizimVerisi& analiz, float& aspect, float& genislik,
              float& yukseklik);

// Draws a scene with its selection and camera; `belgeCiz` passes the document's own.
void sahneCiz(Sahne& sahne, SecimSistemi& secimSistemi, Kamera& kamera, ViewportHedef& hedef, VulkanBaglam& vb,
              SahneCizici& cizici, CizimOnbellegi& onbellek, const Isiklandirma& isik, VkCommandBuffer kb,
              const BelgeCizimGirdisi& girdi, const AnalizCizimVerisi& analiz, float& aspect, float& genislik,
              float& yukseklik);

// Scalar colouring parameters of a record (band, upper, lower) as the draw sends them.
float analizBandi(float tolerans);

}  // namespace zerka

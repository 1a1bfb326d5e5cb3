#pragma once
// State of one document frame draw, shared by its body, analysis and line passes.
#include <vulkan/vulkan.h>

#include <vector>

#include "zerka/belge/belge_ciz.h"
#include "zerka/belge/sahne.h"
#include "zerka/belge/sahne_cizici.h"

namespace zerka {

class Kamera;
class SecimSistemi;

struct KareBaglami {
  KareBaglami(Sahne& s, SecimSistemi& sec, Kamera& kam, VulkanBaglam& v, SahneCizici& c, CizimOnbellegi& o,
              VkCommandBuffer komut, const AnalizCizimVerisi& a)
      : sahne(s),
        secim(sec),
        kamera(kam),
        vb(v),
        cizici(c),
        onbellek(o),
        kb(komut),
        analiz(a),
        gorunur(o.kareListeleri.gorunur),
        secili(o.kareListeleri.secili) {}

  Sahne& sahne;
  SecimSistemi& secim;
  Kamera& kamera;
  VulkanBaglam& vb;
  SahneCizici& cizici;
  CizimOnbellegi& onbellek;
  VkCommandBuffer kb;
  const AnalizCizimVerisi& analiz;
  float zaman = 0.0f;

  Mat4<float> vp;
  GorusHacmi hacim;
  Vec3<float> goz;
  float kameraMesafesi = 0.0f;

  // Dense node array of the scene and, per node, whether it is visible and whether its entity is
  // selected this frame (lists of the cache, refilled every frame).
  std::vector<Dugum>* dugumler = nullptr;
  std::vector<uint8_t>& gorunur;
  std::vector<uint8_t>& secili;

  // Active section planes (at most four), as the shaders take them.
  std::vector<KesitDuzlemi> duzlemler;
  bool kesitAktif() const { return !duzlemler.empty(); }

  SecimOgesi vurgu;
  int vurguTuru = 0;

  // Lighting vectors of every ModelSabitleri.
  Vec4<float> ortam, isik1Yon, isik1Renk, isik2Yon, isik2Renk;

  uint32_t cizimSayisi = 0;
};

// A node is drawn only when its count is not zero and its buffer exists.
inline bool cizilebilir(const GpuTampon& t, uint32_t sayi) {
  return sayi > 0 && t.gecerli() != VK_NULL_HANDLE;
}

// Clip matrix of a node: screen-steady for the reference kinds, VP x M otherwise.
Mat4<float> dugumKirpmaMatrisi(const KareBaglami& k, const Dugum& d);

void kenarBaglaCiz(VkCommandBuffer kb, const GpuTampon& t, uint32_t sayi);
void govdeBaglaCiz(VkCommandBuffer kb, const GpuTampon& kose, const GpuTampon& indeks, uint32_t sayi);

// Pushes the block to the bound pipeline, draws the indexed body buffers and counts the draw.
template <typename Sabitler>
void govdeGonderCiz(KareBaglami& k, BoruHatti& boru, const Sabitler& s, const GpuTampon& kose,
                    const GpuTampon& indeks, uint32_t sayi) {
  boru.sabitleriGonder(k.kb, &s, sizeof(s));
  govdeBaglaCiz(k.kb, kose, indeks, sayi);
  ++k.cizimSayisi;
}

// This frame's members of a merged batch: marks them in `uye` and lists them with their keys in the
// frame lists of the cache (`uyeMi(k, i)` decides, `anahtar(d)` keys a member).
template <typename UyeMi, typename Anahtar>
void partiUyeleriniTopla(KareBaglami& k, std::vector<uint8_t>& uye, UyeMi uyeMi, Anahtar anahtar) {
  std::vector<Dugum>& ds = *k.dugumler;
  CizimOnbellegi::KareListeleri& l = k.onbellek.kareListeleri;
  l.uyeler.clear();
  l.anahtarlar.clear();
  uye.assign(ds.size(), 0);
  for (size_t i = 0; i < ds.size(); ++i) {
    if (!uyeMi(k, i)) continue;
    uye[i] = 1;
    l.uyeler.push_back(&ds[i]);
    l.anahtarlar.push_back(anahtar(ds[i]));
  }
}

// The hovered node when it is a member of the merged batch `uye` and inside the view volume.
inline const Dugum* partidekiVurgu(const KareBaglami& k, const std::vector<uint8_t>& uye) {
  const Dugum* d = k.sahne.dugum(k.vurgu.varlik);
  if (!d) return nullptr;
  const size_t i = static_cast<size_t>(d - k.dugumler->data());
  return i < uye.size() && uye[i] && d->gorusAlanindaMi(k.hacim) ? d : nullptr;
}

ModelSabitleri modelSabitleri(const KareBaglami& k, const Mat4<float>& mvp, const Mat4<float>& m);

// Mode, pipeline, value stream and parameters of a colouring record; null = the plain mode 2 of
// bodies clipped by sections.
struct BoyamaSecimi {
  enum Boru { Analiz, Zebra, Yansima } boru = Analiz;
  enum Akis { Sifir, Skaler, Sinif } akis = Sifir;
  float kip = 2.0f;
  Vec3<float> yon{0.0f, 0.0f, 1.0f};
  Vec4<float> a{0.0f, 90.0f, -90.0f, 0.0f};
  Vec4<float> b{0.0f, 0.0f, 0.0f, 0.0f};
};
BoyamaSecimi boyamaSecimi(const BoyamaKaydi* r, const Vec3<float>& goz);

// Analysis colourings, clipped bodies and section caps (only with sections or colourings).
void analizVeKesitCiz(KareBaglami& k);
// Edges, reference lines, axis systems, the hovered point and the selection highlights.
void cizgileriCiz(KareBaglami& k);

}  // namespace zerka

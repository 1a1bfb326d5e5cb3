#pragma once
// GPU picking target: the visible faces, edges and vertices of a document are drawn as entity
// ids into an offscreen image, restricted to a window of at most 9 x 9 pixels around the cursor.
// The window is copied into the current frame slot's mapped buffer and decoded two frames later,
// once that slot's fence has been waited on; nothing waits for the GPU on the way.
#include <vk_mem_alloc.h>
#include <vulkan/vulkan.h>

#include <array>
#include <cstdint>
#include <string>

#include "zerka/cekirdek/matematik.h"
#include "zerka/render/boru_hazirlayici.h"

namespace zerka {

class VulkanBaglam;

// Pick window of one pass, in pixels of the target.
struct OkumaBolgesi {
  int32_t x = 0;
  int32_t y = 0;
  int32_t genislik = 1;
  int32_t yukseklik = 1;
  int32_t merkezX = 0;  // pick pixel relative to (x, y)
  int32_t merkezY = 0;

  bool operator==(const OkumaBolgesi&) const = default;
};

// Decoded pick: entity (0 = nothing), kind (1 face, 2 edge, 3 vertex) and element number.
struct GpuSecimSonucu {
  uint32_t varlik = 0;
  uint32_t tur = 0;
  uint32_t alt = 0;

  bool operator==(const GpuSecimSonucu&) const = default;
};

// Constant block shared with the pick shaders (80 bytes).
struct SecimSabitleri {
  Mat4<float> matris;  // node to clip space
  uint32_t varlik = 0;
  uint32_t tur = 0;  // kind << 28
  uint32_t ayrilmis0 = 0;
  uint32_t ayrilmis1 = 0;
};
static_assert(sizeof(SecimSabitleri) == 80, "SecimSabitleri must stay 80 bytes");

// Scans a read-back window (two words per pixel, rows packed at the window's width): vertices
// beat edges beat faces, and within a kind the pixel nearest the pick pixel wins (first in
// row-major order on ties). Pixels without an entity or with an unknown kind are skipped.
GpuSecimSonucu secimPencereCoz(const uint32_t* pikseller, const OkumaBolgesi& bolge);

// Window of a pick at (x, y) on a target of the given size: the pixel clamped into the target and
// up to four pixels each side.
OkumaBolgesi secimBolgesiHesapla(int32_t x, int32_t y, uint32_t genislik, uint32_t yukseklik);

class SecimGpu {
 public:
  static constexpr uint32_t kPencere = 9;
  static constexpr VkDeviceSize kOkumaBoyutu = kPencere * kPencere * 8;  // 648 bytes

  // `shaderKlasoru` is put in front of "secim.vert.spv" and "secim.frag.spv" unchanged.
  SecimGpu(VulkanBaglam& vb, const std::string& shaderKlasoru);
  ~SecimGpu();
  SecimGpu(const SecimGpu&) = delete;
  SecimGpu& operator=(const SecimGpu&) = delete;

  // Follows the viewport target's size; a failed GPU wait keeps the current images.
  void yenidenBoyutla(uint32_t genislik, uint32_t yukseklik);

  void gecisBasla(VkCommandBuffer kb, int x, int y);
  void yuzBoruBagla(VkCommandBuffer kb);
  void kenarBoruBagla(VkCommandBuffer kb);
  void noktaBoruBagla(VkCommandBuffer kb);
  void kenarUstteBoruBagla(VkCommandBuffer kb);
  void noktaUstteBoruBagla(VkCommandBuffer kb);
  // Constants of the next draw; `tur` 1, 2 or 3 to match the bound pipeline.
  void nesneSabitleri(VkCommandBuffer kb, const Mat4<float>& matris, uint32_t varlik, uint32_t tur);
  void gecisBitir(VkCommandBuffer kb);

  // Decodes the window last copied in frame slot `kare`; a slot without a copy leaves the result.
  void okumaSonucu(uint32_t kare);
  GpuSecimSonucu sonuc() const { return sonuc_; }
  // The window of the pass `sonuc` was decoded from (the pick pixel inside it); all zero before
  // the first.
  OkumaBolgesi sonucBolgesi() const { return sonucBolgesi_; }

  VkExtent2D boyut() const { return {genislik_, yukseklik_}; }
  OkumaBolgesi bolge() const { return bolge_; }

 private:
  void gorselleriOlustur();
  void gorselleriYokEt();
  ErteliBoru boruOlustur(const std::string& klasor, uint32_t adim, uint32_t indeksOfseti,
                         VkPrimitiveTopology topoloji, float cizgiKalinligi, bool derinlik);

  std::array<OkumaBolgesi, 2> kareBolgeleri_{};
  OkumaBolgesi bolge_{};
  VulkanBaglam& vb_;
  VkRenderPass gecis_ = VK_NULL_HANDLE;
  VkPipelineLayout yerlesim_ = VK_NULL_HANDLE;
  ErteliBoru yuzBoru_;
  ErteliBoru kenarBoru_;
  ErteliBoru noktaBoru_;
  ErteliBoru kenarUstteBoru_;
  ErteliBoru noktaUstteBoru_;
  VkImage kimlikGorsel_ = VK_NULL_HANDLE;
  VmaAllocation kimlikTahsis_ = nullptr;
  VkImageView kimlikGorunum_ = VK_NULL_HANDLE;
  VkImage derinlikGorsel_ = VK_NULL_HANDLE;
  VmaAllocation derinlikTahsis_ = nullptr;
  VkImageView derinlikGorunum_ = VK_NULL_HANDLE;
  VkFramebuffer kareTampon_ = VK_NULL_HANDLE;
  uint32_t genislik_ = 0;
  uint32_t yukseklik_ = 0;
  std::array<VkBuffer, 2> okumaTampon_{};
  std::array<VmaAllocation, 2> okumaTahsis_{};
  std::array<void*, 2> okumaVeri_{};
  std::array<bool, 2> okumaBekliyor_{};
  GpuSecimSonucu sonuc_{};
  OkumaBolgesi sonucBolgesi_{0, 0, 0, 0, 0, 0};
};

}  // namespace zerka

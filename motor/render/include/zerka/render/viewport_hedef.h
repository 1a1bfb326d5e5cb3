#pragma once
// Offscreen render target of one 3D view (colour + depth-stencil on the viewport pass), with PNG capture.
#include <vk_mem_alloc.h>
#include <vulkan/vulkan.h>

#include <cstdint>

namespace zerka {

class VulkanBaglam;

class ViewportHedef {
 public:
  // A width or height of 0 becomes 1. The colour image starts cleared to (0, 0, 0, 0) in the
  // shader-read layout, so it can be shown or captured before anything was drawn into it.
  ViewportHedef(VulkanBaglam& vb, uint32_t genislik, uint32_t yukseklik);
  ~ViewportHedef();
  ViewportHedef(const ViewportHedef&) = delete;
  ViewportHedef& operator=(const ViewportHedef&) = delete;

  // Waits for the GPU and rebuilds the images; a failed wait keeps the old ones.
  void yenidenBoyutla(uint32_t genislik, uint32_t yukseklik);
  // Begins the viewport pass on `kb`, clearing colour to (r, g, b, 0) and depth to 1.
  void gecisBasla(VkCommandBuffer kb, float r, float g, float b);
  void gecisBitir(VkCommandBuffer kb);
  // Writes the colour image as an RGBA PNG; true when the whole file was written.
  bool pngKaydet(const char* yol);

  VkExtent2D boyut() const { return {genislik_, yukseklik_}; }
  // The colour image as the 3D pass writes it (sRGB: linear shader output is encoded on store).
  VkImageView renkGorunum() const { return renkGorunum_; }
  // The same image read as UNORM, so sampling returns the stored sRGB bytes undecoded: the view the
  // UI shows in its UNORM swap chain, where the 3D view keeps the colours it was drawn with.
  VkImageView arayuzGorunum() const { return arayuzGorunum_; }
  VkImage renkGorseli() const { return renk_; }
  // Changes whenever the images are made anew (process-wide unique). A UI texture of the image is
  // registered again when it changes: a new view's handle can equal the old one's, so comparing
  // handles would keep a texture of freed images.
  uint64_t nesil() const { return nesil_; }

 private:
  void gorselleriOlustur(uint32_t genislik, uint32_t yukseklik);
  void gorselleriYokEt();
  void renkTemizle();

  VulkanBaglam& vb_;
  VkImage renk_ = VK_NULL_HANDLE;
  VmaAllocation renkT_ = VK_NULL_HANDLE;
  VkImageView renkGorunum_ = VK_NULL_HANDLE;
  VkImageView arayuzGorunum_ = VK_NULL_HANDLE;
  VkImage derinlik_ = VK_NULL_HANDLE;
  VmaAllocation derinlikT_ = VK_NULL_HANDLE;
  VkImageView derinlikGorunum_ = VK_NULL_HANDLE;
  VkFramebuffer kareTampon_ = VK_NULL_HANDLE;
  uint32_t genislik_ = 0;
  uint32_t yukseklik_ = 0;
  uint64_t nesil_ = 0;
};

}  // namespace zerka

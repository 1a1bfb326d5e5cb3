#pragma once
// Vertex and index buffer: static content in device-local memory, or dynamic content in mapped
// host memory rotating over one slot per frame in flight plus one.
#include <vk_mem_alloc.h>
#include <vulkan/vulkan.h>

#include <cstdint>

#include "zerka/render/vulkan_aygit.h"

namespace zerka {

class VulkanBaglam;

class GpuTampon {
 public:
  // A slot written in device frame f is not written again before frame f + 3, when the frames that
  // read it (f and f + 1, two in flight) have finished.
  static constexpr uint32_t SLOT_SAYISI = UCUSTAKI_KARE_SAYISI + 1;

  GpuTampon() = default;
  // Static upload through a staging buffer: inside the open batch, or with an immediate submit.
  GpuTampon(VulkanBaglam& vb, const void* veri, uint64_t boyut, uint32_t kullanim);
  ~GpuTampon();
  GpuTampon(GpuTampon&& diger) noexcept;
  GpuTampon& operator=(GpuTampon&& diger) noexcept;
  GpuTampon(const GpuTampon&) = delete;
  GpuTampon& operator=(const GpuTampon&) = delete;

  // Replaces the content as dynamic content (no staging, no submit).
  void guncelle(VulkanBaglam& vb, const void* veri, uint64_t boyut, uint32_t kullanim);

  // Buffer to bind for drawing; null for an empty buffer.
  VkBuffer gecerli() const { return tampon_[aktif_]; }
  uint64_t boyut() const { return boyut_; }
  uint32_t aktifSlot() const { return aktif_; }
  bool dinamik() const { return dinamik_; }
  uint64_t kapasite(uint32_t slot) const { return kapasite_[slot]; }

 private:
  void serbestBirak();
  void devral(GpuTampon& diger);

  VulkanBaglam* vb_ = nullptr;
  VkBuffer tampon_[SLOT_SAYISI] = {};
  VmaAllocation tahsis_[SLOT_SAYISI] = {};
  void* eslenmis_[SLOT_SAYISI] = {};
  uint64_t kapasite_[SLOT_SAYISI] = {};
  uint64_t boyut_ = 0;
  uint32_t aktif_ = 0;
  bool dinamik_ = false;
  uint64_t sonKare_ = ~uint64_t{0};
};

}  // namespace zerka

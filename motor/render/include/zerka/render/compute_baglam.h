#pragma once
// Compute on the window's device: storage buffers, compute pipelines and one blocking submission.
// Every failure is reported as a false result or an invalid object; the caller then takes its
// CPU path.
#include <vk_mem_alloc.h>
#include <vulkan/vulkan.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zerka/render/gonderim_olcer.h"

namespace zerka {

class VulkanBaglam;

// Reads a compute shader. A relative path is taken beside the program; an unreadable file logs
// "Compute SPIR-V acilamadi: {}" and yields an empty list. Trailing bytes short of a word are
// ignored.
std::vector<uint32_t> computeSpirvOku(const std::string& yol);

// One storage buffer: host-visible and persistently mapped, or device-local. Invalid when the
// allocation fails or the size exceeds the device's storage-buffer range.
class ComputeTampon {
 public:
  ComputeTampon(VulkanBaglam& vb, VkDeviceSize boyut, VkBufferUsageFlags ekKullanim, bool hostGorunur);
  ~ComputeTampon();
  ComputeTampon(const ComputeTampon&) = delete;
  ComputeTampon& operator=(const ComputeTampon&) = delete;
  ComputeTampon(ComputeTampon&& diger) noexcept;
  ComputeTampon& operator=(ComputeTampon&& diger) noexcept;

  bool gecerli() const { return tampon_ != VK_NULL_HANDLE; }
  VkBuffer tampon() const { return tampon_; }
  VkDeviceSize boyut() const { return boyut_; }
  void* eslenmis() const { return eslenmis_; }

  // Plain copies into / out of the mapping; a range outside the buffer or a device-local buffer
  // copies nothing.
  void yukle(const void* kaynak, size_t baytSayisi, size_t ofset = 0);
  void indir(void* hedef, size_t baytSayisi, size_t ofset = 0) const;

 private:
  void yokEt();

  VulkanBaglam* vb_ = nullptr;
  VkBuffer tampon_ = VK_NULL_HANDLE;
  VmaAllocation tahsis_ = nullptr;
  VkDeviceSize boyut_ = 0;
  void* eslenmis_ = nullptr;
};

// One compute pipeline with N storage-buffer bindings in set 0 and an optional push-constant
// block. Invalid when the shader cannot be read or is refused, when N is 0 or above the device's
// storage buffers per stage, or when the block is larger than the device's push-constant limit
// (128 bytes on CPU devices).
class ComputeBoru {
 public:
  ComputeBoru(VulkanBaglam& vb, const std::string& spirvYolu, uint32_t baglamaSayisi, uint32_t sabitBoyutu);
  ~ComputeBoru();
  ComputeBoru(const ComputeBoru&) = delete;
  ComputeBoru& operator=(const ComputeBoru&) = delete;

  bool gecerli() const { return boru_ != VK_NULL_HANDLE; }

  // Writes the descriptor set: buffer i to binding i, whole range. At most N buffers.
  void tamponlariBagla(const std::vector<VkBuffer>& tamponlar);
  // Binds the pipeline and its set, pushes the constants (when any) and dispatches.
  void dispatchKaydet(VkCommandBuffer kb, const void* sabitler, uint32_t sabitBoyutu, uint32_t x, uint32_t y,
                      uint32_t z);

 private:
  VulkanBaglam* vb_ = nullptr;
  VkDevice aygit_ = VK_NULL_HANDLE;
  VkShaderModule modul_ = VK_NULL_HANDLE;
  VkDescriptorSetLayout dsYerlesim_ = VK_NULL_HANDLE;
  VkPipelineLayout yerlesim_ = VK_NULL_HANDLE;
  VkPipeline boru_ = VK_NULL_HANDLE;
  VkDescriptorPool havuz_ = VK_NULL_HANDLE;
  VkDescriptorSet ds_ = VK_NULL_HANDLE;
  uint32_t baglamaSayisi_ = 0;
};

// Compute-to-compute memory barrier between a dispatch that writes and the next that reads.
void computeEngel(VkCommandBuffer kb);

// Runs one recorded command buffer on the graphics queue and waits for it, blocking.
//
// After a time-out the GPU may still run the work: the command buffer and fence are kept, and the
// context refuses new work (false, with a warning) until that fence has signalled. Callers then
// take their CPU path and must not free buffers or pipelines the work uses while `mesgul()` is
// true; destroying the context first is safe, as its destructor waits for the pending work.
class ComputeBaglam {
 public:
  explicit ComputeBaglam(VulkanBaglam& vb);
  ~ComputeBaglam();
  ComputeBaglam(const ComputeBaglam&) = delete;
  ComputeBaglam& operator=(const ComputeBaglam&) = delete;

  // True when the GPU finished within the limit; false when refused, timed out or failed.
  bool calistir(const std::function<void(VkCommandBuffer)>& kaydet);

  // Runs `adimSayisi` steps in as many submissions as `olcer` sizes them, each one timed for the
  // next; `kaydet(kb, ilk, adet)` records steps ilk .. ilk + adet - 1. The steps are the same
  // whatever the split. A submission is timed by GPU timestamps around its own commands, so the
  // frames queued before it do not count; without timestamps, from submission to fence. False,
  // with no further submission, when one fails.
  bool calistirOlculu(GonderimOlcer& olcer, uint32_t adimSayisi,
                      const std::function<void(VkCommandBuffer, uint32_t, uint32_t)>& kaydet);

  // True while a timed-out submission has not finished; frees its command buffer once it has.
  bool mesgul();

  // Wait limit of one submission in nanoseconds; starts at the device's limit (2 s by default).
  void sinirAyarla(uint64_t ns) { sinirNs_ = ns; }
  uint64_t sinir() const { return sinirNs_; }

 private:
  VulkanBaglam* vb_ = nullptr;
  VkDevice aygit_ = VK_NULL_HANDLE;
  VkCommandPool havuz_ = VK_NULL_HANDLE;
  VkFence cit_ = VK_NULL_HANDLE;
  VkCommandBuffer bekleyenKb_ = VK_NULL_HANDLE;  // submission that outlived its wait
  VkQueryPool zamanDamgalari_ = VK_NULL_HANDLE;  // start and end of a timed submission
  double damgaNs_ = 0.0;                         // nanoseconds per timestamp tick
  uint64_t sinirNs_ = 0;
};

}  // namespace zerka

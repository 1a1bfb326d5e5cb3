#pragma once
// Small Vulkan building blocks the renderer's objects share: images with their views, framebuffers,
// one-subpass passes, buffers, pipelines, command objects and the fenced one-time submission.
// Every creating call goes through the result check unless it hands its result back; the caller
// names the call with ZERKA_VK_YER, so a failure logs the caller's call text, file and line.
#include <vk_mem_alloc.h>
#include <vulkan/vulkan.h>

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "zerka/render/vulkan_aygit.h"

namespace zerka {

struct BoruHattiDurumu;

// Test observation of the result check: when set, every checked call reports its text and place,
// successful or not. Null (the default) turns it off.
using VkKontrolGozlemcisi = void (*)(const char* cagri, const char* dosya, int satir);
void vkKontrolGozlemcisiAyarla(VkKontrolGozlemcisi gozlemci);

// ---- images ----

// View over the whole of a 2D image of one mip level and one layer.
VkImageView gorunumOlustur(VkDevice aygit, VkImage gorsel, VkFormat format, VkImageAspectFlags yon,
                           const VkYer& yer);

// 2D device-local image (one mip level, one layer, optimal tiling, undefined layout) and its view;
// `gorselYeri` names the image's allocation, `gorunumYeri` the view's creation; `bayraklar` are the
// image's creation flags.
void gorselOlustur(VmaAllocator ayirici, VkDevice aygit, VkFormat format, VkExtent2D boyut,
                   VkImageUsageFlags kullanim, VkImageAspectFlags yon, VkImage& gorsel, VmaAllocation& tahsis,
                   VkImageView& gorunum, const VkYer& gorselYeri, const VkYer& gorunumYeri,
                   VkImageCreateFlags bayraklar = 0);

// Destroys a view and then its image (null ones are skipped) and clears the three handles.
void gorselYokEt(VmaAllocator ayirici, VkDevice aygit, VkImage& gorsel, VmaAllocation& tahsis,
                 VkImageView& gorunum);

// Framebuffer of a colour view (attachment 0) and a depth view (attachment 1).
VkFramebuffer kareTamponuOlustur(VkDevice aygit, VkRenderPass gecis, VkImageView renk, VkImageView derinlik,
                                 VkExtent2D boyut, const VkYer& yer);

// Records the colour image's move from shader-read to transfer-source layout, its copy into `hedef`
// (tightly packed rows) and the move back to shader-read.
void renkGorseliniKopyala(VkCommandBuffer kb, VkImage gorsel, VkExtent2D boyut, VkBuffer hedef);
// The same for the rectangle `alan` of the image alone: its pixels go where the whole copy puts
// them, the rest of `hedef` stays as it was.
void renkAlaniniKopyala(VkCommandBuffer kb, VkImage gorsel, VkExtent2D boyut, VkBuffer hedef, VkRect2D alan);

// Records the barrier that makes the transfer writes into `tampon` visible to the host once the
// submission's fence has signalled.
void tamponuKonagaGoster(VkCommandBuffer kb, VkBuffer tampon);

// ---- passes ----

// One-subpass pass with colour attachment 0 and depth attachment 1, and its two dependencies.
struct GecisTanimi {
  VkFormat renkFormati;
  VkImageLayout renkSonDuzen;
  VkFormat derinlikFormati;
  VkAttachmentLoadOp stencilYukle;
  VkSubpassDependency bagimliliklar[2];
  // The colour image's layout when the pass begins: undefined lets the pass discard what it held;
  // a known layout keeps the pixels outside the render area.
  VkImageLayout renkIlkDuzen = VK_IMAGE_LAYOUT_UNDEFINED;
};

VkSubpassDependency bagimlilik(uint32_t kaynak, uint32_t hedef, VkPipelineStageFlags kaynakAsama,
                               VkAccessFlags kaynakErisim, VkPipelineStageFlags hedefAsama,
                               VkAccessFlags hedefErisim);
VkRenderPass gecisOlustur(VkDevice aygit, const GecisTanimi& tanim, const VkYer& yer);

// The pass of the window swap chains for `format` (colour ends ready to present). A pass made from
// it with another final layout stays compatible with it: pipelines built for one draw in the other.
GecisTanimi swapchainGecisTanimi(VkFormat format);

// Begins `gecis` on `kareTampon`, clearing colour to `renk` and depth to 1 inside `makas`, which is
// also the render area and the scissor; the viewport covers the whole target `boyut`, so a pass that
// only needs a small window (picking) clears and rasterises just that window.
void gecisBaslat(VkCommandBuffer kb, VkRenderPass gecis, VkFramebuffer kareTampon, VkExtent2D boyut,
                 const VkClearValue& renk, const VkRect2D& makas);

// ---- pipelines and descriptors ----

// The whole 32-bit words of an open SPIR-V file stream positioned at its end (trailing bytes short
// of a word stay unread); empty when reading fails.
std::vector<uint32_t> spirvKelimeleri(std::ifstream& dosya);

// Shader module of `kod`'s words.
VkShaderModule modulOlustur(VkDevice aygit, const std::vector<uint32_t>& kod, const VkYer& yer);

// Graphics pipeline of the two SPIR-V files (entry "main") on subpass 0 of `gecis`; the shader
// modules live only for the call. `modulYeri` names both module creations, `boruYeri` the pipeline's.
VkPipeline grafikBoruOlustur(VkDevice aygit, const std::string& vertYolu, const std::string& fragYolu,
                             const BoruHattiDurumu& durum, VkPipelineLayout yerlesim, VkRenderPass gecis,
                             const VkYer& modulYeri, const VkYer& boruYeri);

// Pool for exactly one set of `sayi` descriptors of `tur`, and that set.
void tekKumeOlustur(VkDevice aygit, VkDescriptorType tur, uint32_t sayi, VkDescriptorSetLayout yerlesim,
                    VkDescriptorPool& havuz, VkDescriptorSet& kume, const VkYer& havuzYeri,
                    const VkYer& kumeYeri);

// ---- buffers ----

// Exclusive buffer; `bilgi` (may be null) receives the mapping of a mapped allocation.
VkResult tamponOlustur(VmaAllocator ayirici, VkDeviceSize boyut, VkBufferUsageFlags kullanim,
                       VmaMemoryUsage bellek, VmaAllocationCreateFlags bayraklar, VkBuffer& tampon,
                       VmaAllocation& tahsis, VmaAllocationInfo* bilgi);

// ---- commands and synchronisation ----

// Pool whose command buffers can be reset one by one.
VkCommandPool komutHavuzuOlustur(VkDevice aygit, uint32_t kuyrukAilesi, const VkYer& yer);
void komutTamponlariAyir(VkDevice aygit, VkCommandPool havuz, uint32_t sayi, VkCommandBuffer* tamponlar,
                         const VkYer& yer);
VkFence citOlustur(VkDevice aygit, VkFenceCreateFlags bayraklar, const VkYer& yer);
VkSemaphore semaforOlustur(VkDevice aygit, const VkYer& yer);

// Begins recording for a single submission.
void tekSeferlikBasla(VkCommandBuffer kb, const VkYer& yer);
// Resets `cit`, submits `kb` alone to `kuyruk` (`yer` names the submission) and waits for the fence
// up to `sinirNs`.
VkResult gonderVeBekle(VkDevice aygit, VkQueue kuyruk, VkCommandBuffer kb, VkFence cit, uint64_t sinirNs,
                       const VkYer& yer);

}  // namespace zerka

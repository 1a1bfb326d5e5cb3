#pragma once
// One graphics pipeline with its layout, built from a plain description and two SPIR-V files.
//
// Constant blocks up to 128 bytes (the least every device offers) are push constants. A larger
// block goes into a per-draw uniform buffer with the same layout: the shaders declare it as
// `layout(std140, set = 0, binding = 0) uniform ...`, and `sabitleriGonder` copies each draw's
// block into a fresh slot of a ring kept per frame and binds it with a dynamic offset.
#include <vulkan/vulkan.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "zerka/render/boru_hazirlayici.h"

namespace zerka {

class VulkanBaglam;

// Largest constant block sent as push constants.
inline constexpr uint32_t kItmeSabitiSiniri = 128;

// Strides of the render vertex (position, normal, colour, face number) and of the line/point
// vertex (position, edge or vertex number).
inline constexpr uint32_t kAgKosesiAdimi = 40;
inline constexpr uint32_t kCizgiKosesiAdimi = 16;

// Attribute lists of those two vertices on binding 0.
std::vector<VkVertexInputAttributeDescription> agKosesiNitelikleri();
std::vector<VkVertexInputAttributeDescription> cizgiKosesiNitelikleri();

struct BoruHattiTanimi {
  std::string vertYolu;
  std::string fragYolu;
  uint32_t sabitBoyutu = 0;  // 0 = no constants
  uint32_t adim = 0;         // stride of binding 0; 0 = no vertex input
  std::vector<VkVertexInputAttributeDescription> nitelikler;
  uint32_t ikinciAdim = 0;  // stride of binding 1; 0 = none
  VkPrimitiveTopology topoloji = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
  VkCullModeFlags ayiklama = VK_CULL_MODE_BACK_BIT;
  bool derinlikTesti = true;
  bool derinlikYazma = true;
  bool saydamlik = false;
  bool toplamali = false;  // takes precedence over saydamlik
  float cizgiKalinligi = 1.0f;
  bool derinlikOneCek = false;          // fixed bias towards the viewer
  float derinlikKaydirma = 0.0f;        // bias used when derinlikOneCek is false
  VkRenderPass gecis = VK_NULL_HANDLE;  // null = the context's main pass
  bool renkYaz = true;
  bool sablon = false;
  VkStencilOp sablonOnGecis = VK_STENCIL_OP_KEEP;
  VkStencilOp sablonArkaGecis = VK_STENCIL_OP_KEEP;
  VkCompareOp sablonKarsilastirma = VK_COMPARE_OP_ALWAYS;
  uint32_t sablonYazmaMaskesi = 0;
  uint32_t sablonReferans = 0;
  // Made when first bound (or earlier by the background builder) instead of at construction.
  bool ertele = false;
};

// The fixed-function state a description turns into; the create info points into it.
struct BoruHattiDurumu {
  std::array<VkVertexInputBindingDescription, 2> baglamalar{};
  std::vector<VkVertexInputAttributeDescription> nitelikler;
  VkPipelineVertexInputStateCreateInfo koseGirdisi{};
  VkPipelineInputAssemblyStateCreateInfo montaj{};
  VkPipelineViewportStateCreateInfo gorunum{};
  VkPipelineRasterizationStateCreateInfo tarama{};
  VkPipelineMultisampleStateCreateInfo ornekleme{};
  VkPipelineDepthStencilStateCreateInfo derinlik{};
  VkPipelineColorBlendAttachmentState karisimEki{};
  VkPipelineColorBlendStateCreateInfo karisim{};
  std::array<VkDynamicState, 2> dinamikler{};
  VkPipelineDynamicStateCreateInfo dinamik{};
};

// Fills `durum` from `tanim` (no device needed). `durum` must stay where it is while used.
void boruDurumuDoldur(const BoruHattiTanimi& tanim, BoruHattiDurumu& durum);

// Reads a SPIR-V file at exactly the given path; a file that cannot be opened fails the assertion
// "SPIR-V dosyasi acilamadi". Trailing bytes short of a word are ignored.
std::vector<uint32_t> spirvOku(const std::string& yol);
VkShaderModule modulOlustur(VkDevice aygit, const std::vector<uint32_t>& kod);

class BoruHatti {
 public:
  BoruHatti();
  BoruHatti(VulkanBaglam& vb, const BoruHattiTanimi& tanim);
  ~BoruHatti();
  BoruHatti(const BoruHatti&) = delete;
  BoruHatti& operator=(const BoruHatti&) = delete;
  BoruHatti(BoruHatti&& diger) noexcept;
  BoruHatti& operator=(BoruHatti&& diger) noexcept;

  void bagla(VkCommandBuffer kb) const;
  // Sends `boyut` (<= sabitBoyutu) bytes as the constants of the following draws.
  void sabitleriGonder(VkCommandBuffer kb, const void* veri, uint32_t boyut);

  // The pipeline; a deferred one is made now when it is not made yet.
  VkPipeline hat() const { return hat_.hat(); }
  // False while a deferred pipeline is not made yet.
  bool hazir() const { return hat_.hazir(); }
  VkPipelineLayout yerlesim() const { return yerlesim_; }
  // True when the constants go through the per-draw uniform buffer.
  bool tamponluSabitler() const { return halka_ != nullptr; }
  // Chunks of 256 draws that the per-draw buffer holds now; 0 without one.
  size_t sabitParcaSayisi() const;

 private:
  class SabitHalkasi;
  void yokEt();

  VkDevice aygit_ = VK_NULL_HANDLE;
  VkPipelineLayout yerlesim_ = VK_NULL_HANDLE;
  ErteliBoru hat_;
  VkDescriptorSetLayout dsYerlesim_ = VK_NULL_HANDLE;  // only with a per-draw buffer
  std::unique_ptr<SabitHalkasi> halka_;
};

}  // namespace zerka

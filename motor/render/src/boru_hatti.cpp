/*
 * Turns a pipeline description into a Vulkan graphics pipeline and hands each draw its constants.
 * The constructor fixes the layout and wraps the build in a deferred object; that build expands
 * the description into create-info structs and compiles them with the two shaders. Constants
 * travel as push constants while they fit, and otherwise through a ring of uniform slots owned by
 * the pipeline. For a draw, bind the pipeline, send its constants, then record the draw, since
 * each send applies to the draws recorded after it.
 */
#include "zerka/render/boru_hatti.h"

#include <vk_mem_alloc.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "vk_yardim.h"
#include "zerka/cekirdek/dogrula.h"
#include "zerka/render/vulkan_aygit.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka {

// Three float triples at 0, 12 and 24 and one 32-bit integer at 36, so a vertex takes at least 40
// bytes. Offsets and locations must match both the vertex struct and the shader inputs.
std::vector<VkVertexInputAttributeDescription> agKosesiNitelikleri() {
  return {{0, 0, VK_FORMAT_R32G32B32_SFLOAT, 0},
          {1, 0, VK_FORMAT_R32G32B32_SFLOAT, 12},
          {2, 0, VK_FORMAT_R32G32B32_SFLOAT, 24},
          {3, 0, VK_FORMAT_R32_UINT, 36}};
}

std::vector<VkVertexInputAttributeDescription> cizgiKosesiNitelikleri() {
  return {{0, 0, VK_FORMAT_R32G32B32_SFLOAT, 0}, {1, 0, VK_FORMAT_R32_UINT, 12}};
}

// Opening at the end lets the reader take the file size from the stream position. A file that does
// not open trips the assertion; a failed read gives an empty vector.
std::vector<uint32_t> spirvOku(const std::string& yol) {
  std::ifstream dosya(yol, std::ios::binary | std::ios::ate);
  ZERKA_ASSERT(dosya.is_open(), "SPIR-V dosyasi acilamadi");
  return spirvKelimeleri(dosya);
}

// A failure logged from here names this wrapper's place, not its caller's.
VkShaderModule modulOlustur(VkDevice aygit, const std::vector<uint32_t>& kod) {
  return modulOlustur(aygit, kod, ZERKA_VK_YER("vkCreateShaderModule(aygit, &bilgi, nullptr, &m)"));
}

// The filled structs point into `d` itself (bindings, attributes, blend attachment, dynamic
// states). So `d` must stay alive and in place until the pipeline is created; a copy would still
// point into the original.
void boruDurumuDoldur(const BoruHattiTanimi& tanim, BoruHattiDurumu& d) {
  // The branches below set only what they enable, so a reused `d` must start blank or it would
  // keep, say, an earlier blend state.
  d = BoruHattiDurumu{};

  d.koseGirdisi.sType = VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO;
  // A step of 0 means no vertex buffer: the vertex shader has to produce its positions without
  // attributes.
  if (tanim.adim > 0) {
    d.baglamalar[0] = {0, tanim.adim, VK_VERTEX_INPUT_RATE_VERTEX};
    d.baglamalar[1] = {1, tanim.ikinciAdim, VK_VERTEX_INPUT_RATE_VERTEX};
    d.nitelikler = tanim.nitelikler;
    // Binding 1 is filled in either way but counts only with a step of its own: steps 40 and 0
    // give one binding, 40 and 12 give two.
    d.koseGirdisi.vertexBindingDescriptionCount = tanim.ikinciAdim > 0 ? 2 : 1;
    d.koseGirdisi.pVertexBindingDescriptions = d.baglamalar.data();
    d.koseGirdisi.vertexAttributeDescriptionCount = static_cast<uint32_t>(d.nitelikler.size());
    d.koseGirdisi.pVertexAttributeDescriptions = d.nitelikler.empty() ? nullptr : d.nitelikler.data();
  }

  d.montaj.sType = VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO;
  d.montaj.topology = tanim.topoloji;
  d.montaj.primitiveRestartEnable = VK_FALSE;

  d.gorunum.sType = VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO;
  // Only the counts are fixed here. The rectangles are dynamic state, so the command buffer must
  // set both before a draw.
  d.gorunum.viewportCount = 1;
  d.gorunum.scissorCount = 1;

  VkPipelineRasterizationStateCreateInfo& t = d.tarama;
  t.sType = VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO;
  t.depthClampEnable = VK_FALSE;
  t.rasterizerDiscardEnable = VK_FALSE;
  t.polygonMode = VK_POLYGON_MODE_FILL;
  t.cullMode = tanim.ayiklama;
  t.frontFace = VK_FRONT_FACE_COUNTER_CLOCKWISE;
  t.lineWidth = tanim.cizgiKalinligi;
  // A negative bias moves fragments towards the viewer, so that they win against a surface in the
  // same plane under the less-or-equal test. This flag takes precedence over `derinlikKaydirma`.
  if (tanim.derinlikOneCek) {
    t.depthBiasEnable = VK_TRUE;
    t.depthBiasConstantFactor = -1.5f;
    t.depthBiasSlopeFactor = -1.5f;
  } else if (tanim.derinlikKaydirma != 0.0f) {  // a NaN counts as not equal
    t.depthBiasEnable = VK_TRUE;
    t.depthBiasConstantFactor = tanim.derinlikKaydirma;
    t.depthBiasSlopeFactor = tanim.derinlikKaydirma;
  }
  // Zero means the bias is not clamped.
  t.depthBiasClamp = 0.0f;

  d.ornekleme.sType = VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO;
  d.ornekleme.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;
  d.ornekleme.sampleShadingEnable = VK_FALSE;

  VkPipelineDepthStencilStateCreateInfo& ds = d.derinlik;
  ds.sType = VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO;
  ds.depthTestEnable = tanim.derinlikTesti ? VK_TRUE : VK_FALSE;
  // Vulkan writes no depth while the depth test is off, so this flag has an effect only together
  // with `derinlikTesti`.
  ds.depthWriteEnable = tanim.derinlikYazma ? VK_TRUE : VK_FALSE;
  ds.depthCompareOp = VK_COMPARE_OP_LESS_OR_EQUAL;
  ds.depthBoundsTestEnable = VK_FALSE;
  ds.stencilTestEnable = tanim.sablon ? VK_TRUE : VK_FALSE;
  if (tanim.sablon) {
    // In order: fail, pass, depth-fail, comparison, compare mask, write mask, reference. Both
    // failure cases keep the value, so only samples that pass the stencil and depth tests change
    // the stencil.
    ds.front = {
        VK_STENCIL_OP_KEEP,       tanim.sablonOnGecis, VK_STENCIL_OP_KEEP, tanim.sablonKarsilastirma, 0xFF,
        tanim.sablonYazmaMaskesi, tanim.sablonReferans};
    ds.back = ds.front;
    // Front and back faces differ only in the pass operation, so one draw can count them
    // differently, provided `ayiklama` culls neither.
    ds.back.passOp = tanim.sablonArkaGecis;
  }

  VkPipelineColorBlendAttachmentState& k = d.karisimEki;
  // With a zero mask the draw still updates depth and stencil but leaves the colour image alone.
  k.colorWriteMask = tanim.renkYaz ? (VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT |
                                      VK_COLOR_COMPONENT_B_BIT | VK_COLOR_COMPONENT_A_BIT)
                                   : 0;
  // Additive mode wins when both blend flags are set. Source colour is added without weighting by
  // its alpha, and the target's alpha stays: 0.3 onto 0.2 gives 0.5.
  if (tanim.toplamali) {
    k.blendEnable = VK_TRUE;
    k.srcColorBlendFactor = VK_BLEND_FACTOR_ONE;
    k.dstColorBlendFactor = VK_BLEND_FACTOR_ONE;
    k.colorBlendOp = VK_BLEND_OP_ADD;
    k.srcAlphaBlendFactor = VK_BLEND_FACTOR_ZERO;
    k.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
    k.alphaBlendOp = VK_BLEND_OP_ADD;
  } else if (tanim.saydamlik) {
    // Colour is weighted by source alpha, while alpha accumulates as coverage: 0.5 over 0.5 gives
    // 0.5 + 0.5 * (1 - 0.5) = 0.75.
    k.blendEnable = VK_TRUE;
    k.srcColorBlendFactor = VK_BLEND_FACTOR_SRC_ALPHA;
    k.dstColorBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
    k.colorBlendOp = VK_BLEND_OP_ADD;
    k.srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
    k.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
    k.alphaBlendOp = VK_BLEND_OP_ADD;
  }
  d.karisim.sType = VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO;
  d.karisim.logicOpEnable = VK_FALSE;
  d.karisim.attachmentCount = 1;
  d.karisim.pAttachments = &d.karisimEki;

  d.dinamikler = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
  d.dinamik.sType = VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO;
  d.dinamik.dynamicStateCount = 2;
  d.dinamik.pDynamicStates = d.dinamikler.data();
}

// ---------------------------------------------------------------------------------------------
// Per-draw constant ring: slots of host-visible uniform memory in chunks, one chunk list per
// device frame modulo four. A frame reuses its part of the ring only after the frame counter has
// come round, when the frames in flight that read it have been waited for. A context without a
// window never moves the frame counter: there every finished immediate submission moves the ring
// on, since nothing else is in flight then. Chunks are kept for the pipeline's lifetime, so the
// ring grows to the busiest frame (or submission) and then allocates nothing.
class BoruHatti::SabitHalkasi {
 public:
  SabitHalkasi(VulkanBaglam& vb, VkDescriptorSetLayout dsYerlesim, uint32_t blokBoyutu)
      : vb_(vb), aygit_(vb.aygit()), dsYerlesim_(dsYerlesim), blokBoyutu_(blokBoyutu) {
    VkPhysicalDeviceProperties ozellik{};
    vkGetPhysicalDeviceProperties(vb.fizikselAygit(), &ozellik);
    // The lower bound of 1 keeps the division below defined.
    const VkDeviceSize hiza = std::max<VkDeviceSize>(ozellik.limits.minUniformBufferOffsetAlignment, 1);
    // Rounds the block up to the device's offset alignment, so that every slot starts at a valid
    // dynamic offset. A 200-byte block with alignment 64 gives 263 / 64 = 4, hence a step of 256.
    adim_ = static_cast<uint32_t>((blokBoyutu + hiza - 1) / hiza * hiza);
  }

  // Frees at once, not through the device's retire list, so no submitted work may still read the
  // slots. Destroying a pool also frees its descriptor set.
  ~SabitHalkasi() {
    for (Bolum& b : bolumler_)
      for (Parca& p : b.parcalar) {
        vkDestroyDescriptorPool(aygit_, p.havuz, nullptr);
        vmaDestroyBuffer(vb_.ayirici(), p.tampon, p.tahsis);
      }
  }

  // Copies the constants into a fresh slot and binds it. Draws read the memory only when the GPU
  // runs them, so overwriting one slot per draw would give earlier draws the later values. Nothing
  // locks here: calls on one ring must not overlap.
  void yaz(VkCommandBuffer kb, VkPipelineLayout yerlesim, const void* veri, uint32_t boyut) {
    const VulkanAygit& a = vb_.aygitNesnesi();
    const uint64_t kare = a.sunumVar() ? a.kareSayaci() : a.kareSayaci() + a.bitenGonderimSayisi();
    // Count 6 uses part 2, which comes up again at count 10.
    Bolum& b = bolumler_[kare % kBolumSayisi];
    // The first write of a new count rewinds the part to its first slot and keeps its chunks.
    if (b.kare != kare) {
      b.kare = kare;
      b.parca = 0;
      b.slot = 0;
    }
    // Moving on is put off until another slot is needed: 256 draws stay in one chunk, and the
    // 257th takes slot 0 of the next.
    if (b.slot == kParcaSlotu) {
      ++b.parca;
      b.slot = 0;
    }
    // The index grows by one at a time, so it is at most one past the end and a single new chunk
    // is enough.
    if (b.parca == b.parcalar.size()) b.parcalar.push_back(parcaOlustur());
    Parca& p = b.parcalar[b.parca];
    const uint32_t ofset = b.slot * adim_;
    ++b.slot;
    // Bytes beyond the caller's block read as zero.
    const uint32_t n = std::min(boyut, blokBoyutu_);
    // A block longer than the pipeline's declared size is cut to it.
    std::memcpy(p.veri + ofset, veri, n);
    // Slots are reused, so without this a short block would be followed by bytes of an older draw.
    if (n < blokBoyutu_) std::memset(p.veri + ofset + n, 0, blokBoyutu_ - n);
    // Needed where the mapped memory is not host-coherent; on coherent memory it does nothing.
    vmaFlushAllocation(vb_.ayirici(), p.tahsis, ofset, blokBoyutu_);
    // One descriptor set serves the whole chunk; the dynamic offset picks the slot, for example 3
    // * 256 = 768.
    vkCmdBindDescriptorSets(kb, VK_PIPELINE_BIND_POINT_GRAPHICS, yerlesim, 0, 1, &p.ds, 1, &ofset);
  }

  // Counts chunks over all parts; a steady number across frames shows that the ring has stopped
  // growing.
  size_t parcaSayisi() const {
    size_t n = 0;
    for (const Bolum& b : bolumler_) n += b.parcalar.size();
    return n;
  }

 private:
  // A part is reused four frame counts later. Two windows with two frames in flight each may still
  // run frames n-1 .. n-3 while frame n records, so four parts keep their slots intact.
  static constexpr uint32_t kBolumSayisi = 4;
  // Slots per chunk; with a step of 256 bytes a chunk takes 64 KiB.
  static constexpr uint32_t kParcaSlotu = 256;

  struct Parca {
    VkBuffer tampon = VK_NULL_HANDLE;
    VmaAllocation tahsis = nullptr;
    // Stays mapped as long as the buffer lives. The allocation asks for sequential writes, so
    // write through it in order and do not read back.
    char* veri = nullptr;
    VkDescriptorPool havuz = VK_NULL_HANDLE;
    VkDescriptorSet ds = VK_NULL_HANDLE;
  };
  struct Bolum {
    // A value no real count reaches, so that even count 0 is seen as new.
    uint64_t kare = ~uint64_t{0};
    std::vector<Parca> parcalar;
    size_t parca = 0;
    uint32_t slot = 0;
  };

  Parca parcaOlustur() {
    Parca p;
    VmaAllocationInfo ai{};
    vulkanSonucDenetle(tamponOlustur(vb_.ayirici(), VkDeviceSize{adim_} * kParcaSlotu,
                                     VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT, VMA_MEMORY_USAGE_AUTO,
                                     VMA_ALLOCATION_CREATE_MAPPED_BIT |
                                         VMA_ALLOCATION_CREATE_HOST_ACCESS_SEQUENTIAL_WRITE_BIT,
                                     p.tampon, p.tahsis, &ai),
                       ZERKA_VK_YER("vmaCreateBuffer(vb_.ayirici(), &tb, &ta, &p.tampon, &p.tahsis, &ai)"));
    p.veri = static_cast<char*>(ai.pMappedData);

    tekKumeOlustur(aygit_, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC, 1, dsYerlesim_, p.havuz, p.ds,
                   ZERKA_VK_YER("vkCreateDescriptorPool(aygit_, &hb, nullptr, &p.havuz)"),
                   ZERKA_VK_YER("vkAllocateDescriptorSets(aygit_, &dt, &p.ds)"));

    // The range is one block, not the whole buffer, because the dynamic offset is added to it. The
    // last slot ends at 255 * step + block, still inside the buffer.
    VkDescriptorBufferInfo tbilgi{p.tampon, 0, blokBoyutu_};
    VkWriteDescriptorSet yazim{};
    yazim.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
    yazim.dstSet = p.ds;
    yazim.dstBinding = 0;
    yazim.descriptorCount = 1;
    yazim.descriptorType = VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC;
    yazim.pBufferInfo = &tbilgi;
    // The set is written once, before its first bind; later draws change only the offset, so a set
    // in use is never updated.
    vkUpdateDescriptorSets(aygit_, 1, &yazim, 0, nullptr);
    return p;
  }

  // The ring allocates and frees through the context, so it must not outlive it.
  VulkanBaglam& vb_;
  VkDevice aygit_;
  VkDescriptorSetLayout dsYerlesim_;
  uint32_t blokBoyutu_;
  uint32_t adim_ = 0;
  std::array<Bolum, kBolumSayisi> bolumler_;
};

// ---------------------------------------------------------------------------------------------
// BoruHatti

BoruHatti::BoruHatti() = default;

// Constant size selects the route: none at 0, push constants up to and including
// `kItmeSabitiSiniri`, the uniform ring above it. The shaders must declare their block to match.
BoruHatti::BoruHatti(VulkanBaglam& vb, const BoruHattiTanimi& tanim) : aygit_(vb.aygit()) {
  VkPipelineLayoutCreateInfo yerlesimBilgi{};
  yerlesimBilgi.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
  VkPushConstantRange aralik{VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0, tanim.sabitBoyutu};
  if (tanim.sabitBoyutu > kItmeSabitiSiniri) {
    // Too large for push constants: one dynamic uniform buffer at set 0, binding 0.
    VkDescriptorSetLayoutBinding baglama{0, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC, 1,
                                         VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, nullptr};
    VkDescriptorSetLayoutCreateInfo dslBilgi{};
    dslBilgi.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
    dslBilgi.bindingCount = 1;
    dslBilgi.pBindings = &baglama;
    ZERKA_VK_KONTROL(vkCreateDescriptorSetLayout(aygit_, &dslBilgi, nullptr, &dsYerlesim_));
    yerlesimBilgi.setLayoutCount = 1;
    yerlesimBilgi.pSetLayouts = &dsYerlesim_;
  } else if (tanim.sabitBoyutu > 0) {
    yerlesimBilgi.pushConstantRangeCount = 1;
    yerlesimBilgi.pPushConstantRanges = &aralik;
  }
  ZERKA_VK_KONTROL(vkCreatePipelineLayout(aygit_, &yerlesimBilgi, nullptr, &yerlesim_));
  if (dsYerlesim_ != VK_NULL_HANDLE)
    halka_ = std::make_unique<SabitHalkasi>(vb, dsYerlesim_, tanim.sabitBoyutu);

  // Settled now rather than in the build, so that a deferred build uses the pass that was current
  // at construction.
  const VkRenderPass gecis = tanim.gecis != VK_NULL_HANDLE ? tanim.gecis : vb.anaGecis();
  // Captures by value and without `this`, since the build may run after the constructor has
  // returned and the description is gone, or after this object was moved. The layout and the pass
  // must live until it ends.
  hat_ = ErteliBoru(aygit_, [aygit = aygit_, tanim, yerlesim = yerlesim_, gecis] {
    BoruHattiDurumu durum;
    boruDurumuDoldur(tanim, durum);
    return grafikBoruOlustur(
        aygit, tanim.vertYolu, tanim.fragYolu, durum, yerlesim, gecis,
        ZERKA_VK_YER("vkCreateShaderModule(aygit, &bilgi, nullptr, &m)"),
        ZERKA_VK_YER("vkCreateGraphicsPipelines(aygit_, VK_NULL_HANDLE, 1, &bilgi, nullptr, &hat_)"));
  });
  if (!tanim.ertele) (void)hat_.hat();
}

// The deferred pipeline goes before the layout because a running build still uses that layout.
// Cleared handles make a second call harmless. The GPU must be done with the pipeline and its
// ring.
void BoruHatti::yokEt() {
  halka_.reset();
  hat_ = ErteliBoru();  // waits for a build under way
  if (yerlesim_ != VK_NULL_HANDLE) vkDestroyPipelineLayout(aygit_, yerlesim_, nullptr);
  if (dsYerlesim_ != VK_NULL_HANDLE) vkDestroyDescriptorSetLayout(aygit_, dsYerlesim_, nullptr);
  yerlesim_ = VK_NULL_HANDLE;
  dsYerlesim_ = VK_NULL_HANDLE;
}

BoruHatti::~BoruHatti() { yokEt(); }

// The source's raw handles are cleared, otherwise both destructors would destroy them. The ring
// can change owner freely, as it keeps no pointer to its pipeline.
BoruHatti::BoruHatti(BoruHatti&& diger) noexcept
    : aygit_(diger.aygit_),
      yerlesim_(diger.yerlesim_),
      hat_(std::move(diger.hat_)),
      dsYerlesim_(diger.dsYerlesim_),
      halka_(std::move(diger.halka_)) {
  diger.yerlesim_ = VK_NULL_HANDLE;
  diger.dsYerlesim_ = VK_NULL_HANDLE;
}

BoruHatti& BoruHatti::operator=(BoruHatti&& diger) noexcept {
  // Without this check, self-assignment would destroy the very handles it is about to take.
  if (this == &diger) return *this;
  // Must come before `aygit_` is overwritten: the old objects belong to the old device.
  yokEt();
  aygit_ = diger.aygit_;
  yerlesim_ = diger.yerlesim_;
  hat_ = std::move(diger.hat_);
  dsYerlesim_ = diger.dsYerlesim_;
  halka_ = std::move(diger.halka_);
  diger.yerlesim_ = VK_NULL_HANDLE;
  diger.dsYerlesim_ = VK_NULL_HANDLE;
  return *this;
}

void BoruHatti::bagla(VkCommandBuffer kb) const {
  vkCmdBindPipeline(kb, VK_PIPELINE_BIND_POINT_GRAPHICS, hat_.hat());
}

// Zero for a pipeline that uses push constants or no constants.
size_t BoruHatti::sabitParcaSayisi() const { return halka_ ? halka_->parcaSayisi() : 0; }

// The presence of the ring, fixed at construction, decides the route, so callers need not know it.
// The two treat a short block differently: the ring zeroes the rest, while push constants leave
// the remaining bytes as they were.
void BoruHatti::sabitleriGonder(VkCommandBuffer kb, const void* veri, uint32_t boyut) {
  if (halka_) {
    halka_->yaz(kb, yerlesim_, veri, boyut);
    return;
  }
  // The stage flags must equal those of the layout's range, and `boyut` must be a multiple of 4
  // within the declared size.
  vkCmdPushConstants(kb, yerlesim_, VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0, boyut,
                     veri);
}

}  // namespace zerka

/*
 * Runs compute shaders on the graphics queue and waits for each submission. Storage buffers and a
 * pipeline built from a SPIR-V file are made first, the buffers are bound to the pipeline's one
 * descriptor set, and a callback then records dispatches into a one-time command buffer that is
 * submitted with a fence. A submission that times out leaves its command buffer pending, and the
 * context refuses new work until the fence has signalled. Buffers and pipelines are destroyed
 * without waiting for the GPU, so work that uses them must have finished; on a lost device their
 * handles are left alone.
 */
#include "zerka/render/compute_baglam.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "vk_yardim.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/cekirdek/yol.h"
#include "zerka/render/boru_hazirlayici.h"
#include "zerka/render/vulkan_aygit.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka {

namespace {

// Asks the driver on each call and caches nothing. The constructors below compare a request with
// these limits before they create any Vulkan object for it.
VkPhysicalDeviceLimits cihazSinirlari(VulkanBaglam& vb) {
  VkPhysicalDeviceProperties ozellik{};
  vkGetPhysicalDeviceProperties(vb.fizikselAygit(), &ozellik);
  return ozellik.limits;
}

}  // namespace

// A relative path is appended to uygulamaDizini() as plain text, so that string must bring its own
// trailing separator. The stream is handed on positioned at its end because of `ate`. An empty
// vector is the failure signal, and the ComputeBoru constructor stops on it.
std::vector<uint32_t> computeSpirvOku(const std::string& yol) {
  const std::string tamYol = std::filesystem::path(yol).is_absolute() ? yol : uygulamaDizini() + yol;
  std::ifstream dosya(tamYol, std::ios::binary | std::ios::ate);
  if (!dosya.is_open()) {
    gunlukHata("Compute SPIR-V acilamadi: {}", tamYol);
    return {};
  }
  return spirvKelimeleri(dosya);
}

// ---------------------------------------------------------------------------------------------
// ComputeTampon

ComputeTampon::ComputeTampon(VulkanBaglam& vb, VkDeviceSize boyut, VkBufferUsageFlags ekKullanim,
                             bool hostGorunur)
    : vb_(&vb), boyut_(boyut) {
  // A storage buffer is bound whole, so it may not exceed the device's storage range (128 MiB on
  // CPU devices); the caller takes its CPU path.
  const VkDeviceSize aralik = cihazSinirlari(vb).maxStorageBufferRange;
  // boyut_ already holds the requested size at this point, so a nonzero size does not prove that a
  // buffer exists.
  if (boyut > aralik) {
    gunlukHata("SSBO cok buyuk ({} bayt > {} bayt)", boyut, aralik);
    return;
  }
  // Both transfer directions are added whatever the caller asks for, so the buffer can be the
  // source or the target of a copy command.
  const VkBufferUsageFlags kullanim = ekKullanim | VK_BUFFER_USAGE_STORAGE_BUFFER_BIT |
                                      VK_BUFFER_USAGE_TRANSFER_SRC_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT;
  VmaAllocationInfo bilgi{};
  // Random host access is requested because indir() reads through the same mapping that yukle()
  // writes. A buffer that is not host visible gets no mapping here, so both methods return without
  // copying and its data has to move by GPU commands.
  const VmaMemoryUsage bellek = hostGorunur ? VMA_MEMORY_USAGE_AUTO : VMA_MEMORY_USAGE_AUTO_PREFER_DEVICE;
  const VmaAllocationCreateFlags bayraklar =
      hostGorunur ? VMA_ALLOCATION_CREATE_MAPPED_BIT | VMA_ALLOCATION_CREATE_HOST_ACCESS_RANDOM_BIT : 0;
  const VkResult r =
      tamponOlustur(vb.ayirici(), boyut, kullanim, bellek, bayraklar, tampon_, tahsis_, &bilgi);
  // The handles are cleared so that yokEt() later finds nothing to destroy.
  if (r != VK_SUCCESS) {
    gunlukHata("SSBO ayrilamadi ({} bayt) sonuc={}", boyut, static_cast<int>(r));
    tampon_ = VK_NULL_HANDLE;
    tahsis_ = nullptr;
    eslenmis_ = nullptr;
    return;
  }
  if (hostGorunur) eslenmis_ = bilgi.pMappedData;
}

// Frees at once, with no retire list. Clearing the handles makes a second call do nothing, which
// lets the destructor and the move assignment share it.
void ComputeTampon::yokEt() {
  // A lost device may still run work on this buffer: leave it to the process's end.
  if (tampon_ != VK_NULL_HANDLE && !vb_->aygitKayip()) vmaDestroyBuffer(vb_->ayirici(), tampon_, tahsis_);
  tampon_ = VK_NULL_HANDLE;
  tahsis_ = nullptr;
  eslenmis_ = nullptr;
}

ComputeTampon::~ComputeTampon() { yokEt(); }

// The source loses its handles, so its destructor frees nothing, and its size of 0 goes with the
// cleared mapping.
ComputeTampon::ComputeTampon(ComputeTampon&& diger) noexcept
    : vb_(diger.vb_),
      tampon_(diger.tampon_),
      tahsis_(diger.tahsis_),
      boyut_(diger.boyut_),
      eslenmis_(diger.eslenmis_) {
  diger.tampon_ = VK_NULL_HANDLE;
  diger.tahsis_ = nullptr;
  diger.boyut_ = 0;
  diger.eslenmis_ = nullptr;
}

ComputeTampon& ComputeTampon::operator=(ComputeTampon&& diger) noexcept {
  if (this == &diger) return *this;
  // The old buffer has to go while vb_ and tahsis_ still describe it; once the fields are
  // overwritten it could no longer be freed.
  yokEt();
  vb_ = diger.vb_;
  tampon_ = diger.tampon_;
  tahsis_ = diger.tahsis_;
  boyut_ = diger.boyut_;
  eslenmis_ = diger.eslenmis_;
  diger.tampon_ = VK_NULL_HANDLE;
  diger.tahsis_ = nullptr;
  diger.boyut_ = 0;
  diger.eslenmis_ = nullptr;
  return *this;
}

void ComputeTampon::yukle(const void* kaynak, size_t baytSayisi, size_t ofset) {
  // The offset is tested first so that the unsigned subtraction cannot wrap, and no sum is formed
  // that could overflow. With boyut_ 100 and ofset 80, 20 bytes fit and 30 are refused. A refused
  // call copies nothing and reports nothing.
  if (eslenmis_ == nullptr || ofset > boyut_ || baytSayisi > boyut_ - ofset) return;
  std::memcpy(static_cast<char*>(eslenmis_) + ofset, kaynak, baytSayisi);
  // Host memory that is not coherent must be flushed before the GPU reads it (no-op otherwise).
  vmaFlushAllocation(vb_->ayirici(), tahsis_, ofset, baytSayisi);
}

// Counterpart of yukle() with the same bounds rule. The GPU work that fills the buffer must be
// complete before this is called; a refused call leaves `hedef` unchanged.
void ComputeTampon::indir(void* hedef, size_t baytSayisi, size_t ofset) const {
  if (eslenmis_ == nullptr || ofset > boyut_ || baytSayisi > boyut_ - ofset) return;
  // Drops stale CPU cache lines before the read; on non-coherent memory the copy could otherwise
  // return data from before the dispatch.
  vmaInvalidateAllocation(vb_->ayirici(), tahsis_, ofset, baytSayisi);
  std::memcpy(hedef, static_cast<const char*>(eslenmis_) + ofset, baytSayisi);
}

// ---------------------------------------------------------------------------------------------
// ComputeBoru

ComputeBoru::ComputeBoru(VulkanBaglam& vb, const std::string& spirvYolu, uint32_t baglamaSayisi,
                         uint32_t sabitBoyutu)
    : vb_(&vb), aygit_(vb.aygit()), baglamaSayisi_(baglamaSayisi) {
  if (baglamaSayisi == 0) {
    // A pool without descriptors is not allowed; a pipeline without buffers has nothing to do.
    gunlukHata("Compute boru baglama sayisi 0: {}", spirvYolu);
    return;
  }
  const uint32_t tamponSiniri = cihazSinirlari(vb).maxPerStageDescriptorStorageBuffers;
  if (baglamaSayisi > tamponSiniri) {
    // The device cannot bind that many storage buffers to one stage: the caller's CPU path runs.
    gunlukHata("Compute boru depolama tamponu cok fazla ({} > {}): {}", baglamaSayisi, tamponSiniri, spirvYolu);
    return;
  }
  const uint32_t itmeSiniri = cihazSinirlari(vb).maxPushConstantsSize;
  if (sabitBoyutu > itmeSiniri) {
    // Larger blocks belong in a storage buffer.
    gunlukHata("Compute itme sabiti cok buyuk ({} bayt > {} bayt): {}", sabitBoyutu, itmeSiniri, spirvYolu);
    return;
  }
  const std::vector<uint32_t> kod = computeSpirvOku(spirvYolu);
  if (kod.empty()) return;

  VkShaderModuleCreateInfo mb{};
  mb.sType = VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO;
  // Vulkan wants bytes here while the vector counts 32-bit words: 10 words give 40.
  mb.codeSize = kod.size() * 4;
  mb.pCode = kod.data();
  // The handle is reset because the destructor destroys any modul_ that is not null.
  if (vkCreateShaderModule(aygit_, &mb, nullptr, &modul_) != VK_SUCCESS) {
    modul_ = VK_NULL_HANDLE;
    return;
  }

  // Bindings are numbered from 0 without gaps, one storage buffer each, and the shader has to
  // declare its buffers the same way. A count of 3 gives bindings 0, 1 and 2, which
  // tamponlariBagla() fills by vector index.
  std::vector<VkDescriptorSetLayoutBinding> baglamalar(baglamaSayisi);
  for (uint32_t i = 0; i < baglamaSayisi; ++i) {
    baglamalar[i].binding = i;
    baglamalar[i].descriptorType = VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
    baglamalar[i].descriptorCount = 1;
    baglamalar[i].stageFlags = VK_SHADER_STAGE_COMPUTE_BIT;
  }
  VkDescriptorSetLayoutCreateInfo dslBilgi{};
  dslBilgi.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
  dslBilgi.bindingCount = baglamaSayisi;
  dslBilgi.pBindings = baglamalar.data();
  ZERKA_VK_KONTROL(vkCreateDescriptorSetLayout(aygit_, &dslBilgi, nullptr, &dsYerlesim_));

  // A range of size 0 is not valid in Vulkan, so a shader without push constants gets a layout
  // with no range at all.
  VkPushConstantRange aralik{VK_SHADER_STAGE_COMPUTE_BIT, 0, sabitBoyutu};
  VkPipelineLayoutCreateInfo plBilgi{};
  plBilgi.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
  plBilgi.setLayoutCount = 1;
  plBilgi.pSetLayouts = &dsYerlesim_;
  plBilgi.pushConstantRangeCount = sabitBoyutu > 0 ? 1 : 0;
  plBilgi.pPushConstantRanges = sabitBoyutu > 0 ? &aralik : nullptr;
  ZERKA_VK_KONTROL(vkCreatePipelineLayout(aygit_, &plBilgi, nullptr, &yerlesim_));

  VkComputePipelineCreateInfo cpBilgi{};
  cpBilgi.sType = VK_STRUCTURE_TYPE_COMPUTE_PIPELINE_CREATE_INFO;
  cpBilgi.stage.sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
  cpBilgi.stage.stage = VK_SHADER_STAGE_COMPUTE_BIT;
  cpBilgi.stage.module = modul_;
  cpBilgi.stage.pName = "main";
  cpBilgi.layout = yerlesim_;
  {
    // The mutex is shared by the whole process, so constructors on different threads create their
    // pipelines one after the other. Only the creation call is covered; reading the file and
    // building the layouts run outside it.
    std::lock_guard<std::mutex> kilit(boruOlusturmaKilidi());
    ZERKA_VK_KONTROL(vkCreateComputePipelines(aygit_, VK_NULL_HANDLE, 1, &cpBilgi, nullptr, &boru_));
  }

  tekKumeOlustur(aygit_, VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, baglamaSayisi, dsYerlesim_, havuz_, ds_,
                 ZERKA_VK_YER("vkCreateDescriptorPool(aygit_, &dpBilgi, nullptr, &havuz_)"),
                 ZERKA_VK_YER("vkAllocateDescriptorSets(aygit_, &dsTahsis, &ds_)"));
}

// The null tests cover a constructor that returned early. ds_ needs no call of its own, since
// destroying the pool frees the sets allocated from it.
ComputeBoru::~ComputeBoru() {
  if (aygit_ == VK_NULL_HANDLE || vb_->aygitKayip()) return;
  if (havuz_ != VK_NULL_HANDLE) vkDestroyDescriptorPool(aygit_, havuz_, nullptr);
  if (boru_ != VK_NULL_HANDLE) vkDestroyPipeline(aygit_, boru_, nullptr);
  if (yerlesim_ != VK_NULL_HANDLE) vkDestroyPipelineLayout(aygit_, yerlesim_, nullptr);
  if (dsYerlesim_ != VK_NULL_HANDLE) vkDestroyDescriptorSetLayout(aygit_, dsYerlesim_, nullptr);
  if (modul_ != VK_NULL_HANDLE) vkDestroyShaderModule(aygit_, modul_, nullptr);
}

// Surplus buffers are ignored and bindings without a buffer keep their earlier content: with
// baglamaSayisi_ 3 and two buffers, only bindings 0 and 1 are written. The object has a single
// set, so this must not run while submitted work uses it, nor between two dispatches in the same
// recording, because updating a bound set invalidates that command buffer.
void ComputeBoru::tamponlariBagla(const std::vector<VkBuffer>& tamponlar) {
  if (ds_ == VK_NULL_HANDLE || tamponlar.empty()) return;
  const size_t n = std::min<size_t>(tamponlar.size(), baglamaSayisi_);
  // Sized in full beforehand, because each write keeps a pointer to its element until the update
  // call below.
  std::vector<VkDescriptorBufferInfo> bilgiler(n);
  std::vector<VkWriteDescriptorSet> yazimlar(n);
  for (size_t i = 0; i < n; ++i) {
    bilgiler[i] = {tamponlar[i], 0, VK_WHOLE_SIZE};
    yazimlar[i] = {};
    yazimlar[i].sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
    yazimlar[i].dstSet = ds_;
    yazimlar[i].dstBinding = static_cast<uint32_t>(i);
    yazimlar[i].dstArrayElement = 0;
    yazimlar[i].descriptorCount = 1;
    yazimlar[i].descriptorType = VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
    yazimlar[i].pBufferInfo = &bilgiler[i];
  }
  vkUpdateDescriptorSets(aygit_, static_cast<uint32_t>(n), yazimlar.data(), 0, nullptr);
}

// Only records; nothing runs until the command buffer is submitted. x, y and z count workgroups,
// not invocations: a shader with a local size of 64 and x = 10, y = z = 1 runs 640 invocations.
// The buffers must be bound beforehand, and sabitBoyutu must stay within the size given to the
// constructor.
void ComputeBoru::dispatchKaydet(VkCommandBuffer kb, const void* sabitler, uint32_t sabitBoyutu, uint32_t x,
                                 uint32_t y, uint32_t z) {
  vkCmdBindPipeline(kb, VK_PIPELINE_BIND_POINT_COMPUTE, boru_);
  vkCmdBindDescriptorSets(kb, VK_PIPELINE_BIND_POINT_COMPUTE, yerlesim_, 0, 1, &ds_, 0, nullptr);
  if (sabitBoyutu > 0 && sabitler != nullptr)
    vkCmdPushConstants(kb, yerlesim_, VK_SHADER_STAGE_COMPUTE_BIT, 0, sabitBoyutu, sabitler);
  vkCmdDispatch(kb, x, y, z);
}

// Belongs between two dispatches when the second touches what the first wrote; without it they may
// overlap. As a global memory barrier it covers every buffer, but only from compute shader to
// compute shader, not for transfers or host reads.
void computeEngel(VkCommandBuffer kb) {
  VkMemoryBarrier engel{};
  engel.sType = VK_STRUCTURE_TYPE_MEMORY_BARRIER;
  engel.srcAccessMask = VK_ACCESS_SHADER_WRITE_BIT;
  engel.dstAccessMask = VK_ACCESS_SHADER_READ_BIT | VK_ACCESS_SHADER_WRITE_BIT;
  vkCmdPipelineBarrier(kb, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT, 0, 1,
                       &engel, 0, nullptr, 0, nullptr);
}

// ---------------------------------------------------------------------------------------------
// ComputeBaglam

ComputeBaglam::ComputeBaglam(VulkanBaglam& vb) : vb_(&vb), aygit_(vb.aygit()), sinirNs_(vb.beklemeSiniri()) {
  havuz_ = komutHavuzuOlustur(aygit_, vb.kuyrukAilesi(),
                              ZERKA_VK_YER("vkCreateCommandPool(aygit_, &hBilgi, nullptr, &havuz_)"));
  // One fence serves all submissions, so only one can be outstanding at a time and mesgul() has to
  // gate the next.
  cit_ = citOlustur(aygit_, 0, ZERKA_VK_YER("vkCreateFence(aygit_, &cBilgi, nullptr, &cit_)"));
}

ComputeBaglam::~ComputeBaglam() {
  if (aygit_ == VK_NULL_HANDLE) return;
  if (bekleyenKb_ != VK_NULL_HANDLE && !vb_->aygitKayip()) {
    // The timed-out work still owns the fence and command buffer: wait for it (a wait that fails
    // marks the device lost, and then nothing is destroyed).
    if (vb_->aygitNesnesi().bekle(&cit_, 1)) {
      vkFreeCommandBuffers(aygit_, havuz_, 1, &bekleyenKb_);
      bekleyenKb_ = VK_NULL_HANDLE;
    }
  }
  if (vb_->aygitKayip()) return;
  if (cit_ != VK_NULL_HANDLE) vkDestroyFence(aygit_, cit_, nullptr);
  if (havuz_ != VK_NULL_HANDLE) vkDestroyCommandPool(aygit_, havuz_, nullptr);
}

// Polls without blocking, and also cleans up: once the fence has signalled, the timed-out command
// buffer is freed and the context becomes usable again. Any status other than success, an error
// included, counts as busy.
bool ComputeBaglam::mesgul() {
  if (bekleyenKb_ == VK_NULL_HANDLE) return false;
  if (vkGetFenceStatus(aygit_, cit_) != VK_SUCCESS) return true;
  vkFreeCommandBuffers(aygit_, havuz_, 1, &bekleyenKb_);
  bekleyenKb_ = VK_NULL_HANDLE;
  return false;
}

// With both time pointers null, the extra empty submission that measures the queue is skipped.
bool ComputeBaglam::calistir(const std::function<void(VkCommandBuffer)>& kaydet) {
  return calistirSureli(kaydet, nullptr, nullptr);
}

// Returns true only if the work finished within the limit. A non-null kuyrukNs adds a submission
// that drains the queue first; with isNs alone, the measured time includes waiting for earlier
// work. When both waits happen, each gets the full sinirNs_.
bool ComputeBaglam::calistirSureli(const std::function<void(VkCommandBuffer)>& kaydet, uint64_t* kuyrukNs,
                                   uint64_t* isNs) {
  if (aygit_ == VK_NULL_HANDLE || vb_->aygitKayip()) return false;
  if (mesgul()) {
    gunlukUyari("Compute baglami mesgul: zaman asimina ugrayan dispatch henuz bitmedi");
    return false;
  }

  VkCommandBuffer kb = VK_NULL_HANDLE;
  komutTamponlariAyir(aygit_, havuz_, 1, &kb, ZERKA_VK_YER("vkAllocateCommandBuffers(aygit_, &tahsis, &kb)"));
  tekSeferlikBasla(kb, ZERKA_VK_YER("vkBeginCommandBuffer(kb, &baslat)"));
  // Recorded before the queue lock is taken, so a slow callback does not hold up other
  // submissions.
  kaydet(kb);
  ZERKA_VK_KONTROL(vkEndCommandBuffer(kb));

  // Held until the fence: a frame submitted meanwhile would wait for its own fence behind this
  // work, and could take a long dispatch for a lost device.
  VkResult sonuc = VK_SUCCESS;
  {
    std::lock_guard<std::mutex> kilit(vb_->kuyrukKilidi());
    using Saat = std::chrono::steady_clock;
    // Clamped at 0 before the conversion, since a negative count would turn into a huge unsigned
    // value.
    auto ns = [](Saat::time_point a, Saat::time_point b) {
      return uint64_t(
          std::max<int64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(b - a).count(), 0));
    };
    const auto t0 = Saat::now();
    if (kuyrukNs) {
      // Timed alone: an empty submission signals the fence once the work queued before it (the
      // frames) is done; how long that took is the queue's wait.
      vkResetFences(aygit_, 1, &cit_);
      sonuc = vkQueueSubmit(vb_->grafikKuyruk(), 0, nullptr, cit_);
      if (sonuc == VK_SUCCESS) sonuc = vkWaitForFences(aygit_, 1, &cit_, VK_TRUE, sinirNs_);
      *kuyrukNs = ns(t0, Saat::now());
    }
    const auto t1 = Saat::now();
    if (sonuc == VK_SUCCESS)
      sonuc = gonderVeBekle(aygit_, vb_->grafikKuyruk(), kb, cit_, sinirNs_,
                            ZERKA_VK_YER("vkQueueSubmit(vb_->grafikKuyruk(), 1, &gonder, cit_)"));
    // Written on failure too, so the value means something only when the call returns true.
    if (isNs) *isNs = ns(t1, Saat::now());
  }
  // After a timeout the dispatch may still write to its buffers, so the caller must keep them
  // alive although the result is false. If the empty submission was the one that timed out, kb was
  // never submitted, but bekleyenKb_ still marks the fence as in use.
  if (sonuc == VK_TIMEOUT) {
    // The GPU may still be running it (or the work before it): keep the command buffer and the
    // fence untouched.
    bekleyenKb_ = kb;
  } else {
    vkFreeCommandBuffers(aygit_, havuz_, 1, &kb);
  }
  if (sonuc == VK_SUCCESS) return true;
  gunlukHata("Compute dispatch zaman asimi/device-lost sonuc={}", static_cast<int>(sonuc));
  return false;
}

// Splits a long job into several submissions and releases the queue lock between them, so frames
// can get in. The meter picks each chunk from the steps left and is then given the measured times.
// For 100 steps and chunks of 10, 40 and 50, `kaydet` sees the starts 0, 10 and 50. A chunk must
// be at least 1 or `ilk` never advances. On failure the chunks already run stay in effect; 0 steps
// succeed without a submission.
bool ComputeBaglam::calistirOlculu(GonderimOlcer& olcer, uint32_t adimSayisi,
                                   const std::function<void(VkCommandBuffer, uint32_t, uint32_t)>& kaydet) {
  for (uint32_t ilk = 0; ilk < adimSayisi;) {
    const uint32_t adet = olcer.adimSayisi(adimSayisi - ilk);
    uint64_t kuyruk = 0, is = 0;
    if (!calistirSureli([&](VkCommandBuffer kb) { kaydet(kb, ilk, adet); }, &kuyruk, &is)) return false;
    olcer.olc(adet, is, kuyruk);
    ilk += adet;
  }
  return true;
}

}  // namespace zerka

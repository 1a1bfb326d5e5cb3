/*
 * Holds one logical GPU buffer that is either filled once through a staging copy or rewritten by
 * the CPU through mapped slots. The constructor fills slot 0 in device-preferred memory; the first
 * non-empty guncelle() turns the object dynamic, and from then on each new frame that updates it
 * moves to the next slot, away from the one written last. aktif_ names the slot with the current
 * data. Old buffers go to the context's retire list, because the GPU may still be reading them.
 */
#include "zerka/render/gpu_tampon.h"

#include <cstring>

#include "vk_yardim.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka {

GpuTampon::GpuTampon(VulkanBaglam& vb, const void* veri, uint64_t boyut, uint32_t kullanim)
    : vb_(&vb), boyut_(boyut) {
  // Vulkan does not allow buffers of size 0, so an empty object simply owns none.
  if (boyut == 0) return;

  vulkanSonucDenetle(
      tamponOlustur(vb.ayirici(), boyut, kullanim | VK_BUFFER_USAGE_TRANSFER_DST_BIT,
                    VMA_MEMORY_USAGE_AUTO_PREFER_DEVICE, 0, tampon_[0], tahsis_[0], nullptr),
      ZERKA_VK_YER("vmaCreateBuffer(vb.ayirici(), &tb, &ta, &tampon_[0], &tahsis_[0], nullptr)"));
  kapasite_[0] = boyut;

  VkBuffer hazirlik = VK_NULL_HANDLE;
  VmaAllocation hazirlikTahsis = VK_NULL_HANDLE;
  VmaAllocationInfo hazirlikBilgi{};
  vulkanSonucDenetle(
      tamponOlustur(vb.ayirici(), boyut, VK_BUFFER_USAGE_TRANSFER_SRC_BIT, VMA_MEMORY_USAGE_AUTO,
                    VMA_ALLOCATION_CREATE_MAPPED_BIT | VMA_ALLOCATION_CREATE_HOST_ACCESS_SEQUENTIAL_WRITE_BIT,
                    hazirlik, hazirlikTahsis, &hazirlikBilgi),
      ZERKA_VK_YER("vmaCreateBuffer(vb.ayirici(), &sb, &sa, &hazirlik, &hazirlikTahsis, &hazirlikBilgi)"));
  std::memcpy(hazirlikBilgi.pMappedData, veri, boyut);
  vmaFlushAllocation(vb.ayirici(), hazirlikTahsis, 0, boyut);

  // In batch mode the staging buffer is handed over with the copy request, so it must not be freed
  // here.
  if (vb.topluYuklemeAcik()) {
    vb.topluYuklemeyeEkle(hazirlik, hazirlikTahsis, tampon_[0], boyut);
    return;
  }
  VkBuffer hedef = tampon_[0];
  const bool bitti = vb.anindaGonder([&](VkCommandBuffer kb) {
    VkBufferCopy kopya{0, 0, boyut};
    vkCmdCopyBuffer(kb, hazirlik, hedef, 1, &kopya);
  });
  if (bitti) {
    vmaDestroyBuffer(vb.ayirici(), hazirlik, hazirlikTahsis);
  } else {
    // The copy may still be running: the staging buffer waits in the retire list instead.
    vb.tamponBirak(hazirlik, hazirlikTahsis);
  }
}

GpuTampon::~GpuTampon() { serbestBirak(); }

GpuTampon::GpuTampon(GpuTampon&& diger) noexcept { devral(diger); }

GpuTampon& GpuTampon::operator=(GpuTampon&& diger) noexcept {
  if (this == &diger) return *this;
  serbestBirak();
  devral(diger);
  return *this;
}

// Overwrites the handles without releasing them, so the target must own nothing; the move
// assignment calls serbestBirak() first. The source is reset to the empty state, with sonKare_ at
// the largest value, which stands for no frame.
void GpuTampon::devral(GpuTampon& diger) {
  vb_ = diger.vb_;
  for (uint32_t i = 0; i < SLOT_SAYISI; ++i) {
    tampon_[i] = diger.tampon_[i];
    tahsis_[i] = diger.tahsis_[i];
    eslenmis_[i] = diger.eslenmis_[i];
    kapasite_[i] = diger.kapasite_[i];
    diger.tampon_[i] = VK_NULL_HANDLE;
    diger.tahsis_[i] = VK_NULL_HANDLE;
    diger.eslenmis_[i] = nullptr;
    diger.kapasite_[i] = 0;
  }
  boyut_ = diger.boyut_;
  aktif_ = diger.aktif_;
  dinamik_ = diger.dinamik_;
  sonKare_ = diger.sonKare_;
  diger.boyut_ = 0;
  diger.aktif_ = 0;
  diger.dinamik_ = false;
  diger.sonKare_ = ~uint64_t{0};
}

void GpuTampon::serbestBirak() {
  for (uint32_t i = 0; i < SLOT_SAYISI; ++i) {
    if (tampon_[i] != VK_NULL_HANDLE && vb_ != nullptr) vb_->tamponBirak(tampon_[i], tahsis_[i]);
    tampon_[i] = VK_NULL_HANDLE;
    tahsis_[i] = VK_NULL_HANDLE;
    eslenmis_[i] = nullptr;
    kapasite_[i] = 0;
  }
  boyut_ = 0;
  aktif_ = 0;
  dinamik_ = false;
  sonKare_ = ~uint64_t{0};
}

void GpuTampon::guncelle(VulkanBaglam& vb, const void* veri, uint64_t boyut, uint32_t kullanim) {
  // The slots stay allocated, so a later update can reuse them.
  if (boyut == 0) {
    boyut_ = 0;
    return;
  }
  vb_ = &vb;
  const uint64_t kare = vb.kareSayaci();
  // A new device frame moves on to the next slot; updates within one frame rewrite the same slot.
  const uint32_t hedef = (dinamik_ && kare != sonKare_) ? (aktif_ + 1) % SLOT_SAYISI : aktif_;

  // The first dynamic update always allocates, since the constructor's buffer is not mapped.
  // `kullanim` counts only here; a reused slot keeps the usage it was created with.
  if (!dinamik_ || kapasite_[hedef] < boyut || eslenmis_[hedef] == nullptr) {
    if (tampon_[hedef] != VK_NULL_HANDLE) {
      vb.tamponBirak(tampon_[hedef], tahsis_[hedef]);
      tampon_[hedef] = VK_NULL_HANDLE;
      tahsis_[hedef] = VK_NULL_HANDLE;
      eslenmis_[hedef] = nullptr;
      kapasite_[hedef] = 0;
    }
    // Half as much again is reserved so that slow growth does not reallocate each time: a request
    // for 1000 bytes reserves 1500, and 1501 would then reserve 2251.
    const uint64_t kapasite = boyut + boyut / 2;
    VmaAllocationInfo bilgi{};
    vulkanSonucDenetle(
        tamponOlustur(
            vb.ayirici(), kapasite, kullanim, VMA_MEMORY_USAGE_AUTO,
            VMA_ALLOCATION_CREATE_MAPPED_BIT | VMA_ALLOCATION_CREATE_HOST_ACCESS_SEQUENTIAL_WRITE_BIT,
            tampon_[hedef], tahsis_[hedef], &bilgi),
        ZERKA_VK_YER("vmaCreateBuffer(vb.ayirici(), &tb, &ta, &tampon_[hedef], &tahsis_[hedef], &bilgi)"));
    eslenmis_[hedef] = bilgi.pMappedData;
    kapasite_[hedef] = kapasite;
    gunlukBilgi("[perf] GpuTampon dinamik slot {} tahsis: {} bayt (istek {})", hedef, kapasite, boyut);
  }

  // Each update must supply the whole content, because the chosen slot may hold data from an older
  // frame.
  std::memcpy(eslenmis_[hedef], veri, boyut);
  vmaFlushAllocation(vb.ayirici(), tahsis_[hedef], 0, boyut);
  boyut_ = boyut;
  aktif_ = hedef;
  dinamik_ = true;
  sonKare_ = kare;
}

}  // namespace zerka

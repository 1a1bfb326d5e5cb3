/*
 * Owns the off-screen image the 3D view is drawn into: a colour image with two views, a
 * depth-stencil image and the framebuffer that joins them. A frame is drawn between gecisBasla and
 * gecisBitir, and the render pass leaves the colour image in the layout that the UI samples and
 * pngKaydet copies from. A resize waits for the device, then destroys and rebuilds the whole set,
 * so view handles taken earlier become invalid.
 */
#include "zerka/render/viewport_hedef.h"

#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

#include "vk_yardim.h"
#include "zerka/cekirdek/dosya_degistir.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka {

// Keeps a reference to the context, which must therefore outlive this target.
ViewportHedef::ViewportHedef(VulkanBaglam& vb, uint32_t genislik, uint32_t yukseklik) : vb_(vb) {
  gorselleriOlustur(genislik, yukseklik);
}

// After a device loss the GPU may still use the images: they stay with the lost device.
ViewportHedef::~ViewportHedef() {
  // No wait happens here, so the GPU must already be done with the images when the target is
  // destroyed.
  if (!vb_.aygitKayip()) gorselleriYokEt();
}

void ViewportHedef::gorselleriOlustur(uint32_t genislik, uint32_t yukseklik) {
  // The counter is shared by every target in the process, so no two creations get the same nesil_:
  // a changed number means that the image handles changed too.
  static std::atomic<uint64_t> sonNesil{0};
  nesil_ = ++sonNesil;
  // Vulkan refuses an image with a zero extent, so a collapsed panel of 0x300 gets a 1x300 image.
  genislik_ = std::max(genislik, 1u);
  yukseklik_ = std::max(yukseklik, 1u);
  VkDevice aygit = vb_.aygit();
  const VkExtent2D boyut{genislik_, yukseklik_};
  // The mutable-format flag is what permits the UNORM view made below on an sRGB image, and the
  // transfer-source usage is what pngKaydet's copy needs.
  gorselOlustur(
      vb_.ayirici(), aygit, VK_FORMAT_R8G8B8A8_SRGB, boyut,
      VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT,
      VK_IMAGE_ASPECT_COLOR_BIT, renk_, renkT_, renkGorunum_,
      ZERKA_VK_YER("vmaCreateImage(vb_.ayirici(), &gb, &gt, &renk_, &renkT_, nullptr)"),
      ZERKA_VK_YER("vkCreateImageView(aygit, &gv, nullptr, &renkGorunum_)"), VK_IMAGE_CREATE_MUTABLE_FORMAT_BIT);
  // The UI reads the stored sRGB bytes unchanged, since it draws them into a UNORM swap chain.
  arayuzGorunum_ = gorunumOlustur(aygit, renk_, VK_FORMAT_R8G8B8A8_UNORM, VK_IMAGE_ASPECT_COLOR_BIT,
                                  ZERKA_VK_YER("vkCreateImageView(aygit, &gv, nullptr, &arayuzGorunum_)"));
  gorselOlustur(
      vb_.ayirici(), aygit, VK_FORMAT_D32_SFLOAT_S8_UINT, boyut, VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT,
      VK_IMAGE_ASPECT_DEPTH_BIT | VK_IMAGE_ASPECT_STENCIL_BIT, derinlik_, derinlikT_, derinlikGorunum_,
      ZERKA_VK_YER("vmaCreateImage(vb_.ayirici(), &gb, &gt, &derinlik_, &derinlikT_, nullptr)"),
      ZERKA_VK_YER("vkCreateImageView(aygit, &gv, nullptr, &derinlikGorunum_)"));
  // Both images must keep the formats that viewportGecisi was made with, or the framebuffer does
  // not fit the pass.
  kareTampon_ = kareTamponuOlustur(aygit, vb_.viewportGecisi(), renkGorunum_, derinlikGorunum_, boyut,
                                   ZERKA_VK_YER("vkCreateFramebuffer(aygit, &fb, nullptr, &kareTampon_)"));

  renkTemizle();
}

// One empty pass: the colour image gets defined contents and the layout that the UI and the capture
// expect, before anything is drawn into it.
void ViewportHedef::renkTemizle() {
  vb_.anindaGonder([this](VkCommandBuffer kb) {
    gecisBasla(kb, 0.0f, 0.0f, 0.0f);
    gecisBitir(kb);
  });
}

void ViewportHedef::gorselleriYokEt() {
  VkDevice aygit = vb_.aygit();
  // The framebuffer refers to the views and the views refer to the images, so they go in that
  // order. gorselYokEt knows one view per image, hence the separate step for arayuzGorunum_.
  if (kareTampon_) vkDestroyFramebuffer(aygit, kareTampon_, nullptr);
  if (arayuzGorunum_) vkDestroyImageView(aygit, arayuzGorunum_, nullptr);
  arayuzGorunum_ = VK_NULL_HANDLE;
  gorselYokEt(vb_.ayirici(), aygit, renk_, renkT_, renkGorunum_);
  gorselYokEt(vb_.ayirici(), aygit, derinlik_, derinlikT_, derinlikGorunum_);
  kareTampon_ = VK_NULL_HANDLE;
}

void ViewportHedef::yenidenBoyutla(uint32_t genislik, uint32_t yukseklik) {
  const uint32_t g = std::max(genislik, 1u);
  const uint32_t h = std::max(yukseklik, 1u);
  // The clamped sizes are compared, so asking a 1x1 target for 0x0 does no work.
  if (g == genislik_ && h == yukseklik_) return;
  // Frames in flight may still use the old images. If the wait fails, the old set and size stay as
  // they are.
  if (!vb_.bekle()) return;
  gorselleriYokEt();
  gorselleriOlustur(g, h);
}

void ViewportHedef::gecisBasla(VkCommandBuffer kb, float r, float g, float b) {
  VkClearValue renk{};
  renk.color = {{r, g, b, 0.0f}};
  gecisBaslat(kb, vb_.viewportGecisi(), kareTampon_, {genislik_, yukseklik_}, renk,
              {{0, 0}, {genislik_, yukseklik_}});
}

void ViewportHedef::gecisBitir(VkCommandBuffer kb) { vkCmdEndRenderPass(kb); }

bool ViewportHedef::pngKaydet(const char* yol) {
  if (vb_.aygitKayip() || renk_ == VK_NULL_HANDLE) return false;
  // Four bytes per pixel, widened to 64 bits before multiplying: 1920x1080 gives 8,294,400 bytes.
  const uint64_t bayt = uint64_t{genislik_} * yukseklik_ * 4;

  VkBuffer okuma = VK_NULL_HANDLE;
  VmaAllocation okumaTahsis = VK_NULL_HANDLE;
  VmaAllocationInfo bilgi{};
  // Random host access asks for memory the CPU can read back quickly, and the mapped flag fills
  // bilgi.pMappedData, so no map call is needed.
  if (tamponOlustur(vb_.ayirici(), bayt, VK_BUFFER_USAGE_TRANSFER_DST_BIT, VMA_MEMORY_USAGE_AUTO,
                    VMA_ALLOCATION_CREATE_MAPPED_BIT | VMA_ALLOCATION_CREATE_HOST_ACCESS_RANDOM_BIT, okuma,
                    okumaTahsis, &bilgi) != VK_SUCCESS)
    return false;

  const bool kopyalandi = vb_.anindaGonder([&](VkCommandBuffer kb) {
    renkGorseliniKopyala(kb, renk_, {genislik_, yukseklik_}, okuma);
  });

  bool sonuc = false;
  if (kopyalandi && bilgi.pMappedData != nullptr) {
    // The chosen memory may not be host-coherent; this drops stale CPU cache lines before the read
    // and does nothing on coherent memory.
    vmaInvalidateAllocation(vb_.ayirici(), okumaTahsis, 0, bayt);
    // Encode into memory first, then write the whole block with one call.
    stbi_write_png_compression_level = 6;
    std::vector<unsigned char> blok;
    // stb may call this several times for one picture, so each piece is appended to the vector
    // passed as context.
    auto ekle = [](void* baglam, void* veri, int boyut) {
      auto* hedef = static_cast<std::vector<unsigned char>*>(baglam);
      const auto* bayt = static_cast<const unsigned char*>(veri);
      hedef->insert(hedef->end(), bayt, bayt + boyut);
    };
    // The row stride is exactly width times four because the copy packs its rows without padding.
    const int kodlandi =
        stbi_write_png_to_func(ekle, &blok, static_cast<int>(genislik_), static_cast<int>(yukseklik_), 4,
                               bilgi.pMappedData, static_cast<int>(genislik_ * 4));
    if (kodlandi != 0 && !blok.empty()) {
      std::string hata;
      sonuc =
          guvenliYaz(yol, std::string_view(reinterpret_cast<const char*>(blok.data()), blok.size()), &hata);
      if (!sonuc) gunlukHata("Viewport PNG: {}", hata);
    }
  }
  if (kopyalandi) {
    vmaDestroyBuffer(vb_.ayirici(), okuma, okumaTahsis);
  } else {
    // The copy may still be writing into the buffer: it waits in the retire list instead.
    vb_.tamponBirak(okuma, okumaTahsis);
  }

  if (sonuc) {
    gunlukBilgi("Viewport PNG yazildi: {} ({}x{})", yol, genislik_, yukseklik_);
  } else {
    gunlukHata("Viewport PNG yazilamadi: {}", yol);
  }
  return sonuc;
}

}  // namespace zerka

#include "zerka/render/viewport_hedef.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "zerka/cekirdek/gunluk.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka {

ViewportHedef::ViewportHedef(VulkanBaglam& vb, uint32_t genislik, uint32_t yukseklik) : vb_(vb) {
  gorselleriOlustur(genislik, yukseklik);
}

ViewportHedef::~ViewportHedef() { gorselleriYokEt(); }

void ViewportHedef::gorselleriOlustur(uint32_t genislik, uint32_t yukseklik) {
  genislik_ = std::max(genislik, 1u);
  yukseklik_ = std::max(yukseklik, 1u);
  VkDevice aygit = vb_.aygit();

  VkImageCreateInfo gb{};
  gb.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
  gb.imageType = VK_IMAGE_TYPE_2D;
  gb.format = VK_FORMAT_R8G8B8A8_SRGB;
  gb.extent = {genislik_, yukseklik_, 1};
  gb.mipLevels = 1;
  gb.arrayLayers = 1;
  gb.samples = VK_SAMPLE_COUNT_1_BIT;
  gb.tiling = VK_IMAGE_TILING_OPTIMAL;
  gb.usage =
      VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT;
  gb.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
  gb.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
  VmaAllocationCreateInfo gt{};
  gt.usage = VMA_MEMORY_USAGE_AUTO_PREFER_DEVICE;
  ZERKA_VK_KONTROL(vmaCreateImage(vb_.ayirici(), &gb, &gt, &renk_, &renkT_, nullptr));

  VkImageViewCreateInfo gv{};
  gv.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
  gv.image = renk_;
  gv.viewType = VK_IMAGE_VIEW_TYPE_2D;
  gv.format = VK_FORMAT_R8G8B8A8_SRGB;
  gv.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
  ZERKA_VK_KONTROL(vkCreateImageView(aygit, &gv, nullptr, &renkGorunum_));

  gb.format = VK_FORMAT_D32_SFLOAT_S8_UINT;
  gb.usage = VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT;
  ZERKA_VK_KONTROL(vmaCreateImage(vb_.ayirici(), &gb, &gt, &derinlik_, &derinlikT_, nullptr));
  gv.image = derinlik_;
  gv.format = VK_FORMAT_D32_SFLOAT_S8_UINT;
  gv.subresourceRange = {VK_IMAGE_ASPECT_DEPTH_BIT | VK_IMAGE_ASPECT_STENCIL_BIT, 0, 1, 0, 1};
  ZERKA_VK_KONTROL(vkCreateImageView(aygit, &gv, nullptr, &derinlikGorunum_));

  const VkImageView ekler[2] = {renkGorunum_, derinlikGorunum_};
  VkFramebufferCreateInfo fb{};
  fb.sType = VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO;
  fb.renderPass = vb_.viewportGecisi();
  fb.attachmentCount = 2;
  fb.pAttachments = ekler;
  fb.width = genislik_;
  fb.height = yukseklik_;
  fb.layers = 1;
  ZERKA_VK_KONTROL(vkCreateFramebuffer(aygit, &fb, nullptr, &kareTampon_));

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
  if (kareTampon_) vkDestroyFramebuffer(aygit, kareTampon_, nullptr);
  if (renkGorunum_) vkDestroyImageView(aygit, renkGorunum_, nullptr);
  if (renk_) vmaDestroyImage(vb_.ayirici(), renk_, renkT_);
  if (derinlikGorunum_) vkDestroyImageView(aygit, derinlikGorunum_, nullptr);
  if (derinlik_) vmaDestroyImage(vb_.ayirici(), derinlik_, derinlikT_);
  kareTampon_ = VK_NULL_HANDLE;
  renkGorunum_ = VK_NULL_HANDLE;
  renk_ = VK_NULL_HANDLE;
  renkT_ = VK_NULL_HANDLE;
  derinlikGorunum_ = VK_NULL_HANDLE;
  derinlik_ = VK_NULL_HANDLE;
  derinlikT_ = VK_NULL_HANDLE;
}

void ViewportHedef::yenidenBoyutla(uint32_t genislik, uint32_t yukseklik) {
  const uint32_t g = std::max(genislik, 1u);
  const uint32_t h = std::max(yukseklik, 1u);
  if (g == genislik_ && h == yukseklik_) return;
  if (!vb_.bekle()) return;
  gorselleriYokEt();
  gorselleriOlustur(g, h);
}

void ViewportHedef::gecisBasla(VkCommandBuffer kb, float r, float g, float b) {
  VkClearValue temizle[2];
  temizle[0].color = {{r, g, b, 0.0f}};
  temizle[1].depthStencil = {1.0f, 0};
  VkRenderPassBeginInfo gb{};
  gb.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
  gb.renderPass = vb_.viewportGecisi();
  gb.framebuffer = kareTampon_;
  gb.renderArea = {{0, 0}, {genislik_, yukseklik_}};
  gb.clearValueCount = 2;
  gb.pClearValues = temizle;
  vkCmdBeginRenderPass(kb, &gb, VK_SUBPASS_CONTENTS_INLINE);
  const VkViewport vp{0.0f, 0.0f, static_cast<float>(genislik_), static_cast<float>(yukseklik_), 0.0f, 1.0f};
  vkCmdSetViewport(kb, 0, 1, &vp);
  const VkRect2D makas{{0, 0}, {genislik_, yukseklik_}};
  vkCmdSetScissor(kb, 0, 1, &makas);
}

void ViewportHedef::gecisBitir(VkCommandBuffer kb) { vkCmdEndRenderPass(kb); }

bool ViewportHedef::pngKaydet(const char* yol) {
  if (vb_.aygitKayip() || renk_ == VK_NULL_HANDLE) return false;
  const uint64_t bayt = uint64_t{genislik_} * yukseklik_ * 4;

  VkBufferCreateInfo tb{};
  tb.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
  tb.size = bayt;
  tb.usage = VK_BUFFER_USAGE_TRANSFER_DST_BIT;
  tb.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
  VmaAllocationCreateInfo ta{};
  ta.usage = VMA_MEMORY_USAGE_AUTO;
  ta.flags = VMA_ALLOCATION_CREATE_MAPPED_BIT | VMA_ALLOCATION_CREATE_HOST_ACCESS_RANDOM_BIT;
  VkBuffer okuma = VK_NULL_HANDLE;
  VmaAllocation okumaTahsis = VK_NULL_HANDLE;
  VmaAllocationInfo bilgi{};
  if (vmaCreateBuffer(vb_.ayirici(), &tb, &ta, &okuma, &okumaTahsis, &bilgi) != VK_SUCCESS) return false;

  const bool kopyalandi = vb_.anindaGonder([&](VkCommandBuffer kb) {
    VkImageMemoryBarrier engel{};
    engel.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
    engel.srcAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT | VK_ACCESS_SHADER_READ_BIT;
    engel.dstAccessMask = VK_ACCESS_TRANSFER_READ_BIT;
    engel.oldLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    engel.newLayout = VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
    engel.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    engel.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    engel.image = renk_;
    engel.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    vkCmdPipelineBarrier(
        kb, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT | VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT,
        VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 0, nullptr, 0, nullptr, 1, &engel);
    VkBufferImageCopy kopya{};
    kopya.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    kopya.imageExtent = {genislik_, yukseklik_, 1};
    vkCmdCopyImageToBuffer(kb, renk_, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, okuma, 1, &kopya);
    engel.srcAccessMask = VK_ACCESS_TRANSFER_READ_BIT;
    engel.dstAccessMask = VK_ACCESS_SHADER_READ_BIT;
    engel.oldLayout = VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
    engel.newLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    vkCmdPipelineBarrier(kb, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, 0, 0,
                         nullptr, 0, nullptr, 1, &engel);
  });

  bool sonuc = false;
  if (kopyalandi && bilgi.pMappedData != nullptr) {
    vmaInvalidateAllocation(vb_.ayirici(), okumaTahsis, 0, bayt);
    // Encode into memory first, then write the whole block with one call.
    stbi_write_png_compression_level = 6;
    std::vector<unsigned char> blok;
    auto ekle = [](void* baglam, void* veri, int boyut) {
      auto* hedef = static_cast<std::vector<unsigned char>*>(baglam);
      const auto* bayt = static_cast<const unsigned char*>(veri);
      hedef->insert(hedef->end(), bayt, bayt + boyut);
    };
    const int kodlandi =
        stbi_write_png_to_func(ekle, &blok, static_cast<int>(genislik_), static_cast<int>(yukseklik_), 4,
                               bilgi.pMappedData, static_cast<int>(genislik_ * 4));
    if (kodlandi != 0 && !blok.empty()) {
      if (std::FILE* dosya = std::fopen(yol, "wb")) {
        const size_t yazilan = std::fwrite(blok.data(), 1, blok.size(), dosya);
        // A failed close can lose buffered bytes, so it counts as a short write.
        const bool kapandi = std::fclose(dosya) == 0;
        sonuc = yazilan == blok.size() && kapandi;
      }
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

#include "zerka/render/pencere_yuzeyi.h"

#include <GLFW/glfw3.h>

#include <algorithm>

#include "zerka/platform/pencere.h"

namespace zerka {

PencereYuzeyi::PencereYuzeyi(VulkanAygit& aygit, Pencere& pencere) : aygit_(aygit), pencere_(pencere) {
  ZERKA_VK_KONTROL(glfwCreateWindowSurface(aygit_.instance(), pencere_.hwnd, nullptr, &yuzey_));

  VkDevice aygitH = aygit_.aygit();
  VkCommandBufferAllocateInfo kbBilgi{};
  kbBilgi.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
  kbBilgi.commandPool = aygit_.komutHavuzu();
  kbBilgi.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
  kbBilgi.commandBufferCount = UCUSTAKI_KARE_SAYISI;
  ZERKA_VK_KONTROL(vkAllocateCommandBuffers(aygitH, &kbBilgi, komutTamponlar_));
  VkSemaphoreCreateInfo sBilgi{};
  sBilgi.sType = VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO;
  VkFenceCreateInfo cBilgi{};
  cBilgi.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
  cBilgi.flags = VK_FENCE_CREATE_SIGNALED_BIT;
  for (uint32_t i = 0; i < UCUSTAKI_KARE_SAYISI; ++i) {
    ZERKA_VK_KONTROL(vkCreateSemaphore(aygitH, &sBilgi, nullptr, &gorselHazir_[i]));
    ZERKA_VK_KONTROL(vkCreateFence(aygitH, &cBilgi, nullptr, &kareCiti_[i]));
  }
  takasZinciriOlustur();
}

void PencereYuzeyi::takasZinciriOlustur() {
  VkDevice aygit = aygit_.aygit();
  VkPhysicalDevice fiziksel = aygit_.fizikselAygit();
  VkSurfaceCapabilitiesKHR yetenek{};
  ZERKA_VK_KONTROL(vkGetPhysicalDeviceSurfaceCapabilitiesKHR(fiziksel, yuzey_, &yetenek));

  uint32_t formatSayisi = 0;
  vkGetPhysicalDeviceSurfaceFormatsKHR(fiziksel, yuzey_, &formatSayisi, nullptr);
  std::vector<VkSurfaceFormatKHR> formatlar(formatSayisi);
  vkGetPhysicalDeviceSurfaceFormatsKHR(fiziksel, yuzey_, &formatSayisi, formatlar.data());
  VkSurfaceFormatKHR secilen = formatlar.empty() ? VkSurfaceFormatKHR{} : formatlar[0];
  for (const auto& f : formatlar) {
    if (f.format == VK_FORMAT_B8G8R8A8_SRGB && f.colorSpace == VK_COLOR_SPACE_SRGB_NONLINEAR_KHR) {
      secilen = f;
      break;
    }
  }
  takasFormati_ = secilen.format;

  VkExtent2D boyut = yetenek.currentExtent;
  if (boyut.width == 0xFFFFFFFFu) boyut = {pencere_.genislik(), pencere_.yukseklik()};
  boyut.width = std::clamp(boyut.width, yetenek.minImageExtent.width, yetenek.maxImageExtent.width);
  boyut.height = std::clamp(boyut.height, yetenek.minImageExtent.height, yetenek.maxImageExtent.height);
  boyut_ = boyut;

  uint32_t goruntuSayisi = yetenek.minImageCount + 1;
  if (yetenek.maxImageCount != 0) goruntuSayisi = std::min(goruntuSayisi, yetenek.maxImageCount);

  VkSwapchainCreateInfoKHR tz{};
  tz.sType = VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR;
  tz.surface = yuzey_;
  tz.minImageCount = goruntuSayisi;
  tz.imageFormat = takasFormati_;
  tz.imageColorSpace = secilen.colorSpace;
  tz.imageExtent = boyut_;
  tz.imageArrayLayers = 1;
  tz.imageUsage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT;
  tz.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
  tz.preTransform = yetenek.currentTransform;
  tz.compositeAlpha = VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
  tz.presentMode = VK_PRESENT_MODE_FIFO_KHR;
  tz.clipped = VK_TRUE;
  ZERKA_VK_KONTROL(vkCreateSwapchainKHR(aygit, &tz, nullptr, &takasZinciri_));

  uint32_t sayi = 0;
  vkGetSwapchainImagesKHR(aygit, takasZinciri_, &sayi, nullptr);
  takasGorselleri_.resize(sayi);
  vkGetSwapchainImagesKHR(aygit, takasZinciri_, &sayi, takasGorselleri_.data());

  takasGorunumler_.resize(sayi);
  for (uint32_t i = 0; i < sayi; ++i) {
    VkImageViewCreateInfo gv{};
    gv.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
    gv.image = takasGorselleri_[i];
    gv.viewType = VK_IMAGE_VIEW_TYPE_2D;
    gv.format = takasFormati_;
    gv.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    ZERKA_VK_KONTROL(vkCreateImageView(aygit, &gv, nullptr, &takasGorunumler_[i]));
  }

  derinlikGorseller_.assign(sayi, VK_NULL_HANDLE);
  derinlikTahsisler_.assign(sayi, VK_NULL_HANDLE);
  derinlikGorunumler_.assign(sayi, VK_NULL_HANDLE);
  for (uint32_t i = 0; i < sayi; ++i) {
    VkImageCreateInfo gb{};
    gb.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
    gb.imageType = VK_IMAGE_TYPE_2D;
    gb.format = VK_FORMAT_D32_SFLOAT;
    gb.extent = {boyut_.width, boyut_.height, 1};
    gb.mipLevels = 1;
    gb.arrayLayers = 1;
    gb.samples = VK_SAMPLE_COUNT_1_BIT;
    gb.tiling = VK_IMAGE_TILING_OPTIMAL;
    gb.usage = VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT;
    gb.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    gb.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    VmaAllocationCreateInfo gt{};
    gt.usage = VMA_MEMORY_USAGE_AUTO_PREFER_DEVICE;
    ZERKA_VK_KONTROL(
        vmaCreateImage(aygit_.ayirici(), &gb, &gt, &derinlikGorseller_[i], &derinlikTahsisler_[i], nullptr));
    VkImageViewCreateInfo dv{};
    dv.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
    dv.image = derinlikGorseller_[i];
    dv.viewType = VK_IMAGE_VIEW_TYPE_2D;
    dv.format = VK_FORMAT_D32_SFLOAT;
    dv.subresourceRange = {VK_IMAGE_ASPECT_DEPTH_BIT, 0, 1, 0, 1};
    ZERKA_VK_KONTROL(vkCreateImageView(aygit, &dv, nullptr, &derinlikGorunumler_[i]));
  }

  takasGecisi_ = aygit_.swapchainGecisi(takasFormati_);

  kareTamponlar_.assign(sayi, VK_NULL_HANDLE);
  for (uint32_t i = 0; i < sayi; ++i) {
    const VkImageView ekler[2] = {takasGorunumler_[i], derinlikGorunumler_[i]};
    VkFramebufferCreateInfo fb{};
    fb.sType = VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO;
    fb.renderPass = takasGecisi_;
    fb.attachmentCount = 2;
    fb.pAttachments = ekler;
    fb.width = boyut_.width;
    fb.height = boyut_.height;
    fb.layers = 1;
    ZERKA_VK_KONTROL(vkCreateFramebuffer(aygit, &fb, nullptr, &kareTamponlar_[i]));
  }

  for (VkSemaphore s : sunumHazir_) vkDestroySemaphore(aygit, s, nullptr);
  sunumHazir_.assign(sayi, VK_NULL_HANDLE);
  VkSemaphoreCreateInfo sBilgi{};
  sBilgi.sType = VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO;
  for (uint32_t i = 0; i < sayi; ++i) {
    ZERKA_VK_KONTROL(vkCreateSemaphore(aygit, &sBilgi, nullptr, &sunumHazir_[i]));
  }
}

void PencereYuzeyi::takasNesneleriniYokEt() {
  VkDevice aygit = aygit_.aygit();
  for (VkFramebuffer f : kareTamponlar_) vkDestroyFramebuffer(aygit, f, nullptr);
  kareTamponlar_.clear();
  for (VkImageView v : derinlikGorunumler_) vkDestroyImageView(aygit, v, nullptr);
  for (size_t i = 0; i < derinlikGorseller_.size(); ++i) {
    vmaDestroyImage(aygit_.ayirici(), derinlikGorseller_[i], derinlikTahsisler_[i]);
  }
  derinlikGorunumler_.clear();
  derinlikGorseller_.clear();
  derinlikTahsisler_.clear();
  for (VkImageView v : takasGorunumler_) vkDestroyImageView(aygit, v, nullptr);
  takasGorunumler_.clear();
  if (takasZinciri_) vkDestroySwapchainKHR(aygit, takasZinciri_, nullptr);
  takasZinciri_ = VK_NULL_HANDLE;
}

void PencereYuzeyi::takasZinciriYenidenOlustur() {
  // A failed wait has marked the device lost; the old objects stay as they are.
  if (!bekle()) return;
  takasNesneleriniYokEt();
  takasZinciriOlustur();
}

VkCommandBuffer PencereYuzeyi::kareBasla() {
  if (pencere_.boyutSifirMi() || aygit_.aygitKayip()) return VK_NULL_HANDLE;
  VkDevice aygit = aygit_.aygit();
  const uint64_t sinir = aygit_.beklemeSiniri();
  VkResult sonuc = vkWaitForFences(aygit, 1, &kareCiti_[kareIndeksi_], VK_TRUE, sinir);
  if (sonuc != VK_SUCCESS) {
    aygit_.aygitKaybedildi("kareBasla/fence", sonuc);
    return VK_NULL_HANDLE;
  }
  aygit_.kareIlerle();

  if (yenidenOlusturulacak_) {
    yenidenOlusturulacak_ = false;
    takasZinciriYenidenOlustur();
    if (aygit_.aygitKayip()) return VK_NULL_HANDLE;
  }

  sonuc = vkAcquireNextImageKHR(aygit, takasZinciri_, sinir, gorselHazir_[kareIndeksi_], VK_NULL_HANDLE,
                                &goruntuIndeksi_);
  switch (sonuc) {
    case VK_SUCCESS:
      break;
    case VK_SUBOPTIMAL_KHR:
      // The image is acquired and its semaphore will signal: draw and present this frame so the
      // semaphore is consumed, and re-create at the next frame begin.
      yenidenOlusturulacak_ = true;
      break;
    case VK_ERROR_OUT_OF_DATE_KHR:
      takasZinciriYenidenOlustur();
      return VK_NULL_HANDLE;
    case VK_TIMEOUT:
    case VK_NOT_READY:
      return VK_NULL_HANDLE;
    default:
      aygit_.aygitKaybedildi("kareBasla/acquire", sonuc);
      return VK_NULL_HANDLE;
  }

  VkCommandBuffer kb = komutTamponlar_[kareIndeksi_];
  vkResetFences(aygit, 1, &kareCiti_[kareIndeksi_]);
  vkResetCommandBuffer(kb, 0);
  VkCommandBufferBeginInfo baslat{};
  baslat.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
  ZERKA_VK_KONTROL(vkBeginCommandBuffer(kb, &baslat));
  kareAcik_ = true;
  return kb;
}

void PencereYuzeyi::gecisBasla(float r, float g, float b) {
  VkCommandBuffer kb = komutTamponlar_[kareIndeksi_];
  VkClearValue temizle[2];
  temizle[0].color = {{r, g, b, 1.0f}};
  temizle[1].depthStencil = {1.0f, 0};
  VkRenderPassBeginInfo gb{};
  gb.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
  gb.renderPass = takasGecisi_;
  gb.framebuffer = kareTamponlar_[goruntuIndeksi_];
  gb.renderArea = {{0, 0}, boyut_};
  gb.clearValueCount = 2;
  gb.pClearValues = temizle;
  vkCmdBeginRenderPass(kb, &gb, VK_SUBPASS_CONTENTS_INLINE);
  const VkViewport vp{0.0f, 0.0f, static_cast<float>(boyut_.width), static_cast<float>(boyut_.height),
                      0.0f, 1.0f};
  vkCmdSetViewport(kb, 0, 1, &vp);
  const VkRect2D makas{{0, 0}, boyut_};
  vkCmdSetScissor(kb, 0, 1, &makas);
}

void PencereYuzeyi::kareBitir() {
  if (!kareAcik_) return;
  kareAcik_ = false;
  VkCommandBuffer kb = komutTamponlar_[kareIndeksi_];
  vkCmdEndRenderPass(kb);
  ZERKA_VK_KONTROL(vkEndCommandBuffer(kb));

  const VkPipelineStageFlags bekleAsama = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
  VkSubmitInfo gonder{};
  gonder.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
  gonder.waitSemaphoreCount = 1;
  gonder.pWaitSemaphores = &gorselHazir_[kareIndeksi_];
  gonder.pWaitDstStageMask = &bekleAsama;
  gonder.commandBufferCount = 1;
  gonder.pCommandBuffers = &kb;
  gonder.signalSemaphoreCount = 1;
  gonder.pSignalSemaphores = &sunumHazir_[goruntuIndeksi_];
  VkResult sonuc = vkQueueSubmit(aygit_.grafikKuyrugu(), 1, &gonder, kareCiti_[kareIndeksi_]);
  if (sonuc != VK_SUCCESS) {
    aygit_.aygitKaybedildi("kareBitir/submit", sonuc);
    return;
  }

  VkPresentInfoKHR sun{};
  sun.sType = VK_STRUCTURE_TYPE_PRESENT_INFO_KHR;
  sun.waitSemaphoreCount = 1;
  sun.pWaitSemaphores = &sunumHazir_[goruntuIndeksi_];
  sun.swapchainCount = 1;
  sun.pSwapchains = &takasZinciri_;
  sun.pImageIndices = &goruntuIndeksi_;
  sonuc = vkQueuePresentKHR(aygit_.grafikKuyrugu(), &sun);
  if (sonuc == VK_ERROR_OUT_OF_DATE_KHR || sonuc == VK_SUBOPTIMAL_KHR) {
    yenidenOlusturulacak_ = true;
  } else if (sonuc != VK_SUCCESS) {
    aygit_.aygitKaybedildi("kareBitir/present", sonuc);
    return;
  }
  kareIndeksi_ = (kareIndeksi_ + 1) % UCUSTAKI_KARE_SAYISI;
}

bool PencereYuzeyi::bekle() {
  VkFence citler[UCUSTAKI_KARE_SAYISI];
  uint32_t sayi = 0;
  for (VkFence c : kareCiti_) {
    if (c) citler[sayi++] = c;
  }
  return aygit_.bekle(citler, sayi);
}

PencereYuzeyi::~PencereYuzeyi() {
  VkDevice aygit = aygit_.aygit();
  if (aygit) {
    bekle();
    // After a device loss the GPU may still use these objects; they stay with the lost device.
    if (aygit_.aygitKayip()) return;
    for (uint32_t i = 0; i < UCUSTAKI_KARE_SAYISI; ++i) {
      if (gorselHazir_[i]) vkDestroySemaphore(aygit, gorselHazir_[i], nullptr);
      if (kareCiti_[i]) vkDestroyFence(aygit, kareCiti_[i], nullptr);
      if (komutTamponlar_[i]) vkFreeCommandBuffers(aygit, aygit_.komutHavuzu(), 1, &komutTamponlar_[i]);
    }
    for (VkSemaphore s : sunumHazir_) vkDestroySemaphore(aygit, s, nullptr);
    sunumHazir_.clear();
    takasNesneleriniYokEt();
  }
  if (yuzey_) vkDestroySurfaceKHR(aygit_.instance(), yuzey_, nullptr);
}

}  // namespace zerka

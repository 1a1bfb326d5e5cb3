#include "zerka/render/pencere_yuzeyi.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "vk_yardim.h"
#include "x_paylasimli_sunum.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/platform/pencere.h"

// GLFW's X11 accessor (glfw3native.h would also pull in the Xlib headers).
extern "C" unsigned long glfwGetX11Window(GLFWwindow* pencere);

namespace zerka {

namespace {
std::atomic<bool> g_paylasimliIzin{true};
}  // namespace

bool paylasimliSunumIzni() { return g_paylasimliIzin.load(); }
void paylasimliSunumIzniAyarla(bool izin) { g_paylasimliIzin.store(izin); }

VkFormat takasFormatiSec(const std::vector<VkSurfaceFormatKHR>& formatlar) {
  // The swap chain stores what is written as it is: the UI's colours are sRGB values already, and
  // the 3D view reaches it as the sRGB bytes of its own target, so nothing may encode them again.
  for (VkFormat istenen : {VK_FORMAT_B8G8R8A8_UNORM, VK_FORMAT_R8G8B8A8_UNORM})
    for (const auto& f : formatlar)
      if (f.format == istenen && f.colorSpace == VK_COLOR_SPACE_SRGB_NONLINEAR_KHR) return istenen;
  return formatlar.empty() ? VK_FORMAT_UNDEFINED : formatlar[0].format;
}

PencereYuzeyi::PencereYuzeyi(VulkanAygit& aygit, Pencere& pencere) : aygit_(aygit), pencere_(pencere) {
  ZERKA_VK_KONTROL(glfwCreateWindowSurface(aygit_.instance(), pencere_.hwnd, nullptr, &yuzey_));

  VkDevice aygitH = aygit_.aygit();
  komutTamponlariAyir(aygitH, aygit_.komutHavuzu(), UCUSTAKI_KARE_SAYISI, komutTamponlar_,
                      ZERKA_VK_YER("vkAllocateCommandBuffers(aygitH, &kbBilgi, komutTamponlar_)"));
  for (uint32_t i = 0; i < UCUSTAKI_KARE_SAYISI; ++i) {
    gorselHazir_[i] =
        semaforOlustur(aygitH, ZERKA_VK_YER("vkCreateSemaphore(aygitH, &sBilgi, nullptr, &gorselHazir_[i])"));
    kareCiti_[i] = citOlustur(aygitH, VK_FENCE_CREATE_SIGNALED_BIT,
                              ZERKA_VK_YER("vkCreateFence(aygitH, &cBilgi, nullptr, &kareCiti_[i])"));
  }
  // A software device writes each swap-chain frame into the X socket; through shared memory the
  // server takes the pixels without that copy. A real GPU keeps its swap chain.
  if (aygit_.cpuAygiti() && paylasimliSunumIzni())
    paylasimli_ = XPaylasimliSunum::ac(glfwGetX11Window(pencere_.hwnd));
  if (paylasimli_) {
    takasFormati_ = VK_FORMAT_B8G8R8A8_UNORM;
    takasGecisi_ = aygit_.swapchainGecisi(takasFormati_);
    // The same pass ending ready to be read, as the offscreen targets do: it differs from the
    // swap-chain pass only in its final layout, so the pipelines built for that one draw here.
    GecisTanimi t = swapchainGecisTanimi(takasFormati_);
    t.renkSonDuzen = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    paylasimliGecis_ =
        gecisOlustur(aygitH, t, ZERKA_VK_YER("vkCreateRenderPass(aygit, &rp, nullptr, &paylasimliGecis_)"));
    t.renkIlkDuzen = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    kismiGecis_ =
        gecisOlustur(aygitH, t, ZERKA_VK_YER("vkCreateRenderPass(aygit, &rp, nullptr, &kismiGecis_)"));
    paylasimliHedefleriOlustur();
    return;
  }
  takasZinciriOlustur();
}

void PencereYuzeyi::paylasimliHedefleriOlustur() {
  VkDevice aygit = aygit_.aygit();
  gosterilen_ = -1;
  boyut_ = {std::max(pencere_.genislik(), 1u), std::max(pencere_.yukseklik(), 1u)};
  const VkDeviceSize bayt = VkDeviceSize(boyut_.width) * boyut_.height * 4;
  for (uint32_t i = 0; i < UCUSTAKI_KARE_SAYISI; ++i) {
    gorselOlustur(
        aygit_.ayirici(), aygit, takasFormati_, boyut_,
        VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_SAMPLED_BIT,
        VK_IMAGE_ASPECT_COLOR_BIT, pGorsel_[i], pTahsis_[i], pGorunum_[i],
        ZERKA_VK_YER("vmaCreateImage(pencere gorseli)"), ZERKA_VK_YER("vkCreateImageView(pencere gorseli)"));
    pKare_[i] = kareTamponuOlustur(aygit, paylasimliGecis_, pGorunum_[i], VK_NULL_HANDLE, boyut_,
                                   ZERKA_VK_YER("vkCreateFramebuffer(aygit, &fb, nullptr, &pKare_[i])"));
    VmaAllocationInfo bilgi{};
    vulkanSonucDenetle(
        tamponOlustur(aygit_.ayirici(), bayt, VK_BUFFER_USAGE_TRANSFER_DST_BIT, VMA_MEMORY_USAGE_AUTO,
                      VMA_ALLOCATION_CREATE_HOST_ACCESS_RANDOM_BIT | VMA_ALLOCATION_CREATE_MAPPED_BIT,
                      pOkuma_[i], pOkumaTahsis_[i], &bilgi),
        ZERKA_VK_YER("vmaCreateBuffer(pencere okuma tamponu)"));
    pOkumaAdres_[i] = bilgi.pMappedData;
  }
  // Segments that cannot be made (the system's shared memory used up): the window goes on through
  // a swap chain.
  if (!paylasimli_->boyutla(UCUSTAKI_KARE_SAYISI, boyut_.width, boyut_.height)) {
    gunlukUyari("Pencere {}x{}: X paylasimli bellegi alinamadi, takas zinciriyle suruluyor", boyut_.width,
                boyut_.height);
    paylasimliHedefleriYokEt();
    paylasimli_.reset();
    takasZinciriOlustur();
  }
}

void PencereYuzeyi::paylasimliHedefleriYokEt() {
  VkDevice aygit = aygit_.aygit();
  for (uint32_t i = 0; i < UCUSTAKI_KARE_SAYISI; ++i) {
    if (pKare_[i]) vkDestroyFramebuffer(aygit, pKare_[i], nullptr);
    pKare_[i] = VK_NULL_HANDLE;
    gorselYokEt(aygit_.ayirici(), aygit, pGorsel_[i], pTahsis_[i], pGorunum_[i]);
    if (pOkuma_[i]) vmaDestroyBuffer(aygit_.ayirici(), pOkuma_[i], pOkumaTahsis_[i]);
    pOkuma_[i] = VK_NULL_HANDLE;
    pOkumaTahsis_[i] = VK_NULL_HANDLE;
    pOkumaAdres_[i] = nullptr;
  }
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
  takasFormati_ = takasFormatiSec(formatlar);
  VkSurfaceFormatKHR secilen = formatlar.empty() ? VkSurfaceFormatKHR{} : formatlar[0];
  for (const auto& f : formatlar)
    if (f.format == takasFormati_ && f.colorSpace == VK_COLOR_SPACE_SRGB_NONLINEAR_KHR) secilen = f;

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
    takasGorunumler_[i] =
        gorunumOlustur(aygit, takasGorselleri_[i], takasFormati_, VK_IMAGE_ASPECT_COLOR_BIT,
                       ZERKA_VK_YER("vkCreateImageView(aygit, &gv, nullptr, &takasGorunumler_[i])"));
  }

  takasGecisi_ = aygit_.swapchainGecisi(takasFormati_);

  kareTamponlar_.assign(sayi, VK_NULL_HANDLE);
  for (uint32_t i = 0; i < sayi; ++i) {
    kareTamponlar_[i] =
        kareTamponuOlustur(aygit, takasGecisi_, takasGorunumler_[i], VK_NULL_HANDLE, boyut_,
                           ZERKA_VK_YER("vkCreateFramebuffer(aygit, &fb, nullptr, &kareTamponlar_[i])"));
  }

  for (VkSemaphore s : sunumHazir_) vkDestroySemaphore(aygit, s, nullptr);
  sunumHazir_.assign(sayi, VK_NULL_HANDLE);
  for (uint32_t i = 0; i < sayi; ++i)
    sunumHazir_[i] =
        semaforOlustur(aygit, ZERKA_VK_YER("vkCreateSemaphore(aygit, &sBilgi, nullptr, &sunumHazir_[i])"));
}

void PencereYuzeyi::takasNesneleriniYokEt() {
  VkDevice aygit = aygit_.aygit();
  for (VkFramebuffer f : kareTamponlar_) vkDestroyFramebuffer(aygit, f, nullptr);
  kareTamponlar_.clear();
  for (VkImageView v : takasGorunumler_) vkDestroyImageView(aygit, v, nullptr);
  takasGorunumler_.clear();
  if (takasZinciri_) vkDestroySwapchainKHR(aygit, takasZinciri_, nullptr);
  takasZinciri_ = VK_NULL_HANDLE;
  goruntuElde_ = false;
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
  // A frame still running on a busy device: this frame is skipped and the next one waits again.
  VkResult sonuc = vkWaitForFences(aygit, 1, &kareCiti_[kareIndeksi_], VK_TRUE, sinir);
  if (sonuc == VK_TIMEOUT && aygit_.zamanAsimi("kareBasla/fence")) return VK_NULL_HANDLE;
  if (sonuc != VK_SUCCESS) {
    aygit_.aygitKaybedildi("kareBasla/fence", sonuc);
    return VK_NULL_HANDLE;
  }
  aygit_.mesgulBitti();
  aygit_.kareIlerle();

  if (paylasimli_ && (yenidenOlusturulacak_ || boyut_.width != pencere_.genislik() ||
                      boyut_.height != pencere_.yukseklik())) {
    yenidenOlusturulacak_ = false;
    if (!bekle()) return VK_NULL_HANDLE;
    paylasimliHedefleriYokEt();
    paylasimliHedefleriOlustur();
  }
  if (paylasimli_) {
    goruntuIndeksi_ = kareIndeksi_;
  } else {
    if (yenidenOlusturulacak_) {
      yenidenOlusturulacak_ = false;
      takasZinciriYenidenOlustur();
      if (aygit_.aygitKayip()) return VK_NULL_HANDLE;
    }

    // A frame that was not shown left its image to this one; its acquisition was waited for.
    sonuc = goruntuElde_ ? VK_SUCCESS
                         : vkAcquireNextImageKHR(aygit, takasZinciri_, sinir, gorselHazir_[kareIndeksi_],
                                                 VK_NULL_HANDLE, &goruntuIndeksi_);
    goruntuYeniAlindi_ = !goruntuElde_;
    goruntuElde_ = false;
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

bool PencereYuzeyi::gecisBasla(float r, float g, float b, const VkRect2D* alan) {
  VkCommandBuffer kb = komutTamponlar_[kareIndeksi_];
  VkClearValue renk{};
  renk.color = {{r, g, b, 1.0f}};
  // The shown image has run its frame (the frame waited for it before putting it into the window).
  kismi_ = paylasimli_ && alan != nullptr && gosterilen_ >= 0 && alan->offset.x >= 0 && alan->offset.y >= 0 &&
           alan->extent.width > 0 && alan->extent.height > 0 &&
           uint32_t(alan->offset.x) + alan->extent.width <= boyut_.width &&
           uint32_t(alan->offset.y) + alan->extent.height <= boyut_.height;
  if (kismi_) {
    kismiAlan_ = *alan;
    goruntuIndeksi_ = static_cast<uint32_t>(gosterilen_);
    gecisBaslat(kb, kismiGecis_, pKare_[goruntuIndeksi_], boyut_, renk, kismiAlan_);
  } else if (paylasimli_) {
    gecisBaslat(kb, paylasimliGecis_, pKare_[goruntuIndeksi_], boyut_, renk, {{0, 0}, boyut_});
  } else {
    gecisBaslat(kb, takasGecisi_, kareTamponlar_[goruntuIndeksi_], boyut_, renk, {{0, 0}, boyut_});
  }
  return kismi_;
}

void PencereYuzeyi::kareBitir(bool goster) {
  if (!kareAcik_) return;
  kareAcik_ = false;
  VkCommandBuffer kb = komutTamponlar_[kareIndeksi_];
  vkCmdEndRenderPass(kb);
  if (paylasimli_) {
    paylasimliSun(goster);
    return;
  }
  ZERKA_VK_KONTROL(vkEndCommandBuffer(kb));

  const VkPipelineStageFlags bekleAsama = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
  VkSubmitInfo gonder{};
  gonder.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
  gonder.waitSemaphoreCount = goruntuYeniAlindi_ ? 1 : 0;
  gonder.pWaitSemaphores = &gorselHazir_[kareIndeksi_];
  gonder.pWaitDstStageMask = &bekleAsama;
  gonder.commandBufferCount = 1;
  gonder.pCommandBuffers = &kb;
  gonder.signalSemaphoreCount = goster ? 1 : 0;
  gonder.pSignalSemaphores = &sunumHazir_[goruntuIndeksi_];
  std::unique_lock<std::mutex> kilit(aygit_.kuyrukKilidi());
  VkResult sonuc = vkQueueSubmit(aygit_.grafikKuyrugu(), 1, &gonder, kareCiti_[kareIndeksi_]);
  if (sonuc != VK_SUCCESS) {
    aygit_.aygitKaybedildi("kareBitir/submit", sonuc);
    return;
  }
  if (!goster) {
    goruntuElde_ = true;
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
  kilit.unlock();
  if (sonuc == VK_ERROR_OUT_OF_DATE_KHR || sonuc == VK_SUBOPTIMAL_KHR) {
    yenidenOlusturulacak_ = true;
  } else if (sonuc != VK_SUCCESS) {
    aygit_.aygitKaybedildi("kareBitir/present", sonuc);
    return;
  }
  kareIndeksi_ = (kareIndeksi_ + 1) % UCUSTAKI_KARE_SAYISI;
}

void PencereYuzeyi::paylasimliSun(bool goster) {
  VkCommandBuffer kb = komutTamponlar_[kareIndeksi_];
  const uint32_t i = goruntuIndeksi_;
  // Copied out, tightly packed, for the host: a frame drawn in part only its rectangle.
  const bool kismi = kismi_;
  kismi_ = false;
  const VkRect2D alan = kismi ? kismiAlan_ : VkRect2D{{0, 0}, boyut_};
  if (goster) {
    renkAlaniniKopyala(kb, pGorsel_[i], boyut_, pOkuma_[i], alan);
    tamponuKonagaGoster(kb, pOkuma_[i]);
  }
  ZERKA_VK_KONTROL(vkEndCommandBuffer(kb));

  VkSubmitInfo gonder{};
  gonder.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
  gonder.commandBufferCount = 1;
  gonder.pCommandBuffers = &kb;
  VkResult sonuc;
  {
    std::lock_guard<std::mutex> kilit(aygit_.kuyrukKilidi());
    sonuc = vkQueueSubmit(aygit_.grafikKuyrugu(), 1, &gonder, kareCiti_[kareIndeksi_]);
  }
  if (sonuc != VK_SUCCESS) {
    aygit_.aygitKaybedildi("kareBitir/submit", sonuc);
    return;
  }
  // Nothing to show: the next frame waits for this one. The image no longer holds what the window
  // shows when it was drawn into.
  if (!goster) {
    if (int32_t(i) == gosterilen_) gosterilen_ = -1;
    return;
  }
  sonuc = vkWaitForFences(aygit_.aygit(), 1, &kareCiti_[kareIndeksi_], VK_TRUE, aygit_.beklemeSiniri());
  // On a busy device the frame is not shown; the frame index stays, so the next frame begins only
  // once this one's fence has signalled.
  if (int32_t(i) == gosterilen_) gosterilen_ = -1;
  if (sonuc == VK_TIMEOUT && aygit_.zamanAsimi("kareBitir/fence")) return;
  if (sonuc != VK_SUCCESS) {
    aygit_.aygitKaybedildi("kareBitir/fence", sonuc);
    return;
  }
  aygit_.mesgulBitti();
  if (pOkumaAdres_[i] != nullptr) {
    vmaInvalidateAllocation(aygit_.ayirici(), pOkumaTahsis_[i], 0, VK_WHOLE_SIZE);
    const size_t satir = size_t(boyut_.width) * 4, bas = size_t(alan.offset.x) * 4,
                 uzunluk = size_t(alan.extent.width) * 4;
    auto* hedef = static_cast<unsigned char*>(paylasimli_->adres(i));
    const auto* kaynak = static_cast<const unsigned char*>(pOkumaAdres_[i]);
    if (kismi) {
      for (uint32_t y = uint32_t(alan.offset.y); y < uint32_t(alan.offset.y) + alan.extent.height; ++y)
        std::memcpy(hedef + y * satir + bas, kaynak + y * satir + bas, uzunluk);
    } else {
      std::memcpy(hedef, kaynak, satir * boyut_.height);
    }
    paylasimli_->koy(i, uint32_t(alan.offset.x), uint32_t(alan.offset.y), alan.extent.width,
                     alan.extent.height);
    gosterilen_ = int32_t(i);
  }
  kareIndeksi_ = (kareIndeksi_ + 1) % UCUSTAKI_KARE_SAYISI;
}

bool PencereYuzeyi::bekle() {
  VkFence citler[UCUSTAKI_KARE_SAYISI];
  uint32_t sayi = 0;
  for (uint32_t i = 0; i < UCUSTAKI_KARE_SAYISI; ++i) {
    // The fence of a frame still being recorded was reset and signals only after its submission:
    // waiting for it could only time out. The idle wait covers everything already submitted.
    if (kareAcik_ && i == kareIndeksi_) continue;
    if (kareCiti_[i]) citler[sayi++] = kareCiti_[i];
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
    paylasimliHedefleriYokEt();
    if (paylasimliGecis_) vkDestroyRenderPass(aygit, paylasimliGecis_, nullptr);
    if (kismiGecis_) vkDestroyRenderPass(aygit, kismiGecis_, nullptr);
  }
  if (yuzey_) vkDestroySurfaceKHR(aygit_.instance(), yuzey_, nullptr);
}

}  // namespace zerka

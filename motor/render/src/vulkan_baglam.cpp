/*
 * Forwards frame, main-pass and viewport calls to whichever window surface and viewport target are
 * active, over one shared device. The context owns a default viewport and, when built from a
 * window, a main surface; the active pointers only borrow, so a target set from outside must
 * outlive its use here. Frame calls follow the active surface, while waiting, render pass, image
 * count and swap format stay with the main one.
 */
#include "zerka/render/vulkan_baglam.h"

#include "zerka/cekirdek/gunluk.h"

namespace zerka {

const char* g_teshis = nullptr;

VulkanBaglam::VulkanBaglam(Pencere& pencere) : aygit_(pencere) {
  // Made before the viewport, whose constructor receives *this and so can already find the main
  // surface.
  anaYuzey = std::make_unique<PencereYuzeyi>(aygit_, pencere);
  vpVarsayilan = std::make_unique<ViewportHedef>(*this, 1280, 720);
  aktifYuzey = anaYuzey.get();
  aktifViewport = vpVarsayilan.get();
  gunlukBilgi("Vulkan hazir: {}", aygit_.aygitAdi());
}

// Windowless: anaYuzey stays null, which the fallbacks below test for.
VulkanBaglam::VulkanBaglam() {
  vpVarsayilan = std::make_unique<ViewportHedef>(*this, 1280, 720);
  aktifViewport = vpVarsayilan.get();
  gunlukBilgi("Vulkan hazir: {}", aygit_.aygitAdi());
}

VulkanBaglam::~VulkanBaglam() {
  g_teshis = "vulkan-yikim: 1 vpVarsayilan reset";
  // Both targets go before aygit_, which they were built on and which is destroyed after this
  // body.
  vpVarsayilan.reset();
  g_teshis = "vulkan-yikim: 2 anaYuzey reset";
  anaYuzey.reset();
  g_teshis = "vulkan-yikim: 3 aygit_ (otomatik, body sonrasi)";
}

void VulkanBaglam::aktifHedefleriAyarla(PencereYuzeyi* yuzey, ViewportHedef* vp) {
  // Null selects the context's own target; without a window that is null too, and kareBasla then
  // returns VK_NULL_HANDLE.
  aktifYuzey = yuzey ? yuzey : anaYuzey.get();
  aktifViewport = vp ? vp : vpVarsayilan.get();
}

void VulkanBaglam::aktifHedefleriAnaYap() { aktifHedefleriAyarla(nullptr, nullptr); }

VkCommandBuffer VulkanBaglam::kareBasla() { return aktifYuzey ? aktifYuzey->kareBasla() : VK_NULL_HANDLE; }

bool VulkanBaglam::anaGecisBasla(float r, float g, float b, const VkRect2D* alan) {
  return aktifYuzey && aktifYuzey->gecisBasla(r, g, b, alan);
}

void VulkanBaglam::kareBitir(bool goster) {
  if (aktifYuzey) aktifYuzey->kareBitir(goster);
}

uint32_t VulkanBaglam::kareIndeksi() const { return aktifYuzey ? aktifYuzey->kareIndeksi() : 0; }

VkExtent2D VulkanBaglam::yuzeyBoyutu() const {
  // With no active surface, the active viewport's size stands in.
  return aktifYuzey ? aktifYuzey->boyut() : aktifViewport->boyut();
}

bool VulkanBaglam::bekle() { return anaYuzey ? anaYuzey->bekle() : aygit_.bekle(nullptr, 0); }

VkRenderPass VulkanBaglam::anaGecis() const { return anaYuzey ? anaYuzey->gecis() : aygit_.viewportGecisi(); }

uint32_t VulkanBaglam::goruntuSayisi() const { return anaYuzey ? anaYuzey->goruntuSayisi() : 0; }

VkFormat VulkanBaglam::takasFormati() const {
  return anaYuzey ? anaYuzey->takasFormati() : VK_FORMAT_UNDEFINED;
}

void VulkanBaglam::viewportYenidenBoyutla(uint32_t genislik, uint32_t yukseklik) {
  aktifViewport->yenidenBoyutla(genislik, yukseklik);
}

std::pair<uint32_t, uint32_t> VulkanBaglam::viewportBoyutu() const {
  const VkExtent2D b = aktifViewport->boyut();
  return {b.width, b.height};
}

VkImageView VulkanBaglam::varsayilanRenkGorunum() const { return aktifViewport->renkGorunum(); }
VkImageView VulkanBaglam::varsayilanArayuzGorunum() const { return aktifViewport->arayuzGorunum(); }

bool VulkanBaglam::viewportPngKaydet(const char* yol) { return aktifViewport->pngKaydet(yol); }

}  // namespace zerka

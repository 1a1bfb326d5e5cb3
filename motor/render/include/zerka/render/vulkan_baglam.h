#pragma once
// The renderer's front door: the device, the main window surface, the default viewport target and
// the current targets that the frame calls act on.
#include <vk_mem_alloc.h>
#include <vulkan/vulkan.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "zerka/render/pencere_yuzeyi.h"
#include "zerka/render/viewport_hedef.h"
#include "zerka/render/vulkan_aygit.h"

namespace zerka {

class Pencere;

// Names the tear-down step in progress; crash records print it after "teshis: ".
extern const char* g_teshis;

class VulkanBaglam {
 public:
  // Context of a window: device, swap chain of that window, 1280 x 720 default viewport target.
  explicit VulkanBaglam(Pencere& pencere);
  // Context without a window: no main surface. Frame calls draw nothing (`kareBasla` gives null),
  // `anaGecis` is the viewport pass and `yuzeyBoyutu` the current viewport target's size.
  VulkanBaglam();
  ~VulkanBaglam();
  VulkanBaglam(const VulkanBaglam&) = delete;
  VulkanBaglam& operator=(const VulkanBaglam&) = delete;

  // Null arguments stand for the context's own surface and target.
  void aktifHedefleriAyarla(PencereYuzeyi* yuzey, ViewportHedef* vp);
  void aktifHedefleriAnaYap();

  // Frame on the current surface.
  VkCommandBuffer kareBasla();
  // See PencereYuzeyi::gecisBasla.
  bool anaGecisBasla(float r, float g, float b, const VkRect2D* alan = nullptr);
  // See PencereYuzeyi::kareBitir.
  void kareBitir(bool goster = true);
  uint32_t kareIndeksi() const;
  VkExtent2D yuzeyBoyutu() const;
  PencereYuzeyi* anaYuzeyi() const { return anaYuzey.get(); }

  // The context's own surface.
  bool bekle();
  VkRenderPass anaGecis() const;
  uint32_t goruntuSayisi() const;
  VkFormat takasFormati() const;

  // The current viewport target.
  ViewportHedef* varsayilanViewport() const { return aktifViewport; }
  void viewportYenidenBoyutla(uint32_t genislik, uint32_t yukseklik);
  std::pair<uint32_t, uint32_t> viewportBoyutu() const;
  VkImageView varsayilanRenkGorunum() const;
  // The active viewport's colour image as the UI samples it (ViewportHedef::arayuzGorunum).
  VkImageView varsayilanArayuzGorunum() const;
  bool viewportPngKaydet(const char* yol);

  // The device.
  VulkanAygit& aygitNesnesi() { return aygit_; }
  VkDevice aygit() const { return aygit_.aygit(); }
  VmaAllocator ayirici() const { return aygit_.ayirici(); }
  VkQueue grafikKuyruk() const { return aygit_.grafikKuyrugu(); }
  // Taken around every submission, present and idle wait on that queue (VulkanAygit::kuyrukKilidi).
  std::mutex& kuyrukKilidi() { return aygit_.kuyrukKilidi(); }
  uint32_t kuyrukAilesi() const { return aygit_.kuyrukAilesi(); }
  VkPhysicalDevice fizikselAygit() const { return aygit_.fizikselAygit(); }
  VkInstance instance() const { return aygit_.instance(); }
  const char* aygitAdi() const { return aygit_.aygitAdi(); }
  bool aygitKayip() const { return aygit_.aygitKayip(); }
  bool hesapAktarimiHazir() const { return aygit_.hesapAktarimiHazir(); }
  VkSampler varsayilanOrnekleyici() const { return aygit_.varsayilanOrnekleyici(); }
  VkRenderPass viewportGecisi() const { return aygit_.viewportGecisi(); }
  bool disBellekVar() const { return aygit_.disBellekVar(); }
  void tekSeferlikKomutBasla() { aygit_.topluYuklemeBasla(); }
  void tekSeferlikKomutBitir() { aygit_.topluYuklemeBitir(); }
  bool anindaGonder(const std::function<void(VkCommandBuffer)>& kaydet) {
    return aygit_.anindaGonder(kaydet);
  }
  void tamponBirak(VkBuffer tampon, VmaAllocation tahsis) { aygit_.tamponBirak(tampon, tahsis); }
  void topluYuklemeyeEkle(VkBuffer kaynak, VmaAllocation kaynakTahsis, VkBuffer hedef, VkDeviceSize boyut) {
    aygit_.topluYuklemeyeEkle(kaynak, kaynakTahsis, hedef, boyut);
  }
  uint64_t kareSayaci() const { return aygit_.kareSayaci(); }
  bool topluYuklemeAcik() const { return aygit_.topluYuklemeAcik(); }
  // Limit of every GPU wait in nanoseconds (2 s by default).
  uint64_t beklemeSiniri() const { return aygit_.beklemeSiniri(); }
  void beklemeSiniriAyarla(uint64_t ns) { aygit_.beklemeSiniriAyarla(ns); }

 private:
  VulkanAygit aygit_;
  std::unique_ptr<PencereYuzeyi> anaYuzey;
  std::unique_ptr<ViewportHedef> vpVarsayilan;
  PencereYuzeyi* aktifYuzey = nullptr;  // null only without a window
  ViewportHedef* aktifViewport = nullptr;
};

}  // namespace zerka

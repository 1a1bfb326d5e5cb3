#pragma once
// Surface and swap chain of one platform window, with two frames in flight.
#include <vk_mem_alloc.h>
#include <vulkan/vulkan.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "zerka/render/vulkan_aygit.h"

namespace zerka {

class Pencere;
class XPaylasimliSunum;

// Whether a window on a device of CPU type puts its frames through X shared memory instead of a
// swap chain (default yes, where the display allows it). Read when a window's surface is made.
bool paylasimliSunumIzni();
void paylasimliSunumIzniAyarla(bool izin);

// The swap-chain format of a surface offering `formatlar`: B8G8R8A8 or R8G8B8A8 UNORM in the sRGB
// colour space, so values written are shown unchanged; else the first offered.
VkFormat takasFormatiSec(const std::vector<VkSurfaceFormatKHR>& formatlar);

class PencereYuzeyi {
 public:
  PencereYuzeyi(VulkanAygit& aygit, Pencere& pencere);
  ~PencereYuzeyi();
  PencereYuzeyi(const PencereYuzeyi&) = delete;
  PencereYuzeyi& operator=(const PencereYuzeyi&) = delete;

  // Opens a frame: the command buffer to record into, or null when nothing can be drawn now.
  VkCommandBuffer kareBasla();
  // Begins the swap-chain pass on the open frame, clearing to (r, g, b, 1). With `alan`, a surface
  // that keeps the last frame shown (the shared-memory route) draws into that frame again: the
  // pass clears, draws and puts into the window only the rectangle `alan`, and the caller keeps
  // every drawing inside it. True when it does so; false for a whole frame.
  bool gecisBasla(float r, float g, float b, const VkRect2D* alan = nullptr);
  // Ends the pass, submits and presents; nothing when no frame is open. A frame not to be shown
  // (`goster` false) is submitted all the same, so that what it recorded runs, but its picture
  // does not reach the window: the swap chain keeps its image for the next frame, which draws
  // over it. The frame index stays, so the next frame begins only once this one has run.
  void kareBitir(bool goster = true);
  // Waits for the frame fences (not that of a frame still being recorded), then for the device to
  // be idle. True = idle.
  bool bekle();
  // Re-create the swap chain at the next frame begin.
  void boyutDegisti() { yenidenOlusturulacak_ = true; }

  uint32_t kareIndeksi() const { return kareIndeksi_; }
  VkExtent2D boyut() const { return boyut_; }
  VkRenderPass gecis() const { return takasGecisi_; }
  uint32_t goruntuSayisi() const {
    return paylasimli_ ? UCUSTAKI_KARE_SAYISI : static_cast<uint32_t>(takasGorselleri_.size());
  }
  // True when frames go through X shared memory rather than the swap chain.
  bool paylasimliMi() const { return paylasimli_ != nullptr; }
  VkFormat takasFormati() const { return takasFormati_; }

 private:
  void takasZinciriOlustur();
  void takasZinciriYenidenOlustur();
  void takasNesneleriniYokEt();
  void paylasimliHedefleriOlustur();
  void paylasimliHedefleriYokEt();
  void paylasimliSun(bool goster);

  VulkanAygit& aygit_;
  Pencere& pencere_;
  VkSurfaceKHR yuzey_ = VK_NULL_HANDLE;
  VkSwapchainKHR takasZinciri_ = VK_NULL_HANDLE;
  VkFormat takasFormati_ = VK_FORMAT_UNDEFINED;
  VkExtent2D boyut_{0, 0};
  std::vector<VkImage> takasGorselleri_;
  std::vector<VkImageView> takasGorunumler_;
  std::vector<VkFramebuffer> kareTamponlar_;
  VkRenderPass takasGecisi_ = VK_NULL_HANDLE;
  std::vector<VkSemaphore> sunumHazir_;
  VkCommandBuffer komutTamponlar_[UCUSTAKI_KARE_SAYISI] = {};
  VkSemaphore gorselHazir_[UCUSTAKI_KARE_SAYISI] = {};
  VkFence kareCiti_[UCUSTAKI_KARE_SAYISI] = {};
  uint32_t kareIndeksi_ = 0;
  uint32_t goruntuIndeksi_ = 0;
  bool kareAcik_ = false;
  // The open frame's image was acquired for it: its submission waits for the acquisition.
  bool goruntuYeniAlindi_ = false;
  // A frame that was not shown kept its swap-chain image: the next frame draws into it.
  bool goruntuElde_ = false;
  bool yenidenOlusturulacak_ = false;

  // The shared-memory route: an image, its framebuffer and a read-back buffer per frame in flight.
  std::unique_ptr<XPaylasimliSunum> paylasimli_;
  VkRenderPass paylasimliGecis_ = VK_NULL_HANDLE;
  // The same pass keeping the image's pixels outside its render area, for a frame drawn in part.
  VkRenderPass kismiGecis_ = VK_NULL_HANDLE;
  // The image the window shows (its pixels the last frame put there), -1 when none is known; the
  // open frame's rectangle when it is drawn in part.
  int32_t gosterilen_ = -1;
  bool kismi_ = false;
  VkRect2D kismiAlan_{};
  VkImage pGorsel_[UCUSTAKI_KARE_SAYISI] = {};
  VmaAllocation pTahsis_[UCUSTAKI_KARE_SAYISI] = {};
  VkImageView pGorunum_[UCUSTAKI_KARE_SAYISI] = {};
  VkFramebuffer pKare_[UCUSTAKI_KARE_SAYISI] = {};
  VkBuffer pOkuma_[UCUSTAKI_KARE_SAYISI] = {};
  VmaAllocation pOkumaTahsis_[UCUSTAKI_KARE_SAYISI] = {};
  void* pOkumaAdres_[UCUSTAKI_KARE_SAYISI] = {};
};

}  // namespace zerka

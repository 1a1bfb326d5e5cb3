#pragma once
// The process-wide Vulkan device: instance, GPU and queue, allocator, one-time submissions,
// the shared render passes, the retire list of buffers and the device-loss latch.
#include <vk_mem_alloc.h>
#include <vulkan/vulkan.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace zerka {

class Pencere;

// Frames the CPU may record ahead of the GPU.
inline constexpr uint32_t UCUSTAKI_KARE_SAYISI = 2;
// Default limit of every GPU wait (fences, acquisition, idle watchdog): 2 s.
inline constexpr uint64_t VARSAYILAN_BEKLEME_SINIRI_NS = 2'000'000'000ull;
// A wait that runs out is a busy device, not a lost one: the frame is skipped (or a blocking wait
// goes on) until the work ends. Only a device that stays busy this long, which no loaded machine
// reaches with the program's work, counts as lost; a driver's own loss report counts at once.
inline constexpr uint64_t VARSAYILAN_MESGUL_SINIRI_NS = 120'000'000'000ull;

// Compute work moved off the CPU pays only on a real GPU. A device of CPU type (a software
// driver) counts as not ready for it unless asked: by the setting below, or by this environment
// variable set to "1" (the tests set it, to run and compare both paths).
inline constexpr const char* CPU_AYGITINDA_HESAP_ORTAM = "ZERKA_CPU_AYGITINDA_HESAP";
inline constexpr const char* CPU_AYGITINDA_HESAP_AYARI = "performans.cpu_aygitinda_gpu_hesap";
// The process-wide choice; at start the environment variable's.
bool cpuAygitindaHesapIzni();
void cpuAygitindaHesapIzniAyarla(bool izin);

// Logs "Vulkan hatasi {} : {} ({}:{})" and aborts when `sonuc` is not VK_SUCCESS.
void vulkanSonucDenetle(VkResult sonuc, const char* cagri, const char* dosya, int satir);

// Where a checked call stands: its text and the source place. A shared helper that makes the call
// takes this from its caller, so a failure names the caller's call and place.
struct VkYer {
  const char* metin;
  const char* dosya;
  int satir;
};

inline void vulkanSonucDenetle(VkResult sonuc, const VkYer& yer) {
  vulkanSonucDenetle(sonuc, yer.metin, yer.dosya, yer.satir);
}

}  // namespace zerka

// Checks a creating or submitting Vulkan call; the call's own text goes into the message.
#define ZERKA_VK_KONTROL(cagri) ::zerka::vulkanSonucDenetle((cagri), #cagri, __FILE__, __LINE__)
// The text of a call that a shared helper makes for this place.
#define ZERKA_VK_YER(metin) (::zerka::VkYer{(metin), __FILE__, __LINE__})

namespace zerka {

// Loads the Vulkan driver on a thread of its own (an instance made for it alone), so that a
// window's start does its other work meanwhile; the next device made waits for it, then lets that
// instance go. Once a process: later calls do nothing.
void surucuyuOnYukle();
// Whether the driver was loaded ahead in this process.
bool surucuOnYuklendi();

class VulkanAygit {
 public:
  // Device able to present to `pencere` (and to windows like it).
  explicit VulkanAygit(Pencere& pencere);
  // Device without any window: no surface extensions, no presentation. Offscreen work only.
  VulkanAygit();
  ~VulkanAygit();
  VulkanAygit(const VulkanAygit&) = delete;
  VulkanAygit& operator=(const VulkanAygit&) = delete;

  VkInstance instance() const { return instance_; }
  VkPhysicalDevice fizikselAygit() const { return fizikselAygit_; }
  VkDevice aygit() const { return aygit_; }
  VkQueue grafikKuyrugu() const { return grafikKuyruk_; }
  uint32_t kuyrukAilesi() const { return kuyrukAilesi_; }
  VmaAllocator ayirici() const { return ayirici_; }
  VkCommandPool komutHavuzu() const { return komutHavuzu_; }
  const char* aygitAdi() const { return aygitAdi_; }
  VkSampler varsayilanOrnekleyici() const { return vpOrnekleyici_; }
  VkRenderPass viewportGecisi() const { return vpGecis_; }
  bool disBellekVar() const { return disBellekVar_; }
  uint64_t kareSayaci() const { return kareSayaci_; }
  // Immediate submissions (and upload batches) that finished; a device without a window has no
  // frames in flight, so each finished one means every earlier piece of work is done.
  uint64_t bitenGonderimSayisi() const { return bitenGonderim_; }
  bool topluYuklemeAcik() const { return topluYuklemeAcik_; }
  bool aygitKayip() const { return aygitKayip_.load(); }
  // The lock of the one queue: taken around every submission, present and idle wait on it, so
  // that a pool task may run compute work on the queue while the frame draws. Compute work holds
  // it until its fence has signalled, so a frame never waits for a fence behind a long dispatch.
  std::mutex& kuyrukKilidi() { return *kuyrukKilidi_; }
  bool sunumVar() const { return sunumVar_; }  // created for a window (swap chains possible)
  // A software device that runs on the CPU (lavapipe and the like).
  bool cpuAygiti() const { return aygitTuru_ == VK_PHYSICAL_DEVICE_TYPE_CPU; }
  // Whether work that has a CPU path should go to this device: not after a loss, and on a CPU
  // device only when cpuAygitindaHesapIzni() asks for it.
  bool hesapAktarimiHazir() const { return !aygitKayip() && (!cpuAygiti() || cpuAygitindaHesapIzni()); }
  // The validation layer runs on this device (only when asked: see vk_dogrulama.h).
  bool dogrulamaEtkin() const { return dogrulamaEtkin_; }

  // Limit of every GPU wait in nanoseconds; 2 s unless raised (CPU devices may need longer).
  uint64_t beklemeSiniri() const { return beklemeSiniriNs_; }
  void beklemeSiniriAyarla(uint64_t ns) { beklemeSiniriNs_ = ns; }

  // How long the device may stay busy (waits running out one after another) before it counts as
  // lost; two minutes unless changed.
  uint64_t mesgulSiniri() const { return mesgulSiniriNs_; }
  void mesgulSiniriAyarla(uint64_t ns) { mesgulSiniriNs_ = ns; }
  // A wait ran out: the device is busy from now (or still). True while it may go on waiting; false
  // once it has been busy for the limit, when the device-loss latch is set with `etiket`.
  bool zamanAsimi(const char* etiket);
  // A wait ended in time: the device is no longer busy.
  void mesgulBitti() { mesgulBaslangiciNs_.store(0); }
  // A wait has run out and the work has not ended since.
  bool mesgul() const { return mesgulBaslangiciNs_.load() != 0; }
  // Waits that ran out since the device was made (the window tells the person once it draws again).
  uint64_t zamanAsimiSayisi() const { return zamanAsimiSayisi_.load(); }
  // Waits for the fences with the wait limit, again and again while the device is only busy.
  // VK_SUCCESS, the driver's error, or VK_TIMEOUT once the busy limit latched the loss.
  VkResult citleriBekle(uint32_t sayi, const VkFence* citler, const char* etiket);
  // Whether the queue has run everything submitted to it so far, waited for within the wait limit
  // (once, never again and again). False while the device is busy (a time-out, counted as
  // `zamanAsimi` counts it) or once it is lost. The caller holds `kuyrukKilidi`, so that nothing
  // is queued between the answer and the caller's own submission.
  bool kuyrukBosaldi(const char* etiket);

  // Shared swap-chain pass, created for `format` on first request; every window must use that format.
  VkRenderPass swapchainGecisi(VkFormat format);

  // Records through `kaydet`, submits and waits for the fence. False when the device is lost (before
  // or during the wait); after a lost device nothing is recorded or submitted.
  bool anindaGonder(const std::function<void(VkCommandBuffer)>& kaydet);

  void topluYuklemeBasla();
  // Records a copy of `boyut` bytes; the staging buffer now belongs to the batch.
  void topluYuklemeyeEkle(VkBuffer kaynak, VmaAllocation kaynakTahsis, VkBuffer hedef, VkDeviceSize boyut);
  void topluYuklemeBitir();

  // Deferred destruction: freed once the frame counter moved on by more than two.
  void tamponBirak(VkBuffer tampon, VmaAllocation tahsis);
  size_t birakilanSayisi() const { return birakilanlar_.size(); }
  void kareIlerle();

  // Waits for the fences, then for the device to be idle under a watchdog. True = idle.
  bool bekle(const VkFence* citler, uint32_t sayi);
  // The device-loss latch: logs once, then stays set.
  void aygitKaybedildi(const char* etiket, VkResult sonuc);

 private:
  struct Birakilan {
    VkBuffer tampon;
    VmaAllocation tahsis;
    uint64_t kare;
  };
  struct Kaynak {
    VkBuffer tampon;
    VmaAllocation tahsis;
  };

  void kur(Pencere* pencere);
  void instanceOlustur(Pencere* pencere);
  void dogrulamaMesajlariniKur();
  void gpuSec(VkSurfaceKHR yuzey);
  void mantiksalAygitOlustur();
  void ayiriciOlustur();
  void komutNesneleriOlustur();
  void viewportGecisiOlustur();
  void birakilanlariSerbestBirak(bool hepsi);

  VkInstance instance_ = VK_NULL_HANDLE;
  VkDebugUtilsMessengerEXT debugMessenger_ = VK_NULL_HANDLE;
  VkPhysicalDevice fizikselAygit_ = VK_NULL_HANDLE;
  VkDevice aygit_ = VK_NULL_HANDLE;
  VkQueue grafikKuyruk_ = VK_NULL_HANDLE;
  uint32_t kuyrukAilesi_ = 0;
  char aygitAdi_[256] = {};
  VkPhysicalDeviceType aygitTuru_ = VK_PHYSICAL_DEVICE_TYPE_OTHER;
  VmaAllocator ayirici_ = VK_NULL_HANDLE;
  bool disBellekVar_ = false;
  VkRenderPass swapchainGecis_ = VK_NULL_HANDLE;
  VkFormat swapchainGecisFormat_ = VK_FORMAT_UNDEFINED;
  VkRenderPass vpGecis_ = VK_NULL_HANDLE;
  VkSampler vpOrnekleyici_ = VK_NULL_HANDLE;
  VkCommandPool komutHavuzu_ = VK_NULL_HANDLE;
  VkCommandBuffer transferKb_ = VK_NULL_HANDLE;
  VkFence transferCiti_ = VK_NULL_HANDLE;
  // The fence of an empty submission, which signals once everything queued before it has run
  // (`kuyrukBosaldi`); one that ran out is still in flight until it signals.
  VkFence bosalmaCiti_ = VK_NULL_HANDLE;
  bool bosalmaUcusta_ = false;
  bool topluYuklemeAcik_ = false;
  uint32_t topluKopyaSayisi_ = 0;
  std::vector<Kaynak> topluKaynaklar_;
  std::vector<Birakilan> birakilanlar_;
  uint64_t kareSayaci_ = 0;
  uint64_t bitenGonderim_ = 0;
  std::atomic<bool> aygitKayip_{false};
  // Shared with the idle-wait thread, which may outlive a wait that timed out.
  std::shared_ptr<std::mutex> kuyrukKilidi_ = std::make_shared<std::mutex>();
  bool sunumVar_ = false;
  bool dogrulamaEtkin_ = false;
  uint64_t beklemeSiniriNs_ = VARSAYILAN_BEKLEME_SINIRI_NS;
  uint64_t mesgulSiniriNs_ = VARSAYILAN_MESGUL_SINIRI_NS;
  // Since when the device is busy (steady clock, ns); 0 while it is not. Atomic: a pool task may
  // wait (compute work) while the frame does.
  std::atomic<int64_t> mesgulBaslangiciNs_{0};
  std::atomic<uint64_t> zamanAsimiSayisi_{0};
};

}  // namespace zerka

/*
 * Sets up one Vulkan device and runs its uploads, waits and teardown. kur goes from instance to
 * GPU choice, logical device, allocator, command objects and viewport pass, each step using
 * handles from the ones before. Immediate sends and batched uploads share one command buffer and
 * one fence, so an open batch is submitted before an immediate send. Waits run in limited slices;
 * a failed wait or too long a busy time sets aygitKayip_, after which these methods submit and
 * wait no more. Retired buffers are held for a few frames or until the device is idle.
 */
#include "zerka/render/vulkan_aygit.h"

#include <GLFW/glfw3.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "vk_yardim.h"
#include "zerka/cekirdek/ayar.h"
#include "zerka/cekirdek/dogrula.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/platform/pencere.h"
#include "zerka/render/vk_dogrulama.h"

namespace zerka {

namespace {
// A plain pointer without a lock: set it while no other thread makes checked calls. Null means no
// observer.
VkKontrolGozlemcisi g_kontrolGozlemcisi = nullptr;
}  // namespace

void vkKontrolGozlemcisiAyarla(VkKontrolGozlemcisi gozlemci) { g_kontrolGozlemcisi = gozlemci; }

// The observer runs before the result is tested, so it sees successful calls too. Every result but
// VK_SUCCESS ends the process, even codes that are not errors, such as VK_TIMEOUT; a call whose
// other results can be handled must be tested by its caller.
void vulkanSonucDenetle(VkResult sonuc, const char* cagri, const char* dosya, int satir) {
  if (g_kontrolGozlemcisi) g_kontrolGozlemcisi(cagri, dosya, satir);
  if (sonuc == VK_SUCCESS) return;
  gunlukHata("Vulkan hatasi {} : {} ({}:{})", static_cast<int>(sonuc), cagri, dosya, satir);
  std::abort();
}

namespace {

// Needs no instance, so it can run before vkCreateInstance, which would fail on a layer that is
// not installed.
bool katmanVar(const char* ad) {
  uint32_t sayi = 0;
  vkEnumerateInstanceLayerProperties(&sayi, nullptr);
  std::vector<VkLayerProperties> katmanlar(sayi);
  vkEnumerateInstanceLayerProperties(&sayi, katmanlar.data());
  for (const auto& k : katmanlar) {
    if (std::strcmp(k.layerName, ad) == 0) return true;
  }
  return false;
}

bool uzantiVar(const std::vector<VkExtensionProperties>& uzantilar, const char* ad) {
  for (const auto& u : uzantilar) {
    if (std::strcmp(u.extensionName, ad) == 0) return true;
  }
  return false;
}

// Validation reports that count as faults: every error, and the warnings about misuse (the layer's
// validation type; performance hints do not count).
std::atomic<uint64_t> g_dogrulamaHataSayisi{0};
// Guards the text below. The count is atomic and can be read without it.
std::mutex g_dogrulamaKilidi;
std::string g_sonDogrulamaHatasi;

// Vulkan calls this on whichever thread made the offending call, possibly on several at once. A
// performance warning is logged but not counted, a validation warning is logged and counted, and
// an error counts whatever its type.
VKAPI_ATTR VkBool32 VKAPI_CALL dogrulamaMesaji(VkDebugUtilsMessageSeverityFlagBitsEXT onem,
                                               VkDebugUtilsMessageTypeFlagsEXT tur,
                                               const VkDebugUtilsMessengerCallbackDataEXT* veri, void*) {
  if (veri == nullptr || veri->pMessage == nullptr) return VK_FALSE;
  const bool hata = (onem & VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT) != 0;
  const bool kotuKullanim = (onem & VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT) != 0 &&
                            (tur & VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT) != 0;
  if (hata) {
    gunlukHata("[vk-validation] {}", veri->pMessage);
  } else if (onem & VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT) {
    gunlukUyari("[vk-validation] {}", veri->pMessage);
  }
  if (hata || kotuKullanim) {
    std::lock_guard kilit(g_dogrulamaKilidi);
    // The text is stored before the count goes up, so a reader who sees the new count and then
    // asks for the text gets this message or a later one.
    g_sonDogrulamaHatasi = veri->pMessage;
    g_dogrulamaHataSayisi.fetch_add(1);
  }
  // VK_FALSE lets the Vulkan call that raised the message carry on; VK_TRUE would abort it.
  return VK_FALSE;
}

// Used twice: chained to the instance's create info, and for the lasting messenger. Information
// and verbose messages are not requested, so the callback has no branch for them.
VkDebugUtilsMessengerCreateInfoEXT dogrulamaMesajciBilgisi() {
  VkDebugUtilsMessengerCreateInfoEXT bilgi{};
  bilgi.sType = VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CREATE_INFO_EXT;
  bilgi.messageSeverity =
      VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT;
  bilgi.messageType = VK_DEBUG_UTILS_MESSAGE_TYPE_GENERAL_BIT_EXT |
                      VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT |
                      VK_DEBUG_UTILS_MESSAGE_TYPE_PERFORMANCE_BIT_EXT;
  bilgi.pfnUserCallback = dogrulamaMesaji;
  return bilgi;
}

#ifdef NDEBUG
constexpr bool HATA_AYIKLAMA_DERLEMESI = false;
#else
constexpr bool HATA_AYIKLAMA_DERLEMESI = true;
#endif

DogrulamaIstegi buSureciIstegi() { return dogrulamaIstegi(std::getenv(VK_DOGRULAMA_ORTAM), HATA_AYIKLAMA_DERLEMESI); }

bool dogrulamaZorunlu() { return buSureciIstegi() == DogrulamaIstegi::Zorunlu; }

}  // namespace

// The environment value wins over the build type. "1" demands the layer and "0" turns it off even
// in a debug build. Unset or any other text, such as "yes", falls back to the build: a debug build
// uses the layer if it is installed, a release build does not.
DogrulamaIstegi dogrulamaIstegi(const char* ortamDegeri, bool hataAyiklamaDerlemesi) {
  if (ortamDegeri != nullptr && std::strcmp(ortamDegeri, "1") == 0) return DogrulamaIstegi::Zorunlu;
  if (ortamDegeri != nullptr && std::strcmp(ortamDegeri, "0") == 0) return DogrulamaIstegi::Kapali;
  return hataAyiklamaDerlemesi ? DogrulamaIstegi::Kuruluysa : DogrulamaIstegi::Kapali;
}

namespace {
// Read from the environment once, while the program's globals are set up. Later changes go through
// cpuAygitindaHesapIzniAyarla.
std::atomic<bool> g_cpuAygitindaHesap{[] {
  const char* d = std::getenv(CPU_AYGITINDA_HESAP_ORTAM);
  return d != nullptr && std::strcmp(d, "1") == 0;
}()};

// The choice as a user setting (once per process).
void hesapAyariniKaydet() {
  ayar::AyarSistemi& sistem = ayar::AyarSistemi::ornek();
  // A second device in the same process finds the key and leaves the registered setting alone.
  if (sistem.bul(CPU_AYGITINDA_HESAP_AYARI)) return;
  ayar::AyarTanim t;
  t.anahtar = CPU_AYGITINDA_HESAP_AYARI;
  t.kategori = "Performans";
  t.etiket = "CPU aygıtında GPU hesabı";
  t.aciklama = "Yazılım Vulkan sürücüsünde de hesapları GPU yoluna gönder (genelde CPU yolundan yavaştır)";
  t.tur = ayar::AyarTuru::Bool;
  // The start value (the environment's) is the default, so a test run's choice is no user change.
  t.varsayilan = cpuAygitindaHesapIzni();
  // Both functions go straight to the atomic, so the setting keeps no copy that could differ from
  // what cpuAygitindaHesapIzni returns.
  t.al = [] { return ayar::AyarDeger(cpuAygitindaHesapIzni()); };
  t.ata = [](const ayar::AyarDeger& d) { cpuAygitindaHesapIzniAyarla(d.b); };
  sistem.kaydet(std::move(t));
}
}  // namespace

bool cpuAygitindaHesapIzni() { return g_cpuAygitindaHesap.load(); }
void cpuAygitindaHesapIzniAyarla(bool izin) { g_cpuAygitindaHesap.store(izin); }

uint64_t vkDogrulamaHataSayisi() { return g_dogrulamaHataSayisi.load(); }

// Returns a copy made under the lock, since a message on another thread may replace the text at
// any moment.
std::string vkSonDogrulamaHatasi() {
  std::lock_guard kilit(g_dogrulamaKilidi);
  return g_sonDogrulamaHatasi;
}

namespace {
// The loading thread and its instance; the instance keeps the driver loaded until a device's own
// instance holds it.
struct OnYukleyici {
  std::thread is;
  VkInstance instance = VK_NULL_HANDLE;
  bool yuklendi = false;

  // The join comes first because the thread writes instance without a lock; only after it has
  // ended is the value complete and visible here. Calling this twice does no harm, as the thread
  // is then no longer joinable and the handle is null.
  void bitir() {
    if (is.joinable()) is.join();
    if (instance != VK_NULL_HANDLE) vkDestroyInstance(instance, nullptr);
    instance = VK_NULL_HANDLE;
  }
  // A process that made no device after all still ends the thread.
  ~OnYukleyici() { bitir(); }
};
std::mutex g_onYuklemeKilidi;
OnYukleyici g_onYukleyici;

// Holds the lock during the join. That cannot deadlock, because the loading thread never takes
// this lock.
void onYuklemeyiBitir() {
  std::lock_guard kilit(g_onYuklemeKilidi);
  g_onYukleyici.bitir();
}
}  // namespace

// Starts loading the driver in the background, so that the instance made later finds it in memory.
// The flag is never cleared, so there is one preload per process, even after the first device has
// ended it.
void surucuyuOnYukle() {
  std::lock_guard kilit(g_onYuklemeKilidi);
  if (g_onYukleyici.yuklendi) return;
  g_onYukleyici.yuklendi = true;
  g_onYukleyici.is = std::thread([] {
    VkApplicationInfo uyg{};
    uyg.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
    uyg.apiVersion = VK_API_VERSION_1_3;
    VkInstanceCreateInfo bilgi{};
    bilgi.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
    bilgi.pApplicationInfo = &uyg;
    // No driver is no fault here: the device made next says so.
    if (vkCreateInstance(&bilgi, nullptr, &g_onYukleyici.instance) != VK_SUCCESS)
      g_onYukleyici.instance = VK_NULL_HANDLE;
  });
}

// True once the preload was started, whether or not it has finished or found a driver.
bool surucuOnYuklendi() {
  std::lock_guard kilit(g_onYuklemeKilidi);
  return g_onYukleyici.yuklendi;
}

// With a window, the chosen queue family must also be able to present.
VulkanAygit::VulkanAygit(Pencere& pencere) { kur(&pencere); }

// Without a window there is no surface, no swapchain extension and no present check: the device
// can only draw off screen.
VulkanAygit::VulkanAygit() { kur(nullptr); }

void VulkanAygit::kur(Pencere* pencere) {
  sunumVar_ = pencere != nullptr;
  instanceOlustur(pencere);
  // Only now does the device's own instance hold the driver. Ending the preload earlier could
  // unload it and waste the work.
  onYuklemeyiBitir();
  // This surface serves only to ask which queue families can present to the window, and is
  // destroyed again right after the choice.
  VkSurfaceKHR geciciYuzey = VK_NULL_HANDLE;
  if (pencere) {
    GLFWwindow* hwnd = pencere->hwnd;
    ZERKA_VK_KONTROL(glfwCreateWindowSurface(instance_, hwnd, nullptr, &geciciYuzey));
  }
  gpuSec(geciciYuzey);
  if (geciciYuzey) vkDestroySurfaceKHR(instance_, geciciYuzey, nullptr);
  mantiksalAygitOlustur();
  ayiriciOlustur();
  komutNesneleriOlustur();
  viewportGecisiOlustur();
  hesapAyariniKaydet();
  gunlukBilgi("Vulkan aygit hazir: {}", aygitAdi_);
  if (cpuAygiti())
    gunlukBilgi("Vulkan aygiti CPU turunde: hesaplar {}", cpuAygitindaHesapIzni() ? "yine de GPU yolunda (ayar)" : "CPU yolunda");
}

void VulkanAygit::instanceOlustur(Pencere* pencere) {
  VkApplicationInfo uyg{};
  uyg.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
  uyg.pApplicationName = "Zerkon Engineering Platform";
  uyg.applicationVersion = VK_MAKE_VERSION(0, 2, 0);
  uyg.pEngineName = "ZerkaMotor";
  uyg.engineVersion = VK_MAKE_VERSION(0, 2, 0);
  uyg.apiVersion = VK_API_VERSION_1_3;

  // A window needs the surface extensions of its windowing system; without one, none.
  std::vector<const char*> uzantilar;
  if (pencere) {
    uint32_t sayi = 0;
    const char** glfwUzantilari = glfwGetRequiredInstanceExtensions(&sayi);
    uzantilar.assign(glfwUzantilari, glfwUzantilari + sayi);
  }
  const char* katman = "VK_LAYER_KHRONOS_validation";
  const DogrulamaIstegi istek = buSureciIstegi();
  // The layer list is queried only when validation is wanted. A demanded but absent layer trips
  // the assert, while the "if installed" request quietly goes on without it.
  const bool dogrulama = istek != DogrulamaIstegi::Kapali && katmanVar(katman);
  ZERKA_ASSERT(dogrulama || istek != DogrulamaIstegi::Zorunlu, "Vulkan dogrulama katmani bulunamadi");
  dogrulamaEtkin_ = dogrulama;
  if (dogrulama) {
    // The messenger functions come from this extension, which is requested only together with the
    // layer.
    uzantilar.push_back(VK_EXT_DEBUG_UTILS_EXTENSION_NAME);
    gunlukBilgi("Vulkan dogrulama katmani etkin");
  }
  // The messenger also watches the instance's own creation and destruction.
  const VkDebugUtilsMessengerCreateInfoEXT mesajci = dogrulamaMesajciBilgisi();

  VkInstanceCreateInfo bilgi{};
  bilgi.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
  bilgi.pApplicationInfo = &uyg;
  bilgi.enabledExtensionCount = static_cast<uint32_t>(uzantilar.size());
  bilgi.ppEnabledExtensionNames = uzantilar.data();
  bilgi.enabledLayerCount = dogrulama ? 1 : 0;
  bilgi.ppEnabledLayerNames = dogrulama ? &katman : nullptr;
  // Vulkan reads the chained structure during the call, so it has to be alive until
  // vkCreateInstance returns.
  bilgi.pNext = dogrulama ? &mesajci : nullptr;
  ZERKA_VK_KONTROL(vkCreateInstance(&bilgi, nullptr, &instance_));
  if (dogrulama) dogrulamaMesajlariniKur();
}

// The lasting messenger covers the time between the instance's creation and its destruction. When
// it cannot be set up, the run goes on without it unless validation was demanded.
void VulkanAygit::dogrulamaMesajlariniKur() {
  // An extension function is not exported by the loader, so its address has to be fetched from the
  // instance and may be null.
  auto olustur = reinterpret_cast<PFN_vkCreateDebugUtilsMessengerEXT>(
      vkGetInstanceProcAddr(instance_, "vkCreateDebugUtilsMessengerEXT"));
  ZERKA_ASSERT(olustur || !dogrulamaZorunlu(), "Vulkan dogrulama mesajcisi kurulamadi");
  if (!olustur) return;
  const VkDebugUtilsMessengerCreateInfoEXT bilgi = dogrulamaMesajciBilgisi();
  if (olustur(instance_, &bilgi, nullptr, &debugMessenger_) != VK_SUCCESS) {
    debugMessenger_ = VK_NULL_HANDLE;
    ZERKA_ASSERT(!dogrulamaZorunlu(), "Vulkan dogrulama mesajcisi kurulamadi");
    return;
  }
  gunlukBilgi("Vulkan debug messenger kuruldu (validation uyarilari gunluge)");
}

// Looks in each GPU for the first queue family that can do graphics and, when a surface is given,
// also present to it. The same family later serves drawing, uploads and presenting, so a GPU that
// offers these only in separate families is passed over.
void VulkanAygit::gpuSec(VkSurfaceKHR yuzey) {
  uint32_t sayi = 0;
  ZERKA_VK_KONTROL(vkEnumeratePhysicalDevices(instance_, &sayi, nullptr));
  ZERKA_ASSERT(sayi > 0, "Vulkan destekleyen GPU bulunamadi");
  std::vector<VkPhysicalDevice> aygitlar(sayi);
  ZERKA_VK_KONTROL(vkEnumeratePhysicalDevices(instance_, &sayi, aygitlar.data()));

  // The first discrete GPU wins; without one, the first suitable GPU of any kind.
  int enIyi = -1;
  for (VkPhysicalDevice aday : aygitlar) {
    uint32_t aileSayisi = 0;
    vkGetPhysicalDeviceQueueFamilyProperties(aday, &aileSayisi, nullptr);
    std::vector<VkQueueFamilyProperties> aileler(aileSayisi);
    vkGetPhysicalDeviceQueueFamilyProperties(aday, &aileSayisi, aileler.data());
    // Signed and wider than the index, so that -1 can stand for "none found".
    int64_t aile = -1;
    for (uint32_t i = 0; i < aileSayisi; ++i) {
      if ((aileler[i].queueFlags & VK_QUEUE_GRAPHICS_BIT) == 0) continue;
      if (yuzey) {
        VkBool32 sunar = VK_FALSE;
        // A failed query counts as "cannot present", so one odd GPU does not stop the search.
        if (vkGetPhysicalDeviceSurfaceSupportKHR(aday, i, yuzey, &sunar) != VK_SUCCESS) sunar = VK_FALSE;
        if (!sunar) continue;
      }
      aile = i;
      break;
    }
    if (aile < 0) continue;
    VkPhysicalDeviceProperties ozellik;
    vkGetPhysicalDeviceProperties(aday, &ozellik);
    const int puan = ozellik.deviceType == VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU ? 1000 : 100;
    // Strictly greater, so the first of equals stays. With an integrated GPU (100), a discrete one
    // (1000) and another discrete one (1000), the choice moves to the second and remains there. A
    // lone software device scores 100, which still beats the starting -1.
    if (puan > enIyi) {
      enIyi = puan;
      fizikselAygit_ = aday;
      kuyrukAilesi_ = static_cast<uint32_t>(aile);
      aygitTuru_ = ozellik.deviceType;
      std::strncpy(aygitAdi_, ozellik.deviceName, sizeof(aygitAdi_) - 1);
      // strncpy writes no terminator when the name fills the space, so the last byte is set by
      // hand.
      aygitAdi_[sizeof(aygitAdi_) - 1] = '\0';
    }
  }
  ZERKA_ASSERT(fizikselAygit_ != VK_NULL_HANDLE, "Uygun GPU kuyrugu bulunamadi");
}

// Creates the device with a single queue. Every submission goes through that queue, which is why
// the methods here share kuyrukKilidi_.
void VulkanAygit::mantiksalAygitOlustur() {
  const float oncelik = 1.0f;
  VkDeviceQueueCreateInfo kuyruk{};
  kuyruk.sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO;
  kuyruk.queueFamilyIndex = kuyrukAilesi_;
  kuyruk.queueCount = 1;
  kuyruk.pQueuePriorities = &oncelik;

  uint32_t sayi = 0;
  vkEnumerateDeviceExtensionProperties(fizikselAygit_, nullptr, &sayi, nullptr);
  std::vector<VkExtensionProperties> mevcut(sayi);
  vkEnumerateDeviceExtensionProperties(fizikselAygit_, nullptr, &sayi, mevcut.data());

  std::vector<const char*> uzantilar;
  if (sunumVar_) uzantilar.push_back(VK_KHR_SWAPCHAIN_EXTENSION_NAME);
  // Shared textures with other graphics APIs do not exist on this platform.
  disBellekVar_ =
      uzantiVar(mevcut, "VK_KHR_external_memory_win32") && uzantiVar(mevcut, "VK_KHR_win32_keyed_mutex");
  // vkCreateDevice fails on an extension the GPU does not list, so this pair is requested only
  // when both were found.
  if (disBellekVar_) {
    uzantilar.push_back("VK_KHR_external_memory_win32");
    uzantilar.push_back("VK_KHR_win32_keyed_mutex");
  }

  VkPhysicalDeviceFeatures ozellikler{};
  // Vulkan allows line or point fill, line widths other than 1.0 and points larger than 1.0 only
  // when these features were enabled at device creation.
  ozellikler.fillModeNonSolid = VK_TRUE;
  ozellikler.wideLines = VK_TRUE;
  ozellikler.largePoints = VK_TRUE;

  VkDeviceCreateInfo bilgi{};
  bilgi.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO;
  bilgi.queueCreateInfoCount = 1;
  bilgi.pQueueCreateInfos = &kuyruk;
  bilgi.enabledExtensionCount = static_cast<uint32_t>(uzantilar.size());
  bilgi.ppEnabledExtensionNames = uzantilar.data();
  bilgi.pEnabledFeatures = &ozellikler;
  ZERKA_VK_KONTROL(vkCreateDevice(fizikselAygit_, &bilgi, nullptr, &aygit_));
  vkGetDeviceQueue(aygit_, kuyrukAilesi_, 0, &grafikKuyruk_);
}

void VulkanAygit::ayiriciOlustur() {
  VmaAllocatorCreateInfo bilgi{};
  bilgi.physicalDevice = fizikselAygit_;
  bilgi.device = aygit_;
  bilgi.instance = instance_;
  // Matches the version the instance was created for, which tells the allocator what functions it
  // may call.
  bilgi.vulkanApiVersion = VK_API_VERSION_1_3;
  ZERKA_VK_KONTROL(vmaCreateAllocator(&bilgi, &ayirici_));
}

// One command buffer and one fence serve both immediate sends and batches. The second fence is
// kept for kuyrukBosaldi, so its empty submission never disturbs a transfer. Both start
// unsignalled because each is submitted before it is waited on.
void VulkanAygit::komutNesneleriOlustur() {
  komutHavuzu_ = komutHavuzuOlustur(
      aygit_, kuyrukAilesi_, ZERKA_VK_YER("vkCreateCommandPool(aygit_, &havuz, nullptr, &komutHavuzu_)"));
  komutTamponlariAyir(aygit_, komutHavuzu_, 1, &transferKb_,
                      ZERKA_VK_YER("vkAllocateCommandBuffers(aygit_, &tKb, &transferKb_)"));
  transferCiti_ =
      citOlustur(aygit_, 0, ZERKA_VK_YER("vkCreateFence(aygit_, &tCit, nullptr, &transferCiti_)"));
  bosalmaCiti_ = citOlustur(aygit_, 0, ZERKA_VK_YER("vkCreateFence(aygit_, &bCit, nullptr, &bosalmaCiti_)"));
}

void VulkanAygit::viewportGecisiOlustur() {
  GecisTanimi t{};
  // The formats must equal those ViewportHedef gives its images, or its framebuffers would not fit
  // this pass.
  t.renkFormati = VK_FORMAT_R8G8B8A8_SRGB;
  // The pass itself moves the image to the layout for sampling, so neither the UI nor
  // renkAlaniniKopyala needs a barrier for that after drawing.
  t.renkSonDuzen = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
  t.derinlikFormati = VK_FORMAT_D32_SFLOAT_S8_UINT;
  t.stencilYukle = VK_ATTACHMENT_LOAD_OP_CLEAR;
  // Drawing waits until fragment shaders have finished sampling the image of the previous frame;
  // otherwise the clear could overwrite pixels still being read.
  t.bagimliliklar[0] =
      bagimlilik(VK_SUBPASS_EXTERNAL, 0, VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, VK_ACCESS_SHADER_READ_BIT,
                 VK_PIPELINE_STAGE_EARLY_FRAGMENT_TESTS_BIT | VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT,
                 VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT | VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT);
  // The other direction: shaders that sample the image later wait for the colour writes of this
  // pass.
  t.bagimliliklar[1] = bagimlilik(0, VK_SUBPASS_EXTERNAL, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT,
                                  VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT, VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT,
                                  VK_ACCESS_SHADER_READ_BIT);
  vpGecis_ = gecisOlustur(aygit_, t, ZERKA_VK_YER("vkCreateRenderPass(aygit_, &rp, nullptr, &vpGecis_)"));

  VkSamplerCreateInfo s{};
  s.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO;
  s.magFilter = VK_FILTER_LINEAR;
  s.minFilter = VK_FILTER_LINEAR;
  s.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
  // Clamping keeps linear filtering at the border from blending in pixels of the opposite edge.
  s.addressModeU = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
  s.addressModeV = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
  s.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
  s.mipLodBias = 0.0f;
  s.minLod = 0.0f;
  s.maxLod = 1.0f;
  s.anisotropyEnable = VK_FALSE;
  s.compareEnable = VK_FALSE;
  s.borderColor = VK_BORDER_COLOR_FLOAT_TRANSPARENT_BLACK;
  s.unnormalizedCoordinates = VK_FALSE;
  ZERKA_VK_KONTROL(vkCreateSampler(aygit_, &s, nullptr, &vpOrnekleyici_));
}

// A free function, so the description can be had without a device; swapchainGecisi makes its pass
// from it.
GecisTanimi swapchainGecisTanimi(VkFormat format) {
  GecisTanimi t{};
  t.renkFormati = format;
  t.renkSonDuzen = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
  // Only the UI is drawn into a window's image (the 3D view has its own target with depth), so the
  // pass has no depth attachment: no depth image to clear each frame, and a software device can
  // take its faster path for passes that have a colour attachment alone.
  t.derinlikFormati = VK_FORMAT_UNDEFINED;
  t.stencilYukle = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
  // A submission that waits for the acquired image at the colour output stage chains with this
  // dependency, so the layout change does not start before the image is available.
  t.bagimliliklar[0] =
      bagimlilik(VK_SUBPASS_EXTERNAL, 0, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT,
                 VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT,
                 VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT);
  // No later access is named, because presenting is ordered by a semaphore and not by this
  // dependency.
  t.bagimliliklar[1] = bagimlilik(0, VK_SUBPASS_EXTERNAL, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT,
                                  VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, 0);
  return t;
}

// The pass is made on first use and then shared by all windows. The first format asked for becomes
// the fixed one, and a later call with another format trips the assert.
VkRenderPass VulkanAygit::swapchainGecisi(VkFormat format) {
  if (swapchainGecis_ == VK_NULL_HANDLE) {
    swapchainGecisFormat_ = format;
    const GecisTanimi t = swapchainGecisTanimi(format);
    swapchainGecis_ =
        gecisOlustur(aygit_, t, ZERKA_VK_YER("vkCreateRenderPass(aygit_, &rp, nullptr, &swapchainGecis_)"));
  }
  ZERKA_ASSERT(format == swapchainGecisFormat_, "Tüm pencereler aynı swapchain formatını paylaşmalı");
  return swapchainGecis_;
}

// Records through the callback, submits, and returns when the GPU has finished. The callback must
// not call this method or the batch methods, since they use the same command buffer. On false the
// callback may not have run, or its work may still be running, so resources it used must not be
// freed at once.
bool VulkanAygit::anindaGonder(const std::function<void(VkCommandBuffer)>& kaydet) {
  // A lost device may still own the command buffer and fence of an earlier submission: touch neither.
  if (aygitKayip_) return false;
  // The reset below would throw away the copies already recorded in an open batch, so these are
  // submitted first. That can itself lose the device, hence the second test.
  if (topluYuklemeAcik_) topluYuklemeBitir();
  if (aygitKayip_) return false;

  VkCommandBuffer kb = transferKb_;
  vkResetCommandBuffer(kb, 0);
  tekSeferlikBasla(kb, ZERKA_VK_YER("vkBeginCommandBuffer(kb, &baslat)"));
  kaydet(kb);
  ZERKA_VK_KONTROL(vkEndCommandBuffer(kb));

  VkResult sonuc;
  {
    // The lock covers the wait as well as the submit, so other users of the queue are held up
    // until this work is done.
    std::lock_guard<std::mutex> kilit(*kuyrukKilidi_);
    sonuc = gonderVeBekle(aygit_, grafikKuyruk_, kb, transferCiti_, beklemeSiniriNs_,
                          ZERKA_VK_YER("vkQueueSubmit(grafikKuyruk_, 1, &gonder, transferCiti_)"));
    // A first timeout may only mean a busy GPU, for instance with a long compute job. The same
    // fence is waited for again, without a second submission, until it signals or the busy limit
    // is reached.
    if (sonuc == VK_TIMEOUT && zamanAsimi("anindaGonder"))
      sonuc = citleriBekle(1, &transferCiti_, "anindaGonder");
    if (sonuc == VK_SUCCESS) mesgulBitti();
  }
  if (sonuc != VK_SUCCESS) {
    aygitKaybedildi("anindaGonder", sonuc);
    return false;
  }
  ++bitenGonderim_;
  return true;
}

// Calling this with a batch already open changes nothing, so the copies simply join that batch.
void VulkanAygit::topluYuklemeBasla() {
  if (topluYuklemeAcik_ || aygitKayip_) return;
  vkResetCommandBuffer(transferKb_, 0);
  tekSeferlikBasla(transferKb_, ZERKA_VK_YER("vkBeginCommandBuffer(transferKb_, &baslat)"));
  topluYuklemeAcik_ = true;
  topluKopyaSayisi_ = 0;
}

// Needs an open batch, as it records into the command buffer without a test. The batch takes over
// the source buffer and destroys it after the submission, so the caller must not free it. The copy
// covers the first boyut bytes of both buffers, and the target must stay alive until
// topluYuklemeBitir.
void VulkanAygit::topluYuklemeyeEkle(VkBuffer kaynak, VmaAllocation kaynakTahsis, VkBuffer hedef,
                                     VkDeviceSize boyut) {
  VkBufferCopy kopya{0, 0, boyut};
  vkCmdCopyBuffer(transferKb_, kaynak, hedef, 1, &kopya);
  topluKaynaklar_.push_back({kaynak, kaynakTahsis});
  ++topluKopyaSayisi_;
}

void VulkanAygit::topluYuklemeBitir() {
  if (!topluYuklemeAcik_) return;
  // Cleared before the submission, so the batch counts as closed however the wait ends.
  topluYuklemeAcik_ = false;
  ZERKA_VK_KONTROL(vkEndCommandBuffer(transferKb_));
  // Stays true when nothing was submitted, either because the batch is empty or because the device
  // was lost before. The GPU never saw the copies then, so the sources can be destroyed.
  bool serbest = true;
  if (topluKopyaSayisi_ > 0 && !aygitKayip_) {
    VkResult sonuc;
    {
      std::lock_guard<std::mutex> kilit(*kuyrukKilidi_);
      sonuc = gonderVeBekle(aygit_, grafikKuyruk_, transferKb_, transferCiti_, beklemeSiniriNs_,
                            ZERKA_VK_YER("vkQueueSubmit(grafikKuyruk_, 1, &gonder, transferCiti_)"));
      if (sonuc == VK_TIMEOUT && zamanAsimi("topluYuklemeBitir"))
        sonuc = citleriBekle(1, &transferCiti_, "topluYuklemeBitir");
      if (sonuc == VK_SUCCESS) mesgulBitti();
    }
    if (sonuc != VK_SUCCESS) {
      aygitKaybedildi("topluYuklemeBitir", sonuc);
      serbest = false;
    } else {
      ++bitenGonderim_;
    }
  }
  // After a failed wait the GPU may still read the staging buffers: they stay with the lost device.
  if (serbest) {
    for (const Kaynak& k : topluKaynaklar_) vmaDestroyBuffer(ayirici_, k.tampon, k.tahsis);
  }
  // After a failure this only forgets the handles; the buffers themselves are not destroyed.
  topluKaynaklar_.clear();
  topluKopyaSayisi_ = 0;
}

// Hands over a buffer that frames in flight may still use. It is stamped with the current frame
// number, and the caller must not touch it again.
void VulkanAygit::tamponBirak(VkBuffer tampon, VmaAllocation tahsis) {
  if (tampon == VK_NULL_HANDLE) return;
  birakilanlar_.push_back({tampon, tahsis, kareSayaci_});
}

// Must be called once per frame: the counter is the only clock that releases retired buffers while
// no full wait takes place.
void VulkanAygit::kareIlerle() {
  ++kareSayaci_;
  birakilanlariSerbestBirak(false);
}

void VulkanAygit::birakilanlariSerbestBirak(bool hepsi) {
  if (birakilanlar_.empty()) return;
  size_t yaz = 0;
  for (size_t i = 0; i < birakilanlar_.size(); ++i) {
    const Birakilan& b = birakilanlar_[i];
    // A buffer retired in frame 5 stays through frames 6 and 7 (differences 1 and 2) and is
    // destroyed when the counter reaches 8.
    if (hepsi || kareSayaci_ - b.kare > 2) {
      vmaDestroyBuffer(ayirici_, b.tampon, b.tahsis);
    } else {
      // Survivors move to the front in their old order. yaz never passes i, so no entry is
      // overwritten before it was read.
      birakilanlar_[yaz++] = b;
    }
  }
  birakilanlar_.resize(yaz);
}

// Waits for the given fences, if any, and then for the whole device. True means that the GPU is
// idle and every retired buffer has been released; false means that the device is lost or was
// never made, and nothing it uses may be destroyed.
bool VulkanAygit::bekle(const VkFence* citler, uint32_t sayi) {
  if (aygit_ == VK_NULL_HANDLE || aygitKayip_) return false;
  if (sayi > 0 && citler != nullptr) {
    const VkResult sonuc = citleriBekle(sayi, citler, "bekle/fence");
    if (sonuc != VK_SUCCESS) {
      aygitKaybedildi("bekle/fence", sonuc);
      return false;
    }
  }
  // The idle wait runs on a detached thread, so a hung driver cannot block the caller for good.
  auto durum = std::make_shared<std::promise<VkResult>>();
  std::future<VkResult> sonucGelecek = durum->get_future();
  // The thread captures copies instead of this, because it may outlive the object when the wait is
  // given up. It takes the queue lock since Vulkan forbids any use of the queues during
  // vkDeviceWaitIdle. A hung driver keeps that lock for good, so code must test aygitKayip_ before
  // locking.
  std::thread([durum, aygit = aygit_, kilit = kuyrukKilidi_] {
    std::lock_guard<std::mutex> k(*kilit);
    durum->set_value(vkDeviceWaitIdle(aygit));
  }).detach();
  // A busy device is waited for piece by piece; only one busy for the limit counts as hung.
  while (sonucGelecek.wait_for(std::chrono::nanoseconds(beklemeSiniriNs_)) != std::future_status::ready) {
    if (zamanAsimi("bekle/deviceIdle-donma")) continue;
    aygitKaybedildi("bekle/deviceIdle-donma", VK_ERROR_DEVICE_LOST);
    return false;
  }
  mesgulBitti();
  const VkResult sonuc = sonucGelecek.get();
  if (sonuc != VK_SUCCESS) {
    aygitKaybedildi("bekle/deviceIdle", sonuc);
    return false;
  }
  birakilanlariSerbestBirak(true);
  return true;
}

// Called after each wait slice that ran out. True means keep waiting; false means that the busy
// limit is used up and the device has been marked lost.
bool VulkanAygit::zamanAsimi(const char* etiket) {
  ++zamanAsimiSayisi_;
  const int64_t simdi = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
  int64_t baslangic = 0;
  // The first timeout swaps 0 for the current time and logs once; later ones fail the swap and
  // receive the stored start in baslangic.
  if (mesgulBaslangiciNs_.compare_exchange_strong(baslangic, simdi)) {
    baslangic = simdi;
    gunlukUyari("GPU mesgul ({}): is {} ms icinde bitmedi, bekleniyor", etiket, beklemeSiniriNs_ / 1'000'000);
  }
  // The clock starts at the first timeout, not at the submission. With slices of 2 s and a limit
  // of 10 s, timeouts at 2, 4, 6, 8 and 10 s go on waiting, and the one at 12 s gives up.
  if (simdi - baslangic < static_cast<int64_t>(mesgulSiniriNs_)) return true;
  aygitKaybedildi(etiket, VK_TIMEOUT);
  return false;
}

// Returns VK_SUCCESS, an error, or VK_TIMEOUT once zamanAsimi has given up. Only that last case
// has already marked the device lost; on an error the caller does it.
VkResult VulkanAygit::citleriBekle(uint32_t sayi, const VkFence* citler, const char* etiket) {
  for (;;) {
    const VkResult sonuc = vkWaitForFences(aygit_, sayi, citler, VK_TRUE, beklemeSiniriNs_);
    if (sonuc == VK_SUCCESS) mesgulBitti();
    if (sonuc != VK_TIMEOUT || !zamanAsimi(etiket)) return sonuc;
  }
}

// Tries to see the queue drained within one wait slice per fence wait. False can mean a lost
// device or merely one still busy, in which case the call can be repeated. No lock is taken here,
// so the caller must keep other threads off the queue.
bool VulkanAygit::kuyrukBosaldi(const char* etiket) {
  if (aygitKayip_) return false;
  // The fence of an empty submission signals once every earlier submission has run.
  const auto bekle = [&] {
    const VkResult sonuc = vkWaitForFences(aygit_, 1, &bosalmaCiti_, VK_TRUE, beklemeSiniriNs_);
    if (sonuc == VK_SUCCESS) {
      // Cleared only on success: after a timeout the fence still belongs to a submission in
      // flight, and Vulkan forbids resetting it.
      bosalmaUcusta_ = false;
      return true;
    }
    if (sonuc == VK_TIMEOUT)
      zamanAsimi(etiket);
    else
      aygitKaybedildi(etiket, sonuc);
    return false;
  };
  // One that ran out earlier is still in flight: the work before it ends first.
  if (bosalmaUcusta_ && !bekle()) return false;
  vkResetFences(aygit_, 1, &bosalmaCiti_);
  // Submitted anew even when the older fence has just signalled, because that one says nothing
  // about work queued after it.
  const VkResult sonuc = vkQueueSubmit(grafikKuyruk_, 0, nullptr, bosalmaCiti_);
  if (sonuc != VK_SUCCESS) {
    aygitKaybedildi(etiket, sonuc);
    return false;
  }
  bosalmaUcusta_ = true;
  if (!bekle()) return false;
  mesgulBitti();
  return true;
}

void VulkanAygit::aygitKaybedildi(const char* etiket, VkResult sonuc) {
  // The exchange lets exactly one caller through, so the log shows the first cause and not the
  // failures that follow from it. The flag is never cleared in this code.
  if (aygitKayip_.exchange(true)) return;
  gunlukHata("GPU aygiti kayip/yanitsiz ({}) sonuc={} — temiz kapanisa geciliyor", etiket,
             static_cast<int>(sonuc));
}

VulkanAygit::~VulkanAygit() {
  // The messenger is a child of the instance and has to go before it, whichever path is taken
  // below.
  if (debugMessenger_ != VK_NULL_HANDLE) {
    auto yokEt = reinterpret_cast<PFN_vkDestroyDebugUtilsMessengerEXT>(
        vkGetInstanceProcAddr(instance_, "vkDestroyDebugUtilsMessengerEXT"));
    if (yokEt) yokEt(instance_, debugMessenger_, nullptr);
    debugMessenger_ = VK_NULL_HANDLE;
  }
  if (aygit_ == VK_NULL_HANDLE) {
    if (instance_ != VK_NULL_HANDLE) vkDestroyInstance(instance_, nullptr);
    return;
  }
  // A successful wait has released every retired buffer. A lost device may still be working (or a
  // watchdog may be blocked in it): leave it to the process end.
  if (!bekle(nullptr, 0)) return;
  if (transferCiti_) vkDestroyFence(aygit_, transferCiti_, nullptr);
  if (bosalmaCiti_) vkDestroyFence(aygit_, bosalmaCiti_, nullptr);
  if (vpOrnekleyici_) vkDestroySampler(aygit_, vpOrnekleyici_, nullptr);
  if (vpGecis_) vkDestroyRenderPass(aygit_, vpGecis_, nullptr);
  if (swapchainGecis_) vkDestroyRenderPass(aygit_, swapchainGecis_, nullptr);
  // Also frees transferKb_, which was allocated from this pool.
  if (komutHavuzu_) vkDestroyCommandPool(aygit_, komutHavuzu_, nullptr);
  // The allocator frees its memory through the device, and the device depends on the instance, so
  // these three go in this order. Every buffer and image made with the allocator must be gone by
  // now.
  vmaDestroyAllocator(ayirici_);
  vkDestroyDevice(aygit_, nullptr);
  vkDestroyInstance(instance_, nullptr);
}

}  // namespace zerka

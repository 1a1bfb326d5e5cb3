#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "baglam_fikstur.h"
#include "destek/askida_kuyruk.h"
#include "vk_yardim.h"
#include "zerka/cekirdek/ayar.h"
#include "zerka/render/gpu_tampon.h"
#include "zerka/render/vk_dogrulama.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka {
namespace {

size_t say(const std::string& metin, const std::string& aranan) {
  size_t n = 0;
  for (size_t p = metin.find(aranan); p != std::string::npos; p = metin.find(aranan, p + 1)) ++n;
  return n;
}

// A buffer that the test creates and retires by hand.
VkBuffer tamponYap(VulkanAygit& aygit, VmaAllocation& tahsis) {
  VkBuffer t = VK_NULL_HANDLE;
  EXPECT_EQ(tamponOlustur(aygit.ayirici(), 64, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT, VMA_MEMORY_USAGE_AUTO, 0, t,
                          tahsis, nullptr),
            VK_SUCCESS);
  return t;
}

TEST(VulkanAygit, PenceresizKurulur) {
  VulkanAygit aygit;
  EXPECT_NE(aygit.instance(), VK_NULL_HANDLE);
  EXPECT_NE(aygit.aygit(), VK_NULL_HANDLE);
  EXPECT_NE(aygit.grafikKuyrugu(), VK_NULL_HANDLE);
  EXPECT_NE(aygit.ayirici(), VK_NULL_HANDLE);
  EXPECT_NE(aygit.viewportGecisi(), VK_NULL_HANDLE);
  EXPECT_NE(aygit.varsayilanOrnekleyici(), VK_NULL_HANDLE);
  EXPECT_GT(std::string(aygit.aygitAdi()).size(), 0u);
  EXPECT_FALSE(aygit.sunumVar());
  EXPECT_FALSE(aygit.disBellekVar());
  EXPECT_FALSE(aygit.aygitKayip());
  EXPECT_FALSE(aygit.topluYuklemeAcik());
  EXPECT_EQ(aygit.kareSayaci(), 0u);
  EXPECT_EQ(aygit.beklemeSiniri(), 2'000'000'000ull);
}

bool dogrulamaKurulu() {
  uint32_t sayi = 0;
  vkEnumerateInstanceLayerProperties(&sayi, nullptr);
  std::vector<VkLayerProperties> katmanlar(sayi);
  vkEnumerateInstanceLayerProperties(&sayi, katmanlar.data());
  bool kurulu = false;
  for (const auto& k : katmanlar)
    kurulu = kurulu || std::string(k.layerName) == "VK_LAYER_KHRONOS_validation";
  return kurulu;
}

// The layer runs only when asked: "1" requires it, "0" keeps it off, and without the variable
// only a debug build uses it.
TEST(VulkanAygit, DogrulamaIstegiOrtamVeDerlemeden) {
  const struct {
    const char* ortam;
    bool hataAyiklama;
    DogrulamaIstegi beklenen;
  } tablo[] = {
      {nullptr, false, DogrulamaIstegi::Kapali},  {nullptr, true, DogrulamaIstegi::Kuruluysa},
      {"1", false, DogrulamaIstegi::Zorunlu},     {"1", true, DogrulamaIstegi::Zorunlu},
      {"0", true, DogrulamaIstegi::Kapali},       {"0", false, DogrulamaIstegi::Kapali},
      {"", false, DogrulamaIstegi::Kapali},       {"evet", true, DogrulamaIstegi::Kuruluysa},
  };
  for (const auto& t : tablo)
    EXPECT_EQ(dogrulamaIstegi(t.ortam, t.hataAyiklama), t.beklenen) << (t.ortam ? t.ortam : "(yok)") << t.hataAyiklama;
}

// Asked for (as the tests ask), the layer is used when installed and announced once.
TEST(VulkanAygit, IstenenDogrulamaKatmaniKuruluysaEtkin) {
  const char* istek = std::getenv(VK_DOGRULAMA_ORTAM);
  const bool istendi = istek != nullptr && std::string(istek) == "1";
  const bool kurulu = dogrulamaKurulu();
  testing::internal::CaptureStdout();
  bool etkin = false;
  {
    VulkanAygit aygit;
    etkin = aygit.dogrulamaEtkin();
  }
  const std::string cikti = testing::internal::GetCapturedStdout();
  if (istendi) {
    EXPECT_EQ(etkin, kurulu);
    EXPECT_EQ(say(cikti, "Vulkan dogrulama katmani etkin"), kurulu ? 1u : 0u) << cikti;
  }
  EXPECT_EQ(say(cikti, "Vulkan dogrulama katmani etkin"), etkin ? 1u : 0u) << cikti;
  EXPECT_EQ(say(cikti, "Vulkan aygit hazir: "), 1u);
}

// A person's run (no variable, a release build) has the layer off even where it is installed.
TEST(VulkanAygit, IstenmeyenDogrulamaKatmaniKapali) {
#ifdef NDEBUG
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        unsetenv(VK_DOGRULAMA_ORTAM);
        testing::internal::CaptureStdout();
        bool etkin = true;
        {
          VulkanAygit aygit;
          etkin = aygit.dogrulamaEtkin();
        }
        const std::string cikti = testing::internal::GetCapturedStdout();
        std::_Exit(!etkin && cikti.find("dogrulama katmani etkin") == std::string::npos ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
#else
  GTEST_SKIP() << "a debug build uses the layer where it is installed";
#endif
}

// A misuse reported by the layer is counted with its text (in a child process, so that this
// test's own check of the reports stays clean).
TEST(VulkanAygit, DogrulamaHatalariSayilir) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv(VK_DOGRULAMA_ORTAM, "1", 1);
        VulkanAygit aygit;
        const uint64_t once = vkDogrulamaHataSayisi();
        VkCommandBuffer kb = VK_NULL_HANDLE;
        komutTamponlariAyir(aygit.aygit(), aygit.komutHavuzu(), 1, &kb, ZERKA_VK_YER("deneme tamponu"));
        tekSeferlikBasla(kb, ZERKA_VK_YER("deneme baslat"));
        vkCmdDraw(kb, 3, 1, 0, 0);  // outside a render pass, without a pipeline: never submitted
        vkEndCommandBuffer(kb);
        vkFreeCommandBuffers(aygit.aygit(), aygit.komutHavuzu(), 1, &kb);
        const bool sayildi = vkDogrulamaHataSayisi() > once &&
                             vkSonDogrulamaHatasi().find("vkCmdDraw") != std::string::npos;
        std::fflush(stdout);
        std::_Exit(sayildi ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// With validation required, a device cannot be made without the layer.
TEST(VulkanAygit, ZorunluDogrulamaKatmanOlmadanDurur) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        setenv("VK_LAYER_PATH", "/yok/boyle/bir/klasor", 1);
        setenv(VK_DOGRULAMA_ORTAM, "1", 1);
        VulkanAygit aygit;
      },
      "Vulkan dogrulama katmani bulunamadi");
}

// A device of CPU type is not ready for compute offload unless the setting asks for it; a real GPU
// always is (until it is lost).
TEST(VulkanAygit, CpuAygitiHesapIcinYalnizcaAyarlaHazir) {
  VulkanAygit aygit;
  const bool eski = cpuAygitindaHesapIzni();
  ayar::AyarSistemi& ayarlar = ayar::AyarSistemi::ornek();
  ASSERT_NE(ayarlar.bul(CPU_AYGITINDA_HESAP_AYARI), nullptr);
  for (const bool izin : {false, true}) {
    ASSERT_TRUE(ayarlar.ata(CPU_AYGITINDA_HESAP_AYARI, ayar::AyarDeger(izin)));
    EXPECT_EQ(cpuAygitindaHesapIzni(), izin);
    EXPECT_EQ(aygit.hesapAktarimiHazir(), !aygit.cpuAygiti() || izin) << aygit.aygitAdi();
  }
  if (std::string(aygit.aygitAdi()).find("llvmpipe") != std::string::npos) {
    EXPECT_TRUE(aygit.cpuAygiti());
  }
  cpuAygitindaHesapIzniAyarla(eski);
}

TEST(VulkanAygit, SwapchainGecisiBirKezKurulurVeFormatSabittir) {
  VulkanAygit aygit;
  const VkRenderPass ilk = aygit.swapchainGecisi(VK_FORMAT_B8G8R8A8_SRGB);
  EXPECT_NE(ilk, VK_NULL_HANDLE);
  EXPECT_EQ(aygit.swapchainGecisi(VK_FORMAT_B8G8R8A8_SRGB), ilk);
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the driver runs threads of its own
  EXPECT_DEATH(
      aygit.swapchainGecisi(VK_FORMAT_R8G8B8A8_UNORM),
      testing::AllOf(testing::HasSubstr("[ZERKA ASSERT] Tüm pencereler aynı swapchain formatını paylaşmalı"),
                     testing::HasSubstr("kosul: format == swapchainGecisFormat_")));
}

TEST(VulkanAygit, BirakilanTamponUcKareSonraYokEdilir) {
  VulkanAygit aygit;
  aygit.tamponBirak(VK_NULL_HANDLE, VK_NULL_HANDLE);
  EXPECT_EQ(aygit.birakilanSayisi(), 0u);
  for (int i = 0; i < 5; ++i) aygit.kareIlerle();
  VmaAllocation tahsis = VK_NULL_HANDLE;
  aygit.tamponBirak(tamponYap(aygit, tahsis), tahsis);  // retired at counter 5
  aygit.kareIlerle();                                   // 6
  aygit.kareIlerle();                                   // 7
  EXPECT_EQ(aygit.birakilanSayisi(), 1u);
  aygit.kareIlerle();  // 8
  EXPECT_EQ(aygit.birakilanSayisi(), 0u);
}

TEST(VulkanAygit, BasariliBeklemeTumBirakilanlariYokEder) {
  VulkanAygit aygit;
  VmaAllocation a = VK_NULL_HANDLE, b = VK_NULL_HANDLE;
  aygit.tamponBirak(tamponYap(aygit, a), a);
  aygit.tamponBirak(tamponYap(aygit, b), b);
  EXPECT_TRUE(aygit.bekle(nullptr, 0));
  EXPECT_EQ(aygit.birakilanSayisi(), 0u);
}

TEST(VulkanAygit, TopluYuklemeKapaliykenBitirHicbirSeyYapmaz) {
  VulkanAygit aygit;
  aygit.topluYuklemeBitir();
  EXPECT_FALSE(aygit.topluYuklemeAcik());
  aygit.topluYuklemeBasla();
  EXPECT_TRUE(aygit.topluYuklemeAcik());
  aygit.topluYuklemeBitir();  // no copy: nothing submitted
  EXPECT_FALSE(aygit.topluYuklemeAcik());
  int cagri = 0;
  EXPECT_TRUE(aygit.anindaGonder([&](VkCommandBuffer) { ++cagri; }));
  EXPECT_EQ(cagri, 1);
}

TEST(VulkanAygit, KayipMandaliBirKezYazarVeGpuyaDokunmaz) {
  VulkanAygit aygit;
  testing::internal::CaptureStderr();
  aygit.aygitKaybedildi("deneme", VK_ERROR_DEVICE_LOST);
  aygit.aygitKaybedildi("ikinci", VK_TIMEOUT);
  const std::string hata = testing::internal::GetCapturedStderr();
  EXPECT_EQ(say(hata, "GPU aygiti kayip/yanitsiz (deneme) sonuc=-4 — temiz kapanisa geciliyor"), 1u);
  EXPECT_EQ(say(hata, "ikinci"), 0u);
  EXPECT_TRUE(aygit.aygitKayip());

  EXPECT_FALSE(aygit.bekle(nullptr, 0));
  int cagri = 0;
  EXPECT_FALSE(aygit.anindaGonder([&](VkCommandBuffer) { ++cagri; }));
  EXPECT_EQ(cagri, 0);
  aygit.topluYuklemeBasla();
  EXPECT_FALSE(aygit.topluYuklemeAcik());
}

// An immediate upload that times out latches the device loss, keeps its staging buffer away from
// destruction, and later submissions fail without touching the pending command buffer.
TEST(VulkanAygit, ZamanAsimindaHazirlikTamponuSerbestBirakilmaz) {
  VulkanBaglam vb;
  VulkanAygit& aygit = vb.aygitNesnesi();
  aygit.beklemeSiniriAyarla(100'000'000);  // 100 ms
  aygit.mesgulSiniriAyarla(300'000'000);   // busy that long counts as lost
  EXPECT_TRUE(aygit.bekle(nullptr, 0));
  ASSERT_EQ(aygit.birakilanSayisi(), 0u);

  AskidaKuyruk askida(aygit);
  const auto veri = test::desen(256, 3);
  testing::internal::CaptureStderr();
  GpuTampon tampon(vb, veri.data(), veri.size(), VK_BUFFER_USAGE_VERTEX_BUFFER_BIT);
  const std::string hata = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(aygit.aygitKayip());
  EXPECT_EQ(say(hata, "GPU aygiti kayip/yanitsiz (anindaGonder) sonuc=2"), 1u);  // VK_TIMEOUT
  EXPECT_EQ(aygit.birakilanSayisi(), 1u);  // the staging buffer waits, it was not destroyed
  EXPECT_NE(tampon.gecerli(), VK_NULL_HANDLE);

  int cagri = 0;
  EXPECT_FALSE(vb.anindaGonder([&](VkCommandBuffer) { ++cagri; }));
  EXPECT_EQ(cagri, 0);
  askida.birak();
}

// A device busy past the wait limit is only busy: the upload waits on until the work ends, with
// one log line, and the device is not taken for lost.
TEST(VulkanAygit, MesgulAygitBeklenirKayipSayilmaz) {
  VulkanBaglam vb;
  VulkanAygit& aygit = vb.aygitNesnesi();
  aygit.beklemeSiniriAyarla(100'000'000);
  EXPECT_EQ(aygit.mesgulSiniri(), VARSAYILAN_MESGUL_SINIRI_NS);
  AskidaKuyruk askida(aygit);
  std::thread birakici([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
    askida.birak();
  });
  const auto veri = test::desen(256, 3);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  GpuTampon tampon(vb, veri.data(), veri.size(), VK_BUFFER_USAGE_VERTEX_BUFFER_BIT);
  const std::string hata = testing::internal::GetCapturedStderr();
  const std::string bilgi = testing::internal::GetCapturedStdout();
  birakici.join();
  EXPECT_FALSE(aygit.aygitKayip());
  EXPECT_FALSE(aygit.mesgul()) << "the work ended";
  EXPECT_EQ(say(bilgi, "GPU mesgul (anindaGonder): is 100 ms icinde bitmedi, bekleniyor"), 1u) << bilgi;
  EXPECT_EQ(say(hata, "kayip"), 0u) << hata;
  EXPECT_TRUE(aygit.bekle(nullptr, 0));
  askida.yokEt();
}

uint32_t tahsisSayisi(VmaAllocator ayirici) {
  VmaTotalStatistics istatistik{};
  vmaCalculateStatistics(ayirici, &istatistik);
  return istatistik.total.statistics.allocationCount;
}

// A finished batch frees its staging buffers; a batch whose wait times out keeps them.
TEST(VulkanAygit, TopluYuklemeHazirlikTamponlariniBeklemedenSonraBirakir) {
  for (const bool askida : {false, true}) {
    VulkanBaglam vb;
    VulkanAygit& aygit = vb.aygitNesnesi();
    aygit.beklemeSiniriAyarla(100'000'000);
    aygit.mesgulSiniriAyarla(300'000'000);
    const auto veri = test::desen(128, 4);
    std::unique_ptr<AskidaKuyruk> kuyruk;
    if (askida) kuyruk = std::make_unique<AskidaKuyruk>(aygit);
    vb.tekSeferlikKomutBasla();
    GpuTampon a(vb, veri.data(), veri.size(), VK_BUFFER_USAGE_VERTEX_BUFFER_BIT);
    GpuTampon b(vb, veri.data(), veri.size(), VK_BUFFER_USAGE_VERTEX_BUFFER_BIT);
    const uint32_t once = tahsisSayisi(aygit.ayirici());
    vb.tekSeferlikKomutBitir();
    EXPECT_EQ(aygit.aygitKayip(), askida);
    EXPECT_EQ(tahsisSayisi(aygit.ayirici()), askida ? once : once - 2) << askida;
    if (kuyruk) kuyruk->birak();
  }
}

TEST(VulkanAygit, BeklemeSiniriAyarlanabilir) {
  VulkanBaglam vb;
  EXPECT_EQ(vb.beklemeSiniri(), VARSAYILAN_BEKLEME_SINIRI_NS);
  vb.beklemeSiniriAyarla(30'000'000'000ull);
  EXPECT_EQ(vb.aygitNesnesi().beklemeSiniri(), 30'000'000'000ull);
  EXPECT_TRUE(vb.bekle());
}

}  // namespace
}  // namespace zerka

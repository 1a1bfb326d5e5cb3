#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "destek/askida_kuyruk.h"
#include "vk_yardim.h"
#include "zerka/platform/pencere.h"
#include "zerka/render/vulkan_baglam.h"

// Xlib last: its macros (None, Bool, Status) clash with the test library's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef None
#undef Bool
#undef Status

// GLFW's X11 accessors (glfw3native.h would also pull in the XRandR headers).
extern "C" Display* glfwGetX11Display(void);
extern "C" Window glfwGetX11Window(GLFWwindow* pencere);

namespace zerka {
namespace {

PencereAyar ayar(int32_t g, int32_t h) {
  PencereAyar a;
  a.baslik = "Zerka yuzey denemesi";
  a.genislik = g;
  a.yukseklik = h;
  return a;
}

// One frame as the document window runs it: the scene's pass into the viewport target, then the
// window pass. False when no frame could be begun.
bool kareCiz(VulkanBaglam& vb) {
  VkCommandBuffer kb = vb.kareBasla();
  if (kb == VK_NULL_HANDLE) return false;
  ViewportHedef* vp = vb.varsayilanViewport();
  vp->gecisBasla(kb, 0.075f, 0.082f, 0.11f);
  vp->gecisBitir(kb);
  vb.anaGecisBasla(0.04f, 0.045f, 0.06f);
  vb.kareBitir();
  return true;
}

// Draws until `n` frames were presented, pumping window events; gives up after 10 s.
int kareler(VulkanBaglam& vb, int n) {
  int cizilen = 0;
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (cizilen < n && std::chrono::steady_clock::now() < son) {
    Pencere::mesajlariIsle();
    if (kareCiz(vb)) ++cizilen;
  }
  return cizilen;
}

uint8_t srgb(float d) {
  const float s = d <= 0.0031308f ? d * 12.92f : 1.055f * std::pow(d, 1.0f / 2.4f) - 0.055f;
  return static_cast<uint8_t>(std::lround(s * 255.0f));
}

TEST(PencereYuzeyi, OtuzKareCizerBoyutlanirVeTemizKapanir) {
  auto pencere = std::make_unique<Pencere>(ayar(640, 480));
  auto vb = std::make_unique<VulkanBaglam>(*pencere);
  pencere->boyutDegisince = [&](uint32_t, uint32_t) { vb->anaYuzeyi()->boyutDegisti(); };

  ASSERT_NE(vb->anaYuzeyi(), nullptr);
  EXPECT_TRUE(vb->aygitNesnesi().sunumVar());
  EXPECT_NE(vb->anaGecis(), VK_NULL_HANDLE);
  EXPECT_NE(vb->anaGecis(), vb->viewportGecisi());
  EXPECT_GE(vb->goruntuSayisi(), 2u);
  EXPECT_NE(vb->takasFormati(), VK_FORMAT_UNDEFINED);
  EXPECT_EQ(vb->yuzeyBoyutu().width, 640u);
  EXPECT_EQ(vb->yuzeyBoyutu().height, 480u);
  EXPECT_EQ(vb->kareIndeksi(), 0u);

  // 30 frames; the frame index alternates and the device counter follows every begun frame.
  uint32_t oncekiIndeks = vb->kareIndeksi();
  for (int i = 0; i < 30; ++i) {
    Pencere::mesajlariIsle();
    ASSERT_TRUE(kareCiz(*vb)) << "kare " << i;
    EXPECT_NE(vb->kareIndeksi(), oncekiIndeks);
    oncekiIndeks = vb->kareIndeksi();
  }
  EXPECT_EQ(vb->aygitNesnesi().kareSayaci(), 30u);
  EXPECT_FALSE(vb->aygitKayip());

  // The scene pass of the frames reached the viewport target.
  ASSERT_TRUE(vb->bekle());
  const std::string png = (std::filesystem::temp_directory_path() / ("zerka_yuzey_vp_" + std::to_string(::getpid()) + ".png")).string();
  ASSERT_TRUE(vb->viewportPngKaydet(png.c_str()));
  int g = 0, h = 0, k = 0;
  unsigned char* piksel = stbi_load(png.c_str(), &g, &h, &k, 4);
  ASSERT_NE(piksel, nullptr);
  EXPECT_EQ(g, 1280);
  EXPECT_EQ(h, 720);
  EXPECT_EQ(piksel[0], srgb(0.075f));
  EXPECT_EQ(piksel[1], srgb(0.082f));
  EXPECT_EQ(piksel[2], srgb(0.11f));
  EXPECT_EQ(piksel[3], 0);
  stbi_image_free(piksel);
  std::filesystem::remove(png);

  // Resize through the windowing system: the swap chain follows at the next frame begin.
  glfwSetWindowSize(pencere->hwnd, 800, 500);
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((vb->yuzeyBoyutu().width != 800 || vb->yuzeyBoyutu().height != 500) &&
         std::chrono::steady_clock::now() < son) {
    Pencere::girdiBekle(0.01);
    kareCiz(*vb);
  }
  EXPECT_EQ(pencere->genislik(), 800u);
  EXPECT_EQ(vb->yuzeyBoyutu().width, 800u);
  EXPECT_EQ(vb->yuzeyBoyutu().height, 500u);
  EXPECT_EQ(kareler(*vb, 5), 5);

  // Minimised: no frame and no wait; drawing resumes once the window has a size again.
  pencere->mesajIsle(pencere_mesaj::Boyut, 0, 0);
  const uint64_t sayac = vb->kareSayaci();
  EXPECT_EQ(vb->kareBasla(), VK_NULL_HANDLE);
  EXPECT_EQ(vb->kareSayaci(), sayac);
  pencere->mesajIsle(pencere_mesaj::Boyut, 0, static_cast<int64_t>(800) | (int64_t{500} << 32));
  EXPECT_EQ(kareler(*vb, 5), 5);

  // Close: the flag ends the loop; the GPU is waited for and everything is torn down in order.
  pencere->mesajIsle(pencere_mesaj::Kapat, 0, 0);
  EXPECT_FALSE(pencere->isle());
  EXPECT_TRUE(vb->bekle());
  EXPECT_FALSE(vb->aygitKayip());
  vb.reset();
  EXPECT_STREQ(g_teshis, "vulkan-yikim: 3 aygit_ (otomatik, body sonrasi)");
  pencere.reset();
}

// The 3D view is resized while a frame is being recorded: the wait for the GPU skips the open
// frame's fence (which only its submission signals), so nothing is taken for a lost device.
TEST(PencereYuzeyi, AcikKaredeBoyutlandirmaAygitiKaybetmez) {
  Pencere pencere(ayar(320, 240));
  VulkanBaglam vb(pencere);
  vb.beklemeSiniriAyarla(500'000'000);  // a wrong wait fails fast
  ASSERT_EQ(kareler(vb, 2), 2);

  VkCommandBuffer kb = vb.kareBasla();
  ASSERT_NE(kb, VK_NULL_HANDLE);
  vb.viewportYenidenBoyutla(200, 100);
  EXPECT_FALSE(vb.aygitKayip());
  EXPECT_EQ(vb.viewportBoyutu(), (std::pair<uint32_t, uint32_t>{200, 100}));
  ViewportHedef* vp = vb.varsayilanViewport();
  vp->gecisBasla(kb, 0.0f, 0.0f, 0.0f);
  vp->gecisBitir(kb);
  vb.anaGecisBasla(0.04f, 0.045f, 0.06f);
  vb.kareBitir();

  EXPECT_EQ(kareler(vb, 3), 3);
  EXPECT_TRUE(vb.bekle());
  EXPECT_FALSE(vb.aygitKayip());
}

// A frame whose fence does not signal in time (the queue held by earlier work) is skipped, and the
// window draws again once the work ends: a busy device is not a lost one. Only a device busy for
// the whole busy limit is taken for lost.
TEST(PencereYuzeyi, GecKalanCitKareyiAtlarAygitiKaybetmez) {
  Pencere pencere(ayar(320, 240));
  VulkanBaglam vb(pencere);
  VulkanAygit& aygit = vb.aygitNesnesi();
  ASSERT_EQ(kareler(vb, 2), 2);
  vb.beklemeSiniriAyarla(100'000'000);
  {
    AskidaKuyruk askida(aygit);
    int cizilen = 0;
    for (int i = 0; i < 4; ++i) cizilen += kareCiz(vb) ? 1 : 0;
    EXPECT_LE(cizilen, 1) << "only the frame recorded before its fence was waited for";
    EXPECT_FALSE(vb.aygitKayip());
    EXPECT_TRUE(aygit.mesgul());
    askida.birak();
    EXPECT_EQ(kareler(vb, 3), 3);
    EXPECT_FALSE(aygit.mesgul());
    askida.yokEt();
  }
  aygit.mesgulSiniriAyarla(400'000'000);
  AskidaKuyruk surekli(aygit);
  testing::internal::CaptureStderr();
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!vb.aygitKayip() && std::chrono::steady_clock::now() < son) kareCiz(vb);
  const std::string gunluk = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(vb.aygitKayip());
  EXPECT_NE(gunluk.find("/fence) sonuc=2"), std::string::npos) << gunluk;
  surekli.birak();
}

// A second window draws through its own surface on the shared device; the context's own surface
// keeps answering the waits and the pass queries.
TEST(PencereYuzeyi, IkinciPencereAyniAygittaCizer) {
  Pencere anaPencere(ayar(320, 240));
  Pencere ekPencere(ayar(200, 150));
  VulkanBaglam vb(anaPencere);
  {
    PencereYuzeyi ekYuzey(vb.aygitNesnesi(), ekPencere);
    ViewportHedef ekHedef(vb, 100, 80);
    EXPECT_EQ(ekYuzey.gecis(), vb.anaGecis());  // one shared swap-chain pass

    vb.aktifHedefleriAyarla(&ekYuzey, &ekHedef);
    EXPECT_EQ(vb.yuzeyBoyutu().width, 200u);
    EXPECT_EQ(vb.viewportBoyutu(), (std::pair<uint32_t, uint32_t>{100, 80}));
    EXPECT_EQ(vb.anaGecis(), vb.anaYuzeyi()->gecis());
    EXPECT_EQ(kareler(vb, 3), 3);
    EXPECT_EQ(ekYuzey.kareIndeksi(), 1u);
    EXPECT_EQ(vb.anaYuzeyi()->kareIndeksi(), 0u);

    vb.aktifHedefleriAnaYap();
    EXPECT_EQ(kareler(vb, 2), 2);
    EXPECT_EQ(vb.anaYuzeyi()->kareIndeksi(), 0u);
    EXPECT_TRUE(ekYuzey.bekle());
  }
  EXPECT_FALSE(vb.aygitKayip());
}

struct Kontrol {
  std::string metin;
  std::string dosya;
};
std::vector<Kontrol> g_kontroller;

// The surface's checked calls name themselves with their own texts and the surface's file; the
// window surfaces are made by the windowing library's stand-in call.
TEST(PencereYuzeyi, KontrollerKendiCagriMetinleriniVerir) {
  g_kontroller.clear();
  vkKontrolGozlemcisiAyarla([](const char* c, const char* d, int) { g_kontroller.push_back({c, d}); });
  paylasimliSunumIzniAyarla(false);  // the swap-chain route; the shared-memory one is checked below
  {
    Pencere pencere(ayar(160, 120));
    VulkanBaglam vb(pencere);
    EXPECT_EQ(kareler(vb, 1), 1);
    EXPECT_TRUE(vb.bekle());
  }
  vkKontrolGozlemcisiAyarla(nullptr);

  const std::pair<const char*, const char*> beklenenler[] = {
      {"glfwCreateWindowSurface(instance_, hwnd, nullptr, &geciciYuzey)", "vulkan_aygit.cpp"},
      {"glfwCreateWindowSurface(aygit_.instance(), pencere_.hwnd, nullptr, &yuzey_)", "pencere_yuzeyi.cpp"},
      {"vkAllocateCommandBuffers(aygitH, &kbBilgi, komutTamponlar_)", "pencere_yuzeyi.cpp"},
      {"vkCreateSemaphore(aygitH, &sBilgi, nullptr, &gorselHazir_[i])", "pencere_yuzeyi.cpp"},
      {"vkCreateFence(aygitH, &cBilgi, nullptr, &kareCiti_[i])", "pencere_yuzeyi.cpp"},
      {"vkGetPhysicalDeviceSurfaceCapabilitiesKHR(fiziksel, yuzey_, &yetenek)", "pencere_yuzeyi.cpp"},
      {"vkCreateSwapchainKHR(aygit, &tz, nullptr, &takasZinciri_)", "pencere_yuzeyi.cpp"},
      {"vkCreateImageView(aygit, &gv, nullptr, &takasGorunumler_[i])", "pencere_yuzeyi.cpp"},
      {"vkCreateRenderPass(aygit_, &rp, nullptr, &swapchainGecis_)", "vulkan_aygit.cpp"},
      {"vkCreateFramebuffer(aygit, &fb, nullptr, &kareTamponlar_[i])", "pencere_yuzeyi.cpp"},
      {"vkCreateSemaphore(aygit, &sBilgi, nullptr, &sunumHazir_[i])", "pencere_yuzeyi.cpp"},
      {"vkBeginCommandBuffer(kb, &baslat)", "pencere_yuzeyi.cpp"},
      {"vkEndCommandBuffer(kb)", "pencere_yuzeyi.cpp"},
  };
  auto dosyaAdli = [](const std::string& yol, const std::string& ad) {
    return yol.size() > ad.size() && yol.compare(yol.size() - ad.size() - 1, ad.size() + 1, "/" + ad) == 0;
  };
  for (const auto& [metin, dosya] : beklenenler) {
    bool bulundu = false;
    for (const Kontrol& k : g_kontroller)
      bulundu = bulundu || (k.metin == metin && dosyaAdli(k.dosya, dosya));
    EXPECT_TRUE(bulundu) << metin << " in " << dosya;
  }
  for (const Kontrol& k : g_kontroller) EXPECT_FALSE(dosyaAdli(k.dosya, "vk_yardim.cpp")) << k.metin;
  // Only the UI is drawn into a window's image: the surface makes no depth images for it.
  for (const Kontrol& k : g_kontroller) {
    if (!dosyaAdli(k.dosya, "pencere_yuzeyi.cpp")) continue;
    EXPECT_EQ(k.metin.find("derinlik"), std::string::npos) << k.metin;
  }

  // Through X shared memory (a software device on a local display): its own targets, no swap chain.
  paylasimliSunumIzniAyarla(true);
  g_kontroller.clear();
  vkKontrolGozlemcisiAyarla([](const char* c, const char* d, int) { g_kontroller.push_back({c, d}); });
  bool paylasimli = false;
  {
    Pencere pencere(ayar(160, 120));
    VulkanBaglam vb(pencere);
    paylasimli = vb.anaYuzeyi()->paylasimliMi();
    EXPECT_EQ(kareler(vb, 1), 1);
    EXPECT_TRUE(vb.bekle());
  }
  vkKontrolGozlemcisiAyarla(nullptr);
  if (!paylasimli) GTEST_SKIP() << "this display or device has no shared-memory route";
  for (const char* metin : {"vkCreateRenderPass(aygit, &rp, nullptr, &paylasimliGecis_)",
                            "vmaCreateImage(pencere gorseli)", "vkCreateImageView(pencere gorseli)",
                            "vkCreateFramebuffer(aygit, &fb, nullptr, &pKare_[i])",
                            "vmaCreateBuffer(pencere okuma tamponu)", "vkEndCommandBuffer(kb)"}) {
    bool bulundu = false;
    for (const Kontrol& k : g_kontroller)
      bulundu = bulundu || (k.metin == metin && dosyaAdli(k.dosya, "pencere_yuzeyi.cpp"));
    EXPECT_TRUE(bulundu) << metin;
  }
  for (const Kontrol& k : g_kontroller) EXPECT_EQ(k.metin.find("Swapchain"), std::string::npos) << k.metin;
}

// What the X server shows of a window: 32-bit pixels, B G R X.
std::vector<uint8_t> pencereGoruntusu(Pencere& pencere) {
  Display* ekran = glfwGetX11Display();
  XSync(ekran, 0);
  XWindowAttributes oz{};
  XGetWindowAttributes(ekran, glfwGetX11Window(pencere.hwnd), &oz);
  XImage* im = XGetImage(ekran, glfwGetX11Window(pencere.hwnd), 0, 0, unsigned(oz.width), unsigned(oz.height),
                         AllPlanes, ZPixmap);
  std::vector<uint8_t> p;
  if (im == nullptr) return p;
  for (int y = 0; y < oz.height; ++y)
    for (int x = 0; x < oz.width; ++x) {
      const unsigned long v = XGetPixel(im, x, y);
      p.insert(p.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16)});
    }
  XDestroyImage(im);
  return p;
}

// A software device puts its frames through X shared memory, a GPU through its swap chain: both
// show the window the same, channels in their places, also after a resize.
TEST(PencereYuzeyi, PaylasimliBellekVeTakasZinciriAyniGosterir) {
  std::vector<uint8_t> goruntu[2];
  bool paylasimli[2] = {};
  for (int yol = 0; yol < 2; ++yol) {
    paylasimliSunumIzniAyarla(yol == 1);
    Pencere pencere(ayar(200, 120));
    VulkanBaglam vb(pencere);
    pencere.boyutDegisince = [&](uint32_t, uint32_t) { vb.anaYuzeyi()->boyutDegisti(); };
    paylasimli[yol] = vb.anaYuzeyi()->paylasimliMi();
    glfwSetWindowSize(pencere.hwnd, 240, 150);
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (vb.yuzeyBoyutu().width != 240 && std::chrono::steady_clock::now() < son) {
      Pencere::girdiBekle(0.01);
      kareCiz(vb);
    }
    ASSERT_EQ(vb.yuzeyBoyutu().width, 240u);
    // A frame cleared to a colour whose channels all differ.
    VkCommandBuffer kb = nullptr;
    for (int i = 0; i < 3; ++i) {
      kb = vb.kareBasla();
      ASSERT_NE(kb, VK_NULL_HANDLE);
      vb.varsayilanViewport()->gecisBasla(kb, 0.0f, 0.0f, 0.0f);
      vb.varsayilanViewport()->gecisBitir(kb);
      vb.anaGecisBasla(0.8f, 0.4f, 0.1f);
      vb.kareBitir();
    }
    ASSERT_TRUE(vb.bekle());
    goruntu[yol] = pencereGoruntusu(pencere);
    ASSERT_EQ(goruntu[yol].size(), 240u * 150u * 3u);
    EXPECT_EQ(goruntu[yol][0], uint8_t(std::lround(0.1 * 255))) << yol;  // blue
    EXPECT_EQ(goruntu[yol][1], uint8_t(std::lround(0.4 * 255))) << yol;  // green
    EXPECT_EQ(goruntu[yol][2], uint8_t(std::lround(0.8 * 255))) << yol;  // red
    EXPECT_FALSE(vb.aygitKayip());
  }
  paylasimliSunumIzniAyarla(true);
  EXPECT_FALSE(paylasimli[0]);
  if (!paylasimli[1]) GTEST_SKIP() << "this display or device has no shared-memory route";
  EXPECT_TRUE(goruntu[0] == goruntu[1]);
}

// A frame that is not to be shown runs, but its picture never reaches the window, on either route;
// the frames after it are shown as usual (the swap chain's kept image is drawn over, and kept
// images meet every image of the chain over the rounds). The window shows the last shown colour.
TEST(PencereYuzeyi, GosterilmeyenKarePencereyeUlasmaz) {
  struct Renk {
    float r, g, b;
  };
  const Renk kirmizi{0.8f, 0.2f, 0.1f}, yesil{0.1f, 0.7f, 0.2f}, mavi{0.1f, 0.3f, 0.9f};
  for (int yol = 0; yol < 2; ++yol) {
    paylasimliSunumIzniAyarla(yol == 1);
    Pencere pencere(ayar(200, 120));
    VulkanBaglam vb(pencere);
    ASSERT_EQ(kareler(vb, 2), 2);
    const auto kare = [&](const Renk& c, bool goster) {
      VkCommandBuffer kb = vb.kareBasla();
      ASSERT_NE(kb, VK_NULL_HANDLE);
      vb.varsayilanViewport()->gecisBasla(kb, 0.0f, 0.0f, 0.0f);
      vb.varsayilanViewport()->gecisBitir(kb);
      vb.anaGecisBasla(c.r, c.g, c.b);
      vb.kareBitir(goster);
    };
    const auto ayni = [](const std::vector<uint8_t>& g, const Renk& c) {
      return g.size() >= 3 && std::abs(g[2] - c.r * 255) < 2 && std::abs(g[1] - c.g * 255) < 2 &&
             std::abs(g[0] - c.b * 255) < 2;
    };
    // A presented image may reach the server a moment after the queue ran it.
    const auto gorunur = [&](const Renk& c) {
      EXPECT_TRUE(vb.bekle());
      const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(3);
      while (!ayni(pencereGoruntusu(pencere), c) && std::chrono::steady_clock::now() < son) {
        Pencere::mesajlariIsle();
        usleep(10'000);
      }
      return ayni(pencereGoruntusu(pencere), c);
    };
    for (int tur = 0; tur < 4; ++tur) {
      const Renk& onceki = tur % 2 ? mavi : kirmizi;
      const Renk& sonraki = tur % 2 ? kirmizi : mavi;
      kare(onceki, true);
      EXPECT_TRUE(gorunur(onceki)) << "route " << yol << ", round " << tur;
      for (int i = 0; i <= tur; ++i) kare(yesil, false);
      EXPECT_TRUE(vb.bekle());
      usleep(100'000);
      EXPECT_TRUE(ayni(pencereGoruntusu(pencere), onceki))
          << "route " << yol << ", round " << tur << ": a frame not shown reached the window";
      kare(sonraki, true);
      EXPECT_TRUE(gorunur(sonraki)) << "route " << yol << ", round " << tur;
    }
    EXPECT_FALSE(vb.aygitKayip());
  }
  paylasimliSunumIzniAyarla(true);
}

}  // namespace
}  // namespace zerka

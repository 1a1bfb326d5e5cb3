#include <GLFW/glfw3.h>
#include <imgui_internal.h>
#include <vk_mem_alloc.h>

#include <cmath>
#include <memory>
#include <string>

#include "ekran_goruntusu.h"
#include "ui_pencere_fikstur.h"
#include "zerka/ui/seffaf_pencere.h"
#include "zerka/ui/tuval.h"

// Last: the X headers define macros (None, Status) that clash with the test framework's names.
#include <X11/Xlib.h>

extern "C" Display* glfwGetX11Display(void);
extern "C" Window glfwGetX11Window(GLFWwindow* window);

namespace zerka::ui {
namespace {

constexpr float kPi = 3.14159265358979f;

// Where the X server shows a window's top-left corner, and whether it is one of the root's windows.
ImVec2 kokKonumu(Display* d, Window w) {
  int x = 0, y = 0;
  Window cocuk = 0;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &cocuk);
  return ImVec2(static_cast<float>(x), static_cast<float>(y));
}

bool kokunCocugu(Display* d, Window w) {
  Window kok = 0, ust = 0, *cocuklar = nullptr;
  unsigned int sayi = 0;
  XQueryTree(d, DefaultRootWindow(d), &kok, &ust, &cocuklar, &sayi);
  bool var = false;
  for (unsigned int i = 0; i < sayi; ++i) var = var || cocuklar[i] == w;
  if (cocuklar != nullptr) XFree(cocuklar);
  return var;
}

void dugmeGonder(Display* d, Window w, unsigned int dugme) {
  XEvent o{};
  o.xbutton.type = ButtonPress;
  o.xbutton.window = w;
  o.xbutton.button = dugme;
  o.xbutton.x = o.xbutton.y = 10;
  o.xbutton.same_screen = True;
  XSendEvent(d, w, True, ButtonPressMask, &o);
  XFlush(d);
}

TEST(SeffafPencere, AnaPencereninYanindaAcilirCizerTiklanirVeKapanir) {
  OzelEkran ekran;  // its pixels are read: nothing else may cover it
  Pencere pencere(pencereAyari(640, 400, "Zerka seffaf"));
  VulkanBaglam vb(pencere);
  auto katman = std::make_unique<ImGuiKatman>(pencere, vb);
  ASSERT_TRUE(seffafPencereKullanilabilir());
  Display* d = glfwGetX11Display();
  SeffafPencere** o = seffafPencereOrnegi();
  auto hareketEt = [&](ImVec2 p) { pencere.mesajIsle(pencere_mesaj::FareHareket, 0, konumPaketle(p.x, p.y)); };
  pencere.mesajIsle(pencere_mesaj::FareGirdi, 0, 0);

  // A pie opened near an edge does not fit the window: it goes to the overlay, on the screen.
  RadyalOge ogeler[4];
  const char* adlar[4] = {"Seç", "Ölçüm", "Kes", "Sil"};
  const char* simgeler[4] = {"➤", "📏", "✂", "🗑"};
  for (int i = 0; i < 4; ++i) {
    ogeler[i].etiket = adlar[i];
    ogeler[i].simge = simgeler[i];
  }
  const ImVec2 c(600, 200);  // near the right edge: the pie does not fit the window
  const float orta1 = -kPi / 2 + kPi / 2 * 1.5f;  // middle of item 1
  const ImVec2 oge1(c.x + 70 * std::cos(orta1), c.y + 70 * std::sin(orta1));
  hareketEt(oge1);
  bool ac = true;
  RadyalSonuc son;
  auto govde = [&] {
    tamPanel("Arka", ImVec2(640, 400), [] { ImGui::TextUnformatted("Ana pencere"); });
    if (ac) radyalTuvalAc("seffaf", c);
    ac = false;
    const RadyalSonuc s = radyalTuval("seffaf", ogeler, 4);
    if (s.secim >= 0) son = s;
  };
  ASSERT_EQ(uiKareleri(vb, *katman, 40, govde), 40);
  ASSERT_NE(*o, nullptr);
  const Window w = seffafPencereXKimligi(o);
  XWindowAttributes oz{};
  ASSERT_NE(XGetWindowAttributes(d, w, &oz), 0);
  EXPECT_EQ(oz.map_state, IsViewable);
  EXPECT_TRUE(oz.override_redirect);  // no frame, never managed or focused
  EXPECT_EQ(oz.depth, 32);
  EXPECT_EQ(oz.width, 372);
  EXPECT_EQ(oz.height, 372);
  const ImVec2 ana = kokKonumu(d, glfwGetX11Window(pencere.hwnd));
  const ImVec2 kok = kokKonumu(d, w);
  EXPECT_EQ(kok.x, ana.x + c.x - 186);
  EXPECT_EQ(kok.y, ana.y + c.y - 186);
  Window odak = 0;
  int geri = 0;
  XGetInputFocus(d, &odak, &geri);
  EXPECT_NE(odak, w);
  EXPECT_GT(seffafPencereSunumSayisi(o), 10u);
  // In-place it would be a UI window: here none was made.
  EXPECT_EQ(ImGui::FindWindowByName("##radyal_tuval"), nullptr);

  // What it shows: the hovered slice is lit, the corners are fully transparent.
  XSync(d, False);
  const Goruntu g = xPenceresiGoruntusu(w);  // its own pixels, premultiplied: transparent is black
  testPngKaydet(g, "seffaf_pencere.png");
  int r, gg, b;
  g.piksel(static_cast<int>(oge1.x - c.x + 186), static_cast<int>(oge1.y - c.y + 186) + 14, r, gg, b);
  EXPECT_GT(r + gg + b, 90) << r << "," << gg << "," << b;
  g.piksel(4, 4, r, gg, b);
  EXPECT_EQ(r + gg + b, 0);
  g.piksel(371, 200, r, gg, b);
  EXPECT_EQ(r + gg + b, 0);

  // A left click on the overlay chooses the slice under the pointer and hides the overlay.
  dugmeGonder(d, w, Button1);
  ASSERT_EQ(uiKareleri(vb, *katman, 2, govde), 2);
  EXPECT_EQ(son.secim, 1);
  EXPECT_EQ(son.alt, -1);
  EXPECT_FALSE(radyalTuvalAcik("seffaf"));
  EXPECT_FALSE(seffafPencereGorunur(o));
  XGetWindowAttributes(d, w, &oz);
  EXPECT_EQ(oz.map_state, IsUnmapped);

  // A right press on the overlay cancels; a pending press is read once.
  ac = true;
  son = RadyalSonuc{};
  ASSERT_EQ(uiKareleri(vb, *katman, 3, govde), 3);
  EXPECT_TRUE(seffafPencereGorunur(o));
  EXPECT_EQ(seffafPencereXKimligi(o), w);  // the same overlay is used again
  dugmeGonder(d, w, Button3);
  ASSERT_EQ(uiKareleri(vb, *katman, 2, govde), 2);
  EXPECT_FALSE(radyalTuvalAcik("seffaf"));
  EXPECT_EQ(son.secim, -1);
  seffafPencereKonumla(o, 0, 0);
  dugmeGonder(d, w, Button1);
  XSync(d, False);
  bool geldi = false;
  for (int i = 0; i < 50 && !geldi; ++i) {
    geldi = seffafPencereSolTik(o);
    if (!geldi) Pencere::girdiBekle(0.01);
  }
  EXPECT_TRUE(geldi);
  EXPECT_FALSE(seffafPencereSolTik(o));
  seffafPencereGizle(o);

  // A creation that fails is logged once and not tried again for this device and window at that
  // size or larger; a smaller request, or the context set again, tries again.
  auto kurulamadi = [](const std::string& c) {
    size_t n = 0;
    const std::string m = "SeffafPencere kurulamadı — cam panel fallback kullanılacak";
    for (size_t i = c.find(m); i != std::string::npos; i = c.find(m, i + 1)) ++n;
    return n;
  };
  testing::internal::CaptureStdout();
  EXPECT_FALSE(seffafPencereHazirla(o, 70000, 400));
  EXPECT_FALSE(seffafPencereHazirla(o, 80000, 400));
  EXPECT_EQ(*o, nullptr);
  EXPECT_EQ(kurulamadi(testing::internal::GetCapturedStdout()), 1u);
  testing::internal::CaptureStdout();
  seffafPencereBaglamAyarla(&vb);
  EXPECT_FALSE(seffafPencereHazirla(o, 70000, 400));
  EXPECT_TRUE(seffafPencereHazirla(o, 200, 200));
  EXPECT_EQ(kurulamadi(testing::internal::GetCapturedStdout()), 1u);
  ASSERT_NE(*o, nullptr);
  const Window w2 = seffafPencereXKimligi(o);
  EXPECT_TRUE(kokunCocugu(d, w2));
  EXPECT_TRUE(seffafPencereHazirla(o, 150, 200));  // smaller: the same overlay
  EXPECT_EQ(seffafPencereXKimligi(o), w2);

  // Closing the last UI layer destroys the overlay and its X window.
  katman.reset();
  EXPECT_EQ(*o, nullptr);
  XSync(d, False);
  EXPECT_FALSE(kokunCocugu(d, w2));
  EXPECT_FALSE(vb.aygitKayip());
}

uint32_t tahsisSayisi(VmaAllocator ayirici) {
  VmaTotalStatistics istatistik{};
  vmaCalculateStatistics(ayirici, &istatistik);
  return istatistik.total.statistics.allocationCount;
}

// Destroying an overlay frees its image, pass and read-back buffer; after a device loss the GPU may
// still use them, so then only its X window goes.
TEST(SeffafPencere, AygitKaybindaGpuNesneleriniBirakmaz) {
  OzelEkran ekran;
  Pencere pencere(pencereAyari(320, 240, "Zerka seffaf kayip"));
  VulkanBaglam vb(pencere);
  ImGuiKatman katman(pencere, vb);
  ASSERT_TRUE(seffafPencereKullanilabilir());
  Display* d = glfwGetX11Display();
  SeffafPencere** o = seffafPencereOrnegi();
  for (const bool kayip : {false, true}) {
    const uint32_t bos = tahsisSayisi(vb.ayirici());
    ASSERT_TRUE(seffafPencereHazirla(o, 120, 120));
    const Window w = seffafPencereXKimligi(o);
    const uint32_t kurulu = tahsisSayisi(vb.ayirici());
    EXPECT_GT(kurulu, bos);
    if (kayip) {
      testing::internal::CaptureStderr();
      vb.aygitNesnesi().aygitKaybedildi("deneme", VK_ERROR_DEVICE_LOST);
      testing::internal::GetCapturedStderr();
    }
    seffafPencereYokEt(o);
    EXPECT_EQ(*o, nullptr);
    EXPECT_EQ(tahsisSayisi(vb.ayirici()), kayip ? kurulu : bos) << kayip;
    XSync(d, False);
    EXPECT_FALSE(kokunCocugu(d, w)) << kayip;
  }
  // A lost device offers no overlay: the canvases draw in place.
  EXPECT_FALSE(seffafPencereKullanilabilir());
  EXPECT_FALSE(seffafPencereHazirla(o, 120, 120));
}

TEST(SeffafPencere, IsaretSavurmasiPenceredeSecerYoksaYerindeCizilir) {
  OzelEkran ekran;
  Pencere pencere(pencereAyari(640, 400, "Zerka isaret"));
  VulkanBaglam vb(pencere);
  ImGuiKatman katman(pencere, vb);
  ASSERT_TRUE(seffafPencereKullanilabilir());
  SeffafPencere** o = seffafPencereOrnegi();
  auto mesaj = [&](uint32_t m, ImVec2 p) { pencere.mesajIsle(m, 0, konumPaketle(p.x, p.y)); };
  pencere.mesajIsle(pencere_mesaj::FareGirdi, 0, 0);

  IsaretOge ogeler[2];
  ogeler[0].etiket = "Ölçüm";
  ogeler[0].yonIndeksi = 0;
  ogeler[1].etiket = "Kes";
  ogeler[1].yonIndeksi = 2;
  const ImVec2 c(30, 200);  // near the left edge: the overlay route
  bool ac = false;
  IsaretSonucu son;
  auto govde = [&] {
    if (ac) isaretTuvaliAc("seffaf_isaret", c);
    ac = false;
    const IsaretSonucu s = isaretTuvali("seffaf_isaret", ogeler, 2);
    if (s.bitti) son = s;
  };
  mesaj(pencere_mesaj::FareHareket, c);
  ASSERT_EQ(uiKareleri(vb, katman, 2, govde), 2);
  ac = true;
  ASSERT_EQ(uiKareleri(vb, katman, 2, govde), 2);
  EXPECT_TRUE(isaretDurumu("seffaf_isaret")->pencerede);
  EXPECT_TRUE(seffafPencereGorunur(o));
  // Right press, a quick flick of 60 px upwards, release: "Ölçüm" is chosen on the overlay route.
  mesaj(pencere_mesaj::SagBasildi, c);
  ASSERT_EQ(uiKareleri(vb, katman, 2, govde), 2);
  mesaj(pencere_mesaj::FareHareket, ImVec2(c.x, c.y - 60));
  ASSERT_EQ(uiKareleri(vb, katman, 2, govde), 2);
  mesaj(pencere_mesaj::SagBirakildi, ImVec2(c.x, c.y - 60));
  ASSERT_EQ(uiKareleri(vb, katman, 2, govde), 2);
  EXPECT_TRUE(son.bitti);
  EXPECT_EQ(son.secim, 0);
  EXPECT_FALSE(seffafPencereGorunur(o));

  // Without an overlay the same menu is drawn in place, in a 244-pixel UI window.
  seffafPencereBaglamAyarla(nullptr);
  EXPECT_FALSE(seffafPencereKullanilabilir());
  mesaj(pencere_mesaj::FareHareket, c);
  ac = true;
  ASSERT_EQ(uiKareleri(vb, katman, 3, govde), 3);
  const ImGuiWindow* pw = ImGui::FindWindowByName("##isaret_tuval");
  ASSERT_NE(pw, nullptr);
  EXPECT_TRUE(pw->Active);
  EXPECT_FLOAT_EQ(pw->Size.x, 244.0f);
  EXPECT_FALSE(seffafPencereGorunur(o));
  isaretTuvaliKapat("seffaf_isaret");
  seffafPencereBaglamAyarla(&vb);
}

}  // namespace
}  // namespace zerka::ui

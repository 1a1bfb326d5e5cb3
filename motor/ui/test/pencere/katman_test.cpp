#include <GLFW/glfw3.h>

#include <cmath>
#include <fstream>
#include <string>

#include "destek/askida_kuyruk.h"
#include "ekran_goruntusu.h"
#include "ui_pencere_fikstur.h"
#include "zerka/cekirdek/yol.h"
#include "zerka/ui/efekt.h"
#include "zerka/ui/kart.h"
#include "zerka/ui/simge.h"
#include "zerka/ui/tema.h"

namespace zerka::ui {
namespace {

const char* kKirmiziKare =
    "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24'><rect width='24' height='24' fill='#ff0000'/></svg>";

const std::vector<std::string> kTumAdimlar = {
    "imgui-yikim: 1 SetCurrentContext/bekle",    "imgui-yikim: 2 DestroyPlatformWindows",
    "imgui-yikim: 3 altyapiKapat",               "imgui-yikim: 4 ImGui_ImplVulkan_Shutdown",
    "imgui-yikim: 5 ImGui_ImplGlfw_Shutdown",    "imgui-yikim: 6 DestroyContext",
    "imgui-yikim: 7 vkDestroyDescriptorPool",    "imgui-yikim: 8 bitti"};

std::vector<std::string> altyapisizAdimlar() {
  std::vector<std::string> a = kTumAdimlar;
  a.erase(a.begin() + 2);
  return a;
}

// The brightest, the most yellow and the most green pixel of a box.
struct Kutu {
  int enParlak = 0;
  int enSari = -999;
  int enKirmizi = -999;
  int enYesil = -999;
};
Kutu kutuOlc(const Goruntu& g, int x0, int y0, int x1, int y1) {
  Kutu k;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      int r, gg, b;
      g.piksel(x, y, r, gg, b);
      k.enParlak = std::max(k.enParlak, (r + gg + b) / 3);
      k.enSari = std::max(k.enSari, std::min(r, gg) - b);
      k.enKirmizi = std::max(k.enKirmizi, r - std::max(gg, b));
      k.enYesil = std::max(k.enYesil, gg - std::max(r, b));
    }
  }
  return k;
}

TEST(ImGuiKatman, GercekPenceredeMetinSimgeVeEfektCizer) {
  OzelEkran ekran;  // photographed: nothing else may cover the window
  YikimKaydi::adimlar().clear();
  katmanYikimGozlemcisiAyarla(&YikimKaydi::kaydet);
  auto pencere = std::make_unique<Pencere>(pencereAyari(640, 400));
  auto vb = std::make_unique<VulkanBaglam>(*pencere);
  auto katman = std::make_unique<ImGuiKatman>(*pencere, *vb);
  EXPECT_EQ(ImGuiKatman::katmanSayisi(), 1);
  EXPECT_EQ(ImGui::GetCurrentContext(), katman->baglam());
  EXPECT_EQ(ImGui::GetIO().IniFilename, nullptr);
  EXPECT_TRUE(ImGui::GetIO().ConfigWindowsMoveFromTitleBarOnly);
  ASSERT_TRUE(gpuParlamaVar());

  const uint64_t simge = kitaplik::svgMetniYukle("kirmizi", kKirmiziKare, 32);
  ASSERT_NE(simge, 0u);

  int gpuEfekt = 0;
  auto govde = [&] {
    tamPanel("Deneme", ImVec2(640, 400), [&] {
      ImDrawList* dl = ImGui::GetWindowDrawList();
      dl->AddText(ImVec2(20, 20), IM_COL32(255, 255, 255, 255), "Çalışma ağı: ğüşıöç İĞŞ");
      dl->AddText(ImVec2(400, 20), IM_COL32(255, 255, 255, 255), "😀");
      kitaplik::simgeCiz(dl, kitaplik::Simge(), ImVec2(60, 120), 32, IM_COL32_WHITE);  // empty: nothing
      kitaplik::Simge s("x");
      s.doku = simge;  // the texture wins over the glyph
      kitaplik::simgeCiz(dl, s, ImVec2(100, 120), 32, IM_COL32_WHITE);
      ImGui::SetCursorScreenPos(ImVec2(200, 200));
      kartBasla("kart", 260);
      ImGui::TextUnformatted("Kart içeriği");
      const ImVec2 a = ImGui::GetCursorScreenPos();
      ImGui::Dummy(ImVec2(120, 40));
      gpuParlamaCiz(ImGui::GetWindowDrawList(), a, ImVec2(a.x + 120, a.y + 40), ImVec4(0.1f, 1, 0.2f, 1),
                    ImVec4(0.1f, 1, 0.2f, 1), 6, 16, 1, 0);
      kartBitir();
      gpuEfekt = efektSayisi();
    });
  };
  ASSERT_EQ(uiKareleri(*vb, *katman, 4, govde), 4);
  EXPECT_EQ(gpuEfekt, 1);
  ASSERT_TRUE(vb->bekle());
  const Goruntu g = pencereGoruntusu(pencere->hwnd);
  ASSERT_EQ(g.w, 640);
  ASSERT_EQ(g.h, 400);
  EXPECT_FALSE(testPngKaydet(g, "ui_katman.png").empty());

  // Text: bright pixels in the line of text; the emoji is yellow; the icon is red; empty
  // background stays dark.
  EXPECT_GT(kutuOlc(g, 20, 18, 220, 40).enParlak, 180);
  const int zemin = kutuOlc(g, 40, 100, 70, 140).enParlak;  // where the empty icon would be
  EXPECT_GT(kutuOlc(g, 398, 18, 424, 42).enParlak, zemin + 80);
  EXPECT_GT(kutuOlc(g, 94, 114, 106, 126).enKirmizi, 200);
  EXPECT_LT(kutuOlc(g, 560, 340, 620, 390).enYesil, 10);
  // The glow adds green around the glowing rectangle inside the card.
  EXPECT_GT(kutuOlc(g, 205, 225, 345, 280).enYesil, 100);

  katman.reset();
  EXPECT_EQ(YikimKaydi::adimlar(), kTumAdimlar);
  EXPECT_STREQ(g_teshis, "imgui-yikim: 8 bitti");
  EXPECT_EQ(ImGuiKatman::katmanSayisi(), 0);
  EXPECT_FALSE(gpuParlamaVar());
  // The icon store is shut down with the last layer: loaders give nothing.
  EXPECT_EQ(kitaplik::simgeBul("kirmizi"), 0u);
  katmanYikimGozlemcisiAyarla(nullptr);
}

// Two layers on one device share the infrastructure until the last one goes.
TEST(ImGuiKatman, AyniAygittakiKatmanlarAltyapiyiPaylasir) {
  YikimKaydi::adimlar().clear();
  katmanYikimGozlemcisiAyarla(&YikimKaydi::kaydet);
  Pencere p1(pencereAyari(320, 240));
  Pencere p2(pencereAyari(320, 240));
  VulkanBaglam vb(p1);
  auto k1 = std::make_unique<ImGuiKatman>(p1, vb);
  ASSERT_TRUE(gpuParlamaVar());
  ASSERT_NE(kitaplik::svgMetniYukle("ortak", kKirmiziKare, 16), 0u);
  auto k2 = std::make_unique<ImGuiKatman>(p2, vb);
  EXPECT_EQ(ImGuiKatman::katmanSayisi(), 2);
  // The second layer built nothing anew: the icon made before it is still there.
  EXPECT_NE(kitaplik::simgeBul("ortak"), 0u);
  ASSERT_NE(kitaplik::svgMetniYukle("ikinci", kKirmiziKare, 16), 0u);

  k1.reset();
  EXPECT_EQ(YikimKaydi::adimlar(), altyapisizAdimlar());
  EXPECT_TRUE(gpuParlamaVar());
  // Icons registered in the gone context left with it; those of the living one stay.
  EXPECT_EQ(kitaplik::simgeBul("ortak"), 0u);
  EXPECT_NE(kitaplik::simgeBul("ikinci"), 0u);
  EXPECT_EQ(uiKareleri(vb, *k2, 2, nullptr), 2);
  YikimKaydi::adimlar().clear();
  k2.reset();
  EXPECT_EQ(YikimKaydi::adimlar(), kTumAdimlar);
  EXPECT_FALSE(gpuParlamaVar());
  katmanYikimGozlemcisiAyarla(nullptr);
}

// A layer on another device never uses the first device's pipelines and icons, and the first
// window may close before it.
TEST(ImGuiKatman, BaskaAygittakiKatmanYedekYoluKullanir) {
  YikimKaydi::adimlar().clear();
  katmanYikimGozlemcisiAyarla(&YikimKaydi::kaydet);
  auto p1 = std::make_unique<Pencere>(pencereAyari(320, 240));
  auto vb1 = std::make_unique<VulkanBaglam>(*p1);
  auto k1 = std::make_unique<ImGuiKatman>(*p1, *vb1);
  Pencere p2(pencereAyari(320, 240));
  VulkanBaglam vb2(p2);
  ImGuiKatman k2(p2, vb2);

  EXPECT_EQ(kitaplik::svgMetniYukle("baska", kKirmiziKare, 16), 0u);  // k2's context is current
  int efekt = -1;
  EXPECT_EQ(uiKareleri(vb2, k2, 2, [&] {
              tamPanel("P", ImVec2(320, 240), [&] {
                gpuParlamaCiz(ImGui::GetWindowDrawList(), ImVec2(20, 20), ImVec2(80, 80), ImVec4(1, 1, 1, 1),
                              ImVec4(1, 1, 1, 1), 4, 16, 1, 0);
                efekt = efektSayisi();
              });
            }),
            2);
  EXPECT_EQ(efekt, 0);  // drawn by the fall-back

  // The first window closes first: the infrastructure goes with its device.
  k1.reset();
  vb1.reset();
  p1.reset();
  EXPECT_EQ(YikimKaydi::adimlar(), kTumAdimlar);
  EXPECT_FALSE(gpuParlamaVar());
  EXPECT_EQ(uiKareleri(vb2, k2, 2, nullptr), 2);
  katmanYikimGozlemcisiAyarla(nullptr);
}

TEST(ImGuiKatman, ArayuzunAldigiGirdiPencereyeUlasmaz) {
  Pencere pencere(pencereAyari(640, 400));
  VulkanBaglam vb(pencere);
  ImGuiKatman katman(pencere, vb);
  int hareket = 0, tus = 0;
  pencere.fareHareketEdince = [&](float, float) { ++hareket; };
  pencere.tusBasilinca = [&](int32_t) { ++tus; };

  char metin[32] = "";
  bool odakla = false;
  auto govde = [&] {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(200, 200));
    ImGui::Begin("Panel", nullptr, ImGuiWindowFlags_NoSavedSettings);
    if (odakla) ImGui::SetKeyboardFocusHere();
    ImGui::InputText("##metin", metin, sizeof(metin));
    ImGui::End();
  };
  auto hareketEt = [&](float x, float y) {
    return pencere.mesajIsle(pencere_mesaj::FareHareket, 0, konumPaketle(x, y));
  };
  auto tusBas = [&] {
    return pencere.mesajIsle(pencere_mesaj::TusBasildi, static_cast<uint64_t>(GLFW_KEY_A), 0);
  };
  pencere.mesajIsle(pencere_mesaj::FareGirdi, 0, 0);
  ASSERT_EQ(uiKareleri(vb, katman, 2, govde), 2);

  // Over the UI window: consumed once the UI has seen the pointer there.
  hareketEt(50, 50);
  ASSERT_EQ(uiKareleri(vb, katman, 1, govde), 1);
  const int once = hareket;
  EXPECT_EQ(hareketEt(60, 60), 1);
  EXPECT_EQ(hareket, once);
  // Over empty space: it reaches the window's callback.
  hareketEt(500, 300);
  ASSERT_EQ(uiKareleri(vb, katman, 1, govde), 1);
  EXPECT_EQ(hareketEt(510, 300), 0);
  EXPECT_EQ(hareket, once + 1);

  // A key with no UI focus reaches the window; with a focused text field it does not.
  EXPECT_EQ(tusBas(), 0);
  EXPECT_EQ(tus, 1);
  pencere.mesajIsle(pencere_mesaj::TusBirakildi, static_cast<uint64_t>(GLFW_KEY_A), 0);
  odakla = true;
  ASSERT_EQ(uiKareleri(vb, katman, 2, govde), 2);
  odakla = false;
  ASSERT_EQ(uiKareleri(vb, katman, 1, govde), 1);
  EXPECT_TRUE(ImGui::GetIO().WantCaptureKeyboard);
  EXPECT_EQ(tusBas(), 1);
  EXPECT_EQ(tus, 1);

  // A left click leaves nothing in the person's state folder.
  const std::string teshis = kullaniciDurumKlasoru() + "combo_teshis.log";
  auto boyut = [&] {
    std::ifstream f(teshis, std::ios::ate);
    return f ? static_cast<long>(f.tellg()) : -1L;
  };
  const long oncekiBoyut = boyut();
  pencere.mesajIsle(pencere_mesaj::TusBirakildi, static_cast<uint64_t>(GLFW_KEY_A), 0);
  hareketEt(60, 60);
  ASSERT_EQ(uiKareleri(vb, katman, 3, govde), 3);  // input events trickle in one kind per frame
  pencere.mesajIsle(pencere_mesaj::SolBasildi, 0, konumPaketle(60, 60));
  pencere.mesajIsle(pencere_mesaj::SolBirakildi, 0, konumPaketle(60, 60));
  ASSERT_EQ(uiKareleri(vb, katman, 2, govde), 2);
  EXPECT_EQ(boyut(), oncekiBoyut) << "a click was logged to " << teshis;
}

// The modifiers held come to the UI with the key and button messages themselves, as GLFW gives
// them (a modifier key's own press without its bit, its release with it), not from GLFW's key
// table, which knows nothing of a message from elsewhere.
TEST(ImGuiKatman, DegistiricilerMesajlaGelir) {
  Pencere pencere(pencereAyari(640, 400));
  VulkanBaglam vb(pencere);
  ImGuiKatman katman(pencere, vb);
  ImGuiKeyChord aBasildi = -1;
  int tiklamadaCtrl = -1;
  auto govde = [&] {
    if (ImGui::IsKeyPressed(ImGuiKey_A, false)) aBasildi = ImGui::GetIO().KeyMods;
    if (ImGui::IsMouseClicked(0)) tiklamadaCtrl = ImGui::GetIO().KeyCtrl;
  };
  auto tus = [&](uint32_t mesaj, int glfw, int mods) {
    pencere.mesajIsle(
        mesaj, 0, static_cast<int64_t>((static_cast<uint64_t>(glfw) << 32) | static_cast<uint32_t>(mods)));
  };
  namespace m = pencere_mesaj;
  pencere.mesajIsle(m::FareGirdi, 0, 0);
  ASSERT_EQ(uiKareleri(vb, katman, 2, govde), 2);

  tus(m::TusBasildi, GLFW_KEY_LEFT_CONTROL, 0);
  ASSERT_EQ(uiKareleri(vb, katman, 2, govde), 2);
  EXPECT_TRUE(ImGui::GetIO().KeyCtrl) << "Ctrl down";
  tus(m::TusBasildi, GLFW_KEY_A, GLFW_MOD_CONTROL);
  tus(m::TusBirakildi, GLFW_KEY_A, GLFW_MOD_CONTROL);
  ASSERT_EQ(uiKareleri(vb, katman, 3, govde), 3);
  EXPECT_EQ(aBasildi, ImGuiMod_Ctrl) << "Ctrl+A";
  pencere.mesajIsle(m::SolBasildi, GLFW_MOD_CONTROL, konumPaketle(300, 200));
  pencere.mesajIsle(m::SolBirakildi, GLFW_MOD_CONTROL, konumPaketle(300, 200));
  ASSERT_EQ(uiKareleri(vb, katman, 3, govde), 3);
  EXPECT_EQ(tiklamadaCtrl, 1) << "Ctrl+click";
  tus(m::TusBirakildi, GLFW_KEY_LEFT_CONTROL, GLFW_MOD_CONTROL);
  ASSERT_EQ(uiKareleri(vb, katman, 2, govde), 2);
  EXPECT_FALSE(ImGui::GetIO().KeyCtrl) << "Ctrl up";

  // Shift alone, then a plain click.
  tus(m::TusBasildi, GLFW_KEY_RIGHT_SHIFT, 0);
  tus(m::TusBasildi, GLFW_KEY_A, GLFW_MOD_SHIFT);
  tus(m::TusBirakildi, GLFW_KEY_A, GLFW_MOD_SHIFT);
  tus(m::TusBirakildi, GLFW_KEY_RIGHT_SHIFT, GLFW_MOD_SHIFT);
  ASSERT_EQ(uiKareleri(vb, katman, 5, govde), 5);
  EXPECT_EQ(aBasildi, ImGuiMod_Shift) << "Shift+A";
  EXPECT_FALSE(ImGui::GetIO().KeyShift);
  pencere.mesajIsle(m::SolBasildi, 0, konumPaketle(300, 200));
  pencere.mesajIsle(m::SolBirakildi, 0, konumPaketle(300, 200));
  ASSERT_EQ(uiKareleri(vb, katman, 3, govde), 3);
  EXPECT_EQ(tiklamadaCtrl, 0) << "plain click";
}

TEST(ImGuiKatman, GoruntusuzKareIptalEdilirSonrakiNormalBaslar) {
  Pencere pencere(pencereAyari(320, 240));
  VulkanBaglam vb(pencere);
  ImGuiKatman katman(pencere, vb);
  ASSERT_EQ(uiKareleri(vb, katman, 1, nullptr), 1);
  pencere.mesajIsle(pencere_mesaj::Boyut, 0, 0);  // minimised: no swap-chain image
  const int kare = ImGui::GetFrameCount();
  EXPECT_FALSE(uiKaresi(vb, katman, [] { ImGui::TextUnformatted("görünmez"); }));
  pencere.mesajIsle(pencere_mesaj::Boyut, 0, static_cast<int64_t>(320) | (int64_t{240} << 32));
  EXPECT_EQ(uiKareleri(vb, katman, 2, [] { ImGui::TextUnformatted("görünür"); }), 2);
  EXPECT_EQ(ImGui::GetFrameCount(), kare + 3);
  EXPECT_FALSE(vb.aygitKayip());
}

// Whether a UI texture still waits for its upload.
bool yuklemeBekleyenDokuVar() {
  for (const ImTextureData* t : ImGui::GetPlatformIO().Textures)
    if (t->Status == ImTextureStatus_WantCreate || t->Status == ImTextureStatus_WantUpdates) return true;
  return false;
}

// Letters drawn for the first time need an upload of the font texture. With the queue held by
// earlier work the frame is not drawn and does not wait for the queue (the upload would wait for it
// without a limit): the device counts as busy and the upload stays pending. Once the queue has run,
// the next frame uploads the letters and the window shows them.
TEST(ImGuiKatman, MesgulKuyruktaDokuYuklemesiBeklemez) {
  OzelEkran ekran;  // photographed
  Pencere pencere(pencereAyari(320, 120));
  VulkanBaglam vb(pencere);
  ImGuiKatman katman(pencere, vb);
  VulkanAygit& aygit = vb.aygitNesnesi();
  const auto bos = [] { tamPanel("Bos", ImVec2(320, 120), nullptr); };
  ASSERT_EQ(uiKareleri(vb, katman, 2, bos), 2);
  ASSERT_FALSE(yuklemeBekleyenDokuVar());
  aygit.beklemeSiniriAyarla(100'000'000);
  const auto yeni = [] {
    tamPanel("Yeni", ImVec2(320, 120), [] {
      ImGui::PushFont(nullptr, 37.0f);  // a size not drawn before
      ImGui::TextUnformatted("ΩΨΛΞ ∮ ΣΔ");
      ImGui::PopFont();
    });
  };
  AskidaKuyruk askida(aygit, std::chrono::seconds(20));
  const uint64_t asim = aygit.zamanAsimiSayisi();
  EXPECT_FALSE(uiKaresi(vb, katman, yeni)) << "a frame whose letters cannot be uploaded is not shown";
  EXPECT_FALSE(askida.kendiBirakti()) << "the frame waited for the held queue";
  EXPECT_TRUE(aygit.mesgul());
  EXPECT_GT(aygit.zamanAsimiSayisi(), asim);
  EXPECT_TRUE(yuklemeBekleyenDokuVar());
  EXPECT_FALSE(vb.aygitKayip());
  askida.birak();
  aygit.beklemeSiniriAyarla(VARSAYILAN_BEKLEME_SINIRI_NS);  // the work ended: a loaded machine's limit
  EXPECT_EQ(uiKareleri(vb, katman, 2, yeni), 2);
  EXPECT_FALSE(aygit.mesgul());
  EXPECT_FALSE(yuklemeBekleyenDokuVar());
  ASSERT_TRUE(vb.bekle());
  askida.yokEt();
  const Goruntu g = pencereGoruntusu(pencere.hwnd);
  ASSERT_EQ(g.w, 320);
  EXPECT_FALSE(testPngKaydet(g, "ui_mesgul_harfler.png").empty());
  EXPECT_GT(kutuOlc(g, 0, 0, 320, 60).enParlak, 180) << "the new letters are drawn";
}

}  // namespace
}  // namespace zerka::ui

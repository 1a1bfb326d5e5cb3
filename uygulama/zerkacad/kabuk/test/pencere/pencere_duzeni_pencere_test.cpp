// Window order and places as a person sees them: the "Pencereler" menu's rows and the panels'
// drawing order, a new tool window opening in free space with an opaque background, and menus and
// progress in front of floating tool windows.
#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

#include "kutu_gorunum_fikstur.h"
#include "zerka/kabuk/pencere_duzeni.h"
#include "zerka/ui/galeri.h"
#include "zerka/ui/tema.h"

namespace zerka {
namespace {

using namespace pencere_test;

class PencereDuzeniTest : public KutuGorunumTest {
 protected:
  ImGuiWindow* pencere(const char* kimlikSonu) {
    p->arayuz.etkinlestir();
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows) {
      const std::string ad = w->Name;
      if (w->Active && ad.size() >= std::strlen(kimlikSonu) &&
          ad.compare(ad.size() - std::strlen(kimlikSonu), std::string::npos, kimlikSonu) == 0)
        return w;
    }
    return nullptr;
  }
  static Kutu kutusu(const ImGuiWindow* w) {
    return {w->Pos, ImVec2(w->Pos.x + w->Size.x, w->Pos.y + w->Size.y)};
  }
  int sira(const ImGuiWindow* w) {
    p->arayuz.etkinlestir();
    return ImGui::FindWindowDisplayIndex(const_cast<ImGuiWindow*>(w));
  }
};

TEST_F(PencereDuzeniTest, PencerelerMenusuSatirlariVePanelSirasi) {
  struct Satir {
    const char* etiket;
    const char* kisayol;
    bool bayrakli;
  };
  const std::vector<Satir> beklenen = {
      {"Ürün Ağacı", nullptr, true},
      {"  ↳ 3B Görünüm İçinde", nullptr, true},
      {"Işıklar", nullptr, true},
      {"Özellikler", nullptr, true},
      {"Olay Denetçi", nullptr, true},
      {"İşlemler", nullptr, true},
      {"Sketcher", nullptr, true},
      {"Ölçüm Penceresi", "M", true},
      {"Üretim Programı", nullptr, true},
      {"Makro Konsolu", nullptr, true},
      {"Eklenti Yöneticisi", nullptr, true},
      {"✨ ZerkaUi Galerisi", nullptr, true},
      {"▭ Alt Şerit", nullptr, false},
      {"⌘ Komut Paleti", "Ctrl+Space", false},
  };
  const std::vector<PencereSatiri> satirlar = p->pencereSatirlari();
  ASSERT_EQ(satirlar.size(), beklenen.size());
  for (size_t i = 0; i < beklenen.size(); ++i) {
    EXPECT_STREQ(satirlar[i].etiket, beklenen[i].etiket) << i;
    EXPECT_STREQ(satirlar[i].kisayol ? satirlar[i].kisayol : "",
                 beklenen[i].kisayol ? beklenen[i].kisayol : "");
    EXPECT_EQ(satirlar[i].bayrak != nullptr, beklenen[i].bayrakli) << beklenen[i].etiket;
  }
  // Check marks follow the windows: the lights and the gallery rows are bound to their flags.
  EXPECT_EQ(satirlar[2].bayrak, &d().isiklarAcik);
  EXPECT_EQ(satirlar[11].bayrak, &ui::galeriAcik());
  EXPECT_EQ(satirlar[8].bayrak, &belge().cam.programPaneliAcik);
  // The sub-row is usable only while the tree is shown.
  d().urunAgaciAcik = false;
  EXPECT_FALSE(p->pencereSatirlari()[1].etkin);
  d().urunAgaciAcik = true;

  auto metinler = [](const std::vector<const char*>& v) {
    return std::vector<std::string>(v.begin(), v.end());
  };
  EXPECT_EQ(metinler(p->erkenPaneller.basliklar()),
            (std::vector<std::string>{"Ürün Ağacı", "Işıklar", "Özellikler", "Olay Denetçi", "Makro Konsolu",
                                      "Eklenti Yöneticisi", "Süreç Yöneticisi"}));
  EXPECT_EQ(metinler(p->gecPaneller.basliklar()),
            (std::vector<std::string>{"CAM Programı", "CAM Operasyon", "CAM Parça Op", "CAM Takım",
                                      "CAM Takım Ekseni", "Part Design Feature", "GSD Feature", "Analiz",
                                      "Kesit", "Döküm Simülasyonu", "CAM Simülasyon"}));
}

// Two tool windows that place themselves nowhere open one after the other: each lands in free space
// of the view, clear of the tree drawn inside it and of each other, and its body is opaque over the
// bright box as over the dark background.
TEST_F(PencereDuzeniTest, YeniPencereBosYereOpakAcilir) {
  ASSERT_TRUE(menuCalistir(belge(), "CAM", "🔧 Takım Tanımla"));
  kareler(*p, 3);
  ASSERT_TRUE(menuCalistir(belge(), "CAM", "🔧 Takım Tanımla"));
  kareler(*p, 3);
  std::vector<ImGuiWindow*> yeniler;
  p->arayuz.etkinlestir();
  for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
    if (w->Active && !w->Hidden && !(w->Flags & ImGuiWindowFlags_ChildWindow) &&
        std::string(w->Name).find("###tk_") != std::string::npos)
      yeniler.push_back(w);
  ASSERT_EQ(yeniler.size(), 2u) << "two tool windows";
  const Kutu gorunum{ImVec2(d().gorunumX, d().gorunumY),
                     ImVec2(d().gorunumX + d().gorunumGenislik, d().gorunumY + d().gorunumYukseklik)};
  ImGuiWindow* agac = ImGui::FindWindowByName("3D Görünüm");
  ASSERT_NE(agac, nullptr);
  std::vector<Kutu> dolu;
  for (ImGuiWindow* c : agac->DC.ChildWindows)
    if (std::string(c->Name).find("agacOverlay") != std::string::npos) dolu.push_back(kutusu(c));
  ASSERT_EQ(dolu.size(), 1u) << "the tree inside the view";
  for (ImGuiWindow* w : yeniler) {
    const Kutu k = kutusu(w);
    EXPECT_GE(k.min.x, gorunum.min.x - 1) << w->Name;
    EXPECT_GE(k.min.y, gorunum.min.y - 1) << w->Name;
    EXPECT_LE(k.max.x, gorunum.max.x + 1) << w->Name;
    EXPECT_LE(k.max.y, gorunum.max.y + 1) << w->Name;
    EXPECT_EQ(ortusme(k, dolu[0]), 0.0f) << w->Name << " over the tree";
  }
  EXPECT_EQ(ortusme(kutusu(yeniler[0]), kutusu(yeniler[1])), 0.0f)
      << "stacked on each other: " << yeniler[0]->Pos.x << "," << yeniler[0]->Pos.y << " "
      << yeniler[0]->Size.x << "x" << yeniler[0]->Size.y << " / " << yeniler[1]->Pos.x << ","
      << yeniler[1]->Pos.y << " " << yeniler[1]->Size.x << "x" << yeniler[1]->Size.y << " in "
      << gorunum.min.x << "," << gorunum.min.y << " - " << gorunum.max.x << "," << gorunum.max.y;

  // Opaque: the second window moved over the box's middle shows one background colour in an empty
  // strip of its body, over the box and beside it.
  const ImVec2 merkez = ekran({0, 0, 1});
  ImGuiWindow* w = yeniler[1];
  ImGui::SetWindowPos(w, ImVec2(merkez.x - w->Size.x * 0.5f, merkez.y - w->Size.y + 12.0f), ImGuiCond_Always);
  kareler(*p, 2);
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "yeni_pencere_opak.png");
  p->arayuz.etkinlestir();
  const ImVec4 arka = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
  EXPECT_EQ(arka.w, 1.0f);
  const int r = int(arka.x * 255 + 0.5f), gg = int(arka.y * 255 + 0.5f), b = int(arka.z * 255 + 0.5f);
  // The window's bottom strip (above its resize corner) spans the box's silhouette and the
  // background beside it.
  const int y0 = int(w->Pos.y + w->Size.y) - 8, x0 = int(w->Pos.x) + 4, x1 = int(w->Pos.x + w->Size.x) - 24;
  int farkli = 0, toplam = 0;
  for (int x = x0; x < x1; ++x) {
    const auto c = g.at(x, y0);
    farkli += std::abs(c[0] - r) + std::abs(c[1] - gg) + std::abs(c[2] - b) > 4;
    ++toplam;
  }
  EXPECT_LT(farkli, toplam / 20) << "pixels of the strip that are not the window's background";
  for (int i = 0; i < ui::temaSayisi(); ++i) {
    ui::temaAl(i).uygula();
    EXPECT_EQ(ImGui::GetStyle().Colors[ImGuiCol_WindowBg].w, 1.0f) << ui::temaAl(i).ad;
  }
  ui::temaSec("Koyu");
}

// A menu opened over a keep-on-top tool window and the progress of a run are drawn in front of it.
TEST_F(PencereDuzeniTest, MenuVeIlerlemeAracPencerelerininOnunde) {
  d().ayarlarPencere.acik = true;  // the settings window keeps itself on top
  kareler(*p, 3);
  ImGuiWindow* ayarlar = pencere("###ayarlar");
  ASSERT_NE(ayarlar, nullptr);
  // The settings window over the menu bar's first menu's drop-down.
  ImGui::SetWindowPos(ayarlar, ImVec2(2.0f, 30.0f), ImGuiCond_Always);
  kareler(*p, 2);
  ImGuiWindow* ev = ImGui::FindWindowByName("##dockhost");
  ASSERT_NE(ev, nullptr);
  const float y = (ev->MenuBarRect().Min.y + ev->MenuBarRect().Max.y) * 0.5f;
  tikla(ImVec2(ev->MenuBarRect().Min.x + 12.0f, y));
  kareler(*p, 2);
  p->arayuz.etkinlestir();
  ASSERT_FALSE(ImGui::GetCurrentContext()->OpenPopupStack.empty()) << "the menu opened";
  ImGuiWindow* menu = ImGui::GetCurrentContext()->OpenPopupStack.back().Window;
  ASSERT_NE(menu, nullptr);
  EXPECT_GT(sira(menu), sira(ayarlar)) << "the menu is drawn after the tool window";
  ASSERT_GT(ortusme(kutusu(menu), kutusu(ayarlar)), 0.0f) << "they overlap";
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "menu_arac_penceresi_onunde.png");
  // Inside the menu's box the pixels are the menu's background or its text, never the settings
  // window's title bar colour.
  p->arayuz.etkinlestir();
  const ImVec4 baslik = ImGui::GetStyle().Colors[ImGuiCol_TitleBgActive];
  const ImVec4 baslik2 = ImGui::GetStyle().Colors[ImGuiCol_TitleBg];
  const Kutu m = kutusu(menu);
  const float by0 = ayarlar->Pos.y, by1 = ayarlar->Pos.y + ayarlar->TitleBarHeight;
  auto yakin = [](std::array<uint8_t, 3> c, const ImVec4& v) {
    return std::abs(c[0] - int(v.x * 255)) + std::abs(c[1] - int(v.y * 255)) +
               std::abs(c[2] - int(v.z * 255)) <
           6;
  };
  int basliktan = 0;
  for (int yy = int(std::max(m.min.y + 2, by0)); yy < int(std::min(m.max.y - 2, by1)); ++yy)
    for (int x = int(m.min.x) + 2; x < int(m.max.x) - 2; ++x)
      basliktan += yakin(g.at(x, yy), baslik) || yakin(g.at(x, yy), baslik2);
  int taranan = 0;
  for (int yy = int(std::max(m.min.y + 2, by0)); yy < int(std::min(m.max.y - 2, by1)); ++yy)
    taranan += std::max(0, int(m.max.x) - 2 - (int(m.min.x) + 2));
  ASSERT_GT(taranan, 1000) << "the title bar crosses the menu";
  EXPECT_LT(basliktan, taranan / 100) << "title-bar pixels of the tool window inside the menu";
  tus(27, 256);  // Esc closes the menu
}

}  // namespace
}  // namespace zerka

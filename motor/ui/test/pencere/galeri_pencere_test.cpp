#include <imgui_internal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../oge_arama.h"
#include "ekran_goruntusu.h"
#include "ui_pencere_fikstur.h"
#include "zerka/ui/galeri.h"
#include "zerka/ui/tema.h"

namespace zerka::ui {
namespace {

constexpr const char* kGaleri = "✨ ZerkaUi Galerisi";

// Pixels of a box that look like the first theme's accent (cyan-blue) and the brightest one.
int vurguPikselleri(const Goruntu& g, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      int r, gg, b;
      g.piksel(x, y, r, gg, b);
      if (b > 200 && gg > 150 && r < 140) ++n;
    }
  }
  return n;
}

// Pixels of a box within `tolerans` of a colour.
int renkliPikseller(const Goruntu& g, ImVec2 a, ImVec2 b, const ImVec4& renk, int tolerans) {
  const int hr = static_cast<int>(renk.x * 255 + 0.5f), hg = static_cast<int>(renk.y * 255 + 0.5f),
            hb = static_cast<int>(renk.z * 255 + 0.5f);
  int n = 0;
  for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y) {
    for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
      int r, gg, bb;
      g.piksel(x, y, r, gg, bb);
      if (std::abs(r - hr) <= tolerans && std::abs(gg - hg) <= tolerans && std::abs(bb - hb) <= tolerans) ++n;
    }
  }
  return n;
}

// A 3 x 14 strip inside the left edge of a square icon cell, between its rounded corners and its
// icon: the cell's own fill.
int hucreDolgusu(const Goruntu& g, ImVec2 hucre, float kenar, const ImVec4& renk) {
  const float y = hucre.y + kenar / 2;
  return renkliPikseller(g, ImVec2(hucre.x + 2, y - 7), ImVec2(hucre.x + 5, y + 7), renk, 10);
}

// The gallery on a real window, every section in one frame, photographed at its top, with the tool
// ring shown over the ring and tree sections, and at its end.
TEST(GaleriPenceresi, HerBolumCizilirVeFotografiSaklanir) {
  OzelEkran ekran;  // photographed: nothing else may cover the window
  Pencere pencere(pencereAyari(1200, 960, "Zerka galeri"));
  VulkanBaglam vb(pencere);
  ImGuiKatman katman(pencere, vb);
  temaAl(0).uygula();
  const Tema& tema = aktifTema();
  galeriAcik() = true;
  float kaydir = 0.0f;
  auto govde = [&] {
    ImGui::SetNextWindowPos(ImVec2(10, 10));
    if (ImGuiWindow* w = ImGui::FindWindowByName(kGaleri)) {
      ImGui::SetWindowSize(w->Name, ImVec2(900, 940));
      ImGui::SetScrollY(w, kaydir);
    }
    galeriCiz();
  };
  ASSERT_EQ(uiKareleri(vb, katman, 6, govde), 6);
  EXPECT_EQ(galeriBolumSayisi(), 19);
  ASSERT_TRUE(vb.bekle());
  Goruntu ust = pencereGoruntusu(pencere.hwnd);
  ASSERT_EQ(ust.w, 1200);
  EXPECT_FALSE(testPngKaydet(ust, "galeri_ust.png").empty());
  // Accent-coloured widgets inside the window; the main window's plain background beside it.
  EXPECT_GT(vurguPikselleri(ust, 10, 10, 910, 950), 400);
  EXPECT_EQ(vurguPikselleri(ust, 930, 10, 1200, 950), 0);
  // The free toolbar floats over the gallery at (160, 160): its six buttons show their fill.
  const ImGuiWindow* cubuk = ImGui::FindWindowByName("##arac_galeri_cubuk");
  ASSERT_NE(cubuk, nullptr);
  EXPECT_TRUE(cubuk->Active);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(hucreDolgusu(ust, ImVec2(160 + 22 + 38.0f * k, 166), 34, tema.cerceve), 3 * 14)
        << "buton " << k;
  }

  ImGuiWindow* w = ImGui::FindWindowByName(kGaleri);
  ASSERT_NE(w, nullptr);
  EXPECT_GT(w->ScrollMax.y, 1000.0f);  // the sections run far below the window's height

  // Find the ring section's "Göster" as a person would, moving the mouse over the content page by
  // page (frames built but not shown), then scroll its line to y = 300 and click it.
  auto yoklama = [&](ImVec2 p) {
    ImGui::GetIO().AddMousePosEvent(p.x, p.y);
    katman.etkinlestir();
    katman.kareBaslat();
    govde();
    katman.kareIptal();
  };
  const float x0 = w->ContentRegionRect.Min.x + 4;
  ImVec2 yuz(-1, -1);
  for (kaydir = 0; yuz.y < 0 && kaydir <= w->ScrollMax.y + 700; kaydir += 700) {
    yoklama(ImVec2(x0, 480));
    yoklama(ImVec2(x0, 480));
    yuz = fareyleBul(pencereKimligi(w, "Yüz"), ImVec2(x0, w->InnerRect.Min.y + 4),
                     ImVec2(x0, w->InnerRect.Max.y - 4), 8, yoklama);
    if (yuz.y >= 0) yuz.y += w->Scroll.y;  // where it lies in the content
  }
  ASSERT_GE(yuz.y, 0.0f);
  kaydir = yuz.y - 300;
  yoklama(ImVec2(x0, 480));
  yoklama(ImVec2(x0, 480));
  const float satir = yuz.y - w->Scroll.y;
  const ImVec2 goster =
      fareyleBul(pencereKimligi(w, "Göster"), ImVec2(x0, satir), ImVec2(900, satir), 6, yoklama);
  ASSERT_GE(goster.x, 0.0f);
  ImGuiIO& io = ImGui::GetIO();
  io.AddMousePosEvent(goster.x, goster.y);
  ASSERT_EQ(uiKareleri(vb, katman, 1, govde), 1);
  EXPECT_EQ(io.MousePos.x, goster.x);  // the injected mouse is the one the UI sees
  io.AddMouseButtonEvent(0, true);
  ASSERT_EQ(uiKareleri(vb, katman, 1, govde), 1);
  io.AddMouseButtonEvent(0, false);
  ASSERT_EQ(uiKareleri(vb, katman, 1, govde), 1);
  io.AddMousePosEvent(1100, 900);  // off the ring, so that nothing on it is lit
  // Until the ring has grown in whole (it fades in over about a quarter of a second).
  const double acilis = ImGui::GetTime();
  while (ImGui::GetTime() - acilis < 0.6) ASSERT_EQ(uiKareleri(vb, katman, 1, govde), 1);
  EXPECT_EQ(galeriBolumSayisi(), 19);
  ASSERT_TRUE(vb.bekle());
  const Goruntu orta = pencereGoruntusu(pencere.hwnd);
  EXPECT_FALSE(testPngKaydet(orta, "galeri_halka_agac.png").empty());

  // The ring's bar above the click, its five cells filled.
  char ad[96];
  std::snprintf(ad, sizeof(ad), "##arac_halkasi_%08X", ImHashStr("galeri_arac", 0, 0));
  const ImGuiWindow* halka = ImGui::FindWindowByName(ad);
  ASSERT_NE(halka, nullptr);
  ASSERT_TRUE(halka->Active);
  EXPECT_NEAR(halka->Pos.y, goster.y - 14 - 42, 1.0f);
  for (int i = 0; i < 5; ++i) {
    const ImVec2 hucre(halka->Pos.x + 6 + i * 34.0f, halka->Pos.y + 6);
    EXPECT_EQ(hucreDolgusu(orta, hucre, 30, tema.cerceve), 3 * 14) << "hücre " << i;
  }
  // The tree below it: the amber tags of the two sketches and the blue ones of parts and features.
  const ImGuiWindow* agac = nullptr;
  for (ImGuiWindow* c : ImGui::GetCurrentContext()->Windows) {
    if (c->ParentWindow == w && std::strstr(c->Name, "/agac_demo_") && c->Active) agac = c;
  }
  ASSERT_NE(agac, nullptr);
  ASSERT_LT(agac->Pos.y + agac->Size.y, 950.0f);  // wholly in the photograph
  const ImVec2 a0 = agac->Pos, a1(agac->Pos.x + agac->Size.x, agac->Pos.y + agac->Size.y);
  EXPECT_GE(renkliPikseller(orta, a0, a1, ImVec4(1.0f, 0.75f, 0.2f, 1), 12), 2 * 40);
  EXPECT_GE(renkliPikseller(orta, a0, a1, ImVec4(0.3f, 0.65f, 1.0f, 1), 12), 6 * 40);

  kaydir = w->ScrollMax.y;
  ASSERT_EQ(uiKareleri(vb, katman, 4, govde), 4);
  ASSERT_TRUE(vb.bekle());
  const Goruntu alt = pencereGoruntusu(pencere.hwnd);
  EXPECT_FALSE(testPngKaydet(alt, "galeri_alt.png").empty());
  EXPECT_GT(vurguPikselleri(alt, 10, 10, 910, 950), 400);
  galeriAcik() = false;
}

}  // namespace
}  // namespace zerka::ui

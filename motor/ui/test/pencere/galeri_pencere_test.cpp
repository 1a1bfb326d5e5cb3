#include <imgui_internal.h>

#include "ekran_goruntusu.h"
#include "ui_pencere_fikstur.h"
#include "zerka/ui/galeri.h"
#include "zerka/ui/tema.h"

namespace zerka::ui {
namespace {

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

// The gallery on a real window, every section in one frame, photographed at its top and its end.
TEST(GaleriPenceresi, HerBolumCizilirVeFotografiSaklanir) {
  OzelEkran ekran;  // photographed: nothing else may cover the window
  Pencere pencere(pencereAyari(1200, 960, "Zerka galeri"));
  VulkanBaglam vb(pencere);
  ImGuiKatman katman(pencere, vb);
  temaAl(0).uygula();
  galeriAcik() = true;
  float kaydir = 0.0f;
  auto govde = [&] {
    ImGui::SetNextWindowPos(ImVec2(10, 10));
    if (ImGuiWindow* w = ImGui::FindWindowByName("✨ ZerkaUi Galerisi")) {
      ImGui::SetWindowSize(w->Name, ImVec2(900, 940));
      ImGui::SetScrollY(w, kaydir);
    }
    galeriCiz();
  };
  ASSERT_EQ(uiKareleri(vb, katman, 6, govde), 6);
  EXPECT_EQ(galeriBolumSayisi(), 16);
  ASSERT_TRUE(vb.bekle());
  Goruntu ust = pencereGoruntusu(pencere.hwnd);
  ASSERT_EQ(ust.w, 1200);
  EXPECT_FALSE(testPngKaydet(ust, "galeri_ust.png").empty());
  // Accent-coloured widgets inside the window; the main window's plain background beside it.
  EXPECT_GT(vurguPikselleri(ust, 10, 10, 910, 950), 400);
  EXPECT_EQ(vurguPikselleri(ust, 930, 10, 1200, 950), 0);

  const ImGuiWindow* w = ImGui::FindWindowByName("✨ ZerkaUi Galerisi");
  ASSERT_NE(w, nullptr);
  EXPECT_GT(w->ScrollMax.y, 1000.0f);  // the sections run far below the window's height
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

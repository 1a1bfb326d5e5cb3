#include "ui_fikstur.h"
#include "zerka/ui/galeri.h"

namespace zerka::ui {
namespace {

using GaleriTest = UiFikstur;

TEST_F(GaleriTest, KapaliykenHicbirSeyCizmezAcikkenHerBolumuCizer) {
  galeriAcik() = false;
  kare([] { galeriCiz(); });
  EXPECT_EQ(ImGui::FindWindowByName("✨ ZerkaUi Galerisi"), nullptr);

  galeriAcik() = true;
  ciplakKare([] { galeriCiz(); });
  const ImGuiWindow* w = ImGui::FindWindowByName("✨ ZerkaUi Galerisi");
  ASSERT_NE(w, nullptr);
  EXPECT_FLOAT_EQ(w->Size.x, 560.0f);
  EXPECT_FLOAT_EQ(w->Size.y, 720.0f);
  // Every section header in one frame (the command-surface sections are not part of the kit yet).
  EXPECT_EQ(galeriBolumSayisi(), 16);
  galeriAcik() = false;
}

}  // namespace
}  // namespace zerka::ui

#include <string>

#include "ui_fikstur.h"
#include "zerka/ui/imgui_uyum.h"

namespace zerka {
namespace {

class YaziTipiTest : public ::testing::Test {
 protected:
  void SetUp() override { baglam_ = ImGui::CreateContext(); }
  void TearDown() override { ImGui::DestroyContext(baglam_); }
  ImGuiContext* baglam_ = nullptr;
};

TEST_F(YaziTipiTest, SistemYaziTipleriBirlesir) {
  const YaziTipiYollari y = varsayilanYaziTipleri();
  ASSERT_FALSE(y.metin.empty());
  ASSERT_FALSE(y.emoji.empty());
  ASSERT_FALSE(y.simge.empty());
  ASSERT_FALSE(y.yedek.empty());
  ASSERT_FALSE(y.yedekUst.empty());
  ImGuiIO& io = ImGui::GetIO();
  ASSERT_TRUE(yaziTipleriniKur(io, y));
  ASSERT_EQ(io.Fonts->Fonts.Size, 1);
  ImFont* f = io.Fonts->Fonts[0];
  EXPECT_EQ(f->Sources.Size, 5);
  // Turkish letters, an emoji above U+FFFF, symbols, and marks only the fallback fonts hold (the
  // wavy dash, a full-width plus, a newer pictograph) are all covered by the merged font.
  for (ImWchar c : {ImWchar(0x011F), ImWchar(0x0131), ImWchar(0x015F), ImWchar(0x0130), ImWchar(0x1F50D),
                    ImWchar(0x2713), ImWchar(0x26A0), ImWchar(0x3030), ImWchar(0xFF0B), ImWchar(0x1F9CA)}) {
    EXPECT_TRUE(f->IsGlyphInFont(c)) << std::hex << c;
  }
}

TEST_F(YaziTipiTest, TabanYaziTipiYoksaYerlesikYaziTipi) {
  YaziTipiYollari y = varsayilanYaziTipleri();
  y.metin = "/yok/segoeui.ttf";
  ImGuiIO& io = ImGui::GetIO();
  EXPECT_FALSE(yaziTipleriniKur(io, y));
  ASSERT_EQ(io.Fonts->Fonts.Size, 1);
  EXPECT_EQ(io.Fonts->Fonts[0]->Sources.Size, 1);  // no emoji or symbols merged into it
  EXPECT_FALSE(io.Fonts->Fonts[0]->IsGlyphInFont(0x1F50D));
}

TEST(SabitYerlesim, BolmeOranlari) {
  const auto y = ui::uyum::sabitYerlesim(ImVec2(0, 20), ImVec2(1000, 800));
  EXPECT_EQ(y.agac.min, ImVec2(0, 20));
  EXPECT_EQ(y.agac.max, ImVec2(190, 820));
  EXPECT_EQ(y.gorunum.min, ImVec2(190, 20));
  EXPECT_EQ(y.gorunum.max, ImVec2(1000, 628));
  EXPECT_EQ(y.denetci.min, ImVec2(190, 628));
  EXPECT_EQ(y.denetci.max, ImVec2(1000, 820));
}

}  // namespace
}  // namespace zerka

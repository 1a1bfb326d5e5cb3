// The plug-in manager: "Dizini Tara" loads the folder's plug-ins and says how many, the table lists
// them, "Kaldır" removes one after the table is drawn, and an empty folder shows its hint.
#include "panel_fikstur.h"
// The fixture first: it asks the UI library for its math operators.
#include <unistd.h>

#include <filesystem>

#include "zerka/cekirdek/yol.h"
#include "zerka/pencereler/eklenti_paneli.h"

namespace zerka::test {
namespace {

namespace fs = std::filesystem;

class EklentiPaneliTest : public PanelTest {
 protected:
  std::string klasor;
  std::function<void()> govde = [this] { eklentiYoneticisiCiz(b, klasor); };
  void SetUp() override {
    PanelTest::SetUp();
    klasor = ::testing::TempDir() + "zerka_eklenti_paneli_" + std::to_string(::getpid());
    fs::create_directories(klasor);
  }
  void TearDown() override {
    fs::remove_all(klasor);
    PanelTest::TearDown();
  }
  ImVec2 dugme(const char* etiket, ImGuiID tohum, float x) {
    ImGuiWindow* w = pencere("Eklenti Yöneticisi");
    return bul(ImHashStr(etiket, 0, tohum), x, w->Pos.y, w->Pos.y + w->Size.y, govde);
  }
};

TEST(EklentiDizini, ProgramKlasorunde) { EXPECT_EQ(eklentiDizini(), uygulamaDizini() + "eklentiler"); }

TEST_F(EklentiPaneliTest, TaraListeleKaldir) {
  kare(govde);
  ImGuiWindow* w = pencere("Eklenti Yöneticisi");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Size.x, 520.0f);
  const ImVec2 tara = dugme("Dizini Tara", w->ID, w->Pos.x + 30);
  ASSERT_GE(tara.x, 0.0f);
  tikla(tara, govde);
  ASSERT_FALSE(mesajlar.empty());
  EXPECT_EQ(mesajlar.back(), "0 eklenti yüklendi");

  fs::copy_file(fs::path(uygulamaDizini()) / "deneme_eklentiler" / "iyi.so", fs::path(klasor) / "iyi.so");
  tikla(tara, govde);
  EXPECT_EQ(mesajlar.back(), "1 eklenti yüklendi");
  ASSERT_EQ(eklentiler.eklentiler().size(), 1u);
  EXPECT_STREQ(eklentiler.eklentiler()[0].bilgi.ad, "Deneme");

  // "Kaldır" sits in the last column under the row's id.
  kare(govde);
  bool kaldirildi = false;
  for (float y = w->Pos.y + 40; y < w->Pos.y + 140 && !kaldirildi; y += 3) {
    tikla(ImVec2(w->Pos.x + w->Size.x - 40, y), govde);
    kaldirildi = eklentiler.eklentiler().empty();
  }
  EXPECT_TRUE(kaldirildi);
}

// An empty folder: its hint and the folder's path wrap inside the window's 520 pixels, nothing
// runs past the right edge.
TEST_F(EklentiPaneliTest, BosKlasorIpucuPencereyeSigar) {
  kare(govde);
  kare(govde);
  ImGuiWindow* w = pencere("Eklenti Yöneticisi");
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(eklentiler.eklentiler().empty());
  EXPECT_GT(ImGui::CalcTextSize("Yüklü eklenti yok. Eklentileri (.so paylaşımlı nesneleri) 'eklentiler/' "
                                "dizinine koyup tarayın.")
                .x,
            w->WorkRect.GetWidth())
      << "the hint is longer than a line: it must wrap";
  EXPECT_LE(w->DC.CursorMaxPos.x, w->WorkRect.Max.x + 0.5f) << "a text runs past the window's edge";
}

}  // namespace
}  // namespace zerka::test

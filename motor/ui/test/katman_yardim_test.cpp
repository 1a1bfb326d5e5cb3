#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ui_fikstur.h"
#include "zerka/ui/imgui_uyum.h"

namespace zerka {
namespace {

namespace fs = std::filesystem;

fs::path geciciKlasor(const char* ad) {
  fs::path p = fs::temp_directory_path() / (std::string(ad) + "_" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

TEST(TeshisDosyasi, DurumKlasorunde) {
  // The state folder is made; the program's folder (writable here) is never used.
  const fs::path kok = geciciKlasor("zerka_teshis");
  const fs::path durum = kok / "durum";
  ::setenv("XDG_STATE_HOME", durum.c_str(), 1);
  EXPECT_EQ(teshisDosyasiYolu(), (durum / "zerkacad" / "combo_teshis.log").string());
  EXPECT_TRUE(fs::is_directory(durum / "zerkacad"));
  // A relative XDG_STATE_HOME is not used: the home folder's one instead.
  ::setenv("XDG_STATE_HOME", "goreli", 1);
  const char* ev = std::getenv("HOME");
  if (ev && ev[0] == '/') {
    EXPECT_EQ(teshisDosyasiYolu(), std::string(ev) + "/.local/state/zerkacad/combo_teshis.log");
  }
  ::unsetenv("XDG_STATE_HOME");
  fs::remove_all(kok);
}

// A click's line goes on being written however many clicks come, and the file stays small: the full
// file moves to ".1" and a new one starts.
TEST(TeshisDosyasi, BoyutuSinirliKalir) {
  const fs::path kok = geciciKlasor("zerka_teshis_sinir");
  const std::string yol = (kok / "combo_teshis.log").string();
  {
    std::ofstream(yol) << "onceki oturum\n";
    TeshisDosyasi dosya(yol, 1000);
    const std::string satir = "sol-tik: WantCaptureMouse=1 viewportSayi=1";  // 43 bytes with its break
    for (int i = 0; i < 10000; ++i) ASSERT_TRUE(dosya.yaz(satir)) << i;
    EXPECT_LE(fs::file_size(yol), 1000u + 43u);
    EXPECT_LE(fs::file_size(yol + ".1"), 1000u + 43u);
    EXPECT_GE(fs::file_size(yol + ".1"), 1000u);
    std::ifstream son(yol);
    std::string ilk;
    ASSERT_TRUE(std::getline(son, ilk));
    EXPECT_EQ(ilk, satir);
  }
  // The default limit is small beside the disk and large beside a session's clicks.
  EXPECT_EQ(TeshisDosyasi::VARSAYILAN_SINIR, 64 * 1024);
  // Without a place to write, nothing is written and nothing fails hard.
  TeshisDosyasi yok("");
  EXPECT_FALSE(yok.yaz("x"));
  fs::remove_all(kok);
}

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

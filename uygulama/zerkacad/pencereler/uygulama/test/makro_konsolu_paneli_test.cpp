// The macro console: a line run from the input with its output and its error, an empty line
// running nothing, the file list of the macro folder and a choice past its end.
#include "panel_fikstur.h"
// The fixture first: it asks the UI library for its math operators.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "zerka/pencereler/makro_konsolu_paneli.h"

namespace zerka::test {
namespace {

namespace fs = std::filesystem;

class MakroKonsoluTest : public PanelTest {
 protected:
  std::function<void()> govde = [this] { makroKonsoluCiz(b); };
  void SetUp() override {
    PanelTest::SetUp();
    makroYolu = ::testing::TempDir() + "zerka_makro_konsolu_" + std::to_string(::getpid());
    fs::create_directories(makroYolu);
    makroKonsoluDurumu() = MakroKonsoluDurumu{};
  }
  void TearDown() override {
    fs::remove_all(makroYolu);
    PanelTest::TearDown();
  }
  void yaz(const char* satir) { std::snprintf(makroKonsoluDurumu().komutSatiri, 1024, "%s", satir); }
};

TEST(HataSatiri, YalnizcaBastakiHata) {
  EXPECT_TRUE(hataSatiriMi("HATA: [string \"makro\"]:1: x"));
  EXPECT_FALSE(hataSatiriMi("bir HATA var"));
  EXPECT_FALSE(hataSatiriMi(""));
}

TEST(SekmeKonumlari, SekmeDuraklarinaHizalanir) {
  const auto birPiksel = [](std::string_view p) { return static_cast<float>(p.size()); };
  struct Durum {
    const char* satir;
    std::vector<float> konumlar;
  };
  const Durum tablo[] = {
      {"sekmesiz", {0}},        {"merhaba\t42", {0, 8}}, {"a\tb\tc", {0, 8, 16}},
      {"sekizhrf\tx", {0, 16}},  // a part that ends on a stop goes on to the next one
      {"\t\tx", {0, 8, 16}},    {"x\t", {0, 8}},
  };
  for (const Durum& d : tablo) EXPECT_EQ(sekmeKonumlari(d.satir, birPiksel, 8.0f), d.konumlar) << d.satir;
}

TEST_F(MakroKonsoluTest, SatirCalisirCiktiVeHata) {
  yaz("print('merhaba', 42)");
  calistirSatir(b);
  ASSERT_EQ(makro.cikti().size(), 1u);
  EXPECT_EQ(makro.cikti()[0], "merhaba\t42");
  EXPECT_EQ(makroKonsoluDurumu().komutSatiri[0], '\0') << "the input is emptied";

  yaz("error('bozuk')");
  calistirSatir(b);
  ASSERT_EQ(makro.cikti().size(), 2u);
  EXPECT_TRUE(hataSatiriMi(makro.cikti()[1])) << makro.cikti()[1];

  calistirSatir(b);
  EXPECT_EQ(makro.cikti().size(), 2u) << "an empty line runs nothing";
}

TEST_F(MakroKonsoluTest, PencereEnterIleCalistirirVeOdakKalir) {
  kare(govde);
  ImGuiWindow* w = pencere("Makro Konsolu");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Size.x, 480.0f);
  // Click into the input line, type a line and press Enter.
  const ImVec2 yer =
      bul(ImHashStr("##satir", 0, w->ID), w->Pos.x + 40, w->Pos.y + 200, w->Pos.y + w->Size.y, govde);
  ASSERT_GE(yer.x, 0.0f);
  tikla(yer, govde);
  for (char c : std::string("print(7*6)")) ImGui::GetIO().AddInputCharacter(static_cast<unsigned>(c));
  kare(govde);
  ImGui::GetIO().AddKeyEvent(ImGuiKey_Enter, true);
  kare(govde);
  ImGui::GetIO().AddKeyEvent(ImGuiKey_Enter, false);
  kare(govde);
  kare(govde);
  ASSERT_EQ(makro.cikti().size(), 1u);
  EXPECT_EQ(makro.cikti()[0], "42");
  EXPECT_EQ(makroKonsoluDurumu().komutSatiri[0], '\0');
  EXPECT_EQ(ImGui::GetActiveID(), ImHashStr("##satir", 0, w->ID)) << "the field keeps the keyboard";
}

TEST_F(MakroKonsoluTest, DosyaListesiVeTasanSecim) {
  for (const char* ad : {"b.lua", "a.lua", "not.txt"})
    std::ofstream(makroYolu + "/" + ad) << "print('" << ad << "')\n";
  const std::vector<std::string> l = betik::MakroMotor::makrolariListele(makroYolu);
  ASSERT_EQ(l.size(), 2u);
  // A choice past the list's end runs nothing.
  makroKonsoluDurumu().seciliMakro = 2;
  kare(govde);
  ImGuiWindow* w = pencere("Makro Konsolu");
  const ImVec2 yer =
      bul(ImHashStr("Çalıştır", 0, w->ID), w->Pos.x + w->Size.x - 40, w->Pos.y, w->Pos.y + 90, govde);
  ASSERT_GE(yer.x, 0.0f);
  tikla(yer, govde);
  EXPECT_TRUE(makro.cikti().empty());
  makroKonsoluDurumu().seciliMakro = 0;
  tikla(yer, govde);
  ASSERT_EQ(makro.cikti().size(), 1u);
  EXPECT_EQ(makro.cikti()[0], "a.lua");
}

}  // namespace
}  // namespace zerka::test

// The macro console: a line run from the input with its output and its error, an empty line
// running nothing, the file list of the macro folder and a choice past its end.
#include "panel_fikstur.h"
// The fixture first: it asks the UI library for its math operators.
#include <unistd.h>

#include <cstdlib>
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

// A block of tab-separated lines is a table: each column starts past the widest part before it in
// any line of the block, so a long name never runs into the next column and the values line up.
TEST(SutunKonumlari, BlokunEnGenisParcasinaHizalanir) {
  const auto birPiksel = [](std::string_view p) { return static_cast<float>(p.size()); };
  struct Durum {
    std::vector<std::string_view> satirlar;
    std::vector<float> konumlar;
  };
  const Durum tablo[] = {
      {{"merhaba\t42"}, {0, 9}},
      {{"ad\tdeger", "workbench\ttable", "ui\tx"}, {0, 11}},  // the long name sets the column
      {{"a\tb\tc", "uzun\tx"}, {0, 6, 9}},
      {{"a\t\tc"}, {0, 3, 5}},  // an empty part keeps its column
      {{"x\t", "y"}, {0, 3}},
  };
  for (const Durum& d : tablo) EXPECT_EQ(sutunKonumlari(d.satirlar, birPiksel, 2.0f), d.konumlar);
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

// A line that would end the program (os.exit, a dumped chunk through the loader's upvalue, a
// read of a device) becomes an error line, and the console takes the next line.
TEST_F(MakroKonsoluTest, ProgramiBitirenSatirHataOlur) {
  const char* satirlar[] = {
      "os.exit(7)",
      "local _, y = debug.getupvalue(load, 1) y(string.dump(function() end))()",
      "print(io.open('/dev/zero'):read(1))",
  };
  for (const char* satir : satirlar) {
    yaz(satir);
    calistirSatir(b);
    ASSERT_FALSE(makro.cikti().empty()) << satir;
    EXPECT_TRUE(hataSatiriMi(makro.cikti().back())) << satir << "\n" << makro.cikti().back();
  }
  EXPECT_NE(makro.cikti()[0].find("os.exit makroda kullanılamaz"), std::string::npos) << makro.cikti()[0];
  yaz("print('devam')");
  calistirSatir(b);
  EXPECT_EQ(makro.cikti().back(), "devam");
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

// The input line leaves room for both buttons: "Gönder" and "Temizle" end inside the window, whole.
TEST_F(MakroKonsoluTest, DugmelerPencereIcindeKalir) {
  kare(govde);
  kare(govde);
  ImGuiWindow* w = pencere("Makro Konsolu");
  ASSERT_NE(w, nullptr);
  const ImVec2 temizle = bul(ImHashStr("Temizle", 0, w->ID), w->Pos.x + w->Size.x - 30,
                             w->Pos.y + w->Size.y - 40, w->Pos.y + w->Size.y, govde);
  ASSERT_GE(temizle.x, 0.0f) << "the button is not where the window's right edge is";
  // Its left edge, then its whole width from there.
  float sol = temizle.x;
  for (;;) {
    fare(sol - 1.0f, temizle.y);
    kare(govde);
    if (ImGui::GetCurrentContext()->HoveredId != ImHashStr("Temizle", 0, w->ID)) break;
    sol -= 1.0f;
  }
  const float genislik = ImGui::CalcTextSize("Temizle").x + ImGui::GetStyle().FramePadding.x * 2.0f;
  EXPECT_LE(sol + genislik, w->WorkRect.Max.x + 0.5f) << "the button runs past the window's edge";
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

// A person adds a macro in the config folder, without touching the installation: the console lists
// it after the program's own and runs it.
TEST_F(MakroKonsoluTest, KullaniciKlasorununMakrolari) {
  const char* eski = std::getenv("XDG_CONFIG_HOME");
  const std::string onceki = eski ? eski : "";
  const std::string yapilandirma = makroYolu + "_yapilandirma";
  ::setenv("XDG_CONFIG_HOME", yapilandirma.c_str(), 1);
  const std::string kullanici = yapilandirma + "/zerkacad/makrolar";
  fs::create_directories(kullanici);
  std::ofstream(makroYolu + "/a.lua") << "print('program')\n";
  std::ofstream(kullanici + "/k.lua") << "print('kullanici')\n";
  std::ofstream(kullanici + "/not.txt") << "x\n";

  EXPECT_EQ(kullaniciMakroDizini(), kullanici);
  EXPECT_EQ(konsolMakrolari(b), (std::vector<std::string>{makroYolu + "/a.lua", kullanici + "/k.lua"}));
  makroKonsoluDurumu().seciliMakro = 1;
  kare(govde);
  ImGuiWindow* w = pencere("Makro Konsolu");
  ASSERT_NE(w, nullptr);
  const ImVec2 yer =
      bul(ImHashStr("Çalıştır", 0, w->ID), w->Pos.x + w->Size.x - 40, w->Pos.y, w->Pos.y + 90, govde);
  ASSERT_GE(yer.x, 0.0f);
  tikla(yer, govde);
  ASSERT_EQ(makro.cikti().size(), 1u);
  EXPECT_EQ(makro.cikti()[0], "kullanici");

  // The same folder named twice is listed once.
  makroYolu = kullanici;
  EXPECT_EQ(konsolMakrolari(b), (std::vector<std::string>{kullanici + "/k.lua"}));
  makroYolu = yapilandirma.substr(0, yapilandirma.size() - std::strlen("_yapilandirma"));

  fs::remove_all(yapilandirma);
  if (eski)
    ::setenv("XDG_CONFIG_HOME", onceki.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace zerka::test

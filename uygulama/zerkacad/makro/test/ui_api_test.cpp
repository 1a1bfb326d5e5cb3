// zerka.ui: built-in themes, the accent colour and icon loading, with and without a UI context.
#include <imgui.h>

#include "makro_test_ortak.h"
#include "zerka/ui/tema.h"

namespace zerka::test {
namespace {

// Each test starts from the dark theme and counts the TemaDegisti events with their summaries.
class UiApiTest : public MakroTest {
 protected:
  void SetUp() override {
    MakroTest::SetUp();
    ui::temaSec("Koyu");
    cekirdek.olaylar().abone<TemaDegisti>([this](const TemaDegisti&) {
      ozetler.push_back(cekirdek.olaylar().kayitlar().back().ozet);
    });
  }
  void TearDown() override {
    ui::temaSec("Koyu");
    MakroTest::TearDown();
  }
  std::vector<std::string> ozetler;
};

TEST_F(UiApiTest, TemalarVeSecim) {
  EXPECT_EQ(deger("table.concat(zerka.ui.temalar(), ','), zerka.ui.temaAktif()"), "Koyu,Neon,Açık\tKoyu");
  EXPECT_EQ(deger("zerka.ui.tema('Neon'), zerka.ui.temaAktif()"), "true\tNeon");
  EXPECT_EQ(ozetler, (std::vector<std::string>{"Neon"}));
  // Names are exact: another case or an unknown name changes nothing and publishes nothing.
  EXPECT_EQ(deger("zerka.ui.tema('neon'), zerka.ui.tema('Yok'), zerka.ui.temaAktif()"), "nil\tnil\tNeon");
  EXPECT_EQ(ozetler.size(), 1u);
}

TEST_F(UiApiTest, VurguKopyayiUygularAdiKorur) {
  const ImVec4 eski = ui::aktifTema().vurgu;
  EXPECT_EQ(deger("zerka.ui.vurgu(0.25, 0.5, 1), zerka.ui.temaAktif()"), "true\tKoyu");
  const ImVec4 yeni = ui::aktifTema().vurgu;
  EXPECT_FLOAT_EQ(yeni.x, 0.25f);
  EXPECT_FLOAT_EQ(yeni.y, 0.5f);
  EXPECT_FLOAT_EQ(yeni.z, 1.0f);
  EXPECT_FLOAT_EQ(yeni.w, eski.w);
  // The built-in record is untouched, and choosing it again brings its own accent back.
  EXPECT_FLOAT_EQ(ui::temaAl(0).vurgu.x, eski.x);
  EXPECT_EQ(deger("zerka.ui.tema('Koyu')"), "true");
  EXPECT_FLOAT_EQ(ui::aktifTema().vurgu.x, eski.x);
  EXPECT_EQ(ozetler, (std::vector<std::string>{"Koyu", "Koyu"}));
  EXPECT_EQ(calistir("zerka.ui.vurgu(1, 2)", false).size(), 1u);  // a missing component is an argument error
  EXPECT_EQ(ozetler.size(), 2u);
}

// With a UI context the theme also rewrites the context's style.
TEST_F(UiApiTest, UiBaglamindaStilYenilenir) {
  ImGuiContext* baglam = ImGui::CreateContext();
  EXPECT_EQ(deger("zerka.ui.vurgu(0, 1, 0)"), "true");
  const ImVec4 stil = ImGui::GetStyle().Colors[ImGuiCol_CheckMark];
  ImGui::DestroyContext(baglam);
  EXPECT_NE(stil.x + stil.y + stil.z, 0.0f);
  EXPECT_FLOAT_EQ(ui::aktifTema().vurgu.y, 1.0f);
}

TEST_F(UiApiTest, SimgeYukleKitaplikHazirDegilken) {
  // Without a set-up UI library no texture can come back.
  EXPECT_EQ(deger("zerka.ui.simgeYukle('ikon', '/yok/ikon.png'), zerka.ui.simgeYukle('ikon', '/yok/ikon.svg', 32)"),
            "false\tfalse");
  EXPECT_EQ(calistir("zerka.ui.simgeYukle('ikon')", false).size(), 1u);
}

}  // namespace
}  // namespace zerka::test

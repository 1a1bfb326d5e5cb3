// The keyboard through the real window's message path: a quick chord keeps its modifiers, Escape
// closes the innermost open pop-up first, and the file dialog opens with its name field focused.
#include <imgui.h>
#include <imgui_internal.h>

#include <filesystem>
#include <fstream>

#include "kutu_gorunum_fikstur.h"
#include "zerka/cekirdek/ayar_dosyasi.h"
#include "zerka/kabuk/belge_komutlari.h"
#include "zerka/kabuk/dosya_diyalogu.h"
#include "zerka/platform/tus_kodu.h"

namespace zerka {
namespace {

using namespace pencere_test;

class KlavyePencereTest : public KutuGorunumTest {
 protected:
  // One key message carrying the modifiers held with it, as GLFW reports it.
  void tusMesaji(uint32_t mesaj, int32_t vk, int glfw, int32_t mods) {
    const int64_t lp = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(glfw)) << 32) |
                                            static_cast<uint32_t>(mods));
    p->pencere.mesajIsle(mesaj, static_cast<uint32_t>(vk), lp);
  }
  int acikAcilirSayisi() {
    ImGui::SetCurrentContext(p->arayuz.baglam());
    return ImGui::GetCurrentContext()->OpenPopupStack.Size;
  }
};

// Ctrl, O, release O, release Ctrl, all before the next frame: the file dialog opens and the view's
// projection stays as it was; the dialog's name field has the keyboard.
TEST_F(KlavyePencereTest, HizliCtrlODosyaDiyaloguAcarIsimAlaninaOdaklanir) {
  dosyaSecimKancasi() = nullptr;
  const bool orto = belge().kamera.ortografik();
  kareler(*p, 1);
  constexpr int32_t CTRL = pm::DEGISTIRICI_CTRL;
  tusMesaji(pm::TusBasildi, tus::Ctrl, GLFW_KEY_LEFT_CONTROL, 0);
  tusMesaji(pm::TusBasildi, 'O', GLFW_KEY_O, CTRL);
  tusMesaji(pm::TusBirakildi, 'O', GLFW_KEY_O, CTRL);
  tusMesaji(pm::TusBirakildi, tus::Ctrl, GLFW_KEY_LEFT_CONTROL, CTRL);
  kareler(*p, 3);
  EXPECT_EQ(belge().kamera.ortografik(), orto) << "Ctrl+O read as a plain O";
  ASSERT_TRUE(dosyaDiyaloguAcik());
  ImGui::SetCurrentContext(p->arayuz.baglam());
  EXPECT_TRUE(ImGui::GetIO().WantTextInput) << "the name field has no focus";
  ustePlanaAl(*p);
  pngKaydet(ekranGoruntusu(p->pencere), "klavye_dosya_diyalogu.png");

  // Escape cancels the dialog.
  tusBas(p->pencere, tus::Kacis, GLFW_KEY_ESCAPE);
  kareler(*p, 2);
  EXPECT_FALSE(dosyaDiyaloguAcik());
}

// Ctrl+Space, then a word typed at once, before the palette has the keyboard (here it never opens:
// the chord is pressed and released within one frame): the letters are text meant for the palette
// and switch nothing in the view; a key pressed on its own later acts.
TEST_F(KlavyePencereTest, PaletIcinYazilanHarflerKisayolCalistirmaz) {
  kareler(*p, 1);
  const uint8_t kip = belge().alanSecim.kip;
  const bool orto = belge().kamera.ortografik();
  constexpr int32_t CTRL = pm::DEGISTIRICI_CTRL;
  tusMesaji(pm::TusBasildi, tus::Ctrl, GLFW_KEY_LEFT_CONTROL, 0);
  tusMesaji(pm::TusBasildi, tus::Bosluk, GLFW_KEY_SPACE, CTRL);
  tusMesaji(pm::TusBirakildi, tus::Bosluk, GLFW_KEY_SPACE, CTRL);
  tusMesaji(pm::TusBirakildi, tus::Ctrl, GLFW_KEY_LEFT_CONTROL, CTRL);
  for (const auto& [vk, glfw] : {std::pair{'T', GLFW_KEY_T}, {'O', GLFW_KEY_O}, {'G', GLFW_KEY_G}}) {
    tusMesaji(pm::TusBasildi, vk, glfw, 0);
    tusMesaji(pm::TusBirakildi, vk, glfw, 0);
  }
  kareler(*p, 2);
  EXPECT_EQ(belge().alanSecim.kip, kip) << "T switched the area selection";
  EXPECT_EQ(belge().kamera.ortografik(), orto) << "O switched the projection";

  // Two seconds later O acts again.
  p->komutYuzeyleri.palet.kapat();
  saat.ilerle(std::chrono::seconds(2));
  kareler(*p, 2);
  tusBas(p->pencere, 'O', GLFW_KEY_O);
  kareler(*p, 1);
  EXPECT_NE(belge().kamera.ortografik(), orto);
}

// Ctrl+S asks where only for a new document; once the document has a file it is saved there at
// once. The title names the document and marks unsaved changes.
TEST_F(KlavyePencereTest, CtrlSBelgeninKendiDosyasinaYazarBaslikDurumuGosterir) {
  const std::filesystem::path klasor =
      std::filesystem::path(::testing::TempDir()) / ("zerka_ctrl_s_" + std::to_string(::getpid()));
  std::filesystem::create_directories(klasor);
  const std::string yol = (klasor / "parca.zerkacad").string();
  int soru = 0;
  dosyaSecimKancasi() = [&](const DosyaSecimIstegi&) {
    ++soru;
    return yol;
  };
  const std::string program = pencereBasligi(true).baslik;
  constexpr int32_t CTRL = pm::DEGISTIRICI_CTRL;
  auto ctrlS = [&] {
    tusMesaji(pm::TusBasildi, tus::Ctrl, GLFW_KEY_LEFT_CONTROL, 0);
    tusMesaji(pm::TusBasildi, 'S', GLFW_KEY_S, CTRL);
    tusMesaji(pm::TusBirakildi, 'S', GLFW_KEY_S, CTRL);
    tusMesaji(pm::TusBirakildi, tus::Ctrl, GLFW_KEY_LEFT_CONTROL, CTRL);
  };
  // Frames until the save task has finished (the title loses its mark).
  auto kaydedilene = [&](const std::string& beklenen) {
    for (int i = 0; i < 400 && p->pencere.baslik() != beklenen; ++i) kareler(*p, 1);
    EXPECT_EQ(p->pencere.baslik(), beklenen);
  };

  EXPECT_EQ(p->pencere.baslik(), "Adsız* — " + program);
  ctrlS();
  kareler(*p, 2);
  EXPECT_EQ(soru, 1) << "a new document asks where to save";
  kaydedilene("parca — " + program);
  ASSERT_TRUE(std::filesystem::exists(yol));
  EXPECT_EQ(d().baglam->belgeYolu, yol);
  EXPECT_EQ(ayarOku("son_klasor", ""), klasor.string()) << "the next dialog opens in the document's folder";

  // A change marks the title; Ctrl+S writes the same file without a dialog.
  Belge& b = belge();
  b.cekirdek.islemUygula(std::make_unique<EkleIslem>(&b.sahne, dugum_tip::Kure));
  kareler(*p, 2);
  EXPECT_EQ(p->pencere.baslik(), "parca* — " + program);
  const auto once = std::filesystem::file_size(yol);
  ctrlS();
  kareler(*p, 2);
  EXPECT_FALSE(dosyaDiyaloguAcik());
  kaydedilene("parca — " + program);
  EXPECT_EQ(soru, 1) << "a document with a file was asked for another";
  EXPECT_GT(std::filesystem::file_size(yol), once) << "the sphere did not reach the file";

  // Save As still asks.
  ASSERT_TRUE(menuCalistir(b, "Dosya", "Farklı Kaydet (.zerkacad)..."));
  kareler(*p, 2);
  EXPECT_EQ(soru, 2);
  kaydedilene("parca — " + program);
  dosyaSecimKancasi() = nullptr;
  std::filesystem::remove_all(klasor);
}

// The save dialog opens in the last folder used; its overwrite question fits in the dialog with its
// buttons whole (nothing to scroll to).
TEST_F(KlavyePencereTest, DiyalogSonKlasordeAcilirUzerineYazmaSorusuSigar) {
  dosyaSecimKancasi() = nullptr;
  const std::filesystem::path klasor =
      std::filesystem::path(::testing::TempDir()) / ("zerka_uzerine_" + std::to_string(::getpid()));
  std::filesystem::create_directories(klasor);
  std::ofstream(klasor / "var.zerkacad") << "x";
  ayarYaz("son_klasor", klasor.string());
  std::string cevap = "-";
  belgeDosyasiSec(true, [&](const std::string& y) { cevap = y; });
  kareler(*p, 2);
  ASSERT_TRUE(dosyaDiyaloguAcik());
  EXPECT_EQ(dosyaDiyaloguKlasoru(), klasor.string());
  yaz(p->pencere, U"var");
  kareler(*p, 2);
  tusBas(p->pencere, tus::Giris, GLFW_KEY_ENTER);
  kareler(*p, 4);
  ASSERT_TRUE(dosyaDiyaloguAcik());
  EXPECT_EQ(cevap, "-") << "an existing file was taken without asking";
  ImGui::SetCurrentContext(p->arayuz.baglam());
  ImGuiWindow* w = ImGui::FindWindowByName("###dosya_diyalogu");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->ScrollMax.y, 0.0f) << "the question's buttons are below the window's edge";
  EXPECT_LE(w->DC.CursorMaxPos.y, w->InnerClipRect.Max.y + 0.5f);
  ustePlanaAl(*p);
  pngKaydet(ekranGoruntusu(p->pencere), "dosya_diyalogu_uzerine_yazma.png");

  tusBas(p->pencere, tus::Kacis, GLFW_KEY_ESCAPE);
  kareler(*p, 2);
  EXPECT_FALSE(dosyaDiyaloguAcik());
  EXPECT_EQ(cevap, "");
  std::filesystem::remove_all(klasor);
}

// A save dialog asked for on a machine too busy to draw at once: before its name field has the
// keyboard (a frame after it is drawn), the person types a name, Ctrl+A, a new name and Enter. The
// field takes them all in their order: the new name replaces the first, Enter answers with it, and
// no letter reached the view's single-key commands. While the dialog is open, typing into it does
// not draw the scene again behind it.
TEST_F(KlavyePencereTest, DiyalogAcilirkenYazilanlarSirasiylaAlanaGider) {
  dosyaSecimKancasi() = nullptr;
  const std::filesystem::path klasor =
      std::filesystem::path(::testing::TempDir()) / ("zerka_onceden_" + std::to_string(::getpid()));
  std::filesystem::create_directories(klasor);
  ayarYaz("son_klasor", klasor.string());
  const bool orto = belge().kamera.ortografik();
  kareler(*p, 1);
  std::string cevap = "-";
  belgeDosyasiSec(true, [&](const std::string& y) { cevap = y; });
  constexpr int32_t CTRL = pm::DEGISTIRICI_CTRL;
  yaz(p->pencere, U"eski");
  tusMesaji(pm::TusBasildi, tus::Ctrl, GLFW_KEY_LEFT_CONTROL, 0);
  tusMesaji(pm::TusBasildi, 'A', GLFW_KEY_A, CTRL);
  tusMesaji(pm::TusBirakildi, 'A', GLFW_KEY_A, CTRL);
  tusMesaji(pm::TusBirakildi, tus::Ctrl, GLFW_KEY_LEFT_CONTROL, CTRL);
  yaz(p->pencere, U"yeni");
  tusBas(p->pencere, tus::Giris, GLFW_KEY_ENTER);
  kareler(*p, 12);
  EXPECT_EQ(cevap, (klasor / "yeni.zerkacad").string());
  EXPECT_EQ(belge().kamera.ortografik(), orto) << "a letter reached the view";

  // Typing into the open dialog keeps the scene's image.
  belgeDosyasiSec(true, [&](const std::string& y) { cevap = y; });
  kareler(*p, 4);
  ASSERT_TRUE(dosyaDiyaloguAcik());
  const uint64_t cizim = p->sahneCizimSayisi;
  for (char32_t c : std::u32string(U"baska")) {
    yaz(p->pencere, std::u32string(1, c));
    kareler(*p, 1);
  }
  EXPECT_EQ(p->sahneCizimSayisi, cizim);
  tusBas(p->pencere, tus::Kacis, GLFW_KEY_ESCAPE);
  kareler(*p, 2);
  EXPECT_FALSE(dosyaDiyaloguAcik());
  std::filesystem::remove_all(klasor);
}

// With a menu of the bar open, Escape closes the menu and nothing else; with the context ring open,
// Escape closes the ring; only then does it reach the selection.
TEST_F(KlavyePencereTest, KacisOnceEnIcAcilirKapatir) {
  belge().sahne.sec({kutu, 0}, false);
  kareler(*p, 1);
  // The first menu of the bar ("Dosya") opens under a click.
  fareGit(p->pencere, 20.0f, 10.0f);
  kareler(*p, 1);
  fareTusu(p->pencere, pm::SolBasildi, 20.0f, 10.0f);
  kareler(*p, 1);
  fareTusu(p->pencere, pm::SolBirakildi, 20.0f, 10.0f);
  kareler(*p, 2);
  ASSERT_EQ(acikAcilirSayisi(), 1);
  fareGit(p->pencere, 800.0f, 500.0f);
  kareler(*p, 1);
  tusBas(p->pencere, tus::Kacis, GLFW_KEY_ESCAPE);
  kareler(*p, 2);
  EXPECT_EQ(acikAcilirSayisi(), 0) << "Escape left the menu open";
  EXPECT_EQ(belge().sahne.secim().size(), 1u);

  // The ring of the box, opened by a right click on it.
  KomutYuzeyleri& y = p->komutYuzeyleri;
  const ImVec2 merkez = ekran({0.6f, 0.6f, 2.0f});
  git(merkez, 3);
  tikla(merkez, pm::SagBasildi);
  ASSERT_TRUE(y.halka.oneriMenusu.doluMu());
  tus(tus::Kacis, GLFW_KEY_ESCAPE);
  EXPECT_FALSE(y.halka.oneriMenusu.doluMu()) << "Escape left the ring open";
  EXPECT_FALSE(belge().sahne.secim().empty());
  tus(tus::Kacis, GLFW_KEY_ESCAPE);
  EXPECT_TRUE(belge().sahne.secim().empty());
}

}  // namespace
}  // namespace zerka

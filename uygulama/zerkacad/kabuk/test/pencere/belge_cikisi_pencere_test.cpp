// Leaving a document through the real window: the close button asks about unsaved changes,
// "Yeni Belge" starts over without the old name, and the file menu reopens recent files.
#include <imgui.h>
#include <imgui_internal.h>

#include <filesystem>
#include <string>

#include "kutu_gorunum_fikstur.h"
#include "oge_arama.h"
#include "zerka/kabuk/belge_komutlari.h"
#include "zerka/kabuk/dosya_diyalogu.h"
#include "zerka/kabuk/son_dosyalar.h"
#include "zerka/platform/tus_kodu.h"

namespace zerka {
namespace {

namespace fs = std::filesystem;
using namespace pencere_test;

class BelgeCikisiTest : public KutuGorunumTest {
 protected:
  fs::path klasor;
  std::vector<std::string> eskiSonDosyalar;

  void SetUp() override {
    KutuGorunumTest::SetUp();
    klasor = fs::temp_directory_path() / ("zerka_belge_cikisi_" + std::to_string(::getpid()));
    fs::create_directories(klasor);
    eskiSonDosyalar = g_sonDosyalar.dosyalar;
    d().baglam->sonDosyaEkle = nullptr;  // the settings file stays as it was
  }
  void TearDown() override {
    p.reset();
    g_sonDosyalar.dosyalar = eskiSonDosyalar;
    std::error_code h;
    fs::remove_all(klasor, h);
  }
  size_t kutular() {
    size_t n = 0;
    for (const Dugum& n2 : belge().sahne.dugumler()) n += n2.tip == dugum_tip::Kutu && n2.govde;
    return n;
  }
  ImGuiWindow* soruPenceresi() {
    ImGui::SetCurrentContext(p->arayuz.baglam());
    return ui::pencereBul("###onay_sorusu");
  }
  ImVec2 orta(const std::array<float, 4>& r) { return ImVec2((r[0] + r[2]) * 0.5f, (r[1] + r[3]) * 0.5f); }
  // Clicks the file menu in the menu bar, then its "Son Dosyalar" submenu.
  void sonDosyalariAc() {
    ImGui::SetCurrentContext(p->arayuz.baglam());
    const ImGuiWindow* ana = ImGui::FindWindowByName("##dockhost");
    ASSERT_NE(ana, nullptr);
    const ImRect cubuk = ana->MenuBarRect();
    tikla(ImVec2(cubuk.Min.x + ImGui::GetStyle().ItemSpacing.x + ImGui::CalcTextSize("Dosya").x * 0.5f,
                 (cubuk.Min.y + cubuk.Max.y) * 0.5f));
    kareler(*p, 1);
    ASSERT_GT(p->sonDosyalarOgesi[2], p->sonDosyalarOgesi[0]) << "the file menu shows \"Son Dosyalar\"";
    tikla(orta(p->sonDosyalarOgesi));
    kareler(*p, 2);
  }
};

// The close button with unsaved changes keeps the window and asks; Escape cancels and keeps the
// work; "Kaydetme" lets the window close.
TEST_F(BelgeCikisiTest, KapatmaKaydedilmemisDegisiklikleriSorar) {
  ASSERT_TRUE(d().baglam->kaydedilmemisDegisiklikVar());
  p->pencere.mesajIsle(pm::Kapat, 0, 0);
  kareler(*p, 3);
  EXPECT_FALSE(p->kapali());
  ImGuiWindow* w = soruPenceresi();
  ASSERT_NE(w, nullptr) << "the question is shown";
  EXPECT_NE(std::string(w->Name).find("Kaydedilmemiş Değişiklikler"), std::string::npos);
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "kapatma_sorusu.png");
  // The question's window stands in the middle, opaque, its text light on dark.
  const int x0 = static_cast<int>(w->Pos.x), y0 = static_cast<int>(w->Pos.y);
  const int x1 = static_cast<int>(w->Pos.x + w->Size.x), y1 = static_cast<int>(w->Pos.y + w->Size.y);
  EXPECT_LT(std::abs((x0 + x1) / 2 - 800), 40);
  EXPECT_GT(say(g, x0, y0, x1, y1, [](int r, int gg, int b) { return r + gg + b > 500; }), 100);

  // Escape is "İptal": the window and the box stay, the changes still unsaved.
  tus(tus::Kacis, GLFW_KEY_ESCAPE);
  kareler(*p, 2);
  EXPECT_EQ(soruPenceresi(), nullptr);
  EXPECT_FALSE(p->kapali());
  EXPECT_EQ(kutular(), 1u);
  EXPECT_TRUE(d().baglam->kaydedilmemisDegisiklikVar());

  // Asked again, "Kaydetme" clicked: the window closes.
  p->pencere.mesajIsle(pm::Kapat, 0, 0);
  kareler(*p, 3);
  w = soruPenceresi();
  ASSERT_NE(w, nullptr);
  const ImGuiStyle& s = ImGui::GetStyle();
  const float y = w->Pos.y + w->Size.y - s.WindowPadding.y - ImGui::GetFrameHeight() * 0.5f;
  const float x = w->Pos.x + s.WindowPadding.x + ImGui::CalcTextSize("Kaydet").x + 2.0f * s.FramePadding.x +
                  s.ItemSpacing.x + s.FramePadding.x + ImGui::CalcTextSize("Kaydetme").x * 0.5f;
  git(ImVec2(x, y), 2);
  ASSERT_EQ(ImGui::GetCurrentContext()->HoveredId, ui::pencereKimligi(w, "Kaydetme"));
  fareTusu(p->pencere, pm::SolBasildi, x, y);
  kareler(*p, 1);
  fareTusu(p->pencere, pm::SolBirakildi, x, y);
  Pencere::mesajlariIsle();
  p->kareIsle();
  EXPECT_TRUE(p->kapali());
}

// "Yeni Belge" empties the document and drops its name from the title; the file menu's "Son
// Dosyalar" opens the saved document again.
TEST_F(BelgeCikisiTest, YeniBelgeVeSonDosyalarMenusu) {
  const std::string yol = (klasor / "parca.zerkacad").string();
  bool kaydedildi = false;
  zerkaKaydetYol(*d().baglam, yol, [&](bool t) { kaydedildi = t; });
  gorevleriBekle(*p);
  ASSERT_TRUE(kaydedildi);
  kareler(*p, 1);
  EXPECT_EQ(p->pencere.baslik().rfind("parca — ", 0), 0u) << p->pencere.baslik();

  ASSERT_TRUE(menuCalistir(belge(), "Dosya", "Yeni Belge"));
  kareler(*p, 2);
  EXPECT_EQ(kutular(), 0u);
  EXPECT_EQ(p->pencere.baslik().rfind("Adsız — ", 0), 0u) << p->pencere.baslik();
  EXPECT_FALSE(d().baglam->kaydedilmemisDegisiklikVar());

  // The file menu, then its recent files, then the saved document.
  g_sonDosyalar.dosyalar = {yol};
  ASSERT_NO_FATAL_FAILURE(sonDosyalariAc());
  ASSERT_EQ(p->sonDosyaOgeleri.size(), 1u);
  ustePlanaAl(*p);
  pngKaydet(ekranGoruntusu(p->pencere), "son_dosyalar_menusu.png");
  tikla(orta(p->sonDosyaOgeleri[0]));
  gorevleriBekle(*p);
  kareler(*p, 1);
  EXPECT_EQ(d().durumMesaji, "Belge açıldı: " + yol);
  EXPECT_EQ(kutular(), 1u);
  EXPECT_EQ(p->pencere.baslik().rfind("parca — ", 0), 0u) << p->pencere.baslik();
}

// A recent file that has gone since: choosing it in "Son Dosyalar" tells why it did not open and
// leaves the document as it was.
TEST_F(BelgeCikisiTest, GidenSonDosyaHatasiGosterilir) {
  const std::string yol = (klasor / "parca.zerkacad").string();
  bool kaydedildi = false;
  zerkaKaydetYol(*d().baglam, yol, [&](bool t) { kaydedildi = t; });
  gorevleriBekle(*p);
  ASSERT_TRUE(kaydedildi);
  const std::string giden = (klasor / "giden.zerkacad").string();
  g_sonDosyalar.dosyalar = {giden};
  ASSERT_NO_FATAL_FAILURE(sonDosyalariAc());
  ASSERT_EQ(p->sonDosyaOgeleri.size(), 1u);
  tikla(orta(p->sonDosyaOgeleri[0]));
  gorevleriBekle(*p);
  kareler(*p, 2);
  EXPECT_EQ(d().durumMesaji, "Belge açılamadı — Dosya açılamadı: " + giden);
  EXPECT_EQ(kutular(), 1u);
  EXPECT_EQ(d().baglam->belgeYolu, yol);
  ustePlanaAl(*p);
  pngKaydet(ekranGoruntusu(p->pencere), "giden_son_dosya.png");
}

}  // namespace
}  // namespace zerka

// Two real instances of the program: this test's window with its bridge, and the program itself
// started beside it, both in a runtime folder of the test's own. The process manager sees the other
// instance join, sends it a menu command that it runs, shows the event records it forwards (kept
// bounded), and ends it gently after the confirmation.
#include <sys/stat.h>

#include "araclar_fikstur.h"
#include "kopru_yardimci.h"
#include "zerka/cekirdek/yol.h"
#include "zerka/kopru/surec_kopru.h"
#include "zerka/pencereler/surec_yonetici_paneli.h"

namespace zerka {
namespace {

using namespace pencere_test;

class SurecPencereTest : public AraclarPencereTest {
 protected:
  static constexpr const char* PENCERE = "🖧 Süreç Yöneticisi";
  std::unique_ptr<kopru_test::GeciciKlasor> klasor;

  void kurmadanOnce() override {
    // Before the bridge and the other instance: both find their runtime folder here.
    klasor = std::make_unique<kopru_test::GeciciKlasor>();
    AraclarPencereTest::kurmadanOnce();
  }
  void TearDown() override {
    kopru::surecKopru.durdur();
    AraclarPencereTest::TearDown();
  }
  ZerkaSurecYoneticiPanel& panel() { return *p->surecYoneticiPanel; }
  // Frames until the test holds (20 s at most).
  bool bekle(const std::function<bool()>& kosul) {
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < son) {
      if (kosul()) return true;
      kareler(*p, 1);
      ::usleep(20000);
    }
    return kosul();
  }
  // `x`: how far into the window the button lies (a button beside another lies further in).
  ImVec2 dugme(const char* pencere, const char* etiket, float x = 40.0f) {
    ImGuiWindow* w = pencereBul(pencere);
    return ogeyiBul(w, ImHashStr(etiket, 0, w->ID), w->Pos.x + x);
  }
};

// A runtime folder that everyone can write (someone else may have made it first) is not used:
// this instance cannot reach the others, and the process manager says so in its first line, in
// the warning colour.
TEST_F(SurecPencereTest, IsbirligiKapaliysaPencereSoyler) {
  ASSERT_EQ(::mkdir(klasor->klasor().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(klasor->klasor().c_str(), 0777), 0);
  kopru::surecKopru.baslat("Ana Belge", true);
  EXPECT_EQ(kopru::surecKopru.kapaliNedeni(),
            "Süreçler arası iş birliği kapalı: kişisel çalışma klasörü kullanılamıyor");
  ASSERT_TRUE(menuCalistir(belge(), "Araçlar", "🖧 Süreç Yöneticisi"));
  kareler(*p, 3);
  ImGuiWindow* w = pencereBul(PENCERE);
  ASSERT_NE(w, nullptr);
  const Goruntu g = ekranGoruntusu(p->pencere);
  ASSERT_GT(g.genislik, 0);
  pngKaydet(g, "surec_isbirligi_kapali.png");
  // The first line under the title bar, in the warning colour (0.95, 0.5, 0.35).
  const int x0 = int(w->Pos.x), y0 = int(w->Pos.y + w->TitleBarHeight);
  const int y1 = y0 + int(ImGui::GetTextLineHeightWithSpacing()) + 8;
  const int uyari = say(g, x0, y0, int(w->Pos.x + w->Size.x), y1, [](int r, int gg, int b) {
    return r > 180 && gg > 80 && gg < 160 && b > 40 && b < 120;
  });
  EXPECT_GT(uyari, 40);
}

TEST_F(SurecPencereTest, IkiSurecBirbiriniGorurKomutCalisirOlaylarGelir) {
  kopru::surecKopru.baslat("Ana Belge", true);
  ASSERT_NE(p->surecYoneticiPanel, nullptr);
  ASSERT_TRUE(menuCalistir(belge(), "Araçlar", "🖧 Süreç Yöneticisi"));
  kareler(*p, 2);
  ASSERT_NE(pencereBul(PENCERE), nullptr);
  EXPECT_EQ(panel().surecler.size(), 1u);

  const size_t dugumSayisi = belge().sahne.dugumler().size();
  kopru_test::Cocuk diger({uygulamaDizini() + "zerkacad"});
  ASSERT_GT(diger.pid(), 0);
  ASSERT_TRUE(bekle([&] { return panel().surecler.size() == 2; })) << "the other instance never joined";
  EXPECT_EQ(olaylar(OlayTuru::SurecKatildi), (std::vector<std::string>{"Adsız"}));
  // "Odakla" finds the other instance's window; an ended process has none.
  EXPECT_TRUE(surecPenceresiniOneGetir(diger.kimlik()));
  EXPECT_FALSE(surecPenceresiniOneGetir(kopru_test::bitmisSurec()));

  // The other instance as the target, "Kutu" sent to it with the pointer.
  kareler(*p, 2);
  ImGuiWindow* w = pencereBul(PENCERE);
  panel().hedef = diger.kimlik();
  panel().secilenKomut = "Kutu";
  kareler(*p, 2);
  const Goruntu g = resim("surec_yoneticisi.png");
  EXPECT_GT(renkSay(g, w, ImVec4(0.36f, 0.82f, 0.44f, 1.0f), 20), 20) << "both rows \"Aktif\" in green";
  const ImVec2 gonder = dugme(PENCERE, "Seçili sürece gönder");
  ASSERT_GE(gonder.x, 0.0f);
  tikla(gonder);

  // The other instance runs the box command; its records come back through the stream.
  auto geldi = [&] {
    for (const kopru::SurecOlayi& o : panel().olaylar)
      if (o.surec == diger.kimlik() && o.tur == static_cast<uint16_t>(OlayTuru::KomutCalisti) &&
          std::string(o.ozet).find("Kutu") != std::string::npos)
        return true;
    return false;
  };
  ASSERT_TRUE(bekle(geldi)) << "no forwarded record of the command";
  EXPECT_LE(panel().olaylar.size(), ZerkaSurecYoneticiPanel::OLAY_SINIRI);
  EXPECT_EQ(belge().sahne.dugumler().size(), dugumSayisi) << "the command ran there, not here";
  resim("surec_olay_akisi.png");

  // A gentle end after the confirmation asks the other instance to close its window: its box is
  // unsaved, so it asks its own person and stays.
  tikla(dugme(PENCERE, "Sonlandır"));
  kareler(*p, 2);
  ImGuiWindow* onay = pencereBul("surec_onay");
  ASSERT_NE(onay, nullptr);
  EXPECT_TRUE(onay->Active);
  resim("surec_onay.png");
  tikla(dugme("surec_onay", "Evet"));
  EXPECT_EQ(diger.bitir(3000), -1) << "a gentle end discarded the other instance's unsaved box";

  // A forced end after its own confirmation ends it.
  kareler(*p, 2);
  // "Zorla" stands beside "Sonlandır".
  tikla(dugme(PENCERE, "Zorla", 130.0f));
  kareler(*p, 2);
  ASSERT_NE(pencereBul("surec_onay"), nullptr);
  tikla(dugme("surec_onay", "Evet"));
  EXPECT_NE(diger.bitir(15000), -1) << "the other instance did not end";
  ASSERT_TRUE(bekle([&] { return panel().surecler.size() == 1; }));
  EXPECT_EQ(olaylar(OlayTuru::SurecAyrildi), (std::vector<std::string>{"Süreç ayrıldı"}));

  // Closing the window ends the subscription; the menu item toggles.
  ASSERT_TRUE(menuCalistir(belge(), "Araçlar", "🖧 Süreç Yöneticisi"));
  EXPECT_FALSE(panel().acik);
}

}  // namespace
}  // namespace zerka

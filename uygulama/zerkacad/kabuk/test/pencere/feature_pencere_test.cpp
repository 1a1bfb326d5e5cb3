// The feature edit window in the real program: the pad command opens it over the 3D view, the
// picture shows it, and its confirm button, clicked with the pointer, records one undo step.
#include <imgui_internal.h>

#include "kutu_gorunum_fikstur.h"
#include "oge_arama.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/pencereler/parca/feature_penceresi.h"

namespace zerka {
namespace {

using namespace pencere_test;

class FeaturePencereTest : public ::testing::Test {
 protected:
  SuruluSaat saat;  // before the window, which reads it until it goes
  std::unique_ptr<ZerkaBelgePenceresi> p;

  void SetUp() override {
    featurePencereleriniSifirla();
    p = std::make_unique<ZerkaBelgePenceresi>(0, false, true);
    saat.bagla(*p);
    p->kur();
    p->senaryoHazirla();
    p->pencere.mesajIsle(pm::FareGirdi, 0, 0);
    kareler(*p, 2);
  }
  void TearDown() override {
    p.reset();
    featurePencereleriniSifirla();
  }
  Belge& belge() { return *p->arayuzDurumu.belge; }

  static ImGuiWindow* pencereBul(const std::string& kimlik) { return ui::pencereBul(kimlik.c_str()); }
  // Moves the pointer down the window until the button lights up; its point, or (-1, -1).
  ImVec2 dugmeBul(const std::string& kimlik, const char* etiket) {
    ImGuiWindow* w = pencereBul(kimlik);
    if (!w) return ImVec2(-1, -1);
    const ImGuiID id = ImHashStr(etiket, 0, w->ID);
    const float x = w->Pos.x + 40.0f;
    for (float y = w->Pos.y + 4.0f; y < w->Pos.y + w->Size.y; y += 4.0f) {
      fareGit(p->pencere, x, y);
      kareler(*p, 1);
      if (ImGui::GetCurrentContext()->HoveredId == id) return ImVec2(x, y);
    }
    return ImVec2(-1, -1);
  }
};

TEST_F(FeaturePencereTest, PadKomutuPencereAcarTamamTekGeriAlAdimi) {
  // A sketch on the XY plane with a 10 x 20 rectangle, being edited, then the pad command.
  Sahne& sahne = belge().sahne;
  sahne.secimTemizle();
  sahne.sec({sahne.eksenSistemi(), 4}, false);
  ASSERT_TRUE(menuCalistir(belge(), "Sketch", "Sketch Oluştur"));
  const VarlikId sk = p->arayuzDurumu.sketchDurumu.duzenlenenSketch;
  ASSERT_NE(sk, 0u);
  eskizBul(belge().cekirdek.dunya(), sk)->merkezliDikdortgenEkle(5, 10, 5, 10);
  ASSERT_TRUE(menuCalistir(belge(), "Feature", "Pad (Kabartma)"));
  const VarlikId pad = belge().partDesign.bekleyen();
  ASSERT_NE(pad, VARLIK_YOK);
  ASSERT_TRUE(featurePenceresiAcikMi(pad));
  kareler(*p, 3);
  const std::string kimlik = "###feat_" + std::to_string(pad);
  ImGuiWindow* w = pencereBul(kimlik);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(std::string(w->Name), "⬒ Pad (Kabartma)" + kimlik);

  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "feature_penceresi.png");
  // The window's body is the theme's dark panel, its title bar text is light: both where the
  // window says it is.
  const int x0 = int(w->Pos.x), y0 = int(w->Pos.y), x1 = int(w->Pos.x + w->Size.x),
            y1 = int(w->Pos.y + w->Size.y);
  const int govde = say(g, x0 + 4, y0 + 40, x1 - 4, y1 - 4,
                        [](int r, int gg, int b) { return r < 80 && gg < 80 && b < 90; });
  EXPECT_GT(govde, (x1 - x0 - 8) * (y1 - y0 - 44) / 3) << "the window's body is drawn";
  const float baslikY = w->Pos.y + w->TitleBarHeight;
  const int yazi = say(g, x0 + 4, y0 + 2, x1 - 40, int(baslikY),
                       [](int r, int gg, int b) { return r > 190 && gg > 190 && b > 190; });
  EXPECT_GT(yazi, 20) << "the title is written";

  // Confirm with the pointer: the pad stays, one undo step takes it away.
  const size_t once = belge().cekirdek.geriAlYigini().imlec();
  const ImVec2 tamam = dugmeBul(kimlik, "✔ Tamam");
  ASSERT_GE(tamam.x, 0.0f);
  fareTusu(p->pencere, pm::SolBasildi, tamam.x, tamam.y);
  kareler(*p, 1);
  fareTusu(p->pencere, pm::SolBirakildi, tamam.x, tamam.y);
  kareler(*p, 2);
  EXPECT_FALSE(featurePenceresiAcikMi(pad));
  EXPECT_EQ(belge().partDesign.bekleyen(), VARLIK_YOK);
  EXPECT_EQ(belge().cekirdek.geriAlYigini().imlec(), once + 1);
  belge().cekirdek.geriAl();
  EXPECT_EQ(belge().partDesign.featureBul(pad), nullptr);
}

}  // namespace
}  // namespace zerka

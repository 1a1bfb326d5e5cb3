// The quick-3D pop-up through the real window: opened beside the box, its disc drawn, its settings
// page and stock toggle reached by clicks, closed by Escape and by a click outside its disc.
#include "araclar_fikstur.h"
#include "zerka/kabuk/hizli3d.h"
#include "zerka/pencereler/hizli3d_paneli.h"
#include "zerka/platform/tus_kodu.h"

namespace zerka {
namespace {

using namespace pencere_test;

class Hizli3dPencereTest : public AraclarPencereTest {
 protected:
  // Centre of the action button i on the ring of radius 0.62 r (r = 131 once opened).
  static ImVec2 eylem(ImGuiWindow* w, int i) {
    const float a = -2.261947f + 1.382301f * static_cast<float>(i) / 4.0f;
    const ImVec2 c(w->Pos.x + w->Size.x * 0.5f, w->Pos.y + w->Size.y * 0.5f);
    return ImVec2(c.x + std::cos(a) * 0.62f * 131.0f, c.y + std::sin(a) * 0.62f * 131.0f);
  }
};

TEST_F(Hizli3dPencereTest, AcilirCizilirAyarSayfasiVeKapanma) {
  ASSERT_TRUE(hizli3dAc(d().hizli3d, belge().sahne, kutu, ImVec2(900.0f, 420.0f)));
  kareler(*p, 20);  // the opening spring settles
  ImGuiWindow* w = pencereBul("###hizli3d");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Active);
  EXPECT_FLOAT_EQ(w->Size.x, 290.0f);
  EXPECT_NEAR(w->Pos.x, 900.0f - 145.0f, 0.5f) << "placed beside the anchor";
  const Goruntu g = resim("hizli3d_paneli.png");
  // The disc's rim in a blend of the accent colours.
  const ui::Tema& tema = ui::aktifTema();
  EXPECT_GT(renkSay(g, w, ui::renkKaristir(tema.vurgu, tema.vurgu2, 0.4f), 30), 100);

  // The weight of the 2 x 2 x 2 box at the density: volume x scale³ x density.
  const Dugum& n = *belge().sahne.dugum(kutu);
  EXPECT_NEAR(n.hacim, 8.0, 1e-6);
  EXPECT_NEAR(hizli3dAgirlik(n, d().hizli3d.ozkutle).kg, 8.0 * 2.71 / 1e6, 1e-9);

  // The stock toggle and the settings page by clicks on the ring.
  tikla(eylem(w, 3));
  EXPECT_TRUE(d().hizli3d.kutukGoster);
  tikla(eylem(w, 4));
  EXPECT_TRUE(d().hizli3d.ayarlarAcik);
  kareler(*p, 2);
  resim("hizli3d_ayarlar.png");
  EXPECT_TRUE(d().hizli3d.acik);

  // Escape closes (no direction pick runs).
  tus(tus::Kacis, GLFW_KEY_ESCAPE);
  EXPECT_FALSE(d().hizli3d.acik);

  // Reopened for the same node: a click outside the disc closes it.
  ASSERT_TRUE(hizli3dAc(d().hizli3d, belge().sahne, kutu, ImVec2(900.0f, 420.0f)));
  kareler(*p, 3);
  tikla(ImVec2(w->Pos.x + 290.0f + 120.0f, w->Pos.y + 145.0f));
  EXPECT_FALSE(d().hizli3d.acik);
}

TEST_F(Hizli3dPencereTest, AgsizDugumPaneliKapatir) {
  ASSERT_TRUE(hizli3dAc(d().hizli3d, belge().sahne, kutu, ImVec2(900.0f, 420.0f)));
  kareler(*p, 2);
  belge().sahne.dugum(kutu)->indeksler.clear();
  kareler(*p, 2);
  EXPECT_FALSE(d().hizli3d.acik);
}

}  // namespace
}  // namespace zerka

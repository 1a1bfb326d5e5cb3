// The shape-design edit window at the program's 1600 x 900: with the most rows it has (a spline of
// eight points), its confirm and cancel buttons stay in view, below the scrolled parameters.
#include <imgui_internal.h>

#include <string>

#include "kutu_gorunum_fikstur.h"
#include "oge_arama.h"
#include "zerka/pencereler/parca/gsd_penceresi.h"

namespace zerka {
namespace {

using namespace pencere_test;

class GsdPencereTest : public KutuGorunumTest {
 protected:
  void TearDown() override {
    p.reset();
    gsdPencereleriniSifirla();
  }
  // Moves the pointer down the window until the button lights up; its point, or (-1, -1).
  ImVec2 dugmeBul(ImGuiWindow* w, const char* etiket) {
    const ImGuiID id = ImHashStr(etiket, 0, w->ID);
    for (float x : {w->Pos.x + 40.0f, w->Pos.x + w->Size.x - 40.0f})
      for (float y = w->Pos.y + 4.0f; y < w->Pos.y + w->Size.y; y += 4.0f) {
        fareGit(p->pencere, x, y);
        kareler(*p, 1);
        if (ImGui::GetCurrentContext()->HoveredId == id) return ImVec2(x, y);
      }
    return ImVec2(-1, -1);
  }
};

TEST_F(GsdPencereTest, SplineTamamGorunurKalir) {
  ASSERT_TRUE(menuCalistir(belge(), "Tel-Kafes", "Spline"));
  const VarlikId id = belge().gsd.bekleyen();
  ASSERT_NE(id, VARLIK_YOK);
  ASSERT_TRUE(gsdPenceresiAcikMi(id));
  belge().gsd.parametreAyarla(id, "nokta", 8);
  kareler(*p, 3);
  ImGuiWindow* w = ui::pencereBul(("###gsd_" + std::to_string(id)).c_str());
  ASSERT_NE(w, nullptr);
  ustePlanaAl(*p);
  pngKaydet(ekranGoruntusu(p->pencere), "spline_penceresi.png");
  const float alt = w->Pos.y + w->Size.y;
  EXPECT_LE(alt, 900.0f) << "the window ends inside the program's window";
  const ImVec2 tamam = dugmeBul(w, "✔ Tamam");
  EXPECT_GE(tamam.x, 0.0f) << "\"Tamam\" lies below the window's fold";
  EXPECT_LT(tamam.y, alt);
  EXPECT_GE(dugmeBul(w, "✖ İptal").x, 0.0f);
}

}  // namespace
}  // namespace zerka

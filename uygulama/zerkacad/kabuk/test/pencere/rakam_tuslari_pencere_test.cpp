// Digits struck on the real window while no field has the keyboard: "25" typed quickly is a number
// that went nowhere, not the edge filter's key; the filters stay as they were (an edge of the box
// is still hovered as an edge) and the status bar says so. A "2" struck alone still switches the
// edge filter.
#include <imgui_internal.h>

#include "kutu_gorunum_fikstur.h"
#include "zerka/platform/tus_kodu.h"

namespace zerka {
namespace {

using namespace pencere_test;

class RakamTuslariTest : public KutuGorunumTest {};

TEST_F(RakamTuslariTest, AlansizYazilanSayiSecimFiltresiniDegistirmez) {
  SecimSistemi& ss = belge().secimSistemi;
  ASSERT_TRUE(ss.kenarFiltresi);
  ASSERT_FALSE(ImGui::GetIO().WantTextInput);
  // "25", the keys 100 ms apart, as a person types a value.
  saat.ilerle(std::chrono::milliseconds(400));
  kareler(*p, 1);
  tusBas(p->pencere, '2', GLFW_KEY_2);
  yaz(p->pencere, U"2");
  saat.ilerle(std::chrono::milliseconds(100));
  kareler(*p, 1);
  tusBas(p->pencere, '5', GLFW_KEY_5);
  yaz(p->pencere, U"5");
  kareler(*p, 2);
  EXPECT_TRUE(ss.yuzFiltresi && ss.kenarFiltresi && ss.noktaFiltresi && ss.govdeFiltresi)
      << "a number typed with no field switches no filter";
  EXPECT_EQ(d().durumMesaji,
            "Yazılan “25” hiçbir alana gitmedi — önce değer alanına tıklayın; seçim filtresi değişmedi");
  // The top front edge is still hovered as an edge.
  ASSERT_TRUE(uzerineGel(ekran({0.0f, -1.0f, 2.0f}), 2));
  // The status bar shows its filter letters (green where on) only while a filter is off.
  auto filtreHarfleri = [&](const char* resim) {
    ustePlanaAl(*p);
    const Goruntu g = ekranGoruntusu(p->pencere);
    pngKaydet(g, resim);
    ImGuiWindow* w = ImGui::FindWindowByName("##durum");
    EXPECT_NE(w, nullptr);
    if (!w) return -1;
    return say(g, int(w->Pos.x), int(w->Pos.y), int(w->Pos.x + w->Size.x), int(w->Pos.y + w->Size.y),
               [](int r, int gg, int b) { return gg > 190 && r < 150 && b < 150; });
  };
  EXPECT_EQ(filtreHarfleri("alansiz_sayi.png"), 0) << "no filter shown as off";

  // A "2" alone, a moment later, is the edge filter's key.
  tus('2', GLFW_KEY_2);
  EXPECT_FALSE(ss.kenarFiltresi);
  EXPECT_EQ(d().durumMesaji, "Seçim filtresi: Kenar kapalı (2)");
  EXPECT_GT(filtreHarfleri("tek_rakam_filtre.png"), 10) << "the filter letters, the others lit";
  tus('2', GLFW_KEY_2);
  EXPECT_TRUE(ss.kenarFiltresi);
}

}  // namespace
}  // namespace zerka

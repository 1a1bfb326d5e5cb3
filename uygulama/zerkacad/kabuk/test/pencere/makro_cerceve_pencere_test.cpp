// A bolt circle made by a Lua loop typed into the macro console of the real window, far from where
// the view looks: once the run has ended the view is fitted so that the new bodies stand in its
// free part; a macro whose bodies are already in view leaves the view as it is.
#include <imgui_internal.h>

#include <cmath>

#include "kutu_gorunum_fikstur.h"
#include "zerka/platform/tus_kodu.h"

namespace zerka {
namespace {

using namespace pencere_test;

class MakroCerceveTest : public KutuGorunumTest {
 protected:
  // The line typed into the console's input line and sent with Enter.
  void satirCalistir(const std::u32string& satir) {
    ImGuiWindow* w = ImGui::FindWindowByName("Makro Konsolu");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(kaydirarakTikla(w, "##satir", 60.0f));
    ASSERT_TRUE(ImGui::GetIO().WantTextInput);
    yaz(p->pencere, satir);
    kareler(*p, 1);
    tusBas(p->pencere, tus::Giris, GLFW_KEY_ENTER);
    kareler(*p, 3);
  }
  // Whether the screen point of a world point lies in the view's free part.
  bool serbestte(const Vec3<float>& w) {
    ImVec2 s;
    const Mat4<float> vp = belge().kamera.izdusum(d().gorunumOrani) * belge().kamera.gorunumMatrisi();
    if (!ekranaIzdusur(vp, w, d().gorunumX, d().gorunumY, float(d().gorunumGenislik),
                       float(d().gorunumYukseklik), s))
      return false;
    const float* a = d().gorunumSerbestAlani;
    return s.x > a[0] && s.y > a[1] && s.x < a[0] + a[2] && s.y < a[1] + a[3];
  }
  void kameraHedefte() {
    Kamera& k = belge().kamera;
    k.durumAyarla(k.hedefYon(), k.hedefMerkez(), k.hedefMesafe(), k.fovDerece(), k.ortografik());
    kareler(*p, 2);
  }
};

TEST_F(MakroCerceveTest, DonguyleYapilanCivataDairesiGorunumeGelir) {
  ASSERT_TRUE(menuCalistir(belge(), "Makro", "Makro Konsolu"));
  kareler(*p, 3);
  // A cylinder where the box stands, in view: the view stays.
  const Vec3<float> merkez0 = belge().kamera.hedefMerkez();
  const float mesafe0 = belge().kamera.hedefMesafe();
  satirCalistir(U"local s = zerka.sahne.ekle('silindir'); zerka.sahne.konumAyarla(s, 0, 0, 1)");
  kareler(*p, 3);
  EXPECT_EQ(belge().kamera.hedefMerkez(), merkez0);
  EXPECT_EQ(belge().kamera.hedefMesafe(), mesafe0);

  // Six holes' places on a 40 mm circle around (300, 200): far out of sight.
  satirCalistir(
      U"for i = 0, 5 do local a = i * math.pi / 3; local s = zerka.sahne.ekle('silindir'); "
      U"zerka.sahne.konumAyarla(s, 300 + 40 * math.cos(a), 200 + 40 * math.sin(a), 0) end");
  kareler(*p, 3);
  kameraHedefte();
  int gorunen = 0;
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i * M_PI / 3);
    gorunen += serbestte({300 + 40 * std::cos(a), 200 + 40 * std::sin(a), 0});
  }
  EXPECT_EQ(gorunen, 6) << "the macro's bodies are not brought into view";
  // The console closed, each cylinder's light faces where it stands in the picture.
  d().makroKonsoluAcik = false;
  git(ImVec2(20, 400), 3);
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "makro_civata_dairesi.png");
  const Mat4<float> vp = belge().kamera.izdusum(d().gorunumOrani) * belge().kamera.gorunumMatrisi();
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i * M_PI / 3);
    ImVec2 q;
    ASSERT_TRUE(ekranaIzdusur(vp, {300 + 40 * std::cos(a), 200 + 40 * std::sin(a), 1.0f}, d().gorunumX,
                              d().gorunumY, float(d().gorunumGenislik), float(d().gorunumYukseklik), q));
    EXPECT_GT(say(g, int(q.x) - 4, int(q.y) - 4, int(q.x) + 5, int(q.y) + 5,
                  [](int r, int gg, int b) { return r > 120 && gg > 120 && b > 120; }),
              0)
        << "cylinder " << i;
  }
}

}  // namespace
}  // namespace zerka

// A bolt circle made by a Lua loop typed into the macro console of the real window, far from where
// the view looks: once the run has ended the view is fitted so that the new bodies stand in its
// free part; a macro whose bodies are already in view leaves the view as it is. A part a macro
// imports from a STEP file comes into view the same way.
#include <imgui_internal.h>
#include <unistd.h>

#include <BRepPrimAPI_MakeBox.hxx>
#include <STEPControl_Writer.hxx>
#include <cmath>
#include <filesystem>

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

TEST_F(MakroCerceveTest, MakronunIceAktardigiParcaGorunumeGelir) {
  namespace fs = std::filesystem;
  const fs::path klasor = fs::temp_directory_path() / ("zerka_makro_step_" + std::to_string(::getpid()));
  fs::create_directories(klasor);
  struct Sil {
    fs::path k;
    ~Sil() {
      std::error_code h;
      fs::remove_all(k, h);
    }
  } sil{klasor};
  // A 20 mm cube with its corner at (-500, 300, 0).
  const std::string yol = (klasor / "uzak.step").string();
  STEPControl_Writer yazici;
  yazici.Transfer(BRepPrimAPI_MakeBox(gp_Pnt(-500, 300, 0), 20, 20, 20).Shape(), STEPControl_AsIs);
  ASSERT_EQ(yazici.Write(yol.c_str()), IFSelect_RetDone);

  ASSERT_TRUE(menuCalistir(belge(), "Makro", "Makro Konsolu"));
  kareler(*p, 3);
  std::u32string satir = U"print(zerka.sahne.stepIceAktar('";
  for (char c : yol) satir += static_cast<char32_t>(static_cast<unsigned char>(c));
  satir += U"'))";
  satirCalistir(satir);
  kareler(*p, 3);
  ASSERT_FALSE(belge().makro.cikti().empty());
  EXPECT_EQ(belge().makro.cikti().back(), "1") << "one body imported";
  kameraHedefte();
  EXPECT_TRUE(serbestte({-490, 310, 10})) << "the imported part is not brought into view";
  d().makroKonsoluAcik = false;
  git(ImVec2(20, 400), 3);
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "makro_ice_aktarilan.png");
  ImVec2 q;
  const Mat4<float> vp = belge().kamera.izdusum(d().gorunumOrani) * belge().kamera.gorunumMatrisi();
  ASSERT_TRUE(ekranaIzdusur(vp, {-490, 310, 20}, d().gorunumX, d().gorunumY, float(d().gorunumGenislik),
                            float(d().gorunumYukseklik), q));
  EXPECT_GT(say(g, int(q.x) - 4, int(q.y) - 4, int(q.x) + 5, int(q.y) + 5,
                [](int r, int gg, int b) { return r > 100 && gg > 100 && b > 100; }),
            0)
      << "the cube's top face in the picture";
}

}  // namespace
}  // namespace zerka

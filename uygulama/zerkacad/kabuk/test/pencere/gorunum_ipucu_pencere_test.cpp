// The view as a person reads it: a fit keeps the whole part clear of the bars at the bottom and of
// the tree in the view, F with nothing selected fits everything, the status bar and the tree's rows
// stay readable over a light model, and a filter typed into the tree goes with its document.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "kutu_gorunum_fikstur.h"
#include "zerka/kabuk/dosya_diyalogu.h"
#include "zerka/pencereler/urun_agaci_paneli.h"

namespace zerka {
namespace {

using namespace pencere_test;

class GorunumIpucuTest : public KutuGorunumTest {
 protected:
  void TearDown() override { soruKancasi() = nullptr; }

  ImGuiWindow* pencereBul(const char* ad) {
    p->arayuz.etkinlestir();
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
      if (w->WasActive && std::strstr(w->Name, ad)) return w;
    return nullptr;
  }
  // The camera settles where its glide ends.
  void yerles() { kareler(*p, 90); }
  // The box's corners on the screen.
  std::vector<ImVec2> koseler() {
    const Dugum* n = belge().sahne.dugum(kutu);
    std::vector<ImVec2> k;
    for (int i = 0; i < 8; ++i) {
      const Vec3<float> yerel{i & 1 ? n->kutu.maks.x : n->kutu.min.x, i & 2 ? n->kutu.maks.y : n->kutu.min.y,
                              i & 4 ? n->kutu.maks.z : n->kutu.min.z};
      const Vec4<float> w = n->matris() * Vec4<float>{yerel, 1.0f};
      k.push_back(ekran({w.x, w.y, w.z}));
    }
    return k;
  }
  // The median of the pixels' channel sums in a screen box.
  static int ortanca(const Goruntu& r, ImVec2 a, ImVec2 b) {
    std::vector<int> v;
    say(r, int(a.x), int(a.y), int(b.x), int(b.y), [&](int x, int y, int z) {
      v.push_back(x + y + z);
      return false;
    });
    if (v.empty()) return -1;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  }
};

// A tall thin column seen from the front, its ends at the top and bottom of its bounding sphere:
// "Tümünü Sığdır" and F with nothing selected leave every corner inside the view, above the status
// bar and right of the tree.
TEST_F(GorunumIpucuTest, SigdirmaParcayiCubuklarinAltinaSokmaz) {
  Dugum* n = belge().sahne.dugum(kutu);
  n->boyut[0] = 0.3f;
  n->boyut[1] = 0.3f;
  n->boyut[2] = 6.0f;
  belge().sahne.geometriGuncelle(*n);
  kareler(*p, 2);
  const struct {
    const char* ad;
    std::function<void()> sigdir;
  } tablo[] = {
      {"menu", [&] { ASSERT_TRUE(menuCalistir(belge(), "Görünüm", "Tümünü Sığdır")); }},
      {"F", [&] { tus('F', GLFW_KEY_F); }},
  };
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    belge().sahne.secimTemizle();
    // Far away and off to the side first: the fit must bring the column back.
    belge().kamera.durumAyarla(standartGorunumDonusu(0), {30, -20, 5}, 200.0f, 45.0f, false);
    kareler(*p, 2);
    t.sigdir();
    yerles();
    EXPECT_LT(belge().kamera.mesafe(), 60.0f) << "the view was not fitted";
    ImGuiWindow* durum = pencereBul("##durum");
    ASSERT_NE(durum, nullptr);
    const float solSinir = d().gorunumSerbestAlani[0];
    for (const ImVec2& k : koseler()) {
      EXPECT_LT(k.y, durum->Pos.y) << "a corner under the status bar";
      EXPECT_LT(k.y, d().gorunumSerbestAlani[1] + d().gorunumSerbestAlani[3]) << "a corner under the bars";
      EXPECT_GT(k.y, static_cast<float>(d().gorunumY));
      EXPECT_GT(k.x, solSinir) << "a corner under the tree";
      EXPECT_LT(k.x, d().gorunumX + d().gorunumGenislik);
    }
  }
  ustePlanaAl(*p);
  pngKaydet(ekranGoruntusu(p->pencere), "sigdir_cubuklar.png");
}

// A white bar filling the view behind the status bar and the tree: both keep a dark backing, so
// their light text stands out.
TEST_F(GorunumIpucuTest, DurumCubuguVeAgacAcikModelUzerindeOkunur) {
  Dugum* n = belge().sahne.dugum(kutu);
  n->renk = {1.0f, 1.0f, 1.0f};
  n->boyut[0] = n->boyut[1] = n->boyut[2] = 400.0f;
  belge().sahne.geometriGuncelle(*n);
  // From the front, close to the box's face: the view is white.
  belge().kamera.durumAyarla(standartGorunumDonusu(0), {0, 0, 200}, 260.0f, 45.0f, false);
  kareler(*p, 4);
  ustePlanaAl(*p);
  const Goruntu r = ekranGoruntusu(p->pencere);
  pngKaydet(r, "acik_model_ipuclari.png");
  // The model itself is light where nothing stands over it.
  const ImVec2 orta(d().gorunumX + d().gorunumGenislik * 0.6f, d().gorunumY + d().gorunumYukseklik * 0.5f);
  ASSERT_GT(ortanca(r, ImVec2(orta.x - 20, orta.y - 20), ImVec2(orta.x + 20, orta.y + 20)), 450)
      << "the view is not light";
  ImGuiWindow* durum = pencereBul("##durum");
  ASSERT_NE(durum, nullptr);
  EXPECT_LT(ortanca(r, durum->Pos, ImVec2(durum->Pos.x + durum->Size.x, durum->Pos.y + durum->Size.y)), 240)
      << "the status bar lets the model through";
  ImGuiWindow* agac = pencereBul("##agacOverlay");
  ASSERT_NE(agac, nullptr);
  // The filter line and the first rows.
  const ImVec2 a(agac->Pos.x + 2, agac->Pos.y + 2), b(agac->Pos.x + agac->Size.x - 2, agac->Pos.y + 90);
  EXPECT_LT(ortanca(r, a, b), 240) << "the tree's rows stand on the bare model";
}

// A filter typed into the tree does not outlive its document: after "Yeni Belge" the new
// document's tree is shown whole.
TEST_F(GorunumIpucuTest, FiltreYeniBelgedeTemizlenir) {
  std::strcpy(urunAgaciDurumu().filtre, "qqq");
  kareler(*p, 2);
  soruKancasi() = [](const std::string&, const std::vector<std::string>&) { return 1; };  // "Kaydetme"
  ASSERT_TRUE(menuCalistir(belge(), "Dosya", "Yeni Belge"));
  kareler(*p, 3);
  EXPECT_STREQ(urunAgaciDurumu().filtre, "");
  EXPECT_FALSE(urunAgaciDurumu().agac.dugumler.empty()) << "the new document's tree is hidden";
}

}  // namespace
}  // namespace zerka

// A sketch on a body's face through the real window: "Sketch Oluştur" waits for the face to be
// picked (Escape cancels), leaving the sketch gives the view back, and a closed sketch selected in
// the view feeds Pad.
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "kutu_gorunum_fikstur.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/cekirdek/olay.h"
#include "zerka/kabuk/sketch_komutlari.h"
#include "zerka/platform/tus_kodu.h"

namespace zerka {
namespace {

using namespace pencere_test;
namespace gt = eskiz;

class SketchKutuTest : public KutuGorunumTest {
 protected:
  // A point of the top face well to the side of the axis system's Z line.
  Vec3<float> yanaUzak() {
    const float orta = ekran({0, 0, 0}).x;
    Vec3<float> en{0.6f, 0.6f, 2.0f};
    for (float a : {-0.6f, 0.6f})
      for (float b : {-0.6f, 0.6f})
        if (std::fabs(ekran({a, b, 2.0f}).x - orta) > std::fabs(ekran(en).x - orta)) en = {a, b, 2.0f};
    return en;
  }
  SketchDurumu& s() { return d().sketchDurumu; }
  const MenuOge& oge(const char* grup, const char* etiket) {
    return *belge().cekirdek.menuListesi().bul(grup, etiket);
  }
  // Luminance of a pixel.
  static float parlaklik(const std::array<uint8_t, 3>& c) {
    return 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2];
  }
  // Across the sketch edge through the plane point (u, v) running along u: the darkest and the
  // brightest pixel within 5 pixels of the edge, and the body's own pixel inside the rectangle.
  struct KenarOlcusu {
    float karanlik = 1e9f, aydinlik = -1.0f, govde = 0.0f;
  };
  KenarOlcusu kenarOlc(const Goruntu& g, const Dugum* destek, double u, double v) {
    KenarOlcusu o;
    const ImVec2 a = ekran(d().baglam->duzlemdenDunyaya(destek, u, v));
    const ImVec2 ic = ekran(d().baglam->duzlemdenDunyaya(destek, u, v * 0.5));
    const float dx = ic.x - a.x, dy = ic.y - a.y, L = std::sqrt(dx * dx + dy * dy);
    for (int t = -5; t <= 5; ++t) {
      const int x = int(std::lround(a.x + dx / L * t)), y = int(std::lround(a.y + dy / L * t));
      const float l = parlaklik(g.at(x, y));
      o.karanlik = std::min(o.karanlik, l);
      o.aydinlik = std::max(o.aydinlik, l);
    }
    o.govde = parlaklik(g.at(int(ic.x), int(ic.y)));
    return o;
  }
  // The edited sketch with a 1.2 x 1.2 rectangle on its centre, the view turned to it and the
  // pointer off it.
  SketchNesnesi* dikdortgenCiz() {
    SketchNesnesi* sketch = d().baglam->aktifSketch();
    if (!sketch) return nullptr;
    sketch->eskiz().merkezliDikdortgenEkle(0, 0, 0.6, 0.6);
    sketch->eskiz().coz();
    git(ImVec2(20, 300), 40);
    return sketch;
  }
  // "Sketch Oluştur" on the box's top face, picked with the pointer, and the rectangle in it.
  SketchNesnesi* ustYuzdeDikdortgen() {
    const ImVec2 ust = ekran(yanaUzak());
    if (!menuCalistir(belge(), "Sketch", "Sketch Oluştur") || !uzerineGel(ust, 1)) return nullptr;
    tikla(ust);
    kareler(*p, 2);
    return dikdortgenCiz();
  }
  // The window's picture, kept as `ad`, measured across the rectangle's lower edge.
  KenarOlcusu kenarResmi(SketchNesnesi* sketch, const char* ad) {
    git(ImVec2(20, 300), 4);
    ustePlanaAl(*p);
    const Goruntu g = ekranGoruntusu(p->pencere);
    pngKaydet(g, ad);
    return kenarOlc(g, belge().sahne.dugum(sketch->duzlem()), 0.0, -0.6);
  }
  bool etkin(const char* grup, const char* etiket) {
    const MenuOge& o = oge(grup, etiket);
    return !o.etkin || o.etkin(belge().cekirdek);
  }
};

TEST_F(SketchKutuTest, OlusturYuzSecimiBeklerEscIptalEderCikisGorunumuGeriVerir) {
  Kamera& kamera = belge().kamera;
  const Quat<float> yon0 = kamera.hedefYon();
  const Vec3<float> merkez0 = kamera.hedefMerkez();

  // Nothing selected: the command waits; Escape ends the wait.
  ASSERT_TRUE(menuCalistir(belge(), "Sketch", "Sketch Oluştur"));
  EXPECT_TRUE(s().duzlemBekleniyor);
  EXPECT_EQ(s().duzenlenenSketch, 0u);
  EXPECT_EQ(d().durumMesaji, "Sketch için düzlemsel bir yüzey veya referans düzlem seçin.");
  tus(tus::Kacis, GLFW_KEY_ESCAPE);
  EXPECT_FALSE(s().duzlemBekleniyor);
  EXPECT_EQ(d().durumMesaji, "Sketch oluşturma iptal edildi");
  const ImVec2 ust = ekran(yanaUzak());
  ASSERT_TRUE(uzerineGel(ust, 1));
  tikla(ust);
  kareler(*p, 2);
  EXPECT_EQ(s().duzenlenenSketch, 0u) << "a pick after Escape only selects";
  belge().sahne.secimTemizle();

  // Waiting again: the pick of the top face makes the sketch on it.
  ASSERT_TRUE(menuCalistir(belge(), "Sketch", "Sketch Oluştur"));
  ASSERT_TRUE(s().duzlemBekleniyor);
  ASSERT_TRUE(uzerineGel(ust, 1));
  tikla(ust);
  kareler(*p, 2);
  ASSERT_NE(s().duzenlenenSketch, 0u);
  EXPECT_FALSE(s().duzlemBekleniyor);
  EXPECT_EQ(belge().cekirdek.workbenchler().aktif(), "sketcher");
  SketchNesnesi* sketch = d().baglam->aktifSketch();
  ASSERT_NE(sketch, nullptr);
  const VarlikId sketchId = sketch->varlik();
  EXPECT_EQ(belge().sahne.dugum(sketch->duzlem())->ad, "Yüz Düzlemi");
  int yuzDuzlemleri = 0;
  for (const Dugum& n : belge().sahne.dugumler()) yuzDuzlemleri += n.ad == "Yüz Düzlemi";
  EXPECT_EQ(yuzDuzlemleri, 1) << "one plane for the picked face";
  EXPECT_GT(std::fabs(kamera.hedefYon().w - yon0.w) + std::fabs(kamera.hedefYon().x - yon0.x), 1e-3f)
      << "the view turns to the face";
  sketch->eskiz().merkezliDikdortgenEkle(0, 0, 0.5, 0.5);
  sketch->eskiz().coz();

  // Leaving gives back the view the sketch was entered from.
  ASSERT_TRUE(menuCalistir(belge(), "Sketch", "Sketch'ten Çık"));
  EXPECT_NEAR(kamera.hedefYon().x, yon0.x, 1e-5f);
  EXPECT_NEAR(kamera.hedefYon().y, yon0.y, 1e-5f);
  EXPECT_NEAR(kamera.hedefYon().z, yon0.z, 1e-5f);
  EXPECT_NEAR(kamera.hedefYon().w, yon0.w, 1e-5f);
  EXPECT_NEAR(kamera.hedefMerkez().x, merkez0.x, 1e-5f);
  EXPECT_NEAR(kamera.hedefMerkez().z, merkez0.z, 1e-5f);
  kamera.durumAyarla(kamera.hedefYon(), kamera.hedefMerkez(), kamera.hedefMesafe(), kamera.fovDerece(),
                     kamera.ortografik());

  // Out of the sketch with nothing selected, Pad is off and its hint says what to select.
  belge().sahne.secimTemizle();
  kareler(*p, 2);
  EXPECT_FALSE(etkin("Feature", "Pad (Kabartma)"));
  EXPECT_EQ(
      oge("Feature", "Pad (Kabartma)").kapaliIpucu,
      "Pad için kapalı profilli bir sketch seçin (ağaçta veya görünümde) ya da bir sketch'i düzenleyin");
  EXPECT_FALSE(etkin("Feature", "Pocket (Cep)"));
  // In the menu bar's "Feature" menu the greyed Pad item shows that hint under the pointer.
  const auto& bar = p->menuCubugunda;
  ASSERT_NE(std::find(bar.begin(), bar.end(), "menu:Feature"), bar.end());
  float x = ImGui::GetStyle().WindowPadding.x;
  for (const std::string& a : bar) {
    if (a == "menu:Feature") break;
    x += p->menuCubuguGenislikleri.at(a);
  }
  tikla(ImVec2(x + 0.5f * p->menuCubuguGenislikleri.at("menu:Feature"), 10.0f));
  kareler(*p, 2);
  ImGui::SetCurrentContext(p->arayuz.baglam());
  ImGuiWindow* menu = ImGui::FindWindowByName("###Menu_00");
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->Active) << "the Feature menu opens";
  ImGuiWindow* ipucu = nullptr;
  for (float y = menu->Pos.y + 4.0f; y < menu->Pos.y + menu->Size.y && !ipucu; y += 4.0f) {
    git(ImVec2(menu->Pos.x + 40.0f, y), 2);
    ImGuiWindow* t = ImGui::FindWindowByName("##Tooltip_00");
    if (t && t->Active) ipucu = t;
  }
  ASSERT_NE(ipucu, nullptr) << "a hint under the pointer";
  EXPECT_GE(ipucu->Size.x, ImGui::CalcTextSize(oge("Feature", "Pad (Kabartma)").kapaliIpucu.c_str()).x)
      << "the first greyed item's hint is Pad's, written whole";
  ustePlanaAl(*p);
  const Goruntu ig = ekranGoruntusu(p->pencere);
  pngKaydet(ig, "pad_kapali_ipucu.png");
  EXPECT_GT(say(ig, int(ipucu->Pos.x), int(ipucu->Pos.y), int(ipucu->Pos.x + ipucu->Size.x),
                int(ipucu->Pos.y + ipucu->Size.y),
                [](int r, int gg, int b) { return r > 180 && gg > 180 && b > 180; }),
            40)
      << "the hint's text is drawn";
  tus(tus::Kacis, GLFW_KEY_ESCAPE);
  kareler(*p, 2);

  // A click on the sketch's edge in the view selects the sketch, drawn in the selection colour.
  const Dugum* destek = belge().sahne.dugum(sketch->duzlem());
  const ImVec2 kenar = ekran(d().baglam->duzlemdenDunyaya(destek, 0.0, -0.5));
  git(kenar, 2);
  EXPECT_EQ(s().imlecAltindakiSketch, sketchId);
  tikla(kenar);
  kareler(*p, 1);
  ASSERT_TRUE(belge().sahne.seciliMi(sketchId));
  git(ImVec2(kenar.x, kenar.y + 60), 2);
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "sketch_secili_kutuda.png");
  EXPECT_GT(say(g, int(kenar.x) - 3, int(kenar.y) - 3, int(kenar.x) + 4, int(kenar.y) + 4,
                [](int r, int gg, int b) { return r > 220 && gg > 130 && gg < 200 && b < 90; }),
            0)
      << "the selected sketch's edge in orange";

  // Pad now works from the selected sketch.
  EXPECT_TRUE(etkin("Feature", "Pad (Kabartma)"));
  const size_t dugumler = belge().sahne.dugumler().size();
  ASSERT_TRUE(menuCalistir(belge(), "Feature", "Pad (Kabartma)"));
  kareler(*p, 2);
  EXPECT_GT(belge().sahne.dugumler().size(), dugumler) << d().durumMesaji;
  EXPECT_NE(d().durumMesaji, "Pad için önce bir sketch açın/seçin");
}

// A sketch edited on the box's top face reads on the light body: its light edges run on a dark
// band, darker than the face beside them.
TEST_F(SketchKutuTest, YuzdekiSketchGovdeUstundeOkunur) {
  SketchNesnesi* sketch = ustYuzdeDikdortgen();
  ASSERT_NE(sketch, nullptr);
  const KenarOlcusu o = kenarResmi(sketch, "sketch_yuzde_govde_ustunde.png");
  EXPECT_GT(o.govde, 120.0f) << "the face is light";
  EXPECT_GT(o.aydinlik, 180.0f) << "the edge itself is light";
  EXPECT_LT(o.karanlik, 0.5f * o.govde) << "no dark band: the light edge is lost on the light face";
}

// A sketch on the ground plane with the box moved between it and the view: the body stands in
// front of the edited sketch, and the sketch is still drawn over it.
TEST_F(SketchKutuTest, GovdeArkasindakiSketchUstteCizilir) {
  const VarlikId xy = belge().sahne.anaDuzlemEkle(4);
  belge().sahne.sec({xy, 0}, false);
  ASSERT_TRUE(menuCalistir(belge(), "Sketch", "Sketch Oluştur"));
  SketchNesnesi* sketch = dikdortgenCiz();
  ASSERT_NE(sketch, nullptr);
  // The box's centre 1.5 from the plane on the view's side.
  const Vec3<float> goz = belge().kamera.konum();
  Dugum& kutuDugumu = *belge().sahne.dugum(kutu);
  kutuDugumu.donusum.konum = {0.0, 0.0, goz.z > 0.0f ? 1.5 : -1.5};
  belge().cekirdek.olaylar().yayinla(DonusumDegisti{kutu});
  const KenarOlcusu o = kenarResmi(sketch, "sketch_govde_arkasinda.png");
  EXPECT_GT(o.govde, 120.0f) << "the light body covers the sketch's place";
  EXPECT_GT(o.aydinlik, 180.0f) << "the sketch's edge is hidden";
  EXPECT_LT(o.karanlik, 0.5f * o.govde);
}

// A dimension's value on the light face reads: its light figures stand on a dark plate, not on the
// face itself.
TEST_F(SketchKutuTest, OlcuDegeriYuzdeOkunur) {
  SketchNesnesi* sketch = ustYuzdeDikdortgen();
  ASSERT_NE(sketch, nullptr);
  uint32_t cizgi = 0;
  for (const auto& g : sketch->eskiz().geometriler())
    if (g.tip == gt::Cizgi && cizgi == 0) cizgi = g.id;
  ASSERT_NE(cizgi, 0u);
  const uint32_t kisit = sketch->eskiz().kisitEkle(gt::Mesafe, {cizgi}, 1.2);
  sketch->eskiz().coz();
  git(ImVec2(20, 300), 4);
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "sketch_olcu_yuzde.png");
  const auto kutu = std::find_if(s().etiketKutulari.begin(), s().etiketKutulari.end(),
                                 [&](const auto& e) { return e.kisit == kisit; });
  ASSERT_NE(kutu, s().etiketKutulari.end()) << "the value is drawn";
  std::vector<float> l;
  int yazi = 0;
  for (int y = int(kutu->y0) + 1; y < int(kutu->y1); ++y)
    for (int x = int(kutu->x0) + 1; x < int(kutu->x1); ++x) {
      const auto c = g.at(x, y);
      l.push_back(parlaklik(c));
      yazi += c[0] > 200 && c[1] > 160 && c[2] < 170;
    }
  ASSERT_FALSE(l.empty());
  std::nth_element(l.begin(), l.begin() + l.size() / 2, l.end());
  const float zemin = l[l.size() / 2];
  const float govde = kenarOlc(g, belge().sahne.dugum(sketch->duzlem()), 0.0, -0.6).govde;
  EXPECT_GT(govde, 120.0f) << "the face is light";
  EXPECT_GT(yazi, 15) << "the value's light figures";
  EXPECT_LT(zemin, 0.5f * govde) << "the figures stand on the light face itself";
}

// A hidden sketch opened for editing is drawn: its edges stand on their dark band over the face.
TEST_F(SketchKutuTest, GizliSketchDuzenlenirkenCizilir) {
  SketchNesnesi* sketch = ustYuzdeDikdortgen();
  ASSERT_NE(sketch, nullptr);
  const VarlikId id = sketch->varlik();
  sketchtenCik(*d().baglam);
  git(ImVec2(20, 300), 40);
  d().baglam->gorunurlukAyarla(id, false);  // as the tree's "Gizle" does
  kareler(*p, 1);
  ASSERT_FALSE(belge().sahne.gorunurMu(id));
  d().baglam->sketchAc(id);
  git(ImVec2(20, 300), 40);
  ASSERT_EQ(d().baglam->aktifSketch(), sketch);
  const KenarOlcusu o = kenarResmi(sketch, "sketch_gizli_duzenlenen.png");
  EXPECT_GT(o.govde, 120.0f) << "the face is light";
  EXPECT_GT(o.aydinlik, 180.0f) << "the edited sketch's edge";
  EXPECT_LT(o.karanlik, 0.5f * o.govde) << "the hidden sketch is not drawn while it is edited";
  EXPECT_FALSE(belge().sahne.gorunurMu(id)) << "its own visibility is left as the person set it";
}

}  // namespace
}  // namespace zerka

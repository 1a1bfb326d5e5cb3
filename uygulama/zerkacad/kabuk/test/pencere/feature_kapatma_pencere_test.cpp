// Closing a feature's window with its close box while an edit fails, through the real window: a
// hole through a box, a fillet on the holed body, then the hole moved off its face in its window
// ("✔ Tamam" greyed) and the window closed by its box. The edit is one undo step: Ctrl+Z puts the
// hole back where it was and keeps the fillet, Ctrl+Y moves it off again; the volumes are the box's
// less what the hole and the fillet cut, by hand.
#include <imgui_internal.h>

#include <cmath>
#include <numbers>

#include "kutu_gorunum_fikstur.h"
#include "oge_arama.h"
#include "zerka/pencereler/parca/feature_penceresi.h"
#include "zerka/pencereler/urun_agaci_paneli.h"
#include "zerka/platform/tus_kodu.h"

namespace zerka {
namespace {

using namespace pencere_test;

constexpr double R = 0.3;  // the fillet's radius

class FeatureKapatmaTest : public KutuGorunumTest {
 protected:
  void SetUp() override {
    featurePencereleriniSifirla();
    KutuGorunumTest::SetUp();
  }
  void TearDown() override {
    p.reset();
    featurePencereleriniSifirla();
  }
  void ctrl(char harf, int glfw) {
    saat.ilerle(std::chrono::milliseconds(400));
    kareler(*p, 1);
    ctrlIleBas(p->pencere, harf, glfw);
    kareler(*p, 2);
  }
  // Moves the pointer down the window `dx` from its left edge until the item lights up.
  ImVec2 ogeBul(ImGuiWindow* w, ImGuiID oge, float dx) {
    for (float y = w->Pos.y + 2.0f; y < w->Pos.y + w->Size.y; y += 3.0f) {
      git(ImVec2(w->Pos.x + dx, y));
      if (ImGui::GetCurrentContext()->HoveredId == oge) return ImVec2(w->Pos.x + dx, y);
    }
    return ImVec2(-1, -1);
  }
  double govdeHacmi(VarlikId delik) {
    const parca::Feature* f = belge().partDesign.featureBul(delik);
    const Dugum* d = f ? belge().sahne.dugum(f->sonuc()) : nullptr;
    return d && d->govde && d->govde->gecerli() ? d->govde->hacim() : -1.0;
  }
};

TEST_F(FeatureKapatmaTest, BasarisizDuzenlemeKapatmaKutusuylaTekGeriAlAdimi) {
  Belge& b = belge();
  parca::PartDesignSistemi& pd = b.partDesign;
  // The box's top face picked in the view, then the hole command: a hole on that face, confirmed.
  ASSERT_TRUE(uzerineGel(ekran({0.4f, 0.4f, 2.0f}), 1));
  tikla(ekran({0.4f, 0.4f, 2.0f}));
  ASSERT_TRUE(menuCalistir(b, "Feature", "Hole (Delik)"));
  kareler(*p, 2);
  const VarlikId delik = pd.bekleyen();
  ASSERT_NE(delik, VARLIK_YOK);
  const std::string kimlik = "###feat_" + std::to_string(delik);
  ImGuiWindow* w = ui::pencereBul(kimlik.c_str());
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(kaydirarakTikla(w, "✔ Tamam", 40.0f));
  ASSERT_FALSE(featurePenceresiAcikMi(delik));
  const parca::Feature* f = pd.featureBul(delik);
  ASSERT_EQ(f->hata(), "");
  // On the middle of the 2 x 2 face, 1 from its edges: Ø1 through the 2 of the box.
  const double x0 = f->parametre("konumX", -1), cap = f->parametre("cap", 0),
               derinlik = f->parametre("derinlik", 0);
  EXPECT_NEAR(x0, 0.0, 1e-9);
  EXPECT_NEAR(cap, 1.0, 1e-9);
  EXPECT_NEAR(derinlik, 2.0, 1e-9);
  const double delikHacmi = std::numbers::pi * cap * cap / 4.0 * 2.0;
  const double filletHacmi = R * R * (1.0 - std::numbers::pi / 4.0) * 2.0;

  // The holed body's top front edge rounded in the pop-up.
  kutu = f->sonuc();
  ASSERT_TRUE(menuCalistir(b, "İşlem", "Kenar Yuvarlat (3B)"));
  ASSERT_TRUE(uzerineGel(ekran({0.0f, -1.0f, 2.0f}), 2));
  tikla(ekran({0.0f, -1.0f, 2.0f}));
  ASSERT_EQ(b.sahne.secim().size(), 1u);
  std::snprintf(d().pahDegeri, sizeof d().pahDegeri, "%s", "0.3");
  ImGuiWindow* kenar = ImGui::FindWindowByName("Kenar Yuvarlat (3B)");
  ASSERT_NE(kenar, nullptr);
  const ImVec2 uygula = ogeBul(kenar, ImHashStr("Uygula", 0, kenar->ID), 20.0f);
  ASSERT_GE(uygula.x, 0.0f);
  tikla(uygula);
  ASSERT_EQ(d().durumMesaji, "Kenar yuvarlatıldı");
  d().pahKutusuAcik = false;
  kareler(*p, 2);
  ASSERT_EQ(pd.featureBul(delik)->kenarIslemleri().size(), 1u);
  const double tam = 8.0 - delikHacmi - filletHacmi;
  EXPECT_NEAR(govdeHacmi(delik), tam, 1e-6);
  const size_t adim = b.cekirdek.geriAlYigini().imlec();

  // The hole's row in the tree, found by its menu, opened with a double click.
  UrunAgaciDurumu& agac = urunAgaciDurumu();
  float satirY = -1;
  for (float y = 60.0f; y < 700.0f && satirY < 0; y += 4.0f) {
    tikla(ImVec2(110.0f, y), pm::SagBasildi);
    if (agac.baglamDugumu == delik && ImGui::IsPopupOpen("##agacBaglam", ImGuiPopupFlags_AnyPopupId))
      satirY = y;
  }
  ASSERT_GE(satirY, 0) << "no row of the tree is the hole";
  tus(tus::Kacis, GLFW_KEY_ESCAPE);
  saat.ilerle(std::chrono::milliseconds(400));
  tikla(ImVec2(110.0f, satirY));
  tikla(ImVec2(110.0f, satirY));
  ASSERT_TRUE(featurePenceresiAcikMi(delik)) << "a double click on the row opens the hole's window";
  kareler(*p, 2);

  // Konum X typed as 5, off the 2 x 2 face: the hole fails, "✔ Tamam" is greyed.
  w = ui::pencereBul(kimlik.c_str());
  ASSERT_NE(w, nullptr);
  const ImVec2 alan = kaydirarakBul(w, ImHashStr("Konum X", 0, w->ID), 100.0f);
  ASSERT_GE(alan.x, 0.0f);
  saat.ilerle(std::chrono::milliseconds(400));
  tikla(alan);
  tikla(alan);  // a double click types into the field
  ASSERT_TRUE(ImGui::GetIO().WantTextInput);
  ctrlIleBas(p->pencere, 'A', GLFW_KEY_A);
  kareler(*p, 1);
  yaz(p->pencere, U"5");
  kareler(*p, 1);
  tusBas(p->pencere, tus::Giris, GLFW_KEY_ENTER);
  kareler(*p, 3);
  f = pd.featureBul(delik);
  EXPECT_EQ(f->parametre("konumX", 0), 5.0);
  ASSERT_NE(f->hata(), "") << "a hole off its face fails";
  w = ui::pencereBul(kimlik.c_str());
  ASSERT_TRUE(kaydirarakTikla(w, "✔ Tamam", 40.0f));
  EXPECT_TRUE(featurePenceresiAcikMi(delik)) << "Tamam is greyed: a click on it does nothing";
  EXPECT_EQ(b.cekirdek.geriAlYigini().imlec(), adim);
  ustePlanaAl(*p);
  pngKaydet(ekranGoruntusu(p->pencere), "feature_basarisiz_kapatma.png");

  // Closed by its close box: kept, failed, as one undo step.
  w = ui::pencereBul(kimlik.c_str());
  const ImGuiStyle& st = ImGui::GetStyle();
  tikla(ImVec2(w->Pos.x + w->Size.x - st.FramePadding.x - ImGui::GetFontSize() * 0.5f - 1.0f,
               w->Pos.y + st.FramePadding.y + ImGui::GetFontSize() * 0.5f));
  kareler(*p, 2);
  ASSERT_FALSE(featurePenceresiAcikMi(delik));
  EXPECT_EQ(b.cekirdek.geriAlYigini().imlec(), adim + 1);
  EXPECT_NE(pd.featureBul(delik)->hata(), "");
  EXPECT_NEAR(govdeHacmi(delik), 8.0 - filletHacmi, 1e-6) << "the failed hole cuts nothing";

  // Ctrl+Z: the hole back where it was, the fillet kept.
  ctrl('Z', GLFW_KEY_Z);
  f = pd.featureBul(delik);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->parametre("konumX", -1), x0);
  EXPECT_EQ(f->hata(), "");
  ASSERT_EQ(f->kenarIslemleri().size(), 1u);
  EXPECT_EQ(f->kenarIslemleri()[0].hata, "");
  EXPECT_NEAR(govdeHacmi(delik), tam, 1e-6);
  EXPECT_EQ(b.cekirdek.geriAlYigini().imlec(), adim);

  // Ctrl+Y: moved off again, failed, the fillet still on the body.
  ctrl('Y', GLFW_KEY_Y);
  f = pd.featureBul(delik);
  EXPECT_EQ(f->parametre("konumX", 0), 5.0);
  EXPECT_NE(f->hata(), "");
  EXPECT_EQ(f->kenarIslemleri().size(), 1u);
  EXPECT_NEAR(govdeHacmi(delik), 8.0 - filletHacmi, 1e-6);
}

}  // namespace
}  // namespace zerka

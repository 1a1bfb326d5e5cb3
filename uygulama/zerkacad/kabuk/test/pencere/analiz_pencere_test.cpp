// Analyses and section planes through the real window: the "Analiz" menu, the analysis window
// with its legend, the pull-direction pick in the view with its banner, the section windows, the
// plane handle dragged along its normal and flipped by a double click, and the export through
// the file dialog.
#include <imgui_internal.h>

#include <cmath>
#include <filesystem>

#include "kutu_gorunum_fikstur.h"
#include "zerka/analiz/analiz_sistemi.h"
#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/cekirdek/olay.h"
#include "zerka/kabuk/dosya_diyalogu.h"
#include "zerka/pencereler/analiz_pencereleri.h"

namespace zerka {
namespace {

using namespace pencere_test;

class AnalizPencereTest : public KutuGorunumTest {
 protected:
  void TearDown() override {
    dosyaSecimKancasi() = nullptr;
    analizPencereleri().clear();
    kesitPencereleri().clear();
    kesitListesiGorunur() = false;
  }
  // The box side that faces the camera, by its outward normal.
  Vec3<float> gorunenYan() {
    const Vec3<float> goz = belge().kamera.konum();
    Vec3<float> en{1, 0, 0};
    float enIyi = -1e30f;
    for (const Vec3<float>& n :
         {Vec3<float>{1, 0, 0}, Vec3<float>{-1, 0, 0}, Vec3<float>{0, 1, 0}, Vec3<float>{0, -1, 0}}) {
      const float v = n.nokta(goz - (n + Vec3<float>{0, 0, 1}));
      if (v > enIyi) {
        enIyi = v;
        en = n;
      }
    }
    return en;
  }
  // Screen rectangle of a UI window by its identity.
  ImRect pencereAlani(const char* kimlik) {
    ImGuiWindow* w = ImGui::FindWindowByName(kimlik);
    EXPECT_NE(w, nullptr) << kimlik;
    return w ? w->Rect() : ImRect();
  }
};

TEST_F(AnalizPencereTest, MenuPencereLejantVeYonSecimi) {
  // The workbench and the menu group.
  ASSERT_NE(belge().cekirdek.workbenchler().bul("analiz"), nullptr);
  belge().analiz.panelGoster = false;
  belge().cekirdek.workbenchler().etkinlestir(belge().cekirdek, "analiz");
  EXPECT_TRUE(belge().analiz.panelGoster);
  for (const char* e : {"Çekme Açısı", "Undercut", "Et Kalınlığı", "Radius", "Kurvatür", "Süreklilik",
                        "Zebra", "Yansıma Hattı", "Kesit Düzlemi", "Kesit Listesi"})
    EXPECT_NE(belge().cekirdek.menuListesi().bul("Analiz", e), nullptr) << e;

  analiz::varsayilanModAyarla(analiz::analiz_modu::Kesin);
  ASSERT_TRUE(menuCalistir(belge(), "Analiz", "Çekme Açısı"));
  analiz::varsayilanModAyarla(analiz::analiz_modu::Hizli);
  const VarlikId a = belge().analiz.aktifAnaliz;
  ASSERT_NE(belge().analiz.analiz(a), nullptr);
  EXPECT_EQ(belge().analiz.analiz(a)->hedefGovde, kutu);
  EXPECT_TRUE(analizPencereleri()[a]);
  kareler(*p, 3);
  ustePlanaAl(*p);
  char kimlik[32];
  std::snprintf(kimlik, sizeof(kimlik), "###analiz_%u", static_cast<unsigned>(a));
  const ImRect r = pencereAlani(kimlik);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "analiz_penceresi.png");
  const int x0 = int(r.Min.x), y0 = int(r.Min.y), x1 = int(r.Max.x), y1 = int(r.Max.y);
  // The legend bar's three draft colours and the histogram's bars.
  EXPECT_GT(say(g, x0, y0, x1, y1, [](int R, int G, int B) { return R > 200 && G < 80 && B < 80; }), 20);
  EXPECT_GT(
      say(g, x0, y0, x1, y1, [](int R, int G, int B) { return R < 110 && G > 160 && B > 80 && B < 130; }),
      20);
  EXPECT_GT(
      say(g, x0, y0, x1, y1,
          [](int R, int G, int B) { return std::abs(R - 90) < 25 && std::abs(G - 170) < 25 && B > 190; }),
      20);
  // The top of the box is coloured green by the draft analysis in the view.
  const ImVec2 ust = ekran({0.5f, -0.5f, 2.0f});
  const auto c = g.at(int(ust.x), int(ust.y));
  EXPECT_GT(c[1], c[0] + 40) << int(c[0]) << " " << int(c[1]) << " " << int(c[2]);

  // The pull direction picked in the view: its banner, then a click on a side face.
  belge().analiz.secimBaslat(a, 1, {});
  kareler(*p, 2);
  const Goruntu bant = ekranGoruntusu(p->pencere);
  const int orta = int(d().gorunumX + d().gorunumGenislik / 2.0f), ustY = int(d().gorunumY);
  EXPECT_GT(
      say(bant, orta - 200, ustY, orta + 200, ustY + 60,
          [](int R, int G, int B) { return std::abs(R - 120) < 30 && G > 170 && std::abs(B - 120) < 30; }),
      10);
  const Vec3<float> yn = gorunenYan();
  const ImVec2 yan = ekran(yn + Vec3<float>{0, 0, 1.0f} + Vec3<float>{yn.y, -yn.x, 0} * 0.5f);
  ASSERT_TRUE(uzerineGel(yan, 1));
  tikla(yan);
  EXPECT_FALSE(belge().analiz.secimAktif());
  const Vec3<float> yon = belge().analiz.analiz(a)->cekimYonu;
  EXPECT_NEAR(yon.x, yn.x, 1e-3f);
  EXPECT_NEAR(yon.y, yn.y, 1e-3f);
  EXPECT_NEAR(yon.z, 0.0f, 1e-3f);
  EXPECT_FALSE(belge().analiz.analiz(a)->bayat);

  // Escape ends a running pick.
  belge().analiz.secimBaslat(a, 2, {});
  tus(0x1B, GLFW_KEY_ESCAPE);
  EXPECT_FALSE(belge().analiz.secimAktif());

  // Closing the window by its close box switches the colouring off.
  analizPencereleri()[a] = false;
  kareler(*p, 2);
  EXPECT_EQ(analizPencereleri().count(a), 0u);
}

TEST_F(AnalizPencereTest, KesitPencereleriTutamacVeDisaAktarma) {
  ASSERT_TRUE(menuCalistir(belge(), "Analiz", "Kesit Düzlemi"));
  ASSERT_EQ(belge().analiz.kesitler().size(), 1u);
  const VarlikId k = belge().analiz.kesitler().front();
  EXPECT_TRUE(kesitPencereleri()[k]);
  ASSERT_TRUE(menuCalistir(belge(), "Analiz", "Kesit Listesi"));
  EXPECT_TRUE(kesitListesiGorunur());
  // The plane lies through the box centre with its normal up.
  analiz::KesitDuzlemi* kd = belge().analiz.kesit(k);
  EXPECT_EQ(kd->merkez, (Vec3<float>{0, 0, 1}));
  kareler(*p, 3);
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "kesit_penceresi.png");
  pencereAlani("###kesit_liste");
  char kimlik[32];
  std::snprintf(kimlik, sizeof(kimlik), "###kesit_%u", static_cast<unsigned>(k));
  pencereAlani(kimlik);
  // The handle's centre dot and the outline of the cut.
  const ImVec2 C = ekran({0, 0, 1});
  EXPECT_GT(say(g, int(C.x) - 8, int(C.y) - 8, int(C.x) + 8, int(C.y) + 8,
                [](int R, int G, int B) { return R < 140 && G > 150 && B > 190; }),
            5);
  ASSERT_NE(kd->profilVarligi, VARLIK_YOK);

  // Dragged by its arrow along the normal for a second: the plane moves up, its displays are rebuilt
  // at most every 0.12 s and once at the release.
  int degisti = 0;
  belge().cekirdek.olaylar().abone<KesitDegisti>([&](const KesitDegisti&) { ++degisti; });
  const float h = 1.12f * belge().sahne.dugum(kutu)->dunyaYaricapi();
  const ImVec2 ok = ekran({0, 0, 1.0f + 0.15f * h});
  const ImVec2 hedef(ok.x, ok.y - 60);
  git(ok);
  fareTusu(p->pencere, pm::SolBasildi, ok.x, ok.y);
  kareler(*p, 1);
  ASSERT_EQ(d().kesitSurukleme.kesit, k);
  for (int i = 1; i <= 60; ++i) git(ImVec2(ok.x, ok.y - i));
  fareTusu(p->pencere, pm::SolBirakildi, hedef.x, hedef.y);
  kareler(*p, 1);
  EXPECT_EQ(d().kesitSurukleme.kesit, VARLIK_YOK);
  EXPECT_GT(belge().analiz.kesit(k)->mesafe, 0.2f);
  EXPECT_GE(degisti, 2);
  EXPECT_LE(degisti, 9);

  // A double click on the square's edge flips the kept side, with one change.
  kd = belge().analiz.kesit(k);
  Vec3<float> u, v;
  const Vec3<float> n{0, 0, 1};
  u = n.capraz({1, 0, 0}).birim();
  v = n.capraz(u);
  const Vec3<float> F{0, 0, 1.0f + kd->mesafe};
  const ImVec2 kenar = ekran(F + u * h + v * (0.3f * h));
  const int once = degisti;
  tikla(kenar);
  tikla(kenar);
  EXPECT_TRUE(belge().analiz.kesit(k)->ters);
  EXPECT_EQ(degisti, once + 1);

  // Export through the file dialog: the path asked for, the file and the message with its path.
  const std::filesystem::path yol =
      std::filesystem::temp_directory_path() / ("kesit_pencere_" + std::to_string(::getpid()) + ".dxf");
  bool svg = true;
  dosyaSecimKancasi() = [&](const DosyaSecimIstegi& i) {
    svg = i.varsayilanUzanti == "svg";
    return yol.string();
  };
  kesitDisaAktarBaslat(*d().baglam, k, false);
  EXPECT_FALSE(svg);
  EXPECT_TRUE(std::filesystem::exists(yol));
  EXPECT_EQ(d().durumMesaji, "Kesit yazıldı: " + yol.string());
  std::filesystem::remove(yol);
  kareler(*p, 2);
  ustePlanaAl(*p);
  pngKaydet(ekranGoruntusu(p->pencere), "kesit_tasindi.png");
}

}  // namespace
}  // namespace zerka

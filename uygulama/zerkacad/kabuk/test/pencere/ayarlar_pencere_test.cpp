// The settings window through the real window: opened from its command, a setting ticked in its
// table (written, announced, seen by a macro, marked as changed), the category reset, the search.
// Before the fixture: X11's macros (Bool) clash with the settings header.
#include "zerka/cekirdek/ayar.h"
// clang-format off
#include "araclar_fikstur.h"
// clang-format on

namespace zerka {
namespace {

using namespace pencere_test;

class AyarlarPencereTest : public AraclarPencereTest {
 protected:
  static constexpr const char* PENCERE = "⚙ Ayarlar###ayarlar";
  ImGuiWindow* icerik() { return altPencere(pencereBul(PENCERE), "icerik"); }
  ImGuiWindow* kategoriler() { return altPencere(pencereBul(PENCERE), "kategoriler"); }
  // The editor of a setting in the selected category's table.
  ImGuiID editorKimligi(const char* anahtar) {
    const ImGuiID tablo = ImHashStr("tblKategori", 0, icerik()->ID);
    return ImHashStr("##v", 0, ImHashStr(anahtar, 0, tablo));
  }
  float degerSutunu() {
    ImGuiTable* t = ImGui::TableFindByID(ImHashStr("tblKategori", 0, icerik()->ID));
    EXPECT_NE(t, nullptr);
    return t ? t->Columns[1].MinX + 8.0f : 0.0f;
  }
};

TEST_F(AyarlarPencereTest, KutuIsaretlenirYazilirDuyurulurSifirlanir) {
  betik::MakroMotor& makro = belge().makro;
  ASSERT_TRUE(
      makro.metinCalistir("zerka.olay.dinle('AyarDegisti', function(t) print('ayar', t.anahtar) end)"));
  makro.ciktiTemizle();

  ASSERT_TRUE(menuCalistir(belge(), "Araçlar", "⚙ Ayarlar…"));
  kareler(*p, 3);
  ImGuiWindow* w = pencereBul(PENCERE);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Active);
  EXPECT_FLOAT_EQ(w->Size.x, 640.0f);
  const ui::Tema& tema = ui::aktifTema();
  const Goruntu ilk = resim("ayarlar_penceresi.png");
  EXPECT_GT(renkSay(ilk, w, tema.vurgu), 20) << "the selected category in the accent colour";
  EXPECT_EQ(renkSay(ilk, w, tema.uyari, 10), 0) << "nothing changed";

  // "Izgara & Snap", then the snap box ticked with the pointer.
  d().ayarlarPencere.kategori = 3;
  kareler(*p, 2);
  const ImVec2 kutu = ogeyiBul(icerik(), editorKimligi("izgara.snap"), degerSutunu());
  ASSERT_GE(kutu.x, 0.0f);
  tikla(kutu);
  kareler(*p, 2);
  EXPECT_TRUE(d().sketchDurumu.izgaraYakala);
  EXPECT_NE(dosya().find("ayar.izgara.snap=1\n"), std::string::npos);
  EXPECT_EQ(olaylar(OlayTuru::AyarDegisti), (std::vector<std::string>{"izgara.snap"}));
  EXPECT_EQ(makro.cikti(), (std::vector<std::string>{"ayar\tizgara.snap"}));
  const Goruntu degisti = resim("ayarlar_degisti.png");
  EXPECT_GT(renkSay(degisti, w, tema.uyari, 10), 20) << "the change mark and the count";

  // The category reset brings the start value back, writes it and clears the marks.
  const ImGuiID sifirla = ImHashStr("↺ Bu kategoriyi varsayılana döndür", 0, icerik()->ID);
  const ImVec2 dugme = ogeyiBul(icerik(), sifirla, icerik()->Pos.x + icerik()->Size.x * 0.5f);
  ASSERT_GE(dugme.x, 0.0f);
  tikla(dugme);
  kareler(*p, 2);
  EXPECT_FALSE(d().sketchDurumu.izgaraYakala);
  EXPECT_NE(dosya().find("ayar.izgara.snap=0\n"), std::string::npos);
  EXPECT_EQ(olaylar(OlayTuru::AyarDegisti).size(), 6u) << "one per setting of the category";
  const Goruntu sifir = resim("ayarlar_sifirlandi.png");
  EXPECT_EQ(renkSay(sifir, w, tema.uyari, 10), 0);
}

TEST_F(AyarlarPencereTest, KaydiriciSurukledikceUygularBirakincaBirKezYazar) {
  ASSERT_TRUE(menuCalistir(belge(), "Araçlar", "⚙ Ayarlar…"));
  d().ayarlarPencere.kategori = 5;  // "Kamera"
  kareler(*p, 3);
  const ImVec2 a = ogeyiBul(icerik(), editorKimligi("kamera.fov"), degerSutunu() + 20.0f);
  ASSERT_GE(a.x, 0.0f);
  const float once = belge().kamera.fovDerece();
  git(a);
  fareTusu(p->pencere, pm::SolBasildi, a.x, a.y);
  kareler(*p, 1);
  for (int i = 1; i <= 4; ++i) git(ImVec2(a.x + 15.0f * i, a.y));
  // The camera follows the slider while it is held; nothing is written or announced yet.
  EXPECT_GT(belge().kamera.fovDerece(), once + 1.0f);
  EXPECT_TRUE(olaylar(OlayTuru::AyarDegisti).empty());
  EXPECT_EQ(dosya().find("ayar.kamera.fov"), std::string::npos);
  fareTusu(p->pencere, pm::SolBirakildi, a.x + 60.0f, a.y);
  kareler(*p, 2);
  EXPECT_EQ(olaylar(OlayTuru::AyarDegisti), (std::vector<std::string>{"kamera.fov"}));
  EXPECT_NE(dosya().find("ayar.kamera.fov="), std::string::npos);
}

// Every setting's name is shown whole at the window's opening size: in each category the name
// column is as wide as the longest name (no name is cut at the column's edge).
TEST_F(AyarlarPencereTest, AyarAdlariKesilmez) {
  ASSERT_TRUE(menuCalistir(belge(), "Araçlar", "⚙ Ayarlar…"));
  kareler(*p, 2);
  ayar::AyarSistemi& sistem = ayar::AyarSistemi::ornek();
  const std::vector<std::string> kategoriler = sistem.kategoriler();
  ASSERT_FALSE(kategoriler.empty());
  int olculen = 0;
  for (size_t k = 0; k < kategoriler.size(); ++k) {
    d().ayarlarPencere.kategori = static_cast<int32_t>(k);
    kareler(*p, 2);
    const ImGuiTable* t = ImGui::TableFindByID(ImHashStr("tblKategori", 0, icerik()->ID));
    ASSERT_NE(t, nullptr) << kategoriler[k];
    const float sutun = t->Columns[0].WorkMaxX - t->Columns[0].WorkMinX;
    sistem.kategoriyiGez(kategoriler[k], [&](const ayar::AyarTanim& a) {
      ++olculen;
      EXPECT_LE(ImGui::CalcTextSize(a.etiket.c_str()).x, sutun + 0.5f) << kategoriler[k] << ": " << a.etiket;
    });
    if (kategoriler[k] == "Performans") resim("ayarlar_performans.png");
  }
  EXPECT_GT(olculen, 10);
}

TEST_F(AyarlarPencereTest, AramaTumKategorilerdenBulurKategoriTiklamasiTemizler) {
  ASSERT_TRUE(menuCalistir(belge(), "Araçlar", "⚙ Ayarlar…"));
  std::snprintf(d().ayarlarPencere.ara, sizeof d().ayarlarPencere.ara, "%s", "snap");
  kareler(*p, 3);
  resim("ayarlar_arama.png");
  // The grid category matches by its name, so its table is drawn; the camera's is not.
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  auto cizildi = [&](const char* tablo) {
    const ImGuiTable* t = ImGui::TableFindByID(ImHashStr(tablo, 0, icerik()->ID));
    return t && t->LastFrameActive >= g.FrameCount - 1;
  };
  EXPECT_TRUE(cizildi("tbl_Izgara & Snap"));
  EXPECT_FALSE(cizildi("tbl_Kamera"));
  EXPECT_FALSE(cizildi("tblKategori"));

  // A click on a category selects it and ends the search.
  ImGuiWindow* sol = kategoriler();
  ASSERT_NE(sol, nullptr);
  const ImVec2 kamera = ogeyiBul(sol, ImHashStr("Kamera", 0, sol->ID), sol->Pos.x + 40.0f);
  ASSERT_GE(kamera.x, 0.0f);
  tikla(kamera);
  kareler(*p, 2);
  EXPECT_EQ(d().ayarlarPencere.ara[0], '\0');
  EXPECT_EQ(d().ayarlarPencere.kategori, 5);
  EXPECT_TRUE(cizildi("tblKategori"));

  // Closing keeps the category for the next opening.
  d().ayarlarPencere.acik = false;
  kareler(*p, 2);
  EXPECT_FALSE(pencereBul(PENCERE)->Active);
  EXPECT_EQ(d().ayarlarPencere.kategori, 5);
}

}  // namespace
}  // namespace zerka

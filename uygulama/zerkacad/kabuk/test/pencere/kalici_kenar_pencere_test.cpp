// A fillet on a padded and pocketed part through the real window: picked and applied in the pop-up,
// kept when the pad's width dimension changes, through Ctrl+Z and Ctrl+Y, saved with Ctrl+S and
// opened again; a fillet that no longer fits is listed as failed in the product tree.
#include <imgui_internal.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "kutu_gorunum_fikstur.h"
#include "zerka/belge/eskiz_islemi.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/geometri/sorgu.h"
#include "zerka/kabuk/dosya_diyalogu.h"
#include "zerka/pencereler/parca/feature_penceresi.h"
#include "zerka/pencereler/urun_agaci_paneli.h"
#include "zerka/platform/tus_kodu.h"

namespace zerka {
namespace {

using namespace pencere_test;

constexpr double R = 0.3;
// The fillet on the top front edge (along the width w), by hand: the block 2 deep and 2 high, less
// the pocket (0.8 x 0.8, 1 deep into the bottom), less the strip the fillet cuts.
double beklenenHacim(double w, double r = R) {
  return w * 2 * 2 - 0.8 * 0.8 * 1 - r * r * (1 - M_PI / 4) * w;
}

// The window drawn this frame whose name ends with `kimlikSonu` (its "###" identity), or null.
ImGuiWindow* pencereSonuyla(const std::string& kimlikSonu) {
  for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows) {
    const std::string ad = w->Name;
    if (w->Active && ad.size() >= kimlikSonu.size() &&
        ad.compare(ad.size() - kimlikSonu.size(), kimlikSonu.size(), kimlikSonu) == 0)
      return w;
  }
  return nullptr;
}

class KaliciKenarPencereTest : public KutuGorunumTest {
 protected:
  VarlikId sketch = VARLIK_YOK, pad = VARLIK_YOK, cep = VARLIK_YOK;
  uint32_t genislik = 0;

  // The box gives its place to a pad of the same size, 2 wide by a dimension, with a pocket; the
  // fixture's hover helpers then look for the pocket's body.
  void SetUp() override {
    KutuGorunumTest::SetUp();
    Belge& b = belge();
    b.sahne.sil(kutu);
    sketch = b.sahne.sketchEkle(b.sahne.anaDuzlemEkle(4));
    eskiz::EskizVeri& e = *eskizBul(b.cekirdek.dunya(), sketch);
    const std::vector<uint32_t> k = e.merkezliDikdortgenEkle(0, 0, 1, 1);
    genislik = e.kisitEkle(eskiz::Mesafe, {k[0]}, 2.0);
    e.kisitEkle(eskiz::Mesafe, {k[1]}, 2.0);
    e.coz();
    parca::PartDesignSistemi& pd = b.partDesign;
    pad = pd.featureEkle("pad", sketch, VARLIK_YOK);
    pd.parametreAyarla(pad, "uzunluk", 2);
    pd.onayla(pad);
    const VarlikId s2 = b.sahne.sketchEkle(b.sahne.anaDuzlemEkle(4));
    eskizBul(b.cekirdek.dunya(), s2)->merkezliDikdortgenEkle(0, 0, 0.4, 0.4);
    cep = pd.featureEkle("pocket", s2, pd.featureBul(pad)->sonuc());
    pd.parametreAyarla(cep, "derinlik", 1);
    pd.onayla(cep);
    ASSERT_EQ(pd.featureBul(cep)->hata(), "");
    kutu = pd.featureBul(cep)->sonuc();
    kareler(*p, 3);
  }

  void tusMesaji(uint32_t mesaj, int32_t vk, int glfw, int32_t mods) {
    const int64_t lp = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(glfw)) << 32) |
                                            static_cast<uint32_t>(mods));
    p->pencere.mesajIsle(mesaj, static_cast<uint32_t>(vk), lp);
  }
  void ctrl(char harf, int glfw) {
    constexpr int32_t CTRL = pm::DEGISTIRICI_CTRL;
    tusMesaji(pm::TusBasildi, tus::Ctrl, GLFW_KEY_LEFT_CONTROL, 0);
    tusMesaji(pm::TusBasildi, harf, glfw, CTRL);
    tusMesaji(pm::TusBirakildi, harf, glfw, CTRL);
    tusMesaji(pm::TusBirakildi, tus::Ctrl, GLFW_KEY_LEFT_CONTROL, CTRL);
    kareler(*p, 2);
  }
  const parca::Feature* cepFeature() {
    const std::vector<VarlikId>& f = belge().partDesign.featurelar();
    return f.size() == 2 ? belge().partDesign.featureBul(f[1]) : nullptr;
  }
  // The pocket's body holds the fillet's face on the part of width w.
  void filletVar(double w, const char* adim, double r = R) {
    const parca::Feature* f = cepFeature();
    ASSERT_NE(f, nullptr) << adim;
    const Dugum* d = belge().sahne.dugum(f->sonuc());
    ASSERT_TRUE(d && d->govde && d->govde->gecerli()) << adim;
    EXPECT_NEAR(d->govde->hacim(), beklenenHacim(w, r), 1e-6) << adim;
    EXPECT_EQ(geometri::topolojiRaporu(*d->govde).yuzSayisi, 12) << adim;
    EXPECT_EQ(geometri::yuzTuruSayilari(*d->govde).silindir, 1) << adim;
  }
  // Light red pixels (the failed fillet's badge) in the left third of the window.
  int kirmizi() {
    ustePlanaAl(*p);
    const Goruntu g = ekranGoruntusu(p->pencere);
    return say(g, 0, 0, g.genislik / 3, g.yukseklik,
               // The badge's red at any phase of its pulse, over the tree's dark backing.
               [](int r, int gg, int b) { return r > 120 && r > 2 * gg && r > 2 * b; });
  }
  // The top front edge picked in the view and rounded by R in the pop-up.
  void filletUygula() {
    ASSERT_TRUE(menuCalistir(belge(), "İşlem", "Kenar Yuvarlat (3B)"));
    ASSERT_TRUE(uzerineGel(ekran({0.0f, -1.0f, 2.0f}), 2));
    tikla(ekran({0.0f, -1.0f, 2.0f}));
    ASSERT_EQ(belge().sahne.secim().size(), 1u);
    std::snprintf(d().pahDegeri, sizeof d().pahDegeri, "%s", "0.3");
    ImGuiWindow* w = ImGui::FindWindowByName("Kenar Yuvarlat (3B)");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(ogeyeTikla(w, ImHashStr("Uygula", 0, w->ID)));
    EXPECT_EQ(d().durumMesaji, "Kenar yuvarlatıldı");
  }
  // Moves the pointer down the window at x (its left edge + 20 unless given) until the item lights
  // up; the point, or (-1, -1).
  ImVec2 ogeBul(ImGuiWindow* w, ImGuiID oge, float x = -1.0f) {
    if (x < 0) x = w->Pos.x + 20.0f;
    for (float y = w->Pos.y + 2.0f; y < w->Pos.y + w->Size.y; y += 3.0f) {
      git(ImVec2(x, y));
      if (ImGui::GetCurrentContext()->HoveredId == oge) return ImVec2(x, y);
    }
    return ImVec2(-1, -1);
  }
  bool ogeyeTikla(ImGuiWindow* w, ImGuiID oge, float x = -1.0f) {
    const ImVec2 n = ogeBul(w, oge, x);
    if (n.x < 0) return false;
    tikla(n);
    return true;
  }
  size_t geriAlAdimi() { return belge().cekirdek.geriAlYigini().imlec(); }
};

TEST_F(KaliciKenarPencereTest, FilletBoyutGeriAlYineleKaydetAcBoyuncaKalir) {
  const std::filesystem::path klasor =
      std::filesystem::path(::testing::TempDir()) / ("zerka_kalici_" + std::to_string(::getpid()));
  std::filesystem::create_directories(klasor);
  // The folder and the dialog hook go with the test, also when it stops at a failed check.
  struct Temizle {
    std::filesystem::path klasor;
    ~Temizle() {
      dosyaSecimKancasi() = nullptr;
      std::error_code h;
      std::filesystem::remove_all(klasor, h);
    }
  } temizle{klasor};
  const std::string yol = (klasor / "parca.zerkacad").string();
  dosyaSecimKancasi() = [&](const DosyaSecimIstegi&) { return yol; };

  // The top front edge picked in the view and rounded in the pop-up.
  filletUygula();
  filletVar(2, "uygulandi");

  // The pad's width from 2 to 3, then Ctrl+Z and Ctrl+Y.
  eskizOlcuAyarla(belge().cekirdek, sketch, genislik, 3.0);
  kareler(*p, 2);
  filletVar(3, "genislik 3");
  ctrl('Z', GLFW_KEY_Z);
  filletVar(2, "Ctrl+Z");
  ctrl('Y', GLFW_KEY_Y);
  filletVar(3, "Ctrl+Y");

  // Saved with Ctrl+S and opened again from the Dosya menu: the same body, the fillet recorded.
  const std::string program = pencereBasligi(true).baslik;
  ctrl('S', GLFW_KEY_S);
  for (int i = 0; i < 400 && p->pencere.baslik() != "parca — " + program; ++i) kareler(*p, 1);
  ASSERT_EQ(p->pencere.baslik(), "parca — " + program);
  ASSERT_TRUE(menuCalistir(belge(), "Dosya", "Aç (.zerkacad)..."));
  for (int i = 0; i < 400 && !(cepFeature() && cepFeature()->varlik() != cep); ++i) kareler(*p, 1);
  ASSERT_TRUE(cepFeature() && cepFeature()->varlik() != cep) << "the document did not open again";
  kareler(*p, 3);
  filletVar(3, "acildi");
  ASSERT_EQ(cepFeature()->kenarIslemleri().size(), 1u);
  const int once = kirmizi();

  // A pad too low for the radius: the fillet stays listed, failed, with its red badge in the tree.
  parca::PartDesignSistemi& pd = belge().partDesign;
  pd.parametreDuzenle(pd.featurelar()[0], "uzunluk", 0.2);
  kareler(*p, 3);
  ASSERT_NE(cepFeature()->kenarIslemleri()[0].hata, "");
  EXPECT_EQ(gorunumBul(belge().cekirdek.dunya(), cepFeature()->varlik())->durum(), 3);
  EXPECT_GT(kirmizi(), once + 20) << "the failed fillet's badge is not drawn";
  // Hovering the rows of the tree, one of them tells why in a tooltip.
  ImGuiWindow* ipucu = nullptr;
  for (float y = 60.0f; y < 420.0f && !ipucu; y += 5.0f) {
    git(ImVec2(110.0f, y), 2);
    ImGuiWindow* t = ImGui::FindWindowByName("##Tooltip_00");
    if (t && t->Active) ipucu = t;
  }
  ASSERT_NE(ipucu, nullptr) << "no row of the tree explains the failed fillet";
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "kalici_kenar_basarisiz.png");
  EXPECT_GT(say(g, int(ipucu->Pos.x), int(ipucu->Pos.y), int(ipucu->Pos.x + ipucu->Size.x),
                int(ipucu->Pos.y + ipucu->Size.y), [](int r, int gg, int b) { return r + gg + b > 540; }),
            50)
      << "the tooltip's text is drawn";
}

// A kept fillet's radius typed in the pocket's window and the fillet deleted from its row's menu in
// the product tree, one undo step each; once the fillet no longer fits, its ⚠ stays in sight while
// the pointer is on the row (the row's buttons do not cover it).
TEST_F(KaliciKenarPencereTest, FilletDegeriPenceredenDegisirAgactanSilinir) {
  filletUygula();
  filletVar(2, "uygulandi");
  const size_t adim = geriAlAdimi();

  // The pocket's window lists the fillet; 0.2 typed into its field is one "Kenar Yuvarlat" step.
  featurePenceresiAc(cep);
  kareler(*p, 2);
  ImGuiWindow* fw = pencereSonuyla("###feat_" + std::to_string(cep));
  ASSERT_NE(fw, nullptr);
  const ImVec2 alan = ogeBul(fw, ImHashStr("##kenarDeger0", 0, fw->ID), fw->Pos.x + 60.0f);
  ASSERT_GE(alan.x, 0) << "the pocket's window has no field for its fillet";
  tikla(alan);
  tikla(alan);
  yaz(p->pencere, U"0.2");
  kareler(*p, 1);
  tusBas(p->pencere, tus::Giris, GLFW_KEY_ENTER);
  kareler(*p, 3);
  ASSERT_EQ(cepFeature()->kenarIslemleri().size(), 1u);
  EXPECT_DOUBLE_EQ(cepFeature()->kenarIslemleri()[0].deger, 0.2);
  filletVar(2, "R0.2", 0.2);
  ASSERT_EQ(geriAlAdimi(), adim + 1);
  ustePlanaAl(*p);
  pngKaydet(ekranGoruntusu(p->pencere), "kenar_islemi_pencerede.png");
  ctrl('Z', GLFW_KEY_Z);
  filletVar(2, "R0.2 geri alındı");
  ctrl('Y', GLFW_KEY_Y);
  filletVar(2, "R0.2 yinelendi", 0.2);
  featurePenceresiKapat(belge().cekirdek, belge().partDesign, belge().refSecim, cep);
  kareler(*p, 2);

  // The pocket's row in the tree (its rows start at the window's left): its menu holds the
  // fillet, whose delete is one step.
  UrunAgaciDurumu& durum = urunAgaciDurumu();
  const float satirX = 110.0f;
  float satirY = -1;
  for (float y = 60.0f; y < 700.0f && satirY < 0; y += 4.0f) {
    tikla(ImVec2(satirX, y), pm::SagBasildi);
    if (durum.baglamDugumu == cep && ImGui::IsPopupOpen("##agacBaglam", ImGuiPopupFlags_AnyPopupId))
      satirY = y;
  }
  ASSERT_GE(satirY, 0) << "no row of the tree is the pocket";
  ImGuiWindow* menu = nullptr;
  for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
    if (w->Active && (w->Flags & ImGuiWindowFlags_Popup) && !(w->Flags & ImGuiWindowFlags_ChildMenu))
      menu = w;
  ASSERT_NE(menu, nullptr);
  const ImVec2 alt = ogeBul(menu, ImHashStr("⌒  Kenar Yuvarlat R0.2##kenarIslemi0", 0, menu->ID));
  ASSERT_GE(alt.x, 0) << "the row's menu has no entry for the fillet";
  kareler(*p, 3);
  ImGuiWindow* altMenu = nullptr;
  for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
    if (w->Active && (w->Flags & ImGuiWindowFlags_ChildMenu)) altMenu = w;
  ASSERT_NE(altMenu, nullptr);
  pngKaydet(ekranGoruntusu(p->pencere), "kenar_islemi_agac_menusu.png");
  // Across to the submenu along the entry's row, then down it to the delete item.
  git(ImVec2(altMenu->Pos.x + 20.0f, alt.y), 2);
  ASSERT_TRUE(ogeyeTikla(altMenu, ImHashStr("🗑  Kenar İşlemini Sil", 0, altMenu->ID)));
  kareler(*p, 2);
  EXPECT_TRUE(cepFeature()->kenarIslemleri().empty());
  EXPECT_NEAR(belge().sahne.dugum(cepFeature()->sonuc())->govde->hacim(), beklenenHacim(2, 0), 1e-6);
  ASSERT_EQ(geriAlAdimi(), adim + 2);
  ctrl('Z', GLFW_KEY_Z);
  filletVar(2, "silme geri alındı", 0.2);

  // Too low a pad for the radius: the fillet fails, and its red ⚠ badge stays drawn while the
  // pointer is on the row. The band counted is the row's upper part right of its label (where
  // the badge stands), above the row's tooltip; the badge pulses, so the counts differ a little.
  parca::PartDesignSistemi& pd = belge().partDesign;
  pd.parametreDuzenle(pad, "uzunluk", 0.15);
  kareler(*p, 3);
  ASSERT_NE(cepFeature()->kenarIslemleri()[0].hata, "");
  auto satirdakiKirmizi = [&] {
    ustePlanaAl(*p);
    const Goruntu g = ekranGoruntusu(p->pencere);
    return say(g, 165, int(satirY) - 10, 400, int(satirY) + 9,
               // The badge's red at any phase of its pulse, over the tree's dark backing.
               [](int r, int gg, int b) { return r > 120 && r > 2 * gg && r > 2 * b; });
  };
  git(ImVec2(1200.0f, 500.0f), 2);
  const int uzakta = satirdakiKirmizi();
  git(ImVec2(satirX, satirY), 3);
  const int uzerinde = satirdakiKirmizi();
  pngKaydet(ekranGoruntusu(p->pencere), "kenar_islemi_rozet_uzerinde.png");
  EXPECT_GT(uzakta, 8) << "the failed fillet's badge is not drawn";
  EXPECT_GE(uzerinde, uzakta * 6 / 10)
      << "the row's buttons cover the badge (" << uzerinde << " of " << uzakta << ")";
}

// The pad's sketch shown again lies on the part's bottom edges: the fillet pop-up picks the solid's
// edge through it, never the sketch ("0 kenar seçili").
TEST_F(KaliciKenarPencereTest, KenarSecimiSketchinArdindanGovdeyiAlir) {
  Dugum* s = belge().sahne.dugum(sketch);
  ASSERT_NE(s, nullptr);
  s->gorunur = true;
  kareler(*p, 3);
  ASSERT_TRUE(menuCalistir(belge(), "İşlem", "Kenar Yuvarlat (3B)"));
  const ImVec2 kenar = ekran({0.3f, -1.0f, 0.0f});
  ASSERT_TRUE(uzerineGel(kenar, 2));
  tikla(kenar);
  ASSERT_EQ(belge().sahne.secim().size(), 1u);
  EXPECT_EQ(belge().sahne.secim()[0].varlik, kutu);
  EXPECT_NE(belge().sahne.secim()[0].alt, 0);
  // The pop-up closed, sketches are picked again.
  d().pahKutusuAcik = false;
  kareler(*p, 2);
  EXPECT_FALSE(belge().secimSistemi.yalnizGovdeKenarlari);
}

}  // namespace
}  // namespace zerka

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
#include "zerka/platform/tus_kodu.h"

namespace zerka {
namespace {

using namespace pencere_test;

constexpr double R = 0.3;
// The fillet on the top front edge (along the width w), by hand: the block 2 deep and 2 high, less
// the pocket (0.8 x 0.8, 1 deep into the bottom), less the strip the fillet cuts.
double beklenenHacim(double w) { return w * 2 * 2 - 0.8 * 0.8 * 1 - R * R * (1 - M_PI / 4) * w; }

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
  void filletVar(double w, const char* adim) {
    const parca::Feature* f = cepFeature();
    ASSERT_NE(f, nullptr) << adim;
    const Dugum* d = belge().sahne.dugum(f->sonuc());
    ASSERT_TRUE(d && d->govde && d->govde->gecerli()) << adim;
    EXPECT_NEAR(d->govde->hacim(), beklenenHacim(w), 1e-6) << adim;
    EXPECT_EQ(geometri::topolojiRaporu(*d->govde).yuzSayisi, 12) << adim;
    EXPECT_EQ(geometri::yuzTuruSayilari(*d->govde).silindir, 1) << adim;
  }
  // Light red pixels (the failed fillet's badge) in the left third of the window.
  int kirmizi() {
    ustePlanaAl(*p);
    const Goruntu g = ekranGoruntusu(p->pencere);
    return say(g, 0, 0, g.genislik / 3, g.yukseklik,
               [](int r, int gg, int b) { return r > 200 && gg < 130 && b < 120; });
  }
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
  ASSERT_TRUE(menuCalistir(belge(), "İşlem", "Kenar Yuvarlat (3B)"));
  ASSERT_TRUE(uzerineGel(ekran({0.0f, -1.0f, 2.0f}), 2));
  tikla(ekran({0.0f, -1.0f, 2.0f}));
  ASSERT_EQ(belge().sahne.secim().size(), 1u);
  std::snprintf(d().pahDegeri, sizeof d().pahDegeri, "%s", "0.3");
  ImGuiWindow* w = ImGui::FindWindowByName("Kenar Yuvarlat (3B)");
  ASSERT_NE(w, nullptr);
  const ImGuiID uygula = ImHashStr("Uygula", 0, w->ID);
  bool basildi = false;
  for (float y = w->Pos.y + w->TitleBarHeight; y < w->Pos.y + w->Size.y && !basildi; y += 3.0f) {
    git(ImVec2(w->Pos.x + 20.0f, y));
    if (ImGui::GetCurrentContext()->HoveredId == uygula) {
      tikla(ImVec2(w->Pos.x + 20.0f, y));
      basildi = true;
    }
  }
  ASSERT_TRUE(basildi);
  EXPECT_EQ(d().durumMesaji, "Kenar yuvarlatıldı");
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

// The feature and shape-design edit windows in the real program: the pad command opens its window
// over the 3D view, the picture shows it, and its confirm button, clicked with the pointer, records
// one undo step; a surface made from a line sketch keeps its values when its window's "✖ İptal" is
// pressed, and deleting the sketch with the Delete key names the surface and asks: "🗑 Hepsini Sil"
// takes both, and one Ctrl+Z brings both back; a kept edit of the surface is one undo step.
#include <imgui_internal.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>

#include "kutu_gorunum_fikstur.h"
#include "oge_arama.h"
#include "zerka/kabuk/belge_komutlari.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/parca/gsd_sistemi.h"
#include "zerka/pencereler/parca/feature_penceresi.h"
#include "zerka/pencereler/parca/gsd_penceresi.h"
#include "zerka/pencereler/silme_sorusu.h"
#include "zerka/pencereler/urun_agaci_paneli.h"
#include "zerka/platform/tus_kodu.h"

namespace zerka {
namespace {

using namespace pencere_test;

class FeaturePencereTest : public ::testing::Test {
 protected:
  SuruluSaat saat;  // before the window, which reads it until it goes
  std::unique_ptr<ZerkaBelgePenceresi> p;

  void SetUp() override {
    featurePencereleriniSifirla();
    gsdPencereleriniSifirla();
    p = std::make_unique<ZerkaBelgePenceresi>(0, false, true);
    saat.bagla(*p);
    p->kur();
    p->senaryoHazirla();
    p->pencere.mesajIsle(pm::FareGirdi, 0, 0);
    kareler(*p, 2);
  }
  void TearDown() override {
    p.reset();
    featurePencereleriniSifirla();
    gsdPencereleriniSifirla();
  }
  Belge& belge() { return *p->arayuzDurumu.belge; }

  static ImGuiWindow* pencereBul(const std::string& kimlik) { return ui::pencereBul(kimlik.c_str()); }
  // Moves the pointer down the window, `dx` from its left edge, until the button lights up; its
  // point, or (-1, -1).
  ImVec2 dugmeBul(const std::string& kimlik, const char* etiket, float dx = 40.0f) {
    ImGuiWindow* w = pencereBul(kimlik);
    if (!w) return ImVec2(-1, -1);
    const ImGuiID id = ImHashStr(etiket, 0, w->ID);
    const float x = w->Pos.x + dx;
    for (float y = w->Pos.y + 4.0f; y < w->Pos.y + w->Size.y; y += 4.0f) {
      fareGit(p->pencere, x, y);
      kareler(*p, 1);
      if (ImGui::GetCurrentContext()->HoveredId == id) return ImVec2(x, y);
    }
    return ImVec2(-1, -1);
  }
  bool dugmeTikla(const std::string& kimlik, const char* etiket, float dx = 40.0f) {
    const ImVec2 n = dugmeBul(kimlik, etiket, dx);
    if (n.x < 0) return false;
    fareTusu(p->pencere, pm::SolBasildi, n.x, n.y);
    kareler(*p, 1);
    fareTusu(p->pencere, pm::SolBirakildi, n.x, n.y);
    kareler(*p, 2);
    return true;
  }
  // Ctrl with a letter key, as the window's messages bring it.
  void ctrlIle(char harf, int glfw) {
    saat.ilerle(std::chrono::milliseconds(400));
    kareler(*p, 1);
    ctrlIleBas(p->pencere, harf, glfw);
    kareler(*p, 2);
  }
  // A sketch on the XY plane holding one 10 mm line and the "Yüzey Extrude" made from it through
  // the menu, confirmed with its window's "✔ Tamam", the sketch left; `yuzey` 0 when a step failed.
  struct CizgiYuzeyi {
    VarlikId yuzey = VARLIK_YOK, sketch = VARLIK_YOK;
    std::string kimlik;  // of the surface's window
    double mesafe = 0.0, alan = 0.0;
  };
  CizgiYuzeyi cizgiYuzeyiKur() {
    CizgiYuzeyi c;
    Sahne& sahne = belge().sahne;
    sahne.secimTemizle();
    sahne.sec({sahne.eksenSistemi(), 4}, false);
    if (!menuCalistir(belge(), "Sketch", "Sketch Oluştur")) return c;
    c.sketch = p->arayuzDurumu.sketchDurumu.duzenlenenSketch;
    if (c.sketch == VARLIK_YOK) return c;
    eskizBul(belge().cekirdek.dunya(), c.sketch)->cizgiEkle(0, 0, 10, 0);
    if (!menuCalistir(belge(), "Yüzey", "Yüzey Extrude")) return c;
    kareler(*p, 2);
    gsd::GsdSistemi& gs = belge().gsd;
    if (gs.featurelar().size() != 1) return c;
    const VarlikId yuzey = gs.featurelar()[0];
    if (!gs.featureBul(yuzey)->hata().empty()) return c;
    c.kimlik = "###gsd_" + std::to_string(yuzey);
    if (!dugmeTikla(c.kimlik, "✔ Tamam")) return c;
    if (!menuCalistir(belge(), "Sketch", "Sketch'ten Çık")) return c;
    kareler(*p, 2);
    c.mesafe = gs.featureBul(yuzey)->parametre("mesafe", 0);
    c.alan = gs.dugumBul(yuzey)->govde->alan();
    c.yuzey = yuzey;
    return c;
  }
};

TEST_F(FeaturePencereTest, PadKomutuPencereAcarTamamTekGeriAlAdimi) {
  // A sketch on the XY plane with a 10 x 20 rectangle, being edited, then the pad command.
  Sahne& sahne = belge().sahne;
  sahne.secimTemizle();
  sahne.sec({sahne.eksenSistemi(), 4}, false);
  ASSERT_TRUE(menuCalistir(belge(), "Sketch", "Sketch Oluştur"));
  const VarlikId sk = p->arayuzDurumu.sketchDurumu.duzenlenenSketch;
  ASSERT_NE(sk, 0u);
  eskizBul(belge().cekirdek.dunya(), sk)->merkezliDikdortgenEkle(5, 10, 5, 10);
  ASSERT_TRUE(menuCalistir(belge(), "Feature", "Pad (Kabartma)"));
  const VarlikId pad = belge().partDesign.bekleyen();
  ASSERT_NE(pad, VARLIK_YOK);
  ASSERT_TRUE(featurePenceresiAcikMi(pad));
  kareler(*p, 3);
  const std::string kimlik = "###feat_" + std::to_string(pad);
  ImGuiWindow* w = pencereBul(kimlik);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(std::string(w->Name), "⬒ Pad (Kabartma)" + kimlik);

  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "feature_penceresi.png");
  // The window's body is the theme's dark panel, its title bar text is light: both where the
  // window says it is.
  const int x0 = int(w->Pos.x), y0 = int(w->Pos.y), x1 = int(w->Pos.x + w->Size.x),
            y1 = int(w->Pos.y + w->Size.y);
  const int govde = say(g, x0 + 4, y0 + 40, x1 - 4, y1 - 4,
                        [](int r, int gg, int b) { return r < 80 && gg < 80 && b < 90; });
  EXPECT_GT(govde, (x1 - x0 - 8) * (y1 - y0 - 44) / 3) << "the window's body is drawn";
  const float baslikY = w->Pos.y + w->TitleBarHeight;
  const int yazi = say(g, x0 + 4, y0 + 2, x1 - 40, int(baslikY),
                       [](int r, int gg, int b) { return r > 190 && gg > 190 && b > 190; });
  EXPECT_GT(yazi, 20) << "the title is written";

  // Confirm with the pointer: the pad stays, one undo step takes it away.
  const size_t once = belge().cekirdek.geriAlYigini().imlec();
  const ImVec2 tamam = dugmeBul(kimlik, "✔ Tamam");
  ASSERT_GE(tamam.x, 0.0f);
  fareTusu(p->pencere, pm::SolBasildi, tamam.x, tamam.y);
  kareler(*p, 1);
  fareTusu(p->pencere, pm::SolBirakildi, tamam.x, tamam.y);
  kareler(*p, 2);
  EXPECT_FALSE(featurePenceresiAcikMi(pad));
  EXPECT_EQ(belge().partDesign.bekleyen(), VARLIK_YOK);
  EXPECT_EQ(belge().cekirdek.geriAlYigini().imlec(), once + 1);
  belge().cekirdek.geriAl();
  EXPECT_EQ(belge().partDesign.featureBul(pad), nullptr);
}

// A pad from a 10 x 20 rectangle on the XY plane, confirmed, and a draft analysis of its body
// through the menu; `pad` and `analiz` stay 0 when a step failed.
struct PadVeAnaliz {
  VarlikId pad = VARLIK_YOK, analiz = VARLIK_YOK;
};
PadVeAnaliz padVeAnalizKur(ZerkaBelgePenceresi& p, Belge& belge) {
  PadVeAnaliz r;
  Sahne& sahne = belge.sahne;
  sahne.secimTemizle();
  sahne.sec({sahne.eksenSistemi(), 4}, false);
  if (!menuCalistir(belge, "Sketch", "Sketch Oluştur")) return r;
  const VarlikId sk = p.arayuzDurumu.sketchDurumu.duzenlenenSketch;
  if (sk == VARLIK_YOK) return r;
  eskizBul(belge.cekirdek.dunya(), sk)->merkezliDikdortgenEkle(5, 10, 5, 10);
  if (!menuCalistir(belge, "Feature", "Pad (Kabartma)")) return r;
  const VarlikId pad = belge.partDesign.bekleyen();
  if (pad == VARLIK_YOK || !belge.partDesign.onayla(pad)) return r;
  if (!menuCalistir(belge, "Sketch", "Sketch'ten Çık")) return r;
  kareler(p, 3);
  const VarlikId padGovde = belge.partDesign.featureBul(pad)->sonuc();
  if (!sahne.dugum(padGovde)) return r;
  sahne.secimTemizle();
  sahne.sec({padGovde, 0}, false);
  if (!menuCalistir(belge, "Analiz", "Çekme Açısı")) return r;
  kareler(p, 3);
  if (belge.analiz.analizler().size() != 1) return r;
  r.pad = pad;
  r.analiz = belge.analiz.analizler()[0];
  return r;
}

// Makes a hole through the menu and reads the product tree's top-level rows as they are drawn:
// the places of the hole, its body and `pad`, and of the "Analizler" row with its children.
struct DelikSiralari {
  VarlikId delik = VARLIK_YOK;
  int delikSira = -1, delikGovdeSira = -1, padSira = -1, grup = -1;
  std::vector<uint64_t> grubunCocuklari;
};
DelikSiralari delikYapVeSirala(ZerkaBelgePenceresi& p, Belge& belge, VarlikId pad) {
  DelikSiralari r;
  if (!menuCalistir(belge, "Feature", "Hole (Delik)")) return r;
  kareler(p, 3);
  const VarlikId delik = belge.partDesign.bekleyen();
  const parca::Feature* f = belge.partDesign.featureBul(delik);
  EXPECT_TRUE(f && f->tip() == "hole");
  if (!f || f->tip() != "hole") return r;
  r.delik = delik;
  const VarlikId delikGovde = f->sonuc();
  kareler(p, 1);
  const std::vector<ui::AgacDugum>& kokler = urunAgaciDurumu().agac.dugumler;
  for (size_t i = 0; i < kokler.size(); ++i) {
    const int n = static_cast<int>(i);
    if (kokler[i].kimlik == delik) r.delikSira = n;
    if (delikGovde != VARLIK_YOK && kokler[i].kimlik == delikGovde) r.delikGovdeSira = n;
    if (kokler[i].kimlik == pad) r.padSira = n;
    if (kokler[i].ad == "Analizler") {
      r.grup = n;
      for (const ui::AgacDugum& c : kokler[i].cocuklar) r.grubunCocuklari.push_back(c.kimlik);
    }
  }
  if (delikGovde == VARLIK_YOK) r.delikGovdeSira = r.delikSira;
  return r;
}

// A hole made after an analysis is listed with the part's features, above the "Analizler" group,
// not in the rows under that group; the group and its analysis keep their rows.
TEST_F(FeaturePencereTest, AnalizdenSonraDelikParcaylaListelenir) {
  const PadVeAnaliz pa = padVeAnalizKur(*p, belge());
  ASSERT_NE(pa.analiz, VARLIK_YOK);
  const DelikSiralari r = delikYapVeSirala(*p, belge(), pa.pad);
  ASSERT_NE(r.delik, VARLIK_YOK);
  ASSERT_GE(r.grup, 0) << "no Analizler row";
  EXPECT_EQ(r.grubunCocuklari, std::vector<uint64_t>{static_cast<uint64_t>(pa.analiz)});
  EXPECT_GE(r.delikSira, 0);
  EXPECT_LT(r.delikSira, r.grup) << "the hole is listed under Analizler";
  EXPECT_GT(r.delikSira, r.padSira) << "the hole stands after the pad it cuts";
  EXPECT_LT(r.delikGovdeSira, r.grup) << "the hole's body is listed under Analizler";
}

// Saves the document and opens it again as the file menu does, in a folder of its own that goes
// afterwards; the reopened document's pad, or 0 when a step failed.
VarlikId kaydetVeYenidenAc(ZerkaBelgePenceresi& p, Belge& belge, const char* dosya) {
  namespace fs = std::filesystem;
  const fs::path klasor = fs::temp_directory_path() / ("zerka_feature_acma_" + std::to_string(::getpid()));
  fs::create_directories(klasor);
  const std::string yol = (klasor / dosya).string();
  p.arayuzDurumu.baglam->sonDosyaEkle = nullptr;  // the settings' recent files stay as they were
  bool kaydedildi = false, acildi = false;
  zerkaKaydetYol(*p.arayuzDurumu.baglam, yol, [&](bool t) { kaydedildi = t; });
  gorevleriBekle(p);
  if (kaydedildi) {
    zerkaYol(*p.arayuzDurumu.baglam, yol, [&](bool t) { acildi = t; });
    gorevleriBekle(p);
    kareler(p, 2);
  }
  std::error_code h;
  fs::remove_all(klasor, h);
  EXPECT_TRUE(kaydedildi && acildi);
  EXPECT_EQ(p.arayuzDurumu.durumMesaji, "Belge açıldı: " + yol);
  if (!acildi) return VARLIK_YOK;
  VarlikId pad = VARLIK_YOK;
  for (const VarlikId f : belge.partDesign.featurelar())
    if (belge.partDesign.featureBul(f)->tip() == "pad") pad = f;
  belge.sahne.secimTemizle();
  return pad;
}

// The same after the document is saved and opened again as the file menu opens it: the reopened
// "Analizler" group still stands below the part, so a hole made then is listed above it.
TEST_F(FeaturePencereTest, YenidenAcilanBelgedeDelikAnalizlerinUstunde) {
  ASSERT_NE(padVeAnalizKur(*p, belge()).analiz, VARLIK_YOK);
  const VarlikId pad = kaydetVeYenidenAc(*p, belge(), "analizli.zerkacad");
  ASSERT_NE(pad, VARLIK_YOK);

  const DelikSiralari r = delikYapVeSirala(*p, belge(), pad);
  ASSERT_NE(r.delik, VARLIK_YOK);
  ASSERT_GE(r.grup, 0) << "no Analizler row";
  EXPECT_EQ(r.grubunCocuklari.size(), 1u) << "the saved analysis is the group's one row";
  ASSERT_GE(r.delikSira, 0);
  EXPECT_LT(r.delikSira, r.grup) << "the hole is listed under Analizler";
  EXPECT_GT(r.delikSira, r.padSira) << "the hole stands after the pad it cuts";
  EXPECT_LT(r.delikGovdeSira, r.grup) << "the hole's body is listed under Analizler";
}

// A draft analysis and a section made after the document is saved and opened again join the
// groups it brought: the tree shows one "Analizler" row holding the saved analysis and the new one,
// and one "Kesitler" row holding the saved section and the new one.
TEST_F(FeaturePencereTest, YenidenAcilanBelgedeYeniAnalizVarOlanGrubaGirer) {
  const PadVeAnaliz pa = padVeAnalizKur(*p, belge());
  ASSERT_NE(pa.analiz, VARLIK_YOK);
  ASSERT_TRUE(menuCalistir(belge(), "Analiz", "Kesit Düzlemi"));
  kareler(*p, 3);
  ASSERT_EQ(belge().analiz.kesitler().size(), 1u);
  const VarlikId pad = kaydetVeYenidenAc(*p, belge(), "analiz_kesit.zerkacad");
  ASSERT_NE(pad, VARLIK_YOK);
  ASSERT_TRUE(belge().analiz.analizler().empty());

  const VarlikId govde = belge().partDesign.featureBul(pad)->sonuc();
  ASSERT_NE(belge().sahne.dugum(govde), nullptr);
  belge().sahne.sec({govde, 0}, false);
  ASSERT_TRUE(menuCalistir(belge(), "Analiz", "Çekme Açısı"));
  ASSERT_TRUE(menuCalistir(belge(), "Analiz", "Kesit Düzlemi"));
  kareler(*p, 3);
  ASSERT_EQ(belge().analiz.analizler().size(), 1u);
  ASSERT_EQ(belge().analiz.kesitler().size(), 1u);
  const VarlikId yeniAnaliz = belge().analiz.analizler()[0];
  const VarlikId yeniKesit = belge().analiz.kesitler()[0];

  // The rows as the tree draws them, top level in order.
  kareler(*p, 1);
  const std::vector<ui::AgacDugum>& kokler = urunAgaciDurumu().agac.dugumler;
  struct Grup {
    const char* ad;
    VarlikId yeni;
    const char* kayitli;  // the saved row's name
  };
  for (const Grup& g :
       {Grup{"Analizler", yeniAnaliz, "Çekme Açısı 1"}, Grup{"Kesitler", yeniKesit, "Kesit 1"}}) {
    SCOPED_TRACE(g.ad);
    int satir = 0;
    bool yeniVar = false, kayitliVar = false;
    for (const ui::AgacDugum& k : kokler) {
      if (k.ad != g.ad) continue;
      ++satir;
      for (const ui::AgacDugum& c : k.cocuklar) {
        yeniVar |= c.kimlik == g.yeni;
        kayitliVar |= c.kimlik != g.yeni && c.ad == g.kayitli;
      }
    }
    EXPECT_EQ(satir, 1) << "one group row";
    EXPECT_TRUE(yeniVar) << "the new row is in the group";
    EXPECT_TRUE(kayitliVar) << "the saved row is in the group";
  }
}

// The texts the program draws in one frame, in drawing order: ImGui's own text log, switched on
// around the frame.
std::string gorunenMetin(ZerkaBelgePenceresi& p) {
  ImGuiContext& g = *ImGui::GetCurrentContext();
  g.LogBuffer.clear();
  g.LogFlags = ImGuiLogFlags_OutputBuffer;
  g.LogWindow = nullptr;
  g.LogNextPrefix = g.LogNextSuffix = nullptr;
  g.LogDepthRef = 0;
  g.LogDepthToExpand = g.LogDepthToExpandDefault;
  g.LogLinePosY = FLT_MAX;
  g.LogLineFirstItem = true;
  g.LogEnabled = true;
  kareler(p, 1);
  g.LogEnabled = false;
  std::string metin = g.LogBuffer.c_str();
  g.LogBuffer.clear();
  return metin;
}

// A pad's and a shaft's windows say what they add and that the result stands as a body of its
// own, with the way to join it to others; the picture shows the notice under the material line,
// in the hint colour, over two lines of the window.
TEST_F(FeaturePencereTest, EklemeFeatureuAyriGovdeOldugunuSoyler) {
  Sahne& sahne = belge().sahne;
  sahne.secimTemizle();
  sahne.sec({sahne.eksenSistemi(), 4}, false);
  ASSERT_TRUE(menuCalistir(belge(), "Sketch", "Sketch Oluştur"));
  const VarlikId sk = p->arayuzDurumu.sketchDurumu.duzenlenenSketch;
  ASSERT_NE(sk, 0u);
  eskizBul(belge().cekirdek.dunya(), sk)->merkezliDikdortgenEkle(15, 10, 5, 10);
  const std::string ayri = "Ayrı bir gövde olur; başka gövdelerle birleştirmek için Boolean › Birleştir";
  struct Durum {
    const char* komut;
    const char* malzeme;
    const char* resim;
  };
  for (const Durum& d : {Durum{"Pad (Kabartma)", "Malzeme Ekle (Prizma)", "pad_ayri_govde.png"},
                         Durum{"Shaft (Döndür)", "Malzeme Ekle (Döndürme)", "shaft_ayri_govde.png"}}) {
    ASSERT_TRUE(menuCalistir(belge(), "Feature", d.komut)) << d.komut;
    const VarlikId f = belge().partDesign.bekleyen();
    ASSERT_NE(f, VARLIK_YOK) << d.komut;
    kareler(*p, 3);
    const std::string kimlik = "###feat_" + std::to_string(f);
    ImGuiWindow* w = pencereBul(kimlik);
    ASSERT_NE(w, nullptr) << d.komut;
    const std::string metin = gorunenMetin(*p);
    const size_t malzeme = metin.find(d.malzeme);
    EXPECT_NE(malzeme, std::string::npos) << d.komut << ": " << metin;
    EXPECT_EQ(metin.find("Malzeme Ekle (Prizma)") != std::string::npos, d.malzeme == std::string("Malzeme Ekle (Prizma)"))
        << d.komut;
    // Wrapped over lines, the notice is logged with line breaks in it: compared word for word.
    std::string duz = metin.substr(malzeme == std::string::npos ? 0 : malzeme);
    std::replace(duz.begin(), duz.end(), '\n', ' ');
    EXPECT_NE(duz.find(ayri), std::string::npos) << d.komut << ": " << metin;

    ustePlanaAl(*p);
    w = pencereBul(kimlik);
    ASSERT_NE(w, nullptr);
    const Goruntu g = ekranGoruntusu(p->pencere);
    pngKaydet(g, d.resim);
    // Rows of the window's top part holding the hint colour (0.55, 0.60, 0.68): the material line
    // alone covers one text line, with the notice at least two.
    const int x0 = int(w->Pos.x) + 4, x1 = int(w->Pos.x + w->Size.x) - 4;
    const int y0 = int(w->Pos.y + w->TitleBarHeight), y1 = int(w->Pos.y + std::min(w->Size.y, 200.0f));
    int satirlar = 0;
    for (int y = y0; y < y1; ++y)
      satirlar += say(g, x0, y, x1, y + 1, [](int r, int gg, int b) {
                    return std::abs(r - 140) < 14 && std::abs(gg - 153) < 14 && std::abs(b - 173) < 14;
                  }) >= 2;
    const float yazi = ImGui::GetStyle().FontSizeBase;
    ASSERT_GT(yazi, 8.0f);
    EXPECT_GT(satirlar, int(1.6f * yazi)) << d.komut << ": rows in the hint colour";
    ASSERT_TRUE(dugmeTikla(kimlik, "✖ İptal", w->Size.x - 40.0f)) << d.komut;
    EXPECT_EQ(belge().partDesign.featureBul(f), nullptr) << d.komut;
  }
}

TEST_F(FeaturePencereTest, GsdIptalYuzeyiKorurSketchSilmeSorarCtrlZIkisiniGetirir) {
  Sahne& sahne = belge().sahne;
  gsd::GsdSistemi& gs = belge().gsd;
  const CizgiYuzeyi c = cizgiYuzeyiKur();
  ASSERT_NE(c.yuzey, VARLIK_YOK);
  const VarlikId yuzey = c.yuzey, sketch = c.sketch;
  const std::string& kimlik = c.kimlik;
  const double mesafe = c.mesafe, alan = c.alan;

  // Opened again, changed, then "✖ İptal": the surface stays as it was.
  gsdPenceresiAc(yuzey);
  kareler(*p, 2);
  gs.parametreAyarla(yuzey, "mesafe", mesafe * 3);
  EXPECT_NEAR(gs.dugumBul(yuzey)->govde->alan(), alan * 3, 1e-6);
  ASSERT_TRUE(dugmeTikla(kimlik, "✖ İptal", 250.0f));
  ASSERT_NE(gs.featureBul(yuzey), nullptr) << "İptal removed the surface";
  EXPECT_EQ(gs.featureBul(yuzey)->parametre("mesafe", 0), mesafe);
  EXPECT_NEAR(gs.dugumBul(yuzey)->govde->alan(), alan, 1e-6);

  // The sketch selected and the Delete key: the question names the surface.
  const size_t adim = belge().cekirdek.geriAlYigini().imlec();
  sahne.secimTemizle();
  sahne.sec({sketch, 0}, false);
  saat.ilerle(std::chrono::milliseconds(400));
  kareler(*p, 1);
  tusBas(p->pencere, tus::Sil, GLFW_KEY_DELETE);
  kareler(*p, 3);
  EXPECT_EQ(silmeSorusuBagimlilari(), std::vector<std::string>{"Yüzey Extrude"});
  EXPECT_TRUE(belge().cekirdek.dunya().yasiyor(sketch)) << "nothing goes before the answer";
  ASSERT_NE(pencereBul("###silmeSorusu"), nullptr);
  ustePlanaAl(*p);
  pngKaydet(ekranGoruntusu(p->pencere), "gsd_silme_sorusu.png");
  ASSERT_TRUE(dugmeTikla("###silmeSorusu", "🗑 Hepsini Sil", 30.0f));
  EXPECT_FALSE(belge().cekirdek.dunya().yasiyor(sketch));
  EXPECT_EQ(gs.featureBul(yuzey), nullptr);
  EXPECT_EQ(belge().cekirdek.geriAlYigini().imlec(), adim + 1);

  // One Ctrl+Z: the sketch and the surface made from it.
  ctrlIle('Z', GLFW_KEY_Z);
  EXPECT_TRUE(belge().cekirdek.dunya().yasiyor(sketch));
  ASSERT_NE(gs.featureBul(yuzey), nullptr);
  ASSERT_NE(gs.dugumBul(yuzey), nullptr);
  EXPECT_NEAR(gs.dugumBul(yuzey)->govde->alan(), alan, 1e-6);
}

// A kept edit in a surface's window is one undo step and marks the document unsaved: Ctrl+Z gives
// back the values and shape the surface had when its window opened, Ctrl+Y the kept ones; a
// "✔ Tamam" that changes nothing adds no step.
TEST_F(FeaturePencereTest, GsdTamamDuzenlemesiTekGeriAlAdimiCtrlZCtrlY) {
  gsd::GsdSistemi& gs = belge().gsd;
  UygulamaBaglam& b = *p->arayuzDurumu.baglam;
  const CizgiYuzeyi c = cizgiYuzeyiKur();
  ASSERT_NE(c.yuzey, VARLIK_YOK);
  const VarlikId yuzey = c.yuzey, sketch = c.sketch;
  const std::string& kimlik = c.kimlik;
  const double mesafe = c.mesafe, alan = c.alan;
  b.kayitNoktasiAyarla(b.degisiklikSayaci());
  ASSERT_FALSE(b.kaydedilmemisDegisiklikVar());
  const size_t adim = belge().cekirdek.geriAlYigini().imlec();

  // Opened, nothing changed, "✔ Tamam": no step, nothing to save.
  gsdPenceresiAc(yuzey);
  kareler(*p, 2);
  ASSERT_TRUE(dugmeTikla(kimlik, "✔ Tamam"));
  EXPECT_EQ(belge().cekirdek.geriAlYigini().imlec(), adim);
  EXPECT_FALSE(b.kaydedilmemisDegisiklikVar());

  // Opened, lengthened and renamed, "✔ Tamam": one step, unsaved.
  gsdPenceresiAc(yuzey);
  kareler(*p, 2);
  gs.parametreAyarla(yuzey, "mesafe", mesafe * 3);
  gs.featureBul(yuzey)->adAyarla("Kanat");
  ASSERT_TRUE(dugmeTikla(kimlik, "✔ Tamam"));
  EXPECT_FALSE(gsdPenceresiAcikMi(yuzey));
  EXPECT_EQ(belge().cekirdek.geriAlYigini().imlec(), adim + 1);
  EXPECT_TRUE(b.kaydedilmemisDegisiklikVar());

  ctrlIle('Z', GLFW_KEY_Z);
  EXPECT_EQ(belge().cekirdek.geriAlYigini().imlec(), adim);
  EXPECT_EQ(gs.featureBul(yuzey)->parametre("mesafe", 0), mesafe);
  EXPECT_EQ(gs.featureBul(yuzey)->ad(), "Yüzey Extrude");
  EXPECT_NEAR(gs.dugumBul(yuzey)->govde->alan(), alan, 1e-6);
  EXPECT_TRUE(belge().cekirdek.dunya().yasiyor(sketch)) << "one step back is the edit only";

  ctrlIle('Y', GLFW_KEY_Y);
  EXPECT_EQ(belge().cekirdek.geriAlYigini().imlec(), adim + 1);
  EXPECT_EQ(gs.featureBul(yuzey)->parametre("mesafe", 0), mesafe * 3);
  EXPECT_EQ(gs.featureBul(yuzey)->ad(), "Kanat");
  EXPECT_NEAR(gs.dugumBul(yuzey)->govde->alan(), alan * 3, 1e-6);
}

}  // namespace
}  // namespace zerka

// Analyses and section planes through the real window: the "Analiz" menu, the analysis window
// with its legend, the pull-direction pick in the view with its banner, the section windows, the
// plane handle dragged along its normal and flipped by a double click, and the export through
// the file dialog.
#include <imgui_internal.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "kutu_gorunum_fikstur.h"
#include "zerka/analiz/analiz_sistemi.h"
#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/belge/analiz_renkleri.h"
#include "zerka/belge/kamera.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/olay.h"
#include "zerka/geometri/islemler.h"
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

// "Yeni Belge" and then opening another document keep nothing of the first one: no analysis or
// section (objects, tree rows, windows, the plane's handle in the view), the camera back where a new
// window starts, and the opened part alone.
TEST_F(AnalizPencereTest, YeniBelgeVeAcOncekininHicbirSeyiniTasimaz) {
  namespace fs = std::filesystem;
  const fs::path klasor = fs::path(::testing::TempDir()) / ("zerka_yeni_belge_" + std::to_string(::getpid()));
  fs::create_directories(klasor);
  struct Temizle {
    fs::path klasor;
    ~Temizle() {
      dosyaSecimKancasi() = nullptr;
      soruKancasi() = nullptr;
      std::error_code h;
      fs::remove_all(klasor, h);
    }
  } temizle{klasor};
  const std::string b = (klasor / "b.zerkacad").string();
  soruKancasi() = [](const std::string&, const std::vector<std::string>&) { return 1; };  // "Kaydetme"
  dosyaSecimKancasi() = [&](const DosyaSecimIstegi&) { return b; };
  auto govdeSay = [&](DugumTip tip) {
    int n = 0;
    for (const Dugum& d : belge().sahne.dugumler()) n += d.tip == tip;
    return n;
  };
  // Names of the live entities that belong to analyses and sections.
  auto analizKalintilari = [&] {
    std::vector<std::string> adlar;
    Dunya& w = belge().cekirdek.dunya();
    for (VarlikId v : w.canlilar())
      if (const AdBilesen* a = w.bul<AdBilesen>(v))
        for (const char* bas : {"Çekme Açısı", "Kesit", "Analizler"})
          if (a->ad.rfind(bas, 0) == 0) adlar.push_back(a->ad);
    return adlar;
  };
  auto pencereAcik = [](const std::string& kimlik) {
    ImGuiWindow* w = ImGui::FindWindowByName(kimlik.c_str());
    return w && w->Active;
  };

  // Part B: a cylinder alone, saved.
  belge().sahne.sil(kutu);
  belge().cekirdek.islemUygula(std::make_unique<EkleIslem>(&belge().sahne, dugum_tip::Silindir));
  ASSERT_TRUE(menuCalistir(belge(), "Dosya", "Farklı Kaydet (.zerkacad)..."));
  for (int i = 0; i < 400 && !fs::exists(b); ++i) kareler(*p, 1);
  gorevleriBekle(*p);
  ASSERT_TRUE(fs::exists(b));

  // Part A: a box with a draft analysis and a section, their windows open.
  ASSERT_TRUE(menuCalistir(belge(), "Dosya", "Yeni Belge"));
  // An empty new document as drawn: what the handle's place shows without a section (the origin's
  // axes can cross it).
  kareler(*p, 10);
  ustePlanaAl(*p);
  const Goruntu bosBelge = ekranGoruntusu(p->pencere);
  belge().cekirdek.islemUygula(std::make_unique<EkleIslem>(&belge().sahne, dugum_tip::Kutu));
  belge().sahne.secimTemizle();
  kareler(*p, 2);
  ASSERT_TRUE(menuCalistir(belge(), "Analiz", "Çekme Açısı"));
  ASSERT_TRUE(menuCalistir(belge(), "Analiz", "Kesit Düzlemi"));
  ASSERT_TRUE(menuCalistir(belge(), "Analiz", "Kesit Listesi"));
  ASSERT_EQ(belge().analiz.analizler().size(), 1u);
  ASSERT_EQ(belge().analiz.kesitler().size(), 1u);
  const VarlikId a = belge().analiz.analizler().front(), k = belge().analiz.kesitler().front();
  const std::string analizPenceresi = "###analiz_" + std::to_string(a),
                    kesitPenceresi = "###kesit_" + std::to_string(k);
  kareler(*p, 3);
  EXPECT_TRUE(pencereAcik(analizPenceresi));
  EXPECT_TRUE(pencereAcik(kesitPenceresi));
  EXPECT_TRUE(pencereAcik("###kesit_liste"));
  EXPECT_FALSE(analizKalintilari().empty());
  // The section's handle dot in the view.
  const ImVec2 C = ekran({0, 0, 1});
  auto tutamac = [&](const Goruntu& g) {
    return say(g, int(C.x) - 8, int(C.y) - 8, int(C.x) + 8, int(C.y) + 8,
               [](int R, int G, int B) { return R < 140 && G > 150 && B > 190; });
  };
  ustePlanaAl(*p);
  const Goruntu once = ekranGoruntusu(p->pencere);
  EXPECT_GT(tutamac(once), 5);
  const ImRect analizAlani = pencereAlani(analizPenceresi.c_str());
  // The person turns and moves the view.
  belge().kamera.durumAyarla(standartGorunumDonusu(0), {4, 5, 6}, 30.0f, 45.0f, false);

  ASSERT_TRUE(menuCalistir(belge(), "Dosya", "Yeni Belge"));
  kareler(*p, 3);
  EXPECT_TRUE(belge().analiz.analizler().empty());
  EXPECT_TRUE(belge().analiz.kesitler().empty());
  EXPECT_EQ(analizKalintilari(), std::vector<std::string>{});
  EXPECT_FALSE(pencereAcik(analizPenceresi));
  EXPECT_FALSE(pencereAcik(kesitPenceresi));
  EXPECT_FALSE(pencereAcik("###kesit_liste"));
  EXPECT_TRUE(belge().analiz.kesitKirpmaDuzlemleri().empty()) << "nothing clips the new document";
  const Kamera bastan;
  EXPECT_EQ(belge().kamera.merkez(), bastan.merkez());
  EXPECT_EQ(belge().kamera.mesafe(), bastan.mesafe());
  EXPECT_EQ(govdeSay(dugum_tip::Kutu), 0);
  // The view settles before the picture is taken (a loaded machine draws fewer frames a second).
  kareler(*p, 10);
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "yeni_belge_temiz.png");
  EXPECT_EQ(g.genislik, 1600);
  EXPECT_LE(tutamac(g), tutamac(bosBelge)) << "the old plane's handle is still drawn";
  // Where the analysis window stood, the picture changed: the window and its old figures are gone.
  const int x0 = std::max(0, int(analizAlani.Min.x)), y0 = std::max(0, int(analizAlani.Min.y));
  const int x1 = std::min(g.genislik, int(analizAlani.Max.x)),
            y1 = std::min(g.yukseklik, int(analizAlani.Max.y));
  int ayni = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) ayni += once.at(x, y) == g.at(x, y);
  ASSERT_GT((x1 - x0) * (y1 - y0), 10000) << "the analysis window was on screen";
  EXPECT_LT(ayni, (x1 - x0) * (y1 - y0) / 2) << "the old analysis window's pixels are still there";

  // Part B opened: the cylinder alone, and still nothing of part A.
  ASSERT_TRUE(menuCalistir(belge(), "Dosya", "Aç (.zerkacad)..."));
  for (int i = 0; i < 400 && govdeSay(dugum_tip::Silindir) == 0; ++i) kareler(*p, 1);
  kareler(*p, 3);
  EXPECT_EQ(govdeSay(dugum_tip::Silindir), 1);
  EXPECT_EQ(govdeSay(dugum_tip::Kutu), 0);
  EXPECT_TRUE(belge().analiz.analizler().empty());
  EXPECT_EQ(analizKalintilari(), std::vector<std::string>{});
  EXPECT_FALSE(pencereAcik(analizPenceresi));
  EXPECT_FALSE(pencereAcik(kesitPenceresi));
}

// An analysis window and a section window open beside the part, inside the view's uncovered part,
// not over the part; the second one a step apart from the first.
TEST_F(AnalizPencereTest, PencerelerParcaninYanindaAcilir) {
  ASSERT_TRUE(menuCalistir(belge(), "Analiz", "Çekme Açısı"));
  const VarlikId a = belge().analiz.aktifAnaliz;
  ASSERT_TRUE(menuCalistir(belge(), "Analiz", "Kesit Düzlemi"));
  ASSERT_FALSE(belge().analiz.kesitler().empty());
  const VarlikId k = belge().analiz.kesitler().back();
  kareler(*p, 3);
  // The box's outline on the screen.
  ImRect parca(ImVec2(1e9f, 1e9f), ImVec2(-1e9f, -1e9f));
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f})
      for (float z : {0.0f, 2.0f}) parca.Add(ekran({x, y, z}));
  char kimlik[2][32];
  std::snprintf(kimlik[0], sizeof kimlik[0], "###analiz_%u", static_cast<unsigned>(a));
  std::snprintf(kimlik[1], sizeof kimlik[1], "###kesit_%u", static_cast<unsigned>(k));
  const float* serbest = d().gorunumSerbestAlani;
  const ImRect alan(ImVec2(serbest[0], serbest[1]), ImVec2(serbest[0] + serbest[2], serbest[1] + serbest[3]));
  for (const char* ad : kimlik) {
    SCOPED_TRACE(ad);
    const ImRect r = pencereAlani(ad);
    EXPECT_FALSE(r.Overlaps(parca)) << "over the part: window " << r.Min.x << "," << r.Min.y << " - " << r.Max.x
                                    << "," << r.Max.y << ", part " << parca.Min.x << "," << parca.Min.y << " - "
                                    << parca.Max.x << "," << parca.Max.y;
    EXPECT_TRUE(alan.Contains(r.Min)) << "outside the view's free part";
  }
  ustePlanaAl(*p);
  pngKaydet(ekranGoruntusu(p->pencere), "analiz_kesit_yerleri.png");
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

// A 4 x 3 x 1 block on x 0..4, y 0..3, z 0..1 in place of the fixture's box, seen from above.
class BlokPencereTest : public AnalizPencereTest {
 protected:
  VarlikId blok = VARLIK_YOK;
  // With `delik`, a vertical Ø1 hole through (2, 1.5).
  void blokKur(bool delik = false) {
    Belge& b = belge();
    b.sahne.sil(kutu);
    DonusumBilesen yer;
    yer.konum = {2, 1.5, 0.5};
    geometri::BrepGovde g = geometri::kutuOlustur(4, 3, 1);
    if (delik) g = geometri::cikar(g, geometri::silindirOlustur(0.5, 3.0));
    g = geometri::donustur(g, yer);
    geometri::UcgenAgi ag = g.ucgenle({0.7f, 0.7f, 0.7f}, 0.002);
    geometri::KenarCizgileri k = g.kenarlariCikar(0.002);
    blok = b.sahne.ithalGovdeEkle({std::move(g), false, {}}, std::move(ag), std::move(k), {}, VARLIK_YOK)
               ->varlik;
    b.sahne.secimTemizle();
    // Looked at left of its middle, so the block lies in the right part of the view, clear of the
    // tool windows that open beside the tree.
    b.kamera.durumAyarla(standartGorunumDonusu(6), {0.5f, 1.5f, 0.5f}, 9.0f, 45.0f, false);
    kareler(*p, 2);
  }
  Goruntu resim(const char* ad) {
    kareler(*p, 3);
    ustePlanaAl(*p);
    Goruntu g = ekranGoruntusu(p->pencere);
    pngKaydet(g, ad);
    return g;
  }
  std::array<uint8_t, 3> nokta(const Goruntu& g, const Vec3<float>& w) {
    const ImVec2 s = ekran(w);
    return g.at(int(s.x), int(s.y));
  }
  // Pixels of the window `kimlik` that have exactly colour c as the UI packs it.
  int renkSayisi(const Goruntu& g, const char* kimlik, const Vec3<float>& c) {
    const ImRect r = pencereAlani(kimlik);
    auto k = [](float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    const int R = k(c.x), G = k(c.y), B = k(c.z);
    return say(g, int(r.Min.x), int(r.Min.y), int(r.Max.x), int(r.Max.y),
               [&](int r_, int g_, int b_) { return r_ == R && g_ == G && b_ == B; });
  }
};

// Brightness of the analysis shader on a face whose normal is n (its fixed light direction).
float isik(const Vec3<float>& n) {
  return 0.35f + 0.65f * std::fabs(n.nokta(Vec3<float>{0.3f, 0.4f, 0.85f}.birim()));
}

// A part pixel shows the colour c as the legend does, lit at `parlaklik` in linear light and
// encoded as sRGB by the view's target, within rounding.
void renkBekle(const std::array<uint8_t, 3>& p, const Vec3<float>& c, float parlaklik, const char* ne) {
  auto ekrana = [&](float v) {
    const float l = (v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f)) * parlaklik;
    return 255.0f * (l <= 0.0031308f ? 12.92f * l : 1.055f * std::pow(l, 1.0f / 2.4f) - 0.055f);
  };
  EXPECT_NEAR(p[0], ekrana(c.x), 4.0f) << ne;
  EXPECT_NEAR(p[1], ekrana(c.y), 4.0f) << ne;
  EXPECT_NEAR(p[2], ekrana(c.z), 4.0f) << ne;
}

// Wall thickness of the block (top and bottom 1 mm, the sides 3 and 4 mm): the legend's bar is
// the analysis's ramp over 0..4 mm, and the top face has the ramp's colour at 1 mm, with the body
// selected as it is when the window opens; switching the ramp recolours both.
TEST_F(BlokPencereTest, KalinlikLejantiVeGovdeAyniRampa) {
  blokKur();
  belge().sahne.sec({blok, 0}, false);
  analiz::varsayilanModAyarla(analiz::analiz_modu::Kesin);
  const VarlikId a = belge().analiz.analizEkle(analiz::analiz_turu::EtKalinligi, blok);
  analiz::varsayilanModAyarla(analiz::analiz_modu::Hizli);
  analiz::AnalizNesnesi* n = belge().analiz.analiz(a);
  ASSERT_TRUE(n->sonuc.hesaplandi);
  EXPECT_NEAR(n->sonuc.maks, 4.0f, 0.01f);
  analizPenceresiAc(a);
  char kimlik[32];
  std::snprintf(kimlik, sizeof(kimlik), "###analiz_%u", static_cast<unsigned>(a));
  for (const uint32_t rampa : {RAMPA_TURBO, RAMPA_JET, RAMPA_TOLERANS}) {
    n->renkRampasi = rampa;
    const std::string ad = "analiz_kalinlik_" + std::to_string(rampa) + ".png";
    const Goruntu g = resim(ad.c_str());
    SCOPED_TRACE(rampa);
    // The bar: nearly all 48 cells of this ramp are there.
    int hucre = 0;
    for (int i = 0; i < 48; ++i) hucre += renkSayisi(g, kimlik, rampaRengi(rampa, i / 47.0f)) >= 20;
    EXPECT_GE(hucre, 40);
    // The top face: 1 mm of 0..4 on the same ramp, lit from above.
    renkBekle(nokta(g, {1.0f, 0.8f, 1.0f}), rampaRengi(rampa, 0.25f), isik({0, 0, 1}), "top face");
    EXPECT_EQ(belge().sahne.secim().size(), 1u);
    // Every face has a thickness: no grey "no value" swatch.
    EXPECT_EQ(renkSayisi(g, kimlik, DEGER_YOK_RENGI), 0);
  }
  // The bar's two ends differ by ramp: turbo's dark violet, jet's dark blue, the tolerance ramp's red.
  EXPECT_NE(rampaRengi(RAMPA_TURBO, 0.0f), rampaRengi(RAMPA_JET, 0.0f));
}

// A radius analysis of the block with a Ø1 hole: the report names the hole's 0.5 mm, the legend has
// the ramp over 0..50 mm and the grey of faces without a radius, which is the top face's colour.
TEST_F(BlokPencereTest, YaricapDelikVeLejant) {
  blokKur(true);
  belge().sahne.sec({blok, 0}, false);
  const VarlikId a = belge().analiz.analizEkle(analiz::analiz_turu::Radius, blok);
  analiz::AnalizNesnesi* n = belge().analiz.analiz(a);
  EXPECT_EQ(n->rapor, "Min R: 0.50 mm  Eşik<3.0: 1 yüz");
  analizPenceresiAc(a);
  char kimlik[32];
  std::snprintf(kimlik, sizeof(kimlik), "###analiz_%u", static_cast<unsigned>(a));
  const Goruntu g = resim("analiz_yaricap.png");
  int hucre = 0;
  for (int i = 0; i < 48; ++i) hucre += renkSayisi(g, kimlik, rampaRengi(n->renkRampasi, i / 47.0f)) >= 20;
  EXPECT_GE(hucre, 40);
  EXPECT_GT(renkSayisi(g, kimlik, DEGER_YOK_RENGI), 100);
  renkBekle(nokta(g, {1.0f, 0.8f, 1.0f}), DEGER_YOK_RENGI, isik({0, 0, 1}), "top face");
}

// Draft and undercut in the fast mode: the numbers are there; the window shows neither the stale
// banner nor "hesaplanmadı" but the three bands, in the colours the body is drawn in. Walls
// parallel to the pull direction, the hole's too, are in the yellow band the legend states, neither
// undercut nor drawable, and only the bottom, the one red face, counts.
TEST_F(BlokPencereTest, CekmeVeUndercutHizliModBantlar) {
  const struct {
    uint8_t tur;
    bool delik;
    const char* rapor;
    const char* resim;
  } durumlar[] = {
      {analiz::analiz_turu::CekmeAcisi, false, "Yüz: 6  MinDraft: -90.0°  Ters: 1", "analiz_cekme_hizli.png"},
      {analiz::analiz_turu::Undercut, true, "Yüz: 7  MinDraft: -90.0°  Ters: 1", "analiz_undercut_hizli.png"},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.resim);
    if (blok != VARLIK_YOK) belge().sahne.sil(blok);
    blokKur(d.delik);
    belge().sahne.sec({blok, 0}, false);
    const VarlikId a = belge().analiz.analizEkle(d.tur, blok);
    analiz::AnalizNesnesi* n = belge().analiz.analiz(a);
    ASSERT_EQ(n->mod, analiz::analiz_modu::Hizli);
    EXPECT_FALSE(n->bayat);
    EXPECT_TRUE(n->sonuc.hesaplandi);
    EXPECT_EQ(n->rapor, d.rapor);
    analizPenceresiAc(a);
    char kimlik[32];
    std::snprintf(kimlik, sizeof(kimlik), "###analiz_%u", static_cast<unsigned>(a));
    const Goruntu g = resim(d.resim);
    ImGuiWindow* w = ImGui::FindWindowByName(kimlik);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(std::string(w->Name).find(" *"), std::string::npos) << w->Name;
    // The banner's amber strip is absent; the three band swatches are there.
    EXPECT_EQ(renkSayisi(g, kimlik, {0.3f, 0.26f, 0.08f}), 0);
    for (const Vec3<float>& c : {CEKME_TERS_RENGI, CEKME_DIK_RENGI, CEKME_IYI_RENGI})
      EXPECT_GT(renkSayisi(g, kimlik, c), 100);
    // The body: the top faces the pull direction (green), the front walls stand at 0 (yellow).
    renkBekle(nokta(g, {1.0f, 0.8f, 1.0f}), CEKME_IYI_RENGI, isik({0, 0, 1}), "top face");
    const Vec3<float> yn = gorunenYan();
    const Vec3<float> yan = yn.x != 0.0f ? Vec3<float>{yn.x > 0 ? 4.0f : 0.0f, 1.5f, 0.5f}
                                         : Vec3<float>{2.0f, yn.y > 0 ? 3.0f : 0.0f, 0.5f};
    renkBekle(nokta(g, yan), CEKME_DIK_RENGI, isik(yn), "side wall");
    analizPencereleri()[a] = false;
    belge().analiz.analizSil(a);
  }
}

// Zebra and reflection: the legend shows the stripes the body is drawn with, not "hesaplanmadı".
TEST_F(BlokPencereTest, ZebraLejantiSeritler) {
  blokKur();
  for (const uint8_t tur : {analiz::analiz_turu::Zebra, analiz::analiz_turu::Yansima}) {
    SCOPED_TRACE(int(tur));
    const VarlikId a = belge().analiz.analizEkle(tur, blok);
    EXPECT_TRUE(belge().analiz.analiz(a)->sonuc.hesaplandi);
    analizPenceresiAc(a);
    char kimlik[32];
    std::snprintf(kimlik, sizeof(kimlik), "###analiz_%u", static_cast<unsigned>(a));
    const Goruntu g = resim(tur == analiz::analiz_turu::Zebra ? "analiz_zebra.png" : "analiz_yansima.png");
    const ImRect r = pencereAlani(kimlik);
    auto renk = [&](int R, int G, int B) {
      return say(g, int(r.Min.x), int(r.Min.y), int(r.Max.x), int(r.Max.y),
                 [&](int r_, int g_, int b_) { return r_ == R && g_ == G && b_ == B; });
    };
    EXPECT_GT(renk(245, 245, 245), 300);
    EXPECT_GT(renk(15, 15, 18), 300);
    analizPencereleri()[a] = false;
    belge().analiz.analizSil(a);
  }
}

// A Z plane through the block at its middle, on its top face and on its bottom face: the material
// below the plane stays and the cap closes it, one even colour seen from above; on the top face
// the whole block stays, on the bottom face nothing.
TEST_F(BlokPencereTest, KesitOfsetleriVeKapak) {
  blokKur();
  const VarlikId k = belge().analiz.kesitEkle(blok);
  analiz::KesitDuzlemi* kd = belge().analiz.kesit(k);
  ASSERT_EQ(kd->merkez, (Vec3<float>{2, 1.5f, 0.5f}));
  const Vec3<float> yn = gorunenYan();
  auto yanNokta = [&](float z) {
    return yn.x != 0.0f ? Vec3<float>{yn.x > 0 ? 4.0f : 0.0f, 1.2f, z}
                        : Vec3<float>{1.2f, yn.y > 0 ? 3.0f : 0.0f, z};
  };
  auto arkaPlan = [](const std::array<uint8_t, 3>& c) { return c[0] < 40 && c[1] < 45 && c[2] < 60; };
  for (const float z : {0.5f, 1.0f, 0.0f}) {
    SCOPED_TRACE(z);
    kd->mesafe = z - 0.5f;
    belge().analiz.kesitGuncelle(k);
    char ad[48];
    std::snprintf(ad, sizeof(ad), "kesit_blok_z%.1f.png", z);
    const Goruntu g = resim(ad);
    if (z == 0.0f) {
      // Nothing of the block lies below its bottom face.
      EXPECT_TRUE(arkaPlan(nokta(g, yanNokta(0.5f))));
      continue;
    }
    // The cap: an even grey over a patch off the handle, no stripes.
    const ImVec2 m = ekran({1.0f, 0.8f, z});
    int enAz[3] = {255, 255, 255}, enCok[3] = {0, 0, 0};
    for (int y = int(m.y) - 10; y <= int(m.y) + 10; ++y)
      for (int x = int(m.x) - 10; x <= int(m.x) + 10; ++x)
        for (int c = 0; c < 3; ++c) {
          enAz[c] = std::min<int>(enAz[c], g.at(x, y)[c]);
          enCok[c] = std::max<int>(enCok[c], g.at(x, y)[c]);
        }
    for (int c = 0; c < 3; ++c) EXPECT_LE(enCok[c] - enAz[c], 3) << "channel " << c;
    const auto kapak = g.at(int(m.x), int(m.y));
    EXPECT_GT(kapak[0], 140);
    EXPECT_NEAR(kapak[0], kapak[2], 25);
    // The kept material below the plane is drawn.
    EXPECT_FALSE(arkaPlan(nokta(g, yanNokta(0.25f))));
  }
}

}  // namespace
}  // namespace zerka

#include "zerka/kabuk/sketch_editoru.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <numbers>

#include "kurulum_fikstur.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/ui/imgui_katman.h"

namespace zerka {
namespace {

namespace gt = eskiz;
constexpr double PI = std::numbers::pi;

// The sketch overlay on a CPU scene in a UI context without back-ends. The view maps the sketch
// plane (the XY plane) flat onto the screen: 20 px per unit, origin at (400, 300), v upwards.
class SketchEditoru : public Kurulum {
 protected:
  ImGuiContext* ui = nullptr;
  SketchCizimBaglami c;
  int tepeSayisi = 0;  // vertices drawn in the last frame

  SketchDurumu& s() { return durum.sketchDurumu; }
  gt::EskizVeri& eskiz() { return baglam->aktifSketch()->eskiz(); }

  void SetUp() override {
    Kurulum::SetUp();
    ui = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1024, 768);
    io.BackendFlags |= ImGuiBackendFlags_RendererHasTextures;
    yaziTipleriniKur(io, varsayilanYaziTipleri());
    sahne.secimTemizle();
    sahne.sec({sahne.eksenSistemi(), 4}, false);
    ASSERT_TRUE(calistir("Sketch", "Sketch Oluştur"));
    s().izgaraGoster = false;
    c.arayuzGirdisi = &io;
    c.gorunumUzerinde = true;
    c.dunyadanEkrana = [](const Vec3<float>& p, ImVec2& e) {
      e = ImVec2(400.0f + 20.0f * p.x, 300.0f - 20.0f * p.y);
      return true;
    };
    c.eskizdenDunyaya = baglam->duzlemdenDunyaya;
    c.ekrandanEskize = [](const Dugum*, float x, float y, double& u, double& v) {
      u = (x - 400.0) / 20.0;
      v = (300.0 - y) / 20.0;
      return true;
    };
    c.geometriSec = baglam->enYakinOge;
  }
  void TearDown() override {
    ImGui::DestroyContext(ui);
    Kurulum::TearDown();
  }
  ImVec2 ekran(double u, double v) { return ImVec2(float(400.0 + 20.0 * u), float(300.0 - 20.0 * v)); }

  // One frame with the mouse at the screen point; returns the minimum x of the drawn vertices.
  float kare(ImVec2 fare) {
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = 1.0f / 60.0f;
    io.MousePos = fare;
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(1000, 700));
    ImGui::Begin("Görünüm", nullptr, ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoDecoration);
    ImDrawList* l = ImGui::GetWindowDrawList();
    const int once = l->VtxBuffer.Size;
    c.cizimListesi = l;
    sketchEditoruCiz(*baglam, c);
    tepeSayisi = l->VtxBuffer.Size - once;
    float enAz = 1e9f;
    for (int i = once; i < l->VtxBuffer.Size; ++i) enAz = std::min(enAz, l->VtxBuffer[i].pos.x);
    ImGui::End();
    ImGui::EndFrame();
    return enAz;
  }
};

TEST_F(SketchEditoru, EtiketMetinleriVeYelpazesi) {
  const uint32_t cizgi = eskiz().cizgiEkle(0, 0, 4, 0);
  const uint32_t daire = eskiz().daireEkle(10, 5, 5);
  eskiz().kisitEkle(gt::Yatay, {cizgi}, 0.0);
  eskiz().kisitEkle(gt::Mesafe, {cizgi}, 4.0);
  eskiz().kisitEkle(gt::Esit, {cizgi}, 0.0);
  eskiz().kisitEkle(gt::Aci, {cizgi}, PI / 2);
  eskiz().kisitEkle(gt::Cap, {daire}, 10.0);
  kare(ImVec2(900, 650));
  ASSERT_EQ(s().etiketKutulari.size(), 5u);
  // Four glyphs on the line's midpoint (40, 0 → 440, 300): three in a row 12 px apart, the fourth
  // 12 px above the first. A label box starts 5 - 2 px right of and 6 + 1 px above its anchor. The
  // diameter stands on its circle at 45° (10 + 5 cos 45°, 5 + 5 sin 45°).
  const float r45 = 5.0f * std::sqrt(0.5f);
  const struct {
    float x0, y0;
    const char* metin;
  } beklenen[] = {{443, 293, "H"},
                  {455, 293, "4.00"},
                  {467, 293, "="},
                  {443, 281, "90.0°"},
                  {400 + 20 * (10 + r45) + 3, 300 - 20 * (5 + r45) - 7, "Ø10.00"}};
  for (size_t i = 0; i < 5; ++i) {
    const KisitEtiketKutusu& k = s().etiketKutulari[i];
    EXPECT_NEAR(k.x0, beklenen[i].x0, 1e-3) << i;
    EXPECT_NEAR(k.y0, beklenen[i].y0, 1e-3) << i;
    EXPECT_FLOAT_EQ(k.x1 - k.x0, ImGui::CalcTextSize(beklenen[i].metin).x + 4.0f) << beklenen[i].metin;
  }
  EXPECT_NEAR(s().yakalamaAyari.yakalamaYaricapi, 11.0 / 20.0, 1e-9) << "11 screen pixels";
}

TEST_F(SketchEditoru, ImlecAltindakiGeometriVeYakalama) {
  const uint32_t cizgi = eskiz().cizgiEkle(0, 0, 4, 0);
  struct Durum {
    const char* arac;
    bool uzerinde;
    uint32_t beklenen;
  } tablo[] = {{"", true, cizgi}, {"trim", true, cizgi}, {"cizgi", true, 0}, {"", false, 0}};
  for (const Durum& t : tablo) {
    s().arac = t.arac;
    c.gorunumUzerinde = t.uzerinde;
    kare(ekran(1.0, 0.1));
    EXPECT_EQ(s().uzerindekiGeometri, t.beklenen) << t.arac << " " << t.uzerinde;
    EXPECT_EQ(s().yakalama.tip, t.uzerinde ? gt::EgriUzeri : 0) << t.arac << " " << t.uzerinde;
  }
  // Near the end point the cursor snaps there.
  c.gorunumUzerinde = true;
  s().arac = "cizgi";
  kare(ekran(3.9, 0.15));
  EXPECT_EQ(s().yakalama.tip, gt::UcNokta);
  EXPECT_EQ(s().yakalama.x, 4.0);

  // Another workbench: the sketch is no longer edited; only the label boxes are emptied.
  eskiz().kisitEkle(gt::Yatay, {cizgi}, 0.0);
  s().arac.clear();
  kare(ekran(1.0, 0.0));
  EXPECT_EQ(s().etiketKutulari.size(), 1u);
  cekirdek.workbenchler().etkinlestir(cekirdek, "part");
  kare(ekran(20.0, 20.0));
  EXPECT_TRUE(s().etiketKutulari.empty());
  EXPECT_EQ(s().uzerindekiGeometri, cizgi) << "kept from the last edited frame";
}

TEST_F(SketchEditoru, YapiCizgisiKesikliYayKisaYoldanIzgaraSiniri) {
  // Not edited (no handles): a construction line of 140 px is ten 7 px dashes.
  cekirdek.workbenchler().etkinlestir(cekirdek, "part");
  const uint32_t cizgi = eskiz().cizgiEkle(0, 0, 7, 0);
  kare(ImVec2(0, 0));
  const int duz = tepeSayisi;
  ASSERT_GT(duz, 0);
  eskiz().yapiAyarla(cizgi, 1);
  kare(ImVec2(0, 0));
  EXPECT_EQ(tepeSayisi, 10 * duz);
  eskiz().geometriSil(cizgi);

  // An arc from 350° to 10° runs through 0°: every drawn point lies right of x = r cos 10°, less
  // half the 4 px dark band under the curve and its edge.
  eskiz().yayEkle(0, 0, 5, 350.0 * PI / 180.0, 10.0 * PI / 180.0);
  const float enAz = kare(ImVec2(0, 0));
  EXPECT_GT(enAz, 400.0f + 100.0f * std::cos(10.0f * 3.14159265f / 180.0f) - 3.0f);

  // The grid: drawn for the edited sketch unless its spacing is 0.001 or less. The sketch's origin
  // and axes are drawn either way.
  eskiz().geometriSil(eskiz().geometriler().back().id);
  cekirdek.workbenchler().etkinlestir(cekirdek, "sketcher");
  c.gorunumUzerinde = false;
  kare(ImVec2(0, 0));
  const int orijinVeEksenler = tepeSayisi;
  EXPECT_GT(orijinVeEksenler, 0);
  s().izgaraGoster = true;
  s().izgaraAraligi = 0.001f;
  kare(ImVec2(0, 0));
  EXPECT_EQ(tepeSayisi, orijinVeEksenler);
  s().izgaraAraligi = 1.0f;
  kare(ImVec2(0, 0));
  EXPECT_GT(tepeSayisi, orijinVeEksenler);
}

TEST_F(SketchEditoru, OnizlemeYalnizCizimAraciTiklandiktanSonra) {
  // An empty sketch: whatever is drawn beside its origin and axes is the preview (the cursor snaps
  // to nothing there).
  kare(ekran(7.0, 5.0));
  const int taban = tepeSayisi;
  const struct {
    const char* arac;
    int noktaSayisi;
    bool uzerinde;
    bool cizilir;
  } tablo[] = {
      {"cizgi", 0, true, false},  // before the first click
      {"cizgi", 1, true, true},   {"dikdortgen", 1, true, true}, {"trim", 1, true, false},  // an edit tool
      {"cizgi", 1, false, false},  // the mouse is off the view
  };
  for (const auto& t : tablo) {
    s().arac = t.arac;
    s().noktalar.assign(t.noktaSayisi, {1.0, 1.0});
    c.gorunumUzerinde = t.uzerinde;
    kare(ekran(7.0, 5.0));
    EXPECT_EQ(tepeSayisi > taban, t.cizilir) << t.arac << " " << t.noktaSayisi << " " << t.uzerinde;
  }

  // Fillet corner preview, once the two lines are picked (step 1): two perpendicular lines show
  // the corner that "Uygula" would make (R 1 with the field empty), two parallel lines none.
  c.gorunumUzerinde = true;
  s().adim = 1;
  s().noktalar.clear();
  s().arac = "fillet";
  const uint32_t a = eskiz().cizgiEkle(-5, -8, -5, -4), b = eskiz().cizgiEkle(-4, -9, 0, -9);
  const uint32_t paralel = eskiz().cizgiEkle(-4, -10, 0, -10);
  s().seciliGeometriler.clear();
  kare(ekran(7.0, 5.0));
  const int yalniz = tepeSayisi;
  s().seciliGeometriler = {a, b};
  kare(ekran(7.0, 5.0));
  EXPECT_GT(tepeSayisi, yalniz);
  s().seciliGeometriler = {b, paralel};
  kare(ekran(7.0, 5.0));
  EXPECT_EQ(tepeSayisi, yalniz);
}

}  // namespace
}  // namespace zerka

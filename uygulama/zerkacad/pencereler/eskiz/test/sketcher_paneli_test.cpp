// The Sketcher panel and the Sketch Tools toolbar on a real sketch, drawn into a headless UI
// context: status, profile check, options, the constraint list's switch, and the toolbar's typed
// values applied with what they did reported.
#include "zerka/pencereler/eskiz/sketcher_paneli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "oge_arama.h"
#include "ui_fikstur.h"
#include "zerka/baglam/sketch_durumu.h"
#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/belge/sahne.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/pencereler/eskiz/sketch_araclari_paneli.h"

namespace zerka {
namespace {

namespace gt = eskiz;

bool duzenAraci(const std::string& a) {
  for (const char* d : {"hizlikirp", "trim", "uzat", "bol", "kapat", "fillet", "pah", "ayna", "simetri",
                        "otele", "dondur", "olcekle", "ofset"})
    if (a == d) return true;
  return false;
}

class SketcherPaneli : public ui::UiFikstur {
 protected:
  Cekirdek cekirdek;
  Sahne sahne{nullptr, &cekirdek.dunya(), &cekirdek.olaylar()};
  SketchDurumu s;
  UygulamaBaglam b;
  VarlikId sketch = VARLIK_YOK;
  std::vector<std::string> mesajlar;
  float gx = 10.0f, gy = 30.0f;
  int32_t gw = 900, gh = 1300;

  void SetUp() override {
    UiFikstur::SetUp();
    ImGui::GetIO().DisplaySize = ImVec2(1280, 1400);  // the whole panel fits
    sketch = sahne.sketchEkle(sahne.anaDuzlemEkle(4));
    s.duzenlenenSketch = sketch;
    s.sketcherAcik = true;
    cekirdek.workbenchler().kaydet({"sketcher", "Sketcher", "", {}, {}});
    cekirdek.workbenchler().etkinlestir(cekirdek, "sketcher");
    b.cekirdek = &cekirdek;
    b.sahne = &sahne;
    b.sketchDurumu = &s;
    b.gorunumX = &gx;
    b.gorunumY = &gy;
    b.gorunumGenislik = &gw;
    b.gorunumYukseklik = &gh;
    b.aktifSketch = [this] {
      return dynamic_cast<SketchNesnesi*>(nesneBul(cekirdek.dunya(), s.duzenlenenSketch));
    };
    b.duzenlemeAraciMi = duzenAraci;
    b.cizimAraciSec = [this](const char* a) {
      s.arac = a;
      s.noktalar.clear();
    };
    b.duzenlemeAraciSec = [this](const char* a) {
      s.arac = a;
      s.adim = 0;
    };
    // The shell's commit, reduced to the line tool: the two points become a line.
    b.cizimiIsle = [this](gt::EskizVeri& e) {
      if (s.arac == "cizgi" && s.noktalar.size() == 2)
        e.cizgiEkle(s.noktalar[0].first, s.noktalar[0].second, s.noktalar[1].first, s.noktalar[1].second);
      s.noktalar.clear();
    };
    b.mesajGoster = [this](std::string m) { mesajlar.push_back(std::move(m)); };
  }

  gt::EskizVeri& e() { return *eskizBul(cekirdek.dunya(), sketch); }
  void ciz() {
    ciplakKare([&] {
      sketcherPaneliCiz(b);
      sketchAraclariPaneliCiz(b);
    });
  }
  ImVec2 bul(ImGuiWindow* w, ImGuiID id, bool satir = false) {
    if (!w) return ImVec2(-1, -1);
    // The toolbar's one row, a few pixels into its content (the font size is not set between
    // frames).
    const float satirY = w->DC.CursorStartPos.y + 8.0f;
    const ImVec2 a = satir ? ImVec2(w->Pos.x + 2, satirY) : ImVec2(w->Pos.x + 40, w->Pos.y + 2);
    // The toolbar fits its content a frame late: the row is walked beyond its current width.
    const ImVec2 z = satir ? ImVec2(w->Pos.x + 800, a.y) : ImVec2(a.x, w->Pos.y + w->Size.y - 2);
    return ui::fareyleBul(id, a, z, 2.0f, [&](ImVec2 p) {
      fareKonum(p.x, p.y);
      ciz();
    });
  }
  void bas(ImVec2 p) {
    ciplakTikla(p.x, p.y, [&] {
      sketcherPaneliCiz(b);
      sketchAraclariPaneliCiz(b);
    });
  }
  // The toolbar's row: a click in the field, the text, then Enter.
  void alanaYaz(const char* kimlik, const char* metin) {
    ImGuiWindow* w = ui::pencereBul("###sketchtools");
    ASSERT_NE(w, nullptr);
    const ImVec2 p = bul(w, ImHashStr(kimlik, 0, w->ID), true);
    ASSERT_GE(p.x, 0.0f) << kimlik;
    bas(p);
    ImGui::GetIO().AddInputCharactersUTF8(metin);
    ciz();
  }
  void enter() {
    ImGui::GetIO().AddKeyEvent(ImGuiKey_Enter, true);
    ciz();
    ImGui::GetIO().AddKeyEvent(ImGuiKey_Enter, false);
    ciz();
  }
};

TEST(ProfilDurumu, KurucununKendiDenetimi) {
  struct Durum {
    const char* ad;
    std::function<void(gt::EskizVeri&)> kur;
    int beklenen;
  };
  const Durum durumlar[] = {
      {"boş", [](gt::EskizVeri&) {}, 0},
      {"tek çizgi", [](gt::EskizVeri& e) { e.cizgiEkle(0, 0, 5, 0); }, 1},
      {"yalnız daire", [](gt::EskizVeri& e) { e.daireEkle(0, 0, 3); }, 2},
      {"slot (yaylarla)", [](gt::EskizVeri& e) { e.slotEkle(0, 0, 10, 0, 2); }, 2},
      {"0.3 açıklıklı dikdörtgen",
       [](gt::EskizVeri& e) {
         e.cizgiEkle(0, 0, 10, 0);
         e.cizgiEkle(10, 0, 10, 5);
         e.cizgiEkle(10, 5, 0, 5);
         e.cizgiEkle(0, 5, 0, 0.3);
       },
       1},
      {"kapalı üçgen",
       [](gt::EskizVeri& e) {
         e.cizgiEkle(0, 0, 4, 0);
         e.cizgiEkle(4, 0, 0, 3);
         e.cizgiEkle(0, 3, 0, 0);
       },
       2},
      {"yalnız nokta", [](gt::EskizVeri& e) { e.noktaEkle(1, 1); }, 1},
  };
  for (const Durum& d : durumlar) {
    gt::EskizVeri e;
    d.kur(e);
    EXPECT_EQ(profilDurumu(e), d.beklenen) << d.ad;
  }
}

TEST_F(SketcherPaneli, DurumGercekSketchteDofVeCozumuGosterir) {
  const uint32_t c = e().cizgiEkle(0, 0, 10, 0);
  e().coz();
  EXPECT_EQ(durumMetni(e()), "Az belirli (4 DOF)");
  e().kisitEkle(gt::Yatay, {c}, 0);
  e().kisitEkle(gt::Mesafe, {c}, 10);
  e().coz();
  EXPECT_EQ(durumMetni(e()), "Az belirli (2 DOF)");
  e().kisitEkle(gt::Cakisik, {c, c}, {0, 0}, 0);
  e().kisitEkle(gt::DikeyMesafe, {c}, 3);
  e().coz();
  EXPECT_EQ(durumMetni(e()), "Çelişkili");
  ciz();
  ImGuiWindow* w = ui::pencereBul("Sketcher");
  ASSERT_NE(w, nullptr);
  EXPECT_NEAR(w->Size.x, 264.0f, 0.5f);
}

TEST_F(SketcherPaneli, SeceneklerSinirlanirAracDugmesiBirakir) {
  s.izgaraAraligi = 0.0f;
  s.cokgenKenar = 2;
  ciz();
  EXPECT_FLOAT_EQ(s.izgaraAraligi, 0.01f);

  // Pressing the highlighted drawing tool clears the tool and keeps the clicked points.
  s.arac = "cizgi";
  s.noktalar = {{1, 2}};
  ciz();
  ImGuiWindow* w = ui::pencereBul("Sketcher");
  ASSERT_NE(w, nullptr);
  const ImVec2 p = bul(w, ImHashStr("╱ Çizgi", 0, w->ID));
  ASSERT_GE(p.x, 0.0f);
  bas(p);
  EXPECT_EQ(s.arac, "");
  EXPECT_EQ(s.noktalar.size(), 1u);
  // Another tool goes through the shell's hook.
  const ImVec2 q = bul(w, ImHashStr("▬ Slot", 0, w->ID));
  bas(q);
  EXPECT_EQ(s.arac, "slot");

  // Without an active sketch the panel only says so.
  s.duzenlenenSketch = 0;
  ciz();
  EXPECT_NE(ui::pencereBul("Sketcher"), nullptr);
}

TEST_F(SketcherPaneli, RefDugmesiSurucuYaparVeCozer) {
  const uint32_t c = e().cizgiEkle(0, 0, 10, 0);
  const uint32_t olcu = e().kisitEkle(gt::Mesafe, {c}, 4.0);
  e().kisitSurucuAyarla(olcu, false);
  e().coz();
  EXPECT_NEAR(std::hypot(e().noktaX(c, 1) - e().noktaX(c, 0), e().noktaY(c, 1) - e().noktaY(c, 0)), 10.0,
              1e-6);
  ciz();
  ImGuiWindow* liste = nullptr;
  for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
    if (std::string(w->Name).find("##kisitListe") != std::string::npos) liste = w;
  ASSERT_NE(liste, nullptr);
  const int kimlik = static_cast<int>(olcu);
  const ImGuiID ref = ImHashStr("REF", 0, ImHashData(&kimlik, sizeof kimlik, liste->ID));
  const float y = liste->DC.CursorStartPos.y + 8.0f;
  const ImVec2 a(liste->Pos.x + 2, y), z(liste->Pos.x + liste->Size.x - 2, y);
  const ImVec2 p = ui::fareyleBul(ref, a, z, 2.0f, [&](ImVec2 n) {
    fareKonum(n.x, n.y);
    ciz();
  });
  ASSERT_GE(p.x, 0.0f);
  bas(p);
  EXPECT_EQ(e().kisitBul(olcu)->surucu, 1u);
  EXPECT_NEAR(std::hypot(e().noktaX(c, 1) - e().noktaX(c, 0), e().noktaY(c, 1) - e().noktaY(c, 0)), 4.0,
              1e-6);
}

TEST_F(SketcherPaneli, AracCubuguCizgiDegerleriyleTamamlar) {
  s.arac = "cizgi";
  s.noktalar = {{0, 0}};
  s.yakalama.tip = 0;  // the pointer is on the toolbar, not on the sketch
  ciz();
  alanaYaz("##sgL", "10");
  alanaYaz("##sgA", "90");
  enter();
  ASSERT_EQ(e().geometriSayisi(), 1u);
  const uint32_t id = e().geometriler()[0].id;
  EXPECT_NEAR(e().noktaX(id, 1), 0.0, 1e-9);
  EXPECT_NEAR(e().noktaY(id, 1), 10.0, 1e-9);
  EXPECT_TRUE(s.noktalar.empty());
  EXPECT_EQ(s.cizimDegerleri[0][0], '\0');

  // Values are forgotten once their fields are gone (another tool).
  s.noktalar = {{0, 0}};
  alanaYaz("##sgL", "3");
  s.arac.clear();
  ciz();
  EXPECT_EQ(s.cizimDegerleri[0][0], '\0');
}

TEST_F(SketcherPaneli, AracCubuguDuzenlemeyiUygularNeOlduguBildirir) {
  const uint32_t yatay = e().cizgiEkle(0, 0, 10, 0), dikey = e().cizgiEkle(0, 0, 0, 10);
  e().coz();
  s.arac = "fillet";
  s.seciliGeometriler = {yatay, dikey};
  s.adim = 1;
  ciz();
  alanaYaz("##sdR", "2");
  enter();
  EXPECT_EQ(e().geometriSayisi(), 3u);
  EXPECT_NEAR(e().noktaX(yatay, 0), 2.0, 1e-6);
  EXPECT_EQ(s.arac, "");
  EXPECT_TRUE(s.seciliGeometriler.empty());
  ASSERT_FALSE(mesajlar.empty());
  EXPECT_EQ(mesajlar.back(), "Düzenleme uygulandı");

  // A move of zero applies nothing, says why and keeps the tool and its selection.
  s.arac = "otele";
  s.seciliGeometriler = {yatay};
  s.adim = 1;
  ciz();
  alanaYaz("##sdDx", "0");
  enter();
  EXPECT_EQ(s.arac, "otele");
  EXPECT_EQ(s.seciliGeometriler.size(), 1u);
  EXPECT_EQ(mesajlar.back(), "Öteleme sıfır — dx/dy girin");

  // Enter in a field before the tool is ready applies nothing.
  s.adim = 0;
  const size_t once = mesajlar.size();
  alanaYaz("##sdDy", "5");
  enter();
  EXPECT_EQ(mesajlar.size(), once);
  EXPECT_NEAR(e().noktaY(yatay, 0), 0.0, 1e-9);
}

TEST_F(SketcherPaneli, AracCubuguKucukGorunumdeGizlenir) {
  s.arac = "otele";
  s.adim = 1;
  std::snprintf(s.degerMetinleri[0], 32, "5");
  gw = 119;
  ciz();
  EXPECT_EQ(ui::pencereBul("###sketchtools"), nullptr);
  EXPECT_EQ(s.degerMetinleri[0][0], '\0');
}

}  // namespace
}  // namespace zerka

namespace zerka {
namespace {

TEST_F(SketcherPaneli, OlcuDegeriUygulanirReddedilirCeliskideGeometriKalir) {
  // A line 10 long, horizontal, its length a driving dimension, held at the origin.
  const uint32_t c = e().cizgiEkle(0, 0, 10, 0);
  e().kisitEkle(gt::Yatay, {c}, 0);
  const uint32_t uzunluk = e().kisitEkle(gt::Mesafe, {c}, 10);
  const uint32_t x = e().kisitEkle(gt::YatayMesafe, {c}, 10);
  e().coz();
  SketchNesnesi& sk = *b.aktifSketch();
  auto uc = [&] { return e().noktaX(c, 1) - e().noktaX(c, 0); };

  struct Durum {
    uint32_t kisit;
    double deger;
    bool uygulandi;
    std::string mesaj;
    double uzunluk;  // the line afterwards
  };
  const std::string cizgi = "Çizgi #" + std::to_string(c);
  const Durum tablo[] = {
      {uzunluk, 12.0, true, "Ölçü uygulanamadı: Çelişkili (Mesafe 12.00 · " + cizgi + ") — geometri yerinde kaldı",
       10.0},
      // Length and horizontal size of a horizontal line agree now: redundant, said so, naming the
      // one the others already decide.
      {x, 12.0, true, "Ölçü uygulandı · Aşırı belirli (Yatay Mesafe 12.00 · " + cizgi + ")", 12.0},
      {uzunluk, -3.0, false, "Mesafe negatif olamaz", 12.0},
  };
  for (const Durum& t : tablo) {
    mesajlar.clear();
    EXPECT_EQ(olcuUygula(b, sk, t.kisit, t.deger), t.uygulandi) << t.mesaj;
    ASSERT_EQ(mesajlar.size(), 1u) << t.mesaj;
    EXPECT_EQ(mesajlar[0], t.mesaj);
    EXPECT_NEAR(uc(), t.uzunluk, 1e-9) << t.mesaj;
  }
  // The two values set are two undo steps; the refused one is none.
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), 2u);
  cekirdek.geriAl();
  EXPECT_NEAR(uc(), 10.0, 1e-9);
  EXPECT_EQ(e().durum(), gt::Celiskili);

  // Angles are read and typed in degrees and kept in radians.
  EXPECT_NEAR(olcuGosterimi(gt::Aci, std::numbers::pi / 2), 90.0, 1e-12);
  EXPECT_NEAR(olcuSaklamasi(gt::Aci, 45.0), std::numbers::pi / 4, 1e-12);
  EXPECT_EQ(olcuGosterimi(gt::Mesafe, 7.5), 7.5);
}

}  // namespace
}  // namespace zerka

// Measurement annotations: the offset direction's turn, the projection behind the eye, and label
// dragging (left slides the dimension line, right turns it) with one drag at a time.
// The UI fixture first: it asks for the UI library's vector operators before anything includes it.
#include "ui_fikstur.h"
#include "zerka/kabuk/olcum_cizim.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>

#include "vek_yakin.h"
#include "zerka/belge/kamera.h"

namespace zerka {
namespace {

using deneme::vekYakin;

OlcumKaydi olcu() {
  OlcumKaydi k;
  k.kimlik = 5;
  k.tur = olcum_turu::Mesafe;
  k.nokta1 = {0, 0, 0};
  k.nokta2 = {10, 0, 0};
  k.yon = {0, 1, 0};
  k.ofset = 2.0f;
  k.metin = "10.000 mm";
  return k;
}

TEST(OfsetEt, OlculenEksenEtrafindaDoner) {
  OlcumKaydi k = olcu();
  vekYakin(ofsetEt(k), Vec3<float>{0, 1, 0});
  k.donus = 1.0f;
  vekYakin(ofsetEt(k), Vec3<float>{0, std::cos(1.0f), std::sin(1.0f)});
  k.nokta2 = k.nokta1;  // no axis: the direction stays
  vekYakin(ofsetEt(k), Vec3<float>{0, 1, 0});
}

TEST(EkranaIzdusur, GozunArkasiCizilmez) {
  Kamera kamera;
  const Mat4<float> vp = kamera.izdusum(1.5f) * kamera.gorunumMatrisi();
  ImVec2 s(-1, -1);
  EXPECT_TRUE(ekranaIzdusur(vp, kamera.merkez(), 10, 20, 600, 400, s));
  EXPECT_NEAR(s.x, 310.0f, 0.5f);
  EXPECT_NEAR(s.y, 220.0f, 0.5f);
  const Vec3<float> arka = kamera.konum() + (kamera.konum() - kamera.merkez()).birim() * 2.0f;
  ImVec2 t(-1, -1);
  EXPECT_FALSE(ekranaIzdusur(vp, arka, 10, 20, 600, 400, t));
  EXPECT_EQ(t.x, -1.0f);
}

class OlcumCizimTest : public ui::UiFikstur {
 protected:
  int32_t aktif = 0, parca = 0;
  bool surukleme = false;
  OlcumCizimBaglami b;

  void SetUp() override {
    UiFikstur::SetUp();
    yeniKare(1.0f / 60.0f);  // label sizes need a frame
    b.gorunumUzerinde = true;
    // A flat view: 20 px per unit, y up on the world is up on the screen.
    b.ekrana = [](const Vec3<float>& p, ImVec2& s) {
      s = ImVec2(400 + p.x * 20, 300 - p.y * 20);
      return p.z > -50.0f;
    };
    b.aktifOlcum = &aktif;
    b.aktifOlcuTutamagi = &parca;
    b.surukleme = &surukleme;
  }
  void TearDown() override {
    ImGui::EndFrame();
    UiFikstur::TearDown();
  }
  void kare(OlcumKaydi& k, ImVec2 fare, ImVec2 hareket, bool sol, bool sag, bool solTik = false, bool sagTik = false,
            bool bekleyen = false) {
    b.fare = fare;
    b.hareket = hareket;
    b.solBasili = sol;
    b.sagBasili = sag;
    b.solTiklandi = solTik;
    b.sagTiklandi = sagTik;
    cizOlcum(b, k, bekleyen);
  }
};

TEST_F(OlcumCizimTest, EtiketSagSurukleDondururSolKaydirir) {
  OlcumKaydi k = olcu();
  const ImVec2 etiket(400 + 5 * 20, 300 - 2 * 20 - 12);
  kare(k, etiket, {0, 0}, false, true, false, true);
  EXPECT_EQ(aktif, 5);
  EXPECT_EQ(parca, 1);
  kare(k, {etiket.x + 100, etiket.y}, {100, 0}, false, true);
  EXPECT_NEAR(k.donus, 1.0f, 1e-5f);
  EXPECT_TRUE(surukleme);
  kare(k, {etiket.x + 100, etiket.y}, {0, 0}, false, false);
  EXPECT_EQ(aktif, 0);

  // Left on the label slides the dimension line along the offset direction's screen image.
  k.donus = 0.0f;
  kare(k, etiket, {0, 0}, true, false, true);
  EXPECT_EQ(parca, 0);
  kare(k, {etiket.x, etiket.y - 40}, {0, -40}, true, false);
  EXPECT_NEAR(k.ofset, 4.0f, 1e-4f);
  kare(k, {etiket.x, etiket.y - 40}, {0, 0}, false, false);
  EXPECT_EQ(aktif, 0);
}

TEST_F(OlcumCizimTest, UcTutamagiVeBekleyenOlcum) {
  OlcumKaydi k = olcu();
  // The end handle at B, moved 30 px further out: ucOfset2 grows by 1.5 units.
  const ImVec2 ob(400 + 10 * 20, 300 - 2 * 20);
  kare(k, ob, {0, 0}, true, false, true, false, true);
  EXPECT_EQ(aktif, -1) << "the pending result drags under id -1";
  EXPECT_EQ(parca, 3);
  kare(k, {ob.x, ob.y - 30}, {0, -30}, true, false, false, false, true);
  EXPECT_NEAR(k.ucOfset2, 1.5f, 1e-4f);
  EXPECT_NEAR(k.ucOfset1, 0.0f, 1e-6f);
  // A stored record with another id is not moved by this drag.
  OlcumKaydi diger = olcu();
  diger.kimlik = 9;
  kare(diger, {ob.x, ob.y - 60}, {0, -30}, true, false);
  EXPECT_EQ(diger.ucOfset2, 0.0f);
}

TEST_F(OlcumCizimTest, GozunArkasindakiOlcuHicCizilmezVeTepkiVermez) {
  OlcumKaydi k = olcu();
  k.nokta2 = {10, 0, -100};  // behind the eye in this view
  const ImVec2 etiket(400 + 5 * 20, 300 - 2 * 20 - 12);
  kare(k, etiket, {0, 0}, false, true, false, true);
  EXPECT_EQ(aktif, 0);
  k = olcu();
  k.gecerli = false;
  kare(k, etiket, {0, 0}, false, true, false, true);
  EXPECT_EQ(aktif, 0) << "an invalid record is not drawn";
}

}  // namespace
}  // namespace zerka

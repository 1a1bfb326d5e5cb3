// Shape-design element windows: values and points edited, the multi-point pick, confirm and cancel,
// and the undo step of a kept edit.
#include <gtest/gtest.h>

#include "pencere_fikstur.h"
#include "zerka/parca/gsd_tanim.h"

namespace zerka::test {
namespace {

using GsdPenceresi = PencereFikstur;

std::string gsdKimligi(VarlikId id) { return "###gsd_" + std::to_string(id); }

SahneRefSecim::Vurus vurus(double x, double y, double z) {
  SahneRefSecim::Vurus v;
  v.konum = {x, y, z};
  return v;
}

TEST_F(GsdPenceresi, SplineNoktalariSiraylaSecilir) {
  const VarlikId sp = gs.featureEkle("spline", VARLIK_YOK);
  gsd::GsdFeature& f = *gs.featureBul(sp);
  const parca::FeatureTanim& t = *gsd::gsdTanimBul("spline");
  const std::vector<std::string> anahtarlar = noktaAnahtarlari(f, t);
  ASSERT_EQ(anahtarlar, (std::vector<std::string>{"s0", "s1", "s2", "s3"}));

  noktaSecBaslat(ref, gs, f, "s0", anahtarlar, 0);
  EXPECT_STREQ(ref.ipucu(), "1/4 nokta seç · ESC=bitir");
  ref.vurusIsle(vurus(1, 2, 3));
  EXPECT_STREQ(ref.ipucu(), "1/4 nokta seçildi · sıradaki: s1 · ESC=bitir");
  ref.vurusIsle(vurus(4, 5, 6));
  ref.vurusIsle(vurus(7, 8, 9));
  EXPECT_STREQ(ref.ipucu(), "3/4 nokta seçildi · sıradaki: s3 · ESC=bitir");
  ref.vurusIsle(vurus(10, 11, 12));
  EXPECT_FALSE(ref.aktif());
  EXPECT_EQ(gs.featureBul(sp)->parametre("s0x", 0), 1.0);
  EXPECT_EQ(gs.featureBul(sp)->parametre("s3z", 0), 12.0);

  // From the third point: only the third and fourth are filled; the last alone takes one click.
  noktaSecBaslat(ref, gs, f, "s2", {"s2", "s3"}, 0);
  ref.vurusIsle(vurus(0, 0, 1));
  ref.vurusIsle(vurus(0, 0, 2));
  EXPECT_FALSE(ref.aktif());
  EXPECT_EQ(gs.featureBul(sp)->parametre("s1x", 0), 4.0);
  EXPECT_EQ(gs.featureBul(sp)->parametre("s2z", 0), 1.0);
  noktaSecBaslat(ref, gs, f, "s3", {"s3"}, 0);
  EXPECT_STREQ(ref.ipucu(), "gsd_nokta_s3 seç · ESC=bitir");
  ref.vurusIsle(vurus(9, 9, 9));
  EXPECT_FALSE(ref.aktif());
}

TEST_F(GsdPenceresi, PencereDegerDuzenlerTamamGeriAlaDokunmazIptalOncekiniGeriKoyar) {
  const VarlikId ext = gs.featureEkle("yuzeyExtrude", dikdortgenSketch(0, 0, 10, 20));
  gsdPenceresiAc(ext);
  ciz();
  ImGuiWindow* w = pencereBul(gsdKimligi(ext));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(std::string(w->Name), "▱ Yüzey Extrude###gsd_" + std::to_string(ext));
  ASSERT_TRUE(alanaYaz(gsdKimligi(ext), "Uzatma", "7"));
  EXPECT_EQ(gs.featureBul(ext)->parametre("mesafe", 0), 7.0);
  EXPECT_NEAR(gs.dugumBul(ext)->govde->alan(), 60 * 7, 1e-6);
  ASSERT_TRUE(dugmeTikla(gsdKimligi(ext), "✔ Tamam"));
  EXPECT_FALSE(gsdPenceresiAcikMi(ext));
  EXPECT_EQ(geriAlSayisi(), 0u);
  EXPECT_EQ(gs.bekleyen(), VARLIK_YOK);

  // Reopened, edited, renamed and cancelled: the element is as it was when the window opened.
  gsdPenceresiAc(ext);
  ciz();
  ASSERT_TRUE(alanaYaz(gsdKimligi(ext), "Uzatma", "3"));
  gs.featureBul(ext)->adAyarla("Kanat");
  EXPECT_NEAR(gs.dugumBul(ext)->govde->alan(), 60 * 3, 1e-6);
  ASSERT_TRUE(dugmeTikla(gsdKimligi(ext), "✖ İptal", true));
  ASSERT_NE(gs.featureBul(ext), nullptr);
  EXPECT_FALSE(gsdPenceresiAcikMi(ext));
  EXPECT_EQ(gs.featureBul(ext)->parametre("mesafe", 0), 7.0);
  EXPECT_EQ(gs.featureBul(ext)->ad(), "Yüzey Extrude");
  EXPECT_NEAR(gs.dugumBul(ext)->govde->alan(), 60 * 7, 1e-6);
  EXPECT_EQ(geriAlSayisi(), 0u);

  // The cancel of an element the window's command just made throws it away.
  const VarlikId yeni = gs.featureEkle("yuzeyExtrude", dikdortgenSketch(0, 0, 5, 5));
  const VarlikId dugum = gs.featureBul(yeni)->sonuc();
  gsdPenceresiAc(yeni);
  ciz();
  ASSERT_TRUE(dugmeTikla(gsdKimligi(yeni), "✖ İptal", true));
  EXPECT_EQ(gs.featureBul(yeni), nullptr);
  EXPECT_EQ(sahne.dugum(dugum), nullptr);
  ASSERT_NE(gs.featureBul(ext), nullptr);
}

// Edits of an element that was there before, kept by "✔ Tamam" or the close box, are one undo step
// each: undo gives back the values, name and shape the element had when its window opened, redo the
// kept ones. Keeping nothing changed records nothing.
TEST_F(GsdPenceresi, KorunanDuzenlemeTekGeriAlAdimi) {
  const VarlikId ext = gs.featureEkle("yuzeyExtrude", dikdortgenSketch(0, 0, 10, 20));
  ASSERT_TRUE(gs.onayla(ext));
  const std::string kimlik = gsdKimligi(ext);
  // The close box in the title bar, found along it from the right-hand end.
  auto kapat = [&] {
    ImGuiWindow* w = pencereBul(kimlik);
    if (!w) return false;
    const float y = w->Pos.y + w->TitleBarHeight * 0.5f;
    const ImVec2 n = ui::fareyleBul(ogeKimligi(kimlik, "#CLOSE"), ImVec2(w->Pos.x + w->Size.x - 60.0f, y),
                                    ImVec2(w->Pos.x + w->Size.x - 2.0f, y), 2.0f, [&](ImVec2 q) {
                                      fareKonum(q.x, q.y);
                                      ciz();
                                    });
    if (n.x < 0) return false;
    bas(n);
    return true;
  };
  struct Durum {
    const char* ne;
    std::vector<const char*> uzatmalar;  // typed into the field one after another
    const char* ad;                      // the name given, or nothing
    bool kapatKutusu;
    bool adim;
    double mesafe;
  };
  const Durum durumlar[] = {
      {"value, Tamam", {"7"}, nullptr, false, true, 7.0},
      {"nothing changed, Tamam", {}, nullptr, false, false, 7.0},
      {"name only, Tamam", {}, "Kanat", false, true, 7.0},
      {"value, close box", {"4"}, nullptr, true, true, 4.0},
      {"value changed and typed back, Tamam", {"9", "4"}, nullptr, false, false, 4.0},
  };
  for (const Durum& d : durumlar) {
    const gsd::GsdFeature& f = *gs.featureBul(ext);
    const parca::ParametreHaritasi onceDeger = f.parametreler();
    const std::string onceAd = f.ad();
    const double onceAlan = gs.dugumBul(ext)->govde->alan();
    const size_t adimlar = geriAlSayisi();
    gsdPenceresiAc(ext);
    ciz();
    for (const char* u : d.uzatmalar) ASSERT_TRUE(alanaYaz(kimlik, "Uzatma", u)) << d.ne;
    if (d.ad) gs.featureBul(ext)->adAyarla(d.ad);
    if (d.kapatKutusu)
      ASSERT_TRUE(kapat()) << d.ne;
    else
      ASSERT_TRUE(dugmeTikla(kimlik, "✔ Tamam")) << d.ne;
    EXPECT_FALSE(gsdPenceresiAcikMi(ext)) << d.ne;
    EXPECT_EQ(gs.featureBul(ext)->parametre("mesafe", 0), d.mesafe) << d.ne;
    EXPECT_NEAR(gs.dugumBul(ext)->govde->alan(), 60 * d.mesafe, 1e-6) << d.ne;
    ASSERT_EQ(geriAlSayisi(), adimlar + (d.adim ? 1 : 0)) << d.ne;
    if (!d.adim) continue;
    const parca::ParametreHaritasi sonraDeger = gs.featureBul(ext)->parametreler();
    const std::string sonraAd = gs.featureBul(ext)->ad();
    cekirdek.geriAl();
    EXPECT_EQ(gs.featureBul(ext)->parametreler(), onceDeger) << d.ne;
    EXPECT_EQ(gs.featureBul(ext)->ad(), onceAd) << d.ne;
    EXPECT_NEAR(gs.dugumBul(ext)->govde->alan(), onceAlan, 1e-6) << d.ne;
    cekirdek.yinele();
    EXPECT_EQ(gs.featureBul(ext)->parametreler(), sonraDeger) << d.ne;
    EXPECT_EQ(gs.featureBul(ext)->ad(), sonraAd) << d.ne;
    EXPECT_NEAR(gs.dugumBul(ext)->govde->alan(), 60 * d.mesafe, 1e-6) << d.ne;
  }
  EXPECT_EQ(gs.featureBul(ext)->ad(), "Kanat");
}

TEST_F(GsdPenceresi, NoktaDugmesiSecimBaslatirSecimDegeriYuvarlanir) {
  const VarlikId n = gs.featureEkle("nokta", VARLIK_YOK);
  gsdPenceresiAc(n);
  ciz();
  // The point row's button carries the point key as its identity.
  ImGuiWindow* w = pencereBul(gsdKimligi(n));
  ASSERT_NE(w, nullptr);
  const ImGuiID dugme = ImHashStr("🎯", 0, ImHashStr("p", 0, w->ID));
  // The button holds only its icon: looked for near the row's left edge.
  const float x = w->Pos.x + ImGui::GetStyle().WindowPadding.x + 6.0f;
  const ImVec2 p = ui::fareyleBul(dugme, ImVec2(x, w->Pos.y + 2.0f), ImVec2(x, w->Pos.y + w->Size.y - 2.0f),
                                  3.0f, [&](ImVec2 q) {
                                    fareKonum(q.x, q.y);
                                    ciz();
                                  });
  ASSERT_GE(p.x, 0.0f);
  bas(p);
  ASSERT_TRUE(ref.istekEslesir(static_cast<int>(n), "gsd_nokta_p"));
  ref.vurusIsle(vurus(3, 4, 5));
  EXPECT_FALSE(ref.aktif());
  EXPECT_EQ(gs.featureBul(n)->parametre("py", 0), 4.0);

  // A line's mode 1.6 reads as option 2 → out of range, shown as the first; the window draws.
  const VarlikId c = gs.featureEkle("cizgi", VARLIK_YOK);
  gs.parametreAyarla(c, "cizgiTip", 1.6);
  gsdPenceresiAc(c);
  ciz();
  ciz();
  EXPECT_NE(pencereBul(gsdKimligi(c)), nullptr);
  EXPECT_EQ(gs.featureBul(c)->parametre("cizgiTip", 0), 1.6);
}

}  // namespace
}  // namespace zerka::test

// Shape-design element windows: values and points edited, the multi-point pick, confirm and cancel.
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

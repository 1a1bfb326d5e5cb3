// A washer with a flat (a D-shaped washer) made in the real window: a circle cut by a chord and
// trimmed to the D, an off-centre hole, fully determined from the panel with the flat and the hole
// placed from the axes, padded; the radius, the flat and the hole changed in the panel, the pad
// following to its volume worked out by hand.
#include "sketch_fikstur.h"

namespace zerka {
namespace {

using namespace pencere_test;

constexpr double PI = std::numbers::pi;
constexpr double KALINLIK = 4;

// By hand: the disc of radius r less the cap over the flat d from its centre
// (r²·acos(d/r) − d·√(r² − d²)), less the hole of radius h, times the thickness.
double hacim(double r, double d, double h) {
  return KALINLIK * (PI * r * r - (r * r * std::acos(d / r) - d * std::sqrt(r * r - d * d)) - PI * h * h);
}

TEST_F(SketchPencereTest, DuzKenarliPulKirpilirOlculeriDegisincePadIzler) {
  bak(0, 0, 12.0f);
  s().izgaraYakala = true;
  // The disc R15, the chord at 10 across it, the hole R4 at (0, -4).
  ASSERT_TRUE(calistir("Çizim", "Daire"));
  noktayaTikla(0, 0);
  noktayaTikla(15, 0);
  noktayaTikla(0, -4);
  noktayaTikla(4, -4);
  ASSERT_TRUE(calistir("Çizim", "Çizgi"));
  noktayaTikla(-20, 10);
  noktayaTikla(20, 10);
  tikla(orta(0, 0), pm::SagBasildi);
  const auto daireler = turden(gt::Daire);
  ASSERT_EQ(daireler.size(), 2u);
  const uint32_t disk = daireler[0]->id, delik = daireler[1]->id;
  const uint32_t kiris = turden(gt::Cizgi)[0]->id;

  // The cap over the chord, then the chord's ends outside the disc.
  ASSERT_TRUE(calistir("Düzenle", "Hızlı Kırp (Silgi)"));
  for (const auto& [u, v] : {std::pair{0.0, 15.0}, {-18.0, 10.0}, {18.0, 10.0}}) {
    noktayaTikla(u, v);
    EXPECT_EQ(d().durumMesaji, "Uygulandı — devam edebilirsiniz") << u << " " << v;
  }
  tikla(orta(0, 0), pm::SagBasildi);
  ASSERT_EQ(eskiz().geometriSayisi(), 3u);
  EXPECT_EQ(profilDurumu(eskiz()), 2);
  EXPECT_EQ(eskiz().dof(), 5 + 4 + 3 - 4 - 2)
      << "the chord's ends joined to the arc's, the disc's centre snapped to the origin";

  // Fully determined: the disc's radius (its centre is held on the origin); the chord level and 10
  // from the X axis; the hole's centre on the Y axis and 4 from the X axis, its radius.
  auto eksenle = [&](double u, double v, double eu, double ev, const char* dugme, int sira) {
    noktayaTikla(u, v);
    noktayaCtrlTikla(eu, ev);
    ASSERT_EQ(s().seciliNoktalar.size(), 2u) << u << " " << v;
    ASSERT_TRUE(kisitDugmesi(dugme, sira));
  };
  noktayaTikla(-15, 0);
  ASSERT_EQ(s().seciliGeometriler, std::vector<uint32_t>{disk});
  ASSERT_TRUE(kisitDugmesi("⌀", 7));
  const uint32_t yaricap = eskiz().kisitlar().back().id;
  noktayaTikla(-3, 10);
  ASSERT_EQ(s().seciliGeometriler, std::vector<uint32_t>{kiris});
  ASSERT_TRUE(kisitDugmesi("H", 0));
  eksenle(-11.180339887, 10, -20, 0, "↦", 6);
  const uint32_t duz = eskiz().kisitlar().back().id;
  EXPECT_EQ(eskiz().kisitlar().back().tip, gt::DikeyMesafe);
  EXPECT_DOUBLE_EQ(eskiz().kisitlar().back().deger, 10.0);
  eksenle(0, -4, 0, 18, "∘", 5);
  eksenle(0, -4, -20, 0, "↦", 6);
  const uint32_t delikYeri = eskiz().kisitlar().back().id;
  noktayaTikla(-4, -4);
  ASSERT_EQ(s().seciliGeometriler, std::vector<uint32_t>{delik});
  ASSERT_TRUE(kisitDugmesi("⌀", 7));
  const uint32_t delikYaricap = eskiz().kisitlar().back().id;
  EXPECT_EQ(eskiz().durum(), gt::TamBelirli) << d().durumMesaji;

  parca::PartDesignSistemi& pd = belge().partDesign;
  ASSERT_TRUE(calistir("Feature", "Pad (Kabartma)"));
  const VarlikId pad = pd.bekleyen();
  ASSERT_NE(pad, VARLIK_YOK);
  pd.parametreDuzenle(pad, "uzunluk", KALINLIK);
  ASSERT_TRUE(pencereDugmesi("###feat_" + std::to_string(pad), "✔ Tamam"));
  auto padHacmi = [&] {
    gorevleriBekle(*p);
    kareler(*p, 2);
    const Dugum* n = belge().sahne.dugum(pd.featureBul(pad)->sonuc());
    return pd.featureBul(pad)->hata().empty() && n && n->govde && n->govde->gecerli() ? n->govde->hacim()
                                                                                      : 0.0;
  };
  EXPECT_NEAR(padHacmi(), hacim(15, 10, 4), 1e-6);

  // R15 -> 17, the flat 10 -> 12, the hole down to 5 from the X axis and R4 -> 3.
  olcuYaz(yaricap, U"17");
  EXPECT_NEAR(padHacmi(), hacim(17, 10, 4), 1e-6);
  olcuYaz(duz, U"12");
  EXPECT_NEAR(padHacmi(), hacim(17, 12, 4), 1e-6);
  olcuYaz(delikYeri, U"5");
  olcuYaz(delikYaricap, U"3");
  EXPECT_EQ(eskiz().durum(), gt::TamBelirli) << d().durumMesaji;
  EXPECT_NEAR(padHacmi(), hacim(17, 12, 3), 1e-6);
  const double x = std::sqrt(17.0 * 17 - 12 * 12);
  for (int rol : {0, 1}) {
    EXPECT_NEAR(std::fabs(eskiz().noktaX(kiris, rol)), x, 1e-9) << "the flat ends on the disc";
    EXPECT_NEAR(eskiz().noktaY(kiris, rol), 12.0, 1e-9);
  }
  EXPECT_NEAR(eskiz().noktaY(delik, 2), -5.0, 1e-9) << "the hole stays below the X axis";
  bak(0, 0, 12.0f);
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "duz_kenarli_pul.png");
  auto yesil = [](int r, int gg, int b) { return gg > 180 && r < 130 && b < 150; };
  for (const auto& [u, v] : {std::pair{0.0, -17.0}, {-5.0, 12.0}, {0.0, -8.0}}) {
    const ImVec2 q = ekran(u, v);
    EXPECT_GT(say(g, int(q.x) - 2, int(q.y) - 2, int(q.x) + 3, int(q.y) + 3, yesil), 0) << u << " " << v;
  }
}

}  // namespace
}  // namespace zerka

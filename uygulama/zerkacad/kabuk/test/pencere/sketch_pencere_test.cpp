// Drawing a sketch in the 3D view through the real window: menu commands pick the tools, pointer
// messages go into the platform window, and the view maps the clicks onto the sketch plane.
#include "sketch_fikstur.h"

namespace zerka {
namespace {

using namespace pencere_test;

TEST_F(SketchPencereTest, CizgiDikdortgenDaireTiklamaylaCizilirOnizlemeGorunur) {
  // Line: the preview follows the cursor after the first click; the second click commits.
  ASSERT_TRUE(calistir("Çizim", "Çizgi"));
  const ImVec2 a = orta(-260, -150), b = orta(-90, -40);
  tikla(a);
  ASSERT_EQ(s().noktalar.size(), 1u);
  EXPECT_TRUE(eskiz().geometriler().empty());
  git(b, 3);
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "sketch_onizleme.png");
  const ImVec2 m((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
  auto onizlemeRengi = [](int r, int g, int b) { return b > 190 && g > 170 && r < 170 && r > 60; };
  EXPECT_GT(say(g, int(m.x) - 3, int(m.y) - 3, int(m.x) + 4, int(m.y) + 4, onizlemeRengi), 0)
      << "the rubber-band line runs through the middle";
  EXPECT_EQ(say(g, int(m.x) - 3, int(m.y) + 40, int(m.x) + 4, int(m.y) + 47, onizlemeRengi), 0) << "only there";

  tikla(b);
  auto cizgiler = turden(gt::Cizgi);
  ASSERT_EQ(cizgiler.size(), 1u);
  EXPECT_TRUE(s().noktalar.empty());
  ayniNokta(cizgiler[0]->id, 0, a);
  ayniNokta(cizgiler[0]->id, 1, b);

  // Rectangle from two corners: four lines through the clicked corners.
  ASSERT_TRUE(calistir("Çizim", "Dikdörtgen"));
  const ImVec2 r0 = orta(60, -170), r1 = orta(230, -60);
  tikla(r0);
  tikla(r1);
  cizgiler = turden(gt::Cizgi);
  ASSERT_EQ(cizgiler.size(), 5u);
  ayniNokta(cizgiler[1]->id, 0, r0);
  ayniNokta(cizgiler[2]->id, 1, r1);

  // Circle from the centre and a point on it.
  ASSERT_TRUE(calistir("Çizim", "Daire"));
  const ImVec2 c = orta(-150, 130), k = orta(-60, 150);
  tikla(c);
  tikla(k);
  const auto daireler = turden(gt::Daire);
  ASSERT_EQ(daireler.size(), 1u);
  const uint32_t id = daireler[0]->id;
  ayniNokta(id, 2, c);
  const double r = eskiz().parametreOku(daireler[0]->yaricap);
  const double cu = eskiz().noktaX(id, 2), cv = eskiz().noktaY(id, 2);
  double ku = 0, kv = 0;
  ASSERT_TRUE(d().baglam->ekrandanDuzleme(destek(), k.x - d().gorunumX, k.y - d().gorunumY, ku, kv));
  EXPECT_NEAR(r, std::hypot(ku - cu, kv - cv), 1e-3);

  // A right click drops the collected point and ends the tool.
  tikla(orta(150, 150));
  ASSERT_EQ(s().noktalar.size(), 1u);
  tikla(orta(150, 150), pm::SagBasildi);
  EXPECT_TRUE(s().arac.empty());
  EXPECT_TRUE(s().noktalar.empty());
  EXPECT_EQ(turden(gt::Daire).size(), 1u);
}

TEST_F(SketchPencereTest, UcNoktayaYakalarVeSecer) {
  const uint32_t ilk = eskiz().cizgiEkle(-2, -1, 1, 1);
  kareler(*p, 1);
  const ImVec2 uc = ekran(1, 1);
  ASSERT_TRUE(calistir("Çizim", "Çizgi"));
  // 4 px off the end point: the editor shows the end-point square and the click takes the end.
  git(ImVec2(uc.x + 3, uc.y - 2), 2);
  EXPECT_EQ(s().yakalama.tip, gt::UcNokta);
  tikla(ImVec2(uc.x + 3, uc.y - 2));
  tikla(orta(200, 120));
  auto cizgiler = turden(gt::Cizgi);
  ASSERT_EQ(cizgiler.size(), 2u);
  EXPECT_NEAR(eskiz().noktaX(cizgiler[1]->id, 0), 1.0, 1e-6);
  EXPECT_NEAR(eskiz().noktaY(cizgiler[1]->id, 0), 1.0, 1e-6);

  // With no tool, a click on a line selects it alone, a Ctrl-click adds, empty space clears.
  tikla(orta(150, 150), pm::SagBasildi);
  ASSERT_TRUE(s().arac.empty());
  tikla(ekran(-0.5, 0.0));
  ASSERT_EQ(s().seciliGeometriler, std::vector<uint32_t>{ilk});
  tikla(orta(-300, 200));
  EXPECT_TRUE(s().seciliGeometriler.empty());
}

TEST_F(SketchPencereTest, DuzenlemeAraclariTiklamayaUygulanir) {
  // Two crossing lines; the quick trim removes the clicked piece of the first one.
  const uint32_t yatay = eskiz().cizgiEkle(-3, 0, 3, 0);
  eskiz().cizgiEkle(0, -3, 0, 3);
  kareler(*p, 1);
  ASSERT_TRUE(calistir("Düzenle", "Hızlı Kırp (Silgi)"));
  tikla(ekran(4, 2.5));  // empty space, clear of the product tree over the view's left side
  EXPECT_EQ(d().durumMesaji, "İmleç altında geometri yok");
  tikla(ekran(-2, 0));
  EXPECT_EQ(d().durumMesaji, "Uygulandı — devam edebilirsiniz");
  ASSERT_NE(eskiz().geometriBul(yatay), nullptr);
  EXPECT_NEAR(std::min(eskiz().noktaX(yatay, 0), eskiz().noktaX(yatay, 1)), 0.0, 1e-6)
      << "the left half is gone";

  // Split cuts the vertical line in two at the click.
  ASSERT_TRUE(calistir("Düzenle", "Böl"));
  const size_t once = eskiz().geometriler().size();
  tikla(ekran(0, 1.7));
  EXPECT_EQ(d().durumMesaji, "Bölündü");
  EXPECT_EQ(eskiz().geometriler().size(), once + 1);

  // Fillet gathers two lines, then waits for its value.
  ASSERT_TRUE(calistir("Düzenle", "Köşe"));
  tikla(ekran(1.5, 0));
  EXPECT_EQ(d().durumMesaji, "1 çizgi seçildi — 2. çizgiyi seçin");
  tikla(ekran(2.3, 0));
  EXPECT_EQ(s().seciliGeometriler.size(), 1u) << "a second click keeps the line selected";
  tikla(ekran(0, 2.5));
  EXPECT_EQ(s().seciliGeometriler.size(), 2u);
  EXPECT_EQ(s().adim, 1);
}

TEST_F(SketchPencereTest, EtiketTiklamasiKisitSecerAynaVeOteleTiklamayla) {
  const uint32_t cizgi = eskiz().cizgiEkle(-3, 1, -1, 1);
  eskiz().cizgiEkle(0, -2, 0, 2);  // the mirror axis
  const uint32_t kisit = eskiz().kisitEkle(gt::Mesafe, {cizgi}, 2.0);
  kareler(*p, 2);
  // A click on the dimension label selects the constraint, a second one drops it.
  ASSERT_EQ(s().etiketKutulari.size(), 1u);
  const KisitEtiketKutusu k = s().etiketKutulari[0];
  EXPECT_EQ(k.kisit, kisit);
  const ImVec2 etiket((k.x0 + k.x1) * 0.5f, (k.y0 + k.y1) * 0.5f);
  tikla(etiket);
  EXPECT_EQ(s().seciliKisitlar, std::vector<uint32_t>{kisit});
  EXPECT_TRUE(s().seciliGeometriler.empty());
  git(orta(-300, 200), 1);
  saat.ilerle(std::chrono::milliseconds(400));  // past the double-click time
  tikla(etiket);
  EXPECT_TRUE(s().seciliKisitlar.empty());

  // Mirror: a click takes the element and moves to the axis step, the axis click mirrors a copy.
  ASSERT_TRUE(calistir("Düzenle", "Ayna"));
  tikla(ekran(-2, 1));
  EXPECT_EQ(s().seciliGeometriler, std::vector<uint32_t>{cizgi});
  EXPECT_EQ(s().adim, 1);
  const size_t once = eskiz().geometriler().size();
  tikla(ekran(0, -1.3));
  EXPECT_EQ(d().durumMesaji, "Aynalandı (kopya)");
  ASSERT_EQ(eskiz().geometriler().size(), once + 1);
  const uint32_t kopya = eskiz().geometriler().back().id;
  EXPECT_NEAR(std::min(eskiz().noktaX(kopya, 0), eskiz().noktaX(kopya, 1)), 1.0, 1e-6);
  EXPECT_TRUE(s().arac.empty()) << "the mirror ends after the axis";
  EXPECT_TRUE(s().seciliGeometriler.empty());

  // Move: Ctrl-less click on an element goes to the second step; the next click is the reference.
  ASSERT_TRUE(calistir("Düzenle", "Ötele"));
  tikla(ekran(-2.5, 1));
  ASSERT_EQ(s().adim, 1);
  tikla(orta(-250, 180));
  EXPECT_EQ(d().durumMesaji, "Referans alındı — değer girin (Enter)");
  double u = 0, v = 0;
  const ImVec2 r = orta(-250, 180);
  ASSERT_TRUE(d().baglam->ekrandanDuzleme(destek(), r.x - d().gorunumX, r.y - d().gorunumY, u, v));
  EXPECT_NEAR(s().referansNokta.first, u, 1e-3);
  EXPECT_NEAR(s().referansNokta.second, v, 1e-3);
}

// A middle drag pans the sketch with the pointer: a sketch point moves on screen as far as the
// pointer did, both ways, also with the view zoomed in; the picture is kept.
TEST_F(SketchPencereTest, OrtaSuruklemeImlecleBirlikteKaydirir) {
  eskiz().cizgiEkle(1, 1, 3, 2);
  kareler(*p, 2);
  struct Durum {
    float dx, dy, mesafeOrani;
  };
  for (const Durum& c : {Durum{120, 60, 1.0f}, Durum{-80, 40, 1.0f}, Durum{90, -30, 0.25f}}) {
    Kamera& k = belge().kamera;
    k.durumAyarla(k.yon(), k.merkez(), k.mesafe() * c.mesafeOrani, k.fovDerece(), k.ortografik());
    kareler(*p, 2);
    const ImVec2 once = ekran(3, 2);
    const ImVec2 bas = orta(-40, 30);
    git(bas);
    fareTusu(p->pencere, pm::OrtaBasildi, bas.x, bas.y);
    kareler(*p, 1);
    for (int i = 1; i <= 6; ++i) git(ImVec2(bas.x + c.dx * i / 6.0f, bas.y + c.dy * i / 6.0f));
    fareTusu(p->pencere, pm::OrtaBirakildi, bas.x + c.dx, bas.y + c.dy);
    kareler(*p, 2);
    const ImVec2 sonra = ekran(3, 2);
    EXPECT_NEAR(sonra.x - once.x, c.dx, 1.5f) << c.dx << " " << c.dy << " zoom " << c.mesafeOrani;
    EXPECT_NEAR(sonra.y - once.y, c.dy, 1.5f) << c.dx << " " << c.dy << " zoom " << c.mesafeOrani;
    EXPECT_TRUE(s().seciliGeometriler.empty()) << "a pan picks nothing";
  }
  ustePlanaAl(*p);
  pngKaydet(ekranGoruntusu(p->pencere), "sketch_orta_kaydirma.png");
}

// A centred rectangle drawn with the tool is anchored at its centre: a click a few pixels beside
// the centre picks the centre (no glyph stands over it), with Ctrl the origin joins it, and
// "Çakışık" holds it there. Its width and height typed in the panel, 16 x 10 to 20.9 x 13.05, it
// stays centred on the origin: every corner moves, not one.
TEST_F(SketchPencereTest, MerkezliDikdortgenMerkezindeKalir) {
  bak(0, 0, 20.0f);
  s().izgaraYakala = true;
  ASSERT_TRUE(calistir("Çizim", "Merkezli Dikdörtgen"));
  noktayaTikla(2, -1);
  noktayaTikla(10, 4);
  tikla(orta(0, 0), pm::SagBasildi);
  const std::vector<const gt::EskizGeometri*> noktalar = turden(gt::Nokta);
  ASSERT_EQ(noktalar.size(), 1u);
  const uint32_t merkez = noktalar[0]->id;
  const auto cizgiler = turden(gt::Cizgi);
  ASSERT_GE(cizgiler.size(), 4u);
  EXPECT_EQ(cizgiler.size(), 6u) << "four sides and the diagonal's two halves";
  const uint32_t alt = cizgiler[0]->id, sol = cizgiler[3]->id;
  EXPECT_EQ(eskiz().durum(), gt::AzBelirli) << d().durumMesaji;
  EXPECT_EQ(eskiz().dof(), 4);

  const ImVec2 m = ekran(2, -1);
  saat.ilerle(std::chrono::milliseconds(400));
  tikla(ImVec2(m.x + 4, m.y + 1));
  EXPECT_EQ(s().seciliGeometriler, std::vector<uint32_t>{merkez}) << "the centre is picked";
  EXPECT_TRUE(s().seciliKisitlar.empty()) << "no label over the centre";
  noktayaCtrlTikla(0, 0);
  ASSERT_EQ(s().seciliNoktalar.size(), 1u);
  EXPECT_EQ(s().seciliNoktalar[0].rol, ESKIZ_ORIJIN);
  ASSERT_TRUE(kisitDugmesi("∘", 5));
  EXPECT_EQ(eskiz().dof(), 2) << "only the width and the height are left free";
  noktayaTikla(0, -5);
  ASSERT_EQ(s().seciliGeometriler, std::vector<uint32_t>{alt});
  ASSERT_TRUE(kisitDugmesi("↦", 6));
  const uint32_t en = eskiz().kisitlar().back().id;
  noktayaTikla(-8, -2);
  ASSERT_EQ(s().seciliGeometriler, std::vector<uint32_t>{sol});
  ASSERT_TRUE(kisitDugmesi("↦", 6));
  const uint32_t boy = eskiz().kisitlar().back().id;
  EXPECT_EQ(eskiz().durum(), gt::TamBelirli) << d().durumMesaji;

  olcuYaz(en, U"20.9");
  olcuYaz(boy, U"13.05");
  EXPECT_EQ(eskiz().durum(), gt::TamBelirli) << d().durumMesaji;
  EXPECT_NEAR(eskiz().noktaX(merkez, 0), 0.0, 1e-9);
  EXPECT_NEAR(eskiz().noktaY(merkez, 0), 0.0, 1e-9);
  for (const gt::EskizGeometri* c : {cizgiler[0], cizgiler[1], cizgiler[2], cizgiler[3]})
    for (int rol : {0, 1}) {
      EXPECT_NEAR(std::fabs(eskiz().noktaX(c->id, rol)), 10.45, 1e-9) << c->id << " " << rol;
      EXPECT_NEAR(std::fabs(eskiz().noktaY(c->id, rol)), 6.525, 1e-9) << c->id << " " << rol;
    }
  // As drawn: the four sides, in the fully determined green, where the dimensions say.
  bak(0, 0, 20.0f);
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "merkezli_dikdortgen.png");
  auto yesil = [](int r, int gg, int b) { return gg > 180 && r < 130 && b < 150; };
  for (const auto& [u, v] : {std::pair{10.45, 3.0}, {-10.45, -3.0}, {5.0, 6.525}, {-5.0, -6.525}}) {
    const ImVec2 q = ekran(u, v);
    EXPECT_GT(say(g, int(q.x) - 2, int(q.y) - 2, int(q.x) + 3, int(q.y) + 3, yesil), 0) << u << " " << v;
  }
}

// Automatic constraints never make a sketch over-determined: a second rectangle drawn from the
// first one's corner at the origin joins that corner once, not the origin again. Vertical on three lines, two of them held
// level, names both verticals that conflict, in the status bar, red in the panel's list and red in
// the view with the lines they hold; the third line's vertical and the level ones stay green.
TEST_F(SketchPencereTest, OtomatikKisitlarFazlaOlmazCelisenKisitlarKirmiziAdlandirilir) {
  bak(2, 3, 18.0f);
  s().izgaraYakala = true;
  ASSERT_TRUE(calistir("Çizim", "Dikdörtgen"));
  noktayaTikla(0, 0);
  noktayaTikla(6, 4);
  noktayaTikla(0, 0);
  noktayaTikla(-5, -3);
  tikla(orta(0, 0), pm::SagBasildi);
  ASSERT_EQ(turden(gt::Cizgi).size(), 8u);
  EXPECT_EQ(eskiz().durum(), gt::AzBelirli) << d().durumMesaji;
  // Each rectangle's width and height; the first's corner is held on the origin it snapped to.
  EXPECT_EQ(durumMetni(eskiz()), "Az belirli (4 DOF)");

  ASSERT_TRUE(calistir("Çizim", "Çizgi"));
  for (const auto& [a, b] : {std::pair{std::pair{1.0, 7.0}, std::pair{6.0, 7.0}},
                             {{1.0, 9.0}, {6.0, 9.0}},
                             {{8.0, 7.0}, {9.0, 10.0}}}) {
    noktayaTikla(a.first, a.second);
    noktayaTikla(b.first, b.second);
  }
  tikla(orta(0, 0), pm::SagBasildi);
  const auto cizgiler = turden(gt::Cizgi);
  ASSERT_EQ(cizgiler.size(), 11u);
  const uint32_t y1 = cizgiler[8]->id, y2 = cizgiler[9]->id, egik = cizgiler[10]->id;
  noktayaTikla(4.5, 7);
  noktayaCtrlTikla(4.5, 9);
  ASSERT_EQ(s().seciliGeometriler, (std::vector<uint32_t>{y1, y2}));
  ASSERT_TRUE(kisitDugmesi("H", 0));
  const size_t yataylar = eskiz().kisitSayisi();
  const std::vector<double> yerler = eskiz().parametreler();
  noktayaTikla(4.5, 7);
  noktayaCtrlTikla(4.5, 9);
  noktayaCtrlTikla(8.5, 8.5);
  ASSERT_EQ(s().seciliGeometriler, (std::vector<uint32_t>{y1, y2, egik}));
  ASSERT_TRUE(kisitDugmesi("V", 1));
  EXPECT_EQ(eskiz().durum(), gt::Celiskili);
  EXPECT_EQ(d().durumMesaji, "Çelişkili kısıt: Dikey · Çizgi #" + std::to_string(y1) + "; Dikey · Çizgi #" +
                                 std::to_string(y2));
  EXPECT_EQ(eskiz().parametreler(), yerler) << "the lines stay where they were";
  const uint32_t d1 = eskiz().kisitlar()[yataylar].id, d2 = eskiz().kisitlar()[yataylar + 1].id;
  const uint32_t d3 = eskiz().kisitlar()[yataylar + 2].id;

  paneliKaydir(-30.0f);  // the list in sight
  git(orta(-300, 200), 3);
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "sketch_celisen_kisitlar.png");
  auto kirmizi = [](int r, int gg, int b) { return r > 200 && gg < 120 && b < 120; };
  auto etikettekiKirmizi = [&](uint32_t kisit) {
    for (const KisitEtiketKutusu& k : s().etiketKutulari)
      if (k.kisit == kisit)
        return say(g, int(k.x0) - 1, int(k.y0) - 1, int(k.x1) + 2, int(k.y1) + 2, kirmizi);
    ADD_FAILURE() << "no label for " << kisit;
    return 0;
  };
  EXPECT_GT(etikettekiKirmizi(d1), 10) << "the first vertical's label is red";
  EXPECT_GT(etikettekiKirmizi(d2), 10) << "the second vertical's label is red";
  EXPECT_EQ(etikettekiKirmizi(d3), 0) << "the slanted line's vertical is not to blame";
  for (const double v : {7.0, 9.0}) {
    const ImVec2 q = ekran(2.0, v);
    EXPECT_GT(say(g, int(q.x) - 2, int(q.y) - 2, int(q.x) + 3, int(q.y) + 3, kirmizi), 0)
        << "the line at " << v;
  }
  const ImVec2 q = ekran(8.25, 7.75);
  EXPECT_EQ(say(g, int(q.x) - 2, int(q.y) - 2, int(q.x) + 3, int(q.y) + 3, kirmizi), 0) << "the slanted line";
  ImGuiWindow* liste = kisitListesi();
  ASSERT_NE(liste, nullptr);
  EXPECT_GT(say(g, int(liste->Pos.x), int(liste->Pos.y), int(liste->Pos.x + liste->Size.x),
                int(liste->Pos.y + liste->Size.y), kirmizi),
            20)
      << "their rows in the panel's list are red";
}

TEST_F(SketchPencereTest, SketcherPaneliDurumVeProfilGosterir) {
  eskiz().merkezliDikdortgenEkle(0, 0, 2, 1);
  eskiz().coz();
  ASSERT_TRUE(s().sketcherAcik) << "a new sketch opens the panel";
  kareler(*p, 3);
  ImGuiWindow* w = ImGui::FindWindowByName("Sketcher");
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->Active);
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "sketcher_paneli.png");
  const int x0 = int(w->Pos.x), y0 = int(w->Pos.y), x1 = int(w->Pos.x + w->Size.x), y1 = int(w->Pos.y + w->Size.y);
  // "✔ Kapalı profil" in its green, the status line in its colour, the selected-tool-free buttons.
  const int yesil = say(g, x0, y0, x1, std::min(y1, y0 + 120), [](int r, int gg, int b) {
    return gg > 170 && r > 50 && r < 130 && b > 100 && b < 175;
  });
  EXPECT_GT(yesil, 15) << "the closed-profile line is green";
  EXPECT_GT(say(g, x0 + 4, y0 + 30, x1 - 4, y1 - 4, [](int r, int gg, int b) { return r < 70 && gg < 75 && b < 90; }),
            (x1 - x0) * (y1 - y0) / 4)
      << "the panel's body is drawn";

  // The suggestion ring's "Kısıt" opens it again once closed.
  s().sketcherAcik = false;
  kareler(*p, 2);
  EXPECT_FALSE(ImGui::FindWindowByName("Sketcher")->Active);
  s().sketcherAcik = true;
  kareler(*p, 2);
  EXPECT_TRUE(ImGui::FindWindowByName("Sketcher")->Active);
}

// A sketch with a constraint list makes the panel taller than the room: it ends above the ribbon
// and the status bar (the rest scrolls), so its list and exit button are not hidden under them. The
// probe is a strip of the panel's left margin just inside its bottom edge.
TEST_F(SketchPencereTest, SketcherPaneliAltCubuklarinUstundeBiter) {
  const std::vector<uint32_t> kenar = eskiz().merkezliDikdortgenEkle(0, 0, 2, 1);
  for (const uint32_t id : kenar)
    eskiz().kisitEkle(gt::Mesafe, {id}, id == kenar[0] || id == kenar[2] ? 4.0 : 2.0);
  eskiz().coz();
  kareler(*p, 4);
  ImGuiWindow* w = ImGui::FindWindowByName("Sketcher");
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->Active);
  const float alt = w->Pos.y + w->Size.y;
  const ui::Serit& serit = p->komutYuzeyleri.serit;
  ASSERT_GT(serit.sonBoyut().y, 0.0f);
  EXPECT_LE(alt, serit.sonKonum().y) << "the panel runs under the ribbon";
  const ImGuiWindow* durum = ImGui::FindWindowByName("##durum");
  ASSERT_NE(durum, nullptr);
  if (durum->Pos.x + durum->Size.x > w->Pos.x) {
    EXPECT_LE(alt, durum->Pos.y) << "the panel runs under the status bar";
  }
  EXPECT_GT(w->ScrollMax.y, 0.0f) << "the content is taller than the room and scrolls";
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "sketcher_paneli_serit_ustunde.png");
  const ImVec4 c = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
  const int r = int(c.x * 255 + 0.5f), gg = int(c.y * 255 + 0.5f), b = int(c.z * 255 + 0.5f);
  const int x0 = int(w->Pos.x) + 3, x1 = x0 + 4, y0 = int(alt) - 34, y1 = int(alt) - 14;
  EXPECT_EQ(
      say(g, x0, y0, x1, y1,
          [=](int a, int bb, int cc) { return std::abs(a - r) + std::abs(bb - gg) + std::abs(cc - b) <= 8; }),
      (x1 - x0) * (y1 - y0))
      << "pixels of the panel's bottom margin that are not its background";
}

TEST_F(SketchPencereTest, AracCubuguDegerleriOnizlenirVeAyniSekildeUygulanir) {
  ASSERT_TRUE(calistir("Çizim", "Çizgi"));
  const ImVec2 a = orta(-100, 60);
  tikla(a);
  ASSERT_EQ(s().noktalar.size(), 1u);
  const double pu = s().noktalar[0].first, pv = s().noktalar[0].second;
  // Length 3 straight up the sketch's V axis, whatever the cursor does.
  std::snprintf(s().cizimDegerleri[0], 32, "3");
  std::snprintf(s().cizimDegerleri[1], 32, "90");
  git(orta(150, 60), 3);
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "sketch_araclari.png");
  ImGuiWindow* w = ImGui::FindWindowByName("Sketch Tools###sketchtools");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Active);
  EXPECT_GT(say(g, int(w->Pos.x), int(w->Pos.y), int(w->Pos.x + w->Size.x), int(w->Pos.y + w->Size.y),
                [](int r, int gg, int b) { return r > 190 && gg > 190 && b > 190; }),
            30)
      << "the toolbar's labels are written";
  auto onizleme = [](int r, int gg, int b) { return b > 190 && gg > 170 && r < 170 && r > 60; };
  const ImVec2 orta1 = ekran(pu, pv + 1.5), imlecYolu = orta(25, 60);
  EXPECT_GT(say(g, int(orta1.x) - 3, int(orta1.y) - 3, int(orta1.x) + 4, int(orta1.y) + 4, onizleme), 0)
      << "the preview runs along the typed line";
  EXPECT_EQ(say(g, int(imlecYolu.x) - 3, int(imlecYolu.y) - 3, int(imlecYolu.x) + 4, int(imlecYolu.y) + 4, onizleme),
            0)
      << "not towards the cursor";

  // Enter in the length field applies what the preview showed.
  const ImVec2 alan = ogeyeGel("Sketch Tools###sketchtools", "##sgL", true);
  ASSERT_GE(alan.x, 0.0f);
  std::snprintf(s().cizimDegerleri[0], 32, "3");
  std::snprintf(s().cizimDegerleri[1], 32, "90");
  tikla(alan);
  tusBas(p->pencere, tus::Giris, GLFW_KEY_ENTER);
  kareler(*p, 2);
  const auto cizgiler = turden(gt::Cizgi);
  ASSERT_EQ(cizgiler.size(), 1u);
  EXPECT_NEAR(eskiz().noktaX(cizgiler[0]->id, 1), pu, 1e-9);
  EXPECT_NEAR(eskiz().noktaY(cizgiler[0]->id, 1), pv + 3.0, 1e-9);
  EXPECT_TRUE(s().noktalar.empty());
}

TEST_F(SketchPencereTest, AracCubuguKoseDegeriniUygularBildirir) {
  const uint32_t a = eskiz().cizgiEkle(-3, 0, 3, 0), b = eskiz().cizgiEkle(-3, 0, -3, 3);
  eskiz().coz();
  ASSERT_TRUE(calistir("Düzenle", "Köşe"));
  s().seciliGeometriler = {a, b};
  s().adim = 1;
  kareler(*p, 3);
  const ImVec2 alan = ogeyeGel("Sketch Tools###sketchtools", "##sdR", true);
  ASSERT_GE(alan.x, 0.0f);
  std::snprintf(s().degerMetinleri[0], 32, "1.5");
  tikla(alan);
  tusBas(p->pencere, tus::Giris, GLFW_KEY_ENTER);
  kareler(*p, 2);
  EXPECT_EQ(d().durumMesaji, "Düzenleme uygulandı");
  ASSERT_EQ(eskiz().geometriSayisi(), 3u);
  EXPECT_NEAR(eskiz().noktaX(a, 0), -1.5, 1e-6);
  EXPECT_TRUE(s().arac.empty());
}

TEST_F(SketchPencereTest, DikdortgenOlculeriPaneldenVeGorunumdenSurulurCtrlZGeriAlir) {
  // A rectangle drawn with automatic dimensions on keeps its sides axis-parallel and its sizes.
  s().otoBoyutsalKisit = true;
  ASSERT_TRUE(calistir("Çizim", "Dikdörtgen"));
  tikla(orta(-200, 40));
  tikla(orta(-40, 140));
  const auto cizgiler = turden(gt::Cizgi);
  ASSERT_EQ(cizgiler.size(), 4u);
  const uint32_t alt = cizgiler[0]->id, sag = cizgiler[1]->id, ust = cizgiler[2]->id;
  for (const uint32_t id : {alt, ust}) EXPECT_NE(kisitBul(gt::Yatay, id), nullptr);
  for (const uint32_t id : {cizgiler[3]->id, sag}) EXPECT_NE(kisitBul(gt::Dikey, id), nullptr);
  const gt::EskizKisit* en = kisitBul(gt::Mesafe, alt);
  const gt::EskizKisit* boy = kisitBul(gt::Mesafe, sag);
  ASSERT_NE(en, nullptr);
  ASSERT_NE(boy, nullptr);
  EXPECT_NEAR(en->deger, uzunluk(alt), 1e-9);
  EXPECT_EQ(eskiz().durum(), gt::AzBelirli);
  EXPECT_EQ(eskiz().dof(), 2) << "only the position is left";
  const uint32_t enId = en->id, boyId = boy->id;
  const double eskiBoy = uzunluk(sag);
  s().arac.clear();
  kareler(*p, 2);

  // Panel: the width's field takes 5 and Enter; the rectangle follows, as one undo step.
  const size_t adimlar = belge().cekirdek.geriAlYigini().boyut();
  const ImVec2 alan = olcuAlani(enId);
  ASSERT_GE(alan.x, 0.0f) << "the width's value field in the panel";
  tikla(alan);
  yaz(p->pencere, U"5");
  tusBas(p->pencere, tus::Giris, GLFW_KEY_ENTER);
  kareler(*p, 2);
  EXPECT_EQ(eskiz().kisitBul(enId)->deger, 5.0);
  EXPECT_NEAR(uzunluk(alt), 5.0, 1e-9);
  EXPECT_NEAR(uzunluk(ust), 5.0, 1e-9);
  EXPECT_NEAR(uzunluk(sag), eskiBoy, 1e-9);
  EXPECT_NEAR(eskiz().noktaY(alt, 0), eskiz().noktaY(alt, 1), 1e-9) << "still horizontal";
  EXPECT_EQ(belge().cekirdek.geriAlYigini().boyut(), adimlar + 1);
  EXPECT_EQ(d().durumMesaji, "Ölçü uygulandı · Az belirli (2 DOF)");

  // View: a double click on the height's label opens its field over the view; 2 and Enter.
  kareler(*p, 2);
  KisitEtiketKutusu k{};
  for (const KisitEtiketKutusu& e : s().etiketKutulari)
    if (e.kisit == boyId) k = e;
  ASSERT_EQ(k.kisit, boyId);
  const ImVec2 etiket((k.x0 + k.x1) * 0.5f, (k.y0 + k.y1) * 0.5f);
  saat.ilerle(std::chrono::milliseconds(400));
  tikla(etiket);
  tikla(etiket);
  EXPECT_EQ(s().olcuDuzenKisiti, boyId);
  kareler(*p, 2);
  ImGuiWindow* w = ImGui::FindWindowByName("Ölçü Değeri###sketchOlcu");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Active);
  EXPECT_TRUE(ImGui::GetIO().WantTextInput) << "the field has the keyboard";
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "sketch_olcu_alani.png");
  const int x0 = int(w->Pos.x) + 2, y0 = int(w->Pos.y) + 24, x1 = int(w->Pos.x + w->Size.x) - 2,
            y1 = int(w->Pos.y + w->Size.y) - 2;
  EXPECT_GT(say(g, x0, y0, x1, y1, [](int r, int gg, int b) { return r < 80 && gg < 85 && b < 100; }),
            (x1 - x0) * (y1 - y0) / 3)
      << "the field's window is opaque over the view";
  EXPECT_GT(say(g, x0, y0, x1, y1, [](int r, int gg, int b) { return r > 180 && gg > 180 && b > 180; }), 10)
      << "its value is written";
  yaz(p->pencere, U"2");
  tusBas(p->pencere, tus::Giris, GLFW_KEY_ENTER);
  kareler(*p, 2);
  EXPECT_EQ(s().olcuDuzenKisiti, 0u) << "Enter closes the field";
  EXPECT_NEAR(uzunluk(sag), 2.0, 1e-9);
  EXPECT_NEAR(uzunluk(alt), 5.0, 1e-9);
  EXPECT_EQ(belge().cekirdek.geriAlYigini().boyut(), adimlar + 2);

  // Escape closes a field opened again and changes nothing.
  saat.ilerle(std::chrono::milliseconds(400));
  tikla(etiket);
  tikla(etiket);
  kareler(*p, 2);
  ASSERT_EQ(s().olcuDuzenKisiti, boyId);
  yaz(p->pencere, U"9");
  tusBas(p->pencere, tus::Kacis, GLFW_KEY_ESCAPE);
  kareler(*p, 2);
  EXPECT_EQ(s().olcuDuzenKisiti, 0u);
  EXPECT_NEAR(uzunluk(sag), 2.0, 1e-9);
  EXPECT_EQ(belge().cekirdek.geriAlYigini().boyut(), adimlar + 2);

  // "Geri Al" is on inside the sketch, and Ctrl+Z takes the edits back one at a time.
  EXPECT_TRUE(belge().cekirdek.menuListesi().bul("Düzenle", "Geri Al")->etkin(belge().cekirdek));
  ctrlTus('Z', GLFW_KEY_Z);
  EXPECT_NEAR(uzunluk(sag), eskiBoy, 1e-9);
  EXPECT_NEAR(uzunluk(alt), 5.0, 1e-9);
  ctrlTus('Z', GLFW_KEY_Z);
  EXPECT_NEAR(eskiz().kisitBul(enId)->deger, uzunluk(alt), 1e-9);
  EXPECT_GT(std::fabs(uzunluk(alt) - 5.0), 0.5);
  ctrlTus('Z', GLFW_KEY_Z);
  EXPECT_TRUE(turden(gt::Cizgi).empty()) << "then the rectangle itself";
  EXPECT_EQ(s().duzenlenenSketch, d().baglam->aktifSketch()->varlik()) << "still in the sketch";
}

// The pad made from the sketch follows a width typed into the Sketcher panel, and Ctrl+Z inside the
// sketch takes both back: the editor's edit event rebuilds the feature, nothing looks at the sketch
// every frame.
TEST_F(SketchPencereTest, PaneldeDegisenOlcuyuPadIzler) {
  s().otoBoyutsalKisit = true;
  ASSERT_TRUE(calistir("Çizim", "Dikdörtgen"));
  tikla(orta(-200, 40));
  tikla(orta(-40, 140));
  const auto cizgiler = turden(gt::Cizgi);
  ASSERT_EQ(cizgiler.size(), 4u);
  const uint32_t alt = cizgiler[0]->id, sag = cizgiler[1]->id;
  const gt::EskizKisit* en = kisitBul(gt::Mesafe, alt);
  ASSERT_NE(en, nullptr);
  const uint32_t enId = en->id;
  s().arac.clear();
  parca::PartDesignSistemi& pd = belge().partDesign;
  const VarlikId pad = pd.featureEkle("pad", s().duzenlenenSketch, VARLIK_YOK);
  ASSERT_NE(pad, VARLIK_YOK);
  pd.parametreAyarla(pad, "uzunluk", 3.0);
  kareler(*p, 2);
  auto hacim = [&] {
    const Dugum* n = belge().sahne.dugum(pd.featureBul(pad)->sonuc());
    return n && n->govde && n->govde->gecerli() ? n->govde->hacim() : 0.0;
  };
  const double en0 = uzunluk(alt), boy = uzunluk(sag);
  ASSERT_GT(std::fabs(en0 - 5.0), 0.1);
  EXPECT_NEAR(hacim(), en0 * boy * 3.0, 1e-6);

  const ImVec2 alan = olcuAlani(enId);
  ASSERT_GE(alan.x, 0.0f) << "the width's value field in the panel";
  tikla(alan);
  yaz(p->pencere, U"5");
  tusBas(p->pencere, tus::Giris, GLFW_KEY_ENTER);
  kareler(*p, 2);
  ASSERT_NEAR(uzunluk(alt), 5.0, 1e-9);
  EXPECT_NEAR(hacim(), 5.0 * boy * 3.0, 1e-6);

  ctrlTus('Z', GLFW_KEY_Z);
  EXPECT_NEAR(uzunluk(alt), en0, 1e-9);
  EXPECT_NEAR(hacim(), en0 * boy * 3.0, 1e-6);
}

// Ctrl+A in the constraint list's value field selects its text, wherever the cursor stands, so
// "20" typed over "2.00" gives 20. The Ctrl comes only in the key messages, as from any source that
// is not GLFW's own key table.
TEST_F(SketchPencereTest, KisitListesindeCtrlADegeriSecerYazilanYerineGecer) {
  const uint32_t cizgi = eskiz().cizgiEkle(-1, 1, 1, 1);
  const uint32_t kisit = eskiz().kisitEkle(gt::Mesafe, {cizgi}, 2.0);
  eskiz().coz();
  kareler(*p, 2);
  const struct {
    const char* ad;
    int32_t tus;
    int glfw;
  } imlecler[] = {{"End", tus::Son, GLFW_KEY_END}, {"Home", tus::Bas, GLFW_KEY_HOME}};
  for (const auto& imlec : imlecler) {
    SCOPED_TRACE(imlec.ad);
    const ImVec2 alan = olcuAlani(kisit);
    ASSERT_GE(alan.x, 0.0f) << "the dimension's value field in the panel";
    tikla(alan);
    ASSERT_TRUE(ImGui::GetIO().WantTextInput) << "the field has the keyboard";
    // The click selected the text; the cursor key leaves a bare cursor in it, as a click inside the
    // text does.
    tusBas(p->pencere, imlec.tus, imlec.glfw);
    kareler(*p, 1);
    ctrlTus('A', GLFW_KEY_A);
    EXPECT_FALSE(ImGui::GetIO().KeyCtrl) << "Ctrl is up again";
    yaz(p->pencere, U"20");
    kareler(*p, 1);
    tusBas(p->pencere, tus::Giris, GLFW_KEY_ENTER);
    kareler(*p, 2);
    EXPECT_EQ(eskiz().kisitBul(kisit)->deger, 20.0);
    EXPECT_NEAR(uzunluk(cizgi), 20.0, 1e-9);
    // Back to 2 for the next cursor place.
    eskizOlcuAyarla(belge().cekirdek, d().baglam->aktifSketch()->varlik(), kisit, 2.0);
    kareler(*p, 2);
    ASSERT_NEAR(uzunluk(cizgi), 2.0, 1e-9);
  }
}

TEST_F(SketchPencereTest, YatayVeDikeyAyniCizgideCeliskiliBildirilirCizgiKalir) {
  const uint32_t c = eskiz().cizgiEkle(-3, -1, 2, 2);
  eskiz().coz();
  kareler(*p, 1);
  s().seciliGeometriler = {c};
  ASSERT_TRUE(calistir("Kısıt", "Yatay"));
  EXPECT_EQ(eskiz().durum(), gt::AzBelirli);
  const std::vector<double> yatayda = eskiz().parametreler();
  s().seciliGeometriler = {c};
  ASSERT_TRUE(calistir("Kısıt", "Dikey"));
  EXPECT_EQ(eskiz().durum(), gt::Celiskili);
  EXPECT_EQ(d().durumMesaji, "Çelişkili kısıt: Dikey · Çizgi #" + std::to_string(c));
  EXPECT_EQ(eskiz().parametreler(), yatayda) << "the line keeps its length";
  EXPECT_GT(uzunluk(c), 4.0);

  // The panel's status line says so in red.
  kareler(*p, 3);
  ImGuiWindow* w = ImGui::FindWindowByName("Sketcher");
  ASSERT_NE(w, nullptr);
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "sketch_celiskili.png");
  EXPECT_GT(say(g, int(w->Pos.x), int(w->Pos.y) + 20, int(w->Pos.x + w->Size.x), int(w->Pos.y) + 70,
                [](int r, int gg, int b) { return r > 200 && gg < 120 && b < 120; }),
            10)
      << "\"● Çelişkili\" in red";

  // Undo takes the vertical constraint back and the sketch solves normally again.
  ctrlTus('Z', GLFW_KEY_Z);
  EXPECT_EQ(eskiz().durum(), gt::AzBelirli);
  EXPECT_EQ(eskiz().kisitSayisi(), 1u);
}

// A turned part's half profile drawn by clicks, held on the sketch's origin and axis from the panel,
// fully determined by two dimensions typed in the panel; changing them moves only the free side,
// and the shaft made of it has the volume of its cylinder. A dimension that does not fit is named.
TEST_F(SketchPencereTest, MilProfiliEksendeTutulurOlculeriDegisirCelisenKisitAdlandirilir) {
  // A new, empty sketch opens on the grid's area, not a hundred pixels to the millimetre.
  const float ilkOlcek = pikselMm();
  EXPECT_GT(ilkOlcek, 8.0f);
  EXPECT_LT(ilkOlcek, 40.0f);

  // The profile, drawn a little off the axis as a person draws it.
  ASSERT_TRUE(calistir("Çizim", "Dikdörtgen"));
  tikla(ekran(1.2, 0.7));
  tikla(ekran(13.1, 6.3));
  tikla(orta(0, 0), pm::SagBasildi);
  const auto cizgiler = turden(gt::Cizgi);
  ASSERT_EQ(cizgiler.size(), 4u);
  const uint32_t alt = cizgiler[0]->id, ust = cizgiler[2]->id, sol = cizgiler[3]->id;
  ASSERT_EQ(eskiz().durum(), gt::AzBelirli);
  ASSERT_EQ(eskiz().dof(), 4);

  // The origin and axes are drawn while the sketch is edited, and the origin lights up under the
  // pointer.
  git(ekran(0, 0), 2);
  EXPECT_EQ(s().uzerindekiNokta, (EskizNoktaSecimi{0, ESKIZ_ORIJIN}));
  ustePlanaAl(*p);
  Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "sketch_orijin_eksenler.png");
  const ImVec2 xEkseni = ekran(-4, 0), yEkseni = ekran(0, -4);
  EXPECT_GT(say(g, int(xEkseni.x) - 3, int(xEkseni.y) - 3, int(xEkseni.x) + 4, int(xEkseni.y) + 4,
                [](int r, int gg, int b) { return r > 150 && gg < 130 && b < 130; }),
            0)
      << "the X axis in red";
  EXPECT_GT(say(g, int(yEkseni.x) - 3, int(yEkseni.y) - 3, int(yEkseni.x) + 4, int(yEkseni.y) + 4,
                [](int r, int gg, int b) { return gg > 150 && r < 130 && b < 150; }),
            0)
      << "the Y axis in green";

  // The corner, then the origin with Ctrl, then "∘": the corner goes onto the origin.
  tikla(ekran(1.2, 0.7));
  ASSERT_EQ(s().seciliNoktalar, (std::vector<EskizNoktaSecimi>{{alt, 0}}));
  ctrlTikla(ekran(0, 0));
  ASSERT_EQ(s().seciliNoktalar.size(), 2u);
  ASSERT_TRUE(kisitDugmesi("∘", 5));
  const gt::EskizKisit& cakisik = eskiz().kisitlar().back();
  EXPECT_EQ(cakisik.tip, gt::Cakisik);
  EXPECT_EQ(cakisik.elemanlar, std::vector<uint32_t>{alt});
  EXPECT_EQ(cakisik.roller, std::vector<int>{0});
  EXPECT_TRUE(s().seciliNoktalar.empty());
  EXPECT_EQ(d().durumMesaji, "Az belirli — 2 DOF");
  EXPECT_NEAR(eskiz().noktaX(alt, 0), 0.0, 1e-9);
  EXPECT_NEAR(eskiz().noktaY(alt, 1), 0.0, 1e-9) << "the axis line lies on the sketch's X axis";

  // The axis line, lying on the X axis, is picked rather than the axis; so is the left side on the
  // Y axis. Each gets its length from "↦".
  kareler(*p, 2);
  tikla(ekran(3.0, 0.0));
  ASSERT_EQ(s().seciliGeometriler, std::vector<uint32_t>{alt});
  EXPECT_TRUE(s().seciliNoktalar.empty());
  ASSERT_TRUE(kisitDugmesi("↦", 6));
  const uint32_t boy = eskiz().kisitlar().back().id;
  tikla(ekran(0.0, 1.5));
  ASSERT_EQ(s().seciliGeometriler, std::vector<uint32_t>{sol});
  ASSERT_TRUE(kisitDugmesi("↦", 6));
  const uint32_t yaricap = eskiz().kisitlar().back().id;
  EXPECT_EQ(eskiz().durum(), gt::TamBelirli);
  EXPECT_EQ(d().durumMesaji, "Sketch tam belirli");
  EXPECT_EQ(durumMetni(eskiz()), "Tam belirli");
  std::vector<ui::AgacRozeti> rozetler;
  const VarlikId sketch = d().baglam->aktifSketch()->varlik();
  gorunumBul<GorunumSaglayici>(belge().cekirdek.dunya(), sketch)->rozetler(belge().cekirdek.dunya(), rozetler);
  ASSERT_EQ(rozetler.size(), 1u);
  EXPECT_EQ(rozetler[0].metin, "\u2713") << "the tree marks the sketch fully determined";

  // Length 60, radius 15, typed in the panel; F frames the whole profile.
  olcuYaz(boy, U"60");
  olcuYaz(yaricap, U"15");
  EXPECT_EQ(eskiz().durum(), gt::TamBelirli);
  tusBas(p->pencere, 'F', GLFW_KEY_F);
  kareler(*p, 1);
  kameraHedefte();
  EXPECT_TRUE(gorunumde(ekran(0, 0)) && gorunumde(ekran(60, 15)) && gorunumde(ekran(0, 15)))
      << "F shows the whole sketch";
  EXPECT_LT(pikselMm(), ilkOlcek);

  // The shaft about the sketch's X axis: a cylinder r 15, length 60.
  parca::PartDesignSistemi& pd = belge().partDesign;
  const VarlikId shaft = pd.featureEkle("shaft", sketch, VARLIK_YOK);
  pd.parametreAyarla(shaft, "eksen", 0);
  pd.onayla(shaft);
  auto hacim = [&] {
    gorevleriBekle(*p);
    kareler(*p, 2);
    const Dugum* n = belge().sahne.dugum(pd.featureBul(shaft)->sonuc());
    return n && n->govde && n->govde->gecerli() ? n->govde->hacim() : 0.0;
  };
  const double pi = std::numbers::pi;
  EXPECT_EQ(pd.featureBul(shaft)->hata(), "");
  EXPECT_NEAR(hacim(), pi * 15 * 15 * 60, 1e-6);  // 42411.5008

  // Radius 18, then length 80: only the free side moves, the axis stays on the axis.
  olcuYaz(yaricap, U"18");
  olcuYaz(boy, U"80");
  EXPECT_EQ(eskiz().durum(), gt::TamBelirli);
  for (int rol : {0, 1}) EXPECT_NEAR(eskiz().noktaY(alt, rol), 0.0, 1e-9) << "axis end " << rol;
  EXPECT_NEAR(eskiz().noktaX(alt, 0), 0.0, 1e-9);
  EXPECT_NEAR(eskiz().noktaX(alt, 1), 80.0, 1e-9);
  EXPECT_NEAR(eskiz().noktaY(ust, 0), 18.0, 1e-9);
  EXPECT_EQ(pd.featureBul(shaft)->hata(), "");
  EXPECT_NEAR(hacim(), pi * 18 * 18 * 80, 1e-6);  // 81430.0816

  // A length on the top line is redundant: named in the status bar, red in the list and the view.
  tusBas(p->pencere, 'F', GLFW_KEY_F);
  kareler(*p, 1);
  kameraHedefte();
  tikla(ekran(20, 18));
  ASSERT_EQ(s().seciliGeometriler, std::vector<uint32_t>{ust});
  ASSERT_TRUE(kisitDugmesi("↦", 6));
  const uint32_t fazla = eskiz().kisitlar().back().id;
  EXPECT_EQ(eskiz().durum(), gt::AsiriBelirli);
  EXPECT_EQ(d().durumMesaji, "Aşırı belirli (fazla kısıt): Mesafe 80.00 · Çizgi #" + std::to_string(ust));
  paneliKaydir(-30.0f);  // the list in sight; it brings the red row into view itself
  git(orta(-300, 200), 3);
  ustePlanaAl(*p);
  g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "sketch_fazla_kisit.png");
  auto kirmizi = [](int r, int gg, int b) { return r > 200 && gg < 120 && b < 120; };
  const KisitEtiketKutusu* kutu = nullptr;
  for (const KisitEtiketKutusu& k : s().etiketKutulari)
    if (k.kisit == fazla) kutu = &k;
  ASSERT_NE(kutu, nullptr);
  EXPECT_GT(say(g, int(kutu->x0) - 1, int(kutu->y0) - 1, int(kutu->x1) + 2, int(kutu->y1) + 2, kirmizi), 10)
      << "the label in the view is red";
  ImGuiWindow* liste = kisitListesi();
  ASSERT_NE(liste, nullptr);
  EXPECT_GT(say(g, int(liste->Pos.x), int(liste->Pos.y), int(liste->Pos.x + liste->Size.x),
                int(liste->Pos.y + liste->Size.y), kirmizi),
            10)
      << "its row in the panel's list is red";
  for (uint32_t k : {boy, yaricap}) {
    for (const KisitEtiketKutusu& e : s().etiketKutulari) {
      if (e.kisit == k) {
        EXPECT_EQ(say(g, int(e.x0), int(e.y0), int(e.x1), int(e.y1), kirmizi), 0) << "the sound ones are not";
      }
    }
  }

  // Then a value the profile cannot take: the geometry stays, the dimension is named.
  const std::vector<double> once = eskiz().parametreler();
  olcuYaz(fazla, U"50");
  EXPECT_EQ(eskiz().durum(), gt::Celiskili);
  EXPECT_EQ(eskiz().sonSonuc().sorunluKisitlar, std::vector<uint32_t>{fazla});
  EXPECT_EQ(d().durumMesaji,
            "Ölçü uygulanamadı: Çelişkili (Mesafe 50.00 · Çizgi #" + std::to_string(ust) + ") — geometri yerinde kaldı");
  EXPECT_EQ(eskiz().parametreler(), once);
}

// Picking in a sketch works within a few pixels whatever the zoom; geometry lying on an axis wins
// over the axis, and the axis itself is picked where no geometry lies; a sketch opened again is
// framed on its geometry.
TEST_F(SketchPencereTest, SecimBirkacPikseldeHerYakinliktaEksenUzerindekiGeometriKazanir) {
  const uint32_t cizgi = eskiz().cizgiEkle(2, 3, 8, 3);
  const uint32_t eksende = eskiz().cizgiEkle(-6, 0, -1, 0);
  eskiz().coz();
  Kamera& k = belge().kamera;
  for (const float carpan : {1.0f, 6.0f}) {
    SCOPED_TRACE(carpan);
    k.durumAyarla(k.hedefYon(), k.hedefMerkez(), k.hedefMesafe() * carpan, k.fovDerece(), k.ortografik());
    kareler(*p, 2);
    git(orta(-300, 200), 1);
    saat.ilerle(std::chrono::milliseconds(400));  // no double click with the last one
    const ImVec2 q = ekran(5, 3);
    tikla(ImVec2(q.x, q.y - 5.0f));
    EXPECT_EQ(s().seciliGeometriler, std::vector<uint32_t>{cizgi}) << "5 px off the line";
    saat.ilerle(std::chrono::milliseconds(400));
    tikla(ImVec2(q.x, q.y - 14.0f));
    EXPECT_TRUE(s().seciliGeometriler.empty()) << "14 px off: nothing";
    saat.ilerle(std::chrono::milliseconds(400));
    tikla(ekran(-3.5, 0));
    EXPECT_EQ(s().seciliGeometriler, std::vector<uint32_t>{eksende}) << "the line on the axis, not the axis";
    EXPECT_TRUE(s().seciliNoktalar.empty());
    saat.ilerle(std::chrono::milliseconds(400));
    const ImVec2 x = ekran(3.0, 0);
    tikla(ImVec2(x.x, x.y + 3.0f));
    EXPECT_EQ(s().seciliNoktalar, (std::vector<EskizNoktaSecimi>{{0, ESKIZ_X_EKSENI}})) << "the bare axis";
    EXPECT_TRUE(s().seciliGeometriler.empty());
    saat.ilerle(std::chrono::milliseconds(400));
  }

  // Left, the view zoomed far out, and opened again: framed on the two lines.
  const VarlikId sketch = d().baglam->aktifSketch()->varlik();
  ASSERT_TRUE(calistir("Sketch", "Sketch'ten Çık"));
  k.durumAyarla(k.hedefYon(), k.hedefMerkez(), 5000.0f, k.fovDerece(), k.ortografik());
  d().baglam->sketchAc(sketch);
  kameraHedefte();
  const ImVec2 a = ekran(-6, 0), b = ekran(8, 3);
  EXPECT_TRUE(gorunumde(a) && gorunumde(b));
  EXPECT_GT(std::fabs(b.x - a.x), d().gorunumGenislik * 0.3f) << "the geometry fills the view";
}

}  // namespace
}  // namespace zerka

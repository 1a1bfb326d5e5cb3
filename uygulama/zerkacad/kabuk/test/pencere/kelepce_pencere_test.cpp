// A pipe clamp made in the real window from end to end: two circles and a rectangle drawn with the
// pointer, trimmed with "Hızlı Kırp" to a closed half ring with flanges, fully determined from the
// panel, padded, drilled twice and filleted; its inner radius and flanges changed in the panel with
// pad, holes and fillet following, a change taken back and forth with Ctrl+Z and Ctrl+Y, saved and
// opened again, and changed once more in the opened document. Each volume is checked against the
// clamp's volume worked out by hand.
#include <unistd.h>

#include <filesystem>

#include "sketch_fikstur.h"
#include "zerka/kabuk/dosya_diyalogu.h"

namespace zerka {
namespace {

using namespace pencere_test;

constexpr double PI = std::numbers::pi;
constexpr double R_DIS = 28, KALINLIK = 8, PAD = 25;
constexpr double DELIK_CAP = 6.6, FILLET = 2;

// The clamp's profile, by hand: the half ring between the inner radius and 28, and on each side the
// flange, the part of the 8 mm strip along the diameter outside the outer circle (its sides `sag` and
// `sol` from the centre): 8 times (side - 28) plus the sliver between the circle and x = 28,
// s = 28·8 − (8/2)·√(28² − 8²) − (28²/2)·asin(8/28).
double profilAlani(double rIc, double sag, double sol) {
  const double serit = R_DIS * KALINLIK - KALINLIK / 2 * std::sqrt(R_DIS * R_DIS - KALINLIK * KALINLIK) -
                       R_DIS * R_DIS / 2 * std::asin(KALINLIK / R_DIS);
  return PI / 2 * (R_DIS * R_DIS - rIc * rIc) + KALINLIK * (sag - R_DIS + sol - R_DIS) + 2 * serit;
}
// The padded clamp less two bolt holes through the flanges (Ø6.6, 8 deep each) and less the fillet
// of one flange's outer top edge along the pad (R2: (1 − π/4)·R²·25).
double hacim(double rIc, double sag, double sol, int delik, bool fillet) {
  return PAD * profilAlani(rIc, sag, sol) - delik * PI * DELIK_CAP * DELIK_CAP / 4 * KALINLIK -
         (fillet ? (1 - PI / 4) * FILLET * FILLET * PAD : 0.0);
}

using KelepcePencereTest = SketchPencereTest;

TEST_F(KelepcePencereTest, KirpilanKelepceOlculeriDegisincePadDelikVeFilletIzler) {
  const std::filesystem::path klasor =
      std::filesystem::path(::testing::TempDir()) / ("zerka_kelepce_" + std::to_string(::getpid()));
  std::filesystem::create_directories(klasor);
  struct Temizle {
    std::filesystem::path klasor;
    ~Temizle() {
      dosyaSecimKancasi() = nullptr;
      std::error_code h;
      std::filesystem::remove_all(klasor, h);
    }
  } temizle{klasor};
  const std::string yol = (klasor / "kelepce.zerkacad").string();
  dosyaSecimKancasi() = [&](const DosyaSecimIstegi&) { return yol; };

  // Room for the 86 mm clamp; points snap to the millimetre grid, as the person had it.
  olcekAyarla(7.0f);
  s().izgaraYakala = true;

  // Two circles about the origin, R20 and R28, and the strip along their diameter, 86 x 8.
  ASSERT_TRUE(calistir("Çizim", "Daire"));
  for (const double r : {20.0, 28.0}) {
    noktayaTikla(0, 0);
    noktayaTikla(r, 0);
  }
  ASSERT_TRUE(calistir("Çizim", "Dikdörtgen"));
  noktayaTikla(-43, 0);
  noktayaTikla(43, 8);
  tikla(orta(0, 0), pm::SagBasildi);
  ASSERT_EQ(turden(gt::Daire).size(), 2u);
  ASSERT_EQ(turden(gt::Cizgi).size(), 4u);
  const uint32_t ic = turden(gt::Daire)[0]->id, dis = turden(gt::Daire)[1]->id;
  const uint32_t alt = turden(gt::Cizgi)[0]->id, sag = turden(gt::Cizgi)[1]->id,
                 sol = turden(gt::Cizgi)[3]->id;
  EXPECT_DOUBLE_EQ(eskiz().parametreOku(eskiz().geometriBul(ic)->yaricap), 20.0);
  EXPECT_DOUBLE_EQ(eskiz().parametreOku(eskiz().geometriBul(dis)->yaricap), 28.0);

  // Trimmed to the half ring with flanges: the circles' lower halves, the outer circle inside the
  // strip, the strip's top over the ring and its bottom under it.
  ASSERT_TRUE(calistir("Düzenle", "Hızlı Kırp (Silgi)"));
  const double a = 0.14;
  for (const auto& [u, v] : {std::pair{0.0, -20.0},
                             {0.0, -28.0},
                             {28 * std::cos(a), 28 * std::sin(a)},
                             {-28 * std::cos(a), 28 * std::sin(a)},
                             {22.0, 8.0},
                             {0.0, 8.0},
                             {-22.0, 8.0},
                             {0.0, 0.0}}) {
    noktayaTikla(u, v);
    EXPECT_EQ(d().durumMesaji, "Uygulandı — devam edebilirsiniz") << u << " " << v;
  }
  tikla(orta(0, 0), pm::SagBasildi);
  ASSERT_EQ(eskiz().geometriSayisi(), 8u);
  EXPECT_EQ(profilDurumu(eskiz()), 2) << "✔ Kapalı profil";
  EXPECT_EQ(eskiz().durum(), gt::AzBelirli);
  // The circles' centre snapped to the origin and is held there.
  EXPECT_EQ(eskiz().dof(), 6) << "two radii, the strip's place and height, the two flanges";

  // Fully determined from the panel: the radii, the bottom on the X axis, the height, and each
  // flange's outer side 43 from the Y axis.
  auto eksenle = [&](double u, double v, double eu, double ev, const char* dugme, int sira) {
    noktayaTikla(u, v);
    noktayaCtrlTikla(eu, ev);
    ASSERT_EQ(s().seciliNoktalar.size(), 2u) << u << " " << v;
    ASSERT_TRUE(kisitDugmesi(dugme, sira));
  };
  noktayaTikla(0, 20);
  ASSERT_EQ(s().seciliGeometriler, std::vector<uint32_t>{ic});
  ASSERT_TRUE(kisitDugmesi("⌀", 7));
  const uint32_t icYaricap = eskiz().kisitlar().back().id;
  noktayaTikla(0, 28);
  ASSERT_TRUE(kisitDugmesi("⌀", 7));
  eksenle(-43, 0, -10, 0, "∘", 5);
  noktayaTikla(-43, 4);
  ASSERT_EQ(s().seciliGeometriler, std::vector<uint32_t>{sol});
  ASSERT_TRUE(kisitDugmesi("↦", 6));
  eksenle(43, 0, 0, 12, "↦", 6);
  const uint32_t sagKanat = eskiz().kisitlar().back().id;
  EXPECT_EQ(gt::kisitTanimi(eskiz(), eskiz().kisitlar().back()),
            "Yatay Mesafe 43.00 · Çizgi #" + std::to_string(sag) + " başı, Y ekseni");
  eksenle(-43, 0, 0, 12, "↦", 6);
  const uint32_t solKanat = eskiz().kisitlar().back().id;
  EXPECT_EQ(eskiz().durum(), gt::TamBelirli);
  EXPECT_EQ(d().durumMesaji, "Sketch tam belirli");
  kareler(*p, 2);
  ustePlanaAl(*p);
  Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "kelepce_sketch.png");
  // The fully determined profile is drawn in its green: on the outer arc's top and a flange.
  auto yesil = [](int r, int gg, int b) { return gg > 180 && r < 130 && b < 150; };
  for (const auto& [u, v] : {std::pair{0.0, 28.0}, {35.0, 8.0}}) {
    const ImVec2 q = ekran(u, v);
    EXPECT_GT(say(g, int(q.x) - 3, int(q.y) - 3, int(q.x) + 4, int(q.y) + 4, yesil), 0) << u << " " << v;
  }

  // Padded 25 mm: 21,233.9 mm³.
  ASSERT_TRUE(calistir("Feature", "Pad (Kabartma)"));
  const VarlikId pad = pd().bekleyen();
  ASSERT_NE(pad, VARLIK_YOK);
  pd().parametreDuzenle(pad, "uzunluk", PAD);
  ASSERT_TRUE(pencereDugmesi("###feat_" + std::to_string(pad), "✔ Tamam"));
  EXPECT_NEAR(sonHacim(), hacim(20, 43, 43, 0, false), 1e-6);  // 21233.9
  EXPECT_NEAR(hacim(20, 43, 43, 0, false), 21233.9, 0.05);

  // A bolt hole down through each flange, 35.5 from the centre, halfway along the pad.
  ASSERT_TRUE(calistir("Sketch", "Sketch'ten Çık"));
  for (const double x : {35.5, -35.5}) {
    ASSERT_TRUE(calistir("Feature", "Hole (Delik)"));
    const VarlikId delik = pd().bekleyen();
    ASSERT_NE(delik, VARLIK_YOK);
    const std::pair<const char*, double> degerler[] = {
        {"tip", 0},     {"konumX", x}, {"konumY", KALINLIK}, {"konumZ", 12.5}, {"eksenX", 0},
        {"eksenY", -1}, {"eksenZ", 0}, {"cap", DELIK_CAP},   {"derinlik", 10}, {"vDip", 0}};
    for (const auto& [anahtar, deger] : degerler) pd().parametreDuzenle(delik, anahtar, deger);
    ASSERT_TRUE(pencereDugmesi("###feat_" + std::to_string(delik), "✔ Tamam"));
  }
  EXPECT_NEAR(sonHacim(), hacim(20, 43, 43, 2, false), 1e-6) << hatalar();

  // The right flange's outer top edge, along the pad, rounded R2 in the pop-up.
  Kamera& k = belge().kamera;
  k.durumAyarla(standartGorunumDonusu(6), {0, 0, 12.5f}, 160.0f, 45.0f, false);
  kareler(*p, 3);
  ASSERT_TRUE(calistir("İşlem", "Kenar Yuvarlat (3B)"));
  const ImVec2 kenar = dunyaEkrani({43.0f, 8.0f, 18.0f});
  git(kenar, 4);
  saat.ilerle(std::chrono::milliseconds(400));
  tikla(kenar);
  ASSERT_EQ(belge().sahne.secim().size(), 1u);
  std::snprintf(d().pahDegeri, sizeof d().pahDegeri, "%s", "2");
  ImGuiWindow* w = ImGui::FindWindowByName("Kenar Yuvarlat (3B)");
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(pencereDugmesi("Kenar Yuvarlat (3B)", "Uygula"));
  EXPECT_EQ(d().durumMesaji, "Kenar yuvarlatıldı");
  EXPECT_NEAR(sonHacim(), hacim(20, 43, 43, 2, true), 1e-6) << hatalar();
  ustePlanaAl(*p);
  pngKaydet(ekranGoruntusu(p->pencere), "kelepce_parca.png");
  // The pop-up closed with its title bar's close box.
  const ImGuiStyle& stil = ImGui::GetStyle();
  saat.ilerle(std::chrono::milliseconds(400));
  tikla(ImVec2(w->Pos.x + w->Size.x - stil.FramePadding.x - ImGui::GetFontSize() * 0.5f,
               w->Pos.y + stil.FramePadding.y + ImGui::GetFontSize() * 0.5f));
  ASSERT_FALSE(d().pahKutusuAcik);

  // Back in the sketch: R20 -> 22, then each flange 15 -> 20, typed in the panel. The profile stays
  // closed and fully determined; pad, holes and fillet follow.
  d().baglam->sketchAc(pd().featureBul(pad)->sketch());
  olcekAyarla(7.0f);
  olcuYaz(icYaricap, U"22");
  EXPECT_EQ(eskiz().durum(), gt::TamBelirli) << d().durumMesaji;
  EXPECT_EQ(profilDurumu(eskiz()), 2) << "✔ Kapalı profil";
  EXPECT_NEAR(sonHacim(), hacim(22, 43, 43, 2, true), 1e-6) << hatalar();
  olcuYaz(sagKanat, U"48");
  olcuYaz(solKanat, U"48");
  EXPECT_EQ(eskiz().durum(), gt::TamBelirli) << d().durumMesaji;
  EXPECT_EQ(profilDurumu(eskiz()), 2);
  EXPECT_NEAR(sonHacim(), hacim(22, 48, 48, 2, true), 1e-6) << hatalar();
  EXPECT_NEAR(eskiz().noktaX(alt, 1), -22.0, 1e-9) << "the bottom's left piece ends on the inner arc";

  // Ctrl+Z takes the left flange back to 15, Ctrl+Y gives it again.
  ctrlTus('Z', GLFW_KEY_Z);
  EXPECT_NEAR(sonHacim(), hacim(22, 48, 43, 2, true), 1e-6) << hatalar();
  ctrlTus('Y', GLFW_KEY_Y);
  EXPECT_NEAR(sonHacim(), hacim(22, 48, 48, 2, true), 1e-6) << hatalar();

  // Saved with Ctrl+S, opened again: the same part; the opened sketch still follows its dimensions.
  ASSERT_TRUE(calistir("Sketch", "Sketch'ten Çık"));
  const std::string program = pencereBasligi(true).baslik;
  ctrlTus('S', GLFW_KEY_S);
  for (int i = 0; i < 400 && p->pencere.baslik() != "kelepce — " + program; ++i) kareler(*p, 1);
  ASSERT_EQ(p->pencere.baslik(), "kelepce — " + program);
  const VarlikId eskiPad = pad;
  ASSERT_TRUE(calistir("Dosya", "Aç (.zerkacad)..."));
  for (int i = 0; i < 400 && !(pd().featurelar().size() == 3 && pd().featurelar()[0] != eskiPad); ++i)
    kareler(*p, 1);
  ASSERT_EQ(pd().featurelar().size(), 3u) << "the document did not open again";
  EXPECT_NEAR(sonHacim(), hacim(22, 48, 48, 2, true), 1e-6) << hatalar();
  d().baglam->sketchAc(pd().featureBul(pd().featurelar()[0])->sketch());
  olcekAyarla(7.0f);
  EXPECT_EQ(eskiz().coz().durum, gt::TamBelirli);
  olcuYaz(icYaricap, U"20");
  EXPECT_EQ(profilDurumu(eskiz()), 2);
  EXPECT_NEAR(sonHacim(), hacim(20, 48, 48, 2, true), 1e-6) << hatalar();
  ustePlanaAl(*p);
  g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "kelepce_acildi.png");
  const ImVec2 q = ekran(0, 20);
  EXPECT_GT(say(g, int(q.x) - 3, int(q.y) - 3, int(q.x) + 4, int(q.y) + 4, yesil), 0)
      << "the inner arc at R20";
}

}  // namespace
}  // namespace zerka

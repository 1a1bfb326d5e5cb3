// A stepped shaft with a keyway made in the real window from end to end: its half profile drawn
// line by line beside the sketch's Y axis, held level and upright, its step radii dimensioned from
// the axis (a corner and the Y axis) and across (the two parallel lines), its lengths given; turned
// about the Y axis, the keyway pocketed from a sketch on the ZX plane, the shoulder's edge filleted;
// radii and length changed in the panel with the keyway and the fillet following, a change taken
// back and forth with Ctrl+Z and Ctrl+Y, saved and opened again. Each volume is the shaft's volume
// worked out by hand.
#include <unistd.h>

#include <filesystem>

#include "sketch_fikstur.h"
#include "zerka/kabuk/dosya_diyalogu.h"

namespace zerka {
namespace {

using namespace pencere_test;

constexpr double PI = std::numbers::pi;
constexpr double OMUZ = 60;                    // length of the wide step
constexpr double KANAL_EN = 8, KANAL_ALT = 8;  // the keyway: 8 wide, its floor 8 from the axis
constexpr double KANAL_BOY = 30, FILLET = 1;

// By hand: the two cylinders, less the keyway (30 long; its section the part of the wide step's
// circle over the floor within ±4: 2·∫₀⁴ √(r² − z²) dz − 8·8), less the fillet of the shoulder's
// outer edge (the section (1 − π/4)·R², turned about the axis at r − R·(10 − 3π)/(12 − 3π)).
double hacim(double r1, double r2, double boy, bool kanal, bool fillet) {
  double v = PI * (r1 * r1 * OMUZ + r2 * r2 * (boy - OMUZ));
  const double z = KANAL_EN / 2;
  const double kesit =
      2 * (z / 2 * std::sqrt(r1 * r1 - z * z) + r1 * r1 / 2 * std::asin(z / r1)) - KANAL_EN * KANAL_ALT;
  if (kanal) v -= KANAL_BOY * kesit;
  const double agirlik = r1 - FILLET * (10 - 3 * PI) / (12 - 3 * PI);
  if (fillet) v -= 2 * PI * agirlik * (1 - PI / 4) * FILLET * FILLET;
  return v;
}

class MilPencereTest : public SketchPencereTest {
 protected:
  // The lines at these sketch points selected, one click and Ctrl-clicks.
  void cizgileriSec(std::initializer_list<std::pair<double, double>> noktalar) {
    bool ilk = true;
    for (const auto& [u, v] : noktalar) {
      if (ilk)
        noktayaTikla(u, v);
      else
        noktayaCtrlTikla(u, v);
      ilk = false;
    }
  }
};

TEST_F(MilPencereTest, KademeliMilEksendenVeParalelCizgilerleOlculurKamaKanaliVeFilletIzler) {
  const std::filesystem::path klasor =
      std::filesystem::path(::testing::TempDir()) / ("zerka_mil_" + std::to_string(::getpid()));
  std::filesystem::create_directories(klasor);
  struct Temizle {
    std::filesystem::path klasor;
    ~Temizle() {
      dosyaSecimKancasi() = nullptr;
      std::error_code h;
      std::filesystem::remove_all(klasor, h);
    }
  } temizle{klasor};
  const std::string yol = (klasor / "mil.zerkacad").string();
  dosyaSecimKancasi() = [&](const DosyaSecimIstegi&) { return yol; };

  // The half profile, line by line on the millimetre grid: Ø24 for 60, then Ø14 to 100.
  bak(6, 50, 4.0f);
  s().izgaraYakala = true;
  ASSERT_TRUE(calistir("Çizim", "Çizgi"));
  const std::pair<double, double> kose[] = {{0, 0}, {12, 0}, {12, 60}, {7, 60}, {7, 100}, {0, 100}, {0, 0}};
  for (size_t i = 0; i + 1 < std::size(kose); ++i) {
    noktayaTikla(kose[i].first, kose[i].second);
    noktayaTikla(kose[i + 1].first, kose[i + 1].second);
  }
  tikla(orta(0, 0), pm::SagBasildi);
  const auto cizgiler = turden(gt::Cizgi);
  ASSERT_EQ(cizgiler.size(), 6u);
  const uint32_t genis = cizgiler[1]->id, dar = cizgiler[3]->id, eksen = cizgiler[5]->id;
  EXPECT_EQ(profilDurumu(eskiz()), 2);

  // Level and upright from the panel, the axis's foot on the origin.
  cizgileriSec({{6, 0}, {9.5, 60}, {3.5, 100}});
  ASSERT_TRUE(kisitDugmesi("H", 0));
  cizgileriSec({{12, 30}, {7, 80}, {0, 50}});
  ASSERT_TRUE(kisitDugmesi("V", 1));
  // The corner drawn on the origin snapped to it and is held there.
  ASSERT_EQ(eskiz().durum(), gt::AzBelirli);
  ASSERT_EQ(eskiz().dof(), 4);

  // The wide step's radius: its corner and the Y axis, "↦" (this was refused). Closer in, so that
  // the corner stands clear of the bottom line's glyphs.
  bak(6, 20, 8.0f);
  noktayaTikla(12, 0);
  noktayaCtrlTikla(0, -4);
  ASSERT_EQ(s().seciliNoktalar.size(), 2u);
  ASSERT_TRUE(kisitDugmesi("↦", 6));
  const gt::EskizKisit& r1 = eskiz().kisitlar().back();
  EXPECT_EQ(r1.tip, gt::YatayMesafe);
  EXPECT_DOUBLE_EQ(r1.deger, 12.0);
  const uint32_t genisYaricap = r1.id;
  // The narrow step's radius across the two parallel lines: the distance, nothing moves (this put
  // the first line's length on the pair and pulled the profile off the axis).
  const std::vector<double> yerler = eskiz().parametreler();
  bak(6, 50, 4.0f);
  cizgileriSec({{7, 80}, {0, 80}});
  ASSERT_TRUE(kisitDugmesi("↦", 6));
  const gt::EskizKisit& r2 = eskiz().kisitlar().back();
  EXPECT_EQ(r2.tip, gt::Mesafe);
  EXPECT_EQ(r2.elemanlar, (std::vector<uint32_t>{dar, eksen}));
  EXPECT_DOUBLE_EQ(r2.deger, 7.0);
  const uint32_t darYaricap = r2.id;
  for (size_t i = 0; i < yerler.size(); ++i) EXPECT_NEAR(eskiz().parametreler()[i], yerler[i], 1e-9) << i;
  // A pair that is not parallel is refused with the reason, the selection kept.
  cizgileriSec({{7, 80}, {6, 0}});
  ASSERT_TRUE(kisitDugmesi("↦", 6));
  EXPECT_EQ(d().durumMesaji,
            "Mesafe uygulanamaz: iki çizgi paralel değil (aralarında 90.0°) — paralel iki çizgi seçin");
  EXPECT_EQ(s().seciliGeometriler.size(), 2u);
  // The lengths: the wide step and the whole shaft.
  noktayaTikla(12, 30);
  ASSERT_EQ(s().seciliGeometriler, std::vector<uint32_t>{genis});
  ASSERT_TRUE(kisitDugmesi("↦", 6));
  noktayaTikla(0, 50);
  ASSERT_EQ(s().seciliGeometriler, std::vector<uint32_t>{eksen});
  ASSERT_TRUE(kisitDugmesi("↦", 6));
  const uint32_t boy = eskiz().kisitlar().back().id;
  EXPECT_EQ(eskiz().durum(), gt::TamBelirli);
  EXPECT_EQ(d().durumMesaji, "Sketch tam belirli");
  kareler(*p, 2);
  ustePlanaAl(*p);
  Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "mil_profili.png");
  // The dimension across the two lines stands between them.
  for (const KisitEtiketKutusu& e : s().etiketKutulari)
    if (e.kisit == darYaricap) {
      EXPECT_GT(e.x0, ekran(0, 80).x);
      EXPECT_LT(e.x0, ekran(7, 80).x);
    }

  // Turned about the sketch's Y axis.
  ASSERT_TRUE(calistir("Feature", "Shaft (Döndür)"));
  const VarlikId mil = pd().bekleyen();
  ASSERT_NE(mil, VARLIK_YOK);
  pd().parametreDuzenle(mil, "eksen", 1);
  ASSERT_TRUE(pencereDugmesi("###feat_" + std::to_string(mil), "✔ Tamam"));
  EXPECT_NEAR(sonHacim(), hacim(12, 7, 100, false, false), 1e-6) << hatalar();  // π·10600

  // The keyway: a rectangle on the ZX plane at the wide end, pocketed 30 along the shaft.
  ASSERT_TRUE(calistir("Sketch", "Sketch'ten Çık"));
  const VarlikId profil = pd().featureBul(mil)->sketch();
  Sahne& sahne = belge().sahne;
  Kamera& k = belge().kamera;
  sahne.secimTemizle();
  sahne.sec({sahne.eksenSistemi(), 6}, false);
  ASSERT_TRUE(calistir("Sketch", "Sketch Oluştur"));
  kameraHedefte();
  // Sketch points of world points on the plane: the corners lie on the millimetre grid there too.
  auto yerel = [&](double x, double z) {
    const Vec3<double> q = destek()->donusum.ters().noktaDonustur(Vec3<double>{x, 0.0, z});
    EXPECT_NEAR(q.z, 0.0, 1e-9);
    return std::pair{q.x, q.y};
  };
  olcekAyarla(8.0f);
  ASSERT_TRUE(calistir("Çizim", "Dikdörtgen"));
  for (const auto& [x, z] : {std::pair{KANAL_ALT, -KANAL_EN / 2}, {13.0, KANAL_EN / 2}}) {
    const auto [u, v] = yerel(x, z);
    noktayaTikla(u, v);
  }
  tikla(orta(0, 0), pm::SagBasildi);
  ASSERT_EQ(turden(gt::Cizgi).size(), 4u);
  for (const gt::EskizGeometri* c : turden(gt::Cizgi)) {
    const Vec3<double> w = destek()->donusum.noktaDonustur(
        Vec3<double>{eskiz().noktaX(c->id, 0), eskiz().noktaY(c->id, 0), 0.0});
    EXPECT_NEAR(std::min(std::fabs(w.x - KANAL_ALT), std::fabs(w.x - 13.0)), 0.0, 1e-9);
    EXPECT_NEAR(std::fabs(w.z), KANAL_EN / 2, 1e-9);
  }
  ASSERT_TRUE(calistir("Feature", "Pocket (Cep)"));
  const VarlikId kanal = pd().bekleyen();
  ASSERT_NE(kanal, VARLIK_YOK);
  pd().parametreDuzenle(kanal, "derinlik", KANAL_BOY);
  ASSERT_TRUE(pencereDugmesi("###feat_" + std::to_string(kanal), "✔ Tamam"));
  EXPECT_NEAR(sonHacim(), hacim(12, 7, 100, true, false), 1e-6) << hatalar();
  ASSERT_TRUE(calistir("Sketch", "Sketch'ten Çık"));

  // The shoulder's outer edge rounded R1 in the pop-up.
  k.durumAyarla(Quat<float>::yoneBak(Vec3<float>{1.0f, 1.0f, 1.0f}.birim(), {0.0f, 0.0f, 1.0f}), {0, 60, 0},
                90.0f, 45.0f, false);
  kareler(*p, 3);
  ASSERT_TRUE(calistir("İşlem", "Kenar Yuvarlat (3B)"));
  const float c45 = 12.0f * std::sqrt(0.5f);
  const ImVec2 kenar = dunyaEkrani({c45, 60.0f, c45});
  git(kenar, 4);
  saat.ilerle(std::chrono::milliseconds(400));
  tikla(kenar);
  ASSERT_EQ(sahne.secim().size(), 1u);
  std::snprintf(d().pahDegeri, sizeof d().pahDegeri, "%s", "1");
  ImGuiWindow* w = ImGui::FindWindowByName("Kenar Yuvarlat (3B)");
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(pencereDugmesi("Kenar Yuvarlat (3B)", "Uygula"));
  EXPECT_EQ(d().durumMesaji, "Kenar yuvarlatıldı");
  EXPECT_NEAR(sonHacim(), hacim(12, 7, 100, true, true), 1e-6) << hatalar();
  ustePlanaAl(*p);
  pngKaydet(ekranGoruntusu(p->pencere), "mil_parca.png");
  const ImGuiStyle& stil = ImGui::GetStyle();
  saat.ilerle(std::chrono::milliseconds(400));
  tikla(ImVec2(w->Pos.x + w->Size.x - stil.FramePadding.x - ImGui::GetFontSize() * 0.5f,
               w->Pos.y + stil.FramePadding.y + ImGui::GetFontSize() * 0.5f));
  ASSERT_FALSE(d().pahKutusuAcik);

  // The radii 12 -> 13 (from the axis) and 7 -> 6 (across), the length 100 -> 110, in the panel.
  d().baglam->sketchAc(profil);
  bak(6, 50, 4.0f);
  olcuYaz(genisYaricap, U"13");
  EXPECT_NEAR(sonHacim(), hacim(13, 7, 100, true, true), 1e-6) << hatalar();
  olcuYaz(darYaricap, U"6");
  EXPECT_NEAR(sonHacim(), hacim(13, 6, 100, true, true), 1e-6) << hatalar();
  olcuYaz(boy, U"110");
  EXPECT_EQ(eskiz().durum(), gt::TamBelirli) << d().durumMesaji;
  EXPECT_NEAR(sonHacim(), hacim(13, 6, 110, true, true), 1e-6) << hatalar();
  for (int rol : {0, 1})
    EXPECT_NEAR(eskiz().noktaX(eksen, rol), 0.0, 1e-9) << "the axis line stays on the axis";

  // Ctrl+Z takes the length back, Ctrl+Y gives it again.
  ctrlTus('Z', GLFW_KEY_Z);
  EXPECT_NEAR(sonHacim(), hacim(13, 6, 100, true, true), 1e-6) << hatalar();
  ctrlTus('Y', GLFW_KEY_Y);
  EXPECT_NEAR(sonHacim(), hacim(13, 6, 110, true, true), 1e-6) << hatalar();

  // Saved and opened again: the same shaft, and its dimensions still drive it.
  ASSERT_TRUE(calistir("Sketch", "Sketch'ten Çık"));
  const std::string program = pencereBasligi(true).baslik;
  ctrlTus('S', GLFW_KEY_S);
  for (int i = 0; i < 400 && p->pencere.baslik() != "mil — " + program; ++i) kareler(*p, 1);
  ASSERT_EQ(p->pencere.baslik(), "mil — " + program);
  ASSERT_TRUE(calistir("Dosya", "Aç (.zerkacad)..."));
  for (int i = 0; i < 400 && !(pd().featurelar().size() == 2 && pd().featurelar()[0] != mil); ++i)
    kareler(*p, 1);
  ASSERT_EQ(pd().featurelar().size(), 2u) << "the document did not open again";
  EXPECT_NEAR(sonHacim(), hacim(13, 6, 110, true, true), 1e-6) << hatalar();
  d().baglam->sketchAc(pd().featureBul(pd().featurelar()[0])->sketch());
  bak(6, 50, 4.0f);
  olcuYaz(darYaricap, U"7");
  EXPECT_NEAR(sonHacim(), hacim(13, 7, 110, true, true), 1e-6) << hatalar();
  ustePlanaAl(*p);
  g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "mil_acildi.png");
  const ImVec2 q = ekran(7, 90);
  EXPECT_GT(say(g, int(q.x) - 3, int(q.y) - 3, int(q.x) + 4, int(q.y) + 4,
                [](int r, int gg, int b) { return gg > 180 && r < 130 && b < 150; }),
            0)
      << "the narrow step's side at r 7, fully determined green";
}

}  // namespace
}  // namespace zerka

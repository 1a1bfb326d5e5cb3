// Working in the 3D view through the real window: pointer and key messages go into the platform
// window's message path, the UI layer sees them first, and the frame does the rest.
#include "kutu_gorunum_fikstur.h"

#include <cmath>

#include "oge_arama.h"
#include "zerka/belge/sahne_islemleri.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/kabuk/olcum_cizim.h"
#include "zerka/parca/part_design_sistemi.h"
#include "zerka/pencereler/silme_sorusu.h"
#include "zerka/platform/tus_kodu.h"
#include "zerka/ui/arac_halkasi.h"

namespace zerka {
namespace {

using namespace pencere_test;

class GorunumPencereTest : public KutuGorunumTest {
 protected:
  // A point of the top face well to the side of the axis system's Z line (which runs up the middle
  // of the view), so the pick finds the face and not the axis drawn over it.
  Vec3<float> yanaUzak() {
    const float orta = ekran({0, 0, 0}).x;
    Vec3<float> en{0.6f, 0.6f, 2.0f};
    for (float a : {-0.6f, 0.6f})
      for (float b : {-0.6f, 0.6f})
        if (std::fabs(ekran({a, b, 2.0f}).x - orta) > std::fabs(ekran(en).x - orta)) en = {a, b, 2.0f};
    return en;
  }
  std::string kartSatiri(const char* etiket) {
    const ui::HoverKart& k = d().hoverKarti.kart;
    for (int i = 0; i < k.satirSayisi; ++i)
      if (std::string(k.satirlar[i].etiket) == etiket) return k.satirlar[i].deger;
    return "-";
  }
};

TEST_F(GorunumPencereTest, TikYuzuSecerKartTipVeAlaniGosterirSuruklemeDondurur) {
  ASSERT_NE(kutu, VARLIK_YOK);
  const ImVec2 ust = ekran(yanaUzak());
  ASSERT_TRUE(uzerineGel(ust, 1)) << "the top face under the cursor";
  kareler(*p, 1);  // the card follows the hover of the frame before
  EXPECT_EQ(d().hoverKarti.kart.tur, 3);
  EXPECT_EQ(kartSatiri("Tip"), "Düzlem");
  EXPECT_EQ(kartSatiri("Alan"), "4.000 mm²");

  tikla(ust);
  ASSERT_EQ(belge().sahne.secim().size(), 1u);
  EXPECT_EQ(belge().sahne.secim()[0].varlik, kutu);
  EXPECT_NE(belge().sahne.secim()[0].alt, 0) << "a face, not the body";

  // Middle + right drag orbits; nothing is picked on the way.
  const Quat<float> y0 = belge().kamera.yon();
  fareTusu(p->pencere, pm::OrtaBasildi, ust.x, ust.y);
  fareTusu(p->pencere, pm::SagBasildi, ust.x, ust.y);
  kareler(*p, 1);
  for (int i = 1; i <= 4; ++i) git(ImVec2(ust.x + 12.0f * i, ust.y));
  fareTusu(p->pencere, pm::SagBirakildi, ust.x + 48, ust.y);
  fareTusu(p->pencere, pm::OrtaBirakildi, ust.x + 48, ust.y);
  kareler(*p, 1);
  EXPECT_NE(belge().kamera.yon(), y0);
  EXPECT_EQ(belge().sahne.secim().size(), 1u);

  // A left drag past 6 px over empty space selects by area instead of clicking (it starts right of
  // the product tree drawn over the view's left side).
  belge().kamera.durumAyarla(standartGorunumDonusu(6), {0, 0, 1}, 7.0f, 45.0f, false);
  kareler(*p, 1);
  const float x0 = d().gorunumX, y0v = d().gorunumY;
  surukle(ImVec2(x0 + 360, y0v + 20), ImVec2(x0 + d().gorunumGenislik - 200, y0v + d().gorunumYukseklik - 20));
  EXPECT_NE(d().durumMesaji.find(" öğe seçildi (Dikdörtgen (İçinde))"), std::string::npos) << d().durumMesaji;
}

TEST_F(GorunumPencereTest, TusKomutlari) {
  // T cycles the area modes with their messages.
  tus('T', GLFW_KEY_T);
  EXPECT_EQ(belge().alanSecim.kip, 1);
  EXPECT_EQ(d().durumMesaji, "Alan seçimi: Kesen Dikdörtgen");
  for (int i = 0; i < 5; ++i) tus('T', GLFW_KEY_T);
  EXPECT_EQ(belge().alanSecim.kip, 0);
  EXPECT_EQ(d().durumMesaji, "Alan seçimi: Dikdörtgen (İçinde)");

  // O toggles the projection.
  tus('O', GLFW_KEY_O);
  EXPECT_TRUE(belge().kamera.ortografik());
  tus('O', GLFW_KEY_O);
  EXPECT_FALSE(belge().kamera.ortografik());

  // Escape walks its chain one level per press: measurement picks, the measurement window, the
  // compass, the selection.
  belge().sahne.sec({kutu, 0}, false);
  tus('G', GLFW_KEY_G);
  EXPECT_TRUE(d().pusula.bagli);
  tus('M', GLFW_KEY_M);
  ASSERT_TRUE(belge().olcum.aktif);
  belge().olcum.kip = 0;
  belge().olcum.elemanSec(kutu, 0, 0);
  ASSERT_TRUE(belge().olcum.sonucVar);
  tus(tus::Kacis, GLFW_KEY_ESCAPE);
  EXPECT_FALSE(belge().olcum.sonucVar);
  EXPECT_TRUE(belge().olcum.aktif);
  tus(tus::Kacis, GLFW_KEY_ESCAPE);
  EXPECT_FALSE(belge().olcum.aktif);
  EXPECT_TRUE(d().pusula.bagli);
  tus(tus::Kacis, GLFW_KEY_ESCAPE);
  EXPECT_FALSE(d().pusula.bagli);
  EXPECT_FALSE(belge().sahne.secim().empty());
  tus(tus::Kacis, GLFW_KEY_ESCAPE);
  EXPECT_TRUE(belge().sahne.secim().empty());
}

// Delete in sketch editing removes the selected sketch geometry as one undo step, so an undo brings
// it back and leaves the box added before it alone.
TEST_F(GorunumPencereTest, SketchSilmeGeriAlinir) {
  Belge& b = belge();
  const VarlikId sk = b.sahne.sketchEkle(VARLIK_YOK);
  eskiz::EskizVeri* v = eskizBul(b.cekirdek.dunya(), sk);
  ASSERT_NE(v, nullptr);
  const uint32_t cizgi = v->cizgiEkle(0, 0, 10, 0);
  v->cizgiEkle(10, 0, 10, 5);
  ASSERT_TRUE(d().baglam->sketchAc);
  d().baglam->sketchAc(sk);
  kareler(*p, 1);
  ASSERT_EQ(b.cekirdek.workbenchler().aktif(), "sketcher");

  tus(tus::Sil, GLFW_KEY_DELETE);
  EXPECT_EQ(d().durumMesaji, "Silmek için önce sketch geometrisi/kısıt seçin");
  const size_t once = b.cekirdek.geriAlYigini().boyut();
  d().sketchDurumu.seciliGeometriler = {cizgi};
  tus(tus::Sil, GLFW_KEY_DELETE);
  EXPECT_EQ(v->geometriler().size(), 1u);
  EXPECT_TRUE(d().sketchDurumu.seciliGeometriler.empty());
  EXPECT_EQ(b.cekirdek.geriAlYigini().boyut(), once + 1);
  EXPECT_NE(b.sahne.dugum(kutu), nullptr) << "the scene's entities stay";
  b.cekirdek.geriAl();
  EXPECT_EQ(v->geometriler().size(), 2u);
  EXPECT_NE(b.sahne.dugum(kutu), nullptr) << "the undo took back the deletion, not the box";
}

TEST_F(GorunumPencereTest, PusulaYuzeyeBirakilirHalkaBirAdimTripodUstGorunum) {
  // The red square of the tripod dropped on the top face.
  const ImVec2 c = tripodMerkezi(d().gorunumX, d().gorunumY, static_cast<float>(d().gorunumGenislik));
  const ImVec2 ust = ekran({0.3f, -0.2f, 2.0f});
  surukle(c, ust);
  ASSERT_TRUE(d().pusula.bagli);
  EXPECT_EQ(d().pusula.varlik, kutu);
  EXPECT_TRUE(d().pusula.yerelCerceve);
  const auto& e = d().pusula.yerelEksenler;
  EXPECT_NEAR(e[2].z, 1.0f, 1e-4f);
  EXPECT_NEAR(e[0].y, -1.0f, 1e-4f);
  EXPECT_NEAR(e[1].x, 1.0f, 1e-4f);
  kareler(*p, 1);

  // A drag on the U arrow that ends where it started adds no undo step.
  const size_t once = belge().cekirdek.geriAlYigini().boyut();
  const PusulaDurumu& pd = d().pusula;
  const float L = std::max(0.14f * belge().kamera.mesafe(), 0.05f);
  const ImVec2 ok = ekran(pd.orijin + pd.eksenler[0] * (0.8f * L));
  surukle(ok, ok, 2);
  EXPECT_EQ(belge().cekirdek.geriAlYigini().boyut(), once);

  // A turn on the W ring adds exactly one transform step.
  auto halka = [&](float derece) {
    const float t = derece * 3.14159265f / 180.0f;
    return ekran(pd.orijin + (pd.eksenler[0] * std::cos(t) + pd.eksenler[1] * std::sin(t)) * (0.82f * L));
  };
  const Quat<double> q0 = belge().sahne.dugum(kutu)->donusum.donus;
  git(halka(45));
  fareTusu(p->pencere, pm::SolBasildi, halka(45).x, halka(45).y);
  kareler(*p, 1);
  EXPECT_EQ(pd.aktifTutamac, 8);
  git(halka(60));
  git(halka(75));
  fareTusu(p->pencere, pm::SolBirakildi, halka(75).x, halka(75).y);
  kareler(*p, 1);
  EXPECT_EQ(belge().cekirdek.geriAlYigini().boyut(), once + 1);
  EXPECT_NE(belge().sahne.dugum(kutu)->donusum.donus, q0);
  belge().cekirdek.geriAl();
  EXPECT_EQ(belge().sahne.dugum(kutu)->donusum.donus, q0);

  // Back to the corner; a click on the tripod's +Z end glides to the top view, a 5 px move orbits.
  tus('G', GLFW_KEY_G);
  ASSERT_FALSE(d().pusula.bagli);
  auto uc = [&] {
    const Vec3<float> v = belge().kamera.gorunumMatrisi().yonDonustur(Vec3<float>{0, 0, 1});
    return ImVec2(c.x + v.x * 44.0f, c.y - v.y * 44.0f);
  };
  const ImVec2 z = uc();
  git(ImVec2(z.x + 3, z.y + 2));
  fareTusu(p->pencere, pm::SolBasildi, z.x + 3, z.y + 2);
  kareler(*p, 1);
  git(ImVec2(z.x, z.y));
  fareTusu(p->pencere, pm::SolBirakildi, z.x, z.y);
  kareler(*p, 1);
  EXPECT_NE(belge().kamera.hedefYon(), standartGorunumDonusu(4)) << "moved 5 px: only an orbit";
  tikla(uc());
  EXPECT_EQ(belge().kamera.hedefYon(), standartGorunumDonusu(4));
}

TEST_F(GorunumPencereTest, OlcumKomutKutusuVeEkranGoruntusu) {
  // The vertex, side face and top edge that face the eye.
  const Vec3<float> goz = belge().kamera.konum();
  const float sx = goz.x >= 0 ? 1.0f : -1.0f, sy = goz.y >= 0 ? 1.0f : -1.0f;

  // Calliper on a vertex of the box.
  tus('M', GLFW_KEY_M);
  belge().olcum.kip = 0;
  const Vec3<float> kose{sx, sy, 2};
  ASSERT_TRUE(uzerineGel(ekran(kose), 3));
  tikla(ekran(kose));
  ASSERT_TRUE(belge().olcum.sonucVar);
  char beklenen[64];
  std::snprintf(beklenen, sizeof beklenen, "X %.3f\nY %.3f\nZ 2.000", sx, sy);
  EXPECT_EQ(belge().olcum.bekleyen.metin, beklenen);

  // Ruler between the top face and a side face: the angle between them.
  belge().olcum.kip = 1;
  belge().olcum.sifirla();
  const ImVec2 ust = ekran(yanaUzak());
  const Vec3<float> yan{sx, 0.1f, 1.0f};
  ASSERT_TRUE(uzerineGel(ust, 1));
  tikla(ust);
  ASSERT_TRUE(uzerineGel(ekran(yan), 1));
  tikla(ekran(yan));
  ASSERT_TRUE(belge().olcum.sonucVar);
  EXPECT_EQ(belge().olcum.bekleyen.metin, "90.000°");

  // Calliper on a top edge, kept as a stored dimension.
  belge().olcum.kip = 0;
  belge().olcum.sifirla();
  const Vec3<float> kenarW{0.1f, sy, 2};
  ASSERT_TRUE(uzerineGel(ekran(kenarW), 2));
  tikla(ekran(kenarW));
  ASSERT_EQ(belge().olcum.bekleyen.metin, "2.000 mm");
  ASSERT_TRUE(belge().olcum.kayitEkle());
  belge().olcum.sifirla();
  belge().olcum.aktif = false;

  // The command box: "kutu" lists "Kutu", Enter runs only the first row.
  size_t kutular = 0;
  for (const Dugum& n : belge().sahne.dugumler()) kutular += n.tip == dugum_tip::Kutu;
  d().komutKutusuAcik = d().komutKutusuOdak = true;
  kareler(*p, 2);
  yaz(p->pencere, U"kutu");
  kareler(*p, 2);
  EXPECT_STREQ(d().komutSorgusu, "kutu");
  tus(tus::Giris, GLFW_KEY_ENTER);
  kareler(*p, 1);
  size_t sonra = 0;
  for (const Dugum& n : belge().sahne.dugumler()) sonra += n.tip == dugum_tip::Kutu;
  EXPECT_EQ(sonra, kutular + 1);
  EXPECT_FALSE(d().komutKutusuAcik);
  belge().cekirdek.geriAl();

  // The picture: the measured box, the compass on it and the hover card over its top face (at the
  // corner that lies furthest right on the screen, so the card opens away from the compass).
  belge().sahne.sec({kutu, 0}, false);
  tus('G', GLFW_KEY_G);
  Vec3<float> kartNoktasi{0.7f, 0.7f, 2.0f};
  for (float a : {-0.7f, 0.7f})
    for (float b : {-0.7f, 0.7f})
      if (ekran({a, b, 2.0f}).x > ekran(kartNoktasi).x) kartNoktasi = {a, b, 2.0f};
  ASSERT_TRUE(uzerineGel(ekran(kartNoktasi), 1));
  kareler(*p, 8);
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  ASSERT_GT(g.genislik, 0);
  pngKaydet(g, "gorunum_olcu_pusula.png");
  // The dimension in its stored colour (255, 196, 64) around the edge (probes take the colours as
  // given or after the swap chain's sRGB encoding).
  const ImVec2 k = ekran(kenarW);
  EXPECT_GT(say(g, int(k.x) - 160, int(k.y) - 160, int(k.x) + 160, int(k.y) + 160,
                [](int r, int gg, int b) { return r > 220 && gg > 150 && gg < 240 && b < 170 && r - b > 80; }),
            40)
      << "olcu";
  // The compass's red centre square at the box.
  const ImVec2 o = ekran(d().pusula.orijin);
  EXPECT_GT(say(g, int(o.x) - 8, int(o.y) - 8, int(o.x) + 8, int(o.y) + 8,
                [](int r, int gg, int b) { return r > 200 && r - gg > 60 && r - b > 60; }),
            30)
      << "pusula";
  // The hover card beside the cursor, framed in the theme's cyan accent.
  const ImVec2 m = ekran(kartNoktasi);
  const ui::HoverYerlesim y = ui::hoverYerlesim(d().hoverKarti.kart, m, ImVec2(4, 4), ImVec2(1596, 896));
  EXPECT_GT(say(g, int(y.konum.x), int(y.konum.y), int(y.konum.x + y.boyut.x), int(y.konum.y + y.boyut.y),
                [](int r, int gg, int b) { return b > 180 && gg > 150 && r < 170 && b - r > 60; }),
            60)
      << "hover karti";
}

// The ring's item i under the pointer: the middle of its sector.
ImVec2 halkaDilimi(ImVec2 merkez, int i) {
  const float a = ui::halkaYuvaAcilari[ui::halkaYuvaSirasi[i]];
  return ImVec2(merkez.x + std::cos(a) * 63.0f, merkez.y + std::sin(a) * 63.0f);
}

// Frames until `kosul` holds, for at most 3 s of the UI clock.
bool bekle(ZerkaBelgePenceresi& p, const std::function<bool()>& kosul) {
  const double son = ImGui::GetTime() + 3.0;
  while (!kosul()) {
    if (ImGui::GetTime() > son) return false;
    kareler(p, 1);
  }
  return true;
}

TEST_F(GorunumPencereTest, SagTikBaglamHalkasiniAcarSecilenKomutCalisir) {
  KomutYuzeyleri& y = p->komutYuzeyleri;
  std::vector<std::string> kaynaklar;
  belge().cekirdek.olaylar().abone<KomutCalisti>([&](const KomutCalisti& k) { kaynaklar.push_back(k.kaynak); });
  const ImVec2 ust = ekran(yanaUzak());
  ASSERT_TRUE(uzerineGel(ust, 1));
  kareler(*p, 1);  // the context engine follows the hover of the frame before
  ASSERT_EQ(y.baglamMotoru->sonBaglam().kategori, baglam::DuzYuz);

  // A right click with a sketch tool running only cancels the tool.
  d().sketchDurumu.arac = "cizgi";
  tikla(ust, pm::SagBasildi);
  EXPECT_TRUE(d().sketchDurumu.arac.empty());
  EXPECT_FALSE(y.halka.oneriMenusu.doluMu());

  // Otherwise it opens the ring at the pointer with the face's suggestions.
  tikla(ust, pm::SagBasildi);
  ASSERT_TRUE(y.halka.oneriMenusu.doluMu());
  EXPECT_EQ(y.halka.oneriVarlik, kutu);
  std::vector<std::string> menu, baglamda;
  for (const OneriOgesi& o : y.halka.oneriMenusu.ogeler) menu.push_back(o.komut);
  for (const baglam::BaglamOnerisi& o : y.baglamMotoru->sonBaglam().oneriler) baglamda.push_back(o.komut);
  EXPECT_EQ(menu, baglamda);
  EXPECT_TRUE(std::find(menu.begin(), menu.end(), "gizle") != menu.end());

  // A click on the measurement window's sector runs it as a ring command and closes the ring.
  const std::vector<SunulanOge> sunulan = sunulanOgeler(belge().cekirdek.menuListesi(), y.halka.oneriMenusu);
  int olc = -1;
  for (size_t i = 0; i < sunulan.size() && i < 8; ++i)
    if (sunulan[i].oge->komut == "Ölçüm\x1FÖlçüm Penceresi (M)") olc = static_cast<int>(i);
  ASSERT_GE(olc, 0);
  const ImVec2 dilim = halkaDilimi(y.halka.oneriKonumu, olc);
  kareler(*p, 20);  // the ring unfolds
  ASSERT_FALSE(belge().olcum.aktif);
  kaynaklar.clear();
  tikla(dilim);
  EXPECT_TRUE(belge().olcum.aktif);
  EXPECT_EQ(kaynaklar, std::vector<std::string>{"radyal"});
  EXPECT_FALSE(y.halka.oneriMenusu.doluMu());
  EXPECT_EQ(belge().sahne.secim().size(), 0u) << "the click on the ring picks nothing in the view";

  // On the whole body (faces, edges and vertices filtered out) "Ağırlık" opens the weight/stock
  // pop-up for it.
  belge().olcum.aktif = false;
  for (auto [vk, glfw] : {std::pair{'1', GLFW_KEY_1}, {'2', GLFW_KEY_2}, {'3', GLFW_KEY_3}}) tus(vk, glfw);
  ASSERT_TRUE(uzerineGel(ust, 0));
  kareler(*p, 1);
  ASSERT_EQ(y.baglamMotoru->sonBaglam().kategori, baglam::Govde);
  tikla(ust, pm::SagBasildi);
  ASSERT_TRUE(y.halka.oneriMenusu.doluMu());
  const std::vector<SunulanOge> govde = sunulanOgeler(belge().cekirdek.menuListesi(), y.halka.oneriMenusu);
  int agirlik = -1;
  for (size_t i = 0; i < govde.size() && i < 8; ++i)
    if (govde[i].oge->komut == "agirlik") agirlik = static_cast<int>(i);
  ASSERT_GE(agirlik, 0);
  kareler(*p, 20);
  tikla(halkaDilimi(y.halka.oneriKonumu, agirlik));
  EXPECT_TRUE(d().hizli3d.acik);
  EXPECT_EQ(d().hizli3d.varlik, kutu);
  EXPECT_FALSE(y.halka.oneriMenusu.doluMu());
}

// Every way of deleting asks the same: a pad made from a sketch beside the box has the box for its
// target. Deleting the box from the ring, from the view's menu or from the command box names the
// pad, waits for the answer, takes both in one undo step, and one Ctrl+Z brings both back.
TEST_F(GorunumPencereTest, HalkaMenuVeKomutKutusuSilmeyiSorarTekAdimdaSiler) {
  Dunya& dunya = belge().cekirdek.dunya();
  parca::PartDesignSistemi& pd = belge().partDesign;
  Sahne& sahne = belge().sahne;
  sahne.secimTemizle();
  sahne.sec({sahne.eksenSistemi(), 4}, false);
  ASSERT_TRUE(menuCalistir(belge(), "Sketch", "Sketch Oluştur"));
  const VarlikId sketch = d().sketchDurumu.duzenlenenSketch;
  ASSERT_NE(sketch, VARLIK_YOK);
  eskizBul(dunya, sketch)->merkezliDikdortgenEkle(2.5, 0, 0.4, 0.4);
  ASSERT_TRUE(menuCalistir(belge(), "Sketch", "Sketch'ten Çık"));
  const VarlikId pad = pd.featureEkle("pad", sketch, kutu);
  ASSERT_NE(pad, VARLIK_YOK);
  pd.parametreAyarla(pad, "uzunluk", 0.5);
  sahne.secimTemizle();
  belge().kamera.durumAyarla(standartGorunumDonusu(6), {0, 0, 1}, 7.0f, 45.0f, false);
  kareler(*p, 3);
  auto padHacmi = [&] {
    const parca::Feature* f = pd.featureBul(pad);
    const Dugum* n = f ? sahne.dugum(f->sonuc()) : nullptr;
    return n && n->govde && n->govde->gecerli() ? n->govde->hacim() : 0.0;
  };
  ASSERT_NEAR(padHacmi(), 0.8 * 0.8 * 0.5, 1e-9);
  ASSERT_TRUE(sahne.gorunurMu(kutu)) << "a pad leaves its target in sight";
  const std::vector<std::string> bagimlilar{nesneBul(dunya, pad)->ad()};
  // The ring offers "Sil" on the whole body (faces, edges and vertices filtered out).
  for (auto [vk, glfw] : {std::pair{'1', GLFW_KEY_1}, {'2', GLFW_KEY_2}, {'3', GLFW_KEY_3}}) tus(vk, glfw);
  const ImVec2 ust = ekran(yanaUzak());

  KomutYuzeyleri& y = p->komutYuzeyleri;
  auto halka = [&] {
    ASSERT_TRUE(uzerineGel(ust, 0));
    kareler(*p, 1);  // the context engine follows the hover of the frame before
    tikla(ust, pm::SagBasildi);
    ASSERT_TRUE(y.halka.oneriMenusu.doluMu());
    ASSERT_EQ(y.halka.oneriVarlik, kutu);
    const std::vector<SunulanOge> sunulan =
        sunulanOgeler(belge().cekirdek.menuListesi(), y.halka.oneriMenusu);
    int sil = -1;
    for (size_t i = 0; i < sunulan.size() && i < 8; ++i)
      if (sunulan[i].oge->komut == "sil") sil = static_cast<int>(i);
    ASSERT_GE(sil, 0);
    kareler(*p, 20);  // the ring unfolds
    tikla(halkaDilimi(y.halka.oneriKonumu, sil));
  };
  auto menu = [&] {
    d().sahneMenuVarlik = static_cast<int32_t>(kutu);
    d().sahneMenuAc = true;
    kareler(*p, 2);
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    ASSERT_FALSE(g.OpenPopupStack.empty());
    const ImGuiWindow* w = g.OpenPopupStack.back().Window;
    ASSERT_NE(w, nullptr);
    const ImVec2 n =
        ui::fareyleBul(ui::pencereKimligi(w, "Sil"), ImVec2(w->Pos.x + 20, w->Pos.y + 2),
                       ImVec2(w->Pos.x + 20, w->Pos.y + w->Size.y), 3.0f, [&](ImVec2 q) { git(q); });
    ASSERT_GE(n.x, 0.0f) << "the menu's Sil";
    tikla(n);
  };
  auto komutKutusu = [&] {
    sahne.sec({kutu, 0}, false);
    d().komutKutusuAcik = true;
    d().komutKutusuOdak = true;
    d().komutSorgusu[0] = '\0';
    kareler(*p, 2);
    yaz(p->pencere, U"seçileni sil");
    kareler(*p, 1);
    tusBas(p->pencere, tus::Giris, GLFW_KEY_ENTER);
  };
  const std::pair<const char*, std::function<void()>> yollar[] = {
      {"halka", halka}, {"menü", menu}, {"komut kutusu", komutKutusu}};
  for (const auto& [ad, yol] : yollar) {
    SCOPED_TRACE(ad);
    const size_t adim = belge().cekirdek.geriAlYigini().imlec();
    yol();
    kareler(*p, 3);
    EXPECT_EQ(silmeSorusuBagimlilari(), bagimlilar);
    EXPECT_TRUE(dunya.yasiyor(kutu)) << "nothing goes before the answer";
    const ImGuiWindow* w = ui::pencereBul("###silmeSorusu");
    ASSERT_NE(w, nullptr);
    const ImVec2 evet =
        ui::fareyleBul(ui::pencereKimligi(w, "🗑 Hepsini Sil"), ImVec2(w->Pos.x + 30, w->Pos.y + 2),
                       ImVec2(w->Pos.x + 30, w->Pos.y + w->Size.y), 3.0f, [&](ImVec2 q) { git(q); });
    ASSERT_GE(evet.x, 0.0f);
    tikla(evet);
    kareler(*p, 1);
    EXPECT_FALSE(dunya.yasiyor(kutu));
    EXPECT_EQ(pd.featureBul(pad), nullptr);
    EXPECT_TRUE(dunya.yasiyor(sketch)) << "what the pad is made from stays";
    EXPECT_EQ(belge().cekirdek.geriAlYigini().imlec(), adim + 1) << "one undo step";

    // One Ctrl+Z, in key messages: the box and the pad with its body.
    saat.ilerle(std::chrono::milliseconds(400));
    kareler(*p, 1);
    ctrlIleBas(p->pencere, 'Z', GLFW_KEY_Z);
    kareler(*p, 3);
    ASSERT_TRUE(dunya.yasiyor(kutu));
    ASSERT_NE(pd.featureBul(pad), nullptr);
    EXPECT_NEAR(padHacmi(), 0.8 * 0.8 * 0.5, 1e-9);
    EXPECT_EQ(belge().cekirdek.geriAlYigini().imlec(), adim);
    sahne.secimTemizle();
    kareler(*p, 2);
  }
}

TEST_F(GorunumPencereTest, CtrlBoslukPaletiAcarEnterCalistirir) {
  ui::KomutPaleti& palet = p->komutYuzeyleri.palet;
  std::vector<std::string> kaynaklar;
  belge().cekirdek.olaylar().abone<KomutCalisti>([&](const KomutCalisti& k) { kaynaklar.push_back(k.kaynak); });
  // Ctrl+Space goes straight into the UI library's input queue, as its GLFW back-end reports the
  // chord.
  auto ctrlBosluk = [&] {
    ImGuiIO& io = ImGui::GetIO();
    kareler(*p, 1);
    io.AddKeyEvent(ImGuiMod_Ctrl, true);
    io.AddKeyEvent(ImGuiKey_Space, true);
    kareler(*p, 1);
    io.AddKeyEvent(ImGuiKey_Space, false);
    io.AddKeyEvent(ImGuiMod_Ctrl, false);
    kareler(*p, 1);
  };
  ctrlBosluk();
  ASSERT_TRUE(palet.acikMi());
  EXPECT_FALSE(d().komutKutusuAcik) << "Ctrl+Space opens the palette alone";
  ctrlBosluk();
  EXPECT_FALSE(palet.acikMi());

  ctrlBosluk();
  ASSERT_TRUE(palet.acikMi());
  yaz(p->pencere, U"kutu");
  kareler(*p, 2);
  ASSERT_EQ(palet.sorgu(), "kutu");
  ASSERT_GT(palet.sonucSayisi(), 0);
  EXPECT_EQ(palet.sonuclar()[palet.secili()].baslik, "Kutu");
  size_t kutular = 0;
  for (const Dugum& n : belge().sahne.dugumler()) kutular += n.tip == dugum_tip::Kutu;
  tus(tus::Giris, GLFW_KEY_ENTER);
  kareler(*p, 1);
  size_t sonra = 0;
  for (const Dugum& n : belge().sahne.dugumler()) sonra += n.tip == dugum_tip::Kutu;
  EXPECT_EQ(sonra, kutular + 1);
  EXPECT_EQ(kaynaklar, std::vector<std::string>{"palet"});
  EXPECT_FALSE(palet.acikMi());
}

TEST_F(GorunumPencereTest, BaglamIpucuSecilenYuzdeGorunur) {
  KomutYuzeyleri& y = p->komutYuzeyleri;
  d().hoverKartiAcik = false;  // the card would lie under the hint
  komutCalistir(belge().cekirdek, *belge().cekirdek.menuListesi().bul("Görünüm", "Bağlam İpucu (HUD)"), "menu");
  ASSERT_TRUE(d().baglamIpucuAcik);
  const ImVec2 ust = ekran(yanaUzak());
  ASSERT_TRUE(uzerineGel(ust, 1));
  tikla(ust);
  ASSERT_EQ(belge().sahne.secim().size(), 1u);
  const int once = y.ipucu.cizilenKare;
  ASSERT_TRUE(bekle(*p, [&] { return y.ipucu.cizilenKare > once; })) << "shown after resting 0.3 s";
  EXPECT_EQ(y.ipucu.baslik, "Düz Yüz  ·  4.00");
  EXPECT_EQ(y.ipucu.satir.rfind("Sağ-tık: ", 0), 0u) << y.ipucu.satir;

  ustePlanaAl(*p);
  const Goruntu acik = ekranGoruntusu(p->pencere);
  pngKaydet(acik, "baglam_ipucu.png");
  d().baglamIpucuAcik = false;
  ustePlanaAl(*p);
  const Goruntu kapali = ekranGoruntusu(p->pencere);
  // The card beside the pointer, 18 px right and 20 px below it.
  int degisen = 0;
  for (int yy = int(ust.y) + 20; yy < int(ust.y) + 50; ++yy)
    for (int xx = int(ust.x) + 18; xx < int(ust.x) + 160; ++xx) {
      const auto a = acik.at(xx, yy), b = kapali.at(xx, yy);
      degisen += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
    }
  EXPECT_GT(degisen, 1500);
}

TEST_F(GorunumPencereTest, JestlerIsleyicilereUlasir) {
  KomutYuzeyleri& y = p->komutYuzeyleri;
  std::vector<FareJestiOldu> jestler;
  std::vector<HoverDegisti> hoverlar;
  belge().cekirdek.olaylar().abone<FareJestiOldu>([&](const FareJestiOldu& j) { jestler.push_back(j); });
  belge().cekirdek.olaylar().abone<HoverDegisti>([&](const HoverDegisti& h) { hoverlar.push_back(h); });
  const ImVec2 ust = ekran(yanaUzak());
  ASSERT_TRUE(uzerineGel(ust, 1));
  kareler(*p, 1);
  ASSERT_FALSE(hoverlar.empty());
  EXPECT_EQ(hoverlar.back().hedef, kutu);
  EXPECT_EQ(hoverlar.back().eleman, 3) << "a face";

  // A left click: published with the face hit at the press; it selects and opens no ring.
  tikla(ust);
  ASSERT_EQ(jestler.size(), 1u);
  EXPECT_EQ(jestler[0].jest, girdi::Tik);
  EXPECT_EQ(jestler[0].hedef, kutu);
  EXPECT_EQ(jestler[0].eleman, 3);
  EXPECT_FALSE(y.halka.oneriMenusu.doluMu());

  // A right long press opens the ring while the button is still down. (A right press within 40 ms
  // of the left one would make a two-button chord.)
  const double t = ImGui::GetTime();
  ASSERT_TRUE(bekle(*p, [&] { return ImGui::GetTime() > t + 0.1; }));
  fareTusu(p->pencere, pm::SagBasildi, ust.x, ust.y);
  ASSERT_TRUE(bekle(*p, [&] { return !jestler.empty() && jestler.back().jest == girdi::UzunBasma; }));
  EXPECT_EQ(jestler.back().hedef, kutu);
  EXPECT_TRUE(y.halka.oneriMenusu.doluMu());
  EXPECT_EQ(y.halka.oneriVarlik, kutu);
  fareTusu(p->pencere, pm::SagBirakildi, ust.x, ust.y);
  kareler(*p, 1);
  EXPECT_TRUE(y.halka.oneriMenusu.doluMu());
}

// The view's image and its background gradient reach the UI as one quad over the whole view, so
// each of the view's pixels is shaded once a frame; the window still shows the gradient beside the
// box, row by row.
TEST_F(GorunumPencereTest, GorunumTekKatmandaArkaPlanGradyaniyla) {
  kareler(*p, 2);
  p->arayuz.etkinlestir();
  const ImDrawData* dd = ImGui::GetDrawData();
  ASSERT_NE(dd, nullptr);
  const ArayuzDurumu& a = d();
  const float x0 = a.gorunumX, y0 = a.gorunumY;
  const float x1 = x0 + static_cast<float>(a.gorunumGenislik),
              y1 = y0 + static_cast<float>(a.gorunumYukseklik);
  // Triangles that span the whole view, over every draw list.
  int tamUcgen = 0;
  for (const ImDrawList* l : dd->CmdLists)
    for (const ImDrawCmd& c : l->CmdBuffer) {
      if (c.UserCallback) continue;
      for (unsigned e = 0; e + 2 < c.ElemCount; e += 3) {
        ImVec2 mn(1e9f, 1e9f), mx(-1e9f, -1e9f);
        for (unsigned j = 0; j < 3; ++j) {
          const ImVec2 v = l->VtxBuffer[l->IdxBuffer[c.IdxOffset + e + j] + c.VtxOffset].pos;
          mn = ImVec2(std::min(mn.x, v.x), std::min(mn.y, v.y));
          mx = ImVec2(std::max(mx.x, v.x), std::max(mx.y, v.y));
        }
        if (mn.x <= x0 + 1 && mn.y <= y0 + 1 && mx.x >= x1 - 1 && mx.y >= y1 - 1) ++tamUcgen;
      }
    }
  EXPECT_EQ(tamUcgen, 2);

  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  ASSERT_GT(g.genislik, 0);
  // Right of the box, half-way down the view and at a quarter: the gradient's colour of the row.
  auto kanal = [](uint32_t renk, int k) { return static_cast<float>((renk >> (8 * k)) & 0xFF); };
  for (float oran : {0.25f, 0.5f}) {
    const int x = static_cast<int>(x1) - 120, y = static_cast<int>(y0 + oran * (y1 - y0));
    const float t = (static_cast<float>(y) + 0.5f - y0) / (y1 - y0);
    const auto c = g.at(x, y);
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(c[k],
                  kanal(GORUNUM_ARKA_UST, k) + t * (kanal(GORUNUM_ARKA_ALT, k) - kanal(GORUNUM_ARKA_UST, k)),
                  2.0f)
          << "satir " << y << " kanal " << k;
  }
}

}  // namespace
}  // namespace zerka

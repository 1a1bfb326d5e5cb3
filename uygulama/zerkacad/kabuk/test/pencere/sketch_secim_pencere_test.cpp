// Selecting and picking in a sketch through the real window: Ctrl+A and an area dragged over the
// sketch select its geometry (and "Oto Ölçü" then dimensions it); a click by the origin lands on
// it; a short line is picked as a line; radius labels of concentric arcs stand apart.
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "kutu_gorunum_fikstur.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/kabuk/hover_karti.h"
#include "zerka/platform/tus_kodu.h"

namespace zerka {
namespace {

using namespace pencere_test;
namespace gt = eskiz;

// A window with a sketch on the XY plane being edited, the camera at its target.
class SketchSecimTest : public ::testing::Test {
 protected:
  SuruluSaat saat;  // before the window, which reads it until it goes
  std::unique_ptr<ZerkaBelgePenceresi> p;

  void SetUp() override {
    p = std::make_unique<ZerkaBelgePenceresi>(0, false, true);
    saat.bagla(*p);
    p->kur();
    p->senaryoHazirla();
    p->pencere.mesajIsle(pm::FareGirdi, 0, 0);
    kareler(*p, 2);
    Sahne& sahne = belge().sahne;
    sahne.secimTemizle();
    sahne.sec({sahne.eksenSistemi(), 4}, false);
    ASSERT_TRUE(menuCalistir(belge(), "Sketch", "Sketch Oluştur"));
    ASSERT_NE(s().duzenlenenSketch, 0u);
    duzlem = d().baglam->aktifSketch()->duzlem();
    kameraHedefte();
  }

  Belge& belge() { return *p->arayuzDurumu.belge; }
  ArayuzDurumu& d() { return p->arayuzDurumu; }
  SketchDurumu& s() { return d().sketchDurumu; }
  gt::EskizVeri& eskiz() { return d().baglam->aktifSketch()->eskiz(); }
  // The sketch's plane, also after the sketch is left.
  const Dugum* destek() { return belge().sahne.dugum(duzlem); }
  VarlikId duzlem = VARLIK_YOK;
  // The camera put at its glide target at once, so that screen points hold.
  void kameraHedefte() {
    Kamera& k = belge().kamera;
    k.durumAyarla(k.hedefYon(), k.hedefMerkez(), k.hedefMesafe(), k.fovDerece(), k.ortografik());
    kareler(*p, 2);
  }
  // Screen pixel of a sketch point as the last frame drew it.
  ImVec2 ekran(double u, double v) {
    const ArayuzDurumu& a = d();
    const Mat4<float> vp = belge().kamera.izdusum(a.gorunumOrani) * belge().kamera.gorunumMatrisi();
    ImVec2 q(-1, -1);
    EXPECT_TRUE(ekranaIzdusur(vp, a.baglam->duzlemdenDunyaya(destek(), u, v), a.gorunumX, a.gorunumY,
                              static_cast<float>(a.gorunumGenislik), static_cast<float>(a.gorunumYukseklik),
                              q));
    return q;
  }
  float pikselMm() {
    const ImVec2 a = ekran(0, 0), b = ekran(1, 0);
    return std::hypot(b.x - a.x, b.y - a.y);
  }
  void git(ImVec2 q, int kare = 1) {
    fareGit(p->pencere, q.x, q.y);
    kareler(*p, kare);
  }
  // A click a while after the last one (no double click), the editor snapping first.
  void tikla(ImVec2 q, uint32_t basma = pm::SolBasildi) {
    saat.ilerle(std::chrono::milliseconds(400));
    git(q, 2);
    fareTusu(p->pencere, basma, q.x, q.y);
    kareler(*p, 1);
    fareTusu(p->pencere, basma + 1, q.x, q.y);
    kareler(*p, 1);
  }
  // A left drag from a to b in a few moves.
  void surukle(ImVec2 a, ImVec2 b) {
    saat.ilerle(std::chrono::milliseconds(400));
    git(a, 2);
    fareTusu(p->pencere, pm::SolBasildi, a.x, a.y);
    kareler(*p, 1);
    for (int i = 1; i <= 6; ++i) git(ImVec2(a.x + (b.x - a.x) * i / 6, a.y + (b.y - a.y) * i / 6));
    fareTusu(p->pencere, pm::SolBirakildi, b.x, b.y);
    kareler(*p, 2);
  }
  void ctrlTus(int32_t vk, int glfw) {
    saat.ilerle(std::chrono::milliseconds(400));
    kareler(*p, 1);
    ctrlIleBas(p->pencere, vk, glfw);
    kareler(*p, 2);
  }
  std::vector<uint32_t> secili() {
    std::vector<uint32_t> v = s().seciliGeometriler;
    std::sort(v.begin(), v.end());
    return v;
  }
};

// The clamp: two concentric circles and a rectangle under them. Ctrl+A selects all of it;
// an area dragged around the inner circle alone selects it, and "Oto Ölçü" then gives it its
// radius; a crossing area over the rectangle's top takes the lines it touches.
TEST_F(SketchSecimTest, CtrlAVeAlanSurukleSketchGeometrisiSecer) {
  gt::EskizVeri& e = eskiz();
  const uint32_t ic = e.daireEkle(0, 0, 2);
  const uint32_t dis = e.daireEkle(0, 0, 4);
  const std::vector<uint32_t> dik = e.merkezliDikdortgenEkle(0, -6, 6, 1);
  e.coz();
  kareler(*p, 2);
  // Two circles, the rectangle's four sides, its centre point and the two construction half
  // diagonals that keep it centred.
  std::vector<uint32_t> hepsi;
  for (const gt::EskizGeometri& g : e.geometriler()) hepsi.push_back(g.id);
  std::sort(hepsi.begin(), hepsi.end());
  ASSERT_EQ(hepsi.size(), 9u);

  ctrlTus('A', GLFW_KEY_A);
  EXPECT_EQ(secili(), hepsi) << "Ctrl+A";
  EXPECT_EQ(d().durumMesaji, "9 sketch öğesi seçildi");

  // Empty space clears; then a rectangle from corner to corner of the inner circle's box, a little
  // wider: only the inner circle lies wholly inside it.
  tikla(ekran(9, 9));
  ASSERT_TRUE(secili().empty());
  ASSERT_EQ(belge().alanSecim.kip, 0);
  surukle(ekran(-2.5, 2.5), ekran(2.5, -2.5));
  EXPECT_EQ(secili(), std::vector<uint32_t>{ic}) << "the area around the inner circle";
  EXPECT_EQ(d().durumMesaji, "1 öğe seçildi (Dikdörtgen (İçinde))");
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "sketch_alan_secimi.png");
  // The inner circle is drawn in the selection colour, the outer one is not.
  auto turuncu = [](int r, int gg, int b) { return r > 220 && gg > 130 && gg < 200 && b < 90; };
  const ImVec2 icSag = ekran(2, 0), disSag = ekran(4, 0);
  EXPECT_GT(say(g, int(icSag.x) - 3, int(icSag.y) - 3, int(icSag.x) + 4, int(icSag.y) + 4, turuncu), 0);
  EXPECT_EQ(say(g, int(disSag.x) - 3, int(disSag.y) - 3, int(disSag.x) + 4, int(disSag.y) + 4, turuncu), 0);

  const size_t kisitlar = e.kisitlar().size();
  ASSERT_TRUE(menuCalistir(belge(), "Kısıt", "Oto Ölçü"));
  kareler(*p, 2);
  ASSERT_EQ(e.kisitlar().size(), kisitlar + 1);
  EXPECT_EQ(e.kisitlar().back().tip, gt::Yaricap);
  EXPECT_EQ(e.kisitlar().back().elemanlar, std::vector<uint32_t>{ic});

  // Crossing mode (T once), a strip across the rectangle's top edge: the top and both sides.
  saat.ilerle(std::chrono::milliseconds(400));
  kareler(*p, 1);
  tusBas(p->pencere, 'T', GLFW_KEY_T);
  kareler(*p, 1);
  ASSERT_EQ(belge().alanSecim.kip, 1);
  surukle(ekran(-8, -4.5), ekran(8, -5.5));
  std::vector<uint32_t> kesen = secili();
  EXPECT_EQ(kesen.size(), 4u) << "the top edge, the two sides and the half diagonal to the top corner";
  for (uint32_t id : kesen) {
    EXPECT_NE(id, ic);
    EXPECT_NE(id, dis);
  }
  size_t kenar = 0;
  for (uint32_t id : kesen) kenar += std::find(dik.begin(), dik.end(), id) != dik.end();
  EXPECT_GE(kenar, 3u) << "the top edge and the two sides";
}

// With the line tool, a click 3 px from the sketch's origin lands on it exactly (the snap marker
// shows it first) and holds the line's start there: a coincidence with the origin, 2 DOF left.
TEST_F(SketchSecimTest, OrijinYakinindakiTiklamaOrijineOturur) {
  ASSERT_TRUE(menuCalistir(belge(), "Çizim", "Çizgi"));
  const ImVec2 o = ekran(0, 0);
  const ImVec2 yakin(o.x + 3.0f, o.y - 2.0f);
  git(yakin, 3);
  EXPECT_EQ(s().yakalama.tip, gt::UcNokta);
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "sketch_orijin_yakalama.png");
  auto yakalamaRengi = [](int r, int gg, int b) { return r > 230 && gg > 140 && gg < 190 && b < 70; };
  EXPECT_GT(say(g, int(o.x) - 7, int(o.y) - 7, int(o.x) + 8, int(o.y) + 8, yakalamaRengi), 8)
      << "the end-point marker around the origin";

  tikla(yakin);
  tikla(ekran(6, 4));
  ASSERT_EQ(eskiz().geometriler().size(), 1u);
  const uint32_t cizgi = eskiz().geometriler()[0].id;
  EXPECT_EQ(eskiz().noktaX(cizgi, 0), 0.0);
  EXPECT_EQ(eskiz().noktaY(cizgi, 0), 0.0);
  int orijinde = 0;
  for (const gt::EskizKisit& k : eskiz().kisitlar())
    orijinde += k.tip == gt::Cakisik && k.elemanlar == std::vector<uint32_t>{cizgi} && k.rol(0) == 0;
  EXPECT_EQ(orijinde, 1) << "the start is held on the origin";
  EXPECT_EQ(eskiz().dof(), 2) << "only the free end moves";
}

// A line 14 px long: a click on its middle picks the line, not one of its ends; 2 px from an end
// picks that end.
TEST_F(SketchSecimTest, KisaCizgiOrtasindanCizgiOlarakSecilir) {
  const double L = 14.0 / pikselMm();
  const uint32_t kisa = eskiz().cizgiEkle(3, 3, 3 + L, 3);
  eskiz().coz();
  kareler(*p, 2);
  const ImVec2 orta = ekran(3 + L / 2, 3);
  tikla(orta);
  EXPECT_EQ(s().seciliGeometriler, std::vector<uint32_t>{kisa}) << "the middle of the short line";
  EXPECT_TRUE(s().seciliNoktalar.empty());
  git(ekran(9, 9), 2);
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "sketch_kisa_cizgi_secili.png");
  EXPECT_GT(say(g, int(orta.x) - 2, int(orta.y) - 2, int(orta.x) + 3, int(orta.y) + 3,
                [](int r, int gg, int b) { return r > 220 && gg > 130 && gg < 200 && b < 90; }),
            0)
      << "the line in the selection colour";

  const ImVec2 uc = ekran(3 + L, 3);
  tikla(ImVec2(uc.x - 2.0f, uc.y));
  EXPECT_EQ(s().seciliNoktalar, (std::vector<EskizNoktaSecimi>{{kisa, 1}})) << "2 px from the end";
  EXPECT_TRUE(s().seciliGeometriler.empty());
}

// Two concentric circles and a concentric arc, each with its radius: the three labels stand apart,
// each by its own curve, none over the others.
TEST_F(SketchSecimTest, EsMerkezliYaricapEtiketleriUstUsteBinmez) {
  gt::EskizVeri& e = eskiz();
  const uint32_t ic = e.daireEkle(0, 0, 2), dis = e.daireEkle(0, 0, 4);
  const uint32_t yay = e.yayEkle(0, 0, 6, 0.0, 1.5);
  const uint32_t k[3] = {e.kisitEkle(gt::Yaricap, {ic}, 2.0), e.kisitEkle(gt::Yaricap, {dis}, 4.0),
                         e.kisitEkle(gt::Yaricap, {yay}, 6.0)};
  e.coz();
  git(ekran(9, -9), 3);
  std::vector<KisitEtiketKutusu> kutular;
  for (uint32_t id : k)
    for (const KisitEtiketKutusu& b : s().etiketKutulari)
      if (b.kisit == id) kutular.push_back(b);
  ASSERT_EQ(kutular.size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = i + 1; j < 3; ++j) {
      const KisitEtiketKutusu &a = kutular[i], &b = kutular[j];
      EXPECT_TRUE(a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0)
          << "labels " << i << " and " << j << " overlap";
    }
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "sketch_es_merkezli_yaricaplar.png");
  // Each label's figures in the driving dimension colour inside its own box.
  for (const KisitEtiketKutusu& b : kutular)
    EXPECT_GT(say(g, int(b.x0), int(b.y0), int(b.x1), int(b.y1),
                  [](int r, int gg, int bb) { return r > 200 && gg > 170 && bb < 170; }),
              10);
}

// A tall sketch framed with F while it is edited stands wholly in the view's free part: the
// ribbon's two rows at the bottom of the view cover none of it.
TEST_F(SketchSecimTest, FIleCercevelenenSketchSeridinAltindaKalmaz) {
  eskiz().merkezliDikdortgenEkle(0, -10, 3, 12);  // from y = -22 up to 2
  eskiz().coz();
  saat.ilerle(std::chrono::milliseconds(400));
  kareler(*p, 1);
  tusBas(p->pencere, 'F', GLFW_KEY_F);
  kameraHedefte();
  const float* serbest = d().gorunumSerbestAlani;
  const float ust = serbest[1], alt = serbest[1] + serbest[3];
  ASSERT_LT(alt, d().gorunumY + d().gorunumYukseklik - 40.0f) << "the bars stand over the view's bottom";
  const ImVec2 a = ekran(-2, -22), b = ekran(-2, 2);
  EXPECT_LT(a.y, alt) << "the sketch's bottom edge under the ribbon";
  EXPECT_GT(b.y, ust);
  EXPECT_GT(a.y - b.y, 0.5f * (alt - ust)) << "the sketch fills the free part";
  git(ekran(9, 9), 2);
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "sketch_serit_ustunde.png");
  EXPECT_GT(say(g, int(a.x) - 3, int(a.y) - 3, int(a.x) + 4, int(a.y) + 4,
                [](int r, int gg, int bb) { return r > 160 && gg > 160 && bb > 160; }),
            0)
      << "the bottom edge is drawn in sight";
}

// F with a sketch selected (not edited) frames the sketch's geometry, where it lies on its plane.
TEST_F(SketchSecimTest, FSeciliSketchiGeometrisindeCerceveler) {
  const uint32_t daire = eskiz().daireEkle(30, 20, 5);
  eskiz().coz();
  const VarlikId sketch = s().duzenlenenSketch;
  ASSERT_TRUE(menuCalistir(belge(), "Sketch", "Sketch'ten Çık"));
  kameraHedefte();
  belge().sahne.secimTemizle();
  belge().sahne.sec({sketch, 0}, false);
  saat.ilerle(std::chrono::milliseconds(400));
  kareler(*p, 1);
  tusBas(p->pencere, 'F', GLFW_KEY_F);
  kameraHedefte();
  const Vec3<float> m = belge().kamera.merkez();
  EXPECT_NEAR(m.x, 30.0f, 0.5f);
  EXPECT_NEAR(m.y, 20.0f, 0.5f);
  EXPECT_NEAR(m.z, 0.0f, 0.5f);
  // The circle inside the free part of the view, filling a good share of it.
  const float* serbest = d().gorunumSerbestAlani;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (int i = 0; i < 16; ++i) {
    const double a = i * 2.0 * M_PI / 16;
    const ImVec2 q = ekran(30 + 5 * std::cos(a), 20 + 5 * std::sin(a));
    x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
  }
  EXPECT_GT(x0, serbest[0]);
  EXPECT_GT(y0, serbest[1]);
  EXPECT_LT(x1, serbest[0] + serbest[2]);
  EXPECT_LT(y1, serbest[1] + serbest[3]);
  EXPECT_GT(std::max(x1 - x0, y1 - y0), 0.5f * serbest[3])
      << "framed on the circle, not on a box around the origin";
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "sketch_secili_f.png");
  const ImVec2 sag = ekran(35, 20);
  // The selected sketch's circle in the selection colour.
  EXPECT_GT(say(g, int(sag.x) - 3, int(sag.y) - 3, int(sag.x) + 4, int(sag.y) + 4,
                [](int r, int gg, int b) { return r > 220 && gg > 130 && gg < 200 && b < 90; }),
            0);
  (void)daire;
}

// A sketch on the box's top face with a rectangle on the face's edges: the pointer on a sketch line
// over a solid's edge hovers the sketch line, not the edge (no hover card), and a click picks it.
class SketchGovdeTest : public KutuGorunumTest {};

TEST_F(SketchGovdeTest, SketchCizgisiGovdeKenariniYener) {
  const ImVec2 ust = ekran({0.6f, 0.6f, 2.0f});
  ASSERT_TRUE(menuCalistir(belge(), "Sketch", "Sketch Oluştur"));
  ASSERT_TRUE(uzerineGel(ust, 1));
  tikla(ust);
  kareler(*p, 2);
  SketchNesnesi* sketch = d().baglam->aktifSketch();
  ASSERT_NE(sketch, nullptr);
  Kamera& k = belge().kamera;
  k.durumAyarla(k.hedefYon(), k.hedefMerkez(), k.hedefMesafe(), k.fovDerece(), k.ortografik());
  kareler(*p, 2);
  gt::EskizVeri& e = sketch->eskiz();
  e.merkezliDikdortgenEkle(0, 0, 1, 1);
  e.coz();
  uint32_t alt = 0;
  for (const gt::EskizGeometri& g : e.geometriler())
    if (g.tip == gt::Cizgi && std::fabs(e.noktaY(g.id, 0) + 1) < 1e-9 &&
        std::fabs(e.noktaY(g.id, 1) + 1) < 1e-9)
      alt = g.id;
  ASSERT_NE(alt, 0u);
  const Dugum* destek = belge().sahne.dugum(sketch->duzlem());
  const ImVec2 q = ekran(d().baglam->duzlemdenDunyaya(destek, 0.6, -1.0));
  git(q, 8);
  EXPECT_EQ(d().sketchDurumu.uzerindekiGeometri, alt);
  EXPECT_EQ(belge().sahne.vurgu.varlik, VARLIK_YOK) << "the solid's edge under the sketch line is hovered";
  EXPECT_EQ(d().hoverKarti.kart.tur, 0) << "a hover card tells of the solid's edge";
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "sketch_cizgisi_govde_kenarinda.png");
  EXPECT_GT(say(g, int(q.x) - 2, int(q.y) - 2, int(q.x) + 3, int(q.y) + 3,
                [](int r, int gg, int b) { return r < 140 && gg > 190 && b > 220; }),
            0)
      << "the sketch line in the hover colour";
  tikla(q);
  EXPECT_EQ(d().sketchDurumu.seciliGeometriler, std::vector<uint32_t>{alt});
}

}  // namespace
}  // namespace zerka

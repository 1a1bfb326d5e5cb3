// Selecting and picking in a sketch through the real window: Ctrl+A and an area dragged over the
// sketch select its geometry (and "Oto Ölçü" then dimensions it); a click by the origin lands on
// it; a short line is picked as a line; radius labels of concentric arcs stand apart.
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "kutu_gorunum_fikstur.h"
#include "zerka/belge/sketch_nesnesi.h"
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
    kameraHedefte();
  }

  Belge& belge() { return *p->arayuzDurumu.belge; }
  ArayuzDurumu& d() { return p->arayuzDurumu; }
  SketchDurumu& s() { return d().sketchDurumu; }
  gt::EskizVeri& eskiz() { return d().baglam->aktifSketch()->eskiz(); }
  const Dugum* destek() { return belge().sahne.dugum(d().baglam->aktifSketch()->duzlem()); }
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
  // Two circles, the rectangle's four sides and its centre point.
  std::vector<uint32_t> hepsi;
  for (const gt::EskizGeometri& g : e.geometriler()) hepsi.push_back(g.id);
  std::sort(hepsi.begin(), hepsi.end());
  ASSERT_EQ(hepsi.size(), 7u);

  ctrlTus('A', GLFW_KEY_A);
  EXPECT_EQ(secili(), hepsi) << "Ctrl+A";
  EXPECT_EQ(d().durumMesaji, "7 sketch öğesi seçildi");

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
  EXPECT_EQ(kesen.size(), 3u) << "the top edge and the two sides";
  for (uint32_t id : kesen) EXPECT_NE(std::find(dik.begin(), dik.end(), id), dik.end());
}

}  // namespace
}  // namespace zerka

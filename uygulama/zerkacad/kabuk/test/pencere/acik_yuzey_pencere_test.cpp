// Open surfaces in the real window: a lone strip is seen filled from both of its sides, upright
// or lying, not only as its outline (a body drawn one-sided vanishes from behind).
#include <BRepBuilderAPI_MakeFace.hxx>
#include <gp_Pln.hxx>

#include <memory>

#include "kutu_gorunum_fikstur.h"
#include "zerka/geometri/brep_govde.h"

namespace zerka {
namespace {

using namespace pencere_test;

class AcikYuzeyTest : public KutuGorunumTest {};

TEST_F(AcikYuzeyTest, SeritIkiYandanDaDoluGorunur) {
  // Each strip 4 x 2, far from the fixture's box, and the two standard views facing its sides.
  const struct {
    const char* ad;
    Vec3<float> merkez;
    gp_Dir normal;
    int gorunumler[2];
  } tablo[] = {
      {"dik", {20.0f, 0.0f, 0.0f}, gp_Dir(0, 1, 0), {0, 1}},
      {"yatay", {-20.0f, 0.0f, 0.0f}, gp_Dir(0, 0, 1), {4, 5}},
  };
  const Vec3<float> renk{1.0f, 0.5f, 0.0f};
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    const gp_Pln duzlem(gp_Pnt(t.merkez.x, t.merkez.y, t.merkez.z), t.normal);
    const TopoDS_Shape yuz = BRepBuilderAPI_MakeFace(duzlem, -2.0, 2.0, -1.0, 1.0).Shape();
    Sahne& sahne = belge().sahne;
    const VarlikId id = sahne.gsdOgesiEkle(dugum_tip::GsdYuzey, t.ad, VARLIK_YOK, renk);
    ASSERT_TRUE(sahne.gsdOgesiGuncelle(id, std::make_shared<geometri::BrepGovde>(geometri::govdeOlustur(yuz))));
    ASSERT_TRUE(sahne.dugum(id)->ikiYuzlu) << "a lone face is an open shell";
    EXPECT_FALSE(sahne.dugum(kutu)->ikiYuzlu) << "the box is closed";
    for (const int g : t.gorunumler) {
      SCOPED_TRACE(g);
      belge().kamera.durumAyarla(standartGorunumDonusu(g), t.merkez, 9.0f, 45.0f, false);
      // The pointer rests in a corner of the view: hovering the strip would put its tooltip over
      // the probes.
      git(ImVec2(float(d().gorunumX) + 12.0f, float(d().gorunumY) + 12.0f), 3);
      ustePlanaAl(*p);
      const Goruntu r = ekranGoruntusu(p->pencere);
      pngKaydet(r, std::string("acik_yuzey_") + t.ad + "_" + std::to_string(g) + ".png");
      // Probes inside the strip, off its outline: the strip's own warm colour, lit, against the
      // dark blue-grey background.
      const ImVec2 m = ekran(t.merkez);
      int dolu = 0;
      for (const float dx : {-40.0f, 0.0f, 40.0f})
        for (const float dy : {-12.0f, 12.0f})
          dolu += say(r, int(m.x + dx) - 2, int(m.y + dy) - 2, int(m.x + dx) + 3, int(m.y + dy) + 3,
                      [](int a, int b, int c) { return a + b + c > 300 && a > c + 80; }) >= 20;
      EXPECT_EQ(dolu, 6) << "the strip is not drawn filled from this side";
    }
  }
}

}  // namespace
}  // namespace zerka

// Each engine's removed volume is its own measure: the tri-dexel's is the mean of what its three
// ray families lost (not its Z rays alone, which are the z-buffer's first Z map column for
// column), and every engine's figure stands near the volume worked out by hand.
#include <gtest/gtest.h>

#include <numbers>

#include "test_yardim.h"
#include "zerka/kutuk/dexel3_motoru.h"
#include "zerka/kutuk/sdf_motoru.h"
#include "zerka/kutuk/zbuffer6_motoru.h"

namespace zerka::kutuk {
namespace {

using test::kesici;
using test::kutu;
constexpr double kPi = std::numbers::pi;

// What the rays of one grid lost: the full length of every ray that held material before, less
// the spans it holds now, times the ray's cell area. `once` holds the spans' total of each ray
// before the cuts.
double izgaraKaybi(const DexelIzgara& g, const std::vector<double>& once) {
  double v = 0;
  for (size_t r = 0; r < g.spanSayisi.size(); ++r) {
    double simdi = 0;
    for (uint32_t i = 0; i < g.spanSayisi[r]; ++i)
      simdi += g.spanlar[16 * r + 2 * i + 1] - g.spanlar[16 * r + 2 * i];
    v += once[r] - simdi;
  }
  return v * g.du * g.dv;
}

std::vector<double> isinBoylari(const DexelIzgara& g) {
  std::vector<double> b(g.spanSayisi.size(), 0.0);
  for (size_t r = 0; r < b.size(); ++r)
    for (uint32_t i = 0; i < g.spanSayisi[r]; ++i)
      b[r] += g.spanlar[16 * r + 2 * i + 1] - g.spanlar[16 * r + 2 * i];
  return b;
}

// A job cut from above into a 60 x 40 x 30 box, placed off the rays' grid: a flat Ø10 slot 27.8
// long and 5 deep, a flat Ø8 plunge 18 deep and a flat Ø6 slot 20 long and 9 deep. By hand: two
// stadium prisms and a cylinder.
void yukaridanIs(KutukSimMotoru& m) {
  m.sweptUygula({12.3, 20.2, 40}, {12.3, 20.2, 25}, kesici(0, 10, 0));
  m.sweptUygula({12.3, 20.2, 25}, {40.1, 20.2, 25}, kesici(0, 10, 0));
  m.sweptUygula({50.3, 9.7, 40}, {50.3, 9.7, 12}, kesici(0, 8, 0));
  m.sweptUygula({20.15, 33.6, 40}, {20.15, 33.6, 21}, kesici(0, 6, 0));
  m.sweptUygula({20.15, 33.6, 21}, {40.15, 33.6, 21}, kesici(0, 6, 0));
}
const double kYukaridanElle = (27.8 * 10 + kPi * 25) * 5 + kPi * 16 * 18 + (20 * 6 + kPi * 9) * 9;

TEST(KaldirilanHacim, HerMotorKendiOlcusuyleElHesabinaYakin) {
  Dexel3Motoru dexel;
  ZBuffer6Motoru zb;
  SdfMotoru sdf;
  double hacim[3];
  KutukSimMotoru* motorlar[3] = {&dexel, &zb, &sdf};
  std::vector<double> once[3];
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(motorlar[i]->kur({}, kutu(0, 0, 0, 60, 40, 30), 0.5));
    if (i == 0)
      for (int g = 0; g < 3; ++g) once[g] = isinBoylari(dexel.izgaralar()[size_t(g)]);
    yukaridanIs(*motorlar[i]);
    hacim[i] = motorlar[i]->kaldirilanHacim();
    // Each within a percent of the hand's figure.
    EXPECT_NEAR(hacim[i], kYukaridanElle, kYukaridanElle * 0.01) << i;
  }
  // The tri-dexel's figure is what its three ray families lost, each read from its spans.
  double kayip[3];
  for (int g = 0; g < 3; ++g) {
    kayip[g] = izgaraKaybi(dexel.izgaralar()[size_t(g)], once[g]);
    EXPECT_NEAR(dexel.izgaraKaldirilan(g), kayip[g], 1e-6 * kYukaridanElle) << g;
  }
  EXPECT_NEAR(hacim[0], (kayip[0] + kayip[1] + kayip[2]) / 3, 1e-6 * kYukaridanElle);
  // The z-buffer counts its own maps; cut from above only, its Z map holds what the tri-dexel's
  // Z rays hold, and the two figures are no longer one sum.
  EXPECT_NEAR(hacim[1], kayip[2], 1e-6 * kYukaridanElle);
  EXPECT_GT(std::abs(hacim[0] - hacim[1]), 0.05);
}

// A cylinder stock faced 2 mm down over more than its whole top: every engine removes the disc
// it holds, never the corners of the box around it.
TEST(KaldirilanHacim, SilindirStokYuzeyiDiskKadar) {
  cam::Stok stok;
  stok.tip = 1;
  stok.boyut = {40, 40, 20};
  const double elle = kPi * 20 * 20 * 2;
  for (uint8_t tur : {kMotorDexel3, kMotorZBuffer6, kMotorSdf}) {
    auto m = kutukMotoruOlustur(tur);
    ASSERT_TRUE(m->kur(stok, kutu(0, 0, 0, 40, 40, 20), 0.5));
    for (double y = -6; y <= 46; y += 8) m->sweptUygula({-10, y, 18}, {50, y, 18}, kesici(0, 10, 0));
    EXPECT_NEAR(m->kaldirilanHacim(), elle, elle * 0.02) << int(tur);
  }
}

}  // namespace
}  // namespace zerka::kutuk

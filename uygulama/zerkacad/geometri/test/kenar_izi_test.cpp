#include "zerka/geometri/kenar_izi.h"

#include <gtest/gtest.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <cmath>

namespace zerka::geometri {
namespace {

// A 30 x 10 x 10 block with slots through it along Y, 5 deep, each given by its x range.
BrepGovde yarikliBlok(std::initializer_list<std::pair<double, double>> yariklar) {
  TopoDS_Shape s = BRepPrimAPI_MakeBox(30.0, 10.0, 10.0).Shape();
  for (const auto& [x0, x1] : yariklar)
    s = BRepAlgoAPI_Cut(s, BRepPrimAPI_MakeBox(gp_Pnt(x0, -1.0, 5.0), gp_Pnt(x1, 11.0, 11.0)).Shape())
            .Shape();
  return govdeOlustur(s);
}

// The occurrence number of the straight edge along Y whose midpoint has this x and z; 0 if none.
int32_t kenarNumarasi(const BrepGovde& g, double x, double z) {
  int32_t n = 0;
  for (TopExp_Explorer ex(g.sekil(), TopAbs_EDGE); ex.More(); ex.Next()) {
    ++n;
    const BRepAdaptor_Curve c(TopoDS::Edge(ex.Current()));
    if (c.GetType() != GeomAbs_Line) continue;
    const gp_Pnt p = c.Value(0.5 * (c.FirstParameter() + c.LastParameter()));
    if (std::abs(p.X() - x) < 1e-6 && std::abs(p.Z() - z) < 1e-6 &&
        std::abs(c.Line().Direction().Y()) > 0.999)
      return n;
  }
  return 0;
}

// The floor edge of the left slot is found again where that slot moved a little, and not taken for
// the like edge of the slot across the body once the left slot is gone.
TEST(KenarIzi, BenzerKenarUzaktaysaBulunmaz) {
  const BrepGovde once = yarikliBlok({{2.0, 6.0}, {24.0, 28.0}});
  const int32_t kenar = kenarNumarasi(once, 2.0, 5.0);
  ASSERT_GT(kenar, 0);
  const std::vector<KenarIzi> izler = kenarIzleri(once, {kenar});
  ASSERT_EQ(izler.size(), 1u);
  EXPECT_EQ(izler[0].disbukey, -1);

  struct Durum {
    const char* ad;
    BrepGovde govde;
    double x;  // where the edge is expected; < 0: not found
  } durumlar[] = {
      {"ayni", yarikliBlok({{2.0, 6.0}, {24.0, 28.0}}), 2.0},
      {"yarik kaydi", yarikliBlok({{3.0, 7.0}, {24.0, 28.0}}), 3.0},
      {"yarik yok", yarikliBlok({{24.0, 28.0}}), -1.0},
  };
  for (const Durum& d : durumlar) {
    std::vector<int32_t> bulunan;
    const int n = kenarlariBul(d.govde, izler, bulunan);
    if (d.x < 0) {
      EXPECT_EQ(n, 0) << d.ad;
      EXPECT_TRUE(bulunan.empty()) << d.ad;
    } else {
      ASSERT_EQ(n, 1) << d.ad;
      EXPECT_EQ(bulunan[0], kenarNumarasi(d.govde, d.x, 5.0)) << d.ad;
    }
  }
}

}  // namespace
}  // namespace zerka::geometri

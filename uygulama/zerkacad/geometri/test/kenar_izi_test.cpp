#include "zerka/geometri/kenar_izi.h"

#include <gtest/gtest.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <cmath>
#include <gp_Ax2.hxx>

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
  EXPECT_NEAR(izler[0].boyut, 10, 1e-9);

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

// A plate L x 20 x 10 with round through-holes (x, radius) at y 10.
BrepGovde delikliPlaka(double uzunluk, std::initializer_list<std::pair<double, double>> delikler) {
  TopoDS_Shape s = BRepPrimAPI_MakeBox(uzunluk, 20.0, 10.0).Shape();
  for (const auto& [x, r] : delikler)
    s = BRepAlgoAPI_Cut(
            s, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, 10.0, -1.0), gp_Dir(0, 0, 1)), r, 12.0).Shape())
            .Shape();
  return govdeOlustur(s);
}

// The top rim of the hole at x, or 0.
int32_t ustCember(const BrepGovde& g, double x) {
  int32_t n = 0;
  for (TopExp_Explorer ex(g.sekil(), TopAbs_EDGE); ex.More(); ex.Next()) {
    ++n;
    const BRepAdaptor_Curve c(TopoDS::Edge(ex.Current()));
    if (c.GetType() == GeomAbs_Circle && std::abs(c.Circle().Location().X() - x) < 1e-6 &&
        std::abs(c.Circle().Location().Z() - 10.0) < 1e-6)
      return n;
  }
  return 0;
}

// A rim is found again where its hole moved a little, or where the plate grew around it, but not
// on another hole's rim 11 mm away (within half the plate, beyond the rim's radius of 4).
TEST(KenarIzi, CemberKendiBoyuIcindeAranir) {
  const BrepGovde once = delikliPlaka(40, {{31, 4}, {20, 2.5}});
  const std::vector<KenarIzi> izler = kenarIzleri(once, {ustCember(once, 31)});
  ASSERT_EQ(izler.size(), 1u);
  EXPECT_NEAR(izler[0].boyut, 4, 1e-9);
  EXPECT_NEAR(kenarIzleri(once, {ustCember(once, 20)}).at(0).boyut, 2.5, 1e-9);
  struct Durum {
    const char* ad;
    BrepGovde govde;
    double x;  // where the rim is expected; < 0: not found
  } durumlar[] = {
      {"ayni", delikliPlaka(40, {{31, 4}, {20, 2.5}}), 31},
      {"delik kaydi", delikliPlaka(40, {{33, 4}, {20, 2.5}}), 33},
      {"plaka uzadi", delikliPlaka(60, {{46.5, 4}, {30, 2.5}}), 46.5},
      {"delik yok", delikliPlaka(40, {{20, 2.5}}), -1},
  };
  for (const Durum& d : durumlar) {
    std::vector<int32_t> bulunan;
    const int n = kenarlariBul(d.govde, izler, bulunan);
    if (d.x < 0) {
      EXPECT_EQ(n, 0) << d.ad;
    } else {
      ASSERT_EQ(n, 1) << d.ad;
      EXPECT_EQ(bulunan[0], ustCember(d.govde, d.x)) << d.ad;
    }
  }
  // A signature of unknown size (an older document's) takes the radius as its reach.
  std::vector<KenarIzi> eski = izler;
  eski[0].boyut = 0;
  std::vector<int32_t> bulunan;
  EXPECT_EQ(kenarlariBul(delikliPlaka(40, {{20, 2.5}}), eski, bulunan), 0);
}

}  // namespace
}  // namespace zerka::geometri

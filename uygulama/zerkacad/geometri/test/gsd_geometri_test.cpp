// Shape-design builders: what each makes, and the degenerate inputs refused before the kernel.
#include "zerka/geometri/gsd_geometri.h"

#include <gtest/gtest.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <functional>
#include <string>

#include "gunluk_yakala.h"

namespace zerka::geometri {
namespace {

using V = Vec3<double>;

// Counts visits, not distinct shapes: the explorer meets a sub-shape once for each parent that
// uses it, so an edge shared by two faces would count twice.
int say(const BrepGovde& g, TopAbs_ShapeEnum tur) {
  int n = 0;
  for (TopExp_Explorer ex(g.sekil(), tur); ex.More(); ex.Next()) ++n;
  return n;
}

// Takes the first edge the explorer meets, so the body must hold at least one; with none,
// Current() has nothing to return.
TopoDS_Edge tekKenar(const BrepGovde& g) {
  return TopoDS::Edge(TopExp_Explorer(g.sekil(), TopAbs_EDGE).Current());
}

// The `true` passed to FirstVertex and LastVertex applies the edge's orientation, so start and end
// follow the direction of travel even on a reversed edge.
V uc(const TopoDS_Edge& e, bool son) {
  const gp_Pnt p = BRep_Tool::Pnt(son ? TopExp::LastVertex(e, true) : TopExp::FirstVertex(e, true));
  return {p.X(), p.Y(), p.Z()};
}

using test::Gunluk;
using test::yakala;

// Each row spoils one argument and keeps the others usable, so a refusal can be pinned to that
// argument. The lambdas capturing by reference run while `bir` and `iki` are still alive.
TEST(GsdGeometri, ReddedilenlerGunluksuz) {
  const std::vector<V> bir{{0, 0, 0}};
  const std::vector<V> iki{{0, 0, 0}, {1, 0, 0}};
  const test::RedDurumu durumlar[] = {
      {"cizgi 1e-10",
       [] {
         // Short but not zero, so a plain comparison with zero would let it through.
         return cizgiOlustur({0, 0, 0}, {1e-10, 0, 0});
       }},
      {"yonlu cizgi sifir yon",
       [] {
         return yonluCizgiOlustur({0, 0, 0}, {0, 0, 0}, 5);
       }},
      {"yonlu cizgi uzunluk 1e-9",
       [] {
         return yonluCizgiOlustur({0, 0, 0}, {1, 0, 0}, 1e-9);
       }},
      {"cember yaricap 1e-9",
       [] {
         return cemberOlustur({0, 0, 0}, {0, 0, 1}, 1e-9, 360);
       }},
      {"cember sifir normal",
       [] {
         return cemberOlustur({0, 0, 0}, {0, 0, 0}, 5, 360);
       }},
      {"spline bos", [] { return splineOlustur({}); }},
      {"spline tek nokta", [&] { return splineOlustur(bir); }},
      {"extrude tek nokta",
       [&] {
         return yuzeyExtrude(bir, false, {0, 0, 1}, 5);
       }},
      {"extrude mesafe 1e-9",
       [&] {
         return yuzeyExtrude(iki, false, {0, 0, 1}, 1e-9);
       }},
      {"extrude sifir yon",
       [&] {
         return yuzeyExtrude(iki, false, {0, 0, 0}, 5);
       }},
      {"revolve tek nokta",
       [&] {
         return yuzeyRevolve(bir, false, {0, 0, 0}, {0, 0, 1}, 90);
       }},
      {"revolve aci 1e-6",
       [&] {
         return yuzeyRevolve(iki, false, {0, 0, 0}, {0, 0, 1}, 1e-6);
       }},
      {"revolve sifir eksen",
       [&] {
         return yuzeyRevolve(iki, false, {0, 0, 0}, {0, 0, 0}, 90);
       }},
  };
  test::sessizReddedilir(durumlar);
}

TEST(GsdGeometri, NoktaVeCizgiler) {
  const BrepGovde n = noktaOlustur({1, 2, 3});
  ASSERT_TRUE(n.gecerli());
  EXPECT_EQ(n.sekil().ShapeType(), TopAbs_VERTEX);

  const BrepGovde c = cizgiOlustur({0, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(c.gecerli());
  EXPECT_EQ(c.sekil().ShapeType(), TopAbs_EDGE);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(uc(tekKenar(c), true), (V{1, 0, 0}));

  // The direction's length does not scale the line.
  const BrepGovde y = yonluCizgiOlustur({0, 0, 0}, {0, 0, 2}, 5);
  ASSERT_TRUE(y.gecerli());
  EXPECT_EQ(uc(tekKenar(y), false), (V{0, 0, 0}));
  // A direction of length 2 that scaled the line would end at z = 10 instead of 5.
  EXPECT_EQ(uc(tekKenar(y), true), (V{0, 0, 5}));
}

TEST(GsdGeometri, CemberVeYay) {
  struct Durum {
    double aci;
    bool kapali;
  };
  // The middle two rows bracket the switch from arc to full circle: 359.999 degrees already
  // closes, 359.998 stays an arc.
  for (const Durum d : {Durum{360, true}, Durum{359.999, true}, Durum{359.998, false}, Durum{90, false}}) {
    SCOPED_TRACE(d.aci);
    const BrepGovde g = cemberOlustur({1, 2, 3}, {0, 0, 4}, 5, d.aci);
    ASSERT_TRUE(g.gecerli());
    const TopoDS_Edge e = tekKenar(g);
    // A full circle may use one vertex at both ends. IsSame ignores orientation, which differs
    // between those two uses.
    EXPECT_EQ(BRep_Tool::IsClosed(e) || TopExp::FirstVertex(e).IsSame(TopExp::LastVertex(e)), d.kapali);
    const BRepAdaptor_Curve egri(e);
    EXPECT_EQ(egri.GetType(), GeomAbs_Circle);
    EXPECT_NEAR(egri.Circle().Radius(), 5.0, 1e-12);
    // A circle's parameter is its angle in radians. For 359.999 the full 2 pi is expected; the
    // missing 0.001 degree is about 1.7e-5 rad, far above the tolerance, so the angle must really
    // be rounded up.
    EXPECT_NEAR(egri.LastParameter() - egri.FirstParameter(), (d.kapali ? 360.0 : d.aci) * M_PI / 180.0,
                1e-9);
  }
  // The arc starts on the frame's x direction and turns positively about the normal.
  const BRepAdaptor_Curve yay(tekKenar(cemberOlustur({0, 0, 0}, {0, 0, 1}, 5, 90)));
  const gp_Pnt bas = yay.Value(yay.FirstParameter());
  const gp_Pnt son = yay.Value(yay.LastParameter());
  // With the centre at the origin both points are radius vectors: 5 * 5 * sin 90 = 25, and a turn
  // the other way would give -25.
  EXPECT_NEAR(gp_Vec(bas.XYZ()).Crossed(gp_Vec(son.XYZ())).Z(), 25.0, 1e-9);
}

TEST(GsdGeometri, UcNoktaCember) {
  const BrepGovde g = ucNoktaCember({5, 0, 0}, {0, 5, 0}, {-5, 0, 0});
  ASSERT_TRUE(g.gecerli());
  const BRepAdaptor_Curve egri(tekKenar(g));
  // Must stop the test on failure, because Circle() is only valid on a circular curve.
  ASSERT_EQ(egri.GetType(), GeomAbs_Circle);
  EXPECT_NEAR(egri.Circle().Radius(), 5.0, 1e-9);
  EXPECT_NEAR(egri.Circle().Location().Distance(gp_Pnt(0, 0, 0)), 0.0, 1e-9);

  BrepGovde dogrusal;
  // Unlike the silent refusals above, collinear points are reported on standard output. The body
  // leaves through the captured variable, since `yakala` returns only the log.
  const Gunluk l = yakala([&] { dogrusal = ucNoktaCember({0, 0, 0}, {1, 0, 0}, {2, 0, 0}); });
  EXPECT_FALSE(dogrusal.gecerli());
  EXPECT_NE(l.cikti.find("Cember: 3 nokta dogrusal/cakisik"), std::string::npos);
}

TEST(GsdGeometri, SplineNoktalardanGecer) {
  const std::vector<V> noktalar{{0, 0, 0}, {10, 5, 0}, {20, -5, 2}, {30, 0, 0}};
  const BrepGovde g = splineOlustur(noktalar);
  ASSERT_TRUE(g.gecerli());
  const BRepAdaptor_Curve egri(tekKenar(g));
  EXPECT_EQ(egri.GetType(), GeomAbs_BSplineCurve);
  EXPECT_TRUE(egri.Value(egri.FirstParameter()).IsEqual(gp_Pnt(0, 0, 0), 1e-3));
  EXPECT_TRUE(egri.Value(egri.LastParameter()).IsEqual(gp_Pnt(30, 0, 0), 1e-3));
  // Two points are the fewest accepted; one is refused in the first test.
  EXPECT_TRUE(splineOlustur({{0, 0, 0}, {1, 1, 1}}).gecerli());
}

TEST(GsdGeometri, PoliTelKapanmasi) {
  struct Durum {
    std::vector<V> noktalar;
    bool kapali;
    int kenar;
    // Whether the wire really ends up closed, as opposed to `kapali`, which only asks for it. Two
    // points stay a single open edge even when closing is asked; three give 3 edges closed or 2
    // open.
    bool telKapali;
  };
  const std::vector<V> iki{{0, 0, 0}, {1, 0, 0}};
  const std::vector<V> uc3{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  for (const Durum& d :
       {Durum{iki, true, 1, false}, Durum{uc3, true, 3, true}, Durum{uc3, false, 2, false}}) {
    const TopoDS_Wire tel = poliTel(d.noktalar, d.kapali);
    ASSERT_FALSE(tel.IsNull());
    int n = 0;
    for (TopExp_Explorer ex(tel, TopAbs_EDGE); ex.More(); ex.Next()) ++n;
    EXPECT_EQ(n, d.kenar);
    EXPECT_EQ(BRep_Tool::IsClosed(tel), d.telKapali);
  }
  // The function returns a bare wire, so failure shows as a null shape.
  EXPECT_TRUE(poliTel({{0, 0, 0}}, true).IsNull());
}

TEST(GsdGeometri, ExtrudeVeRevolveYuzeyleri) {
  const std::vector<V> kare{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  const BrepGovde acik = yuzeyExtrude(kare, false, {0, 0, 7}, 5);
  ASSERT_TRUE(acik.gecerli());
  // Four points left open make three segments, one face each, and no solid.
  EXPECT_EQ(say(acik, TopAbs_FACE), 3);
  EXPECT_EQ(say(acik, TopAbs_SOLID), 0);
  const BrepGovde kapali = yuzeyExtrude(kare, true, {0, 0, 7}, 5);
  ASSERT_TRUE(kapali.gecerli());
  EXPECT_EQ(say(kapali, TopAbs_FACE), 4);
  // Four 10 x 5 walls give 200. End caps would add another 200, and a height scaled by the
  // direction's length of 7 would give 1400.
  EXPECT_NEAR(kapali.alan(), 4 * 10 * 5, 1e-9);

  // A segment parallel to the axis at distance 5 sweeps a cylinder wall, 2 pi * 5 * 10, about
  // 314.16; the half turn below gives half of that.
  const BrepGovde rev = yuzeyRevolve({{5, 0, 0}, {5, 0, 10}}, false, {0, 0, 0}, {0, 0, 1}, 360);
  ASSERT_TRUE(rev.gecerli());
  EXPECT_NEAR(rev.alan(), 2 * M_PI * 5 * 10, 1e-6);
  const BrepGovde yarim = yuzeyRevolve({{5, 0, 0}, {5, 0, 10}}, false, {0, 0, 0}, {0, 0, 1}, 180);
  EXPECT_NEAR(yarim.alan(), M_PI * 5 * 10, 1e-6);
}

}  // namespace
}  // namespace zerka::geometri

// Prisms and revolved solids from exact profiles: the faces keep the drawn curves, the volumes
// are the closed formulas, and broken profiles are refused with a reason.
#include "zerka/geometri/kenar_profili.h"

#include <gtest/gtest.h>

#include <BRepAdaptor_Surface.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <cmath>
#include <map>
#include <string>

#include "gunluk_yakala.h"

namespace zerka::geometri {
namespace {

using V = Vec3<double>;
constexpr double PI = 3.14159265358979323846;

// Face counts by surface kind, read back by the kernel's own adaptor.
std::map<GeomAbs_SurfaceType, int> yuzTurleri(const BrepGovde& g) {
  std::map<GeomAbs_SurfaceType, int> sayi;
  for (TopExp_Explorer ex(g.sekil(), TopAbs_FACE); ex.More(); ex.Next())
    ++sayi[BRepAdaptor_Surface(TopoDS::Face(ex.Current())).GetType()];
  return sayi;
}

double hacim(const BrepGovde& g) {
  GProp_GProps p;
  BRepGProp::VolumeProperties(g.sekil(), p);
  return p.Mass();
}

bool saglam(const BrepGovde& g) { return g.gecerli() && BRepCheck_Analyzer(g.sekil()).IsValid(); }

ProfilKenari cizgi(V a, V b) {
  ProfilKenari k;
  k.bas = a;
  k.son = b;
  return k;
}

// Counter-clockwise about `eksen` from t0 to t1, angle 0 along `x`.
ProfilKenari cember(V m, double r, double t0, double t1, V eksen = {0, 0, 1}, V x = {1, 0, 0}) {
  ProfilKenari k;
  k.tur = ProfilKenari::Cember;
  k.merkez = m;
  k.eksen = eksen;
  k.xYonu = x;
  k.r1 = r;
  k.t0 = t0;
  k.t1 = t1;
  return k;
}

ProfilKenari elips(V m, double r1, double r2, V x) {
  ProfilKenari k = cember(m, r1, 0.0, 2 * PI, {0, 0, 1}, x);
  k.tur = ProfilKenari::Elips;
  k.r2 = r2;
  return k;
}

KenarDongusu kare(double a) {
  return {cizgi({-a, -a, 0}, {a, -a, 0}), cizgi({a, -a, 0}, {a, a, 0}), cizgi({a, a, 0}, {-a, a, 0}),
          cizgi({-a, a, 0}, {-a, -a, 0})};
}

// A slot of two half circles of radius r joined by lines, centres at x = 0 and x = L, walked
// counter-clockwise, or clockwise with both arcs given about -Z.
KenarDongusu slot(double L, double r, bool ters) {
  if (!ters)
    return {cizgi({0, -r, 0}, {L, -r, 0}), cember({L, 0, 0}, r, -PI / 2, PI / 2), cizgi({L, r, 0}, {0, r, 0}),
            cember({0, 0, 0}, r, PI / 2, 3 * PI / 2)};
  const V z{0, 0, -1};
  return {cember({0, 0, 0}, r, PI / 2, 3 * PI / 2, z), cizgi({0, r, 0}, {L, r, 0}),
          cember({L, 0, 0}, r, -PI / 2, PI / 2, z), cizgi({L, -r, 0}, {0, -r, 0})};
}

TEST(KenarProfili, PadOfACircleHasOneCylindricalFace) {
  const BrepGovde g = egriPrizmaOlustur({{cember({0, 0, 0}, 0.6, 0, 2 * PI)}}, {0, 0, 1}, 2.0, false);
  ASSERT_TRUE(saglam(g));
  const auto turler = yuzTurleri(g);
  EXPECT_EQ(turler.size(), 2u);
  EXPECT_EQ(turler.at(GeomAbs_Cylinder), 1);
  EXPECT_EQ(turler.at(GeomAbs_Plane), 2);
  for (TopExp_Explorer ex(g.sekil(), TopAbs_FACE); ex.More(); ex.Next()) {
    const BRepAdaptor_Surface s(TopoDS::Face(ex.Current()));
    if (s.GetType() == GeomAbs_Cylinder) {
      EXPECT_NEAR(s.Cylinder().Radius(), 0.6, 1e-12);
    }
  }
  EXPECT_NEAR(hacim(g), PI * 0.36 * 2.0, 1e-6);
}

TEST(KenarProfili, PrismsKeepTheirCurves) {
  struct Durum {
    const char* ad;
    KenarProfili profil;
    double hacim;
    int silindir;  // cylindrical faces
    int diger;     // faces that are neither planes nor cylinders
  };
  const double h = 3.0;
  const Durum durumlar[] = {
      {"kare ve dairesel delik", {kare(5), {cember({1, 1, 0}, 2, 0, 2 * PI)}}, (100 - 4 * PI) * h, 1, 0},
      {"delik ters yonde",
       {kare(5), {cember({1, 1, 0}, 2, -2 * PI, 0, {0, 0, -1})}},
       (100 - 4 * PI) * h,
       1,
       0},
      {"slot", {slot(6, 1.5, false)}, (6 * 3 + PI * 2.25) * h, 2, 0},
      {"ters slot", {slot(6, 1.5, true)}, (6 * 3 + PI * 2.25) * h, 2, 0},
      {"yatik elips", {{elips({0, 0, 0}, 3, 2, {1, 0, 0})}}, PI * 6 * h, 0, 1},
      {"dik elips", {{elips({0, 0, 0}, 2, 3, {1, 1, 0})}}, PI * 6 * h, 0, 1},
      {"yarim daire", {{cember({0, 0, 0}, 2, 0, PI), cizgi({-2, 0, 0}, {2, 0, 0})}}, 2 * PI * h, 1, 0},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    const BrepGovde g = egriPrizmaOlustur(d.profil, {0, 0, 1}, h, false);
    ASSERT_TRUE(saglam(g));
    EXPECT_NEAR(hacim(g), d.hacim, 1e-6);
    int silindir = 0, diger = 0;
    for (const auto& [tur, n] : yuzTurleri(g)) {
      if (tur == GeomAbs_Cylinder) silindir += n;
      if (tur != GeomAbs_Cylinder && tur != GeomAbs_Plane) diger += n;
    }
    EXPECT_EQ(silindir, d.silindir);
    EXPECT_EQ(diger, d.diger);
  }
  // Symmetric: centred on the profile plane.
  const BrepGovde s = egriPrizmaOlustur({{cember({0, 0, 0}, 1, 0, 2 * PI)}}, {0, 0, 2}, 4.0, true);
  ASSERT_TRUE(saglam(s));
  GProp_GProps p;
  BRepGProp::VolumeProperties(s.sekil(), p);
  EXPECT_NEAR(p.CentreOfMass().Z(), 0.0, 1e-9);
  EXPECT_NEAR(p.Mass(), 4 * PI, 1e-6);
}

TEST(KenarProfili, RevolvedCurvesGiveTheirSurfaces) {
  // A circle of radius 1 about (5, 0, 0) in the XZ plane, turned about Z: a torus.
  const V y{0, -1, 0};  // normal of the XZ plane, counter-clockwise seen from -Y
  const BrepGovde torus =
      egriDondurmeOlustur({{cember({5, 0, 0}, 1, 0, 2 * PI, y, {1, 0, 0})}}, {0, 0, 0}, {0, 0, 1}, 360);
  ASSERT_TRUE(saglam(torus));
  EXPECT_NEAR(hacim(torus), 2 * PI * PI * 5 * 1, 1e-6);
  EXPECT_EQ(yuzTurleri(torus).at(GeomAbs_Torus), 1);

  // A half disc on the axis, turned about it: a sphere of radius 2.
  const BrepGovde kure = egriDondurmeOlustur(
      {{cember({0, 0, 0}, 2, -PI / 2, PI / 2, y, {1, 0, 0}), cizgi({0, 0, 2}, {0, 0, -2})}}, {0, 0, 0},
      {0, 0, 1}, 360);
  ASSERT_TRUE(saglam(kure));
  EXPECT_NEAR(hacim(kure), 4.0 / 3.0 * PI * 8, 1e-6);
  EXPECT_EQ(yuzTurleri(kure).at(GeomAbs_Sphere), 1);

  // Half a turn halves the torus.
  const BrepGovde yarim =
      egriDondurmeOlustur({{cember({5, 0, 0}, 1, 0, 2 * PI, y, {1, 0, 0})}}, {0, 0, 0}, {0, 0, 1}, 180);
  ASSERT_TRUE(saglam(yarim));
  EXPECT_NEAR(hacim(yarim), PI * PI * 5, 1e-6);
}

// Two arcs whose ends miss each other by less than the sketch's point tolerance still close.
TEST(KenarProfili, SmallGapsBetweenCurvesAreJoined) {
  const double e = 5e-5;
  const BrepGovde g = egriPrizmaOlustur({{cember({0, 0, 0}, 2, 0, PI), cember({0, 0, 0}, 2 + e, PI, 2 * PI)}},
                                        {0, 0, 1}, 1.0, false);
  ASSERT_TRUE(saglam(g));
  EXPECT_NEAR(hacim(g), 4 * PI, 1e-3);
}

TEST(KenarProfili, BrokenProfilesAreRefusedWithAReason) {
  struct Durum {
    const char* ad;
    KenarProfili profil;
    const char* neden;
  };
  const Durum durumlar[] = {
      {"sifir yaricap", {{cember({0, 0, 0}, 0.0, 0, 2 * PI)}}, "egri yaricapi sifir"},
      {"ters aralik", {{cember({0, 0, 0}, 1, 1, 0)}}, "egri parametre araligi gecersiz"},
      {"eksen yok", {{cember({0, 0, 0}, 1, 0, 2 * PI, {0, 0, 0})}}, "egri ekseni gecersiz"},
      {"NaN merkez", {{cember({std::nan(""), 0, 0}, 1, 0, 2 * PI)}}, "sayi olmayan"},
      {"bos dongu", {{}}, "bos dongu"},
      {"uzunlugu olmayan cizgi",
       {{cizgi({0, 0, 0}, {1, 0, 0}), cizgi({1, 0, 0}, {1, 0, 0}), cizgi({1, 0, 0}, {0, 1, 0})}},
       "uzunlugu olmayan cizgi"},
      {"kopuk egriler",
       {{cember({0, 0, 0}, 2, 0, PI), cember({0, 0, 0}, 3, PI, 2 * PI)}},
       "egri uclari birlesmiyor"},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    BrepGovde g;
    const test::Gunluk log = test::yakala([&] { g = egriPrizmaOlustur(d.profil, {0, 0, 1}, 1.0, false); });
    EXPECT_FALSE(saglam(g));
    EXPECT_TRUE(log.var(d.neden)) << log.cikti << log.hata;
  }
  // Refused before the kernel, without a word: no profile, no length, no axis.
  const test::Gunluk log = test::yakala([&] {
    EXPECT_FALSE(egriPrizmaOlustur({}, {0, 0, 1}, 1.0, false).gecerli());
    EXPECT_FALSE(egriPrizmaOlustur({kare(1)}, {0, 0, 1}, 0.0, false).gecerli());
    EXPECT_FALSE(egriDondurmeOlustur({kare(1)}, {0, 0, 0}, {0, 0, 0}, 90).gecerli());
  });
  EXPECT_TRUE(log.bos());
}

}  // namespace
}  // namespace zerka::geometri

/*
 * Checks how sketch geometry turns into closed profile loops. Curves are first cut into straight
 * segments, which are then chained into loops by matching end points, whatever the drawing
 * direction. The Profil tests build a sketch in memory and look at the segments or, through
 * donguler, at the finished loops. The ProfilSahne tests call profilCikar on a scene instead,
 * where the sketch needs a support node that places its loops, normal and frame in the world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "parca_test_ortak.h"
#include "zerka/parca/profil.h"

namespace zerka::test {
namespace {

using parca::Dongu2;
using parca::Segment;

std::vector<Dongu2> donguler(const eskiz::EskizVeri& e) { return parca::donguleriKur(parca::eskizSegmentleri(e)); }

TEST(Profil, RectangleInAnyDirectionsIsOneLoop) {
  eskiz::EskizVeri e;
  e.cizgiEkle(0, 0, 10, 0);
  e.cizgiEkle(0, 20, 10, 20);  // drawn against the chain
  e.cizgiEkle(0, 0, 0, 20);
  // Walked from the first line, the chain enters this one at its end (10, 0), and then the other
  // two at their ends as well, so three of the four lines run backwards.
  e.cizgiEkle(10, 20, 10, 0);
  const auto d = donguler(e);
  ASSERT_EQ(d.size(), 1u);
  // Four corners, not five: the loop does not repeat its first point at the end.
  EXPECT_EQ(d[0].size(), 4u);
}

TEST(Profil, GapsAndDegenerateChains) {
  struct Durum {
    double bosluk;
    size_t dongu;
  };
  // The joining tolerance lies between the two gaps: 2e-4 leaves the square open, 5e-5 still
  // closes it.
  for (const Durum& c : {Durum{2e-4, 0}, Durum{5e-5, 1}}) {
    eskiz::EskizVeri e;
    e.cizgiEkle(0, 0, 10, 0);
    e.cizgiEkle(10, 0, 10, 10);
    e.cizgiEkle(10, 10, 0, 10);
    e.cizgiEkle(0, 10, 0, c.bosluk);
    EXPECT_EQ(donguler(e).size(), c.dongu) << c.bosluk;
  }
  // Out and back over the same line returns to its start but encloses nothing, so it must not
  // count as a loop.
  eskiz::EskizVeri gitGel;
  gitGel.cizgiEkle(0, 0, 5, 0);
  gitGel.cizgiEkle(5, 0, 0, 0);
  EXPECT_TRUE(donguler(gitGel).empty());
}

TEST(Profil, CirclesArcsAndSkippedGeometry) {
  eskiz::EskizVeri e;
  e.daireEkle(1, 2, 3);
  auto d = donguler(e);
  ASSERT_EQ(d.size(), 1u);
  ASSERT_EQ(d[0].size(), 48u);
  for (const auto& p : d[0]) EXPECT_NEAR(std::hypot(p.x - 1, p.y - 2), 3.0, 1e-9);

  eskiz::EskizVeri sifir;
  sifir.daireEkle(0, 0, 0);
  // A zero radius is dropped while segments are made, before any chaining.
  EXPECT_TRUE(parca::eskizSegmentleri(sifir).empty());

  // 350 to 10 degrees runs through 0, never along the long way round.
  eskiz::EskizVeri yay;
  // The end angle is smaller than the start, so the sweep has to wrap: 20 degrees in 16 chords of
  // 1.25 degrees each.
  const double a0 = 350.0 * PI_D / 180.0, a1 = 10.0 * PI_D / 180.0;
  yay.yayEkle(0, 0, 1, a0, a1);
  const auto s = parca::eskizSegmentleri(yay);
  ASSERT_EQ(s.size(), 16u);
  // The 11 degree bound leaves one degree of slack beyond the arc's ends; the long way round would
  // reach x = -1. Only chord starts are tested here, hence the separate check of the last end.
  for (const Segment& g : s) EXPECT_GT(g.a.x, std::cos(11.0 * PI_D / 180.0));
  EXPECT_NEAR(s.back().b.y, std::sin(a1), 1e-12);

  eskiz::EskizVeri atlanan;
  atlanan.noktaEkle(0, 0);
  const uint32_t yapi = atlanan.daireEkle(0, 0, 4);
  atlanan.yapiAyarla(yapi, 1);
  EXPECT_TRUE(parca::eskizSegmentleri(atlanan).empty());

  // An ellipse is an outline too: 48 chords on it, its axes turned by the rotation.
  eskiz::EskizVeri elips;
  // A quarter turn puts the half axis 3 along y and 2 along x, which is why the equation below
  // divides x by 2 and y by 3.
  elips.elipsEkle(1, 1, 3, 2, PI_D / 2);
  d = donguler(elips);
  ASSERT_EQ(d.size(), 1u);
  ASSERT_EQ(d[0].size(), 48u);
  for (const auto& p : d[0]) EXPECT_NEAR(std::pow((p.x - 1) / 2, 2) + std::pow((p.y - 1) / 3, 2), 1.0, 1e-12);

  // A closed arc (a full turn) is its whole circle, not an arc of no length.
  eskiz::EskizVeri kapali;
  kapali.yayEkle(0, 0, 2, 0.3, 0.3 + 2 * PI_D);
  d = donguler(kapali);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].size(), 48u);
}

TEST(Profil, OuterLoopIsChosenByContainment) {
  // The inner circle is drawn first; the face must still be bounded by the outer one.
  for (bool icFirst : {true, false}) {
    std::vector<Dongu2> d;
    eskiz::EskizVeri e;
    if (icFirst) e.daireEkle(0, 0, 2);
    e.merkezliDikdortgenEkle(0, 0, 5, 5);
    if (!icFirst) e.daireEkle(0, 0, 2);
    d = donguler(e);
    ASSERT_EQ(d.size(), 2u);
    parca::disDonguyuBasaAl(d);
    // The point count tells the loops apart: 4 for the rectangle, 48 for the circle.
    EXPECT_EQ(d[0].size(), 4u) << icFirst;
    EXPECT_EQ(d[1].size(), 48u) << icFirst;
  }
}

class ProfilSahne : public ParcaTest {};

TEST_F(ProfilSahne, WorldLoopsFollowTheSupportNode) {
  const VarlikId s = dikdortgenSketch(0, 0, 10, 20, 6);  // ZX plane: turned 90 degrees about X
  std::vector<parca::Dongu3> d;
  Vec3<double> n;
  parca::EskizCercevesi c;
  ASSERT_TRUE(parca::profilCikar(sahne, s, d, n, c));
  EXPECT_NEAR(n.x, 0.0, 1e-12);
  // The turn maps (x, y, z) to (x, -z, y), so the sketch normal (0, 0, 1) becomes (0, -1, 0) and
  // points with z = 0 stay on y = 0.
  EXPECT_NEAR(n.y, -1.0, 1e-12);
  EXPECT_NEAR(n.z, 0.0, 1e-12);
  ASSERT_EQ(d.size(), 1u);
  for (const auto& p : d[0]) EXPECT_NEAR(p.y, 0.0, 1e-12);
  EXPECT_NEAR(c[2].z, 1.0, 1e-12);  // sketch V runs along world Z
}

TEST_F(ProfilSahne, FailsWithoutSketchSupportOrLoop) {
  // The list starts with a stale loop to show that a failed call empties it.
  std::vector<parca::Dongu3> d{{{1, 2, 3}}};
  Vec3<double> n;
  parca::EskizCercevesi c;
  EXPECT_FALSE(parca::profilCikar(sahne, 999, d, n, c));
  EXPECT_TRUE(d.empty());

  const VarlikId yetim = sahne.sketchEkle(VARLIK_YOK);
  // The circle is a valid closed loop, so only the absent support can make this call fail.
  eskizi(yetim).daireEkle(0, 0, 2);
  EXPECT_FALSE(parca::profilCikar(sahne, yetim, d, n, c));

  const VarlikId acik = sketchKur();
  eskizi(acik).cizgiEkle(0, 0, 1, 0);
  eskizi(acik).cizgiEkle(1, 0, 1, 1);
  EXPECT_FALSE(parca::profilCikar(sahne, acik, d, n, c));
  EXPECT_FALSE(parca::profilCikar(sahne, sketchKur(), d, n, c));
}

}  // namespace
}  // namespace zerka::test

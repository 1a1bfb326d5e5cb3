/*
 * Checks the operations that reshape or copy sketch geometry: fillet and chamfer, mirroring,
 * moving, turning, scaling and offsetting. Each test builds a small sketch at round coordinates,
 * applies an operation and compares points, radii and angles with values worked out by hand. Arcs
 * go through yayBilgi and yayKarsilastir, which read them the same way before and after a change.
 * Refused input is tested too, by checking that nothing is returned or that the sketch keeps its
 * parameters or geometry count. Ids and returned lists are used by position, so the order in which
 * a test adds geometry matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "eskiz_test_yardim.h"
#include "zerka/eskiz/eskiz_veri.h"

using namespace zerka::eskiz;

namespace {

double param(const EskizVeri& e, int i) { return e.parametreOku(i); }

// Centre, radius, start and end point and span of an arc, as every reader sees it.
struct YayBilgi {
  V2 merkez, bas, son;
  double r, acik;
};

// Roles 2, 0 and 1 read the centre, the start and the end. The result holds plain values, so it
// still describes the old arc after the sketch changes.
YayBilgi yayBilgi(const EskizVeri& e, uint32_t id) {
  const EskizGeometri& g = *e.geometriBul(id);
  return {nokta(e, id, 2), nokta(e, id, 0), nokta(e, id, 1), param(e, g.yaricap),
          yayAcikligi(param(e, g.baslangicAci), param(e, g.bitisAci))};
}

// Compares the span instead of the two angles, so an arc may be stored with other angle values as
// long as its ends and its opening agree.
void yayKarsilastir(const YayBilgi& a, const YayBilgi& b, const std::string& ne) {
  yakin(a.merkez, b.merkez, ne + " merkez");
  yakin(a.bas, b.bas, ne + " bas");
  yakin(a.son, b.son, ne + " son");
  EXPECT_NEAR(a.r, b.r, 1e-9) << ne;
  EXPECT_NEAR(a.acik, b.acik, 1e-9) << ne;
}

}  // namespace

TEST(EskizDonusum, FilletVePah) {
  EskizVeri e;
  const uint32_t a = e.cizgiEkle(0, 0, 10, 0);
  const uint32_t b = e.cizgiEkle(0, 0, 0, 10);
  const uint32_t k = e.kisitEkle(Yatay, {a}, 0);
  const uint32_t y = e.fillet(a, b, 1);
  ASSERT_NE(y, 0u);
  const EskizGeometri& g = *e.geometriBul(y);
  yakin(nokta(e, y, 2), {1, 1}, "merkez");
  EXPECT_DOUBLE_EQ(param(e, g.yaricap), 1.0);
  // The arc runs counter-clockwise about (1, 1). The touching point (0, 1) lies to the left of
  // that centre, at angle pi, and (1, 0) lies below it, at 3pi/2, so the arc starts on the second
  // line and ends on the first.
  EXPECT_NEAR(param(e, g.baslangicAci), M_PI, 1e-12);
  EXPECT_NEAR(param(e, g.bitisAci), 3 * M_PI / 2, 1e-12);
  yakin(nokta(e, a, 0), {1, 0}, "a");
  yakin(nokta(e, b, 0), {0, 1}, "b");
  yakin(nokta(e, y, 0), {0, 1}, "yay bas");
  yakin(nokta(e, y, 1), {1, 0}, "yay son");
  // Trimming shortens the line along its own direction, so the horizontal constraint still holds
  // and has to survive.
  EXPECT_NE(e.kisitBul(k), nullptr);

  EskizVeri f;
  const uint32_t c = f.cizgiEkle(0, 0, 10, 0);
  const uint32_t d = f.cizgiEkle(0, 0, 0, 10);
  // The size is measured along each line from the corner, and the new line runs from the first
  // line to the second, the opposite order to the fillet above.
  const uint32_t p = f.pah(c, d, 2);
  ASSERT_NE(p, 0u);
  yakin(nokta(f, p, 0), {2, 0}, "pah bas");
  yakin(nokta(f, p, 1), {0, 2}, "pah son");
  yakin(nokta(f, c, 0), {2, 0}, "c");
  yakin(nokta(f, d, 0), {0, 2}, "d");

  // A line whose ends are equally far from the corner moves its end point.
  EskizVeri h;
  const uint32_t u = h.cizgiEkle(-5, 0, 5, 0);
  const uint32_t v = h.cizgiEkle(0, 0, 0, 10);
  ASSERT_NE(h.pah(u, v, 1), 0u);
  yakin(nokta(h, u, 0), {-5, 0}, "esit uzak bas");
  yakin(nokta(h, u, 1), {1, 0}, "esit uzak son");
}

TEST(EskizDonusum, DikdortgenKosesindeFilletCozumdeKalir) {
  for (bool pahMi : {false, true}) {
    EskizVeri e;
    const auto id = e.merkezliDikdortgenEkle(0, 0, 5, 3);
    const uint32_t sag = id[1], ust = id[2];
    // After the cut the top runs from (4, 3) to (-5, 3) and is 9 long, so a kept length of 10
    // would pull the cut points away in the solve below.
    e.kisitEkle(Mesafe, {ust}, 10);
    const uint32_t yeni = pahMi ? e.pah(sag, ust, 1) : e.fillet(sag, ust, 1);
    ASSERT_NE(yeni, 0u);
    // The corner's coincidence and the top's length went; the others stay (the diagonal's half
    // still ends where the two sides' lines meet).
    EXPECT_EQ(e.kisitSayisi(), 15u);
    // Solving must leave the cut points where they were put. The fillet's centre is (4, 2), so its
    // counter-clockwise arc also starts at (5, 2), and one set of expected points serves both
    // operations.
    const CozumSonucu s = e.coz();
    EXPECT_LT(s.artik, 1e-9);
    yakin(nokta(e, sag, 1), {5, 2}, "sag son");
    yakin(nokta(e, ust, 0), {4, 3}, "ust bas");
    yakin(nokta(e, yeni, 0), {5, 2}, "yeni bas");
    yakin(nokta(e, yeni, 1), {4, 3}, "yeni son");
  }
}

TEST(EskizDonusum, KoseYoksaHicbirSeyYapilmaz) {
  struct Durum {
    const char* ad;
    void (*kur)(EskizVeri&);
  };
  // The third pair meets at (5, 0) with directions that differ by about 2e-11 radians, which
  // counts as straight on and not as a corner. The last case has no geometry with id 2.
  const Durum tablo[] = {
      {"paralel", [](EskizVeri& e) { e.cizgiEkle(0, 0, 10, 0), e.cizgiEkle(0, 1, 10, 1); }},
      {"cizgi ve daire", [](EskizVeri& e) { e.cizgiEkle(0, 0, 10, 0), e.daireEkle(0, 0, 1); }},
      {"duz devam", [](EskizVeri& e) { e.cizgiEkle(0, 0, 5, 0), e.cizgiEkle(10, 0, 5, 0.0000000001); }},
      {"eksik", [](EskizVeri& e) { e.cizgiEkle(0, 0, 5, 0); }},
  };
  for (const Durum& t : tablo) {
    EskizVeri e;
    t.kur(e);
    const std::vector<double> once = e.parametreler();
    EXPECT_EQ(e.fillet(1, 2, 1), 0u) << t.ad;
    // The std::string makes this a comparison of text; two const char pointers would be compared
    // by address.
    EXPECT_EQ(e.geometriSayisi(), t.ad == std::string("eksik") ? 1u : 2u) << t.ad;
    EXPECT_EQ(e.parametreler(), once) << t.ad;
  }
  EskizVeri e;
  e.cizgiEkle(0, 0, 10, 0), e.cizgiEkle(0, 1, 10, 1);
  EXPECT_EQ(e.pah(1, 2, 1), 0u);
}

TEST(EskizDonusum, Ayna) {
  const NoktaDonusumu m = aynaFonksiyon({0, 0}, {0, 1});
  yakin(m({2, 3}), {-2, 3}, "nokta");
  // An axis of zero length has no direction, so the point comes back unchanged.
  yakin(aynaFonksiyon({1, 1}, {1, 1})({2, 3}), {2, 3}, "sifir eksen");

  EskizVeri e;
  const uint32_t eksen = e.cizgiEkle(0, 0, 0, 1);
  const uint32_t p = e.noktaEkle(2, 3);
  const uint32_t d = e.daireEkle(3, 1, 2);
  const uint32_t y = e.yayEkle(2, 0, 1, 0, M_PI / 2);  // upper right quarter about (2, 0)
  const uint32_t el = e.elipsEkle(4, 0, 3, 1, 0.3);
  e.yapiAyarla(d, 1);
  // The unknown id 99 is skipped, so six ids give five copies, in the order of the remaining ids.
  const auto kopya = e.aynaKopyala({p, 99, d, y, el, eksen}, eksen);
  ASSERT_EQ(kopya.size(), 5u);
  yakin(nokta(e, kopya[0], 0), {-2, 3}, "nokta kopya");
  yakin(nokta(e, kopya[1], 2), {-3, 1}, "daire");
  EXPECT_EQ(e.geometriBul(kopya[1])->yapi, 1u);
  // The image of the arc is the upper left quarter about (-2, 0), still counter-clockwise.
  yayKarsilastir(yayBilgi(e, kopya[2]), {{-2, 0}, {-2, 1}, {-3, 0}, 1, M_PI / 2}, "yay");
  const EskizGeometri& ge = *e.geometriBul(kopya[3]);
  yakin(nokta(e, kopya[3], 2), {-4, 0}, "elips");
  EXPECT_NEAR(param(e, ge.yaricap), 3, 1e-12);
  EXPECT_NEAR(param(e, ge.yaricap2), 1, 1e-12);
  EXPECT_NEAR(param(e, ge.donme), M_PI - 0.3, 1e-12);
  yakin(nokta(e, kopya[4], 0), {0, 0}, "eksen kendi uzerinde");

  // The mirrored move gives the same curve in place; the axis stays.
  e.simetriTasi({y, eksen}, eksen);
  yayKarsilastir(yayBilgi(e, y), {{-2, 0}, {-2, 1}, {-3, 0}, 1, M_PI / 2}, "yerinde yay");
  yakin(nokta(e, eksen, 1), {0, 1}, "eksen");
  // Only a line can be the axis: a circle gives no copies, and a missing axis leaves the
  // parameters alone.
  EXPECT_TRUE(e.aynaKopyala({p}, d).empty());
  const std::vector<double> once = e.parametreler();
  e.simetriTasi({p}, 99);
  EXPECT_EQ(e.parametreler(), once);
}

TEST(EskizDonusum, PiAcisiniGecenYaylar) {
  // An arc about the origin from 3pi/4 to 5pi/4 spans the angle pi; a full-turn arc spans 2pi.
  for (double acik : {M_PI / 2, 2 * M_PI}) {
    EskizVeri e;
    const uint32_t y = e.yayEkle(0, 0, 1, 3 * M_PI / 4, 3 * M_PI / 4 + acik);
    // With the full turn the start and end points coincide, so the span is what tells it from an
    // empty arc. These values are taken before the arc is mirrored in place below.
    const YayBilgi ilk = yayBilgi(e, y);
    const auto t = e.otele({y}, 5, 0, 1);
    const auto d = e.dondur({y}, 0, 0, M_PI / 2, 1);
    const auto o = e.olcekle({y}, 0, 0, 2, 1);
    yayKarsilastir(yayBilgi(e, t[0]), {{5, 0}, ilk.bas + V2{5, 0}, ilk.son + V2{5, 0}, 1, acik}, "otele");
    const auto dn = [](V2 p) { return V2{-p.y, p.x}; };
    yayKarsilastir(yayBilgi(e, d[0]), {{0, 0}, dn(ilk.bas), dn(ilk.son), 1, acik}, "dondur");
    yayKarsilastir(yayBilgi(e, o[0]), {{0, 0}, ilk.bas * 2, ilk.son * 2, 2, acik}, "olcekle");
    const EskizGeometri& g = *e.geometriBul(t[0]);
    EXPECT_GT(param(e, g.bitisAci), param(e, g.baslangicAci));
    // In place, mirrored in the x axis: the same span, now from the image of the end.
    e.simetriTasi({y}, e.cizgiEkle(-1, 0, 1, 0));
    const auto ay = [](V2 p) { return V2{p.x, -p.y}; };
    yayKarsilastir(yayBilgi(e, y), {{0, 0}, ay(ilk.son), ay(ilk.bas), 1, acik}, "ayna");
  }
}

TEST(EskizDonusum, DesenlerVeYerindeDonusum) {
  EskizVeri e;
  const uint32_t c = e.cizgiEkle(1, 0, 2, 0);
  const uint32_t d = e.daireEkle(1, 0, 1);
  // Copies are returned round by round: t[0] and t[1] belong to the first step, t[2] and t[3] to
  // the second. Each step adds the offset again, so the line's end goes from (2, 0) to (12, 0).
  const auto t = e.otele({c, d}, 5, 0, 2);
  ASSERT_EQ(t.size(), 4u);
  yakin(nokta(e, t[0], 0), {6, 0}, "kopya 1");
  yakin(nokta(e, t[1], 2), {6, 0}, "daire kopya 1");
  yakin(nokta(e, t[2], 1), {12, 0}, "kopya 2");
  yakin(nokta(e, c, 0), {1, 0}, "secim yerinde");

  const auto r = e.dondur({c}, 0, 0, M_PI / 2, 3);
  ASSERT_EQ(r.size(), 3u);
  yakin(nokta(e, r[0], 0), {0, 1}, "90");
  yakin(nokta(e, r[1], 0), {-1, 0}, "180");
  yakin(nokta(e, r[2], 0), {0, -1}, "270");

  // The factor compounds from copy to copy: radius 1 becomes 2 and then 4, and the centre goes
  // from (1, 0) to (4, 0).
  const auto s = e.olcekle({d}, 0, 0, 2, 2);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_NEAR(param(e, e.geometriBul(s[0])->yaricap), 2, 1e-12);
  EXPECT_NEAR(param(e, e.geometriBul(s[1])->yaricap), 4, 1e-12);
  yakin(nokta(e, s[1], 2), {4, 0}, "olcek merkez");

  // No copies: the selection moves in place.
  EXPECT_TRUE(e.otele({c}, 5, 0, 0).empty());
  yakin(nokta(e, c, 0), {6, 0}, "otelendi");
  // A negative count works like zero. The scaling is about the circle's own centre, so only the
  // radius changes, from 1 to 3.
  EXPECT_TRUE(e.olcekle({d}, 1, 0, 3, -2).empty());
  EXPECT_NEAR(param(e, e.geometriBul(d)->yaricap), 3, 1e-12);
  const uint32_t el = e.elipsEkle(2, 0, 3, 1, 0.3);
  e.dondur({el}, 0, 0, M_PI / 2, 0);
  yakin(nokta(e, el, 2), {0, 2}, "elips merkez");
  EXPECT_NEAR(param(e, e.geometriBul(el)->donme), 0.3 + M_PI / 2, 1e-12);

  // A huge copy count is refused before anything is made.
  const size_t once = e.geometriSayisi();
  EXPECT_THROW(e.otele({c}, 1, 0, 1000000000), std::invalid_argument);
  EXPECT_THROW(e.dondur({c}, 0, 0, 1, kEnFazlaKopya + 1), std::invalid_argument);
  EXPECT_EQ(e.geometriSayisi(), once);
  // The limit itself is still accepted; one more is refused above.
  EXPECT_EQ(e.otele({c}, 1, 0, kEnFazlaKopya).size(), static_cast<size_t>(kEnFazlaKopya));
}

TEST(EskizDonusum, Ofset) {
  EskizVeri e;
  const uint32_t c = e.cizgiEkle(0, 0, 10, 0);
  const uint32_t y = e.yayEkle(0, 0, 2, 0, 1);
  const uint32_t d = e.daireEkle(0, 0, 1);
  e.yapiAyarla(c, 1);
  // A positive distance puts the copy to the left of the line's direction, here at y = 1. With the
  // last argument true the right side follows as a second copy, at y = -1.
  const auto tek = e.ofset({c}, 1, false);
  ASSERT_EQ(tek.size(), 1u);
  yakin(nokta(e, tek[0], 0), {0, 1}, "sol");
  yakin(nokta(e, tek[0], 1), {10, 1}, "sol son");
  EXPECT_EQ(e.geometriBul(tek[0])->yapi, 1u);
  const auto iki = e.ofset({c, 77}, 1, true);
  ASSERT_EQ(iki.size(), 2u);
  yakin(nokta(e, iki[1], 0), {0, -1}, "sag");
  // A radius of 2 offset by -2 leaves 0, which is no curve, so nothing is made.
  EXPECT_TRUE(e.ofset({y}, -2, false).empty());
  // On arcs and circles the distance is added to the radius, 2 to 2.5 and 1 to 1.5, and the arc
  // keeps its angles.
  const auto yay = e.ofset({y, d}, 0.5, false);
  ASSERT_EQ(yay.size(), 2u);
  EXPECT_NEAR(param(e, e.geometriBul(yay[0])->yaricap), 2.5, 1e-12);
  EXPECT_NEAR(param(e, e.geometriBul(yay[0])->bitisAci), 1.0, 1e-12);
  EXPECT_NEAR(param(e, e.geometriBul(yay[1])->yaricap), 1.5, 1e-12);
  // Points and ellipses have no offset here, even when both sides are asked for.
  EXPECT_TRUE(e.ofset({e.noktaEkle(0, 0), e.elipsEkle(0, 0, 2, 1, 0)}, 1, true).empty());
}

// A trimmed, split or extended end stays on what cut it, so a profile made by trimming stays closed
// when its dimensions change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "eskiz_test_yardim.h"
#include "zerka/eskiz/eskiz_veri.h"

using namespace zerka::eskiz;

namespace {

// The geometry a click at (x, y) picks: nearest within 0.35, lines by their segment, circles and
// arcs by their curve (an arc only along its span).
uint32_t altindaki(const EskizVeri& e, double x, double y) {
  double enIyi = 0.35;
  uint32_t id = 0;
  const V2 p{x, y};
  for (const EskizGeometri& g : e.geometriler()) {
    double d = 1e300;
    if (g.tip == Cizgi) {
      const V2 a = nokta(e, g.id, 0), b = nokta(e, g.id, 1), ab = b - a;
      const double t = std::clamp((p - a).dot(ab) / ab.dot(ab), 0.0, 1.0);
      d = (a + ab * t - p).uzunluk();
    } else if (g.tip == Daire || g.tip == Yay) {
      const V2 m = nokta(e, g.id, 2);
      d = std::fabs((p - m).uzunluk() - e.parametreOku(g.yaricap));
      if (g.tip == Yay) {
        const double a0 = e.parametreOku(g.baslangicAci);
        if (aciNormalle(std::atan2(p.y - m.y, p.x - m.x), a0) - a0 >
            yayAcikligi(a0, e.parametreOku(g.bitisAci)))
          d = 1e300;
      }
    }
    if (d < enIyi) enIyi = d, id = g.id;
  }
  return id;
}

void kirp(EskizVeri& e, double x, double y) {
  const uint32_t id = altindaki(e, x, y);
  ASSERT_NE(id, 0u) << x << " " << y;
  ASSERT_TRUE(e.hizliKirp(id, x, y)) << x << " " << y;
}

// Every end of every line and arc meets an end of another one: the outline is closed.
bool kapali(const EskizVeri& e) {
  for (const EskizGeometri& g : e.geometriler()) {
    if (g.yapi || (g.tip != Cizgi && g.tip != Yay)) continue;
    for (int r : {0, 1}) {
      bool bulundu = false;
      for (const EskizGeometri& h : e.geometriler())
        for (int s : {0, 1})
          if (h.id != g.id && !h.yapi && (h.tip == Cizgi || h.tip == Yay) &&
              (nokta(e, h.id, s) - nokta(e, g.id, r)).uzunluk() < 1e-7)
            bulundu = true;
      if (!bulundu) return false;
    }
  }
  return true;
}

const EskizKisit* bul(const EskizVeri& e, uint32_t tip, std::vector<uint32_t> elemanlar,
                      std::vector<int> roller) {
  for (const EskizKisit& k : e.kisitlar())
    if (k.tip == tip && k.elemanlar == elemanlar && k.roller == roller) return &k;
  return nullptr;
}

}  // namespace

TEST(EskizKesimBagi, KesilenUcKeseneBagliKalir) {
  // The line (0, 0)-(10, 0) cut by a vertical line at x = 4 and by the circle of radius 2 about
  // (8, 0); the cutters move afterwards and the trimmed end follows.
  struct Durum {
    const char* ad;
    V2 secim;
    bool cizgiyle;  // the end held on the vertical line, else on the circle
  };
  for (const Durum& t : {Durum{"sol parca", {2, 0}, true}, Durum{"sag parca", {9, 0}, false}}) {
    EskizVeri e;
    const uint32_t c = e.cizgiEkle(0, 0, 10, 0);
    const uint32_t dikey = e.cizgiEkle(4, -1, 4, 1);
    const uint32_t daire = e.daireEkle(8, 0, 2);
    e.kisitEkle(Yatay, {c}, 0);
    const uint32_t x = e.kisitEkle(YatayMesafe, {dikey}, {Baslangic}, 4);
    e.kisitEkle(Dikey, {dikey}, 0);
    const uint32_t r = e.kisitEkle(Yaricap, {daire}, 2);
    ASSERT_TRUE(e.hizliKirp(c, t.secim.x, t.secim.y)) << t.ad;
    const int rol = t.cizgiyle ? Baslangic : Bitis;
    const EskizKisit* bag = bul(e, NoktaUzerinde, {c, t.cizgiyle ? dikey : daire}, {rol});
    ASSERT_NE(bag, nullptr) << t.ad;
    e.coz();
    e.olcuDegeriAyarla(x, 5);
    e.olcuDegeriAyarla(r, 2.5);
    const V2 uc = nokta(e, c, rol);
    if (t.cizgiyle)
      EXPECT_NEAR(uc.x, 5.0, 1e-9) << t.ad;
    else
      EXPECT_NEAR((uc - nokta(e, daire, 2)).uzunluk(), 2.5, 1e-9) << t.ad;
  }
}

TEST(EskizKesimBagi, IkiKirpilanParcaKesimdeBirlesir) {
  // Two crossing lines trimmed to an L: the first trim leaves the horizontal line's end on the
  // vertical one, the second trims the vertical line there and the two ends become one corner.
  EskizVeri e;
  const uint32_t yatay = e.cizgiEkle(-5, 0, 5, 0);
  const uint32_t dikey = e.cizgiEkle(0, -5, 0, 5);
  kirp(e, 3, 0);
  ASSERT_NE(bul(e, NoktaUzerinde, {yatay, dikey}, {Bitis}), nullptr);
  kirp(e, 0, -3);
  EXPECT_NE(bul(e, Cakisik, {dikey, yatay}, {Baslangic, Bitis}), nullptr);
  EXPECT_EQ(bul(e, NoktaUzerinde, {yatay, dikey}, {Bitis}), nullptr) << "the corner implies it";
  ASSERT_EQ(e.kisitSayisi(), 1u);
  const CozumSonucu s = e.coz();
  EXPECT_EQ(s.durum, AzBelirli);
  EXPECT_EQ(s.dof, 6);  // 8 coordinates, one shared corner
}

TEST(EskizKesimBagi, IcParcaAyniCizgideVeCemberdeKalir) {
  // The middle of a line between two circles goes: the far piece stays on the line and each cut
  // end on its circle. The middle of an arc between two lines goes: the far piece keeps the arc's
  // centre and radius.
  EskizVeri e;
  const uint32_t c = e.cizgiEkle(0, 0, 10, 0);
  const uint32_t d1 = e.daireEkle(3, 0, 1);
  const uint32_t d2 = e.daireEkle(7, 0, 1);
  kirp(e, 5, 0);
  const uint32_t yeni = e.geometriler().back().id;
  ASSERT_EQ(e.geometriBul(yeni)->tip, Cizgi);
  yakin(nokta(e, c, 1), {4, 0}, "sol parca sonu");
  yakin(nokta(e, yeni, 0), {6, 0}, "sag parca basi");
  EXPECT_NE(bul(e, NoktaUzerinde, {c, d1}, {Bitis}), nullptr);
  EXPECT_NE(bul(e, NoktaUzerinde, {yeni, d2}, {Baslangic}), nullptr);
  EXPECT_NE(bul(e, NoktaUzerinde, {yeni, c}, {Baslangic}), nullptr);
  EXPECT_NE(bul(e, NoktaUzerinde, {yeni, c}, {Bitis}), nullptr);
  // Lifting the left piece's far end tilts it; the right piece tilts along (it stays on the line).
  e.kisitEkle(YatayMesafe, {c}, {Baslangic}, 0);
  e.kisitEkle(DikeyMesafe, {c}, {Baslangic}, 1);
  for (uint32_t d : {d1, d2}) e.kisitEkle(Yaricap, {d}, 1), e.kisitEkle(DikeyMesafe, {d}, {Merkez}, 0);
  e.kisitEkle(YatayMesafe, {d1}, {Merkez}, 3);
  e.kisitEkle(YatayMesafe, {d2}, {Merkez}, 7);
  ASSERT_LT(e.coz().artik, 1e-9);
  const V2 a = nokta(e, c, 0), b = nokta(e, c, 1), q = nokta(e, yeni, 1);
  EXPECT_NEAR((b - a).cross(q - a), 0.0, 1e-7) << "the right piece stays on the line";
  EXPECT_NEAR(a.y, 1.0, 1e-9);

  EskizVeri f;
  const uint32_t y = f.yayEkle(0, 0, 5, 0, kPi);
  f.cizgiEkle(-1, -1, 4, 4);
  f.cizgiEkle(1, -1, -4, 4);
  kirp(f, 0, 5);
  const uint32_t parca = f.geometriler().back().id;
  ASSERT_EQ(f.geometriBul(parca)->tip, Yay);
  EXPECT_NE(bul(f, Cakisik, {parca, y}, {Merkez, Merkez}), nullptr);
  EXPECT_NE(bul(f, Esit, {y, parca}, {}), nullptr);
  const uint32_t r = f.kisitEkle(Yaricap, {y}, 5);
  f.coz();
  f.olcuDegeriAyarla(r, 6);
  EXPECT_NEAR(f.parametreOku(f.geometriBul(parca)->yaricap), 6.0, 1e-9);
}

// The pipe clamp: circles R20 and R28 about one centre and a 86 x 8 rectangle along their
// diameter, drawn as the window draws them (corners joined, sides horizontal and vertical, the
// second circle's centre on the first's), trimmed to a half ring with two flanges.
struct Kelepce {
  uint32_t ic = 0, dis = 0, alt = 0, sag = 0, ust = 0, sol = 0;
};

Kelepce kelepceCiz(EskizVeri& e) {
  Kelepce k;
  k.ic = e.daireEkle(0, 0, 20);
  k.dis = e.daireEkle(0, 0, 28);
  e.kisitEkle(Cakisik, {k.dis, k.ic}, {0, 0}, 0);
  k.alt = e.cizgiEkle(-43, 0, 43, 0);
  k.sag = e.cizgiEkle(43, 0, 43, 8);
  e.kisitEkle(Cakisik, {k.sag, k.alt}, {0, 1}, 0);
  k.ust = e.cizgiEkle(43, 8, -43, 8);
  e.kisitEkle(Cakisik, {k.ust, k.sag}, {0, 1}, 0);
  k.sol = e.cizgiEkle(-43, 8, -43, 0);
  e.kisitEkle(Cakisik, {k.sol, k.ust}, {0, 1}, 0);
  e.kisitEkle(Cakisik, {k.sol, k.alt}, {1, 0}, 0);
  e.kisitEkle(Yatay, {k.alt}, 0);
  e.kisitEkle(Yatay, {k.ust}, 0);
  e.kisitEkle(Dikey, {k.sol}, 0);
  e.kisitEkle(Dikey, {k.sag}, 0);
  e.coz();
  // The circles' lower halves, the outer circle inside the flanges, the top side over the ring
  // (in three clicks) and the bottom side under it.
  const double a = 0.14;
  for (const V2 p : {V2{0, -20}, V2{0, -28}, V2{28 * std::cos(a), 28 * std::sin(a)},
                     V2{-28 * std::cos(a), 28 * std::sin(a)}, V2{22, 8}, V2{0, 8}, V2{-22, 8}, V2{0, 0}})
    kirp(e, p.x, p.y);
  return k;
}

TEST(EskizKesimBagi, KirpilmisKelepceOlcuDegisinceKapaliKalir) {
  EskizVeri e;
  const Kelepce k = kelepceCiz(e);
  EXPECT_EQ(e.geometriSayisi(), 8u);  // two arcs and six lines
  CozumSonucu s = e.coz();
  ASSERT_TRUE(kapali(e));
  EXPECT_EQ(s.durum, AzBelirli);
  EXPECT_EQ(s.dof, 8) << "centre 2, radii 2, height, bottom's place, the two flanges";

  // Fully determined: the centre on the origin, the radii, the bottom on the X axis, the height and
  // the flanges' outer sides at 43 from the Y axis.
  e.kisitEkle(Cakisik, {k.ic}, {Merkez}, 0);
  const uint32_t ic = e.kisitEkle(Yaricap, {k.ic}, 20);
  e.kisitEkle(Yaricap, {k.dis}, 28);
  e.kisitEkle(Yatay, {k.alt}, {Baslangic}, 0);
  e.kisitEkle(Mesafe, {k.sol}, 8);
  const uint32_t sag = e.kisitEkle(YatayMesafe, {k.sag}, {Baslangic}, 43);
  const uint32_t sol = e.kisitEkle(YatayMesafe, {k.sol}, {Bitis}, 43);
  s = e.coz();
  EXPECT_EQ(s.durum, TamBelirli) << sorunluKisitlarTanimi(e);
  EXPECT_TRUE(kapali(e));

  // R20 -> 22 and the flanges 15 -> 20: the profile follows and stays closed.
  EXPECT_EQ(e.olcuDegeriAyarla(ic, 22).durum, TamBelirli);
  EXPECT_TRUE(kapali(e));
  EXPECT_NEAR(e.noktaX(k.alt, 1), -22.0, 1e-9) << "the bottom's left piece ends on the inner arc";
  EXPECT_EQ(e.olcuDegeriAyarla(sag, 48).durum, TamBelirli);
  EXPECT_EQ(e.olcuDegeriAyarla(sol, 48).durum, TamBelirli);
  EXPECT_TRUE(kapali(e));
  for (const EskizGeometri& g : e.geometriler())
    if (g.tip == Cizgi) {
      for (int r : {0, 1}) {
        const V2 p = nokta(e, g.id, r);
        EXPECT_TRUE(std::fabs(p.y) < 1e-9 || std::fabs(p.y - 8) < 1e-9) << g.id;
        EXPECT_LE(std::fabs(p.x), 48 + 1e-9) << g.id;
      }
    }
  yakin(nokta(e, k.sag, 0), {48, 0}, "sag alt kose");
  yakin(nokta(e, k.ust, 1), {std::sqrt(28.0 * 28 - 64), 8}, "ust sag parca dis yayda biter");
}

TEST(EskizKesimBagi, BolmeVeUzatmaUcuBaglar) {
  // Split: the pieces meet and stay on one line; one more degree of freedom (where they meet).
  EskizVeri e;
  const uint32_t c = e.cizgiEkle(0, 0, 10, 0);
  ASSERT_EQ(e.coz().dof, 4);
  const uint32_t yeni = e.bol(c, 4, 0);
  ASSERT_NE(yeni, 0u);
  CozumSonucu s = e.coz();
  EXPECT_EQ(s.durum, AzBelirli);
  EXPECT_EQ(s.dof, 5);

  // Extend: the line reaching a circle stays on it when the circle grows.
  EskizVeri f;
  const uint32_t l = f.cizgiEkle(0, 0, 2, 0);
  const uint32_t d = f.daireEkle(10, 0, 3);
  f.kisitEkle(Yatay, {l}, 0);
  const uint32_t r = f.kisitEkle(Yaricap, {d}, 3);
  ASSERT_TRUE(f.uzat(l, 1.8, 0));
  yakin(nokta(f, l, 1), {7, 0}, "uzatilan uc");
  f.coz();
  f.olcuDegeriAyarla(r, 4);
  EXPECT_NEAR((nokta(f, l, 1) - nokta(f, d, 2)).uzunluk(), 4.0, 1e-9);
}

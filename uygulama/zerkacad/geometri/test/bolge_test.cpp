// Planar regions: offset, difference and union on squares with islands, and the loops a result
// gives back.
#include "zerka/geometri/bolge.h"

#include <gtest/gtest.h>

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <span>
#include <string>

namespace zerka::geometri {
namespace {

using P = Vec2<double>;

Poligon kare(double cx, double cy, double a, bool saatYonu = false) {
  const double h = a / 2;
  Poligon p{{cx - h, cy - h}, {cx + h, cy - h}, {cx + h, cy + h}, {cx - h, cy + h}};
  if (saatYonu) std::reverse(p.begin(), p.end());
  return p;
}

Poligon dikdortgen(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

std::vector<double> alanlar(const Bolge& b) {
  std::vector<double> a;
  for (const Poligon& p : b) a.push_back(std::abs(poligonAlani(p)));
  return a;
}

// Output loops never repeat their first point.
void kapanmaTekrariYok(const Bolge& b) {
  for (const Poligon& p : b) {
    ASSERT_GT(p.size(), 2u);
    EXPECT_GT(std::hypot(p.front().x - p.back().x, p.front().y - p.back().y), 1e-9);
  }
}

// A region operation that must fail: no result, and its message on stderr.
struct HataDurumu {
  const char* ad;
  std::function<Bolge()> f;
  const char* mesaj;
};

void bosVeHataSatiri(std::span<const HataDurumu> durumlar) {
  for (const HataDurumu& d : durumlar) {
    SCOPED_TRACE(d.ad);
    testing::internal::CaptureStderr();
    const Bolge sonuc = d.f();
    const std::string hata = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(sonuc.empty());
    EXPECT_NE(hata.find(d.mesaj), std::string::npos) << hata;
  }
}

TEST(Bolge, AlanIsaretVeYuz) {
  EXPECT_DOUBLE_EQ(poligonAlani(kare(0, 0, 2)), 4.0);
  EXPECT_DOUBLE_EQ(poligonAlani(kare(0, 0, 2, true)), -4.0);
  EXPECT_TRUE(poligondenTel({{0, 0}, {1, 0}}).IsNull());
  EXPECT_TRUE(bolgedenYuz({}).IsNull());
  EXPECT_TRUE(bolgedenYuz({{{0, 0}, {1, 1}}, kare(0, 0, 2)}).IsNull());

  const TopoDS_Face yuz = bolgedenYuz({kare(0, 0, 10), kare(0, 0, 2, true)});
  ASSERT_FALSE(yuz.IsNull());
  GProp_GProps g;
  BRepGProp::SurfaceProperties(yuz, g);
  EXPECT_NEAR(g.Mass(), 96.0, 1e-9);
}

TEST(BolgeOfset, KareKuculurVeBiter) {
  const Bolge kucuk = bolgeOfset({kare(0, 0, 10)}, -2.0);
  ASSERT_EQ(kucuk.size(), 1u);
  EXPECT_NEAR(std::abs(poligonAlani(kucuk[0])), 36.0, 1e-6);
  for (const P& p : kucuk[0]) {
    EXPECT_NEAR(std::max(std::abs(p.x), std::abs(p.y)), 3.0, 1e-7);
  }
  kapanmaTekrariYok(kucuk);
  EXPECT_TRUE(bolgeOfset({kare(0, 0, 10)}, -6.0).empty());
}

// Growing rounds the corners with arcs of radius d, sampled within 0.01 mm.
TEST(BolgeOfset, BuyumeYayKoseler) {
  const Bolge b = bolgeOfset({kare(0, 0, 10)}, 1.0);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_NEAR(std::abs(poligonAlani(b[0])), 100.0 + 40.0 + M_PI, 0.05);
  for (const P& p : b[0]) {
    const double dx = std::max(std::abs(p.x) - 5.0, 0.0), dy = std::max(std::abs(p.y) - 5.0, 0.0);
    EXPECT_NEAR(std::hypot(dx, dy), 1.0, 0.011);
  }
  EXPECT_GT(b[0].size(), 12u);
  kapanmaTekrariYok(b);
}

TEST(BolgeOfset, KucukMesafeVeBozukGirdi) {
  const Bolge girdi{kare(0, 0, 10), kare(1, 1, 2, true)};
  EXPECT_EQ(bolgeOfset(girdi, 5e-10), girdi);
  EXPECT_TRUE(bolgeOfset({}, 1.0).empty());
  EXPECT_TRUE(bolgeOfset({{{0, 0}, {1, 1}}}, 1.0).empty());
}

// A square with an island: the outer boundary shrinks, the island grows, largest first.
TEST(BolgeOfset, AdaliKare) {
  const Bolge b = bolgeOfset({kare(0, 0, 20), kare(0, 0, 4, true)}, -1.0);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_NEAR(alanlar(b)[0], 18.0 * 18.0, 1e-6);
  EXPECT_NEAR(alanlar(b)[1], 16.0 + 4.0 * 4.0 + M_PI, 0.05);  // 4x4 grown by 1, corners rounded
  kapanmaTekrariYok(b);
}

// A hole removes its area whichever way it turns, and so does the outer boundary.
TEST(Bolge, DelikYonuSonucuDegistirmez) {
  for (const bool disSaatYonu : {false, true}) {
    for (const bool delikSaatYonu : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "dis " << disSaatYonu << " delik " << delikSaatYonu);
      const Bolge b{kare(0, 0, 10, disSaatYonu), kare(0, 0, 2, delikSaatYonu)};
      GProp_GProps g;
      BRepGProp::SurfaceProperties(bolgedenYuz(b), g);
      EXPECT_NEAR(g.Mass(), 96.0, 1e-9);

      const Bolge kucuk = bolgeOfset(b, -1.0);
      ASSERT_EQ(kucuk.size(), 2u);
      EXPECT_NEAR(alanlar(kucuk)[0], 64.0, 1e-6);
      EXPECT_NEAR(alanlar(kucuk)[1], 4.0 + 8.0 + M_PI, 0.05);  // the hole grows, corners rounded

      const Bolge fark = bolgeFarki(b, {kare(3.5, 3.5, 1)});
      ASSERT_EQ(fark.size(), 3u);
      EXPECT_NEAR(alanlar(fark)[0] - alanlar(fark)[1] - alanlar(fark)[2], 95.0, 1e-6);
    }
  }
}

TEST(BolgeFarki, AdaCikarilir) {
  const Bolge b = bolgeFarki({kare(0, 0, 20)}, {kare(0, 0, 4)});
  ASSERT_EQ(b.size(), 2u);
  EXPECT_NEAR(alanlar(b)[0], 400.0, 1e-6);
  EXPECT_NEAR(alanlar(b)[1], 16.0, 1e-6);
  kapanmaTekrariYok(b);
  // The result reads back as a square with a hole.
  const Bolge ofset = bolgeOfset(b, -1.0);
  ASSERT_EQ(ofset.size(), 2u);
  EXPECT_NEAR(alanlar(ofset)[0], 324.0, 1e-6);
}

TEST(BolgeFarki, BosKapsayanVeBozuk) {
  const Bolge a{kare(0, 0, 10)};
  EXPECT_TRUE(bolgeFarki(a, {kare(0, 0, 30)}).empty());
  EXPECT_TRUE(bolgeFarki({}, a).empty());
  for (const Bolge& b : {Bolge{}, Bolge{{{0, 0}, {1, 1}}}}) {
    const Bolge r = bolgeFarki(a, b);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_NEAR(std::abs(poligonAlani(r[0])), 100.0, 1e-9);
  }
}

TEST(BolgeBirlesimi, AyrikCakisanVeAdali) {
  EXPECT_EQ(bolgeBirlesimi({kare(0, 0, 2)}), Bolge{kare(0, 0, 2)});

  const Bolge ayrik = bolgeBirlesimi({kare(0, 0, 2), kare(10, 0, 4)});
  ASSERT_EQ(ayrik.size(), 2u);
  EXPECT_NEAR(alanlar(ayrik)[0], 16.0, 1e-9);
  EXPECT_NEAR(alanlar(ayrik)[1], 4.0, 1e-9);

  // Overlapping squares come back as their one outline, not as the pieces the kernel cut.
  const Bolge cakisan = bolgeBirlesimi({kare(0, 0, 4), kare(2, 2, 4)});
  ASSERT_EQ(cakisan.size(), 1u);
  EXPECT_NEAR(alanlar(cakisan)[0], 28.0, 1e-9);

  // A square and an island inside it unite into the square alone.
  const Bolge adali = bolgeBirlesimi({kare(0, 0, 20), kare(0, 0, 4)});
  ASSERT_EQ(adali.size(), 1u);
  EXPECT_NEAR(alanlar(adali)[0], 400.0, 1e-9);
  kapanmaTekrariYok(adali);
}

// Several outer loops in one result stay separate material areas when they are read back.
TEST(BolgeBirlesimi, BirdenCokDisDonguOkunur) {
  const Bolge iki = bolgeBirlesimi({kare(0, 0, 10), kare(20, 0, 6)});
  ASSERT_EQ(iki.size(), 2u);

  const Bolge kucuk = bolgeOfset(iki, -1.0);
  ASSERT_EQ(kucuk.size(), 2u);
  EXPECT_NEAR(alanlar(kucuk)[0], 64.0, 1e-6);
  EXPECT_NEAR(alanlar(kucuk)[1], 16.0, 1e-6);

  // Grown areas that meet are united into one outline (less the small notches where the
  // rounded corners meet).
  const Bolge buyuk = bolgeOfset({dikdortgen(0, 0, 10, 10), dikdortgen(11, 0, 21, 10)}, 1.0);
  ASSERT_EQ(buyuk.size(), 1u);
  EXPECT_LT(alanlar(buyuk)[0], 12.0 * 23.0 - (4.0 - M_PI));
  EXPECT_GT(alanlar(buyuk)[0], 12.0 * 23.0 - (4.0 - M_PI) - 0.3);

  // An island cut from the second square leaves the first untouched.
  const Bolge fark = bolgeFarki(iki, {kare(20, 0, 2)});
  ASSERT_EQ(fark.size(), 3u);
  GProp_GProps g;
  BRepGProp::SurfaceProperties(bolgedenYuz(fark), g);
  EXPECT_NEAR(g.Mass(), 100.0, 1e-6);  // the first loop's face takes no other loop as a hole
  EXPECT_NEAR(alanlar(fark)[0] + alanlar(fark)[1] + alanlar(fark)[2], 100.0 + 36.0 + 4.0, 1e-6);
}

// A failing kernel must not look like success: a pocket would cut through its islands. Squares
// far out of the kernel's precision range make the boolean report "not done"; an island whose
// corners collapse into one point makes the kernel raise.
TEST(Bolge, CekirdekHatasiBosSonucVeHataSatiri) {
  const Bolge uzak{kare(1e12, 1e12, 10)};
  const Bolge uzakAda{kare(1e12, 1e12, 1)};
  const Bolge cokemisAda{kare(0, 0, 1e-300)};
  const HataDurumu durumlar[] = {
      {"fark yapilamadi", [&] { return bolgeFarki(uzak, uzakAda); }, "Bolge farki basarisiz"},
      {"birlesim yapilamadi",
       [&] {
         return bolgeBirlesimi({uzak[0], kare(1e12 + 5, 1e12, 1)});
       },
       "Bolge birlesimi basarisiz"},
      {"fark cekirdek hatasi", [&] { return bolgeFarki({kare(0, 0, 20)}, cokemisAda); },
       "Bolge farki hatasi: "},
      {"birlesim cekirdek hatasi",
       [&] {
         return bolgeBirlesimi({kare(0, 0, 20), cokemisAda[0]});
       },
       "Bolge birlesimi hatasi: "},
  };
  bosVeHataSatiri(durumlar);
}

// NaN or infinite coordinates never reach the kernel (NaN makes its booleans loop forever), and
// a bad island is not silently dropped either: the whole operation fails.
TEST(Bolge, SonluOlmayanKoordinatReddedilir) {
  for (const double kotu :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(kotu);
    Poligon ada = kare(0, 0, 4);
    ada[1].x = kotu;
    EXPECT_TRUE(poligondenTel(ada).IsNull());
    EXPECT_TRUE(bolgedenYuz({kare(0, 0, 20), ada}).IsNull());
    const HataDurumu durumlar[] = {
        {"ofset",
         [&] {
           return bolgeOfset({kare(0, 0, 20), ada}, -1.0);
         },
         "Bolge ofset hatasi: sonlu olmayan koordinat"},
        {"ofset kucuk mesafe", [&] { return bolgeOfset({ada}, 0.0); },
         "Bolge ofset hatasi: sonlu olmayan koordinat"},
        {"fark ada", [&] { return bolgeFarki({kare(0, 0, 20)}, {ada}); },
         "Bolge farki hatasi: sonlu olmayan koordinat"},
        {"fark sinir", [&] { return bolgeFarki({ada}, {kare(0, 0, 2)}); },
         "Bolge farki hatasi: sonlu olmayan koordinat"},
        {"birlesim",
         [&] {
           return bolgeBirlesimi({kare(0, 0, 20), ada});
         },
         "Bolge birlesimi hatasi: sonlu olmayan koordinat"},
        {"tek poligon birlesimi", [&] { return bolgeBirlesimi({ada}); },
         "Bolge birlesimi hatasi: sonlu olmayan koordinat"},
    };
    bosVeHataSatiri(durumlar);
  }
}

}  // namespace
}  // namespace zerka::geometri

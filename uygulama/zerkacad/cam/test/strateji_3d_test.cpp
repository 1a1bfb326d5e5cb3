// 3D strategies on small curved meshes (a bump and a crater): every cutter location of a cut sits
// on or above the drop-cutter height of the same cutter, the levels are those set, fills and rest
// strips stay in free space, and the pencil pass leaves through the safe height between areas.
#include "zerka/cam/strateji_3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "zerka/cam/yol/dusurucu.h"

namespace zerka::cam {
namespace {

// Height field over [-12, 12]^2 in n x n cells, triangles facing up.
YuzeyAgi yukseklikAgi(int n, const std::function<double(double, double)>& f) {
  YuzeyAgi ag;
  const double a = -12, h = 24.0 / n;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) ag.kosesler.push_back({a + i * h, a + j * h, f(a + i * h, a + j * h)});
  auto k = [n](int i, int j) { return uint32_t(j * (n + 1) + i); };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      ag.indeksler.insert(ag.indeksler.end(),
                          {k(i, j), k(i + 1, j), k(i + 1, j + 1), k(i, j), k(i + 1, j + 1), k(i, j + 1)});
  return ag;
}

double tumsek(double x, double y) { return 6.0 * std::exp(-(x * x + y * y) / 30.0); }
double krater(double x, double y) { return 6.0 - tumsek(x, y); }

CamIslem islemKur(uint8_t tip) {
  CamIslem i;
  i.tip = tip;
  i.guvenliZ = 20;
  i.ustZ = 6;
  i.altZ = 0;
  i.zHatvesi = 2;
  i.yanalHatve = 0.3;
  i.ornekleme = 0.5;
  i.minOrnekleme = 0.05;
  i.oncekiTakimCapi = 10;
  i.ofsetPaso = 2;
  i.ilerleme = 1200;
  i.dalmaIlerlemesi = 300;
  return i;
}

Takim kureTakim(double cap) {
  Takim t;
  t.tip = 1;
  t.cap = cap;
  t.kesiciBoyu = 30;
  return t;
}

std::vector<Vec2<double>> daire(double r, int n) {
  std::vector<Vec2<double>> p;
  for (int i = 0; i < n; ++i) p.push_back({r * std::cos(2 * M_PI * i / n), r * std::sin(2 * M_PI * i / n)});
  return p;
}

// Cutter locations of cuts (feed and plunge ends) that lie below the drop-cutter height by more
// than the tolerance. The reference ball is smaller by the tolerance around the same tip, so that
// it lies inside the tool: a location grazing a wall at the ball's equator (where the height
// jumps) is not counted, one that cuts into the wall by more than the tolerance is.
int oyukSay(const TakimYolu& yol, const YuzeyAgi& ag, const Takim& takim, double tol) {
  UcgenYuzey y;
  stlYuzeyDoldur(y, ag);
  Takim ic = takim;
  ic.cap -= 2 * tol;
  const auto k = oclKesiciOlustur(ic);
  int n = 0;
  for (const Hamle& h : yol.hamleler) {
    if (h.tip == 0) continue;
    KesiciKonumu cl(h.konum.x, h.konum.y, -1000);
    noktaDusur(y, *k, cl);
    if (h.konum.z < cl.konum.z - tol) ++n;
  }
  return n;
}

TEST(Strateji3d, KesiciKonumlariYuzeyinAltinaInmez) {
  const Takim t = kureTakim(4);
  const BolgeListesi surus{daire(6, 24), {{-10, -10}, {10, 10}}};
  for (double (*f)(double, double) : {&tumsek, &krater}) {
    const YuzeyAgi ag = yukseklikAgi(16, f);
    for (uint8_t tip = 3; tip <= 9; ++tip) {
      const CamIslem i = islemKur(tip);
      std::vector<float> oranlar;
      StratejiBaglam b;
      b.ilerleme = [&](float o, const char*) { oranlar.push_back(o); };
      const TakimYolu yol = ucBoyutluYolOlustur(tip, i, t, ag, surus, b);
      ASSERT_FALSE(yol.bos()) << int(tip);
      EXPECT_EQ(oyukSay(yol, ag, t, 0.02), 0) << "tip " << int(tip) << (f == &tumsek ? " tumsek" : " krater");
      EXPECT_GT(yol.sure, 0.0);
      EXPECT_TRUE(std::is_sorted(oranlar.begin(), oranlar.end())) << int(tip);
    }
  }
}

// The strategies that sweep an area keep every cut inside the stock's outline: a 4 mm ball over
// the bump, the stock only 1 mm wider than the part on each side (the raster's lines used to run
// to the circle around the part's box, far past the stock). Without an outline they cover the
// part's box grown by the tool's radius (the pencil pass less).
TEST(Strateji3d, KesimlerStokSinirindaKalir) {
  const Takim t = kureTakim(4);
  const YuzeyAgi ag = yukseklikAgi(16, &tumsek);
  const BolgeListesi surus{daire(14, 24)};
  for (uint8_t tip : {4, 7, 8, 9}) {
    StratejiBaglam b;
    b.stokSiniri = {-13, -13, 13, 13};
    const TakimYolu yol = ucBoyutluYolOlustur(tip, islemKur(tip), t, ag, surus, b);
    ASSERT_FALSE(yol.bos()) << int(tip);
    for (const Hamle& h : yol.hamleler) {
      EXPECT_LE(std::fabs(h.konum.x), 13 + 1e-9) << int(tip);
      EXPECT_LE(std::fabs(h.konum.y), 13 + 1e-9) << int(tip);
    }
    if (tip == 8) continue;  // its outer rings follow the drive curve, not the part's box
    const TakimYolu serbest = ucBoyutluYolOlustur(tip, islemKur(tip), t, ag, surus, {});
    for (const Hamle& h : serbest.hamleler) {
      EXPECT_LE(std::fabs(h.konum.x), 14 + 2 + 1e-6) << int(tip);
      EXPECT_LE(std::fabs(h.konum.y), 14 + 2 + 1e-6) << int(tip);
    }
  }
}

TEST(Strateji3d, GecersizGirdiBosYol) {
  const Takim t = kureTakim(4);
  const YuzeyAgi ag = yukseklikAgi(4, &tumsek);
  const CamIslem i = islemKur(3);
  YuzeyAgi kucuk;
  kucuk.kosesler = {{0, 0, 0}, {1, 0, 0}};
  kucuk.indeksler = {0, 1};
  EXPECT_TRUE(waterlineKabaYoluOlustur(i, t, kucuk).bos());
  Takim kotu = t;
  kotu.cap = 0;
  EXPECT_TRUE(paralelFinisYoluOlustur(i, kotu, ag).bos());
  EXPECT_TRUE(sweepYoluOlustur(i, t, ag, {}).bos());
  EXPECT_TRUE(konturGudumluYolOlustur(i, t, ag, {{{0, 0}, {1, 1}}}).bos());
}

TEST(Strateji3d, WaterlineSeviyeleriVeDolguBoslukta) {
  const Takim t = kureTakim(4);
  CamIslem i = islemKur(3);
  std::set<double> seviyeler;
  for (double z : zSeviyeleri(i)) seviyeler.insert(std::round(z * 1e6) / 1e6);
  const YuzeyAgi krat = yukseklikAgi(24, &krater), tums = yukseklikAgi(24, &tumsek);
  const TakimYolu dolu = waterlineKabaYoluOlustur(i, t, krat);
  for (const Hamle& h : dolu.hamleler)
    if (h.tip == 1) {
      EXPECT_TRUE(seviyeler.count(std::round(h.konum.z * 1e6) / 1e6)) << h.konum.z;
    }
  i.cepIciDoldur = false;
  const TakimYolu yalniz = waterlineKabaYoluOlustur(i, t, krat);
  // The crater is free space and gets filled, and so does the ground round the bump out to the
  // stock (here the part's box grown by the tool): both cut far more than their loops alone.
  EXPECT_GT(dolu.kesmeUzunlugu, 1.5 * yalniz.kesmeUzunlugu);
  EXPECT_GT(waterlineKabaYoluOlustur(islemKur(3), t, tums).kesmeUzunlugu,
            1.5 * waterlineKabaYoluOlustur(i, t, tums).kesmeUzunlugu);
}

TEST(Strateji3d, IptalYapilaniKorur) {
  const Takim t = kureTakim(4);
  const YuzeyAgi ag = yukseklikAgi(24, &krater);
  int cagri = 0;
  StratejiBaglam b;
  b.iptal = [&] { return ++cagri > 1; };  // stops before the second level
  const TakimYolu kismi = waterlineKabaYoluOlustur(islemKur(3), t, ag, b);
  const TakimYolu tam = waterlineKabaYoluOlustur(islemKur(3), t, ag);
  EXPECT_FALSE(kismi.bos());
  EXPECT_LT(kismi.hamleler.size(), tam.hamleler.size());
  b.iptal = [] { return true; };
  EXPECT_TRUE(kalanFinisYoluOlustur(islemKur(9), t, ag, b).bos());
}

TEST(Strateji3d, PencilAlanlarArasindaGeriCeker) {
  const Takim t = kureTakim(4);
  const CamIslem i = islemKur(9);
  const TakimYolu yol = kalanFinisYoluOlustur(i, t, yukseklikAgi(24, &tumsek));
  ASSERT_FALSE(yol.bos());
  const double adim = std::max(0.2, yanalAdimHesapla(i, t));
  int geriCekme = 0;
  for (size_t k = 1; k < yol.hamleler.size(); ++k) {
    const Hamle &a = yol.hamleler[k - 1], &b = yol.hamleler[k];
    if (b.tip == 0 && b.konum.z == i.guvenliZ) ++geriCekme;
    if (b.tip != 1) continue;
    // A feed joins grid neighbours only.
    EXPECT_LE(std::hypot(b.konum.x - a.konum.x, b.konum.y - a.konum.y), 1.5 * adim + 1e-9);
  }
  EXPECT_GT(geriCekme, 2);
  EXPECT_EQ(yol.hamleler.back().konum.z, i.guvenliZ);
}

TEST(Strateji3d, EgimeDuyarliDikBolgeSecimi) {
  const Takim t = kureTakim(4);
  const auto dalmalar = [](const TakimYolu& y) {
    int n = 0;
    for (const Hamle& h : y.hamleler) n += h.tip == 2;
    return n;
  };
  // A flat plate has no steep facet: the raster pass alone, the parallel finish's own.
  const YuzeyAgi duzAg = yukseklikAgi(4, [](double, double) { return 1.0; });
  const TakimYolu duz = egimeDuyarliYolOlustur(islemKur(7), t, duzAg);
  const TakimYolu paralel = paralelFinisYoluOlustur(islemKur(7), t, duzAg);
  ASSERT_FALSE(duz.bos());
  ASSERT_EQ(duz.hamleler.size(), paralel.hamleler.size());
  for (size_t k = 0; k < duz.hamleler.size(); ++k)
    EXPECT_EQ(duz.hamleler[k].konum, paralel.hamleler[k].konum);
  // The bump's flanks are steep for a 60 degree threshold (facets steeper than 30 degrees): the
  // waterline loops come before the raster.
  CamIslem i = islemKur(7);
  i.dikEsigi = 60;
  const YuzeyAgi tumsekAg = yukseklikAgi(24, &tumsek);
  EXPECT_GT(dalmalar(egimeDuyarliYolOlustur(i, t, tumsekAg)),
            dalmalar(paralelFinisYoluOlustur(i, t, tumsekAg)));
}

TEST(Strateji3d, KonturGudumluHalkaSirasi) {
  const Takim t = kureTakim(4);
  CamIslem i = islemKur(8);
  i.ofsetPaso = 2;
  std::vector<float> oranlar;
  StratejiBaglam b;
  b.ilerleme = [&](float o, const char*) { oranlar.push_back(o); };
  const TakimYolu yol = konturGudumluYolOlustur(i, t, yukseklikAgi(12, &tumsek), {daire(6, 24)}, b);
  // Base, inner 1, outer 1, inner 2, outer 2: five rings, one cut each.
  ASSERT_EQ(oranlar.size(), 5u);
  int dalma = 0;
  for (const Hamle& h : yol.hamleler) dalma += h.tip == 2;
  EXPECT_EQ(dalma, 5);
}

TEST(Strateji3d, SeviyeBolgeleriYonuneGore) {
  const auto kare = [](double a, bool saatYonu) {
    WaterlineDongusu d = {{-a, -a, 0}, {a, -a, 0}, {a, a, 0}, {-a, a, 0}};
    if (saatYonu) std::reverse(d.begin(), d.end());
    return d;
  };
  const SeviyeBolgeleri ada = seviyeBolgeleri({kare(2, false)});
  EXPECT_TRUE(ada.bosluk.empty());
  EXPECT_EQ(ada.adalar.size(), 1u);
  const SeviyeBolgeleri cep = seviyeBolgeleri({kare(10, true), kare(2, false)});
  EXPECT_EQ(cep.bosluk.size(), 2u);  // the cavity with the boss as its hole
  EXPECT_TRUE(cep.adalar.empty());
  EXPECT_TRUE(seviyeBolgeleri({}).bosluk.empty());

  // A dense clockwise circle keeps far fewer points, none off the circle by more than the
  // tolerance at the middle of an edge.
  WaterlineDongusu daireDongu;
  for (int k = 0; k < 2000; ++k)
    daireDongu.push_back({10 * std::cos(-2 * M_PI * k / 2000), 10 * std::sin(-2 * M_PI * k / 2000), 0});
  const SeviyeBolgeleri s = seviyeBolgeleri({daireDongu}, 0.005);
  ASSERT_EQ(s.bosluk.size(), 1u);
  const auto& p = s.bosluk[0];
  EXPECT_LT(p.size(), 200u);
  EXPECT_GT(p.size(), 20u);
  for (size_t k = 0; k < p.size(); ++k) {
    const Vec2<double> orta = (p[k] + p[(k + 1) % p.size()]) * 0.5;
    EXPECT_GT(orta.uzunluk(), 10 - 0.006);
  }
}

// A closed box from (x0, y0, 0) to (x1, y1, h): twelve triangles facing out.
YuzeyAgi kutuAgi(double x0, double y0, double x1, double y1, double h) {
  YuzeyAgi ag;
  for (int k = 0; k < 8; ++k)
    ag.kosesler.push_back({(k & 1) ? x1 : x0, (k & 2) ? y1 : y0, (k & 4) ? h : 0.0});
  const uint32_t y[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                             {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
  for (const auto& t : y) ag.indeksler.insert(ag.indeksler.end(), {t[0], t[1], t[2]});
  return ag;
}

// The parallel finish of a box cuts where the box is: every point it cuts at lies within the
// cutter's radius of the box's outline, at most a radius below its top, and every cut starts
// with a plunge onto the surface from 1 mm over the pass's top, reached by rapid straight down
// from the safe height; the tool never runs down beside the box to its bottom, also where the
// stock reaches further.
TEST(Strateji3d, KutununFinisiSilueteVeYariCapaKalir) {
  const double R = 3, h = 20;
  const YuzeyAgi ag = kutuAgi(-20, -15, 20, 15, h);
  CamIslem i = islemKur(4);
  i.guvenliZ = 35;
  i.ustZ = h;
  i.altZ = 0;  // the part's lowest point
  i.yanalHatve = 0.25;
  StratejiBaglam b;
  b.stokSiniri = {-30, -25, 30, 25};
  const TakimYolu yol = paralelFinisYoluOlustur(i, kureTakim(2 * R), ag, b);
  ASSERT_GT(yol.hamleler.size(), 10u);
  int kesim = 0;
  for (size_t k = 0; k < yol.hamleler.size(); ++k) {
    const Hamle& m = yol.hamleler[k];
    if (m.tip == 0) continue;
    ++kesim;
    const double dx = std::max(0.0, std::abs(m.konum.x) - 20), dy = std::max(0.0, std::abs(m.konum.y) - 15);
    EXPECT_LE(std::hypot(dx, dy), R + 1e-6) << k;
    EXPECT_GE(m.konum.z, h - R - 1e-6) << k;
    // A cut's first move comes straight down from the safe height.
    if (yol.hamleler[k - 1].tip == 0) {
      EXPECT_EQ(m.tip, 2) << k;
      EXPECT_DOUBLE_EQ(yol.hamleler[k - 1].konum.z, h + 1) << k;
      EXPECT_DOUBLE_EQ(yol.hamleler[k - 2].konum.z, i.guvenliZ) << k;
      EXPECT_DOUBLE_EQ(yol.hamleler[k - 1].konum.x, m.konum.x) << k;
      EXPECT_DOUBLE_EQ(yol.hamleler[k - 2].konum.x, m.konum.x) << k;
    }
  }
  EXPECT_GT(kesim, 100);
}

}  // namespace
}  // namespace zerka::cam

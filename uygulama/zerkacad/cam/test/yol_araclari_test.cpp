// The glue between CAM records and the toolpath library.
#include "zerka/cam/yol_araclari.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace zerka;
using namespace zerka::cam;
using V3 = Vec3<double>;

namespace {

Takim takimYap(uint8_t tip, double cap, double kose = 0, double uc = 118, double boy = 50) {
  Takim t;
  t.tip = tip;
  t.cap = cap;
  t.koseYaricapi = kose;
  t.ucAcisi = uc;
  t.kesiciBoyu = boy;
  return t;
}

// A 100 x 100 plate at z = 2 as a work mesh.
YuzeyAgi levha(double z = 2) {
  YuzeyAgi a;
  a.kosesler = {{-50, -50, z}, {50, -50, z}, {50, 50, z}, {-50, 50, z}};
  a.indeksler = {0, 1, 2, 0, 2, 3};
  return a;
}

}  // namespace

TEST(YolAraclari, TakimdanKesici) {
  struct D {
    Takim takim;
    bool var;
    KesiciTipi tip;
    double uzunluk;
  };
  const D durumlar[] = {
      {takimYap(0, 10, 0, 118, 5), true, KesiciTipi::Silindir, 10},  // end mill, length at least 10
      {takimYap(1, 6, 0, 118, 30), true, KesiciTipi::Kure, 30},
      {takimYap(2, 10, 0, 118, 30), true, KesiciTipi::Torus, 30},  // corner radius raised to 0.1
      {takimYap(2, 10, 2, 118, 30), true, KesiciTipi::Torus, 30},
      {takimYap(3, 10, 0, 90, 30), true, KesiciTipi::Konik, 30},
      {takimYap(4, 8), true, KesiciTipi::Silindir, 50},  // a drill cuts as a flat cylinder
      {takimYap(0, 0), false, KesiciTipi::Silindir, 0},
      {takimYap(1, -3), false, KesiciTipi::Silindir, 0},
      {takimYap(2, 10, 5), false, KesiciTipi::Silindir, 0},  // corner radius not below D/2
      {takimYap(3, 10, 0, 180), false, KesiciTipi::Silindir, 0},
  };
  for (const D& d : durumlar) {
    const auto k = oclKesiciOlustur(d.takim);
    ASSERT_EQ(k != nullptr, d.var) << int(d.takim.tip) << " " << d.takim.cap;
    if (!k) continue;
    EXPECT_EQ(k->tip(), d.tip);
    EXPECT_EQ(k->cap(), d.takim.cap);
    EXPECT_EQ(k->uzunluk(), d.uzunluk);
  }
  // Corner radius 0 becomes 0.1; the arc of the corner says so.
  EXPECT_DOUBLE_EQ(oclKesiciOlustur(takimYap(2, 10, 0))->profil().parca[1].rho, 0.1);
  // Tip angle 90 gives a 45 degree cone (slope 1), tip angle 6 the floor of 5 degrees.
  EXPECT_NEAR(oclKesiciOlustur(takimYap(3, 10, 0, 90))->profil().parca[0].egim, 1.0, 1e-12);
  EXPECT_NEAR(oclKesiciOlustur(takimYap(3, 10, 0, 6))->profil().parca[0].egim,
              1 / std::tan(5 * std::numbers::pi / 180), 1e-9);
}

TEST(YolAraclari, YuzeyDoldurBozukUcgenleriAtlar) {
  YuzeyAgi a = levha();
  a.kosesler.push_back({0, 0, 0});
  a.kosesler.push_back({1e-9, 0, 0});
  a.indeksler.insert(a.indeksler.end(), {4, 5, 4});   // degenerate
  a.indeksler.insert(a.indeksler.end(), {0, 1, 99});  // past the vertices
  a.indeksler.insert(a.indeksler.end(), {0, 1});      // not a whole triangle
  UcgenYuzey y;
  stlYuzeyDoldur(y, a);
  EXPECT_EQ(y.ucgenSayisi(), 2u);

  YuzeyAgi hepsiBozuk;
  hepsiBozuk.kosesler = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
  hepsiBozuk.indeksler = {0, 1, 2, 2, 1, 0};
  UcgenYuzey bos;
  stlYuzeyDoldur(bos, hepsiBozuk);
  EXPECT_EQ(bos.ucgenSayisi(), 0u);
}

TEST(YolAraclari, Kutu2) {
  const std::vector<V3> k = {{1, 2, 0}, {5, -1, 3}, {3, 4, -2}};
  const Kutu2 a = kutu2Hesapla(k, 0.5);
  EXPECT_EQ(a.minX, 0.5);
  EXPECT_EQ(a.minY, -1.5);
  EXPECT_EQ(a.maxX, 5.5);
  EXPECT_EQ(a.maxY, 4.5);
  EXPECT_TRUE(a.gecerli());
  EXPECT_EQ(a.genislik(), 5);
  EXPECT_EQ(a.yukseklik(), 6);
  EXPECT_FALSE(kutu2Hesapla(k, -3).gecerli());  // shrunk past itself
  EXPECT_FALSE(kutu2Hesapla({}, 1).gecerli());
  EXPECT_FALSE(Kutu2{}.gecerli());
}

TEST(YolAraclari, YanalAdim) {
  struct D {
    uint8_t tip;
    double cap, kose, hatve, scallop, beklenen;
  };
  const D durumlar[] = {
      {0, 10, 0, 0.4, 0, 4},
      {1, 10, 0, 0.4, 0.01, 2 * std::sqrt(2 * 5 * 0.01 - 0.0001)},  // about 0.632
      {1, 10, 0, 0.4, 10, 2 * std::sqrt(2 * 5 * 4.9 - 4.9 * 4.9)},  // height capped at 4.9: 9.998
      {0, 10, 0, 0.001, 0, 0.05},
      {2, 10, 1, 0.4, 0.01, 2 * std::sqrt(2 * 1 * 0.01 - 0.0001)},  // the corner radius counts
      {2, 10, 0, 0.4, 0.01, 2 * std::sqrt(2 * 0.1 * 0.01 - 0.0001)},
  };
  for (const D& d : durumlar) {
    CamIslem i;
    i.yanalHatve = d.hatve;
    i.scallop = d.scallop;
    EXPECT_NEAR(yanalAdimHesapla(i, takimYap(d.tip, d.cap, d.kose)), d.beklenen, 1e-12);
  }
}

TEST(YolAraclari, RasterZikzak) {
  Kutu2 k;
  k.minX = 0;
  k.minY = 0;
  k.maxX = 40;
  k.maxY = 30;
  Yol y;
  rasterYolu(y, k, 0, 5);
  const auto& d = y.dogrular();
  // Lines at t = -25..25 cover the circle around the box; the 7 that cross it (t = -15..15) are
  // cut to its 40 mm width, so no line runs outside the box.
  ASSERT_EQ(d.size(), 13u);  // 7 lines, 6 links
  for (size_t i = 0; i < d.size(); ++i) {
    EXPECT_EQ(d[i].p1.z, 0);
    if (i > 0) {
      EXPECT_EQ(d[i].p1, d[i - 1].p2);  // one continuous zigzag
    }
    for (const V3& p : {d[i].p1, d[i].p2}) {
      EXPECT_GE(p.x, -1e-9);
      EXPECT_LE(p.x, 40 + 1e-9);
      EXPECT_GE(p.y, -1e-9);
      EXPECT_LE(p.y, 30 + 1e-9);
    }
    if (i % 2 == 0) {
      const double t = -15 + 5.0 * double(i / 2);
      EXPECT_NEAR(d[i].p1.y, 15 + t, 1e-9);
      EXPECT_NEAR(std::fabs(d[i].p2.x - d[i].p1.x), 40, 1e-9);
      EXPECT_EQ(d[i].p2.x > d[i].p1.x, (i / 2) % 2 == 0);  // even lines run forwards
    }
  }
  // A slanted raster stays in the box too.
  Yol egik;
  rasterYolu(egik, k, 30, 3);
  ASSERT_FALSE(egik.dogrular().empty());
  for (const auto& dd : egik.dogrular())
    for (const V3& p : {dd.p1, dd.p2}) {
      EXPECT_GE(p.x, -1e-9);
      EXPECT_LE(p.x, 40 + 1e-9);
      EXPECT_GE(p.y, -1e-9);
      EXPECT_LE(p.y, 30 + 1e-9);
    }
  // At 90 degrees the lines run along y.
  Yol dik;
  rasterYolu(dik, k, 90, 5);
  EXPECT_NEAR(dik.dogrular()[0].p1.x, dik.dogrular()[0].p2.x, 1e-9);
}

TEST(YolAraclari, KapaliKontur) {
  Yol y;
  kapaliKonturYolu(y, {{0, 0}, {4, 0}, {4, 3}});
  ASSERT_EQ(y.dogrular().size(), 3u);
  EXPECT_EQ(y.dogrular()[2].p1, V3(4, 3, 0));
  EXPECT_EQ(y.dogrular()[2].p2, V3(0, 0, 0));
}

TEST(YolAraclari, YolBoyuncaDusurVeHamleler) {
  UcgenYuzey y;
  stlYuzeyDoldur(y, levha(2));
  const auto k = oclKesiciOlustur(takimYap(1, 6));
  Yol yol;
  rasterYolu(yol, kutu2Hesapla(levha().kosesler, -40), 0, 4);
  const auto n = yolBoyuncaDusur(y, *k, yol, -10, 0.5, 0.05);
  // Flat plate: the filter keeps only the corners of the zigzag.
  ASSERT_GE(n.size(), 2u);
  EXPECT_LE(n.size(), 2 * yol.dogrular().size());
  for (const KesiciKonumu& p : n) {
    EXPECT_DOUBLE_EQ(p.konum.z, 2);
    EXPECT_EQ(p.temas.tip, TemasTipi::Yuzey);
  }
  EXPECT_EQ(n.front().konum.x, yol.dogrular().front().p1.x);
  EXPECT_EQ(n.back().konum.x, yol.dogrular().back().p2.x);

  CamIslem islem;
  TakimYolu t;
  clNoktalarindanEkle(t, islem, n);
  ASSERT_EQ(t.hamleler.size(), n.size() + 2);
  EXPECT_EQ(t.hamleler.front().tip, 0);
  EXPECT_EQ(t.hamleler.front().konum.z, islem.guvenliZ);
  EXPECT_EQ(t.hamleler[1].tip, 2);
  EXPECT_EQ(t.hamleler.back().tip, 0);
}

TEST(YolAraclari, NoktalardanHamleAltZyeKirpar) {
  CamIslem i;
  i.guvenliZ = 25;
  i.altZ = -10;
  i.ilerleme = 1200;
  i.dalmaIlerlemesi = 300;
  TakimYolu t;
  clNoktalarindanEkle(t, i, {KesiciKonumu(1, 2, 3)});
  EXPECT_TRUE(t.hamleler.empty());
  clNoktalarindanEkle(t, i, {KesiciKonumu(1, 2, 3), KesiciKonumu(4, 5, -20)});
  ASSERT_EQ(t.hamleler.size(), 4u);
  const Hamle beklenen[] = {
      {0, {1, 2, 25}, 0}, {2, {1, 2, 3}, 300}, {1, {4, 5, -10}, 1200}, {0, {4, 5, 25}, 0}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(t.hamleler[size_t(k)].tip, beklenen[k].tip);
    EXPECT_EQ(t.hamleler[size_t(k)].konum, beklenen[k].konum);
    EXPECT_EQ(t.hamleler[size_t(k)].ilerleme, beklenen[k].ilerleme);
  }
}

TEST(YolAraclari, IzgaraYukseklikHaritasi) {
  UcgenYuzey y;
  YuzeyAgi a = levha(2);
  // A 2 mm step in the middle of the plate.
  a.kosesler.insert(a.kosesler.end(), {{0, -50, 4}, {50, -50, 4}, {50, 50, 4}, {0, 50, 4}});
  a.indeksler.insert(a.indeksler.end(), {4, 5, 6, 4, 6, 7});
  stlYuzeyDoldur(y, a);
  const auto kucuk = oclKesiciOlustur(takimYap(1, 2));
  const auto buyuk = oclKesiciOlustur(takimYap(0, 8));
  Kutu2 k;
  k.minX = -6;
  k.minY = -1;
  k.maxX = 6;
  k.maxY = 1;
  CamIslem i;
  const auto q = izgaraYukseklikHaritasi(y, k, 0.5, i, *kucuk);
  const auto p = izgaraYukseklikHaritasi(y, k, 0.5, i, *buyuk);
  ASSERT_EQ(q.size(), 25u * 5u);
  ASSERT_EQ(p.size(), q.size());
  for (size_t n = 0; n < q.size(); ++n) {
    EXPECT_EQ(q[n].konum.x, -6 + 0.5 * double(n % 25));  // rows of increasing x
    EXPECT_EQ(q[n].konum.y, -1 + 0.5 * double(n / 25));
    EXPECT_EQ(p[n].konum.x, q[n].konum.x);
    EXPECT_EQ(p[n].konum.y, q[n].konum.y);
  }
  // Left of the step the big flat cutter already sits on the upper plate, the small ball does not.
  EXPECT_EQ(q[2].konum.z, 2);  // x = -5
  EXPECT_EQ(p[2].konum.z, 2);
  EXPECT_EQ(p[9].konum.z, 4);  // x = -1.5: within 4 of the step
  EXPECT_EQ(q[9].konum.z, 2);
  EXPECT_TRUE(izgaraYukseklikHaritasi(y, k, 0, i, *kucuk).empty());
  EXPECT_TRUE(izgaraYukseklikHaritasi(y, Kutu2{}, 0.5, i, *kucuk).empty());
}

TEST(YolAraclari, WaterlineKurulumu) {
  YuzeyAgi a;
  a.kosesler = {{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0},
                {-5, -5, 6}, {5, -5, 6}, {5, 5, 6}, {-5, 5, 6}};
  a.indeksler = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7};
  UcgenYuzey y;
  stlYuzeyDoldur(y, a);
  const auto k = oclKesiciOlustur(takimYap(1, 6));
  CamIslem i;
  i.ornekleme = 0.01;  // raised to 0.05
  i.minOrnekleme = 0;
  AdaptifWaterline w;
  waterlineHazirla(w, y, *k, i);
  w.zAyarla(3);
  w.calistir();
  EXPECT_DOUBLE_EQ(w.izgaraAdimi(), 0.05);
  ASSERT_EQ(w.donguler().size(), 1u);
  for (const V3& p : w.donguler()[0]) {
    const double dx = std::max(std::fabs(p.x) - 5, 0.0), dy = std::max(std::fabs(p.y) - 5, 0.0);
    EXPECT_NEAR(std::hypot(dx, dy), 3, 1e-6);
  }
}

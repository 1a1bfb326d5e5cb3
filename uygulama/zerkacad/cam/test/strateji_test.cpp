// 2.5D strategies: levels, entries, tabs, profile, pocket with islands and drilling.
#include "zerka/cam/strateji.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "yol_denetimi.h"

namespace zerka::cam {
namespace {

using deneme::kare;

CamIslem islemYap(double ust, double alt, double hatve) {
  CamIslem is;
  is.ustZ = ust;
  is.altZ = alt;
  is.zHatvesi = hatve;
  return is;
}

Takim takim(double cap) {
  Takim t;
  t.cap = cap;
  return t;
}

TEST(Strateji25D, ZSeviyeleri) {
  struct D {
    double ust, alt, hatve;
    std::vector<double> beklenen;
  } durumlar[] = {
      {0, -5, 2, {-2, -4, -5}},
      {0, -1, 0.5, {-0.5, -1}},
      {0, 0, 2, {0}},
      {-3, -1, 2, {-1}},
  };
  for (const D& d : durumlar) {
    const auto s = zSeviyeleri(islemYap(d.ust, d.alt, d.hatve));
    ASSERT_EQ(s.size(), d.beklenen.size()) << d.ust << " " << d.alt;
    for (size_t i = 0; i < s.size(); ++i) EXPECT_NEAR(s[i], d.beklenen[i], 1e-12);
  }
  const auto ince = zSeviyeleri(islemYap(0, -5, 0));  // step 0.05
  EXPECT_EQ(ince.size(), 100u);
  EXPECT_DOUBLE_EQ(ince.back(), -5);
}

TEST(Strateji25D, RampaKareKonturBoyunca) {
  CamIslem is = islemYap(0, -2, 2);
  is.girisTipi = 1;
  is.rampaAcisi = 5;
  const KapaliKontur k(kare(0, 0, 10, 10));
  EXPECT_DOUBLE_EQ(k.uzunluk, 40);
  TakimYolu y;
  girisEkle(y, is, takim(6), k, 0, -2);
  const double inis = 10 * std::tan(5 * std::numbers::pi / 180);  // 0.875 per side
  ASSERT_EQ(y.hamleler.size(), 5u);
  EXPECT_NEAR(y.hamleler[0].konum.z, -inis, 1e-12);
  EXPECT_EQ(y.hamleler[0].tip, 2);
  EXPECT_DOUBLE_EQ(y.hamleler[0].ilerleme, is.dalmaIlerlemesi);
  EXPECT_NEAR(y.hamleler[1].konum.z, -2 * inis, 1e-12);
  EXPECT_DOUBLE_EQ(y.hamleler[2].konum.z, -2);  // the third side reaches the bottom
  EXPECT_EQ((Vec2<double>{y.hamleler[2].konum.x, y.hamleler[2].konum.y}), (Vec2<double>{0, 10}));
  // then feeds at the bottom: the third vertex again, and back to the first point
  EXPECT_EQ(y.hamleler[3].tip, 1);
  EXPECT_EQ((Vec3<double>{0, 10, -2}), y.hamleler[3].konum);
  EXPECT_EQ((Vec3<double>{0, 0, -2}), y.hamleler[4].konum);

  is.rampaAcisi = 0;  // ramps at 0.5 degrees: many laps, still ending on the first point
  TakimYolu y2;
  girisEkle(y2, is, takim(6), k, 0, -2);
  EXPECT_GT(y2.hamleler.size(), 20u);
  EXPECT_EQ((Vec3<double>{0, 0, -2}), y2.hamleler.back().konum);
}

TEST(Strateji25D, HelisVeDikeyGiris) {
  CamIslem is = islemYap(0, -2, 2);
  is.girisTipi = 2;
  is.helisCapi = 0.6;
  is.rampaAcisi = 5;
  const KapaliKontur k(kare(20, 0, 30, 10));
  TakimYolu y;
  girisEkle(y, is, takim(10), k, 0, -2);
  ASSERT_EQ(y.hamleler.size(), 49u);  // R 3, pitch ~1.649: two turns of 24, then to P0
  for (size_t i = 0; i < 48; ++i) EXPECT_NEAR((Vec2<double>{y.hamleler[i].konum.x, y.hamleler[i].konum.y} - Vec2<double>{17, 0}).uzunluk(), 3, 1e-9);
  EXPECT_DOUBLE_EQ(y.hamleler[47].konum.z, -2);
  EXPECT_EQ((Vec3<double>{20, 0, -2}), y.hamleler.back().konum);

  is.girisTipi = 0;
  TakimYolu d;
  girisEkle(d, is, takim(10), k, 0, -2);
  ASSERT_EQ(d.hamleler.size(), 1u);
  EXPECT_EQ(d.hamleler[0].tip, 2);
  EXPECT_EQ((Vec3<double>{20, 0, -2}), d.hamleler[0].konum);
}

TEST(Strateji25D, TabKonumlari) {
  CamIslem is;
  is.tabEtkin = true;
  is.tabSayisi = 4;
  is.tabGenisligi = 5;
  struct D {
    double s;
    bool tab;
  } durumlar[] = {{10, true}, {15, true}, {9.9, false}, {12.5, true}, {37.5, true}, {87.5, true}, {99, false}, {25, false}};
  for (const D& d : durumlar) EXPECT_EQ(tabIcindeMi(is, 100, d.s), d.tab) << d.s;
  EXPECT_FALSE(tabIcindeMi(is, 0, 0));
  is.tabEtkin = false;
  EXPECT_FALSE(tabIcindeMi(is, 100, 12.5));
}

TEST(Strateji25D, TablarYalnizTabUstununAltinda) {
  CamIslem is = islemYap(0, -10, 2);
  is.tabEtkin = true;
  is.tabYuksekligi = 2;
  is.girisTipi = 0;
  const TakimYolu y = profilYoluOlustur(is, takim(6), {kare(0, 0, 50, 50)});
  // Tabs ride at -8 only on levels below -8: -10 has them, -8 and above do not.
  std::set<double> seviyelerdeTab;
  double onceki = 0;
  for (const Hamle& h : y.hamleler) {
    if (h.tip == 1 && std::fabs(h.konum.z + 8) < 1e-9 && onceki < -8 - 1e-9) {
      seviyelerdeTab.insert(onceki);
    }
    if (h.tip == 2) onceki = h.konum.z;
  }
  EXPECT_EQ(seviyelerdeTab, (std::set<double>{-10}));
}

TEST(Strateji25D, ProfilTarafVePay) {
  const auto K = kare(0, 0, 40, 30);
  CamIslem is = islemYap(0, -4, 2);
  is.yuzeyPayi = 0.5;
  struct D {
    uint8_t yon;
    double mesafe;  // of every cutting point from the contour
    bool icerde;
  } durumlar[] = {{0, 3.5, false}, {1, 3.5, true}, {2, 0.0, false}};
  for (const D& d : durumlar) {
    is.ofsetYonu = d.yon;
    const TakimYolu y = profilYoluOlustur(is, takim(6), {K});
    ASSERT_FALSE(y.bos());
    EXPECT_EQ(deneme::kesmeSeviyeleri(y), (std::set<double>{-2, -4}));
    for (const Hamle& h : y.hamleler) {
      if (h.tip == 0) continue;
      const Vec2<double> p{h.konum.x, h.konum.y};
      EXPECT_NEAR(deneme::kenaraUzaklik(K, p), d.mesafe, 0.02) << int(d.yon);
      if (d.mesafe > 0) {
        EXPECT_EQ(noktaIcindeMi(K, p.x, p.y), d.icerde);
      }
    }
    EXPECT_GT(y.kesmeUzunlugu, 0);
    EXPECT_GT(y.sure, 0);
  }
  is.ofsetYonu = 1;
  EXPECT_TRUE(profilYoluOlustur(is, takim(6), {kare(0, 0, 4, 4)}).hamleler.empty());
  EXPECT_TRUE(profilYoluOlustur(is, takim(6), {}).hamleler.empty());
  EXPECT_TRUE(profilYoluOlustur(is, takim(6), {{{0, 0}, {1, 1}}}).hamleler.empty());
}

// A pocket with two islands: no cut enters an island or the wall, and the levels are as set.
TEST(Strateji25D, CepAdalarlaSinirIcindeKalir) {
  const BolgeListesi bolge{kare(0, 0, 60, 40), kare(12, 12, 22, 28), kare(38, 8, 48, 18)};
  struct D {
    uint8_t giris;
    double yuzeyPayi;
  } durumlar[] = {{0, 0}, {1, 0.5}, {2, 0}};
  for (const D& d : durumlar) {
    CamIslem is = islemYap(0, -3, 1.5);
    is.girisTipi = d.giris;
    is.yuzeyPayi = d.yuzeyPayi;
    is.helisCapi = 0.3;
    const TakimYolu y = cepYoluOlustur(is, takim(6), bolge);
    ASSERT_FALSE(y.bos());
    EXPECT_EQ(deneme::ihlalSay(y, bolge, 3 + d.yuzeyPayi, 0, 0.02), 0) << int(d.giris);
    EXPECT_EQ(deneme::kesmeSeviyeleri(y), (std::set<double>{-1.5, -3})) << int(d.giris);
    EXPECT_EQ(y.hamleler.back().tip, 0);
    EXPECT_DOUBLE_EQ(y.hamleler.back().konum.z, is.guvenliZ);
  }
}

// An island wall splits the pocket in two; with a wide stepover the two halves' first points
// are "near", but the straight link between them crosses the wall: the tool goes up instead.
TEST(Strateji25D, CepBaglantisiAdayiAsmaz) {
  const BolgeListesi bolge{kare(0, 0, 30, 12), kare(13, 1, 17, 11)};
  CamIslem is = islemYap(0, -1, 1);
  is.girisTipi = 0;
  is.yanalHatve = 3;
  const TakimYolu y = cepYoluOlustur(is, takim(4), bolge);
  ASSERT_FALSE(y.bos());
  EXPECT_EQ(deneme::ihlalSay(y, bolge, 2, 0, 0.02), 0);
  int dalma = 0;
  for (const Hamle& h : y.hamleler) dalma += h.tip == 2;
  EXPECT_EQ(dalma, 2);  // each half entered from above
}

TEST(Strateji25D, CepBosVeIptal) {
  CamIslem is = islemYap(0, -4, 2);
  // Grown islands cover the whole shrunken boundary.
  EXPECT_TRUE(cepYoluOlustur(is, takim(6), {kare(0, 0, 20, 20), kare(4, 4, 16, 16)}).hamleler.empty());
  EXPECT_TRUE(cepYoluOlustur(is, takim(6), {kare(0, 0, 5, 5)}).hamleler.empty());

  StratejiBaglam iptal;
  iptal.iptal = [] { return true; };
  EXPECT_TRUE(cepYoluOlustur(is, takim(6), {kare(0, 0, 40, 40)}, iptal).hamleler.empty());

  // Progress once per level; a stop after the first level keeps its moves.
  std::vector<float> oranlar;
  StratejiBaglam b;
  b.ilerleme = [&](float f, const char* metin) {
    oranlar.push_back(f);
    EXPECT_STREQ(metin, "Cep pasosu");
  };
  b.iptal = [&] { return oranlar.size() >= 1; };
  const TakimYolu y = cepYoluOlustur(is, takim(6), {kare(0, 0, 40, 40)}, b);
  EXPECT_EQ(oranlar, (std::vector<float>{0.5f}));
  EXPECT_EQ(deneme::kesmeSeviyeleri(y), (std::set<double>{-2}));
}

TEST(Strateji25D, DelmeSirasiVeKademe) {
  CamIslem is = islemYap(0, -12, 2);
  is.guvenliZ = 25;
  is.geriCekmeZ = 5;
  const TakimYolu y = delikYoluOlustur(is, {{0, 0, 0}, {10, 0, 0}, {5, 0, 0}});
  ASSERT_EQ(y.delikNoktalari.size(), 3u);
  EXPECT_DOUBLE_EQ(y.delikNoktalari[1].x, 5);
  EXPECT_DOUBLE_EQ(y.delikNoktalari[2].x, 10);
  EXPECT_DOUBLE_EQ(y.delikNoktalari[0].z, 0);
  EXPECT_EQ((Vec3<double>{10, 0, 25}), y.hamleler.back().konum);

  // Equal distances: list order wins.
  const TakimYolu e = delikYoluOlustur(is, {{0, 0, 0}, {-3, 0, 0}, {3, 0, 0}});
  EXPECT_DOUBLE_EQ(e.delikNoktalari[1].x, -3);

  is.delikDongusu = 2;
  is.peckDerinligi = 5;
  const TakimYolu p = delikYoluOlustur(is, {{1, 1, 0}});
  std::vector<double> dalmalar, geriCekmeler;
  for (size_t i = 2; i < p.hamleler.size(); ++i) {
    if (p.hamleler[i].tip == 2) dalmalar.push_back(p.hamleler[i].konum.z);
    if (p.hamleler[i].tip == 0 && p.hamleler[i].konum.z == 5) geriCekmeler.push_back(5);
  }
  EXPECT_EQ(dalmalar, (std::vector<double>{-5, -10, -12}));
  EXPECT_EQ(geriCekmeler.size(), 3u);  // after the first two pecks and after the hole

  is.peckDerinligi = 0.05;
  const TakimYolu tek = delikYoluOlustur(is, {{1, 1, 0}});
  int n = 0;
  for (const Hamle& h : tek.hamleler) n += h.tip == 2;
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(delikYoluOlustur(is, {}).bos());
}

}  // namespace
}  // namespace zerka::cam

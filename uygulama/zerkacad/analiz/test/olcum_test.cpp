// Per-face measures: draft, undercut, radius, curvature, edge continuity and CPU wall thickness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "analiz_ornekleri.h"
#include "zerka/analiz/olcumler.h"
#include "zerka/geometri/sorgu.h"

namespace zerka::analiz {
namespace {

using test::AnalizSahnesi;

TEST(CekmeAcisi, Tablo) {
  struct Durum {
    Vec3<double> n, d;
    double aci;
  } durumlar[] = {
      {{0, 0, 1}, {0, 0, 1}, 90.0},   {{0, 0, -1}, {0, 0, 1}, -90.0}, {{1, 0, 0}, {0, 0, 1}, 0.0},
      {{0, 0, 3}, {0, 0, 0.5}, 90.0}, {{0, 0, 0}, {0, 0, 1}, 0.0},    {{1, 0, 1}, {0, 0, 1}, 45.0},
  };
  for (const Durum& d : durumlar) EXPECT_NEAR(cekmeAcisi(d.n, d.d), d.aci, 1e-9);
  EXPECT_NEAR(normalAcisi({1, 0, 0}, {0, 1, 0}), 90.0, 1e-9);
  EXPECT_EQ(normalAcisi({0, 0, 0}, {0, 1, 0}), 0.0);
}

// The leaning side of the block has exactly its draft; the walls are 0, top +90, bottom -90.
TEST(YuzCekmeAcilari, EgikYuzTaslakAcisinda) {
  const geometri::BrepGovde g = test::egikKutu(5.0);
  double enKucuk = 0.0;
  const auto yuzler = yuzCekmeAcilari(g, DonusumBilesen{}, {0, 0, 1}, -0.3, enKucuk);
  ASSERT_EQ(yuzler.size(), 6u);
  int egik = 0, dik = 0;
  for (const YuzCekmeAcisi& y : yuzler) {
    geometri::YuzBilgisi b;
    ASSERT_TRUE(g.yuzBilgisi(int(y.yuz), b));
    if (b.normal.x > 0.5) {
      EXPECT_NEAR(y.deger, 5.0, 1e-6);
      ++egik;
    } else if (std::fabs(b.normal.z) < 1e-9) {
      EXPECT_NEAR(y.deger, 0.0, 1e-9);
      EXPECT_FALSE(y.ters);  // -0.3 is the draft analysis threshold
      ++dik;
    }
  }
  EXPECT_EQ(egik, 1);
  EXPECT_EQ(dik, 3);
  EXPECT_NEAR(enKucuk, -90.0, 1e-9);

  // Turned upside down by the node: the leaning side now has -5.
  DonusumBilesen ters;
  ters.donus = Quat<double>::eksenAci({1, 0, 0}, M_PI);
  const auto donmus = yuzCekmeAcilari(g, ters, {0, 0, 1}, -0.3, enKucuk);
  bool bulundu = false;
  for (const YuzCekmeAcisi& y : donmus) {
    geometri::YuzBilgisi b;
    g.yuzBilgisi(int(y.yuz), b);
    if (b.normal.x > 0.5) {
      EXPECT_NEAR(y.deger, -5.0, 1e-6);
      EXPECT_TRUE(y.ters);
      bulundu = true;
    }
  }
  EXPECT_TRUE(bulundu);
}

// The underside of the overhanging plate is undercut; the walls are not.
TEST(YuzCekmeAcilari, CikintiAltiUndercut) {
  const geometri::BrepGovde g = test::cikintiliKutu();
  double enKucuk = 0.0;
  const auto yuzler = yuzCekmeAcilari(g, DonusumBilesen{}, {0, 0, 1}, 0.0, enKucuk);
  bool cikintiAlti = false;
  for (const YuzCekmeAcisi& y : yuzler) {
    geometri::YuzBilgisi b;
    ASSERT_TRUE(g.yuzBilgisi(int(y.yuz), b));
    if (std::fabs(b.normal.z) < 1e-9) {
      EXPECT_FALSE(y.ters) << y.yuz;
    }
    if (b.normal.z < -0.5 && std::fabs(b.merkez.z - 5.0) < 1e-6) {
      EXPECT_TRUE(y.ters);
      EXPECT_NEAR(y.deger, -90.0, 1e-9);
      cikintiAlti = true;
    }
  }
  EXPECT_TRUE(cikintiAlti);
}

TEST(YuzYaricaplari, SilindirVeDuzlem) {
  const geometri::BrepGovde g = geometri::silindirOlustur(2.0, 10.0);
  uint32_t alti = 0;
  const auto yuzler = yuzYaricaplari(g, 3.0, alti);
  ASSERT_EQ(yuzler.size(), 3u);
  EXPECT_EQ(alti, 1u);
  int silindir = 0;
  for (const YuzYaricapi& y : yuzler) {
    if (y.yaricap > 0) {
      EXPECT_NEAR(y.yaricap, 2.0, 1e-9);
      EXPECT_TRUE(y.esikAlti);
      ++silindir;
    } else {
      EXPECT_EQ(y.yaricap, -1.0);
      EXPECT_FALSE(y.esikAlti);
    }
  }
  EXPECT_EQ(silindir, 1);
}

// A ball of radius r bulges out: mean curvature +1/r, Gauss 1/r^2, largest principal 1/r.
TEST(YuzEgrilikleri, KureBirBoluR) {
  for (double r : {2.0, 5.0, 12.5}) {
    const geometri::BrepGovde g = geometri::kureOlustur(r);
    double lo = 0, hi = 0;
    auto ortalama = yuzEgrilikleri(g, 1, lo, hi);
    ASSERT_EQ(ortalama.size(), 1u);
    EXPECT_NEAR(ortalama[0].deger, 1.0 / r, 1e-9);
    auto gauss = yuzEgrilikleri(g, 0, lo, hi);
    EXPECT_NEAR(gauss[0].deger, 1.0 / (r * r), 1e-9);
    auto maks = yuzEgrilikleri(g, 2, lo, hi);
    EXPECT_NEAR(maks[0].deger, 1.0 / r, 1e-9);
    EXPECT_EQ(lo, hi);
  }
}

// Holes are hollow whatever way their surface runs: mean curvature -1/(2R), largest |k| 1/R,
// Gauss 0; a cylinder's side bulges: +1/(2R).
TEST(YuzEgrilikleri, IsaretMalzemeTarafinda) {
  struct Durum {
    const char* ad;
    geometri::BrepGovde govde;
    size_t silindirSayisi;
    double isaret;
  } durumlar[] = {
      {"bes delik", test::besDelikliBlok(), 5, -1.0},
      {"silindir", geometri::silindirOlustur(2.0, 10.0), 1, 1.0},
  };
  for (const Durum& c : durumlar) {
    SCOPED_TRACE(c.ad);
    double lo = 0, hi = 0;
    const auto ortalama = yuzEgrilikleri(c.govde, 1, lo, hi);
    const auto maks = yuzEgrilikleri(c.govde, 2, lo, hi);
    const auto gauss = yuzEgrilikleri(c.govde, 0, lo, hi);
    ASSERT_EQ(ortalama.size(), maks.size());
    size_t silindir = 0;
    for (size_t i = 0; i < ortalama.size(); ++i) {
      geometri::YuzBilgisi b;
      ASSERT_TRUE(c.govde.yuzBilgisi(int(ortalama[i].yuz), b));
      if (!b.silindir) {
        EXPECT_EQ(ortalama[i].deger, 0.0) << ortalama[i].yuz;
        continue;
      }
      ++silindir;
      EXPECT_NEAR(ortalama[i].deger, c.isaret / (2.0 * b.yaricap), 1e-9) << "R" << b.yaricap;
      EXPECT_NEAR(maks[i].deger, 1.0 / b.yaricap, 1e-9) << "R" << b.yaricap;
      EXPECT_NEAR(gauss[i].deger, 0.0, 1e-12);
    }
    EXPECT_EQ(silindir, c.silindirSayisi);
  }
}

// Box edges are broken (G0), fillet edges tangent with a curvature jump (G1), and the edge
// between two coplanar faces of a fused pair of boxes is curvature-continuous (G2).
TEST(KenarSurekliligi, G0G1G2) {
  const auto kutu = kenarSurekliligi(geometri::kutuOlustur(10, 10, 10), 5.0, 0.05);
  EXPECT_EQ(kutu.size(), 12u);  // each edge once, though the walk meets it from both faces
  for (const KenarSurekliligi& k : kutu) {
    EXPECT_EQ(k.sinif, 0);
    EXPECT_NEAR(k.enBuyukAci, 90.0, 1e-6);
  }

  const auto filet = kenarSurekliligi(test::filetoluKutu(3.0), 5.0, 0.05);
  int g1 = 0;
  for (const KenarSurekliligi& k : filet) {
    EXPECT_NE(k.sinif, 0) << k.kenar;
    if (k.sinif == 1) ++g1;
  }
  EXPECT_GT(g1, 0);

  // Two tangent planes: two boxes side by side, fused without merging their faces.
  DonusumBilesen yan;
  yan.konum = {10, 0, 0};
  const geometri::BrepGovde ikiz = geometri::birlestir(
      geometri::kutuOlustur(10, 10, 10), geometri::donustur(geometri::kutuOlustur(10, 10, 10), yan));
  int g2 = 0;
  for (const KenarSurekliligi& k : kenarSurekliligi(ikiz, 5.0, 0.05))
    if (k.sinif == 2) {
      EXPECT_NEAR(k.enBuyukAci, 0.0, 1e-6);
      ++g2;
    }
  EXPECT_GT(g2, 0);
}

// Every edge of a block with five through holes once: its 12, and a rim at each end and a seam
// of each hole. Rims are 90 degree breaks; a seam joins its face to itself smoothly.
TEST(KenarSurekliligi, HerKenarBirKez) {
  const geometri::BrepGovde g = test::besDelikliBlok();
  ASSERT_EQ(geometri::topolojiRaporu(g).kenarSayisi, 27);
  const auto kenarlar = kenarSurekliligi(g, 5.0, 0.05);
  ASSERT_EQ(kenarlar.size(), 27u);
  std::vector<uint32_t> numaralar;
  int g0 = 0, g2 = 0;
  for (const KenarSurekliligi& k : kenarlar) {
    numaralar.push_back(k.kenar);
    if (k.sinif == 0) ++g0;
    if (k.sinif == 2) {
      EXPECT_EQ(k.yuz1, k.yuz2);
      ++g2;
    }
  }
  EXPECT_EQ(g0, 22);
  EXPECT_EQ(g2, 5);
  std::sort(numaralar.begin(), numaralar.end());
  EXPECT_EQ(std::adjacent_find(numaralar.begin(), numaralar.end()), numaralar.end());
}

// A 2 mm spherical shell: both faces measure 2 mm; under a node scaled by 2 a 1 mm shell does too.
TEST(CpuKalinlik, KureKabukIkiMm) {
  struct Durum {
    double r, t, olcek;
  } durumlar[] = {{10.0, 2.0, 1.0}, {5.0, 1.0, 2.0}};
  for (const Durum& c : durumlar) {
    AnalizSahnesi s;
    const VarlikId id = s.govdeEkle(test::kureKabuk(c.r, c.t), c.olcek);
    Dugum* d = s.sahne.dugum(id);
    const uint32_t n = yuzSayisi(*d->govde);
    ASSERT_EQ(n, 2u);
    std::vector<float> degerler(n + 1, -1.0f);
    double lo = 1e6, hi = 0.0;
    const KalinlikSayilari k = cpuKalinlikPerYuz(*d, n, degerler, lo, hi, 2.5f);
    EXPECT_EQ(k.olculen, 2u);
    EXPECT_EQ(k.ince, 2u);
    EXPECT_EQ(degerler[0], -1.0f);
    for (uint32_t f = 1; f <= n; ++f) EXPECT_NEAR(degerler[f], 2.0, 0.04) << "olcek " << c.olcek;
    EXPECT_NEAR(lo, 2.0, 0.04);
    EXPECT_NEAR(hi, 2.0, 0.04);
  }
}

// Parts of known walls: the thinnest wall read is the part's, within 0.05, also under a node scaled
// by 2 (walls twice as thick). Nothing reads thinner than the wall: no ray ends on its own face.
TEST(CpuKalinlik, BilinenDuvarlar) {
  for (const test::BilinenDuvar& b : test::BILINEN_DUVARLAR)
    for (double olcek : {1.0, 2.0}) {
      SCOPED_TRACE(testing::Message() << b.ad << " olcek " << olcek);
      AnalizSahnesi s;
      Dugum* d = s.sahne.dugum(s.govdeEkle(b.govde(), olcek));
      const uint32_t n = yuzSayisi(*d->govde);
      std::vector<float> degerler(n + 1, -1.0f);
      double lo = 1e6, hi = 0.0;
      const KalinlikSayilari k = cpuKalinlikPerYuz(*d, n, degerler, lo, hi, 0.1f);
      EXPECT_EQ(k.olculen, n);
      EXPECT_NEAR(lo, b.duvar * olcek, 0.05 * olcek);
      EXPECT_EQ(k.ince, 0u);
    }
}

// The rays: points on the faces with their outward normals, spaced so that about the budget
// covers the body, and at least a few across even the smallest face.
TEST(CpuKalinlik, OrnekAraligi) {
  const geometri::BrepGovde g = test::yDelikliBlok(0.6);
  const KalinlikOrnekleri o = kalinlikOrnekleri(g);
  EXPECT_NEAR(o.aralik, std::sqrt(g.alan() / KALINLIK_ORNEK_BUTCESI), 1e-12);
  EXPECT_GT(o.noktalar.size(), size_t(0.8 * KALINLIK_ORNEK_BUTCESI));
  EXPECT_LT(o.noktalar.size(), size_t(1.5 * KALINLIK_ORNEK_BUTCESI));
  std::vector<int> yuzBasina(yuzSayisi(g) + 1, 0);
  for (size_t i = 0; i < o.noktalar.size(); ++i) {
    ++yuzBasina[o.yuzler[i]];
    Vec3<double> n;
    ASSERT_TRUE(g.yuzeIzdusur(int(o.yuzler[i]), o.noktalar[i], n));
    EXPECT_NEAR(n.nokta(o.normaller[i]), 1.0, 1e-6);
  }
  for (size_t f = 1; f < yuzBasina.size(); ++f)
    EXPECT_GE(yuzBasina[f], KALINLIK_EN_AZ_BOLUM * KALINLIK_EN_AZ_BOLUM / 2) << f;
}

// Every face of a block gets a value, cylinder sides too: the same faces as on the GPU.
TEST(CpuKalinlik, SilindirYuzuDeOlculur) {
  AnalizSahnesi s;
  const VarlikId id = s.govdeEkle(geometri::silindirOlustur(5.0, 4.0));
  Dugum* d = s.sahne.dugum(id);
  std::vector<float> degerler(4, -1.0f);
  double lo = 1e6, hi = 0.0;
  const KalinlikSayilari k = cpuKalinlikPerYuz(*d, 3, degerler, lo, hi, 2.0f);
  EXPECT_EQ(k.olculen, 3u);
  for (uint32_t f = 1; f <= 3; ++f) EXPECT_GT(degerler[f], 0.0f) << f;
}

}  // namespace
}  // namespace zerka::analiz

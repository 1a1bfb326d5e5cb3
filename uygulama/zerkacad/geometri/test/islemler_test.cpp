// Primitives, booleans with face-colour transfer, and transforms.
#include "zerka/geometri/islemler.h"

#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <TopExp_Explorer.hxx>
#include <cmath>

#include "zerka/cekirdek/donusum.h"
#include "zerka/geometri/sorgu.h"

namespace zerka::geometri {
namespace {

int yuzSay(const BrepGovde& g) {
  int n = 0;
  for (TopExp_Explorer ex(g.sekil(), TopAbs_FACE); ex.More(); ex.Next()) ++n;
  return n;
}

// Box of the body's vertex points.
SinirKutusu koseKutusu(const BrepGovde& g) {
  SinirKutusu k;
  for (const CizgiKosesi& p : g.noktalariCikar().noktalar) k.genislet(p.konum);
  return k;
}

void kutuBekle(const SinirKutusu& k, Vec3<float> min, Vec3<float> maks) {
  EXPECT_NEAR(k.min.x, min.x, 1e-5);
  EXPECT_NEAR(k.min.y, min.y, 1e-5);
  EXPECT_NEAR(k.min.z, min.z, 1e-5);
  EXPECT_NEAR(k.maks.x, maks.x, 1e-5);
  EXPECT_NEAR(k.maks.y, maks.y, 1e-5);
  EXPECT_NEAR(k.maks.z, maks.z, 1e-5);
}

// Six distinct colours, one per face of a box, from the face's outward normal.
Vec3<float> yonRengi(const Vec3<double>& n) {
  if (n.x > 0.5) return {1, 0, 0};
  if (n.x < -0.5) return {0, 1, 0};
  if (n.y > 0.5) return {0, 0, 1};
  if (n.y < -0.5) return {1, 1, 0};
  if (n.z > 0.5) return {1, 0, 1};
  return {0, 1, 1};
}

BrepGovde renkliKutu(double a) {
  BrepGovde kutu = kutuOlustur(a, a, a);
  std::vector<Vec3<float>> renkler;
  for (int f = 1; f <= 6; ++f) {
    YuzBilgisi b;
    kutu.yuzBilgisi(f, b);
    renkler.push_back(yonRengi(b.normal));
  }
  kutu.yuzRenkleriAyarla(renkler);
  return kutu;
}

TEST(Ilkel, MerkezliKonumlar) {
  const BrepGovde kutu = kutuOlustur(10, 20, 30);
  ASSERT_TRUE(kutu.gecerli());
  EXPECT_FALSE(kutu.yuzRenkleriVar());
  kutuBekle(koseKutusu(kutu), {-5, -10, -15}, {5, 10, 15});
  EXPECT_NEAR(kutu.hacim(), 6000, 1e-9);

  const BrepGovde silindir = silindirOlustur(5, 10);
  kutuBekle(koseKutusu(silindir), {5, 0, -5}, {5, 0, 5});  // the seam vertices
  EXPECT_NEAR(silindir.hacim(), M_PI * 25 * 10, 1e-9);
  const Vec3<double> boyut = sinirBoyutu(silindir);
  EXPECT_NEAR(boyut.z, 10, 1e-5);
  EXPECT_NEAR(boyut.x, 10, 1e-5);

  const BrepGovde kure = kureOlustur(4);
  EXPECT_NEAR(kure.hacim(), 4.0 / 3.0 * M_PI * 64, 1e-6);
  YuzBilgisi kb;
  ASSERT_TRUE(kure.yuzBilgisi(1, kb));
  EXPECT_NEAR(kb.eksenMerkezi.z, 0, 1e-12);

  const BrepGovde koni = koniOlustur(5, 10);
  EXPECT_NEAR(koni.hacim(), M_PI * 25 * 10 / 3, 1e-6);
  bool tepe = false;
  for (const CizgiKosesi& p : koni.noktalariCikar().noktalar)
    if (std::abs(p.konum.z - 5) < 1e-5 && std::hypot(p.konum.x, p.konum.y) < 1e-5) tepe = true;
  EXPECT_TRUE(tepe);
  bool taban = false;
  for (int e = 1;; ++e) {
    KenarBilgisi b;
    if (!koni.kenarBilgisi(e, b)) break;
    if (b.cember && b.yaricap > 1e-9) {  // the apex is a degenerate circle
      taban = true;
      EXPECT_NEAR(b.merkez.z, -5, 1e-12);
      EXPECT_NEAR(b.yaricap, 5, 1e-12);
    }
  }
  EXPECT_TRUE(taban);
}

TEST(Ilkel, GecersizOlculerBosGovde) {
  EXPECT_FALSE(kutuOlustur(0, 2, 3).gecerli());
  EXPECT_FALSE(silindirOlustur(-1, 2).gecerli());
  EXPECT_FALSE(koniOlustur(5, -1).gecerli());
}

TEST(Boolean, TemelSonuclar) {
  const BrepGovde a = kutuOlustur(10, 10, 10);
  DonusumBilesen t;
  t.konum = Vec3<double>(5, 0, 0);
  const BrepGovde b = donustur(a, t);
  EXPECT_NEAR(birlestir(a, b).hacim(), 1500, 1e-6);
  EXPECT_NEAR(cikar(a, b).hacim(), 500, 1e-6);
  EXPECT_NEAR(kesistir(a, b).hacim(), 500, 1e-6);

  // An invalid operand gives an empty body, never the other operand.
  EXPECT_FALSE(cikar(a, BrepGovde()).gecerli());
  EXPECT_FALSE(birlestir(BrepGovde(), a).gecerli());
  EXPECT_FALSE(kesistir(BrepGovde(), BrepGovde()).gecerli());

  // Without coloured operands the result has no colours.
  EXPECT_FALSE(birlestir(a, b).yuzRenkleriVar());
}

TEST(Boolean, YapilamayanIslemUyariVerir) {
  const BrepGovde kutu = kutuOlustur(10, 10, 10);
  const BrepGovde kenar = govdeOlustur(BRepBuilderAPI_MakeEdge(gp_Pnt(20, 0, 0), gp_Pnt(30, 0, 0)).Edge());
  ::testing::internal::CaptureStdout();
  const BrepGovde sonuc = birlestir(kutu, kenar);  // a solid and an edge cannot be fused
  const std::string cikti = ::testing::internal::GetCapturedStdout();
  EXPECT_FALSE(sonuc.gecerli());
  EXPECT_NE(cikti.find("Boolean birlesim basarisiz"), std::string::npos) << cikti;
}

// A coloured box united with an uncoloured cylinder standing through it: the box's faces keep
// their colours, the cylinder walls outside take the colour of the face they meet, and the caps
// (touching no coloured face) the colour of the lowest-numbered coloured face.
TEST(Boolean, BirlesimdeRenkAktarimi) {
  const BrepGovde kutu = renkliKutu(20);
  const BrepGovde silindir = silindirOlustur(3, 40);
  const BrepGovde sonuc = birlestir(kutu, silindir);
  ASSERT_TRUE(sonuc.gecerli());
  const int n = yuzSay(sonuc);
  ASSERT_EQ(static_cast<int>(sonuc.yuzRenkleri().size()), n);

  int kapak = 0, duvar = 0, kutuYuzu = 0;
  for (int f = 1; f <= n; ++f) {
    SCOPED_TRACE(f);
    YuzBilgisi b;
    ASSERT_TRUE(sonuc.yuzBilgisi(f, b));
    const Vec3<float> renk = sonuc.yuzRenkleri()[static_cast<size_t>(f - 1)];
    if (b.duzlem && std::abs(b.merkez.z) > 19) {
      ++kapak;
      // The lowest-numbered coloured face: the first face of the box in the result.
      int ilk = 1;
      for (int g = 1; g <= n; ++g) {
        YuzBilgisi c;
        sonuc.yuzBilgisi(g, c);
        if (!(c.duzlem && std::abs(c.merkez.z) > 19) && !c.silindir) {
          ilk = g;
          break;
        }
      }
      EXPECT_EQ(renk, sonuc.yuzRenkleri()[static_cast<size_t>(ilk - 1)]);
    } else if (b.silindir) {
      ++duvar;
      EXPECT_EQ(renk, yonRengi(Vec3<double>(0, 0, b.merkez.z)));  // top or bottom of the box
    } else {
      ++kutuYuzu;
      EXPECT_EQ(renk, yonRengi(b.normal));
    }
  }
  EXPECT_EQ(kapak, 2);
  EXPECT_EQ(duvar, 2);
  EXPECT_EQ(kutuYuzu, 6);
}

TEST(Boolean, CikarmadaDelikDuvariKomsuRenginiAlir) {
  const BrepGovde sonuc = cikar(renkliKutu(20), silindirOlustur(3, 40));
  ASSERT_TRUE(sonuc.gecerli());
  const int n = yuzSay(sonuc);
  ASSERT_EQ(static_cast<int>(sonuc.yuzRenkleri().size()), n);
  int duvar = 0;
  for (int f = 1; f <= n; ++f) {
    YuzBilgisi b;
    ASSERT_TRUE(sonuc.yuzBilgisi(f, b));
    const Vec3<float> renk = sonuc.yuzRenkleri()[static_cast<size_t>(f - 1)];
    if (b.silindir) {
      ++duvar;
      EXPECT_TRUE(renk == yonRengi(Vec3<double>(0, 0, 1)) || renk == yonRengi(Vec3<double>(0, 0, -1)));
    } else {
      EXPECT_EQ(renk, yonRengi(b.normal)) << f;  // the pierced top and bottom keep theirs
    }
  }
  EXPECT_EQ(duvar, 1);
}

// Where both operands map to one result face, the second operand's colour wins.
TEST(Boolean, IkinciIslenenKazanir) {
  BrepGovde a = kutuOlustur(10, 10, 10);
  BrepGovde b = kutuOlustur(10, 10, 10);
  a.yuzRenkleriAyarla(std::vector<Vec3<float>>(6, Vec3<float>(1, 0, 0)));
  b.yuzRenkleriAyarla(std::vector<Vec3<float>>(6, Vec3<float>(0, 0, 1)));
  const BrepGovde sonuc = kesistir(a, b);
  ASSERT_TRUE(sonuc.gecerli());
  EXPECT_NEAR(sonuc.hacim(), 1000, 1e-6);
  ASSERT_EQ(sonuc.yuzRenkleri().size(), static_cast<size_t>(yuzSay(sonuc)));
  for (const Vec3<float>& r : sonuc.yuzRenkleri()) EXPECT_EQ(r, Vec3<float>(0, 0, 1));
}

// Only the listed faces transfer; the other faces of the coloured operand take a neighbour's
// colour, and a disjoint uncoloured operand the lowest-numbered coloured face's colour.
TEST(Boolean, KisaRenkListesi) {
  BrepGovde a = kutuOlustur(10, 10, 10);
  const Vec3<float> k1(1, 0, 0), k2(0, 1, 0);
  a.yuzRenkleriAyarla({k1, k2});
  YuzBilgisi y1, y2;
  ASSERT_TRUE(a.yuzBilgisi(1, y1));
  ASSERT_TRUE(a.yuzBilgisi(2, y2));
  DonusumBilesen t;
  t.konum = Vec3<double>(50, 0, 0);
  const BrepGovde sonuc = birlestir(a, donustur(kutuOlustur(10, 10, 10), t));
  ASSERT_TRUE(sonuc.gecerli());
  const int n = yuzSay(sonuc);
  ASSERT_EQ(n, 12);
  ASSERT_EQ(sonuc.yuzRenkleri().size(), 12u);

  int ilkAtanan = 0;
  for (int f = 1; f <= n && ilkAtanan == 0; ++f) {
    YuzBilgisi b;
    sonuc.yuzBilgisi(f, b);
    if (b.merkez.x < 25 && (b.merkez.mesafe(y1.merkez) < 1e-9 || b.merkez.mesafe(y2.merkez) < 1e-9))
      ilkAtanan = f;
  }
  ASSERT_GT(ilkAtanan, 0);
  const Vec3<float> ilkRenk = sonuc.yuzRenkleri()[static_cast<size_t>(ilkAtanan - 1)];
  for (int f = 1; f <= n; ++f) {
    SCOPED_TRACE(f);
    YuzBilgisi b;
    ASSERT_TRUE(sonuc.yuzBilgisi(f, b));
    const Vec3<float> renk = sonuc.yuzRenkleri()[static_cast<size_t>(f - 1)];
    if (b.merkez.x > 25) {
      EXPECT_EQ(renk, ilkRenk);
    } else if (b.merkez.mesafe(y1.merkez) < 1e-9) {
      EXPECT_EQ(renk, k1);
    } else if (b.merkez.mesafe(y2.merkez) < 1e-9) {
      EXPECT_EQ(renk, k2);
    } else {
      EXPECT_TRUE(renk == k1 || renk == k2);
    }
  }
}

TEST(Donusum, OlcekDonusVeOteleme) {
  BrepGovde kutu = kutuOlustur(2, 4, 6);
  kutu.yuzRenkleriAyarla({Vec3<float>(1, 0, 0), Vec3<float>(0, 1, 0)});
  EXPECT_FALSE(donustur(BrepGovde(), DonusumBilesen()).gecerli());

  const double s45 = std::sqrt(0.5);
  struct Durum {
    const char* ad;
    Quat<double> donus;
    Vec3<double> konum;
    Vec3<double> olcek;
    double s;                              // expected uniform factor
    Vec3<double> (*dondur)(Vec3<double>);  // expected rotation
  } durumlar[] = {
      {"birim", Quat<double>(), Vec3<double>(), Vec3<double>(1, 1, 1), 1.0, [](Vec3<double> p) { return p; }},
      {"1e-13 olcek yok", Quat<double>(), Vec3<double>(1, 2, 3), Vec3<double>(1 + 1e-13, 1, 1), 1.0,
       [](Vec3<double> p) { return p; }},
      {"iki kat", Quat<double>(), Vec3<double>(10, 0, 0), Vec3<double>(2, 2, 2), 2.0,
       [](Vec3<double> p) { return p; }},
      {"yalniz y olcegi", Quat<double>(), Vec3<double>(), Vec3<double>(1, 3, 5), 1.0,
       [](Vec3<double> p) { return p; }},
      {"z etrafinda 90", Quat<double>(0, 0, s45, s45), Vec3<double>(0, 0, 7), Vec3<double>(2, 1, 1), 2.0,
       [](Vec3<double> p) { return Vec3<double>(-p.y, p.x, p.z); }},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    DonusumBilesen t;
    t.donus = d.donus;
    t.konum = d.konum;
    t.olcek = d.olcek;
    const BrepGovde sonuc = donustur(kutu, t);
    ASSERT_TRUE(sonuc.gecerli());
    EXPECT_EQ(sonuc.yuzRenkleri(), kutu.yuzRenkleri());
    EXPECT_NEAR(sonuc.hacim(), 48 * d.s * d.s * d.s, 1e-9);
    // Vertex order is unchanged: vertex k maps as p' = s R(p) + konum.
    for (int k = 1; k <= 48; ++k) {
      Vec3<double> p, q;
      ASSERT_TRUE(kutu.noktaKonumu(k, p));
      ASSERT_TRUE(sonuc.noktaKonumu(k, q));
      const Vec3<double> beklenen = d.dondur(p) * d.s + d.konum;
      EXPECT_NEAR(q.x, beklenen.x, 1e-9);
      EXPECT_NEAR(q.y, beklenen.y, 1e-9);
      EXPECT_NEAR(q.z, beklenen.z, 1e-9);
    }
  }
  // The input is untouched.
  Vec3<double> p;
  ASSERT_TRUE(kutu.noktaKonumu(1, p));
  EXPECT_NEAR(std::abs(p.z), 3, 1e-12);
}

}  // namespace
}  // namespace zerka::geometri

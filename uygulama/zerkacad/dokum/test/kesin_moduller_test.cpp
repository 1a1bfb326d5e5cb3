// Moduli, volumes and the feeder's section of a real casting: a plate 100 × 60 × 6 with a boss
// Ø36 × 40 on it and two ribs 36 × 5 × 30 running from inside the boss to the plate's ends, made
// with the kernel's booleans, with a feeder Ø36 × 80 on the boss and a runner into the plate's end.
// Every expected figure is worked out by hand below.
#include "zerka/dokum/kesin_moduller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "zerka/cekirdek/donusum.h"
#include "zerka/dokum/besleme_kesiti.h"
#include "zerka/dokum/sonuc_alanlari.h"
#include "zerka/dokum/yolluk_tasarimi.h"
#include "zerka/geometri/islemler.h"

namespace zerka::dokum {
namespace {

constexpr double PI = std::numbers::pi;

geometri::BrepGovde yerlestir(const geometri::BrepGovde& g, Vec3<double> merkez) {
  DonusumBilesen d;
  d.konum = merkez;
  return geometri::donustur(g, d);
}

// The plate at z 0..6 centred on the axis, the boss z 6..46 on it, the ribs z 6..36 along ±x
// from |x| = 14 (4 mm inside the boss) to the plate's ends.
geometri::BrepGovde bossParcasi() {
  geometri::BrepGovde g = yerlestir(geometri::kutuOlustur(100, 60, 6), {0, 0, 3});
  g = geometri::birlestir(g, yerlestir(geometri::silindirOlustur(18, 40), {0, 0, 26}));
  g = geometri::birlestir(g, yerlestir(geometri::kutuOlustur(36, 5, 30), {32, 0, 21}));
  g = geometri::birlestir(g, yerlestir(geometri::kutuOlustur(36, 5, 30), {-32, 0, 21}));
  return g;
}

// Hand figures of the boss part. A rib's end lies inside the boss: the boss keeps the rib's strip
// of its side (arc 2·18·asin(2.5/18) by 30), the rib the part beyond the circle,
// ∫(50 − √(18² − y²))dy over |y| ≤ 2.5 = 250 − (2.5·√(18² − 2.5²) + 18²·asin(2.5/18)).
struct Elle {
  double kaburgaKesiti, kaburgaHacmi, kaburgaAlani, hacim, alan;
};
Elle elle() {
  Elle e;
  const double icKesit = 2.5 * std::sqrt(324.0 - 6.25) + 324.0 * std::asin(2.5 / 18.0);  // 89.713
  e.kaburgaKesiti = 250.0 - icKesit;                                                     // 160.287
  e.kaburgaHacmi = 30.0 * e.kaburgaKesiti;                                               // 4808.6
  const double yan = 2.0 * 30.0 * (50.0 - std::sqrt(324.0 - 6.25));                      // two sides
  const double serit = 36.0 * std::asin(2.5 / 18.0) * 30.0;                              // 150.5
  // Sides, top and end, less the boss strip it covers; its foot on the plate cools neither.
  e.kaburgaAlani = yan + e.kaburgaKesiti + 150.0 - serit - e.kaburgaKesiti;
  e.hacim = 100.0 * 60.0 * 6.0 + PI * 324.0 * 40.0 + 2.0 * e.kaburgaHacmi;              // 86332
  e.alan = 2.0 * 6000.0 + 2.0 * 160.0 * 6.0 + PI * 36.0 * 40.0 + 2.0 * e.kaburgaAlani;  // 22304
  return e;
}

DokumBesleyici besleyici(Vec3<float> taban, double cap, double boy) {
  DokumBesleyici b;
  b.konum = taban;
  b.cap = cap;
  b.yukseklik = boy;
  return b;
}

// A runner of 20 mm² (r = 2.52 mm, inside the 6 mm plate) 20 mm long into the plate's -x end.
DokumYolluk yolluk() {
  DokumYolluk y;
  y.kesitAlani = 20.0;
  y.noktalar = {{-70.0f, 0.0f, 3.0f}, {-50.0f, 0.0f, 3.0f}};
  return y;
}

TEST(KesinModuller, KupSilindirVeBossParcasiElleHesapla) {
  const Elle e = elle();
  const struct Durum {
    const char* ad;
    geometri::BrepGovde govde;
    double hacim, alan;
  } durumlar[] = {
      {"küp 20", geometri::kutuOlustur(20, 20, 20), 8000.0, 2400.0},
      {"silindir r10 h20", geometri::silindirOlustur(10, 20), PI * 100.0 * 20.0,
       2.0 * PI * 100.0 + PI * 20.0 * 20.0},
      {"boss parçası", bossParcasi(), e.hacim, e.alan},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    const double M = d.hacim / d.alan;
    const KesinModuller k = kesinModulHesapla(d.govde, DokumKurulum{}, 0.5);
    ASSERT_TRUE(k.gecerli);
    EXPECT_NEAR(k.parca.hacim, d.hacim, 0.005 * d.hacim);
    EXPECT_NEAR(k.parca.alan, d.alan, 0.005 * d.alan);
    EXPECT_NEAR(k.parca.modul, M, 0.02 * M);
    EXPECT_DOUBLE_EQ(k.parca.kalinlik, 2.0 * k.parca.modul);
    EXPECT_FALSE(k.besleyici.gecerli);
    EXPECT_NEAR(k.dokumHacmi, d.hacim, 0.005 * d.hacim);
    // The simulation takes the same figures through the path the window and the feeder use, with
    // the lattice built (the lattice's own figure misses a curved wall by a staircase's area).
    DokumSimulasyonu s(1);
    s.cozunurluk = 40;
    ASSERT_TRUE(s.kafesHazirla(d.govde));
    modulleriGuncelle(s, &d.govde);
    ASSERT_TRUE(s.modul.gecerli);
    EXPECT_NEAR(s.modul.modul, M, 0.02 * M);
    EXPECT_NEAR(s.dokumHacmi, d.hacim, 0.005 * d.hacim);
  }
}

// The part's modulus stays the part's as a feeder and then a runner are added; each shows apart,
// with the faces they share with the part cooling neither.
TEST(KesinModuller, BesleyiciVeYollukEklenincePacaModuluAyri) {
  const Elle e = elle();
  const geometri::BrepGovde parca = bossParcasi();
  DokumSimulasyonu s(1);
  s.cozunurluk = 40;
  ASSERT_TRUE(s.kafesHazirla(parca));
  modulleriGuncelle(s, &parca);
  ASSERT_TRUE(s.modul.gecerli);
  EXPECT_NEAR(s.modul.modul, e.hacim / e.alan, 0.005 * e.hacim / e.alan);

  // The feeder on the boss top covers its whole top face (Ø36): 1017.9 mm² cool neither.
  const double taban = PI * 18.0 * 18.0;
  s.kurulum.besleyiciler = {besleyici({0.0f, 0.0f, 46.0f}, 36.0, 80.0)};
  modulleriGuncelle(s, &parca);
  EXPECT_NEAR(s.modul.hacim, e.hacim, 0.005 * e.hacim);
  EXPECT_NEAR(s.modul.alan, e.alan - taban, 0.005 * e.alan);
  EXPECT_NEAR(s.modul.modul, e.hacim / (e.alan - taban), 0.01 * e.hacim / (e.alan - taban));  // 4.056
  ASSERT_TRUE(s.besleyiciModulu.gecerli);
  const double Vb = taban * 80.0, Ab = PI * 36.0 * 80.0 + taban;  // 81430, 10066
  EXPECT_NEAR(s.besleyiciModulu.hacim, Vb, 0.005 * Vb);
  EXPECT_NEAR(s.besleyiciModulu.alan, Ab, 0.005 * Ab);
  EXPECT_NEAR(s.besleyiciModulu.modul, besleyiciModulu(36.0, 80.0), 0.01 * 8.09);  // 8.09
  EXPECT_NEAR(s.dokumHacmi, e.hacim + Vb, 0.005 * (e.hacim + Vb));
  EXPECT_FALSE(s.yollukModulu.gecerli);

  // The runner meets the plate's end face over its section: 20 mm² more that cool neither. Its own
  // metal is a 20 mm tube with a round far end (its near end lies in the plate).
  s.kurulum.yolluklar = {yolluk()};
  modulleriGuncelle(s, &parca);
  const double r = std::sqrt(20.0 / PI);
  EXPECT_NEAR(s.modul.alan, e.alan - taban - 20.0, 0.005 * e.alan);
  EXPECT_NEAR(s.modul.hacim, e.hacim, 0.005 * e.hacim);
  ASSERT_TRUE(s.yollukModulu.gecerli);
  const double Vy = 20.0 * 20.0 + 2.0 / 3.0 * PI * r * r * r, Ay = 2.0 * PI * r * 20.0 + 2.0 * PI * r * r;
  EXPECT_NEAR(s.yollukModulu.hacim, Vy, 0.01 * Vy);
  EXPECT_NEAR(s.yollukModulu.alan, Ay, 0.01 * Ay);
  EXPECT_NEAR(s.besleyiciModulu.modul, besleyiciModulu(36.0, 80.0), 0.01 * 8.09);
  // The mass of the whole cast at the alloy's density.
  EXPECT_NEAR(s.dokumHacmi, e.hacim + Vb + Vy, 0.005 * (e.hacim + Vb + Vy));

  // Without the body the lattice's cells stand in (a lattice with the gating's cells), the
  // runner's cells apart from the part's.
  ASSERT_TRUE(s.kafesHazirla(parca));
  modulleriGuncelle(s, nullptr);
  ASSERT_TRUE(s.modul.gecerli);
  EXPECT_TRUE(s.yollukModulu.gecerli);
  EXPECT_NEAR(s.modul.hacim, e.hacim, 0.05 * e.hacim);
}

// A feeder is the cylinder typed, whatever it stands on, and the cast's volume is its pieces' sum:
// the part, each feeder's metal beyond the part and each runner's beyond both. On the plate
// 200 × 100 × 8 (z 0..8) a feeder Ø40 × 60 started 2.2 mm down in the plate (where the lattice's
// top cell put it) is seated on the top face: V = π·20²·60 = 75,398 mm³ over its side and top,
// A = π·40·60 + π·20² = 8,796 mm², M = 8.57 = the cylinder's, not 72,634 mm³ of a sunk one. On the
// boss Ø36 the same feeder overhangs the boss by a ring of π·(20² − 18²) = 239 mm² that cools: the
// feeder below its base (75,755 mm³) is no metal. A runner of 200 mm² (r = 7.98) along the edge
// of a plate 100 × 60 × 6 at z = 2.92 (as a person laid it), 78.75 mm between its centres, lies
// half in the plate: its metal beyond is the tube, π·r²·L + 4/3·π·r³ = 17,877 mm³, less its inner
// half within the plate's thickness, L·∫√(r² − t²)dt + π/2·∫(r² − t²)dt over t from −2.92 to 3.08
// (the strip and the quarter balls of its ends) = 4,250: 13,626 mm³ (the boolean of a sphere whose
// seam lay in the plate's side gave 20,004 for the tube and 16,673 beyond it).
TEST(KesinModuller, BesleyiciYazildigiGibiVeToplamlarTutar) {
  const geometri::BrepGovde plaka = yerlestir(geometri::kutuOlustur(200, 100, 8), {0, 0, 4});
  const geometri::BrepGovde boss = bossParcasi();
  const double Vf = PI * 400.0 * 60.0, Af = PI * 40.0 * 60.0 + PI * 400.0;
  const geometri::BrepGovde ince = yerlestir(geometri::kutuOlustur(100, 60, 6), {0, 0, 3});
  DokumYolluk kenarda;
  kenarda.kesitAlani = 200.0;
  kenarda.noktalar = {{-40.27538f, -30.0f, 2.9177494f}, {38.470093f, -30.0f, 2.9175758f}};
  const double r2 = 200.0 / PI, r = std::sqrt(r2);
  const Vec3<double> a{kenarda.noktalar[0].x, kenarda.noktalar[0].y, kenarda.noktalar[0].z};
  const Vec3<double> b{kenarda.noktalar[1].x, kenarda.noktalar[1].y, kenarda.noktalar[1].z};
  const double L = (b - a).uzunluk(), zc = 0.5 * (a.z + b.z);
  auto serit = [&](double t) { return 0.5 * t * std::sqrt(r2 - t * t) + 0.5 * r2 * std::asin(t / r); };
  auto top = [&](double t) { return r2 * t - t * t * t / 3.0; };
  const double Vy = PI * r2 * L + 4.0 / 3.0 * PI * r2 * r - L * (serit(6.0 - zc) - serit(-zc)) -
                    PI / 2.0 * (top(6.0 - zc) - top(-zc));  // 13,626
  const struct Durum {
    const char* ad;
    const geometri::BrepGovde* parca;
    Vec3<float> baslangic;  // where the feeder was started, seated on the face below or above it
    float yuz;              // the face's height
    double V, A;
    std::vector<DokumYolluk> yolluklar;
    double yollukV;
  } durumlar[] = {
      {"plakada", &plaka, {0.0f, 0.0f, 5.8f}, 8.0f, Vf, Af, {}, 0.0},
      {"ince plakada, yolluk kenarda", &ince, {0.0f, 0.0f, 4.6f}, 6.0f, Vf, Af, {kenarda}, Vy},
      {"boss üstünde taşarak", &boss, {0.0f, 0.0f, 46.0f}, 46.0f, Vf, Af + PI * (400.0 - 324.0), {}, 0.0},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    DokumKurulum k;
    const Vec3<float> taban = yuzeyeOturt(*d.parca, d.baslangic, k.yercekimiYonu);
    EXPECT_NEAR(taban.z, d.yuz, 1e-4f);
    EXPECT_NEAR(taban.x, 0.0f, 1e-5f);
    k.besleyiciler = {besleyici(taban, 40.0, 60.0)};
    k.yolluklar = d.yolluklar;
    const KesinModuller m = kesinModulHesapla(*d.parca, k, 1.5);
    ASSERT_TRUE(m.gecerli);
    ASSERT_EQ(m.besleyiciler.size(), 1u);
    ASSERT_TRUE(m.besleyiciler[0].gecerli);
    EXPECT_NEAR(m.besleyiciler[0].hacim, d.V, 1e-4 * d.V);
    EXPECT_NEAR(m.besleyiciler[0].alan, d.A, 1e-3 * d.A);
    EXPECT_NEAR(m.besleyiciler[0].modul, d.V / d.A, 1e-3 * d.V / d.A);
    // The set-up's feeders together are this one.
    EXPECT_DOUBLE_EQ(m.besleyici.modul, m.besleyiciler[0].modul);
    if (!d.yolluklar.empty()) {
      EXPECT_NEAR(m.yolluk.hacim, d.yollukV, 1e-4 * d.yollukV);
    }
    EXPECT_NEAR(m.parca.hacim + m.besleyici.hacim + m.yolluk.hacim, m.dokumHacmi, 1e-4 * m.dokumHacmi);
  }
  // Two feeders Ø40 × 60 20 mm apart on the plate overlap: one body of metal, whose figures each
  // reads. Its section is two discs less their lens, 2·π·20² − (2·20²·acos(½) − 10·√1200) =
  // 2,021.9 mm², its rim the arcs outside each other, 2·20·(2π − 2·acos(½)) = 167.6 mm:
  // V = 121,316 mm³, A = 167.6·60 + 2,021.9 = 12,075 mm², M = 10.05 mm.
  {
    DokumKurulum k;
    k.besleyiciler = {besleyici({0.0f, 0.0f, 8.0f}, 40.0, 60.0), besleyici({20.0f, 0.0f, 8.0f}, 40.0, 60.0)};
    const double kesit = 2.0 * PI * 400.0 - (800.0 * std::acos(0.5) - 10.0 * std::sqrt(1200.0));
    const double V = kesit * 60.0, A = 40.0 * (2.0 * PI - 2.0 * std::acos(0.5)) * 60.0 + kesit;
    const KesinModuller m = kesinModulHesapla(plaka, k, 1.5);
    ASSERT_EQ(m.besleyiciler.size(), 2u);
    for (const ModulAnalizi& b : m.besleyiciler) {
      EXPECT_NEAR(b.hacim, V, 1e-4 * V);
      EXPECT_NEAR(b.alan, A, 1e-3 * A);
      EXPECT_NEAR(b.modul, V / A, 1e-3 * V / A);
    }
    EXPECT_NEAR(m.besleyici.hacim, V, 1e-4 * V);
    EXPECT_NEAR(m.parca.hacim + m.besleyici.hacim, m.dokumHacmi, 1e-4 * m.dokumHacmi);
  }
  // Started under the plate's bottom with the pouring direction up, it stands on the bottom face.
  EXPECT_NEAR(yuzeyeOturt(plaka, {10.0f, 5.0f, 1.5f}, {0.0f, 0.0f, 1.0f}).z, 0.0f, 1e-4f);
  // A base half a millimetre over the face stands on it through a neck; one far above does not.
  const struct {
    float z;
    double bosluk;
  } bosluklar[] = {{8.0f, 0.0f}, {6.0f, 0.0f}, {8.5f, 0.5f}, {20.0f, -1.0f}};
  for (const auto& b : bosluklar)
    EXPECT_NEAR(besleyiciTabanBoslugu(plaka, besleyici({0.0f, 0.0f, b.z}, 40.0, 60.0), {0.0f, 0.0f, -1.0f}, 1.5),
                b.bosluk, 1e-5)
        << b.z;
}

// The suggestion feeds the boss, the section the hot spot lies in: the boss with the plate under
// it, V = π·18²·46 = 46,827 mm³ over its side (less the ribs' strips), its top and the plate's
// bottom under it, A = 4,524 − 301 + 1,018 + 1,018 = 6,259 mm² — M = 7.48 mm, not the part's 3.87.
// The section is the casting's own: the feeder's contact does not change it, so the set-up's check
// of the accepted feeder finds the same.
TEST(KesinModuller, BesleyiciOnerisiSicakNoktaninKesitiniBesler) {
  const geometri::BrepGovde parca = bossParcasi();
  DokumSimulasyonu s(1);
  s.cozunurluk = 50;
  ASSERT_TRUE(s.kafesHazirla(parca));
  const UcgenCorbasi yuzey = parcaYuzeyi(parca);
  const double Mk =
      PI * 324.0 * 46.0 / (PI * 36.0 * 40.0 - 2.0 * 36.0 * std::asin(2.5 / 18.0) * 30.0 + 2.0 * PI * 324.0);
  BeslemeKesiti kesit;
  const BesleyiciOnerisi o =
      kesitIcinBesleyiciOner(s.kafes, s.kurulum, {0, 0, 20}, &yuzey, 1.2, 1.5, s.alasim.cekme, 3.9, &kesit);
  ASSERT_TRUE(o.var);
  ASSERT_TRUE(kesit.gecerli);
  EXPECT_NEAR(o.kesitModulu, Mk, 0.08 * Mk);
  EXPECT_NEAR(o.kesitHacmi, PI * 324.0 * 46.0, 0.12 * PI * 324.0 * 46.0);
  EXPECT_NEAR(o.gerekliModul, 1.2 * o.kesitModulu, 1e-9);
  EXPECT_GE(o.modul, o.gerekliModul - 1e-6);
  // The feeder gives up 14 % of its metal: enough for 6.5 % of the section's and its own.
  EXPECT_TRUE(beslemeHacmiYeterli(o.kesitHacmi, o.hacim, BESLEME_VERIMI_ACIK, s.alasim.cekme));
  EXPECT_NEAR(o.gerekliHacim, 0.065 * o.kesitHacmi / (0.14 - 0.065), 1e-6 * o.kesitHacmi);
  EXPECT_TRUE(o.modulYeterli && o.hacimYeterli && o.yeterli);
  EXPECT_GT(o.cap, 36.0);  // about 1.2 · 7.48 · 7 / 1.5 = 41.9 mm
  // It stands on the boss top, over the boss.
  EXPECT_NEAR(o.konum.z, 46.0, 0.5 * s.kafes.hucreBoyu + 1e-9);
  EXPECT_LT(std::hypot(o.konum.x, o.konum.y), 0.5 * s.kafes.hucreBoyu * std::sqrt(2.0) + 1e-9);

  // The set-up's check of the accepted feeder gives the same verdict; a feeder of the part's
  // modulus (the Ø19 × 29 sized on the whole part) is short of both.
  const struct {
    double cap, boy;
    bool yeter;
  } durumlar[] = {{o.cap, o.boy, true}, {19.0, 29.0, false}};
  for (const auto& d : durumlar) {
    DokumKurulum k = s.kurulum;
    k.besleyiciler = {besleyici({float(o.konum.x), float(o.konum.y), float(o.konum.z)}, d.cap, d.boy)};
    const std::vector<ModulAnalizi> satir = besleyiciKesitleriBul(s.kafes, k, &yuzey);
    ASSERT_EQ(satir.size(), 1u);
    ASSERT_TRUE(satir[0].gecerli);
    EXPECT_NEAR(satir[0].modul, o.kesitModulu, 0.01 * o.kesitModulu);
    EXPECT_EQ(
        beslemeHacmiYeterli(satir[0].hacim, silindirHacmi(d.cap, d.boy), BESLEME_VERIMI_ACIK, s.alasim.cekme),
        d.yeter);
    EXPECT_EQ(besleyiciModulu(d.cap, d.boy) >= 1.2 * satir[0].modul - 1e-6, d.yeter);
  }

  // Two feeders on the same section share its metal.
  DokumKurulum iki = s.kurulum;
  iki.besleyiciler = {besleyici({-6.0f, 0.0f, 46.0f}, 10.0, 15.0),
                      besleyici({6.0f, 0.0f, 46.0f}, 10.0, 15.0)};
  const std::vector<ModulAnalizi> pay = besleyiciKesitleriBul(s.kafes, iki, &yuzey);
  ASSERT_EQ(pay.size(), 2u);
  EXPECT_NEAR(pay[0].hacim, pay[1].hacim, 1e-9);
  EXPECT_NEAR(pay[0].hacim, 0.5 * kesit.modul.hacim, 0.1 * kesit.modul.hacim);
}

// The section a feeder stands on, and so the modulus the feeder needs, is the body's: the same at
// every resolution of the simulation (it read 8.40, 8.84 and 8.67 × 1.2 as the lattice changed),
// near the hand figure of the boss section, 7.48 mm.
TEST(KesinModuller, KesitModuluCozunurlukleKaymaz) {
  const geometri::BrepGovde parca = bossParcasi();
  const double Mk =
      PI * 324.0 * 46.0 / (PI * 36.0 * 40.0 - 2.0 * 36.0 * std::asin(2.5 / 18.0) * 30.0 + 2.0 * PI * 324.0);
  double ilk = -1.0;
  for (uint32_t cozunurluk : {30u, 40u, 50u}) {
    SCOPED_TRACE(cozunurluk);
    DokumSimulasyonu s(1);
    s.cozunurluk = cozunurluk;
    s.kurulum.besleyiciler = {besleyici({0.0f, 0.0f, 46.0f}, 40.0, 60.0)};
    ASSERT_TRUE(s.kafesHazirla(parca));
    modulleriGuncelle(s, &parca);
    ASSERT_EQ(s.besleyiciKesitleri.size(), 1u);
    ASSERT_TRUE(s.besleyiciKesitleri[0].gecerli);
    const double M = s.besleyiciKesitleri[0].modul;
    EXPECT_NEAR(M, Mk, 0.08 * Mk);
    if (ilk < 0.0) ilk = M;
    EXPECT_DOUBLE_EQ(M, ilk);
  }
}

// A cube is one section whole: its corners, which no ball inside it reaches, go with it.
TEST(KesinModuller, KupTekKesit) {
  DokumSimulasyonu s(1);
  s.cozunurluk = 24;
  const geometri::BrepGovde kup = geometri::kutuOlustur(20, 20, 20);
  ASSERT_TRUE(s.kafesHazirla(kup));
  const UcgenCorbasi yuzey = parcaYuzeyi(kup);
  const BeslemeKesiti k = beslemeKesitiBul(s.kafes, {}, {0, 0, 0}, &yuzey);
  ASSERT_TRUE(k.gecerli);
  uint32_t ic = 0, kesitte = 0;
  for (uint32_t c = 0; c < s.kafes.hucreSayisi(); ++c) {
    ic += s.kafes.iceriMi(c);
    kesitte += k.hucreler[c];
  }
  EXPECT_EQ(kesitte, ic);
  EXPECT_NEAR(k.modul.alan, 2400.0, 0.01 * 2400.0);
  EXPECT_NEAR(k.modul.modul, 20.0 / 6.0, 0.05 * 20.0 / 6.0);
}

// An inlet or feeder that does not touch the casting is refused with the reason; one standing on
// the part, or on a runner that meets it, is not.
TEST(KesinModuller, DokumeDegmeyenGirisVeBesleyiciReddedilir) {
  const geometri::BrepGovde parca = bossParcasi();
  DokumGiris ustte;
  ustte.konum = {0.0f, 0.0f, 46.0f};
  DokumGiris baskaGovdede;
  baskaGovdede.konum = {0.0f, 0.0f, 96.0f};  // 50 mm above the boss
  const struct Durum {
    const char* ad;
    std::vector<DokumBesleyici> besleyiciler;
    std::vector<DokumYolluk> yolluklar;
    std::vector<DokumGiris> girisler;
    std::string hata;
  } durumlar[] = {
      {"boss üstünde", {besleyici({0, 0, 46}, 36, 80)}, {}, {ustte}, ""},
      {"yarım hücre havada", {besleyici({0, 0, 46.4f}, 36, 80)}, {}, {}, ""},
      {"yanda havada",
       {besleyici({80, 0, 0}, 30, 40)},
       {},
       {},
       "Besleyici 1 döküme değmiyor: tabanı dökümden 15.0 mm uzakta — parçanın yüzeyine koyun"},
      {"yolluğun üstünde", {besleyici({-70, 0, 5.5f}, 4, 10)}, {yolluk()}, {}, ""},
      {"başka gövdede giriş",
       {},
       {},
       {ustte, baskaGovdede},
       "Giriş 2 döküme değmiyor: dökümden 50.0 mm uzakta (başka bir gövdede ya da boşlukta) — dökümün "
       "yüzeyine "
       "koyun"},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    DokumKurulum k;
    k.besleyiciler = d.besleyiciler;
    k.yolluklar = d.yolluklar;
    k.girisler = d.girisler;
    EXPECT_EQ(kurulumTemasHatasi(parca, k, 0.5), d.hata);
    // An inactive one is not judged.
    for (auto& b : k.besleyiciler) b.aktif = 0;
    for (auto& g : k.girisler) g.aktif = 0;
    EXPECT_EQ(kurulumTemasHatasi(parca, k, 0.5), "");
  }
}

}  // namespace
}  // namespace zerka::dokum

#include "zerka/dokum/hava_porozite.h"

#include <gtest/gtest.h>

#include "kafes_fikstur.h"
#include "zerka/dokum/dokum_simulasyonu.h"
#include "zerka/dokum/katilasma.h"
#include "zerka/dokum/sonuc_alanlari.h"

namespace zerka::dokum {
namespace {

// A one-cell-thick casting of 2 mm cells: a block x 1..4, z 1..4 with a riser column x 5 up to
// z 6. Filled from below at 0.1 s per layer, except a pocket under the block's ceiling (x 1..2,
// z 4) that the metal never reaches.
struct CepliKalip {
  VoxelKafes kafes = test::kafesYap(
      7, 3, 8, 2.0,
      [](int x, int y, int z) {
        return y == 1 && ((x >= 1 && x <= 4 && z >= 1 && z <= 4) || (x == 5 && z >= 1 && z <= 6));
      },
      false);
  DolumSonuc dolum;
  CepliKalip() {
    const uint32_t n = kafes.hucreSayisi();
    dolum.varisZamani.assign(n, -1.0);
    for (uint32_t c = 0; c < n; ++c) {
      if (!kafes.metalMi(c)) continue;
      const uint32_t x = c % 7, z = c / 21;
      if (z == 4 && x <= 2) continue;
      dolum.varisZamani[c] = 0.1 * z;
      dolum.dolumSuresi = std::max(dolum.dolumSuresi, 0.1 * z);
    }
    dolum.gecerli = true;
  }
  uint32_t hucre(int x, int z) const { return kafes.indeks(x, 1, z); }
};

TEST(HavaAnalizi, KapaliCepVeVentler) {
  CepliKalip k;
  const HavaAnalizi h = havaAnaliziHesapla(k.kafes, k.dolum, HavaAyar{});
  ASSERT_TRUE(h.gecerli);
  // The pocket: never reached, closed under the ceiling, last air 1 and no risk.
  ASSERT_EQ(h.kapaliCepler.size(), 1u);
  const HavaBolgesi& cep = h.kapaliCepler[0];
  EXPECT_TRUE(cep.kapali);
  EXPECT_EQ(cep.hucreSayisi, 2u);
  EXPECT_EQ(cep.zaman, -1.0);
  EXPECT_EQ(cep.tepeHucre, k.hucre(1, 4));
  EXPECT_NEAR(cep.hacim, 2 * 8e-9, 1e-15);
  EXPECT_EQ(h.sonHava[k.hucre(1, 4)], 1.0f);
  EXPECT_EQ(h.kabarcikRiski[k.hucre(1, 4)], 0.0f);
  EXPECT_EQ(h.sonHava[k.hucre(3, 2)], 0.0f);
  // The riser top fills last: an open late region that still gets a vent.
  ASSERT_EQ(h.gecBolgeler.size(), 1u);
  EXPECT_FALSE(h.gecBolgeler[0].kapali);
  EXPECT_NEAR(h.gecBolgeler[0].zaman, 0.6, 1e-12);
  EXPECT_EQ(h.kapaliCep, 1u);
  ASSERT_EQ(h.ventNoktalari.size(), 2u);
  const Vec3<double> tepe = k.kafes.hucreMerkezi(1, 1, 4);
  EXPECT_FLOAT_EQ(h.ventNoktalari[0].z, float(tepe.z));
  // 2 mm per 0.1 s.
  EXPECT_NEAR(h.azamiCepheHizi, 0.02, 1e-9);
  // Opening the pocket to the top: the same cells, but the riser is cut to the block's height.
  CepliKalip acik;
  for (int z = 5; z <= 6; ++z) acik.kafes.hucreTuru[acik.hucre(5, z)] = HUCRE_KALIP;
  acik.dolum.dolumSuresi = 0.4;
  const HavaAnalizi ha = havaAnaliziHesapla(acik.kafes, acik.dolum, HavaAyar{});
  ASSERT_EQ(ha.kapaliCepler.size(), 1u);
  EXPECT_FALSE(ha.kapaliCepler[0].kapali);
  // ... unless the filling flagged a cell as kept empty by trapped air.
  acik.dolum.havaKilitli.assign(acik.kafes.hucreSayisi(), 0);
  acik.dolum.havaKilitli[acik.hucre(2, 4)] = 1;
  EXPECT_TRUE(havaAnaliziHesapla(acik.kafes, acik.dolum, HavaAyar{}).kapaliCepler[0].kapali);
}

// The bubble risk reads the shape and the inlets, never the filling's fronts. A bar of five 2 mm
// cells along x poured at both ends: the fronts meet in the middle cell, 0.4 for slow inlets (below
// the risky 0.5); inlets at 1 m/s, twice the critical speed, give every cell the full speed term,
// 0.6, and the middle 1. Against iron's critical 1 m/s there is no speed term. The arrival times
// (here from one end, fast) change none of it.
TEST(HavaAnalizi, KarsilasmaVeHizRiski) {
  VoxelKafes k = test::kafesYap(
      5, 1, 1, 2.0, [](int, int, int) { return true; }, false);
  DolumSonuc d;
  d.varisZamani = {0.0, 0.002, 0.004, 0.006, 0.008};
  d.dolumSuresi = 0.008;
  d.gecerli = true;
  HavaAyar ayar;
  const Vec3<double> sol = k.hucreMerkezi(0, 0, 0), sag = k.hucreMerkezi(4, 0, 0);
  ayar.girisler = {{sol, 0.2}, {sag, 0.2}};
  HavaAnalizi h = havaAnaliziHesapla(k, d, ayar);
  EXPECT_EQ(h.kabarcikRiski, (std::vector<float>{0.0f, 0.0f, 0.4f, 0.0f, 0.0f}));
  EXPECT_EQ(h.riskliHucre, 0u);
  EXPECT_NEAR(h.azamiCepheHizi, 1.0, 1e-9);  // the run's own figure: 2 mm in 2 ms
  ayar.girisler = {{sol, 1.0}, {sag, 1.0}};
  h = havaAnaliziHesapla(k, d, ayar);
  EXPECT_EQ(h.kabarcikRiski, (std::vector<float>{0.6f, 0.6f, 1.0f, 0.6f, 0.6f}));
  EXPECT_EQ(h.riskliHucre, 5u);
  EXPECT_EQ(kabarcikRiskiAlani(k, ayar), h.kabarcikRiski);
  // Slow fronts from the other end: the same risk.
  d.varisZamani = {0.8, 0.6, 0.4, 0.2, 0.0};
  d.dolumSuresi = 0.8;
  EXPECT_EQ(havaAnaliziHesapla(k, d, ayar).kabarcikRiski, h.kabarcikRiski);
  ayar.kritikHiz = alasimGG25().campbellKritikHiz();
  EXPECT_FLOAT_EQ(havaAnaliziHesapla(k, d, ayar).kabarcikRiski[1], 0.0f);
  // No inlet, no risk.
  ayar.girisler.clear();
  EXPECT_EQ(havaAnaliziHesapla(k, d, ayar).riskliHucre, 0u);
  // Unusable inputs.
  d.gecerli = false;
  EXPECT_FALSE(havaAnaliziHesapla(k, d, ayar).gecerli);
}

// The metal falling from an inlet gains speed: a column of forty 2 mm cells poured at its top cell
// at rest. By hand, 0.6 (v / 0.5 - 1) > 0.5 needs v > 0.91667 m/s, a fall of
// 0.91667² / (2 · 9.81) = 42.83 mm: the cells 22 and more below the inlet (44 mm), 18 of them. The
// fronts from a single inlet meet nowhere.
TEST(HavaAnalizi, DususHiziKabarcikRiski) {
  VoxelKafes k = test::kafesYap(
      1, 1, 40, 2.0, [](int, int, int) { return true; }, false);
  HavaAyar ayar;
  ayar.girisler = {{k.hucreMerkezi(0, 0, 39), 0.0}};
  const std::vector<float> r = kabarcikRiskiAlani(k, ayar);
  uint32_t riskli = 0;
  for (int z = 0; z < 40; ++z) {
    riskli += r[z] > 0.5f ? 1u : 0u;
    EXPECT_EQ(r[z] > 0.5f, 39 - z >= 22) << z;
  }
  EXPECT_EQ(riskli, 18u);
  // 10 cells down (20 mm): v = √(2 · 9.81 · 0.02) = 0.6264 m/s, 0.6 (0.6264 / 0.5 - 1) = 0.1517.
  EXPECT_NEAR(r[29], 0.1517, 1e-4);
  // Poured upwards from the foot, the metal only slows: no speed term at 0.5 m/s.
  ayar.girisler = {{k.hucreMerkezi(0, 0, 0), 0.5}};
  for (float v : kabarcikRiskiAlani(k, ayar)) EXPECT_EQ(v, 0.0f);
}

// A splash wets a bar's cells 2 mm apart 0.2 ms after each other: 10 m/s read from the arrival
// times, twenty times the critical speed. A particle filling whose fastest particle went 0.4 m/s
// reads its front at most at that speed: the metal moved no faster. The bubble risk reads none of
// it: without an inlet no cell carries a risk.
TEST(HavaAnalizi, CepheHiziEnHizliPartikuluAsmaz) {
  VoxelKafes k = test::kafesYap(
      5, 1, 1, 2.0, [](int, int, int) { return true; }, false);
  DolumSonuc d;
  d.varisZamani = {0.0, 0.0002, 0.0004, 0.0006, 0.0008};
  d.dolumSuresi = 0.0008;
  d.gecerli = true;
  const struct { double sinir, azami; } durumlar[] = {{0.0, 10.0}, {0.4, 0.4}, {20.0, 10.0}};
  for (const auto& c : durumlar) {
    SCOPED_TRACE(c.sinir);
    HavaAyar ayar;
    ayar.cepheHiziSiniri = c.sinir;
    const HavaAnalizi h = havaAnaliziHesapla(k, d, ayar);
    EXPECT_NEAR(h.azamiCepheHizi, c.azami, 1e-6);
    EXPECT_FLOAT_EQ(h.kabarcikRiski[2], 0.0f);
  }
}

// Arrival times in steps, as the particle filling gives them: a front moving 0.25 m/s along a bar
// of 2 mm cells, every other cell wetted a step of 0.1 ms after the one before it. The speed is
// read over a few cells, 0.25 m/s, below the critical 0.5 m/s; between the neighbours one step
// apart it was 20 m/s, and every other cell a bubble risk.
TEST(HavaAnalizi, BasamakliVarisCepheHizi) {
  VoxelKafes k = test::kafesYap(
      12, 1, 1, 2.0, [](int, int, int) { return true; }, false);
  DolumSonuc d;
  d.varisZamani.resize(12);
  for (int i = 0; i < 12; ++i) d.varisZamani[i] = 0.008 * (i - i % 2) + 0.0001 * (i % 2);
  d.dolumSuresi = d.varisZamani[11];
  d.gecerli = true;
  const HavaAnalizi h = havaAnaliziHesapla(k, d, HavaAyar{});
  // Read one-sided at the bar's end over 3 cells that filled in the time of about 2.
  EXPECT_GT(h.azamiCepheHizi, 0.24);
  EXPECT_LT(h.azamiCepheHizi, 0.38);
  EXPECT_EQ(h.riskliHucre, 0u);
}

// A section five cells across (2 mm cells) that the metal entered at its middle and crossed both
// ways, one side retimed later by the poured volume, as the fast filling gives it: 0.0300, 0.0150,
// 0, 0.0291, 0.0440 s. Read over three cells, the edge cell took the far side's 0.0291 s, 6 mm off,
// for a front that crossed in 0.9 ms: 6.7 m/s (a U-shaped channel fed up one leg read 25.6 m/s
// against its particles' 0.72). The slopes end where the times turn: 4 mm in 30 ms.
TEST(HavaAnalizi, OrtadanGirilenKesitteCepheHiziDonusteBiter) {
  VoxelKafes k = test::kafesYap(
      1, 5, 1, 2.0, [](int, int, int) { return true; }, false);
  DolumSonuc d;
  d.varisZamani = {0.0300, 0.0150, 0.0, 0.0291, 0.0440};
  d.dolumSuresi = 0.0440;
  d.gecerli = true;
  const HavaAnalizi h = havaAnaliziHesapla(k, d, HavaAyar{});
  EXPECT_NEAR(h.azamiCepheHizi, 0.004 / 0.0300, 1e-9);
}

TEST(Porozite, CekmeEgrisi) {
  const struct {
    Alasim alasim;
    double niyama, beklenen;
  } durumlar[] = {
      {alasimAlSi7Mg(), 0.0, 6.1033}, {alasimAlSi7Mg(), 0.02, 4.8620}, {alasimAlSi7Mg(), 0.25, 1.6667},
      {alasimAlSi7Mg(), 0.35, 1.0},   {alasimAlSi7Mg(), 0.5, 0.3},     {alasimAlSi7Mg(), 0.75, 0.15},
      {alasimAlSi7Mg(), 1.0, 0.0},    {alasimGG25(), 0.5, 0.68889},    {alasimDokumCeligi(), 1.2, 0.24},
  };
  for (const auto& d : durumlar) EXPECT_NEAR(cekmePorozitesi(d.niyama, d.alasim, 1.0), d.beklenen, 1e-4);
}

TEST(Porozite, TBirlesimindeBolgeler) {
  // A solved T-junction: the junction freezes last and holds the lowest Niyama values.
  VoxelKafes k = test::tKafesi(12, 6, 3, 2, 2.0);
  const Alasim a = alasimAlSi7Mg();
  FdmAyar fdm;
  const KatilasmaSonuc s = katilasmaCoz(k, a, kalipSilikaKum(), fdm, 1.0, nullptr);
  ASSERT_TRUE(s.gecerli);
  PoroziteAyar ayar;
  ayar.esik = 1.0;
  const PoroziteBolgeleri p = poroziteBolgeleriBul(k, s, nullptr, a, ayar);
  ASSERT_TRUE(p.gecerli);
  ASSERT_FALSE(p.bolgeler.empty());
  uint32_t hucre = 0;
  for (uint32_t c = 0; c < k.hucreSayisi(); ++c) {
    if (!k.metalMi(c)) {
      EXPECT_EQ(p.porozite[c], 0.0f);
      continue;
    }
    EXPECT_GE(p.porozite[c], 0.0f);
    EXPECT_LE(p.porozite[c], 100.0f);
    EXPECT_EQ(p.gaz[c], 0.0f);
    // Regions are of the cast's own cells; the skin cells only carry their value for the views.
    hucre += k.iceriMi(c) && p.porozite[c] > 1.0f;
  }
  uint32_t bolgeHucresi = 0;
  for (const PoroziteBolgesi& b : p.bolgeler) {
    bolgeHucresi += b.hucreSayisi;
    EXPECT_EQ(b.tur, POROZITE_CEKME);  // no air analysis: shrinkage only
    EXPECT_GT(b.azamiYuzde, 1.0);
  }
  EXPECT_EQ(bolgeHucresi, hucre);
  EXPECT_NEAR(p.ortalamaYuzde, 100.0 * p.toplamHacim / p.parcaHacmi, 1e-9);
  // The hot spot lies in a region.
  EXPECT_GT(p.porozite[s.sicakNoktaHucre], 1.0f);
}

// Two 14 mm cubes of 2 mm cells joined by a 6 × 6 mm bar 12 mm long, solved in sand: each cube's
// centre freezes last in it and the bar freezes first, so the porous cells, one connected region
// with the Niyama values scaled down, split into one region for each cube, its hot spot at the
// cube's centre.
TEST(Porozite, IkiKupIkiSicakNokta) {
  constexpr int PAY = 2, KUP = 7, BAR = 6;
  const int x2 = PAY + KUP + BAR;  // the second cube's first column
  VoxelKafes k =
      test::kafesYap(PAY + 2 * KUP + BAR + PAY, KUP + 2 * PAY, KUP + 2 * PAY, 2.0, [&](int x, int y, int z) {
        const bool kupte = y >= PAY && y < PAY + KUP && z >= PAY && z < PAY + KUP;
        const bool kup = kupte && ((x >= PAY && x < PAY + KUP) || (x >= x2 && x < x2 + KUP));
        const bool bar = x >= PAY + KUP && x < x2 && y >= 4 && y <= 6 && z >= 4 && z <= 6;
        return kup || bar;
      });
  const Alasim a = alasimAlSi7Mg();
  const KatilasmaSonuc s = katilasmaCoz(k, a, kalipSilikaKum(), FdmAyar{}, 1.0, nullptr);
  ASSERT_TRUE(s.gecerli);
  PoroziteAyar ayar;
  ayar.esik = 0.01;
  ayar.niyamaOlcegi = 0.01;
  const PoroziteBolgeleri p = poroziteBolgeleriBul(k, s, nullptr, a, ayar);
  ASSERT_TRUE(p.gecerli);
  // The cast's own cells are porous through and through: one connected region before the split.
  uint32_t gozenekli = 0, cekirdek = 0;
  for (uint32_t c = 0; c < k.hucreSayisi(); ++c)
    if (k.iceriMi(c)) {
      ++cekirdek;
      gozenekli += p.porozite[c] > ayar.esik;
    }
  ASSERT_EQ(gozenekli, cekirdek);
  ASSERT_EQ(p.bolgeler.size(), 2u);
  const double orta = PAY + (KUP - 1) / 2.0;  // the cubes' middle cell along y and z
  const double merkezX[2] = {2.0 * (PAY + (KUP - 1) / 2.0 + 0.5), 2.0 * (x2 + (KUP - 1) / 2.0 + 0.5)};
  uint32_t hucre = 0;
  for (const PoroziteBolgesi& b : p.bolgeler) {
    const int i = b.sicakNokta.x < 2.0f * (PAY + KUP + BAR / 2) ? 0 : 1;
    EXPECT_NEAR(b.sicakNokta.x, merkezX[i], 2.01) << "region " << i;
    EXPECT_NEAR(b.sicakNokta.y, 2.0 * (orta + 0.5), 2.01);
    EXPECT_NEAR(b.sicakNokta.z, 2.0 * (orta + 0.5), 2.01);
    // The centroid lies on the hot spot's side of the bar's middle.
    EXPECT_EQ(b.merkez.x < 2.0f * (PAY + KUP + BAR / 2), i == 0);
    EXPECT_GT(b.sicakNoktaSuresi, 0.0);
    EXPECT_LE(b.sicakNoktaSuresi, s.sicakNoktaSuresi + 1e-9);
    hucre += b.hucreSayisi;
  }
  EXPECT_EQ(hucre, cekirdek);
  EXPECT_NE(p.bolgeler[0].sicakNokta.x < 2.0f * (PAY + KUP + BAR / 2),
            p.bolgeler[1].sicakNokta.x < 2.0f * (PAY + KUP + BAR / 2));
}

// A bar of 1 mm cells, every cell porous, with the solidification times given: a hot spot of its
// own where its time stands at least a tenth of the casting's freezing interval (first cell to
// last) above the cells joining it to a later one.
TEST(Porozite, SicakNoktaPayi) {
  const struct {
    std::vector<double> zaman;
    std::vector<uint32_t> sicakNoktalar;  // cells, latest-freezing region first
  } durumlar[] = {
      {{5, 8, 10, 7, 9.8, 6, 4}, {2, 4}},     // 9.8 over 7 in a 6 s interval: two hot spots
      {{5, 8, 10, 9.3, 9.8, 6, 4}, {2}},      // 9.8 over 9.3, under 0.6 s: fed from the 10
      {{5, 8, 10, 9.1, 9.8, 6, 4}, {2, 4}},   // 9.8 over 9.1: just over 0.6 s
      {{1, 2, 3, 4, 5, 6, 7}, {6}},           // freezing towards one end: one region
      {{9, 2, 9, 2, 9, 2, 9}, {0, 2, 4, 6}},  // equal times, apart: one each (lowest index first)
      {{-1, -1, 3, 2, 6, 5, 4}, {0, 4}},      // never solid: the run's end, 10 s
  };
  for (const auto& d : durumlar) {
    VoxelKafes k = test::kafesYap(
        7, 1, 1, 1.0, [](int, int, int) { return true; }, false);
    KatilasmaSonuc s;
    s.gecerli = true;
    s.niyama.assign(7, 0.0);
    s.katilasmaZamani = d.zaman;
    s.toplamSure = 10.0;
    const PoroziteBolgeleri p = poroziteBolgeleriBul(k, s, nullptr, alasimAlSi7Mg(), PoroziteAyar{});
    ASSERT_EQ(p.bolgeler.size(), d.sicakNoktalar.size()) << ::testing::PrintToString(d.zaman);
    uint32_t hucre = 0;
    for (size_t i = 0; i < p.bolgeler.size(); ++i) {
      EXPECT_FLOAT_EQ(p.bolgeler[i].sicakNokta.x, d.sicakNoktalar[i] + 0.5f)
          << ::testing::PrintToString(d.zaman);
      const double t = d.zaman[d.sicakNoktalar[i]];
      EXPECT_EQ(p.bolgeler[i].sicakNoktaSuresi, t < 0.0 ? 10.0 : t);
      hucre += p.bolgeler[i].hucreSayisi;
    }
    EXPECT_EQ(hucre, 7u);
  }
}

TEST(Porozite, GazPayiBolgeTuruVeEsik) {
  // Three cells in a row and one apart, touching the row only at a corner; Niyama 2 (no shrinkage).
  VoxelKafes k = test::kafesYap(
      5, 3, 3, 1.0,
      [](int x, int y, int z) { return (y == 1 && z == 1 && x <= 2) || (x == 3 && y == 2 && z == 2); },
      false);
  const uint32_t n = k.hucreSayisi();
  KatilasmaSonuc s;
  s.gecerli = true;
  s.niyama.assign(n, 2.0);
  HavaAnalizi h;
  h.gecerli = true;
  h.sonHava.assign(n, 0.0f);
  h.kabarcikRiski.assign(n, 0.0f);
  const uint32_t a = k.indeks(0, 1, 1), b = k.indeks(1, 1, 1), c = k.indeks(2, 1, 1), d = k.indeks(3, 2, 2);
  h.sonHava[a] = 1.0f;  // never reached: 5 % gas
  h.kabarcikRiski[b] = 0.5f;
  h.sonHava[b] = 0.5f;         // 1 % gas
  h.kabarcikRiski[c] = 0.25f;  // 0.5 %: exactly the threshold
  h.sonHava[d] = 1.0f;
  const PoroziteBolgeleri p = poroziteBolgeleriBul(k, s, &h, alasimAlSi7Mg(), PoroziteAyar{});
  EXPECT_FLOAT_EQ(p.gaz[a], 5.0f);
  EXPECT_FLOAT_EQ(p.gaz[b], 1.0f);
  EXPECT_FLOAT_EQ(p.porozite[c], 0.5f);
  ASSERT_EQ(p.bolgeler.size(), 2u);  // a-b, and d alone: c sits exactly at the threshold
  EXPECT_EQ(p.bolgeler[0].hucreSayisi, 2u);
  EXPECT_EQ(p.bolgeler[0].tur, POROZITE_GAZ);
  // An unusable air analysis only drops the gas part.
  h.sonHava.resize(3);
  EXPECT_TRUE(poroziteBolgeleriBul(k, s, &h, alasimAlSi7Mg(), PoroziteAyar{}).bolgeler.empty());
  s.gecerli = false;
  EXPECT_FALSE(poroziteBolgeleriBul(k, s, &h, alasimAlSi7Mg(), PoroziteAyar{}).gecerli);
}

// The pocket part with a feeder on its riser (the column's two cells above the block, z 5..6):
// the porosity is the part's over the part's cells, the feeder's apart; the pocket the metal never
// reached is a misrun, with no pores and no gas region.
TEST(Porozite, BesleyiciAyriEksikDolumGazDegil) {
  CepliKalip k;
  const uint32_t n = k.kafes.hucreSayisi();
  const HavaAnalizi h = havaAnaliziHesapla(k.kafes, k.dolum, HavaAyar{});
  ASSERT_TRUE(h.gecerli);
  KatilasmaSonuc s;
  s.gecerli = true;
  s.niyama.assign(n, 0.5);  // AlSi7Mg's critical value: 0.3 % shrinkage
  s.katilasmaZamani.assign(n, 1.0);
  DokumKurulum kurulum;
  DokumBesleyici b;
  b.konum = {11.0f, 3.0f, 10.0f};  // the riser column's centre at the block's top, up 4 mm
  b.cap = 3.0;
  b.yukseklik = 4.0;
  kurulum.besleyiciler = {b};
  const std::vector<uint8_t> gruplar = gatingHucreleri(k.kafes, kurulum);
  ASSERT_EQ(gruplar.size(), n);
  ASSERT_EQ(gruplar[k.hucre(5, 5)], 1);
  ASSERT_EQ(gruplar[k.hucre(5, 6)], 1);
  ASSERT_EQ(gruplar[k.hucre(5, 4)], 0);
  PoroziteAyar ayar;
  ayar.esik = 0.1;
  const PoroziteBolgeleri p = poroziteBolgeleriBul(k.kafes, s, &h, alasimAlSi7Mg(), ayar, &gruplar);
  ASSERT_TRUE(p.gecerli);
  const double V = 8.0;  // mm³ a cell
  // The block's 16 cells and the column's 4 below the feeder; the pocket's 2 among them.
  EXPECT_DOUBLE_EQ(p.parcaHacmi, 20 * V);
  EXPECT_DOUBLE_EQ(p.dolmayanHacim, 2 * V);
  EXPECT_DOUBLE_EQ(p.gatingHacmi, 2 * V);
  for (uint32_t c : {k.hucre(1, 4), k.hucre(2, 4)}) {
    EXPECT_EQ(p.porozite[c], 0.0f);
    EXPECT_EQ(p.gaz[c], 0.0f);
  }
  // The pores: 0.3 % of every reached part cell, gas added where the air met fronts or came last.
  double gozenek = 0.0, besleyici = 0.0;
  for (uint32_t c = 0; c < n; ++c) {
    if (!k.kafes.iceriMi(c) || h.dolmayan[c]) continue;
    (gruplar[c] ? besleyici : gozenek) += p.porozite[c] * 0.01 * V;
  }
  EXPECT_NEAR(p.toplamHacim, gozenek, 1e-6);
  EXPECT_NEAR(p.gatingGozenek, besleyici, 1e-6);
  EXPECT_NEAR(p.ortalamaYuzde, 100.0 * gozenek / (20 * V), 1e-6);
  // No region holds a feeder cell or a pocket cell.
  uint32_t hucre = 0;
  for (const PoroziteBolgesi& r : p.bolgeler) hucre += r.hucreSayisi;
  uint32_t aday = 0;
  for (uint32_t c = 0; c < n; ++c) aday += k.kafes.iceriMi(c) && !gruplar[c] && p.porozite[c] > 0.1f;
  EXPECT_EQ(hucre, aday);
  for (uint32_t c : {k.hucre(5, 5), k.hucre(5, 6)}) EXPECT_GT(p.porozite[c], 0.1f);

  // Without the groups every core cell is the part's, as before.
  const PoroziteBolgeleri hepsi = poroziteBolgeleriBul(k.kafes, s, &h, alasimAlSi7Mg(), ayar);
  EXPECT_DOUBLE_EQ(hepsi.parcaHacmi, 22 * V);
  EXPECT_DOUBLE_EQ(hepsi.gatingHacmi, 0.0);

  // Every cell under a Niyama threshold of 0.6: the risk counts the 18 part cells the metal
  // reached, not the pocket's 2, which hold no metal and no pores (the count said 20 beside a
  // misrun line that called them "no pores").
  ayar.niyamaEsigi = 0.6;
  EXPECT_EQ(poroziteBolgeleriBul(k.kafes, s, &h, alasimAlSi7Mg(), ayar, &gruplar).niyamaAltiHucre, 18u);
}

// The Niyama threshold is the alloy's critical value until one is typed; a typed one holds.
TEST(Porozite, NiyamaEsigiAlasiminKritikDegeri) {
  const struct {
    Alasim alasim;
    double kritik;
  } durumlar[] = {{alasimAlSi7Mg(), 0.5}, {alasimGG25(), 0.6}, {alasimDokumCeligi(), 1.0}};
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.alasim.ad);
    DokumSimulasyonu s(1);
    s.alasim = d.alasim;
    EXPECT_TRUE(s.niyamaEsigiOto);
    EXPECT_DOUBLE_EQ(s.etkinNiyamaEsigi(), d.kritik);
    s.niyamaEsigi = 1.5;
    EXPECT_DOUBLE_EQ(s.etkinNiyamaEsigi(), d.kritik);  // the stored value waits while automatic
    s.niyamaEsigiOto = false;
    EXPECT_DOUBLE_EQ(s.etkinNiyamaEsigi(), 1.5);
  }
}

// The hot spot is the core cell that freezes last, read with what holds it and the shrinkage the
// porosity estimate puts there: unfed only in the part with pores. Cells freeze at 1 s, the part's
// cell (3, 2) at 5 s, the feeder's top (5, 6) at 4 s unless the case says later. A hot spot in the
// part without shrinkage pores (grey iron in a steel mould: high Niyama values everywhere) is no
// unfed one: the window's verdict then stood beside 0.00 % porosity.
TEST(Porozite, BeslenmeyenSicakNokta) {
  CepliKalip k;
  DokumBesleyici b;
  b.konum = {11.0f, 3.0f, 10.0f};
  b.cap = 3.0;
  b.yukseklik = 4.0;
  const struct Durum {
    const char* ad;
    bool besleyici;
    double besleyiciSuresi;
    float cekme;  // % at the part's cell (3, 2)
    uint32_t hucre;
    uint8_t grup;
    bool beslenmiyor;
  } durumlar[] = {
      {"parçada, gözenekli", false, 4.0, 2.0f, k.hucre(3, 2), 0, true},
      {"parçada, gözeneksiz", false, 4.0, 0.0f, k.hucre(3, 2), 0, false},
      {"besleyici var, parça sonra donar", true, 4.0, 2.0f, k.hucre(3, 2), 0, true},
      {"besleyicide", true, 6.0, 2.0f, k.hucre(5, 6), 1, false},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    KatilasmaSonuc ks;
    ks.gecerli = true;
    ks.toplamSure = 10.0;
    ks.katilasmaZamani.assign(k.kafes.hucreSayisi(), 1.0);
    ks.katilasmaZamani[k.hucre(3, 2)] = 5.0;
    ks.katilasmaZamani[k.hucre(5, 6)] = d.besleyiciSuresi;
    DokumKurulum kur;
    if (d.besleyici) kur.besleyiciler = {b};
    const std::vector<uint8_t> gruplar = gatingHucreleri(k.kafes, kur);
    PoroziteBolgeleri p;
    p.gecerli = true;
    p.cekme.assign(k.kafes.hucreSayisi(), 0.0f);
    p.cekme[k.hucre(3, 2)] = d.cekme;
    const SicakNokta h = sicakNoktaBul(k.kafes, ks, gruplar, &p);
    ASSERT_TRUE(h.gecerli);
    EXPECT_EQ(h.hucre, d.hucre);
    EXPECT_EQ(h.grup, d.grup);
    EXPECT_EQ(h.beslenmiyor, d.beslenmiyor);
    EXPECT_EQ(h.merkez, k.kafes.hucreMerkezi(d.hucre % 7, 1, d.hucre / 21));
    EXPECT_DOUBLE_EQ(h.sure, d.hucre == k.hucre(3, 2) ? 5.0 : 6.0);
  }
  // A filling that left the last cell to freeze empty (over its inlet's head): no metal froze
  // there. The hot spot is the last cell it filled, (2, 2) at 4.5 s with its pores: unfed, as the
  // filling that reached every cell says. It stood in the empty cell with no pores, "fed".
  {
    KatilasmaSonuc ks;
    ks.gecerli = true;
    ks.toplamSure = 10.0;
    ks.katilasmaZamani.assign(k.kafes.hucreSayisi(), 1.0);
    ks.katilasmaZamani[k.hucre(3, 2)] = 5.0;
    ks.katilasmaZamani[k.hucre(2, 2)] = 4.5;
    PoroziteBolgeleri p;
    p.gecerli = true;
    p.cekme.assign(k.kafes.hucreSayisi(), 0.0f);
    p.cekme[k.hucre(2, 2)] = 1.5f;
    std::vector<uint8_t> dolmayan(k.kafes.hucreSayisi(), 0);
    dolmayan[k.hucre(3, 2)] = 1;
    const SicakNokta h = sicakNoktaBul(k.kafes, ks, {}, &p, &dolmayan);
    ASSERT_TRUE(h.gecerli);
    EXPECT_EQ(h.hucre, k.hucre(2, 2));
    EXPECT_DOUBLE_EQ(h.sure, 4.5);
    EXPECT_TRUE(h.beslenmiyor);
    // Nothing filled: no hot spot.
    dolmayan.assign(k.kafes.hucreSayisi(), 1);
    EXPECT_FALSE(sicakNoktaBul(k.kafes, ks, {}, &p, &dolmayan).gecerli);
  }
  // A skin cell (centre outside the casting) that stays hot longest is the mould's side of the
  // casting, never its hot spot; a cell never solid counts the run's end.
  const VoxelKafes kabuklu = test::kafesYap(
      5, 3, 5, 2.0, [](int x, int y, int z) { return y == 1 && x >= 1 && x <= 3 && z >= 1 && z <= 3; });
  KatilasmaSonuc ks;
  ks.gecerli = true;
  ks.toplamSure = 7.0;
  ks.katilasmaZamani.assign(kabuklu.hucreSayisi(), 1.0);
  uint32_t kabuk = 0;
  for (uint32_t c = 0; c < kabuklu.hucreSayisi(); ++c)
    if (kabuklu.metalMi(c) && !kabuklu.iceriMi(c)) kabuk = c;
  ASSERT_NE(kabuk, 0u);
  ks.katilasmaZamani[kabuk] = 9.0;
  const uint32_t orta = kabuklu.indeks(2, 1, 2);
  ks.katilasmaZamani[orta] = -1.0;
  const SicakNokta h = sicakNoktaBul(kabuklu, ks, {}, nullptr);
  ASSERT_TRUE(h.gecerli);
  EXPECT_EQ(h.hucre, orta);
  EXPECT_DOUBLE_EQ(h.sure, 7.0);
  EXPECT_FALSE(h.beslenmiyor);  // no porosity estimate: no pores
  ks.gecerli = false;
  EXPECT_FALSE(sicakNoktaBul(kabuklu, ks, {}, nullptr).gecerli);
}

}  // namespace
}  // namespace zerka::dokum

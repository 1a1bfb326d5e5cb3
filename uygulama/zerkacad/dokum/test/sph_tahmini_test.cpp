// The particle filling's time estimate before a run, checked by hand: the particles the inlets
// pour at the run's own particle size, the steps to its end time, and the measured cost.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "kafes_fikstur.h"
#include "zerka/cekirdek/ayar_dosyasi.h"
#include "zerka/dokum/dokum_simulasyonu.h"
#include "zerka/dokum/kafes_kur.h"
#include "zerka/dokum/kesin_moduller.h"
#include "zerka/dokum/sph_dolum.h"
#include "zerka/dokum/voxel_kafes.h"

namespace zerka::dokum {
namespace {

// The estimate tells how the run ends, and its steps and counted work within `kat` times the
// run's (twice unless said).
void kosuyaUyar(const SphSureTahmini& t, const SphDolumSonuc& r, const std::string& neden, double kat = 2.0) {
  const double is = sphKosuIsi(r);
  EXPECT_EQ(int(t.bitis), int(r.bitis)) << neden;
  EXPECT_GT(t.adim, double(r.adimSayisi) / kat) << neden;
  EXPECT_LT(t.adim, kat * double(r.adimSayisi)) << neden;
  EXPECT_GT(t.is, is / kat) << neden;
  EXPECT_LT(t.is, kat * is) << neden;
}

// Half a kilogram over 2 s through a 20 mm inlet.
void yarimKiloluk(DokumSimulasyonu& s) {
  DokumGiris g;
  g.kutle = 0.5;
  g.sure = 2.0;
  g.cap = 20.0;
  s.kurulum.girisler = {g};
}

TEST(SphSureTahmini, ElleHesapla) {
  DokumSimulasyonu s(1);
  yarimKiloluk(s);
  // 2 mm cells, a given 0.5 mm radius: spacing 1 mm, 0.8 mm³ a particle.
  s.sph.partikulYaricapi = 0.5;
  const double V = 0.5 / 2680.0;
  const SphSureTahmini t = sphSureTahmini(s, 2.0, 1000.0, 1e-6);
  ASSERT_TRUE(t.gecerli);
  EXPECT_NEAR(t.partikul, V / 0.8e-9, 1e-6 * V / 0.8e-9);  // 233 209 particles
  // Two layers of 3 × 3 wall particles (ceil(2 mm / 0.75 mm)) on each face.
  EXPECT_NEAR(t.duvar, 1000.0 * 18.0, 1e-9);
  // The inlet's 93.3 cm³/s at the set-up's speed, over its circle: 0.297 m/s. Its layers of 316
  // particles (the points of a 20 × 20 grid at 1 mm within its circle) of 0.8 mm³ a spacing apart
  // carry 316 × 0.8 mm² of its 100π mm² at it (0.8047), so it pours for 2 / 0.8047 = 2.4855 s: end
  // time 1.5 × that + 0.5 = 4.2282 s. Fall through 0.1 m: v = 1.43185 m/s; the step
  // 0.5 × 0.4 × 1 mm / v = 0.139679 ms.
  const double akis = 316 * 0.8 / (100.0 * std::numbers::pi), dokum = 2.0 / akis;
  ASSERT_EQ(t.akisPaylari.size(), 1u);
  EXPECT_NEAR(t.akisPaylari[0], akis, 1e-12);
  EXPECT_NEAR(t.girisHizi, V / 2.0 / (std::numbers::pi * 1e-4), 1e-9);
  EXPECT_EQ(t.adim, 30271.0);
  // Particles on average over the run (the pour's half over the end time), the walls at a
  // hundredth of a particle each, no lattice yet, and the step's fixed passes.
  EXPECT_NEAR(
      t.saniye,
      1e-6 * t.adim * ((1.0 - 0.5 * dokum / (1.5 * dokum + 0.5)) * t.partikul + 0.01 * t.duvar + 150.0),
      1e-9 * t.saniye);
  // Nothing poured: no estimate.
  s.kurulum.girisler[0].aktif = 0;
  EXPECT_FALSE(sphSureTahmini(s, 2.0, 0.0, 1e-6).gecerli);
}

// The automatic radius: a quarter of the cell edge unless the metal would take more than the
// particle allowance at that size; then larger, at most the cell edge.
TEST(SphSureTahmini, OtomatikYaricap) {
  struct Durum {
    double hucreMm;    // cell edge
    double metalM3;    // metal the run takes
    double yaricapMm;  // expected radius
  };
  const double V = 0.5 / 2680.0;
  const Durum durumlar[] = {
      {2.0, V, std::cbrt(V / (6.4 * SPH_OTOMATIK_PARTIKUL)) * 1000.0},  // allowance radius 1.80 mm
      {1.0, V, 1.0},                                                    // 1.80 mm: the cell edge
      {8.0, V, 2.0},                                                    // 1.13 mm below a quarter of 8 mm
      {8.0, 1e-6, 2.0},                                                 // a small pour keeps the quarter
      {20.0, 0.0, 5.0},                                                 // nothing known: a quarter
      {8.0, 6.4 * SPH_OTOMATIK_PARTIKUL * 27e-9, 3.0},                  // allowance exactly 3 mm particles
  };
  for (const Durum& d : durumlar)
    EXPECT_NEAR(sphPartikulYaricapi(SphDolumAyar{}, d.hucreMm * 0.001, d.metalM3) * 1000.0, d.yaricapMm, 1e-9)
        << d.hucreMm << " mm, " << d.metalM3 << " m³";
  // A given radius is kept, within 1e-5 m and half the edge: fine resolution stays a choice.
  SphDolumAyar a;
  a.partikulYaricapi = 0.25;
  EXPECT_DOUBLE_EQ(sphPartikulYaricapi(a, 0.002, V), 0.00025);
  a.partikulYaricapi = 5.0;
  EXPECT_DOUBLE_EQ(sphPartikulYaricapi(a, 0.002, V), 0.001);
  a.partikulYaricapi = 0.001;
  EXPECT_DOUBLE_EQ(sphPartikulYaricapi(a, 0.002, V), 0.00001);
  // The estimate takes the same radius: the allowance of particles of 1.80 mm.
  DokumSimulasyonu s(1);
  yarimKiloluk(s);
  EXPECT_NEAR(sphSureTahmini(s, 2.0, 0.0, 1e-6).partikul, SPH_OTOMATIK_PARTIKUL,
              1e-6 * SPH_OTOMATIK_PARTIKUL);
}

// The window's default: a 60 mm box at 40 cells, one inlet as the window adds it (5 kg over the
// suggested time). The cavity bounds the metal, the automatic radius the particle count.
TEST(SphSureTahmini, VarsayilanKutuSiniriAsmaz) {
  DokumSimulasyonu s(1);
  ASSERT_EQ(s.cozunurluk, 40u);
  ASSERT_DOUBLE_EQ(s.sph.partikulYaricapi, 0.0);
  const double hucre = 60.0 / s.cozunurluk;
  VoxelKafes& k = s.kafes;
  k.nx = k.ny = k.nz = 42;
  k.hucreBoyu = hucre;
  k.birimOlcek = 0.001;
  k.hucreTuru.assign(k.hucreSayisi(), HUCRE_KALIP);
  for (uint32_t z = 1; z <= 40; ++z)
    for (uint32_t y = 1; y <= 40; ++y)
      for (uint32_t x = 1; x <= 40; ++x) k.hucreTuru[k.indeks(x, y, z)] = HUCRE_METAL;
  k.sicaklik.assign(k.hucreSayisi(), 0.0);
  k.entalpi.assign(k.hucreSayisi(), 0.0);
  k.katiOran.assign(k.hucreSayisi(), 0.0);
  ASSERT_TRUE(k.gecerli());
  DokumGiris g;
  g.kutle = 5.0;
  g.sure = 2.4 * std::sqrt(5.0);
  s.kurulum.girisler = {g};
  const SphSureTahmini t = sphSureTahmini(s, hucre, double(metalKalipYuzu(k)), 1e-6);
  ASSERT_TRUE(t.gecerli);
  // The allowance's radius (1.89 mm) held to the 1.5 mm edge: at most 0.216 l in particles of
  // 21.6 mm³, two layers of one wall point on each of 9 600 faces.
  EXPECT_LE(t.partikul, 10000.0 * 1.000001);
  EXPECT_EQ(t.duvar, 19200.0);
  EXPECT_LE(t.partikul + t.duvar, 160000.0);
}

// A step's particles cost more the more passes the density and divergence solvers take: a deep
// pool's many passes were left out of the work, and the processor time per unit of it came out
// 1.7e-6 s on a shallow plate and 1.0e-5 s on the boss document's deep pool (47 passes a step).
// Each pass adds a tenth of a particle; a run that kept no passes (written before they were kept)
// counts its particles as the short measurement's, as before.
TEST(SphSureTahmini, KosuIsiGecisleriSayar) {
  SphDolumSonuc r;
  r.adimSayisi = 1000;
  r.ortalamaPartikul = 40000.0;
  r.sinirPartikulSayisi = 10000;
  r.varisZamani.assign(50000, -1.0);
  const struct {
    double gecis;
    double partikulPayi;  // a particle's work in a step
  } durumlar[] = {{0.0, 1.0}, {2.3, 1.0}, {3.0, 1.07}, {12.3, 2.0}, {47.5, 5.52}};
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.gecis);
    r.ortalamaGecis = d.gecis;
    EXPECT_NEAR(sphKosuIsi(r), 1000.0 * (40000.0 * d.partikulPayi + 100.0 + 100.0 + 150.0),
                1e-9 * sphKosuIsi(r));
  }
}

// The machine's cost, as the short run measured it, kept in the user's settings file in full,
// where the next start of the program finds it: the same set-up gives the same estimate after a
// restart as before it (the cost was cut to six digits, the estimate read after a restart another
// figure).
TEST(SphSureTahmini, KalibrasyonAyarDosyasindaKalir) {
  DokumSimulasyonu s(1);
  s.sphDolum = true;
  s.kafes = test::kafesYap(12, 12, 12, 4.0, [](int x, int y, int z) {
    return x >= 1 && x <= 10 && y >= 1 && y <= 10 && z >= 1 && z <= 10;
  });
  DokumGiris g;
  g.konum = {24.0f, 24.0f, 44.0f};
  g.kutle = 0.17;
  g.sure = 1.6;
  g.cap = 20.0;
  s.kurulum.girisler = {g};
  ayarYaz("dokum.sph_kalibrasyon_maliyeti", "");
  sphAdimMaliyetiBelleginiSil();
  ASSERT_TRUE(sphAdimMaliyetiOlcumuBaslat());
  const double olculen = 1.0 / 3.0 * 1e-5;
  sphAdimMaliyetiOlcumuBitti(olculen);
  EXPECT_EQ(sphAdimMaliyeti(), olculen);
  AyarDeposu depo([] { return AyarYollari{{}, ayarDosyasiYolu()}; });
  EXPECT_EQ(depo.dosyaYolu().rfind(ayarYedekDizini(), 0), 0u) << depo.dosyaYolu();
  EXPECT_EQ(std::strtod(depo.oku("dokum.sph_kalibrasyon_maliyeti", "0").c_str(), nullptr), olculen);
  const double once = sphSureTahmini(s, 4.0, double(metalKalipYuzu(s.kafes)), sphAdimMaliyeti()).saniye;
  sphAdimMaliyetiBelleginiSil();
  const double sonra = sphSureTahmini(s, 4.0, double(metalKalipYuzu(s.kafes)), sphAdimMaliyeti()).saniye;
  EXPECT_EQ(once, sonra);
  // Measured once: a second measurement is not asked for while the cost is known.
  EXPECT_FALSE(sphAdimMaliyetiOlcumuBaslat());
}

// The estimate before a run against the run, on five shapes: a box poured from the top, a cup
// with a pocket poured down its sprue, a T poured into the end of its bar from the side, a wheel
// poured into its hub and a plate poured from below. The
// estimate's work (steps times the particles, walls and cells a step handles) is held against the
// work the run counted, so a machine busy with other work does not move the figures; every run goes
// to its end time or stops full. The shapes poured from above hold within 1.25×: their metal falls
// onto a pool that rises under the inlet, its fastest speed (and the run's time step with it)
// falling as the fall shortens. The estimate took the whole fall to the floor over the run: the
// box 1.28× the run's steps and 1.46× its work.
TEST(SphSureTahmini, BesSekildeKosununIkiKatiIcinde) {
  struct Sekil {
    const char* ad;
    VoxelKafes kafes;
    DokumGiris giris;
    double kat = 2.0;  // the estimate within this many times the run's steps and work
  };
  const auto giris = [](Vec3<float> konum, Vec3<float> yon, double kutle, double sure, double cap) {
    DokumGiris g;
    g.konum = konum;
    g.yon = yon;
    g.kutle = kutle;
    g.sure = sure;
    g.cap = cap;
    return g;
  };
  Sekil sekiller[] = {
      {"kutu",
       test::kafesYap(
           10, 10, 10, 4.0,
           [](int x, int y, int z) { return x >= 1 && x <= 8 && y >= 1 && y <= 8 && z >= 1 && z <= 8; }),
       giris({20.0f, 20.0f, 36.0f}, {0, 0, -1}, 0.06, 0.6, 12.0), 1.25},
      {"cepli kupa", test::cepliKutuKafesi(), giris({8.0f, 8.0f, 36.0f}, {0, 0, -1}, 0.03, 0.4, 6.0), 1.25},
      {"yandan T", test::tKafesi(16, 6, 3, 1, 4.0), giris({4.0f, 10.0f, 10.0f}, {1, 0, 0}, 0.02, 0.6, 8.0)},
      // A wheel of 4 mm cells: a disc Ø120 × 8 with a hub Ø40 × 40 and a bore Ø16, poured into
      // the top of its hub.
      {"gobekli disk",
       test::kafesYap(32, 32, 12, 4.0,
                      [](int x, int y, int z) {
                        const double u = (x + 0.5) * 4.0 - 64.0, v = (y + 0.5) * 4.0 - 64.0,
                                     w = (z + 0.5) * 4.0;
                        const double r2 = u * u + v * v;
                        return r2 >= 8.0 * 8.0 && ((r2 <= 60.0 * 60.0 && w > 4.0 && w < 12.0) ||
                                                   (r2 <= 20.0 * 20.0 && w > 4.0 && w < 44.0));
                      }),
       giris({78.0f, 64.0f, 44.0f}, {0, 0, -1}, 0.3, 1.3, 10.0), 1.25},
      // A plate 200 × 100 × 8 of 4 mm cells poured from below through the middle of its underside.
      {"alttan plaka",
       test::kafesYap(
           52, 27, 4, 4.0,
           [](int x, int y, int z) { return x >= 1 && x <= 50 && y >= 1 && y <= 25 && z >= 1 && z <= 2; }),
       giris({104.0f, 54.0f, 4.0f}, {0, 0, 1}, 0.43, 1.6, 20.0)},
  };
  DokumSimulasyonu sim[std::size(sekiller)]{DokumSimulasyonu(1), DokumSimulasyonu(1), DokumSimulasyonu(1),
                                            DokumSimulasyonu(1), DokumSimulasyonu(1)};
  for (size_t i = 0; i < std::size(sekiller); ++i) {
    DokumSimulasyonu& s = sim[i];
    s.sphDolum = true;
    s.kafes = sekiller[i].kafes;
    s.kurulum.girisler = {sekiller[i].giris};
    s.sph.bitisZamani = 0.6;
    s.sphSonuc = sphDolumCoz(s.kafes, dokulecekKurulum(s), s.alasim, s.sph, nullptr);
    ASSERT_TRUE(s.sphSonuc.gecerli) << sekiller[i].ad;
  }
  for (size_t i = 0; i < std::size(sekiller); ++i) {
    SCOPED_TRACE(sekiller[i].ad);
    const DokumSimulasyonu& s = sim[i];
    const SphDolumSonuc& r = s.sphSonuc;
    const SphSureTahmini t = sphSureTahmini(s, s.kafes.hucreBoyu, double(metalKalipYuzu(s.kafes)), 1e-6);
    ASSERT_TRUE(t.gecerli);
    const double is = sphKosuIsi(r);
    const std::string neden = fmt::format(
        "tahmin {:.3g} is, {:.0f} adim, {:.0f} partikul, {:.3f} s; kosu {:.3g} is, {} adim, ortalama {:.0f} "
        "partikul, {:.3f} s, teslim {:.4f} / {:.4f} kg",
        t.is, t.adim, t.partikul, t.zaman, is, r.adimSayisi, r.ortalamaPartikul, r.bitisAni, r.kutle,
        r.dokulenKutle);
    // The inlet speed the steps follow is the one the run emits at.
    EXPECT_NEAR(t.girisHizi, r.girisHizi, 1e-6 * r.girisHizi);
    // The seconds are that work at the given cost per unit.
    EXPECT_DOUBLE_EQ(t.saniye, 1e-6 * t.is);
    // How the run ends (here full or at the end time), and its work and steps within twice.
    kosuyaUyar(t, r, neden, sekiller[i].kat);
    // The solvers' passes a step took, weighted by the particles, and the estimate's within 1.5×:
    // the shallow plate's 3.0 as the box's 4.4, whose pool deepens to 12 spacings.
    EXPECT_GT(t.ortalamaGecis, r.ortalamaGecis / 1.5) << t.ortalamaGecis << " / " << r.ortalamaGecis;
    EXPECT_LT(t.ortalamaGecis, 1.5 * r.ortalamaGecis) << t.ortalamaGecis << " / " << r.ortalamaGecis;
  }
}

// Set-ups whose inlets' head cannot lift the metal over the whole cavity: the estimate took a full
// cavity as the run's end (0.46× and 0.45× of the steps on an L fed from the side and a box with a
// feeder fed from below) while the runs delivered what the head reaches and ran on. It tells the
// run's end from the same head figure as the run: blocked with the part under the level full (the
// column, the L, now that the inlet's sprue keeps the pool's metal out of its way), or the end time
// where the inlet from below holds its metal back (the box); held within twice of the run in steps
// and in counted work. The estimate had all three blocked near the level: 0.73× and 0.56× of the
// steps of the L and the box, which ran to their end time. A column fed up through its floor is
// blocked too, its inlet pushing the pool up to near the level ever more slowly: the estimate took
// an inlet pointing up as holding its metal back and told its end time (2.0 s against 1.23 s).
// A side inlet under its pool pours through its sprue, the pool rising to the level: its flow is
// what the section in front of it lets through at the head left. The estimate had the pool stand
// short of the level by a share of the head: the L never blocked (its end time, 2.0 s against
// 1.11 s) and the column blocked at 0.73 s against 0.39 s (2.2× of its steps).
TEST(SphSureTahmini, DolmayanKurulumunSonunuBilir) {
  // No mass: the cavity's metal.
  const auto giris = [](Vec3<float> konum, Vec3<float> yon, double kutle, double sure, double cap) {
    DokumGiris g;
    g.konum = konum;
    g.yon = yon;
    g.kutle = kutle;
    g.kutleOto = kutle > 0.0 ? 0 : 1;
    g.sure = sure;
    g.cap = cap;
    return g;
  };
  const struct {
    const char* ad;
    VoxelKafes kafes;
    DokumGiris giris;
    SphBitis bitis;  // how the run ends
    // For an inlet from below: at least this share of the metal the cells under the level hold at
    // the particles' packing delivered (the run ends once the balance under the level holds it),
    // and at most this share of those wholly under it dry (0: not checked).
    double asgariPay = 0.0, azamiKuru = 0.0;
  } durumlar[] = {
      // An L of 6 mm cells: a bar 84 × 24 × 24 with a leg 24 × 24 rising 42 mm from its end, fed
      // from the side at the bar's other end, 6 mm over its floor.
      {"yandan L",
       test::kafesYap(16, 6, 13, 6.0,
                      [](int x, int y, int z) {
                        return x >= 1 && x <= 14 && y >= 1 && y <= 4 && z >= 1 &&
                               (z <= 4 || (z <= 11 && x >= 11));
                      }),
       giris({6.0f, 18.0f, 12.0f}, {1, 0, 0}, 0.19, 1.0, 12.0), SPH_BITIS_SEVIYEDE},
      // A box 80 × 60 × 40 of 5 mm cells with a feeder Ø30 × 50 on it, fed from below through the
      // middle of its floor. The metal heaped over the small disc reached the level first and the
      // inlet stopped pushing for the whole pool: 0.84 of what the part under the level holds, 89
      // of its 768 cells dry. Then, stopping on the pool alone, 0.88 by its end time: the pool
      // beside the disc flowed back into the gap the push opened, and the drops the fountain's
      // crown threw off stopped the push in 30 % of the steps.
      {"alttan kutu ve besleyici",
       test::kafesYap(18, 14, 20, 5.0,
                      [](int x, int y, int z) {
                        if (x < 1 || x > 16 || y < 1 || y > 12 || z < 1) return false;
                        if (z <= 8) return true;
                        const double u = (x + 0.5) * 5.0 - 45.0, v = (y + 0.5) * 5.0 - 35.0;
                        return z <= 18 && u * u + v * v <= 15.0 * 15.0;
                      }),
       giris({45.0f, 35.0f, 5.0f}, {0, 0, 1}, 0.6, 1.5, 20.0), SPH_BITIS_SEVIYEDE, SPH_RET_DOLU_ORANI, 0.005},
      // A column 24 × 24 × 80 of 4 mm cells fed from the side 6 mm over its floor.
      {"yandan alcak girisli kolon",
       test::kafesYap(
           8, 8, 22, 4.0,
           [](int x, int y, int z) { return x >= 1 && x <= 6 && y >= 1 && y <= 6 && z >= 1 && z <= 20; }),
       giris({4.0f, 16.0f, 10.0f}, {1, 0, 0}, 0.12, 1.0, 12.0), SPH_BITIS_SEVIYEDE},
      // A plate 80 × 8 × 60 standing on its edge, of 4 mm cells, fed from the side 10 mm over its
      // floor: its metal passes between walls four particles apart.
      {"yandan ince plaka",
       test::kafesYap(
           22, 4, 17, 4.0,
           [](int x, int y, int z) { return x >= 1 && x <= 20 && y >= 1 && y <= 2 && z >= 1 && z <= 15; }),
       giris({4.0f, 8.0f, 14.0f}, {1, 0, 0}, 0.05, 1.0, 8.0), SPH_BITIS_SEVIYEDE},
      // The same column fed up through the middle of its floor: it stood blocked with 0.93 of
      // what its part under the level holds.
      {"alttan kolon",
       test::kafesYap(
           8, 8, 22, 4.0,
           [](int x, int y, int z) { return x >= 1 && x <= 6 && y >= 1 && y <= 6 && z >= 1 && z <= 20; }),
       giris({16.0f, 16.0f, 4.0f}, {0, 0, 1}, 0.0, 1.0, 12.0), SPH_BITIS_SEVIYEDE, SPH_RET_DOLU_ORANI, 0.005},
      // A cup Ø60 × 48 with 6 mm walls and an open top, of 3 mm cells, fed up through the middle of
      // its floor: its metal spreads through the floor and rises in the thin wall.
      {"alttan kupa",
       test::kafesYap(22, 22, 18, 3.0,
                      [](int x, int y, int z) {
                        const double u = (x + 0.5) * 3.0 - 33.0, v = (y + 0.5) * 3.0 - 33.0,
                                     w = (z + 0.5) * 3.0 - 3.0;
                        const double r2 = u * u + v * v;
                        if (w < 0.0 || w > 48.0 || r2 > 30.0 * 30.0) return false;
                        return w < 6.0 || r2 >= 24.0 * 24.0;
                      }),
       giris({33.0f, 33.0f, 3.0f}, {0, 0, 1}, 0.0, 1.0, 12.0), SPH_BITIS_SEVIYEDE},
  };
  // An inlet from below pours over its time times the share of its circle's flow its disc carries
  // (0.76–0.91 here, sphDiskAkisPayi): at the speed these set-ups were made for, its disc's flow
  // over the time given. At the set-up's own speed, lower by that share, the column's and the
  // cup's push stood blocked short of their lower levels (0.0078 kg of the column's 0.0148 under
  // its level at 13.6 mm; the cup with 0.039 of 0.068 kg), and the box's estimate told its end time
  // where its pool stood at the level at 0.91 s.
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    DokumSimulasyonu s(1);
    s.sphDolum = true;
    s.kafes = d.kafes;
    s.kurulum.girisler = {d.giris};
    SphSureTahmini t = sphSureTahmini(s, s.kafes.hucreBoyu, double(metalKalipYuzu(s.kafes)), 1e-6);
    ASSERT_TRUE(t.gecerli);
    if (d.giris.yon.z > 0.5f) {
      ASSERT_EQ(t.akisPaylari.size(), 1u);
      s.kurulum.girisler[0].sure *= t.akisPaylari[0];
      t = sphSureTahmini(s, s.kafes.hucreBoyu, double(metalKalipYuzu(s.kafes)), 1e-6);
      ASSERT_TRUE(t.gecerli);
    }
    s.sphSonuc = sphDolumCoz(s.kafes, dokulecekKurulum(s), s.alasim, s.sph, nullptr);
    const SphDolumSonuc& r = s.sphSonuc;
    ASSERT_TRUE(r.sphSonucu);
    const double is = sphKosuIsi(r);
    const std::string neden = fmt::format(
        "tahmin {:.3g} is, {:.0f} adim, {:.0f} partikul, {:.3f} s, bitis {}; kosu {:.3g} is, {} adim, "
        "ortalama "
        "{:.0f} partikul, {:.3f} s, bitis {}, teslim {:.4f} / {:.4f} kg, basma {:.1f} mm, alti {:.4f} kg",
        t.is, t.adim, t.partikul, t.zaman, int(t.bitis), is, r.adimSayisi, r.ortalamaPartikul, r.bitisAni,
        int(r.bitis), r.kutle, r.dokulenKutle, r.basmaSeviyesi, r.basmaAltiKutle);
    // The head figure the run found, and the run's end.
    EXPECT_NEAR(t.basmaSeviyesi, r.basmaSeviyesi, 1e-9 * r.basmaSeviyesi);
    EXPECT_EQ(t.basmaUstuHucre, r.basmaUstuHucre);
    EXPECT_GT(r.basmaUstuHucre, 0u);
    EXPECT_EQ(int(r.bitis), int(d.bitis)) << neden;
    // No more than the part under the level holds at the particles' packing, each cell at its own.
    const double r0 = std::cbrt(r.kutle / s.alasim.yogunluk / r.partikulSayisi / 0.8) / 2.0;
    const double ulasilir =
        r.basmaAltiKutle * sphSeviyeAltiDoluPayi(s.kafes, r0, {0.0, 0.0, 1.0}, r.basmaSeviyesi);
    EXPECT_LE(r.kutle, 1.05 * ulasilir) << neden;
    EXPECT_LT(r.kutle, r.kurulumKutlesi);
    kosuyaUyar(t, r, neden);
    // The metal stands under the level: no wet cell wholly over it (the row it cuts may be wet).
    const double ust = std::nextafter(r.basmaSeviyesi + 0.5 * s.kafes.hucreBoyu, -1e300);
    const uint32_t ustIslak = test::seviyeSay(s.kafes, r.varisZamani, ust).ustIslak;
    EXPECT_EQ(ustIslak, 0u) << neden;
    if (d.asgariPay > 0.0) {
      // The pool rises to the level: the cells wholly under it wet, their metal delivered.
      EXPECT_GE(r.kutle, d.asgariPay * ulasilir) << neden;
      const test::SeviyeSayimi alt =
          test::seviyeSay(s.kafes, r.varisZamani, r.basmaSeviyesi - 0.5 * s.kafes.hucreBoyu);
      EXPECT_LE(alt.altKuru, d.azamiKuru * (alt.cekirdek - alt.ust)) << neden;
      EXPECT_LE(r.enerjiOrani, 1.05);
      EXPECT_LT(r.azamiHiz, SPH_HIZ_KATI * r.hizSiniri);
      EXPECT_EQ(r.kararsizlik, "");
    }
  }
}

// The speed the estimate's steps follow is the one the run emits its inlet's metal at, the set-up
// row's over the inlet's circle: an inlet wider than the section it pours into keeps only the
// points of its disc the walls leave room for and pours longer through those, at that speed (it
// poured faster through them, 0.56 m/s for the wheel's rim inlet against 0.32 m/s over its disc,
// which was the flow over the disc's particles, 1.15 times the row's 0.27 m/s).
TEST(SphSureTahmini, GirisHiziKosununki) {
  const auto giris = [](Vec3<float> konum, Vec3<float> yon, double cap) {
    DokumGiris g;
    g.konum = konum;
    g.yon = yon;
    g.kutle = 0.3;
    g.sure = 1.3;
    g.cap = cap;
    return g;
  };
  // A disc Ø120 × 8 of 4 mm cells with a hub Ø40 × 40.
  const VoxelKafes tekerlek = test::kafesYap(32, 32, 12, 4.0, [](int x, int y, int z) {
    const double u = (x + 0.5) * 4.0 - 64.0, v = (y + 0.5) * 4.0 - 64.0, w = (z + 0.5) * 4.0;
    const double r2 = u * u + v * v;
    return r2 >= 8.0 * 8.0 &&
           ((r2 <= 60.0 * 60.0 && w > 4.0 && w < 12.0) || (r2 <= 20.0 * 20.0 && w > 4.0 && w < 44.0));
  });
  const struct {
    const char* ad;
    VoxelKafes kafes;
    DokumGiris giris;
    bool kirpik;  // the walls leave part of the disc
  } durumlar[] = {
      {"tekerlek, kenardan 20 mm", tekerlek, giris({124.0f, 64.0f, 8.0f}, {-1, 0, 0}, 20.0), true},
      {"tekerlek, gobege 10 mm", tekerlek, giris({78.0f, 64.0f, 44.0f}, {0, 0, -1}, 10.0), false},
      {"yandan T, 16 mm", test::tKafesi(16, 6, 3, 1, 4.0), giris({4.0f, 10.0f, 10.0f}, {1, 0, 0}, 16.0),
       true},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    DokumSimulasyonu s(1);
    s.sphDolum = true;
    s.kafes = d.kafes;
    s.kurulum.girisler = {d.giris};
    s.sph.bitisZamani = 0.002;
    const SphSureTahmini t = sphSureTahmini(s, s.kafes.hucreBoyu, double(metalKalipYuzu(s.kafes)), 1e-6);
    s.sphSonuc = sphDolumCoz(s.kafes, dokulecekKurulum(s), s.alasim, s.sph, nullptr);
    ASSERT_TRUE(s.sphSonuc.sphSonucu);
    EXPECT_NEAR(t.girisHizi, s.sphSonuc.girisHizi, 1e-6 * s.sphSonuc.girisHizi);
    // The set-up row's speed, whatever the walls leave of the disc: the flow over the inlet's circle.
    const double rm = 0.5 * d.giris.cap * 0.001;
    const double satir = 0.3 / s.alasim.yogunluk / 1.3 / (std::numbers::pi * rm * rm);
    EXPECT_NEAR(t.girisHizi, satir, 1e-6 * satir);
    ASSERT_EQ(t.diskPaylari.size(), 1u);
    if (d.kirpik)
      EXPECT_LT(t.diskPaylari[0], 0.77);
    else
      EXPECT_EQ(t.diskPaylari[0], 1.0);
  }
}

// An inlet wider than the section it pours into keeps its speed, whatever the walls leave of its
// disc: picked a few millimetres nearer the floor it pours at the same speed, longer, and the
// estimate tells the same ending. Picked 3 mm apart on the end of a T's arm 12 mm thick, a 16 mm
// inlet poured at speeds the walls raised differently at each pick.
TEST(SphSureTahmini, KesikDiskHiziSecimeBagliDegil) {
  DokumGiris g;
  g.yon = {1, 0, 0};
  g.kutle = 0.3;
  g.sure = 1.3;
  g.cap = 16.0;
  const VoxelKafes kafes = test::tKafesi(16, 6, 3, 1, 4.0);
  std::vector<double> hizlar, paylar;
  std::vector<int> bitisler;
  for (const float z : {7.0f, 10.0f, 13.0f}) {
    SCOPED_TRACE(z);
    DokumSimulasyonu s(1);
    s.sphDolum = true;
    s.kafes = kafes;
    g.konum = {4.0f, 10.0f, z};
    s.kurulum.girisler = {g};
    s.sph.bitisZamani = 0.002;
    const SphSureTahmini t = sphSureTahmini(s, s.kafes.hucreBoyu, double(metalKalipYuzu(s.kafes)), 1e-6);
    ASSERT_TRUE(t.gecerli);
    ASSERT_EQ(t.diskPaylari.size(), 1u);
    s.sphSonuc = sphDolumCoz(s.kafes, dokulecekKurulum(s), s.alasim, s.sph, nullptr);
    ASSERT_TRUE(s.sphSonuc.sphSonucu) << s.sphSonuc.kararsizlik;
    // The run emits at the speed the estimate tells, the whole disc's.
    EXPECT_NEAR(s.sphSonuc.girisHizi, t.girisHizi, 1e-9);
    hizlar.push_back(t.girisHizi);
    paylar.push_back(t.diskPaylari[0]);
    s.sph.bitisZamani = 0.0;
    bitisler.push_back(
        int(sphSureTahmini(s, s.kafes.hucreBoyu, double(metalKalipYuzu(s.kafes)), 1e-6).bitis));
  }
  for (size_t i = 1; i < hizlar.size(); ++i) {
    EXPECT_NEAR(hizlar[i], hizlar[0], 1e-9);
    EXPECT_EQ(bitisler[i], bitisler[0]);
  }
  // The walls cut every pick's disc.
  for (double p : paylar) {
    EXPECT_GT(p, SPH_DISK_PAYI_ASGARI);
    EXPECT_LT(p, 1.0);
  }
}

// The estimate a window keeps is worked out once while nothing it reads changes, and again, with
// the figures a fresh one gives, after each change: the inlets, the alloy, the particle settings,
// the cost per step, a lattice replaced or marked again in place. A lattice without a layout
// number (made by hand) is read every time.
TEST(SphSureTahmini, OnbellekDegisinceYenilenir) {
  DokumSimulasyonu s(1);
  s.kafes = test::kafesYap(12, 12, 12, 4.0, [](int x, int y, int z) {
    return x >= 2 && x <= 9 && y >= 2 && y <= 9 && z >= 2 && z <= 9;
  });
  ASSERT_NE(s.kafes.nesil, 0u);
  yarimKiloluk(s);
  s.kurulum.girisler[0].konum = {24.0f, 24.0f, 44.0f};
  double maliyet = 1e-6;
  DokumKurulum besleyicili;
  DokumBesleyici b;
  b.konum = {12.0f, 12.0f, 40.0f};
  b.cap = 8.0;
  b.yukseklik = 4.0;
  besleyicili.besleyiciler = {b};
  const struct Durum {
    const char* ad;
    std::function<void()> yap;
    uint64_t hesap;  // estimates worked out over two asks
  } durumlar[] = {
      {"hicbiri", [] {}, 0},
      {"giris kutlesi", [&] { s.kurulum.girisler[0].kutle = 0.3; }, 1},
      {"giris yeri", [&] { s.kurulum.girisler[0].konum.z = 46.0f; }, 1},
      {"alasim", [&] { s.alasim.yogunluk = 7100.0; }, 1},
      {"partikul yaricapi", [&] { s.sph.partikulYaricapi = 1.0; }, 1},
      {"maliyet", [&] { maliyet = 3e-6; }, 1},
      {"kafes yenisi",
       [&] {
         s.kafes = test::kafesYap(12, 12, 12, 4.0, [](int x, int y, int z) {
           return x >= 2 && x <= 9 && y >= 2 && y <= 9 && z >= 2 && z <= 8;
         });
       },
       1},
      {"kafes yerinde", [&] { besleyiciVeYolluklariIsaretle(s.kafes, besleyicili); }, 1},
      {"otomatik kutle", [&] { s.kurulum.girisler[0].kutleOto = 1; }, 1},
      // The exact bodies' volume measured after the estimate was first worked out (a document
      // just opened): the automatic pour takes it, and so does the estimate. It kept the lattice
      // cells' metal until something else changed, and a restart read another figure.
      {"kesin hacim",
       [&] {
         s.kesinDokumHacmi = 20000.0;
         s.kesinHacimImzasi = gatingImzasi(s.kurulum);
       },
       1},
      {"el yapimi", [&] { s.kafes.nesil = 0; }, 2},
  };
  SphTahminOnbellegi o;
  sphSureTahminiOnbellekli(o, s, 0.0, maliyet);
  double onceki = o.tahmin.saniye;
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    d.yap();
    const uint64_t sayi = sphSureTahminiSayisi();
    sphSureTahminiOnbellekli(o, s, 0.0, maliyet);
    const SphSureTahmini t = sphSureTahminiOnbellekli(o, s, 0.0, maliyet);
    EXPECT_EQ(sphSureTahminiSayisi() - sayi, d.hesap);
    const SphSureTahmini yeni = sphSureTahmini(s, 4.0, double(metalKalipYuzu(s.kafes)), maliyet);
    ASSERT_TRUE(t.gecerli);
    EXPECT_EQ(t.saniye, yeni.saniye);
    EXPECT_EQ(t.adim, yeni.adim);
    EXPECT_EQ(t.partikul, yeni.partikul);
    EXPECT_EQ(t.duvar, yeni.duvar);
    EXPECT_EQ(t.bitis, yeni.bitis);
    if (d.hesap == 1) {
      EXPECT_NE(t.saniye, onceki);
    }
    onceki = t.saniye;
  }
}

// Set-ups whose inlets' head reaches over the whole cavity, poured under the pool:
// - a hollow box 48 × 32 × 28 of 4 mm cells, walls and floor 8 mm, fed from the side through its
//   floor: a side inlet low in a cavity is covered by the pool early and pours ever more slowly as
//   the pool rises over it. The estimate took the pour's own flow until full: full at 0.87 s
//   against a run that reached its end time at 2.3 s, 0.41× of its steps and 0.34× of its work.
//   With its sprue keeping the pool out of its way the inlet now fills the box; the estimate had
//   its pool stand 0.15 of the head short of the level and told the end time. Poured over 1.1 s,
//   its head's level stands 5.7 mm over the box's top: full at 1.0 s, the estimate 0.95 s. Over
//   1.2 s the level stood 1 mm over it, the last metal went in under a vanishing head, and the
//   run's end spread over 1.34-1.63 s as the divergence solve's share was moved by up to 1 %,
//   with free-surface speeds capped or not (three of ten such runs past twice the estimate's work);
// - a plate 200 × 100 × 8 of 4 mm cells poured up through the middle of its underside: its pool
//   rises to the level its head lifts it to (just over the plate's upper row of cells) through
//   the inlet's sprue and fills the plate (it crept up to its end time at 2.9 s before). The
//   estimate took the pour's flow until full: full at 0.87 s against 2.9 s (0.30× of its steps);
// - a hollow box 70 × 50 × 40 with 8 mm walls of 5 mm cells fed from the side at its floor, with
//   particles of 0.88 and 0.74 of a cell, spread over the cells they cover: the box ends full,
//   every cell wet, once its pool stands at the inlet;
// - a bar 293 × 34 × 11 one cell deep, of 11.25 mm cells, fed up through its floor near one end,
//   with particles of half a cell: the metal over the disc can leave only sideways, and the inlet
//   got in about half its flow (the rest after its pour). The estimate took the whole flow: full
//   at 0.51 s against 1.04 s, 0.49× of the run's steps and 0.44× of its work.
// How each run ends, and its steps and counted work within twice.
TEST(SphSureTahmini, OrtulenGirisinDolumu) {
  const auto kutu70 = [] {
    return test::kafesYap(16, 12, 10, 5.0, [](int x, int y, int z) {
      const double u = (x + 0.5) * 5.0 - 5.0, v = (y + 0.5) * 5.0 - 5.0, w = (z + 0.5) * 5.0 - 5.0;
      if (u < 0.0 || u > 70.0 || v < 0.0 || v > 50.0 || w < 0.0 || w > 40.0) return false;
      return !(u > 8.0 && u < 62.0 && v > 8.0 && v < 42.0 && w > 8.0);
    });
  };
  const struct {
    const char* ad;
    VoxelKafes kafes;
    Vec3<float> konum, yon;
    double kutle;    // kg; 0: the cavity's metal
    double sure;     // s
    double cap;      // mm
    double yaricap;  // particle radius, mm; 0: automatic
    SphBitis bitis;  // how the run ends
    // Poured over `sure` times the share of its circle's flow the inlet's disc carries: at the
    // speed the set-up was made for, its disc's flow over `sure`. At the set-up's own speed, lower
    // by that share, the box of 48 stood at its lower level with 128 cells over it, and the plate's
    // push from below stood blocked short of full.
    bool diskHizi = false;
  } durumlar[] = {
      {"yandan bos kutu 48",
       test::kafesYap(14, 10, 8, 4.0,
                      [](int x, int y, int z) {
                        if (x < 1 || x > 12 || y < 1 || y > 8 || z < 1) return false;
                        return !(x >= 3 && x <= 10 && y >= 3 && y <= 6 && z >= 3);
                      }),
       {52.0f, 20.0f, 8.0f},
       {-1.0f, 0.0f, 0.0f},
       0.0,
       1.1,
       8.0,
       0.0,
       SPH_BITIS_DOLDU,
       true},
      {"alttan plaka",
       test::kafesYap(
           52, 27, 4, 4.0,
           [](int x, int y, int z) { return x >= 1 && x <= 50 && y >= 1 && y <= 25 && z >= 1 && z <= 2; }),
       {104.0f, 54.0f, 4.0f},
       {0.0f, 0.0f, 1.0f},
       0.43,
       1.6,
       20.0,
       0.0,
       SPH_BITIS_DOLDU,
       true},
      {"yandan bos kutu 70, iri partikul",
       kutu70(),
       {75.0f, 30.0f, 9.0f},
       {-1.0f, 0.0f, 0.0f},
       0.0,
       1.0733,
       8.0,
       2.2,
       SPH_BITIS_DOLDU},
      {"yandan bos kutu 70, orta partikul",
       kutu70(),
       {75.0f, 30.0f, 9.0f},
       {-1.0f, 0.0f, 0.0f},
       0.0,
       1.0733,
       8.0,
       1.85,
       SPH_BITIS_DOLDU},
      {"alttan tek katman cubuk",
       test::kafesYap(28, 5, 3, 11.25,
                      [](int x, int y, int z) { return x >= 1 && x <= 26 && y >= 1 && y <= 3 && z == 1; }),
       {28.0f, 28.0f, 11.25f},
       {0.0f, 0.0f, 1.0f},
       0.0,
       1.3,
       12.0,
       2.8,
       SPH_BITIS_DOLDU},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    DokumSimulasyonu s(1);
    s.sphDolum = true;
    s.kafes = d.kafes;
    s.sph.partikulYaricapi = d.yaricap;
    DokumGiris g;
    g.konum = d.konum;
    g.yon = d.yon;
    g.kutle = d.kutle;
    g.kutleOto = d.kutle > 0.0 ? 0 : 1;
    g.sure = d.sure;
    g.cap = d.cap;
    s.kurulum.girisler = {g};
    SphSureTahmini t = sphSureTahmini(s, s.kafes.hucreBoyu, double(metalKalipYuzu(s.kafes)), 1e-6);
    ASSERT_TRUE(t.gecerli);
    if (d.diskHizi) {
      ASSERT_EQ(t.akisPaylari.size(), 1u);
      s.kurulum.girisler[0].sure *= t.akisPaylari[0];
      t = sphSureTahmini(s, s.kafes.hucreBoyu, double(metalKalipYuzu(s.kafes)), 1e-6);
      ASSERT_TRUE(t.gecerli);
    }
    s.sphSonuc = sphDolumCoz(s.kafes, dokulecekKurulum(s), s.alasim, s.sph, nullptr);
    const SphDolumSonuc& r = s.sphSonuc;
    ASSERT_TRUE(r.sphSonucu);
    const double is = sphKosuIsi(r);
    const std::string neden = fmt::format(
        "tahmin {:.3g} is, {:.0f} adim, {:.3f} s, bitis {}; kosu {:.3g} is, {} adim, "
        "{:.3f} s, bitis {}, teslim {:.4f} / {:.4f} kg",
        t.is, t.adim, t.zaman, int(t.bitis), is, r.adimSayisi, r.bitisAni, int(r.bitis), r.kutle,
        r.dokulenKutle);
    EXPECT_EQ(r.basmaUstuHucre, 0u);
    EXPECT_EQ(int(r.bitis), int(d.bitis)) << neden;
    kosuyaUyar(t, r, neden);
  }
}

// Set-ups the earlier shapes did not cover: a thin-walled open box fed up through its floor or
// poured onto a wall's top, a ring
// fed from two sides at once, and a plain block poured from the top, each pouring the cavity's
// metal. The estimate's steps, particles at the end and particle-steps (the steps times the
// particles a step handles) are held against what the run counted, never its wall-clock time,
// within twice. The estimate is the same worked out before the run and after it in this process.
TEST(SphSureTahmini, YeniKurulumlarKosununIkiKatiIcinde) {
  const auto giris = [](Vec3<float> konum, Vec3<float> yon, double sure, double cap) {
    DokumGiris g;
    g.konum = konum;
    g.yon = yon;
    g.kutle = 0.0;
    g.kutleOto = 1;
    g.sure = sure;
    g.cap = cap;
    return g;
  };
  const struct {
    const char* ad;
    VoxelKafes kafes;
    std::vector<DokumGiris> girisler;
  } durumlar[] = {
      // An open box 48 × 32 × 28 of 4 mm cells, floor and walls one cell thick, fed up through the
      // middle of its floor.
      {"alttan ince kutu",
       test::kafesYap(14, 10, 9, 4.0,
                      [](int x, int y, int z) {
                        if (x < 1 || x > 12 || y < 1 || y > 8 || z < 1 || z > 7) return false;
                        return z == 1 || x == 1 || x == 12 || y == 1 || y == 8;
                      }),
       {giris({28.0f, 20.0f, 4.0f}, {0, 0, 1}, 1.0, 8.0)}},
      // The same box poured down onto the top of one of its long walls.
      {"ustten ince kutu",
       test::kafesYap(14, 10, 9, 4.0,
                      [](int x, int y, int z) {
                        if (x < 1 || x > 12 || y < 1 || y > 8 || z < 1 || z > 7) return false;
                        return z == 1 || x == 1 || x == 12 || y == 1 || y == 8;
                      }),
       {giris({28.0f, 6.0f, 32.0f}, {0, 0, -1}, 1.0, 4.0)}},
      // A ring Ø60 / Ø36 × 12 of 4 mm cells fed from both sides of its outer face at mid-height.
      {"iki yan girisli halka",
       test::kafesYap(18, 18, 5, 4.0,
                      [](int x, int y, int z) {
                        const double u = (x + 0.5) * 4.0 - 36.0, v = (y + 0.5) * 4.0 - 36.0;
                        const double r2 = u * u + v * v;
                        return z >= 1 && z <= 3 && r2 >= 18.0 * 18.0 && r2 <= 30.0 * 30.0;
                      }),
       {giris({4.0f, 34.0f, 10.0f}, {1, 0, 0}, 1.0, 8.0),
        giris({68.0f, 38.0f, 10.0f}, {-1, 0, 0}, 1.0, 8.0)}},
      // A block 32 × 32 × 24 of 4 mm cells poured down onto the middle of its top.
      {"ustten blok",
       test::kafesYap(
           10, 10, 8, 4.0,
           [](int x, int y, int z) { return x >= 1 && x <= 8 && y >= 1 && y <= 8 && z >= 1 && z <= 6; }),
       {giris({20.0f, 20.0f, 32.0f}, {0, 0, -1}, 0.8, 10.0)}},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    DokumSimulasyonu s(1);
    s.sphDolum = true;
    s.kafes = d.kafes;
    s.kurulum.girisler = d.girisler;
    const double maliyet = sphAdimMaliyeti();
    const SphSureTahmini once =
        sphSureTahmini(s, s.kafes.hucreBoyu, double(metalKalipYuzu(s.kafes)), maliyet);
    ASSERT_TRUE(once.gecerli);
    s.sphSonuc = sphDolumCoz(s.kafes, dokulecekKurulum(s), s.alasim, s.sph, nullptr);
    const SphDolumSonuc& r = s.sphSonuc;
    ASSERT_TRUE(r.sphSonucu);
    const SphSureTahmini t =
        sphSureTahmini(s, s.kafes.hucreBoyu, double(metalKalipYuzu(s.kafes)), sphAdimMaliyeti());
    const double kosuPartikulAdim = double(r.adimSayisi) * r.ortalamaPartikul;
    const double tahminPartikulAdim = t.adim * t.ortalamaPartikul;
    const std::string neden = fmt::format(
        "tahmin {:.0f} adim, {:.0f} partikul, {:.3g} partikul-adim, {:.3f} s, bitis {}; kosu {} adim, {} "
        "partikul, {:.3g} partikul-adim, {:.3f} s, bitis {}, teslim {:.4f} / {:.4f} kg",
        t.adim, t.partikul, tahminPartikulAdim, t.zaman, int(t.bitis), r.adimSayisi, r.partikulSayisi,
        kosuPartikulAdim, r.bitisAni, int(r.bitis), r.kutle, r.dokulenKutle);
    // Nothing the run left behind in the process moves the estimate.
    EXPECT_EQ(t.saniye, once.saniye) << neden;
    EXPECT_EQ(t.adim, once.adim) << neden;
    EXPECT_EQ(t.partikul, once.partikul) << neden;
    const std::pair<double, double> ciftler[] = {{t.adim, double(r.adimSayisi)},
                                                 {t.partikul, double(r.partikulSayisi)},
                                                 {tahminPartikulAdim, kosuPartikulAdim}};
    for (const auto& [tahmin, kosu] : ciftler) {
      EXPECT_GT(tahmin, kosu / 2.0) << neden;
      EXPECT_LT(tahmin, 2.0 * kosu) << neden;
    }
  }
}

}  // namespace
}  // namespace zerka::dokum

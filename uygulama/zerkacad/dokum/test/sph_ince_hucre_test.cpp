// Castings fed from the side and from below at fine cells, set up as the casting window sets them
// up (the body's lattice at the resolution typed, one inlet with the metal the cavity takes over the
// suggested pouring time) and filled by particles through the simulation's own filling run: every
// step holds the guard, and the run reaches its end with its result.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>

#include "kafes_fikstur.h"
#include "zerka/cekirdek/donusum.h"
#include "zerka/dokum/dokum_simulasyonu.h"
#include "zerka/dokum/dolum_ozeti.h"
#include "zerka/dokum/malzeme.h"
#include "zerka/dokum/sph_dolum.h"
#include "zerka/dokum/yolluk_tasarimi.h"
#include "zerka/geometri/islemler.h"

namespace zerka::dokum {
namespace {

geometri::BrepGovde yerlestir(const geometri::BrepGovde& g, Vec3<double> merkez) {
  DonusumBilesen d;
  d.konum = merkez;
  return geometri::donustur(g, d);
}

// A wheel: a disc Ø120 × 10 on z = 0, a hub Ø40 × 40 and a bore Ø16.
geometri::BrepGovde tekerlek() {
  geometri::BrepGovde g = yerlestir(geometri::silindirOlustur(60, 10), {0, 0, 5});
  g = geometri::birlestir(g, yerlestir(geometri::silindirOlustur(20, 40), {0, 0, 20}));
  return geometri::cikar(g, yerlestir(geometri::silindirOlustur(8, 50), {0, 0, 20}));
}

// An L bracket: a base 120 × 60 × 6 on z = 0 and an upright 6 × 60 × 60 at its +x end.
geometri::BrepGovde braket() {
  const geometri::BrepGovde g = yerlestir(geometri::kutuOlustur(120, 60, 6), {0, 0, 3});
  return geometri::birlestir(g, yerlestir(geometri::kutuOlustur(6, 60, 60), {57, 0, 30}));
}

// A cup Ø60 × 48 with an open top of 4 mm cells, its 6 mm floor one cell thick, its wall from
// `icYaricap` out (24 mm: 6 mm walls), and the inlet of 12 mm up through the middle of its floor
// with the metal it takes over 1 s.
VoxelKafes alttanKupa(double icYaricap) {
  return test::kafesYap(17, 17, 14, 4.0, [icYaricap](int x, int y, int z) {
    const double u = (x + 0.5) * 4.0 - 33.0, v = (y + 0.5) * 4.0 - 33.0, w = (z + 0.5) * 4.0 - 3.0;
    const double r2 = u * u + v * v;
    if (w < 0.0 || w > 48.0 || r2 > 30.0 * 30.0) return false;
    return w < 6.0 || r2 >= icYaricap * icYaricap;
  });
}
DokumGiris kupaGirisi() {
  DokumGiris g;
  g.konum = {33.0f, 33.0f, 3.0f};
  g.yon = {0, 0, 1};
  g.kutleOto = 1;
  g.sure = 1.0;
  g.cap = 12.0;
  return g;
}

// The runs stopped "Dolum kararsız" before the end set here: the plate at step 795 (t = 1.309 s),
// particles thrown off its ceiling at the inlet faster than its bound (0.54 m/s); the wheel at
// step 2,142 (t = 2.724 s), a particle placed beside the pool at the rim inlet thrown off at
// 0.93 m/s against 0.92; the bracket at step 823 (t = 1.085 s), 0.62 m/s against 0.57.
// Resolution 72 gives 5 mm cells on the plate (one cell thick) and 3 mm on the wheel, 54 gives
// 4 mm on the bracket. The plate runs to its default end, as the window runs it: with the push of
// an inlet from below into a one-layer section raised for the walls' share of the density it
// stopped "Dolum kararsız" at step 873 (t = 1.563 s, 0.54 m/s against 0.54), though its cavity
// stands wholly under the inlet's head and there is nothing to lift; it now fills.
TEST(SphInceHucre, YandanVeAlttanGirisKorumaIcindeBiter) {
  const struct {
    const char* ad;
    geometri::BrepGovde govde;
    bool demir;  // grey iron at 1350 °C, else the default aluminium
    Vec3<float> konum, yon;
    double cap;    // inlet, mm
    double bitis;  // simulated end, s (0: the default)
    uint32_t cozunurluk;
    double hucre;  // mm
  } durumlar[] = {
      {"plaka 200 x 100 x 8, alttan",
       yerlestir(geometri::kutuOlustur(200, 100, 8), {0, 0, 4}),
       false,
       {0.0f, 0.0f, 0.0f},
       {0, 0, 1},
       20.0,
       0.0,
       72,
       5.0},
      {"tekerlek, kenardan",
       tekerlek(),
       true,
       {42.43f, -42.43f, 5.0f},
       {-0.7071f, 0.7071f, 0},
       20.0,
       2.8,
       72,
       3.0},
      {"L braket, alttan", braket(), false, {-30.0f, 0.0f, 0.0f}, {0, 0, 1}, 16.0, 1.2, 54, 4.0},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    DokumSimulasyonu s(1);
    s.sphDolum = true;
    s.cozunurluk = d.cozunurluk;
    if (d.demir) {
      s.alasim = alasimGG25();
      s.fdm.dokumSicakligi = 1350.0;
    }
    ASSERT_TRUE(s.kafesHazirla(d.govde));
    ASSERT_NEAR(s.kafes.hucreBoyu, d.hucre, 1e-9);
    DokumGiris g;
    g.konum = d.konum;
    g.yon = d.yon;
    g.cap = d.cap;
    g.kutleOto = 1;
    s.kurulum.girisler = {g};
    s.kurulum.girisler[0].sure = dokumSuresiOner(s.alasim, otomatikGirisKutlesi(s), 0.0);
    s.sph.bitisZamani = d.bitis;
    const bool tamam = s.dolumCalistir(nullptr);
    const SphDolumSonuc& r = s.sphSonuc;
    EXPECT_EQ(r.kararsizlik, "");
    if (!tamam) {
      ADD_FAILURE() << "the filling gave no result";
      continue;
    }
    if (d.bitis > 0.0) {
      EXPECT_EQ(r.bitis, SPH_BITIS_SURE) << int(r.bitis);
      EXPECT_GE(r.bitisAni, d.bitis);
    } else {
      EXPECT_TRUE(r.bitis == SPH_BITIS_DOLDU || r.bitis == SPH_BITIS_SEVIYEDE ||
                  r.bitis == SPH_BITIS_TIKANDI || r.bitis == SPH_BITIS_SURE)
          << int(r.bitis);
    }
    EXPECT_LE(r.enerjiOrani, 1.05);
    EXPECT_LE(r.mekanikEnerji, 1.05 * r.girenEnerji);
    EXPECT_LE(r.azamiHiz, SPH_HIZ_KATI * r.hizSiniri);
    EXPECT_LE(r.dilimHizi, r.azamiHiz);
    // The bound by hand: 1.5 √(v² + 2gh), h the inlet's height over the bottom of the cavity's
    // lowest cells, from where the inlet places its metal (within a particle of its point).
    const VoxelKafes& k = s.kafes;
    double taban = 1e300;
    for (uint32_t z = 0; z < k.nz; ++z)
      for (uint32_t y = 0; y < k.ny; ++y)
        for (uint32_t x = 0; x < k.nx; ++x)
          if (k.iceriMi(k.indeks(x, y, z)))
            taban = std::min(taban, k.hucreMerkezi(x, y, z).z - 0.5 * k.hucreBoyu);
    const double h = std::max(0.0, (d.konum.z - taban) * 0.001), v = r.girisHizi, pay = 0.004;
    EXPECT_GE(r.hizSiniri, 1.5 * std::sqrt(v * v + 2.0 * 9.81 * std::max(h - pay, 0.0)));
    EXPECT_LE(r.hizSiniri, 1.5 * std::sqrt(v * v + 2.0 * 9.81 * (h + pay)));
    EXPECT_GT(r.partikulSayisi, 500u);
  }
}

// A cup Ø80 × 100, wall and floor 5 mm, aluminium at 3 mm cells, fed at its floor from the side:
// the particles (Ø3.3 mm) are larger than the cells and every core cell but 52 lies on the mould.
// The inlet's speed lifts the metal to z ≈ 35 mm. By 1.2 s the run had ended full at 0.965 s with a
// sixth of its metal in and every one of its 5,080 core cells wet up to the rim (z = 99.5 mm): the
// cells on the mould counted as left short by the particles wherever they were. Now no cell over
// the level (and the cell it cuts) is wet, the cup is not full, and the run goes on to its end.
TEST(SphInceHucre, InceCidarliFincanYalnizMetalinOlduguYerdeIslanir) {
  geometri::BrepGovde govde = yerlestir(geometri::silindirOlustur(40, 100), {0, 0, 50});
  govde = geometri::cikar(govde, yerlestir(geometri::silindirOlustur(35, 100), {0, 0, 55}));
  DokumSimulasyonu s(1);
  s.sphDolum = true;
  s.cozunurluk = 60;
  ASSERT_TRUE(s.kafesHazirla(govde));
  ASSERT_NEAR(s.kafes.hucreBoyu, 3.0, 1e-9);
  DokumGiris g;
  g.konum = {40.0f, 0.0f, 2.5f};
  g.yon = {-1.0f, 0.0f, 0.0f};
  g.cap = 20.0;
  g.kutleOto = 1;
  s.kurulum.girisler = {g};
  s.kurulum.girisler[0].sure = dokumSuresiOner(s.alasim, otomatikGirisKutlesi(s), 0.0);
  s.sph.bitisZamani = 1.2;
  ASSERT_TRUE(s.dolumCalistir(nullptr));
  const SphDolumSonuc& r = s.sphSonuc;
  EXPECT_EQ(r.kararsizlik, "");
  const VoxelKafes& k = s.kafes;
  // Particles larger than the cells: their radius from the metal poured, 5,000 at most.
  EXPECT_GT(2.0 * std::cbrt(r.kutle / s.alasim.yogunluk / r.partikulSayisi / 0.8), k.hucreBoyuM());
  // The level by hand: the inlet's height and v²/2g of the speed it pours at.
  const double seviye = 2.5 + r.girisHizi * r.girisHizi / (2.0 * 9.81) * 1000.0;
  EXPECT_NEAR(r.basmaSeviyesi, seviye, 0.05 * k.hucreBoyu);
  EXPECT_LT(seviye, 50.0);
  const test::SeviyeSayimi say = test::seviyeSay(k, s.dolum.varisZamani, seviye + k.hucreBoyu);
  const uint32_t cekirdek = say.cekirdek, islak = say.islak, ustIslak = say.ustIslak;
  const double enYuksek = say.enYuksekIslak;
  EXPECT_EQ(ustIslak, 0u) << "highest wet cell at z = " << enYuksek << " mm";
  EXPECT_GT(enYuksek, seviye - 2.0 * k.hucreBoyu);
  EXPECT_LT(islak, cekirdek / 2);
  // Not full with a part of its metal in: the run goes on to its end and says what it delivered.
  EXPECT_LT(r.kutle, 0.5 * r.kurulumKutlesi);
  EXPECT_NE(int(r.bitis), int(SPH_BITIS_DOLDU)) << sphBitisMetni(r);
  EXPECT_GE(r.bitisAni, 1.2);
  EXPECT_TRUE(s.dolum.eksikDolum || sphBasmaSinirli(r));
  EXPECT_NE(
      sphTeslimSatiri(r).find(fmt::format("teslim edilen {:.2f} / {:.2f} kg", r.kutle, r.kurulumKutlesi)),
      std::string::npos)
      << sphTeslimSatiri(r);
}

// A hollow box 70 × 50 × 40, walls and floor 8 mm, of 5 mm cells, fed from the side at its floor
// with the metal it takes, its inlet's head over its top. With particles between half a cell and a
// cell, a cell counted its metal by the particle centres in it: in the full box scores of cells held
// none and stayed dry, each then a misrun: at 0.88 of a cell 121 of its 760 core cells, the run
// going on to its end time (2.11 s); at 0.74, 6, the run standing blocked. Now the box ends full
// with no cell dry and no misrun.
TEST(SphInceHucre, DoluKutudaKuruHucreKalmaz) {
  const VoxelKafes kutu = test::kafesYap(16, 12, 10, 5.0, [](int x, int y, int z) {
    const double u = (x + 0.5) * 5.0 - 5.0, v = (y + 0.5) * 5.0 - 5.0, w = (z + 0.5) * 5.0 - 5.0;
    if (u < 0.0 || u > 70.0 || v < 0.0 || v > 50.0 || w < 0.0 || w > 40.0) return false;
    return !(u > 8.0 && u < 62.0 && v > 8.0 && v < 42.0 && w > 8.0);
  });
  for (const double yaricap : {2.2, 1.85}) {  // particles of 0.88 and 0.74 of a cell
    SCOPED_TRACE(yaricap);
    DokumSimulasyonu s(1);
    s.sphDolum = true;
    s.kafes = kutu;
    s.sph.partikulYaricapi = yaricap;
    DokumGiris g;
    g.konum = {75.0f, 30.0f, 9.0f};
    g.yon = {-1.0f, 0.0f, 0.0f};
    g.kutleOto = 1;
    g.sure = 1.0733;
    g.cap = 8.0;
    s.kurulum.girisler = {g};
    const std::clock_t c0 = std::clock();
    ASSERT_TRUE(s.dolumCalistir(nullptr));
    const double cpu = double(std::clock() - c0) / CLOCKS_PER_SEC;
    const SphDolumSonuc& r = s.sphSonuc;
    const test::SeviyeSayimi say = test::seviyeSay(s.kafes, s.dolum.varisZamani, 1e300);
    const std::string neden = fmt::format(
        "{}, {} of {} cells dry, teslim {:.4f} / {:.4f} kg, {} steps, {:.1f} s CPU", sphBitisMetni(r),
        say.altKuru, say.cekirdek, r.kutle, r.kurulumKutlesi, r.adimSayisi, cpu);
    EXPECT_EQ(r.kararsizlik, "");
    EXPECT_EQ(r.basmaUstuHucre, 0u);
    EXPECT_EQ(int(r.bitis), int(SPH_BITIS_DOLDU)) << neden;
    EXPECT_EQ(say.altKuru, 0u) << neden;
    EXPECT_EQ(dolmayanHucre(s.kafes, s.dolum), 0u) << neden;
    EXPECT_FALSE(s.dolum.eksikDolum) << neden;
  }
}

// A cup Ø60 × 48 with 6 mm walls and an open top, of 4 mm cells (its floor one cell thick), fed up
// through the middle of its floor by an inlet of 12 mm with the metal it takes over 1 s. While the
// inlet pushed its metal up, a particle in the floor beside the disc, 8 mm off its axis, reached
// 1.01 m/s against the bound of 0.90 m/s at step 827 (t = 0.671 s), halving the step did not hold
// it, and the run stopped "Dolum kararsız" with no result. Now it runs to its end within the guard.
TEST(SphInceHucre, AlttanKupaKorumaIcindeBiter) {
  DokumSimulasyonu s(1);
  s.sphDolum = true;
  s.kafes = alttanKupa(24.0);
  s.kurulum.girisler = {kupaGirisi()};
  const std::clock_t c0 = std::clock();
  const SphDolumSonuc r = sphDolumCoz(s.kafes, dokulecekKurulum(s), s.alasim, s.sph, nullptr);
  const double cpu = double(std::clock() - c0) / CLOCKS_PER_SEC;
  const std::string neden =
      fmt::format("{}, {} steps, t = {:.3f} s, teslim {:.4f} / {:.4f} kg, {:.1f} s CPU", sphBitisMetni(r),
                  r.adimSayisi, r.bitisAni, r.kutle, r.kurulumKutlesi, cpu);
  EXPECT_EQ(r.kararsizlik, "") << neden;
  ASSERT_TRUE(r.sphSonucu) << neden;
  EXPECT_NE(int(r.bitis), int(SPH_BITIS_KARARSIZ)) << neden;
  EXPECT_LE(r.enerjiOrani, 1.05);
  EXPECT_LE(r.mekanikEnerji, 1.05 * r.girenEnerji);
  EXPECT_LE(r.azamiHiz, SPH_HIZ_KATI * r.hizSiniri);
  EXPECT_LE(r.dilimHizi, r.azamiHiz);
  // The bound by hand: the inlet places its metal at the floor, the cavity's lowest point (within
  // a particle), so 1.5 v.
  const double v = r.girisHizi, h = 2.0 * std::cbrt(r.kutle / s.alasim.yogunluk / r.partikulSayisi / 0.8);
  EXPECT_GE(r.hizSiniri, 1.5 * v * (1.0 - 1e-9));
  EXPECT_LE(r.hizSiniri, 1.5 * std::sqrt(v * v + 2.0 * 9.81 * h));
}

// The share of its flow an inlet gets in under the cup's floor, one 4 mm cell deep. By hand: the
// walls keep 1.5 r off each face, so particles of r = 1 mm leave a room of 4 - 3 = 1 mm for a spacing
// of 2 r ∛0.8 = 1.857 mm, a share of 0.539; of r = 0.8 mm, 1.6 mm for 1.485 mm: a whole layer, all of
// it. An inlet 40° off up crosses the floor over 4 / cos 40° = 5.22 mm: at r = 1.2 mm a share of
// 0.73. Only an inlet pointing up (against gravity) is slowed; the inactive inlet takes no place.
TEST(SphInceHucre, TekKatmanAltindakiYukariGirisinPayi) {
  const VoxelKafes kupa = alttanKupa(24.0);
  const struct {
    const char* ad;
    Vec3<float> yon, yercekimi;
    double r;  // m
    double pay;
  } durumlar[] = {
      {"yukari, r 1 mm", {0, 0, 1}, {0, 0, -1}, 0.001, 1.0 / (2.0 * std::cbrt(0.8))},
      {"yukari, r 0.8 mm", {0, 0, 1}, {0, 0, -1}, 0.0008, 1.0},
      {"yukariya 40 derece egik",
       {0.643f, 0, 0.766f},
       {0, 0, -1},
       0.0012,
       (4.0 / 0.766 - 3.6) / (2.4 * std::cbrt(0.8))},
      {"yandan", {1, 0, 0}, {0, 0, -1}, 0.001, 1.0},
      {"asagi", {0, 0, -1}, {0, 0, -1}, 0.001, 1.0},
      {"yercekimi x boyunca", {0, 0, 1}, {-1, 0, 0}, 0.001, 1.0},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    DokumKurulum kurulum;
    kurulum.yercekimiYonu = d.yercekimi;
    DokumGiris kapali = kupaGirisi();
    kapali.aktif = 0;
    kapali.kutle = 0.1;
    DokumGiris g = kupaGirisi();
    g.yon = d.yon;
    g.kutle = 0.1;
    kurulum.girisler = {kapali, g};
    const std::vector<double> paylar = sphTavanPaylari(kupa, kurulum, d.r);
    ASSERT_EQ(paylar.size(), 1u);
    EXPECT_NEAR(paylar[0], d.pay, 0.06);
    // Without a lattice nothing is slowed.
    EXPECT_EQ(sphTavanPaylari(VoxelKafes{}, kurulum, d.r), std::vector<double>{1.0});
  }
}

// The pour ends with its slowest inlet: opening at 0.3 s and pouring 1 s at half its flow, it is in
// at 2.3 s, after the inlet pouring 2 s at its whole flow; a run left to its default end goes on
// to 1.5 × 2.3 + 0.5 s.
TEST(SphInceHucre, DokumBitisiYavaslayanGirisiSayar) {
  DokumKurulum kurulum;
  DokumGiris a, b, kapali;
  a.kutle = b.kutle = kapali.kutle = 0.1;
  a.gecikme = 0.3;
  a.sure = 1.0;
  b.sure = 2.0;
  kapali.aktif = 0;
  kapali.sure = 9.0;
  kurulum.girisler = {a, kapali, b};
  EXPECT_DOUBLE_EQ(sphDokumBitisi(kurulum, {0.5, 1.0}), 2.3);
  EXPECT_DOUBLE_EQ(sphDokumBitisi(kurulum, {1.0, 1.0}), 2.0);
  EXPECT_DOUBLE_EQ(sphVarsayilanBitis(sphDokumBitisi(kurulum, {0.5, 1.0})), 3.95);
}

// A floor or flange one cell layer thick around an inlet pointing up through it: the walls hold the
// particles about a radius and a half off each mould face, so the metal there is a sheet one particle
// thick under the mould, and the walls make half or more of each particle's density. The cup of the
// test above with its 6 mm floor at 4 mm cells, and a flange Ø100 × 10 with a hub Ø50 × 30 and a bore
// Ø30 at 7.5 mm cells fed up into the flange at r = 37 mm. Each stands full to its level: no cell under
// it dry, that metal delivered, none over it, within the guard, at the end time its settings leave
// open. The sheet slows the cup's inlet and the cup fills in about 2.3 s: an end of 1.5 times its pour
// plus 0.5 s (2 s) stopped it with 0.97 of its metal and 67 cells under the level dry, and the
// estimate had it stop there too.
TEST(SphInceHucre, AlttanTekKatmanTabanSeviyesineDolar) {
  const VoxelKafes kupa = alttanKupa(24.0);
  geometri::BrepGovde flans = geometri::birlestir(yerlestir(geometri::silindirOlustur(50, 10), {0, 0, 5}),
                                                  yerlestir(geometri::silindirOlustur(25, 30), {0, 0, 25}));
  flans = geometri::cikar(flans, yerlestir(geometri::silindirOlustur(15, 50), {0, 0, 20}));
  const struct {
    const char* ad;
    bool govdeden;  // the lattice from the flange's body at 24 cells, else the cup's
    Vec3<float> konum;
    double hucre;  // mm
  } durumlar[] = {
      {"kupa, 6 mm taban, 4 mm hucre", false, {33.0f, 33.0f, 3.0f}, 4.0},
      {"flans Ø100 x 10, 7.5 mm hucre", true, {37.0f, 0.0f, 0.0f}, 7.5},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    DokumSimulasyonu s(1);
    s.sphDolum = true;
    s.kafes = kupa;
    if (d.govdeden) {
      s.cozunurluk = 24;
      ASSERT_TRUE(s.kafesHazirla(flans));
    }
    const VoxelKafes& k = s.kafes;
    ASSERT_NEAR(k.hucreBoyu, d.hucre, 1e-9);
    DokumGiris g;
    g.konum = d.konum;
    g.yon = {0, 0, 1};
    g.cap = 12.0;
    g.kutleOto = 1;
    s.kurulum.girisler = {g};
    s.kurulum.girisler[0].sure = d.govdeden ? dokumSuresiOner(s.alasim, otomatikGirisKutlesi(s), 0.0) : 1.0;
    const std::clock_t c0 = std::clock();
    const SphDolumSonuc r = sphDolumCoz(k, dokulecekKurulum(s), s.alasim, s.sph, nullptr);
    const double cpu = double(std::clock() - c0) / CLOCKS_PER_SEC;
    ASSERT_TRUE(r.sphSonucu) << r.kararsizlik;
    // What the cells under the level hold at the particles' packing, each cell at its own.
    const double r0 = 0.5 * std::cbrt(r.kutle / s.alasim.yogunluk / r.partikulSayisi / 0.8);
    const double altMetal = r.basmaAltiKutle * sphSeviyeAltiDoluPayi(k, r0, {0.0, 0.0, 1.0}, r.basmaSeviyesi);
    const test::SeviyeSayimi say = test::seviyeSay(k, r.varisZamani, r.basmaSeviyesi);
    const std::string neden = fmt::format(
        "{}, t = {:.3f} s, {} steps, teslim {:.4f} kg of {:.4f} under the level ({:.3f}), {} of {} cells "
        "under it "
        "dry, energy {:.3f}, fastest {:.3f} / {:.3f} m/s, {:.1f} s CPU",
        sphBitisMetni(r), r.bitisAni, r.adimSayisi, r.kutle, altMetal, r.kutle / altMetal, say.altKuru,
        say.cekirdek - say.ust, r.enerjiOrani, r.azamiHiz, r.hizSiniri, cpu);
    EXPECT_EQ(r.kararsizlik, "") << neden;
    EXPECT_GT(r.basmaUstuHucre, 0u) << neden;
    EXPECT_TRUE(r.bitis == SPH_BITIS_DOLDU || r.bitis == SPH_BITIS_SEVIYEDE) << neden;
    EXPECT_EQ(say.altKuru, 0u) << neden;
    EXPECT_GE(r.kutle, 0.95 * altMetal) << neden;
    // No metal stands over the level (the row it cuts aside).
    EXPECT_EQ(test::seviyeSay(k, r.varisZamani, r.basmaSeviyesi + 0.5 * k.hucreBoyu).ustIslak, 0u) << neden;
    // The guard.
    EXPECT_LE(r.enerjiOrani, 1.05) << neden;
    EXPECT_LE(r.mekanikEnerji, 1.05 * r.girenEnerji) << neden;
    EXPECT_LE(r.azamiHiz, SPH_HIZ_KATI * r.hizSiniri) << neden;
    // The estimate, with the same end time, has the run end full or blocked too, not at its end.
    const SphSureTahmini t = sphSureTahmini(s, k.hucreBoyu, double(metalKalipYuzu(k)), 1e-6);
    EXPECT_TRUE(t.bitis == SPH_BITIS_DOLDU || t.bitis == SPH_BITIS_SEVIYEDE)
        << "estimate: " << int(t.bitis) << " at " << t.zaman << " s; run: " << neden;
  }
}

// The cup of the tests above with its 6 mm floor (one cell) and thicker walls: inner radius 20 or
// 18 mm instead of 24. Its particles are larger against the floor's gap, so the walls leave half
// the inlet's disc points and the inlet places its first few up to 4 % over rest density, next to
// each other in a sheet one particle thick under the mould. The density solve drove that out
// within one step, throwing them sideways: "Dolum kararsız" at step 2 with 1.09 and 1.14 times the
// energy that came in, more at every halving of the step. With inner radius 16 a particle in the
// floor beside the disc, pressed 5 % over rest by one placed next to it, was pushed off along the
// floor over three steps: "Dolum kararsız" at step 186 (t = 0.080 s), 1.87 m/s against the bound of
// 1.85. The end is set at 0.5 s: the faults showed within the first tenth of a second.
TEST(SphInceHucre, KalinCidarliAlttanKupaIlkAdimlardaEnerjiKazanmaz) {
  for (const double ic : {20.0, 18.0, 16.0}) {
    SCOPED_TRACE(fmt::format("ic yaricap {} mm", ic));
    DokumSimulasyonu s(1);
    s.sphDolum = true;
    s.sph.bitisZamani = 0.5;
    s.kafes = alttanKupa(ic);
    s.kurulum.girisler = {kupaGirisi()};
    const SphDolumSonuc r = sphDolumCoz(s.kafes, dokulecekKurulum(s), s.alasim, s.sph, nullptr);
    const std::string neden = fmt::format(
        "{}, {} steps, t = {:.3f} s, teslim {:.4f} / {:.4f} kg, energy {:.3f}, fastest {:.3f} / {:.3f} m/s",
        sphBitisMetni(r), r.adimSayisi, r.bitisAni, r.kutle, r.dokulenKutle, r.enerjiOrani, r.azamiHiz,
        r.hizSiniri);
    EXPECT_EQ(r.kararsizlik, "") << neden;
    ASSERT_TRUE(r.sphSonucu) << neden;
    EXPECT_NE(int(r.bitis), int(SPH_BITIS_KARARSIZ)) << neden;
    EXPECT_NEAR(r.bitisAni, 0.5, 0.01) << neden;
    EXPECT_LE(r.enerjiOrani, 1.05) << neden;
    EXPECT_LE(r.mekanikEnerji, 1.05 * r.girenEnerji) << neden;
    EXPECT_LE(r.azamiHiz, SPH_HIZ_KATI * r.hizSiniri) << neden;
    // The metal goes on coming in: by 0.5 s the inlet has placed hundreds of particles.
    EXPECT_GT(r.partikulSayisi, 200u) << neden;
  }
}

}  // namespace
}  // namespace zerka::dokum

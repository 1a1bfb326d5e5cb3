// The particle filling pours the metal the cavity takes and stops once the cavity is full: the
// automatic inlet mass against the volumes of a box and a cylinder, a run through the casting
// model on a small box, and the time estimate against what that run did.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kafes_fikstur.h"
#include "zerka/dokum/dokum_simulasyonu.h"
#include "zerka/dokum/dolum_ozeti.h"
#include "zerka/dokum/kesin_moduller.h"
#include "zerka/dokum/sonuc_alanlari.h"
#include "zerka/dokum/sph_dolum.h"
#include "zerka/dokum/yolluk_tasarimi.h"
#include "zerka/geometri/islemler.h"

namespace zerka::dokum {
namespace {

// One inlet at the top of the cast, pouring down, with the automatic mass.
DokumGiris otoGiris(const DokumSimulasyonu& s, double sure) {
  DokumGiris g;
  g.konum = ustYuzeyNoktasi(s.kafes, s.kurulum.yercekimiYonu);
  g.yon = s.kurulum.yercekimiYonu;
  g.kutleOto = 1;
  g.sure = sure;
  g.cap = 6.0;
  return g;
}

// The casting window's default case: a 60 mm box at the default resolution, one inlet as the
// window adds it (on the top face, the default diameter, the automatic mass and the pouring time
// suggested for it), filled by particles.
bool pencereVarsayilani(DokumSimulasyonu& s) {
  s.sphDolum = true;
  if (!s.kafesHazirla(geometri::kutuOlustur(60, 60, 60))) return false;
  s.kurulum.girisler = {otoGiris(s, 1.0)};
  s.kurulum.girisler[0].cap = DokumGiris{}.cap;
  s.kurulum.girisler[0].sure = dokumSuresiOner(s.alasim, otomatikGirisKutlesi(s), 0.0);
  return true;
}

TEST(OtomatikKutle, KutuVeSilindirKavitesi) {
  const struct Durum {
    const char* ad;
    geometri::BrepGovde govde;
    double hacim;  // mm³, by hand
    uint32_t cozunurluk;
    double tolerans;  // share: the cell centres against the curved wall; 0 for the box's bounds
  } durumlar[] = {
      {"kutu 30×20×10", geometri::kutuOlustur(30, 20, 10), 30.0 * 20.0 * 10.0, 30, 0.0},
      {"silindir r10 h20", geometri::silindirOlustur(10, 20), std::numbers::pi * 100.0 * 20.0, 60, 0.03},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    DokumSimulasyonu s(1);
    s.cozunurluk = d.cozunurluk;
    // Before the lattice the cavity is unknown: the inlet keeps its stored mass.
    s.kurulum.girisler = {DokumGiris{}};
    s.kurulum.girisler[0].kutleOto = 1;
    EXPECT_LT(otomatikGirisKutlesi(s), 0.0);
    EXPECT_EQ(dokulecekKurulum(s).girisler[0].kutle, 5.0);

    ASSERT_TRUE(s.kafesHazirla(d.govde));
    const double kutle = d.hacim * 1e-9 * s.alasim.yogunluk;
    // The cells whose centres lie in the cast, at the alloy's density: the body's volume within
    // half a cell of each face for the box, within the wall's share for the cylinder.
    const ModulAnalizi m = modulHesapla(s.kafes);
    ASSERT_TRUE(m.gecerli);
    EXPECT_NEAR(kaviteKutlesi(s.kafes, s.alasim), m.hacim * 1e-9 * s.alasim.yogunluk, 1e-12 * kutle);
    const double h = s.kafes.hucreBoyu;
    if (d.tolerans > 0.0) {
      EXPECT_NEAR(kaviteKutlesi(s.kafes, s.alasim), kutle, d.tolerans * kutle);
    } else {
      EXPECT_GT(kaviteKutlesi(s.kafes, s.alasim), (30 - h) * (20 - h) * (10 - h) * 1e-9 * s.alasim.yogunluk);
      EXPECT_LT(kaviteKutlesi(s.kafes, s.alasim), (30 + h) * (20 + h) * (10 + h) * 1e-9 * s.alasim.yogunluk);
    }
    EXPECT_DOUBLE_EQ(otomatikGirisKutlesi(s), kaviteKutlesi(s.kafes, s.alasim));
    EXPECT_DOUBLE_EQ(dokulecekKurulum(s).girisler[0].kutle, kaviteKutlesi(s.kafes, s.alasim));

    // An inlet with a set mass pours it; the automatic ones share what is left of the cavity.
    DokumGiris elle;
    elle.kutle = 0.2 * kutle;
    s.kurulum.girisler = {elle, DokumGiris{}, DokumGiris{}};
    s.kurulum.girisler[1].kutleOto = s.kurulum.girisler[2].kutleOto = 1;
    const DokumKurulum k = dokulecekKurulum(s);
    EXPECT_DOUBLE_EQ(k.girisler[0].kutle, 0.2 * kutle);
    EXPECT_DOUBLE_EQ(k.girisler[1].kutle, 0.5 * (kaviteKutlesi(s.kafes, s.alasim) - 0.2 * kutle));
    EXPECT_DOUBLE_EQ(k.girisler[2].kutle, k.girisler[1].kutle);
    // More set metal than the cavity takes leaves nothing for the automatic inlets.
    s.kurulum.girisler[0].kutle = 2.0 * kutle;
    EXPECT_DOUBLE_EQ(otomatikGirisKutlesi(s), 0.0);
  }
}

// A feeder on the cast is metal the pour must fill too.
TEST(OtomatikKutle, BesleyiciKaviteyeKatilir) {
  DokumSimulasyonu s(1);
  s.cozunurluk = 40;
  ASSERT_TRUE(s.kafesHazirla(geometri::kutuOlustur(40, 40, 10)));
  const double parca = kaviteKutlesi(s.kafes, s.alasim);
  DokumBesleyici b;
  b.konum = {0.0f, 0.0f, 5.0f};
  b.cap = 16.0;
  b.yukseklik = 20.0;
  s.kurulum.besleyiciler = {b};
  ASSERT_TRUE(s.kafesHazirla(geometri::kutuOlustur(40, 40, 10)));
  const double besleyici = std::numbers::pi * 64.0 * 20.0 * 1e-9 * s.alasim.yogunluk;
  EXPECT_NEAR(kaviteKutlesi(s.kafes, s.alasim) - parca, besleyici, 0.1 * besleyici);
}

// A 12 mm cube at 6 cells poured from the top: the run stops when every cavity cell holds metal
// and the metal in it is about what the cavity takes, having poured about the cavity's metal, and
// the estimate before it told its size. The jet splashes: every cell is wet, and metal touches
// the inlet, with three quarters of that metal in; the run goes on until the rest has come.
TEST(OtomatikKutle, DolumKaviteDoluncaDurur) {
  DokumSimulasyonu s(1);
  s.cozunurluk = 6;
  s.sphDolum = true;
  s.sph.viskozite = 0.00001;
  const geometri::BrepGovde govde = geometri::kutuOlustur(12, 12, 12);
  ASSERT_TRUE(s.kafesHazirla(govde));
  s.kurulum.girisler = {otoGiris(s, 0.3)};
  const double kavite = kaviteKutlesi(s.kafes, s.alasim);
  ASSERT_GT(kavite, 0.0);

  const SphSureTahmini t =
      sphSureTahmini(s, s.kafes.hucreBoyu, double(metalKalipYuzu(s.kafes)), sphAdimMaliyeti());
  ASSERT_TRUE(t.gecerli);
  // The particles keep a radius off the walls: the cavity is full with the share of its metal
  // they reach, poured at an even rate over 0.3 s divided by the share of the set-up's flow the
  // inlet's disc carries at its speed: its 3 × 3 points (6 mm over a spacing of 1.8 mm, rounded)
  // of 0.8 (2r)³ a layer 2r apart carry 9 · 0.8 (2r)² of its 9π mm².
  const double yaricap = 0.25 * s.kafes.hucreBoyuM();
  const double dolu = sphDoluPayi(s.kafes, yaricap);
  EXPECT_GT(dolu, 0.6);
  const double akis = 9 * 0.8 * 4e6 * yaricap * yaricap / (9.0 * std::numbers::pi);
  EXPECT_NEAR(sphDiskAkisPayi(s.kurulum.girisler[0], yaricap), akis, 1e-12);
  EXPECT_EQ(t.akisPaylari, std::vector<double>{sphDiskAkisPayi(s.kurulum.girisler[0], yaricap)});
  EXPECT_NEAR(t.zaman, dolu * 0.3 / akis, 1e-6);

  ASSERT_TRUE(s.dolumCalistir(nullptr));
  const SphDolumSonuc& r = s.sphSonuc;
  EXPECT_EQ(r.bitis, SPH_BITIS_DOLDU) << sphBitisMetni(r);
  EXPECT_EQ(s.dolum.doluHucre, s.dolum.metalHucre);
  EXPECT_FALSE(s.dolum.eksikDolum);
  // The inlet places no particle that would press the pool rising to it, so the last of the metal
  // waits at the inlet while the pool settles: what was poured by then is up to 40 % over.
  EXPECT_NEAR(r.dokulenKutle, dolu * kavite, 0.4 * dolu * kavite);
  EXPECT_GE(r.kutle, 0.88 * dolu * kavite);
  EXPECT_LT(r.bitisAni, 1.5 * 0.3 + 0.5);  // well before the end time
  EXPECT_EQ(sphBitisMetni(r), fmt::format("Durdu: kalıp doldu (t = {:.2f} s)", r.bitisAni));

  // The estimate before the run, against the run.
  EXPECT_NEAR(t.zaman, r.bitisAni, 0.3 * r.bitisAni);
  EXPECT_NEAR(t.partikul, double(r.partikulSayisi), 0.3 * r.partikulSayisi);
  EXPECT_NEAR(t.duvar, double(r.sinirPartikulSayisi), 0.01 * r.sinirPartikulSayisi);
  EXPECT_GT(t.adim, 0.5 * double(r.adimSayisi));
  EXPECT_LT(t.adim, 2.0 * double(r.adimSayisi));
}

// A column 24 × 24 × 80 of 4 mm cells fed with the cavity's metal from the side 6 mm over its
// floor, or in the middle of its floor pointing up: the inlet's speed lifts the metal v²/2g over
// it, well short of the column's top. Under the pool the inlet keeps pouring with its head's
// pressure until the pool reaches the level; the run pours what the part under it holds, ends
// with its pool at the level, and says so with the level and the figures; the cells over the
// level are out of the inlet's reach, not a misrun. The side inlet stopped at the pool's first
// touch: 0.0153 kg delivered, the pool a cell and a half under the level. The floor inlet did too
// (0.0154 kg, 36 dry cells under the level); pushing its pool with the head's pressure all the way
// lifted the metal over the level (2 wet cells over it, 0.0177 kg, run to its end time). The fast
// filling of the same set-up filled the whole column.
TEST(OtomatikKutle, AlcakYanGirisBasmaYuksekliginiSoyler) {
  // The floor inlet's pouring time is 1 s times the share of its Ø12 mm circle's flow its disc
  // carries (5 × 5 points of 1.13 mm radius, the 21 within the circle: 0.757), as the estimate
  // tells it: at the set-up's 0.54 m/s it pours for 1 s. The push from below hangs on its speed:
  // over 1.0 s, at 0.41 m/s, its pool stood blocked at 0.46 s with 0.73 of the metal under its
  // level, and at 0.4502 m/s at 0.54 s with 0.72, where at 0.4500 m/s it stood at its level.
  const struct Durum {
    const char* ad;
    Vec3<float> konum, yon;
    bool akisPayiyla;
  } durumlar[] = {
      {"yandan, tabandan 6 mm", {4.0f, 16.0f, 10.0f}, {1.0f, 0.0f, 0.0f}, false},
      {"tabanin ortasindan yukari", {16.0f, 16.0f, 4.0f}, {0.0f, 0.0f, 1.0f}, true},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    DokumSimulasyonu s(1);
    s.sphDolum = true;
    s.kafes = test::kafesYap(8, 8, 22, 4.0, [](int x, int y, int z) {
      return x >= 1 && x <= 6 && y >= 1 && y <= 6 && z >= 1 && z <= 20;
    });
    DokumGiris g;
    g.konum = d.konum;
    g.yon = d.yon;
    g.kutleOto = 1;
    g.cap = 12.0;
    g.sure = 1.0;
    s.kurulum.girisler = {g};
    if (d.akisPayiyla) {
      const SphSureTahmini t =
          sphSureTahmini(s, s.kafes.hucreBoyu, double(metalKalipYuzu(s.kafes)), SPH_ADIM_KALIBRASYONU);
      ASSERT_EQ(t.akisPaylari.size(), 1u);
      ASSERT_NEAR(t.akisPaylari[0], 0.757, 0.001);
      s.kurulum.girisler[0].sure = t.akisPaylari[0];
    }
    ASSERT_TRUE(s.dolumCalistir(nullptr));
    const SphDolumSonuc& r = s.sphSonuc;
    const VoxelKafes& k = s.kafes;
    // By hand: the level over the inlet's disc (a particle radius off the face the inlet sits on),
    // the core cells over it and the metal they take.
    const double r0 = std::cbrt(r.kutle / s.alasim.yogunluk / r.partikulSayisi / 0.8) / 2.0;
    const double seviye =
        d.konum.z + 1000.0 * r0 * d.yon.z + r.girisHizi * r.girisHizi / (2.0 * 9.81) * 1000.0;
    const test::SeviyeSayimi say = test::seviyeSay(k, s.dolum.varisZamani, seviye);
    const uint32_t ust = say.ust, cekirdek = say.cekirdek, ustIslak = say.ustIslak, altKuru = say.altKuru;
    const double enYuksek = say.enYuksekIslak;
    EXPECT_NEAR(r.basmaSeviyesi, seviye, 0.05 * k.hucreBoyu);
    EXPECT_EQ(r.basmaUstuHucre, ust);
    EXPECT_GT(ust, cekirdek / 2);
    EXPECT_NEAR(r.basmaAltiKutle + r.basmaUstuKutle, cekirdek * k.hucreHacmi() * s.alasim.yogunluk,
                1e-9 * r.basmaUstuKutle);
    // The metal rises to the level the head lifts it to and no higher: every cell under it wet,
    // none over it; the run delivers what the part under the level holds at the particles' packing
    // (each core cell under the level at its own share; the cell the level cuts counts by its
    // share), and ends once that part is as full as a full cavity counts with its inlets refusing
    // metal (0.9 of that share): its pool at the level. The floor's row packs less than the rows over
    // it, and it weighs more in the part under the level than in the whole column: 0.78 against 0.80
    // for the side inlet's particles (0.28 of a cell).
    EXPECT_EQ(ustIslak, 0u);
    EXPECT_EQ(altKuru, 0u);
    EXPECT_GT(enYuksek, seviye - k.hucreBoyu);
    const double ulasilir = r.basmaAltiKutle * sphSeviyeAltiDoluPayi(k, r0, {0.0, 0.0, 1.0}, r.basmaSeviyesi);
    EXPECT_LE(r.kutle, 1.05 * ulasilir);
    EXPECT_GE(r.kutle, 0.85 * ulasilir) << r.kutle << " / " << ulasilir << " kg";
    EXPECT_LT(r.kutle, 0.5 * r.kurulumKutlesi);
    // Within the guard: the push's work on the metal is what the head brings, no faster than the bound
    // but for spray.
    EXPECT_LE(r.enerjiOrani, 1.05);
    EXPECT_LT(r.azamiHiz, SPH_HIZ_KATI * r.hizSiniri);
    EXPECT_EQ(r.bitis, SPH_BITIS_SEVIYEDE) << sphBitisMetni(r);
    // Said with the level; the metal cells over it that stayed empty are out of the inlet's reach.
    EXPECT_TRUE(sphBasmaSinirli(r));
    const std::string duzey = fmt::format("z = {:.0f} mm", seviye);
    EXPECT_EQ(sphTeslimSatiri(r),
              fmt::format("⚠ Metal eksik döküldü: teslim edilen {:.2f} / {:.2f} kg — girişin "
                          "basma yüksekliği {}'ye kadar; üstündeki boşluk bu girişten dolamaz",
                          r.kutle, r.kurulumKutlesi, duzey));
    EXPECT_EQ(sphBitisMetni(r),
              fmt::format("Durdu: giriş daha fazla metal basamıyor — basma yüksekliği {}, üstü "
                          "dolamaz (t = {:.2f} s)",
                          duzey, r.bitisAni));
    uint32_t ustBos = 0;
    for (uint32_t z = 0; z < k.nz; ++z)
      for (uint32_t y = 0; y < k.ny; ++y)
        for (uint32_t x = 0; x < k.nx; ++x)
          ustBos += k.metalMi(k.indeks(x, y, z)) && k.hucreMerkezi(x, y, z).z > seviye ? 1 : 0;
    EXPECT_EQ(ulasilamayanHucre(s), ustBos);
    EXPECT_LE(dolmayanHucre(k, s.dolum) - ulasilamayanHucre(s), dolmayanHucre(k, s.dolum) / 10);
    // The fast filling of the same set-up counts the same head: the level by hand, the cells over it
    // empty and out of reach, every cell under it filled (it filled the whole column and said full).
    const double parcacikSeviyesi = r.basmaSeviyesi;
    s.sphDolum = false;
    ASSERT_TRUE(s.dolumCalistir(nullptr));
    EXPECT_TRUE(s.dolum.erisimSinirli);
    EXPECT_NEAR(s.dolum.erisimSeviyesi, seviye, 0.05 * k.hucreBoyu);
    EXPECT_NEAR(s.dolum.erisimSeviyesi, parcacikSeviyesi, 1e-9 * parcacikSeviyesi);
    EXPECT_TRUE(s.dolum.eksikDolum);
    const test::SeviyeSayimi hizli = test::seviyeSay(k, s.dolum.varisZamani, s.dolum.erisimSeviyesi);
    EXPECT_EQ(hizli.ustIslak, 0u);
    EXPECT_EQ(hizli.altKuru, 0u);
    EXPECT_EQ(ulasilamayanHucre(s), ustBos);
    EXPECT_EQ(dolmayanHucre(k, s.dolum), ustBos);
  }
}

// The casting window's default: a 60 mm box at the default resolution, one inlet as the window
// adds it (on the top face, the automatic mass, the suggested pouring time). The run pours until
// the box is full, at the allowance's particle size: an estimate of two minutes at most.
TEST(OtomatikKutle, VarsayilanPencereDurumuKisaSurer) {
  DokumSimulasyonu s(1);
  ASSERT_TRUE(pencereVarsayilani(s));
  const double kutle = otomatikGirisKutlesi(s);
  EXPECT_NEAR(kutle, 216e-6 * s.alasim.yogunluk, 0.15 * 216e-6 * s.alasim.yogunluk);
  const SphSureTahmini t =
      sphSureTahmini(s, s.kafes.hucreBoyu, double(metalKalipYuzu(s.kafes)), SPH_ADIM_KALIBRASYONU);
  ASSERT_TRUE(t.gecerli);
  // Full by the end of the pour: the set-up's time over the share of its flow the disc carries.
  ASSERT_EQ(t.akisPaylari.size(), 1u);
  EXPECT_LE(t.zaman, s.kurulum.girisler[0].sure / t.akisPaylari[0] + 1e-9);
  EXPECT_LE(t.partikul, SPH_OTOMATIK_PARTIKUL * 1.000001);
  EXPECT_LT(t.saniye, 120.0);
}

// The arrival-time filling pours an automatic inlet's mass as the particle filling does: the
// cavity's metal over the pouring time, so the mould fills when the pour ends. It poured the mass
// the inlet kept from before (5 kg here) and filled a 12 mm cube in a fraction of the pour.
TEST(OtomatikKutle, HizliDolumOtomatikKutleyiDoker) {
  DokumSimulasyonu s(1);
  s.cozunurluk = 6;
  s.sphDolum = false;
  ASSERT_TRUE(s.kafesHazirla(geometri::kutuOlustur(12, 12, 12)));
  s.kurulum.girisler = {otoGiris(s, 1.6)};
  s.kurulum.girisler[0].kutle = 5.0;
  ASSERT_TRUE(s.dolumCalistir(nullptr));
  EXPECT_FALSE(s.dolum.eksikDolum);
  EXPECT_GT(s.dolum.dolumSuresi, 0.9 * 1.6);
  EXPECT_LE(s.dolum.dolumSuresi, 1.6 + 1e-9);
}

// Without an active inlet the arrival-time filling pours through a sprue sized for the cavity. By
// hand: a 50 mm cube of AlSi7Mg (ten 5 mm cells a side) holds 125 cm³, 0.335 kg; poured in
// 2.4·√0.335 = 1.389 s that is 0.0900 L/s, which passes 0.5 m/s (the critical speed) through
// Ø15.14 mm: a Ø16 mm sprue, 0.448 m/s through it. The mould fills as the pour ends, at 1.389 s;
// the unsized top cell, pouring without a flow, filled it in 0.25 s. On a named inlet cell the
// sprue is the same.
TEST(OtomatikGiris, KupIcinDokumAgzi) {
  DokumSimulasyonu s(1);
  s.kafes = test::kafesYap(12, 12, 12, 5.0, [](int x, int y, int z) {
    return x >= 1 && x <= 10 && y >= 1 && y <= 10 && z >= 1 && z <= 10;
  });
  const OtomatikGiris o = otomatikGiris(s);
  ASSERT_TRUE(o.gecerli);
  EXPECT_NEAR(o.kutle, 0.335, 1e-9);
  EXPECT_NEAR(o.sure, 1.38910, 1e-5);
  EXPECT_NEAR(o.debi, 8.9986e-5, 1e-9);
  EXPECT_EQ(o.cap, 16.0);
  EXPECT_NEAR(o.hiz, 0.44755, 1e-5);
  EXPECT_EQ(o.kritikHiz, 0.5);
  EXPECT_EQ(o.hucre, s.kafes.enUstMetalHucre({0.0, 0.0, -1.0}));
  ASSERT_TRUE(s.dolumCalistir(nullptr));
  EXPECT_FALSE(s.dolum.eksikDolum);
  EXPECT_NEAR(s.dolum.dolumSuresi, 1.38910, 1e-5);

  s.girisHucresi = int32_t(s.kafes.indeks(5, 5, 5));
  const OtomatikGiris elle = otomatikGiris(s);
  EXPECT_EQ(elle.hucre, uint32_t(s.girisHucresi));
  EXPECT_EQ(elle.cap, o.cap);
  ASSERT_TRUE(s.dolumCalistir(nullptr));
  EXPECT_NEAR(s.dolum.dolumSuresi, 1.38910, 1e-5);
  // No lattice, no sprue.
  EXPECT_FALSE(otomatikGiris(DokumSimulasyonu(2)).gecerli);
}

// The window's default box over its first 0.4 s: the metal falls up to the box height, so the CFL
// step is 0.5 · 0.4 · d / v with v = sqrt(2 g h) plus the pouring speed (about 0.45 m/s: the
// inlet's flow through its disc of particles); the run stays within twice that many steps. The
// solvers' warm start re-applied stiffness a short step needed over a longer next one, the kick
// sped particles up and the step shrank to a tenth.
TEST(OtomatikKutle, IlikBaslangicZamanAdiminiKucultmez) {
  DokumSimulasyonu s(1);
  ASSERT_TRUE(pencereVarsayilani(s));
  s.sph.bitisZamani = 0.4;
  ASSERT_TRUE(s.dolumCalistir(nullptr));
  const SphDolumSonuc& r = s.sphSonuc;
  ASSERT_EQ(r.bitis, SPH_BITIS_SURE) << sphBitisMetni(r);
  // Stopped by the time limit with cells unreached: the line says how many, and why.
  const uint32_t ulasmayan = dolmayanHucre(s.kafes, s.dolum);
  ASSERT_GT(ulasmayan, 0u);
  EXPECT_EQ(sphBitisMetni(r, ulasmayan)
                .rfind(fmt::format("Durdu: süre sınırı (t = {:.2f} s) — {} hücreye metal ulaşmadı: ",
                                   r.bitisAni, ulasmayan),
                       0),
            0u)
      << sphBitisMetni(r, ulasmayan);
  // The particle spacing of the run: the automatic radius for the metal poured.
  const double hucre = s.kafes.hucreBoyuM();
  const double V = otomatikGirisKutlesi(s) / s.alasim.yogunluk;
  const double d =
      2.0 * sphPartikulYaricapi(s.sph, hucre, std::min(V, s.dolum.metalHucre * hucre * hucre * hucre));
  const double v = std::sqrt(2.0 * 9.81 * 0.06) + 0.5;
  const double adim = 0.4 / (0.5 * 0.4 * d / v);
  EXPECT_LT(double(r.adimSayisi), 2.0 * adim) << d << " m, " << adim << " adim";
}

// A wall 24 × 2 × 24 mm standing on its edge, poured down onto the middle of its top with its
// exact metal, on a lattice of 2 mm cells (the wall one cell thick, as thick as the part) and of
// 4 mm cells (one cell thick, twice the part): the coarse lattice's cells hold more than the
// casting's metal, and the cells over the metal it leaves dry are the lattice's, not a misrun. The
// verdict was that of any dry cell under the level: "⚠ Eksik dolum (misrun)". A pour of half the
// wall's metal on the coarse lattice leaves cells dry that the lattice does not explain: a misrun,
// still said.
TEST(OtomatikKutle, KafesinKalinDuvariEksikDolumSayilmaz) {
  constexpr double KESIN = 24.0 * 2.0 * 24.0;  // mm³
  const double yogunluk = DokumSimulasyonu(1).alasim.yogunluk;
  const struct {
    const char* ad;
    double hucre;  // mm
    uint32_t n;    // cells along the wall and up it
    double kutle;  // kg; 0: the exact casting's metal (automatic)
    bool kuruVar;  // cells left dry under the level
    bool misrun;   // the verdict
  } durumlar[] = {
      {"2 mm, kesin metal", 2.0, 12, 0.0, false, false},
      {"4 mm, kesin metal", 4.0, 6, 0.0, true, false},
      {"4 mm, yarim metal", 4.0, 6, 0.5 * KESIN * 1e-9 * yogunluk, true, true},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    DokumSimulasyonu s(1);
    s.sphDolum = true;
    s.sph.partikulYaricapi = 0.5;
    s.sph.viskozite = 0.00001;
    const uint32_t n = d.n;
    s.kafes = test::kafesYap(n + 2, 3, n + 2, d.hucre, [n](int x, int y, int z) {
      return x >= 1 && x <= int(n) && y == 1 && z >= 1 && z <= int(n);
    });
    DokumGiris g;
    g.konum = {float(d.hucre * (1.0 + 0.5 * n)), float(1.5 * d.hucre), float(d.hucre * (n + 1))};
    g.yon = {0.0f, 0.0f, -1.0f};
    g.kutle = d.kutle;
    g.kutleOto = d.kutle > 0.0 ? 0 : 1;
    g.sure = 0.3;
    g.cap = 2.0;
    s.kurulum.girisler = {g};
    // The exact bodies' volume, as the casting system measures it from the part.
    s.kesinDokumHacmi = KESIN;
    s.kesinHacimImzasi = gatingImzasi(s.kurulum);
    const double kesin = KESIN * 1e-9 * s.alasim.yogunluk;
    ASSERT_TRUE(s.dolumCalistir(nullptr));
    const SphDolumSonuc& r = s.sphSonuc;
    const EksikDolumKarari k = eksikDolumKarari(s);
    const std::string neden = fmt::format(
        "{}; teslim {:.5f} / {:.5f} kg, kavite {:.5f}, alir {:.5f}, kuru {} ({:.5f} kg), kafes {:.5f} kg",
        sphBitisMetni(r), r.kutle, r.kurulumKutlesi, r.kaviteMetali, r.kaviteAlir, k.kuru, k.kuruAlir,
        kaviteKutlesi(s.kafes, s.alasim));
    EXPECT_NEAR(r.kurulumKutlesi, d.kutle > 0.0 ? d.kutle : kesin, 1e-9) << neden;
    EXPECT_EQ(k.kuru > 0, d.kuruVar) << neden;
    EXPECT_EQ(k.kuru > 0 && !k.kafesPayi, d.misrun) << neden;
    if (k.kuru == 0) continue;
    // The figures compared: the metal delivered against the exact casting's, and the metal in the
    // cavity against what its wet cells hold.
    EXPECT_NEAR(k.kesin, kesin, 1e-9) << neden;
    EXPECT_EQ(k.teslim, r.kutle);
    EXPECT_EQ(k.alir, r.kaviteAlir);
    EXPECT_GT(k.kuruAlir, 0.0);
    EXPECT_LT(k.kuruAlir, k.alir);
    if (!d.misrun) {
      // The coarse lattice holds more than the casting's metal: that is why cells stay dry.
      EXPECT_GT(k.alir, kesin) << neden;
      EXPECT_EQ(kafesPayiMetni(k).rfind(
                    fmt::format("Kuru kalan {} hücre kafesin payı, eksik dolum değil", k.kuru), 0),
                0u);
    } else {
      EXPECT_EQ(kafesPayiMetni(k), "");
    }
  }
}

}  // namespace
}  // namespace zerka::dokum

#include "zerka/dokum/sph_gpu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

#include "ortak_baglam.h"
#include "sph_fikstur.h"
#include "zerka/dokum/sph_dolum.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka::dokum {
namespace {

class SphGpu : public zerka::test::OrtakBaglamTesti {};

double doluOran(const SphDolumSonuc& s) { return s.metalHucre ? double(s.doluHucre) / s.metalHucre : 0.0; }

TEST_F(SphGpu, HazirVeAygitKaybi) {
  EXPECT_TRUE(sphGpuHazirMi(*vb_));
  VulkanBaglam kayip;
  kayip.aygitNesnesi().aygitKaybedildi("test", VK_ERROR_DEVICE_LOST);
  EXPECT_FALSE(sphGpuHazirMi(kayip));
  SphGpuCozucu c(kayip);
  EXPECT_FALSE(c.hazir());
  EXPECT_EQ(c.hata(), "GPU aygıtı kayıp — CPU SPH'e düşülüyor.");
  const test::Kavite k;
  const SphDolumSonuc s = sphDolumGpuCoz(kayip, k.kafes, k.kurulum, Alasim{}, k.ayar, nullptr);
  EXPECT_FALSE(s.gecerli);
  EXPECT_EQ(s.varisZamani, std::vector<double>(k.kafes.hucreSayisi(), -1.0));
}

// The filled fraction of the GPU and the CPU fillings of the cavity agree within 0.1 of the
// metal cells. (Halfway through the pouring they differ more: the CPU fluid splashes up from the
// floor, the position-based GPU fluid settles.) The inlet pours from above through the CPU
// emission, which places metal only where it stays near rest density: the GPU run's metal stands
// within what its cells take, and its result is used.
TEST_F(SphGpu, DolulukCpuIleUyumlu) {
  const test::Kavite k;
  {
    const SphDolumAyar ayar = k.ayar;
    std::vector<std::string> metinler;
    SphGpuCozucu gc(*vb_);
    const SphDolumSonuc g = gc.coz(k.kafes, k.kurulum, Alasim{}, ayar, [&](double, const char* m) {
      metinler.push_back(m);
      return true;
    });
    EXPECT_GT(gc.cekirdekKutlesi(), 0.0);
    EXPECT_LE(gc.cekirdekKutlesi(), SPH_GPU_SIKISMA_PAYI * gc.alabilirKutle());
    const SphDolumSonuc c = sphDolumCoz(k.kafes, k.kurulum, Alasim{}, ayar, nullptr);
    ASSERT_TRUE(g.gecerli);
    ASSERT_TRUE(c.gecerli);
    ASSERT_FALSE(metinler.empty());
    EXPECT_EQ(metinler[0], "SPH dolum (GPU)");
    EXPECT_EQ(g.adimSayisi % 8, 0u);
    EXPECT_NEAR(doluOran(g), doluOran(c), 0.1);
    EXPECT_GE(doluOran(g), 0.9);
    EXPECT_EQ(g.eksikDolum, g.doluHucre < g.metalHucre);
    ASSERT_FALSE(g.kareler.empty());
    EXPECT_EQ(g.kareler[0].ortalamaSicaklik, 700.0);
    EXPECT_EQ(g.sinirPartikulSayisi, 0u);
    EXPECT_EQ(g.sogukBirlesmeSayisi, 0u);
    EXPECT_EQ(g.enDusukCepheSicakligi, 700.0);
    for (uint32_t h = 0; h < k.kafes.hucreSayisi(); ++h) {
      if (g.varisZamani[h] >= 0.0) {
        EXPECT_EQ(g.cepheSicakligi[h], 700.0);
      }
      if (!k.kafes.metalMi(h)) {
        EXPECT_EQ(g.varisZamani[h], -1.0);
      }
    }
    EXPECT_NEAR(g.kutle, g.partikulSayisi * 0.8 * 0.004 * 0.004 * 0.004 * 2680.0, 1e-9);
    // Each path pours until its cavity is full, at most the inlet's mass; the delivered mass is
    // never above the poured one.
    EXPECT_EQ(c.bitis, SPH_BITIS_DOLDU);
    EXPECT_TRUE(g.bitis == SPH_BITIS_DOLDU || g.bitis == SPH_BITIS_DURDU) << int(g.bitis);
    EXPECT_LE(g.dokulenKutle, 0.03 * 1.02);
    EXPECT_LE(c.dokulenKutle, 0.03 * 1.02);
    EXPECT_GT(g.dokulenKutle, 0.5 * 0.03);
    EXPECT_LE(g.kutle, g.dokulenKutle + 1e-12);
    EXPECT_EQ(g.teslimEksik, teslimEksikMi(g.dokulenKutle, g.kutle));
    // Both keep the metal's energy against what the inlet brought in; neither makes any.
    for (const SphDolumSonuc* r : {&g, &c}) {
      EXPECT_GT(r->girenEnerji, 0.0);
      EXPECT_GE(r->enerjiOrani, 0.0);
      EXPECT_LE(r->enerjiOrani, 1.05);
      EXPECT_LE(r->mekanikEnerji, 1.05 * r->girenEnerji);
      EXPECT_GT(r->girisHizi, 0.0);
      EXPECT_LE(r->azamiHiz, SPH_HIZ_KATI * r->hizSiniri);
    }
    // Both are held to one bound, by hand: the disc a particle radius under the inlet at
    // z = 30 mm, 20 mm over the cavity's floor, at the CPU run's emission speed.
    EXPECT_EQ(g.tekrarlananAdim, 0u);
    EXPECT_NEAR(c.hizSiniri, 1.5 * std::sqrt(c.girisHizi * c.girisHizi + 2.0 * 9.81 * 0.020), 1e-6);
    EXPECT_NEAR(g.hizSiniri, c.hizSiniri, 1e-9);
  }
}

// The device runs the bucket pass's invocations in any order; two runs of one filling still agree
// to the last arrival time.
TEST_F(SphGpu, IkiKosuAyniSonucuVerir) {
  const test::Kavite k;
  const SphDolumSonuc a = SphGpuCozucu(*vb_).coz(k.kafes, k.kurulum, Alasim{}, k.ayar, nullptr);
  const SphDolumSonuc b = SphGpuCozucu(*vb_).coz(k.kafes, k.kurulum, Alasim{}, k.ayar, nullptr);
  ASSERT_TRUE(a.gecerli);
  ASSERT_TRUE(b.gecerli);
  EXPECT_EQ(a.adimSayisi, b.adimSayisi);
  EXPECT_EQ(a.doluHucre, b.doluHucre);
  EXPECT_EQ(a.partikulSayisi, b.partikulSayisi);
  EXPECT_EQ(a.varisZamani, b.varisZamani);
}

// A batch's eight substeps (12 passes each with the cavity's 4 pressure passes) in one
// submission, pass by pass and 5 passes at a time (submissions that end inside a substep): the
// same filling to the last arrival time.
TEST_F(SphGpu, GonderimBoyuSonucuDegistirmez) {
  const test::Kavite k;
  ASSERT_EQ(std::clamp<uint32_t>(k.ayar.basincIterasyonSiniri, 2, 4), 4u);
  constexpr uint32_t GECISLER = 8 * 12;
  auto coz = [&](uint32_t adim, uint32_t& gonderim) {
    SphGpuCozucu c(*vb_);
    c.gonderimOlceri().sabitle(adim);
    SphDolumSonuc s = c.coz(k.kafes, k.kurulum, Alasim{}, k.ayar, nullptr);
    EXPECT_EQ(c.gonderimOlceri().enBuyukAdim(), std::min(adim, GECISLER));
    gonderim = c.gonderimOlceri().gonderimSayisi();
    return s;
  };
  uint32_t butun = 0;
  const SphDolumSonuc a = coz(GECISLER, butun);
  ASSERT_TRUE(a.gecerli);
  ASSERT_GT(a.adimSayisi, 0u);
  EXPECT_EQ(butun * 8, a.adimSayisi);
  for (const uint32_t adim : {1u, 5u}) {
    uint32_t gonderim = 0;
    const SphDolumSonuc b = coz(adim, gonderim);
    ASSERT_TRUE(b.gecerli) << adim;
    EXPECT_EQ(gonderim, butun * ((GECISLER + adim - 1) / adim)) << adim;
    EXPECT_EQ(b.adimSayisi, a.adimSayisi) << adim;
    EXPECT_EQ(b.partikulSayisi, a.partikulSayisi) << adim;
    EXPECT_EQ(b.doluHucre, a.doluHucre) << adim;
    EXPECT_EQ(b.azamiHiz, a.azamiHiz) << adim;
    EXPECT_EQ(b.kareler.size(), a.kareler.size()) << adim;
    EXPECT_EQ(b.varisZamani, a.varisZamani) << adim;
  }
}

// A pouring inlet high above the mould: the particles in flight above the grid all fall into
// its top cells, far more than a cell's 64 slots. Which of them the slots keep must not depend
// on the order the device runs the bucket pass in: two runs agree to the last arrival time. Its
// disc stands out of the cavity, where the CPU emission places nothing: its own emitter pours the
// whole stream, 0.06 kg in 440 particles of 0.8 · (4 mm)³.
TEST_F(SphGpu, DoluKovaIkiKosudaAyni) {
  test::Kavite k;
  k.kurulum = test::tekGiris({20, 20, 200}, 0.06, 0.2, 8.0);
  k.ayar.bitisZamani = 0.3;
  auto coz = [&] { return sphDolumGpuCoz(*vb_, k.kafes, k.kurulum, Alasim{}, k.ayar, nullptr); };
  const SphDolumSonuc a = coz();
  ASSERT_TRUE(a.gecerli);
  ASSERT_GT(a.doluHucre, 0u);
  EXPECT_EQ(a.partikulSayisi, 440u);
  for (int i = 0; i < 3; ++i) {
    const SphDolumSonuc b = coz();
    ASSERT_TRUE(b.gecerli);
    EXPECT_EQ(b.partikulSayisi, a.partikulSayisi);
    EXPECT_EQ(b.azamiHiz, a.azamiHiz) << i;
    EXPECT_EQ(b.varisZamani, a.varisZamani) << i;
  }
}

TEST_F(SphGpu, ZamanAsimindaCpuyaDuser) {
  // A submission that cannot finish within its limit: the run reports the dispatch failure with
  // arrival times of -1 only, and nothing the GPU may still use is freed before it has finished.
  const test::Kavite k;
  SphGpuCozucu c(*vb_);
  ASSERT_TRUE(c.hazir());
  c.beklemeSiniriAyarla(1);
  const SphDolumSonuc s = c.coz(k.kafes, k.kurulum, Alasim{}, k.ayar, nullptr);
  EXPECT_FALSE(s.gecerli);
  EXPECT_FALSE(c.hazir());
  EXPECT_EQ(c.hata(), "GPU SPH dispatch başarısız — CPU'ya düşülüyor.");
  EXPECT_EQ(s.varisZamani, std::vector<double>(k.kafes.hucreSayisi(), -1.0));
  EXPECT_TRUE(s.kareler.empty());
  // A solver that is not ready returns at once.
  EXPECT_FALSE(c.coz(k.kafes, k.kurulum, Alasim{}, k.ayar, nullptr).gecerli);
}

// A cavity of 3 x 3 x `kat` cells of 8 mm (the fixture's, taller) with its one inlet moved and
// turned, pouring `kutle` kg over `sure` s.
test::Kavite yonluKavite(int kat, Vec3<float> konum, Vec3<float> yon, double kutle, double sure) {
  test::Kavite k;
  k.kafes = test::kafesYap(5, 5, kat + 2, 8.0, [kat](int x, int y, int z) {
    return x >= 1 && x <= 3 && y >= 1 && y <= 3 && z >= 1 && z <= kat;
  });
  DokumGiris& g = k.kurulum.girisler[0];
  g.konum = konum;
  g.yon = yon;
  g.kutle = kutle;
  g.sure = sure;
  return k;
}

// Inlets the pool rises over (pointing sideways or up, more than 45° off the pouring direction)
// pour on the GPU with the CPU filling's emission: a point goes in where the metal leaves room,
// else waits. Where their head stands over the cavity's top, the GPU filling solves the set-up
// itself (it was left to the CPU before): it holds its guard, fills the cells the CPU filling fills
// (within the agreement test's 0.1), leaves no cell over the head's level wet, and reports the
// head, the speed bound and the metal poured and delivered the way the CPU run does.
TEST_F(SphGpu, YandanVeAsagidanDokenGirisGpudaCozulur) {
  const struct {
    const char* ad;
    int kat;
    Vec3<float> konum, yon;
    double kutle, sure;
    bool ustten;  // a second inlet pouring down beside it
  } durumlar[] = {
      {"yandan", 3, {8, 20, 12}, {1, 0, 0}, 0.03, 0.2, false},
      {"aşağıdan", 3, {20, 20, 8}, {0, 0, 1}, 0.03, 0.2, false},
      {"yandan, altı kat", 6, {8, 20, 12}, {1, 0, 0}, 0.06, 0.4, false},
      {"aşağıdan, altı kat", 6, {20, 20, 8}, {0, 0, 1}, 0.06, 0.4, false},
      {"dikeyden 60°", 3, {20, 20, 30}, {0.866f, 0, -0.5f}, 0.03, 0.2, false},
      {"yandan, üstten dökenin yanında", 3, {8, 20, 12}, {1, 0, 0}, 0.03, 0.2, true},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    test::Kavite k = yonluKavite(d.kat, d.konum, d.yon, d.kutle, d.sure);
    if (d.ustten) {
      k.kurulum.girisler.push_back(
          test::tekGiris({20, 20, 8.0f * d.kat + 6}, d.kutle, d.sure, 8.0).girisler[0]);
    }
    SphGpuCozucu gc(*vb_);
    const SphDolumSonuc g = gc.coz(k.kafes, k.kurulum, Alasim{}, k.ayar, nullptr);
    const SphDolumSonuc c = sphDolumCoz(k.kafes, k.kurulum, Alasim{}, k.ayar, nullptr);
    EXPECT_EQ(gc.hata(), "");
    ASSERT_TRUE(g.gecerli);
    ASSERT_TRUE(c.gecerli);
    EXPECT_GT(g.adimSayisi, 0u);
    EXPECT_EQ(g.bitis, SPH_BITIS_DOLDU) << int(g.bitis);
    EXPECT_EQ(c.bitis, SPH_BITIS_DOLDU) << int(c.bitis);
    EXPECT_NEAR(doluOran(g), doluOran(c), 0.1);
    EXPECT_GE(doluOran(g), 0.9);
    // The guard held: the metal's energy within 5 % of what the inlets brought in, every particle
    // within the speed bound, the same bound and head as the CPU run's.
    EXPECT_GT(g.girenEnerji, 0.0);
    EXPECT_LE(g.enerjiOrani, 1.05);
    EXPECT_LE(g.mekanikEnerji, 1.05 * g.girenEnerji);
    EXPECT_LE(g.azamiHiz, SPH_HIZ_KATI * g.hizSiniri);
    EXPECT_NEAR(g.hizSiniri, c.hizSiniri, 1e-9);
    EXPECT_NEAR(g.basmaSeviyesi, c.basmaSeviyesi, 1e-9);
    // No wet cell's centre over the level (an inlet pouring from above reaches every cell).
    const uint32_t nx = k.kafes.nx, ny = k.kafes.ny;
    for (uint32_t h = 0; h < k.kafes.hucreSayisi() && !d.ustten; ++h)
      if (g.varisZamani[h] >= 0.0) {
        EXPECT_LE(k.kafes.hucreMerkezi(h % nx, h / nx % ny, h / (nx * ny)).z, g.basmaSeviyesi) << h;
      }
    // Poured is every disc point due, also those that waited; delivered at most that, at most the
    // inlets' mass.
    double kurulum = 0.0;
    for (const DokumGiris& gi : k.kurulum.girisler) kurulum += gi.kutle;
    EXPECT_GT(g.kutle, 0.0);
    EXPECT_LE(g.kutle, g.dokulenKutle + 1e-12);
    EXPECT_LE(g.dokulenKutle, 1.02 * kurulum);
    EXPECT_EQ(g.teslimEksik, teslimEksikMi(g.dokulenKutle, g.kutle));
  }
}

// Both GPU emissions pour at the set-up's speed (Q / πr², the set-up row's) over the time their
// disc's points take to pour the set-up's metal, as the CPU run does: 10 g into the fixture's
// cavity through discs of 3 × 3 particles of 2 mm, which carry 1.21 and 0.87 of the flow of the
// 11 and 13 mm circles. The speed is the row's to rounding, and the metal poured the set-up's
// within one disc layer, as the CPU run's of the same set-up.
TEST_F(SphGpu, GirisKurulumHiziylaKutlesiniDoker) {
  const Alasim a;
  const double kutle = 0.01, sure = 0.2, d = 0.004;
  for (const double cap : {11.0, 13.0})
    for (const bool kalipta : {false, true}) {
      SCOPED_TRACE(testing::Message() << "cap " << cap << " mm" << (kalipta ? ", kalıpta" : ""));
      test::Kavite k;
      if (kalipta) k.kurulum.girisler[0].konum.z = 36.0f;
      k.kurulum.girisler[0].kutle = kutle;
      k.kurulum.girisler[0].sure = sure;
      k.kurulum.girisler[0].cap = cap;
      SphGpuCozucu gc(*vb_);
      const SphDolumSonuc g = gc.coz(k.kafes, k.kurulum, a, k.ayar, nullptr);
      const SphDolumSonuc c = sphDolumCoz(k.kafes, k.kurulum, a, k.ayar, nullptr);
      ASSERT_TRUE(g.gecerli) << g.kararsizlik;
      ASSERT_TRUE(c.gecerli);
      const double rm = 0.5 * cap * 0.001;
      const double satir = kutle / a.yogunluk / sure / (std::numbers::pi * rm * rm);
      EXPECT_NEAR(g.girisHizi, satir, 1e-6 * satir);
      EXPECT_NEAR(c.girisHizi, satir, 1e-6 * satir);
      const double katman = 9 * 0.8 * d * d * d * a.yogunluk;
      EXPECT_NEAR(g.dokulenKutle, kutle, katman);
      EXPECT_NEAR(g.dokulenKutle, c.dokulenKutle, katman);
    }
}

// A GPU filling whose metal stands denser in the cavity than its cells take at rest density (with
// the particles' packing) is not used: the caller runs the CPU filling and tells why, with the
// figures. By hand, the fixture's 3 x 3 x 3 cells of 8 mm with particles of 2 mm radius: per axis
// shares 0.75, 1, 0.75 (a wall gap of a radius on each mould face), (2.5 / 3)³ of 13.824 cm³ of
// aluminium at 2680 kg/m³ take 0.02144 kg. Every inlet pours through the CPU emission, which
// places metal within 5 % of rest density: those runs are used. An emitter that places every
// point of the top inlet whatever is there (dogrudanYayimAyarla) puts all 220 particles of
// 0.8 · (4 mm)³ it pours, 0.0302 kg (the inlet's 0.03 kg in whole layers of its 4 disc points),
// into those cells, 1.41 times what they take; the CPU filling of the same set-up delivers
// 0.0193 kg into the same cells.
TEST_F(SphGpu, SikismisGpuSonucuKullanilmaz) {
  const struct {
    const char* ad;
    test::Kavite k;
    bool dogrudan, kullanilir;
  } durumlar[] = {
      {"üstten", test::Kavite{}, false, true},
      {"yandan", yonluKavite(3, {8, 20, 12}, {1, 0, 0}, 0.03, 0.2), false, true},
      {"üstten, her noktayı koyan yayım", test::Kavite{}, true, false},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    SphGpuCozucu gc(*vb_);
    gc.dogrudanYayimAyarla(d.dogrudan);
    const SphDolumSonuc ham = gc.coz(d.k.kafes, d.k.kurulum, Alasim{}, d.k.ayar, nullptr);
    ASSERT_TRUE(ham.gecerli);
    EXPECT_NEAR(gc.alabilirKutle(), 1.3824e-5 * 2680.0 * std::pow(2.5 / 3.0, 3), 1e-9);
    EXPECT_NEAR(gc.cekirdekKutlesi(), ham.kutle, 1e-12);  // every particle in the cavity
    std::string neden;
    const SphDolumSonuc s = sphDolumGpuCoz(gc, d.k.kafes, d.k.kurulum, Alasim{}, d.k.ayar, nullptr, &neden);
    EXPECT_EQ(s.gecerli, d.kullanilir);
    if (d.kullanilir) {
      EXPECT_LE(ham.kutle, SPH_GPU_SIKISMA_PAYI * gc.alabilirKutle());
      EXPECT_EQ(neden, "");
      EXPECT_EQ(s.varisZamani, ham.varisZamani);
      continue;
    }
    EXPECT_NEAR(ham.kutle, 220 * 0.8 * 0.004 * 0.004 * 0.004 * 2680.0, 1e-9);
    EXPECT_EQ(
        neden,
        "GPU parçacık dolumu kullanılmadı, dolum CPU'da çözüldü: metal 0.0302 kg, hücreleri 0.0214 kg alır — "
        "durgun yoğunluğun 1.41 katına sıkışmış (sınır 1.25)");
    EXPECT_EQ(s.varisZamani, std::vector<double>(d.k.kafes.hucreSayisi(), -1.0));
    EXPECT_TRUE(s.kareler.empty());
    EXPECT_EQ(s.kutle, 0.0);
    // The CPU filling the caller runs instead keeps the metal within what its wet cells take.
    const SphDolumSonuc c = sphDolumCoz(d.k.kafes, d.k.kurulum, Alasim{}, d.k.ayar, nullptr);
    ASSERT_TRUE(c.gecerli);
    double alir = 0.0;
    const uint32_t nx = d.k.kafes.nx, ny = d.k.kafes.ny;
    for (uint32_t h = 0; h < d.k.kafes.hucreSayisi(); ++h)
      if (c.varisZamani[h] >= 0.0)
        alir += d.k.kafes.hucreHacmi() * 2680.0 *
                sphHucreDoluPayi(d.k.kafes, 0.002, h % nx, h / nx % ny, h / (nx * ny));
    EXPECT_NEAR(alir, gc.alabilirKutle(), 1e-9);
    EXPECT_LE(c.kutle, SPH_GPU_SIKISMA_PAYI * alir);
  }
}

// A plate one cell of 8 mm thick with particles of 4 mm radius (a cell edge across): the walls
// leave a particle's centre no room across the plate, so its cells take nothing at rest density.
// The GPU run put metal there (the emitter that places every disc point does, its disc a smoothing
// length under the inlet) and refused its result after the fact, saying where the metal stood. The
// radius is refused before any particle now, with the section in front of the inlet and the radius
// that fits (8 mm over three), and the run gives no result.
TEST_F(SphGpu, ParcacikAlmayanHucrelerdekiMetalOkunurSoylenir) {
  test::Kavite k;
  k.kafes = test::kafesYap(
      5, 5, 3, 8.0, [](int x, int y, int z) { return x >= 1 && x <= 3 && y >= 1 && y <= 3 && z == 1; });
  k.kurulum = test::tekGiris({20, 20, 30}, 0.006, 0.1, 8.0);
  k.ayar.partikulYaricapi = 4.0;
  k.ayar.bitisZamani = 0.3;
  SphGpuCozucu gc(*vb_);
  gc.dogrudanYayimAyarla(true);
  std::string neden;
  const SphDolumSonuc s = sphDolumGpuCoz(gc, k.kafes, k.kurulum, Alasim{}, k.ayar, nullptr, &neden);
  EXPECT_EQ(gc.cekirdekKutlesi(), 0.0);
  EXPECT_FALSE(s.gecerli);
  EXPECT_FALSE(s.sphSonucu);
  EXPECT_EQ(s.varisZamani, std::vector<double>(k.kafes.hucreSayisi(), -1.0));
  EXPECT_EQ(s.kararsizlik,
            "Partikül yarıçapı 4.0 mm giriş 1'in önündeki kesite sığmaz: kesit 8.0 mm (kafeste 1.0 hücre), "
            "duvarlar partikül merkezlerini yüzeyden 1.5 r uzak tutar — en çok 2.6 mm (kesit / 3)");
}

// Where a sideways or upward inlet's head stands under the cavity's top, the pool has to stand at
// that level, which the GPU fluid does not hold: run anyway, it filled all 186 cells of the column
// below from the side, to the top cells' centres at 76 mm, inside its guard (energy 1.04 times
// what came in), where the CPU filling ends blocked with 111 wet and none over 44 mm; from below
// it broke the guard in its first batch (1.12 times). So the set-up is left to the CPU filling
// before any GPU work, saying which inlet and where the level stands. By hand: the inlet of Ø8 mm
// pours 0.1 kg of aluminium (2680 kg/m³) over 0.75 s, 4.975e-5 m³/s, at the set-up's speed
// 4.975e-5 / (π · 0.004²) = 0.990 m/s, whose head v²/2g = 49.9 mm stands over the disc's centre
// (z = 12 mm sideways; a particle radius, 2 mm, over the floor at 8 mm upwards), under the top at
// 72 mm. An inlet 45° off pours from above and runs.
TEST_F(SphGpu, SeviyesiBoslukIcindeKalanGirisCpuyaBirakilir) {
  const struct {
    const char* ad;
    Vec3<float> konum, yon;
    bool ikinci;         // behind an inlet pouring down, which does not lift the other's level
    const char* seviye;  // the level the message names, mm; none: the GPU runs it
  } durumlar[] = {
      {"yandan", {8, 20, 12}, {1, 0, 0}, false, "61.9"},
      {"aşağıdan", {20, 20, 8}, {0, 0, 1}, false, "59.9"},
      {"ikinci giriş yandan", {8, 20, 12}, {1, 0, 0}, true, "61.9"},
      {"dikeyden 45°", {20, 20, 70}, {1, 0, -1}, false, nullptr},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    test::Kavite k = yonluKavite(8, d.konum, d.yon, 0.1, 0.75);
    if (d.ikinci)
      k.kurulum.girisler.insert(k.kurulum.girisler.begin(),
                                test::tekGiris({20, 20, 70}, 0.1, 0.75, 8.0).girisler[0]);
    k.ayar.bitisZamani = 0.05;
    const std::string hata = d.seviye ? "giriş " + std::to_string(d.ikinci ? 2 : 1) +
                                            " yandan ya da aşağıdan döküyor, havuz basma seviyesinde (" +
                                            d.seviye + " mm) durmalı"
                                      : "";
    SphGpuCozucu c(*vb_);
    const SphDolumSonuc s = c.coz(k.kafes, k.kurulum, Alasim{}, k.ayar, nullptr);
    EXPECT_EQ(c.hata(), hata);
    EXPECT_TRUE(c.hazir());
    if (d.seviye) {
      EXPECT_FALSE(s.gecerli);
      EXPECT_EQ(s.adimSayisi, 0u);
      EXPECT_EQ(s.varisZamani, std::vector<double>(k.kafes.hucreSayisi(), -1.0));
      std::string neden;
      EXPECT_FALSE(sphDolumGpuCoz(*vb_, k.kafes, k.kurulum, Alasim{}, k.ayar, nullptr, &neden).gecerli);
      EXPECT_EQ(neden, "GPU parçacık dolumu kullanılmadı, dolum CPU'da çözüldü: " + hata);
    } else {
      EXPECT_TRUE(s.gecerli);
      EXPECT_GT(s.adimSayisi, 0u);
    }
  }
}

// A run held to a bound it cannot keep (a fifth of the speed bound, under the speed the metal
// falls into the cavity with, more of its particles over it than spray): each batch that breaks it is taken
// again from the state before it with half its time step, eight times, and the run then gives up with the
// step, the place and the figures, and no result, so that the caller runs the CPU filling.
TEST_F(SphGpu, KorumayiTutamayanKosuSonucVermez) {
  const test::Kavite k;
  SphGpuCozucu c(*vb_);
  c.hizSiniriOlcegiAyarla(0.2);
  const SphDolumSonuc s = c.coz(k.kafes, k.kurulum, Alasim{}, k.ayar, nullptr);
  EXPECT_FALSE(s.gecerli);
  EXPECT_FALSE(s.sphSonucu);
  EXPECT_TRUE(c.hazir());
  EXPECT_EQ(s.bitis, SPH_BITIS_KARARSIZ);
  EXPECT_EQ(s.tekrarlananAdim, 8u);
  EXPECT_EQ(s.adimSayisi % 8, 0u);
  EXPECT_EQ(s.varisZamani, std::vector<double>(k.kafes.hucreSayisi(), -1.0));
  EXPECT_TRUE(s.kareler.empty());
  // The batch that broke the guard at 4 ms and was taken again down to 4 ms / 2^8: the batches
  // before it at 4 ms, eight steps each, and its own eight steps at the shortest time step.
  const double t = (s.adimSayisi - 8) * 0.004 + 8 * 0.004 / 256;
  EXPECT_NEAR(s.bitisAni, t, 1e-9);
  EXPECT_EQ(c.hata(), s.kararsizlik);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(
      s.kararsizlik, m,
      std::regex("Dolum kararsız: adım ([0-9]+), t = ([0-9.]+) s, \\(-?[0-9.]+, -?[0-9.]+, "
                 "-?[0-9.]+\\) mm: (?:sınırı aşan ([0-9]+) / ([0-9]+) partikül \\(en çok ([0-9]+)\\); en "
                 "hızlı partikül hızı ([0-9.]+) m/s, sınır ([0-9.]+) m/s|partikül hızı ([0-9.]+) "
                 "m/s, sınırın 2 katı ([0-9.]+) m/s \\(sınır ([0-9.]+) m/s\\)); zaman adımı "
                 "0.016 ms'ye kısaltıldı, yetmedi")))
      << s.kararsizlik;
  EXPECT_EQ(std::stoul(m[1].str()), s.adimSayisi);
  EXPECT_NEAR(std::stod(m[2].str()), t, 1e-4);
  // Either more particles over the bound than spray, or one past twice it.
  if (m[3].matched) {
    EXPECT_GT(std::stoul(m[3].str()), std::stoul(m[5].str()));
    EXPECT_LE(std::stoul(m[3].str()), std::stoul(m[4].str()));
    EXPECT_GT(std::stod(m[6].str()), std::stod(m[7].str()));
    EXPECT_NEAR(std::stod(m[7].str()), s.hizSiniri, 0.005);
  } else {
    EXPECT_GT(std::stod(m[8].str()), std::stod(m[9].str()));
    EXPECT_NEAR(std::stod(m[9].str()), SPH_HIZ_KATI * s.hizSiniri, 0.005);
    EXPECT_NEAR(std::stod(m[10].str()), s.hizSiniri, 0.005);
  }
}

}  // namespace
}  // namespace zerka::dokum

#include "zerka/dokum/sph_gpu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
// floor, the position-based GPU fluid settles.)
TEST_F(SphGpu, DolulukCpuIleUyumlu) {
  const test::Kavite k;
  {
    const SphDolumAyar ayar = k.ayar;
    std::vector<std::string> metinler;
    const SphDolumSonuc g = sphDolumGpuCoz(*vb_, k.kafes, k.kurulum, Alasim{}, ayar, [&](double, const char* m) {
      metinler.push_back(m);
      return true;
    });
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
      EXPECT_LE(r->azamiHiz, r->hizSiniri);
    }
    // The GPU run is held to the bound the CPU's rule gives its emitter, by hand: the disc 8 mm (a
    // kernel support) under the inlet at z = 30 mm, 14 mm over the cavity's floor.
    EXPECT_EQ(g.tekrarlananAdim, 0u);
    EXPECT_NEAR(g.hizSiniri, 1.5 * std::sqrt(g.girisHizi * g.girisHizi + 2.0 * 9.81 * 0.014), 1e-6);
  }
}

// The device runs the bucket pass's invocations in any order; two runs of one filling still agree
// to the last arrival time.
TEST_F(SphGpu, IkiKosuAyniSonucuVerir) {
  const test::Kavite k;
  const SphDolumSonuc a = sphDolumGpuCoz(*vb_, k.kafes, k.kurulum, Alasim{}, k.ayar, nullptr);
  const SphDolumSonuc b = sphDolumGpuCoz(*vb_, k.kafes, k.kurulum, Alasim{}, k.ayar, nullptr);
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
// on the order the device runs the bucket pass in: two runs agree to the last arrival time.
TEST_F(SphGpu, DoluKovaIkiKosudaAyni) {
  test::Kavite k;
  k.kurulum = test::tekGiris({20, 20, 200}, 0.06, 0.2, 8.0);
  k.ayar.bitisZamani = 0.3;
  auto coz = [&] { return sphDolumGpuCoz(*vb_, k.kafes, k.kurulum, Alasim{}, k.ayar, nullptr); };
  const SphDolumSonuc a = coz();
  ASSERT_TRUE(a.gecerli);
  ASSERT_GT(a.doluHucre, 0u);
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

// An inlet the pool rises over (pointing sideways or up, more than 45° off the pouring direction)
// would have the GPU emitter stack its layers onto the pool: such a set-up is left to the CPU
// filling before any GPU work, saying which inlet. The GPU run of the wheel poured at its rim
// left the metal with 1.47 times the energy its inlet brought in. An inlet 45° off pours from
// above and runs.
TEST_F(SphGpu, HavuzunOrttuguGirisCpuyaBirakilir) {
  const struct {
    const char* ad;
    Vec3<float> yon;
    bool ikinci;  // behind an inlet pouring down
    const char* hata;
  } durumlar[] = {
      {"yandan", {1, 0, 0}, false, "giriş 1 yandan ya da aşağıdan döküyor, havuz onu örter"},
      {"aşağıdan", {0, 0, 1}, false, "giriş 1 yandan ya da aşağıdan döküyor, havuz onu örter"},
      {"dikeyden 60°", {0.866f, 0, -0.5f}, false, "giriş 1 yandan ya da aşağıdan döküyor, havuz onu örter"},
      {"ikinci giriş yandan", {0, -1, 0}, true, "giriş 2 yandan ya da aşağıdan döküyor, havuz onu örter"},
      {"dikeyden 45°", {1, 0, -1}, false, ""},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    test::Kavite k;
    k.ayar.bitisZamani = 0.05;
    if (d.ikinci) k.kurulum.girisler.push_back(k.kurulum.girisler[0]);
    k.kurulum.girisler.back().yon = d.yon;
    SphGpuCozucu c(*vb_);
    const SphDolumSonuc s = c.coz(k.kafes, k.kurulum, Alasim{}, k.ayar, nullptr);
    EXPECT_EQ(c.hata(), d.hata);
    EXPECT_TRUE(c.hazir());
    if (*d.hata) {
      EXPECT_FALSE(s.gecerli);
      EXPECT_EQ(s.adimSayisi, 0u);
      EXPECT_EQ(s.varisZamani, std::vector<double>(k.kafes.hucreSayisi(), -1.0));
      std::string neden;
      EXPECT_FALSE(sphDolumGpuCoz(*vb_, k.kafes, k.kurulum, Alasim{}, k.ayar, nullptr, &neden).gecerli);
      EXPECT_EQ(neden, std::string("GPU parçacık dolumu kullanılmadı, dolum CPU'da çözüldü: ") + d.hata);
    } else {
      EXPECT_TRUE(s.gecerli);
      EXPECT_GT(s.adimSayisi, 0u);
    }
  }
}

// A run held to a bound it cannot keep (a fifth of the speed bound, under the speed the metal
// falls into the cavity with): each batch that breaks it is taken again from the state before it
// with half its time step, eight times, and the run then gives up with the step, the place and the
// figures, and no result, so that the caller runs the CPU filling.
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
  ASSERT_TRUE(
      std::regex_match(s.kararsizlik, m,
                       std::regex("Dolum kararsız: adım ([0-9]+), t = ([0-9.]+) s, \\(-?[0-9.]+, -?[0-9.]+, "
                                  "-?[0-9.]+\\) mm: partikül hızı ([0-9.]+) m/s, sınır ([0-9.]+) m/s; zaman "
                                  "adımı 0.016 ms'ye kısaltıldı, yetmedi")))
      << s.kararsizlik;
  EXPECT_EQ(std::stoul(m[1].str()), s.adimSayisi);
  EXPECT_NEAR(std::stod(m[2].str()), t, 1e-4);
  EXPECT_GT(std::stod(m[3].str()), std::stod(m[4].str()));
  EXPECT_NEAR(std::stod(m[4].str()), s.hizSiniri, 0.005);
}

}  // namespace
}  // namespace zerka::dokum

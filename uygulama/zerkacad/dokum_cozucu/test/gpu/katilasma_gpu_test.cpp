#include "zerka/dokum/katilasma_gpu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "kafes_fikstur.h"
#include "katilasma_karsilastir.h"
#include "ortak_baglam.h"
#include "zerka/dokum/katilasma.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka::dokum {
namespace {

using test::kafesYap;

class KatilasmaGpu : public zerka::test::OrtakBaglamTesti {};

// A 4-cell cube of metal with its skin in an 8-cell lattice of 4 mm cells.
VoxelKafes blok() {
  return kafesYap(8, 8, 8, 4.0,
                  [](int x, int y, int z) { return x >= 2 && x < 6 && y >= 2 && y < 6 && z >= 2 && z < 6; });
}

double zamanAdimi(const Alasim& a, const Kalip& k, double dx) {
  return 0.4 / (6 * a.isilYayinim() / (dx * dx) + 6 * k.htc / (a.yogunluk * a.ozgulIsi * dx));
}

TEST_F(KatilasmaGpu, HazirVeAygitKaybi) {
  EXPECT_TRUE(katilasmaGpuHazir(*vb_));
  VulkanBaglam kayip;
  kayip.aygitNesnesi().aygitKaybedildi("test", VK_ERROR_DEVICE_LOST);
  EXPECT_FALSE(katilasmaGpuHazir(kayip));
  VoxelKafes k = blok();
  bool tamam = true;
  const KatilasmaSonuc s =
      katilasmaGpuCoz(kayip, k, alasimAlSi7Mg(), kalipSilikaKum(), FdmAyar{}, &tamam, 1.0, nullptr);
  EXPECT_FALSE(tamam);
  EXPECT_FALSE(s.gecerli);
}

// The tolerance between the two solvers: the GPU computes in single precision and sees a cell's
// solidification only at the end of its batch of 32 steps.
TEST_F(KatilasmaGpu, CpuIleAyniSonuc) {
  const Alasim a = alasimAlSi7Mg();
  const Kalip kalip = kalipCelikKokil();
  FdmAyar ayar;
  ayar.zamanaBagliHtc = 0;
  VoxelKafes kc = blok(), kg = blok();
  const KatilasmaSonuc c = katilasmaCoz(kc, a, kalip, ayar, 1.0, nullptr);
  bool tamam = false;
  std::vector<std::string> metinler;
  const KatilasmaSonuc g = katilasmaGpuCoz(*vb_, kg, a, kalip, ayar, &tamam, 1.0, [&](double, const char* m) {
    metinler.push_back(m);
    return true;
  });
  ASSERT_TRUE(tamam);
  ASSERT_TRUE(g.gecerli);
  ASSERT_TRUE(c.gecerli);
  ASSERT_FALSE(metinler.empty());
  EXPECT_EQ(metinler.front(), "Katılaşma çözülüyor (GPU)");
  const double dt = zamanAdimi(a, kalip, 0.004);
  uint32_t metal = 0;
  for (uint32_t n = 0; n < kc.hucreSayisi(); ++n) {
    if (!kc.metalMi(n)) {
      EXPECT_EQ(g.katilasmaZamani[n], -1.0);
      EXPECT_EQ(g.niyama[n], 0.0);
      EXPECT_EQ(kg.sicaklik[n], 200.0);
      continue;
    }
    ++metal;
    const double ts = c.katilasmaZamani[n];
    ASSERT_GT(ts, 0.0);
    EXPECT_GE(g.katilasmaZamani[n], ts - 0.01 * ts) << n;
    EXPECT_LE(g.katilasmaZamani[n], ts + 32 * dt + 0.01 * ts) << n;
    EXPECT_NEAR(g.niyama[n], c.niyama[n], 0.01 * c.niyama[n]) << n;
    EXPECT_NEAR(g.sdas[n], c.sdas[n], 0.005 * c.sdas[n]) << n;
    EXPECT_GE(kg.katiOran[n], 0.99f);
  }
  EXPECT_EQ(metal, 160u);
  EXPECT_NEAR(g.sicakNoktaSuresi, c.sicakNoktaSuresi, 32 * dt + 0.01 * c.sicakNoktaSuresi);
  EXPECT_GE(g.toplamSure, g.sicakNoktaSuresi);
  EXPECT_NEAR(g.minNiyama, c.minNiyama, 0.01 * c.minNiyama);
  EXPECT_NEAR(g.maksNiyama, c.maksNiyama, 0.01 * c.maksNiyama);
}

TEST_F(KatilasmaGpu, AdimSinirindaDurumCpuIleAyni) {
  // After the same number of steps the lattice holds the same state within single precision: an
  // even and an odd step limit (the odd one ends in the second ping-pong buffer), with chills and
  // filling temperatures, and the Scheil model in its freezing range.
  struct Durum {
    const char* ad;
    uint32_t adim;
    uint8_t model;
    bool girdiler;
  };
  const Durum durumlar[] = {
      {"64 adim", 64, 0, false},
      {"33 adim, sogutucu ve dolum", 33, 0, true},
      {"48 adim, scheil", 48, 2, true},
  };
  for (const Durum& d : durumlar) {
    Alasim a = alasimAlSi7Mg();
    a.katiOranModeli = d.model;
    FdmAyar ayar;
    ayar.adimSiniri = d.adim;
    VoxelKafes kc = blok(), kg = blok();
    const uint32_t N = kc.hucreSayisi();
    std::vector<double> dolum(N, 0.0), htc(N, 0.0);
    for (uint32_t n = 0; n < N; ++n) dolum[n] = 600.0 + n % 7;
    htc[kc.indeks(2, 3, 3)] = 8000.0;
    htc[kc.indeks(1, 3, 3)] = 8000.0;
    const auto* dp = d.girdiler ? &dolum : nullptr;
    const auto* hp = d.girdiler ? &htc : nullptr;
    const KatilasmaSonuc c = katilasmaCoz(kc, a, kalipSilikaKum(), ayar, 1.0, nullptr, dp, hp);
    bool tamam = false;
    const KatilasmaSonuc g =
        katilasmaGpuCoz(*vb_, kg, a, kalipSilikaKum(), ayar, &tamam, 1.0, nullptr, dp, hp);
    ASSERT_TRUE(tamam) << d.ad;
    EXPECT_NEAR(g.toplamSure, c.toplamSure, 1e-9) << d.ad;
    for (uint32_t n = 0; n < N; ++n) {
      ASSERT_NEAR(kg.sicaklik[n], kc.sicaklik[n], 0.02 + 2e-5 * kc.sicaklik[n]) << d.ad << " " << n;
      ASSERT_NEAR(kg.entalpi[n], kc.entalpi[n], 2e-6 * kc.entalpi[n] + 1.0) << d.ad << " " << n;
      ASSERT_NEAR(kg.katiOran[n], kc.katiOran[n], 1e-3) << d.ad << " " << n;
      EXPECT_EQ(g.sonSicaklik[n], kg.sicaklik[n]);
    }
  }
}

TEST_F(KatilasmaGpu, AdimSiniriSifirVeIptal) {
  // A step limit of 0 runs no batch: every time -1, total time 0, one final temperature per cell.
  const Alasim a = alasimAlSi7Mg();
  FdmAyar sifir;
  sifir.adimSiniri = 0;
  VoxelKafes k = blok();
  bool tamam = false;
  KatilasmaSonuc s = katilasmaGpuCoz(*vb_, k, a, kalipSilikaKum(), sifir, &tamam, 1.0, nullptr);
  ASSERT_TRUE(tamam);
  ASSERT_TRUE(s.gecerli);
  EXPECT_EQ(s.katilasmaZamani, std::vector<double>(k.hucreSayisi(), -1.0));
  EXPECT_EQ(s.sonSicaklik, k.sicaklik);
  EXPECT_EQ(s.toplamSure, 0.0);
  EXPECT_EQ(s.sicakNoktaSuresi, -1.0);

  // A cancel at the first report ends after one batch with a valid partial result, logged as a
  // cancelled run: where it stopped depends on when the request came.
  int cagri = 0;
  VoxelKafes k2 = blok();
  testing::internal::CaptureStdout();
  s = katilasmaGpuCoz(*vb_, k2, a, kalipSilikaKum(), FdmAyar{}, &tamam, 1.0, [&](double f, const char*) {
    ++cagri;
    EXPECT_EQ(f, 0.0);
    return false;
  });
  const std::string gunluk = testing::internal::GetCapturedStdout();
  EXPECT_NE(gunluk.find("Katilasma GPU iptal edildi: 512 hucre (160 metal) x 32 adim"), std::string::npos)
      << gunluk;
  EXPECT_EQ(gunluk.find("dispatch OK"), std::string::npos) << gunluk;
  EXPECT_TRUE(tamam);
  EXPECT_TRUE(s.gecerli);
  EXPECT_EQ(cagri, 1);
  EXPECT_NEAR(s.toplamSure, 32 * zamanAdimi(a, kalipSilikaKum(), 0.004), 1e-9);

  // Nothing to solve: not completed, no message; the caller's CPU run returns the same.
  VoxelKafes bos;
  EXPECT_FALSE(katilasmaGpuCoz(*vb_, bos, a, kalipSilikaKum(), FdmAyar{}, &tamam, 1.0, nullptr).gecerli);
  EXPECT_FALSE(tamam);
  VoxelKafes kalipli = kafesYap(4, 4, 4, 1.0, [](int, int, int) { return false; });
  EXPECT_FALSE(katilasmaGpuCoz(*vb_, kalipli, a, kalipSilikaKum(), FdmAyar{}, &tamam, 1.0, nullptr).gecerli);
  EXPECT_FALSE(tamam);
}

TEST_F(KatilasmaGpu, GonderimBoyuSonucuDegistirmez) {
  // Whole batches of 32 steps against submissions of 1, 5 (odd: a submission starts on either
  // ping-pong buffer) and 13 steps, and against the sizes measured time gives: the same steps,
  // bit for bit the same result. Every submission of 1 step counts the steps.
  const Alasim a = alasimAlSi7Mg();
  const Kalip kalip = kalipCelikKokil();
  FdmAyar ayar;
  std::vector<double> htc(blok().hucreSayisi(), 0.0);
  htc[blok().indeks(2, 3, 3)] = 8000.0;
  auto coz = [&](GonderimOlcer& olcer, VoxelKafes& k) {
    bool tamam = false;
    KatilasmaSonuc s =
        katilasmaGpuCoz(*vb_, k, a, kalip, ayar, &tamam, 1.0, nullptr, nullptr, &htc, 0, &olcer);
    EXPECT_TRUE(tamam);
    EXPECT_TRUE(s.gecerli);
    return s;
  };
  GonderimOlcer butun;
  butun.sabitle(32);
  VoxelKafes kb = blok();
  const KatilasmaSonuc b = coz(butun, kb);
  const uint32_t partiSayisi = butun.gonderimSayisi();
  ASSERT_GT(partiSayisi, 2u);
  EXPECT_EQ(butun.enBuyukAdim(), 32u);
  const double dt = b.toplamSure / (32.0 * partiSayisi);

  GonderimOlcer tek;
  tek.sabitle(1);
  VoxelKafes kt = blok();
  test::ayniKatilasma(b, kb, coz(tek, kt), kt, "1 adim");
  EXPECT_EQ(tek.gonderimSayisi(), 32u * partiSayisi);
  EXPECT_EQ(tek.enBuyukAdim(), 1u);
  EXPECT_NEAR(b.toplamSure, tek.gonderimSayisi() * dt, 1e-9 * b.toplamSure);

  for (uint32_t adim : {5u, 13u}) {
    GonderimOlcer o;
    o.sabitle(adim);
    VoxelKafes k = blok();
    test::ayniKatilasma(b, kb, coz(o, k), k, std::to_string(adim) + " adim");
    EXPECT_EQ(o.gonderimSayisi(), partiSayisi * ((32 + adim - 1) / adim));
  }
  GonderimOlcer olculu;
  VoxelKafes ko = blok();
  test::ayniKatilasma(b, kb, coz(olculu, ko), ko, "olculu");
  EXPECT_GT(olculu.adimNs(), 0.0);
}

TEST_F(KatilasmaGpu, GonderimBoyuOlculenSureyeUyar) {
  // A budget no step fits (and that no wait stretches): every submission has one step. A budget
  // of seconds: one step to measure, then the rest of each batch in one submission.
  const Alasim a = alasimAlSi7Mg();
  FdmAyar ayar;
  ayar.adimSiniri = 96;
  for (const auto& [butce, enBuyuk, sayi] :
       {std::tuple<uint64_t, uint32_t, uint32_t>{1, 1, 96}, {10'000'000'000ull, 32, 4}}) {
    GonderimOlcer olcer(butce, butce);
    VoxelKafes k = blok();
    bool tamam = false;
    katilasmaGpuCoz(*vb_, k, a, kalipSilikaKum(), ayar, &tamam, 1.0, nullptr, nullptr, nullptr, 0, &olcer);
    ASSERT_TRUE(tamam);
    EXPECT_EQ(olcer.enBuyukAdim(), enBuyuk) << butce;
    EXPECT_EQ(olcer.gonderimSayisi(), sayi) << butce;
  }
}

TEST_F(KatilasmaGpu, ZamanAsimindaCpuyaDusulurHicbirSeyErkenBirakilmaz) {
  // A submission that outlives a 1 µs wait: the run reports that it did not complete, the device
  // stays usable, and the buffers and pipelines go only after the GPU has finished with them (the
  // validation layer would report a buffer freed while in use).
  VoxelKafes k = kafesYap(20, 20, 20, 2.0, [](int, int, int) { return true; });
  bool tamam = true;
  testing::internal::CaptureStdout();
  const KatilasmaSonuc s = katilasmaGpuCoz(*vb_, k, alasimAlSi7Mg(), kalipSilikaKum(), FdmAyar{}, &tamam, 1.0,
                                           nullptr, nullptr, nullptr, 1000);
  const std::string gunluk = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(tamam);
  EXPECT_NE(gunluk.find("Katılaşma GPU: dispatch device-lost/timeout — CPU'ya düşülüyor"), std::string::npos)
      << gunluk;
  EXPECT_FALSE(vb_->aygitKayip());

  FdmAyar kisa;
  kisa.adimSiniri = 32;
  VoxelKafes k2 = blok();
  katilasmaGpuCoz(*vb_, k2, alasimAlSi7Mg(), kalipSilikaKum(), kisa, &tamam, 1.0, nullptr);
  EXPECT_TRUE(tamam);
  (void)s;
}

}  // namespace
}  // namespace zerka::dokum

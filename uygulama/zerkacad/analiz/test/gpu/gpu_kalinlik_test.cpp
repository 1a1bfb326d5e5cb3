// GPU wall thickness on the headless device: it agrees with the CPU measure on a 2 mm spherical
// shell, also under a scaled node; it falls back to the CPU without its shader; a dispatch that
// outlives its wait leaves nothing freed under the GPU.
#include "zerka/analiz/gpu_kalinlik.h"

#include <gtest/gtest.h>

#include "../analiz_ornekleri.h"
#include "ortak_baglam.h"
#include "zerka/analiz/olcumler.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka::analiz {
namespace {

using test::AnalizSahnesi;

class GpuKalinlikTest : public zerka::test::OrtakBaglamTesti {};

TEST_F(GpuKalinlikTest, KureKabukCpuIleAyni) {
  struct Durum {
    double r, t, olcek;
  } durumlar[] = {{10.0, 2.0, 1.0}, {5.0, 1.0, 2.0}};
  for (const Durum& c : durumlar) {
    SCOPED_TRACE(c.olcek);
    AnalizSahnesi s;
    Dugum* d = s.sahne.dugum(s.govdeEkle(test::kureKabuk(c.r, c.t), c.olcek));
    const uint32_t n = yuzSayisi(*d->govde);
    std::vector<float> gpu(n + 1, -1.0f), cpu(n + 1, -1.0f);
    double glo = 1e6, ghi = 0.0, clo = 1e6, chi = 0.0;
    ASSERT_TRUE(gpuKalinlikPerYuz(*vb_, *d, n, gpu, glo, ghi));
    cpuKalinlikPerYuz(*d, n, cpu, clo, chi, 2.0f);
    EXPECT_EQ(gpu[0], -1.0f);
    for (uint32_t f = 1; f <= n; ++f) {
      EXPECT_NEAR(gpu[f], 2.0, 0.04) << f;
      EXPECT_NEAR(gpu[f], cpu[f], 0.04) << f;
    }
    EXPECT_NEAR(glo, 2.0, 0.04);
    EXPECT_NEAR(ghi, 2.0, 0.04);

    // Through the system: the GPU measures, the report says 2 mm.
    s.sistem.vulkan = vb_;
    const VarlikId a = s.sistem.analizEkle(analiz_turu::EtKalinligi, d->varlik);
    const AnalizNesnesi* an = s.sistem.analiz(a);
    ASSERT_TRUE(an->sonuc.hesaplandi);
    EXPECT_NEAR(an->raporSatirlari[0].deger, 2.0, 0.04);
    EXPECT_NEAR(an->sonuc.maks, 2.0, 0.04);
  }
}

TEST_F(GpuKalinlikTest, GirdiYoksaVeShaderYoksaYanlis) {
  AnalizSahnesi s;
  Dugum* d = s.sahne.dugum(s.govdeEkle(test::kureKabuk(10.0, 2.0)));
  std::vector<float> v(3, -1.0f);
  double lo = 1e6, hi = 0.0;
  EXPECT_FALSE(gpuKalinlikPerYuz(*vb_, *d, 2, v, lo, hi, "shader/yok.comp.spv"));
  EXPECT_EQ(v[1], -1.0f);
  EXPECT_EQ(hi, 0.0);
  std::vector<float> kisa(2, -1.0f);
  EXPECT_FALSE(gpuKalinlikPerYuz(*vb_, *d, 2, kisa, lo, hi));
  d->normaller.pop_back();
  EXPECT_FALSE(gpuKalinlikPerYuz(*vb_, *d, 2, v, lo, hi));

  // Through the system the missing shader falls back to the CPU with the same result.
  AnalizSahnesi s2;
  const VarlikId g = s2.govdeEkle(test::kureKabuk(10.0, 2.0));
  s2.sistem.vulkan = vb_;
  s2.sistem.kalinlikShaderi = "shader/yok.comp.spv";
  const VarlikId a = s2.sistem.analizEkle(analiz_turu::EtKalinligi, g);
  EXPECT_NEAR(s2.sistem.analiz(a)->raporSatirlari[0].deger, 2.0, 0.04);
}

// A wait far too short for the dispatch: false, and the buffers and the pipeline stay until the
// GPU is done with them (the validation layer reports any object freed while in use); the device
// is not lost and measures again.
TEST_F(GpuKalinlikTest, ZamanAsimindaNesnelerBeklenir) {
  AnalizSahnesi s;
  Dugum* d = s.sahne.dugum(s.govdeEkle(test::kureKabuk(10.0, 2.0)));
  std::vector<float> v(3, -1.0f);
  double lo = 1e6, hi = 0.0;
  EXPECT_FALSE(gpuKalinlikPerYuz(*vb_, *d, 2, v, lo, hi, {}, 1000));
  EXPECT_EQ(v[1], -1.0f);
  EXPECT_FALSE(vb_->aygitKayip());
  EXPECT_TRUE(gpuKalinlikPerYuz(*vb_, *d, 2, v, lo, hi));
  EXPECT_NEAR(v[1], 2.0, 0.04);
}

}  // namespace
}  // namespace zerka::analiz

// GPU wall thickness on the headless device: the same rays as on the CPU give the same walls on a
// table of parts of known walls, also under a scaled node; it falls back to the CPU without its
// shader; a dispatch that outlives its wait leaves nothing freed under the GPU. Draft numbers
// come in the fast mode whether or not the device computes.
#include "zerka/analiz/gpu_kalinlik.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../analiz_ornekleri.h"
#include "ortak_baglam.h"
#include "zerka/analiz/olcumler.h"
#include "zerka/render/vulkan_aygit.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka::analiz {
namespace {

using test::AnalizSahnesi;

class GpuKalinlikTest : public zerka::test::OrtakBaglamTesti {};

// Per ray and per face the GPU agrees with the CPU, and the thinnest wall is the part's; through
// the system (the scaled block) the GPU measures and reports the same.
TEST_F(GpuKalinlikTest, BilinenDuvarlarCpuIleAyni) {
  struct Durum {
    const char* ad;
    geometri::BrepGovde (*govde)();
    double duvar, olcek;
  };
  std::vector<Durum> durumlar;
  for (const test::BilinenDuvar& b : test::BILINEN_DUVARLAR)
    durumlar.push_back({b.ad, b.govde, b.duvar, 1.0});
  durumlar.push_back({"R0.6 delik, olcek 2", [] { return test::yDelikliBlok(0.6); }, 0.8, 2.0});
  for (const Durum& c : durumlar) {
    SCOPED_TRACE(c.ad);
    AnalizSahnesi s;
    Dugum* d = s.sahne.dugum(s.govdeEkle(c.govde(), c.olcek));
    const KalinlikOrnekleri o = kalinlikOrnekleri(*d->govde);
    std::vector<float> gpu;
    ASSERT_TRUE(gpuKalinlikIsinlari(*vb_, *d, o, gpu));
    const std::vector<float> cpu = cpuKalinlikIsinlari(*d, o);
    ASSERT_EQ(gpu.size(), cpu.size());
    // Rays through a mesh edge may meet either triangle: a few in a thousand may differ.
    size_t farkli = 0;
    for (size_t i = 0; i < gpu.size(); ++i)
      if (std::fabs(gpu[i] - cpu[i]) > 1e-3f * std::max(1.0f, cpu[i])) ++farkli;
    EXPECT_LT(farkli, gpu.size() / 200 + 1);

    const uint32_t n = yuzSayisi(*d->govde);
    std::vector<float> gv(n + 1, -1.0f), cv(n + 1, -1.0f);
    double glo = 1e6, ghi = 0.0, clo = 1e6, chi = 0.0;
    yuzEnInceDuvarlari(*d, o, gpu, n, gv, glo, ghi, 0.1f);
    yuzEnInceDuvarlari(*d, o, cpu, n, cv, clo, chi, 0.1f);
    EXPECT_EQ(gv[0], -1.0f);
    for (uint32_t f = 1; f <= n; ++f) EXPECT_NEAR(gv[f], cv[f], 1e-3) << f;
    EXPECT_NEAR(glo, c.duvar, 0.05);
    EXPECT_NEAR(clo, c.duvar, 0.05);
    if (c.olcek != 2.0) continue;

    s.sistem.vulkan = vb_;
    const AnalizNesnesi* a = s.sistem.analiz(s.sistem.analizEkle(analiz_turu::EtKalinligi, d->varlik));
    ASSERT_TRUE(a->sonuc.hesaplandi);
    EXPECT_NEAR(a->raporSatirlari[0].deger, clo, 1e-3);
    EXPECT_NEAR(a->sonuc.maks, chi, 1e-3);
    EXPECT_NEAR(a->sonuc.ornekAraligi, 2.0 * o.aralik, 1e-6);
  }
}

TEST_F(GpuKalinlikTest, GirdiYoksaVeShaderYoksaYanlis) {
  AnalizSahnesi s;
  Dugum* d = s.sahne.dugum(s.govdeEkle(test::kureKabuk(10.0, 2.0)));
  const KalinlikOrnekleri o = kalinlikOrnekleri(*d->govde);
  std::vector<float> m;
  EXPECT_FALSE(gpuKalinlikIsinlari(*vb_, *d, o, m, "shader/yok.comp.spv"));
  EXPECT_TRUE(m.empty());
  EXPECT_FALSE(gpuKalinlikIsinlari(*vb_, *d, KalinlikOrnekleri{}, m));
  KalinlikOrnekleri eksik = o;
  eksik.normaller.pop_back();
  EXPECT_FALSE(gpuKalinlikIsinlari(*vb_, *d, eksik, m));
  EXPECT_TRUE(m.empty());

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
  Dugum* d = s.sahne.dugum(s.govdeEkle(test::yDelikliBlok(0.6)));
  const KalinlikOrnekleri o = kalinlikOrnekleri(*d->govde);
  std::vector<float> m;
  EXPECT_FALSE(gpuKalinlikIsinlari(*vb_, *d, o, m, {}, 1000));
  EXPECT_TRUE(m.empty());
  EXPECT_FALSE(vb_->aygitKayip());
  EXPECT_TRUE(gpuKalinlikIsinlari(*vb_, *d, o, m));
  ASSERT_EQ(m.size(), o.noktalar.size());
}

// The fast mode on a CPU-type device, with and without its compute allowed: the draft numbers are
// there either way.
TEST_F(GpuKalinlikTest, HizliModCekmeSayilari) {
  const bool eski = cpuAygitindaHesapIzni();
  for (bool izin : {true, false}) {
    SCOPED_TRACE(izin);
    cpuAygitindaHesapIzniAyarla(izin);
    AnalizSahnesi s;
    s.sistem.vulkan = vb_;
    const VarlikId g = s.govdeEkle(test::cikintiliKutu());
    varsayilanModAyarla(analiz_modu::Hizli);
    const AnalizNesnesi* a = s.sistem.analiz(s.sistem.analizEkle(analiz_turu::Undercut, g));
    EXPECT_TRUE(a->sonuc.hesaplandi);
    EXPECT_GT(a->sonuc.uyariSayisi, 0u);
    EXPECT_NE(a->rapor.find("MinDraft: -90.0°"), std::string::npos) << a->rapor;
  }
  cpuAygitindaHesapIzniAyarla(eski);
}

}  // namespace
}  // namespace zerka::analiz

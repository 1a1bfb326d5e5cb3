// The GPU engines against their CPU engines on lavapipe, and their fall-backs.
#include <gtest/gtest.h>

#include <functional>
#include <numbers>

#include "ortak_baglam.h"
#include "test_yardim.h"
#include "zerka/kutuk/dexel3_gpu_motoru.h"
#include "zerka/kutuk/sdf_gpu_motoru.h"

namespace zerka::kutuk {
namespace {

using test::kesici;
using test::kutu;

class KutukGpuTest : public zerka::test::OrtakBaglamTesti {
 protected:
  // The GPU engines run on lavapipe too; one test turns this off.
  static void SetUpTestSuite() {
    OrtakBaglamTesti::SetUpTestSuite();
    cpuAygitindaHesapIzniAyarla(true);
  }
};

// A short program: plunges of each profile, a slot, a ball raster, a tilted cut and a ramp.
void program(KutukSimMotoru& m) {
  m.takimUygula({10, 10, 20}, kesici(0, 8, 0));
  m.takimUygula({30, 10, 22}, kesici(1, 8, 4));
  m.takimUygula({50, 10, 24}, kesici(2, 8, 2));
  m.sweptUygula({8, 30, 26}, {52, 30, 26}, kesici(0, 6, 0));
  for (int i = 0; i < 4; ++i) {
    const double y = 40 + 4 * i;
    m.sweptUygula({8, y, 27}, {52, y, 27}, kesici(1, 5, 2.5));
  }
  m.takimUygula({30, 25, 18}, kesici(0, 6, 0, 50, {0.6, 0, 0.8}));
  m.sweptUygula({5, 5, 30}, {55, 55, 21}, kesici(2, 6, 1));
}

struct Olcum {
  double hacim, meshHacmi;
  size_t vertex;
};

Olcum olc(KutukSimMotoru& m) {
  MeshVeri mesh;
  m.meshCikar(mesh);
  return {m.kaldirilanHacim(), test::meshHacmi(mesh), mesh.vertexSayisi()};
}

TEST_F(KutukGpuTest, DexelGpuCpuIleAyni) {
  Dexel3GpuMotoru gpu(*vb_);
  ASSERT_TRUE(gpu.gpuHazir()) << gpu.sonHata();
  EXPECT_EQ(gpu.tur(), kMotorDexel3);
  Dexel3Motoru cpu;
  const SinirKutusu s = kutu(0, 0, 0, 60, 60, 30);
  ASSERT_TRUE(gpu.kur({}, s, 0.5));
  ASSERT_TRUE(cpu.kur({}, s, 0.5));
  program(gpu);
  program(cpu);
  EXPECT_TRUE(gpu.gpuHazir());
  // Volume and inside test answer from the GPU's cuts at once.
  const double v = gpu.kaldirilanHacim();
  EXPECT_NEAR(v, cpu.kaldirilanHacim(), cpu.kaldirilanHacim() * 0.005);
  EXPECT_FALSE(gpu.icerideMi({10, 10, 25}));
  EXPECT_TRUE(gpu.icerideMi({10, 10, 19}));
  const Olcum g = olc(gpu), c = olc(cpu);
  EXPECT_NEAR(g.meshHacmi, c.meshHacmi, c.meshHacmi * 0.002);
  // The read-back rays match the CPU's, ray for ray, but for the odd boundary ray.
  size_t farkli = 0, toplam = 0;
  for (int k = 0; k < 3; ++k) {
    const DexelIzgara& a = gpu.ayna().izgaralar()[k];
    const DexelIzgara& b = cpu.izgaralar()[k];
    ASSERT_EQ(a.spanSayisi.size(), b.spanSayisi.size());
    for (size_t r = 0; r < a.spanSayisi.size(); ++r, ++toplam) farkli += a.spanSayisi[r] != b.spanSayisi[r];
  }
  EXPECT_LT(farkli, toplam / 200);
  // A reset on the GPU path gives the full stock back.
  gpu.sifirla();
  EXPECT_EQ(gpu.kaldirilanHacim(), 0);
  EXPECT_TRUE(gpu.icerideMi({10, 10, 25}));
  gpu.takimUygula({10, 10, 20}, kesici(0, 8, 0));
  EXPECT_NEAR(gpu.kaldirilanHacim(), std::numbers::pi * 16 * 10, std::numbers::pi * 16 * 10 * 0.05);
}

TEST_F(KutukGpuTest, SdfGpuCpuIleAyni) {
  SdfGpuMotoru gpu(*vb_);
  ASSERT_TRUE(gpu.gpuHazir()) << gpu.sonHata();
  EXPECT_EQ(gpu.tur(), kMotorSdf);
  SdfMotoru cpu;
  const SinirKutusu s = kutu(0, 0, 0, 60, 60, 30);
  ASSERT_TRUE(gpu.kur({}, s, 1));
  ASSERT_TRUE(cpu.kur({}, s, 1));
  program(gpu);
  program(cpu);
  EXPECT_NEAR(gpu.kaldirilanHacim(), cpu.kaldirilanHacim(), cpu.kaldirilanHacim() * 0.005);
  EXPECT_FALSE(gpu.icerideMi({10, 10, 25}));
  EXPECT_TRUE(gpu.icerideMi({10, 10, 19}));
  MeshVeri mesh;
  gpu.meshCikar(mesh);
  ASSERT_GT(mesh.vertexSayisi(), 0u);
  EXPECT_TRUE(gpu.gpuHazir());
  // An unindexed triangle list: indices 0, 1, 2, ...
  ASSERT_EQ(mesh.indeksler.size(), mesh.vertexSayisi());
  EXPECT_EQ(mesh.indeksler.size() % 3, 0u);
  for (uint32_t i = 0; i < mesh.indeksler.size(); ++i) ASSERT_EQ(mesh.indeksler[i], i);
  EXPECT_EQ(gpu.ikinciSayac() * 3, mesh.indeksler.size());
  MeshVeri cmesh;
  cpu.meshCikar(cmesh);
  EXPECT_EQ(mesh.vertexSayisi(), cmesh.vertexSayisi());
  const double v = test::meshHacmi(mesh), cv = test::meshHacmi(cmesh);
  EXPECT_NEAR(v, cv, cv * 0.002);
  EXPECT_NEAR(test::meshHacmi(mesh, {40, -20, 7}), v, v * 1e-4);  // closed
  EXPECT_NEAR(mesh.sinir.maks.z, cmesh.sinir.maks.z, 1e-3);
  gpu.sifirla();
  EXPECT_EQ(gpu.kaldirilanHacim(), 0);
  EXPECT_TRUE(gpu.icerideMi({10, 10, 25}));
}

// A ball mill plunging into the same hole three times, a level deeper each time, with rapids out
// between: on each GPU engine every plunge cuts its own level.
TEST_F(KutukGpuTest, AyniDelikteArdisikDalmalar) {
  const std::function<std::unique_ptr<KutukSimMotoru>()> motorlar[] = {
      [&] { return std::make_unique<Dexel3GpuMotoru>(*vb_); },
      [&] { return std::make_unique<SdfGpuMotoru>(*vb_); }};
  for (const auto& olustur : motorlar) {
    auto m = olustur();
    SCOPED_TRACE(static_cast<int>(m->tur()));
    ASSERT_TRUE(m->kur({}, kutu(0, 0, 0, 40, 40, 30), 0.5));
    for (const test::DalmaOlcumu& o : test::ardisikDalmalar(*m))
      EXPECT_NEAR(o.olculen, o.beklenen, o.beklenen * 0.06);
  }
}

// A mesh larger than the device allows is made by the mirror, with a log line, not cut short.
TEST_F(KutukGpuTest, SdfBuyukMeshCpudaCikar) {
  SdfGpuMotoru gpu(*vb_);
  ASSERT_TRUE(gpu.kur({}, kutu(0, 0, 0, 20, 20, 10), 1));
  gpu.takimUygula({10, 10, 5}, kesici(1, 6, 3));
  gpu.meshSiniriAyarla(30);
  testing::internal::CaptureStdout();
  MeshVeri mesh;
  gpu.meshCikar(mesh);
  const std::string gunluk = testing::internal::GetCapturedStdout();
  EXPECT_NE(gunluk.find("mesh CPU'da cikariliyor"), std::string::npos) << gunluk;
  EXPECT_TRUE(gpu.gpuHazir());
  SdfMotoru cpu;
  ASSERT_TRUE(cpu.kur({}, kutu(0, 0, 0, 20, 20, 10), 1));
  cpu.takimUygula({10, 10, 5}, kesici(1, 6, 3));
  MeshVeri cmesh;
  cpu.meshCikar(cmesh);
  EXPECT_NEAR(test::meshHacmi(mesh), test::meshHacmi(cmesh), test::meshHacmi(cmesh) * 1e-3);
}

// A voxel buffer beyond the device's storage-buffer range: the stock runs on the mirror, with a
// log line, and gives the CPU engine's results; a stock within the range is back on the GPU.
TEST_F(KutukGpuTest, SdfBuyukVoxelTamponuCpudaKesilir) {
  SdfGpuMotoru gpu(*vb_);
  ASSERT_TRUE(gpu.gpuHazir()) << gpu.sonHata();
  const SinirKutusu s = kutu(0, 0, 0, 60, 60, 30);
  gpu.tamponSiniriAyarla(4 * 1000);
  testing::internal::CaptureStdout();
  ASSERT_TRUE(gpu.kur({}, s, 1));
  const std::string gunluk = testing::internal::GetCapturedStdout();
  EXPECT_NE(gunluk.find("SDF voxel tamponu aygitin depolama tamponu sinirini asiyor"), std::string::npos)
      << gunluk;
  EXPECT_FALSE(gpu.voxellerGpuda());
  SdfMotoru cpu;
  ASSERT_TRUE(cpu.kur({}, s, 1));
  program(gpu);
  program(cpu);
  EXPECT_EQ(gpu.kaldirilanHacim(), cpu.kaldirilanHacim());
  EXPECT_FALSE(gpu.icerideMi({10, 10, 25}));
  EXPECT_TRUE(gpu.icerideMi({10, 10, 19}));
  const Olcum g = olc(gpu), c = olc(cpu);
  EXPECT_EQ(g.vertex, c.vertex);
  EXPECT_EQ(g.meshHacmi, c.meshHacmi);

  gpu.tamponSiniriAyarla(uint64_t(1) << 30);
  ASSERT_TRUE(gpu.kur({}, s, 1));
  EXPECT_TRUE(gpu.voxellerGpuda());
  gpu.takimUygula({10, 10, 20}, kesici(0, 8, 0));
  EXPECT_NEAR(gpu.kaldirilanHacim(), std::numbers::pi * 16 * 10, std::numbers::pi * 16 * 10 * 0.05);
}

// A missing shader: the factories log why and hand out the CPU engine.
TEST_F(KutukGpuTest, FabrikaCpuyaDuser) {
  struct Durum {
    std::function<std::unique_ptr<KutukSimMotoru>()> olustur;
    const char* satir;
  };
  const Durum durumlar[] = {
      {[&] { return dexel3GpuMotoruOlustur(*vb_, "shader/yok.comp.spv"); },
       "Kutuk sim: GPU dexel hazir degil (Compute pipeline kurulamadi (SPIR-V yok?) — CPU dexel'e dusuluyor.) — CPU "
       "Dexel3'e dusuluyor"},
      {[&] { return sdfGpuMotoruOlustur(*vb_, kSdfKesSpirv, "shader/yok.comp.spv"); },
       "Kutuk sim: GPU SDF hazir degil (Compute pipeline kurulamadi (SPIR-V yok?) — CPU SDF'e dusuluyor.) — CPU "
       "SdfMotoru'na dusuluyor"},
  };
  for (const Durum& d : durumlar) {
    testing::internal::CaptureStdout();
    auto m = d.olustur();
    const std::string gunluk = testing::internal::GetCapturedStdout();
    EXPECT_NE(gunluk.find(d.satir), std::string::npos) << gunluk;
    EXPECT_TRUE(dynamic_cast<Dexel3Motoru*>(m.get()) || dynamic_cast<SdfMotoru*>(m.get()));
  }
  testing::internal::CaptureStdout();
  auto d = dexel3GpuMotoruOlustur(*vb_);
  auto s = sdfGpuMotoruOlustur(*vb_);
  const std::string gunluk = testing::internal::GetCapturedStdout();
  EXPECT_NE(dynamic_cast<Dexel3GpuMotoru*>(d.get()), nullptr);
  EXPECT_NE(dynamic_cast<SdfGpuMotoru*>(s.get()), nullptr);
  EXPECT_NE(gunluk.find("Kutuk sim: GPU dexel backend hazir (Vulkan compute)"), std::string::npos);
  EXPECT_NE(gunluk.find("Kutuk sim: GPU SDF+MC backend hazir (Vulkan compute)"), std::string::npos);
}

// On a device of CPU type the factories hand out the CPU engines unless the setting asks for the GPU.
TEST_F(KutukGpuTest, CpuAygitindaAyarsizCpuMotoru) {
  if (!vb_->aygitNesnesi().cpuAygiti()) GTEST_SKIP() << "a real GPU is always ready";
  cpuAygitindaHesapIzniAyarla(false);
  testing::internal::CaptureStdout();
  auto d = dexel3GpuMotoruOlustur(*vb_);
  auto s = sdfGpuMotoruOlustur(*vb_);
  const std::string gunluk = testing::internal::GetCapturedStdout();
  cpuAygitindaHesapIzniAyarla(true);
  EXPECT_NE(dynamic_cast<Dexel3Motoru*>(d.get()), nullptr);
  EXPECT_NE(dynamic_cast<SdfMotoru*>(s.get()), nullptr);
  EXPECT_NE(gunluk.find("hesap icin hazir degil"), std::string::npos) << gunluk;
  EXPECT_NE(dynamic_cast<Dexel3GpuMotoru*>(dexel3GpuMotoruOlustur(*vb_).get()), nullptr);
}

// A submission that does not finish in time: the engine goes over to its mirror and loses no cut.
TEST_F(KutukGpuTest, ZamanAsimindaKesimKaybolmaz) {
  for (int tur : {0, 2}) {
    std::unique_ptr<KutukSimMotoru> gpu, cpu;
    if (tur == 0) {
      gpu = std::make_unique<Dexel3GpuMotoru>(*vb_);
      cpu = std::make_unique<Dexel3Motoru>();
    } else {
      gpu = std::make_unique<SdfGpuMotoru>(*vb_);
      cpu = std::make_unique<SdfMotoru>();
    }
    const SinirKutusu s = kutu(0, 0, 0, 60, 60, 30);
    ASSERT_TRUE(gpu->kur({}, s, 1));
    ASSERT_TRUE(cpu->kur({}, s, 1));
    // First cuts go through the GPU and are read back as usual.
    gpu->takimUygula({10, 10, 20}, kesici(0, 8, 0));
    cpu->takimUygula({10, 10, 20}, kesici(0, 8, 0));
    ASSERT_GT(gpu->kaldirilanHacim(), 0);
    auto hazir = [&] {
      return tur == 0 ? static_cast<Dexel3GpuMotoru&>(*gpu).gpuHazir() : static_cast<SdfGpuMotoru&>(*gpu).gpuHazir();
    };
    tur == 0 ? static_cast<Dexel3GpuMotoru&>(*gpu).sinirAyarla(1) : static_cast<SdfGpuMotoru&>(*gpu).sinirAyarla(1);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    for (int i = 0; i < 20 && hazir(); ++i) {
      gpu->sweptUygula({5, 5.0 + 2 * i, 27}, {55, 5.0 + 2 * i, 25}, kesici(1, 6, 3));
      cpu->sweptUygula({5, 5.0 + 2 * i, 27}, {55, 5.0 + 2 * i, 25}, kesici(1, 6, 3));
      gpu->kaldirilanHacim();
    }
    const std::string gunluk = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    ASSERT_FALSE(hazir());
    EXPECT_NE(gunluk.find("CPU aynaya devrediliyor"), std::string::npos) << gunluk;
    // Further cuts go to the mirror.
    gpu->takimUygula({40, 40, 15}, kesici(2, 8, 2));
    cpu->takimUygula({40, 40, 15}, kesici(2, 8, 2));
    EXPECT_NEAR(gpu->kaldirilanHacim(), cpu->kaldirilanHacim(), cpu->kaldirilanHacim() * 0.005) << tur;
    EXPECT_EQ(gpu->icerideMi({10, 10, 25}), cpu->icerideMi({10, 10, 25}));
    EXPECT_FALSE(gpu->icerideMi({40, 40, 17}));
  }
}

TEST_F(KutukGpuTest, DuzKutuTamponsuz) {
  Dexel3GpuMotoru d(*vb_);
  SdfGpuMotoru s(*vb_);
  for (KutukSimMotoru* m : {static_cast<KutukSimMotoru*>(&d), static_cast<KutukSimMotoru*>(&s)}) {
    ASSERT_TRUE(m->kur({}, kutu(0, 0, 0, 10, 10, 0), 1));
    m->takimUygula({5, 5, 0}, kesici(0, 4, 0));
    EXPECT_EQ(m->kaldirilanHacim(), 0);
    MeshVeri mesh;
    m->meshCikar(mesh);
    EXPECT_EQ(mesh.vertexSayisi(), 0u);
    EXPECT_FALSE(m->kur({}, kutu(0, 0, 0, 10, 10, 10), 0));
  }
  EXPECT_TRUE(d.gpuHazir());
  EXPECT_TRUE(s.gpuHazir());
}

}  // namespace
}  // namespace zerka::kutuk

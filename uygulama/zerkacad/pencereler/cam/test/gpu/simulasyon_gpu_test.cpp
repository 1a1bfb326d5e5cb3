// The simulation window on the GPU stock engines (lavapipe): the same pocket and colliding rapids
// as on the CPU, the same removed volume and collisions, and the stock mesh shown.
#include "../sim_fikstur.h"
#include "ortak_baglam.h"
#include "zerka/belge/sahne.h"
#include "zerka/pencereler/cam/cam_pencereleri.h"

namespace zerka::cam_pencere::deneme {
namespace {

class SimulasyonGpuTest : public SimFikstur {
 protected:
  static void SetUpTestSuite() {
    vb_ = new VulkanBaglam();
    vb_->beklemeSiniriAyarla(30'000'000'000ull);
  }
  // The window keeps its engine between frames; a GPU engine must go before the context.
  void TearDown() override {
    camSimKutugunuBirak();
    SimFikstur::TearDown();
  }
  static void TearDownTestSuite() {
    delete vb_;
    vb_ = nullptr;
  }
  static inline VulkanBaglam* vb_ = nullptr;
};

TEST_F(SimulasyonGpuTest, GpuMotorlariCpuIleAyniHacimVeCarpisma) {
  ac(cam::KayitTuru::Islem, 0);
  KutukSimDurumu& k = kutukDurumu();
  for (int kip : {0, 2}) {
    k.motorKipi = kip;
    k.cozunurluk = 0.5f;
    k.kareBasina = 512;
    k.gpu = false;
    kutukKur(cam, sahne, vb_);
    ASSERT_TRUE(k.hazir) << k.mesaj;
    hepsiniOy();
    const double cpuHacim = k.kaldirilanHacim;
    const int cpuCarpisma = k.carpismaSayisi;

    k.gpu = true;
    kutukKur(cam, sahne, vb_);
    ASSERT_TRUE(k.hazir) << k.mesaj;
    EXPECT_TRUE(k.gpuMotoru) << kip << " " << k.mesaj;
    EXPECT_EQ(k.mesaj, "Kütük kuruldu");
    hepsiniOy();
    EXPECT_DOUBLE_EQ(k.kaldirilanHacim, k.motor->kaldirilanHacim());
    EXPECT_NEAR(k.kaldirilanHacim, cpuHacim, 0.01 * cpuHacim) << kip;
    EXPECT_EQ(k.carpismaSayisi, cpuCarpisma) << kip;
    EXPECT_EQ(k.carpismaSayisi, 2) << kip;
    kutukMeshGoster(sahne);
    ASSERT_NE(sahne.dugum(k.meshVarlik), nullptr);
  }
}

TEST_F(SimulasyonGpuTest, GpuYoksaCpuyaDuser) {
  ac(cam::KayitTuru::Operasyon, cep);
  KutukSimDurumu& k = kutukDurumu();
  k.gpu = true;
  kutukKur(cam, sahne, nullptr);
  ASSERT_TRUE(k.hazir);
  EXPECT_FALSE(k.gpuMotoru);
  EXPECT_EQ(k.mesaj, "GPU hazır değil — CPU kütük motoruna düşüldü");
}

}  // namespace
}  // namespace zerka::cam_pencere::deneme

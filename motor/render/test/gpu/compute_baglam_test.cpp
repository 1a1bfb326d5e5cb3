#include "zerka/render/compute_baglam.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include "baglam_fikstur.h"
#include "zerka/cekirdek/matematik.h"
#include "zerka/cekirdek/yol.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka {
namespace {

constexpr const char* kDonusturYolu = "shader/test_donustur.comp.spv";

// Push constants of the test kernel: out[i] = matris^tekrar * in[i].
struct DonusturSabitleri {
  Mat4<float> matris;
  uint32_t sayi = 0;
  uint32_t tekrar = 1;
};

class ComputeTest : public test::OrtakBaglamTesti {};

TEST_F(ComputeTest, TamponSinirlariVeCihazYerelTampon) {
  ComputeTampon t(*vb_, 64, 0, true);
  ASSERT_TRUE(t.gecerli());
  ASSERT_NE(t.eslenmis(), nullptr);
  std::memset(t.eslenmis(), 0, 64);
  const uint8_t veri[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  t.yukle(veri, 16, 64 - 16);  // ends exactly at the end: copied
  uint8_t geri[16] = {};
  t.indir(geri, 16, 64 - 16);
  EXPECT_EQ(std::memcmp(geri, veri, 16), 0);

  const uint8_t baska[16] = {0xAA};
  t.yukle(baska, 16, 64 - 15);  // one byte past the end: nothing copied
  t.indir(geri, 16, 64 - 16);
  EXPECT_EQ(std::memcmp(geri, veri, 16), 0);
  uint8_t dokunulmaz[16];
  std::memset(dokunulmaz, 0x55, 16);
  t.indir(dokunulmaz, 16, 64 - 15);
  EXPECT_EQ(dokunulmaz[0], 0x55);
  t.yukle(veri, 16, size_t{1} << 62);  // offsets that would wrap are outside too
  t.indir(dokunulmaz, 16, ~size_t{0});
  EXPECT_EQ(dokunulmaz[0], 0x55);

  ComputeTampon yerel(*vb_, 64, 0, false);
  ASSERT_TRUE(yerel.gecerli());
  EXPECT_EQ(yerel.eslenmis(), nullptr);
  yerel.yukle(veri, 16, 0);  // device-local: nothing happens
  yerel.indir(dokunulmaz, 16, 0);
  EXPECT_EQ(dokunulmaz[0], 0x55);

  ComputeTampon tasinan(std::move(t));
  EXPECT_FALSE(t.gecerli());
  EXPECT_EQ(t.boyut(), 0u);
  EXPECT_TRUE(tasinan.gecerli());
  yerel = std::move(tasinan);
  EXPECT_NE(yerel.eslenmis(), nullptr);
  yerel.indir(geri, 16, 64 - 16);
  EXPECT_EQ(std::memcmp(geri, veri, 16), 0);
}

TEST_F(ComputeTest, DepolamaAraligindanBuyukTamponGecersiz) {
  VkPhysicalDeviceProperties ozellik{};
  vkGetPhysicalDeviceProperties(vb_->fizikselAygit(), &ozellik);
  const VkDeviceSize aralik = ozellik.limits.maxStorageBufferRange;
  testing::internal::CaptureStderr();
  ComputeTampon t(*vb_, aralik + 16, 0, true);
  const std::string gunluk = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(t.gecerli());
  EXPECT_EQ(t.eslenmis(), nullptr);
  EXPECT_NE(gunluk.find(fmt::format("SSBO cok buyuk ({} bayt > {} bayt)", aralik + 16, aralik)),
            std::string::npos)
      << gunluk;
  uint8_t b[4] = {};
  t.yukle(b, 4, 0);
  t.indir(b, 4, 0);
  ComputeTampon sinirda(*vb_, 1024, 0, false);  // well inside the range
  EXPECT_TRUE(sinirda.gecerli());
}

TEST_F(ComputeTest, ItmeSiniriniAsanBoruGecersiz) {
  VkPhysicalDeviceProperties ozellik{};
  vkGetPhysicalDeviceProperties(vb_->fizikselAygit(), &ozellik);
  testing::internal::CaptureStderr();
  ComputeBoru boru(*vb_, kDonusturYolu, 2, ozellik.limits.maxPushConstantsSize + 4);
  const std::string gunluk = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(boru.gecerli());
  EXPECT_NE(gunluk.find("Compute itme sabiti cok buyuk"), std::string::npos) << gunluk;
}

TEST_F(ComputeTest, SpirvYollari) {
  EXPECT_FALSE(computeSpirvOku(kDonusturYolu).empty());  // beside the program
  EXPECT_EQ(computeSpirvOku(kDonusturYolu), computeSpirvOku(uygulamaDizini() + kDonusturYolu));

  testing::internal::CaptureStderr();
  ComputeBoru yok(*vb_, "shader/olmayan.comp.spv", 2, 0);
  const std::string gunluk = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(yok.gecerli());
  EXPECT_NE(gunluk.find("Compute SPIR-V acilamadi: " + uygulamaDizini() + "shader/olmayan.comp.spv"),
            std::string::npos)
      << gunluk;
  yok.tamponlariBagla({VK_NULL_HANDLE});  // invalid pipeline: nothing is written

  // Trailing bytes short of a word are ignored; a refused module makes an invalid pipeline.
  const std::string bozuk = testing::TempDir() + "bozuk.comp.spv";
  {
    std::ofstream f(bozuk, std::ios::binary);
    f.write("\x01\x02\x03\x04\x05\x06", 6);
  }
  EXPECT_EQ(computeSpirvOku(bozuk).size(), 1u);
  std::remove(bozuk.c_str());

  ComputeBoru sifir(*vb_, kDonusturYolu, 0, 0);  // no bindings: refused
  EXPECT_FALSE(sifir.gecerli());
}

// The test kernel transforms points on the GPU; the CPU gives the same numbers.
TEST_F(ComputeTest, DonusumCpuIleAyni) {
  constexpr uint32_t N = 1000;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> dag(-10.0f, 10.0f);
  std::vector<Vec4<float>> girdi(N);
  for (auto& v : girdi) v = Vec4<float>(dag(rng), dag(rng), dag(rng), 1.0f);
  DonusturSabitleri s;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) s.matris.m[c][r] = dag(rng) * 0.1f;
  s.sayi = N;
  s.tekrar = 1;

  ComputeTampon g(*vb_, N * sizeof(Vec4<float>), 0, true);
  ComputeTampon c(*vb_, N * sizeof(Vec4<float>), 0, true);
  ASSERT_TRUE(g.gecerli() && c.gecerli());
  g.yukle(girdi.data(), N * sizeof(Vec4<float>));
  ComputeBoru boru(*vb_, kDonusturYolu, 2, sizeof(DonusturSabitleri));
  ASSERT_TRUE(boru.gecerli());
  boru.tamponlariBagla({g.tampon(), c.tampon()});
  ComputeBaglam baglam(*vb_);
  ASSERT_TRUE(baglam.calistir(
      [&](VkCommandBuffer kb) { boru.dispatchKaydet(kb, &s, sizeof(s), (N + 63) / 64, 1, 1); }));
  std::vector<Vec4<float>> cikti(N);
  c.indir(cikti.data(), N * sizeof(Vec4<float>));
  for (uint32_t i = 0; i < N; ++i) {
    const Vec4<float> b = s.matris * girdi[i];
    EXPECT_NEAR(cikti[i].x, b.x, 1e-4f) << i;
    EXPECT_NEAR(cikti[i].y, b.y, 1e-4f) << i;
    EXPECT_NEAR(cikti[i].z, b.z, 1e-4f) << i;
    EXPECT_NEAR(cikti[i].w, b.w, 1e-4f) << i;
  }

  // Two dependent dispatches with a barrier: out = M * (M * in), reading back through `g`.
  ComputeBoru geri(*vb_, kDonusturYolu, 2, sizeof(DonusturSabitleri));
  geri.tamponlariBagla({c.tampon(), g.tampon()});
  ASSERT_TRUE(baglam.calistir([&](VkCommandBuffer kb) {
    boru.dispatchKaydet(kb, &s, sizeof(s), (N + 63) / 64, 1, 1);
    computeEngel(kb);
    geri.dispatchKaydet(kb, &s, sizeof(s), (N + 63) / 64, 1, 1);
  }));
  std::vector<Vec4<float>> iki(N);
  g.indir(iki.data(), N * sizeof(Vec4<float>));
  for (uint32_t i = 0; i < N; i += 97) {
    const Vec4<float> b = s.matris * (s.matris * girdi[i]);
    EXPECT_NEAR(iki[i].x, b.x, 1e-3f) << i;
    EXPECT_NEAR(iki[i].w, b.w, 1e-3f) << i;
  }
}

// ---- time-out of a long dispatch ----

// A dispatch long enough to outlast a very short limit on a CPU device.
class UzunDispatch {
 public:
  explicit UzunDispatch(VulkanBaglam& vb)
      : g_(vb, kSayi * 16, 0, true), c_(vb, kSayi * 16, 0, true), boru_(vb, kDonusturYolu, 2, sizeof(s_)) {
    std::vector<Vec4<float>> bir(kSayi, Vec4<float>(1, 1, 1, 1));
    g_.yukle(bir.data(), kSayi * 16);
    s_.matris = Mat4<float>::birim();
    s_.sayi = kSayi;
    s_.tekrar = kTekrar;
    boru_.tamponlariBagla({g_.tampon(), c_.tampon()});
  }
  bool gecerli() const { return boru_.gecerli(); }
  void kaydet(VkCommandBuffer kb) { boru_.dispatchKaydet(kb, &s_, sizeof(s_), kSayi / 64, 1, 1); }
  Vec4<float> ilk() const {
    Vec4<float> v;
    c_.indir(&v, sizeof(v));
    return v;
  }

 private:
  static constexpr uint32_t kSayi = 4096;
  static constexpr uint32_t kTekrar = 20000;
  ComputeTampon g_, c_;
  ComputeBoru boru_;
  DonusturSabitleri s_;
};

TEST_F(ComputeTest, ZamanAsimindaYeniIsReddedilirCitSinyalindeDevam) {
  UzunDispatch uzun(*vb_);
  ASSERT_TRUE(uzun.gecerli());
  ComputeBaglam baglam(*vb_);
  EXPECT_EQ(baglam.sinir(), vb_->beklemeSiniri());
  baglam.sinirAyarla(1'000'000);  // 1 ms

  testing::internal::CaptureStderr();
  EXPECT_FALSE(baglam.calistir([&](VkCommandBuffer kb) { uzun.kaydet(kb); }));
  std::string gunluk = testing::internal::GetCapturedStderr();
  EXPECT_NE(gunluk.find("Compute dispatch zaman asimi/device-lost sonuc=2"), std::string::npos) << gunluk;
  ASSERT_TRUE(baglam.mesgul());

  // While the timed-out work runs, new work is refused without recording anything.
  bool cagrildi = false;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(baglam.calistir([&](VkCommandBuffer) { cagrildi = true; }));
  gunluk = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(cagrildi);
  EXPECT_NE(gunluk.find("Compute baglami mesgul"), std::string::npos) << gunluk;
  EXPECT_FALSE(vb_->aygitKayip());

  // Once the fence has signalled, the context takes work again.
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (baglam.mesgul() && std::chrono::steady_clock::now() < son)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_FALSE(baglam.mesgul());
  EXPECT_EQ(uzun.ilk().x, 1.0f);  // the long run finished into its buffer
  baglam.sinirAyarla(vb_->beklemeSiniri());
  EXPECT_TRUE(baglam.calistir([&](VkCommandBuffer) { cagrildi = true; }));
  EXPECT_TRUE(cagrildi);
}

TEST_F(ComputeTest, ZamanAsimindanSonraBaglamYikilincaBekler) {
  UzunDispatch uzun(*vb_);
  ASSERT_TRUE(uzun.gecerli());
  // The destructor waits under the device's limit: a loaded CPU device may need more than 2 s.
  const uint64_t sinir = vb_->beklemeSiniri();
  vb_->beklemeSiniriAyarla(60'000'000'000ull);
  {
    ComputeBaglam baglam(*vb_);
    baglam.sinirAyarla(1'000'000);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(baglam.calistir([&](VkCommandBuffer kb) { uzun.kaydet(kb); }));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(baglam.mesgul());
  }  // the destructor waits for the work before freeing its fence and command buffer
  vb_->beklemeSiniriAyarla(sinir);
  EXPECT_FALSE(vb_->aygitKayip());
  EXPECT_EQ(uzun.ilk().x, 1.0f);  // finished: the buffers can now go
}

// Steps sized by measured time: each submission first waits for the work queued before it (here
// work another context left waiting on an event the host sets; in the program, the frames) and
// that wait is not counted as its own time. Judged by order, not by speed: the steps' time ends
// when the call returns and cannot have begun before the host let the queue go, however slowly a
// busy machine runs either. The ranges handed to the recorder cover the steps once, in order.
TEST_F(ComputeTest, OlculuCalistirmaKuyrukBeklemesiniAyriSayar) {
  using Saat = std::chrono::steady_clock;
  VkEventCreateInfo olayBilgisi{};
  olayBilgisi.sType = VK_STRUCTURE_TYPE_EVENT_CREATE_INFO;
  VkEvent olay = VK_NULL_HANDLE;
  ASSERT_EQ(vkCreateEvent(vb_->aygit(), &olayBilgisi, nullptr, &olay), VK_SUCCESS);
  const uint64_t sinir = vb_->beklemeSiniri();
  vb_->beklemeSiniriAyarla(60'000'000'000ull);
  {
    ComputeBaglam once(*vb_), olculu(*vb_);
    once.sinirAyarla(1'000'000);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(once.calistir([&](VkCommandBuffer kb) {
      vkCmdWaitEvents(kb, 1, &olay, VK_PIPELINE_STAGE_HOST_BIT, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT, 0, nullptr,
                      0, nullptr, 0, nullptr);
    }));
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(once.mesgul());

    // A budget no step time reaches: the sizes no longer hang on the machine's speed.
    GonderimOlcer olcer(60'000'000'000ull);
    std::vector<std::pair<uint32_t, uint32_t>> parcalar;
    std::atomic<bool> basliyor{false};
    Saat::time_point birakildi{};
    std::thread birakan([&] {
      while (!basliyor) std::this_thread::yield();
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      birakildi = Saat::now();
      vkSetEvent(vb_->aygit(), olay);
    });
    basliyor = true;
    const bool tamam = olculu.calistirOlculu(
        olcer, 6, [&](VkCommandBuffer, uint32_t ilk, uint32_t adet) { parcalar.emplace_back(ilk, adet); });
    const Saat::time_point bitti = Saat::now();
    birakan.join();
    ASSERT_TRUE(tamam);
    EXPECT_FALSE(once.mesgul());  // waited for
    // One step to measure, then the other five at once.
    ASSERT_EQ(parcalar.size(), 2u);
    EXPECT_EQ(parcalar[0], std::make_pair(0u, 1u));
    EXPECT_EQ(parcalar[1], std::make_pair(1u, 5u));
    EXPECT_EQ(olcer.gonderimSayisi(), 2u);
    // The first submission's step (its measured time is the first half of the average) started
    // after the queue was let go: the wait went into the queue's time.
    const double sonrasi = std::chrono::duration<double, std::nano>(bitti - birakildi).count();
    EXPECT_LE(olcer.adimNs(), 0.5 * sonrasi) << sonrasi;
  }
  vb_->beklemeSiniriAyarla(sinir);
  vkDestroyEvent(vb_->aygit(), olay, nullptr);
}

TEST(ComputeKayip, AygitKayipkenCalistirHemenYanlis) {
  VulkanBaglam vb;
  ComputeBaglam baglam(vb);
  vb.aygitNesnesi().aygitKaybedildi("test", VK_ERROR_DEVICE_LOST);
  bool cagrildi = false;
  EXPECT_FALSE(baglam.calistir([&](VkCommandBuffer) { cagrildi = true; }));
  EXPECT_FALSE(cagrildi);
}

}  // namespace
}  // namespace zerka

// Every checked Vulkan call of the renderer names itself: its own call text, byte for byte, and the
// file of the place that asks for it, also when a shared helper makes the call.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vk_yardim.h"
#include "zerka/cekirdek/matematik.h"
#include "zerka/cekirdek/yol.h"
#include "zerka/render/boru_hatti.h"
#include "zerka/render/compute_baglam.h"
#include "zerka/render/gpu_tampon.h"
#include "zerka/render/secim_gpu.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka {
namespace {

// One observed check. The texts are copied into strings, so a record does not depend on how long
// the observer's pointers stay valid.
struct Kontrol {
  std::string metin;
  std::string dosya;
  int satir;
};

// Global because the observer's signature has no argument through which a test could pass its own
// list.
std::vector<Kontrol> g_kontroller;

void kontrolKaydet(const char* cagri, const char* dosya, int satir) {
  g_kontroller.push_back({cagri, dosya, satir});
}

// True when `ad` is the whole path or its last component, whatever folder prefix the build put
// before it. For "src/vulkan_aygit.cpp" the name "vulkan_aygit.cpp" matches, but "aygit.cpp" does
// not, since the character before it is '_' and not '/'. The length test must come first: it keeps
// the subtractions from wrapping below zero.
bool dosyaAdiyla(const std::string& yol, const std::string& ad) {
  return yol.size() >= ad.size() && yol.compare(yol.size() - ad.size(), ad.size(), ad) == 0 &&
         (yol.size() == ad.size() || yol[yol.size() - ad.size() - 1] == '/');
}

// Plain pointers are enough here, as the table below is filled from string literals.
struct Beklenen {
  const char* metin;
  const char* dosya;
};

// The listed call texts and the file whose code asks for each call.
const Beklenen kBeklenenler[] = {
    // device
    {"vkCreateInstance(&bilgi, nullptr, &instance_)", "vulkan_aygit.cpp"},
    {"vkEnumeratePhysicalDevices(instance_, &sayi, nullptr)", "vulkan_aygit.cpp"},
    {"vkEnumeratePhysicalDevices(instance_, &sayi, aygitlar.data())", "vulkan_aygit.cpp"},
    {"vkCreateDevice(fizikselAygit_, &bilgi, nullptr, &aygit_)", "vulkan_aygit.cpp"},
    {"vmaCreateAllocator(&bilgi, &ayirici_)", "vulkan_aygit.cpp"},
    {"vkCreateCommandPool(aygit_, &havuz, nullptr, &komutHavuzu_)", "vulkan_aygit.cpp"},
    {"vkAllocateCommandBuffers(aygit_, &tKb, &transferKb_)", "vulkan_aygit.cpp"},
    {"vkCreateFence(aygit_, &tCit, nullptr, &transferCiti_)", "vulkan_aygit.cpp"},
    {"vkCreateRenderPass(aygit_, &rp, nullptr, &vpGecis_)", "vulkan_aygit.cpp"},
    {"vkCreateSampler(aygit_, &s, nullptr, &vpOrnekleyici_)", "vulkan_aygit.cpp"},
    {"vkCreateRenderPass(aygit_, &rp, nullptr, &swapchainGecis_)", "vulkan_aygit.cpp"},
    {"vkBeginCommandBuffer(kb, &baslat)", "vulkan_aygit.cpp"},
    {"vkEndCommandBuffer(kb)", "vulkan_aygit.cpp"},
    {"vkQueueSubmit(grafikKuyruk_, 1, &gonder, transferCiti_)", "vulkan_aygit.cpp"},
    {"vkBeginCommandBuffer(transferKb_, &baslat)", "vulkan_aygit.cpp"},
    {"vkEndCommandBuffer(transferKb_)", "vulkan_aygit.cpp"},
    // graphics pipelines
    {"vkCreatePipelineLayout(aygit_, &yerlesimBilgi, nullptr, &yerlesim_)", "boru_hatti.cpp"},
    {"vkCreateShaderModule(aygit, &bilgi, nullptr, &m)", "boru_hatti.cpp"},
    {"vkCreateGraphicsPipelines(aygit_, VK_NULL_HANDLE, 1, &bilgi, nullptr, &hat_)", "boru_hatti.cpp"},
    // picking target
    {"vkCreateRenderPass(aygit, &rp, nullptr, &gecis_)", "secim_gpu.cpp"},
    {"vkCreatePipelineLayout(aygit, &yl, nullptr, &yerlesim_)", "secim_gpu.cpp"},
    {"vmaCreateBuffer(vb.ayirici(), &tb, &ta, &okumaTampon_[i], &okumaTahsis_[i], &tbilgi)", "secim_gpu.cpp"},
    {"vkCreateShaderModule(aygit, &b, nullptr, &m)", "secim_gpu.cpp"},
    {"vkCreateGraphicsPipelines(aygit, VK_NULL_HANDLE, 1, &bilgi, nullptr, &hat)", "secim_gpu.cpp"},
    {"vmaCreateImage(vb_.ayirici(), &gb, &gt, &kimlikGorsel_, &kimlikTahsis_, nullptr)", "secim_gpu.cpp"},
    {"vkCreateImageView(aygit, &gv, nullptr, &kimlikGorunum_)", "secim_gpu.cpp"},
    {"vmaCreateImage(vb_.ayirici(), &gb, &gt, &derinlikGorsel_, &derinlikTahsis_, nullptr)", "secim_gpu.cpp"},
    {"vkCreateImageView(aygit, &gv, nullptr, &derinlikGorunum_)", "secim_gpu.cpp"},
    {"vkCreateFramebuffer(aygit, &fb, nullptr, &kareTampon_)", "secim_gpu.cpp"},
    // compute context
    {"vkCreateDescriptorSetLayout(aygit_, &dslBilgi, nullptr, &dsYerlesim_)", "compute_baglam.cpp"},
    {"vkCreatePipelineLayout(aygit_, &plBilgi, nullptr, &yerlesim_)", "compute_baglam.cpp"},
    {"vkCreateComputePipelines(aygit_, VK_NULL_HANDLE, 1, &cpBilgi, nullptr, &boru_)", "compute_baglam.cpp"},
    {"vkCreateDescriptorPool(aygit_, &dpBilgi, nullptr, &havuz_)", "compute_baglam.cpp"},
    {"vkAllocateDescriptorSets(aygit_, &dsTahsis, &ds_)", "compute_baglam.cpp"},
    {"vkCreateCommandPool(aygit_, &hBilgi, nullptr, &havuz_)", "compute_baglam.cpp"},
    {"vkCreateFence(aygit_, &cBilgi, nullptr, &cit_)", "compute_baglam.cpp"},
    {"vkAllocateCommandBuffers(aygit_, &tahsis, &kb)", "compute_baglam.cpp"},
    {"vkBeginCommandBuffer(kb, &baslat)", "compute_baglam.cpp"},
    {"vkEndCommandBuffer(kb)", "compute_baglam.cpp"},
    {"vkQueueSubmit(vb_->grafikKuyruk(), 1, &gonder, cit_)", "compute_baglam.cpp"},
    // viewport target, GPU buffers and the per-draw constant ring: their own source texts
    {"vmaCreateImage(vb_.ayirici(), &gb, &gt, &renk_, &renkT_, nullptr)", "viewport_hedef.cpp"},
    {"vkCreateImageView(aygit, &gv, nullptr, &renkGorunum_)", "viewport_hedef.cpp"},
    {"vmaCreateImage(vb_.ayirici(), &gb, &gt, &derinlik_, &derinlikT_, nullptr)", "viewport_hedef.cpp"},
    {"vkCreateImageView(aygit, &gv, nullptr, &derinlikGorunum_)", "viewport_hedef.cpp"},
    {"vkCreateFramebuffer(aygit, &fb, nullptr, &kareTampon_)", "viewport_hedef.cpp"},
    {"vmaCreateBuffer(vb.ayirici(), &tb, &ta, &tampon_[0], &tahsis_[0], nullptr)", "gpu_tampon.cpp"},
    {"vmaCreateBuffer(vb.ayirici(), &sb, &sa, &hazirlik, &hazirlikTahsis, &hazirlikBilgi)", "gpu_tampon.cpp"},
    {"vmaCreateBuffer(vb.ayirici(), &tb, &ta, &tampon_[hedef], &tahsis_[hedef], &bilgi)", "gpu_tampon.cpp"},
    {"vmaCreateBuffer(vb_.ayirici(), &tb, &ta, &p.tampon, &p.tahsis, &ai)", "boru_hatti.cpp"},
    {"vkCreateDescriptorPool(aygit_, &hb, nullptr, &p.havuz)", "boru_hatti.cpp"},
    {"vkAllocateDescriptorSets(aygit_, &dt, &p.ds)", "boru_hatti.cpp"},
};

// Builds every object of the renderer that makes checked calls and runs each kind of submission.
void hepsiniCalistir() {
  VulkanBaglam vb;  // windowless: device, viewport pass and the default viewport target
  // A windowless context has no swapchain, so its render pass is asked for directly; the list
  // expects the call that fills swapchainGecis_.
  vb.aygitNesnesi().swapchainGecisi(VK_FORMAT_B8G8R8A8_SRGB);

  const uint8_t veri[64] = {1, 2, 3};
  // The same constructor runs once between these two calls and once after them, so its checks are
  // observed with a one-time recording open and with none. topluda has function scope and is still
  // alive when the recording ends.
  vb.tekSeferlikKomutBasla();
  GpuTampon topluda(vb, veri, sizeof(veri), VK_BUFFER_USAGE_VERTEX_BUFFER_BIT);
  vb.tekSeferlikKomutBitir();
  GpuTampon aninda(vb, veri, sizeof(veri), VK_BUFFER_USAGE_VERTEX_BUFFER_BIT);
  // The list holds buffer creation texts for both tampon_[0] and tampon_[hedef], so updating an
  // existing buffer has to run as well as making one.
  aninda.guncelle(vb, veri, sizeof(veri), VK_BUFFER_USAGE_VERTEX_BUFFER_BIT);

  // The closing slash matters: file names are appended to this string as they are.
  const std::string klasor = uygulamaDizini() + "shader/";
  BoruHattiTanimi t;
  t.vertYolu = klasor + "model.vert.spv";
  t.fragYolu = klasor + "model.frag.spv";
  t.sabitBoyutu = 224;  // beyond push constants: served by the constant ring
  t.adim = kAgKosesiAdimi;
  t.nitelikler = agKosesiNitelikleri();
  t.gecis = vb.viewportGecisi();
  BoruHatti model(vb, t);
  uint8_t blok[224] = {};
  // Nothing is drawn. Sending a block of the declared 224 bytes is what exercises the constant
  // ring, whose buffer, descriptor pool and descriptor set calls are in the list under
  // boru_hatti.cpp.
  EXPECT_TRUE(vb.anindaGonder([&](VkCommandBuffer kb) { model.sabitleriGonder(kb, blok, sizeof(blok)); }));

  // No resize follows, so the listed image, view and framebuffer calls of secim_gpu.cpp have to
  // come from the construction itself.
  SecimGpu secim(vb, klasor);
  // Its pipelines are made when first bound.
  EXPECT_TRUE(vb.anindaGonder([&](VkCommandBuffer kb) { secim.yuzBoruBagla(kb); }));

  ComputeBoru boru(vb, "shader/test_donustur.comp.spv", 2, sizeof(Mat4<float>) + 8);
  // A failure returns from this function at once, so the compute context's calls below would then
  // be reported as missing too.
  ASSERT_TRUE(boru.gecerli());
  ComputeBaglam cb(vb);
  // An empty recording is enough: the command buffer is still begun, ended and submitted, and
  // those are the checked calls.
  EXPECT_TRUE(cb.calistir([](VkCommandBuffer) {}));
}

TEST(VkKontrolMetni, HerKontrolKendiCagriMetniniVeYeriniVerir) {
  // Drops records of an earlier run in the same process, for example under --gtest_repeat, which
  // could otherwise hide a call that is no longer made.
  g_kontroller.clear();
  // Set before the context exists, because creating the instance and the device is part of the
  // list. It is removed once hepsiniCalistir has returned, so later tests add nothing to the
  // records.
  vkKontrolGozlemcisiAyarla(kontrolKaydet);
  hepsiniCalistir();
  vkKontrolGozlemcisiAyarla(nullptr);

  for (const Beklenen& b : kBeklenenler) {
    bool bulundu = false;
    // Text and file must match in the same record. "vkEndCommandBuffer(kb)", for instance, is
    // expected from both vulkan_aygit.cpp and compute_baglam.cpp, so the text alone would let one
    // stand in for the other. Repeated calls do no harm, as one match is enough.
    for (const Kontrol& k : g_kontroller)
      bulundu = bulundu || (k.metin == b.metin && dosyaAdiyla(k.dosya, b.dosya));
    EXPECT_TRUE(bulundu) << b.metin << " in " << b.dosya;
  }
  // A shared helper never names itself: the place is always that of the code that asked.
  for (const Kontrol& k : g_kontroller) {
    // This loop runs over all the records, so it also covers calls that the list does not name.
    EXPECT_FALSE(dosyaAdiyla(k.dosya, "vk_yardim.cpp"))
        << k.metin << " (" << k.dosya << ":" << k.satir << ")";
    EXPECT_GT(k.satir, 0) << k.metin;
  }
}

TEST(VkKontrolMetni, BasarisizKontrolMetniVeYeriyleGunlukleriVeDurur) {
  // The threadsafe style starts the test program anew for the dying child instead of continuing
  // from a bare fork, which is unreliable once the process has other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Taken once, outside the death check, so that the call and the expected message share the same
  // file and line.
  const VkYer yer = ZERKA_VK_YER("vkCreateFence(aygit_, &cBilgi, nullptr, &cit_)");
  // VK_ERROR_INITIALIZATION_FAILED has the value -3, hence the number in the expected text. The
  // call runs in a child process whose error output is matched; the test's own process carries on.
  EXPECT_DEATH(vulkanSonucDenetle(VK_ERROR_INITIALIZATION_FAILED, yer),
               testing::AllOf(testing::HasSubstr("[HATA ]"),
                              testing::HasSubstr(fmt::format("Vulkan hatasi -3 : {} ({}:{})", yer.metin,
                                                             yer.dosya, yer.satir))));
}

}  // namespace
}  // namespace zerka

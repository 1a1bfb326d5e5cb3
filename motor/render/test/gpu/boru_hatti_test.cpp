/*
 * Tests graphics pipelines in three layers. The first fills the fixed-function state from a
 * description and compares the Vulkan fields without a device, the second reads SPIR-V files, and
 * the third builds pipelines on a context shared by the suite and compares the pixels they draw.
 * The GPU tests that draw follow one path: description, pipeline, a submission that opens the
 * pass, binds, sends constants if there are any and draws, then a read-back with renkOku. Expected
 * colours are linear shader values encoded to sRGB bytes, over a target cleared to 0 in all four
 * channels.
 */
#include "zerka/render/boru_hatti.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

#include "kutu_fikstur.h"
#include "zerka/cekirdek/yol.h"

namespace zerka {
namespace {

using test::kutuAgi;
using test::renkOku;
using test::tamponYap;

// ---- description -> fixed-function state (no device) ----

TEST(BoruDurumu, VarsayilanTanim) {
  BoruHattiTanimi t;
  BoruHattiDurumu d;
  boruDurumuDoldur(t, d);
  // The stride is 0 by default, so no vertex binding is made and the vertex shader has to produce
  // its own vertices.
  EXPECT_EQ(d.koseGirdisi.vertexBindingDescriptionCount, 0u);
  EXPECT_EQ(d.montaj.topology, VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST);
  EXPECT_EQ(d.tarama.cullMode, VkCullModeFlags{VK_CULL_MODE_BACK_BIT});
  EXPECT_EQ(d.tarama.frontFace, VK_FRONT_FACE_COUNTER_CLOCKWISE);
  EXPECT_EQ(d.tarama.depthBiasEnable, VK_FALSE);
  EXPECT_EQ(d.derinlik.depthTestEnable, VK_TRUE);
  EXPECT_EQ(d.derinlik.depthWriteEnable, VK_TRUE);
  EXPECT_EQ(d.derinlik.depthCompareOp, VK_COMPARE_OP_LESS_OR_EQUAL);
  EXPECT_EQ(d.derinlik.stencilTestEnable, VK_FALSE);
  EXPECT_EQ(d.derinlik.front.passOp, VK_STENCIL_OP_KEEP);
  EXPECT_EQ(d.derinlik.front.compareMask, 0u);
  EXPECT_EQ(d.karisimEki.blendEnable, VK_FALSE);
  EXPECT_EQ(d.karisimEki.colorWriteMask, 0xFu);
  EXPECT_EQ(d.dinamik.dynamicStateCount, 2u);
}

// The stride alone decides whether there is vertex input: four attributes are given here, yet both
// counts stay 0. ucgenTanimi relies on this when it sets attributes but no stride.
TEST(BoruDurumu, AdimSifirkenNiteliklerYokSayilir) {
  BoruHattiTanimi t;
  t.nitelikler = agKosesiNitelikleri();
  BoruHattiDurumu d;
  boruDurumuDoldur(t, d);
  EXPECT_EQ(d.koseGirdisi.vertexBindingDescriptionCount, 0u);
  EXPECT_EQ(d.koseGirdisi.vertexAttributeDescriptionCount, 0u);
}

TEST(BoruDurumu, IkiBaglamaVeNitelikler) {
  BoruHattiTanimi t;
  t.adim = kAgKosesiAdimi;
  t.nitelikler = agKosesiNitelikleri();
  // Fields are location 4, binding 1, one float, offset 0: a second stream holding 4 bytes per
  // vertex, which is why ikinciAdim is 4. It brings the attribute count to 4 + 1 = 5.
  t.nitelikler.push_back({4, 1, VK_FORMAT_R32_SFLOAT, 0});
  t.ikinciAdim = 4;
  BoruHattiDurumu d;
  boruDurumuDoldur(t, d);
  ASSERT_EQ(d.koseGirdisi.vertexBindingDescriptionCount, 2u);
  // The stride of 40 is the last attribute's offset, 36, plus the 4 bytes of its R32_UINT.
  EXPECT_EQ(d.koseGirdisi.pVertexBindingDescriptions[0].stride, 40u);
  EXPECT_EQ(d.koseGirdisi.pVertexBindingDescriptions[1].stride, 4u);
  EXPECT_EQ(d.koseGirdisi.pVertexBindingDescriptions[1].inputRate, VK_VERTEX_INPUT_RATE_VERTEX);
  ASSERT_EQ(d.koseGirdisi.vertexAttributeDescriptionCount, 5u);
  EXPECT_EQ(d.koseGirdisi.pVertexAttributeDescriptions[3].format, VK_FORMAT_R32_UINT);
  EXPECT_EQ(d.koseGirdisi.pVertexAttributeDescriptions[3].offset, 36u);
}

TEST(BoruDurumu, KoseDuzenleri) {
  const auto ag = agKosesiNitelikleri();
  ASSERT_EQ(ag.size(), 4u);
  // The first three attributes are 12 bytes apart, room for three floats, and the fourth starts at
  // 36. A change here must match both the vertex struct and the shader's input locations.
  const uint32_t agOfset[4] = {0, 12, 24, 36};
  for (uint32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(ag[i].location, i);
    EXPECT_EQ(ag[i].binding, 0u);
    EXPECT_EQ(ag[i].offset, agOfset[i]);
  }
  const auto cizgi = cizgiKosesiNitelikleri();
  ASSERT_EQ(cizgi.size(), 2u);
  EXPECT_EQ(cizgi[0].format, VK_FORMAT_R32G32B32_SFLOAT);
  EXPECT_EQ(cizgi[1].format, VK_FORMAT_R32_UINT);
  // The colour word follows the 12 bytes of the three-float position.
  EXPECT_EQ(cizgi[1].offset, 12u);
}

TEST(BoruDurumu, Karisim) {
  struct Durum {
    bool saydam, toplam;
    VkBool32 acik;
    VkBlendFactor renkKaynak, renkHedef, alfaKaynak, alfaHedef;
  };
  // Covers the four combinations of the two flags. With blending off the factors are still
  // expected to be ZERO, not left unset. The additive rows use ZERO and ONE for alpha, so the
  // destination's alpha survives, which ToplamaliKarisimVeRenkYazmaKapali sees as an alpha of 0 on
  // the target.
  const Durum durumlar[] = {
      {false, false, VK_FALSE, VK_BLEND_FACTOR_ZERO, VK_BLEND_FACTOR_ZERO, VK_BLEND_FACTOR_ZERO,
       VK_BLEND_FACTOR_ZERO},
      {true, false, VK_TRUE, VK_BLEND_FACTOR_SRC_ALPHA, VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA,
       VK_BLEND_FACTOR_ONE, VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA},
      {false, true, VK_TRUE, VK_BLEND_FACTOR_ONE, VK_BLEND_FACTOR_ONE, VK_BLEND_FACTOR_ZERO,
       VK_BLEND_FACTOR_ONE},
      // additive wins over alpha blending
      {true, true, VK_TRUE, VK_BLEND_FACTOR_ONE, VK_BLEND_FACTOR_ONE, VK_BLEND_FACTOR_ZERO,
       VK_BLEND_FACTOR_ONE},
  };
  for (const Durum& c : durumlar) {
    BoruHattiTanimi t;
    t.saydamlik = c.saydam;
    t.toplamali = c.toplam;
    BoruHattiDurumu d;
    boruDurumuDoldur(t, d);
    SCOPED_TRACE(testing::Message() << "saydam=" << c.saydam << " toplam=" << c.toplam);
    EXPECT_EQ(d.karisimEki.blendEnable, c.acik);
    EXPECT_EQ(d.karisimEki.srcColorBlendFactor, c.renkKaynak);
    EXPECT_EQ(d.karisimEki.dstColorBlendFactor, c.renkHedef);
    EXPECT_EQ(d.karisimEki.srcAlphaBlendFactor, c.alfaKaynak);
    EXPECT_EQ(d.karisimEki.dstAlphaBlendFactor, c.alfaHedef);
  }
}

TEST(BoruDurumu, DerinlikKaydirma) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Durum {
    bool oneCek;
    float kaydirma;
    VkBool32 acik;
    float sabit;
  };
  // `sabit` is expected in both the constant and the slope factor. oneCek gives -1.5 whatever
  // kaydirma holds, even 0, and the negative sign moves the surface the opposite way from a
  // positive kaydirma.
  const Durum durumlar[] = {{false, 0.0f, VK_FALSE, 0.0f},
                            {false, 1.5f, VK_TRUE, 1.5f},
                            {true, 1.5f, VK_TRUE, -1.5f},  // the preset wins over the value
                            {true, 0.0f, VK_TRUE, -1.5f}};
  for (const Durum& c : durumlar) {
    BoruHattiTanimi t;
    t.derinlikOneCek = c.oneCek;
    t.derinlikKaydirma = c.kaydirma;
    BoruHattiDurumu d;
    boruDurumuDoldur(t, d);
    SCOPED_TRACE(testing::Message() << "oneCek=" << c.oneCek << " kaydirma=" << c.kaydirma);
    EXPECT_EQ(d.tarama.depthBiasEnable, c.acik);
    EXPECT_EQ(d.tarama.depthBiasConstantFactor, c.sabit);
    EXPECT_EQ(d.tarama.depthBiasSlopeFactor, c.sabit);
    EXPECT_EQ(d.tarama.depthBiasClamp, 0.0f);
  }
  // NaN compares unequal to 0, so the bias is switched on. An ordered test such as `> 0` would
  // give false for NaN and leave it off.
  BoruHattiTanimi t;
  t.derinlikKaydirma = nan;  // a NaN is "not zero"
  BoruHattiDurumu d;
  boruDurumuDoldur(t, d);
  EXPECT_EQ(d.tarama.depthBiasEnable, VK_TRUE);
}

TEST(BoruDurumu, RenkYazmaKapaliVeSablon) {
  BoruHattiTanimi t;
  t.renkYaz = false;
  t.sablon = true;
  t.sablonOnGecis = VK_STENCIL_OP_INCREMENT_AND_WRAP;
  t.sablonArkaGecis = VK_STENCIL_OP_DECREMENT_AND_WRAP;
  t.sablonKarsilastirma = VK_COMPARE_OP_NOT_EQUAL;
  t.sablonYazmaMaskesi = 0xFF;
  t.sablonReferans = 3;
  BoruHattiDurumu d;
  boruDurumuDoldur(t, d);
  EXPECT_EQ(d.karisimEki.colorWriteMask, 0u);
  EXPECT_EQ(d.derinlik.stencilTestEnable, VK_TRUE);
  // Both faces share the compare operation, masks and reference. Only the pass operation differs,
  // so front faces can count up while back faces count down in one draw.
  for (const VkStencilOpState* s : {&d.derinlik.front, &d.derinlik.back}) {
    EXPECT_EQ(s->failOp, VK_STENCIL_OP_KEEP);
    EXPECT_EQ(s->depthFailOp, VK_STENCIL_OP_KEEP);
    EXPECT_EQ(s->compareOp, VK_COMPARE_OP_NOT_EQUAL);
    EXPECT_EQ(s->compareMask, 0xFFu);
    EXPECT_EQ(s->writeMask, 0xFFu);
    EXPECT_EQ(s->reference, 3u);
  }
  EXPECT_EQ(d.derinlik.front.passOp, VK_STENCIL_OP_INCREMENT_AND_WRAP);
  EXPECT_EQ(d.derinlik.back.passOp, VK_STENCIL_OP_DECREMENT_AND_WRAP);
}

// ---- SPIR-V files ----

TEST(SpirvOku, KelimeyeTamamlanmayanSonYokSayilir) {
  const std::string yol = testing::TempDir() + "on_bayt.spv";
  {
    // The inner scope closes the stream, so the bytes are on disk before spirvOku opens the file.
    std::ofstream f(yol, std::ios::binary);
    // Ten bytes are two little-endian words, 1 and 2, and two bytes left over: 10 / 4 = 2 words,
    // and the 9s must not show up in a third.
    const unsigned char b[10] = {1, 0, 0, 0, 2, 0, 0, 0, 9, 9};
    f.write(reinterpret_cast<const char*>(b), 10);
  }
  const std::vector<uint32_t> k = spirvOku(yol);
  ASSERT_EQ(k.size(), 2u);
  EXPECT_EQ(k[0], 1u);
  EXPECT_EQ(k[1], 2u);
  std::remove(yol.c_str());
}

// A missing file ends the process instead of returning an empty vector. The call runs in a child
// process, so the suite goes on, and the pattern matches what the child wrote to stderr.
TEST(SpirvOkuDeathTest, EksikDosyaDogrulamadaDurur) {
  EXPECT_DEATH(spirvOku("/yok/boyle/bir/dosya.spv"),
               "SPIR-V dosyasi acilamadi.*kosul: dosya\\.is_open\\(\\)");
}

// ---- pipelines on the device ----

// The body pipeline's 224-byte block.
struct ModelBlok {
  // Field order and sizes must match the block declared in the shader, because sabitleriGonder is
  // handed the raw bytes of this struct.
  Mat4<float> mvp;
  Mat4<float> modelMatris;
  int32_t vurguIsareti = 0;
  int32_t secimIsareti = 0;
  float zaman = 0;
  float alfa = 0;
  // White ambient at full intensity in [3], with both lights left at zero, makes a face show its
  // own vertex colour. hucreleriCiz changes only [3] to tell its draws apart.
  float ortam[4] = {1, 1, 1, 1};
  float isik1Yon[4] = {};
  float isik1Renk[4] = {};
  float isik2Yon[4] = {};
  float isik2Renk[4] = {};
};
// Two matrices of 64 bytes, four 4-byte scalars and five 16-byte vectors: 128 + 16 + 80 = 224.
// Padding or a new field would shift the data the shader reads, and this stops the build first.
static_assert(sizeof(ModelBlok) == 224);

class BoruHattiGpu : public test::OrtakBaglamTesti {
 protected:
  static BoruHattiTanimi modelTanimi() {
    BoruHattiTanimi t;
    const std::string klasor = uygulamaDizini() + "shader/";
    t.vertYolu = klasor + "model.vert.spv";
    t.fragYolu = klasor + "model.frag.spv";
    // At 224 bytes the block is too large for the push-constant route, so pipelines from this
    // description report tamponluSabitler() and send their constants through the buffer ring.
    t.sabitBoyutu = sizeof(ModelBlok);
    t.adim = kAgKosesiAdimi;
    t.nitelikler = agKosesiNitelikleri();
    t.derinlikKaydirma = 1.5f;
    // Vulkan lets a pipeline draw only in a render pass compatible with the one it was created
    // for, so this has to suit the pass that ViewportHedef begins.
    t.gecis = vb_->viewportGecisi();
    return t;
  }
};

// A full-target triangle made in the vertex shader, without vertex input.
BoruHattiTanimi ucgenTanimi(VulkanBaglam& vb, const char* frag) {
  BoruHattiTanimi t;
  const std::string klasor = uygulamaDizini() + "shader/";
  t.vertYolu = klasor + "test_ucgen.vert.spv";
  t.fragYolu = klasor + frag;
  t.nitelikler = agKosesiNitelikleri();  // ignored: no stride
  // Without culling, the winding of the shader-made triangle does not matter.
  t.ayiklama = VK_CULL_MODE_NONE;
  t.gecis = vb.viewportGecisi();
  return t;
}

// Draws the triangle with each pipeline in turn and returns the first pixel.
std::array<int, 4> ucgenCiz(VulkanBaglam& vb, std::vector<BoruHatti*> borular, const void* sabit = nullptr,
                            uint32_t sabitBoyutu = 0) {
  ViewportHedef hedef(vb, 8, 8);
  // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a function that
  // returns a value.
  EXPECT_TRUE(vb.anindaGonder([&](VkCommandBuffer kb) {
    hedef.gecisBasla(kb, 0.0f, 0.0f, 0.0f);
    // The draws share one pass with no clear between them, so a later pipeline blends over what
    // the earlier ones left.
    for (BoruHatti* b : borular) {
      b->bagla(kb);
      if (sabit) b->sabitleriGonder(kb, sabit, sabitBoyutu);
      vkCmdDraw(kb, 3, 1, 0, 0);
    }
    hedef.gecisBitir(kb);
  }));
  const std::vector<uint8_t> p = renkOku(vb, hedef);
  return {p[0], p[1], p[2], p[3]};
}

TEST_F(BoruHattiGpu, SabitsizVeKoseGirdisizBoru) {
  BoruHatti b(*vb_, ucgenTanimi(*vb_, "test_ucgen.frag.spv"));
  EXPECT_FALSE(b.tamponluSabitler());
  // The shader's linear 0.25, 0.5 and 0.125 come back as the sRGB bytes 137, 188 and 99.
  EXPECT_TRUE(test::renkYakin(ucgenCiz(*vb_, {&b}),
                              {test::srgbBayt(0.25f), test::srgbBayt(0.5f), test::srgbBayt(0.125f), 255}));
}

TEST_F(BoruHattiGpu, ToplamaliKarisimVeRenkYazmaKapali) {
  BoruHattiTanimi t = ucgenTanimi(*vb_, "test_ucgen.frag.spv");
  t.saydamlik = true;
  t.toplamali = true;  // additive wins: two draws add up, alpha keeps the destination's
  BoruHatti toplam(*vb_, t);
  // The sum is made on linear values: 0.25 + 0.25 = 0.5 reads back as 188, whereas adding the
  // encoded bytes, 137 + 137, would saturate at 255.
  EXPECT_TRUE(test::renkYakin(ucgenCiz(*vb_, {&toplam, &toplam}),
                              {test::srgbBayt(0.5f), test::srgbBayt(1.0f), test::srgbBayt(0.25f), 0}));
  t = ucgenTanimi(*vb_, "test_ucgen.frag.spv");
  t.renkYaz = false;
  BoruHatti yazmaz(*vb_, t);
  EXPECT_EQ(ucgenCiz(*vb_, {&yazmaz}), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(BoruHattiGpu, KucukBlokItmeSabitiBuyukBlokTampon) {
  BoruHattiTanimi t = ucgenTanimi(*vb_, "test_ucgen_sabit.frag.spv");
  // The size must equal what ucgenCiz sends below: four floats, 16 bytes, small enough to stay in
  // push constants.
  t.sabitBoyutu = 16;
  BoruHatti itme(*vb_, t);
  EXPECT_FALSE(itme.tamponluSabitler());
  const float renk[4] = {1.0f, 0.0f, 0.5f, 1.0f};
  EXPECT_TRUE(
      test::renkYakin(ucgenCiz(*vb_, {&itme}, renk, sizeof(renk)), {255, 0, test::srgbBayt(0.5f), 255}));

  // Vulkan guarantees only 128 bytes of push constants, so a 224-byte block cannot count on
  // fitting. Building the pipeline is enough here; the box tests draw with it.
  BoruHatti buyuk(*vb_, modelTanimi());
  EXPECT_NE(buyuk.hat(), VK_NULL_HANDLE);
  EXPECT_TRUE(buyuk.tamponluSabitler());
}

TEST_F(BoruHattiGpu, TasimaVeKendineTasima) {
  BoruHatti a(*vb_, modelTanimi());
  const VkPipeline hat = a.hat();
  // Moves the object onto itself through a reference. An assignment that released its own handles
  // before taking the source's would end with a null pipeline.
  BoruHatti& ayni = a;
  a = std::move(ayni);
  EXPECT_EQ(a.hat(), hat);

  BoruHatti b;  // built into a temporary and moved into place
  EXPECT_EQ(b.hat(), VK_NULL_HANDLE);
  b = std::move(a);
  EXPECT_EQ(b.hat(), hat);
  // The source has to give up its handles, or both destructors would destroy the same pipeline and
  // layout.
  EXPECT_EQ(a.hat(), VK_NULL_HANDLE);
  EXPECT_EQ(a.yerlesim(), VK_NULL_HANDLE);
  BoruHatti c(std::move(b));
  EXPECT_EQ(c.hat(), hat);
  EXPECT_TRUE(c.tamponluSabitler());
  EXPECT_FALSE(b.tamponluSabitler());
}

// Draws the box into a viewport target with the body pipeline and checks the face colours.
TEST_F(BoruHattiGpu, KutuCizilirVeYuzRenkleriOkunur) {
  // Faces 0, 2 and 4 are the visible +X, +Y and +Z. The others have two-channel colours, so a
  // wrong face or reversed culling shows at once. Channels of 0 and 1 encode to exactly 0 and 255,
  // which allows the exact comparisons below.
  const float renkler[6][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}};
  const test::KutuAgi ag = kutuAgi(renkler);
  constexpr uint32_t W = 96, H = 96;
  ViewportHedef hedef(*vb_, W, H);
  BoruHatti model(*vb_, modelTanimi());
  ComputeTampon kose = tamponYap(*vb_, ag.koseler);
  ComputeTampon indeks = tamponYap(*vb_, ag.indeksler);

  ModelBlok blok;
  blok.mvp = test::kutuGorunumu();
  blok.modelMatris = Mat4<float>::birim();
  ASSERT_TRUE(vb_->anindaGonder([&](VkCommandBuffer kb) {
    hedef.gecisBasla(kb, 0.0f, 0.0f, 0.0f);
    model.bagla(kb);
    model.sabitleriGonder(kb, &blok, sizeof(blok));
    VkBuffer vt = kose.tampon();
    VkDeviceSize ofset = 0;
    vkCmdBindVertexBuffers(kb, 0, 1, &vt, &ofset);
    vkCmdBindIndexBuffer(kb, indeks.tampon(), 0, VK_INDEX_TYPE_UINT32);
    vkCmdDrawIndexed(kb, static_cast<uint32_t>(ag.indeksler.size()), 1, 0, 0, 0);
    hedef.gecisBitir(kb);
  }));
  const std::vector<uint8_t> p = renkOku(*vb_, hedef);

  // Projects a point with the same matrix as the draw and reads the pixel it lands on. Rows are W
  // pixels of 4 bytes, so pixel (48, 48) starts at byte (48 * 96 + 48) * 4 = 18624.
  auto piksel = [&](float x, float y, float z) {
    int px = 0, py = 0;
    test::piksele(blok.mvp, x, y, z, W, H, px, py);
    const uint8_t* q = &p[(size_t(py) * W + size_t(px)) * 4];
    return std::array<int, 4>{q[0], q[1], q[2], q[3]};
  };
  // Face centres of the three visible faces, lit only by the full ambient term.
  EXPECT_EQ(piksel(1, 0, 0), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(piksel(0, 1, 0), (std::array<int, 4>{0, 255, 0, 255}));
  EXPECT_EQ(piksel(0, 0, 1), (std::array<int, 4>{0, 0, 255, 255}));
  // Corners of the target stay at the clear value.
  EXPECT_EQ((std::array<int, 4>{p[0], p[1], p[2], p[3]}), (std::array<int, 4>{0, 0, 0, 0}));
}

// Every draw gets its own copy of the 224-byte block: 300 draws in one pass (more than one
// chunk of the ring), each with its own ambient intensity, land in their own cells. Repeated over
// several device frames, so the ring's parts are reset and reused.
// Draws 300 boxes per submission, each with its own constant block, `kareSayisi` times, and checks
// that every cell shows its own block. `kareIlerle` moves the device frame on after each.
void hucreleriCiz(VulkanBaglam& vb, BoruHatti& model, uint32_t kareSayisi, bool kareIlerle) {
  const float mavi[6][3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  const test::KutuAgi ag = kutuAgi(mavi);
  constexpr uint32_t SUTUN = 20, SATIR = 15, HUCRE = 4;
  // The target is 80 x 60 pixels: 300 cells of 4 x 4.
  constexpr uint32_t W = SUTUN * HUCRE, H = SATIR * HUCRE, N = SUTUN * SATIR;
  ViewportHedef hedef(vb, W, H);
  ComputeTampon kose = tamponYap(vb, ag.koseler);
  ComputeTampon indeks = tamponYap(vb, ag.indeksler);

  for (uint32_t kare = 0; kare < kareSayisi; ++kare) {
    // 7 and 300 share no factor, so the cells of one frame get 300 different intensities, and 31
    // shifts them for the next frame. Cell 43 gets 301 % 300 = 1, or 1/299, in frame 0 and 32/299
    // in frame 1, so a block left from another draw or frame is noticed.
    auto yogunluk = [&](uint32_t i) { return float((i * 7 + kare * 31) % N) / float(N - 1); };
    ASSERT_TRUE(vb.anindaGonder([&](VkCommandBuffer kb) {
      hedef.gecisBasla(kb, 0.0f, 0.0f, 0.0f);
      model.bagla(kb);
      VkBuffer vt = kose.tampon();
      VkDeviceSize ofset = 0;
      vkCmdBindVertexBuffers(kb, 0, 1, &vt, &ofset);
      vkCmdBindIndexBuffer(kb, indeks.tampon(), 0, VK_INDEX_TYPE_UINT32);
      for (uint32_t i = 0; i < N; ++i) {
        // Cell i seen straight on: the +Z face fills it.
        const float cx = -1.0f + (2.0f * float(i % SUTUN) + 1.0f) / SUTUN;
        const float cy = -1.0f + (2.0f * float(i / SUTUN) + 1.0f) / SATIR;
        ModelBlok blok;
        // The box spans -1 to 1, so scaling by 1/20 and 1/15 makes it 4 pixels wide and high. Cell
        // 0 is centred at x = -0.95 and cell 19 at 0.95; depth stays within 0.4 to 0.6, inside the
        // clip range.
        blok.mvp =
            Mat4<float>::oteleme({cx, cy, 0.5f}) * Mat4<float>::olcekleme({1.0f / SUTUN, 1.0f / SATIR, 0.1f});
        blok.modelMatris = Mat4<float>::birim();
        blok.ortam[3] = yogunluk(i);
        // The GPU reads the blocks only after the whole command buffer is recorded. If the draws
        // shared one copy, every cell would show the intensity of the last draw.
        model.sabitleriGonder(kb, &blok, sizeof(blok));
        vkCmdDrawIndexed(kb, static_cast<uint32_t>(ag.indeksler.size()), 1, 0, 0, 0);
      }
      hedef.gecisBitir(kb);
    }));
    const std::vector<uint8_t> p = renkOku(vb, hedef);
    int hata = 0;
    for (uint32_t i = 0; i < N; ++i) {
      // Samples inside the cell, away from its borders: cell 21 is column 1, row 1, so pixel (6,
      // 6).
      const uint32_t px = (i % SUTUN) * HUCRE + HUCRE / 2, py = (i / SUTUN) * HUCRE + HUCRE / 2;
      const uint8_t* q = &p[(size_t(py) * W + px) * 4];
      // One byte of rounding is allowed in blue. Neighbouring cells of a row differ by more than
      // that, so the tolerance cannot hide a swapped block.
      if (q[0] != 0 || std::abs(q[2] - test::srgbBayt(yogunluk(i))) > 1 || q[3] != 255) {
        // Only the first five bad cells are printed, but all are counted for the check after the
        // loop.
        if (++hata <= 5) ADD_FAILURE() << "kare " << kare << " hucre " << i << ": " << int(q[2]);
      }
    }
    EXPECT_EQ(hata, 0);
    if (kareIlerle) vb.aygitNesnesi().kareIlerle();  // next device frame
  }
}

TEST_F(BoruHattiGpu, HerCizimKendiSabitleriniGorur) {
  BoruHatti model(*vb_, modelTanimi());
  hucreleriCiz(*vb_, model, 6, true);
}

// A context without a window never moves its frame counter; the ring still reuses its chunks once
// the submissions that read them have finished (two chunks per 300 draws, four parts).
TEST_F(BoruHattiGpu, PenceresizBaglamdaSabitHalkasiSinirli) {
  BoruHatti model(*vb_, modelTanimi());
  hucreleriCiz(*vb_, model, 12, false);
  // Without reuse, 12 submissions of two chunks would leave 24. The lower bound shows that 300
  // blocks really overflow one chunk, so the test does exercise chunk changes.
  EXPECT_LE(model.sabitParcaSayisi(), 8u);
  EXPECT_GE(model.sabitParcaSayisi(), 2u);
}

}  // namespace
}  // namespace zerka

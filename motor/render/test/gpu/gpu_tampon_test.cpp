/*
 * Tests the buffer class by writing known byte patterns and copying them back from the GPU.
 * Constructing with data makes a static buffer, uploaded at once or within an open batch, while
 * guncelle makes it dynamic, with slots that rotate as device frames advance. Buffers that are
 * replaced go to the device's retired list, whose count the tests compare before and after a step.
 */
#include "zerka/render/gpu_tampon.h"

#include <gtest/gtest.h>

#include <utility>

#include "baglam_fikstur.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka {
namespace {

// oku copies out of the buffer under test, which Vulkan allows only with the transfer-source
// usage.
constexpr uint32_t KULLANIM = VK_BUFFER_USAGE_VERTEX_BUFFER_BIT | VK_BUFFER_USAGE_TRANSFER_SRC_BIT;

// gtest builds a new fixture for each test, so frame position and retired count are not carried
// over. Buffers local to a test are destroyed before the context they came from.
class GpuTamponTest : public testing::Test {
 protected:
  VulkanBaglam vb;
  // gecerli() returns the current VkBuffer, not a bool. The copy covers the content size, which
  // can be smaller than the capacity.
  std::vector<uint8_t> oku(const GpuTampon& t) { return test::tamponuOku(vb, t.gecerli(), t.boyut()); }
};

TEST_F(GpuTamponTest, StatikYuklemeAnindaGonderilir) {
  const auto veri = test::desen(1000, 11);
  GpuTampon t(vb, veri.data(), veri.size(), KULLANIM);
  ASSERT_NE(t.gecerli(), VK_NULL_HANDLE);
  EXPECT_FALSE(t.dinamik());
  EXPECT_EQ(t.kapasite(0), 1000u);
  EXPECT_EQ(oku(t), veri);
}

TEST_F(GpuTamponTest, TopluYuklemeTekGonderimdeTamamlanir) {
  const auto a = test::desen(512, 1);
  const auto b = test::desen(4096, 2);
  vb.tekSeferlikKomutBasla();
  GpuTampon ta(vb, a.data(), a.size(), KULLANIM);
  GpuTampon tb(vb, b.data(), b.size(), KULLANIM);
  // Still open after two uploads, so neither constructor submitted on its own.
  EXPECT_TRUE(vb.topluYuklemeAcik());
  vb.tekSeferlikKomutBitir();
  EXPECT_FALSE(vb.topluYuklemeAcik());
  EXPECT_EQ(oku(ta), a);
  EXPECT_EQ(oku(tb), b);
}

TEST_F(GpuTamponTest, AcikTopluYuklemeAnindaGonderimdenOnceGonderilir) {
  const auto a = test::desen(300, 5);
  vb.tekSeferlikKomutBasla();
  GpuTampon t(vb, a.data(), a.size(), KULLANIM);
  // No explicit end here: without the implicit one, the copy would run before the upload had been
  // submitted.
  EXPECT_EQ(oku(t), a);  // the read-back submit ends the batch first
  EXPECT_FALSE(vb.topluYuklemeAcik());
}

TEST_F(GpuTamponTest, SifirBoyutBosKalir) {
  GpuTampon t(vb, nullptr, 0, KULLANIM);
  EXPECT_EQ(t.gecerli(), VK_NULL_HANDLE);
  EXPECT_EQ(t.boyut(), 0u);
  GpuTampon bos;
  EXPECT_EQ(bos.gecerli(), VK_NULL_HANDLE);
}

TEST_F(GpuTamponTest, DinamikIcerikOkunur) {
  const auto a = test::desen(640, 9);
  GpuTampon t;
  t.guncelle(vb, a.data(), a.size(), KULLANIM);
  EXPECT_TRUE(t.dinamik());
  // Dynamic slots get half as much again: 640 + 320 = 960. Static buffers are allocated exactly.
  EXPECT_EQ(t.kapasite(0), 960u);
  EXPECT_EQ(oku(t), a);
}

// Slot sequence of dynamic updates across device frames: one slot per frame in flight plus one.
TEST_F(GpuTamponTest, DinamikSlotlarKareBasinaDoner) {
  VulkanAygit& aygit = vb.aygitNesnesi();
  const auto statik = test::desen(100, 0);
  GpuTampon t(vb, statik.data(), statik.size(), KULLANIM);
  ASSERT_EQ(GpuTampon::SLOT_SAYISI, 3u);

  struct Adim {
    int kareIlerle;
    uint64_t boyut;
    uint32_t slot;
  };
  // The slot moves only with the device frame, going 0, 1, 2 and back to 0, so an update does not
  // overwrite a slot that a frame in flight may still read.
  const Adim adimlar[] = {
      {0, 100, 0},               // first update of a static buffer: slot 0
      {0, 80, 0},                // same frame: same slot
      {1, 100, 1},               // next frame: next slot
      {1, 100, 2}, {1, 100, 0},  // the slot of three frames ago comes back
      {0, 90, 0},
  };
  const size_t ilkBirakilan = aygit.birakilanSayisi();
  bool ilk = true;
  for (const Adim& a : adimlar) {
    for (int i = 0; i < a.kareIlerle; ++i) aygit.kareIlerle();
    // Successive steps get different seeds (100, 80, 101, 102, 100, 90), so content left from the
    // previous update fails the comparison.
    const auto veri = test::desen(a.boyut, static_cast<uint8_t>(a.boyut + a.slot));
    t.guncelle(vb, veri.data(), veri.size(), KULLANIM);
    EXPECT_EQ(t.aktifSlot(), a.slot);
    EXPECT_EQ(t.boyut(), a.boyut);
    EXPECT_EQ(oku(t), veri);
    if (ilk) {
      // The device-local buffer of the static content was retired, not destroyed.
      EXPECT_EQ(aygit.birakilanSayisi(), ilkBirakilan + 1);
      ilk = false;
    }
  }
}

TEST_F(GpuTamponTest, BuyuyenGuncellemeSlotuYenidenAyirir) {
  VulkanAygit& aygit = vb.aygitNesnesi();
  const auto kucuk = test::desen(100, 1);
  const auto sigan = test::desen(150, 2);
  const auto buyuk = test::desen(151, 3);
  GpuTampon t;
  t.guncelle(vb, kucuk.data(), kucuk.size(), KULLANIM);
  const VkBuffer ilk = t.gecerli();
  EXPECT_EQ(t.kapasite(0), 150u);
  const size_t birakilan = aygit.birakilanSayisi();

  // Filling the slot's 150 bytes exactly is still a fit. The device frame does not advance in this
  // test, so the updates all address the same slot.
  t.guncelle(vb, sigan.data(), sigan.size(), KULLANIM);  // fits: no new buffer
  EXPECT_EQ(t.gecerli(), ilk);
  EXPECT_EQ(aygit.birakilanSayisi(), birakilan);

  t.guncelle(vb, buyuk.data(), buyuk.size(), KULLANIM);  // too big: new buffer, old one retired
  // Growth is computed from the new size with integer division: 151 / 2 = 75, giving 226.
  EXPECT_EQ(t.kapasite(0), 151u + 75u);
  EXPECT_EQ(aygit.birakilanSayisi(), birakilan + 1);
  EXPECT_EQ(oku(t), buyuk);

  t.guncelle(vb, nullptr, 0, KULLANIM);  // size 0: only the content size changes
  EXPECT_EQ(t.boyut(), 0u);
  EXPECT_NE(t.gecerli(), VK_NULL_HANDLE);
}

TEST_F(GpuTamponTest, TasimaHedefinTamponlariniBirakir) {
  VulkanAygit& aygit = vb.aygitNesnesi();
  const auto a = test::desen(64, 1);
  const auto b = test::desen(128, 2);
  GpuTampon ta(vb, a.data(), a.size(), KULLANIM);
  GpuTampon tb(vb, b.data(), b.size(), KULLANIM);
  const VkBuffer bTamponu = tb.gecerli();
  const size_t birakilan = aygit.birakilanSayisi();

  ta = std::move(tb);
  // Only the target's old buffer is retired; the source's changes owner.
  EXPECT_EQ(aygit.birakilanSayisi(), birakilan + 1);
  EXPECT_EQ(ta.gecerli(), bTamponu);
  EXPECT_EQ(ta.boyut(), 128u);
  EXPECT_EQ(tb.gecerli(), VK_NULL_HANDLE);
  EXPECT_EQ(tb.boyut(), 0u);

  GpuTampon& ayni = ta;
  // Self-move must keep both the handle and the content, not retire the buffer it is about to
  // take.
  ta = std::move(ayni);
  EXPECT_EQ(ta.gecerli(), bTamponu);
  EXPECT_EQ(oku(ta), b);

  GpuTampon tc(std::move(ta));
  EXPECT_EQ(tc.gecerli(), bTamponu);
  EXPECT_EQ(ta.gecerli(), VK_NULL_HANDLE);
}

}  // namespace
}  // namespace zerka

/*
 * Clears an offscreen viewport target on a real device, saves it as a PNG, reads the file back
 * with stb_image and compares the pixels byte for byte. The fixture gives a test its own
 * windowless context and temporary folder, and the helpers form a chain: temizle draws, pngKaydet
 * writes, pngOku loads, tumPikseller compares. Around that chain the tests check sizes, generation
 * numbers, redirecting the context to another target, writes that must be refused, and a device
 * reported as lost.
 */
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "baglam_fikstur.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka {
namespace {

struct Png {
  int genislik = 0;
  int yukseklik = 0;
  std::vector<uint8_t> piksel;  // RGBA
};

Png pngOku(const std::string& yol) {
  Png p;
  int kanal = 0;
  // The last argument makes stb_image expand to RGBA, while kanal still receives the channel count
  // stored in the file, so the check below proves that an alpha channel was really written.
  unsigned char* v = stbi_load(yol.c_str(), &p.genislik, &p.yukseklik, &kanal, 4);
  if (v == nullptr) return p;
  EXPECT_EQ(kanal, 4);
  p.piksel.assign(v, v + size_t(p.genislik) * p.yukseklik * 4);
  stbi_image_free(v);
  return p;
}

// The context is a member, so it is built before SetUp and destroyed after TearDown; targets local
// to a test body are gone before it.
class ViewportHedefTest : public testing::Test {
 protected:
  VulkanBaglam vb;
  std::filesystem::path klasor;

  void SetUp() override {
    klasor = std::filesystem::temp_directory_path() /
             ("zerka_vp_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(klasor);
  }
  void TearDown() override { std::filesystem::remove_all(klasor); }
  std::string yol(const char* ad) const { return (klasor / ad).string(); }

  // A pass without draws: the clear alone fills the image. A failed ASSERT leaves just this
  // helper, and the calling test goes on.
  void temizle(ViewportHedef& hedef, float r, float g, float b) {
    ASSERT_TRUE(vb.anindaGonder([&](VkCommandBuffer kb) {
      hedef.gecisBasla(kb, r, g, b);
      hedef.gecisBitir(kb);
    }));
  }
};

void tumPikseller(const Png& p, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  ASSERT_EQ(p.piksel.size(), size_t(p.genislik) * p.yukseklik * 4);
  for (size_t i = 0; i < p.piksel.size(); i += 4) {
    // ASSERT stops at the first wrong pixel, so a wrong image gives one message and not thousands.
    ASSERT_EQ(p.piksel[i + 0], r) << "piksel " << i / 4;
    ASSERT_EQ(p.piksel[i + 1], g) << "piksel " << i / 4;
    ASSERT_EQ(p.piksel[i + 2], b) << "piksel " << i / 4;
    ASSERT_EQ(p.piksel[i + 3], a) << "piksel " << i / 4;
  }
}

TEST_F(ViewportHedefTest, VarsayilanHedef1280x720) {
  ViewportHedef* vp = vb.varsayilanViewport();
  ASSERT_NE(vp, nullptr);
  EXPECT_EQ(vb.viewportBoyutu(), (std::pair<uint32_t, uint32_t>{1280, 720}));
  EXPECT_NE(vb.varsayilanRenkGorunum(), VK_NULL_HANDLE);
  EXPECT_EQ(vb.kareBasla(), VK_NULL_HANDLE);  // no window: nothing to present
  EXPECT_EQ(vb.anaGecis(), vb.viewportGecisi());
  EXPECT_EQ(vb.yuzeyBoyutu().width, 1280u);
}

TEST_F(ViewportHedefTest, BilinenRenkPngyeBireBirYazilir) {
  ViewportHedef hedef(vb, 64, 48);
  struct Durum {
    float r, g, b;
  };
  // On the sRGB curve 0.25, 0.5 and 0.75 become about 137, 188 and 225. Unencoded they would be
  // about 64, 128 and 191, so the third colour catches a missing encoding as well as swapped
  // channels.
  for (const Durum d : {Durum{1.0f, 0.0f, 0.0f}, Durum{0.0f, 1.0f, 1.0f}, Durum{0.25f, 0.5f, 0.75f}}) {
    temizle(hedef, d.r, d.g, d.b);
    const std::string dosya = yol("renk.png");
    testing::internal::CaptureStdout();
    ASSERT_TRUE(hedef.pngKaydet(dosya.c_str()));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Viewport PNG yazildi: " + dosya + " (64x48)"),
              std::string::npos);
    const Png p = pngOku(dosya);
    ASSERT_EQ(p.genislik, 64);
    ASSERT_EQ(p.yukseklik, 48);
    // The image stores sRGB: the linear clear colour arrives encoded; the clear alpha is 0.
    tumPikseller(p, test::srgbBayt(d.r), test::srgbBayt(d.g), test::srgbBayt(d.b), 0);
  }
}

TEST_F(ViewportHedefTest, HicCizilmemisHedefYakalanabilir) {
  ViewportHedef hedef(vb, 16, 8);
  const std::string dosya = yol("bos.png");
  ASSERT_TRUE(hedef.pngKaydet(dosya.c_str()));
  tumPikseller(pngOku(dosya), 0, 0, 0, 0);
  // The capture leaves the image usable: draw and capture again.
  temizle(hedef, 0.0f, 0.0f, 1.0f);
  ASSERT_TRUE(hedef.pngKaydet(dosya.c_str()));
  tumPikseller(pngOku(dosya), 0, 0, 255, 0);
}

// A picture goes through the program's one safe writer: another account's link at its path
// changes no outside file; the person's own link is followed and stays. Needs root, to make a
// link of another account.
TEST_F(ViewportHedefTest, PngBaskasininBaglantisindanYazilmaz) {
  if (::geteuid() != 0) GTEST_SKIP() << "root gerekir (baska hesabin baglantisi lchown ile yapilir)";
  ViewportHedef hedef(vb, 16, 8);
  temizle(hedef, 1.0f, 0.0f, 0.0f);
  const std::string disari = yol("disari.png");
  { std::ofstream(disari) << "disari"; }
  const std::string baglanti = yol("resim.png");
  std::filesystem::create_symlink(disari, baglanti);
  // lchown changes the owner of the link itself, not of the file it points to.
  ASSERT_EQ(::lchown(baglanti.c_str(), 54321, 54321), 0);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(hedef.pngKaydet(baglanti.c_str()));
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "Başka bir hesabın bağlantısı izlenmedi, dosya yazılmadı: " + baglanti),
            std::string::npos);
  std::ifstream f(disari);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "disari");
  // Root is the account running the test, so the link is now its own and the picture lands in
  // disari.
  ASSERT_EQ(::lchown(baglanti.c_str(), 0, 0), 0);
  ASSERT_TRUE(hedef.pngKaydet(baglanti.c_str()));
  EXPECT_TRUE(std::filesystem::is_symlink(baglanti));
  tumPikseller(pngOku(disari), 255, 0, 0, 0);
}

TEST_F(ViewportHedefTest, YenidenBoyutlandirma) {
  struct Durum {
    uint32_t g, h, beklenenG, beklenenH;
  };
  ViewportHedef hedef(vb, 0, 0);
  EXPECT_EQ(hedef.boyut().width, 1u);
  EXPECT_EQ(hedef.boyut().height, 1u);
  const VkImageView ilk = hedef.renkGorunum();
  const uint64_t ilkNesil = hedef.nesil();
  hedef.yenidenBoyutla(0, 0);  // same size: nothing changes
  EXPECT_EQ(hedef.renkGorunum(), ilk);
  EXPECT_EQ(hedef.nesil(), ilkNesil);
  // Every remake of the images is a new generation, also where the driver hands out the freed
  // handles again (without the validation layer a new view's handle often equals the old one's),
  // and no two targets share one.
  uint64_t onceki = ilkNesil;
  // A zero side is raised to 1 separately from the other, so 0 x 33 becomes 1 x 33. The next
  // entry, 1 x 1, differs from that in height and must count as a remake too.
  for (const Durum d :
       {Durum{300, 200, 300, 200}, Durum{0, 33, 1, 33}, Durum{1, 1, 1, 1}, Durum{517, 3, 517, 3}}) {
    hedef.yenidenBoyutla(d.g, d.h);
    EXPECT_GT(hedef.nesil(), onceki);
    onceki = hedef.nesil();
    EXPECT_EQ(hedef.boyut().width, d.beklenenG);
    EXPECT_EQ(hedef.boyut().height, d.beklenenH);
    temizle(hedef, 0.0f, 1.0f, 0.0f);
    const std::string dosya = yol("boyut.png");
    ASSERT_TRUE(hedef.pngKaydet(dosya.c_str()));
    const Png p = pngOku(dosya);
    EXPECT_EQ(p.genislik, int(d.beklenenG));
    EXPECT_EQ(p.yukseklik, int(d.beklenenH));
    tumPikseller(p, 0, 255, 0, 0);
  }
}

TEST_F(ViewportHedefTest, IkiHedefinNesliAyri) {
  ViewportHedef a(vb, 8, 8), b(vb, 8, 8);
  EXPECT_NE(a.nesil(), b.nesil());
  EXPECT_NE(a.nesil(), 0u);
}

TEST_F(ViewportHedefTest, OlmayanKlasoreYazilamaz) {
  const std::string dosya = yol("yok/alt/resim.png");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(vb.viewportPngKaydet(dosya.c_str()));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Viewport PNG yazilamadi: " + dosya),
            std::string::npos);
}

TEST_F(ViewportHedefTest, AktifHedeflerYonlendirilir) {
  ViewportHedef diger(vb, 40, 30);
  vb.aktifHedefleriAyarla(nullptr, &diger);
  EXPECT_EQ(vb.varsayilanViewport(), &diger);
  EXPECT_EQ(vb.viewportBoyutu(), (std::pair<uint32_t, uint32_t>{40, 30}));
  vb.viewportYenidenBoyutla(20, 10);
  EXPECT_EQ(diger.boyut().width, 20u);
  const std::string dosya = yol("diger.png");
  ASSERT_TRUE(vb.viewportPngKaydet(dosya.c_str()));
  EXPECT_EQ(pngOku(dosya).genislik, 20);
  // With no target given the context falls back to its own, still 1280 x 720, which shows that the
  // resize to 20 x 10 left it alone.
  vb.aktifHedefleriAyarla(nullptr, nullptr);
  EXPECT_EQ(vb.viewportBoyutu(), (std::pair<uint32_t, uint32_t>{1280, 720}));
  vb.aktifHedefleriAyarla(nullptr, &diger);
  // The other way back to the context's own target; it also drops the pointer to diger before
  // diger is destroyed.
  vb.aktifHedefleriAnaYap();
  EXPECT_NE(vb.varsayilanViewport(), &diger);
}

TEST(ViewportHedefKayip, KayipAygittaBoyutVeYakalamaVazgecer) {
  // Held by pointer so that the test can destroy the context itself and look at what the teardown
  // left behind.
  auto vb = std::make_unique<VulkanBaglam>();
  vb->aygitNesnesi().aygitKaybedildi("deneme", VK_ERROR_DEVICE_LOST);
  vb->viewportYenidenBoyutla(64, 64);
  EXPECT_EQ(vb->viewportBoyutu(), (std::pair<uint32_t, uint32_t>{1280, 720}));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(vb->viewportPngKaydet("/tmp/zerka_kayip.png"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  vb.reset();
  // g_teshis outlives the context and keeps the last step noted, so this text shows that the
  // teardown got as far as aygit_ even with the device marked lost.
  EXPECT_STREQ(g_teshis, "vulkan-yikim: 3 aygit_ (otomatik, body sonrasi)");
}

}  // namespace
}  // namespace zerka

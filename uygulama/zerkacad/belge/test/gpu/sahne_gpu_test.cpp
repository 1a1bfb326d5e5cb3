// Scene with a headless device on lavapipe: nodes get their GPU buffers (also a restored mesh-only
// body), a load goes up in one batch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "zerka/belge/belge_dosyasi.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/render/vulkan_baglam.h"

using namespace zerka;

// Runs scenes on a Vulkan context and checks that nodes own buffers whose byte sizes match their
// mesh data, whether the node was added, loaded from a saved document or restored from a snapshot.
// The context is declared before the scenes that use it, so it outlives them when the locals are
// destroyed in reverse order.
TEST(SahneGpu, DugumTamponlariVeYukleme) {
  VulkanBaglam vb;
  Cekirdek c;
  Sahne sahne(&vb, &c.dunya(), &c.olaylar());
  sahne.varsayilanlariKur();
  const Dugum* es = sahne.dugum(sahne.eksenSistemi());
  EXPECT_NE(es->kenarTampon.gecerli(), VK_NULL_HANDLE);
  // 18 edge points of 16 bytes each, 288 bytes in all.
  EXPECT_EQ(es->kenarTampon.boyut(), 18u * 16u);
  EXPECT_NE(es->noktaTampon.gecerli(), VK_NULL_HANDLE);
  const Dugum* k = sahne.primitifEkle(0);
  EXPECT_NE(k->kosTampon.gecerli(), VK_NULL_HANDLE);
  // Each vertex takes 40 bytes in the buffer, and each index below takes 4.
  EXPECT_EQ(k->kosTampon.boyut(), k->konumlar.size() * 40u);
  EXPECT_NE(k->indeksTampon.gecerli(), VK_NULL_HANDLE);
  EXPECT_EQ(k->indeksTampon.boyut(), k->indeksSayisi * 4u);
  EXPECT_NE(k->kenarTampon.gecerli(), VK_NULL_HANDLE);

  // The process id in the name keeps test runs at the same time from writing to one file.
  const auto yol =
      std::filesystem::temp_directory_path() / ("zerka_gpu_" + std::to_string(::getpid()) + ".zerkacad");
  Kamera kamera;
  std::string hata;
  ASSERT_TRUE(io::belgeKaydet(sahne, kamera, yol.string(), hata)) << hata;
  Cekirdek c2;
  Sahne s2(&vb, &c2.dunya(), &c2.olaylar());
  ASSERT_TRUE(io::belgeYukle(s2, kamera, yol.string(), hata)) << hata;
  EXPECT_FALSE(vb.topluYuklemeAcik());
  // The saved scene also held the axis node, yet one node comes back: the primitive, whose 2x2x2
  // box gives the volume of 8 below.
  ASSERT_EQ(s2.dugumler().size(), 1u);
  EXPECT_NE(s2.dugumler()[0].kosTampon.gecerli(), VK_NULL_HANDLE);
  EXPECT_NEAR(s2.dugumler()[0].hacim, 8.0, 1e-6);
  std::filesystem::remove(yol);
  EXPECT_TRUE(vb.bekle());
}

TEST(SahneGpu, AgGovdesiGeriYukleninceTamponlariYenidenYuklenir) {
  VulkanBaglam vb;
  Cekirdek c;
  Sahne sahne(&vb, &c.dunya(), &c.olaylar());
  geometri::UcgenAgi ag;
  for (const Vec3<float>& p : {Vec3<float>{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}) {
    geometri::AgKosesi k;
    k.konum = p;
    k.yuz = 1;
    ag.kosesler.push_back(k);
    ag.sinir.genislet(p);
  }
  ag.indeksler = {0, 1, 2};
  geometri::KenarCizgileri kenarlar;
  kenarlar.noktalar = {{{0, 0, 0}, 1}, {{1, 0, 0}, 1}};
  const VarlikId id = sahne.agGovdesiEkle("Ag", 0, {1, 1, 1}, ag, kenarlar, {});
  // The snapshot must be taken before sil, since geriYukle rebuilds the node from it under the
  // same id.
  const AnlikGoruntu a = sahne.anlikGoruntu(id);
  sahne.sil(id);
  sahne.geriYukle(a);
  const Dugum* d = sahne.dugum(id);
  ASSERT_NE(d, nullptr);
  EXPECT_NE(d->kosTampon.gecerli(), VK_NULL_HANDLE);
  EXPECT_EQ(d->kosTampon.boyut(), 3u * 40u);
  EXPECT_NE(d->indeksTampon.gecerli(), VK_NULL_HANDLE);
  EXPECT_EQ(d->indeksSayisi, 3u);
  EXPECT_NE(d->kenarTampon.gecerli(), VK_NULL_HANDLE);
  // kenarSayisi counts points, not segments: the single segment has two.
  EXPECT_EQ(d->kenarSayisi, 2u);
  EXPECT_TRUE(vb.bekle());
}

#include "zerka/render/secim_gpu.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "kutu_fikstur.h"
#include "zerka/cekirdek/yol.h"

namespace zerka {

std::ostream& operator<<(std::ostream& o, const GpuSecimSonucu& s) {
  return o << "{" << s.varlik << ", " << s.tur << ", " << s.alt << "}";
}
std::ostream& operator<<(std::ostream& o, const OkumaBolgesi& b) {
  return o << "{" << b.x << ", " << b.y << ", " << b.genislik << ", " << b.yukseklik << ", " << b.merkezX
           << ", " << b.merkezY << "}";
}

namespace {

// ---- pick window and decoding (no device) ----

TEST(SecimBolgesi, KenarlardaKirpilir) {
  struct Durum {
    int x, y;
    uint32_t w, h;
    OkumaBolgesi beklenen;
  };
  const Durum durumlar[] = {
      {50, 40, 100, 100, {46, 36, 9, 9, 4, 4}},
      {0, 0, 100, 100, {0, 0, 5, 5, 0, 0}},
      {99, 99, 100, 100, {95, 95, 5, 5, 4, 4}},
      {-20, 500, 100, 100, {0, 95, 5, 5, 0, 4}},  // clamped into the target first
      {2, 97, 100, 100, {0, 93, 7, 7, 2, 4}},
      {0, 0, 1, 1, {0, 0, 1, 1, 0, 0}},
  };
  for (const Durum& c : durumlar) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(secimBolgesiHesapla(c.x, c.y, c.w, c.h), c.beklenen);
  }
}

// Window of 9 x 9 pixels with the pick pixel in the middle.
struct Pencere {
  OkumaBolgesi b{0, 0, 9, 9, 4, 4};
  std::vector<uint32_t> p = std::vector<uint32_t>(81 * 2, 0);
  void koy(int x, int y, uint32_t varlik, uint32_t tur, uint32_t alt) {
    p[2 * (y * 9 + x)] = varlik;
    p[2 * (y * 9 + x) + 1] = (tur << 28) | alt;
  }
  GpuSecimSonucu coz() const { return secimPencereCoz(p.data(), b); }
};

TEST(SecimCoz, BosPencereSifir) { EXPECT_EQ(Pencere{}.coz(), (GpuSecimSonucu{0, 0, 0})); }

TEST(SecimCoz, KoseKenardanKenarYuzdenUstun) {
  Pencere w;
  w.koy(4, 4, 7, 1, 5);  // face at the pick pixel
  EXPECT_EQ(w.coz(), (GpuSecimSonucu{7, 1, 5}));
  w.koy(8, 0, 7, 2, 3);  // edge in the corner of the window
  EXPECT_EQ(w.coz(), (GpuSecimSonucu{7, 2, 3}));
  w.koy(0, 8, 9, 3, 2);  // vertex at the other corner, of another entity
  EXPECT_EQ(w.coz(), (GpuSecimSonucu{9, 3, 2}));
}

TEST(SecimCoz, AyniTurdeEnYakinVeSatirSirasi) {
  Pencere w;
  w.koy(6, 4, 1, 1, 10);  // distance 4
  w.koy(4, 2, 2, 1, 20);  // distance 4, earlier row
  w.koy(4, 7, 3, 1, 30);  // distance 9
  EXPECT_EQ(w.coz(), (GpuSecimSonucu{2, 1, 20}));
  w.koy(2, 4, 4, 1, 40);  // distance 4, same row as the first, smaller x, but later than row 2
  EXPECT_EQ(w.coz(), (GpuSecimSonucu{2, 1, 20}));
  w.koy(5, 4, 5, 1, 50);  // distance 1
  EXPECT_EQ(w.coz(), (GpuSecimSonucu{5, 1, 50}));
}

TEST(SecimCoz, BilinmeyenTurVeSifirKimlikAtlanir) {
  Pencere w;
  w.koy(4, 4, 8, 0, 1);
  w.koy(4, 5, 8, 4, 1);
  w.koy(4, 3, 8, 15, 1);
  w.koy(5, 4, 0, 3, 1);  // no entity
  EXPECT_EQ(w.coz(), (GpuSecimSonucu{0, 0, 0}));
  w.koy(0, 0, 8, 1, 0x0FFFFFFF);
  EXPECT_EQ(w.coz(), (GpuSecimSonucu{8, 1, 0x0FFFFFFF}));
}

TEST(SecimCoz, DarPencereSatirGenisligindeOkunur) {
  // A 3 x 2 window: rows are packed at the window's width.
  OkumaBolgesi b{10, 10, 3, 2, 0, 0};
  std::vector<uint32_t> p(12, 0);
  p[2 * (1 * 3 + 2)] = 6;  // row 1, column 2
  p[2 * (1 * 3 + 2) + 1] = (2u << 28) | 4;
  EXPECT_EQ(secimPencereCoz(p.data(), b), (GpuSecimSonucu{6, 2, 4}));
}

// ---- the real pick pass on the device ----

class SecimGpuTest : public test::OrtakBaglamTesti {
 protected:
  static constexpr uint32_t W = 128, H = 128;
  static constexpr uint32_t KUTU = 7;

  void SetUp() override {
    const float gri[6][3] = {{.5f, .5f, .5f}, {.5f, .5f, .5f}, {.5f, .5f, .5f},
                             {.5f, .5f, .5f}, {.5f, .5f, .5f}, {.5f, .5f, .5f}};
    ag_ = test::kutuAgi(gri);
    secim_ = std::make_unique<SecimGpu>(*vb_, uygulamaDizini() + "shader/");
    secim_->yenidenBoyutla(W, H);
    kose_ = std::make_unique<ComputeTampon>(test::tamponYap(*vb_, ag_.koseler));
    indeks_ = std::make_unique<ComputeTampon>(test::tamponYap(*vb_, ag_.indeksler));
    kenar_ = std::make_unique<ComputeTampon>(test::tamponYap(*vb_, ag_.kenarlar));
    nokta_ = std::make_unique<ComputeTampon>(test::tamponYap(*vb_, ag_.noktalar));
  }
  void TearDown() override {
    secim_.reset();
    kose_.reset();
    indeks_.reset();
    kenar_.reset();
    nokta_.reset();
  }

  static void bagla(VkCommandBuffer kb, const ComputeTampon& t) {
    VkBuffer b = t.tampon();
    VkDeviceSize o = 0;
    vkCmdBindVertexBuffers(kb, 0, 1, &b, &o);
  }

  // One pick pass over the box in the scene's order (faces, edges, vertices), with `ekle`
  // recording extra draws at the end; decoded from the slot it was copied into.
  GpuSecimSonucu sec(int x, int y, const std::function<void(VkCommandBuffer)>& ekle = {}) {
    const Mat4<float> m = test::kutuGorunumu();
    EXPECT_TRUE(vb_->anindaGonder([&](VkCommandBuffer kb) {
      secim_->gecisBasla(kb, x, y);
      secim_->yuzBoruBagla(kb);
      secim_->nesneSabitleri(kb, m, KUTU, 1);
      bagla(kb, *kose_);
      vkCmdBindIndexBuffer(kb, indeks_->tampon(), 0, VK_INDEX_TYPE_UINT32);
      vkCmdDrawIndexed(kb, static_cast<uint32_t>(ag_.indeksler.size()), 1, 0, 0, 0);
      secim_->kenarBoruBagla(kb);
      secim_->nesneSabitleri(kb, m, KUTU, 2);
      bagla(kb, *kenar_);
      vkCmdDraw(kb, static_cast<uint32_t>(ag_.kenarlar.size()), 1, 0, 0);
      secim_->noktaBoruBagla(kb);
      secim_->nesneSabitleri(kb, m, KUTU, 3);
      bagla(kb, *nokta_);
      vkCmdDraw(kb, static_cast<uint32_t>(ag_.noktalar.size()), 1, 0, 0);
      if (ekle) ekle(kb);
      secim_->gecisBitir(kb);
    }));
    secim_->okumaSonucu(vb_->kareIndeksi());
    return secim_->sonuc();
  }

  void piksel(float x, float y, float z, int& px, int& py) const {
    test::piksele(test::kutuGorunumu(), x, y, z, W, H, px, py);
  }

  test::KutuAgi ag_;
  std::unique_ptr<SecimGpu> secim_;
  std::unique_ptr<ComputeTampon> kose_, indeks_, kenar_, nokta_;
};

TEST_F(SecimGpuTest, YuzKenarVeKoseSecilir) {
  int px, py;
  piksel(0, 0, 1, px, py);  // centre of the +Z face (face 5)
  EXPECT_EQ(sec(px, py), (GpuSecimSonucu{KUTU, 1, 5}));
  piksel(0, 1, 0, px, py);  // centre of the +Y face (face 3)
  EXPECT_EQ(sec(px, py), (GpuSecimSonucu{KUTU, 1, 3}));

  piksel(1, 0, 1, px, py);  // middle of the edge between +X and +Z, along Y
  EXPECT_EQ(sec(px, py), (GpuSecimSonucu{KUTU, 2, test::kenarNumarasi(1, 1, 1)}));
  piksel(1, 0, 1, px, py);  // three pixels off the edge: still within the window, the edge wins
  EXPECT_EQ(sec(px - 3, py), (GpuSecimSonucu{KUTU, 2, test::kenarNumarasi(1, 1, 1)}));

  piksel(1, 1, 1, px, py);  // the corner nearest the viewer
  EXPECT_EQ(sec(px, py), (GpuSecimSonucu{KUTU, 3, test::noktaNumarasi(1, 1, 1)}));
  EXPECT_EQ(sec(px + 2, py + 3), (GpuSecimSonucu{KUTU, 3, test::noktaNumarasi(1, 1, 1)}));

  EXPECT_EQ(sec(2, 2), (GpuSecimSonucu{0, 0, 0}));  // background
}

TEST_F(SecimGpuTest, UstteKenarGizliykenDeSecilir) {
  // A reference line behind the +Z face's centre, across the view.
  const Mat4<float> m = test::kutuGorunumu();
  const Vec3<float> yon = Vec3<float>{4, 3, 5}.birim();
  const Vec3<float> merkez = Vec3<float>{0, 0, 1} - yon * 3.0f;
  const Vec3<float> sag = Vec3<float>{0, 1, 0}.capraz(yon).birim();
  const Vec3<float> a = merkez - sag * 2.0f, b = merkez + sag * 2.0f;
  ComputeTampon ref =
      test::tamponYap(*vb_, std::vector<test::Kose16>{{{a.x, a.y, a.z}, 1}, {{b.x, b.y, b.z}, 1}});
  int px, py;
  piksel(0, 0, 1, px, py);
  auto ciz = [&](bool ustte) {
    return [&, ustte](VkCommandBuffer kb) {
      if (ustte)
        secim_->kenarUstteBoruBagla(kb);
      else
        secim_->kenarBoruBagla(kb);
      secim_->nesneSabitleri(kb, m, 21, 2);
      bagla(kb, ref);
      vkCmdDraw(kb, 2, 1, 0, 0);
    };
  };
  EXPECT_EQ(sec(px, py, ciz(false)), (GpuSecimSonucu{KUTU, 1, 5}));  // hidden behind the face
  EXPECT_EQ(sec(px, py, ciz(true)), (GpuSecimSonucu{21, 2, 1}));     // stays pickable on top
}

TEST_F(SecimGpuTest, OkumaYalnizcaKopyalananYuvadan) {
  const uint32_t k = vb_->kareIndeksi() & 1u;
  secim_->okumaSonucu(k ^ 1u);  // nothing copied yet in either slot
  EXPECT_EQ(secim_->sonuc(), (GpuSecimSonucu{0, 0, 0}));
  int px, py;
  piksel(0, 0, 1, px, py);
  EXPECT_EQ(sec(px, py), (GpuSecimSonucu{KUTU, 1, 5}));
  secim_->okumaSonucu(k ^ 1u);  // the other slot has no copy: the result stays
  EXPECT_EQ(secim_->sonuc(), (GpuSecimSonucu{KUTU, 1, 5}));
  secim_->okumaSonucu(k);  // decoding the same slot again gives the same result
  EXPECT_EQ(secim_->sonuc(), (GpuSecimSonucu{KUTU, 1, 5}));

  // An effective resize forgets the copied windows but keeps the last result.
  secim_->yenidenBoyutla(W + 1, H);
  EXPECT_EQ(secim_->boyut().width, W + 1);
  secim_->okumaSonucu(k);
  EXPECT_EQ(secim_->sonuc(), (GpuSecimSonucu{KUTU, 1, 5}));
}

TEST_F(SecimGpuTest, BoyutlandirmaSinirlari) {
  secim_->yenidenBoyutla(0, 0);
  EXPECT_EQ(secim_->boyut().width, 1u);
  EXPECT_EQ(secim_->boyut().height, 1u);
  sec(30, -4);  // clamped into the 1 x 1 target
  EXPECT_EQ(secim_->bolge(), (OkumaBolgesi{0, 0, 1, 1, 0, 0}));
  const VkExtent2D once = secim_->boyut();
  secim_->yenidenBoyutla(1, 1);  // same size: nothing happens
  EXPECT_EQ(secim_->boyut().width, once.width);
}

}  // namespace
}  // namespace zerka

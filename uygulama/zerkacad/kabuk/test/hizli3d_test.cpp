/*
 * Checks the bounding box shown for a picked body: its size and place in each mode, its cache, the
 * picking of own directions, and its face colour. The fixture opens the state on a known box; the
 * tests then change the mode, directions or node and call kutukGuncelle, which refreshes the size
 * and corners. That call recomputes only when its inputs have changed, so a test can edit the
 * state directly and see the effect on the next call.
 */
#include "zerka/kabuk/hizli3d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "test_ortak.h"
#include "zerka/belge/sahne_islemleri.h"

namespace zerka {
namespace {

class Kutuk : public test::SahneTest {
 protected:
  VarlikId kutu = VARLIK_YOK;
  Hizli3dDurumu h;

  // A 4 x 2 x 1 box moved to x = 10.
  void SetUp() override {
    test::SahneTest::SetUp();
    Dugum* d = sahne.dugumEkle(dugum_tip::Kutu);
    d->boyut[0] = 4.0f;
    d->boyut[1] = 2.0f;
    d->boyut[2] = 1.0f;
    d->donusum.konum = {10.0, 0.0, 0.0};
    // The sizes are written straight into the node, so its geometry has to be rebuilt before
    // hizli3dAc, which refuses an entity without a mesh.
    sahne.geometriGuncelle(*d);
    kutu = d->varlik;
    ASSERT_TRUE(hizli3dAc(h, sahne, kutu, ImVec2(5, 6)));
  }
  // A failed ASSERT in here leaves only this helper; the calling test goes on.
  void boyutBekle(float a, float b, float c) {
    kutukGuncelle(h, sahne);
    ASSERT_TRUE(h.kutukGecerli);
    EXPECT_NEAR(h.kutukBoyut.x, a, 1e-3f);
    EXPECT_NEAR(h.kutukBoyut.y, b, 1e-3f);
    EXPECT_NEAR(h.kutukBoyut.z, c, 1e-3f);
  }
  Vec3<float> merkez() const {
    Vec3<float> m{0, 0, 0};
    // The factor 0.125 averages the eight corners, so the result does not depend on their order.
    for (const Vec3<float>& k : h.koseler) m = m + k * 0.125f;
    return m;
  }
};

TEST_F(Kutuk, KiplereGoreKutuDunyadaHesaplanir) {
  EXPECT_TRUE(h.acik);
  EXPECT_EQ(h.varlik, kutu);
  boyutBekle(4, 2, 1);  // "Eksen": the node's own bounds
  EXPECT_NEAR(merkez().x, 10.0f, 1e-3f) << "corners in world coordinates";
  h.kutukTuru = 1;  // "OBB"
  boyutBekle(4, 2, 1);
  EXPECT_NEAR(merkez().x, 10.0f, 1e-3f);
  h.kutukTuru = 2;  // "Özel" before a direction: the node's bounds
  boyutBekle(4, 2, 1);
  // A direction picked at 45° in XY gives the box around that axis.
  h.yonSecimi = 1;
  // The normal is passed with length 3√2, about 4.24, to show that the stored direction is brought
  // to unit length.
  ASSERT_TRUE(kutukYonuAl(h, kutu, Vec3<float>{1, 1, 0} * 3.0f));
  EXPECT_EQ(h.kutukTuru, 2) << "the first direction switches to the own-directions mode";
  EXPECT_EQ(h.yonSecimi, 0);
  EXPECT_NEAR(h.yon1.uzunluk(), 1.0f, 1e-6f);
  kutukGuncelle(h, sahne);
  ASSERT_TRUE(h.kutukGecerli);
  // Along the diagonal the extent is (4 + 2) / √2, about 4.243.
  EXPECT_NEAR(h.kutukBoyut.x, 6.0f / std::sqrt(2.0f), 1e-3f) << "the 4 x 2 face seen along the diagonal";
  EXPECT_NEAR(merkez().x, 10.0f, 1e-3f);
}

TEST_F(Kutuk, OnbellekYalnizGirdilerDegisinceYenilenir) {
  kutukGuncelle(h, sahne);
  const Dugum& d = *sahne.dugum(kutu);
  const uint64_t ilk = kutukAnahtari(h, d, d.matris());
  EXPECT_EQ(kutukAnahtari(h, d, d.matris()), ilk);
  // Each input on its own changes the key.
  struct Durum {
    const char* ad;
    void (*degistir)(Hizli3dDurumu&);
  } durumlar[] = {
      {"mode", [](Hizli3dDurumu& x) { x.kutukTuru = 1; }},
      {"first flag", [](Hizli3dDurumu& x) { x.yon1Var = true; }},
      {"second flag", [](Hizli3dDurumu& x) { x.yon2Var = true; }},
      {"direction", [](Hizli3dDurumu& x) { x.yon2 = {0, 0, 1}; }},
      {"entity", [](Hizli3dDurumu& x) { x.varlik += 1; }},
  };
  for (const Durum& t : durumlar) {
    // Each case alters a fresh copy, so a changed key can come only from that one input.
    Hizli3dDurumu k = h;
    t.degistir(k);
    EXPECT_NE(kutukAnahtari(k, d, d.matris()), ilk) << t.ad;
  }
  Mat4<float> kayik = d.matris();
  kayik.m[3][1] += 1.0f;
  EXPECT_NE(kutukAnahtari(h, d, kayik), ilk) << "matrix";

  // A moved body moves its box; nothing else changed gives the cached box back.
  sahne.dugum(kutu)->donusum.konum = {0.0, 5.0, 0.0};
  kutukGuncelle(h, sahne);
  EXPECT_NEAR(merkez().y, 5.0f, 1e-3f);
  // A marker value: a recomputation would overwrite it, so finding 99 afterwards proves that the
  // cached box was kept.
  h.koseler[0] = {99, 99, 99};  // the cache does not rewrite the corners
  kutukGuncelle(h, sahne);
  EXPECT_TRUE(h.kutukGecerli);
  EXPECT_EQ(h.koseler[0].x, 99.0f);
}

TEST_F(Kutuk, YonSecimiVeAcmaKosullari) {
  // The value names the direction being picked, 1 or 2, and 0 means none. It returns to 0 only
  // when a pick is accepted.
  h.yonSecimi = 2;
  EXPECT_FALSE(kutukYonuAl(h, VARLIK_YOK, {0, 0, 1})) << "a miss keeps waiting";
  EXPECT_FALSE(kutukYonuAl(h, kutu, {0, 0, 1e-5f})) << "a zero normal too";
  EXPECT_EQ(h.yonSecimi, 2);
  ASSERT_TRUE(kutukYonuAl(h, kutu, {0, 0, -2}));
  EXPECT_TRUE(h.yon2Var);
  EXPECT_FALSE(h.yon1Var);
  EXPECT_EQ(h.kutukTuru, 0) << "the second direction leaves the mode";
  // The length 2 is normalised away but the sign is kept.
  EXPECT_EQ(h.yon2.z, -1.0f);
  EXPECT_FALSE(kutukYonuAl(h, kutu, {0, 0, 1})) << "no pick waiting";

  Hizli3dDurumu k;
  EXPECT_FALSE(hizli3dAc(k, sahne, sahne.eksenSistemi(), ImVec2(0, 0))) << "no mesh";
  EXPECT_FALSE(hizli3dAc(k, sahne, 9999, ImVec2(0, 0))) << "no node";
  EXPECT_FALSE(k.acik);
  sahne.sil(kutu);
  // The state still holds the deleted body's id, so the update has to cope with a node that is
  // gone.
  kutukGuncelle(h, sahne);
  EXPECT_FALSE(h.kutukGecerli) << "a body without node gives no box";
}

TEST(KutukRengi, SaydamlikSinirlanir) {
  const struct {
    float saydam;
    uint32_t alfa;  // 0: no faces
  } tablo[] = {{1.0f, 153}, {0.6f, 153}, {0.15f, 38}, {0.004f, 0}, {0.0f, 0}, {-1.0f, 0}};
  // Opacity is capped at 0.6, and 0.6 * 255 = 153; 0.15 * 255 = 38.25 becomes 38. The value 0.004
  // would give about 1 but is treated as no faces, and negative input gives 0.
  for (const auto& t : tablo) {
    const ImU32 r = kutukYuzRengi(t.saydam);
    // Alpha sits in the top byte; the lower 24 bits hold a colour that stays the same at every
    // visible opacity.
    EXPECT_EQ(r >> 24, t.alfa) << t.saydam;
    if (t.alfa) {
      EXPECT_EQ(r & 0x00ffffffu, 0x00e0f040u);
    }
  }
}

}  // namespace
}  // namespace zerka

// Reference pick: toggling requests, the callback deciding when it has enough, and the click of
// the 3D view that casts a ray and reports the hit with its requester.
#include "zerka/belge/ref_secim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "test_ortak.h"

namespace zerka::test {
namespace {

TEST(SahneRefSecim, BaslatDegistirirVeIpucuVerir) {
  SahneRefSecim r;
  EXPECT_FALSE(r.aktif());
  EXPECT_TRUE(r.yuzeyNoktasiKabul());
  r.baslat(
      7, "hole_konum", [](const SahneRefSecim::Vurus&) { return true; }, "", 1, true);
  EXPECT_TRUE(r.aktif());
  EXPECT_STREQ(r.ipucu(), "hole_konum seç · ESC=bitir");
  EXPECT_TRUE(r.istekEslesir(7, "hole_konum"));
  EXPECT_FALSE(r.istekEslesir(7, "gsd_nokta_A"));

  r.baslat(7, "gsd_nokta_A", nullptr, "1/3 nokta seç · ESC=bitir", 0, false);  // another label restarts
  EXPECT_TRUE(r.aktif());
  EXPECT_STREQ(r.ipucu(), "1/3 nokta seç · ESC=bitir");
  EXPECT_FALSE(r.yuzeyNoktasiKabul());
  r.ipucuAyarla("1/3 nokta seçildi");
  EXPECT_STREQ(r.ipucu(), "1/3 nokta seçildi");

  r.baslat(7, "gsd_nokta_A", nullptr, "", 0, true);  // same requester and label: ends it
  EXPECT_FALSE(r.aktif());
  EXPECT_EQ(r.isteyen(), 0);
  EXPECT_STREQ(r.ipucu(), "");
}

TEST(SahneRefSecim, GeriCagirmaBitisiniBelirler) {
  SahneRefSecim r;
  int cagri = 0;
  r.baslat(
      3, "n", [&](const SahneRefSecim::Vurus&) { return ++cagri < 2; }, "", 0, true);
  SahneRefSecim::Vurus v;
  v.konum = {std::numeric_limits<double>::quiet_NaN(), 0, 0};
  r.vurusIsle(v);  // NaN: not delivered, the pick goes on
  EXPECT_EQ(cagri, 0);
  v.konum = {1, 2, 3};
  r.vurusIsle(v);
  EXPECT_TRUE(r.aktif());
  r.vurusIsle(v);
  EXPECT_FALSE(r.aktif());
  EXPECT_EQ(cagri, 2);
  r.vurusIsle(v);  // at rest: nothing
  EXPECT_EQ(cagri, 2);

  // A callback that ends the pick itself.
  r.baslat(
      4, "m",
      [&](const SahneRefSecim::Vurus&) {
        r.bitir();
        return true;
      },
      "", 0, true);
  r.vurusIsle(v);
  EXPECT_FALSE(r.aktif());
}

class RefTiklaTest : public SahneTest {
 protected:
  SahneRefSecim ref;
  std::vector<RefSecimYapildi> olaylar;
  VarlikId kutu = 0;

  void SetUp() override {
    SahneTest::SetUp();
    kutu = kutuEkle();  // -1..1 on every axis
    cekirdek.olaylar().abone<RefSecimYapildi>([this](const RefSecimYapildi& e) { olaylar.push_back(e); });
  }
  bool tikla() { return refSecimTikla(ref, sahne, cekirdek.olaylar(), {0.25f, 0.5f, 10}, {0, 0, -1}); }
};

TEST_F(RefTiklaTest, SonVurustaDaIsteyenKorunur) {
  std::vector<SahneRefSecim::Vurus> vuruslar;
  ref.baslat(
      42, "hole_konum",
      [&](const SahneRefSecim::Vurus& v) {
        vuruslar.push_back(v);
        return false;  // one point is enough
      },
      "Delik için yüze tıkla · ESC=bitir", 1, true);
  sahne.vurgu = {kutu, 5};
  ASSERT_TRUE(tikla());
  EXPECT_FALSE(ref.aktif());
  ASSERT_EQ(vuruslar.size(), 1u);
  EXPECT_NEAR(vuruslar[0].konum.z, 1.0, 1e-5);
  EXPECT_NEAR(vuruslar[0].konum.x, 0.25, 1e-5);
  EXPECT_TRUE(vuruslar[0].normalVar);
  EXPECT_TRUE(vuruslar[0].yuzeyNoktasi);
  EXPECT_NEAR(vuruslar[0].normal.z, 1.0, 1e-6);
  EXPECT_EQ(vuruslar[0].alt, 5);
  ASSERT_EQ(olaylar.size(), 1u);
  EXPECT_EQ(olaylar[0].varlik, 42u);  // the requester, although the callback ended the pick
  EXPECT_EQ(olaylar[0].govde, kutu);
  EXPECT_EQ(olaylar[0].alt, 5);
  EXPECT_EQ(olaylar[0].kaynak, 1u);
  EXPECT_FALSE(tikla());  // at rest: no hit is delivered
  EXPECT_EQ(olaylar.size(), 1u);
}

TEST_F(RefTiklaTest, YuzeyNoktasiOlmadanVurguGerekir) {
  int cagri = 0;
  ref.baslat(
      9, "gsd_nokta_P",
      [&](const SahneRefSecim::Vurus& v) {
        ++cagri;
        EXPECT_FALSE(v.normalVar);
        EXPECT_FALSE(v.yuzeyNoktasi);
        return true;
      },
      "", 3, false);
  EXPECT_FALSE(tikla());  // nothing hovered
  sahne.vurgu = {kutu, 2};
  ASSERT_TRUE(tikla());
  EXPECT_EQ(cagri, 1);
  ASSERT_EQ(olaylar.size(), 1u);
  EXPECT_EQ(olaylar[0].varlik, 9u);
  EXPECT_EQ(olaylar[0].kaynak, 0u);
  EXPECT_TRUE(ref.aktif());
  // A ray that misses the scene delivers nothing.
  EXPECT_FALSE(refSecimTikla(ref, sahne, cekirdek.olaylar(), {5, 5, 10}, {0, 0, -1}));
  EXPECT_EQ(cagri, 1);
}

}  // namespace
}  // namespace zerka::test

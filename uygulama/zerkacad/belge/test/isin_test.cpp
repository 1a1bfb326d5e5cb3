// CPU ray cast against the visible meshes and the selection list operations.
#include "test_ortak.h"
#include "zerka/cekirdek/bilesenler.h"

using namespace zerka;
using zerka::test::OlayKayit;
using zerka::test::SahneTest;

TEST_F(SahneTest, IsinKutuyaCarpar) {
  const VarlikId k = kutuEkle(0, 0, 1);  // 2x2x2 resting on z = 0
  Sahne::IsinVurus v;
  ASSERT_TRUE(sahne.isinAt({0, 0, 10}, {0, 0, -1}, v));
  EXPECT_EQ(v.varlik, k);
  EXPECT_NEAR(v.mesafe, 8.0f, 1e-4f);
  EXPECT_NEAR(v.nokta.z, 2.0f, 1e-4f);
  EXPECT_NEAR(v.normal.z, 1.0f, 1e-5f);
  EXPECT_TRUE(sahne.dugum(k)->bvh);
  // From inside the box the back face is hit, its normal turned toward the ray.
  Sahne::IsinVurus ic;
  ASSERT_TRUE(sahne.isinAt({0, 0, 1}, {1, 0, 0}, ic));
  EXPECT_NEAR(ic.mesafe, 1.0f, 1e-4f);
  EXPECT_NEAR(ic.normal.x, -1.0f, 1e-5f);
}

TEST_F(SahneTest, IsinIskaVeGizli) {
  const VarlikId g = sahne.grupEkle("G", 0);
  const VarlikId k = kutuEkle();
  Sahne::IsinVurus v;
  v.varlik = 42;
  v.nokta = {1, 2, 3};
  EXPECT_FALSE(sahne.isinAt({10, 10, 10}, {0, 0, 1}, v));
  EXPECT_EQ(v.mesafe, 3e30f);
  EXPECT_EQ(v.varlik, 42u);
  EXPECT_EQ(v.nokta, (Vec3<float>{1, 2, 3}));
  sahne.ebeveynAyarla(k, g);
  cekirdek.dunya().ekle<GorunurBilesen>(g, {false});
  Sahne::IsinVurus gizli;
  EXPECT_FALSE(sahne.isinAt({0, 0, 10}, {0, 0, -1}, gizli));
}

TEST_F(SahneTest, IsinEnYakinVeDonusumlu) {
  const VarlikId uzak = kutuEkle(0, 0, -10);
  Dugum* d = sahne.primitifEkle(0);
  const VarlikId yakin = d->varlik;
  d->donusum.konum = {5, 0, 0};
  d->donusum.olcek = {2, 2, 2};
  d->donusum.donus = Quat<double>::eksenAci({0, 0, 1}, 0.3);
  Sahne::IsinVurus v;
  ASSERT_TRUE(sahne.isinAt({5, 0, 10}, {0, 0, -1}, v));
  EXPECT_EQ(v.varlik, yakin);
  EXPECT_NEAR(v.nokta.z, 2.0f, 1e-4f);  // top at 2 * 1 in world
  EXPECT_NEAR(v.mesafe, 8.0f, 1e-4f);
  Sahne::IsinVurus v2;
  ASSERT_TRUE(sahne.isinAt({0, 0, 10}, {0, 0, -1}, v2));
  EXPECT_EQ(v2.varlik, uzak);
  // A node without a mesh is never hit.
  sahne.varsayilanlariKur();
  Sahne::IsinVurus v3;
  sahne.isinAt({0.5f, 0.5f, 10}, {0.0f, 0.0f, -1.0f}, v3);
  EXPECT_NE(v3.varlik, sahne.eksenSistemi());
}

TEST_F(SahneTest, IsinBvhsizUcgenTaramasi) {
  // A mesh-only node's triangles are tested; one closer than 1e-4 along the ray is ignored.
  geometri::UcgenAgi ag;
  ag.kosesler.resize(3);
  ag.kosesler[0].konum = {-1, -1, 0};
  ag.kosesler[1].konum = {1, -1, 0};
  ag.kosesler[2].konum = {0, 1, 0};
  ag.indeksler = {0, 1, 2};
  for (auto& k : ag.kosesler) ag.sinir.genislet(k.konum);
  const VarlikId id = sahne.agGovdesiEkle("U", 0, {1, 1, 1}, ag, {}, {});
  Sahne::IsinVurus v;
  ASSERT_TRUE(sahne.isinAt({0, 0, 1}, {0, 0, -1}, v));
  EXPECT_EQ(v.varlik, id);
  Sahne::IsinVurus cokYakin;
  EXPECT_FALSE(sahne.isinAt({0, 0, 5e-5f}, {0, 0, -1}, cokYakin));
}

TEST_F(SahneTest, SecimIslemleri) {
  sahne.sec({1, 0}, true);
  sahne.sec({2, 0}, true);
  sahne.sec({3, 0}, true);
  olaylar.clear();
  sahne.sec({5, 0}, false);
  EXPECT_EQ(sahne.secim(), (std::vector<SecimOgesi>{{5, 0}}));
  sahne.sec({5, 0}, true);
  EXPECT_TRUE(sahne.secim().empty());
  EXPECT_EQ(olaylar.size(), 2u);
  olaylar.clear();
  sahne.sec({0, 0}, true);
  EXPECT_TRUE(olaylar.empty());
  sahne.sec({1, 0}, true);
  sahne.sec({0, 0}, false);
  EXPECT_TRUE(sahne.secim().empty());
  EXPECT_EQ(olaylar.size(), 2u);
  sahne.sec({5, 3}, true);
  sahne.sec({5, 4}, true);
  EXPECT_EQ(sahne.seciliVarliklar(), (std::vector<VarlikId>{5}));
  EXPECT_TRUE(sahne.seciliMi(5));
  EXPECT_TRUE(sahne.ogeSeciliMi({5, 4}));
  EXPECT_FALSE(sahne.ogeSeciliMi({5, 0}));
  olaylar.clear();
  sahne.secimdenKaldir({6, 1});
  EXPECT_TRUE(olaylar.empty());
  sahne.vurgu = {5, 3};
  sahne.secimKipiAyarla(0);
  EXPECT_EQ(sahne.secim().size(), 2u);
  EXPECT_TRUE(olaylar.empty());
  sahne.secimKipiAyarla(2);
  EXPECT_TRUE(sahne.secim().empty());
  EXPECT_EQ(sahne.vurgu, (SecimOgesi{}));
  EXPECT_EQ((olaylar), (std::vector<OlayKayit>{{"Kip", 2}}));
}

TEST_F(SahneTest, IsinEsitMesafedeIlkDugum) {
  const VarlikId ilk = kutuEkle(0, 0, 1);
  kutuEkle(0, 0, 1);
  Sahne::IsinVurus v;
  ASSERT_TRUE(sahne.isinAt({0.3f, 0.2f, 10}, {0, 0, -1}, v));
  EXPECT_EQ(v.varlik, ilk);
}

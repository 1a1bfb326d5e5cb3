// CPU ray cast against the visible meshes and the selection list operations.
#include <algorithm>
#include <cmath>
#include <memory>

#include "test_ortak.h"
#include "zerka/geometri/bvh.h"
#include "zerka/cekirdek/bilesenler.h"

using namespace zerka;
using zerka::test::OlayKayit;
using zerka::test::SahneTest;

namespace {

// Nearest hit of a ray on a triangle list, tested one triangle at a time; below 0 for none.
float kabaKuvvetIsin(const geometri::UcgenAgi& ag, Vec3<float> O, Vec3<float> D) {
  float enYakin = -1.0f;
  for (size_t t = 0; t + 2 < ag.indeksler.size(); t += 3) {
    const Vec3<float> a = ag.kosesler[ag.indeksler[t]].konum;
    const Vec3<float> e1 = ag.kosesler[ag.indeksler[t + 1]].konum - a;
    const Vec3<float> e2 = ag.kosesler[ag.indeksler[t + 2]].konum - a;
    const Vec3<float> p = D.capraz(e2);
    const float det = e1.nokta(p);
    if (std::fabs(det) < 1e-12f) continue;
    const float ters = 1.0f / det;
    const Vec3<float> s = O - a;
    const float u = s.nokta(p) * ters;
    if (u < 0.0f || u > 1.0f) continue;
    const Vec3<float> q = s.capraz(e1);
    const float v = D.nokta(q) * ters;
    if (v < 0.0f || u + v > 1.0f) continue;
    const float mesafe = e2.nokta(q) * ters;
    if (mesafe > 1e-4f && (enYakin < 0.0f || mesafe < enYakin)) enYakin = mesafe;
  }
  return enYakin;
}

// Small random triangles scattered in a 10-unit cube.
geometri::UcgenAgi rastgeleAg(uint32_t ucgenSayisi, uint32_t tohum) {
  auto rastgele = [&tohum] {
    tohum = tohum * 1664525u + 1013904223u;
    return float(tohum >> 8) / float(1u << 24);
  };
  geometri::UcgenAgi ag;
  for (uint32_t i = 0; i < ucgenSayisi; ++i) {
    const Vec3<float> m{rastgele() * 10 - 5, rastgele() * 10 - 5, rastgele() * 10 - 5};
    for (int k = 0; k < 3; ++k) {
      geometri::AgKosesi v;
      v.konum = m + Vec3<float>{rastgele() - 0.5f, rastgele() - 0.5f, rastgele() - 0.5f} * 0.6f;
      ag.sinir.genislet(v.konum);
      ag.kosesler.push_back(v);
      ag.indeksler.push_back(static_cast<uint32_t>(ag.kosesler.size() - 1));
    }
  }
  return ag;
}

}  // namespace

// The scene's cast agrees with a triangle-by-triangle cast on a large random mesh, through its
// own tree and through a tree too deep for the walk's stack.
TEST_F(SahneTest, IsinBuyukAgdaKabaKuvvetleAyni) {
  const geometri::UcgenAgi ag = rastgeleAg(20000, 7);
  const VarlikId id = sahne.agGovdesiEkle("R", 0, {1, 1, 1}, ag, {}, {});
  uint32_t tohum = 99;
  auto rastgele = [&tohum] {
    tohum = tohum * 1664525u + 1013904223u;
    return float(tohum >> 8) / float(1u << 24);
  };
  std::vector<std::pair<Vec3<float>, Vec3<float>>> isinlar;
  for (int i = 0; i < 250; ++i) {
    const Vec3<float> O{rastgele() * 30 - 15, rastgele() * 30 - 15, 20};
    const Vec3<float> hedef{rastgele() * 10 - 5, rastgele() * 10 - 5, rastgele() * 10 - 5};
    isinlar.emplace_back(O, (hedef - O).birim());
  }
  auto karsilastir = [&](const char* ad) {
    int vurus = 0;
    for (const auto& [O, D] : isinlar) {
      const float beklenen = kabaKuvvetIsin(ag, O, D);
      Sahne::IsinVurus v;
      const bool carpti = sahne.isinAt(O, D, v);
      ASSERT_EQ(carpti, beklenen >= 0.0f) << ad;
      if (!carpti) continue;
      ++vurus;
      EXPECT_EQ(v.varlik, id);
      EXPECT_NEAR(v.mesafe, beklenen, 1e-3f * std::max(1.0f, beklenen)) << ad;
    }
    EXPECT_GT(vurus, 60) << ad;  // the rays mostly meet the cloud
  };
  karsilastir("agac");

  // A chain 100 levels deep: each inner node holds one leaf and the rest of the chain.
  Dugum* d = sahne.dugum(id);
  ASSERT_NE(d, nullptr);
  auto zincir = std::make_shared<IsinBvh>();
  const uint32_t n = static_cast<uint32_t>(ag.indeksler.size() / 3);
  for (uint32_t i = 0; i < n; ++i) zincir->ucgenSirasi.push_back(i);
  const uint32_t seviye = 100, parca = n / seviye;
  for (uint32_t s = 0; s < seviye; ++s) {
    BvhDugumu ic;
    ic.kutu = ag.sinir;
    ic.yaprak = false;
    ic.ilk = 2 * s + 1;                                     // leaf of this level
    ic.adet = s + 1 < seviye ? 2 * s + 2 : 2 * s + 1;      // the rest of the chain
    BvhDugumu yaprak;
    yaprak.kutu = ag.sinir;
    yaprak.yaprak = true;
    yaprak.ilk = s * parca;
    yaprak.adet = s + 1 < seviye ? parca : n - s * parca;
    zincir->dugumler.push_back(ic);
    zincir->dugumler.push_back(yaprak);
  }
  d->bvh = zincir;
  karsilastir("derin zincir");
}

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

TEST_F(SahneTest, IsinDuzgunOlmayanOlcekte) {
  // Turned a quarter about Z and scaled (1, 3, 0.5): the box spans x -3..3, y -1..1, z -0.5..0.5.
  Dugum* d = sahne.primitifEkle(0);
  const VarlikId k = d->varlik;
  d->donusum.konum = {0, 0, 0};
  d->donusum.donus = Quat<double>::eksenAci({0, 0, 1}, 1.5707963267948966);
  d->donusum.olcek = {1, 3, 0.5};
  Sahne::IsinVurus v;
  ASSERT_TRUE(sahne.isinAt({10, 0.5f, 0.2f}, {-1, 0, 0}, v));
  EXPECT_EQ(v.varlik, k);
  EXPECT_NEAR(v.mesafe, 7.0f, 1e-4f);
  EXPECT_NEAR(v.nokta.x, 3.0f, 1e-4f);
  EXPECT_NEAR(v.normal.x, 1.0f, 1e-5f);
  EXPECT_FALSE(sahne.isinAt({3.5f, 0, 5}, {0, 0, -1}, v));  // past the end in x
  EXPECT_FALSE(sahne.isinAt({0, 1.5f, 5}, {0, 0, -1}, v));  // past the side in y

  // A slanted triangle in the plane x + z = 1, stretched twice along z: the world plane is
  // x + z / 2 = 1, so its normal leans to (2, 0, 1) / sqrt(5), not the turned (1, 0, 1).
  geometri::UcgenAgi ag;
  ag.kosesler.resize(3);
  ag.kosesler[0].konum = {1, -1, 0};
  ag.kosesler[1].konum = {1, 1, 0};
  ag.kosesler[2].konum = {0, 0, 1};
  ag.indeksler = {0, 1, 2};
  for (auto& c : ag.kosesler) ag.sinir.genislet(c.konum);
  const VarlikId e = sahne.agGovdesiEkle("E", 0, {1, 1, 1}, ag, {}, {});
  sahne.dugum(e)->donusum.konum = {20, 0, 0};
  sahne.dugum(e)->donusum.olcek = {1, 1, 2};
  Sahne::IsinVurus egik;
  ASSERT_TRUE(sahne.isinAt({30, 0, 0.5f}, {-1, 0, 0}, egik));
  EXPECT_EQ(egik.varlik, e);
  EXPECT_NEAR(egik.nokta.x, 20.75f, 1e-4f);  // x + 0.5 / 2 = 1 in the node, moved by 20
  EXPECT_NEAR(egik.normal.x, 2.0f / std::sqrt(5.0f), 1e-5f);
  EXPECT_NEAR(egik.normal.z, 1.0f / std::sqrt(5.0f), 1e-5f);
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

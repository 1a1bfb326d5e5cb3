// Ray BVH: construction rules, structural invariants and ray hits against brute force.
#include "zerka/geometri/bvh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "govde_ornekleri.h"

namespace zerka {
namespace {

// A row of n small triangles along x, all in the plane z = 0.
void seritUcgenler(uint32_t n, std::vector<Vec3<float>>& p, std::vector<uint32_t>& ind) {
  for (uint32_t i = 0; i < n; ++i) {
    const float x = static_cast<float>(i) * 2.0f;
    const uint32_t b = static_cast<uint32_t>(p.size());
    p.emplace_back(x, 0.0f, 0.0f);
    p.emplace_back(x + 1.0f, 0.0f, 0.0f);
    p.emplace_back(x, 1.0f, 0.0f);
    ind.insert(ind.end(), {b, b + 1, b + 2});
  }
}

bool kutuKapsar(const SinirKutusu& dis, const SinirKutusu& ic) {
  return dis.min.x <= ic.min.x && dis.min.y <= ic.min.y && dis.min.z <= ic.min.z && dis.maks.x >= ic.maks.x &&
         dis.maks.y >= ic.maks.y && dis.maks.z >= ic.maks.z;
}

// Checks every structural promise of the hierarchy below `dugum`, which must start at
// position `bas` of ucgenSirasi and appear at index `sira` in depth-first order.
struct Denetci {
  const IsinBvh& bvh;
  const std::vector<Vec3<float>>& p;
  const std::vector<uint32_t>& ind;
  uint32_t sira = 0;
  int derinlik = 0;
  std::vector<int> gorulen;

  // Returns the end of the node's range.
  uint32_t denetle(uint32_t dugum, uint32_t bas, int seviye) {
    EXPECT_EQ(dugum, sira++);
    derinlik = std::max(derinlik, seviye);
    const BvhDugumu& d = bvh.dugumler[dugum];
    if (d.yaprak) {
      EXPECT_GE(d.adet, 1u);
      EXPECT_LE(d.adet, 8u);
      EXPECT_EQ(d.ilk, bas);
      for (uint32_t i = d.ilk; i < d.ilk + d.adet; ++i) {
        const uint32_t t = bvh.ucgenSirasi[i];
        ++gorulen[t];
        SinirKutusu k;
        for (int j = 0; j < 3; ++j) k.genislet(p[ind[3 * t + j]]);
        EXPECT_TRUE(kutuKapsar(d.kutu, k));
      }
      return d.ilk + d.adet;
    }
    EXPECT_GT(d.ilk, dugum);
    EXPECT_GT(d.adet, d.ilk);
    EXPECT_TRUE(kutuKapsar(d.kutu, bvh.dugumler[d.ilk].kutu));
    EXPECT_TRUE(kutuKapsar(d.kutu, bvh.dugumler[d.adet].kutu));
    // The left child follows its parent; the right one follows the left subtree.
    EXPECT_EQ(d.ilk, dugum + 1);
    const uint32_t orta = denetle(d.ilk, bas, seviye + 1);
    EXPECT_EQ(d.adet, sira);
    const uint32_t son = denetle(d.adet, orta, seviye + 1);
    EXPECT_GT(orta, bas);
    EXPECT_GT(son, orta);
    return son;
  }
};

int yapiyiDenetle(const IsinBvh& bvh, const std::vector<Vec3<float>>& p, const std::vector<uint32_t>& ind) {
  const uint32_t n = static_cast<uint32_t>(ind.size() / 3);
  Denetci d{bvh, p, ind, 0, 0, {}};
  d.gorulen.assign(n, 0);
  EXPECT_EQ(d.denetle(0, 0, 1), n);
  EXPECT_EQ(d.sira, bvh.dugumler.size());
  for (uint32_t t = 0; t < n; ++t) EXPECT_EQ(d.gorulen[t], 1) << t;
  return d.derinlik;
}

// n random small triangles with centroids spread over a box of exactly the given extent (two
// point-like triangles pin its corners).
void rastgeleUcgenler(uint32_t n, const Vec3<float>& olcu, uint32_t tohum, std::vector<Vec3<float>>& p,
                      std::vector<uint32_t>& ind) {
  for (const Vec3<float>& kose : {Vec3<float>(), olcu}) {
    const uint32_t b = static_cast<uint32_t>(p.size());
    p.insert(p.end(), {kose, kose, kose});
    ind.insert(ind.end(), {b, b + 1, b + 2});
  }
  std::mt19937 r(tohum);
  std::uniform_real_distribution<float> u(0.0f, 0.99f);
  for (uint32_t i = 0; i < n; ++i) {
    const Vec3<float> c(u(r) * olcu.x, u(r) * olcu.y, u(r) * olcu.z);
    const uint32_t b = static_cast<uint32_t>(p.size());
    p.push_back(c);
    p.push_back(c + Vec3<float>(0.001f, 0.0f, 0.0f));
    p.push_back(c + Vec3<float>(0.0f, 0.001f, 0.0f));
    ind.insert(ind.end(), {b, b + 1, b + 2});
  }
}

TEST(IsinBvh, BosGirdiler) {
  std::vector<Vec3<float>> p;
  std::vector<uint32_t> ind;
  seritUcgenler(1, p, ind);
  EXPECT_EQ(IsinBvh::kur(p, {0, 1}), nullptr);
  EXPECT_EQ(IsinBvh::kur({}, ind), nullptr);
  EXPECT_EQ(IsinBvh::kur(p, {}), nullptr);
}

TEST(IsinBvh, YaprakVeBolmeKurallari) {
  std::vector<Vec3<float>> p;
  std::vector<uint32_t> ind;
  seritUcgenler(1, p, ind);
  auto bir = IsinBvh::kur(p, ind);
  ASSERT_NE(bir, nullptr);
  ASSERT_EQ(bir->dugumler.size(), 1u);
  EXPECT_TRUE(bir->dugumler[0].yaprak);
  EXPECT_EQ(bir->dugumler[0].adet, 1u);
  EXPECT_EQ(bir->koseler.size(), 3u);

  // Nine triangles in a row along x: more than a leaf holds, so the root splits, and the cheaper
  // side of a split along the row keeps the left triangles on the left.
  p.clear();
  ind.clear();
  seritUcgenler(9, p, ind);
  auto dokuz = IsinBvh::kur(p, ind);
  ASSERT_NE(dokuz, nullptr);
  yapiyiDenetle(*dokuz, p, ind);
  const BvhDugumu& kok = dokuz->dugumler[0];
  EXPECT_FALSE(kok.yaprak);
  const uint32_t sol = [&] {
    uint32_t n = 0;
    for (const BvhDugumu& d : dokuz->dugumler)
      if (d.yaprak && &d < &dokuz->dugumler[kok.adet]) n += d.adet;
    return n;
  }();
  uint32_t enSagSol = 0;
  for (uint32_t i = 0; i < sol; ++i) enSagSol = std::max(enSagSol, dokuz->ucgenSirasi[i]);
  for (uint32_t i = sol; i < 9; ++i) EXPECT_GT(dokuz->ucgenSirasi[i], enSagSol);

  // 10 indices: three triangles, the last index ignored.
  std::vector<uint32_t> on(ind.begin(), ind.begin() + 10);
  auto uc = IsinBvh::kur(p, on);
  ASSERT_NE(uc, nullptr);
  yapiyiDenetle(*uc, p, on);
  EXPECT_EQ(uc->ucgenSirasi.size(), 3u);
}

// Clouds of every shape, flat ones included, give sound and shallow trees.
TEST(IsinBvh, YapiVeDerinlik) {
  const Vec3<float> olculer[] = {{2, 2, 1}, {1, 2, 2}, {1, 1, 3}, {3, 1, 0}, {0, 4, 0}, {1, 1, 0}};
  for (const Vec3<float>& olcu : olculer) {
    SCOPED_TRACE(::testing::Message() << olcu.x << " " << olcu.y << " " << olcu.z);
    std::vector<Vec3<float>> p;
    std::vector<uint32_t> ind;
    rastgeleUcgenler(3000, olcu, 11, p, ind);
    auto bvh = IsinBvh::kur(p, ind);
    ASSERT_NE(bvh, nullptr);
    EXPECT_LT(yapiyiDenetle(*bvh, p, ind), 40);
  }
  // Every centroid in one point: split by halves, still within the walk's stack.
  std::vector<Vec3<float>> p(3, Vec3<float>(1, 1, 1));
  std::vector<uint32_t> ind;
  for (int i = 0; i < 1000; ++i) ind.insert(ind.end(), {0u, 1u, 2u});
  auto ayni = IsinBvh::kur(p, ind);
  ASSERT_NE(ayni, nullptr);
  EXPECT_LT(yapiyiDenetle(*ayni, p, ind), 40);
}

// Ray against the tree, walked the way the scene walks it, and against every triangle.
struct Vurus {
  float t = std::numeric_limits<float>::max();
  int64_t ucgen = -1;
};

bool ucgenKes(const Vec3<float>& o, const Vec3<float>& d, const Vec3<float>& a, const Vec3<float>& b,
              const Vec3<float>& c, float& t) {
  const Vec3<float> e1 = b - a, e2 = c - a;
  const Vec3<float> pv = d.capraz(e2);
  const float det = e1.nokta(pv);
  if (std::abs(det) < 1e-12f) return false;
  const float inv = 1.0f / det;
  const Vec3<float> tv = o - a;
  const float u = tv.nokta(pv) * inv;
  if (u < 0.0f || u > 1.0f) return false;
  const Vec3<float> qv = tv.capraz(e1);
  const float v = d.nokta(qv) * inv;
  if (v < 0.0f || u + v > 1.0f) return false;
  t = e2.nokta(qv) * inv;
  return t > 0.0f;
}

Vurus agacla(const IsinBvh& bvh, const std::vector<Vec3<float>>& p, const std::vector<uint32_t>& ind,
             const Vec3<float>& o, const Vec3<float>& d) {
  BvhVurus bv;
  if (!bvh.isinKes(o, d, 0.0f, std::numeric_limits<float>::max(), p, ind, bv)) return {};
  return {bv.t, bv.ucgen};
}

Vurus kabaKuvvet(const std::vector<Vec3<float>>& p, const std::vector<uint32_t>& ind, const Vec3<float>& o,
                 const Vec3<float>& d) {
  Vurus v;
  for (uint32_t t = 0; t < ind.size() / 3; ++t) {
    float s;
    if (ucgenKes(o, d, p[ind[3 * t]], p[ind[3 * t + 1]], p[ind[3 * t + 2]], s) && s < v.t) v = {s, t};
  }
  return v;
}

TEST(IsinBvh, IsinVuruslariKabaKuvvetleAyni) {
  geometri::ucgenlemeOnAyarUygula(2);
  const geometri::UcgenAgi ag = geometri::test::filetoluDelikliKutu().ucgenle(Vec3<float>(1, 1, 1), -1);
  std::vector<Vec3<float>> p;
  p.reserve(ag.kosesler.size());
  for (const geometri::AgKosesi& k : ag.kosesler) p.push_back(k.konum);
  const std::vector<uint32_t>& ind = ag.indeksler;
  ASSERT_GT(ind.size() / 3, 1000u);

  auto bvh = IsinBvh::kur(p, ind);
  ASSERT_NE(bvh, nullptr);
  const int derinlik = yapiyiDenetle(*bvh, p, ind);
  EXPECT_LT(derinlik, 32);

  std::mt19937 r(12345);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  int vurus = 0;
  for (int i = 0; i < 2000; ++i) {
    // From a sphere around the body towards a point inside its box.
    const Vec3<float> o = Vec3<float>(u(r), u(r), u(r)).birim() * 60.0f;
    const Vec3<float> hedef(u(r) * 20.0f, u(r) * 15.0f, u(r) * 10.0f);
    const Vec3<float> d = (hedef - o).birim();
    const Vurus a = agacla(*bvh, p, ind, o, d);
    const Vurus b = kabaKuvvet(p, ind, o, d);
    ASSERT_EQ(a.ucgen < 0, b.ucgen < 0) << i;
    if (b.ucgen < 0) continue;
    ++vurus;
    EXPECT_FLOAT_EQ(a.t, b.t) << i;
  }
  EXPECT_GT(vurus, 1000);
}

}  // namespace
}  // namespace zerka

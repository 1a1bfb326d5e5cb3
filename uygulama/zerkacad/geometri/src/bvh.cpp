// Median-split BVH build: triangle boxes and centroids once up front, then an nth-element
// partition per level (linear on average), so building is cheap enough to do lazily.
#include "zerka/geometri/bvh.h"

#include <algorithm>

namespace zerka {

namespace {

constexpr uint32_t kYaprakUcgen = 8;

struct BvhKurucu {
  const std::vector<Vec3<float>>& konumlar;
  const std::vector<uint32_t>& indeksler;
  IsinBvh& bvh;
  std::vector<SinirKutusu> ucgenKutulari;
  std::vector<Vec3<float>> agirlikMerkezleri;

  uint32_t dugumKur(uint32_t a, uint32_t b) {
    const uint32_t idx = static_cast<uint32_t>(bvh.dugumler.size());
    bvh.dugumler.emplace_back();

    SinirKutusu kutu;
    for (uint32_t i = a; i < b; ++i) {
      const SinirKutusu& k = ucgenKutulari[bvh.ucgenSirasi[i]];
      if (!k.gecerli()) continue;
      kutu.genislet(k.min);
      kutu.genislet(k.maks);
    }
    bvh.dugumler[idx].kutu = kutu;

    const uint32_t adet = b - a;
    if (adet <= kYaprakUcgen) {
      BvhDugumu& d = bvh.dugumler[idx];
      d.ilk = a;
      d.adet = adet;
      d.yaprak = true;
      return idx;
    }

    const Vec3<float> e = kutu.maks - kutu.min;
    const int eksen = (e.x >= e.y && e.x >= e.z) ? 0 : (e.y >= e.z ? 1 : 2);
    const uint32_t orta = a + adet / 2;
    auto koordinat = [&](uint32_t t) {
      const Vec3<float>& c = agirlikMerkezleri[t];
      return eksen == 0 ? c.x : (eksen == 1 ? c.y : c.z);
    };
    std::nth_element(bvh.ucgenSirasi.begin() + a, bvh.ucgenSirasi.begin() + orta, bvh.ucgenSirasi.begin() + b,
                     [&](uint32_t p, uint32_t q) { return koordinat(p) < koordinat(q); });

    const uint32_t sol = dugumKur(a, orta);
    const uint32_t sag = dugumKur(orta, b);
    // Looked up again: the node list grew during the recursion.
    bvh.dugumler[idx].ilk = sol;
    bvh.dugumler[idx].adet = sag;
    return idx;
  }
};

}  // namespace

std::shared_ptr<IsinBvh> IsinBvh::kur(const std::vector<Vec3<float>>& konumlar,
                                      const std::vector<uint32_t>& indeksler) {
  const uint32_t n = static_cast<uint32_t>(indeksler.size() / 3);
  if (n == 0 || konumlar.empty()) return nullptr;

  auto bvh = std::make_shared<IsinBvh>();
  bvh->ucgenSirasi.resize(n);
  for (uint32_t i = 0; i < n; ++i) bvh->ucgenSirasi[i] = i;

  BvhKurucu k{konumlar, indeksler, *bvh, {}, {}};
  k.ucgenKutulari.resize(n);
  k.agirlikMerkezleri.resize(n);
  for (uint32_t i = 0; i < n; ++i) {
    const Vec3<float>& A = konumlar[indeksler[3 * i]];
    const Vec3<float>& B = konumlar[indeksler[3 * i + 1]];
    const Vec3<float>& C = konumlar[indeksler[3 * i + 2]];
    SinirKutusu& kutu = k.ucgenKutulari[i];
    kutu.genislet(A);
    kutu.genislet(B);
    kutu.genislet(C);
    k.agirlikMerkezleri[i] =
        Vec3<float>((A.x + B.x + C.x) / 3.0f, (A.y + B.y + C.y) / 3.0f, (A.z + B.z + C.z) / 3.0f);
  }
  bvh->dugumler.reserve(n / 3 + 8);
  k.dugumKur(0, n);
  return bvh;
}

}  // namespace zerka

// BVH build with a binned surface-area split and its front-to-back ray walk. Triangle boxes and
// centroids are computed once up front; each level bins the centroids on every axis and takes
// the cheapest split, so that rays meet few boxes on the way to their nearest hit.
#include "zerka/geometri/bvh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace zerka {

namespace {

constexpr uint32_t kYaprakUcgen = 8;
constexpr int kKutuSayisi = 16;
// Below this depth the split is by halves, which keeps any tree shallow enough for the walk's
// stack.
constexpr int kEnDerin = 40;
constexpr int kYiginBoyu = 64;
// Cost of visiting a node relative to testing one triangle.
constexpr float kGezmeMaliyeti = 2.0f;

float alan(const SinirKutusu& k) {
  if (!k.gecerli()) return 0.0f;
  const Vec3<float> e = k.maks - k.min;
  return 2.0f * (e.x * e.y + e.y * e.z + e.z * e.x);
}

void kapsa(SinirKutusu& k, const SinirKutusu& b) {
  if (!b.gecerli()) return;
  k.genislet(b.min);
  k.genislet(b.maks);
}

float bilesen(const Vec3<float>& v, int eksen) { return eksen == 0 ? v.x : (eksen == 1 ? v.y : v.z); }

struct BvhKurucu {
  IsinBvh& bvh;
  std::vector<SinirKutusu> ucgenKutulari;
  std::vector<Vec3<float>> agirlikMerkezleri;

  // Halves [a, b) at the median centroid on the longest axis of the centroids' box.
  uint32_t yaridanBol(uint32_t a, uint32_t b, const SinirKutusu& merkezKutusu) {
    const Vec3<float> e = merkezKutusu.boyut();
    const int eksen = (e.x >= e.y && e.x >= e.z) ? 0 : (e.y >= e.z ? 1 : 2);
    const uint32_t orta = a + (b - a) / 2;
    std::nth_element(bvh.ucgenSirasi.begin() + a, bvh.ucgenSirasi.begin() + orta, bvh.ucgenSirasi.begin() + b,
                     [&](uint32_t p, uint32_t q) {
                       return bilesen(agirlikMerkezleri[p], eksen) < bilesen(agirlikMerkezleri[q], eksen);
                     });
    return orta;
  }

  // The surface-area split of [a, b); a + (b - a) when keeping a leaf is cheaper, 0 when every
  // centroid falls in one bin.
  uint32_t alanlaBol(uint32_t a, uint32_t b, const SinirKutusu& kutu, const SinirKutusu& merkezKutusu,
                     bool& yaprakDahaUcuz) {
    struct Kutucuk {
      SinirKutusu kutu;
      uint32_t adet = 0;
    };
    const uint32_t n = b - a;
    float enIyi = std::numeric_limits<float>::max();
    int enIyiEksen = -1, enIyiSinir = 0;
    for (int eksen = 0; eksen < 3; ++eksen) {
      const float lo = bilesen(merkezKutusu.min, eksen), hi = bilesen(merkezKutusu.maks, eksen);
      if (!(hi > lo)) continue;
      const float olcek = kKutuSayisi / (hi - lo);
      std::array<Kutucuk, kKutuSayisi> kutucuklar{};
      for (uint32_t i = a; i < b; ++i) {
        const uint32_t t = bvh.ucgenSirasi[i];
        const int k =
            std::min(kKutuSayisi - 1, static_cast<int>((bilesen(agirlikMerkezleri[t], eksen) - lo) * olcek));
        ++kutucuklar[k].adet;
        kapsa(kutucuklar[k].kutu, ucgenKutulari[t]);
      }
      // Right-hand sums from the top, then the left-hand sweep.
      std::array<float, kKutuSayisi> sagMaliyet{};
      SinirKutusu sag;
      uint32_t sagAdet = 0;
      for (int k = kKutuSayisi - 1; k > 0; --k) {
        kapsa(sag, kutucuklar[k].kutu);
        sagAdet += kutucuklar[k].adet;
        sagMaliyet[k] = sagAdet * alan(sag);
      }
      SinirKutusu sol;
      uint32_t solAdet = 0;
      for (int k = 1; k < kKutuSayisi; ++k) {
        kapsa(sol, kutucuklar[k - 1].kutu);
        solAdet += kutucuklar[k - 1].adet;
        if (solAdet == 0 || solAdet == n) continue;
        const float m = solAdet * alan(sol) + sagMaliyet[k];
        if (m < enIyi) {
          enIyi = m;
          enIyiEksen = eksen;
          enIyiSinir = k;
        }
      }
    }
    if (enIyiEksen < 0) return 0;
    const float toplam = alan(kutu);
    const float bolmeMaliyeti = kGezmeMaliyeti + (toplam > 0.0f ? enIyi / toplam : static_cast<float>(n));
    yaprakDahaUcuz = static_cast<float>(n) <= bolmeMaliyeti;
    const float lo = bilesen(merkezKutusu.min, enIyiEksen), hi = bilesen(merkezKutusu.maks, enIyiEksen);
    const float olcek = kKutuSayisi / (hi - lo);
    auto orta = std::partition(bvh.ucgenSirasi.begin() + a, bvh.ucgenSirasi.begin() + b, [&](uint32_t t) {
      const int k = std::min(kKutuSayisi - 1,
                             static_cast<int>((bilesen(agirlikMerkezleri[t], enIyiEksen) - lo) * olcek));
      return k < enIyiSinir;
    });
    return static_cast<uint32_t>(orta - bvh.ucgenSirasi.begin());
  }

  uint32_t dugumKur(uint32_t a, uint32_t b, int derinlik) {
    const uint32_t idx = static_cast<uint32_t>(bvh.dugumler.size());
    bvh.dugumler.emplace_back();

    SinirKutusu kutu, merkezKutusu;
    for (uint32_t i = a; i < b; ++i) {
      const uint32_t t = bvh.ucgenSirasi[i];
      kapsa(kutu, ucgenKutulari[t]);
      merkezKutusu.genislet(agirlikMerkezleri[t]);
    }
    bvh.dugumler[idx].kutu = kutu;

    const uint32_t adet = b - a;
    auto yaprak = [&] {
      BvhDugumu& d = bvh.dugumler[idx];
      d.ilk = a;
      d.adet = adet;
      d.yaprak = 1;
      return idx;
    };
    if (adet <= 1) return yaprak();

    uint32_t orta = 0;
    if (derinlik < kEnDerin) {
      bool yaprakDahaUcuz = false;
      orta = alanlaBol(a, b, kutu, merkezKutusu, yaprakDahaUcuz);
      if (adet <= kYaprakUcgen && (yaprakDahaUcuz || orta == 0)) return yaprak();
    } else if (adet <= kYaprakUcgen) {
      return yaprak();
    }
    if (orta <= a || orta >= b) orta = yaridanBol(a, b, merkezKutusu);

    const uint32_t sol = dugumKur(a, orta, derinlik + 1);
    const uint32_t sag = dugumKur(orta, b, derinlik + 1);
    // Looked up again: the node list grew during the recursion.
    bvh.dugumler[idx].ilk = sol;
    bvh.dugumler[idx].adet = sag;
    return idx;
  }
};

// Entry distance of the ray into the box within [tmin, tmax]; false when it misses.
[[gnu::always_inline]] inline bool kutuGiris(const SinirKutusu& k, const Vec3<float>& o,
                                             const Vec3<float>& ters, float tmin, float tmax, float& giris) {
  const float x1 = (k.min.x - o.x) * ters.x, x2 = (k.maks.x - o.x) * ters.x;
  const float y1 = (k.min.y - o.y) * ters.y, y2 = (k.maks.y - o.y) * ters.y;
  const float z1 = (k.min.z - o.z) * ters.z, z2 = (k.maks.z - o.z) * ters.z;
  const float t0 = std::max(std::max(std::min(x1, x2), std::min(y1, y2)), std::max(std::min(z1, z2), tmin));
  const float t1 = std::min(std::min(std::max(x1, x2), std::max(y1, y2)), std::min(std::max(z1, z2), tmax));
  giris = t0;
  return t0 <= t1;
}

// Barycentric slack, so that a ray through a shared edge or corner cannot slip between the
// triangles that meet there.
constexpr float kKenarPayi = 1e-5f;

// Moller-Trumbore on corner a and edges e1, e2, both faces; true with t when tmin < t < tmax.
[[gnu::always_inline]] inline bool ucgenKes(const Vec3<float>& o, const Vec3<float>& d, const Vec3<float>& a,
                                            const Vec3<float>& e1, const Vec3<float>& e2, float tmin,
                                            float tmax, float& t) {
  const Vec3<float> h = d.capraz(e2);
  const float det = e1.nokta(h);
  if (std::fabs(det) < 1e-12f) return false;
  const float f = 1.0f / det;
  const Vec3<float> s = o - a;
  const float u = f * s.nokta(h);
  if (u < -kKenarPayi || u > 1.0f + kKenarPayi) return false;
  const Vec3<float> q = s.capraz(e1);
  const float v = f * d.nokta(q);
  if (v < -kKenarPayi || u + v > 1.0f + kKenarPayi) return false;
  t = f * e2.nokta(q);
  return t > tmin && t < tmax;
}

}  // namespace

std::shared_ptr<IsinBvh> IsinBvh::kur(const std::vector<Vec3<float>>& konumlar,
                                      const std::vector<uint32_t>& indeksler) {
  const uint32_t n = static_cast<uint32_t>(indeksler.size() / 3);
  if (n == 0 || konumlar.empty()) return nullptr;

  auto bvh = std::make_shared<IsinBvh>();
  bvh->ucgenSirasi.resize(n);
  for (uint32_t i = 0; i < n; ++i) bvh->ucgenSirasi[i] = i;

  BvhKurucu k{*bvh, {}, {}};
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
  bvh->dugumler.reserve(n / 2 + 8);
  k.dugumKur(0, n, 1);

  bvh->koseler.resize(size_t(n) * 3);
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t t = bvh->ucgenSirasi[i];
    const Vec3<float>& a = konumlar[indeksler[size_t(t) * 3]];
    bvh->koseler[size_t(i) * 3] = a;
    bvh->koseler[size_t(i) * 3 + 1] = konumlar[indeksler[size_t(t) * 3 + 1]] - a;
    bvh->koseler[size_t(i) * 3 + 2] = konumlar[indeksler[size_t(t) * 3 + 2]] - a;
  }
  return bvh;
}

bool IsinBvh::isinKes(const Vec3<float>& o, const Vec3<float>& d, float tmin, float tmax,
                      const std::vector<Vec3<float>>& konumlar, const std::vector<uint32_t>& indeksler,
                      BvhVurus& vurus) const {
  if (dugumler.empty()) return false;
  const bool kendiKoseleri = koseler.size() == ucgenSirasi.size() * 3;
  float enYakin = tmax;
  bool carpti = false;
  uint32_t enYakinSira = 0;
  // Triangle at position i of ucgenSirasi.
  auto ucgenDene = [&](uint32_t i) __attribute__((always_inline)) {
    float s;
    if (kendiKoseleri) {
      const Vec3<float>* k = &koseler[size_t(i) * 3];
      if (!ucgenKes(o, d, k[0], k[1], k[2], tmin, enYakin, s)) return;
    } else {
      const uint32_t t = ucgenSirasi[i];
      if (size_t(t) * 3 + 2 >= indeksler.size()) return;
      const uint32_t* ix = &indeksler[size_t(t) * 3];
      if (ix[0] >= konumlar.size() || ix[1] >= konumlar.size() || ix[2] >= konumlar.size()) return;
      const Vec3<float>& a = konumlar[ix[0]];
      if (!ucgenKes(o, d, a, konumlar[ix[1]] - a, konumlar[ix[2]] - a, tmin, enYakin, s)) return;
    }
    enYakin = s;
    enYakinSira = i;
    carpti = true;
  };
  // The hit's record, read from the corners the walk has just touched.
  auto sonuc = [&] {
    if (!carpti) return false;
    vurus.t = enYakin;
    vurus.ucgen = ucgenSirasi[enYakinSira];
    if (kendiKoseleri) {
      const Vec3<float>* k = &koseler[size_t(enYakinSira) * 3];
      vurus.normal = k[1].capraz(k[2]);
    } else {
      const uint32_t* ix = &indeksler[size_t(vurus.ucgen) * 3];
      const Vec3<float>& a = konumlar[ix[0]];
      vurus.normal = (konumlar[ix[1]] - a).capraz(konumlar[ix[2]] - a);
    }
    return true;
  };

  // Zero direction components get a huge inverse of the same sign, so the slabs stay finite.
  auto ters = [](float v) { return std::fabs(v) > 1e-30f ? 1.0f / v : std::copysign(1e30f, v); };
  const Vec3<float> inv{ters(d.x), ters(d.y), ters(d.z)};

  float giris;
  if (!kutuGiris(dugumler[0].kutu, o, inv, tmin, enYakin, giris)) return false;
  uint32_t yigin[kYiginBoyu];
  float yiginGiris[kYiginBoyu];
  int n = 0;
  uint32_t dugum = 0;
  for (;;) {
    const BvhDugumu& bd = dugumler[dugum];
    if (bd.yaprak) {
      for (uint32_t i = bd.ilk; i < bd.ilk + bd.adet; ++i) ucgenDene(i);
    } else {
      float gSol, gSag;
      const bool sol = kutuGiris(dugumler[bd.ilk].kutu, o, inv, tmin, enYakin, gSol);
      const bool sag = kutuGiris(dugumler[bd.adet].kutu, o, inv, tmin, enYakin, gSag);
      if (sol && sag) {
        if (n == kYiginBoyu) {
          // Too deep for the stack: every triangle instead.
          for (uint32_t i = 0; i < ucgenSirasi.size(); ++i) ucgenDene(i);
          return sonuc();
        }
        const bool solYakin = gSol <= gSag;
        yigin[n] = solYakin ? bd.adet : bd.ilk;
        yiginGiris[n++] = solYakin ? gSag : gSol;
        dugum = solYakin ? bd.ilk : bd.adet;
        continue;
      }
      if (sol || sag) {
        dugum = sol ? bd.ilk : bd.adet;
        continue;
      }
    }
    // Next waiting node that may still hold a nearer hit.
    bool bulundu = false;
    while (n > 0) {
      --n;
      if (yiginGiris[n] <= enYakin) {
        dugum = yigin[n];
        bulundu = true;
        break;
      }
    }
    if (!bulundu) break;
  }
  return sonuc();
}

}  // namespace zerka

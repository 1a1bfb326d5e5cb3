// Merged body and edge batches and the analysis value streams of a view's draw cache.
#include <bit>
#include <chrono>

#include "zerka/belge/analiz_renkleri.h"
#include "zerka/belge/sahne_cizici.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka {

namespace {

using Saat = std::chrono::steady_clock;

double gecenMs(Saat::time_point t0) {
  return std::chrono::duration<double, std::milli>(Saat::now() - t0).count();
}

}  // namespace

// Each position and normal goes through its node's matrix here, so the merged batch needs no
// per-node transform. The first pass only adds up sizes, so each list is reserved once. An empty
// uyeler leaves both lists empty.
void modelPartisiDoldur(const std::vector<const Dugum*>& uyeler, std::vector<ModelKosesiGpu>& koseler,
                        std::vector<uint32_t>& indeksler) {
  size_t koseToplam = 0, indeksToplam = 0;
  for (const Dugum* d : uyeler) {
    koseToplam += d->konumlar.size();
    indeksToplam += d->indeksler.size();
  }
  koseler.clear();
  indeksler.clear();
  koseler.reserve(koseToplam);
  indeksler.reserve(indeksToplam);

  for (const Dugum* d : uyeler) {
    // Read before this node adds anything, so it is the place of the node's first vertex in the
    // merged list. If the first node has 8 vertices, taban is 8 for the second, and its index 3
    // becomes 11 below.
    const uint32_t taban = static_cast<uint32_t>(koseler.size());
    const Mat4<float> m = d->matris();
    const size_t n = d->konumlar.size();
    // All or nothing: with fewer normals than positions, none of the node's normals is read and
    // its vertices all get +Z.
    const bool normalVar = d->normaller.size() >= n;
    for (size_t i = 0; i < n; ++i) {
      const Vec3<float>& p = d->konumlar[i];
      ModelKosesiGpu k;
      const Vec4<float> w = m * Vec4<float>{p, 1.0f};
      k.konum = {w.x, w.y, w.z};
      if (normalVar) {
        const Vec3<float>& nv = d->normaller[i];
        // m.m is indexed by column, then row. Only the upper 3x3 part is used, since a direction
        // must not pick up the node's translation.
        k.normal = {m.m[0][0] * nv.x + m.m[1][0] * nv.y + m.m[2][0] * nv.z,
                    m.m[0][1] * nv.x + m.m[1][1] * nv.y + m.m[2][1] * nv.z,
                    m.m[0][2] * nv.x + m.m[1][2] * nv.y + m.m[2][2] * nv.z};
      } else {
        k.normal = {0.0f, 0.0f, 1.0f};
      }
      // Checked per vertex, unlike the normals: vertices past the end of a short list take the
      // node's own colour, or face 0.
      k.renk = i < d->renkler.size() ? d->renkler[i] : d->renk;
      k.yuz = i < d->yuzler.size() ? static_cast<uint32_t>(d->yuzler[i]) : 0u;
      koseler.push_back(k);
    }
    for (uint32_t ix : d->indeksler) indeksler.push_back(ix + taban);
  }
}

void kenarPartisiDoldur(const std::vector<const Dugum*>& uyeler, std::vector<CizgiKosesiGpu>& koseler) {
  size_t toplam = 0;
  for (const Dugum* d : uyeler) toplam += d->kenarNoktalari.size();
  koseler.clear();
  koseler.reserve(toplam);
  for (const Dugum* d : uyeler) {
    const Mat4<float> m = d->matris();
    for (const Vec3<float>& p : d->kenarNoktalari) {
      const Vec4<float> w = m * Vec4<float>{p, 1.0f};
      koseler.push_back({{w.x, w.y, w.z}, 0u});
    }
  }
}

void modelPartisiKur(VulkanBaglam& vb, CizimOnbellegi& o, const std::vector<const Dugum*>& uyeler,
                     std::vector<uint64_t> anahtarlar) {
  const auto t0 = Saat::now();
  std::vector<ModelKosesiGpu> koseler;
  std::vector<uint32_t> indeksler;
  modelPartisiDoldur(uyeler, koseler, indeksler);
  // An empty batch also replaces the buffers and zeroes the count, otherwise geometry from the
  // previous build would stay in the cache.
  if (!koseler.empty()) {
    o.modelKose = GpuTampon(vb, koseler.data(), koseler.size() * sizeof(ModelKosesiGpu),
                            VK_BUFFER_USAGE_VERTEX_BUFFER_BIT);
    o.modelIndeks = GpuTampon(vb, indeksler.data(), indeksler.size() * sizeof(uint32_t),
                              VK_BUFFER_USAGE_INDEX_BUFFER_BIT);
    o.modelIndeksSayisi = static_cast<uint32_t>(indeksler.size());
  } else {
    o.modelKose = GpuTampon();
    o.modelIndeks = GpuTampon();
    o.modelIndeksSayisi = 0;
  }
  o.modelAnahtar = std::move(anahtarlar);
  gunlukBilgi(
      "[perf] model mega-parti pişirme: {:.1f} ms ({} vertex, {} indeks) — hover değişimi artık tetiklemez",
      gecenMs(t0), koseler.size(), indeksler.size());
}

// Edge counterpart of modelPartisiKur without an index buffer. It has its own buffer, count and
// keys, so either batch can be rebuilt without touching the other.
void kenarPartisiKur(VulkanBaglam& vb, CizimOnbellegi& o, const std::vector<const Dugum*>& uyeler,
                     std::vector<uint64_t> anahtarlar) {
  const auto t0 = Saat::now();
  std::vector<CizgiKosesiGpu> koseler;
  kenarPartisiDoldur(uyeler, koseler);
  if (!koseler.empty()) {
    o.kenarKose = GpuTampon(vb, koseler.data(), koseler.size() * sizeof(CizgiKosesiGpu),
                            VK_BUFFER_USAGE_VERTEX_BUFFER_BIT);
    o.kenarKoseSayisi = static_cast<uint32_t>(koseler.size());
  } else {
    o.kenarKose = GpuTampon();
    o.kenarKoseSayisi = 0;
  }
  o.kenarAnahtar = std::move(anahtarlar);
  gunlukBilgi("[perf] kenar mega-parti pişirme: {:.1f} ms ({} vertex) — hover değişimi artık tetiklemez",
              gecenMs(t0), koseler.size());
}

// One zero-filled buffer serves both kinds of stream and is replaced only when too short: after a
// request for 500, one for 300 reuses it and one for 800 builds a new one. n = 0 counts as 1, so
// its size is never zero.
VkBuffer sifirAkisi(VulkanBaglam& vb, CizimOnbellegi& o, uint32_t n) {
  const uint32_t gerek = n > 0 ? n : 1;
  if (o.sifirKapasite < gerek) {
    const std::vector<float> sifirlar(gerek, 0.0f);
    o.sifirTampon = GpuTampon(vb, sifirlar.data(), gerek * sizeof(float), VK_BUFFER_USAGE_VERTEX_BUFFER_BIT);
    o.sifirKapasite = gerek;
  }
  return o.sifirTampon.gecerli();
}

// yuzler gives a face number per vertex, and the result has one packed colour per vertex in the
// same order. All entries start as the no-value colour, so each continue below leaves it standing.
std::vector<float> rampaDegerleri(const AnalizSonucu& s, uint8_t tur, uint32_t rampa,
                                  const std::vector<int32_t>& yuzler) {
  const float yok = renkPaketle(DEGER_YOK_RENGI);
  std::vector<float> v(yuzler.size(), yok);
  for (size_t i = 0; i < yuzler.size(); ++i) {
    const int32_t f = yuzler[i];
    if (f < 0 || static_cast<size_t>(f) >= s.yuzDegerleri.size()) continue;
    const float deger = s.yuzDegerleri[f];
    if (!analizDegeriVar(tur, deger)) continue;
    v[i] = renkPaketle(rampaRengi(rampa, aralikOrani(deger, s.altDeger, s.ustDeger)));
  }
  return v;
}

// Both bounds are inclusive and the first matching class wins: with classes 0 to 2 and 2 to 5, the
// value 2 gets the first one's colour. A value in no class keeps the no-value colour.
std::vector<float> sinifDegerleri(const AnalizSonucu& s, const std::vector<RadiusSinifi>& siniflar,
                                  const std::vector<int32_t>& yuzler) {
  std::vector<float> v(yuzler.size(), renkPaketle(DEGER_YOK_RENGI));
  for (size_t i = 0; i < yuzler.size(); ++i) {
    const int32_t f = yuzler[i];
    if (f < 0 || static_cast<size_t>(f) >= s.yuzDegerleri.size()) continue;
    const float deger = s.yuzDegerleri[f];
    if (deger < 0.0f) continue;
    for (const RadiusSinifi& c : siniflar) {
      if (c.alt <= deger && deger <= c.ust) {
        v[i] = renkPaketle(c.renk);
        break;
      }
    }
  }
  return v;
}

namespace {

// The stream length goes in first, then the bits of each face value in order; unsigned overflow
// simply wraps. Hashing bits makes 0.0 and -0.0 count as different.
uint32_t akisOzetiBaslat(const AnalizSonucu& s, size_t n) {
  uint32_t h = static_cast<uint32_t>(n) ^ 2166136261u;
  for (float v : s.yuzDegerleri) h = (h ^ std::bit_cast<uint32_t>(v)) * 16777619u;
  return h;
}

VkBuffer akisYukle(VulkanBaglam& vb, AnalizTamponu& giris, uint32_t h, const std::vector<float>& degerler) {
  giris.tampon =
      GpuTampon(vb, degerler.data(), degerler.size() * sizeof(float), VK_BUFFER_USAGE_VERTEX_BUFFER_BIT);
  giris.ozet = h;
  return giris.tampon.gecerli();
}

}  // namespace

VkBuffer skalerAkis(VulkanBaglam& vb, CizimOnbellegi& o, VarlikId analiz, const AnalizSonucu* sonuc,
                    uint8_t tur, uint32_t rampa, const std::vector<int32_t>& yuzler) {
  const size_t n = yuzler.size();
  // Returns before the analysis entry is touched, so a buffer built earlier stays there for when a
  // usable result comes back.
  if (!sonuc || sonuc->durum != 1 || n == 0) return sifirAkisi(vb, o, static_cast<uint32_t>(n));
  AnalizTamponu& giris = o.analizTamponlari[analiz];
  // The colours follow the values, the range and the ramp: any of them changed, the stream too.
  uint32_t h = akisOzetiBaslat(*sonuc, n);
  for (float v : {sonuc->altDeger, sonuc->ustDeger, float(tur), float(rampa)})
    h = (h ^ std::bit_cast<uint32_t>(v)) * 16777619u;
  // The hash alone does not decide: an entry without a buffer yet could match it by chance.
  if (giris.tampon.gecerli() != VK_NULL_HANDLE && giris.ozet == h) return giris.tampon.gecerli();
  return akisYukle(vb, giris, h, rampaDegerleri(*sonuc, tur, rampa, yuzler));
}

// Class streams have their own entries, so an analysis drawn both by ramp and by class does not
// overwrite one buffer with the other.
VkBuffer sinifAkisi(VulkanBaglam& vb, CizimOnbellegi& o, VarlikId analiz, const AnalizSonucu* sonuc,
                    const std::vector<RadiusSinifi>& siniflar, const std::vector<int32_t>& yuzler) {
  const size_t n = yuzler.size();
  if (!sonuc || sonuc->durum != 1 || n == 0 || siniflar.empty())
    return sifirAkisi(vb, o, static_cast<uint32_t>(n));
  AnalizTamponu& giris = o.sinifTamponlari[analiz];
  uint32_t h = akisOzetiBaslat(*sonuc, n);
  // Class order has to enter the hash: where ranges overlap, sinifDegerleri takes the first match,
  // so reordering can change colours.
  for (const RadiusSinifi& c : siniflar)
    for (float v : {c.alt, c.ust, c.renk.x, c.renk.y, c.renk.z})
      h = (h ^ std::bit_cast<uint32_t>(v)) * 16777619u;
  if (giris.tampon.gecerli() != VK_NULL_HANDLE && giris.ozet == h) return giris.tampon.gecerli();
  return akisYukle(vb, giris, h, sinifDegerleri(*sonuc, siniflar, yuzler));
}

}  // namespace zerka

// Colour functions and the vertex grid of the section caps.
#include "zerka/analiz/kesit_renkleri.h"

#include <algorithm>
#include <cmath>

#include "zerka/belge/sahne_cizici.h"

namespace zerka::analiz {

// Finds the colour of a point on a section cap. kur sorts vertex indices into hashed cubic cells
// and enYakin searches the cells around a point, both through the same anahtar packing. kapakRengi
// takes thickness from the distance to the outline; for the other coloured kinds it goes from
// nearest vertex to face number to face value to colour. The grid keeps only a pointer to the
// vertices, so that vector must outlive it and stay unchanged between kur and the lookups.
uint64_t KoseIzgarasi::anahtar(int64_t i, int64_t j, int64_t k) {
  return (uint64_t(i) & 0x1FFFFFull) | ((uint64_t(j) << 21) & 0x3FFFFFFFFFFull) |
         ((uint64_t(k) & 0x1FFFFFull) << 42);
}

void KoseIzgarasi::kur(const std::vector<Vec3<float>>& k, float hucreBoyu, const Vec3<float>& kok) {
  konumlar = &k;
  hucre = std::max(hucreBoyu, 1e-4f);
  koken = kok;
  hucreler.clear();
  hucreler.reserve(k.size() / 4 + 1);
  for (uint32_t i = 0; i < k.size(); ++i) {
    // The casts to int64_t below cut toward zero, so -0.9 and 0.9 both land in cell 0; enYakin
    // must cut the same way or it looks in the wrong cells.
    const Vec3<float> c = (k[i] - koken) / hucre;
    hucreler[anahtar(int64_t(c.x), int64_t(c.y), int64_t(c.z))].push_back(i);
  }
}

int32_t KoseIzgarasi::enYakin(const Vec3<float>& q) const {
  if (!konumlar || konumlar->empty()) return -1;
  const Vec3<float> c = (q - koken) / hucre;
  const int64_t ci = int64_t(c.x), cj = int64_t(c.y), ck = int64_t(c.z);
  int32_t en = -1;
  float enKare = 0.0f;
  // Each pass searches the whole cube of (2r+1)^3 cells, 27 at first and 729 at r = 4, and the
  // first cube holding a vertex ends the search. If all four cubes are empty the result is -1.
  for (int r = 1; r <= 4 && en < 0; ++r)
    for (int64_t dx = -r; dx <= r; ++dx)
      for (int64_t dy = -r; dy <= r; ++dy)
        for (int64_t dz = -r; dz <= r; ++dz) {
          const auto it = hucreler.find(anahtar(ci + dx, cj + dy, ck + dz));
          if (it == hucreler.end()) continue;
          for (uint32_t v : it->second) {
            const float d = ((*konumlar)[v] - q).uzunlukKare();
            if (en < 0 || d < enKare) {
              en = static_cast<int32_t>(v);
              enKare = d;
            }
          }
        }
  return en;
}

double enYakinParcaMesafesi(const std::vector<std::vector<Vec3<double>>>& cizgiler, const Vec3<double>& q) {
  double en = 1e30;
  for (const auto& c : cizgiler)
    for (size_t i = 0; i + 1 < c.size(); ++i) {
      const Vec3<double> a = c[i], u = c[i + 1] - c[i];
      const double uu = u.uzunlukKare();
      // The clamp holds the nearest point on the segment; a segment of almost no length uses its
      // start and avoids dividing by zero.
      const double s = uu > 1e-18 ? std::clamp((q - a).nokta(u) / uu, 0.0, 1.0) : 0.0;
      en = std::min(en, (q - (a + u * s)).uzunlukKare());
    }
  return en < 1e29 ? std::sqrt(en) : -1.0;
}

Vec3<float> kapakRengi(const KapakBoyamasi& b, const Vec3<double>& q) {
  const AnalizCizimParametreleri* r = b.kayit;
  if (!r || !r->etkin) return b.dugumRengi;
  if (r->tur == analiz_turu::EtKalinligi) {
    const double m = b.cevre ? enYakinParcaMesafesi(*b.cevre, q) : -1.0;
    if (m < 0.0) return b.dugumRengi;
    // The heat map of the local wall; thinner than the threshold, pulled toward red.
    const float w = static_cast<float>(2.0 * m);
    Vec3<float> c = rampaRengi(r->renkRampasi, aralikOrani(w, 0.0f, b.olcek));
    if (r->aralikMin > 0.0f && w < r->aralikMin) c = c + (Vec3<float>{0.95f, 0.12f, 0.12f} - c) * 0.6f;
    return c;
  }
  if (!b.izgara || !r->sonuc || r->sonuc->durum != 1 || r->tur > analiz_turu::Kurvatur) return b.dugumRengi;
  const int32_t v = b.izgara->enYakin({float(q.x), float(q.y), float(q.z)});
  if (v < 0 || !b.yuzler || size_t(v) >= b.yuzler->size()) return DEGER_YOK_RENGI;
  const int32_t f = (*b.yuzler)[v];
  if (f < 0 || size_t(f) >= r->sonuc->degerler.size()) return DEGER_YOK_RENGI;
  const float x = r->sonuc->degerler[f];
  if (r->tur == analiz_turu::CekmeAcisi || r->tur == analiz_turu::Undercut) {
    float alt = 0.0f, ust = 0.0f;
    cekmeSinirlari(r->tur, alt, ust);
    return cekmeBandRengi(x, alt, ust);
  }
  if (!analizDegeriVar(r->tur, x)) return DEGER_YOK_RENGI;
  // Class limits are inclusive and the first match wins: with 3..5 listed before 5..8, a radius of
  // 5 takes the first colour.
  if (r->tur == analiz_turu::Radius && r->siniflar && !r->siniflar->empty()) {
    for (const YaricapSinifi& s : *r->siniflar)
      if (s.min <= x && x <= s.maks) return s.renk;
    return DEGER_YOK_RENGI;
  }
  return rampaRengi(r->renkRampasi, aralikOrani(x, r->sonuc->min, r->sonuc->maks));
}

}  // namespace zerka::analiz

/*
 * Turns tool data into the geometry used for cutting and collects mesh vertices, replacing
 * unusable axes and sizes with defaults instead of reporting them.
 */
#include <algorithm>
#include <cmath>

#include "zerka/kutuk/kutuk_motoru.h"

namespace zerka::kutuk {

Vec3<double> eksenBirim(const Vec3<double>& e) {
  const double l2 = e.uzunlukKare();
  // l2 is tested as well, since squaring large finite components can overflow.
  if (!std::isfinite(e.x) || !std::isfinite(e.y) || !std::isfinite(e.z) || !std::isfinite(l2) || l2 < 1e-12)
    return {0, 0, 1};
  return e / std::sqrt(l2);
}

TakimGeo takimGeoOlustur(const cam::Takim& t) {
  TakimGeo g;
  g.cap = t.cap > 0 ? t.cap : 0.1;
  g.boy = t.kesiciBoyu > 0 ? t.kesiciBoyu : g.cap;
  const double yari = g.cap * 0.5;
  // The corner radius cannot exceed half the diameter: diameter 6 with radius 5 gives 3.
  const double kose = std::isfinite(t.koseYaricapi) ? std::clamp(t.koseYaricapi, 0.0, yari) : 0.0;
  if (t.tip == 1) {
    g.tip = 1;
    g.koseYaricapi = yari;
  } else {
    g.tip = t.tip == 2 ? 2 : 0;
    g.koseYaricapi = kose;
  }
  return g;
}

void MeshVeri::temizle() {
  pozisyonlar.clear();
  normaller.clear();
  indeksler.clear();
  sinir = SinirKutusu{};
}

uint32_t MeshVeri::vertexEkle(const Vec3<double>& p, const Vec3<double>& n) {
  // Taken before the inserts, so it is the new vertex's own index.
  const uint32_t i = static_cast<uint32_t>(vertexSayisi());
  const Vec3<float> pf{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
  pozisyonlar.insert(pozisyonlar.end(), {pf.x, pf.y, pf.z});
  normaller.insert(normaller.end(), {static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)});
  sinir.genislet(pf);
  return i;
}

}  // namespace zerka::kutuk

// The inlets' emission speeds of a particle run, for estimating it before it runs: the emitters
// set up as the run sets them up, among the walls near them.
#include <algorithm>
#include <cmath>

#include "sph_hazirlik.h"
#include "zerka/dokum/akiskan.h"
#include "zerka/dokum/sph_dolum.h"

namespace zerka::dokum {

namespace {

// The run's emitters as it sets them up (yayiciEkle), each after the walls near it.
std::vector<akiskan::Yayici> kurulanYayicilar(const VoxelKafes& kafes, const DokumKurulum& kurulum,
                                              const Alasim& alasim, double r) {
  std::vector<akiskan::Yayici> kurulan;
  if (!kafes.gecerli() || kafes.hucreTuru.size() != kafes.hucreSayisi() || !(r > 0.0) ||
      !(alasim.yogunluk > 0.0))
    return kurulan;
  SphCalisma c;
  sphKafesOlcusu(kafes, c, r);
  using akiskan::V3;
  const std::vector<akiskan::Yayici> girisler = girisYayicilari(kafes, c, kurulum, alasim);
  if (girisler.empty()) return kurulan;
  // The walls that reach a disc point's spots (a spacing downstream) or the walls those reach (a
  // wall's volume comes from the walls around it): within two kernel supports of the disc.
  const double destek = 4.0 * r;
  const auto sinir = sinirPartikulleri(kafes, c.olcek, c.F, 1.5 * r);
  std::vector<V3> yakin;
  for (const auto& p : sinir) {
    const V3 x{p[0], p[1], p[2]};
    for (const akiskan::Yayici& y : girisler) {
      const double yaricap = 0.5 * y.genislik * c.d + c.d + 2.0 * destek + c.d;
      if ((x - y.konum).uzunlukKare() <= yaricap * yaricap) {
        yakin.push_back(x);
        break;
      }
    }
  }
  akiskan::Ayar fa;
  fa.yaricap = r;
  fa.yogunluk0 = alasim.yogunluk;
  akiskan::Akiskan f(fa, 64);
  f.sinirEkle(yakin);
  f.yayimAlaniKoy([&kafes, &c](const V3& p) {
    const int64_t h = partikulHucresi(kafes, c, p.x, p.y, p.z);
    return h >= 0 && kafes.iceriMi(uint32_t(h));
  });
  for (const akiskan::Yayici& y : girisler) f.yayiciEkle(y);
  return f.yayicilar();
}

}  // namespace

std::vector<double> sphYayimHizlari(const VoxelKafes& kafes, const DokumKurulum& kurulum,
                                    const Alasim& alasim, double r, std::vector<double>* diskPaylari) {
  std::vector<double> hizlar;
  if (diskPaylari) diskPaylari->clear();
  for (const akiskan::Yayici& y : kurulanYayicilar(kafes, kurulum, alasim, r)) {
    hizlar.push_back(y.hiz);
    if (diskPaylari) diskPaylari->push_back(y.diskPayi);
  }
  return hizlar;
}

std::vector<double> sphDiskPaylari(const VoxelKafes& kafes, const DokumKurulum& kurulum, const Alasim& alasim,
                                   double r) {
  std::vector<double> paylar;
  for (const akiskan::Yayici& y : kurulanYayicilar(kafes, kurulum, alasim, r)) paylar.push_back(y.diskPayi);
  return paylar;
}

double sphHizSiniri(Vec3<double> g, double x0g, const std::vector<akiskan::Yayici>& yayicilar) {
  double v2 = 0.0;
  for (const akiskan::Yayici& y : yayicilar)
    v2 = std::max(v2, y.hiz * y.hiz + 2.0 * std::max(0.0, x0g - g.nokta(y.konum)));
  return 1.5 * std::sqrt(v2);
}

SphBasmaSiniri sphBasmaHesapla(const VoxelKafes& kafes, const SphCalisma& c, Vec3<double> g,
                               const std::vector<akiskan::Yayici>& yayicilar) {
  SphBasmaSiniri b;
  const double gb = g.uzunluk();
  if (!kafes.gecerli() || kafes.hucreTuru.size() != kafes.hucreSayisi() || !(gb > 0.0) || !(c.olcek > 0.0) ||
      yayicilar.empty())
    return b;
  const Vec3<double> yukari = g / -gb;
  double seviye = -1e300, giris = 0.0;  // m along up
  for (const akiskan::Yayici& y : yayicilar) {
    // Pouring from above, the emitter lands its metal on the pool wherever it stands.
    if (akiskan::yukaridanDoker(y.yon, g)) return b;
    const double u = yukari.nokta(y.konum) + y.hiz * y.hiz / (2.0 * gb);
    if (u > seviye) seviye = u, giris = yukari.nokta(y.konum);
  }
  b.seviye = seviye / c.olcek;
  b.girisYuksekligi = giris / c.olcek;
  // A cell spans half an edge either side of its centre along up (exactly so for gravity along an
  // axis): the level cuts it by that share.
  const double hacim = c.kenar * c.kenar * c.kenar;
  const double yari = 0.5 * c.F * (std::abs(yukari.x) + std::abs(yukari.y) + std::abs(yukari.z));
  for (uint32_t k = 0; k < kafes.nz; ++k)
    for (uint32_t j = 0; j < kafes.ny; ++j)
      for (uint32_t i = 0; i < kafes.nx; ++i) {
        if (!kafes.iceriMi(kafes.indeks(i, j, k))) continue;
        const double u = yukari.nokta(kafes.hucreMerkezi(i, j, k));
        const double alt = yari > 0.0 ? std::clamp((b.seviye - (u - yari)) / (2.0 * yari), 0.0, 1.0)
                                      : (u <= b.seviye ? 1.0 : 0.0);
        b.altHacim += alt * hacim;
        b.ustHacim += (1.0 - alt) * hacim;
        b.ustHucre += u > b.seviye ? 1 : 0;
      }
  b.sinirli = b.ustHucre > 0;
  return b;
}

SphBasmaSiniri sphBasmaSiniri(const VoxelKafes& kafes, const DokumKurulum& kurulum, const Alasim& alasim,
                              double r, double yercekimi, const std::vector<double>& hizlar) {
  if (!kafes.gecerli() || kafes.hucreTuru.size() != kafes.hucreSayisi() || !(r > 0.0) ||
      !(alasim.yogunluk > 0.0))
    return {};
  SphCalisma c;
  sphKafesOlcusu(kafes, c, r);
  std::vector<akiskan::Yayici> yayicilar = girisYayicilari(kafes, c, kurulum, alasim);
  if (hizlar.size() != yayicilar.size()) return {};
  for (size_t i = 0; i < yayicilar.size(); ++i) yayicilar[i].hiz = hizlar[i];
  const Vec3<double> gy{kurulum.yercekimiYonu.x, kurulum.yercekimiYonu.y, kurulum.yercekimiYonu.z};
  const Vec3<double> g = gy.uzunlukKare() < 1e-12 ? Vec3<double>{0, 0, -1} : gy / gy.uzunluk();
  return sphBasmaHesapla(kafes, c, g * yercekimi, yayicilar);
}

}  // namespace zerka::dokum

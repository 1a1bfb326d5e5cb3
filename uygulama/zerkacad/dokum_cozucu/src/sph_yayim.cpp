// The inlets' emission speeds of a particle run, for estimating it before it runs: the emitters
// set up as the run sets them up, among the walls near them.
#include <algorithm>
#include <cmath>

#include "sph_hazirlik.h"
#include "zerka/dokum/akiskan.h"
#include "zerka/dokum/sph_dolum.h"

namespace zerka::dokum {

std::vector<double> sphYayimHizlari(const VoxelKafes& kafes, const DokumKurulum& kurulum,
                                    const Alasim& alasim, double r) {
  std::vector<double> hizlar;
  if (!kafes.gecerli() || kafes.hucreTuru.size() != kafes.hucreSayisi() || !(r > 0.0) ||
      !(alasim.yogunluk > 0.0))
    return hizlar;
  SphCalisma c;
  c.kenar = kafes.hucreBoyuM();
  c.F = kafes.hucreBoyu;
  c.olcek = c.F > 0.0 ? c.kenar / c.F : 1.0;
  c.kose = kafes.hucreMerkezi(0, 0, 0) - Vec3<double>{c.F / 2, c.F / 2, c.F / 2};
  c.r = r;
  c.d = 2.0 * r;
  c.Vp = 0.8 * c.d * c.d * c.d;
  using akiskan::V3;
  const std::vector<akiskan::Yayici> girisler = girisYayicilari(kafes, c, kurulum, alasim);
  if (girisler.empty()) return hizlar;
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
  for (const akiskan::Yayici& y : girisler) {
    f.yayiciEkle(y);
    hizlar.push_back(f.yayicilar().back().hiz);
  }
  return hizlar;
}

}  // namespace zerka::dokum

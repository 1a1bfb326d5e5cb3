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
  struct Giris {
    akiskan::Yayici y;
    const DokumGiris* g;
  };
  std::vector<Giris> girisler;
  for (const DokumGiris& gi : kurulum.girisler) {
    if (!dokenGiris(gi)) continue;
    const uint32_t L = capSayisi(gi.cap, c.d);
    const uint32_t C = uint32_t(diskNoktalari(L, c.d).size());
    const std::array<float, 9> R = girisDonusu(gi.yon);
    akiskan::Yayici y;
    y.yon = {R[0], R[1], R[2]};
    y.eksenU = {R[3], R[4], R[5]};
    y.eksenV = {R[6], R[7], R[8]};
    y.konum = girisNoktasi(kafes, c, Vec3<double>{gi.konum.x, gi.konum.y, gi.konum.z} * c.olcek, y.yon) +
              y.yon * c.r;
    y.genislik = L;
    y.hiz = float(yayimHizi(gi, alasim, c.d, C, c.Vp, 0.000001));
    y.baslangic = gi.gecikme;
    y.bitis = gi.gecikme + gi.sure;
    girisler.push_back({y, &gi});
  }
  if (girisler.empty()) return hizlar;
  // The walls that reach a disc point's spots (a spacing downstream) or the walls those reach (a
  // wall's volume comes from the walls around it): within two kernel supports of the disc.
  const double destek = 4.0 * r;
  const auto sinir = sinirPartikulleri(kafes, c.olcek, c.F, 1.5 * r);
  std::vector<V3> yakin;
  for (const auto& p : sinir) {
    const V3 x{p[0], p[1], p[2]};
    for (const Giris& g : girisler) {
      const double yaricap = 0.5 * g.y.genislik * c.d + c.d + 2.0 * destek + c.d;
      if ((x - g.y.konum).uzunlukKare() <= yaricap * yaricap) {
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
  for (const Giris& g : girisler) {
    f.yayiciEkle(g.y);
    hizlar.push_back(f.yayicilar().back().hiz);
  }
  return hizlar;
}

}  // namespace zerka::dokum

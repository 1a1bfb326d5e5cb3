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
  sphKafesOlcusu(kafes, c, r);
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

namespace {
// The chance a cell holding E particle centres on average when full holds none: exp(−k·E), the
// centres sitting more evenly than at random. Read from a hollow box 70 × 50 × 40 with 8 mm walls
// at 3.15, 3.6 and 4 mm cells (particles of 0.90, 0.73 and 0.72 cells): the cells left dry among
// those holding 0.25–0.5, 0.5–0.75, 0.75–1, 1.25–1.5, 1.5–1.75 and 2–2.25 centres, 6/8, 43/234,
// 153/1,740, 7/384, 7/894 and 5/2,316.
constexpr double SPH_KURU_KATSAYISI = 2.8;
}  // namespace

SphKuruHucre sphKuruHucreleri(const VoxelKafes& kafes, double r, Vec3<double> yukari, double seviye) {
  SphKuruHucre k;
  const double kenar = kafes.hucreBoyuM();
  if (!kafes.gecerli() || kafes.hucreTuru.size() != kafes.hucreSayisi() || !(r > 0.0) || !(kenar > 0.0))
    return k;
  uint32_t cekirdek = 0;
  for (uint32_t h = 0; h < kafes.hucreSayisi(); ++h) cekirdek += kafes.iceriMi(h) ? 1 : 0;
  k.kalabilir = (1.0 - SPH_TIKALI_PAY) * cekirdek;
  // Smaller particles: a cell counts wet from several, which it holds; larger ones are spread over
  // the cells they cover, and a dry cell on the mould next to the metal counts as left short.
  const double d = 2.0 * r;
  if (!(d > 0.5 * kenar * (1.0 + 1e-9)) || d > kenar * (1.0 + 1e-9)) return k;
  const double fp = 0.8 * d * d * d / (kenar * kenar * kenar);
  const double bosluk = std::min(r / kenar, 0.5);
  const auto cekirdekMi = [&](int64_t i, int64_t j, int64_t l) {
    return i >= 0 && j >= 0 && l >= 0 && i < kafes.nx && j < kafes.ny && l < kafes.nz &&
           kafes.iceriMi(kafes.indeks(uint32_t(i), uint32_t(j), uint32_t(l)));
  };
  for (uint32_t l = 0; l < kafes.nz; ++l)
    for (uint32_t j = 0; j < kafes.ny; ++j)
      for (uint32_t i = 0; i < kafes.nx; ++i) {
        if (!kafes.iceriMi(kafes.indeks(i, j, l))) continue;
        // The share of its metal the cell holds full, as the run's threshold takes it.
        const double p = (1.0 - bosluk * (!cekirdekMi(int64_t(i) - 1, j, l) + !cekirdekMi(int64_t(i) + 1, j, l))) *
                         (1.0 - bosluk * (!cekirdekMi(i, int64_t(j) - 1, l) + !cekirdekMi(i, int64_t(j) + 1, l))) *
                         (1.0 - bosluk * (!cekirdekMi(i, j, int64_t(l) - 1) + !cekirdekMi(i, j, int64_t(l) + 1)));
        const double kuru = std::exp(-SPH_KURU_KATSAYISI * p / fp);
        k.tum += kuru;
        if (yukari.nokta(kafes.hucreMerkezi(i, j, l)) <= seviye) k.alt += kuru;
      }
  return k;
}

}  // namespace zerka::dokum

// The inlets' emitters of a particle run, as the run and its estimate set them up: the inlet's one
// speed, the time between layers that carries its flow, and the disc points the walls leave.
#include <algorithm>
#include <cmath>

#include "sph_hazirlik.h"
#include "zerka/dokum/akiskan.h"
#include "zerka/dokum/sph_dolum.h"

namespace zerka::dokum {

namespace {

using akiskan::V3;

// The emitters without their disc points: axes, centre where the flow enters the cavity, width in
// points, the inlet's speed and the time between layers that carries its flow through the disc.
std::vector<akiskan::Yayici> diskizYayicilar(const VoxelKafes& kafes, const SphCalisma& c,
                                             const DokumKurulum& kurulum, const Alasim& alasim) {
  std::vector<akiskan::Yayici> yayicilar;
  for (const DokumGiris& gi : kurulum.girisler) {
    if (!dokenGiris(gi)) continue;
    const uint32_t L = capSayisi(gi.cap, c.d);
    const uint32_t C = uint32_t(diskNoktalari(L, c.d).size());
    const std::array<float, 9> R = girisDonusu(gi.yon);
    akiskan::Yayici y;
    y.yon = {R[0], R[1], R[2]};
    y.eksenU = {R[3], R[4], R[5]};
    y.eksenV = {R[6], R[7], R[8]};
    // A stream poured from above the mould falls to where its axis enters the cavity, anywhere in
    // the lattice; the disc of another inlet stands at most two cells off the cavity.
    const Vec3<double> p = Vec3<double>{gi.konum.x, gi.konum.y, gi.konum.z} * c.olcek;
    const Vec3<double> boy =
        Vec3<double>{double(kafes.nx), double(kafes.ny), double(kafes.nz)} * (c.F * c.olcek);
    const double menzil = akiskan::yukaridanDoker(y.yon, c.g)
                              ? (p - (c.kose * c.olcek + boy * 0.5)).uzunluk() + 0.5 * boy.uzunluk()
                              : 2.0 * c.F * c.olcek;
    const Vec3<double> giris = girisNoktasi(kafes, c, p, y.yon, menzil);
    y.konum = giris + y.yon * c.r;
    y.genislik = L;
    // The metal enters at the inlet's speed, and a stream that fell to the cavity at what the fall
    // added to it: the energy it brings is the inlet's.
    const double v = std::max(girisHizi(gi, alasim.yogunluk), SPH_ASGARI_HIZ);
    y.hiz = std::sqrt(v * v + 2.0 * std::max(0.0, c.g.nokta(giris - p)));
    y.aralik = katmanAraligi(gi, alasim, C, c.Vp);
    y.baslangic = gi.gecikme;
    y.bitis = gi.gecikme + gi.sure;
    yayicilar.push_back(y);
  }
  return yayicilar;
}

}  // namespace

std::vector<akiskan::Yayici> girisYayicilari(const VoxelKafes& kafes, const SphCalisma& c,
                                             const DokumKurulum& kurulum, const Alasim& alasim) {
  std::vector<akiskan::Yayici> yayicilar = diskizYayicilar(kafes, c, kurulum, alasim);
  if (yayicilar.empty() || !kafes.gecerli() || kafes.hucreTuru.size() != kafes.hucreSayisi())
    return yayicilar;
  // The walls that reach a disc point's spots (a spacing downstream) or the walls those reach (a
  // wall's volume comes from the walls around it): within two kernel supports of the disc. Among
  // them the disc points the run places its metal through are those the whole mould's walls leave.
  const double destek = 4.0 * c.r;
  const auto sinir = sinirPartikulleri(kafes, c.olcek, c.F, 1.5 * c.r);
  std::vector<V3> yakin;
  for (const auto& p : sinir) {
    const V3 x{p[0], p[1], p[2]};
    for (const akiskan::Yayici& y : yayicilar) {
      const double yaricap = 0.5 * y.genislik * c.d + c.d + 2.0 * destek + c.d;
      if ((x - y.konum).uzunlukKare() <= yaricap * yaricap) {
        yakin.push_back(x);
        break;
      }
    }
  }
  akiskan::Ayar fa;
  fa.yaricap = c.r;
  fa.yogunluk0 = alasim.yogunluk;
  akiskan::Akiskan f(fa, 64);
  f.sinirEkle(yakin);
  f.yayimAlaniKoy([&kafes, &c](const V3& p) {
    const int64_t h = partikulHucresi(kafes, c, p.x, p.y, p.z);
    return h >= 0 && kafes.iceriMi(uint32_t(h));
  });
  for (akiskan::Yayici& y : yayicilar) {
    y.disk = f.diskNoktalari(y);
    y.diskPayi = std::min(
        1.0, double(y.disk.size()) / double(std::max<size_t>(1, diskNoktalari(y.genislik, c.d).size())));
  }
  return yayicilar;
}

std::vector<SphGirisYayimi> sphGirisYayimlari(const VoxelKafes& kafes, const DokumKurulum& kurulum,
                                              const Alasim& alasim, double r, double yercekimi) {
  std::vector<SphGirisYayimi> yayimlar;
  if (!kafes.gecerli() || kafes.hucreTuru.size() != kafes.hucreSayisi() || !(r > 0.0) ||
      !(alasim.yogunluk > 0.0))
    return yayimlar;
  SphCalisma c;
  sphKafesOlcusu(kafes, c, r);
  c.g = sphYercekimi(kurulum, yercekimi);
  for (const akiskan::Yayici& y : girisYayicilari(kafes, c, kurulum, alasim)) {
    SphGirisYayimi e;
    e.hiz = y.hiz;
    e.nokta = uint32_t(diskNoktalari(y.genislik, c.d).size());
    e.diskNokta = uint32_t(y.disk.size());
    e.diskPayi = y.diskPayi;
    yayimlar.push_back(e);
  }
  return yayimlar;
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
  double seviye = -1e300, giris = 0.0, hiz = 0.0;  // m along up, m/s
  for (const akiskan::Yayici& y : yayicilar) {
    // Pouring from above, the emitter lands its metal on the pool wherever it stands.
    if (akiskan::yukaridanDoker(y.yon, g)) return b;
    const double u = yukari.nokta(y.konum) + y.hiz * y.hiz / (2.0 * gb);
    if (u > seviye) seviye = u, giris = yukari.nokta(y.konum), hiz = y.hiz;
  }
  b.seviye = seviye / c.olcek;
  b.girisYuksekligi = giris / c.olcek;
  b.girisHizi = hiz;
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
                              double r, double yercekimi) {
  if (!kafes.gecerli() || kafes.hucreTuru.size() != kafes.hucreSayisi() || !(r > 0.0) ||
      !(alasim.yogunluk > 0.0))
    return {};
  SphCalisma c;
  sphKafesOlcusu(kafes, c, r);
  c.g = sphYercekimi(kurulum, yercekimi);
  const std::vector<akiskan::Yayici> yayicilar = diskizYayicilar(kafes, c, kurulum, alasim);
  if (yayicilar.empty()) return {};
  return sphBasmaHesapla(kafes, c, c.g, yayicilar);
}

}  // namespace zerka::dokum

#include "sph_hazirlik.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "zerka/dokum/dolum_ozeti.h"

namespace zerka::dokum {

namespace {
// Bins of the particle speeds of a step: up to 80 m/s apart, the last holding every faster one.
constexpr size_t SPH_HIZ_KUTUSU = 8001;
// The six face neighbours: +x, -x, +y, -y, +z, -z.
constexpr int KOMSU_YONLERI[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
// Face steps from a wet cell within which a dry cell on the mould counts as left short of metal by
// particles over half a cell: one on a mould face, one on an edge by way of it, one in a corner
// by way of that.
constexpr uint8_t SPH_KISA_ADIM = 3;

// The share of its flow an inlet pointing up gets in where the cavity over it is one layer of
// particles deep, `r` their radius and `aralik` their rest spacing (model units). The walls hold the
// metal about 1.5 r off each mould face; with less than a spacing between those layers the metal
// over the disc can leave only sideways, and the disc's next layer goes in once that room is free:
// at the share of a spacing the room makes up. The depth is the core along the inlet's direction
// through the first core point in front of it. Runs of a bar one cell deep fed up through its
// floor, its room 0.54 of a spacing, took 0.52 and 0.31 of the inlet's flow (the latter at a head
// that slows it too); a bar two cells deep and a flange of two layers and more took all of it. 1
// where the cavity over the inlet holds more than one layer or the inlet faces no core cell.
double tavanKesitPayi(const VoxelKafes& K, const DokumGiris& g, double r, double aralik) {
  Vec3<double> yon{g.yon.x, g.yon.y, g.yon.z};
  if (!(yon.uzunlukKare() > 1e-12)) return 1.0;
  yon = yon / yon.uzunluk();
  Vec3<double> q;
  if (!sphGirisOnu(K, {g.konum.x, g.konum.y, g.konum.z}, yon, q)) return 1.0;
  const double oda = sphCekirdekBoyu(K, q, yon) - 3.0 * r;
  return oda < aralik ? std::clamp(oda / aralik, SPH_KESIT_ASGARI, 1.0) : 1.0;
}
}  // namespace

bool sphCekirdekte(const VoxelKafes& K, const Vec3<double>& q) {
  const double F = K.hucreBoyu;
  const double x = std::floor((q.x - K.koken.x) / F), y = std::floor((q.y - K.koken.y) / F),
               z = std::floor((q.z - K.koken.z) / F);
  if (!(x >= 0 && y >= 0 && z >= 0 && x < K.nx && y < K.ny && z < K.nz)) return false;
  return K.iceriMi(K.indeks(uint32_t(x), uint32_t(y), uint32_t(z)));
}

bool sphGirisOnu(const VoxelKafes& K, const Vec3<double>& p, const Vec3<double>& yon, Vec3<double>& q) {
  for (int i = 0; i < 5; ++i) {
    q = p + yon * ((0.5 + 0.5 * i) * K.hucreBoyu);
    if (sphCekirdekte(K, q)) return true;
  }
  return false;
}

double sphCekirdekBoyu(const VoxelKafes& K, const Vec3<double>& o, const Vec3<double>& eksen) {
  const double adim = 0.05 * K.hucreBoyu;
  const int enCok = int(20 * (K.nx + K.ny + K.nz));
  double boy = 0.0;
  for (const double yan : {1.0, -1.0}) {
    int k = 1;
    while (k < enCok && sphCekirdekte(K, o + eksen * (yan * k * adim))) ++k;
    boy += (k - 0.5) * adim;
  }
  return boy;
}

SphGirisKesiti sphGirisKesiti(const VoxelKafes& K, const DokumKurulum& kurulum) {
  SphGirisKesiti k;
  if (!K.gecerli() || K.hucreTuru.size() != K.hucreSayisi() || !(K.hucreBoyu > 0.0)) return k;
  const double olcek = K.hucreBoyuM() / K.hucreBoyu;
  for (size_t i = 0; i < kurulum.girisler.size(); ++i) {
    const DokumGiris& g = kurulum.girisler[i];
    if (!dokenGiris(g)) continue;
    const std::array<float, 9> R = girisDonusu(g.yon);
    const Vec3<double> yon{R[0], R[1], R[2]};
    Vec3<double> q;
    if (!sphGirisOnu(K, {g.konum.x, g.konum.y, g.konum.z}, yon, q)) continue;
    double b = sphCekirdekBoyu(K, q, yon);
    for (int e = 1; e <= 2; ++e)
      b = std::min(b, sphCekirdekBoyu(K, q, {R[3 * e], R[3 * e + 1], R[3 * e + 2]}));
    if (k.var && b >= k.kesit) continue;
    k.var = true;
    k.giris = i;
    k.kesit = b;
  }
  k.hucre = k.kesit / K.hucreBoyu;
  k.yaricap = k.kesit * olcek / SPH_KESIT_YARICAP_KATI;
  return k;
}

std::string sphYaricapHatasi(const VoxelKafes& kafes, const DokumKurulum& kurulum, double yaricapMm) {
  if (!(yaricapMm > 0.0)) return {};
  const SphGirisKesiti k = sphGirisKesiti(kafes, kurulum);
  const double sinirMm = k.yaricap * 1000.0;
  if (!k.var || yaricapMm <= sinirMm * (1.0 + 1e-9)) return {};
  return fmt::format(
      "Partikül yarıçapı {:.1f} mm giriş {}'in önündeki kesite sığmaz: kesit {:.1f} mm (kafeste {:.1f} "
      "hücre), "
      "duvarlar partikül merkezlerini yüzeyden 1.5 r uzak tutar — en çok {:.1f} mm (kesit / 3)",
      yaricapMm, k.giris + 1, k.kesit, k.hucre, std::floor(sinirMm * 10.0 + 1e-6) / 10.0);
}

std::vector<double> sphTavanPaylari(const VoxelKafes& kafes, const DokumKurulum& kurulum, double r) {
  Vec3<double> g0{kurulum.yercekimiYonu.x, kurulum.yercekimiYonu.y, kurulum.yercekimiYonu.z};
  g0 = g0.uzunlukKare() > 1e-12 ? g0 / g0.uzunluk() : Vec3<double>{0.0, 0.0, -1.0};
  // Radius and rest spacing in model units; a particle takes 0.8 of its spacing cubed.
  const double olcek =
      kafes.gecerli() && kafes.hucreBoyuM() > 0.0 ? kafes.hucreBoyu / kafes.hucreBoyuM() : 0.0;
  const double rModel = r * olcek, aralik = std::cbrt(0.8) * 2.0 * rModel;
  std::vector<double> paylar;
  for (const DokumGiris& g : kurulum.girisler) {
    if (!dokenGiris(g)) continue;
    Vec3<double> y{g.yon.x, g.yon.y, g.yon.z};
    y = y.uzunlukKare() > 1e-12 ? y / y.uzunluk() : Vec3<double>{0.0, 0.0, -1.0};
    const bool yukari = olcek > 0.0 && y.nokta(g0) <= -SPH_YANDAN_SINIRI;
    paylar.push_back(yukari ? tavanKesitPayi(kafes, g, rModel, aralik) : 1.0);
  }
  return paylar;
}

double sphDokumBitisi(const DokumKurulum& kurulum, const std::vector<double>& paylar) {
  double t = 0.0;
  size_t i = 0;
  for (const DokumGiris& g : kurulum.girisler) {
    if (!dokenGiris(g)) continue;
    const double pay = i < paylar.size() && paylar[i] > 0.0 ? paylar[i] : 1.0;
    ++i;
    t = std::max(t, g.gecikme + g.sure / pay);
  }
  return t;
}

std::string sphDiskPayiHatasi(const DokumKurulum& kurulum, const std::vector<double>& paylar,
                              const std::vector<double>& akisPaylari) {
  size_t i = 0;
  for (size_t n = 0; n < kurulum.girisler.size(); ++n) {
    const DokumGiris& g = kurulum.girisler[n];
    if (!dokenGiris(g)) continue;
    const double pay = i < paylar.size() ? paylar[i] : 1.0;
    const double akis = i < akisPaylari.size() && akisPaylari[i] > 0.0 ? akisPaylari[i] : 1.0;
    ++i;
    if (!(pay < SPH_DISK_PAYI_ASGARI)) continue;
    return fmt::format(
        "Giriş {} akışı alamaz: duvarlar diskinin yalnız %{:.0f} kadarına yer bırakıyor, {:.2f} kg {:.1f} s "
        "yerine {:.1f} s'de dökülürdü (en çok {:.0f} katı) — girişi kesitin içine al, çapını küçült",
        n + 1, 100.0 * pay, g.kutle, g.sure, g.sure / std::max(pay * akis, 1e-9), 1.0 / SPH_DISK_PAYI_ASGARI);
  }
  return {};
}

double sphCalismaYaricapi(const VoxelKafes& kafes, const DokumKurulum& kurulum, const SphDolumAyar& ayar,
                          double kenar, double metalHacmi) {
  const double r = sphPartikulYaricapi(ayar, kenar, metalHacmi);
  if (ayar.partikulYaricapi > 0.0) return r;
  const SphGirisKesiti k = sphGirisKesiti(kafes, kurulum);
  return k.var && k.yaricap > 0.0 ? std::max(std::min(r, k.yaricap), 0.00001) : r;
}

void sphKafesOlcusu(const VoxelKafes& kafes, SphCalisma& c, double r) {
  c.kenar = kafes.hucreBoyuM();
  // Cell centres are one model-unit edge apart on every axis, a single cell included: the
  // lattice's own unit scale converts model units to metres.
  c.F = kafes.hucreBoyu;
  c.olcek = c.F > 0.0 ? c.kenar / c.F : 1.0;
  c.kose = kafes.hucreMerkezi(0, 0, 0) - Vec3<double>{c.F / 2, c.F / 2, c.F / 2};
  if (!(r > 0.0)) return;
  c.r = r;
  c.d = 2.0 * r;
  c.Vp = 0.8 * c.d * c.d * c.d;
}

bool sphHazirla(const VoxelKafes& kafes, const DokumKurulum& kurulum, const Alasim& alasim,
                const SphDolumAyar& ayar, SphDolumSonuc& s, SphCalisma& c) {
  const uint32_t n = kafes.hucreSayisi();
  s.varisZamani.assign(n, -1.0);
  s.cepheSicakligi.assign(n, 0.0);
  s.sogukBirlesme.assign(n, 0);
  s.havaKapani.assign(n, 0);
  if (!kafes.gecerli()) return false;
  if (std::none_of(kurulum.girisler.begin(), kurulum.girisler.end(),
                   [](const DokumGiris& g) { return g.aktif; }))
    return false;
  for (uint32_t h = 0; h < n; ++h) {
    c.toplamHucre += kafes.metalMi(h) ? 1 : 0;
    c.cekirdek += kafes.iceriMi(h) ? 1 : 0;
  }
  s.metalHucre = c.toplamHucre;
  if (c.cekirdek == 0) return false;

  c.yercekimi = Vec3<double>(kurulum.yercekimiYonu.x, kurulum.yercekimiYonu.y, kurulum.yercekimiYonu.z);
  c.yogunluk = alasim.yogunluk;
  sphKafesOlcusu(kafes, c);
  for (const DokumGiris& g : kurulum.girisler)
    if (dokenGiris(g)) {
      c.V += g.kutle / alasim.yogunluk;
      c.tSon = std::max(c.tSon, g.gecikme + g.sure);
    }
  if (c.V <= 0.0) return false;
  // A radius the section in front of an inlet cannot take places no metal: a typed one is refused
  // with the radius that fits, the automatic one lowered to it.
  if (const std::string hata = sphYaricapHatasi(kafes, kurulum, ayar.partikulYaricapi); !hata.empty()) {
    s.kararsizlik = hata;
    return false;
  }
  sphKafesOlcusu(kafes, c,
                 sphCalismaYaricapi(kafes, kurulum, ayar, c.kenar,
                                    std::min(c.V, c.toplamHucre * c.kenar * c.kenar * c.kenar)));
  // An inlet pours at the set-up's speed over its pouring time divided by the share of the
  // set-up's flow its disc's points carry at that speed, and over a longer time still where the
  // walls cut its disc; one the walls leave too little of is refused.
  const std::vector<double> diskPaylari = sphDiskPaylari(kafes, kurulum, alasim, c.r);
  std::vector<double> akisPaylari;
  for (const DokumGiris& g : kurulum.girisler)
    if (dokenGiris(g)) akisPaylari.push_back(sphDiskAkisPayi(g, c.r));
  if (const std::string hata = sphDiskPayiHatasi(kurulum, diskPaylari, akisPaylari); !hata.empty()) {
    s.kararsizlik = hata;
    return false;
  }
  std::vector<double> paylar = sphTavanPaylari(kafes, kurulum, c.r);
  c.tSon = 0.0;
  size_t gi = 0;
  for (const DokumGiris& g : kurulum.girisler)
    if (dokenGiris(g)) {
      const double pay = (gi < diskPaylari.size() ? diskPaylari[gi] : 1.0) * akisPaylari[gi];
      c.tSon = std::max(c.tSon, g.gecikme + g.sure / pay);
      if (gi < paylar.size()) paylar[gi] *= pay;
      ++gi;
    }
  const double azami = std::max<double>(64.0, ayar.azamiPartikul);
  c.N = static_cast<uint32_t>(std::clamp(1.3 * c.V / c.Vp, 64.0, azami));
  // Left open, the end gives an inlet slowed by a one-layer section over it, by walls that cut its
  // disc or by its disc's share of the flow, the time it needs.
  c.tBitis = ayar.bitisZamani > 0.0 ? ayar.bitisZamani : sphVarsayilanBitis(sphDokumBitisi(kurulum, paylar));
  c.K = std::max<uint32_t>(1, ayar.kareSayisi);
  c.dk = c.tBitis / c.K;
  c.vk = ayar.kritikHiz > 0.0 ? ayar.kritikHiz : alasim.campbellKritikHiz();
  return true;
}

double sphHucreDoluPayi(const VoxelKafes& kafes, double r, uint32_t i, uint32_t j, uint32_t k) {
  const double kenar = kafes.hucreBoyuM();
  if (!kafes.gecerli() || !(kenar > 0.0) || kafes.hucreTuru.size() != kafes.hucreSayisi() || i >= kafes.nx ||
      j >= kafes.ny || k >= kafes.nz || !kafes.iceriMi(kafes.indeks(i, j, k)))
    return 0.0;
  // The wall gap as a share of the cell edge: r for a particle counted in the cell of its centre,
  // none for one larger than a cell, whose cube reaches the wall.
  const double bosluk = 2.0 * r > kenar * (1.0 + 1e-9) ? 0.0 : std::min(r / kenar, 0.5);
  const auto cekirdekMi = [&](int64_t x, int64_t y, int64_t z) {
    return x >= 0 && y >= 0 && z >= 0 && x < kafes.nx && y < kafes.ny && z < kafes.nz &&
           kafes.iceriMi(kafes.indeks(uint32_t(x), uint32_t(y), uint32_t(z)));
  };
  double pay = 1.0;
  for (int a = 0; a < 3; ++a) {
    double p = 1.0;
    for (int e = 2 * a; e < 2 * a + 2; ++e)
      if (!cekirdekMi(int64_t(i) + KOMSU_YONLERI[e][0], int64_t(j) + KOMSU_YONLERI[e][1],
                      int64_t(k) + KOMSU_YONLERI[e][2]))
        p -= bosluk;
    pay *= p;
  }
  return pay;
}

SphSikisma sphSikismaOlc(const VoxelKafes& kafes, const SphCalisma& c, double yogunluk, uint32_t m,
                         const std::function<Vec3<double>(uint32_t)>& konum) {
  SphSikisma s;
  std::vector<uint32_t> sayi(kafes.hucreSayisi(), 0);
  uint64_t icerde = 0;
  for (uint32_t i = 0; i < m; ++i) {
    const Vec3<double> x = konum(i);
    const int64_t h = partikulHucresi(kafes, c, x.x, x.y, x.z);
    if (h < 0 || !kafes.iceriMi(uint32_t(h))) continue;
    ++sayi[size_t(h)];
    ++icerde;
  }
  s.kutle = double(icerde) * c.Vp * yogunluk;
  for (uint32_t kk = 0; kk < kafes.nz; ++kk)
    for (uint32_t j = 0; j < kafes.ny; ++j)
      for (uint32_t i = 0; i < kafes.nx; ++i) {
        if (sayi[kafes.indeks(i, j, kk)] == 0) continue;
        s.alabilir += kafes.hucreHacmi() * sphHucreDoluPayi(kafes, c.r, i, j, kk) * yogunluk;
        ++s.hucre;
      }
  return s;
}

double sphDoluPayi(const VoxelKafes& kafes, double r) {
  if (!kafes.gecerli() || kafes.hucreTuru.size() != kafes.hucreSayisi()) return 0.0;
  double toplam = 0.0;
  uint64_t n = 0;
  for (uint32_t k = 0; k < kafes.nz; ++k)
    for (uint32_t j = 0; j < kafes.ny; ++j)
      for (uint32_t i = 0; i < kafes.nx; ++i) {
        if (!kafes.iceriMi(kafes.indeks(i, j, k))) continue;
        toplam += sphHucreDoluPayi(kafes, r, i, j, k);
        ++n;
      }
  return n > 0 ? toplam / double(n) : 0.0;
}

namespace {

// Over the cavity's cells, each counted by the share of it under the level along `yukari`: the sum of
// those shares times the share of a cell the particles fill, and the sum of the shares.
struct SeviyeAltiToplami {
  double dolu = 0.0, hucre = 0.0;
};

SeviyeAltiToplami seviyeAltiTopla(const VoxelKafes& kafes, double r, Vec3<double> yukari, double seviye) {
  SeviyeAltiToplami t;
  if (!kafes.gecerli() || kafes.hucreTuru.size() != kafes.hucreSayisi()) return t;
  const double yari = 0.5 * kafes.hucreBoyu * (std::abs(yukari.x) + std::abs(yukari.y) + std::abs(yukari.z));
  for (uint32_t k = 0; k < kafes.nz; ++k)
    for (uint32_t j = 0; j < kafes.ny; ++j)
      for (uint32_t i = 0; i < kafes.nx; ++i) {
        if (!kafes.iceriMi(kafes.indeks(i, j, k))) continue;
        const double u = yukari.nokta(kafes.hucreMerkezi(i, j, k));
        const double alt = yari > 0.0 ? std::clamp((seviye - (u - yari)) / (2.0 * yari), 0.0, 1.0)
                                      : (u <= seviye ? 1.0 : 0.0);
        if (alt <= 0.0) continue;
        t.dolu += alt * sphHucreDoluPayi(kafes, r, i, j, k);
        t.hucre += alt;
      }
  return t;
}

}  // namespace

double sphAlabilirHacim(const VoxelKafes& kafes, double r, Vec3<double> yukari, double seviye) {
  return seviyeAltiTopla(kafes, r, yukari, seviye).dolu * kafes.hucreHacmi();
}

double sphSeviyeAltiDoluPayi(const VoxelKafes& kafes, double r, Vec3<double> yukari, double seviye) {
  const SeviyeAltiToplami t = seviyeAltiTopla(kafes, r, yukari, seviye);
  return t.hucre > 0.0 ? t.dolu / t.hucre : 0.0;
}

std::string sphKararsizlikMetni(const SphIhlal& k, uint64_t adim, double t, double dt, double hizSiniri) {
  std::string neden;
  switch (k.tur) {
    case SphIhlal::ENERJI:
      neden = fmt::format("akışkanın enerjisi girenin {:.2f} katı (sınır {:.2f})", k.deger, SPH_ENERJI_PAYI);
      break;
    case SphIhlal::HIZ:
      neden = k.sayi > k.izin
                  ? fmt::format(
                        "sınırı aşan {} / {} partikül (en çok {}); en hızlı partikül hızı {:.2f} m/s, "
                        "sınır {:.2f} m/s",
                        k.sayi, k.toplam, k.izin, k.deger, hizSiniri)
                  : fmt::format("partikül hızı {:.2f} m/s, sınırın {:g} katı {:.2f} m/s (sınır {:.2f} m/s)",
                                k.deger, SPH_HIZ_KATI, SPH_HIZ_KATI * hizSiniri, hizSiniri);
      break;
    case SphIhlal::DISARIDA:
      neden = k.deger < 0.0 ? "partikül kafesin dışına çıktı" : "partikül duvardan kalıba geçti";
      break;
    case SphIhlal::BASMA:
      neden = fmt::format(
          "seviyenin {:.1f} mm üstünde {} / {} partikül (en çok {}); en yüksek partikül yüksekliği {:.1f} "
          "mm, "
          "girişlerin basma seviyesi {:.1f} mm",
          k.pay * 1000.0, k.sayi, k.toplam, k.izin, k.deger * 1000.0, k.seviye * 1000.0);
      break;
    default:
      break;
  }
  return fmt::format(
      "Dolum kararsız: adım {}, t = {:.4f} s, ({:.1f}, {:.1f}, {:.1f}) mm: {}; zaman adımı {:.2g} ms'ye "
      "kısaltıldı, yetmedi",
      adim, t, k.yer.x * 1000.0, k.yer.y * 1000.0, k.yer.z * 1000.0, neden, dt * 1000.0);
}

double& sphBasmaDenetimSeviyesi() {
  static double seviye = std::numeric_limits<double>::infinity();
  return seviye;
}

SphBasmaDenetimi sphBasmaDenetimi(const SphBasmaSiniri& b, const SphCalisma& c) {
  SphBasmaDenetimi d;
  // An inlet pouring from above leaves the head without cells (every cell within its reach).
  d.var = b.altHacim + b.ustHacim > 0.0;
  if (!d.var) return d;
  d.seviye = std::min(b.seviye * c.olcek, sphBasmaDenetimSeviyesi());
  d.pay = SPH_BASMA_PAYI * c.d;
  return d;
}

double sphTekrarSiniri(double kullanilan, double serbest, uint32_t deneme) {
  const double yarim = 0.5 * kullanilan;
  const double taban = std::ldexp(serbest, -int(SPH_GUVENLIK_TEKRARI));
  if (deneme >= SPH_GUVENLIK_TEKRARI || !(kullanilan > 0.0) || yarim < taban) return 0.0;
  return yarim;
}

double sphGevsekSinir(double sinir, double azami) {
  if (!(sinir > 0.0)) return 0.0;
  const double gevsek = 1.25 * sinir;
  return gevsek >= azami ? 0.0 : gevsek;
}

uint32_t capSayisi(double capMm, double d) {
  return static_cast<uint32_t>(std::max(1.0, std::round(capMm * 0.001 / d)));
}

std::vector<std::pair<double, double>> diskNoktalari(uint32_t L, double d) {
  std::vector<std::pair<double, double>> p;
  const double o = -0.5 * (L - 1.0) * d;
  const double r2 = 0.25 * double(L) * L * d * d;
  for (uint32_t a = 0; a < L; ++a)
    for (uint32_t b = 0; b < L; ++b) {
      const double x = o + a * d, y = o + b * d;
      if (x * x + y * y <= r2) p.emplace_back(x, y);
    }
  return p;
}

double yayimKesiti(const DokumGiris& g, double d, uint32_t C, double Vp) {
  return g.cap > 0.0 ? girisKesiti(g) : std::max<uint32_t>(C, 1) * Vp / d;
}

double yayimHizi(const DokumGiris& g, const Alasim& alasim, double d, uint32_t C, double Vp, double asgari) {
  return std::max(g.kutle / alasim.yogunluk / g.sure / yayimKesiti(g, d, C, Vp), asgari);
}

double yayimBitisi(const DokumGiris& g, const Alasim& alasim, double hiz, double d, uint32_t C, double Vp) {
  return g.gecikme + g.kutle / alasim.yogunluk * d / (hiz * std::max<uint32_t>(C, 1) * Vp);
}

double sphDiskAkisPayi(const DokumGiris& g, double r) {
  if (!(r > 0.0)) return 1.0;
  const double d = 2.0 * r, Vp = 0.8 * d * d * d;
  const uint32_t C = std::max<uint32_t>(uint32_t(diskNoktalari(capSayisi(g.cap, d), d).size()), 1);
  return C * Vp / (d * yayimKesiti(g, d, C, Vp));
}

double sphEnerjiTabani(const VoxelKafes& kafes, const SphCalisma& c, Vec3<double> g) {
  double taban = -1e300;
  for (uint32_t k = 0; k < kafes.nz; ++k)
    for (uint32_t j = 0; j < kafes.ny; ++j)
      for (uint32_t i = 0; i < kafes.nx; ++i)
        if (kafes.iceriMi(kafes.indeks(i, j, k)))
          taban =
              std::max(taban, g.nokta(kafes.hucreMerkezi(i, j, k) * c.olcek) + 0.5 * c.kenar * g.uzunluk());
  return taban > -1e300 ? taban : 0.0;
}

int64_t partikulHucresi(const VoxelKafes& kafes, const SphCalisma& c, double x, double y, double z) {
  const double u = (x / c.olcek - c.kose.x) / c.F, v = (y / c.olcek - c.kose.y) / c.F,
               w = (z / c.olcek - c.kose.z) / c.F;
  if (!(u >= 0.0) || !(v >= 0.0) || !(w >= 0.0)) return -1;
  if (u >= kafes.nx || v >= kafes.ny || w >= kafes.nz) return -1;
  return kafes.indeks(uint32_t(u), uint32_t(v), uint32_t(w));
}

bool sphKavitede(const VoxelKafes& kafes, const SphCalisma& c, Vec3<double> x, int64_t& hucre) {
  hucre = partikulHucresi(kafes, c, x.x, x.y, x.z);
  if (hucre >= 0 && kafes.iceriMi(uint32_t(hucre))) return true;
  for (const auto& y : KOMSU_YONLERI) {
    const int64_t h = partikulHucresi(kafes, c, x.x + y[0] * c.r, x.y + y[1] * c.r, x.z + y[2] * c.r);
    if (h >= 0 && kafes.iceriMi(uint32_t(h))) return true;
  }
  return false;
}

SphOrnekleyici::SphOrnekleyici(const VoxelKafes& kafes, const SphCalisma& c, const SphDolumAyar& ayar,
                               double fp, SphDolumSonuc& s, Ilerleme ilerleme)
    : kafes_(kafes), c_(c), ayar_(ayar), fp_(fp), s_(s), ilerleme_(std::move(ilerleme)) {
  const uint32_t n = kafes.hucreSayisi();
  sayac_.assign(n, 0);
  islak_.assign(n, 0);
  hizToplam_.assign(n, 0.0);
  ornek_.assign(n, 0);
  s.hucreAzamiHiz.assign(n, 0.0f);
  s.ortalamaHiz.assign(n, 0.0f);
  s.isaretliDoluluk.assign(n, 0.0f);
  s.dilimHizi = 0.0;
  hizSayaci_.assign(SPH_HIZ_KUTUSU, 0u);
  sonrakiKare_ = c.dk;
  partikulHacmi_ = fp * kafes.hucreHacmi();
  const double kenar = c.F * c.olcek;
  // Particles over half a cell are spread over the cells they cover: counted by their centres, a
  // cell of a full cavity holds about one or none, and those holding none would read dry.
  yay_ = kenar > 0.0 && c.d > 0.5 * kenar * (1.0 + 1e-9);
  if (yay_ && c.d <= kenar * (1.0 + 1e-9)) {
    // The walls keep particle centres about 1.5 r off the mould: with particles no larger than a
    // cell, a full cell at a plate's edge or in a rib one cell thick holds a single particle, below
    // the threshold of an open cell, and the cells beside it hold little more to spread into it.
    // Such a cell counts wet too from the particle centres in it, at the threshold times the share
    // of metal it holds when full (the wall gap of sphDoluPayi on each of its mould faces).
    const double bosluk = std::min(c.r / kenar, 0.5);
    esik_.assign(n, float(ayar.dolulukEsigi));
    for (uint32_t k = 0; k < kafes.nz; ++k)
      for (uint32_t j = 0; j < kafes.ny; ++j)
        for (uint32_t i = 0; i < kafes.nx; ++i) {
          const uint32_t h = kafes.indeks(i, j, k);
          if (!kafes.iceriMi(h)) continue;
          double p = 1.0;
          for (int a = 0; a < 3; ++a) {
            double eksen = 1.0;
            for (int e = 2 * a; e < 2 * a + 2; ++e) {
              const int* y = KOMSU_YONLERI[e];
              const int64_t x = int64_t(i) + y[0], yy = int64_t(j) + y[1], z = int64_t(k) + y[2];
              if (!(x >= 0 && yy >= 0 && z >= 0 && x < kafes.nx && yy < kafes.ny && z < kafes.nz &&
                    kafes.iceriMi(kafes.indeks(uint32_t(x), uint32_t(yy), uint32_t(z)))))
                eksen -= bosluk;
            }
            p *= eksen;
          }
          esik_[h] = float(ayar.dolulukEsigi * p);
        }
  }
  if (yay_) {
    yarimKup_ = 0.5 * c.d / kenar;
    pay_.assign(n, 0.0f);
    sicPay_.assign(n, 0.0f);
    kiyi_.assign(n, 0);
    for (uint32_t k = 0; k < kafes.nz; ++k)
      for (uint32_t j = 0; j < kafes.ny; ++j)
        for (uint32_t i = 0; i < kafes.nx; ++i) {
          const uint32_t h = kafes.indeks(i, j, k);
          if (!kafes.iceriMi(h)) continue;
          for (int e = 0; e < 6; ++e) {
            const int* a = KOMSU_YONLERI[e];
            const int64_t x = int64_t(i) + a[0], y = int64_t(j) + a[1], z = int64_t(k) + a[2];
            if (!(x >= 0 && y >= 0 && z >= 0 && x < kafes.nx && y < kafes.ny && z < kafes.nz &&
                  kafes.iceriMi(kafes.indeks(uint32_t(x), uint32_t(y), uint32_t(z)))))
              kiyi_[h] |= uint8_t(1u << e);
          }
          if (kiyi_[h]) kiyiHucreleri_.push_back(h);
        }
    kisa_.assign(n, 0);
  }
}

void SphOrnekleyici::basmaKur() {
  basmaKuruldu_ = true;
  const uint32_t n = kafes_.hucreSayisi();
  Vec3<double> g = c_.yercekimi;
  g = g.uzunlukKare() > 1e-12 ? g / g.uzunluk() : Vec3<double>{0.0, 0.0, -1.0};
  yukari_ = g * -1.0;
  // The balance reads the whole cavity, or the part under the level where cells lie over it.
  alir_ = sphAlabilirHacim(kafes_, c_.r, yukari_, s_.basmaUstuHucre > 0 ? s_.basmaSeviyesi : 1e300);
  if (s_.basmaUstuHucre == 0) return;
  basmaAlti_.assign(n, 0);
  basmaAltiKesri_.assign(n, 1.0f);
  basmaAltiMerkezKesri_.assign(n, 1.0f);
  basmaUstu_.assign(n, 0);
  const double yari = 0.5 * kafes_.hucreBoyu * (std::abs(g.x) + std::abs(g.y) + std::abs(g.z));
  const double yarimAralik = c_.olcek > 0.0 ? 0.5 * std::cbrt(c_.Vp) / c_.olcek : 0.0;
  for (uint32_t k = 0; k < kafes_.nz; ++k)
    for (uint32_t j = 0; j < kafes_.ny; ++j)
      for (uint32_t i = 0; i < kafes_.nx; ++i) {
        const uint32_t h = kafes_.indeks(i, j, k);
        if (!kafes_.iceriMi(h)) continue;
        const double yukseklik = -g.nokta(kafes_.hucreMerkezi(i, j, k));
        if (yukseklik - 0.5 * kafes_.hucreBoyu > s_.basmaSeviyesi) basmaUstu_[h] = 1;
        if (yukseklik > s_.basmaSeviyesi) continue;
        basmaAlti_[h] = 1;
        if (yari > 0.0) {
          const double alt = yukseklik - yari;
          basmaAltiKesri_[h] = float(std::min(1.0, (s_.basmaSeviyesi - alt) / (2.0 * yari)));
          basmaAltiMerkezKesri_[h] =
              float(std::clamp((s_.basmaSeviyesi - yarimAralik - alt) / (2.0 * yari), 0.25, 1.0));
        }
        ++basmaAltiSayisi_;
      }
}

void SphOrnekleyici::adimBasla() {
  if (!basmaKuruldu_) basmaKur();
  kavitedeki_ = 0;
  std::fill(sayac_.begin(), sayac_.end(), 0);
  std::fill(hizSayaci_.begin(), hizSayaci_.end(), 0u);
  hizOrnegi_ = 0;
  icerideki_ = 0;
  if (yay_) {
    std::fill(pay_.begin(), pay_.end(), 0.0f);
    std::fill(sicPay_.begin(), sicPay_.end(), 0.0f);
  }
}

void SphOrnekleyici::yay(double x, double y, double z, double sicaklik) {
  // The particle's cube in cell coordinates, cut into the cells it overlaps; each takes the
  // particle's cell share times the part of the cube inside it. The walls keep particle centres
  // more than a radius off the mould (about 1.5 r, more along its edges), which would leave the
  // metal short of it: a cube side within a diameter of a mould face (the first layer of particles
  // at the mould) is drawn out to that face, as the metal the particle stands for reaches it.
  const double u[3] = {(x / c_.olcek - c_.kose.x) / c_.F, (y / c_.olcek - c_.kose.y) / c_.F,
                       (z / c_.olcek - c_.kose.z) / c_.F};
  const uint32_t n[3] = {kafes_.nx, kafes_.ny, kafes_.nz};
  double lo[3], hi[3];
  int64_t i0[3], i1[3], m[3];
  for (int a = 0; a < 3; ++a) {
    lo[a] = u[a] - yarimKup_;
    hi[a] = u[a] + yarimKup_;
    m[a] = int64_t(std::floor(u[a]));
  }
  const double cekme = 2.0 * yarimKup_;  // a diameter, in cells
  // Whether the core cell of the centre's row along axis a at index i has a mould face on side e.
  const auto kalipYuzu = [&](int a, int64_t i, int e) {
    int64_t c[3] = {m[0], m[1], m[2]};
    c[a] = i;
    if (c[0] < 0 || c[1] < 0 || c[2] < 0 || c[0] >= kafes_.nx || c[1] >= kafes_.ny || c[2] >= kafes_.nz)
      return false;
    return (kiyi_[kafes_.indeks(uint32_t(c[0]), uint32_t(c[1]), uint32_t(c[2]))] >> e & 1u) != 0;
  };
  for (int a = 0; a < 3; ++a) {
    // The cell faces next below and above the cube along this axis: drawn out to when within a
    // diameter and a mould face of a core cell (KOMSU_YONLERI: +a is 2a, -a is 2a + 1).
    const int64_t alt = int64_t(std::floor(lo[a])), ust = int64_t(std::floor(hi[a])) + 1;
    if (lo[a] - double(alt) < cekme && kalipYuzu(a, alt, 2 * a + 1)) lo[a] = double(alt);
    if (double(ust) - hi[a] < cekme && kalipYuzu(a, ust - 1, 2 * a)) hi[a] = double(ust);
  }
  const double hacim = (hi[0] - lo[0]) * (hi[1] - lo[1]) * (hi[2] - lo[2]);
  for (int a = 0; a < 3; ++a) {
    i0[a] = std::max<int64_t>(0, int64_t(std::floor(lo[a])));
    i1[a] = std::min<int64_t>(int64_t(n[a]) - 1, int64_t(std::floor(hi[a])));
    if (i1[a] < i0[a]) return;
  }
  const auto ortusme = [&](int a, int64_t i) {
    return std::max(0.0, std::min(hi[a], double(i + 1)) - std::max(lo[a], double(i)));
  };
  for (int64_t k = i0[2]; k <= i1[2]; ++k) {
    const double wz = ortusme(2, k);
    for (int64_t j = i0[1]; j <= i1[1]; ++j) {
      const double wyz = wz * ortusme(1, j);
      for (int64_t i = i0[0]; i <= i1[0]; ++i) {
        const uint32_t h = kafes_.indeks(uint32_t(i), uint32_t(j), uint32_t(k));
        const double w = fp_ * wyz * ortusme(0, i) / hacim;
        pay_[h] += static_cast<float>(w);
        sicPay_[h] += static_cast<float>(w * sicaklik);
      }
    }
  }
}

int64_t SphOrnekleyici::ekle(double x, double y, double z, double hiz, double sicaklik) {
  if (yay_) yay(x, y, z, sicaklik);
  const int64_t h = partikulHucresi(kafes_, c_, x, y, z);
  if (h < 0) return h;
  if (sayac_[h] < 65535) ++sayac_[h];
  if (kafes_.iceriMi(uint32_t(h))) {
    ++icerideki_;
    // The metal under the inlets' head is what their pool holds; over it the metal only passes.
    if (basmaAltiSayisi_ == 0 || yukari_.nokta(Vec3<double>{x, y, z} / c_.olcek) <= s_.basmaSeviyesi)
      ++kavitedeki_;
  }
  hizToplam_[h] += hiz;
  ++ornek_[h];
  if (hiz > s_.hucreAzamiHiz[h]) s_.hucreAzamiHiz[h] = static_cast<float>(hiz);
  if (hiz > s_.azamiHiz) s_.azamiHiz = hiz;
  const double kutu = hiz / SPH_HIZ_DILIMI_ADIMI;
  ++hizSayaci_[kutu < double(hizSayaci_.size() - 1) ? size_t(kutu) : hizSayaci_.size() - 1];
  ++hizOrnegi_;
  return h;
}

void SphOrnekleyici::doluDurum(double t, const std::function<void(uint32_t)>& varis) {
  const uint32_t n = kafes_.hucreSayisi();
  // The step's 99th percentile of the particle speeds: the upper edge of the bin it falls in.
  if (hizOrnegi_ > 0) {
    const uint64_t hedef = (uint64_t(hizOrnegi_) * 99 + 99) / 100;
    uint64_t birikim = 0;
    for (size_t b = 0; b < hizSayaci_.size(); ++b) {
      birikim += hizSayaci_[b];
      if (birikim >= hedef) {
        s_.dilimHizi = std::max(s_.dilimHizi, double(b + 1) * SPH_HIZ_DILIMI_ADIMI);
        break;
      }
    }
  }
  basmaAltiIslak_ = 0;
  basmaUstuMerkez_ = 0;
  for (uint32_t h = 0; h < n; ++h) {
    if (!kafes_.iceriMi(h)) continue;
    const double f = pay(h);
    // Particles no larger than a cell (esik_): wet from the centres in the cell, or from the share
    // spread into it, which a cell of the standing metal reaches with no centre in it. Over the
    // inlets' head no metal stands, only passes (the jet of an inlet pointing up tops out at the
    // level, its particles' cubes reaching over it): a cell there counts wet from its centres alone.
    // With the pool standing at the level a cell the level cuts holds metal up to it, and particle
    // centres up to half a spacing under it: its thresholds are those shares of a whole cell's
    // (never under a quarter of it).
    const bool yayilan = esik_.empty() || basmaAltiSayisi_ == 0 || basmaAlti_[h];
    const bool kesik = basmaAltiSayisi_ > 0 && basmaAlti_[h];
    const double kesir = kesik ? double(basmaAltiKesri_[h]) : 1.0;
    const double merkezKesri = kesik ? double(basmaAltiMerkezKesri_[h]) : 1.0;
    const double esik =
        yayilan ? (yay_ ? kesir : merkezKesri) * ayar_.dolulukEsigi : std::numeric_limits<double>::infinity();
    const double merkez = esik_.empty() ? 0.0 : sayac_[h] * fp_;
    const double merkezEsigi = esik_.empty() ? 1.0 : merkezKesri * double(esik_[h]);
    // A cell is wet from metal in it: a section too thin for the wall gap leaves a threshold of
    // 0, which a cell without any would meet.
    if (!islak_[h] && ((f > 0.0 && f >= esik) || (sayac_[h] > 0 && merkez >= merkezEsigi))) {
      islak_[h] = 1;
      if (s_.varisZamani[h] < 0.0) {
        s_.varisZamani[h] = t;
        if (varis) varis(h);
      }
      ++dolanSayisi_;
      sonDegisim_ = t;
    } else if (islak_[h] && f < 0.6 * esik && merkez < 0.6 * merkezEsigi) {
      islak_[h] = 0;
      --dolanSayisi_;
      sonDegisim_ = t;
    }
    if (basmaAltiSayisi_ > 0 && basmaAlti_[h])
      basmaAltiIslak_ += islak_[h];
    else if (basmaAltiSayisi_ > 0 && basmaUstu_[h])
      basmaUstuMerkez_ += sayac_[h] * fp_ >= ayar_.dolulukEsigi;
  }
  if (yay_) {
    // The dry cells on the mould near the metal, step by step out from the wet cells; a step reads
    // the marks of the one before only, so the result does not hang on the order of the cells.
    // Face offsets of the cell index in the order of KOMSU_YONLERI; a face without the mould bit
    // has a core cell beyond it.
    const int64_t sira = kafes_.nx, katman = sira * kafes_.ny;
    const int64_t kat[6] = {1, -1, sira, -sira, katman, -katman};
    for (uint32_t h : kiyiHucreleri_) kisa_[h] = 0;
    kisaSayisi_ = 0;
    for (uint8_t adim = 1; adim <= SPH_KISA_ADIM; ++adim)
      for (uint32_t h : kiyiHucreleri_) {
        if (islak_[h] || kisa_[h]) continue;
        for (int e = 0; e < 6; ++e) {
          if (kiyi_[h] >> e & 1u) continue;
          const uint32_t m = uint32_t(int64_t(h) + kat[e]);
          if (adim == 1 ? islak_[m] != 0 : kisa_[m] == adim - 1) {
            kisa_[h] = adim;
            ++kisaSayisi_;
            if (basmaAltiSayisi_ > 0 && basmaAlti_[h]) ++basmaAltiIslak_;
            break;
          }
        }
      }
  }
  // The fill grows while cells get wet or metal comes into the cavity (more of it in the core cells
  // than ever): a fill taking metal is neither standing still nor blocked, whether its cells are
  // all wet (splashed metal wets them all long before the cavity is full) or not yet.
  const bool dahaIslak = dolanSayisi_ > enCokDolan_;
  const bool dahaMetal = icerideki_ > enCokIceride_;
  enCokDolan_ = std::max(enCokDolan_, dolanSayisi_);
  enCokIceride_ = std::max(enCokIceride_, icerideki_);
  if (dahaMetal) sonDegisim_ = t;
  if (dahaIslak || dahaMetal) {
    sonBuyume_ = t;
    buyumeyenAdim_ = 0;
  } else {
    ++buyumeyenAdim_;
  }
}

void SphOrnekleyici::kareEkle(double t, double ortalamaSicaklik) {
  while (t >= sonrakiKare_ && s_.kareler.size() < c_.K) {
    SphDolumKaresi k;
    k.zaman = sonrakiKare_;
    k.doluluk.resize(sayac_.size());
    for (size_t h = 0; h < sayac_.size(); ++h)
      k.doluluk[h] = static_cast<uint8_t>(std::min(255.0, pay(uint32_t(h)) * 255.0));
    k.ortalamaSicaklik = ortalamaSicaklik;
    s_.kareler.push_back(std::move(k));
    sonrakiKare_ += c_.dk;
  }
}

bool SphOrnekleyici::ilerle(double t, const char* metin) {
  if (!ilerleme_) return true;
  const double kesir = std::min(1.0, std::max(t / c_.tBitis, double(dolanSayisi_) / c_.cekirdek));
  return ilerleme_(kesir, metin);
}

SphBitis SphOrnekleyici::dur(double t, uint64_t reddedilen) {
  const bool reddediyor = reddedilen > reddedilen_;
  if (reddediyor) {
    reddedilen_ = reddedilen;
    sonRet_ = t;
  }
  // The mass balance: the metal the cavity (or the part under the inlets' head) holds against what
  // its cells take at the particles' packing, with every one of those cells wet. Splashed metal
  // wets every cell long before the metal is in; the metal alone may stand in part of the cavity.
  // Inlets that refuse metal have the pool at them: a little less counts. A pool under the inlets'
  // head stands at the level only once they refuse metal: while they take it, it still rises. Metal
  // in cells wholly over the level (the jet of an inlet pointing up) has not settled yet, and a pool
  // an inlet pointing up still pushes has not reached the level.
  const bool seviyeli = basmaAltiSayisi_ > 0;
  const bool islak = seviyeli ? basmaAltiIslak_ == basmaAltiSayisi_ &&
                                    (!yukariGiris_ || (basmaUstuMerkez_ == 0 && !alttanItiyor_))
                              : herHucreIslak();
  const double esik = reddediyor ? SPH_RET_DOLU_ORANI : seviyeli ? 1e300 : SPH_DOLU_ORANI;
  if (islak && alir_ > 0.0 && kaviteHacmi() >= esik * alir_) {
    s_.doluAni = t;
    return seviyeli ? SPH_BITIS_SEVIYEDE : SPH_BITIS_DOLDU;
  }
  // The inlets refusing metal since the fill last grew, and no growth (no new wet cell, no more
  // metal in the cavity) for SPH_TIKALI_ADIM steps, with the cavity about full (SPH_TIKALI_PAY of
  // its cells wet): the pool stands at the inlets short of the balance.
  const bool tikali = sonRet_ >= sonBuyume_ && buyumeyenAdim_ >= SPH_TIKALI_ADIM;
  if (tikali && dolanSayisi_ >= SPH_TIKALI_PAY * c_.cekirdek) return SPH_BITIS_TIKANDI;
  if (t - sonDegisim_ <= 0.2) return SPH_BITIS_YOK;
  if (sonRet_ > sonDegisim_) return SPH_BITIS_TIKANDI;
  return t > c_.tSon ? SPH_BITIS_DURDU : SPH_BITIS_YOK;
}

void SphOrnekleyici::isaretli(double x, double y, double z) {
  ++s_.isaretliPartikul;
  const int64_t h = partikulHucresi(kafes_, c_, x, y, z);
  if (h >= 0) s_.isaretliDoluluk[h] += static_cast<float>(fp_);
}

void SphOrnekleyici::topla(bool iptal, const std::function<double(uint32_t)>& varisSicakligi,
                           const std::function<void(uint32_t, uint32_t)>& komsuKopya) {
  const uint32_t n = kafes_.hucreSayisi();
  for (uint32_t h = 0; h < n; ++h)
    if (kafes_.iceriMi(h) && !islak_[h]) s_.varisZamani[h] = -1.0;
  // The filled core neighbour (face to face) with the latest or the earliest time, or -1.
  auto doluKomsu = [&](uint32_t i, uint32_t j, uint32_t k, bool enGec) -> int64_t {
    int64_t secilen = -1;
    for (const auto& a : KOMSU_YONLERI) {
      const int64_t x = int64_t(i) + a[0], y = int64_t(j) + a[1], z = int64_t(k) + a[2];
      if (x < 0 || y < 0 || z < 0 || x >= kafes_.nx || y >= kafes_.ny || z >= kafes_.nz) continue;
      const uint32_t m = kafes_.indeks(uint32_t(x), uint32_t(y), uint32_t(z));
      if (!kafes_.iceriMi(m) || s_.varisZamani[m] < 0.0) continue;
      if (secilen < 0 ||
          (enGec ? s_.varisZamani[m] > s_.varisZamani[secilen] : s_.varisZamani[m] < s_.varisZamani[secilen]))
        secilen = m;
    }
    return secilen;
  };
  // A cavity found full: the cells on the mould the particles left short of metal fill with the
  // core cells around them, at the latest of their times (pass by pass, so the corners between
  // such cells follow), and take their temperature. So do those under the inlets' head of a run
  // whose pool stands at the level.
  const bool basmaAltiDolu =
      s_.bitis == SPH_BITIS_SEVIYEDE && basmaAltiSayisi_ > 0 && basmaAltiIslak_ == basmaAltiSayisi_;
  for (bool degisti = yay_ && !iptal && (s_.bitis == SPH_BITIS_DOLDU || basmaAltiDolu); degisti;) {
    degisti = false;
    for (uint32_t k = 0; k < kafes_.nz; ++k)
      for (uint32_t j = 0; j < kafes_.ny; ++j)
        for (uint32_t i = 0; i < kafes_.nx; ++i) {
          const uint32_t h = kafes_.indeks(i, j, k);
          if (!kiyi_[h] || s_.varisZamani[h] >= 0.0) continue;
          if (basmaAltiDolu && !(basmaAlti_[h] && kisa_[h])) continue;
          const int64_t secilen = doluKomsu(i, j, k, true);
          if (secilen < 0) continue;
          s_.varisZamani[h] = s_.varisZamani[secilen];
          if (komsuKopya) komsuKopya(h, uint32_t(secilen));
          degisti = true;
        }
  }
  // Skin cells take the earliest time of a filled core neighbour, +x, -x, +y, -y, +z, -z.
  for (uint32_t k = 0; k < kafes_.nz; ++k)
    for (uint32_t j = 0; j < kafes_.ny; ++j)
      for (uint32_t i = 0; i < kafes_.nx; ++i) {
        const uint32_t h = kafes_.indeks(i, j, k);
        if (kafes_.hucreTuru[h] != HUCRE_KABUK || s_.varisZamani[h] >= 0.0) continue;
        const int64_t secilen = doluKomsu(i, j, k, false);
        if (secilen < 0) continue;
        s_.varisZamani[h] = s_.varisZamani[secilen];
        if (komsuKopya) komsuKopya(h, uint32_t(secilen));
      }
  // Filled cells, fill time and order, misrun and air traps as every filling method gives them.
  dolumOzetle(kafes_, c_.yercekimi, s_);
  if (iptal) s_.eksikDolum = false;
  // The balance at the end; a full cavity's fill time is the time the balance was reached.
  s_.kaviteMetali = kaviteHacmi() * c_.yogunluk;
  s_.kaviteAlir = alir_ * c_.yogunluk;
  if (s_.bitis == SPH_BITIS_DOLDU && s_.doluAni >= 0.0) s_.dolumSuresi = std::max(s_.dolumSuresi, s_.doluAni);
  for (uint32_t h : s_.dolumSirasi) s_.cepheSicakligi[h] = varisSicakligi(h);
  // A run into whose cavity no metal came has nothing to judge: no result, with why (a run that
  // broke its guard says that instead).
  const bool metalYok = !iptal && enCokIceride_ == 0;
  if (metalYok && s_.kararsizlik.empty())
    s_.kararsizlik = fmt::format(
        "Kalıba metal girmedi: girişler t = {:.2f} s'ye kadar kalıba hiç partikül yerleştiremedi (partikül "
        "yarıçapı {:.2f} mm)",
        s_.bitisAni, c_.r * 1000.0);
  s_.gecerli = !iptal && !metalYok;
  for (uint32_t h = 0; h < n; ++h)
    s_.ortalamaHiz[h] = ornek_[h] > 0 ? static_cast<float>(hizToplam_[h] / ornek_[h]) : 0.0f;
  s_.iptal = iptal;
  s_.sphSonucu = s_.gecerli;
}

}  // namespace zerka::dokum

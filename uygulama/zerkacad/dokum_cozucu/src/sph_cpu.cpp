// The CPU particle filling around our fluid layer: set-up of the walls and emitters, the step
// loop with particle temperatures and inlet tags, the sampling onto the lattice and the result.
#include <omp.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "sph_hazirlik.h"
#include "zerka/cekirdek/paralel_takim.h"
#include "zerka/dokum/akiskan.h"
#include "zerka/dokum/sph_dolum.h"

namespace zerka::dokum {

namespace {

std::mutex sphKilidi;

using akiskan::V3;

// One heat step of the particles 0..nA-1: conduction between fluid neighbours and loss to the
// mould for particles next to a wall. Reads the old temperatures, writes the new ones.
void isiIletimAdimi(const akiskan::Akiskan& f, uint32_t nA, double dt, const Alasim& a,
                    const SphDolumAyar& ayar, const std::vector<float>& T, std::vector<float>& yeni) {
  const double k = a.iletkenlik, cp = a.ozgulIsi, rho0 = a.yogunluk, m = f.kutle();
  const double rp = f.yaricap(), eta2 = 0.01 * rp * rp;
  const double h = std::cbrt(f.hacim());
  const double w = ayar.duvarHtc / (rho0 * cp * h);
  const double alt = std::min(ayar.dokumSicakligi, ayar.kalipSicakligi),
               ust = std::max(ayar.dokumSicakligi, ayar.kalipSicakligi);
  takimdaDongu(long(nA), nA >= 4096, [&](long i) {
    const V3 xi = f.konum(uint32_t(i));
    const double Ti = T[i], rhoi = f.yogunluk(uint32_t(i)) * rho0;
    double S = 0.0;
    uint32_t adet = 0;
    const uint32_t* komsu = f.komsular(uint32_t(i), adet);
    for (uint32_t u = 0; u < adet; ++u) {
      const uint32_t j = komsu[u];
      const V3 x = xi - f.konum(j);
      const double rhoj = f.yogunluk(j) * rho0;
      S += m * 2.0 * k * (Ti - T[j]) * x.nokta(f.cekirdek().gradW(x)) /
           (rhoi * rhoj * (x.uzunlukKare() + eta2) * cp);
    }
    if (f.sinirKomsuSayisi(uint32_t(i)) > 0) S -= w * (Ti - ayar.kalipSicakligi);
    yeni[i] = static_cast<float>(std::clamp(Ti + dt * S, alt, ust));
  });
}

// The performance line: the step, its time step, particles and pressure passes, its wall-clock
// time, and the mean time and solver passes per step so far; `son` marks the run's last line.
void perfSatiri(const akiskan::Akiskan& f, uint64_t adim, double dt, double ms, double toplamMs,
                bool son = false) {
  const akiskan::AdimSureleri& z = f.sureler();
  std::fprintf(stderr,
               "[perf] %sadim=%llu t=%.4f dt=%.5f n=%u iter=%d adimMs=%.2f ort=%.2f gecis/adim: basinc=%.2f "
               "diverjans=%.2f\n",
               son ? "son " : "", static_cast<unsigned long long>(adim), f.zaman(), dt, f.sayi(),
               f.sonBasincIterasyonu(), ms, toplamMs / double(adim), double(z.basincGecisi) / double(adim),
               double(z.diverjansGecisi) / double(adim));
}

// The fluid's settings of a filling with particles of radius r (m), gravity along the unit `g`.
akiskan::Ayar akiskanAyari(const SphDolumAyar& ayar, const Alasim& alasim, double r, Vec3<double> g) {
  akiskan::Ayar fa;
  fa.yaricap = r;
  fa.yogunluk0 = alasim.yogunluk;
  fa.cflKatsayisi = std::clamp(ayar.cflKatsayisi, 0.05, 1.0);
  fa.azamiZamanAdimi = ayar.azamiZamanAdimi;
  fa.yercekimi = g * ayar.yercekimi;
  // The error limits are percentages of the rest density.
  fa.basincHata = std::clamp(ayar.basincHataSiniri, 0.001, 1.0) * 0.01;
  fa.basincIterasyon = std::max<uint32_t>(1, ayar.basincIterasyonSiniri);
  fa.diverjans = ayar.diverjansCozucu != 0;
  fa.diverjansHata = std::clamp(ayar.diverjansHataSiniri, 0.001, 2.0) * 0.01;
  fa.diverjansIterasyon = std::max<uint32_t>(1, ayar.diverjansIterasyonSiniri);
  fa.viskozite = ayar.viskozite;
  if (ayar.weilerViskozitesi) {
    fa.viskoziteYontemi = akiskan::Ayar::VISKOZITE_ORTUK;
    fa.sinirViskozitesi = ayar.viskozite;
  } else {
    fa.viskoziteYontemi = akiskan::Ayar::VISKOZITE_STANDART;
  }
  fa.yuzeyGerilimi = ayar.yuzeyGerilimi > 0.0 ? ayar.yuzeyGerilimi : 0.0;
  return fa;
}

}  // namespace

std::vector<std::array<float, 3>> sinirPartikulleri(const VoxelKafes& kafes, double olcek, double F,
                                                    double b) {
  std::vector<std::array<float, 3>> p;
  const double a = F * olcek;
  if (!kafes.gecerli() || !(a > 0.0) || !(b > 0.0)) return p;
  const uint32_t n = std::max<uint32_t>(1, uint32_t(std::ceil(a / b)));
  const double s = a / n;
  static constexpr int yon[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (uint32_t k = 0; k < kafes.nz; ++k)
    for (uint32_t j = 0; j < kafes.ny; ++j)
      for (uint32_t i = 0; i < kafes.nx; ++i) {
        if (!kafes.iceriMi(kafes.indeks(i, j, k))) continue;
        const V3 merkez = kafes.hucreMerkezi(i, j, k) * olcek;
        for (const auto& y : yon) {
          const int64_t x = int64_t(i) + y[0], yy = int64_t(j) + y[1], z = int64_t(k) + y[2];
          const bool disarida = x < 0 || yy < 0 || z < 0 || x >= kafes.nx || yy >= kafes.ny || z >= kafes.nz;
          if (!disarida && kafes.iceriMi(kafes.indeks(uint32_t(x), uint32_t(yy), uint32_t(z)))) continue;
          const V3 m{double(y[0]), double(y[1]), double(y[2])};
          const V3 e1 = std::abs(m.z) < 0.5 ? V3{0, 0, 1} : V3{1, 0, 0};
          const V3 e2 = m.capraz(e1);
          const V3 yuz = merkez + m * (a / 2);
          for (int l = 0; l < 2; ++l) {
            const V3 katman = yuz + m * (l * b);
            const double kay = l == 0 ? 0.0 : s / 2;
            for (uint32_t pp = 0; pp < n; ++pp)
              for (uint32_t q = 0; q < n; ++q) {
                const double u = (pp + 0.5) * s - a / 2 + kay, w = (q + 0.5) * s - a / 2 + kay;
                const V3 nokta = katman + e1 * u + e2 * w;
                p.push_back({float(nokta.x), float(nokta.y), float(nokta.z)});
              }
          }
        }
      }
  return p;
}

Vec3<double> girisNoktasi(const VoxelKafes& kafes, const SphCalisma& c, Vec3<double> p, Vec3<double> yon) {
  // The walls stand on the faces of the cavity's cells, and the inlet's point on the body's face,
  // which may lie up to half a cell outside them: a disc emitted there stands beyond the walls.
  // Downstream, within two cells, to the face the flow enters the cavity through.
  const auto icerde = [&](const Vec3<double>& q) {
    const int64_t h = partikulHucresi(kafes, c, q.x, q.y, q.z);
    return h >= 0 && kafes.iceriMi(uint32_t(h));
  };
  if (icerde(p)) return p;
  const double kenar = c.F * c.olcek, adim = kenar / 16.0;
  for (double t = adim; t <= 2.0 * kenar; t += adim) {
    if (!icerde(p + yon * t)) continue;
    double dis = t - adim, ic = t;
    for (int k = 0; k < 20; ++k) {
      const double o = 0.5 * (dis + ic);
      (icerde(p + yon * o) ? ic : dis) = o;
    }
    return p + yon * ic;
  }
  return p;
}

std::array<float, 9> girisDonusu(Vec3<float> yon) {
  const Vec3<double> d{yon.x, yon.y, yon.z};
  const double u = d.uzunluk();
  const Vec3<double> a = u < 1e-8 ? Vec3<double>{0, 0, -1} : d / u;
  const Vec3<double> h = std::abs(a.z) < 0.9 ? Vec3<double>{0, 0, 1} : Vec3<double>{1, 0, 0};
  Vec3<double> c1 = h.capraz(a);
  c1 = c1 / c1.uzunluk();
  const Vec3<double> c2 = a.capraz(c1);
  return {float(a.x),  float(a.y),  float(a.z),  float(c1.x), float(c1.y),
          float(c1.z), float(c2.x), float(c2.y), float(c2.z)};
}

std::vector<akiskan::Yayici> girisYayicilari(const VoxelKafes& kafes, const SphCalisma& c,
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
    y.konum = girisNoktasi(kafes, c, Vec3<double>{gi.konum.x, gi.konum.y, gi.konum.z} * c.olcek, y.yon) +
              y.yon * c.r;
    y.genislik = L;
    // The set-up's speed, over the time at which the disc's points pour the set-up's metal.
    y.hiz = float(yayimHizi(gi, alasim, c.d, C, c.Vp, 0.000001));
    y.baslangic = gi.gecikme;
    y.bitis = yayimBitisi(gi, alasim, y.hiz, c.d, C, c.Vp);
    yayicilar.push_back(y);
  }
  return yayicilar;
}

SphAdimOlcumu sphAdimOlcumu() {
  // The box: 8 × 8 × 8 core cells of 6 mm in a ring of mould cells, particles of a quarter of the
  // cell edge (the automatic size) stacked at their rest volume 8 layers deep (2,312 of them).
  VoxelKafes k;
  k.nx = k.ny = k.nz = 10;
  k.hucreBoyu = 6.0;
  k.birimOlcek = 0.001;
  k.hucreTuru.assign(k.hucreSayisi(), HUCRE_KALIP);
  for (uint32_t z = 1; z <= 8; ++z)
    for (uint32_t y = 1; y <= 8; ++y)
      for (uint32_t x = 1; x <= 8; ++x) k.hucreTuru[k.indeks(x, y, z)] = HUCRE_METAL;
  const SphDolumAyar ayar;
  const Alasim alasim;
  const double r = 0.25 * k.hucreBoyu * k.birimOlcek, d = 2.0 * r;
  const double aralik = std::cbrt(0.8 * d * d * d);
  const uint32_t yan = 17, kat = 8;
  std::lock_guard<std::mutex> kilit(sphKilidi);
  akiskan::Akiskan f(akiskanAyari(ayar, alasim, r, {0.0, 0.0, -1.0}), yan * yan * kat);
  std::vector<V3> duvar;
  for (const auto& p : sinirPartikulleri(k, k.birimOlcek, k.hucreBoyu, 1.5 * r))
    duvar.push_back({p[0], p[1], p[2]});
  f.sinirEkle(duvar);
  const double ic = k.hucreBoyu * k.birimOlcek, kenar = 8.0 * ic;
  const double bas = ic + 0.5 * (kenar - (yan - 1) * aralik);
  for (uint32_t c = 0; c < kat; ++c)
    for (uint32_t b = 0; b < yan; ++b)
      for (uint32_t a = 0; a < yan; ++a)
        f.partikulEkle({bas + a * aralik, bas + b * aralik, ic + r + c * aralik}, {});
  SphAdimOlcumu o;
  o.partikul = f.sayi();
  o.duvar = double(duvar.size());
  o.hucre = double(k.hucreSayisi());
  // The first steps settle the stacked particles (and bring the code and data into the caches):
  // left out of the time.
  for (uint32_t i = 0; i < SPH_OLCUM_ISINMA; ++i) f.adim();
  const uint64_t gecis0 = f.sureler().basincGecisi + f.sureler().diverjansGecisi;
  const auto saat0 = std::chrono::steady_clock::now();
  for (; o.adim < SPH_OLCUM_ADIMI; ++o.adim) f.adim();
  o.saniye = gecenSaniye(saat0);
  o.gecis = double(f.sureler().basincGecisi + f.sureler().diverjansGecisi - gecis0) / double(o.adim);
  return o;
}

SphDolumSonuc sphDolumCoz(const VoxelKafes& kafes, const DokumKurulum& kurulum, const Alasim& alasim,
                          const SphDolumAyar& ayar, Ilerleme ilerleme) {
  SphDolumSonuc s;
  SphCalisma c;
  if (!sphHazirla(kafes, kurulum, alasim, ayar, s, c)) return s;

  std::lock_guard<std::mutex> kilit(sphKilidi);
  // Restores the thread count on every way out, an exception included.
  akiskan::TekIplik tekIplik(ayar.deterministik != 0);
  const auto saat0 = std::chrono::steady_clock::now();
  bool iptal = false;

  const Vec3<double> gy{kurulum.yercekimiYonu.x, kurulum.yercekimiYonu.y, kurulum.yercekimiYonu.z};
  const Vec3<double> g = gy.uzunlukKare() < 1e-12 ? Vec3<double>{0, 0, -1} : gy / gy.uzunluk();
  const akiskan::Ayar fa = akiskanAyari(ayar, alasim, c.r, g);
  akiskan::Akiskan f(fa, c.N);

  const auto sinir = sinirPartikulleri(kafes, c.olcek, c.F, 1.5 * c.r);
  s.sinirPartikulSayisi = uint32_t(sinir.size());
  {
    std::vector<V3> noktalar;
    noktalar.reserve(sinir.size());
    for (const auto& p : sinir) noktalar.push_back({p[0], p[1], p[2]});
    f.sinirEkle(noktalar);
  }
  // Particles are placed only in the cavity: a disc wider than the section it pours into (an
  // inlet of 20 mm on a 10 mm wall) would place some beyond the walls, in the mould.
  f.yayimAlaniKoy([&kafes, &c](const V3& p) {
    const int64_t h = partikulHucresi(kafes, c, p.x, p.y, p.z);
    return h >= 0 && kafes.iceriMi(uint32_t(h));
  });
  std::vector<V3> yayiciKonum;
  for (const akiskan::Yayici& y : girisYayicilari(kafes, c, kurulum, alasim)) {
    f.yayiciEkle(y);
    yayiciKonum.push_back(y.konum);
    s.girisHizi = std::max(s.girisHizi, f.yayicilar().back().hiz);
  }

  // Per-particle arrays at capacity, indexed by the particle's stable index.
  const uint32_t N = c.N;
  std::vector<float> T(N, float(ayar.dokumSicakligi));
  std::vector<float> yeniT(ayar.sicaklikIzle ? N : 0);
  std::vector<uint8_t> etiket(N, 0), kritik(N, 0);
  // Per-cell arrays.
  const uint32_t hs = kafes.hucreSayisi();
  std::vector<float> sicToplam(hs, 0.0f), varisT(hs, -1.0f), akim1T(hs), akim2T(hs);
  std::vector<uint8_t> akim1(hs, 255), akim2(hs, 255), bulusma(hs, 0);
  std::vector<uint16_t> akim1S(hs), akim2S(hs);
  const double fp = f.hacim() / kafes.hucreHacmi();
  SphOrnekleyici o(kafes, c, ayar, fp, s, std::move(ilerleme));
  for (const akiskan::Yayici& y : f.yayicilar())
    if (y.yon.nokta(fa.yercekimi) <= -akiskan::YUKARIDAN_DOKUM * fa.yercekimi.uzunluk())
      o.yukariGirisKoy(true);
  const double Tcs = alasim.likidus - ayar.sogukBirlesmeMarji;
  const bool akimIzle = ayar.sicaklikIzle && yayiciKonum.size() >= 2;

  // Heights for the energy figure from the cavity's lowest point: the potential of a particle is
  // -m g·(x - x0), which moves the metal's and the inlets' sums alike.
  const double x0g = sphEnerjiTabani(kafes, c, fa.yercekimi);
  const auto enerjiler = [&](double& E, double& G) {
    const double taban = double(f.sayi()) * f.kutle() * x0g;
    E = f.mekanikEnerji() + taban;
    G = f.girenEnerji() + taban;
  };
  s.enerjiOrani = 0.0;

  s.hizSiniri = sphHizSiniri(fa.yercekimi, x0g, f.yayicilar());
  // The same head over the inlets: the level the metal can rise to, and the cavity's metal above it.
  const SphBasmaSiniri basma = sphBasmaHesapla(kafes, c, fa.yercekimi, f.yayicilar());
  s.basmaSeviyesi = basma.seviye;
  s.basmaAltiKutle = basma.altHacim * alasim.yogunluk;
  s.basmaUstuKutle = basma.ustHacim * alasim.yogunluk;
  s.basmaUstuHucre = basma.ustHucre;
  // Each inlet's pool stands at its head's level once the metal fills the cells under that level
  // at the particles' packing, each cell at its own.
  for (size_t i = 0; i < f.yayicilar().size(); ++i) {
    const SphBasmaSiniri b = sphBasmaHesapla(kafes, c, fa.yercekimi, {f.yayicilar()[i]});
    f.havuzHacmiKoy(i, sphSeviyeAltiDoluPayi(kafes, c.r, g * -1.0, b.seviye) * b.altHacim);
    f.seviyeUstuBoslukKoy(i, b.sinirli);
  }
  // The guard of a step: the metal's energy within 5 % of what came in, every particle within the
  // speed bound, inside the cavity and, where the inlets feed from the side or below, under their
  // head (sphBasmaDenetimi). A step that breaks it is taken again with half its time step, down to
  // SPH_GUVENLIK_TEKRARI halvings (sphTekrarSiniri); the limit then eases by a quarter a step.
  const SphBasmaDenetimi basmaDenetimi = sphBasmaDenetimi(basma, c);
  double enYuksek = -1e300;  // the highest particle of the steps that held the guard, m along up
  const auto denetle = [&](SphIhlal& k) {
    k = sphDenetle(
        kafes, c, fa.yercekimi, s.hizSiniri, basmaDenetimi, f.sayi(), [&f](uint32_t i) { return f.konum(i); },
        [&f](uint32_t i) { return f.hiz(i); }, [](uint32_t) { return true; }, enerjiler);
  };
  akiskan::Akiskan::Anlik anlik;
  SphIhlal ihlal, ilkIhlal;

  double t = 0.0, toplamMs = 0.0, partikulAdim = 0.0, partikulGecis = 0.0;
  uint64_t gecis = 0;  // the solvers' passes so far
  bool kararsiz = false;
  while (c.tBitis > t) {
    const uint32_t nA = f.sayi();
    const double t0 = t;
    const auto adimSaat = std::chrono::steady_clock::now();
    uint32_t deneme = 0;
    for (;;) {
      f.anlikAl(anlik);
      f.adim();
      denetle(ihlal);
      if (ihlal.tur == SphIhlal::YOK) {
        enYuksek = std::max(enYuksek, ihlal.enYuksek);
        break;
      }
      // The message names what the step broke at its own time step.
      if (deneme == 0) ilkIhlal = ihlal;
      const double kullanilan = f.zaman() - t0;
      const double sinir = sphTekrarSiniri(kullanilan, f.serbestZamanAdimi(), deneme);
      if (sinir == 0.0) {
        kararsiz = true;
        break;
      }
      f.anlikaDon(anlik);
      f.adimSiniriKoy(sinir);
      ++deneme;
      ++s.tekrarlananAdim;
    }
    if (deneme == 0 && f.adimSiniri() > 0.0)
      f.adimSiniriKoy(sphGevsekSinir(f.adimSiniri(), fa.azamiZamanAdimi));
    ++s.adimSayisi;
    t = f.zaman();
    const double dt = t - t0;
    if (kararsiz) {
      s.kararsizlik = sphKararsizlikMetni(ilkIhlal, s.adimSayisi, t, dt, s.hizSiniri);
      break;
    }
    const uint32_t nB = f.sayi();
    partikulAdim += nA;
    const uint64_t gecisSimdi = f.sureler().basincGecisi + f.sureler().diverjansGecisi;
    partikulGecis += double(nA) * double(gecisSimdi - gecis);
    gecis = gecisSimdi;
    const double ms =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - adimSaat)
            .count() /
        1e6;
    toplamMs += ms;
    if (s.adimSayisi % 50 == 0 || s.adimSayisi == 1) perfSatiri(f, s.adimSayisi, dt, ms, toplamMs);
    for (uint32_t i = nA; i < nB; ++i) {
      T[i] = float(ayar.dokumSicakligi);
      if (yayiciKonum.size() > 1) {
        double en = 1e30;
        for (size_t e = 0; e < yayiciKonum.size(); ++e) {
          const double d2 = (f.konum(i) - yayiciKonum[e]).uzunlukKare();
          if (d2 < en) {
            en = d2;
            etiket[i] = uint8_t(e);
          }
        }
      }
    }
    if (ayar.sicaklikIzle && nA > 0 && dt > 0.0) {
      isiIletimAdimi(f, nA, dt, alasim, ayar, T, yeniT);
      std::copy(yeniT.begin(), yeniT.begin() + nA, T.begin());
    }

    // The metal's energy against what came in, every step.
    {
      double E = 0.0, G = 0.0;
      enerjiler(E, G);
      if (G > 0.0) s.enerjiOrani = std::max(s.enerjiOrani, E / G);
    }
    o.adimBasla();
    if (ayar.sicaklikIzle) std::fill(sicToplam.begin(), sicToplam.end(), 0.0f);
    if (akimIzle) {
      std::fill(akim1.begin(), akim1.end(), 255);
      std::fill(akim2.begin(), akim2.end(), 255);
      std::fill(akim1T.begin(), akim1T.end(), 0.0f);
      std::fill(akim2T.begin(), akim2T.end(), 0.0f);
      std::fill(akim1S.begin(), akim1S.end(), 0);
      std::fill(akim2S.begin(), akim2S.end(), 0);
    }
    for (uint32_t i = 0; i < nB; ++i) {
      const V3 x = f.konum(i);
      const double hiz = f.hiz(i).uzunluk();
      if (!kritik[i] && i < nA && hiz > c.vk) {
        uint32_t komsu = 0;
        f.komsular(i, komsu);
        if (komsu < ayar.komsuSiniri) kritik[i] = 1;
      }
      const int64_t h = o.ekle(x.x, x.y, x.z, hiz, T[i]);
      if (h < 0) continue;
      if (ayar.sicaklikIzle) sicToplam[h] += T[i];
      if (akimIzle) {
        const uint8_t e = etiket[i];
        if (akim1[h] == 255 || akim1[h] == e) {
          akim1[h] = e;
          akim1T[h] += T[i];
          ++akim1S[h];
        } else if (akim2[h] == 255 || akim2[h] == e) {
          akim2[h] = e;
          akim2T[h] += T[i];
          ++akim2S[h];
        }
      }
    }
    if (akimIzle)
      for (uint32_t h = 0; h < hs; ++h) {
        if (!kafes.iceriMi(h)) continue;
        const bool bul = akim2[h] != 255 && akim1S[h] > 0 && akim2S[h] > 0;
        if (bul && !bulusma[h] && akim1T[h] / akim1S[h] < Tcs && akim2T[h] / akim2S[h] < Tcs)
          s.sogukBirlesme[h] = 1;
        bulusma[h] = bul;
      }
    o.doluDurum(t, [&](uint32_t h) {
      // Spread particles: the metal spread into the cell, which may hold no particle's centre.
      if (ayar.sicaklikIzle && o.yayiliyor())
        varisT[h] = float(o.yayilanSicaklik(h));
      else if (ayar.sicaklikIzle && o.sayac(h) > 0)
        varisT[h] = sicToplam[h] / o.sayac(h);
    });
    double ort = 0.0;
    for (uint32_t i = 0; i < nB; ++i) ort += T[i];
    o.kareEkle(t, nB ? ort / nB : 0.0);
    if (s.adimSayisi % 16 == 0 && !o.ilerle(t, "SPH dolum")) {
      iptal = true;
      break;
    }
    o.alttanItiyorKoy(f.alttanItiyor());
    s.bitis = o.dur(t, f.reddedilen());
    if (s.bitis != SPH_BITIS_YOK) break;
  }
  s.bitis = kararsiz ? SPH_BITIS_KARARSIZ : bitisNedeni(iptal, static_cast<SphBitis>(s.bitis));
  s.bitisAni = t;
  if (s.adimSayisi > 0) perfSatiri(f, s.adimSayisi, 0.0, 0.0, toplamMs, true);
  // How near the metal came to the head's rule: the margin it left.
  if (basmaDenetimi.var && enYuksek > -1e300)
    std::fprintf(stderr,
                 "[perf] basma: en yuksek partikul seviyenin %+.2f mm ustunde (pay %.2f mm, d %.2f mm)\n",
                 (enYuksek - basmaDenetimi.seviye) * 1000.0, basmaDenetimi.pay * 1000.0, c.d * 1000.0);

  o.topla(
      iptal,
      [&](uint32_t h) {
        return ayar.sicaklikIzle && varisT[h] >= 0.0f ? double(varisT[h]) : ayar.dokumSicakligi;
      },
      [&](uint32_t kabuk, uint32_t komsu) { varisT[kabuk] = varisT[komsu]; });
  s.enDusukCepheSicakligi = ayar.dokumSicakligi;
  for (uint32_t h = 0; h < hs; ++h) {
    if (s.varisZamani[h] >= 0.0)
      s.enDusukCepheSicakligi = std::min(s.enDusukCepheSicakligi, s.cepheSicakligi[h]);
    else
      s.sogukBirlesme[h] = 0;
    s.sogukBirlesmeSayisi += s.sogukBirlesme[h];
  }
  enerjiler(s.mekanikEnerji, s.girenEnerji);
  s.ortalamaPartikul = s.adimSayisi > 0 ? partikulAdim / double(s.adimSayisi) : 0.0;
  s.ortalamaGecis = partikulAdim > 0.0 ? partikulGecis / partikulAdim : 0.0;
  s.partikulSayisi = f.sayi();
  s.kutle = s.partikulSayisi * f.hacim() * alasim.yogunluk;
  s.dokulenKutle = double(f.yayilmasiGereken()) * f.hacim() * alasim.yogunluk;
  for (const DokumGiris& gi : kurulum.girisler)
    if (dokenGiris(gi)) s.kurulumKutlesi += gi.kutle;
  // A run that stopped with its inlets blocked or its fill standing still would pour no more: it
  // falls short of the set-up's whole metal; one stopped by its time limit of what was due by then.
  const bool durdu = s.bitis == SPH_BITIS_TIKANDI || s.bitis == SPH_BITIS_DURDU;
  s.teslimEksik = teslimEksikMi(durdu ? std::max(s.dokulenKutle, s.kurulumKutlesi) : s.dokulenKutle, s.kutle);
  for (uint32_t i = 0; i < s.partikulSayisi; ++i)
    if (kritik[i]) {
      const V3 x = f.konum(i);
      o.isaretli(x.x, x.y, x.z);
    }
  // The 99th percentile is read off bins: never above the fastest particle.
  s.dilimHizi = std::min(s.dilimHizi, s.azamiHiz);
  if (kararsiz) {
    // No figure of a run that broke its guard stands as a result.
    s.gecerli = false;
    s.sphSonucu = false;
  }
  s.cozumSuresi = gecenSaniye(saat0);
  return s;
}

}  // namespace zerka::dokum

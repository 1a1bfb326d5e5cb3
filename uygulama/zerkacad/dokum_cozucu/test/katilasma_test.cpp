#include "zerka/dokum/katilasma.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "kafes_fikstur.h"
#include "katilasma_hazirlik.h"
#include "katilasma_karsilastir.h"
#include "zerka/cekirdek/paralel_takim.h"

namespace zerka::dokum {
namespace {

using test::doluKafes;
using test::kafesYap;

FdmAyar sabitHtc() {
  FdmAyar a;
  a.zamanaBagliHtc = 0;
  return a;
}

// Time step the solver takes for a lattice of cell edge dx (m) and interface coefficient h.
double zamanAdimi(const Alasim& a, double dx, double h, double kararlilik = 0.4) {
  return kararlilik / (6 * a.isilYayinim() / (dx * dx) + 6 * h / (a.yogunluk * a.ozgulIsi * dx));
}

TEST(Katilasma, TekHucreTopluEnerjiDengesi) {
  // One metal cell losing heat through its six faces: ρ·dx³·dH/dt = -6·dx²·h·(T - T0). Sensible
  // cooling to the liquidus, then the freezing range with the latent heat spread over it, each an
  // exponential approach to T0.
  const Alasim a = alasimAlSi7Mg();
  const Kalip k = kalipSilikaKum();
  const double dx = 0.005, Tp = 700, T0 = k.baslangicSicakligi;
  const double dT = a.likidus - a.solidus;
  const double T99 = a.likidus - 0.99 * dT;
  const double tau1 = a.yogunluk * a.ozgulIsi * dx / (6 * k.htc);
  const double tau2 = a.yogunluk * (a.ozgulIsi + a.gizliIsi / dT) * dx / (6 * k.htc);
  const double beklenen =
      tau1 * std::log((Tp - T0) / (a.likidus - T0)) + tau2 * std::log((a.likidus - T0) / (T99 - T0));
  const double dt = zamanAdimi(a, dx, k.htc);

  // Alone in a one-cell lattice, and in the middle of mould cells: the border is the mould too.
  struct Durum {
    const char* ad;
    VoxelKafes kafes;
    uint32_t hucre;
  };
  Durum durumlar[] = {
      {"tek hucre", doluKafes(1, 1, 1, 5.0), 0},
      {"kalip icinde",
       kafesYap(
           3, 3, 3, 5.0, [](int x, int y, int z) { return x == 1 && y == 1 && z == 1; }, false),
       13},
  };
  for (Durum& d : durumlar) {
    const KatilasmaSonuc s = katilasmaCoz(d.kafes, a, k, sabitHtc(), 1.0, nullptr);
    ASSERT_TRUE(s.gecerli) << d.ad;
    const double ts = s.katilasmaZamani[d.hucre];
    EXPECT_NEAR(ts, beklenen, 2 * dt + 0.01 * beklenen) << d.ad;
    EXPECT_EQ(s.sicakNoktaHucre, d.hucre);
    EXPECT_DOUBLE_EQ(s.sicakNoktaSuresi, ts);
    EXPECT_DOUBLE_EQ(s.toplamSure, ts);  // the run ends in the step the cell became solid
    EXPECT_GE(d.kafes.katiOran[d.hucre], 0.99);
    EXPECT_DOUBLE_EQ(d.kafes.sicaklik[d.hucre], s.sonSicaklik[d.hucre]);
    EXPECT_NEAR(d.kafes.sicaklik[d.hucre], a.entalpidenSicaklik(d.kafes.entalpi[d.hucre]), 1e-9);
  }
  // Mould cells keep the mould temperature and zero enthalpy and solid fraction.
  EXPECT_EQ(durumlar[1].kafes.sicaklik[0], T0);
  EXPECT_EQ(durumlar[1].kafes.entalpi[0], 0.0);
  EXPECT_EQ(durumlar[1].kafes.katiOran[0], 0.0);
}

// θ/θ0 of a slab of half-thickness 1 with Biot number Bi on both faces, at x in [-1, 1] and
// Fourier number Fo (series of the eigenvalues λ·tan λ = Bi).
double levhaCozumu(double Bi, double x, double Fo) {
  double toplam = 0.0;
  for (int n = 0; n < 60; ++n) {
    double lo = n * std::numbers::pi, hi = n * std::numbers::pi + std::numbers::pi / 2;
    for (int i = 0; i < 200; ++i) {
      const double orta = 0.5 * (lo + hi);
      (orta * std::tan(orta) < Bi ? lo : hi) = orta;
    }
    const double l = 0.5 * (lo + hi);
    toplam += 4 * std::sin(l) / (2 * l + std::sin(2 * l)) * std::cos(l * x) * std::exp(-l * l * Fo);
  }
  return toplam;
}

TEST(Katilasma, TekBoyutluLevhaAnalitikCozum) {
  // Pure conduction (no latent heat, freezing range far below) along a bar of nx cells whose two
  // ends face the mould. The four side faces of every cell lose heat at the same rate β, which in
  // the explicit scheme scales the slab's solution by (1 - β·dt) per step and stretches its time
  // to n·dt / (1 - β·dt); both are taken out before comparing with the slab's series solution.
  Alasim a;
  a.gizliIsi = 0;
  a.likidus = 10;
  a.solidus = 5;
  const int nx = 20;
  const double dx = 0.001, L = nx * dx / 2, Bi = 0.5;
  Kalip k;
  k.htc = Bi * a.iletkenlik / L;
  const double Tp = 700, T0 = k.baslangicSicakligi;
  const double dt = zamanAdimi(a, dx, k.htc);
  const double beta = 4 * k.htc / (a.yogunluk * a.ozgulIsi * dx);
  const uint32_t adimlar = static_cast<uint32_t>(0.2 * L * L / a.isilYayinim() / dt);
  FdmAyar ayar = sabitHtc();
  ayar.adimSiniri = adimlar;
  ayar.dokumSicakligi = Tp;

  VoxelKafes kafes = doluKafes(nx, 1, 1, dx * 1000);
  const KatilasmaSonuc s = katilasmaCoz(kafes, a, k, ayar, 1.0, nullptr);
  ASSERT_TRUE(s.gecerli);
  EXPECT_NEAR(s.toplamSure, adimlar * dt, 1e-9);
  const double olcek = std::pow(1 - beta * dt, adimlar);
  const double Fo = a.isilYayinim() * adimlar * dt / (1 - beta * dt) / (L * L);
  ASSERT_GT(Fo, 0.19);
  for (int i = 0; i < nx / 2; ++i) {
    const double x = ((i + 0.5) * dx - L) / L;
    const double teta = (s.sonSicaklik[i] - T0) / (Tp - T0) / olcek;
    EXPECT_NEAR(teta, levhaCozumu(Bi, x, Fo), 0.01) << "hucre " << i;
    EXPECT_DOUBLE_EQ(s.sonSicaklik[i], s.sonSicaklik[nx - 1 - i]);  // symmetric
    EXPECT_EQ(s.katilasmaZamani[i], -1.0);
  }
}

TEST(Katilasma, IsParcacigiSayisindanBagimsiz) {
  // A spherical shell of metal whose box is large enough for three threads (and whose rows have
  // mould between their metal), in a strongly cooling mould, with the linear and the Scheil
  // freezing model (each with its own row loop), the latter also with chill coefficients on a few
  // cells, and once to the end with the progress shown: the threads then meet at every progress
  // call and at the step where the last cell freezes. On eight threads the shell's slabs get two
  // steps per block; a wide, thin wedge gets slabs of four rows and one step per block, where every
  // candidate in a slab's first or last row takes its gradient across the slab's edge.
  struct Durum {
    const char* ad;
    uint8_t model;
    bool sogutucu;
    uint32_t adimSiniri;
    bool levha = false;
  };
  for (const Durum& d : {Durum{"dogrusal", 0, false, 200}, Durum{"Scheil, sogutucu", 2, true, 200},
                         Durum{"Scheil, sonuna kadar", 2, false, 1000000},
                         Durum{"ince dilimler, sogutucu", 0, true, 200, true}}) {
    std::vector<double> kesirler;
    auto coz = [&](int is) {
      omp_set_num_threads(is);
      VoxelKafes k = d.levha
                         ? kafesYap(92, 32, 92, 5.0, [](int x, int y, int) { return 92 * y <= 31 * x + 200; })
                         : kafesYap(52, 52, 52, 5.0, [](int x, int y, int z) {
                             const double r2 =
                                 (x - 25.5) * (x - 25.5) + (y - 25.5) * (y - 25.5) + (z - 24.5) * (z - 24.5);
                             return r2 >= 21 * 21 && r2 < 24 * 24;
                           });
      FdmAyar ayar;
      ayar.adimSiniri = d.adimSiniri;
      Kalip sogutucu;
      sogutucu.htc = 30000.0;
      Alasim a;
      a.gizliIsi = 5000.0;
      a.katiOranModeli = d.model;
      ayar.dokumSicakligi = 620.0;
      std::vector<double> htc(k.hucreSayisi(), 0.0);
      for (size_t c = 0; c < htc.size(); c += 7) htc[c] = 60000.0;
      kesirler.clear();
      const Ilerleme ilerleme = [&](double f, const char*) {
        kesirler.push_back(f);
        return true;
      };
      KatilasmaSonuc s = katilasmaCoz(k, a, sogutucu, ayar, 1.0, d.adimSiniri > 200 ? ilerleme : nullptr,
                                      nullptr, d.sogutucu ? &htc : nullptr);
      return std::make_pair(std::move(k), std::move(s));
    };
    const int eski = omp_get_max_threads();
    const auto [k1, s1] = coz(1);
    ASSERT_TRUE(s1.gecerli) << d.ad;
    uint32_t kati = 0, kayitli = 0;
    for (size_t c = 0; c < s1.katilasmaZamani.size(); ++c) {
      kati += s1.katilasmaZamani[c] >= 0;
      kayitli += s1.niyama[c] > 0;
    }
    ASSERT_GT(kati, 100u) << d.ad;  // the run reaches both the recording and the solid fraction somewhere
    ASSERT_GE(kayitli, kati) << d.ad;
    const size_t cagrilar = kesirler.size();
    if (d.adimSiniri > 200) {
      uint32_t metal = 0;
      for (uint32_t c = 0; c < k1.hucreSayisi(); ++c) metal += k1.metalMi(c);
      EXPECT_EQ(kati, metal) << d.ad;
      EXPECT_GT(cagrilar, 2u) << d.ad;
    }
    for (int is : {2, 3, 8}) {
      const auto [k2, s2] = coz(is);
      test::ayniKatilasma(s1, k1, s2, k2, std::string(d.ad) + ", " + std::to_string(is) + " is");
      EXPECT_EQ(kesirler.size(), cagrilar) << d.ad << ", " << is << " is";
    }
    omp_set_num_threads(eski);
  }
}

TEST(Katilasma, CozumTakimdaTekIs) {
  // A run on several threads is three jobs of the thread team whatever its length: the set-up, the
  // steps (whose threads take the slabs' blocks as they come, the progress shown from inside) and
  // the result.
  const int eski = omp_get_max_threads();
  omp_set_num_threads(4);
  katilasmaMesgulIslemciDisla(false);
  for (const uint32_t adim : {96u, 192u}) {
    VoxelKafes k = doluKafes(40, 40, 40, 2.0);
    FdmAyar ayar;
    ayar.adimSiniri = adim;
    uint32_t cagri = 0;
    const unsigned long once = takimIsSayisi();
    const KatilasmaSonuc s =
        katilasmaCoz(k, alasimAlSi7Mg(), kalipSilikaKum(), ayar, 1.0, [&](double, const char*) {
          ++cagri;
          return true;
        });
    EXPECT_EQ(takimIsSayisi() - once, 3u) << adim;
    EXPECT_TRUE(s.gecerli) << adim;
    EXPECT_EQ(cagri, adim / 32) << adim;
  }
  katilasmaMesgulIslemciDisla(true);
  omp_set_num_threads(eski);
}

TEST(Katilasma, KaroKendiIsParcacigindaKalir) {
  // A 40³ cube runs on three slabs on three threads and on eight on eight, each block a small piece
  // of work: handed to whichever thread asked, a slab moved from core to core at most blocks, its
  // rows and rings leaving the cache each time. Each thread runs its own slabs' blocks; only a block
  // its thread leaves unclaimed for long (pre-empted between two blocks) goes to another.
  const int eski = omp_get_max_threads();
  for (const int is : {3, 8}) {
    omp_set_num_threads(is);
    VoxelKafes k = doluKafes(40, 40, 40, 2.0);
    FdmAyar ayar;
    ayar.adimSiniri = 384;
    const unsigned long once = katilasmaKaroGocleri.load();
    const KatilasmaSonuc s =
        katilasmaCoz(k, alasimAlSi7Mg(), kalipSilikaKum(), ayar, 1.0, [](double, const char*) { return true; });
    ASSERT_TRUE(s.gecerli);
    // Three slabs on three threads, blocks of three steps: about 400 blocks, of which a hand-out to
    // whichever thread asks moved two in three (230 to 330 measured); taking their own first, the
    // threads moved at most 104 on two cores of a machine loaded twenty-fold. Eight slabs of one
    // step: about 3000 blocks, of which blocks handed out in order, their own first, moved half on
    // eight cores loaded ninefold.
    EXPECT_LT(katilasmaKaroGocleri.load() - once, 150u) << is << " is";
  }
  omp_set_num_threads(eski);
}

TEST(Katilasma, KucukKutuVerilenIsParcacikleriniKullanir) {
  // A box takes as many threads as its rows give each a block's worth of work; a 40³ box gets one
  // thin slab per thread on eight (it took three, whatever the threads), with blocks deep enough
  // that each has some tens of microseconds of work. Larger boxes keep their slabs and steps, and a
  // box too small to share stays on one thread.
  struct Durum {
    int satir, bx, bz, is;
    KaroPlani beklenen;
  };
  const Durum durumlar[] = {
      {40, 40, 40, 8, {8, 8, 5, 4}},     {40, 40, 40, 4, {4, 4, 10, 3}},    {40, 40, 40, 2, {2, 2, 20, 4}},
      {40, 40, 40, 1, {1, 1, 40, 4}},    {100, 100, 100, 8, {8, 8, 13, 3}}, {200, 200, 200, 8, {8, 8, 25, 4}},
      {200, 200, 200, 2, {2, 4, 50, 4}}, {200, 200, 200, 1, {1, 3, 67, 4}}, {10, 10, 10, 8, {1, 1, 10, 4}},
  };
  for (const Durum& d : durumlar) {
    const size_t px = static_cast<size_t>(d.bx) + 2 + 7;
    const KaroPlani p = katilasmaKaroPlani(d.satir, d.bx, d.bz, px, d.is);
    const std::string ad = std::to_string(d.satir) + " satir, " + std::to_string(d.is) + " is";
    EXPECT_EQ(p.is, d.beklenen.is) << ad;
    EXPECT_EQ(p.sayi, d.beklenen.sayi) << ad;
    EXPECT_EQ(p.yukseklik, d.beklenen.yukseklik) << ad;
    EXPECT_EQ(p.adim, d.beklenen.adim) << ad;
  }
}

TEST(Katilasma, OrtakBolgeIcindeTekBasinaCozer) {
  // Called inside a parallel region, a run is one thread's alone, its slabs cut for the threads it
  // might have had: the places that never join leave their slabs to it, with the same results.
  const int eski = omp_get_max_threads();
  FdmAyar ayar;
  ayar.adimSiniri = 96;
  auto coz = [&](VoxelKafes& k) {
    uint32_t cagri = 0;
    KatilasmaSonuc s = katilasmaCoz(k, alasimAlSi7Mg(), kalipSilikaKum(), ayar, 1.0, [&](double, const char*) {
      ++cagri;
      return true;
    });
    EXPECT_EQ(cagri, 3u);
    return s;
  };
  omp_set_num_threads(1);
  VoxelKafes k1 = doluKafes(40, 40, 40, 2.0);
  const KatilasmaSonuc s1 = coz(k1);
  ASSERT_TRUE(s1.gecerli);
  omp_set_num_threads(8);
  VoxelKafes k2[2] = {doluKafes(40, 40, 40, 2.0), doluKafes(40, 40, 40, 2.0)};
  KatilasmaSonuc s2[2];
#pragma omp parallel num_threads(2)
  s2[omp_get_thread_num()] = coz(k2[omp_get_thread_num()]);
  for (int i = 0; i < 2; ++i) test::ayniKatilasma(s1, k1, s2[i], k2[i], "bolge " + std::to_string(i));
  omp_set_num_threads(eski);
}

TEST(Katilasma, IlerlemedenAtilanHataCagiranaGecer) {
  // The progress is called inside the threads' common region; what it throws ends the run and
  // reaches the caller, with any number of threads.
  const int eski = omp_get_max_threads();
  for (int is : {1, 3}) {
    omp_set_num_threads(is);
    VoxelKafes k = doluKafes(40, 40, 40, 2.0);
    int cagri = 0;
    const Ilerleme ilerleme = [&](double, const char*) -> bool {
      if (++cagri == 2) throw std::runtime_error("durdur");
      return true;
    };
    EXPECT_THROW(katilasmaCoz(k, alasimAlSi7Mg(), kalipSilikaKum(), FdmAyar{}, 1.0, ilerleme),
                 std::runtime_error)
        << is << " is";
    EXPECT_EQ(cagri, 2) << is << " is";
  }
  omp_set_num_threads(eski);
}

TEST(Katilasma, ScheilTersiAlasiminkiyleAyni) {
  // The quick inverse of the Scheil model gives the alloy's own temperature bit for bit: at random
  // enthalpies, at the enthalpies of midpoints the alloy's halving meets (where the comparison is
  // a tie) and one step beside them, and at the ends of the freezing range; for partition
  // coefficients across their range and wide and narrow freezing ranges.
  std::mt19937_64 uretec(7);
  for (Alasim (*olustur)() : {alasimAlSi7Mg, alasimGG25, alasimDokumCeligi})
    for (double kc : {0.01, 0.13, 0.5, 0.99})
      for (double dT : {60.0, 2.0}) {
        Alasim a = olustur();
        a.katiOranModeli = 2;
        a.dagilimKatsayisi = kc;
        a.solidus = a.likidus - dT;
        const std::string ad = a.ad + " k=" + std::to_string(kc) + " dT=" + std::to_string(dT);
        ASSERT_TRUE(ScheilTersi::uygun(a)) << ad;
        const ScheilTersi ters(a);
        const double Hs = a.entalpi(a.solidus), Hl = a.yogunluk * (a.ozgulIsi * a.likidus + a.gizliIsi);
        std::uniform_real_distribution<double> rastgele(Hs, Hl);
        std::vector<double> H = {std::nextafter(Hs, Hl), std::nextafter(Hl, Hs)};
        for (int i = 0; i < 300; ++i) {
          const double h = rastgele(uretec);
          H.push_back(h);
          // The midpoints on the way to h, deepest levels included.
          double lo = a.solidus, hi = a.likidus;
          for (int s = 0; s < 32; ++s) {
            const double orta = 0.5 * (lo + hi), E = a.entalpi(orta);
            if (s % 3 == 0 || s > 26) H.insert(H.end(), {E, std::nextafter(E, Hs), std::nextafter(E, Hl)});
            (h > E ? lo : hi) = orta;
          }
        }
        // One by one, and side by side in groups, the last one short.
        if (H.size() % 8 == 0) H.pop_back();
        std::vector<double> T(H.size());
        ters.sicakliklar(H.data(), T.data(), static_cast<int>(H.size()));
        int farkli = 0;
        for (size_t i = 0; i < H.size(); ++i) {
          const double beklenen = a.entalpidenSicaklik(H[i]);
          farkli += ters.sicaklik(H[i]) != beklenen || T[i] != beklenen;
        }
        EXPECT_EQ(farkli, 0) << ad;
      }
  // Other models, and a freezing range too narrow to halve 32 times, keep the alloy's own inverse.
  Alasim dogrusal = alasimAlSi7Mg(), dar = alasimAlSi7Mg();
  dar.katiOranModeli = 2;
  dar.solidus = dar.likidus - 1e-6;
  EXPECT_FALSE(ScheilTersi::uygun(dogrusal));
  EXPECT_FALSE(ScheilTersi::uygun(dar));
}

VoxelKafes blok() {
  return kafesYap(8, 8, 8, 4.0,
                  [](int x, int y, int z) { return x >= 2 && x < 6 && y >= 2 && y < 6 && z >= 2 && z < 6; });
}

TEST(Katilasma, TamCozumVeSonuc) {
  VoxelKafes k = blok();
  const Alasim a = alasimAlSi7Mg();
  const KatilasmaSonuc s = katilasmaCoz(k, a, kalipSilikaKum(), FdmAyar{}, 1.0, nullptr);
  ASSERT_TRUE(s.gecerli);
  uint32_t metal = 0, dusuk = 0;
  double enKucuk = 1e30, enBuyuk = 0, enGec = -1;
  for (uint32_t c = 0; c < k.hucreSayisi(); ++c) {
    if (!k.metalMi(c)) {
      EXPECT_EQ(s.katilasmaZamani[c], -1.0);
      EXPECT_EQ(s.niyama[c], 0.0);
      EXPECT_EQ(s.sonSicaklik[c], 25.0);
      continue;
    }
    ++metal;
    EXPECT_GT(s.katilasmaZamani[c], 0.0);
    EXPECT_GE(k.katiOran[c], 0.99);
    ASSERT_GT(s.niyama[c], 0.0);
    EXPECT_GT(s.sdas[c], 0.0);
    enKucuk = std::min(enKucuk, s.niyama[c]);
    enBuyuk = std::max(enBuyuk, s.niyama[c]);
    dusuk += k.iceriMi(c) && s.niyama[c] < 1.0;  // the part's own cells, not its skin
    enGec = std::max(enGec, s.katilasmaZamani[c]);
  }
  EXPECT_EQ(metal, 4u * 4 * 4 + 6 * 16);  // core 4³ and its one-cell skin on the six faces
  EXPECT_DOUBLE_EQ(s.minNiyama, enKucuk);
  EXPECT_DOUBLE_EQ(s.maksNiyama, enBuyuk);
  EXPECT_EQ(s.esikAltiHucre, dusuk);
  EXPECT_DOUBLE_EQ(s.sicakNoktaSuresi, enGec);
  EXPECT_DOUBLE_EQ(s.toplamSure, enGec);
  // The block is symmetric: the hot spot is one of its eight centre cells, the first in index order.
  EXPECT_EQ(s.sicakNoktaHucre, k.indeks(3, 3, 3));
  EXPECT_DOUBLE_EQ(s.katilasmaZamani[k.indeks(4, 4, 4)], enGec);
}

TEST(Katilasma, SonHucreninKatilastigiAdimdaBiter) {
  // A run ends in the step in which the last cell became solid, whatever fraction counts as solid
  // and whether the progress is shown: it leaves the same lattice and result as a run limited to
  // that many steps, and one step fewer leaves cells liquid.
  const Alasim a = alasimAlSi7Mg();
  const Kalip kalip = kalipSilikaKum();
  const double dt = zamanAdimi(a, 0.004, kalip.htc);
  for (const double son : {0.5, 0.8, 0.99}) {
    for (const bool ilerlemeli : {false, true}) {
      const std::string ad = std::to_string(son) + (ilerlemeli ? " ilerlemeli" : "");
      const Ilerleme ilerleme = ilerlemeli ? Ilerleme([](double, const char*) { return true; }) : nullptr;
      FdmAyar ayar;
      ayar.katiOranSonu = son;
      VoxelKafes k = blok();
      const KatilasmaSonuc s = katilasmaCoz(k, a, kalip, ayar, 1.0, ilerleme);
      ASSERT_TRUE(s.gecerli) << ad;
      EXPECT_EQ(s.toplamSure, s.sicakNoktaSuresi) << ad;
      const uint32_t adimlar = static_cast<uint32_t>(s.toplamSure / dt + 0.5);
      ASSERT_LT(adimlar, ayar.adimSiniri) << ad;

      ayar.adimSiniri = adimlar;
      VoxelKafes kSinirli = blok();
      test::ayniKatilasma(s, k, katilasmaCoz(kSinirli, a, kalip, ayar, 1.0, ilerleme), kSinirli, ad);
      ayar.adimSiniri = adimlar - 1;
      VoxelKafes kEksik = blok();
      const KatilasmaSonuc eksik = katilasmaCoz(kEksik, a, kalip, ayar, 1.0, ilerleme);
      EXPECT_GT(std::count(eksik.katilasmaZamani.begin(), eksik.katilasmaZamani.end(), -1.0),
                std::count(s.katilasmaZamani.begin(), s.katilasmaZamani.end(), -1.0))
          << ad;
    }
  }
}

TEST(Katilasma, AdimSiniriIptalVeIlerleme) {
  const Alasim a = alasimAlSi7Mg();
  const Kalip kalip = kalipSilikaKum();
  const double dt = zamanAdimi(a, 0.004, kalip.htc);
  struct Cagri {
    double kesir;
    std::string metin;
  };
  struct Durum {
    const char* ad;
    uint32_t adimSiniri;
    int iptalCagrisi;  // the call that returns false; 0 = never
    double sure;
    size_t cagrilar;
  };
  const Durum durumlar[] = {
      {"adim siniri 64", 64, 0, 64 * dt, 2},
      {"adim siniri 70", 70, 0, 70 * dt, 2},
      {"ilk cagrida iptal", 1000, 1, 32 * dt, 1},
      {"ucuncu cagrida iptal", 1000, 3, 96 * dt, 3},
      {"adim siniri 0", 0, 0, 0.0, 0},
  };
  for (const Durum& d : durumlar) {
    VoxelKafes k = blok();
    FdmAyar ayar;
    ayar.adimSiniri = d.adimSiniri;
    std::vector<Cagri> cagrilar;
    const KatilasmaSonuc s = katilasmaCoz(k, a, kalip, ayar, 1.0, [&](double f, const char* m) {
      cagrilar.push_back({f, m});
      return static_cast<int>(cagrilar.size()) != d.iptalCagrisi;
    });
    ASSERT_TRUE(s.gecerli) << d.ad;
    EXPECT_NEAR(s.toplamSure, d.sure, 1e-12) << d.ad;
    ASSERT_EQ(cagrilar.size(), d.cagrilar) << d.ad;
    for (const Cagri& c : cagrilar) {
      EXPECT_EQ(c.metin, "Katılaşma çözülüyor");
      EXPECT_EQ(c.kesir, 0.0);  // nothing is solid this early
    }
    // Unfinished: every time -1, no hot spot, no Niyama; the result still has a value per cell.
    ASSERT_EQ(s.katilasmaZamani.size(), k.hucreSayisi()) << d.ad;
    ASSERT_EQ(s.sonSicaklik.size(), k.hucreSayisi()) << d.ad;
    for (double t : s.katilasmaZamani) EXPECT_EQ(t, -1.0);
    EXPECT_EQ(s.sicakNoktaSuresi, -1.0);
    EXPECT_EQ(s.minNiyama, 0.0);
    EXPECT_EQ(s.maksNiyama, 0.0);
    EXPECT_EQ(s.sonSicaklik, k.sicaklik);
  }

  // A full run reports a growing solid share and reaches the time the result gives.
  VoxelKafes k = blok();
  std::vector<double> kesirler;
  const KatilasmaSonuc s = katilasmaCoz(k, a, kalip, FdmAyar{}, 1.0, [&](double f, const char*) {
    kesirler.push_back(f);
    return true;
  });
  ASSERT_FALSE(kesirler.empty());
  EXPECT_TRUE(std::is_sorted(kesirler.begin(), kesirler.end()));
  EXPECT_GT(kesirler.back(), 0.5);
  EXPECT_LE(kesirler.back(), 1.0);
  EXPECT_EQ(kesirler.size(), static_cast<size_t>(s.toplamSure / dt + 0.5) / 32);
  // The progress moves before the first cell is solid: the heat given off counts too.
  double ilkKati = 1e30;
  for (double t : s.katilasmaZamani)
    if (t >= 0.0) ilkKati = std::min(ilkKati, t);
  const auto ilkHareket = std::find_if(kesirler.begin(), kesirler.end(), [](double f) { return f > 0.0; });
  ASSERT_NE(ilkHareket, kesirler.end());
  EXPECT_LT(static_cast<double>(ilkHareket - kesirler.begin() + 1) * 32 * dt, ilkKati);

  // The time limit stops the run at the first step that reaches it.
  FdmAyar ayar;
  ayar.sureSiniri = 10.5 * dt;
  VoxelKafes k2 = blok();
  EXPECT_NEAR(katilasmaCoz(k2, a, kalip, ayar, 1.0, nullptr).toplamSure, 11 * dt, 1e-12);
}

TEST(Katilasma, GirdiDurumlari) {
  const Alasim a = alasimAlSi7Mg();
  const Kalip kalip = kalipSilikaKum();
  FdmAyar birAdim;
  birAdim.adimSiniri = 1;

  // Nothing to solve: no lattice, no metal, no time step. The lattice is set to its start state
  // where it has cells.
  VoxelKafes bos;
  EXPECT_FALSE(katilasmaCoz(bos, a, kalip, FdmAyar{}, 1.0, nullptr).gecerli);
  VoxelKafes kalipSadece = kafesYap(3, 3, 3, 1.0, [](int, int, int) { return false; });
  kalipSadece.sicaklik.assign(27, 999.0);
  EXPECT_FALSE(katilasmaCoz(kalipSadece, a, kalip, FdmAyar{}, 1.0, nullptr).gecerli);
  EXPECT_EQ(kalipSadece.sicaklik, std::vector<double>(27, 25.0));
  for (double FdmAyar::*alan : {&FdmAyar::kararlilikKatsayisi, &FdmAyar::sureSiniri}) {
    FdmAyar ayar;
    ayar.*alan = 0.0;
    VoxelKafes k = blok();
    const KatilasmaSonuc s = katilasmaCoz(k, a, kalip, ayar, 1.0, nullptr);
    EXPECT_FALSE(s.gecerli);
    EXPECT_TRUE(s.katilasmaZamani.empty());
    EXPECT_EQ(k.sicaklik[k.indeks(3, 3, 3)], 700.0);
    EXPECT_EQ(k.entalpi[k.indeks(3, 3, 3)], a.entalpi(700.0));
  }

  // Filling temperatures start each cell at least at the liquidus; a vector of the wrong size is
  // ignored.
  VoxelKafes k = blok();
  const uint32_t N = k.hucreSayisi();
  std::vector<double> dolum(N, 650.0);
  dolum[k.indeks(3, 3, 3)] = 0.0;
  dolum[k.indeks(4, 3, 3)] = 500.0;
  dolum[k.indeks(3, 4, 3)] = 680.0;
  FdmAyar sifir;
  sifir.adimSiniri = 0;
  katilasmaCoz(k, a, kalip, sifir, 1.0, nullptr, &dolum);
  EXPECT_EQ(k.sicaklik[k.indeks(3, 3, 3)], 615.0);
  EXPECT_EQ(k.sicaklik[k.indeks(4, 3, 3)], 615.0);
  EXPECT_EQ(k.sicaklik[k.indeks(3, 4, 3)], 680.0);
  EXPECT_EQ(k.sicaklik[k.indeks(0, 0, 0)], 25.0);
  std::vector<double> kisa(N - 1, 650.0);
  katilasmaCoz(k, a, kalip, sifir, 1.0, nullptr, &kisa);
  EXPECT_EQ(k.sicaklik[k.indeks(3, 3, 3)], 700.0);

  // A chill coefficient anywhere shortens the step of the whole run.
  std::vector<double> htc(N, 0.0);
  htc[0] = 20000.0;  // a mould cell
  const double dt = katilasmaCoz(k, a, kalip, birAdim, 1.0, nullptr).toplamSure;
  const double dtSogutucu = katilasmaCoz(k, a, kalip, birAdim, 1.0, nullptr, nullptr, &htc).toplamSure;
  EXPECT_NEAR(dt, zamanAdimi(a, 0.004, 1000.0), 1e-15);
  EXPECT_NEAR(dtSogutucu, zamanAdimi(a, 0.004, 20000.0), 1e-15);

  // A chilled cell solidifies first; the constant coefficient is faster than the falling one;
  // an end fraction of 0.999 behaves as 0.99 and 0.5 is taken as it is.
  auto zaman = [&](const FdmAyar& ayar, const std::vector<double>* sog, uint32_t c) {
    VoxelKafes kk = blok();
    return katilasmaCoz(kk, a, kalip, ayar, 1.0, nullptr, nullptr, sog).katilasmaZamani[c];
  };
  std::vector<double> kose(N, 0.0);
  kose[k.indeks(1, 3, 3)] = 5000.0;
  EXPECT_LT(zaman(FdmAyar{}, &kose, k.indeks(1, 3, 3)), zaman(FdmAyar{}, nullptr, k.indeks(1, 3, 3)));
  EXPECT_LT(zaman(sabitHtc(), nullptr, k.indeks(3, 3, 3)), zaman(FdmAyar{}, nullptr, k.indeks(3, 3, 3)));
  FdmAyar yarim, cok;
  yarim.katiOranSonu = 0.5;
  cok.katiOranSonu = 0.9999;
  EXPECT_LT(zaman(yarim, nullptr, k.indeks(3, 3, 3)), zaman(FdmAyar{}, nullptr, k.indeks(3, 3, 3)));
  EXPECT_EQ(zaman(cok, nullptr, k.indeks(3, 3, 3)), zaman(FdmAyar{}, nullptr, k.indeks(3, 3, 3)));
}

TEST(Katilasma, EsZamanliIkiHucredeSicakNoktaKucukIndeks) {
  VoxelKafes k = doluKafes(2, 1, 1, 5.0);
  const KatilasmaSonuc s = katilasmaCoz(k, alasimAlSi7Mg(), kalipSilikaKum(), FdmAyar{}, 1.0, nullptr);
  ASSERT_TRUE(s.gecerli);
  EXPECT_EQ(s.katilasmaZamani[0], s.katilasmaZamani[1]);
  EXPECT_EQ(s.sicakNoktaHucre, 0u);
}

}  // namespace
}  // namespace zerka::dokum

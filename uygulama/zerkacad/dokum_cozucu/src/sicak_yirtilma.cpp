/*
 * Turns a finished solidification result into per-cell crack and distortion figures plus one warp
 * estimate for the whole part. A first pass over the lattice gathers, for each solidified metal
 * cell, its time in the sensitive solid-fraction range and its solidification-time difference to
 * its neighbours. The median of those times and the two material factors then scale a second pass
 * that writes the indices, so the passes cannot be merged.
 */
#include "zerka/dokum/sicak_yirtilma.h"

#include <algorithm>
#include <cmath>

namespace zerka::dokum {

// Ratio of two temperature spans: a sensitive range 40 K wide against a relaxed one of 100 K gives
// 0.4. Temperature falls as solid fraction rises, so limits given in reverse make a span negative
// and the result 0.
double clyneDaviesOrani(const Alasim& alasim, const SicakYirtilmaAyar& ayar) {
  const double pay =
      alasim.katiOrandanSicaklik(ayar.hassasBaslangic) - alasim.katiOrandanSicaklik(ayar.hassasBitis);
  const double payda =
      alasim.katiOrandanSicaklik(ayar.rahatBaslangic) - alasim.katiOrandanSicaklik(ayar.rahatBitis);
  // Written as negated comparisons so that a NaN span also ends in 0.
  if (!(pay > 0.0) || !(payda > 1e-12)) return 0.0;
  return pay / payda;
}

double rdgIntegrali(const SicakYirtilmaAyar& ayar) {
  if (!(ayar.hassasBitis > ayar.hassasBaslangic) || !(ayar.hassasBitis < 1.0)) return 0.0;
  // g is a primitive of fs²/(1 - fs)².
  auto g = [](double x) {
    const double u = 1.0 - x;
    if (u <= 1e-9) return 0.0;
    return 1.0 / u + 2.0 * std::log(u) - u;
  };
  // For limits 0.9 and 0.99 this is about 90.78 - 5.29 = 85.5; the 1/u term dominates, so the
  // upper limit largely sets the result.
  return g(ayar.hassasBitis) - g(ayar.hassasBaslangic);
}

SicakYirtilmaSonucu sicakYirtilmaHesapla(const VoxelKafes& kafes, const KatilasmaSonuc& sonuc,
                                         const Alasim& alasim, const SicakYirtilmaAyar& ayar) {
  SicakYirtilmaSonucu s;
  const uint32_t N = kafes.hucreSayisi();
  const double dTf = alasim.likidus - alasim.solidus;
  if (!kafes.gecerli() || !sonuc.gecerli || sonuc.katilasmaZamani.size() != N || sonuc.sdas.size() != N ||
      sonuc.niyama.size() != N || kafes.hucreTuru.size() != N || !(dTf > 1e-9))
    return s;

  const double dTv =
      alasim.katiOrandanSicaklik(ayar.hassasBaslangic) - alasim.katiOrandanSicaklik(ayar.hassasBitis);
  const double kappa = clyneDaviesOrani(alasim, ayar);
  const double I = rdgIntegrali(ayar);
  const double alfa = alasim.genlesmeKatsayisi();
  const double dTc = std::max(alasim.solidus - ayar.ortamSicakligi, 0.0);

  // -1 stays wherever a figure cannot be computed, which keeps it apart from a computed 0.
  s.cscIndeksi.assign(N, -1.0f);
  s.rdgIndeksi.assign(N, -1.0f);
  s.carpilmaRiski.assign(N, -1.0f);
  auto zaman = [&](uint32_t c) { return kafes.metalMi(c) ? sonuc.katilasmaZamani[c] : -1.0; };
  double tmax = 0.0;
  for (uint32_t c = 0; c < N; ++c) tmax = std::max(tmax, zaman(c));

  std::vector<double> tv(N, -1.0), d(N, -1.0);
  std::vector<double> hassasSureler;
  // The bounds start inverted, so xmax >= xmin later holds only if some cell solidified.
  uint32_t xmin = kafes.nx, xmax = 0, ymin = kafes.ny, ymax = 0, zmin = kafes.nz, zmax = 0;
  for (uint32_t k = 0; k < kafes.nz; ++k)
    for (uint32_t j = 0; j < kafes.ny; ++j)
      for (uint32_t i = 0; i < kafes.nx; ++i) {
        const uint32_t c = kafes.indeks(i, j, k);
        const double ts = zaman(c);
        if (ts < 0.0) continue;
        xmin = std::min(xmin, i), xmax = std::max(xmax, i);
        ymin = std::min(ymin, j), ymax = std::max(ymax, j);
        zmin = std::min(zmin, k), zmax = std::max(zmax, k);
        const double R = sdastanSogumaHizi(sonuc.sdas[c], alasim);
        if (R > 1e-12 && dTv > 0.0) {
          tv[c] = dTv / R;
          hassasSureler.push_back(tv[c]);
        }
        // Largest difference of solidification time to a solidified face neighbour.
        double dmax = 0.0;
        auto komsu = [&](bool var, uint32_t n) {
          // The index n may have wrapped around at a lattice edge, so it must not be used before
          // this test.
          if (!var) return;
          const double tn = zaman(n);
          if (tn >= 0.0) dmax = std::max(dmax, std::abs(ts - tn));
        };
        komsu(i > 0, c - 1);
        komsu(i + 1 < kafes.nx, c + 1);
        komsu(j > 0, c - kafes.nx);
        komsu(j + 1 < kafes.ny, c + kafes.nx);
        komsu(k > 0, c - kafes.nx * kafes.ny);
        komsu(k + 1 < kafes.nz, c + kafes.nx * kafes.ny);
        d[c] = tmax > 1e-12 ? dmax / tmax : 0.0;
      }

  double medyan = 0.0;
  if (!hassasSureler.empty()) {
    // Lower median: of four times, the second smallest.
    const size_t orta = (hassasSureler.size() - 1) / 2;
    std::nth_element(hassasSureler.begin(), hassasSureler.begin() + orta, hassasSureler.end());
    medyan = hassasSureler[orta];
  }

  double dTum = 0.0;
  for (uint32_t c = 0; c < N; ++c) {
    if (d[c] < 0.0) continue;
    dTum = std::max(dTum, d[c]);
    if (tv[c] > 0.0 && medyan > 1e-12) s.cscIndeksi[c] = static_cast<float>(kappa * tv[c] / medyan);
    // An sdas of 0 means no cooling record, so the Niyama value there is no measurement.
    if (sonuc.sdas[c] > 0.0)
      s.rdgIndeksi[c] = static_cast<float>(
          alfa * dTf * d[c] * I / std::max(sonuc.niyama[c] / ayar.niyamaReferansi, ayar.niyamaTabani));
    s.carpilmaRiski[c] = static_cast<float>(alfa * dTc * d[c]);
  }

  if (xmax >= xmin) {
    const double w = kafes.hucreBoyuM() * 1000.0;
    const double Lx = (xmax - xmin + 1) * w, Ly = (ymax - ymin + 1) * w, Lz = (zmax - zmin + 1) * w;
    const double Lmax = std::max({Lx, Ly, Lz}), Lmin = std::min({Lx, Ly, Lz});
    // Sagitta of an arc bent by a strain across the thinnest extent: 0.001 over 200 mm length and
    // 10 mm thickness gives 0.5 mm.
    if (Lmin > 1e-9) s.azamiSapma = alfa * dTc * dTum * Lmax * Lmax / (8.0 * Lmin);
  }
  s.gecerli = true;
  return s;
}

}  // namespace zerka::dokum

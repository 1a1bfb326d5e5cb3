#include "katilasma_hazirlik.h"

#include <algorithm>

namespace zerka::dokum {

bool katilasmaHazirla(VoxelKafes& kafes, const Alasim& alasim, const Kalip& kalip, const FdmAyar& ayar,
                      const std::vector<double>* dolumSicakliklari, const std::vector<double>* hucreHtc,
                      KatilasmaHazirlik& h) {
  h = KatilasmaHazirlik{};
  if (!kafes.gecerli()) return false;
  h.nx = kafes.nx;
  h.ny = kafes.ny;
  h.nz = kafes.nz;
  h.N = kafes.hucreSayisi();
  h.dx = kafes.hucreBoyuM();
  h.T0 = kalip.baslangicSicakligi;
  const uint32_t N = h.N;
  if (dolumSicakliklari && dolumSicakliklari->size() != N) dolumSicakliklari = nullptr;
  if (hucreHtc && hucreHtc->size() != N) hucreHtc = nullptr;
  h.hucreHtc = hucreHtc;

  // The per-cell vectors may be short after a failed layout: a run always starts from full ones.
  kafes.sicaklik.resize(N);
  kafes.entalpi.resize(N);
  kafes.katiOran.resize(N);
  kafes.hucreTuru.resize(N, HUCRE_KALIP);
  for (uint32_t c = 0; c < N; ++c) {
    if (kafes.metalMi(c)) {
      const double T =
          dolumSicakliklari ? std::max((*dolumSicakliklari)[c], alasim.likidus) : ayar.dokumSicakligi;
      kafes.sicaklik[c] = T;
      kafes.entalpi[c] = alasim.entalpi(T);
      kafes.katiOran[c] = alasim.katiOran(T);
      ++h.metalSayisi;
    } else {
      kafes.sicaklik[c] = h.T0;
      kafes.entalpi[c] = 0.0;
      kafes.katiOran[c] = 0.0;
    }
  }
  if (h.metalSayisi == 0) return false;

  double hmax = kalip.htc;
  if (hucreHtc)
    for (double v : *hucreHtc) hmax = std::max(hmax, v);
  const double rhoCp = alasim.yogunluk * alasim.ozgulIsi;
  const double oran = 6.0 * alasim.isilYayinim() / (h.dx * h.dx) + 6.0 * hmax / (rhoCp * h.dx);
  h.dt = std::min(ayar.kararlilikKatsayisi / std::max(oran, 1e-12), ayar.sureSiniri);
  h.fsSon = std::min(ayar.katiOranSonu, 0.99);
  return h.dt > 0.0 && std::isfinite(h.dt);
}

void sonucuBoyutlandir(KatilasmaSonuc& s, uint32_t N) {
  s.katilasmaZamani.assign(N, -1.0);
  s.sonSicaklik.assign(N, 0.0);
}

}  // namespace zerka::dokum

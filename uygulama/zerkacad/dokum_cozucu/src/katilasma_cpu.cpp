// The CPU solidification. One fused pass per step reads the previous temperatures from a padded
// copy of the lattice (a one-cell border of mould temperature, so no neighbour test is needed),
// updates enthalpy, temperature and solid fraction of every metal cell and writes the new
// temperatures into the other padded buffer. Metal cells are visited as runs along x; the number
// of non-metal faces of each cell is fixed for the run, so the inner loop has no test on cell
// kinds. A second pass records gradient and cooling rate only in the z-layers where some cell
// passed the recording fraction. The solid fraction is not stored per step (it follows from the
// temperature), only once at the end, and whether a cell's solidification time is set is a bit of
// its one-byte state, so a step moves as few bytes per cell as it can.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "katilasma_hazirlik.h"
#include "zerka/dokum/katilasma.h"

namespace zerka::dokum {

namespace {

// Enthalpy to temperature and solid fraction of the linear models in multiplications only: the
// three regimes of the inverse are straight lines in H.
struct DogrusalFaz {
  double Hs, Hl;          // enthalpy at the solidus and at the liquidus
  double kKati, bSivi;    // solid: T = H·kKati; liquid: T = H·kKati - bSivi
  double kBolge, bBolge;  // freezing range: T = H·kBolge + bBolge
  double TL, TS, birDT;

  explicit DogrusalFaz(const Alasim& a) {
    const double dT = a.likidus - a.solidus;
    Hs = a.yogunluk * a.ozgulIsi * a.solidus;
    Hl = a.yogunluk * (a.ozgulIsi * a.likidus + a.gizliIsi);
    kKati = 1.0 / (a.yogunluk * a.ozgulIsi);
    bSivi = a.gizliIsi / a.ozgulIsi;
    const double cpEtkin = a.ozgulIsi + a.gizliIsi / dT;
    kBolge = 1.0 / (a.yogunluk * cpEtkin);
    bBolge = a.gizliIsi * a.solidus / dT / cpEtkin;
    TL = a.likidus;
    TS = a.solidus;
    birDT = 1.0 / dT;
  }
  static bool uygun(const Alasim& a) { return a.katiOranModeli <= 1 && a.likidus - a.solidus > 1e-9; }

  double sicaklik(double H) const {
    if (H <= Hs) return H * kKati;
    if (H >= Hl) return H * kKati - bSivi;
    return H * kBolge + bBolge;
  }
  double katiOran(double T) const {
    if (T <= TS) return 1.0;
    if (T >= TL) return 0.0;
    return std::clamp((TL - T) * birDT, 0.0, 1.0);
  }
};

// Any model through the alloy's own functions (Scheil, or no freezing range).
struct GenelFaz {
  const Alasim& a;
  double sicaklik(double H) const { return a.entalpidenSicaklik(H); }
  double katiOran(double T) const { return a.katiOran(T); }
};

// State byte of a metal cell: recording (0 not yet, 1 candidate this step, 2 recorded) in the low
// bits, and whether the cell's solidification time is set.
constexpr uint8_t KAYIT_DURUMU = 3, KAYIT_ADAY = 1, KAYIT_TAMAM = 2, KATI_ZAMANI = 4;

// A run of metal cells along x: lattice index and padded index of its first cell, and its length.
struct Dizi {
  uint32_t hucre, dolgu, uzunluk;
};

class CpuKatilasma {
 public:
  CpuKatilasma(VoxelKafes& kafes, const Alasim& alasim, const Kalip& kalip, const FdmAyar& ayar,
               const KatilasmaHazirlik& h)
      : kafes_(kafes), a_(alasim), kalip_(kalip), ayar_(ayar), h_(h) {
    px_ = h.nx + 2;
    pxy_ = static_cast<size_t>(px_) * (h.ny + 2);
    dizilerKur();
  }

  void coz(KatilasmaSonuc& s, double niyamaEsigi, const Ilerleme& ilerleme);

 private:
  size_t dolgu(uint32_t i, uint32_t j, uint32_t k) const { return (i + 1) + px_ * (j + 1) + pxy_ * (k + 1); }
  void dizilerKur();
  template <bool Sogutucu, class Faz>
  uint32_t adim(double t, double ht, const Faz& faz, double* katilasmaZamani, uint32_t& adaylar);
  void kaydet(const double* yeniT, const double* eskiT);
  double isiOrani() const;
  template <class Faz>
  void katiOranYaz(const Faz& faz);
  uint32_t adimAt(double t, double ht, double* ts, uint32_t& adaylar) {
    if (DogrusalFaz::uygun(a_)) {
      const DogrusalFaz faz(a_);
      return h_.hucreHtc ? adim<true>(t, ht, faz, ts, adaylar) : adim<false>(t, ht, faz, ts, adaylar);
    }
    const GenelFaz faz{a_};
    return h_.hucreHtc ? adim<true>(t, ht, faz, ts, adaylar) : adim<false>(t, ht, faz, ts, adaylar);
  }

  VoxelKafes& kafes_;
  const Alasim a_;  // a local copy: the inner loop may keep its fields in registers
  const Kalip& kalip_;
  const FdmAyar& ayar_;
  const KatilasmaHazirlik h_;
  uint32_t px_ = 0;
  size_t pxy_ = 0;
  bool paralel_ = false;

  std::vector<Dizi> diziler_;
  std::vector<uint32_t> katmanBas_;   // runs of layer k: diziler_[katmanBas_[k] .. katmanBas_[k + 1])
  std::vector<uint8_t> disYuz_;       // faces of a metal cell towards mould or the border
  std::vector<double> Ta_, Tb_;       // padded temperatures, previous and next
  std::vector<double> T0_;            // padded start temperatures, for the progress
  std::vector<double> G_, R_;         // recorded gradient (K/mm) and cooling rate (K/s)
  std::vector<uint8_t> kayit_;        // KAYIT_* and KATI_ZAMANI bits
  std::vector<uint32_t> katmanAday_;  // candidates per layer found by the last step
};

void CpuKatilasma::dizilerKur() {
  const uint32_t nx = h_.nx, ny = h_.ny, nz = h_.nz;
  paralel_ = h_.N > PARALEL_ESIK;
  disYuz_.assign(h_.N, 0);
  katmanBas_.assign(nz + 1, 0);
  Ta_.assign(pxy_ * (nz + 2), h_.T0);
  for (uint32_t k = 0; k < nz; ++k) {
    for (uint32_t j = 0; j < ny; ++j) {
      uint32_t i = 0;
      while (i < nx) {
        const uint32_t c = kafes_.indeks(i, j, k);
        if (!kafes_.metalMi(c)) {
          ++i;
          continue;
        }
        const Dizi d{c, static_cast<uint32_t>(dolgu(i, j, k)), 0};
        uint32_t n = 0;
        while (i < nx && kafes_.metalMi(kafes_.indeks(i, j, k))) {
          const uint32_t e = kafes_.indeks(i, j, k);
          auto metal = [&](int64_t di, int64_t dj, int64_t dk) {
            const int64_t a = i + di, b = j + dj, z = k + dk;
            if (a < 0 || b < 0 || z < 0 || a >= nx || b >= ny || z >= nz) return false;
            return kafes_.metalMi(kafes_.indeks(a, b, z));
          };
          disYuz_[e] = !metal(-1, 0, 0) + !metal(1, 0, 0) + !metal(0, -1, 0) + !metal(0, 1, 0) +
                       !metal(0, 0, -1) + !metal(0, 0, 1);
          Ta_[dolgu(i, j, k)] = kafes_.sicaklik[e];
          ++i;
          ++n;
        }
        diziler_.push_back({d.hucre, d.dolgu, n});
      }
    }
    katmanBas_[k + 1] = static_cast<uint32_t>(diziler_.size());
  }
  Tb_ = Ta_;
  G_.assign(h_.N, 0.0);
  R_.assign(h_.N, 0.0);
  kayit_.assign(h_.N, 0);
  katmanAday_.assign(nz, 0);
}

// One step of every metal cell; returns the cells that became solid. Candidates for recording
// are marked 1 and counted per layer and in all.
template <bool Sogutucu, class Faz>
uint32_t CpuKatilasma::adim(double t, double ht, const Faz& faz, double* katilasmaZamani, uint32_t& adaylar) {
  const Alasim& a = a_;
  const double* __restrict T = Ta_.data();
  double* __restrict Ty = Tb_.data();
  double* __restrict H = kafes_.entalpi.data();
  uint8_t* __restrict kayit = kayit_.data();
  const uint8_t* __restrict dis = disYuz_.data();
  const double* __restrict hh = Sogutucu ? h_.hucreHtc->data() : nullptr;
  const Dizi* diziler = diziler_.data();
  const uint32_t* katmanBas = katmanBas_.data();
  uint32_t* katmanAday = katmanAday_.data();
  const int nz = static_cast<int>(h_.nz);
  const ptrdiff_t sx = 1, sy = px_, sz = static_cast<ptrdiff_t>(pxy_);
  const double T0 = h_.T0, dt = h_.dt, fsSon = h_.fsSon, tSon = t + dt;
  const double kDx2 = a.iletkenlik / (h_.dx * h_.dx), birDx = 1.0 / h_.dx;
  uint32_t yeniKati = 0, tumAday = 0;

#pragma omp parallel for schedule(static) reduction(+ : yeniKati, tumAday) if (paralel_)
  for (int k = 0; k < nz; ++k) {
    uint32_t aday = 0;
    for (uint32_t d = katmanBas[k]; d < katmanBas[k + 1]; ++d) {
      const uint32_t c0 = diziler[d].hucre;
      const size_t p0 = diziler[d].dolgu;
      const uint32_t n = diziler[d].uzunluk;
      for (uint32_t q = 0; q < n; ++q) {
        const uint32_t c = c0 + q;
        const size_t p = p0 + q;
        const double Tc = T[p];
        const double sogumaFarki = Tc - T0;
        // Faces towards mould cells read the mould temperature from the padded field; their
        // (T0 - Tc) terms are taken out again, so only metal neighbours conduct.
        const double toplam = (T[p - sx] - Tc) + (T[p + sx] - Tc) + (T[p - sy] - Tc) + (T[p + sy] - Tc) +
                              (T[p - sz] - Tc) + (T[p + sz] - Tc);
        const double disSay = dis[c];
        const double iletim = toplam + disSay * sogumaFarki;
        double hc = ht;
        if constexpr (Sogutucu) hc = hh[c] > 0.0 ? hh[c] : ht;
        const double Hy = H[c] + dt * (kDx2 * iletim - hc * disSay * sogumaFarki * birDx);
        const double Ty_ = faz.sicaklik(Hy);
        const double f = faz.katiOran(Ty_);
        H[c] = Hy;
        Ty[p] = Ty_;
        if (f >= fsSon && !(kayit[c] & KATI_ZAMANI)) {
          katilasmaZamani[c] = tSon;
          kayit[c] |= KATI_ZAMANI;
          ++yeniKati;
        }
        if (f >= KAYIT_KATI_ORANI && (kayit[c] & KAYIT_DURUMU) == 0) {
          kayit[c] |= KAYIT_ADAY;
          ++aday;
        }
      }
    }
    katmanAday[k] = aday;
    tumAday += aday;
  }
  adaylar = tumAday;
  return yeniKati;
}

// The solid fraction of every metal cell from its temperature, as the last step computed it.
template <class Faz>
void CpuKatilasma::katiOranYaz(const Faz& faz) {
#pragma omp parallel for schedule(static) if (paralel_)
  for (int k = 0; k < static_cast<int>(h_.nz); ++k)
    for (uint32_t d = katmanBas_[k]; d < katmanBas_[k + 1]; ++d)
      for (uint32_t q = 0; q < diziler_[d].uzunluk; ++q)
        kafes_.katiOran[diziler_[d].hucre + q] = faz.katiOran(Ta_[diziler_[d].dolgu + q]);
}

// Gradient and cooling rate of the candidates of the last step, from the new temperatures. A
// neighbour beyond the lattice counts with the cell's own temperature, a mould cell with the
// mould's.
void CpuKatilasma::kaydet(const double* yeniT, const double* eskiT) {
  const uint32_t nx = h_.nx, ny = h_.ny, nz = h_.nz;
  const double ikiDxMm = 2.0 * h_.dx * 1000.0;
  const double dt = h_.dt;
#pragma omp parallel for schedule(static) if (paralel_)
  for (int k = 0; k < static_cast<int>(nz); ++k) {
    if (katmanAday_[k] == 0) continue;
    for (uint32_t d = katmanBas_[k]; d < katmanBas_[k + 1]; ++d) {
      const Dizi& dz = diziler_[d];
      const uint32_t j = (dz.hucre / nx) % ny;
      const uint32_t i0 = dz.hucre % nx;
      for (uint32_t q = 0; q < dz.uzunluk; ++q) {
        const uint32_t c = dz.hucre + q;
        if ((kayit_[c] & KAYIT_DURUMU) != KAYIT_ADAY) continue;
        const uint32_t i = i0 + q;
        const size_t p = dz.dolgu + q;
        const double Tc = yeniT[p];
        auto fark = [&](bool altVar, bool ustVar, size_t adim) {
          const double alt = altVar ? yeniT[p - adim] : Tc;
          const double ust = ustVar ? yeniT[p + adim] : Tc;
          return ust - alt;
        };
        const double gx = fark(i > 0, i + 1 < nx, 1);
        const double gy = fark(j > 0, j + 1 < ny, px_);
        const double gz = fark(k > 0, static_cast<uint32_t>(k) + 1 < nz, pxy_);
        G_[c] = std::sqrt(gx * gx + gy * gy + gz * gz) / ikiDxMm;
        R_[c] = std::max(std::abs(Tc - eskiT[p]) / dt, 1e-9);
        kayit_[c] = static_cast<uint8_t>((kayit_[c] & ~KAYIT_DURUMU) | KAYIT_TAMAM);
      }
    }
  }
}

// Share of the heat that the metal gives off until it is solid (sensible heat down to the solidus
// and latent heat) that has already left it. It rises from the first step, where the count of solid
// cells stays at zero until the first cell freezes, which on a fine lattice takes a long while.
double CpuKatilasma::isiOrani() const {
  const double c = a_.ozgulIsi, L = a_.gizliIsi, TS = a_.solidus;
  double verilen = 0.0, toplam = 0.0;
#pragma omp parallel for schedule(static) reduction(+ : verilen, toplam) if (paralel_)
  for (uint32_t k = 0; k < h_.nz; ++k)
    for (uint32_t d = katmanBas_[k]; d < katmanBas_[k + 1]; ++d)
      for (uint32_t q = 0; q < diziler_[d].uzunluk; ++q) {
        const size_t p = diziler_[d].dolgu + q;
        const double T0 = std::max(T0_[p], TS), T = Ta_[p];
        toplam += c * (T0 - TS) + L;
        verilen += c * (T0 - std::max(std::min(T, T0), TS)) + L * a_.katiOran(T);
      }
  return toplam > 0.0 ? std::clamp(verilen / toplam, 0.0, 1.0) : 0.0;
}

void CpuKatilasma::coz(KatilasmaSonuc& s, double niyamaEsigi, const Ilerleme& ilerleme) {
  if (ilerleme) T0_ = Ta_;
  double* ts = s.katilasmaZamani.data();
  double t = 0.0;
  uint32_t adimNo = 0, kati = 0;
  double isi = 0.0;
  while (adimNo < ayar_.adimSiniri && t < ayar_.sureSiniri) {
    const double ht = ayar_.zamanaBagliHtc ? kalip_.etkinHtc(t) : kalip_.htc;
    uint32_t adaylar = 0;
    kati += adimAt(t, ht, ts, adaylar);
    std::swap(Ta_, Tb_);  // Ta_ now holds the new temperatures, Tb_ those before the step
    // Only steps in which some cell reached the recording fraction record anything.
    if (adaylar > 0) kaydet(Ta_.data(), Tb_.data());
    t += h_.dt;
    ++adimNo;
    // The shown progress is the larger of the solid cells' share and the heat given off (held
    // below 1 until the last cell is solid).
    if (ilerleme && adimNo % 32 == 0) {
      if (adimNo % 256 == 0) isi = std::max(isi, isiOrani());
      if (!ilerleme(std::clamp(std::max(static_cast<double>(kati) / h_.metalSayisi, 0.99 * isi), 0.0, 1.0),
                    "Katılaşma çözülüyor"))
        break;
    }
    if (kati >= h_.metalSayisi) break;
  }

  // Temperatures and solid fractions of the metal cells back into the lattice; mould cells kept
  // their start values, and without a step the solid fractions are those of the start.
  for (uint32_t k = 0; k < h_.nz; ++k)
    for (uint32_t d = katmanBas_[k]; d < katmanBas_[k + 1]; ++d)
      for (uint32_t q = 0; q < diziler_[d].uzunluk; ++q)
        kafes_.sicaklik[diziler_[d].hucre + q] = Ta_[diziler_[d].dolgu + q];
  if (adimNo > 0) {
    if (DogrusalFaz::uygun(a_))
      katiOranYaz(DogrusalFaz(a_));
    else
      katiOranYaz(GenelFaz{a_});
  }
  sonucuTopla(
      kafes_, a_, niyamaEsigi, t, [&](uint32_t c) { return G_[c]; }, [&](uint32_t c) { return R_[c]; },
      [&](uint32_t c) { return (kayit_[c] & KAYIT_DURUMU) == KAYIT_TAMAM; }, s);
}

}  // namespace

KatilasmaSonuc katilasmaCoz(VoxelKafes& kafes, const Alasim& alasim, const Kalip& kalip, const FdmAyar& ayar,
                            double niyamaEsigi, Ilerleme ilerleme,
                            const std::vector<double>* dolumSicakliklari,
                            const std::vector<double>* hucreHtc) {
  KatilasmaSonuc s;
  KatilasmaHazirlik h;
  if (!katilasmaHazirla(kafes, alasim, kalip, ayar, dolumSicakliklari, hucreHtc, h)) return s;
  sonucuBoyutlandir(s, h.N);
  CpuKatilasma cozucu(kafes, alasim, kalip, ayar, h);
  cozucu.coz(s, niyamaEsigi, ilerleme);
  return s;
}

}  // namespace zerka::dokum

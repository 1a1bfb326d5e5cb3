#pragma once
// What the CPU and GPU solidification share: the start state of the lattice with the fixed time
// step, and the assembly of the result from the recorded gradients and cooling rates.
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "zerka/dokum/fdm_ayar.h"
#include "zerka/dokum/katilasma_sonuc.h"
#include "zerka/dokum/malzeme.h"
#include "zerka/dokum/voxel_kafes.h"

namespace zerka::dokum {

inline constexpr double KAYIT_KATI_ORANI = 0.7;  // solid fraction where G and Ṙ are recorded
inline constexpr uint32_t PARALEL_ESIK = 20000;  // larger lattices run the loops in parallel

// Blocks of the CPU solver's slabs that ran on another thread than the slab's block before, over every
// run since the program started: how the tests see that a slab stays on its thread.
inline std::atomic<unsigned long> katilasmaKaroGocleri{0};

// How the CPU solver cuts the metal's box into slabs of rows along y: `sayi` slabs of `yukseklik`
// rows (the last one may have fewer) on `is` threads, `adim` steps per block.
struct KaroPlani {
  int is = 1, sayi = 1, yukseklik = 1, adim = 1;
};
// The plan for a box of `satir` rows of bx·bz cells (rows px cells apart in memory) on at most
// enCokIs threads.
KaroPlani katilasmaKaroPlani(int satir, int bx, int bz, size_t px, int enCokIs);

// Whether a run leaves out the processors other programs keep busy when it starts (on by default).
// Tests that count the thread team's jobs turn it off, so that a busy machine does not shrink the
// run to one thread.
void katilasmaMesgulIslemciDisla(bool disla);

struct KatilasmaHazirlik {
  uint32_t nx = 0, ny = 0, nz = 0, N = 0;
  double dx = 0.0;     // cell edge, m
  double dt = 0.0;     // fixed time step, s
  double T0 = 0.0;     // mould temperature, °C
  double fsSon = 0.0;  // solid fraction that counts as solid
  uint32_t metalSayisi = 0;
  const std::vector<double>* hucreHtc = nullptr;  // null unless it has one entry per cell
};

// Sets the lattice's start state (metal at the pour or filling temperature, mould at its initial
// temperature) and computes the time step. False when there is no metal cell or the step is not
// positive and finite; the lattice is then already in its start state.
bool katilasmaHazirla(VoxelKafes& kafes, const Alasim& alasim, const Kalip& kalip, const FdmAyar& ayar,
                      const std::vector<double>* dolumSicakliklari, const std::vector<double>* hucreHtc,
                      KatilasmaHazirlik& h);

// The alloy's own enthalpy-to-temperature inverse of the Scheil model, bit for bit, without most of
// its solid-fraction evaluations. The inverse halves the freezing range 32 times, comparing H with
// the enthalpy at each midpoint. The midpoints of the first levels are the same for every H: their
// enthalpies are kept in a table. Deeper down, a cubic through the cell of the last table level
// bounds the enthalpy within a tolerance that covers the cubic's error and the rounding of the
// alloy's own evaluation; only a midpoint whose enthalpy lies within it of H is evaluated exactly.
class ScheilTersi {
 public:
  // False when the alloy is not the Scheil model or its freezing range is too narrow for the
  // midpoints to be apart: the alloy's own inverse is used then.
  static bool uygun(const Alasim& a);
  explicit ScheilTersi(const Alasim& a);
  // The temperature of an enthalpy strictly between the solidus's and the liquidus's, as
  // Alasim::entalpidenSicaklik gives it.
  double sicaklik(double H) const;
  // The same for n enthalpies: T[i] of H[i]. Several go through the halving side by side, so their
  // steps overlap.
  void sicakliklar(const double* H, double* T, int n) const;

 private:
  static constexpr int TABLO_SEVIYESI = 12;
  struct Hucre {
    double alt, ust;        // the cell's ends
    double c0, c1, c2, c3;  // 1 - fs on the cell, a cubic in (T - alt)
    double tolerans;        // of the enthalpy from the cubic, J/m³
  };
  Alasim a_;
  std::vector<double> dugum_;  // enthalpy at the table's midpoints, level by level from index 1
  std::vector<Hucre> hucre_;   // the cells below the table's last level, lowest first
};

// The per-cell vectors a run fills as it goes: every solidification time -1, final temperatures 0.
void sonucuBoyutlandir(KatilasmaSonuc& s, uint32_t N);

// Final temperatures, hot spot, total time, Niyama and SDAS from the state reached at time t.
// G(c) (K/mm), R(c) (K/s) and kayitli(c) give what the run recorded per cell.
template <class GFn, class RFn, class KayitFn>
void sonucuTopla(const VoxelKafes& kafes, const Alasim& alasim, double niyamaEsigi, double t, GFn G, RFn R,
                 KayitFn kayitli, KatilasmaSonuc& s) {
  const uint32_t N = kafes.hucreSayisi();
  s.niyama.assign(N, 0.0);
  s.sdas.assign(N, 0.0);
  s.minNiyama = 1e30;
  s.maksNiyama = 0.0;
  s.toplamSure = t;
  s.sicakNoktaSuresi = -1.0;
  s.sicakNoktaHucre = 0;
  s.esikAltiHucre = 0;
  bool kayitVar = false;
  for (uint32_t c = 0; c < N; ++c) {
    s.sonSicaklik[c] = kafes.sicaklik[c];
    if (!kafes.metalMi(c)) continue;
    const double ts = s.katilasmaZamani[c];
    if (ts > s.sicakNoktaSuresi) {
      s.sicakNoktaSuresi = ts;
      s.sicakNoktaHucre = c;
    }
    if (ts > s.toplamSure) s.toplamSure = ts;
    if (!kayitli(c)) continue;
    const double r = std::max(static_cast<double>(R(c)), 1e-9);
    const double ny = static_cast<double>(G(c)) / std::sqrt(r);
    s.niyama[c] = ny;
    s.minNiyama = std::min(s.minNiyama, ny);
    s.maksNiyama = std::max(s.maksNiyama, ny);
    // Counted over the part's own cells, as the porosity estimate counts its volume.
    if (niyamaEsigi > ny && kafes.iceriMi(c)) ++s.esikAltiHucre;
    s.sdas[c] = alasim.sdasKatsayisi * std::pow(r, -1.0 / 3.0) * 1e6;
    kayitVar = true;
  }
  if (!kayitVar) s.minNiyama = s.maksNiyama = 0.0;
  s.gecerli = true;
}

}  // namespace zerka::dokum

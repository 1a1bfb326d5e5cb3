// Milestones of a simulation's filling and solidification results for the playback strips.
#include <algorithm>
#include <cmath>

#include "zerka/dokum/dokum_sistemi.h"

namespace zerka {

namespace {

constexpr double ORANLAR[4] = {0.25, 0.5, 0.75, 1.0};

uint64_t nesil(const std::unordered_map<VarlikId, uint64_t>& harita, VarlikId sim) {
  auto it = harita.find(sim);
  return it == harita.end() ? 0 : it->second;
}

// Needs n > 0, since n - 1 would wrap. With n = 4 the four shares give 1, 2, 3 and 4, the last
// clamped to 3.
size_t siraIndeksi(double oran, size_t n) {
  return std::min(static_cast<size_t>(std::floor(oran * static_cast<double>(n))), n - 1);
}

}  // namespace

// Refreshes the filling and solidification halves independently, each only when its result is
// valid and new; an invalid result leaves the earlier milestones in place.
DokumZamanCizelgesi& DokumSistemi::zamanCizelgesi(dokum::DokumSimulasyonu& s) {
  const VarlikId sim = s.varlik();
  DokumZamanCizelgesi& z = zamanCizelgeleri[sim];

  const dokum::DolumSonuc& d = s.dolum;
  const uint64_t dolumNesli = nesil(dolumNesilleri, sim);
  // The generation counter catches a new result whose total time equals the last one.
  if (d.gecerli && (d.dolumSuresi != z.dolumAnahtari || dolumNesli != z.dolumNesli)) {
    z.dolumAnahtari = d.dolumSuresi;
    z.dolumNesli = dolumNesli;
    // -1 stands for "no milestone" and remains wherever the order or the arrival times give no
    // value.
    std::fill(std::begin(z.dolumAnlari), std::end(z.dolumAnlari), -1.0);
    const size_t n = d.dolumSirasi.size();
    if (n > 0 && !d.varisZamani.empty())
      for (int j = 0; j < 4; ++j) {
        const uint32_t hucre = d.dolumSirasi[siraIndeksi(ORANLAR[j], n)];
        if (hucre < d.varisZamani.size()) z.dolumAnlari[j] = d.varisZamani[hucre];
      }
    z.sonHavaAni = -1.0;
    if (const dokum::HavaAnalizi* h = havaAnalizi(sim))
      for (const dokum::HavaBolgesi& b : h->gecBolgeler)
        if (b.zaman >= 0.0 && (z.sonHavaAni < 0.0 || b.zaman < z.sonHavaAni)) z.sonHavaAni = b.zaman;
  }

  const dokum::KatilasmaSonuc& k = s.katilasma;
  const uint64_t katilasmaNesli = nesil(katilasmaNesilleri, sim);
  if (k.gecerli && (k.toplamSure != z.katilasmaAnahtari || katilasmaNesli != z.katilasmaNesli)) {
    z.katilasmaAnahtari = k.toplamSure;
    z.katilasmaNesli = katilasmaNesli;
    z.siraliKatilasma.clear();
    // Times at or below zero are dropped, or they would shift the shares and the start.
    for (double t : k.katilasmaZamani)
      if (t > 0.0) z.siraliKatilasma.push_back(t);
    z.katilasmaBaslangici = -1.0;
    std::fill(std::begin(z.katilasmaAnlari), std::end(z.katilasmaAnlari), -1.0);
    if (!z.siraliKatilasma.empty()) {
      std::sort(z.siraliKatilasma.begin(), z.siraliKatilasma.end());
      const size_t n = z.siraliKatilasma.size();
      z.katilasmaBaslangici = z.siraliKatilasma.front();
      // Sorting turns each share into an index: times 8, 2, 6, 4 give milestones 4, 6, 8 and 8.
      for (int j = 0; j < 4; ++j) z.katilasmaAnlari[j] = z.siraliKatilasma[siraIndeksi(ORANLAR[j], n)];
    }
  }
  return z;
}

}  // namespace zerka

// The particle fluid. Divergence-free SPH in volume form: densities are carried relative to the
// rest density, V = m / ρ0 is a particle's rest volume and a wall particle b weighs with its
// boundary volume V_b = 1 / Σ_k W(x_b - x_k) over its wall neighbours. Both solvers are Jacobi
// iterations on stiffness values κ: first every particle's κ, then every velocity from its own
// and its neighbours' κ, so no loop reads what another writes.
#include "zerka/dokum/akiskan.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "akiskan_toplam.h"
#include "zerka/cekirdek/paralel_takim.h"

namespace zerka::akiskan {

namespace {

// Particles per block of the neighbour storage and of every sum: a fixed grouping, independent of
// the thread count, small enough to spread over the cores.
constexpr uint32_t BLOK = 1024;
// Cells per stretch of the grid's running sums on several threads.
constexpr size_t TOPLAM_PARCASI = 16384;
// Grid cells per support radius h, the most cell rows a search within h can visit, and the bounds
// of their runs.
constexpr int IZGARA_BOLUM = 2;
constexpr int SATIR_SAYISI = (2 * IZGARA_BOLUM + 2) * (2 * IZGARA_BOLUM + 2);
constexpr int SATIR_AZAMI = 2 * SATIR_SAYISI;
// Share of the last solve's stiffness a warm-started solve begins with (all of it overshoots
// where the flow is changing).
constexpr double ILIK = 0.5;

// This thread's next phase in the step's job (see Akiskan::evre).
thread_local size_t tEvreNo = 0;

// Steps of a spacing over which an inlet looks downstream for a spot at rest density (see yay).
constexpr int YAYIM_KAYDIRMA = 4;
// Relative density up to which an inlet places a particle, and leaves the particles around it:
// rest, with the little compression a particle on a resting pool or beside the wall gives. A
// particle placed denser is pushed out by the density solver within a step with more energy than
// the pour brought (30 % gave twice the pour's free-fall speed; 10 % still more than 1.5 times
// it); an inlet fed from the side or from below placed particles up to 1.3 times rest density
// beside the runner's walls and drove the metal up the feeders.
constexpr double YAYIM_SIKISMA = 1.05;
// The least fluid share of its density (see kuvvetler) an upward inlet's push on a particle is
// divided by. With 0.5 a cup with a 6 mm floor at 4 mm cells had 0.80 of its metal in by 2 s and a
// flange 10 mm thick at 7.5 mm cells 0.98 with 14 cells under its level dry; with 0.4 0.88 and
// 0.99 with 2 dry; with 0.3 the flange fills, the cup by 2.3 s.
constexpr double ITME_AKISKAN_PAYI_ASGARI = 0.3;
// An inlet pouring from above (yukaridanDoker) lands its stream on a pool that has risen over it,
// searched for up its axis in quarter spacings up to this many.
constexpr int YUKARI_ARAMA = 4 * 256;
// A covered inlet (see Yayici) pushes the metal at its face once the metal holds this many of its
// disc's layers: the push opens a gap a layer deep before metal goes in, and that layer's flow work
// must be small against what came in (in a thin wheel the pool covered the inlet within 17 steps,
// and the push then left the metal with 1.08 times what the few particles in had brought).
constexpr uint32_t ORTULU_KATMAN = 20;
// The same for an inlet pointing up into a section one particle layer deep (see yay).
constexpr uint32_t ORTULU_TEK_KATMAN = 2;
// How far, in rest spacings, a covered side inlet's sprue reaches into the cavity (see girisOnu):
// one and a half, the pushed layer, took the wheel's rim inlet from 0.44 to 0.48 kg by its end
// time, two and a half to 0.52 kg of the 0.59 kg the part under its level holds (three and a half
// no further).
constexpr double GIRIS_TUPU = 2.5;

// Relative density from which a particle counts as pool metal when an inlet pointing up looks
// for its pool at the head's level (see Akiskan::adim): the drops a fountain's crown throws off
// hold 0.25-0.72 of rest density, the pool under its surface layer about rest density.
constexpr double HAVUZ_YOGUNLUGU = 0.8;

// Relative density below which a particle is at the free surface for the divergence solver,
// whatever its neighbour count: in a rib or runner thinner than the support a lone particle counts
// the walls on both sides, and holding its density rate at zero between them threw it from wall to
// wall ever faster.
constexpr double DIVERJANS_YOGUNLUGU = 0.7;

// The step a warm start applies the last solve's stiffness over: this step, but no longer than
// the last one. Stiffness a short step needed (a sudden compression) over a longer step gives
// particles more speed than the compression called for, the CFL step shrinks, and the next warm
// start kicks harder still.
inline double ilikAdimi(double dt, double sonDt) { return sonDt > 0.0 ? std::min(dt, sonDt) : dt; }

inline V3 al(const std::vector<double>& a, uint32_t i) { return {a[3 * i], a[3 * i + 1], a[3 * i + 2]}; }
inline void koy(std::vector<double>& a, uint32_t i, const V3& v) {
  a[3 * i] = v.x;
  a[3 * i + 1] = v.y;
  a[3 * i + 2] = v.z;
}

// The size a block's pair storage grows to when the first l + 1 particles need `gereken` pairs:
// what the whole block would need at their rate, and a quarter more, so that it grows once or twice
// instead of doubling from nothing (in the first step every block's storage is new, and each
// doubling copies it into memory the threads then fault in page by page).
inline size_t blokBoyu(size_t gereken, size_t mevcut, uint32_t l) {
  return std::max({gereken, 2 * mevcut, gereken * BLOK / (size_t(l) + 1) * 5 / 4});
}

}  // namespace

// ---------------------------------------------------------------------------------------------

KubikCekirdek::KubikCekirdek(double destek) : h(destek) {
  const double h3 = h * h * h;
  k = 8.0 / (std::numbers::pi * h3);
  l = 48.0 / (std::numbers::pi * h3);
  W0 = W(0.0);
}

double KubikCekirdek::W(double r) const {
  const double q = r / h;
  if (q > 1.0) return 0.0;
  if (q <= 0.5) return k * (6.0 * q * q * q - 6.0 * q * q + 1.0);
  const double a = 1.0 - q;
  return k * 2.0 * a * a * a;
}

V3 KubikCekirdek::gradW(const V3& x) const {
  const double r = x.uzunluk();
  const double q = r / h;
  if (r <= 1e-9 * h || q > 1.0) return {};
  const V3 gq = x / (r * h);
  if (q <= 0.5) return gq * (l * q * (3.0 * q - 2.0));
  const double a = 1.0 - q;
  return gq * (-l * a * a);
}

// ---------------------------------------------------------------------------------------------

uint64_t KomsuArama::kova(int64_t i, int64_t j, int64_t k) const {
  return ((uint64_t(i) * 73856093ull) ^ (uint64_t(j) * 19349663ull) ^ (uint64_t(k) * 83492791ull)) & maske_;
}

void KomsuArama::kur(const double* x, uint32_t n) {
  x_ = x;
  n_ = n;
  uint64_t boyut = 64;
  while (boyut < 2ull * n) boyut <<= 1;
  maske_ = boyut - 1;
  kovaBas_.assign(boyut + 1, 0);
  parcKova_.resize(n);
  kovaUye_.resize(n);
  const double birH = 1.0 / h_;
  takimdaDongu(long(n), n >= esik_, [&](long i) {
    parcKova_[i] =
        uint32_t(kova(int64_t(std::floor(x[3 * i] * birH)), int64_t(std::floor(x[3 * i + 1] * birH)),
                      int64_t(std::floor(x[3 * i + 2] * birH))));
  });
  for (uint32_t i = 0; i < n; ++i) ++kovaBas_[parcKova_[i] + 1];
  for (uint64_t b = 0; b < boyut; ++b) kovaBas_[b + 1] += kovaBas_[b];
  // Counting sort of the indices, ascending within a bucket; the particles stay where they are.
  std::vector<uint32_t> dolu(kovaBas_.begin(), kovaBas_.end() - 1);
  for (uint32_t i = 0; i < n; ++i) kovaUye_[dolu[parcKova_[i]]++] = i;
}

void KomsuArama::sorgula(const double* q, uint32_t m, bool ayni, std::vector<uint32_t>& bas,
                         std::vector<uint32_t>& liste) const {
  bas.assign(m + 1, 0);
  if (n_ == 0) {
    liste.clear();
    return;
  }
  const double birH = 1.0 / h_, h2 = h_ * h_;
  // Calls f(j) for every point j within h of point i: the 27 cells around it, each bucket once
  // (two cells may share a bucket).
  auto gez = [&](uint32_t i, auto&& f) {
    const double px = q[3 * i], py = q[3 * i + 1], pz = q[3 * i + 2];
    const int64_t ci = int64_t(std::floor(px * birH)), cj = int64_t(std::floor(py * birH)),
                  ck = int64_t(std::floor(pz * birH));
    uint64_t goruldu[27];
    int adet = 0;
    for (int dk = -1; dk <= 1; ++dk)
      for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di) {
          const uint64_t b = kova(ci + di, cj + dj, ck + dk);
          if (std::find(goruldu, goruldu + adet, b) != goruldu + adet) continue;
          goruldu[adet++] = b;
          for (uint32_t u = kovaBas_[b]; u < kovaBas_[b + 1]; ++u) {
            const uint32_t j = kovaUye_[u];
            if (ayni && j == i) continue;
            const double dx = px - x_[3 * j], dy = py - x_[3 * j + 1], dz = pz - x_[3 * j + 2];
            if (dx * dx + dy * dy + dz * dz < h2) f(j);
          }
        }
  };
  takimdaDongu(long(m), m >= esik_, [&](long i) {
    uint32_t s = 0;
    gez(uint32_t(i), [&](uint32_t) { ++s; });
    bas[i + 1] = s;
  });
  for (uint32_t i = 0; i < m; ++i) bas[i + 1] += bas[i];
  liste.resize(bas[m]);
  takimdaDongu(long(m), m >= esik_, [&](long i) {
    uint32_t s = bas[i];
    gez(uint32_t(i), [&](uint32_t j) { liste[s++] = j; });
  });
}

// ---------------------------------------------------------------------------------------------

// A step runs as one job of the process's thread team (isOlarak): every thread that takes part
// runs the step's code, and each parallel loop or serial part of it is the job's next phase
// (evre). A phase's pieces go to the threads as they come to it; the thread that finishes its last
// piece makes the phase's result (a sum in block order, the next time step), and every thread leaves
// the phase once that is done: a thread that finds no piece left waits awake for a while, giving
// its core to others now and then, and then sleeps, so a busy machine does not hold up the working
// ones. A thread that joins late, or lost its core for a
// while, walks through the phases done meanwhile without work and takes their results from them.
// Every decision of the step (a solver's next pass, the time step) is made from such results or from
// what the step started with, and every size from the particle count, which only changes after the
// job: all threads take the same path. Outside a job a loop is a job of its own (takimdaDongu).

namespace {
constexpr std::chrono::microseconds kEvreUyanik{200};
}  // namespace

template <typename F, typename K>
double Akiskan::evre(long adet, bool paralel, long enAz, F&& f, K&& katla) {
  if (!isde_) {
    takimdaDongu(adet, paralel, f, enAz);
    return katla();
  }
  assert(tEvreNo < evreSayisi_);
  Evre& e = evreler_[tEvreNo++];
  // At least one piece, so that the result is made once.
  const long m = std::max(adet, 1l);
  const long t = std::max(1, takimKapasitesi());
  // Runs of items, a few a thread, at least enAz each; items that are a thousand particles' work
  // each (enAz 1: the blocks) one at a time, so that the threads end a phase within one block of
  // one another instead of within a run of them.
  const long parca = !paralel ? m : enAz <= 1 ? 1 : std::max<long>(enAz, (m + 4 * t - 1) / (4 * t));
  long yapilan = 0;
  for (long b; (b = e.siradaki.fetch_add(parca, std::memory_order_relaxed)) < m;) {
    const long son = std::min(m, b + parca);
    for (long k = b; k < std::min(son, adet); ++k) f(k);
    yapilan += son - b;
  }
  if (yapilan > 0 && e.biten.fetch_add(yapilan, std::memory_order_acq_rel) + yapilan == m) {
    e.sonuc = katla();
    e.bitti.store(1, std::memory_order_release);
    e.bitti.notify_all();
  }
  // The phases of a step follow one another within microseconds: stay awake between them
  // (offering the core to others now and then) and sleep only when a phase is held up for long,
  // by a sibling that lost its core.
  uyanikBekle(e.bitti, 0, kEvreUyanik);
  return e.sonuc;
}

template <typename F>
void Akiskan::dongu(long n, bool paralel, F&& f, long enAz) {
  evre(n, paralel && n >= 2, enAz, f, [] { return 0.0; });
}

template <typename F>
void Akiskan::tek(F&& f) {
  evre(
      1, false, 1, [&](long) { f(); }, [] { return 0.0; });
}

template <typename F>
void Akiskan::isOlarak(size_t enCokEvre, F&& f) {
  if (n_ < ayar_.paralelEsik || takimKapasitesi() < 2) {
    f();
    return;
  }
  if (evreSayisi_ < enCokEvre) {
    evreler_ = std::make_unique<Evre[]>(enCokEvre);
    evreSayisi_ = enCokEvre;
    kullanilanEvre_ = 0;
  }
  for (size_t k = 0; k < kullanilanEvre_; ++k) {
    evreler_[k].siradaki.store(0, std::memory_order_relaxed);
    evreler_[k].biten.store(0, std::memory_order_relaxed);
    evreler_[k].bitti.store(0, std::memory_order_relaxed);
  }
  size_t kullanilan = 0;
  isde_ = true;
  takimda([&] {
    tEvreNo = 0;
    f();
    if (takimNo() == 0) kullanilan = tEvreNo;
  });
  isde_ = false;
  kullanilanEvre_ = kullanilan;
}

void Akiskan::Izgara::boyutla(uint32_t n, std::vector<uint32_t>& sira) {
  sira.resize(n);
  ham.resize(3 * size_t(n));
  blokSinir.resize(6 * ((size_t(n) + BLOK - 1) / BLOK));
}

void Akiskan::Izgara::kur(Akiskan& a, const double* x, uint32_t n, std::vector<uint32_t>& sira, bool paralel,
                          bool hucreYaz) {
  // `sira` holds n entries, `ham` 3 n and `blokSinir` 6 per block (sized by the caller, outside a
  // step's job).
  birH = 1.0 / h;
  if (!paralel || n == 0 || takimKapasitesi() < 2) {
    a.dongu(long(n), paralel, [&](long i) {
      for (int e = 0; e < 3; ++e) ham[3 * i + e] = int32_t(hucreAl(x[3 * i + e]));
    });
    a.tek([&] { siraYaz(n, sira); });
  } else {
    paralelSirala(a, x, n, sira);
  }
  if (!hucreYaz) return;
  a.dongu(long(n), paralel, [&](long k) {
    for (int e = 0; e < 3; ++e) hucre[3 * k + e] = ham[3 * size_t(sira[k]) + e];
  });
}

void Akiskan::Izgara::paralelSirala(Akiskan& a, const double* x, uint32_t n, std::vector<uint32_t>& sira) {
  // The counting sort of siraYaz with its passes spread over the threads: the cells and each
  // block's bounds, the counts (atomic: a count does not depend on the order of its additions),
  // their running sums a stretch of cells at a time, the points placed at their cells' next
  // free slots, and then each cell's points in ascending index, so the order is the serial one.
  const uint32_t bloklar = (n + BLOK - 1) / BLOK;
  a.dongu(
      long(bloklar), true,
      [&](long b) {
        int32_t lo[3] = {INT32_MAX, INT32_MAX, INT32_MAX}, hi[3] = {INT32_MIN, INT32_MIN, INT32_MIN};
        for (size_t i = size_t(b) * BLOK; i < std::min<size_t>(n, size_t(b + 1) * BLOK); ++i)
          for (int e = 0; e < 3; ++e) {
            const int32_t c = int32_t(hucreAl(x[3 * i + e]));
            ham[3 * i + e] = c;
            lo[e] = std::min(lo[e], c);
            hi[e] = std::max(hi[e], c);
          }
        for (int e = 0; e < 3; ++e) {
          blokSinir[6 * size_t(b) + e] = lo[e];
          blokSinir[6 * size_t(b) + 3 + e] = hi[e];
        }
      },
      1);
  a.tek([&] {
    int64_t lo[3] = {INT64_MAX, INT64_MAX, INT64_MAX}, hi[3] = {INT64_MIN, INT64_MIN, INT64_MIN};
    for (size_t b = 0; b < bloklar; ++b)
      for (int e = 0; e < 3; ++e) {
        lo[e] = std::min<int64_t>(lo[e], blokSinir[6 * b + e]);
        hi[e] = std::max<int64_t>(hi[e], blokSinir[6 * b + 3 + e]);
      }
    hucre.resize(3 * size_t(n));
    // A sparse grid is sorted on this thread.
    if (!tabloKur(lo, hi, n)) {
      siraYaz(n, sira);
      return;
    }
    const size_t c = size_t(nx) * size_t(ny) * size_t(nz);
    bas.resize(c + 1);
    yer.resize(c);
    sayac.resize(n);
    parcaToplam.resize((c + 1 + TOPLAM_PARCASI - 1) / TOPLAM_PARCASI);
  });
  if (!yogun) return;
  const size_t c = bas.size() - 1, parca = parcaToplam.size();
  a.dongu(
      long(c + 1), true, [&](long k) { bas[k] = 0; }, 4096);
  a.dongu(
      long(n), true,
      [&](long i) {
        const uint32_t k =
            uint32_t(((ham[3 * i + 2] - oz) * ny + (ham[3 * i + 1] - oy)) * nx + (ham[3 * i] - ox));
        sayac[i] = k;
        std::atomic_ref<uint32_t>(bas[k + 1]).fetch_add(1, std::memory_order_relaxed);
      },
      256);
  a.dongu(
      long(parca), true,
      [&](long p) {
        uint32_t s = 0;
        for (size_t k = size_t(p) * TOPLAM_PARCASI; k < std::min(c + 1, size_t(p + 1) * TOPLAM_PARCASI); ++k)
          s += bas[k];
        parcaToplam[p] = s;
      },
      1);
  a.tek([&] {
    uint32_t s = 0;
    for (size_t p = 0; p < parca; ++p) s += std::exchange(parcaToplam[p], s);
  });
  a.dongu(
      long(parca), true,
      [&](long p) {
        uint32_t s = parcaToplam[p];
        for (size_t k = size_t(p) * TOPLAM_PARCASI; k < std::min(c + 1, size_t(p + 1) * TOPLAM_PARCASI);
             ++k) {
          s += bas[k];
          bas[k] = s;
          if (k < c) yer[k] = s;
        }
      },
      1);
  a.dongu(
      long(n), true,
      [&](long i) {
        sira[std::atomic_ref<uint32_t>(yer[sayac[i]]).fetch_add(1, std::memory_order_relaxed)] = uint32_t(i);
      },
      256);
  a.dongu(
      long(c), true,
      [&](long k) {
        if (bas[k + 1] - bas[k] > 1) std::sort(sira.begin() + bas[k], sira.begin() + bas[k + 1]);
      },
      4096);
}

bool Akiskan::Izgara::tabloKur(const int64_t lo[3], const int64_t hi[3], uint32_t n) {
  if (n == 0) {
    nx = ny = nz = 0;
    yogun = true;
    bas.assign(1, 0);
    return false;
  }
  ox = lo[0], oy = lo[1], oz = lo[2];
  nx = hi[0] - lo[0] + 1, ny = hi[1] - lo[1] + 1, nz = hi[2] - lo[2] + 1;
  const double hucreSayisi = double(nx) * double(ny) * double(nz);
  yogun = hucreSayisi <= std::max(double(1u << 21), 16.0 * n);
  return yogun;
}

void Akiskan::Izgara::siraYaz(uint32_t n, std::vector<uint32_t>& sira) {
  int64_t lo[3] = {INT64_MAX, INT64_MAX, INT64_MAX}, hi[3] = {INT64_MIN, INT64_MIN, INT64_MIN};
  for (size_t i = 0; i < size_t(n); ++i)
    for (int e = 0; e < 3; ++e) {
      lo[e] = std::min<int64_t>(lo[e], ham[3 * i + e]);
      hi[e] = std::max<int64_t>(hi[e], ham[3 * i + e]);
    }
  hucre.resize(3 * size_t(n));
  if (n == 0) {
    tabloKur(lo, hi, n);
    return;
  }
  if (tabloKur(lo, hi, n)) {
    // Counting sort of the points by cell, ascending index within a cell.
    const size_t c = size_t(nx) * size_t(ny) * size_t(nz);
    bas.assign(c + 1, 0);
    sayac.resize(n);
    for (uint32_t i = 0; i < n; ++i) {
      const uint32_t k =
          uint32_t(((ham[3 * i + 2] - oz) * ny + (ham[3 * i + 1] - oy)) * nx + (ham[3 * i] - ox));
      sayac[i] = k;
      ++bas[k + 1];
    }
    for (size_t k = 0; k < c; ++k) bas[k + 1] += bas[k];
    yer.assign(bas.begin(), bas.end() - 1);
    for (uint32_t i = 0; i < n; ++i) sira[yer[sayac[i]]++] = i;
  } else {
    for (uint32_t i = 0; i < n; ++i) sira[i] = i;
    std::sort(sira.begin(), sira.end(), [&](uint32_t a, uint32_t b) {
      for (int e = 2; e >= 0; --e)
        if (ham[3 * a + e] != ham[3 * b + e]) return ham[3 * a + e] < ham[3 * b + e];
      return a < b;
    });
    hucreler.clear();
    seyrekBas.clear();
    for (uint32_t k = 0; k < n; ++k) {
      const int32_t* c = &ham[3 * size_t(sira[k])];
      const size_t m = hucreler.size();
      if (m == 0 || hucreler[m - 3] != c[0] || hucreler[m - 2] != c[1] || hucreler[m - 1] != c[2]) {
        hucreler.insert(hucreler.end(), {c[0], c[1], c[2]});
        seyrekBas.push_back(k);
      }
    }
    seyrekBas.push_back(n);
  }
}

int64_t Akiskan::Izgara::hucreAl(double v) const {
  // Far-flung points share the outermost cells; they still find their true neighbours there.
  return int64_t(std::clamp(std::floor(v * birH), -1.0e9, 1.0e9));
}

inline void Akiskan::Izgara::satir(int64_t i0, int64_t i1, int64_t j, int64_t k, uint32_t& a,
                                   uint32_t& b) const {
  a = b = 0;
  if (yogun) {
    if (nx == 0 || j < oy || j >= oy + ny || k < oz || k >= oz + nz) return;
    i0 = std::max(i0, ox);
    i1 = std::min(i1, ox + nx - 1);
    if (i0 > i1) return;
    const size_t taban = size_t(((k - oz) * ny + (j - oy)) * nx);
    a = bas[taban + size_t(i0 - ox)];
    b = bas[taban + size_t(i1 - ox) + 1];
    return;
  }
  seyrekSatir(i0, i1, j, k, a, b);
}

void Akiskan::Izgara::seyrekSatir(int64_t i0, int64_t i1, int64_t j, int64_t k, uint32_t& a,
                                  uint32_t& b) const {
  // First occupied cell at or after (i0, j, k), and the first after (i1, j, k).
  const size_t m = hucreler.size() / 3;
  auto ilk = [&](int64_t i) {
    size_t alt = 0, ust = m;
    while (alt < ust) {
      const size_t o = (alt + ust) / 2;
      const int32_t* c = &hucreler[3 * o];
      const bool once = c[2] != k ? c[2] < k : c[1] != j ? c[1] < j : c[0] < i;
      if (once)
        alt = o + 1;
      else
        ust = o;
    }
    return alt;
  };
  a = seyrekBas[ilk(i0)];
  b = seyrekBas[ilk(i1 + 1)];
}

int Akiskan::Izgara::satirlariBul(const V3& p, double R, Satir* s) const {
  // In cell units, the way the points were binned: a point of row (j, k) has y/h in [j, j + 1)
  // and z/h in [k, k + 1). A relative margin of 1e-9 keeps points rounded onto a cell boundary.
  const double RS = R * birH * (1.0 + 1e-9), R2 = RS * RS;
  const double px = p.x * birH, py = p.y * birH, pz = p.z * birH;
  const int64_t ci = hucreAl(p.x), cj = hucreAl(p.y), ck = hucreAl(p.z);
  int adet = 0;
  constexpr int64_t SINIR = 1000000000 - 8;
  if (std::max({std::abs(ci), std::abs(cj), std::abs(ck)}) >= SINIR) {
    // Near the clamped outermost cells a row may hold points from anywhere beyond: every row
    // within R, uncut.
    const auto hc = [](double v) { return int64_t(std::clamp(std::floor(v), -1.0e9, 1.0e9)); };
    for (int64_t k = hc(pz - RS); k <= hc(pz + RS); ++k)
      for (int64_t j = hc(py - RS); j <= hc(py + RS); ++j)
        s[adet++] = {int32_t(hc(px - RS)), int32_t(hc(px + RS)), int32_t(j), int32_t(k)};
    return adet;
  }
  // Offsets from p's own cell; floor of values in (-8, 8) by truncation after a shift.
  const double fx = px - double(ci), fy = py - double(cj), fz = pz - double(ck);
  const auto taban = [](double v) { return int64_t(v + 8.0) - 8; };
  const int64_t j0 = taban(fy - RS), j1 = taban(fy + RS), k0 = taban(fz - RS), k1 = taban(fz + RS);
  double dy2[8];
  for (int64_t j = j0; j <= j1; ++j) {
    const double d = j > 0 ? double(j) - fy : j < 0 ? fy - double(j + 1) : 0.0;
    dy2[j - j0] = d * d;
  }
  for (int64_t k = k0; k <= k1; ++k) {
    const double dz = k > 0 ? double(k) - fz : k < 0 ? fz - double(k + 1) : 0.0;
    const double kalanZ = R2 - dz * dz;
    for (int64_t j = j0; j <= j1; ++j) {
      const double kalan = kalanZ - dy2[j - j0];
      if (kalan < 0.0) continue;
      const double r = std::sqrt(kalan);
      s[adet++] = {int32_t(ci + taban(fx - r)), int32_t(ci + taban(fx + r)), int32_t(cj + j),
                   int32_t(ck + k)};
    }
  }
  return adet;
}

int Akiskan::Izgara::satirlar(const Satir* s, int satirSayisi, uint32_t* run) const {
  int adet = 0;
  for (int r = 0; r < satirSayisi; ++r) {
    satir(s[r].i0, s[r].i1, s[r].j, s[r].k, run[2 * adet], run[2 * adet + 1]);
    adet += run[2 * adet + 1] > run[2 * adet];
  }
  return adet;
}

int Akiskan::Izgara::satirlar(const V3& p, double R, uint32_t* run) const {
  Satir s[SATIR_SAYISI];
  return satirlar(s, satirlariBul(p, R, s), run);
}

Akiskan::Akiskan(const Ayar& ayar, uint32_t kapasite)
    : ayar_(ayar), W_(4.0 * ayar.yaricap), kapasite_(kapasite) {
  const double d = 2.0 * ayar_.yaricap;
  V_ = 0.8 * d * d * d;
  m_ = V_ * ayar_.yogunluk0;
  dt_ = std::min(0.001, ayar_.azamiZamanAdimi);
  izgara_.h = sinirIzgara_.h = W_.h / IZGARA_BOLUM;
  x_.reserve(3 * size_t(kapasite));
  v_.reserve(3 * size_t(kapasite));
  disKomsuBas_.assign(1, 0);
}

template <typename F>
void Akiskan::bloklar(F&& f) {
  const int64_t b = int64_t(bloklar_.size());
  dongu(
      long(b), n_ >= ayar_.paralelEsik && b > 1,
      [&](long p) {
        const size_t k = blokSirasi_[size_t(p)];
        const uint32_t ilk = uint32_t(k) * BLOK, son = std::min<uint32_t>(n_, ilk + BLOK);
        for (uint32_t i = ilk; i < son; ++i) f(i, bloklar_[k], i - ilk);
      },
      1);
}

// f(i, block, local index) over the particles folded by `birlestir` (a sum, a maximum): each block
// on its own thread, then over the blocks in their fixed order, so the result is the same for any
// thread count; `sonra` gets it on the thread that folds it, before any thread goes on.
template <typename F, typename B, typename S>
double Akiskan::blokIndirge(F&& f, B&& birlestir, S&& sonra) {
  const int64_t b = int64_t(bloklar_.size());
  return evre(
      long(b), n_ >= ayar_.paralelEsik && b > 1, 1,
      [&](long p) {
        const size_t k = blokSirasi_[size_t(p)];
        const uint32_t ilk = uint32_t(k) * BLOK, son = std::min<uint32_t>(n_, ilk + BLOK);
        double s = 0.0;
        for (uint32_t i = ilk; i < son; ++i) s = birlestir(s, f(i, bloklar_[k], i - ilk));
        blokToplam_[k] = s;
      },
      [&] {
        double s = 0.0;
        for (int64_t k = 0; k < b; ++k) s = birlestir(s, blokToplam_[size_t(k)]);
        sonra(s);
        return s;
      });
}

template <typename F, typename B>
double Akiskan::blokIndirge(F&& f, B&& birlestir) {
  return blokIndirge(std::forward<F>(f), std::forward<B>(birlestir), [](double) {});
}

template <typename F>
double Akiskan::blokToplami(F&& f) {
  return blokIndirge(std::forward<F>(f), [](double a, double b) { return a + b; });
}

void Akiskan::sinirEkle(const std::vector<V3>& noktalar) {
  nb_ = uint32_t(noktalar.size());
  std::vector<double> ham(3 * size_t(nb_));
  for (uint32_t b = 0; b < nb_; ++b) koy(ham, b, noktalar[b]);
  // Walls are static: sorted by cell once.
  std::vector<uint32_t> sira;
  sinirIzgara_.boyutla(nb_, sira);
  sinirIzgara_.kur(*this, ham.data(), nb_, sira, nb_ >= ayar_.paralelEsik);
  xb_.resize(3 * size_t(nb_));
  for (uint32_t k = 0; k < nb_; ++k) koy(xb_, k, al(ham, sira[k]));
  xbs_.resize(nb_);
  ybs_.resize(nb_);
  zbs_.resize(nb_);
  for (uint32_t k = 0; k < nb_; ++k)
    xbs_[k] = xb_[3 * size_t(k)], ybs_[k] = xb_[3 * size_t(k) + 1], zbs_[k] = xb_[3 * size_t(k) + 2];
  psi_.assign(nb_, 0.0);
  const double h2 = W_.h * W_.h;
  dongu(long(nb_), nb_ >= ayar_.paralelEsik, [&](long b) {
    const V3 xb = al(xb_, uint32_t(b));
    double delta = W_.W0;
    uint32_t run[SATIR_AZAMI];
    const int runSayisi = sinirIzgara_.satirlar(xb, W_.h, run);
    for (int r = 0; r < runSayisi; ++r)
      for (uint32_t u = run[2 * r]; u < run[2 * r + 1]; ++u) {
        if (u == uint32_t(b)) continue;
        const double r2 = (xb - al(xb_, u)).uzunlukKare();
        if (r2 < h2) delta += W_.W(std::sqrt(r2));
      }
    psi_[b] = 1.0 / delta;
  });
  duvarYakiniKur();
}

void Akiskan::duvarYakiniKur() {
  // The cells with a wall particle, grown by the cells a search within h reaches (IZGARA_BOLUM
  // each way): a particle in any other cell has no wall neighbour.
  yakin_ = {};
  if (nb_ == 0) return;
  int64_t lo[3] = {INT64_MAX, INT64_MAX, INT64_MAX}, hi[3] = {INT64_MIN, INT64_MIN, INT64_MIN};
  const std::vector<int32_t>& c = sinirIzgara_.hucre;
  for (uint32_t b = 0; b < nb_; ++b)
    for (int e = 0; e < 3; ++e) {
      lo[e] = std::min<int64_t>(lo[e], c[3 * size_t(b) + e]);
      hi[e] = std::max<int64_t>(hi[e], c[3 * size_t(b) + e]);
    }
  const double hucre = double(hi[0] - lo[0] + 1 + 2 * IZGARA_BOLUM) *
                       double(hi[1] - lo[1] + 1 + 2 * IZGARA_BOLUM) *
                       double(hi[2] - lo[2] + 1 + 2 * IZGARA_BOLUM);
  // Walls spread over a box too large for a table: every particle searches them.
  if (hucre > std::max(double(1u << 24), 64.0 * nb_)) return;
  for (int e = 0; e < 3; ++e) {
    yakin_.o[e] = lo[e] - IZGARA_BOLUM;
    yakin_.n[e] = hi[e] - lo[e] + 1 + 2 * IZGARA_BOLUM;
  }
  const int64_t nx = yakin_.n[0], ny = yakin_.n[1], nz = yakin_.n[2];
  std::vector<uint8_t> a(size_t(nx * ny * nz), 0), b(a.size(), 0);
  for (uint32_t k = 0; k < nb_; ++k)
    a[size_t(((c[3 * size_t(k) + 2] - yakin_.o[2]) * ny + (c[3 * size_t(k) + 1] - yakin_.o[1])) * nx +
             (c[3 * size_t(k)] - yakin_.o[0]))] = 1;
  // Grown along x, then y, then z.
  const int64_t adim[3] = {1, nx, nx * ny};
  for (int e = 0; e < 3; ++e) {
    const int64_t m = yakin_.n[e], s = adim[e];
    for (int64_t i = 0; i < int64_t(a.size()); ++i) {
      const int64_t q = (i / s) % m;
      uint8_t v = 0;
      for (int64_t d = -IZGARA_BOLUM; d <= IZGARA_BOLUM && !v; ++d)
        if (q + d >= 0 && q + d < m) v = a[size_t(i + d * s)];
      b[size_t(i)] = v;
    }
    a.swap(b);
  }
  yakin_.hucre = std::move(a);
}

void Akiskan::yayiciEkle(const Yayici& y) {
  yayicilar_.push_back(y);
  Yayici& e = yayicilar_.back();
  e.sonrakiZaman = y.baslangic;
  const double d = 2.0 * ayar_.yaricap;
  std::vector<std::pair<double, double>> disk;
  const double o = -0.5 * (e.genislik - 1.0) * d, r2 = 0.25 * double(e.genislik) * e.genislik * d * d;
  for (uint32_t a = 0; a < e.genislik; ++a)
    for (uint32_t b = 0; b < e.genislik; ++b) {
      const double u = o + a * d, w = o + b * d;
      if (u * u + w * w <= r2) disk.emplace_back(u, w);
    }
  // The walls alone at the spots a point may take (see yay): the metal only adds to that.
  e.disk.clear();
  double enAz = 1e300;
  size_t enAzK = 0;
  for (size_t k = 0; k < disk.size(); ++k) {
    double en = 1e300;
    for (int kay = 0; kay <= YAYIM_KAYDIRMA; ++kay) {
      const V3 p =
          e.konum + e.eksenU * disk[k].first + e.eksenV * disk[k].second + e.yon * (kay * d / YAYIM_KAYDIRMA);
      // A spot out of the cavity, beyond the walls, counts as pressed by them.
      if (yayimAlani_ && !yayimAlani_(p)) continue;
      en = std::min(en, V_ * W_.W0 + yayimCevresi(p, 0, [](uint32_t, double) { return true; }));
    }
    if (en <= YAYIM_SIKISMA) e.disk.push_back(disk[k]);
    if (en < enAz) {
      enAz = en;
      enAzK = k;
    }
  }
  if (e.disk.empty() && !disk.empty()) e.disk.push_back(disk[enAzK]);
  // The points left pour the disc's metal at the inlet's own speed over a longer time: layers a
  // spacing apart as before (closer ones are placed above rest density), and the pour ends once
  // as many points are due as the whole disc would have poured.
  e.diskPayi = disk.empty() ? 1.0 : double(e.disk.size()) / double(disk.size());
  if (e.diskPayi < 1.0 && e.bitis > e.baslangic && e.bitis < 1e29)
    e.bitis = e.baslangic + (e.bitis - e.baslangic) / e.diskPayi;
}

bool Akiskan::partikulEkle(const V3& x, const V3& v) {
  return partikulKoy(x, v, 0.5 * v.uzunlukKare() - ayar_.yercekimi.nokta(x));
}

bool Akiskan::partikulKoy(const V3& x, const V3& v, double ozgulEnerji) {
  if (n_ >= kapasite_) return false;
  x_.insert(x_.end(), {x.x, x.y, x.z});
  v_.insert(v_.end(), {v.x, v.y, v.z});
  dis_.push_back(n_);
  ic_.push_back(n_);
  ++n_;
  girenEnerji_ += m_ * ozgulEnerji;
  a_.resize(3 * size_t(n_));
  for (auto* dizi : {&rho_, &alfa_, &kappa_, &kappaV_, &kappaToplam_, &kappaVToplam_, &fazla_})
    dizi->resize(n_);
  // A new particle has no neighbours until the next step looks for them.
  disKomsuBas_.push_back(disKomsuBas_.back());
  disSinirSayisi_.push_back(0);
  return true;
}

double Akiskan::mekanikEnerji() const {
  const V3 g = ayar_.yercekimi;
  double e = 0.0;
  for (uint32_t i = 0; i < n_; ++i) e += 0.5 * al(v_, i).uzunlukKare() - g.nokta(al(x_, i));
  return m_ * e;
}

void Akiskan::adimHazirla() {
  // The step's buffers at their sizes for n_ particles, so that the job only writes into them.
  izgara_.boyutla(n_, sira_);
  for (std::vector<double>* t : {&takasX_, &takasV_}) {
    t->reserve(3 * size_t(kapasite_));
    t->resize(3 * size_t(n_));
  }
  hiz4_.reserve(4 * size_t(kapasite_));
  hiz4_.resize(4 * size_t(n_));
  diverjansDv_.reserve(3 * size_t(kapasite_));
  diverjansDv_.resize(3 * size_t(n_));
  for (std::vector<double>* t : {&takasS_, &takasSV_, &takasF_, &xs_, &ys_, &zs_}) {
    t->reserve(kapasite_);
    t->resize(n_);
  }
  takasDis_.reserve(kapasite_);
  takasDis_.resize(n_);
  bloklar_.resize((n_ + BLOK - 1) / BLOK);
  blokToplam_.resize(bloklar_.size());
  blokKare_.resize(bloklar_.size());
  // The blocks in the order they are handed out: most pairs in the last step first, so that a
  // phase ends on small blocks and the threads finish it close together. Only who does a block
  // changes; every sum is still folded in block order.
  blokSirasi_.resize(bloklar_.size());
  blokCiftleri_.resize(bloklar_.size());
  for (size_t k = 0; k < bloklar_.size(); ++k) {
    const Blok& B = bloklar_[k];
    const size_t l = std::min<size_t>(BLOK, n_ - k * BLOK);
    blokSirasi_[k] = uint32_t(k);
    blokCiftleri_[k] = B.bas.size() > l && B.sbas.size() > l ? B.bas[l] + B.sbas[l] : 0;
  }
  std::stable_sort(blokSirasi_.begin(), blokSirasi_.end(),
                   [&](uint32_t a, uint32_t b) { return blokCiftleri_[a] > blokCiftleri_[b]; });
  disKomsuBas_.resize(n_ + 1);
  disKomsuBas_[0] = 0;
  disSinirSayisi_.resize(n_);
  akiskanPayi_.resize(n_);
  if (ayar_.viskoziteYontemi == Ayar::VISKOZITE_ORTUK)
    for (std::vector<double>* t : {&cgB_, &cgR_, &cgP_, &cgAp_}) t->resize(3 * size_t(n_));
}

void Akiskan::sirala() {
  // Storage in cell order, so neighbours are read from a few contiguous runs.
  const bool paralel = n_ >= ayar_.paralelEsik;
  izgara_.kur(*this, x_.data(), n_, sira_, paralel, false);
  // One pass gathers every per-particle array into its spare buffer, which then takes the array's
  // place: positions, velocities, the solvers' last stiffness values, the grid cells, and the
  // callers' indices (a permutation, so each slot of `ic_` is written once).
  const uint32_t* sira = sira_.data();
  const int32_t* ham = izgara_.ham.data();
  int32_t* hucre = izgara_.hucre.data();
  dongu(long(n_), paralel, [&](long k) {
    const uint32_t s = sira[k];
    for (int e = 0; e < 3; ++e) {
      takasX_[3 * k + e] = x_[3 * size_t(s) + e];
      takasV_[3 * k + e] = v_[3 * size_t(s) + e];
      hucre[3 * k + e] = ham[3 * size_t(s) + e];
    }
    xs_[k] = x_[3 * size_t(s)];
    ys_[k] = x_[3 * size_t(s) + 1];
    zs_[k] = x_[3 * size_t(s) + 2];
    takasS_[k] = kappaToplam_[s];
    takasSV_[k] = kappaVToplam_[s];
    takasF_[k] = fazla_[s];
    takasDis_[k] = dis_[s];
    ic_[dis_[s]] = uint32_t(k);
  });
  tek([&] {
    x_.swap(takasX_);
    v_.swap(takasV_);
    kappaToplam_.swap(takasS_);
    kappaVToplam_.swap(takasSV_);
    fazla_.swap(takasF_);
    dis_.swap(takasDis_);
  });
}

uint32_t Akiskan::adaylar(Blok& B, const V3& xi, const double* const p[3], const uint32_t* run, int runSayisi,
                          uint32_t haric) {
  uint32_t aday = 0;
  for (int r = 0; r < runSayisi; ++r) aday += run[2 * r + 1] - run[2 * r];
  // Four more: the candidates go in four at a time, kept or not.
  if (B.adayJ.size() < aday + 4) {
    const size_t m = std::max<size_t>(aday + 4, 2 * B.adayJ.size());
    B.adayJ.resize(m);
    B.adayR2.resize(m);
    B.adayW.resize(m);
    B.adayF.resize(m);
  }
  const CiftToplamlari& t = ciftToplamlari();
  const uint32_t n = t.adaylar(p[0], p[1], p[2], run, runSayisi, haric, xi.x, xi.y, xi.z, W_.h * W_.h,
                               B.adayJ.data(), B.adayR2.data());
  // The cubic spline and its gradient factor for all kept pairs at once, written without branches
  // as W = k (2 a³ - 8 b³) and dW/dr = 6k/h (4 b² - a²), a = (1 - q)₊, b = (1/2 - q)₊, so the loop
  // runs several pairs per instruction: one square root and one division a pair. The factor is
  // finite towards r = 0, where 4 b² - a² vanishes with q.
  t.cekirdek(n, B.adayR2.data(), B.adayW.data(), B.adayF.data(), 1.0 / W_.h, W_.k, 6.0 * W_.k / W_.h,
             1e-9 * W_.h);
  return n;
}

void Akiskan::komsulariBul() {
  adimHazirla();
  isOlarak(32, [&] { komsuGecisi(); });
}

void Akiskan::disDurumlaYay(const float* x, const float* v, double t) {
  for (uint32_t i = 0; i < n_; ++i) {
    const uint32_t k = ic_[i];
    for (int e = 0; e < 3; ++e) x_[3 * k + e] = x[4 * size_t(i) + e], v_[3 * k + e] = v[4 * size_t(i) + e];
  }
  komsulariBul();
  t_ = t;
  yay();
}

void Akiskan::komsuGecisi() {
  // The buffers are sized (adimHazirla): every particle's slots are written below.
  sirala();
  // One pass: the fluid and wall neighbours of every particle with their kernel gradients, then
  // its relative density ρ/ρ0 and its DFSPH factor α, and its neighbour counts under the callers'
  // index.
  bloklar([&](uint32_t i, Blok& B, uint32_t l) {
    if (l == 0) {
      B.bas.resize(BLOK + 1);
      B.sbas.resize(BLOK + 1);
      B.bas[0] = B.sbas[0] = 0;
    }
    const V3 xi = al(x_, i);
    // The fluid's and the walls' grids have one cell size: the rows are found once for both.
    Izgara::Satir hucreSatirlari[SATIR_SAYISI];
    const int satirSayisi = izgara_.satirlariBul(xi, W_.h, hucreSatirlari);
    uint32_t run[SATIR_AZAMI];
    int runSayisi = izgara_.satirlar(hucreSatirlari, satirSayisi, run);
    const double* const xyz[3] = {xs_.data(), ys_.data(), zs_.data()};
    const uint32_t n = adaylar(B, xi, xyz, run, runSayisi, i);
    const uint32_t o = B.bas[l];
    if (B.j.size() < size_t(o) + n) {
      const size_t m = blokBoyu(size_t(o) + n, B.j.size(), l);
      B.j.resize(m);
      for (std::vector<float>* g : {&B.gx, &B.gy, &B.gz}) g->resize(m);
    }
    double wToplam = 0.0, kare = 0.0;
    V3 toplam;
    for (uint32_t u = 0; u < n; ++u) {
      const uint32_t j = B.adayJ[u];
      const double f = B.adayF[u];
      const V3 g = (xi - al(x_, j)) * f;
      B.j[o + u] = j;
      B.gx[o + u] = float(g.x);
      B.gy[o + u] = float(g.y);
      B.gz[o + u] = float(g.z);
      wToplam += B.adayW[u];
      toplam += g;
      kare += f * f * B.adayR2[u];
    }
    B.bas[l + 1] = o + n;
    double rho = V_ * (W_.W0 + wToplam);
    toplam = toplam * V_;
    kare *= V_ * V_;
    const uint32_t so = B.sbas[l];
    uint32_t sn = 0;
    if (nb_ > 0 && !duvarYalnizYayimda_ && yakin_.duvarVar(&izgara_.hucre[3 * size_t(i)])) {
      runSayisi = sinirIzgara_.satirlar(hucreSatirlari, satirSayisi, run);
      const double* const bxyz[3] = {xbs_.data(), ybs_.data(), zbs_.data()};
      sn = adaylar(B, xi, bxyz, run, runSayisi, UINT32_MAX);
      if (B.sj.size() < size_t(so) + sn) {
        const size_t m = blokBoyu(size_t(so) + sn, B.sj.size(), l);
        B.sj.resize(m);
        for (std::vector<float>* g : {&B.sgx, &B.sgy, &B.sgz}) g->resize(m);
      }
      for (uint32_t u = 0; u < sn; ++u) {
        const uint32_t b = B.adayJ[u];
        const double f = B.adayF[u];
        const V3 g = (xi - al(xb_, b)) * (f * psi_[b]);
        B.sj[so + u] = b;
        B.sgx[so + u] = float(g.x);
        B.sgy[so + u] = float(g.y);
        B.sgz[so + u] = float(g.z);
        rho += psi_[b] * B.adayW[u];
        toplam += g;
      }
    }
    B.sbas[l + 1] = so + sn;
    rho_[i] = rho;
    akiskanPayi_[i] = rho > 0.0 ? V_ * (W_.W0 + wToplam) / rho : 1.0;
    const double t = toplam.uzunlukKare() + kare;
    alfa_[i] = t > 1e-12 ? 1.0 / t : 0.0;
    disKomsuBas_[dis_[i] + 1] = n;
    disSinirSayisi_[dis_[i]] = sn;
  });

  // The neighbour lists under the callers' indices.
  tek([&] {
    for (uint32_t i = 0; i < n_; ++i) disKomsuBas_[i + 1] += disKomsuBas_[i];
    disKomsuListe_.resize(disKomsuBas_[n_]);
  });
  bloklar([&](uint32_t i, Blok& B, uint32_t l) {
    uint32_t* hedef = disKomsuListe_.data() + disKomsuBas_[dis_[i]];
    for (uint32_t u = B.bas[l]; u < B.bas[l + 1]; ++u) *hedef++ = dis_[B.j[u]];
  });
}

V3 Akiskan::kappaDegisimi(uint32_t i, const Blok& B, uint32_t l, const double* kp, double c) const {
  // c (Σ_j V (κ_i + κ_j) ∇W_ij + Σ_b V_b κ_i ∇W_ib). Free-surface particles (κ = 0) take the same
  // path.
  const double ki = kp[i];
  const CiftToplamlari& t = ciftToplamlari();
  double a[3];
  t.kappa(B.j.data(), B.gx.data(), B.gy.data(), B.gz.data(), B.bas[l], B.bas[l + 1], kp, ki, a);
  V3 dv = V3{a[0], a[1], a[2]} * (c * V_);
  if (ki != 0.0) {
    t.gradyan(B.sgx.data(), B.sgy.data(), B.sgz.data(), B.sbas[l], B.sbas[l + 1], a);
    dv += V3{a[0], a[1], a[2]} * (c * ki);
  }
  return dv;
}

void Akiskan::kappaIleHizlar(const std::vector<double>& kappa, double c, std::vector<double>* toplam,
                             bool ivmeEkle) {
  // v_i -= the change from κ: reads only κ, so every particle updates its own velocity in place.
  const double* kp = kappa.data();
  bloklar([&](uint32_t i, Blok& B, uint32_t l) {
    const V3 dv = kappaDegisimi(i, B, l, kp, c);
    if (ivmeEkle)
      for (int e = 0; e < 3; ++e) v_[3 * i + e] += dt_ * a_[3 * i + e];
    v_[3 * i] -= dv.x;
    v_[3 * i + 1] -= dv.y;
    v_[3 * i + 2] -= dv.z;
    if (toplam) (*toplam)[i] += kp[i];
    for (int e = 0; e < 3; ++e) hiz4_[4 * size_t(i) + e] = v_[3 * i + e];
  });
}

double Akiskan::enerjiGuvenliAdim(const std::vector<double>& kappa, std::vector<double>& toplam) {
  const double* kp = kappa.data();
  const int64_t b = int64_t(bloklar_.size());
  // The changes Δv of every particle from κ into diverjansDv_, and per block Σ v·Δv and Σ |Δv|²;
  // the share s of them the pass applies, folded in block order (the same at any thread count).
  const double s = evre(
      long(b), n_ >= ayar_.paralelEsik && b > 1, 1,
      [&](long p) {
        const size_t k = blokSirasi_[size_t(p)];
        const uint32_t ilk = uint32_t(k) * BLOK, son = std::min<uint32_t>(n_, ilk + BLOK);
        double vdv = 0.0, dv2 = 0.0;
        for (uint32_t i = ilk; i < son; ++i) {
          const V3 dv = kappaDegisimi(i, bloklar_[k], i - ilk, kp, 1.0);
          koy(diverjansDv_, i, dv);
          vdv += al(v_, i).nokta(dv);
          dv2 += dv.uzunlukKare();
        }
        blokToplam_[k] = vdv;
        blokKare_[k] = dv2;
      },
      [&] {
        double vdv = 0.0, dv2 = 0.0;
        for (int64_t k = 0; k < b; ++k) vdv += blokToplam_[size_t(k)], dv2 += blokKare_[size_t(k)];
        // The kinetic energy after the pass, ½ Σ m |v - s Δv|², is least at s = Σ v·Δv / Σ |Δv|²:
        // 1 for the exact projection, 1/c for a pass that overshoots it c times.
        return dv2 > 0.0 && vdv < dv2 ? std::max(vdv, 0.0) / dv2 : 1.0;
      });
  dongu(
      long(n_), n_ >= ayar_.paralelEsik,
      [&](long li) {
        const size_t i = size_t(li);
        for (int e = 0; e < 3; ++e) {
          v_[3 * i + e] -= s * diverjansDv_[3 * i + e];
          hiz4_[4 * i + e] = v_[3 * i + e];
        }
        toplam[i] += s * kp[i];
      },
      256);
  return s;
}

// Σ_j V (v_i - v_j)·∇W_ij + Σ_b V_b v_i·∇W_ib: the rate of the relative density of particle i.
double Akiskan::yogunlukDegisimi(uint32_t i, const Blok& B, uint32_t l) const {
  const CiftToplamlari& t = ciftToplamlari();
  const double vx = v_[3 * i], vy = v_[3 * i + 1], vz = v_[3 * i + 2];
  const double d = t.hizFarki(B.j.data(), B.gx.data(), B.gy.data(), B.gz.data(), B.bas[l], B.bas[l + 1],
                              hiz4_.data(), vx, vy, vz);
  const double s = t.hiz(B.sgx.data(), B.sgy.data(), B.sgz.data(), B.sbas[l], B.sbas[l + 1], vx, vy, vz);
  return V_ * d + s;
}

void Akiskan::hiz4Yenile() {
  dongu(
      long(n_), n_ >= ayar_.paralelEsik,
      [&](long i) {
        for (int e = 0; e < 3; ++e) hiz4_[4 * size_t(i) + e] = v_[3 * size_t(i) + e];
      },
      256);
}

void Akiskan::diverjansCoz(bool ilik, double dt0, bool ana) {
  // Drives the density change rate of compressed particles to zero (velocities only). dt0 is the
  // step's time step as the step began (dt_ until the forces choose the next one).
  if (ana) diverjansIter_ = 0;
  // A zero step (a zero step limit) moves nothing: no solve, and the stiffness carried stays.
  if (!(dt0 > 0.0)) return;
  hiz4Yenile();
  const double eta = ayar_.diverjansHata / dt0;
  const uint32_t azami = std::max<uint32_t>(1, ayar_.diverjansIterasyon);
  // The warm start (the scaled stiffness in kappaVToplam_) goes with the first velocity update, so
  // a step whose particles already meet the limit takes none: stiffness left from an impact that
  // is over would push the particles apart, nothing pulls them back, and a splash would leave the
  // wall faster than it came. For the same reason only a particle still compressing takes its own.
  //
  // The solve is a projection of the velocities onto those that compress no particle: exact, it
  // takes kinetic energy out and never puts any in. A Jacobi pass can overshoot it, where one
  // particle's stiffness does the work of several (a particle pressed against a wall by the metal
  // behind, in a section under two spacings thick, sent a neighbour at a shallow angle off from
  // 1.08 to 1.30 m/s in one solve while it stopped from 1.01 to 0.46 m/s, and the metal took 1.05
  // times the energy the inlet brought), and so can the warm start. So every pass applies the share
  // of its change that leaves the least kinetic energy along it (see enerjiGuvenliAdim): all of an
  // exact pass, 1/c of one that overshoots c times; the next pass sees the compression left.
  //
  // Every particle moves as the solve says, at the free surface too (fewer than 20 neighbours,
  // walls counted), where a particle has no stiffness of its own and takes its neighbours' pushes
  // in full: no cap on its speed. Metal just placed by a pour from above is such, and the pool
  // under it pushes it back against the pour: the inlet's sprue keeps it from flowing back out
  // (see tupleriKur). The dam break's front is at the public DFSPH solver's
  // (BarajYikilmasiCephesiEsdegerinkiyle).
  bool ilk = true;
  int iter = 0;
  while (iter < int(azami)) {
    const double toplam = blokToplami([&](uint32_t i, Blok& B, uint32_t l) {
      const uint32_t komsu = B.bas[l + 1] - B.bas[l] + B.sbas[l + 1] - B.sbas[l];
      const bool icte = komsu >= 20 && rho_[i] >= DIVERJANS_YOGUNLUGU;
      const double d = icte ? std::max(yogunlukDegisimi(i, B, l), 0.0) : 0.0;
      double k = d * alfa_[i];
      if (ilk) {
        if (ilik && d > 0.0) k += kappaVToplam_[i];
        kappaVToplam_[i] = 0.0;
      }
      kappaV_[i] = k;
      return d;
    });
    ilk = false;
    const double ort = n_ ? toplam / n_ : 0.0;
    if (ort <= eta) break;
    ++iter;
    enerjiGuvenliAdim(kappaV_, kappaVToplam_);
  }
  dongu(
      long(n_), n_ >= ayar_.paralelEsik, [&](long i) { kappaVToplam_[i] /= dt0; }, 256);
  if (ana) diverjansIter_ = iter;
}

V3 Akiskan::viskoziteIvmesi(uint32_t i, const Blok& B, uint32_t l, const std::vector<double>& v0) const {
  // a_i = 10 ν Σ_j V_j/ρ_j ((v_i - v_j)·x_ij) / (|x_ij|² + 0.01 h²) ∇W_ij, and the walls with
  // their own coefficient against resting wall particles.
  const double eps = 0.01 * W_.h * W_.h;
  const double c = 10.0 * ayar_.viskozite, cb = 10.0 * ayar_.sinirViskozitesi;
  const V3 xi = al(x_, i), vi = al(v0, i);
  V3 s;
  for (uint32_t u = B.bas[l]; u < B.bas[l + 1]; ++u) {
    const uint32_t j = B.j[u];
    const V3 xij = xi - al(x_, j);
    s += V3{B.gx[u], B.gy[u], B.gz[u]} *
         (c * V_ / rho_[j] * (vi - al(v0, j)).nokta(xij) / (xij.uzunlukKare() + eps));
  }
  if (cb > 0.0)
    for (uint32_t u = B.sbas[l]; u < B.sbas[l + 1]; ++u) {
      const V3 xib = xi - al(xb_, B.sj[u]);
      s += V3{B.sgx[u], B.sgy[u], B.sgz[u]} * (cb / rho_[i] * vi.nokta(xib) / (xib.uzunlukKare() + eps));
    }
  return s;
}

void Akiskan::viskozite(const std::vector<double>& v0, std::vector<double>& a) {
  bloklar([&](uint32_t i, Blok& B, uint32_t l) { koy(a, i, viskoziteIvmesi(i, B, l, v0)); });
}

void Akiskan::kuvvetler() {
  const V3 g = ayar_.yercekimi;
  const double st = ayar_.yuzeyGerilimi;
  const bool vis = ayar_.viskoziteYontemi == Ayar::VISKOZITE_STANDART &&
                   (ayar_.viskozite > 0.0 || ayar_.sinirViskozitesi > 0.0);
  const double aralik = std::cbrt(V_), d = 2.0 * ayar_.yaricap;  // the rest spacing, the disc's
  // The viscosity reads only velocities and positions, which this pass leaves alone, so each
  // particle sums its own forces; the largest speed after the step is kept per block, and gives
  // the next time step.
  blokIndirge(
      [&](uint32_t i, Blok& B, uint32_t l) {
        V3 ai = (vis ? viskoziteIvmesi(i, B, l, v_) : V3{}) + g;
        if (st > 0.0) {
          // Cohesion between neighbours: -κ/m_i Σ_j m_j W(x_ij) x_ij.
          const V3 xi = al(x_, i);
          for (uint32_t u = B.bas[l]; u < B.bas[l + 1]; ++u) {
            const V3 xij = xi - al(x_, B.j[u]);
            ai -= xij * (st * W_.W(xij.uzunluk()));
          }
        }
        // A covered inlet's head pushes the layer of metal at its face (see Yayici), less the
        // share the particle's own speed takes (the head never drives metal faster than it
        // allows), over the rest spacing: the walls hold the metal at rest about a spacing off
        // their plane, so the particles between a half and one and a half spacings off it are one
        // layer at rest (the push per area is the pressure), and a particle that crosses them
        // takes p·V, the flow work.
        for (const BasincliGiris& b : basincli_) {
          const V3 xi = al(x_, i), e = xi - b.yuz;
          const double s = e.nokta(b.yon);
          if (b.yanaIleri > 0.0) {
            // In a section one layer thick the head drives the metal along it: the ring of the
            // disc's squares a spacing wide inside the disc's rim is pushed out of the disc, and
            // a particle that crosses it takes p·V as above.
            if (s < 0.0 || s >= b.yanaIleri) continue;
            const double eu = e.nokta(b.eksenU), ew = e.nokta(b.eksenV), rho = std::sqrt(eu * eu + ew * ew);
            const double R = 0.5 * b.genislik * d;
            const double ku = std::floor((eu - b.o) / d + 0.5), kw = std::floor((ew - b.o) / d + 0.5);
            if (rho < R - aralik || rho <= 0.0 || ku < 0.0 || kw < 0.0 || ku >= b.genislik ||
                kw >= b.genislik || !b.nokta[size_t(ku) * b.genislik + size_t(kw)])
              continue;
            const double p = b.yarimV2 + std::min(0.0, g.nokta(xi - b.konum)) - 0.5 * al(v_, i).uzunlukKare();
            if (p > 0.0) ai += (b.eksenU * eu + b.eksenV * ew) * (p / (aralik * rho));
            continue;
          }
          if (s < 0.5 * aralik || s >= 1.5 * aralik) continue;
          const double ku = std::floor((e.nokta(b.eksenU) - b.o) / d + 0.5),
                       kw = std::floor((e.nokta(b.eksenV) - b.o) / d + 0.5);
          if (ku < 0.0 || kw < 0.0 || ku >= b.genislik || kw >= b.genislik ||
              !b.nokta[size_t(ku) * b.genislik + size_t(kw)])
            continue;
          // Up into a section one layer thick, over the fluid's share of the particle's density:
          // the walls push each particle with its own stiffness only, so there the metal carries
          // the pressure's change with its own share of the neighbourhood alone, and the head's
          // pressure lifted it to about that share of the level (a cup with a 6 mm floor and ring
          // stopped with 0.63 of its metal in). Over a thicker floor the stronger push threw the
          // fountain over the disc to the level early and the push stopped with 0.78 of the metal.
          const double pay = b.ince ? std::clamp(akiskanPayi_[i], ITME_AKISKAN_PAYI_ASGARI, 1.0) : 1.0;
          const double p = b.yarimV2 + std::min(0.0, g.nokta(xi - b.konum)) - 0.5 * al(v_, i).uzunlukKare();
          if (p > 0.0) ai += b.yon * (p / (aralik * pay));
        }
        koy(a_, i, ai);
        return (al(v_, i) + ai * dt_).uzunlukKare();
      },
      [](double a, double b) { return std::max(a, b); }, [&](double v2) { zamanAdimiSec(v2); });
}

void Akiskan::ortukViskozite() {
  // (I - dt·A) v = v*, solved by conjugate gradients from v* with the standard operator A. The
  // vectors hold 3 n values (adimHazirla).
  const long n3 = 3 * long(n_);
  const bool paralel = n_ >= ayar_.paralelEsik;
  dongu(
      n3, paralel, [&](long k) { cgB_[k] = v_[k]; }, 256);
  auto uygula = [&](const std::vector<double>& p, std::vector<double>& ap) {
    viskozite(p, ap);
    dongu(
        n3, paralel, [&](long k) { ap[k] = p[k] - dt_ * ap[k]; }, 256);
  };
  auto ic = [&](const std::vector<double>& a, const std::vector<double>& b) {
    return blokToplami([&](uint32_t i, Blok&, uint32_t) {
      return a[3 * i] * b[3 * i] + a[3 * i + 1] * b[3 * i + 1] + a[3 * i + 2] * b[3 * i + 2];
    });
  };
  uygula(v_, cgAp_);
  dongu(
      n3, paralel,
      [&](long k) {
        cgR_[k] = cgB_[k] - cgAp_[k];
        cgP_[k] = cgR_[k];
      },
      256);
  double rr = ic(cgR_, cgR_);
  const double hedef = 1e-10 * std::max(ic(cgB_, cgB_), 1e-30);
  for (int it = 0; it < 50 && rr > hedef; ++it) {
    uygula(cgP_, cgAp_);
    const double pAp = ic(cgP_, cgAp_);
    if (!(pAp > 0.0)) break;
    const double alfa = rr / pAp;
    dongu(
        n3, paralel,
        [&](long k) {
          v_[k] += alfa * cgP_[k];
          cgR_[k] -= alfa * cgAp_[k];
        },
        256);
    const double yeni = ic(cgR_, cgR_);
    const double beta = yeni / rr;
    rr = yeni;
    dongu(
        n3, paralel, [&](long k) { cgP_[k] = cgR_[k] + beta * cgP_[k]; }, 256);
  }
}

void Akiskan::basincCoz(bool ivmeEkle, bool ana) {
  // Drives the predicted density of compressed particles to the rest density. The time step is
  // the one the forces chose, and basincDt_ the last solve's (set after the step's job).
  const double eta = ayar_.basincHata;
  const uint32_t azami = std::max<uint32_t>(1, ayar_.basincIterasyon);
  const double dt2 = dt_ * dt_;
  const bool paralel = n_ >= ayar_.paralelEsik;
  if (ana) basincIter_ = 0;
  const double ilik = ayar_.ilikBaslangic ? ILIK : 0.0;
  if (ayar_.ilikBaslangic && dt_ > 0.0) {
    // Over a longer step than the last, the same velocity change as ILIK of the last one.
    const double pay = ilik * (ilikAdimi(dt_, basincDt_) / dt_);
    dongu(
        long(n_), paralel, [&](long i) { kappaToplam_[i] *= pay; }, 256);
    kappaIleHizlar(kappaToplam_, dt_, nullptr, ivmeEkle);
  } else {
    if (ivmeEkle) {
      const int64_t n3 = 3 * int64_t(n_);
      dongu(
          long(n3), paralel, [&](long k) { v_[k] += dt_ * a_[k]; }, 256);
    }
    hiz4Yenile();
  }
  if (!(dt_ > 0.0)) return;
  if (!ayar_.ilikBaslangic)
    dongu(
        long(n_), paralel, [&](long i) { kappaToplam_[i] = 0.0; }, 256);
  // A particle that after the warm start is neither compressed nor closing in on its neighbours
  // or the walls (one coming off a wall) carries no stiffness to the next step's warm start: that
  // pushed it on, at every step, by half what it had the step before. In a plate 5 mm thick poured
  // from below, particles rising at the inlet's 0.32 m/s left the ceiling at 0.40, 0.49, 0.53 m/s
  // over three steps, up to the inlet's speed bound.
  //
  // The compression an inlet pointing up placed a particle with (up to YAYIM_SIKISMA) is let go
  // over the time the fastest inlet takes to place a layer, not within one step: the solve drives a
  // compression out within its step, at a speed of the compression over the step, so a particle
  // placed 4 % over rest in a floor one particle thick under the mould, where only its neighbours
  // can make room, was thrown sideways with 9 % more energy than the pour brought, and more at
  // every halving of the step. Each particle keeps the least of what it has left and its compression.
  double vAzami = 0.0;
  for (const Yayici& y : yayicilar_) vAzami = std::max(vAzami, y.hiz);
  const double birakma = vAzami > 0.0 ? dt_ * (YAYIM_SIKISMA - 1.0) * vAzami / (2.0 * ayar_.yaricap)
                                      : std::numeric_limits<double>::infinity();
  int iter = 0;
  double hata = 0.0;
  bool ilk = true;
  while (iter < int(azami)) {
    const double toplam = blokToplami([&](uint32_t i, Blok& B, uint32_t l) {
      if (ilk) fazla_[i] = std::max(0.0, std::min(fazla_[i], rho_[i] - 1.0) - birakma);
      const double degisim = yogunlukDegisimi(i, B, l);
      const double e = std::max(rho_[i] + dt_ * degisim - fazla_[i], 1.0) - 1.0;
      kappa_[i] = e * alfa_[i] / dt2;
      if (ilk && !(e > 0.0) && degisim < 0.0) kappaToplam_[i] = 0.0;
      return e;
    });
    ilk = false;
    hata = n_ ? toplam / n_ : 0.0;
    if (hata <= eta && iter >= 2) break;
    ++iter;
    kappaIleHizlar(kappa_, dt_, &kappaToplam_);
  }
  if (ana) basincIter_ = iter, yogunlukHata_ = hata;
}

Akiskan::BasincliGiris Akiskan::girisYuzu(const Yayici& y) const {
  const double d = 2.0 * ayar_.yaricap;
  BasincliGiris b;
  b.yuz = y.konum - y.yon * ayar_.yaricap;
  b.yon = y.yon;
  b.eksenU = y.eksenU;
  b.eksenV = y.eksenV;
  b.konum = y.konum;
  b.o = -0.5 * (y.genislik - 1.0) * d;
  b.genislik = y.genislik;
  b.nokta.assign(size_t(y.genislik) * y.genislik, 0);
  for (const auto& [u, w] : y.disk) {
    const long a = std::lround((u - b.o) / d), c = std::lround((w - b.o) / d);
    if (a >= 0 && c >= 0 && a < long(y.genislik) && c < long(y.genislik))
      b.nokta[size_t(a) * y.genislik + size_t(c)] = 1;
  }
  return b;
}

double Akiskan::tekKatmanKesiti(const BasincliGiris& b) const {
  // The walls hold the metal at rest about 1.5 r off each mould face: with less than a spacing
  // between the layers they allow, the metal across the section is one layer, which the push
  // along the inlet's direction only presses into the far face. The section is measured between
  // its mould faces (the inlet's face may lie inside the cavity's cells).
  if (!yayimAlani_) return 0.0;
  const double r = ayar_.yaricap, aralik = std::cbrt(V_), adim = 0.25 * r, azami = 3.0 * r + aralik;
  double geri = 0.0, ileri = adim;
  while (geri <= azami && yayimAlani_(b.yuz - b.yon * (geri + adim))) geri += adim;
  while (ileri <= azami && yayimAlani_(b.yuz + b.yon * ileri)) ileri += adim;
  return geri + ileri - 3.0 * r < aralik ? ileri : 0.0;
}

void Akiskan::tupleriKur() {
  // A covered side inlet's sprue (see girisOnu) stands while no metal reaches the head's level,
  // or would rising freely: once the pool stands there, the pool beside the face may take the gap
  // again, else the metal the sprue lets in lifts a narrow part over the level.
  tupler_.clear();
  const double g = ayar_.yercekimi.uzunluk();
  if (!(g > 0.0)) return;
  const V3 yukari = ayar_.yercekimi * (-1.0 / g);
  double erisim = -std::numeric_limits<double>::infinity();
  for (const Yayici& y : yayicilar_) {
    if (y.hiz <= 0.0) continue;
    // A pour from above comes down its sprue while it pours (its layers due or its points
    // waiting): its stream does not flow back out through the inlet and the pool beside it does
    // not flow in under the disc. Else, once the pool reached the disc, the metal just placed,
    // pushed back by the pool under it, and the pool around, flowing into the room the stream
    // made, stood in the disc's spots, and the inlet refused its points: a cube poured through its
    // top face stopped short of the share of its metal that counts it full (0.89 of it, 0.9 counts)
    // in 3 of 40 runs with its divergence solve's share moved by up to 1.5 %, none with its sprue.
    if (yukaridanDoker(y.yon, ayar_.yercekimi)) {
      if (t_ >= y.baslangic && (t_ < y.bitis || y.bekleyen > 0)) tupler_.push_back(girisYuzu(y));
      continue;
    }
    if (!y.ortulu || std::abs(y.yon.nokta(yukari)) >= YUKARIDAN_DOKUM) continue;
    if (erisim == -std::numeric_limits<double>::infinity())
      for (uint32_t i = 0; i < n_; ++i) {
        const double u = std::max(0.0, al(v_, i).nokta(yukari));
        erisim = std::max(erisim, al(x_, i).nokta(yukari) + 0.5 * u * u / g);
      }
    if (erisim >= y.konum.nokta(yukari) + 0.5 * y.hiz * y.hiz / g) continue;
    tupler_.push_back(girisYuzu(y));
  }
}

void Akiskan::girisOnu() {
  // A covered side inlet's metal enters through a sprue that reaches GIRIS_TUPU spacings into the
  // cavity: in it no particle moves back against the inlet's direction, and the pool beside it
  // does not flow in from the side. So the gap the pushed layer opens at the face is taken by the
  // inlet's next particles instead of by the pool around the disc (which took about 70 % of it,
  // and the wheel's rim inlet poured half what its head allows). A pour from above and an upward
  // inlet that pushes have one too (see tupleriKur and adim). It only takes velocity away.
  if (tupler_.empty()) return;
  const double aralik = std::cbrt(V_), d = 2.0 * ayar_.yaricap;
  dongu(long(n_), n_ >= ayar_.paralelEsik, [&](long li) {
    const uint32_t i = uint32_t(li);
    for (const BasincliGiris& b : tupler_) {
      const V3 e = al(x_, i) - b.yuz;
      const double s = e.nokta(b.yon);
      if (s < 0.0 || s >= GIRIS_TUPU * aralik) continue;
      const double eu = e.nokta(b.eksenU) - b.o, ew = e.nokta(b.eksenV) - b.o;
      const long ku = std::lround(eu / d), kw = std::lround(ew / d);
      const auto disk = [&](long a, long c) {
        return a >= 0 && c >= 0 && a < long(b.genislik) && c < long(b.genislik) &&
               b.nokta[size_t(a) * b.genislik + size_t(c)];
      };
      V3 v = al(v_, i);
      if (disk(ku, kw)) {
        const double vn = v.nokta(b.yon);
        if (vn < 0.0) v = v - b.yon * vn;
      } else {
        // Beside the sprue, within a spacing of its wall (the squares of the disc's points): the
        // speed towards the nearest point of the wall goes.
        double en2 = aralik * aralik;
        V3 n{};
        for (long a = ku - 2; a <= ku + 2; ++a)
          for (long c = kw - 2; c <= kw + 2; ++c) {
            if (!disk(a, c)) continue;
            const double du = std::clamp(eu, (a - 0.5) * d, (a + 0.5) * d) - eu,
                         dw = std::clamp(ew, (c - 0.5) * d, (c + 0.5) * d) - ew, r2 = du * du + dw * dw;
            if (r2 < en2 && r2 > 0.0) {
              en2 = r2;
              n = (b.eksenU * du + b.eksenV * dw) * (1.0 / std::sqrt(r2));
            }
          }
        const double vn = v.nokta(n);
        if (vn > 0.0) v = v - n * vn;
      }
      koy(v_, i, v);
    }
  });
}

void Akiskan::zamanAdimiSec(double v2) {
  // CFL: a particle moves at most a fraction of its diameter in one step.
  for (const Yayici& y : yayicilar_) v2 = std::max(v2, y.hiz * y.hiz);
  const double d = 2.0 * ayar_.yaricap;
  double dt = ayar_.azamiZamanAdimi;
  if (v2 > 1e-20) dt = ayar_.cflKatsayisi * 0.4 * d / std::sqrt(v2);
  dt_ = std::clamp(dt, std::min(ayar_.asgariZamanAdimi, ayar_.azamiZamanAdimi), ayar_.azamiZamanAdimi);
  serbestDt_ = dt_;
  if (adimSiniri_ > 0.0) dt_ = std::min(dt_, adimSiniri_);
}

void Akiskan::anlikAl(Anlik& a) const {
  a.n = n_;
  a.x = x_;
  a.v = v_;
  a.kappaToplam = kappaToplam_;
  a.kappaVToplam = kappaVToplam_;
  a.fazla = fazla_;
  a.dis = dis_;
  a.ic = ic_;
  a.t = t_;
  a.dt = dt_;
  a.basincDt = basincDt_;
  a.diverjansDt = diverjansDt_;
  a.girenEnerji = girenEnerji_;
  a.yayicilar = yayicilar_;
  a.yayilmasiGereken = yayilmasiGereken_;
  a.reddedilen = reddedilen_;
}

void Akiskan::anlikaDon(const Anlik& a) {
  n_ = a.n;
  x_ = a.x;
  v_ = a.v;
  kappaToplam_ = a.kappaToplam;
  kappaVToplam_ = a.kappaVToplam;
  fazla_ = a.fazla;
  dis_ = a.dis;
  ic_ = a.ic;
  t_ = a.t;
  dt_ = a.dt;
  basincDt_ = a.basincDt;
  diverjansDt_ = a.diverjansDt;
  girenEnerji_ = a.girenEnerji;
  yayicilar_ = a.yayicilar;
  yayilmasiGereken_ = a.yayilmasiGereken;
  reddedilen_ = a.reddedilen;
  a_.resize(3 * size_t(n_));
  for (auto* dizi : {&rho_, &alfa_, &kappa_, &kappaV_}) dizi->resize(n_);
  disKomsuBas_.resize(n_ + 1);
  disSinirSayisi_.resize(n_);
}

template <typename F>
double Akiskan::yayimCevresi(const V3& p, uint32_t n0, F&& f) const {
  // Candidates from the grid of the step's start within the support: the particles have moved
  // less than a diameter since, well inside it; then the particles this step has placed so far
  // (after the grid's): one or two disc layers.
  const double h2 = W_.h * W_.h;
  uint32_t run[SATIR_AZAMI];
  bool devam = true;
  if (n0 > 0) {
    const int runSayisi = izgara_.satirlar(p, W_.h, run);
    for (int r = 0; r < runSayisi && devam; ++r)
      for (uint32_t j = run[2 * r]; j < run[2 * r + 1] && devam; ++j)
        devam = f(j, (al(x_, j) - p).uzunlukKare());
  }
  for (uint32_t j = n0; j < n_ && devam; ++j) devam = f(j, (al(x_, j) - p).uzunlukKare());
  double duvar = 0.0;
  if (nb_ > 0 && !yayimDuvarsiz_) {
    const int runSayisi = sinirIzgara_.satirlar(p, W_.h, run);
    for (int r = 0; r < runSayisi; ++r)
      for (uint32_t b = run[2 * r]; b < run[2 * r + 1]; ++b) {
        const double r2 = (al(xb_, b) - p).uzunlukKare();
        if (r2 < h2) duvar += psi_[b] * W_.W(std::sqrt(r2));
      }
  }
  return duvar;
}

double Akiskan::yayimYogunlugu(const V3& p, uint32_t n0, bool& dolu, bool& sikistirir) const {
  // The density the spot would have counts the metal around and the walls; `dolu` says a particle
  // stands within a radius, `sikistirir` that one would be pressed above YAYIM_SIKISMA by a
  // particle at p (its density of the step's start).
  const double d = 2.0 * ayar_.yaricap, dolu2 = 0.25 * d * d, h2 = W_.h * W_.h;
  double rho = V_ * W_.W0;
  dolu = sikistirir = false;
  rho += yayimCevresi(p, n0, [&](uint32_t j, double r2) {
    dolu = r2 < dolu2;
    if (r2 < h2) {
      const double w = V_ * W_.W(std::sqrt(r2));
      rho += w;
      sikistirir = sikistirir || rho_[j] + w > YAYIM_SIKISMA;
    }
    return !dolu;
  });
  return rho;
}

double Akiskan::yogunlukEkle(const V3& p, uint32_t n0, bool fazlaVer) {
  // A particle placed at p adds to the densities its neighbours hold until the next neighbour
  // pass, so the next one placed in this step sees it. Returns its own. With `fazlaVer` each
  // neighbour may keep the compression it takes from p (see basincCoz): the largest share one
  // placement gave it, not their sum, so the metal at the inlet is not held dense layer after
  // layer.
  const double h2 = W_.h * W_.h;
  double rho = V_ * W_.W0;
  rho += yayimCevresi(p, n0, [&](uint32_t j, double r2) {
    if (r2 < h2) {
      const double w = V_ * W_.W(std::sqrt(r2));
      rho_[j] += w;
      rho += w;
      if (fazlaVer) fazla_[j] = std::max(fazla_[j], std::min(w, rho_[j] - 1.0));
    }
    return true;
  });
  return rho;
}

double Akiskan::ortuluHiz(const Yayici& y, const V3& p, uint32_t n0) const {
  const double h2 = W_.h * W_.h;
  double wToplam = 0.0, uToplam = 0.0;
  yayimCevresi(p, n0, [&](uint32_t j, double r2) {
    if (r2 < h2) {
      const double w = W_.W(std::sqrt(r2));
      wToplam += w;
      uToplam += w * al(v_, j).nokta(y.yon);
    }
    return true;
  });
  const double bas = std::max(0.0, y.hiz * y.hiz + 2.0 * std::min(0.0, ayar_.yercekimi.nokta(p - y.konum)));
  const double u = wToplam > 0.0 ? uToplam / wToplam : y.hiz;
  return std::clamp(u, 0.0, std::sqrt(bas));
}

void Akiskan::yay() {
  // A disc point whose spot a particle already holds, or where the metal and the walls around stand
  // above rest density, is not emitted there: compressed particles would be blown apart with
  // energy the pour did not bring. A pour from above lands it on the pool's surface up its axis;
  // else the point waits in the sprue and is tried again with the next layers. Only the capacity
  // loses metal.
  const double d = 2.0 * ayar_.yaricap;
  const uint32_t n0 = n_;  // the particles in the grid of the step's start
  for (Yayici& y : yayicilar_) {
    if (y.hiz <= 0.0) continue;
    const std::vector<std::pair<double, double>>& disk = y.disk;
    const double g = ayar_.yercekimi.uzunluk();
    const bool yukaridan = yukaridanDoker(y.yon, ayar_.yercekimi);
    yayimDuvarsiz_ = duvarYalnizYayimda_ && !yukaridan;
    // A covered inlet (see Yayici), fed from the side or from below, places at the pool's speed
    // with the head's energy.
    const bool yandan = g > 0.0 && !yukaridan;
    const bool ortulu = y.ortulu && yandan;
    // An inlet pointing up places against the mould over it where a section is thin: its particles
    // start with the compression they were placed with left to them (see basincCoz).
    const double fazla = g > 0.0 && y.yon.nokta(ayar_.yercekimi) <= -YUKARIDAN_DOKUM * g
                             ? std::numeric_limits<double>::infinity()
                             : 0.0;
    // Where the section over it holds one particle layer, so do the neighbours a particle placed
    // presses: in a floor one cell thick a particle beside the disc, pressed 5 % over rest by one
    // placed 2.9 mm off it and with none of that left to it, was pushed off along the floor by the
    // density solve, from 1.13 to 1.52 m/s in one step and on to 1.87 over the next two, past the
    // bound of 1.5 times the inlet's speed. In a thicker section the metal makes room above, and
    // holding the neighbours' compression only slowed the pour.
    const bool tekKatman = fazla > 0.0 && tekKatmanKesiti(girisYuzu(y)) > 0.0;
    const double basEnerjisi = 0.5 * y.hiz * y.hiz - ayar_.yercekimi.nokta(y.konum);
    // One try of the waiting points, s downstream of the disc.
    const auto katman = [&](double s) {
      for (size_t k = 0; k < disk.size() && y.bekleyen > 0; ++k) {
        if (n_ >= kapasite_) {
          reddedilen_ += y.bekleyen;
          y.bekleyen = 0;
          break;
        }
        const auto [u, w] = disk[k];
        const V3 p0 = y.konum + y.eksenU * u + y.eksenV * w + y.yon * s;
        // A particle goes where the metal and the walls around leave it, and it leaves its
        // neighbours, at rest density or below, moved downstream up to a spacing to find such a
        // spot (off the mould face the inlet sits on, or the layer before). Where no spot within
        // the spacing is free the pool has risen to the inlet, and the point waits.
        bool bulundu = false;
        V3 p = p0;
        for (int kay = 0; kay <= YAYIM_KAYDIRMA && !bulundu; ++kay) {
          p = p0 + y.yon * (kay * d / YAYIM_KAYDIRMA);
          if (yayimAlani_ && !yayimAlani_(p)) continue;
          bool dolu = false, sikistirir = false;
          const double rho = yayimYogunlugu(p, n0, dolu, sikistirir);
          bulundu = !dolu && rho <= YAYIM_SIKISMA && !sikistirir;
        }
        // A pour from above onto metal that holds its spots: the pool has risen over the inlet,
        // and the stream lands on its surface, the first free spot up the stream's axis within
        // the cavity.
        for (int kay = 1; !bulundu && yukaridan && kay <= YUKARI_ARAMA; ++kay) {
          p = p0 - y.yon * (kay * d / YAYIM_KAYDIRMA);
          if (yayimAlani_ && !yayimAlani_(p)) break;
          bool dolu = false, sikistirir = false;
          const double rho = yayimYogunlugu(p, n0, dolu, sikistirir);
          bulundu = !dolu && rho <= YAYIM_SIKISMA && !sikistirir;
        }
        if (!bulundu) {
          ++reddedilen_;
          continue;
        }
        if (ortulu) {
          const double u = ortuluHiz(y, p, n0);
          const double rho = yogunlukEkle(p, n0, tekKatman);
          partikulKoy(p, y.yon * u, basEnerjisi);
          rho_[n_ - 1] = rho;
          fazla_[n_ - 1] = fazla;
        } else {
          const double rho = yogunlukEkle(p, n0, tekKatman);
          partikulEkle(p, y.yon * y.hiz);
          rho_[n_ - 1] = rho;
          fazla_[n_ - 1] = fazla;
        }
        --y.bekleyen;
      }
    };
    bool denendi = false;
    while (t_ >= y.sonrakiZaman && (y.sonrakiZaman < y.bitis || y.bekleyen > 0)) {
      // Every layer due within the pour counts as poured, also the points that wait or that the
      // capacity refuses; after the pour the layers carry only the waiting points.
      if (y.sonrakiZaman < y.bitis) {
        yayilmasiGereken_ += disk.size();
        y.bekleyen += disk.size();
      }
      const double s = (t_ - y.sonrakiZaman) * y.hiz;
      y.sonrakiZaman += d / y.hiz;
      katman(s);
      denendi = true;
    }
    // A covered inlet tries its waiting points at every step: the pool's metal opens the gap at
    // its face at its own pace, not the layers'.
    if (ortulu && !denendi && y.bekleyen > 0) katman(0.0);
    // An inlet pointing up into a section one layer deep pushes once two of its layers are in: its
    // first particles hold the disc's spots against the section's ceiling, and waiting for twenty
    // layers it never pushed (a box's one-layer floor fed at 0.79 m/s took 25 particles, 0.005 of
    // its 0.90 kg).
    y.ortulu = yandan && y.bekleyen > 0 && n_ >= (tekKatman ? ORTULU_TEK_KATMAN : ORTULU_KATMAN) * disk.size();
  }
  yayimDuvarsiz_ = false;
}

void Akiskan::adimIsi(bool diverjansIlik, double ilikPayi, double dt0, bool ana, double* sure) {
  // The code every thread of the step's job runs, dt0 the time step as the step began; `ana` is
  // the calling thread, which alone writes the counts and times kept for the caller.
  const bool paralel = n_ >= ayar_.paralelEsik;
  if (diverjansIlik)
    dongu(
        long(n_), paralel, [&](long i) { kappaVToplam_[i] *= ilikPayi; }, 256);
  komsuGecisi();
  if (ana) sure[0] = omp_get_wtime();
  if (ayar_.diverjans) diverjansCoz(diverjansIlik, dt0, ana);
  if (ana) sure[1] = omp_get_wtime();
  kuvvetler();
  const int64_t n3 = 3 * int64_t(n_);
  // The velocities take their accelerations before the implicit viscosity, else in the density
  // solver's first pass.
  const bool ortuk = ayar_.viskoziteYontemi == Ayar::VISKOZITE_ORTUK &&
                     (ayar_.viskozite > 0.0 || ayar_.sinirViskozitesi > 0.0);
  if (ortuk) {
    dongu(
        long(n3), paralel, [&](long k) { v_[k] += dt_ * a_[k]; }, 256);
    ortukViskozite();
  }
  if (ana) sure[2] = omp_get_wtime();
  basincCoz(!ortuk, ana);
  girisOnu();
  if (ana) sure[3] = omp_get_wtime();
  dongu(
      long(n3), paralel, [&](long k) { x_[k] += dt_ * v_[k]; }, 256);
}

void Akiskan::adim() {
  const double t0 = omp_get_wtime();
  // The divergence solver's warm start: part of the last step's stiffness per second over this
  // step (at most the last one), given with its first pass.
  const bool diverjansIlik = ayar_.diverjans && ayar_.ilikBaslangic && dt_ > 0.0;
  const double ilikPayi = ILIK * ilikAdimi(dt_, diverjansDt_);
  const double dt0 = dt_;
  // The most phases the step's job can have: a few per pass of a solver (the implicit viscosity's
  // 50 conjugate-gradient passes included) and some for the rest.
  const size_t evreler = 64 + 3 * size_t(std::max<uint32_t>(1, ayar_.diverjansIterasyon)) +
                         2 * size_t(std::max<uint32_t>(1, ayar_.basincIterasyon)) +
                         (ayar_.viskoziteYontemi == Ayar::VISKOZITE_ORTUK ? 320 : 0);
  double sure[4] = {t0, t0, t0, t0};
  adimHazirla();
  basincli_.clear();
  alttanItiyor_ = false;
  tupleriKur();
  const double gBoyu = ayar_.yercekimi.uzunluk(), hacim = double(n_) * V_;
  for (const Yayici& y : yayicilar_)
    if (y.ortulu && y.hiz > 0.0) {
      // An inlet pointing up pushes a layer over its disc that carries the pool above it: once the
      // pool stands at the head's level the push stops, else the pool it lifts overshoots the
      // level (the side inlet's layer spans the pool's depth and pushes it sideways). The pool
      // stands there once it holds what the cavity takes under the level, or once its metal
      // reaches the level, or would rising freely (height plus u²/2g of its upward speed u). The
      // jet over the disc and the metal beside it count for neither, nor do the drops its crown
      // throws off (below pool density): a fountain over a small disc rises to the level long
      // before the pool around it does. Without the pool's volume every particle counts.
      const bool asagidan = gBoyu > 0.0 && y.yon.nokta(ayar_.yercekimi) <= -YUKARIDAN_DOKUM * gBoyu;
      if (asagidan) {
        if (y.havuzHacmi > 0.0 && hacim >= y.havuzHacmi) continue;
        const V3 yukari = ayar_.yercekimi * (-1.0 / gBoyu);
        const double seviye = 0.5 * y.hiz * y.hiz / gBoyu;  // over the disc's centre
        const double jet = y.havuzHacmi > 0.0 ? (y.genislik + 2.0) * ayar_.yaricap : 0.0;
        bool dolu = false;
        for (uint32_t i = 0; i < n_ && !dolu; ++i) {
          const V3 e = al(x_, i) - y.konum;
          const double h = e.nokta(yukari);
          if ((e - yukari * h).uzunlukKare() < jet * jet) continue;
          if (y.havuzHacmi > 0.0 && rho_[i] < HAVUZ_YOGUNLUGU) continue;
          const double u = std::max(0.0, al(v_, i).nokta(yukari));
          dolu = h + 0.5 * u * u / gBoyu >= seviye;
        }
        if (dolu) continue;
      }
      BasincliGiris b = girisYuzu(y);
      b.yarimV2 = 0.5 * y.hiz * y.hiz;
      // The layer an upward inlet pushes rests a spacing over its face and carries the whole pool
      // over it: its head counts from the face's metal, a spacing under the layer, so the push
      // lifts the pool's top to the level within the pour instead of creeping up to it for the
      // whole run (the check above stops it there).
      if (asagidan) b.yarimV2 += gBoyu * std::cbrt(V_);
      // While it pushes, its metal rises through a sprue too (see girisOnu): else the pool beside
      // the disc flows into the gap the pushed layer opens, and the pool crept towards its level
      // for the whole run.
      if (asagidan) {
        tupler_.push_back(b), alttanItiyor_ = true;
        // Only where the metal has to rise to the level in the cavity over that section: where
        // the cavity stands wholly under it there is nothing to lift, and the stronger push threw
        // the metal off the ceiling of a plate 200 × 100 × 8 one cell thick at 0.54 m/s, its bound.
        b.ince = y.seviyeUstuBosluk && tekKatmanKesiti(b) > 0.0;
      }
      if (!asagidan) b.yanaIleri = tekKatmanKesiti(b);
      basincli_.push_back(std::move(b));
    }
  isOlarak(evreler, [&] {
    const bool ana = !isde_ || takimNo() == 0;
    adimIsi(diverjansIlik, ilikPayi, dt0, ana, sure);
  });
  // What the step's solves leave for the next one.
  if (ayar_.diverjans && dt0 > 0.0) diverjansDt_ = dt0;
  if (dt_ > 0.0) basincDt_ = dt_;
  t_ += dt_;
  yay();
  const double t1 = sure[0], t2 = sure[1], t3 = sure[2], t4 = sure[3];
  sureler_.komsu += t1 - t0;
  sureler_.diverjans += t2 - t1;
  sureler_.basinc += t4 - t3;
  sureler_.toplam += omp_get_wtime() - t0;
  sureler_.diverjansGecisi += uint64_t(diverjansIter_);
  sureler_.basincGecisi += uint64_t(basincIter_);
}

// ---------------------------------------------------------------------------------------------

TekIplik::TekIplik(bool etkin) : etkin_(etkin) {
  if (!etkin_) return;
  onceki_ = omp_get_max_threads();
  omp_set_num_threads(1);
}

TekIplik::~TekIplik() {
  if (etkin_) omp_set_num_threads(onceki_);
}

}  // namespace zerka::akiskan

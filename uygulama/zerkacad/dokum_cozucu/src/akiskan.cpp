// The particle fluid. Divergence-free SPH in volume form: densities are carried relative to the
// rest density, V = m / ρ0 is a particle's rest volume and a wall particle b weighs with its
// boundary volume V_b = 1 / Σ_k W(x_b - x_k) over its wall neighbours. Both solvers are Jacobi
// iterations on stiffness values κ: first every particle's κ, then every velocity from its own
// and its neighbours' κ, so no loop reads what another writes.
#include "zerka/dokum/akiskan.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zerka::akiskan {

namespace {

constexpr uint32_t BLOK = 4096;  // fixed blocks of the sums, independent of the thread count

// Σ f(i) for i in [0, n), formed block by block in a fixed order.
template <typename F>
double sabitToplam(uint32_t n, bool paralel, std::vector<double>& bloklar, F&& f) {
  const uint32_t b = (n + BLOK - 1) / BLOK;
  bloklar.assign(b, 0.0);
#pragma omp parallel for schedule(static) if (paralel && b > 1)
  for (int64_t k = 0; k < int64_t(b); ++k) {
    double s = 0.0;
    const uint32_t son = std::min<uint32_t>(n, uint32_t(k + 1) * BLOK);
    for (uint32_t i = uint32_t(k) * BLOK; i < son; ++i) s += f(i);
    bloklar[k] = s;
  }
  double s = 0.0;
  for (double v : bloklar) s += v;
  return s;
}

inline V3 al(const std::vector<double>& a, uint32_t i) { return {a[3 * i], a[3 * i + 1], a[3 * i + 2]}; }
inline void koy(std::vector<double>& a, uint32_t i, const V3& v) {
  a[3 * i] = v.x;
  a[3 * i + 1] = v.y;
  a[3 * i + 2] = v.z;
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
#pragma omp parallel for schedule(static) if (n >= esik_)
  for (int64_t i = 0; i < int64_t(n); ++i)
    parcKova_[i] = uint32_t(kova(int64_t(std::floor(x[3 * i] * birH)), int64_t(std::floor(x[3 * i + 1] * birH)),
                                 int64_t(std::floor(x[3 * i + 2] * birH))));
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
#pragma omp parallel for schedule(static) if (m >= esik_)
  for (int64_t i = 0; i < int64_t(m); ++i) {
    uint32_t s = 0;
    gez(uint32_t(i), [&](uint32_t) { ++s; });
    bas[i + 1] = s;
  }
  for (uint32_t i = 0; i < m; ++i) bas[i + 1] += bas[i];
  liste.resize(bas[m]);
#pragma omp parallel for schedule(static) if (m >= esik_)
  for (int64_t i = 0; i < int64_t(m); ++i) {
    uint32_t s = bas[i];
    gez(uint32_t(i), [&](uint32_t j) { liste[s++] = j; });
  }
}

// ---------------------------------------------------------------------------------------------

Akiskan::Akiskan(const Ayar& ayar, uint32_t kapasite)
    : ayar_(ayar), W_(4.0 * ayar.yaricap), kapasite_(kapasite), arama_(4.0 * ayar.yaricap, ayar.paralelEsik),
      sinirArama_(4.0 * ayar.yaricap, ayar.paralelEsik) {
  const double d = 2.0 * ayar_.yaricap;
  V_ = 0.8 * d * d * d;
  m_ = V_ * ayar_.yogunluk0;
  dt_ = std::min(0.001, ayar_.azamiZamanAdimi);
  x_.reserve(3 * size_t(kapasite));
  v_.reserve(3 * size_t(kapasite));
  for (auto* dizi : {&a_, &rho_, &alfa_, &kappa_, &kappaV_, &sapma_}) dizi->reserve(3 * size_t(kapasite));
  komsuBas_.assign(1, 0);
  sinirBas_.assign(1, 0);
}

void Akiskan::sinirEkle(const std::vector<V3>& noktalar) {
  nb_ = uint32_t(noktalar.size());
  xb_.resize(3 * size_t(nb_));
  for (uint32_t b = 0; b < nb_; ++b) koy(xb_, b, noktalar[b]);
  sinirArama_.kur(xb_.data(), nb_);
  std::vector<uint32_t> bas, liste;
  sinirArama_.sorgula(xb_.data(), nb_, true, bas, liste);
  psi_.assign(nb_, 0.0);
#pragma omp parallel for schedule(static) if (nb_ >= ayar_.paralelEsik)
  for (int64_t b = 0; b < int64_t(nb_); ++b) {
    double delta = W_.W0;
    const V3 xb = al(xb_, uint32_t(b));
    for (uint32_t u = bas[b]; u < bas[b + 1]; ++u) delta += W_.W((xb - al(xb_, liste[u])).uzunluk());
    psi_[b] = 1.0 / delta;
  }
}

void Akiskan::yayiciEkle(const Yayici& y) {
  yayicilar_.push_back(y);
  yayicilar_.back().sonrakiZaman = y.baslangic;
}

bool Akiskan::partikulEkle(const V3& x, const V3& v) {
  if (n_ >= kapasite_) return false;
  x_.insert(x_.end(), {x.x, x.y, x.z});
  v_.insert(v_.end(), {v.x, v.y, v.z});
  ++n_;
  a_.resize(3 * size_t(n_));
  for (auto* dizi : {&rho_, &alfa_, &kappa_, &kappaV_, &sapma_}) dizi->resize(n_);
  return true;
}

void Akiskan::komsulariBul() {
  arama_.kur(x_.data(), n_);
  arama_.sorgula(x_.data(), n_, true, komsuBas_, komsuListe_);
  if (nb_ > 0) {
    sinirArama_.sorgula(x_.data(), n_, false, sinirBas_, sinirListe_);
  } else {
    sinirBas_.assign(n_ + 1, 0);
    sinirListe_.clear();
  }
  // Kernel gradients of every pair, used by all solver iterations of the step.
  gradF_.resize(3 * komsuListe_.size());
  gradB_.resize(3 * sinirListe_.size());
#pragma omp parallel for schedule(static) if (n_ >= ayar_.paralelEsik)
  for (int64_t i = 0; i < int64_t(n_); ++i) {
    const V3 xi = al(x_, uint32_t(i));
    for (uint32_t u = komsuBas_[i]; u < komsuBas_[i + 1]; ++u) koy(gradF_, u, W_.gradW(xi - al(x_, komsuListe_[u])));
    for (uint32_t u = sinirBas_[i]; u < sinirBas_[i + 1]; ++u) koy(gradB_, u, W_.gradW(xi - al(xb_, sinirListe_[u])));
  }
  yogunluklar();
}

void Akiskan::yogunluklar() {
  // Relative densities ρ / ρ0.
#pragma omp parallel for schedule(static) if (n_ >= ayar_.paralelEsik)
  for (int64_t i = 0; i < int64_t(n_); ++i) {
    const V3 xi = al(x_, uint32_t(i));
    double s = V_ * W_.W0;
    for (uint32_t u = komsuBas_[i]; u < komsuBas_[i + 1]; ++u) s += V_ * W_.W((xi - al(x_, komsuListe_[u])).uzunluk());
    for (uint32_t u = sinirBas_[i]; u < sinirBas_[i + 1]; ++u)
      s += psi_[sinirListe_[u]] * W_.W((xi - al(xb_, sinirListe_[u])).uzunluk());
    rho_[i] = s;
  }
}

void Akiskan::faktorler() {
#pragma omp parallel for schedule(static) if (n_ >= ayar_.paralelEsik)
  for (int64_t i = 0; i < int64_t(n_); ++i) {
    V3 toplam;
    double kare = 0.0;
    for (uint32_t u = komsuBas_[i]; u < komsuBas_[i + 1]; ++u) {
      const V3 g = al(gradF_, u) * V_;
      toplam += g;
      kare += g.uzunlukKare();
    }
    for (uint32_t u = sinirBas_[i]; u < sinirBas_[i + 1]; ++u)
      toplam += al(gradB_, u) * psi_[sinirListe_[u]];
    const double t = toplam.uzunlukKare() + kare;
    alfa_[i] = t > 1e-12 ? 1.0 / t : 0.0;
  }
}

void Akiskan::kappaIleHizlar(const std::vector<double>& kappa, double c) {
  // v_i -= c (Σ_j V (κ_i + κ_j) ∇W_ij + Σ_b V_b κ_i ∇W_ib): first every change, then the sum.
#pragma omp parallel for schedule(static) if (n_ >= ayar_.paralelEsik)
  for (int64_t i = 0; i < int64_t(n_); ++i) {
    const double ki = kappa[i];
    V3 dv;
    for (uint32_t u = komsuBas_[i]; u < komsuBas_[i + 1]; ++u) {
      const double k = ki + kappa[komsuListe_[u]];
      if (k != 0.0) dv -= al(gradF_, u) * (c * V_ * k);
    }
    if (ki != 0.0)
      for (uint32_t u = sinirBas_[i]; u < sinirBas_[i + 1]; ++u)
        dv -= al(gradB_, u) * (c * psi_[sinirListe_[u]] * ki);
    koy(a_, uint32_t(i), dv);
  }
  for (size_t k = 0; k < 3 * size_t(n_); ++k) v_[k] += a_[k];
}

void Akiskan::diverjansCoz() {
  // Drives the density change rate of compressed particles to zero (velocities only).
  const double eta = ayar_.diverjansHata / dt_;
  const uint32_t azami = std::max<uint32_t>(1, ayar_.diverjansIterasyon);
  diverjansIter_ = 0;
  while (diverjansIter_ < int(azami)) {
#pragma omp parallel for schedule(static) if (n_ >= ayar_.paralelEsik)
    for (int64_t i = 0; i < int64_t(n_); ++i) {
      const uint32_t komsu = komsuBas_[i + 1] - komsuBas_[i] + sinirBas_[i + 1] - sinirBas_[i];
      double d = 0.0;
      if (komsu >= 20) {
        const V3 vi = al(v_, uint32_t(i));
        for (uint32_t u = komsuBas_[i]; u < komsuBas_[i + 1]; ++u) {
          const uint32_t j = komsuListe_[u];
          d += V_ * (vi - al(v_, j)).nokta(al(gradF_, u));
        }
        for (uint32_t u = sinirBas_[i]; u < sinirBas_[i + 1]; ++u)
          d += psi_[sinirListe_[u]] * vi.nokta(al(gradB_, u));
        d = std::max(d, 0.0);
      }
      sapma_[i] = d;
      kappaV_[i] = d * alfa_[i];
    }
    const double ort = n_ ? sabitToplam(n_, n_ >= ayar_.paralelEsik, blokToplam_, [&](uint32_t i) { return sapma_[i]; }) / n_ : 0.0;
    if (ort <= eta) break;
    ++diverjansIter_;
    kappaIleHizlar(kappaV_, 1.0);
  }
}

void Akiskan::viskozite(const std::vector<double>& v0, std::vector<double>& a) const {
  // a_i = 10 ν Σ_j V_j/ρ_j ((v_i - v_j)·x_ij) / (|x_ij|² + 0.01 h²) ∇W_ij, and the walls with
  // their own coefficient against resting wall particles.
  const double eps = 0.01 * W_.h * W_.h;
  const double c = 10.0 * ayar_.viskozite, cb = 10.0 * ayar_.sinirViskozitesi;
#pragma omp parallel for schedule(static) if (n_ >= ayar_.paralelEsik)
  for (int64_t i = 0; i < int64_t(n_); ++i) {
    const V3 xi = al(x_, uint32_t(i)), vi = al(v0, uint32_t(i));
    V3 s;
    for (uint32_t u = komsuBas_[i]; u < komsuBas_[i + 1]; ++u) {
      const uint32_t j = komsuListe_[u];
      const V3 xij = xi - al(x_, j);
      s += al(gradF_, u) * (c * V_ / rho_[j] * (vi - al(v0, j)).nokta(xij) / (xij.uzunlukKare() + eps));
    }
    if (cb > 0.0)
      for (uint32_t u = sinirBas_[i]; u < sinirBas_[i + 1]; ++u) {
        const V3 xib = xi - al(xb_, sinirListe_[u]);
        s += al(gradB_, u) * (cb * psi_[sinirListe_[u]] / rho_[i] * vi.nokta(xib) / (xib.uzunlukKare() + eps));
      }
    koy(a, uint32_t(i), s);
  }
}

void Akiskan::kuvvetler() {
  const V3 g = ayar_.yercekimi;
  const double st = ayar_.yuzeyGerilimi;
  if (ayar_.viskoziteYontemi == Ayar::VISKOZITE_STANDART && (ayar_.viskozite > 0.0 || ayar_.sinirViskozitesi > 0.0))
    viskozite(v_, a_);
  else
    std::fill(a_.begin(), a_.begin() + 3 * size_t(n_), 0.0);
#pragma omp parallel for schedule(static) if (n_ >= ayar_.paralelEsik)
  for (int64_t i = 0; i < int64_t(n_); ++i) {
    V3 ai = al(a_, uint32_t(i)) + g;
    if (st > 0.0) {
      // Cohesion between neighbours: -κ/m_i Σ_j m_j W(x_ij) x_ij.
      const V3 xi = al(x_, uint32_t(i));
      for (uint32_t u = komsuBas_[i]; u < komsuBas_[i + 1]; ++u) {
        const V3 xij = xi - al(x_, komsuListe_[u]);
        ai -= xij * (st * W_.W(xij.uzunluk()));
      }
    }
    koy(a_, uint32_t(i), ai);
  }
}

void Akiskan::ortukViskozite() {
  // (I - dt·A) v = v*, solved by conjugate gradients from v* with the standard operator A.
  const size_t n3 = 3 * size_t(n_);
  cgB_.assign(v_.begin(), v_.begin() + n3);
  cgR_.resize(n3);
  cgP_.resize(n3);
  cgAp_.resize(n3);
  auto uygula = [&](const std::vector<double>& p, std::vector<double>& ap) {
    viskozite(p, ap);
    for (size_t k = 0; k < n3; ++k) ap[k] = p[k] - dt_ * ap[k];
  };
  auto ic = [&](const std::vector<double>& a, const std::vector<double>& b) {
    return sabitToplam(n_, n_ >= ayar_.paralelEsik, blokToplam_, [&](uint32_t i) {
      return a[3 * i] * b[3 * i] + a[3 * i + 1] * b[3 * i + 1] + a[3 * i + 2] * b[3 * i + 2];
    });
  };
  uygula(v_, cgAp_);
  for (size_t k = 0; k < n3; ++k) cgR_[k] = cgB_[k] - cgAp_[k];
  cgP_ = cgR_;
  double rr = ic(cgR_, cgR_);
  const double hedef = 1e-10 * std::max(ic(cgB_, cgB_), 1e-30);
  for (int it = 0; it < 50 && rr > hedef; ++it) {
    uygula(cgP_, cgAp_);
    const double pAp = ic(cgP_, cgAp_);
    if (!(pAp > 0.0)) break;
    const double alfa = rr / pAp;
    for (size_t k = 0; k < n3; ++k) {
      v_[k] += alfa * cgP_[k];
      cgR_[k] -= alfa * cgAp_[k];
    }
    const double yeni = ic(cgR_, cgR_);
    const double beta = yeni / rr;
    rr = yeni;
    for (size_t k = 0; k < n3; ++k) cgP_[k] = cgR_[k] + beta * cgP_[k];
  }
}

void Akiskan::basincCoz() {
  // Drives the predicted density of compressed particles to the rest density.
  const double eta = ayar_.basincHata;
  const uint32_t azami = std::max<uint32_t>(1, ayar_.basincIterasyon);
  const double dt2 = dt_ * dt_;
  basincIter_ = 0;
  while (basincIter_ < int(azami)) {
#pragma omp parallel for schedule(static) if (n_ >= ayar_.paralelEsik)
    for (int64_t i = 0; i < int64_t(n_); ++i) {
      const V3 vi = al(v_, uint32_t(i));
      double d = 0.0;
      for (uint32_t u = komsuBas_[i]; u < komsuBas_[i + 1]; ++u) {
        const uint32_t j = komsuListe_[u];
        d += V_ * (vi - al(v_, j)).nokta(al(gradF_, u));
      }
      for (uint32_t u = sinirBas_[i]; u < sinirBas_[i + 1]; ++u)
        d += psi_[sinirListe_[u]] * vi.nokta(al(gradB_, u));
      const double e = std::max(rho_[i] + dt_ * d, 1.0) - 1.0;
      sapma_[i] = e;
      kappa_[i] = e * alfa_[i] / dt2;
    }
    yogunlukHata_ = n_ ? sabitToplam(n_, n_ >= ayar_.paralelEsik, blokToplam_, [&](uint32_t i) { return sapma_[i]; }) / n_ : 0.0;
    if (yogunlukHata_ <= eta && basincIter_ >= 2) break;
    ++basincIter_;
    kappaIleHizlar(kappa_, dt_);
  }
}

void Akiskan::zamanAdimiSec() {
  // CFL: a particle moves at most a fraction of its diameter in one step.
  double v2 = 0.0;
  for (uint32_t i = 0; i < n_; ++i) {
    const V3 v = al(v_, i) + al(a_, i) * dt_;
    v2 = std::max(v2, v.uzunlukKare());
  }
  for (const Yayici& y : yayicilar_) v2 = std::max(v2, y.hiz * y.hiz);
  const double d = 2.0 * ayar_.yaricap;
  double dt = ayar_.azamiZamanAdimi;
  if (v2 > 1e-20) dt = ayar_.cflKatsayisi * 0.4 * d / std::sqrt(v2);
  dt_ = std::clamp(dt, std::min(ayar_.asgariZamanAdimi, ayar_.azamiZamanAdimi), ayar_.azamiZamanAdimi);
}

void Akiskan::yay() {
  // A disc point whose spot a particle already holds (the pool has risen to the inlet) is not
  // emitted: a full inlet takes no more metal, and overlapping particles would blow the step up.
  const double d = 2.0 * ayar_.yaricap, dolu2 = 0.25 * d * d;
  std::vector<double> noktalar;
  std::vector<uint32_t> bas, liste;
  for (Yayici& y : yayicilar_) {
    if (y.hiz <= 0.0) continue;
    std::vector<std::pair<double, double>> disk;
    const double o = -0.5 * (y.genislik - 1.0) * d, r2 = 0.25 * double(y.genislik) * y.genislik * d * d;
    for (uint32_t a = 0; a < y.genislik; ++a)
      for (uint32_t b = 0; b < y.genislik; ++b) {
        const double u = o + a * d, w = o + b * d;
        if (u * u + w * w <= r2) disk.emplace_back(u, w);
      }
    while (t_ >= y.sonrakiZaman && y.sonrakiZaman < y.bitis) {
      // Every due layer counts as poured, also the points a full inlet or capacity refuses.
      yayilmasiGereken_ += disk.size();
      if (n_ >= kapasite_) {
        y.sonrakiZaman += d / y.hiz;
        continue;
      }
      const double s = (t_ - y.sonrakiZaman) * y.hiz;
      noktalar.clear();
      for (const auto& [u, w] : disk) {
        const V3 p = y.konum + y.eksenU * u + y.eksenV * w + y.yon * s;
        noktalar.insert(noktalar.end(), {p.x, p.y, p.z});
      }
      // Candidates from the grid of the step's start; the particles have moved less than a
      // diameter since, well inside the support radius.
      arama_.sorgula(noktalar.data(), uint32_t(disk.size()), false, bas, liste);
      for (uint32_t k = 0; k < disk.size(); ++k) {
        const V3 p{noktalar[3 * k], noktalar[3 * k + 1], noktalar[3 * k + 2]};
        bool dolu = false;
        for (uint32_t u = bas[k]; u < bas[k + 1] && !dolu; ++u) dolu = (al(x_, liste[u]) - p).uzunlukKare() < dolu2;
        if (!dolu && !partikulEkle(p, y.yon * y.hiz)) break;
      }
      y.sonrakiZaman += d / y.hiz;
    }
  }
}

void Akiskan::adim() {
  komsulariBul();
  faktorler();
  if (ayar_.diverjans) diverjansCoz();
  kuvvetler();
  zamanAdimiSec();
  for (size_t k = 0; k < 3 * size_t(n_); ++k) v_[k] += dt_ * a_[k];
  if (ayar_.viskoziteYontemi == Ayar::VISKOZITE_ORTUK && (ayar_.viskozite > 0.0 || ayar_.sinirViskozitesi > 0.0))
    ortukViskozite();
  basincCoz();
  for (size_t k = 0; k < 3 * size_t(n_); ++k) x_[k] += dt_ * v_[k];
  t_ += dt_;
  yay();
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

#pragma once
// Our own free-surface particle fluid: divergence-free SPH (a density solver and a divergence
// solver) with the cubic spline kernel, a uniform-grid neighbour search in flat arrays, static
// wall particles weighted by their boundary volume (ψ), circle emitters, a CFL time step, an
// explicit or implicit viscosity and optional surface tension.
//
// Particles keep their index for their whole life: the neighbour search buckets indices without
// reordering the particles, so per-particle arrays kept beside the fluid stay valid. Every loop
// writes only its own particle's slots and every sum is formed in a fixed order, so a step gives
// the same result for any number of OpenMP threads.
#include <cstdint>
#include <vector>

#include "zerka/cekirdek/matematik.h"

namespace zerka::akiskan {

using V3 = Vec3<double>;

// Cubic spline kernel of support radius h (3D).
struct KubikCekirdek {
  double h = 0.0, k = 0.0, l = 0.0, W0 = 0.0;

  explicit KubikCekirdek(double destek = 1.0);
  double W(double r) const;
  V3 gradW(const V3& x) const;
};

// Uniform grid of cell size h over a hashed table, neighbour lists in compressed rows. The
// particles are bucketed by a counting sort of their indices; nothing is reordered.
class KomsuArama {
 public:
  // Loops over at least `paralelEsik` points run in parallel.
  explicit KomsuArama(double h = 1.0, uint32_t paralelEsik = 4096) : h_(h), esik_(paralelEsik) {}
  // Buckets points x[0..n) (flat xyz).
  void kur(const double* x, uint32_t n);
  // Neighbour lists of points q[0..m) among the bucketed points within h (the same point set
  // when `ayni`, which leaves a point out of its own list).
  void sorgula(const double* q, uint32_t m, bool ayni, std::vector<uint32_t>& bas, std::vector<uint32_t>& liste) const;

 private:
  uint64_t kova(int64_t i, int64_t j, int64_t k) const;

  double h_;
  uint32_t esik_;
  const double* x_ = nullptr;
  uint32_t n_ = 0;
  uint64_t maske_ = 0;
  std::vector<uint32_t> kovaBas_, kovaUye_, parcKova_;
};

struct Ayar {
  double yaricap = 0.001;          // particle radius r, m; support 4r, spacing 2r
  double yogunluk0 = 1000.0;       // rest density, kg/m³
  V3 yercekimi{0.0, 0.0, -9.81};   // m/s²
  double cflKatsayisi = 0.5;
  double azamiZamanAdimi = 0.005;  // s
  double asgariZamanAdimi = 0.00001;
  double basincHata = 0.0001;      // mean density error limit of the density solver (fraction)
  uint32_t basincIterasyon = 100;
  bool diverjans = true;
  double diverjansHata = 0.001;    // mean divergence error limit (fraction per time step)
  uint32_t diverjansIterasyon = 100;
  enum Viskozite : uint8_t { VISKOZITE_YOK, VISKOZITE_STANDART, VISKOZITE_ORTUK } viskoziteYontemi =
      VISKOZITE_STANDART;
  double viskozite = 0.0;          // kinematic, m²/s
  double sinirViskozitesi = 0.0;   // towards the walls
  double yuzeyGerilimi = 0.0;      // cohesion coefficient; 0 = none
  // Loops over fewer particles run on the calling thread: starting a team costs more there.
  uint32_t paralelEsik = 4096;
};

// A disc of particles emitted across a flow direction, one layer whenever the last layer has
// moved one spacing, between `baslangic` and `bitis`.
struct Yayici {
  V3 konum;             // centre of the disc, m
  V3 yon, eksenU, eksenV;  // unit flow direction and the disc's axes
  uint32_t genislik = 1;   // particles across the diameter
  double hiz = 1.0;        // m/s
  double baslangic = 0.0, bitis = 1e30;
  double sonrakiZaman = 0.0;  // due time of the next layer
};

class Akiskan {
 public:
  Akiskan(const Ayar& ayar, uint32_t kapasite);

  // Static wall particles; their boundary volumes are computed at once.
  void sinirEkle(const std::vector<V3>& noktalar);
  void yayiciEkle(const Yayici& y);
  // A particle at rest or moving; false when the capacity is reached.
  bool partikulEkle(const V3& x, const V3& v);
  // One time step: neighbours, divergence solve, non-pressure forces, CFL step, density solve,
  // advection, emission.
  void adim();

  uint32_t sayi() const { return n_; }
  uint32_t kapasite() const { return kapasite_; }
  uint32_t sinirSayisi() const { return nb_; }
  V3 konum(uint32_t i) const { return {x_[3 * i], x_[3 * i + 1], x_[3 * i + 2]}; }
  V3 hiz(uint32_t i) const { return {v_[3 * i], v_[3 * i + 1], v_[3 * i + 2]}; }
  double yogunluk(uint32_t i) const { return rho_[i]; }
  double kutle() const { return m_; }
  double hacim() const { return V_; }
  double zaman() const { return t_; }
  double zamanAdimi() const { return dt_; }
  double yaricap() const { return ayar_.yaricap; }
  const KubikCekirdek& cekirdek() const { return W_; }
  int sonBasincIterasyonu() const { return basincIter_; }
  int sonDiverjansIterasyonu() const { return diverjansIter_; }
  double sonYogunlukHatasi() const { return yogunlukHata_; }
  const std::vector<Yayici>& yayicilar() const { return yayicilar_; }
  // Disc points of every layer the emitters were due to place so far, those not placed (a spot
  // already held, the capacity reached) included.
  uint64_t yayilmasiGereken() const { return yayilmasiGereken_; }
  // Fluid neighbours of i (as of the last step) and whether i touches a wall particle.
  const uint32_t* komsular(uint32_t i, uint32_t& adet) const {
    adet = komsuBas_[i + 1] - komsuBas_[i];
    return komsuListe_.data() + komsuBas_[i];
  }
  uint32_t sinirKomsuSayisi(uint32_t i) const { return sinirBas_[i + 1] - sinirBas_[i]; }

  // Neighbours and densities of the current positions (also done at the start of every step).
  void komsulariBul();

 private:
  void yogunluklar();
  void faktorler();
  void kappaIleHizlar(const std::vector<double>& kappa, double c);
  void diverjansCoz();
  void kuvvetler();
  void viskozite(const std::vector<double>& v0, std::vector<double>& a) const;
  void ortukViskozite();
  void basincCoz();
  void zamanAdimiSec();
  void yay();

  Ayar ayar_;
  KubikCekirdek W_;
  uint32_t kapasite_, n_ = 0, nb_ = 0;
  double m_, V_, t_ = 0.0, dt_;
  std::vector<double> x_, v_, a_, rho_, alfa_, kappa_, kappaV_, sapma_;
  std::vector<double> xb_, psi_;  // wall positions, boundary volumes ψ/ρ0
  KomsuArama arama_, sinirArama_;
  std::vector<uint32_t> komsuBas_, komsuListe_, sinirBas_, sinirListe_;
  std::vector<double> gradF_, gradB_;  // ∇W of every fluid and wall pair of the step
  std::vector<Yayici> yayicilar_;
  std::vector<double> blokToplam_, cgR_, cgP_, cgAp_, cgB_;
  uint64_t yayilmasiGereken_ = 0;
  int basincIter_ = 0, diverjansIter_ = 0;
  double yogunlukHata_ = 0.0;
};

// Sets OpenMP to one thread while it lives and restores the earlier maximum on every way out.
class TekIplik {
 public:
  explicit TekIplik(bool etkin);
  ~TekIplik();
  TekIplik(const TekIplik&) = delete;
  TekIplik& operator=(const TekIplik&) = delete;

 private:
  int onceki_ = 0;
  bool etkin_;
};

}  // namespace zerka::akiskan

#pragma once
// Our own free-surface particle fluid: divergence-free SPH (a density solver and a divergence
// solver) with the cubic spline kernel, a uniform-grid neighbour search in flat arrays, static
// wall particles weighted by their boundary volume (ψ), circle emitters, a CFL time step, an
// explicit or implicit viscosity and optional surface tension.
//
// The particles are kept sorted by grid cell in memory (re-sorted at every step), so the
// neighbours of a particle lie in a few contiguous runs; callers see each particle under the index
// it got when it was added, for its whole life, so per-particle arrays kept beside the fluid stay
// valid. Every loop writes only its own particle's slots and every sum is formed in fixed blocks
// in a fixed order, so a step gives the same result for any number of OpenMP threads.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "zerka/cekirdek/matematik.h"

namespace zerka::akiskan {

using V3 = Vec3<double>;

// An inlet pours from above when its unit direction lies within 45° of gravity g (m/s²): its
// stream lands on the pool. One pointing sideways or up is covered by the pool as it rises.
inline constexpr double YUKARIDAN_DOKUM = 0.7071;
inline bool yukaridanDoker(const V3& yon, const V3& g) {
  const double b = g.uzunluk();
  return b > 0.0 && yon.nokta(g) >= YUKARIDAN_DOKUM * b;
}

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
  void sorgula(const double* q, uint32_t m, bool ayni, std::vector<uint32_t>& bas,
               std::vector<uint32_t>& liste) const;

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
  double yaricap = 0.001;         // particle radius r, m; support 4r, spacing 2r
  double yogunluk0 = 1000.0;      // rest density, kg/m³
  V3 yercekimi{0.0, 0.0, -9.81};  // m/s²
  double cflKatsayisi = 0.5;
  double azamiZamanAdimi = 0.005;  // s
  double asgariZamanAdimi = 0.00001;
  double basincHata = 0.0001;  // mean density error limit of the density solver (fraction)
  uint32_t basincIterasyon = 100;
  bool diverjans = true;
  double diverjansHata = 0.001;  // mean divergence error limit (fraction per time step)
  uint32_t diverjansIterasyon = 100;
  // Both solvers start from part of the stiffness their last solve ended with: the pressure
  // changes little from step to step, so fewer passes reach the same error.
  bool ilikBaslangic = true;
  enum Viskozite : uint8_t {
    VISKOZITE_YOK,
    VISKOZITE_STANDART,
    VISKOZITE_ORTUK
  } viskoziteYontemi = VISKOZITE_STANDART;
  double viskozite = 0.0;         // kinematic, m²/s
  double sinirViskozitesi = 0.0;  // towards the walls
  double yuzeyGerilimi = 0.0;     // cohesion coefficient; 0 = none
  // Loops over fewer particles run on the calling thread: starting a team costs more there.
  uint32_t paralelEsik = 4096;
};

// A disc of particles emitted across a flow direction, one layer whenever the last layer has
// moved one spacing, between `baslangic` and `bitis`. Disc points whose spot the metal already
// holds wait in the sprue and go in with later layers, also after `bitis`: the inlet slows while
// the pool stands at it rather than losing the metal. An inlet pouring from above (within 45° of
// gravity) lands its metal on a pool that has risen over it instead, as a stream lands on the
// level it meets.
//
// An inlet pouring sideways (within 45° of level) whose points wait, once the metal holds a few
// of its layers, is covered by the pool, and feeds it as a reservoir whose level stands v²/2g over
// the disc's centre would: the layer of metal at its face (within its disc's points) is pushed
// along its direction by that head's pressure, p/ρ = v²/2 + g·(x - konum) where the layer stands
// over the centre (the pool's own pressure grows as fast with depth) and v²/2 under it, less |u|²/2
// of its own speed u, so the metal goes in while the head exceeds the pool's pressure at
// the face and stands once the pool reaches the head's level. The waiting points go into the gap
// the push opens, tried at every step, at the pool's speed there (never faster than the head
// allows), and each brings the head's energy, v²/2 + g·height of the centre per mass: the push's
// work on the metal that goes in is flow work, not energy added.
struct Yayici {
  V3 konum;                // centre of the disc, m
  V3 yon, eksenU, eksenV;  // unit flow direction and the disc's axes
  uint32_t genislik = 1;   // particles across the diameter
  double hiz = 1.0;        // m/s
  double baslangic = 0.0, bitis = 1e30;
  double sonrakiZaman = 0.0;  // due time of the next layer
  uint64_t bekleyen = 0;      // disc points poured but not yet placed
  bool ortulu = false;        // points waited after the last emission: the head's pressure acts
  // An inlet pointing up: the metal volume the cavity holds under its head's level (m³, at the
  // particles' packing); 0 when not known (see Akiskan::adim).
  double havuzHacmi = 0.0;
  // Part of the cavity stands over its head's level: the metal has to be lifted to that level (see
  // BasincliGiris::ince).
  bool seviyeUstuBosluk = false;
  // The disc points the walls leave room for, in-plane offsets, and their share of the whole
  // disc's points (set by yayiciEkle).
  std::vector<std::pair<double, double>> disk;
  double diskPayi = 1.0;
};

// Wall-clock seconds spent in the parts of every step so far (for measuring, not for results).
struct AdimSureleri {
  double komsu = 0.0;                              // sorting, neighbour lists, kernels, densities and factors
  double diverjans = 0.0;                          // the divergence solver
  double basinc = 0.0;                             // the density solver
  double toplam = 0.0;                             // whole steps
  uint64_t diverjansGecisi = 0, basincGecisi = 0;  // solver passes (velocity updates)
};

class Akiskan {
 public:
  Akiskan(const Ayar& ayar, uint32_t kapasite);

  // Static wall particles; their boundary volumes are computed at once.
  void sinirEkle(const std::vector<V3>& noktalar);
  // An emitter, after the walls: disc points where the walls alone press a particle above rest
  // density (a disc wider than the runner it sits in) are left out, and the points left pour at
  // the emitter's speed over its pouring time divided by their share of the disc, so that they
  // carry the disc's metal; a disc the walls leave no point of keeps its least pressed one.
  void yayiciEkle(const Yayici& y);
  // Where particles may be placed (inside the cavity the walls line): a disc point whose spots
  // all lie elsewhere is left out as one the walls press, and a particle is never placed there.
  // Set before the emitters; without it every spot may take one.
  void yayimAlaniKoy(std::function<bool(const V3&)> icerde) { yayimAlani_ = std::move(icerde); }
  // For positions read from a fluid whose walls are modelled otherwise (the GPU filling's, a
  // half-space on each mould face): the neighbour pass counts no walls in the metal's densities,
  // as its metal by a wall would stand above rest density by these walls and no point would ever
  // go in beside it. A pour from above still counts them at the spots it judges and in the
  // particles it places, so it does not pack the metal by the walls. An inlet the pool rises over
  // judges the metal alone: its points wait at the mould face, where these walls left them room
  // only at half the pour's pace.
  void duvarYalnizYayimdaAyarla(bool acik) { duvarYalnizYayimda_ = acik; }
  // A particle at rest or moving; false when the capacity is reached.
  bool partikulEkle(const V3& x, const V3& v);
  // One time step: neighbours, divergence solve, non-pressure forces, CFL step, density solve,
  // advection, emission.
  void adim();

  uint32_t sayi() const { return n_; }
  uint32_t kapasite() const { return kapasite_; }
  uint32_t sinirSayisi() const { return nb_; }
  // Position, velocity and relative density of the particle added as the i-th.
  V3 konum(uint32_t i) const {
    const uint32_t k = ic_[i];
    return {x_[3 * k], x_[3 * k + 1], x_[3 * k + 2]};
  }
  V3 hiz(uint32_t i) const {
    const uint32_t k = ic_[i];
    return {v_[3 * k], v_[3 * k + 1], v_[3 * k + 2]};
  }
  double yogunluk(uint32_t i) const { return rho_[ic_[i]]; }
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
  // The volume under the i-th emitter's head's level (see Yayici::havuzHacmi).
  void havuzHacmiKoy(size_t i, double hacim) { yayicilar_.at(i).havuzHacmi = hacim; }
  // Whether part of the cavity stands over the i-th emitter's head's level.
  void seviyeUstuBoslukKoy(size_t i, bool var) { yayicilar_.at(i).seviyeUstuBosluk = var; }
  // Whether an inlet pointing up pushed its pool at the last step (its pool still short of the
  // level).
  bool alttanItiyor() const { return alttanItiyor_; }
  const AdimSureleri& sureler() const { return sureler_; }
  // Disc points of every layer the emitters were due to place so far, those not placed (a spot
  // already held, the capacity reached) included.
  uint64_t yayilmasiGereken() const { return yayilmasiGereken_; }
  // Times a due or waiting disc point could not be placed (its spot held, the capacity reached),
  // summed over the run: it grows while the inlets refuse metal.
  uint64_t reddedilen() const { return reddedilen_; }
  // Mechanical energy of the particles, Σ m (½|v|² - g·x), J, with heights from the origin; and
  // what they brought in, the same sum over each particle as it was added. Gravity and the
  // pressure move energy between particles and viscosity takes it away: the first stays at or
  // below the second.
  double mekanikEnerji() const;
  double girenEnerji() const { return girenEnerji_; }
  // Fluid neighbours of i (as of the last step, in callers' indices) and its wall neighbours.
  const uint32_t* komsular(uint32_t i, uint32_t& adet) const {
    adet = disKomsuBas_[i + 1] - disKomsuBas_[i];
    return disKomsuListe_.data() + disKomsuBas_[i];
  }
  uint32_t sinirKomsuSayisi(uint32_t i) const { return disSinirSayisi_[i]; }

  // Neighbours and densities of the current positions (also done at the start of every step).
  void komsulariBul();
  // For a fluid another solver moves: the positions and velocities of the particles (four floats
  // each, in the order they were added, the fourth left out) taken as this fluid's, their
  // neighbours and densities found, and the emitters' layers due by time t placed as a step's
  // emission places them (see yay); the particles placed come after the others.
  void disDurumlaYay(const float* x, const float* v, double t);

  // What a step changes, kept so that a step can be taken back and taken again with a shorter
  // time step: the particles (positions, velocities, the solvers' carried stiffness, their
  // order), the time and time steps, the emitters and the counts of what they placed.
  struct Anlik {
    uint32_t n = 0;
    std::vector<double> x, v, kappaToplam, kappaVToplam, fazla;
    std::vector<uint32_t> dis, ic;
    double t = 0.0, dt = 0.0, basincDt = 0.0, diverjansDt = 0.0, girenEnerji = 0.0;
    std::vector<Yayici> yayicilar;
    uint64_t yayilmasiGereken = 0, reddedilen = 0;
  };
  void anlikAl(Anlik& a) const;
  // Back to the state of `a`; the neighbour lists are those of the next step.
  void anlikaDon(const Anlik& a);
  // The longest time step the next steps may take (the CFL step is cut to it); 0 = no limit.
  void adimSiniriKoy(double dt) { adimSiniri_ = dt; }
  double adimSiniri() const { return adimSiniri_; }
  // The last step's time step as the speeds alone chose it, before the limit above.
  double serbestZamanAdimi() const { return serbestDt_; }

 private:
  // Points sorted into the cells of a uniform grid of cell size h/2: the points of a cell are
  // contiguous, cells in (z, y, x) order. A dense table of cell starts over the points' bounding
  // box, or the sorted occupied cells when that box is too large.
  struct Izgara {
    double h = 1.0, birH = 1.0;
    int64_t ox = 0, oy = 0, oz = 0, nx = 0, ny = 0, nz = 0;
    bool yogun = true;
    std::vector<uint32_t> bas;        // dense: first point of every cell, one more at the end
    std::vector<int32_t> hucreler;    // sparse: occupied cells (x, y, z), sorted
    std::vector<uint32_t> seyrekBas;  // sparse: first point of each occupied cell, one more
    std::vector<int32_t> hucre;       // cell of every point, in sorted order (x, y, z)
    // Work arrays of `kur`, kept between steps so a step allocates nothing.
    std::vector<uint32_t> sayac, yer, parcaToplam;
    std::vector<int32_t> ham, blokSinir;

    // Sorts x[0..n): `sira[k]` is the point that goes to place k (ascending index within a cell).
    // `hucre` is sized; its cells are written here when `hucreYaz`, else by the caller (from `ham`
    // through `sira`) in its own pass over the sorted points.
    // Sizes `sira` and the work arrays for n points: before kur, outside a step's job.
    void boyutla(uint32_t n, std::vector<uint32_t>& sira);
    void kur(Akiskan& a, const double* x, uint32_t n, std::vector<uint32_t>& sira, bool paralel,
             bool hucreYaz = true);
    // The order of the points by cell from their cells in `ham`, and the cell table.
    void siraYaz(uint32_t n, std::vector<uint32_t>& sira);
    // kur's cells and order as phases of the job on several threads: the same order as siraYaz.
    void paralelSirala(Akiskan& a, const double* x, uint32_t n, std::vector<uint32_t>& sira);
    // The grid's origin and size from the points' cell bounds; whether the table is dense.
    bool tabloKur(const int64_t lo[3], const int64_t hi[3], uint32_t n);
    int64_t hucreAl(double v) const;
    // Points of the cells (i0..i1, j, k), one contiguous run.
    void satir(int64_t i0, int64_t i1, int64_t j, int64_t k, uint32_t& a, uint32_t& b) const;
    void seyrekSatir(int64_t i0, int64_t i1, int64_t j, int64_t k, uint32_t& a, uint32_t& b) const;
    // A row of cells (i0..i1, j, k).
    struct Satir {
      int32_t i0, i1, j, k;
    };
    // The cell rows that come within R (at most the support, two cells) of p, each cut to the
    // cells within R along x; their count. They depend only on the cell size, so grids of one
    // cell size share them.
    int satirlariBul(const V3& p, double R, Satir* s) const;
    // The non-empty runs [run[2r], run[2r + 1]) of the points in the rows s[0..satirSayisi);
    // their count.
    int satirlar(const Satir* s, int satirSayisi, uint32_t* run) const;
    // The runs holding every point within R of p: both of the above.
    int satirlar(const V3& p, double R, uint32_t* run) const;
  };
  // Neighbour pairs of a fixed block of particles in slabs sized ahead of the loop: for pair u,
  // the neighbour's index and the kernel gradient (its x, y and z in arrays of their own; a wall
  // pair's times its boundary volume), in single precision: the solvers sum them in double.
  // `bas`/`sbas` are each particle's first fluid/wall pair; the `aday` arrays hold one particle's
  // candidates.
  struct Blok {
    std::vector<uint32_t> bas, j, sbas, sj;
    std::vector<float> gx, gy, gz, sgx, sgy, sgz;
    std::vector<uint32_t> adayJ;
    std::vector<double> adayR2, adayW, adayF;
  };

  // One phase of a step's job: its pieces handed out, counted done, and what the thread that did
  // the last one made of them (see evre in akiskan.cpp).
  struct alignas(64) Evre {
    std::atomic<long> siradaki{0};
    alignas(64) std::atomic<long> biten{0};
    std::atomic<int> bitti{0};
    double sonuc = 0.0;
  };
  template <typename F, typename K>
  double evre(long adet, bool paralel, long enAz, F&& f, K&& katla);
  template <typename F>
  void dongu(long n, bool paralel, F&& f, long enAz = 16);
  template <typename F>
  void tek(F&& f);
  template <typename F>
  void isOlarak(size_t enCokEvre, F&& f);
  void adimHazirla();
  void adimIsi(bool diverjansIlik, double ilikPayi, double dt0, bool ana, double* sure);
  template <typename F>
  void bloklar(F&& f);
  template <typename F, typename B, typename S>
  double blokIndirge(F&& f, B&& birlestir, S&& sonra);
  template <typename F, typename B>
  double blokIndirge(F&& f, B&& birlestir);
  template <typename F>
  double blokToplami(F&& f);
  void sirala();
  // Kernel values and gradient factors of one particle's pairs within h among the runs
  // [run[2k], run[2k+1]) of the points with coordinates p[0..2]; their count. The pairs are kept in
  // run order.
  uint32_t adaylar(Blok& B, const V3& xi, const double* const p[3], const uint32_t* run, int runSayisi,
                   uint32_t haric);
  // The neighbour pass: lists, kernels, densities and factors of every particle.
  void komsuGecisi();
  // The velocity change of particle i from stiffness values κ scaled by c.
  V3 kappaDegisimi(uint32_t i, const Blok& B, uint32_t l, const double* kappa, double c) const;
  // Velocities from stiffness values κ scaled by c; each κ_i is added to toplam[i] when given.
  // With `ivmeEkle` every velocity first takes its acceleration over the step (v += dt·a), in the
  // same pass.
  void kappaIleHizlar(const std::vector<double>& kappa, double c, std::vector<double>* toplam,
                      bool ivmeEkle = false);
  // A pass of the divergence solve: the velocities take the share s of their change from κ that
  // leaves the least kinetic energy along it, at most all of it, and toplam[i] takes s κ_i; s.
  double enerjiGuvenliAdim(const std::vector<double>& kappa, std::vector<double>& toplam);
  double yogunlukDegisimi(uint32_t i, const Blok& B, uint32_t l) const;
  // `ilik`: kappaVToplam_ holds the warm start, scaled to this step.
  void diverjansCoz(bool ilik, double dt0, bool ana);
  // Non-pressure accelerations; returns the largest |v + a·dt|² over the particles for the CFL step.
  void kuvvetler();
  V3 viskoziteIvmesi(uint32_t i, const Blok& B, uint32_t l, const std::vector<double>& v0) const;
  void viskozite(const std::vector<double>& v0, std::vector<double>& a);
  void ortukViskozite();
  // `ivmeEkle`: the velocities still lack their acceleration over the step (see kappaIleHizlar).
  void basincCoz(bool ivmeEkle, bool ana);
  // The inlets' sprues into the cavity (velocities after the density solve).
  void girisOnu();
  void zamanAdimiSec(double v2);
  // Relative density a particle at p would have among the particles of the step's start
  // (the first n0) and the walls; `dolu` when one of them stands within a radius of p,
  // `sikistirir` when a particle there would press one of them above rest (YAYIM_SIKISMA).
  double yayimYogunlugu(const V3& p, uint32_t n0, bool& dolu, bool& sikistirir) const;
  // Calls f(j, squared distance) for the particles around p that an emission reads (those of the
  // step's start, n0 of them, and those placed since) until f returns false; returns the walls'
  // density at p.
  template <typename F>
  double yayimCevresi(const V3& p, uint32_t n0, F&& f) const;
  // Adds a particle about to be placed at p to the densities of the particles around it (those
  // of the step's start and those placed since); returns its own density. `fazlaVer`: they keep
  // the compression it gives them (fazla_), to be let go over a layer's time.
  double yogunlukEkle(const V3& p, uint32_t n0, bool fazlaVer);
  // The speed along a covered inlet's direction a point placed at p takes: the fluid's around it
  // (kernel-weighted), never below zero nor above what the inlet's head allows at p.
  double ortuluHiz(const Yayici& y, const V3& p, uint32_t n0) const;
  void yay();
  // A particle with its energy per mass as it comes in (see girenEnerji).
  bool partikulKoy(const V3& x, const V3& v, double ozgulEnerji);
  // The covered inlets whose head pushes the particles at their face this step (see Yayici).
  struct BasincliGiris {
    V3 yuz, yon, eksenU, eksenV, konum;  // a point of the face, the disc's axes, its centre
    double yarimV2 = 0.0;                // the head over the disc's centre, v²/2, m²/s²
    double o = 0.0;                      // in-plane offset of the disc's first row and column
    uint32_t genislik = 1;
    // The disc's points on its L x L grid: the face is the squares of a spacing around them.
    std::vector<uint8_t> nokta;
    // A side inlet into a section one particle thick along its direction: how far ahead of `yuz`
    // the section's far mould face stands, m, and its push goes along the section, out of the
    // disc (see kuvvetler); 0 for the push along its direction.
    double yanaIleri = 0.0;
    // An upward inlet into a section one particle thick over it, with part of the cavity over its
    // head's level: its push counts the walls' share of each particle's density (see kuvvetler).
    bool ince = false;
  };
  // An inlet's face, its disc's points and its axes (the head left at 0).
  BasincliGiris girisYuzu(const Yayici& y) const;
  // The section depth ahead of an inlet's face when the metal across the section is a single
  // layer (see BasincliGiris::yanaIleri), else 0.
  double tekKatmanKesiti(const BasincliGiris& b) const;
  std::vector<BasincliGiris> basincli_;
  // The sprues that stand this step (see girisOnu): a covered side inlet's, an upward inlet's
  // while it pushes and a pour from above's while it pours; how they are found.
  std::vector<BasincliGiris> tupler_;
  bool alttanItiyor_ = false;
  void tupleriKur();

  Ayar ayar_;
  KubikCekirdek W_;
  uint32_t kapasite_, n_ = 0, nb_ = 0;
  double m_, V_, t_ = 0.0, dt_;
  std::vector<double> x_, v_, a_, rho_, alfa_, kappa_, kappaV_;
  // Each particle's stiffness summed over the last solve of either solver (the divergence one's
  // per second of its step), the next solve's start; none for a particle the density solve found
  // neither compressed nor closing in (one coming off a wall).
  std::vector<double> kappaToplam_, kappaVToplam_;
  // Each particle's velocity change in a pass of the divergence solve (see enerjiGuvenliAdim).
  std::vector<double> diverjansDv_;
  // The time steps of those solves (0 before the first).
  double basincDt_ = 0.0, diverjansDt_ = 0.0;
  // The compression over rest an inlet placed each particle with that the density solve still
  // leaves it (see basincCoz); infinite for one placed since the last step, 0 for the rest.
  std::vector<double> fazla_;
  // The fluid's share of each particle's density (the rest is its walls'), from the neighbour pass.
  std::vector<double> akiskanPayi_;
  std::vector<double> takasS_, takasSV_, takasF_;
  std::vector<uint32_t> takasDis_;
  std::vector<double> xb_, psi_;  // wall positions (sorted by cell), boundary volumes ψ/ρ0
  // The positions by coordinate, of the particles as sorted at the step's start and of the walls:
  // the neighbour search reads four candidates at a time from them.
  std::vector<double> xs_, ys_, zs_, xbs_, ybs_, zbs_;
  // The velocities four doubles a particle (the fourth unused) while the solvers run: a pass reads a
  // neighbour's with one load. Written with v_ by kappaIleHizlar, refreshed from v_ by hiz4Yenile
  // before a solve.
  std::vector<double> hiz4_;
  void hiz4Yenile();
  // The cells of the grid within reach of a wall particle, over the walls' box; empty: all of them.
  struct DuvarYakini {
    int64_t o[3] = {0, 0, 0}, n[3] = {0, 0, 0};
    std::vector<uint8_t> hucre;
    bool duvarVar(const int32_t* c) const {
      if (hucre.empty()) return true;
      const int64_t x = c[0] - o[0], y = c[1] - o[1], z = c[2] - o[2];
      if (x < 0 || y < 0 || z < 0 || x >= n[0] || y >= n[1] || z >= n[2]) return false;
      return hucre[size_t((z * n[1] + y) * n[0] + x)] != 0;
    }
  } yakin_;
  void duvarYakiniKur();
  std::vector<uint32_t> dis_, ic_;  // storage place -> callers' index, and back
  Izgara izgara_, sinirIzgara_;
  std::vector<uint32_t> sira_;
  std::vector<double> takasX_, takasV_;
  std::vector<Blok> bloklar_;
  std::vector<uint32_t> blokSirasi_, blokCiftleri_;  // blocks in hand-out order, their last pair counts
  std::vector<uint32_t> disKomsuBas_, disKomsuListe_, disSinirSayisi_;
  std::vector<Yayici> yayicilar_;
  std::vector<double> blokToplam_, blokKare_, cgR_, cgP_, cgAp_, cgB_;
  uint64_t yayilmasiGereken_ = 0, reddedilen_ = 0;
  double girenEnerji_ = 0.0;
  double adimSiniri_ = 0.0;
  double serbestDt_ = 0.0;
  std::function<bool(const V3&)> yayimAlani_;
  bool duvarYalnizYayimda_ = false;
  bool yayimDuvarsiz_ = false;  // while an inlet that the pool rises over emits (see above)
  int basincIter_ = 0, diverjansIter_ = 0;
  double yogunlukHata_ = 0.0;
  AdimSureleri sureler_;
  // The phases of the job that runs a step on the threads of the team, and how many the last one
  // used; while it runs (isde_), every thread of the job runs the step's code.
  std::unique_ptr<Evre[]> evreler_;
  size_t evreSayisi_ = 0, kullanilanEvre_ = 0;
  bool isde_ = false;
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

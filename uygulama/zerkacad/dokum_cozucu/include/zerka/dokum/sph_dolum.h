#pragma once
// Particle (SPH) mould filling on the CPU: our divergence-free particle fluid with walls sampled
// from the lattice, one circle emitter per pouring inlet, particle temperatures with heat loss to
// the mould, inlet tags for cold shuts, and the particles sampled onto the lattice every step.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "zerka/cekirdek/matematik.h"
#include "zerka/dokum/dolum_ayar.h"
#include "zerka/dokum/dolum_sonuc.h"
#include "zerka/dokum/ilerleme.h"
#include "zerka/dokum/kurulum.h"
#include "zerka/dokum/malzeme.h"
#include "zerka/dokum/voxel_kafes.h"

namespace zerka::dokum {

// Runs the filling; reports "SPH dolum" every 16 steps and writes a performance line to standard
// error after the first step, every 50 steps and at the end (with the solver passes per step).
// One run at a time in the process: a second call waits for the first. `tamamlandi` (`gecerli`)
// is false for inputs that give no run and after a cancel.
SphDolumSonuc sphDolumCoz(const VoxelKafes& kafes, const DokumKurulum& kurulum, const Alasim& alasim,
                          const SphDolumAyar& ayar, Ilerleme ilerleme);

// A short fixed run of the CPU particle step, for this machine's cost of it before any filling
// measured it: a pool of aluminium settling in a closed box of 8 × 8 × 8 cells of 6 mm, its walls
// as a filling builds them, SPH_OLCUM_ISINMA steps and then SPH_OLCUM_ADIMI timed steps of the
// fluid at the default settings on the calling thread's team (about a quarter of a second of
// processor time). Counted as a filling counts its work: the timed steps, the fluid and wall
// particles and the box's cells; with the wall-clock seconds those steps took.
struct SphAdimOlcumu {
  uint32_t adim = 0;
  double partikul = 0.0, duvar = 0.0, hucre = 0.0;
  double gecis = 0.0;  // the solvers' passes per timed step
  double saniye = 0.0;
};
inline constexpr uint32_t SPH_OLCUM_ISINMA = 8, SPH_OLCUM_ADIMI = 24;
SphAdimOlcumu sphAdimOlcumu();

// Wall points of the core cells' faces towards non-core cells, two staggered layers per face
// (the second one spacing `b` outside the metal), in metres.
std::vector<std::array<float, 3>> sinirPartikulleri(const VoxelKafes& kafes, double olcek, double F,
                                                    double b);

// Mean metal share of the core cells when particles of radius `r` (m) fill the cavity: the walls
// keep particle centres r off the mould, so a cell along a wall is reached only in part (a particle
// larger than a cell is spread to the wall). The particle fillings count the cavity full near it.
double sphDoluPayi(const VoxelKafes& kafes, double r);
// The same share of the core cell (i, j, k) alone (1 less the wall gap on each mould face, per
// axis); 0 for a cell off the core.
double sphHucreDoluPayi(const VoxelKafes& kafes, double r, uint32_t i, uint32_t j, uint32_t k);
// What the core cells under `seviye` (model units along the unit vector `yukari`) hold at the
// particles' packing, m³: each cell its volume times sphHucreDoluPayi, a cell the level cuts by
// the share of its height under it (a cell spans half an edge either side of its centre, as
// SphBasmaSiniri splits it). A level over the cavity gives the whole cavity's. The particle
// fillings' mass balance reads it.
double sphAlabilirHacim(const VoxelKafes& kafes, double r, Vec3<double> yukari, double seviye);
// The mean share of the core cells under `seviye` (model units along the unit vector `yukari`),
// each by its own packing and weighted by the part of its height under the level (a cell spans
// half an edge either side of its centre, as SphBasmaSiniri splits it): the metal the part under
// an inlets' head holds is this times its core cell volume. 0 with no core cell under the level.
double sphSeviyeAltiDoluPayi(const VoxelKafes& kafes, double r, Vec3<double> yukari, double seviye);

// Emitter rotation of an inlet direction, column-major: column 0 the unit direction ((0, 0, -1)
// for a direction shorter than 1e-8), columns 1 and 2 the disc axes.
std::array<float, 9> girisDonusu(Vec3<float> yon);

// The speeds the CPU run places each pouring inlet's metal at, in the order of the set-up's pouring
// inlets, m/s, set up as the run sets up its emitters with particles of radius `r` (m) and only the
// walls near the inlets: the set-up's, each inlet's flow over its circle; the walls never change
// it. The largest is the run's
// SphDolumSonuc::girisHizi. Empty for a lattice or set-up that gives no run. `diskPaylari`, when
// given, takes each inlet's sphDiskPaylari from the same emitters.
std::vector<double> sphYayimHizlari(const VoxelKafes& kafes, const DokumKurulum& kurulum,
                                    const Alasim& alasim, double r,
                                    std::vector<double>* diskPaylari = nullptr);
// Per pouring inlet, likewise, the share of its disc's points the walls leave room for (1 for a
// disc that lies whole in the cavity): the inlet pours its metal over its pouring time divided by
// it.
std::vector<double> sphDiskPaylari(const VoxelKafes& kafes, const DokumKurulum& kurulum, const Alasim& alasim,
                                   double r);
// Per pouring inlet, the share of the set-up's flow its whole disc of particles of radius `r` (m)
// carries at the set-up's speed, its flow over its circle: the disc's C points a layer, layers a
// spacing d apart, of 0.8 d³ each, carry C·0.8 d² of the circle's πr² (0.77 to 1.29 of it for
// discs a few to twenty points across). The inlet pours at the set-up's speed over its pouring
// time divided by this share (and by its sphDiskPaylari share), so that the mass poured is the
// set-up's.
double sphDiskAkisPayi(const DokumGiris& g, double r);
// The pour time shown beside an inlet's set-up time once its disc's share of the flow is off 1 by
// more than this.
inline constexpr double SPH_DISK_AKIS_UYARISI = 0.05;
// The least share of its disc an inlet may keep: under it the pour would last more than ten times
// the set-up's time, and the run refuses the inlet (sphDiskPayiHatasi).
inline constexpr double SPH_DISK_PAYI_ASGARI = 0.1;
// Why a run cannot take the set-up's flow: the first pouring inlet whose disc the walls leave
// under SPH_DISK_PAYI_ASGARI of, with its share, its pouring time and the time it would take;
// empty when every inlet can. `paylar` as sphDiskPaylari gives them; `akisPaylari`, when given,
// each inlet's sphDiskAkisPayi, which the time it would take counts too.
std::string sphDiskPayiHatasi(const DokumKurulum& kurulum, const std::vector<double>& paylar,
                              const std::vector<double>& akisPaylari = {});

// How high the pouring inlets' head can lift the metal: an inlet places its metal at its emission
// speed v, which carries it v²/2g over the inlet (the head the speed bound uses too); the pool
// stands still where its weight over the inlet matches that. The highest such level over the
// inlets, and the cavity's core cells split at it. An inlet pouring from above lands its metal on
// the pool wherever the pool stands: every cell is within its reach.
struct SphBasmaSiniri {
  bool sinirli = false;                   // some core cell lies above the level
  double seviye = 0.0;                    // the level along up (against gravity), model units
  double girisYuksekligi = 0.0;           // the height along up of the inlet that sets it, model units
  double altHacim = 0.0, ustHacim = 0.0;  // core cell volume below and above it, m³ (a cell the
                                          // level cuts split by its share)
  uint32_t ustHucre = 0;                  // core cells whose centre lies above it
};
// Tests only: a level (m along up, in the lattice's frame) the particle fillings' guard reads in
// place of the inlets' head where that stands higher, to make a run break it; +∞ otherwise.
double& sphBasmaDenetimSeviyesi();
// `hizlar`: the speeds the run places each pouring inlet's metal at (sphYayimHizlari, or the run's
// own emitters), in the order of the set-up's pouring inlets; `r` the particle radius (m) and
// `yercekimi` the gravitational acceleration (m/s²).
SphBasmaSiniri sphBasmaSiniri(const VoxelKafes& kafes, const DokumKurulum& kurulum, const Alasim& alasim,
                              double r, double yercekimi, const std::vector<double>& hizlar);

// An inlet pours sideways while its direction is within 45° of level (cos 45° against gravity).
inline constexpr double SPH_YANDAN_SINIRI = 0.7071;
// The least share of its flow the section in front of an inlet lets through: a section hardly
// wider than a particle still lets some metal by.
inline constexpr double SPH_KESIT_ASGARI = 0.1;
// Whether the point `q` (model units) lies in a core cell of the lattice.
bool sphCekirdekte(const VoxelKafes& kafes, const Vec3<double>& q);
// The first core point in front of an inlet at p along unit `yon`, half a cell to two and a half
// cells out in half-cell steps, into q; false where there is none.
bool sphGirisOnu(const VoxelKafes& kafes, const Vec3<double>& p, const Vec3<double>& yon, Vec3<double>& q);
// The core's extent through o along unit `eksen`, both ways, in twentieths of a cell, to the first
// step out of the core (model units).
double sphCekirdekBoyu(const VoxelKafes& kafes, const Vec3<double>& o, const Vec3<double>& eksen);

// The narrowest section the pouring inlets pour into: per inlet, the core's extent (sphCekirdekBoyu)
// through the first core point in front of it (sphGirisOnu) along the disc's two axes and along
// the flow, the least of them (a floor fed from below is its thickness, a wall poured on its top
// its width). The walls hold particle centres about 1.5 r off each mould face, so a section b
// takes particles up to b / SPH_KESIT_YARICAP_KATI in radius.
struct SphGirisKesiti {
  bool var = false;      // a pouring inlet faces a core cell
  size_t giris = 0;      // the set-up's inlet in front of which the narrowest section stands
  double kesit = 0.0;    // model units
  double hucre = 0.0;    // the same in cell edges
  double yaricap = 0.0;  // the largest radius it takes, m
};
inline constexpr double SPH_KESIT_YARICAP_KATI = 3.0;
SphGirisKesiti sphGirisKesiti(const VoxelKafes& kafes, const DokumKurulum& kurulum);
// Why a typed particle radius (mm) cannot run on the lattice: the section in front of an inlet is
// narrower than it takes, said with the section and the largest radius that fits (rounded down to
// a tenth of a millimetre); empty when it fits or there is no such section.
std::string sphYaricapHatasi(const VoxelKafes& kafes, const DokumKurulum& kurulum, double yaricapMm);

// The particle radius of a run, m: sphPartikulYaricapi (cell edge `kenar` in m, metal volume m³),
// the automatic one lowered to what the section in front of the inlets takes (sphGirisKesiti). A
// typed one is kept: the run refuses it when it does not fit (sphYaricapHatasi).
double sphCalismaYaricapi(const VoxelKafes& kafes, const DokumKurulum& kurulum, const SphDolumAyar& ayar,
                          double kenar, double metalHacmi);

// The share of its flow each pouring inlet gets in, in the order of the set-up's pouring inlets,
// particles of radius `r` (m): below 1 only for an inlet pointing up (within 45° of against
// gravity) under a cavity one layer of particles deep, whose metal can leave the disc only
// sideways. All 1 for a lattice that is not valid.
std::vector<double> sphTavanPaylari(const VoxelKafes& kafes, const DokumKurulum& kurulum, double r);
// When the pouring inlets' metal is in at those shares (sphTavanPaylari, times sphDiskPaylari
// where the run's walls are known): the latest delay plus pouring time over its share, s.
double sphDokumBitisi(const DokumKurulum& kurulum, const std::vector<double>& paylar);
// A run's end time when its settings leave it open: 1.5 times sphDokumBitisi plus 0.5 s.
inline double sphVarsayilanBitis(double dokumBitisi) { return 1.5 * dokumBitisi + 0.5; }

}  // namespace zerka::dokum

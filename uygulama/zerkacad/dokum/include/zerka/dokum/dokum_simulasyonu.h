#pragma once
// One casting simulation: a document object holding the materials, the solver settings, the
// gating set-up, the lattice with the last results, their out-of-date marks, the view state and
// the feeder-design values. Its runs build the lattice from the cast body and call the solvers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zerka/cekirdek/dokuman_nesnesi.h"
#include "zerka/dokum/analiz_kayitlari.h"
#include "zerka/dokum/dolum_ayar.h"
#include "zerka/dokum/dolum_sonuc.h"
#include "zerka/dokum/fdm_ayar.h"
#include "zerka/dokum/ilerleme.h"
#include "zerka/dokum/katilasma_sonuc.h"
#include "zerka/dokum/kurulum.h"
#include "zerka/dokum/malzeme.h"
#include "zerka/dokum/voxel_kafes.h"

namespace zerka {
class VulkanBaglam;
}
namespace zerka::geometri {
class BrepGovde;
}

namespace zerka::dokum {

// Settings of the volume (heat-map) view.
struct SonucGorunumAyar {
  uint8_t tur = 0;    // 0 off, 5 last air, 6 bubble risk, 7 porosity percent
  uint8_t rampa = 2;  // 0 Jet, 1 Turbo, 2 Inferno
  bool otoAralik = true;
  float aralikMin = 0.0f;
  float aralikMaks = 1.0f;
  bool yalnizSinir = false;  // only cells with a non-metal face neighbour
  float kupBoyu = 1.0f;      // cube edge as a share of the cell edge
  bool kademeli = true;      // banded colours
  int32_t bantSayisi = 15;
  int32_t kesitEkseni = -1;  // section axis: -1 off, 0 X, 1 Y, 2 Z
  float kesitKonumu = 1.0f;  // section position 0..1 along the axis
};

// Part modulus V/A of the metal cells, model units.
struct ModulAnalizi {
  double modul = 0.0;     // mm
  double hacim = 0.0;     // mm³
  double alan = 0.0;      // mm²
  double kalinlik = 0.0;  // 2M, mm
  bool gecerli = false;
};

// A feeder sized for the section it feeds (or, without one, the part modulus).
struct BesleyiciOnerisi {
  Vec3<double> konum;  // base point
  double cap = 0.0;
  double boy = 0.0;
  double modul = 0.0;         // the feeder's own modulus
  double gerekliModul = 0.0;  // modulus factor × the fed section's modulus
  double hacim = 0.0;
  double beslemeMesafesi = 0.0;  // 4.5 × thickness
  double kesitModulu = 0.0;      // modulus of the section it feeds, mm
  double kesitHacmi = 0.0;       // volume of that section, mm³
  double gerekliHacim = 0.0;     // the least feeder volume that feeds its shrinkage, mm³; 0 when none can
  bool modulYeterli = false;
  bool hacimYeterli = false;
  bool yeterli = false;  // modulus and volume both hold
  bool mesafeVar = false;
  bool var = false;
};

class DokumSimulasyonu : public DokumanNesnesi {
 public:
  explicit DokumSimulasyonu(VarlikId varlik);

  const char* tipAdi() const override { return "DokumSim"; }
  std::string ad() const override;
  void adAyarla(const std::string& yeniAd) override { adMetni = yeniAd; }
  std::vector<Ozellik> ozellikler(Dunya& dunya) override;

  // Lays out and classifies the lattice for the body and the set-up; false (the lattice as it
  // was, or without cells when the layout failed) without a valid body, triangles or layout.
  bool kafesHazirla(const geometri::BrepGovde& govde);
  // Lattice, chill coefficients, CPU solidification from the pouring temperature. Stores the
  // result, sets katilasmaBayat from its validity and returns it; false at once when the
  // lattice fails.
  bool katilasmaCalistir(const geometri::BrepGovde& govde, Ilerleme ilerleme);
  // The same on the GPU. With `cpuYedek` the CPU solver runs in the same call when the GPU
  // solver gives up; without it the run returns false then, and the caller falls back itself.
  bool katilasmaCalistirGpu(VulkanBaglam& vb, const geometri::BrepGovde& govde, Ilerleme ilerleme,
                            bool cpuYedek = true);
  // Filling on the lattice of the last solidification run. With sphDolum the particle filling:
  // its filling part moves into `dolum` and the rest (frames, speeds, counters) stays in
  // `sphSonuc`. Without it the arrival-time front from the active inlets (the nearest metal cell
  // of each); without any, from `girisHucresi` when it names a cell, else from the highest metal
  // cell against the pouring direction; `sphSonuc` is emptied. Both take the pouring temperature
  // of `fdm`. Stores the result, sets dolumBayat from its validity and returns it; false at once
  // without a usable lattice.
  bool dolumCalistir(Ilerleme ilerleme);
  // The particle filling on the GPU (needs sphDolum and a usable lattice). When it does not
  // complete it returns false, says why in gpuDolumNotu and leaves `dolum` and dolumBayat as they
  // were, so that the caller can run the CPU filling; otherwise as dolumCalistir.
  bool dolumCalistirGpu(VulkanBaglam& vb, Ilerleme ilerleme);
  // The filling a run takes: the GPU particle filling when `vb` is given, and dolumCalistir when
  // it is not or the GPU one does not complete (gpuDolumNotu then says why), unless `iptalMi` says
  // the run was cancelled meanwhile. `gpuIle` tells whether the GPU gave the result. Returns the
  // result's validity.
  bool dolumCalistirYedekli(VulkanBaglam* vb, const Ilerleme& ilerleme,
                            const std::function<bool()>& iptalMi = {}, bool* gpuIle = nullptr);
  // Lattice, filling, then the solidification from the temperatures the metal arrived with (when
  // dolumSicakliginiKullan is set and the filling completed). The progress runs from 0 to 1 for
  // each. False when the lattice or the filling fails (the filling result as that run left it);
  // otherwise the solidification's validity, which also sets katilasmaBayat.
  bool dolumKatilasmaCalistir(const geometri::BrepGovde& govde, Ilerleme ilerleme);

  Alasim alasim;
  Kalip kalip;
  FdmAyar fdm;
  uint32_t cozunurluk = 40;
  double niyamaEsigi = 1.0;
  // The threshold is the alloy's critical Niyama value (kritikNiyama) until one is typed; a
  // document saved before this flag keeps its stored threshold.
  bool niyamaEsigiOto = true;
  // The threshold the runs and the window use.
  double etkinNiyamaEsigi() const { return niyamaEsigiOto ? alasim.kritikNiyama() : niyamaEsigi; }
  VarlikId hedefGovde = VARLIK_YOK;  // 0: the first visible body
  bool katilasmaBayat = true;
  HizliDolumAyar hizliDolum;
  int32_t girisHucresi = -1;  // manual inlet cell of the arrival-time filling; -1 automatic
  bool dolumSicakliginiKullan = true;
  bool sphDolum = false;
  SphDolumAyar sph;
  SphDolumSonuc sphSonuc;
  // Why the last GPU filling was not used (its set-up, its guard, the device); empty when it was.
  // Not stored.
  std::string gpuDolumNotu;
  DokumKurulum kurulum;
  // The set-up the lattice and the results on show were made with (`sonucKurulumuVar`): a set-up
  // changed since marks the results stale, and they are read as they were, against this one.
  DokumKurulum sonucKurulumu;
  bool sonucKurulumuVar = false;
  VoxelKafes kafes;
  uint64_t kafesKurulumu = 0;  // kafesImzasi of the set-up the lattice was laid out for; 0 unknown
  // The cast cells' volume, m³, of a lattice laid out for the set-up kafesImzasi `kaviteImzasi`
  // names, while `kafes` stands for an older one (kaviteGuncelle); negative when not known.
  double kaviteHacmi = -1.0;
  uint64_t kaviteImzasi = 0;
  VoxelKafes kaviteKafesi;  // that lattice: the one a run of the set-up as it stands lays out
  KatilasmaSonuc katilasma;
  DolumSonuc dolum;
  bool dolumBayat = true;
  VarlikId dolumDugumu = VARLIK_YOK;
  float dolumAralikMin = 0.0f, dolumAralikMaks = 0.0f;
  VarlikId sicakNoktaDugumu = VARLIK_YOK;
  VarlikId katilasmaDugumu = VARLIK_YOK;
  SonucGorunumAyar gorunum;
  VarlikId alanDugumu = VARLIK_YOK;
  float alanAralikMin = 0.0f, alanAralikMaks = 0.0f;
  uint32_t alanElemanSayisi = 0;
  ModulAnalizi modul;
  ModulAnalizi besleyiciModulu;  // of the set-up's feeders, apart from the part's `modul`
  ModulAnalizi yollukModulu;     // of the set-up's runners, apart from both
  double dokumHacmi = 0.0;       // part, feeders and runners together, mm³
  // The same from the exact bodies (the part's and its feeders' and runners'), for the set-up's
  // gating gatingImzasi `kesinHacimImzasi` names; negative when not measured. The automatic pour
  // mass reads it: the lattice's cells are off by tens of per cent and change with the resolution.
  double kesinDokumHacmi = -1.0;
  uint64_t kesinHacimImzasi = 0;
  uint64_t modulImzasi = 0;  // set-up, lattice and body the moduli were made for; 0 none
  // Per set-up feeder, the section of the part it stands on (not valid for an inactive feeder or
  // without a lattice), its volume the share of it this feeder feeds.
  std::vector<ModulAnalizi> besleyiciKesitleri;
  // Per set-up feeder, its own volume, cooling area and modulus from the exact bodies, the figures
  // `besleyiciModulu` sums (empty without the body).
  std::vector<ModulAnalizi> besleyiciGovdeleri;
  // The lattice the sections are found on: laid out for the part body alone at a resolution of its
  // own, so that a section's figures do not move with the simulation's resolution or its set-up;
  // with the body shape it was laid out for.
  std::shared_ptr<const VoxelKafes> kesitKafesi;
  const void* kesitGovdesi = nullptr;
  BesleyiciOnerisi besleyiciOnerisi;
  double modulCarpani = 1.2;
  double boyCapOrani = 1.5;
  VarlikId besleyiciOneriDugumu = VARLIK_YOK;
  std::string adMetni;
};

// The delivery line of a particle filling: empty without one, "Tam", or the warning with the share
// of the poured mass that did not enter the mould.
std::string sphTeslimMetni(const SphDolumSonuc& s);
// Whether a particle filling's metal reached its inlets' head: core cells lie above the level the
// head lifts the metal to (SphDolumSonuc::basmaSeviyesi), and the part under it held its metal
// (SPH_BITIS_SEVIYEDE; for a result stored before the balance was kept, any stop short of full).
bool sphBasmaSinirli(const SphDolumSonuc& s);
// The head's level as the person reads it: "z = 52 mm" with gravity along -z, else the height
// along up, "h = 52 mm".
std::string sphBasmaSeviyesiMetni(double seviye, Vec3<float> yercekimi);
// The level along up (model units) over which the filling on show found its inlets' head leaves
// the cavity's cells out of reach: the particle filling's head, or the arrival-time filling's
// (DolumSonuc::erisimSeviyesi); false when every cell is in reach.
bool erisimSeviyesi(const DokumSimulasyonu& s, double& seviye);
// The metal cells a filling left unreached above its inlets' head (erisimSeviyesi, not
// air-locked): no inlet of the set-up can fill them. 0 without such a level.
uint32_t ulasilamayanHucre(const DokumSimulasyonu& s);
// The metal the core cells among them take, kg.
double ulasilamayanKutle(const DokumSimulasyonu& s);

// The misrun verdict of the filling on show, like against like: the metal cells it left empty
// under the inlets' head (not air-locked), and whether the lattice explains them. A lattice whose
// cells lay a thin wall thicker than the part holds more than the casting's exact metal, so a pour
// of that metal leaves some of its cells dry. Those are no misrun when the particle filling
// delivered the exact casting's metal (the part's, its feeders' and runners' exact bodies) and its
// wet cells hold their metal full by the balance "full" reads (the metal in the cavity at least
// SPH_DOLU_ORANI of what they hold): no metal was left for the dry ones. Metal that stopped short
// (the inlets refusing it, a pour short of the casting's) or wet cells left part empty keep the
// misrun. Figures in kg.
struct EksikDolumKarari {
  uint32_t kuru = 0;       // metal cells left empty under the head
  bool kafesPayi = false;  // all of them explained by the lattice: no misrun
  double teslim = 0.0;     // metal the inlets delivered
  double kesin = -1.0;     // the exact casting's metal; negative when not measured
  double kavite = 0.0;     // metal in the cavity under the head at the end
  double alir = 0.0;       // what the lattice's core cells under the head hold at the packing
  double kuruAlir = 0.0;   // what the dry core cells among them hold
};
EksikDolumKarari eksikDolumKarari(const DokumSimulasyonu& s);
// The line of a verdict whose dry cells the lattice explains: "Kuru kalan 12 hücre kafesin payı,
// eksik dolum değil: ..." with the figures compared; empty otherwise.
std::string kafesPayiMetni(const EksikDolumKarari& k);

// The line of a particle filling that could not pour all its metal: "teslim edilen 0.21 / 0.59 kg";
// for a run whose metal reached its inlets' head, with the level: "— girişin basma yüksekliği
// z = 52 mm'ye kadar; üstündeki boşluk bu girişten dolamaz"; for one whose inlets stopped taking
// metal short of it, that.
std::string sphTeslimSatiri(const SphDolumSonuc& s, Vec3<float> yercekimi = {0.0f, 0.0f, -1.0f});
// The mass balance of a particle filling as the person checks it: "doldu: 0.31 / 0.32 kg (...)",
// the metal in the cavity (under the inlets' head where cells lie over it) against what those
// cells hold at the particles' packing, with the share full takes; "dolmadı: ..." for a run that
// stopped short. Empty for a result stored before the balance was kept.
std::string sphDoluMetni(const SphDolumSonuc& s);

// Why a particle filling ended and when, named by the fact that ended it, as the window shows it;
// empty for a result without a reason (not a particle run, or stored before the reason was kept).
// `ulasmayan`: the metal cells the filling left unreached (dolmayanHucre), which a run stopped by
// its time limit names with the reason. Only a run whose pool stands at its inlets' head names
// the level as its end; inlets that stopped taking metal with the metal under it say so.
std::string sphBitisMetni(const SphDolumSonuc& s, uint32_t ulasmayan = 0,
                          Vec3<float> yercekimi = {0.0f, 0.0f, -1.0f});
// The same for the simulation's particle filling on show: a run stopped by its time limit names the
// cells it left dry that a longer run could still reach, those under the inlets' head (a result
// stored before the balance was kept, every one).
std::string sphBitisMetni(const DokumSimulasyonu& s);

// The set-up the simulation's results were made with: `sonucKurulumu`, or the set-up as it stands
// when none was kept.
inline const DokumKurulum& sonucunKurulumu(const DokumSimulasyonu& s) {
  return s.sonucKurulumuVar ? s.sonucKurulumu : s.kurulum;
}

// Metal the cavity takes, kg: the lattice's core cells (the part, its feeders and runners) times
// the alloy's density; 0 without a lattice.
double kaviteKutlesi(const VoxelKafes& kafes, const Alasim& alasim);
// A hash of what the lattice's cells depend on: the set-up's inlets, feeders and runners and the
// resolution.
uint64_t kafesImzasi(const DokumSimulasyonu& s);
// Lays out a lattice for the set-up as it stands when `kafes` was laid out for another one, and
// keeps it (`kaviteKafesi`) and its cast cells' volume (`kaviteHacmi`): the metal a run of this
// set-up pours, before the run lays its lattice out. Nothing when that volume is known already.
void kaviteGuncelle(DokumSimulasyonu& s, const geometri::BrepGovde& govde);
// The lattice a particle run of `s` lays out, as far as known: `kafes`, or, while that stands for
// an older set-up (a document's stored lattice, a feeder added since), the one kaviteGuncelle laid
// out for the set-up as it stands. The estimate before a run is made on it.
const VoxelKafes& tahminKafesi(const DokumSimulasyonu& s);
// Mass each active inlet with an automatic mass pours, kg: the casting's metal (of the set-up as it
// stands: the exact volume of the part, its feeders and runners, `kesinDokumHacmi`, times the
// alloy's density, else the lattice's cells) less what the inlets with a set mass pour, shared
// between them; negative when the cavity is not known yet.
double otomatikGirisKutlesi(const DokumSimulasyonu& s);
// The set-up a particle filling pours: automatic inlets carry otomatikGirisKutlesi (they keep
// their stored mass while the cavity is unknown).
DokumKurulum dokulecekKurulum(const DokumSimulasyonu& s);

// Why the simulation's inputs cannot give a casting: a pour at or below the alloy's liquidus, a
// freezing range upside down, a material without mass, heat capacity or conductivity, a mould as
// hot as the solidus, a Niyama threshold that is not positive, an active inlet whose pouring time
// is not. Empty when they can.
std::string girdiHatasi(const DokumSimulasyonu& s);
// Why the particle filling cannot take its typed particle radius on the lattice as far as it is
// known (tahminKafesi): the section in front of an inlet is too narrow (sphYaricapHatasi); empty
// when it can, for the automatic radius and for the fast filling. The run checks it again on the
// lattice it lays out.
std::string dolumYaricapHatasi(const DokumSimulasyonu& s);
// The same for the pouring temperature alone, for the line under its field.
std::string dokumSicakligiHatasi(const Alasim& alasim, double dokumSicakligi);

// What a particle filling will take before it runs: the particles the inlets pour until the
// cavity is full (or their metal runs out), the wall particles along the mould, the time steps to
// then and the wall-clock seconds at a cost per particle-step.
struct SphSureTahmini {
  double partikul = 0.0;          // poured particles at the end
  double duvar = 0.0;             // wall particles
  double adim = 0.0;              // time steps
  double zaman = 0.0;             // simulated time: until the cavity is full, at most the end time, s
  double ortalamaPartikul = 0.0;  // particles on average over the steps
  double ortalamaGecis = 0.0;     // the solvers' passes a step takes on average
  double is = 0.0;                // the run's work: steps times sphAdimIsi of the particles on average
  double saniye = 0.0;            // is at the machine's cost (sphAdimMaliyeti)
  double girisHizi = 0.0;         // the fastest inlet's set-up speed the run will pour at, m/s
  // Per pouring inlet, the share of its disc's points the walls leave (sphDiskPaylari): the inlet
  // pours over its pouring time divided by it; empty without a lattice.
  std::vector<double> diskPaylari;
  // Per pouring inlet, the share of the set-up's flow its whole disc carries at the set-up's speed
  // (sphDiskAkisPayi): the inlet pours over its pouring time divided by it too.
  std::vector<double> akisPaylari;
  // How the run will end (SphBitis): full, blocked with the part of the cavity under the inlets'
  // head full (cells lie above it: basmaUstuHucre), standing still after a pour too small for the
  // cavity, or at its end time; with the head's level along up, model units.
  uint8_t bitis = SPH_BITIS_YOK;
  double basmaSeviyesi = 0.0;
  uint32_t basmaUstuHucre = 0;
  bool gecerli = false;  // false without an active inlet that pours
};
// `hucreBoyuMm` is the lattice's cell edge (the caller's guess from the body and the resolution
// before a lattice exists); `metalYuzu` the metal faces towards the mould (0 when unknown).
SphSureTahmini sphSureTahmini(const DokumSimulasyonu& s, double hucreBoyuMm, double metalYuzu,
                              double saniyePerAdim);
// Times sphSureTahmini worked an estimate out in this process.
uint64_t sphSureTahminiSayisi();
// The estimate a window shows, kept with what it was worked out from: the set-up, alloy and
// particle settings, the layouts (VoxelKafes::nesil) of the lattices it reads and what picks
// between them, the exact casting volume the automatic pour reads, the cell edge guessed without
// a lattice and the cost per step work.
struct SphTahminOnbellegi {
  bool dolu = false;
  uint64_t kafesNesli = 0, kaviteNesli = 0, kafesKurulumu = 0, kaviteImzasi = 0, kesinHacimImzasi = 0;
  double kaviteHacmi = 0.0, kesinDokumHacmi = 0.0, tahminiHucreBoyu = 0.0, saniyePerAdim = 0.0;
  uint32_t cozunurluk = 0;
  DokumKurulum kurulum;
  Alasim alasim;
  SphDolumAyar sph;
  SphSureTahmini tahmin;
};
// sphSureTahmini on the lattice the estimate reads (tahminKafesi: its cell edge and metal faces),
// or without one on `tahminiHucreBoyuMm` (the caller's guess from the body and the resolution),
// worked out again only when what it reads has changed since the estimate `onbellek` keeps. A
// lattice made by hand (layout number 0) is read again every time.
const SphSureTahmini& sphSureTahminiOnbellekli(SphTahminOnbellegi& onbellek, const DokumSimulasyonu& s,
                                               double tahminiHucreBoyuMm, double saniyePerAdim);
// Calibration of the CPU particle filling before the short run measured it: seconds per unit of step work
// (sphAdimIsi) on the 8-core build machine.
inline constexpr double SPH_ADIM_KALIBRASYONU = 2.0e-6;
// The work of one step in particle-steps: the fluid particles, each at a base share and a share
// per pass of the density and divergence solvers (`gecis` a step, weighted by the particles; 0
// when not known counts as SPH_GECIS_VARSAYILANI, about the passes of the short measurement's
// settled shallow pool, where a particle counts as one), and what the walls, the lattice sampling
// and the step's fixed passes cost counted as particles. The pass share is fitted to the processor
// time of 22 runs from 2.6 to 47 passes a step: without it their cost per unit of work lay 5.8x
// apart, with it 1.7x.
inline constexpr double SPH_GECIS_PAYI = 0.10;
inline constexpr double SPH_GECIS_VARSAYILANI = 2.3;
inline constexpr double SPH_PARTIKUL_TABANI = 1.0 - SPH_GECIS_PAYI * SPH_GECIS_VARSAYILANI;
inline constexpr double SPH_DUVAR_PAYI = 0.01;
inline constexpr double SPH_HUCRE_PAYI = 0.002;
inline constexpr double SPH_ADIM_SABITI = 150.0;
double sphAdimIsi(double partikul, double duvar, double hucre, double gecis = 0.0);
// The solvers' passes a step takes on a pool `derinlik` particle spacings deep on average under
// its level, where a step's gravity moves a particle `sikisma` spacings (g·dt² over the spacing):
// the deeper the pool the more pressure it needs and the more passes carry it through,
// SPH_GECIS_KATSAYI · (derinlik^SPH_GECIS_DERINLIK_US · sikisma)^SPH_GECIS_US, and SPH_GECIS_ORTULU
// times that once the pool covers an inlet (`ortulu`: the inlet then pushes into it with its head);
// at least the SPH_GECIS_ASGARI a shallow pool takes. Fitted to the passes of 22 runs.
inline constexpr double SPH_GECIS_ASGARI = 3.0;
inline constexpr double SPH_GECIS_KATSAYI = 70.0;
inline constexpr double SPH_GECIS_DERINLIK_US = 1.9;
inline constexpr double SPH_GECIS_US = 0.8;
inline constexpr double SPH_GECIS_ORTULU = 1.5;
double sphGecisTahmini(double derinlik, double sikisma, bool ortulu);
// The work a particle run did, counted the way the estimate counts it (SphSureTahmini::is): its
// steps times sphAdimIsi of its particles on average, its walls and its lattice.
double sphKosuIsi(const SphDolumSonuc& sonuc);
// Seconds per unit of step work of the particle filling on this machine: the cost the short fixed
// run measured (kept in the user's settings across starts), or the calibration before it did. No
// filling changes it: the estimate of a set-up reads the same before and after its run, and after
// a restart.
double sphAdimMaliyeti();
// Whether this machine's cost is known: measured in this process by the short run below or kept
// in the user's settings file. Main thread only.
bool sphAdimMaliyetiBilinir();
// This machine's cost measured by a short fixed run of the CPU particle step (sphAdimOlcumu, a
// fraction of a second of processor time), its work counted as a filling's; 0 when it could not be
// measured. Any thread; the cost is not taken.
double sphAdimMaliyetiOlcumu();
// Times sphAdimMaliyetiOlcumu ran in this process.
uint64_t sphAdimMaliyetiOlcumSayisi();
// True once, for the caller that is to measure the cost with the short run: while the cost is not
// known and no measurement is under way. Main thread only.
bool sphAdimMaliyetiOlcumuBaslat();
// Ends that measurement: takes its cost and keeps it in the settings file, written in full so
// that the next start reads back the very figure. Main thread only; with 0 (no cost: a measurement
// that failed or never ran, to be tried again) any thread.
void sphAdimMaliyetiOlcumuBitti(double maliyet);
// Forgets the cost kept in memory, as a new start of the program finds it: the next ask reads the
// settings file.
void sphAdimMaliyetiBelleginiSil();
// The speed the filling's front reads at most, m/s: the fastest particle of a particle filling
// (its metal moves no faster, though a splash wets several cells at one step); 0 for a filling of
// arrival times alone.
inline double cepheHiziSiniri(const DokumSimulasyonu& s) {
  return s.sphSonuc.sphSonucu && s.sphSonuc.azamiHiz > 0.0 ? s.sphSonuc.azamiHiz : 0.0;
}
// The inlets the air verdicts read, as the fillings pour: every active inlet at its point with its
// mean speed over its disc (the automatic mass where it takes one), else the automatic sprue on its
// cell; empty when there is neither.
std::vector<HavaGirisi> havaGirisleri(const DokumSimulasyonu& s);
// Faces of the cast's core cells towards other cells (the walls a particle run builds), for the
// wall particle estimate.
uint64_t metalKalipYuzu(const VoxelKafes& kafes);

// How high the pouring inlets of `kurulum` (the set-up as it pours) lift the metal on the
// simulation's lattice, as a particle run finds it (sphBasmaSiniri at the speeds its emitters place
// the metal at): `sinirli` when core cells lie over the level (model units along up). The
// arrival-time filling leaves the cells over it empty.
struct GirisErisimi {
  bool sinirli = false;
  double seviye = 0.0;
};
GirisErisimi girisErisimi(const DokumSimulasyonu& s, const DokumKurulum& kurulum);

// The simulation object of an entity, or null.
DokumSimulasyonu* simulasyonBul(Dunya& dunya, VarlikId id);

// Resolution from a property edit: truncated, at least ENAZ_COZUNURLUK, at most AZAMI_COZUNURLUK.
uint32_t cozunurlukSinirla(double deger);
// Stores a resolution edit, limited as above. Capping is logged once per edit: when the stored
// value first reaches the cap, not on every frame of a drag that stays above it.
void cozunurlukAyarla(DokumSimulasyonu& s, double deger);

// Per-cell chill coefficient W/(m²·K): the largest coefficient of the active chills (htc > 0)
// whose sphere holds the cell centre; empty without such a chill or a usable lattice.
std::vector<double> sogutucuHtcAlani(const VoxelKafes& kafes, const DokumKurulum& kurulum);

// The metal cell whose centre is nearest to the point (first in index order on ties); -1 when
// the lattice is unusable or holds no metal.
int32_t enYakinMetalHucre(const VoxelKafes& kafes, const Vec3<double>& nokta);

}  // namespace zerka::dokum

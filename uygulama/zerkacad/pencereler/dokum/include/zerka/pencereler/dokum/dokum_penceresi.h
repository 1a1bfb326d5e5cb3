#pragma once
// The casting windows: one floating window per casting simulation, opened by id, drawn every frame
// by one draw-all function that the shell's panel adapter calls.
#include <cstdint>
#include <string>
#include <vector>

#include "zerka/baglam/panel.h"
#include "zerka/cekirdek/dunya.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka {

class Cekirdek;
class Sahne;
class DokumSistemi;
namespace dokum {
class DokumSimulasyonu;
struct DokumKurulum;
struct DolumSonuc;
struct HavaAnalizi;
struct KatilasmaSonuc;
struct OtomatikGiris;
struct PoroziteBolgeleri;
struct PoroziteBolgesi;
struct SonucAlani;
struct SphSureTahmini;
}  // namespace dokum

// Built-in volume views: label ("?" for an unknown key), unit ("" for one) and whether the view
// needs a filling result.
const char* gorunumEtiketi(uint8_t tur);
const char* gorunumBirimi(uint8_t tur);
bool dolumGerektirir(uint8_t tur);

// Cell-count estimate of a run at the simulation's resolution (lattice and mould margin), and the
// line the window shows for it with its colour class: 0 label, 1 warning, 2 bad.
double hucreTahmini(const dokum::DokumSimulasyonu& s);
std::string hucreTahminiSatiri(double hucre, int& renkSinifi);
// The verdict lines under a filling result, each with its own figures: the particle filling's
// flow speed, misrun, cold shut, air traps, bubble risk and front speed. `sinif`: 0 label,
// 1 warning, 2 bad, 3 good; `ipucu` says what a figure counts (empty: none).
struct DolumSatiri {
  std::string metin;
  int sinif = 0;
  std::string ipucu;
};
std::vector<DolumSatiri> dolumSatirlari(const dokum::DokumSimulasyonu& s, const dokum::HavaAnalizi* hava);

// Whether a filling filled: every metal cell reached but those trapped air keeps empty. The fill
// time line: the time when it filled, else that it did not, with its last arrival.
bool dolumTamamlandi(const dokum::DolumSonuc& d);
// The same for the simulation's filling on show: a particle filling also by its mass balance, full
// only where its run ended full (every cell wet short of the metal is not).
bool dolumTamamlandi(const dokum::DokumSimulasyonu& s);
std::string dolumSuresiMetni(const dokum::DokumSimulasyonu& s);
// The line under a shown field's colour scale: the quantiles it spans, or the field's own fixed
// scale (Niyama), with the field's extremes.
std::string olcekSatiri(const dokum::SonucAlani& a);
// Lines under the porosity quality: the feeders' and runners' pores apart, and the misrun's volume.
// `basmaSinirli`: the filling left cells over its inlets' head empty (ulasilamayanHucre), which
// the line on the part the metal did not reach names instead of calling it a misrun; `kafesPayi`:
// the lattice explains the cells left dry (eksikDolumKarari), named so too.
std::vector<std::string> poroziteEkSatirlari(const dokum::PoroziteBolgeleri& pb, bool basmaSinirli = false,
                                             bool kafesPayi = false);
// The cast's volume and mass (part, feeders and runners) and the part's mass alone, from the
// simulation's moduli.
std::string dokumKutlesiMetni(const dokum::DokumSimulasyonu& s);
std::string dolumSuresiMetni(const dokum::DolumSonuc& d);

// Porosity regions with the most pores first (ties in their own order): the order they are listed.
std::vector<size_t> poroziteBolgeSirasi(const dokum::PoroziteBolgeleri& pb);
// The heading over the regions above porosity `esik` (%): their pores and their share of all
// pores, their extent and its share of the part.
std::string poroziteBolgeBasligi(const dokum::PoroziteBolgeleri& pb, float esik);
// A region's row at rank `sira`: kind, pores, extent and the place of its hot spot.
std::string poroziteBolgeSatiri(const dokum::PoroziteBolgesi& b, int sira);
// The results' Niyama line: the part's `hucre` cells under the threshold `esik` the count was made
// with (not named when 0: the inputs changed since, the threshold perhaps), and their share of the
// part's `parcaHucresi` cells when that is above 0.
std::string niyamaRiskSatiri(uint32_t hucre, double esik, double parcaHucresi);

// The inlet line of an arrival-time filling without an active inlet: where the automatic sprue
// stands (`elle`: on the manual inlet cell), its diameter, what it pours in what time and the speed
// through it against the critical one; before the lattice exists, that it is sized then.
std::string otomatikGirisMetni(const dokum::OtomatikGiris& o, bool elle);

// The particle filling's estimate line: wall-clock time, poured and wall particles, steps; while
// the machine's cost of a step is not known (no seconds), that it is being measured.
std::string sphTahminiMetni(const dokum::SphSureTahmini& t);
// What the estimate is made of, under its line: the poured particles at the end (the pour's metal
// the cavity takes) and the wall particles, the steps (the simulated time over the mean CFL step
// at the fastest inlet's speed and its fall), the particles and solver passes a step handles on
// average, and the work at the cost per unit (`maliyet`, 0 while it is measured).
std::string sphTahminAyrintisi(const dokum::SphSureTahmini& t, double maliyet);
// The warning under the estimate when the inlets' head stands short of the cavity's top (whether
// the run will then stand blocked or run to its end time): the level and the core cells over it;
// empty otherwise.
std::string sphTahminBasmaMetni(const dokum::SphSureTahmini& t, Vec3<float> yercekimi);
// The warnings under the estimate for the inlets whose disc the walls cut, or whose disc's
// particles carry a share of the set-up's flow off 1 by more than SPH_DISK_AKIS_UYARISI: each pours
// at its set-up speed over a longer (or shorter) time (its shares and both times), or, when the
// walls leave too little of the disc, the run's refusal (sphDiskPayiHatasi); empty otherwise.
std::vector<std::string> sphTahminDiskMetinleri(const dokum::SphSureTahmini& t, const dokum::DokumKurulum& k);

// The line over a filling result older than the simulation's last filling run (which ended
// without one); empty when the result on show is the last run's.
std::string oncekiDolumMetni(const DokumSistemi& sistem, VarlikId sim);
// Colour class of a porosity ratio in percent: 0 good, 1 warning, 2 bad.
int poroziteRenkSinifi(double oran);

// Opens the window of a casting simulation (sets its open flag); false when `sim` is none.
bool dokumPenceresiAc(DokumSistemi& sistem, VarlikId sim);
// Draws every open casting window; drops the entries of simulations that are gone. The captions
// over the scene stand in `altyaziAlani` (x, y, w, h: the 3D view's part no panel or bar covers),
// else in the main window's work area.
void dokumPencereleriCiz(Cekirdek& cekirdek, Sahne& sahne, DokumSistemi& sistem,
                         const float* altyaziAlani = nullptr);
void dokumPenceresiCiz(Cekirdek& cekirdek, Sahne& sahne, DokumSistemi& sistem, dokum::DokumSimulasyonu& s,
                       const float* altyaziAlani = nullptr);

// The shell's adapter of the casting windows: always active, holds the document's casting system.
class ZerkaDokumPanel : public ZerkaPanel {
 public:
  explicit ZerkaDokumPanel(DokumSistemi& sistem) : sistem_(sistem) {}
  void ciz(UygulamaBaglam& baglam) override;
  const char* baslik() const override { return "Döküm Simülasyonu"; }
  bool aktif(UygulamaBaglam&) override { return true; }

 private:
  DokumSistemi& sistem_;
};

}  // namespace zerka

#pragma once
// Shared stages of the CPU and GPU particle fillings: the run quantities, the emission disc of an
// inlet, the cell of a particle, and the per-step sampling of the particles onto the lattice
// with arrival times, frames, progress, the stop rule and the result assembly.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zerka/cekirdek/matematik.h"
#include "zerka/dokum/dolum_ayar.h"
#include "zerka/dokum/dolum_sonuc.h"
#include "zerka/dokum/ilerleme.h"
#include "zerka/dokum/kurulum.h"
#include "zerka/dokum/malzeme.h"
#include "zerka/dokum/sph_dolum.h"
#include "zerka/dokum/voxel_kafes.h"

namespace zerka::akiskan {
struct Yayici;
}

namespace zerka::dokum {

// Share of the core cells wet from which inlets that refuse metal end a run as blocked: the metal
// has come up to them with the cavity about full.
inline constexpr double SPH_TIKALI_PAY = 0.95;
// Steps without growth (no new wet cell, no more metal in the cavity) with the inlets refusing
// metal after which a run ends: the pool stands at the inlets.
inline constexpr uint32_t SPH_TIKALI_ADIM = 50;

// Share over what the inlets brought in that the metal's mechanical energy may reach after a step.
inline constexpr double SPH_ENERJI_PAYI = 1.05;
// Halvings of the time step a step that breaks the guard is taken again with before the run stops.
inline constexpr uint32_t SPH_GUVENLIK_TEKRARI = 8;

// The time-step limit for taking a step again after it broke the guard (try deneme, 0 the first,
// at time step kullanilan), or 0 when the run must stop: after SPH_GUVENLIK_TEKRARI halvings of
// one step, or when the limit would fall below the step the speeds alone allow (serbest) halved
// as often. The floor holds across steps too: steps that each pass after one halving, while the
// limit eases by a quarter only, would otherwise shrink the step without end and never finish.
double sphTekrarSiniri(double kullanilan, double serbest, uint32_t deneme);
// The limit after a step that held the guard at its first try: eased by a quarter, none once it
// reaches the largest time step.
double sphGevsekSinir(double sinir, double azami);

// What broke a step's guard: the metal's energy over SPH_ENERJI_PAYI times what came in (deger the
// ratio), a particle over the speed bound (deger its speed), a particle out of the cavity (deger
// the kind of the cell it is in, -1 outside the lattice), a particle over the inlets' head (deger
// its height along up, seviye the level, m); yer is the particle's place (m), the fastest, the
// highest or the one of the most energy per mass. enYuksek: the highest particle's height along
// up (m) where the run has a level, the margin the head's rule leaves.
struct SphIhlal {
  enum Tur : uint8_t { YOK, ENERJI, HIZ, DISARIDA, BASMA } tur = YOK;
  double deger = 0.0;
  double seviye = 0.0;
  Vec3<double> yer;
  uint32_t partikul = 0;
  double enYuksek = -1e300;
  // HIZ and BASMA: the particles that broke the rule, of how many, and how many it allows.
  uint32_t sayi = 0, toplam = 0, izin = 0;
  double pay = 0.0;  // BASMA: the level's tolerance, m
};

// "Dolum kararsız: ..." with the step, its time and time step, the place in mm and the figures.
std::string sphKararsizlikMetni(const SphIhlal& k, uint64_t adim, double t, double dt, double hizSiniri);

// Quantities of one run.
struct SphCalisma {
  double kenar = 0.0;       // cell edge, m
  double F = 0.0;           // cell edge, model units
  double olcek = 1.0;       // metres per model unit
  Vec3<double> kose;        // low lattice corner, model units
  double r = 0.0, d = 0.0;  // particle radius and spacing, m
  double Vp = 0.0;          // particle volume, m³
  double V = 0.0;           // poured volume, m³
  double tSon = 0.0;        // latest end of pouring, s
  uint32_t N = 0;           // particle capacity
  double tBitis = 0.0;      // simulated end time, s
  uint32_t K = 1;           // frames
  double dk = 0.0;          // frame interval, s
  double vk = 0.0;          // critical velocity, m/s
  uint32_t toplamHucre = 0, cekirdek = 0;
  Vec3<double> yercekimi{0.0, 0.0, -1.0};  // pouring direction of the set-up
  double yogunluk = 0.0;                   // the alloy's density, kg/m³
};

// Where every inlet feeds from the side or from below, the metal rises no higher than the inlets'
// head (SphBasmaSiniri): the guard's level along up (m) and whether the run has one. A particle
// breaks the rule over the level by more than SPH_BASMA_PAYI particle spacings: the surface of a
// pool at the level is particles that jitter, heaped where the inlet's stream runs up a wall or a
// fountain stands over its inlet. Measured on the runs the tests make, the highest particle stood
// up to 2.9 spacings over the level (6.5 mm, a column fed low on its side), 2.5 on a web fed on
// its side.
struct SphBasmaDenetimi {
  bool var = false;
  double seviye = 0.0;  // m along up
  double pay = 0.0;     // m
};
inline constexpr double SPH_BASMA_PAYI = 4.0;
// The level a run's guard reads: the inlets' head (model units, see SphBasmaSiniri) in metres with
// its tolerance for particles of spacing c.d, none where an inlet pours from above; no higher
// than sphBasmaDenetimSeviyesi() (tests).
SphBasmaDenetimi sphBasmaDenetimi(const SphBasmaSiniri& b, const SphCalisma& c);

// The lattice's scale in `c` (cell edge in metres and model units, metres per unit, low corner)
// and, with r > 0, the particle radius, spacing and volume: as the run and its estimate take them.
void sphKafesOlcusu(const VoxelKafes& kafes, SphCalisma& c, double r = 0.0);

// An inlet that pours: active, with mass and pouring time.
inline bool dokenGiris(const DokumGiris& g) { return g.aktif != 0 && g.kutle > 0.0 && g.sure > 0.0; }

// Sizes the per-cell vectors of `s` and computes the run quantities; false for inputs that give
// no run (unusable lattice, no active inlet, no core cell, nothing poured, a typed particle radius
// the section in front of an inlet cannot take, said in `s.kararsizlik`): `s` is then the result.
bool sphHazirla(const VoxelKafes& kafes, const DokumKurulum& kurulum, const Alasim& alasim,
                const SphDolumAyar& ayar, SphDolumSonuc& s, SphCalisma& c);

// Particle positions across an inlet diameter: cap (mm) / d rounded, at least 1.
uint32_t capSayisi(double capMm, double d);
// In-plane offsets of the emission disc of L x L grid points at spacing d, row by row.
std::vector<std::pair<double, double>> diskNoktalari(uint32_t L, double d);
// The inlet's section its set-up speed is its volume flow over, m²: its circle, or for an inlet
// without a diameter the area its disc of C points a layer, layers a spacing d apart, fills (C·Vp/d).
double yayimKesiti(const DokumGiris& g, double d, uint32_t C, double Vp);
// Emission speed: the set-up's, the inlet's volume flow over its section (yayimKesiti), at least
// `asgari`.
double yayimHizi(const DokumGiris& g, const Alasim& alasim, double d, uint32_t C, double Vp, double asgari);
// When the inlet's disc of C points a layer, layers a spacing d apart at speed `hiz`, has poured
// the set-up's metal: its delay plus V·d / (hiz·C·Vp), s. At the set-up's speed that is its pouring
// time over sphDiskAkisPayi.
double yayimBitisi(const DokumGiris& g, const Alasim& alasim, double hiz, double d, uint32_t C, double Vp);

// The metal's energy is counted with heights from the cavity's lowest point along gravity g
// (m/s²): the largest g·x over the bottoms of the core cells, m²/s², so that a particle's potential
// per mass is this less g·x. No core cell: 0.
double sphEnerjiTabani(const VoxelKafes& kafes, const SphCalisma& c, Vec3<double> g);

// Where an inlet at p (m) pouring along the unit direction yon enters the cavity: p itself in a
// core cell, else the first point of a core cell downstream within two cells (p when none).
Vec3<double> girisNoktasi(const VoxelKafes& kafes, const SphCalisma& c, Vec3<double> p, Vec3<double> yon);

// The emitters of the inlets that pour, as a run sets them up: each disc's axes, its centre where
// the flow enters the cavity, its width in points, the set-up's speed (yayimHizi) and the end of
// its pour at which its disc has poured the set-up's metal (yayimBitisi; yayiciEkle puts it later
// where the walls cut the disc).
std::vector<akiskan::Yayici> girisYayicilari(const VoxelKafes& kafes, const SphCalisma& c,
                                             const DokumKurulum& kurulum, const Alasim& alasim);

// The speed no particle may pass, from the emitters as the run sets them up: 1.5 √(v² + 2gh) with
// the fastest inlet's speed v and the fall h from its height to the cavity's lowest point (x0g, see
// sphEnerjiTabani), under gravity g (m/s²); half as much again for the pressure that passes energy
// between particles.
double sphHizSiniri(Vec3<double> g, double x0g, const std::vector<akiskan::Yayici>& yayicilar);

// The inlets' head over the cavity (see SphBasmaSiniri) from their emitters as the run sets them up
// (place, direction and speed), with gravity g (m/s², its length the acceleration).
SphBasmaSiniri sphBasmaHesapla(const VoxelKafes& kafes, const SphCalisma& c, Vec3<double> g,
                               const std::vector<akiskan::Yayici>& yayicilar);

// Cell of a particle at p (m), or -1 outside the lattice.
int64_t partikulHucresi(const VoxelKafes& kafes, const SphCalisma& c, double x, double y, double z);

// The metal of `m` particles (positions in m) in the core cells, kg, against what the cells that hold
// any of it take at rest density `yogunluk` with the particles' packing (sphHucreDoluPayi), kg, and
// those cells' count. Particles outside the core (in flight over the part) are not counted.
struct SphSikisma {
  double kutle = 0.0, alabilir = 0.0;
  uint32_t hucre = 0;
};
SphSikisma sphSikismaOlc(const VoxelKafes& kafes, const SphCalisma& c, double yogunluk, uint32_t m,
                         const std::function<Vec3<double>(uint32_t)>& konum);

// The guard's cavity rule for a particle at x (m): in a core cell, or through a cavity face by less
// than its radius c.r (at the steps of a curved face the walls hold it less far off): at the wall,
// not through it. `hucre` gets the cell it is in, -1 outside the lattice.
bool sphKavitede(const VoxelKafes& kafes, const SphCalisma& c, Vec3<double> x, int64_t& hucre);

// The particles a step's speed and head rules allow over their limit: SPH_SPREY_PAYI of the n
// particles, and at least what a core cell of c holds at the particles' packing.
inline uint32_t sphSpreyIzni(const SphCalisma& c, uint32_t n) {
  const double hucre = c.Vp > 0.0 ? std::floor(c.kenar * c.kenar * c.kenar / c.Vp + 1e-9) : 0.0;
  return uint32_t(std::max({1.0, hucre, std::floor(SPH_SPREY_PAYI * n)}));
}

// The guard of a step over particles 0..n-1 at konum(i), hiz(i) (m, m/s), in this order: the
// first particle out of the cavity among those the walls hold (tutulu(i)), else any particle over
// SPH_HIZ_KATI times hizSiniri or more over hizSiniri than sphSpreyIzni allows (placed at the
// fastest), else more over the level by more than its tolerance (basma) than it allows (placed at
// the highest), else the metal's energy E over SPH_ENERJI_PAYI times what came in G (enerji(E, G)),
// placed at the particle of the most energy per mass under gravity g.
template <class Konum, class Hiz, class Tutulu, class Enerji>
SphIhlal sphDenetle(const VoxelKafes& kafes, const SphCalisma& c, Vec3<double> g, double hizSiniri,
                    const SphBasmaDenetimi& basma, uint32_t n, const Konum& konum, const Hiz& hiz,
                    const Tutulu& tutulu, const Enerji& enerji) {
  SphIhlal k;
  double enHiz2 = 0.0, enEnerji = -1e300;
  uint32_t hizli = 0, enerjili = 0, yuksek = 0, hizlilar = 0, yuksekler = 0;
  const double sinir2 = hizSiniri * hizSiniri, ustSeviye = basma.seviye + basma.pay;
  const double gb = g.uzunluk();
  const Vec3<double> yukari = gb > 0.0 ? g / -gb : Vec3<double>{0.0, 0.0, 1.0};
  for (uint32_t i = 0; i < n; ++i) {
    const Vec3<double> x = konum(i);
    int64_t h = -1;
    if (tutulu(i) && !sphKavitede(kafes, c, x, h)) {
      k.tur = SphIhlal::DISARIDA;
      k.yer = x;
      k.partikul = i;
      k.deger = h < 0 ? -1.0 : double(kafes.hucreTuru[uint32_t(h)]);
      return k;
    }
    const double u2 = hiz(i).uzunlukKare();
    if (u2 > enHiz2) enHiz2 = u2, hizli = i;
    hizlilar += u2 > sinir2;
    const double e = 0.5 * u2 - g.nokta(x);
    if (e > enEnerji) enEnerji = e, enerjili = i;
    if (basma.var) {
      const double u = yukari.nokta(x);
      if (u > k.enYuksek) k.enYuksek = u, yuksek = i;
      yuksekler += u > ustSeviye;
    }
  }
  const uint32_t izin = sphSpreyIzni(c, n);
  if (n > 0 && (hizlilar > izin || enHiz2 > SPH_HIZ_KATI * SPH_HIZ_KATI * sinir2)) {
    k.tur = SphIhlal::HIZ;
    k.deger = std::sqrt(enHiz2);
    k.yer = konum(hizli);
    k.partikul = hizli;
    k.sayi = hizlilar, k.toplam = n, k.izin = izin;
    return k;
  }
  if (n > 0 && basma.var && yuksekler > izin) {
    k.tur = SphIhlal::BASMA;
    k.deger = k.enYuksek;
    k.seviye = basma.seviye;
    k.pay = basma.pay;
    k.yer = konum(yuksek);
    k.partikul = yuksek;
    k.sayi = yuksekler, k.toplam = n, k.izin = izin;
    return k;
  }
  double E = 0.0, G = 0.0;
  enerji(E, G);
  if (G > 0.0 && E > SPH_ENERJI_PAYI * G) {
    k.tur = SphIhlal::ENERJI;
    k.deger = E / G;
    k.yer = konum(enerjili);
    k.partikul = enerjili;
  }
  return k;
}

// The per-run work arrays and the sampling stages of a run.
// Why a step loop ended: a cancel, else the reason the stop test gave, else the end time.
inline SphBitis bitisNedeni(bool iptal, SphBitis dur) {
  return iptal ? SPH_BITIS_IPTAL : dur == SPH_BITIS_YOK ? SPH_BITIS_SURE : dur;
}

class SphOrnekleyici {
 public:
  SphOrnekleyici(const VoxelKafes& kafes, const SphCalisma& c, const SphDolumAyar& ayar, double fp,
                 SphDolumSonuc& s, Ilerleme ilerleme);

  void adimBasla();
  // Adds a particle after the step; returns its cell or -1 outside.
  int64_t ekle(double x, double y, double z, double hiz, double sicaklik = 0.0);
  // Filled state of the core cells at time t; `varis` is called for a cell when it gets its
  // arrival time.
  void doluDurum(double t, const std::function<void(uint32_t)>& varis);
  void kareEkle(double t, double ortalamaSicaklik);
  // False when the callback asked to stop.
  bool ilerle(double t, const char* metin);
  // Why the step loop ends after the step that reached t, or SPH_BITIS_YOK to go on. `reddedilen`
  // is a running count that grows while the inlets refuse metal (the pool at an inlet, capacity).
  // The mass balance ends it at once: the metal in the cavity at SPH_DOLU_ORANI of what it holds
  // at the particles' packing with every core cell wet (see herHucreIslak), full (at
  // SPH_RET_DOLU_ORANI of it with the inlets refusing metal); where cells lie over the inlets'
  // head, the metal under the level at SPH_RET_DOLU_ORANI of what the cells under it hold, every
  // one of them wet, with the inlets refusing metal and, for an inlet pointing up, its jet settled
  // and its push over: the pool stands at the level. Inlets refusing metal end it after
  // SPH_TIKALI_ADIM steps in which the fill did not grow (no new wet cell, no more metal in the
  // cavity) with SPH_TIKALI_PAY of the core cells wet; else a fill that stands still for 0.2 s ends
  // it once the inlets refuse metal or the pour is over. Those are short of full.
  SphBitis dur(double t, uint64_t reddedilen = 0);
  // The balance at this step: the metal it counts and what those cells hold, m³.
  double kaviteHacmi() const { return kavitedeki_ * partikulHacmi_; }
  double alabilirHacim() const { return alir_; }

  // Assembly: `varisSicakligi` gives the arrival temperature of a filled cell, `komsuKopya`
  // is called as (skin cell, core neighbour) when a skin cell takes a neighbour's time.
  void topla(bool iptal, const std::function<double(uint32_t)>& varisSicakligi,
             const std::function<void(uint32_t, uint32_t)>& komsuKopya);

  // A particle flagged above the critical velocity at its final position.
  void isaretli(double x, double y, double z);

  // Whether an inlet points up: its jet passes over the level before it settles (see dur).
  void yukariGirisKoy(bool var) { yukariGiris_ = var; }
  // Whether such an inlet still pushes its pool towards the level at this step (see dur).
  void alttanItiyorKoy(bool var) { alttanItiyor_ = var; }

  uint16_t sayac(uint32_t h) const { return sayac_[h]; }
  // The metal share of a cell at this step: a particle no larger than half a cell counts whole in
  // the cell of its centre; a larger one is spread over the cells its cube of edge d overlaps.
  double pay(uint32_t h) const { return yay_ ? pay_[h] : sayac_[h] * fp_; }
  // Whether particles are spread over several cells, and then the mean temperature of the metal
  // spread into a cell at this step (weighted by its share), or -1 for a cell without any.
  bool yayiliyor() const { return yay_; }
  double yayilanSicaklik(uint32_t h) const {
    return yay_ && pay_[h] > 0.0f ? double(sicPay_[h]) / pay_[h] : -1.0;
  }
  bool islak(uint32_t h) const { return islak_[h] != 0; }
  uint32_t dolanSayisi() const { return dolanSayisi_; }
  // Every core cell wet, the cells on the mould that particles larger than half a cell leave short
  // next to the metal excepted (see kisa_).
  bool herHucreIslak() const { return dolanSayisi_ + kisaSayisi_ == c_.cekirdek; }

 private:
  void yay(double x, double y, double z, double sicaklik);
  // The core cells under the inlets' head and what the balance reads, found at the first step
  // (the run has its head by then).
  void basmaKur();

  const VoxelKafes& kafes_;
  const SphCalisma& c_;
  const SphDolumAyar& ayar_;
  double fp_;
  SphDolumSonuc& s_;
  Ilerleme ilerleme_;
  std::vector<uint16_t> sayac_;
  bool yay_ = false;       // particles over half a cell: spread over the cells they cover
  double yarimKup_ = 0.0;  // half the particle cube's edge, in cells
  std::vector<float> pay_;
  std::vector<float> sicPay_;  // share times temperature of the spread particles
  std::vector<uint8_t> islak_;
  // Particles over half a cell and no larger than one: the share of a cell's metal from the centres
  // in it from which it counts wet as well, the threshold less the wall gap on its mould faces.
  std::vector<float> esik_;
  // Particles over half a cell: the mould faces of every core cell (a face towards a non-core
  // cell), one bit per face in the order +x, -x, +y, -y, +z, -z. The walls keep particle centres about
  // 1.5 r off the mould, more along its edges and in its corners, so a cell on the mould may stay
  // short of metal in a full cavity: the fill counts as complete without it when it lies next to
  // the metal (see kisa_), and a cavity found full gives it the time of the cells around it.
  std::vector<uint8_t> kiyi_;
  std::vector<uint32_t> kiyiHucreleri_;  // the core cells with a mould face
  // At this step, the dry cells on the mould that count as left short: those within SPH_KISA_ADIM
  // face steps of a wet cell through dry cells on the mould (the value the steps), and their count.
  // Far from any wet cell, a dry cell is one the metal has not reached: in a wall one or two cells
  // thick every cell lies on the mould.
  std::vector<uint8_t> kisa_;
  uint32_t kisaSayisi_ = 0;
  // Particle speeds of this step in bins of SPH_HIZ_DILIMI_ADIMI, the last taking all above.
  std::vector<uint32_t> hizSayaci_;
  uint32_t hizOrnegi_ = 0;
  std::vector<double> hizToplam_;
  std::vector<uint32_t> ornek_;
  uint32_t dolanSayisi_ = 0;
  double sonDegisim_ = 0.0;
  double sonrakiKare_ = 0.0;
  // The balance: a particle's volume (fp times the cell's), the particles it counts at this step
  // (those in core cells, under the level where cells lie over it) and what those cells hold at
  // the particles' packing, m³.
  double partikulHacmi_ = 0.0;
  uint32_t kavitedeki_ = 0;
  double alir_ = 0.0;
  Vec3<double> yukari_{0.0, 0.0, 1.0};  // unit, against gravity
  uint64_t reddedilen_ = 0;
  uint32_t icerideki_ = 0;      // particles in core cells at this step
  uint32_t enCokDolan_ = 0;     // most core cells wet so far
  uint32_t enCokIceride_ = 0;   // most particles in core cells so far
  double sonBuyume_ = 0.0;      // time the fill last grew (see doluDurum)
  uint32_t buyumeyenAdim_ = 0;  // steps since
  double sonRet_ = -1.0;        // time the inlets last refused metal
  // The core cells under the level the inlets' head lifts the metal to (s_.basmaSeviyesi, with
  // cells over it), found at the first step: their count, and at this step those wet.
  bool basmaKuruldu_ = false;
  std::vector<uint8_t> basmaAlti_;
  uint32_t basmaAltiSayisi_ = 0, basmaAltiIslak_ = 0;
  // The share of each of them under the level, below 1 in the row the level cuts, whose cells hold
  // no more than that share of their metal with the pool standing at the level; and the share
  // under half a spacing below it, where the centres of the pool's top layer stand (at least a
  // quarter).
  std::vector<float> basmaAltiKesri_, basmaAltiMerkezKesri_;
  // The core cells wholly over the level (the row the level cuts left out), and those of them
  // holding particle centres to the threshold at this step.
  std::vector<uint8_t> basmaUstu_;
  uint32_t basmaUstuMerkez_ = 0;
  bool yukariGiris_ = false, alttanItiyor_ = false;
};

// Wall-clock seconds since `t0`.
inline double gecenSaniye(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count() /
         1e9;
}

}  // namespace zerka::dokum

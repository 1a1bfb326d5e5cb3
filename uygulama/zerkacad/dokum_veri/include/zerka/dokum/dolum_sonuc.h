#pragma once
// Results of a mould filling: the arrival-time front and the SPH particles fill the same leading
// record; the SPH run adds its frames and particle statistics.
#include <cstdint>
#include <string>
#include <vector>

namespace zerka::dokum {

struct DolumSonuc {
  std::vector<double> varisZamani;     // s; -1 = the front never arrived
  std::vector<double> cepheSicakligi;  // °C on arrival; 0 for unfilled cells
  std::vector<uint16_t> kaynakGiris;   // inlet that reached the cell first; 0xFFFF = none
  std::vector<uint8_t> sogukBirlesme;  // 1 = cold shut
  std::vector<uint8_t> havaKapani;     // 1 = air trap
  std::vector<uint32_t> dolumSirasi;   // filled metal cells by ascending arrival time
  double dolumSuresi = 0.0;            // largest arrival time, s
  double doluHacim = 0.0;              // m³
  uint32_t doluHucre = 0;
  uint32_t metalHucre = 0;
  uint32_t sogukBirlesmeSayisi = 0;
  uint32_t havaKapaniSayisi = 0;
  bool eksikDolum = false;  // misrun: a metal cell stayed unfilled
  bool gecerli = false;
  std::vector<float> havaBasinci;    // air pressure of closed pockets, Pa
  std::vector<uint8_t> havaKilitli;  // 1 = left empty by trapped air
  uint32_t kapaliCepSayisi = 0;      // cells left empty by trapped air
  double azamiHavaBasinci = 0.0;     // Pa
  // The arrival-time filling's reach: where every inlet feeds from the side or from below, the
  // metal rises no higher than their head (the level along up, model units, as the particle
  // filling finds it); the metal cells over it were left empty. Not set: every cell in reach.
  bool erisimSinirli = false;
  double erisimSeviyesi = 0.0;
};

// Share of the poured mass a particle filling may fail to deliver (an inlet the pool has reached
// takes no more metal) before its result warns.
constexpr double kTeslimToleransi = 0.02;

inline bool teslimEksikMi(double dokulen, double teslim) {
  return dokulen > 0.0 && teslim < (1.0 - kTeslimToleransi) * dokulen;
}

// The speed bound and the head judge the metal, not the spray an impact throws off: metal that
// strikes a wall sends a few particles along it faster than it came, and over the head, as a real
// jet's splash does (in the tests' runs at most 9 particles, 1.9 % of them, up to 1.35 times the
// bound and 34 mm over the level), while the metal's energy stays within its budget. A step breaks
// either rule when more particles break it than SPH_SPREY_PAYI of them and than a core cell holds
// at the particles' spacing; any particle over SPH_HIZ_KATI times the bound breaks the speed rule
// alone (a step that diverges goes past both within a few steps: 77 % of the particles at 2.6 times).
inline constexpr double SPH_SPREY_PAYI = 0.05;
inline constexpr double SPH_HIZ_KATI = 2.0;

// Why a particle filling ended: the fact that ended it.
enum SphBitis : uint8_t {
  SPH_BITIS_YOK = 0,       // not run (or a result stored before the reason was kept)
  SPH_BITIS_DOLDU = 1,     // the mass balance: the cavity holds its metal, every cell wet
  SPH_BITIS_TIKANDI = 2,   // the inlets refuse metal and the fill stands still, short of full
  SPH_BITIS_DURDU = 3,     // the pour is over and the fill stands still
  SPH_BITIS_SURE = 4,      // the simulated end time was reached
  SPH_BITIS_IPTAL = 5,     // cancelled
  SPH_BITIS_KARARSIZ = 6,  // a step broke the energy budget, the speed bound or the cavity, also
                           // with shorter time steps: no result
  SPH_BITIS_SEVIYEDE = 7,  // the mass balance under the inlets' head: the pool stands at its level
};

// One stored SPH frame.
struct SphDolumKaresi {
  double zaman = 0.0;             // s
  std::vector<uint8_t> doluluk;   // per-cell fill level 0..255
  double ortalamaSicaklik = 0.0;  // mean particle temperature, °C
};

struct SphDolumSonuc : DolumSonuc {
  std::vector<SphDolumKaresi> kareler;
  std::vector<float> ortalamaHiz;      // mean particle speed per cell, m/s
  std::vector<float> hucreAzamiHiz;    // largest particle speed seen in the cell, m/s
  std::vector<float> isaretliDoluluk;  // share of the cell taken by marked particles at the end
  double azamiHiz = 0.0;               // m/s
  double enDusukCepheSicakligi = 0.0;  // °C
  uint32_t isaretliPartikul = 0;
  uint32_t partikulSayisi = 0;
  double kutle = 0.0;                // delivered mass: the particles the inlets placed, kg
  double dokulenKutle = 0.0;         // poured mass: every particle the inlets were due to place, kg
  double kurulumKutlesi = 0.0;       // the mass the set-up's inlets pour in all, kg
  bool teslimEksik = false;          // kutle falls short of dokulenKutle by more than kTeslimToleransi
  uint32_t sinirPartikulSayisi = 0;  // wall particles of the CPU run
  uint64_t adimSayisi = 0;
  double cozumSuresi = 0.0;  // wall-clock, s
  bool iptal = false;
  bool sphSonucu = false;         // holds a real SPH result
  uint8_t bitis = SPH_BITIS_YOK;  // SphBitis
  double bitisAni = 0.0;          // simulated time at which the run ended, s
  // Flow speed that a few splashing particles do not set: at every sampled step the speed 99 % of
  // the particles in the lattice stay at or below (to SPH_HIZ_DILIMI_ADIMI above), the largest of
  // these over the run, m/s; -1 for a result stored before it was kept.
  double dilimHizi = -1.0;
  // Mechanical energy of the metal, Σ ½mv² + mgz with heights from the cavity's lowest point, and
  // what the inlets brought in, the same sum over every particle as it entered, J, at the end; the
  // largest ratio of the two over the steps (with viscosity the metal only falls behind: at most
  // 1); -1 for a result that did not keep it.
  double mekanikEnerji = 0.0;
  double girenEnerji = 0.0;
  double enerjiOrani = -1.0;
  // Emission speed of the fastest inlet, m/s: a disc wider than the walls leave room for pours
  // faster through the points left.
  double girisHizi = 0.0;
  // Particles in the fluid on average over the steps of the CPU run: with the steps and the
  // lattice the work the run did, for the machine's cost per particle-step (0 from the GPU).
  double ortalamaPartikul = 0.0;
  // Passes of the density and divergence solvers a step took on average, weighted by the particles
  // each step held (0 when not kept): a deep pool needs many more, each a sweep over the particles'
  // neighbours.
  double ortalamaGecis = 0.0;
  // Steps taken again with a shorter time step because they broke the guard (the metal's energy
  // over 1.05 times what came in, more particles faster than hizSiniri than spray or one past
  // SPH_HIZ_KATI times it, a particle out of the cavity).
  uint32_t tekrarlananAdim = 0;
  // The speed the metal may not pass (all but spray, see SPH_SPREY_PAYI): 1.5 √(v² + 2gh) with the
  // fastest inlet's speed and its height over the cavity's lowest point, m/s.
  double hizSiniri = 0.0;
  // Why a run gave no result: it could not hold the guard ("Dolum kararsız: ..."), its particle
  // radius does not fit the section its inlet pours into, or no metal entered the mould; empty
  // otherwise.
  std::string kararsizlik;
  // How high the inlets' head lifts the metal (the highest inlet's height plus v²/2g of its speed),
  // along up in model units, and the cavity's metal below and above that level (kg, as the cells
  // hold it full) with its core cells above it. No cell above: every cell is within the inlets'
  // reach (or a result stored before these were kept).
  double basmaSeviyesi = 0.0;
  double basmaAltiKutle = 0.0;
  double basmaUstuKutle = 0.0;
  uint32_t basmaUstuHucre = 0;
  // The mass balance "full" reads: the metal in the cavity (under the inlets' head where cells lie
  // over it) at the end, against what those cells hold at the particles' packing (each core cell
  // its volume less the wall gap on its mould faces, sphHucreDoluPayi; a cell the level cuts by the
  // share under it), kg; -1 for a result stored before they were kept. The run is full once the
  // first reaches SPH_DOLU_ORANI of the second (SPH_RET_DOLU_ORANI while the inlets refuse metal,
  // and under the head only then) with every cell there wet: `doluAni` is that time, s, -1 when the
  // balance was never reached.
  double kaviteMetali = -1.0;
  double kaviteAlir = -1.0;
  double doluAni = -1.0;
};

// Share of the metal the cavity holds at the particles' packing from which a particle filling
// counts it full (the metal that still settles left out); SPH_RET_DOLU_ORANI of it while the
// inlets refuse metal, the pool risen to them (a 3 x 3 x 3 cavity of 8 mm cells poured from above
// stood there at 0.947 of it).
inline constexpr double SPH_DOLU_ORANI = 0.95;
inline constexpr double SPH_RET_DOLU_ORANI = 0.9;

// Bin width of the particle speeds whose 99th percentile gives SphDolumSonuc::dilimHizi, m/s.
inline constexpr double SPH_HIZ_DILIMI_ADIMI = 0.01;

}  // namespace zerka::dokum

#pragma once
// Settings and inputs of the mould fillings: the arrival-time front with its timed inlets and
// pouring programme, the air pockets it closes off, and the SPH particle filling.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace zerka::dokum {

// Arrival-time filling.
struct HizliDolumAyar {
  double girisHizi = 0.5;            // m/s at the inlets; used as at least 0.0001
  double dokumSicakligi = 700.0;     // °C at the inlets
  double yercekimi = 9.81;           // m/s²
  double yukariCeza = 3.0;           // slow-down of a step against gravity; used as at least 1
  double cepheSogumasi = 40.0;       // °C per second of travel
  double sogukBirlesmeFarki = 30.0;  // °C: fronts meeting within this / cooling rate seconds
  double sogukBirlesmePayi = 5.0;    // °C above the liquidus below which a front is cold
  double atmosferBasinci = 101325.0;  // Pa; used as at least 1
  double havaViskozitesi = 0.000018;  // Pa·s; used as at least 1e-9
  double kalipKalinligi = 0.02;       // m, gas path through the mould wall; used as at least 0.0001
  double azamiTahliyeSuresi = 60.0;   // s, longest venting wait a pocket may impose
};

// One timed inlet of the arrival-time filling.
struct HucreGirisi {
  uint32_t hucre = 0;       // linear cell index
  double baslangic = 0.0;   // s; negative counts as 0
  double sure = 0.0;        // s
  double debi = 0.0;        // m³/s
};

// One interval of the pouring programme with constant summed flow.
struct DolumAraligi {
  double baslangic = 0.0;    // s
  double bitis = 0.0;        // s
  double debi = 0.0;         // m³/s
  double oncekiHacim = 0.0;  // m³ poured before the interval
};

// One air pocket closed off by the front.
struct HavaCebi {
  std::vector<uint32_t> hucreler;  // cells of the region when it was closed off
  double kapanmaZamani = 0.0;      // s; 0 for a region that never touched open air
};

// SPH filling.
struct SphDolumAyar {
  double partikulYaricapi = 0.0;        // mm; 0 = automatic (sphPartikulYaricapi)
  uint32_t kareSayisi = 60;             // stored frames; used as at least 1
  double bitisZamani = 0.0;             // s; 0 = estimated from the pouring
  double dokumSicakligi = 700.0;        // °C
  double yercekimi = 9.81;              // m/s²
  double viskozite = 0.00001;           // m²/s; metal is thin: 0.01 holds it to the walls
  double dolulukEsigi = 0.25;           // particle fraction from which a cell counts as filled
  uint32_t azamiPartikul = 400000;
  double azamiZamanAdimi = 0.004;       // s
  double cflKatsayisi = 0.5;            // CPU
  uint32_t ayrik = 42;                  // kept in the record; read by neither solver
  uint8_t deterministik = 0;            // CPU run on one thread
  uint8_t sicaklikIzle = 1;             // CPU particle temperatures
  double duvarHtc = 1000.0;             // W/(m²·K), CPU
  double kalipSicakligi = 25.0;         // °C, CPU
  double sogukBirlesmeMarji = 30.0;     // °C below the liquidus, CPU
  uint8_t weilerViskozitesi = 1;        // CPU: implicit viscosity instead of the standard one
  double basincHataSiniri = 0.01;       // CPU density solver error limit
  uint32_t basincIterasyonSiniri = 100; // CPU density solver iterations; GPU pass count
  uint8_t diverjansCozucu = 1;          // CPU divergence solver on
  double diverjansHataSiniri = 0.1;     // CPU
  uint32_t diverjansIterasyonSiniri = 100;  // CPU
  double kritikHiz = 0.0;               // m/s; 0 = the alloy's Campbell value
  uint32_t komsuSiniri = 20;            // CPU entrainment test
  double yuzeyGerilimi = 0.0;           // CPU surface tension; 0 = none
  bool operator==(const SphDolumAyar&) const = default;
};

// Particles the automatic radius allows for the metal a run takes: a fill that a person waits
// for in a minute or two on a desktop machine (the default 60 mm box, poured until full, takes
// about a minute on two cores). Finer runs are a given radius away.
inline constexpr double SPH_OTOMATIK_PARTIKUL = 5000.0;

// Particle radius of a run, m. Given (`partikulYaricapi`): kept within 1e-5 m and half the cell
// edge, so that a cell holds a particle. Automatic: a quarter of the cell edge, grown until
// `metalHacmi` m³ (the smaller of the poured and the cavity volume) takes at most
// SPH_OTOMATIK_PARTIKUL particles of 0.8 (2r)³, up to the cell edge; a particle larger than a
// cell is spread over the cells it covers when the run samples the fill.
inline double sphPartikulYaricapi(const SphDolumAyar& a, double kenar, double metalHacmi) {
  const double alt = 0.00001;
  if (a.partikulYaricapi > 0.0)
    return std::clamp(a.partikulYaricapi * 0.001, alt, std::max(0.5 * kenar, alt));
  double r = 0.25 * kenar;
  if (metalHacmi > 0.0) r = std::max(r, std::cbrt(metalHacmi / (6.4 * SPH_OTOMATIK_PARTIKUL)));
  return std::clamp(r, alt, std::max(kenar, alt));
}

}  // namespace zerka::dokum

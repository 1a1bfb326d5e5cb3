#pragma once
// Records of the analyses of a finished casting: air entrapment and porosity.
#include <cstdint>
#include <vector>

#include "zerka/cekirdek/matematik.h"

namespace zerka::dokum {

// An inlet as the bubble risk reads it: where the metal enters (model units) and its speed there,
// m/s.
struct HavaGirisi {
  Vec3<double> konum;
  double hiz = 0.0;
};

struct HavaAyar {
  double kritikHiz = 0.5;     // m/s
  double sonHavaPayi = 0.03;  // last share of the fill time that counts as late
  double hizAgirligi = 0.6;
  double karsilasmaAgirligi = 0.4;
  Vec3<double> yercekimiYonu{0.0, 0.0, -1.0};
  // Front speed the arrival times read at most, m/s (a particle filling's fastest particle: the
  // metal's front moves no faster); 0 = none.
  double cepheHiziSiniri = 0.0;
  // The inlets the bubble risk is read from, with the shape: no inlet, no risk.
  std::vector<HavaGirisi> girisler;
  double yercekimi = 9.81;  // m/s²
};

struct HavaBolgesi {
  Vec3<float> merkez;   // mean of the cell centres
  Vec3<float> tepe;     // centre of the highest cell against the pouring direction
  double hacim = 0.0;   // m³
  double zaman = -1.0;  // latest arrival of a late region; -1 for an air pocket
  uint32_t hucreSayisi = 0;
  uint32_t tepeHucre = 0xFFFFFFFFu;
  bool kapali = false;
  double azamiBasinc = 0.0;  // Pa
  bool kilitliHucreVar = false;
};

struct HavaAnalizi {
  std::vector<float> sonHava;        // last-air indicator 0..1
  std::vector<float> kabarcikRiski;  // bubble risk 0..1, from the shape and the inlets
  std::vector<uint8_t> dolmayan;     // 1 for a metal cell the metal never reached (a misrun)
  std::vector<HavaBolgesi> kapaliCepler;
  std::vector<HavaBolgesi> gecBolgeler;
  std::vector<Vec3<float>> ventNoktalari;
  double azamiCepheHizi = 0.0;  // m/s
  uint32_t kapaliCep = 0;       // never-reached and late regions whose air found no way out (vents)
  // The shape's verdict, the same for every filling method: metal cells whose air cannot rise out
  // (havasiKacmayanHucreler) and the 6-connected pockets they form.
  uint32_t hapsolanHucre = 0;
  uint32_t hapsolanCep = 0;
  uint32_t riskliHucre = 0;
  double azamiBasinc = 0.0;  // Pa
  bool basincAlaniVar = false;
  bool gecerli = false;
};

struct PoroziteAyar {
  double esik = 0.5;        // region threshold, %
  double gazCarpani = 2.0;  // weight of the bubble risk
  double sonHavaEki = 5.0;  // % added where the last-air indicator exceeds 0.999
  double niyamaOlcegi = 1.0;
  double niyamaEsigi = 0.0;  // the part's cells with a Niyama value under it are counted (0: none)
};

// Kind of a porosity region.
enum PoroziteTuru : uint8_t { POROZITE_CEKME = 0, POROZITE_GAZ = 1, POROZITE_KARISIK = 2 };

struct PoroziteBolgesi {
  Vec3<float> merkez;
  Vec3<float> sicakNokta;         // centre of the region's last cell to solidify
  double sicakNoktaSuresi = 0.0;  // s, its solidification time (the run's end for a cell never solid)
  double hacim = 0.0;             // mm³ of the region's cells: its extent
  double gozenekHacmi = 0.0;      // mm³ of pores in it: the cells' porosity shares of their volume
  uint32_t hucreSayisi = 0;
  double ortalamaYuzde = 0.0;
  double azamiYuzde = 0.0;
  uint8_t tur = POROZITE_CEKME;
};

struct PoroziteBolgeleri {
  std::vector<float> porozite;  // % per cell, shrinkage + gas within 0..100
  std::vector<float> cekme;     // shrinkage %
  std::vector<float> gaz;       // gas %
  std::vector<PoroziteBolgesi> bolgeler;
  double toplamHacim = 0.0;    // mm³ of pores in the part's own cells (feeders and runners apart)
  double parcaHacmi = 0.0;     // mm³ of the part's own cells (centre inside), as the part modulus
  double gatingGozenek = 0.0;  // mm³ of pores in the feeders' and runners' cells
  double gatingHacmi = 0.0;    // mm³ of those cells
  double dolmayanHacim = 0.0;  // mm³ of part cells the metal never reached: a misrun, no pores
  // The part's own cells whose Niyama value, where the run recorded one, lies under
  // PoroziteAyar::niyamaEsigi: the feeders and runners apart, as parcaHacmi counts, and the cells
  // the metal never reached (they hold no metal, no pores).
  uint32_t niyamaAltiHucre = 0;
  double ortalamaYuzde = 0.0;
  double azamiYuzde = 0.0;
  bool gecerli = false;
};

// The casting's hot spot, the one the window's verdict, its marker and the porosity read: the core
// cell (centre inside the casting) that freezes last, what holds it and the pores estimated there.
struct SicakNokta {
  uint32_t hucre = 0;
  Vec3<double> merkez;       // its cell centre, model units
  double sure = 0.0;         // s, its solidification time (the run's end for a cell never solid)
  uint8_t grup = 0;          // 0 the part, 1 a feeder, 2 a runner
  double cekme = 0.0;        // shrinkage porosity estimated at it, %
  bool beslenmiyor = false;  // in the part with shrinkage pores: no feeder takes them
  bool gecerli = false;
};

// Porosity regions with the threshold and the set-up they were found with, and the hot spot.
struct PoroziteAnalizi {
  PoroziteBolgeleri bolgeler;
  float esik = 0.0f;
  uint64_t kurulum = 0;  // kurulumImzasi of the set-up whose feeders and runners were counted apart
  double niyamaEsigi = 0.0;  // the Niyama threshold the part's cells were counted under
  SicakNokta sicakNokta;
};

}  // namespace zerka::dokum

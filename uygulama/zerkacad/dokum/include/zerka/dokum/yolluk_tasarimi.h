#pragma once
// Design rules of the gating elements (pouring time, inlet speed, pouring-temperature range,
// feeding volume, the Chvorinov feeder suggestion) and the meshes that draw the elements.
#include <vector>

#include "zerka/dokum/dokum_simulasyonu.h"
#include "zerka/geometri/brep_govde.h"

namespace zerka::dokum {

// Suggested pouring time, s, from the poured mass (kg) and the wall thickness (mm).
double dokumSuresiOner(const Alasim& alasim, double kutle, double kalinlik);

// The sprue the arrival-time filling pours through when the set-up has no active inlet, on the
// manual inlet cell when one is named, else on the highest metal cell against the pouring
// direction: the cavity's metal (kaviteKutlesi) in the pouring time suggested for it, through the
// smallest whole-millimetre diameter that keeps the metal at or below the alloy's critical speed.
// Not valid without a usable lattice that holds metal.
struct OtomatikGiris {
  uint32_t hucre = 0;
  double kutle = 0.0;  // kg
  double sure = 0.0;   // s
  double debi = 0.0;   // m³/s
  double cap = 0.0;    // mm
  double hiz = 0.0;    // m/s through that diameter
  double kritikHiz = 0.0;
  bool gecerli = false;
};
OtomatikGiris otomatikGiris(const DokumSimulasyonu& s);

// Recommended pouring-temperature range, °C.
void dokumSicakligiAraligi(const Alasim& alasim, double& alt, double& ust);
// Share of its metal a feeder gives up to the casting: open to the air, blind.
inline constexpr double BESLEME_VERIMI_ACIK = 0.14;
inline constexpr double BESLEME_VERIMI_KOR = 0.10;
// V_feeder·η ≥ β·(V_casting + V_feeder).
bool beslemeHacmiYeterli(double dokumHacmi, double besleyiciHacmi, double verim, double cekme);
// Modulus of a cylinder standing on the casting (one end not cooling); 0 for a degenerate one.
double besleyiciModulu(double cap, double boy);
double silindirHacmi(double cap, double boy);
// A cylindrical feeder whose modulus is `carpan` × the part modulus, with height/diameter
// `oran` (1.5 when not above 0). Only the position without a valid modulus.
BesleyiciOnerisi besleyiciOner(const ModulAnalizi& modul, const Vec3<double>& konum, double carpan,
                               double oran);

// Two unit vectors across a direction, right-handed with it.
void dikEksenler(const Vec3<double>& n, Vec3<double>& u, Vec3<double>& v);
void ucgenEkle(geometri::UcgenAgi& ag, const Vec3<double>& a, const Vec3<double>& b, const Vec3<double>& c,
               const Vec3<float>& renk);
// A 16-sided cylinder from `taban` along `eksen`, optionally with its two end caps.
void silindirEkle(geometri::UcgenAgi& ag, const Vec3<double>& taban, const Vec3<double>& eksen,
                  double yaricap, double boy, const Vec3<float>& renk, bool kapakli);

// Inlet funnel: a twelve-sided cone with its tip at `konum`, its open end `boy` upstream along
// the pouring direction `yon`, base diameter `cap`, base closed.
geometri::UcgenAgi girisHunisiAgi(const Vec3<float>& konum, const Vec3<float>& yon, float cap, float boy,
                                  const Vec3<float>& renk);
geometri::UcgenAgi kureAgi(const Vec3<float>& merkez, float yaricap, const Vec3<float>& renk);
geometri::UcgenAgi silindirAgi(const Vec3<float>& taban, const Vec3<float>& eksen, float cap, float boy,
                               const Vec3<float>& renk);
// One closed tube per route segment of at least 1e-4.
geometri::UcgenAgi yollukAgi(const std::vector<Vec3<float>>& noktalar, float yaricap,
                             const Vec3<float>& renk);

// Where a new inlet or feeder starts: on the part's top surface (the centre of the top face of the
// metal cell highest against the pouring direction, nearest the lattice's centre line on ties);
// the origin without a usable lattice.
Vec3<float> ustYuzeyNoktasi(const VoxelKafes& kafes, const Vec3<float>& yercekimi);

}  // namespace zerka::dokum

#pragma once
// Alloy and mould materials of a casting: plain value records in SI units (temperatures in °C),
// their presets, and the property functions the solvers and analyses share.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace zerka::dokum {

// Poured metal.
struct Alasim {
  std::string ad = "AlSi7Mg";
  double yogunluk = 2680.0;        // kg/m³
  double ozgulIsi = 963.0;         // J/(kg·K)
  double iletkenlik = 150.0;       // W/(m·K)
  double gizliIsi = 389000.0;      // J/kg
  double likidus = 615.0;          // °C
  double solidus = 555.0;          // °C
  double cekme = 0.06;             // solidification shrinkage, volume fraction
  double sdasKatsayisi = 1e-5;     // K in λ₂ = K·Ṙ^(-1/3), m·(K/s)^(1/3)
  uint8_t katiOranModeli = 0;      // 0 linear, 1 linear clamped, 2 Scheil
  double dagilimKatsayisi = 0.13;  // partition coefficient k, Scheil model only

  // Solid fraction 0..1 at temperature T. Inline with the enthalpy pair below: the solvers call
  // them once per cell and step.
  double katiOran(double T) const;
  // Central difference of katiOran over ±0.001 K, per K.
  double katiOranTurevi(double T) const;
  // Volumetric enthalpy ρ·(cp·T + L·(1 − fs(T))), J/m³; 0 at 0 °C fully solid.
  double entalpi(double T) const;
  // Inverse of entalpi.
  double entalpidenSicaklik(double H) const;
  // Thermal diffusivity k/(ρ·cp), m²/s.
  double isilYayinim() const;
  // Temperature at which the solid fraction reaches fs (bisection between solidus and liquidus).
  double katiOrandanSicaklik(double fs) const;
  // Linear thermal expansion coefficient of the alloy family, 1/K.
  double genlesmeKatsayisi() const;
  // Largest gate velocity without surface-film entrainment, m/s.
  double campbellKritikHiz() const;
  // Niyama value below which shrinkage porosity is expected, (K·s)^½/mm.
  double kritikNiyama() const;

  bool operator==(const Alasim&) const = default;
};

// Mould material and the metal-mould interface.
struct Kalip {
  std::string ad = "Silika kum";
  double yogunluk = 1600.0;           // kg/m³
  double ozgulIsi = 1170.0;           // J/(kg·K)
  double iletkenlik = 0.6;            // W/(m·K)
  double baslangicSicakligi = 25.0;   // °C
  double htc = 1000.0;                // interface coefficient h, W/(m²·K)
  double gazGecirgenligi = 3.06e-11;  // m²; 0 = gas-tight

  // Thermal effusivity √(k·ρ·cp), W·s^½/(m²·K).
  double efuzivite() const;
  // Interface coefficient t seconds after metal contact: h in series with the transient
  // conduction resistance of a semi-infinite mould wall.
  double etkinHtc(double t) const;
};

inline double Alasim::katiOran(double T) const {
  // Solidus first: an alloy without a freezing range is solid at it.
  if (T <= solidus) return 1.0;
  if (T >= likidus) return 0.0;
  const double dT = likidus - solidus;
  // A freezing range this narrow stays liquid down to the solidus.
  if (dT <= 1e-9) return 0.0;
  switch (katiOranModeli) {
    case 0:
      return (likidus - T) / dT;
    case 1:
      return std::clamp((likidus - T) / dT, 0.0, 1.0);
    case 2: {
      // Scheil with a linear phase diagram: Tm is the melting point of the pure solvent.
      const double kc = std::clamp(dagilimKatsayisi, 0.01, 0.99);
      const double Tm = likidus + dT * kc / (1.0 - kc);
      const double a = Tm - T;
      const double b = Tm - likidus;
      if (a <= 0.0 || b <= 0.0) return 0.0;
      return std::clamp(1.0 - std::pow(a / b, 1.0 / (kc - 1.0)), 0.0, 1.0);
    }
    default:
      return 0.0;
  }
}

inline double Alasim::entalpi(double T) const {
  return yogunluk * (ozgulIsi * T + gizliIsi * (1.0 - katiOran(T)));
}

inline double Alasim::entalpidenSicaklik(double H) const {
  const double rho = yogunluk;
  const double cp = ozgulIsi;
  if (H <= rho * cp * solidus) return H / (rho * cp);
  if (H >= rho * (cp * likidus + gizliIsi)) return (H / rho - gizliIsi) / cp;
  const double dT = likidus - solidus;
  if (dT <= 1e-9) return solidus;
  if (katiOranModeli == 0 || katiOranModeli == 1)
    return (H / rho + gizliIsi * solidus / dT) / (cp + gizliIsi / dT);
  double lo = solidus, hi = likidus;
  for (int i = 0; i < 32; ++i) {
    const double orta = 0.5 * (lo + hi);
    if (H > entalpi(orta))
      lo = orta;
    else
      hi = orta;
  }
  return 0.5 * (lo + hi);
}

// Gas permeability in m² of a foundry permeability number.
double gecirgenlikSayisindan(double sayi);

// Cooling rate in K/s recovered from a dendrite arm spacing in µm; 0 without one.
double sdastanSogumaHizi(double sdasUm, const Alasim& alasim);

Alasim alasimAlSi7Mg();
Alasim alasimGG25();
Alasim alasimDokumCeligi();
Kalip kalipSilikaKum();
Kalip kalipCelikKokil();

struct AlasimHaziri {
  const char* etiket;
  Alasim (*olustur)();
};
struct KalipHaziri {
  const char* etiket;
  Kalip (*olustur)();
};

inline constexpr AlasimHaziri alasimHazirlari[3] = {
    {"AlSi7Mg (Al döküm)", alasimAlSi7Mg},
    {"GG25 (gri dökme demir)", alasimGG25},
    {"Döküm çeliği", alasimDokumCeligi},
};
inline constexpr KalipHaziri kalipHazirlari[2] = {
    {"Silika kum", kalipSilikaKum},
    {"Çelik kalıp (kokil)", kalipCelikKokil},
};

}  // namespace zerka::dokum

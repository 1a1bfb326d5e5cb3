/*
 * Derives thermal and casting figures from alloy and mould properties, and supplies ready-made
 * materials. Several alloy limits are picked by liquidus temperature alone, so changing `likidus`
 * can move an alloy into another band. The presets set only the fields that differ and leave the
 * rest at the struct's defaults, so a changed default changes them too.
 */
#include "zerka/dokum/malzeme.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zerka::dokum {

// Central difference over 0.002 degrees, centred on T.
double Alasim::katiOranTurevi(double T) const { return (katiOran(T + 0.001) - katiOran(T - 0.001)) / 0.002; }

double Alasim::isilYayinim() const { return iletkenlik / (yogunluk * ozgulIsi); }

// Bisection between solidus and liquidus, which relies on katiOran falling as temperature rises:
// too much solid means too cold, so the lower bound moves up. Fractions outside 0..1 return the
// nearer end.
double Alasim::katiOrandanSicaklik(double fs) const {
  if (fs <= 0.0) return likidus;
  if (fs >= 1.0) return solidus;
  double lo = solidus, hi = likidus;
  for (int i = 0; i < 64; ++i) {
    const double orta = 0.5 * (lo + hi);
    if (katiOran(orta) > fs)
      lo = orta;
    else
      hi = orta;
  }
  return 0.5 * (lo + hi);
}

double Alasim::genlesmeKatsayisi() const {
  if (likidus <= 800.0) return 2.3e-5;
  if (likidus <= 1350.0) return 1e-5;
  return 1.2e-5;
}

double Alasim::campbellKritikHiz() const {
  if (likidus > 1400.0) return 0.5;
  if (likidus > 1000.0) return 1.0;
  return 0.5;
}

double Alasim::kritikNiyama() const {
  if (likidus > 1350.0) return 1.0;
  if (likidus > 1000.0) return 0.6;
  return 0.5;
}

double Kalip::efuzivite() const { return std::sqrt(iletkenlik * yogunluk * ozgulIsi); }

// Adds the interface resistance 1/htc to that of the mould, which grows with the square root of
// time. At t = 0 the result is `htc`, and it falls from there. Without effusivity there is nothing
// to divide by, so `htc` is returned.
double Kalip::etkinHtc(double t) const {
  const double e = efuzivite();
  if (!(e > 1e-12)) return htc;
  return 1.0 / (1.0 / std::max(htc, 1e-9) + std::sqrt(std::numbers::pi * std::max(t, 0.0)) / e);
}

double gecirgenlikSayisindan(double sayi) { return 3.06e-13 * std::max(sayi, 0.0); }

// Inverts spacing = coefficient / cube root of rate, with 1e6 turning metres into micrometres. For
// a coefficient of 2.5e-5, 25 gives a rate of 1 and 12.5 gives 8. Non-positive input gives 0.
double sdastanSogumaHizi(double sdasUm, const Alasim& alasim) {
  if (!(sdasUm > 0.0) || !(alasim.sdasKatsayisi > 0.0)) return 0.0;
  const double oran = alasim.sdasKatsayisi * 1e6 / sdasUm;
  return oran * oran * oran;
}

Alasim alasimAlSi7Mg() {
  Alasim a;
  a.ad = "AlSi7Mg";
  a.cekme = 0.065;
  return a;
}

Alasim alasimGG25() {
  Alasim a;
  a.ad = "GG25 (gri dökme demir)";
  a.yogunluk = 7200.0;
  a.ozgulIsi = 540.0;
  a.iletkenlik = 45.0;
  a.gizliIsi = 220000.0;
  a.likidus = 1180.0;
  a.solidus = 1130.0;
  a.cekme = 0.02;
  a.sdasKatsayisi = 2.5e-5;
  return a;
}

Alasim alasimDokumCeligi() {
  Alasim a;
  a.ad = "Döküm çeliği (düşük-C)";
  a.yogunluk = 7800.0;
  a.ozgulIsi = 500.0;
  a.iletkenlik = 35.0;
  a.gizliIsi = 270000.0;
  a.likidus = 1520.0;
  a.solidus = 1450.0;
  a.cekme = 0.03;
  a.sdasKatsayisi = 2e-5;
  return a;
}

Kalip kalipSilikaKum() {
  Kalip k;
  k.ad = "Silika kum";
  k.gazGecirgenligi = gecirgenlikSayisindan(120.0);
  return k;
}

Kalip kalipCelikKokil() {
  Kalip k;
  k.ad = "Çelik kalıp (kokil)";
  k.yogunluk = 7800.0;
  k.ozgulIsi = 500.0;
  k.iletkenlik = 35.0;
  k.baslangicSicakligi = 200.0;
  k.htc = 2500.0;
  k.gazGecirgenligi = 0.0;
  return k;
}

}  // namespace zerka::dokum

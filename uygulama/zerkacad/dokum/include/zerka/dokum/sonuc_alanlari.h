#pragma once
// Named per-cell result fields of a solved casting: the solidification criteria and the filling
// quantities, each with its unit, description and display range.
#include <vector>

#include "zerka/dokum/dokum_simulasyonu.h"
#include "zerka/dokum/sonuc_alani.h"

namespace zerka::dokum {

struct SonucAlaniParametreleri {
  double cepheHiziSiniri = 20.0;  // m/s
  double altQuantil = 0.02;
  double ustQuantil = 0.98;
};

// Display range: the two quantiles of the values that are not negative (0..0 without any),
// swapped when the lower exceeds the upper.
void aralikHesapla(SonucAlani& alan, double altQ, double ustQ);

// Cooling rate from the dendrite arm spacing: (K·10⁶/λ₂)³, 0 without either.
double sogumaHiziSdas(double sdasUm, double sdasKatsayisi);

// Part modulus of the metal cells; not valid without a lattice with kinds or without metal.
ModulAnalizi modulHesapla(const VoxelKafes& kafes);

// Front speed |∇t|⁻¹ per filled metal cell, capped; -1 elsewhere.
std::vector<float> cepheHiziAlani(const VoxelKafes& kafes, const std::vector<double>& varis, double sinir);

// Geodesic path length from the first filled cells, in arrival order, mm; -1 elsewhere.
std::vector<float> akisUzunluguAlani(const VoxelKafes& kafes, const DolumSonuc& dolum);

// The fields of a lattice and its results; `dolum` may be null. Empty (not ready) without a
// usable lattice.
SonucAlanlari sonucAlanlariOlustur(const VoxelKafes& kafes, const KatilasmaSonuc& katilasma,
                                   const DolumSonuc* dolum, const Alasim& alasim,
                                   const SonucAlaniParametreleri& p = {});

}  // namespace zerka::dokum

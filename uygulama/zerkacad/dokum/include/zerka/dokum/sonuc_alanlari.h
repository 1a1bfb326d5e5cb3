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
// The same over one group of cells: the part's (`grup` 0), the feeders' (1) or the runners' (2),
// given each cell's group (gatingHucreleri; empty: every cell is the part's). The neck between
// two groups is no cooling face of either.
ModulAnalizi modulHesapla(const VoxelKafes& kafes, const std::vector<uint8_t>& gruplar, uint8_t grup);
// The group of every metal core cell: 1 inside an active feeder, 2 inside an active runner (and no
// feeder), else 0; empty when no cell is a feeder's or a runner's.
std::vector<uint8_t> gatingHucreleri(const VoxelKafes& kafes, const DokumKurulum& kurulum);
// The same for the feeders alone.
std::vector<uint8_t> besleyiciHucreleri(const VoxelKafes& kafes, const DokumKurulum& kurulum);
// The lattice's figures of the simulation: the part's modulus (`modul`, from the part's cells), the
// feeders' and the runners' apart (not valid without one in the set-up) and the cast's volume.
void modulleriHesapla(DokumSimulasyonu& s);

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

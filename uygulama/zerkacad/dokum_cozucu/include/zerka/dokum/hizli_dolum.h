#pragma once
// Arrival-time mould filling: the time at which the metal front reaches every metal cell, as the
// shortest travel time from the inlet cells over face neighbours (a step along gravity is fast,
// against it slow), held back by the pouring programme of the timed inlets. With a mould given,
// air pockets that the front closes off delay or stop their filling by the back pressure of the
// compressed air, which vents through the permeable mould.
#include <cstdint>
#include <vector>

#include "zerka/cekirdek/matematik.h"
#include "zerka/dokum/dolum_ayar.h"
#include "zerka/dokum/dolum_sonuc.h"
#include "zerka/dokum/ilerleme.h"
#include "zerka/dokum/malzeme.h"
#include "zerka/dokum/voxel_kafes.h"

namespace zerka::dokum {

// The full form. `kalip` may be null: then no air-pocket pass runs and `havaDelikleri` (vent
// cells) is not read. `yercekimi` need not be a unit vector (zero counts as (0, 0, -1)). Reports
// "Kalıp dolduruluyor" every 256 cells; a false return stops the run (`gecerli` stays false).
// `erisilmez` (one entry per cell, or null): cells the front never enters, out of the inlets'
// reach (over their head); they stay empty.
DolumSonuc hizliDolumCoz(const VoxelKafes& kafes, const Alasim& alasim, const Kalip* kalip,
                         const HizliDolumAyar& ayar, const std::vector<HucreGirisi>& girisler,
                         Vec3<double> yercekimi, const std::vector<uint32_t>& havaDelikleri,
                         Ilerleme ilerleme, const std::vector<uint8_t>* erisilmez = nullptr);
// Without a mould and vents.
DolumSonuc hizliDolumCoz(const VoxelKafes& kafes, const Alasim& alasim, const HizliDolumAyar& ayar,
                         const std::vector<HucreGirisi>& girisler, Vec3<double> yercekimi, Ilerleme ilerleme,
                         const std::vector<uint8_t>* erisilmez = nullptr);
// With a mould and vents.
DolumSonuc hizliDolumCoz(const VoxelKafes& kafes, const Alasim& alasim, const Kalip& kalip,
                         const HizliDolumAyar& ayar, const std::vector<HucreGirisi>& girisler,
                         Vec3<double> yercekimi, const std::vector<uint32_t>& havaDelikleri, Ilerleme ilerleme);
// Inlet cells open from time 0 without flow, gravity (0, 0, -1).
DolumSonuc hizliDolumCoz(const VoxelKafes& kafes, const Alasim& alasim, const HizliDolumAyar& ayar,
                         const std::vector<uint32_t>& girisHucreleri, Ilerleme ilerleme);

// Intervals of constant summed flow of the inlets that pour (flow and duration positive).
std::vector<DolumAraligi> dolumProgramiKur(const std::vector<HucreGirisi>& girisler);

// Replays the filling of every air pocket against its compressed air (called by the full form).
// Moves arrival times later, empties cells the air holds back and writes the pocket fields.
void havaCepleriniCoz(const VoxelKafes& kafes, const Alasim& alasim, const Kalip& kalip,
                      const HizliDolumAyar& ayar, const std::vector<uint32_t>& girisHucreleri,
                      const std::vector<uint32_t>& havaDelikleri, Vec3<double> g, DolumSonuc& sonuc);

// Pocket pressure after venting for `dt` through conductance per gas volume `K` (Pa).
double gazTahliyeBasinci(double p, double p0, double K, double dt);
// Time to vent from `p1` down to `p2`; 1e300 when it never gets there.
double gazTahliyeSuresi(double p1, double p2, double p0, double K);

}  // namespace zerka::dokum

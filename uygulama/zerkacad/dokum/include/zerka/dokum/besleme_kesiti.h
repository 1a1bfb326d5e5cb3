#pragma once
// The section of a casting that one feeder feeds: the thick region around a hot spot, told apart
// from the thinner walls it joins by its thickness. A section is the union of the balls inscribed
// in the part whose radius is at least half the largest one around the hot spot, together with
// the small pieces that only it joins (the corners and rims the balls do not reach). Its modulus
// is that of the casting's own section, the way a feeder is sized for it: its volume over its
// surface, the part's exact surface within its cells when the body's triangles are given (the
// cells' volume then brought to the body's), else its cells' faces towards the mould.
#include <cstdint>
#include <vector>

#include "zerka/dokum/dokum_simulasyonu.h"
#include "zerka/dokum/kafes_kur.h"

namespace zerka::geometri {
class BrepGovde;
}

namespace zerka::dokum {

struct BeslemeKesiti {
  std::vector<uint8_t> hucreler;  // 1 for the section's cells, one entry per lattice cell
  uint32_t tepe = 0xFFFFFFFFu;    // its thickest cell
  double yaricap = 0.0;           // the largest ball's radius, mm
  ModulAnalizi modul;             // V of its cells, A of its cooling surface
  bool gecerli = false;
};

// Share of the thickest ball's radius a ball needs to belong to the section.
inline constexpr double KESIT_YARICAP_PAYI = 0.5;
// A piece of the part that only the section joins belongs to it while it holds at most this share
// of the section's volume.
inline constexpr double KESIT_EK_PAYI = 0.15;

// The section around the part cell nearest `tohum` (the hot spot, or a feeder's base). `gruplar`
// is the group of each cell (gatingHucreleri; empty: every core cell is the part's); feeders and
// runners are outside the part. `yuzey` is the part's surface (null: the cells' faces count). Not
// valid without a usable lattice with part cells.
BeslemeKesiti beslemeKesitiBul(const VoxelKafes& kafes, const std::vector<uint8_t>& gruplar,
                               const Vec3<double>& tohum, const UcgenCorbasi* yuzey);

// The part's surface as fine triangles (deflection 0.0005 of the box diagonal), measured on a copy
// so that the body's own mesh stays; empty for an invalid body.
UcgenCorbasi parcaYuzeyi(const geometri::BrepGovde& govde);

// Per feeder of the set-up, the section of the part it stands on (seeded half a cell below its
// base), with the section's volume shared among the feeders that stand on the same section;
// not valid for an inactive feeder.
std::vector<ModulAnalizi> besleyiciKesitleriBul(const VoxelKafes& kafes, const DokumKurulum& kurulum,
                                                const UcgenCorbasi* yuzey);

// The point a feeder for the section stands on: the centre of the top face (against `yercekimi`)
// of the part cell highest above the section's thickest cell.
Vec3<double> kesitUstNoktasi(const VoxelKafes& kafes, const std::vector<uint8_t>& gruplar,
                             const BeslemeKesiti& k, const Vec3<float>& yercekimi);

// A cylindrical feeder for a section: its modulus `carpan` × the section's (with height/diameter
// `oran`, 1.5 when not above 0), grown until the metal it gives up at efficiency `verim` feeds the
// shrinkage `cekme` of the section and itself. Sufficient only when both hold.
BesleyiciOnerisi besleyiciOner(const BeslemeKesiti& kesit, const Vec3<double>& konum, double carpan,
                               double oran, double verim, double cekme, double kalinlik);

// The suggestion for the hot spot at `sicakNokta`: a feeder for its section (besleyiciOner, open,
// standing on the part's top over it), the section the set-up's check of the accepted feeder finds
// again. Not valid (`var` false) without a section; `kesitCikti` takes the section when given.
BesleyiciOnerisi kesitIcinBesleyiciOner(const VoxelKafes& kafes, const DokumKurulum& kurulum,
                                        const Vec3<double>& sicakNokta, const UcgenCorbasi* yuzey,
                                        double carpan, double oran, double cekme, double kalinlik,
                                        BeslemeKesiti* kesitCikti = nullptr);

}  // namespace zerka::dokum

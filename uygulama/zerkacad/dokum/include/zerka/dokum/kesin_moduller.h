#pragma once
// Figures of the casting from its exact bodies: the part body and the solids of the set-up's
// feeders (cylinders) and runners (round tubes, as the lattice marks them). Volumes and cooling
// areas come from the kernel's measures; a face one body shares with another (a feeder's base on
// the part, a runner's end in it) cools neither of them. The lattice stays for the solvers.
#include <cstdint>
#include <string>
#include <vector>

#include "zerka/dokum/dokum_simulasyonu.h"
#include "zerka/geometri/brep_govde.h"

namespace zerka::dokum {

// The solid of a feeder: a cylinder from its base against the pouring direction by its height,
// reaching `batma` below the base as well (a neck down to the part under a base set a little
// above it). Empty for a degenerate feeder.
geometri::BrepGovde besleyiciGovdesi(const DokumBesleyici& b, const Vec3<float>& yercekimi, double batma);
// How far below a feeder's base the part's surface lies along its axis: 0 when the base stands on
// or in the part, -1 when no surface lies within `enFazla` below it.
double besleyiciTabanBoslugu(const geometri::BrepGovde& parca, const DokumBesleyici& b,
                             const Vec3<float>& yercekimi, double enFazla);
// The point of the part's surface a gating element started at `p` stands on: the face the line
// through `p` along the pouring direction crosses nearest `p` going into the material. `p` itself
// without such a face.
Vec3<float> yuzeyeOturt(const geometri::BrepGovde& parca, const Vec3<float>& p, const Vec3<float>& yercekimi);
// The solid of a runner with at least two route points: a tube of its section along the route
// with round ends and joints, the shape the lattice gives it. Empty otherwise.
geometri::BrepGovde yollukGovdesi(const DokumYolluk& y);

// One active feeder or runner of the set-up against the casting built before it (the part, then
// the feeders, then the runners, in set-up order).
struct GatingParcasi {
  uint8_t tur = 0;       // 1 feeder, 2 runner
  uint32_t sira = 0;     // index in its set-up list
  double hacim = 0.0;    // mm³ beyond what the casting already held
  double alan = 0.0;     // mm², its cooling area: its surface less its contact faces
  double temas = 0.0;    // mm² shared with the casting before it
  bool degiyor = false;  // overlaps or touches the casting before it
};

struct KesinModuller {
  ModulAnalizi parca;       // the part body, less the faces the gating covers
  ModulAnalizi besleyici;   // the active feeders beyond the part (not valid without one)
  ModulAnalizi yolluk;      // the active runners beyond the part and the feeders
  // Per set-up feeder, its own figures: the metal it adds beyond the casting before it over its
  // cooling area, those of the feeders it shares a face with added in (one body of metal); not
  // valid for an inactive feeder.
  std::vector<ModulAnalizi> besleyiciler;
  double dokumHacmi = 0.0;  // part, feeders and runners together, mm³
  std::vector<GatingParcasi> parcalar;
  bool gecerli = false;  // the part body measured a volume and an area
};
// A feeder's base up to `batma` above the part stands on it through a neck down to its surface.
KesinModuller kesinModulHesapla(const geometri::BrepGovde& parca, const DokumKurulum& kurulum, double batma);

// Why an active inlet or feeder of the set-up does not touch the casting (the part, and the feeders
// and runners joined to it), naming the first such element and its distance; empty when every
// one touches or without a valid part body. An element within `tolerans` (mm) touches.
std::string kurulumTemasHatasi(const geometri::BrepGovde& parca, const DokumKurulum& kurulum,
                               double tolerans);

// A hash of where the set-up's inlets, feeders and runners stand and how large they are.
uint64_t kurulumImzasi(const DokumKurulum& kurulum);
// The same of what the casting's exact volume depends on besides the part: the pouring direction
// and the active feeders and runners.
uint64_t gatingImzasi(const DokumKurulum& kurulum);

// How far a feeder's base may stand off the part and still count as set on it: the lattice's
// half cell (a feeder placed on a cell face) with a floor for picked points, mm.
double gatingBatmasi(const VoxelKafes& kafes);

// Cells along the longest side of the part's box in the lattice the sections are found on.
inline constexpr uint32_t KESIT_COZUNURLUGU = 64;
// That lattice for the body (kept in the simulation until the body changes); the simulation's own
// lattice without a valid body, or when it cannot be laid out.
const VoxelKafes& kesitKafesi(DokumSimulasyonu& s, const geometri::BrepGovde* govde);

// Brings `modul`, `besleyiciModulu`, `yollukModulu`, `dokumHacmi` (with `kesinDokumHacmi` when
// from the exact bodies) of the simulation up to date
// with its set-up, its lattice and the body: computed again only when one of them changed since
// the last time (or nothing was computed). From the exact bodies when `govde` is a valid body,
// else from the lattice's cells.
void modulleriGuncelle(DokumSimulasyonu& s, const geometri::BrepGovde* govde);

}  // namespace zerka::dokum

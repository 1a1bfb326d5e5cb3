#pragma once
// A hole of a body read from one of its faces: the axis of the cylindrical or conical wall, the
// point where the hole opens on the tool's side (its top, on the axis), its diameter and depth.
#include <string>
#include <vector>

#include "zerka/cam/cam_operasyon.h"
#include "zerka/cam/takim.h"
#include "zerka/cekirdek/donusum.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka::geometri {
class BrepGovde;
}

namespace zerka::cam {

struct DelikGeometrisi {
  Vec3<double> ust{};                 // top centre on the axis, world
  Vec3<double> eksen{0.0, 0.0, 1.0};  // unit axis pointing out of the hole, world
  double cap = 0.0;                   // diameter of the picked wall (the narrow end of a cone)
  double derinlik = 0.0;              // from the top to the hole's lowest point along the axis
  bool boydan = false;                // open at its lowest point too: a through hole
};

// The hole whose wall is face `yuz` of the body placed by `donusum`. The walls that continue it
// along the same axis (a counterbore, a chamfer, a drill point) belong to it: the top is where
// the last of them opens towards `girisYonu` (the tool axis, world), the depth runs down to the
// lowest of them. A planar face counts when `vurus` (the clicked point, world) lies within half a
// millimetre of a hole's rim in it. False with the reason in `neden`, shown to the person, when
// the face is no hole wall, the hole does not run along the tool axis or it is closed (a drill point,
// a flat bottom) on the tool's side.
bool delikBul(const geometri::BrepGovde& govde, const DonusumBilesen& donusum, int yuz,
              const Vec3<double>& girisYonu, const Vec3<double>* vurus, DelikGeometrisi& delik,
              std::string& neden);

// How far below a hole's bottom the tool goes: for a through hole drilled by a drill, the length
// of its point (D/2 · cot(tip angle / 2)) and the breakthrough margin `pay`, so that the full
// diameter comes out at the exit; nothing for a blind hole or another tool.
double delikTasmasi(const Takim& takim, bool boydan, double pay);

// The warning shown when the drill's diameter differs from a hole's by more than 0.1 mm, naming
// the drill and each such hole (its number in the list and its top); empty when none does, for a
// tool that is no drill and for holes whose diameter was not read.
std::string matkapCapiUyarisi(const Takim& takim, const std::vector<DelikNoktasi>& delikler);

// Spot drilling. The length of the tool's point (D/2 · cot(tip angle / 2)); 0 for a tool with no
// point (an end mill, a tap), which cannot spot.
double ucBoyu(const Takim& takim);

// How deep a spot goes and how wide it opens the hole's mouth.
struct PuntaOlcusu {
  double derinlik = 0.0;
  double cap = 0.0;
};

// The spot of a hole of diameter `delikCapi` with a chamfer `pah` wide on its rim: down to where
// the point is as wide as the hole and the chamfer, never deeper than the point (then as wide as
// the tool). A hole whose diameter was not read takes `yedekDerinlik`, again within the point.
PuntaOlcusu puntaOlcusu(const Takim& takim, double delikCapi, double pah, double yedekDerinlik);

// The warning for spots wider than their holes (a chamfer, or a hole the tool's point opens),
// each such hole by its number in the list, its diameter and the spot's; and for a chamfer the
// spot cannot give, each hole wider than the tool's point with the chamfer on it, by the width it
// needs and the most the point opens. Empty when neither is; holes whose diameter was not read are
// not judged.
std::string puntaUyarisi(const Takim& takim, const std::vector<DelikNoktasi>& delikler, double pah);

// How deep a spot operation with tool `takim` goes into hole `n` below its top: where the point is
// as wide as the hole and the operation's chamfer (within the point), the hole's read depth or the
// operation's where its diameter was not read.
double puntaDerinligi(const CamOperasyon& op, const Takim& takim, const DelikNoktasi& n);

// Where a spot operation's point stands at the bottom of each active hole it centres or chamfers as
// planned (a hole whose diameter was read), in the frame the operation's points were picked in.
std::vector<Vec3<double>> puntaUclari(const CamOperasyon& op, const Takim& takim);

}  // namespace zerka::cam

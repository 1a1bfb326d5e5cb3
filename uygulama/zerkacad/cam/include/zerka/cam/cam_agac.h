#pragma once
// The CAM nodes of the product tree: part operations with their machining axis system, stock and
// manufacturing program, operations with their tool and NC nodes. Built afresh on every request;
// no node keeps state.
#include <cstdint>
#include <string>
#include <vector>

#include "zerka/cekirdek/urun_agaci.h"

namespace zerka {
class Cekirdek;
}

namespace zerka::cam {

class CamSistemi;
struct CamOperasyon;
struct CamIslem;
struct PartOperasyon;

// Node kinds (`AgacDugum::tur`) of the CAM nodes.
namespace cam_dugum {
inline constexpr uint8_t Program = 1;
inline constexpr uint8_t ParcaOp = 2;
inline constexpr uint8_t EksenSistemi = 3;
inline constexpr uint8_t Stok = 4;
inline constexpr uint8_t Operasyon = 5;
inline constexpr uint8_t Takim = 6;
inline constexpr uint8_t NcProgram = 7;
inline constexpr uint8_t Islem = 8;
}  // namespace cam_dugum

// "⟳" for an out-of-date path, else "✓" for a computed one, else "⏳".
const char* durumSimgesi(const CamOperasyon& op);
// "T%d %s  Ø%.1f" of the library tool with that number; empty when there is none.
std::string takimEtiketi(CamSistemi& cam, int32_t numara);
// A manufacturing-program node with one node per operation and işlem machined in the set-up
// (every record when null), in program order, as the program window lists them.
AgacDugum programDugumu(CamSistemi& cam, const PartOperasyon* parcaOp);
// An işlem node: type glyph, name and "⏳" while computing, else "⟳" when out of date, "✓" with a
// path and "○" without one.
AgacDugum islemDugumu(const CamIslem& islem);
// An operation node with its tool and NC children.
AgacDugum operasyonDugumu(CamSistemi& cam, const CamOperasyon& op);
// Appends the CAM nodes of the system: nothing without records; one program node when there is no
// part operation; else one node per part operation with the operations it claims (one that claims
// none lists every operation when it is the active one, or the first while none is active). The
// işlemler belong to no set-up of their own: they are listed where the unclaimed operations are.
void camAgacSaglayici(Cekirdek& cekirdek, CamSistemi& cam, std::vector<AgacDugum>& dugumler);

}  // namespace zerka::cam

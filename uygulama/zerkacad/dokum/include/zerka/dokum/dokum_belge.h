#pragma once
// The casting simulations in the document file (chunk DKSM): materials, solver settings, the
// gating set-up, the view choices and the last results with their lattice, so that a reopened
// document shows the same figures without solving again. Each record is written field by field in
// a versioned chunk; older files keep the defaults of the fields they lack.
#include <cstdint>
#include <memory>
#include <string>

#include "zerka/belge/belge_dosyasi.h"

namespace zerka {
class DokumSistemi;
}

namespace zerka::dokum {

inline constexpr uint32_t DKSM_ETIKETI = io::etiket("DKSM");
inline constexpr uint16_t DKSM_SURUMU = 1;

// The chunk payload of the system's simulations.
std::string dokumKayitlariYaz(DokumSistemi& sistem);
// Adds the simulations of one payload to the system; entity ids go through the load's map.
// Returns the number of simulations left out (or 1 when the payload cannot be read at all); a
// simulation whose results do not fit their lattice comes back without results.
size_t dokumKayitlariOku(DokumSistemi& sistem, const std::string& yuk, const io::HazirYukleme& hazir);

// Registers the system's simulations with its scene for save and load, for the returned object's
// lifetime.
std::unique_ptr<io::BelgeEki> dokumBelgeEkiKur(DokumSistemi* sistem);

}  // namespace zerka::dokum

#pragma once
// The CAM records in the document file (chunk CAMK): the tool library, the işlemler, the
// operations and set-ups with their paths, and the program order. Each record is written field by
// field in a versioned chunk, so that a field is added by appending one line to its field
// function; older files keep the defaults of the fields they lack.
#include <cstdint>
#include <memory>
#include <string>

#include "zerka/belge/belge_dosyasi.h"

namespace zerka::cam {

class CamSistemi;

inline constexpr uint32_t CAMK_ETIKETI = io::etiket("CAMK");
inline constexpr uint16_t CAMK_SURUMU = 1;

// The chunk payload of the system's records.
std::string camKayitlariYaz(CamSistemi& sistem);
// Adds the records of one payload to the system; entity ids go through `esle` (0 when the file's
// entity did not come back). Ids already in use get new ones. False when the payload is cut short
// or of a newer version, with nothing added.
bool camKayitlariOku(CamSistemi& sistem, const std::string& yuk, const io::HazirYukleme& hazir);

// Registers the system's records with its scene for save and load, for the returned object's
// lifetime. A file without CAM records leaves an empty tool library with the default tools.
std::unique_ptr<io::BelgeEki> camBelgeEkiKur(CamSistemi* sistem);

}  // namespace zerka::cam

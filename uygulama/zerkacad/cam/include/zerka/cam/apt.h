#pragma once
// APT cutter-location (CL) text: one toolpath with its tool written out, and files of this
// program or of other systems read back into an AptSonuc.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "zerka/cam/apt_sonuc.h"
#include "zerka/cam/takim.h"
#include "zerka/cam/takim_yolu.h"

namespace zerka::cam {

struct AptYazmaAyari {
  std::string parcaAdi = "TOLVERA";    // PARTNO text
  std::string baslikNotu = "TOLVERA";  // last line of the header comment
  bool baslikYaz = true;
  bool isMiliYaz = true;
  double devir = 0.0;      // SPINDL records only when above 0
  double hizliEsik = 0.0;  // feed moves at or above it are written as RAPID; 0 turns this off
  // The tool axis (TLAXIS) in the coordinates the moves are given in.
  Vec3<double> takimEkseni{0.0, 0.0, 1.0};
  // Where the moves lie, said in the header: a set-up's frame, named (`cerceveAdi`) and given as
  // three comment rows of four numbers (one row per world coordinate: X, Y and Z axis, origin),
  // or, without one, world coordinates.
  bool cerceveYaz = false;
  std::string cerceveAdi;
  Vec3<double> orijin{};
  Vec3<double> xEkseni{1.0, 0.0, 0.0};
  Vec3<double> yEkseni{0.0, 1.0, 0.0};
  Vec3<double> zEkseni{0.0, 0.0, 1.0};
};

// The header note of moves in world coordinates.
inline constexpr const char* kAptDunyaNotu = "KOORDINATLAR: DUNYA";

// The APT text of the moves; hole points are not written. The second form clears and fills
// `cikti`.
std::string aptUret(const std::vector<Hamle>& hamleler, const Takim& takim, const AptYazmaAyari& ayar = {});
void aptUret(const std::vector<Hamle>& hamleler, const Takim& takim, const AptYazmaAyari& ayar,
             std::string& cikti);

// Writes the text through the program's one safe writer; false with the person's text in `hata`
// when it could not.
bool aptKaydet(const std::string& yol, const std::vector<Hamle>& hamleler, const Takim& takim,
               const AptYazmaAyari& ayar = {}, std::string* hata = nullptr);

// Reads and parses a whole file; an unreadable or empty file leaves `basarili` false and says why
// in `hata`. Never throws for bad content: unknown or malformed records are counted or ignored.
AptSonuc aptOku(const std::string& yol);
AptSonuc aptMetniOku(std::string_view metin);
void aptAyristir(const char* metin, size_t uzunluk, AptSonuc& sonuc);

// What an import tells the person: "APT içe aktarıldı (973 GOTO)", followed, when records were
// skipped, by how many and why ("— 3 satır atlandı: 2 CIRCLE tanınmıyor, 1 ikinci CUTTER").
std::string aptIceAktarmaMetni(const AptSonuc& sonuc);

}  // namespace zerka::cam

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
};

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

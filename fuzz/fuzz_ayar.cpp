// Settings file text: loaded, read, changed and written back, then loaded again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gecici.h"
#include "zerka/cekirdek/ayar_dosyasi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t n) {
  using namespace zerka;
  const fuzz::GeciciKlasor& k = fuzz::geciciKlasor();
  const std::string yol = k.dosya("ayarlar.ini", std::string_view(reinterpret_cast<const char*>(veri), n));
  const std::string yedek = (k.yol() / "yedek.ini").string();
  AyarDeposu depo([&] { return AyarYollari{yol, yedek}; });
  for (const auto& [anahtar, deger] : depo.harita()) depo.oku(anahtar, deger);
  // The value ends in a carriage return, so a line-end character goes through the writer and the
  // load after it.
  depo.yaz("Deneme.Anahtar", "deger\r");
  depo.dosyayaYaz();
  // A second store on the same paths has to load from disk instead of reusing the first one's map.
  AyarDeposu tekrar([&] { return AyarYollari{yol, yedek}; });
  tekrar.harita();
  return 0;
}

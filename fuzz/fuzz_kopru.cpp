// Bridge messages as they come off a socket: the record, then the payloads it may carry.
#include <cstddef>
#include <cstdint>
#include <string>

#include "zerka/kopru/mesaj.h"
#include "zerka/kopru/surec_listesi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t n) {
  using namespace zerka::kopru;
  const char* p = reinterpret_cast<const char*>(veri);
  SurecMesaji mesaj;
  if (mesajCoz(p, n, mesaj)) mesajYaz(mesaj);
  const std::string yuk(p, n);
  std::string komut;
  ParametreListesi parametreler;
  komutYukuCoz(yuk, komut, parametreler);
  olayListesiCoz(yuk, 1);
  // A line of the shared process list, which other users' processes may have written.
  SurecKaydi kayit;
  if (surecSatiriCoz(yuk, kayit)) surecSatiri(kayit);
  return 0;
}

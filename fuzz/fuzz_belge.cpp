// Document container bytes: decoded, their bodies read (through the reader program) and meshed,
// then applied to a scene without a device, as opening a document does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "zerka/belge/belge_dosyasi.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/cekirdek.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t n) {
  using namespace zerka;
  const std::string baytlar(reinterpret_cast<const char*>(veri), n);
  io::ZerkaBelge belge;
  std::string hata;
  if (!io::belgeCoz(baytlar, belge, hata, {})) return 0;
  io::HazirYukleme hazir;
  io::govdeleriHazirla(belge, hazir, {}, {});
  Cekirdek cekirdek;
  Sahne sahne(nullptr, &cekirdek.dunya(), &cekirdek.olaylar());
  Kamera kamera;
  sahne.belgeUygula(kamera, hazir);
  // What a loaded scene is asked next: packed again for a save.
  std::string cikti;
  io::belgePaketle(io::sahnedenBelge(sahne, kamera), cikti, hata, {});
  return 0;
}

// STEP files through the reader program: the flat import for inputs of even length, the
// assembly-tree import for odd ones (each input pays for one reader run, and the fuzzer reaches
// both), then the flat import's bodies meshed coarsely in this process.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gecici.h"
#include "okuyucu_siniri.h"
#include "zerka/geometri/degisim.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zerka::fuzz::okuyucuSiniriKoy();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t n) {
  using namespace zerka;
  const std::string yol =
      fuzz::geciciKlasor().dosya("girdi.step", std::string_view(reinterpret_cast<const char*>(veri), n));
  if (n % 2 == 0) {
    for (const geometri::RenkliGovde& g : geometri::stepOku(yol, {}))
      if (g.govde.gecerli()) g.govde.ucgenle({0.5f, 0.5f, 0.5f}, 0.5);
  } else {
    geometri::stepHiyerarsiOku(yol, {});
  }
  return 0;
}

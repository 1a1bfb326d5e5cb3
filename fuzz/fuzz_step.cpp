// STEP files through the reader program: the flat and the assembly-tree import.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gecici.h"
#include "zerka/geometri/degisim.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t n) {
  using namespace zerka;
  const std::string yol =
      fuzz::geciciKlasor().dosya("girdi.step", std::string_view(reinterpret_cast<const char*>(veri), n));
  for (const geometri::RenkliGovde& g : geometri::stepOku(yol, {}))
    if (g.govde.gecerli()) g.govde.ucgenle({0.5f, 0.5f, 0.5f}, 0.01);
  geometri::stepHiyerarsiOku(yol, {});
  return 0;
}

// The geometry cache beside a STEP file: its records read with every count and index checked,
// its bodies checked by the reader program and rebuilt; then the work a prepared body gets.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "zerka/geometri/step_ithal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t n) {
  using namespace zerka::geometri;
  std::vector<HazirDugum> kokler;
  // Any source: the fuzzer cannot match a hash, so the header's own identity is taken.
  if (onbellekOku(std::string_view(reinterpret_cast<const char*>(veri), n), nullptr, kokler, 1) !=
      OnbellekDurumu::Tamam)
    return 0;
  for (const HazirDugum& d : kokler)
    if (d.govdeVar) d.govde.govde.hacim();
  return 0;
}

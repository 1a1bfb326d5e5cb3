// APT/CL text from other systems.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "zerka/cam/apt.h"

// The bytes go in as a length-bounded view, with no terminating zero added.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t n) {
  zerka::cam::aptMetniOku(std::string_view(reinterpret_cast<const char*>(veri), n));
  return 0;
}

#pragma once
// What the settings window keeps between frames (a member of the window's UI state).
#include <cstdint>

namespace zerka {

struct AyarlarPencereDurum {
  bool acik = false;
  bool ustteTut = true;
  int32_t kategori = 0;  // index into the registry's categories
  char ara[96] = {};     // search text
};

}  // namespace zerka

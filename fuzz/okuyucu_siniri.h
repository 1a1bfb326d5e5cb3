#pragma once
// The reader program's processor time while fuzzing: far below a person's 120 s, so that an input
// the kernel runs away on is ended by the reader's own limit within seconds, as it would be for a
// person, instead of taking the fuzzer's time-out.
#include "zerka/geometri/degisim.h"

namespace zerka::fuzz {

inline void okuyucuSiniriKoy() {
  geometri::OkuyucuSinirlari s = geometri::okuyucuSinirlari();
  s.sureSaniye = 4;
  geometri::okuyucuSinirlariAyarla(s);
}

}  // namespace zerka::fuzz

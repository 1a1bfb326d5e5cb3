/*
 * Validates numeric inputs, returning an error text, or an empty string when the value is
 * accepted.
 */
#include "zerka/cam/girdi_denetimi.h"

#include <cmath>
#include <cstdio>

namespace zerka::cam {

std::string pozitifDegerHatasi(const char* ad, double deger) {
  if (std::isfinite(deger) && deger > 0) return {};
  char b[160];
  std::snprintf(b, sizeof b, "%s 0'dan büyük olmalı (girilen %g)", ad, deger);
  return b;
}

std::string kademeHatasi(double kademe, const Takim* takim) {
  if (std::string h = pozitifDegerHatasi("Kademe derinliği", kademe); !h.empty()) return h;
  // Without a tool of positive diameter no upper limit applies; the 1e-9 lets a step equal to the
  // diameter pass despite rounding.
  if (!takim || !(takim->cap > 0) || kademe <= takim->cap + 1e-9) return {};
  char b[160];
  std::snprintf(b, sizeof b, "Kademe derinliği (%g mm) takım çapını (Ø%g) aşamaz", kademe, takim->cap);
  return b;
}

}  // namespace zerka::cam

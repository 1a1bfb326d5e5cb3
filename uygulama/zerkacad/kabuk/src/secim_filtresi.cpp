/*
 * Replaces the live selection filter while a request is active and restores the saved one
 * afterwards; saklanan and saklandi must persist between calls.
 */
#include "zerka/kabuk/secim_filtresi.h"

namespace zerka {

void secimFiltresiniUygula(SecimFiltresi& canli, SecimFiltresi& saklanan, bool& saklandi, const SecimIstegi& istek) {
  const bool secimVar = istek.refSecimAktif || istek.camAktif || istek.olcumAktif;
  // Saves only on entry, since saving again would overwrite the original with the override.
  if (secimVar && !saklandi) {
    saklanan = canli;
    saklandi = true;
  } else if (!secimVar && saklandi) {
    canli = saklanan;
    saklandi = false;
  }
  if (istek.refSecimAktif) {
    const int32_t t = istek.refBeklenenTur;
    canli = {t == 0 || t == 1, t == 2, t == 3, false};
  } else if (istek.camAktif) {
    const int32_t m = istek.camTuru;
    canli = {m == 1, m == 2, m == 3, m == 0};
  } else if (istek.olcumAktif) {
    const int32_t k = istek.olcumFiltresi;
    // 0 opens the first three flags; 2 gives {false, true, false, false}.
    canli = {k == 0 || k == 1, k == 0 || k == 2, k == 0 || k == 3, false};
  }
}

}  // namespace zerka

/*
 * Undo and redo of an edit to a GSD element, by writing back its whole old or new state.
 */
#include "zerka/parca/gsd_islemleri.h"

namespace zerka::gsd {

void GsdDuzenleIslem::uygula(Cekirdek&, OlayGunlugu&) {
  if (ilk) {
    ilk = false;
    return;
  }
  koy(yeni);
}

void GsdDuzenleIslem::geriAl(Cekirdek&, OlayGunlugu&) { koy(eski); }

void GsdDuzenleIslem::koy(const Hal& hal) {
  GsdFeature* f = sistem->featureBul(varlik);
  if (!f) return;
  f->adAyarla(hal.ad);
  // A change of name alone skips the rebuild and its update event.
  if (f->parametreler() != hal.parametreler) sistem->parametreleriAyarla(varlik, hal.parametreler);
}

}  // namespace zerka::gsd

/*
 * Hands each panel's draw call to the free function that builds its window, passing the context
 * through.
 */
#include "zerka/pencereler/eskiz/paneller.h"

#include "zerka/pencereler/eskiz/sketch_araclari_paneli.h"
#include "zerka/pencereler/eskiz/sketcher_paneli.h"

namespace zerka {

void ZerkaSketcherPanel::ciz(UygulamaBaglam& baglam) { sketcherPaneliCiz(baglam); }

void ZerkaSketchAraclariPanel::ciz(UygulamaBaglam& baglam) { sketchAraclariPaneliCiz(baglam); }

}  // namespace zerka

/*
 * Connects both panels to their window loops, drawing only when every context pointer the loop
 * needs is set, so a panel without its system or scene draws nothing.
 */
#include "zerka/pencereler/parca/paneller.h"

#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/pencereler/parca/feature_penceresi.h"
#include "zerka/pencereler/parca/gsd_penceresi.h"

namespace zerka {

void ZerkaFeaturePanel::ciz(UygulamaBaglam& b) {
  if (b.cekirdek && b.sahne && b.partDesign && b.refSecim)
    featurePencereleriCiz(*b.cekirdek, *b.sahne, *b.partDesign, *b.refSecim);
}

void ZerkaGsdPanel::ciz(UygulamaBaglam& b) {
  if (b.cekirdek && b.sahne && b.gsd && b.refSecim)
    gsdPencereleriCiz(*b.cekirdek, *b.sahne, *b.gsd, *b.refSecim);
}

}  // namespace zerka

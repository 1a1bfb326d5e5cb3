#pragma once
// Analysis commands of a document window: the "analiz" workbench, the "Analiz" menu items that
// create analyses and section planes and open their windows, the section-export file dialog and
// the analysis panels.
#include <cstdint>

#include "zerka/cekirdek/dunya.h"

namespace zerka {

struct UygulamaBaglam;
class Belge;
class Cekirdek;
class PanelListesi;
namespace analiz {
class AnalizSistemi;
}

// Links the document's analysis system, the section-export file dialog and the product tree's
// opener and deletion of analyses and section planes into the context.
void analizBaglaminiKur(UygulamaBaglam& b, Belge& belge);
// A new analysis of the kind for the first selected body (0 when none); its window opens and the
// system's panel flag is set. Returns its id.
VarlikId analizEkleKomut(UygulamaBaglam& b, uint8_t tur);
// "Kesit Düzlemi": a new section plane with its window. Returns its id.
VarlikId kesitEkleKomut(UygulamaBaglam& b);
// "Kesit Listesi": shows the list of all section planes.
void kesitListesiKomut(UygulamaBaglam& b);

// The "analiz" workbench; entering it sets the analysis system's panel flag.
void analizWorkbenchKaydet(Cekirdek& cekirdek, analiz::AnalizSistemi& sistem);
// The "Analiz" items (workbench "analiz").
void analizMenuOgeleriniKaydet(UygulamaBaglam& b);
// The "Analiz" and "Kesit" panels.
void analizPanelleriniEkle(PanelListesi& liste);

}  // namespace zerka

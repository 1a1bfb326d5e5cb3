/*
 * Creates one panel object per tool window and moves its ownership into the caller's list; the
 * panels need no constructor arguments, because each receives the application context whenever it
 * is drawn.
 */
#include "zerka/pencereler/belge_panelleri.h"

#include <memory>

#include "zerka/pencereler/eklenti_paneli.h"
#include "zerka/pencereler/makro_konsolu_paneli.h"
#include "zerka/pencereler/olay_denetci_paneli.h"
#include "zerka/pencereler/ozellikler_paneli.h"
#include "zerka/pencereler/urun_agaci_paneli.h"

namespace zerka {

void belgePanelleriniEkle(PanelListesi& liste) {
  liste.ekle(std::make_unique<ZerkaUrunAgaciPanel>());
  liste.ekle(std::make_unique<ZerkaOzelliklerPanel>());
  liste.ekle(std::make_unique<ZerkaOlayPanel>());
  liste.ekle(std::make_unique<ZerkaMakroPanel>());
  liste.ekle(std::make_unique<ZerkaEklentiPanel>());
}

}  // namespace zerka

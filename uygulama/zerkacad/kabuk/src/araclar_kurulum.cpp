// The window's application panels of the tools family: settings and quick-3D as window members,
// lights and the process manager in the early list, with the menu items that open them.
#include "zerka/kabuk/belge_penceresi.h"
#include "zerka/pencereler/ayarlar_penceresi.h"
#include "zerka/pencereler/isiklar_paneli.h"

namespace zerka {

void ZerkaBelgePenceresi::araclarPanelleriniKur() {
  ArayuzDurumu& d = arayuzDurumu;
  ayarlarPaneli = std::make_unique<ZerkaAyarlarPanel>(d.ayarlarPencere);
  erkenPaneller.ekle(std::make_unique<ZerkaIsikPanel>());
}

}  // namespace zerka

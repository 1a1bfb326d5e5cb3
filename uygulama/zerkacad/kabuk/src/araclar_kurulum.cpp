// The window's application panels of the tools family: settings and quick-3D as window members,
// lights and the process manager in the early list, with the menu items that open them.
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/kabuk/araclar.h"
#include "zerka/kabuk/belge_penceresi.h"
#include "zerka/pencereler/ayarlar_penceresi.h"
#include "zerka/pencereler/hizli3d_paneli.h"
#include "zerka/pencereler/isiklar_paneli.h"

namespace zerka {

ZerkaSurecYoneticiPanel* surecYoneticisiKaydet(PanelListesi& liste, Cekirdek& cekirdek,
                                               kopru::SurecKopru& kopru) {
  auto panel = std::make_unique<ZerkaSurecYoneticiPanel>(kopru, cekirdek);
  ZerkaSurecYoneticiPanel* p = panel.get();
  liste.ekle(std::move(panel));
  MenuOge oge;
  oge.grup = "Araçlar";
  oge.etiket = "🖧 Süreç Yöneticisi";
  oge.simge = "🖧";
  oge.eylem = [p](Cekirdek&) { p->acKapa(); };
  cekirdek.menuListesi().ekle(std::move(oge));
  return p;
}

void ZerkaBelgePenceresi::araclarPanelleriniKur() {
  ArayuzDurumu& d = arayuzDurumu;
  ayarlarPaneli = std::make_unique<ZerkaAyarlarPanel>(d.ayarlarPencere);
  hizli3dPanel = std::make_unique<ZerkaHizli3dPanel>();
  erkenPaneller.ekle(std::make_unique<ZerkaIsikPanel>());
  // One process manager per program: the main window's.
  if (ana) surecYoneticiPanel = surecYoneticisiKaydet(erkenPaneller, d.belge->cekirdek, kopru::surecKopru);
}

}  // namespace zerka

#pragma once
// The process manager of the main window: its panel in the early list and its "Araçlar" item.
#include "zerka/baglam/panel.h"
#include "zerka/kopru/surec_kopru.h"
#include "zerka/pencereler/surec_yonetici_paneli.h"

namespace zerka {

class Cekirdek;

// Creates the panel over the bridge and the core, appends it to the list and adds the menu item
// "🖧 Süreç Yöneticisi" that opens and closes it; returns the panel (owned by the list).
ZerkaSurecYoneticiPanel* surecYoneticisiKaydet(PanelListesi& liste, Cekirdek& cekirdek,
                                               kopru::SurecKopru& kopru);

}  // namespace zerka

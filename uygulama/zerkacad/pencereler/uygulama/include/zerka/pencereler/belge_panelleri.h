#pragma once
// Registration of the document's tool windows of this family: product tree, properties, event
// inspector, macro console and plug-in manager, in that drawing order.
#include "zerka/baglam/panel.h"

namespace zerka {

void belgePanelleriniEkle(PanelListesi& liste);

}  // namespace zerka

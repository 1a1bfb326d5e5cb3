#pragma once
// Casting commands of a document window: the "dokum" workbench and the "Döküm" menu items that
// create a casting simulation and start its solidification solve.
#include "zerka/cekirdek/dunya.h"

namespace zerka {

struct UygulamaBaglam;
class Cekirdek;
class DokumSistemi;
class PanelListesi;

// "Döküm Sim Oluştur": a simulation for the first selected body (0 allowed when none is
// selected); its window opens and the casting system's window flag is set. Returns its id.
VarlikId dokumSimOlusturKomut(UygulamaBaglam& b);
// "Döküm Sim Çalıştır": the most recent simulation (a new one when there is none) is opened and
// its solidification solve starts. Returns the simulation, 0 when none could be made; a refused
// start is shown as a message.
VarlikId dokumSimCalistirKomut(UygulamaBaglam& b);

// The "dokum" workbench; entering it sets the casting system's window flag.
void dokumWorkbenchKaydet(Cekirdek& cekirdek, DokumSistemi& sistem);
// The casting windows: their panel adapter joins `liste`, the context's `dokumPenceresiAc` opens
// a simulation's window, and a run that ends without a result is told in the status bar and a
// toast.
void dokumPencereleriniBagla(UygulamaBaglam& b, DokumSistemi& sistem, PanelListesi& liste);
// The "Döküm" items (workbench "dokum", enabled while the scene holds a body).
void dokumMenuOgeleriniKaydet(UygulamaBaglam& b);

}  // namespace zerka

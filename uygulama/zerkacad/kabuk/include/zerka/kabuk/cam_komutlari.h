#pragma once
// The CAM workbench and its menu commands: işlem strategies (undoable, geometry from the
// selection), operations, part operations, tools, the program window, computing every dirty path.
// The windows of the CAM panels are opened through hooks that stay empty until those panels exist.
#include <cstdint>
#include <functional>

namespace zerka {

class Cekirdek;
class Sahne;
namespace cam {
class CamSistemi;
}

struct CamKancalari {
  bool* urunAgaciAcik = nullptr;                        // the product tree's window flag
  std::function<void(uint32_t)> operasyonPenceresiAc;    // by operation id
  std::function<void(uint32_t)> parcaOpPenceresiAc;      // by part-operation id
  std::function<void(int32_t)> takimPenceresiAc;         // by tool number
  std::function<void(int)> simulasyonAc;                 // CAM simulation window, by mode
  std::function<void()> aptDisaAktar;                    // APT/CL export of the active path
};

// Opens the program window, adds an işlem of the strategy through the undo stack, then assigns
// the selected geometry to it and opens its editor.
void camIslemEkleKomut(Cekirdek& cekirdek, cam::CamSistemi& cam, uint8_t tip);
// Shows the product tree, adds an operation of the kind and opens its window; returns its id.
uint32_t camOpEkleKomut(cam::CamSistemi& cam, const CamKancalari& k, uint8_t tip);
// Appends a 10 mm end mill numbered one above the highest number in use (at least 1) and opens
// its window; returns its number.
int32_t takimTanimla(cam::CamSistemi& cam, const CamKancalari& k);

// The "cam" workbench's enter action: it opens the program window.
std::function<void(Cekirdek&)> camWorkbenchGirisi(cam::CamSistemi& cam);
// Registers the items of the "CAM" menu group.
void camKomutlariniKaydet(Cekirdek& cekirdek, Sahne& sahne, cam::CamSistemi& cam, CamKancalari kancalar);

}  // namespace zerka

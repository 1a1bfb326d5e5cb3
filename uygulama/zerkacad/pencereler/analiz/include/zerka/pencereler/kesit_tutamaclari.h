#pragma once
// On-screen handles of the section planes in the 3D view: a square in the plane and an arrow
// along its normal. Dragging the arrow slides the plane, a double click flips its kept side.
#include <functional>

#include "zerka/cekirdek/dunya.h"
#include "zerka/cekirdek/matematik.h"

struct ImDrawList;

namespace zerka {

class Kamera;
class Sahne;
namespace analiz {
class AnalizSistemi;
}

// Drag state of one 3D view, zero at start.
struct KesitSuruklemeDurumu {
  VarlikId kesit = VARLIK_YOK;
  float baslangicMesafe = 0.0f;
  float baslangicParametre = 0.0f;
  Vec3<float> yon;
  Vec3<float> eksenNoktasi;
  double sonGuncelleme = 0.0;
};

// Pointer input of one frame.
struct KesitTutamacGirdisi {
  Vec2<float> fare;
  bool solBasili = false;
  bool solTiklandi = false;
  bool solCiftTiklandi = false;
  bool solBirakildi = false;
  double zaman = 0.0;  // UI clock, seconds
};

// Draws every handle and runs its interaction. `yakalandi` is set (never cleared) while a handle
// is hot; `gorunurMu` decides whether an inactive plane shows its handle (none: never).
void kesitTutamaclariCiz(analiz::AnalizSistemi& sistem, Sahne& sahne, const Kamera& kamera, ImDrawList* liste,
                         const KesitTutamacGirdisi& girdi, bool uzerindeIzin, float x, float y,
                         float genislik, float yukseklik, float enBoy, KesitSuruklemeDurumu& durum,
                         bool& yakalandi, const std::function<bool(VarlikId)>& gorunurMu);

}  // namespace zerka

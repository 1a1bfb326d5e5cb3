#pragma once
// The quick-3D pop-up: a round heads-up window beside one body with its weight from its volume and
// a density, the dimensions of its stock box, a ring of quick actions and a small settings page.
#include <string>

#include "zerka/baglam/panel.h"
#include "zerka/pencereler/hizli3d_durumu.h"

namespace zerka {

struct Dugum;

// What the pop-up shows of a node: its own volume (cm³, without the node's scale), the scaled
// volume (mm³) and the weight (kg) at the density (g/cm³).
struct Hizli3dAgirlik {
  double hacimCm3 = 0.0;
  double olcekliHacim = 0.0;
  double kg = 0.0;
};
Hizli3dAgirlik hizli3dAgirlik(const Dugum& dugum, float ozkutle);

// The volume label in a unit that fits the size: "12.5 cm³" from 1 cm³ up, "8.0 mm³" below.
std::string hizli3dHacimMetni(double hacimCm3);
// The weight's number and unit: kg from 1 kg up, g from 1 g, mg below ("21.7" "mg").
struct Hizli3dKutle {
  std::string sayi;
  const char* birim = "kg";
};
Hizli3dKutle hizli3dKutle(double kg);

// Glyph and name of a node kind as the pop-up's title shows it; kinds outside the table get a
// generic pair.
const char* hizli3dTurSimgesi(int32_t tur);
const char* hizli3dTurAdi(int32_t tur);

// Draws the pop-up for this frame; nothing while it is closed.
void hizli3dPaneliCiz(UygulamaBaglam& baglam);

class ZerkaHizli3dPanel : public ZerkaPanel {
 public:
  void ciz(UygulamaBaglam& baglam) override { hizli3dPaneliCiz(baglam); }
  const char* baslik() const override { return "Hızlı 3D"; }
  bool aktif(UygulamaBaglam&) override { return true; }
};

}  // namespace zerka

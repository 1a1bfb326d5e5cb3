#pragma once
// The tool ring: an immediate-mode widget that pops up at a point and offers a short list of items,
// as a radial pie (up to eight sectors, an item may open a sub-ring of up to six) or as a compact
// bar of icon cells. It returns the chosen item; the caller decides what a choice means.
#include <imgui.h>

#include "zerka/ui/simge.h"

namespace zerka::ui {

struct HalkaOgesi {
  const char* etiket = nullptr;
  kitaplik::Simge simge;
  bool etkin = true;
  const HalkaOgesi* alt = nullptr;
  int altSayisi = 0;
};

// Every frame while the ring may show. Mode 1 is the pie, any other the bar. Result: -1 nothing,
// >= 0 the chosen item (with `altIndeks` set to the chosen sub-item, else -1), -2 dismissed.
int aracHalkasi(const char* id, ImVec2 merkez, bool acik, const HalkaOgesi* ogeler, int sayi, int kip,
                int* altIndeks = nullptr);
// Resets the ring for a fresh opening.
void aracHalkasiAc(const char* id);

const HalkaOgesi* halkaOgeleriYuz(int* sayi);
const HalkaOgesi* halkaOgeleriKenar(int* sayi);
const HalkaOgesi* halkaOgeleriNokta(int* sayi);

// Slot directions (radians, screen y down) and the slot each item index takes.
extern const float halkaYuvaAcilari[8];
extern const int halkaYuvaSirasi[8];
// Index of the enabled item whose slot direction is within 0.3826991 rad of `aci`; -1 when none.
int halkaYuvaBul(float aci, const HalkaOgesi* ogeler, int sayi);
// Where a sector's label of size `boyut` starts (its top-left corner): centred under the icon at
// `simge`, then moved out along the slot's direction `aci` until it clears the centre disc of radius
// `diskYaricapi` round `merkez`, so no letter runs under the disc.
ImVec2 halkaEtiketKonumu(ImVec2 merkez, float aci, ImVec2 simge, ImVec2 boyut, float diskYaricapi);

}  // namespace zerka::ui

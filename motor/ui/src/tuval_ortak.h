#pragma once
// What the marking menu and the radial canvas share: where a canvas opened at a point goes, and
// beginning and ending a frame of it in the overlay or in a borderless UI window.
#include <imgui.h>

namespace zerka::ui {

struct TuvalKaresi {
  ImDrawList* dl = nullptr;
  bool seffaf = false;  // drawn in the overlay window
};

// Overlay route when `pencerede` and the overlay can be prepared at 2 hs square (placed at
// merkez - hs when it is not shown yet); otherwise the UI window `pencereAdi` of 2 hs square
// around `merkez`, on `viewport` unless `pencerede`. A window with a platform viewport of its own
// gets the glass backdrop with the given strengths.
struct CamPanel {
  float dolguAlfa;
  float kenarAlfa;
  float parlama;
  bool ciz;  // draw it (when the window owns its viewport)
};
TuvalKaresi tuvalBasla(const char* pencereAdi, ImVec2 merkez, float hs, bool pencerede, ImGuiID viewport,
                       const CamPanel& cam);
// Presents the overlay (hiding it when the canvas closed) or ends the window.
void tuvalBitir(const TuvalKaresi& k, bool kapandi);

}  // namespace zerka::ui

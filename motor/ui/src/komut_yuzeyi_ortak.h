#pragma once
// Pieces the floating command surfaces share: the strip background of toolbars and the ribbon, the
// transparent always-in-front window of the ring and the pie, and the staggered entrance curve.
#include <imgui.h>

namespace zerka::ui {

// Panel fill with a vertical gradient, the accent glow and a thin outline.
void seritArkaPlaniCiz(ImDrawList* dl, ImVec2 min, ImVec2 max);
// Begins a borderless, transparent, unmovable window without navigation at the rectangle,
// brought to the front, with the extra flags `ek`; end it with `saydamPencereBitir`.
void saydamPencereBasla(const char* ad, ImVec2 min, ImVec2 max,
                        ImGuiWindowFlags ek = ImGuiWindowFlags_NoFocusOnAppearing);
void saydamPencereBitir();

inline float yumusakAdim(float x) { return x < 0 ? 0.0f : x > 1 ? 1.0f : x * x * (3 - 2 * x); }
// t shaped by a per-item delay, so that items arrive one after another.
inline float kademeliGiris(float t, int i, int n, float adim, float aralik) {
  return n > 1 ? t * yumusakAdim((t - static_cast<float>(i) * adim) / aralik) : t;
}

}  // namespace zerka::ui

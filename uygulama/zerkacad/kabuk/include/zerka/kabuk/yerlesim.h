#pragma once
// The 3D view's place in the UI module's fixed layout of the work area.
#include "zerka/ui/imgui_uyum.h"

namespace zerka {

// The product tree drawn inside the view: its gap from the view's top-left corner and its width.
inline constexpr float GORUNUM_AGACI_PAYI = 10.0f;
inline constexpr float GORUNUM_AGACI_GENISLIK = 330.0f;

// The view's own region, grown over the tree's region (left) and the inspector's (bottom) when
// their windows are not shown. Without the inspector it runs on down to `altKenar` (the work area's
// bottom edge, under the bars there), so the scene is drawn behind the ribbon as well.
ui::uyum::Dikdortgen gorunumAlani(const ui::uyum::SabitYerlesim& yerlesim, bool agacVar, bool denetciVar,
                                  float altKenar);

// The part of the view that nothing covers: above `altSinir` (the top of the bottom bars) and right
// of the tree when it is drawn inside the view.
ui::uyum::Dikdortgen gorunumSerbestAlani(const ui::uyum::Dikdortgen& gorunum, float altSinir,
                                         bool agacIcinde);

// A region as the place a window reads from the context (x, y, width, height); none gives zeros.
void yerlesimYeri(const ui::uyum::Dikdortgen* alan, float yer[4]);

// Inside a UI frame, after every window was submitted: moves each top-level window that reaches
// past the main viewport's work area back inside it; tool windows (with a title bar) also stay
// inside `isAlani` (below the menu bar, above the bars at the bottom) and are shortened to its
// height when taller.
void cerceveyeSigdir(const ui::uyum::Dikdortgen& isAlani);

}  // namespace zerka

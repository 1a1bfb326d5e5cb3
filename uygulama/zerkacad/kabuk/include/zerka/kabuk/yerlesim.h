#pragma once
// The 3D view's place in the UI module's fixed layout of the work area.
#include "zerka/ui/imgui_uyum.h"

namespace zerka {

// The view's own region, grown over the tree's region (left) and the inspector's (bottom) when
// their windows are not shown.
ui::uyum::Dikdortgen gorunumAlani(const ui::uyum::SabitYerlesim& yerlesim, bool agacVar, bool denetciVar);

// A region as the place a window reads from the context (x, y, width, height); none gives zeros.
void yerlesimYeri(const ui::uyum::Dikdortgen* alan, float yer[4]);

// Inside a UI frame, after every window was submitted: moves each top-level window that reaches
// past the main viewport's work area back inside it; tool windows (with a title bar) also stay
// above `alt`, the ribbon's top, and are shortened to the room above it when taller.
void cerceveyeSigdir(float alt);

}  // namespace zerka

#pragma once
// The 3D view's place in the UI module's fixed layout of the work area.
#include "zerka/ui/imgui_uyum.h"

namespace zerka {

// The view's own region, grown over the tree's region (left) and the inspector's (bottom) when
// their windows are not shown.
ui::uyum::Dikdortgen gorunumAlani(const ui::uyum::SabitYerlesim& yerlesim, bool agacVar, bool denetciVar);

}  // namespace zerka

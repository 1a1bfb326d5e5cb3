#pragma once
// The "Sketch Tools" toolbar over the 3D view while a sketch is edited in the sketcher workbench:
// the button that faces the sketch, then by the current tool the grid and snap switches, the
// values that complete a drawing tool, or the values, mirror mode and buttons of an edit tool,
// which it applies and reports. Typed values are forgotten once their fields are gone.
#include <imgui.h>

#include <cstddef>

namespace zerka {

struct UygulamaBaglam;

void sketchAraclariPaneliCiz(UygulamaBaglam& baglam);

// One value field: its label, then a 70-pixel decimal text field "##<ek>"; true when Enter was
// pressed in it.
bool degerAlani(ImGuiInputTextFlags bayraklar, const char* etiket, char* tampon, size_t boyut,
                const char* ek);

}  // namespace zerka

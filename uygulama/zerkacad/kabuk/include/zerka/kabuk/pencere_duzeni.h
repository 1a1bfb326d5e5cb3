#pragma once
// Where new tool windows open and which windows stand in front: a window that nobody placed opens
// in free space of the work area (beside the window that opened it when there is room), and menus,
// dialogs and the progress window are always drawn over the tool windows.
#include <imgui.h>

#include <optional>
#include <vector>

namespace zerka {

struct Kutu {
  ImVec2 min, max;
  float genislik() const { return max.x - min.x; }
  float yukseklik() const { return max.y - min.y; }
};

// Overlap area of two boxes (0 when they are apart or only touch).
float ortusme(const Kutu& a, const Kutu& b);

// The top-left corner for a window of `boyut` inside `alan` that overlaps none of `dolu` with a gap
// of `bosluk` around it: first beside `acan` (right of it, then left, then below, top edges
// aligned), then the first free place from the area's top-left, row by row. With no free place the
// one with the least overlap; a window larger than the area goes to its top-left corner.
ImVec2 bosYerBul(const Kutu& alan, ImVec2 boyut, const std::vector<Kutu>& dolu,
                 const std::optional<Kutu>& acan, float bosluk = 8.0f);

// Inside a UI frame: a place in free space of `isAlani` for the window `ad` of `boyut`, beside the
// window that has the focus now (where a run was just started) when there is room.
ImVec2 odaginYaninda(const Kutu& isAlani, ImVec2 boyut, const char* ad);

// Inside a UI frame, after every window was submitted and before the frame is rendered:
// - each top-level tool window whose place was never set (not by its code, not by saved settings)
//   moves into free space of `isAlani` (the 3D view's region), beside the window that had the focus
//   in the previous frame when there is room there; it is not drawn at the old place this frame;
// - the windows named in `onde` (progress), then every open pop-up (menus, dialogs, their
//   sub-menus, in their own order) are drawn over every other window.
// `oncekiOdak` carries the focused window from frame to frame.
// `model` is the shown parts' box on screen: a new window avoids it too when there is room.
// `ortuler` are what the view draws over itself that a person works with (the corner tripod): a new
// window avoids them as it avoids other windows.
void pencereDuzeni(const Kutu& isAlani, const std::vector<const char*>& onde, ImGuiID& oncekiOdak,
                   const std::optional<Kutu>& model = std::nullopt, const std::vector<Kutu>& ortuler = {});

}  // namespace zerka

#pragma once
// Finds an item on screen the way a person does: the mouse moves in steps over a line until the
// item lights up under it.
#include <imgui.h>
#include <imgui_internal.h>

#include <cstring>
#include <functional>

namespace zerka::ui {

// Walks the mouse from `a` to `b` (a column when their x agree, a row when their y agree) in steps
// of `adim`, running one frame per point through `kare`; the first point where the item `id` is
// hovered, or (-1, -1).
inline ImVec2 fareyleBul(ImGuiID id, ImVec2 a, ImVec2 b, float adim,
                         const std::function<void(ImVec2)>& kare) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float uzunluk = dx > dy ? dx : dy;
  for (float s = 0; s <= uzunluk; s += adim) {
    const ImVec2 p(a.x + (uzunluk > 0 ? dx * s / uzunluk : 0), a.y + (uzunluk > 0 ? dy * s / uzunluk : 0));
    kare(p);
    if (ImGui::GetCurrentContext()->HoveredId == id) return p;
  }
  return ImVec2(-1, -1);
}

// The window drawn this frame whose name ends with `kimlikSonu` (its "###" identity), or null.
inline ImGuiWindow* pencereBul(const char* kimlikSonu) {
  const size_t n = std::strlen(kimlikSonu);
  for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows) {
    const size_t m = std::strlen(w->Name);
    if (w->Active && m >= n && std::strcmp(w->Name + m - n, kimlikSonu) == 0) return w;
  }
  return nullptr;
}

// The id a window gives a widget drawn at its top level (no pushed ids), e.g. a button's label.
inline ImGuiID pencereKimligi(const ImGuiWindow* w, const char* etiket) {
  return ImHashStr(etiket, 0, w->ID);
}

}  // namespace zerka::ui

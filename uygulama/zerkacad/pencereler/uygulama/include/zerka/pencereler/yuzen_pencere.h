#pragma once
// Floating tool windows that stay above the others (macro console, plug-in manager): placed over
// the middle of the 3D view's uncovered part on first use, so they cover neither the product tree,
// the inspector nor the bars at the bottom, and kept in front while no pop-up is open (a pop-up of
// theirs would end up behind).
#include <imgui.h>
#include <imgui_internal.h>

namespace zerka {

// Before Begin: the first-use place, centred on `alan` (x, y, w, h: the view's uncovered part the
// shell gives; the work area without one) and moved by `kayma`.
inline void ustundeAcil(const float* alan, ImVec2 kayma) {
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  const ImVec2 orta = alan && alan[2] > 0.0f && alan[3] > 0.0f
                          ? ImVec2(alan[0] + alan[2] * 0.5f, alan[1] + alan[3] * 0.5f)
                          : vp->GetWorkCenter();
  ImGui::SetNextWindowPos(ImVec2(orta.x + kayma.x, orta.y + kayma.y), ImGuiCond_FirstUseEver,
                          ImVec2(0.5f, 0.5f));
}

// Inside the window, right after Begin.
inline void ustteTut() {
  if (!ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId))
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
}

}  // namespace zerka

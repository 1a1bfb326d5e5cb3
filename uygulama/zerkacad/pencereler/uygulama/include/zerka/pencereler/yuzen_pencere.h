#pragma once
// Floating tool windows that stay above the others (macro console, plug-in manager): placed over
// the middle of the work area on first use, so they cover neither the product tree nor the
// inspector, and kept in front while no pop-up is open (a pop-up of theirs would end up behind).
#include <imgui.h>
#include <imgui_internal.h>

namespace zerka {

// Before Begin: the first-use place, centred on the work area and moved by `kayma`.
inline void ustundeAcil(ImVec2 kayma) {
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  const ImVec2 orta = vp->GetWorkCenter();
  ImGui::SetNextWindowPos(ImVec2(orta.x + kayma.x, orta.y + kayma.y), ImGuiCond_FirstUseEver,
                          ImVec2(0.5f, 0.5f));
}

// Inside the window, right after Begin.
inline void ustteTut() {
  if (!ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId))
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
}

}  // namespace zerka

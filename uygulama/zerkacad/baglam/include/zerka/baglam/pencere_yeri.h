#pragma once
// The first-use place of a tool window that shows something about the part (an analysis, a
// section): beside the part, not over it. The part stands in the middle of the 3D view, so the
// window goes to the right edge of the view's uncovered part, below its top; each further window of
// the kind one step lower and to the left, so that none hides another's title.
#include <imgui.h>

#include <algorithm>

namespace zerka {

// Before Begin. `alan`: the view's uncovered part (x, y, w, h) as the shell gives it, or null for the
// work area; `boyut`: the window's first size; `sira`: how many of its kind are open before it.
inline void yandaAcil(const float* alan, ImVec2 boyut, int sira) {
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  const bool var = alan && alan[2] > 0.0f && alan[3] > 0.0f;
  const float x0 = var ? alan[0] : vp->WorkPos.x, y0 = var ? alan[1] : vp->WorkPos.y;
  const float w = var ? alan[2] : vp->WorkSize.x, h = var ? alan[3] : vp->WorkSize.y;
  const float adim = 28.0f * static_cast<float>(std::clamp(sira, 0, 6));
  const float x = std::max(x0, x0 + w - boyut.x - 12.0f - adim);
  const float y = std::min(y0 + 60.0f + adim, std::max(y0, y0 + h - boyut.y));
  ImGui::SetNextWindowPos(ImVec2(x, y), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(boyut, ImGuiCond_FirstUseEver);
}

}  // namespace zerka

#pragma once
// The first-use place of a tool window that shows something about the part (an analysis, a
// section): beside the part, not over it. The part stands in the middle of the 3D view, so the
// window goes to the right edge of the view's uncovered part, below its top; each further window of
// the kind one step lower and to the left, so that none hides another's title.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <vector>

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

// Before Begin: the first-use place of a floating window that must hide neither another window nor
// the part (in the middle of the view, where a person picks). Places are tried from the edges of
// the view's uncovered part `alan` (x, y, w, h; the work area without one) inwards: its right and
// left edges, then beside each window already open, top to bottom; the first whose rectangle meets
// no window open now that a person can move (the fixed layout and the view itself are not counted)
// is taken, else the one that covers the least of them. A new window comes up in front.
inline void bosYerdeAcil(const float* alan, ImVec2 boyut) {
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  const bool var = alan && alan[2] > 0.0f && alan[3] > 0.0f;
  const float x0 = var ? alan[0] : vp->WorkPos.x, y0 = var ? alan[1] : vp->WorkPos.y;
  const float w = var ? alan[2] : vp->WorkSize.x, h = var ? alan[3] : vp->WorkSize.y;
  constexpr float KENAR = 12.0f, ARA = 8.0f, ADIM = 24.0f;
  std::vector<ImRect> acik;
  for (const ImGuiWindow* p : ImGui::GetCurrentContext()->Windows) {
    if (!p->WasActive || p->Hidden || p->ParentWindow) continue;
    if (p->Flags & (ImGuiWindowFlags_NoMove | ImGuiWindowFlags_Tooltip | ImGuiWindowFlags_Popup)) continue;
    acik.push_back(p->Rect());
  }
  const auto ortusen = [&](ImVec2 p) {
    const ImRect r(p, ImVec2(p.x + boyut.x, p.y + boyut.y));
    float alanToplam = 0.0f;
    for (const ImRect& a : acik)
      if (r.Overlaps(a)) {
        ImRect k = r;
        k.ClipWithFull(a);
        alanToplam += k.GetWidth() * k.GetHeight() + 1.0f;
      }
    return alanToplam;
  };
  const float xEnAz = x0 + KENAR, xEnCok = std::max(xEnAz, x0 + w - boyut.x - KENAR);
  const float yEnAz = y0 + KENAR, yEnCok = std::max(yEnAz, y0 + h - boyut.y - KENAR);
  // Columns from the edges inwards: the right edge, the left edge, then beside the open windows.
  std::vector<float> sutunlar{xEnCok, xEnAz};
  for (const ImRect& a : acik)
    for (const float x : {a.Min.x - ARA - boyut.x, a.Max.x + ARA})
      if (x >= xEnAz - 0.5f && x <= xEnCok + 0.5f) sutunlar.push_back(x);
  const float orta = x0 + w * 0.5f - boyut.x * 0.5f;
  std::stable_sort(sutunlar.begin() + 2, sutunlar.end(),
                   [orta](float a, float b) { return std::fabs(a - orta) > std::fabs(b - orta); });
  ImVec2 yer(xEnCok, yEnAz);
  float enAz = -1.0f;
  for (const float x : sutunlar) {
    for (float y = yEnAz; y <= yEnCok + 0.5f; y += ADIM) {
      const float o = ortusen(ImVec2(x, y));
      if (enAz < 0.0f || o < enAz) {
        enAz = o;
        yer = ImVec2(x, y);
      }
      if (o == 0.0f) break;
    }
    if (enAz == 0.0f) break;
  }
  ImGui::SetNextWindowPos(yer, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(boyut, ImGuiCond_FirstUseEver);
}

}  // namespace zerka

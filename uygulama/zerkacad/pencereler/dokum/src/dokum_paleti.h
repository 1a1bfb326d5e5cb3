#pragma once
// The casting windows' palette, their drag over a double field and their wrapped lines.
#include <imgui.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "zerka/pencereler/dokum/satir_bolme.h"

namespace zerka::dokum_pencere {

inline constexpr ImVec4 ETIKET{0.55f, 0.60f, 0.68f, 1.0f};  // titles and secondary lines
inline constexpr ImVec4 DEGER{0.10f, 0.85f, 1.00f, 1.0f};   // values, running work
inline constexpr ImVec4 IYI{0.30f, 0.85f, 0.45f, 1.0f};     // passed checks
inline constexpr ImVec4 KOTU{1.00f, 0.42f, 0.38f, 1.0f};    // failed checks, errors
inline constexpr ImVec4 UYARI{0.95f, 0.80f, 0.25f, 1.0f};   // warnings

// Drag over a double through a float copy, written back only when the widget reports a change.
inline bool suruklD(const char* etiket, double& deger, float hiz, float enAz, float enCok, const char* bicim,
                    float genislik = 0.0f) {
  float f = static_cast<float>(deger);
  if (genislik > 0.0f) ImGui::SetNextItemWidth(genislik);
  if (!ImGui::DragFloat(etiket, &f, hiz, enAz, enCok, bicim)) return false;
  deger = f;
  return true;
}

// The width of a combo of `n` items that shows the longest whole in its preview (a fixed width cut
// "Pürüzsüz sıvı yüzeyi" to "Pürüzsüz sıvı yüzey…"), at least `enAz`.
inline float comboGenisligi(const char* const* ogeler, int n, float enAz = 0.0f) {
  float w = 0.0f;
  for (int i = 0; i < n; ++i) w = std::max(w, ImGui::CalcTextSize(ogeler[i]).x);
  return std::max(enAz, w + 2.0f * ImGui::GetStyle().FramePadding.x + ImGui::GetFrameHeight());
}

// Text wrapped at the space left in the window, at spaces only.
inline void sarili(std::string_view metin) {
  const std::string s = satirlaraBol(metin, ImGui::GetContentRegionAvail().x);
  ImGui::TextUnformatted(s.data(), s.data() + s.size());
}

}  // namespace zerka::dokum_pencere

#pragma once
// What the UI uses of docking and detached platform windows, mapped onto the Dear ImGui build we
// link, which has neither. Flags that do not exist are zero, calls that only serve those features
// do nothing, and the dock host becomes a fixed layout with the same split ratios. A build with
// docking replaces this one header.
#include <imgui.h>
#include <imgui_internal.h>

namespace zerka::ui::uyum {

inline constexpr ImGuiConfigFlags kYerlestirmeEtkin = 0;  // docking enable
inline constexpr ImGuiConfigFlags kViewportlarEtkin = 0;  // multi-viewport enable
inline constexpr ImGuiWindowFlags kYerlestirmeYok = 0;    // window flag "no docking"

// UI windows never leave the main window here.
inline bool viewportlarEtkin() { return (ImGui::GetIO().ConfigFlags & kViewportlarEtkin) != 0; }
inline void platformPencereleriniGuncelleVeCiz() {}
inline void platformPencereleriniYokEt() {}
inline int viewportSayisi() { return ImGui::GetCurrentContext()->Viewports.Size; }

// The viewport under the mouse is always the main one.
inline ImGuiViewport* fareViewportu() { return ImGui::GetMainViewport(); }
inline void sonrakiPencereViewportu(ImGuiID) {}
// Window class with a parent viewport (keeps a detached window above its owner): nothing to set.
inline void sonrakiPencereUstViewportu(ImGuiID) {}

// The dock host of the document window as a fixed layout of the main viewport's work area: the
// product tree on the left (0.19 of the width), the inspector below the rest (0.24 of its height)
// and the 3D view in what remains.
struct Dikdortgen {
  ImVec2 min;
  ImVec2 max;
  ImVec2 boyut() const { return ImVec2(max.x - min.x, max.y - min.y); }
};
struct SabitYerlesim {
  Dikdortgen agac;
  Dikdortgen denetci;
  Dikdortgen gorunum;
};
inline constexpr float kAgacOrani = 0.19f;
inline constexpr float kDenetciOrani = 0.24f;

inline SabitYerlesim sabitYerlesim(ImVec2 isKonumu, ImVec2 isBoyutu) {
  const float agacGenislik = isBoyutu.x * kAgacOrani;
  const float sagX = isKonumu.x + agacGenislik;
  const float altY = isKonumu.y + isBoyutu.y;
  const float denetciUst = altY - isBoyutu.y * kDenetciOrani;
  const float sagKenar = isKonumu.x + isBoyutu.x;
  SabitYerlesim y;
  y.agac = {isKonumu, ImVec2(sagX, altY)};
  y.denetci = {ImVec2(sagX, denetciUst), ImVec2(sagKenar, altY)};
  y.gorunum = {ImVec2(sagX, isKonumu.y), ImVec2(sagKenar, denetciUst)};
  return y;
}
inline SabitYerlesim sabitYerlesim(const ImGuiViewport* vp) { return sabitYerlesim(vp->WorkPos, vp->WorkSize); }

}  // namespace zerka::ui::uyum

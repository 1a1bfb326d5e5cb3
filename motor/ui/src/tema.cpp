/*
 * Holds the built-in colour themes and the active one, and translates a theme into Dear ImGui's
 * style. Selecting by name leads to uygula, which first copies the theme into the active slot and
 * then writes roundings, spacing and colours to the current ImGui context. Custom-drawn widgets
 * read the active slot directly, while stock ImGui widgets see the copied style. Editing the
 * reference from aktifTema therefore changes the first group at once, and the second after uygula
 * is called on it.
 */
#include "zerka/ui/tema.h"

#include <cstring>

#include "zerka/ui/imgui_uyum.h"

namespace zerka::ui {
namespace {

// Also the base of the other two themes, which overwrite part of it. What they leave out comes
// from here: the neon theme takes its success, warning and error colours, the light one its corner
// radius of 6.
Tema koyuTema() {
  Tema t{};
  t.ad = "Koyu";
  t.koyu = true;
  t.arkaPlan = {0.067f, 0.075f, 0.098f, 0.94f};
  t.panel = {0.10f, 0.11f, 0.15f, 1.0f};
  t.cerceve = {0.13f, 0.15f, 0.20f, 1.0f};
  t.kenar = {0.25f, 0.30f, 0.42f, 0.45f};
  t.metin = {0.90f, 0.92f, 0.96f, 1.0f};
  t.metinSoluk = {0.52f, 0.56f, 0.64f, 1.0f};
  t.vurgu = {0.20f, 0.75f, 1.0f, 1.0f};
  t.vurgu2 = {0.85f, 0.35f, 1.0f, 1.0f};
  t.basari = {0.25f, 0.85f, 0.45f, 1.0f};
  t.uyari = {1.0f, 0.75f, 0.20f, 1.0f};
  t.hata = {1.0f, 0.30f, 0.35f, 1.0f};
  t.yuvarlaklik = 6.0f;
  t.parlama = 1.0f;
  return t;
}

Tema neonTema() {
  Tema t = koyuTema();
  t.ad = "Neon";
  t.arkaPlan = {0.035f, 0.03f, 0.06f, 0.96f};
  t.panel = {0.07f, 0.06f, 0.115f, 1.0f};
  t.cerceve = {0.10f, 0.09f, 0.17f, 1.0f};
  t.kenar = {0.30f, 0.85f, 1.0f, 0.35f};
  t.metin = {0.88f, 0.95f, 1.0f, 1.0f};
  t.metinSoluk = {0.45f, 0.52f, 0.68f, 1.0f};
  t.vurgu = {0.0f, 0.95f, 1.0f, 1.0f};
  t.vurgu2 = {1.0f, 0.25f, 0.85f, 1.0f};
  t.yuvarlaklik = 8.0f;
  t.parlama = 1.6f;
  return t;
}

Tema acikTema() {
  Tema t = koyuTema();
  t.ad = "Açık";
  t.koyu = false;
  t.arkaPlan = {0.93f, 0.94f, 0.97f, 0.98f};
  t.panel = {0.97f, 0.97f, 0.99f, 1.0f};
  t.cerceve = {0.88f, 0.89f, 0.93f, 1.0f};
  t.kenar = {0.62f, 0.67f, 0.78f, 0.55f};
  t.metin = {0.12f, 0.14f, 0.20f, 1.0f};
  t.metinSoluk = {0.42f, 0.46f, 0.54f, 1.0f};
  t.vurgu = {0.05f, 0.45f, 0.90f, 1.0f};
  t.vurgu2 = {0.62f, 0.15f, 0.85f, 1.0f};
  t.basari = {0.10f, 0.62f, 0.30f, 1.0f};
  t.uyari = {0.85f, 0.55f, 0.05f, 1.0f};
  t.hata = {0.85f, 0.15f, 0.20f, 1.0f};
  t.parlama = 0.5f;
  return t;
}

// Filled during static initialisation, so a static initialiser in another source file cannot count
// on these being ready.
const Tema g_temalar[3] = {koyuTema(), neonTema(), acikTema()};
Tema g_aktifTema = koyuTema();

// Replaces the alpha, while renkAlfa multiplies it.
ImVec4 alfali(ImVec4 r, float a) { return ImVec4(r.x, r.y, r.z, a); }

}  // namespace

Tema& aktifTema() { return g_aktifTema; }

// The 3 here and the one in temaAl must match the size of g_temalar.
int temaSayisi() { return 3; }

// Negative indices give the first theme and large ones wrap around, for example 4 gives index 1,
// so a caller can step through the themes by adding one.
const Tema& temaAl(int i) { return i < 0 ? g_temalar[0] : g_temalar[i % 3]; }

// The match is exact, including case and Turkish letters. A null or unknown name returns false and
// leaves the active theme as it was.
bool temaSec(const char* ad) {
  if (ad == nullptr) return false;
  for (const Tema& t : g_temalar) {
    if (std::strcmp(t.ad, ad) == 0) {
      t.uygula();
      return true;
    }
  }
  return false;
}

// Scales the colour's own alpha: a border alpha of 0.45 with a factor of 0.4 becomes 0.18. The
// conversion saturates, so a factor that pushes alpha above 1 ends at fully opaque.
ImU32 renkAlfa(const ImVec4& renk, float carpan) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(renk.x, renk.y, renk.z, renk.w * carpan));
}

// Blends all four channels, alpha included. t is not clamped, so values outside 0 to 1
// extrapolate.
ImVec4 renkKaristir(const ImVec4& a, const ImVec4& b, float t) {
  return ImVec4(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t);
}

void Tema::uygula() const {
  g_aktifTema = *this;
  // Without a UI context (a headless run, a macro before the window exists) only the active
  // theme changes; the next context takes its style from it.
  if (ImGui::GetCurrentContext() == nullptr) return;

  ImGuiStyle& s = ImGui::GetStyle();
  const float R = yuvarlaklik;
  // Radii follow the theme's one value: with 8, windows get 12, child areas, popups and scrollbars
  // 10, and frames, grabs and tabs 8.
  s.WindowRounding = R + 4.0f;
  s.ChildRounding = R + 2.0f;
  s.FrameRounding = R;
  s.GrabRounding = R;
  s.PopupRounding = R + 2.0f;
  s.TabRounding = R;
  s.ScrollbarRounding = R + 2.0f;
  s.WindowBorderSize = 0.0f;
  s.PopupBorderSize = 1.0f;
  s.FramePadding = ImVec2(6, 3);
  s.ItemSpacing = ImVec2(6, 4);
  s.ItemInnerSpacing = ImVec2(5, 3);
  s.WindowPadding = ImVec2(8, 6);
  s.CellPadding = ImVec2(4, 2);
  s.ScrollbarSize = 10.0f;
  s.GrabMinSize = 9.0f;
  s.SelectableTextAlign = ImVec2(0.0f, 0.5f);

  // These two blends are shared by buttons, headers and hovered tabs, so changing a weight shifts
  // all of them together.
  const ImVec4 vurguYumusak = renkKaristir(cerceve, vurgu, 0.30f);
  const ImVec4 vurguOrta = renkKaristir(cerceve, vurgu, 0.55f);
  const ImVec4 saydam(0, 0, 0, 0);

  ImVec4* c = s.Colors;
  c[ImGuiCol_Text] = metin;
  c[ImGuiCol_TextDisabled] = metinSoluk;
  // Windows are opaque: a tool window over the 3D view or over another window never lets them show
  // through its text. Overlays that want to be see-through set their own background alpha.
  c[ImGuiCol_WindowBg] = alfali(arkaPlan, 1.0f);
  c[ImGuiCol_ChildBg] = saydam;
  c[ImGuiCol_PopupBg] = alfali(arkaPlan, 0.98f);
  c[ImGuiCol_Border] = kenar;
  c[ImGuiCol_BorderShadow] = saydam;
  c[ImGuiCol_FrameBg] = cerceve;
  c[ImGuiCol_FrameBgHovered] = renkKaristir(cerceve, vurgu, 0.18f);
  c[ImGuiCol_FrameBgActive] = renkKaristir(cerceve, vurgu, 0.30f);
  c[ImGuiCol_TitleBg] = alfali(panel, 1.0f);
  c[ImGuiCol_TitleBgActive] = renkKaristir(panel, vurgu, 0.12f);
  c[ImGuiCol_TitleBgCollapsed] = alfali(panel, 0.8f);
  c[ImGuiCol_MenuBarBg] = panel;
  c[ImGuiCol_ScrollbarBg] = saydam;
  c[ImGuiCol_ScrollbarGrab] = renkKaristir(cerceve, metinSoluk, 0.35f);
  c[ImGuiCol_ScrollbarGrabHovered] = renkKaristir(cerceve, vurgu, 0.45f);
  c[ImGuiCol_ScrollbarGrabActive] = vurgu;
  c[ImGuiCol_CheckMark] = vurgu;
  c[ImGuiCol_SliderGrab] = renkKaristir(vurgu, metin, 0.10f);
  c[ImGuiCol_SliderGrabActive] = vurgu;
  c[ImGuiCol_Button] = vurguYumusak;
  c[ImGuiCol_ButtonHovered] = vurguOrta;
  c[ImGuiCol_ButtonActive] = renkKaristir(cerceve, vurgu, 0.75f);
  c[ImGuiCol_Header] = alfali(vurguYumusak, 0.55f);
  c[ImGuiCol_HeaderHovered] = alfali(vurguOrta, 0.75f);
  c[ImGuiCol_HeaderActive] = alfali(vurguOrta, 0.9f);
  c[ImGuiCol_Separator] = kenar;
  c[ImGuiCol_SeparatorHovered] = vurgu;
  c[ImGuiCol_SeparatorActive] = vurgu;
  c[ImGuiCol_ResizeGrip] = alfali(vurgu, 0.15f);
  c[ImGuiCol_ResizeGripHovered] = alfali(vurgu, 0.5f);
  c[ImGuiCol_ResizeGripActive] = vurgu;
  c[ImGuiCol_TabHovered] = vurguOrta;
  c[ImGuiCol_Tab] = panel;
  c[ImGuiCol_TabSelected] = renkKaristir(panel, vurgu, 0.35f);
  c[ImGuiCol_TabDimmed] = panel;
  c[ImGuiCol_TabDimmedSelected] = renkKaristir(panel, vurgu, 0.18f);
  // The docking preview colour has no slot without docking.
  c[ImGuiCol_PlotLines] = vurgu;
  c[ImGuiCol_PlotHistogram] = vurgu2;
  c[ImGuiCol_TableHeaderBg] = panel;
  c[ImGuiCol_TableBorderStrong] = kenar;
  // Halves the border's own alpha, for example 0.45 to 0.225, to keep the inner table lines
  // fainter than the outer ones.
  c[ImGuiCol_TableBorderLight] = alfali(kenar, kenar.w * 0.5f);
  c[ImGuiCol_TextSelectedBg] = alfali(vurgu, 0.3f);
  c[ImGuiCol_DragDropTarget] = vurgu2;
  c[ImGuiCol_NavCursor] = vurgu;
  c[ImGuiCol_ModalWindowDimBg] = ImVec4(0, 0, 0, koyu ? 0.5f : 0.3f);

  // Platform windows are opaque and square-cornered enough for the window manager.
  if (uyum::viewportlarEtkin()) {
    s.WindowRounding = 6.0f;
    c[ImGuiCol_WindowBg].w = 1.0f;
  }
}

}  // namespace zerka::ui

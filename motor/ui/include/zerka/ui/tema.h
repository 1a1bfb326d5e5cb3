#pragma once
// The UI kit's active theme: named colours, corner rounding and glow strength from which every
// widget takes its look and from which the UI library's style is derived.
#include <imgui.h>

namespace zerka::ui {

struct Tema {
  const char* ad;  // static UTF-8 text
  bool koyu;       // dark theme
  ImVec4 arkaPlan;
  ImVec4 panel;
  ImVec4 cerceve;
  ImVec4 kenar;
  ImVec4 metin;
  ImVec4 metinSoluk;
  ImVec4 vurgu;
  ImVec4 vurgu2;
  ImVec4 basari;
  ImVec4 uyari;
  ImVec4 hata;
  float yuvarlaklik;  // pixels
  float parlama;      // glow strength factor

  // Makes this theme the active one and rewrites the style of the current UI context.
  void uygula() const;
};

Tema& aktifTema();
int temaSayisi();
// Built-in theme i mod 3 (theme 0 for a negative i).
const Tema& temaAl(int i);
// Applies the built-in theme with exactly this name; false and no change when there is none.
bool temaSec(const char* ad);

// The colour with its alpha multiplied by `carpan`, packed (components clamped to 0..1).
ImU32 renkAlfa(const ImVec4& renk, float carpan);
// a + (b - a) * t on all four components; t is not clamped.
ImVec4 renkKaristir(const ImVec4& a, const ImVec4& b, float t);

}  // namespace zerka::ui

#pragma once
// Animated values keyed by UI id: exponential approach, damped spring, sine pulse and the UI clock.
// A value still moving asks the frame pacer for more frames; unused values are pruned.
#include <imgui.h>

namespace zerka::ui {

struct AnimDurum {
  float deger = 0.0f;
  float hiz = 0.0f;
  float zaman = 0.0f;  // UI clock at the last use
  bool yeni = true;    // the first use sets the value
};

float animYaklas(ImGuiID id, float hedef, float oran);
float animYay(ImGuiID id, float hedef, float sertlik, float sonum);
// 0.5 + 0.5 sin(2 pi (clock * frekans + faz)); keeps frames coming.
float animNabiz(float frekans, float faz);
// The same pulse for resting decoration (a badge, a marked button, the closed pie's hub): it follows
// the clock whenever a frame is drawn but asks for none, so an idle window stays idle. A frame
// drawn for a text field's caret alone leaves it where it was (animSakinSaatiDurdur).
float animNabizSakin(float frekans, float faz);
// Whether the next frames keep the resting pulses' clock where it stands; read by animKareBaslat.
void animSakinSaatiDurdur(bool dursun);
float animZaman();
AnimDurum& animSifirla(ImGuiID id, float deger);
// Per-frame step, right after the library's new frame.
void animKareBaslat();

// Number of live animation states (for tests and diagnostics).
size_t animSayisi();
// Looks a state up without creating or stamping it; null when there is none.
const AnimDurum* animBul(ImGuiID id);

}  // namespace zerka::ui

#pragma once
// Readouts of results: the section slider, the result player and the colour legend, with the rail
// and value bubble they share and the colour palettes.
#include <imgui.h>

namespace zerka::ui {

struct SonucTarayiciDurum {
  bool oynuyor = false;
  float hiz = 6.0f;      // frames per second
  float birikim = 0.0f;  // fraction of a frame gathered since the last step
};

bool kesitKaydirici(const char* id, float* deger, float enAz, float enCok, const char* birim);
bool sonucTarayici(const char* id, int* kare, int kareSayisi, SonucTarayiciDurum* durum, const char* etiket);
void renkLejanti(const char* id, float enAz, float enCok, const char* birim, int palet);

void rayCiz(ImDrawList* dl, ImVec2 konum, float genislik, float y, float t, float vurgu, float* basX);
void degerBalonu(ImDrawList* dl, ImVec2 capa, const char* metin, float alfa);
// Palette 1 (turbo-like), 2 (viridis-like), any other value the blue-to-red scale; t in 0..1.
ImVec4 paletRengi(int palet, float t);

// One playback step of `dt` seconds: whole frames at the state's rate, stopping on the last frame.
// With fewer than two frames nothing plays. True when the frame changed.
bool sonucOynat(int* kare, int kareSayisi, SonucTarayiciDurum* durum, float dt);

}  // namespace zerka::ui

#pragma once
// Canvases that pop up around a point: the marking menu (up to eight commands on the compass
// directions, chosen by a flick or a click) and the radial pie with an optional ring of
// sub-commands. Each is drawn in place in a borderless UI window when it fits the viewport under
// the pointer, else in the transparent overlay window, else in place anyway. One state per id
// text, shared wherever the canvas is drawn.
#include <imgui.h>

#include "zerka/ui/simge.h"

namespace zerka::ui {

// ---- marking menu ----

struct IsaretOge {
  const char* etiket = nullptr;
  kitaplik::Simge ikon;
  int yonIndeksi = -1;  // slot 0..7 (0 up, clockwise); other values take the next free slot
  bool etkin = true;
};

struct IsaretDurum {
  bool acik = false;
  ImVec2 merkez{0, 0};
  ImVec2 sonFare{0, 0};
  float bekleme = 0.0f;
  bool halkaGorunur = false;
  bool ilkKare = false;
  ImGuiID viewportKimlik = 0;
  bool pencerede = false;
  ImVec2 sonBoyut{0, 0};
};

struct IsaretSonucu {
  int secim = -1;
  bool bitti = false;
};

void isaretTuvaliAc(const char* id, ImVec2 nokta);
void isaretTuvaliKapat(const char* id);
bool isaretTuvaliAcik(const char* id);
IsaretSonucu isaretTuvali(const char* id, const IsaretOge* ogeler, int sayi);
// Fills slots[8] with item indices (-1 empty); the number of occupied slots.
int isaretYuvalariKur(const IsaretOge* ogeler, int sayi, int yuvalar[8]);
// The occupied slot nearest in angle to the direction (dx, dy); ties go to the lower slot.
int isaretYonuBul(float dx, float dy, const int yuvalar[8]);
void isaretDilimiCiz(ImDrawList* dl, ImVec2 merkez, float ic, float dis, float aci, ImU32 dolgu, ImU32 kenar,
                     float kalinlik);
void isaretYayParlamaCiz(ImDrawList* dl, ImVec2 merkez, float yaricap, float aci, const ImVec4& renk, float guc);
// The state of an id, or null when it was never used.
const IsaretDurum* isaretDurumu(const char* id);

// ---- radial canvas ----

struct RadyalOge {
  const char* etiket = nullptr;
  kitaplik::Simge simge;
  bool etkin = true;
  const RadyalOge* alt = nullptr;
  int altSayisi = 0;
};

struct RadyalSonuc {
  int secim = -1;
  int alt = -1;
};

struct RadyalDurum {
  bool acik = false;
  ImVec2 merkez{0, 0};
  int secili = -1;
  ImGuiID viewport = 0;
  bool pencerede = false;
  ImVec2 sonBoyut{0, 0};
};

void radyalTuvalAc(const char* id, ImVec2 merkez);
void radyalTuvalKapat(const char* id);
bool radyalTuvalAcik(const char* id);
RadyalSonuc radyalTuval(const char* id, const RadyalOge* ogeler, int sayi);
int radyalHalkaCiz(ImDrawList* dl, ImVec2 merkez, const RadyalOge* ogeler, int sayi, float rIc, float rDis,
                   float basAci, float aralik, float anim, int vurgulu);
// The item under the pointer at offset (dx, dy) from the centre, or -1 (the hit rule of the ring).
int radyalHalkaIsabet(float dx, float dy, const RadyalOge* ogeler, int sayi, float rIc, float rDis, float basAci,
                      float aralik);
const RadyalDurum* radyalDurumu(const char* id);

// ---- shared by both canvases ----

// Half-sizes of the in-place windows and the route rule: the square of this half-size around the
// point must lie inside the viewport under it, else the overlay is used.
inline constexpr float kIsaretYariBoyut = 148.0f;
inline constexpr float kRadyalYariBoyut = 212.0f;
// The viewport a canvas opened at `nokta` belongs to and whether the square fits inside it.
struct TuvalYeri {
  ImGuiID viewport = 0;
  bool sigar = false;
};
TuvalYeri tuvalYeri(ImVec2 nokta, float yariBoyut);

}  // namespace zerka::ui

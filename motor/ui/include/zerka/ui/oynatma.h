#pragma once
// Time widgets: the playback strip (transport, speed, loop mode, rail with playhead and markers)
// and the timeline scrubber (nodes on a rail with a cursor handle, moves and jumps).
#include <imgui.h>

#include <cstdint>

#include "zerka/ui/simge.h"

namespace zerka::ui {

struct OynatmaDurumu {
  float t = 0.0f;  // 0..1
  bool oynuyor = false;
  int32_t hiz = 2;    // index into 0.25, 0.5, 1, 2, 4
  int32_t dongu = 0;  // 0 single pass, 1 loop, 2 ping-pong
  bool geri = false;  // ping-pong pass runs backwards
};

struct SeritIsareti {
  float t = 0.0f;
  const char* metin = nullptr;
  ImVec4 renk{0, 0, 0, 0};  // alpha <= 0: the theme's second accent
};

struct OynatmaSonucu {
  bool degisti = false;
  bool atlandi = false;
};

struct TarayiciOgesi {
  const char* ad = nullptr;
  kitaplik::Simge simge;
  bool gizli = false;
  bool hatali = false;
};

struct TarayiciSonucu {
  int32_t atla = -1;
  int32_t tasimaKaynak = -1;
  int32_t tasimaHedef = -1;
  int32_t baglam = -1;
};

OynatmaSonucu oynatmaSeridi(const char* id, OynatmaDurumu& durum, float sure, const SeritIsareti* isaretler,
                            int32_t isaretSayisi, int32_t kareSayisi);
TarayiciSonucu zamanTarayici(const char* id, const TarayiciOgesi* ogeler, int32_t sayi, int32_t* imlec);

void hizaliMetinCiz(ImDrawList* dl, ImVec2 konum, float boyut, ImU32 renk, const char* metin, float hiza);
void gozSimgesiCiz(ImDrawList* dl, ImVec2 merkez, float yaricap, ImU32 renk, bool cizili);

// The parts of the two widgets that decide, without drawing.
float hizCarpani(int32_t hiz);
float kareAdimi(int32_t kareSayisi);
// Advances a playing strip by `delta` (frame time x multiplier / duration), per loop mode.
void oynatmaIlerlet(OynatmaDurumu& d, float delta, OynatmaSonucu& sonuc);
// Drop slot 0..n for a node dragged to x on the rail X0..X1; n places it after the last node.
int32_t birakmaYuvasi(float x, float X0, float X1, int32_t sayi);
// The move a drop of node `surukle` at `yuva` asks for: the target index counted after its
// removal, or -1 when the node stays where it is.
int32_t tasimaHedefi(int32_t surukle, int32_t yuva);

}  // namespace zerka::ui

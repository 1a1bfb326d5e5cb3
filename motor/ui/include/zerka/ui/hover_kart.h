#pragma once
// A small floating card that follows the cursor and describes the element under it.
#include <imgui.h>

#include <cstdint>

namespace zerka::ui {

struct HoverSatiri {
  const char* etiket = nullptr;
  const char* deger = nullptr;
};

struct HoverKart {
  uint8_t tur = 0;  // 0 nothing, 1 vertex, 2 edge, 3 face, 4 body
  const char* baslik = nullptr;
  HoverSatiri satirlar[8];
  int32_t satirSayisi = 0;

  void satirEkle(const char* etiket, const char* deger);
  void temizle();
};

// The card's size and its top-left corner for a cursor inside the area [alanMin, alanMax].
struct HoverYerlesim {
  ImVec2 konum;
  ImVec2 boyut;
};
HoverYerlesim hoverYerlesim(const HoverKart& kart, ImVec2 imlec, ImVec2 alanMin, ImVec2 alanMax);
// Header text of the card: the kind's glyph, two blanks, the title or the kind's name.
void hoverBaslik(const HoverKart& kart, char (&tampon)[96]);

// The card in a window of its own in front of every other window, inside the viewport.
void hoverBilgiCiz(const char* id, ImVec2 imlec, bool goster, const HoverKart& kart);
// The card drawn into `liste` (the list of the view it describes, so every window drawn after that
// view stays over it), placed and clipped inside [alanMin, alanMax].
void hoverBilgiCiz(ImDrawList* liste, const char* id, ImVec2 imlec, bool goster, const HoverKart& kart,
                   ImVec2 alanMin, ImVec2 alanMax);

}  // namespace zerka::ui

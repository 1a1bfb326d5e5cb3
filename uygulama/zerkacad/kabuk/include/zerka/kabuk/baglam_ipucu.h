#pragma once
// The context hint: once the pointer has rested on a kind of element for 0.3 s, a small card beside
// it names the kind the context engine recognised and the first commands a right click offers.
#include <imgui.h>

#include <cstdint>
#include <string>

#include "zerka/kabuk/baglam_motoru.h"

namespace zerka {

struct BaglamIpucu {
  uint8_t tur = 0;          // the context kind last seen
  double baslangic = 0.0;   // since when (UI clock, seconds)
  // The texts of the card last drawn and the frame it was drawn in (-1 never).
  std::string baslik, satir;
  int cizilenKare = -1;
};

// The card's title ("kind  ·  score", or the kind alone for a score of 0; at most 95 bytes) and its
// hint line ("Sağ-tık: " and up to three enabled suggestions with a name, joined by " · ", at most
// 127 bytes; empty when no suggestion qualifies).
void baglamIpucuMetni(const baglam::BaglamSonucu& c, std::string& baslik, std::string& satir);

// The card's top-left: 18, 20 right of and below the mouse, flipped to the left of or above it where
// it would pass the right or bottom edge of the work area.
ImVec2 baglamIpucuKonumu(ImVec2 fare, ImVec2 boyut, ImVec2 alanSonu);

// Every frame while the hint switch is on, the view is hovered and no context ring is open. The
// timer restarts whenever the kind changes, also through kind 0.
void baglamIpucuCiz(BaglamIpucu& d, const baglam::BaglamSonucu& c);

}  // namespace zerka

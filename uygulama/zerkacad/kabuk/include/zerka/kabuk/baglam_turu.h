#pragma once
// Names of the context kinds (what the user points at) and the menu's group order.
#include <cstdint>
#include <string>
#include <vector>

#include "zerka/cekirdek/komut.h"

namespace zerka {

inline constexpr uint8_t BAGLAM_TURU_SAYISI = 21;  // kinds 0..20

// "Boşluk", "Gövde", ... "Takım Yolu" for 0..20; the empty text for any other kind.
const char* baglamTuruAdi(uint8_t tur);
// True for 0..11 (empty space, body, faces, edges, vertex).
bool baglamTuruOgeMi(uint8_t tur);
// The mask bit of a kind (bit n for kind n); 0 for kinds that a 32-bit mask cannot hold, so no shift
// ever goes past the word.
uint32_t baglamBiti(uint32_t tur);

// Distinct group names of the list: the menu model's groups in the model's order, then any other
// group in the order of its first item. Items registered late (a workbench's commands, a window's
// items) so keep their group's place.
std::vector<std::string> menuGruplari(const std::vector<MenuOge>& ogeler);

// The label an item shows in a menu: its icon, two spaces and its label; the label alone when it
// has no icon or already starts with a symbol of its own, so an item never shows two icons.
std::string menuEtiketi(const MenuOge& oge);

// How many of the menu bar's pieces (widths in order) stand in the bar when `alan` is free: all
// when they fit, else the longest run from the left that leaves `tasmaGenisligi` for the overflow
// menu "»", which takes the rest in their order.
size_t menuCubuguSigan(const std::vector<float>& genislikler, float alan, float tasmaGenisligi);

}  // namespace zerka

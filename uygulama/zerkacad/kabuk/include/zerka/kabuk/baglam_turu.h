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

// Distinct group names of the list in the order of their first appearance.
std::vector<std::string> menuGruplari(const std::vector<MenuOge>& ogeler);

}  // namespace zerka

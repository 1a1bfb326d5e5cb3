#pragma once
// The quick command box "≡ Komut" (a text filter over every menu item), the quick views pop-up and
// the scene menu of the document window.
#include <string>
#include <string_view>
#include <vector>

#include "zerka/cekirdek/komut.h"

namespace zerka {

class Kamera;
struct ArayuzDurumu;
struct UygulamaBaglam;

inline constexpr size_t KOMUT_KUTUSU_SATIRI = 12;

// Lower case for matching, UTF-8 aware: ASCII and the Latin-1 capitals (Ç, Ö, Ü, ...) become small,
// Ğ and Ş become ğ and ş, and every i (I, İ, ı, i) becomes "i", so a query matches with or without
// the dot. Bytes that are not valid UTF-8 stay as they are.
std::string kucult(std::string_view s);

// The items whose label contains the query (both folded), in list order, at most `enCok`; every item
// for an empty query.
std::vector<const MenuOge*> komutAdaylari(const std::vector<MenuOge>& ogeler, std::string_view sorgu,
                                          size_t enCok = KOMUT_KUTUSU_SATIRI);

// The item that Enter runs: the first candidate, none for an empty query (an empty box runs nothing).
const MenuOge* girisKomutu(const std::vector<MenuOge>& ogeler, std::string_view sorgu);

// The box while open, centred below the menu bar; a row runs its item with the source "baglam" and
// closes the box, Escape closes it.
void komutKutusuCiz(ArayuzDurumu& d, Cekirdek& cekirdek);
// The quick views pop-up "hizliGorunum": seven standard views.
void hizliGorunumCiz(ArayuzDurumu& d, Kamera& kamera);
// The scene menu "sahneMenu" for one entity (select, fit, hide or show, delete) or the whole scene.
void sahneMenusuCiz(ArayuzDurumu& d, UygulamaBaglam& baglam);

}  // namespace zerka

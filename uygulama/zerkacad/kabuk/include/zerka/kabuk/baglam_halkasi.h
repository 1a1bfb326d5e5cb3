#pragma once
// What the context ring's suggestions do: ids that stand for a menu command (a fixed table, or
// "group" 0x1F "label"), the built-in ids that act on the entity the ring was opened for, which
// suggestions may be offered, and running a chosen one.
#include <string>

#include "zerka/cekirdek/dunya.h"

namespace zerka {

struct MenuOge;
class MenuListesi;
struct UygulamaBaglam;

// The menu command an id stands for, or null.
const MenuOge* komutBul(const MenuListesi& liste, const std::string& kimlik);
// "sec", "yakinlas", "agirlik", "gizle", "sil", "kisit".
bool inlineKimlikMi(const std::string& kimlik);
// An enabled suggestion whose id is built in or names a menu command.
bool baglamOgesiEtkin(const MenuListesi& liste, const std::string& kimlik, bool etkin);
// Runs a chosen suggestion for entity `varlik` (0: empty space). Built-in ids act on the entity
// when it has a render node; any other id, or a built-in one whose entity is missing, runs its menu
// command with the source "radyal" when it names one.
void baglamKomutuCalistir(UygulamaBaglam& baglam, const std::string& kimlik, VarlikId varlik);

}  // namespace zerka

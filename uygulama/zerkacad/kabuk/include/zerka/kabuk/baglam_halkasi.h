#pragma once
// The context ring: the suggestion menu that opens at the pointer for the element under it. Which
// suggestions it offers (ids that stand for a menu command, from a fixed table or as "group" 0x1F
// "label", and the built-in ids that act on the entity the ring was opened for), opening it for a
// gesture, drawing it and running a chosen item.
#include <imgui.h>

#include <functional>
#include <string>
#include <vector>

#include "zerka/cekirdek/dunya.h"
#include "zerka/kabuk/baglam_motoru.h"
#include "zerka/ui/oneri_menusu.h"

namespace zerka {

struct MenuOge;
class MenuListesi;
class Cekirdek;
struct UygulamaBaglam;

// The window's ring: the menu shown, the suggestions its icon texts point into, where and for which
// entity it opened, and whether a gesture opened it in this frame.
struct BaglamHalkasi {
  OneriMenusu oneriMenusu;
  std::vector<baglam::BaglamOnerisi> sonBaglamOnerileri;
  ImVec2 oneriKonumu{0.0f, 0.0f};
  VarlikId oneriVarlik = VARLIK_YOK;
  bool oneriAcildi = false;
  // Opens the weight/stock pop-up for an entity at the pointer; false when it has no mesh.
  std::function<bool(VarlikId)> agirlikAc;
};

// The menu command an id stands for, or null.
const MenuOge* komutBul(const MenuListesi& liste, const std::string& kimlik);
// "sec", "yakinlas", "agirlik", "gizle", "sil", "kisit".
bool inlineKimlikMi(const std::string& kimlik);
// An enabled suggestion whose id is built in or names a menu command.
bool ogeEtkin(const MenuListesi& liste, const OneriOgesi& oge);

// A top-level item the ring offers, with the sub-items it offers under it.
struct SunulanOge {
  const OneriOgesi* oge = nullptr;
  std::vector<const OneriOgesi*> alt;
};
// At most 16 top-level items, each with at most 16 sub-items: an item without sub-items when it
// passes `ogeEtkin`, an item with sub-items when at least one of them passes.
std::vector<SunulanOge> sunulanOgeler(const MenuListesi& liste, const OneriMenusu& menu);

// The suggestions as a ring menu (kind 2, valid); an empty menu for no suggestions. The items' icon
// texts point into `oneriler`, which must outlive the menu.
void oneriMenusuDoldur(const std::vector<baglam::BaglamOnerisi>& oneriler, OneriMenusu& menu);

// Opens the ring for a gesture: the context engine's suggestions when its last context is an element
// kind (0..11) with suggestions, else the gesture's own lists for the active workbench. False, and
// nothing changes, when that menu is empty.
bool baglamHalkasiAc(BaglamHalkasi& halka, const baglam::BaglamSonucu* sonBaglam, const std::string& workbench,
                     const girdi::FareJesti& jest);

// Runs a chosen item for the ring's entity, then empties the menu (which closes the ring). Built-in
// ids act on the entity when it has a render node ("agirlik" only when it also has a mesh); any other
// id, or a built-in one whose condition failed, runs its menu command with the source "radyal" when it
// names one.
void ogeCalistir(BaglamHalkasi& halka, UygulamaBaglam& baglam, const OneriOgesi& oge);

// Every frame while the menu has items: the ring "baglam" at its point, and a choice run.
void baglamHalkasiCiz(BaglamHalkasi& halka, UygulamaBaglam& baglam);

}  // namespace zerka

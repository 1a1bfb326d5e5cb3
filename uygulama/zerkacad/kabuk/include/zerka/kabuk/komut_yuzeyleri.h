#pragma once
// The document window's command surfaces and their wiring: the shortcuts with their notifier, the
// toolbars, the ribbon, the gesture recogniser and hover record, the suggestion menu shown in the
// tool ring, the context engine, the universal search with its palette and the workbench pie; the
// document's open and save commands and the view toggles of the command surfaces.
#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

#include "zerka/kabuk/baglam_motoru.h"
#include "zerka/kabuk/kisayol.h"
#include "zerka/ui/arac_cubugu.h"
#include "zerka/ui/arac_halkasi.h"
#include "zerka/ui/fare_jesti.h"
#include "zerka/ui/komut_paleti.h"
#include "zerka/ui/oneri_menusu.h"
#include "zerka/ui/serit.h"
#include "zerka/ui/universal_arama.h"

namespace zerka {

struct ArayuzDurumu;
struct UygulamaBaglam;
struct MenuOge;
struct ZerkaSonDosyalar;

struct KomutYuzeyleri {
  ui::AracCubuguSistemi aracCubuklari;
  ui::Serit serit;
  girdi::FareJestAlgilayici jestler;
  girdi::HoverDurumu hover;
  std::unique_ptr<baglam::BaglamMotoru> baglamMotoru;
  // The menu shown in the ring "baglam", the suggestions its glyph texts point into, and the entity
  // and point it was opened for.
  OneriMenusu oneriMenusu;
  std::vector<baglam::BaglamOnerisi> oneriKopyasi;
  uint32_t halkaVarligi = 0;
  bool ortaBasili = false;  // the middle button, as the last gesture frame saw it
  ImVec2 halkaKonumu{0, 0};
  ui::ZerkaUniversalArama arama;
  KomutKaydi komutKaydi;
  ui::KomutPaleti palet;
  // Context hint: the category shown and since when.
  uint8_t ipucuKategorisi = 0;
  float ipucuBaslangici = 0.0f;
};

// The set-up's last steps: context engine, listeners, shortcuts with their notifier, the toolbar
// "geometri_cubugu", the ribbon's settings, the context rules, the open and save items and the view
// toggles. After the menu items are registered.
void komutYuzeyleriniKur(KomutYuzeyleri& y, UygulamaBaglam& baglam, ArayuzDurumu& durum, KisayolTablosu& kisayollar);

// The ribbon's settings: group order, hidden groups, headings, context mask and frame rate.
ui::SeritAyar seritAyari(KomutYuzeyleri& y);

// Ctrl+Z, Ctrl+Y, Ctrl+S, Ctrl+O, each reported as KomutCalisti with what really happened.
void kisayollariKur(KisayolTablosu& kisayollar, UygulamaBaglam& baglam);

// Per frame, before the panels: the gesture recogniser with the previous hover record. `engel`
// blocks gestures (the mouse is not over the free 3D view).
void jestleriIsle(KomutYuzeyleri& y, UygulamaBaglam& baglam, bool engel);
// Per frame, after the scene's pick: the new hover record and the context engine.
void hoverVeBaglamGuncelle(KomutYuzeyleri& y, UygulamaBaglam& baglam);
// Per frame: Ctrl+Space, the palette, the toolbars, the ribbon, the tool ring, the context hint, the
// pie and the file dialog.
void komutYuzeyleriCiz(KomutYuzeyleri& y, UygulamaBaglam& baglam, ArayuzDurumu& durum, bool gorunumUzerinde);
// Rebuilds the search sources, binds and opens the palette.
void paletiAc(KomutYuzeyleri& y, UygulamaBaglam& baglam);

// Display name of a context category ("Boşluk" ... "Takım Yolu"); empty beyond 20.
const char* kategoriAdi(int kategori);
// Suggestions turned into a ring menu; empty for no suggestions.
OneriMenusu onerilerdenMenu(const std::vector<baglam::BaglamOnerisi>& oneriler);
// The command record of a suggestion id: group and label joined by 0x1F, or a fixed short id.
MenuOge* oneriKomutuBul(Cekirdek& cekirdek, const std::string& komut);
// Runs a ring choice for the ring's entity; then empties the window's menu.
void radyalOneriCalistir(KomutYuzeyleri& y, UygulamaBaglam& baglam, const OneriOgesi& oge);
// Whether the ring shows an item: enabled and one of the entity ids or a command record.
bool halkadaGosterilir(Cekirdek& cekirdek, const OneriOgesi& oge);

}  // namespace zerka

namespace zerka::ui {
// The four sources of the universal search: commands, scene objects, recent files, workbenches.
void universalKaynaklariKur(ZerkaUniversalArama& arama, KomutKaydi& kayit, Cekirdek& cekirdek, Sahne& sahne,
                            std::function<void(uint32_t)> nesneSecildi, ZerkaSonDosyalar& sonDosyalar,
                            std::function<void(const std::string&)> dosyaAc);
}  // namespace zerka::ui

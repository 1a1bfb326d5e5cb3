#pragma once
// The document window's command surfaces and their wiring: the shortcuts with their notifier, the
// toolbars, the ribbon, the gesture recogniser and hover record, the suggestion menu shown in the
// tool ring, the context engine, the universal search with its palette and the workbench pie; the
// document's open and save commands and the view toggles of the command surfaces.
#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

#include "zerka/kabuk/baglam_halkasi.h"
#include "zerka/kabuk/baglam_ipucu.h"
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
  BaglamHalkasi halka;
  bool ortaBasili = false;  // the middle button, as the last gesture frame saw it
  ui::ZerkaUniversalArama arama;
  KomutKaydi komutKaydi;
  ui::KomutPaleti palet;
  BaglamIpucu ipucu;
};

// The set-up's last steps: context engine, listeners, shortcuts with their notifier, the toolbar
// "geometri_cubugu", the ribbon's settings, the context rules, the open and save items and the view
// toggles. After the menu items are registered.
void komutYuzeyleriniKur(KomutYuzeyleri& y, UygulamaBaglam& baglam, ArayuzDurumu& durum,
                         KisayolTablosu& kisayollar);

// The ribbon's settings: group order, hidden groups, headings, context mask and frame rate.
ui::SeritAyar seritAyari(KomutYuzeyleri& y);

// Ctrl+Z, Ctrl+Y, Ctrl+S, Ctrl+O, each reported as KomutCalisti with what really happened.
void kisayollariKur(KisayolTablosu& kisayollar, UygulamaBaglam& baglam);

// Per frame, in the 3D view's pointer input: the gesture recogniser with the previous hover record.
// `engel` blocks gestures (the pointer is not over the free 3D view, an overlay took it, or an area
// selection runs).
void jestleriIsle(KomutYuzeyleri& y, bool engel);
// A short right click in the 3D view: the context ring for what is under the cursor, unless a
// gesture opened it in this frame.
void sagTikHalkasi(KomutYuzeyleri& y, UygulamaBaglam& baglam);
// Per frame, after the document draw has read the pick: the new hover record and the context engine
// (`camSecimi`: a CAM pick runs).
void hoverVeBaglamGuncelle(KomutYuzeyleri& y, UygulamaBaglam& baglam, bool camSecimi = false);
// Per frame, in three places of the frame: Ctrl+Space, the palette, the toolbars and the ribbon
// (after the early panels); the context hint and the context ring (after the hover card); the pie
// and the file dialog (last).
void komutYuzeyleriCiz(KomutYuzeyleri& y, UygulamaBaglam& baglam);
void baglamYuzeyleriCiz(KomutYuzeyleri& y, UygulamaBaglam& baglam, ArayuzDurumu& durum, bool gorunumUzerinde);
void sonYuzeyleriCiz(UygulamaBaglam& baglam);
// Rebuilds the search sources, binds and opens the palette.
void paletiAc(KomutYuzeyleri& y, UygulamaBaglam& baglam);

}  // namespace zerka

namespace zerka::ui {
// The four sources of the universal search: commands, scene objects, recent files, workbenches.
void universalKaynaklariKur(ZerkaUniversalArama& arama, KomutKaydi& kayit, Cekirdek& cekirdek, Sahne& sahne,
                            std::function<void(uint32_t)> nesneSecildi, ZerkaSonDosyalar& sonDosyalar,
                            std::function<void(const std::string&)> dosyaAc);
}  // namespace zerka::ui

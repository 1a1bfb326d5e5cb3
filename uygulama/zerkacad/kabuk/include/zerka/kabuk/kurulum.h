#pragma once
// The window's set-up steps that need no window: the application context with its hooks, the
// workbenches, the menu items with their enabled predicates and context masks, and the event
// subscriptions. Only the systems that exist are registered.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "zerka/kabuk/arayuz_durumu.h"
#include "zerka/baglam/uygulama_baglam.h"

namespace zerka {

class Pencere;

// The pieces of a document that the context points to.
struct BelgeParcalari {
  Cekirdek* cekirdek = nullptr;
  Sahne* sahne = nullptr;
  Kamera* kamera = nullptr;
  SecimSistemi* secimSistemi = nullptr;
  OlcumSistemi* olcum = nullptr;
  AlanSecimAraci* alanSecim = nullptr;
  SahneRefSecim* refSecim = nullptr;
  betik::MakroMotor* makro = nullptr;
  EklentiYoneticisi* eklentiYoneticisi = nullptr;
  parca::PartDesignSistemi* partDesign = nullptr;
  gsd::GsdSistemi* gsd = nullptr;
  DokumSistemi* dokum = nullptr;
  cam::CamSistemi* cam = nullptr;
};
BelgeParcalari belgeParcalari(Belge& belge);

// The part of the 3D view a fit may fill, about the view's centre: the half width and height left
// free of the bars at the bottom and of the tree inside the view, as shares of the view's, and the
// view's aspect. The whole view before its first frame.
struct SigdirmaAlani {
  float enBoy = 1.0f;
  float yariGenislik = 1.0f;
  float yariYukseklik = 1.0f;
};
SigdirmaAlani sigdirmaAlani(const ArayuzDurumu& d);
// The same from the view's corner and size and its free part (x, y, width, height) as the context
// holds them; the whole view when any is missing.
SigdirmaAlani sigdirmaAlani(const UygulamaBaglam& b);

// Fits the camera to every node but planes, axes and axis systems, inside `alan` of the view;
// nothing when there is none.
void sahneyiSigdir(Kamera& kamera, Sahne& sahne, const SigdirmaAlani& alan = {});

// The context of a window: the pointers, then the hooks that need no later system (message, recent
// file, document name, fit all, frame the selection, visibility, delete, Boolean).
std::unique_ptr<UygulamaBaglam> baglamKur(ArayuzDurumu& durum, const BelgeParcalari& belge, Pencere* pencere,
                                          std::string* olayGunluguYolu, std::string* makroDizini);

// Registers the workbenches in their fixed order; the first becomes the active one. "cam" is
// registered only when its enter action is given (the window passes the CAM system's).
void workbenchleriKaydet(Cekirdek& cekirdek, std::function<void(Cekirdek&)> camGirisi = {});

// Enabled predicates of the menu items.
bool sahnedeGovdeVar(Sahne& sahne);
bool tamIkiSecili(const Sahne& sahne);
bool seciliVarlikVar(const Sahne& sahne);

// Appends one item (int 0, no shortcut text, context rule 0, 0, 255).
void menuOgesiEkle(MenuListesi& liste, const char* grup, const char* etiket, const char* simge,
                   std::function<void(Cekirdek&)> eylem, const char* workbench, std::function<bool(Cekirdek&)> etkin);

// Appends the menu items in their fixed order, then their context masks.
void menuOgeleriniKaydet(UygulamaBaglam& baglam, ArayuzDurumu& durum);

// Sets the context rule of the item (group, label) when it exists; kinds beyond 31 are ignored.
void baglamMaskesiAyarla(MenuListesi& liste, const std::string& grup, const std::string& etiket, uint32_t maske,
                         uint8_t enAz, uint8_t enCok);

// Transform, geometry and parameter changes mark the entity dirty; a selection change sets the flag.
// What a task that did not finish says: "<name> iptal edildi" or "<name> başarısız: <reason>".
std::string gorevSonuMetni(const std::string& ad, uint8_t durum, const std::string& hata);
// Every task that fails or is cancelled (casting, CAM, file) tells so in the status bar and a toast,
// with its reason, and in the log.
void gorevSonuBildiriminiKur(Cekirdek& cekirdek, UygulamaBaglam& baglam);

void olayAbonelikleriniKur(Cekirdek& cekirdek, bool* secimDegistiBayragi);

}  // namespace zerka

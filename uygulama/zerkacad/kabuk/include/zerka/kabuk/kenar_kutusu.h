#pragma once
// The pop-up of the 3D edge fillet and chamfer commands: it counts the selected edges, takes the
// radius or distance and applies it to them as one undoable step.
#include <memory>
#include <string>
#include <vector>

#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/islem.h"

namespace zerka {

namespace parca {
class PartDesignSistemi;
}

struct ArayuzDurumu;
struct UygulamaBaglam;
class Cekirdek;

// Rounds or chamfers the selected edges of every body they belong to; undo brings back each
// body as it was (its kind too: a primitive that was changed becomes a plain body).
class KenarIslemi : public Islem {
 public:
  KenarIslemi(Sahne* sahne, double deger, bool yuvarlat) : sahne(sahne), deger(deger), yuvarlat(yuvarlat) {}
  const char* ad() const override { return yuvarlat ? "Kenar Yuvarlat" : "Pah"; }
  void uygula(Cekirdek&, OlayGunlugu&) override;
  void geriAl(Cekirdek&, OlayGunlugu&) override;
  bool bosMu() const override { return uygulandi && sayi < 1; }

  Sahne* sahne;
  double deger;
  bool yuvarlat;
  int sayi = 0;  // bodies changed by the first apply
  // Receives `sayi` after the first apply (the stack drops an operation that changed nothing, so
  // the caller cannot ask it afterwards); cleared once written.
  int* sayiCikti = nullptr;

 private:
  struct Govde {
    VarlikId varlik = VARLIK_YOK;
    DugumTip tipOnce = 0, tipSonra = 0;
    std::shared_ptr<geometri::BrepGovde> once, sonra;
  };
  // Puts back every changed body as it was before (false) or after (true) the first apply.
  void govdeleriYaz(bool sonra);

  std::vector<Govde> govdeler_;
  bool uygulandi = false;
};

// Selection entries that name an edge, face or vertex (not a whole body).
int seciliKenarSayisi(Sahne& sahne);

// What "Uygula" does with the value text: the message to show and whether the pop-up closes.
struct KenarSonucu {
  std::string mesaj;
  bool kapat = false;
};
// Edges of a feature's result body are recorded on the feature (through `partDesign`), so that its
// rebuilds keep them; the edges of other bodies change the body itself.
KenarSonucu kenarIsleminiUygula(Cekirdek& cekirdek, Sahne& sahne, const char* degerMetni, bool yuvarlat,
                                parca::PartDesignSistemi* partDesign = nullptr);

// The pop-up window, while `pahKutusuAcik`.
void pahKutusuCiz(ArayuzDurumu& durum, UygulamaBaglam& baglam);

}  // namespace zerka

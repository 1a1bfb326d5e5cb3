#pragma once
// Undoable scene operations: add a primitive, delete entities, boolean of two bodies, edit a node's
// properties, move a node. Entity state travels between apply and undo in snapshots.
#include <vector>

#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/belge_sirasi.h"
#include "zerka/cekirdek/islem.h"

namespace zerka {

class EkleIslem : public Islem {
 public:
  EkleIslem(Sahne* sahne, DugumTip tip) : sahne(sahne), tip(tip) {}
  const char* ad() const override { return "Ekle"; }
  void uygula(Cekirdek&, OlayGunlugu&) override;
  void geriAl(Cekirdek&, OlayGunlugu&) override;

  Sahne* sahne;
  DugumTip tip;
  AnlikGoruntu anlik;
  bool uygulandi = false;
};

// Deleting a group deletes everything below it with it; undo brings the whole subtree back.
class SilIslem : public Islem {
 public:
  SilIslem(Sahne* sahne, std::vector<VarlikId> varliklar) : sahne(sahne), varliklar(std::move(varliklar)) {}
  const char* ad() const override { return "Sil"; }
  void uygula(Cekirdek&, OlayGunlugu&) override;
  void geriAl(Cekirdek&, OlayGunlugu&) override;

  Sahne* sahne;
  std::vector<VarlikId> varliklar;
  std::vector<AnlikGoruntu> anliklar;
  // Children that stayed while their parent went (child, parent), re-attached on undo.
  std::vector<std::pair<VarlikId, VarlikId>> cocukBaglari;
  // The places in the document's order that loaded entities had, given back on undo.
  std::vector<std::pair<VarlikId, SiraBilesen>> siralar;
};

// The first apply combines the two selected bodies; a redo brings back the recorded result of those
// operands under its id and removes the operands again.
class BooleanIslem : public Islem {
 public:
  BooleanIslem(Sahne* sahne, int tur) : sahne(sahne), tur(tur) {}
  const char* ad() const override { return "Boolean"; }
  void uygula(Cekirdek&, OlayGunlugu&) override;
  void geriAl(Cekirdek&, OlayGunlugu&) override;
  // An empty result leaves the operands in place: nothing to undo.
  bool bosMu() const override { return uygulandi && sonucAnlik.varlik == VARLIK_YOK; }

  Sahne* sahne;
  int tur;
  AnlikGoruntu anlikA;
  AnlikGoruntu anlikB;
  AnlikGoruntu sonucAnlik;
  bool uygulandi = false;
};

class DuzenleIslem : public Islem {
 public:
  DuzenleIslem(Sahne* sahne, AnlikGoruntu once, AnlikGoruntu sonra)
      : sahne(sahne), once(std::move(once)), sonra(std::move(sonra)) {}
  const char* ad() const override { return "Düzenle"; }
  void uygula(Cekirdek&, OlayGunlugu& olaylar) override;
  void geriAl(Cekirdek&, OlayGunlugu& olaylar) override;
  void anlikUygula(const AnlikGoruntu& s, OlayGunlugu& olaylar);

  Sahne* sahne;
  AnlikGoruntu once;
  AnlikGoruntu sonra;
  bool ilkUygulamaAtla = true;
};

class DonusumIslem : public Islem {
 public:
  DonusumIslem(Sahne* sahne, VarlikId varlik, const DonusumBilesen& once, const DonusumBilesen& sonra)
      : sahne(sahne), varlik(varlik), once(once), sonra(sonra) {}
  const char* ad() const override { return "Taşı"; }
  void uygula(Cekirdek&, OlayGunlugu& olaylar) override;
  void geriAl(Cekirdek&, OlayGunlugu& olaylar) override;

  Sahne* sahne;
  VarlikId varlik;
  DonusumBilesen once;
  DonusumBilesen sonra;
};

}  // namespace zerka

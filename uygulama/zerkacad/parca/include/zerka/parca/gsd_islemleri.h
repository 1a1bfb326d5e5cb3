#pragma once
// Undoable edit of a shape-design element, named by its entity id only: an element removed and
// brought back keeps its id, so the operation stays valid across any sequence of undo and redo.
#include <string>

#include "zerka/cekirdek/islem.h"
#include "zerka/parca/gsd_sistemi.h"

namespace zerka::gsd {

// One confirmed edit of the element's values and name. The edit is in effect when pushed; undo and
// redo put the values and name of one side back and rebuild the element.
class GsdDuzenleIslem : public Islem {
 public:
  struct Hal {
    ParametreHaritasi parametreler;
    std::string ad;
    bool operator==(const Hal&) const = default;
  };
  GsdDuzenleIslem(GsdSistemi* sistem, VarlikId varlik, Hal eski, Hal yeni)
      : sistem(sistem), varlik(varlik), eski(std::move(eski)), yeni(std::move(yeni)) {}
  const char* ad() const override { return "GSD Düzenle"; }
  void uygula(Cekirdek& cekirdek, OlayGunlugu& olaylar) override;
  void geriAl(Cekirdek& cekirdek, OlayGunlugu& olaylar) override;
  bool bosMu() const override { return eski == yeni; }

  GsdSistemi* sistem;
  VarlikId varlik;
  bool ilk = true;
  Hal eski;
  Hal yeni;

 private:
  void koy(const Hal& hal);
};

}  // namespace zerka::gsd

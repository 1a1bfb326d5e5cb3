#pragma once
// The core of one document: world, event bus, undo stack, commands, product-tree providers,
// task pool, workbenches and the dirty set. Constructed in place; neither copied nor moved.
#include <memory>

#include "zerka/cekirdek/dunya.h"
#include "zerka/cekirdek/gorev.h"
#include "zerka/cekirdek/islem.h"
#include "zerka/cekirdek/komut.h"
#include "zerka/cekirdek/olay.h"
#include "zerka/cekirdek/urun_agaci.h"
#include "zerka/cekirdek/workbench.h"
#include "zerka/cekirdek/yeniden_hesap.h"

namespace zerka {

class Cekirdek {
 public:
  Cekirdek() = default;
  Cekirdek(const Cekirdek&) = delete;
  Cekirdek& operator=(const Cekirdek&) = delete;

  Dunya& dunya() { return dunya_; }
  OlayGunlugu& olaylar() { return olaylar_; }
  GeriAlYigini& geriAlYigini() { return geriAlYigini_; }
  MenuListesi& menuListesi() { return menuListesi_; }
  UrunAgaciSaglayicilari& urunAgaciSaglayicilari() { return urunAgaciSaglayicilari_; }
  GorevHavuzu& gorevHavuzu() { return gorevHavuzu_; }
  WorkbenchYoneticisi& workbenchler() { return workbenchler_; }
  KirliKume& kirliVarliklar() { return kirliVarliklar_; }

  void islemUygula(std::unique_ptr<Islem> islem) {
    geriAlYigini_.calistir(std::move(islem), *this, olaylar_);
  }
  void geriAl() { geriAlYigini_.geriAl(*this, olaylar_); }
  void yinele() { geriAlYigini_.yinele(*this, olaylar_); }
  bool kirliVarMi() const { return !kirliVarliklar_.empty(); }

 private:
  // Construction order; destruction runs in reverse, so the world (and every component) goes last,
  // after the event bus.
  Dunya dunya_;
  OlayGunlugu olaylar_;
  GeriAlYigini geriAlYigini_;
  MenuListesi menuListesi_;
  UrunAgaciSaglayicilari urunAgaciSaglayicilari_;
  GorevHavuzu gorevHavuzu_{0};
  WorkbenchYoneticisi workbenchler_;
  KirliKume kirliVarliklar_;
};

// True when a recompute is due.
inline bool kirliVarMi(const KirliKume& kirli) { return !kirli.empty(); }

}  // namespace zerka

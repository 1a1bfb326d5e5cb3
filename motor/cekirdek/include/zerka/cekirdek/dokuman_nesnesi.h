#pragma once
// Base of every document object: lives as the owned component of its entity in the world.
#include <string>
#include <vector>

#include "zerka/cekirdek/dunya.h"

namespace zerka {

class OlayGunlugu;

class DokumanNesnesi {
 public:
  explicit DokumanNesnesi(VarlikId varlik) : varlik_(varlik) {}
  virtual ~DokumanNesnesi() = default;

  DokumanNesnesi(const DokumanNesnesi&) = delete;
  DokumanNesnesi& operator=(const DokumanNesnesi&) = delete;

  // The entity that holds this object.
  VarlikId varlik() const { return varlik_; }

  // Display name, shown as the product-tree label.
  virtual std::string ad() const = 0;

  // Recompute from the inputs; the core calls it in dependency order on the main thread.
  virtual void hesapla(Dunya& dunya, OlayGunlugu& olaylar) {
    (void)dunya;
    (void)olaylar;
  }

  // Entities whose recompute must come first, in this object's order. Must not change the world.
  virtual std::vector<VarlikId> bagimliliklar() const { return {}; }

 protected:
  VarlikId varlik_;
};

}  // namespace zerka

#pragma once
// Panel adapters of the part and shape design windows: drawn every frame, they draw whichever
// feature or element windows are open.
#include "zerka/baglam/panel.h"

namespace zerka {

class ZerkaFeaturePanel : public ZerkaPanel {
 public:
  void ciz(UygulamaBaglam& baglam) override;
  const char* baslik() const override { return "Part Design Feature"; }
  bool aktif(UygulamaBaglam&) override { return true; }
};

class ZerkaGsdPanel : public ZerkaPanel {
 public:
  void ciz(UygulamaBaglam& baglam) override;
  const char* baslik() const override { return "GSD Feature"; }
  bool aktif(UygulamaBaglam&) override { return true; }
};

}  // namespace zerka

#pragma once
// Panel adapters of the sketcher windows; the document window holds both as members of its own.
#include "zerka/baglam/panel.h"

namespace zerka {

class ZerkaSketcherPanel : public ZerkaPanel {
 public:
  void ciz(UygulamaBaglam& baglam) override;
  const char* baslik() const override { return "Sketcher"; }
  bool aktif(UygulamaBaglam&) override { return true; }
};

class ZerkaSketchAraclariPanel : public ZerkaPanel {
 public:
  void ciz(UygulamaBaglam& baglam) override;
  const char* baslik() const override { return "Sketch Tools"; }
  bool aktif(UygulamaBaglam&) override { return true; }
};

}  // namespace zerka

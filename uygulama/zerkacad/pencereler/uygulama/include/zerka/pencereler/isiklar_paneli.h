#pragma once
// The lights window: the window's ambient light and its two directional lights, edited in place in
// the lighting record the scene is drawn with.
#include "zerka/baglam/panel.h"

namespace zerka {

struct YonselIsik;

// Draws the window for this frame; nothing while its open flag is false.
void isiklarPaneliCiz(UygulamaBaglam& baglam);
// The controls of one directional light, under an id scope named by the title.
void yonselIsikCiz(const char* baslik, YonselIsik& isik);
// Scales the direction to unit length when it is longer than 1e-4; returns whether it did.
bool yonNormalize(float yon[3]);

class ZerkaIsikPanel : public ZerkaPanel {
 public:
  void ciz(UygulamaBaglam& baglam) override { isiklarPaneliCiz(baglam); }
  const char* baslik() const override { return "Işıklar"; }
  bool aktif(UygulamaBaglam&) override { return true; }
};

}  // namespace zerka

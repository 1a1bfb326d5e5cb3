#pragma once
// The properties window "Özellikler": the property rows of the last selected entity's document
// object, edited in place through the object's setters; each finished edit becomes one undo step
// "Düzenle" holding the entity's state before and after. Read-only rows are shown, never edited.
#include "zerka/baglam/panel.h"
#include "zerka/belge/dugum.h"

namespace zerka {

struct UygulamaBaglam;

// Glyph and display name of a scene node's kind in the window's header ("◆" and "Düğüm" for a kind
// without its own).
const char* dugumTipSimgesi(DugumTip tip);
const char* dugumTipAdi(DugumTip tip);
// The header's glyph and kind for the node: a feature's result takes its feature's glyph and name
// ("Pad (Kabartma)"), any other node those of its kind.
struct DugumBasligi {
  const char* simge;
  const char* ad;
};
DugumBasligi dugumBasligi(const UygulamaBaglam& baglam, const Dugum& dugum);

// One frame; `ekranGenisligi` places the window near the right edge on first use.
void ozelliklerPaneliCiz(UygulamaBaglam& baglam, float ekranGenisligi);

class ZerkaOzelliklerPanel : public ZerkaPanel {
 public:
  void ciz(UygulamaBaglam& baglam) override;
  const char* baslik() const override { return "Özellikler"; }
  bool aktif(UygulamaBaglam&) override { return true; }
};

}  // namespace zerka

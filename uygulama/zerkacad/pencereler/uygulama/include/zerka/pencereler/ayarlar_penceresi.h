#pragma once
// The settings window: every registered setting by category, with a search across all of them, an
// editor per kind, a mark on every changed setting and resets per setting and per category.
#include "zerka/baglam/panel.h"
#include "zerka/cekirdek/ayar.h"
#include "zerka/pencereler/ayarlar_durumu.h"

namespace zerka {

// Whether the search text occurs in the label, key, description or category; A to Z match without
// regard to case, every other byte must be equal. An empty text matches everything.
bool ayarAramaEslesir(const ayar::AyarTanim& tanim, const char* ara);

// Draws the window for this frame; nothing while it is closed.
void ayarlarPenceresiCiz(ayar::AyarSistemi& sistem, AyarlarPencereDurum& durum);

class ZerkaAyarlarPanel : public ZerkaPanel {
 public:
  explicit ZerkaAyarlarPanel(AyarlarPencereDurum& durum) : durum_(durum) {}
  void ciz(UygulamaBaglam&) override { ayarlarPenceresiCiz(ayar::AyarSistemi::ornek(), durum_); }
  const char* baslik() const override { return "Ayarlar"; }
  bool aktif(UygulamaBaglam&) override { return true; }

 private:
  AyarlarPencereDurum& durum_;
};

}  // namespace zerka

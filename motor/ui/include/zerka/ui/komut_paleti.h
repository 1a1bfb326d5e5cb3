#pragma once
// The command palette: a floating search window over the universal search, with keyboard
// navigation and Enter or a click to run the chosen item.
#include <string>
#include <vector>

#include "zerka/ui/universal_arama.h"

namespace zerka::ui {

class KomutPaleti {
 public:
  // Binds the engine and recomputes the results.
  void baslat(ZerkaUniversalArama& arama);
  // Opens with an empty query and the first result selected; refreshes the engine's items.
  void ac();
  void kapat() { acik_ = false; }
  bool acikMi() const { return acik_; }
  void yenile();
  void sorguAyarla(const std::string& metin);
  const std::string& sorgu() const { return sorgu_; }
  int sonucSayisi() const { return static_cast<int>(sonuclar_.size()); }
  int secili() const { return secili_; }
  const std::vector<ZerkaAramaOgesi>& sonuclar() const { return sonuclar_; }
  // Moves the selection, wrapping at both ends.
  void secimKaydir(int adim);
  void sonraki() { secimKaydir(1); }
  void onceki() { secimKaydir(-1); }
  void seciliAyarla(int i);
  // Runs the selected result and closes; false (and stays open) when there is none.
  bool calistir();
  // Draws and handles input; nothing while closed.
  void ciz();

 private:
  ZerkaUniversalArama* arama_ = nullptr;
  bool acik_ = false;
  bool ilkKare_ = false;
  std::string sorgu_;
  std::vector<ZerkaAramaOgesi> sonuclar_;
  int secili_ = 0;
};

}  // namespace zerka::ui

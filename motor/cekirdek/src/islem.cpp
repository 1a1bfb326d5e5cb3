#include "zerka/cekirdek/islem.h"

namespace zerka {

namespace {

// Counts one running apply, undo or redo for as long as it lives, also when it throws.
struct CalismaSayaci {
  explicit CalismaSayaci(int& d) : derinlik(d) { ++derinlik; }
  ~CalismaSayaci() { --derinlik; }
  int& derinlik;
};

}  // namespace

void GeriAlYigini::calistir(std::unique_ptr<Islem> islem, Cekirdek& cekirdek, OlayGunlugu& olaylar) {
  if (!islem) return;
  // The redo tail goes only once the operation has applied without throwing.
  {
    CalismaSayaci sayac(derinlik_);
    islem->uygula(cekirdek, olaylar);
  }
  if (islem->bosMu()) return;
  if (imlec_ < islemler_.size()) islemler_.resize(imlec_);
  islemler_.push_back(std::move(islem));
  imlec_ = islemler_.size();
  if (islemler_.size() > EN_COK_ISLEM) {
    islemler_.erase(islemler_.begin());
    --imlec_;
  }
}

void GeriAlYigini::geriAl(Cekirdek& cekirdek, OlayGunlugu& olaylar) {
  if (!geriAlinabilir()) return;
  --imlec_;
  CalismaSayaci sayac(derinlik_);
  islemler_[imlec_]->geriAl(cekirdek, olaylar);
}

void GeriAlYigini::yinele(Cekirdek& cekirdek, OlayGunlugu& olaylar) {
  if (!yinelenebilir()) return;
  {
    CalismaSayaci sayac(derinlik_);
    islemler_[imlec_]->uygula(cekirdek, olaylar);
  }
  ++imlec_;
}

void GeriAlYigini::temizle() {
  if (calisiyor()) return;
  islemler_.clear();
  imlec_ = 0;
}

}  // namespace zerka

#include "zerka/cekirdek/islem.h"

namespace zerka {

void GeriAlYigini::calistir(std::unique_ptr<Islem> islem, Cekirdek& cekirdek, OlayGunlugu& olaylar) {
  if (!islem) return;
  // The redo tail goes only once the operation has applied without throwing.
  islem->uygula(cekirdek, olaylar);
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
  islemler_[imlec_]->geriAl(cekirdek, olaylar);
}

void GeriAlYigini::yinele(Cekirdek& cekirdek, OlayGunlugu& olaylar) {
  if (!yinelenebilir()) return;
  islemler_[imlec_]->uygula(cekirdek, olaylar);
  ++imlec_;
}

}  // namespace zerka

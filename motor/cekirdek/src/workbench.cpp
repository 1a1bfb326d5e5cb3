/*
 * Keeps the registered workbenches and switches between them: the old one's exit callback, the new
 * id, the new one's entry callback, then the event.
 */
#include "zerka/cekirdek/workbench.h"

#include "zerka/cekirdek/cekirdek.h"

namespace zerka {

void WorkbenchYoneticisi::kaydet(WorkbenchTanim tanim) {
  // The first one registered becomes active at once, without its giris being called.
  if (aktif_.empty()) aktif_ = tanim.id;
  kayitlar_.push_back(std::move(tanim));
}

const WorkbenchTanim* WorkbenchYoneticisi::bul(const std::string& id) const {
  for (const auto& t : kayitlar_)
    if (t.id == id) return &t;
  return nullptr;
}

void WorkbenchYoneticisi::etkinlestir(Cekirdek& cekirdek, const std::string& id) {
  if (id == aktif_) return;
  const WorkbenchTanim* yeni = bul(id);
  if (!yeni) return;
  // Copies: a callback may register workbenches and so move the definitions.
  const std::string yeniId = yeni->id;
  const std::string yeniAd = yeni->ad;
  const auto giris = yeni->giris;
  if (const WorkbenchTanim* eski = bul(aktif_); eski && eski->cikis) {
    const auto cikis = eski->cikis;
    cikis(cekirdek);
  }
  // Set between the two callbacks, so that cikis still finds the old id active.
  aktif_ = yeniId;
  if (giris) giris(cekirdek);
  cekirdek.olaylar().yayinla(WorkbenchDegisti{}, yeniAd.c_str());
}

}  // namespace zerka

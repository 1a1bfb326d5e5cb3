/*
 * Edits a sketch in place and records the change as an undoable operation that holds the sketch
 * before and after. eskizOlcuAyarla goes through eskizDuzenle, while uygula and geriAl both end in
 * yaz, which writes one of the two snapshots back.
 */
#include "zerka/belge/eskiz_islemi.h"

#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/olay.h"

namespace zerka {

namespace {

void yaz(Cekirdek& cekirdek, OlayGunlugu& olaylar, VarlikId sketch, const eskiz::EskizVeri& veri) {
  eskiz::EskizVeri* e = eskizBul(cekirdek.dunya(), sketch);
  if (!e) return;
  // Equal data is not copied again, but the event still goes out.
  if (!(*e == veri)) *e = veri;
  olaylar.yayinla(ParametreDegisti{sketch}, "Sketch", OlaySeviyesi::Bilgi, OlayKaynagi::Sistem);
}

}  // namespace

void EskizDegisimIslem::uygula(Cekirdek& cekirdek, OlayGunlugu& olaylar) {
  yaz(cekirdek, olaylar, sketch_, sonra_);
}

void EskizDegisimIslem::geriAl(Cekirdek& cekirdek, OlayGunlugu& olaylar) {
  yaz(cekirdek, olaylar, sketch_, once_);
}

bool eskizDuzenle(Cekirdek& cekirdek, VarlikId sketch, const char* ad,
                  const std::function<void(eskiz::EskizVeri&)>& duzenle) {
  eskiz::EskizVeri* e = eskizBul(cekirdek.dunya(), sketch);
  if (!e) return false;
  // Kept so that a throwing callback leaves no half-edited sketch behind.
  eskiz::EskizVeri once = *e;
  try {
    duzenle(*e);
  } catch (...) {
    *e = std::move(once);
    throw;
  }
  // An edit that changed nothing leaves no undo step.
  if (*e == once) return false;
  cekirdek.islemUygula(std::make_unique<EskizDegisimIslem>(sketch, ad, std::move(once), *e));
  return true;
}

eskiz::CozumSonucu eskizOlcuAyarla(Cekirdek& cekirdek, VarlikId sketch, uint32_t kisit, double deger) {
  // Stays default-constructed when the sketch is not found.
  eskiz::CozumSonucu s;
  eskizDuzenle(cekirdek, sketch, "Ölçü Değeri",
               [&](eskiz::EskizVeri& e) { s = e.olcuDegeriAyarla(kisit, deger); });
  return s;
}

}  // namespace zerka

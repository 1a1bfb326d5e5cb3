#include "zerka/cam/cam_islem_sil.h"

#include "zerka/cam/cam_sistemi.h"

namespace zerka::cam {

void CamIslemSilIslem::uygula(Cekirdek&, OlayGunlugu&) {
  // Taken again on every redo: the record put back by undo is the one deleted now.
  if (const CamIslem* i = sistem->islemBul(kimlik)) {
    kayit = *i;
    listeYeri = sistem->islemYeri(kimlik);
    programYeri = sistem->programYeri({KayitTuru::Islem, kimlik});
  }
  silindi_ = sistem->islemSil(kimlik);
}

void CamIslemSilIslem::geriAl(Cekirdek&, OlayGunlugu&) { sistem->islemGeriEkle(kayit, listeYeri, programYeri); }

}  // namespace zerka::cam

/*
 * Undo and redo steps for adding, editing and deleting part features and for changing their edge
 * operations. Steps with an ilk flag let their first uygula pass without touching the system, and
 * later calls carry out the change. Deletion has no such flag and acts on each call.
 */
#include "zerka/parca/feature_islemleri.h"

#include "zerka/cekirdek/cekirdek.h"

namespace zerka::parca {

void FeatureDuzenleIslem::uygula(Cekirdek&, OlayGunlugu&) {
  if (ilk) {
    ilk = false;
    return;
  }
  if (baglantilar) sistem->baglantilariAyarla(varlik, yeniSketch, yeniHedef);
  sistem->parametreleriAyarla(varlik, yeni);
}

void FeatureDuzenleIslem::geriAl(Cekirdek&, OlayGunlugu&) {
  if (baglantilar) sistem->baglantilariAyarla(varlik, eskiSketch, eskiHedef);
  sistem->parametreleriAyarla(varlik, eski);
}

void FeatureEkleIslem::uygula(Cekirdek&, OlayGunlugu&) {
  if (ilk) {
    ilk = false;
    return;
  }
  sistem->geriYukle(anlik, varlik);
}

void FeatureEkleIslem::geriAl(Cekirdek&, OlayGunlugu&) {
  // The snapshot has to be taken before the delete, since redo restores the feature from it under
  // the same id.
  anlik = sistem->anlikGoruntu(varlik);
  sistem->featureSil(varlik);
}

void FeatureSilIslem::uygula(Cekirdek& cekirdek, OlayGunlugu&) {
  anlik = sistem->anlikGoruntu(varlik);
  const SiraBilesen* s = cekirdek.dunya().bul<SiraBilesen>(varlik);
  // Kept apart from the snapshot, and empty when the feature had no such component.
  sira = s ? std::optional<SiraBilesen>(*s) : std::nullopt;
  sistem->featureSil(varlik);
}

void FeatureSilIslem::geriAl(Cekirdek& cekirdek, OlayGunlugu&) {
  // The component is put back only if the feature itself was restored.
  if (sistem->geriYukle(anlik, varlik) && sira) cekirdek.dunya().ekle<SiraBilesen>(varlik, *sira);
}

void KenarIslemleriIslem::uygula(Cekirdek&, OlayGunlugu&) {
  if (ilk) {
    ilk = false;
    return;
  }
  for (const Degisim& d : degisimler) sistem->kenarIslemleriAyarla(d.varlik, d.sonra);
}

void KenarIslemleriIslem::geriAl(Cekirdek&, OlayGunlugu&) {
  // Undone backwards, so a feature listed twice ends with the state from its earliest entry.
  for (auto it = degisimler.rbegin(); it != degisimler.rend(); ++it)
    sistem->kenarIslemleriAyarla(it->varlik, it->once);
}

}  // namespace zerka::parca

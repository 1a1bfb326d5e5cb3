#include "zerka/parca/feature_islemleri.h"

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
  anlik = sistem->anlikGoruntu(varlik);
  sistem->featureSil(varlik);
}

void FeatureSilIslem::uygula(Cekirdek&, OlayGunlugu&) {
  anlik = sistem->anlikGoruntu(varlik);
  sistem->featureSil(varlik);
}

void FeatureSilIslem::geriAl(Cekirdek&, OlayGunlugu&) { sistem->geriYukle(anlik, varlik); }

void KenarIslemleriIslem::uygula(Cekirdek&, OlayGunlugu&) {
  if (ilk) {
    ilk = false;
    return;
  }
  for (const Degisim& d : degisimler) sistem->kenarIslemleriAyarla(d.varlik, d.sonra);
}

void KenarIslemleriIslem::geriAl(Cekirdek&, OlayGunlugu&) {
  for (auto it = degisimler.rbegin(); it != degisimler.rend(); ++it)
    sistem->kenarIslemleriAyarla(it->varlik, it->once);
}

}  // namespace zerka::parca

#include "zerka/parca/gsd_feature.h"

#include "zerka/belge/dugum.h"
#include "zerka/parca/gsd_sistemi.h"

namespace zerka::gsd {

std::vector<Ozellik> GsdFeature::ozellikler(Dunya&) {
  return {ozellikMetin(
      "Tür", [t = tip_] { return t; }, [](const std::string&) {})};
}

void GsdFeature::hesapla(Dunya&, OlayGunlugu&) {
  if (sistem) sistem->featureOlustur(*this);
}

bool GsdGorunum::gorunur() const {
  const Dugum* d = sistem ? sistem->dugumBul(varlik) : nullptr;
  return d ? d->gorunur : true;
}

void GsdGorunum::gorunurAyarla(bool acik) {
  if (Dugum* d = sistem ? sistem->dugumBul(varlik) : nullptr) d->gorunur = acik;
}

uint8_t GsdGorunum::durum() const {
  const GsdFeature* f = sistem ? sistem->featureBul(varlik) : nullptr;
  return f && !f->hata().empty() ? 3 : 0;
}

}  // namespace zerka::gsd

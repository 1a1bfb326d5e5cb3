/*
 * Connects a GSD element to its property row, its rebuild and its tree entry, and finds the failed
 * element behind a scene node. The view looks the element and its node up through the system on
 * each call, so a missing one falls back to visible and status 0.
 */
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

const GsdFeature* basarisizOge(Dunya& dunya, VarlikId dugum) {
  if (dugum == VARLIK_YOK) return nullptr;
  // The store holds document objects of several kinds, so the cast picks out the GSD elements. The
  // scan is linear and returns the first failed one whose result is this node; null also covers a
  // node whose element built well.
  for (const std::unique_ptr<DokumanNesnesi>& n : dunya.depo<std::unique_ptr<DokumanNesnesi>>().yogun())
    if (const auto* g = dynamic_cast<const GsdFeature*>(n.get());
        g && g->sonuc() == dugum && !g->hata().empty())
      return g;
  return nullptr;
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

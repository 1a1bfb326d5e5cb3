/*
 * Reads and writes a few fields of a render node by entity id. The node is looked up again on each
 * call, and a write to an id without a node is dropped silently.
 */
#include "dugum_nesnesi.h"

#include "zerka/belge/dugum.h"

namespace zerka {

std::string dugumAdiniOku(Dunya& dunya, VarlikId id) {
  const Dugum* d = dunya.bul<Dugum>(id);
  return d ? d->ad : std::string();
}

void dugumAdiniYaz(Dunya& dunya, VarlikId id, const std::string& ad) {
  if (Dugum* d = dunya.bul<Dugum>(id)) d->ad = ad;
}

bool dugumGorunurMu(Dunya& dunya, VarlikId id) {
  const Dugum* d = dunya.bul<Dugum>(id);
  return d ? d->gorunur : false;
}

void dugumGorunurYaz(Dunya& dunya, VarlikId id, bool acik) {
  if (Dugum* d = dunya.bul<Dugum>(id)) d->gorunur = acik;
}

Vec3<float> dugumRengi(Dunya& dunya, VarlikId id, const Vec3<float>& yoksa) {
  const Dugum* d = dunya.bul<Dugum>(id);
  return d ? d->renk : yoksa;
}

// Captures the world's address and the id, not the node, so the world must outlive the row.
Ozellik dugumGorunurSatiri(Dunya& dunya, VarlikId id) {
  Dunya* w = &dunya;
  return ozellikBool(
      "Görünür", [w, id]() { return dugumGorunurMu(*w, id); },
      [w, id](bool v) { dugumGorunurYaz(*w, id, v); });
}

}  // namespace zerka

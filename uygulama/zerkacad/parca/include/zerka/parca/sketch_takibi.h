#pragma once
// Keeps the features of a system in step with their sketches: a sketch solved outside a recompute
// pass rebuilds the features made from it at once; those waiting in the same pass are left to it,
// since it orders them after the sketch.
#include <memory>
#include <vector>

#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/olay_turleri.h"

namespace zerka::parca {

// Subscribes the system; its destructor sets the returned cell to null, after which the
// subscription does nothing.
template <typename Sistem>
std::shared_ptr<Sistem*> sketchTakibiKur(Sistem* sistem) {
  auto canli = std::make_shared<Sistem*>(sistem);
  sistem->cekirdek->olaylar().template abone<SketchCozuldu>([c = canli](const SketchCozuldu& e) {
    Sistem* s = *c;
    if (!s) return;
    const std::vector<VarlikId> liste = s->featureler;
    for (const VarlikId id : liste) {
      auto* f = s->featureBul(id);
      if (f && f->sketch() == e.sketch && !s->cekirdek->kirliVarliklar().count(id)) s->featureOlustur(*f);
    }
  });
  return canli;
}

}  // namespace zerka::parca

#pragma once
// Deleting entities together with the part-design features and shape-design elements built on
// them, as one undoable step that brings every one of them back.
#include <string>
#include <vector>

#include "zerka/belge/sahne_islemleri.h"
#include "zerka/parca/gsd_sistemi.h"
#include "zerka/parca/part_design_sistemi.h"

namespace zerka::parca {

struct SilmePlani {
  // What the scene removes itself: bodies, sketches, groups (with what hangs below them).
  std::vector<VarlikId> sahneVarliklari;
  // Features and elements that go, in creation order; their result nodes go with them.
  std::vector<VarlikId> featurelar;
  std::vector<VarlikId> gsdler;
  // Names of what goes only because it is built on what was asked for, in the order found.
  std::vector<std::string> bagimlilar;
};

// What deleting `istenen` takes: the entities and what hangs below their groups, the feature or
// element whose result node is among them, and everything whose dependencies (a sketch, a target
// body, a feature below it) are among those, repeatedly.
SilmePlani silmePlaniKur(Sahne& sahne, PartDesignSistemi* pd, gsd::GsdSistemi* gsd,
                         const std::vector<VarlikId>& istenen);

// The plan's deletion. Applied when pushed; undo brings the scene entities back first, then the
// elements and the features under their own ids, each feature on the restored result below it.
class BagimliSilIslem : public Islem {
 public:
  BagimliSilIslem(Sahne* sahne, PartDesignSistemi* pd, gsd::GsdSistemi* gsd, SilmePlani plan)
      : pd(pd), gsd(gsd), plan(std::move(plan)), sahneSil(sahne, this->plan.sahneVarliklari) {}
  const char* ad() const override { return "Sil"; }
  void uygula(Cekirdek& cekirdek, OlayGunlugu& olaylar) override;
  void geriAl(Cekirdek& cekirdek, OlayGunlugu& olaylar) override;

  PartDesignSistemi* pd;
  gsd::GsdSistemi* gsd;
  SilmePlani plan;
  SilIslem sahneSil;
  std::vector<FeatureAnlik> featureAnliklari;  // by the plan's order
  std::vector<gsd::GsdAnlik> gsdAnliklari;
  // Places in the document's order of the features and elements that had one (a loaded document).
  std::vector<std::pair<VarlikId, SiraBilesen>> siralar;
};

}  // namespace zerka::parca

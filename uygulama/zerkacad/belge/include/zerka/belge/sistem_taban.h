#pragma once
// Base of the feature systems: the features they made, in creation order, and the build hooks.
#include <vector>

#include "zerka/cekirdek/dunya.h"

namespace zerka {

class Cekirdek;
class Sahne;

template <typename T>
class ZerkaSistemTaban {
 public:
  ZerkaSistemTaban(Cekirdek& cekirdek, Sahne& sahne) : cekirdek(&cekirdek), sahne(&sahne) {}
  virtual ~ZerkaSistemTaban() = default;
  ZerkaSistemTaban(const ZerkaSistemTaban&) = delete;
  ZerkaSistemTaban& operator=(const ZerkaSistemTaban&) = delete;

  // Builds the geometry and the visual of one feature.
  virtual void featureOlustur(T& feature) = 0;
  // Hook around the build of a feature; nothing by default.
  virtual void olusturmaSonrasi(T& feature) { (void)feature; }

  Cekirdek* cekirdek;
  Sahne* sahne;
  std::vector<VarlikId> featureler;
  VarlikId sonFeature = VARLIK_YOK;
};

}  // namespace zerka

/*
 * Lets a test see recompute order: objects given the same vector append their ids to it as hesapla
 * runs, then an optional callback can act on the world and event log.
 */
#pragma once
// Document object used by the core tests: fixed name, given dependencies, records its recomputes.
#include <functional>
#include <string>
#include <vector>

#include "zerka/cekirdek/dokuman_nesnesi.h"

namespace zerka::deneme {

class DenemeNesnesi : public DokumanNesnesi {
 public:
  // The hesaplananlar vector is not owned and must outlive the object; null turns recording off.
  DenemeNesnesi(VarlikId v, std::string ad, std::vector<VarlikId> bagimli = {},
                std::vector<VarlikId>* hesaplananlar = nullptr)
      : DokumanNesnesi(v), ad_(std::move(ad)), bagimli_(std::move(bagimli)), hesaplananlar_(hesaplananlar) {}

  std::string ad() const override { return ad_; }
  std::vector<VarlikId> bagimliliklar() const override { return bagimli_; }
  void hesapla(Dunya& dunya, OlayGunlugu& olaylar) override {
    // Recorded before the callback, so the id stays listed even if that throws.
    if (hesaplananlar_) hesaplananlar_->push_back(varlik());
    if (hesaplaninca) hesaplaninca(dunya, olaylar);
  }

  std::function<void(Dunya&, OlayGunlugu&)> hesaplaninca;

 private:
  std::string ad_;
  std::vector<VarlikId> bagimli_;
  std::vector<VarlikId>* hesaplananlar_;
};

}  // namespace zerka::deneme

#pragma once
// The shape-design elements of one document: creates them from a type key, builds their geometry
// onto a node under the group "Geometrical Set 1", applies parameter changes, confirms and
// removes them.
#include <memory>
#include <string>

#include "zerka/belge/belge_dosyasi.h"
#include "zerka/belge/sistem_taban.h"
#include "zerka/parca/gsd_feature.h"

namespace zerka {
struct Dugum;
}

namespace zerka::gsd {

inline constexpr const char* GEOMETRIK_SET_ADI = "Geometrical Set 1";

class GsdSistemi : public ZerkaSistemTaban<GsdFeature> {
 public:
  // A solved sketch rebuilds the surfaces made from it.
  GsdSistemi(Cekirdek& cekirdek, Sahne& sahne);
  ~GsdSistemi() override;

  // A new element with the row's defaults, built at once; 0 for an unknown key or a surface
  // without a sketch. Wire elements keep no sketch.
  VarlikId featureEkle(const std::string& tip, VarlikId sketch);
  void featureOlustur(GsdFeature& f) override;
  // The group holding the element nodes, made again when it has been deleted.
  VarlikId varsayilanSet();
  GsdFeature* featureBul(VarlikId id);
  Dugum* dugumBul(VarlikId id);
  void parametreAyarla(VarlikId id, const std::string& anahtar, double deger);
  bool onayla(VarlikId id);
  void featureSil(VarlikId id);
  virtual void silmeOncesi(GsdFeature& f) { (void)f; }

  // An element read from a document file, under a new id, built at once; 0 for an unknown key.
  VarlikId belgedenEkle(const std::string& tip, const std::string& ad, VarlikId sketch,
                        const ParametreHaritasi& parametreler, bool gorunur);

  const std::vector<VarlikId>& featurelar() const { return featureler; }
  VarlikId bekleyen() const { return sonFeature; }

  VarlikId geometrikSet = VARLIK_YOK;

 private:
  std::shared_ptr<GsdSistemi*> canli_;
  std::unique_ptr<io::BelgeEki> belgeEki_;
};

}  // namespace zerka::gsd

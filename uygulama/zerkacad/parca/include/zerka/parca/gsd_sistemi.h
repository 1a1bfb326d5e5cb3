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

// What brings a removed element back: its kind, name, sketch, values and the visibility of its node.
struct GsdAnlik {
  std::string tip;  // empty: an empty snapshot
  std::string ad;
  VarlikId sketch = VARLIK_YOK;
  ParametreHaritasi parametreler;
  bool gorunur = true;
};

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
  // Replaces every value at once and rebuilds once (the window's cancel).
  void parametreleriAyarla(VarlikId id, const ParametreHaritasi& harita);
  bool onayla(VarlikId id);
  GsdAnlik anlikGoruntu(VarlikId id);
  // Makes the element again under exactly that id (undo of a deletion), built at once; false for an
  // empty snapshot, an unknown kind or an id in use.
  bool geriYukle(const GsdAnlik& anlik, VarlikId id);
  void featureSil(VarlikId id);
  virtual void silmeOncesi(GsdFeature& f) { (void)f; }

  // An element read from a document file, under a new id, built at once; 0 for an unknown key.
  VarlikId belgedenEkle(const std::string& tip, const std::string& ad, VarlikId sketch,
                        const ParametreHaritasi& parametreler, bool gorunur);

  const std::vector<VarlikId>& featurelar() const { return featureler; }
  VarlikId bekleyen() const { return sonFeature; }

  VarlikId geometrikSet = VARLIK_YOK;

 private:
  // Builds the element's shape onto its node (made on the first success); sets the failure.
  void geometriKur(GsdFeature& f);
  // After a failed build: the node keeps no shape of an earlier build.
  void basarisizSonucUygula(GsdFeature& f);
  // The element's object and view under `id`, listed, built and announced.
  void ogeKur(VarlikId id, const std::string& tip, const std::string& ad, VarlikId sketch,
              const ParametreHaritasi& parametreler, bool gorunur);

  std::shared_ptr<GsdSistemi*> canli_;
  std::unique_ptr<io::BelgeEki> belgeEki_;
};

}  // namespace zerka::gsd

#pragma once
// The part-design features of one document: creates them from a type key, builds their result
// bodies from sketch profiles or their own parameters, cuts removing features from their target,
// keeps dependants up to date, removes features and takes and restores snapshots for undo.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "zerka/belge/belge_dosyasi.h"
#include "zerka/belge/sistem_taban.h"
#include "zerka/geometri/brep_govde.h"
#include "zerka/parca/feature.h"

namespace zerka::parca {

struct FeatureAnlik {
  std::string tip;  // empty: an empty snapshot
  std::string ad;
  VarlikId sketch = VARLIK_YOK;
  VarlikId hedef = VARLIK_YOK;
  ParametreHaritasi parametreler;
  // The result node the feature had; features cutting it follow the restored feature's new one.
  VarlikId sonuc = VARLIK_YOK;
  std::vector<KenarIslemKaydi> kenarIslemleri;
};

// Empties a result node after a failed build: no body, mesh, lines or points, tiny bounds at the
// origin; announced as a changed body.
void sonucDugumunuBosalt(Sahne& sahne, Dugum& d);

inline constexpr Vec3<float> EKLEME_RENGI{0.62f, 0.72f, 0.85f};
inline constexpr Vec3<float> CIKARMA_RENGI{0.85f, 0.68f, 0.55f};

class PartDesignSistemi : public ZerkaSistemTaban<Feature> {
 public:
  // Rebuilds the features of a sketch whenever the sketch is edited, solved or moved.
  PartDesignSistemi(Cekirdek& cekirdek, Sahne& sahne);
  ~PartDesignSistemi() override;

  // A new feature of the type with the definition's defaults, built at once; 0 when refused.
  VarlikId featureEkle(const std::string& tip, VarlikId sketch, VarlikId hedef);
  void featureOlustur(Feature& f) override;
  // Run by featureSil before anything is removed: a removing feature shows its target again
  // unless another feature still cuts it.
  virtual void silmeOncesi(Feature& f);

  Feature* featureBul(VarlikId id);
  void featureSil(VarlikId id);
  void parametreAyarla(VarlikId id, const std::string& anahtar, double deger);
  void parametreleriAyarla(VarlikId id, const ParametreHaritasi& harita);
  // Moves the feature to another sketch and target without rebuilding it (the caller rebuilds): a
  // target it leaves is shown again unless another feature still cuts it.
  void baglantilariAyarla(VarlikId id, VarlikId sketch, VarlikId hedef);
  // One value changed as an undoable edit: rebuilt now, undone as a whole map.
  void parametreDuzenle(VarlikId id, const std::string& anahtar, double deger);

  // Rounds (yuvarlat) or chamfers the edges of the feature's result body, given by their numbers on
  // it, and records the operation on the feature so that every later build applies it again.
  // False, with nothing changed, when the feature has no result body or the kernel refuses.
  bool kenarIslemiEkle(VarlikId id, bool yuvarlat, double deger, const std::vector<int32_t>& kenarlar);
  // Replaces the feature's fillets and chamfers and rebuilds it (undo and redo of the above).
  void kenarIslemleriAyarla(VarlikId id, std::vector<KenarIslemKaydi> liste);

  // Changes the value of the feature's fillet or chamfer number `sira`, or removes it, as one
  // undoable step ("Kenar Yuvarlat" or "Pah"); the feature is rebuilt. False, with nothing changed,
  // for no such operation, a value that is not a positive number, or the value it has.
  bool kenarIslemiDegerAyarla(VarlikId id, size_t sira, double deger);
  bool kenarIslemiSil(VarlikId id, size_t sira);

  FeatureAnlik anlikGoruntu(VarlikId id);
  bool geriYukle(const FeatureAnlik& anlik, VarlikId id);
  bool onayla(VarlikId id);
  bool bekleyenMi(VarlikId id) const { return id == sonFeature; }

  // The feature whose result node is `dugum`, or 0.
  VarlikId sonucSahibi(VarlikId dugum);
  // Whether `hedef` may be cut by the feature: a node with a valid body that is neither the
  // feature's own result nor a result built on it.
  bool hedefUygunMu(VarlikId feature, VarlikId hedef);
  // A feature read from a document file, under a new id, with the result node it had (already in
  // the scene), its failure text and its fillets and chamfers; built again only when it has no
  // result node. 0 for an unknown type.
  VarlikId belgedenEkle(const FeatureAnlik& anlik, const std::string& hata);
  // After a document of the older kind is read: features whose sketch has curves but whose saved
  // result has none (a solid made from chords) are built again, with their dependants, so that they
  // get the sketch's curves back. A feature saved with a failure keeps its saved result, and so does
  // one whose result has curved faces already (a fillet on it would be lost).
  void egriliSonuclariYenile(const std::vector<VarlikId>& okunanlar);

  // Rebuilds the profile features whose sketch is `varlik` or stands on it and whose last build read
  // the sketch otherwise than it is now (its geometry, values or support placement), in creation
  // order; features waiting in a recompute pass are left to it. Run on the sketch's events: the
  // sketch editor's in-place edit (ParametreDegisti), a recompute pass's solve (SketchCozuldu) and
  // a moved support (DonusumDegisti).
  void sketchDegisti(VarlikId varlik);

  // The names of the failed features of the part whose body node `dugum` is: a failed
  // shape-design element whose node it stands on first, then those it is built from (its own
  // feature and the ones below it) and those meant to cut one of their bodies, in creation order;
  // empty when every one built.
  std::vector<std::string> basarisizOncekiler(VarlikId dugum);

  // Rebuilds the features cutting the node of a shape-design element whose shape changed (or was
  // emptied by a failed build), in creation order; features waiting in a recompute pass are left
  // to it. Run on the node's BrepDegisti.
  void gsdSonucuDegisti(VarlikId dugum);

  // Features in creation order and the one whose edit window is not confirmed yet.
  const std::vector<VarlikId>& featurelar() const { return featureler; }
  VarlikId bekleyen() const { return sonFeature; }

 private:
  // Whether removing `f`'s result would need `hedef`: the target is f's own result or a result
  // built on it.
  bool kendiSonucuMu(const Feature& f, VarlikId hedef);
  bool hedefGovdeAl(const Feature& f, geometri::BrepGovde& hedef);
  void cikarmaUygula(Feature& f, geometri::BrepGovde arac);
  void sonucUygula(Feature& f, geometri::BrepGovde govde, bool ekleme);
  // Applies the feature's fillets and chamfers in order to its freshly built body, recording for
  // each whether it could be applied and why not.
  void kenarIslemleriniUygula(Feature& f, geometri::BrepGovde& govde);
  // After a failed build: the result node takes the target's current body (a removing feature) or
  // no body, never the one of an earlier build, and the features built on it are rebuilt.
  void basarisizSonucUygula(Feature& f);
  void delikOlustur(Feature& f);
  // A hole moved or turned by an edit (from the values `once`) is tied to the face its axis now
  // enters nearest its start, so that it follows that face when the target is rebuilt.
  void delikBaginiYenile(Feature& f, const ParametreHaritasi& once);
  void profilOlustur(Feature& f);
  // Rebuilds the features that cut the result node of `f`, in creation order.
  void bagimlilariYenile(const Feature& f);
  // After `f` has rebuilt its body from `eski` to `yeni`: a face plane (made on a planar face, named
  // so) lying on a face of `eski` moves along its normal to the face of `yeni` found at the same
  // share of the body's extent, so that the sketches on it, and the pads and pockets made from
  // them, stay on that face. Planes that `f` stands on are left alone. Each move is announced.
  void yuzDuzlemleriniTasi(const Feature& f, const geometri::BrepGovde& eski,
                           const geometri::BrepGovde& yeni);
  // Whether `f`, or a feature whose body it cuts (and so on down), is made from a sketch on `duzlem`.
  bool duzlemUzerindeKurulu(const Feature& f, VarlikId duzlem);

  // What a profile feature's last build read of its sketch.
  struct SketchIzi {
    std::vector<double> degerler;   // the sketch's parameters and the support's placement
    std::vector<uint32_t> yapilar;  // kind, construction flag and parameter indices per geometry
  };
  bool sketchIziAl(VarlikId sketch, SketchIzi& iz);
  // Puts the list on the feature, rebuilds it and records the step with the list it had.
  void kenarIslemleriKaydet(Feature& f, std::vector<KenarIslemKaydi> sonra, bool yuvarlat);
  // Records what the feature's build reads of its sketch now.
  void sketchIziKaydet(const Feature& f);

  std::shared_ptr<PartDesignSistemi*> canli_;
  std::unordered_map<VarlikId, SketchIzi> izler_;
  std::vector<VarlikId> yapimda_;
  std::unique_ptr<io::BelgeEki> belgeEki_;
};

}  // namespace zerka::parca

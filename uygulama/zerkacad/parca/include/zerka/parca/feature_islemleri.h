#pragma once
// Undoable add, edit and delete of a part-design feature, named by its entity id only: the system
// restores a removed feature under the same id, so the operations stay valid across any sequence
// of undo and redo.
#include <optional>

#include "zerka/cekirdek/belge_sirasi.h"
#include "zerka/cekirdek/islem.h"
#include "zerka/parca/part_design_sistemi.h"

namespace zerka::parca {

class FeatureDuzenleIslem : public Islem {
 public:
  FeatureDuzenleIslem(PartDesignSistemi* sistem, VarlikId varlik, ParametreHaritasi eski,
                      ParametreHaritasi yeni)
      : sistem(sistem), varlik(varlik), eski(std::move(eski)), yeni(std::move(yeni)) {}
  const char* ad() const override { return "Feature Düzenle"; }
  // The edit is in effect when pushed; later calls are redos.
  void uygula(Cekirdek& cekirdek, OlayGunlugu& olaylar) override;
  void geriAl(Cekirdek& cekirdek, OlayGunlugu& olaylar) override;

  PartDesignSistemi* sistem;
  VarlikId varlik;
  bool ilk = true;
  ParametreHaritasi eski;
  ParametreHaritasi yeni;
  // Set when the edit also moved the feature to another sketch or target: both before and after.
  bool baglantilar = false;
  VarlikId eskiSketch = VARLIK_YOK, eskiHedef = VARLIK_YOK;
  VarlikId yeniSketch = VARLIK_YOK, yeniHedef = VARLIK_YOK;
};

class FeatureEkleIslem : public Islem {
 public:
  FeatureEkleIslem(PartDesignSistemi* sistem, VarlikId varlik) : sistem(sistem), varlik(varlik) {}
  const char* ad() const override { return "Feature Ekle"; }
  // The feature exists when pushed; a redo restores it from the snapshot of the last undo.
  void uygula(Cekirdek& cekirdek, OlayGunlugu& olaylar) override;
  void geriAl(Cekirdek& cekirdek, OlayGunlugu& olaylar) override;

  PartDesignSistemi* sistem;
  VarlikId varlik;
  bool ilk = true;
  FeatureAnlik anlik;
};

class FeatureSilIslem : public Islem {
 public:
  FeatureSilIslem(PartDesignSistemi* sistem, VarlikId varlik) : sistem(sistem), varlik(varlik) {}
  const char* ad() const override { return "Feature Sil"; }
  void uygula(Cekirdek& cekirdek, OlayGunlugu& olaylar) override;
  void geriAl(Cekirdek& cekirdek, OlayGunlugu& olaylar) override;

  PartDesignSistemi* sistem;
  VarlikId varlik;
  FeatureAnlik anlik;
  // The feature's place in a loaded document's order, given back on undo.
  std::optional<SiraBilesen> sira;
};

// Fillets and chamfers recorded on features' bodies by one apply: the lists before and after, per
// feature. Applied when pushed; undo and redo put a list back and rebuild the feature.
class KenarIslemleriIslem : public Islem {
 public:
  struct Degisim {
    VarlikId varlik = VARLIK_YOK;
    std::vector<KenarIslemKaydi> once, sonra;
  };
  KenarIslemleriIslem(PartDesignSistemi* sistem, bool yuvarlat, std::vector<Degisim> degisimler)
      : sistem(sistem), yuvarlat(yuvarlat), degisimler(std::move(degisimler)) {}
  const char* ad() const override { return yuvarlat ? "Kenar Yuvarlat" : "Pah"; }
  void uygula(Cekirdek& cekirdek, OlayGunlugu& olaylar) override;
  void geriAl(Cekirdek& cekirdek, OlayGunlugu& olaylar) override;

  PartDesignSistemi* sistem;
  bool yuvarlat;
  bool ilk = true;
  std::vector<Degisim> degisimler;
};

}  // namespace zerka::parca

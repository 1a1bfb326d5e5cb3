#pragma once
// Document object and view provider of a sketch: owns the sketch data and its support plane.
#include "zerka/cekirdek/dokuman_nesnesi.h"
#include "zerka/eskiz/eskiz_veri.h"

namespace zerka {

class SketchNesnesi : public DokumanNesnesi {
 public:
  SketchNesnesi(VarlikId varlik, Dunya* dunya, VarlikId duzlem)
      : DokumanNesnesi(varlik), dunya(dunya), duzlem_(duzlem) {}
  const char* tipAdi() const override { return "Sketch"; }
  std::string ad() const override;
  void adAyarla(const std::string& yeniAd) override;
  std::vector<Ozellik> ozellikler(Dunya& d) override;
  // Solves the sketch and announces the remaining degrees of freedom.
  void hesapla(Dunya& d, OlayGunlugu& olaylar) override;
  std::vector<VarlikId> bagimliliklar() const override {
    if (duzlem_ == VARLIK_YOK) return {};
    return {duzlem_};
  }

  VarlikId duzlem() const { return duzlem_; }
  eskiz::EskizVeri& eskiz() { return eskiz_; }
  const eskiz::EskizVeri& eskiz() const { return eskiz_; }

  Dunya* dunya;

 private:
  VarlikId duzlem_;
  eskiz::EskizVeri eskiz_;
};

class SketchGorunum : public GorunumSaglayici {
 public:
  SketchGorunum(VarlikId varlik, Dunya* dunya) : GorunumSaglayici(varlik), dunya(dunya) {}
  bool gorunur() const override;
  void gorunurAyarla(bool acik) override;
  const char* simge() const override { return "\u2610"; }
  bool renkGoster() const override { return true; }
  Vec3<float> renk() const override;
  uint8_t agacTuru() const override { return 2; }
  std::string ozet(Dunya& d) const override;
  void rozetler(Dunya& d, std::vector<ui::AgacRozeti>& liste) const override;

  Dunya* dunya;
};

// The sketch data of the entity's document object, or null when it is not a sketch.
eskiz::EskizVeri* eskizBul(Dunya& dunya, VarlikId id);

}  // namespace zerka

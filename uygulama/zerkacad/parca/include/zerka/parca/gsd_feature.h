#pragma once
// Document object and view provider of one shape-design element. The geometry lives on a scene
// node of kind 12 (wire) or 13 (surface) that the shape-design system makes on the first
// successful build.
#include <string>
#include <vector>

#include "zerka/cekirdek/dokuman_nesnesi.h"
#include "zerka/parca/gsd_tanim.h"

namespace zerka::gsd {

class GsdSistemi;

class GsdFeature : public DokumanNesnesi {
 public:
  GsdFeature(VarlikId varlik, GsdSistemi* sistem, std::string tip)
      : DokumanNesnesi(varlik), sistem(sistem), tip_(std::move(tip)) {}

  const char* tipAdi() const override { return "GSD"; }
  std::string ad() const override { return ad_; }
  // The node keeps the name it was given when it was made.
  void adAyarla(const std::string& yeniAd) override { ad_ = yeniAd; }
  // One read-only row "Tür" with the type key; parameters are edited in the element window.
  std::vector<Ozellik> ozellikler(Dunya& dunya) override;
  void hesapla(Dunya& dunya, OlayGunlugu& olaylar) override;
  std::vector<VarlikId> bagimliliklar() const override {
    if (sketch_ == VARLIK_YOK) return {};
    return {sketch_};
  }

  double parametre(const std::string& anahtar, double varsayilan) const {
    return parca::parametreOku(parametreler_, anahtar, varsayilan);
  }
  void parametreAyarla(const std::string& anahtar, double deger) { parametreler_[anahtar] = deger; }
  const std::string& tip() const { return tip_; }
  VarlikId sketch() const { return sketch_; }
  void sketchAyarla(VarlikId id) { sketch_ = id; }
  VarlikId sonuc() const { return sonuc_; }
  void sonucAyarla(VarlikId id) { sonuc_ = id; }
  const std::string& hata() const { return hata_; }
  void hataAyarla(std::string metin) { hata_ = std::move(metin); }
  ParametreHaritasi& parametreler() { return parametreler_; }
  const ParametreHaritasi& parametreler() const { return parametreler_; }

  GsdSistemi* sistem;

 private:
  std::string tip_;
  std::string ad_;
  VarlikId sketch_ = VARLIK_YOK;
  VarlikId sonuc_ = VARLIK_YOK;
  std::string hata_;
  ParametreHaritasi parametreler_;
};

// The element whose node is `dugum` when its last build failed; null for any other node.
const GsdFeature* basarisizOge(Dunya& dunya, VarlikId dugum);

inline constexpr Vec3<float> TEL_RENGI{0.98f, 0.80f, 0.08f};
inline constexpr Vec3<float> YUZEY_DUGUM_RENGI{0.20f, 0.75f, 0.85f};

class GsdGorunum : public GorunumSaglayici {
 public:
  GsdGorunum(VarlikId varlik, GsdSistemi* sistem, std::string simge, bool tel)
      : GorunumSaglayici(varlik), sistem(sistem), simge_(std::move(simge)), tel_(tel) {}

  bool gorunur() const override;
  void gorunurAyarla(bool acik) override;
  const char* simge() const override { return simge_.c_str(); }
  bool renkGoster() const override { return true; }
  Vec3<float> renk() const override { return tel_ ? TEL_RENGI : Vec3<float>{0.13f, 0.83f, 0.93f}; }
  uint8_t agacTuru() const override { return tel_ ? 5 : 6; }
  uint8_t durum() const override;

  GsdSistemi* sistem;

 private:
  std::string simge_;
  bool tel_;
};

}  // namespace zerka::gsd

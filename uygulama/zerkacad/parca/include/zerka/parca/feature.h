#pragma once
// Document object and view provider of one part-design feature. The geometry lives on a separate
// result node that the part-design system makes and fills.
#include <string>
#include <vector>

#include "zerka/cekirdek/dokuman_nesnesi.h"
#include "zerka/geometri/kenar_izi.h"
#include "zerka/parca/feature_tanim.h"

namespace zerka::parca {

class PartDesignSistemi;

// A fillet or chamfer applied to the feature's body: applied again after every build of the
// feature on the edges found again by their signatures. When they cannot be found, or the kernel
// refuses it, it stays in the list with the reason and the body is left without it.
struct KenarIslemKaydi {
  bool yuvarlat = true;  // fillet (radius), else chamfer (distance)
  double deger = 0.0;
  std::vector<geometri::KenarIzi> izler;
  std::string hata;  // empty when the last build applied it
};

class Feature : public DokumanNesnesi {
 public:
  Feature(VarlikId varlik, PartDesignSistemi* sistem, std::string tip)
      : DokumanNesnesi(varlik), sistem(sistem), tip_(std::move(tip)) {}

  const char* tipAdi() const override { return "Feature"; }
  std::string ad() const override { return ad_; }
  void adAyarla(const std::string& yeniAd) override { ad_ = yeniAd; }
  // "Tip" and one row per definition parameter; a row edit rebuilds through the undo stack.
  std::vector<Ozellik> ozellikler(Dunya& dunya) override;
  void hesapla(Dunya& dunya, OlayGunlugu& olaylar) override;
  // The sketch and the target body: a removing feature is rebuilt after what it cuts.
  std::vector<VarlikId> bagimliliklar() const override;

  double parametre(const std::string& anahtar, double varsayilan) const {
    return parametreOku(parametreler_, anahtar, varsayilan);
  }
  void parametreAyarla(const std::string& anahtar, double deger) { parametreler_[anahtar] = deger; }
  const std::string& hata() const { return hata_; }
  void hataAyarla(std::string metin) { hata_ = std::move(metin); }
  VarlikId hedef() const { return hedef_; }
  void hedefAyarla(VarlikId id) { hedef_ = id; }
  VarlikId sketch() const { return sketch_; }
  void sketchAyarla(VarlikId id) { sketch_ = id; }
  VarlikId sonuc() const { return sonuc_; }
  void sonucAyarla(VarlikId id) { sonuc_ = id; }
  const std::string& tip() const { return tip_; }
  ParametreHaritasi& parametreler() { return parametreler_; }
  const ParametreHaritasi& parametreler() const { return parametreler_; }
  std::vector<KenarIslemKaydi>& kenarIslemleri() { return kenarIslemleri_; }
  const std::vector<KenarIslemKaydi>& kenarIslemleri() const { return kenarIslemleri_; }
  // Whether a recorded fillet or chamfer could not be applied by the last build.
  bool kenarIslemiBasarisiz() const;

  PartDesignSistemi* sistem;

 private:
  std::string tip_;
  std::string ad_;
  VarlikId sketch_ = VARLIK_YOK;
  VarlikId sonuc_ = VARLIK_YOK;
  VarlikId hedef_ = VARLIK_YOK;
  std::string hata_;
  ParametreHaritasi parametreler_;
  std::vector<KenarIslemKaydi> kenarIslemleri_;
};

// "Kenar Yuvarlat R1" or "Pah 0.5", the name of a recorded edge operation.
std::string kenarIslemAdi(const KenarIslemKaydi& k);
// The fillets and chamfers of the feature that the last build could not apply, one line each,
// "<name>: <reason>"; empty when there are none.
std::string kenarIslemHatalari(const Feature& f);

class FeatureGorunum : public GorunumSaglayici {
 public:
  FeatureGorunum(VarlikId varlik, PartDesignSistemi* sistem, std::string simge)
      : GorunumSaglayici(varlik), sistem(sistem), simge_(std::move(simge)) {}

  // The result node's flag; true while there is none.
  bool gorunur() const override;
  void gorunurAyarla(bool acik) override;
  const char* simge() const override { return simge_.c_str(); }
  bool renkGoster() const override { return true; }
  Vec3<float> renk() const override { return {0.55f, 0.7f, 0.95f}; }
  uint8_t agacTuru() const override { return 3; }
  // 3 (error) while the feature's build failed or one of its fillets or chamfers is not applied.
  uint8_t durum() const override;
  // The first real parameter with its unit, "%.4g %s".
  std::string ozet(Dunya& dunya) const override;
  // One badge per fillet or chamfer of the feature, red while it is not applied.
  void rozetler(Dunya& dunya, std::vector<ui::AgacRozeti>& liste) const override;

  PartDesignSistemi* sistem;

 private:
  std::string simge_;
};

}  // namespace zerka::parca

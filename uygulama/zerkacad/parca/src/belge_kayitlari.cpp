// Feature and shape-design element records of the document file.
#include "zerka/parca/belge_kayitlari.h"

#include <cmath>

#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/parca/gsd_sistemi.h"
#include "zerka/parca/part_design_sistemi.h"

namespace zerka::parca {

namespace {

constexpr size_t PARAMETRE_EN_AZ = 4 + 8;

void parametreleriYaz(io::Yazici& y, const ParametreHaritasi& p) {
  y.yaz<uint32_t>(static_cast<uint32_t>(p.size()));
  for (const auto& [k, v] : p) {
    y.metinYaz(k);
    y.yaz<double>(v);
  }
}

// False when the map is cut short or holds a value that is not a finite number.
bool parametreleriOku(io::Okuyucu& o, ParametreHaritasi& p) {
  const uint32_t n = o.oku<uint32_t>();
  if (o.kesik || o.kalan() / PARAMETRE_EN_AZ < n) return false;
  for (uint32_t i = 0; i < n; ++i) {
    std::string k = o.metinOku();
    const double v = o.oku<double>();
    if (o.kesik || !std::isfinite(v)) return false;
    p[std::move(k)] = v;
  }
  return true;
}

// The payloads of the chunks with this tag, in file order.
template <typename F>
void herChunk(const io::HazirYukleme& hazir, uint32_t etiket, F&& f) {
  for (const io::EkChunk& c : hazir.ekler)
    if (c.etiket == etiket) f(c.yuk);
}

class FeatureBelgeEki : public io::BelgeEki {
 public:
  explicit FeatureBelgeEki(PartDesignSistemi* s) : sistem_(s) { sistem_->sahne->belgeEkiKaydet(this); }
  ~FeatureBelgeEki() override { sistem_->sahne->belgeEkiBirak(this); }

  void belgeyeYaz(io::ZerkaBelge& belge) override {
    io::Yazici y;
    y.yaz<uint32_t>(static_cast<uint32_t>(sistem_->featurelar().size()));
    for (const VarlikId id : sistem_->featurelar()) {
      const Feature* f = sistem_->featureBul(id);
      y.yaz<uint32_t>(id);
      y.metinYaz(f ? f->tip() : std::string());
      y.metinYaz(f ? f->ad() : std::string());
      y.yaz<uint32_t>(f ? f->sketch() : 0);
      y.yaz<uint32_t>(f ? f->hedef() : 0);
      y.yaz<uint32_t>(f ? f->sonuc() : 0);
      y.metinYaz(f ? f->hata() : std::string());
      parametreleriYaz(y, f ? f->parametreler() : ParametreHaritasi{});
    }
    belge.ekler.push_back({FEAT_ETIKETI, std::move(y.tampon)});
  }

  size_t belgedenUygula(const io::HazirYukleme& hazir) override {
    size_t atlanan = 0;
    std::vector<VarlikId> okunanlar;
    herChunk(hazir, FEAT_ETIKETI, [&](const std::string& yuk) {
      io::Okuyucu o(yuk);
      const uint32_t n = o.oku<uint32_t>();
      for (uint32_t i = 0; i < n && !o.kesik; ++i) {
        o.oku<uint32_t>();
        FeatureAnlik a;
        a.tip = o.metinOku();
        a.ad = o.metinOku();
        a.sketch = hazir.esle(o.oku<uint32_t>());
        a.hedef = hazir.esle(o.oku<uint32_t>());
        a.sonuc = hazir.esle(o.oku<uint32_t>());
        const std::string hata = o.metinOku();
        if (!parametreleriOku(o, a.parametreler)) {
          o.kesik = true;
          break;
        }
        const VarlikId id = sistem_->belgedenEkle(a, hata);
        if (id == VARLIK_YOK) {
          gunlukUyari(".zerkacad: feature okunamadı, atlandı ({})", a.ad);
          ++atlanan;
        } else {
          okunanlar.push_back(id);
        }
      }
      if (o.kesik) {
        gunlukUyari(".zerkacad: feature kaydı kesik");
        ++atlanan;
      }
    });
    sistem_->egriliSonuclariYenile(okunanlar);
    return atlanan;
  }

 private:
  PartDesignSistemi* sistem_;
};

class GsdBelgeEki : public io::BelgeEki {
 public:
  explicit GsdBelgeEki(gsd::GsdSistemi* s) : sistem_(s) { sistem_->sahne->belgeEkiKaydet(this); }
  ~GsdBelgeEki() override { sistem_->sahne->belgeEkiBirak(this); }

  void belgeyeYaz(io::ZerkaBelge& belge) override {
    io::Yazici y;
    y.yaz<uint32_t>(sistem_->geometrikSet);
    y.yaz<uint32_t>(static_cast<uint32_t>(sistem_->featurelar().size()));
    for (const VarlikId id : sistem_->featurelar()) {
      const gsd::GsdFeature* f = sistem_->featureBul(id);
      const Dugum* d = sistem_->dugumBul(id);
      y.yaz<uint32_t>(id);
      y.metinYaz(f ? f->tip() : std::string());
      y.metinYaz(f ? f->ad() : std::string());
      y.yaz<uint32_t>(f ? f->sketch() : 0);
      y.yaz<uint8_t>(d && !d->gorunur ? 0 : 1);
      parametreleriYaz(y, f ? f->parametreler() : ParametreHaritasi{});
    }
    belge.ekler.push_back({GSDE_ETIKETI, std::move(y.tampon)});
  }

  size_t belgedenUygula(const io::HazirYukleme& hazir) override {
    size_t atlanan = 0;
    herChunk(hazir, GSDE_ETIKETI, [&](const std::string& yuk) {
      io::Okuyucu o(yuk);
      // The loaded set group takes the elements when this scene has none alive.
      const VarlikId set = hazir.esle(o.oku<uint32_t>());
      if (set != VARLIK_YOK &&
          (sistem_->geometrikSet == VARLIK_YOK || !sistem_->cekirdek->dunya().yasiyor(sistem_->geometrikSet)))
        sistem_->geometrikSet = set;
      const uint32_t n = o.oku<uint32_t>();
      for (uint32_t i = 0; i < n && !o.kesik; ++i) {
        o.oku<uint32_t>();
        const std::string tip = o.metinOku();
        const std::string ad = o.metinOku();
        const VarlikId sketch = hazir.esle(o.oku<uint32_t>());
        const bool gorunur = o.oku<uint8_t>() != 0;
        ParametreHaritasi p;
        if (!parametreleriOku(o, p)) {
          o.kesik = true;
          break;
        }
        if (sistem_->belgedenEkle(tip, ad, sketch, p, gorunur) == VARLIK_YOK) {
          gunlukUyari(".zerkacad: GSD öğesi okunamadı, atlandı ({})", ad);
          ++atlanan;
        }
      }
      if (o.kesik) {
        gunlukUyari(".zerkacad: GSD kaydı kesik");
        ++atlanan;
      }
    });
    return atlanan;
  }

 private:
  gsd::GsdSistemi* sistem_;
};

}  // namespace

std::unique_ptr<io::BelgeEki> featureBelgeEkiKur(PartDesignSistemi* sistem) {
  return std::make_unique<FeatureBelgeEki>(sistem);
}

std::unique_ptr<io::BelgeEki> gsdBelgeEkiKur(gsd::GsdSistemi* sistem) {
  return std::make_unique<GsdBelgeEki>(sistem);
}

}  // namespace zerka::parca

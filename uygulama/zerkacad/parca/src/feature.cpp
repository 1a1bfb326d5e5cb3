/*
 * Supplies what a part feature shows and depends on: its property rows, its list of dependencies,
 * the texts for its edge operations, and its entry in the tree. Rebuilding and parameter edits are
 * handed to the PartDesignSistemi. The view methods hold only a system pointer and an id and look
 * the feature up on each call, so a feature that is gone yields a default instead of a dangling
 * read.
 */
#include "zerka/parca/feature.h"

#include <cstdio>

#include "zerka/belge/sahne.h"
#include "zerka/parca/part_design_sistemi.h"

namespace zerka::parca {

std::vector<Ozellik> Feature::ozellikler(Dunya&) {
  std::vector<Ozellik> satirlar;
  // The type row is read-only: its setter ignores the text. The getter owns a copy of tip_, so it
  // does not point back into the feature.
  satirlar.push_back(ozellikMetin(
      "Tip", [t = tip_] { return t; }, [](const std::string&) {}));
  const FeatureTanim* tanim = featureTanimBul(tip_);
  if (!tanim) return satirlar;
  // Rows reach the feature through its system and id, so a row outliving the feature reads 0 and
  // writes nothing.
  PartDesignSistemi* s = sistem;
  const VarlikId id = varlik_;
  for (const ParametreTanim& p : tanim->parametreler) {
    // Both row kinds read through this one lambda. Parameters are stored as doubles, so a flag is
    // written as 1.0 or 0.0 and reads as on above 0.5.
    auto oku = [s, id, k = p.anahtar] {
      const Feature* f = s ? s->featureBul(id) : nullptr;
      return f ? f->parametre(k, 0.0) : 0.0;
    };
    if (p.tur == Bayrak) {
      satirlar.push_back(ozellikBool(
          p.etiket, [oku] { return oku() > 0.5; },
          [s, id, k = p.anahtar](bool b) {
            if (s) s->parametreDuzenle(id, k, b ? 1.0 : 0.0);
          }));
    } else {
      satirlar.push_back(ozellikSayi(p.etiket, oku, [s, id, k = p.anahtar](double v) {
        if (s) s->parametreDuzenle(id, k, v);
      }));
    }
  }
  return satirlar;
}

void Feature::hesapla(Dunya&, OlayGunlugu&) {
  if (sistem) sistem->featureOlustur(*this);
}

// Lists the sketch, then the target, then the feature that owns the target. The owner is left out
// when it is this feature itself, which would otherwise depend on itself. Unset links add nothing.
std::vector<VarlikId> Feature::bagimliliklar() const {
  std::vector<VarlikId> b;
  if (sketch_ != VARLIK_YOK) b.push_back(sketch_);
  if (hedef_ != VARLIK_YOK) {
    b.push_back(hedef_);
    // A target made by another feature is rebuilt with that feature first.
    if (sistem)
      if (const VarlikId sahip = sistem->sonucSahibi(hedef_); sahip != VARLIK_YOK && sahip != varlik_)
        b.push_back(sahip);
  }
  return b;
}

namespace {

// Goes from feature id to feature to result id to scene node. Null when a link of that path is
// missing, for instance before the first successful build.
Dugum* sonucDugumu(PartDesignSistemi* sistem, VarlikId varlik) {
  if (!sistem) return nullptr;
  const Feature* f = sistem->featureBul(varlik);
  if (!f || f->sonuc() == VARLIK_YOK) return nullptr;
  return sistem->sahne->dugum(f->sonuc());
}

}  // namespace

bool FeatureGorunum::gorunur() const {
  const Dugum* d = sonucDugumu(sistem, varlik);
  // Without a result node there is no flag to read, so the entry counts as visible.
  return d ? d->gorunur : true;
}

void FeatureGorunum::gorunurAyarla(bool acik) {
  if (Dugum* d = sonucDugumu(sistem, varlik)) d->gorunur = acik;
}

bool Feature::kenarIslemiBasarisiz() const {
  for (const KenarIslemKaydi& k : kenarIslemleri_)
    if (!k.hata.empty()) return true;
  return false;
}

std::string kenarIslemAdi(const KenarIslemKaydi& k) {
  char tampon[48];
  // At most four significant digits: a round of 12.3456 gives "Kenar Yuvarlat R12.35", a chamfer
  // of 2 gives "Pah 2".
  std::snprintf(tampon, sizeof tampon, k.yuvarlat ? "Kenar Yuvarlat R%.4g" : "Pah %.4g", k.deger);
  return tampon;
}

std::string kenarIslemHatalari(const Feature& f) {
  std::string metin;
  // The separator goes before each entry except the first, so the text has no trailing newline.
  for (const KenarIslemKaydi& k : f.kenarIslemleri())
    if (!k.hata.empty()) metin += (metin.empty() ? "" : "\n") + kenarIslemAdi(k) + ": " + k.hata;
  return metin;
}

uint8_t FeatureGorunum::durum() const {
  const Feature* f = sistem ? sistem->featureBul(varlik) : nullptr;
  // A feature whose own build succeeded still reports 3 when one of its edge operations failed.
  return f && (!f->hata().empty() || f->kenarIslemiBasarisiz()) ? 3 : 0;
}

void FeatureGorunum::rozetler(Dunya&, std::vector<ui::AgacRozeti>& liste) const {
  const Feature* f = sistem ? sistem->featureBul(varlik) : nullptr;
  if (!f) return;
  for (const KenarIslemKaydi& k : f->kenarIslemleri()) {
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, k.yuvarlat ? "R%.4g" : "C%.4g", k.deger);
    ui::AgacRozeti r;
    r.metin = k.hata.empty() ? tampon : std::string("\u26A0 ") + tampon;
    // Four colour bytes packed from the lowest up: 110, 200, 255, 255 for a good operation and
    // 255, 90, 80, 255 for a failed one.
    r.renk = k.hata.empty() ? (110u | 200u << 8 | 255u << 16 | 255u << 24)
                            : (255u | 90u << 8 | 80u << 16 | 255u << 24);
    r.nabiz = !k.hata.empty();
    liste.push_back(std::move(r));
  }
}

std::string FeatureGorunum::ozet(Dunya&) const {
  const Feature* f = sistem ? sistem->featureBul(varlik) : nullptr;
  const FeatureTanim* tanim = f ? featureTanimBul(f->tip()) : nullptr;
  if (!tanim) return {};
  // A hole is known by its diameter; its position leads its parameter list but says little.
  if (f->tip() == "hole") {
    char tampon[56];
    std::snprintf(tampon, sizeof tampon, "\u00D8%.4g mm", f->parametre("cap", 0.0));
    return tampon;
  }
  for (const ParametreTanim& p : tanim->parametreler) {
    // The first numeric row in table order speaks for the feature, so reordering a definition
    // changes this text. A pad with uzunluk 10 gives "10 mm".
    if (p.tur != Sayi) continue;
    char tampon[56];
    std::snprintf(tampon, sizeof tampon, "%.4g %s", f->parametre(p.anahtar, 0.0), p.birim.c_str());
    // An empty unit leaves the format's blank at the end, which is trimmed here.
    std::string s = tampon;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  return {};
}

}  // namespace zerka::parca

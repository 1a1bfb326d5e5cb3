#include "zerka/belge/grup_nesnesi.h"

#include <algorithm>

#include "zerka/belge/dugum.h"
#include "zerka/cekirdek/bilesenler.h"

namespace zerka {

std::string GrupNesnesi::ad() const {
  const AdBilesen* a = dunya->bul<AdBilesen>(varlik_);
  return a ? a->ad : std::string();
}

void GrupNesnesi::adAyarla(const std::string& yeniAd) { dunya->ekle<AdBilesen>(varlik_, {yeniAd}); }

std::vector<Ozellik> GrupNesnesi::ozellikler(Dunya& dunyaRef) {
  Dunya* w = &dunyaRef;
  const VarlikId id = varlik_;
  std::vector<Ozellik> satirlar;
  satirlar.push_back(ozellikMetin(
      "Ad",
      [w, id]() {
        const AdBilesen* a = w->bul<AdBilesen>(id);
        return a ? a->ad : std::string();
      },
      [w, id](const std::string& s) { w->ekle<AdBilesen>(id, {s}); }));
  satirlar.push_back(ozellikBool(
      "Görünür",
      [w, id]() {
        const GorunurBilesen* g = w->bul<GorunurBilesen>(id);
        return g ? g->gorunur : true;
      },
      [w, id](bool v) { w->ekle<GorunurBilesen>(id, {v}); }));
  return satirlar;
}

bool GrupGorunum::gorunur() const {
  const GorunurBilesen* g = dunya->bul<GorunurBilesen>(varlik);
  return g ? g->gorunur : true;
}

void GrupGorunum::gorunurAyarla(bool acik) { dunya->ekle<GorunurBilesen>(varlik, {acik}); }

const char* GrupGorunum::simge() const {
  const SimgeBilesen* s = dunya->bul<SimgeBilesen>(varlik);
  if (s && !s->simge.empty()) return s->simge.c_str();
  return "\u25A4";
}

const char* ReferansNesnesi::tipAdi() const {
  const Dugum* d = dunya->bul<Dugum>(varlik_);
  if (d && d->tip == dugum_tip::EksenSistemi) return "Eksen Sistemi";
  if (d && d->tip == dugum_tip::Eksen) return "Eksen";
  return "Düzlem";
}

std::string ReferansNesnesi::ad() const {
  const Dugum* d = dunya->bul<Dugum>(varlik_);
  return d ? d->ad : std::string();
}

void ReferansNesnesi::adAyarla(const std::string& yeniAd) {
  if (Dugum* d = dunya->bul<Dugum>(varlik_)) d->ad = yeniAd;
}

std::vector<Ozellik> ReferansNesnesi::ozellikler(Dunya& dunyaRef) {
  std::vector<Ozellik> satirlar;
  if (!dunyaRef.bul<Dugum>(varlik_)) return satirlar;
  Dunya* w = &dunyaRef;
  const VarlikId id = varlik_;
  satirlar.push_back(ozellikBool(
      "Görünür",
      [w, id]() {
        const Dugum* d = w->bul<Dugum>(id);
        return d ? d->gorunur : false;
      },
      [w, id](bool v) {
        if (Dugum* d = w->bul<Dugum>(id)) d->gorunur = v;
      }));
  satirlar.push_back(ozellikVec3(
      "Renk",
      [w, id]() {
        const Dugum* d = w->bul<Dugum>(id);
        return d ? d->renk : Vec3<float>{0.0f, 0.0f, 0.0f};
      },
      [w, id](Vec3<float> v) {
        if (Dugum* d = w->bul<Dugum>(id)) d->renk = v;
      }));
  satirlar.push_back(ozellikSayi(
      "Boyut Katsayısı",
      [w, id]() -> double {
        const Dugum* d = w->bul<Dugum>(id);
        return d ? d->boyutCarpani : 1.0;
      },
      [w, id](double v) {
        if (Dugum* d = w->bul<Dugum>(id)) d->boyutCarpani = std::clamp(static_cast<float>(v), 0.1f, 5.0f);
      }));
  return satirlar;
}

bool ReferansGorunum::gorunur() const {
  const Dugum* d = dunya->bul<Dugum>(varlik);
  return d ? d->gorunur : false;
}

void ReferansGorunum::gorunurAyarla(bool acik) {
  if (Dugum* d = dunya->bul<Dugum>(varlik)) d->gorunur = acik;
}

const char* ReferansGorunum::simge() const {
  const Dugum* d = dunya->bul<Dugum>(varlik);
  if (d && d->tip == dugum_tip::EksenSistemi) return "\u271B";
  if (d && d->tip == dugum_tip::Eksen) return "\u22A5";
  return "\u25F1";
}

Vec3<float> ReferansGorunum::renk() const {
  const Dugum* d = dunya->bul<Dugum>(varlik);
  return d ? d->renk : Vec3<float>{0.6f, 0.6f, 0.6f};
}

}  // namespace zerka

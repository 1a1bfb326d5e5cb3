/*
 * Gives groups and reference elements (planes, axes, axis systems) their names, icons, visibility
 * and property rows. A group reads and writes plain components through grupAdi and grupGorunur, so
 * the row and the tree show the same state. A reference element is a node, so its name and
 * visibility go through the shared node helpers and its label and icon depend on the node type.
 */
#include "zerka/belge/grup_nesnesi.h"

#include <algorithm>

#include "dugum_nesnesi.h"
#include "zerka/belge/dugum.h"
#include "zerka/cekirdek/bilesenler.h"

namespace zerka {

namespace {

// A group keeps its name and visibility in plain components; visible when it has none.
std::string grupAdi(Dunya& dunya, VarlikId id) {
  // A group without a name component reads as an empty name.
  const AdBilesen* a = dunya.bul<AdBilesen>(id);
  return a ? a->ad : std::string();
}

bool grupGorunur(Dunya& dunya, VarlikId id) {
  const GorunurBilesen* g = dunya.bul<GorunurBilesen>(id);
  return g ? g->gorunur : true;
}

}  // namespace

std::string GrupNesnesi::ad() const { return grupAdi(*dunya, varlik_); }

// Written without a lookup first, so a group that has no name component yet can be named too.
void GrupNesnesi::adAyarla(const std::string& yeniAd) { dunya->ekle<AdBilesen>(varlik_, {yeniAd}); }

std::vector<Ozellik> GrupNesnesi::ozellikler(Dunya& dunyaRef) {
  Dunya* w = &dunyaRef;
  const VarlikId id = varlik_;
  std::vector<Ozellik> satirlar;
  satirlar.push_back(ozellikMetin(
      "Ad", [w, id]() { return grupAdi(*w, id); },
      [w, id](const std::string& s) { w->ekle<AdBilesen>(id, {s}); }));
  satirlar.push_back(ozellikBool(
      "Görünür", [w, id]() { return grupGorunur(*w, id); },
      [w, id](bool v) { w->ekle<GorunurBilesen>(id, {v}); }));
  return satirlar;
}

bool GrupGorunum::gorunur() const { return grupGorunur(*dunya, varlik); }

void GrupGorunum::gorunurAyarla(bool acik) { dunya->ekle<GorunurBilesen>(varlik, {acik}); }

const char* GrupGorunum::simge() const {
  const SimgeBilesen* s = dunya->bul<SimgeBilesen>(varlik);
  // The returned pointer refers to the component's own string and lasts only while that string is
  // unchanged. An empty icon counts as none.
  if (s && !s->simge.empty()) return s->simge.c_str();
  return "\u25A4";
}

// The plane is the fallback, so a missing node is also labelled as one. simge below tests the
// types in the same order, and a new reference type needs a branch in both.
const char* ReferansNesnesi::tipAdi() const {
  const Dugum* d = dunya->bul<Dugum>(varlik_);
  if (d && d->tip == dugum_tip::EksenSistemi) return "Eksen Sistemi";
  if (d && d->tip == dugum_tip::Eksen) return "Eksen";
  return "Düzlem";
}

std::string ReferansNesnesi::ad() const { return dugumAdiniOku(*dunya, varlik_); }

void ReferansNesnesi::adAyarla(const std::string& yeniAd) { dugumAdiniYaz(*dunya, varlik_, yeniAd); }

std::vector<Ozellik> ReferansNesnesi::ozellikler(Dunya& dunyaRef) {
  std::vector<Ozellik> satirlar;
  // The node is needed just for this test; the callbacks find it again by id, so no pointer to it
  // is kept.
  if (!dunyaRef.bul<Dugum>(varlik_)) return satirlar;
  Dunya* w = &dunyaRef;
  const VarlikId id = varlik_;
  satirlar.push_back(dugumGorunurSatiri(dunyaRef, id));
  satirlar.push_back(ozellikVec3(
      "Renk",
      [w, id]() {
        const Dugum* d = w->bul<Dugum>(id);
        return d ? d->renk : Vec3<float>{0.0f, 0.0f, 0.0f};
      },
      [w, id](Vec3<float> v) {
        // Stores the colour without setting kirli.
        if (Dugum* d = w->bul<Dugum>(id)) d->renk = v;
      }));
  satirlar.push_back(ozellikSayi(
      "Boyut Katsayısı",
      [w, id]() -> double {
        const Dugum* d = w->bul<Dugum>(id);
        return d ? d->boyutCarpani : 1.0;
      },
      [w, id](double v) {
        // The size factor is limited to 0.1 to 5, so entering 8 stores 5 and entering 0 stores
        // 0.1, which keeps the element from shrinking to nothing.
        if (Dugum* d = w->bul<Dugum>(id)) d->boyutCarpani = std::clamp(static_cast<float>(v), 0.1f, 5.0f);
      }));
  return satirlar;
}

bool ReferansGorunum::gorunur() const { return dugumGorunurMu(*dunya, varlik); }

void ReferansGorunum::gorunurAyarla(bool acik) { dugumGorunurYaz(*dunya, varlik, acik); }

const char* ReferansGorunum::simge() const {
  const Dugum* d = dunya->bul<Dugum>(varlik);
  if (d && d->tip == dugum_tip::EksenSistemi) return "\u271B";
  if (d && d->tip == dugum_tip::Eksen) return "\u22A5";
  return "\u25F1";
}

Vec3<float> ReferansGorunum::renk() const { return dugumRengi(*dunya, varlik, {0.6f, 0.6f, 0.6f}); }

}  // namespace zerka

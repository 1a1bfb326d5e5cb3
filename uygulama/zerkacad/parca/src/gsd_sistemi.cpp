/*
 * Owns the life of GSD elements: creating, restoring, rebuilding, editing and deleting them, and
 * keeping each one's scene node in step. New and restored elements both end in featureOlustur,
 * which checks the numbers, builds the body and updates the node, or empties the node on failure.
 * Events are published after the change they report. An element that fails to build stays in the
 * document with its error text.
 */
#include "zerka/parca/gsd_sistemi.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/cekirdek/olay_turleri.h"
#include "zerka/parca/belge_kayitlari.h"
#include "zerka/parca/gsd_insa.h"
#include "zerka/parca/part_design_sistemi.h"
#include "zerka/parca/sketch_takibi.h"

namespace zerka::gsd {

GsdSistemi::GsdSistemi(Cekirdek& cekirdek, Sahne& sahne)
    : ZerkaSistemTaban<GsdFeature>(cekirdek, sahne),
      canli_(parca::sketchTakibiKur(this)),
      belgeEki_(parca::gsdBelgeEkiKur(this)) {}

// Clears the pointer behind canli_, so code that reaches the system through it finds null once the
// system is gone.
GsdSistemi::~GsdSistemi() { *canli_ = nullptr; }

// Null for an unknown id and also for an object of another kind, since the cast is checked.
GsdFeature* GsdSistemi::featureBul(VarlikId id) {
  return dynamic_cast<GsdFeature*>(nesneBul(cekirdek->dunya(), id));
}

Dugum* GsdSistemi::dugumBul(VarlikId id) {
  const GsdFeature* f = featureBul(id);
  if (!f || f->sonuc() == VARLIK_YOK) return nullptr;
  return sahne->dugum(f->sonuc());
}

VarlikId GsdSistemi::featureEkle(const std::string& tip, VarlikId sketch) {
  const FeatureTanim* t = gsdTanimBul(tip);
  // Type and sketch are checked before an entity is created, so a refused call leaves nothing
  // behind.
  if (!t) return VARLIK_YOK;
  const bool tel = telMi(*t);
  if (!tel && sketch == VARLIK_YOK) {
    gunlukUyari("Yüzey için aktif sketch gerekli");
    return VARLIK_YOK;
  }
  Dunya& dunya = cekirdek->dunya();
  const VarlikId id = dunya.olustur();
  auto yeni = std::make_unique<GsdFeature>(id, this, tip);
  yeni->adAyarla(t->ad);
  if (!tel) yeni->sketchAyarla(sketch);
  for (const ParametreTanim& p : t->parametreler) {
    // A point's definition keeps its default x, y and z in varsayilan, enAz and enCok. The line's
    // "b" with 10, 0, 0 is stored as bx = 10, by = 0, bz = 0.
    if (p.tur == parca::Nokta) {
      yeni->parametreAyarla(p.anahtar + "x", p.varsayilan);
      yeni->parametreAyarla(p.anahtar + "y", p.enAz);
      yeni->parametreAyarla(p.anahtar + "z", p.enCok);
    } else {
      yeni->parametreAyarla(p.anahtar, p.varsayilan);
    }
  }
  // The world takes ownership here; f is a borrowed pointer, valid while the entity lives.
  auto* f = static_cast<GsdFeature*>(dunya.nesneEkle(std::move(yeni)));
  dunya.ekle<std::unique_ptr<GorunumSaglayici>>(id, std::make_unique<GsdGorunum>(id, this, t->simge, tel));
  featureler.push_back(id);
  sonFeature = id;
  // The first build runs before the event, so listeners already find the result or the error. A
  // failed build still returns the id.
  featureOlustur(*f);
  cekirdek->olaylar().yayinla(FeatureEklendi{id}, t->ad.c_str());
  return id;
}

void GsdSistemi::featureOlustur(GsdFeature& f) {
  // A value that is not a number never reaches the kernel.
  f.hataAyarla(parca::sayiOlmayanParametre(f.parametreler()));
  // The line above also cleared any old error, because the check returns an empty text when all
  // values are finite. The error is tested again afterwards since geometriKur may set one.
  if (f.hata().empty()) geometriKur(f);
  if (!f.hata().empty()) basarisizSonucUygula(f);
}

void GsdSistemi::geometriKur(GsdFeature& f) {
  std::string hata;
  geometri::BrepGovde govde = gsdGeometriOlustur(*cekirdek, *sahne, f, hata);
  // Returns before the node is touched; featureOlustur then empties a node left from an earlier
  // build.
  if (!govde.gecerli()) {
    f.hataAyarla(hata.empty() ? "Geometri oluşturulamadı" : hata);
    return;
  }
  const FeatureTanim* t = gsdTanimBul(f.tip());
  const bool tel = !t || telMi(*t);
  // The node is made at the first successful build and reused afterwards, so its id stays the same
  // across edits. If it has been removed from the scene, a new one is made.
  if (!sahne->dugum(f.sonuc())) {
    const VarlikId set = varsayilanSet();
    f.sonucAyarla(sahne->gsdOgesiEkle(tel ? dugum_tip::GsdEgri : dugum_tip::GsdYuzey,
                                      f.ad().empty() ? f.tip() : f.ad(), set,
                                      tel ? TEL_RENGI : YUZEY_DUGUM_RENGI));
  }
  auto paylasilan = std::make_shared<geometri::BrepGovde>(std::move(govde));
  if (!sahne->gsdOgesiGuncelle(f.sonuc(), paylasilan)) {
    f.hataAyarla("Görselleştirme başarısız");
    return;
  }
  if (tel)
    cekirdek->olaylar().yayinla(TelEklendi{f.varlik()});
  else
    cekirdek->olaylar().yayinla(YuzeyEklendi{f.varlik()});
}

void GsdSistemi::basarisizSonucUygula(GsdFeature& f) {
  // The node stays (its place in the tree and its visibility are the element's) but holds no
  // shape: nothing drawn, measured, picked or exported belongs to values that no longer build.
  // The emptied node is announced, so what is built on it is rebuilt and names this element.
  if (Dugum* d = sahne->dugum(f.sonuc())) parca::sonucDugumunuBosalt(*sahne, *d);
}

VarlikId GsdSistemi::belgedenEkle(const std::string& tip, const std::string& ad, VarlikId sketch,
                                  const ParametreHaritasi& parametreler, bool gorunur) {
  // ogeKur dereferences the definition without a check, so its callers must turn away unknown
  // types first.
  if (!gsdTanimBul(tip)) return VARLIK_YOK;
  const VarlikId id = cekirdek->dunya().olustur();
  ogeKur(id, tip, ad, sketch, parametreler, gorunur);
  return id;
}

GsdAnlik GsdSistemi::anlikGoruntu(VarlikId id) {
  const GsdFeature* f = featureBul(id);
  if (!f) return {};
  const Dugum* d = dugumBul(id);
  // With no node there is no visibility to read, and the snapshot records visible.
  return {f->tip(), f->ad(), f->sketch(), f->parametreler(), !d || d->gorunur};
}

bool GsdSistemi::geriYukle(const GsdAnlik& anlik, VarlikId id) {
  if (anlik.tip.empty() || !gsdTanimBul(anlik.tip) || id == VARLIK_YOK || cekirdek->dunya().yasiyor(id))
    return false;
  // Restored under its old id, so other objects that refer to the element by id find it again. The
  // check above refuses an id that is still in use.
  cekirdek->dunya().olusturKimlikle(id);
  ogeKur(id, anlik.tip, anlik.ad, anlik.sketch, anlik.parametreler, anlik.gorunur);
  return true;
}

void GsdSistemi::ogeKur(VarlikId id, const std::string& tip, const std::string& ad, VarlikId sketch,
                        const ParametreHaritasi& parametreler, bool gorunur) {
  const FeatureTanim* t = gsdTanimBul(tip);
  const bool tel = telMi(*t);
  Dunya& dunya = cekirdek->dunya();
  auto yeni = std::make_unique<GsdFeature>(id, this, tip);
  yeni->adAyarla(ad.empty() ? t->ad : ad);
  if (!tel) yeni->sketchAyarla(sketch);
  // Only the given values are stored. Unlike featureEkle, keys absent from the map are not filled
  // with defaults.
  for (const auto& [k, v] : parametreler) yeni->parametreAyarla(k, v);
  auto* f = static_cast<GsdFeature*>(dunya.nesneEkle(std::move(yeni)));
  dunya.ekle<std::unique_ptr<GorunumSaglayici>>(id, std::make_unique<GsdGorunum>(id, this, t->simge, tel));
  featureler.push_back(id);
  featureOlustur(*f);
  // Has to follow the build, since a restored element gets its node only there.
  if (Dugum* d = dugumBul(id)) d->gorunur = gorunur;
  cekirdek->olaylar().yayinla(FeatureEklendi{id}, f->ad().c_str());
}

VarlikId GsdSistemi::varsayilanSet() {
  // The default group is created on first need, and again if the remembered one was deleted.
  if (geometrikSet != VARLIK_YOK && cekirdek->dunya().yasiyor(geometrikSet)) return geometrikSet;
  geometrikSet = sahne->grupEkle(GEOMETRIK_SET_ADI, VARLIK_YOK);
  return geometrikSet;
}

void GsdSistemi::parametreAyarla(VarlikId id, const std::string& anahtar, double deger) {
  GsdFeature* f = featureBul(id);
  if (!f) return;
  // Refused with the message; the value and the result stay as they were.
  if (!std::isfinite(deger)) return f->hataAyarla(parca::sayiDegilMesaji(anahtar));
  f->parametreAyarla(anahtar, deger);
  featureOlustur(*f);
  cekirdek->olaylar().yayinla(FeatureGuncellendi{id});
}

// Replaces the whole map, so a key missing from harita is gone afterwards. Many changed values
// cost one rebuild and one event. A value that is not finite leaves the old map and result in
// place and only sets the error.
void GsdSistemi::parametreleriAyarla(VarlikId id, const ParametreHaritasi& harita) {
  GsdFeature* f = featureBul(id);
  if (!f) return;
  if (std::string m = parca::sayiOlmayanParametre(harita); !m.empty()) return f->hataAyarla(std::move(m));
  f->parametreler() = harita;
  featureOlustur(*f);
  cekirdek->olaylar().yayinla(FeatureGuncellendi{id});
}

bool GsdSistemi::onayla(VarlikId id) {
  const GsdFeature* f = featureBul(id);
  // An element with an error cannot be confirmed and stays as sonFeature.
  if (!f || !f->hata().empty()) return false;
  if (sonFeature == id) sonFeature = VARLIK_YOK;
  return true;
}

void GsdSistemi::featureSil(VarlikId id) {
  GsdFeature* f = featureBul(id);
  if (!f) return;
  // Runs while the element and its node still exist.
  silmeOncesi(*f);
  if (f->sonuc() != VARLIK_YOK && sahne->dugum(f->sonuc())) sahne->sil(f->sonuc());
  // Ends the element's life, so f must not be used from here on. The result node is deleted first
  // because its id is read from f.
  cekirdek->dunya().yokEt(id);
  featureler.erase(std::remove(featureler.begin(), featureler.end(), id), featureler.end());
  if (sonFeature == id) sonFeature = VARLIK_YOK;
  cekirdek->olaylar().yayinla(FeatureSilindi{id});
}

}  // namespace zerka::gsd

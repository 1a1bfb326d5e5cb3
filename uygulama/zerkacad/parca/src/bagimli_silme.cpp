/*
 * Works out everything that has to go when chosen entities are deleted, then carries that deletion
 * out and takes it back. silmePlaniKur grows one set of ids until nothing left in the scene
 * depends on it, then splits the set between the two feature systems and the scene.
 * BagimliSilIslem works from that plan: uygula takes snapshots as it removes, and geriAl needs
 * those snapshots to rebuild in the opposite order, the scene first and the features last.
 */
#include "zerka/parca/bagimli_silme.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "zerka/belge/grup_nesnesi.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/cekirdek.h"

namespace zerka::parca {

namespace {

// The entity and, for a group, everything below it (as the scene's delete takes it).
void altAgac(Dunya& dunya, const std::unordered_map<VarlikId, std::vector<VarlikId>>& cocuklar, VarlikId id,
             std::unordered_set<VarlikId>& kume) {
  // The failed insert also ends the recursion, so an entity reached twice, or a loop in the
  // hierarchy, is walked once.
  if (!kume.insert(id).second || !dynamic_cast<GrupNesnesi*>(nesneBul(dunya, id))) return;
  if (const auto it = cocuklar.find(id); it != cocuklar.end())
    for (const VarlikId c : it->second) altAgac(dunya, cocuklar, c, kume);
}

}  // namespace

SilmePlani silmePlaniKur(Sahne& sahne, PartDesignSistemi* pd, gsd::GsdSistemi* gsd,
                         const std::vector<VarlikId>& istenen) {
  Dunya& dunya = sahne.dunya();
  std::unordered_map<VarlikId, std::vector<VarlikId>> cocuklar;
  auto& hiyerarsi = dunya.depo<HiyerarsiBilesen>();
  for (size_t i = 0; i < hiyerarsi.boyut(); ++i)
    cocuklar[hiyerarsi.yogun()[i].ebeveyn].push_back(hiyerarsi.varliklar()[i]);
  std::unordered_set<VarlikId> kume;
  for (const VarlikId id : istenen)
    if (dunya.yasiyor(id)) altAgac(dunya, cocuklar, id, kume);

  // The owner of a result node goes with its node, and a feature or element takes its node along.
  auto sahipleriKat = [&] {
    if (pd)
      for (const VarlikId id : pd->featurelar())
        if (const Feature* f = pd->featureBul(id)) {
          // The VARLIK_YOK test keeps features without a result from being matched through that
          // shared value.
          if (kume.count(f->sonuc()) && f->sonuc() != VARLIK_YOK) kume.insert(id);
          if (kume.count(id) && f->sonuc() != VARLIK_YOK) kume.insert(f->sonuc());
        }
    if (gsd)
      for (const VarlikId id : gsd->featurelar())
        if (const gsd::GsdFeature* g = gsd->featureBul(id)) {
          if (kume.count(g->sonuc()) && g->sonuc() != VARLIK_YOK) kume.insert(id);
          if (kume.count(id) && g->sonuc() != VARLIK_YOK) kume.insert(g->sonuc());
        }
  };
  sahipleriKat();

  SilmePlani plan;
  // Whatever depends on something that goes, goes too, until nothing more is added.
  auto& nesneler = dunya.depo<std::unique_ptr<DokumanNesnesi>>();
  std::vector<VarlikId> hepsi(nesneler.varliklar().begin(), nesneler.varliklar().end());
  // Sorting by id makes the order of plan.bagimlilar independent of the storage order.
  std::sort(hepsi.begin(), hepsi.end());
  // With sketch S chosen, a feature using S joins in one pass, sahipleriKat adds its result node,
  // and an object depending on that node is caught in the next pass at the latest. A pass that
  // adds nothing ends the loop.
  for (bool eklendi = true; eklendi;) {
    eklendi = false;
    for (const VarlikId id : hepsi) {
      if (kume.count(id)) continue;
      const DokumanNesnesi* n = nesneBul(dunya, id);
      if (!n) continue;
      const std::vector<VarlikId> b = n->bagimliliklar();
      if (std::none_of(b.begin(), b.end(), [&](VarlikId v) { return kume.count(v) != 0; })) continue;
      kume.insert(id);
      // Only names found through a dependency are listed; the chosen entities and those added by
      // sahipleriKat are not.
      plan.bagimlilar.push_back(n->ad());
      eklendi = true;
    }
    sahipleriKat();
  }

  // Ids the two systems remove themselves. They stay out of sahneVarliklari so that the scene's
  // delete does not get them as well.
  std::unordered_set<VarlikId> sistemin;
  if (pd)
    for (const VarlikId id : pd->featurelar())
      if (kume.count(id)) {
        // Keeps the system's own order, which uygula walks backwards and geriAl forwards.
        plan.featurelar.push_back(id);
        sistemin.insert(id);
        sistemin.insert(pd->featureBul(id)->sonuc());
      }
  if (gsd)
    for (const VarlikId id : gsd->featurelar())
      if (kume.count(id)) {
        plan.gsdler.push_back(id);
        sistemin.insert(id);
        sistemin.insert(gsd->featureBul(id)->sonuc());
      }
  std::vector<VarlikId> sirali(kume.begin(), kume.end());
  std::sort(sirali.begin(), sirali.end());
  for (const VarlikId id : sirali)
    if (!sistemin.count(id)) plan.sahneVarliklari.push_back(id);
  return plan;
}

void BagimliSilIslem::uygula(Cekirdek& cekirdek, OlayGunlugu& olaylar) {
  Dunya& dunya = cekirdek.dunya();
  // The order components are copied before any removal, since they are read from entities that are
  // still alive.
  siralar.clear();
  for (const std::vector<VarlikId>* liste : {&plan.featurelar, &plan.gsdler})
    for (const VarlikId id : *liste)
      if (const SiraBilesen* b = dunya.bul<SiraBilesen>(id)) siralar.emplace_back(id, *b);
  // Last made first: nothing is removed while something built on it is still there.
  featureAnliklari.assign(plan.featurelar.size(), {});
  // The test comes before the decrement, so three entries run as 2, 1, 0 and an empty plan runs
  // not at all. Each snapshot is taken before its feature is deleted and keeps the index of its id
  // in the plan.
  for (size_t i = plan.featurelar.size(); i-- > 0;) {
    featureAnliklari[i] = pd->anlikGoruntu(plan.featurelar[i]);
    pd->featureSil(plan.featurelar[i]);
  }
  gsdAnliklari.assign(plan.gsdler.size(), {});
  for (size_t i = plan.gsdler.size(); i-- > 0;) {
    gsdAnliklari[i] = gsd->anlikGoruntu(plan.gsdler[i]);
    gsd->featureSil(plan.gsdler[i]);
  }
  sahneSil.uygula(cekirdek, olaylar);
}

void BagimliSilIslem::geriAl(Cekirdek& cekirdek, OlayGunlugu& olaylar) {
  sahneSil.geriAl(cekirdek, olaylar);
  for (size_t i = 0; i < plan.gsdler.size() && i < gsdAnliklari.size(); ++i)
    gsd->geriYukle(gsdAnliklari[i], plan.gsdler[i]);
  // A restored feature gets a new result node: the features cutting its old one are pointed at it.
  std::unordered_map<VarlikId, VarlikId> yeniSonuc;
  for (size_t i = 0; i < plan.featurelar.size() && i < featureAnliklari.size(); ++i) {
    // A copy, so that the new target id does not alter the stored snapshot.
    FeatureAnlik a = featureAnliklari[i];
    // If the first feature's result was 7 and comes back as 12, a later one with target 7 is
    // restored with target 12. This needs the producer to stand earlier in the plan.
    if (const auto it = yeniSonuc.find(a.hedef); it != yeniSonuc.end()) a.hedef = it->second;
    if (!pd->geriYukle(a, plan.featurelar[i])) continue;
    if (const Feature* f = pd->featureBul(plan.featurelar[i])) yeniSonuc[a.sonuc] = f->sonuc();
  }
  // Features or elements that could not be restored are not alive and get no order component.
  for (const auto& [id, sira] : siralar)
    if (cekirdek.dunya().yasiyor(id)) cekirdek.dunya().ekle<SiraBilesen>(id, sira);
}

}  // namespace zerka::parca

/*
 * Turns the flat set of entities that have a slot in the document object store into a forest of
 * tree nodes. The ids are sorted once, then split into roots and per-parent child lists, and a
 * recursive builder copies each root's subtree to the end of the caller's vector. As the lists are
 * filled in sorted order, siblings need no sort of their own.
 */
#include "zerka/cekirdek/urun_agaci.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "zerka/cekirdek/belge_sirasi.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/dokuman_nesnesi.h"

namespace zerka {

namespace {

using CocukHaritasi = std::unordered_map<VarlikId, std::vector<VarlikId>>;

AgacDugum dugumKur(Depo<std::unique_ptr<DokumanNesnesi>>& nesneler, const CocukHaritasi& cocuklar,
                   VarlikId id) {
  AgacDugum d;
  d.varlik = id;
  // An entity whose slot holds no object still gets a node, only without a name.
  if (auto* p = nesneler.bul(id); p && *p) d.ad = (*p)->ad();
  if (auto it = cocuklar.find(id); it != cocuklar.end()) {
    d.cocuklar.reserve(it->second.size());
    for (const VarlikId c : it->second) d.cocuklar.push_back(dugumKur(nesneler, cocuklar, c));
  }
  return d;
}

}  // namespace

void urunAgaciSaglayici(Cekirdek& cekirdek, std::vector<AgacDugum>& dugumler) {
  Dunya& dunya = cekirdek.dunya();
  auto& nesneler = dunya.depo<std::unique_ptr<DokumanNesnesi>>();
  std::vector<VarlikId> idler(nesneler.varliklar().begin(), nesneler.varliklar().end());
  std::sort(idler.begin(), idler.end(), [&dunya](VarlikId a, VarlikId b) { return siraOnce(dunya, a, b); });

  auto& hiyerarsi = dunya.depo<HiyerarsiBilesen>();
  CocukHaritasi cocuklar;
  std::vector<VarlikId> kokler;
  for (const VarlikId id : idler) {
    const HiyerarsiBilesen* h = hiyerarsi.bul(id);
    if (h && h->ebeveyn != VARLIK_YOK) {
      cocuklar[h->ebeveyn].push_back(id);
    } else {
      kokler.push_back(id);
    }
  }
  // Roots with AgacSonundaBilesen go behind the others; being stable, the partition keeps the
  // sorted order inside both groups.
  std::stable_partition(kokler.begin(), kokler.end(),
                        [&dunya](VarlikId v) { return dunya.bul<AgacSonundaBilesen>(v) == nullptr; });
  // Entities in a parent cycle, or under a parent without a document object, are never reached.
  for (const VarlikId kok : kokler) dugumler.push_back(dugumKur(nesneler, cocuklar, kok));
}

}  // namespace zerka

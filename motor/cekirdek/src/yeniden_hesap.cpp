/*
 * Recomputes the dirty document objects, each dependency before the objects that use it. The
 * dependency lists are read up front, a depth-first walk that stays inside the dirty set turns
 * them into an order, and hesapla runs along that order. The ids handled then leave the set, and
 * one event carries the count.
 */
#include "zerka/cekirdek/yeniden_hesap.h"

#include <cstdio>
#include <memory>

#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/dokuman_nesnesi.h"

namespace zerka {

BagimlilikHaritasi bagimliHaritasi(Cekirdek& cekirdek) {
  auto& depo = cekirdek.dunya().depo<std::unique_ptr<DokumanNesnesi>>();
  BagimlilikHaritasi harita;
  harita.reserve(depo.boyut());
  for (auto [varlik, nesne] : depo)
    if (nesne) harita.emplace(varlik, nesne->bagimliliklar());
  return harita;
}

void yenidenHesapla(KirliKume& kirli, Cekirdek& cekirdek, OlayGunlugu& olaylar) {
  if (kirli.empty()) return;
  const BagimlilikHaritasi harita = bagimliHaritasi(cekirdek);

  // Iterative depth-first walk: 0 unvisited, 1 open, 2 finished.
  std::unordered_map<VarlikId, int> isaret;
  std::vector<VarlikId> sira;
  sira.reserve(kirli.size());
  std::vector<VarlikId> yigin;
  // If A depends on B and both are dirty, the stack grows to A, B and the order becomes B, A,
  // whichever of them the set gives first.
  for (const VarlikId kok : kirli) {
    if (isaret[kok] != 0) continue;
    yigin.clear();
    yigin.push_back(kok);
    while (!yigin.empty()) {
      const VarlikId v = yigin.back();
      int& m = isaret[v];
      if (m == 1) {
        m = 2;
        sira.push_back(v);
        yigin.pop_back();
      } else if (m == 2) {
        // Pushed by two dependents before it was opened: the copy left lower in the stack is
        // dropped.
        yigin.pop_back();
      } else {
        m = 1;
        const auto it = harita.find(v);
        if (it == harita.end()) continue;
        for (const VarlikId d : it->second) {
          if (!kirli.count(d)) continue;
          const int dm = isaret[d];
          if (dm == 1) {
            std::fprintf(stderr, "[recompute] cevrim tespit edildi: varlik %u atlaniyor\n", d);
          } else if (dm == 0) {
            yigin.push_back(d);
          }
        }
      }
    }
  }

  auto& depo = cekirdek.dunya().depo<std::unique_ptr<DokumanNesnesi>>();
  uint32_t sayi = 0;
  for (const VarlikId v : sira) {
    auto* p = depo.bul(v);
    // An id without an object is not counted, yet it leaves the dirty set below.
    if (p && *p) {
      (*p)->hesapla(cekirdek.dunya(), olaylar);
      ++sayi;
    }
  }

  // Only what this pass handled: entities marked while it ran wait for the next pass.
  for (const VarlikId v : sira) kirli.erase(v);

  HesaplamaBitti bitti;
  bitti.sayi = sayi;
  olaylar.yayinla(bitti);
}

}  // namespace zerka

#pragma once
// Recompute of dirty entities, each after the dirty entities it depends on.
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "zerka/cekirdek/dunya.h"

namespace zerka {

class Cekirdek;
class OlayGunlugu;

using KirliKume = std::unordered_set<VarlikId>;
using BagimlilikHaritasi = std::unordered_map<VarlikId, std::vector<VarlikId>>;

// Entity -> what its document object depends on, for every non-null document object.
BagimlilikHaritasi bagimliHaritasi(Cekirdek& cekirdek);

// Recomputes the dirty entities in dependency order, removes the handled ones from the set and
// publishes HesaplamaBitti. Entities marked dirty during the pass stay for the next one. A
// dependency cycle is reported on standard error and its back edge skipped.
void yenidenHesapla(KirliKume& kirli, Cekirdek& cekirdek, OlayGunlugu& olaylar);

}  // namespace zerka

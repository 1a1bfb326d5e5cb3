// Sketch tables read back from a document, checked before they replace the content.
#include <cmath>
#include <limits>
#include <unordered_set>

#include "zerka/eskiz/eskiz_veri.h"

namespace zerka::eskiz {

namespace {

// An index of -1 stands for a parameter the geometry does not use. With 5 parameters, -1 and 0 to
// 4 pass, while -2 and 5 fail.
bool indisUygun(int i, size_t n) { return i == -1 || (i >= 0 && static_cast<size_t>(i) < n); }

bool geometriUygun(const EskizGeometri& g, size_t n) {
  if (g.tip > Elips || g.id == 0) return false;
  for (int i : {g.baslangic.x, g.baslangic.y, g.bitis.x, g.bitis.y, g.merkez.x, g.merkez.y, g.yaricap,
                g.yaricap2, g.donme, g.baslangicAci, g.bitisAci})
    if (!indisUygun(i, n)) return false;
  return true;
}

}  // namespace

// The tables arrive by value and every check runs before the first member is written, so a false
// return leaves the sketch as it was.
bool EskizVeri::tablolariYukle(std::vector<double> parametreler, std::vector<EskizGeometri> geometriler,
                               std::vector<EskizKisit> kisitlar, uint32_t sonrakiGeometriId,
                               uint32_t sonrakiKisitId, const CozumSonucu& sonuc) {
  // The counters are stored as int below, so a larger value would not fit the casts.
  constexpr uint32_t enFazla = static_cast<uint32_t>(std::numeric_limits<int>::max());
  if (sonrakiGeometriId == 0 || sonrakiKisitId == 0 || sonrakiGeometriId > enFazla ||
      sonrakiKisitId > enFazla)
    return false;
  for (double p : parametreler)
    if (!std::isfinite(p)) return false;
  std::unordered_set<uint32_t> geoIdleri;
  // Each id must lie below the next id and occur once; insert reports a repeated id through
  // second. The set filled here is what the constraints are checked against, so geometries come
  // first.
  for (const EskizGeometri& g : geometriler)
    if (!geometriUygun(g, parametreler.size()) || g.id >= sonrakiGeometriId || !geoIdleri.insert(g.id).second)
      return false;
  std::unordered_set<uint32_t> kisitIdleri;
  for (const EskizKisit& k : kisitlar) {
    if (k.tip > Aci || k.id == 0 || k.id >= sonrakiKisitId || !kisitIdleri.insert(k.id).second) return false;
    if (!std::isfinite(k.deger)) return false;
    // A constraint may only name geometries that were loaded with it.
    for (uint32_t e : k.elemanlar)
      if (!geoIdleri.count(e)) return false;
    for (int r : k.roller)
      if (r < Baslangic || r > Merkez) return false;
  }
  parametreler_ = std::move(parametreler);
  geometriler_ = std::move(geometriler);
  kisitlar_ = std::move(kisitlar);
  sonrakiGeometriId_ = static_cast<int>(sonrakiGeometriId);
  sonrakiKisitId_ = static_cast<int>(sonrakiKisitId);
  sonSonuc_ = sonuc;
  return true;
}

}  // namespace zerka::eskiz

#pragma once
// Product-tree snapshot: providers append root nodes built fresh on every request.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zerka/cekirdek/dunya.h"

namespace zerka {

class Cekirdek;

struct AgacDugum {
  std::string ad;
  VarlikId varlik = VARLIK_YOK;  // 0 for nodes that stand for something other than an entity
  uint32_t nesneId = 0;          // id of a non-entity object
  uint8_t tur = 0;               // 0 for entity nodes
  std::vector<AgacDugum> cocuklar;
};

using UrunAgaciSaglayici = std::function<void(Cekirdek&, std::vector<AgacDugum>&)>;

// Contributors to the product tree, called in registration order; each appends, never clears.
class UrunAgaciSaglayicilari {
 public:
  void ekle(UrunAgaciSaglayici saglayici) { saglayicilar_.push_back(std::move(saglayici)); }
  const std::vector<UrunAgaciSaglayici>& saglayicilar() const { return saglayicilar_; }
  std::vector<UrunAgaciSaglayici>& saglayicilar() { return saglayicilar_; }
  auto begin() const { return saglayicilar_.begin(); }
  auto end() const { return saglayicilar_.end(); }
  size_t size() const { return saglayicilar_.size(); }

 private:
  std::vector<UrunAgaciSaglayici> saglayicilar_;
};

// A top-level entity that stands below the document's parts and features whenever it was made: the
// groups of analyses and sections, so that a feature made after an analysis is listed with the
// part's features, not under the analyses. `tur` tells the owner's groups apart whatever they are
// named (0: not told).
struct AgacSonundaBilesen {
  uint8_t tur = 0;
};

// The entity provider: one node per document object, nested by HiyerarsiBilesen, in document
// order; top-level entities with AgacSonundaBilesen after the other top-level ones.
void urunAgaciSaglayici(Cekirdek& cekirdek, std::vector<AgacDugum>& dugumler);

}  // namespace zerka

#pragma once
// The place of an entity in the document's order, the product tree's: by default the order of the
// ids (the order entities are made in). A loaded document gives its entities the order they had
// when it was saved: they all stand at the place of the first id the load made, in their saved
// order, and what is made later stands below them.
#include <cstdint>

#include "zerka/cekirdek/dunya.h"

namespace zerka {

struct SiraBilesen {
  VarlikId yer = VARLIK_YOK;  // the id whose place the entity takes
  uint64_t kayitSirasi = 0;   // its place among those at the same id
};

// Whether `a` stands before `b`.
inline bool siraOnce(Dunya& dunya, VarlikId a, VarlikId b) {
  const SiraBilesen* sa = dunya.bul<SiraBilesen>(a);
  const SiraBilesen* sb = dunya.bul<SiraBilesen>(b);
  const VarlikId ya = sa ? sa->yer : a, yb = sb ? sb->yer : b;
  if (ya != yb) return ya < yb;
  const uint64_t ka = sa ? sa->kayitSirasi : 0, kb = sb ? sb->kayitSirasi : 0;
  return ka != kb ? ka < kb : a < b;
}

}  // namespace zerka

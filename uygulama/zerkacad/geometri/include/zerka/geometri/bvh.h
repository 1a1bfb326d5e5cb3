#pragma once
// Bounding-volume hierarchy over the triangles of one CPU mesh, for ray casts from the UI.
#include <cstdint>
#include <memory>
#include <vector>

#include "zerka/cekirdek/kutu.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka {

struct BvhDugumu {
  SinirKutusu kutu;   // box of all triangles below the node
  uint32_t ilk = 0;   // leaf: first position in ucgenSirasi; inner: left child index
  uint32_t adet = 0;  // leaf: triangle count; inner: right child index
  bool yaprak = false;
};

// Nodes in depth-first order (node, left subtree, right subtree), node 0 the root; leaves hold
// 1 to 8 triangles and their ranges cover ucgenSirasi once, in order. Immutable once built; the
// triangles are referred to by number, so the mesh it was built from must stay unchanged.
struct IsinBvh {
  std::vector<BvhDugumu> dugumler;
  std::vector<uint32_t> ucgenSirasi;  // permutation of the triangle numbers 0..n-1

  // Triangle t is the index triple 3t, 3t+1, 3t+2; trailing indices are ignored. Null when
  // there is no triangle or no position.
  static std::shared_ptr<IsinBvh> kur(const std::vector<Vec3<float>>& konumlar,
                                      const std::vector<uint32_t>& indeksler);
};

}  // namespace zerka

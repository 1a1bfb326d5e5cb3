#pragma once
// Bounding-volume hierarchy over the triangles of one CPU mesh, for ray casts from the UI and the
// analyses.
#include <cstdint>
#include <memory>
#include <vector>

#include "zerka/cekirdek/kutu.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka {

// 32 bytes, so that two nodes share a cache line.
struct alignas(32) BvhDugumu {
  SinirKutusu kutu;        // box of all triangles below the node
  uint32_t ilk = 0;        // leaf: first position in ucgenSirasi; inner: left child index
  uint32_t adet : 31 = 0;  // leaf: triangle count; inner: right child index
  uint32_t yaprak : 1 = 0;
};
static_assert(sizeof(BvhDugumu) == 32);

// Nearest hit of a ray: the distance along the ray, the triangle number and the triangle's
// normal (e1 x e2 of its corners in index order, not of unit length).
struct BvhVurus {
  float t = 0.0f;
  uint32_t ucgen = 0;
  Vec3<float> normal;
};

// Nodes in depth-first order (node, left subtree, right subtree), node 0 the root; leaves hold
// 1 to 8 triangles and their ranges cover ucgenSirasi once, in order. Built with a binned
// surface-area split. Immutable once built; the triangles are referred to by number, so the mesh
// it was built from must stay unchanged.
struct IsinBvh {
  std::vector<BvhDugumu> dugumler;
  std::vector<uint32_t> ucgenSirasi;  // permutation of the triangle numbers 0..n-1
  // The triangles in ucgenSirasi order as first corner and the two edges from it, so that the
  // walk reads them in the order it visits the leaves. Empty for a tree put together by hand.
  std::vector<Vec3<float>> koseler;

  // Triangle t is the index triple 3t, 3t+1, 3t+2; trailing indices are ignored. Null when
  // there is no triangle or no position.
  static std::shared_ptr<IsinBvh> kur(const std::vector<Vec3<float>>& konumlar,
                                      const std::vector<uint32_t>& indeksler);

  // Nearest triangle hit with tmin < t < tmax along o + d t (d need not be of unit length), both
  // faces counted. The walk is front to back with an explicit stack; a tree too deep for the
  // stack is answered by testing every triangle. The mesh is read through `konumlar` and
  // `indeksler` only when the tree holds no corners of its own.
  bool isinKes(const Vec3<float>& o, const Vec3<float>& d, float tmin, float tmax,
               const std::vector<Vec3<float>>& konumlar, const std::vector<uint32_t>& indeksler,
               BvhVurus& vurus) const;
};

}  // namespace zerka

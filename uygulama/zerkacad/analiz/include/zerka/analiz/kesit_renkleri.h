#pragma once
// Colours of the section caps: the analyses' colour lookup, the nearest render-mesh vertex of a cap
// point and the distance of a point to the section outline.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "zerka/analiz/analiz_nesnesi.h"
#include "zerka/belge/analiz_renkleri.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka::analiz {

// The analyses' colour lookup, shared with the renderer and the legend.
using ::zerka::aralikOrani;
using ::zerka::cekmeBandRengi;
using ::zerka::cekmeSinirlari;
using ::zerka::rampaRengi;

// Uniform grid over the vertex positions of one render node, to find the vertex nearest to a point.
struct KoseIzgarasi {
  const std::vector<Vec3<float>>* konumlar = nullptr;
  std::unordered_map<uint64_t, std::vector<uint32_t>> hucreler;
  float hucre = 1.0f;
  Vec3<float> koken;

  void kur(const std::vector<Vec3<float>>& k, float hucreBoyu, const Vec3<float>& kok);
  // Nearest vertex within 4 rings of cells around q's own cell; -1 when none.
  int32_t enYakin(const Vec3<float>& q) const;
  static uint64_t anahtar(int64_t i, int64_t j, int64_t k);
};

// What colours the cap of one body: the body's analysis record, and for a thickness record the
// section outline (a cap point's local wall is twice its distance to it), for a record with
// per-face values the grid over the body's mesh vertices and their face numbers. Neither: the
// body's own colour.
struct KapakBoyamasi {
  const AnalizCizimParametreleri* kayit = nullptr;
  const std::vector<std::vector<Vec3<double>>>* cevre = nullptr;  // thickness: the outline
  const KoseIzgarasi* izgara = nullptr;                           // face values: the vertex grid
  const std::vector<int32_t>* yuzler = nullptr;                   // face number of each vertex
  float olcek = 1.0f;                                             // thickness of the ramp's top
  Vec3<float> dugumRengi{0.7f, 0.7f, 0.7f};
};
// The cap colour of a point q in the body's coordinates.
Vec3<float> kapakRengi(const KapakBoyamasi& b, const Vec3<double>& q);

// Distance from q to the nearest segment of the polylines; -1 without a segment.
double enYakinParcaMesafesi(const std::vector<std::vector<Vec3<double>>>& cizgiler, const Vec3<double>& q);

}  // namespace zerka::analiz

#pragma once
// Colours of the section caps: the colour ramps, the draft colours, the nearest render-mesh vertex
// of a cap point and the distance of a point to the section outline.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "zerka/cekirdek/matematik.h"

namespace zerka::analiz {

float aralikOrani(float a, float lo, float hi);
float yumusakAdim(float e0, float e1, float x);
// Ramp 1 turbo, 3 tolerance (green in the middle, red at both ends), anything else jet.
Vec3<float> rampaRengi(uint32_t rampa, float t);
// Draft colour of v in [-1, 1] (red below 0, yellow around it, green above) with band w.
Vec3<float> cekmeRengi(float v, float w);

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

// Distance from q to the nearest segment of the polylines; -1 without a segment.
double enYakinParcaMesafesi(const std::vector<std::vector<Vec3<double>>>& cizgiler, const Vec3<double>& q);

}  // namespace zerka::analiz

#pragma once
// A triangle surface with a bounding-volume tree over its triangles' XY boxes, the index every
// drop-cutter and waterline query walks.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "zerka/cekirdek/matematik.h"

namespace zerka::cam {

struct Ucgen {
  Vec3<double> p[3]{};

  Ucgen() = default;
  Ucgen(const Vec3<double>& a, const Vec3<double>& b, const Vec3<double>& c) : p{a, b, c} {}
};

namespace detay {
struct UcgenAgaci;
}

class UcgenYuzey {
 public:
  UcgenYuzey();
  ~UcgenYuzey();
  UcgenYuzey(const UcgenYuzey&) = delete;
  UcgenYuzey& operator=(const UcgenYuzey&) = delete;

  // Adds a triangle; one with a coordinate that is not finite is ignored (returns false).
  bool ucgenEkle(const Ucgen& u);
  size_t ucgenSayisi() const { return ucgenler_.size(); }
  const std::vector<Ucgen>& ucgenler() const { return ucgenler_; }

  // Counts changes, so that a cached result can tell whether the surface is still the same.
  uint64_t surum() const { return surum_; }

  // Bounds of all triangles (min > max on an empty surface).
  Vec3<double> enKucuk() const { return enKucuk_; }
  Vec3<double> enBuyuk() const { return enBuyuk_; }

  // The tree, built on first use after a change. Safe to call from several threads.
  const detay::UcgenAgaci& agac() const;

 private:
  std::vector<Ucgen> ucgenler_;
  uint64_t surum_ = 0;
  Vec3<double> enKucuk_{1e300, 1e300, 1e300};
  Vec3<double> enBuyuk_{-1e300, -1e300, -1e300};
  mutable std::mutex agacKilidi_;
  mutable std::unique_ptr<detay::UcgenAgaci> agac_;
  mutable uint64_t agacSurumu_ = ~uint64_t(0);
};

}  // namespace zerka::cam

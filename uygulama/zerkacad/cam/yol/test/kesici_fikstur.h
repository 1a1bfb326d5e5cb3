#pragma once
// The cutters the tests run on: every kind, offset ones, and a small ball.
#include <memory>
#include <vector>

#include "zerka/cam/yol/kesici.h"

namespace zerka::cam::test {

inline std::vector<std::unique_ptr<Kesici>> tumKesiciler() {
  std::vector<std::unique_ptr<Kesici>> k;
  k.push_back(std::make_unique<SilindirKesici>(6, 20));
  k.push_back(std::make_unique<KureKesici>(6, 20));
  k.push_back(std::make_unique<TorusKesici>(6, 1, 20));
  k.push_back(std::make_unique<KonikKesici>(6, 0.5, 20));
  k.push_back(KonikKesici(6, 0.5, 20).ofsetKesici(0.3));
  k.push_back(SilindirKesici(6, 20).ofsetKesici(0.3));
  k.push_back(std::make_unique<KureKesici>(1, 20));
  return k;
}

}  // namespace zerka::cam::test

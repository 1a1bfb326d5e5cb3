#pragma once
// A guide path of straight lines for the path drop-cutters.
#include <vector>

#include "zerka/cekirdek/matematik.h"

namespace zerka::cam {

struct Dogru {
  Vec3<double> p1{}, p2{};

  Dogru() = default;
  Dogru(const Vec3<double>& a, const Vec3<double>& b) : p1(a), p2(b) {}
};

class Yol {
 public:
  void dogruEkle(const Dogru& d) { dogrular_.push_back(d); }
  const std::vector<Dogru>& dogrular() const { return dogrular_; }
  bool bos() const { return dogrular_.empty(); }

 private:
  std::vector<Dogru> dogrular_;
};

}  // namespace zerka::cam

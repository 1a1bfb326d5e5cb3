#pragma once
// A spatial index for the lattice's inside test. For each of the three ray directions the
// triangles are projected onto the plane across that direction and binned in a uniform 2D grid;
// a ray can only hit the triangles of the bin its start falls into. The hits are decided by the
// same ray/triangle test as the brute-force inside test, on a superset of the triangles it could
// hit, so the vote and the cell kinds are the same.
#include <array>
#include <cstdint>
#include <vector>

#include "zerka/dokum/kafes_kur.h"

namespace zerka::dokum {

class IcTestDizini {
 public:
  // The soup must outlive the index.
  explicit IcTestDizini(const UcgenCorbasi& corba);

  bool icerideMi(const Vec3<double>& nokta) const;

 private:
  struct YonIzgarasi {
    Vec3<double> yon, u, v;  // ray direction and the plane across it
    double u0 = 0.0, v0 = 0.0, hucre = 1.0;
    int nu = 0, nv = 0;
    std::vector<uint32_t> bas;       // bin b holds ucgenler[bas[b] .. bas[b + 1])
    std::vector<uint32_t> ucgenler;  // triangle numbers, bin after bin
  };

  void izgaraKur(YonIzgarasi& iz) const;
  bool tekSayida(const YonIzgarasi& iz, const Vec3<double>& nokta) const;

  const UcgenCorbasi* corba_;
  std::array<YonIzgarasi, 3> izgaralar_;
};

}  // namespace zerka::dokum

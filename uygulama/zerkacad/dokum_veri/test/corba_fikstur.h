#pragma once
// A closed triangle soup of a sphere about the origin, made in tests and benchmarks of the
// lattice build: 2 · enlem · boylam triangles.
#include <cmath>
#include <numbers>

#include "zerka/dokum/kafes_kur.h"

namespace zerka::dokum::test {

inline UcgenCorbasi kureCorbasi(double r, int enlem, int boylam) {
  UcgenCorbasi c;
  auto nokta = [&](int i, int j) {
    const double t = std::numbers::pi * i / enlem, f = 2 * std::numbers::pi * j / boylam;
    return Vec3<double>{r * std::sin(t) * std::cos(f), r * std::sin(t) * std::sin(f), r * std::cos(t)};
  };
  for (int i = 0; i < enlem; ++i)
    for (int j = 0; j < boylam; ++j) {
      c.ucgenEkle(nokta(i, j), nokta(i + 1, j), nokta(i + 1, j + 1));
      c.ucgenEkle(nokta(i, j), nokta(i + 1, j + 1), nokta(i, j + 1));
    }
  return c;
}

}  // namespace zerka::dokum::test

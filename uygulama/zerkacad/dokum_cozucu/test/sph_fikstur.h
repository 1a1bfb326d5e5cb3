#pragma once
// Set-ups of the particle-filling tests.
#include "kafes_fikstur.h"
#include "zerka/dokum/dolum_ayar.h"
#include "zerka/dokum/kurulum.h"

namespace zerka::dokum::test {

inline DokumKurulum tekGiris(Vec3<float> konum, double kutle, double sure, double cap) {
  DokumKurulum k;
  DokumGiris g;
  g.konum = konum;
  g.yon = {0, 0, -1};
  g.kutle = kutle;
  g.sure = sure;
  g.cap = cap;
  k.girisler.push_back(g);
  return k;
}

// A closed cubic cavity of 3 x 3 x 3 cells of 8 mm inside a mould margin of one cell, with an
// inlet in its top cell pouring down. The walls keep the metal about a particle radius off, so
// two thirds of the nominal volume fill every cell above the fill fraction.
struct Kavite {
  VoxelKafes kafes = kafesYap(5, 5, 5, 8.0, [](int x, int y, int z) {
    return x >= 1 && x <= 3 && y >= 1 && y <= 3 && z >= 1 && z <= 3;
  });
  DokumKurulum kurulum = tekGiris({20, 20, 30}, 0.03, 0.2, 8.0);
  SphDolumAyar ayar = [] {
    SphDolumAyar a;
    a.viskozite = 0.00001;  // liquid metal is thin; 0.01 m²/s would be a syrup in a 24 mm cavity
    return a;
  }();
};

}  // namespace zerka::dokum::test

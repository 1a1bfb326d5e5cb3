// CPU ray cast against a finely tessellated scene: the first cast builds each node's tree, later
// casts walk it. Prints the time per ray.
#include <chrono>
#include <cstdio>
#include <random>

#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/geometri/brep_govde.h"

using namespace zerka;

int main() {
  geometri::ucgenlemeOnAyarUygula(3);  // "Ultra": many triangles per sphere
  Cekirdek c;
  Sahne sahne(nullptr, &c.dunya(), &c.olaylar());
  size_t ucgen = 0;
  for (int i = 0; i < 16; ++i) {
    Dugum* d = sahne.primitifEkle(dugum_tip::Kure);
    d->donusum.konum = {double(i % 4) * 3.0, double(i / 4) * 3.0, 1.0};
    ucgen += d->indeksSayisi / 3;
  }
  auto tur = [&](int n, int& vurus) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1.0f, 11.0f);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
      Sahne::IsinVurus v;
      vurus += sahne.isinAt({u(rng), u(rng), 20.0f}, {0, 0, -1}, v) ? 1 : 0;
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / n;
  };
  const int n = 20000;
  int vurus1 = 0, vurus2 = 0;
  const double ilk = tur(n, vurus1);  // includes building every node's tree
  const double sonraki = tur(n, vurus2);
  std::printf(
      "isin_at: %zu ucgen, 16 dugum; ilk tur (agaclar kuruluyor) %.2f us/isin; sonraki %.2f us/isin; %d/%d "
      "vurus\n",
      ucgen, ilk, sonraki, vurus2, n);
  return 0;
}

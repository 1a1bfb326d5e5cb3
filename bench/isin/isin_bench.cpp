// CPU ray cast of the scene against one body of 200,000 triangles (a finely divided sphere), on
// one core: the first cast builds the node's tree, later casts walk it. Prints the build time and
// the time per ray of the fastest of five rounds.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/geometri/brep_govde.h"

using namespace zerka;

namespace {

// Sphere of radius r from `halka` rings of `dilim` quads, two triangles each.
geometri::UcgenAgi kureAgi(float r, uint32_t halka, uint32_t dilim) {
  geometri::UcgenAgi ag;
  for (uint32_t i = 0; i <= halka; ++i) {
    const float teta = float(M_PI) * float(i) / float(halka);
    for (uint32_t j = 0; j <= dilim; ++j) {
      const float fi = 2.0f * float(M_PI) * float(j) / float(dilim);
      geometri::AgKosesi k;
      k.normal = {std::sin(teta) * std::cos(fi), std::sin(teta) * std::sin(fi), std::cos(teta)};
      k.konum = k.normal * r;
      k.yuz = 1;
      ag.kosesler.push_back(k);
      ag.sinir.genislet(k.konum);
    }
  }
  for (uint32_t i = 0; i < halka; ++i)
    for (uint32_t j = 0; j < dilim; ++j) {
      const uint32_t a = i * (dilim + 1) + j, b = a + dilim + 1;
      ag.indeksler.insert(ag.indeksler.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  return ag;
}

}  // namespace

int main() {
  Cekirdek c;
  Sahne sahne(nullptr, &c.dunya(), &c.olaylar());
  const VarlikId id =
      sahne.agGovdesiEkle("Kure", VARLIK_YOK, {0.7f, 0.7f, 0.7f}, kureAgi(5.0f, 250, 400), {}, {});
  const size_t ucgen = sahne.dugum(id)->indeksler.size() / 3;

  // Rays from a sphere of radius 20 around the body toward points of its box: most hit, some miss.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  const int n = 200000;
  std::vector<Vec3<float>> bas(n), yon(n);
  for (int i = 0; i < n; ++i) {
    bas[i] = Vec3<float>(u(rng), u(rng), u(rng)).birim() * 20.0f;
    const Vec3<float> hedef(u(rng) * 6.0f, u(rng) * 6.0f, u(rng) * 6.0f);
    yon[i] = (hedef - bas[i]).birim();
  }

  const auto t0 = std::chrono::steady_clock::now();
  Sahne::IsinVurus ilk;
  sahne.isinAt(bas[0], yon[0], ilk);  // builds the tree
  const double kurulum =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();

  // Five rounds over the same rays; the fastest stands for the cost on an unloaded core.
  int vurus = 0;
  double us = 1e30;
  for (int tur = 0; tur < 5; ++tur) {
    vurus = 0;
    const auto t1 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
      Sahne::IsinVurus v;
      vurus += sahne.isinAt(bas[i], yon[i], v) ? 1 : 0;
    }
    us = std::min(
        us, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t1).count() / n);
  }
  std::printf("isin_at: %zu ucgen, 1 govde, 1 cekirdek; agac kurulumu %.1f ms; %.3f us/isin; %d/%d vurus\n",
              ucgen, kurulum, us, vurus, n);
  return 0;
}

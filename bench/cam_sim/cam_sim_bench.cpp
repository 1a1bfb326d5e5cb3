// The CAM simulation's stock work per engine: cutting a body-offset stock out of its box, then
// frames of 64 moves of a zigzag pocket each followed by the stock mesh, as the window does while
// playing with the cut following. Prints milliseconds per carve and per frame.
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "zerka/kutuk/govde_ofset.h"
#include "zerka/kutuk/kutuk_motoru.h"

using namespace zerka;
using namespace zerka::kutuk;

namespace {

std::vector<Vec3<float>> kutuUcgenleri(Vec3<float> a, Vec3<float> b) {
  const Vec3<float> k[8] = {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z},
                            {a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}};
  const int y[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  std::vector<Vec3<float>> t;
  for (const auto& f : y) {
    for (int i : {0, 1, 2}) t.push_back(k[f[i]]);
    for (int i : {0, 2, 3}) t.push_back(k[f[i]]);
  }
  return t;
}

double ms(std::chrono::steady_clock::time_point a) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count();
}

}  // namespace

int main() {
  const auto govde = kutuUcgenleri({-40, -30, -30}, {40, 30, 0});
  const double pay = 2.0, coz = 0.5;
  const SinirKutusu s = govdeOfsetSiniri(govde, pay);
  // A zigzag pocket 60 x 40, 3 levels of 2 mm, stepover 3 mm, 6 mm end mill.
  std::vector<Vec3<double>> yol;
  for (int z = 1; z <= 3; ++z)
    for (int i = 0; i <= 13; ++i) {
      const double y = -20 + 3 * i;
      yol.push_back({i % 2 ? 30.0 : -30.0, y, -2.0 * z});
      yol.push_back({i % 2 ? -30.0 : 30.0, y, -2.0 * z});
    }
  TakimGeo t;
  t.cap = 6;
  const char* adlar[] = {"Dexel3", "SDF", "ZBuffer6"};
  const uint8_t turler[] = {kMotorDexel3, kMotorSdf, kMotorZBuffer6};
  for (int m = 0; m < 3; ++m) {
    std::unique_ptr<KutukSimMotoru> motor = kutukMotoruOlustur(turler[m]);
    if (!motor->kur(cam::Stok{}, s, coz)) return 1;
    auto t0 = std::chrono::steady_clock::now();
    const size_t kesim = govdeOfsetiOy(*motor, govde, pay, s, coz);
    const double oyma = ms(t0);
    const double oyulan = motor->kaldirilanHacim();
    double toplam = 0;
    int kare = 0;
    MeshVeri mesh;
    for (size_t i = 1; i < yol.size(); kare++) {
      t0 = std::chrono::steady_clock::now();
      for (int k = 0; k < 64 && i < yol.size(); ++k, ++i) motor->sweptUygula(yol[i - 1], yol[i], t);
      motor->meshCikar(mesh);
      toplam += ms(t0);
    }
    std::printf(
        "%-9s carve %6.1f ms (%zu cuts, %.0f mm3)  frame of 64 moves + mesh %7.2f ms  removed %.0f mm3\n",
        adlar[m], oyma, kesim, oyulan, toplam / kare, motor->kaldirilanHacim() - oyulan);
  }
  return 0;
}

// Stock engines: a fixed path (a pocket with a flat cutter, then a 3D raster with a ball cutter)
// cut into a 100 x 100 x 50 stock at two resolutions by every CPU and GPU engine. Prints moves per
// second, the removed volume and the mesh time. `--cpu` leaves the GPU engines out.
#include <omp.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zerka/kutuk/dexel3_gpu_motoru.h"
#include "zerka/kutuk/sdf_gpu_motoru.h"
#include "zerka/kutuk/zbuffer6_motoru.h"
#include "zerka/render/vulkan_baglam.h"

using namespace zerka;
using namespace zerka::kutuk;

namespace {

struct Hamle {
  Vec3<double> a, b;
  int kesici;  // 0 flat D10, 1 ball D6
};

// Pocket: four levels of zig-zag lines 6 mm apart over x, y in [10, 90], in 5 mm segments; then a
// raster of a wavy surface with a ball cutter, lines 2 mm apart, 1 mm steps.
std::vector<Hamle> yol() {
  std::vector<Hamle> h;
  for (int seviye = 0; seviye < 4; ++seviye) {
    const double z = 48 - 2 * seviye;
    Vec3<double> p{10, 10, 60};
    for (int i = 0; i <= 13; ++i) {
      const double y = 10 + 6.0 * i;
      const double x0 = i % 2 ? 90 : 10, x1 = i % 2 ? 10 : 90;
      const Vec3<double> bas{x0, y, z};
      h.push_back({p, bas, 0});
      p = bas;
      for (int s = 1; s <= 16; ++s) {
        const Vec3<double> q{x0 + (x1 - x0) * s / 16.0, y, z};
        h.push_back({p, q, 0});
        p = q;
      }
    }
  }
  auto yuzey = [](double x, double y) { return 34 + 4 * std::sin(x / 9) * std::cos(y / 11); };
  for (int i = 0; i < 50; ++i) {
    const double y = 1 + 2.0 * i;
    Vec3<double> p{0, y, yuzey(0, y)};
    for (int s = 1; s <= 100; ++s) {
      const double x = i % 2 ? 100 - s : s;
      const Vec3<double> q{x, y, yuzey(x, y)};
      if (s == 1 && i % 2) p = {100, y, yuzey(100, y)};
      h.push_back({p, q, 1});
      p = q;
    }
  }
  return h;
}

double sure(const std::chrono::steady_clock::time_point& t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void calistir(const char* ad, KutukSimMotoru& m, double coz, const std::vector<Hamle>& h) {
  SinirKutusu s;
  s.min = {0, 0, 0};
  s.maks = {100, 100, 50};
  if (!m.kur({}, s, coz)) {
    std::printf("%-10s %5.2f  kurulamadi\n", ad, coz);
    return;
  }
  TakimGeo kesiciler[2];
  kesiciler[0].cap = 10;
  kesiciler[0].boy = 50;
  kesiciler[1].cap = 6;
  kesiciler[1].tip = 1;
  kesiciler[1].koseYaricapi = 3;
  kesiciler[1].boy = 40;
  auto t0 = std::chrono::steady_clock::now();
  for (const Hamle& x : h) m.sweptUygula(x.a, x.b, kesiciler[x.kesici]);
  const double hacim = m.kaldirilanHacim();  // the GPU engines finish their queue here
  const double kesim = sure(t0);
  MeshVeri mesh;
  t0 = std::chrono::steady_clock::now();
  m.meshCikar(mesh);
  const double meshSure = sure(t0);
  std::printf("%-10s %5.2f %8zu %10.0f %12.1f %9.3f %10zu\n", ad, coz, h.size(), h.size() / kesim, hacim, meshSure,
              mesh.indeksler.size() / 3);
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const bool gpu = !(argc > 1 && std::strcmp(argv[1], "--cpu") == 0);
  const std::vector<Hamle> h = yol();
  std::unique_ptr<VulkanBaglam> vb;
  if (gpu) vb = std::make_unique<VulkanBaglam>();
  std::printf("OpenMP threads: %d\n", omp_get_max_threads());
  std::printf("%-10s %5s %8s %10s %12s %9s %10s\n", "motor", "coz", "hamle", "hamle/s", "hacim mm3", "mesh s", "ucgen");
  for (double coz : {1.0, 0.5}) {
    Dexel3Motoru d;
    SdfMotoru s;
    ZBuffer6Motoru z;
    calistir("dexel3", d, coz, h);
    calistir("sdf", s, coz, h);
    calistir("zbuffer6", z, coz, h);
    if (vb) {
      Dexel3GpuMotoru dg(*vb);
      SdfGpuMotoru sg(*vb);
      // lavapipe runs the GPU on the CPU: allow long submissions.
      dg.sinirAyarla(60'000'000'000ull);
      sg.sinirAyarla(60'000'000'000ull);
      calistir(dg.gpuHazir() ? "dexel3-gpu" : "dexel3-gpu(cpu)", dg, coz, h);
      calistir(sg.gpuHazir() ? "sdf-gpu" : "sdf-gpu(cpu)", sg, coz, h);
    }
  }
  return 0;
}

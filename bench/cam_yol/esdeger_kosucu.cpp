// The comparison cases of cam_yol_bench --vaka, run on the public toolpath library OpenCAMLib, for
// the esdegerle_karsilastir script. Not part of our build: the script compiles it against an
// OpenCAMLib built elsewhere, and only runs it.
//
//   zerka_esdeger_kosucu file.stl case threads
//
// Cases: kure6, kure1, torus, koni (batch drop-cutter over the surface's box), wl05, wl01 (waterline,
// ten levels, fibres at the sampling), awl05, awl01 (adaptive waterline, ten levels, fibres refined
// down to a tenth of the sampling). Prints "sure <seconds per run> <runs> <points or loops> islemci <processor
// seconds per run>".
#include <omp.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <numbers>
#include <opencamlib/adaptivewaterline.hpp>
#include <opencamlib/ballcutter.hpp>
#include <opencamlib/batchdropcutter.hpp>
#include <opencamlib/bullcutter.hpp>
#include <opencamlib/conecutter.hpp>
#include <opencamlib/stlsurf.hpp>
#include <opencamlib/waterline.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The triangles as cam_yol_bench reads them (binary STL, its floats taken as doubles, or ASCII STL,
// coordinates as doubles).
bool stlOku(const std::string& yol, ocl::STLSurf& s, double kutu[6]) {
  std::ifstream f(yol, std::ios::binary);
  if (!f) return false;
  std::stringstream veri;
  veri << f.rdbuf();
  std::string kelime;
  double p[3][3];
  int k = 0;
  for (int i = 0; i < 3; ++i) {
    kutu[i] = 1e300;
    kutu[i + 3] = -1e300;
  }
  long n = 0;
  auto ekle = [&] {
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        kutu[i] = std::fmin(kutu[i], p[j][i]);
        kutu[i + 3] = std::fmax(kutu[i + 3], p[j][i]);
      }
    s.addTriangle(ocl::Triangle(ocl::Point(p[0][0], p[0][1], p[0][2]), ocl::Point(p[1][0], p[1][1], p[1][2]),
                                ocl::Point(p[2][0], p[2][1], p[2][2])));
    ++n;
  };
  const std::string ham = veri.str();
  if (ham.size() >= 84) {
    uint32_t sayi;
    std::memcpy(&sayi, ham.data() + 80, 4);
    if (84 + uint64_t(sayi) * 50 == ham.size()) {
      for (uint32_t t = 0; t < sayi; ++t) {
        float v[12];
        std::memcpy(v, ham.data() + 84 + size_t(t) * 50, 48);
        for (int j = 0; j < 3; ++j)
          for (int i = 0; i < 3; ++i) p[j][i] = v[3 + 3 * j + i];
        ekle();
      }
      return n > 0;
    }
  }
  while (veri >> kelime) {
    if (kelime != "vertex") continue;
    veri >> p[k][0] >> p[k][1] >> p[k][2];
    if (++k == 3) {
      ekle();
      k = 0;
    }
  }
  return n > 0;
}

double simdi() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "kullanim: %s dosya.stl vaka is\n", argv[0]);
    return 2;
  }
  ocl::STLSurf s;
  double kutu[6];
  if (!stlOku(argv[1], s, kutu)) {
    std::fprintf(stderr, "STL okunamadi: %s\n", argv[1]);
    return 1;
  }
  const std::string vaka = argv[2];
  const int is = std::atoi(argv[3]);
  omp_set_num_threads(is);
  std::unique_ptr<ocl::MillingCutter> kesici;
  double adim = 0.2, ornekleme = 0;
  if (vaka == "kure6") {
    kesici = std::make_unique<ocl::BallCutter>(6, 30);
  } else if (vaka == "kure1") {
    kesici = std::make_unique<ocl::BallCutter>(1, 30);
    adim = 0.05;
  } else if (vaka == "torus") {
    kesici = std::make_unique<ocl::BullCutter>(6, 1, 30);
  } else if (vaka == "koni") {
    kesici = std::make_unique<ocl::ConeCutter>(6, std::numbers::pi / 4, 30);
  } else if (vaka == "wl05" || vaka == "wl01" || vaka == "awl05" || vaka == "awl01") {
    kesici = std::make_unique<ocl::BallCutter>(6, 30);
    ornekleme = vaka.ends_with("05") ? 0.5 : 0.1;
  } else {
    std::fprintf(stderr, "bilinmeyen vaka: %s\n", vaka.c_str());
    return 2;
  }
  // Runs repeated until they fill a quarter second (at most 50), so that short cases are not timer
  // noise; the time printed is per run. Setting up a run (its tree, its points) is not timed.
  double toplam = 0;
  int kosu = 0;
  size_t sayi = 0;
  const std::clock_t islemci0 = std::clock();
  while (kosu < 50 && (kosu == 0 || toplam < 0.25)) {
    if (ornekleme == 0) {
      ocl::BatchDropCutter b;
      b.setSTL(s);
      b.setCutter(kesici.get());
      b.setThreads(is);
      for (double y = kutu[1]; y <= kutu[4]; y += adim)
        for (double x = kutu[0]; x <= kutu[3]; x += adim) {
          ocl::CLPoint p(x, y, kutu[2] - 1);
          b.appendPoint(p);
        }
      const double t0 = simdi();
      b.run();
      toplam += simdi() - t0;
      sayi = b.getCLPoints().size();
    } else {
      // Both kinds share the operation's interface; the adaptive one refines its fibres where the
      // loops bend.
      std::unique_ptr<ocl::Waterline> w;
      if (vaka[0] == 'a') {
        auto a = std::make_unique<ocl::AdaptiveWaterline>();
        a->setMinSampling(ornekleme / 10);
        w = std::move(a);
      } else {
        w = std::make_unique<ocl::Waterline>();
      }
      w->setSTL(s);
      w->setCutter(kesici.get());
      w->setSampling(ornekleme);
      w->setThreads(is);
      sayi = 0;
      const double t0 = simdi();
      for (int i = 0; i < 10; ++i) {
        w->reset();
        w->setZ(kutu[2] + (kutu[5] - kutu[2]) * (i + 0.5) / 10);
        w->run();
        sayi += w->getLoops().size();
      }
      toplam += simdi() - t0;
    }
    ++kosu;
  }
  const double islemci = double(std::clock() - islemci0) / CLOCKS_PER_SEC / kosu;
  std::printf("sure %.6f %d %zu islemci %.6f\n", toplam / kosu, kosu, sayi, islemci);
  return 0;
}

// The comparison cases of cam_yol_bench --vaka, run on the public toolpath library OpenCAMLib, for
// the esdegerle_karsilastir script. Not part of our build: the script compiles it against an
// OpenCAMLib built elsewhere, and only runs it.
//
//   zerka_esdeger_kosucu file.stl case threads [start height|alt]
//
// Cases (vaka_tanimi.h, shared with cam_yol_bench --vaka): kure6, kure1, torus, koni (batch
// drop-cutter over the surface's box on the grid the peer's own grid helper makes, from 1 below
// the surface unless another start height is given), wl05, wl01 (waterline, ten levels, fibres at the
// sampling), awl05, awl01 (adaptive waterline, ten levels, fibres refined down to a tenth of the
// sampling). Every run has a grid of its own, made before it. Prints "kosulan <what was run>", then
// "sure <seconds per run> <runs> <points or loops> islemci <processor seconds per run>".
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

#include "vaka_tanimi.h"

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
  namespace bench = zerka::cam::bench;
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "kullanim: %s dosya.stl vaka is [baslangic|alt]\n", argv[0]);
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
  bench::Vaka v;
  if (!bench::vakaBul(vaka, v)) {
    std::fprintf(stderr, "bilinmeyen vaka: %s\n", vaka.c_str());
    return 2;
  }
  double baslangic = bench::varsayilanBaslangic(kutu);
  if (argc == 5 && !bench::baslangicOku(argv[4], kutu, baslangic)) {
    std::fprintf(stderr, "baslangic bir sayi ya da \"alt\" olmali: %s\n", argv[4]);
    return 2;
  }
  std::unique_ptr<ocl::MillingCutter> kesici;
  if (v.kesici == 'k')
    kesici = std::make_unique<ocl::BallCutter>(v.cap, bench::kKesiciBoyu);
  else if (v.kesici == 't')
    kesici = std::make_unique<ocl::BullCutter>(v.cap, v.ikinci, bench::kKesiciBoyu);
  else
    kesici = std::make_unique<ocl::ConeCutter>(v.cap, v.ikinci, bench::kKesiciBoyu);
  const double ornekleme = v.ornekleme;
  const bench::Izgara izgara = bench::izgaraKur(kutu, v.adim > 0 ? v.adim : 1, baslangic);
  const std::vector<double> zler = bench::seviyeler(kutu);
  std::printf("kosulan %s\n", bench::tarif(v, kutu, baslangic, is).c_str());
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
      for (double y : izgara.y)
        for (double x : izgara.x) {
          ocl::CLPoint p(x, y, izgara.z);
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
      if (v.uyarlamali) {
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
      for (double z : zler) {
        w->reset();
        w->setZ(z);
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

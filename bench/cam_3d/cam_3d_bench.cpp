// The seven 3D strategies on the toolpath benchmarks' test surface (about 20,000 triangles) with a
// 6 mm ball: seconds, moves and cutting length for 1, 2 and all threads, and whether every thread
// count gave the very same path.
//
//   zerka_cam_3d_bench
#include <omp.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "test_yuzeyi.h"
#include "zerka/cam/katalog.h"
#include "zerka/cam/strateji_3d.h"

using namespace zerka;
using namespace zerka::cam;

namespace {

double simdi() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

bool ayni(const TakimYolu& a, const TakimYolu& b) {
  if (a.hamleler.size() != b.hamleler.size()) return false;
  for (size_t i = 0; i < a.hamleler.size(); ++i) {
    const Hamle &x = a.hamleler[i], &y = b.hamleler[i];
    if (x.tip != y.tip || !(x.konum == y.konum) || x.ilerleme != y.ilerleme) return false;
  }
  return true;
}


}  // namespace

int main() {
  YuzeyAgi ag;
  bench::testYuzeyiUret([&](const Vec3<double>& a, const Vec3<double>& b, const Vec3<double>& c) {
    for (const Vec3<double>& p : {a, b, c}) {
      ag.indeksler.push_back(uint32_t(ag.kosesler.size()));
      ag.kosesler.push_back(p);
    }
  });
  std::printf("yuzey: kapali dalgali test yuzeyi, %zu ucgen; takim kure D6\n", ag.indeksler.size() / 3);

  Takim takim;
  takim.tip = 1;
  takim.cap = 6;
  takim.kesiciBoyu = 40;
  // One drive curve around the blob's waist and a diagonal across it.
  BolgeListesi surus(2);
  for (int k = 0; k < 72; ++k) {
    const double a = 2 * 3.14159265358979 * k / 72;
    surus[0].push_back({35 * std::cos(a), 28 * std::sin(a)});
  }
  surus[1] = {{-50, -40}, {50, 40}};

  std::vector<int> isler = {1, 2};
  if (omp_get_num_procs() > 2) isler.push_back(omp_get_num_procs());
  for (uint8_t tip = 3; tip <= 9; ++tip) {
    CamIslem i;
    i.tip = tip;
    i.guvenliZ = 40;
    i.ustZ = 24;
    i.altZ = -24;
    i.zHatvesi = 4;
    i.yanalHatve = 0.3;
    i.ornekleme = 0.5;
    i.minOrnekleme = 0.05;
    i.oncekiTakimCapi = 12;
    i.ofsetPaso = 4;
    // Padded by letters, not bytes: the names are UTF-8.
    const char* ad = islemTipAdi(tip);
    int harf = 0;
    for (const char* c = ad; *c; ++c) harf += (static_cast<unsigned char>(*c) & 0xC0) != 0x80;
    std::printf("  %s%*s", ad, std::max(0, 34 - harf), "");
    TakimYolu ilk;
    bool hepsiAyni = true;
    for (size_t k = 0; k < isler.size(); ++k) {
      omp_set_num_threads(isler[k]);
      const double t0 = simdi();
      const TakimYolu yol = ucBoyutluYolOlustur(tip, i, takim, ag, surus);
      const double s = simdi() - t0;
      std::printf("  %2d is %7.3f s", isler[k], s);
      if (k == 0)
        ilk = yol;
      else
        hepsiAyni = hepsiAyni && ayni(ilk, yol);
    }
    std::printf("  %7zu hamle  %9.0f mm  %s\n", ilk.hamleler.size(), ilk.kesmeUzunlugu,
                hepsiAyni ? "ayni" : "FARKLI");
  }
  return 0;
}

// Solidification throughput: cubes of 40³, 100³ and 200³ metal cells on the CPU solver with 1, 2
// and all threads and on the GPU solver (whole 32-step submissions and frame-sized ones), in cell
// updates per second and the bytes each update moves; beside them the machine's memory bandwidth
// (a triad over arrays far larger than the caches) and the lattice build of a 200³ lattice around
// a 20 000-triangle body.
#include <fmt/format.h>
#include <omp.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "corba_fikstur.h"
#include "kafes_fikstur.h"
#include "zerka/dokum/kafes_kur.h"
#include "zerka/dokum/katilasma.h"
#include "zerka/dokum/katilasma_gpu.h"
#include "zerka/render/vulkan_baglam.h"

using namespace zerka;
using namespace zerka::dokum;

namespace {

double saniye(std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - b).count();
}

// Bytes one CPU update moves: temperature and enthalpy read (neighbour temperatures come from the
// cache), the face count and the record flag read; enthalpy, new temperature and solid fraction
// written.
constexpr double CPU_BAYT = 8 + 8 + 1 + 1 + 8 + 8 + 8;
// GPU: temperature, enthalpy, kind, chill coefficient and record flag read; enthalpy, temperature
// and solid fraction written, 4 bytes each.
constexpr double GPU_BAYT = 4 * 8;

// Triad a = b + s·c over three arrays of 64 MiB each; bytes moved per second (3 per element).
double bantGenisligi(int is) {
  const size_t n = size_t{8} << 20;
  std::vector<double> a(n, 1.0), b(n, 2.0), c(n, 3.0);
  double enIyi = 0;
  for (int tekrar = 0; tekrar < 5; ++tekrar) {
    const auto t0 = std::chrono::steady_clock::now();
#pragma omp parallel for schedule(static) num_threads(is)
    for (size_t i = 0; i < n; ++i) a[i] = b[i] + 0.5 * c[i];
    enIyi = std::max(enIyi, 3.0 * 8 * n / saniye(t0));
  }
  return enIyi + a[n / 2] * 0;  // keep the loop
}

}  // namespace

int main() {
  const int hepsi = omp_get_max_threads();
  std::vector<int> isler = {1, 2};
  if (hepsi > 2) isler.push_back(hepsi);

  fmt::print("Bellek bant genisligi (triad):");
  for (int is : isler) fmt::print("  {} is: {:.1f} GB/s", is, bantGenisligi(is) / 1e9);
  fmt::print("\n\n");

  const Alasim alasim = alasimAlSi7Mg();
  const Kalip kalip = kalipSilikaKum();
  fmt::print("{:>6} {:>10} {:>7} {:>9} {:>14} {:>11} {:>9}\n", "kup", "cozucu", "adim", "sure s",
             "guncelleme/s", "bayt/gunc.", "GB/s");
  for (uint32_t n : {40u, 100u, 200u}) {
    const double N = static_cast<double>(n) * n * n;
    FdmAyar ayar;
    ayar.adimSiniri = std::max<uint32_t>(16, static_cast<uint32_t>(1e8 / N) / 16 * 16);
    for (int is : isler) {
      omp_set_num_threads(is);
      // Two runs of S and 2·S steps: their difference is S steps without the set-up and the result.
      auto cozSure = [&](uint32_t adim, bool& gecerli) {
        VoxelKafes k = test::doluKafes(n, n, n, 2.0);
        FdmAyar a = ayar;
        a.adimSiniri = adim;
        const auto t0 = std::chrono::steady_clock::now();
        gecerli = katilasmaCoz(k, alasim, kalip, a, 1.0, nullptr).gecerli;
        return saniye(t0);
      };
      bool g1 = false, g2 = false;
      const double sure = cozSure(2 * ayar.adimSiniri, g2) - cozSure(ayar.adimSiniri, g1);
      const double hiz = N * ayar.adimSiniri / sure;
      fmt::print("{:>4}^3 {:>7} {:2} {:>7} {:>9.3f} {:>14.3e} {:>11.0f} {:>9.2f}{}\n", n, "CPU", is,
                 ayar.adimSiniri, sure, hiz, CPU_BAYT, hiz * CPU_BAYT / 1e9, g1 && g2 ? "" : "  (gecersiz)");
      std::fflush(stdout);
    }
  }
  omp_set_num_threads(hepsi);

  try {
    VulkanBaglam vb;
    vb.beklemeSiniriAyarla(60'000'000'000ull);  // a CPU device may need long for a batch of 200³
    for (uint32_t n : {40u, 100u, 200u}) {
      const double N = static_cast<double>(n) * n * n;
      FdmAyar ayar;
      ayar.adimSiniri = std::max<uint32_t>(32, static_cast<uint32_t>(3e7 / N) / 32 * 32);
      // Whole batches of 32 steps per submission, then submissions sized to the frame budget.
      for (const bool butun : {true, false}) {
        VoxelKafes k = test::doluKafes(n, n, n, 2.0);
        GonderimOlcer olcer;
        if (butun) olcer.sabitle(32);
        bool tamam = false;
        const auto t0 = std::chrono::steady_clock::now();
        katilasmaGpuCoz(vb, k, alasim, kalip, ayar, &tamam, 1.0, nullptr, nullptr, nullptr, 0, &olcer);
        const double sure = saniye(t0);
        const double hiz = N * ayar.adimSiniri / sure;
        fmt::print(
            "{:>4}^3 {:>10} {:>7} {:>9.3f} {:>14.3e} {:>11.0f} {:>9.2f}  {} gonderim, en cok {} adim{}\n", n,
            vb.aygitAdi(), ayar.adimSiniri, sure, hiz, GPU_BAYT, hiz * GPU_BAYT / 1e9, olcer.gonderimSayisi(),
            olcer.enBuyukAdim(), tamam ? "" : "  (tamamlanmadi)");
        std::fflush(stdout);
      }
    }
  } catch (const std::exception& e) {
    fmt::print("GPU yok: {}\n", e.what());
  }

  // Lattice build: 200 cells along the longest axis around a closed 20 000-triangle body.
  const UcgenCorbasi corba = test::kureCorbasi(20.0, 100, 100);
  for (int is : isler) {
    omp_set_num_threads(is);
    VoxelKafes k;
    kafesKur(k, corba.sinir, 200, 0.4, 0.001);
    const auto t0 = std::chrono::steady_clock::now();
    hucreleriIsaretle(k, corba);
    fmt::print("\nKafes kurulumu {}x{}x{}, {} ucgen, {} is: {:.2f} s", k.nx, k.ny, k.nz, corba.ucgenSayisi(),
               is, saniye(t0));
  }
  fmt::print("\n");
  return 0;
}

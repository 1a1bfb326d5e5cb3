// Solidification throughput: cubes of 40³, 100³ and 200³ metal cells on the CPU solver with 1, 2
// and all threads (against a triad with as many threads measured just before) and on the GPU solver (whole
// 32-step submissions and frame-sized ones), in cell updates per second and the bytes each update moves;
// beside them the machine's memory bandwidth (a triad over arrays far larger than the caches) and the lattice
// build of a 200³ lattice around a 20 000-triangle body.
#include <fmt/format.h>
#include <omp.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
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

// Bytes a CPU update would move if every step went through memory: temperature and enthalpy read
// (neighbour temperatures come from the cache), the face count and the state byte read; enthalpy
// and new temperature written. The solver advances several steps per pass through memory, so the
// GB/s column is an effective bandwidth by this count: it can pass the triad, and its share of the
// triad stays comparable with single-step solvers.
constexpr double CPU_BAYT = 8 + 8 + 1 + 1 + 8 + 8;
// GPU: temperature, enthalpy, kind, chill coefficient and record flag read; enthalpy, temperature
// and solid fraction written, 4 bytes each.
constexpr double GPU_BAYT = 4 * 8;

// Triad a = b + s·c over three arrays, each at least as large as the last-level cache the system
// reports (and at least 64 MiB): no share of them stays in the caches of any group of cores (64 MiB
// arrays left each of eight threads 24 MiB), and a pass on all threads lasts longer than the ~8 ms a
// loaded machine held every shorter one to. Bytes moved per second (3 per element), the best of
// five passes. The arrays are made once.
double bantGenisligi(int is) {
  static const size_t n = [] {
    const long l3 = sysconf(_SC_LEVEL3_CACHE_SIZE);
    return std::max<size_t>(size_t{64} << 20, l3 > 0 ? static_cast<size_t>(l3) : 0) / sizeof(double);
  }();
  static std::vector<double> a(n, 1.0), b(n, 2.0), c(n, 3.0);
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

int main(int argc, char** argv) {
  // "cpu" as the first argument leaves out the GPU solver and the lattice build; a number after it
  // runs only the cube of that edge.
  const bool yalnizCpu = argc > 1 && std::string_view(argv[1]) == "cpu";
  const uint32_t yalnizKenar = yalnizCpu && argc > 2 ? static_cast<uint32_t>(std::atoi(argv[2])) : 0;
  const int hepsi = omp_get_max_threads();
  std::vector<int> isler = {1, 2};
  if (hepsi > 2) isler.push_back(hepsi);

  const Alasim alasim = alasimAlSi7Mg();
  const Kalip kalip = kalipSilikaKum();
  fmt::print(
      "CPU GB/s: guncelleme/s x {} bayt, adim adim bellekten gecen bir cozucunun tasiyacagi; cozucu "
      "birkac adimi tek geciste yapar, bu yuzden etkin bir bant genisligidir.\n",
      CPU_BAYT);
  fmt::print("{:>6} {:>10} {:>7} {:>9} {:>14} {:>11} {:>9} {:>11} {:>8}\n", "kup", "cozucu", "adim", "sure s",
             "guncelleme/s", "bayt/gunc.", "GB/s", "triad GB/s", "triad %");
  for (uint32_t n : {40u, 100u, 200u}) {
    if (yalnizKenar && n != yalnizKenar) continue;
    const double N = static_cast<double>(n) * n * n;
    FdmAyar ayar;
    // At least three progress calls (every 32 steps) and about 1e8 updates.
    ayar.adimSiniri = std::max<uint32_t>(96, static_cast<uint32_t>(1e8 / N) / 32 * 32);
    for (int is : isler) {
      omp_set_num_threads(is);
      // Only the stepping is timed: from the first progress call to the last, 32 steps apart,
      // so neither the set-up nor the gathering of the result counts. Best of two runs, and the
      // triad measured right before with the same threads.
      const double triad = bantGenisligi(is);
      double sure = 1e300;
      uint32_t adim = 0;
      bool gecerli = true;
      for (int tekrar = 0; tekrar < 2; ++tekrar) {
        VoxelKafes k = test::doluKafes(n, n, n, 2.0);
        std::chrono::steady_clock::time_point ilk, son;
        uint32_t cagri = 0;
        const Ilerleme damga = [&](double, const char*) {
          (cagri++ == 0 ? ilk : son) = std::chrono::steady_clock::now();
          return true;
        };
        gecerli = katilasmaCoz(k, alasim, kalip, ayar, 1.0, damga).gecerli && gecerli && cagri >= 2;
        if (cagri < 2) continue;
        sure = std::min(sure, std::chrono::duration<double>(son - ilk).count());
        adim = 32 * (cagri - 1);
      }
      const double hiz = N * adim / sure;
      fmt::print("{:>4}^3 {:>7} {:2} {:>7} {:>9.3f} {:>14.3e} {:>11.0f} {:>9.2f} {:>11.1f} {:>7.0f}%{}\n", n,
                 "CPU", is, adim, sure, hiz, CPU_BAYT, hiz * CPU_BAYT / 1e9, triad / 1e9,
                 100 * hiz * CPU_BAYT / triad, gecerli ? "" : "  (gecersiz)");
      std::fflush(stdout);
    }
  }
  omp_set_num_threads(hepsi);
  if (yalnizCpu) return 0;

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

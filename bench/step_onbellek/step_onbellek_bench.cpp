// STEP import of a generated assembly of a few hundred bodies, first from the STEP file (read,
// meshed on all workers, cached) and then again from its geometry cache; prints both times.
// A third import reads the cache as another user's would (bodies checked by the reader program).
//   zerka_step_onbellek_bench [sub-assemblies, default 20] [parts each, default 15]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "montaj_uret.h"
#include "zerka/cekirdek/gorev.h"
#include "zerka/geometri/step_ithal.h"

using namespace zerka;
using namespace zerka::geometri;

namespace {

double ithalSuresi(const std::string& yol, size_t& govde) {
  GorevBaglam g;
  const auto bas = std::chrono::steady_clock::now();
  const std::vector<HazirDugum> s = stepIthalEt(yol, g);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count();
  govde = govdeSayisi(s);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  const int alt = argc > 1 ? std::atoi(argv[1]) : 20;
  const int parca = argc > 2 ? std::atoi(argv[2]) : 15;
  namespace fs = std::filesystem;
  const fs::path klasor =
      fs::temp_directory_path() / ("zerka_step_onbellek_bench_" + std::to_string(::getpid()));
  fs::create_directories(klasor);
  const std::string yol = (klasor / "montaj.step").string();
  if (!test::montajYaz(yol, alt, parca)) {
    std::fprintf(stderr, "montaj yazilamadi\n");
    return 1;
  }
  // The key that marks this user's caches: one of the run's own.
  ::setenv("XDG_STATE_HOME", (klasor / "durum").c_str(), 1);
  size_t n1 = 0, n2 = 0, n3 = 0;
  const double ilk = ithalSuresi(yol, n1);
  const double ikinci = ithalSuresi(yol, n2);
  // The same cache as another user's (another key): its bodies go through the reader program.
  ::setenv("XDG_STATE_HOME", (klasor / "baska").c_str(), 1);
  const double ucuncu = ithalSuresi(yol, n3);
  const unsigned isci = agIsciSayisi(std::thread::hardware_concurrency(), n1);
  std::printf("STEP dosyasi: %.1f MB, onbellek: %.1f MB\n", double(fs::file_size(yol)) / 1e6,
              double(fs::file_size(onbellekYolu(yol))) / 1e6);
  std::printf("ilk ithal (STEP okuma + %u isci ile ag): %zu govde, %.0f ms\n", isci, n1, ilk);
  std::printf("onbellekten ithal (bu kullanicinin onbellegi): %zu govde, %.0f ms\n", n2, ikinci);
  std::printf("onbellekten ithal (baska anahtar, govdeler denetlenir): %zu govde, %.0f ms\n", n3, ucuncu);
  std::printf("hizlanma: %.1fx (denetimli onbellek: %.1fx)\n", ilk / ikinci, ilk / ucuncu);
  std::error_code h;
  fs::remove_all(klasor, h);
  return n1 == n2 && n2 == n3 && n1 > 0 ? 0 : 1;
}

// B-rep bytes of a document or cache: checked by the reader program, then the in-process work a
// body read this way gets (measures, mesh, edges, vertices). Meshed coarsely: the same code runs,
// on fewer triangles, so an input costs little and more of them are tried.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "okuyucu_siniri.h"
#include "zerka/geometri/degisim.h"
#include "zerka/geometri/sorgu.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zerka::fuzz::okuyucuSiniriKoy();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t n) {
  using namespace zerka::geometri;
  const std::vector<std::string_view> baytlar{std::string_view(reinterpret_cast<const char*>(veri), n)};
  constexpr double SAPMA = 0.5;
  for (const BrepGovde& g : brepBaytlariOku(baytlar, SAPMA)) {
    if (!g.gecerli()) continue;
    g.hacim();
    g.alan();
    g.ucgenle({0.5f, 0.5f, 0.5f}, SAPMA);
    g.kenarlariCikar(SAPMA);
    g.noktalariCikar();
    KenarBilgisi k;
    g.kenarBilgisi(1, k);
    YuzBilgisi y;
    g.yuzBilgisi(1, y);
  }
  return 0;
}

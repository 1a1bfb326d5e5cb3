// Event publishing and entity churn of one core, in operations per second.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/cekirdek.h"

using namespace zerka;

namespace {

using Saat = std::chrono::steady_clock;

double saniye(Saat::time_point t0) { return std::chrono::duration<double>(Saat::now() - t0).count(); }

// Subscribers are added before the clock starts, so only publishing is timed. The rate counts
// published events, not handler calls, so more subscribers show up as a lower figure.
double olayHizi(int aboneSayisi, uint64_t adet) {
  Cekirdek c;
  uint64_t toplam = 0;
  for (int i = 0; i < aboneSayisi; ++i)
    c.olaylar().abone<BrepDegisti>([&toplam](const BrepDegisti& e) { toplam += e.varlik; });
  const auto t0 = Saat::now();
  for (uint64_t i = 0; i < adet; ++i) c.olaylar().yayinla(BrepDegisti{static_cast<VarlikId>(i)});
  const double s = saniye(t0);
  if (toplam == 1) std::printf("-");  // keeps the subscribers' work alive
  return static_cast<double>(adet) / s;
}

// One unit of the rate is an entity's whole life: creation, two components and destruction. 20
// rounds of 50,000 count as 1,000,000.
double varlikHizi(uint32_t tur, uint32_t adet) {
  Cekirdek c;
  Dunya& d = c.dunya();
  std::vector<VarlikId> idler(adet);
  const auto t0 = Saat::now();
  for (uint32_t t = 0; t < tur; ++t) {
    for (uint32_t i = 0; i < adet; ++i) {
      const VarlikId v = d.olustur();
      d.ekle(v, GorunurBilesen{true});
      d.ekle(v, HiyerarsiBilesen{VARLIK_YOK});
      idler[i] = v;
    }
    // Destroying only after the whole batch exists keeps up to `adet` entities alive at once, and
    // the next round starts with none of them left.
    for (uint32_t i = 0; i < adet; ++i) d.yokEt(idler[i]);
  }
  // The cast comes first so that the product is formed in double and cannot wrap at 32 bits.
  return static_cast<double>(tur) * adet / saniye(t0);
}

}  // namespace

int main() {
  constexpr uint64_t OLAY = 2'000'000;
  for (int abone : {0, 1, 10})
    std::printf("olay yayinla, %2d abone: %12.0f olay/s\n", abone, olayHizi(abone, OLAY));
  std::printf("varlik olustur+yokEt (2 bilesen): %12.0f varlik/s\n", varlikHizi(20, 50'000));
  return 0;
}

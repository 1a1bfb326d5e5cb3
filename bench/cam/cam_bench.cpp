// Toolpath measures, NC program and APT/CL text of a long zigzag path: moves per second and
// megabytes per second, best of a few runs.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "zerka/cam/apt.h"
#include "zerka/cam/gkod.h"
#include "zerka/cam/katalog.h"

using namespace zerka;
using namespace zerka::cam;

namespace {

using Saat = std::chrono::steady_clock;

// Returns the shortest wall time in seconds of `tekrar` calls, since other load on the machine can
// only lengthen a run. The callable runs each time on what the previous call left, so it must be
// repeatable; with `tekrar` at 0 the result stays 1e300.
template <typename F>
double enIyiSure(int tekrar, F&& is) {
  double enIyi = 1e300;
  for (int i = 0; i < tekrar; ++i) {
    const auto t0 = Saat::now();
    is();
    enIyi = std::min(enIyi, std::chrono::duration<double>(Saat::now() - t0).count());
  }
  return enIyi;
}

// Zigzag rows of feed moves with a rapid retract and plunge every 200 moves.
TakimYolu zigzag(size_t adet) {
  TakimYolu y;
  y.hamleler.reserve(adet);
  y.hamleler.push_back({0, {0, 0, 25}, 0});
  // Starts at 1 because move 0 is the rapid pushed above, which keeps the total at `adet`.
  for (size_t i = 1; i < adet; ++i) {
    // Integer division picks the row: i = 450 gives row 2, x = 50 * 0.5 = 25 and y = 1.6.
    const double satir = static_cast<double>(i / 200);
    const double x = static_cast<double>(i % 200) * 0.5;
    const double z = -2.0 + 0.3 * std::sin(0.01 * static_cast<double>(i));
    if (i % 200 == 0) {
      y.hamleler.push_back({0, {x, satir * 0.8, 5}, 0});
    } else {
      // Odd rows mirror x, so i = 201 lands at 100 - 0.5 = 99.5. The feed cycles through 1200,
      // 1201 and 1202, so successive feed moves differ.
      y.hamleler.push_back({1,
                            {(static_cast<size_t>(satir) % 2) ? 100 - x : x, satir * 0.8, z},
                            1200.0 + static_cast<double>(i % 3)});
    }
  }
  return y;
}

}  // namespace

int main() {
  constexpr size_t ADET = 1'000'000;
  const TakimYolu yol = zigzag(ADET);
  const double n = static_cast<double>(ADET);

  // A copy, because the totals printed below are read from the measured object while `yol` is
  // const.
  TakimYolu olcu = yol;
  const double tSure = enIyiSure(5, [&] { olcu.sureHesapla(); });
  std::printf("sureHesapla      : %8.1f M hamle/s  (%.0f mm kesme, %.1f dk)\n", n / tSure / 1e6,
              olcu.kesmeUzunlugu, olcu.sure);

  std::vector<CamIslem> islemler(1);
  islemler[0].ad = "Zigzag.1";
  islemler[0].yol = yol;
  const std::vector<Takim> takimlar = varsayilanTakimlar();
  std::string nc;
  // The assignment is timed too, including release of the previous run's text.
  const double tNc = enIyiSure(3, [&] { nc = gkodUret(islemler, takimlar, "TOLVERA_NC"); });
  std::printf("gkodUret         : %8.1f M hamle/s  %7.1f MB/s  (%zu bayt)\n", n / tNc / 1e6,
              static_cast<double>(nc.size()) / tNc / 1e6, nc.size());

  std::string apt;
  AptYazmaAyari ayar;
  ayar.devir = 8000;
  const double tYaz = enIyiSure(3, [&] { aptUret(yol.hamleler, takimlar[0], ayar, apt); });
  std::printf("aptUret          : %8.1f M hamle/s  %7.1f MB/s  (%zu bayt)\n", n / tYaz / 1e6,
              static_cast<double>(apt.size()) / tYaz / 1e6, apt.size());

  AptSonuc okunan;
  // Parses the text left by the last `aptUret` run, so this must follow it.
  const double tOku = enIyiSure(3, [&] { okunan = aptMetniOku(apt); });
  std::printf("aptMetniOku      : %8.1f M hamle/s  %7.1f MB/s  (%llu hamle)\n", n / tOku / 1e6,
              static_cast<double>(apt.size()) / tOku / 1e6,
              static_cast<unsigned long long>(okunan.hamleSayisi));
  return 0;
}

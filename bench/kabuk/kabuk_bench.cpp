// Start-up time of the program's main window up to its first presented frame, and the frame time of
// the default scene. Needs an X display (Xvfb) and a Vulkan device (lavapipe).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "zerka/cekirdek/gunluk.h"
#include "zerka/kabuk/belge_penceresi.h"

int main() {
  using Saat = std::chrono::steady_clock;
  using ms = std::chrono::duration<double, std::milli>;
  zerka::talepUzerineRenderAyarla(false);

  const auto t0 = Saat::now();
  zerka::ZerkaBelgePenceresi p(0, false, true);
  const auto t1 = Saat::now();
  p.kur();
  p.senaryoHazirla();
  const auto t2 = Saat::now();
  while (p.saat.kareSayisi < 1) {
    zerka::Pencere::mesajlariIsle();
    if (!p.kareIsle()) return 1;
  }
  const auto t3 = Saat::now();

  // Warm-up, then timed frames of the default scene.
  for (int i = 0; i < 20; ++i) {
    zerka::Pencere::mesajlariIsle();
    p.kareIsle();
  }
  constexpr int N = 300;
  std::vector<double> sureler;
  sureler.reserve(N);
  for (int i = 0; i < N; ++i) {
    const auto a = Saat::now();
    zerka::Pencere::mesajlariIsle();
    if (!p.kareIsle()) return 1;
    sureler.push_back(ms(Saat::now() - a).count());
  }
  std::sort(sureler.begin(), sureler.end());
  double toplam = 0.0;
  for (double s : sureler) toplam += s;

  std::printf("aygit: %s, pencere %ux%u\n", p.vb->aygitAdi(), p.pencere.genislik(), p.pencere.yukseklik());
  std::printf("acilis: pencere+Vulkan+arayuz %.1f ms, kurulum %.1f ms, ilk kare %.1f ms, toplam %.1f ms\n",
              ms(t1 - t0).count(), ms(t2 - t1).count(), ms(t3 - t2).count(), ms(t3 - t0).count());
  std::printf("kare (varsayilan sahne, %d kare): ortalama %.2f ms, medyan %.2f ms, p95 %.2f ms, en kotu %.2f ms\n", N,
              toplam / N, sureler[N / 2], sureler[N * 95 / 100], sureler.back());
  return 0;
}

// Casting result post-processing on cubes of 60³, 120³ and 200³ part cells: the named result
// fields, the volume cubes of a field, the iso-surface of the solidification time, the air
// analysis and the porosity estimate, in milliseconds and million cells per second. The results
// are synthetic (a radial freezing order), so the figures measure the post-processing alone.
#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <functional>

#include "kafes_fikstur.h"
#include "zerka/dokum/hacim_gorunum.h"
#include "zerka/dokum/hava_porozite.h"
#include "zerka/dokum/izo_yuzey.h"
#include "zerka/dokum/sonuc_alanlari.h"

using namespace zerka;
using namespace zerka::dokum;

namespace {

double olc(const std::function<void()>& is) {
  const auto b = std::chrono::steady_clock::now();
  is();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - b).count();
}

}  // namespace

int main() {
  fmt::print("{:>6} {:>10} {:>28} {:>10} {:>12}\n", "kenar", "hucre", "adim", "ms", "Mhucre/s");
  for (int n : {60, 120, 200}) {
    const int m = n + 2;
    VoxelKafes k = test::kafesYap(m, m, m, 1.0, [m](int x, int y, int z) {
      return x > 0 && y > 0 && z > 0 && x < m - 1 && y < m - 1 && z < m - 1;
    });
    const uint32_t N = k.hucreSayisi();
    KatilasmaSonuc s;
    s.gecerli = true;
    s.katilasmaZamani.assign(N, -1.0);
    s.niyama.assign(N, 0.0);
    s.sdas.assign(N, 0.0);
    s.sonSicaklik.assign(N, 25.0);
    DolumSonuc d;
    d.varisZamani.assign(N, -1.0);
    d.cepheSicakligi.assign(N, 0.0);
    d.kaynakGiris.assign(N, 0);
    const double c = 0.5 * m;
    double enGec = 0.0;
    for (int z = 0; z < m; ++z)
      for (int y = 0; y < m; ++y)
        for (int x = 0; x < m; ++x) {
          const uint32_t i = k.indeks(x, y, z);
          if (!k.metalMi(i)) continue;
          const double r = std::sqrt((x - c) * (x - c) + (y - c) * (y - c) + (z - c) * (z - c));
          const double t = 100.0 * (1.0 - r / (c * 1.8));
          s.katilasmaZamani[i] = t;
          s.niyama[i] = 0.2 + r / c;
          s.sdas[i] = 20.0 + t;
          s.sonSicaklik[i] = 500.0 - r;
          k.katiOran[i] = 1.0;
          d.varisZamani[i] = 0.01 * z + 0.001 * x;
          d.cepheSicakligi[i] = 700.0 - z;
          if (t > enGec) {
            enGec = t;
            s.sicakNoktaHucre = i;
          }
        }
    s.sicakNoktaSuresi = enGec;
    s.toplamSure = enGec;
    d.dolumSuresi = 0.01 * m + 0.001 * m;
    d.gecerli = true;
    const Alasim a = alasimAlSi7Mg();
    auto satir = [&](const char* ad, double ms) {
      fmt::print("{:>6} {:>10} {:>28} {:>10.1f} {:>12.1f}\n", n, N, ad, ms, N / (ms * 1e3));
    };
    SonucAlanlari alanlar;
    satir("sonuc alanlari (20)", olc([&] { alanlar = sonucAlanlariOlustur(k, s, &d, a); }));
    const SonucAlani* f = sonucAlaniBul(alanlar, "Katılaşma Süresi");
    SonucGorunumAyar g;
    GorunumAgi kup;
    satir("hacim kupleri", olc([&] { kup = alanKupleriKur(k, f->degerler, g, -0.5f); }));
    GorunumAgi izo;
    satir("izo yuzey (kirpmali)",
          olc([&] { izo = izoYuzeyCikar(k, s.katilasmaZamani, 50.0f, IzoAyar{}, &k.sicaklik); }));
    HavaAnalizi h;
    satir("hava analizi", olc([&] { h = havaAnaliziHesapla(k, d, HavaAyar{}); }));
    PoroziteBolgeleri p;
    satir("porozite", olc([&] { p = poroziteBolgeleriBul(k, s, &h, a, PoroziteAyar{}); }));
    fmt::print("{:>6} {:>10} kup {} ucgen {} bolge {}\n", "", "", kup.elemanSayisi, izo.elemanSayisi,
               p.bolgeler.size());
  }
  return 0;
}

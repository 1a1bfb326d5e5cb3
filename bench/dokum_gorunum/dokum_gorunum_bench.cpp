// Casting result post-processing on cubes of 60³, 120³ and 200³ part cells: the named result
// fields, the volume cubes of a field, the iso-surface of the solidification time, the air
// analysis and the porosity estimate, in milliseconds and million cells per second. The results
// are synthetic (a radial freezing order), so the figures measure the post-processing alone.
// Then the particle filling through the casting model (a simulation's filling run into a cavity)
// and the liquid surface of one of its stored frames, as a playback step extracts it.
#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

#include "kafes_fikstur.h"
#include "zerka/dokum/dokum_simulasyonu.h"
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

// A cavity of 20 x 20 x 12 cells of 4 mm with one inlet of 20 mm pouring 0.15 kg over 0.15 s from
// the middle of its top, 1.5 mm particles.
void sphDolumu() {
  DokumSimulasyonu sim(1);
  sim.kafes = test::kafesYap(22, 22, 14, 4.0, [](int x, int y, int z) {
    return x > 0 && y > 0 && z > 0 && x < 21 && y < 21 && z < 13;
  });
  sim.sphDolum = true;
  sim.sph.partikulYaricapi = 1.5;
  sim.sph.bitisZamani = 0.2;
  sim.sph.viskozite = 0.00001;
  DokumGiris g;
  g.konum = {44.0f, 44.0f, 48.0f};
  g.kutle = 0.15;
  g.sure = 0.15;
  g.cap = 20.0;
  sim.kurulum.girisler = {g};
  const double ms = olc([&] { sim.dolumCalistir(nullptr); });
  const SphDolumSonuc& r = sim.sphSonuc;
  fmt::print("SPH dolum (model): {} partikul, {} adim, {:.0f} ms -> {:.0f} adim/s; dolu hucre {}/{}, {} kare, "
             "tamam {}\n",
             r.partikulSayisi, r.adimSayisi, ms, r.adimSayisi / (ms * 1e-3), sim.dolum.doluHucre,
             sim.dolum.metalHucre, r.kareler.size(), int(sim.dolum.gecerli));
  if (r.kareler.empty()) return;
  // One playback step: the middle frame's fill bytes as a field, then its surface.
  const SphDolumKaresi& kare = r.kareler[r.kareler.size() / 2];
  GorunumAgi ag;
  IzoAyar ayar;
  ayar.altiDolu = 0;
  const double kareMs = olc([&] {
    std::vector<double> alan(kare.doluluk.size());
    for (size_t i = 0; i < alan.size(); ++i) alan[i] = kare.doluluk[i] / 255.0;
    ag = izoYuzeyCikar(sim.kafes, alan, 0.25f, ayar, nullptr);
  });
  fmt::print("SPH kare yuzeyi: {:.2f} ms ({} ucgen)\n", kareMs, ag.elemanSayisi);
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
  sphDolumu();
  return 0;
}

// Particle filling benchmark: particle-steps per second of our fluid layer for a dam break of
// about 100,000 particles on 1, 2 and all cores, the neighbour search's time per particle over
// growing counts (it should stay flat), and the GPU filling on the current Vulkan device.
#include <omp.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "kafes_fikstur.h"
#include "sph_hazirlik.h"
#include "zerka/dokum/akiskan.h"
#include "zerka/dokum/sph_dolum.h"
#include "zerka/dokum/sph_gpu.h"
#include "zerka/render/vulkan_baglam.h"

using namespace zerka;
using namespace zerka::dokum;
using akiskan::V3;

namespace {

double saniye(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A tank of 40 x 10 x 20 cells of 10 mm with a water column of 74 x 93 x 93 mm at one end.
akiskan::Akiskan barajKur(int iplik) {
  const double r = 0.001;
  akiskan::Ayar a;
  a.yaricap = r;
  a.yogunluk0 = 1000.0;
  a.azamiZamanAdimi = 0.002;
  a.basincHata = 0.001;
  a.viskoziteYontemi = akiskan::Ayar::VISKOZITE_STANDART;
  a.viskozite = 0.000001;
  akiskan::Akiskan f(a, 110000);
  VoxelKafes k = test::doluKafes(40, 10, 20, 10.0);
  std::vector<V3> duvar;
  for (const auto& p : sinirPartikulleri(k, 0.001, 10.0, 1.5 * r)) duvar.push_back({p[0], p[1], p[2]});
  f.sinirEkle(duvar);
  const double d = 2 * r * std::cbrt(0.8);
  for (int z = 0; z < 50; ++z)
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 40; ++x) f.partikulEkle({r + (x + 0.5) * d, r + (y + 0.5) * d, r + (z + 0.5) * d}, {});
  (void)iplik;
  return f;
}

void cpuBaraj() {
  const int hepsi = omp_get_num_procs();
  std::printf("CPU baraj yikilmasi (DFSPH, %d cekirdek makinede):\n", hepsi);
  for (int iplik : {1, 2, hepsi}) {
    omp_set_num_threads(iplik);
    akiskan::Akiskan f = barajKur(iplik);
    for (int i = 0; i < 2; ++i) f.adim();  // the column starts to move
    const int adim = 6;
    double ps = 0.0;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < adim; ++i) {
      f.adim();
      ps += f.sayi();
    }
    const double s = saniye(t0);
    std::printf("  %2d is parcacigi: %u partikul, %d adim, %.2f s -> %.0f partikul-adim/s (basinc iter. %d)\n", iplik,
                f.sayi(), adim, s, ps / s, f.sonBasincIterasyonu());
  }
}

void komsuOlcek() {
  std::printf("Komsu arama (tek is parcacigi, tam dolu kutu, h = 2 aralik):\n");
  omp_set_num_threads(1);
  for (int kenar : {24, 30, 38, 48, 60}) {
    std::vector<double> x;
    for (int k = 0; k < kenar; ++k)
      for (int j = 0; j < kenar; ++j)
        for (int i = 0; i < kenar; ++i) x.insert(x.end(), {i * 0.002, j * 0.002, k * 0.002});
    const uint32_t n = uint32_t(x.size() / 3);
    akiskan::KomsuArama a(0.004);
    std::vector<uint32_t> bas, liste;
    const auto t0 = std::chrono::steady_clock::now();
    const int tekrar = 3;
    for (int t = 0; t < tekrar; ++t) {
      a.kur(x.data(), n);
      a.sorgula(x.data(), n, true, bas, liste);
    }
    std::printf("  %7u partikul: %.1f ns/partikul\n", n, saniye(t0) / tekrar / n * 1e9);
  }
}

// Particle-steps of a GPU run: the emission replayed on the host for the batches it ran.
double gpuPartikulAdim(const VoxelKafes& kafes, const DokumKurulum& kur, const Alasim& a, const SphDolumAyar& ayar,
                       uint64_t adimSayisi) {
  SphDolumSonuc s;
  SphCalisma c;
  if (!sphHazirla(kafes, kur, a, ayar, s, c)) return 0.0;
  std::vector<SphGpuYayici> yay;
  for (const DokumGiris& g : kur.girisler) {
    SphGpuYayici y;
    girisEksenleri({g.yon.x, g.yon.y, g.yon.z}, y.eksenU, y.eksenV);
    y.yon = y.eksenU.capraz(y.eksenV);
    y.capSayisi = capSayisi(g.cap, c.d);
    y.hiz = yayimHizi(g, a, c.d, uint32_t(diskNoktalari(y.capSayisi, c.d).size()), c.Vp, 0.001);
    y.aralik = c.d / y.hiz;
    y.baslangic = g.gecikme;
    y.bitis = g.gecikme + g.sure;
    y.sonYayim = y.baslangic - y.aralik;
    yay.push_back(y);
  }
  std::vector<float> konum(4 * size_t(c.N)), hiz(4 * size_t(c.N));
  const double dt = std::clamp(ayar.azamiZamanAdimi, 0.0001, 0.01);
  uint32_t m = 0;
  double t = 0.0, toplam = 0.0;
  uint64_t parti = 0;
  while (parti * 8 < adimSayisi) {
    for (auto& y : yay) m = sphGpuYay(y, t, c.d, m, c.N, konum.data(), hiz.data());
    t += 8 * dt;
    if (m == 0) continue;
    toplam += 8.0 * m;
    ++parti;
  }
  return toplam;
}

void gpuDolum() {
  VulkanBaglam vb;
  // A batch of 100,000 particles on a CPU device can take longer than the program's 2 s wait.
  vb.beklemeSiniriAyarla(120'000'000'000ull);
  std::printf("GPU dolum (%s):\n", vb.aygitAdi());
  if (!sphGpuHazirMi(vb)) {
    std::printf("  GPU yolu hazir degil\n");
    return;
  }
  // A box of 20 x 20 x 12 cells of 10 mm with sixteen inlets in its top layer pouring down,
  // capped at 100,000 particles of 1 mm radius.
  const VoxelKafes k = test::kafesYap(22, 22, 14, 10.0, [](int x, int y, int z) {
    return x >= 1 && x <= 20 && y >= 1 && y <= 20 && z >= 1 && z <= 12;
  });
  DokumKurulum kur;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      DokumGiris g;
      g.konum = {float(35 + 50 * i), float(35 + 50 * j), 125.0f};
      g.cap = 30.0;
      g.kutle = 0.4;
      g.sure = 0.3;
      kur.girisler.push_back(g);
    }
  SphDolumAyar ayar;
  ayar.partikulYaricapi = 1.0;
  ayar.azamiPartikul = 100000;
  ayar.bitisZamani = 0.4;
  ayar.viskozite = 0.00001;
  const Alasim a;
  const auto t0 = std::chrono::steady_clock::now();
  const SphDolumSonuc s = sphDolumGpuCoz(vb, k, kur, a, ayar, nullptr);
  const double sure = saniye(t0);
  const double ps = gpuPartikulAdim(k, kur, a, ayar, s.adimSayisi);
  std::printf("  %u partikul sonda, %llu adim, %.2f s -> %.0f partikul-adim/s (tamamlandi %d)\n", s.partikulSayisi,
              static_cast<unsigned long long>(s.adimSayisi), sure, ps / sure, int(s.gecerli));
}

}  // namespace

int main() {
  komsuOlcek();
  cpuBaraj();
  gpuDolum();
  return 0;
}

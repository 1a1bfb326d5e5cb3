// Particle filling benchmark: particle-steps per second of our fluid layer for a dam break of
// 103,823 particles on 1, 2 and 8 threads with its iterations, density error and front, its time
// per step, the neighbour pass's share and the time of one solver pass, the neighbour search's time per
// particle over growing counts (it should stay flat), the GPU filling on the current Vulkan device, and
// the casting window's default filling against its estimate.
#include <omp.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "baraj_fikstur.h"
#include "kafes_fikstur.h"
#include "sph_hazirlik.h"
#include "zerka/dokum/akiskan.h"
#include "zerka/dokum/dokum_simulasyonu.h"
#include "zerka/dokum/sph_dolum.h"
#include "zerka/dokum/sph_gpu.h"
#include "zerka/dokum/yolluk_tasarimi.h"
#include "zerka/geometri/islemler.h"
#include "zerka/render/vulkan_baglam.h"

using namespace zerka;
using namespace zerka::dokum;
using akiskan::V3;

namespace {

double islemciSaniye() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
         1e-6 * double(r.ru_utime.tv_usec + r.ru_stime.tv_usec);
}

double saniye(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void cpuBaraj(double simSure, const std::vector<int>& iplikler, double r) {
  const int hepsi = omp_get_num_procs();
  std::printf("CPU baraj yikilmasi (DFSPH, %.2f s benzetim, %d cekirdek makinede):\n", simSure, hepsi);
  for (int iplik : iplikler) {
    omp_set_num_threads(iplik);
    akiskan::Akiskan f = akiskan::test::barajKur(r);
    uint64_t adim = 0, basinc = 0, diverjans = 0;
    double ps = 0.0, hata = 0.0;
    const double c0 = islemciSaniye();
    const auto t0 = std::chrono::steady_clock::now();
    // The front (the largest x of the metal) at the first step at or past each of these times.
    const double anlar[] = {0.3, 0.5, 0.7, 1.0};
    size_t sonraki = 0;
    std::string cepheler;
    while (f.zaman() < simSure) {
      f.adim();
      if (sonraki < std::size(anlar) && f.zaman() >= anlar[sonraki]) {
        char satir[64];
        std::snprintf(satir, sizeof satir, "%s%.1f s: %.3f", cepheler.empty() ? "" : ", ", anlar[sonraki],
                      akiskan::test::barajCephesi(f));
        cepheler += satir;
        ++sonraki;
      }
      ++adim;
      ps += f.sayi();
      basinc += uint64_t(f.sonBasincIterasyonu());
      diverjans += uint64_t(f.sonDiverjansIterasyonu());
      hata += f.sonYogunlukHatasi();
    }
    const double s = saniye(t0), c = islemciSaniye() - c0;
    const double cephe = akiskan::test::barajCephesi(f);
    std::printf(
        "  %d is parcacigi: %u partikul, %u duvar, %llu adim, %.2f s -> %.3g partikul-adim/s; adim basina "
        "basinc "
        "%.2f, diverjans %.2f iterasyon; ortalama yogunluk hatasi %.3e, son %.2e; cephe x = %.4f m\n",
        iplik, f.sayi(), f.sinirSayisi(), static_cast<unsigned long long>(adim), s, ps / s,
        double(basinc) / adim, double(diverjans) / adim, hata / adim, f.sonYogunlukHatasi(), cephe);
    if (!cepheler.empty()) std::printf("    cephe (adim sonu, ilk t >= an): %s m\n", cepheler.c_str());
    // Processor time of the steps, every thread's: on a busy machine a one-thread run's wall time
    // stretches with the share of a core it gets, its processor time does not.
    std::printf("    islemci %.3f s -> %.3g partikul-adim/islemci-s\n", c, ps / c);
    // A solver pass is one velocity update from the stiffness values and the error sum before it.
    const akiskan::AdimSureleri& z = f.sureler();
    const uint64_t gecis = z.basincGecisi + z.diverjansGecisi;
    std::printf(
        "    adim %.2f ms: komsu %.2f ms (%.1f %%), cozuculer %.2f ms (%.1f %%); cozucu gecisi %.3f ms, %.1f "
        "ns/partikul\n",
        1e3 * z.toplam / adim, 1e3 * z.komsu / adim, 100.0 * z.komsu / z.toplam,
        1e3 * (z.basinc + z.diverjans) / adim, 100.0 * (z.basinc + z.diverjans) / z.toplam,
        gecis ? 1e3 * (z.basinc + z.diverjans) / gecis : 0.0,
        gecis ? 1e9 * (z.basinc + z.diverjans) / gecis / (ps / adim) : 0.0);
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
double gpuPartikulAdim(const VoxelKafes& kafes, const DokumKurulum& kur, const Alasim& a,
                       const SphDolumAyar& ayar, uint64_t adimSayisi) {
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
  std::printf("  %u partikul sonda, %llu adim, %.2f s -> %.0f partikul-adim/s (tamamlandi %d)\n",
              s.partikulSayisi, static_cast<unsigned long long>(s.adimSayisi), sure, ps / sure,
              int(s.gecerli));
}

// The casting window's default: a 60 mm box at the default resolution, one inlet as the window adds
// it (on the top face, pouring down, the automatic mass over the suggested time), run on the CPU
// after the window's estimate at the calibrated cost. The run writes its performance lines, the
// last one with the solver passes per step.
void pencereVarsayilani() {
  DokumSimulasyonu s(1);
  s.sphDolum = true;
  if (!s.kafesHazirla(geometri::kutuOlustur(60, 60, 60))) {
    std::printf("Pencere varsayilani: kafes kurulamadi\n");
    return;
  }
  DokumGiris g;
  g.konum = ustYuzeyNoktasi(s.kafes, s.kurulum.yercekimiYonu);
  g.yon = s.kurulum.yercekimiYonu;
  g.kutleOto = 1;
  s.kurulum.girisler = {g};
  s.kurulum.girisler[0].sure = dokumSuresiOner(s.alasim, otomatikGirisKutlesi(s), 0.0);
  const SphSureTahmini t =
      sphSureTahmini(s, s.kafes.hucreBoyu, double(metalKalipYuzu(s.kafes)), SPH_ADIM_KALIBRASYONU);
  std::printf("Pencere varsayilani (60 mm kutu, %u hucre, dokum %.2f s):\n", s.cozunurluk,
              s.kurulum.girisler[0].sure);
  std::printf("  tahmin: %.0f partikul, %.0f duvar, %.0f adim, t = %.3f s, %.1f s\n", t.partikul, t.duvar,
              t.adim, t.zaman, t.saniye);
  std::fflush(stdout);
  const auto t0 = std::chrono::steady_clock::now();
  s.dolumCalistir(nullptr);
  const double sure = saniye(t0);
  // The filled cells went over to the filling result.
  const SphDolumSonuc& r = s.sphSonuc;
  std::printf("  calisma: %u partikul, %u duvar, %llu adim, %.2f s; %s; dolu hucre %u / %u (%.1f %%)\n",
              r.partikulSayisi, r.sinirPartikulSayisi, static_cast<unsigned long long>(r.adimSayisi), sure,
              sphBitisMetni(r).c_str(), s.dolum.doluHucre, s.dolum.metalHucre,
              100.0 * s.dolum.doluHucre / std::max(1u, s.dolum.metalHucre));
}

}  // namespace

// "--yaricap 0.0416": the dam break's particle radius, m (default 0.0104, 47 particles a side).
// "--kisa": a quarter of a simulated second of the dam break instead of one, and no GPU filling.
// "--cpu": the dam break only. "--sure 0.1": the simulated seconds of the dam break. "--iplik 1,2,8": the
// thread counts of the dam break. "--pencere": the casting window's default filling only.
int main(int argc, char** argv) {
  bool kisa = false, cpu = false, pencere = false;
  double sure = 0.0, yaricap = akiskan::test::BARAJ_YARICAPI;
  std::vector<int> iplikler{1, 2, 8};
  for (int a = 1; a < argc; ++a) {
    const std::string s = argv[a];
    if (s == "--kisa") kisa = true;
    if (s == "--cpu") cpu = true;
    if (s == "--pencere") pencere = true;
    if (s == "--sure" && a + 1 < argc) sure = std::atof(argv[++a]);
    if (s == "--yaricap" && a + 1 < argc) yaricap = std::atof(argv[++a]);
    if (s == "--iplik" && a + 1 < argc) {
      iplikler.clear();
      const std::string liste = argv[++a];
      for (size_t p = 0; p < liste.size();) {
        const size_t v = std::min(liste.find(',', p), liste.size());
        iplikler.push_back(std::max(1, std::atoi(liste.substr(p, v - p).c_str())));
        p = v + 1;
      }
    }
  }
  if (pencere) {
    pencereVarsayilani();
    return 0;
  }
  if (!cpu) komsuOlcek();
  cpuBaraj(sure > 0.0 ? sure : kisa ? 0.25 : 1.0, iplikler, yaricap);
  if (!kisa && !cpu) gpuDolum();
  return 0;
}

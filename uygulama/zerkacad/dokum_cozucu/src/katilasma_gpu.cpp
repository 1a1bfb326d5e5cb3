#include "zerka/dokum/katilasma_gpu.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>

#include "katilasma_hazirlik.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/render/compute_baglam.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka::dokum {

namespace {

constexpr uint32_t TAMPON_SAYISI = 10;
constexpr uint32_t PARTI = 32;  // steps between read-backs

// Push constants of the shader, 80 bytes.
struct FdmSabitleri {
  uint32_t nx, ny, nz;
  float dx2, birDx, iletkenlik, yogunluk, ozgulIsi, gizliIsi, likidus, solidus, dagilim;
  uint32_t model;
  float htc, kalipT, dt, t, ikiDxMm, kayitOrani;
  uint32_t kayitAcik;
};
static_assert(sizeof(FdmSabitleri) == 80, "the shader's block is 80 bytes");

enum Tampon : uint32_t { TA, TB, HA, HB, FS, TUR, HTC, GRAD, HIZ, KAYIT };

// The GPU objects of one run. The compute context goes first: after a timed-out submission its
// destructor waits for that work (or, when the wait fails, marks the device lost, after which
// nothing is destroyed), so no buffer or pipeline is freed while the GPU may still use it.
struct GpuKaynaklari {
  std::vector<ComputeTampon> tamponlar;
  std::unique_ptr<ComputeBoru> boruA, boruB;
  std::unique_ptr<ComputeBaglam> baglam;

  ~GpuKaynaklari() {
    baglam.reset();
    boruA.reset();
    boruB.reset();
    tamponlar.clear();
  }
};

// Cells that reached the recording fraction in the last step get their gradient from the final
// temperatures, as the next step would have given it.
void bekleyenGradyanlar(const VoxelKafes& kafes, const std::vector<uint32_t>& kayit,
                        std::vector<float>& grad) {
  const float ikiDxMm = 2.0f * static_cast<float>(kafes.hucreBoyuM() * 1000.0);
  const uint32_t nx = kafes.nx, ny = kafes.ny, nz = kafes.nz;
  const std::vector<double>& T = kafes.sicaklik;
  for (uint32_t k = 0; k < nz; ++k)
    for (uint32_t j = 0; j < ny; ++j)
      for (uint32_t i = 0; i < nx; ++i) {
        const uint32_t c = kafes.indeks(i, j, k);
        if (kayit[c] != 2 || !kafes.metalMi(c)) continue;
        auto fark = [&](bool alt, bool ust, uint32_t adim) {
          return (ust ? T[c + adim] : T[c]) - (alt ? T[c - adim] : T[c]);
        };
        const double gx = fark(i > 0, i + 1 < nx, 1), gy = fark(j > 0, j + 1 < ny, nx),
                     gz = fark(k > 0, k + 1 < nz, nx * ny);
        grad[c] = static_cast<float>(std::sqrt(gx * gx + gy * gy + gz * gz) / ikiDxMm);
      }
}

}  // namespace

bool katilasmaGpuHazir(VulkanBaglam& vb) {
  if (vb.aygitKayip()) return false;
  ComputeBoru boru(vb, KATILASMA_SHADER, TAMPON_SAYISI, sizeof(FdmSabitleri));
  return boru.gecerli();
}

KatilasmaSonuc katilasmaGpuCoz(VulkanBaglam& vb, VoxelKafes& kafes, const Alasim& alasim, const Kalip& kalip,
                               const FdmAyar& ayar, bool* gpuTamam, double niyamaEsigi, Ilerleme ilerleme,
                               const std::vector<double>* dolumSicakliklari,
                               const std::vector<double>* hucreHtc, uint64_t beklemeSiniriNs,
                               GonderimOlcer* gonderimOlceri) {
  bool yerel = false;
  bool& tamam = gpuTamam ? *gpuTamam : yerel;
  tamam = false;
  KatilasmaSonuc s;
  if (!kafes.gecerli() || vb.aygitKayip()) return s;
  const auto baslangic = std::chrono::steady_clock::now();
  KatilasmaHazirlik h;
  if (!katilasmaHazirla(kafes, alasim, kalip, ayar, dolumSicakliklari, hucreHtc, h)) return s;
  const uint32_t N = h.N;
  // Sized as the CPU solver sizes them: the batches and the assembly below write every cell.
  sonucuBoyutlandir(s, N);

  GpuKaynaklari g;
  g.baglam = std::make_unique<ComputeBaglam>(vb);
  if (beklemeSiniriNs > 0) g.baglam->sinirAyarla(beklemeSiniriNs);
  g.boruA = std::make_unique<ComputeBoru>(vb, KATILASMA_SHADER, TAMPON_SAYISI, sizeof(FdmSabitleri));
  g.boruB = std::make_unique<ComputeBoru>(vb, KATILASMA_SHADER, TAMPON_SAYISI, sizeof(FdmSabitleri));
  if (!g.boruA->gecerli() || !g.boruB->gecerli()) {
    gunlukUyari("Katılaşma GPU: compute pipeline yok (SPIR-V?) — CPU'ya düşülüyor");
    return s;
  }
  const size_t bayt = static_cast<size_t>(N) * 4;
  g.tamponlar.reserve(TAMPON_SAYISI);
  for (uint32_t b = 0; b < TAMPON_SAYISI; ++b) {
    g.tamponlar.emplace_back(vb, bayt, 0, true);
    if (!g.tamponlar.back().gecerli() || g.tamponlar.back().eslenmis() == nullptr) {
      gunlukUyari("Katılaşma GPU: SSBO ayrılamadı — CPU'ya düşülüyor");
      return s;
    }
  }
  auto yukle = [&](Tampon t, const auto& veri) { g.tamponlar[t].yukle(veri.data(), bayt); };

  std::vector<float> f(N);
  std::vector<uint32_t> u(N);
  for (uint32_t c = 0; c < N; ++c) f[c] = static_cast<float>(kafes.sicaklik[c]);
  yukle(TA, f);
  yukle(TB, f);
  for (uint32_t c = 0; c < N; ++c) f[c] = static_cast<float>(kafes.entalpi[c]);
  yukle(HA, f);
  yukle(HB, f);
  for (uint32_t c = 0; c < N; ++c) f[c] = static_cast<float>(kafes.katiOran[c]);
  yukle(FS, f);
  for (uint32_t c = 0; c < N; ++c) u[c] = kafes.metalMi(c) ? kafes.hucreTuru[c] : 0u;
  yukle(TUR, u);
  for (uint32_t c = 0; c < N; ++c)
    f[c] = h.hucreHtc && (*h.hucreHtc)[c] > 0.0 ? static_cast<float>((*h.hucreHtc)[c]) : 0.f;
  yukle(HTC, f);
  std::fill(f.begin(), f.end(), 0.f);
  std::fill(u.begin(), u.end(), 0u);
  yukle(GRAD, f);
  yukle(HIZ, f);
  yukle(KAYIT, u);

  // A reads TA/HA and writes TB/HB; B the other way round.
  std::vector<VkBuffer> baglar(TAMPON_SAYISI);
  const Tampon sirasiA[TAMPON_SAYISI] = {TA, HA, FS, TUR, HTC, HB, GRAD, HIZ, KAYIT, TB};
  const Tampon sirasiB[TAMPON_SAYISI] = {TB, HB, FS, TUR, HTC, HA, GRAD, HIZ, KAYIT, TA};
  for (uint32_t b = 0; b < TAMPON_SAYISI; ++b) baglar[b] = g.tamponlar[sirasiA[b]].tampon();
  g.boruA->tamponlariBagla(baglar);
  for (uint32_t b = 0; b < TAMPON_SAYISI; ++b) baglar[b] = g.tamponlar[sirasiB[b]].tampon();
  g.boruB->tamponlariBagla(baglar);

  FdmSabitleri sabit{};
  sabit.nx = h.nx;
  sabit.ny = h.ny;
  sabit.nz = h.nz;
  sabit.dx2 = static_cast<float>(h.dx * h.dx);
  sabit.birDx = static_cast<float>(1.0 / h.dx);
  sabit.iletkenlik = static_cast<float>(alasim.iletkenlik);
  sabit.yogunluk = static_cast<float>(alasim.yogunluk);
  sabit.ozgulIsi = static_cast<float>(alasim.ozgulIsi);
  sabit.gizliIsi = static_cast<float>(alasim.gizliIsi);
  sabit.likidus = static_cast<float>(alasim.likidus);
  sabit.solidus = static_cast<float>(alasim.solidus);
  sabit.dagilim = static_cast<float>(alasim.dagilimKatsayisi);
  sabit.model = alasim.katiOranModeli == 2 ? 2u : alasim.katiOranModeli == 1 ? 1u : 0u;
  sabit.kalipT = static_cast<float>(h.T0);
  sabit.dt = static_cast<float>(h.dt);
  sabit.ikiDxMm = 2.0f * static_cast<float>(kafes.hucreBoyuM() * 1000.0);
  sabit.kayitOrani = static_cast<float>(KAYIT_KATI_ORANI);
  const uint32_t gx = (h.nx + 3) / 4, gy = (h.ny + 3) / 4, gz = (h.nz + 3) / 4;

  // A batch of 32 steps ends in the read-back, the progress report and the end checks; its steps
  // go in submissions sized by their measured time, so the result does not depend on the split.
  GonderimOlcer yerelOlcer;
  GonderimOlcer& olcer = gonderimOlceri ? *gonderimOlceri : yerelOlcer;
  double t = 0.0;
  uint32_t adimNo = 0;
  bool kayitAcik = true, iptal = false;
  // Step n reads TA/HA when n is even: after an odd number of steps the state is in TB/HB.
  auto sonTampon = [&](Tampon a, Tampon b) { return adimNo % 2 == 0 ? a : b; };
  std::vector<float> okunanT(N), okunanFs(N);
  std::vector<uint32_t> okunanKayit(N);
  while (adimNo < ayar.adimSiniri && t < ayar.sureSiniri) {
    const uint32_t parti = std::min(PARTI, ayar.adimSiniri - adimNo);
    const bool kaydet = kayitAcik;
    const bool calisti =
        g.baglam->calistirOlculu(olcer, parti, [&](VkCommandBuffer kb, uint32_t ilk, uint32_t adet) {
          for (uint32_t i = ilk; i < ilk + adet; ++i) {
            FdmSabitleri p = sabit;
            const double ti = t + i * h.dt;
            p.t = static_cast<float>(ti);
            p.htc = static_cast<float>(ayar.zamanaBagliHtc ? kalip.etkinHtc(ti) : kalip.htc);
            p.kayitAcik = kaydet ? 1u : 0u;
            ((adimNo + i) % 2 == 0 ? g.boruA : g.boruB)->dispatchKaydet(kb, &p, sizeof(p), gx, gy, gz);
            computeEngel(kb);
          }
        });
    if (!calisti) {
      gunlukUyari("Katılaşma GPU: dispatch device-lost/timeout — CPU'ya düşülüyor");
      return s;
    }
    t += parti * h.dt;
    adimNo += parti;

    g.tamponlar[sonTampon(TA, TB)].indir(okunanT.data(), bayt);
    g.tamponlar[FS].indir(okunanFs.data(), bayt);
    uint32_t kati = 0;
    for (uint32_t c = 0; c < N; ++c) {
      if (!kafes.metalMi(c) || okunanFs[c] < h.fsSon) continue;
      ++kati;
      if (s.katilasmaZamani[c] < 0.0) s.katilasmaZamani[c] = t;
    }
    if (kayitAcik) {
      // On while a cell is still to be recorded or waits for its gradient.
      g.tamponlar[KAYIT].indir(okunanKayit.data(), bayt);
      kayitAcik = false;
      for (uint32_t c = 0; c < N && !kayitAcik; ++c) kayitAcik = kafes.metalMi(c) && okunanKayit[c] != 1;
    }
    if (ilerleme && !ilerleme(std::clamp(static_cast<double>(kati) / h.metalSayisi, 0.0, 1.0),
                              "Katılaşma çözülüyor (GPU)")) {
      iptal = true;
      break;
    }
    if (kati >= h.metalSayisi) break;
  }

  // Final state into the lattice, then the result as the CPU solver assembles it.
  std::vector<float> okunanH(N), grad(N), hiz(N);
  g.tamponlar[sonTampon(TA, TB)].indir(okunanT.data(), bayt);
  g.tamponlar[sonTampon(HA, HB)].indir(okunanH.data(), bayt);
  g.tamponlar[FS].indir(okunanFs.data(), bayt);
  g.tamponlar[GRAD].indir(grad.data(), bayt);
  g.tamponlar[HIZ].indir(hiz.data(), bayt);
  g.tamponlar[KAYIT].indir(okunanKayit.data(), bayt);
  for (uint32_t c = 0; c < N; ++c) {
    kafes.sicaklik[c] = okunanT[c];
    kafes.entalpi[c] = okunanH[c];
    kafes.katiOran[c] = okunanFs[c];
  }
  bekleyenGradyanlar(kafes, okunanKayit, grad);
  sonucuTopla(
      kafes, alasim, niyamaEsigi, t, [&](uint32_t c) { return grad[c]; }, [&](uint32_t c) { return hiz[c]; },
      [&](uint32_t c) { return okunanKayit[c] != 0; }, s);
  tamam = true;
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - baslangic)
          .count();
  // A cancelled run stops wherever the request found it: its step count is not a result.
  gunlukBilgi("Katilasma GPU {}: {} hucre ({} metal) x {} adim = {} ms, {} gonderim (en cok {} adim)",
              iptal ? "iptal edildi" : "dispatch OK", N, h.metalSayisi, adimNo, ms, olcer.gonderimSayisi(),
              olcer.enBuyukAdim());
  return s;
}

}  // namespace zerka::dokum

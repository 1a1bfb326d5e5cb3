// The GPU particle filling: resources, emission on the host, batches of eight substeps (their
// passes in submissions sized by their measured time), the CPU filling's guard after every batch
// and the sampling shared with the CPU filling.
#include "zerka/dokum/sph_gpu.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "sph_hazirlik.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/dokum/akiskan.h"
#include "zerka/render/compute_baglam.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka::dokum {

namespace {

constexpr uint32_t ALT_ADIM = 8;  // substeps between read-backs
constexpr uint32_t SLOT = 64;     // particles per grid cell in the bucket lists
constexpr uint32_t TAMPON_SAYISI = 7;

struct SphItmeSabitleri {
  uint32_t m;
  float h, rho0, kutle, dt, c20, c24, c28, c32, viskozite;
  float izgaraKose[3];
  uint32_t izgara[3];
  uint32_t slot;
  float kafesKose[3];
  float kenar;
  uint32_t kafes[3];
  float yercekimi[3];
  uint32_t gecis;
};
static_assert(sizeof(SphItmeSabitleri) == 112, "the shaders' block is 112 bytes");
static_assert(offsetof(SphItmeSabitleri, izgaraKose) == 40 && offsetof(SphItmeSabitleri, kafesKose) == 68 &&
                  offsetof(SphItmeSabitleri, yercekimi) == 96 && offsetof(SphItmeSabitleri, gecis) == 108,
              "offsets of the block");

// Whether the device can hold the pipelines: 7 storage buffers in one stage, the 112-byte block
// and 64-wide work groups. Logs what falls short.
bool sinirlarYeterli(VulkanBaglam& vb) {
  VkPhysicalDeviceProperties p{};
  vkGetPhysicalDeviceProperties(vb.fizikselAygit(), &p);
  const VkPhysicalDeviceLimits& l = p.limits;
  if (l.maxPerStageDescriptorStorageBuffers >= TAMPON_SAYISI &&
      l.maxPushConstantsSize >= sizeof(SphItmeSabitleri) && l.maxComputeWorkGroupSize[0] >= 64 &&
      l.maxComputeWorkGroupInvocations >= 64)
    return true;
  gunlukUyari(
      "GPU SPH: aygıt sınırları yetmiyor (depolama tamponu {} / {}, itme sabiti {} / {} bayt, iş grubu {} / "
      "64) — "
      "CPU'ya düşülüyor",
      l.maxPerStageDescriptorStorageBuffers, TAMPON_SAYISI, l.maxPushConstantsSize, sizeof(SphItmeSabitleri),
      std::min(l.maxComputeWorkGroupSize[0], l.maxComputeWorkGroupInvocations));
  return false;
}

}  // namespace

// The GPU objects. The compute context is destroyed first: after a timed-out submission its
// destructor waits for that work (a failed wait marks the device lost, and then nothing is
// destroyed), so no buffer or pipeline is freed while the GPU may still use it.
struct SphGpuKaynaklari {
  ComputeBaglam* baglam = nullptr;
  std::unique_ptr<ComputeBaglam> baglamSahip;
  std::unique_ptr<ComputeBoru> yogunlukBoru, kuvvetBoru, entegreBoru, hashKovaBoru, kovaSiralaBoru;
  std::unique_ptr<ComputeTampon> konumTampon, hizTampon, ekTampon, yogunlukTampon, kovaSayacTampon,
      kovaListeTampon, kafesTurTampon;
  uint32_t kapasite = 0, izgaraHucreSayisi = 0;

  ~SphGpuKaynaklari() {
    baglam = nullptr;
    baglamSahip.reset();
    for (auto* t : {&konumTampon, &hizTampon, &ekTampon, &yogunlukTampon, &kovaSayacTampon, &kovaListeTampon,
                    &kafesTurTampon})
      t->reset();
    for (auto* b : {&yogunlukBoru, &kuvvetBoru, &entegreBoru, &hashKovaBoru, &kovaSiralaBoru}) b->reset();
  }
};

void girisEksenleri(Vec3<double> yon, Vec3<double>& eksenU, Vec3<double>& eksenV) {
  const double u = yon.uzunluk();
  const Vec3<double> a = u < 1e-9 ? Vec3<double>{0, 0, -1} : yon / u;
  const Vec3<double> h = std::abs(a.z) < 0.9 ? Vec3<double>{0, 0, 1} : Vec3<double>{1, 0, 0};
  eksenU = h.capraz(a);
  eksenU = eksenU / eksenU.uzunluk();
  eksenV = a.capraz(eksenU);
}

uint32_t sphGpuYay(SphGpuYayici& y, double t, double d, uint32_t m, uint32_t N, float* konum, float* hiz) {
  if (y.baslangic > t || y.aralik <= 0.0) return m;
  const uint32_t L = y.capSayisi;
  const double o = -0.5 * (L - 1.0) * d, r2 = 0.25 * double(L) * L * d * d;
  while (true) {
    const double vade = y.sonYayim + y.aralik;
    if (vade > t || vade >= y.bitis) break;
    y.sonYayim = vade;
    const double s = std::min(std::max(0.0, t - vade) * y.hiz, y.azamiIlerleme);
    for (uint32_t a = 0; a < L; ++a)
      for (uint32_t b = 0; b < L; ++b) {
        const double u = o + a * d, w = o + b * d;
        if (u * u + w * w > r2) continue;
        ++y.yayilmasiGereken;
        if (m >= N) continue;
        const Vec3<double> p = y.merkez + y.eksenU * u + y.eksenV * w + y.yon * s;
        const Vec3<double> v = y.yon * y.hiz;
        float* k = konum + 4 * size_t(m);
        float* h = hiz + 4 * size_t(m);
        k[0] = float(p.x), k[1] = float(p.y), k[2] = float(p.z), k[3] = 1.0f;
        h[0] = float(v.x), h[1] = float(v.y), h[2] = float(v.z), h[3] = float(y.sicaklik);
        ++m;
      }
  }
  return m;
}

SphGpuCozucu::SphGpuCozucu(VulkanBaglam& vb) : vb_(&vb) {
  if (vb.aygitKayip()) {
    hata_ = "GPU aygıtı kayıp — CPU SPH'e düşülüyor.";
    return;
  }
  if (!sinirlarYeterli(vb)) {
    hata_ = "GPU SPH aygıt sınırları yetersiz — CPU'ya düşülüyor.";
    return;
  }
  kaynaklar_ = std::make_unique<SphGpuKaynaklari>();
  auto& k = *kaynaklar_;
  k.baglamSahip = std::make_unique<ComputeBaglam>(vb);
  k.baglam = k.baglamSahip.get();
  k.yogunlukBoru = std::make_unique<ComputeBoru>(vb, SPH_YOGUNLUK_SHADER, 7, sizeof(SphItmeSabitleri));
  k.kuvvetBoru = std::make_unique<ComputeBoru>(vb, SPH_KUVVET_SHADER, 7, sizeof(SphItmeSabitleri));
  k.entegreBoru = std::make_unique<ComputeBoru>(vb, SPH_ENTEGRE_SHADER, 6, sizeof(SphItmeSabitleri));
  k.hashKovaBoru = std::make_unique<ComputeBoru>(vb, SPH_HASH_SHADER, 3, sizeof(SphItmeSabitleri));
  k.kovaSiralaBoru = std::make_unique<ComputeBoru>(vb, SPH_KOVA_SIRALA_SHADER, 3, sizeof(SphItmeSabitleri));
  if (k.yogunlukBoru->gecerli() && k.kuvvetBoru->gecerli() && k.entegreBoru->gecerli() &&
      k.hashKovaBoru->gecerli() && k.kovaSiralaBoru->gecerli()) {
    hazir_ = true;
  } else {
    hata_ = "SPH compute pipeline kurulamadı (SPIR-V yok?) — CPU'ya düşülüyor.";
    kaynaklar_.reset();
  }
}

SphGpuCozucu::~SphGpuCozucu() = default;

SphDolumSonuc SphGpuCozucu::coz(const VoxelKafes& kafes, const DokumKurulum& kurulum, const Alasim& alasim,
                                const SphDolumAyar& ayar, Ilerleme ilerleme) {
  SphDolumSonuc s;
  SphCalisma c;
  if (!hazir_ || !kaynaklar_) {
    s.varisZamani.assign(kafes.hucreSayisi(), -1.0);
    s.cepheSicakligi.assign(kafes.hucreSayisi(), 0.0);
    s.sogukBirlesme.assign(kafes.hucreSayisi(), 0);
    s.havaKapani.assign(kafes.hucreSayisi(), 0);
    return s;
  }
  hata_.clear();
  cekirdekKutlesi_ = alabilirKutle_ = yaricap_ = 0.0;
  if (!sphHazirla(kafes, kurulum, alasim, ayar, s, c)) return s;
  yaricap_ = c.r;
  const Vec3<double> gy{kurulum.yercekimiYonu.x, kurulum.yercekimiYonu.y, kurulum.yercekimiYonu.z};
  const Vec3<double> gv =
      (gy.uzunlukKare() < 1e-12 ? Vec3<double>{0, 0, -1} : gy / gy.uzunluk()) * ayar.yercekimi;
  // Every inlet pours through the CPU filling's emission (see ortulu below), set up as the CPU run
  // sets it up; the speeds the CPU run places its metal at (its walls leave some disc points out)
  // give the head and the speed bound, so both fillings report the same. Where the head of an inlet
  // the pool rises over (pointing sideways or up) stands under the cavity's top, the pool has to
  // stand at its level, which this fluid does not hold (it filled a column fed from the side to its
  // top, 16 mm over the level, inside its guard; fed from below it broke the guard): such a set-up
  // is left to the CPU filling before any GPU work.
  //
  // An inlet pouring from above whose disc stands out of the cavity, over the mould, pours a stream
  // that falls into it: the CPU emission places nothing out of the cavity, so the GPU emitter
  // places its points where the inlet stands, and they fall freely until they reach the cavity. The
  // pool never rises to them there.
  std::vector<akiskan::Yayici> cpuYayicilari, basmaYayicilari;
  std::vector<uint8_t> gpuYayar(kurulum.girisler.size(), 0);
  {
    const std::vector<akiskan::Yayici> tum = girisYayicilari(kafes, c, kurulum, alasim);
    const std::vector<double> hizlar = sphYayimHizlari(kafes, kurulum, alasim, c.r);
    size_t e = 0;
    for (size_t i = 0; i < kurulum.girisler.size() && e < tum.size(); ++i) {
      if (!dokenGiris(kurulum.girisler[i])) continue;
      const size_t ei = e++;
      const bool ustten = akiskan::yukaridanDoker(tum[ei].yon, gv);
      const Vec3<double>& p = tum[ei].konum;
      const int64_t ph = partikulHucresi(kafes, c, p.x, p.y, p.z);
      const bool kavitede = ph >= 0 && kafes.iceriMi(uint32_t(ph));
      if (ustten && (dogrudanYayim_ || !kavitede)) {
        gpuYayar[i] = 1;
        continue;
      }
      cpuYayicilari.push_back(tum[ei]);
      basmaYayicilari.push_back(tum[ei]);
      if (ei < hizlar.size()) basmaYayicilari.back().hiz = hizlar[ei];
      if (ustten) continue;
      const SphBasmaSiniri b = sphBasmaHesapla(kafes, c, gv, {basmaYayicilari.back()});
      if (!b.sinirli) continue;
      hata_ =
          fmt::format("giriş {} yandan ya da aşağıdan döküyor, havuz basma seviyesinde ({:.1f} mm) durmalı",
                      i + 1, b.seviye * c.olcek * 1000.0);
      gunlukUyari("GPU SPH: {}", hata_);
      SphDolumSonuc bos;
      bos.varisZamani.assign(kafes.hucreSayisi(), -1.0);
      return bos;
    }
  }
  SphGpuKaynaklari& k = *kaynaklar_;
  if (beklemeSiniriNs_ > 0) k.baglam->sinirAyarla(beklemeSiniriNs_);

  const double h = 4.0 * c.r;
  const double kutle = c.Vp * alasim.yogunluk;
  const uint32_t nk[3] = {kafes.nx, kafes.ny, kafes.nz};
  uint32_t g[3];
  for (int a = 0; a < 3; ++a)
    g[a] = std::max<uint32_t>(1, uint32_t(std::ceil((nk[a] * c.F * c.olcek + 2 * h) / h)));
  const uint32_t N = c.N, G = g[0] * g[1] * g[2], n = kafes.hucreSayisi();
  k.kapasite = N;
  k.izgaraHucreSayisi = G;

  k.konumTampon = std::make_unique<ComputeTampon>(*vb_, uint64_t(N) * 16, 0, true);
  k.hizTampon = std::make_unique<ComputeTampon>(*vb_, uint64_t(N) * 16, 0, true);
  k.ekTampon = std::make_unique<ComputeTampon>(*vb_, uint64_t(N) * 16, 0, true);
  k.yogunlukTampon = std::make_unique<ComputeTampon>(*vb_, uint64_t(N) * 4, 0, true);
  k.kovaSayacTampon = std::make_unique<ComputeTampon>(*vb_, uint64_t(G) * 4, 0, true);
  k.kovaListeTampon = std::make_unique<ComputeTampon>(*vb_, uint64_t(G) * 4 * SLOT, 0, true);
  k.kafesTurTampon = std::make_unique<ComputeTampon>(*vb_, uint64_t(n) * 4, 0, true);
  for (auto* t : {&k.konumTampon, &k.hizTampon, &k.ekTampon, &k.yogunlukTampon, &k.kovaSayacTampon,
                  &k.kovaListeTampon, &k.kafesTurTampon})
    if (!(*t)->gecerli() || (*t)->eslenmis() == nullptr) {
      hazir_ = false;
      hata_ = "SPH SSBO ayrılamadı — CPU'ya düşülüyor.";
      return s;
    }
  {
    std::vector<uint32_t> tur(n);
    for (uint32_t i = 0; i < n; ++i) tur[i] = kafes.metalMi(i) ? kafes.hucreTuru[i] : 0u;
    k.kafesTurTampon->yukle(tur.data(), size_t(n) * 4);
  }

  // The GPU emitter of the inlets over the mould (and, for tests, of every inlet pouring from
  // above), which places every disc point whatever is there.
  std::vector<SphGpuYayici> yayicilar;
  for (size_t i = 0; i < kurulum.girisler.size(); ++i) {
    if (!gpuYayar[i]) continue;
    const DokumGiris& gi = kurulum.girisler[i];
    SphGpuYayici y;
    girisEksenleri({gi.yon.x, gi.yon.y, gi.yon.z}, y.eksenU, y.eksenV);
    // The unit flow direction: an inlet direction that is not of unit length would change the
    // emitted flow.
    y.yon = y.eksenU.capraz(y.eksenV);
    y.merkez = Vec3<double>{gi.konum.x, gi.konum.y, gi.konum.z} * c.olcek + y.yon * h;
    y.capSayisi = capSayisi(gi.cap, c.d);
    const uint32_t C = uint32_t(diskNoktalari(y.capSayisi, c.d).size());
    y.hiz = yayimHizi(gi, alasim, c.d, C, c.Vp, 0.001);
    y.aralik = c.d / y.hiz;
    y.baslangic = gi.gecikme;
    y.bitis = yayimBitisi(gi, alasim, y.hiz, c.d, C, c.Vp);
    y.sonYayim = y.baslangic - y.aralik;
    y.sicaklik = ayar.dokumSicakligi;
    // A layer due early in a batch has travelled up to eight substeps: never past the first
    // wall along the flow from an inlet inside the casting (a spacing short of it).
    const auto cekirdekte = [&](const Vec3<double>& p) {
      const int64_t h = partikulHucresi(kafes, c, p.x, p.y, p.z);
      return h >= 0 && kafes.iceriMi(uint32_t(h));
    };
    if (cekirdekte(y.merkez)) {
      double serbest = 0.0;
      while (serbest < 1.0 && cekirdekte(y.merkez + y.yon * (serbest + 0.25 * c.d))) serbest += 0.25 * c.d;
      y.azamiIlerleme = std::max(0.0, serbest - c.d);
    }
    yayicilar.push_back(y);
  }
  // The CPU fluid's emission over the GPU's positions, read back after every batch. A disc point
  // goes where it and the metal around stay within 5 % of rest density, else waits in the sprue and
  // goes in later (the flow over time stays the set-up's); once the pool covers a side inlet its
  // points go in at the pool's speed there, and a pour from above lands them on the pool's surface
  // up its axis. Placing every point whatever is there packed the metal 1.41 to 1.64 times denser
  // than its cells take. That fluid holds every particle of the run but takes no step. It has the
  // CPU run's wall particles, which a pour from above counts where it places (judged by the metal
  // alone, the window's box of one 14.4 mm cell took 1.27 times what it holds); the metal's own
  // densities leave them out, as this fluid's walls are a half-space on each mould face that lets
  // the metal nearer than those particles do (see duvarYalnizYayimdaAyarla). The lattice keeps
  // the points in the cavity (yayimAlaniKoy).
  std::unique_ptr<akiskan::Akiskan> ortulu;
  if (!cpuYayicilari.empty()) {
    akiskan::Ayar fa;
    fa.yaricap = c.r;
    fa.yogunluk0 = alasim.yogunluk;
    fa.yercekimi = gv;
    ortulu = std::make_unique<akiskan::Akiskan>(fa, N);
    const auto sinir = sinirPartikulleri(kafes, c.olcek, c.F, 1.5 * c.r);
    std::vector<akiskan::V3> duvar;
    duvar.reserve(sinir.size());
    for (const auto& p : sinir) duvar.push_back({p[0], p[1], p[2]});
    ortulu->sinirEkle(duvar);
    ortulu->duvarYalnizYayimdaAyarla(true);
    ortulu->yayimAlaniKoy([&kafes, &c](const akiskan::V3& p) {
      const int64_t h = partikulHucresi(kafes, c, p.x, p.y, p.z);
      return h >= 0 && kafes.iceriMi(uint32_t(h));
    });
    for (const akiskan::Yayici& y : cpuYayicilari) ortulu->yayiciEkle(y);
  }
  if (yayicilar.empty() && !ortulu) return s;

  SphItmeSabitleri pc{};
  pc.h = float(h);
  pc.rho0 = float(alasim.yogunluk);
  pc.kutle = float(kutle);
  pc.c20 = float(alasim.yogunluk * alasim.yogunluk * 0.000001);
  pc.c24 = 0.0001f;
  pc.c28 = 4.0f;
  pc.c32 = 0.2f;
  pc.viskozite = float(std::clamp(0.01 + 2.0 * ayar.viskozite, 0.0, 0.5));
  const Vec3<double> kose = c.kose * c.olcek;
  const double koseD[3] = {kose.x, kose.y, kose.z};
  for (int a = 0; a < 3; ++a) {
    pc.izgaraKose[a] = float(koseD[a] - h);
    pc.izgara[a] = g[a];
    pc.kafesKose[a] = float(koseD[a]);
    pc.kafes[a] = nk[a];
  }
  pc.slot = SLOT;
  pc.kenar = float(c.F * c.olcek);
  pc.yercekimi[0] = float(gv.x), pc.yercekimi[1] = float(gv.y), pc.yercekimi[2] = float(gv.z);
  const double dt = std::clamp(ayar.azamiZamanAdimi, 0.0001, 0.01);
  const uint32_t P = std::clamp<uint32_t>(ayar.basincIterasyonSiniri, 2, 4);
  pc.dt = float(dt);

  std::vector<float> konum(4 * size_t(N), 0.0f), hiz(4 * size_t(N), 0.0f);
  std::vector<uint8_t> kritik(N, 0);
  SphOrnekleyici o(kafes, c, ayar, c.Vp / kafes.hucreHacmi(), s, std::move(ilerleme));
  const auto saat0 = std::chrono::steady_clock::now();

  const VkBuffer kb[7] = {k.konumTampon->tampon(),     k.hizTampon->tampon(),
                          k.ekTampon->tampon(),        k.yogunlukTampon->tampon(),
                          k.kovaSayacTampon->tampon(), k.kovaListeTampon->tampon(),
                          k.kafesTurTampon->tampon()};
  k.yogunlukBoru->tamponlariBagla({kb, kb + 7});
  k.kuvvetBoru->tamponlariBagla({kb, kb + 7});
  k.entegreBoru->tamponlariBagla({kb, kb + 6});
  k.hashKovaBoru->tamponlariBagla({kb[0], kb[4], kb[5]});
  k.kovaSiralaBoru->tamponlariBagla({kb[0], kb[4], kb[5]});

  for (const SphGpuYayici& y : yayicilar) s.girisHizi = std::max(s.girisHizi, y.hiz);
  if (ortulu)
    for (const akiskan::Yayici& y : ortulu->yayicilar()) s.girisHizi = std::max(s.girisHizi, y.hiz);
  // The metal's energy per particle mass against what it came in with (see sph_cpu.cpp).
  const double x0g = sphEnerjiTabani(kafes, c, gv);
  SphBasmaDenetimi basmaDenetimi;
  {
    // The inlets' head over the cavity and the speed bound, as the CPU run finds them.
    for (const SphGpuYayici& y : yayicilar) {
      akiskan::Yayici b;
      b.konum = y.merkez;
      b.yon = y.yon;
      b.hiz = y.hiz;
      basmaYayicilari.push_back(b);
    }
    const SphBasmaSiniri basma = sphBasmaHesapla(kafes, c, gv, basmaYayicilari);
    basmaDenetimi = sphBasmaDenetimi(basma, c);
    s.basmaSeviyesi = basma.seviye;
    s.basmaAltiKutle = basma.altHacim * alasim.yogunluk;
    s.basmaUstuKutle = basma.ustHacim * alasim.yogunluk;
    s.basmaUstuHucre = basma.ustHucre;
    s.hizSiniri = sphHizSiniri(gv, x0g, basmaYayicilari) * hizSiniriCarpani_;
  }
  const auto ozgulEnerji = [&](uint32_t i) {
    const float* x = &konum[4 * size_t(i)];
    const float* v = &hiz[4 * size_t(i)];
    return 0.5 * (double(v[0]) * v[0] + double(v[1]) * v[1] + double(v[2]) * v[2]) -
           (gv.x * x[0] + gv.y * x[1] + gv.z * x[2]) + x0g;
  };
  double giren = 0.0, mekanik = 0.0;
  s.enerjiOrani = 0.0;

  const auto konumu = [&](uint32_t i) {
    const float* x = &konum[4 * size_t(i)];
    return Vec3<double>{x[0], x[1], x[2]};
  };
  const auto hizi = [&](uint32_t i) {
    const float* v = &hiz[4 * size_t(i)];
    return Vec3<double>{v[0], v[1], v[2]};
  };
  // The walls hold a particle from its first read-back in a core cell, or from its emission there:
  // the shader lets one outside the core (from an inlet above the part) move freely until then.
  std::vector<uint8_t> tutulu(N, 0);
  const auto cekirdekte = [&](uint32_t i) -> uint8_t {
    const Vec3<double> x = konumu(i);
    const int64_t h = partikulHucresi(kafes, c, x.x, x.y, x.z);
    return h >= 0 && kafes.iceriMi(uint32_t(h));
  };
  // The state before a batch, for taking it again with a shorter time step.
  std::vector<float> oncekiKonum, oncekiHiz;
  // The time-step limit after a batch broke the guard (0: none), eased as on the CPU.
  double adimSiniri = 0.0;
  SphIhlal ihlal, ilkIhlal;
  bool kararsiz = false;

  uint32_t m = 0, ortuluSayisi = 0;
  double t = 0.0;
  bool iptal = false;
  while (c.tBitis > t) {
    const uint32_t once = m;
    for (SphGpuYayici& y : yayicilar) m = sphGpuYay(y, t, c.d, m, N, konum.data(), hiz.data());
    for (uint32_t i = once; i < m; ++i) giren += ozgulEnerji(i);
    if (ortulu) {
      for (uint32_t i = once; i < m; ++i) ortulu->partikulEkle(konumu(i), hizi(i));
      const double e0 = ortulu->girenEnerji();
      ortulu->disDurumlaYay(konum.data(), hiz.data(), t);
      const uint32_t yeni = ortulu->sayi();
      for (uint32_t i = m; i < yeni; ++i) {
        const Vec3<double> x = ortulu->konum(i), v = ortulu->hiz(i);
        float* k = &konum[4 * size_t(i)];
        float* h = &hiz[4 * size_t(i)];
        k[0] = float(x.x), k[1] = float(x.y), k[2] = float(x.z), k[3] = 1.0f;
        h[0] = float(v.x), h[1] = float(v.y), h[2] = float(v.z), h[3] = float(ayar.dokumSicakligi);
      }
      // Each particle brings what the CPU emission counts for it: v²/2 + g·height where it is
      // placed (a pour from above, on the pool's surface once the pool has risen over the inlet,
      // with the stream's speed); a covered side inlet's, its head's energy v²/2 + g·height of the
      // disc's centre, as a particle placed under the pool lifts the metal over it (the flow work
      // the head does); with the head over the cavity's top (see above), never less than the
      // particle and that work.
      giren += (ortulu->girenEnerji() - e0) / ortulu->kutle() + double(yeni - m) * x0g;
      ortuluSayisi += yeni - m;
      m = yeni;
    }
    for (uint32_t i = once; i < m; ++i) tutulu[i] = cekirdekte(i);
    if (m == 0) {
      t += ALT_ADIM * dt;
      continue;
    }
    oncekiKonum.assign(konum.begin(), konum.begin() + 4 * size_t(m));
    oncekiHiz.assign(hiz.begin(), hiz.begin() + 4 * size_t(m));
    pc.m = m;
    const uint32_t W = (m + 63) / 64;
    // The eight substeps, pass by pass, go in submissions sized by their measured time: a pass
    // (integration, buckets, sorting, density, force, integration) is the smallest piece, as the
    // state between passes stays on the GPU.
    const uint32_t gecisler = 2 * P + 4;  // passes of one substep
    auto gecisKaydet = [&](VkCommandBuffer kbuf, uint32_t r) {
      SphItmeSabitleri p = pc;
      p.gecis = r + 1 == gecisler ? 1u : 0u;
      if (r == 1) {
        // The counters were read by the last substep's passes: those reads come before the fill.
        VkMemoryBarrier once{VK_STRUCTURE_TYPE_MEMORY_BARRIER, nullptr,
                             VK_ACCESS_SHADER_READ_BIT | VK_ACCESS_SHADER_WRITE_BIT,
                             VK_ACCESS_TRANSFER_WRITE_BIT};
        vkCmdPipelineBarrier(kbuf, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 1,
                             &once, 0, nullptr, 0, nullptr);
        vkCmdFillBuffer(kbuf, k.kovaSayacTampon->tampon(), 0, uint64_t(G) * 4, 0);
        VkMemoryBarrier sonra{VK_STRUCTURE_TYPE_MEMORY_BARRIER, nullptr, VK_ACCESS_TRANSFER_WRITE_BIT,
                              VK_ACCESS_SHADER_READ_BIT | VK_ACCESS_SHADER_WRITE_BIT};
        vkCmdPipelineBarrier(kbuf, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT, 0, 1,
                             &sonra, 0, nullptr, 0, nullptr);
        k.hashKovaBoru->dispatchKaydet(kbuf, &p, sizeof(p), W, 1, 1);
      } else if (r == 2) {
        k.kovaSiralaBoru->dispatchKaydet(kbuf, &p, sizeof(p), (G + 63) / 64, 1, 1);
      } else if (r == 0 || r + 1 == gecisler) {
        k.entegreBoru->dispatchKaydet(kbuf, &p, sizeof(p), W, 1, 1);
      } else {
        ((r - 3) % 2 == 0 ? k.yogunlukBoru : k.kuvvetBoru)->dispatchKaydet(kbuf, &p, sizeof(p), W, 1, 1);
      }
      computeEngel(kbuf);
    };
    // The batch, checked against the guard after its read-back (see sph_cpu.cpp): one that breaks
    // it is taken again from the state before it with half its time step (sphTekrarSiniri); where
    // that cannot hold the guard the run gives up and the caller runs the CPU filling.
    uint32_t deneme = 0;
    double dtAdim = dt;
    for (;;) {
      dtAdim = adimSiniri > 0.0 ? std::min(dt, adimSiniri) : dt;
      pc.dt = float(dtAdim);
      k.konumTampon->yukle(konum.data(), size_t(m) * 16);
      k.hizTampon->yukle(hiz.data(), size_t(m) * 16);
      const bool calisti = k.baglam->calistirOlculu(olcer_, ALT_ADIM * gecisler,
                                                    [&](VkCommandBuffer kbuf, uint32_t ilk, uint32_t adet) {
                                                      for (uint32_t u = ilk; u < ilk + adet; ++u)
                                                        gecisKaydet(kbuf, u % gecisler);
                                                    });
      if (!calisti) {
        hazir_ = false;
        hata_ = "GPU SPH dispatch başarısız — CPU'ya düşülüyor.";
        gunlukUyari("GPU SPH: dispatch başarısız, CPU sphDolumCoz'a devrediliyor");
        SphDolumSonuc bos;
        bos.varisZamani.assign(n, -1.0);
        return bos;
      }
      k.konumTampon->indir(konum.data(), size_t(m) * 16);
      k.hizTampon->indir(hiz.data(), size_t(m) * 16);
      mekanik = 0.0;
      for (uint32_t i = 0; i < m; ++i) mekanik += ozgulEnerji(i);
      ihlal = sphDenetle(
          kafes, c, gv, s.hizSiniri, basmaDenetimi, m, konumu, hizi,
          [&tutulu](uint32_t i) { return tutulu[i] != 0; },
          [&](double& E, double& Gi) {
            E = mekanik;
            Gi = giren;
          });
      if (ihlal.tur == SphIhlal::YOK) break;
      if (deneme == 0) ilkIhlal = ihlal;
      const double sinir = sphTekrarSiniri(dtAdim, dt, deneme);
      if (sinir == 0.0) {
        kararsiz = true;
        break;
      }
      std::copy(oncekiKonum.begin(), oncekiKonum.end(), konum.begin());
      std::copy(oncekiHiz.begin(), oncekiHiz.end(), hiz.begin());
      adimSiniri = sinir;
      ++deneme;
      ++s.tekrarlananAdim;
    }
    if (deneme == 0 && adimSiniri > 0.0) adimSiniri = sphGevsekSinir(adimSiniri, dt);
    t += ALT_ADIM * dtAdim;
    s.adimSayisi += ALT_ADIM;
    if (kararsiz) {
      s.kararsizlik = sphKararsizlikMetni(ilkIhlal, s.adimSayisi, t, dtAdim, s.hizSiniri);
      break;
    }
    for (uint32_t i = 0; i < m; ++i)
      if (!tutulu[i]) tutulu[i] = cekirdekte(i);

    if (giren > 0.0) s.enerjiOrani = std::max(s.enerjiOrani, mekanik / giren);
    o.adimBasla();
    for (uint32_t i = 0; i < m; ++i) {
      const float* x = &konum[4 * size_t(i)];
      const float* v = &hiz[4 * size_t(i)];
      const double sur = std::sqrt(double(v[0]) * v[0] + double(v[1]) * v[1] + double(v[2]) * v[2]);
      if (o.ekle(x[0], x[1], x[2], sur) >= 0 && !kritik[i] && sur > c.vk) kritik[i] = 1;
    }
    o.doluDurum(t, nullptr);
    o.kareEkle(t, ayar.dokumSicakligi);
    if (!o.ilerle(t, "SPH dolum (GPU)")) {
      iptal = true;
      break;
    }
    uint64_t gereken = 0;
    for (const SphGpuYayici& y : yayicilar) gereken += y.yayilmasiGereken;
    const uint32_t yayilan = m - ortuluSayisi;
    s.bitis = o.dur(t, (gereken > yayilan ? gereken - yayilan : 0) + (ortulu ? ortulu->reddedilen() : 0));
    if (s.bitis != SPH_BITIS_YOK) break;
  }
  if (kararsiz) {
    // No figure of a run that broke its guard stands as a result: the caller runs the CPU filling.
    hata_ = s.kararsizlik;
    gunlukUyari("GPU SPH: {}", hata_);
    SphDolumSonuc bos;
    bos.varisZamani.assign(n, -1.0);
    bos.kararsizlik = s.kararsizlik;
    bos.hizSiniri = s.hizSiniri;
    bos.enerjiOrani = s.enerjiOrani;
    bos.tekrarlananAdim = s.tekrarlananAdim;
    bos.adimSayisi = s.adimSayisi;
    bos.bitis = SPH_BITIS_KARARSIZ;
    bos.bitisAni = t;
    return bos;
  }
  {
    const SphSikisma sk = sphSikismaOlc(kafes, c, alasim.yogunluk, m, konumu);
    cekirdekKutlesi_ = sk.kutle;
    alabilirKutle_ = sk.alabilir;
  }
  s.bitis = bitisNedeni(iptal, static_cast<SphBitis>(s.bitis));
  s.bitisAni = t;

  o.topla(
      iptal, [&](uint32_t) { return ayar.dokumSicakligi; }, nullptr);
  s.enDusukCepheSicakligi = ayar.dokumSicakligi;
  s.partikulSayisi = m;
  s.kutle = m * c.Vp * alasim.yogunluk;
  s.mekanikEnerji = mekanik * c.Vp * alasim.yogunluk;
  s.girenEnerji = giren * c.Vp * alasim.yogunluk;
  uint64_t gereken = ortulu ? ortulu->yayilmasiGereken() : 0;
  for (const SphGpuYayici& y : yayicilar) gereken += y.yayilmasiGereken;
  s.dokulenKutle = double(gereken) * c.Vp * alasim.yogunluk;
  s.teslimEksik = teslimEksikMi(s.dokulenKutle, s.kutle);
  for (uint32_t i = 0; i < m; ++i)
    if (kritik[i]) o.isaretli(konum[4 * size_t(i)], konum[4 * size_t(i) + 1], konum[4 * size_t(i) + 2]);
  s.cozumSuresi = gecenSaniye(saat0);
  return s;
}

SphDolumSonuc sphDolumGpuCoz(VulkanBaglam& vb, const VoxelKafes& kafes, const DokumKurulum& kurulum,
                             const Alasim& alasim, const SphDolumAyar& ayar, Ilerleme ilerleme,
                             std::string* neden) {
  SphGpuCozucu cozucu(vb);
  return sphDolumGpuCoz(cozucu, kafes, kurulum, alasim, ayar, std::move(ilerleme), neden);
}

SphDolumSonuc sphDolumGpuCoz(SphGpuCozucu& cozucu, const VoxelKafes& kafes, const DokumKurulum& kurulum,
                             const Alasim& alasim, const SphDolumAyar& ayar, Ilerleme ilerleme,
                             std::string* neden) {
  SphDolumSonuc s;
  if (cozucu.hazir()) {
    s = cozucu.coz(kafes, kurulum, alasim, ayar, std::move(ilerleme));
    if (s.gecerli && cozucu.cekirdekKutlesi() > SPH_GPU_SIKISMA_PAYI * cozucu.alabilirKutle()) {
      // Cells that take nothing (a section as thin as a particle, whose walls leave its centre no
      // room) give no ratio: the metal in them stands where no particle fits at rest.
      const std::string metin =
          cozucu.alabilirKutle() > 0.0
              ? fmt::format(
                    "metal {:.4f} kg, hücreleri {:.4f} kg alır — durgun yoğunluğun {:.2f} katına "
                    "sıkışmış (sınır {:.2f})",
                    cozucu.cekirdekKutlesi(), cozucu.alabilirKutle(),
                    cozucu.cekirdekKutlesi() / cozucu.alabilirKutle(), SPH_GPU_SIKISMA_PAYI)
              : fmt::format(
                    "metal {:.4f} kg, yalnızca bir parçacığın sığmadığı ince hücrelerde duruyor "
                    "(hücre {:.1f} mm, parçacık çapı {:.1f} mm) — parçacık yarıçapını küçültün",
                    cozucu.cekirdekKutlesi(), kafes.hucreBoyuM() * 1000.0,
                    2.0 * cozucu.partikulYaricapi() * 1000.0);
      gunlukUyari("GPU SPH: {}", metin);
      s = SphDolumSonuc{};
      s.varisZamani.assign(kafes.hucreSayisi(), -1.0);
      if (neden) *neden = "GPU parçacık dolumu kullanılmadı, dolum CPU'da çözüldü: " + metin;
      return s;
    }
  } else {
    gunlukUyari("GPU SPH hazır değil ({}) — çağıran CPU sphDolumCoz'a düşmeli", cozucu.hata());
    s.varisZamani.assign(kafes.hucreSayisi(), -1.0);
  }
  if (neden && !s.gecerli && !cozucu.hata().empty())
    *neden = "GPU parçacık dolumu kullanılmadı, dolum CPU'da çözüldü: " + cozucu.hata();
  return s;
}

bool sphGpuHazirMi(VulkanBaglam& vb) {
  if (vb.aygitKayip()) return false;
  SphGpuCozucu cozucu(vb);
  return cozucu.hazir();
}

}  // namespace zerka::dokum

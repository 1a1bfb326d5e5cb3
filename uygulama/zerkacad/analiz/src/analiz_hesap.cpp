// Evaluation of one analysis: per-face values, legend range and unit, report text and rows.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "zerka/analiz/analiz_sistemi.h"
#include "zerka/analiz/gpu_kalinlik.h"
#include "zerka/analiz/olcumler.h"
#include "zerka/belge/analiz_renkleri.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/olay.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka::analiz {

namespace {

// Caps the per-face and per-edge report rows only; the warning counts are kept apart and still
// cover the whole body.
constexpr size_t EN_FAZLA_SATIR = 12;
constexpr const char* ZEBRA_RAPORU =
    "Şeritler her karede GPU'da, piksel başına yüzey normali ve bakış yönünden çizilir; yüz başına değer "
    "yok.";

// Formats through a fixed 128-byte buffer, so a longer text is cut at 127 bytes instead of
// overflowing. The arguments reach C varargs, hence strings must be passed as c_str() and floats
// arrive as doubles.
std::string bicimle(const char* bicim, auto... args) {
  char tampon[128];
  std::snprintf(tampon, sizeof(tampon), bicim, args...);
  return tampon;
}

// Takes the worst, smallest draft of a face as its value, so a face that is only partly undercut
// still shows it. The legend range is fixed at -90 to 90 degrees and does not depend on the body.
void cekmeHesapla(AnalizNesnesi& a, Dugum& d) {
  a.sonuc.min = -90.0f;
  a.sonuc.maks = 90.0f;
  a.sonuc.birim = "°";
  // A face is flagged where it is painted red: below the lower draft band bound.
  float alt = 0.0f, ust = 0.0f;
  cekmeSinirlari(a.tur, alt, ust);
  const double esik = alt;
  const Vec3<double> yon{a.cekimYonu.x, a.cekimYonu.y, a.cekimYonu.z};
  double enKucuk = 0.0;
  const std::vector<YuzCekmeAcisi> yuzler = yuzCekmeAcilari(*d.govde, d.donusum, yon, esik, enKucuk);
  uint32_t enBuyukYuz = 0, ters = 0;
  for (const YuzCekmeAcisi& y : yuzler) enBuyukYuz = std::max(enBuyukYuz, y.yuz);
  // Indexed directly by face number. Faces count from 1, so entry 0 is a filler and the highest
  // number needs one slot more.
  std::vector<float> degerler(size_t(enBuyukYuz) + 1, 0.0f);
  for (const YuzCekmeAcisi& y : yuzler) {
    degerler[y.yuz] = static_cast<float>(y.enKucuk);
    if (!y.ters) continue;
    // Counted before the row limit is tested: 30 undercut faces give 12 rows but a count of 30.
    ++ters;
    if (a.raporSatirlari.size() < EN_FAZLA_SATIR)
      a.raporSatirlari.push_back({bicimle("Yüz #%u", y.yuz), y.enKucuk, true});
  }
  a.sonuc.uyariSayisi = ters;
  a.sonuc.hesaplandi = true;
  a.sonuc.durum = 1;
  a.sonuc.degerler = std::move(degerler);
  a.rapor = bicimle("Yüz: %zu  MinDraft: %.1f°  Ters: %u", yuzler.size(), enKucuk, ters);
}

void yaricapHesapla(AnalizNesnesi& a, Dugum& d) {
  uint32_t alti = 0;
  const std::vector<YuzYaricapi> yuzler = yuzYaricaplari(*d.govde, a.minYaricapEsigi, alti);
  uint32_t enBuyukYuz = 0;
  for (const YuzYaricapi& y : yuzler) enBuyukYuz = std::max(enBuyukYuz, y.yuz);
  // -1 marks a face without a radius, the same value the measure gives faces that are neither
  // cylindrical nor spherical.
  std::vector<float> degerler(size_t(enBuyukYuz) + 1, -1.0f);
  // Start value above any expected radius. If no face has a positive one it survives the loop, and
  // the report's test against 1e8 prints 0.00 instead.
  double enKucuk = 1e9;
  for (const YuzYaricapi& y : yuzler) {
    degerler[y.yuz] = static_cast<float>(y.yaricap);
    if (y.yaricap > 0.0) enKucuk = std::min(enKucuk, y.yaricap);
    if (y.esikAlti && a.raporSatirlari.size() < EN_FAZLA_SATIR)
      a.raporSatirlari.push_back({bicimle("Yüz #%u  R%.2f", y.yuz, y.yaricap), y.yaricap, true});
  }
  a.sonuc.min = 0.0f;
  a.sonuc.maks = a.yaricapLejantMaks;
  a.sonuc.birim = "mm";
  a.sonuc.uyariSayisi = alti;
  a.sonuc.hesaplandi = true;
  a.sonuc.durum = 1;
  a.rapor = bicimle("Min R: %.2f mm  Eşik<%.1f: %u yüz", enKucuk > 1e8 ? 0.0 : enKucuk,
                    static_cast<double>(a.minYaricapEsigi), alti);
  if (!a.yaricapSiniflari.empty()) {
    a.rapor += "\nSınıflar: ";
    for (const YaricapSinifi& s : a.yaricapSiniflari) {
      uint32_t n = 0, t = 0;
      for (const YuzYaricapi& y : yuzler) {
        // Drops the -1 faces first, then tests the class range with both ends included: a radius
        // of 5 counts in a class 2 to 5 and also in a class 5 to 10.
        if (y.yaricap < 0.0 || y.yaricap < s.min || y.yaricap > s.maks) continue;
        ++n;
        // A tolerance of 0 turns the check off. With nominal 5 and tolerance 0.1, a radius of 5.2
        // stays in the class count n and is also counted in t.
        if (s.tolerans > 0.0f && std::fabs(y.yaricap - s.nominal) > s.tolerans) ++t;
      }
      a.rapor +=
          t > 0 ? bicimle("%s=%u (%u tol✗)  ", s.ad.c_str(), n, t) : bicimle("%s=%u  ", s.ad.c_str(), n);
    }
  }
  a.sonuc.degerler = std::move(degerler);
}

void egrilikHesapla(AnalizNesnesi& a, Dugum& d) {
  // Any measure other than 0 or 2 is treated as 1, the mean curvature, so the range and unit below
  // always match what was measured.
  const uint8_t olcu = (a.egrilikOlcusu == 0 || a.egrilikOlcusu == 2) ? a.egrilikOlcusu : 1;
  double lo = 0.0, hi = 0.0;
  const std::vector<YuzEgriligi> yuzler = yuzEgrilikleri(*d.govde, olcu, lo, hi);
  uint32_t enBuyukYuz = 0;
  for (const YuzEgriligi& y : yuzler) enBuyukYuz = std::max(enBuyukYuz, y.yuz);
  std::vector<float> degerler(size_t(enBuyukYuz) + 1, 0.0f);
  for (const YuzEgriligi& y : yuzler) degerler[y.yuz] = static_cast<float>(y.deger);
  const float m = static_cast<float>(std::max(std::fabs(lo), std::fabs(hi)));
  const float R = std::max(a.egrilikMaks, m);
  if (olcu == 0) {
    a.sonuc.min = -R * R;
    a.sonuc.maks = R * R;
  } else if (olcu == 1) {
    // Mean curvature is signed, so the range is symmetric and zero sits in the middle. Values from
    // -0.3 to 0.1 with egrilikMaks 0.2 give R = 0.3 and a legend from -0.3 to 0.3.
    a.sonuc.min = -R;
    a.sonuc.maks = R;
  } else {
    // The largest absolute principal curvature cannot be negative, so the range starts at zero.
    a.sonuc.min = 0.0f;
    a.sonuc.maks = R;
  }
  a.sonuc.birim = olcu == 0 ? "1/mm²" : "1/mm";
  a.sonuc.uyariSayisi = 0;
  a.sonuc.hesaplandi = true;
  a.sonuc.durum = 1;
  a.sonuc.degerler = std::move(degerler);
  a.rapor = bicimle("Egrilik [%.4f, %.4f] %s  Yüz: %zu", lo, hi, a.sonuc.birim.c_str(), yuzler.size());
}

void surekliligiHesapla(AnalizNesnesi& a, Dugum& d) {
  std::vector<KenarSurekliligi> kenarlar = kenarSurekliligi(*d.govde, a.g1Esik, 0.05);
  uint32_t g[3] = {0, 0, 0};
  // The clamp keeps an unexpected class inside the three counters by counting it as G2.
  for (const KenarSurekliligi& k : kenarlar) ++g[std::min<uint8_t>(k.sinif, 2)];
  std::vector<KenarSurekliligi> sirali = kenarlar;
  // Sharpest edges first, so the row limit drops the mildest ones; edges with equal angles keep
  // their measured order.
  std::stable_sort(sirali.begin(), sirali.end(), [](const KenarSurekliligi& x, const KenarSurekliligi& y) {
    return x.enBuyukAci > y.enBuyukAci;
  });
  for (const KenarSurekliligi& k : sirali) {
    if (a.raporSatirlari.size() >= EN_FAZLA_SATIR) break;
    a.raporSatirlari.push_back(
        {bicimle("Kenar #%u (Yüz %u-%u) G%u", k.kenar, k.yuz1, k.yuz2, unsigned(k.sinif)), k.enBuyukAci,
         k.sinif == 0});
  }
  // Leaves durum at 2, since these values belong to edges and there is nothing to store per face.
  // It also puts maks back to 0 before the loop below widens it.
  sonucSifirla(a.sonuc);
  // The legend spans the measured edge angles.
  for (const KenarSurekliligi& k : kenarlar) a.sonuc.maks = std::max(a.sonuc.maks, float(k.enBuyukAci));
  a.sonuc.birim = "°";
  a.sonuc.uyariSayisi = g[0];
  a.sonuc.hesaplandi = true;
  a.rapor = bicimle("İç kenar: %zu  G0(kırık): %u  G1: %u  G2: %u", kenarlar.size(), g[0], g[1], g[2]);
}

}  // namespace

// Finds the target body, clears the last result and lets the kind's branch fill sonuc and the
// report. An unknown id or a target without a valid body returns false, leaves bayat as it was and
// publishes no event.
bool AnalizSistemi::hesapla(VarlikId id) {
  AnalizNesnesi* a = analiz(id);
  if (!a) return false;
  Dugum* d = hedefBul(a->hedefGovde);
  if (!d || !d->govde || !d->govde->gecerli()) {
    sonucSifirla(a->sonuc);
    a->rapor = "Hedef katı gövde yok";
    return false;
  }
  // An id of 0 resolves to the first suitable visible body. Storing the node found ties later runs
  // to that same body.
  a->hedefGovde = d->varlik;
  // The branches only append rows, so without this a second run would add to the old ones.
  a->raporSatirlari.clear();
  sonucSifirla(a->sonuc);

  switch (a->tur) {
    case analiz_turu::CekmeAcisi:
    case analiz_turu::Undercut:
      // The renderer colours the body live from its normals in every mode; the numbers come from
      // the faces on the CPU, in every mode too.
      cekmeHesapla(*a, *d);
      break;
    case analiz_turu::Radius:
      yaricapHesapla(*a, *d);
      break;
    case analiz_turu::EtKalinligi: {
      const uint32_t n = yuzSayisi(*d->govde);
      // Faces that no ray measures keep this -1, because the fold writes only faces with a hit.
      std::vector<float> degerler(size_t(n) + 1, -1.0f);
      double enKucuk = 1e6, enBuyuk = 0.0;
      // The same rays on the GPU, or on the CPU when the device is not there, is not meant for
      // compute or fails.
      const KalinlikOrnekleri ornekler = kalinlikOrnekleri(*d->govde);
      std::vector<float> mesafeler;
      // The order matters: the device pointer is tested before it is used, and a failed GPU run
      // leaves mesafeler untouched for the CPU to fill.
      if (!vulkan || !vulkan->hesapAktarimiHazir() ||
          !gpuKalinlikIsinlari(*vulkan, *d, ornekler, mesafeler, kalinlikShaderi))
        mesafeler = cpuKalinlikIsinlari(*d, ornekler);
      const KalinlikSayilari s =
          yuzEnInceDuvarlari(*d, ornekler, mesafeler, n, degerler, enKucuk, enBuyuk, a->inceEsik);
      const Vec3<double>& olcek = d->donusum.olcek;
      // Turns the spacing from body units to world units by the largest axis scale, the coarsest
      // case. A spacing of 2 with scale (1, -3, 1) gives 6; the absolute value handles mirrored
      // bodies.
      a->sonuc.ornekAraligi = static_cast<float>(
          ornekler.aralik * std::max({std::fabs(olcek.x), std::fabs(olcek.y), std::fabs(olcek.z)}));
      a->sonuc.min = 0.0f;
      // The thickest face sets the top of the legend; the configured maximum steps in only when no
      // ray gave a wall.
      a->sonuc.maks = enBuyuk > 0.0 ? static_cast<float>(enBuyuk) : a->kalinlikLejantMaks;
      a->sonuc.birim = "mm";
      a->sonuc.uyariSayisi = s.ince;
      a->sonuc.hesaplandi = true;
      a->sonuc.durum = 1;
      a->sonuc.degerler = std::move(degerler);
      // enKucuk still holds its 1e6 start value when nothing was hit, and is then reported as 0.
      const double enKucukRapor = enKucuk > 100000.0 ? 0.0 : enKucuk;
      a->rapor = bicimle("Kalınlık min %.2f  max %.2f mm  İnce(<%.1f): %u  Yüz: %u", enKucukRapor, enBuyuk,
                         static_cast<double>(a->inceEsik), s.ince, s.olculen);
      a->raporSatirlari.push_back({"En ince yüz", enKucukRapor, s.ince > 0});
      a->raporSatirlari.push_back({"En kalın yüz", enBuyuk, false});
      break;
    }
    case analiz_turu::Kurvatur:
      egrilikHesapla(*a, *d);
      break;
    case analiz_turu::Sureklilik:
      surekliligiHesapla(*a, *d);
      break;
    case analiz_turu::Zebra:
    case analiz_turu::Yansima:
      // The stripes are what these compute: every frame, per pixel on the GPU, from the surface
      // normal and the view. There is no value per face.
      a->sonuc.hesaplandi = true;
      a->rapor = ZEBRA_RAPORU;
      break;
    default:
      break;
  }
  a->bayat = false;
  // Published last, once the result, the report and bayat are all in their final state.
  cekirdek_.olaylar().yayinla(AnalizHesaplandi{id});
  return true;
}

}  // namespace zerka::analiz

#include "zerka/dokum/sonuc_alanlari.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kafes_fikstur.h"
#include "zerka/dokum/katilasma.h"

namespace zerka::dokum {
namespace {

// A solved T-junction casting: 12-cell bar, 6-cell stem, 3-cell section, 2 mm cells.
struct CozulmusT {
  VoxelKafes kafes = test::tKafesi(12, 6, 3, 2, 2.0);
  Alasim alasim = alasimAlSi7Mg();
  KatilasmaSonuc sonuc;
  CozulmusT() {
    FdmAyar ayar;
    sonuc = katilasmaCoz(kafes, alasim, kalipSilikaKum(), ayar, 1.0, nullptr);
  }
};

// Arrival times rising with x from the bar's low end, every metal cell from inlet 0, and one
// cell left unfilled.
DolumSonuc xYonundeDolum(const VoxelKafes& k) {
  DolumSonuc d;
  const uint32_t n = k.hucreSayisi();
  d.varisZamani.assign(n, -1.0);
  d.cepheSicakligi.assign(n, 0.0);
  d.kaynakGiris.assign(n, 0xFFFF);
  for (uint32_t z = 0; z < k.nz; ++z)
    for (uint32_t y = 0; y < k.ny; ++y)
      for (uint32_t x = 0; x < k.nx; ++x) {
        const uint32_t c = k.indeks(x, y, z);
        if (!k.metalMi(c)) continue;
        d.varisZamani[c] = 0.01 * x + 0.001 * z;
        d.cepheSicakligi[c] = 700.0 - x;
        d.kaynakGiris[c] = 0;
        d.dolumSuresi = std::max(d.dolumSuresi, d.varisZamani[c]);
      }
  d.gecerli = true;
  return d;
}

TEST(SonucAlanlari, KafesYoksaBosVeHazirDegil) {
  const SonucAlanlari a = sonucAlanlariOlustur(VoxelKafes{}, KatilasmaSonuc{}, nullptr, Alasim{});
  EXPECT_TRUE(a.alanlar.empty());
  EXPECT_FALSE(a.hazir);
}

TEST(SonucAlanlari, CozulmusDokumdeYirmiAlanSirasiylaVeYalnizMetalde) {
  CozulmusT t;
  ASSERT_TRUE(t.sonuc.gecerli);
  const DolumSonuc dolum = xYonundeDolum(t.kafes);
  const SonucAlanlari a = sonucAlanlariOlustur(t.kafes, t.sonuc, &dolum, t.alasim);
  ASSERT_TRUE(a.hazir);
  const std::vector<std::string> adlar = {"Sıcaklık (Son)",
                                          "Katı Oran",
                                          "Katılaşma Süresi",
                                          "Hot-Spot (FSTime %)",
                                          "Soğuma Hızı",
                                          "Sıcaklık Gradyanı",
                                          "Yerel Katılaşma Süresi",
                                          "Niyama",
                                          "SDAS",
                                          "Feedmod",
                                          "Sıcak Yırtılma (CSC)",
                                          "Sıcak Yırtılma (RDG)≈",
                                          "Çarpılma Riski≈",
                                          "Dolum Zamanı",
                                          "Cephe Sıcaklığı",
                                          "Cephe Hızı",
                                          "Akış Uzunluğu",
                                          "Duvar Temas Süresi",
                                          "Ergiyik Yaşı",
                                          "Malzeme Kaynağı"};
  ASSERT_EQ(a.alanlar.size(), adlar.size());
  const uint32_t n = t.kafes.hucreSayisi();
  for (size_t i = 0; i < adlar.size(); ++i) {
    const SonucAlani& f = a.alanlar[i];
    SCOPED_TRACE(f.ad);
    EXPECT_EQ(f.ad, adlar[i]);
    EXPECT_EQ(f.dolumAlani, i >= 13);
    ASSERT_EQ(f.degerler.size(), n);
    for (uint32_t c = 0; c < n; ++c) {
      if (!t.kafes.metalMi(c)) {
        ASSERT_EQ(f.degerler[c], -1.0f);
      }
    }
    EXPECT_LE(f.aralikMin, f.aralikMaks);
  }
  // The hot spot reaches 100 % exactly at the last cell to freeze.
  const SonucAlani* hot = sonucAlaniBul(a, "Hot-Spot (FSTime %)");
  EXPECT_FLOAT_EQ(hot->degerler[t.sonuc.sicakNoktaHucre], 100.0f);
  // G = Ny·√Ṙ with Ṙ from the arm spacing, checked on one cell.
  const SonucAlani* r = sonucAlaniBul(a, "Soğuma Hızı");
  const SonucAlani* g = sonucAlaniBul(a, "Sıcaklık Gradyanı");
  const uint32_t c = t.sonuc.sicakNoktaHucre;
  ASSERT_GT(t.sonuc.sdas[c], 0.0);
  const double rBek = std::pow(t.alasim.sdasKatsayisi * 1e6 / t.sonuc.sdas[c], 3.0);
  EXPECT_NEAR(r->degerler[c], rBek, 1e-4 * rBek);
  EXPECT_NEAR(g->degerler[c], t.sonuc.niyama[c] * std::sqrt(rBek), 1e-3 * g->degerler[c] + 1e-6);
  EXPECT_NE(sonucAlaniBul(a, "Çarpılma Riski≈")->aciklama.find(" mm (kaba, ilk-mertebe)"), std::string::npos);
  // Inlet numbers start at 1.
  EXPECT_EQ(sonucAlaniBul(a, "Malzeme Kaynağı")->aralikMaks, 1.0f);
  // The Niyama scale keeps the critical band readable: 0 to three times the alloy's critical
  // value whatever the field's largest values, with the scale and the field's range stated. It
  // ranged over the field's quantiles, 0.156 to 230 in a cube with a feeder.
  const SonucAlani* ny = sonucAlaniBul(a, "Niyama");
  const double kritik = t.alasim.kritikNiyama();
  EXPECT_EQ(ny->aralikMin, 0.0f);
  EXPECT_FLOAT_EQ(ny->aralikMaks, float(3.0 * kritik));
  EXPECT_NE(
      ny->aciklama.find(fmt::format("ölçek 0–{:.2f} (kritik {:.2f}); alanın aralığı ", 3.0 * kritik, kritik)),
      std::string::npos)
      << ny->aciklama;
}

TEST(SonucAlanlari, DolumsuzYalnizKatilasmaGrubu) {
  CozulmusT t;
  DolumSonuc gecersiz = xYonundeDolum(t.kafes);
  gecersiz.gecerli = false;
  const SonucAlanlari a = sonucAlanlariOlustur(t.kafes, t.sonuc, &gecersiz, t.alasim);
  ASSERT_TRUE(a.hazir);
  EXPECT_EQ(a.alanlar.size(), 13u);
  for (const SonucAlani& f : a.alanlar) EXPECT_FALSE(f.dolumAlani);
}

TEST(SonucAlanlari, SdasKatsayisiSifirken) {
  CozulmusT t;
  Alasim a0 = t.alasim;
  a0.sdasKatsayisi = 0.0;
  const SonucAlanlari a = sonucAlanlariOlustur(t.kafes, t.sonuc, nullptr, a0);
  const uint32_t c = t.sonuc.sicakNoktaHucre;
  EXPECT_EQ(sonucAlaniBul(a, "Soğuma Hızı")->degerler[c], 0.0f);
  EXPECT_EQ(sonucAlaniBul(a, "Sıcaklık Gradyanı")->degerler[c], 0.0f);
  EXPECT_EQ(sonucAlaniBul(a, "Yerel Katılaşma Süresi")->degerler[c], -1.0f);
}

TEST(SonucAlanlari, QuantilAraliklari) {
  struct Durum {
    std::vector<float> degerler;
    float min, maks;
  };
  std::vector<float> yuz;
  for (int i = 0; i < 100; ++i) yuz.push_back(float(99 - i));
  yuz.push_back(-1.0f);
  const Durum durumlar[] = {
      {yuz, 1.0f, 97.0f},            // positions floor(0.02·99) = 1 and floor(0.98·99) = 97
      {{-1.0f, -1.0f}, 0.0f, 0.0f},  // nothing to show
      {{5.0f}, 5.0f, 5.0f},
      {{3.0f, -1.0f, 0.0f}, 0.0f, 0.0f},  // m = 2: both ends at position 0
  };
  for (const Durum& d : durumlar) {
    SonucAlani f;
    f.degerler = d.degerler;
    aralikHesapla(f, 0.02, 0.98);
    EXPECT_EQ(f.aralikMin, d.min);
    EXPECT_EQ(f.aralikMaks, d.maks);
  }
  // Quantiles given the wrong way round are swapped back.
  SonucAlani f;
  f.degerler = yuz;
  aralikHesapla(f, 0.98, 0.02);
  EXPECT_EQ(f.aralikMin, 1.0f);
  EXPECT_EQ(f.aralikMaks, 97.0f);
}

TEST(SonucAlanlari, CepheHiziVeAkisUzunlugu) {
  // A bar of 6 cells along x, 1 mm cells, filled 10 ms apart, and one lone cell elsewhere.
  VoxelKafes k = test::kafesYap(
      9, 3, 3, 1.0,
      [](int x, int y, int z) {
        return (y == 1 && z == 1 && x >= 1 && x <= 6) || (x == 8 && y == 0 && z == 0);
      },
      false);
  DolumSonuc d;
  d.varisZamani.assign(k.hucreSayisi(), -1.0);
  for (int x = 1; x <= 6; ++x) d.varisZamani[k.indeks(x, 1, 1)] = 0.01 * (x - 1);
  d.varisZamani[k.indeks(8, 0, 0)] = 0.5;
  d.gecerli = true;
  const std::vector<float> hiz = cepheHiziAlani(k, d.varisZamani, 20.0);
  EXPECT_NEAR(hiz[k.indeks(1, 1, 1)], 0.1f, 1e-5);  // one-sided: 1 mm per 10 ms
  EXPECT_NEAR(hiz[k.indeks(3, 1, 1)], 0.1f, 1e-5);  // central difference
  EXPECT_EQ(hiz[k.indeks(8, 0, 0)], 20.0f);         // no filled neighbour: the cap
  EXPECT_EQ(hiz[k.indeks(0, 0, 0)], -1.0f);
  // An arrival order given by the result, and the same order sorted from the times.
  for (bool siraVar : {false, true}) {
    DolumSonuc dd = d;
    if (siraVar)
      for (int x = 1; x <= 6; ++x) dd.dolumSirasi.push_back(k.indeks(x, 1, 1));
    const std::vector<float> akis = akisUzunluguAlani(k, dd);
    for (int x = 1; x <= 6; ++x) EXPECT_FLOAT_EQ(akis[k.indeks(x, 1, 1)], float(x - 1));
    EXPECT_EQ(akis[k.indeks(8, 0, 0)], siraVar ? -1.0f : 0.0f);  // left out of a given order
    EXPECT_EQ(akis[k.indeks(0, 1, 1)], -1.0f);
  }
}

TEST(SonucAlanlari, ModulHesabi) {
  // A 2×2×2 block of 3 mm cells: V = 8·27, A = 24·9, M = 1 mm.
  const VoxelKafes k = test::kafesYap(
      4, 4, 4, 3.0,
      [](int x, int y, int z) { return x >= 1 && x <= 2 && y >= 1 && y <= 2 && z >= 1 && z <= 2; }, false);
  const ModulAnalizi m = modulHesapla(k);
  ASSERT_TRUE(m.gecerli);
  EXPECT_DOUBLE_EQ(m.hacim, 216.0);
  EXPECT_DOUBLE_EQ(m.alan, 216.0);
  EXPECT_DOUBLE_EQ(m.modul, 1.0);
  EXPECT_DOUBLE_EQ(m.kalinlik, 2.0);
  EXPECT_FALSE(modulHesapla(test::kafesYap(2, 2, 2, 1.0, [](int, int, int) { return false; })).gecerli);
  EXPECT_FALSE(modulHesapla(VoxelKafes{}).gecerli);
}

// A 40 mm cube of 4 mm cells with a feeder of Ø16 × 20 mm on its top (12 cells a layer, 5
// layers). The part's modulus is of its own cells, 64000 mm³ over its 600 faces but the 12 under
// the feeder, 64000 / (588 · 16) = 6.80 mm (the cube alone 40 / 6 = 6.67 mm; part and feeder
// together 67840 / 10880 = 6.24 mm); the feeder's is 3840 mm³ over 5 · 16 side and 12 top faces,
// 3840 / 1472 = 2.61 mm.
TEST(SonucAlanlari, ParcaVeBesleyiciModuluAyri) {
  DokumSimulasyonu s(1);
  s.kafes = test::kafesYap(12, 12, 17, 4.0, [](int x, int y, int z) {
    const bool kup = x >= 1 && x <= 10 && y >= 1 && y <= 10 && z >= 1 && z <= 10;
    const bool kose = (x == 4 || x == 7) && (y == 4 || y == 7);
    const bool besleyici = x >= 4 && x <= 7 && y >= 4 && y <= 7 && !kose && z >= 11 && z <= 15;
    return kup || besleyici;
  });
  DokumBesleyici b;
  b.konum = {24.0f, 24.0f, 44.0f};
  b.cap = 16.0;
  b.yukseklik = 20.0;
  s.kurulum.besleyiciler = {b};
  modulleriHesapla(s);
  ASSERT_TRUE(s.modul.gecerli);
  EXPECT_DOUBLE_EQ(s.modul.hacim, 64000.0);
  EXPECT_DOUBLE_EQ(s.modul.alan, 588.0 * 16.0);
  EXPECT_NEAR(s.modul.modul, 6.803, 0.001);
  ASSERT_TRUE(s.besleyiciModulu.gecerli);
  EXPECT_DOUBLE_EQ(s.besleyiciModulu.hacim, 3840.0);
  EXPECT_DOUBLE_EQ(s.besleyiciModulu.alan, 92.0 * 16.0);
  EXPECT_NEAR(s.besleyiciModulu.modul, 2.609, 0.001);
  // Without a feeder in the set-up every cell is the part's: the figure it gave before.
  s.kurulum.besleyiciler.clear();
  modulleriHesapla(s);
  EXPECT_NEAR(s.modul.modul, 67840.0 / 10880.0, 1e-9);
  EXPECT_FALSE(s.besleyiciModulu.gecerli);
}

}  // namespace
}  // namespace zerka::dokum

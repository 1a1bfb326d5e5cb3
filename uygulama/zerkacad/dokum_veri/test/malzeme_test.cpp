/*
 * Checks the alloy and mould property models against hand-computed numbers and the ready-made
 * records against literal tables. Temperature to solid fraction, temperature to enthalpy, and both
 * inverses are tested as pairs, so a change to one side of a pair shows up as a failed round trip.
 * The other tests pin mould heat transfer over time, cooling rate from arm spacing, and values
 * picked by liquidus. Each test builds its own records and shares no state, so they run in any
 * order.
 */
#include "zerka/dokum/malzeme.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zerka::dokum {
namespace {

// AlSi7Mg switched to solid fraction model 2 with partition coefficient k; its 615 liquidus and
// 555 solidus stay.
Alasim scheil(double k) {
  Alasim a = alasimAlSi7Mg();
  a.katiOranModeli = 2;
  a.dagilimKatsayisi = k;
  return a;
}

TEST(Malzeme, KatiOranModelleri) {
  struct Durum {
    const char* ad;
    Alasim alasim;
    double T, beklenen, tolerans;
  };
  Alasim dar = alasimAlSi7Mg();
  // With no freezing range the solid side wins at equality: 600 gives 1, while 600.0001 already
  // gives 0.
  dar.likidus = dar.solidus = 600.0;
  Alasim bilinmeyen = alasimAlSi7Mg();
  bilinmeyen.katiOranModeli = 7;
  // A tolerance of 0 demands the exact value at and outside the range ends. Linear at 600: (615 -
  // 600) / 60 = 0.25. Scheil at 600 with k = 0.13: 1 - (1 + 0.25 * 0.87 / 0.13)^(-1 / 0.87) =
  // 0.677.
  const Durum durumlar[] = {
      {"likidus", alasimAlSi7Mg(), 615.0, 0.0, 0.0},      {"likidus ustu", alasimAlSi7Mg(), 700.0, 0.0, 0.0},
      {"solidus", alasimAlSi7Mg(), 555.0, 1.0, 0.0},      {"solidus alti", alasimAlSi7Mg(), 20.0, 1.0, 0.0},
      {"dogrusal", alasimAlSi7Mg(), 600.0, 0.25, 1e-12},  {"scheil 600", scheil(0.13), 600.0, 0.67702, 5e-5},
      {"scheil 580", scheil(0.13), 580.0, 0.83920, 5e-5}, {"scheil 560", scheil(0.13), 560.0, 0.89550, 5e-5},
      {"aralik yok, ustunde", dar, 600.0001, 0.0, 0.0},   {"aralik yok, uzerinde", dar, 600.0, 1.0, 0.0},
      {"bilinmeyen model", bilinmeyen, 600.0, 0.0, 0.0},
  };
  for (const Durum& d : durumlar) EXPECT_NEAR(d.alasim.katiOran(d.T), d.beklenen, d.tolerans) << d.ad;

  // The partition coefficient is used within 0.01..0.99.
  for (double T : {560.0, 590.0, 610.0}) {
    EXPECT_DOUBLE_EQ(scheil(0.0).katiOran(T), scheil(0.01).katiOran(T));
    // At k = 1 the Scheil exponent 1 / (k - 1) has no finite value, so the limit keeps the result
    // defined.
    EXPECT_DOUBLE_EQ(scheil(1.0).katiOran(T), scheil(0.99).katiOran(T));
  }
  // Derivative of the linear model is 1/ΔT inside the range.
  EXPECT_NEAR(alasimAlSi7Mg().katiOranTurevi(600.0), -1.0 / 60.0, 1e-9);
}

TEST(Malzeme, EntalpiVeSicaklikBirbirininTersi) {
  Alasim kirpik = alasimAlSi7Mg();
  kirpik.katiOranModeli = 1;
  for (const Alasim& a : {alasimAlSi7Mg(), kirpik, scheil(0.13), alasimGG25(), alasimDokumCeligi()}) {
    // The points cover solid, freezing range and melt. The solidus itself is left out: under
    // Scheil the solid fraction jumps there, so enthalpy does too.
    for (double T : {20.0, a.solidus - 1.0, a.solidus + 0.5, 0.5 * (a.solidus + a.likidus), a.likidus - 0.25,
                     a.likidus + 3.0, 1700.0}) {
      const double H = a.entalpi(T);
      // The Scheil inverse is a 32-step bisection over the freezing range.
      const double tol = a.katiOranModeli == 2 ? 1e-6 * (a.likidus - a.solidus) : 1e-9;
      EXPECT_NEAR(a.entalpidenSicaklik(H), T, tol)
          << a.ad << " model " << int(a.katiOranModeli) << " T " << T;
    }
  }
  // Enthalpy is 0 at 0 °C fully solid and carries the latent heat above the liquidus.
  const Alasim a = alasimAlSi7Mg();
  EXPECT_DOUBLE_EQ(a.entalpi(0.0), 0.0);
  // Enthalpy is per volume: 2680 * (674100 + 389000) = 2.849108e9.
  EXPECT_DOUBLE_EQ(a.entalpi(700.0), 2680.0 * (963.0 * 700.0 + 389000.0));
  // A freezing range of zero maps the whole latent band to the solidus.
  Alasim saf = a;
  saf.likidus = saf.solidus = 660.0;
  // Half the latent heat puts H strictly between the solid and liquid values at 660, where
  // interpolating over a range of 0 would divide by zero.
  EXPECT_DOUBLE_EQ(saf.entalpidenSicaklik(saf.yogunluk * (saf.ozgulIsi * 660.0 + 0.5 * saf.gizliIsi)), 660.0);
}

TEST(Malzeme, IsilYayinimVeGenlesme) {
  EXPECT_NEAR(alasimAlSi7Mg().isilYayinim(), 150.0 / (2680.0 * 963.0), 1e-18);
  EXPECT_NEAR(alasimGG25().isilYayinim(), 45.0 / (7200.0 * 540.0), 1e-18);
  struct Durum {
    double likidus, genlesme, campbell, niyama;
  };
  const Durum durumlar[] = {
      {615, 2.3e-5, 0.5, 0.5}, {800, 2.3e-5, 0.5, 0.5},  {1000, 1e-5, 0.5, 0.5},   {1180, 1e-5, 1.0, 0.6},
      {1350, 1e-5, 1.0, 0.6},  {1400, 1.2e-5, 1.0, 1.0}, {1520, 1.2e-5, 0.5, 1.0},
  };
  for (const Durum& d : durumlar) {
    Alasim a;
    // Only the liquidus is set, so these three properties must depend on it alone. The rows
    // bracket each switch without fixing its exact place; expansion, for example, changes
    // somewhere between 800 and 1000.
    a.likidus = d.likidus;
    EXPECT_DOUBLE_EQ(a.genlesmeKatsayisi(), d.genlesme) << d.likidus;
    EXPECT_DOUBLE_EQ(a.campbellKritikHiz(), d.campbell) << d.likidus;
    EXPECT_DOUBLE_EQ(a.kritikNiyama(), d.niyama) << d.likidus;
  }
}

TEST(Malzeme, KatiOrandanSicaklik) {
  const Alasim a = alasimAlSi7Mg();
  EXPECT_DOUBLE_EQ(a.katiOrandanSicaklik(0.0), 615.0);
  // A fraction below 0 is held at the liquidus instead of being extrapolated above it.
  EXPECT_DOUBLE_EQ(a.katiOrandanSicaklik(-1.0), 615.0);
  EXPECT_DOUBLE_EQ(a.katiOrandanSicaklik(1.0), 555.0);
  EXPECT_NEAR(a.katiOrandanSicaklik(0.25), 600.0, 1e-9);
  for (double fs : {0.1, 0.4, 0.7, 0.9, 0.99}) EXPECT_NEAR(a.katiOran(a.katiOrandanSicaklik(fs)), fs, 1e-9);
  // Scheil with k = 0.13 reaches only 0.904 at the solidus and jumps to 1 below it.
  const Alasim s = scheil(0.13);
  for (double fs : {0.1, 0.4, 0.7, 0.9}) EXPECT_NEAR(s.katiOran(s.katiOrandanSicaklik(fs)), fs, 1e-9);
  // 0.95 lies in the jump between 0.904 and 1, which no temperature produces, so the solidus is
  // returned.
  EXPECT_NEAR(s.katiOrandanSicaklik(0.95), 555.0, 1e-9);
}

TEST(Malzeme, KalipEtkinHtc) {
  const Kalip k = kalipSilikaKum();
  EXPECT_NEAR(k.efuzivite(), 1059.81, 0.01);
  struct Durum {
    double t, h;
  };
  // Contact htc and the mould's b / sqrt(pi * t) act in series. At t = 1: 1059.81 / 1.77245 =
  // 597.93, and 1 / (1/1000 + 1/597.93) = 374.19. Time 0 or below leaves the plain 1000.
  for (const Durum& d :
       {Durum{0, 1000}, Durum{-5, 1000}, Durum{1, 374.19}, Durum{10, 159.02}, Durum{100, 56.42}})
    EXPECT_NEAR(k.etkinHtc(d.t), d.h, 0.01) << d.t;
  // Zeroing one property at a time makes the effusivity 0. The contact value must then come back,
  // not the 0 that the series formula would give.
  for (double Kalip::*alan : {&Kalip::iletkenlik, &Kalip::yogunluk, &Kalip::ozgulIsi}) {
    Kalip sabit = k;
    sabit.*alan = 0.0;
    EXPECT_DOUBLE_EQ(sabit.etkinHtc(50.0), 1000.0);
  }
  EXPECT_DOUBLE_EQ(gecirgenlikSayisindan(-3.0), 0.0);
  // That is 3.06e-13 per unit of permeability number; negative numbers give 0.
  EXPECT_DOUBLE_EQ(gecirgenlikSayisindan(120.0), 3.672e-11);
}

TEST(Malzeme, SdastanSogumaHizi) {
  const Alasim a = alasimAlSi7Mg();  // K = 1e-5: λ₂ = 10 µm at 1 K/s, 1 µm at 1000 K/s
  EXPECT_NEAR(sdastanSogumaHizi(10.0, a), 1.0, 1e-12);
  // The rate is (K / spacing)^3 with the spacing passed in µm and K in metres, so a tenth of the
  // spacing means 1000 times the rate.
  EXPECT_NEAR(sdastanSogumaHizi(1.0, a), 1000.0, 1e-9);
  EXPECT_DOUBLE_EQ(sdastanSogumaHizi(0.0, a), 0.0);
  Alasim yok = a;
  // A zero coefficient or a zero spacing yields rate 0.
  yok.sdasKatsayisi = 0.0;
  EXPECT_DOUBLE_EQ(sdastanSogumaHizi(5.0, yok), 0.0);
}

TEST(Malzeme, HazirKayitlar) {
  const Alasim varsayilan;
  EXPECT_EQ(varsayilan.ad, "AlSi7Mg");
  // A default-constructed alloy carries the same name as the ready-made AlSi7Mg but a different
  // cekme, so the two are not interchangeable.
  EXPECT_DOUBLE_EQ(varsayilan.cekme, 0.06);
  EXPECT_DOUBLE_EQ(alasimAlSi7Mg().cekme, 0.065);
  EXPECT_DOUBLE_EQ(Kalip().gazGecirgenligi, 3.06e-11);

  struct AlasimSatiri {
    const char *etiket, *ad;
    double rho, cp, k, L, TL, TS, cekme, sdas;
  };
  // Rows are matched to alasimHazirlari by index, so reordering the presets means reordering this
  // table.
  const AlasimSatiri alasimlar[3] = {
      {"AlSi7Mg (Al döküm)", "AlSi7Mg", 2680, 963, 150, 389000, 615, 555, 0.065, 1e-5},
      {"GG25 (gri dökme demir)", "GG25 (gri dökme demir)", 7200, 540, 45, 220000, 1180, 1130, 0.02, 2.5e-5},
      {"Döküm çeliği", "Döküm çeliği (düşük-C)", 7800, 500, 35, 270000, 1520, 1450, 0.03, 2e-5},
  };
  for (int i = 0; i < 3; ++i) {
    const AlasimSatiri& s = alasimlar[i];
    const Alasim a = alasimHazirlari[i].olustur();
    EXPECT_STREQ(alasimHazirlari[i].etiket, s.etiket);
    EXPECT_EQ(a.ad, s.ad);
    // Vector equality has no tolerance: changing any of these eight preset values requires the
    // same change in the table.
    EXPECT_EQ(std::vector<double>({a.yogunluk, a.ozgulIsi, a.iletkenlik, a.gizliIsi, a.likidus, a.solidus,
                                   a.cekme, a.sdasKatsayisi}),
              std::vector<double>({s.rho, s.cp, s.k, s.L, s.TL, s.TS, s.cekme, s.sdas}))
        << s.etiket;
    EXPECT_EQ(a.katiOranModeli, 0);
    EXPECT_DOUBLE_EQ(a.dagilimKatsayisi, 0.13);
  }

  struct KalipSatiri {
    const char* ad;
    double rho, cp, k, T0, h, gecirgenlik;
  };
  const KalipSatiri kaliplar[2] = {
      {"Silika kum", 1600, 1170, 0.6, 25, 1000, 3.672e-11},
      {"Çelik kalıp (kokil)", 7800, 500, 35, 200, 2500, 0},
  };
  for (int i = 0; i < 2; ++i) {
    const Kalip k = kalipHazirlari[i].olustur();
    EXPECT_STREQ(kalipHazirlari[i].etiket, kaliplar[i].ad);
    EXPECT_EQ(k.ad, kaliplar[i].ad);
    // Gas permeability stays out of this exact comparison and is checked separately within 1e-20;
    // the sand's 3.672e-11 equals the conversion of number 120.
    EXPECT_EQ(
        std::vector<double>({k.yogunluk, k.ozgulIsi, k.iletkenlik, k.baslangicSicakligi, k.htc}),
        std::vector<double>({kaliplar[i].rho, kaliplar[i].cp, kaliplar[i].k, kaliplar[i].T0, kaliplar[i].h}));
    EXPECT_NEAR(k.gazGecirgenligi, kaliplar[i].gecirgenlik, 1e-20);
  }
}

}  // namespace
}  // namespace zerka::dokum

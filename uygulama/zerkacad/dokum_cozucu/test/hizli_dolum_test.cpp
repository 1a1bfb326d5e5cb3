#include "zerka/dokum/hizli_dolum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kafes_fikstur.h"
#include "zerka/dokum/dolum_ozeti.h"

namespace zerka::dokum {
namespace {

using test::kafesYap;

// A lattice of 4 mm cells, metal where `metal` says, without skin cells.
VoxelKafes kafes(uint32_t nx, uint32_t ny, uint32_t nz, const std::function<bool(int, int, int)>& metal) {
  return kafesYap(nx, ny, nz, 4.0, metal, false);
}
VoxelKafes dolu(uint32_t nx, uint32_t ny, uint32_t nz) {
  return kafes(nx, ny, nz, [](int, int, int) { return true; });
}

const double dx = 0.004;
const double yatay = dx / 0.5;
const double asagi = dx / (0.5 + std::sqrt(2 * 9.81 * dx));
const double yukari = 3 * dx / 0.5;

TEST(HizliDolum, DuzKanalAdimSureleriVeSicaklik) {
  // A straight path of cells from an inlet at time 0: k steps of the direction's cost, the
  // temperature falling by the front's cooling over the travel time.
  struct Durum {
    const char* ad;
    uint32_t nx, nz, giris;
    int adim;  // linear step along the path
    double sure;
  };
  const Durum durumlar[] = {
      {"yatay", 6, 1, 0, 1, yatay},
      {"asagi", 1, 6, 5, -1, asagi},
      {"yukari", 1, 6, 0, 1, yukari},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    const VoxelKafes k = dolu(d.nx, 1, d.nz);
    const DolumSonuc s =
        hizliDolumCoz(k, Alasim{}, HizliDolumAyar{}, {HucreGirisi{d.giris, 0, 0, 0}}, {0, 0, -1}, nullptr);
    ASSERT_TRUE(s.gecerli);
    EXPECT_EQ(s.metalHucre, 6u);
    EXPECT_EQ(s.doluHucre, 6u);
    EXPECT_FALSE(s.eksikDolum);
    EXPECT_NEAR(s.doluHacim, 6 * dx * dx * dx, 1e-18);
    for (int n = 0; n < 6; ++n) {
      const uint32_t c = uint32_t(int(d.giris) + n * d.adim);
      EXPECT_NEAR(s.varisZamani[c], n * d.sure, 1e-12);
      EXPECT_NEAR(s.cepheSicakligi[c], 700.0 - 40.0 * n * d.sure, 1e-9);
      EXPECT_EQ(s.kaynakGiris[c], 0);
      EXPECT_EQ(s.dolumSirasi[n], c);
    }
    EXPECT_NEAR(s.dolumSuresi, 5 * d.sure, 1e-12);
  }
}

TEST(HizliDolum, OtomatikGirisVeSifirYercekimi) {
  // Metal in the lower half-layer only at the top: the first metal cell of the highest layer.
  const VoxelKafes k = kafes(3, 2, 3, [](int x, int y, int z) { return z < 2 || (x == 2 && y == 1); });
  EXPECT_EQ(k.enUstMetalHucre({0, 0, -1}), k.indeks(2, 1, 2));
  EXPECT_EQ(k.enUstMetalHucre({0, 0, 0}), k.indeks(2, 1, 2));
  EXPECT_EQ(k.enUstMetalHucreZ(), k.indeks(2, 1, 2));
  EXPECT_EQ(k.enUstMetalHucre({0, 0, 1}), k.indeks(0, 0, 0));
  EXPECT_EQ(dolu(2, 2, 2).enUstMetalHucre({0, 0, -1}), 4u);
  for (Vec3<double> g : {Vec3<double>{0, 0, -1}, Vec3<double>{0, 0, 0}}) {
    const DolumSonuc s = hizliDolumCoz(k, Alasim{}, HizliDolumAyar{}, std::vector<HucreGirisi>{}, g, nullptr);
    ASSERT_TRUE(s.gecerli);
    EXPECT_EQ(s.varisZamani[k.indeks(2, 1, 2)], 0.0);
    EXPECT_EQ(s.kaynakGiris[k.indeks(2, 1, 2)], 0);
    EXPECT_EQ(s.doluHucre, s.metalHucre);
  }
}

TEST(HizliDolum, AyniHucredeIkiGiris) {
  const VoxelKafes k = dolu(4, 1, 1);
  struct Durum {
    double t0, t1;
    uint16_t kazanan;
  };
  for (const Durum d : {Durum{0.5, 0.2, 1}, Durum{0.2, 0.2, 0}}) {
    const DolumSonuc s =
        hizliDolumCoz(k, Alasim{}, HizliDolumAyar{}, {{0, d.t0, 0, 0}, {0, d.t1, 0, 0}}, {0, 0, -1}, nullptr);
    EXPECT_EQ(s.kaynakGiris[3], d.kazanan);
    EXPECT_NEAR(s.varisZamani[0], std::min(d.t0, d.t1), 1e-15);
  }
}

TEST(HizliDolum, BosVeGecersizGirdiler) {
  // No metal: the empty record; inlets only on mould: full-length vectors, not complete.
  const VoxelKafes kalipli = kafes(3, 3, 3, [](int, int, int) { return false; });
  const DolumSonuc bos =
      hizliDolumCoz(kalipli, Alasim{}, HizliDolumAyar{}, {{0, 0, 0, 0}}, {0, 0, -1}, nullptr);
  EXPECT_FALSE(bos.gecerli);
  EXPECT_TRUE(bos.varisZamani.empty());
  EXPECT_TRUE(hizliDolumCoz(VoxelKafes{}, Alasim{}, HizliDolumAyar{}, {{0, 0, 0, 0}}, {0, 0, -1}, nullptr)
                  .varisZamani.empty());

  const VoxelKafes k = kafes(3, 1, 1, [](int x, int, int) { return x > 0; });
  const DolumSonuc s =
      hizliDolumCoz(k, Alasim{}, HizliDolumAyar{}, {{0, 0, 0, 0}, {99, 0, 0, 0}}, {0, 0, -1}, nullptr);
  EXPECT_FALSE(s.gecerli);
  ASSERT_EQ(s.varisZamani.size(), 3u);
  EXPECT_EQ(s.varisZamani[1], -1.0);
  EXPECT_EQ(s.doluHucre + s.metalHucre + s.sogukBirlesmeSayisi + s.havaKapaniSayisi, 0u);
}

TEST(HizliDolum, IlkIlerlemedeIptal) {
  const VoxelKafes k = dolu(8, 8, 8);
  int cagri = 0;
  std::string metin;
  const DolumSonuc s = hizliDolumCoz(k, Alasim{}, HizliDolumAyar{}, {{0, 0, 0, 0}}, {0, 0, -1},
                                     [&](double kesir, const char* m) {
                                       ++cagri;
                                       metin = m;
                                       EXPECT_NEAR(kesir, 256.0 / 512, 1e-12);
                                       return false;
                                     });
  EXPECT_EQ(cagri, 1);
  EXPECT_EQ(metin, "Kalıp dolduruluyor");
  EXPECT_FALSE(s.gecerli);
  EXPECT_EQ(s.varisZamani.size(), 512u);
  EXPECT_TRUE(s.dolumSirasi.empty());
  EXPECT_EQ(s.doluHucre + s.metalHucre, 0u);
}

TEST(HizliDolum, DolumProgrami) {
  const std::vector<DolumAraligi> p =
      dolumProgramiKur({{0, 0.0, 2.0, 1e-6}, {0, 1.0, 3.0, 2e-6}, {0, 0.0, 9.0, 0.0}, {0, 5.0, 1.0, 1e-6}});
  ASSERT_EQ(p.size(), 4u);
  const double beklenen[4][4] = {{0, 1, 1e-6, 0}, {1, 2, 3e-6, 1e-6}, {2, 4, 2e-6, 4e-6}, {5, 6, 1e-6, 8e-6}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(p[i].baslangic, beklenen[i][0]);
    EXPECT_DOUBLE_EQ(p[i].bitis, beklenen[i][1]);
    EXPECT_DOUBLE_EQ(p[i].debi, beklenen[i][2]);
    EXPECT_NEAR(p[i].oncekiHacim, beklenen[i][3], 1e-18);
  }
  EXPECT_TRUE(dolumProgramiKur({{0, 0, 0, 1e-6}, {1, 0, 3, 0}}).empty());
}

TEST(HizliDolum, HacimSiniri) {
  // A channel of 10 cells fed with one cell volume per second: floor(V / v) cells fill, each no
  // earlier than its volume has been poured; the rest stay empty as a misrun.
  const VoxelKafes k = dolu(10, 1, 1);
  const double v = dx * dx * dx;
  for (double sure : {3.0, 3.5, 20.0}) {
    SCOPED_TRACE(sure);
    const DolumSonuc s =
        hizliDolumCoz(k, Alasim{}, HizliDolumAyar{}, {{0, 0.0, sure, v}}, {0, 0, -1}, nullptr);
    ASSERT_TRUE(s.gecerli);
    const uint32_t dolan = std::min(10u, uint32_t(std::floor(sure + 1e-9)));
    EXPECT_EQ(s.doluHucre, dolan);
    EXPECT_EQ(s.eksikDolum, dolan < 10);
    for (uint32_t c = 0; c < 10; ++c) {
      if (c < dolan) {
        EXPECT_NEAR(s.varisZamani[c], c + 1.0, 1e-9);
      } else {
        EXPECT_EQ(s.varisZamani[c], -1.0);
        EXPECT_EQ(s.kaynakGiris[c], 0xFFFF);
      }
    }
  }
}

TEST(HizliDolum, IkiGirisBulusmasindaSogukBirlesmeVeHavaKapani) {
  // Two inlets at the ends of a bar of 21 cells: the fronts meet in the middle, cold.
  Alasim a;
  a.likidus = 650.0;
  HizliDolumAyar ayar;
  ayar.cepheSogumasi = 1000.0;
  const VoxelKafes k = dolu(21, 1, 1);
  const DolumSonuc s = hizliDolumCoz(k, a, ayar, {{0, 0, 0, 0}, {20, 0, 0, 0}}, {0, 0, -1}, nullptr);
  ASSERT_TRUE(s.gecerli);
  EXPECT_EQ(s.kaynakGiris[3], 0);
  EXPECT_EQ(s.kaynakGiris[17], 1);
  // Cold below 655 °C from 6 steps on, late after 0.6 × 10 steps: cells 7..13.
  EXPECT_EQ(s.sogukBirlesmeSayisi, 7u);
  for (uint32_t c = 0; c < 21; ++c) EXPECT_EQ(s.sogukBirlesme[c], c >= 7 && c <= 13) << c;
  EXPECT_EQ(s.havaKapaniSayisi, 0u);

  // Two rows: the inlets feed the upper row, the lower row fills from above, late. Its air rises
  // through the upper row to the open top: no air trap, whatever the order the metal came in.
  const VoxelKafes iki = dolu(21, 1, 2);
  const DolumSonuc h = hizliDolumCoz(iki, a, ayar, {{21, 0, 0, 0}, {41, 0, 0, 0}}, {0, 0, -1}, nullptr);
  ASSERT_TRUE(h.gecerli);
  EXPECT_GT(h.varisZamani[10], h.varisZamani[31]);
  EXPECT_EQ(h.havaKapaniSayisi, 0u);
  const DolumSonuc kolon = hizliDolumCoz(dolu(1, 1, 10), a, ayar, {{0, 0, 0, 0}}, {0, 0, -1}, nullptr);
  EXPECT_EQ(kolon.havaKapaniSayisi, 0u);
}

// The summary every filling method shares: a cell kept empty by trapped air is no misrun, the
// order breaks ties by cell number, and flags already set stay counted.
TEST(DolumOzeti, EksikDolumVeSira) {
  const VoxelKafes k = dolu(4, 1, 1);
  DolumSonuc s;
  s.varisZamani = {0.2, 0.1, 0.1, -1.0};
  dolumOzetle(k, {0, 0, -1}, s);
  EXPECT_EQ(s.metalHucre, 4u);
  EXPECT_EQ(s.doluHucre, 3u);
  EXPECT_NEAR(s.doluHacim, 3 * 64e-9, 1e-18);
  EXPECT_EQ(s.dolumSuresi, 0.2);
  EXPECT_EQ(s.dolumSirasi, (std::vector<uint32_t>{1, 2, 0}));
  EXPECT_TRUE(s.eksikDolum);
  EXPECT_EQ(dolmayanHucre(k, s), 1u);
  s.havaKilitli = {0, 0, 0, 1};
  s.havaKapani = {0, 0, 0, 1};
  s.havaKapaniSayisi = 1;
  dolumOzetle(k, {0, 0, -1}, s);
  EXPECT_FALSE(s.eksikDolum);
  EXPECT_EQ(dolmayanHucre(k, s), 0u);
  EXPECT_EQ(s.havaKapaniSayisi, 1u);
}

// ------------------------------------------------------------------------------------------
// Air pockets

TEST(HavaCebi, TahliyeFormulleri) {
  const double p0 = 101325.0;
  EXPECT_EQ(gazTahliyeBasinci(p0, p0, 1.0, 1.0), p0);
  EXPECT_EQ(gazTahliyeBasinci(2 * p0, p0, 1.0, 61.0 / p0), p0);
  EXPECT_EQ(gazTahliyeBasinci(2 * p0, p0, 0.0, 1.0), 2 * p0);
  EXPECT_EQ(gazTahliyeSuresi(p0 * 1.1, p0 * 1.2, p0, 1e-5), 0.0);
  EXPECT_EQ(gazTahliyeSuresi(p0 * 1.2, p0 * 1.1, p0, 0.0), 1e300);
  EXPECT_EQ(gazTahliyeSuresi(p0 * 1.2, p0, p0, 1e-5), 1e300);
  // Venting for the computed time reaches the target pressure.
  const double K = 2e-6, t = gazTahliyeSuresi(1.5 * p0, 1.1 * p0, p0, K);
  EXPECT_GT(t, 0.0);
  EXPECT_NEAR(gazTahliyeBasinci(1.5 * p0, p0, K, t), 1.1 * p0, 1e-6 * p0);
}

// A bottom channel fed at its left end, an open riser at its right end and a dome over the
// channel's cells 1..3 that the rising metal closes off: slab of 6 x 1 x 6 cells.
VoxelKafes kubbe() {
  return kafes(6, 1, 6, [](int x, int, int z) { return z == 0 || x == 5 || (x >= 1 && x <= 3 && z <= 2); });
}

TEST(HavaCebi, KapaliKubbeGeciktirirVeyaDurdurur) {
  const VoxelKafes k = kubbe();
  const Alasim a;
  const HizliDolumAyar ayar;
  const std::vector<HucreGirisi> giris{{0, 0, 0, 0}};
  const DolumSonuc serbest = hizliDolumCoz(k, a, ayar, giris, {0, 0, -1}, nullptr);
  ASSERT_TRUE(serbest.gecerli);
  ASSERT_EQ(serbest.doluHucre, serbest.metalHucre);
  std::vector<uint32_t> kubbeHucreleri;
  for (int z = 1; z <= 2; ++z)
    for (int x = 1; x <= 3; ++x) kubbeHucreleri.push_back(k.indeks(x, 0, z));

  // Sand vents: every cell fills, the dome later than the free front, under pressure.
  const DolumSonuc kum = hizliDolumCoz(k, a, kalipSilikaKum(), ayar, giris, {0, 0, -1}, {}, nullptr);
  ASSERT_TRUE(kum.gecerli);
  EXPECT_EQ(kum.doluHucre, kum.metalHucre);
  EXPECT_FALSE(kum.eksikDolum);
  EXPECT_EQ(kum.kapaliCepSayisi, 0u);
  for (uint32_t c : kubbeHucreleri) {
    EXPECT_GT(kum.varisZamani[c], serbest.varisZamani[c] + 1e-6) << c;
    EXPECT_GT(kum.havaBasinci[c], 101325.0f) << c;
    EXPECT_EQ(kum.havaKilitli[c], 0);
  }
  EXPECT_GT(kum.azamiHavaBasinci, 101325.0);

  // A gas-tight steel mould: the first compression stops the dome; its cells are trapped air,
  // not a misrun.
  const DolumSonuc celik = hizliDolumCoz(k, a, kalipCelikKokil(), ayar, giris, {0, 0, -1}, {}, nullptr);
  ASSERT_TRUE(celik.gecerli);
  EXPECT_FALSE(celik.eksikDolum);
  EXPECT_EQ(celik.kapaliCepSayisi, 6u);
  EXPECT_EQ(celik.doluHucre, celik.metalHucre - 6);
  for (uint32_t c : kubbeHucreleri) {
    EXPECT_EQ(celik.varisZamani[c], -1.0);
    EXPECT_EQ(celik.havaKilitli[c], 1);
    EXPECT_EQ(celik.havaKapani[c], 1);
    EXPECT_EQ(celik.havaBasinci[c], 101325.0f);
  }
  // A vent in the dome's last cell leaves the dome open: the free front's times. Out-of-range
  // and mould vents are ignored.
  const DolumSonuc delikli = hizliDolumCoz(k, a, kalipCelikKokil(), ayar, giris, {0, 0, -1},
                                           {k.indeks(3, 0, 2), k.indeks(4, 0, 4), 9999}, nullptr);
  EXPECT_EQ(delikli.varisZamani, serbest.varisZamani);
  EXPECT_EQ(delikli.kapaliCepSayisi, 0u);
}

TEST(HavaCebi, AcikUstYuzeydeCepYok) {
  // A column filled from an inlet at its bottom with its top open: no pocket, no pressure.
  const VoxelKafes k = dolu(2, 2, 5);
  const DolumSonuc s = hizliDolumCoz(k, Alasim{}, kalipCelikKokil(), HizliDolumAyar{}, {{0, 0, 0, 0}},
                                     {0, 0, -1}, {}, nullptr);
  ASSERT_TRUE(s.gecerli);
  EXPECT_EQ(s.doluHucre, 20u);
  EXPECT_EQ(s.havaKilitli, std::vector<uint8_t>(20, 0));
  EXPECT_EQ(s.havaBasinci, std::vector<float>(20, 0.0f));
  EXPECT_EQ(s.azamiHavaBasinci, 0.0);
}

}  // namespace
}  // namespace zerka::dokum

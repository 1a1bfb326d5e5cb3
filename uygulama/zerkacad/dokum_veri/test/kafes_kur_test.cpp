#include "zerka/dokum/kafes_kur.h"

#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <random>

#include "corba_fikstur.h"
#include "zerka/dokum/ic_test_dizini.h"
#include "zerka/geometri/islemler.h"

namespace zerka::dokum {
namespace {

SinirKutusuD kutu(Vec3<double> a, Vec3<double> b) {
  SinirKutusuD k;
  k.genislet(a);
  k.genislet(b);
  return k;
}

struct Sayim {
  uint32_t kalip = 0, metal = 0, kabuk = 0;
};
Sayim say(const VoxelKafes& k) {
  Sayim s;
  for (uint8_t t : k.hucreTuru) (t == HUCRE_KALIP ? s.kalip : t == HUCRE_METAL ? s.metal : s.kabuk)++;
  return s;
}

uint8_t turAt(const VoxelKafes& k, const Vec3<double>& p) {
  const HucreAraligi a = hucreAraligi(k, p, p);
  EXPECT_FALSE(a.bos);
  return k.hucreTuru[k.indeks(a.i0, a.j0, a.k0)];
}

TEST(VoxelKafesKaydi, VarsayilanVeIndeks) {
  VoxelKafes k;
  EXPECT_FALSE(k.gecerli());
  EXPECT_EQ(k.hucreSayisi(), 0u);
  EXPECT_EQ(k.hucreBoyuM(), 0.0);
  EXPECT_EQ(k.birimOlcek, 1.0);
  EXPECT_FALSE(k.sinir().gecerli());
  EXPECT_EQ(k.sinir().boyut(), Vec3<double>{});
  EXPECT_FALSE(k.metalMi(0));
  k.nx = 3;
  k.ny = 2;
  k.nz = 2;
  EXPECT_EQ(k.indeks(1, 1, 1), 10u);
  k.hucreBoyu = 2.0;
  k.koken = {1, 2, 3};
  EXPECT_EQ(k.hucreMerkezi(0, 1, 2), (Vec3<double>{2, 5, 8}));
  k.hucreTuru = {0, 1, 2};
  EXPECT_FALSE(k.metalMi(0));
  EXPECT_TRUE(k.metalMi(1));
  EXPECT_TRUE(k.metalMi(2));
  EXPECT_FALSE(k.metalMi(3));
  EXPECT_TRUE(k.iceriMi(1));
  EXPECT_FALSE(k.iceriMi(2));
  EXPECT_FALSE(k.iceriMi(99));
  k.birimOlcek = 0.001;
  EXPECT_DOUBLE_EQ(k.hucreHacmi(), 8e-9);
}

TEST(KafesKur, BoyutlandirmaVeRet) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Durum {
    const char* ad;
    SinirKutusuD kutu;
    uint32_t cozunurluk;
    bool beklenen;
  };
  const Durum durumlar[] = {
      {"bos kutu", SinirKutusuD{}, 40, false},
      {"cozunurluk 0", kutu({0, 0, 0}, {1, 1, 1}), 0, false},
      {"sifir kalinlik", kutu({0, 0, 0}, {1, 1, 0}), 40, false},
      {"sonsuz", kutu({0, 0, 0}, {inf, 1, 1}), 40, false},
      {"nan", kutu({0, 0, nan}, {1, 1, 1}), 40, false},
      {"kup", kutu({0, 0, 0}, {10, 10, 10}), 40, true},
  };
  for (const Durum& d : durumlar) {
    VoxelKafes k;
    k.nx = k.ny = k.nz = 5;  // a previous lattice
    EXPECT_EQ(kafesKur(k, d.kutu, d.cozunurluk, 0.4, 0.001), d.beklenen) << d.ad;
    EXPECT_EQ(k.gecerli(), d.beklenen) << d.ad;
  }

  // A cube of edge a at resolution 40: cells of 1.8·a/40, 40³ of them, zeroed, origin at the pad.
  VoxelKafes k;
  ASSERT_TRUE(kafesKur(k, kutu({0, 0, 0}, {10, 10, 10}), 40, 0.4, 0.001));
  EXPECT_EQ(k.nx, 40u);
  EXPECT_EQ(k.ny, 40u);
  EXPECT_EQ(k.nz, 40u);
  EXPECT_DOUBLE_EQ(k.hucreBoyu, 18.0 / 40);
  EXPECT_DOUBLE_EQ(k.hucreBoyuM(), 18.0 / 40 * 0.001);
  EXPECT_EQ(k.koken, (Vec3<double>{-4, -4, -4}));
  EXPECT_EQ(k.sinir().max, (Vec3<double>{14, 14, 14}));
  EXPECT_EQ(k.sicaklik.size(), 64000u);
  EXPECT_EQ(k.hucreTuru.size(), 64000u);

  // A thin plate: 1.8 × thickness within one cell gives one cell across it; a bad unit scale is 1.
  ASSERT_TRUE(kafesKur(k, kutu({0, 0, 0}, {100, 50, 0.5}), 40, 0.4, -2.0));
  EXPECT_EQ(k.nz, 1u);
  EXPECT_EQ(k.ny, 20u);
  EXPECT_EQ(k.birimOlcek, 1.0);
}

TEST(KafesKur, CozunurlukVeBellekSiniri) {
  // A resolution whose cell count used to wrap a 32-bit product is refused with a message.
  VoxelKafes k;
  std::string hata;
  EXPECT_FALSE(kafesKur(k, kutu({0, 0, 0}, {1, 1, 1}), 1700, 0.4, 0.001, &hata));
  EXPECT_FALSE(k.gecerli());
  EXPECT_EQ(hata, "Çözünürlük çok yüksek: 1700 (en çok 1000)");
  EXPECT_FALSE(kafesKur(k, kutu({0, 0, 0}, {1, 1, 1}), 1000, 0.4, 0.001, &hata));
  EXPECT_EQ(hata,
            "Kafes çok büyük: 1000 x 1000 x 1000 = 1000000000 hücre (en çok 67108864); çözünürlüğü düşürün");
  EXPECT_TRUE(kafesKur(k, kutu({0, 0, 0}, {100, 1, 1}), 1000, 0.4, 0.001, &hata));  // a long bar fits
  EXPECT_EQ(k.nx, 1000u);
  EXPECT_EQ(k.ny, 10u);

  struct Durum {
    double deger;
    bool kabul;
    const char* mesaj;
  };
  const Durum durumlar[] = {
      {std::numeric_limits<double>::quiet_NaN(), false, "Çözünürlük geçersiz (sayı değil)"},
      {std::numeric_limits<double>::infinity(), false, "Çözünürlük geçersiz (sayı değil)"},
      {40.5, false, "Çözünürlük tam sayı olmalı: 40.5"},
      {3, false, "Çözünürlük 4 ile 1000 arasında olmalı: 3"},
      {1e12, false, "Çözünürlük 4 ile 1000 arasında olmalı: 1000000000000"},
      {4, true, ""},
      {1000, true, ""},
  };
  for (const Durum& d : durumlar) {
    uint32_t c = 77;
    std::string m;
    EXPECT_EQ(cozunurlukDonustur(d.deger, c, &m), d.kabul) << d.deger;
    EXPECT_EQ(m, d.mesaj);
    EXPECT_EQ(c, d.kabul ? static_cast<uint32_t>(d.deger) : 77u);
  }
}

TEST(KafesKur, IsinUcgenVeSekilTestleri) {
  const Vec3<double> a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0};
  EXPECT_TRUE(isinUcgenKesisimi({0.2, 0.2, -1}, {0, 0, 1}, a, b, c));
  EXPECT_TRUE(isinUcgenKesisimi({0.2, 0.2, -1}, {0, 0, 1}, a, c, b));  // either winding
  EXPECT_FALSE(isinUcgenKesisimi({0.2, 0.2, 1}, {0, 0, 1}, a, b, c));  // behind the start
  EXPECT_FALSE(isinUcgenKesisimi({0.8, 0.8, -1}, {0, 0, 1}, a, b, c));
  EXPECT_FALSE(isinUcgenKesisimi({0.2, 0.2, -1}, {1, 0, 0}, a, b, c));  // parallel

  const Vec3<double> eksen{0, 0, 1};
  EXPECT_TRUE(silindirIcindeMi({0.5, 0, 1}, {0, 0, 0}, eksen, 2, 1));
  EXPECT_TRUE(silindirIcindeMi({1, 0, 2}, {0, 0, 0}, eksen, 2, 1));  // on the rim
  EXPECT_FALSE(silindirIcindeMi({0, 0, -0.01}, {0, 0, 0}, eksen, 2, 1));
  EXPECT_FALSE(silindirIcindeMi({0, 1.01, 1}, {0, 0, 0}, eksen, 2, 1));

  EXPECT_DOUBLE_EQ(parcaUzaklikKaresi({0.5, 2, 0}, {0, 0, 0}, {1, 0, 0}), 4.0);
  EXPECT_DOUBLE_EQ(parcaUzaklikKaresi({-1, 1, 0}, {0, 0, 0}, {1, 0, 0}), 2.0);
  EXPECT_DOUBLE_EQ(parcaUzaklikKaresi({3, 0, 4}, {0, 0, 0}, {0, 0, 0}), 25.0);  // a point segment

  VoxelKafes k;
  ASSERT_TRUE(kafesKur(k, kutu({0, 0, 0}, {10, 10, 10}), 10, 0.0, 0.001));
  EXPECT_TRUE(hucreAraligi(k, {20, 20, 20}, {30, 30, 30}).bos);
  EXPECT_TRUE(hucreAraligi(k, {-9, -9, -9}, {-1, -1, -1}).bos);
  const HucreAraligi ar = hucreAraligi(k, {-5, 2.5, 9.99}, {3.1, 2.5, 50});
  EXPECT_FALSE(ar.bos);
  EXPECT_EQ(std::vector<int>({ar.i0, ar.i1, ar.j0, ar.j1, ar.k0, ar.k1}),
            std::vector<int>({0, 3, 2, 2, 9, 9}));
}

TEST(KafesKur, DizinliIcTestKabaKuvvetleAyni) {
  const UcgenCorbasi kure = test::kureCorbasi(5.0, 12, 16);
  const IcTestDizini dizin(kure);
  std::mt19937 ureteci(7);
  std::uniform_real_distribution<double> d(-6.0, 6.0);
  int iceride = 0;
  for (int n = 0; n < 3000; ++n) {
    const Vec3<double> p{d(ureteci), d(ureteci), d(ureteci)};
    const bool beklenen = icerideMi(kure, p);
    ASSERT_EQ(dizin.icerideMi(p), beklenen) << p.x << " " << p.y << " " << p.z;
    iceride += beklenen;
  }
  EXPECT_GT(iceride, 200);
  // Points on corners and edges of the surface, where one ray may count a shared edge twice.
  for (size_t t = 0; t < kure.koseler.size(); t += 7) {
    const Vec3<double> kose = kure.koseler[t];
    const Vec3<double> kenar = (kure.koseler[t] + kure.koseler[t - t % 3 + (t % 3 + 1) % 3]) * 0.5;
    EXPECT_EQ(dizin.icerideMi(kose), icerideMi(kure, kose));
    EXPECT_EQ(dizin.icerideMi(kenar), icerideMi(kure, kenar));
    EXPECT_EQ(dizin.icerideMi(kenar * 0.999), icerideMi(kure, kenar * 0.999));
  }
  EXPECT_FALSE(icerideMi(UcgenCorbasi{}, {0, 0, 0}));
  EXPECT_FALSE(IcTestDizini(UcgenCorbasi{}).icerideMi({0, 0, 0}));
}

TEST(KafesHazirla, KutununKafesi) {
  const geometri::BrepGovde govde = geometri::kutuOlustur(20, 20, 20);
  VoxelKafes k;
  Kalip kalip;
  ASSERT_TRUE(kafesHazirla(k, kalip, 0, 40, DokumKurulum{}, govde));
  ASSERT_EQ(k.nx, 40u);
  ASSERT_EQ(k.nz, 40u);
  EXPECT_DOUBLE_EQ(k.birimOlcek, 0.001);
  EXPECT_NEAR(k.hucreBoyu, 0.9, 1e-9);
  // Cells whose centre lies inside the cube: centres at -17.55 + 0.9 i, so i = 9 .. 30 on each axis.
  for (uint32_t kk = 0; kk < k.nz; ++kk)
    for (uint32_t j = 0; j < k.ny; ++j)
      for (uint32_t i = 0; i < k.nx; ++i) {
        auto icte = [](uint32_t x) { return x >= 9 && x <= 30; };
        auto yakin = [](uint32_t x) { return x >= 8 && x <= 31; };
        const int disari = !icte(i) + !icte(j) + !icte(kk);
        const uint8_t beklenen = disari == 0                                        ? HUCRE_METAL
                                 : disari == 1 && yakin(i) && yakin(j) && yakin(kk) ? HUCRE_KABUK
                                                                                    : HUCRE_KALIP;
        ASSERT_EQ(k.hucreTuru[k.indeks(i, j, kk)], beklenen) << i << " " << j << " " << kk;
      }
  const Sayim s = say(k);
  EXPECT_EQ(s.metal, 22u * 22 * 22);
  EXPECT_EQ(s.kabuk, 6u * 22 * 22);
  EXPECT_EQ(kalip.ad, "Silika kum");
}

// Core cells against the cells whose centre lies inside the exact shape. Centres closer to the
// cylinder wall (radius 10 about z) than the tessellation's deflection may go either way.
void sekilleKarsilastir(const VoxelKafes& k, const std::function<bool(const Vec3<double>&)>& icinde) {
  uint32_t beklenen = 0, farkli = 0;
  for (uint32_t z = 0; z < k.nz; ++z)
    for (uint32_t y = 0; y < k.ny; ++y)
      for (uint32_t x = 0; x < k.nx; ++x) {
        const Vec3<double> p = k.hucreMerkezi(x, y, z);
        const bool ic = icinde(p);
        beklenen += ic;
        if (std::abs(std::hypot(p.x, p.y) - 10.0) < 0.5) continue;
        farkli += ic != (k.hucreTuru[k.indeks(x, y, z)] == HUCRE_METAL);
      }
  EXPECT_GT(beklenen, 1000u);
  EXPECT_EQ(farkli, 0u);
}

TEST(KafesHazirla, SilindirVeDelikliGovde) {
  const geometri::BrepGovde silindir = geometri::silindirOlustur(10, 30);
  VoxelKafes k;
  Kalip kalip;
  ASSERT_TRUE(kafesHazirla(k, kalip, 0, 60, DokumKurulum{}, silindir));
  auto silindirde = [](const Vec3<double>& p) { return p.x * p.x + p.y * p.y < 100 && std::abs(p.z) < 15; };
  sekilleKarsilastir(k, silindirde);
  EXPECT_EQ(turAt(k, {0, 0, 0}), HUCRE_METAL);
  EXPECT_EQ(turAt(k, {0, 0, 20}), HUCRE_KALIP);

  // A block with a through hole: the hole is mould, ringed by skin, the wall beside it metal.
  const geometri::BrepGovde delikli = geometri::cikar(geometri::kutuOlustur(40, 40, 10), silindir);
  ASSERT_TRUE(delikli.gecerli());
  ASSERT_TRUE(kafesHazirla(k, kalip, 0, 60, DokumKurulum{}, delikli));
  sekilleKarsilastir(k, [&](const Vec3<double>& p) {
    return std::abs(p.x) < 20 && std::abs(p.y) < 20 && std::abs(p.z) < 5 && !silindirde(p);
  });
  EXPECT_EQ(turAt(k, {0, 0, 0}), HUCRE_KALIP);
  EXPECT_EQ(turAt(k, {15, 0, 0}), HUCRE_METAL);
  EXPECT_EQ(turAt(k, {0, -15, 0}), HUCRE_METAL);
  // The ring of skin on the hole's wall: a mould cell in the hole next to a core cell.
  uint32_t halka = 0;
  for (uint32_t x = 0; x < k.nx; ++x) {
    const uint32_t c = k.indeks(x, k.ny / 2, k.nz / 2);
    const Vec3<double> p = k.hucreMerkezi(x, k.ny / 2, k.nz / 2);
    if (std::abs(p.x) < 10 && k.hucreTuru[c] == HUCRE_KABUK) ++halka;
  }
  EXPECT_EQ(halka, 2u);
}

TEST(KafesHazirla, BesleyiciVeYolluk) {
  const geometri::BrepGovde govde = geometri::kutuOlustur(20, 20, 20);
  DokumKurulum kurulum;
  DokumBesleyici b;
  b.konum = {0, 0, 10};  // on the top face, rising against gravity
  b.cap = 8;
  b.yukseklik = 12;
  kurulum.besleyiciler.push_back(b);
  VoxelKafes k;
  Kalip kalip;
  ASSERT_TRUE(kafesHazirla(k, kalip, 0, 40, kurulum, govde));
  // The box grows upwards by the height plus the radius before the margin.
  EXPECT_NEAR(k.sinir().max.z, 10 + 12 + 4 + 0.4 * (26 + 10), 1e-9);
  EXPECT_NEAR(k.sinir().max.x, 10 + 0.4 * 20, 1e-9);
  EXPECT_EQ(turAt(k, {0, 0, 16}), HUCRE_METAL);                      // feeder outside the part
  EXPECT_EQ(turAt(k, {0, 0, 22 + k.hucreBoyu * 0.6}), HUCRE_KABUK);  // skin above it
  EXPECT_EQ(turAt(k, {8, 8, 16}), HUCRE_KALIP);

  // An inactive feeder changes nothing, and a gravity along +x makes the feeder rise along -x.
  DokumKurulum kapali = kurulum;
  kapali.besleyiciler[0].aktif = 0;
  VoxelKafes k2;
  ASSERT_TRUE(kafesHazirla(k2, kalip, 0, 40, kapali, govde));
  EXPECT_NEAR(k2.sinir().max.z, 18, 1e-9);
  kurulum.yercekimiYonu = {1, 0, 0};
  kurulum.besleyiciler[0].konum = {-10, 0, 0};
  ASSERT_TRUE(kafesHazirla(k2, kalip, 0, 40, kurulum, govde));
  EXPECT_EQ(turAt(k2, {-16, 0, 0}), HUCRE_METAL);

  // A runner with one point grows the box and adds no cell; one of zero area marks its centre line.
  DokumKurulum tek;
  DokumYolluk y;
  y.noktalar = {{30, 0, 0}};
  tek.yolluklar.push_back(y);
  VoxelKafes k3;
  ASSERT_TRUE(kafesHazirla(k3, kalip, 0, 40, tek, govde));
  const double R = std::sqrt(200 / std::numbers::pi);
  EXPECT_NEAR(k3.sinir().max.x, 30 + R + 0.4 * (40 + R), 1e-6);
  const UcgenCorbasi corba = ucgenCorbasiCikar(govde, 0.01);
  SinirKutusuD buyuk = corba.sinir;
  kurulumSiniriniGenislet(buyuk, tek);
  VoxelKafes yalniz;
  ASSERT_TRUE(kafesKur(yalniz, buyuk, 40, 0.4, 0.001));
  hucreleriIsaretle(yalniz, corba);
  EXPECT_EQ(yalniz.hucreTuru, k3.hucreTuru);

  // A runner of zero area along a row of cell centres marks exactly that row (cells of 1 mm, so
  // the centres are exact in the set-up's single precision).
  VoxelKafes k4;
  ASSERT_TRUE(kafesHazirla(k4, kalip, 0, 36, DokumKurulum{}, govde));
  ASSERT_EQ(k4.hucreBoyu, 1.0);
  DokumKurulum merkezde;
  y.kesitAlani = 0;
  const Vec3<double> a = k4.hucreMerkezi(18, 18, 30), b2 = k4.hucreMerkezi(18, 18, 33);
  y.noktalar = {Vec3<float>(a.x, a.y, a.z), Vec3<float>(b2.x, b2.y, b2.z)};
  merkezde.yolluklar.push_back(y);
  besleyiciVeYolluklariIsaretle(k4, merkezde);
  for (uint32_t z = 30; z <= 33; ++z) EXPECT_EQ(k4.hucreTuru[k4.indeks(18, 18, z)], HUCRE_METAL) << z;
  EXPECT_EQ(k4.hucreTuru[k4.indeks(19, 18, 32)], HUCRE_KABUK);
  EXPECT_EQ(k4.hucreTuru[k4.indeks(20, 18, 32)], HUCRE_KALIP);
  EXPECT_EQ(k4.hucreTuru[k4.indeks(18, 18, 34)], HUCRE_KABUK);
  EXPECT_EQ(k4.hucreTuru[k4.indeks(18, 18, 29)], HUCRE_KABUK);
}

TEST(KafesHazirla, KokilKuraliVeGecersizGovde) {
  const geometri::BrepGovde govde = geometri::kutuOlustur(10, 10, 10);
  struct Durum {
    uint8_t kokil;
    Kalip kalip;
    const char* sonrasi;
  };
  Kalip ozel;
  ozel.ad = "Özel kum";
  const Durum durumlar[] = {
      {1, kalipSilikaKum(), "Çelik kalıp (kokil)"},
      {0, kalipSilikaKum(), "Silika kum"},
      {1, ozel, "Özel kum"},
      {1, kalipCelikKokil(), "Çelik kalıp (kokil)"},
  };
  for (const Durum& d : durumlar) {
    VoxelKafes k;
    Kalip kalip = d.kalip;
    ASSERT_TRUE(kafesHazirla(k, kalip, d.kokil, 8, DokumKurulum{}, govde));
    EXPECT_EQ(kalip.ad, d.sonrasi);
    if (kalip.ad == "Çelik kalıp (kokil)") {
      EXPECT_DOUBLE_EQ(kalip.baslangicSicakligi, 200.0);
    }
  }

  // An invalid body and a single planar face fail; the face fails only at the layout.
  VoxelKafes k;
  Kalip kalip;
  ASSERT_TRUE(kafesHazirla(k, kalip, 0, 8, DokumKurulum{}, govde));
  EXPECT_FALSE(kafesHazirla(k, kalip, 0, 8, DokumKurulum{}, geometri::BrepGovde{}));
  EXPECT_TRUE(k.gecerli());  // left as it was
  BRepBuilderAPI_MakePolygon p(gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0), gp_Pnt(10, 10, 0), gp_Pnt(0, 10, 0), true);
  const geometri::BrepGovde yuz = geometri::govdeOlustur(BRepBuilderAPI_MakeFace(p.Wire()).Shape());
  ASSERT_TRUE(yuz.gecerli());
  EXPECT_FALSE(kafesHazirla(k, kalip, 0, 8, DokumKurulum{}, yuz));
  EXPECT_FALSE(k.gecerli());
}

}  // namespace
}  // namespace zerka::dokum

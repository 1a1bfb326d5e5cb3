// The faster query paths give the plain walk's results to the bit: batch drop-cutter by tiles
// against one point at a time, the walk over a local part of the tree against the whole tree (for
// an outline whose height dips at a joint too), and every result of a fixed set of runs against the
// hash those runs have always given.
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "kesici_fikstur.h"
#include "temas_geometrisi.h"
#include "yuzey_fikstur.h"
#include "zerka/cam/yol/dusurucu.h"
#include "zerka/cam/yol/waterline.h"

using namespace zerka;
using namespace zerka::cam;
using zerka::cam::test::tumKesiciler;
using zerka::cam::test::V3;

namespace {

// A terrain of 24 x 24 quads with a raised block on it (steep walls, flat top), random triangles
// and a closed box above the terrain: facets, edges and vertices of every slope, and layers.
void arazi(UcgenYuzey& y) {
  auto z = [](int i, int j) {
    const double x = i - 12.0, yy = j - 12.0;
    double h = 0.02 * x * yy + 0.1 * x - 0.0125 * yy * yy;
    if (i >= 14 && i <= 17 && j >= 5 && j <= 9) h += 3;
    return h;
  };
  auto p = [&](int i, int j) { return V3{i - 12.0, j - 12.0, z(i, j)}; };
  for (int i = 0; i < 24; ++i)
    for (int j = 0; j < 24; ++j) test::dortgenEkle(y, p(i, j), p(i + 1, j), p(i + 1, j + 1), p(i, j + 1));
  test::rastgeleEkle(y, 5, 150, 12, 3);
  test::kutuEkle(y, {-9, 3, 6}, {-3, 7, 9});
}

struct Ozet {
  uint64_t h = 1469598103934665603ull;
  void ekle(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  void ekle(double x) { ekle(&x, sizeof x); }
  void ekle(const V3& v) {
    ekle(v.x);
    ekle(v.y);
    ekle(v.z);
  }
};

bool ayni(const KesiciKonumu& a, const KesiciKonumu& b) {
  auto bit = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  return bit(a.konum.x, b.konum.x) && bit(a.konum.y, b.konum.y) && bit(a.konum.z, b.konum.z) &&
         bit(a.temas.konum.x, b.temas.konum.x) && bit(a.temas.konum.y, b.temas.konum.y) &&
         bit(a.temas.konum.z, b.temas.konum.z) && a.temas.tip == b.temas.tip;
}

bool ayni(const detay::Arama& a, const detay::Arama& b) {
  auto bit = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  return bit(a.enIyi, b.enIyi) && bit(a.temas.konum.x, b.temas.konum.x) &&
         bit(a.temas.konum.y, b.temas.konum.y) && bit(a.temas.konum.z, b.temas.konum.z) &&
         a.temas.tip == b.temas.tip;
}

}  // namespace

// Dense grids (many points to a tile, tiles cut at odd places), a sparse scatter (too few to a
// tile), a thin row, points that are not finite, and a row strewn out to 1e253: every point as
// noktaDusur gives it alone, on one thread and on eight (whose tiles are smaller). On the terrain
// the tiles gather local trees; on a small bumpy patch the cutters reach most of it from any tile,
// so the tiles walk the whole tree.
TEST(Kesinlik, KaroluTopluTekTekAyni) {
  UcgenYuzey arazisi, yama;
  arazi(arazisi);
  test::kureEkle(yama, {0, 0, -1}, 2, 12, 24);
  test::rastgeleEkle(yama, 9, 60, 4, 1.5);
  ASSERT_FALSE(detay::yerelAgacOder(3, 3, yama.agac().dugumler[0]));
  ASSERT_TRUE(detay::yerelAgacOder(3, 3, arazisi.agac().dugumler[0]));
  for (const UcgenYuzey* yuzey : {&arazisi, &yama}) {
    const UcgenYuzey& y = *yuzey;
    std::mt19937 r(3);
    std::uniform_real_distribution<double> u(-16, 16), z(-30, 8);
    std::vector<std::vector<KesiciKonumu>> kumeler(6);
    for (double yy = -15; yy <= 15; yy += 0.37)
      for (double x = -15; x <= 15; x += 0.29) kumeler[0].emplace_back(x, yy, z(r));
    for (int i = 0; i < 3000; ++i) kumeler[1].emplace_back(u(r), u(r), -30);
    for (int i = 0; i < 3000; ++i) kumeler[2].emplace_back(-15 + 0.01 * i, 1.5, -30);
    kumeler[3] = kumeler[0];
    for (size_t i = 0; i < kumeler[3].size(); i += 97) kumeler[3][i].konum.x = i % 2 ? NAN : INFINITY;
    for (int i = 0; i < 600; ++i) kumeler[4].emplace_back(i % 3 ? u(r) : 1e250 * (i - 300), 0.5, -30);
    // A batch large enough for its rectangle and tiles to be found by the team, with points that
    // are not finite in both coordinates.
    for (double yy = -15; yy <= 15; yy += 0.2)
      for (double x = -15; x <= 15; x += 0.2) kumeler[5].emplace_back(x, yy, z(r));
    for (size_t i = 0; i < kumeler[5].size(); i += 89) (i % 2 ? kumeler[5][i].konum.x : kumeler[5][i].konum.y) = NAN;
    const int onceki = omp_get_max_threads();
    for (int is : {1, 8})
      for (const auto& k : tumKesiciler())
        for (size_t c = 0; c < kumeler.size(); ++c) {
          omp_set_num_threads(is);
          TopluDusurucu t;
          t.yuzeyAyarla(y);
          t.kesiciAyarla(*k);
          for (const KesiciKonumu& q : kumeler[c]) t.noktaEkle(q);
          t.calistir();
          int farkli = 0;
          for (size_t i = 0; i < kumeler[c].size(); ++i) {
            KesiciKonumu tek = kumeler[c][i];
            noktaDusur(y, *k, tek);
            farkli += !ayni(tek, t.noktalar()[i]);
          }
          EXPECT_EQ(farkli, 0) << "kesici " << int(k->tip()) << " R " << k->disYaricap() << " kume " << c
                               << ", " << is << " is";
        }
    omp_set_num_threads(onceki);
  }
}

// The tiles of a batch: a small grid still gives every thread several (a 2,806-point grid under a
// radius-3 cutter once made 12 tiles, one thread's worth), a line of points tiles along its length,
// one thread keeps tiles no narrower than the radius, and no batch gets more than a tile for every
// 16 points, nor tiles below 256 points.
TEST(Kesinlik, KarolarHerIsParcacigina) {
  struct Durum {
    long n;
    double gx, gy, R;
    int is;
    double enAzKaro;  // tiles at least (the lesser of this and half of n / 16)
    double enAzKenar;
  };
  const Durum durumlar[] = {
      {2806, 9, 12, 3, 8, 64, 0},      {43440, 9, 12, 0.5, 8, 64, 0.5}, {2806, 9, 12, 3, 1, 8, 3},
      {43440, 9, 12, 0.5, 1, 8, 0.5},  {3000, 30, 0, 3, 8, 64, 0},      {300, 9, 12, 3, 8, 18, 0},
      {1000000, 100, 80, 3, 8, 64, 3},
  };
  for (const Durum& d : durumlar) {
    const double k = detay::karoKenari(d.n, d.gx, d.gy, d.R, d.is);
    ASSERT_GT(k, 0) << d.n;
    const double karo = (std::floor(d.gx / k) + 1) * (std::floor(d.gy / k) + 1);
    EXPECT_GE(karo, std::fmin(d.enAzKaro, double(d.n) / 32)) << d.n << " nokta, " << d.is << " is";
    EXPECT_LE(karo, double(d.n) / 16) << d.n << " nokta, " << d.is << " is";
    EXPECT_GE(k, d.enAzKenar) << d.n << " nokta, " << d.is << " is";
  }
  EXPECT_EQ(detay::karoKenari(255, 9, 12, 3, 8), 0);
  EXPECT_EQ(detay::karoKenari(1000, NAN, 12, 3, 8), 0);
}

// The order the threads take the tiles in: every tile once, in runs of at most four that shrink to
// single tiles at the end, each run of four a patch of two by two rather than a strip along a row
// (in row order the runs are 1.25 to 1.95 times as long round as a square of their tiles on these
// grids; the patches stay within 1.1 on average).
TEST(Kesinlik, KaroParcalariDerliToplu) {
  struct Durum {
    long tx, ty;
    int is;
  };
  for (const Durum d : {Durum{15, 15, 8}, Durum{23, 23, 8}, Durum{61, 46, 8}, Durum{100, 80, 8},
                        Durum{250, 1, 8}, Durum{15, 15, 2}, Durum{7, 3, 1}}) {
    const long karo = d.tx * d.ty;
    const std::vector<uint32_t> yer = detay::karoSirasi(d.tx, d.ty);
    ASSERT_EQ(long(yer.size()), karo);
    std::vector<long> karoOf(size_t(karo), -1);
    for (long k = 0; k < karo; ++k) {
      ASSERT_LT(long(yer[size_t(k)]), karo);
      ASSERT_EQ(karoOf[yer[size_t(k)]], -1) << "iki karo ayni yerde";
      karoOf[yer[size_t(k)]] = k;
    }
    const std::vector<uint32_t> p = detay::karoParcalari(karo, d.is);
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(p.front(), 0u);
    EXPECT_EQ(long(p.back()), karo);
    EXPECT_EQ(long(p[1]), std::min(4l, std::max(1l, karo / (2 * d.is)))) << d.tx << " x " << d.ty;
    EXPECT_EQ(p[p.size() - 1] - p[p.size() - 2], 1u);
    double oran = 0;
    int sayi = 0;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
      ASSERT_GT(p[i + 1], p[i]);
      ASSERT_LE(p[i + 1] - p[i], 4u);
      if (i + 2 < p.size()) {
        EXPECT_LE(p[i + 2] - p[i + 1], p[i + 1] - p[i]) << "parcalar buyumez";
      }
      const long c = long(p[i + 1] - p[i]);
      if (c < 4) continue;
      long x0 = d.tx, y0 = d.ty, x1 = -1, y1 = -1;
      for (uint32_t j = p[i]; j < p[i + 1]; ++j) {
        const long k = karoOf[j];
        x0 = std::min(x0, k % d.tx);
        x1 = std::max(x1, k % d.tx);
        y0 = std::min(y0, k / d.tx);
        y1 = std::max(y1, k / d.tx);
      }
      oran += double(x1 - x0 + 1 + y1 - y0 + 1) / (2 * std::sqrt(double(c)));
      ++sayi;
    }
    if (d.tx >= 4 && d.ty >= 4) {
      EXPECT_LE(oran / sayi, 1.1) << d.tx << " x " << d.ty << ", " << d.is << " is";
    }
  }
}

// Whether the outline's height as computed never falls: true for every cutter, false for an
// outline that dips where two pieces meet, for a falling line and for an arc used left of its
// centre.
TEST(Kesinlik, YukseklikMonotonDenetimi) {
  for (const auto& k : tumKesiciler()) EXPECT_TRUE(k->profil().monoton) << int(k->tip());
  auto dogru = [](double r0, double r1, double h0, double egim) {
    ProfilParcasi q;
    q.r0 = r0;
    q.r1 = r1;
    q.h0 = h0;
    q.egim = q.basEgim = q.sonEgim = egim;
    return q;
  };
  Profil cukur;
  cukur.R = 3;
  cukur.sayi = 2;
  cukur.parca[0] = dogru(0, 1, 0, 1);
  cukur.parca[1] = dogru(1, 3, 0.999, 1);
  EXPECT_FALSE(detay::yukseklikMonoton(cukur));
  cukur.parca[1].h0 = 1;
  EXPECT_TRUE(detay::yukseklikMonoton(cukur));
  Profil dusen;
  dusen.R = 3;
  dusen.sayi = 1;
  dusen.parca[0] = dogru(0, 3, 1, -0.1);
  EXPECT_FALSE(detay::yukseklikMonoton(dusen));
  Profil yay;
  yay.R = 3;
  yay.sayi = 1;
  yay.parca[0].r1 = 3;
  yay.parca[0].mr = 1;
  yay.parca[0].mh = 3;
  yay.parca[0].rho = 3;
  EXPECT_FALSE(detay::yukseklikMonoton(yay));
}

// The walk over the local tree of a rectangle against the walk over the whole tree, from points
// in the rectangle and just outside it, to the first lift and to the top: the same height, contact
// and triangle. Also for an outline that dips at a joint, where the walk may not skip the chain
// from the root.
TEST(Kesinlik, YerelAgacTumAgaclaAyni) {
  UcgenYuzey y;
  arazi(y);
  const detay::UcgenAgaci& agac = y.agac();
  std::vector<Profil> profiller;
  for (const auto& k : tumKesiciler()) profiller.push_back(k->profil());
  Profil cukur;
  cukur.R = 2.5;
  cukur.sayi = 2;
  ProfilParcasi q;
  q.r1 = 1;
  q.egim = q.basEgim = q.sonEgim = 0.5;
  cukur.parca[0] = q;
  q.r0 = 1;
  q.r1 = 2.5;
  q.h0 = 0.45;
  q.egim = q.basEgim = q.sonEgim = 2;
  q.kenarTipi = TemasTipi::KenarKoni;
  cukur.parca[1] = q;
  ASSERT_FALSE(detay::yukseklikMonoton(cukur));
  profiller.push_back(cukur);
  std::mt19937 r(11);
  std::uniform_real_distribution<double> u(-14, 14), boy(0, 2), t(-0.05, 1.05), z(-12, 10);
  detay::YerelAgac yerel;
  int farkli = 0, sayi = 0;
  for (const Profil& p : profiller)
    for (int b = 0; b < 40; ++b) {
      const double x0 = u(r), y0 = u(r), x1 = x0 + boy(r), y1 = y0 + boy(r);
      yerel.kur(p, agac, x0, y0, x1, y1);
      for (int i = 0; i < 60; ++i) {
        const double x = x0 + (x1 - x0) * t(r), yy = y0 + (y1 - y0) * t(r), z0 = i % 3 ? z(r) : -1e300;
        for (bool ilk : {false, true}) {
          detay::Arama a{x, yy, z0, {}}, c = a;
          detay::agactaDusur(p, agac, a, ilk);
          detay::yereldeDusur(p, agac, &yerel, c, ilk);
          farkli += std::memcmp(&a.enIyi, &c.enIyi, sizeof a.enIyi) != 0 || a.temas.konum != c.temas.konum ||
                    a.temas.tip != c.temas.tip || a.ucgen != c.ucgen;
          ++sayi;
        }
      }
    }
  EXPECT_EQ(farkli, 0) << sayi;
}

// A ball's short cuts (square roots shared, nodes and triangles passed over without any) give the
// general outline code's results to the bit: the same ball with its flag cleared, one triangle at a
// time from several starting heights and through the whole tree, on random triangles.
TEST(Kesinlik, KureKisayollariAyni) {
  UcgenYuzey y;
  test::rastgeleEkle(y, 7, 400, 10, 4);
  arazi(y);
  const detay::UcgenAgaci& agac = y.agac();
  const KureKesici k1(1, 20), k6(6, 20);
  const auto pay = k6.ofsetKesici(0.3);
  std::mt19937 r(11);
  std::uniform_real_distribution<double> u(-12, 12), z(-8, 8);
  const std::vector<const Kesici*> toplar = {&k1, &k6, pay.get()};
  for (const Kesici* k : toplar) {
    const Profil& p = k->profil();
    ASSERT_TRUE(p.kure) << k->disYaricap();
    Profil genel = p;
    genel.kure = false;
    int farkli = 0;
    for (int n = 0; n < 400; ++n) {
      const double x = u(r), yy = u(r);
      for (const detay::UcgenKaydi& t : agac.ucgenler)
        for (double bas : {-1e300, z(r)}) {
          detay::Arama a{x, yy, bas, {}}, b{x, yy, bas, {}};
          detay::ucgenTemasi(p, a, t);
          detay::ucgenTemasi(genel, b, t);
          farkli += !ayni(a, b);
        }
      detay::Arama a{x, yy, -1e300, {}}, b{x, yy, -1e300, {}};
      detay::agactaDusur(p, agac, a);
      detay::agactaDusur(genel, agac, b);
      farkli += !ayni(a, b) || a.ucgen != b.ucgen;
    }
    EXPECT_EQ(farkli, 0) << k->disYaricap();
  }
}

// The plane bound that lets ball queries pass over triangles and nodes never passes over one that
// would lift the ball: for each kind of triangle (flat, sloped, at the steepest slope the bound
// takes, vertical, a sliver whose normal is mostly rounding, collinear, points 1e7 away, one reaching
// just to the rim) and for groups of them under one plane, with the best height set just below
// what the ball alone on them gives, at points all around and at the rim, also with the steeper
// paraboloid for the triangle's distance. It still passes over them with the best height well
// above, so it is not empty.
TEST(Kesinlik, DuzlemSiniriAtlamazKaldiracakOlani) {
  struct Durum {
    const char* ad;
    V3 a, b, c;
  };
  const Durum durumlar[] = {
      {"duz", {0, 0, 1}, {0.3, 0, 1}, {0, 0.2, 1}},
      {"egik", {0, 0, 0}, {0.4, 0.1, 0.3}, {-0.1, 0.3, -0.2}},
      {"en dik", {0, 0, 0}, {0.01, 0, 0.9999}, {0, 0.2, 0}},
      {"dik", {0, 0, 0}, {0.3, 0.1, 0}, {0.3, 0.1, 0.5}},
      {"serit", {0, 0, 0}, {1, 1e-9, 0.5}, {2, 0, 1}},
      {"dogrusal", {0, 0, 0}, {0.5, 0.5, 0.2}, {1, 1, 0.4}},
      {"uzak", {1e7, -1e7, 3e6}, {1e7 + 0.2, -1e7, 3e6 + 0.1}, {1e7, -1e7 + 0.3, 3e6 - 0.05}},
      {"kenarda", {0.999999, -1, 0}, {0.999999, 1, 0.2}, {1.5, 0, 0.1}},
  };
  const KureKesici k1(1, 20), k2(2, 20);
  const auto pay = k1.ofsetKesici(0.25);
  std::mt19937 r(5);
  std::uniform_real_distribution<double> u(-1.3, 1.3);
  int sinanan = 0, atlanan = 0;
  for (const Kesici* k : std::vector<const Kesici*>{&k1, &k2, pay.get()}) {
    const Profil& p = k->profil();
    ASSERT_TRUE(p.kure);
    Profil genel = p;
    genel.kure = false;  // the contact tests without any of the ball's short cuts
    for (const Durum& d : durumlar) {
      const Ucgen ucgen(d.a, d.b, d.c);
      const detay::UcgenKaydi t = detay::kayitYap(ucgen);
      // The same triangle under a group's plane: with a flat and a steep neighbour.
      detay::DuzlemKurucu kurucu(t.n.x + 0.3, t.n.y - 0.2, t.n.z + 0.5, t.minX - 0.5, t.minY - 0.5);
      for (const V3& v : ucgen.p) {
        kurucu.ekle(v);
        kurucu.ekle(v + V3{-0.5, 0, 0.1});
        kurucu.ekle(v + V3{0, -0.5, -0.3});
      }
      const detay::DuzlemSiniri grup = kurucu.bitir();
      const double ox = d.a.x, oy = d.a.y;
      for (int i = 0; i < 400; ++i) {
        // Random points, and points at the rim from the first vertex.
        const double aci = 0.05 * i;
        const double x = i % 2 ? ox + u(r) * p.R : ox + p.R * std::cos(aci) * (1 - 1e-12 * (i % 3));
        const double y = i % 2 ? oy + u(r) * p.R : oy + p.R * std::sin(aci);
        const double z = detay::ucgenYuksekligi(genel, t, x, y);
        if (z <= -1e300) continue;
        detay::Arama a{x, y, std::nextafter(z, -INFINITY), {}};
        ++sinanan;
        EXPECT_FALSE(detay::duzlemeUlasamaz(p, a, t.minX, t.minY, t.maxX, t.maxY, t.duzlem))
            << d.ad << " R " << p.R << " (" << x << ", " << y << ")";
        EXPECT_FALSE(detay::duzlemeUlasamaz(p, a, t.minX - 0.5, t.minY - 0.5, t.maxX, t.maxY, grup))
            << d.ad << " grup, R " << p.R << " (" << x << ", " << y << ")";
        // With the steeper paraboloid that holds beyond the box's distance from the axis.
        const double b = detay::kureYarisi(p, detay::kutuUzaklikKare(a, t.minX, t.minY, t.maxX, t.maxY));
        EXPECT_FALSE(detay::duzlemeUlasamaz(p, a, t.minX, t.minY, t.maxX, t.maxY, t.duzlem, b))
            << d.ad << " yakin, R " << p.R << " (" << x << ", " << y << ")";
        // And under a group's plane over a group's box, as a node of the tree is tested.
        const double bg =
            detay::kureYarisi(p, detay::kutuUzaklikKare(a, t.minX - 0.5, t.minY - 0.5, t.maxX, t.maxY));
        EXPECT_FALSE(detay::duzlemeUlasamaz(p, a, t.minX - 0.5, t.minY - 0.5, t.maxX, t.maxY, grup, bg))
            << d.ad << " grup yakin, R " << p.R << " (" << x << ", " << y << ")";
        a.enIyi = z + 1;
        atlanan += detay::duzlemeUlasamaz(p, a, t.minX, t.minY, t.maxX, t.maxY, t.duzlem);
      }
    }
  }
  EXPECT_GT(sinanan, 3000);
  EXPECT_GT(atlanan, sinanan / 2);
}

// Every result of batch drop-cutter with each cutter, of the path drop-cutters and of waterline at
// several levels, hashed bit by bit, for one, two, four and eight threads: the values these runs gave
// before their queries were made faster. A change that moves any bit must be meant. (The waterline
// hashes last moved when a chord that strays from the boundary came to be split at the first
// boundary point found from where it strays, not the nearest over every direction.)
TEST(Kesinlik, SonuclarBilinenOzetlerle) {
  UcgenYuzey y;
  arazi(y);
  const auto kesiciler = tumKesiciler();
  auto hesapla = [&](int is) {
    const int onceki = omp_get_max_threads();
    omp_set_num_threads(is);
    std::vector<uint64_t> h;
    for (const auto& k : kesiciler) {
      Ozet o;
      TopluDusurucu t;
      t.yuzeyAyarla(y);
      t.kesiciAyarla(*k);
      for (double yy = -14; yy <= 14; yy += 0.17)
        for (double x = -14; x <= 14; x += 0.17) t.noktaEkle(KesiciKonumu(x, yy, -30));
      t.calistir();
      Yol yol;
      for (int i = 0; i < 5; ++i) yol.dogruEkle({{-14, -13 + 6.0 * i, 0}, {14, -11 + 6.0 * i, 0}});
      AdaptifYolDusurucu a;
      a.yuzeyAyarla(y);
      a.kesiciAyarla(*k);
      a.yolAyarla(yol);
      a.orneklemeAyarla(0.4);
      a.minOrneklemeAyarla(0.02);
      a.minZAyarla(-30);
      a.calistir();
      for (const auto* n : {&t.noktalar(), &a.noktalar()})
        for (const KesiciKonumu& q : *n) {
          o.ekle(q.konum);
          o.ekle(q.temas.konum);
          o.ekle(&q.temas.tip, 1);
        }
      h.push_back(o.h);
    }
    for (size_t k : {1u, 2u, 4u, 6u}) {
      Ozet o;
      AdaptifWaterline w;
      w.yuzeyAyarla(y);
      w.kesiciAyarla(*kesiciler[k]);
      w.orneklemeAyarla(0.5);
      w.minOrneklemeAyarla(0.05);
      for (const auto& seviye : w.seviyeleriCalistir({-2.5, 0.3, 2.2, 4.5, 7.5}))
        for (const WaterlineDongusu& d : seviye) {
          o.ekle(double(d.size()));
          for (const V3& p : d) o.ekle(p);
        }
      h.push_back(o.h);
    }
    omp_set_num_threads(onceki);
    return h;
  };
  const std::vector<uint64_t> bilinen = {
      0x348814adaeb996ccull, 0x6758b262e02150a8ull, 0x6f1ea756aa96290full, 0x2eb47908af43ff4full,
      0x7286340057c7da30ull, 0x72c537d9d951139full, 0x23562a9cc4d19ac1ull, 0xdd516311e5b980a8ull,
      0xec6acf16377ec2e4ull, 0x55b524968ad1baeaull, 0xfb32a17cd15de662ull,
  };
  for (int is : {1, 2, 4, 8}) {
    const std::vector<uint64_t> h = hesapla(is);
    ASSERT_EQ(h.size(), bilinen.size());
    for (size_t i = 0; i < h.size(); ++i)
      EXPECT_EQ(h[i], bilinen[i]) << "durum " << i << " " << is << " is, ozet 0x" << std::hex << h[i];
  }
}

// A tile's list of nearby triangles against the walk over the whole tree, for balls: the same height
// and contact to the bit, from points in the list's rectangle, from several starting heights, with
// and without a neighbouring point's triangle as a hint. Besides the terrain, grooves and pyramids
// mirrored about the axes (mirrored arithmetic gives equal heights at mirrored contacts) under
// random triangles that raise some nodes' tops: two triangles then lift the cutter to the same
// height with different contacts, and the walk, which takes the child with the higher bound first,
// often comes to the later one in leaf order first; the list must keep the walk's.
TEST(Kesinlik, YakinListeTumAgaclaAyni) {
  UcgenYuzey araziY, simetrik;
  arazi(araziY);
  // Zigzag grooves along y (valleys at x = +-0.5, +-1.5, ...), mirrored in x, and four-sided
  // pyramids on a grid, mirrored in x and y.
  for (int i = -6; i < 6; ++i)
    for (int j = -6; j < 6; ++j) {
      const double x = i, y0 = j, z = (i % 2 ? 0.0 : 0.5), z1 = 0.5 - z;
      test::dortgenEkle(simetrik, {x, y0, z}, {x + 1, y0, z1}, {x + 1, y0 + 1, z1}, {x, y0 + 1, z});
    }
  for (int i = -3; i < 3; ++i)
    for (int j = -3; j < 3; ++j) {
      const double x0 = 2 * i, y0 = 2 * j, t = 1.5 + 0.25 * ((i + j) & 1);
      const V3 a{x0, y0, 1}, b{x0 + 2, y0, 1}, c{x0 + 2, y0 + 2, 1}, d{x0, y0 + 2, 1}, m{x0 + 1, y0 + 1, t};
      for (const auto& [p, q] : {std::pair{a, b}, {b, c}, {c, d}, {d, a}}) simetrik.ucgenEkle({p, q, m});
    }
  test::rastgeleEkle(simetrik, 17, 60, 6, 0.6);
  const KureKesici k1(1, 20), k6(6, 20);
  const auto pay = k1.ofsetKesici(0.2);
  std::mt19937 r(23);
  std::uniform_real_distribution<double> u(-6, 6), boy(0, 1.5), t(0, 1), z(-3, 2);
  int farkli = 0, sayi = 0, esitFarkliTemas = 0, siraTersi = 0;
  for (const UcgenYuzey* y : {&araziY, &simetrik}) {
    const detay::UcgenAgaci& agac = y->agac();
    for (const Kesici* k : std::vector<const Kesici*>{&k1, &k6, pay.get()}) {
      const Profil& p = k->profil();
      ASSERT_TRUE(p.kure);
      detay::YakinUcgenler liste;
      for (int b = 0; b < 60; ++b) {
        // Rectangles with corners on the quarter grid, so that many points lie on mirror lines.
        const double x0 = std::round(4 * u(r)) / 4, y0 = std::round(4 * u(r)) / 4;
        const double x1 = x0 + std::round(4 * boy(r)) / 4, y1 = y0 + std::round(4 * boy(r)) / 4;
        ASSERT_TRUE(liste.kur(p, agac, x0, y0, x1, y1, 1u << 20));
        detay::ListeAlani alan;
        alan.hazirla(liste);
        uint32_t ipucu = ~0u;
        for (int i = 0; i < 80; ++i) {
          const bool izgara = i % 2 == 0;
          const double x = izgara ? x0 + (x1 - x0) * std::round(4 * t(r)) / 4 : x0 + (x1 - x0) * t(r);
          const double yy = izgara ? y0 + (y1 - y0) * std::round(4 * t(r)) / 4 : y0 + (y1 - y0) * t(r);
          const double z0 = i % 3 ? -1e300 : z(r);
          detay::Arama a{x, yy, z0, {}}, c = a;
          detay::agactaDusur(p, agac, a);
          detay::listedeDusur(p, agac, liste, alan, c, i % 4 == 1 ? ~0u : ipucu);
          farkli += !ayni(a, c);
          ++sayi;
          if (c.ucgen != ~0u) ipucu = c.ucgen;
          // How often the walk's order between two triangles that tie with different contacts is not
          // their leaf order: every pair of triangles that lifts the cutter to the best height.
          if (a.ucgen == ~0u) continue;
          std::vector<std::pair<uint32_t, detay::Arama>> zirve;
          for (uint32_t j = 0; j < agac.ucgenler.size(); ++j) {
            detay::Arama e{x, yy, z0, {}};
            detay::ucgenTemasi(p, e, agac.ucgenler[j]);
            if (std::memcmp(&e.enIyi, &a.enIyi, sizeof e.enIyi) == 0) zirve.push_back({j, e});
          }
          for (size_t m = 0; m < zirve.size(); ++m)
            for (size_t n = m + 1; n < zirve.size(); ++n)
              if (!ayni(zirve[m].second, zirve[n].second)) {
                ++esitFarkliTemas;
                siraTersi += !detay::yuruyusteOnce(p, agac, a, zirve[m].first, zirve[n].first);
              }
        }
      }
    }
  }
  EXPECT_EQ(farkli, 0) << sayi;
  EXPECT_GT(esitFarkliTemas, 50);
  EXPECT_GT(siraTersi, 10);
}

// The list's first tests never pass over a triangle that lifts the cutter: on random triangles of
// every size, a list for each small rectangle holds every triangle that gives a contact from a point
// in it, and a list asked for more than it may hold is left empty.
TEST(Kesinlik, YakinListeEksiksiz) {
  UcgenYuzey y;
  test::rastgeleEkle(y, 29, 600, 4, 1.5);
  const detay::UcgenAgaci& agac = y.agac();
  const KureKesici k(1, 20);
  const Profil& p = k.profil();
  detay::YakinUcgenler liste;
  std::mt19937 r(31);
  std::uniform_real_distribution<double> u(-4, 4), t(0, 1);
  int eksik = 0, sinanan = 0;
  for (int b = 0; b < 40; ++b) {
    const double x0 = u(r), y0 = u(r), x1 = x0 + 0.4 * t(r), y1 = y0 + 0.4 * t(r);
    ASSERT_TRUE(liste.kur(p, agac, x0, y0, x1, y1, 1u << 20));
    for (int i = 0; i < 30; ++i) {
      const double x = x0 + (x1 - x0) * t(r), yy = y0 + (y1 - y0) * t(r);
      for (uint32_t j = 0; j < agac.ucgenler.size(); ++j) {
        if (detay::ucgenYuksekligi(p, agac.ucgenler[j], x, yy) <= -1e300) continue;
        ++sinanan;
        eksik += std::find(liste.ucgen.begin(), liste.ucgen.end(), j) == liste.ucgen.end();
      }
    }
  }
  EXPECT_EQ(eksik, 0);
  EXPECT_GT(sinanan, 1000);
  EXPECT_FALSE(liste.kur(p, agac, -4, -4, 4, 4, 10));
  EXPECT_TRUE(liste.ucgen.empty());
  EXPECT_FALSE(liste.kapsar(0, 0));
}

// The list's first tests four at a time (where the processor has AVX2) pass the very triangles the
// two-at-a-time version passes, in the same order.
TEST(Kesinlik, IlkElemeGenisligiAyni) {
  UcgenYuzey y;
  arazi(y);
  test::rastgeleEkle(y, 37, 300, 12, 1);
  const detay::UcgenAgaci& agac = y.agac();
  const KureKesici k(1, 20);
  const Profil& p = k.profil();
  detay::YakinUcgenler liste;
  std::mt19937 r(41);
  std::uniform_real_distribution<double> u(-12, 12), t(0, 1), z(-4, 4);
  int farkli = 0;
  size_t gecen = 0;
  for (int b = 0; b < 50; ++b) {
    const double x0 = u(r), y0 = u(r), x1 = x0 + 0.6 * t(r), y1 = y0 + 0.6 * t(r);
    ASSERT_TRUE(liste.kur(p, agac, x0, y0, x1, y1, 1u << 20));
    std::vector<uint32_t> dort(liste.minX.size()), iki(liste.minX.size());
    for (int i = 0; i < 40; ++i) {
      const double x = x0 + (x1 - x0) * t(r), yy = y0 + (y1 - y0) * t(r), esik = z(r);
      const size_t n4 = detay::ilkEleme(liste, x, yy, esik, p.R, dort.data(), true);
      const size_t n2 = detay::ilkEleme(liste, x, yy, esik, p.R, iki.data(), false);
      farkli += n4 != n2 || !std::equal(dort.begin(), dort.begin() + long(n4), iki.begin());
      gecen += n2;
    }
  }
  EXPECT_EQ(farkli, 0);
  EXPECT_GT(gecen, 1000u);
}

// The contact tests of four triangles side by side (where the processor has AVX2) give each
// triangle's own tests to the bit: height, contact point and kind, from any starting height (none,
// random, and just below or at what one of them gives, where the early returns of the one-triangle
// code decide), on random triangles, the terrain, and vertical facets and edges, for balls with
// and without an allowance.
TEST(Kesinlik, DortUcgenTemasiTekTekAyni) {
  UcgenYuzey y;
  test::rastgeleEkle(y, 53, 300, 6, 2);
  arazi(y);
  y.ucgenEkle({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});      // vertical, with a vertical edge
  y.ucgenEkle({{0.5, 0.5, 0}, {0.5, 0.5, 2}, {1, 1, 1}});
  y.ucgenEkle({{-1, 0, 0}, {-0.5, 0, 0}, {0, 0, 1e-9}});  // a sliver along a line
  const detay::UcgenAgaci& agac = y.agac();
  const KureKesici k1(1, 20), k6(6, 20);
  const auto pay = k6.ofsetKesici(0.3);
  std::mt19937 r(59);
  std::uniform_real_distribution<double> u(-6, 6), z(-4, 4);
  std::uniform_int_distribution<size_t> hangi(0, agac.ucgenler.size() - 1);
  int farkli = 0, sinanan = 0, temasli[16] = {};
  for (const Kesici* k : std::vector<const Kesici*>{&k1, &k6, pay.get()}) {
    const Profil& p = k->profil();
    detay::Arama d[4];
    const detay::UcgenKaydi* ku[4] = {&agac.ucgenler[0], &agac.ucgenler[0], &agac.ucgenler[0], &agac.ucgenler[0]};
    detay::YuzeyTemasYeri yer[4];
    const detay::YuzeyTemasYeri* ky[4] = {&yer[0], &yer[1], &yer[2], &yer[3]};
    if (!detay::dortUcgenTemaslari(p, {0, 0, 0, {}}, ku, ky, d)) GTEST_SKIP() << "AVX2 yok";
    for (int n = 0; n < 20000; ++n) {
      const double x = u(r), yy = u(r);
      for (int i = 0; i < 4; ++i) {
        ku[i] = &agac.ucgenler[hangi(r)];
        yer[i] = detay::yuzeyTemasYeri(p, *ku[i]);
      }
      const double kendi = detay::ucgenYuksekligi(p, *ku[0], ku[0]->p[0].x + 0.1, ku[0]->p[0].y);
      const double x0 = n % 2 ? ku[0]->p[0].x + 0.1 : x, y0 = n % 2 ? ku[0]->p[0].y : yy;
      for (double bas : {-1e300, z(r), std::nextafter(kendi, -INFINITY), kendi}) {
        const detay::Arama a{x0, y0, bas, {}};
        detay::dortUcgenTemaslari(p, a, ku, ky, d);
        for (int i = 0; i < 4; ++i) {
          detay::Arama tek = a;
          detay::ucgenTemaslari(p, tek, *ku[i], false, ky[i]);
          farkli += !ayni(tek, d[i]) || d[i].ucgen != tek.ucgen;
          ++sinanan;
          ++temasli[int(tek.temas.tip) & 15];
        }
      }
    }
  }
  EXPECT_EQ(farkli, 0);
  EXPECT_GT(sinanan, 100000);
  EXPECT_GT(temasli[int(TemasTipi::Yuzey)], 1000);
  EXPECT_GT(temasli[int(TemasTipi::Kose)], 1000);
  EXPECT_GT(temasli[int(TemasTipi::KenarKure)], 1000);
}

// The list's first tests pass over a triangle by how far the axis is outside its edges' lines, and
// never over one that would lift the ball: for each kind of triangle (flat with its vertices turning
// either way, sloped, a vertical facet, one with a vertical edge, a sliver, three vertices on a line,
// vertices on a line but for the last bit, one a millionth across, points 1e7 away, one reaching
// just to the rim), at points just outside each edge (from 1e-12 to most of the radius), around each
// vertex and all around, with the best height set just below what the ball alone on it gives, both
// four and two at a time. With the best height a little above, they pass over many that the box's
// distance alone keeps, so the lines do their part.
TEST(Kesinlik, KenarDogrulariAtlamazKaldiracakOlani) {
  struct Durum {
    const char* ad;
    V3 a, b, c;
  };
  const Durum durumlar[] = {
      {"duz", {0, 0, 1}, {0.6, 0.1, 1}, {0.2, 0.5, 1}},
      {"duz ters", {0, 0, 1}, {0.2, 0.5, 1}, {0.6, 0.1, 1}},
      {"egik", {0, 0, 0}, {0.4, 0.1, 0.3}, {-0.1, 0.3, -0.2}},
      {"dik", {0, 0, 0}, {0.3, 0.1, 0}, {0.3, 0.1, 0.5}},
      {"dik kenarli", {0, 0, 0}, {0, 0, 0.4}, {0.3, 0.2, 0.1}},
      {"serit", {0, 0, 0}, {1, 1e-9, 0.5}, {2, 0, 1}},
      {"dogrusal", {0, 0, 0}, {0.5, 0.5, 0.2}, {1, 1, 0.4}},
      {"neredeyse dogrusal", {0.1, 0.3, 0}, {0.7, 2.1, 0.3}, {0.4, std::nextafter(1.2, 2.0), 0.5}},
      {"kucuk", {0, 0, 0}, {1e-6, 0, 1e-6}, {0, 1e-6, 0}},
      {"uzak", {1e7, -1e7, 3e6}, {1e7 + 0.2, -1e7, 3e6 + 0.1}, {1e7, -1e7 + 0.3, 3e6 - 0.05}},
      {"kenarda", {0.999999, -1, 0}, {0.999999, 1, 0.2}, {1.5, 0, 0.1}},
  };
  const KureKesici k1(1, 20), k6(6, 20);
  const auto pay = k1.ofsetKesici(0.25);
  std::mt19937 r(67);
  std::uniform_real_distribution<double> u(-1.3, 1.3);
  int sinanan = 0, atlamadi = 0, atlanan = 0, kutuTutar = 0;
  for (const Kesici* k : std::vector<const Kesici*>{&k1, &k6, pay.get()}) {
    const Profil& p = k->profil();
    ASSERT_TRUE(p.kure);
    for (const Durum& d : durumlar) {
      UcgenYuzey y;
      y.ucgenEkle({d.a, d.b, d.c});
      const detay::UcgenAgaci& agac = y.agac();
      const detay::UcgenKaydi& t = agac.ucgenler[0];
      detay::YakinUcgenler liste;
      ASSERT_TRUE(liste.kur(p, agac, t.minX - 1.3 * p.R, t.minY - 1.3 * p.R, t.maxX + 1.3 * p.R,
                            t.maxY + 1.3 * p.R, 1u << 20));
      ASSERT_EQ(liste.ucgen.size(), 1u) << d.ad;
      std::vector<uint32_t> gecen(liste.minX.size());
      // Points: just outside the middle of each edge (its outward side found from the third vertex),
      // around each vertex, and anywhere near.
      std::vector<std::pair<double, double>> noktalar;
      const V3 v[3] = {d.a, d.b, d.c};
      for (int e = 0; e < 3; ++e) {
        const V3 &P = v[e], &Q = v[(e + 1) % 3], &W = v[(e + 2) % 3];
        const double ex = Q.x - P.x, ey = Q.y - P.y, L = std::hypot(ex, ey);
        double nx = L > 0 ? ey / L : 1, ny = L > 0 ? -ex / L : 0;
        if (nx * (W.x - P.x) + ny * (W.y - P.y) > 0) nx = -nx, ny = -ny;
        for (double s : {0.5, 0.1, 0.97})
          for (double o : {0.0, 1e-12, 1e-9, 1e-6, 1e-4, 1e-2, 0.1, 0.3, 0.6, 0.9, 0.99})
            noktalar.push_back({P.x + s * ex + o * p.R * nx, P.y + s * ey + o * p.R * ny});
        for (int i = 0; i < 24; ++i)
          for (double o : {1e-9, 0.2, 0.7, 0.999})
            noktalar.push_back({P.x + o * p.R * std::cos(0.2618 * i), P.y + o * p.R * std::sin(0.2618 * i)});
      }
      for (int i = 0; i < 300; ++i) noktalar.push_back({d.a.x + u(r) * p.R, d.a.y + u(r) * p.R});
      for (const auto& [x, yy] : noktalar) {
        const double z = detay::ucgenYuksekligi(p, t, x, yy);
        if (z <= -1e300 || !liste.kapsar(x, yy)) continue;
        for (bool genis : {true, false}) {
          ++sinanan;
          const size_t n =
              detay::ilkEleme(liste, x, yy, std::nextafter(z, -INFINITY), p.R, gecen.data(), genis);
          atlamadi += n == 1 && gecen[0] == 0;
        }
        // A little above: the box alone at the same bound keeps it, the lines pass over it.
        const double esik = z + 0.02 * p.R;
        const detay::Arama a{x, yy, esik, {}};
        const bool kutu = !detay::kureyeUlasamaz(p, t.maxZ, esik,
                                                 detay::kutuUzaklikKare(a, t.minX, t.minY, t.maxX, t.maxY));
        const bool gecti = detay::ilkEleme(liste, x, yy, esik, p.R, gecen.data(), true) == 1;
        kutuTutar += kutu;
        atlanan += kutu && !gecti;
      }
    }
  }
  EXPECT_EQ(atlamadi, sinanan);
  EXPECT_GT(sinanan, 10000);
  EXPECT_GT(atlanan, kutuTutar / 30) << kutuTutar;
}

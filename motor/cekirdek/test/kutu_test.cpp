#include "zerka/cekirdek/kutu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "vek_yakin.h"

using namespace zerka;

namespace {

using deneme::vekYakin;

void basarisizKutu(const YonluKutu& k) {
  EXPECT_FALSE(k.gecerli);
  for (const Vec3<float>& p : k.kose) EXPECT_EQ(p, Vec3<float>());
}

}  // namespace

TEST(SinirKutusu, BosVeTekNokta) {
  SinirKutusu k;
  const float F = std::numeric_limits<float>::max();
  EXPECT_EQ(k.min, Vec3<float>(F, F, F));
  EXPECT_EQ(k.maks, Vec3<float>(-F, -F, -F));
  EXPECT_FALSE(k.gecerli());
  EXPECT_EQ(k.boyut(), Vec3<float>());
  EXPECT_EQ(k.merkez(), Vec3<float>());
  EXPECT_EQ(k.kosegen(), 0.0f);

  k.genislet({1, 2, 3});
  EXPECT_TRUE(k.gecerli());
  EXPECT_EQ(k.min, Vec3<float>(1, 2, 3));
  EXPECT_EQ(k.maks, Vec3<float>(1, 2, 3));
  EXPECT_EQ(k.boyut(), Vec3<float>());

  k.genislet({-1, 4, 3});
  k.genislet({0, 0, 5});
  EXPECT_EQ(k.min, Vec3<float>(-1, 0, 3));
  EXPECT_EQ(k.maks, Vec3<float>(1, 4, 5));
  EXPECT_EQ(k.boyut(), Vec3<float>(2, 4, 2));
  EXPECT_EQ(k.merkez(), Vec3<float>(0, 2, 4));
  EXPECT_FLOAT_EQ(k.kosegen(), std::sqrt(24.0f));
}

TEST(SinirKutusu, NaN) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  SinirKutusu k;
  k.genislet({1, 1, 1});
  k.genislet({nan, 5, nan});  // NaN coordinates change nothing, the others still count
  EXPECT_EQ(k.min, Vec3<float>(1, 1, 1));
  EXPECT_EQ(k.maks, Vec3<float>(1, 5, 1));
  k.min.y = nan;
  EXPECT_FALSE(k.gecerli());
  EXPECT_EQ(k.boyut(), Vec3<float>());
}

TEST(YonluKutu, MerkezEksenlerdenKoseSirasi) {
  const Vec3<float> c(1, 2, 3), u(1, 0, 0), v(0, 2, 0), w(0, 0, 3);
  const YonluKutu k = kutuMerkezEksenlerden(c, u, v, w);
  EXPECT_TRUE(k.gecerli);
  const Vec3<float> beklenen[8] = {{0, 0, 0}, {2, 0, 0}, {2, 4, 0}, {0, 4, 0},
                                   {0, 0, 6}, {2, 0, 6}, {2, 4, 6}, {0, 4, 6}};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(k.kose[i], beklenen[i]) << i;
  EXPECT_EQ(kutuBoyutlari(k.kose), Vec3<float>(6, 4, 2));
}

TEST(YonluKutu, SinirKutusundan) {
  basarisizKutu(kutuSinirKutusundan(SinirKutusu{}));
  SinirKutusu s;
  s.genislet({-1, 0, 2});
  s.genislet({3, 1, 4});
  const YonluKutu k = kutuSinirKutusundan(s);
  EXPECT_TRUE(k.gecerli);
  EXPECT_EQ(k.kose[0], s.min);
  EXPECT_EQ(k.kose[6], s.maks);
  EXPECT_EQ(k.kose[1], Vec3<float>(3, 0, 2));
  EXPECT_EQ(k.kose[7], Vec3<float>(-1, 1, 4));
}

TEST(YonluKutu, BoyutSirala) {
  struct Durum {
    Vec3<float> girdi, beklenen;
  };
  const Durum durumlar[] = {{{-3, 5, 1}, {5, 3, 1}},
                            {{1, 2, 3}, {3, 2, 1}},
                            {{0, -0.5f, 0}, {0.5f, 0, 0}},
                            {{2, 2, -2}, {2, 2, 2}}};
  for (const Durum& d : durumlar) EXPECT_EQ(kutuBoyutSirala(d.girdi), d.beklenen);
}

TEST(Jacobi, KosegenMatrisDonmez) {
  const auto e = jacobiOzvektorleri({{{3, 0, 0}, {0, 1, 0}, {0, 0, 2}}});
  EXPECT_EQ(e[0], Vec3<float>(1, 0, 0));
  EXPECT_EQ(e[1], Vec3<float>(0, 1, 0));
  EXPECT_EQ(e[2], Vec3<float>(0, 0, 1));
}

TEST(Jacobi, OzvektorlerDogru) {
  const Matris3d A{{{4, 1, 0.5}, {1, 3, 0.2}, {0.5, 0.2, 2}}};
  const auto e = jacobiOzvektorleri(A);
  for (const Vec3<float>& v : e) {
    EXPECT_NEAR(v.uzunluk(), 1.0f, 1e-5f);
    // A v is parallel to v.
    const Vec3<float> Av(float(A[0][0] * v.x + A[0][1] * v.y + A[0][2] * v.z),
                         float(A[1][0] * v.x + A[1][1] * v.y + A[1][2] * v.z),
                         float(A[2][0] * v.x + A[2][1] * v.y + A[2][2] * v.z));
    EXPECT_NEAR(Av.capraz(v).uzunluk(), 0.0f, 1e-4f);
  }
  EXPECT_NEAR(e[0].nokta(e[1]), 0.0f, 1e-5f);
  EXPECT_NEAR(e[1].nokta(e[2]), 0.0f, 1e-5f);
}

TEST(YonluKutu, PcaIle) {
  basarisizKutu(kutuPcaIle({}));

  // Corners of a 8 x 4 x 2 box turned about an oblique axis: PCA recovers the sizes.
  const Quat<float> q = Quat<float>::eksenAci({1, 2, 3}, 0.6f);
  const YonluKutu kaynak =
      kutuMerkezEksenlerden({5, -2, 1}, q.dondur({4, 0, 0}), q.dondur({0, 2, 0}), q.dondur({0, 0, 1}));
  std::vector<Vec3<float>> noktalar(kaynak.kose.begin(), kaynak.kose.end());
  const YonluKutu k = kutuPcaIle(noktalar);
  EXPECT_TRUE(k.gecerli);
  vekYakin(kutuBoyutlari(k.kose), {8, 4, 2}, 1e-3f);

  // Points along one line: zero width across it.
  const std::vector<Vec3<float>> cizgi = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {5, 5, 0}};
  const YonluKutu c = kutuPcaIle(cizgi);
  EXPECT_TRUE(c.gecerli);
  vekYakin(kutuBoyutlari(c.kose), {5 * std::sqrt(2.0f), 0, 0}, 1e-4f);
}

TEST(YonluKutu, EksenIle) {
  const std::vector<Vec3<float>> noktalar = {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0},
                                             {0, 0, 6}, {4, 0, 6}, {4, 2, 6}, {0, 2, 6}};
  basarisizKutu(kutuEksenIle({}, {0, 0, 1}, false, {}));
  basarisizKutu(kutuEksenIle(noktalar, {0, 0, 5e-7f}, false, {}));

  // Along Z with the points deciding the second axis: the long side (x, 4) comes second.
  const YonluKutu z = kutuEksenIle(noktalar, {0, 0, 2}, false, {});
  EXPECT_TRUE(z.gecerli);
  vekYakin(z.kose[1] - z.kose[0], {0, 0, 6});
  EXPECT_NEAR(std::fabs((z.kose[3] - z.kose[0]).x), 4.0f, 1e-4f);
  vekYakin(kutuBoyutlari(z.kose), {6, 4, 2});

  // A reference direction sets the second axis.
  const YonluKutu r = kutuEksenIle(noktalar, {0, 0, 1}, true, {0, 1, 1});
  vekYakin(r.kose[3] - r.kose[0], {0, 2, 0});
  vekYakin(r.kose[4] - r.kose[0], {-4, 0, 0});  // third axis = a0 x a1 = -X
  vekYakin(r.kose[0], {4, 0, 0});

  // A reference parallel to the axis, or none at all, falls back to the points.
  for (const Vec3<float>& ref : {Vec3<float>(0, 0, 3), Vec3<float>()}) {
    const YonluKutu g = kutuEksenIle(noktalar, {0, 0, 1}, true, ref);
    EXPECT_TRUE(g.gecerli);
    for (int i = 0; i < 8; ++i) vekYakin(g.kose[i], z.kose[i]);
  }

  // All points on the axis line: no scatter, the second axis is b1 = a0 x (1, 0, 0).
  const std::vector<Vec3<float>> eksende = {{0, 0, 1}, {0, 0, 3}};
  const YonluKutu e = kutuEksenIle(eksende, {0, 0, 1}, false, {});
  EXPECT_TRUE(e.gecerli);
  vekYakin(kutuBoyutlari(e.kose), {2, 0, 0});
  vekYakin(e.kose[0], {0, 0, 1});
}

TEST(Ekran, Izdusum) {
  const Mat4<float> I = Mat4<float>::birim();
  struct Durum {
    Vec3<float> p;
    float x, y;
  };
  const Durum durumlar[] = {{{-1, -1, 0}, 10, 20}, {{1, 1, 0}, 210, 120}, {{0, 0, 0.5f}, 110, 70}};
  for (const Durum& d : durumlar) {
    const ImVec2 s = ekranaIzdusum(I, d.p, 10, 20, 200, 100);
    EXPECT_FLOAT_EQ(s.x, d.x);
    EXPECT_FLOAT_EQ(s.y, d.y);
  }
  // A point above the camera lands in the upper half.
  const Mat4<float> vp = Mat4<float>::perspektif(1.0f, 2.0f, 0.1f, 100.0f) *
                         Mat4<float>::bakis({0, -10, 0}, {0, 0, 0}, {0, 0, 1});
  const ImVec2 ust = ekranaIzdusum(vp, {0, 0, 1}, 0, 0, 800, 400);
  EXPECT_LT(ust.y, 200.0f);
  EXPECT_FLOAT_EQ(ekranaIzdusum(vp, {0, 0, 0}, 0, 0, 800, 400).x, 400.0f);
  // A point in the camera's plane (w = 0) divides by +1e-6 and lands far off.
  Mat4<float> w0 = I;
  w0.m[3][3] = 0;
  const ImVec2 uzak = ekranaIzdusum(w0, {1, -1, 0}, 0, 0, 100, 100);
  EXPECT_FLOAT_EQ(uzak.x, (1e6f * 0.5f + 0.5f) * 100);
  EXPECT_FLOAT_EQ(uzak.y, (-1e6f * 0.5f + 0.5f) * 100);
  Mat4<float> negatifW = I;
  negatifW.m[3][3] = -1e-7f;
  EXPECT_GT(ekranaIzdusum(negatifW, {1, 0, 0}, 0, 0, 100, 100).x, 1e6f);
}

TEST(Ekran, IsinVeIzdusumTutarli) {
  const Vec3<float> goz(3, -8, 4);
  const Mat4<float> vp =
      Mat4<float>::perspektif(0.8f, 1.5f, 0.1f, 200.0f) * Mat4<float>::bakis(goz, {0, 0, 0}, {0, 0, 1});
  const Mat4<float> ters = vp.ters();
  // The centre ray looks at the target.
  const Isin merkez = ekrandanIsin(ters, 0, 0);
  EXPECT_NEAR(merkez.yon.uzunluk(), 1.0f, 1e-5f);
  vekYakin(merkez.yon, (Vec3<float>() - goz).birim(), 1e-4f);
  EXPECT_NEAR((merkez.baslangic - goz).uzunluk(), 0.1f, 0.05f);
  // A point along any ray projects back to the pixel of its device coordinates.
  const float ndc[][2] = {{-0.5f, 0.25f}, {0.9f, -0.9f}, {0.0f, 0.7f}};
  for (const auto& n : ndc) {
    const Isin isin = ekrandanIsin(ters, n[0], n[1]);
    const ImVec2 s = ekranaIzdusum(vp, isin.baslangic + isin.yon * 7.0f, 0, 0, 2, 2);
    EXPECT_NEAR(s.x - 1, n[0], 1e-3f);
    EXPECT_NEAR(s.y - 1, n[1], 1e-3f);
  }
}

TEST(Ekran, IsinDuzlem) {
  const Vec3<float> eski(9, 9, 9);
  struct Durum {
    Isin isin;
    Vec3<float> q, n;
    bool vurur;
    Vec3<float> nokta;
  };
  const Durum durumlar[] = {
      {{{0, 0, 5}, {0, 0, -1}}, {0, 0, 1}, {0, 0, 1}, true, {0, 0, 1}},
      {{{1, 2, 1}, {0, 0, -1}}, {0, 0, 1}, {0, 0, 1}, true, {1, 2, 1}},  // t = 0 is a hit
      {{{0, 0, 5}, {0, 0, 1}}, {0, 0, 1}, {0, 0, 1}, false, eski},       // plane behind
      {{{0, 0, 5}, {1, 0, 0}}, {0, 0, 1}, {0, 0, 1}, false, eski},       // parallel
      {{{0, 0, 5}, {1, 0, 5e-7f}}, {0, 0, 1}, {0, 0, 1}, false, eski},   // |D.N| < 1e-6
      {{{0, 0, 0}, Vec3<float>(1, 1, 0).birim()}, {3, 0, 0}, {1, 0, 0}, true, {3, 3, 0}},
  };
  for (const Durum& d : durumlar) {
    Vec3<float> p = eski;
    EXPECT_EQ(isinDuzlemKesisimi(d.isin, d.q, d.n, p), d.vurur);
    vekYakin(p, d.nokta);
  }
}

TEST(Ekran, EksenYakinParametre) {
  // A ray along -Y through x = 3 crosses the X axis at s = 3.
  EXPECT_NEAR(isinEksenYakinParametre({{3, 5, 2}, {0, -1, 0}}, {0, 0, 0}, {1, 0, 0}), 3.0f, 1e-5f);
  EXPECT_NEAR(isinEksenYakinParametre({{3, 5, 2}, {0, -1, 0}}, {1, 0, 0}, {1, 0, 0}), 2.0f, 1e-5f);
  // Parallel ray and axis.
  EXPECT_EQ(isinEksenYakinParametre({{3, 5, 2}, {1, 0, 0}}, {0, 0, 0}, {1, 0, 0}), 0.0f);
  EXPECT_EQ(isinEksenYakinParametre({{3, 5, 2}, {-1, 0, 0}}, {0, 0, 0}, {1, 0, 0}), 0.0f);
}

TEST(Ekran, IkiBoyutluOlculer) {
  EXPECT_GT(capraz2({1, 0}, {0, 1}, {0, 0}), 0.0f);
  EXPECT_LT(capraz2({0, 1}, {1, 0}, {0, 0}), 0.0f);
  EXPECT_EQ(capraz2({1, 1}, {2, 2}, {0, 0}), 0.0f);
  EXPECT_EQ(manhattanMesafe2({1, 2}, {4, -2}), 7.0f);
  EXPECT_EQ(mesafe2({1, 2}, {4, -2}), 5.0f);

  struct Durum {
    ImVec2 p;
    float beklenen;
  };
  const Durum durumlar[] = {
      {{5, 3}, 3},    // above the middle
      {{-3, 4}, 5},   // beyond a: measured to a
      {{13, -4}, 5},  // beyond b: measured to b
      {{7, 0}, 0},
  };
  for (const Durum& d : durumlar) EXPECT_NEAR(noktaParcaMesafe2(d.p, {0, 0}, {10, 0}), d.beklenen, 1e-4f);
  // Zero-length segment: distance to a.
  EXPECT_NEAR(noktaParcaMesafe2({3, 4}, {0, 0}, {0, 0}), 5.0f, 1e-5f);
}

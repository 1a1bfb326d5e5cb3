// Contact geometry of each cutter against hand-computed cases, the allowance cutter, and the
// exact contacts against dense sampling.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>

#include "yuzey_fikstur.h"
#include "zerka/cam/yol/kesici.h"
#include "zerka/cam/yol/ucgen_yuzey.h"

using namespace zerka;
using namespace zerka::cam;
using zerka::cam::test::V3;

namespace {

std::unique_ptr<Kesici> kesiciYap(const std::string& ad) {
  if (ad == "silindir") return std::make_unique<SilindirKesici>(10, 20);
  if (ad == "kure") return std::make_unique<KureKesici>(10, 20);
  if (ad == "torus") return std::make_unique<TorusKesici>(10, 2, 20);
  return std::make_unique<KonikKesici>(10, std::numbers::pi / 4, 20);  // 45 degrees
}

// Triangles that isolate one feature under a cutter at the origin.
const Ucgen kDuzYuzey{{-100, -100, 1}, {100, -100, 1}, {0, 100, 1}};
const Ucgen kEgikYuzey{{-100, -100, -50}, {100, -100, 50}, {0, 100, 0}};     // z = x / 2
const Ucgen kDikYuzey{{-100, -100, -200}, {100, -100, 200}, {0, 100, 0}};    // z = 2 x
const Ucgen kYatayKenar{{2, -50, 1}, {2, 50, 1}, {50, 0, -20}};             // x = 2, z = 1
const Ucgen kYatayKenar4{{4, -50, 1}, {4, 50, 1}, {50, 0, -20}};            // x = 4, z = 1
const Ucgen kEgikKenar{{2, -50, -25}, {2, 50, 25}, {50, 0, -100}};          // x = 2, z = y / 2
const Ucgen kKose{{1, 1, 3}, {41, 1, -100}, {1, 41, -100}};                 // vertex (1, 1, 3)

struct Durum {
  const char* kesici;
  const Ucgen* ucgen;
  double z;
  TemasTipi tip;
  V3 temas;  // NaN components are not checked
};

constexpr double N = NAN;

}  // namespace

TEST(Temas, ElleHesaplananDurumlar) {
  const double r21 = std::sqrt(21.0);
  const Durum durumlar[] = {
      // flat facet: every cutter rests on it with its lowest point
      {"silindir", &kDuzYuzey, 1, TemasTipi::Yuzey, {0, 0, 1}},
      {"kure", &kDuzYuzey, 1, TemasTipi::Yuzey, {0, 0, 1}},
      {"torus", &kDuzYuzey, 1, TemasTipi::Yuzey, {0, 0, 1}},
      {"koni", &kDuzYuzey, 1, TemasTipi::Yuzey, {0, 0, 1}},
      // slope 1/2: the rim, the sphere, the corner, the tip
      {"silindir", &kEgikYuzey, 2.5, TemasTipi::Yuzey, {5, 0, 2.5}},
      {"kure", &kEgikYuzey, 5 * std::sqrt(1.25) - 5, TemasTipi::Yuzey, {std::sqrt(5.0), 0, std::sqrt(5.0) / 2}},
      {"torus", &kEgikYuzey, 2 * std::sqrt(1.25) - 0.5, TemasTipi::Yuzey, {3 + 2 / std::sqrt(5.0), 0, N}},
      {"koni", &kEgikYuzey, 0, TemasTipi::Yuzey, {0, 0, 0}},
      // slope 2, steeper than the 45 degree cone: its rim touches
      {"koni", &kDikYuzey, 10 - 5, TemasTipi::Yuzey, {5, 0, 10}},
      // horizontal edge 2 from the axis
      {"silindir", &kYatayKenar, 1, TemasTipi::Kenar, {2, N, 1}},
      {"kure", &kYatayKenar, 1 - (5 - r21), TemasTipi::KenarKure, {2, 0, 1}},
      {"torus", &kYatayKenar, 1, TemasTipi::Kenar, {2, N, 1}},
      {"koni", &kYatayKenar, -1, TemasTipi::KenarKoni, {2, 0, 1}},
      // horizontal edge 4 from the axis: under the bull-nose corner
      {"torus", &kYatayKenar4, 1 - (2 - std::sqrt(3.0)), TemasTipi::KenarTorus, {4, 0, 1}},
      // edge of slope 1/2, 2 from the axis
      {"silindir", &kEgikKenar, r21 / 2, TemasTipi::Kenar, {2, r21, r21 / 2}},
      {"kure", &kEgikKenar, r21 * std::sqrt(1.25) - 5, TemasTipi::KenarKure, {2, r21 / std::sqrt(5.0), N}},
      {"torus", &kEgikKenar, 2 * std::sqrt(3.0) - 2, TemasTipi::KenarTorus, {2, 2 * std::sqrt(3.0), std::sqrt(3.0)}},
      {"koni", &kEgikKenar, -std::sqrt(3.0), TemasTipi::KenarKoni, {2, 2 / std::sqrt(3.0), N}},
      // vertex at distance sqrt 2
      {"silindir", &kKose, 3, TemasTipi::Kose, {1, 1, 3}},
      {"kure", &kKose, 3 - (5 - std::sqrt(23.0)), TemasTipi::Kose, {1, 1, 3}},
      {"torus", &kKose, 3, TemasTipi::Kose, {1, 1, 3}},
      {"koni", &kKose, 3 - std::sqrt(2.0), TemasTipi::Kose, {1, 1, 3}},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(std::string(d.kesici) + " z=" + std::to_string(d.z));
    const auto k = kesiciYap(d.kesici);
    KesiciKonumu cl(0, 0, -1000);
    ASSERT_TRUE(k->ucgeneDusur(cl, *d.ucgen));
    EXPECT_NEAR(cl.konum.z, d.z, 1e-9);
    EXPECT_EQ(cl.temas.tip, d.tip);
    if (!std::isnan(d.temas.x)) {
      EXPECT_NEAR(cl.temas.konum.x, d.temas.x, 1e-7);
    }
    if (!std::isnan(d.temas.y)) {
      EXPECT_NEAR(cl.temas.konum.y, d.temas.y, 1e-7);
    }
    if (!std::isnan(d.temas.z)) {
      EXPECT_NEAR(cl.temas.konum.z, d.temas.z, 1e-7);
    }
  }
}

TEST(Temas, YuksektekiNoktaDegismez) {
  const auto k = kesiciYap("kure");
  KesiciKonumu cl(0, 0, 5);
  EXPECT_FALSE(k->ucgeneDusur(cl, kDuzYuzey));
  EXPECT_EQ(cl.konum.z, 5);
  EXPECT_EQ(cl.temas.tip, TemasTipi::Yok);
  // Out of reach sideways.
  KesiciKonumu uzak(0, 0, -1000);
  EXPECT_FALSE(k->ucgeneDusur(uzak, Ucgen{{10, 10, 0}, {20, 10, 0}, {10, 20, 0}}));
}

TEST(Temas, GecersizKesiciReddedilir) {
  const std::function<void()> durumlar[] = {
      [] { SilindirKesici(0, 10); },          [] { KureKesici(-1, 10); },
      [] { SilindirKesici(10, 0); },          [] { TorusKesici(10, 5, 10); },
      [] { TorusKesici(10, 0, 10); },         [] { KonikKesici(10, 0, 10); },
      [] { KonikKesici(10, std::numbers::pi / 2, 10); },
      [] { SilindirKesici(NAN, 10); },        [] { KureKesici(6, 10).ofsetKesici(-0.1); },
  };
  for (const auto& d : durumlar) EXPECT_THROW(d(), std::invalid_argument);
}

TEST(Temas, OfsetKesiciPayKadarUzakDurur) {
  const double s = 0.5;
  struct O {
    const char* kesici;
    const Ucgen* ucgen;
    double z;
    TemasTipi tip;
  };
  const double k2 = std::sqrt(2.0);
  const O durumlar[] = {
      {"silindir", &kDuzYuzey, 1 + s, TemasTipi::Yuzey},
      {"kure", &kDuzYuzey, 1 + s, TemasTipi::Yuzey},
      {"torus", &kDuzYuzey, 1 + s, TemasTipi::Yuzey},
      {"koni", &kDuzYuzey, 1 + s, TemasTipi::Yuzey},
      // ball of radius 5.5 on z = x/2, its tip still 5 below the centre
      {"kure", &kEgikYuzey, 5.5 * std::sqrt(1.25) - 5, TemasTipi::Yuzey},
      // flat bottom over a horizontal edge inside the bottom; the rim rounded by s beyond it
      {"silindir", &kYatayKenar, 1 + s, TemasTipi::Kenar},
      // cone side over a vertex: the side moves out by s along its normal
      {"koni", &kKose, 3 - k2 + s * k2, TemasTipi::Kose},
  };
  for (const O& d : durumlar) {
    SCOPED_TRACE(d.kesici);
    const auto k = kesiciYap(d.kesici)->ofsetKesici(s);
    EXPECT_EQ(k->pay(), s);
    EXPECT_DOUBLE_EQ(k->disYaricap(), 5 + s);
    KesiciKonumu cl(0, 0, -1000);
    ASSERT_TRUE(k->ucgeneDusur(cl, *d.ucgen));
    EXPECT_NEAR(cl.konum.z, d.z, 1e-9);
    EXPECT_EQ(cl.temas.tip, d.tip);
  }
  // The rim of the grown flat cutter: an edge 5.3 from the axis, 0.3 into the rounding.
  const auto k = kesiciYap("silindir")->ofsetKesici(s);
  KesiciKonumu cl(-3.3, 0, -1000);
  ASSERT_TRUE(k->ucgeneDusur(cl, kYatayKenar));
  EXPECT_NEAR(cl.konum.z, 1 + std::sqrt(s * s - 0.3 * 0.3), 1e-9);
  EXPECT_EQ(cl.temas.tip, TemasTipi::Kenar);
  // A grown ball is a bigger ball: same heights everywhere as the ball of diameter 11, 0.5 up.
  std::mt19937 r(3);
  std::uniform_real_distribution<double> u(-6, 6);
  const auto buyukOfset = KureKesici(10, 20).ofsetKesici(s);
  const KureKesici buyuk(11, 20);
  for (int i = 0; i < 200; ++i) {
    const Ucgen t{{u(r), u(r), u(r)}, {u(r), u(r), u(r)}, {u(r), u(r), u(r)}};
    KesiciKonumu a(0, 0, -1000), b(0, 0, -1000);
    buyukOfset->ucgeneDusur(a, t);
    buyuk.ucgeneDusur(b, t);
    EXPECT_NEAR(a.konum.z, b.konum.z + s, 1e-9);
  }
}

// The exact contact against the best of a dense sampling of the triangle: never below it (no
// gouge), and reached (the contact point lies inside the triangle and on the cutter's surface, so
// the cutter does touch there). The cutter's height comes from each cutter's own formula here.
TEST(Temas, RastgeleUcgenlerdeYogunOrneklemeyleUyusur) {
  struct K {
    const char* ad;
    std::unique_ptr<Kesici> k;
    std::function<double(double)> h;  // height above the lowest point at distance r
  };
  const double R = 5, rc = 2, a = 3;
  std::vector<K> kesiciler;
  kesiciler.push_back({"silindir", kesiciYap("silindir"), [](double) { return 0.0; }});
  kesiciler.push_back({"kure", kesiciYap("kure"), [=](double r) { return R - std::sqrt(R * R - r * r); }});
  kesiciler.push_back({"torus", kesiciYap("torus"), [=](double r) {
                         return r <= a ? 0.0 : rc - std::sqrt(std::fmax(0.0, rc * rc - (r - a) * (r - a)));
                       }});
  kesiciler.push_back({"koni", kesiciYap("koni"), [](double r) { return r; }});
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(-6, 6), z(-3, 3);
  const int n = 240;
  for (const K& k : kesiciler) {
    SCOPED_TRACE(k.ad);
    for (int deneme = 0; deneme < 60; ++deneme) {
      const Ucgen t{{u(rng), u(rng), z(rng)}, {u(rng), u(rng), z(rng)}, {u(rng), u(rng), z(rng)}};
      KesiciKonumu cl(0, 0, -1e9);
      const bool var = k.k->ucgeneDusur(cl, t);
      double enIyi = -1e9;
      for (int i = 0; i <= n; ++i)
        for (int j = 0; i + j <= n; ++j) {
          const double wa = double(i) / n, wb = double(j) / n;
          const V3 p = t.p[0] * wa + t.p[1] * wb + t.p[2] * (1 - wa - wb);
          const double r = std::hypot(p.x, p.y);
          if (r <= R) enIyi = std::fmax(enIyi, p.z - k.h(r));
        }
      if (!var) {
        EXPECT_EQ(enIyi, -1e9);
        continue;
      }
      EXPECT_GE(cl.konum.z, enIyi - 1e-9);
      const V3 c = cl.temas.konum;
      EXPECT_LE(std::hypot(c.x, c.y), R + 1e-9);
      EXPECT_NEAR(c.z - cl.konum.z, k.h(std::fmin(std::hypot(c.x, c.y), R)), 1e-7);
      // Inside the triangle: barycentric weights of the contact, all >= 0, summing to 1.
      const V3 nrm = (t.p[1] - t.p[0]).capraz(t.p[2] - t.p[0]);
      const double alan = nrm.uzunlukKare();
      for (int e = 0; e < 3; ++e) {
        const double w = (t.p[(e + 1) % 3] - c).capraz(t.p[(e + 2) % 3] - c).nokta(nrm) / alan;
        EXPECT_GE(w, -1e-7);
      }
      EXPECT_NEAR(nrm.nokta(c - t.p[0]) / std::sqrt(alan), 0.0, 1e-7);
    }
  }
}

// The bull-nose edge contact is the one without a closed form; check its solve against the
// cutter's torus, sampled densely along the edge, over many random edges and positions.
TEST(Temas, TorusKenarCozumuYogunOrneklemeyleAyni) {
  const double R = 4, rc = 1.5, a = R - rc;
  const TorusKesici k(2 * R, rc, 20);
  auto torusYuksekligi = [&](double r) {
    return r <= a ? 0.0 : rc - std::sqrt(std::fmax(0.0, rc * rc - (r - a) * (r - a)));
  };
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(-5, 5), egim(-3, 3), uzaklik(a, R);
  int torusTemasi = 0;
  for (int deneme = 0; deneme < 300; ++deneme) {
    // A long edge at a distance that puts it under the corner, with a random slope and a
    // third vertex far below so that only the edge can touch.
    const double d = uzaklik(rng), m = egim(rng), aci = u(rng);
    const V3 yon{std::cos(aci), std::sin(aci), 0}, dik{-std::sin(aci), std::cos(aci), 0};
    const V3 p1 = dik * d - yon * 50 + V3{0, 0, -50 * m}, p2 = dik * d + yon * 50 + V3{0, 0, 50 * m};
    const Ucgen t{p1, p2, dik * 60 + V3{0, 0, -1000}};
    KesiciKonumu cl(0, 0, -1e9);
    ASSERT_TRUE(k.ucgeneDusur(cl, t));
    const int n = 200000;
    const double w = std::sqrt(R * R - d * d);
    double enIyi = -1e18;
    for (int i = 0; i <= n; ++i) {
      const double s = -w + 2 * w * i / n;
      enIyi = std::fmax(enIyi, m * s - torusYuksekligi(std::sqrt(d * d + s * s)));
    }
    EXPECT_GE(cl.konum.z, enIyi - 1e-12);
    EXPECT_LE(cl.konum.z, enIyi + 1e-8);
    // The contact point is on the torus: (rho - a)^2 + (z - zc)^2 = rc^2 where it is curved.
    const V3 c = cl.temas.konum;
    const double rho = std::hypot(c.x, c.y);
    if (cl.temas.tip == TemasTipi::KenarTorus) {
      ++torusTemasi;
      EXPECT_NEAR((rho - a) * (rho - a) + (c.z - cl.konum.z - rc) * (c.z - cl.konum.z - rc), rc * rc, 1e-9);
    }
  }
  EXPECT_GT(torusTemasi, 200);
}

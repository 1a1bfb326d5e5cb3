// Waterline loops against the analytic offsets of a box, a cylinder and a sphere, against slots
// and pockets narrower than the grid, and against the material test on random triangles.
#include "zerka/cam/yol/waterline.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "yuzey_fikstur.h"
#include "zerka/cam/yol/dusurucu.h"

using namespace zerka;
using namespace zerka::cam;
using zerka::cam::test::V3;

namespace {

double isaretliAlan(const WaterlineDongusu& d) {
  double a = 0;
  for (size_t i = 0; i < d.size(); ++i) {
    const V3& p = d[i];
    const V3& q = d[(i + 1) % d.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2;
}

bool kesisir(const V3& a, const V3& b, const V3& c, const V3& d) {
  auto yon = [](const V3& p, const V3& q, const V3& r) {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  };
  const double d1 = yon(c, d, a), d2 = yon(c, d, b), d3 = yon(a, b, c), d4 = yon(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Closed (no gap longer than `azamiAra`, the last point joining the first), at its level, and
// without two edges crossing.
void kapaliVeKesismeyen(const WaterlineDongusu& d, double z, double azamiAra) {
  ASSERT_GE(d.size(), 3u);
  const size_t n = d.size();
  for (size_t i = 0; i < n; ++i) {
    EXPECT_EQ(d[i].z, z);
    const V3 ara = d[(i + 1) % n] - d[i];
    EXPECT_LE(std::hypot(ara.x, ara.y), azamiAra) << i;
  }
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;
      EXPECT_FALSE(kesisir(d[i], d[(i + 1) % n], d[j], d[(j + 1) % n])) << i << " " << j;
    }
}

// The loops of one level.
std::vector<WaterlineDongusu> seviye(const UcgenYuzey& y, const Kesici& k, double ornekleme, double enAz,
                                     double z) {
  AdaptifWaterline w;
  w.yuzeyAyarla(y);
  w.kesiciAyarla(k);
  w.orneklemeAyarla(ornekleme);
  w.minOrneklemeAyarla(enAz);
  w.zAyarla(z);
  w.calistir();
  return w.donguler();
}

double dikdortgeneUzaklik(const V3& p, double x0, double y0, double x1, double y1) {
  const double dx = std::fmax(std::fmax(x0 - p.x, p.x - x1), 0.0);
  const double dy = std::fmax(std::fmax(y0 - p.y, p.y - y1), 0.0);
  return std::hypot(dx, dy);
}

}  // namespace

TEST(Waterline, KutununOfsetiYuvarlatilmisDikdortgen) {
  UcgenYuzey y;
  test::kutuEkle(y, {-10, -5, 0}, {10, 5, 8});
  struct D {
    std::unique_ptr<Kesici> k;
    double R;
  };
  D kesiciler[] = {{std::make_unique<KureKesici>(6, 20), 3},
                   {std::make_unique<SilindirKesici>(4, 20), 2},
                   {std::make_unique<TorusKesici>(8, 1, 20), 4},
                   {KureKesici(6, 20).ofsetKesici(0.5), 3.5}};
  for (auto& [k, R] : kesiciler) {
    SCOPED_TRACE(R);
    AdaptifWaterline w;
    w.yuzeyAyarla(y);
    w.kesiciAyarla(*k);
    w.orneklemeAyarla(0.5);
    w.minOrneklemeAyarla(0.05);
    w.zAyarla(4);
    w.calistir();
    ASSERT_EQ(w.donguler().size(), 1u);
    const WaterlineDongusu& d = w.donguler()[0];
    kapaliVeKesismeyen(d, 4, 0.5 * std::sqrt(2.0) + 1e-9);
    for (const V3& p : d) EXPECT_NEAR(dikdortgeneUzaklik(p, -10, -5, 10, 5), R, 1e-6);
    const double alan = (20 + 2 * R) * (10 + 2 * R) - (4 - std::numbers::pi) * R * R;
    EXPECT_NEAR(isaretliAlan(d), alan, 0.002 * alan);  // counter-clockwise around the material
  }
}

TEST(Waterline, SilindirVeKureninOfsetiDaire) {
  UcgenYuzey silindir;
  test::silindirEkle(silindir, 10, 0, 8, 128);
  UcgenYuzey kure;
  test::kureEkle(kure, {0, 0, 0}, 10, 90, 180);
  const KureKesici top(6, 20);
  const SilindirKesici duz(4, 20);
  struct D {
    const UcgenYuzey* y;
    const Kesici* k;
    double z, yaricap, hata;
  };
  const D durumlar[] = {
      // side of the cylinder: its polygon grown by the radius
      {&silindir, &top, 4, 13, 10 * (1 - std::cos(std::numbers::pi / 128))},
      {&silindir, &duz, 1, 12, 10 * (1 - std::cos(std::numbers::pi / 128))},
      // sphere above its equator: the ball's centre on the sphere of radius 13, 3 above the level
      {&kure, &top, 2, 12, 0.02},
      // below the equator the shank of radius 3 meets the equator first
      {&kure, &top, -6, 13, 0.02},
  };
  for (const D& d : durumlar) {
    SCOPED_TRACE(d.yaricap);
    AdaptifWaterline w;
    w.yuzeyAyarla(*d.y);
    w.kesiciAyarla(*d.k);
    w.orneklemeAyarla(0.4);
    w.minOrneklemeAyarla(0.05);
    w.zAyarla(d.z);
    w.calistir();
    ASSERT_EQ(w.donguler().size(), 1u);
    const WaterlineDongusu& l = w.donguler()[0];
    kapaliVeKesismeyen(l, d.z, 0.4 * std::sqrt(2.0) + 1e-9);
    for (const V3& p : l) {
      EXPECT_LE(std::hypot(p.x, p.y), d.yaricap + 1e-6);
      EXPECT_GE(std::hypot(p.x, p.y), d.yaricap - d.hata - 1e-6);
    }
    EXPECT_GT(isaretliAlan(l), 0);
  }
}

// Triangles with no area, or with an angle well below a thousandth of a radian, hold the ball off
// as any other: a wire of triangles whose corners lie on one line (or a tenth of a micrometre off
// it), and a wall of strips 8 um tall, each alone, give the loop round them where the ball's
// outline meets their top.
TEST(Waterline, AlansizVeInceUcgenlerKesiciyiTutar) {
  const KureKesici top(6, 20);
  UcgenYuzey tel;
  for (double x = 0; x < 10; x += 2.5) {
    tel.ucgenEkle(Ucgen({x, 0, 1}, {x + 2.5, 0, 1}, {x + 1, 0, 1}));
    tel.ucgenEkle(Ucgen({x + 2.5, 0, 1}, {x, 0, 1}, {x + 1, 1e-7, 1 - 1e-7}));
  }
  UcgenYuzey duvar;
  for (int k = 0; k < 250; ++k) {
    const double z0 = 0.008 * k, z1 = 0.008 * (k + 1);
    duvar.ucgenEkle(Ucgen({0, 0, z0}, {10, 0, z0}, {10, 0, z1}));
    duvar.ucgenEkle(Ucgen({0, 0, z0}, {10, 0, z1}, {0, 0, z1}));
  }
  struct D {
    const UcgenYuzey* y;
    double tepe;  // the top of the wire or the wall, along y = 0 from x = 0 to 10
  };
  const double z = 0.5;
  for (const D& d : {D{&tel, 1}, D{&duvar, 2}}) {
    SCOPED_TRACE(d.tepe);
    // The ball's outline is the top's height above its lowest point this far from its axis.
    const double uzaklik = std::sqrt(9 - std::pow(3 - (d.tepe - z), 2));
    const std::vector<WaterlineDongusu> l = seviye(*d.y, top, 0.4, 0.05, z);
    ASSERT_EQ(l.size(), 1u);
    kapaliVeKesismeyen(l[0], z, 0.4 * std::sqrt(2.0) + 1e-9);
    for (const V3& p : l[0]) EXPECT_NEAR(dikdortgeneUzaklik(p, 0, 0, 10, 0), uzaklik, 1e-5);
    EXPECT_GT(isaretliAlan(l[0]), 0);
  }
}

// Two boxes side by side give two loops; close enough for the cutter to bridge them, one; a
// level above everything gives none.
TEST(Waterline, AyriVeBirlesenAdalar) {
  struct D {
    double aralik, z;
    size_t dongu;
  };
  const D durumlar[] = {{10, 3, 2}, {4.5, 3, 2}, {3.5, 3, 1}, {10, 7, 0}, {10, -100, 2}};
  const KureKesici k(4, 20);
  for (const D& d : durumlar) {
    UcgenYuzey y;
    test::kutuEkle(y, {0, 0, 0}, {5, 5, 6});
    test::kutuEkle(y, {5 + d.aralik, 0, 0}, {10 + d.aralik, 5, 6});
    AdaptifWaterline w;
    w.yuzeyAyarla(y);
    w.kesiciAyarla(k);
    w.orneklemeAyarla(0.5);
    w.minOrneklemeAyarla(0.05);
    w.zAyarla(d.z);
    w.calistir();
    EXPECT_EQ(w.donguler().size(), d.dongu) << d.aralik << " " << d.z;
    for (const auto& l : w.donguler()) kapaliVeKesismeyen(l, d.z, 0.5 * std::sqrt(2.0) + 1e-9);
  }
}

// A pocket: the loop inside the hole runs the other way (material still on its left).
TEST(Waterline, CepIcindekiDonguTersYonde) {
  UcgenYuzey y;
  // A frame of four boxes around a 20 x 20 hole.
  test::kutuEkle(y, {-20, -20, 0}, {20, -10, 5});
  test::kutuEkle(y, {-20, 10, 0}, {20, 20, 5});
  test::kutuEkle(y, {-20, -10, 0}, {-10, 10, 5});
  test::kutuEkle(y, {10, -10, 0}, {20, 10, 5});
  const KureKesici k(4, 20);
  AdaptifWaterline w;
  w.yuzeyAyarla(y);
  w.kesiciAyarla(k);
  w.orneklemeAyarla(0.5);
  w.minOrneklemeAyarla(0.05);
  w.zAyarla(2);
  w.calistir();
  ASSERT_EQ(w.donguler().size(), 2u);
  int disa = 0, ice = 0;
  for (const auto& l : w.donguler()) {
    kapaliVeKesismeyen(l, 2, 0.5 * std::sqrt(2.0) + 1e-9);
    if (isaretliAlan(l) > 0) {
      ++disa;
    } else {
      ++ice;
      // The hole shrunk by the radius: 16 x 16 with square corners.
      EXPECT_NEAR(-isaretliAlan(l), 16.0 * 16.0, 0.5);
    }
  }
  EXPECT_EQ(disa, 1);
  EXPECT_EQ(ice, 1);
}

// Never a crash or a hang, whatever the input; the grid is kept from level to level; levels run
// together give what they give one by one, for any number of threads.
TEST(Waterline, TuhafGirdilerVeSeviyeler) {
  UcgenYuzey kutu;
  test::kutuEkle(kutu, {0, 0, 0}, {2, 1, 1});
  const TorusKesici k(3, 0.5, 20);
  AdaptifWaterline w;
  EXPECT_THROW(w.calistir(), std::logic_error);
  w.yuzeyAyarla(kutu);
  w.kesiciAyarla(k);
  for (double ornek : {0.0, -1.0, double(NAN), 1e9}) {
    w.orneklemeAyarla(ornek);
    w.minOrneklemeAyarla(ornek);
    for (double z : {double(NAN), double(INFINITY), -1e300, 0.0, 1e300}) {
      w.sifirla();
      w.zAyarla(z);
      w.calistir();
      for (const auto& l : w.donguler()) EXPECT_GE(l.size(), 3u);
    }
  }
  // A spacing far too fine is coarsened to a bounded grid.
  w.orneklemeAyarla(1e-12);
  w.zAyarla(0.5);
  w.calistir();
  ASSERT_EQ(w.donguler().size(), 1u);
  EXPECT_GT(w.izgaraAdimi(), 1e-3);

  UcgenYuzey bos;
  w.yuzeyAyarla(bos);
  w.calistir();
  EXPECT_TRUE(w.donguler().empty());

  UcgenYuzey y;
  test::rastgeleEkle(y, 4, 300, 15, 6);
  w.yuzeyAyarla(y);
  w.orneklemeAyarla(0.3);
  w.minOrneklemeAyarla(0.03);
  const std::vector<double> zler = {-4, -2.5, -1, 0, 1.5, 3};
  std::vector<std::vector<WaterlineDongusu>> tekTek;
  {
    omp_set_num_threads(1);
    for (double z : zler) {
      w.sifirla();
      w.zAyarla(z);
      w.calistir();
      tekTek.push_back(w.donguler());
    }
  }
  // Fewer threads than levels (each level on one thread until levels run out), more threads than
  // levels (each level's loops spread over the team), and in between.
  for (int is : {2, 4, 8}) {
    omp_set_num_threads(is);
    AdaptifWaterline w2;
    w2.yuzeyAyarla(y);
    w2.kesiciAyarla(k);
    w2.orneklemeAyarla(0.3);
    w2.minOrneklemeAyarla(0.03);
    const auto birlikte = w2.seviyeleriCalistir(zler);
    EXPECT_EQ(birlikte, tekTek) << is;
    size_t toplam = 0;
    for (const auto& s : birlikte) toplam += s.size();
    EXPECT_GT(toplam, 6u);
  }
  omp_set_num_threads(omp_get_num_procs());
}

namespace {

// A block 20 x 20 x 5 with a straight slot from its front face (y = -10) to y = 3 between x0 and
// x1, through its whole height, turned by `aci` around the z axis.
void yarikliBlok(UcgenYuzey& y, double x0, double x1, double aci) {
  UcgenYuzey t;
  test::kutuEkle(t, {-10, -10, 0}, {x0, 10, 5});
  test::kutuEkle(t, {x1, -10, 0}, {10, 10, 5});
  test::kutuEkle(t, {x0, 3, 0}, {x1, 10, 5});
  const double c = std::cos(aci), s = std::sin(aci);
  for (const Ucgen& u : t.ucgenler()) {
    Ucgen d = u;
    for (V3& p : d.p) p = {c * p.x - s * p.y, s * p.x + c * p.y, p.z};
    y.ucgenEkle(d);
  }
}

}  // namespace

// The free strip the cutter's axis can take inside a slot is narrower than the grid spacing
// (0.5): the loop still goes into the slot to its closed end, and every point stays exactly on
// the cutter's offset of the material. A slot narrower than the cutter is not entered.
TEST(Waterline, IzgaradanDarSerbestYarigaGirer) {
  const SilindirKesici duz(2, 20);
  const KureKesici top(2, 20);
  struct D {
    const Kesici* k;
    double x0, x1, aci;
    double derinlik;  // deepest y of the loop inside the slot; NAN: it does not go in
  };
  const D durumlar[] = {
      {&duz, -0.9, 1.4, 0, 2},     // strip x 0.1 .. 0.4 between two grid columns
      {&top, -0.9, 1.4, 0, 2},     // the ball at this level touches only the walls
      {&duz, -0.9, 1.18, 0, 2},    // strip 0.08 wide
      {&duz, -0.9, 1.18, 0.3, 2},  // the same, across the grid
      {&top, -0.9, 1.0, 0, NAN},   // narrower than the cutter
  };
  for (const D& d : durumlar) {
    SCOPED_TRACE(testing::Message() << d.x1 - d.x0 << " " << d.aci);
    UcgenYuzey y;
    yarikliBlok(y, d.x0, d.x1, d.aci);
    const auto donguler = seviye(y, *d.k, 0.5, 0.05, 2);
    ASSERT_EQ(donguler.size(), 1u);
    const WaterlineDongusu& l = donguler[0];
    kapaliVeKesismeyen(l, 2, 0.5 * std::sqrt(2.0) + 1e-9);
    EXPECT_GT(isaretliAlan(l), 0);
    const double c = std::cos(d.aci), s = std::sin(d.aci);
    double enDerin = -1e300;
    for (const V3& q : l) {
      const V3 p{c * q.x + s * q.y, -s * q.x + c * q.y, q.z};  // back into the block's frame
      const double uzaklik = std::fmin(
          std::fmin(dikdortgeneUzaklik(p, -10, -10, d.x0, 10), dikdortgeneUzaklik(p, d.x1, -10, 10, 10)),
          dikdortgeneUzaklik(p, d.x0, 3, d.x1, 10));
      EXPECT_NEAR(uzaklik, 1.0, 1e-6) << p.x << " " << p.y;
      if (p.x > d.x0 && p.x < d.x1 && p.y < 3) enDerin = std::fmax(enDerin, p.y);
    }
    if (std::isnan(d.derinlik)) {
      EXPECT_LT(enDerin, -10);
    } else {
      EXPECT_LE(enDerin, d.derinlik + 1e-6);
      EXPECT_GE(enDerin, d.derinlik - 0.05);
    }
  }
}

// A closed pocket whose free square (0.3 mm) holds no grid node gets its own loop, clockwise, on
// the square; its sharp corners are cut by less than a fine spacing (0.5 / 16).
TEST(Waterline, IzgaradanDarKapaliCep) {
  UcgenYuzey y;
  test::kutuEkle(y, {-10, -10, 0}, {-0.9, 10, 5});
  test::kutuEkle(y, {1.4, -10, 0}, {10, 10, 5});
  test::kutuEkle(y, {-0.9, -10, 0}, {1.4, -0.9, 5});
  test::kutuEkle(y, {-0.9, 1.4, 0}, {1.4, 10, 5});
  const auto donguler = seviye(y, SilindirKesici(2, 20), 0.5, 0.05, 2);
  ASSERT_EQ(donguler.size(), 2u);
  const WaterlineDongusu& ic = isaretliAlan(donguler[0]) < 0 ? donguler[0] : donguler[1];
  kapaliVeKesismeyen(ic, 2, 0.5 * std::sqrt(2.0) + 1e-9);
  EXPECT_NEAR(isaretliAlan(ic), -0.09, 4 * 0.5 * (0.5 / 16) * (0.5 / 16));
  for (const V3& p : ic) {
    EXPECT_GE(p.x, 0.1 - 1e-6);
    EXPECT_LE(p.x, 0.4 + 1e-6);
    EXPECT_GE(p.y, 0.1 - 1e-6);
    EXPECT_LE(p.y, 0.4 + 1e-6);
    const double kenaraUzaklik = std::fmin(std::fmin(std::fabs(p.x - 0.1), std::fabs(p.x - 0.4)),
                                           std::fmin(std::fabs(p.y - 0.1), std::fabs(p.y - 0.4)));
    EXPECT_LE(kenaraUzaklik, 1e-6);  // on the square's side
  }
}

// On a heap of random triangles, a lattice point where the cutter stands free but which the loops
// enclose as material has material within half the minimum sampling: no free disc as wide as
// the minimum sampling is cut across, wherever the grid's nodes fall.
TEST(Waterline, SerbestBolgeAtlanmaz) {
  UcgenYuzey y;
  test::rastgeleEkle(y, 4, 300, 15, 6);
  const TorusKesici tor(3, 0.5, 20);
  const SilindirKesici duz(2, 20);
  struct D {
    const Kesici* k;
    double z;
  };
  const D durumlar[] = {{&tor, 1.5}, {&duz, -1}};
  const double enAz = 0.03;
  for (const D& d : durumlar) {
    SCOPED_TRACE(d.z);
    const auto donguler = seviye(y, *d.k, 0.3, enAz, d.z);
    auto serbest = [&](double x, double yy) {
      KesiciKonumu cl(x, yy, d.z);
      return !noktaDusur(y, *d.k, cl);
    };
    // Winding number of the loops around (x, y): above 0 inside material.
    auto sarim = [&](double x, double yy) {
      int s = 0;
      for (const auto& l : donguler)
        for (size_t i = 0; i < l.size(); ++i) {
          const V3& a = l[i];
          const V3& b = l[(i + 1) % l.size()];
          const double yon = (b.x - a.x) * (yy - a.y) - (x - a.x) * (b.y - a.y);
          if (a.y <= yy && b.y > yy && yon > 0) ++s;
          if (a.y > yy && b.y <= yy && yon < 0) --s;
        }
      return s;
    };
    const double R = d.k->disYaricap(), adim = 0.07;
    const V3 a = y.enKucuk(), b = y.enBuyuk();
    const long nx = long((b.x - a.x + 2 * R) / adim), ny = long((b.y - a.y + 2 * R) / adim);
    long atlanan = 0, serbestDolu = 0;
#pragma omp parallel for schedule(dynamic, 8) reduction(+ : atlanan, serbestDolu)
    for (long q = 0; q < nx * ny; ++q) {
      const double x = a.x - R + double(q % nx) * adim + 1e-4, yy = a.y - R + double(q / nx) * adim + 2e-4;
      if (!serbest(x, yy) || sarim(x, yy) <= 0) continue;
      ++serbestDolu;
      bool genis = true;
      for (int k = 0; k < 32 && genis; ++k) {
        const double t = 2 * std::numbers::pi * k / 32;
        for (double r : {0.25 * enAz, 0.5 * enAz})
          genis = genis && serbest(x + r * std::cos(t), yy + r * std::sin(t));
      }
      atlanan += genis;
    }
    EXPECT_EQ(atlanan, 0) << serbestDolu;
  }
}

// Every chord of the loops stays within the tolerance (a tenth of the minimum sampling) of the
// cutter's offset: no point of it lies deeper in the material (the cutter standing there would
// cut by R less its distance from the block) or further out in the free region than that; at the
// mouths of slots whose free strip is hardly wider than the minimum sampling too, and on a
// plain block, each turned across the grid.
TEST(Waterline, KirislerToleransIcinde) {
  const KureKesici top(2, 20);
  struct D {
    double x0, x1, aci;
  };
  const D durumlar[] = {
      {-0.9, 1.16, 0.2}, {-0.9, 1.18, 0.3}, {-0.9, 1.16, 1.1}, {-0.9, 1.4, 0.2}, {0, 0, 0.7},
  };
  const double enAz = 0.05, tolerans = 0.1 * enAz;
  for (const D& d : durumlar) {
    SCOPED_TRACE(testing::Message() << d.x1 - d.x0 << " " << d.aci);
    UcgenYuzey y;
    yarikliBlok(y, d.x0, d.x1, d.aci);
    const double c = std::cos(d.aci), s = std::sin(d.aci);
    auto uzaklik = [&](double x, double yy) {
      const V3 p{c * x + s * yy, -s * x + c * yy, 0};
      return std::fmin(
          std::fmin(dikdortgeneUzaklik(p, -10, -10, d.x0, 10), dikdortgeneUzaklik(p, d.x1, -10, 10, 10)),
          dikdortgeneUzaklik(p, d.x0, 3, d.x1, 10));
    };
    for (double ornekleme : {0.5, 0.2}) {
      const auto donguler = seviye(y, top, ornekleme, enAz, 2);
      ASSERT_EQ(donguler.size(), 1u);
      const WaterlineDongusu& l = donguler[0];
      double enDerin = 0, enDis = 0;
      for (size_t i = 0; i < l.size(); ++i) {
        const V3& a = l[i];
        const V3& b = l[(i + 1) % l.size()];
        for (int k = 1; k < 64; ++k) {
          const double t = k / 64.0, u = uzaklik(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
          enDerin = std::fmax(enDerin, 1 - u);
          enDis = std::fmax(enDis, u - 1);
        }
      }
      EXPECT_LE(enDerin, tolerans) << ornekleme;
      EXPECT_LE(enDis, tolerans) << ornekleme;
    }
  }
}

namespace {

// A wall 5 high along a closed outline: its edges turned by `aci` around the z axis.
void duvarEkle(UcgenYuzey& y, const std::vector<V3>& cizgi, double aci) {
  const double c = std::cos(aci), s = std::sin(aci);
  auto don = [&](const V3& p, double z) { return V3{c * p.x - s * p.y, s * p.x + c * p.y, z}; };
  for (size_t i = 0; i < cizgi.size(); ++i) {
    const V3& a = cizgi[i];
    const V3& b = cizgi[(i + 1) % cizgi.size()];
    test::dortgenEkle(y, don(a, 0), don(b, 0), don(b, 5), don(a, 5));
  }
}

double cizgiyeUzaklik(const std::vector<V3>& cizgi, double x, double y) {
  double enAz = INFINITY;
  for (size_t i = 0; i < cizgi.size(); ++i) {
    const V3& a = cizgi[i];
    const V3& b = cizgi[(i + 1) % cizgi.size()];
    const double ex = b.x - a.x, ey = b.y - a.y, ee = ex * ex + ey * ey;
    const double t = ee > 0 ? std::clamp(((x - a.x) * ex + (y - a.y) * ey) / ee, 0.0, 1.0) : 0.0;
    enAz = std::fmin(enAz, std::hypot(x - a.x - ex * t, y - a.y - ey * t));
  }
  return enAz;
}

// The worst of sapma(x, y) (how far a point lies from the exact boundary) over points every eighth
// of the tolerance along every chord of the loops; `kiris` receives how many chords there are.
template <class F>
double enKotuKiris(const std::vector<WaterlineDongusu>& donguler, double tolerans, F&& sapma, size_t& kiris) {
  double enKotu = 0;
  kiris = 0;
  for (const WaterlineDongusu& l : donguler)
    for (size_t i = 0; i < l.size(); ++i, ++kiris) {
      const V3& a = l[i];
      const V3& b = l[(i + 1) % l.size()];
      const long n = long(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / (tolerans / 8))) + 1;
      for (long k = 1; k < n; ++k) {
        const double t = double(k) / double(n);
        enKotu = std::fmax(enKotu, sapma(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t));
      }
    }
  return enKotu;
}

}  // namespace

// Every chord against the exact offset of a wall whose outline waves (the offset bends one way
// and the other within a grid cell and, on the inner side, meets itself in sharp corners) and has
// a narrow V notch (a sharp corner of the free region): no point of any chord lies further than
// the tolerance (a tenth of the minimum sampling) from the offset, at both samplings and turned
// across the grid. Only the middle of each chord was checked before, along its normal.
TEST(Waterline, KirislerKoseVeKivrimdaToleransIcinde) {
  const KureKesici top(2, 20);  // R = 1; at level 2 only the walls reach it, sideways
  std::vector<V3> cizgi;
  for (int i = 0; i <= 120; ++i) {
    const double x = -6 + 12.0 * i / 120;
    cizgi.push_back({x, 2 + 0.6 * std::sin(2 * std::numbers::pi * x / 3), 0});
  }
  for (const V3& p : std::vector<V3>{{6, -3, 0}, {0.4, -3, 0}, {0, 0.5, 0}, {-0.4, -3, 0}, {-6, -3, 0}})
    cizgi.push_back(p);
  struct D {
    double aci, ornekleme;
  };
  const D durumlar[] = {{0, 0.5}, {0.3, 0.5}, {1.1, 0.5}, {0.3, 0.1}, {0.7, 0.1}};
  for (const D& d : durumlar) {
    SCOPED_TRACE(testing::Message() << d.aci << " " << d.ornekleme);
    UcgenYuzey y;
    duvarEkle(y, cizgi, d.aci);
    const double enAz = d.ornekleme / 10, tolerans = enAz / 10;
    const double c = std::cos(d.aci), s = std::sin(d.aci);
    size_t kiris = 0;
    const double enKotu = enKotuKiris(
        seviye(y, top, d.ornekleme, enAz, 2), tolerans,
        [&](double x, double yy) {  // back into the outline's frame
          return std::fabs(cizgiyeUzaklik(cizgi, c * x + s * yy, -s * x + c * yy) - 1);
        },
        kiris);
    EXPECT_GT(kiris, 100u);
    EXPECT_LE(enKotu, tolerans);
  }
}

// Every chord against the exact offset of low vertical fins, each two triangles, their tops below
// the ball's centre: the offset is that of the top edges, made of straight sides and round ends,
// mostly of one triangle's reach alone (where a chord is known from its middle), and of sharp corners
// where the fins' offsets meet (where two triangles decide and every chord must still be checked
// along its length). At both samplings, turned across the grid.
TEST(Waterline, KanatlarinKirislerToleransIcinde) {
  const KureKesici top(2, 20);  // R = 1; at level 2 the ball's centre is at 3
  const double tepe = 2.9, yaricap = std::sqrt(1 - (3 - tepe) * (3 - tepe));  // the offset's, from the tops
  struct Kanat {
    double x0, y0, x1, y1;
  };
  const Kanat kanatlar[] = {
      {-3, 0, 3, 0},       {-1, 0.3, 1.5, 2.2},   {2.1, 1.3, 3.4, 1.25}, {-2.6, -1.9, -0.4, -1.7},
      {-3, -3.6, 2, -3.6}, {-3, -3.05, 2, -3.05}, {-3, -5.2, 2.3, -4.7}};
  struct D {
    double aci, ornekleme;
  };
  const D durumlar[] = {{0, 0.5}, {0.3, 0.5}, {1.1, 0.5}, {0, 0.1}, {0.3, 0.1}, {0.7, 0.1}};
  for (const D& d : durumlar) {
    SCOPED_TRACE(testing::Message() << d.aci << " " << d.ornekleme);
    const double c = std::cos(d.aci), s = std::sin(d.aci);
    auto don = [&](double x, double y, double z) { return V3{c * x - s * y, s * x + c * y, z}; };
    UcgenYuzey y;
    for (const Kanat& k : kanatlar)
      test::dortgenEkle(y, don(k.x0, k.y0, 0), don(k.x1, k.y1, 0), don(k.x1, k.y1, tepe),
                        don(k.x0, k.y0, tepe));
    auto uzaklik = [&](double x, double yy) {  // from the tops, in the fins' own frame
      double enAz = INFINITY;
      for (const Kanat& k : kanatlar)
        enAz = std::fmin(enAz, cizgiyeUzaklik({{k.x0, k.y0, 0}, {k.x1, k.y1, 0}}, x, yy));
      return enAz;
    };
    const double enAz = d.ornekleme / 10, tolerans = enAz / 10;
    size_t kiris = 0;
    const double enKotu = enKotuKiris(
        seviye(y, top, d.ornekleme, enAz, 2), tolerans,
        [&](double x, double yy) { return std::fabs(uzaklik(c * x + s * yy, -s * x + c * yy) - yaricap); },
        kiris);
    EXPECT_GT(kiris, 100u);
    EXPECT_LE(enKotu, tolerans);
  }
}

// Drop-cutter over the tree: against a search of every triangle, on a sphere against its offset
// surface, along paths, and the same for any number of threads.
#include "zerka/cam/yol/dusurucu.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "kesici_fikstur.h"
#include "yuzey_fikstur.h"
#include "zerka/cam/yol/dogru_filtresi.h"

using namespace zerka;
using namespace zerka::cam;
using zerka::cam::test::tumKesiciler;
using zerka::cam::test::V3;

namespace {

// Sets the thread count for one scope.
struct IsParcacigi {
  int onceki = omp_get_max_threads();
  explicit IsParcacigi(int n) { omp_set_num_threads(n); }
  ~IsParcacigi() { omp_set_num_threads(onceki); }
};

}  // namespace

TEST(Dusurucu, AgacTumUcgenAramasiylaAyni) {
  UcgenYuzey y;
  test::rastgeleEkle(y, 7, 400, 20, 4);
  std::mt19937 r(9);
  std::uniform_real_distribution<double> u(-24, 24);
  for (const auto& k : tumKesiciler()) {
    for (int i = 0; i < 400; ++i) {
      KesiciKonumu agac(u(r), u(r), -20), kaba = agac;
      noktaDusur(y, *k, agac);
      for (const Ucgen& t : y.ucgenler()) k->ucgeneDusur(kaba, t);
      EXPECT_EQ(agac.konum.z, kaba.konum.z);
      EXPECT_EQ(agac.temas.tip, kaba.temas.tip);
    }
  }
}

// Ball, bull-nose and flat cutters on a tessellated sphere: the tip height is that of the sphere
// grown by the corner radius, seen from the nearest point of the ring of corner centres. The vertices lie on
// the sphere and the facets inside it, so the mesh is at most a sagitta lower.
TEST(Dusurucu, KureyeDusenKesiciAnalitikOfsetYuzeyinde) {
  const double Rs = 20;
  UcgenYuzey y;
  test::kureEkle(y, {0, 0, 0}, Rs, 160, 320);
  const double sehim = Rs * (1 - std::cos(std::numbers::pi / 160));
  struct K {
    std::unique_ptr<Kesici> k;
    double a, rc;  // ring radius and corner radius
  };
  K kesiciler[] = {{std::make_unique<KureKesici>(6, 20), 0, 3},
                   {std::make_unique<TorusKesici>(6, 1, 20), 2, 1},
                   {std::make_unique<SilindirKesici>(6, 20), 3, 0}};
  TopluDusurucu b;
  b.yuzeyAyarla(y);
  for (double x = 0; x < 22; x += 0.7) b.noktaEkle(KesiciKonumu(x, 0.3 * x, -100));
  for (auto& [k, a, rc] : kesiciler) {
    TopluDusurucu t;
    t.yuzeyAyarla(y);
    t.kesiciAyarla(*k);
    for (const KesiciKonumu& p : b.noktalar()) t.noktaEkle(p);
    t.calistir();
    for (const KesiciKonumu& p : t.noktalar()) {
      const double d = std::hypot(p.konum.x, p.konum.y);
      // Over the top the flat bottom rests on the pole; beyond it the ring of corners touches.
      const double e = std::fmax(d - a, 0.0);
      if (e >= Rs + rc - 0.5) continue;  // where the sphere's side meets the cutter's shank
      const double beklenen = std::sqrt((Rs + rc) * (Rs + rc) - e * e) - rc;
      EXPECT_LE(p.konum.z, beklenen + 1e-9) << d;
      EXPECT_GE(p.konum.z, beklenen - 1.5 * sehim * (Rs + rc) / Rs - 1e-9) << d;
      EXPECT_NE(p.temas.tip, TemasTipi::Yok);
    }
  }
}

TEST(Dusurucu, BosYuzeyVeEksikAyar) {
  UcgenYuzey bos;
  KureKesici k(6, 20);
  KesiciKonumu p(1, 2, -3);
  EXPECT_FALSE(noktaDusur(bos, k, p));
  EXPECT_EQ(p.konum.z, -3);
  EXPECT_EQ(p.temas.tip, TemasTipi::Yok);

  TopluDusurucu t;
  t.noktaEkle(p);
  EXPECT_THROW(t.calistir(), std::logic_error);
  t.yuzeyAyarla(bos);
  EXPECT_THROW(t.calistir(), std::logic_error);
  t.kesiciAyarla(k);
  t.calistir();
  EXPECT_EQ(t.noktalar()[0].konum.z, -3);

  // Triangles with a coordinate that is not finite never reach the tree.
  EXPECT_FALSE(bos.ucgenEkle({{NAN, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
  EXPECT_FALSE(bos.ucgenEkle({{0, 0, INFINITY}, {1, 0, 0}, {0, 1, 0}}));
  EXPECT_EQ(bos.ucgenSayisi(), 0u);
}

TEST(Dusurucu, YolEsitAralikliOrneklenir) {
  UcgenYuzey y;
  test::dortgenEkle(y, {-50, -50, 2}, {50, -50, 2}, {50, 50, 2}, {-50, 50, 2});
  KureKesici k(6, 20);
  Yol yol;
  yol.dogruEkle({{0, 0, 0}, {10, 0, 0}});
  yol.dogruEkle({{10, 0, 0}, {10, 3, 0}});  // shares its start with the line before
  YolDusurucu d;
  d.yuzeyAyarla(y);
  d.kesiciAyarla(k);
  d.yolAyarla(yol);
  d.orneklemeAyarla(0.4);
  d.minZAyarla(-5);
  d.calistir();
  ASSERT_EQ(d.noktalar().size(), 26u + 8u);  // 25 gaps on the first line, 8 on the second
  for (const KesiciKonumu& p : d.noktalar()) EXPECT_DOUBLE_EQ(p.konum.z, 2);
  EXPECT_EQ(d.noktalar().back().konum.y, 3);

  // Lines that are not finite are left out; a line of no length gives its one point.
  Yol bozuk;
  bozuk.dogruEkle({{0, 0, 0}, {NAN, 0, 0}});
  bozuk.dogruEkle({{0, 0, 0}, {INFINITY, 1, 0}});
  bozuk.dogruEkle({{1, 1, 0}, {1, 1, 0}});
  d.yolAyarla(bozuk);
  d.calistir();
  ASSERT_EQ(d.noktalar().size(), 1u);
  EXPECT_EQ(d.noktalar()[0].konum, V3(1, 1, 2));
}

// Across a step the adaptive sampling closes in on the edge down to the minimum spacing, and
// stays coarse on the flats; every point is an exact drop.
TEST(Dusurucu, AdaptifYolBasamaktaSiklasir) {
  UcgenYuzey y;
  test::kutuEkle(y, {-50, -50, -10}, {0, 50, 5});
  test::dortgenEkle(y, {0, -50, -10}, {50, -50, -10}, {50, 50, -10}, {0, 50, -10});
  KureKesici k(6, 20);
  Yol yol;
  yol.dogruEkle({{-20, 0, 0}, {20, 0, 0}});
  AdaptifYolDusurucu d;
  d.yuzeyAyarla(y);
  d.kesiciAyarla(k);
  d.yolAyarla(yol);
  d.orneklemeAyarla(1.0);
  d.minOrneklemeAyarla(0.01);
  d.minZAyarla(-20);
  d.calistir();
  const auto& n = d.noktalar();
  ASSERT_GT(n.size(), 41u);
  double enKucukAra = 1e9;
  int yakin = 0;
  for (size_t i = 0; i < n.size(); ++i) {
    KesiciKonumu tek(n[i].konum.x, n[i].konum.y, -20);
    noktaDusur(y, k, tek);
    EXPECT_EQ(tek.konum.z, n[i].konum.z);
    if (i > 0) {
      EXPECT_GT(n[i].konum.x, n[i - 1].konum.x);
      enKucukAra = std::fmin(enKucukAra, n[i].konum.x - n[i - 1].konum.x);
    }
    if (std::fabs(n[i].konum.x - 3) < 0.1) ++yakin;  // the ball leaves the edge at x = 3
  }
  EXPECT_GE(enKucukAra, 0.01 - 1e-12);
  EXPECT_LT(enKucukAra, 0.04);
  EXPECT_GE(yakin, 4);
  // Flat on both sides: nothing added far from the edge.
  int uzak = 0;
  for (const KesiciKonumu& p : n) uzak += std::fabs(p.konum.x) > 6;
  EXPECT_EQ(uzak, 14 + 14);
}

TEST(Dusurucu, IsParcacigiSayisiSonucuDegistirmez) {
  UcgenYuzey y;
  test::rastgeleEkle(y, 21, 2000, 30, 5);
  test::kureEkle(y, {0, 0, 0}, 10, 30, 60);
  TorusKesici k(5, 1, 20);
  Yol yol;
  for (int i = 0; i < 8; ++i) yol.dogruEkle({{-30, -30 + 8.0 * i, 0}, {30, -28 + 8.0 * i, 0}});
  auto calis = [&](int is) {
    IsParcacigi p(is);
    TopluDusurucu t;
    t.yuzeyAyarla(y);
    t.kesiciAyarla(k);
    for (int i = 0; i < 3000; ++i) t.noktaEkle(KesiciKonumu(-30 + 0.02 * i, 0.013 * i - 20, -50));
    t.calistir();
    AdaptifYolDusurucu a;
    a.yuzeyAyarla(y);
    a.kesiciAyarla(k);
    a.yolAyarla(yol);
    a.orneklemeAyarla(0.5);
    a.minOrneklemeAyarla(0.02);
    a.minZAyarla(-50);
    a.calistir();
    std::vector<KesiciKonumu> hepsi = t.noktalar();
    hepsi.insert(hepsi.end(), a.noktalar().begin(), a.noktalar().end());
    return hepsi;
  };
  const auto tek = calis(1), cok = calis(4);
  ASSERT_EQ(tek.size(), cok.size());
  for (size_t i = 0; i < tek.size(); ++i) {
    EXPECT_EQ(tek[i].konum, cok[i].konum);
    EXPECT_EQ(tek[i].temas.konum, cok[i].temas.konum);
    EXPECT_EQ(tek[i].temas.tip, cok[i].temas.tip);
  }
}

TEST(DogruFiltresi, UclariTutarDogrulariInceltir) {
  struct D {
    std::vector<V3> girdi;
    double tolerans;
    std::vector<V3> beklenen;
  };
  const D durumlar[] = {
      {{}, 0.01, {}},
      {{{0, 0, 0}}, 0.01, {{0, 0, 0}}},
      {{{0, 0, 0}, {1, 0, 0}}, 0.01, {{0, 0, 0}, {1, 0, 0}}},
      // a straight run keeps only its ends
      {{{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {3, 0, 3}}, 0.01, {{0, 0, 0}, {3, 0, 3}}},
      // a corner stays
      {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}}, 0.01, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}},
      // a bump within the tolerance goes, one above it stays
      {{{0, 0, 0}, {1, 0, 0.005}, {2, 0, 0}}, 0.01, {{0, 0, 0}, {2, 0, 0}}},
      {{{0, 0, 0}, {1, 0, 0.02}, {2, 0, 0}}, 0.01, {{0, 0, 0}, {1, 0, 0.02}, {2, 0, 0}}},
  };
  for (const D& d : durumlar) {
    DogruFiltresi f;
    f.toleransAyarla(d.tolerans);
    for (const V3& p : d.girdi) f.noktaEkle(KesiciKonumu(p));
    f.calistir();
    ASSERT_EQ(f.noktalar().size(), d.beklenen.size());
    for (size_t i = 0; i < d.beklenen.size(); ++i) EXPECT_EQ(f.noktalar()[i].konum, d.beklenen[i]);
  }
}

TEST(DogruFiltresi, UzunDuzDiziSinirliKalir) {
  DogruFiltresi f;
  f.toleransAyarla(0.001);
  KesiciKonumu ilk(0, 0, 0);
  ilk.temas.tip = TemasTipi::Yuzey;
  f.noktaEkle(ilk);
  for (int i = 1; i < 100000; ++i) f.noktaEkle(KesiciKonumu(i * 0.001, 0, 0));
  f.calistir();
  const auto& n = f.noktalar();
  EXPECT_EQ(n.front().temas.tip, TemasTipi::Yuzey);  // points keep their contact
  EXPECT_EQ(n.back().konum.x, 99999 * 0.001);
  EXPECT_LT(n.size(), 200u);
}

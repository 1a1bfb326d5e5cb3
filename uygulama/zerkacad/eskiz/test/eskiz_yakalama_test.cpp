#include "zerka/eskiz/eskiz_yakalama.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zerka::eskiz;

namespace {

EskizYakalama kapali() {
  EskizYakalama y;
  y.hizaCikarimi = false;
  return y;
}

}  // namespace

TEST(EskizYakalama, Oncelikler) {
  const std::pair<int32_t, int> tablo[] = {{UcNokta, 1},   {MerkezNokta, 2}, {OrtaNokta, 3},  {CeyrekNokta, 4},
                                           {Kesisim, 5},   {EgriUzeri, 6},   {YatayHiza, 7},  {DikeyHiza, 7},
                                           {AciYakalama, 8}, {IzgaraNoktasi, 9}, {YakalamaYok, 99}, {0, 99}, {42, 99}};
  for (auto [tip, sira] : tablo) EXPECT_EQ(oncelik(tip), sira) << tip;
  const EskizYakalama v;
  EXPECT_DOUBLE_EQ(v.yakalamaYaricapi, 0.4);
  EXPECT_DOUBLE_EQ(v.izgaraAraligi, 1.0);
  EXPECT_FALSE(v.izgaraYakala);
  EXPECT_TRUE(v.hizaCikarimi);
  EXPECT_DOUBLE_EQ(v.aciAdimi, 0.0);
  const SketchYakalamaSonucu s;
  EXPECT_EQ(s.tip, YakalamaYok);
  EXPECT_EQ(s.nokta, -1);
}

TEST(EskizYakalama, NoktaAdaylari) {
  EskizVeri e;
  e.noktaEkle(9, 9);
  e.cizgiEkle(0, 0, 4, 0);
  e.daireEkle(10, 0, 2);
  e.yayEkle(0, 10, 2, 3 * M_PI / 4, 5 * M_PI / 4);  // spans the angle pi
  e.elipsEkle(20, 20, 2, 1, 0);
  std::vector<YakalamaAdayi> a;
  EskizYakalama().adaylariTopla(e, 0, a);
  ASSERT_EQ(a.size(), 1u + 3 + 5 + 4 + 1);
  EXPECT_EQ(a[0].tip, UcNokta);
  EXPECT_EQ(a[3].tip, OrtaNokta);
  EXPECT_DOUBLE_EQ(a[3].x, 2.0);
  EXPECT_EQ(a[3].nokta, -1);
  EXPECT_EQ(a[4].tip, MerkezNokta);
  EXPECT_EQ(a[4].nokta, Merkez);
  EXPECT_EQ(a[7].tip, CeyrekNokta);
  EXPECT_DOUBLE_EQ(a[7].y, 2.0);
  // The arc's midpoint lies on the arc, at angle pi.
  EXPECT_EQ(a[12].tip, OrtaNokta);
  EXPECT_NEAR(a[12].x, -2.0, 1e-12);
  EXPECT_NEAR(a[12].y, 10.0, 1e-12);
  // Last, the sketch's origin: an end point of no geometry.
  EXPECT_EQ(a[13].tip, UcNokta);
  EXPECT_EQ(a[13].x, 0.0);
  EXPECT_EQ(a[13].y, 0.0);
  EXPECT_EQ(a[13].geometri, 0u);
  EXPECT_EQ(a[13].nokta, -1);
  a.clear();
  EskizYakalama().adaylariTopla(e, 2, a);
  EXPECT_EQ(a.size(), 1u + 5 + 4 + 1);
}

TEST(EskizYakalama, Secim) {
  struct Durum {
    const char* ad;
    void (*kur)(EskizVeri&);
    double x, y;
    int32_t tip;
    double sx, sy;
    uint32_t geometri;
    int32_t nokta;
  };
  const Durum tablo[] = {
      {"uc nokta orta noktayi yener",
       [](EskizVeri& e) { e.cizgiEkle(0, 0, 1, 0), e.cizgiEkle(0.3, 0.6, 0.3, -0.6); }, 0.25, 0.05, UcNokta,
       0, 0, 1, 0},
      {"esit uzaklikta onceki kazanir",
       [](EskizVeri& e) { e.cizgiEkle(0, 0, 5, 5), e.cizgiEkle(0.4, 0, 7, 7); }, 0.2, 0, UcNokta, 0, 0, 1, 0},
      {"kesisim", [](EskizVeri& e) { e.cizgiEkle(-4, -4, 8, 8), e.cizgiEkle(-4, 6, 8, -6); }, 1.1, 1.05,
       Kesisim, 1, 1, 0, -1},
      {"orijin", [](EskizVeri&) {}, 0.1, -0.2, UcNokta, 0, 0, 0, -1},
      {"orijinde nokta onceki", [](EskizVeri& e) { e.noktaEkle(0, 0); }, 0.1, -0.2, UcNokta, 0, 0, 1, 0},
      {"yayin disinda da cember", [](EskizVeri& e) { e.yayEkle(0, 0, 5, 0, M_PI / 4); }, -5.1, 0.0, EgriUzeri,
       -5, 0, 1, -1},
      {"bos", [](EskizVeri&) {}, 3, 4, YakalamaYok, 3, 4, 0, -1},
  };
  for (const Durum& t : tablo) {
    EskizVeri e;
    t.kur(e);
    const SketchYakalamaSonucu s = kapali().yakala(e, t.x, t.y);
    EXPECT_EQ(s.tip, t.tip) << t.ad;
    EXPECT_EQ(s.nokta, t.nokta) << t.ad;
    EXPECT_EQ(s.geometri, t.geometri) << t.ad;
    EXPECT_NEAR(s.x, t.sx, 1e-9) << t.ad;
    EXPECT_NEAR(s.y, t.sy, 1e-9) << t.ad;
  }
}

TEST(EskizYakalama, CizgiVeDaireKesisimindeYakinEgri) {
  // Near a line-circle crossing the cursor lands on the nearer curve, never a crossing.
  EskizVeri e;
  const uint32_t c = e.cizgiEkle(-5, 0, 5, 0);
  const uint32_t d = e.daireEkle(3, 0.5, 1);  // crosses the line near (2.134, 0)
  const SketchYakalamaSonucu s = kapali().yakala(e, 2.2, 0.03);
  EXPECT_EQ(s.tip, EgriUzeri);
  EXPECT_EQ(s.geometri, c);
  EXPECT_DOUBLE_EQ(s.y, 0.0);
  const SketchYakalamaSonucu t = kapali().yakala(e, 2.2, -0.2);
  EXPECT_EQ(t.tip, EgriUzeri);
  EXPECT_EQ(t.geometri, d);
  EXPECT_NEAR(std::hypot(t.x - 3, t.y - 0.5), 1.0, 1e-12);
  // Leaving the line out finds the circle.
  EXPECT_EQ(kapali().yakala(e, 2.2, 0.03, nullptr, nullptr, c).geometri, d);
}

TEST(EskizYakalama, HizaAciVeIzgara) {
  EskizVeri bos;
  const double sx = 0, sy = 0;
  EskizYakalama y;
  SketchYakalamaSonucu s = y.yakala(bos, 5, 0.1, &sx, &sy);
  EXPECT_EQ(s.tip, YatayHiza);
  EXPECT_DOUBLE_EQ(s.x, 5);
  EXPECT_DOUBLE_EQ(s.y, 0);
  EXPECT_TRUE(s.yatayHizali);
  EXPECT_FALSE(s.dikeyHizali);
  EXPECT_DOUBLE_EQ(s.refX, 0);
  // Only one pointer: no last point.
  const double lx = 2, ly = 3;
  EXPECT_EQ(y.yakala(bos, 5, 3.1, &lx, &ly).tip, YatayHiza);
  EXPECT_EQ(y.yakala(bos, 5, 3.1, &lx, nullptr).tip, YakalamaYok);

  // Both alignments with a point of the sketch: x from one, y from the other reference.
  EskizVeri e;
  e.noktaEkle(3, 8);
  e.noktaEkle(9, 2);
  s = y.yakala(e, 3.1, 2.2);
  EXPECT_EQ(s.tip, DikeyHiza);
  EXPECT_DOUBLE_EQ(s.x, 3);
  EXPECT_DOUBLE_EQ(s.y, 2);
  EXPECT_TRUE(s.yatayHizali && s.dikeyHizali);
  EXPECT_DOUBLE_EQ(s.refY, 8);

  y.aciAdimi = 15;
  s = y.yakala(bos, 10, 1, &sx, &sy);
  EXPECT_EQ(s.tip, AciYakalama);
  EXPECT_NEAR(s.x, std::sqrt(101.0), 1e-12);
  EXPECT_NEAR(s.y, 0, 1e-12);
  EskizYakalama aci = kapali();
  aci.aciAdimi = 15;
  const double kx = 5, ky = 5;
  EXPECT_EQ(aci.yakala(bos, 5 + 1e-10, 5, &kx, &ky).tip, YakalamaYok);  // on the last point: no direction

  EskizYakalama izgara = kapali();
  izgara.izgaraYakala = true;
  const std::pair<V2, V2> noktalar[] = {{{2.4, -0.6}, {2, -1}}, {{0.5, -0.5}, {1, -1}}};
  for (auto [imlec, beklenen] : noktalar) {
    s = izgara.yakala(bos, imlec.x, imlec.y);
    EXPECT_EQ(s.tip, IzgaraNoktasi);
    EXPECT_DOUBLE_EQ(s.x, beklenen.x);
    EXPECT_DOUBLE_EQ(s.y, beklenen.y);
  }
  izgara.izgaraAraligi = 0;
  EXPECT_EQ(izgara.yakala(bos, 2.4, 1).tip, YakalamaYok);
}

// With the grid on, a coordinate that the alignment or the angle step leaves free lands on the
// grid: clicking near grid points never leaves vertices between them.
TEST(EskizYakalama, IzgaraSerbestKoordinatiYuvarlar) {
  EskizVeri bos;
  struct Durum {
    const char* ad;
    bool hiza;
    double aci;
    V2 son, imlec, beklenen;
    int32_t tip;
  };
  const Durum durumlar[] = {
      // Vertical alignment with the last point: x taken from it, y rounded.
      {"dikey hiza", true, 0, {0, 0}, {0.1, 9.987579}, {0, 10}, DikeyHiza},
      {"yatay hiza", true, 0, {0, 10}, {19.982578, 10.2}, {20, 10}, YatayHiza},
      // The reference off the grid keeps its own coordinate; the free one is still rounded.
      {"izgara disi referans", true, 0, {1.3, 0}, {1.4, 29.977576}, {1.3, 30}, DikeyHiza},
      // Angle step: the grid point on a step's ray is taken whole.
      {"aci izgarada", false, 15, {0, 0}, {9.987579, 0.6}, {10, 0}, AciYakalama},
      {"aci 45", false, 15, {0, 0}, {9.8, 10.3}, {10, 10}, AciYakalama},
      // A vertical ray from a point off the grid keeps its x and rounds the length.
      {"aci dikey", false, 15, {1.3, 0}, {1.9, 19.982578}, {1.3, 20}, AciYakalama},
      // A ray that passes no grid point near the cursor gives way to the grid.
      {"aci izgaraya birakir", false, 15, {0, 0}, {9.5, 2.7}, {10, 5}, IzgaraNoktasi},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    EskizYakalama y;
    y.hizaCikarimi = d.hiza;
    y.aciAdimi = d.aci;
    y.izgaraYakala = true;
    y.izgaraAraligi = 5;
    const SketchYakalamaSonucu s = y.yakala(bos, d.imlec.x, d.imlec.y, &d.son.x, &d.son.y);
    EXPECT_EQ(s.tip, d.tip);
    EXPECT_NEAR(s.x, d.beklenen.x, 1e-12);
    EXPECT_NEAR(s.y, d.beklenen.y, 1e-12);
  }
}

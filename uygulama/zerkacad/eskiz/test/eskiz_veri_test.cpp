/*
 * Exercises the sketch container: geometry and constraints get ids from two separate counters,
 * while coordinates, radii and angles sit in one flat parameter array that geometry refers to by
 * index. Points are read through a geometry id and a role, and constraints name the same ids,
 * optionally with a role per element. The tests follow this data through adding, lookup, deletion,
 * measuring, solving and copying. Each test builds its own sketch, so the literal ids and indices
 * below depend on the order of the calls within that test.
 */
#include "zerka/eskiz/eskiz_veri.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace zerka::eskiz;

TEST(EskizVeri, VarsayilanlarVeSayaclar) {
  EskizVeri e;
  EXPECT_EQ(e.geometriSayisi(), 0u);
  EXPECT_EQ(e.kisitSayisi(), 0u);
  // An empty sketch already counts as fully determined, before any coz().
  EXPECT_EQ(e.durum(), TamBelirli);
  EXPECT_EQ(e.dof(), 0);
  EXPECT_EQ(e.cozucu().maksIterasyon, 60);
  EXPECT_DOUBLE_EQ(e.cozucu().tolerans, 1e-10);
  EXPECT_DOUBLE_EQ(e.cozucu().turevAdimi, 1e-7);
  EXPECT_DOUBLE_EQ(e.cozucu().baslangicLambda, 0.001);
  EXPECT_EQ(e.noktaEkle(1, 2), 1u);
  EXPECT_EQ(e.cizgiEkle(0, 0, 1, 0), 2u);
  EXPECT_EQ(e.kisitEkle(Yatay, {2}, 0), 1u);
  // Two parameters for the point and four for the line; the constraint adds none.
  EXPECT_EQ(e.parametreler().size(), 6u);
  const EskizKisit& k = e.kisitlar().back();
  EXPECT_EQ(k.surucu, 1);
  EXPECT_TRUE(k.roller.empty());

  // Ids are never reused, also after deleting the newest geometry or constraint.
  e.geometriSil(2);
  EXPECT_EQ(e.kisitSayisi(), 0u);
  EXPECT_EQ(e.daireEkle(0, 0, 1), 3u);
  EXPECT_EQ(e.kisitEkle(Yaricap, {3}, 1), 2u);
}

TEST(EskizVeri, YayDokuzParametreVeRolNoktalari) {
  EskizVeri e;
  const uint32_t yay = e.yayEkle(1, 2, 2, 0, M_PI / 2);
  EXPECT_EQ(e.parametreler().size(), 9u);
  const EskizGeometri& g = *e.geometriBul(yay);
  // These fields hold positions in the parameter array, not angles; the angle itself is read with
  // parametreOku.
  EXPECT_EQ(g.baslangicAci, 3);
  EXPECT_EQ(g.bitisAci, 4);
  EXPECT_DOUBLE_EQ(e.noktaX(yay, Baslangic), 3.0);
  EXPECT_DOUBLE_EQ(e.noktaY(yay, Baslangic), 2.0);
  EXPECT_NEAR(e.noktaX(yay, Bitis), 1.0, 1e-12);
  EXPECT_DOUBLE_EQ(e.noktaY(yay, Bitis), 4.0);
  EXPECT_DOUBLE_EQ(e.noktaX(yay, Merkez), 1.0);
}

TEST(EskizVeri, RolKurali) {
  EskizVeri e;
  const uint32_t n = e.noktaEkle(5, 6);
  const uint32_t c = e.cizgiEkle(1, 2, 3, 4);
  const uint32_t d = e.daireEkle(7, 8, 1);
  const uint32_t el = e.elipsEkle(9, 10, 3, 1, 0.5);
  struct Durum {
    uint32_t id;
    int rol;
    double x, y;
  };
  // A role the geometry lacks, or an unknown id, reads as (0, 0). A circle gives its centre for
  // roles 0 and 2 but nothing for role 1.
  const Durum tablo[] = {
      {n, 0, 5, 6},   {n, 1, 0, 0},  {n, 2, 0, 0},  {c, 0, 1, 2},  {c, 1, 3, 4}, {c, 2, 0, 0},
      {d, 0, 7, 8},   {d, 1, 0, 0},  {d, 2, 7, 8},  {el, 0, 9, 10}, {el, 2, 9, 10}, {c, 7, 0, 0},
      {99, 0, 0, 0},  {c, -1, 0, 0},
  };
  for (const Durum& t : tablo) {
    EXPECT_DOUBLE_EQ(e.noktaX(t.id, t.rol), t.x) << t.id << " rol " << t.rol;
    EXPECT_DOUBLE_EQ(e.noktaY(t.id, t.rol), t.y) << t.id << " rol " << t.rol;
  }
  // The null index tells a missing point from one that really lies at the origin, which noktaX and
  // noktaY cannot.
  EXPECT_EQ(e.noktaIndisi(*e.geometriBul(d), Bitis), nullptr);
  EXPECT_EQ(e.geometriBul(99), nullptr);
}

TEST(EskizVeri, ParametreOkumaVeYazma) {
  EskizVeri e;
  e.cizgiEkle(1, 2, 3, 4);
  EXPECT_DOUBLE_EQ(e.parametreOku(-1), 0.0);
  // Index 4 is one past the line's four parameters and reads as 0, like a negative index.
  EXPECT_DOUBLE_EQ(parametreOku(e, 4), 0.0);
  EXPECT_DOUBLE_EQ(parametreOku(e, 3), 4.0);
  e.noktaAyarla(-1, 1, 50, 60);  // only y is written
  EXPECT_DOUBLE_EQ(e.parametreOku(0), 1.0);
  EXPECT_DOUBLE_EQ(e.parametreOku(1), 60.0);
  // Each index is checked on its own: x goes to parameter 2, while the write to 99 is dropped and
  // the array does not grow.
  e.noktaAyarla(2, 99, 70, 80);
  EXPECT_DOUBLE_EQ(e.parametreOku(2), 70.0);
  EXPECT_EQ(e.parametreler().size(), 4u);
}

TEST(EskizVeri, SilmeVeTasima) {
  EskizVeri e;
  const uint32_t a = e.cizgiEkle(0, 0, 1, 0);
  const uint32_t b = e.cizgiEkle(1, 0, 1, 1);
  const uint32_t c = e.cizgiEkle(5, 5, 6, 6);
  const uint32_t rolsuz = e.kisitEkle(Cakisik, {a, b}, 0);
  const uint32_t uc = e.kisitEkle(Cakisik, {a, b}, {1, 0}, 0);
  EXPECT_THROW(e.kisitEkle(Paralel, {a, 77}, 0), std::invalid_argument);

  // Only explicit end roles move.
  e.bitisKisitlariniTasi(a, c);
  EXPECT_EQ(e.kisitBul(uc)->elemanlar, (std::vector<uint32_t>{c, b}));
  EXPECT_EQ(e.kisitBul(rolsuz)->elemanlar, (std::vector<uint32_t>{a, b}));

  // Role 0 without an explicit entry does not match.
  e.noktaKisitlariniSil(a, Baslangic);
  EXPECT_NE(e.kisitBul(rolsuz), nullptr);
  // The moved constraint now holds {c, b} with roles {1, 0}, so its explicit role 0 on b matches
  // and it is deleted.
  e.noktaKisitlariniSil(b, Baslangic);
  EXPECT_EQ(e.kisitBul(uc), nullptr);

  // Deleting an id without geometry changes nothing.
  e.geometriSil(77);
  EXPECT_EQ(e.geometriSayisi(), 3u);
  EXPECT_EQ(e.kisitSayisi(), 1u);

  e.kisitSurucuAyarla(rolsuz, false);
  EXPECT_EQ(e.kisitBul(rolsuz)->surucu, 0);
  e.yapiAyarla(b, 1);
  EXPECT_EQ(e.geometriBul(b)->yapi, 1u);
  e.yapiAyarla(999, 1);  // no match, nothing happens
  e.kisitSil(rolsuz);
  EXPECT_EQ(e.kisitSayisi(), 0u);
  e.kisitSil(rolsuz);
}

TEST(EskizVeri, OlcuDegeriMevcutOlcuyuVerir) {
  EskizVeri e;
  const uint32_t p = e.noktaEkle(1, 1);
  const uint32_t q = e.noktaEkle(4, 5);
  const uint32_t c = e.cizgiEkle(0, 0, 3, 4);
  const uint32_t k = e.cizgiEkle(0, 0, 0, 2);
  const uint32_t d = e.daireEkle(0, 0, 2.5);
  EXPECT_DOUBLE_EQ(e.olcuDegeri(Mesafe, {p, q}), 5.0);
  EXPECT_DOUBLE_EQ(e.olcuDegeri(Mesafe, {c}), 5.0);
  EXPECT_DOUBLE_EQ(e.olcuDegeri(YatayMesafe, {p, q}), 3.0);
  // The roles pick the line's end (3, 4) and the point (4, 5), so the vertical distance is 1.
  EXPECT_DOUBLE_EQ(e.olcuDegeri(DikeyMesafe, {c, q}, {1, 0}), 1.0);
  EXPECT_DOUBLE_EQ(e.olcuDegeri(Yaricap, {d}), 2.5);
  EXPECT_DOUBLE_EQ(e.olcuDegeri(Cap, {d}), 5.0);
  // Angles are in radians: the vertical line stands at pi/2 and the other at about 0.927, which
  // leaves about 0.644.
  EXPECT_NEAR(e.olcuDegeri(Aci, {c, k}), M_PI / 2 - std::atan2(4, 3), 1e-12);

  // A distance dimension that takes its value keeps the points where they are.
  e.kisitEkle(Mesafe, {p, q}, e.olcuDegeri(Mesafe, {p, q}));
  e.coz();
  EXPECT_DOUBLE_EQ(e.noktaX(q, 0), 4.0);
  EXPECT_DOUBLE_EQ(e.noktaY(p, 0), 1.0);
}

TEST(EskizVeri, KisitAdlari) {
  EXPECT_STREQ(kisitAdi(Cakisik), "Çakışık");
  EXPECT_STREQ(kisitAdi(Teget), "Teğet");
  EXPECT_STREQ(kisitAdi(DikeyMesafe), "Dikey Mesafe");
  EXPECT_STREQ(kisitAdi(Aci), "Açı");
  // A number without a name gives an empty string, not null.
  EXPECT_STREQ(kisitAdi(15), "");
}

TEST(EskizVeri, KopyaHepsiniKopyalar) {
  EskizVeri e;
  e.cizgiEkle(0, 0, 1, 1);
  e.kisitEkle(Cakisik, {1, 1}, 0);
  e.coz();
  EskizVeri k = e;
  EXPECT_EQ(k.geometriSayisi(), 1u);
  EXPECT_EQ(k.kisitSayisi(), 1u);
  EXPECT_EQ(k.dof(), e.dof());
  EXPECT_EQ(k.noktaEkle(0, 0), 2u);  // next ids copied too
  // The point added to the copy must not show up in the source.
  EXPECT_EQ(e.geometriSayisi(), 1u);
}

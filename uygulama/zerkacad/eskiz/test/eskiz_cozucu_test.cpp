#include "zerka/eskiz/eskiz_cozucu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "eskiz_test_yardim.h"
#include "zerka/eskiz/eskiz_veri.h"

using namespace zerka::eskiz;

namespace {

// A rectangle of four lines drawn slightly off, joined at its corners, with horizontal and
// vertical sides.
struct Dikdortgen {
  uint32_t alt, sag, ust, sol;
};

Dikdortgen dikdortgenCiz(EskizVeri& e, double x, double y, double w, double h) {
  Dikdortgen d;
  d.alt = e.cizgiEkle(x, y, x + w + 0.3, y + 0.2);
  d.sag = e.cizgiEkle(x + w, y - 0.1, x + w + 0.2, y + h);
  d.ust = e.cizgiEkle(x + w - 0.2, y + h + 0.1, x, y + h - 0.3);
  d.sol = e.cizgiEkle(x + 0.1, y + h, x - 0.2, y);
  e.kisitEkle(Cakisik, {d.alt, d.sag}, {1, 0}, 0);
  e.kisitEkle(Cakisik, {d.sag, d.ust}, {1, 0}, 0);
  e.kisitEkle(Cakisik, {d.ust, d.sol}, {1, 0}, 0);
  e.kisitEkle(Cakisik, {d.sol, d.alt}, {1, 0}, 0);
  e.kisitEkle(Yatay, {d.alt}, 0);
  e.kisitEkle(Yatay, {d.ust}, 0);
  e.kisitEkle(Dikey, {d.sol}, 0);
  e.kisitEkle(Dikey, {d.sag}, 0);
  return d;
}

// Pins a geometry's start point to (x, y) through a construction point held at its distances from
// the axes (it starts on the same side of them).
void sabitle(EskizVeri& e, uint32_t id, double x, double y) {
  const uint32_t p = e.noktaEkle(x + 0.5, y - 0.5);
  e.kisitEkle(YatayMesafe, {p}, std::fabs(x));
  e.kisitEkle(DikeyMesafe, {p}, std::fabs(y));
  e.kisitEkle(Cakisik, {p, id}, {0, 0}, 0);
}

}  // namespace

TEST(EskizCozucu, KisitsizGeometriYalnizCanliParametreleriSayar) {
  struct Durum {
    const char* ad;
    void (*kur)(EskizVeri&);
    int dof;
  };
  const Durum tablo[] = {
      {"bos", [](EskizVeri&) {}, 0},
      {"nokta", [](EskizVeri& e) { e.noktaEkle(1, 2); }, 2},
      {"cizgi", [](EskizVeri& e) { e.cizgiEkle(0, 0, 1, 1); }, 4},
      {"daire", [](EskizVeri& e) { e.daireEkle(0, 0, 1); }, 3},
      {"yay", [](EskizVeri& e) { e.yayEkle(0, 0, 1, 0, 1); }, 5},
      {"elips", [](EskizVeri& e) { e.elipsEkle(0, 0, 3, 1, 0.2); }, 5},
      {"silinen", [](EskizVeri& e) { e.geometriSil(e.cizgiEkle(0, 0, 1, 1)); }, 0},
      {"silinen ve daire",
       [](EskizVeri& e) {
         e.geometriSil(e.cizgiEkle(0, 0, 1, 1));
         e.daireEkle(0, 0, 1);
       },
       {3}},
  };
  for (const Durum& t : tablo) {
    EskizVeri e;
    t.kur(e);
    const std::vector<double> once = e.parametreler();
    const CozumSonucu s = e.coz();
    EXPECT_EQ(s.dof, t.dof) << t.ad;
    EXPECT_EQ(s.durum, t.dof ? AzBelirli : TamBelirli) << t.ad;
    EXPECT_EQ(s.iterasyon, 0) << t.ad;
    EXPECT_EQ(e.parametreler(), once) << t.ad;
    EXPECT_EQ(e.dof(), t.dof);
  }
}

TEST(EskizCozucu, YatayCizgiIkiUcuOynatir) {
  EskizVeri e;
  const uint32_t c = e.cizgiEkle(0, 0, 10, 2);
  e.kisitEkle(Yatay, {c}, 0);
  const CozumSonucu s = e.coz();
  EXPECT_EQ(s.durum, AzBelirli);
  EXPECT_EQ(s.dof, 3);
  EXPECT_LT(s.artik, 1e-10);
  EXPECT_GT(s.iterasyon, 0);
  EXPECT_LE(s.iterasyon, 60);
  EXPECT_NEAR(e.noktaY(c, 0), e.noktaY(c, 1), 1e-10);
  EXPECT_GT(e.noktaY(c, 0), 0.5);  // both ends moved
  EXPECT_LT(e.noktaY(c, 1), 1.5);
  EXPECT_DOUBLE_EQ(e.noktaX(c, 1), 10.0);

  // Already satisfied: no step is taken.
  EXPECT_EQ(e.coz().iterasyon, 0);
}

TEST(EskizCozucu, DikdortgenDurumlari) {
  struct Durum {
    const char* ad;
    bool genislik, yukseklik, fazla, celiski;
    uint32_t durum;
    int dof;
  };
  const Durum tablo[] = {
      {"tam", true, true, false, false, TamBelirli, 0},
      {"yukseklik eksik", true, false, false, false, AzBelirli, 1},
      {"fazla paralel", true, true, true, false, AsiriBelirli, 0},
      {"celiskili uzunluk", true, true, false, true, Celiskili, 0},
  };
  // Near the origin and far from it: the classification does not depend on where the sketch lies.
  for (const V2 o : {V2{2, 3}, V2{1500, -2500}}) {
    for (const Durum& t : tablo) {
      EskizVeri e;
      const Dikdortgen d = dikdortgenCiz(e, o.x, o.y, 10, 5);
      if (t.genislik) e.kisitEkle(Mesafe, {d.alt}, 10);
      if (t.yukseklik) e.kisitEkle(Mesafe, {d.sol}, 5);
      if (t.fazla) e.kisitEkle(Paralel, {d.alt, d.ust}, 0);
      if (t.celiski) e.kisitEkle(Mesafe, {d.ust}, 12);
      sabitle(e, d.alt, o.x, o.y);
      const CozumSonucu s = e.coz();
      EXPECT_EQ(s.durum, t.durum) << t.ad << " " << o.x;
      EXPECT_EQ(s.dof, t.dof) << t.ad << " " << o.x;
      if (t.durum == TamBelirli) {
        EXPECT_NEAR(e.noktaX(d.sag, 1), o.x + 10.0, 1e-9);
        EXPECT_NEAR(e.noktaY(d.sag, 1), o.y + 5.0, 1e-9);
        EXPECT_LT(s.artik, 1e-10);
      }
    }
  }
}

TEST(EskizCozucu, AsiriVeCeliskiliKucukDurumlar) {
  struct Durum {
    const char* ad;
    void (*kur)(EskizVeri&);
    uint32_t durum;
  };
  const Durum tablo[] = {
      {"ayni cakisik iki kez",
       [](EskizVeri& e) {
         e.noktaEkle(0, 0), e.noktaEkle(1, 1);
         e.kisitEkle(Cakisik, {1, 2}, 0), e.kisitEkle(Cakisik, {1, 2}, 0);
       },
       AsiriBelirli},
      {"mesafe 10 ve 20",
       [](EskizVeri& e) {
         e.noktaEkle(0, 0), e.noktaEkle(15, 0);
         e.kisitEkle(Mesafe, {1, 2}, 10), e.kisitEkle(Mesafe, {1, 2}, 20);
       },
       Celiskili},
      {"once daire sonra cizgi teget",
       [](EskizVeri& e) {
         e.daireEkle(0, 0, 1), e.cizgiEkle(0, 3, 5, 3);
         e.kisitEkle(Teget, {1, 2}, 0);
       },
       AsiriBelirli},
  };
  for (const Durum& t : tablo) {
    EskizVeri e;
    t.kur(e);
    EXPECT_EQ(e.coz().durum, t.durum) << t.ad;
  }
}

TEST(EskizCozucu, ReferansKisitSayilmaz) {
  EskizVeri e;
  const uint32_t c = e.cizgiEkle(0, 0, 3, 4);
  const uint32_t k = e.kisitEkle(Mesafe, {c}, 10);
  e.kisitSurucuAyarla(k, false);
  const CozumSonucu s = e.coz();
  EXPECT_EQ(s.durum, AzBelirli);
  EXPECT_EQ(s.dof, 4);
  EXPECT_DOUBLE_EQ(e.noktaX(c, 1), 3.0);
}

TEST(EskizCozucu, ArtikDenklemleri) {
  EskizVeri e;
  const uint32_t a = e.cizgiEkle(0, 0, 4, 0);    // 1
  const uint32_t b = e.cizgiEkle(1, 1, 1, 4);    // 2
  const uint32_t d = e.daireEkle(0, 5, 2);       // 3
  const uint32_t y = e.yayEkle(10, 0, 3, 0, 1);  // 4
  const uint32_t p = e.noktaEkle(2, 3);          // 5
  const uint32_t q = e.noktaEkle(5, 7);          // 6
  struct Durum {
    uint32_t tip;
    std::vector<uint32_t> el;
    std::vector<int> rol;
    double deger;
    double beklenen;
  };
  const Durum tablo[] = {
      {NoktaUzerinde, {p, a}, {}, 0, 3},  // signed distance from the x axis
      {NoktaUzerinde, {p, d}, {}, 0, std::sqrt(8.0) - 2},
      {Yatay, {a}, {}, 0, 0},
      {Yatay, {p, q}, {}, 0, 4},
      {Dikey, {b}, {}, 0, 0},
      {Dikey, {p, q}, {}, 0, 3},
      {Paralel, {a, b}, {}, 0, 1},
      {Dik, {a, b}, {}, 0, 0},
      {Teget, {a, d}, {}, 0, 3},
      {Teget, {d, y}, {}, 0, std::hypot(10, 5) - 5},
      {Teget, {d, a}, {}, 0, 0},
      {Esit, {a, b}, {}, 0, -1},
      {Esit, {d, y}, {}, 0, 1},
      {Simetrik, {p, q, a}, {}, 0, 5},
      {Mesafe, {a}, {}, 1, 3},
      {Mesafe, {p, q}, {}, 1, 4},
      {Mesafe, {p}, {}, 0, std::sqrt(13.0)},
      {YatayMesafe, {a}, {}, 1, 3},
      {DikeyMesafe, {b}, {}, 1, 2},
      {Yaricap, {y}, {}, 1, 2},
      {Yaricap, {a}, {}, 1, 0},
      {Cap, {d}, {}, 1, 3},
      {Aci, {a, b}, {}, 0, M_PI / 2},
      {Aci, {b, a}, {}, 0, -M_PI / 2},
      {Cakisik, {y, a}, {1, 1}, 0, 4 - (10 + 3 * std::cos(1.0))},
  };
  for (const Durum& t : tablo) {
    EskizKisit k;
    k.tip = t.tip;
    k.elemanlar = t.el;
    k.roller = t.rol;
    k.deger = t.deger;
    std::vector<double> r;
    artiklariHesapla(e.parametreler(), e.geometriler(), {k}, r);
    ASSERT_EQ(r.size(), static_cast<size_t>(denklemSayisi(k)));
    EXPECT_NEAR(r[0], t.beklenen, 1e-12) << kisitAdi(t.tip);
  }
  EskizKisit ref;
  ref.surucu = 0;
  std::vector<double> r{1, 2};
  artiklariHesapla(e.parametreler(), e.geometriler(), {ref}, r);
  EXPECT_TRUE(r.empty());
  EXPECT_DOUBLE_EQ(kareNorm({3, 4}), 25.0);
}

TEST(EskizCozucu, YayUclariMerkezYaricapVeAcilarlaTutarliKalir) {
  // A line meets an arc's end; the radius dimension grows the arc and the line follows.
  EskizVeri e;
  const uint32_t y = e.yayEkle(0, 0, 2, 0, M_PI / 2);
  const uint32_t c = e.cizgiEkle(0, 2, -5, 2);
  e.kisitEkle(Cakisik, {y, c}, {1, 0}, 0);
  e.kisitEkle(Yaricap, {y}, 3);
  const CozumSonucu s = e.coz();
  ASSERT_LT(s.artik, 1e-9);
  const EskizGeometri& g = *e.geometriBul(y);
  const double cx = e.parametreOku(g.merkez.x), cy = e.parametreOku(g.merkez.y);
  const double r = e.parametreOku(g.yaricap);
  EXPECT_NEAR(r, 3.0, 1e-9);
  for (int rol : {0, 1}) {
    const double a = e.parametreOku(rol ? g.bitisAci : g.baslangicAci);
    EXPECT_NEAR(e.noktaX(y, rol), cx + r * std::cos(a), 1e-12);
    EXPECT_NEAR(e.noktaY(y, rol), cy + r * std::sin(a), 1e-12);
  }
  EXPECT_NEAR(e.noktaX(c, 0), e.noktaX(y, 1), 1e-9);
  EXPECT_NEAR(e.noktaY(c, 0), e.noktaY(y, 1), 1e-9);
}

TEST(EskizCozucu, TasinanYayUcuAciyiTasir) {
  EskizVeri e;
  const uint32_t y = e.yayEkle(0, 0, 2, 0, M_PI / 2);
  const EskizGeometri g = *e.geometriBul(y);
  // Dragging the end point to (-1, 1) turns the end angle to 3pi/4 and keeps the radius.
  e.noktaAyarla(g.bitis.x, g.bitis.y, -1, 1);
  e.coz();
  EXPECT_NEAR(e.parametreOku(g.bitisAci), 3 * M_PI / 4, 1e-12);
  EXPECT_NEAR(e.noktaX(y, 1), -std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(e.noktaY(y, 1), std::sqrt(2.0), 1e-12);
  EXPECT_DOUBLE_EQ(e.parametreOku(g.yaricap), 2.0);

  // A changed radius keeps the angles and moves the ends out.
  e.noktaAyarla(g.yaricap, -1, 4, 0);
  e.coz();
  EXPECT_NEAR(e.noktaX(y, 0), 4.0, 1e-12);
  EXPECT_NEAR(e.parametreOku(g.baslangicAci), 0.0, 1e-12);
}

TEST(EskizCozucu, TegetCizgiYayVeAyrikKumeler) {
  // Two independent groups in one sketch, solved together.
  EskizVeri e;
  const uint32_t d = e.daireEkle(0, 0, 2);
  const uint32_t c = e.cizgiEkle(-5, 2.5, 5, 2.7);
  e.kisitEkle(Teget, {c, d}, 0);
  e.kisitEkle(Yatay, {c}, 0);
  e.kisitEkle(Yaricap, {d}, 2);
  const uint32_t p = e.noktaEkle(40, 41);
  const uint32_t q = e.noktaEkle(45, 40);
  e.kisitEkle(Mesafe, {p, q}, 3);
  const CozumSonucu s = e.coz();
  EXPECT_EQ(s.durum, AzBelirli);
  EXPECT_EQ(s.dof, 7 + 4 - 4);
  EXPECT_NEAR(std::fabs(e.noktaY(c, 0) - e.noktaY(d, 2)), 2.0, 1e-9);
  EXPECT_NEAR(std::hypot(e.noktaX(q, 0) - e.noktaX(p, 0), e.noktaY(q, 0) - e.noktaY(p, 0)), 3.0, 1e-9);
}

TEST(EskizCozucu, EksikIkinciNoktaOrijindir) {
  struct Durum {
    uint32_t tip;
    double deger;
    double x, y;  // where the point (3, 4) ends; for a distance, at that distance from the origin
  };
  const Durum tablo[] = {
      {Yatay, 0, 3, 0},
      {Dikey, 0, 0, 4},
      {Mesafe, 10, NAN, NAN},
  };
  for (const Durum& t : tablo) {
    EskizVeri e;
    const uint32_t p = e.noktaEkle(3, 4);
    e.kisitEkle(t.tip, {p}, t.deger);
    const CozumSonucu s = e.coz();
    EXPECT_LT(s.artik, 1e-10) << kisitAdi(t.tip);
    EXPECT_EQ(s.dof, 1) << kisitAdi(t.tip);
    if (std::isnan(t.x)) {
      EXPECT_NEAR(std::hypot(e.noktaX(p, 0), e.noktaY(p, 0)), t.deger, 1e-9);
      continue;
    }
    EXPECT_NEAR(e.noktaX(p, 0), t.x, 1e-9) << kisitAdi(t.tip);
    EXPECT_NEAR(e.noktaY(p, 0), t.y, 1e-9) << kisitAdi(t.tip);
  }
}

namespace {

std::vector<double> kopya(const EskizVeri& e) { return e.parametreler(); }

}  // namespace

TEST(EskizCozucu, GeometriyiYokEdenVeyaCeliskiliKisitGeometriyiKorur) {
  struct Durum {
    const char* ad;
    void (*kur)(EskizVeri&);
    std::vector<uint32_t> sorunlu;  // the constraints named for the conflict
  };
  const Durum tablo[] = {
      {"yatay ve dikey ayni cizgide",
       [](EskizVeri& e) {
         e.cizgiEkle(1, 2, 4, 6);
         e.kisitEkle(Yatay, {1}, 0), e.kisitEkle(Dikey, {1}, 0);
       },
       {2}},
      {"cizginin iki ucu cakisik",
       [](EskizVeri& e) {
         e.cizgiEkle(1, 2, 4, 6);
         e.kisitEkle(Cakisik, {1, 1}, {0, 1}, 0);
       },
       {1}},
      {"uzunluk sifir", [](EskizVeri& e) { e.kisitEkle(Mesafe, {e.cizgiEkle(1, 2, 4, 6)}, 0.0); }, {1}},
      {"mesafe 10 ve 20",
       [](EskizVeri& e) {
         e.noktaEkle(0, 0), e.noktaEkle(15, 0);
         e.kisitEkle(Mesafe, {1, 2}, 10), e.kisitEkle(Mesafe, {1, 2}, 20);
       },
       {2}},
      {"ucuncu mesafe celisir, ilk ikisi degil",
       [](EskizVeri& e) {
         e.noktaEkle(0, 0), e.noktaEkle(15, 0);
         e.kisitEkle(Yatay, {1, 2}, 0), e.kisitEkle(Mesafe, {1, 2}, 10), e.kisitEkle(YatayMesafe, {1, 2}, 12);
       },
       {3}},
  };
  for (const Durum& t : tablo) {
    EskizVeri e;
    t.kur(e);
    const std::vector<double> once = kopya(e);
    EXPECT_EQ(e.coz().durum, Celiskili) << t.ad;
    EXPECT_EQ(e.durum(), Celiskili) << t.ad;
    EXPECT_EQ(kopya(e), once) << t.ad << ": the geometry stays where it was";
    EXPECT_EQ(e.sonSonuc().sorunluKisitlar, t.sorunlu) << t.ad;
  }

  // Removing the second of horizontal and vertical brings the sketch back to a normal solve.
  EskizVeri e;
  const uint32_t c = e.cizgiEkle(1, 2, 4, 6);
  e.kisitEkle(Yatay, {c}, 0);
  const uint32_t v = e.kisitEkle(Dikey, {c}, 0);
  ASSERT_EQ(e.coz().durum, Celiskili);
  e.kisitSil(v);
  const CozumSonucu s = e.coz();
  EXPECT_EQ(s.durum, AzBelirli);
  EXPECT_EQ(s.dof, 3);
  EXPECT_NEAR(e.noktaY(c, 0), e.noktaY(c, 1), 1e-9);
  EXPECT_GT(std::fabs(e.noktaX(c, 1) - e.noktaX(c, 0)), 2.9);
}

TEST(EskizCozucu, AyniKisitIkiKezFazlaDiyeBildirilirGeometriKalir) {
  EskizVeri e;
  const uint32_t c = e.cizgiEkle(0, 0, 5, 0);
  e.kisitEkle(Yatay, {c}, 0);
  const uint32_t ikinci = e.kisitEkle(Yatay, {c}, 0);
  EXPECT_EQ(e.coz().durum, AsiriBelirli);
  EXPECT_EQ(e.sonSonuc().sorunluKisitlar, std::vector<uint32_t>{ikinci})
      << "the second, which the first already decides";
  EXPECT_DOUBLE_EQ(e.noktaX(c, 1), 5.0);
}

TEST(EskizCozucu, OlcuDegeriSketchiSurur) {
  // A rectangle held at its corner with width 10 and height 5; new values move the far corner.
  EskizVeri e;
  const Dikdortgen d = dikdortgenCiz(e, 2, 3, 10, 5);
  const uint32_t en = e.kisitEkle(Mesafe, {d.alt}, 10);
  const uint32_t boy = e.kisitEkle(Mesafe, {d.sol}, 5);
  sabitle(e, d.alt, 2, 3);
  ASSERT_EQ(e.coz().durum, TamBelirli);
  CozumSonucu s = e.olcuDegeriAyarla(en, 14.0);
  EXPECT_EQ(s.durum, TamBelirli);
  EXPECT_EQ(e.kisitBul(en)->deger, 14.0);
  EXPECT_NEAR(e.noktaX(d.sag, 1), 16.0, 1e-9);
  EXPECT_NEAR(e.noktaY(d.sag, 1), 8.0, 1e-9);
  s = e.olcuDegeriAyarla(boy, 2.5);
  EXPECT_EQ(s.durum, TamBelirli);
  EXPECT_NEAR(e.noktaY(d.ust, 0), 5.5, 1e-9);
  EXPECT_NEAR(e.noktaX(d.ust, 0), 16.0, 1e-9);

  // An angle, in radians: the second line turns to 45 degrees from the first.
  EskizVeri a;
  const uint32_t c1 = a.cizgiEkle(0, 0, 4, 0), c2 = a.cizgiEkle(0, 0, 0, 3);
  a.kisitEkle(Cakisik, {c1, c2}, {0, 0}, 0);
  const uint32_t aci = a.kisitEkle(Aci, {c1, c2}, a.olcuDegeri(Aci, {c1, c2}));
  ASSERT_NE(a.coz().durum, Celiskili);
  a.olcuDegeriAyarla(aci, kPi / 4);
  const double d1 = std::atan2(a.noktaY(c1, 1) - a.noktaY(c1, 0), a.noktaX(c1, 1) - a.noktaX(c1, 0));
  const double d2 = std::atan2(a.noktaY(c2, 1) - a.noktaY(c2, 0), a.noktaX(c2, 1) - a.noktaX(c2, 0));
  EXPECT_NEAR(d2 - d1, kPi / 4, 1e-9);
}

TEST(EskizCozucu, OlcuDegeriReddiHicbirSeyiDegistirmez) {
  EskizVeri e;
  const uint32_t c = e.cizgiEkle(0, 0, 3, 4), r = e.daireEkle(0, 0, 2);
  const uint32_t uzunluk = e.kisitEkle(Mesafe, {c}, 5);
  const uint32_t yatay = e.kisitEkle(Yatay, {c}, 0);
  const uint32_t yaricap = e.kisitEkle(Yaricap, {r}, 2);
  e.coz();
  struct Durum {
    uint32_t kisit;
    double deger;
    const char* mesaj;
  };
  const Durum tablo[] = {
      {999, 1.0, "Kısıt bulunamadı (id 999)"},
      {yatay, 1.0, "Yatay değer almaz"},
      {uzunluk, std::nan(""), "Kısıt değeri sayı değil: Mesafe"},
      {uzunluk, -1.0, "Mesafe negatif olamaz"},
      {yaricap, 0.0, "Yarıçap sıfırdan büyük olmalı"},
  };
  for (const Durum& t : tablo) {
    const EskizVeri once = e;
    try {
      e.olcuDegeriAyarla(t.kisit, t.deger);
      ADD_FAILURE() << t.mesaj;
    } catch (const std::invalid_argument& h) {
      EXPECT_STREQ(h.what(), t.mesaj);
    }
    EXPECT_TRUE(e == once) << t.mesaj;
  }
}

TEST(EskizCozucu, CizgiUcuTekBasinaOrijineVeEksenlereTutulur) {
  // One end of a line, named by its role, is held against the sketch's origin and axes; the other
  // end stays where it is and the line keeps its slant.
  struct Durum {
    const char* ad;
    uint32_t tip;
    int rol;
    double deger;
    V2 beklenen;  // where the held end ends; a distance is checked by its length
    int dof;
  };
  const Durum tablo[] = {
      {"yatay uc eksende", Yatay, 1, 0, {7, 0}, 3},
      {"dikey uc eksende", Dikey, 0, 0, {0, 2}, 3},
      {"cakisik orijinde", Cakisik, 0, 0, {0, 0}, 2},
      {"mesafe orijinden", Mesafe, 1, 5, {NAN, NAN}, 3},
  };
  for (const Durum& t : tablo) {
    EskizVeri e;
    const uint32_t c = e.cizgiEkle(1, 2, 7, 5);
    const V2 diger = nokta(e, c, 1 - t.rol);
    e.kisitEkle(t.tip, {c}, {t.rol}, t.deger);
    const CozumSonucu s = e.coz();
    EXPECT_LT(s.artik, 1e-10) << t.ad;
    EXPECT_EQ(s.durum, AzBelirli) << t.ad;
    EXPECT_EQ(s.dof, t.dof) << t.ad;
    yakin(nokta(e, c, 1 - t.rol), diger, std::string(t.ad) + ": the other end stays");
    const V2 uc = nokta(e, c, t.rol);
    if (std::isnan(t.beklenen.x))
      EXPECT_NEAR(uc.uzunluk(), t.deger, 1e-9) << t.ad;
    else
      yakin(uc, t.beklenen, t.ad);
  }
}

TEST(EskizCozucu, MilProfiliEksendeTutulurOlculeriYalnizSerbestTarafiOynatir) {
  // A turned part's half profile, drawn a little off: the bottom line is the axis. Its start is
  // held on the sketch origin, so with its length and radius it is fully determined.
  EskizVeri e;
  const Dikdortgen d = dikdortgenCiz(e, 0.4, -0.3, 60, 15);
  e.kisitEkle(Cakisik, {d.alt}, {Baslangic}, 0);
  const uint32_t boy = e.kisitEkle(Mesafe, {d.alt}, 60);
  const uint32_t yaricap = e.kisitEkle(Mesafe, {d.sol}, 15);
  CozumSonucu s = e.coz();
  ASSERT_EQ(s.durum, TamBelirli);
  EXPECT_EQ(s.dof, 0);
  yakin(nokta(e, d.alt, 0), {0, 0}, "axis start on the origin");
  yakin(nokta(e, d.alt, 1), {60, 0}, "axis end on the sketch axis");

  struct Adim {
    uint32_t kisit;
    double deger;
    double boy, yaricap;  // the profile afterwards
  };
  for (const Adim& a : {Adim{yaricap, 18, 60, 18}, Adim{boy, 80, 80, 18}, Adim{yaricap, 12, 80, 12}}) {
    s = e.olcuDegeriAyarla(a.kisit, a.deger);
    EXPECT_EQ(s.durum, TamBelirli) << a.deger;
    // Only the free side moves: the axis stays on the sketch axis and its start on the origin.
    yakin(nokta(e, d.alt, 0), {0, 0}, "axis start");
    yakin(nokta(e, d.alt, 1), {a.boy, 0}, "axis end");
    yakin(nokta(e, d.ust, 0), {a.boy, a.yaricap}, "top right");
    yakin(nokta(e, d.ust, 1), {0, a.yaricap}, "top left");
  }

  // A length for the top line conflicts with the axis length: the sketch stays, the constraint is named.
  const std::vector<double> once = e.parametreler();
  const uint32_t ust = e.kisitEkle(Mesafe, {d.ust}, 50);
  s = e.coz();
  EXPECT_EQ(s.durum, Celiskili);
  EXPECT_EQ(s.sorunluKisitlar, std::vector<uint32_t>{ust});
  EXPECT_EQ(e.parametreler(), once);
  EXPECT_EQ(kisitTanimi(*e.kisitBul(ust)), "Mesafe 50.00");
  e.kisitSil(ust);

  // The axis end held on the axis again is redundant: named as well.
  const uint32_t fazla = e.kisitEkle(Yatay, {d.alt}, {Bitis}, 0);
  s = e.coz();
  EXPECT_EQ(s.durum, AsiriBelirli);
  EXPECT_EQ(s.sorunluKisitlar, std::vector<uint32_t>{fazla});
  e.kisitSil(fazla);

  // A value the profile cannot take names the changed dimension.
  const uint32_t aci = e.kisitEkle(Aci, {d.alt, d.sag}, kPi / 2);
  EXPECT_EQ(e.coz().durum, AsiriBelirli);
  EXPECT_EQ(e.sonSonuc().sorunluKisitlar, std::vector<uint32_t>{aci});
  e.kisitSil(aci);
  ASSERT_EQ(e.coz().durum, TamBelirli);
  s = e.olcuDegeriAyarla(yaricap, 0.0);
  EXPECT_EQ(s.durum, Celiskili);
  EXPECT_EQ(s.sorunluKisitlar, std::vector<uint32_t>{yaricap});
  EXPECT_EQ(kisitTanimi(*e.kisitBul(yaricap)), "Mesafe 0.00");
  EskizKisit k;
  k.tip = Aci;
  k.deger = kPi / 6;
  EXPECT_EQ(kisitTanimi(k), "Açı 30.0°");
  k.tip = Yatay;
  EXPECT_EQ(kisitTanimi(k), "Yatay");
}

// A point's distance from an axis reads positive on either side and keeps the point there; two
// lines' distance is how far the second one's midpoint lies from the first.
TEST(EskizCozucu, EksenUzakligiVeParalelCizgilerArasi) {
  struct Durum {
    double x, y;  // where the point starts
    uint32_t tip;
    double deger;
    double sonX, sonY;
  };
  for (const Durum& t : {Durum{3, 4, YatayMesafe, 7, 7, 4}, Durum{-3, 4, YatayMesafe, 7, -7, 4},
                         Durum{3, -4, DikeyMesafe, 2, 3, -2}, Durum{3, 4, DikeyMesafe, 2, 3, 2}}) {
    EskizVeri e;
    const uint32_t p = e.noktaEkle(t.x, t.y);
    EXPECT_DOUBLE_EQ(e.olcuDegeri(t.tip, {p}), t.tip == YatayMesafe ? std::fabs(t.x) : std::fabs(t.y));
    e.kisitEkle(t.tip, {p}, t.deger);
    ASSERT_LT(e.coz().artik, 1e-10);
    EXPECT_NEAR(e.noktaX(p, 0), t.sonX, 1e-9) << t.x << " " << t.y;
    EXPECT_NEAR(e.noktaY(p, 0), t.sonY, 1e-9) << t.x << " " << t.y;
    EXPECT_EQ(kisitTanimi(e, e.kisitlar().back()),
              std::string(kisitAdi(t.tip)) + (t.tip == YatayMesafe ? " 7.00" : " 2.00") + " · Nokta #1, " +
                  (t.tip == YatayMesafe ? "Y ekseni" : "X ekseni"));
  }

  // A shaft's two sides 40 apart, held horizontal: 50 moves the free side only, the other stays.
  EskizVeri e;
  const uint32_t alt = e.cizgiEkle(0, -20, 60, -20);
  const uint32_t ust = e.cizgiEkle(0, 20, 60, 20);
  e.kisitEkle(Yatay, {alt}, 0);
  e.kisitEkle(Yatay, {ust}, 0);
  EXPECT_DOUBLE_EQ(e.olcuDegeri(Mesafe, {alt, ust}), 40.0);
  const uint32_t cap = e.kisitEkle(Mesafe, {alt, ust}, 40);
  ASSERT_EQ(e.coz().durum, AzBelirli);
  EXPECT_DOUBLE_EQ(e.noktaY(alt, 0), -20.0) << "the value it had: nothing moved";
  for (uint32_t id : {alt, ust})
    e.kisitEkle(YatayMesafe, {id}, {Baslangic}, 0.0), e.kisitEkle(Mesafe, {id}, 60);
  e.kisitEkle(DikeyMesafe, {alt}, {Baslangic}, 20);
  ASSERT_EQ(e.coz().durum, TamBelirli);
  ASSERT_EQ(e.olcuDegeriAyarla(cap, 50).durum, TamBelirli);
  EXPECT_NEAR(e.noktaY(alt, 1), -20.0, 1e-9);
  EXPECT_NEAR(e.noktaY(ust, 0), 30.0, 1e-9);
  EXPECT_NEAR(e.noktaY(ust, 1), 30.0, 1e-9);
}

// Automatic constraints go in only when the sketch does not already decide what they hold.
TEST(EskizCozucu, BagimsizOlmayanKisitEklenmez) {
  EskizVeri e;
  const uint32_t a = e.cizgiEkle(0, 0, 4, 0);
  const uint32_t b = e.cizgiEkle(4, 0, 4, 3);
  const uint32_t c = e.cizgiEkle(4, 0, 8, 0);
  EXPECT_NE(e.bagimsizsaKisitEkle(Cakisik, {b, a}, {0, 1}, 0), 0u);
  EXPECT_NE(e.bagimsizsaKisitEkle(Cakisik, {c, a}, {0, 1}, 0), 0u);
  // b's start and c's start are already one point through a's end.
  const size_t once = e.kisitSayisi();
  EXPECT_EQ(e.bagimsizsaKisitEkle(Cakisik, {c, b}, {0, 0}, 0), 0u);
  EXPECT_EQ(e.bagimsizsaKisitEkle(Cakisik, {b, a}, {0, 1}, 0), 0u) << "the same one again";
  EXPECT_EQ(e.kisitSayisi(), once);
  EXPECT_NE(e.bagimsizsaKisitEkle(Yatay, {a}, {}, 0), 0u);
  EXPECT_NE(e.bagimsizsaKisitEkle(Yatay, {c}, {}, 0), 0u);
  EXPECT_NE(e.bagimsizsaKisitEkle(Mesafe, {a}, {}, 4), 0u);
  EXPECT_EQ(e.bagimsizsaKisitEkle(Mesafe, {a}, {}, 4), 0u);
  EXPECT_EQ(e.bagimsizsaKisitEkle(Yatay, {a}, {}, 0), 0u);
  EXPECT_EQ(e.bagimsizsaKisitEkle(Cakisik, {a, 99}, {0, 0}, 0), 0u) << "no such geometry";
  EXPECT_EQ(e.coz().durum, AzBelirli);
}

// Every constraint to blame is named: for a conflict the newest ones the sketch cannot take, for
// redundancy each one the constraints before it already decide.
TEST(EskizCozucu, SorunluKisitlarinHepsiAdlandirilir) {
  // Vertical on three lines, two of them held horizontal: the two verticals on those lines.
  EskizVeri e;
  const uint32_t y1 = e.cizgiEkle(0, 0, 5, 0.2);
  const uint32_t y2 = e.cizgiEkle(0, 3, 5, 3.1);
  const uint32_t egik = e.cizgiEkle(7, 0, 8, 4);
  e.kisitEkle(Yatay, {y1}, 0);
  e.kisitEkle(Yatay, {y2}, 0);
  ASSERT_EQ(e.coz().durum, AzBelirli);
  const std::vector<double> once = e.parametreler();
  const uint32_t d1 = e.kisitEkle(Dikey, {y1}, 0);
  const uint32_t d2 = e.kisitEkle(Dikey, {y2}, 0);
  e.kisitEkle(Dikey, {egik}, 0);
  EXPECT_EQ(e.coz().durum, Celiskili);
  EXPECT_EQ(e.sonSonuc().sorunluKisitlar, (std::vector<uint32_t>{d1, d2}));
  EXPECT_EQ(e.parametreler(), once);
  EXPECT_EQ(sorunluKisitlarTanimi(e), "Dikey · Çizgi #1; Dikey · Çizgi #2");

  // Two lengths on a square's sides that its equal sides already give: both named.
  EskizVeri f;
  const uint32_t a = f.cizgiEkle(0, 0, 4, 0);
  const uint32_t b = f.cizgiEkle(4, 0, 4, 4);
  const uint32_t c = f.cizgiEkle(4, 4, 0, 4);
  f.kisitEkle(Esit, {a, b}, 0);
  f.kisitEkle(Esit, {a, c}, 0);
  f.kisitEkle(Mesafe, {a}, 4);
  const uint32_t m2 = f.kisitEkle(Mesafe, {b}, 4);
  const uint32_t m3 = f.kisitEkle(Mesafe, {c}, 4);
  EXPECT_EQ(f.coz().durum, AsiriBelirli);
  EXPECT_EQ(f.sonSonuc().sorunluKisitlar, (std::vector<uint32_t>{m2, m3}));
  f.kisitSil(m2);
  f.kisitSil(m3);
  EXPECT_EQ(f.coz().durum, AzBelirli);
  EXPECT_TRUE(f.sonSonuc().sorunluKisitlar.empty());
}

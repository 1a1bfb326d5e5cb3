#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eskiz_test_yardim.h"
#include "zerka/eskiz/eskiz_veri.h"

using namespace zerka::eskiz;

namespace {

V2 birim(double a) { return {std::cos(a), std::sin(a)}; }

}  // namespace

TEST(EskizKirpma, DuzlemYordamlari) {
  double t = 0, u = 0;
  V2 x;
  ASSERT_TRUE(cizgiCizgiKesisimi({0, 0}, {10, 0}, {3, -1}, {3, 1}, t, u, x));
  EXPECT_DOUBLE_EQ(t, 0.3);
  EXPECT_DOUBLE_EQ(u, 0.5);
  EXPECT_FALSE(cizgiCizgiKesisimi({0, 0}, {1, 0}, {0, 1}, {2, 1}, t, u, x));
  double k[2];
  EXPECT_EQ(cizgiDaireKesisimi({-2, 0}, {2, 0}, {0, 0}, 1, k), 2);
  EXPECT_DOUBLE_EQ(k[0], 0.25);
  EXPECT_DOUBLE_EQ(k[1], 0.75);
  EXPECT_EQ(cizgiDaireKesisimi({-2, 1}, {2, 1}, {0, 0}, 1, k), 1);
  EXPECT_EQ(cizgiDaireKesisimi({-2, 2}, {2, 2}, {0, 0}, 1, k), 0);
  V2 p[2];
  EXPECT_EQ(daireDaireKesisimi({0, 0}, 1, {1, 0}, 1, p), 2);
  EXPECT_NEAR(p[0].x, 0.5, 1e-12);
  EXPECT_EQ(daireDaireKesisimi({0, 0}, 1, {2, 0}, 1, p), 0);  // touching from outside
  EXPECT_EQ(daireDaireKesisimi({0, 0}, 2, {1, 0}, 1, p), 0);  // touching from inside
  EXPECT_DOUBLE_EQ(aciNormalle(-M_PI / 2, 0), 3 * M_PI / 2);
  EXPECT_DOUBLE_EQ(aciNormalle(2 * M_PI, 0), 0.0);
  EXPECT_NEAR(aciNormalle(1e6, 0), std::fmod(1e6, 2 * M_PI), 1e-6);
  std::vector<double> l{0.5, 0.1, 0.50000001, 1.0};
  siraliTekil(l);
  EXPECT_EQ(l, (std::vector<double>{0.1, 0.5, 1.0}));
  double alt = 0, ust = 0;
  araligiBul(l, 0.7, alt, ust);
  EXPECT_EQ(alt, 0.5);
  EXPECT_EQ(ust, 1.0);
  araligiBul(l, 5, alt, ust);
  EXPECT_EQ(alt, 0.1);
  EXPECT_EQ(ust, 1.0);
  EXPECT_DOUBLE_EQ(yayAcikligi(3 * M_PI / 2, M_PI / 2), M_PI);
  EXPECT_DOUBLE_EQ(yayAcikligi(0, 2 * M_PI), 2 * M_PI);
}

TEST(EskizKirpma, HizliKirpCizgi) {
  struct Durum {
    const char* ad;
    std::vector<double> kesenX;  // vertical cutters through these x
    V2 secim;
    bool silindi;
    V2 bas, son;    // the picked line after the trim
    bool yeniVar;   // an inner piece was removed: a new line holds the far side
    V2 yeniBas;
  };
  const Durum tablo[] = {
      {"kesilmeyen", {}, {5, 0}, true, {}, {}, false, {}},
      {"tek kesim sol", {4}, {2, 0}, false, {4, 0}, {10, 0}, false, {}},
      {"tek kesim sag", {4}, {7, 0}, false, {0, 0}, {4, 0}, false, {}},
      {"iki kesim orta", {3, 7}, {5, 0}, false, {0, 0}, {3, 0}, true, {7, 0}},
      {"uca cok yakin kesim", {1e-8 * 10}, {5, 0}, true, {}, {}, false, {}},
      {"ucun otesinde secim", {4}, {12, 0}, true, {}, {}, false, {}},
  };
  for (const Durum& t : tablo) {
    EskizVeri e;
    const uint32_t c = e.cizgiEkle(0, 0, 10, 0);
    for (double x : t.kesenX) e.cizgiEkle(x, -1, x, 1);
    const uint32_t p = e.noktaEkle(10, 0);
    const uint32_t sonaBagli = e.kisitEkle(Cakisik, {c, p}, {1, 0}, 0);
    const size_t once = e.geometriSayisi();
    ASSERT_TRUE(e.hizliKirp(c, t.secim.x, t.secim.y)) << t.ad;
    if (t.silindi) {
      EXPECT_EQ(e.geometriBul(c), nullptr) << t.ad;
      EXPECT_EQ(e.kisitBul(sonaBagli), nullptr) << t.ad;
      continue;
    }
    yakin(nokta(e, c, 0), t.bas, std::string(t.ad) + " bas");
    yakin(nokta(e, c, 1), t.son, std::string(t.ad) + " son");
    if (t.yeniVar) {
      ASSERT_EQ(e.geometriSayisi(), once + 1) << t.ad;
      const uint32_t yeni = e.geometriler().back().id;
      yakin(nokta(e, yeni, 0), t.yeniBas, std::string(t.ad) + " yeni bas");
      yakin(nokta(e, yeni, 1), {10, 0}, std::string(t.ad) + " yeni son");
      EXPECT_EQ(e.kisitBul(sonaBagli)->elemanlar[0], yeni) << t.ad;
    }
  }
  EskizVeri e;
  EXPECT_FALSE(e.hizliKirp(5, 0, 0));
  e.noktaEkle(0, 0);
  EXPECT_FALSE(e.hizliKirp(1, 0, 0));
}

TEST(EskizKirpma, KirpilanUcunKisitlariCozumdeGeriCekmez) {
  // A length dimension and a coincidence without roles both hold the start of the line.
  EskizVeri e;
  const uint32_t c = e.cizgiEkle(0, 0, 10, 0);
  e.cizgiEkle(4, -1, 4, 1);
  const uint32_t p = e.noktaEkle(0, 0);
  const uint32_t diger = e.cizgiEkle(0, 5, 10, 5);
  e.kisitEkle(Mesafe, {c}, 10);
  e.kisitEkle(Cakisik, {c, p}, 0);
  const uint32_t esit = e.kisitEkle(Esit, {diger, c}, 0);
  const uint32_t yatay = e.kisitEkle(Yatay, {c}, 0);
  const uint32_t kesen = 2;
  ASSERT_TRUE(e.hizliKirp(c, 1, 0));
  EXPECT_EQ(e.kisitSayisi(), 2u);
  EXPECT_EQ(e.kisitBul(esit), nullptr);
  EXPECT_NE(e.kisitBul(yatay), nullptr);  // the direction still holds
  // The new start lies on the line that cut it.
  const EskizKisit& uc = e.kisitlar().back();
  EXPECT_EQ(uc.tip, NoktaUzerinde);
  EXPECT_EQ(uc.elemanlar, (std::vector<uint32_t>{c, kesen}));
  EXPECT_EQ(uc.roller, std::vector<int>{Baslangic});
  e.coz();
  yakin(nokta(e, c, 0), {4, 0}, "bas");
  yakin(nokta(e, c, 1), {10, 0}, "son");
}

TEST(EskizKirpma, HizliKirpDaire) {
  EskizVeri e;
  const uint32_t d = e.daireEkle(0, 0, 1);
  e.cizgiEkle(-2, 0, 2, 0);
  const uint32_t p = e.noktaEkle(0, 0);
  const uint32_t merkezde = e.kisitEkle(Cakisik, {d, p}, 0);
  const uint32_t yaricap = e.kisitEkle(Yaricap, {d}, 1);
  ASSERT_TRUE(e.hizliKirp(d, 0, 1));
  const EskizGeometri& g = *e.geometriBul(d);
  EXPECT_EQ(g.tip, Yay);
  EXPECT_NEAR(e.parametreOku(g.baslangicAci), M_PI, 1e-12);
  EXPECT_NEAR(e.parametreOku(g.bitisAci), 2 * M_PI, 1e-12);
  yakin(nokta(e, d, 0), {-1, 0}, "bas");
  yakin(nokta(e, d, 1), {1, 0}, "son");
  // The coincidence meant the centre and still does.
  EXPECT_EQ(e.kisitBul(merkezde)->roller, (std::vector<int>{Merkez}));
  EXPECT_NE(e.kisitBul(yaricap), nullptr);
  e.coz();
  yakin(nokta(e, d, 2), {0, 0}, "merkez");
  yakin(nokta(e, d, 0), {-1, 0}, "cozum sonrasi bas");

  // One crossing, or none, cannot trim a circle.
  EskizVeri f;
  const uint32_t d2 = f.daireEkle(0, 0, 1);
  f.cizgiEkle(0, 0, 2, 0);
  EXPECT_FALSE(f.hizliKirp(d2, 0, 1));
  EXPECT_EQ(f.geometriBul(d2)->tip, Daire);
  const uint32_t d3 = f.daireEkle(0, 0, 0);
  EXPECT_FALSE(f.hizliKirp(d3, 0, 0));
}

TEST(EskizKirpma, HizliKirpYayYonunuKorur) {
  // The arc runs counter-clockwise from 3pi/2 to pi/2 (the right half); the line cuts it at angle 0.
  struct Durum {
    const char* ad;
    double secimAci;
    V2 bas, son;
  };
  const Durum tablo[] = {
      {"alt parca", -M_PI / 4, {1, 0}, {0, 1}},
      {"ust parca", M_PI / 4, {0, -1}, {1, 0}},
  };
  for (const Durum& t : tablo) {
    EskizVeri e;
    const uint32_t y = e.yayEkle(0, 0, 1, 3 * M_PI / 2, M_PI / 2);
    e.cizgiEkle(0, 0, 2, 0);
    const uint32_t p = e.noktaEkle(0, -1);
    const uint32_t basta = e.kisitEkle(Cakisik, {y, p}, 0);
    const V2 s = birim(t.secimAci);
    ASSERT_TRUE(e.hizliKirp(y, s.x, s.y)) << t.ad;
    yakin(nokta(e, y, 0), t.bas, std::string(t.ad) + " bas");
    yakin(nokta(e, y, 1), t.son, std::string(t.ad) + " son");
    const EskizGeometri& g = *e.geometriBul(y);
    EXPECT_NEAR(yayAcikligi(e.parametreOku(g.baslangicAci), e.parametreOku(g.bitisAci)), M_PI / 2, 1e-12);
    // The start went with the lower piece; its coincidence goes too.
    EXPECT_EQ(e.kisitBul(basta) == nullptr, t.secimAci < 0) << t.ad;
  }

  // Two cuts inside the arc: the middle goes and a new arc holds the far side.
  EskizVeri e;
  const uint32_t y = e.yayEkle(0, 0, 1, 3 * M_PI / 2, M_PI / 2);
  e.cizgiEkle(0, 0, 2, 2);
  e.cizgiEkle(0, 0, 2, -2);
  ASSERT_TRUE(e.hizliKirp(y, 1, 0));
  yakin(nokta(e, y, 1), birim(-M_PI / 4), "eski son");
  const uint32_t yeni = e.geometriler().back().id;
  EXPECT_EQ(e.geometriBul(yeni)->tip, Yay);
  yakin(nokta(e, yeni, 0), birim(M_PI / 4), "yeni bas");
  yakin(nokta(e, yeni, 1), {0, 1}, "yeni son");

  // A pick on the circle outside the arc matches no piece: the whole arc goes.
  EskizVeri f;
  const uint32_t y2 = f.yayEkle(0, 0, 1, 3 * M_PI / 2, M_PI / 2);
  f.cizgiEkle(0, 0, 2, 0);
  ASSERT_TRUE(f.hizliKirp(y2, -1, 0));
  EXPECT_EQ(f.geometriBul(y2), nullptr);
}

TEST(EskizKirpma, Uzat) {
  struct Durum {
    const char* ad;
    V2 secim;
    bool basari;
    V2 bas, son;
  };
  // The line (2, 0)->(4, 0); a vertical line at x = 7, a circle about (10, 0) of radius 1 and an
  // arc of it that is absent near the line.
  const Durum tablo[] = {
      {"son yarisi", {3.5, 0}, true, {2, 0}, {7, 0}},
      {"tam orta sonu uzatir", {3, 0}, true, {2, 0}, {7, 0}},
      {"bas yarisi", {2.5, 0}, true, {-1, 0}, {4, 0}},
  };
  for (const Durum& t : tablo) {
    EskizVeri e;
    const uint32_t c = e.cizgiEkle(2, 0, 4, 0);
    e.cizgiEkle(7, -1, 7, 1);
    e.yayEkle(-2, 0, 1, M_PI / 2, 3 * M_PI / 2);  // its circle reaches x = -1 where the arc is absent
    const uint32_t p = e.noktaEkle(4, 0);
    const uint32_t q = e.noktaEkle(2, 0);
    const uint32_t sonda = e.kisitEkle(Cakisik, {c, p}, {1, 0}, 0);
    const uint32_t basta = e.kisitEkle(Cakisik, {c, q}, 0);
    e.kisitEkle(Mesafe, {c}, 2);
    EXPECT_EQ(e.uzat(c, t.secim.x, t.secim.y), t.basari) << t.ad;
    yakin(nokta(e, c, 0), t.bas, std::string(t.ad) + " bas");
    yakin(nokta(e, c, 1), t.son, std::string(t.ad) + " son");
    const bool sonUzadi = t.son.x != 4;
    EXPECT_EQ(e.kisitBul(sonda) == nullptr, sonUzadi) << t.ad;
    EXPECT_EQ(e.kisitBul(basta) == nullptr, !sonUzadi) << t.ad;
    // The length dimension went too; the moved end lies on the curve it reached.
    ASSERT_EQ(e.kisitSayisi(), 2u) << t.ad;
    EXPECT_EQ(e.kisitlar().back().tip, NoktaUzerinde) << t.ad;
    EXPECT_EQ(e.kisitlar().back().elemanlar[0], c) << t.ad;
    EXPECT_EQ(e.kisitlar().back().roller, std::vector<int>{sonUzadi ? Bitis : Baslangic}) << t.ad;
    e.coz();
    yakin(nokta(e, c, 1), t.son, std::string(t.ad) + " cozum sonrasi");
  }

  // A circle that only touches the line's extension stops it; nothing beyond gives false.
  EskizVeri e;
  const uint32_t c = e.cizgiEkle(0, 0, 1, 0);
  e.daireEkle(5, 1, 1);
  EXPECT_TRUE(e.uzat(c, 0.9, 0));
  yakin(nokta(e, c, 1), {5, 0}, "teget");
  EXPECT_FALSE(e.uzat(c, 0.1, 0));
  yakin(nokta(e, c, 0), {0, 0}, "degismedi");
  EXPECT_FALSE(e.uzat(e.daireEkle(0, 0, 1), 0, 0));
  EXPECT_FALSE(e.uzat(99, 0, 0));
}

TEST(EskizKirpma, Bol) {
  EskizVeri e;
  const uint32_t c = e.cizgiEkle(0, 0, 10, 0);
  const uint32_t p = e.noktaEkle(10, 0);
  const uint32_t sonda = e.kisitEkle(Cakisik, {c, p}, {1, 0}, 0);
  e.kisitEkle(Mesafe, {c}, 10);
  e.yapiAyarla(c, 1);
  const uint32_t yeni = e.bol(c, 4, 1);
  ASSERT_NE(yeni, 0u);
  yakin(nokta(e, c, 1), {4, 0}, "kesim");
  yakin(nokta(e, yeni, 0), {4, 0}, "yeni bas");
  yakin(nokta(e, yeni, 1), {10, 0}, "yeni son");
  EXPECT_EQ(e.geometriBul(yeni)->yapi, 1u);
  EXPECT_EQ(e.kisitBul(sonda)->elemanlar[0], yeni);
  // The length went; the pieces meet at the cut and stay on one line.
  ASSERT_EQ(e.kisitSayisi(), 3u);
  EXPECT_EQ(e.kisitlar()[1].tip, Cakisik);
  EXPECT_EQ(e.kisitlar()[1].elemanlar, (std::vector<uint32_t>{c, yeni}));
  EXPECT_EQ(e.kisitlar()[1].roller, (std::vector<int>{Bitis, Baslangic}));
  EXPECT_EQ(e.kisitlar()[2].tip, NoktaUzerinde);
  EXPECT_EQ(e.kisitlar()[2].elemanlar, (std::vector<uint32_t>{yeni, c}));

  // Beyond the end, the cut lies on the extension.
  const uint32_t ikinci = e.bol(yeni, 12, 0);
  yakin(nokta(e, ikinci, 0), {12, 0}, "uzanti");
  yakin(nokta(e, ikinci, 1), {10, 0}, "uzanti son");

  // Arcs: the new piece runs from the pick to the old end, counter-clockwise.
  struct Durum {
    double a0, a1, secim;
    bool basari;
  };
  for (const Durum& t : {Durum{3 * M_PI / 2, M_PI / 2, 0, true}, Durum{4, 5, 4.5, true},
                         Durum{0, M_PI / 2, M_PI, false}}) {
    EskizVeri f;
    const uint32_t y = f.yayEkle(1, 1, 2, t.a0, t.a1);
    const V2 s = V2{1, 1} + birim(t.secim) * 2;
    const uint32_t parca = f.bol(y, s.x, s.y);
    EXPECT_EQ(parca != 0, t.basari) << t.a0;
    if (!parca) {
      EXPECT_EQ(f.geometriSayisi(), 1u);
      continue;
    }
    yakin(nokta(f, y, 0), V2{1, 1} + birim(t.a0) * 2, "yay bas");
    yakin(nokta(f, y, 1), s, "yay kesim");
    yakin(nokta(f, parca, 0), s, "parca bas");
    yakin(nokta(f, parca, 1), V2{1, 1} + birim(t.a1) * 2, "parca son");
  }
  EXPECT_EQ(e.bol(e.daireEkle(0, 0, 1), 1, 0), 0u);
  EXPECT_EQ(e.bol(99, 0, 0), 0u);
}

TEST(EskizKirpma, Kapat) {
  EskizVeri e;
  const uint32_t y = e.yayEkle(0, 0, 2, 0, M_PI / 2);
  ASSERT_TRUE(e.kapat(y));
  const EskizGeometri& g = *e.geometriBul(y);
  EXPECT_DOUBLE_EQ(e.parametreOku(g.bitisAci), 2 * M_PI);
  yakin(nokta(e, y, 1), nokta(e, y, 0), "kapali");
  EXPECT_FALSE(e.kapat(y));  // already a full turn: nothing changes
  EXPECT_FALSE(e.kapat(e.cizgiEkle(0, 0, 1, 0)));
  EXPECT_FALSE(e.kapat(99));
}

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "eskiz_test_yardim.h"
#include "zerka/eskiz/eskiz_veri.h"

using namespace zerka::eskiz;

namespace {

// Kinds of the constraints in table order.
std::vector<uint32_t> kisitTipleri(const EskizVeri& e) {
  std::vector<uint32_t> t;
  for (const EskizKisit& k : e.kisitlar()) t.push_back(k.tip);
  return t;
}

}  // namespace

TEST(EskizSekiller, Dikdortgen) {
  EskizVeri e;
  const auto id = e.merkezliDikdortgenEkle(5, 2, 3, 1);
  ASSERT_EQ(id.size(), 7u);
  const V2 koseler[4][2] = {{{2, 1}, {8, 1}}, {{8, 1}, {8, 3}}, {{8, 3}, {2, 3}}, {{2, 3}, {2, 1}}};
  for (int i = 0; i < 4; ++i) {
    yakin(nokta(e, id[i], 0), koseler[i][0], "kenar bas " + std::to_string(i));
    yakin(nokta(e, id[i], 1), koseler[i][1], "kenar son " + std::to_string(i));
  }
  yakin(nokta(e, id[4], 0), {5, 2}, "merkez");
  EXPECT_EQ(e.geometriBul(id[4])->tip, Nokta);
  // The construction halves of the diagonal, from the centre to the top-right and bottom-left corner.
  yakin(nokta(e, id[5], 1), {8, 3}, "ust yari");
  yakin(nokta(e, id[6], 1), {2, 1}, "alt yari");
  for (int i = 4; i < 7; ++i) EXPECT_EQ(e.geometriBul(id[i])->yapi, 1u) << i;
  EXPECT_EQ(kisitTipleri(e), (std::vector<uint32_t>{Cakisik, Cakisik, Cakisik, Cakisik, Yatay, Yatay, Dikey,
                                                    Dikey, Cakisik, Cakisik, NoktaUzerinde, NoktaUzerinde,
                                                    NoktaUzerinde, NoktaUzerinde, Esit, Paralel}));
  EXPECT_EQ(e.kisitlar()[0].roller, (std::vector<int>{1, 0}));
  // No glyph stands over the centre: every constraint on it names a half first.
  for (const EskizKisit& k : e.kisitlar()) EXPECT_NE(k.elemanlar[0], id[4]);

  const CozumSonucu s = e.coz();
  EXPECT_EQ(s.durum, AzBelirli);
  EXPECT_EQ(s.dof, 4);  // the centre, the width and the height
  EXPECT_LT(s.artik, 1e-10);
}

// The rectangle keeps its centre point in the middle whatever holds it: the centre on the origin
// and the sizes changed, or a corner held and the sizes changed.
TEST(EskizSekiller, MerkezliDikdortgenMerkezindeKalir) {
  struct Durum {
    const char* ad;
    bool merkezSabit;  // else the top-right corner is held on the origin
    V2 merkez;         // where the centre ends for a 20 x 13 rectangle
  };
  for (const Durum& t :
       {Durum{"merkez orijinde", true, {0, 0}}, Durum{"kose orijinde", false, {-10, -6.5}}}) {
    EskizVeri e;
    const auto id = e.merkezliDikdortgenEkle(1.3, 0.7, 8, 5);  // 16 x 10, drawn off the origin
    if (t.merkezSabit)
      e.kisitEkle(Cakisik, {id[4]}, {Baslangic}, 0);
    else
      e.kisitEkle(Cakisik, {id[2]}, {Baslangic}, 0);
    const uint32_t en = e.kisitEkle(Mesafe, {id[0]}, 16);
    const uint32_t boy = e.kisitEkle(Mesafe, {id[3]}, 10);
    ASSERT_EQ(e.coz().durum, TamBelirli) << t.ad;
    ASSERT_EQ(e.olcuDegeriAyarla(en, 20).durum, TamBelirli) << t.ad;
    ASSERT_EQ(e.olcuDegeriAyarla(boy, 13).durum, TamBelirli) << t.ad;
    yakin(nokta(e, id[4], 0), t.merkez, std::string(t.ad) + " merkez");
    yakin(nokta(e, id[0], 0), t.merkez - V2{10, 6.5}, std::string(t.ad) + " sol alt");
    yakin(nokta(e, id[2], 0), t.merkez + V2{10, 6.5}, std::string(t.ad) + " sag ust");
  }
}

TEST(EskizSekiller, Slot) {
  struct Durum {
    double x1, y1, x2, y2, r;
  };
  for (const Durum& t : {Durum{0, 0, 10, 0, 2}, Durum{1, 1, 1, 6, 0.5}, Durum{3, 3, 3, 3, 1}}) {
    EskizVeri e;
    const auto id = e.slotEkle(t.x1, t.y1, t.x2, t.y2, t.r);
    ASSERT_EQ(id.size(), 4u);
    const uint32_t a1 = id[0], l1 = id[1], a2 = id[2], l2 = id[3];
    EXPECT_EQ(e.geometriBul(a1)->tip, Yay);
    EXPECT_EQ(e.geometriBul(l2)->tip, Cizgi);
    // The caps meet the lines: A1 from L1's start to L2's start, A2 from L2's end to L1's end.
    yakin(nokta(e, a1, 0), nokta(e, l1, 0), "A1 bas");
    yakin(nokta(e, a1, 1), nokta(e, l2, 0), "A1 son");
    yakin(nokta(e, a2, 0), nokta(e, l2, 1), "A2 bas");
    yakin(nokta(e, a2, 1), nokta(e, l1, 1), "A2 son");
    yakin(nokta(e, a1, 2), {t.x1, t.y1}, "A1 merkez");
    EXPECT_EQ(kisitTipleri(e),
              (std::vector<uint32_t>{Cakisik, Cakisik, Cakisik, Cakisik, Teget, Teget, Teget, Teget, Esit}));
    EXPECT_EQ(e.kisitlar()[1].roller, (std::vector<int>{0, 1}));  // L2's start on A1's end
    EXPECT_EQ(e.kisitlar()[5].roller, (std::vector<int>{0, 1}));
    if (t.x1 == t.x2 && t.y1 == t.y2) continue;  // zero-length lines carry no direction
    // Held without redundancy: free are the two centres and the radius.
    const CozumSonucu s = e.coz();
    EXPECT_EQ(s.durum, AzBelirli);
    EXPECT_EQ(s.dof, 5);
    EXPECT_LT(s.artik, 1e-10);
  }

  // A radius and a length then solve to a slot whose lines touch both caps; a further parallel
  // between the lines follows from the rest and is reported as redundant.
  EskizVeri e;
  const auto id = e.slotEkle(0, 0, 10, 0, 2);
  e.kisitEkle(Yaricap, {id[0]}, 3);
  const CozumSonucu s = e.coz();
  EXPECT_EQ(s.durum, AzBelirli);
  EXPECT_EQ(s.dof, 4);
  for (const uint32_t yay : {id[0], id[2]}) {
    const EskizGeometri* g = e.geometriBul(yay);
    EXPECT_NEAR(e.parametreOku(g->yaricap), 3, 1e-9);
    const V2 c = nokta(e, yay, 2);
    for (const uint32_t cizgi : {id[1], id[3]}) {
      const V2 a = nokta(e, cizgi, 0), b = nokta(e, cizgi, 1);
      const V2 d = b - a;
      EXPECT_NEAR(std::fabs(d.cross(c - a)) / d.uzunluk(), 3, 1e-9) << yay << " " << cizgi;
    }
  }
  yakin(nokta(e, id[0], 0), nokta(e, id[1], 0), "A1 bas cozumden sonra");
  e.kisitEkle(Paralel, {id[1], id[3]}, 0);
  EXPECT_EQ(e.coz().durum, AsiriBelirli);
}

TEST(EskizSekiller, EsMerkezliSlot) {
  // Equal centres: the x axis is the direction; the arcs are the left and right halves.
  EskizVeri e;
  const auto id = e.slotEkle(3, 3, 3, 3, 1);
  yakin(nokta(e, id[1], 0), {3, 4}, "L1");
  yakin(nokta(e, id[3], 1), {3, 2}, "L2");
  yakin(nokta(e, id[0], 0), {3, 4}, "sol yarim bas");  // the first arc runs through (2, 3)
  EXPECT_NEAR(e.parametreOku(e.geometriBul(id[0])->baslangicAci), M_PI / 2, 1e-12);
}

TEST(EskizSekiller, Cokgen) {
  struct Durum {
    int istenen, kenar;
    uint32_t durum;
    int dof;
  };
  for (const Durum& t : {Durum{2, 3, AzBelirli, 4}, Durum{3, 3, AzBelirli, 4}, Durum{6, 6, AzBelirli, 4},
                         Durum{50, 50, AzBelirli, 4}}) {
    EskizVeri e;
    const auto id = e.cokgenEkle(1, 2, 5, t.istenen);
    ASSERT_EQ(id.size(), static_cast<size_t>(t.kenar + 1)) << t.istenen;
    const uint32_t daire = id.back();
    EXPECT_EQ(e.geometriBul(daire)->tip, Daire);
    EXPECT_EQ(e.geometriBul(daire)->yapi, 1u);
    yakin(nokta(e, id[0], 0), {1, -3}, "ilk kose alt");
    for (int i = 0; i < t.kenar; ++i) {
      const V2 k = nokta(e, id[i], 0);
      EXPECT_NEAR(std::hypot(k.x - 1, k.y - 2), 5.0, 1e-12);
      yakin(nokta(e, id[i], 1), nokta(e, id[(i + 1) % t.kenar], 0), "kapali");
    }
    size_t cakisik = 0, esit = 0, uzerinde = 0;
    for (const EskizKisit& k : e.kisitlar()) {
      cakisik += k.tip == Cakisik;
      esit += k.tip == Esit;
      uzerinde += k.tip == NoktaUzerinde;
    }
    EXPECT_EQ(cakisik, static_cast<size_t>(t.kenar));
    EXPECT_EQ(esit, static_cast<size_t>(t.kenar - 1));
    EXPECT_EQ(uzerinde, static_cast<size_t>(t.kenar));
    const CozumSonucu s = e.coz();
    EXPECT_EQ(s.durum, t.durum) << t.kenar;
    EXPECT_EQ(s.dof, t.dof) << t.kenar;
  }
}

TEST(EskizSekiller, UcNoktaDaireVeYay) {
  EskizVeri e;
  const uint32_t d = e.ucNoktaDaireEkle({1, 0}, {0, 1}, {-1, 0});
  yakin(nokta(e, d, 2), {0, 0}, "merkez");
  EXPECT_NEAR(e.parametreOku(e.geometriBul(d)->yaricap), 1.0, 1e-12);

  struct Durum {
    V2 p1, p2, p3;
    double a0, a1;  // expected angles, counter-clockwise
  };
  const Durum tablo[] = {
      {{1, 0}, {-1, 0}, {0, 1}, 0, M_PI},           // the third point on the way: kept
      {{1, 0}, {-1, 0}, {0, -1}, M_PI, 0},          // the third point below: ends swap
      {{0, 1}, {1, 0}, {-1, 0}, M_PI / 2, 0},       // long way round through (-1, 0)
  };
  for (const Durum& t : tablo) {
    const uint32_t y = e.ucNoktaYayEkle(t.p1, t.p2, t.p3);
    const EskizGeometri& g = *e.geometriBul(y);
    EXPECT_NEAR(std::fabs(std::remainder(e.parametreOku(g.baslangicAci) - t.a0, 2 * M_PI)), 0, 1e-12);
    EXPECT_NEAR(std::fabs(std::remainder(e.parametreOku(g.bitisAci) - t.a1, 2 * M_PI)), 0, 1e-12);
    // The third point lies inside the counter-clockwise span.
    const double a0 = e.parametreOku(g.baslangicAci);
    const double s3 = aciNormalle(std::atan2(t.p3.y, t.p3.x), a0) - a0;
    EXPECT_LT(s3, yayAcikligi(a0, e.parametreOku(g.bitisAci)));
  }

  const size_t once = e.geometriSayisi();
  for (bool yay : {false, true}) {
    try {
      yay ? e.ucNoktaYayEkle({0, 0}, {1, 1}, {2, 2}) : e.ucNoktaDaireEkle({0, 0}, {1, 1}, {2, 2});
      ADD_FAILURE() << "dogrusal noktalar kabul edildi";
    } catch (const std::invalid_argument& h) {
      EXPECT_STREQ(h.what(), yay ? "Noktalar doğrusal — yay yok" : "Noktalar doğrusal — çember yok");
    }
  }
  EXPECT_EQ(e.geometriSayisi(), once);
}

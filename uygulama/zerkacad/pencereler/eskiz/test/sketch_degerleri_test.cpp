// The typed values of the sketch tools: reading them, completing a drawing tool, applying an edit
// tool, each as the toolbar applies it and the 3D view previews it.
#include "zerka/pencereler/eskiz/sketch_degerleri.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>

#include "zerka/baglam/sketch_durumu.h"
#include "zerka/eskiz/eskiz_veri.h"

namespace zerka {
namespace {

// Checks how the text typed for a sketch tool becomes geometry, from reading one field, through
// completing a drawing tool, to applying an edit tool. The tests write into the same 32-byte text
// fields the state holds, using a helper that cuts longer text and keeps the terminator. The
// drawing cases build a fresh state per row and compare the points returned. The edit cases share
// a fixture with two lines meeting at the origin and apply each tool to a copy of the sketch, so
// one case does not disturb the next.
void yaz(char (*t)[32], int i, const char* metin) { std::snprintf(t[i], 32, "%s", metin); }

TEST(SketchDegerleri, SayilarHerYerdeAyniOkunur) {
  struct Durum {
    const char* metin;
    double beklenen;
  };
  // An empty field yields the caller's fallback, here 7.0, while text with no leading number reads
  // as 0 and not as the fallback. Trailing text such as a unit is ignored.
  const Durum durumlar[] = {{"", 7.0},        {"2.5", 2.5},  {"2,5", 2.5}, {" 3", 3.0},    {"+4", 4.0},
                            {"-1.25", -1.25}, {"1e3", 1000}, {"abc", 0.0}, {"12mm", 12.0}, {".5", 0.5}};
  for (const Durum& d : durumlar) {
    char t[4][32] = {};
    yaz(t, 1, d.metin);
    EXPECT_EQ(degerOku(t, 1, 7.0), d.beklenen) << d.metin;
  }
  // The locale's decimal mark does not change the reading.
  char t[4][32] = {};
  yaz(t, 0, "0.75");
  const char* onceki = std::setlocale(LC_NUMERIC, nullptr);
  // The name is copied because a later setlocale call may overwrite the string it returned.
  const std::string eski = onceki ? onceki : "C";
  // When neither locale is installed the check is skipped, so the test then passes without it.
  if (std::setlocale(LC_NUMERIC, "tr_TR.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
    EXPECT_EQ(degerOku(t, 0, 0.0), 0.75);
  }
  std::setlocale(LC_NUMERIC, eski.c_str());
}

// One drawing case: the points already clicked, the two typed fields, the pointer (cx, cy) if
// there is one, and the points expected to complete the tool.
struct CizimDurumu {
  const char* arac;
  std::vector<std::pair<double, double>> noktalar;
  const char* a0;
  const char* a1;
  bool imlecVar;
  double cx, cy;
  std::vector<std::pair<double, double>> beklenen;
};

TEST(SketchDegerleri, CizimAraciDegerlerleTamamlanir) {
  const double k2 = std::sqrt(2.0) / 2.0;
  // The pointer supplies what is left empty, and the side. From (1,1) with the pointer at (4,5)
  // the empty length is hypot(3,4) = 5. The 4 by 3 rectangle from (2,2) grows towards (-5,-5), so
  // its corner is (-2,-1). For daire3 the half chord is 3 and R is 5, so the centre lies 4 off the
  // chord and the far point at 4 + 5 = 9, on the pointer's side.
  const CizimDurumu durumlar[] = {
      {"cizgi", {{0, 0}}, "10", "90", true, 7, -3, {{0, 10}}},
      {"cizgi", {{1, 1}}, "", "45", true, 4, 5, {{1 + 5 * k2, 1 + 5 * k2}}},
      {"cizgi", {{1, 1}}, "0", "", false, 0, 0, {{2, 1}}},
      {"dikdortgen", {{2, 2}}, "4", "3", true, -5, -5, {{-2, -1}}},
      {"dikdortgen", {{0, 0}}, "4", "", true, 1, 6, {{4, 6}}},
      {"merkezliDikdortgen", {{0, 0}}, "4", "2", true, -1, 1, {{-2, 1}}},
      {"daire", {{1, 1}}, "2.5", "", true, 9, 9, {{3.5, 1}}},
      {"cokgen", {{0, 0}}, "3", "", false, 0, 0, {{3, 0}}},
      {"elips", {{0, 0}}, "4", "2", true, 0, 5, {{0, 4}, {-2, 0}}},
      {"elips", {{0, 0}, {4, 0}}, "", "1", true, 9, 9, {{0, 1}}},
      {"slot", {{0, 0}}, "6", "1", false, 0, 0, {{6, 0}, {6, 1}}},
      {"daire3", {{-3, 0}, {3, 0}}, "5", "", true, 0, -1, {{0, -9}}},
      {"yay3", {{-3, 0}, {3, 0}}, "5", "", true, 0, 2, {{0, 9}}},
      {"nokta", {{0, 0}}, "1", "", true, 0, 0, {}},
  };
  for (const CizimDurumu& d : durumlar) {
    SketchDurumu s;
    s.arac = d.arac;
    s.noktalar = d.noktalar;
    yaz(s.cizimDegerleri, 0, d.a0);
    yaz(s.cizimDegerleri, 1, d.a1);
    const CizimTamamlama c = cizimTamamla(s, d.imlecVar, d.cx, d.cy);
    EXPECT_EQ(c.hata, nullptr) << d.arac;
    // Stops here on a size mismatch, since the loop below indexes both lists.
    ASSERT_EQ(c.noktalar.size(), d.beklenen.size()) << d.arac;
    for (size_t i = 0; i < c.noktalar.size(); ++i) {
      EXPECT_NEAR(c.noktalar[i].first, d.beklenen[i].first, 1e-9) << d.arac << " " << i;
      EXPECT_NEAR(c.noktalar[i].second, d.beklenen[i].second, 1e-9) << d.arac << " " << i;
    }
  }
  // A radius shorter than half the chord makes no circle.
  SketchDurumu s;
  s.arac = "daire3";
  s.noktalar = {{-3, 0}, {3, 0}};
  yaz(s.cizimDegerleri, 0, "2");
  EXPECT_NE(cizimTamamla(s, false, 0, 0).hata, nullptr);
}

class Duzenleme : public ::testing::Test {
 protected:
  eskiz::EskizVeri e;
  SketchDurumu s;
  uint32_t yatay = 0, dikey = 0;
  void SetUp() override {
    yatay = e.cizgiEkle(0, 0, 10, 0);
    dikey = e.cizgiEkle(0, 0, 0, 10);
    s.seciliGeometriler = {yatay, dikey};
    s.adim = 1;
  }
};

TEST_F(Duzenleme, KoseVePahBosAlandaBirleUygulanir) {
  s.arac = "fillet";
  EXPECT_TRUE(duzenlemeHazir(s));
  // Ids survive the copy, so yatay still finds its line in it.
  eskiz::EskizVeri kopya = e;
  const DuzenlemeSonucu r = duzenlemeUygula(s, kopya);
  ASSERT_TRUE(r.uygulandi) << r.mesaj;
  // The two trimmed lines come first and the new arc last.
  ASSERT_EQ(r.degisenler.size(), 3u);
  const eskiz::EskizGeometri* yay = kopya.geometriBul(r.degisenler[2]);
  ASSERT_NE(yay, nullptr);
  EXPECT_NEAR(kopya.parametreOku(yay->yaricap), 1.0, 1e-9);  // the empty field is R 1, as applied
  // At a right angle the tangent point lies R from the corner, so the line's start moves from 0 to
  // 1.
  EXPECT_NEAR(kopya.noktaX(yatay, 0), 1.0, 1e-9);

  // Chamfer with a typed distance.
  s.arac = "pah";
  yaz(s.degerMetinleri, 0, "2");
  eskiz::EskizVeri p = e;
  ASSERT_TRUE(duzenlemeUygula(s, p).uygulandi);
  EXPECT_NEAR(p.noktaX(yatay, 0), 2.0, 1e-9);

  // Parallel lines make no corner: nothing applied, the reason told.
  const uint32_t paralel = e.cizgiEkle(0, 5, 10, 5);
  s.arac = "fillet";
  s.seciliGeometriler = {yatay, paralel};
  // Copied after the parallel line was added, so the selected id exists in it.
  eskiz::EskizVeri q = e;
  const DuzenlemeSonucu h = duzenlemeUygula(s, q);
  EXPECT_FALSE(h.uygulandi);
  EXPECT_FALSE(h.mesaj.empty());
  EXPECT_EQ(q.geometriSayisi(), e.geometriSayisi());
}

TEST_F(Duzenleme, TasimaAraclariDegerVeKopyaOkur) {
  s.seciliGeometriler = {yatay};
  struct Durum {
    const char* arac;
    const char* d0;
    const char* d1;
    const char* d2;
    size_t geometri;  // count afterwards
    double x, y;      // the original line's end point afterwards
  };
  // The sketch starts with two lines, so a count of 2 means the original itself moved. Copies
  // "2.9" is cut to 2, giving 4 with the original left in place, and "-1" counts as no copies.
  // Empty fields turn by 90 degrees and scale by 2.
  const Durum durumlar[] = {
      {"otele", "1", "2", "", 2, 11, 2},   {"otele", "1", "0", "2.9", 4, 10, 0},
      {"otele", "1", "0", "-1", 2, 11, 0}, {"dondur", "", "", "", 2, 0, 10},
      {"olcekle", "", "", "", 2, 20, 0},   {"olcekle", "0.5", "1", "", 3, 10, 0},
      {"ofset", "", "", "", 3, 10, 0},
  };
  for (const Durum& d : durumlar) {
    eskiz::EskizVeri k = e;
    s.arac = d.arac;
    // All three fields are rewritten for each row, so no text carries over from the one before.
    yaz(s.degerMetinleri, 0, d.d0);
    yaz(s.degerMetinleri, 1, d.d1);
    yaz(s.degerMetinleri, 2, d.d2);
    const DuzenlemeSonucu r = duzenlemeUygula(s, k);
    ASSERT_TRUE(r.uygulandi) << d.arac << ": " << r.mesaj;
    EXPECT_EQ(k.geometriSayisi(), d.geometri) << d.arac << " " << d.d2;
    EXPECT_NEAR(k.noktaX(yatay, 1), d.x, 1e-9) << d.arac;
    EXPECT_NEAR(k.noktaY(yatay, 1), d.y, 1e-9) << d.arac;
    EXPECT_FALSE(r.degisenler.empty());
  }
  // A zero move changes nothing and says so; an empty selection likewise.
  s.arac = "otele";
  yaz(s.degerMetinleri, 0, "");
  yaz(s.degerMetinleri, 1, "");
  yaz(s.degerMetinleri, 2, "");
  EXPECT_FALSE(duzenlemeUygula(s, e).uygulandi);
  // No geometry has this id, so a selection holding only unknown ids counts as empty.
  s.seciliGeometriler = {999};
  EXPECT_EQ(duzenlemeUygula(s, e).mesaj, "Önce eleman seç");
}

}  // namespace
}  // namespace zerka

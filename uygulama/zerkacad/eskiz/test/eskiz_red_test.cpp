// Edits with values that make no geometry are refused with a message and change nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "eskiz_test_yardim.h"
#include "zerka/eskiz/eskiz_veri.h"

using namespace zerka::eskiz;

namespace {

// Every stored byte that defines the sketch: parameters, geometry records, constraint records and
// the id counters (seen through the ids the next additions get).
void ayniMi(EskizVeri a, EskizVeri b, const std::string& ne) {
  // The sizes must match first, since the memcmp below reads a's byte count from both vectors. A
  // failed ASSERT leaves only this helper; the caller goes on with its next row.
  ASSERT_EQ(a.parametreler().size(), b.parametreler().size()) << ne;
  // Comparing bytes is stricter than ==: 0.0 and -0.0 differ, while a NaN equals its own bit
  // pattern.
  EXPECT_EQ(
      std::memcmp(a.parametreler().data(), b.parametreler().data(), a.parametreler().size() * sizeof(double)),
      0)
      << ne;
  ASSERT_EQ(a.geometriSayisi(), b.geometriSayisi()) << ne;
  for (size_t i = 0; i < a.geometriSayisi(); ++i) {
    const EskizGeometri &g = a.geometriler()[i], &h = b.geometriler()[i];
    // The radius and angle members are handles that parametreOku resolves, so this checks where
    // the values are stored; the values themselves were compared above.
    EXPECT_TRUE(g.id == h.id && g.tip == h.tip && g.yapi == h.yapi && g.baslangic.x == h.baslangic.x &&
                g.bitis.x == h.bitis.x && g.merkez.x == h.merkez.x && g.yaricap == h.yaricap &&
                g.baslangicAci == h.baslangicAci && g.bitisAci == h.bitisAci)
        << ne << " geometri " << i;
  }
  ASSERT_EQ(a.kisitSayisi(), b.kisitSayisi()) << ne;
  for (size_t i = 0; i < a.kisitSayisi(); ++i) {
    const EskizKisit &k = a.kisitlar()[i], &l = b.kisitlar()[i];
    EXPECT_TRUE(k.id == l.id && k.tip == l.tip && k.elemanlar == l.elemanlar && k.roller == l.roller &&
                k.deger == l.deger && k.surucu == l.surucu)
        << ne << " kisit " << i;
  }
  // These additions change both sketches, so they come last and work on the by-value parameters,
  // leaving the caller's sketches as they were.
  EXPECT_EQ(a.noktaEkle(0, 0), b.noktaEkle(0, 0)) << ne;
  // Geometry 1 has to exist in both sketches, because a constraint on a missing id throws.
  EXPECT_EQ(a.kisitEkle(Yatay, {1}, 0), b.kisitEkle(Yatay, {1}, 0)) << ne;
}

}  // namespace

TEST(EskizRed, BozukDegerlerReddedilirEskizDegismez) {
  // Two lines meeting at the origin (10 long each), a circle and one constraint.
  EskizVeri taban;
  // Ids count up from 1, so a, b and d are 1, 2 and 3, and the ids 7 and 99 used below are free.
  // No Cakisik joins a and b; their corner exists only through equal coordinates.
  const uint32_t a = taban.cizgiEkle(0, 0, 10, 0);
  const uint32_t b = taban.cizgiEkle(0, 0, 0, 10);
  const uint32_t d = taban.daireEkle(20, 0, 3);
  taban.kisitEkle(Yatay, {a}, 0);
  // NaN fails every ordered comparison, so a plain "r <= 0" test would let it through.
  const double nan = std::numeric_limits<double>::quiet_NaN();

  struct Durum {
    const char* ad;
    std::function<uint32_t(EskizVeri&)> islem;
    const char* mesaj;  // nullptr: refused by returning 0
  };
  // At a right angle a fillet of radius r takes r off each line: 10 uses up the whole line and is
  // refused like 12, while 9.99 leaves 0.01.
  const Durum tablo[] = {
      {"fillet -1", [&](EskizVeri& e) { return e.fillet(a, b, -1); }, "Köşe yarıçapı sıfırdan büyük olmalı"},
      {"fillet 0", [&](EskizVeri& e) { return e.fillet(a, b, 0); }, "Köşe yarıçapı sıfırdan büyük olmalı"},
      {"fillet NaN", [&](EskizVeri& e) { return e.fillet(a, b, nan); },
       "Köşe yarıçapı sıfırdan büyük olmalı"},
      {"fillet cizgiden buyuk", [&](EskizVeri& e) { return e.fillet(a, b, 12); },
       "Köşe yarıçapı çizgilere sığmıyor"},
      {"fillet cizgi boyu", [&](EskizVeri& e) { return e.fillet(a, b, 10); },
       "Köşe yarıçapı çizgilere sığmıyor"},
      {"pah -2", [&](EskizVeri& e) { return e.pah(a, b, -2); }, "Pah mesafesi sıfırdan büyük olmalı"},
      {"pah 0", [&](EskizVeri& e) { return e.pah(a, b, 0); }, "Pah mesafesi sıfırdan büyük olmalı"},
      {"pah cizgiden buyuk", [&](EskizVeri& e) { return e.pah(a, b, 11); },
       "Pah mesafesi çizgilere sığmıyor"},
      {"olcek 0",
       [&](EskizVeri& e) {
         return static_cast<uint32_t>(e.olcekle({a, d}, 0, 0, 0, 0).size());
       },
       "Ölçek oranı sıfır olamaz"},
      {"olcek 0 kopya",
       [&](EskizVeri& e) { return static_cast<uint32_t>(e.olcekle({a}, 1, 1, 0, 2).size()); },
       "Ölçek oranı sıfır olamaz"},
      {"yaricap -2", [&](EskizVeri& e) { return e.kisitEkle(Yaricap, {d}, -2); },
       "Yarıçap sıfırdan büyük olmalı"},
      {"yaricap 0", [&](EskizVeri& e) { return e.kisitEkle(Yaricap, {d}, 0); },
       "Yarıçap sıfırdan büyük olmalı"},
      {"cap -6", [&](EskizVeri& e) { return e.kisitEkle(Cap, {d}, -6); }, "Çap sıfırdan büyük olmalı"},
      {"mesafe NaN", [&](EskizVeri& e) { return e.kisitEkle(Mesafe, {a}, nan); },
       "Kısıt değeri sayı değil: Mesafe"},
      {"olmayan geometri", [&](EskizVeri& e) { return e.kisitEkle(Yatay, {99}, 0); },
       "Kısıt olmayan bir geometriyi gösteriyor (id 99)"},
      {"olmayan ikinci",
       [&](EskizVeri& e) {
         // The first element exists, so the refusal depends on checking the later ones too.
         return e.kisitEkle(Cakisik, {a, 7}, {1, 0}, 0);
       },
       "Kısıt olmayan bir geometriyi gösteriyor (id 7)"},
      {"bol bitis ucu", [&](EskizVeri& e) { return e.bol(a, 10, 0); }, nullptr},
      {"bol baslangic ucu", [&](EskizVeri& e) { return e.bol(a, 0, 0.5); }, nullptr},
  };
  for (const Durum& t : tablo) {
    // A fresh copy for each row keeps an edit that slipped through from affecting the next one.
    EskizVeri e = taban;
    if (t.mesaj) {
      try {
        t.islem(e);
        // Reached only when nothing was thrown. The failure is non-fatal, so the comparison with
        // taban still runs.
        ADD_FAILURE() << t.ad << ": kabul edildi";
      } catch (const std::invalid_argument& h) {
        EXPECT_STREQ(h.what(), t.mesaj) << t.ad;
      }
    } else {
      // Both picks land on an end of the line, (0, 0.5) by projection, so one piece would have no
      // length.
      EXPECT_EQ(t.islem(e), 0u) << t.ad;
    }
    ayniMi(e, taban, t.ad);
  }

  // The same edits with sound values go through.
  EskizVeri e = taban;
  EXPECT_NE(e.fillet(a, b, 9.99), 0u);
  // The fillet above has already changed e, so these edits each start from a temporary copy of
  // taban.
  EXPECT_NE(EskizVeri(taban).pah(a, b, 9.99), 0u);
  EXPECT_NE(EskizVeri(taban).bol(a, 9.99, 0), 0u);
  EXPECT_NE(EskizVeri(taban).kisitEkle(Yaricap, {d}, 2), 0u);
  // A negative ratio is accepted; only zero is refused.
  EXPECT_EQ(EskizVeri(taban).olcekle({a}, 0, 0, -1, 1).size(), 1u);
}

// A constraint on geometry deleted afterwards goes with it; the solve never sees a missing id.
TEST(EskizRed, SilinenGeometrininKisitlariGider) {
  EskizVeri e;
  const uint32_t a = e.cizgiEkle(0, 0, 10, 0);
  const uint32_t b = e.cizgiEkle(0, 1, 10, 3);
  // The lines are not parallel yet: b rises 2 over 10.
  e.kisitEkle(Paralel, {a, b}, 0);
  e.geometriSil(b);
  EXPECT_EQ(e.kisitSayisi(), 0u);
  e.coz();
  EXPECT_EQ(e.durum(), AzBelirli);
  // Two free ends with two coordinates each give 4; a leftover Paralel would have no second line
  // to refer to.
  EXPECT_EQ(e.dof(), 4);
}

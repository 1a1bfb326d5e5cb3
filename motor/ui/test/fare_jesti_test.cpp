/*
 * Feeds the mouse gesture recogniser synthetic input frames and checks which gestures it reports,
 * then checks hover notifications and the suggestion menu built from a gesture. A test edits the
 * input held in the driver and steps frames. The recogniser calls back into the driver, which
 * appends each gesture to a list that the test compares in order. Input persists between frames,
 * so a button stays down until the test clears it, and time passes only through stepped frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "zerka/ui/fare_jesti.h"
#include "zerka/ui/oneri_menusu.h"

namespace zerka::girdi {
namespace {

// Drives the recogniser frame by frame at 60 fps and records every gesture.
struct Surucu {
  FareJestAlgilayici a;
  std::vector<FareJesti> jestler;
  FareKareGirdisi g;
  Surucu() {
    // The callback captures this, so a driver must stay where it was constructed: a copy or move
    // would leave the callback writing to the old object.
    a.dinle([this](const FareJesti& j) { jestler.push_back(j); });
    g.dt = 1.0f / 60.0f;
  }
  void kare(int n = 1) {
    for (int i = 0; i < n; ++i) {
      a.kareIsle(g);
      // A wheel value lasts one frame, while buttons and position carry over; without the reset,
      // one scroll would be reported again on later frames.
      g.tekerlek = 0.0f;
    }
  }
  // Press and release of one button at the current position, `sure` seconds apart.
  void tikla(bool FareKareGirdisi::*dugme, float sure = 0.1f) {
    // The default 0.1 s gives 1 + 6 = 7 frames down, then one frame up in which the release is
    // seen.
    g.*dugme = true;
    kare(1 + static_cast<int>(sure * 60.0f));
    g.*dugme = false;
    kare();
  }
  std::vector<int> turler() const {
    std::vector<int> t;
    for (const FareJesti& j : jestler) t.push_back(j.tur);
    return t;
  }
};

using Turler = std::vector<int>;

TEST(FareJesti, TekCiftVeUcuncuTik) {
  Surucu s;
  s.tikla(&FareKareGirdisi::sol);
  s.kare(3);
  s.tikla(&FareKareGirdisi::sol);
  s.kare(3);
  s.tikla(&FareKareGirdisi::sol);
  // The second click is reported as a double click in place of a single one, and the third starts
  // a new count.
  EXPECT_EQ(s.turler(), (Turler{Tik, CiftTik, Tik}));
  EXPECT_EQ(s.jestler[1].dugme, 1);

  // Too slow, another button, or too far away: two single clicks.
  struct Durum {
    float bekleme;
    float kayma;
    bool digerDugme;
  };
  // The waits are 24 frames and 3 frames. Three frames is the gap that made a double click above,
  // so in the last two rows only the distance or the button can prevent it.
  for (const Durum& d : {Durum{0.4f, 0.0f, false}, Durum{0.05f, 6.0f, false}, Durum{0.05f, 0.0f, true}}) {
    Surucu t;
    t.tikla(&FareKareGirdisi::sol);
    t.kare(static_cast<int>(d.bekleme * 60.0f));
    t.g.konum.x += d.kayma;
    t.tikla(d.digerDugme ? &FareKareGirdisi::sag : &FareKareGirdisi::sol);
    EXPECT_EQ(t.turler(), (Turler{Tik, Tik})) << d.bekleme << " " << d.kayma;
  }
}

TEST(FareJesti, SuruklemeEsigiEsitlikDahil) {
  Surucu s;
  s.g.sol = true;
  s.kare();
  s.g.konum = {5.9f, 0.0f};
  s.kare();
  EXPECT_TRUE(s.jestler.empty());
  s.g.konum = {6.0f, 0.0f};
  s.kare();
  s.g.sol = false;
  s.kare();
  EXPECT_EQ(s.turler(), (Turler{SurukleBasla, SurukleBitir}));
}

TEST(FareJesti, UzunBasmaSonraSurukleme) {
  Surucu s;
  s.g.sag = true;
  s.g.hover = {3, 7, 2};
  s.kare(26);  // 0.433 s
  EXPECT_TRUE(s.jestler.empty());
  s.kare(2);  // past 0.45 s
  ASSERT_EQ(s.turler(), (Turler{UzunBasma}));
  EXPECT_EQ(s.jestler[0].dugme, 3);
  EXPECT_EQ(s.jestler[0].hover, (HoverBilgi{3, 7, 2}));
  // A long press already reported does not stop the same hold from turning into a drag.
  s.g.konum = {0.0f, 6.0f};
  s.kare();
  s.g.sag = false;
  s.kare();
  EXPECT_EQ(s.turler(), (Turler{UzunBasma, SurukleBasla, SurukleBitir}));

  // A plain long press ends without a click.
  Surucu t;
  t.tikla(&FareKareGirdisi::sol, 0.5f);
  EXPECT_EQ(t.turler(), (Turler{UzunBasma}));
}

TEST(FareJesti, AkorPenceresiVeSureleri) {
  // A second press one or two frames later forms a chord; three frames later it does not.
  for (int ara : {1, 2, 3}) {
    Surucu s;
    s.g.sol = true;
    s.kare(ara);
    s.g.sag = true;
    s.kare(3);
    // Both buttons go up in the same frame, after too short a hold for AkorBasili.
    s.g.sol = s.g.sag = false;
    s.kare();
    if (ara <= 2) {
      ASSERT_EQ(s.turler(), (Turler{AkorKisa})) << ara;
      // The button pressed first is dugme and the one that joined is dugme2; the held chord below
      // presses them in reverse and expects 3, then 1.
      EXPECT_EQ(s.jestler[0].dugme, 1);
      EXPECT_EQ(s.jestler[0].dugme2, 3);
    } else {
      EXPECT_TRUE(s.jestler.empty()) << "no chord, and both presses marked: no clicks";
    }
  }
  // Held for the hold time: one AkorBasili, no AkorKisa on release.
  Surucu s;
  s.g.sag = true;
  s.kare();
  s.g.sol = true;
  // 30 frames are 0.5 s with both buttons down.
  s.kare(30);
  s.g.sag = s.g.sol = false;
  s.kare();
  ASSERT_EQ(s.turler(), (Turler{AkorBasili}));
  EXPECT_EQ(s.jestler[0].dugme, 3);
  EXPECT_EQ(s.jestler[0].dugme2, 1);
}

TEST(FareJesti, EngelVeGecersizSure) {
  Surucu s;
  s.g.engel = true;
  // Blocked input must drop the scroll as well as the click. The single Tekerlek expected below
  // also shows that nothing blocked is delivered late.
  s.g.tekerlek = 1.0f;
  s.tikla(&FareKareGirdisi::sol);
  EXPECT_TRUE(s.jestler.empty());
  s.g.engel = false;
  // A NaN wheel value is still expected to count as a scroll.
  s.g.tekerlek = std::numeric_limits<float>::quiet_NaN();
  s.kare();
  ASSERT_EQ(s.turler(), (Turler{Tekerlek}));
  EXPECT_EQ(s.jestler[0].dugme, 4);

  // Zero, negative and NaN frame times advance no timer: no long press however long.
  for (float dt : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    Surucu t;
    t.g.dt = dt;
    t.g.sol = true;
    // At the normal frame time 200 frames would be 3.3 s, far past the 0.45 s long press.
    t.kare(200);
    EXPECT_TRUE(t.jestler.empty()) << dt;
  }
}

TEST(HoverDurumu, YalnizDegisinceBildirir) {
  HoverDurumu h;
  std::vector<std::pair<HoverBilgi, HoverBilgi>> cagrilar;
  h.dinle([&](const HoverBilgi& y, const HoverBilgi& e) { cagrilar.push_back({y, e}); });
  // A fresh state already equals the default value, so setting it is no change.
  h.ayarla({});
  EXPECT_TRUE(cagrilar.empty());
  h.ayarla({3, 5, 1});
  h.ayarla({3, 5, 1});
  h.ayarla({3, 5, 2});  // another face of the same body
  ASSERT_EQ(cagrilar.size(), 2u);
  // The listener receives the new value first and the previous one second.
  EXPECT_EQ(cagrilar[1].first, (HoverBilgi{3, 5, 2}));
  EXPECT_EQ(cagrilar[1].second, (HoverBilgi{3, 5, 1}));
  // With 1 as the first argument, a second argument of 0 turns the result from 3 into 0.
  EXPECT_EQ(turdenOneriTuru(1, 0), 0);
  EXPECT_EQ(turdenOneriTuru(1, 9), 3);
  EXPECT_EQ(turdenOneriTuru(2, 9), 2);
  EXPECT_EQ(turdenOneriTuru(3, 9), 1);
  EXPECT_EQ(turdenOneriTuru(0, 9), 4);
}

TEST(JestOnerileri, JesteVeTezgahaGore) {
  auto jest = [](uint8_t tur, uint8_t d1, uint8_t d2, uint8_t hover) {
    FareJesti j;
    j.tur = tur;
    j.dugme = d1;
    j.dugme2 = d2;
    j.hover.tur = hover;
    return j;
  };
  struct Satir {
    FareJesti j;
    const char* tezgah;
    size_t adet;
  };
  // Menus come from a short chord of buttons 1 and 3, or from a click or long press of button 3.
  // The rows expecting 0 cover other buttons, a held chord, the wheel and an unlisted hover kind.
  const Satir tablo[] = {
      {jest(AkorKisa, 3, 1, 3), "part", 6},  {jest(AkorKisa, 1, 3, 3), "cam", 5},
      {jest(Tik, 3, 0, 3), "gsd", 4},        {jest(Tik, 3, 0, 2), "part", 3},
      {jest(UzunBasma, 3, 0, 1), "part", 1}, {jest(Tik, 3, 0, 4), "cam", 6},
      {jest(Tik, 1, 0, 3), "part", 0},       {jest(Tik, 2, 0, 3), "part", 0},
      {jest(AkorBasili, 1, 3, 3), "part", 0}, {jest(AkorKisa, 1, 2, 3), "part", 0},
      {jest(Tekerlek, 4, 0, 3), "part", 0},  {jest(Tik, 3, 0, 9), "part", 0},
  };
  for (const Satir& s : tablo) {
    const OneriMenusu m = jestOnerileri(s.j, s.tezgah);
    // The casts make a failure message show numbers, since an 8-bit integer would be streamed as a
    // character.
    EXPECT_EQ(m.ogeler.size(), s.adet) << int(s.j.tur) << " " << s.tezgah << " " << int(s.j.hover.tur);
    EXPECT_EQ(m.doluMu(), s.adet > 0);
    EXPECT_EQ(m.gecerli, s.adet > 0);
  }
  const OneriMenusu eskiz = jestOnerileri(jest(Tik, 3, 0, 0), "sketcher");
  ASSERT_EQ(eskiz.ogeler.size(), 2u);
  // The first entry has no command of its own and only opens its three children.
  EXPECT_EQ(eskiz.ogeler[0].komut, "");
  EXPECT_EQ(eskiz.ogeler[0].alt.size(), 3u);
  EXPECT_EQ(eskiz.ogeler[1].komut, "kisit");
  EXPECT_EQ(jestOnerileri(jest(AkorKisa, 3, 1, 3), "cam").ogeler.back().komut, "cam_kontur");
}

}  // namespace
}  // namespace zerka::girdi

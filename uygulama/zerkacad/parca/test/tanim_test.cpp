/*
 * Pins down the feature definition table that other code reads as data: row order, flags,
 * parameter defaults, limits and display conditions, plus the metric thread lookup. Rows are
 * reached by position through featureTanimlari or by type through featureTanimBul, and both must
 * lead to the same objects. The helper parametre picks one parameter of the "hole" row for the
 * later tests.
 */
#include <gtest/gtest.h>

#include "zerka/parca/feature_tanim.h"

namespace zerka::parca {
namespace {

TEST(FeatureTanim, RowsStandInOrderAndLookupIsExact) {
  const auto& t = featureTanimlari();
  ASSERT_EQ(t.size(), 5u);
  const char* tipler[] = {"pad", "pocket", "shaft", "groove", "hole"};
  const bool ekleme[] = {true, false, true, false, false};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(t[i].tip, tipler[i]);
    EXPECT_EQ(t[i].ekleme, ekleme[i]) << tipler[i];
    EXPECT_EQ(t[i].kategori, "Feature");
  }
  // Repeated calls return one shared table, which is what lets the next line compare a looked-up
  // pointer with the address of row 4.
  EXPECT_EQ(&featureTanimlari(), &t);
  EXPECT_EQ(featureTanimBul("hole"), &t[4]);
  // Case counts in the lookup, and an unknown type gives null instead of a default row.
  EXPECT_EQ(featureTanimBul("Pad"), nullptr);
  EXPECT_EQ(featureTanimBul(""), nullptr);
  EXPECT_EQ(t[0].ad, "Pad (Kabartma)");
  EXPECT_EQ(t[2].simge, "\u27F3");
  EXPECT_EQ(t[3].parametreler.size(), 3u);
  EXPECT_EQ(t[3].parametreler[1].secenekler.size(), 5u);
  EXPECT_EQ(t[3].parametreler[2].etiket, "Eksen Ters");
}

const ParametreTanim& parametre(const char* anahtar) {
  for (const ParametreTanim& p : featureTanimBul("hole")->parametreler)
    if (p.anahtar == anahtar) return p;
  // Throwing makes a mistyped key fail the test with that key as the message, where a fallback
  // would hide it.
  throw std::runtime_error(anahtar);
}

TEST(FeatureTanim, HoleConditionsTruncateTheChoice) {
  struct Durum {
    ParametreHaritasi harita;
    bool cb, cs, std;
  };
  // The choice is cut to an integer: 1.9 counts as 1 and shows the cb fields, where rounding would
  // give 2 and show the cs fields. -0.5 becomes 0, the same as an absent key. The "disli" switch
  // is a threshold instead: 0.5 is off, 0.51 is on.
  const Durum durumlar[] = {
      {{{"tip", 1.9}}, true, false, false},    {{{"tip", 2.0}}, false, true, false},
      {{{"tip", -0.5}}, false, false, false},  {{}, false, false, false},
      {{{"disli", 0.5}}, false, false, false}, {{{"disli", 0.51}}, false, false, true},
  };
  for (const Durum& d : durumlar) {
    EXPECT_EQ(parametre("cbCap").kosul(d.harita), d.cb);
    EXPECT_EQ(parametre("cbDerinlik").kosul(d.harita), d.cb);
    EXPECT_EQ(parametre("csCap").kosul(d.harita), d.cs);
    EXPECT_EQ(parametre("csAci").kosul(d.harita), d.cs);
    EXPECT_EQ(parametre("disliStd").kosul(d.harita), d.std);
  }
  // A parameter without a condition holds an empty function, so callers must test it before
  // calling.
  EXPECT_FALSE(parametre("cap").kosul);
}

TEST(FeatureTanim, HoleDefaultsAndThreadTable) {
  const auto& p = featureTanimBul("hole")->parametreler;
  ASSERT_EQ(p.size(), 17u);
  ParametreHaritasi h;
  // Collecting into a map also exposes duplicate keys: they would collapse and leave fewer than
  // the 17 expected entries.
  for (const ParametreTanim& t : p) h[t.anahtar] = t.varsayilan;
  const ParametreHaritasi beklenen{{"tip", 0},     {"konumX", 0},  {"konumY", 0},     {"konumZ", 0},
                                   {"eksenX", 0},  {"eksenY", 0},  {"eksenZ", 0},     {"cap", 5},
                                   {"derinlik", 10}, {"cbCap", 10}, {"cbDerinlik", 4}, {"csCap", 10},
                                   {"csAci", 90},  {"vDip", 0},    {"tersYon", 0},    {"disli", 0},
                                   {"disliStd", 0}};
  EXPECT_EQ(h, beklenen);
  EXPECT_EQ(parametre("csAci").enCok, 179);
  EXPECT_EQ(parametre("disliStd").secenekler.back(), "M24");

  struct Satir {
    int i;
    const char* ad;
    double cap;
  };
  // Indices outside the table are clamped to its ends: -3 gives the same row as 0, and 12 the same
  // as 9.
  for (const Satir& s : {Satir{-3, "M3", 2.5}, Satir{0, "M3", 2.5}, Satir{3, "M6", 5.0}, Satir{9, "M24", 21.0},
                         Satir{12, "M24", 21.0}}) {
    EXPECT_STREQ(metrikDisli(s.i).ad, s.ad);
    EXPECT_DOUBLE_EQ(metrikDisli(s.i).matkapCapi, s.cap);
  }
}

}  // namespace
}  // namespace zerka::parca

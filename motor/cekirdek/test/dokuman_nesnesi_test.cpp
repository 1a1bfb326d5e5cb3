#include "zerka/cekirdek/dokuman_nesnesi.h"

#include <gtest/gtest.h>

#include <string>

using namespace zerka;

namespace {

// Which accessor pairs of a row are filled.
struct Dolu {
  bool sayi, metin, mantiksal, vec;
};

Dolu dolu(const Ozellik& o) {
  return {o.sayiAl && o.sayiAyarla, o.metinAl && o.metinAyarla, o.boolAl && o.boolAyarla,
          o.vecAl && o.vecAyarla};
}

}  // namespace

// Each builder fills its name, kind and only the accessors of its own kind, and they reach the
// captured value.
TEST(Ozellik, KurucularYalnizKendiTurunuDoldurur) {
  double sayi = 1.5;
  std::string metin = "a";
  bool acik = false;
  Vec3<float> renk(0.1f, 0.2f, 0.3f);

  const Ozellik s = ozellikSayi(
      "Uzunluk", [&] { return sayi; }, [&](double d) { sayi = d; });
  const Ozellik m = ozellikMetin(
      "Ad", [&] { return metin; }, [&](const std::string& t) { metin = t; });
  const Ozellik b = ozellikBool(
      "Gorunur", [&] { return acik; }, [&](bool v) { acik = v; });
  const Ozellik v = ozellikVec3(
      "Renk", [&] { return renk; }, [&](Vec3<float> r) { renk = r; });

  struct Durum {
    const Ozellik& o;
    const char* ad;
    int tur;
    Dolu dolu;
  };
  const Durum durumlar[] = {
      {s, "Uzunluk", OzellikTuru::Sayi, {true, false, false, false}},
      {m, "Ad", OzellikTuru::Metin, {false, true, false, false}},
      {b, "Gorunur", OzellikTuru::Mantiksal, {false, false, true, false}},
      {v, "Renk", OzellikTuru::Renk, {false, false, false, true}},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    EXPECT_EQ(d.o.ad, d.ad);
    EXPECT_EQ(d.o.tur, d.tur);
    EXPECT_FALSE(d.o.saltOkunur);
    const Dolu g = dolu(d.o);
    EXPECT_EQ(g.sayi, d.dolu.sayi);
    EXPECT_EQ(g.metin, d.dolu.metin);
    EXPECT_EQ(g.mantiksal, d.dolu.mantiksal);
    EXPECT_EQ(g.vec, d.dolu.vec);
  }

  s.sayiAyarla(4.0);
  EXPECT_EQ(s.sayiAl(), 4.0);
  m.metinAyarla("b");
  EXPECT_EQ(m.metinAl(), "b");
  b.boolAyarla(true);
  EXPECT_TRUE(b.boolAl());
  v.vecAyarla({1, 0, 0});
  EXPECT_EQ(v.vecAl(), Vec3<float>(1, 0, 0));
}

// A read-only row: built with an empty setter, it keeps its getter and nothing else.
TEST(Ozellik, BosAyarlayiciliSatir) {
  const Ozellik o = ozellikSayi("Hacim", [] { return 2.0; }, {});
  EXPECT_EQ(o.sayiAl(), 2.0);
  EXPECT_FALSE(o.sayiAyarla);
  const Dolu g = dolu(o);
  EXPECT_FALSE(g.metin || g.mantiksal || g.vec);
}

// A new hole goes on a face of its target at a size that fits: not Ø5 x 10 at the origin.
#include "zerka/parca/delik_yerlesimi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "parca_test_ortak.h"
#include "zerka/geometri/sorgu.h"

namespace zerka::test {
namespace {

class DelikYeri : public ParcaTest {
 protected:
  // The face of the body node whose outward normal is `n`.
  int32_t yuzBul(VarlikId dugum, Vec3<double> n) {
    geometri::YuzBilgisi b;
    for (int32_t y = 1; sahne.dugum(dugum)->govde->yuzBilgisi(y, b); ++y)
      if (b.duzlem && b.normal.nokta(n) > 0.999) return y;
    return 0;
  }
  Vec3<double> konum(VarlikId delik) {
    const parca::Feature* f = sistem.featureBul(delik);
    return {f->parametre("konumX", 0), f->parametre("konumY", 0), f->parametre("konumZ", 0)};
  }
  Vec3<double> eksen(VarlikId delik) {
    const parca::Feature* f = sistem.featureBul(delik);
    return {f->parametre("eksenX", 0), f->parametre("eksenY", 0), f->parametre("eksenZ", 0)};
  }
  double deger(VarlikId delik, const char* k) { return sistem.featureBul(delik)->parametre(k, -1); }
};

void yakin(Vec3<double> a, Vec3<double> b) {
  EXPECT_NEAR(a.x, b.x, 1e-6);
  EXPECT_NEAR(a.y, b.y, 1e-6);
  EXPECT_NEAR(a.z, b.z, 1e-6);
}

// A 4 x 3 x 2 part: the hole goes to the middle of the top face, as wide as the face allows (the
// nearest edge 1.5 away) and through the 2 mm of material.
TEST_F(DelikYeri, NewHoleSitsOnTheTopFaceAndFitsIt) {
  const VarlikId blk = blok(0, 0, 4, 3, 2);
  const VarlikId delik = sistem.featureEkle("hole", VARLIK_YOK, sonuc(blk));
  ASSERT_TRUE(parca::delikYerlestir(sistem, delik));
  yakin(konum(delik), {2, 1.5, 2});
  yakin(eksen(delik), {0, 0, -1});
  EXPECT_NEAR(deger(delik, "cap"), 1.5, 1e-9);
  EXPECT_NEAR(deger(delik, "derinlik"), 2.0, 1e-6);
  EXPECT_EQ(hata(delik), "");
  EXPECT_NEAR(hacim(delik), 24 - PI_D * 0.75 * 0.75 * 2, 1e-6);
}

// A top face pocketed through in its middle (Ø10 at (20, 10) on 40 x 20): the new hole goes where
// the material is, not into the pocket, and cuts. The most clearance is at about (7.61, 12.39) or
// its mirrors: there the face's end, its side and the pocket's rim are all x = 7.61 away (by hand,
// x = 10 - |y - 10| and (20 - x)^2 + (10 - x)^2 = (x + 5)^2 give x = 35 - sqrt(750)).
TEST_F(DelikYeri, PocketedTopFaceTakesTheHoleOnMaterial) {
  const VarlikId blk = blok(0, 0, 40, 20, 10);
  const VarlikId cep =
      sistem.featureEkle("pocket", daireSketch(20, 10, 5, sahne.anaDuzlemEkle(4)), sonuc(blk));
  sistem.parametreAyarla(cep, "derinlik", 10);
  ASSERT_EQ(hata(cep), "");
  ASSERT_NEAR(hacim(cep), 8000 - PI_D * 25 * 10, 1e-3);
  const VarlikId delik = sistem.featureEkle("hole", VARLIK_YOK, sonuc(cep));
  ASSERT_TRUE(parca::delikYerlestir(sistem, delik));
  const Vec3<double> k = konum(delik);
  EXPECT_NEAR(k.z, 10, 1e-6);
  const double enIyi = 35 - std::sqrt(750.0);
  const double aciklik = std::min({k.x, 40 - k.x, k.y, 20 - k.y, std::hypot(k.x - 20, k.y - 10) - 5});
  EXPECT_NEAR(aciklik, enIyi, 0.1) << "the most material around the hole (the rim is a polyline)";
  EXPECT_NEAR(deger(delik, "cap"), 5, 1e-9) << "7.6 of clearance keeps the default";
  EXPECT_EQ(hata(delik), "");
  EXPECT_NEAR(hacim(delik), 8000 - PI_D * 25 * 10 - PI_D * 6.25 * 10, 1e-3);
}

// A side face picked in the scene: the hole goes in from there, sized to that face (3 x 2: the
// nearest edge 1 away) and no deeper than the 4 mm across.
TEST_F(DelikYeri, PickedFaceTakesTheHole) {
  const VarlikId blk = blok(0, 0, 4, 3, 2);
  const int32_t yan = yuzBul(sonuc(blk), {1, 0, 0});
  ASSERT_NE(yan, 0);
  sahne.secimKipiAyarla(secim_kipi::Yuz);
  sahne.sec({sonuc(blk), yan}, false);
  EXPECT_EQ(parca::seciliYuz(sahne, sonuc(blk)), yan);
  const VarlikId delik = sistem.featureEkle("hole", VARLIK_YOK, sonuc(blk));
  sistem.parametreAyarla(delik, "tip", 1);  // counterbore 10 x 4 shrinks with the diameter
  ASSERT_TRUE(parca::delikYerlestir(sistem, delik));
  yakin(konum(delik), {4, 1.5, 1});
  yakin(eksen(delik), {-1, 0, 0});
  EXPECT_NEAR(deger(delik, "cap"), 1.0, 1e-9);
  EXPECT_NEAR(deger(delik, "derinlik"), 4.0, 1e-6);
  EXPECT_NEAR(deger(delik, "cbCap"), 2.0, 1e-9);
  EXPECT_NEAR(deger(delik, "cbDerinlik"), 0.8, 1e-9);
  EXPECT_EQ(hata(delik), "");
}

TEST_F(DelikYeri, SizesThatFitStayAndPicksPlaceOnly) {
  // A large part keeps the default Ø5 x 10.
  const VarlikId buyuk = blok(0, 0, 100, 80, 50);
  parca::ParametreHaritasi p{{"cap", 5}, {"derinlik", 10}};
  ASSERT_TRUE(parca::delikYeriHesapla(sahne, sonuc(buyuk), 0, nullptr, nullptr, p));
  EXPECT_EQ(p["cap"], 5);
  EXPECT_NEAR(p["derinlik"], 10, 1e-12);
  yakin({p["konumX"], p["konumY"], p["konumZ"]}, {50, 40, 50});

  // A pick near a corner of the top face: the diameter fits the 1 mm to the nearest edge.
  const VarlikId blk = blok(0, 0, 4, 3, 2);
  const int32_t ust = yuzBul(sonuc(blk), {0, 0, 1});
  const Vec3<double> nokta{1, 1.5, 2}, normal{0, 0, 1};
  p = {{"cap", 5}, {"derinlik", 10}};
  ASSERT_TRUE(parca::delikYeriHesapla(sahne, sonuc(blk), ust, &nokta, &normal, p));
  EXPECT_NEAR(p["cap"], 1.0, 1e-9);
  yakin({p["konumX"], p["konumY"], p["konumZ"]}, nokta);

  // A point that is not on the named face (an edge hovered in another mode) only places it.
  const int32_t yan = yuzBul(sonuc(blk), {1, 0, 0});
  p = {{"cap", 5}, {"derinlik", 10}};
  ASSERT_TRUE(parca::delikYeriHesapla(sahne, sonuc(blk), yan, &nokta, &normal, p));
  EXPECT_EQ(p["cap"], 5);
  EXPECT_NEAR(p["derinlik"], 2.0, 1e-6);

  // No body to go on: nothing is written.
  p = {{"cap", 5}};
  EXPECT_FALSE(parca::delikYeriHesapla(sahne, sahne.anaDuzlemEkle(4), 0, nullptr, nullptr, p));
  EXPECT_EQ(p.size(), 1u);
}

// A turned part, Ø30 and 60 long on the Z axis, with an axial hole put on its end face. Its length
// grows to 80: the hole goes with the end face and still opens on it. Moved inside by an edit (its
// start 30 below the face) it fails and says why instead of leaving a sealed void; the undo puts it
// back on the face.
TEST_F(DelikYeri, HoleStaysOnItsFaceAndNeverMakesAHiddenVoid) {
  const VarlikId shaft = sistem.featureEkle("shaft", dikdortgenSketch(0, 0, 15, 60, 6), VARLIK_YOK);
  sistem.parametreAyarla(shaft, "eksen", 1);  // the sketch's V axis: world Z
  ASSERT_NEAR(hacim(shaft), PI_D * 225 * 60, 1e-6);
  const VarlikId delik = sistem.featureEkle("hole", VARLIK_YOK, sonuc(shaft));
  ASSERT_TRUE(parca::delikYerlestir(sistem, delik));
  yakin(konum(delik), {0, 0, 60});
  yakin(eksen(delik), {0, 0, -1});
  ASSERT_EQ(hata(delik), "");

  // Checked on the body by hand: its volume, its one shell (no void) and the end face at z = L,
  // holed by the Ø5 of the hole.
  auto acikDelik = [&](double uzunluk, const std::string& ad) {
    EXPECT_EQ(hata(delik), "") << ad;
    yakin(konum(delik), {0, 0, uzunluk});
    EXPECT_NEAR(hacim(delik), PI_D * 225 * uzunluk - PI_D * 6.25 * 10, 1e-6) << ad;
    const geometri::BrepGovde& g = *sonucDugumu(delik)->govde;
    EXPECT_EQ(g.altSekilSayisi(TopAbs_SHELL), 1) << ad;
    const int32_t uc = yuzBul(sonuc(delik), {0, 0, 1});
    geometri::YuzBilgisi b;
    ASSERT_TRUE(g.yuzBilgisi(uc, b)) << ad;
    EXPECT_NEAR(b.merkez.z, uzunluk, 1e-9) << ad;
    EXPECT_NEAR(b.alan, PI_D * (225 - 6.25), 1e-6) << ad << ": the end face is holed";
  };
  acikDelik(60, "60");
  auto uzunlukAyarla = [&](double l) {
    sistem.baglantilariAyarla(shaft, dikdortgenSketch(0, 0, 15, l, 6), VARLIK_YOK);
    sistem.parametreleriAyarla(shaft, sistem.featureBul(shaft)->parametreler());
  };
  uzunlukAyarla(80);
  acikDelik(80, "80");
  uzunlukAyarla(45);
  acikDelik(45, "45");

  sistem.parametreDuzenle(delik, "konumZ", 15);
  EXPECT_EQ(hata(delik),
            "Delik hiçbir yüzde açılmıyor: gövdenin içinde kapalı bir boşluk kalırdı (konumu ve yönü kontrol "
            "edin)");
  EXPECT_EQ(gorunumBul(cekirdek.dunya(), delik)->durum(), 3);
  EXPECT_NEAR(hacim(delik), PI_D * 225 * 45, 1e-6) << "the part passed on uncut, no void in it";
  EXPECT_EQ(sonucDugumu(delik)->govde->altSekilSayisi(TopAbs_SHELL), 1);
  // Still 30 below its face as the part grows: still failed.
  uzunlukAyarla(60);
  yakin(konum(delik), {0, 0, 30});
  EXPECT_NE(hata(delik), "");
  cekirdek.geriAl();
  acikDelik(60, "geri alındı");
}

// A hole of an older document holds only its coordinates: it stays where they put it. When its
// face moves away it no longer opens anywhere, and says so.
TEST_F(DelikYeri, HoleWithoutATieKeepsItsCoordinates) {
  const VarlikId pad = blok(0, 0, 20, 10, 10);
  const VarlikId delik = sistem.featureEkle("hole", VARLIK_YOK, sonuc(pad));
  ASSERT_TRUE(parca::delikYerlestir(sistem, delik));
  sistem.parametreAyarla(delik, "derinlik", 5);
  ASSERT_EQ(hata(delik), "");
  for (const char* k : {"yuzYeri", "yuzOfset"}) sistem.featureBul(delik)->parametreler().erase(k);
  sistem.parametreAyarla(pad, "uzunluk", 30);
  yakin(konum(delik), {10, 5, 10});
  EXPECT_NE(hata(delik), "");
  EXPECT_NEAR(hacim(delik), 20 * 10 * 30, 1e-6);
}

}  // namespace
}  // namespace zerka::test

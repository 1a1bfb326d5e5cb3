/*
 * Checks the part-design system on solids whose volumes can be worked out by hand. A typical test
 * builds a block, adds a feature that cuts it or stands beside it, sets parameters, and reads the
 * error text, volume, visibility or recorded events. Setting a parameter rebuilds the feature at
 * once, so values are read straight after the call with no separate recompute step. Googletest
 * makes a new fixture for each test, so core, scene, system and event log start empty every time.
 * The later tests save the scene and open it in a second core to see what survives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>

#include "parca_test_ortak.h"
#include "test_ortak.h"
#include "zerka/belge/belge_dosyasi.h"
#include "zerka/belge/kamera.h"
#include "zerka/cekirdek/belge_sirasi.h"
#include "zerka/cekirdek/urun_agaci.h"
#include "zerka/cekirdek/yeniden_hesap.h"
#include "zerka/geometri/sorgu.h"
#include "zerka/parca/belge_kayitlari.h"

namespace zerka::test {
namespace {

using PartDesign = ParcaTest;

// Entries have the form kind:id and must match in full, so callers build the text they look for
// with olay().
bool var(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// 10 x 20 x 5 gives 1000. Nothing confirms the pad here, so it must still be the pending feature
// when the test ends.
TEST_F(PartDesign, PadOfRectangleHasItsPrismVolume) {
  const VarlikId pad = blok(0, 0, 10, 20, 5);
  EXPECT_EQ(hata(pad), "");
  EXPECT_NEAR(hacim(pad), 1000.0, 1e-6);
  const Dugum* d = sonucDugumu(pad);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->tip, dugum_tip::Govde);
  EXPECT_EQ(d->ad, "Pad (Kabartma)");
  EXPECT_EQ(d->renk, parca::EKLEME_RENGI);
  EXPECT_EQ(sistem.featurelar(), std::vector<VarlikId>{pad});
  EXPECT_EQ(sistem.bekleyen(), pad);
}

// Features of the same kind get names of their own, numbered on from the highest one in the
// document, whatever a thread added after it; renamed ones do not count.
TEST_F(PartDesign, AyniTurFeaturelarAyriAdlarAlir) {
  const VarlikId pad = blok(0, 0, 10, 20, 5);
  const VarlikId kutuGovde = sistem.featureBul(pad)->sonuc();
  std::vector<std::string> adlar;
  // The holes get no position, and their build state is not checked: only the names matter. The
  // first one carries no number, and counting starts at 2.
  for (int i = 0; i < 3; ++i)
    adlar.push_back(sistem.featureBul(sistem.featureEkle("hole", VARLIK_YOK, kutuGovde))->ad());
  EXPECT_EQ(adlar, (std::vector<std::string>{"Hole (Delik)", "Hole (Delik) 2", "Hole (Delik) 3"}));
  // A thread's name after the number, and a renamed hole.
  parca::Feature* ucuncu = sistem.featureBul(sistem.featurelar().back());
  // The text after the number must not hide it: this name still counts as 3, which is why the next
  // hole becomes 4.
  ucuncu->adAyarla("Hole (Delik) 3 (M6)");
  // Index 0 is the pad, so index 1 is the first hole. Its unnumbered name is now free, yet the
  // next hole must not take it.
  sistem.featureBul(sistem.featurelar()[1])->adAyarla("Pim deliği");
  EXPECT_EQ(sistem.featureBul(sistem.featureEkle("hole", VARLIK_YOK, kutuGovde))->ad(), "Hole (Delik) 4");
  // Numbering runs per kind: the four holes do not push the second pad beyond 2.
  EXPECT_EQ(sistem.featureBul(sistem.featureEkle("pad", dikdortgenSketch(0, 0, 2, 3), VARLIK_YOK))->ad(),
            "Pad (Kabartma) 2");
}

TEST_F(PartDesign, PadDirectionAndSymmetry) {
  struct Durum {
    bool ters, simetrik;
    float zAlt, zUst;
  };
  // The length is never set, so these rows also fix its default: the base is 2 x 3 = 6 and the
  // volume 60, hence 10. Symmetric splits that length into 5 on each side of the plane instead of
  // doubling it, and the volume is the same in all three rows.
  for (const Durum& c : {Durum{false, false, 0, 10}, Durum{true, false, -10, 0}, Durum{false, true, -5, 5}}) {
    const VarlikId pad = sistem.featureEkle("pad", dikdortgenSketch(0, 0, 2, 3), VARLIK_YOK);
    sistem.parametreAyarla(pad, "tersYon", c.ters);
    sistem.parametreAyarla(pad, "simetrik", c.simetrik);
    const Dugum* d = sonucDugumu(pad);
    ASSERT_NE(d, nullptr);
    EXPECT_NEAR(d->kutu.min.z, c.zAlt, 1e-4) << c.ters << c.simetrik;
    EXPECT_NEAR(d->kutu.maks.z, c.zUst, 1e-4) << c.ters << c.simetrik;
    EXPECT_NEAR(hacim(pad), 60.0, 1e-6);
  }
}

TEST_F(PartDesign, PocketOfCircleRemovesItsCylinder) {
  struct Durum {
    double derinlik;
    bool simetrik;
    double kalan;
  };
  // A through pocket removes 20 pi; deeper changes nothing; symmetric 4 cuts 2 each side of z 0.
  const double a = daireAlani(2);
  // With radius 2 the area a is 4 pi, so a through cut leaves 1000 - 20 pi, about 937.17, and a
  // depth of 2 leaves 1000 - 8 pi, about 974.87. The block spans z 0 to 5 and the sketch lies on z
  // 0, so the lower half of the symmetric cut meets no material.
  for (const Durum& c : {Durum{5, false, 1000 - 5 * a}, Durum{10, false, 1000 - 5 * a},
                         Durum{2, false, 1000 - 2 * a}, Durum{4, true, 1000 - 2 * a}}) {
    const VarlikId pad = blok(0, 0, 10, 20, 5);
    const VarlikId cep =
        sistem.featureEkle("pocket", daireSketch(5, 10, 2, sahne.anaDuzlemEkle(4)), sonuc(pad));
    sistem.parametreAyarla(cep, "simetrik", c.simetrik);
    sistem.parametreAyarla(cep, "derinlik", c.derinlik);
    EXPECT_EQ(hata(cep), "");
    EXPECT_NEAR(hacim(cep), c.kalan, 1e-6) << c.derinlik << c.simetrik;
    // The through rows are also compared with 20 pi written out directly, without daireAlani,
    // within 0.3 percent, about 0.19.
    if (c.derinlik >= 5) {
      EXPECT_NEAR(1000 - hacim(cep), 20 * PI_D, 20 * PI_D * 3e-3);
    }
    // A cut hides the body it was made from, so the block and its pocketed copy are not both shown
    // in the same place.
    EXPECT_FALSE(sahne.dugum(sonuc(pad))->gorunur);
    EXPECT_EQ(sonucDugumu(cep)->renk, parca::CIKARMA_RENGI);
  }
}

TEST_F(PartDesign, PocketOnAFaceCutsIntoTheBody) {
  const VarlikId pad = blok(0, 0, 10, 20, 5);
  // Faces are numbered from 1, so 0 can stand for not found. The loop tries the block's six faces
  // and stops at the first flat one whose normal points up, so no fixed face number is assumed.
  int ust = 0;
  for (int y = 1; y <= 6 && !ust; ++y) {
    geometri::YuzBilgisi b;
    if (sahne.dugum(sonuc(pad))->govde->yuzBilgisi(y, b) && b.duzlem && b.normal.z > 0.99) ust = y;
  }
  ASSERT_NE(ust, 0);
  const VarlikId yuz = sahne.yuzDuzlemiEkle(sonuc(pad), ust);
  ASSERT_NE(yuz, VARLIK_YOK);
  // The circle is centred on the origin of the face's plane. The full 3 x 4 pi is removed only if
  // the circle lies wholly inside the face, so that origin cannot be at a corner of the block.
  const VarlikId cep = sistem.featureEkle("pocket", daireSketch(0, 0, 2, yuz), sonuc(pad));
  sistem.parametreAyarla(cep, "derinlik", 3);
  EXPECT_EQ(hata(cep), "");
  EXPECT_NEAR(hacim(cep), 1000 - 3 * daireAlani(2), 1e-6);

  // Turned out of the body it removes nothing: a failure, and its result is the body it cuts as
  // that body is now, never the cut of the build before.
  olaylar.clear();
  // From the top face the normal direction goes down into the block; reversed, the cutting
  // cylinder stands in the air above it.
  sistem.parametreAyarla(cep, "tersYon", 1);
  EXPECT_EQ(hata(cep), "Kesme gövdeden malzeme kaldırmadı (yönü ve konumu kontrol edin)");
  // A failed build raises no computed event. Listeners have to read the error text to learn of it.
  EXPECT_FALSE(var(olaylar, olay("Hesaplandi", cep)));
  EXPECT_NEAR(hacim(cep), 1000, 1e-6);
}

// Sketches on a plane made from a part's top face: a pocket cut into the face and a boss padded on
// it. As the part grows and shrinks the plane goes with the face, and both stay on it.
TEST_F(PartDesign, PadAndPocketOnAFaceFollowTheFace) {
  const VarlikId pad = blok(0, 0, 10, 20, 5);
  int ust = 0;
  for (int y = 1; y <= 6 && !ust; ++y) {
    geometri::YuzBilgisi b;
    if (sahne.dugum(sonuc(pad))->govde->yuzBilgisi(y, b) && b.duzlem && b.normal.z > 0.99) ust = y;
  }
  ASSERT_NE(ust, 0);
  const VarlikId yuz = sahne.yuzDuzlemiEkle(sonuc(pad), ust);
  // The pocket's circle at y -5 and the boss's at y 5, with radii 2 and 1, do not overlap, so each
  // volume can be checked without the other.
  const VarlikId cep = sistem.featureEkle("pocket", daireSketch(0, -5, 2, yuz), sonuc(pad));
  sistem.parametreAyarla(cep, "derinlik", 3);
  const VarlikId cikinti = sistem.featureEkle("pad", daireSketch(0, 5, 1, yuz), VARLIK_YOK);
  sistem.parametreAyarla(cikinti, "uzunluk", 4);
  // The heights rise, fall and rise again, so a plane that followed the face in one direction only
  // would be caught. Only the pad is edited; the plane, the pocket and the boss have to follow
  // from that one call.
  for (const double h : {5.0, 12.0, 8.0, 12.0}) {
    sistem.parametreAyarla(pad, "uzunluk", h);
    EXPECT_NEAR(sahne.dugum(yuz)->donusum.konum.z, h, 1e-9) << h;
    EXPECT_EQ(hata(cep), "") << h;
    // Only the block's part grows with h. At h 12 the result is 2400 - 12 pi, about 2362.30.
    EXPECT_NEAR(hacim(cep), 200 * h - 3 * daireAlani(2), 1e-6) << h;
    // The volume alone would miss a pocket left behind: with the plane still at z 5 in a block 12
    // high, the cut from z 2 to 5 would remove the same amount but as a closed cavity, which adds
    // a second shell.
    EXPECT_EQ(sonucDugumu(cep)->govde->altSekilSayisi(TopAbs_SHELL), 1) << h;
    EXPECT_NEAR(hacim(cikinti), 4 * daireAlani(1), 1e-6) << h;
    EXPECT_NEAR(sonucDugumu(cikinti)->kutu.min.z, h, 1e-3) << h;
    EXPECT_NEAR(sonucDugumu(cikinti)->kutu.maks.z, h + 4, 1e-3) << h;
  }
}

// A full turn about the long side gives a cylinder of radius 3 and height 10, so 90 pi; half a
// turn gives 45 pi. Axis 0 runs along the short side, which gives radius 10 and height 3, so 300
// pi. Axes 1, 4 and 7 must agree for this sketch.
TEST_F(PartDesign, ShaftAndGrooveRevolveAboutTheirAxis) {
  struct Durum {
    int eksen;
    double aci;
    double hacim;
  };
  // The rectangle 0..3 x 0..10 stands in the world XZ plane (sketch V along world Z).
  for (const Durum& c : {Durum{1, 360, 90 * PI_D}, Durum{4, 360, 90 * PI_D}, Durum{7, 360, 90 * PI_D},
                         Durum{1, 180, 45 * PI_D}, Durum{0, 360, 300 * PI_D}}) {
    const VarlikId shaft = sistem.featureEkle("shaft", dikdortgenSketch(0, 0, 3, 10, 6), VARLIK_YOK);
    sistem.parametreAyarla(shaft, "aci", c.aci);
    sistem.parametreAyarla(shaft, "eksen", c.eksen);
    EXPECT_EQ(hata(shaft), "") << c.eksen;
    EXPECT_NEAR(hacim(shaft), c.hacim, 1e-5) << c.eksen << " " << c.aci;
  }
  const VarlikId blk = blok(-20, -20, 20, 20, 30);
  // The profile spans z 25 to 30, just under the block's top at 30, so the whole ring of radius 3
  // and height 5 lies in material: 9 x 5 pi = 45 pi out of 40 x 40 x 30 = 48000.
  const VarlikId oyuk = sistem.featureEkle("groove", dikdortgenSketch(0, 25, 3, 30, 6), sonuc(blk));
  sistem.parametreAyarla(oyuk, "eksen", 4);
  EXPECT_EQ(hata(oyuk), "");
  EXPECT_NEAR(hacim(oyuk), 48000 - 45 * PI_D, 1e-5);
}

TEST_F(PartDesign, HoleVariants) {
  // 59 degrees is half of a 118 degree point, so the cone is 2.5 / tan 59, about 1.50, high. It
  // lies beyond the hole's depth and adds 6.25 x h / 3, about 3.13, times pi.
  const double h = 2.5 / std::tan(59.0 * PI_D / 180.0);  // drill point height at r 2.5
  struct Varyant {
    const char* ad;
    std::vector<std::pair<const char*, double>> degerler;
    double kaldirilan;
  };
  // An unset hole has radius 2.5 and depth 10, so 62.5 pi. With a thread on, the standard sets the
  // diameter and the given 99 is ignored. The counterbore takes 25 x 4 = 100, then 6.25 x 6 = 37.5
  // below it; one narrower than the hole adds nothing. The countersink adds a cone 2.5 deep from
  // radius 5 to 2.5, less the 15.625 already drilled, about 83.33 in all, and ignores cbCap. The
  // axis of length 7 gives only a direction: depth 4 still removes 25 pi.
  const Varyant varyantlar[] = {
      {"basit", {}, 62.5 * PI_D},
      {"disli M6", {{"cap", 99}, {"disli", 1}, {"disliStd", 3}}, 62.5 * PI_D},
      {"disli 15", {{"disli", 1}, {"disliStd", 15}}, 10.5 * 10.5 * 10 * PI_D},
      {"counterbore", {{"tip", 1}, {"cbCap", 10}, {"cbDerinlik", 4}}, (100 + 37.5) * PI_D},
      {"counterbore dar", {{"tip", 1}, {"cbCap", 4}}, 62.5 * PI_D},
      {"countersink", {{"tip", 2}, {"csCap", 10}, {"cbCap", 30}}, (62.5 + 2.5 / 3 * 43.75 - 15.625) * PI_D},
      {"v dip", {{"vDip", 1}}, (62.5 + 6.25 * h / 3) * PI_D},
      {"eksen", {{"eksenZ", -7}, {"derinlik", 4}}, 25 * PI_D},
  };
  for (const Varyant& v : varyantlar) {
    const VarlikId blk = blok(-20, -20, 20, 20, 30);
    const VarlikId delik = sistem.featureEkle("hole", VARLIK_YOK, sonuc(blk));
    ASSERT_NE(delik, VARLIK_YOK);
    // Puts the mouth of the hole on the block's top face; without a given axis the hole is drilled
    // downwards from there.
    sistem.parametreAyarla(delik, "konumZ", 30);
    for (const auto& [k, d] : v.degerler) sistem.parametreAyarla(delik, k, d);
    EXPECT_EQ(hata(delik), "") << v.ad;
    EXPECT_NEAR(48000 - hacim(delik), v.kaldirilan, 1e-4) << v.ad;
  }
}

TEST_F(PartDesign, CreationRefusals) {
  const VarlikId blk = blok(0, 0, 10, 10, 10);
  const VarlikId sketch = daireSketch(5, 5, 1, sahne.anaDuzlemEkle(4));
  struct Durum {
    const char* tip;
    VarlikId sketch, hedef;
    const char* uyari;
  };
  // A pad handed a body where its sketch belongs is refused just like one with no sketch. Type
  // keys are case sensitive: Pad is unknown, and such a key is refused without a line in the log.
  const Durum durumlar[] = {
      {"pad", VARLIK_YOK, VARLIK_YOK, "Feature için aktif sketch gerekli"},
      {"pad", sonuc(blk), VARLIK_YOK, "Feature için aktif sketch gerekli"},
      {"hole", VARLIK_YOK, VARLIK_YOK, "Çıkarma feature'ı için hedef katı gövde gerekli"},
      {"pocket", sketch, VARLIK_YOK, "Çıkarma feature'ı için hedef katı gövde gerekli"},
      {"Pad", sketch, VARLIK_YOK, nullptr},
  };
  for (const Durum& d : durumlar) {
    VarlikId id = 1;
    const std::string gunluk = gunlukYakala([&] { id = sistem.featureEkle(d.tip, d.sketch, d.hedef); });
    EXPECT_EQ(id, VARLIK_YOK) << d.tip;
    if (d.uyari)
      EXPECT_EQ(kacKez(gunluk, d.uyari), 1u) << d.tip;
    else
      EXPECT_EQ(gunluk, "");
  }
  // Only the block's pad is left: a refused call must not leave a half-made feature in the list.
  EXPECT_EQ(sistem.featurelar().size(), 1u);
}

TEST_F(PartDesign, BuildFailuresKeepTheFeatureAndNoOldResult) {
  // An open outline: the feature exists, carries the text and has no result.
  const VarlikId acik = sketchKur();
  // A single line encloses no area, so there is no profile to extrude.
  eskizi(acik).cizgiEkle(0, 0, 5, 0);
  olaylar.clear();
  const VarlikId pad = sistem.featureEkle("pad", acik, VARLIK_YOK);
  ASSERT_NE(pad, VARLIK_YOK);
  EXPECT_EQ(hata(pad), "Kapalı bir sketch profili gerekli");
  EXPECT_EQ(sonuc(pad), VARLIK_YOK);
  // The whole log is compared: the feature is announced as added, but no computed event may follow
  // a failed build.
  EXPECT_EQ(olaylar, std::vector<std::string>{olay("Eklendi", pad)});
  // A feature in error cannot be confirmed, and the refusal leaves it pending so that it can still
  // be corrected.
  EXPECT_FALSE(sistem.onayla(pad));
  EXPECT_EQ(sistem.bekleyen(), pad);

  const VarlikId blk = blok(0, 0, 10, 10, 10);
  const VarlikId shaft = sistem.featureEkle("shaft", dikdortgenSketch(0, 0, 3, 10, 6), VARLIK_YOK);
  const VarlikId delik = sistem.featureEkle("hole", VARLIK_YOK, sonuc(blk));
  sistem.parametreAyarla(delik, "konumX", 5);
  sistem.parametreAyarla(delik, "konumY", 5);
  sistem.parametreAyarla(delik, "konumZ", 10);
  ASSERT_EQ(hata(delik), "");
  // A failed adding feature shows no body; a failed removing one passes its target's body on uncut.
  struct Durum {
    VarlikId id;
    const char* anahtar;
    double deger;
    const char* metin;
    double hacim;
  };
  const Durum durumlar[] = {
      {blk, "uzunluk", 0, "Uzunluk/derinlik pozitif olmalı", 0},
      {shaft, "aci", 0, "Açı pozitif olmalı", 0},
      {delik, "cap", 0, "Çap ve derinlik pozitif olmalı", 1000},
      {delik, "tersYon", 1, "Kesme gövdeden malzeme kaldırmadı (yönü ve konumu kontrol edin)", 1000},
  };
  // Each row breaks one parameter, then puts back the whole saved map. The map is a copy, so the
  // bad value cannot leak into it, and the return to the first volume shows that a failure leaves
  // nothing behind that blocks a later build.
  for (const Durum& d : durumlar) {
    const double once = hacim(d.id);
    const parca::ParametreHaritasi harita = sistem.featureBul(d.id)->parametreler();
    sistem.parametreAyarla(d.id, d.anahtar, d.deger);
    EXPECT_EQ(hata(d.id), d.metin);
    EXPECT_NEAR(hacim(d.id), d.hacim, 1e-6) << d.metin;
    sistem.parametreleriAyarla(d.id, harita);
    EXPECT_EQ(hata(d.id), "");
    EXPECT_NEAR(hacim(d.id), once, 1e-6) << d.metin;
  }

  // A target that holds no body, and a hole pointed at its own result.
  const VarlikId bos = sistem.featureEkle("hole", VARLIK_YOK, acik);
  EXPECT_EQ(hata(bos), "Hedef katı gövde gerekli");
  sistem.featureBul(delik)->hedefAyarla(sonuc(delik));
  // hedefAyarla is called on the feature itself, past the system, so the build is started by hand.
  sistem.featureOlustur(*sistem.featureBul(delik));
  EXPECT_EQ(hata(delik), "Hedef, feature'ın kendi sonucu olamaz");
}

// A value that is not a number is refused at once with the message, through every way of
// setting it, and the last good body stays.
TEST_F(PartDesign, NonFiniteValuesAreRefusedAtOnce) {
  const VarlikId pad = blok(0, 0, 10, 20, 5);
  const VarlikId delik = sistem.featureEkle("hole", VARLIK_YOK, sonuc(pad));
  sistem.parametreAyarla(delik, "konumX", 5);
  sistem.parametreAyarla(delik, "konumY", 5);
  sistem.parametreAyarla(delik, "konumZ", 5);
  ASSERT_EQ(hata(delik), "");
  const double nan = std::nan(""), sonsuz = HUGE_VAL;
  struct Durum {
    VarlikId id;
    const char* anahtar;
    double deger;
  };
  const Durum durumlar[] = {{pad, "uzunluk", nan},
                            {pad, "uzunluk", sonsuz},
                            {pad, "uzunluk", -sonsuz},
                            {delik, "konumX", nan},
                            {delik, "cap", sonsuz}};
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.anahtar);
    const double once = hacim(d.id);
    // A copy of the good values, used both to show that a refusal changed nothing and to restore
    // the feature at the end of the row.
    const parca::ParametreHaritasi harita = sistem.featureBul(d.id)->parametreler();
    const auto t0 = std::chrono::steady_clock::now();
    sistem.parametreAyarla(d.id, d.anahtar, d.deger);
    EXPECT_EQ(hata(d.id), std::string("Değer sayı değil: ") + d.anahtar);
    // Compared exactly, not within a tolerance: the refused value must leave the body as it was.
    EXPECT_EQ(hacim(d.id), once);
    // The time limit is there to catch a value that gets as far as the geometry code, where an
    // infinite length could keep it busy for long.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
    // A stored NaN could not slip through here, since NaN is unequal even to itself and the maps
    // would differ.
    EXPECT_EQ(sistem.featureBul(d.id)->parametreler(), harita);

    // The whole map, the undoable edit and a map set on the feature itself are refused too.
    parca::ParametreHaritasi bozuk = harita;
    bozuk[d.anahtar] = d.deger;
    sistem.parametreleriAyarla(d.id, bozuk);
    EXPECT_EQ(hata(d.id), std::string("Değer sayı değil: ") + d.anahtar);
    EXPECT_EQ(sistem.featureBul(d.id)->parametreler(), harita);
    sistem.parametreDuzenle(d.id, d.anahtar, d.deger);
    EXPECT_EQ(sistem.featureBul(d.id)->parametreler(), harita);
    // Stored on the feature itself (a macro, a file), the value fails the build: no old body
    // stays, the pad shows none and the hole passes the pad's body on uncut.
    sistem.featureBul(d.id)->parametreler() = bozuk;
    sistem.featureOlustur(*sistem.featureBul(d.id));
    EXPECT_EQ(hata(d.id), std::string("Değer sayı değil: ") + d.anahtar);
    // Unlike the refusals above, the bad value is now in the map, so the last good body must go: 0
    // for the pad, the uncut 1000 for the hole.
    EXPECT_NEAR(hacim(d.id), d.id == pad ? 0.0 : 1000.0, 1e-6);
    sistem.parametreleriAyarla(d.id, harita);
    EXPECT_EQ(hata(d.id), "");
  }
}

TEST_F(PartDesign, RemovingFeaturesShowTheirTargetOnlyWhenNothingCutsIt) {
  const VarlikId pad = blok(0, 0, 10, 20, 5);
  const VarlikId destek = sahne.anaDuzlemEkle(4);
  // Both pockets cut the pad's body, not one another's result, so each yields its own copy with
  // one hole and two results are visible at once. Their unset depth is enough to pass through the
  // 5 high block.
  const VarlikId cep1 = sistem.featureEkle("pocket", daireSketch(3, 5, 1, destek), sonuc(pad));
  const VarlikId cep2 = sistem.featureEkle("pocket", daireSketch(7, 15, 1, destek), sonuc(pad));
  EXPECT_NEAR(hacim(cep1), 1000 - 5 * daireAlani(1), 1e-6);
  EXPECT_NEAR(hacim(cep2), 1000 - 5 * daireAlani(1), 1e-6);
  EXPECT_FALSE(sahne.dugum(sonuc(pad))->gorunur);

  // Taken before the deletion, because sonuc() finds no feature afterwards and could not name the
  // node that has to disappear.
  const VarlikId r1 = sonuc(cep1);
  sistem.featureSil(cep1);
  EXPECT_EQ(sahne.dugum(r1), nullptr);
  // The second pocket still cuts the pad, so the pad stays hidden and the one visible body is that
  // pocket's result.
  EXPECT_FALSE(sahne.dugum(sonuc(pad))->gorunur);
  EXPECT_EQ(gorunurGovdeSayisi(), 1);
  sistem.featureSil(cep2);
  EXPECT_TRUE(sahne.dugum(sonuc(pad))->gorunur);
  EXPECT_EQ(gorunurGovdeSayisi(), 1);
  EXPECT_TRUE(var(olaylar, olay("Silindi", cep2)));
  EXPECT_EQ(sistem.featurelar(), std::vector<VarlikId>{pad});

  sistem.featureSil(pad);  // an adding feature touches no target
  EXPECT_TRUE(sistem.featurelar().empty());
  EXPECT_EQ(sistem.bekleyen(), VARLIK_YOK);
  sistem.featureSil(pad);  // gone: nothing
}

TEST_F(PartDesign, EditingATargetRebuildsWhatCutsIt) {
  const VarlikId pad = blok(0, 0, 10, 20, 5);
  const VarlikId cep =
      sistem.featureEkle("pocket", daireSketch(5, 10, 2, sahne.anaDuzlemEkle(4)), sonuc(pad));
  // Both cuts are far longer than the block is high: the pocket runs 50 from z 0 and the hole from
  // z 20 down to -30. They still go right through when the pad grows from 5 to 8, which the
  // volumes below rely on.
  sistem.parametreAyarla(cep, "derinlik", 50);
  const VarlikId delik = sistem.featureEkle("hole", VARLIK_YOK, sonuc(cep));
  sistem.parametreAyarla(delik, "konumX", 2);
  sistem.parametreAyarla(delik, "konumY", 2);
  sistem.parametreAyarla(delik, "konumZ", 20);
  sistem.parametreAyarla(delik, "derinlik", 50);
  sistem.parametreAyarla(delik, "cap", 2);
  // The pocket takes 20 pi and the hole of radius 1 takes 5 pi, leaving 1000 - 25 pi, about
  // 921.46.
  EXPECT_NEAR(hacim(delik), 1000 - 5 * daireAlani(2) - 5 * PI_D, 1e-6);

  // A cut depends on its target's result node and also on the feature that makes it. The first is
  // the body it reads, the second links it to the edit that changes that body.
  const auto bag = sistem.featureBul(cep)->bagimliliklar();
  EXPECT_TRUE(std::find(bag.begin(), bag.end(), sonuc(pad)) != bag.end());
  EXPECT_TRUE(std::find(bag.begin(), bag.end(), pad) != bag.end());

  // One edit at the head of the chain must reach the pocket and, through the pocket's result, the
  // hole: 1600 - 32 pi - 8 pi.
  sistem.parametreAyarla(pad, "uzunluk", 8);
  EXPECT_NEAR(hacim(cep), 1600 - 8 * daireAlani(2), 1e-6);
  EXPECT_NEAR(hacim(delik), 1600 - 8 * daireAlani(2) - 8 * PI_D, 1e-6);
  // Pad and pocket are both cut further, so only the hole's result at the end of the chain is
  // shown.
  EXPECT_EQ(gorunurGovdeSayisi(), 1);
}

TEST_F(PartDesign, RecomputeAfterASketchDimensionChanges) {
  const VarlikId s = sketchKur();
  eskiz::EskizVeri& e = eskizi(s);
  const uint32_t c = e.daireEkle(0, 0, 2);
  const uint32_t olcu = e.kisitEkle(eskiz::Yaricap, {c}, 2.0);
  e.coz();
  const VarlikId pad = sistem.featureEkle("pad", s, VARLIK_YOK);
  sistem.parametreAyarla(pad, "uzunluk", 5);
  EXPECT_NEAR(hacim(pad), 5 * daireAlani(2), 1e-6);

  // The old radius is removed before the new one is added; both together would ask the circle to
  // be 2 and 3 at once.
  e.kisitSil(olcu);
  e.kisitEkle(eskiz::Yaricap, {c}, 3.0);
  // Editing the sketch data directly does not mark the sketch, so the test enters it as dirty
  // itself. The pad is not entered: the pass must find it through its dependency on the sketch.
  cekirdek.kirliVarliklar().insert(s);
  yenidenHesapla(cekirdek.kirliVarliklar(), cekirdek, cekirdek.olaylar());
  EXPECT_NEAR(hacim(pad), 5 * daireAlani(3), 1e-6);

  // Both dirty: the pass orders the feature after its sketch and builds it once.
  e.kisitSil(e.kisitlar().back().id);
  e.kisitEkle(eskiz::Yaricap, {c}, 1.0);
  cekirdek.kirliVarliklar().insert(pad);
  cekirdek.kirliVarliklar().insert(s);
  // Cleared just before the pass, so that the count below covers this one rebuild only.
  olaylar.clear();
  yenidenHesapla(cekirdek.kirliVarliklar(), cekirdek, cekirdek.olaylar());
  EXPECT_NEAR(hacim(pad), 5 * daireAlani(1), 1e-6);
  EXPECT_EQ(std::count(olaylar.begin(), olaylar.end(), olay("Hesaplandi", pad)), 1);
}

TEST_F(PartDesign, SavedDocumentKeepsFeatureResultsAsBodies) {
  const VarlikId pad = blok(0, 0, 10, 20, 5);
  const VarlikId cep =
      sistem.featureEkle("pocket", daireSketch(5, 10, 2, sahne.anaDuzlemEkle(4)), sonuc(pad));
  ASSERT_EQ(hata(cep), "");
  const std::string yol =
      (std::filesystem::temp_directory_path() / ("parca_kayit_" + std::to_string(::getpid()) + ".zerkacad"))
          .string();
  Kamera kamera;
  std::string h;
  ASSERT_TRUE(io::belgeKaydet(sahne, kamera, yol, h)) << h;

  Cekirdek c2;
  // No part-design system is attached to this scene, so the results have to load as plain bodies
  // without their features.
  Sahne s2{nullptr, &c2.dunya(), &c2.olaylar()};
  Kamera k2;
  ASSERT_TRUE(io::belgeYukle(s2, k2, yol, h)) << h;
  std::filesystem::remove(yol);
  std::vector<double> hacimler;
  for (const Dugum& d : s2.dugumler())
    if (d.tip == dugum_tip::Govde && d.govde && d.govde->gecerli()) hacimler.push_back(d.govde->hacim());
  // Sorted so that the check does not depend on node order. The hidden pad body is saved too, so
  // there are two: 1000 - 20 pi, about 937.17, and 1000.
  std::sort(hacimler.begin(), hacimler.end());
  ASSERT_EQ(hacimler.size(), 2u);
  EXPECT_NEAR(hacimler[0], 1000 - 5 * daireAlani(2), 1e-6);
  EXPECT_NEAR(hacimler[1], 1000, 1e-6);
}

TEST_F(PartDesign, SavedPartReopensWithEditableFeatures) {
  const VarlikId pad = blok(0, 0, 10, 20, 5);
  const VarlikId cep =
      sistem.featureEkle("pocket", daireSketch(5, 10, 2, sahne.anaDuzlemEkle(4)), sonuc(pad));
  sistem.parametreAyarla(cep, "derinlik", 2);
  sistem.featureBul(cep)->adAyarla("Cep A");
  ASSERT_EQ(hata(cep), "");
  const std::string yol =
      (std::filesystem::temp_directory_path() / ("parca_yeniden_" + std::to_string(::getpid()) + ".zerkacad"))
          .string();
  Kamera kamera;
  std::string h;
  ASSERT_TRUE(io::belgeKaydet(sahne, kamera, yol, h)) << h;

  Cekirdek c2;
  Sahne s2{nullptr, &c2.dunya(), &c2.olaylar()};
  // Attached before the file is loaded, so that the feature records have a system to go to.
  parca::PartDesignSistemi p2{c2, s2};
  Kamera k2;
  ASSERT_TRUE(io::belgeYukle(s2, k2, yol, h)) << h;
  EXPECT_EQ(h, "");
  std::filesystem::remove(yol);
  ASSERT_EQ(p2.featurelar().size(), 2u);
  // Features come back in the order they were made, the pad first. They are picked by position
  // because the ids from the first document need not hold here.
  const VarlikId yeniPad = p2.featurelar()[0], yeniCep = p2.featurelar()[1];
  const parca::Feature* fp = p2.featureBul(yeniPad);
  const parca::Feature* fc = p2.featureBul(yeniCep);
  ASSERT_TRUE(fp && fc);
  EXPECT_EQ(fp->tip(), "pad");
  EXPECT_EQ(fc->tip(), "pocket");
  EXPECT_EQ(fc->ad(), "Cep A");
  EXPECT_EQ(fc->parametre("derinlik", 0), 2.0);
  EXPECT_EQ(fp->parametre("uzunluk", 0), 5.0);
  EXPECT_EQ(p2.bekleyen(), VARLIK_YOK);
  // Links: each feature's sketch is a loaded sketch, the pocket cuts the pad's loaded result.
  ASSERT_NE(eskizBul(c2.dunya(), fc->sketch()), nullptr);
  EXPECT_EQ(eskizBul(c2.dunya(), fc->sketch())->geometriSayisi(), 1u);
  ASSERT_NE(eskizBul(c2.dunya(), fp->sketch()), nullptr);
  // The stored link must point at the node in the new scene, not carry over an id from the old
  // one.
  EXPECT_EQ(fc->hedef(), fp->sonuc());
  ASSERT_NE(s2.dugum(fc->sonuc()), nullptr);
  EXPECT_FALSE(s2.dugum(fp->sonuc())->gorunur);
  EXPECT_NEAR(s2.dugum(fc->sonuc())->govde->hacim(), 1000 - 2 * daireAlani(2), 1e-6);
  // Counted before the edits; the same count afterwards shows that rebuilding reuses the result
  // nodes and adds none.
  const size_t dugumSayisi = s2.dugumler().size();

  // Edited again: a deeper pocket rebuilds the body on its own node; a taller pad rebuilds both.
  p2.parametreAyarla(yeniCep, "derinlik", 4);
  EXPECT_EQ(p2.featureBul(yeniCep)->hata(), "");
  EXPECT_NEAR(s2.dugum(fc->sonuc())->govde->hacim(), 1000 - 4 * daireAlani(2), 1e-6);
  p2.parametreAyarla(yeniPad, "uzunluk", 8);
  // The pocket keeps its depth of 4 while the block grows to 10 x 20 x 8, so 16 pi is removed from
  // 1600.
  EXPECT_NEAR(s2.dugum(fc->sonuc())->govde->hacim(), 1600 - 4 * daireAlani(2), 1e-6);
  EXPECT_EQ(s2.dugumler().size(), dugumSayisi);
  // The loaded sketch drives its feature: a larger circle cuts more.
  eskiz::EskizVeri& e = *eskizBul(c2.dunya(), fc->sketch());
  e.kisitEkle(eskiz::Yaricap, {e.geometriler()[0].id}, 3.0);
  e.coz();
  // Solving the sketch does not rebuild the feature by itself here, so the build is called
  // directly. Radius 3 at depth 4 removes 36 pi.
  p2.featureOlustur(*p2.featureBul(yeniCep));
  EXPECT_NEAR(s2.dugum(fc->sonuc())->govde->hacim(), 1600 - 4 * daireAlani(3), 1e-6);
}

TEST_F(PartDesign, DamagedFeatureRecordsAreCountedAndSkipped) {
  blok(0, 0, 10, 20, 5);
  Kamera kamera;
  io::ZerkaBelge b = io::sahnedenBelge(sahne, kamera);
  // An unknown type key among good records, then the pad record itself.
  io::Yazici y;
  y.yaz<uint32_t>(1);
  y.yaz<uint32_t>(77);
  y.metinYaz("vida");
  y.metinYaz("Vida");
  for (int i = 0; i < 3; ++i) y.yaz<uint32_t>(0);
  y.metinYaz("");
  y.yaz<uint32_t>(0);
  // Added beside the chunk that already holds the good pad, under the same tag, so the reader
  // meets both in one document.
  b.ekler.push_back({parca::FEAT_ETIKETI, y.tampon});
  std::string veri, h;
  // The document goes through packing, decoding, body preparation and applying in memory, with no
  // file involved.
  ASSERT_TRUE(io::belgePaketle(b, veri, h, {}));
  io::ZerkaBelge c;
  ASSERT_TRUE(io::belgeCoz(veri, c, h, {}));
  io::HazirYukleme hazir;
  ASSERT_TRUE(io::govdeleriHazirla(c, hazir, {}, {}));
  Cekirdek c2;
  Sahne s2{nullptr, &c2.dunya(), &c2.olaylar()};
  parca::PartDesignSistemi p2{c2, s2};
  Kamera k2;
  s2.belgeUygula(k2, hazir);
  // The pad is restored although another record is bad, and the unknown one is counted as skipped,
  // not dropped silently.
  EXPECT_EQ(p2.featurelar().size(), 1u);
  EXPECT_EQ(hazir.atlananKayit, 1u);
}

// A reopened document lists its entities in the product tree in the order they had when it was
// saved, also when it is saved and opened again; a feature's result keeps its feature's name.
TEST_F(PartDesign, AcilanBelgeAgacSirasiniVeAdlariKorur) {
  const VarlikId pad = blok(0, 0, 10, 10, 5);
  const VarlikId cep = sistem.featureEkle("pocket", daireSketch(5, 5, 2, sahne.anaDuzlemEkle(4)), sonuc(pad));
  ASSERT_EQ(hata(cep), "");
  const VarlikId ikinci = blok(20, 0, 30, 10, 3);
  ASSERT_EQ(hata(ikinci), "");
  // Every row of the tree, depth first: its kind and name.
  auto sira = [](Cekirdek& c) {
    std::vector<AgacDugum> kokler;
    urunAgaciSaglayici(c, kokler);
    std::vector<std::string> satirlar;
    std::function<void(const std::vector<AgacDugum>&, int)> gez = [&](const std::vector<AgacDugum>& d,
                                                                      int derinlik) {
      for (const AgacDugum& n : d) {
        const DokumanNesnesi* o = nesneBul(c.dunya(), n.varlik);
        satirlar.push_back(std::string(derinlik, '-') + (o ? o->tipAdi() : "?") + " " + n.ad);
        gez(n.cocuklar, derinlik + 1);
      }
    };
    gez(kokler, 0);
    return satirlar;
  };
  const std::vector<std::string> once = sira(cekirdek);
  // Stops the test if the tree is nearly empty, as two empty lists would compare equal and prove
  // nothing.
  ASSERT_GE(once.size(), 9u);
  AcilanBelge a;
  ASSERT_TRUE(a.ac(sahne)) << a.hata;
  EXPECT_EQ(sira(a.cekirdek), once);
  AcilanBelge ikinciKez;
  // Saved from the reopened scene, not from the first one, so an order that shifts a little with
  // each round would show up here.
  ASSERT_TRUE(ikinciKez.ac(a.sahne)) << ikinciKez.hata;
  EXPECT_EQ(sira(ikinciKez.cekirdek), once);
  // What is made after the reopening stands below what was loaded.
  const VarlikId yeni = a.sahne.sketchEkle(a.sahne.anaDuzlemEkle(5));
  // Both the feature and its result node are checked, since each has its own place in the order
  // and either could end up below the new sketch.
  for (const VarlikId f : a.sistem.featurelar()) {
    EXPECT_TRUE(siraOnce(a.cekirdek.dunya(), f, yeni));
    EXPECT_TRUE(siraOnce(a.cekirdek.dunya(), a.sistem.featureBul(f)->sonuc(), yeni));
  }
}

}  // namespace
}  // namespace zerka::test

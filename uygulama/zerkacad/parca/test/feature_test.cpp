/*
 * Checks features of a part system from the outside: their dependencies, property rows, view state
 * and the undoable add, edit and delete operations. Tests build small bodies through the shared
 * fixture, change them through the system, a property row or an operation, and then compare
 * volumes, boxes, events and the undo stack. Volumes are worked out by hand from the block sizes,
 * so a wrong rebuild shows up as a wrong number. Both fixture names are aliases of ParcaTest.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "parca_test_ortak.h"
#include "zerka/parca/feature_islemleri.h"

namespace zerka::test {
namespace {

using FeatureNesnesi = ParcaTest;

// Null when the view found is of another type, so callers check the result before using it.
parca::FeatureGorunum* gorunum(Cekirdek& c, VarlikId id) {
  return dynamic_cast<parca::FeatureGorunum*>(gorunumBul(c.dunya(), id));
}
GorunumSaglayici* saglayici(Cekirdek& c, VarlikId id) { return gorunumBul(c.dunya(), id); }

TEST_F(FeatureNesnesi, DependenciesOfEachKind) {
  const VarlikId blk = blok(0, 0, 10, 10, 10);
  const VarlikId s = daireSketch(5, 5, 1, sahne.anaDuzlemEkle(4));
  const VarlikId delik = sistem.featureEkle("hole", VARLIK_YOK, sonuc(blk));
  const VarlikId pad = sistem.featureEkle("pad", s, VARLIK_YOK);
  const VarlikId cep = sistem.featureEkle("pocket", s, sonuc(blk));
  for (const VarlikId id : {delik, pad, cep}) EXPECT_STREQ(sistem.featureBul(id)->tipAdi(), "Feature");
  EXPECT_EQ(sistem.featureBul(pad)->bagimliliklar(), std::vector<VarlikId>{s});
  // A removing feature lists its target and the feature that made it.
  EXPECT_EQ(sistem.featureBul(delik)->bagimliliklar(), (std::vector<VarlikId>{sonuc(blk), blk}));
  // The order is part of the expectation: the sketch first, then the target body, then the feature
  // that made that body.
  EXPECT_EQ(sistem.featureBul(cep)->bagimliliklar(), (std::vector<VarlikId>{s, sonuc(blk), blk}));
}

TEST_F(FeatureNesnesi, PropertyRowsOfAHole) {
  const VarlikId blk = blok(0, 0, 10, 10, 10);
  const VarlikId delik = sistem.featureEkle("hole", VARLIK_YOK, sonuc(blk));
  const std::vector<Ozellik> satirlar = sistem.featureBul(delik)->ozellikler(cekirdek.dunya());
  // Asserted, not just expected, because the rows are indexed below. Row 0 is the type, so
  // parameter i is compared with row i + 1.
  ASSERT_EQ(satirlar.size(), 18u);
  EXPECT_EQ(satirlar[0].ad, "Tip");
  EXPECT_EQ(satirlar[0].metinAl(), "hole");
  const auto& tanim = parca::featureTanimBul("hole")->parametreler;
  for (size_t i = 0; i < tanim.size(); ++i) {
    const Ozellik& o = satirlar[i + 1];
    EXPECT_EQ(o.ad, tanim[i].etiket);
    // These three labels are shown as switches; the remaining parameters are numbers.
    const bool bayrak = o.ad == "Matkap Ucu (V-118°)" || o.ad == "Yön Ters" || o.ad == "Dişli (metrik)";
    EXPECT_EQ(o.tur, bayrak ? OzellikTuru::Mantiksal : OzellikTuru::Sayi) << o.ad;
  }
  EXPECT_EQ(satirlar[8].ad, "Çap Ø");
  EXPECT_EQ(satirlar[8].sayiAl(), 5.0);
}

TEST_F(FeatureNesnesi, RowEditRebuildsAndGoesThroughUndo) {
  const VarlikId pad = blok(0, 0, 10, 20, 5);
  // Taken after the block is built, so the comparisons below count just the row edits.
  const size_t yigin = cekirdek.geriAlYigini().boyut();
  std::vector<Ozellik> satirlar = sistem.featureBul(pad)->ozellikler(cekirdek.dunya());
  satirlar[1].sayiAyarla(7);
  // 10 x 20 x 7 = 1400.
  EXPECT_NEAR(hacim(pad), 1400, 1e-6);
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), yigin + 1);
  satirlar[1].sayiAyarla(7);  // the same value: nothing to undo
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), yigin + 1);
  satirlar[3].boolAyarla(true);  // symmetric
  // The height of 7 is now centred on the sketch plane, so the body reaches from -3.5 to 3.5.
  EXPECT_NEAR(sonucDugumu(pad)->kutu.min.z, -3.5f, 1e-4);

  cekirdek.geriAl();
  EXPECT_NEAR(sonucDugumu(pad)->kutu.min.z, 0.0f, 1e-4);
  // The first undo took back the symmetry, this one the length: 10 x 20 x 5 = 1000.
  cekirdek.geriAl();
  EXPECT_NEAR(hacim(pad), 1000, 1e-6);
  // The rows were fetched before the edits and still report the current value, so they read the
  // feature and not a copy made at that time.
  EXPECT_FALSE(satirlar[3].boolAl());
  cekirdek.yinele();
  EXPECT_NEAR(hacim(pad), 1400, 1e-6);
  EXPECT_EQ(satirlar[1].sayiAl(), 7.0);
}

TEST_F(FeatureNesnesi, ViewSummaryStateAndVisibility) {
  struct Durum {
    const char* tip;
    const char* anahtar;
    double deger;
    const char* ozet;
  };
  const VarlikId blk = blok(0, 0, 10, 10, 10);
  // 12345.6 appears with four significant digits. Setting konumX on a hole leaves the summary
  // showing its diameter, so the text does not follow whichever key was edited.
  const Durum durumlar[] = {
      {"pad", "uzunluk", 10, "10 mm"},       {"pad", "uzunluk", 12345.6, "1.235e+04 mm"},
      {"pocket", "derinlik", 0.5, "0.5 mm"}, {"shaft", "aci", 360, "360 °"},
      {"hole", "konumX", 12, "Ø5 mm"},       {"hole", "cap", 6.5, "Ø6.5 mm"}};
  for (const Durum& d : durumlar) {
    const VarlikId s = dikdortgenSketch(0, 0, 1, 1);
    const VarlikId id = sistem.featureEkle(d.tip, s, sonuc(blk));
    sistem.featureBul(id)->parametreAyarla(d.anahtar, d.deger);
    EXPECT_EQ(saglayici(cekirdek, id)->ozet(cekirdek.dunya()), d.ozet);
  }

  const VarlikId acik = sketchKur();
  // A single line closes no loop, so the pad has no profile to build from and reports state 3.
  eskizi(acik).cizgiEkle(0, 0, 1, 0);
  const VarlikId pad = sistem.featureEkle("pad", acik, VARLIK_YOK);
  parca::FeatureGorunum* g = gorunum(cekirdek, pad);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->durum(), 3);
  EXPECT_EQ(g->agacTuru(), 3);
  EXPECT_STREQ(g->simge(), "\u2B12");
  EXPECT_TRUE(g->gorunur());
  g->gorunurAyarla(false);  // no result node: nothing to hide
  EXPECT_TRUE(g->gorunur());

  // These two lines complete the triangle (0,0), (1,0), (0,1); the rebuild that follows then
  // succeeds.
  eskizi(acik).cizgiEkle(1, 0, 0, 1);
  eskizi(acik).cizgiEkle(0, 1, 0, 0);
  sistem.featureOlustur(*sistem.featureBul(pad));
  EXPECT_EQ(g->durum(), 0);
  // A result node exists now, so hiding reaches it and the view reports the same state.
  g->gorunurAyarla(false);
  EXPECT_FALSE(sonucDugumu(pad)->gorunur);
  EXPECT_FALSE(g->gorunur());
}

using FeatureGeriAl = ParcaTest;

TEST_F(FeatureGeriAl, ConfirmedAddUndoAndRedo) {
  const VarlikId pad = blok(0, 0, 10, 20, 5);
  ASSERT_TRUE(sistem.onayla(pad));
  EXPECT_EQ(sistem.bekleyen(), VARLIK_YOK);
  olaylar.clear();
  cekirdek.islemUygula(std::make_unique<parca::FeatureEkleIslem>(&sistem, pad));
  // The feature is already built when the operation is first applied, so applying it must not add
  // it again or announce anything.
  EXPECT_TRUE(olaylar.empty());

  cekirdek.geriAl();
  EXPECT_EQ(sistem.featureBul(pad), nullptr);
  EXPECT_EQ(olaylar, std::vector<std::string>{olay("Silindi", pad)});
  EXPECT_EQ(gorunurGovdeSayisi(), 0);

  olaylar.clear();
  cekirdek.yinele();
  ASSERT_NE(sistem.featureBul(pad), nullptr);
  EXPECT_EQ(sistem.featureBul(pad)->parametre("uzunluk", 0), 5.0);
  EXPECT_NEAR(hacim(pad), 1000, 1e-6);
  // Just the last event is compared; the redo may raise others before it.
  EXPECT_EQ(olaylar.back(), olay("Eklendi", pad));
  EXPECT_EQ(sistem.featurelar(), std::vector<VarlikId>{pad});
}

TEST_F(FeatureGeriAl, ConfirmedEditUndoAndRedoReplaceTheWholeMap) {
  const VarlikId pad = blok(0, 0, 10, 20, 5);
  const parca::ParametreHaritasi eski = sistem.featureBul(pad)->parametreler();
  sistem.parametreAyarla(pad, "uzunluk", 2);
  // This key is absent from the old map. The undo has to make it disappear, which putting back the
  // old values one by one would not do.
  sistem.parametreAyarla(pad, "yeniAnahtar", 1);
  const parca::ParametreHaritasi yeni = sistem.featureBul(pad)->parametreler();
  cekirdek.islemUygula(std::make_unique<parca::FeatureDuzenleIslem>(&sistem, pad, eski, yeni));
  // The edits were made before the operation was applied, and applying it keeps them: 10 x 20 x 2
  // = 400.
  EXPECT_NEAR(hacim(pad), 400, 1e-6);

  olaylar.clear();
  cekirdek.geriAl();
  EXPECT_EQ(sistem.featureBul(pad)->parametreler(), eski);
  EXPECT_NEAR(hacim(pad), 1000, 1e-6);
  EXPECT_EQ(olaylar.back(), olay("Guncellendi", pad));
  cekirdek.yinele();
  EXPECT_EQ(sistem.featureBul(pad)->parametreler(), yeni);
  EXPECT_NEAR(hacim(pad), 400, 1e-6);
}

TEST_F(FeatureGeriAl, DeleteWithDependantsAndUndo) {
  const VarlikId pad = blok(0, 0, 10, 20, 5);
  sistem.featureBul(pad)->adAyarla("Taban");
  const VarlikId cep = sistem.featureEkle("pocket", daireSketch(5, 10, 2, sahne.anaDuzlemEkle(4)), sonuc(pad));
  ASSERT_EQ(hata(cep), "");
  // Kept because the node goes away with the delete and the restored pad gets a result with a
  // different id.
  const VarlikId eskiSonuc = sonuc(pad);

  cekirdek.islemUygula(std::make_unique<parca::FeatureSilIslem>(&sistem, pad));
  EXPECT_EQ(sistem.featureBul(pad), nullptr);
  EXPECT_EQ(sahne.dugum(eskiSonuc), nullptr);

  cekirdek.geriAl();
  parca::Feature* f = sistem.featureBul(pad);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->ad(), "Taban");
  EXPECT_EQ(f->hata(), "");
  EXPECT_NE(sonuc(pad), eskiSonuc);
  // The pocket follows the restored pad: it cuts the new result, which it hides again.
  EXPECT_EQ(sistem.featureBul(cep)->hedef(), sonuc(pad));
  EXPECT_EQ(hata(cep), "");
  // The pad's 1000 less a round pocket of radius 2 through its full height of 5.
  EXPECT_NEAR(hacim(cep), 1000 - 5 * daireAlani(2), 1e-6);
  EXPECT_FALSE(sahne.dugum(sonuc(pad))->gorunur);
  // Just the pocket's result is visible; the pad's own result is hidden beneath it.
  EXPECT_EQ(gorunurGovdeSayisi(), 1);

  // Redo deletes again; a second undo restores the state deleted last.
  sistem.parametreAyarla(pad, "uzunluk", 8);
  cekirdek.yinele();
  EXPECT_EQ(sistem.featureBul(pad), nullptr);
  cekirdek.geriAl();
  // 10 x 20 x 8 = 1600: the redo captured the pad afresh, so this undo brings back the later
  // length and not the 5 of the first delete.
  EXPECT_NEAR(hacim(pad), 1600, 1e-6);
  EXPECT_NEAR(hacim(cep), 1600 - 8 * daireAlani(2), 1e-6);
}

TEST_F(FeatureGeriAl, OperationsOnAVanishedFeatureDoNothing) {
  const VarlikId pad = blok(0, 0, 10, 20, 5);
  parca::FeatureSilIslem sil(&sistem, pad);
  parca::FeatureDuzenleIslem duzen(&sistem, pad, {}, {});
  duzen.ilk = false;
  // Both operations were created while the feature still existed; it is removed behind their backs
  // before they run.
  sistem.featureSil(pad);
  olaylar.clear();
  sil.uygula(cekirdek, cekirdek.olaylar());
  // An empty type shows that nothing was captured, which leaves the following undo nothing to
  // restore.
  EXPECT_TRUE(sil.anlik.tip.empty());
  sil.geriAl(cekirdek, cekirdek.olaylar());
  duzen.uygula(cekirdek, cekirdek.olaylar());
  EXPECT_TRUE(olaylar.empty());
  EXPECT_EQ(sistem.featureBul(pad), nullptr);
  // An empty snapshot is refused, so no feature is created from it.
  EXPECT_FALSE(sistem.geriYukle({}, pad));
}

}  // namespace
}  // namespace zerka::test

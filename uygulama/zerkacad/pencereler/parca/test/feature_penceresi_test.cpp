// Feature edit windows: values typed in the window, picks, confirm and undo as one step, cancel and
// close of a pending feature, titles and choices.
#include <gtest/gtest.h>

#include "pencere_fikstur.h"
#include "zerka/parca/feature_islemleri.h"

namespace zerka::test {
namespace {

using FeaturePenceresi = PencereFikstur;

TEST_F(FeaturePenceresi, YeniPadDegeriYazilirTamamTekGeriAlAdimi) {
  const VarlikId pad = pd.featureEkle("pad", dikdortgenSketch(0, 0, 10, 20), VARLIK_YOK);
  featurePenceresiAc(pad);
  ciz();
  ImGuiWindow* w = pencereBul(featureKimligi(pad));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(std::string(w->Name), "⬒ Pad (Kabartma)###feat_" + std::to_string(pad));
  EXPECT_NEAR(hacim(pad), 2000.0, 1e-6);

  // The length typed in the window rebuilds the pad at once; nothing is on the undo stack yet.
  ASSERT_TRUE(alanaYaz(featureKimligi(pad), "Uzunluk", "12"));
  EXPECT_EQ(pd.featureBul(pad)->parametre("uzunluk", 0), 12.0);
  EXPECT_NEAR(hacim(pad), 2400.0, 1e-6);
  EXPECT_EQ(geriAlSayisi(), 0u);

  ASSERT_TRUE(dugmeTikla(featureKimligi(pad), "✔ Tamam"));
  EXPECT_FALSE(featurePenceresiAcikMi(pad));
  EXPECT_EQ(pd.bekleyen(), VARLIK_YOK);
  ASSERT_EQ(geriAlSayisi(), 1u);
  ciz();
  EXPECT_EQ(pencereBul(featureKimligi(pad)), nullptr);

  // One undo takes the whole feature away, one redo brings it back with the typed length.
  cekirdek.geriAl();
  EXPECT_EQ(pd.featureBul(pad), nullptr);
  cekirdek.yinele();
  ASSERT_NE(pd.featureBul(pad), nullptr);
  EXPECT_NEAR(hacim(pad), 2400.0, 1e-6);
}

TEST_F(FeaturePenceresi, VarOlanFeatureDuzenlenirTekAdimdaGeriAlinir) {
  const VarlikId pad = pd.featureEkle("pad", dikdortgenSketch(0, 0, 10, 20), VARLIK_YOK);
  ASSERT_TRUE(featureOnayla(cekirdek, pd, ref, pad));
  const size_t once = geriAlSayisi();

  // Reopened without a change: confirming records nothing.
  featurePenceresiAc(pad);
  ciz();
  ASSERT_TRUE(dugmeTikla(featureKimligi(pad), "✔ Tamam"));
  EXPECT_EQ(geriAlSayisi(), once);

  // Two edits and a new sketch, confirmed: one "Feature Düzenle" step undoes them all.
  featurePenceresiAc(pad);
  ciz();
  ASSERT_TRUE(alanaYaz(featureKimligi(pad), "Uzunluk", "3"));
  ASSERT_TRUE(alanaYaz(featureKimligi(pad), "Uzunluk", "4"));
  const VarlikId ilkSketch = pd.featureBul(pad)->sketch();
  const VarlikId kucuk = dikdortgenSketch(0, 0, 5, 5);
  pd.baglantilariAyarla(pad, kucuk, VARLIK_YOK);
  pd.parametreleriAyarla(pad, pd.featureBul(pad)->parametreler());
  EXPECT_NEAR(hacim(pad), 100.0, 1e-6);
  ASSERT_TRUE(dugmeTikla(featureKimligi(pad), "✔ Tamam"));
  ASSERT_EQ(geriAlSayisi(), once + 1);
  cekirdek.geriAl();
  EXPECT_EQ(pd.featureBul(pad)->sketch(), ilkSketch);
  EXPECT_EQ(pd.featureBul(pad)->parametre("uzunluk", 0), 10.0);
  EXPECT_NEAR(hacim(pad), 2000.0, 1e-6);
  cekirdek.yinele();
  EXPECT_NEAR(hacim(pad), 100.0, 1e-6);

  // "🗑 Sil" of an existing feature is one undoable step.
  featurePenceresiAc(pad);
  ciz();
  ASSERT_TRUE(dugmeTikla(featureKimligi(pad), "🗑 Sil", true));
  EXPECT_EQ(pd.featureBul(pad), nullptr);
  cekirdek.geriAl();
  EXPECT_NE(pd.featureBul(pad), nullptr);
}

// "🗑 Sil" of a pad with a pocket on it names the pocket and waits; "🗑 Hepsini Sil" removes both in
// one step that one undo brings back whole, the pocket cutting the pad again.
TEST_F(FeaturePenceresi, BagliFeatureVarkenSilSorarTekAdimdaGeriGelir) {
  const VarlikId pad = pd.featureEkle("pad", dikdortgenSketch(0, 0, 10, 20), VARLIK_YOK);
  ASSERT_TRUE(featureOnayla(cekirdek, pd, ref, pad));
  const VarlikId s2 = dikdortgenSketch(2, 2, 4, 4);
  const VarlikId cep = pd.featureEkle("pocket", s2, pd.featureBul(pad)->sonuc());
  pd.parametreAyarla(cep, "derinlik", 5);
  ASSERT_EQ(pd.featureBul(cep)->hata(), "");
  ASSERT_TRUE(featureOnayla(cekirdek, pd, ref, cep));
  const double kesik = hacim(cep);
  EXPECT_NEAR(kesik, 2000.0 - 4 * 5, 1e-6);
  const size_t once = geriAlSayisi();

  featurePenceresiAc(pad);
  ciz();
  ASSERT_TRUE(dugmeTikla(featureKimligi(pad), "🗑 Sil", true));
  ASSERT_NE(featureSilmeBagimlilari(pad), nullptr);
  EXPECT_EQ(*featureSilmeBagimlilari(pad), std::vector<std::string>{"Pocket (Cep)"});
  EXPECT_NE(pd.featureBul(pad), nullptr);
  ASSERT_TRUE(dugmeTikla(featureKimligi(pad), "✖ Vazgeç", true));
  EXPECT_EQ(featureSilmeBagimlilari(pad), nullptr);
  EXPECT_NE(pd.featureBul(cep), nullptr);
  EXPECT_EQ(geriAlSayisi(), once);

  ASSERT_TRUE(dugmeTikla(featureKimligi(pad), "🗑 Sil", true));
  ASSERT_TRUE(dugmeTikla(featureKimligi(pad), "🗑 Hepsini Sil"));
  EXPECT_EQ(pd.featureBul(pad), nullptr);
  EXPECT_EQ(pd.featureBul(cep), nullptr);
  ASSERT_EQ(geriAlSayisi(), once + 1);
  cekirdek.geriAl();
  ASSERT_NE(pd.featureBul(pad), nullptr);
  ASSERT_NE(pd.featureBul(cep), nullptr);
  EXPECT_EQ(pd.featureBul(cep)->hedef(), pd.featureBul(pad)->sonuc());
  EXPECT_EQ(pd.featureBul(cep)->hata(), "");
  EXPECT_NEAR(hacim(cep), kesik, 1e-6);
  EXPECT_FALSE(sahne.dugum(pd.featureBul(pad)->sonuc())->gorunur);
}

TEST_F(FeaturePenceresi, BekleyenFeatureIptalVeKapatmaKutusuKaldirirGeriAlYok) {
  const VarlikId a = pd.featureEkle("pad", dikdortgenSketch(0, 0, 10, 20), VARLIK_YOK);
  featurePenceresiAc(a);
  ciz();
  ASSERT_TRUE(dugmeTikla(featureKimligi(a), "✖ İptal", true));
  EXPECT_EQ(pd.featureBul(a), nullptr);
  EXPECT_EQ(geriAlSayisi(), 0u);

  // The close box of a pending feature's window cancels it too.
  const VarlikId b = pd.featureEkle("pad", dikdortgenSketch(0, 0, 10, 20), VARLIK_YOK);
  featurePenceresiAc(b);
  ciz();
  ImGuiWindow* w = pencereBul(featureKimligi(b));
  ASSERT_NE(w, nullptr);
  bas(ImVec2(w->Pos.x + w->Size.x - ImGui::GetStyle().FramePadding.x - ImGui::GetFontSize() * 0.5f - 1.0f,
             w->Pos.y + ImGui::GetStyle().FramePadding.y + ImGui::GetFontSize() * 0.5f));
  EXPECT_EQ(pd.featureBul(b), nullptr);
  EXPECT_FALSE(featurePenceresiAcikMi(b));
  EXPECT_EQ(geriAlSayisi(), 0u);
  const size_t govdeler = sahne.dugumler().size();
  ciz();
  EXPECT_EQ(sahne.dugumler().size(), govdeler);

  // An existing feature closed by the box keeps its edit as one undo step, which undo takes back.
  const VarlikId c = pd.featureEkle("pad", dikdortgenSketch(0, 0, 10, 20), VARLIK_YOK);
  ASSERT_TRUE(featureOnayla(cekirdek, pd, ref, c));
  const size_t adim = geriAlSayisi();
  featurePenceresiAc(c);
  ciz();
  pd.parametreAyarla(c, "uzunluk", 2);
  featurePenceresiKapat(cekirdek, pd, ref, c);
  EXPECT_NE(pd.featureBul(c), nullptr);
  EXPECT_EQ(pd.featureBul(c)->parametre("uzunluk", 0), 2.0);
  EXPECT_EQ(geriAlSayisi(), adim + 1);
  cekirdek.geriAl();
  EXPECT_EQ(pd.featureBul(c)->parametre("uzunluk", 0), 10.0);
  // Opened and closed again with nothing changed: no step.
  featurePenceresiAc(c);
  ciz();
  featurePenceresiKapat(cekirdek, pd, ref, c);
  EXPECT_EQ(geriAlSayisi(), adim);
}

TEST_F(FeaturePenceresi, HataVarkenTamamBasilamaz) {
  const VarlikId pad = pd.featureEkle("pad", dikdortgenSketch(0, 0, 10, 20), VARLIK_YOK);
  featurePenceresiAc(pad);
  ciz();
  ASSERT_TRUE(alanaYaz(featureKimligi(pad), "Uzunluk", "0"));
  ASSERT_FALSE(pd.featureBul(pad)->hata().empty());
  dugmeTikla(featureKimligi(pad), "✔ Tamam");
  EXPECT_TRUE(featurePenceresiAcikMi(pad));
  EXPECT_EQ(pd.bekleyen(), pad);
  EXPECT_EQ(geriAlSayisi(), 0u);
  EXPECT_FALSE(featureOnayla(cekirdek, pd, ref, pad));
}

TEST_F(FeaturePenceresi, PocketHedefSecimiKendiSonucunuReddeder) {
  const VarlikId pad = pd.featureEkle("pad", dikdortgenSketch(0, 0, 10, 20), VARLIK_YOK);
  featureOnayla(cekirdek, pd, ref, pad);
  const VarlikId padGovde = pd.featureBul(pad)->sonuc();
  const VarlikId cepSketch = sahne.sketchEkle(sahne.anaDuzlemEkle(4));
  eskizBul(cekirdek.dunya(), cepSketch)->daireEkle(5, 10, 2);
  const VarlikId cep = pd.featureEkle("pocket", cepSketch, padGovde);
  const VarlikId cepGovde = pd.featureBul(cep)->sonuc();
  ASSERT_NE(cepGovde, VARLIK_YOK);

  hedefSecimiBaslat(pd, ref, cep);
  ASSERT_TRUE(ref.istekEslesir(static_cast<int>(cep), "feature_hedef"));
  SahneRefSecim::Vurus v;
  v.varlik = cepGovde;
  ref.vurusIsle(v);
  EXPECT_TRUE(ref.aktif()) << "its own result is refused and the pick goes on";
  EXPECT_EQ(pd.featureBul(cep)->hedef(), padGovde);
  EXPECT_NE(std::string(ref.ipucu()).find("kendi sonucu"), std::string::npos);

  // Another body is taken, the pad's result shows again, the pick ends.
  Dugum* kutu = sahne.primitifEkle(0);
  kutu->boyut[0] = kutu->boyut[1] = kutu->boyut[2] = 30.0f;
  sahne.geometriGuncelle(*kutu);
  v.varlik = kutu->varlik;
  ref.vurusIsle(v);
  EXPECT_FALSE(ref.aktif());
  EXPECT_EQ(pd.featureBul(cep)->hedef(), v.varlik);
  EXPECT_TRUE(sahne.dugum(padGovde)->gorunur);
}

TEST_F(FeaturePenceresi, DelikKonumuYuzdenAlinirKendiSonucuHedefOlmaz) {
  const VarlikId pad = pd.featureEkle("pad", dikdortgenSketch(0, 0, 10, 20), VARLIK_YOK);
  featureOnayla(cekirdek, pd, ref, pad);
  const VarlikId padGovde = pd.featureBul(pad)->sonuc();
  const VarlikId delik = pd.featureEkle("hole", VARLIK_YOK, padGovde);
  featurePenceresiAc(delik);
  ciz();
  ASSERT_TRUE(dugmeTikla(featureKimligi(delik), "🎯 Yüzeyden Konum Seç"));
  ASSERT_TRUE(ref.istekEslesir(static_cast<int>(delik), "hole_konum"));

  // The top face of the pad at (5, 10, 10), normal +Z: the hole drills down into it.
  SahneRefSecim::Vurus v;
  v.konum = {5.0, 10.0, 10.0};
  v.normal = {0.0, 0.0, 1.0};
  v.normalVar = true;
  v.varlik = padGovde;
  ref.vurusIsle(v);
  EXPECT_FALSE(ref.aktif());
  const parca::Feature* f = pd.featureBul(delik);
  EXPECT_EQ(f->parametre("konumZ", 0), 10.0);
  EXPECT_EQ(f->parametre("eksenZ", 0), -1.0);
  EXPECT_EQ(f->hedef(), padGovde);
  EXPECT_EQ(f->hata(), "");
  const VarlikId delikGovde = f->sonuc();
  ASSERT_NE(delikGovde, VARLIK_YOK);

  // A second placement on the face the user sees (the hole's own result) keeps the target.
  featureOnayla(cekirdek, pd, ref, delik);
  delikKonumSecimiBaslat(pd, ref, delik);
  v.konum = {3.0, 4.0, 10.0};
  v.varlik = delikGovde;
  ref.vurusIsle(v);
  EXPECT_EQ(pd.featureBul(delik)->hedef(), padGovde);
  EXPECT_EQ(pd.featureBul(delik)->parametre("konumX", 0), 3.0);
  EXPECT_EQ(pd.featureBul(delik)->hata(), "");
  EXPECT_TRUE(sahne.dugum(delikGovde)->gorunur);
}

TEST_F(FeaturePenceresi, UzunAdKimligiBolmezSecimAraligiDenetlenir) {
  const VarlikId a = pd.featureEkle("pad", dikdortgenSketch(0, 0, 10, 20), VARLIK_YOK);
  const VarlikId b = pd.featureEkle("pad", dikdortgenSketch(0, 0, 10, 20), VARLIK_YOK);
  const std::string uzun(400, 'x');
  pd.featureBul(a)->adAyarla(uzun + "a");
  pd.featureBul(b)->adAyarla(uzun + "b");
  featurePenceresiAc(a);
  featurePenceresiAc(b);
  ciz();
  ImGuiWindow* wa = pencereBul(featureKimligi(a));
  ImGuiWindow* wb = pencereBul(featureKimligi(b));
  ASSERT_TRUE(wa && wb);
  EXPECT_NE(wa, wb);

  // A hole whose stored choices lie outside their options draws and keeps them as they are.
  const VarlikId delik = pd.featureEkle("hole", VARLIK_YOK, pd.featureBul(a)->sonuc());
  pd.parametreAyarla(delik, "tip", 7);
  pd.parametreAyarla(delik, "disli", 1);
  pd.parametreAyarla(delik, "disliStd", -3);
  featurePenceresiAc(delik);
  ciz();
  ciz();
  EXPECT_NE(pencereBul(featureKimligi(delik)), nullptr);
  EXPECT_EQ(pd.featureBul(delik)->parametre("tip", 0), 7.0);
}

TEST_F(FeaturePenceresi, DisliAdiBirKezEklenirSilinenFeatureninPenceresiDuser) {
  const VarlikId pad = pd.featureEkle("pad", dikdortgenSketch(0, 0, 10, 20), VARLIK_YOK);
  featureOnayla(cekirdek, pd, ref, pad);
  const VarlikId delik = pd.featureEkle("hole", VARLIK_YOK, pd.featureBul(pad)->sonuc());
  parca::ParametreHaritasi p = pd.featureBul(delik)->parametreler();
  p["konumX"] = 5;
  p["konumY"] = 10;
  p["konumZ"] = 10;
  p["eksenZ"] = -1;
  p["disli"] = 1;
  p["disliStd"] = 3;
  pd.parametreleriAyarla(delik, p);
  ASSERT_TRUE(featureOnayla(cekirdek, pd, ref, delik));
  EXPECT_EQ(pd.featureBul(delik)->ad(), "Hole (Delik) (M6)");
  ASSERT_TRUE(featureOnayla(cekirdek, pd, ref, delik));
  EXPECT_EQ(pd.featureBul(delik)->ad(), "Hole (Delik) (M6)");

  // A window whose feature went away (undo) is dropped with the pick it ran.
  featurePenceresiAc(delik);
  delikKonumSecimiBaslat(pd, ref, delik);
  pd.featureSil(delik);
  ciz();
  EXPECT_FALSE(featurePenceresiAcikMi(delik));
  EXPECT_FALSE(ref.aktif());
}

TEST_F(FeaturePenceresi, BesFeatureTuruPenceredeDuzenlenirTekAdimdaGeriAlinir) {
  struct Durum {
    const char* tip;
    double x0, y0, x1, y1;  // the profile; none for the hole
    bool hedef;
    const char* etiket;
    const char* yazilan;
    const char* anahtar;
  };
  const Durum durumlar[] = {
      {"pad", 0, 0, 10, 20, false, "Uzunluk", "7", "uzunluk"},
      {"pocket", 2, 2, 4, 4, true, "Derinlik", "3", "derinlik"},
      {"shaft", 2, 1, 4, 3, false, "Açı", "180", "aci"},
      {"groove", 2, 1, 4, 3, true, "Açı", "90", "aci"},
      {"hole", 0, 0, 0, 0, true, "Çap Ø", "3", "cap"},
  };
  const VarlikId taban = pd.featureEkle("pad", dikdortgenSketch(-20, -20, 20, 20), VARLIK_YOK);
  ASSERT_TRUE(featureOnayla(cekirdek, pd, ref, taban));
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.tip);
    const size_t once = geriAlSayisi();
    const VarlikId sk = d.x1 > d.x0 ? dikdortgenSketch(d.x0, d.y0, d.x1, d.y1) : VARLIK_YOK;
    const VarlikId id = pd.featureEkle(d.tip, sk, d.hedef ? pd.featureBul(taban)->sonuc() : VARLIK_YOK);
    ASSERT_NE(id, VARLIK_YOK);
    if (std::string(d.tip) == "hole") {
      parca::ParametreHaritasi p = pd.featureBul(id)->parametreler();
      p["konumZ"] = 10;
      p["eksenZ"] = -1;
      pd.parametreleriAyarla(id, p);
    }
    featurePenceresiAc(id);
    ciz();
    // The hole's rows run past the first-use height: the window is made taller, as one would.
    ImGuiWindow* w = pencereBul(featureKimligi(id));
    ASSERT_NE(w, nullptr);
    w->Size = w->SizeFull = ImVec2(320, 700);
    ciz();
    ASSERT_TRUE(alanaYaz(featureKimligi(id), d.etiket, d.yazilan));
    EXPECT_EQ(pd.featureBul(id)->parametre(d.anahtar, 0), std::stod(d.yazilan));
    EXPECT_EQ(pd.featureBul(id)->hata(), "");
    ASSERT_TRUE(dugmeTikla(featureKimligi(id), "✔ Tamam"));
    EXPECT_EQ(geriAlSayisi(), once + 1);
    cekirdek.geriAl();
    EXPECT_EQ(pd.featureBul(id), nullptr);
    cekirdek.yinele();
    ASSERT_NE(pd.featureBul(id), nullptr);
    EXPECT_EQ(pd.featureBul(id)->parametre(d.anahtar, 0), std::stod(d.yazilan));
    // Undone for good, so the next kind cuts the plain base again.
    cekirdek.geriAl();
  }
}

}  // namespace
}  // namespace zerka::test

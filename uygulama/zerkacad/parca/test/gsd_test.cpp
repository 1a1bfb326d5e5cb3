#include <BRepAdaptor_Surface.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <IGESControl_Reader.hxx>
#include <STEPControl_Reader.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "parca_test_ortak.h"
#include "test_ortak.h"
#include "zerka/belge/belge_dosyasi.h"
#include "zerka/belge/kamera.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/yeniden_hesap.h"
#include "zerka/geometri/sorgu.h"
#include "zerka/parca/gsd_insa.h"
#include "zerka/parca/gsd_sistemi.h"

namespace zerka::test {
namespace {

using gsd::gsdTanimBul;

TEST(GsdTanim, RowsLookupAndKinds) {
  const auto& t = gsd::gsdTanimlari();
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(gsdTanimBul("cizgi"), &t[1]);
  EXPECT_EQ(gsdTanimBul("Cizgi"), nullptr);
  EXPECT_EQ(gsdTanimBul(""), nullptr);
  const bool tel[] = {true, true, true, true, false, false};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(gsd::telMi(t[i]), tel[i]) << t[i].tip;
  EXPECT_EQ(t[4].parametreler[0].enAz, -1e9);
  EXPECT_EQ(t[3].parametreler.size(), 9u);
  EXPECT_EQ(t[3].parametreler[8].varsayilan, 35);
}

bool gorunur(const char* tip, const char* anahtar, const parca::ParametreHaritasi& p) {
  for (const auto& t : gsdTanimBul(tip)->parametreler)
    if (t.anahtar == anahtar) return !t.kosul || t.kosul(p);
  throw std::runtime_error(anahtar);
}

TEST(GsdTanim, ModeConditionsRoundHalfUp) {
  struct Durum {
    parca::ParametreHaritasi p;
    bool bitis, yon;
  };
  for (const Durum& d : {Durum{{{"cizgiTip", 0.4}}, true, false}, Durum{{{"cizgiTip", 0.5}}, false, true},
                         Durum{{{"cizgiTip", 1.0}}, false, true}, Durum{{}, false, false}}) {
    EXPECT_EQ(gorunur("cizgi", "b", d.p), d.bitis);
    for (const char* k : {"dx", "dy", "dz", "uzunluk"}) EXPECT_EQ(gorunur("cizgi", k, d.p), d.yon) << k;
    EXPECT_TRUE(gorunur("cizgi", "a", d.p));
    EXPECT_TRUE(gorunur("cizgi", "cizgiTip", d.p));
  }
  struct Sayim {
    parca::ParametreHaritasi p;
    int gosterilen;
  };
  for (const Sayim& s : {Sayim{{{"nokta", 2.4}}, 2}, Sayim{{{"nokta", 2.5}}, 3}, Sayim{{}, 0}}) {
    int n = 0;
    for (int i = 0; i < 8; ++i) n += gorunur("spline", ("s" + std::to_string(i)).c_str(), s.p);
    EXPECT_EQ(n, s.gosterilen);
  }
}

class Gsd : public ParcaTest {
 protected:
  gsd::GsdSistemi gsdSistemi{cekirdek, sahne};
  std::vector<std::string> gsdOlaylari;

  void SetUp() override {
    ParcaTest::SetUp();
    auto& o = cekirdek.olaylar();
    o.abone<TelEklendi>([this](const TelEklendi& e) { kaydet("Tel", e.varlik); });
    o.abone<YuzeyEklendi>([this](const YuzeyEklendi& e) { kaydet("Yuzey", e.varlik); });
  }
  const geometri::BrepGovde* govde(VarlikId id) {
    const Dugum* d = gsdSistemi.dugumBul(id);
    return d && d->govde ? d->govde.get() : nullptr;
  }
  std::string gsdHata(VarlikId id) { return gsdSistemi.featureBul(id)->hata(); }
};

TEST_F(Gsd, PointElementMakesItsNodeUnderTheSet) {
  olaylar.clear();
  const VarlikId p = gsdSistemi.featureEkle("nokta", 5);
  ASSERT_NE(p, VARLIK_YOK);
  const gsd::GsdFeature* f = gsdSistemi.featureBul(p);
  EXPECT_EQ(f->parametreler(), (parca::ParametreHaritasi{{"px", 0}, {"py", 0}, {"pz", 0}}));
  EXPECT_EQ(f->sketch(), VARLIK_YOK);
  EXPECT_TRUE(f->bagimliliklar().empty());
  const Dugum* d = gsdSistemi.dugumBul(p);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->tip, dugum_tip::GsdEgri);
  EXPECT_EQ(d->ad, "Nokta");
  const auto* h = cekirdek.dunya().bul<HiyerarsiBilesen>(d->varlik);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->ebeveyn, gsdSistemi.geometrikSet);
  EXPECT_EQ(olaylar, (std::vector<std::string>{olay("Tel", p), olay("Eklendi", p)}));
  olaylar.clear();
  gsdSistemi.parametreAyarla(p, "px", 3);
  EXPECT_EQ(olaylar, (std::vector<std::string>{olay("Tel", p), olay("Guncellendi", p)}));
  const SinirKutusu& k = gsdSistemi.dugumBul(p)->kutu;
  EXPECT_NEAR((k.min.x + k.maks.x) / 2, 3.0f, 1e-4);

  // A second element shares the group; after the group is deleted the next one makes a new one.
  const VarlikId set = gsdSistemi.geometrikSet;
  gsdSistemi.featureEkle("nokta", 0);
  EXPECT_EQ(gsdSistemi.geometrikSet, set);
  sahne.sil(set);
  gsdSistemi.featureEkle("nokta", 0);
  EXPECT_NE(gsdSistemi.geometrikSet, set);
  EXPECT_TRUE(cekirdek.dunya().yasiyor(gsdSistemi.geometrikSet));
}

TEST_F(Gsd, NewElementsTakeTheRowDefaults) {
  const VarlikId c = gsdSistemi.featureEkle("cizgi", dikdortgenSketch(0, 0, 1, 1));
  gsd::GsdFeature* f = gsdSistemi.featureBul(c);
  EXPECT_EQ(f->parametreler(), (parca::ParametreHaritasi{{"cizgiTip", 0},
                                                         {"ax", 0},
                                                         {"ay", 0},
                                                         {"az", 0},
                                                         {"bx", 10},
                                                         {"by", 0},
                                                         {"bz", 0},
                                                         {"dx", 1},
                                                         {"dy", 0},
                                                         {"dz", 0},
                                                         {"uzunluk", 10}}));
  EXPECT_EQ(f->sketch(), VARLIK_YOK);
  EXPECT_EQ(f->parametre("px", 7), 7);
  EXPECT_EQ(f->parametreler().size(), 11u);
  f->parametreAyarla("px", 2);
  EXPECT_EQ(f->parametre("px", 7), 2);

  const VarlikId r = gsdSistemi.featureEkle("yuzeyRevolve", dikdortgenSketch(0, 1, 1, 2));
  EXPECT_EQ(gsdSistemi.featureBul(r)->parametreler(), (parca::ParametreHaritasi{{"aci", 360}, {"eksen", 0}}));
  EXPECT_EQ(gsdSistemi.featureBul(gsdSistemi.featureEkle("spline", 0))->parametreler().size(), 25u);
}

TEST_F(Gsd, WireElementsAndTheirGeometry) {
  struct Durum {
    const char* tip;
    std::vector<std::pair<const char*, double>> degerler;
    double uzunluk;  // total edge length of the wire
  };
  const Durum durumlar[] = {
      {"cizgi", {}, 10},
      {"cizgi", {{"cizgiTip", 1}, {"dx", 0}, {"dy", 3}, {"uzunluk", 7}}, 7},
      {"cember", {}, 10 * PI_D},
      {"cember", {{"aci", 90}}, 2.5 * PI_D},
      {"cember", {{"aci", 359.9995}}, 10 * PI_D},
      {"cember", {{"cemberTip", 1}}, 10 * PI_D},
  };
  for (const Durum& d : durumlar) {
    const VarlikId id = gsdSistemi.featureEkle(d.tip, 0);
    for (const auto& [k, v] : d.degerler) gsdSistemi.parametreAyarla(id, k, v);
    EXPECT_EQ(gsdHata(id), "") << d.tip;
    ASSERT_NE(govde(id), nullptr);
    double toplam = 0;
    geometri::KenarBilgisi b;
    for (int k = 1; govde(id)->kenarBilgisi(k, b); ++k) toplam += b.uzunluk;
    EXPECT_NEAR(toplam, d.uzunluk, 1e-6) << d.tip;
  }

  // A spline passes through the points it uses: "nokta" 1.2 uses two, 9 all eight.
  for (const auto& [sayi, son] :
       std::vector<std::pair<double, Vec3<double>>>{{1.2, {5, 5, 0}}, {9, {35, 3, 0}}}) {
    const VarlikId s = gsdSistemi.featureEkle("spline", 0);
    gsdSistemi.parametreAyarla(s, "nokta", sayi);
    ASSERT_NE(govde(s), nullptr);
    geometri::KenarBilgisi b;
    ASSERT_TRUE(govde(s)->kenarBilgisi(1, b));
    const Vec3<double> uc = b.baslangic.mesafe({0, 0, 0}) < 1e-3 ? b.bitis : b.baslangic;
    EXPECT_NEAR(uc.mesafe(son), 0.0, 1e-3) << sayi;
  }
}

// A failed build leaves the element's node without a shape (nothing drawn, measured or exported
// of values that no longer build) and the element marked; mended values bring the shape back.
TEST_F(Gsd, FailedBuildLeavesNoShapeUntilMended) {
  const VarlikId c = gsdSistemi.featureEkle("cizgi", 0);
  ASSERT_NE(govde(c), nullptr);
  const VarlikId dugum = gsdSistemi.featureBul(c)->sonuc();
  for (const char* k : {"bx", "by", "bz"}) gsdSistemi.parametreAyarla(c, k, 0);
  EXPECT_EQ(gsdHata(c), "Başlangıç ve bitiş çakışık");
  EXPECT_EQ(gorunumBul(cekirdek.dunya(), c)->durum(), 3);
  const Dugum* d = gsdSistemi.dugumBul(c);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->varlik, dugum) << "the node keeps its place in the tree";
  EXPECT_EQ(govde(c), nullptr) << "the earlier line is not shown";
  EXPECT_EQ(d->kenarSayisi, 0u);
  EXPECT_EQ(d->noktaSayisi, 0u);
  EXPECT_TRUE(d->cizgiKosesleri.empty());
  EXPECT_FALSE(gsdSistemi.onayla(c));
  EXPECT_EQ(gsdSistemi.bekleyen(), c);
  gsdSistemi.parametreAyarla(c, "bz", 4);
  EXPECT_EQ(gsdHata(c), "");
  EXPECT_EQ(gorunumBul(cekirdek.dunya(), c)->durum(), 0);
  ASSERT_NE(govde(c), nullptr);
  EXPECT_EQ(gsdSistemi.featureBul(c)->sonuc(), dugum);
  geometri::KenarBilgisi b;
  ASSERT_TRUE(govde(c)->kenarBilgisi(1, b));
  EXPECT_NEAR(b.uzunluk, 4.0, 1e-9);
  EXPECT_GT(gsdSistemi.dugumBul(c)->kenarSayisi, 0u);

  struct Durum {
    const char* tip;
    std::vector<std::pair<const char*, double>> degerler;
    const char* metin;
  };
  const Durum durumlar[] = {
      {"cizgi", {{"cizgiTip", 1}, {"dx", 0}}, "Yön sıfır ya da uzunluk geçersiz"},
      {"cizgi", {{"cizgiTip", 1}, {"uzunluk", 0}}, "Yön sıfır ya da uzunluk geçersiz"},
      {"cember", {{"nz", 0}}, "Yarıçap ya da normal geçersiz"},
      {"cember", {{"yaricap", 0}}, "Yarıçap ya da normal geçersiz"},
      {"cember", {{"cemberTip", 1}, {"p2y", 0}}, "Üç nokta doğrusal ya da çakışık"},
  };
  for (const Durum& d : durumlar) {
    const VarlikId id = gsdSistemi.featureEkle(d.tip, 0);
    for (const auto& [k, v] : d.degerler) gsdSistemi.parametreAyarla(id, k, v);
    EXPECT_EQ(gsdHata(id), d.metin);
  }
  EXPECT_EQ(gsdSistemi.featureEkle("bilinmeyen", 0), VARLIK_YOK);
}

// A surface whose sketch no longer gives an outline fails with its reason and holds no shape;
// the pocket cut from its node is marked as depending on it, and the export warning names it.
// The sketch mended, the surface and the pocket are as they were.
TEST_F(Gsd, SketchBreakEmptiesTheSurfaceAndMarksWhatIsCutFromIt) {
  const VarlikId s = sketchKur();
  eskiz::EskizVeri& es = eskizi(s);
  uint32_t daire = es.daireEkle(0, 0, 5);
  const VarlikId e = gsdSistemi.featureEkle("yuzeyExtrude", s);
  ASSERT_TRUE(gsdSistemi.onayla(e));
  const auto cevre = [](double r) { return 2 * PI_D * r; };
  const double alan = 10 * cevre(5);
  ASSERT_NEAR(govde(e)->alan(), alan, 1e-6);
  const VarlikId dugum = gsdSistemi.featureBul(e)->sonuc();
  const VarlikId cep = sistem.featureEkle("pocket", daireSketch(5, 0, 1, sahne.anaDuzlemEkle(4)), dugum);
  ASSERT_NE(cep, VARLIK_YOK);
  // A surface holds no volume for a pocket to remove, so the pocket has its own failure; while
  // the surface fails, it names the surface instead.
  const std::string cepIlk = hata(cep);
  const double cepHacmi = hacim(cep);
  const std::vector<std::string> ilkUyari = sistem.basarisizOncekiler(dugum);
  std::vector<std::string> bozukUyari{"Yüzey Extrude"};
  bozukUyari.insert(bozukUyari.end(), ilkUyari.begin(), ilkUyari.end());

  struct Adim {
    const char* ad;
    std::function<void()> degistir;
    std::string hata;
    double alan;
    uint8_t durum;
  };
  const Adim adimlar[] = {
      {"sketch emptied", [&] { es.geometriSil(daire); }, "Geçerli bir sketch profili gerekli", 0.0, 3},
      {"circle drawn again", [&] { daire = es.daireEkle(0, 0, 5); }, "", alan, 0},
  };
  for (const Adim& a : adimlar) {
    a.degistir();
    cekirdek.kirliVarliklar().insert(s);
    yenidenHesapla(cekirdek.kirliVarliklar(), cekirdek, cekirdek.olaylar());
    EXPECT_EQ(gsdHata(e), a.hata) << a.ad;
    EXPECT_EQ(gorunumBul(cekirdek.dunya(), e)->durum(), a.durum) << a.ad;
    ASSERT_NE(gsdSistemi.dugumBul(e), nullptr) << a.ad;
    EXPECT_EQ(gsdSistemi.dugumBul(e)->varlik, dugum) << a.ad;
    EXPECT_NEAR(govde(e) ? govde(e)->alan() : 0.0, a.alan, 1e-6) << a.ad;
    EXPECT_NEAR(gsdSistemi.dugumBul(e)->alan, a.alan, 1e-6) << a.ad;
    EXPECT_EQ(gsdSistemi.dugumBul(e)->indeksSayisi == 0, a.durum != 0) << a.ad;
    if (a.durum != 0) {
      EXPECT_EQ(hata(cep), "Bağlı olduğu feature başarısız: Yüzey Extrude") << a.ad;
      EXPECT_EQ(hacim(cep), 0.0) << a.ad;
      EXPECT_EQ(sistem.basarisizOncekiler(dugum), bozukUyari) << a.ad;
    } else {
      EXPECT_EQ(hata(cep), cepIlk) << a.ad;
      EXPECT_NEAR(hacim(cep), cepHacmi, 1e-6) << a.ad;
      EXPECT_EQ(sistem.basarisizOncekiler(dugum), ilkUyari) << a.ad;
    }
  }
}

TEST_F(Gsd, SurfacesFromASketchOutline) {
  EXPECT_EQ(kacKez(gunlukYakala([&] { EXPECT_EQ(gsdSistemi.featureEkle("yuzeyExtrude", 0), VARLIK_YOK); }),
                   "Yüzey için aktif sketch gerekli"),
            1u);
  const VarlikId kare = dikdortgenSketch(0, 0, 10, 20);
  const VarlikId ext = gsdSistemi.featureEkle("yuzeyExtrude", kare);
  EXPECT_EQ(gsdSistemi.featureBul(ext)->bagimliliklar(), std::vector<VarlikId>{kare});
  EXPECT_EQ(gsdHata(ext), "");
  ASSERT_NE(govde(ext), nullptr);
  EXPECT_NEAR(govde(ext)->alan(), 60 * 10, 1e-6);  // four walls, no caps
  EXPECT_EQ(gsdSistemi.dugumBul(ext)->tip, dugum_tip::GsdYuzey);
  gsdSistemi.parametreAyarla(ext, "tersYon", 0.6);
  EXPECT_NEAR(gsdSistemi.dugumBul(ext)->kutu.min.z, -10.0f, 1e-4);
  gsdSistemi.parametreAyarla(ext, "mesafe", 0.000001);
  EXPECT_EQ(gsdHata(ext), "Uzatma pozitif olmalı");

  // An open L on the ZX plane turned about the sketch V axis (world Z): a cylinder wall and a disc.
  const VarlikId l = sketchKur(6);
  eskizi(l).cizgiEkle(0, 0, 3, 0);
  eskizi(l).cizgiEkle(3, 0, 3, 10);
  const VarlikId rev = gsdSistemi.featureEkle("yuzeyRevolve", l);
  gsdSistemi.parametreAyarla(rev, "eksen", 1);
  EXPECT_EQ(gsdHata(rev), "");
  ASSERT_NE(govde(rev), nullptr);
  EXPECT_NEAR(govde(rev)->alan(), 9 * PI_D + 60 * PI_D, 1e-4);

  // A radial line on the XY plane turned about the sketch normal through the origin: a ring.
  const VarlikId r = sketchKur(4);
  eskizi(r).cizgiEkle(2, 0, 5, 0);
  const VarlikId halka = gsdSistemi.featureEkle("yuzeyRevolve", r);
  gsdSistemi.parametreAyarla(halka, "eksen", 2);
  ASSERT_NE(govde(halka), nullptr);
  EXPECT_NEAR(govde(halka)->alan(), 21 * PI_D, 1e-4);
  const auto& k = gsdSistemi.dugumBul(halka)->kutu;
  EXPECT_NEAR(k.min.x, -5.0f, 1e-3);
  EXPECT_NEAR(k.maks.y, 5.0f, 1e-3);
  EXPECT_NEAR(k.maks.z - k.min.z, 0.0f, 1e-3);

  // The axis choices name their frame; "Dünya Z" on a ZX-plane sketch turns about world Z through
  // the world origin, not about the sketch normal (world Y): a wall of radius 3 standing on XY.
  const std::vector<std::string> eksenler = {"Sketch X (U)", "Sketch Y (V)", "Sketch Normal (N)",
                                             "Dünya X",      "Dünya Y",      "Dünya Z"};
  EXPECT_EQ(gsdTanimBul("yuzeyRevolve")->parametreler[1].secenekler, eksenler);
  const VarlikId dik = sketchKur(6);
  eskizi(dik).cizgiEkle(3, 0, 3, 10);
  const VarlikId duvar = gsdSistemi.featureEkle("yuzeyRevolve", dik);
  gsdSistemi.parametreAyarla(duvar, "eksen", 5);
  EXPECT_EQ(gsdHata(duvar), "");
  ASSERT_NE(govde(duvar), nullptr);
  EXPECT_NEAR(govde(duvar)->alan(), 60 * PI_D, 1e-4);
  const auto& dk = gsdSistemi.dugumBul(duvar)->kutu;
  for (auto [en, beklenen] : {std::pair{dk.maks.x - dk.min.x, 6.0f},
                              {dk.maks.y - dk.min.y, 6.0f},
                              {std::fabs(dk.maks.z - dk.min.z), 10.0f}})
    EXPECT_NEAR(en, beklenen, 1e-3);
  // "Dünya X" through the world origin: the line at x = 3 sweeps a ring in the plane x = 3.
  gsdSistemi.parametreAyarla(duvar, "eksen", 3);
  ASSERT_NE(govde(duvar), nullptr);
  EXPECT_NEAR(gsdSistemi.dugumBul(duvar)->kutu.maks.x - gsdSistemi.dugumBul(duvar)->kutu.min.x, 0.0f, 1e-3);

  // A sketch that gives no chain, and a sketch deleted later.
  const VarlikId bos = gsdSistemi.featureEkle("yuzeyExtrude", sketchKur());
  EXPECT_EQ(gsdHata(bos), "Geçerli bir sketch profili gerekli");
  EXPECT_EQ(gsdSistemi.dugumBul(bos), nullptr);
  sahne.sil(kare);
  gsdSistemi.featureOlustur(*gsdSistemi.featureBul(ext));
  EXPECT_EQ(gsdHata(ext), "Geçerli bir sketch profili gerekli");
}

TEST_F(Gsd, ElementWithoutAGoodBuildYet) {
  const VarlikId s = sketchKur();
  const VarlikId e = gsdSistemi.featureEkle("yuzeyExtrude", s);
  olaylar.clear();
  GorunumSaglayici* g = gorunumBul(cekirdek.dunya(), e);
  EXPECT_EQ(g->durum(), 3);
  EXPECT_EQ(g->agacTuru(), 6);
  EXPECT_TRUE(g->gorunur());
  g->gorunurAyarla(false);
  EXPECT_TRUE(g->gorunur());

  // Renamed before its first good build, the node takes the new name.
  gsdSistemi.featureBul(e)->adAyarla("Perde");
  eskizi(s).daireEkle(0, 0, 4);
  gsdSistemi.parametreAyarla(e, "mesafe", 3);
  ASSERT_NE(gsdSistemi.dugumBul(e), nullptr);
  EXPECT_EQ(gsdSistemi.dugumBul(e)->ad, "Perde");
  EXPECT_EQ(g->durum(), 0);
  EXPECT_EQ(olaylar, (std::vector<std::string>{olay("Yuzey", e), olay("Guncellendi", e)}));

  // Removing an element that never built removes only its entity.
  const VarlikId bos = gsdSistemi.featureEkle("yuzeyExtrude", sketchKur());
  const size_t dugumler = sahne.dugumler().size();
  gsdSistemi.featureSil(bos);
  EXPECT_FALSE(cekirdek.dunya().yasiyor(bos));
  EXPECT_EQ(sahne.dugumler().size(), dugumler);
  EXPECT_EQ(gsdSistemi.featurelar(), std::vector<VarlikId>{e});
  EXPECT_EQ(gsdSistemi.bekleyen(), VARLIK_YOK);
  gsdSistemi.featureSil(bos);  // gone already: nothing happens
  EXPECT_FALSE(gsdSistemi.onayla(bos));
}

TEST_F(Gsd, SurfaceFollowsItsSketch) {
  const VarlikId s = sketchKur();
  eskiz::EskizVeri& es = eskizi(s);
  const uint32_t c = es.daireEkle(0, 0, 2);
  const uint32_t olcu = es.kisitEkle(eskiz::Yaricap, {c}, 2.0);
  es.coz();
  const VarlikId e = gsdSistemi.featureEkle("yuzeyExtrude", s);
  const auto cevre = [](double r) { return 2 * PI_D * r; };
  EXPECT_NEAR(govde(e)->alan(), 10 * cevre(2), 1e-6);
  EXPECT_TRUE(gsdSistemi.onayla(e));
  EXPECT_EQ(gsdSistemi.bekleyen(), VARLIK_YOK);

  es.kisitSil(olcu);
  es.kisitEkle(eskiz::Yaricap, {c}, 3.0);
  cekirdek.kirliVarliklar().insert(s);
  yenidenHesapla(cekirdek.kirliVarliklar(), cekirdek, cekirdek.olaylar());
  EXPECT_NEAR(govde(e)->alan(), 10 * cevre(3), 1e-6);
}

TEST_F(Gsd, SketchProfileAsPolylines) {
  struct Durum {
    const char* ad;
    std::function<void(eskiz::EskizVeri&)> ciz;
    std::vector<size_t> noktalar;  // per chain
    std::vector<bool> kapali;
    Vec3<double> ilk;
  };
  const Durum durumlar[] = {
      {"dikdortgen",
       [](eskiz::EskizVeri& e) { e.merkezliDikdortgenEkle(5, 10, 5, 10); },
       {4},
       {true},
       {0, 0, 0}},
      {"L",
       [](eskiz::EskizVeri& e) {
         e.cizgiEkle(0, 0, 4, 0);
         e.cizgiEkle(4, 0, 4, 3);
       },
       {3},
       {false},
       {0, 0, 0}},
      {"yapi cizgisi once",
       [](eskiz::EskizVeri& e) {
         e.yapiAyarla(e.cizgiEkle(-9, -9, 9, 9), 1);
         e.cizgiEkle(1, 0, 4, 0);
         e.cizgiEkle(4, 0, 4, 3);
       },
       {3},
       {false},
       {1, 0, 0}},
      {"daire", [](eskiz::EskizVeri& e) { e.daireEkle(2, 0, 3); }, {48}, {true}, {5, 0, 0}},
      {"ayri cizgiler ve yay",
       [](eskiz::EskizVeri& e) {
         e.cizgiEkle(0, 0, 10, 0);
         e.cizgiEkle(0, 5, 10, 5);
         e.yayEkle(20, 0, 3, 0, PI_D);
       },
       {2, 2, 17},
       {false, false, false},
       {0, 0, 0}},
  };
  for (const Durum& d : durumlar) {
    const VarlikId s = sketchKur(4);
    d.ciz(eskizi(s));
    std::vector<geometri::YuzeyProfili> p;
    Vec3<double> n, x, y, o;
    ASSERT_TRUE(gsd::gsdProfilCikar(cekirdek, sahne, s, p, n, x, y, o)) << d.ad;
    ASSERT_EQ(p.size(), d.noktalar.size()) << d.ad;
    for (size_t i = 0; i < p.size(); ++i) {
      EXPECT_EQ(p[i].noktalar.size(), d.noktalar[i]) << d.ad << " " << i;
      EXPECT_EQ(p[i].kapali, d.kapali[i]) << d.ad << " " << i;
    }
    EXPECT_NEAR(p[0].noktalar[0].mesafe(d.ilk), 0.0, 1e-9) << d.ad;
  }

  // On the ZX plane the frame is the support node's: normal -Y, X along world X, Y along world Z.
  const VarlikId zx = dikdortgenSketch(0, 0, 10, 20, 6);
  std::vector<geometri::YuzeyProfili> p;
  Vec3<double> n, x, y, o{7, 7, 7};
  ASSERT_TRUE(gsd::gsdProfilCikar(cekirdek, sahne, zx, p, n, x, y, o));
  EXPECT_NEAR(n.mesafe({0, -1, 0}), 0.0, 1e-12);
  EXPECT_NEAR(x.mesafe({1, 0, 0}), 0.0, 1e-12);
  EXPECT_NEAR(y.mesafe({0, 0, 1}), 0.0, 1e-12);
  EXPECT_NEAR(o.mesafe({0, 0, 0}), 0.0, 1e-12);
  for (const auto& q : p.at(0).noktalar) EXPECT_NEAR(q.y, 0.0, 1e-12);

  // No sketch, or a sketch without geometry: false, and the frame is left alone.
  n = {7, 7, 7};
  EXPECT_FALSE(gsd::gsdProfilCikar(cekirdek, sahne, VARLIK_YOK, p, n, x, y, o));
  EXPECT_FALSE(gsd::gsdProfilCikar(cekirdek, sahne, sketchKur(), p, n, x, y, o));
  EXPECT_TRUE(p.empty());
  EXPECT_EQ(n.x, 7);
}

// Every segment goes into exactly one chain, grown at both of its ends.
TEST(GsdZincir, EverySegmentInOneChain) {
  using S = parca::Segment;
  struct Durum {
    const char* ad;
    std::vector<S> s;
    std::vector<size_t> noktalar;
    std::vector<bool> kapali;
  };
  const Durum durumlar[] = {
      {"kare", {{{0, 0}, {1, 0}}, {{1, 1}, {1, 0}}, {{1, 1}, {0, 1}}, {{0, 1}, {0, 0}}}, {4}, {true}},
      {"L", {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}}, {3}, {false}},
      {"orta once", {{{1, 0}, {2, 0}}, {{0, 0}, {1, 0}}, {{2, 0}, {3, 1}}}, {4}, {false}},
      {"git gel", {{{0, 0}, {1, 0}}, {{1, 0}, {0, 0}}}, {3}, {false}},
      {"uc ayri", {{{0, 0}, {1, 0}}, {{0, 2}, {1, 2}}, {{5, 5}, {6, 6}}}, {2, 2, 2}, {false, false, false}},
      {"sifir uzunluk", {{{3, 3}, {3, 3}}, {{0, 0}, {1, 0}}}, {2}, {false}},
  };
  for (const Durum& d : durumlar) {
    const std::vector<gsd::Zincir2> z = gsd::zincirleriKur(d.s);
    ASSERT_EQ(z.size(), d.noktalar.size()) << d.ad;
    for (size_t i = 0; i < z.size(); ++i) {
      EXPECT_EQ(z[i].noktalar.size(), d.noktalar[i]) << d.ad << " " << i;
      EXPECT_EQ(z[i].kapali, d.kapali[i]) << d.ad << " " << i;
    }
  }
  // The middle segment first: the chain still runs from its own start, (1, 0), on past (2, 0).
  const auto orta = gsd::zincirleriKur(durumlar[2].s)[0].noktalar;
  EXPECT_EQ(orta, (std::vector<Vec2<double>>{{0, 0}, {1, 0}, {2, 0}, {3, 1}}));
  EXPECT_TRUE(gsd::zincirleriKur({}).empty());
}

// A sketch of separate lines and an arc: the surface is swept from every one of them, also from a
// line drawn after the element was made. Areas by the kernel and by hand (the arc as one cylinder).
TEST_F(Gsd, EverySeparateLineAndArcIsSwept) {
  const VarlikId s = sketchKur(4);
  eskiz::EskizVeri& es = eskizi(s);
  es.cizgiEkle(0, 0, 10, 0);
  es.cizgiEkle(0, 5, 10, 5);
  es.yayEkle(20, 0, 3, 0, PI_D);
  const double yay = 3 * PI_D;
  const VarlikId e = gsdSistemi.featureEkle("yuzeyExtrude", s);
  EXPECT_EQ(gsdHata(e), "");
  ASSERT_NE(govde(e), nullptr);
  EXPECT_NEAR(govde(e)->alan(), 10 * (10 + 10 + yay), 1e-6);
  EXPECT_EQ(govde(e)->altSekilSayisi(TopAbs_FACE), 2 + 1);
  EXPECT_NEAR(gsdSistemi.dugumBul(e)->alan, 10 * (10 + 10 + yay), 1e-6);

  es.cizgiEkle(-5, -5, -5, 5);
  gsdSistemi.featureOlustur(*gsdSistemi.featureBul(e));
  EXPECT_NEAR(govde(e)->alan(), 10 * (10 + 10 + yay + 10), 1e-6);

  // Turned about the sketch normal through the origin: two rings of the lines on the X axis side
  // (a line at y = 5 sweeps the disc r 5..sqrt(125)), the vertical line a ring of r 5..sqrt(50).
  const VarlikId r = sketchKur(4);
  eskizi(r).cizgiEkle(2, 0, 5, 0);
  eskizi(r).cizgiEkle(0, 7, 0, 9);
  const VarlikId halkalar = gsdSistemi.featureEkle("yuzeyRevolve", r);
  gsdSistemi.parametreAyarla(halkalar, "eksen", 2);
  EXPECT_EQ(gsdHata(halkalar), "");
  ASSERT_NE(govde(halkalar), nullptr);
  EXPECT_NEAR(govde(halkalar)->alan(), PI_D * (25 - 4) + PI_D * (81 - 49), 1e-4);
}

// Surfaces swept from a sketch's lines and arcs hold the arcs themselves: an extruded arc is one
// cylindrical face, an arc turned about an axis a torus or a sphere. Each is exported to STEP and
// IGES and read back by the kernel's own readers: the kinds of faces and their areas (by hand,
// exact) come back.
TEST_F(Gsd, SurfacesKeepTheSketchCurvesThroughExport) {
  // Three separate lines and a half circle r 3, extruded 10.
  const VarlikId s = sketchKur(4);
  eskiz::EskizVeri& es = eskizi(s);
  es.cizgiEkle(0, 0, 10, 0);
  es.cizgiEkle(0, 5, 10, 5);
  es.cizgiEkle(-5, -5, -5, 5);
  es.yayEkle(20, 0, 3, 0, PI_D);
  const VarlikId ext = gsdSistemi.featureEkle("yuzeyExtrude", s);
  // On the ZX plane (world X across, world Z up): a half circle r 2 about (10, 0) turned about
  // world Z, half a torus by Pappus (arc 2π at its centroid's radius 10); a quarter circle r 4
  // about the origin turned about the sketch V axis (world Z), a hemisphere; a line (3, 1)-(3, 6)
  // turned about world Z, a cylinder wall.
  const VarlikId t = sketchKur(6);
  eskizi(t).yayEkle(10, 0, 2, 0, PI_D);
  const VarlikId torus = gsdSistemi.featureEkle("yuzeyRevolve", t);
  gsdSistemi.parametreAyarla(torus, "eksen", 5);
  const VarlikId k = sketchKur(6);
  eskizi(k).yayEkle(0, 0, 4, 0, PI_D / 2);
  const VarlikId kure = gsdSistemi.featureEkle("yuzeyRevolve", k);
  gsdSistemi.parametreAyarla(kure, "eksen", 1);
  struct Durum {
    const char* ad;
    VarlikId oge;
    double alan;
    std::map<GeomAbs_SurfaceType, int> yuzler;
    // IGES writes the curved faces as surfaces of revolution about the axis, of the circle or
    // line itself; planes stay planes.
    std::map<GeomAbs_SurfaceType, int> igesYuzleri;
  };
  const Durum durumlar[] = {
      {"extruded lines and arc", ext, 10 * (30 + 3 * PI_D), {{GeomAbs_Plane, 3}, {GeomAbs_Cylinder, 1}},
       {{GeomAbs_Plane, 3}, {GeomAbs_SurfaceOfRevolution, 1}}},
      {"half torus", torus, 2 * PI_D * 2 * PI_D * 10, {{GeomAbs_Torus, 1}}, {{GeomAbs_SurfaceOfRevolution, 1}}},
      {"hemisphere", kure, 2 * PI_D * 16, {{GeomAbs_Sphere, 1}}, {{GeomAbs_SurfaceOfRevolution, 1}}},
  };
  auto oku = [](const std::string& yol, bool step, TopoDS_Shape& sekil) {
    if (step) {
      STEPControl_Reader r;
      if (r.ReadFile(yol.c_str()) != IFSelect_RetDone) return false;
      r.TransferRoots();
      sekil = r.OneShape();
    } else {
      IGESControl_Reader r;
      if (r.ReadFile(yol.c_str()) != IFSelect_RetDone) return false;
      r.TransferRoots();
      sekil = r.OneShape();
    }
    return !sekil.IsNull();
  };
  for (const Durum& d : durumlar) {
    ASSERT_EQ(gsdHata(d.oge), "") << d.ad;
    ASSERT_NE(govde(d.oge), nullptr) << d.ad;
    EXPECT_NEAR(govde(d.oge)->alan(), d.alan, 1e-6 * d.alan) << d.ad;
    sahne.secimTemizle();
    sahne.sec({gsdSistemi.featureBul(d.oge)->sonuc(), 0}, false);
    for (const bool step : {true, false}) {
      const std::string yol = (std::filesystem::temp_directory_path() /
                               ("gsd_egri_" + std::to_string(::getpid()) + (step ? ".step" : ".igs")))
                                  .string();
      ASSERT_TRUE(sahne.disaAktar(yol, true)) << d.ad;
      TopoDS_Shape sekil;
      ASSERT_TRUE(oku(yol, step, sekil)) << d.ad << " " << step;
      std::filesystem::remove(yol);
      double alan = 0;
      std::map<GeomAbs_SurfaceType, int> yuzler;
      for (TopExp_Explorer ex(sekil, TopAbs_FACE); ex.More(); ex.Next()) {
        GProp_GProps p;
        BRepGProp::SurfaceProperties(ex.Current(), p);
        alan += std::abs(p.Mass());
        const BRepAdaptor_Surface y(TopoDS::Face(ex.Current()));
        ++yuzler[y.GetType()];
        if (y.GetType() == GeomAbs_SurfaceOfRevolution) {
          const GeomAbs_CurveType egri = y.BasisCurve()->GetType();
          EXPECT_TRUE(egri == GeomAbs_Circle || egri == GeomAbs_Line) << d.ad << " profile kind " << egri;
        }
      }
      EXPECT_NEAR(alan, d.alan, 1e-6 * d.alan) << d.ad << (step ? " STEP" : " IGES");
      EXPECT_EQ(yuzler, step ? d.yuzler : d.igesYuzleri) << d.ad << (step ? " STEP" : " IGES");
    }
  }
}

// A ring turned out of a radial line, drawn outwards or inwards, about the sketch normal or world
// Z: its face is the ring (not the plane around it), with a positive area, and its drawn triangles
// cover the ring and nothing inside it.
TEST_F(Gsd, RevolvedRingIsTheRingItself) {
  struct Durum {
    const char* ad;
    double x0, x1;
    int eksen;
  };
  const Durum durumlar[] = {{"disa, normal", 2, 5, 2},
                            {"ice, normal", 5, 2, 2},
                            {"disa, dunya Z", 2, 5, 5},
                            {"ice, dunya Z", 5, 2, 5}};
  for (const Durum& d : durumlar) {
    const VarlikId r = sketchKur(4);
    eskizi(r).cizgiEkle(d.x0, 0, d.x1, 0);
    const VarlikId halka = gsdSistemi.featureEkle("yuzeyRevolve", r);
    gsdSistemi.parametreAyarla(halka, "eksen", d.eksen);
    ASSERT_NE(govde(halka), nullptr) << d.ad;
    EXPECT_NEAR(govde(halka)->alan(), 21 * PI_D, 1e-4) << d.ad;
    geometri::YuzBilgisi y;
    ASSERT_TRUE(govde(halka)->yuzBilgisi(1, y)) << d.ad;
    EXPECT_NEAR(y.alan, 21 * PI_D, 1e-4) << d.ad;
    EXPECT_NEAR(gsdSistemi.dugumBul(halka)->alan, 21 * PI_D, 1e-4) << d.ad;
    // The triangles: their area is the ring's (less its chords), none has its centre inside r 2.
    const geometri::UcgenAgi ag = govde(halka)->ucgenle({1, 1, 1}, 0.001);
    ASSERT_FALSE(ag.indeksler.empty()) << d.ad;
    double alan = 0;
    bool icte = false;
    for (size_t i = 0; i + 2 < ag.indeksler.size(); i += 3) {
      const Vec3<float>& a = ag.kosesler[ag.indeksler[i]].konum;
      const Vec3<float>& b = ag.kosesler[ag.indeksler[i + 1]].konum;
      const Vec3<float>& c = ag.kosesler[ag.indeksler[i + 2]].konum;
      alan += 0.5 * (b - a).capraz(c - a).uzunluk();
      const Vec3<float> m = (a + b + c) / 3.0f;
      icte |= m.uzunluk() < 1.9f;
    }
    EXPECT_NEAR(alan, 21 * PI_D, 0.5) << d.ad;
    EXPECT_FALSE(icte) << d.ad;
  }
}

TEST_F(Gsd, ViewNameRowsAndRemoval) {
  const VarlikId c = gsdSistemi.featureEkle("cember", 0);
  gsd::GsdFeature* f = gsdSistemi.featureBul(c);
  EXPECT_STREQ(f->tipAdi(), "GSD");
  f->adAyarla("Halka");
  EXPECT_EQ(gsdSistemi.dugumBul(c)->ad, "Çember");
  const auto satirlar = f->ozellikler(cekirdek.dunya());
  ASSERT_EQ(satirlar.size(), 1u);
  EXPECT_EQ(satirlar[0].ad, "Tür");
  EXPECT_EQ(satirlar[0].metinAl(), "cember");
  GorunumSaglayici* g = gorunumBul(cekirdek.dunya(), c);
  EXPECT_EQ(g->agacTuru(), 5);
  g->gorunurAyarla(false);
  EXPECT_FALSE(gsdSistemi.dugumBul(c)->gorunur);

  const VarlikId dugum = f->sonuc();
  gsdSistemi.featureSil(c);
  EXPECT_EQ(gsdSistemi.featureBul(c), nullptr);
  EXPECT_EQ(sahne.dugum(dugum), nullptr);
  EXPECT_EQ(gsdSistemi.bekleyen(), VARLIK_YOK);
  EXPECT_TRUE(gsdSistemi.featurelar().empty());
}

TEST_F(Gsd, SavedElementsReopenWithTheirParameters) {
  const VarlikId nokta = gsdSistemi.featureEkle("nokta", VARLIK_YOK);
  gsdSistemi.parametreAyarla(nokta, "px", 4.5);
  gsdSistemi.featureBul(nokta)->adAyarla("Merkez");
  const VarlikId ext = gsdSistemi.featureEkle("yuzeyExtrude", dikdortgenSketch(0, 0, 10, 20));
  gsdSistemi.parametreAyarla(ext, "mesafe", 7);
  gsdSistemi.dugumBul(ext)->gorunur = false;
  const std::string yol =
      (std::filesystem::temp_directory_path() / ("gsd_kayit_" + std::to_string(::getpid()) + ".zerkacad"))
          .string();
  Kamera kamera;
  std::string h;
  ASSERT_TRUE(io::belgeKaydet(sahne, kamera, yol, h)) << h;

  Cekirdek c2;
  Sahne s2{nullptr, &c2.dunya(), &c2.olaylar()};
  gsd::GsdSistemi g2{c2, s2};
  Kamera k2;
  ASSERT_TRUE(io::belgeYukle(s2, k2, yol, h)) << h;
  std::filesystem::remove(yol);
  ASSERT_EQ(g2.featurelar().size(), 2u);
  const gsd::GsdFeature* n = g2.featureBul(g2.featurelar()[0]);
  const gsd::GsdFeature* e = g2.featureBul(g2.featurelar()[1]);
  EXPECT_EQ(n->ad(), "Merkez");
  EXPECT_EQ(n->parametre("px", 0), 4.5);
  EXPECT_EQ(e->parametre("mesafe", 0), 7.0);
  ASSERT_NE(g2.dugumBul(g2.featurelar()[1]), nullptr);
  EXPECT_FALSE(g2.dugumBul(g2.featurelar()[1])->gorunur);
  EXPECT_NEAR(g2.dugumBul(g2.featurelar()[1])->govde->alan(), 60 * 7, 1e-6);
  // Both nodes sit in the one loaded set group.
  size_t setler = 0;
  for (VarlikId v : c2.dunya().canlilar())
    if (const AdBilesen* a = c2.dunya().bul<AdBilesen>(v); a && a->ad == gsd::GEOMETRIK_SET_ADI) ++setler;
  EXPECT_EQ(setler, 1u);
  EXPECT_EQ(c2.dunya().bul<HiyerarsiBilesen>(g2.dugumBul(g2.featurelar()[0])->varlik)->ebeveyn,
            g2.geometrikSet);
  // Still editable.
  g2.parametreAyarla(g2.featurelar()[1], "mesafe", 3);
  EXPECT_NEAR(g2.dugumBul(g2.featurelar()[1])->govde->alan(), 60 * 3, 1e-6);
}

}  // namespace
}  // namespace zerka::test

// Features keep the sketch's curves: a padded circle is one cylindrical face, a revolved circle a
// torus, a hole in the profile a cylindrical wall; volumes are the closed formulas, the solids
// are valid, and an outside reader sees the same surfaces in the exported file.
#include <gtest/gtest.h>

#include <BRepAdaptor_Surface.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "parca_test_ortak.h"
#include "zerka/belge/belge_dosyasi.h"
#include "zerka/belge/eskiz_islemi.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/sahne_islemleri.h"
#include "zerka/cekirdek/yeniden_hesap.h"
#include "zerka/geometri/degisim.h"
#include "zerka/geometri/ozellik_islemleri.h"
#include "zerka/geometri/sorgu.h"
#include "zerka/parca/profil.h"

namespace zerka::test {
namespace {

struct YuzSayimi {
  int toplam = 0, duzlem = 0, silindir = 0, torus = 0, kure = 0, diger = 0;
  std::vector<double> silindirYaricaplari;
};

// Faces by surface kind as the kernel's own adaptor reads them.
YuzSayimi yuzler(const geometri::BrepGovde& g) {
  YuzSayimi s;
  for (TopExp_Explorer ex(g.sekil(), TopAbs_FACE); ex.More(); ex.Next()) {
    const BRepAdaptor_Surface y(TopoDS::Face(ex.Current()));
    ++s.toplam;
    switch (y.GetType()) {
      case GeomAbs_Plane:
        ++s.duzlem;
        break;
      case GeomAbs_Cylinder:
        ++s.silindir;
        s.silindirYaricaplari.push_back(y.Cylinder().Radius());
        break;
      case GeomAbs_Torus:
        ++s.torus;
        break;
      case GeomAbs_Sphere:
        ++s.kure;
        break;
      default:
        ++s.diger;
    }
  }
  return s;
}

double occHacim(const geometri::BrepGovde& g) {
  GProp_GProps p;
  BRepGProp::VolumeProperties(g.sekil(), p);
  return p.Mass();
}

class Kesin : public ParcaTest {
 protected:
  const geometri::BrepGovde& govde(VarlikId feature) {
    const Dugum* d = sonucDugumu(feature);
    EXPECT_TRUE(d && d->govde && d->govde->gecerli());
    return *d->govde;
  }
};

TEST_F(Kesin, PadOfACircleHasOneCylindricalFaceOfItsRadius) {
  const VarlikId s = sketchKur();
  eskizi(s).daireEkle(0, 0, 0.6);
  const VarlikId pad = sistem.featureEkle("pad", s, VARLIK_YOK);
  sistem.parametreAyarla(pad, "uzunluk", 2);
  ASSERT_EQ(hata(pad), "");
  const geometri::BrepGovde& g = govde(pad);
  EXPECT_TRUE(BRepCheck_Analyzer(g.sekil()).IsValid());
  const YuzSayimi y = yuzler(g);
  EXPECT_EQ(y.toplam, 3);
  EXPECT_EQ(y.duzlem, 2);
  ASSERT_EQ(y.silindir, 1);
  EXPECT_NEAR(y.silindirYaricaplari[0], 0.6, 1e-12);
  EXPECT_NEAR(occHacim(g), PI_D * 0.36 * 2, 1e-6);
  EXPECT_NEAR(g.hacim(), PI_D * 0.36 * 2, 1e-6);
  // What the analyses read: the radius of the wall, and three edges (two circles and the seam).
  const std::vector<double> yaricaplar = geometri::silindirYaricaplari(g);
  ASSERT_EQ(yaricaplar.size(), 1u);
  EXPECT_NEAR(yaricaplar[0], 0.6, 1e-9);
  TopTools_IndexedMapOfShape kenarlar;
  TopExp::MapShapes(g.sekil(), TopAbs_EDGE, kenarlar);
  EXPECT_EQ(kenarlar.Extent(), 3);
}

// Each sketch, its feature and what the solid must be made of.
TEST_F(Kesin, FeaturesKeepTheDrawnCurves) {
  struct Durum {
    const char* ad;
    std::function<void(eskiz::EskizVeri&)> ciz;
    const char* tip;
    int anaDuzlem;  // 4 XY, 6 ZX
    double hacim;
    int silindir, torus, kure, diger;
  };
  const Durum durumlar[] = {
      // 10 x 6 with a circle of radius 2 inside: the hole is one cylindrical wall.
      {"delikli pad",
       [](eskiz::EskizVeri& e) {
         e.merkezliDikdortgenEkle(0, 0, 5, 3);
         e.daireEkle(1, 0, 2);
       },
       "pad", 4, (60 - 4 * PI_D) * 10, 1, 0, 0, 0},
      // A slot of two half circles of radius 1 with centres 4 apart.
      {"slot pad", [](eskiz::EskizVeri& e) { e.slotEkle(0, 0, 4, 0, 1); }, "pad", 4, (8 + PI_D) * 10, 2, 0, 0,
       0},
      // An ellipse with semi-axes 3 and 2: the side is the ellipse swept, not a polygon.
      {"elips pad", [](eskiz::EskizVeri& e) { e.elipsEkle(0, 0, 3, 2, 0.4); }, "pad", 4, 6 * PI_D * 10, 0, 0,
       0, 1},
      // A circle of radius 1 about (5, 0) in the ZX plane, turned about the sketch's V axis (Z): a torus.
      {"daire shaft", [](eskiz::EskizVeri& e) { e.daireEkle(5, 0, 1); }, "shaft", 6, 2 * PI_D * PI_D * 5, 0,
       1, 0, 0},
      // A half disc on the V axis, turned about it: a sphere of radius 2.
      {"yarim disk shaft",
       [](eskiz::EskizVeri& e) {
         e.yayEkle(0, 0, 2, -PI_D / 2, PI_D / 2);
         e.cizgiEkle(0, 2, 0, -2);
       },
       "shaft", 6, 4.0 / 3.0 * PI_D * 8, 0, 0, 1, 0},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    const VarlikId s = sketchKur(d.anaDuzlem);
    d.ciz(eskizi(s));
    const VarlikId f = sistem.featureEkle(d.tip, s, VARLIK_YOK);
    if (std::string(d.tip) == "pad") sistem.parametreAyarla(f, "uzunluk", 10);
    if (std::string(d.tip) == "shaft") sistem.parametreAyarla(f, "eksen", 1);
    ASSERT_EQ(hata(f), "");
    const geometri::BrepGovde& g = govde(f);
    EXPECT_TRUE(BRepCheck_Analyzer(g.sekil()).IsValid());
    EXPECT_NEAR(occHacim(g), d.hacim, 1e-6);
    const YuzSayimi y = yuzler(g);
    EXPECT_EQ(y.silindir, d.silindir);
    EXPECT_EQ(y.torus, d.torus);
    EXPECT_EQ(y.kure, d.kure);
    EXPECT_EQ(y.diger, d.diger);
  }
}

// A support that scales the sketch plane unevenly turns circles into ellipses the sketch does not
// hold: the feature is still built, from the chords, at the scaled size.
TEST_F(Kesin, UnevenlyScaledSupportFallsBackToChords) {
  const VarlikId duzlem = sahne.anaDuzlemEkle(4);
  sahne.dugum(duzlem)->donusum.olcek = {2.0, 1.0, 1.0};
  const VarlikId s = sketchKur(duzlem);
  eskizi(s).daireEkle(0, 0, 1);
  parca::SketchProfili p;
  ASSERT_TRUE(parca::sketchProfiliCikar(sahne, s, p));
  EXPECT_TRUE(p.kenarlar.empty());
  ASSERT_EQ(p.donguler.size(), 1u);
  const VarlikId pad = sistem.featureEkle("pad", s, VARLIK_YOK);
  sistem.parametreAyarla(pad, "uzunluk", 1);
  ASSERT_EQ(hata(pad), "");
  EXPECT_EQ(yuzler(govde(pad)).toplam, 50);
  EXPECT_NEAR(occHacim(govde(pad)), 2 * 24 * std::sin(PI_D / 24), 1e-9);
}

// A groove of a circle about the block's vertical axis leaves a toroidal channel inside it.
TEST_F(Kesin, GrooveOfACircleCutsATorus) {
  const VarlikId blk = blok(-10, -10, 10, 10, 6);
  const VarlikId s = sketchKur(6);  // sketch U along world X, V along world Z
  eskizi(s).daireEkle(5, 3, 1);
  const VarlikId oyuk = sistem.featureEkle("groove", s, sonuc(blk));
  sistem.parametreAyarla(oyuk, "eksen", 1);
  ASSERT_EQ(hata(oyuk), "");
  const geometri::BrepGovde& g = govde(oyuk);
  EXPECT_TRUE(BRepCheck_Analyzer(g.sekil()).IsValid());
  EXPECT_NEAR(occHacim(g), 2400 - 2 * PI_D * PI_D * 5, 1e-6);
  const YuzSayimi y = yuzler(g);
  EXPECT_EQ(y.torus, 1);
  EXPECT_EQ(y.duzlem, 6);
  EXPECT_EQ(y.toplam, 7);
}

// The whole job: a dimensioned rectangle padded, a dimensioned circle pocketed through it, then
// a dimension changed and the sketch solved again; the solid follows with exact faces.
TEST_F(Kesin, SolidFollowsAChangedDimension) {
  const VarlikId s = sketchKur();
  eskiz::EskizVeri& e = eskizi(s);
  const std::vector<uint32_t> d = e.merkezliDikdortgenEkle(0, 0, 4, 3);  // bottom, right, top, left
  const uint32_t genislik = e.kisitEkle(eskiz::Mesafe, {d[0]}, 8.0);
  e.kisitEkle(eskiz::Mesafe, {d[1]}, 6.0);
  e.coz();
  const VarlikId pad = sistem.featureEkle("pad", s, VARLIK_YOK);
  sistem.parametreAyarla(pad, "uzunluk", 5);
  ASSERT_EQ(hata(pad), "");
  EXPECT_NEAR(hacim(pad), 8 * 6 * 5, 1e-6);

  const VarlikId cs = sketchKur();
  eskiz::EskizVeri& c = eskizi(cs);
  const uint32_t daire = c.daireEkle(0, 0, 1);
  const uint32_t yaricap = c.kisitEkle(eskiz::Yaricap, {daire}, 1.5);
  c.coz();
  const VarlikId cep = sistem.featureEkle("pocket", cs, sonuc(pad));
  sistem.parametreAyarla(cep, "derinlik", 5);
  ASSERT_EQ(hata(cep), "");
  EXPECT_NEAR(hacim(cep), 240 - PI_D * 2.25 * 5, 1e-6);

  // Width 8 -> 10, edited as the sketch editor does it (in place, one undo step): the pad and the
  // pocket cut from it follow at once.
  eskizDuzenle(cekirdek, s, "Ölçü", [&](eskiz::EskizVeri& v) {
    v.kisitSil(genislik);
    v.kisitEkle(eskiz::Mesafe, {d[0]}, 10.0);
    v.coz();
  });
  EXPECT_NEAR(hacim(pad), 10 * 6 * 5, 1e-6);
  EXPECT_NEAR(hacim(cep), 300 - PI_D * 2.25 * 5, 1e-6);
  const YuzSayimi y = yuzler(govde(cep));
  EXPECT_EQ(y.silindir, 1);
  EXPECT_EQ(y.duzlem + y.silindir, y.toplam);

  // Radius 1.5 -> 2 in the pocket's sketch.
  olaylar.clear();
  eskizDuzenle(cekirdek, cs, "Ölçü", [&](eskiz::EskizVeri& v) {
    v.kisitSil(yaricap);
    v.kisitEkle(eskiz::Yaricap, {daire}, 2.0);
    v.coz();
  });
  EXPECT_NEAR(hacim(cep), 300 - PI_D * 4 * 5, 1e-6);
  EXPECT_EQ(std::count(olaylar.begin(), olaylar.end(), olay("Hesaplandi", cep)), 1);
  ASSERT_EQ(yuzler(govde(cep)).silindirYaricaplari.size(), 1u);
  EXPECT_NEAR(yuzler(govde(cep)).silindirYaricaplari[0], 2.0, 1e-12);

  // Nothing changed since: a recompute pass solving both sketches again rebuilds nothing.
  olaylar.clear();
  cekirdek.kirliVarliklar().insert(s);
  cekirdek.kirliVarliklar().insert(cs);
  yenidenHesapla(cekirdek.kirliVarliklar(), cekirdek, cekirdek.olaylar());
  EXPECT_TRUE(olaylar.empty());

  // Undo of the radius edit puts the pocket back as it was.
  cekirdek.geriAl();
  EXPECT_NEAR(hacim(cep), 300 - PI_D * 2.25 * 5, 1e-6);
}

// A pad follows its sketch's plane when the plane is moved, and only then.
TEST_F(Kesin, PadFollowsAMovedSketchPlane) {
  const VarlikId duzlem = sahne.anaDuzlemEkle(4);
  const VarlikId s = sketchKur(duzlem);
  eskizi(s).merkezliDikdortgenEkle(0, 0, 1, 1);
  const VarlikId pad = sistem.featureEkle("pad", s, VARLIK_YOK);
  sistem.parametreAyarla(pad, "uzunluk", 2);
  ASSERT_EQ(hata(pad), "");
  auto merkezZ = [&] {
    GProp_GProps p;
    BRepGProp::VolumeProperties(govde(pad).sekil(), p);
    return p.CentreOfMass().Z();
  };
  EXPECT_NEAR(merkezZ(), 1.0, 1e-9);

  const DonusumBilesen once = sahne.dugum(duzlem)->donusum;
  DonusumBilesen sonra = once;
  sonra.konum.z += 3.0;
  olaylar.clear();
  cekirdek.islemUygula(std::make_unique<DonusumIslem>(&sahne, duzlem, once, sonra));
  EXPECT_NEAR(merkezZ(), 4.0, 1e-9);
  EXPECT_NEAR(hacim(pad), 8.0, 1e-9);
  EXPECT_EQ(std::count(olaylar.begin(), olaylar.end(), olay("Hesaplandi", pad)), 1);

  // Another node moved: the pad is not built again.
  olaylar.clear();
  const VarlikId baska = sahne.anaDuzlemEkle(5);
  const DonusumBilesen b0 = sahne.dugum(baska)->donusum;
  DonusumBilesen b1 = b0;
  b1.konum.x += 1.0;
  cekirdek.islemUygula(std::make_unique<DonusumIslem>(&sahne, baska, b0, b1));
  EXPECT_EQ(std::count(olaylar.begin(), olaylar.end(), olay("Hesaplandi", pad)), 0);
}

// A document saved with chord solids opens with the features rebuilt from the edges.
TEST_F(Kesin, OlderDocumentOpensWithExactFaces) {
  const VarlikId s = sketchKur();
  eskizi(s).daireEkle(0, 0, 0.6);
  const VarlikId pad = sistem.featureEkle("pad", s, VARLIK_YOK);
  sistem.parametreAyarla(pad, "uzunluk", 2);
  const VarlikId ds = sketchKur();
  eskizi(ds).daireEkle(0, 0, 0.2);
  const VarlikId cep = sistem.featureEkle("pocket", ds, sonuc(pad));
  ASSERT_EQ(hata(cep), "");
  // The solids as the chord profiles made them.
  std::vector<parca::Dongu3> d;
  Vec3<double> n;
  parca::EskizCercevesi c;
  ASSERT_TRUE(parca::profilCikar(sahne, s, d, n, c));
  sahne.dugum(sonuc(pad))->govde =
      std::make_shared<geometri::BrepGovde>(geometri::prizmaOlustur(d, {0, 0, 1}, 2, false));
  ASSERT_EQ(yuzler(*sahne.dugum(sonuc(pad))->govde).toplam, 50);

  const std::string yol =
      (std::filesystem::temp_directory_path() / ("parca_kiris_" + std::to_string(::getpid()) + ".zerkacad"))
          .string();
  std::string h;
  ASSERT_TRUE(eskiBicimdeKaydet(sahne, yol, h)) << h;
  Cekirdek c2;
  Sahne s2{nullptr, &c2.dunya(), &c2.olaylar()};
  parca::PartDesignSistemi p2{c2, s2};
  Kamera k2;
  ASSERT_TRUE(io::belgeYukle(s2, k2, yol, h)) << h;
  std::filesystem::remove(yol);
  ASSERT_EQ(p2.featurelar().size(), 2u);
  const parca::Feature* yp = p2.featureBul(p2.featurelar()[0]);
  const parca::Feature* yc = p2.featureBul(p2.featurelar()[1]);
  EXPECT_EQ(yp->hata(), "");
  EXPECT_EQ(yc->hata(), "");
  const geometri::BrepGovde& gp = *s2.dugum(yp->sonuc())->govde;
  const geometri::BrepGovde& gc = *s2.dugum(yc->sonuc())->govde;
  EXPECT_EQ(yuzler(gp).toplam, 3);
  EXPECT_NEAR(occHacim(gp), PI_D * 0.36 * 2, 1e-6);
  EXPECT_EQ(yuzler(gc).silindir, 2);
  EXPECT_NEAR(occHacim(gc), PI_D * (0.36 - 0.04) * 2, 1e-6);
  EXPECT_FALSE(s2.dugum(yp->sonuc())->gorunur);
}

// The exported STEP file read by an outside program (gmsh, through its Python module): one
// cylindrical surface, two planes and the volume of the cylinder.
TEST_F(Kesin, StepFileOfAPaddedCircleHoldsOneCylinder) {
  const char* python = "/usr/bin/python3";
  if (std::system((std::string(python) + " -c 'import gmsh' >/dev/null 2>&1").c_str()) != 0)
    GTEST_SKIP() << "gmsh's Python module (python3-gmsh) is not installed";
  const VarlikId s = sketchKur();
  eskizi(s).daireEkle(0, 0, 0.6);
  const VarlikId pad = sistem.featureEkle("pad", s, VARLIK_YOK);
  sistem.parametreAyarla(pad, "uzunluk", 2);
  ASSERT_EQ(hata(pad), "");

  const std::filesystem::path klasor =
      std::filesystem::temp_directory_path() / ("parca_step_" + std::to_string(::getpid()));
  std::filesystem::create_directories(klasor);
  const std::string step = (klasor / "pad.step").string();
  const std::string betik = (klasor / "oku.py").string();
  ASSERT_TRUE(geometri::stepYaz({&govde(pad)}, step));
  std::ofstream(betik)
      << "import sys, gmsh\n"
         "gmsh.initialize()\n"
         "gmsh.option.setNumber('General.Terminal', 0)\n"
         "gmsh.model.occ.importShapes(sys.argv[1])\n"
         "gmsh.model.occ.synchronize()\n"
         "for d, t in gmsh.model.getEntities(2): print('yuz', gmsh.model.getType(d, t))\n"
         "for d, t in gmsh.model.getEntities(3): print('hacim %.12f' % gmsh.model.occ.getMass(d, t))\n"
         "gmsh.finalize()\n";
  std::string cikti;
  // gmsh keeps its toolkit's preferences under $HOME (.fltk): it gets the test's folder as its home,
  // so a test run leaves nothing in the home folder of whoever runs it.
  const std::string komut = "HOME='" + klasor.string() + "' " + python + " " + betik + " " + step + " 2>&1";
  if (std::FILE* p = ::popen(komut.c_str(), "r")) {
    char satir[256];
    while (std::fgets(satir, sizeof satir, p)) cikti += satir;
    ::pclose(p);
  }
  // Its preferences went to the folder given, not to the home folder of the test run.
  EXPECT_TRUE(std::filesystem::exists(klasor / ".fltk")) << cikti;
  std::filesystem::remove_all(klasor);
  std::map<std::string, int> turler;
  std::vector<double> hacimler;
  std::istringstream okunan(cikti);
  for (std::string a, b; okunan >> a >> b;) {
    if (a == "yuz") ++turler[b];
    if (a == "hacim") hacimler.push_back(std::stod(b));
  }
  EXPECT_EQ(turler["Cylinder"], 1) << cikti;
  EXPECT_EQ(turler["Plane"], 2) << cikti;
  EXPECT_EQ(turler.size(), 2u) << cikti;
  ASSERT_EQ(hacimler.size(), 1u) << cikti;
  EXPECT_NEAR(hacimler[0], PI_D * 0.36 * 2, 1e-6);
}

}  // namespace
}  // namespace zerka::test

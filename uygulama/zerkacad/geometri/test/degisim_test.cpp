// Exchange formats: STEP colours, names and assembly tree from a fixture written with the XCAF
// document API, STEP/STL/IGES/OBJ export, deep copies and B-rep bytes.
#include "zerka/geometri/degisim.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Poly_Triangulation.hxx>
#include <Quantity_Color.hxx>
#include <RWStl.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_Writer.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>
#include <sstream>

#include "gunluk_yakala.h"

namespace zerka::geometri {
namespace {

namespace fs = std::filesystem;

// The process's own folder for written files, removed when the tests end.
class GeciciKlasorOrtami : public testing::Environment {
 public:
  static fs::path klasor() {
    return fs::temp_directory_path() / ("zerka_degisim_test_" + std::to_string(::getpid()));
  }
  void TearDown() override {
    std::error_code h;
    fs::remove_all(klasor(), h);
  }
};
testing::Environment* const g_geciciKlasor = testing::AddGlobalTestEnvironment(new GeciciKlasorOrtami);

std::string geciciYol(const std::string& ad) {
  const fs::path klasor = GeciciKlasorOrtami::klasor();
  fs::create_directories(klasor);
  return (klasor / ad).string();
}

std::string dosyaOku(const std::string& yol) {
  std::ifstream f(yol, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

TopLoc_Location oteleme(double x, double y, double z) {
  gp_Trsf t;
  t.SetTranslation(gp_Vec(x, y, z));
  return TopLoc_Location(t);
}

void renkBekle(const Vec3<float>& r, float x, float y, float z) {
  EXPECT_NEAR(r.x, x, 1e-4);
  EXPECT_NEAR(r.y, y, 1e-4);
  EXPECT_NEAR(r.z, z, 1e-4);
}

Vec3<double> kutuMin(const BrepGovde& g) {
  Bnd_Box b;
  BRepBndLib::Add(g.sekil(), b);
  double x0, y0, z0, x1, y1, z1;
  b.Get(x0, y0, z0, x1, y1, z1);
  return {x0 + b.GetGap(), y0 + b.GetGap(), z0 + b.GetGap()};
}

// A 2 mm box centred on the origin: one object, 4 vertices and 2 outward triangles per face.
const char* const KUTU_OBJ = R"(# Zerkon OBJ export
o govde_1
v -1 -1 -1
v -1 -1 1
v -1 1 -1
v -1 1 1
v 1 -1 -1
v 1 -1 1
v 1 1 -1
v 1 1 1
v -1 -1 -1
v 1 -1 -1
v -1 -1 1
v 1 -1 1
v -1 1 -1
v 1 1 -1
v -1 1 1
v 1 1 1
v -1 -1 -1
v -1 1 -1
v 1 -1 -1
v 1 1 -1
v -1 -1 1
v -1 1 1
v 1 -1 1
v 1 1 1
f 2 3 1
f 2 4 3
f 6 5 7
f 6 7 8
f 12 9 10
f 12 11 9
f 16 14 13
f 16 13 15
f 20 17 18
f 20 19 17
f 24 22 21
f 24 21 23
)";

const double kSilindirHacmi = M_PI * 25.0 * 40.0;

void adVer(const TDF_Label& l, const char* ad) {
  TDataStd_Name::Set(l, TCollection_ExtendedString(ad, true));
}

// Two free shapes. "Montaj" is a two-level assembly: its instance "Alt Montaj #1" at
// (100, 0, 0) holds the instance "Dişli Çarkı #1" at (0, 0, 50) of the red box part; its
// instance "Şaft #1" is the blue cylinder part, unmoved. "Kapak" is a plain part without a
// colour of its own whose first face is yellow.
class StepFiksturu : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    yol_ = geciciYol("montaj.step");
    Handle(TDocStd_Document) belge = new TDocStd_Document("MDTV-XCAF");
    Handle(XCAFDoc_ShapeTool) st = XCAFDoc_DocumentTool::ShapeTool(belge->Main());
    Handle(XCAFDoc_ColorTool) ct = XCAFDoc_DocumentTool::ColorTool(belge->Main());

    const TDF_Label kutuL = st->AddShape(BRepPrimAPI_MakeBox(10.0, 20.0, 30.0).Shape(), false);
    adVer(kutuL, "Dişli Çarkı");
    ct->SetColor(kutuL, Quantity_Color(1.0, 0.0, 0.0, Quantity_TOC_RGB), XCAFDoc_ColorSurf);

    const TDF_Label silL = st->AddShape(BRepPrimAPI_MakeCylinder(5.0, 40.0).Shape(), false);
    adVer(silL, "Şaft");
    ct->SetColor(silL, Quantity_Color(0.0, 0.0, 1.0, Quantity_TOC_RGB), XCAFDoc_ColorSurf);

    const TDF_Label altL = st->NewShape();
    adVer(altL, "Alt Montaj");
    adVer(st->AddComponent(altL, kutuL, oteleme(0.0, 0.0, 50.0)), "Dişli Çarkı #1");
    const TDF_Label kokL = st->NewShape();
    adVer(kokL, "Montaj");
    adVer(st->AddComponent(kokL, altL, oteleme(100.0, 0.0, 0.0)), "Alt Montaj #1");
    adVer(st->AddComponent(kokL, silL, TopLoc_Location()), "Şaft #1");
    st->UpdateAssemblies();

    const TopoDS_Shape kapak = BRepPrimAPI_MakeBox(gp_Pnt(0, -50, 0), 10.0, 10.0, 2.0).Shape();
    const TDF_Label kapakL = st->AddShape(kapak, false);
    adVer(kapakL, "Kapak");
    const TDF_Label yuzL = st->AddSubShape(kapakL, TopExp_Explorer(kapak, TopAbs_FACE).Current());
    ct->SetColor(yuzL, Quantity_Color(1.0, 1.0, 0.0, Quantity_TOC_RGB), XCAFDoc_ColorSurf);

    STEPCAFControl_Writer yazici;
    yazici.SetColorMode(true);
    yazici.SetNameMode(true);
    ASSERT_TRUE(yazici.Transfer(belge, STEPControl_AsIs));
    ASSERT_EQ(yazici.Write(yol_.c_str()), IFSelect_RetDone);
  }
  static std::string yol_;
};
std::string StepFiksturu::yol_;

const RenkliGovde* hacmiOlan(const std::vector<RenkliGovde>& liste, double hacim) {
  for (const RenkliGovde& r : liste) {
    if (std::abs(r.govde.hacim() - hacim) < 1e-6) return &r;
  }
  return nullptr;
}

TEST_F(StepFiksturu, DuzOkumaRenkleriVeYerlesimi) {
  std::vector<std::pair<float, std::string>> adimlar;
  const auto sonuc =
      stepOku(yol_, [&](float f, std::string_view m) { adimlar.emplace_back(f, std::string(m)); });
  ASSERT_EQ(sonuc.size(), 3u);

  // Box solid: placed by both assembly levels, red from its part.
  const RenkliGovde* kutu = hacmiOlan(sonuc, 6000.0);
  ASSERT_NE(kutu, nullptr);
  EXPECT_TRUE(kutu->renkVar);
  renkBekle(kutu->renk, 1, 0, 0);
  const Vec3<double> m = kutuMin(kutu->govde);
  EXPECT_NEAR(m.x, 100.0, 1e-6);
  EXPECT_NEAR(m.z, 50.0, 1e-6);

  // Cylinder: blue on the body only, so no face list.
  const RenkliGovde* sil = hacmiOlan(sonuc, kSilindirHacmi);
  ASSERT_NE(sil, nullptr);
  EXPECT_TRUE(sil->renkVar);
  renkBekle(sil->renk, 0, 0, 1);
  EXPECT_FALSE(sil->govde.yuzRenkleriVar());

  // Lid: no body colour; its yellow face gives a list where every other face has the default.
  const RenkliGovde* kapak = hacmiOlan(sonuc, 200.0);
  ASSERT_NE(kapak, nullptr);
  EXPECT_FALSE(kapak->renkVar);
  renkBekle(kapak->renk, 0, 0, 0);
  const auto& yuzler = kapak->govde.yuzRenkleri();
  ASSERT_EQ(yuzler.size(), 6u);
  renkBekle(yuzler[0], 1, 1, 0);
  for (size_t i = 1; i < 6; ++i) renkBekle(yuzler[i], 0.62f, 0.66f, 0.72f);

  // Two free shapes: 0.03, 0.2, 0.42, then 0.45 and 0.48, and 1.0 once read.
  const std::vector<float> beklenen{0.03f, 0.2f, 0.42f, 0.45f, 0.48f, 1.0f};
  ASSERT_EQ(adimlar.size(), beklenen.size());
  for (size_t i = 0; i < beklenen.size(); ++i) EXPECT_FLOAT_EQ(adimlar[i].first, beklenen[i]);
  EXPECT_EQ(adimlar[0].second, "STEP okunuyor");
  EXPECT_EQ(adimlar[1].second, "Aktariliyor");
  EXPECT_EQ(adimlar[4].second, "Govdeler cozuluyor");
  EXPECT_EQ(adimlar[5].second, "Tamam");
}

TEST_F(StepFiksturu, HiyerarsiAdlariUtf8VeYerlesimler) {
  std::vector<float> adimlar;
  const auto kokler = stepHiyerarsiOku(yol_, [&](float f, std::string_view) { adimlar.push_back(f); });
  ASSERT_EQ(kokler.size(), 2u);
  const IthalDugum& kok = kokler[0];
  EXPECT_EQ(kok.ad, "Montaj");
  EXPECT_FALSE(kok.govdeVar);
  ASSERT_EQ(kok.cocuklar.size(), 2u);

  const IthalDugum& alt = kok.cocuklar[0];
  EXPECT_EQ(alt.ad, "Alt Montaj #1");
  EXPECT_FALSE(alt.govdeVar);
  ASSERT_EQ(alt.cocuklar.size(), 1u);
  const IthalDugum& disli = alt.cocuklar[0];
  EXPECT_EQ(disli.ad, "Dişli Çarkı #1");  // Turkish letters survive as UTF-8
  ASSERT_TRUE(disli.govdeVar);
  EXPECT_TRUE(disli.cocuklar.empty());
  EXPECT_NEAR(disli.govde.govde.hacim(), 6000.0, 1e-6);
  const Vec3<double> m = kutuMin(disli.govde.govde);  // placed by the product of both levels
  EXPECT_NEAR(m.x, 100.0, 1e-6);
  EXPECT_NEAR(m.y, 0.0, 1e-6);
  EXPECT_NEAR(m.z, 50.0, 1e-6);
  EXPECT_TRUE(disli.govde.renkVar);
  renkBekle(disli.govde.renk, 1, 0, 0);
  EXPECT_FALSE(disli.govde.govde.yuzRenkleriVar());

  const IthalDugum& saft = kok.cocuklar[1];
  EXPECT_EQ(saft.ad, "Şaft #1");
  ASSERT_TRUE(saft.govdeVar);
  EXPECT_NEAR(saft.govde.govde.hacim(), kSilindirHacmi, 1e-6);
  renkBekle(saft.govde.renk, 0, 0, 1);

  const IthalDugum& kapak = kokler[1];
  EXPECT_EQ(kapak.ad, "Kapak");
  ASSERT_TRUE(kapak.govdeVar);
  EXPECT_FALSE(kapak.govde.renkVar);
  ASSERT_EQ(kapak.govde.govde.yuzRenkleri().size(), 6u);
  renkBekle(kapak.govde.govde.yuzRenkleri()[0], 1, 1, 0);

  const std::vector<float> beklenen{0.03f, 0.2f, 0.42f, 0.67f, 0.92f, 1.0f};
  ASSERT_EQ(adimlar.size(), beklenen.size());
  for (size_t i = 0; i < beklenen.size(); ++i) EXPECT_FLOAT_EQ(adimlar[i], beklenen[i]);
}

// One free part holding two solids, only the first coloured on its own, and a free shape that is
// a single face.
TEST(StepOkuma, IkiKatiliParcaVeKatisizSekil) {
  const std::string yol = geciciYol("iki_kati.step");
  {
    Handle(TDocStd_Document) belge = new TDocStd_Document("MDTV-XCAF");
    Handle(XCAFDoc_ShapeTool) st = XCAFDoc_DocumentTool::ShapeTool(belge->Main());
    Handle(XCAFDoc_ColorTool) ct = XCAFDoc_DocumentTool::ColorTool(belge->Main());
    BRep_Builder kurucu;
    TopoDS_Compound cift;
    kurucu.MakeCompound(cift);
    const TopoDS_Shape a = BRepPrimAPI_MakeBox(10.0, 10.0, 10.0).Shape();
    kurucu.Add(cift, a);
    kurucu.Add(cift, BRepPrimAPI_MakeBox(gp_Pnt(20, 0, 0), 5.0, 5.0, 5.0).Shape());
    const TDF_Label ciftL = st->AddShape(cift, false);
    ct->SetColor(ciftL, Quantity_Color(0.0, 1.0, 0.0, Quantity_TOC_RGB), XCAFDoc_ColorSurf);
    ct->SetColor(st->AddSubShape(ciftL, a), Quantity_Color(1.0, 0.0, 0.0, Quantity_TOC_RGB),
                 XCAFDoc_ColorSurf);
    st->AddShape(BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, 50), gp::DZ()), 0.0, 4.0, 0.0, 3.0).Face(),
                 false);
    STEPCAFControl_Writer yazici;
    yazici.SetColorMode(true);
    ASSERT_TRUE(yazici.Transfer(belge, STEPControl_AsIs));
    ASSERT_EQ(yazici.Write(yol.c_str()), IFSelect_RetDone);
  }
  const auto sonuc = stepOku(yol, {});
  ASSERT_EQ(sonuc.size(), 3u);
  const RenkliGovde* a = hacmiOlan(sonuc, 1000.0);
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->renkVar);
  renkBekle(a->renk, 1, 0, 0);  // its own colour
  const RenkliGovde* b = hacmiOlan(sonuc, 125.0);
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->renkVar);
  renkBekle(b->renk, 0, 1, 0);        // the part's colour
  const RenkliGovde& yuz = sonuc[2];  // the faceless free shape comes whole, after the part's solids
  ASSERT_TRUE(yuz.govde.gecerli());
  EXPECT_EQ(TopExp_Explorer(yuz.govde.sekil(), TopAbs_SOLID).More(), false);
  EXPECT_NEAR(yuz.govde.alan(), 12.0, 1e-9);
  EXPECT_FALSE(yuz.renkVar);
}

TEST(StepOkuma, EksikDosyaHataVerir) {
  const std::string yol = geciciYol("yok.step");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(stepOku(yol, {}).empty());
  EXPECT_TRUE(stepHiyerarsiOku(yol, {}).empty());
  const std::string hata = testing::internal::GetCapturedStderr();
  EXPECT_NE(hata.find("STEP okunamadi: " + yol), std::string::npos);
}

TEST(StepYazma, GidipDonenHacim) {
  const BrepGovde kutu = govdeOlustur(BRepPrimAPI_MakeBox(10.0, 20.0, 30.0).Shape());
  const BrepGovde sil = govdeOlustur(BRepPrimAPI_MakeCylinder(5.0, 40.0).Shape());
  const BrepGovde bos;
  const std::string yol = geciciYol("yazilan.step");
  bool yazildi = false;
  const test::Gunluk g = test::yakala([&] { yazildi = stepYaz({&kutu, nullptr, &bos, &sil}, yol); });
  ASSERT_TRUE(yazildi);
  EXPECT_NE(g.cikti.find("STEP kaydedildi: " + yol), std::string::npos);
  const auto okunan = stepOku(yol, {});
  ASSERT_EQ(okunan.size(), 2u);
  EXPECT_NEAR(okunan[0].govde.hacim() + okunan[1].govde.hacim(), 6000.0 + kSilindirHacmi, 1e-6);
}

// Each written body carries its name, read back as the imported node's name; a body without one
// keeps the writer's own numbering, and the names do not leak into the next file.
TEST(StepYazma, GovdeAdlariGidipDoner) {
  const BrepGovde kutu = govdeOlustur(BRepPrimAPI_MakeBox(10.0, 20.0, 30.0).Shape());
  const BrepGovde sil = govdeOlustur(BRepPrimAPI_MakeCylinder(5.0, 40.0).Shape());
  const std::string yol = geciciYol("adli.step");
  ASSERT_TRUE(stepYaz({&kutu, &sil}, yol, {"Kutu.1", "Dişli Çarkı"}));
  const auto adli = stepHiyerarsiOku(yol, {});
  ASSERT_EQ(adli.size(), 2u);
  EXPECT_EQ(adli[0].ad, "Kutu.1");
  EXPECT_EQ(adli[1].ad, "Dişli Çarkı");

  ASSERT_TRUE(stepYaz({&kutu, &sil}, yol, {"Kutu.1"}));
  const auto eksik = stepHiyerarsiOku(yol, {});
  ASSERT_EQ(eksik.size(), 2u);
  EXPECT_EQ(eksik[0].ad, "Kutu.1");
  EXPECT_NE(eksik[1].ad, "Kutu.1");
  EXPECT_FALSE(eksik[1].ad.empty());

  ASSERT_TRUE(stepYaz({&kutu}, yol));
  const auto adsiz = stepHiyerarsiOku(yol, {});
  ASSERT_EQ(adsiz.size(), 1u);
  EXPECT_NE(adsiz[0].ad, "Kutu.1");
  EXPECT_FALSE(adsiz[0].ad.empty());
}

// The kernel's STL reader gives back the triangles the mesher stored in the faces.
TEST(StlYazma, IkiliVeAsciiUcgenSayisi) {
  const BrepGovde kutu = govdeOlustur(BRepPrimAPI_MakeBox(10.0, 20.0, 30.0).Shape());
  const BrepGovde sil =
      govdeOlustur(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(50, 0, 0), gp::DZ()), 8.0, 5.0).Shape());
  for (const bool ikili : {true, false}) {
    SCOPED_TRACE(ikili ? "ikili" : "ascii");
    const std::string yol = geciciYol(ikili ? "ikili.stl" : "ascii.stl");
    ASSERT_TRUE(stlYaz({&kutu, &sil}, yol, ikili, 0.5));
    int beklenen = 0;
    for (const BrepGovde* g : {&kutu, &sil}) {
      for (TopExp_Explorer ex(g->sekil(), TopAbs_FACE); ex.More(); ex.Next()) {
        TopLoc_Location yer;
        const auto ag = BRep_Tool::Triangulation(TopoDS::Face(ex.Current()), yer);
        ASSERT_FALSE(ag.IsNull());
        beklenen += ag->NbTriangles();
      }
    }
    const Handle(Poly_Triangulation) okunan = RWStl::ReadFile(yol.c_str());
    ASSERT_FALSE(okunan.IsNull());
    EXPECT_EQ(okunan->NbTriangles(), beklenen);
    EXPECT_EQ(dosyaOku(yol).rfind("solid", 0) == 0, !ikili);
  }
}

TEST(StlYazma, SifirSapmaOnda) {
  const std::string yol = geciciYol("sapma.stl");
  const auto ucgenSayisi = [&](double sapma) {
    const BrepGovde kure = govdeOlustur(BRepPrimAPI_MakeSphere(10.0).Shape());
    EXPECT_TRUE(stlYaz({&kure}, yol, true, sapma));
    return RWStl::ReadFile(yol.c_str())->NbTriangles();
  };
  EXPECT_EQ(ucgenSayisi(0.0), ucgenSayisi(0.1));
  EXPECT_EQ(ucgenSayisi(-1.0), ucgenSayisi(0.1));
  EXPECT_NE(ucgenSayisi(0.01), ucgenSayisi(0.1));
}

// Every writer refuses each fault with its own message, reports no save and, without bodies,
// leaves no file behind. A device at the path (/dev/full) is never written or replaced.
TEST(Disa, YazmaHatalariTablosu) {
  const BrepGovde kutu = govdeOlustur(BRepPrimAPI_MakeBox(1.0, 1.0, 1.0).Shape());
  const BrepGovde bos;
  const GovdeListesi hicbiri{nullptr, &bos};
  const GovdeListesi tek{&kutu};
  const std::string klasor = "/olmayan_klasor_zerka/";
  const bool doluVar = fs::exists("/dev/full");
  using Yazici = std::function<bool(const GovdeListesi&, const std::string&)>;
  struct Bicim {
    const char* ad;
    const char* uzanti;
    Yazici yaz;
    std::string bos, yazilamaz, dolu;  // messages of the three faults
  };
  const Bicim bicimler[] = {
      {"STEP", "step", [](const GovdeListesi& l, const std::string& y) { return stepYaz(l, y); },
       "STEP: kaydedilecek gecerli govde yok", "STEP yazma basarisiz: " + klasor + "a.step",
       "STEP yazma basarisiz: /dev/full"},
      {"STL", "stl", [](const GovdeListesi& l, const std::string& y) { return stlYaz(l, y, true, 0.1); },
       "STL: kaydedilecek gecerli govde yok", "STL yazma basarisiz: " + klasor + "a.stl",
       "STL yazma basarisiz: /dev/full"},
      {"IGES", "igs", [](const GovdeListesi& l, const std::string& y) { return igesYaz(l, y); },
       "IGES: kaydedilecek gecerli govde yok", "IGES yazma basarisiz: " + klasor + "a.igs",
       "IGES yazma basarisiz: /dev/full"},
      {"OBJ", "obj", [](const GovdeListesi& l, const std::string& y) { return objYaz(l, y, 0.0); },
       "OBJ: kaydedilecek gecerli govde yok", "OBJ yazma basarisiz: " + klasor + "a.obj",
       "OBJ yazma basarisiz: /dev/full"},
  };
  for (const Bicim& b : bicimler) {
    struct Hata {
      const char* ad;
      const GovdeListesi* liste;
      std::string yol;
      const std::string* mesaj;
    };
    const std::string bosYol = geciciYol(std::string("bos.") + b.uzanti);
    fs::remove(bosYol);
    std::vector<Hata> hatalar{{"govde yok", &hicbiri, bosYol, &b.bos},
                              {"yazilamayan klasor", &tek, klasor + "a." + b.uzanti, &b.yazilamaz}};
    if (doluVar) hatalar.push_back({"dolu disk", &tek, "/dev/full", &b.dolu});
    for (const Hata& h : hatalar) {
      SCOPED_TRACE(std::string(b.ad) + " " + h.ad);
      bool yazildi = true;
      const test::Gunluk g = test::yakala([&] { yazildi = b.yaz(*h.liste, h.yol); });
      EXPECT_FALSE(yazildi);
      EXPECT_EQ(g.cikti.find("kaydedildi"), std::string::npos) << g.cikti;
      EXPECT_NE(g.hata.find(*h.mesaj + "\n"), std::string::npos) << g.hata;
    }
    // A failed export leaves no file behind, whatever the format.
    EXPECT_FALSE(fs::exists(bosYol)) << b.ad;
  }
}

// The exchange module's path (the one beside the program) again when a test ends.
struct ModulYoluGeriAl {
  ~ModulYoluGeriAl() { degisimModuluYoluAyarla(""); }
};

// Whether the exchange module is in this process's memory map.
bool modulEslendi() {
  std::ifstream f("/proc/self/maps");
  for (std::string satir; std::getline(f, satir);)
    if (satir.find("/zerka_degisim.so") != std::string::npos) return true;
  return false;
}

// In a fresh process: a STEP import (through the reader program) leaves the exchange module
// unmapped; the first STEP export maps it, and the file it wrote reads back. Exit status 0 when
// all held, else the step that did not.
int ilkDisaAktarma() {
  if (modulEslendi()) return 1;
  const BrepGovde kutu = govdeOlustur(BRepPrimAPI_MakeBox(10.0, 20.0, 30.0).Shape());
  const std::string disaridan = geciciYol("disaridan.step");
  STEPControl_Writer yazici;
  if (yazici.Transfer(kutu.sekil(), STEPControl_AsIs) != IFSelect_RetDone ||
      yazici.Write(disaridan.c_str()) != IFSelect_RetDone)
    return 5;
  if (stepOku(disaridan, {}).size() != 1) return 6;
  if (modulEslendi()) return 7;
  const std::string yol = geciciYol("ilk.step");
  std::string hata;
  int sonuc = 0;
  if (!stepYaz({&kutu}, yol, {}, &hata)) {
    std::fprintf(stderr, "stepYaz: %s\n", hata.c_str());
    sonuc = 2;
  } else if (!modulEslendi()) {
    sonuc = 3;
  } else if (const auto okunan = stepOku(yol, {});
             okunan.size() != 1 || std::abs(okunan[0].govde.hacim() - 6000.0) > 1e-6) {
    sonuc = 4;
  }
  // This process ends without the tests' clean-up: its folder goes here.
  std::error_code h;
  fs::remove_all(GeciciKlasorOrtami::klasor(), h);
  return sonuc;
}

TEST(DegisimModulu, IlkDisaAktarmadaYuklenir) {
  // "threadsafe" runs the check in a new image of this program, where nothing has exported yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(ilkDisaAktarma()), testing::ExitedWithCode(0), "");
}

// A module that cannot be loaded, or a library that is not this build's module: every writer of
// the module says why in `hata` and in its log line, and writes nothing. The module beside the
// program is then loaded anew by the next export.
TEST(DegisimModulu, YuklenemeyenModulNedeniSoylenir) {
  const ModulYoluGeriAl geriAl;
  Dl_info libc{};
  ASSERT_NE(::dladdr(reinterpret_cast<void*>(&::getpid), &libc), 0);
  const std::string yok = geciciYol("yok/zerka_degisim.so");
  struct Modul {
    std::string yol, neden;  // the start of the reason
  };
  const Modul moduller[] = {
      {yok, "Dışa aktarma modülü yüklenemedi: " + yok + ": "},
      {libc.dli_fname,
       "Dışa aktarma modülü yüklenemedi: " + std::string(libc.dli_fname) + " (bu sürümün modülü değil)"},
  };
  const BrepGovde kutu = govdeOlustur(BRepPrimAPI_MakeBox(1.0, 1.0, 1.0).Shape());
  using Yazici = std::function<bool(const std::string&, std::string*)>;
  const std::pair<const char*, Yazici> yazicilar[] = {
      {"STEP", [&](const std::string& y, std::string* h) { return stepYaz({&kutu}, y, {}, h); }},
      {"IGES", [&](const std::string& y, std::string* h) { return igesYaz({&kutu}, y, h); }},
      {"STL", [&](const std::string& y, std::string* h) { return stlYaz({&kutu}, y, true, 0.1, h); }},
  };
  for (const Modul& m : moduller) {
    degisimModuluYoluAyarla(m.yol);
    for (const auto& [ad, yaz] : yazicilar) {
      SCOPED_TRACE(m.yol + " " + ad);
      const std::string yol = geciciYol(std::string("modulsuz.") + ad);
      std::string hata;
      bool yazildi = true;
      const test::Gunluk g = test::yakala([&] { yazildi = yaz(yol, &hata); });
      EXPECT_FALSE(yazildi);
      EXPECT_EQ(hata.rfind(m.neden, 0), 0u) << hata;
      EXPECT_NE(g.hata.find(std::string(ad) + " yazma basarisiz: " + yol + " (" + hata + ")\n"),
                std::string::npos)
          << g.hata;
      EXPECT_FALSE(fs::exists(yol));
    }
  }
  degisimModuluYoluAyarla("");
  const std::string yol = geciciYol("modullu.step");
  ASSERT_TRUE(stepYaz({&kutu}, yol));
  EXPECT_EQ(stepOku(yol, {}).size(), 1u);
}

TEST(IgesYazma, KutuYazilir) {
  const BrepGovde kutu = govdeOlustur(BRepPrimAPI_MakeBox(10.0, 20.0, 30.0).Shape());
  const std::string yol = geciciYol("kutu.igs");
  bool yazildi = false;
  const test::Gunluk g = test::yakala([&] { yazildi = igesYaz({&kutu}, yol); });
  ASSERT_TRUE(yazildi);
  EXPECT_NE(g.cikti.find("IGES kaydedildi (1 govde): " + yol), std::string::npos);
  const std::string metin = dosyaOku(yol);
  ASSERT_GE(metin.size(), 80u);
  EXPECT_EQ(metin[72], 'S');  // the first record is in the start section
}

TEST(ObjYazma, KutuBaytBaytAyni) {
  const BrepGovde kutu = govdeOlustur(BRepPrimAPI_MakeBox(gp_Pnt(-1, -1, -1), 2.0, 2.0, 2.0).Shape());
  const std::string yol = geciciYol("kutu.obj");
  ASSERT_TRUE(objYaz({&kutu}, yol, 0.0));
  EXPECT_EQ(dosyaOku(yol), KUTU_OBJ);
}

// Coordinates as a float with at most six significant digits, %g style.
TEST(ObjYazma, KoordinatBicimi) {
  const BrepGovde kutu = govdeOlustur(BRepPrimAPI_MakeBox(gp_Pnt(0.5, 12.34567, 1e6), 1.0, 1.0, 1.0).Shape());
  const std::string yol = geciciYol("bicim.obj");
  ASSERT_TRUE(objYaz({&kutu}, yol, 0.0));
  const std::string metin = dosyaOku(yol);
  EXPECT_NE(metin.find("\nv 0.5 12.3457 1e+06\n"), std::string::npos);
  EXPECT_NE(metin.find("\nv 1.5 13.3457 1e+06\n"), std::string::npos);
}

TEST(ObjYazma, IkinciGovdeNumaralari) {
  const BrepGovde a = govdeOlustur(BRepPrimAPI_MakeBox(1.0, 1.0, 1.0).Shape());
  const BrepGovde bos;
  const BrepGovde b = govdeOlustur(BRepPrimAPI_MakeBox(gp_Pnt(5, 0, 0), 1.0, 1.0, 1.0).Shape());
  const std::string yol = geciciYol("iki.obj");
  ASSERT_TRUE(objYaz({&a, &bos, &b}, yol, 0.0));
  std::istringstream satirlar(dosyaOku(yol));
  std::string satir;
  std::vector<std::string> nesneler;
  int v = 0;
  unsigned enKucukF = 1u << 30, enBuyukF = 0;
  std::vector<unsigned> ikinciF;
  while (std::getline(satirlar, satir)) {
    if (satir.rfind("o ", 0) == 0) nesneler.push_back(satir);
    if (satir.rfind("v ", 0) == 0) ++v;
    if (satir.rfind("f ", 0) == 0) {
      std::istringstream s(satir.substr(2));
      unsigned x;
      while (s >> x) {
        enKucukF = std::min(enKucukF, x);
        enBuyukF = std::max(enBuyukF, x);
        if (nesneler.size() == 2) ikinciF.push_back(x);
      }
    }
  }
  EXPECT_EQ(nesneler, (std::vector<std::string>{"o govde_1", "o govde_2"}));
  EXPECT_EQ(v, 48);
  EXPECT_EQ(enKucukF, 1u);
  EXPECT_EQ(enBuyukF, 48u);
  EXPECT_EQ(*std::min_element(ikinciF.begin(), ikinciF.end()), 25u);
}

TEST(DerinKopya, PaylasimYokRenkYok) {
  BrepGovde kutu = govdeOlustur(BRepPrimAPI_MakeBox(10.0, 20.0, 30.0).Shape());
  kutu.yuzRenkleriAyarla({{1, 0, 0}});
  const BrepGovde kopya = derinKopya(kutu);
  ASSERT_TRUE(kopya.gecerli());
  EXPECT_NEAR(kopya.hacim(), 6000.0, 1e-6);
  EXPECT_FALSE(kopya.yuzRenkleriVar());
  TopExp_Explorer a(kutu.sekil(), TopAbs_FACE), b(kopya.sekil(), TopAbs_FACE);
  EXPECT_FALSE(a.Current().IsSame(b.Current()));
  EXPECT_FALSE(derinKopya(BrepGovde{}).gecerli());
}

TEST(BrepBayt, GidipDonus) {
  BrepGovde kutu = govdeOlustur(BRepPrimAPI_MakeBox(10.0, 20.0, 30.0).Shape());
  kutu.yuzRenkleriAyarla({{1, 0, 0}});
  const std::string baytlar = brepBaytYaz(kutu);
  ASSERT_FALSE(baytlar.empty());
  const BrepGovde okunan = brepBaytOku(baytlar);
  ASSERT_TRUE(okunan.gecerli());
  EXPECT_NEAR(okunan.hacim(), 6000.0, 1e-6);
  EXPECT_FALSE(okunan.yuzRenkleriVar());
  EXPECT_EQ(brepBaytYaz(BrepGovde{}), "");
}

TEST(BrepBayt, BosVeBozukGirdi) {
  testing::internal::CaptureStderr();
  EXPECT_FALSE(brepBaytOku("").gecerli());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(brepBaytOku("bu bir B-rep degil").gecerli());
  EXPECT_FALSE(brepBaytOku(std::string(4096, '\xff')).gecerli());
}

}  // namespace
}  // namespace zerka::geometri

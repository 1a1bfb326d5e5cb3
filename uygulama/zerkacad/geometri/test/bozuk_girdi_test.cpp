// Damaged and hostile outside bytes: STEP files and B-rep bytes made from valid ones in the test
// by flipped bytes, truncations and entity edits. None may crash, hang or throw; valid input must
// still read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "gunluk_yakala.h"
#include "zerka/geometri/brep_govde.h"
#include "zerka/geometri/degisim.h"

namespace zerka::geometri {
namespace {

namespace fs = std::filesystem;

// A folder of the test's own, removed at the end.
struct GeciciKlasor {
  fs::path yol;
  GeciciKlasor() {
    std::string s = (fs::temp_directory_path() / "zerka_bozuk_XXXXXX").string();
    if (::mkdtemp(s.data())) yol = s;
  }
  ~GeciciKlasor() {
    std::error_code h;
    fs::remove_all(yol, h);
  }
};

std::string dosyaOku(const fs::path& yol) {
  std::ifstream f(yol, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void dosyaYaz(const fs::path& yol, const std::string& icerik) {
  std::ofstream(yol, std::ios::binary | std::ios::trunc) << icerik;
}

// Variants of `asil`: cut at a few lengths, and single bytes flipped at spread positions.
std::vector<std::pair<std::string, std::string>> bozuklar(const std::string& asil) {
  std::vector<std::pair<std::string, std::string>> v;
  for (const double oran : {0.1, 0.5, 0.9}) {
    const size_t n = static_cast<size_t>(static_cast<double>(asil.size()) * oran);
    v.emplace_back("kesik " + std::to_string(n), asil.substr(0, n));
  }
  uint32_t tohum = 12345;
  for (int i = 0; i < 5; ++i) {
    tohum = tohum * 1664525u + 1013904223u;
    const size_t konum = 16 + tohum % (asil.size() - 16);
    std::string b = asil;
    b[konum] = static_cast<char>(b[konum] ^ (1 << (tohum >> 29)));
    v.emplace_back("bayt " + std::to_string(konum), std::move(b));
  }
  return v;
}

// The id of the first entity of `tur` in a STEP text ("#12"), or "" without one.
std::string ilkVarlik(const std::string& metin, const std::string& tur) {
  std::smatch m;
  if (std::regex_search(metin, m, std::regex("(#\\d+)\\s*=\\s*" + tur + "\\s*\\("))) return m[1];
  return {};
}

class BozukStep : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(klasor_.yol.empty());
    const BrepGovde kutu = govdeOlustur(BRepPrimAPI_MakeBox(10.0, 20.0, 30.0).Shape());
    asil_ = (klasor_.yol / "asil.step").string();
    test::yakala([&] { ASSERT_TRUE(stepYaz({&kutu}, asil_)); });
    metin_ = dosyaOku(asil_);
  }
  GeciciKlasor klasor_;
  std::string asil_, metin_;
};

TEST_F(BozukStep, HicbiriCokmezAsilOkunur) {
  std::vector<std::pair<std::string, std::string>> durumlar = bozuklar(metin_);

  // An axis placement whose origin is a direction.
  {
    std::smatch m;
    const std::string yon = ilkVarlik(metin_, "DIRECTION");
    ASSERT_FALSE(yon.empty());
    std::string b = metin_;
    ASSERT_TRUE(std::regex_search(b, m, std::regex("AXIS2_PLACEMENT_3D\\s*\\(\\s*'[^']*'\\s*,\\s*(#\\d+)")));
    b.replace(static_cast<size_t>(m.position(1)), static_cast<size_t>(m.length(1)), yon);
    durumlar.emplace_back("eksen koku yon", std::move(b));
  }
  // An oriented edge that refers to itself.
  {
    std::smatch m;
    std::string b = metin_;
    ASSERT_TRUE(std::regex_search(
        b, m, std::regex("(#\\d+)\\s*=\\s*ORIENTED_EDGE\\s*\\(\\s*'[^']*'\\s*,\\s*\\*\\s*,\\s*\\*\\s*,\\s*(#\\d+)")));
    b.replace(static_cast<size_t>(m.position(2)), static_cast<size_t>(m.length(2)), m[1].str());
    durumlar.emplace_back("kendine donen kenar", std::move(b));
  }

  for (const auto& [ad, icerik] : durumlar) {
    SCOPED_TRACE(ad);
    const fs::path yol = klasor_.yol / "bozuk.step";
    dosyaYaz(yol, icerik);
    std::vector<RenkliGovde> duz;
    std::vector<IthalDugum> agac;
    test::yakala([&] {
      EXPECT_NO_THROW(duz = stepOku(yol.string(), {}));
      // The tree reader shares the file reading; it is tried on the entity edits.
      if (ad.rfind("kesik", 0) != 0 && ad.rfind("bayt", 0) != 0) {
        EXPECT_NO_THROW(agac = stepHiyerarsiOku(yol.string(), {}));
      }
    });
    // What does come back is a body the kernel accepts.
    for (const RenkliGovde& g : duz) EXPECT_TRUE(g.govde.gecerli());
  }

  // The program is still here, and the valid file still reads, with full progress.
  float son = 0.0f;
  std::vector<RenkliGovde> asil;
  test::yakala([&] { asil = stepOku(asil_, [&](float f, std::string_view) { son = f; }); });
  ASSERT_EQ(asil.size(), 1u);
  EXPECT_NEAR(asil[0].govde.hacim(), 6000.0, 1e-6);
  EXPECT_FLOAT_EQ(son, 1.0f);
}

// A reader that cannot finish within its limits gives nothing and says why.
TEST_F(BozukStep, SinirAsilincaReddedilir) {
  const OkuyucuSinirlari eski = okuyucuSinirlari();
  okuyucuSinirlariAyarla({64, 5});  // too little memory for the kernel to start
  std::vector<RenkliGovde> sonuc;
  const test::Gunluk g = test::yakala([&] { sonuc = stepOku(asil_, {}); });
  okuyucuSinirlariAyarla(eski);
  EXPECT_TRUE(sonuc.empty());
  // Either the reader ends under the limit, or the kernel reports the allocation it could not make.
  EXPECT_TRUE(g.var("STEP okunamadi: " + asil_) || g.var("STEP yukleme hatasi: Standard_OutOfMemory"))
      << g.hata;
}

// B-rep bytes of a filleted box and a cylinder, damaged in many ways, read as a document's bodies.
TEST(BozukBrep, HicbiriCokmezGecerlilerOkunur) {
  const TopoDS_Shape kutuSekli = BRepPrimAPI_MakeBox(10.0, 20.0, 30.0).Shape();
  BRepFilletAPI_MakeFillet yuvarlat(kutuSekli);
  yuvarlat.Add(2.0, TopoDS::Edge(TopExp_Explorer(kutuSekli, TopAbs_EDGE).Current()));
  yuvarlat.Build();
  ASSERT_TRUE(yuvarlat.IsDone());
  const std::string kutu = brepBaytYaz(govdeOlustur(yuvarlat.Shape()));
  const std::string silindir = brepBaytYaz(govdeOlustur(BRepPrimAPI_MakeCylinder(5.0, 40.0).Shape()));
  ASSERT_FALSE(kutu.empty());

  std::vector<std::string> baytlar{silindir};
  for (const std::string& asil : {kutu, silindir})
    for (auto& [ad, b] : bozuklar(asil)) baytlar.push_back(std::move(b));
  baytlar.push_back("bozuk");
  baytlar.push_back(std::string());
  baytlar.push_back(kutu);
  std::vector<std::string_view> gorunum(baytlar.begin(), baytlar.end());

  std::vector<BrepGovde> sonuc;
  test::yakala([&] { EXPECT_NO_THROW(sonuc = brepBaytlariOku(gorunum, 0.004)); });
  ASSERT_EQ(sonuc.size(), baytlar.size());
  EXPECT_TRUE(sonuc.front().gecerli());
  EXPECT_TRUE(sonuc.back().gecerli());
  for (size_t i = 0; i < sonuc.size(); ++i) {
    if (!sonuc[i].gecerli()) continue;
    // Every accepted body answers the queries and meshes without an exception leaving.
    SCOPED_TRACE(i);
    test::yakala([&] {
      EXPECT_NO_THROW(sonuc[i].hacim());
      EXPECT_NO_THROW(sonuc[i].alan());
      EXPECT_NO_THROW(sonuc[i].ucgenle(Vec3<float>(0.5f, 0.5f, 0.5f), 0.004));
      EXPECT_NO_THROW(sonuc[i].noktalariCikar());
    });
  }
  EXPECT_NEAR(sonuc.back().hacim(), govdeOlustur(yuvarlat.Shape()).hacim(), 1e-6);
}

// The kernel's failures come out as a logged reason, never as an exception.
TEST(BozukBrep, HataSatiriNedeniSoyler) {
  std::string b = brepBaytYaz(govdeOlustur(BRepPrimAPI_MakeBox(1.0, 1.0, 1.0).Shape()));
  b.resize(b.size() / 2);
  BrepGovde g;
  const test::Gunluk gunluk = test::yakala([&] { EXPECT_NO_THROW(g = brepBaytOku(b)); });
  EXPECT_FALSE(g.gecerli());
  EXPECT_TRUE(gunluk.var("BREP bayt okuma hatasi: ")) << gunluk.hata;
  EXPECT_FALSE(gunluk.var("BREP bayt okuma hatasi: \n")) << gunluk.hata;
}

}  // namespace
}  // namespace zerka::geometri

// Body, tessellation, edge polylines, vertex points and the quality settings.
#include <gtest/gtest.h>
#include <malloc.h>

#include <BRep_Builder.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Compound.hxx>
#include <cmath>
#include <cstddef>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>
#include <type_traits>

#include "govde_ornekleri.h"
#include "gunluk_yakala.h"
#include "zerka/geometri/brep_govde.h"
#include "zerka/geometri/islemler.h"
#include "zerka/geometri/sorgu.h"

namespace zerka::geometri {
namespace {

using test::filetoluDelikliKutu;

class Ucgenleme : public ::testing::Test {
 protected:
  void SetUp() override { ucgenlemeOnAyarUygula(2); }
  void TearDown() override { ucgenlemeOnAyarUygula(2); }
};

Vec3<double> cift(const Vec3<float>& v) { return Vec3<double>(v.x, v.y, v.z); }

// Sum of the signed tetrahedra of all triangles: the enclosed volume when every triangle faces out.
double isaretliHacim(const UcgenAgi& ag) {
  double v = 0.0;
  for (size_t t = 0; t + 2 < ag.indeksler.size(); t += 3) {
    const Vec3<double> a = cift(ag.kosesler[ag.indeksler[t]].konum);
    const Vec3<double> b = cift(ag.kosesler[ag.indeksler[t + 1]].konum);
    const Vec3<double> c = cift(ag.kosesler[ag.indeksler[t + 2]].konum);
    v += a.nokta(b.capraz(c)) / 6.0;
  }
  return v;
}

TEST(AgDuzeni, KoseKayitlariGpuDuzeninde) {
  static_assert(std::is_standard_layout_v<AgKosesi> && std::is_trivially_copyable_v<AgKosesi>);
  static_assert(std::is_standard_layout_v<CizgiKosesi> && std::is_trivially_copyable_v<CizgiKosesi>);
  EXPECT_EQ(sizeof(AgKosesi), 40u);
  EXPECT_EQ(offsetof(AgKosesi, konum), 0u);
  EXPECT_EQ(offsetof(AgKosesi, normal), 12u);
  EXPECT_EQ(offsetof(AgKosesi, renk), 24u);
  EXPECT_EQ(offsetof(AgKosesi, yuz), 36u);
  EXPECT_EQ(sizeof(CizgiKosesi), 16u);
  EXPECT_EQ(offsetof(CizgiKosesi, konum), 0u);
  EXPECT_EQ(offsetof(CizgiKosesi, indeks), 12u);
}

TEST(Govde, BosVeTasinanGovde) {
  BrepGovde bos;
  EXPECT_FALSE(bos.gecerli());
  EXPECT_FALSE(bos.yuzRenkleriVar());
  EXPECT_TRUE(bos.yuzRenkleri().empty());
  bos.yuzRenkleriAyarla({Vec3<float>(1, 0, 0)});  // ignored without content
  EXPECT_FALSE(bos.yuzRenkleriVar());

  const UcgenAgi ag = bos.ucgenle(Vec3<float>(1, 1, 1), -1);
  EXPECT_TRUE(ag.kosesler.empty());
  EXPECT_TRUE(ag.indeksler.empty());
  EXPECT_FALSE(ag.sinir.gecerli());
  EXPECT_EQ(ag.yuzSayisi, 0);
  EXPECT_EQ(bos.kenarlariCikar(-1).kenarSayisi, 0);
  EXPECT_TRUE(bos.kenarlariCikar(-1).noktalar.empty());
  EXPECT_EQ(bos.noktalariCikar().koseSayisi, 0);

  // Content with a null shape is not valid either.
  BrepGovde nullSekil = govdeOlustur(TopoDS_Shape());
  EXPECT_FALSE(nullSekil.gecerli());

  BrepGovde a = kutuOlustur(1, 2, 3);
  a.yuzRenkleriAyarla({Vec3<float>(1, 0, 0)});
  BrepGovde b = std::move(a);
  EXPECT_FALSE(a.gecerli());
  EXPECT_TRUE(b.gecerli());
  EXPECT_TRUE(b.yuzRenkleriVar());
  a = std::move(b);
  EXPECT_TRUE(a.gecerli());
  EXPECT_FALSE(b.gecerli());

  RenkliGovde rg;
  EXPECT_FALSE(rg.govde.gecerli());
  EXPECT_FALSE(rg.renkVar);
}

TEST_F(Ucgenleme, KutuYuzleriDuzNormalliVeRenkli) {
  BrepGovde kutu = kutuOlustur(10, 20, 30);
  const Vec3<float> k1(1, 0, 0), k2(0, 1, 0), varsayilan(0.5f, 0.5f, 0.5f);
  kutu.yuzRenkleriAyarla({k1, k2});
  const UcgenAgi ag = kutu.ucgenle(varsayilan, -1);

  ASSERT_EQ(ag.yuzSayisi, 6);
  EXPECT_EQ(ag.kosesler.size(), 24u);  // four corners per face, never shared
  EXPECT_EQ(ag.indeksler.size(), 36u);
  EXPECT_NEAR(ag.sinir.min.x, -5, 1e-5);
  EXPECT_NEAR(ag.sinir.min.y, -10, 1e-5);
  EXPECT_NEAR(ag.sinir.min.z, -15, 1e-5);
  EXPECT_NEAR(ag.sinir.maks.x, 5, 1e-5);
  EXPECT_NEAR(ag.sinir.maks.y, 10, 1e-5);
  EXPECT_NEAR(ag.sinir.maks.z, 15, 1e-5);

  int oncekiYuz = 0;
  for (const AgKosesi& k : ag.kosesler) {
    ASSERT_GE(k.yuz, oncekiYuz);  // face after face
    oncekiYuz = k.yuz;
    YuzBilgisi b;
    ASSERT_TRUE(kutu.yuzBilgisi(k.yuz, b));
    // Every vertex normal is the outward face normal.
    EXPECT_NEAR(k.normal.x, b.normal.x, 1e-6);
    EXPECT_NEAR(k.normal.y, b.normal.y, 1e-6);
    EXPECT_NEAR(k.normal.z, b.normal.z, 1e-6);
    const Vec3<float> beklenen = k.yuz == 1 ? k1 : (k.yuz == 2 ? k2 : varsayilan);
    EXPECT_EQ(k.renk, beklenen) << "yuz " << k.yuz;
  }
  EXPECT_NEAR(isaretliHacim(ag), 6000.0, 1e-3);
}

// Every triangle turns counter-clockwise seen from outside: checked against the kernel's
// surface normal under the triangle, and through the signed volume of the closed mesh.
TEST_F(Ucgenleme, SarimYuzYonuyleUyumlu) {
  struct Durum {
    const char* ad;
    BrepGovde govde;
    double hacimToleransi;
  };
  Durum durumlar[] = {
      {"kutu", kutuOlustur(10, 20, 30), 1e-6},
      {"silindir", silindirOlustur(5, 10), 0.01},
      {"filetolu delikli kutu", filetoluDelikliKutu(), 0.01},
  };
  for (Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    ASSERT_TRUE(d.govde.gecerli());
    const UcgenAgi ag = d.govde.ucgenle(Vec3<float>(1, 1, 1), -1);
    ASSERT_GT(ag.indeksler.size(), 0u);
    const double hacim = d.govde.hacim();
    EXPECT_NEAR(isaretliHacim(ag), hacim, hacim * d.hacimToleransi);

    const size_t ucgenSayisi = ag.indeksler.size() / 3;
    const size_t adim = std::max<size_t>(1, ucgenSayisi / 300);
    int denenen = 0;
    for (size_t t = 0; t < ucgenSayisi; t += adim) {
      const AgKosesi& a = ag.kosesler[ag.indeksler[3 * t]];
      const AgKosesi& b = ag.kosesler[ag.indeksler[3 * t + 1]];
      const AgKosesi& c = ag.kosesler[ag.indeksler[3 * t + 2]];
      ASSERT_EQ(a.yuz, b.yuz);
      ASSERT_EQ(a.yuz, c.yuz);
      const Vec3<double> n = (cift(b.konum) - cift(a.konum)).capraz(cift(c.konum) - cift(a.konum));
      if (n.uzunluk() < 1e-9) continue;
      const Vec3<double> merkez = (cift(a.konum) + cift(b.konum) + cift(c.konum)) / 3.0;
      Vec3<double> yuzeyNormali;
      ASSERT_TRUE(d.govde.yuzeIzdusur(a.yuz, merkez, yuzeyNormali));
      EXPECT_GT(n.birim().nokta(yuzeyNormali), 0.5) << "ucgen " << t << " yuz " << a.yuz;
      // The smoothed vertex normal leans the same way.
      EXPECT_GT(cift(a.normal).nokta(yuzeyNormali), 0.5);
      ++denenen;
    }
    EXPECT_GT(denenen, 10);
  }
}

TEST_F(Ucgenleme, SilindirNormalleriIsinsal) {
  const BrepGovde s = silindirOlustur(5, 10);
  const UcgenAgi ag = s.ucgenle(Vec3<float>(1, 1, 1), -1);
  ASSERT_EQ(ag.yuzSayisi, 3);
  int yanal = 0;
  for (const AgKosesi& k : ag.kosesler) {
    EXPECT_NEAR(k.normal.uzunluk(), 1.0f, 1e-5f);
    YuzBilgisi b;
    ASSERT_TRUE(s.yuzBilgisi(k.yuz, b));
    if (!b.silindir) continue;
    ++yanal;
    EXPECT_NEAR(std::hypot(k.konum.x, k.konum.y), 5.0, 1e-4);
    const Vec3<float> isinsal = Vec3<float>(k.konum.x, k.konum.y, 0).birim();
    EXPECT_GT(k.normal.nokta(isinsal), 0.99f);
  }
  EXPECT_GT(yanal, 20);
}

// The emitted index order of a triangulation triangle (a, b, c) for each combination of face
// orientation and mirroring location.
TEST_F(Ucgenleme, SarimYonuVeAynalamaTablosu) {
  const Handle(Poly_Triangulation) tri = test::birimUcgenleme();
  const TopoDS_Face yuz = test::ucgenliYuz(tri);
  gp_Trsf ayna;
  ayna.SetMirror(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0)));
  ASSERT_TRUE(ayna.IsNegative());

  struct Durum {
    bool ters;
    bool aynali;
    uint32_t b, c;
  } durumlar[] = {
      {false, false, 1, 2},
      {true, false, 2, 1},
      {false, true, 2, 1},
      {true, true, 1, 2},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(::testing::Message() << "ters " << d.ters << " aynali " << d.aynali);
    TopoDS_Shape s = d.ters ? yuz.Reversed() : TopoDS_Shape(yuz);
    if (d.aynali) s = s.Moved(TopLoc_Location(ayna), Standard_False);  // allowed only unchecked
    const UcgenAgi ag = govdeOlustur(s).ucgenle(Vec3<float>(1, 1, 1), -1);
    ASSERT_EQ(ag.indeksler.size(), 3u);
    EXPECT_EQ(ag.indeksler[0], 0u);
    EXPECT_EQ(ag.indeksler[1], d.b);
    EXPECT_EQ(ag.indeksler[2], d.c);
    // Positions carry the location: the mirrored node 2 lands at x = -1.
    EXPECT_FLOAT_EQ(ag.kosesler[1].konum.x, d.aynali ? -1.0f : 1.0f);
  }
}

// A face whose triangulation breaks half-way is dropped whole: no index may point past the
// vertex list, and the faces finished before it stay.
TEST_F(Ucgenleme, BozukYuzAgaYarimGirmez) {
  const Handle(Poly_Triangulation) iyi = test::birimUcgenleme();

  Handle(Poly_Triangulation) bozuk = new Poly_Triangulation(4, 2, Standard_False);
  bozuk->SetNode(1, gp_Pnt(5, 0, 0));
  bozuk->SetNode(2, gp_Pnt(6, 0, 0));
  bozuk->SetNode(3, gp_Pnt(6, 1, 0));
  bozuk->SetNode(4, gp_Pnt(5, 1, 0));
  bozuk->SetTriangle(1, Poly_Triangle(1, 2, 3));
  bozuk->SetTriangle(2, Poly_Triangle(1, 3, 99));  // names a node that does not exist

  BRep_Builder bb;
  TopoDS_Compound c;
  bb.MakeCompound(c);
  bb.Add(c, test::ucgenliYuz(iyi));
  bb.Add(c, test::ucgenliYuz(bozuk));
  bb.Add(c, test::ucgenliYuz(iyi));

  ::testing::internal::CaptureStderr();
  const UcgenAgi ag = govdeOlustur(c).ucgenle(Vec3<float>(1, 1, 1), -1);
  const std::string hata = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(hata.find("Ucgenleme hatasi: "), std::string::npos) << hata;

  EXPECT_EQ(ag.yuzSayisi, 0);
  ASSERT_EQ(ag.kosesler.size(), 3u);
  ASSERT_EQ(ag.indeksler.size(), 3u);
  for (uint32_t i : ag.indeksler) EXPECT_LT(i, ag.kosesler.size());
  for (const AgKosesi& k : ag.kosesler) EXPECT_EQ(k.yuz, 1);
  EXPECT_FLOAT_EQ(ag.sinir.maks.x, 1.0f);  // the dropped face leaves no trace in the bounds
}

// A face the mesher leaves without a triangulation adds nothing but still takes its number.
TEST_F(Ucgenleme, UcgenlemesizYuzSayilirAmaAtlanir) {
  const Handle(Poly_Triangulation) tri = test::birimUcgenleme();

  BRep_Builder bb;
  TopoDS_Face ciplak;  // a bare plane without boundary: nothing to mesh
  bb.MakeFace(ciplak, new Geom_Plane(gp_Pln()), 1e-7);
  TopoDS_Compound c;
  bb.MakeCompound(c);
  bb.Add(c, ciplak);
  bb.Add(c, test::ucgenliYuz(tri));
  const BrepGovde g = govdeOlustur(c);

  ::testing::internal::CaptureStderr();
  const UcgenAgi ag = g.ucgenle(Vec3<float>(1, 1, 1), -1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(ag.yuzSayisi, 2);
  ASSERT_EQ(ag.kosesler.size(), 3u);
  ASSERT_EQ(ag.indeksler.size(), 3u);
  for (const AgKosesi& k : ag.kosesler) EXPECT_EQ(k.yuz, 2);
}

TEST_F(Ucgenleme, OranSeciliKaliteninYerineGecer) {
  auto kosSayisi = [](double oran) {
    return silindirOlustur(50, 20).ucgenle(Vec3<float>(1, 1, 1), oran).kosesler.size();
  };
  ucgenlemeAyari().aciSapma = 1.0;  // coarse, so that the linear deflection decides
  ucgenlemeAyari().dogrusalOran = 0.002;
  const size_t secili = kosSayisi(-1);
  EXPECT_EQ(kosSayisi(0.0), secili);
  ucgenlemeAyari().dogrusalOran = 0.05;
  EXPECT_EQ(kosSayisi(0.002), secili);
  EXPECT_LT(kosSayisi(-1), secili);
}

// A very small body meshes with the floor deflection 0.0001 however small the factor.
TEST_F(Ucgenleme, CokKucukGovdeSapmaTabani) {
  ucgenlemeAyari().aciSapma = 1.0;                     // coarse, so that the linear deflection decides
  const double kosegen = 2.0 * std::sqrt(3.0) * 0.01;  // sphere of radius 0.01
  auto kosSayisi = [&](double d) {
    return kureOlustur(0.01).ucgenle(Vec3<float>(1, 1, 1), d / kosegen).kosesler.size();
  };
  const size_t taban = kosSayisi(0.0001);
  EXPECT_EQ(kosSayisi(1e-7), taban);
  EXPECT_EQ(kosSayisi(1e-9), taban);
  EXPECT_GT(taban, kosSayisi(0.001));
}

// A run past its time or heap limit is stopped inside the mesher: no mesh, and the error line
// names the limit. The same body meshes whole once the limits allow it.
TEST_F(Ucgenleme, SinirAsanUcgenlemeDurur) {
  struct Durum {
    const char* ad;
    UcgenlemeSiniri sinir;
    const char* satir;
  };
  const Durum durumlar[] = {
      {"sure", {0.0, 0}, "Ucgenleme hatasi: sure siniri asildi (0 s)"},
      {"bellek", {60.0, 1}, "Ucgenleme hatasi: bellek siniri asildi (0 MB)"},
  };
  const UcgenlemeSiniri eski = ucgenlemeSiniri();
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    const BrepGovde kure = kureOlustur(10);
    // The watch counts resident memory: free memory that earlier tests left in the heap would
    // take the mesher's first megabytes without the process growing.
    ::malloc_trim(0);
    ucgenlemeSiniri() = d.sinir;
    UcgenAgi ag;
    const test::Gunluk g = test::yakala([&] { ag = kure.ucgenle(Vec3<float>(1, 1, 1), 0.0005); });
    ucgenlemeSiniri() = eski;
    EXPECT_TRUE(ag.kosesler.empty());
    EXPECT_TRUE(ag.indeksler.empty());
    EXPECT_TRUE(g.var(d.satir)) << g.hata;
    const UcgenAgi tam = kure.ucgenle(Vec3<float>(1, 1, 1), 0.0005);
    EXPECT_FALSE(tam.indeksler.empty());
    EXPECT_NEAR(isaretliHacim(tam), 4.0 / 3.0 * 3.141592653589793 * 1000.0, 20.0);
  }
}

TEST_F(Ucgenleme, KutuKenarlariVeKoseleri) {
  const BrepGovde kutu = kutuOlustur(10, 20, 30);
  const KenarCizgileri k = kutu.kenarlariCikar(-1);
  EXPECT_EQ(k.kenarSayisi, 24);
  ASSERT_EQ(k.noktalar.size(), 48u);  // every straight edge is one segment
  for (size_t i = 0; i < k.noktalar.size(); ++i) {
    EXPECT_EQ(k.noktalar[i].indeks, static_cast<int32_t>(i / 2 + 1));
  }
  KenarBilgisi b;
  ASSERT_TRUE(kutu.kenarBilgisi(5, b));
  EXPECT_FLOAT_EQ(k.noktalar[8].konum.x, static_cast<float>(b.baslangic.x));
  EXPECT_FLOAT_EQ(k.noktalar[9].konum.z, static_cast<float>(b.bitis.z));

  const KoseNoktalari n = kutu.noktalariCikar();
  EXPECT_EQ(n.koseSayisi, 48);
  ASSERT_EQ(n.noktalar.size(), 48u);
  for (size_t i = 0; i < n.noktalar.size(); ++i) {
    const CizgiKosesi& p = n.noktalar[i];
    EXPECT_EQ(p.indeks, static_cast<int32_t>(i + 1));
    Vec3<double> q;
    ASSERT_TRUE(kutu.noktaKonumu(p.indeks, q));
    EXPECT_FLOAT_EQ(p.konum.x, static_cast<float>(q.x));
    EXPECT_FLOAT_EQ(p.konum.y, static_cast<float>(q.y));
    EXPECT_FLOAT_EQ(p.konum.z, static_cast<float>(q.z));
    EXPECT_FLOAT_EQ(std::abs(p.konum.z), 15.0f);
  }
}

TEST_F(Ucgenleme, EgriKenarlarOrneklenir) {
  const BrepGovde govde = filetoluDelikliKutu();
  const KenarCizgileri k = govde.kenarlariCikar(-1);
  int kenarSayisi = 0;
  for (TopExp_Explorer ex(govde.sekil(), TopAbs_EDGE); ex.More(); ex.Next()) ++kenarSayisi;
  EXPECT_EQ(k.kenarSayisi, kenarSayisi);
  ASSERT_EQ(k.noktalar.size() % 2, 0u);

  // Points of the hole's circular edges lie on the circle; every edge gives at least one segment.
  std::vector<int> parcalar(static_cast<size_t>(kenarSayisi) + 1, 0);
  for (size_t i = 0; i < k.noktalar.size(); i += 2) {
    ASSERT_EQ(k.noktalar[i].indeks, k.noktalar[i + 1].indeks);
    ++parcalar[static_cast<size_t>(k.noktalar[i].indeks)];
  }
  for (int e = 1; e <= kenarSayisi; ++e) {
    SCOPED_TRACE(e);
    EXPECT_GE(parcalar[static_cast<size_t>(e)], 1);
    KenarBilgisi b;
    ASSERT_TRUE(govde.kenarBilgisi(e, b));
    if (b.cember && std::abs(b.yaricap - test::kDelik) < 1e-9) {
      EXPECT_GT(parcalar[static_cast<size_t>(e)], 8);
      for (const CizgiKosesi& p : k.noktalar) {
        if (p.indeks == e) {
          EXPECT_NEAR(std::hypot(p.konum.x, p.konum.y), test::kDelik, 1e-4);
        }
      }
    }
  }
}

TEST_F(Ucgenleme, OnAyarlar) {
  EXPECT_STREQ(ucgenlemeOnAyarAdi(0), "Düşük");
  EXPECT_STREQ(ucgenlemeOnAyarAdi(1), "Orta");
  EXPECT_STREQ(ucgenlemeOnAyarAdi(2), "Yüksek");
  EXPECT_STREQ(ucgenlemeOnAyarAdi(3), "Ultra");
  EXPECT_STREQ(ucgenlemeOnAyarAdi(4), "Yüksek");
  EXPECT_EQ(ucgenlemeOnAyarBul("Orta"), 1);
  EXPECT_EQ(ucgenlemeOnAyarBul("orta"), 2);
  EXPECT_EQ(ucgenlemeOnAyarBul("Ultra"), 3);
  EXPECT_EQ(ucgenlemeOnAyarBul(nullptr), 2);

  EXPECT_EQ(ucgenlemeOnAyarIndeksi(), 2);
  EXPECT_DOUBLE_EQ(ucgenlemeAyari().aciSapma, 0.15);
  ucgenlemeOnAyarUygula(3);
  EXPECT_EQ(ucgenlemeOnAyarIndeksi(), 3);
  EXPECT_DOUBLE_EQ(ucgenlemeAyari().kenarSapma, 0.06);
  ucgenlemeOnAyarUygula(7);  // out of range: unchanged
  EXPECT_EQ(ucgenlemeOnAyarIndeksi(), 3);
  ucgenlemeAyari().dogrusalOran = 0.004 * 1.0001;  // bound included
  EXPECT_EQ(ucgenlemeOnAyarIndeksi(), 1);
  ucgenlemeAyari().dogrusalOran = 0.004 * 1.0002;
  EXPECT_EQ(ucgenlemeOnAyarIndeksi(), 2);
}

TEST_F(Ucgenleme, Kaydirici) {
  EXPECT_NEAR(ucgenlemeKaydiriciKonumu(), std::log(0.15) / std::log(0.06), 1e-12);

  struct Durum {
    double t;
    double oran, aci, kenar;
  } durumlar[] = {
      {-0.5, 0.01, 0.5, 0.5},
      {0.0, 0.01, 0.5, 0.5},
      {1.0, 0.0006, 0.08, 0.06},
      {2.0, 0.0006, 0.08, 0.06},
      {0.5, std::sqrt(0.01 * 0.0006), std::sqrt(0.5 * 0.08), std::sqrt(0.5 * 0.06)},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.t);
    ucgenlemeKaydiriciAyarla(d.t);
    EXPECT_NEAR(ucgenlemeAyari().dogrusalOran, d.oran, d.oran * 1e-12);
    EXPECT_NEAR(ucgenlemeAyari().aciSapma, d.aci, d.aci * 1e-12);
    EXPECT_NEAR(ucgenlemeAyari().kenarSapma, d.kenar, d.kenar * 1e-12);
  }
  ucgenlemeKaydiriciAyarla(0.5);
  EXPECT_NEAR(ucgenlemeKaydiriciKonumu(), 0.5, 1e-12);
  EXPECT_EQ(ucgenlemeOnAyarIndeksi(), 2);  // between presets

  ucgenlemeAyari().dogrusalOran = 0.02;
  EXPECT_EQ(ucgenlemeKaydiriciKonumu(), 0.0);
  ucgenlemeAyari().dogrusalOran = 0.0001;
  EXPECT_EQ(ucgenlemeKaydiriciKonumu(), 1.0);
}

}  // namespace
}  // namespace zerka::geometri

// Body queries and whole-body measures.
#include "zerka/geometri/sorgu.h"

#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_SphericalSurface.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Wire.hxx>
#include <algorithm>
#include <cmath>
#include <gp_Pln.hxx>

#include "govde_ornekleri.h"
#include "gunluk_yakala.h"
#include "zerka/cekirdek/donusum.h"
#include "zerka/geometri/islemler.h"

namespace zerka::geometri {
namespace {

using test::filetoluDelikliKutu;

// The tolerance is absolute and applies to each component on its own. The checks are EXPECT, so a
// mismatch in x still lets y and z be reported.
void yakin(const Vec3<double>& a, const Vec3<double>& b, double tol = 1e-9) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// A shape with a corner that is not a finite point never becomes a body, so no measure runs on it.
TEST(Sorgu, SonluOlmayanSekilGovdeOlmaz) {
  const double nan = std::nan("");
  const BrepGovde nokta = govdeOlustur(BRepBuilderAPI_MakeVertex(gp_Pnt(nan, 0, 0)).Shape());
  EXPECT_FALSE(nokta.gecerli());
  DonusumBilesen d;
  d.konum = {0, nan, 0};
  BrepGovde tasinan;
  // The move runs inside the capture so the refusal message can be checked below; `tasinan` is
  // assigned through the by-reference lambda and outlives it.
  const test::Gunluk g = test::yakala([&] { tasinan = donustur(kutuOlustur(1, 2, 3), d); });
  EXPECT_FALSE(tasinan.gecerli());
  EXPECT_TRUE(g.var("Govde reddedildi: sonlu olmayan koordinat"));
  EXPECT_EQ(tasinan.hacim(), 0.0);
  // Control case: a finite box sent through the same `govdeOlustur` call keeps its volume 1*2*3 =
  // 6, so the refusals above come from the NaN and not from the route.
  EXPECT_NEAR(govdeOlustur(kutuOlustur(1, 2, 3).sekil()).hacim(), 6.0, 1e-9);
}

TEST(Sorgu, GecersizGovdeBosCevapVerir) {
  const BrepGovde bos;
  // A recognisable value, to show that a failed `noktaKonumu` leaves its output untouched.
  Vec3<double> p(7, 7, 7);
  EXPECT_EQ(bos.hacim(), 0.0);
  EXPECT_EQ(bos.alan(), 0.0);
  EXPECT_FALSE(bos.noktaKonumu(1, p));
  EXPECT_EQ(p, Vec3<double>(7, 7, 7));
  KenarBilgisi kb;
  YuzBilgisi yb;
  EXPECT_FALSE(bos.kenarBilgisi(1, kb));
  EXPECT_FALSE(bos.yuzBilgisi(1, yb));
  EXPECT_TRUE(bos.yuzOrnekNoktalari(1).empty());
  // Unlike `noktaKonumu`, a failed projection does write its output: the normal must come back as
  // zero, so it starts as something else.
  Vec3<double> n(1, 1, 1);
  EXPECT_FALSE(bos.yuzeIzdusur(1, p, n));
  EXPECT_EQ(n, Vec3<double>());
  EXPECT_TRUE(bos.kenarNoktalari(1).empty());
  EXPECT_TRUE(bos.kenarYuzleri(1).empty());
  EXPECT_TRUE(bos.yuzKonturlari(1, 0.1).empty());
  EXPECT_FALSE(kutleOzellikleri(bos, 1.0).gecerli);
  // The second body is sound, so the invalid first one alone has to make the comparison fail.
  EXPECT_FALSE(hacimKarsilastir(bos, kutuOlustur(1, 1, 1), 0.1).gecerli);
  const TopolojiRaporu r = topolojiRaporu(bos);
  EXPECT_FALSE(r.hesaplandi);
  EXPECT_EQ(r.yuzSayisi, 0);
  // The failure value is -1 because 0 is a real answer, the distance of two touching bodies.
  EXPECT_EQ(govdeMesafesi(bos, kutuOlustur(1, 1, 1)), -1.0);
  EXPECT_EQ(toplamKenarUzunlugu(bos), 0.0);
  EXPECT_EQ(yuzTuruSayilari(bos).duzlem, 0);
  EXPECT_TRUE(silindirYaricaplari(bos).empty());
  EXPECT_EQ(sinirBoyutu(bos), Vec3<double>());
  EXPECT_EQ(eksenZarfi(bos, Vec3<double>(), Vec3<double>(0, 0, 1)).yaricap, 0.0);
}

// Expected values come from the sides 10, 20 and 30: volume 10*20*30 = 6000, area 2*(200 + 300 +
// 600) = 2200.
TEST(Sorgu, KutuOlculeri) {
  const BrepGovde kutu = kutuOlustur(10, 20, 30);
  EXPECT_NEAR(kutu.hacim(), 6000.0, 1e-9);
  EXPECT_NEAR(kutu.alan(), 2200.0, 1e-9);

  const TopolojiRaporu r = topolojiRaporu(kutu);
  EXPECT_TRUE(r.hesaplandi);
  EXPECT_TRUE(r.gecerli);
  // The report counts shared corners and edges once, giving 8 and 12. The numbered queries count
  // them again for each face that uses them, giving 48 and 24 on the same box.
  EXPECT_EQ(r.koseSayisi, 8);
  EXPECT_EQ(r.kenarSayisi, 12);
  EXPECT_EQ(r.yuzSayisi, 6);
  EXPECT_EQ(r.kabukSayisi, 1);
  EXPECT_EQ(r.katiSayisi, 1);

  const YuzTuruSayilari t = yuzTuruSayilari(kutu);
  EXPECT_EQ(t.duzlem, 6);
  EXPECT_EQ(t.silindir + t.koni + t.kure + t.torus + t.diger, 0);
  // Each edge counts once here as well: four edges per direction, 4*60 = 240, although each is
  // shared by two faces.
  EXPECT_NEAR(toplamKenarUzunlugu(kutu), 4 * (10 + 20 + 30), 1e-9);
  yakin(sinirBoyutu(kutu), Vec3<double>(10, 20, 30), 1e-5);

  const KutleOzellikleri k = kutleOzellikleri(kutu, 2.0);
  EXPECT_TRUE(k.gecerli);
  EXPECT_NEAR(k.hacim, 6000, 1e-9);
  EXPECT_NEAR(k.alan, 2200, 1e-9);
  // Mass is density times volume, 2*6000 = 12000; volume and area above do not depend on the
  // density.
  EXPECT_NEAR(k.kutle, 12000, 1e-9);
  yakin(k.merkez, Vec3<double>(0, 0, 0), 1e-9);
  // Principal moments of a 10x20x30 block: V/12 (b²+c², a²+c², a²+b²), times the density.
  std::vector<double> m = {k.momentler.x, k.momentler.y, k.momentler.z};
  // Sorted so the test does not depend on which principal axis comes first. With 2*6000/12 = 1000
  // the expected moments are 500000, 1000000 and 1300000.
  std::sort(m.begin(), m.end());
  EXPECT_NEAR(m[0], 2 * 6000.0 / 12 * (100 + 400), 1e-6);
  EXPECT_NEAR(m[1], 2 * 6000.0 / 12 * (100 + 900), 1e-6);
  EXPECT_NEAR(m[2], 2 * 6000.0 / 12 * (400 + 900), 1e-6);
}

TEST(Sorgu, FiletoluDelikliKutuOlculeri) {
  const BrepGovde g = filetoluDelikliKutu();
  ASSERT_TRUE(g.gecerli());
  // The tolerance is relative, one millionth of the expected value, unlike the absolute ones used
  // for the plain box.
  EXPECT_NEAR(g.hacim(), test::filetoluDelikliHacim(), 1e-6 * test::filetoluDelikliHacim());
  EXPECT_NEAR(g.alan(), test::filetoluDelikliAlan(), 1e-6 * test::filetoluDelikliAlan());
  const TopolojiRaporu r = topolojiRaporu(g);
  EXPECT_TRUE(r.gecerli);
  EXPECT_EQ(r.katiSayisi, 1);

  const YuzTuruSayilari t = yuzTuruSayilari(g);
  // The hole cuts through planar faces without splitting them, so the box still has six. With 13
  // cylinders and 8 spheres the three kinds make 27 faces.
  EXPECT_EQ(t.duzlem, 6);
  EXPECT_EQ(t.silindir, 12 + 1);  // twelve edge fillets and the hole
  EXPECT_EQ(t.kure, 8);           // corner blends
  const std::vector<double> yaricaplar = silindirYaricaplari(g);
  // The list has one entry per cylindrical face and repeats equal radii: twelve entries of 3 from
  // the fillets and one other from the hole.
  EXPECT_EQ(yaricaplar.size(), 13u);
  EXPECT_EQ(
      std::count_if(yaricaplar.begin(), yaricaplar.end(), [](double r) { return std::abs(r - 3) < 1e-9; }),
      12);
}

// Numbers start at 1 and count occurrences along the faces: 6 faces with 4 edges each give 24 edge
// numbers, and 2 ends per edge give 48 point numbers. The test checks both the last valid number
// and the first one past it.
TEST(Sorgu, NumaraSinirlari) {
  const BrepGovde kutu = kutuOlustur(10, 20, 30);
  // Kept through the three failing calls, to show that a number out of range does not write the
  // output.
  Vec3<double> p(9, 9, 9);
  EXPECT_FALSE(kutu.noktaKonumu(0, p));
  EXPECT_FALSE(kutu.noktaKonumu(49, p));
  EXPECT_FALSE(kutu.noktaKonumu(-1, p));
  EXPECT_EQ(p, Vec3<double>(9, 9, 9));
  ASSERT_TRUE(kutu.noktaKonumu(48, p));
  // The box is centred on the origin, so each corner has x = 5 or x = -5; which one point 48 is
  // does not matter.
  EXPECT_NEAR(std::abs(p.x), 5, 1e-12);
  KenarBilgisi kb;
  EXPECT_TRUE(kutu.kenarBilgisi(24, kb));
  EXPECT_FALSE(kutu.kenarBilgisi(25, kb));
  YuzBilgisi yb;
  EXPECT_TRUE(kutu.yuzBilgisi(6, yb));
  EXPECT_FALSE(kutu.yuzBilgisi(7, yb));
  EXPECT_TRUE(kutu.kenarNoktalari(25).empty());
  EXPECT_TRUE(kutu.kenarYuzleri(0).empty());
}

TEST(Sorgu, KenarBilgisiDogruVeCember) {
  const BrepGovde kutu = kutuOlustur(10, 20, 30);
  // All 24 occurrences are visited, so each of the 12 edges is checked from both of its faces.
  for (int e = 1; e <= 24; ++e) {
    KenarBilgisi b;
    ASSERT_TRUE(kutu.kenarBilgisi(e, b));
    EXPECT_TRUE(b.dogru);
    EXPECT_FALSE(b.cember);
    EXPECT_NEAR(b.uzunluk, b.baslangic.mesafe(b.bitis), 1e-9);
    yakin(b.orta, (b.baslangic + b.bitis) * 0.5);
    const Vec3<double> yon = (b.bitis - b.baslangic).birim();
    // Only the line is compared, not its sense: `yon` may run against the direction from start to
    // end, which gives -1.
    EXPECT_NEAR(std::abs(yon.nokta(b.yon)), 1.0, 1e-12);
  }

  const BrepGovde s = silindirOlustur(5, 10);
  int cemberler = 0;
  // The number of edges is not assumed; the loop relies on the query returning false past the last
  // one.
  for (int e = 1;; ++e) {
    KenarBilgisi b;
    if (!s.kenarBilgisi(e, b)) break;
    // Skips the straight seam of the side face, which is an edge but not a circle.
    if (!b.cember) continue;
    ++cemberler;
    EXPECT_FALSE(b.dogru);
    EXPECT_NEAR(b.yaricap, 5, 1e-12);
    EXPECT_NEAR(b.uzunluk, 2 * M_PI * 5, 1e-9);
    // The cylinder is centred on the origin with height 10, so its rims lie at z = 5 and z = -5.
    EXPECT_NEAR(std::abs(b.merkez.z), 5, 1e-12);
    EXPECT_NEAR(b.merkez.x, 0, 1e-12);
    EXPECT_NEAR(std::abs(b.eksen.z), 1, 1e-12);
  }
  // Only a lower bound, since a rim is met once from its cap and again from the side face.
  EXPECT_GE(cemberler, 2);
}

TEST(Sorgu, YuzBilgisiDisaBakanNormal) {
  const BrepGovde kutu = kutuOlustur(10, 20, 30);
  int ters = 0;
  int yuzNo = 0;
  for (TopExp_Explorer ex(kutu.sekil(), TopAbs_FACE); ex.More(); ex.Next()) {
    ++yuzNo;
    // On a reversed face the surface's own normal points into the solid. A query that ignored the
    // orientation would give -1 instead of 1 in the check below.
    if (ex.Current().Orientation() == TopAbs_REVERSED) ++ters;
    YuzBilgisi b;
    ASSERT_TRUE(kutu.yuzBilgisi(yuzNo, b));
    EXPECT_TRUE(b.duzlem);
    EXPECT_FALSE(b.silindir);
    // The outward normal points from the box centre to the face centre.
    EXPECT_NEAR(b.normal.nokta(b.merkez.birim()), 1.0, 1e-12) << "yuz " << yuzNo;
  }
  EXPECT_GT(ters, 0);  // the fixture does cover reversed faces

  const BrepGovde s = silindirOlustur(5, 10);
  const BrepGovde k = kureOlustur(4);
  bool silindirBulundu = false;
  // The cylinder has three faces, the side and two caps; the order is not assumed, so the side is
  // searched for and `silindirBulundu` proves it was met.
  for (int f = 1; f <= 3; ++f) {
    YuzBilgisi b;
    ASSERT_TRUE(s.yuzBilgisi(f, b));
    if (!b.silindir) continue;
    silindirBulundu = true;
    EXPECT_NEAR(b.yaricap, 5, 1e-12);
    EXPECT_NEAR(b.alan, 2 * M_PI * 5 * 10, 1e-9);
    EXPECT_NEAR(std::abs(b.eksen.z), 1, 1e-12);
    // The reported axis point is at the base of the cylinder, z = -10/2 = -5, not at its middle.
    EXPECT_NEAR(b.eksenMerkezi.z, -5, 1e-12);
  }
  EXPECT_TRUE(silindirBulundu);
  YuzBilgisi kb;
  ASSERT_TRUE(k.yuzBilgisi(1, kb));
  EXPECT_TRUE(kb.kure);
  EXPECT_NEAR(kb.yaricap, 4, 1e-12);
  yakin(kb.eksenMerkezi, Vec3<double>(0, 0, 0));
}

// World answers under an uneven scale: a spheroid's area over a face bounded by its edges and
// over one bounded by its parameter range alone; a mirrored box face keeps an outward normal.
TEST(Sorgu, DunyaBilgisiDuzgunOlmayanOlcekte) {
  // Scale, rotation and translation are all set, so area and centre must come out right for the
  // combined transform and not only for a scaled body.
  DonusumBilesen T;
  T.konum = {5, 0, 0};
  T.donus = Quat<double>::eksenAci({0, 1, 0}, 0.5);
  T.olcek = {1, 1, 2};
  constexpr double kPi = 3.141592653589793;
  // Eccentricity of the stretched sphere: 1 - (1/2)² = 0.75. The area is then 2π(1 + 2/e · asin
  // e), about 21.48, against 4π, about 12.57, for the unit sphere.
  const double e = std::sqrt(0.75);  // spheroid with semi-axes 1, 1 and 2
  const double alan = 2.0 * kPi * (1.0 + 2.0 / e * std::asin(e));

  const BrepGovde kure = kureOlustur(1);
  const TopoDS_Face dogal = BRepBuilderAPI_MakeFace(new Geom_SphericalSurface(gp_Ax3(), 1.0), 1e-7).Face();
  // Guards the fixture: without this flag the second face would not exercise the case bounded by
  // its parameter range alone.
  ASSERT_TRUE(BRep_Tool::NaturalRestriction(dogal));
  const BrepGovde dogalGovde = govdeOlustur(dogal);
  for (const BrepGovde* g : {&kure, &dogalGovde}) {
    YuzBilgisi y;
    ASSERT_TRUE(dunyaYuzBilgisi(*g, 1, T, y));
    EXPECT_NEAR(y.alan, alan, 1e-6 * alan);
    yakin(y.merkez, {5, 0, 0}, 1e-6);
    // A sphere scaled unevenly is no longer a sphere, so the kind found on the local face must not
    // be carried over to the world answer.
    EXPECT_FALSE(y.kure);
  }

  DonusumBilesen ayna;
  ayna.olcek = {-1, 2, 1};
  const BrepGovde kutu = kutuOlustur(2, 2, 2);  // -1..1 on each axis
  bool bulundu = false;
  YuzBilgisi yerel;
  // `yerel = {}` resets the result before each query, so no field of the previous face can survive
  // into the next one.
  for (int j = 1; kutu.yuzBilgisi(j, yerel = {}); ++j) {
    if (!(yerel.normal.x > 0.5)) continue;  // the face at x = 1
    YuzBilgisi y;
    ASSERT_TRUE(dunyaYuzBilgisi(kutu, j, ayna, y));
    yakin(y.normal, {-1, 0, 0});  // it lies at x = -1 now, still facing away from the box
    yakin(y.merkez, {-1, 0, 0});
    // The face at x = 1 is 2 by 2; y is doubled and z kept, so its world area is 4*2 = 8.
    EXPECT_NEAR(y.alan, 8.0, 1e-9);
    bulundu = true;
  }
  EXPECT_TRUE(bulundu);

  DonusumBilesen sifir;
  // A zero scale flattens the body, so both the face and the edge query must refuse it instead of
  // answering with degenerate values.
  sifir.olcek = {1, 0, 1};
  YuzBilgisi y;
  KenarBilgisi k;
  EXPECT_FALSE(dunyaYuzBilgisi(kure, 1, sifir, y));
  EXPECT_FALSE(dunyaKenarBilgisi(kutu, 1, sifir, k));
  // Here the transform is good and only the face number is out of range.
  EXPECT_FALSE(dunyaYuzBilgisi(kutu, 99, T, y));
}

TEST(Sorgu, YuzOrnekNoktalari) {
  // Never tessellated: no points.
  EXPECT_TRUE(kutuOlustur(1, 1, 1).yuzOrnekNoktalari(1).empty());

  // Samples are taken with a step of max(1, nodes / 400) in integer division. 1000 nodes step by 2
  // and give 500; 799 step by 1 and give all 799; 801 step by 2 and give 401, the last node
  // included; 3 would step by 0 and is raised to 1.
  struct Durum {
    int dugum;
    size_t beklenen;
  } durumlar[] = {{1000, 500}, {799, 799}, {3, 3}, {801, 401}};
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.dugum);
    const BrepGovde g = govdeOlustur(test::ucgenliYuz(test::dugumluUcgenleme(d.dugum)));
    const std::vector<Vec3<double>> p = g.yuzOrnekNoktalari(1);
    ASSERT_EQ(p.size(), d.beklenen);
    EXPECT_EQ(p[0].x, 1.0);
    // The fixture's nodes are expected to carry their number in x, so the second sample shows the
    // step: 1 + 2 = 3 for 1000 nodes.
    const int adim = std::max(1, d.dugum / 400);
    EXPECT_EQ(p[1].x, 1.0 + adim);
  }

  const BrepGovde kutu = kutuOlustur(10, 20, 30);
  // Tessellation is what supplies the samples, so it has to come before the query. A flat
  // rectangular face needs only its four corners as nodes.
  kutu.ucgenle(Vec3<float>(1, 1, 1), -1);
  const std::vector<Vec3<double>> p = kutu.yuzOrnekNoktalari(1);
  ASSERT_EQ(p.size(), 4u);
  YuzBilgisi b;
  ASSERT_TRUE(kutu.yuzBilgisi(1, b));
  for (const Vec3<double>& q : p) EXPECT_NEAR((q - b.merkez).nokta(b.normal), 0.0, 1e-9);
}

// The one-walk samples equal the per-number queries sub-shape by sub-shape on a body with many
// faces; a cap below the count ends the walk there, and outputs are replaced, not appended to.
TEST(Sorgu, TekGezintiOrnekleriNumaraSorgularininAynisi) {
  const BrepGovde ham = filetoluDelikliKutu();  // never tessellated: no face samples
  const BrepGovde g = filetoluDelikliKutu();
  g.ucgenle(Vec3<float>(1, 1, 1), -1);
  int yuzSayisi = 0, kenarSayisi = 0, noktaSayisi = 0;
  YuzBilgisi yb;
  KenarBilgisi kb;
  Vec3<double> p;
  while (g.yuzBilgisi(yuzSayisi + 1, yb)) ++yuzSayisi;
  while (g.kenarBilgisi(kenarSayisi + 1, kb)) ++kenarSayisi;
  while (g.noktaKonumu(noktaSayisi + 1, p)) ++noktaSayisi;
  // Makes sure the fixture has enough faces for the comparison to mean something; the cap of 3
  // below must also really cut the walk short.
  ASSERT_GT(yuzSayisi, 20);

  // Both outputs start with leftovers, and later cases inherit those of the case before, so an
  // implementation that appended would fail the size checks.
  std::vector<Vec3<double>> n{Vec3<double>(7, 7, 7)};
  std::vector<uint32_t> s{9, 9};
  // `s` holds offsets into `n`: the samples of number j run from s[j-1] up to, not including,
  // s[j]. With s = {0, 4, 8}, number 2 owns n[4] to n[7]. Captured by reference, it reads the
  // arrays of the current case.
  auto aralik = [&](int j) { return std::vector<Vec3<double>>(n.begin() + s[j - 1], n.begin() + s[j]); };
  struct Durum {
    const BrepGovde* govde;
    bool kenar;
    int enFazla, beklenen;
  } durumlar[] = {{&g, false, 4096, yuzSayisi},
                  {&ham, false, 4096, yuzSayisi},
                  {&g, false, 3, 3},
                  {&g, true, 8192, kenarSayisi},
                  {&g, true, 0, 0}};
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(testing::Message() << d.kenar << " " << d.enFazla);
    if (d.kenar)
      d.govde->kenarOrnekleri(d.enFazla, n, s);
    else
      d.govde->yuzOrnekleri(d.enFazla, n, s);
    // One offset more than there are sub-shapes, so the last range has an end too. A cap of 0
    // still leaves the single offset 0.
    ASSERT_EQ(s.size(), size_t(d.beklenen) + 1);
    EXPECT_EQ(s[0], 0u);
    EXPECT_EQ(s.back(), n.size());
    for (int j = 1; j <= d.beklenen; ++j) {
      SCOPED_TRACE(j);
      // Compared exactly, without tolerance: both ways must give the same points in the same
      // order.
      EXPECT_EQ(aralik(j), d.kenar ? d.govde->kenarNoktalari(j) : d.govde->yuzOrnekNoktalari(j));
    }
    // The untessellated body still gets an offset for each face, but all its ranges are empty.
    EXPECT_EQ(n.empty(), d.govde == &ham || d.beklenen == 0);
  }

  // One cap above the number of points and one below it, so both the full walk and the cut one are
  // checked.
  for (int enFazla : {16384, 5}) {
    g.noktaKonumlari(enFazla, n);
    ASSERT_EQ(n.size(), size_t(std::min(enFazla, noktaSayisi)));
    for (size_t j = 0; j < n.size(); ++j) {
      ASSERT_TRUE(g.noktaKonumu(int(j) + 1, p));
      EXPECT_EQ(n[j], p);
    }
  }

  const BrepGovde bos;
  bos.yuzOrnekleri(10, n, s);
  EXPECT_TRUE(n.empty());
  EXPECT_EQ(s, std::vector<uint32_t>{0u});
  bos.kenarOrnekleri(10, n, s);
  EXPECT_EQ(s, std::vector<uint32_t>{0u});
  // Refilled because the calls above have emptied it; otherwise the last check would pass without
  // the call clearing anything.
  n.assign(2, p);
  bos.noktaKonumlari(10, n);
  EXPECT_TRUE(n.empty());
}

TEST(Sorgu, YuzeIzdusurNormal) {
  const BrepGovde s = silindirOlustur(5, 10);
  for (int f = 1; f <= 3; ++f) {
    YuzBilgisi b;
    ASSERT_TRUE(s.yuzBilgisi(f, b));
    Vec3<double> n;
    if (b.silindir) {
      // The point lies outside the side face, 8 from the axis against a radius of 5; the normal
      // there is radial, +y, whatever the height.
      ASSERT_TRUE(s.yuzeIzdusur(f, Vec3<double>(0, 8, 1), n));
      yakin(n, Vec3<double>(0, 1, 0), 1e-9);
    } else {
      // Cap centres are at z = 5 and z = -5, so doubling z puts the point 5 beyond the cap, off
      // its centre by (1, 1). The flat cap's normal must not change with that offset.
      ASSERT_TRUE(s.yuzeIzdusur(f, Vec3<double>(1, 1, b.merkez.z * 2), n));
      yakin(n, b.normal, 1e-12);
      EXPECT_NEAR(std::abs(n.z), 1.0, 1e-12);
    }
  }
  // Located faces: a translated box's faces still give outward normals.
  DonusumBilesen t;
  t.konum = Vec3<double>(100, 0, 0);
  const BrepGovde kutu = donustur(kutuOlustur(2, 2, 2), t);
  for (int f = 1; f <= 6; ++f) {
    YuzBilgisi b;
    ASSERT_TRUE(kutu.yuzBilgisi(f, b));
    Vec3<double> n;
    // The point is given in the moved position, near x = 100, so the projection has to take the
    // face's location into account.
    ASSERT_TRUE(kutu.yuzeIzdusur(f, b.merkez, n));
    yakin(n, b.normal, 1e-12);
  }
  Vec3<double> n(1, 1, 1);
  EXPECT_FALSE(kutu.yuzeIzdusur(7, Vec3<double>(), n));
  EXPECT_EQ(n, Vec3<double>());
}

TEST(Sorgu, KenarNoktalariVeKomsuYuzler) {
  const BrepGovde kutu = kutuOlustur(10, 20, 30);
  for (int e = 1; e <= 24; ++e) {
    SCOPED_TRACE(e);
    KenarBilgisi b;
    ASSERT_TRUE(kutu.kenarBilgisi(e, b));
    const std::vector<Vec3<double>> p = kutu.kenarNoktalari(e);
    // A straight edge gets 25 points as well: 24 equal steps with both ends included, which puts
    // the midpoint at index 12.
    ASSERT_EQ(p.size(), 25u);
    yakin(p.front(), b.baslangic);
    yakin(p.back(), b.bitis);
    yakin(p[12], b.orta);

    const std::vector<int32_t> yuzler = kutu.kenarYuzleri(e);
    // On a closed box each edge joins exactly two faces, whichever of its two occurrences is asked
    // for.
    ASSERT_EQ(yuzler.size(), 2u);
    EXPECT_NE(yuzler[0], yuzler[1]);
    for (int32_t f : yuzler) {
      YuzBilgisi yb;
      ASSERT_TRUE(kutu.yuzBilgisi(f, yb));
      EXPECT_NEAR((b.orta - yb.merkez).nokta(yb.normal), 0.0, 1e-9);  // the edge lies in the face
    }
  }
  // An edge of the second face occurrence names the same two faces as its first occurrence.
  const std::vector<int32_t> ilk = kutu.kenarYuzleri(1);
  ASSERT_EQ(ilk.size(), 2u);
  // Edge numbers follow the faces, so edge 1 belongs to face 1, which must be one of the two
  // neighbours.
  EXPECT_TRUE(ilk[0] == 1 || ilk[1] == 1);
}

TEST(Sorgu, YuzKonturlariDelikliYuz) {
  // A 40x30 plate with a circular hole of radius 5: the top face has two wires.
  const BrepGovde plaka = cikar(kutuOlustur(40, 30, 10), silindirOlustur(5, 20));
  ASSERT_TRUE(plaka.gecerli());
  // The top face's number after the cut is not assumed; it is found by its outward normal, and 0
  // means not found yet.
  int ust = 0;
  for (int f = 1; f <= 10 && ust == 0; ++f) {
    YuzBilgisi b;
    ASSERT_TRUE(plaka.yuzBilgisi(f, b));
    if (b.duzlem && b.normal.z > 0.5) ust = f;
  }
  ASSERT_GT(ust, 0);
  const auto konturlar = plaka.yuzKonturlari(ust, 0.01);
  ASSERT_EQ(konturlar.size(), 2u);
  // Outer rectangle first: its four corners, no repeated closing point.
  const auto& dis = konturlar[0];
  ASSERT_EQ(dis.size(), 4u);
  for (const Vec3<double>& p : dis) {
    EXPECT_NEAR(std::abs(p.x), 20, 1e-9);
    EXPECT_NEAR(std::abs(p.y), 15, 1e-9);
    EXPECT_NEAR(p.z, 5, 1e-9);
  }
  // Neighbouring corners are at least 30 apart, so a repeated closing point would show up as a
  // distance of 0.
  EXPECT_GT(dis.front().mesafe(dis.back()), 1.0);
  const auto& ic = konturlar[1];
  EXPECT_GT(ic.size(), 8u);
  // The polyline's points lie on the circle itself; only the segments between them cut inside it.
  for (const Vec3<double>& p : ic) EXPECT_NEAR(std::hypot(p.x, p.y), 5, 1e-9);
  // The limit is smaller than for the rectangle because neighbouring points on the circle are much
  // closer together.
  EXPECT_GT(ic.front().mesafe(ic.back()), 1e-3);
}

// A wire whose polyline has two points or fewer is left out: here a slit A -> B -> A cut into
// a square face.
TEST(Sorgu, YuzKonturlariKisaTelAtilir) {
  const TopoDS_Face kare = BRepBuilderAPI_MakeFace(gp_Pln(), -10, 10, -10, 10).Face();
  const TopoDS_Vertex a = BRepBuilderAPI_MakeVertex(gp_Pnt(-2, 0, 0)).Vertex();
  const TopoDS_Vertex b = BRepBuilderAPI_MakeVertex(gp_Pnt(2, 0, 0)).Vertex();
  const TopoDS_Wire yarik =
      BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(a, b).Edge(), BRepBuilderAPI_MakeEdge(b, a).Edge())
          .Wire();
  TopoDS_Face yuz = kare;
  BRep_Builder bb;
  // The builder only adds to a shape marked free and raises an exception for a locked one, so this
  // must come before the wire is added.
  yuz.Free(Standard_True);
  bb.Add(yuz, yarik);
  const BrepGovde g = govdeOlustur(yuz);
  int teller = 0;
  for (TopExp_Explorer ex(yuz, TopAbs_WIRE); ex.More(); ex.Next()) ++teller;
  // Proves that the slit really is in the face; otherwise a single contour below would say nothing
  // about short wires being dropped.
  ASSERT_EQ(teller, 2);

  const auto konturlar = g.yuzKonturlari(1, 0.01);
  ASSERT_EQ(konturlar.size(), 1u);  // the square only
  EXPECT_EQ(konturlar[0].size(), 4u);
  for (const Vec3<double>& p : konturlar[0]) EXPECT_NEAR(std::abs(p.x), 10, 1e-9);
}

TEST(Sorgu, HacimKarsilastirma) {
  const BrepGovde a = kutuOlustur(10, 10, 10);
  const HacimKarsilastirma ayni = hacimKarsilastir(a, a, 1e-6);
  EXPECT_TRUE(ayni.gecerli);
  EXPECT_TRUE(ayni.ayni);
  EXPECT_NEAR(ayni.farkAB, 0, 1e-9);
  EXPECT_NEAR(ayni.farkBA, 0, 1e-9);
  EXPECT_NEAR(ayni.ortak, 1000, 1e-6);

  DonusumBilesen t;
  t.konum = Vec3<double>(5, 0, 0);
  // Shifting a 10-wide cube by 5 leaves half of it shared: 5*10*10 = 500 in common and 500 left
  // over on each side.
  const HacimKarsilastirma kayik = hacimKarsilastir(a, donustur(a, t), 0.5);
  EXPECT_TRUE(kayik.gecerli);
  EXPECT_FALSE(kayik.ayni);
  EXPECT_NEAR(kayik.farkAB, 500, 1e-6);
  EXPECT_NEAR(kayik.farkBA, 500, 1e-6);
  EXPECT_NEAR(kayik.ortak, 500, 1e-6);
  // The same pair passes at 2.01 although each difference is 500, so the tolerance is not an
  // amount of volume.
  EXPECT_TRUE(hacimKarsilastir(a, donustur(a, t), 2.01).ayni);

  // A sheet has no volume: never "the same".
  const BrepGovde levha = govdeOlustur(BRepBuilderAPI_MakeFace(gp_Pln(), 0, 10, 0, 10).Face());
  const HacimKarsilastirma levhalar = hacimKarsilastir(levha, levha, 1.0);
  EXPECT_EQ(levhalar.hacimA, 0.0);
  EXPECT_FALSE(levhalar.ayni);
}

// When a boolean of the comparison fails, the comparison fails: its zero volume must not be
// read as "no difference".
TEST(Sorgu, HacimKarsilastirmaBasarisizBoolean) {
  const BrepGovde a = kutuOlustur(10, 10, 10);
  BRep_Builder bb;
  TopoDS_Compound c;
  bb.MakeCompound(c);
  bb.Add(c, a.sekil());
  bb.Add(c, BRepBuilderAPI_MakeEdge(gp_Pnt(20, 0, 0), gp_Pnt(30, 0, 0)).Edge());
  const BrepGovde b = govdeOlustur(c);  // the same solid and a loose edge: a - b is refused

  ::testing::internal::CaptureStdout();
  const HacimKarsilastirma s = hacimKarsilastir(a, b, 0.01);
  const std::string cikti = ::testing::internal::GetCapturedStdout();
  // The logged message ties the failure to the refused subtraction and not to some other reason
  // for an invalid result.
  EXPECT_NE(cikti.find("Boolean cikarma basarisiz"), std::string::npos) << cikti;
  EXPECT_FALSE(s.gecerli);
  EXPECT_FALSE(s.ayni);
}

TEST(Sorgu, GovdeMesafesi) {
  const BrepGovde a = kutuOlustur(10, 10, 10);
  DonusumBilesen t;
  // The box spans -5 to 5, so a shift of 10 puts the copy at 5 to 15 and the faces touch; a shift
  // of 17 leaves a gap of 7.
  t.konum = Vec3<double>(10, 0, 0);
  EXPECT_NEAR(govdeMesafesi(a, donustur(a, t)), 0.0, 1e-9);  // touching
  t.konum = Vec3<double>(17, 0, 0);
  EXPECT_NEAR(govdeMesafesi(a, donustur(a, t)), 7.0, 1e-9);
  EXPECT_EQ(govdeMesafesi(a, BrepGovde()), -1.0);
}

TEST(Sorgu, EksenZarfi) {
  ucgenlemeOnAyarUygula(2);
  const BrepGovde s = silindirOlustur(5, 10);
  // A zero vector gives no axis direction, so the envelope must be zero instead of coming from a
  // division by zero length.
  const EksenZarfi sifir = eksenZarfi(s, Vec3<double>(), Vec3<double>());
  EXPECT_EQ(sifir.yaricap, 0.0);
  EXPECT_EQ(sifir.uzunluk, 0.0);
  // The axis vector has length 3 on purpose: only its direction may count, so the length stays 10
  // and is not scaled by 3.
  const EksenZarfi z = eksenZarfi(s, Vec3<double>(0, 0, 0), Vec3<double>(0, 0, 3));
  EXPECT_NEAR(z.yaricap, 5, 1e-4);
  EXPECT_NEAR(z.uzunluk, 10, 1e-4);
  const EksenZarfi x = eksenZarfi(kutuOlustur(10, 20, 30), Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0));
  EXPECT_NEAR(x.uzunluk, 10, 1e-4);
  // Seen along x, the farthest points are the corners at y = 10 and z = 15, so the radius is their
  // distance from the axis, about 18.03.
  EXPECT_NEAR(x.yaricap, std::hypot(10, 15), 1e-4);
}

}  // namespace
}  // namespace zerka::geometri

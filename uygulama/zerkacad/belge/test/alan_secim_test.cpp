// Area selection: rectangle, crossing, polygon, brush and outside modes against boxes seen from
// above, with replace, toggle and remove.
#include "zerka/belge/alan_secim.h"

#include <gtest/gtest.h>

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <algorithm>

#include "test_ortak.h"
#include "zerka/geometri/sorgu.h"

namespace zerka::test {
namespace {

// Top view of an 800 x 800 viewport: world (x, y) lands on pixel (400 + 100 x, 400 - 100 y).
const Mat4<float> VP =
    Mat4<float>::ortografik(-4, 4, -4, 4, 0.1f, 100) * Mat4<float>::bakis({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
const Vec2<float> ORIJIN{0, 0};
const Vec2<float> BOYUT{800, 800};

class AlanSecimTest : public SahneTest {
 protected:
  AlanSecimAraci arac{&sahne, &cekirdek.olaylar()};
  VarlikId A = 0, B = 0;  // A covers pixels 100..300 x 300..500, B 500..700 x 300..500
  std::vector<AlanSecimYapildi> alanOlaylari;

  void SetUp() override {
    SahneTest::SetUp();
    A = kutuEkle(-2, 0, 0);
    B = kutuEkle(2, 0, 0);
    cekirdek.olaylar().abone<AlanSecimYapildi>(
        [this](const AlanSecimYapildi& e) { alanOlaylari.push_back(e); });
  }

  uint32_t dikdortgen(uint8_t kip, float x0, float y0, float x1, float y1, int tur = 0) {
    arac.kip = kip;
    arac.basla(x0, y0);
    arac.fareHareket(x1, y1);
    return arac.bitir(VP, ORIJIN, BOYUT, tur);
  }
  uint32_t poligon(const std::vector<Vec2<float>>& koseler, int tur = 0) {
    arac.kip = 2;
    for (const Vec2<float>& k : koseler) arac.basla(k.x, k.y);
    return arac.bitir(VP, ORIJIN, BOYUT, tur);
  }
  int yuzNo(VarlikId v, Vec3<double> normal) {
    geometri::YuzBilgisi y;
    for (int j = 1; sahne.dugum(v)->govde->yuzBilgisi(j, y = {}); ++j)
      if (y.duzlem && (y.normal - normal).uzunluk() < 1e-6) return j;
    return 0;
  }
};

TEST_F(AlanSecimTest, GovdeDikdortgenIcindeVeKesen) {
  EXPECT_EQ(dikdortgen(0, 90, 290, 310, 510), 1u);  // A wholly inside
  EXPECT_EQ(sahne.secim(), (std::vector<SecimOgesi>{{A, 0}}));
  ASSERT_EQ(alanOlaylari.size(), 1u);
  EXPECT_EQ(alanOlaylari[0].tip, 0);
  EXPECT_EQ(alanOlaylari[0].adet, 1u);
  EXPECT_FALSE(arac.aktif());

  // Half of A: not inside, so nothing is taken and the selection stays.
  EXPECT_EQ(dikdortgen(0, 90, 290, 200, 510), 0u);
  EXPECT_EQ(sahne.secim(), (std::vector<SecimOgesi>{{A, 0}}));
  EXPECT_EQ(alanOlaylari.back().adet, 0u);

  // The same half crosses B? No: crossing takes A only, and replaces the selection.
  sahne.sec({B, 0}, false);
  EXPECT_EQ(dikdortgen(1, 90, 290, 200, 510), 1u);
  EXPECT_EQ(sahne.secim(), (std::vector<SecimOgesi>{{A, 0}}));
  // A rectangle between the boxes touching neither.
  EXPECT_EQ(dikdortgen(1, 350, 200, 450, 600), 0u);
}

TEST_F(AlanSecimTest, DisindaModlariAyniSonucuVerir) {
  for (uint8_t kip : {uint8_t(4), uint8_t(5)}) {
    SCOPED_TRACE(int(kip));
    sahne.secimTemizle();
    EXPECT_EQ(dikdortgen(kip, 90, 290, 310, 510), 1u);
    EXPECT_EQ(sahne.secim(), (std::vector<SecimOgesi>{{B, 0}}));
    // A rectangle touching B's left edge: B no longer counts as outside.
    sahne.secimTemizle();
    EXPECT_EQ(dikdortgen(kip, 90, 290, 500, 510), 0u);
  }
  sahne.dugum(B)->gorunur = false;  // hidden nodes are never candidates
  EXPECT_EQ(dikdortgen(4, 90, 290, 310, 510), 0u);
}

TEST_F(AlanSecimTest, YuzKipindeHerYuzAyriSinanir) {
  sahne.secimKipiAyarla(secim_kipi::Yuz);
  // The left half of A holds the -X face wholly (it projects onto the line x = 100) and the other
  // faces only partly.
  EXPECT_EQ(dikdortgen(0, 90, 290, 200, 510), 1u);
  EXPECT_EQ(sahne.secim(), (std::vector<SecimOgesi>{{A, yuzNo(A, {-1, 0, 0})}}));
  // All of A: its six faces.
  EXPECT_EQ(dikdortgen(0, 90, 290, 310, 510), 6u);
  for (const SecimOgesi& s : sahne.secim()) EXPECT_EQ(s.varlik, A);
}

TEST_F(AlanSecimTest, CokYuzluGovdeninOgeleriSiraIleNumaralanir) {
  // One body of 30 small boxes (0.2 wide, 0.5 apart) in three rows of ten above A and B; box b
  // (row-major) owns faces 6b+1..6b+6, edges 24b+1..24b+24 and vertices 48b+1..48b+48.
  BRep_Builder bb;
  TopoDS_Compound bilesik;
  bb.MakeCompound(bilesik);
  for (int r = 0; r < 3; ++r)
    for (int i = 0; i < 10; ++i)
      bb.Add(bilesik, BRepPrimAPI_MakeBox(gp_Pnt(-3 + 0.5 * i, 2 + 0.5 * r, 0), 0.2, 0.2, 0.2).Shape());
  Dugum* d = sahne.dugumEkle(dugum_tip::Govde);
  d->govde = std::make_shared<geometri::BrepGovde>(geometri::govdeOlustur(bilesik));
  sahne.geometriGuncelle(*d);
  const VarlikId C = d->varlik;

  struct Durum {
    SecimKipi kip;
    float x0, y0, x1, y1;
    int ilk, son;
  } durumlar[] = {
      // Boxes 0..3 of the first row, then boxes 12 and 13 of the second.
      {secim_kipi::Yuz, 95, 175, 275, 205, 1, 24},       {secim_kipi::Kenar, 95, 175, 275, 205, 1, 96},
      {secim_kipi::Nokta, 95, 175, 275, 205, 1, 192},    {secim_kipi::Yuz, 195, 125, 275, 155, 73, 84},
      {secim_kipi::Kenar, 195, 125, 275, 155, 289, 336}, {secim_kipi::Nokta, 195, 125, 275, 155, 577, 672},
  };
  for (const Durum& c : durumlar) {
    SCOPED_TRACE(testing::Message() << c.kip << " " << c.ilk);
    sahne.secimKipiAyarla(c.kip);
    std::vector<SecimOgesi> beklenen;
    for (int j = c.ilk; j <= c.son; ++j) beklenen.push_back({C, j});
    EXPECT_EQ(dikdortgen(0, c.x0, c.y0, c.x1, c.y1), beklenen.size());
    EXPECT_EQ(sahne.secim(), beklenen);
  }
}

TEST_F(AlanSecimTest, FircaIziKenarlariKeser) {
  sahne.secimKipiAyarla(secim_kipi::Kenar);
  arac.kip = 3;
  arac.basla(150, 250);
  arac.fareHareket(151, 251);  // within 3 pixels: not recorded
  arac.fareHareket(152, 252);
  EXPECT_EQ(arac.izNoktalari().size(), 1u);
  arac.fareHareket(150, 400);
  arac.fareHareket(150, 550);
  EXPECT_EQ(arac.izNoktalari().size(), 3u);
  // A vertical stroke through A crosses its four edges along X (two at y = 1, two at y = -1),
  // each numbered once for each of its two faces.
  EXPECT_EQ(arac.adaySayisi(VP, ORIJIN, BOYUT), 8u);
  EXPECT_EQ(arac.bitir(VP, ORIJIN, BOYUT, 0), 8u);
  for (const SecimOgesi& s : sahne.secim()) {
    geometri::KenarBilgisi k;
    ASSERT_TRUE(sahne.dugum(A)->govde->kenarBilgisi(s.alt, k));
    EXPECT_NEAR(std::fabs(k.yon.x), 1.0, 1e-9);
  }
}

TEST_F(AlanSecimTest, FircaIziDongusununIcindekiniAlir) {
  // A stroke drawn around B without touching it: its points lie inside the loop the stroke
  // closes, so B is taken although no segment crosses the stroke.
  arac.kip = 3;
  arac.basla(480, 280);
  for (const Vec2<float> p : {Vec2<float>{720, 280}, {720, 520}, {480, 520}, {480, 290}})
    arac.fareHareket(p.x, p.y);
  EXPECT_EQ(arac.bitir(VP, ORIJIN, BOYUT, 0), 1u);
  EXPECT_EQ(sahne.secim(), (std::vector<SecimOgesi>{{B, 0}}));
}

TEST_F(AlanSecimTest, IcBukeyPoligon) {
  // Around B with a notch from below that cuts its bottom edge: every corner of B is inside, but a
  // segment leaves the polygon, so B is not wholly inside.
  const std::vector<Vec2<float>> centikli = {{480, 280}, {720, 280}, {720, 520}, {610, 520},
                                             {610, 400}, {590, 400}, {590, 520}, {480, 520}};
  EXPECT_EQ(poligon(centikli), 0u);
  EXPECT_TRUE(sahne.secim().empty());
  EXPECT_EQ(poligon({{480, 280}, {720, 280}, {720, 520}, {480, 520}}), 1u);
  EXPECT_EQ(sahne.secim(), (std::vector<SecimOgesi>{{B, 0}}));
  EXPECT_EQ(alanOlaylari.back().tip, 2);
  // Two corners make no area.
  EXPECT_EQ(poligon({{0, 0}, {800, 800}}), 0u);
}

TEST_F(AlanSecimTest, ReferansDugumuEkranBoyutundaSinanir) {
  sahne.varsayilanlariKur();
  const VarlikId es = sahne.eksenSistemi();
  // Without a camera distance the axis system's +-5 box spans the whole view: not inside.
  EXPECT_EQ(dikdortgen(0, 280, 280, 520, 520), 0u);
  // At distance 9 it keeps its screen size, scaled by 9 / 9 x 0.32 x 0.7 about its position.
  arac.kameraMesafesiAyarla(9.0f);
  EXPECT_EQ(dikdortgen(0, 280, 280, 520, 520), 1u);
  EXPECT_EQ(sahne.secim(), (std::vector<SecimOgesi>{{es, 0}}));
}

TEST_F(AlanSecimTest, CtrlDegistirirShiftKaldirir) {
  sahne.sec({A, 0}, false);
  EXPECT_EQ(dikdortgen(1, 90, 290, 710, 510, 1), 2u);
  EXPECT_EQ(sahne.secim(), (std::vector<SecimOgesi>{{B, 0}}));
  sahne.sec({A, 0}, true);
  EXPECT_EQ(dikdortgen(1, 90, 290, 710, 510, 2), 2u);
  EXPECT_TRUE(sahne.secim().empty());
}

// A polyline (a sketch's line, a point) against the area under each mode, with the selection left
// alone: the rectangle 100..300 x 100..300.
TEST_F(AlanSecimTest, CizgiAlandaKipeGoreSinanir) {
  const std::vector<Vec2<float>> icte{{150, 150}, {250, 250}}, kesen{{150, 150}, {400, 150}},
      uzerinden{{50, 200}, {400, 200}}, disarda{{400, 400}, {500, 500}}, nokta{{200, 120}};
  const struct {
    uint8_t kip;
    bool icte, kesen, uzerinden, disarda, nokta;
  } tablo[] = {{0, true, false, false, false, true},
               {1, true, true, true, false, true},
               {4, false, false, false, true, false},
               {5, false, false, false, true, false}};
  sahne.sec({A, 0}, false);
  for (const auto& t : tablo) {
    SCOPED_TRACE(static_cast<int>(t.kip));
    arac.kip = t.kip;
    EXPECT_FALSE(arac.cizgiAlanda(icte)) << "no area yet";
    arac.basla(100, 100);
    arac.fareHareket(300, 300);
    EXPECT_EQ(arac.cizgiAlanda(icte), t.icte);
    EXPECT_EQ(arac.cizgiAlanda(kesen), t.kesen);
    EXPECT_EQ(arac.cizgiAlanda(uzerinden), t.uzerinden);
    EXPECT_EQ(arac.cizgiAlanda(disarda), t.disarda);
    EXPECT_EQ(arac.cizgiAlanda(nokta), t.nokta);
    arac.iptal();
  }
  EXPECT_EQ(sahne.secim(), (std::vector<SecimOgesi>{{A, 0}}));
  EXPECT_TRUE(alanOlaylari.empty());
}

TEST_F(AlanSecimTest, DurumVeKipAdlari) {
  EXPECT_EQ(arac.bitir(VP, ORIJIN, BOYUT, 0), 0u);  // inactive: nothing, no event
  EXPECT_TRUE(alanOlaylari.empty());
  EXPECT_EQ(arac.adaySayisi(VP, ORIJIN, BOYUT), 0u);
  arac.kip = 2;
  arac.basla(5, 6);  // a polygon corner
  EXPECT_TRUE(arac.aktif());
  EXPECT_EQ(arac.izNoktalari().size(), 1u);
  arac.iptal();
  EXPECT_FALSE(arac.aktif());
  EXPECT_TRUE(arac.izNoktalari().empty());

  const char* adlar[] = {"Dikdörtgen (İçinde)", "Kesen Dikdörtgen", "Poligon",
                         "Fırça İzi",           "Dışında (İçinde)", "Dışında Kesen"};
  for (uint8_t k = 0; k < 6; ++k) EXPECT_STREQ(alanSecimKipAdi(k), adlar[k]);
  EXPECT_STREQ(alanSecimKipAdi(6), "Alan Seçimi");
  EXPECT_EQ(sonrakiAlanSecimKipi(5), 0);
  EXPECT_EQ(sonrakiAlanSecimKipi(2), 3);
  arac.kip = 3;
  EXPECT_TRUE(arac.kesenMi());
  EXPECT_FALSE(arac.poligonMu());
}

}  // namespace
}  // namespace zerka::test

// The hover card: rebuilt only when the target changes (entity, element, kind or body object), with
// the rows of a face, an edge, a vertex and a body, and a failing query that is not repeated.
#include "zerka/kabuk/hover_karti.h"

#include <gtest/gtest.h>

#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <string>

#include "test_ortak.h"
#include "zerka/geometri/gsd_geometri.h"
#include "zerka/geometri/sorgu.h"
#include "zerka/ui/fare_jesti.h"

namespace zerka::test {
namespace {

std::string satir(const ui::HoverKart& k, const char* etiket) {
  for (int i = 0; i < k.satirSayisi; ++i)
    if (std::string(k.satirlar[i].etiket) == etiket) return k.satirlar[i].deger;
  return "-";
}

class HoverKartiTest : public SahneTest {
 protected:
  HoverKartDurumu d;
  int yuzBul(VarlikId v, bool duzlem) {
    geometri::YuzBilgisi y;
    for (int j = 1; sahne.dugum(v)->govde->yuzBilgisi(j, y = {}); ++j)
      if (y.duzlem == duzlem) return j;
    return 0;
  }
};

TEST_F(HoverKartiTest, YuzKarti) {
  const VarlikId k = kutuEkle();
  const int yuz = yuzBul(k, true);
  ASSERT_GT(yuz, 0);
  EXPECT_TRUE(hoverKartGuncelle(d, sahne, k, yuz, girdi::turdenOneriTuru(1, k)));
  EXPECT_EQ(d.kart.tur, 3);
  EXPECT_EQ(std::string(d.kart.baslik), sahne.dugum(k)->ad);
  EXPECT_EQ(satir(d.kart, "Tip"), "Düzlem");
  EXPECT_EQ(satir(d.kart, "Alan"), "4.000 mm²");
  EXPECT_EQ(satir(d.kart, "Yarıçap"), "-");

  // The same target for many frames: one query in all.
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(hoverKartGuncelle(d, sahne, k, yuz, 3));
  EXPECT_EQ(d.yenilemeSayisi, 1u);
  // A body rebuilt into a new object rebuilds the card.
  sahne.geometriGuncelle(*sahne.dugum(k));
  EXPECT_TRUE(hoverKartGuncelle(d, sahne, k, yuz, 3));
}

// A ring (r 2..5 about Z) as a swept surface gives it, and the same face with its boundary
// running against its side, as a sweep can leave one: the face and the body show the ring's area,
// 21 pi, positive, both times.
TEST_F(HoverKartiTest, YuzeyAlaniPozitif) {
  const geometri::BrepGovde halka =
      geometri::yuzeyRevolve({{2, 0, 0}, {5, 0, 0}}, false, {0, 0, 0}, {0, 0, 1}, 360);
  ASSERT_TRUE(halka.gecerli());
  for (const bool ters : {false, true}) {
    TopoDS_Shape yuz = halka.sekil();
    if (ters) {
      // The face turned over with its boundary kept: it now stands for the plane outside the ring.
      const TopoDS_Face f =
          TopoDS::Face(TopExp_Explorer(yuz, TopAbs_FACE).Current().Oriented(TopAbs_FORWARD));
      BRep_Builder b;
      TopoDS_Face ic;
      b.MakeFace(ic, BRep_Tool::Surface(f), BRep_Tool::Tolerance(f));
      for (TopExp_Explorer w(f, TopAbs_WIRE); w.More(); w.Next()) b.Add(ic, w.Current().Reversed());
      yuz = ic;
    }
    const VarlikId v = sahne.gsdOgesiEkle(dugum_tip::GsdYuzey, "Halka", VARLIK_YOK, {0.2f, 0.75f, 0.85f});
    ASSERT_TRUE(
        sahne.gsdOgesiGuncelle(v, std::make_shared<geometri::BrepGovde>(geometri::govdeOlustur(yuz))));
    ASSERT_TRUE(hoverKartGuncelle(d, sahne, v, 1, 3));
    EXPECT_EQ(satir(d.kart, "Alan"), "65.973 mm²") << ters;
    ASSERT_TRUE(hoverKartGuncelle(d, sahne, v, 0, 4));
    EXPECT_EQ(satir(d.kart, "Alan"), "65.973 mm²") << ters;
  }
}

TEST_F(HoverKartiTest, SilindirKenarNoktaVeGovde) {
  Dugum* s = sahne.primitifEkle(dugum_tip::Silindir);
  const VarlikId v = s->varlik;
  s->ad.clear();
  ASSERT_TRUE(hoverKartGuncelle(d, sahne, v, yuzBul(v, false), 3));
  EXPECT_EQ(std::string(d.kart.baslik), "Gövde");
  EXPECT_EQ(satir(d.kart, "Tip"), "Silindir");
  EXPECT_EQ(satir(d.kart, "Yarıçap"), "0.800 mm");

  geometri::KenarBilgisi e;
  int cember = 0;
  for (int j = 1; sahne.dugum(v)->govde->kenarBilgisi(j, e = {}); ++j)
    if (e.cember) cember = j;
  ASSERT_GT(cember, 0);
  hoverKartGuncelle(d, sahne, v, cember, girdi::turdenOneriTuru(2, v));
  EXPECT_EQ(d.kart.tur, 2);
  EXPECT_EQ(satir(d.kart, "Tip"), "Çember/Yay");
  EXPECT_EQ(satir(d.kart, "Yarıçap"), "0.800 mm");

  hoverKartGuncelle(d, sahne, v, 1, girdi::turdenOneriTuru(3, v));
  EXPECT_EQ(d.kart.tur, 1);
  EXPECT_NE(satir(d.kart, "Z"), "-");

  hoverKartGuncelle(d, sahne, v, 0, girdi::turdenOneriTuru(0, v));
  EXPECT_EQ(d.kart.tur, 4);
  char hacim[48];
  std::snprintf(hacim, sizeof hacim, "%.3f mm³", sahne.dugum(v)->hacim);
  EXPECT_EQ(satir(d.kart, "Hacim"), hacim);
}

TEST_F(HoverKartiTest, BasarisizSorguGosterilmezVeTekrarlanmaz) {
  const VarlikId k = kutuEkle();
  EXPECT_TRUE(hoverKartGuncelle(d, sahne, k, 999, 3));
  EXPECT_EQ(d.kart.tur, 0);
  EXPECT_FALSE(hoverKartGuncelle(d, sahne, k, 999, 3));
  // Nothing hovered.
  EXPECT_TRUE(hoverKartGuncelle(d, sahne, VARLIK_YOK, 0, girdi::turdenOneriTuru(0, VARLIK_YOK)));
  EXPECT_EQ(d.kart.tur, 0);
  EXPECT_EQ(d.kart.baslik, nullptr);
}

TEST_F(HoverKartiTest, IstatistikAltiYuzKaredeBir) {
  const VarlikId k = kutuEkle();
  hoverKartGuncelle(d, sahne, k, 1, 3);
  hoverIstatistik(d, 599);
  EXPECT_EQ(d.yenilemeSayisi, 1u);
  const std::string g = gunlukYakala([&] { hoverIstatistik(d, 600); });
  EXPECT_NE(g.find("[perf] hover kart: 1 yenileme, ort "), std::string::npos) << g;
  EXPECT_NE(g.find(" µs (hedef sabitken kare-başı brep sorgusu YOK)"), std::string::npos) << g;
  EXPECT_EQ(d.yenilemeSayisi, 0u);
}

}  // namespace
}  // namespace zerka::test

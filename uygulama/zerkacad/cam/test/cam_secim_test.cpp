// Picking an operation's geometry in the 3D view: contours and islands from faces, points, edge
// chains, heights and the tool axis, set-up picks, the prompt and the associative refresh.
#include <numbers>

#include "cam_sahne_fikstur.h"
#include "zerka/cam/cam_secim.h"

namespace zerka::cam::deneme {
namespace {

class CamSecimTest : public CamSahneTest {
 protected:
  CamSecimSistemi& secim = cam.secimSistemi();
  int bildirimSayisi = 0;
  CamSecimSistemi::Bildirim bildir() {
    return [this] { ++bildirimSayisi; };
  }
  static CamSecimSistemi::Isin isabet(Vec3<float> p, Vec3<float> n) {
    return [p, n](Vec3<float>& np, Vec3<float>& nn) {
      np = p;
      nn = n;
      return true;
    };
  }
  // Edge numbers of the body whose two ends both lie at height z (body space).
  std::vector<int> kenarlarZde(VarlikId g, double z) {
    std::vector<int> k;
    for (int e = 1; e <= 48; ++e) {
      const auto p = sahne.dugum(g)->govde->kenarNoktalari(e);
      if (p.size() >= 2 && std::abs(p.front().z - z) < 1e-6 && std::abs(p.back().z - z) < 1e-6) k.push_back(e);
    }
    return k;
  }
};

TEST_F(CamSecimTest, HedefAdlariVeIpucu) {
  EXPECT_STREQ(secimHedefiAdi(0), "Yok");
  EXPECT_STREQ(secimHedefiAdi(8), "Takım Ekseni");
  EXPECT_STREQ(secimHedefiAdi(9), "Stok");
  EXPECT_STREQ(secimHedefiAdi(10), "");
  EXPECT_STREQ(secim.ipucu(), "");
  EXPECT_EQ(secim.secimTuru(), 0);
  const uint32_t op = cam.opEkle(1);
  const struct {
    CamSecimKip hedef;
    int tur;
  } turler[] = {{1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 1}, {7, 1}, {8, 1}, {9, 0}};
  for (const auto& t : turler) {
    secim.secimBaslat(*cam.opBul(op), t.hedef, nullptr);
    EXPECT_EQ(secim.secimTuru(), t.tur) << int(t.hedef);
  }
  secim.seciliSayisi = 2;
  secim.secimBaslat(*cam.opBul(op), 4, nullptr);
  EXPECT_STREQ(secim.ipucu(), "Kenar seç · 0 seçili · ESC=bitir");
}

TEST_F(CamSecimTest, AyniHedefKapatirBaskaOpYenidenBaslatir) {
  const uint32_t a = cam.opEkle(1), b = cam.opEkle(1);
  OlaySayaci<CamSecimBasladi> basladi(cekirdek.olaylar());
  OlaySayaci<CamSecimBitti> bitti(cekirdek.olaylar());
  secim.secimBaslat(*cam.opBul(a), 1, bildir());
  ASSERT_EQ(basladi.adet(), 1u);
  EXPECT_EQ(basladi.gorulen[0].varlik, a);
  EXPECT_EQ(basladi.gorulen[0].hedef, 1u);
  secim.secimBaslat(*cam.opBul(a), 1, bildir());
  EXPECT_FALSE(secim.aktif());
  EXPECT_EQ(bitti.adet(), 1u);
  EXPECT_EQ(bildirimSayisi, 1);
  secim.secimBaslat(*cam.opBul(a), 1, bildir());
  secim.secimBaslat(*cam.opBul(b), 1, bildir());
  EXPECT_EQ(bitti.adet(), 2u);
  EXPECT_EQ(basladi.adet(), 3u);
  EXPECT_EQ(secim.opId, b);
  secim.secimBitir();
  secim.secimBitir();  // nothing running: no second event
  EXPECT_EQ(bitti.adet(), 3u);
}

TEST_F(CamSecimTest, KonturVeAdaYuzden) {
  const VarlikId g = kutuEkle({}, 5.0f);  // 10 mm box
  const int ust = yuzBul(g, {0, 0, 1}), yan = yuzBul(g, {1, 0, 0});
  const uint32_t op = cam.opEkle(1);
  OlaySayaci<CamSecimYapildi> yapildi(cekirdek.olaylar());
  secim.secimBaslat(*cam.opBul(op), 1, bildir());
  secim.tiklamaIsle({g, ust}, 2, nullptr);   // an edge click is not a face
  secim.tiklamaIsle({g, 0}, 1, nullptr);     // the whole body is not a face
  secim.tiklamaIsle({999, ust}, 1, nullptr);  // no body
  EXPECT_EQ(yapildi.adet(), 0u);
  secim.tiklamaIsle({g, ust}, 1, nullptr);
  const CamOperasyon& o = *cam.opBul(op);
  ASSERT_EQ(o.geometri.konturlar.size(), 1u);
  EXPECT_GE(o.geometri.konturlar[0].size(), 4u);
  EXPECT_NEAR(o.geometri.ustZ, 10.0, 1e-6);
  EXPECT_EQ(o.geometri.ustZYuzu, uint32_t(ust));
  EXPECT_EQ(o.geometri.kaynakGovde, g);
  EXPECT_EQ(o.geometri.yedekListe, (std::vector<uint32_t>{uint32_t(ust)}));
  EXPECT_TRUE(o.kirli);
  EXPECT_EQ(yapildi.adet(), 1u);
  EXPECT_FALSE(secim.aktif());  // a contour ends the pick
  EXPECT_EQ(bildirimSayisi, 2);  // the click and the end

  // Islands stay active for more faces and count in the prompt.
  secim.secimBaslat(*cam.opBul(op), 2, nullptr);
  secim.tiklamaIsle({g, ust}, 1, nullptr);
  secim.tiklamaIsle({g, ust}, 1, nullptr);
  EXPECT_TRUE(secim.aktif());
  EXPECT_EQ(cam.opBul(op)->geometri.adalar.size(), 2u);
  EXPECT_STREQ(secim.ipucu(), "Ada seç · 2 seçili · ESC=bitir");
  // A wall is no island: refused, said beside the prompt, the islands as they were.
  secim.tiklamaIsle({g, yan}, 1, nullptr);
  EXPECT_EQ(cam.opBul(op)->geometri.adalar.size(), 2u);
  EXPECT_STREQ(secim.ipucu(),
               "Ada seç · 2 seçili · ESC=bitir · ⚠ Bu yüz takım eksenine bakmıyor: normali kurulum ekseninde "
               "(1.00, 0.00, 0.00), takım ekseni (0, 0, 1) — ada için adanın takıma bakan üst yüzünü seçin");
}

// A pocket's floor, a face's top or a profile's top must face the set-up's tool axis: a wall (here
// the box's side) or an underside picked as the contour is refused with its direction, the
// operation's contour, heights and open sides untouched and the pick still running; the same wall
// is the floor of a set-up whose Z axis it faces.
TEST_F(CamSecimTest, TakimaBakmayanYuzKonturOlmaz) {
  const VarlikId g = kutuEkle({}, 5.0f);  // 10 mm box, 0..10 in Z
  const struct {
    const char* ad;
    Vec3<double> normal;
    const char* yon;
  } tablo[] = {{"duvar", {1, 0, 0}, "(1.00, 0.00, 0.00)"},
               {"yan duvar", {0, -1, 0}, "(0.00, -1.00, 0.00)"},
               {"alt yuz", {0, 0, -1}, "(0.00, 0.00, -1.00)"}};
  for (uint8_t tip : {uint8_t(0), uint8_t(1), uint8_t(2)}) {
    const uint32_t op = cam.opEkle(tip);
    for (const auto& t : tablo) {
      SCOPED_TRACE(std::string(t.ad) + " tip " + std::to_string(tip));
      secim.secimBaslat(*cam.opBul(op), 1, nullptr);
      const double ustOnce = cam.opBul(op)->geometri.ustZ, altOnce = cam.opBul(op)->geometri.altZ;
      secim.tiklamaIsle({g, yuzBul(g, t.normal)}, 1, nullptr);
      const CamOperasyon& o = *cam.opBul(op);
      EXPECT_TRUE(o.geometri.konturlar.empty());
      EXPECT_TRUE(o.geometri.acikKenarlar.empty());
      EXPECT_EQ(o.geometri.ustZ, ustOnce);
      EXPECT_EQ(o.geometri.altZ, altOnce);
      EXPECT_TRUE(secim.aktif());
      EXPECT_EQ(std::string(secim.ipucu()),
                std::string("Kontur seç · 0 seçili · ESC=bitir · ⚠ Bu yüz takım eksenine bakmıyor: normali "
                            "kurulum ekseninde ") +
                    t.yon + ", takım ekseni (0, 0, 1) — taban ya da üst yüz olarak takıma bakan düz bir yüz seçin");
      secim.secimBitir();
    }
    // The top faces the tool: taken.
    secim.secimBaslat(*cam.opBul(op), 1, nullptr);
    secim.tiklamaIsle({g, yuzBul(g, {0, 0, 1})}, 1, nullptr);
    EXPECT_EQ(cam.opBul(op)->geometri.konturlar.size(), 1u);
  }
  // A set-up turned onto +X: the side facing it is a floor there, the top is not.
  const uint32_t po = cam.parcaOpEkle();
  PartOperasyon& p = *cam.parcaOpBul(po);
  p.zEkseni = {1, 0, 0};
  p.xEkseni = {0, 1, 0};
  p.yEkseni = {0, 0, 1};
  const uint32_t op = cam.opEkle(1);
  secim.secimBaslat(*cam.opBul(op), 1, nullptr);
  secim.tiklamaIsle({g, yuzBul(g, {0, 0, 1})}, 1, nullptr);
  EXPECT_TRUE(cam.opBul(op)->geometri.konturlar.empty());
  secim.tiklamaIsle({g, yuzBul(g, {1, 0, 0})}, 1, nullptr);
  EXPECT_EQ(cam.opBul(op)->geometri.konturlar.size(), 1u);
}

TEST_F(CamSecimTest, NoktaVeYukseklikVeSilinenOp) {
  const VarlikId g = kutuEkle({0, 0, 1});
  const uint32_t op = cam.opEkle(7);
  secim.secimBaslat(*cam.opBul(op), 3, nullptr);
  // A drill point needs a hole: a miss, a surface hit off every body and a face of a box without
  // holes add none, and the prompt says why (the hole picks themselves: delik_test.cpp).
  secim.tiklamaIsle({}, 0, [](Vec3<float>&, Vec3<float>&) { return false; });
  secim.tiklamaIsle({}, 0, isabet({1, 2, 3}, {0, 0, 1}));
  secim.tiklamaIsle({g, yuzBul(g, {0, 0, 1})}, 1, isabet({1, 1, 3}, {0, 0, 1}));
  EXPECT_TRUE(cam.opBul(op)->geometri.noktalar.empty());
  EXPECT_NE(std::string(secim.ipucu()).find("delik değil"), std::string::npos) << secim.ipucu();
  EXPECT_TRUE(secim.aktif());

  double z = 0;
  unsigned yuz = 0;
  secim.yuzSecimBaslat(*cam.opBul(op), 6, [&](double h, unsigned f) { z = h, yuz = f; }, nullptr);
  const int alt = yuzBul(g, {0, 0, -1});
  secim.tiklamaIsle({g, alt}, 1, nullptr);
  EXPECT_NEAR(z, 1.0, 1e-6);
  EXPECT_EQ(yuz, unsigned(alt));
  EXPECT_FALSE(secim.aktif());

  OlaySayaci<CamSecimBitti> bitti(cekirdek.olaylar());
  secim.secimBaslat(*cam.opBul(op), 1, nullptr);
  cam.opSil(op);
  secim.tiklamaIsle({g, alt}, 1, nullptr);
  EXPECT_FALSE(secim.aktif());
  EXPECT_EQ(bitti.adet(), 1u);
}

TEST_F(CamSecimTest, KenarSecimiVeGovdeDegisimi) {
  const VarlikId g = kutuEkle({}, 5.0f), h = kutuEkle({30, 0, 0}, 5.0f);
  const std::vector<int> ustKenarlar = kenarlarZde(g, 5.0);  // body space: -5..5
  ASSERT_GE(ustKenarlar.size(), 2u);
  const uint32_t op = cam.opEkle(2);
  secim.secimBaslat(*cam.opBul(op), 4, nullptr);
  secim.tiklamaIsle({g, ustKenarlar[0]}, 2, nullptr);
  secim.tiklamaIsle({g, ustKenarlar[1]}, 2, nullptr);
  EXPECT_EQ(secim.kenarlar.size(), 2u);
  EXPECT_STREQ(secim.ipucu(), "Kenar seç · 2 seçili · ESC=bitir");
  ASSERT_EQ(cam.opBul(op)->geometri.konturlar.size(), 1u);
  // Clicking both again leaves nothing.
  secim.tiklamaIsle({g, ustKenarlar[1]}, 2, nullptr);
  secim.tiklamaIsle({g, ustKenarlar[0]}, 2, nullptr);
  EXPECT_TRUE(secim.kenarlar.empty());
  EXPECT_TRUE(cam.opBul(op)->geometri.konturlar.empty());
  // An edge of another body discards the first body's edges.
  secim.tiklamaIsle({g, ustKenarlar[0]}, 2, nullptr);
  secim.tiklamaIsle({h, ustKenarlar[0]}, 2, nullptr);
  EXPECT_EQ(secim.kenarlar, (std::vector<int>{ustKenarlar[0]}));
  EXPECT_EQ(secim.kenarGovdesi, h);
  EXPECT_EQ(cam.opBul(op)->geometri.kaynakGovde, h);
  ASSERT_EQ(cam.opBul(op)->geometri.konturlar.size(), 1u);
  EXPECT_GT(cam.opBul(op)->geometri.konturlar[0][0].x, 20.0);
}

TEST_F(CamSecimTest, KenarZinciri) {
  // Three sides of a 10 x 6 rectangle, given in a scrambled order and direction, and a stray
  // edge 6 mm past the open corner.
  const std::vector<std::vector<Vec3<double>>> kenarlar = {
      {{10, 6, 0}, {10, 0, 0}}, {{0, 0, 0}, {10, 0, 0}}, {{0, 6, 0}, {10, 6, 0}}, {{-6, 6, 0}, {-6, 20, 0}}};
  DonusumBilesen tf;
  tf.konum = {100, 0, 0};
  std::vector<std::vector<Vec2<double>>> cikti{{{1, 1}}};
  ASSERT_TRUE(kenarZinciriKur(kenarlar, tf, cikti));
  ASSERT_EQ(cikti.size(), 1u);
  const std::vector<Vec2<double>> bek = {{100, 0}, {110, 0}, {110, 6}, {100, 6}};
  const auto& z = cikti[0];
  ASSERT_EQ(z.size(), 4u);
  // Either direction of the chain is a chain of the three sides.
  const bool ileri = z.front() == bek.front();
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(z[i], ileri ? bek[i] : bek[3 - i]);
  EXPECT_FALSE(kenarZinciriKur({{{1, 1, 1}}}, tf, cikti));
}

TEST_F(CamSecimTest, TakimEkseniDonukGovdede) {
  const VarlikId g = kutuEkle();
  const int ust = yuzBul(g, {0, 0, 1});
  sahne.dugum(g)->donusum.donus = Quat<double>::eksenAci({1, 0, 0}, std::numbers::pi / 2);
  const uint32_t op = cam.opEkle(1);
  secim.secimBaslat(*cam.opBul(op), 8, nullptr);
  secim.tiklamaIsle({g, ust}, 1, nullptr);
  const TakimEkseni& e = cam.opBul(op)->takimEkseni;
  EXPECT_NEAR(e.yon.x, 0.0, 1e-9);
  EXPECT_NEAR(e.yon.y, -1.0, 1e-9);
  EXPECT_NEAR(e.yon.z, 0.0, 1e-9);
  EXPECT_EQ(e.kip, 1);
  EXPECT_EQ(e.yuz, uint32_t(ust));
  EXPECT_FALSE(secim.aktif());
}

TEST_F(CamSecimTest, ParcaOpSecimi) {
  const VarlikId g = kutuEkle();
  const uint32_t p = cam.parcaOpEkle();
  uint32_t govde = 0;
  Vec3<double> nokta{}, normal{};
  OlaySayaci<CamSecimYapildi> yapildi(cekirdek.olaylar());
  secim.parcaOpSecimBaslat(p, 9, [&](unsigned v) { govde = v; }, nullptr, nullptr);
  secim.tiklamaIsle({g, 3}, 1, nullptr);
  EXPECT_EQ(govde, g);
  EXPECT_TRUE(secim.aktif());  // set-up picks stay active
  secim.parcaOpSecimBaslat(p, 5, nullptr, [&](Vec3<double> a, Vec3<double> b) { nokta = a, normal = b; }, nullptr);
  secim.tiklamaIsle({}, 0, isabet({1, 2, 3}, {0, 1, 0}));
  EXPECT_EQ(nokta, (Vec3<double>{1, 2, 3}));
  EXPECT_EQ(normal, (Vec3<double>{0, 1, 0}));
  ASSERT_EQ(yapildi.adet(), 2u);
  EXPECT_EQ(yapildi.gorulen[1].varlik, p);
  EXPECT_EQ(yapildi.gorulen[1].hedef, 5u);
}

TEST_F(CamSecimTest, IliskiselGuncelleme) {
  const VarlikId g = kutuEkle();
  const int ust = yuzBul(g, {0, 0, 1});
  const uint32_t a = cam.opEkle(1), b = cam.opEkle(1);
  secim.secimBaslat(*cam.opBul(a), 1, nullptr);
  secim.tiklamaIsle({g, ust}, 1, nullptr);
  cam.opBul(a)->kirli = false;
  // b is bound to the same face through its heights only, already at the right values.
  CamOperasyon& ob = *cam.opBul(b);
  ob.geometri.kaynakGovde = g;
  ob.geometri.ustZYuzu = uint32_t(ust);
  ob.geometri.ustZ = 2.0 + 1e-10;
  ob.kirli = false;
  // Called directly: the CAM system's own handler marks every operation on a changed body.
  secim.iliskiselGuncelle(g);
  EXPECT_FALSE(cam.opBul(b)->kirli);
  EXPECT_FALSE(cam.opBul(a)->kirli);

  sahne.dugum(g)->donusum.konum.z += 5;
  cekirdek.olaylar().yayinla(DonusumDegisti{g});
  EXPECT_NEAR(cam.opBul(a)->geometri.ustZ, 7.0, 1e-9);
  EXPECT_TRUE(cam.opBul(a)->kirli);
  EXPECT_NEAR(cam.opBul(b)->geometri.ustZ, 7.0, 1e-9);
  EXPECT_TRUE(cam.opBul(b)->kirli);
}

}  // namespace
}  // namespace zerka::cam::deneme

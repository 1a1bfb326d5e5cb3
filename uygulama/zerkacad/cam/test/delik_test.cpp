// Drill points taken from the hole that was clicked: the pick reads the hole's axis from its wall
// (or from the rim beside the click), and the point is the hole's top on that axis, wherever on the
// wall or rim the click landed, also in a set-up whose frame is moved and turned.
#include "zerka/cam/delik.h"

#include <TopAbs_ShapeEnum.hxx>
#include <cmath>
#include <string>

#include "delikli_parca.h"
#include "zerka/cam/cam_secim.h"
#include "zerka/geometri/islemler.h"
#include "zerka/geometri/sorgu.h"

namespace zerka::cam::deneme {
namespace {

class DelikSecimTest : public CamSahneTest {
 protected:
  VarlikId g = 0;
  uint32_t op = 0;

  void SetUp() override {
    g = govdeEkle(DelikliParca::govde(), {DelikliParca::kX, DelikliParca::kY, DelikliParca::kZ});
    op = cam.opEkle(7);
  }
  // A click on face `yuz` that the view's ray meets at `p` with the normal `n`.
  void tikla(int yuz, Vec3<double> p, Vec3<double> n) {
    cam.secimSistemi().tiklamaIsle({g, yuz}, 1, [p, n](Vec3<float>& a, Vec3<float>& b) {
      a = {float(p.x), float(p.y), float(p.z)};
      b = {float(n.x), float(n.y), float(n.z)};
      return true;
    });
  }
  const OperasyonGeometrisi& geo() { return cam.opBul(op)->geometri; }
};

TEST_F(DelikSecimTest, DuvarinHerNoktasiMerkeziVeUstuVerir) {
  const Dugum& d = *sahne.dugum(g);
  CamSecimSistemi& s = cam.secimSistemi();
  s.secimBaslat(*cam.opBul(op), 3, {});
  for (const auto& h : DelikliParca::kDelikler) {
    const std::vector<int> duvar = DelikliParca::duvarlar(d, h.ust);
    ASSERT_FALSE(duvar.empty());
    const double r = h.cap / 2;
    // Near the mouth, half way down and near the bottom, at three angles round the wall.
    for (double z : {h.ust.z - 0.05, h.ust.z - h.derinlik / 2, h.ust.z - h.derinlik + 0.05})
      for (double aci : {0.0, 1.7, 4.0}) {
        const Vec3<double> yon{std::cos(aci), std::sin(aci), 0};
        // Each pick of the hole alone: a hole already listed is not added again.
        cam.opBul(op)->geometri.noktalar.clear();
        tikla(duvar.front(), {h.ust.x + r * yon.x, h.ust.y + r * yon.y, z}, yon * -1.0);
        ASSERT_EQ(geo().noktalar.size(), 1u) << s.ipucu();
        const DelikNoktasi& p = geo().noktalar.back();
        EXPECT_NEAR(p.konum.x, h.ust.x, 1e-9);
        EXPECT_NEAR(p.konum.y, h.ust.y, 1e-9);
        EXPECT_NEAR(p.konum.z, h.ust.z, 1e-9);
        EXPECT_NEAR(p.cap, h.cap, 1e-6);
        EXPECT_NEAR(p.derinlik, h.derinlik, 1e-6);
      }
  }
  // The three holes picked into one list: the first hole gave the operation its depth; the
  // highest top is its top; the prompt shows what was read. A hole picked again is not added.
  cam.opBul(op)->geometri.noktalar.clear();
  for (int k : {0, 1, 0, 2}) {
    const auto& h = DelikliParca::kDelikler[k];
    tikla(DelikliParca::duvarlar(d, h.ust).front(), {h.ust.x + h.cap / 2, h.ust.y, h.ust.z - 1}, {-1, 0, 0});
    if (geo().noktalar.size() == 2 && k == 0) {
      EXPECT_NE(std::string(s.ipucu()).find("Bu delik zaten seçili"), std::string::npos) << s.ipucu();
    }
  }
  ASSERT_EQ(geo().noktalar.size(), 3u);
  EXPECT_NEAR(geo().derinlik, 30, 1e-6);
  EXPECT_NEAR(geo().ustZ, 30, 1e-9);
  EXPECT_NE(std::string(s.ipucu()).find("Delik Ø5.000 · derinlik 22.000"), std::string::npos) << s.ipucu();
}

TEST_F(DelikSecimTest, AgizKenarinaTiklamaDeligiAlirDuzYuzReddedilir) {
  CamSecimSistemi& s = cam.secimSistemi();
  s.secimBaslat(*cam.opBul(op), 3, {});
  const int ust = yuzBul(g, {0, 0, 1});
  // On the top face a few tenths outside the rims of the through and the blind hole.
  tikla(ust, {25 + 4.3, 7, 30}, {0, 0, 1});
  tikla(ust, {25, -15 - 3.2, 30}, {0, 0, 1});
  ASSERT_EQ(geo().noktalar.size(), 2u) << s.ipucu();
  EXPECT_NEAR(geo().noktalar[0].konum.x, 25, 1e-9);
  EXPECT_NEAR(geo().noktalar[0].konum.y, 7, 1e-9);
  EXPECT_NEAR(geo().noktalar[1].konum.y, -15, 1e-9);
  EXPECT_NEAR(geo().noktalar[1].derinlik, 12, 1e-6);
  // Away from every hole the click is refused, and the prompt and the operation say why.
  tikla(ust, {0, 20, 30}, {0, 0, 1});
  EXPECT_EQ(geo().noktalar.size(), 2u);
  EXPECT_NE(std::string(s.ipucu()).find("delik değil"), std::string::npos) << s.ipucu();
  EXPECT_NE(cam.opBul(op)->mesaj.find("delik değil"), std::string::npos);
  EXPECT_TRUE(s.aktif());
}

TEST_F(DelikSecimTest, KaymisCercevedeAyniNoktaEksenDisiReddedilir) {
  // A set-up moved and turned a quarter round Z: the tool still runs along Z.
  const uint32_t po = cam.parcaOpEkle();
  PartOperasyon& p = *cam.parcaOpBul(po);
  p.orijin = {-50, -40, -5};
  p.xEkseni = {0, 1, 0};
  p.yEkseni = {-1, 0, 0};
  const Dugum& d = *sahne.dugum(g);
  CamSecimSistemi& s = cam.secimSistemi();
  s.secimBaslat(*cam.opBul(op), 3, {});
  const auto& h = DelikliParca::kDelikler[2];
  tikla(DelikliParca::duvarlar(d, h.ust).front(), {h.ust.x - 2.5, h.ust.y, 10}, {1, 0, 0});
  ASSERT_EQ(geo().noktalar.size(), 1u) << s.ipucu();
  EXPECT_NEAR((geo().noktalar[0].konum - h.ust).uzunluk(), 0, 1e-9);
  // A set-up whose tool runs along X cannot drill these holes.
  p.zEkseni = {1, 0, 0};
  tikla(DelikliParca::duvarlar(d, h.ust).front(), {h.ust.x - 2.5, h.ust.y, 10}, {1, 0, 0});
  EXPECT_EQ(geo().noktalar.size(), 1u);
  EXPECT_NE(std::string(s.ipucu()).find("paralel değil"), std::string::npos) << s.ipucu();
}

}  // namespace
}  // namespace zerka::cam::deneme

namespace zerka::cam::deneme {
namespace {

// A Ø6 hole drilled 10 deep from the bottom of a 40 x 40 x 30 block with a 118° point: whether
// its wall or its point is clicked, the hole opens at the bottom, runs to the point's tip
// (10 + 3 / tan 59° = 11.8026 deep) and is Ø6.
TEST(DelikBulTest, MatkapUcluKorDelikUcunaKadar) {
  using namespace geometri;
  const auto tasi = [](BrepGovde g, Vec3<double> v) {
    DonusumBilesen t;
    t.konum = v;
    return donustur(g, t);
  };
  const double uc = 3 / std::tan(59 * 3.14159265358979323846 / 180);
  const BrepGovde kesici =
      birlestir(tasi(silindirOlustur(3, 20), {0, 0, -15}), tasi(koniOlustur(3, uc), {0, 0, -5 + uc / 2}));
  const BrepGovde g = cikar(kutuOlustur(40, 40, 30), kesici);
  ASSERT_TRUE(g.gecerli());
  int duvarlar = 0;
  for (int y = 1; y <= g.altSekilSayisi(TopAbs_FACE); ++y) {
    YuzBilgisi b;
    if (!g.yuzBilgisi(y, b) || !(b.silindir || b.koni)) continue;
    ++duvarlar;
    DelikGeometrisi d;
    std::string neden;
    ASSERT_TRUE(delikBul(g, DonusumBilesen{}, y, {0, 0, -1}, nullptr, d, neden)) << y << ": " << neden;
    EXPECT_NEAR((d.ust - Vec3<double>{0, 0, -15}).uzunluk(), 0, 1e-6) << y;
    EXPECT_NEAR(d.derinlik, 10 + uc, 1e-6) << y;
    EXPECT_NEAR(d.cap, 6, 1e-6) << y;
  }
  EXPECT_EQ(duvarlar, 2);
}

// A blind hole seen from the side it does not open to is refused, whether its end is a drill point
// or a flat bottom; a through hole opens to both sides.
TEST(DelikBulTest, TakimaAcilmayanDelikReddedilir) {
  using namespace geometri;
  const auto tasi = [](BrepGovde g, Vec3<double> v) {
    DonusumBilesen t;
    t.konum = v;
    return donustur(g, t);
  };
  const double uc = 3 / std::tan(59 * 3.14159265358979323846 / 180);
  const BrepGovde uclu = cikar(
      kutuOlustur(40, 40, 30),
      birlestir(tasi(silindirOlustur(3, 20), {0, 0, -15}), tasi(koniOlustur(3, uc), {0, 0, -5 + uc / 2})));
  const BrepGovde parca = DelikliParca::govde();
  const struct {
    const BrepGovde* govde;
    Vec3<double> eksenNoktasi;  // local
    Vec3<double> giris;
    bool acik;
  } durumlar[] = {{&uclu, {0, 0, 0}, {0, 0, 1}, false},      {&uclu, {0, 0, 0}, {0, 0, -1}, true},
                  {&parca, {20, -12, 0}, {0, 0, -1}, false}, {&parca, {20, -12, 0}, {0, 0, 1}, true},
                  {&parca, {20, 10, 0}, {0, 0, -1}, true},   {&parca, {20, 10, 0}, {0, 0, 1}, true}};
  for (const auto& d : durumlar) {
    int sayi = 0;
    for (int y = 1; y <= d.govde->altSekilSayisi(TopAbs_FACE); ++y) {
      YuzBilgisi b;
      if (!d.govde->yuzBilgisi(y, b) || !(b.silindir || b.koni) ||
          std::hypot(b.eksenMerkezi.x - d.eksenNoktasi.x, b.eksenMerkezi.y - d.eksenNoktasi.y) > 1e-6)
        continue;
      ++sayi;
      DelikGeometrisi g;
      std::string neden;
      EXPECT_EQ(delikBul(*d.govde, DonusumBilesen{}, y, d.giris, nullptr, g, neden), d.acik)
          << d.eksenNoktasi.x << "," << d.eksenNoktasi.y << " " << d.giris.z << " " << neden;
      if (!d.acik) {
        EXPECT_NE(neden.find("açılmıyor"), std::string::npos) << neden;
      }
    }
    EXPECT_GT(sayi, 0);
  }
}

}  // namespace
}  // namespace zerka::cam::deneme

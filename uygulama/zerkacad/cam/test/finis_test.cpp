// A 3D finish on stock no roughing has touched: the job warns how deep and where, and the program
// read back and walked through a stock map of the test's own shows the same plunge the writer
// reports.
#include <cstdio>
#include <string>

#include "cam_sahne_fikstur.h"
#include "nc_okuyucu.h"
#include "stok_izgarasi.h"

namespace zerka::cam::deneme {
namespace {

class FinisTest : public CamSahneTest {
 protected:
  // A default parallel finish over the whole body at half the tool's diameter across, computed.
  const CamIslem& finisHesapla(VarlikId govde) {
    sahne.sec({govde, 0}, false);
    const uint32_t finis = cam.islemEkle(4);
    cam.geometriAta(*cam.islemBul(finis));
    cam.islemBul(finis)->yanalHatve = 0.5;
    EXPECT_TRUE(cam.hesapla(finis));
    havuzuBitir();
    return *cam.islemBul(finis);
  }
};

// An 80 x 60 x 20 box standing on Z 0 with a sphere of radius 15 centred on its top.
geometri::BrepGovde kubbeliKutu() {
  using namespace geometri;
  DonusumBilesen d;
  d.konum = {0, 0, 10};
  return birlestir(kutuOlustur(80, 60, 20), donustur(kureOlustur(15), d));
}

TEST_F(FinisTest, IslenmemisStokFinisiUyarir) {
  const VarlikId g = govdeEkle(kubbeliKutu(), {0, 0, 10});
  const uint32_t po = cam.parcaOpEkle();  // stock -41..41 x -31..31 x -1..36
  Vec3<double> a, b;
  ASSERT_TRUE(cam.stokKutusu(*cam.parcaOpBul(po), a, b));
  EXPECT_NEAR(b.z, 36, 1e-6);
  const CamIslem& i = finisHesapla(g);
  ASSERT_FALSE(i.yol.bos());
  // The job says so: how deep at most, and where.
  double derin = 0, x = 0, y = 0, z = 0;
  const size_t yer = i.mesaj.find("en derin ");
  ASSERT_NE(yer, std::string::npos) << i.mesaj;
  ASSERT_EQ(std::sscanf(i.mesaj.c_str() + yer, "en derin %lf mm (X%lf Y%lf Z%lf)", &derin, &x, &y, &z), 4)
      << i.mesaj;

  // Read back and walked through the test's own map: the finish's first feed goes that deep.
  NcDenetimi denetim;
  const NcOkumasi oku = ncOku(cam.gkodMetni(&denetim));
  ASSERT_TRUE(oku.hatalar.empty());
  Izgara stok(a, b);
  double enDerin = 0;
  for (const NcHamlesi& h : oku.hamleler) {
    if (!h.hizli) enDerin = std::max(enDerin, stok.derinlik(h.b, 3, true));
    stok.kes(h.a, h.b, 3, true);
  }
  EXPECT_GT(enDerin, 15);
  EXPECT_NEAR(derin, enDerin, 0.5);
  // The writer reports the plunge into the stock.
  ASSERT_FALSE(denetim.dalmalar.empty());
  EXPECT_GT(denetim.dalmalar.front().derinlik, 15);
}

// A 60 x 60 x 10 plate on Z 0 with a hemisphere of radius 20 on its middle: the plate covers the
// whole area of the raster.
geometri::BrepGovde kubbeliPlaka() {
  using namespace geometri;
  DonusumBilesen d;
  d.konum = {0, 0, 5};
  return birlestir(kutuOlustur(60, 60, 10), donustur(kureOlustur(20), d));
}

// Over a plate that covers the area the parallel raster is one cut: in by rapid, one plunge, its
// rows linked along the surface, out by rapid.
TEST_F(FinisTest, RasterTekKesimdir) {
  const VarlikId g = govdeEkle(kubbeliPlaka(), {0, 0, 5});
  const CamIslem& i = finisHesapla(g);
  ASSERT_GT(i.yol.hamleler.size(), 100u);
  int hizliGecis = 0, dalma = 0;
  for (size_t k = 0; k < i.yol.hamleler.size(); ++k) {
    const Hamle& h = i.yol.hamleler[k];
    if (h.tip == 0 && (k == 0 || i.yol.hamleler[k - 1].tip != 0)) ++hizliGecis;
    if (h.tip == 2) ++dalma;
  }
  EXPECT_EQ(hizliGecis, 2);
  EXPECT_EQ(dalma, 1);
  // The plunge starts 1 mm over the highest point of the pass, not at the safe height.
  double ust = -1e300;
  for (const Hamle& h : i.yol.hamleler)
    if (h.tip != 0) ust = std::max(ust, h.konum.z);
  for (size_t k = 1; k < i.yol.hamleler.size(); ++k)
    if (i.yol.hamleler[k].tip == 2) {
      EXPECT_NEAR(i.yol.hamleler[k - 1].konum.z, ust + 1, 1e-9);
    }
}

// The links of the finish over the box with the dome keep the ball clear of the part: no feed move
// brings the ball's centre nearer the part than its radius, but for the 0.05 mm by which the
// triangulated sphere the cutter follows lies inside the true one.
TEST_F(FinisTest, BaglantilarParcayaDegmez) {
  const VarlikId g = govdeEkle(kubbeliKutu(), {0, 0, 10});
  cam.parcaOpEkle();
  const CamIslem& i = finisHesapla(g);
  ASSERT_FALSE(i.yol.bos());
  // Distance from a point to the box X-40..40 Y-30..30 Z0..20 joined with the sphere R15 at Z20.
  const auto mesafe = [](Vec3<double> p) {
    const double dx = std::max(std::fabs(p.x) - 40, 0.0), dy = std::max(std::fabs(p.y) - 30, 0.0);
    const double dz = std::max({p.z - 20, -p.z, 0.0});
    const double kutu = std::sqrt(dx * dx + dy * dy + dz * dz);
    return std::min(kutu, (p - Vec3<double>{0, 0, 20}).uzunluk() - 15);
  };
  double enYakin = 1e300;
  const std::vector<Hamle>& h = i.yol.hamleler;
  for (size_t k = 1; k < h.size(); ++k) {
    if (h[k].tip == 0) continue;
    for (int j = 0; j <= 10; ++j) {
      const Vec3<double> p = h[k - 1].konum + (h[k].konum - h[k - 1].konum) * (j / 10.0);
      enYakin = std::min(enYakin, mesafe(p + Vec3<double>{0, 0, 3}));
    }
  }
  EXPECT_GT(enYakin, 3 - 0.05);
}

// A 3D roughing starts at the stock's top, which stands 1 mm over the part's by default: its
// first level and rapids clear the stock. A finish keeps the part's top.
TEST_F(FinisTest, KabaStokUstundenBaslar) {
  const VarlikId g = govdeEkle(kubbeliKutu(), {0, 0, 10});
  cam.parcaOpEkle();
  for (uint8_t tip : {3, 5, 4}) {
    sahne.sec({g, 0}, false);
    const uint32_t k = cam.islemEkle(tip);
    cam.geometriAta(*cam.islemBul(k));
    EXPECT_NEAR(cam.islemBul(k)->ustZ, tip == 4 ? 35 : 36, 1e-6) << int(tip);
  }
}

}  // namespace
}  // namespace zerka::cam::deneme

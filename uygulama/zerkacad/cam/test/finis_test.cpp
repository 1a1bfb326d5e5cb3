// A 3D finish on stock no roughing has touched: the job warns how deep and where, and the program
// read back and walked through a stock map of the test's own shows the same plunge the writer
// reports.
#include <cmath>
#include <cstdio>
#include <cstdlib>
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
  // The job says so: how deep its first plunge goes, and where.
  double derin = 0, x = 0, y = 0, z = 0;
  const size_t yer = i.mesaj.find("ilk ");
  ASSERT_NE(yer, std::string::npos) << i.mesaj;
  ASSERT_EQ(std::sscanf(i.mesaj.c_str() + yer, "ilk %lf mm (X%lf Y%lf Z%lf)", &derin, &x, &y, &z), 4)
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

// The same finish in a set-up whose frame stands at a corner of the stock: the job quotes the
// figure the NC writer gives for the same plunge, the depth and the place in the set-up's frame.
TEST_F(FinisTest, IslenmemisStokUyarisiYaziciylaAyniRakamiKurulumCercevesindeVerir) {
  const VarlikId g = govdeEkle(kubbeliKutu(), {0, 0, 10});
  const uint32_t po = cam.parcaOpEkle();
  cam.parcaOpBul(po)->orijin = {-41, -31, -1};
  const CamIslem& i = finisHesapla(g);
  ASSERT_FALSE(i.yol.bos());
  double derin = 0, x = 0, y = 0, z = 0;
  int hamle = 0;
  const size_t yer = i.mesaj.find(": ");
  ASSERT_NE(yer, std::string::npos) << i.mesaj;
  ASSERT_EQ(std::sscanf(i.mesaj.c_str() + yer, ": %d hamle, ilk %lf mm (X%lf Y%lf Z%lf)", &hamle, &derin, &x,
                        &y, &z),
            5)
      << i.mesaj;
  NcDenetimi denetim;
  cam.gkodMetni(&denetim);
  ASSERT_FALSE(denetim.dalmalar.empty());
  const DalmaIhlali& d = denetim.dalmalar.front();
  EXPECT_NEAR(derin, d.derinlik, 1e-3) << i.mesaj << " · " << ncDenetimMetni(denetim);
  EXPECT_NEAR(x, d.konum.x, 1e-3) << i.mesaj << " · " << ncDenetimMetni(denetim);
  EXPECT_NEAR(y, d.konum.y, 1e-3) << i.mesaj << " · " << ncDenetimMetni(denetim);
  EXPECT_NEAR(z, d.konum.z, 1e-3) << i.mesaj << " · " << ncDenetimMetni(denetim);
  EXPECT_GE(hamle, int(denetim.dalmalar.size()));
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

// An 80 x 60 x 20 block with a 40 x 30 pocket 10 deep and a Ø12 hole through the pocket's floor:
// roughed by a waterline roughing, then finished in rows along X. A row over the pocket loses the
// part at the hole and takes it up again beyond it, on the floor 10 below the top: it comes down by
// rapid to 1 mm over what the roughing left under the tool and feeds only from there, the program
// read back and walked through a stock map of the test's own.
TEST_F(FinisTest, AcikCepSatirlariKalanStogaHizliIner) {
  using namespace geometri;
  DonusumBilesen d;
  d.konum = {0, 0, 10};
  const VarlikId g = govdeEkle(
      cikar(cikar(kutuOlustur(80, 60, 20), donustur(kutuOlustur(40, 30, 20), d)), silindirOlustur(6, 40)),
      {0, 0, 10});
  const uint32_t po = cam.parcaOpEkle();
  Vec3<double> a, b;
  ASSERT_TRUE(cam.stokKutusu(*cam.parcaOpBul(po), a, b));
  sahne.sec({g, 0}, false);
  const uint32_t kaba = cam.islemEkle(3);
  cam.geometriAta(*cam.islemBul(kaba));
  ASSERT_TRUE(cam.hesapla(kaba));
  havuzuBitir();
  ASSERT_FALSE(cam.islemBul(kaba)->yol.bos()) << cam.islemBul(kaba)->mesaj;
  const CamIslem& f = finisHesapla(g);
  ASSERT_FALSE(f.yol.bos()) << f.mesaj;
  const Takim& kt = *cam.takimBul(int32_t(cam.islemBul(kaba)->takimNo));
  const Takim& ft = *cam.takimBul(int32_t(f.takimNo));

  NcDenetimi denetim;
  const NcOkumasi oku = ncOku(cam.gkodMetni(&denetim));
  ASSERT_TRUE(oku.hatalar.empty()) << oku.hatalar.front();
  EXPECT_TRUE(denetim.carpmalar.empty()) << ncDenetimMetni(denetim);
  Izgara kalan(a, b);
  // The finish's section: the lines after the second heading.
  const std::string nc = cam.gkodMetni();
  const size_t baslik = nc.find("(=== ", nc.find("(=== ") + 1);
  ASSERT_NE(baslik, std::string::npos) << nc.substr(0, 400);
  const int finisSatiri = std::atoi(nc.c_str() + nc.find('N', baslik) + 1);
  int girisler = 0, yuvada = 0;
  const std::vector<NcHamlesi>& h = oku.hamleler;
  for (size_t n = 0; n < h.size(); ++n) {
    const bool finis = h[n].satir > finisSatiri;
    const double r = (finis ? ft.cap : kt.cap) / 2;
    const bool kure = (finis ? ft.tip : kt.tip) == 1;
    if (finis && h[n].hizli && n + 1 < h.size() && !h[n + 1].hizli && h[n].b.z < h[n].a.z - 1e-9 &&
        std::hypot(h[n].b.x - h[n].a.x, h[n].b.y - h[n].a.y) < 1e-9 && h[n + 1].b.z < h[n + 1].a.z - 1e-9) {
      ++girisler;
      // The material's top under the ball where the rapid ends, from 5 mm below it.
      const Vec3<double> alt{h[n].b.x, h[n].b.y, h[n].b.z - 5};
      const double tepe = std::max(alt.z + kalan.derinlik(alt, r, kure), h[n + 1].b.z);
      EXPECT_GE(h[n].b.z - tepe, 1.0 - 0.05) << "N" << h[n].satir;
      // No more than 1.5 mm of air above that: the job's map takes the tools 0.15 mm thinner, which
      // at a ball's rim (rows resuming on the hole's edge) keeps up to a millimetre more material.
      EXPECT_LE(h[n].b.z - tepe, 1.0 + 1.5) << "N" << h[n].satir;
      if (h[n + 1].b.z < 15) ++yuvada;
    }
    if (!h[n].hizli) kalan.kes(h[n].a, h[n].b, r, kure);
  }
  EXPECT_GE(yuvada, 2);
  EXPECT_GT(girisler, yuvada);
}

}  // namespace
}  // namespace zerka::cam::deneme

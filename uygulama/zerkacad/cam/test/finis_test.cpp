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

using FinisTest = CamSahneTest;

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
  sahne.sec({g, 0}, false);
  const uint32_t finis = cam.islemEkle(4);
  cam.geometriAta(*cam.islemBul(finis));
  cam.islemBul(finis)->yanalHatve = 0.5;
  ASSERT_TRUE(cam.hesapla(finis));
  havuzuBitir();
  const CamIslem& i = *cam.islemBul(finis);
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

}  // namespace
}  // namespace zerka::cam::deneme

// A profile picked on a face starts on the safe side: the tool runs on the side away from the
// material (outside an outer contour, inside an opening) down to where the contour's wall ends,
// never over the contour into the part nor below the part by an arbitrary depth. A cut that goes
// below the stock's bottom is warned about where the record's state shows, for an operation and
// for an işlem.
#include <string>

#include "delikli_parca.h"
#include "zerka/cam/cam_secim.h"

namespace zerka::cam::deneme {
namespace {

class ProfilVarsayilanTest : public CamSahneTest {
 protected:
  // A profile operation (in a default set-up) picked on the body's face facing up at world z.
  CamOperasyon& profilSec(VarlikId g, double z) {
    const uint32_t op = cam.opEkle(2);
    const int yuz = yukariYuzBul(g, z);
    EXPECT_NE(yuz, 0) << z;
    CamSecimSistemi& secim = cam.secimSistemi();
    secim.secimBaslat(*cam.opBul(op), 1, {});
    secim.tiklamaIsle({g, yuz}, 1, nullptr);
    return *cam.opBul(op);
  }
};

// A 60 x 40 x 20 block with a 40 x 20 x 10 boss on its top, standing on Z0.
geometri::BrepGovde omuzluBlok() {
  using namespace geometri;
  DonusumBilesen t;
  t.konum = {0, 0, 15};
  return birlestir(kutuOlustur(60, 40, 20), donustur(kutuOlustur(40, 20, 10), t));
}

TEST_F(ProfilVarsayilanTest, DisKonturDisaridanTabaninaAciklikIcerden) {
  const VarlikId delikli =
      govdeEkle(DelikliParca::govde(), {DelikliParca::kX, DelikliParca::kY, DelikliParca::kZ});
  const VarlikId omuzlu = govdeEkle(omuzluBlok(), {200, 0, 10});
  cam.parcaOpEkle();
  const struct {
    VarlikId govde;
    double yuz;
    uint8_t taraf;  // 0 inside, 1 outside
    double ust, alt;
  } durumlar[] = {
      {delikli, 30, 1, 30, 0},   // the part's top: outside, down to its bottom
      {delikli, 22, 0, 31, 22},  // the pocket's floor: inside, from the stock's top to the floor
      {omuzlu, 30, 1, 30, 20},   // the boss's top: outside, down to the shoulder
      {omuzlu, 20, 1, 20, 0},    // the shoulder: outside, down to the block's bottom
  };
  for (const auto& d : durumlar) {
    const CamOperasyon& op = profilSec(d.govde, d.yuz);
    EXPECT_EQ(int(op.strateji.takimTarafi), int(d.taraf)) << d.yuz;
    EXPECT_NEAR(op.geometri.ustZ, d.ust, 1e-6) << d.yuz;
    EXPECT_NEAR(op.geometri.altZ, d.alt, 1e-6) << d.yuz;
  }
  // A profile işlem takes the same sides ("Dışından" 0, "İçinden" 1) and bottoms; an opening's top
  // is the part's.
  const struct {
    VarlikId govde;
    double yuz;
    uint8_t yon;
    double ust, alt;
  } islemler[] = {{delikli, 30, 0, 30, 0}, {delikli, 22, 1, 30, 22}, {omuzlu, 30, 0, 30, 20}};
  for (const auto& d : islemler) {
    sahne.sec({d.govde, yukariYuzBul(d.govde, d.yuz)}, false);
    CamIslem& i = *cam.islemBul(cam.islemEkle(0));
    cam.geometriAta(i);
    EXPECT_EQ(int(i.ofsetYonu), int(d.yon)) << d.yuz;
    EXPECT_NEAR(i.ustZ, d.ust, 1e-6) << d.yuz;
    EXPECT_NEAR(i.altZ, d.alt, 1e-6) << d.yuz;
  }
}

TEST_F(ProfilVarsayilanTest, StogunAltinaInenKesimUyarilir) {
  const VarlikId g = govdeEkle(DelikliParca::govde(), {DelikliParca::kX, DelikliParca::kY, DelikliParca::kZ});
  cam.parcaOpEkle();  // the stock's bottom at Z-1
  // The operation: to the part's bottom, nothing to say; 4 mm lower, 3 mm below the stock.
  CamOperasyon& op = profilSec(g, 30);
  const uint32_t opId = op.kimlik;
  op.strateji.kesimDerinligi = 2;
  op.takimId = 1;  // Ø10 end mill
  for (double alt : {0.0, -4.0}) {
    cam.opBul(opId)->geometri.altZ = alt;
    ASSERT_TRUE(cam.opHesapla(opId)) << cam.opBul(opId)->mesaj;
    havuzuBitir();
    const CamOperasyon& o = *cam.opBul(opId);
    ASSERT_TRUE(o.yolGecerli) << o.mesaj;
    EXPECT_EQ(o.mesaj, alt < 0 ? "Kesim stoğun tabanının 3.000 mm altına iner (tabla / bağlama)" : "") << alt;
  }
  // The işlem: its default bottom, the part's, stays in the stock; 3 lower it does not.
  sahne.sec({g, yukariYuzBul(g, 30)}, false);
  const uint32_t k = cam.islemEkle(0);
  cam.geometriAta(*cam.islemBul(k));
  EXPECT_NEAR(cam.islemBul(k)->altZ, 0, 1e-6);
  for (double alt : {0.0, -3.0}) {
    cam.islemBul(k)->altZ = alt;
    ASSERT_TRUE(cam.hesapla(k));
    havuzuBitir();
    const CamIslem& i = *cam.islemBul(k);
    ASSERT_FALSE(i.yol.bos()) << i.mesaj;
    EXPECT_EQ(i.mesaj, alt < -1 ? "Kesim stoğun tabanının 2.000 mm altına iner (tabla / bağlama)" : "")
        << alt;
  }
}

}  // namespace
}  // namespace zerka::cam::deneme

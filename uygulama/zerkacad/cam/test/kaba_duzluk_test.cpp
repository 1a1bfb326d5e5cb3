// A waterline roughing takes a level at every flat within its range that its steps miss: a boss
// whose top lies between two levels is faced to the allowance, not left with the material between
// its top and the level above. The program is read back and walked through a height map of the
// test's own.
#include <cmath>

#include "cam_sahne_fikstur.h"
#include "nc_okuyucu.h"
#include "stok_izgarasi.h"

namespace zerka::cam::deneme {
namespace {

class KabaDuzlukTest : public CamSahneTest {};

// A 60 x 60 x 20 block on Z 0 with a boss Ø24 up to Z 29: the stock's top at 30 and 2 mm steps
// put levels at 28 and 30, none at the boss's top.
TEST_F(KabaDuzlukTest, CikintininUstuPayaKadarAlinir) {
  using namespace geometri;
  DonusumBilesen d;
  d.konum = {0, 0, 14.5};
  const VarlikId g =
      govdeEkle(birlestir(kutuOlustur(60, 60, 20), donustur(silindirOlustur(12, 9), d)), {0, 0, 10});
  const uint32_t po = cam.parcaOpEkle();
  Vec3<double> a, b;
  ASSERT_TRUE(cam.stokKutusu(*cam.parcaOpBul(po), a, b));
  ASSERT_NEAR(b.z, 30, 1e-9);
  for (const double pay : {0.0, 0.5}) {
    SCOPED_TRACE(testing::Message() << "pay " << pay);
    sahne.sec({g, 0}, false);
    const uint32_t k = cam.islemEkle(3);
    cam.geometriAta(*cam.islemBul(k));
    cam.islemBul(k)->yuzeyPayi = pay;
    cam.islemBul(k)->zHatvesi = 2;
    ASSERT_TRUE(cam.hesapla(k));
    havuzuBitir();
    const CamIslem& i = *cam.islemBul(k);
    ASSERT_FALSE(i.yol.bos()) << i.mesaj;
    const Takim& t = *cam.takimBul(int32_t(i.takimNo));
    Izgara stok(a, b);
    const NcOkumasi oku = ncOku(cam.gkodMetni());
    ASSERT_TRUE(oku.hatalar.empty()) << oku.hatalar.front();
    for (const NcHamlesi& h : oku.hamleler)
      if (!h.hizli) stok.kes(h.a, h.b, t.cap / 2, t.tip == 1);
    // The boss's top to the allowance (a micrometre over it), the block's top beside it likewise.
    for (const Vec2<double> p : {Vec2<double>{0, 0}, Vec2<double>{5, -5}, Vec2<double>{-8, 3}}) {
      EXPECT_LE(stok.tepe(p.x, p.y), 29 + pay + 0.002) << p.x << " " << p.y;
      EXPECT_GE(stok.tepe(p.x, p.y), 29 + pay - 1e-9) << p.x << " " << p.y;
    }
    EXPECT_LE(stok.tepe(25, 25), 20 + pay + 0.002);
    cam.islemSil(k);
  }
}

// A Ø12 hole through a 60 x 60 x 20 block, roughed with the Ø10 end mill: the tool's centre would
// have a millimetre to move in, so the roughing leaves the hole to a tool of its size and makes no
// move in it; a Ø20 hole beside it, with room to spare, is roughed.
TEST_F(KabaDuzlukTest, TakiminSigmadigiBoslukAtlanir) {
  using namespace geometri;
  DonusumBilesen sol, sag;
  sol.konum = {-15, 0, 0};
  sag.konum = {15, 0, 0};
  const VarlikId g = govdeEkle(cikar(cikar(kutuOlustur(60, 60, 20), donustur(silindirOlustur(6, 40), sol)),
                                     donustur(silindirOlustur(10, 40), sag)),
                               {0, 0, 10});
  cam.parcaOpEkle();
  sahne.sec({g, 0}, false);
  const uint32_t k = cam.islemEkle(3);
  cam.geometriAta(*cam.islemBul(k));
  cam.islemBul(k)->takimNo = 1;
  ASSERT_TRUE(cam.hesapla(k));
  havuzuBitir();
  const CamIslem& i = *cam.islemBul(k);
  ASSERT_FALSE(i.yol.bos()) << i.mesaj;
  // Feed moves whose end lies inside either hole below the block's top.
  int darda = 0, genisde = 0;
  for (const Hamle& h : i.yol.hamleler) {
    if (h.tip == 0 || h.konum.z > 19.9) continue;
    if (std::hypot(h.konum.x + 15, h.konum.y) < 6) ++darda;
    if (std::hypot(h.konum.x - 15, h.konum.y) < 10) ++genisde;
  }
  EXPECT_EQ(darda, 0);
  EXPECT_GT(genisde, 0);
  // The person is told what was left.
  EXPECT_NE(i.mesaj.find("kaba işlenmedi"), std::string::npos) << i.mesaj;
}

}  // namespace
}  // namespace zerka::cam::deneme

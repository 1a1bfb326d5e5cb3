// Islands of a pocket picked on its floor: an inner loop of the floor is an island only where
// material stands above it (a boss); a through hole, a blind hole or a recess going down from the
// floor is cut over like the floor. The pocket's program is read back and walked through a stock
// map of the test's own: nothing stands above the floor but the boss.
#include <string>

#include "cam_sahne_fikstur.h"
#include "nc_okuyucu.h"
#include "stok_izgarasi.h"
#include "zerka/cam/cam_secim.h"

namespace zerka::cam::deneme {
namespace {

using AdaTest = CamSahneTest;

enum class Taban { DelikGecer, DelikKor, Cikinti };

// A 60 x 40 x 20 block standing on Z 0 with a 30 x 20 pocket 8 deep (floor at Z 12), and in the
// floor's middle a Ø6 through hole, a Ø6 hole 8 deep, or a Ø8 boss 5 tall.
geometri::BrepGovde blok(Taban t) {
  using namespace geometri;
  const auto tasi = [](BrepGovde g, Vec3<double> v) {
    DonusumBilesen d;
    d.konum = v;
    return donustur(g, d);
  };
  BrepGovde g = cikar(kutuOlustur(60, 40, 20), tasi(kutuOlustur(30, 20, 8), {0, 0, 6}));
  switch (t) {
    case Taban::DelikGecer:
      return cikar(g, silindirOlustur(3, 40));
    case Taban::DelikKor:
      return cikar(g, tasi(silindirOlustur(3, 10), {0, 0, -1}));
    case Taban::Cikinti:
      return birlestir(g, tasi(silindirOlustur(4, 6), {0, 0, 4}));
  }
  return g;
}

TEST_F(AdaTest, TabandakiDeliklerAdaDegilCikintiAda) {
  struct Durum {
    Taban taban;
    size_t adalar;
  };
  for (const Durum& durum :
       {Durum{Taban::DelikGecer, 0}, Durum{Taban::DelikKor, 0}, Durum{Taban::Cikinti, 1}}) {
    SCOPED_TRACE(int(durum.taban));
    const VarlikId g = govdeEkle(blok(durum.taban), {0, 0, 10});
    const uint32_t po = cam.parcaOpEkle();
    const uint32_t cep = cam.opEkle(1);
    cam.opBul(cep)->takimId = 2;  // 6 mm end mill
    const int taban = yukariYuzBul(g, 12);
    ASSERT_NE(taban, 0);
    CamSecimSistemi& secim = cam.secimSistemi();
    secim.secimBaslat(*cam.opBul(cep), 1, {});
    secim.tiklamaIsle({g, taban}, 1, nullptr);
    const OperasyonGeometrisi& geo = cam.opBul(cep)->geometri;
    ASSERT_EQ(geo.konturlar.size(), 1u);
    EXPECT_EQ(geo.adalar.size(), durum.adalar);
    EXPECT_NEAR(geo.altZ, 12, 1e-6);

    ASSERT_TRUE(cam.opHesapla(cep));
    havuzuBitir();
    ASSERT_TRUE(cam.opBul(cep)->yolGecerli) << cam.opBul(cep)->mesaj;
    NcDenetimi denetim;
    const NcOkumasi oku = ncOku(cam.gkodMetni(&denetim));
    ASSERT_TRUE(oku.hatalar.empty()) << oku.hatalar.front();
    // The set-up's frame is the world's; its stock the block's box and 1 mm around it.
    Izgara stok({-31, -21, -1}, {31, 21, 21});
    for (const NcHamlesi& h : oku.hamleler) stok.kes(h.a, h.b, 3, false);
    // Inside the pocket, away from its walls and corners (which the tool's radius cannot reach):
    // the floor, except on the boss.
    int ayakta = 0;
    for (double x = -11.9; x < 12; x += 0.25)
      for (double y = -6.9; y < 7; y += 0.25) {
        const double r = std::hypot(x, y);
        if (durum.taban == Taban::Cikinti && r < 4.5) continue;
        if (stok.tepe(x, y) > 12 + 0.3) ++ayakta;
      }
    EXPECT_EQ(ayakta, 0);
    if (durum.taban == Taban::Cikinti) {
      EXPECT_GE(stok.tepe(0, 0), 17);  // the boss stands
    }
    sahne.sil(g);
    cam.parcaOpSil(po);
    cam.opSil(cep);
  }
}

}  // namespace
}  // namespace zerka::cam::deneme

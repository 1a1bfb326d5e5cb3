// A 3D roughing enters its rings from above as a machinist runs them: by rapid down to 1 mm over
// the material standing under the tool there (or over the level, in the clear), then at feed. The
// program read back and walked through a stock map of the test's own shows every entry so, no
// rapid meets material, and what the roughing leaves standing.
#include <memory>

#include "cam_sahne_fikstur.h"
#include "nc_okuyucu.h"
#include "stok_izgarasi.h"

namespace zerka::cam::deneme {
namespace {

class KabaGirisTest : public CamSahneTest {
 protected:
  // A default roughing (`tip`: 3 waterline, 5 rest) of the body standing on Z0 in a default set-up,
  // its program read back and walked through the set-up's stock. Every entry (a rapid straight
  // down, and the feed straight down after it) stops at least 1 mm over the material under the
  // tool. With `katmanlarAcik` (every level clears the ground the next one enters on) it stops no
  // more than 1 mm over it (or over the level, where the tool comes down in the clear), its feed is
  // at most 1 mm plus the step-down and no plunge goes deeper than a step. The stock walked to the
  // program's end is kept in `kalan`.
  void denetle(geometri::BrepGovde govde, bool katmanlarAcik, uint8_t tip = 3) {
    const VarlikId g = govdeEkle(std::move(govde), {0, 0, 10});
    const uint32_t po = cam.parcaOpEkle();
    Vec3<double> a, b;
    ASSERT_TRUE(cam.stokKutusu(*cam.parcaOpBul(po), a, b));
    sahne.sec({g, 0}, false);
    const uint32_t k = cam.islemEkle(tip);
    cam.geometriAta(*cam.islemBul(k));
    ASSERT_TRUE(cam.hesapla(k));
    havuzuBitir();
    const CamIslem& i = *cam.islemBul(k);
    ASSERT_FALSE(i.yol.bos()) << i.mesaj;
    const Takim* t = cam.takimBul(int32_t(i.takimNo));
    ASSERT_NE(t, nullptr);
    const double r = t->cap / 2, adim = i.zHatvesi;
    const bool kure = t->tip == 1;

    NcDenetimi denetim;
    const NcOkumasi oku = ncOku(cam.gkodMetni(&denetim));
    ASSERT_TRUE(oku.hatalar.empty());
    EXPECT_TRUE(denetim.carpmalar.empty()) << ncDenetimMetni(denetim);
    if (katmanlarAcik) {
      EXPECT_TRUE(denetim.dalmalar.empty()) << ncDenetimMetni(denetim);
    }

    // The test's map takes a tool 0.3 mm thinner, so that the edge of a cut in one map and not in
    // the other is no material.
    Izgara stok(a, b);
    const double ri = r - 0.3;
    int girisler = 0;
    double enDerinHizli = 0;
    const std::vector<NcHamlesi>& h = oku.hamleler;
    for (size_t n = 0; n < h.size(); ++n) {
      if (h[n].hizli) {
        for (int s = 0; s <= 20; ++s)
          enDerinHizli =
              std::max(enDerinHizli, stok.derinlik(h[n].a + (h[n].b - h[n].a) * (s / 20.0), ri, kure));
        // An entry: a rapid straight down, then a feed going down (straight, or a ramp).
        const bool asagi =
            h[n].b.z < h[n].a.z - 1e-9 && std::hypot(h[n].b.x - h[n].a.x, h[n].b.y - h[n].a.y) < 1e-9;
        if (asagi && n + 1 < h.size() && !h[n + 1].hizli && h[n + 1].b.z < h[n + 1].a.z - 1e-9) {
          ++girisler;
          // The material's top under the tool, from 5 mm below the rapid's end: under the thinner
          // tool, and under the whole one.
          const Vec3<double> alt{h[n].b.x, h[n].b.y, h[n].b.z - 5};
          const double tepe = alt.z + stok.derinlik(alt, ri, kure),
                       tepeDis = alt.z + stok.derinlik(alt, r, kure);
          EXPECT_GE(h[n].b.z - tepe, 1.0 - 0.05) << "N" << h[n].satir;
          if (katmanlarAcik) {
            EXPECT_LE(h[n].b.z - std::max(tepeDis, h[n + 1].b.z), 1.0 + 0.05) << "N" << h[n].satir;
            EXPECT_LE(h[n].b.z - h[n + 1].b.z, 1.0 + adim + 1e-6) << "N" << h[n].satir;
          }
        }
      }
      if (!h[n].hizli) stok.kes(h[n].a, h[n].b, r, kure);
    }
    EXPECT_GT(girisler, 10);
    EXPECT_LT(enDerinHizli, 0.05);
    kalan = std::make_unique<Izgara>(stok);
    islem = i;
  }

  std::unique_ptr<Izgara> kalan;
  CamIslem islem;
};

// An 80 x 60 x 20 box (centred) with a round pocket R15 10 deep in its top.
geometri::BrepGovde cepliKutu() {
  using namespace geometri;
  DonusumBilesen d;
  d.konum = {0, 0, 10};
  return cikar(kutuOlustur(80, 60, 20), donustur(silindirOlustur(15, 20), d));
}

// The same box with a sphere R15 centred on its top: going down, the dome's rings step out onto
// stock no level above has cut.
geometri::BrepGovde kubbeliKutu() {
  using namespace geometri;
  DonusumBilesen d;
  d.konum = {0, 0, 10};
  return birlestir(kutuOlustur(80, 60, 20), donustur(kureOlustur(15), d));
}

TEST_F(KabaGirisTest, CepliKutununHerKatiStokUstundenGirer) { denetle(cepliKutu(), true); }

// Every level of the dome block opens to the outside: it is cleared from the stock's edge in to
// the dome, so each next level is entered over cleared ground, and nothing is left standing over
// the part but the allowance and the terraces of the step-down: on the box's top and round the
// dome as far as the stock reaches, and on its sides (the stock's 1 mm beyond them).
TEST_F(KabaGirisTest, KubbeliKutununStoguKenarinaKadarTemizlenir) {
  denetle(kubbeliKutu(), true);
  ASSERT_TRUE(kalan);
  // The part's top over (x, y) in the world: the dome (centre at Z20) on the box's top at Z20;
  // beside the box, its bottom at Z0, the roughing's last level.
  const auto parcaUstu = [](double x, double y) {
    if (std::abs(x) > 40 || std::abs(y) > 30) return 0.0;
    return 20.0 + std::sqrt(std::max(0.0, 225.0 - x * x - y * y));
  };
  const double sinir = islem.yuzeyPayi + islem.zHatvesi + 0.1;
  double enFazla = -1e300;
  Vec2<double> nerede{};
  for (int j = 0; j < kalan->ny; ++j)
    for (int i = 0; i < kalan->nx; ++i) {
      const double x = kalan->x0 + (i + 0.5) * kalan->h, y = kalan->y0 + (j + 0.5) * kalan->h;
      const double fazla = kalan->ust[size_t(j * kalan->nx + i)] - parcaUstu(x, y);
      if (fazla > enFazla) enFazla = fazla, nerede = {x, y};
    }
  EXPECT_LE(enFazla, sinir) << "(" << nerede.x << ", " << nerede.y << ")";
}

// The rest roughing's strips beside the walls are entered the same way.
TEST_F(KabaGirisTest, KalanKabaSeritleriStokUstundenGirer) { denetle(cepliKutu(), true, 5); }

}  // namespace
}  // namespace zerka::cam::deneme

// The casting's volumes agree with each other and with the body: the part modulus, the porosity
// ratio's part volume and the regions count the cast's own cells (centre inside), whose volume is
// the cell count times the cell volume and comes close to the body's.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "zerka/dokum/dokum_simulasyonu.h"
#include "zerka/dokum/hava_porozite.h"
#include "zerka/dokum/sonuc_alanlari.h"
#include "zerka/geometri/islemler.h"

namespace zerka::dokum {
namespace {

TEST(DokumHacimleri, KutuVeSilindirHacmiTutar) {
  const struct Durum {
    const char* ad;
    geometri::BrepGovde govde;
    double hacim;  // mm³, by hand
    uint32_t cozunurluk;
    double tolerans;  // share: the cell centres against the curved wall
    bool kutu;        // for a box the centres inside are counted by hand, axis by axis
  } durumlar[] = {
      {"kutu 30×20×10", geometri::kutuOlustur(30, 20, 10), 30.0 * 20.0 * 10.0, 30, 0.0, true},
      {"silindir r10 h20", geometri::silindirOlustur(10, 20), std::numbers::pi * 100.0 * 20.0, 60, 0.03, false},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    DokumSimulasyonu s(1);
    s.cozunurluk = d.cozunurluk;
    ASSERT_TRUE(s.kafesHazirla(d.govde));
    const VoxelKafes& k = s.kafes;
    uint32_t ic = 0, kabuk = 0;
    for (uint32_t c = 0; c < k.hucreSayisi(); ++c) {
      ic += k.iceriMi(c);
      kabuk += k.metalMi(c) && !k.iceriMi(c);
    }
    ASSERT_GT(kabuk, 0u);
    const double hucre = k.hucreBoyu * k.hucreBoyu * k.hucreBoyu;
    const ModulAnalizi m = modulHesapla(k);
    ASSERT_TRUE(m.gecerli);
    EXPECT_DOUBLE_EQ(m.hacim, ic * hucre);
    if (d.kutu) {
      // Cell centres inside the box's extent on each axis: their product is the cast's cells.
      // The box is centred on the origin.
      const struct {
        Vec3<double> min, maks;
      } b{{-15, -10, -5}, {15, 10, 5}};
      auto icSayisi = [&](double bas, double alt, double ust, uint32_t n) {
        uint32_t say = 0;
        for (uint32_t i = 0; i < n; ++i) say += bas + (i + 0.5) * k.hucreBoyu > alt && bas + (i + 0.5) * k.hucreBoyu < ust;
        return say;
      };
      const uint32_t elle = icSayisi(k.koken.x, b.min.x, b.maks.x, k.nx) * icSayisi(k.koken.y, b.min.y, b.maks.y, k.ny) *
                            icSayisi(k.koken.z, b.min.z, b.maks.z, k.nz);
      EXPECT_EQ(ic, elle);
      // Within half a cell of each face.
      const double h = k.hucreBoyu;
      EXPECT_GT(m.hacim, (30 - h) * (20 - h) * (10 - h));
      EXPECT_LT(m.hacim, (30 + h) * (20 + h) * (10 + h));
      EXPECT_LT((ic + kabuk) * hucre, (30 + 3 * h) * (20 + 3 * h) * (10 + 3 * h));
    } else {
      EXPECT_NEAR(m.hacim, d.hacim, d.tolerans * d.hacim);
    }
    // The skin cells around the surface add a layer of cells: the figure the window showed before.
    EXPECT_GT((ic + kabuk) * hucre, m.hacim + 0.5 * kabuk * hucre);

    // The porosity ratio is a share of the same volume, and its regions lie within it. The
    // Niyama values fall from the walls inwards, as a solve gives them.
    KatilasmaSonuc r;
    r.gecerli = true;
    r.niyama.assign(k.hucreSayisi(), 0.0);
    r.katilasmaZamani.assign(k.hucreSayisi(), -1.0);
    const Vec3<double> orta = k.koken + Vec3<double>{0.5 * k.nx, 0.5 * k.ny, 0.5 * k.nz} * k.hucreBoyu;
    for (uint32_t z = 0; z < k.nz; ++z)
      for (uint32_t y = 0; y < k.ny; ++y)
        for (uint32_t x = 0; x < k.nx; ++x)
          if (k.metalMi(k.indeks(x, y, z)))
            r.niyama[k.indeks(x, y, z)] = 0.05 * (k.hucreMerkezi(x, y, z) - orta).uzunluk();
    PoroziteAyar ayar;
    ayar.esik = 0.0;
    const PoroziteBolgeleri p = poroziteBolgeleriBul(s.kafes, r, nullptr, s.alasim, ayar);
    ASSERT_TRUE(p.gecerli);
    EXPECT_NEAR(p.parcaHacmi, m.hacim, 1e-9 * m.hacim);
    EXPECT_NEAR(p.ortalamaYuzde, 100.0 * p.toplamHacim / p.parcaHacmi, 1e-9);
    double bolge = 0.0, gozenek = 0.0;
    for (const PoroziteBolgesi& b : p.bolgeler) {
      bolge += b.hacim;
      gozenek += b.gozenekHacmi;
      EXPECT_NEAR(b.hacim, b.hucreSayisi * hucre, 1e-9 * b.hacim);
      EXPECT_LE(b.gozenekHacmi, b.hacim);
    }
    EXPECT_LE(bolge, p.parcaHacmi * (1.0 + 1e-12));
    EXPECT_LE(gozenek, p.toplamHacim * (1.0 + 1e-6));
  }
}

// A field's display range leaves out the outliers; its extremes say what lies beyond.
TEST(DokumHacimleri, AlanAraligiVeUclari) {
  SonucAlani a;
  a.degerler = {-1.0f, 0.128f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.1f, 1.2f, 9.0f};
  aralikHesapla(a, 0.2, 0.8);
  EXPECT_EQ(a.enKucuk, 0.128f);
  EXPECT_EQ(a.enBuyuk, 9.0f);
  EXPECT_GT(a.aralikMin, a.enKucuk);
  EXPECT_LT(a.aralikMaks, a.enBuyuk);
  EXPECT_FLOAT_EQ(a.altQuantil, 0.2f);
  EXPECT_FLOAT_EQ(a.ustQuantil, 0.8f);
}

}  // namespace
}  // namespace zerka::dokum

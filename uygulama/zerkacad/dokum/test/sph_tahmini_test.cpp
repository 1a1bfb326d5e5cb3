// The particle filling's time estimate before a run, checked by hand: the particles the inlets
// pour at the run's own particle size, the steps to its end time, and the measured cost.
#include <gtest/gtest.h>

#include <cmath>

#include "zerka/dokum/dokum_simulasyonu.h"

namespace zerka::dokum {
namespace {

TEST(SphSureTahmini, ElleHesapla) {
  DokumSimulasyonu s(1);
  DokumGiris g;
  g.kutle = 0.5;
  g.sure = 2.0;
  g.cap = 20.0;
  s.kurulum.girisler = {g};
  // 2 mm cells: automatic radius a quarter of the edge, 0.5 mm; spacing 1 mm; 0.8 mm³ a particle.
  const double V = 0.5 / 2680.0;
  const double Vp = 0.8e-9;
  const SphSureTahmini t = sphSureTahmini(s, 2.0, 1000.0, 1e-6);
  ASSERT_TRUE(t.gecerli);
  EXPECT_NEAR(t.partikul, V / Vp, 1e-6 * V / Vp);  // 233 209 particles
  EXPECT_NEAR(t.duvar, 1000.0 * 4.0, 1e-9);        // (2 mm / 1 mm)² per face
  // End time 1.5 × 2 + 0.5 s; the step is the largest one (4 ms) or the CFL limit, whichever is less.
  EXPECT_GE(t.adim, std::ceil(3.5 / 0.004));
  EXPECT_NEAR(t.saniye, 1e-6 * t.adim * ((1.0 - 0.5 * 2.0 / 3.5) * t.partikul + t.duvar), 1e-9 * t.saniye);
  // A given radius twice as large: an eighth of the particles.
  s.sph.partikulYaricapi = 1.0;
  EXPECT_NEAR(sphSureTahmini(s, 2.0, 0.0, 1e-6).partikul, t.partikul / 8.0, 1e-6 * t.partikul);
  // Nothing poured: no estimate.
  s.kurulum.girisler[0].aktif = 0;
  EXPECT_FALSE(sphSureTahmini(s, 2.0, 0.0, 1e-6).gecerli);
}

TEST(SphSureTahmini, OlculenMaliyetKullanilir) {
  SphDolumSonuc r;
  r.sphSonucu = true;
  r.adimSayisi = 1000;
  r.partikulSayisi = 40000;
  r.sinirPartikulSayisi = 10000;
  r.cozumSuresi = 100.0;
  sphAdimMaliyetiOlc(r);
  EXPECT_DOUBLE_EQ(sphAdimMaliyeti(), 100.0 / (1000.0 * 50000.0));
  // A run too small to show a large run's cost leaves the measurement as it was.
  r.adimSayisi = 10;
  r.cozumSuresi = 50.0;
  sphAdimMaliyetiOlc(r);
  EXPECT_DOUBLE_EQ(sphAdimMaliyeti(), 100.0 / (1000.0 * 50000.0));
}

}  // namespace
}  // namespace zerka::dokum

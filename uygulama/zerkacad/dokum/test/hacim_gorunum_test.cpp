/*
 * Checks the cube meshes drawn for scalar fields, filling times and solidification results,
 * together with the colour ramps and banding behind their colours. The mesh cases build a small
 * lattice, fill a field by hand and pass both to a builder, then compare cell counts, colour range
 * and extents. Some also run the mesh through agDenetle, whose closedness and volume show missing
 * or doubled faces that counts alone could hide.
 */
#include "zerka/dokum/hacim_gorunum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "kafes_fikstur.h"
#include "mesh_denetimi.h"

namespace zerka::dokum {
namespace {

using test::kafesYap;

void renkBekle(Vec3<float> r, Vec3<float> b, float tol = 1e-4f) {
  EXPECT_NEAR(r.x, b.x, tol);
  EXPECT_NEAR(r.y, b.y, tol);
  EXPECT_NEAR(r.z, b.z, tol);
}

TEST(RenkRampasi, UcDegerler) {
  renkBekle(jetRengi(0.0f), {0.0f, 0.0f, 0.5f});
  renkBekle(jetRengi(0.5f), {0.5f, 1.0f, 0.5f});
  renkBekle(jetRengi(1.0f), {0.5f, 0.0f, 0.0f});
  renkBekle(turboRengi(0.0f), {0.114f, 0.0628f, 0.2248f});
  renkBekle(infernoRengi(0.0f), {0.00021894f, 0.001651f, 0.0f});
  renkBekle(infernoRengi(1.0f), {0.97986f, 1.0f, 0.65687f}, 2e-4f);
  // Out-of-range parameters clamp; the ramp number picks the ramp.
  renkBekle(renkRampasi(0, -3.0f), jetRengi(0.0f));
  renkBekle(renkRampasi(2, 7.0f), infernoRengi(1.0f));
  // An unknown ramp number falls back to turbo.
  renkBekle(renkRampasi(9, 0.3f), turboRengi(0.3f));
  SonucGorunumAyar a;
  // Banding returns the middle of one of 15 bands. 1.0 would open a sixteenth band, so it stays in
  // the last: 14.5 / 15. 0.5 falls in band 7, whose middle is 7.5 / 15 = 0.5.
  EXPECT_FLOAT_EQ(bantla(a, 1.0f), 14.5f / 15.0f);
  EXPECT_FLOAT_EQ(bantla(a, 0.5f), 0.5f);
  a.kademeli = false;
  EXPECT_FLOAT_EQ(bantla(a, 0.37f), 0.37f);
  // An empty range gives 0 instead of dividing by zero.
  EXPECT_FLOAT_EQ(normalle(3.0f, 2.0f, 2.0f), 0.0f);
  EXPECT_FLOAT_EQ(normalle(3.0f, 2.0f, 4.0f), 0.5f);
}

TEST(HacimGorunum, KupBoyuVeOrtakYuzler) {
  // Two part cells side by side along x, 2 mm cells.
  const VoxelKafes k = kafesYap(
      4, 3, 3, 2.0, [](int x, int y, int z) { return y == 1 && z == 1 && (x == 1 || x == 2); }, false);
  const std::vector<float> alan(k.hucreSayisi(), 1.0f);
  // At full size the two cubes touch and both drop the shared face: 10 faces of 4 corners, 40.
  // Shrunk cubes stand apart and keep all 12, 48. A size of 0.1 is raised to 0.2, hence the half
  // edge of 0.2 mm and not 0.1.
  const struct {
    float kupBoyu;
    size_t kose;
    float yariKenar;
  } durumlar[] = {{1.0f, 40, 1.0f}, {0.5f, 48, 0.5f}, {0.1f, 48, 0.2f}};
  for (const auto& d : durumlar) {
    SonucGorunumAyar a;
    a.kupBoyu = d.kupBoyu;
    const GorunumAgi ag = alanKupleriKur(k, alan, a, 0.0f);
    ASSERT_TRUE(ag.gecerli);
    EXPECT_EQ(ag.elemanSayisi, 2u);
    EXPECT_EQ(ag.kosesler.size(), d.kose);
    EXPECT_EQ(ag.indeksler.size(), d.kose / 4 * 6);
    const Vec3<double> c = k.hucreMerkezi(1, 1, 1);
    EXPECT_NEAR(ag.sinir.min.y, c.y - d.yariKenar, 1e-5);
    const test::AgDenetimi den = test::agDenetle(ag);
    EXPECT_TRUE(den.kapali);
    EXPECT_NEAR(den.hacim, 2 * std::pow(2.0 * d.yariKenar, 3), 1e-3);
  }
}

TEST(HacimGorunum, TekDegerAraligiKesitVeKabuk) {
  // 3×3×11 part column wrapped in skin cells on the outside of a 5×5×13 lattice.
  const VoxelKafes k = kafesYap(5, 5, 13, 1.0, [](int x, int y, int z) {
    return x >= 1 && x <= 3 && y >= 1 && y <= 3 && z >= 1 && z <= 11;
  });
  // Skin cells carry the value too, so only their cell type can keep them out of the mesh.
  std::vector<float> alan(k.hucreSayisi(), 5.0f);
  SonucGorunumAyar a;
  GorunumAgi ag = alanKupleriKur(k, alan, a, 0.0f);
  ASSERT_TRUE(ag.gecerli);
  EXPECT_EQ(ag.elemanSayisi, 3u * 3u * 11u);  // skin cells never drawn
  EXPECT_EQ(ag.renkMin, 5.0f);
  // A single-valued field has its range widened by 1, so 5 normalises to 0 and takes the middle of
  // the first band, 0.5 / 15 = 1 / 30.
  EXPECT_EQ(ag.renkMax, 6.0f);
  renkBekle(ag.kosesler[0].renk, infernoRengi(1.0f / 30.0f));
  EXPECT_NEAR(test::agDenetle(ag).hacim, 99.0, 1e-3);
  // Slice axis z at 0.5 on nz = 13: layer 6, cells above it hidden; the range still counts them.
  a.kesitEkseni = 2;
  a.kesitKonumu = 0.5f;
  EXPECT_EQ(kesitIndeksi(a, 5, 5, 11), 5);
  EXPECT_EQ(kesitIndeksi(a, 5, 5, 13), 6);
  ag = alanKupleriKur(k, alan, a, 0.0f);
  EXPECT_EQ(ag.elemanSayisi, 3u * 3u * 6u);
  // Still closed: the cut layer gets faces towards the hidden cells.
  EXPECT_TRUE(test::agDenetle(ag).kapali);
  // Axis 3 does not exist and cuts nothing; 0.999 along z lies at or above the part's top layer.
  for (const auto& [eksen, konum] : {std::pair{3, 0.5f}, std::pair{2, 0.999f}}) {
    a.kesitEkseni = eksen;
    a.kesitKonumu = konum;
    EXPECT_EQ(alanKupleriKur(k, alan, a, 0.0f).elemanSayisi, 99u);
  }
  // A threshold of 0 hides exact zeros; only boundary cells with yalnizSinir.
  a.kesitEkseni = -1;
  alan[k.indeks(2, 2, 5)] = 0.0f;
  EXPECT_EQ(alanKupleriKur(k, alan, a, 0.0f).elemanSayisi, 98u);
  a.yalnizSinir = true;
  // The column's inner 1×1×9 cells go, the zeroed one among them. Its neighbours along z stay
  // hidden, so the boundary is judged by the part's shape, not by which cells are drawn.
  EXPECT_EQ(alanKupleriKur(k, alan, a, 0.0f).elemanSayisi, 99u - 9u);
  // Wrong field length: nothing.
  EXPECT_FALSE(alanKupleriKur(k, std::vector<float>(3, 1.0f), a, 0.0f).gecerli);
}

TEST(HacimGorunum, DolumZamanKesmesiAynıAralik) {
  const VoxelKafes k = kafesYap(
      6, 3, 3, 1.0, [](int x, int y, int z) { return y == 1 && z == 1 && x >= 1 && x <= 4; }, false);
  DolumSonuc d;
  d.varisZamani.assign(k.hucreSayisi(), -1.0);
  for (int x = 1; x <= 4; ++x) d.varisZamani[k.indeks(x, 1, 1)] = (x - 1) * 0.5;
  d.gecerli = true;
  SonucGorunumAyar a;
  // A negative time limit shows every reached cell; a limit of 0 keeps only the cell reached at 0
  // s. Both take the colour range from all arrival times, so colours hold still while the time
  // moves.
  const GorunumAgi hepsi = dolumKupleriKur(k, d, a, -1.0);
  const GorunumAgi ilk = dolumKupleriKur(k, d, a, 0.0);
  EXPECT_EQ(hepsi.elemanSayisi, 4u);
  EXPECT_EQ(ilk.elemanSayisi, 1u);
  EXPECT_EQ(hepsi.renkMin, ilk.renkMin);
  EXPECT_EQ(hepsi.renkMax, ilk.renkMax);
  EXPECT_EQ(hepsi.renkMax, 1.5f);
  d.gecerli = false;
  EXPECT_FALSE(dolumKupleriKur(k, d, a, -1.0).gecerli);
}

TEST(HacimGorunum, KatilasmaTurleriVeTekHucreGenislik) {
  // One cell wide along x: cubes still get the cell edge.
  VoxelKafes k = kafesYap(
      1, 3, 3, 2.5, [](int, int y, int z) { return y == 1 && z == 1; }, false);
  KatilasmaSonuc s;
  s.gecerli = true;
  s.niyama.assign(k.hucreSayisi(), 0.0);
  s.katilasmaZamani.assign(k.hucreSayisi(), 4.0);
  SonucGorunumAyar a;
  a.tur = 1;
  EXPECT_FALSE(katilasmaKupleriKur(k, s, a).gecerli);  // no Niyama value above 0
  a.tur = 3;
  const GorunumAgi ag = katilasmaKupleriKur(k, s, a);
  ASSERT_TRUE(ag.gecerli);
  EXPECT_NEAR(ag.sinir.maks.y - ag.sinir.min.y, 2.5f, 1e-5);
  a.tur = 0;
  EXPECT_FALSE(katilasmaKupleriKur(k, s, a).gecerli);
}

}  // namespace
}  // namespace zerka::dokum

// Every cut against what the tool can reach, by one rule that the toolpath job, the NC writer and
// the simulation share: material standing up the tool's side past its cutting length refuses the
// path (and stops the program); a drill's stroke deeper than three diameters is said, with the peck
// cycle offered. The figures are checked against a walk of the program read back with the tests'
// own reader and grid.
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "cam_sahne_fikstur.h"
#include "nc_okuyucu.h"
#include "stok_izgarasi.h"
#include "zerka/cam/delik.h"
#include "zerka/cam/op_yolu.h"

namespace zerka::cam::deneme {
namespace {

const double kUc = 4.5 / std::tan(59.0 * std::numbers::pi / 180.0);  // a Ø9 118° drill's point

TEST(KesimHukmuTest, ErisimTekDarbeVeDalma) {
  // A 100 x 100 x 50 block; a Ø9 drill with a 30 mm cutting length over a cell's centre.
  Takim matkap;
  matkap.tip = 4;
  matkap.cap = 9;
  matkap.kesiciBoyu = 30;
  const HaritaTakimi t = haritaTakimi(matkap);
  EXPECT_TRUE(t.matkap);
  EXPECT_NEAR(t.uc, kUc, 1e-12);
  EXPECT_DOUBLE_EQ(tekDarbeSiniri(t), 27);
  const Vec3<double> P{50.125, 50.125, 0};
  {
    StokHaritasi s({0, 0, 0}, {100, 100, 50});
    // One stroke 43.704 deep: past the cutting length and past three diameters.
    const KesimHukmu h =
        s.kesimiDenetle(P + Vec3<double>{0, 0, 55}, P + Vec3<double>{0, 0, 50 - 43.704}, t, 0);
    EXPECT_NEAR(h.erisim, 43.704, 1e-9);
    EXPECT_NEAR(h.tekDarbe, 43.704, 1e-9);
    EXPECT_EQ(h.dalma, 0);
  }
  {
    // Pecks of 5: no stroke is deep, but the hole's wall stands up the drill's side past 30 mm
    // from the seventh peck on.
    StokHaritasi s({0, 0, 0}, {100, 100, 50});
    int asan = 0;
    double enDerinDarbe = 0;
    for (double z = 50; z > 50 - 43.704 + 1e-9;) {
      z = std::max(50 - 43.704, z - 5);
      const KesimHukmu h = s.kesimiDenetle(P + Vec3<double>{0, 0, 52}, P + Vec3<double>{0, 0, z}, t, 0);
      asan += h.erisim > 0;
      enDerinDarbe = std::max(enDerinDarbe, h.tekDarbe);
      if (h.erisim > 0) EXPECT_NEAR(h.erisim, 50 - z, 1e-9);
      s.kes(P + Vec3<double>{0, 0, 52}, P + Vec3<double>{0, 0, z}, t);
    }
    EXPECT_EQ(asan, 3);  // 35, 40 and 43.704 deep
    EXPECT_EQ(enDerinDarbe, 0);
  }
  {
    // An end mill along a wall it cut 2 mm a pass: each pass is shallow, the wall is not; the
    // last passes stand deeper than its 15 mm. A plunge past its step-down is a plunge.
    Takim freze;
    freze.cap = 10;
    freze.kesiciBoyu = 15;
    const HaritaTakimi f = haritaTakimi(freze);
    EXPECT_FALSE(f.matkap);
    StokHaritasi s({0, 0, 0}, {100, 100, 50});
    double son = 0;
    for (int k = 1; k <= 10; ++k) {
      const double z = 50 - 2 * k;
      s.kes({20, 50, z}, {20, 50, z}, f);
      const KesimHukmu h = s.kesimiDenetle({20, 50, z}, {80, 50, z}, f, 2);
      EXPECT_EQ(h.dalma, 0) << k;
      son = h.erisim;
      EXPECT_EQ(h.erisim > 0, 2 * k > 15) << k;
      s.kes({20, 50, z}, {80, 50, z}, f);
    }
    EXPECT_NEAR(son, 20, 1e-9);
    EXPECT_NEAR(s.kesimiDenetle({20, 50, 55}, {20, 50, 26}, f, 2).dalma, 4, 1e-9);
  }
}

// A plate 80 x 60 x 40 from the origin up with a Ø9 hole through at (20, 30) and a Ø9 hole 10 deep
// at (60, 30); a set-up whose frame stands on its top, its stock the plate's box and 5 mm of the
// fixture's plate under it. A drill made with
// "Yeni Takım Ekle" and turned to Ø9 keeps its cutting length of 30.
class ErisimTest : public CamSahneTest {
 protected:
  uint32_t kurulum = 0;
  int32_t matkap = 0;

  void SetUp() override {
    using namespace geometri;
    const auto tasi = [](BrepGovde g, Vec3<double> v) {
      DonusumBilesen t;
      t.konum = v;
      return donustur(g, t);
    };
    BrepGovde g = tasi(kutuOlustur(80, 60, 40), {40, 30, 20});
    g = cikar(g, tasi(silindirOlustur(4.5, 60), {20, 30, 20}));
    g = cikar(g, tasi(silindirOlustur(4.5, 10), {60, 30, 35}));
    govde = govdeEkle(std::move(g));
    kurulum = cam.parcaOpEkle();
    PartOperasyon& p = *cam.parcaOpBul(kurulum);
    p.orijin = {0, 0, 40};
    p.stok.tip = 0;
    p.stok.boyut = {80, 60, 45};
    p.stok.orijin = {0, 0, -5};
    matkap = cam.yeniTakimEkle(4);
    Takim& t = *cam.takimBul(matkap);
    t.cap = 9;
    t.ad = "Matkap Ø9";
    ASSERT_DOUBLE_EQ(t.kesiciBoyu, 30);
  }

  uint32_t delmeEkle() {
    const uint32_t k = cam.opEkle(7);
    CamOperasyon& o = *cam.opBul(k);
    o.takimId = uint32_t(matkap);
    o.geometri.noktalar = {{{20, 30, 40}, true, false, 9, 40, true},
                           {{60, 30, 40}, true, false, 9, 10, false}};
    return k;
  }
  bool hesapla(uint32_t k) {
    if (!cam.opHesapla(k)) return false;
    havuzuBitir();
    return cam.opBul(k)->yolGecerli;
  }

  // The program read back with the tests' own reader and walked through the tests' own grid: for
  // each cut, how high material stands over its tip within the drill's radius and a little beyond
  // (the largest over the program), and the deepest a plunge goes into material at once.
  void oku(double& enYuksekDuvar, double& enDerinDarbe) {
    const NcOkumasi r = ncOku(cam.gkodMetni());
    ASSERT_TRUE(r.hatalar.empty()) << r.hatalar.front();
    Izgara stok({0, 0, -45}, {80, 60, 0});
    enYuksekDuvar = enDerinDarbe = 0;
    for (const NcHamlesi& h : r.hamleler) {
      if (h.hizli) continue;
      for (int j = 0; j < stok.ny; ++j)
        for (int i = 0; i < stok.nx; ++i) {
          const double cx = stok.x0 + (i + 0.5) * stok.h, cy = stok.y0 + (j + 0.5) * stok.h;
          if (std::hypot(cx - h.b.x, cy - h.b.y) <= 4.5 + 0.3)
            enYuksekDuvar = std::max(enYuksekDuvar, stok.ust[size_t(j * stok.nx + i)] - h.b.z);
        }
      if (h.b.z < h.a.z) enDerinDarbe = std::max(enDerinDarbe, stok.derinlik(h.b, 4.5, false));
      stok.kes(h.a, h.b, 4.5, false);
    }
  }

  VarlikId govde = VARLIK_YOK;
};

TEST_F(ErisimTest, KesiciBoyundanDerinDelmeReddedilirRakamlarla) {
  const uint32_t k = delmeEkle();
  EXPECT_FALSE(hesapla(k));
  // 40 through, the drill's point and the 1 mm breakthrough: 43.704 below the top, past 30.
  EXPECT_EQ(cam.opBul(k)->mesaj,
            "Takım erişemez: T11 \"Matkap Ø9\" kesici boyu 30.000 mm, kesim 43.704 mm derin (X20.000 Y30.000 "
            "Z-43.704; 1 kesim) — daha uzun kesicili takım seçin ya da derinliği azaltın");
  EXPECT_FALSE(cam.opBul(k)->kademeliOnerisi);

  // A 50 mm drill reaches: the path stands, with the deep hole said and the peck cycle offered.
  cam.takimBul(matkap)->kesiciBoyu = 50;
  ASSERT_TRUE(hesapla(k)) << cam.opBul(k)->mesaj;
  EXPECT_EQ(cam.opBul(k)->mesaj,
            "Derin delik: 1 delik tek darbede 3×D'den (27.000 mm) derin — ilk 43.704 mm (4.9 × D) (X20.000 "
            "Y30.000 Z-43.704) — Kademeli (G83) döngüsü önerilir");
  EXPECT_TRUE(cam.opBul(k)->kademeliOnerisi);
  NcDenetimi d;
  cam.gkodMetni(&d);
  EXPECT_FALSE(d.engelVar());
  ASSERT_EQ(d.derinDelikler.size(), 1u);
  EXPECT_NEAR(d.derinDelikler[0].derinlik, 40 + kUc + 1, 1e-9);
  EXPECT_NE(ncDenetimMetni(d).find("1 delik tek darbede 3×D'den derin — ilk: \"Delme.1\" N"),
            std::string::npos)
      << ncDenetimMetni(d);
  double duvar, darbe;
  oku(duvar, darbe);
  EXPECT_NEAR(duvar, 40 + kUc + 1, 1e-3);
  EXPECT_NEAR(darbe, 40 + kUc + 1, 1e-3);

  // The tool's length shortened after the path was made: the writer refuses the program, with the
  // cut, its line and the figures.
  cam.takimBul(matkap)->kesiciBoyu = 30;
  d = {};
  cam.gkodMetni(&d);
  ASSERT_EQ(d.erisimler.size(), 1u);
  EXPECT_TRUE(d.engelVar());
  EXPECT_NEAR(d.erisimler[0].derinlik, 40 + kUc + 1, 1e-9);
  EXPECT_EQ(d.erisimler[0].kesiciBoyu, 30);
  const std::string yol = (std::filesystem::temp_directory_path() / "erisim_test.nc").string();
  std::string neden;
  EXPECT_FALSE(cam.gkodYaz(yol, neden));
  EXPECT_FALSE(std::filesystem::exists(yol));
  EXPECT_NE(neden.find("1 kesim takımın kesici boyundan derin — ilk: \"Delme.1\" N"), std::string::npos)
      << neden;
  EXPECT_NE(neden.find("T11 kesici boyu 30.000 mm, kesim 43.704 mm derin (X20.000 Y30.000 Z-43.704)"),
            std::string::npos)
      << neden;

  // Pecks of 5 with a drill that reaches: nothing to say; no stroke goes past 5 mm into material.
  cam.takimBul(matkap)->kesiciBoyu = 50;
  cam.opBul(k)->strateji.dongu = 1;
  cam.opBul(k)->strateji.peckDerinlik = 5;
  ASSERT_EQ(delikDongusuBul(*cam.opBul(k)), 2);
  ASSERT_TRUE(hesapla(k)) << cam.opBul(k)->mesaj;
  EXPECT_EQ(cam.opBul(k)->mesaj, "");
  EXPECT_FALSE(cam.opBul(k)->kademeliOnerisi);
  d = {};
  cam.gkodMetni(&d);
  EXPECT_TRUE(d.bos()) << ncDenetimMetni(d);
  oku(duvar, darbe);
  EXPECT_NEAR(duvar, 40 + kUc + 1, 1e-3);
  EXPECT_LE(darbe, 5 + 1e-3);
}

// A pocket 20 deep with an end mill that cuts 15 up its side: refused, whatever its steps.
TEST_F(ErisimTest, KesiciBoyundanDerinCepReddedilir) {
  const int32_t n = cam.yeniTakimEkle(0);
  cam.takimBul(n)->kesiciBoyu = 15;
  const uint32_t k = cam.opEkle(1);
  CamOperasyon& o = *cam.opBul(k);
  o.takimId = uint32_t(n);
  o.geometri.konturlar = {{{30, 20}, {50, 20}, {50, 40}, {30, 40}}};
  o.geometri.ustZ = 40;
  o.geometri.altZ = 20;
  o.strateji.kesimDerinligi = 2;
  EXPECT_FALSE(hesapla(k));
  EXPECT_NE(
      cam.opBul(k)->mesaj.find("Takım erişemez: T12 \"Parmak Freze Ø10 (2)\" kesici boyu 15.000 mm, kesim "),
      std::string::npos)
      << cam.opBul(k)->mesaj;
  cam.takimBul(n)->kesiciBoyu = 20;
  EXPECT_TRUE(hesapla(k)) << cam.opBul(k)->mesaj;
}

// The drilling işlem is written as a canned cycle: its strokes are judged by the same rule, a peck
// cycle's a peck at a time.
TEST_F(ErisimTest, IslemDonguleriAyniKurala) {
  const Dugum& d = *sahne.dugum(govde);
  int duvar = 0;
  for (int f = 1; f <= 64 && !duvar; ++f) {
    geometri::YuzBilgisi b;
    if (!d.govde->yuzBilgisi(f, b)) break;
    if (b.silindir && std::hypot(b.eksenMerkezi.x - 20, b.eksenMerkezi.y - 30) < 1e-6) duvar = f;
  }
  ASSERT_NE(duvar, 0);
  const uint32_t k = cam.islemEkle(2);
  sahne.sec({govde, duvar}, false);
  cam.geometriAta(*cam.islemBul(k));
  CamIslem& i = *cam.islemBul(k);
  ASSERT_EQ(i.delikler.size(), 1u) << i.mesaj;
  i.takimNo = uint32_t(matkap);
  i.delikDongusu = 1;
  ASSERT_TRUE(cam.hesapla(k));
  havuzuBitir();
  EXPECT_TRUE(cam.islemBul(k)->yol.bos());
  EXPECT_NE(
      cam.islemBul(k)->mesaj.find("Takım erişemez: T11 \"Matkap Ø9\" kesici boyu 30.000 mm, kesim 43.704"),
      std::string::npos)
      << cam.islemBul(k)->mesaj;

  cam.takimBul(matkap)->kesiciBoyu = 50;
  ASSERT_TRUE(cam.hesapla(k));
  havuzuBitir();
  ASSERT_FALSE(cam.islemBul(k)->yol.bos()) << cam.islemBul(k)->mesaj;
  EXPECT_TRUE(cam.islemBul(k)->kademeliOnerisi);
  NcDenetimi n;
  const std::string nc = cam.gkodMetni(&n);
  ASSERT_NE(nc.find("G81"), std::string::npos) << nc;
  ASSERT_EQ(n.derinDelikler.size(), 1u) << ncDenetimMetni(n);
  EXPECT_TRUE(n.erisimler.empty());
  cam.takimBul(matkap)->kesiciBoyu = 30;
  n = {};
  cam.gkodMetni(&n);
  ASSERT_EQ(n.erisimler.size(), 1u);
  EXPECT_NEAR(n.erisimler[0].derinlik, 40 + kUc + 1, 1e-9);

  cam.takimBul(matkap)->kesiciBoyu = 50;
  cam.islemBul(k)->delikDongusu = 2;
  cam.islemBul(k)->peckDerinligi = 5;
  ASSERT_TRUE(cam.hesapla(k));
  havuzuBitir();
  EXPECT_FALSE(cam.islemBul(k)->kademeliOnerisi);
  n = {};
  ASSERT_NE(cam.gkodMetni(&n).find("G83"), std::string::npos);
  EXPECT_TRUE(n.derinDelikler.empty()) << ncDenetimMetni(n);
  EXPECT_TRUE(n.erisimler.empty()) << ncDenetimMetni(n);
}

}  // namespace
}  // namespace zerka::cam::deneme

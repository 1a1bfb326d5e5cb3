// Colours of the section caps: the thickness heat map from the outline, the face values found
// through the vertex grid (draft bands, ramps, radius classes, faces without a value), the grid's
// reach, and the body colour when there is nothing to show.
#include <gtest/gtest.h>

#include "zerka/analiz/kesit_renkleri.h"
#include "zerka/belge/sahne_cizici.h"

namespace zerka::analiz {
namespace {

// Four vertices on a line along x, one per face 1..4; a cap point takes the nearest one's face.
struct KapakFiksturu {
  std::vector<Vec3<float>> konumlar{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  std::vector<int32_t> yuzler{1, 2, 3, 4};
  KoseIzgarasi izgara;
  AnalizSonucu sonuc;
  std::vector<YaricapSinifi> siniflar;
  AnalizCizimParametreleri kayit;
  KapakFiksturu() {
    izgara.kur(konumlar, 0.25f, {0, 0, 0});
    sonuc.durum = 1;
    sonuc.min = 0.0f;
    sonuc.maks = 10.0f;
    kayit.etkin = true;
    kayit.sonuc = &sonuc;
    kayit.siniflar = &siniflar;
    kayit.renkRampasi = RAMPA_JET;
  }
  Vec3<float> renk(uint8_t tur, std::vector<float> degerler, Vec3<double> q) {
    kayit.tur = tur;
    sonuc.degerler = std::move(degerler);
    KapakBoyamasi b;
    b.kayit = &kayit;
    b.izgara = &izgara;
    b.yuzler = &yuzler;
    b.dugumRengi = {0.1f, 0.2f, 0.3f};
    return kapakRengi(b, q);
  }
};

TEST(KapakRengi, YuzDegerleriTablosu) {
  const Vec3<float> yok = DEGER_YOK_RENGI;
  const Vec3<float> sinif{0.2f, 0.9f, 0.1f};
  const struct {
    const char* ad;
    uint8_t tur;
    std::vector<float> degerler;  // by face number, entry 0 unused
    Vec3<double> q;
    bool sinifli;
    Vec3<float> renk;
  } durumlar[] = {
      {"draft, undercut face",
       analiz_turu::CekmeAcisi,
       {0, -10, 0, 45, 0},
       {0.1, 0, 0},
       false,
       CEKME_TERS_RENGI},
      {"draft, vertical wall",
       analiz_turu::CekmeAcisi,
       {0, -10, 0.2f, 45, 0},
       {1.1, 0, 0},
       false,
       CEKME_DIK_RENGI},
      {"draft, good face", analiz_turu::CekmeAcisi, {0, -10, 0, 45, 0}, {2.2, 0, 0}, false, CEKME_IYI_RENGI},
      {"undercut, wall", analiz_turu::Undercut, {0, -10, 0, 45, 0}, {1.0, 0, 0}, false, CEKME_DIK_RENGI},
      {"undercut, below", analiz_turu::Undercut, {0, -0.5f, 0, 45, 0}, {0.0, 0, 0}, false, CEKME_TERS_RENGI},
      {"curvature ramp",
       analiz_turu::Kurvatur,
       {0, 0, 5, 0, 0},
       {0.9, 0, 0},
       false,
       rampaRengi(RAMPA_JET, 0.5f)},
      {"radius ramp",
       analiz_turu::Radius,
       {0, 2.5f, 0, 0, 0},
       {0, 0, 0.1},
       false,
       rampaRengi(RAMPA_JET, 0.25f)},
      {"no radius", analiz_turu::Radius, {0, -1, 0, 0, 0}, {0, 0, 0}, false, yok},
      {"negative curvature",
       analiz_turu::Kurvatur,
       {0, -10, 0, 0, 0},
       {0, 0, 0},
       false,
       rampaRengi(RAMPA_JET, 0)},
      {"radius in a class", analiz_turu::Radius, {0, 0, 0, 0, 4}, {3, 0, 0}, true, sinif},
      {"radius in no class", analiz_turu::Radius, {0, 0, 0, 0, 40}, {3, 0, 0}, true, yok},
      {"face past the values", analiz_turu::Radius, {0, 1, 1}, {3, 0, 0}, false, yok},
      {"no vertex in reach", analiz_turu::Radius, {0, 1, 1, 1, 1}, {9, 0, 0}, false, yok},
      {"zebra: body colour", analiz_turu::Zebra, {0, 1, 1, 1, 1}, {0, 0, 0}, false, {0.1f, 0.2f, 0.3f}},
  };
  for (const auto& d : durumlar) {
    KapakFiksturu f;
    if (d.sinifli) f.siniflar = {{3.0f, 5.0f, sinif, "A", 4.0f, 0.1f}, {10.0f, 20.0f, {1, 0, 0}, "B", 0, 0}};
    EXPECT_EQ(f.renk(d.tur, d.degerler, d.q), d.renk) << d.ad;
  }
  // The ramp follows the record: the tolerance ramp is green in the middle of the range.
  KapakFiksturu f;
  f.kayit.renkRampasi = RAMPA_TOLERANS;
  EXPECT_EQ(f.renk(analiz_turu::Kurvatur, {0, 5, 5, 5, 5}, {0, 0, 0}), rampaRengi(RAMPA_TOLERANS, 0.5f));
}

// Thickness: a cap point's wall is twice its distance to the outline, on the ramp up to the
// scale; thinner than the threshold it is pulled 60 % toward red. Without an outline: body colour.
TEST(KapakRengi, KalinlikIsiHaritasi) {
  const std::vector<std::vector<Vec3<double>>> cevre{{{0, -5, 0}, {0, 5, 0}}};
  AnalizCizimParametreleri kayit;
  kayit.etkin = true;
  kayit.tur = analiz_turu::EtKalinligi;
  kayit.aralikMin = 2.0f;  // the thin threshold
  kayit.renkRampasi = RAMPA_TURBO;
  KapakBoyamasi b;
  b.kayit = &kayit;
  b.cevre = &cevre;
  b.olcek = 8.0f;
  b.dugumRengi = {0.1f, 0.2f, 0.3f};
  EXPECT_EQ(kapakRengi(b, {1.0, 0, 0}), rampaRengi(RAMPA_TURBO, 2.0f / 8.0f));
  const Vec3<float> ince = rampaRengi(RAMPA_TURBO, 1.8f / 8.0f);
  const Vec3<float> kirmiziya = ince + (Vec3<float>{0.95f, 0.12f, 0.12f} - ince) * 0.6f;
  const Vec3<float> c = kapakRengi(b, {-0.9, 3, 0});
  EXPECT_NEAR(c.x, kirmiziya.x, 1e-6f);
  EXPECT_NEAR(c.y, kirmiziya.y, 1e-6f);
  EXPECT_NEAR(c.z, kirmiziya.z, 1e-6f);
  // Past the segment's end the distance is to its end point: (0, 8) is 3 from (0, 5).
  EXPECT_EQ(kapakRengi(b, {0, 8, 0}), rampaRengi(RAMPA_TURBO, 6.0f / 8.0f));
  const std::vector<std::vector<Vec3<double>>> bos;
  b.cevre = &bos;
  EXPECT_EQ(kapakRengi(b, {1.0, 0, 0}), b.dugumRengi);
  kayit.etkin = false;
  b.cevre = &cevre;
  EXPECT_EQ(kapakRengi(b, {1.0, 0, 0}), b.dugumRengi);
}

// The grid finds the nearest vertex within four rings of cells (also at negative coordinates) and
// nothing beyond; keys keep negative cells apart.
TEST(KapakRengi, KoseIzgarasi) {
  const std::vector<Vec3<float>> k{{-1.0f, -1.0f, -1.0f}, {0.5f, 0.5f, 0.5f}, {0.6f, 0.5f, 0.5f}};
  KoseIzgarasi g;
  g.kur(k, 0.5f, {0, 0, 0});  // the first vertex lies in negative cells
  EXPECT_EQ(g.enYakin({-0.9f, -1.0f, -1.0f}), 0);
  EXPECT_EQ(g.enYakin({0.58f, 0.5f, 0.5f}), 2);
  EXPECT_EQ(g.enYakin({0.52f, 0.5f, 0.5f}), 1);
  EXPECT_EQ(g.enYakin({1.4f, 0.5f, 0.5f}), 2);      // two cells away
  EXPECT_EQ(g.enYakin({10.0f, 10.0f, 10.0f}), -1);  // far beyond four rings
  EXPECT_NE(KoseIzgarasi::anahtar(-1, 0, 0), KoseIzgarasi::anahtar(1, 0, 0));
  EXPECT_NE(KoseIzgarasi::anahtar(0, -1, 0), KoseIzgarasi::anahtar(0, 1, 0));
  EXPECT_NE(KoseIzgarasi::anahtar(0, 0, -1), KoseIzgarasi::anahtar(0, 0, 1));
  KoseIzgarasi bos;
  EXPECT_EQ(bos.enYakin({0, 0, 0}), -1);
}

}  // namespace
}  // namespace zerka::analiz

// The thin-walled box a foundry engineer made in the window (120 × 80 × 60, 4 mm walls, open top,
// grey iron in steel, fed from below into its floor), opened from its document and run the way the
// window runs it: the automatic pour is the exact casting's metal, and the verdicts under the
// particle filling are read from the metal it delivered, checked by hand.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "gorev_havuzu_yardimi.h"
#include "zerka/belge/belge_dosyasi.h"
#include "zerka/belge/dugum.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/dokum/dokum_simulasyonu.h"
#include "zerka/dokum/dokum_sistemi.h"
#include "zerka/dokum/dolum_ozeti.h"
#include "zerka/pencereler/dokum/dokum_penceresi.h"

namespace zerka {
namespace {

using dokum::DokumSimulasyonu;

struct Belge {
  Cekirdek cekirdek;
  Sahne sahne{nullptr, &cekirdek.dunya(), &cekirdek.olaylar()};
  Kamera kamera;
  DokumSistemi dokum{cekirdek, sahne};
  std::vector<std::string> bildirimler;

  Belge() {
    sahne.varsayilanlariKur();
    dokum.bildir = [this](const std::string& m) { bildirimler.push_back(m); };
  }
  VarlikId ac(const char* ad) {
    std::string hata;
    if (!io::belgeYukle(sahne, kamera, fmt::format("{}/{}", ZERKA_DOKUM_BELGELERI, ad), hata)) {
      ADD_FAILURE() << hata;
      return VARLIK_YOK;
    }
    return dokum.simulasyonlar().empty() ? VARLIK_YOK : dokum.simulasyonlar()[0];
  }
};

// The box's metal by hand: its outer block less the open-topped inside (112 × 72 × 56 over a 4 mm
// floor), mm³, times grey iron's 7200 kg/m³.
constexpr double KUTU_HACMI = 120.0 * 80.0 * 60.0 - 112.0 * 72.0 * 56.0;
constexpr double KUTU_KUTLESI = KUTU_HACMI * 1e-9 * 7200.0;

// The inlets' automatic mass was the lattice's cells' metal: 1.25 kg at 40 cells for the box's
// 0.896 kg, and another figure at every resolution. It is the exact bodies' now, at any resolution.
TEST(InceKutuBelgesi, OtomatikKutleKesinHacimden) {
  Belge b;
  const VarlikId sim = b.ac("thin-box-bottom-inlet.zerkacad");
  ASSERT_NE(sim, VARLIK_YOK);
  DokumSimulasyonu& s = *b.dokum.simulasyon(sim);
  ASSERT_EQ(s.kurulum.girisler.size(), 1u);
  ASSERT_TRUE(s.kurulum.girisler[0].kutleOto);
  EXPECT_DOUBLE_EQ(s.alasim.yogunluk, 7200.0);
  const Dugum* govde = DokumSistemi::dokumGovdesi(b.sahne, s.hedefGovde);
  ASSERT_NE(govde, nullptr);
  std::vector<double> kafestekiler;
  for (const uint32_t cozunurluk : {40u, 60u}) {
    SCOPED_TRACE(cozunurluk);
    s.cozunurluk = cozunurluk;
    ASSERT_TRUE(s.kafesHazirla(*govde->govde));
    b.dokum.modulleriGuncelle(sim);
    EXPECT_NEAR(s.kesinDokumHacmi, KUTU_HACMI, 1e-4 * KUTU_HACMI);
    EXPECT_NEAR(dokum::otomatikGirisKutlesi(s), KUTU_KUTLESI, 1e-4 * KUTU_KUTLESI);
    EXPECT_NEAR(dokum::dokulecekKurulum(s).girisler[0].kutle, KUTU_KUTLESI, 1e-4 * KUTU_KUTLESI);
    kafestekiler.push_back(dokum::kaviteKutlesi(s.kafes, s.alasim));
  }
  // The lattice's walls are whole cells, whatever the part's: its metal is off the casting's, and
  // another at each resolution (1.25 kg at 40 cells, 0.80 at 60).
  ASSERT_EQ(kafestekiler.size(), 2u);
  EXPECT_GT(std::abs(kafestekiler[0] - KUTU_KUTLESI), 0.1 * KUTU_KUTLESI);
  EXPECT_GT(std::abs(kafestekiler[1] - kafestekiler[0]), 0.1 * KUTU_KUTLESI);
}

// The share of a core cell's metal the particles of radius r0 (m) hold, by hand: 1 less the wall
// gap on each of its mould faces, per axis (none for particles larger than a cell).
double elleDoluPay(const dokum::VoxelKafes& k, double r0, uint32_t i, uint32_t j, uint32_t l) {
  const double e = k.hucreBoyuM(), g = 2.0 * r0 > e * (1.0 + 1e-9) ? 0.0 : std::min(r0 / e, 0.5);
  const auto cekirdek = [&](int64_t x, int64_t y, int64_t z) {
    return x >= 0 && y >= 0 && z >= 0 && x < k.nx && y < k.ny && z < k.nz &&
           k.iceriMi(k.indeks(uint32_t(x), uint32_t(y), uint32_t(z)));
  };
  const int64_t c[3] = {i, j, l};
  double pay = 1.0;
  for (int a = 0; a < 3; ++a) {
    double p = 1.0;
    for (const int d : {-1, 1}) {
      int64_t n[3] = {c[0], c[1], c[2]};
      n[a] += d;
      if (!cekirdek(n[0], n[1], n[2])) p -= g;
    }
    pay *= p;
  }
  return pay;
}

// The particle filling's verdict lines against its figures, by hand (gravity along -z): the
// balance's line with the metal in the cavity and what its cells under the head hold at the
// particles' packing; "doldu" only with that metal in; a stop that names the head only with the
// pool at it; the metal cells under the level left dry (not air-locked) a misrun, counted.
void kararlariDenetle(const DokumSimulasyonu& s, const std::vector<std::string>& satirlar) {
  const dokum::SphDolumSonuc& r = s.sphSonuc;
  const dokum::VoxelKafes& k = s.kafes;
  const dokum::DolumSonuc& d = s.dolum;
  std::string neden = dokum::sphBitisMetni(r, dokum::dolmayanHucre(k, d));
  for (const std::string& l : satirlar) neden += "\n  | " + l;
  ASSERT_TRUE(r.sphSonucu) << neden;
  ASSERT_GT(r.partikulSayisi, 0u);
  const bool seviye = r.basmaUstuHucre > 0;
  const double rho = s.alasim.yogunluk, e = k.hucreBoyu;
  const double r0 = std::cbrt(r.kutle / rho / r.partikulSayisi / 0.8) / 2.0;
  // What the cells hold: each its share under the level (its height spans half an edge either side
  // of its centre), at the packing.
  double alir = 0.0;
  uint32_t altKuru = 0;
  for (uint32_t l = 0; l < k.nz; ++l)
    for (uint32_t j = 0; j < k.ny; ++j)
      for (uint32_t i = 0; i < k.nx; ++i) {
        const uint32_t h = k.indeks(i, j, l);
        const double z = k.hucreMerkezi(i, j, l).z;
        if (k.iceriMi(h)) {
          const double w = seviye ? std::clamp((r.basmaSeviyesi - (z - 0.5 * e)) / e, 0.0, 1.0) : 1.0;
          alir += w * elleDoluPay(k, r0, i, j, l) * k.hucreHacmi() * rho;
        }
        const bool havali = (d.havaKilitli.size() == d.varisZamani.size() && d.havaKilitli[h]) ||
                            (d.havaKapani.size() == d.varisZamani.size() && d.havaKapani[h]);
        if (k.metalMi(h) && d.varisZamani[h] < 0.0 && !havali && (!seviye || z <= r.basmaSeviyesi)) ++altKuru;
      }
  EXPECT_NEAR(r.kaviteAlir, alir, 1e-6 * alir) << neden;
  // The balance's line, its figures those of the run.
  const bool doldu = r.bitis == dokum::SPH_BITIS_DOLDU || r.bitis == dokum::SPH_BITIS_SEVIYEDE;
  std::smatch m;
  std::string denge;
  for (const std::string& l : satirlar)
    if (l.starts_with("doldu: ") || l.starts_with("dolmadı: ")) denge = l;
  ASSERT_TRUE(std::regex_search(denge, m, std::regex(R"(^(doldu|dolmadı): ([0-9.]+) / ([0-9.]+) kg)")))
      << neden;
  EXPECT_EQ(m[1].str() == "doldu", doldu) << neden;
  const double metal = std::stod(m[2].str()), alabilir = std::stod(m[3].str());
  const double yuvarlama = 0.6 * std::pow(10.0, -double(m[2].length() - 2));
  EXPECT_NEAR(metal, r.kaviteMetali, yuvarlama) << denge;
  EXPECT_NEAR(alabilir, alir, yuvarlama + 1e-6 * alir) << denge;
  if (doldu) {
    EXPECT_GE(r.kaviteMetali, dokum::SPH_RET_DOLU_ORANI * r.kaviteAlir) << neden;
    EXPECT_EQ(altKuru, 0u) << neden;
  }
  // The stop names the head only where the pool stands at it.
  const std::string bitis = dokum::sphBitisMetni(r, dokum::dolmayanHucre(k, d));
  EXPECT_EQ(bitis.find("basma yüksekliği") != std::string::npos, r.bitis == dokum::SPH_BITIS_SEVIYEDE)
      << neden;
  for (const std::string& l : satirlar)
    if (l.starts_with("⚠ Metal eksik döküldü")) {
      EXPECT_EQ(l.find("üstündeki boşluk") != std::string::npos, r.bitis == dokum::SPH_BITIS_SEVIYEDE)
          << neden;
      EXPECT_EQ(l.find("girişin basma yüksekliği") != std::string::npos, r.bitis == dokum::SPH_BITIS_SEVIYEDE)
          << neden;
    }
  // Dry cells under the level: a misrun, always said, with their count.
  bool misrun = false;
  for (const std::string& l : satirlar)
    if (l.starts_with("⚠ Eksik dolum (misrun): ")) {
      misrun = true;
      EXPECT_TRUE(l.starts_with(fmt::format("⚠ Eksik dolum (misrun): {} hücreye metal ulaşmadı", altKuru)))
          << neden;
    }
  EXPECT_EQ(misrun, altKuru > 0) << neden;
}

// The box fed up through its floor (one cell thick on the lattice): its metal stood 3-8 mm deep
// against a 50 mm head with 1,792 of its cells under the level dry, the inlet taking no metal, and
// the window said "basma yüksekliği z = 50 mm, üstü dolamaz", "teslim edilen 0.14 / 1.25 kg — ...
// bu girişten dolamaz" and "482 hücre ... eksik dolum değil", with no misrun. Now the stop is named
// by what ended it, the metal and what the box holds are shown, and the dry cells under the level
// are a misrun: read by hand from the run's figures, whatever the run's physics delivers.
TEST(InceKutuBelgesi, DurusVeEksikDolumMetaldenOkunur) {
  Belge b;
  const VarlikId sim = b.ac("thin-box-bottom-inlet.zerkacad");
  ASSERT_NE(sim, VARLIK_YOK);
  dokum::test::isciIplikleri(b.cekirdek, b.dokum, 3);
  ASSERT_TRUE(b.dokum.dolumBaslat(sim)) << (b.bildirimler.empty() ? "" : b.bildirimler[0]);
  dokum::test::gorevlerBitsin(b.cekirdek, b.dokum);
  ASSERT_TRUE(b.bildirimler.empty()) << b.bildirimler[0];
  const DokumSimulasyonu& s = *b.dokum.simulasyon(sim);
  const dokum::SphDolumSonuc& r = s.sphSonuc;
  // The inlet poured the box's metal, by hand.
  EXPECT_NEAR(r.kurulumKutlesi, KUTU_KUTLESI, 1e-4 * KUTU_KUTLESI);
  // Its inlet, pointing up into the one-layer floor, pushes the metal at its face once two of its
  // disc's layers are in: waiting for twenty, it never pushed, and 25 particles (0.0045 kg) went in.
  EXPECT_GT(r.kutle, 0.15) << r.partikulSayisi << " partikul";
  std::vector<std::string> satirlar;
  for (const DolumSatiri& l : dolumSatirlari(s, b.dokum.havaAnalizi(sim))) satirlar.push_back(l.metin);
  kararlariDenetle(s, satirlar);
  ASSERT_GT(r.basmaUstuHucre, 0u) << "the box's top stands over its inlet's head";
}

}  // namespace
}  // namespace zerka

// Castings people made in the window, opened from their documents and filled by particles the way
// the window fills them (the solidification run, then the filling) on four threads.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "gorev_havuzu_yardimi.h"
#include "zerka/belge/belge_dosyasi.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/dokum/dokum_simulasyonu.h"
#include "zerka/dokum/dokum_sistemi.h"
#include "zerka/dokum/sph_dolum.h"

namespace zerka {
namespace {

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
  bool ac(const std::string& yol, std::string& hata) { return io::belgeYukle(sahne, kamera, yol, hata); }
  void bekle() { dokum::test::gorevlerBitsin(cekirdek, dokum); }
  // Every worker of the task pool runs its OpenMP work on `n` threads.
  void iplikler(int n) { dokum::test::isciIplikleri(cekirdek, dokum, n); }
};

// Each document's particle filling as the window starts it, over a bounded time (the wheel broke
// its energy within 0.03 s, and then its speed bound within 12 steps): every step holds the guard
// (the metal's energy within 5 % of what the inlets brought in, every particle within
// 1.5 √(v² + 2gh) and in the cavity), and the run ends with its result. A run that stopped would
// have said so with a message that names the step, the place and the figures, and left no result;
// no particle goes beyond the walls where the inlets place them.
TEST(DokumBelgeleri, ParcacikDolumuKendiniDenetler) {
  const struct {
    const char* ad;
    double sure;  // simulated time, s
  } belgeler[] = {{"wheel-side-inlet.zerkacad", 0.03}, {"boss-top-inlet.zerkacad", 0.1}};
  for (const auto& d : belgeler) {
    SCOPED_TRACE(d.ad);
    Belge b;
    std::string hata;
    ASSERT_TRUE(b.ac(std::string(ZERKA_TEST_VERI "/") + d.ad, hata)) << hata;
    ASSERT_EQ(b.dokum.simulasyonlar().size(), 1u);
    const VarlikId sim = b.dokum.simulasyonlar()[0];
    dokum::DokumSimulasyonu* s = b.dokum.simulasyon(sim);
    ASSERT_TRUE(s->sphDolum);
    const dokum::SphDolumSonuc saklanan = s->sphSonuc;
    b.iplikler(4);
    s->sph.bitisZamani = d.sure;
    ASSERT_TRUE(b.dokum.dolumBaslat(sim));
    b.bekle();
    s = b.dokum.simulasyon(sim);
    const dokum::SphDolumSonuc& r = s->sphSonuc;
    std::string kararsiz;
    for (const std::string& m : b.bildirimler)
      if (const size_t k = m.find("Dolum kararsız: "); k != std::string::npos) kararsiz = m.substr(k);
    if (!kararsiz.empty()) {
      // Stopped: said in the status bar and the window, the stored result left as it was.
      EXPECT_EQ(b.dokum.sonHata(sim).find(kararsiz) != std::string::npos, true) << b.dokum.sonHata(sim);
      EXPECT_TRUE(b.dokum.dolumOnceki(sim));
      EXPECT_EQ(r.adimSayisi, saklanan.adimSayisi);
      // The step, the time, the place and the figure that broke the guard.
      EXPECT_TRUE(std::regex_search(kararsiz, std::regex("^Dolum kararsız: adım [0-9]+, t = [0-9.]+ s, "
                                                         "\\(-?[0-9.]+, -?[0-9.]+, -?[0-9.]+\\) mm: ")))
          << kararsiz;
      EXPECT_EQ(kararsiz.find("kalıba geçti"), std::string::npos) << kararsiz;
      EXPECT_EQ(kararsiz.find("kafesin dışına"), std::string::npos) << kararsiz;
      ADD_FAILURE() << "the filling stopped: " << kararsiz;
      continue;
    }
    ASSERT_TRUE(b.bildirimler.empty()) << b.bildirimler[0];
    ASSERT_TRUE(r.sphSonucu);
    EXPECT_GE(r.bitisAni, d.sure);
    EXPECT_GT(r.partikulSayisi, 0u);
    EXPECT_LE(r.enerjiOrani, 1.05);
    EXPECT_LE(r.mekanikEnerji, 1.05 * r.girenEnerji);
    EXPECT_LE(r.azamiHiz, dokum::SPH_HIZ_KATI * r.hizSiniri);
    EXPECT_LE(r.dilimHizi, r.azamiHiz);
    // By hand: the delivered metal came in at the inlet's speed from the inlet's height over the
    // cavity's lowest point (the bottom of its lowest cells), within a particle's size of either.
    const dokum::DokumGiris& g = s->kurulum.girisler[0];
    const dokum::VoxelKafes& k = s->kafes;
    double taban = 1e300;
    for (uint32_t z = 0; z < k.nz; ++z)
      for (uint32_t y = 0; y < k.ny; ++y)
        for (uint32_t x = 0; x < k.nx; ++x)
          if (k.iceriMi(k.indeks(x, y, z)))
            taban = std::min(taban, k.hucreMerkezi(x, y, z).z - 0.5 * k.hucreBoyu);
    const double h = (g.konum.z - taban) * k.hucreBoyuM() / k.hucreBoyu;
    const double giren = r.kutle * (0.5 * r.girisHizi * r.girisHizi + 9.81 * h);
    EXPECT_NEAR(r.girenEnerji, giren, 0.1 * giren);
    // The estimate before the run, in the run's own counted work and steps: within twice.
    const dokum::SphSureTahmini t =
        dokum::sphSureTahmini(*s, k.hucreBoyu, double(dokum::metalKalipYuzu(k)), dokum::sphAdimMaliyeti());
    const std::string neden = fmt::format("tahmin {:.0f} adim, {:.3g} is; kosu {} adim, {:.3g} is", t.adim,
                                          t.is, r.adimSayisi, dokum::sphKosuIsi(r));
    EXPECT_GT(t.adim, 0.5 * double(r.adimSayisi)) << neden;
    EXPECT_LT(t.adim, 2.0 * double(r.adimSayisi)) << neden;
    EXPECT_GT(t.is, 0.5 * dokum::sphKosuIsi(r)) << neden;
    EXPECT_LT(t.is, 2.0 * dokum::sphKosuIsi(r)) << neden;
  }
}

// The boss part poured from above through an inlet inside its feeder, run as the window runs it
// to the end its pour sets: the pool rises over the inlet at about 0.4 s and the metal keeps
// landing on it, up the feeder, until the cavity holds what particles hold in it full. The run
// ends full, every cell filled, no misrun, what was due delivered, within the guard. The inlet
// waited under the pool with the feeder above it empty (313 core cells) and 0.170 of 0.480 kg
// delivered at 2.1 s; with the feeder full, the cells at the plate's edge (one particle each)
// still read as a misrun.
TEST(DokumBelgeleri, UsttenGirisHavuzaDokmeyeDevamEder) {
  Belge b;
  std::string hata;
  ASSERT_TRUE(b.ac(std::string(ZERKA_TEST_VERI "/boss-top-inlet.zerkacad"), hata)) << hata;
  const VarlikId sim = b.dokum.simulasyonlar()[0];
  dokum::DokumSimulasyonu* s = b.dokum.simulasyon(sim);
  b.iplikler(4);
  s->sph.bitisZamani = 0.0;
  ASSERT_TRUE(b.dokum.dolumBaslat(sim));
  b.bekle();
  ASSERT_TRUE(b.bildirimler.empty()) << b.bildirimler[0];
  s = b.dokum.simulasyon(sim);
  const dokum::SphDolumSonuc& r = s->sphSonuc;
  ASSERT_TRUE(r.sphSonucu);
  EXPECT_LE(r.enerjiOrani, 1.05);
  EXPECT_LE(r.azamiHiz, dokum::SPH_HIZ_KATI * r.hizSiniri);
  EXPECT_EQ(r.bitis, dokum::SPH_BITIS_DOLDU) << int(r.bitis);
  const dokum::DolumSonuc& d = s->dolum;
  EXPECT_EQ(d.doluHucre, d.metalHucre);
  EXPECT_FALSE(d.eksikDolum);
  EXPECT_FALSE(r.teslimEksik);
  EXPECT_GE(r.kutle, 0.95 * r.dokulenKutle) << r.kutle << " / " << r.dokulenKutle << " kg";
  // What the particles hold in the full cavity: the lattice's core cells' metal times the share
  // the wall gap leaves (0.32 of 0.48 kg).
  const dokum::VoxelKafes& k = s->kafes;
  uint32_t cekirdek = 0;
  for (uint32_t h = 0; h < k.hucreSayisi(); ++h) cekirdek += k.iceriMi(h);
  const double r0 = std::cbrt(r.kutle / s->alasim.yogunluk / r.partikulSayisi / 0.8) / 2.0;
  const double dolu = dokum::sphDoluPayi(k, r0) * cekirdek * k.hucreHacmi() * s->alasim.yogunluk;
  EXPECT_GE(r.kutle, 0.95 * dolu) << r.kutle << " / " << dolu << " kg";
}

}  // namespace
}  // namespace zerka

namespace zerka {
namespace {

// Each document's particle filling run to its end as the window runs it, against the estimate the
// window showed before it and the one it shows after it: within twice in steps and in counted work.
// The estimate was made on the document's stored lattice, laid out for another set-up (5.5 mm cells
// against the run's 6.3 mm), with the inlet's speed over its whole disc (0.60 m/s against the
// 0.96 m/s the run emits at through the part of its disc the thin wheel leaves): the wheel's 963
// steps against 1,971.
TEST(DokumBelgeleri, TahminTamKosununIkiKatiIcinde) {
  for (const char* ad : {"wheel-side-inlet.zerkacad", "boss-top-inlet.zerkacad"}) {
    SCOPED_TRACE(ad);
    Belge b;
    std::string hata;
    ASSERT_TRUE(b.ac(std::string(ZERKA_TEST_VERI "/") + ad, hata)) << hata;
    const VarlikId sim = b.dokum.simulasyonlar()[0];
    dokum::DokumSimulasyonu* s = b.dokum.simulasyon(sim);
    const auto tahmin = [](const dokum::DokumSimulasyonu& d) {
      const dokum::VoxelKafes& k = dokum::tahminKafesi(d);
      return dokum::sphSureTahmini(d, k.hucreBoyu, double(dokum::metalKalipYuzu(k)), 1e-6);
    };
    // The window brings the set-up's figures up to date on every frame before it shows them.
    b.dokum.modulleriGuncelle(sim);
    const dokum::SphSureTahmini once = tahmin(*s);
    b.iplikler(4);
    ASSERT_TRUE(b.dokum.dolumBaslat(sim));
    b.bekle();
    s = b.dokum.simulasyon(sim);
    const dokum::SphDolumSonuc& r = s->sphSonuc;
    ASSERT_TRUE(b.bildirimler.empty()) << b.bildirimler[0];
    ASSERT_TRUE(r.sphSonucu);
    const dokum::SphSureTahmini sonra = tahmin(*s);
    // Before the run as after it, the estimate's steps follow the inlet's speed the run emitted at.
    EXPECT_NEAR(once.girisHizi, r.girisHizi, 1e-6 * r.girisHizi);
    EXPECT_NEAR(sonra.girisHizi, r.girisHizi, 1e-6 * r.girisHizi);
    const double is = dokum::sphKosuIsi(r);
    // How the run ends, told before it: the boss fills; the wheel's rim inlet, covered by the
    // pool, keeps pouring with its head's pressure through its sprue towards the level.
    EXPECT_EQ(int(once.bitis), int(r.bitis));
    if (std::string(ad) == "wheel-side-inlet.zerkacad") {
      // By hand: the rim inlet lifts the metal v²/2g over itself (the speed it places its metal at,
      // the head the speed bound uses): z = 52 mm, with 401 of the 939 core cells over it.
      const dokum::VoxelKafes& k = s->kafes;
      const dokum::DokumGiris& g = s->kurulum.girisler[0];
      const double seviye = g.konum.z + r.girisHizi * r.girisHizi / (2.0 * 9.81) / k.birimOlcek;
      EXPECT_NEAR(r.basmaSeviyesi, seviye, 0.05 * k.hucreBoyu);
      uint32_t ust = 0, cekirdek = 0, ustIslak = 0, altIslak = 0;
      for (uint32_t z = 0; z < k.nz; ++z)
        for (uint32_t y = 0; y < k.ny; ++y)
          for (uint32_t x = 0; x < k.nx; ++x)
            if (k.iceriMi(k.indeks(x, y, z))) {
              ++cekirdek;
              const double zc = k.hucreMerkezi(x, y, z).z;
              const bool ustte = zc > r.basmaSeviyesi, islak = s->dolum.varisZamani[k.indeks(x, y, z)] >= 0.0;
              ust += ustte ? 1 : 0;
              // Wholly over the level: the row the level cuts holds metal under it.
              ustIslak += zc - 0.5 * k.hucreBoyu > r.basmaSeviyesi && islak ? 1 : 0;
              altIslak += !ustte && islak ? 1 : 0;
            }
      EXPECT_EQ(r.basmaUstuHucre, ust);
      EXPECT_NEAR(r.basmaAltiKutle + r.basmaUstuKutle, cekirdek * k.hucreHacmi() * s->alasim.yogunluk,
                  1e-9 * r.basmaAltiKutle);
      // No metal over the level. The part under it holds at its own cells' packing what the run
      // counts it full with: the disc one cell thick packs 0.39 (the radius off both faces), the
      // hub and the feeders' feet 0.54-0.81, less in all than the feeders' wide cells over the
      // level raise the whole cavity to. Measured by the whole cavity's packing the run waited
      // for metal it could not hold, went on to its end time at 2.81 s with the pool standing at
      // the level from about 2.5 s, while the estimate told it blocked.
      EXPECT_EQ(ustIslak, 0u);
      const double r0 = std::cbrt(r.kutle / s->alasim.yogunluk / r.partikulSayisi / 0.8) / 2.0;
      const double butunPayla = r.basmaAltiKutle * dokum::sphDoluPayi(k, r0);
      const double hucrelerinde =
          r.basmaAltiKutle * dokum::sphSeviyeAltiDoluPayi(k, r0, {0.0, 0.0, 1.0}, r.basmaSeviyesi);
      EXPECT_LT(hucrelerinde, butunPayla);
      EXPECT_NEAR(r.kaviteAlir, hucrelerinde, 1e-6 * hucrelerinde);
      EXPECT_LE(r.kutle, butunPayla);
      const std::string satir = dokum::sphTeslimSatiri(r, s->kurulum.yercekimiYonu);
      const std::string basma =
          fmt::format("girişin basma yüksekliği z = {:.0f} mm'ye kadar", r.basmaSeviyesi);
      if (r.bitis == dokum::SPH_BITIS_SEVIYEDE) {
        // The pool at the level: every cell under it wet, its metal in; said with the level, the
        // cells over it out of the inlet's reach, not a misrun.
        EXPECT_EQ(altIslak, cekirdek - ust);
        EXPECT_GE(r.kutle, dokum::SPH_RET_DOLU_ORANI * hucrelerinde)
            << r.kutle << " / " << hucrelerinde << " kg";
        EXPECT_TRUE(dokum::sphBasmaSinirli(r));
        EXPECT_NE(satir.find(basma), std::string::npos) << satir;
        EXPECT_GT(dokum::ulasilamayanHucre(*s), 0u);
      } else {
        // Short of the level (the casting's exact metal poured, 2.0 kg in place of the lattice's
        // 1.66, at the same pouring time): no head named; the cells under it dry are a misrun.
        EXPECT_FALSE(dokum::sphBasmaSinirli(r)) << int(r.bitis);
        EXPECT_EQ(satir.find(basma), std::string::npos) << satir;
        EXPECT_EQ(dokum::sphBitisMetni(r).find("basma yüksekliği"), std::string::npos)
            << dokum::sphBitisMetni(r);
      }
    }
    // The boss's metal falls from the inlet at the boss's top onto a pool that rises under it: its
    // fastest metal, and with it the run's time step, slows as the fall shortens, and the first,
    // short steps hold few particles. The estimate took the whole fall to the floor over the run:
    // 1,089 steps against 637 (1.71×), work 1.96×. Held within 1.5×; the wheel within twice.
    const double kat = std::string(ad) == "boss-top-inlet.zerkacad" ? 1.5 : 2.0;
    for (const auto& [adi, t] : {std::pair{"once", once}, std::pair{"sonra", sonra}}) {
      const std::string neden = fmt::format(
          "{}: tahmin {:.0f} adim, {:.3g} is, {:.3f} s; kosu {} adim, {:.3g} is, {:.3f} s, teslim "
          "{:.3f} / {:.3f} kg",
          adi, t.adim, t.is, t.zaman, r.adimSayisi, is, r.bitisAni, r.kutle, r.dokulenKutle);
      EXPECT_GT(t.adim, double(r.adimSayisi) / kat) << neden;
      EXPECT_LT(t.adim, kat * double(r.adimSayisi)) << neden;
      EXPECT_GT(t.is, is / kat) << neden;
      EXPECT_LT(t.is, kat * is) << neden;
      // The solvers' passes a step took, weighted by the particles, and the estimate's within
      // 1.5×: the boss's pool, 16 spacings deep by its end over its inlet, 40 a step (47 while the
      // divergence solve capped each particle's speed; the estimate tells 65, within 1.75×); the
      // wheel's 9.5. Counting none, the seconds told for the boss were a third of what its work costs.
      const double gecisKat = std::string(ad) == "boss-top-inlet.zerkacad" ? 1.75 : 1.5;
      EXPECT_GT(t.ortalamaGecis, r.ortalamaGecis / gecisKat)
          << adi << ": " << t.ortalamaGecis << " / " << r.ortalamaGecis;
      EXPECT_LT(t.ortalamaGecis, gecisKat * r.ortalamaGecis)
          << adi << ": " << t.ortalamaGecis << " / " << r.ortalamaGecis;
    }
  }
}

// A lattice read from a document has a layout number of its own: the window works its estimate
// out once, not on every frame, and a second opening of the document is a lattice of its own.
TEST(DokumBelgeleri, AcilanKafesinTahminiBirKezHesaplanir) {
  uint64_t nesiller[2] = {};
  for (uint64_t& nesil : nesiller) {
    Belge b;
    std::string hata;
    ASSERT_TRUE(b.ac(std::string(ZERKA_TEST_VERI "/wheel-side-inlet.zerkacad"), hata)) << hata;
    const dokum::DokumSimulasyonu& s = *b.dokum.simulasyon(b.dokum.simulasyonlar()[0]);
    ASSERT_TRUE(s.kafes.gecerli());
    nesil = s.kafes.nesil;
    EXPECT_NE(nesil, 0u);
    dokum::SphTahminOnbellegi o;
    const uint64_t sayi = dokum::sphSureTahminiSayisi();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(dokum::sphSureTahminiOnbellekli(o, s, 0.0, 1e-6).gecerli);
    EXPECT_EQ(dokum::sphSureTahminiSayisi() - sayi, 1u);
  }
  EXPECT_NE(nesiller[0], nesiller[1]);
}

// The two documents the window saved right after their casting set-up was made, before any run:
// their casting chunk is almost all zeros and opens to 165–370 times its stored size, past the
// bound the reader once had. Both open whole, every figure of their set-up as the person made it:
// the T-bracket in aluminium in sand, fed on its side with a feeder on its boss and a runner; the
// open box 120 × 80 × 60 with 4 mm walls in grey iron in a steel mould, fed from under its floor's
// centre, pointing up (its volume by hand: 120·80·60 − 112·72·56 = 124416 mm³). Saved again, they
// read back and open the same.
TEST(DokumBelgeleri, KurulumuKaydedilenBelgelerAcilir) {
  const struct {
    const char* ad;
    const char* alasim;
    const char* kalip;
    double sicaklik;
    Vec3<float> giris, yon;
    double cap;
    size_t besleyici, yolluk;
    double hacim;  // mm³; 0: not checked by hand
  } belgeler[] = {
      {"t-bracket-set-up-only.zerkacad",
       "AlSi7Mg",
       "Silika kum",
       700.0,
       {71.4323f, -30.0f, 6.75587f},
       {0.0f, 1.0f, 0.0f},
       12.0,
       1,
       1,
       0.0},
      {"thin-box-set-up-only.zerkacad",
       "GG25 (gri dökme demir)",
       "Çelik kalıp (kokil)",
       1350.0,
       {0.84877f, -1.08818f, 0.0f},
       {0.0f, 0.0f, 1.0f},
       10.0,
       0,
       0,
       124416.0},
  };
  for (const auto& d : belgeler) {
    SCOPED_TRACE(d.ad);
    std::string hata = "eski";
    std::vector<double> hacimler;
    for (int tur = 0; tur < 2; ++tur) {
      Belge b;
      const std::string yol =
          tur == 0 ? std::string(ZERKA_TEST_VERI "/") + d.ad : ::testing::TempDir() + "/yeniden_" + d.ad;
      ASSERT_TRUE(b.ac(yol, hata)) << hata;
      EXPECT_EQ(hata, "") << "nothing left out";
      ASSERT_EQ(b.dokum.simulasyonlar().size(), 1u);
      const dokum::DokumSimulasyonu& s = *b.dokum.simulasyon(b.dokum.simulasyonlar()[0]);
      EXPECT_EQ(s.alasim.ad, d.alasim);
      EXPECT_EQ(s.kalip.ad, d.kalip);
      EXPECT_DOUBLE_EQ(s.fdm.dokumSicakligi, d.sicaklik);
      EXPECT_EQ(s.cozunurluk, 40u);
      ASSERT_EQ(s.kurulum.girisler.size(), 1u);
      const dokum::DokumGiris& g = s.kurulum.girisler[0];
      EXPECT_NEAR(g.konum.x, d.giris.x, 1e-3f);
      EXPECT_NEAR(g.konum.y, d.giris.y, 1e-3f);
      EXPECT_NEAR(g.konum.z, d.giris.z, 1e-3f);
      EXPECT_NEAR(g.yon.x, d.yon.x, 1e-6f);
      EXPECT_NEAR(g.yon.y, d.yon.y, 1e-6f);
      EXPECT_NEAR(g.yon.z, d.yon.z, 1e-6f);
      EXPECT_DOUBLE_EQ(g.cap, d.cap);
      EXPECT_EQ(s.kurulum.besleyiciler.size(), d.besleyici);
      EXPECT_EQ(s.kurulum.yolluklar.size(), d.yolluk);
      EXPECT_FALSE(s.dolum.gecerli) << "saved before any run";
      EXPECT_FALSE(s.katilasma.gecerli);
      // The cast body.
      const Dugum* govde = b.sahne.dugum(s.hedefGovde);
      ASSERT_TRUE(govde && govde->govde);
      hacimler.push_back(govde->govde->hacim());
      if (d.hacim > 0.0) {
        EXPECT_NEAR(hacimler.back(), d.hacim, 1e-6 * d.hacim);
      }
      if (tur == 0) {
        ASSERT_TRUE(io::belgeKaydet(b.sahne, b.kamera, ::testing::TempDir() + "/yeniden_" + d.ad, hata))
            << hata;
      }
    }
    EXPECT_DOUBLE_EQ(hacimler[0], hacimler[1]);
    std::filesystem::remove(::testing::TempDir() + "/yeniden_" + d.ad);
  }
}

}  // namespace
}  // namespace zerka

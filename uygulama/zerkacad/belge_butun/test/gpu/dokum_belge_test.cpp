// A document with a solved casting, drawn on the headless device: the solidification runs on the
// GPU as a task while frames are drawn on the same queue, applies its result with the
// final-temperature field, and the solidification front shows inside the see-through body. A GPU
// task is cancelled from the task list, or outlived by nothing when its document closes.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "gpu/kare_kaydi.h"
#include "ortak_baglam.h"
#include "zerka/belge/belge.h"
#include "zerka/belge/belge_ciz.h"
#include "zerka/belge/belge_dosyasi.h"
#include "zerka/belge/sahne_cizici.h"
#include "zerka/cekirdek/gorev.h"
#include "zerka/cekirdek/yol.h"
#include "zerka/dokum/katilasma_gpu.h"
#include "zerka/dokum/sph_gpu.h"
#include "zerka/render/viewport_hedef.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka {
namespace {

class DokumBelgeTest : public test::OrtakBaglamTesti {
 protected:
  static void SetUpTestSuite() {
    OrtakBaglamTesti::SetUpTestSuite();
    // The GPU paths run on lavapipe too; one test below turns this off.
    cpuAygitindaHesapIzniAyarla(true);
    vb_->beklemeSiniriAyarla(20'000'000'000ull);
    cizici_ = std::make_unique<SahneCizici>(*vb_, uygulamaDizini() + "shader/");
    kayit_ = std::make_unique<test::KareKaydi>(*vb_);
  }
  static void TearDownTestSuite() {
    vb_->bekle();
    kayit_.reset();
    cizici_.reset();
    OrtakBaglamTesti::TearDownTestSuite();
  }

  // A 20 mm cube body in the document.
  static Dugum* kup(Belge& belge) {
    Dugum* d = belge.sahne.primitifEkle(dugum_tip::Kutu);
    d->boyut[0] = d->boyut[1] = d->boyut[2] = 20.0f;
    belge.sahne.geometriGuncelle(*d);
    return d;
  }
  // Runs the pool's per-frame processing until the casting system is idle (about 30 s at most).
  static void bekle(Belge& belge) {
    for (int i = 0; i < 6000 && belge.dokum.mesgulMu(); ++i) {
      belge.cekirdek.gorevHavuzu().bildirimleriIsle(belge.cekirdek.olaylar());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  static inline std::unique_ptr<SahneCizici> cizici_;
  static inline std::unique_ptr<test::KareKaydi> kayit_;
};

TEST_F(DokumBelgeTest, CozulmusDokumKatilasmaCephesiyleCizilir) {
  auto belge = std::make_unique<Belge>(*vb_, uygulamaDizini() + "shader/");
  belge->sahne.varsayilanlariKur();
  belge->secimGpu.yenidenBoyutla(1280, 720);
  ViewportHedef hedef(*vb_, 1280, 720);
  const VarlikId govde = kup(*belge)->varlik;

  DokumSistemi& dokum = belge->dokum;
  const VarlikId sim = dokum.simulasyonOlustur(govde);
  dokum::DokumSimulasyonu* s = dokum.simulasyon(sim);
  s->cozunurluk = 12;
  ASSERT_TRUE(dokum::katilasmaGpuHazir(*vb_));
  // The GPU solve runs as a task while the main thread keeps drawing frames on the same queue.
  ASSERT_TRUE(dokum.cozumBaslat(sim));
  EXPECT_TRUE(dokum.mesgulMu());
  ASSERT_EQ(belge->cekirdek.gorevHavuzu().gorevler().size(), 1u);
  EXPECT_EQ(belge->cekirdek.gorevHavuzu().gorevler()[0].ad, "Döküm katılaşma çözümü");
  CizimOnbellegi onbellek;
  Isiklandirma isik;
  BelgeCizimGirdisi girdi;
  float a = 0, w = 0, h = 0;
  auto kareCiz = [&] {
    return kayit_->calistir([&](VkCommandBuffer kb) {
      belgeCiz(*belge, hedef, *vb_, *cizici_, onbellek, isik, kb, girdi, {}, a, w, h);
    });
  };
  int kareler = 0;
  float ilerleme = 0.0f;
  for (int i = 0; i < 6000 && dokum.mesgulMu(); ++i) {
    for (const GorevOzeti& g : belge->cekirdek.gorevHavuzu().gorevler())
      ilerleme = std::max(ilerleme, g.ilerleme);
    ASSERT_TRUE(kareCiz());
    ++kareler;
    belge->cekirdek.gorevHavuzu().bildirimleriIsle(belge->cekirdek.olaylar());
  }
  EXPECT_FALSE(dokum.mesgulMu());
  EXPECT_GT(kareler, 1);
  EXPECT_GT(ilerleme, 0.0f);
  ASSERT_TRUE(s->katilasma.gecerli);
  EXPECT_FALSE(s->katilasmaBayat);
  EXPECT_NE(belge->sahne.dugum(s->alanDugumu), nullptr);  // the final temperatures as cubes

  // The front halfway through the freezing, inside the see-through body.
  double ilk = 1e30, son = 0.0;
  for (uint32_t c = 0; c < s->kafes.hucreSayisi(); ++c)
    if (s->kafes.metalMi(c) && s->katilasma.katilasmaZamani[c] >= 0.0) {
      ilk = std::min(ilk, s->katilasma.katilasmaZamani[c]);
      son = std::max(son, s->katilasma.katilasmaZamani[c]);
    }
  dokum.isiHaritasiDugumunuKaldir(sim);
  dokum.katilasmaGorunumuKur(sim, 0.5 * (ilk + son), false);
  ASSERT_NE(belge->sahne.dugum(s->katilasmaDugumu), nullptr);
  EXPECT_FLOAT_EQ(belge->sahne.dugum(govde)->saydamlik, 0.15f);

  const Vec3<float> merkez = belge->sahne.dugum(govde)->dunyaMerkezi();
  belge->kamera.sigdir(merkez, 20.0f);
  belge->kamera.guncelle(10.0f);  // settle the fit at once
  ASSERT_TRUE(kareCiz());

  const std::string klasor = uygulamaDizini() + "test_cikti/";
  std::filesystem::create_directories(klasor);
  const std::string yol = klasor + "dokum_katilasma.png";
  ASSERT_TRUE(hedef.pngKaydet(yol.c_str()));
  int gen = 0, yuk = 0, n = 0;
  stbi_uc* r = stbi_load(yol.c_str(), &gen, &yuk, &n, 4);
  ASSERT_NE(r, nullptr);
  auto piksel = [&](int x, int y) {
    const uint8_t* q = r + (size_t(y) * gen + x) * 4;
    return std::array<int, 3>{q[0], q[1], q[2]};
  };
  // The front shows at the view's centre in the temperature ramp's colours: the corner of the
  // casting nearest the camera froze first; the background stays in the corner.
  const auto arka = piksel(4, 4);
  const Mat4<float> vp = belge->kamera.izdusum(1280.0f / 720.0f) * belge->kamera.gorunumMatrisi();
  const Vec4<float> c = vp * Vec4<float>{merkez, 1.0f};
  const int cx = int((c.x / c.w + 1.0f) * 640.0f), cy = int((c.y / c.w + 1.0f) * 360.0f);
  auto renkli = [](const std::array<int, 3>& p) {
    return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 60;
  };
  EXPECT_FALSE(renkli(arka));
  int cephe = 0;
  for (int dy = -20; dy <= 20; dy += 4)
    for (int dx = -20; dx <= 20; dx += 4) cephe += renkli(piksel(cx + dx, cy + dy));
  stbi_image_free(r);
  EXPECT_GT(cephe, 30);
  vb_->bekle();
}

// The same cylinder solidified twice on the GPU through the casting system, once while frames are
// drawn on the same queue and once without: the same step count and, bit for bit, the same result.
// A run's steps do not depend on how its submissions meet the frames.
TEST_F(DokumBelgeTest, GpuKatilasmasiIkiKosudaAyni) {
  auto belge = std::make_unique<Belge>(*vb_, uygulamaDizini() + "shader/");
  belge->sahne.varsayilanlariKur();
  Dugum* d = belge->sahne.primitifEkle(dugum_tip::Silindir);
  d->boyut[0] = 25.0f;
  d->boyut[2] = 60.0f;
  belge->sahne.geometriGuncelle(*d);
  DokumSistemi& dokum = belge->dokum;
  const VarlikId sim = dokum.simulasyonOlustur(d->varlik);
  dokum::DokumSimulasyonu* s = dokum.simulasyon(sim);
  s->cozunurluk = 14;
  ViewportHedef hedef(*vb_, 640, 360);
  CizimOnbellegi onbellek;
  Isiklandirma isik;
  BelgeCizimGirdisi girdi;
  float a = 0, w = 0, h = 0;
  struct Kosu {
    dokum::KatilasmaSonuc sonuc;
    std::vector<double> sicaklik;
    std::string gunluk;
  };
  auto coz = [&](bool kareler) {
    testing::internal::CaptureStdout();
    EXPECT_TRUE(dokum.cozumBaslat(sim));
    EXPECT_TRUE(dokum.sonGorevGpu);
    for (int i = 0; i < 12000 && dokum.mesgulMu(); ++i) {
      if (kareler)
        EXPECT_TRUE(kayit_->calistir([&](VkCommandBuffer kb) {
          belgeCiz(*belge, hedef, *vb_, *cizici_, onbellek, isik, kb, girdi, {}, a, w, h);
        }));
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      belge->cekirdek.gorevHavuzu().bildirimleriIsle(belge->cekirdek.olaylar());
    }
    Kosu k{s->katilasma, s->kafes.sicaklik, testing::internal::GetCapturedStdout()};
    EXPECT_TRUE(k.sonuc.gecerli);
    return k;
  };
  const Kosu k1 = coz(true), k2 = coz(false);
  // "... x N adim = ...": the step count of each run.
  auto adimlar = [](const std::string& gunluk) {
    const size_t p = gunluk.find("Katilasma GPU dispatch OK: ");
    const size_t x = gunluk.find(" x ", p);
    return p == std::string::npos || x == std::string::npos
               ? std::string()
               : gunluk.substr(x + 3, gunluk.find(" adim", x) - x - 3);
  };
  ASSERT_FALSE(adimlar(k1.gunluk).empty()) << k1.gunluk;
  EXPECT_EQ(adimlar(k1.gunluk), adimlar(k2.gunluk));
  EXPECT_EQ(k1.sonuc.toplamSure, k2.sonuc.toplamSure);
  EXPECT_EQ(k1.sonuc.katilasmaZamani, k2.sonuc.katilasmaZamani);
  EXPECT_EQ(k1.sonuc.niyama, k2.sonuc.niyama);
  EXPECT_EQ(k1.sonuc.sdas, k2.sonuc.sdas);
  EXPECT_EQ(k1.sonuc.sicakNoktaHucre, k2.sonuc.sicakNoktaHucre);
  EXPECT_EQ(k1.sicaklik, k2.sicaklik);
  EXPECT_TRUE(vb_->bekle());
}

// A device of CPU type is not ready for compute offload unless the setting asks: the casting then
// solves on the CPU (faster there), and with the setting on the GPU.
TEST_F(DokumBelgeTest, CpuAygitindaAyarsizCpuYoluSecilir) {
  auto belge = std::make_unique<Belge>(*vb_, uygulamaDizini() + "shader/");
  const VarlikId govde = kup(*belge)->varlik;
  DokumSistemi& dokum = belge->dokum;
  const VarlikId sim = dokum.simulasyonOlustur(govde);
  dokum.simulasyon(sim)->cozunurluk = 8;
  for (const bool izin : {false, true}) {
    cpuAygitindaHesapIzniAyarla(izin);
    ASSERT_TRUE(dokum.cozumBaslat(sim));
    EXPECT_EQ(dokum.sonGorevGpu, izin || !vb_->aygitNesnesi().cpuAygiti()) << izin;
    bekle(*belge);
    EXPECT_TRUE(dokum.simulasyon(sim)->katilasma.gecerli) << izin;
  }
  cpuAygitindaHesapIzniAyarla(true);
  vb_->bekle();
}

TEST_F(DokumBelgeTest, GpuParcacikDolumuGorevOlarakUygulanir) {
  // A few hundred 1 mm particles poured into the 20 mm cube from its top face.
  auto belge = std::make_unique<Belge>(*vb_, uygulamaDizini() + "shader/");
  Dugum* kutu = kup(*belge);
  DokumSistemi& dokum = belge->dokum;
  const VarlikId sim = dokum.simulasyonOlustur(kutu->varlik);
  dokum::DokumSimulasyonu* s = dokum.simulasyon(sim);
  s->cozunurluk = 8;
  s->sphDolum = true;
  s->sph.partikulYaricapi = 1.0;
  s->sph.kareSayisi = 8;
  s->sph.bitisZamani = 0.12;
  s->sph.viskozite = 0.00001;
  dokum::DokumGiris g;
  g.konum = {0.5f * (kutu->kutu.min.x + kutu->kutu.maks.x), 0.5f * (kutu->kutu.min.y + kutu->kutu.maks.y),
             kutu->kutu.maks.z - 2.0f};
  g.kutle = 0.008;
  g.sure = 0.08;
  g.cap = 8.0;
  s->kurulum.girisler = {g};
  std::vector<std::string> bildirimler;
  dokum.bildir = [&](const std::string& m) { bildirimler.push_back(m); };
  ASSERT_TRUE(dokum::sphGpuHazirMi(*vb_));
  ASSERT_TRUE(dokum.dolumBaslat(sim));
  GorevHavuzu& havuz = belge->cekirdek.gorevHavuzu();
  ASSERT_EQ(havuz.gorevler().size(), 1u);
  EXPECT_EQ(havuz.gorevler()[0].ad, "Kalıp doldurma çözümü (SPH)");
  bekle(*belge);
  ASSERT_FALSE(dokum.mesgulMu());
  // Solidified and filled: the filling part in `dolum`, the frames in the particle result.
  EXPECT_TRUE(s->katilasma.gecerli);
  ASSERT_TRUE(s->dolum.gecerli);
  EXPECT_FALSE(s->dolumBayat);
  EXPECT_GT(s->dolum.doluHucre, 0u);
  EXPECT_TRUE(s->sphSonuc.varisZamani.empty());
  EXPECT_FALSE(s->sphSonuc.kareler.empty());
  EXPECT_NE(belge->sahne.dugum(s->dolumDugumu), nullptr);
  // The GPU run held its guard and was used: nothing to tell.
  EXPECT_TRUE(bildirimler.empty()) << bildirimler[0];
  EXPECT_GT(s->sphSonuc.hizSiniri, 0.0);
  EXPECT_LE(s->sphSonuc.azamiHiz, dokum::SPH_HIZ_KATI * s->sphSonuc.hizSiniri);
  EXPECT_TRUE(vb_->bekle());
}

TEST_F(DokumBelgeTest, GpuGoreviIptalEdilirVeBelgeBeklemedenGider) {
  struct Durum {
    const char* ad;
    bool belgeYokEt;  // destroy the document instead of cancelling from the task list
  } durumlar[] = {{"gorev listesinden iptal", false}, {"calisirken belge kapanir", true}};
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    auto belge = std::make_unique<Belge>(*vb_, uygulamaDizini() + "shader/");
    DokumSistemi& dokum = belge->dokum;
    const VarlikId sim = dokum.simulasyonOlustur(kup(*belge)->varlik);
    dokum.simulasyon(sim)->cozunurluk = 40;
    ASSERT_TRUE(dokum.cozumBaslat(sim));
    GorevHavuzu& havuz = belge->cekirdek.gorevHavuzu();
    // Once the task runs and its GPU steps are under way.
    for (int i = 0; i < 4000 && havuz.gorevler()[0].durum != uint8_t(GorevDurumu::Calisiyor); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(havuz.gorevler()[0].durum, uint8_t(GorevDurumu::Calisiyor));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (d.belgeYokEt) {
      belge.reset();  // waits for the task body to let go of the context
    } else {
      havuz.iptalEt(dokum.gorevKimligi);
      bekle(*belge);
      EXPECT_FALSE(dokum.mesgulMu());
      EXPECT_FALSE(dokum.simulasyon(sim)->katilasma.gecerli);  // a cancelled run is not applied
    }
  }
  EXPECT_TRUE(vb_->bekle());
}

// The wheel a person poured through an inlet on its rim (pointing sideways into the disc, under the
// pool it fills), run the way the window runs it with the GPU paths on: the filling holds the
// guard (the metal's energy within 5 % of what the inlet brought in, every particle within the
// speed bound), and the person is told that the GPU filling was not used and why: the inlet's head
// stands under the hub's top, and the GPU fluid does not hold the pool at that level. The GPU
// emitter stacked the layers onto the pool that covered the inlet, and its result was shown with
// 1.47 times the energy the inlet brought in.
TEST_F(DokumBelgeTest, YandanGirisliTekerGpuYolundaKorumaIcindeKalir) {
  auto belge = std::make_unique<Belge>(*vb_, uygulamaDizini() + "shader/");
  std::string hata;
  ASSERT_TRUE(io::belgeYukle(belge->sahne, belge->kamera, ZERKA_TEST_VERI "/wheel-side-inlet.zerkacad", hata))
      << hata;
  DokumSistemi& dokum = belge->dokum;
  ASSERT_EQ(dokum.simulasyonlar().size(), 1u);
  const VarlikId sim = dokum.simulasyonlar()[0];
  std::vector<std::string> bildirimler, uyarilar;
  dokum.bildir = [&](const std::string& m) { bildirimler.push_back(m); };
  dokum.uyar = [&](const std::string& m) { uyarilar.push_back(m); };
  dokum::DokumSimulasyonu* s = dokum.simulasyon(sim);
  ASSERT_TRUE(s->sphDolum);
  s->sph.bitisZamani = 0.03;
  ASSERT_TRUE(dokum.dolumBaslat(sim));
  EXPECT_TRUE(dokum.sonGorevGpu);
  bekle(*belge);
  ASSERT_FALSE(dokum.mesgulMu());
  s = dokum.simulasyon(sim);
  const dokum::SphDolumSonuc& r = s->sphSonuc;
  ASSERT_TRUE(s->dolum.gecerli);
  ASSERT_TRUE(r.sphSonucu);
  EXPECT_GT(r.girenEnerji, 0.0);
  EXPECT_LE(r.enerjiOrani, 1.05);
  EXPECT_LE(r.mekanikEnerji, 1.05 * r.girenEnerji);
  EXPECT_GT(r.hizSiniri, 0.0);
  EXPECT_LE(r.azamiHiz, dokum::SPH_HIZ_KATI * r.hizSiniri);
  // A warning, not a failure: the run gave its result.
  EXPECT_EQ(bildirimler, std::vector<std::string>{});
  // The inlet pours the wheel's exact metal: 1.995 kg by its part, feeders and runners (the
  // lattice's cells held 1.66 kg, which it poured before).
  EXPECT_NEAR(r.kurulumKutlesi, 1.995, 0.005 * 1.995);
  // By hand: the level over the inlet, v²/2g of the speed it places its metal at; the message
  // names the one the CPU run reports.
  const dokum::VoxelKafes& k = s->kafes;
  const double seviye =
      s->kurulum.girisler[0].konum.z + r.girisHizi * r.girisHizi / (2.0 * 9.81) / k.birimOlcek;
  EXPECT_NEAR(r.basmaSeviyesi, seviye, 0.05 * k.hucreBoyu);
  ASSERT_EQ(uyarilar.size(), 1u);
  EXPECT_EQ(uyarilar[0],
            s->ad() + fmt::format(": GPU parçacık dolumu kullanılmadı, dolum CPU'da çözüldü: giriş 1 yandan "
                                  "ya da aşağıdan döküyor, havuz basma seviyesinde ({:.1f} mm) durmalı",
                                  r.basmaSeviyesi));
  EXPECT_TRUE(vb_->bekle());
}

}  // namespace
}  // namespace zerka

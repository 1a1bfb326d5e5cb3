// The scenario run in the real window: it waits for ten drawn frames, adds a box through the menu,
// solidifies and fills it, writes the pictures of the result views, replaces the box by a
// cylinder that it solidifies and fills with particles (on the GPU where it may, on the CPU where
// the GPU filling is not used), opens a second document and writes both pictures.
#include "pencere_yardim.h"
#include "zerka/ui/bildirim.h"

#include <fmt/format.h>
#include <stb_image.h>
#include <unistd.h>

namespace zerka {
namespace {

using namespace pencere_test;
namespace fs = std::filesystem;

// A PNG the scenario wrote, as RGB pixels; empty when it cannot be read.
Goruntu pngOku(const std::string& yol) {
  Goruntu g;
  int n = 0;
  stbi_uc* p = stbi_load(yol.c_str(), &g.genislik, &g.yukseklik, &n, 3);
  if (!p) return Goruntu{};
  g.p.resize(size_t(g.genislik) * g.yukseklik);
  for (size_t i = 0; i < g.p.size(); ++i) g.p[i] = {p[3 * i], p[3 * i + 1], p[3 * i + 2]};
  stbi_image_free(p);
  return g;
}

class SenaryoPenceresi : public ::testing::Test {
 protected:
  fs::path dizin;
  void SetUp() override {
    dizin = fs::path(::testing::TempDir()) / ("zerka_senaryo_pencere_" + std::to_string(::getpid()));
    fs::remove_all(dizin);
    fs::create_directories(dizin);
  }
  void TearDown() override { fs::remove_all(dizin); }

  // Starts the scenario into the test's folder at the step and ticks it to its end; the log.
  std::string adimdanCalistir(ZerkaBelgePenceresi& p, int adim) {
    p.kur();
    p.senaryoHazirla();
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    p.senaryoBaslat(dizin.string());
    p.senaryoAdimi = adim;
    sonunaKadar(p);
    return ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
  }

  // Ticks until the window is done (120 s at most); the number of ticks that drew.
  static int sonunaKadar(ZerkaBelgePenceresi& p) {
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < son) {
      Pencere::mesajlariIsle();
      if (!p.kareIsle()) break;
    }
    return p.saat.kareSayisi;
  }
};

TEST_F(SenaryoPenceresi, SenaryosuzAdimKapali) {
  ZerkaBelgePenceresi p(0, false, true);
  p.kur();
  p.senaryoHazirla();
  EXPECT_EQ(p.senaryoAdimi, SENARYO_KAPALI);
  EXPECT_TRUE(p.senaryoDizini.empty());
}

TEST_F(SenaryoPenceresi, TumAdimlarResimleriVeGunluguYazar) {
  ZerkaBelgePenceresi p(0, false, true);
  p.kur();
  p.senaryoHazirla();
  // The casting solves run as CPU tasks and the GPU filling is left out: on a software GPU they
  // would take far longer.
  p.arayuzDurumu.belge->dokum.gpuIzinli = false;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  p.senaryoBaslat(dizin.string());
  const int kareler = sonunaKadar(p);
  const std::string gunluk =
      ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(p.senaryoAdimi, SENARYO_BITTI);
  EXPECT_GE(kareler, 10);
  // The log lines in the order of the steps.
  const std::vector<std::string> satirlar = {
      "Senaryo modu: PNG dizini " + dizin.string(),
      "Senaryo: kutu eklendi (kimlik ",
      "Senaryo: katilasma cozumu basladi (cozunurluk 24)",
      "Senaryo: katilasma tamam (",
      "Senaryo: dolum tamam (",
      "Senaryo: GPU SPH dolumu atlandi (GPU kapali ya da hesap icin hazir degil)",
      "Senaryo MDI: 2. belge acildi (kimlik 2, ",
      "Senaryo MDI: belge-2 PNG yazildi (",
      "Senaryo MDI: pencere PNG yazildi: " + (dizin / "10_mdi_ana_belge.png").string(),
      "Senaryo tamam — PNG dizini: " + dizin.string()};
  size_t konum = 0;
  for (const std::string& satir : satirlar) {
    const size_t bulunan = gunluk.find(satir, konum);
    EXPECT_NE(bulunan, std::string::npos) << satir;
    if (bulunan != std::string::npos) konum = bulunan;
  }
  EXPECT_EQ(gunluk.find("basarisiz"), std::string::npos);
  EXPECT_EQ(gunluk.find("sonucu yok"), std::string::npos);
  // Every step's picture is there, and each shows something the others do not: no two alike.
  const char* resimler[] = {"01_sahne.png",
                            "02_dolum_20.png",
                            "02_dolum_40.png",
                            "02_dolum_60.png",
                            "02_dolum_80.png",
                            "02_dolum_100.png",
                            "03_katilasma_sicaklik.png",
                            "04_porozite.png",
                            "05_feedmod.png",
                            "06_esik_tarama.png",
                            "07_kesit.png",
                            "08_yalniz_sivi.png",
                            "09_silindir_kup.png",
                            "10_mdi_ana_belge.png",
                            "10_mdi_belge2.png"};
  // Pictures of one size differ in at least 1 % of their pixels (the view's own flicker, a caret or
  // a highlight, changes a few).
  std::vector<Goruntu> goruntuler;
  for (const char* resim : resimler) {
    EXPECT_TRUE(fs::exists(dizin / resim)) << resim;
    goruntuler.push_back(pngOku((dizin / resim).string()));
    EXPECT_GT(goruntuler.back().genislik, 0) << resim;
  }
  for (size_t i = 0; i < goruntuler.size(); ++i)
    for (size_t j = i + 1; j < goruntuler.size(); ++j) {
      const Goruntu &a = goruntuler[i], &b = goruntuler[j];
      if (a.genislik != b.genislik || a.yukseklik != b.yukseklik) continue;
      size_t farkli = 0;
      for (size_t k = 0; k < a.p.size(); ++k)
        for (int c = 0; c < 3; ++c)
          if (std::abs(int(a.p[k][c]) - int(b.p[k][c])) > 8) {
            ++farkli;
            break;
          }
      EXPECT_GT(farkli, a.p.size() / 100) << resimler[i] << " ~ " << resimler[j];
    }
  // The cylinder's picture: its solidification-time cubes (inferno colours) across its middle row,
  // which is narrower than the 60 mm box's before it (the cylinder is 50 mm across).
  const Goruntu kutu = pngOku((dizin / "08_yalniz_sivi.png").string());
  const Goruntu silindirResmi = pngOku((dizin / "09_silindir_kup.png").string());
  ASSERT_GT(silindirResmi.genislik, 0);
  ASSERT_EQ(kutu.genislik, silindirResmi.genislik);
  fs::copy_file(dizin / "09_silindir_kup.png", uygulamaDizini() + "test_cikti/senaryo_09_silindir_kup.png",
                fs::copy_options::overwrite_existing);
  // The row's extent off the background (dark and grey) and its share of saturated colours.
  const auto satir = [](const Goruntu& g, int y, int& sol, int& sag) {
    const auto arka = [](std::array<uint8_t, 3> c) {
      return std::max({c[0], c[1], c[2]}) < 70 &&
             std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}) < 25;
    };
    sol = -1;
    sag = -1;
    for (int x = 0; x < g.genislik; ++x)
      if (!arka(g.at(x, y))) {
        if (sol < 0) sol = x;
        sag = x;
      }
    int renkli = 0;
    for (int x = std::max(sol, 0); x <= sag; ++x) {
      const auto c = g.at(x, y);
      renkli += std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}) > 60;
    }
    return sag > sol ? double(renkli) / (sag - sol + 1) : 0.0;
  };
  int ks = 0, kg = 0, ss = 0, sg = 0;
  satir(kutu, kutu.yukseklik / 2, ks, kg);
  const double renkPayi = satir(silindirResmi, silindirResmi.yukseklik / 2, ss, sg);
  EXPECT_GT(ss, 0);
  EXPECT_GT(sg - ss, silindirResmi.genislik / 10) << "silindir";
  EXPECT_LT(sg - ss, 0.9 * (kg - ks)) << "kutu genisligi " << kg - ks;
  EXPECT_GT(renkPayi, 0.9) << "isi haritasi kupleri";
  // The main document with the second one open: the whole window, with the second document's box
  // (light faces) in its window; the cylinder's picture has none of those.
  const Goruntu mdi = pngOku((dizin / "10_mdi_ana_belge.png").string());
  EXPECT_EQ(mdi.genislik, int(p.pencere.genislik()));
  EXPECT_EQ(mdi.yukseklik, int(p.pencere.yukseklik()));
  fs::copy_file(dizin / "10_mdi_ana_belge.png", uygulamaDizini() + "test_cikti/senaryo_10_mdi_ana_belge.png",
                fs::copy_options::overwrite_existing);
  const auto acik = [](int r, int g, int b) {
    return std::min({r, g, b}) > 160 && std::max({r, g, b}) - std::min({r, g, b}) < 50;
  };
  EXPECT_GT(say(mdi, 0, 0, mdi.genislik, mdi.yukseklik, acik), mdi.genislik * mdi.yukseklik / 50)
      << "belge 2";
  EXPECT_LT(say(silindirResmi, 0, 0, silindirResmi.genislik, silindirResmi.yukseklik, acik),
            silindirResmi.genislik)
      << "silindir";
  // The second document's picture lies on the view's background too: no pixel left transparent.
  int g2 = 0, h2 = 0, n2 = 0;
  stbi_uc* belge2 = stbi_load((dizin / "10_mdi_belge2.png").string().c_str(), &g2, &h2, &n2, 4);
  ASSERT_NE(belge2, nullptr);
  int saydam = 0;
  for (int i = 0; i < g2 * h2; ++i) saydam += belge2[4 * i + 3] != 255;
  stbi_image_free(belge2);
  EXPECT_EQ(saydam, 0);
  // The porosity picture: the porosity surface drawn alone over the box, in its pink, without the
  // violet-to-orange cubes of the temperature view that lay on the same faces and fought it for
  // depth (speckles of both colours side by side). Kept in the test output for a look.
  const Goruntu poro = pngOku((dizin / "04_porozite.png").string());
  ASSERT_GT(poro.genislik, 0);
  fs::create_directories(uygulamaDizini() + "test_cikti/");
  fs::copy_file(dizin / "04_porozite.png", uygulamaDizini() + "test_cikti/senaryo_04_porozite.png",
                fs::copy_options::overwrite_existing);
  const int x0 = poro.genislik / 4, x1 = 3 * poro.genislik / 4, y0 = poro.yukseklik / 8,
            y1 = 15 * poro.yukseklik / 16;
  const auto pembe = [](int r, int g, int b) { return r > 180 && r - b > 60 && std::abs(g - b) < 30; };
  const auto mor = [](int r, int g, int b) { return b > 100 && b > g + 40 && r > g + 20; };
  const int pembeSay = say(poro, x0, y0, x1, y1, pembe);
  EXPECT_GT(pembeSay, (x1 - x0) * (y1 - y0) / 5) << "gozeneklilik yuzeyi";
  EXPECT_LT(say(poro, x0, y0, x1, y1, mor), pembeSay / 200) << "sicaklik kupleri";
  int kirik = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x + 1 < x1; ++x) {
      const auto a = poro.at(x, y), b = poro.at(x + 1, y);
      if (pembe(a[0], a[1], a[2]) != pembe(b[0], b[1], b[2])) ++kirik;
    }
  EXPECT_LT(kirik, pembeSay / 50) << "derinlik cakismasi";

  // The box made way for the cylinder of 25 x 60, cast by a second, solidified simulation; the
  // first simulation's result views were cleared.
  Belge& belge = *p.arayuzDurumu.belge;
  const Dugum* silindir = belge.sahne.dugum(p.kutuKimlik);
  ASSERT_NE(silindir, nullptr);
  EXPECT_EQ(silindir->boyut[0], 25.0f);
  EXPECT_EQ(silindir->boyut[2], 60.0f);
  ASSERT_EQ(belge.dokum.simulasyonlar().size(), 2u);
  const dokum::DokumSimulasyonu* ilk = belge.dokum.simulasyon(belge.dokum.simulasyonlar()[0]);
  const dokum::DokumSimulasyonu* ikinci = belge.dokum.simulasyon(p.simKimlik);
  ASSERT_NE(ilk, nullptr);
  ASSERT_NE(ikinci, nullptr);
  EXPECT_EQ(ilk->cozunurluk, 24u);
  EXPECT_TRUE(ilk->dolum.gecerli);
  EXPECT_EQ(ilk->alanDugumu, VARLIK_YOK);
  EXPECT_EQ(ikinci->cozunurluk, 28u);
  EXPECT_TRUE(ikinci->katilasma.gecerli);
  EXPECT_EQ(ikinci->hedefGovde, p.kutuKimlik);
  EXPECT_TRUE(belge.cekirdek.geriAlYigini().geriAlinabilir());
  p.bekle();
}

TEST_F(SenaryoPenceresi, GovdesizCozumBaslatilamaz) {
  // From the solve step with an empty scene: the first picture, then the failure.
  ZerkaBelgePenceresi p(0, false, true);
  const std::string gunluk = adimdanCalistir(p, 2);
  EXPECT_NE(gunluk.find("Senaryo: cozumBaslat basarisiz (adim 2)"), std::string::npos);
  // The failed step is kept for the program's exit status, and the run does not claim success.
  EXPECT_EQ(p.senaryoHatasi, "adim 2: Senaryo: cozumBaslat basarisiz");
  EXPECT_EQ(gunluk.find("Senaryo tamam"), std::string::npos);
  EXPECT_TRUE(fs::exists(dizin / "01_sahne.png"));
  EXPECT_FALSE(fs::exists(dizin / "02_dolum_20.png"));
  EXPECT_FALSE(p.arayuzDurumu.belge->dokum.mesgulMu());
  p.bekle();
}

TEST_F(SenaryoPenceresi, EkBelgeAdimlariIkiResimYazar) {
  ZerkaBelgePenceresi p(0, false, true);
  const std::string gunluk = adimdanCalistir(p, 16);
  ASSERT_EQ(p.ekBelgeler.hepsi().size(), 1u);
  const EkBelge& e = *p.ekBelgeler.hepsi().front();
  const size_t dugumler = e.belge->sahne.dugumler().size();
  EXPECT_NE(gunluk.find("Senaryo MDI: 2. belge acildi (kimlik 2, " + std::to_string(dugumler) + " dugum)"),
            std::string::npos);
  EXPECT_EQ(e.belge->sahne.dugumler().back().boyut[2], 60.0f);
  EXPECT_NE(gunluk.find("Senaryo MDI: belge-2 PNG yazildi (" + std::to_string(e.hedef->boyut().width) + "x"),
            std::string::npos);
  EXPECT_NE(gunluk.find("Senaryo tamam — PNG dizini: " + dizin.string()), std::string::npos);
  EXPECT_TRUE(fs::exists(dizin / "10_mdi_belge2.png"));
  // The main document's picture is the window with the second document's window in it.
  const Goruntu ana = pngOku((dizin / "10_mdi_ana_belge.png").string());
  EXPECT_EQ(ana.genislik, int(p.pencere.genislik()));
  EXPECT_EQ(ana.yukseklik, int(p.pencere.yukseklik()));
  EXPECT_NE(gunluk.find("Senaryo MDI: pencere PNG yazildi: "), std::string::npos);
  p.bekle();
}

TEST_F(SenaryoPenceresi, EkBelgesizSonAdimYalnizAnaResim) {
  ZerkaBelgePenceresi p(0, false, true);
  const std::string gunluk = adimdanCalistir(p, 17);
  EXPECT_TRUE(fs::exists(dizin / "10_mdi_ana_belge.png"));
  EXPECT_FALSE(fs::exists(dizin / "10_mdi_belge2.png"));
  EXPECT_NE(gunluk.find("Senaryo tamam"), std::string::npos);
  EXPECT_EQ(gunluk.find("belge-2"), std::string::npos);
  // A window the display does not show gives no picture, and the program goes on.
  glfwHideWindow(p.pencere.hwnd);
  XSync(glfwGetX11Display(), False);
  EXPECT_FALSE(pencerePngKaydet(p.pencere.hwnd, (dizin / "gizli.png").string()));
  EXPECT_FALSE(fs::exists(dizin / "gizli.png"));
  p.bekle();
}

// The cylinder's casting steps with the GPU filling where the device computes: the pour from 25 mm
// over its top brings more metal than the cavity takes, and a GPU filling that is not used gives
// way to the CPU filling, as a run from the window does. The run ends, with the cylinder filled.
TEST_F(SenaryoPenceresi, SilindirDokumAdimlariGpuIleBiter) {
  ZerkaBelgePenceresi p(0, false, true);
  p.kur();
  p.senaryoHazirla();
  if (!p.vb->hesapAktarimiHazir()) GTEST_SKIP() << "compute offload is off on this device";
  DokumSistemi& dokum = p.arayuzDurumu.belge->dokum;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  p.senaryoBaslat(dizin.string());
  p.senaryoAdimi = 12;  // the cylinder, its solve and its filling
  // The solidification runs as a CPU task (on a software GPU it takes far longer); the GPU is let
  // in for the filling step.
  dokum.gpuIzinli = false;
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (p.senaryoAdimi != 15 && p.senaryoAdimi != SENARYO_BITTI && std::chrono::steady_clock::now() < son) {
    Pencere::mesajlariIsle();
    if (!p.kareIsle()) break;
  }
  EXPECT_EQ(p.senaryoAdimi, 15);
  dokum.gpuIzinli = true;
  while (p.senaryoAdimi == 15 && std::chrono::steady_clock::now() < son + std::chrono::seconds(120)) {
    Pencere::mesajlariIsle();
    if (!p.kareIsle()) break;
  }
  // Where the GPU filling was not used the person is told why, on the status bar and in a warning
  // toast, as from the window.
  const dokum::DokumSimulasyonu* sim = dokum.simulasyon(p.simKimlik);
  ASSERT_NE(sim, nullptr);
  const std::string neden = "GPU parçacık dolumu kullanılmadı, dolum CPU'da çözüldü: ";
  if (!sim->gpuDolumNotu.empty()) {
    EXPECT_EQ(sim->gpuDolumNotu.rfind(neden, 0), 0u) << sim->gpuDolumNotu;
    const std::string metin = sim->ad() + ": " + sim->gpuDolumNotu;
    EXPECT_EQ(p.arayuzDurumu.durumMesaji, metin);
    const auto& tostlar = ui::bildirimler();
    EXPECT_TRUE(std::any_of(tostlar.begin(), tostlar.end(),
                            [&](const ui::Bildirim& b) { return b.metin == metin && b.tur == 2; }));
  }
  if (p.senaryoAdimi != SENARYO_BITTI) sonunaKadar(p);
  const std::string gunluk =
      ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(p.senaryoAdimi, SENARYO_BITTI);
  EXPECT_EQ(p.senaryoHatasi, "") << gunluk;
  EXPECT_NE(gunluk.find("Senaryo tamam"), std::string::npos);
  const size_t sonuc = gunluk.find("Senaryo: silindir dolumu (");
  ASSERT_NE(sonuc, std::string::npos) << gunluk;
  // Every metal cell of the cylinder was reached by the metal.
  ASSERT_TRUE(sim->dolum.gecerli);
  uint32_t metal = 0, dolu = 0;
  for (uint32_t c = 0; c < sim->kafes.hucreSayisi(); ++c) {
    if (sim->kafes.hucreTuru[c] != dokum::HUCRE_METAL) continue;
    ++metal;
    dolu += c < sim->dolum.varisZamani.size() && sim->dolum.varisZamani[c] >= 0.0;
  }
  EXPECT_GT(metal, 1000u);
  EXPECT_EQ(dolu, metal);
  // The log names the path that filled it and, where the GPU filling was not used, why.
  const std::string satir = gunluk.substr(sonuc, gunluk.find('\n', sonuc) - sonuc);
  EXPECT_NE(satir.find(fmt::format("dolum={}/{}", dolu, metal)), std::string::npos) << satir;
  if (satir.find("yol=CPU") != std::string::npos)
    EXPECT_NE(gunluk.find(neden), std::string::npos);
  else
    EXPECT_NE(satir.find("yol=GPU"), std::string::npos) << satir;
  p.bekle();
}

// The scenario's solve timer runs on the wall clock: a solve that outlasts it (a GPU solve on a
// software device under load) ends the run with the step named, and the solve cut short is
// logged as cancelled, not with a step count that reads like a result.
TEST_F(SenaryoPenceresi, ZamanAsimindaKesilenCozumSonucSayilmaz) {
  std::string gunluk;
  {
    ZerkaBelgePenceresi p(0, false, true);
    p.kur();
    p.senaryoHazirla();
    if (!p.vb->hesapAktarimiHazir()) GTEST_SKIP() << "compute offload is off on this device";
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    p.senaryoBaslat(dizin.string());
    p.senaryoAdimi = 12;  // the cylinder and its solve
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (p.senaryoAdimi != 14 && std::chrono::steady_clock::now() < son) {
      Pencere::mesajlariIsle();
      if (!p.kareIsle()) break;
    }
    DokumSistemi& dokum = p.arayuzDurumu.belge->dokum;
    EXPECT_EQ(p.senaryoAdimi, 14);
    EXPECT_TRUE(dokum.mesgulMu());
    EXPECT_TRUE(dokum.sonGorevGpu);
    p.zamanAsimi = 0.0f;
    sonunaKadar(p);
    EXPECT_EQ(p.senaryoHatasi, "adim 14: Senaryo: silindir cozumu TIMEOUT");
    p.bekle();
  }  // the window goes: its casting system cancels the solve and waits for it
  gunluk = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
  EXPECT_NE(gunluk.find("Senaryo: silindir cozumu TIMEOUT (adim 14)"), std::string::npos);
  EXPECT_NE(gunluk.find("Katilasma GPU iptal edildi: "), std::string::npos) << gunluk;
  EXPECT_EQ(gunluk.find("Katilasma GPU dispatch OK"), std::string::npos);
  EXPECT_EQ(gunluk.find("Senaryo tamam"), std::string::npos);
}

}  // namespace
}  // namespace zerka

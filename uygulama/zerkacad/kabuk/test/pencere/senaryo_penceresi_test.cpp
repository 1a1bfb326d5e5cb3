// The scenario run in the real window: it waits for ten drawn frames, adds a box through the menu,
// fits the view, writes its first picture and ends where the casting steps begin; the extra
// document steps open a second document and write both pictures.
#include "pencere_yardim.h"

#include <unistd.h>

namespace zerka {
namespace {

using namespace pencere_test;
namespace fs = std::filesystem;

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
    p.senaryoBaslat(dizin.string());
    p.senaryoAdimi = adim;
    sonunaKadar(p);
    return ::testing::internal::GetCapturedStdout();
  }

  // Ticks until the window is done (30 s at most); the number of ticks that drew.
  static int sonunaKadar(ZerkaBelgePenceresi& p) {
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(30);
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

TEST_F(SenaryoPenceresi, KutuIlkResimVeDokumAdimindaBiter) {
  ZerkaBelgePenceresi p(0, false, true);
  p.kur();
  p.senaryoHazirla();
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  p.senaryoBaslat(dizin.string());
  const int kareler = sonunaKadar(p);
  const std::string gunluk = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(p.senaryoAdimi, SENARYO_BITTI);
  EXPECT_GE(kareler, 10);
  EXPECT_NE(gunluk.find("Senaryo modu: PNG dizini " + dizin.string()), std::string::npos);
  EXPECT_NE(gunluk.find("Senaryo: kutu eklendi (kimlik " + std::to_string(p.kutuKimlik) + ")"), std::string::npos);
  EXPECT_NE(gunluk.find("Senaryo: cozumBaslat basarisiz"), std::string::npos);
  // The box came from the menu command (one undo step) and was made 60 mm.
  const Dugum* kutu = p.arayuzDurumu.belge->sahne.dugum(p.kutuKimlik);
  ASSERT_NE(kutu, nullptr);
  EXPECT_EQ(kutu->boyut[0], 60.0f);
  EXPECT_TRUE(p.arayuzDurumu.belge->cekirdek.geriAlYigini().geriAlinabilir());
  EXPECT_TRUE(fs::exists(dizin / "01_sahne.png"));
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
  EXPECT_TRUE(fs::exists(dizin / "10_mdi_ana_belge.png"));
  EXPECT_TRUE(fs::exists(dizin / "10_mdi_belge2.png"));
  p.bekle();
}

TEST_F(SenaryoPenceresi, EkBelgesizSonAdimYalnizAnaResim) {
  ZerkaBelgePenceresi p(0, false, true);
  const std::string gunluk = adimdanCalistir(p, 17);
  EXPECT_TRUE(fs::exists(dizin / "10_mdi_ana_belge.png"));
  EXPECT_FALSE(fs::exists(dizin / "10_mdi_belge2.png"));
  EXPECT_NE(gunluk.find("Senaryo tamam"), std::string::npos);
  EXPECT_EQ(gunluk.find("belge-2"), std::string::npos);
  p.bekle();
}

}  // namespace
}  // namespace zerka

/*
 * Checks the log output and the frame request settings by calling their free functions and
 * comparing what they print or return. The log tests capture stdout and stderr; the frame test
 * steps through state that persists between calls, so its order matters. The last test expects the
 * process to die with a formatted message.
 */
#include "zerka/cekirdek/gunluk.h"
#include "zerka/cekirdek/dogrula.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

using namespace zerka;

TEST(Gunluk, SeviyelerDogruAkislaraGider) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  gunlukBilgi("bilgi {}", 1);
  gunlukUyari("uyari {}", "x");
  gunlukHata("hata {} {}", "a", "b");
  const std::string cikti = testing::internal::GetCapturedStdout();
  const std::string hata = testing::internal::GetCapturedStderr();
  // regex_match must cover the whole capture, so an extra line or a swapped order fails while the
  // digits in the second bracket may vary.
  EXPECT_TRUE(std::regex_match(cikti, std::regex(R"(\[BILGI\] \[\d+\.\d{3}\] bilgi 1\n\[UYARI\] \[\d+\.\d{3}\] uyari x\n)")))
      << cikti;
  EXPECT_TRUE(std::regex_match(hata, std::regex(R"(\[HATA \] \[\d+\.\d{3}\] hata a b\n)"))) << hata;
}

TEST(Gunluk, SifirBaytliMesajTamYazilir) {
  testing::internal::CaptureStdout();
  // The explicit length 3 is needed: built from the literal alone, the view would end at the zero
  // byte and hold just "a".
  gunlukYaz(GunlukSeviyesi::Bilgi, std::string_view("a\0b", 3));
  const std::string cikti = testing::internal::GetCapturedStdout();
  ASSERT_GE(cikti.size(), 4u);
  EXPECT_EQ(cikti.substr(cikti.size() - 4), std::string("a\0b\n", 4));
}

TEST(Gunluk, SeviyeAdlari) {
  EXPECT_STREQ(gunlukSeviyeAdi(GunlukSeviyesi::Bilgi), "BILGI");
  EXPECT_STREQ(gunlukSeviyeAdi(GunlukSeviyesi::Uyari), "UYARI");
  EXPECT_STREQ(gunlukSeviyeAdi(GunlukSeviyesi::Hata), "HATA ");
  EXPECT_STREQ(gunlukSeviyeAdi(static_cast<GunlukSeviyesi>(7)), "BILGI");
}

TEST(KareHizi, IstekTuketimVeTavan) {
  while (bekleyenKare() > 0) kareTuket();
  kareTuket();
  EXPECT_EQ(bekleyenKare(), 0);
  kareIste(10);
  // A smaller request does not lower the pending count: 10 stays after 3, and 12 then raises it.
  EXPECT_EQ(kareIste(3), 10);
  EXPECT_EQ(kareIste(12), 12);
  EXPECT_EQ(fpsTavanAyarla(-5), 0);
  EXPECT_EQ(fpsTavan(), 0);
  EXPECT_EQ(fpsTavanAyarla(60), 60);
  EXPECT_FALSE(talepUzerineRenderAyarla(false));
  EXPECT_TRUE(talepUzerineRenderAyarla(true));
}

TEST(DogrulamaDeathTest, MetinVeCikis) {
  EXPECT_DEATH(zerka::dogrulamaBasarisiz("mesaj", "dosya.h", 12, "a != b"),
               "\\[ZERKA ASSERT\\] mesaj\n  dosya.h:12\n  kosul: a != b");
}

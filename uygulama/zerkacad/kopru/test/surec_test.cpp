// Real instances of the small bridge program, each in its own process, talking to each other.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "kopru_yardimci.h"
#include "zerka/cekirdek/olay.h"
#include "zerka/cekirdek/yol.h"
#include "zerka/kopru/boru.h"
#include "zerka/kopru/surec_kopru.h"

using namespace zerka::kopru;
using kopru_test::baskaKullanicidanYaz;
using kopru_test::Cocuk;

namespace {

std::string deneme() { return zerka::uygulamaDizini() + "zerka_kopru_deneme"; }

template <typename F>
bool bekleKadar(F kosul, int ms = 3000) {
  for (int i = 0; i < ms / 5; ++i) {
    if (kosul()) return true;
    ::usleep(5000);
  }
  return kosul();
}

}  // namespace

TEST(SurecTest, IkiSurecBulusurKonusurVeOlaylariIletir) {
  kopru_test::GeciciKlasor gecici;
  Cocuk a({deneme(), "Belge A"});
  Cocuk b({deneme(), "Belge B"});
  ASSERT_EQ(a.bekle("HAZIR"), fmt::format("HAZIR {}", a.kimlik()));
  ASSERT_EQ(b.bekle("HAZIR"), fmt::format("HAZIR {}", b.kimlik()));
  const uint32_t A = a.kimlik(), B = b.kimlik();

  // Both find both in the list.
  for (Cocuk* c : {&a, &b}) {
    c->gonder("liste");
    const std::string liste = c->bekle("LISTE");
    EXPECT_NE(liste.find(fmt::format(" {}:Belge A", A)), std::string::npos) << liste;
    EXPECT_NE(liste.find(fmt::format(" {}:Belge B", B)), std::string::npos) << liste;
  }

  // A text arrives with the sender's id; a text equal to a command label runs that command.
  a.gonder(fmt::format("metin {} merhaba dünya", B));
  EXPECT_EQ(a.bekle("METIN_GONDERILDI"), "METIN_GONDERILDI 1");
  EXPECT_NE(b.bekle(fmt::format("ALINDI {} merhaba dünya", A)), "");
  a.gonder(fmt::format("metin {} Kutu", B));
  EXPECT_NE(b.bekle(fmt::format("ALINDI {} Kutu", A)), "");
  EXPECT_NE(b.bekle("CALISTI Kutu"), "");
  a.gonder(fmt::format("komut {} Silindir", B));
  EXPECT_EQ(a.bekle("KOMUT_GONDERILDI"), "KOMUT_GONDERILDI 1");
  EXPECT_NE(b.bekle(fmt::format("ALINDI {} Silindir", A)), "");
  EXPECT_NE(b.bekle("CALISTI Silindir"), "");
  // Plain text from a simple tool: the part after the TAB runs the command.
  const size_t kutuDuzOnce = b.say("CALISTI Kutu");
  EXPECT_TRUE(boruyaYaz(B, "abc\tKutu"));
  EXPECT_NE(b.bekle(fmt::format("ALINDI {} Kutu", ::getpid())), "");
  EXPECT_NE(b.bekle("CALISTI Kutu"), "");
  EXPECT_EQ(b.say("CALISTI Kutu"), kutuDuzOnce + 1);
  b.gonder("herkese Kutu");
  EXPECT_EQ(b.bekle("HERKESE"), "HERKESE 1");
  EXPECT_NE(a.bekle("CALISTI Kutu"), "");
  a.gonder("metin 1 x");  // no such instance
  EXPECT_EQ(a.bekle("METIN_GONDERILDI"), "METIN_GONDERILDI 0");

  // A subscribes to B's events; B's new record reaches A with B's id.
  a.gonder("abone");
  b.gonder("olay 7 yeni govde");
  EXPECT_NE(a.bekle(fmt::format("OLAY {} 0 7 yeni govde", B)), "");
  a.gonder("aboneBitir");
  ::usleep(300 * 1000);
  b.gonder("olay 8 sonra");
  a.satirlar(700);
  EXPECT_EQ(a.say(fmt::format("OLAY {} 0 8", B)), 0u);

  // Refused: a header that names another sender, and a connection from another user id.
  const size_t kutuOnce = b.say("CALISTI Kutu");
  SurecMesaji sahte;
  sahte.gonderen = A;
  sahte.alici = B;
  sahte.veri = "Kutu";
  EXPECT_TRUE(boruyaYaz(B, mesajYaz(sahte)));
  EXPECT_NE(b.bekle("[UYARI]").find("sahte gonderen"), std::string::npos);

  if (::geteuid() == 0) {  // acting as another user needs root
    const std::string yol = boruAdi(B);
    EXPECT_EQ(baskaKullanicidanYaz(yol, "Kutu"), 20);  // the folder keeps it out
    ASSERT_EQ(::chmod(gecici.kok().c_str(), 0711), 0);
    ASSERT_EQ(::chmod(gecici.klasor().c_str(), 0711), 0);
    ASSERT_EQ(::chmod(yol.c_str(), 0666), 0);
    EXPECT_EQ(baskaKullanicidanYaz(yol, "Kutu"), 0);  // connected, but the server refuses it
    EXPECT_NE(b.bekle("[UYARI]").find("baska kullanicinin baglantisi reddedildi (uid 65534"),
              std::string::npos);
  }

  a.gonder(fmt::format("metin {} isaret", B));
  EXPECT_NE(b.bekle(fmt::format("ALINDI {} isaret", A)), "");
  EXPECT_EQ(b.say("CALISTI Kutu"), kutuOnce);

  // A polite close: B reports it, stops its bridge and ends; its line leaves the list.
  a.gonder(fmt::format("sonlandir {} 0", B));
  EXPECT_EQ(a.bekle("SONLANDIR"), "SONLANDIR 1");
  EXPECT_EQ(b.bekle("KAPAT"), "KAPAT 0");
  EXPECT_NE(b.bekle("BITTI"), "");
  const int durumB = b.bitir();
  ASSERT_TRUE(WIFEXITED(durumB));
  EXPECT_EQ(WEXITSTATUS(durumB), 0);
  a.gonder("liste");
  EXPECT_EQ(a.bekle("LISTE"), fmt::format("LISTE {}:Belge A", A));

  a.gonder("cik");
  EXPECT_NE(a.bekle("BITTI"), "");
  EXPECT_EQ(a.bitir(), 0);
  EXPECT_EQ(listeDosyasiOku(), "");
  // Said aloud, so a run without root never passes the other-user check unseen.
  if (::geteuid() != 0) GTEST_SKIP() << "another user's connection is checked only when run as root";
}

TEST(SurecTest, ZorlaSonlandirmaKapanmayaniOldurur) {
  kopru_test::GeciciKlasor gecici;
  Cocuk a({deneme(), "A"});
  Cocuk c({deneme(), "Inatci", "--kapatma-yok"});
  ASSERT_NE(a.bekle("HAZIR"), "");
  ASSERT_NE(c.bekle("HAZIR"), "");

  // Without force only the request goes out; the instance that ignores it stays.
  a.gonder(fmt::format("sonlandir {} 0", c.kimlik()));
  EXPECT_EQ(a.bekle("SONLANDIR"), "SONLANDIR 1");
  EXPECT_EQ(c.bekle("KAPAT"), "KAPAT 0");
  EXPECT_EQ(c.bitir(300), -1);

  // With force: a close request first, then the kill once the wait is over.
  a.gonder(fmt::format("sonlandir {} 1", c.kimlik()));
  EXPECT_EQ(c.bekle("KAPAT"), "KAPAT 1");
  EXPECT_EQ(a.bekle("SONLANDIR", 5000), "SONLANDIR 1");
  const int durum = c.bitir();
  ASSERT_TRUE(WIFSIGNALED(durum));
  EXPECT_EQ(WTERMSIG(durum), SIGKILL);

  a.gonder("cik");
  EXPECT_EQ(a.bitir(), 0);
}

TEST(SurecTest, IletimAbonelikVePaketler) {
  kopru_test::GeciciKlasor gecici;
  SurecKopru kaynak;
  kaynak.baslat("Kaynak");
  Cocuk a({deneme(), "Abone"});
  Cocuk b({deneme(), "Baska"});
  ASSERT_NE(a.bekle("HAZIR"), "");
  ASSERT_NE(b.bekle("HAZIR"), "");

  zerka::OlayGunlugu gunluk;
  for (uint32_t i = 1; i <= 200; ++i) {
    zerka::VarlikEklendi o;
    o.varlik = i;
    gunluk.yayinla(o, fmt::format("o{}", i).c_str());
    if (i % 50 == 0) {
      gunluk.yayinla(zerka::SurecOlayAlindi{}, "alinan");   // never sent back
      gunluk.yayinla(zerka::SecimDegisti{}, "kapali tur");  // type not enabled in the log
    }
  }

  // Nobody subscribed: nothing is sent.
  kaynak.olaylariIlet(gunluk);
  a.satirlar(100);
  EXPECT_EQ(a.say("OLAY"), 0u);

  a.gonder("abone");
  ASSERT_TRUE(bekleKadar([&] { return kaynak.abone() == a.kimlik(); }));

  // A stop request from another instance leaves the subscriber in place.
  b.gonder("aboneBitir");
  b.gonder(fmt::format("metin {} isaret", kaynak.kimlik()));
  ASSERT_TRUE(bekleKadar([&] { return !kaynak.gelenMetinleriAl().empty(); }));
  EXPECT_EQ(kaynak.abone(), a.kimlik());

  // 200 new records reach the subscriber as 64, 64, 64 and 8, at most one message per 250 ms.
  const size_t paketler[] = {64, 128, 192, 200};
  for (size_t toplam : paketler) {
    kaynak.olaylariIlet(gunluk);
    kaynak.olaylariIlet(gunluk);  // too soon: nothing
    EXPECT_TRUE(bekleKadar([&] { return a.satirlar(5), a.say("OLAY") >= toplam; }));
    a.satirlar(100);
    EXPECT_EQ(a.say("OLAY"), toplam);
    ::usleep(260 * 1000);
  }
  std::vector<std::string> olaylar;
  for (const std::string& s : a.satirlar()) {
    if (s.rfind("OLAY", 0) == 0) olaylar.push_back(s);
  }
  ASSERT_EQ(olaylar.size(), 200u);
  for (uint32_t i = 1; i <= 200; ++i) {
    EXPECT_EQ(olaylar[i - 1], fmt::format("OLAY {} 0 {} o{}", kaynak.kimlik(), i, i));
  }

  // The subscriber's stop request ends the forwarding.
  a.gonder("aboneBitir");
  ASSERT_TRUE(bekleKadar([&] { return kaynak.abone() == 0; }));

  a.gonder("cik");
  b.gonder("cik");
  EXPECT_EQ(a.bitir(), 0);
  EXPECT_EQ(b.bitir(), 0);
  kaynak.durdur();
}

TEST(SurecTest, YenilenmeyenAbonelikDuser) {
  kopru_test::GeciciKlasor gecici;
  SurecKopru kaynak;
  kaynak.baslat("Kaynak");
  Cocuk a({deneme(), "Abone"});
  ASSERT_NE(a.bekle("HAZIR"), "");
  a.gonder("abone");
  ASSERT_TRUE(bekleKadar([&] { return kaynak.abone() == a.kimlik(); }));
  a.gonder("aboneDur");
  const uint64_t abonelik = tikMs();

  zerka::OlayGunlugu gunluk;
  zerka::VarlikEklendi o;
  o.varlik = 5;
  gunluk.yayinla(o, "gec");
  ::usleep(static_cast<useconds_t>(ABONELIK_OMRU_MS + 300) * 1000);
  ASSERT_GT(tikMs() - abonelik, ABONELIK_OMRU_MS);
  EXPECT_EQ(kaynak.abone(), a.kimlik());  // the lapse is noticed by the next forwarding call
  kaynak.olaylariIlet(gunluk);
  EXPECT_EQ(kaynak.abone(), 0u);
  a.satirlar(300);
  EXPECT_EQ(a.say("OLAY"), 0u);

  a.gonder("cik");
  EXPECT_EQ(a.bitir(), 0);
  kaynak.durdur();
}

#include "zerka/kopru/surec_listesi.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <functional>
#include <optional>
#include <thread>

#include "kopru_yardimci.h"
#include "zerka/kopru/surec_kopru.h"

using namespace zerka::kopru;

namespace {

using kopru_test::bitmisSurec;

const uint32_t BEN = static_cast<uint32_t>(::getpid());

}  // namespace

TEST(SurecSatiri, Bicim) {
  SurecKaydi k;
  k.kimlik = 1234;
  k.ad = "Parça\t1\nyeni\rson";
  k.baslangic = 1700000000;
  k.durum = 1;
  k.sonKalpAtisi = 1700000005;
  k.bellekKB = 40960;
  EXPECT_EQ(surecSatiri(k), "1234\tParça 1 yeni son\t1700000000\t1\t1700000005\t40960\n");
  EXPECT_EQ(satirTemizle("a\t\n\rb"), "a   b");
}

TEST(SurecSatiri, Cozum) {
  struct Durum {
    std::string satir;
    bool basarili = false;
    uint32_t kimlik = 0;
    std::string ad = {};
    int64_t baslangic = 0;
    uint32_t durum = 0;
    int64_t kalp = 0;
    uint32_t bellek = 0;
  };
  const Durum durumlar[] = {
      {""},
      {"0\tA\t1\t0\t1\t1"},
      {"abc\tA\t1\t0\t1\t1"},
      {"-1\tA"},
      {"4294967296\tA"},
      {"77", true, 77, "Adsız", 0, 0, 0, 0},
      {"77\tBelge", true, 77, "Belge", 0, 0, 0, 0},
      {"77\t\t5\t1", true, 77, "Adsız", 5, 1, 0, 0},
      {"77\tB\t10\t2\t11\t512", true, 77, "B", 10, 2, 11, 512},
      {"77\tB\t10\t2\t11\t512\tfazla", true, 77, "B", 10, 2, 11, 512},
  };
  for (const Durum& d : durumlar) {
    SurecKaydi k;
    ASSERT_EQ(surecSatiriCoz(d.satir, k), d.basarili) << d.satir;
    if (!d.basarili) continue;
    EXPECT_EQ(k.kimlik, d.kimlik) << d.satir;
    EXPECT_EQ(k.ad, d.ad) << d.satir;
    EXPECT_EQ(k.baslangic, d.baslangic) << d.satir;
    EXPECT_EQ(k.durum, d.durum) << d.satir;
    EXPECT_EQ(k.sonKalpAtisi, d.kalp) << d.satir;
    EXPECT_EQ(k.bellekKB, d.bellek) << d.satir;
  }
}

TEST(SurecListesi, YasayanlarKalirEskiKalpAtisiYanitsiz) {
  const int64_t simdi = zamanSaniye();
  const uint32_t olu = bitmisSurec();
  const uint32_t ebeveyn = static_cast<uint32_t>(::getppid());
  const std::string metin = fmt::format(
      "{0}\tBen\t{1}\t0\t{1}\t10\n"
      "0\tSifir\t{1}\t0\t{1}\t10\n"
      "xyz\tHarf\n"
      "{2}\tOlu\t{1}\t0\t{1}\t10\n"
      "\n"
      "{3}\tEski\t{1}\t1\t{4}\t10\n"
      "{0}\tKalpYok\t{1}\t1\t0\t10",  // the last line counts without its "\n"
      BEN, simdi, olu, ebeveyn, simdi - 6);
  const auto kayitlar = surecListesiCoz(metin);
  ASSERT_EQ(kayitlar.size(), 3u);
  EXPECT_EQ(kayitlar[0].ad, "Ben");
  EXPECT_EQ(kayitlar[0].durum, 0u);
  EXPECT_EQ(kayitlar[1].ad, "Eski");
  EXPECT_EQ(kayitlar[1].durum, 2u);  // heartbeat 6 s old
  EXPECT_STREQ(surecDurumuAdi(kayitlar[1].durum), "Yanıtsız");
  EXPECT_EQ(kayitlar[2].ad, "KalpYok");
  EXPECT_EQ(kayitlar[2].durum, 1u);  // no heartbeat recorded: kept as it is
}

// Heartbeats at the ends of the number range: far future, wrapped to negative, the largest value.
TEST(SurecListesi, AralikDisiKalpAtisiYanitsiz) {
  const int64_t simdi = zamanSaniye();
  struct Durum {
    std::string kalp;
    uint32_t durum;
  };
  const Durum durumlar[] = {
      {"9223372036854775797", 2},   // INT64_MAX - 10
      {"9223372036854775807", 2},   // INT64_MAX
      {"18446744073709551615", 2},  // reads as -1
      {"9223372036854775808", 2},   // reads as INT64_MIN
      {std::to_string(simdi + 2), 1},
      {std::to_string(simdi), 1},
      {"0", 1},
  };
  for (const Durum& d : durumlar) {
    const auto kayitlar = surecListesiCoz(fmt::format("{}\tBen\t{}\t1\t{}\t10\n", BEN, simdi, d.kalp));
    ASSERT_EQ(kayitlar.size(), 1u) << d.kalp;
    EXPECT_EQ(kayitlar[0].durum, d.durum) << d.kalp;
  }
}

TEST(SurecYasiyor, Durumlar) {
  EXPECT_TRUE(surecYasiyor(BEN));
  EXPECT_TRUE(surecBizim(BEN));
  EXPECT_FALSE(surecYasiyor(0));
  EXPECT_FALSE(surecYasiyor(bitmisSurec()));
  // Ids that would name a process group for kill().
  EXPECT_FALSE(surecYasiyor(static_cast<uint32_t>(INT_MAX) + 1u));
  EXPECT_FALSE(surecYasiyor(0xFFFFFFFFu));
  EXPECT_FALSE(surecBizim(0xFFFFFFFFu));

  // An ended child that has not been reaped does not count as running.
  const pid_t p = ::fork();
  if (p == 0) ::_exit(0);
  bool zombi = false;
  for (int i = 0; i < 200 && !zombi; ++i) {
    zombi = !surecYasiyor(static_cast<uint32_t>(p));
    if (!zombi) ::usleep(5000);
  }
  EXPECT_TRUE(zombi);
  ::waitpid(p, nullptr, 0);
}

TEST(CalismaKlasoru, KendiKlasorumuzOlusturulur) {
  kopru_test::GeciciKlasor gecici;
  ASSERT_EQ(calismaKlasoru(), gecici.klasor());
  struct stat st {};
  ASSERT_EQ(::stat(gecici.klasor().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(listeDosyasiYolu(), gecici.klasor() + "/zerkacad_surecler.txt");

  EXPECT_TRUE(listeDosyasiOku().empty());
  ASSERT_TRUE(listeDosyasiYaz("1\tA\n"));
  EXPECT_EQ(listeDosyasiOku(), "1\tA\n");
  ASSERT_TRUE(listeDosyasiYaz(""));
  EXPECT_EQ(listeDosyasiOku(), "");
}

TEST(CalismaKlasoru, BaskasininKlasoruKullanilmaz) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the folder to another user";
  kopru_test::GeciciKlasor gecici;
  ASSERT_EQ(::mkdir(gecici.klasor().c_str(), 0700), 0);
  ASSERT_EQ(::chown(gecici.klasor().c_str(), 65534, 65534), 0);
  EXPECT_EQ(calismaKlasoru(), "");
  EXPECT_FALSE(listeDosyasiYaz("1\tA\n"));
  EXPECT_EQ(listeDosyasiOku(), "");
  ListeKilidi kilit(10);
  EXPECT_FALSE(kilit.alindi());
}

// Without $XDG_RUNTIME_DIR the runtime folder is one in the user's state folder (0700), never a
// fixed name in the shared temporary folder that another account could make first. One that
// others can write is not used, and the bridge then says cooperation is off, in the words the
// person is shown.
TEST(CalismaKlasoru, CalismaKlasoruYoksaDurumKlasorunde) {
  kopru_test::GeciciKlasor gecici;
  ::unsetenv("XDG_RUNTIME_DIR");
  std::optional<std::string> eskiDurum;
  if (const char* d = std::getenv("XDG_STATE_HOME")) eskiDurum = d;
  ::setenv("XDG_STATE_HOME", (gecici.kok() + "/durum").c_str(), 1);
  const std::string beklenen = gecici.kok() + "/durum/zerkacad/calisma";
  EXPECT_EQ(calismaKlasoru(), beklenen);
  struct stat st {};
  ASSERT_EQ(::stat(beklenen.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(listeDosyasiYolu(), beklenen + "/zerkacad_surecler.txt");
  {
    SurecKopru k;
    k.baslat("Bu");
    EXPECT_EQ(k.kapaliNedeni(), "");
    k.durdur();
  }
  for (mode_t kip : {0770, 0707}) {
    SCOPED_TRACE(kip);
    ASSERT_EQ(::chmod(beklenen.c_str(), kip), 0);
    EXPECT_EQ(calismaKlasoru(), "");
    SurecKopru k;
    k.baslat("Bu");
    EXPECT_EQ(k.kapaliNedeni(), "Süreçler arası iş birliği kapalı: kişisel çalışma klasörü kullanılamıyor");
    k.durdur();
  }
  if (eskiDurum) {
    ::setenv("XDG_STATE_HOME", eskiDurum->c_str(), 1);
  } else {
    ::unsetenv("XDG_STATE_HOME");
  }
}

TEST(CalismaKlasoru, BaglantiKlasorYerineKullanilmaz) {
  kopru_test::GeciciKlasor gecici;
  ASSERT_EQ(::mkdir((gecici.kok() + "/baska").c_str(), 0700), 0);
  ASSERT_EQ(::symlink((gecici.kok() + "/baska").c_str(), gecici.klasor().c_str()), 0);
  EXPECT_EQ(calismaKlasoru(), "");
}

// What is planted at the list's name neither stops the start nor fills memory, and the file a
// link leads to keeps its bytes: a FIFO, a link to /dev/zero or to another file, a hard link; a
// file far larger than any list is not read.
TEST(SurecListesi, ListeYerindekiDosyaTuzakDegil) {
  kopru_test::GeciciKlasor gecici;
  ASSERT_FALSE(calismaKlasoru().empty());
  const std::string liste = listeDosyasiYolu();
  const std::string disari = gecici.kok() + "/disari.txt";
  const struct {
    const char* ad;
    std::function<void()> kur;
    std::string okunan;  // what the list reads as afterwards
  } tablo[] = {
      {"fifo", [&] { ASSERT_EQ(::mkfifo(liste.c_str(), 0600), 0); }, ""},
      {"/dev/zero", [&] { ASSERT_EQ(::symlink("/dev/zero", liste.c_str()), 0); }, ""},
      {"baglanti", [&] { ASSERT_EQ(::symlink(disari.c_str(), liste.c_str()), 0); }, ""},
      {"sert baglanti", [&] { ASSERT_EQ(::link(disari.c_str(), liste.c_str()), 0); }, "disari"},
  };
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    {
      const int fd = ::open(disari.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ASSERT_EQ(::write(fd, "disari", 6), 6);
      ::close(fd);
    }
    ::unlink(liste.c_str());
    t.kur();
    const auto bas = std::chrono::steady_clock::now();
    std::atomic<bool> bitti{false};
    bool yazildi = true;
    std::string okunan = "x";
    std::thread is([&] {
      yazildi = listeDosyasiYaz("1\tA\n");
      okunan = listeDosyasiOku();
      bitti = true;
    });
    while (!bitti && std::chrono::steady_clock::now() - bas < std::chrono::seconds(3))
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const bool zamanindaBitti = bitti;
    // A writer still waiting on the FIFO is let go by a reader.
    while (!bitti) {
      const int fd = ::open(liste.c_str(), O_RDONLY | O_NONBLOCK);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (fd >= 0) ::close(fd);
    }
    is.join();
    EXPECT_TRUE(zamanindaBitti) << "the list waited";
    EXPECT_FALSE(yazildi);
    EXPECT_EQ(okunan, t.okunan);
    char b[16] = {};
    const int fd = ::open(disari.c_str(), O_RDONLY);
    EXPECT_EQ(::read(fd, b, sizeof b), 6);
    ::close(fd);
    EXPECT_STREQ(b, "disari");
  }
  ::unlink(liste.c_str());
  // 64 MB of nothing: not read.
  const int fd = ::open(liste.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, off_t(64) << 20), 0);
  ::close(fd);
  EXPECT_EQ(listeDosyasiOku(), "");
  ::unlink(disari.c_str());
}

TEST(ListeKilidi, TutulurkenIkincisiZamanAsimina) {
  kopru_test::GeciciKlasor gecici;
  {
    ListeKilidi birinci;
    ASSERT_TRUE(birinci.alindi());
    const auto bas = tikMs();
    ListeKilidi ikinci(60);
    EXPECT_FALSE(ikinci.alindi());
    EXPECT_GE(tikMs() - bas, 55u);
  }
  ListeKilidi ucuncu(60);
  EXPECT_TRUE(ucuncu.alindi());
}

TEST(SurecListesi, ZamanVeBellek) {
  EXPECT_GT(calismaKumesiKB(), 0u);
  EXPECT_NEAR(static_cast<double>(zamanSaniye()), static_cast<double>(::time(nullptr)), 1.0);
  const uint64_t a = tikMs();
  ::usleep(20000);
  EXPECT_GE(tikMs() - a, 19u);
}

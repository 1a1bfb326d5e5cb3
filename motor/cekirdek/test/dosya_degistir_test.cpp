// Safe file replacement: through symbolic links, after saves that were killed half-way, and with
// the temporary files of other processes beside the file.
#include "zerka/cekirdek/dosya_degistir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zerka {
namespace {

namespace fs = std::filesystem;

std::string icerik(const fs::path& yol) {
  std::ifstream f(yol, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void yaz(const fs::path& yol, const std::string& b) { std::ofstream(yol, std::ios::binary) << b; }

std::vector<std::string> adlar(const fs::path& klasor) {
  std::vector<std::string> v;
  for (const auto& e : fs::directory_iterator(klasor)) v.push_back(e.path().filename());
  std::sort(v.begin(), v.end());
  return v;
}

// A process id that no process has now: a child that has ended and been waited for.
pid_t bitmisSurec() {
  const pid_t p = ::fork();
  if (p == 0) ::_exit(0);
  int durum = 0;
  ::waitpid(p, &durum, 0);
  return p;
}

class DosyaDegistir : public ::testing::Test {
 protected:
  void SetUp() override {
    kok_ = fs::path(::testing::TempDir()) / ("zerka_dosya_degistir_" + std::to_string(::getpid()));
    fs::remove_all(kok_);
    fs::create_directories(kok_ / "gercek");
  }
  void TearDown() override { fs::remove_all(kok_); }
  fs::path kok_;
};

// A link, relative or absolute, stays a link; the file it names gets the new bytes, and no
// temporary file is left in either folder.
TEST_F(DosyaDegistir, BaglantiUzerindenHedefYazilir) {
  const fs::path hedef = kok_ / "gercek" / "belge.zerkacad";
  const struct {
    const char* ad;
    fs::path baglanti;
    fs::path icindeki;
  } tablo[] = {
      {"goreli", kok_ / "goreli.zerkacad", "gercek/belge.zerkacad"},
      {"mutlak", kok_ / "mutlak.zerkacad", hedef},
      {"zincir", kok_ / "zincir.zerkacad", "goreli.zerkacad"},
  };
  yaz(hedef, "eski");
  for (const auto& t : tablo) fs::create_symlink(t.icindeki, t.baglanti);
  int n = 0;
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    const std::string yeni = "yeni " + std::to_string(++n);
    ASSERT_EQ(dosyayiDegistirSonuclu(t.baglanti.string(), yeni), DosyaDegistirmeSonucu::Tamam);
    EXPECT_TRUE(fs::is_symlink(t.baglanti));
    EXPECT_EQ(icerik(hedef), yeni);
    EXPECT_EQ(icerik(t.baglanti), yeni);
  }
  EXPECT_EQ(adlar(kok_ / "gercek"), std::vector<std::string>{"belge.zerkacad"});
  EXPECT_EQ(adlar(kok_).size(), 4u);
  // A link whose target does not exist yet: the target is made, the link stays.
  const fs::path bos = kok_ / "bos.zerkacad";
  fs::create_symlink("gercek/yeni.zerkacad", bos);
  ASSERT_TRUE(dosyayiDegistir(bos.string(), "ilk"));
  EXPECT_TRUE(fs::is_symlink(bos));
  EXPECT_EQ(icerik(kok_ / "gercek" / "yeni.zerkacad"), "ilk");
  // Links that go round: the path itself is replaced, as a plain file.
  fs::create_symlink("dongu_b", kok_ / "dongu_a");
  fs::create_symlink("dongu_a", kok_ / "dongu_b");
  EXPECT_EQ(baglantiHedefi((kok_ / "dongu_a").string()), (kok_ / "dongu_a").string());
}

// Saves killed at any point leave the old or the new file whole; the next save removes the
// temporary files they left, and keeps those of processes that still run and files not of this
// kind.
TEST_F(DosyaDegistir, OldurulenKayitlarinGecicileriTemizlenir) {
  const fs::path belge = kok_ / "belge.zerkacad";
  const std::string eski(4u << 20, 'e');
  const std::string yeni(4u << 20, 'y');
  yaz(belge, eski);
  for (int i = 0; i < 6; ++i) {
    const pid_t cocuk = ::fork();
    ASSERT_GE(cocuk, 0);
    if (cocuk == 0) {
      for (;;) {
        dosyayiDegistir(belge.string(), yeni);
        dosyayiDegistir(belge.string(), eski);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * i));
    ::kill(cocuk, SIGKILL);
    int durum = 0;
    ::waitpid(cocuk, &durum, 0);
    const std::string b = icerik(belge);
    EXPECT_TRUE(b == eski || b == yeni) << "bytes " << b.size();
  }
  const pid_t olu = bitmisSurec();
  const std::string baska = "belge.zerkacad." + std::to_string(::getppid()) + ".1.tmp";  // a live process
  const std::vector<std::string> kalanlar = {"belge.zerkacad", baska, "belge.zerkacad.yedek.tmp",
                                             "diger.zerkacad." + std::to_string(olu) + ".tmp", "not.txt"};
  for (const std::string& a :
       {"belge.zerkacad." + std::to_string(olu) + ".tmp", "belge.zerkacad." + std::to_string(olu) + ".17.tmp",
        "belge.zerkacad." + std::to_string(olu) + ".00c0ffee0000beef.tmp", baska,
        std::string("belge.zerkacad.yedek.tmp"), "diger.zerkacad." + std::to_string(olu) + ".tmp",
        std::string("not.txt")})
    yaz(kok_ / a, "x");
  // This process's own file from an earlier process that had its id.
  yaz(kok_ / ("belge.zerkacad." + std::to_string(::getpid()) + ".999999.tmp"), "x");
  ASSERT_TRUE(dosyayiDegistir(belge.string(), "son"));
  std::vector<std::string> beklenen = kalanlar;
  std::sort(beklenen.begin(), beklenen.end());
  std::vector<std::string> var = adlar(kok_);
  var.erase(std::remove(var.begin(), var.end(), "gercek"), var.end());
  EXPECT_EQ(var, beklenen);
  EXPECT_EQ(icerik(belge), "son");
}

// A link planted in a shared sticky folder by another account is not followed: the save stops and
// names the link, and the file it points at (this user's settings) keeps its bytes. Links of this
// user or of the folder's owner are followed as before (the kernel's rule). Needs root, to make
// links of other accounts.
TEST_F(DosyaDegistir, BaskaHesabinBaglantisiIzlenmez) {
  if (::geteuid() != 0) GTEST_SKIP() << "root gerekir (baska hesabin baglantisi lchown ile yapilir)";
  const uid_t ben = ::geteuid();
  const uid_t baska = 54321, klasorSahibi = 54322;
  const fs::path ayar = kok_ / "gercek" / "ayarlar.ini";
  const fs::path paylasilan = kok_ / "paylasilan";
  fs::create_directories(paylasilan);
  ASSERT_EQ(::chmod(paylasilan.c_str(), 01777), 0);
  ASSERT_EQ(::chown(paylasilan.c_str(), klasorSahibi, klasorSahibi), 0);
  const struct {
    const char* ad;
    uid_t sahip;
    bool izlenir;
  } tablo[] = {{"baskasi", baska, false}, {"kendim", ben, true}, {"klasor_sahibi", klasorSahibi, true}};
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    yaz(ayar, "gizli=1");
    const fs::path baglanti = paylasilan / (std::string(t.ad) + ".zerkacad");
    fs::create_symlink(ayar, baglanti);
    ASSERT_EQ(::lchown(baglanti.c_str(), t.sahip, t.sahip), 0);
    std::string reddedilen = "eski";
    const DosyaDegistirmeSonucu s = dosyayiDegistirSonuclu(baglanti.string(), "BELGE", {}, &reddedilen);
    EXPECT_TRUE(fs::is_symlink(baglanti));
    if (t.izlenir) {
      EXPECT_EQ(s, DosyaDegistirmeSonucu::Tamam);
      EXPECT_EQ(icerik(ayar), "BELGE");
      EXPECT_TRUE(reddedilen.empty());
    } else {
      EXPECT_EQ(s, DosyaDegistirmeSonucu::BaglantiReddedildi);
      EXPECT_EQ(icerik(ayar), "gizli=1");
      EXPECT_EQ(reddedilen, baglanti.string());
      EXPECT_TRUE(baglantiHedefi(baglanti.string()).empty());
    }
  }
  // This user's own link to another account's link: the second one is named.
  const fs::path zincir = kok_ / "zincir.zerkacad";
  fs::create_symlink(paylasilan / "baskasi.zerkacad", zincir);
  std::string reddedilen;
  EXPECT_EQ(baglantiHedefi(zincir.string(), &reddedilen), "");
  EXPECT_EQ(reddedilen, (paylasilan / "baskasi.zerkacad").string());
  EXPECT_EQ(icerik(ayar), "BELGE");
  EXPECT_EQ(adlar(kok_ / "gercek"), std::vector<std::string>{"ayarlar.ini"});
}

// Old temporary files are looked for once per run for each file: names planted after the first
// save are left to the next run, and names of this program's form that another account owns are
// never removed.
TEST_F(DosyaDegistir, EskiGecicilerBirKezTemizlenir) {
  const fs::path belge = kok_ / "bir_kez" / "belge.zerkacad";
  fs::create_directories(belge.parent_path());
  const std::string olu = std::to_string(bitmisSurec());
  const std::string ilk = "belge.zerkacad." + olu + ".0000000000000001.tmp";
  yaz(belge.parent_path() / ilk, "x");
  ASSERT_TRUE(dosyayiDegistir(belge.string(), "bir"));
  EXPECT_FALSE(fs::exists(belge.parent_path() / ilk));
  const std::string sonra = "belge.zerkacad." + olu + ".0000000000000002.tmp";
  yaz(belge.parent_path() / sonra, "x");
  ASSERT_TRUE(dosyayiDegistir(belge.string(), "iki"));
  EXPECT_TRUE(fs::exists(belge.parent_path() / sonra));
  // The full clean (what the first save of a run does) takes it, but not another account's.
  if (::geteuid() == 0) {
    const fs::path baskasinin = belge.parent_path() / ("belge.zerkacad." + olu + ".0000000000000003.tmp");
    yaz(baskasinin, "x");
    ASSERT_EQ(::lchown(baskasinin.c_str(), 54321, 54321), 0);
    eskiGecicileriTemizle(belge.string());
    EXPECT_TRUE(fs::exists(baskasinin));
  } else {
    eskiGecicileriTemizle(belge.string());
  }
  EXPECT_FALSE(fs::exists(belge.parent_path() / sonra));
  EXPECT_EQ(icerik(belge), "iki");
}

// Files read by a name others can guess are opened without waiting and only when they are regular
// files: a FIFO, a folder, a device or (unless asked) a link is refused at once.
TEST_F(DosyaDegistir, DuzenliDosyaBeklemedenAcilir) {
  const fs::path duz = kok_ / "duz";
  yaz(duz, "abc");
  ASSERT_EQ(::mkfifo((kok_ / "fifo").c_str(), 0600), 0);
  fs::create_symlink(duz, kok_ / "baglanti");
  const struct {
    fs::path yol;
    bool izle;
    bool acilir;
  } tablo[] = {{duz, false, true},
               {kok_ / "fifo", false, false},
               {kok_ / "fifo", true, false},
               {kok_ / "gercek", false, false},
               {"/dev/null", true, false},
               {kok_ / "baglanti", false, false},
               {kok_ / "baglanti", true, true},
               {kok_ / "yok", false, false}};
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.yol.string());
    const int fd = duzenliDosyaAc(t.yol.string(), t.izle);
    EXPECT_EQ(fd >= 0, t.acilir);
    if (fd < 0) continue;
    // Blocking again: a read gives the bytes.
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    char b[8];
    EXPECT_EQ(::read(fd, b, sizeof b), 3);
    ::close(fd);
  }
}

// Every temporary name is new, within one process and across threads, and random: the process id
// and 16 hex digits.
TEST_F(DosyaDegistir, GeciciAdlarBirbirindenFarkli) {
  const std::string yol = (kok_ / "a.zrcache").string();
  std::vector<std::string> verilen(64);
  std::vector<std::thread> iplikler;
  for (int t = 0; t < 4; ++t)
    iplikler.emplace_back([&, t] {
      for (int i = 0; i < 16; ++i) verilen[size_t(t * 16 + i)] = geciciAdAl(yol);
    });
  for (std::thread& t : iplikler) t.join();
  std::sort(verilen.begin(), verilen.end());
  EXPECT_EQ(std::unique(verilen.begin(), verilen.end()), verilen.end());
  const std::string onEk = yol + "." + std::to_string(::getpid()) + ".";
  for (const std::string& a : verilen) {
    EXPECT_EQ(a.rfind(onEk, 0), 0u) << a;
    EXPECT_EQ(a.size(), onEk.size() + 16 + 4) << a;
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef", onEk.size()), onEk.size() + 16) << a;
    geciciBirak(a);
  }
}

}  // namespace
}  // namespace zerka

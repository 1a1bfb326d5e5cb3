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

// The fuzzing harness's temporary folder, a header beside the fuzz targets.
#include "../../../fuzz/gecici.h"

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

// A link is followed only when this user or root made it. Another account's link is never
// followed, wherever it stands: in a shared sticky folder, in a folder of its own that no one
// else can write (0755), in one open to everyone: the save stops and names the link, and the file
// it points at (this user's settings) keeps its bytes. Needs root, to make links of other accounts.
TEST_F(DosyaDegistir, BaskaHesabinBaglantisiIzlenmez) {
  if (::geteuid() != 0) GTEST_SKIP() << "root gerekir (baska hesabin baglantisi lchown ile yapilir)";
  const uid_t ben = ::geteuid();
  const uid_t baska = 54321, klasorSahibi = 54322;
  const fs::path ayar = kok_ / "gercek" / "ayarlar.ini";
  const fs::path paylasilan = kok_ / "paylasilan";
  fs::create_directories(paylasilan);
  ASSERT_EQ(::chown(paylasilan.c_str(), klasorSahibi, klasorSahibi), 0);
  const struct {
    const char* ad;
    uid_t sahip;
    mode_t klasorKipi;
    bool izlenir;
  } tablo[] = {{"baskasi", baska, 01777, false},
               {"kendim", ben, 01777, true},
               {"kok", 0, 0755, true},
               {"klasor_sahibi_herkese_acik", klasorSahibi, 01777, false},
               {"klasor_sahibi_yapiskansiz", klasorSahibi, 0777, false},
               {"klasor_sahibi_grup_yazar", klasorSahibi, 0775, false},
               {"klasor_sahibi_kendi_klasoru", klasorSahibi, 0755, false}};
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    ASSERT_EQ(::chmod(paylasilan.c_str(), t.klasorKipi), 0);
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
      std::string hata;
      EXPECT_FALSE(guvenliYaz(baglanti.string(), "BELGE", &hata));
      EXPECT_EQ(hata, "Başka bir hesabın bağlantısı izlenmedi, dosya yazılmadı: " + baglanti.string());
    }
  }
  ASSERT_EQ(::chmod(paylasilan.c_str(), 01777), 0);
  // This user's own link to another account's link: the second one is named.
  yaz(ayar, "gizli=1");
  const fs::path zincir = kok_ / "zincir.zerkacad";
  fs::create_symlink(paylasilan / "baskasi.zerkacad", zincir);
  std::string reddedilen;
  EXPECT_EQ(baglantiHedefi(zincir.string(), &reddedilen), "");
  EXPECT_EQ(reddedilen, (paylasilan / "baskasi.zerkacad").string());
  EXPECT_EQ(dosyayiDegistirSonuclu(zincir.string(), "BELGE"), DosyaDegistirmeSonucu::BaglantiReddedildi);
  EXPECT_EQ(icerik(ayar), "gizli=1");
  EXPECT_EQ(adlar(kok_ / "gercek"), std::vector<std::string>{"ayarlar.ini"});
}

// A folder on the way that is another account's link is not followed either: a link in the
// shared temporary folder, or in that account's own folder, pointing at this user's folder. The
// save stops, names the link, and leaves this user's file and folder as they were. This user's
// own and root's folder links are followed, and a link of another account's that only stands
// beside the path is never looked at. Needs root, to make links and folders of another account.
TEST_F(DosyaDegistir, YoldakiBaskaHesabinKlasorBaglantisiIzlenmez) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "root gerekir (baska hesabin klasoru ve baglantisi chown ile yapilir)";
  const uid_t baska = 54321;
  const fs::path belge = kok_ / "gercek" / "onemli.zerkacad";
  const fs::path paylasilan = kok_ / "tmp";         // as /tmp: everyone's, sticky
  const fs::path kendisinin = kok_ / "baskasinin";  // the other account's own, 0755
  fs::create_directories(paylasilan);
  fs::create_directories(kendisinin / "ic");
  ASSERT_EQ(::chmod(paylasilan.c_str(), 01777), 0);
  for (const fs::path& k : {kendisinin, kendisinin / "ic"}) {
    ASSERT_EQ(::chown(k.c_str(), baska, baska), 0);
    ASSERT_EQ(::chmod(k.c_str(), 0755), 0);
  }
  // Links of the other account to this user's folder.
  const auto baglantiYap = [&](const fs::path& hedef, const fs::path& ad, uid_t sahip) {
    fs::create_symlink(hedef, ad);
    EXPECT_EQ(::lchown(ad.c_str(), sahip, sahip), 0);
  };
  baglantiYap(kok_ / "gercek", paylasilan / "klasor", baska);
  baglantiYap(kok_ / "gercek", kendisinin / "klasor", baska);
  baglantiYap("../../gercek", kendisinin / "ic" / "goreli", baska);
  baglantiYap(kok_ / "gercek", paylasilan / "kendi_klasorum", ::geteuid());
  baglantiYap(kok_ / "gercek", paylasilan / "kokun", 0);
  // This user's own link to the other account's folder link: the folder link is named.
  baglantiYap(kendisinin / "klasor", kok_ / "benim", ::geteuid());
  const struct {
    const char* ad;
    fs::path yol;
    fs::path reddedilen;  // empty: written
  } tablo[] = {
      {"paylasilan klasorde", paylasilan / "klasor" / "onemli.zerkacad", paylasilan / "klasor"},
      {"kendi klasorunde", kendisinin / "klasor" / "onemli.zerkacad", kendisinin / "klasor"},
      {"goreli, iki kat icerde", kendisinin / "ic" / "goreli" / "onemli.zerkacad",
       kendisinin / "ic" / "goreli"},
      {"kendi baglantimdan", kok_ / "benim" / "onemli.zerkacad", kendisinin / "klasor"},
      {"yolda '..' ile", paylasilan / "klasor" / ".." / "klasor" / "onemli.zerkacad", paylasilan / "klasor"},
      {"benim klasor baglantim", paylasilan / "kendi_klasorum" / "onemli.zerkacad", {}},
      {"kokun klasor baglantisi", paylasilan / "kokun" / "onemli.zerkacad", {}},
  };
  for (const auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    yaz(belge, "onemli");
    std::string hata;
    const bool yazildi = guvenliYaz(t.yol.string(), "DISARIDAN", &hata);
    if (t.reddedilen.empty()) {
      EXPECT_TRUE(yazildi) << hata;
      EXPECT_EQ(icerik(belge), "DISARIDAN");
      EXPECT_EQ(baglantiHedefi(t.yol.string()), belge.string());
    } else {
      EXPECT_FALSE(yazildi);
      EXPECT_EQ(hata, "Başka bir hesabın bağlantısı izlenmedi, dosya yazılmadı: " + t.reddedilen.string());
      EXPECT_EQ(icerik(belge), "onemli");
      std::string reddedilen;
      EXPECT_EQ(baglantiHedefi(t.yol.string(), &reddedilen), "");
      EXPECT_EQ(reddedilen, t.reddedilen.string());
    }
    EXPECT_EQ(adlar(kok_ / "gercek"), std::vector<std::string>{"onemli.zerkacad"})
        << "nothing left beside it";
  }
  // The other account's folder without a link: written where the path says, when this user may.
  ASSERT_EQ(::chmod(kendisinin.c_str(), 0777), 0);
  std::string hata;
  EXPECT_TRUE(guvenliYaz((kendisinin / "duz.zerkacad").string(), "D", &hata)) << hata;
  EXPECT_EQ(icerik(kendisinin / "duz.zerkacad"), "D");
}

// A file that does not read back is never put in the old one's place: the old file keeps its
// bytes, no temporary file is left, and the text says why. One that reads back replaces it; the
// check reads what reached the disk, from its start.
TEST_F(DosyaDegistir, GeriOkunmayanDosyaEskisininYerineGecmez) {
  const fs::path belge = kok_ / "belge.zerkacad";
  yaz(belge, "eski");
  std::string okunan;
  const GeriOkuma dogrula = [&okunan](int fd, std::string& neden) {
    char b[64];
    const ssize_t n = ::pread(fd, b, sizeof b, 0);
    okunan.assign(b, n > 0 ? size_t(n) : 0);
    if (okunan.rfind("ZRCD", 0) == 0) return true;
    neden = "imza yok";
    return false;
  };
  std::string hata;
  EXPECT_FALSE(guvenliYaz(belge.string(), "bozuk", &hata, dogrula));
  EXPECT_EQ(okunan, "bozuk");
  EXPECT_EQ(hata, "Yazılan dosya geri okunamadı, önceki dosya olduğu gibi duruyor: " + belge.string() +
                      " (imza yok)");
  EXPECT_EQ(icerik(belge), "eski");
  EXPECT_EQ(adlar(kok_), (std::vector<std::string>{"belge.zerkacad", "gercek"}));
  EXPECT_TRUE(guvenliYaz(belge.string(), "ZRCD yeni", &hata, dogrula)) << hata;
  EXPECT_EQ(icerik(belge), "ZRCD yeni");
  EXPECT_EQ(adlar(kok_), (std::vector<std::string>{"belge.zerkacad", "gercek"}));
}

// The fuzzing harness's own folder is made new under a name no one can guess: a link planted at
// the old predictable name "zerka_fuzz_<process id>" is left alone, and nothing reaches the folder
// it names.
TEST(FuzzGeciciKlasor, DikilenBaglantiIzlenmez) {
  const fs::path tmp = fs::temp_directory_path();
  const fs::path hedef = tmp / ("zerka_fuzz_hedef_" + std::to_string(::getpid()));
  const fs::path dikilen = tmp / ("zerka_fuzz_" + std::to_string(::getpid()));
  fs::remove_all(hedef);
  fs::remove_all(dikilen);
  fs::create_directories(hedef);
  fs::create_symlink(hedef, dikilen);
  std::string yol;
  {
    const fuzz::GeciciKlasor k;
    yol = k.yol().string();
    ASSERT_FALSE(yol.empty());
    EXPECT_NE(yol, dikilen.string());
    struct stat st {};
    ASSERT_EQ(::lstat(yol.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(icerik(k.dosya("girdi.step", "ISO-10303-21;")), "ISO-10303-21;");
  }
  EXPECT_FALSE(fs::exists(yol));
  EXPECT_TRUE(fs::is_empty(hedef));
  EXPECT_TRUE(fs::is_symlink(dikilen));
  fs::remove(dikilen);
  fs::remove_all(hedef);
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

// Files read by a fixed name are read within a bound judged before any byte: a FIFO or a link to
// /dev/zero at the name neither blocks nor fills memory, a sparse file of gigabytes costs nothing.
TEST_F(DosyaDegistir, DuzenliDosyaSinirliOkunur) {
  yaz(kok_ / "kisa", "abc");
  yaz(kok_ / "sinirda", std::string(64, 'x'));
  ASSERT_EQ(::mkfifo((kok_ / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", kok_ / "sifir");
  fs::create_symlink(kok_ / "kisa", kok_ / "baglanti");
  {
    // 8 GB without a block on disk.
    const int fd = ::open((kok_ / "seyrek").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t(8) << 30), 0);
    ::close(fd);
  }
  const struct {
    const char* ad;
    bool izle;
    DuzenliOkuma beklenen;
    std::string icerik;
  } tablo[] = {{"kisa", false, DuzenliOkuma::Tamam, "abc"},
               {"sinirda", false, DuzenliOkuma::Tamam, std::string(64, 'x')},
               {"yok", false, DuzenliOkuma::Yok, ""},
               {"fifo", false, DuzenliOkuma::DuzenliDegil, ""},
               {"sifir", true, DuzenliOkuma::DuzenliDegil, ""},
               {"sifir", false, DuzenliOkuma::DuzenliDegil, ""},
               {"baglanti", false, DuzenliOkuma::DuzenliDegil, ""},
               {"baglanti", true, DuzenliOkuma::Tamam, "abc"},
               {"gercek", false, DuzenliOkuma::DuzenliDegil, ""},
               {"seyrek", false, DuzenliOkuma::CokBuyuk, ""}};
  for (const auto& t : tablo) {
    SCOPED_TRACE(std::string(t.ad) + (t.izle ? " (izle)" : ""));
    std::string okunan = "eski";
    const auto bas = std::chrono::steady_clock::now();
    EXPECT_EQ(duzenliDosyaOku((kok_ / t.ad).string(), 64, okunan, t.izle), t.beklenen);
    EXPECT_EQ(okunan, t.icerik);
    EXPECT_LT(std::chrono::steady_clock::now() - bas, std::chrono::seconds(1));
  }
}

// Files written or appended to by a fixed name (logs, lists) are this user's regular files only:
// a link, a hard link or a FIFO planted at the name is refused at once and the file it leads to
// keeps its bytes; a plain file is emptied or appended to.
TEST_F(DosyaDegistir, SabitAdaYazmaDuzenliDosyaya) {
  const fs::path disari = kok_ / "gercek" / "disari.txt";
  const std::string disariIcerik = "baskasinin";
  yaz(disari, disariIcerik);
  fs::create_symlink(disari, kok_ / "baglanti.log");
  ASSERT_EQ(::link(disari.c_str(), (kok_ / "sert.log").c_str()), 0);
  ASSERT_EQ(::mkfifo((kok_ / "fifo.log").c_str(), 0600), 0);
  // A FIFO that someone reads: the open would succeed, the kind is refused.
  ASSERT_EQ(::mkfifo((kok_ / "okunan_fifo.log").c_str(), 0600), 0);
  const int okuyan = ::open((kok_ / "okunan_fifo.log").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(okuyan, 0);
  yaz(kok_ / "var.log", "once\n");
  const struct {
    const char* ad;
    bool ekle;
    bool acilir;
    std::string sonra;  // the file's bytes after "yeni\n" was written
  } tablo[] = {{"yeni.log", false, true, "yeni\n"}, {"var.log", true, true, "once\nyeni\n"},
               {"var.log", false, true, "yeni\n"},  {"baglanti.log", true, false, ""},
               {"baglanti.log", false, false, ""},  {"sert.log", false, false, ""},
               {"fifo.log", true, false, ""},       {"okunan_fifo.log", false, false, ""}};
  for (const auto& t : tablo) {
    SCOPED_TRACE(std::string(t.ad) + (t.ekle ? " (ekle)" : ""));
    const auto bas = std::chrono::steady_clock::now();
    const int fd = duzenliDosyaYazmayaAc((kok_ / t.ad).string(), t.ekle);
    EXPECT_LT(std::chrono::steady_clock::now() - bas, std::chrono::seconds(1));
    EXPECT_EQ(fd >= 0, t.acilir);
    if (fd >= 0) {
      EXPECT_EQ(::write(fd, "yeni\n", 5), 5);
      ::close(fd);
      EXPECT_EQ(icerik(kok_ / t.ad), t.sonra);
      struct stat st {};
      ASSERT_EQ(::stat((kok_ / t.ad).c_str(), &st), 0);
      if (std::string(t.ad) == "yeni.log") {
        EXPECT_EQ(st.st_mode & 0777, 0600u);
      }
    }
    EXPECT_EQ(icerik(disari), disariIcerik);
  }
  ::close(okuyan);
  // Another account's file at the name is not written either.
  if (::geteuid() == 0) {
    yaz(kok_ / "baskasinin.log", "x");
    ASSERT_EQ(::chown((kok_ / "baskasinin.log").c_str(), 54321, 54321), 0);
    EXPECT_LT(duzenliDosyaYazmayaAc((kok_ / "baskasinin.log").string(), true), 0);
    EXPECT_EQ(icerik(kok_ / "baskasinin.log"), "x");
  }
}

// The one writer tells the person why a file was not written: another account's link by name, a
// missing folder by the path. A library that writes only to a path gets a folder of this
// process's own (0700), whose file then goes to the target the same way; the folder goes with
// the object.
TEST_F(DosyaDegistir, TekYaziciNedeniSoylerVeGeciciKlasor) {
  std::string hata = "eski";
  EXPECT_TRUE(guvenliYaz((kok_ / "a.txt").string(), "A", &hata));
  EXPECT_EQ(hata, "");
  EXPECT_EQ(icerik(kok_ / "a.txt"), "A");
  const std::string eksik = (kok_ / "yok" / "b.txt").string();
  EXPECT_FALSE(guvenliYaz(eksik, "B", &hata));
  EXPECT_EQ(hata, "Dosya yazılamadı: " + eksik);
  // Anything but a regular file at the path, or at the end of the person's link, stays as it was.
  ASSERT_EQ(::mkfifo((kok_ / "fifo").c_str(), 0600), 0);
  fs::create_symlink(kok_ / "fifo", kok_ / "fifoya");
  for (const char* ad : {"fifo", "fifoya", "gercek"}) {
    SCOPED_TRACE(ad);
    EXPECT_FALSE(guvenliYaz((kok_ / ad).string(), "X", &hata));
    EXPECT_EQ(hata, "Dosya yazılamadı: " + (kok_ / ad).string());
  }
  EXPECT_TRUE(fs::is_fifo(kok_ / "fifo"));
  EXPECT_TRUE(fs::is_symlink(kok_ / "fifoya"));
  EXPECT_TRUE(fs::is_directory(kok_ / "gercek"));
  std::string klasor;
  {
    YazimKlasoru g;
    ASSERT_TRUE(g.hazir());
    const std::string dosya = g.dosya("k.bin");
    klasor = fs::path(dosya).parent_path().string();
    struct stat st {};
    ASSERT_EQ(::stat(klasor.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    yaz(dosya, std::string(200000, 'k'));
    EXPECT_TRUE(dosyaTasi(dosya, (kok_ / "tasinan.bin").string(), &hata)) << hata;
    EXPECT_FALSE(dosyaTasi(g.dosya("yok"), (kok_ / "hic.bin").string(), &hata));
    EXPECT_FALSE(fs::exists(kok_ / "hic.bin"));
  }
  EXPECT_FALSE(fs::exists(klasor));
  EXPECT_EQ(icerik(kok_ / "tasinan.bin"), std::string(200000, 'k'));
  if (::geteuid() != 0) return;
  const fs::path disari = kok_ / "gercek" / "disari.txt";
  yaz(disari, "disari");
  const fs::path baglanti = kok_ / "c.txt";
  fs::create_symlink(disari, baglanti);
  ASSERT_EQ(::lchown(baglanti.c_str(), 54321, 54321), 0);
  EXPECT_FALSE(guvenliYaz(baglanti.string(), "C", &hata));
  EXPECT_EQ(hata, "Başka bir hesabın bağlantısı izlenmedi, dosya yazılmadı: " + baglanti.string());
  YazimKlasoru g;
  yaz(g.dosya("c"), "C");
  EXPECT_FALSE(dosyaTasi(g.dosya("c"), baglanti.string(), &hata));
  EXPECT_EQ(hata, "Başka bir hesabın bağlantısı izlenmedi, dosya yazılmadı: " + baglanti.string());
  EXPECT_EQ(icerik(disari), "disari");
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

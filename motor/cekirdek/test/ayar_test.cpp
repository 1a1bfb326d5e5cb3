/*
 * Tests the settings code at two levels: a store that keeps text keys and values in a file, and a
 * registry that ties typed definitions to live values through getters and setters. Most store
 * tests work in a temporary folder of their own and compare exact file contents; the two on
 * process-wide paths change XDG_CONFIG_HOME and put it back. The registry tests bind definitions
 * to local variables, so the effect of a call can be read directly. The last test joins both
 * levels: the change callback writes to the file, and a second registry and store take the value
 * up again.
 */
#include "zerka/cekirdek/ayar.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "zerka/cekirdek/yol.h"

using namespace zerka;
using namespace zerka::ayar;

namespace {

// Reads in binary, so that carriage returns reach the comparisons. A file that cannot be opened
// gives an empty string, just as an empty file does; varMi tells the two apart.
std::string dosyaIcerigi(const std::string& yol) {
  std::ifstream f(yol, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Whatever the file held is cut first. The stream closes on return, so the text is handed to the
// system before a store opens the file.
void dosyaYaz(const std::string& yol, const std::string& icerik) {
  std::ofstream f(yol, std::ios::binary | std::ios::trunc);
  f << icerik;
}

// Gives 0 when the file cannot be examined.
ino_t dugumNo(const std::string& yol) {
  struct stat st {};
  if (stat(yol.c_str(), &st) != 0) return 0;
  return st.st_ino;
}

bool varMi(const std::string& yol) {
  struct stat st {};
  return stat(yol.c_str(), &st) == 0;
}

// The iterator leaves out "." and ".." and promises no order, so the tests compare the names only
// where one entry is expected, and the count otherwise.
std::vector<std::string> dizinIcerigi(const std::string& dizin) {
  std::vector<std::string> adlar;
  for (const auto& e : std::filesystem::directory_iterator(dizin)) adlar.push_back(e.path().filename());
  return adlar;
}

// A fresh folder per test, with a store whose program folder is inside it.
class AyarDosyasiTest : public testing::Test {
 protected:
  // mkdtemp writes the folder's real name over the X's in the string itself, so sablon holds the
  // path afterwards. An empty TMPDIR counts as unset. The settings file is only named here, not
  // made: some tests depend on its absence.
  void SetUp() override {
    const char* tmp = std::getenv("TMPDIR");
    std::string sablon = std::string(tmp && *tmp ? tmp : "/tmp") + "/zerka_ayar_XXXXXX";
    ASSERT_NE(mkdtemp(sablon.data()), nullptr);
    kok = sablon + "/";
    dosya = kok + "zerkacad.ayar";
  }
  void TearDown() override { std::filesystem::remove_all(kok); }

  // The store gets its paths from a function that returns them, the program's first and the user's
  // second. The strings are captured by copy, so the function does not depend on this call's
  // parameters. With no second path, the tests expect the store to read and write the first.
  AyarDeposu depo(std::string program, std::string yedek = {}) {
    return AyarDeposu([program, yedek] { return AyarYollari{program, yedek}; });
  }

  std::string kok, dosya;
};

}  // namespace

// ---- settings file store ----

TEST_F(AyarDosyasiTest, DosyaYokkenVarsayilanVeIlkYazma) {
  AyarDeposu d = depo(dosya);
  EXPECT_EQ(d.oku("tema", "Koyu"), "Koyu");
  // Reading alone must not create the file, even though the default was handed out.
  EXPECT_FALSE(varMi(dosya));
  d.yaz("tema", "Acik");
  EXPECT_EQ(dosyaIcerigi(dosya), "tema=Acik\n");
  EXPECT_EQ(d.oku("tema", "Koyu"), "Acik");
}

TEST_F(AyarDosyasiTest, DegismeyenDegerDosyayaDokunmaz) {
  AyarDeposu d = depo(dosya);
  d.yaz("tema", "Acik");
  // Each rewrite renames a new file into place, so an unchanged inode means no rewrite.
  const ino_t ilk = dugumNo(dosya);
  d.yaz("tema", "Acik");
  EXPECT_EQ(dugumNo(dosya), ilk);
  d.yaz("tema", "Koyu");
  EXPECT_NE(dugumNo(dosya), ilk);
  // A new key with an empty value is a change; the empty value is read back, not the default.
  const ino_t ikinci = dugumNo(dosya);
  d.yaz("bos", "");
  EXPECT_NE(dugumNo(dosya), ikinci);
  EXPECT_EQ(d.oku("bos", "varsayilan"), "");
  EXPECT_EQ(dosyaIcerigi(dosya), "bos=\ntema=Koyu\n");
}

TEST_F(AyarDosyasiTest, OkumaKurallari) {
  // Each line tries one rule. Only the first '=' splits, so a=b=c is key a with value b=c. Spaces
  // stay in both key and value. A line with an empty key or without '=' is dropped, a repeated key
  // takes its last value, and the last line needs no line feed.
  dosyaYaz(dosya, "a=b=c\n=x\nabc\n k = v \ntekrar=1\r\ntekrar=2\r\n\nbos=\nson=satir sonu yok");
  AyarDeposu d = depo(dosya);
  const AyarDeposu::Harita beklenen = {
      {"a", "b=c"}, {" k ", " v "}, {"tekrar", "2"}, {"bos", ""}, {"son", "satir sonu yok"}};
  EXPECT_EQ(d.harita(), beklenen);
  EXPECT_EQ(d.oku("abc", "yok"), "yok");
  EXPECT_EQ(d.oku("", "yok"), "yok");

  // The next write leaves every key once, in byte order.
  d.yaz("tekrar", "3");
  // The key " k " comes first because a space, 0x20, sorts before the letters.
  EXPECT_EQ(dosyaIcerigi(dosya), " k = v \na=b=c\nbos=\nson=satir sonu yok\ntekrar=3\n");
}

// A settings file far larger than any settings (a sparse file of gigabytes planted at the name) is
// not read: the defaults stand, at once, and the size was judged before any byte.
TEST_F(AyarDosyasiTest, CokBuyukDosyaOkunmaz) {
  dosyaYaz(dosya, "tema=Acik\n");
  // Growing the file this way leaves a hole, so the 8 GiB take next to no disk space where sparse
  // files are supported. The valid line at the front stays, so a store that did read the file
  // would answer Acik and fail the next check.
  ASSERT_EQ(::truncate(dosya.c_str(), off_t(8) << 30), 0);
  AyarDeposu d = depo(dosya);
  const auto bas = std::chrono::steady_clock::now();
  EXPECT_EQ(d.oku("tema", "Koyu"), "Koyu");
  EXPECT_LT(std::chrono::steady_clock::now() - bas, std::chrono::seconds(1));
  // A file of exactly the limit is still read, so the bound is inclusive. The zero bytes behind
  // the first line contain no '=' and so add no key. A new store is needed, because a table is
  // loaded once.
  ASSERT_EQ(::truncate(dosya.c_str(), off_t(AYAR_DOSYASI_EN_BUYUK)), 0);
  EXPECT_EQ(depo(dosya).oku("tema", "Koyu"), "Acik");
}

TEST_F(AyarDosyasiTest, LfVeCrLfAyniOkunur) {
  // The third text mixes the forms: CRLF between the lines and nothing after the last.
  const char* icerikler[] = {"x=1\ny=iki\n", "x=1\r\ny=iki\r\n", "x=1\r\ny=iki"};
  for (const char* icerik : icerikler) {
    dosyaYaz(dosya, icerik);
    AyarDeposu d = depo(dosya);
    EXPECT_EQ(d.harita(), (AyarDeposu::Harita{{"x", "1"}, {"y", "iki"}})) << icerik;
  }
}

TEST_F(AyarDosyasiTest, AnahtarSirasiBaytSirasi) {
  AyarDeposu d = depo(dosya);
  // The keys are written out of order on purpose, so the sorted file cannot come from the order of
  // the calls.
  d.yaz("tema", "Koyu");
  d.yaz("son_dosyalar", "/a.zerkacad");
  d.yaz("ayar.kamera.fov", "45");
  // A key that is the beginning of another one goes before it, although it was written later.
  d.yaz("ayar.kamera", "x");
  d.yaz("Z", "buyuk harf once");
  // The key starts with byte 0xC3, 195 as an unsigned value and so behind all of ASCII. Compared
  // as signed characters it would be negative and come first.
  d.yaz("\xc3\xa7", "utf-8 en son");
  EXPECT_EQ(dosyaIcerigi(dosya),
            "Z=buyuk harf once\nayar.kamera=x\nayar.kamera.fov=45\nson_dosyalar=/a.zerkacad\ntema=Koyu\n"
            "\xc3\xa7=utf-8 en son\n");
}

TEST_F(AyarDosyasiTest, SatirKirmasiBoslugaDoner) {
  AyarDeposu d = depo(dosya);
  // Each break character becomes one space, so "\r\n" gives two. Left in the file, the '\n' would
  // end the line early, and what follows it would be read as a line of its own.
  d.yaz("son_dosyalar", "a\nb\r\nc");
  EXPECT_EQ(d.oku("son_dosyalar", ""), "a b  c");
  EXPECT_EQ(dosyaIcerigi(dosya), "son_dosyalar=a b  c\n");
}

// A value that ends in carriage returns stays the same over any number of saves and loads.
TEST_F(AyarDosyasiTest, SatirBasiDonusuKaydetYukleKararli) {
  // In the first line one '\r' belongs to the line ending and the other to the value, where it
  // turns into a space: "x ". The '\r' inside y and z is treated the same way.
  dosyaYaz(dosya, "a=x\r\r\nb=y\rz\r\n");
  std::string onceki;
  for (int tur = 0; tur < 3; ++tur) {
    AyarDeposu d = depo(dosya);
    EXPECT_EQ(d.oku("a", ""), "x ") << tur;
    EXPECT_EQ(d.oku("b", ""), "y z") << tur;
    d.yaz("tur", std::to_string(tur));
    const std::string icerik = dosyaIcerigi(dosya);
    EXPECT_EQ(icerik.find('\r'), std::string::npos) << tur;
    // The first round rewrites the file in its settled form; from then on the lines of a and b
    // must not change. They sort before tur, the only key with a new value in each round, so the
    // text up to "tur=" is compared.
    if (tur > 0) {
      EXPECT_EQ(icerik.substr(0, icerik.find("tur=")), onceki.substr(0, onceki.find("tur=")));
    }
    onceki = icerik;
  }
}

TEST_F(AyarDosyasiTest, YeniSureciDosyadanOkur) {
  {
    AyarDeposu d = depo(dosya);
    d.yaz("ayar.kamera.fov", "45");
  }
  // Once loaded, the table is not reloaded: edits made meanwhile are overwritten by the next change.
  AyarDeposu d = depo(dosya);
  EXPECT_EQ(d.oku("ayar.kamera.fov", ""), "45");
  dosyaYaz(dosya, "disaridan=1\n");
  EXPECT_EQ(d.oku("disaridan", "yok"), "yok");
  d.yaz("tema", "Koyu");
  EXPECT_EQ(dosyaIcerigi(dosya), "ayar.kamera.fov=45\ntema=Koyu\n");
}

TEST_F(AyarDosyasiTest, YuklenmedenYazmaDosyayiKorur) {
  // A whole-table write before any read loads the file first instead of emptying it.
  dosyaYaz(dosya, "tema=Koyu\r\nayar.a=1\n=x\n");
  AyarDeposu d = depo(dosya);
  ASSERT_TRUE(d.dosyayaYaz());
  EXPECT_EQ(dosyaIcerigi(dosya), "ayar.a=1\ntema=Koyu\n");
}

TEST_F(AyarDosyasiTest, HerZamanKullaniciDizini) {
  // The user's file, whether the program's folder can be written or not; the folders are made.
  for (const std::string& program : {dosya, kok + "olmayan/dizin/zerkacad.ayar"}) {
    // Neither config nor its subfolder exists yet, so the write has to make both. The removal at
    // the end of the loop brings that state back for the second program path.
    const std::string yedek = kok + "config/zerkacad/zerkacad.ayar";
    {
      AyarDeposu d = depo(program, yedek);
      EXPECT_EQ(d.dosyaYolu(), yedek);
      d.yaz("tema", "Acik");
    }
    EXPECT_FALSE(varMi(program)) << program;
    EXPECT_EQ(dosyaIcerigi(yedek), "tema=Acik\n");
    AyarDeposu d = depo(program, yedek);
    EXPECT_EQ(d.oku("tema", ""), "Acik");
    std::filesystem::remove_all(kok + "config");
  }
}

TEST_F(AyarDosyasiTest, ProgramYanindakiDosyaYalnizOkunur) {
  // A file beside the program (shipped, or left by an older version) is the start until the user
  // has one; it is never written.
  dosyaYaz(dosya, "tema=Acik\nayar.a=1\n");
  const std::string yedek = kok + "config/zerkacad.ayar";
  {
    AyarDeposu d = depo(dosya, yedek);
    EXPECT_EQ(d.oku("tema", ""), "Acik");
    d.yaz("tema", "Koyu");
  }
  EXPECT_EQ(dosyaIcerigi(dosya), "tema=Acik\nayar.a=1\n");
  // The test never sets ayar.a: it was loaded from the program's file and written along with the
  // changed key, so the user's file holds the whole table from its first write.
  EXPECT_EQ(dosyaIcerigi(yedek), "ayar.a=1\ntema=Koyu\n");
  // Once the user's file exists the program's is not read.
  dosyaYaz(dosya, "tema=Acik\nb=2\n");
  AyarDeposu d = depo(dosya, yedek);
  EXPECT_EQ(d.oku("tema", ""), "Koyu");
  // The key b stands only in the program's file. Getting the default shows that the two files are
  // not merged.
  EXPECT_EQ(d.oku("b", "yok"), "yok");
}

TEST_F(AyarDosyasiTest, GeciciDosyaIleDegistirme) {
  dosyaYaz(dosya, "eski=1\n");
  chmod(dosya.c_str(), 0640);
  // The mode 0640 set above differs from the usual 0600 and 0644 of new files, so finding it
  // afterwards shows that the replacement took over the old file's mode.
  ASSERT_TRUE(dosyayiDegistir(dosya, "yeni=2\n"));
  EXPECT_EQ(dosyaIcerigi(dosya), "yeni=2\n");
  struct stat st {};
  ASSERT_EQ(stat(dosya.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(dizinIcerigi(kok), std::vector<std::string>{"zerkacad.ayar"});

  // Renaming onto a folder fails: nothing is left behind.
  const std::string klasor = kok + "klasor";
  ASSERT_EQ(mkdir(klasor.c_str(), 0700), 0);
  EXPECT_FALSE(dosyayiDegistir(klasor, "x=1\n"));
  // The two entries are the settings file and the folder itself; a temporary file left over would
  // be a third.
  EXPECT_EQ(dizinIcerigi(kok).size(), 2u);
}

TEST_F(AyarDosyasiTest, YazmaHatasindaEskiDosyaKalir) {
  AyarDeposu d = depo(dosya);
  d.yaz("ilk", "1");
  // A file size limit makes the write fail as a full disk would.
  signal(SIGXFSZ, SIG_IGN);
  rlimit eski{};
  getrlimit(RLIMIT_FSIZE, &eski);
  rlimit sinir = eski;
  // Only the soft limit is lowered, so the process may raise it again without privileges.
  sinir.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &sinir), 0);
  // The new table needs 112 bytes, 6 for the line of ilk and 106 for that of uzun, against the 16
  // allowed. With SIGXFSZ ignored, a write past the limit returns an error; by default the signal
  // would end the process.
  d.yaz("uzun", std::string(100, 'x'));
  // Put back before the checks, because the last write of this test needs the same 112 bytes to
  // succeed.
  setrlimit(RLIMIT_FSIZE, &eski);
  signal(SIGXFSZ, SIG_DFL);

  EXPECT_EQ(dosyaIcerigi(dosya), "ilk=1\n");
  EXPECT_EQ(dizinIcerigi(kok), std::vector<std::string>{"zerkacad.ayar"});
  // The change still holds in memory, and the next change writes both.
  EXPECT_EQ(d.oku("uzun", "").size(), 100u);
  d.yaz("ilk", "2");
  EXPECT_EQ(dosyaIcerigi(dosya), "ilk=2\nuzun=" + std::string(100, 'x') + "\n");
}

TEST(AyarDosyasi, SurecDosyasiKullaniciDizininde) {
  // The program's folder here (the build's bin) can be written: the process-wide store still
  // writes only into the user's config folder.
  const char* tmp = std::getenv("TMPDIR");
  std::string sablon = std::string(tmp && *tmp ? tmp : "/tmp") + "/zerka_xdg_XXXXXX";
  ASSERT_NE(mkdtemp(sablon.data()), nullptr);
  const char* eski = std::getenv("XDG_CONFIG_HOME");
  // A copy is needed: the pointer from getenv may no longer be valid once setenv has changed the
  // variable.
  const std::string eskiKopya = eski ? eski : "";
  setenv("XDG_CONFIG_HOME", sablon.c_str(), 1);

  const std::string program = uygulamaDizini() + "zerkacad.ayar";
  // The program's folder may already hold a settings file, so its absence cannot be demanded.
  // Instead its existence and its time of last change are noted here and compared after the write.
  const bool programdaVardi = std::filesystem::exists(program);
  const auto programZamani =
      programdaVardi ? std::filesystem::last_write_time(program) : std::filesystem::file_time_type{};
  EXPECT_EQ(ayarDosyasiYolu(), sablon + "/zerkacad/zerkacad.ayar");
  ayarYaz("test.surec_dosyasi", std::to_string(::getpid()));
  // The line is searched for instead of comparing the whole file, since the process-wide store may
  // hold other keys too. The process id ties the value to this run.
  EXPECT_NE(dosyaIcerigi(sablon + "/zerkacad/zerkacad.ayar")
                .find("test.surec_dosyasi=" + std::to_string(::getpid())),
            std::string::npos);
  EXPECT_EQ(std::filesystem::exists(program), programdaVardi);
  if (programdaVardi) {
    EXPECT_EQ(std::filesystem::last_write_time(program), programZamani);
  }

  if (eski) {
    setenv("XDG_CONFIG_HOME", eskiKopya.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  std::filesystem::remove_all(sablon);
}

TEST(AyarDosyasi, YedekDizinOrtamdan) {
  const char* eskiXdg = std::getenv("XDG_CONFIG_HOME");
  const std::string xdgKopya = eskiXdg ? eskiXdg : "";
  const char* ev = std::getenv("HOME");

  setenv("XDG_CONFIG_HOME", "/x/conf", 1);
  EXPECT_EQ(ayarYedekDizini(), "/x/conf/zerkacad/");
  // A relative XDG_CONFIG_HOME is ignored.
  setenv("XDG_CONFIG_HOME", "goreli", 1);
  // Without XDG_CONFIG_HOME the folder comes from HOME, and an empty path is expected when HOME is
  // missing or relative as well.
  const std::string evDizini = ev && ev[0] == '/' ? std::string(ev) + "/.config/zerkacad/" : "";
  EXPECT_EQ(ayarYedekDizini(), evDizini);
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(ayarYedekDizini(), evDizini);

  // If the variable was not set before the test, the unsetenv above has already restored that
  // state.
  if (eskiXdg) setenv("XDG_CONFIG_HOME", xdgKopya.c_str(), 1);
}

// ---- settings registry ----

namespace {

// Leaves al and ata empty. That is enough for the text conversions, but a registry ignores such a
// definition until both are filled in.
AyarTanim tanim(std::string anahtar, AyarTuru tur, AyarDeger varsayilan = {},
                std::string kategori = "Genel") {
  AyarTanim t;
  t.anahtar = std::move(anahtar);
  t.kategori = std::move(kategori);
  t.tur = tur;
  t.varsayilan = std::move(varsayilan);
  return t;
}

// A definition bound to a live value held by the test.
AyarTanim bagli(std::string anahtar, AyarTuru tur, AyarDeger& canli, AyarDeger varsayilan = {},
                std::string kategori = "Genel") {
  // The getter and setter hold a reference to canli, which must therefore live as long as the
  // definition is used. The setter takes over the whole value, not only the field that belongs to
  // the kind.
  AyarTanim t = tanim(std::move(anahtar), tur, std::move(varsayilan), std::move(kategori));
  t.al = [&canli] { return canli; };
  t.ata = [&canli](const AyarDeger& d) { canli = d; };
  return t;
}

// One call of the change callback, stored by value so that it can be checked after the call has
// returned.
struct Cagri {
  std::string anahtar;
  AyarDeger deger;
};

}  // namespace

TEST(AyarDeger, Kuruculer) {
  EXPECT_TRUE(AyarDeger(true).b);
  EXPECT_EQ(AyarDeger(int64_t{-5}).i, -5);
  EXPECT_EQ(AyarDeger(7).i, 7);
  // An int fills only the integer field; the number field keeps its zero.
  EXPECT_EQ(AyarDeger(7).d, 0.0);
  EXPECT_EQ(AyarDeger(2.5).d, 2.5);
  EXPECT_EQ(AyarDeger(std::string("x")).metin, "x");
  // A literal needs a constructor of its own: a pointer converts to bool by a standard conversion,
  // which overload resolution prefers to the one that makes a std::string. The checks below would
  // catch a literal taken for true.
  const AyarDeger yazi("Koyu");
  EXPECT_EQ(yazi.metin, "Koyu");
  EXPECT_FALSE(yazi.b);
  EXPECT_EQ(AyarDeger(Vec3<float>(1, 2, 3)).renk, Vec3<float>(1, 2, 3));
}

TEST(AyarSistemi, KaydetVeBul) {
  AyarSistemi s;
  AyarDeger a, b, c;
  s.kaydet(bagli("a", AyarTuru::Int, a, {}, "K1"));
  s.kaydet(bagli("b", AyarTuru::Int, b, {}, "K2"));
  s.kaydet(bagli("c", AyarTuru::Int, c, {}, "K1"));
  // Without key, getter or setter: ignored.
  s.kaydet(bagli("", AyarTuru::Int, a));
  AyarTanim alsiz = bagli("d", AyarTuru::Int, a);
  alsiz.al = nullptr;
  s.kaydet(alsiz);
  AyarTanim atasiz = bagli("e", AyarTuru::Int, a);
  atasiz.ata = nullptr;
  s.kaydet(atasiz);
  ASSERT_EQ(s.tanimlar().size(), 3u);

  // The same key replaces in place.
  AyarTanim yeni = bagli("a", AyarTuru::Bool, a, {}, "K3");
  yeni.etiket = "yeni";
  s.kaydet(yeni);
  ASSERT_EQ(s.tanimlar().size(), 3u);
  // The replaced definition keeps its place at the front, with b still second.
  EXPECT_EQ(s.tanimlar()[0].etiket, "yeni");
  EXPECT_EQ(s.tanimlar()[1].anahtar, "b");
  // The categories follow the first definition that names each. K3 leads because a moved there,
  // and K1 remains only through c.
  EXPECT_EQ(s.kategoriler(), (std::vector<std::string>{"K3", "K2", "K1"}));

  // Comparing addresses shows that bul points into the registry's own list and does not hand out a
  // copy.
  EXPECT_EQ(s.bul("b"), &s.tanimlar()[1]);
  EXPECT_EQ(s.bul("x"), nullptr);
  EXPECT_EQ(static_cast<const AyarSistemi&>(s).bul("c"), &s.tanimlar()[2]);

  std::vector<std::string> gezilen;
  s.kategoriGez("K1", [&](const AyarTanim& t) { gezilen.push_back(t.anahtar); });
  EXPECT_EQ(gezilen, std::vector<std::string>{"c"});
  gezilen.clear();
  // Here an empty category means no filter, unlike in kategoriSifirla, where it selects the
  // definitions that have no category.
  s.kategoriGez("", [&](const AyarTanim& t) { gezilen.push_back(t.anahtar); });
  EXPECT_EQ(gezilen, (std::vector<std::string>{"a", "b", "c"}));

  EXPECT_EQ(&AyarSistemi::ornek(), &AyarSistemi::ornek());
}

TEST(AyarSistemi, AtaBildirSifirla) {
  AyarSistemi s;
  AyarDeger fps(int64_t{60});
  AyarTanim t = tanim("performans.fps_tavan", AyarTuru::Int, AyarDeger(int64_t{60}), "Performans");
  // The setter clamps to 0..240.
  t.al = [&] { return fps; };
  t.ata = [&](const AyarDeger& d) { fps.i = std::clamp<int64_t>(d.i, 0, 240); };
  s.kaydet(t);

  EXPECT_TRUE(s.ata("performans.fps_tavan", AyarDeger(int64_t{30})));  // no callback yet
  EXPECT_EQ(fps.i, 30);

  std::vector<Cagri> cagrilar;
  s.degisimCagrisiAyarla([&](const AyarTanim& t, const AyarDeger& d) { cagrilar.push_back({t.anahtar, d}); });
  EXPECT_FALSE(s.ata("yok", AyarDeger(int64_t{1})));
  EXPECT_TRUE(s.ata("performans.fps_tavan", AyarDeger(int64_t{1000})));
  ASSERT_EQ(cagrilar.size(), 1u);
  EXPECT_EQ(cagrilar[0].deger.i, 240);  // the clamped value, read back

  s.bildir("yok");
  s.bildir("performans.fps_tavan");
  // Only the second bildir call added an entry: an unknown key is passed over without a callback.
  ASSERT_EQ(cagrilar.size(), 2u);
  EXPECT_EQ(cagrilar[1].deger.i, 240);

  // The live value is 240 and the default 60, so the setting counts as changed until sifirla puts
  // 60 back, which is reported like any other change.
  EXPECT_TRUE(s.degistiMi(*s.bul("performans.fps_tavan")));
  EXPECT_FALSE(s.sifirla("yok"));
  EXPECT_TRUE(s.sifirla("performans.fps_tavan"));
  EXPECT_EQ(fps.i, 60);
  ASSERT_EQ(cagrilar.size(), 3u);
  EXPECT_EQ(cagrilar[2].deger.i, 60);
  EXPECT_FALSE(s.degistiMi(*s.bul("performans.fps_tavan")));
}

TEST(AyarSistemi, KategoriSifirla) {
  AyarSistemi s;
  AyarDeger a(int64_t{1}), b(int64_t{2}), c(int64_t{3});
  s.kaydet(bagli("a", AyarTuru::Int, a, AyarDeger(int64_t{0}), "Kamera"));
  s.kaydet(bagli("b", AyarTuru::Int, b, AyarDeger(int64_t{0}), ""));
  s.kaydet(bagli("c", AyarTuru::Int, c, AyarDeger(int64_t{0}), "Kamera"));
  int cagri = 0;
  s.degisince = [&](const AyarTanim&, const AyarDeger&) { ++cagri; };
  EXPECT_EQ(s.kategoriSifirla("Yok"), 0);
  EXPECT_EQ(cagri, 0);
  // The result is the number of settings reset. Both in Kamera return to 0 with one callback each,
  // while b, which has no category, keeps its 2.
  EXPECT_EQ(s.kategoriSifirla("Kamera"), 2);
  EXPECT_EQ(cagri, 2);
  EXPECT_EQ(a.i, 0);
  EXPECT_EQ(b.i, 2);
  EXPECT_EQ(c.i, 0);
  // The empty category matches only definitions without one.
  EXPECT_EQ(s.kategoriSifirla(""), 1);
  EXPECT_EQ(b.i, 0);
}

TEST(AyarSistemi, MetinBicimi) {
  struct Durum {
    AyarTuru tur;
    AyarDeger deger;
    const char* metin;
  };
  // The F32 rows show that a value is written with a float's precision: 0.1f widened to double is
  // 0.10000000149011612 but must give 0.1, and 123456789 gives the nearest float, 123456792. 1e300
  // does not fit a float and still keeps its text. The colour part 0.123456 is rounded to 0.1235.
  const Durum durumlar[] = {
      {AyarTuru::Bool, AyarDeger(true), "1"},
      {AyarTuru::Bool, AyarDeger(false), "0"},
      {AyarTuru::Int, AyarDeger(int64_t{-42}), "-42"},
      {AyarTuru::Int, AyarDeger(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
      {AyarTuru::F64, AyarDeger(0.1), "0.1"},
      {AyarTuru::F64, AyarDeger(1e-7), "1e-07"},
      {AyarTuru::F64, AyarDeger(123456789.0), "123456789"},
      {AyarTuru::F64, AyarDeger(45.0), "45"},
      {AyarTuru::F64, AyarDeger(1.0 / 3.0), "0.3333333333333333"},
      {AyarTuru::F32, AyarDeger(static_cast<double>(0.1f)), "0.1"},
      {AyarTuru::F32, AyarDeger(0.1), "0.1"},
      {AyarTuru::F32, AyarDeger(static_cast<double>(123456789.0f)), "123456792"},
      {AyarTuru::F32, AyarDeger(1e300), "1e+300"},
      {AyarTuru::Renk, AyarDeger(Vec3<float>(0.123456f, 1, 0)), "0.1235,1,0"},
      {AyarTuru::Renk, AyarDeger(Vec3<float>(1, 0.9f, 0.8f)), "1,0.9,0.8"},
      {AyarTuru::Metin, AyarDeger("iki\nsatir\r"), "iki satir "},
      {AyarTuru::Secenek, AyarDeger("Koyu"), "Koyu"},
      {static_cast<AyarTuru>(7), AyarDeger("x"), ""},
  };
  for (const Durum& d : durumlar) {
    EXPECT_EQ(AyarSistemi::metne(tanim("k", d.tur), d.deger), d.metin) << d.metin;
    // The free function must give the same text as the static member.
    EXPECT_EQ(metneCevir(tanim("k", d.tur), d.deger), d.metin);
  }
}

TEST(AyarSistemi, SayilarAyniDegereGeriOkunur) {
  const double f64[] = {123456789.0, 0.1,           1.0 / 3.0, -2.5e-300,
                        1e300,       6.02214076e23, -0.0,      4503599627370497.0};
  for (double v : f64) {
    const AyarTanim t = tanim("k", AyarTuru::F64);
    AyarDeger geri;
    ASSERT_TRUE(AyarSistemi::metindenOku(t, AyarSistemi::metne(t, AyarDeger(v)), geri));
    // Compared byte by byte, because == treats -0.0 and 0.0 as equal and would miss a lost sign.
    EXPECT_EQ(std::memcmp(&geri.d, &v, sizeof v), 0) << AyarSistemi::metne(t, AyarDeger(v));
  }
  // These include the edges of the type: 1e-38f lies below the smallest normal float, 3.4e38f
  // close to the largest, and 16777217, which is 2^24 + 1, is already rounded to 16777216 by the
  // literal.
  const float f32[] = {123456789.0f, 0.1f, 1.0f / 3.0f, 1e-38f, 3.4e38f, 16777217.0f, 0.7f};
  for (float v : f32) {
    const AyarTanim t = tanim("k", AyarTuru::F32);
    AyarDeger geri;
    ASSERT_TRUE(AyarSistemi::metindenOku(t, AyarSistemi::metne(t, AyarDeger(static_cast<double>(v))), geri));
    EXPECT_EQ(static_cast<float>(geri.d), v);
  }
}

TEST(AyarSistemi, MetindenOku) {
  AyarTanim secenek = tanim("k", AyarTuru::Secenek);
  secenek.secenekler = {"Koyu", "Acik"};
  struct Durum {
    AyarTanim t;
    const char* metin;
    bool tamam;
    AyarDeger beklenen;  // the field of the kind is compared
  };
  // White space around the text is ignored. An Int takes the number at the front, drops the
  // fraction towards zero (-2.9 gives -2) and stops at the limits of int64_t. Bool words and
  // choices must match in case too. A colour needs three numbers and ignores a fourth.
  const Durum durumlar[] = {
      {tanim("k", AyarTuru::Bool), "1", true, AyarDeger(true)},
      {tanim("k", AyarTuru::Bool), "true", true, AyarDeger(true)},
      {tanim("k", AyarTuru::Bool), " 0\t", true, AyarDeger(false)},
      {tanim("k", AyarTuru::Bool), "false\r", true, AyarDeger(false)},
      {tanim("k", AyarTuru::Bool), "True", false, {}},
      {tanim("k", AyarTuru::Bool), "yes", false, {}},
      {tanim("k", AyarTuru::Int), " 42 ", true, AyarDeger(int64_t{42})},
      {tanim("k", AyarTuru::Int), "2.9", true, AyarDeger(int64_t{2})},
      {tanim("k", AyarTuru::Int), "-2.9", true, AyarDeger(int64_t{-2})},
      {tanim("k", AyarTuru::Int), "12abc", true, AyarDeger(int64_t{12})},
      {tanim("k", AyarTuru::Int), "1e30", true, AyarDeger(std::numeric_limits<int64_t>::max())},
      {tanim("k", AyarTuru::Int), "-1e30", true, AyarDeger(std::numeric_limits<int64_t>::min())},
      {tanim("k", AyarTuru::Int), "nan", false, {}},
      {tanim("k", AyarTuru::Int), "abc", false, {}},
      {tanim("k", AyarTuru::Int), "", false, {}},
      {tanim("k", AyarTuru::F64), "1.23457e+08", true, AyarDeger(123457000.0)},
      {tanim("k", AyarTuru::F32), "0.5x", true, AyarDeger(0.5)},
      {tanim("k", AyarTuru::F64), "  ", false, {}},
      {tanim("k", AyarTuru::Metin), "  a b\t\r", true, AyarDeger("a b")},
      {tanim("k", AyarTuru::Metin), "", true, AyarDeger("")},
      {tanim("k", AyarTuru::Renk), "1, 0.5 ,0", true, AyarDeger(Vec3<float>(1, 0.5f, 0))},
      {tanim("k", AyarTuru::Renk), "1,2,3,4", true, AyarDeger(Vec3<float>(1, 2, 3))},
      {tanim("k", AyarTuru::Renk), "1,0.5", false, {}},
      {tanim("k", AyarTuru::Renk), "1,x,3", false, {}},
      {tanim("k", AyarTuru::Renk), "1,2,", false, {}},
      {secenek, " Acik ", true, AyarDeger("Acik")},
      {secenek, "acik", false, {}},
      {tanim("k", static_cast<AyarTuru>(9)), "1", false, {}},
  };
  for (const Durum& d : durumlar) {
    // Start from a marked value: a failed parse must leave it as it was.
    AyarDeger v;
    v.b = true;
    v.i = 99;
    v.d = 9.5;
    v.renk = {9, 9, 9};
    v.metin = "eski";
    const AyarDeger onceki = v;
    EXPECT_EQ(AyarSistemi::metindenOku(d.t, d.metin, v), d.tamam) << d.metin;
    EXPECT_EQ(metindenCoz(d.t, d.metin, v), d.tamam) << d.metin;
    // After a failed parse the marked value itself is what the field must still hold.
    const AyarDeger& b = d.tamam ? d.beklenen : onceki;
    switch (d.t.tur) {
      case AyarTuru::Bool:
        EXPECT_EQ(v.b, b.b) << d.metin;
        break;
      case AyarTuru::Int:
        EXPECT_EQ(v.i, b.i) << d.metin;
        break;
      case AyarTuru::F32:
      case AyarTuru::F64:
        EXPECT_EQ(v.d, b.d) << d.metin;
        break;
      case AyarTuru::Renk:
        EXPECT_EQ(v.renk, b.renk) << d.metin;
        break;
      default:
        EXPECT_EQ(v.metin, b.metin) << d.metin;
        break;
    }
    // For Int the field i is the result itself; for the other kinds it must keep its mark of 99.
    if (d.t.tur != AyarTuru::Int) {
      EXPECT_EQ(v.i, 99);  // other fields untouched
    }
  }
}

TEST(AyarSistemi, DegistiMiMetinBicimindenKarsilastirir) {
  AyarSistemi s;
  // Each live value differs from its default but has the same text: 0.1f and 0.1 both give 0.1,
  // the line feed becomes a space, and 0.12341 and 0.12342 both round to 0.1234. Comparing the raw
  // values would report all three as changed.
  AyarDeger f(static_cast<double>(0.1f)), m("a\nb"), r(Vec3<float>(0.12341f, 0, 0));
  s.kaydet(bagli("f", AyarTuru::F32, f, AyarDeger(0.1)));
  s.kaydet(bagli("m", AyarTuru::Metin, m, AyarDeger("a b")));
  s.kaydet(bagli("r", AyarTuru::Renk, r, AyarDeger(Vec3<float>(0.12342f, 0, 0))));
  for (const AyarTanim& t : s.tanimlar()) EXPECT_FALSE(s.degistiMi(t)) << t.anahtar;
  f.d = 0.2;
  EXPECT_TRUE(s.degistiMi(*s.bul("f")));
}

TEST(AyarSistemi, DisaVeIceAktar) {
  AyarSistemi kaynak;
  AyarDeger fov(45.0), snap(true), renk(Vec3<float>(1, 0.9f, 0.8f)), ad("x"), ayni(int64_t{5});
  kaynak.kaydet(bagli("kamera.fov", AyarTuru::F64, fov, AyarDeger(60.0)));
  kaynak.kaydet(bagli("izgara.snap", AyarTuru::Bool, snap, AyarDeger(false)));
  kaynak.kaydet(bagli("ayni", AyarTuru::Int, ayni, AyarDeger(int64_t{5})));
  kaynak.kaydet(bagli("aydinlatma.ortam_renk", AyarTuru::Renk, renk, AyarDeger(Vec3<float>())));
  kaynak.kaydet(bagli("ad", AyarTuru::Metin, ad, AyarDeger("x")));
  const std::string disa = kaynak.disaAktar();
  // The settings ayni and ad equal their defaults and are left out. The rest follow the order of
  // registration, not that of the keys.
  EXPECT_EQ(disa, "kamera.fov=45\nizgara.snap=1\naydinlatma.ortam_renk=1,0.9,0.8\n");

  AyarSistemi hedef;
  AyarDeger fov2(60.0), snap2(false), renk2{Vec3<float>()}, ayni2(int64_t{5});
  hedef.kaydet(bagli("kamera.fov", AyarTuru::F64, fov2, AyarDeger(60.0)));
  hedef.kaydet(bagli("izgara.snap", AyarTuru::Bool, snap2, AyarDeger(false)));
  hedef.kaydet(bagli("ayni", AyarTuru::Int, ayni2, AyarDeger(int64_t{5})));
  hedef.kaydet(bagli("aydinlatma.ortam_renk", AyarTuru::Renk, renk2, AyarDeger(Vec3<float>())));
  int cagri = 0;
  hedef.degisince = [&](const AyarTanim&, const AyarDeger&) { ++cagri; };
  EXPECT_EQ(hedef.iceAktar(disa), 3);
  EXPECT_EQ(fov2.d, 45.0);
  EXPECT_TRUE(snap2.b);
  EXPECT_EQ(renk2.renk, Vec3<float>(1, 0.9f, 0.8f));
  // An import sets the values without calling the change callback, so a caller that has to react
  // must do so itself.
  EXPECT_EQ(cagri, 0);

  // Blank lines, unknown keys, unparsable values and lines without a key are skipped; the key and
  // the line are trimmed, and the last line needs no line feed.
  EXPECT_EQ(hedef.iceAktar("\n  kamera.fov = 30\r\nbilinmeyen=1\nizgara.snap=belki\n=5\nyorum\n ayni\t=7"),
            2);
  // The two lines applied are those of fov and ayni. "belki" is no Bool text, so snap keeps the
  // true from the first import.
  EXPECT_EQ(fov2.d, 30.0);
  EXPECT_TRUE(snap2.b);
  EXPECT_EQ(ayni2.i, 7);
  EXPECT_EQ(cagri, 0);
}

// A text setting given line breaks keeps the value its text form reads back as: export and import
// then give it back unchanged.
TEST(AyarSistemi, MetinAyariDisaIceAktarmadaKorunur) {
  // The last text has no line break but spaces around it. Reading a Metin value trims it, so the
  // spaces must already be gone after ata for both sides to end up equal.
  for (const char* metin : {"a\rb", "ab\r", "\r\nab\r\n", "a\nb\r\nc", "  ab  "}) {
    AyarSistemi kaynak, hedef;
    AyarDeger ad("ilk"), ad2("ilk");
    kaynak.kaydet(bagli("ad", AyarTuru::Metin, ad, AyarDeger("x")));
    hedef.kaydet(bagli("ad", AyarTuru::Metin, ad2, AyarDeger("x")));
    ASSERT_TRUE(kaynak.ata("ad", AyarDeger(metin)));
    EXPECT_EQ(ad.metin.find_first_of("\r\n"), std::string::npos) << metin;
    // The count of 1 also proves that the setting was exported at all: its value differs from the
    // default "x".
    EXPECT_EQ(hedef.iceAktar(kaynak.disaAktar()), 1) << metin;
    EXPECT_EQ(ad2.metin, ad.metin) << metin;
  }
}

TEST_F(AyarDosyasiTest, KayitDosyaUzerindenYenidenBaslatmayaDayanir) {
  // The application's change callback stores "ayar." + key; a restart reads it back.
  AyarDeger sayi(0.0);
  {
    AyarSistemi s;
    AyarDeposu d = depo(dosya);
    s.kaydet(bagli("analiz.esik", AyarTuru::F64, sayi, AyarDeger(1.0)));
    s.degisince = [&](const AyarTanim& t, const AyarDeger& v) {
      d.yaz("ayar." + t.anahtar, AyarSistemi::metne(t, v));
    };
    // This call runs the callback, which puts the value into the file before the block ends and
    // both objects go away.
    s.ata("analiz.esik", AyarDeger(123456789.0));
  }
  EXPECT_EQ(dosyaIcerigi(dosya), "ayar.analiz.esik=123456789\n");
  // The live variable outlives the first registry, so it is set back to the default, as in a newly
  // started program; otherwise the final check would pass without the file.
  sayi = AyarDeger(1.0);
  AyarSistemi s;
  AyarDeposu d = depo(dosya);
  s.kaydet(bagli("analiz.esik", AyarTuru::F64, sayi, AyarDeger(1.0)));
  const AyarTanim& t = *s.bul("analiz.esik");
  AyarDeger v = t.varsayilan;
  ASSERT_TRUE(AyarSistemi::metindenOku(t, d.oku("ayar.analiz.esik", ""), v));
  // The definition's own setter is used instead of the registry's ata, so loading a stored value
  // is not reported as a change.
  t.ata(v);
  EXPECT_EQ(sayi.d, 123456789.0);
}

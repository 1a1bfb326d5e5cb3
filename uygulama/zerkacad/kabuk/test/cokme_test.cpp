/*
 * Checks what the program leaves behind when it crashes or an exception escapes, by letting real
 * child processes die. Such a body runs through cocuktaCalistir, which forks, so the installed
 * handler, the fatal signal and the changed globals g_sonAdim and g_teshis stay in the child. The
 * parent sees only the wait status and the log in a GeciciKlasor folder, which oku reads and
 * satirlar splits for comparison. Command line parsing needs no child and is checked from a table.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "zerka/belge/eklenti_izi.h"
#include "zerka/kabuk/cokme.h"
#include "zerka/kabuk/giris.h"

namespace zerka {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an exception, so a missing log shows up
// as 0 lines in the size checks.
std::string oku(const fs::path& yol) {
  std::ifstream f(yol);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::vector<std::string> satirlar(const std::string& metin) {
  std::vector<std::string> s;
  std::stringstream ss(metin);
  for (std::string l; std::getline(ss, l);) s.push_back(l);
  return s;
}

// A folder of this test process, removed at the end.
struct GeciciKlasor {
  fs::path yol;
  GeciciKlasor() {
    // The process id keeps test processes that run at the same time apart. current_test_info() is
    // null outside a running test, so this type can only be built inside one.
    yol = fs::temp_directory_path() / ("zerka_cokme_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(yol);
    fs::create_directories(yol);
  }
  // The child ends by a signal or _exit and unwinds nothing, so its copy of this object does not
  // delete the folder; the parent does, after reading the log.
  ~GeciciKlasor() { fs::remove_all(yol); }
  std::string klasor() const { return yol.string() + "/"; }
};

// Runs `govde` in a child process; returns its wait status.
int cocuktaCalistir(const std::function<void()>& govde) {
  const pid_t p = ::fork();
  if (p == 0) {
    // A body that returns goes on to _exit(0), which skips the exit handlers copied from the test
    // program; the parent then finds WIFSIGNALED false.
    govde();
    ::_exit(0);
  }
  int durum = 0;
  ::waitpid(p, &durum, 0);
  return durum;
}

void nullYaz() {
  volatile int* p = nullptr;
  *p = 7;
}

// Recurses until the stack is gone; the global keeps the compiler from ending the recursion.
volatile int g_derinlikSiniri = 1 << 30;
int derinOzyineleme(int n) {
  // Each call takes at least 4 KB, so an 8 MB stack is gone after about 2,000 calls, long before n
  // nears 2^30. Reading tampon again after the inner call keeps the frame alive.
  volatile char tampon[4096];
  tampon[0] = static_cast<char>(n);
  if (n > g_derinlikSiniri) return tampon[0];
  return derinOzyineleme(n + 1) + tampon[0];
}

TEST(CokmeKaydi, IlkKaredenOnceSegvBesSatirVeSoruIsaretleri) {
  GeciciKlasor k;
  const std::string yol = k.klasor() + "cokme.log";
  const int durum = cocuktaCalistir([&] {
    g_sonAdim = nullptr;
    g_teshis = nullptr;
    cokmeFiltresiKur(yol, "");
    nullYaz();
  });
  ASSERT_TRUE(WIFSIGNALED(durum));
  EXPECT_EQ(WTERMSIG(durum), SIGSEGV);
  const auto s = satirlar(oku(yol));
  ASSERT_EQ(s.size(), 5u) << oku(yol);
  EXPECT_EQ(s[0], "ZerkaCad cokme (yakalanmamis istisna)");
  EXPECT_EQ(s[1], "kod:   0xC0000005");
  EXPECT_EQ(s[2].rfind("adres: 0x", 0), 0u) << s[2];
  EXPECT_EQ(s[3], "son adim: ?");
  EXPECT_EQ(s[4], "teshis: ?");
}

TEST(CokmeKaydi, KareIcindekiCokmeAdiminiVeTeshisiYazar) {
  // The step texts the frame and the shutdown store before their work.
  const char* adimlar[] = {"kareCiz: UI+girdi", "kareCiz: GPU kare", "GPU: arayuz.ciz (ImGui render)",
                           "yikim: ana pencere clear (~ZerkaBelgePenceresi/~ImGuiKatman)"};
  for (const char* adim : adimlar) {
    GeciciKlasor k;
    const std::string yol = k.klasor() + "cokme.log";
    cocuktaCalistir([&] {
      cokmeFiltresiKur(yol, "");
      // Both texts are set after the handler is installed, so the record has to pick them up at
      // the time of the crash.
      g_sonAdim = adim;
      g_teshis = "imgui-yikim: 3 ornek";
      nullYaz();
    });
    const auto s = satirlar(oku(yol));
    ASSERT_EQ(s.size(), 5u) << adim;
    EXPECT_EQ(s[3], std::string("son adim: ") + adim);
    EXPECT_EQ(s[4], "teshis: imgui-yikim: 3 ornek");
  }
}

// A crash inside a plug-in's code names the plug-in and the call; the innermost one when calls nest.
TEST(CokmeKaydi, EklentiKodundakiCokmeEklentiyiAdlandirir) {
  GeciciKlasor k;
  const std::string yol = k.klasor() + "cokme.log";
  const int durum = cocuktaCalistir([&] {
    cokmeFiltresiKur(yol, "");
    // The marker for the next start goes to the test's folder.
    ::setenv("XDG_STATE_HOME", k.klasor().c_str(), 1);
    const EklentiIzi dis("/eklentiler/a.so", "guncelle");
    const EklentiIzi ic("/eklentiler/b.so", "'Deneme' komutu");
    nullYaz();
  });
  ASSERT_TRUE(WIFSIGNALED(durum));
  const auto s = satirlar(oku(yol));
  ASSERT_EQ(s.size(), 6u) << oku(yol);
  EXPECT_EQ(s[5], "eklenti: /eklentiler/b.so ('Deneme' komutu)");
  std::string isaret;
  for (const auto& g : fs::directory_iterator(k.yol / "zerkacad"))
    if (g.path().filename().string().rfind("eklenti-calisiyor-", 0) == 0) isaret = oku(g.path());
  // The comparison ends at the first NUL byte, so what follows it in the marker is not checked;
  // without a NUL, find gives npos and substr keeps the whole text.
  EXPECT_EQ(isaret.substr(0, isaret.find('\0')), "/eklentiler/b.so\n'Deneme' komutu") << "the marker as well";
}

TEST(CokmeKaydi, SinyalKodlariTablosu) {
  const std::pair<int, const char*> tablo[] = {{SIGSEGV, "kod:   0xC0000005"},
                                               {SIGBUS, "kod:   0xC0000006"},
                                               {SIGILL, "kod:   0xC000001D"},
                                               {SIGFPE, "kod:   0xC0000094"},
                                               {SIGABRT, "kod:   0xC0000409"}};
  for (const auto& [sinyal, satir] : tablo) {
    GeciciKlasor k;
    const std::string yol = k.klasor() + "cokme.log";
    const int durum = cocuktaCalistir([&] {
      cokmeFiltresiKur(yol, "");
      ::raise(sinyal);
    });
    ASSERT_TRUE(WIFSIGNALED(durum)) << sinyal;
    EXPECT_EQ(WTERMSIG(durum), sinyal);
    const auto s = satirlar(oku(yol));
    ASSERT_EQ(s.size(), 5u) << sinyal;
    EXPECT_EQ(s[1], satir);
  }
  // A signal outside the table keeps its own number under 0xE0000000: SIGTERM is 15, which gives
  // 0xE000000F.
  EXPECT_EQ(sinyalKodu(SIGTERM), 0xE0000000u | SIGTERM);
}

TEST(CokmeKaydi, YiginTasmasiAyriYigindaKaydedilir) {
  GeciciKlasor k;
  const std::string yol = k.klasor() + "cokme.log";
  const int durum = cocuktaCalistir([&] {
    cokmeFiltresiKur(yol, "");
    g_sonAdim = "kareCiz: erken paneller";
    // With the normal stack used up, a handler can run only on a stack of its own; otherwise the
    // process would die without a record and the log would have 0 lines.
    derinOzyineleme(0);
  });
  ASSERT_TRUE(WIFSIGNALED(durum));
  const auto s = satirlar(oku(yol));
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[3], "son adim: kareCiz: erken paneller");
}

TEST(CokmeKaydi, YazilamayanKlasordeYedekYolaYazarVeYeriniSoyler) {
  GeciciKlasor k;
  // Only the test's own folder exists at this point, so durum/zerkacad has to be created on the
  // way to the record.
  const std::string yedek = k.klasor() + "durum/zerkacad/cokme.log";
  const int durum = cocuktaCalistir([&] {
    cokmeFiltresiKur("/olmayan/klasor/cokme.log", yedek);
    nullYaz();
  });
  ASSERT_TRUE(WIFSIGNALED(durum));
  EXPECT_EQ(satirlar(oku(yedek)).size(), 5u);
}

// The entry installs the process's crash handler, so it runs in a child.
TEST(Giris, KacanIstisnaUcVerirVeIkiSatirYazar) {
  GeciciKlasor k;
  const int durum = cocuktaCalistir([&] {
    const char* argv[] = {"zerkacad", "--oto-test"};
    ::_exit(girisCalistir(2, argv, [](int kare, bool) -> int {
      // The switch must arrive as 30 frames; another value returns 5, which the status check below
      // tells apart from the 3 of an escaped exception.
      if (kare != 30) return 5;
      throw std::runtime_error("Vulkan aygiti bulunamadi");
    }, k.klasor()));
  });
  ASSERT_TRUE(WIFEXITED(durum));
  EXPECT_EQ(WEXITSTATUS(durum), 3);
  EXPECT_EQ(oku(k.klasor() + "cokme.log"), "ZerkaCad cokme (C++ istisnasi)\nwhat: Vulkan aygiti bulunamadi\n");
}

TEST(Giris, NormalSonucAynenDoner) {
  GeciciKlasor k;
  const int durum = cocuktaCalistir([&] {
    const char* argv[] = {"zerkacad"};
    ::_exit(girisCalistir(1, argv, [](int kare, bool senaryo) { return kare == 0 && !senaryo ? 0 : 9; },
                          k.klasor()));
  });
  ASSERT_TRUE(WIFEXITED(durum));
  EXPECT_EQ(WEXITSTATUS(durum), 0);
  EXPECT_FALSE(fs::exists(k.klasor() + "cokme.log"));
}

TEST(Giris, IstisnaKaydiYazilamayanKlasordeDurumKlasorunegider) {
  GeciciKlasor k;
  ::setenv("XDG_STATE_HOME", (k.klasor() + "durum").c_str(), 1);
  // The given folder does not exist, so the record goes to zerkacad/cokme.log under
  // XDG_STATE_HOME, and the returned path names the file really written.
  const std::string yol = istisnaKaydiYaz("x", "/olmayan/klasor/");
  ::unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(yol, k.klasor() + "durum/zerkacad/cokme.log");
  EXPECT_EQ(oku(yol), "ZerkaCad cokme (C++ istisnasi)\nwhat: x\n");
}

TEST(KomutSatiri, AnahtarlarAltMetinOlarakBulunur) {
  struct Durum {
    std::vector<const char*> argv;
    int kare;
    bool senaryo;
    bool yardim;
  };
  // The two long switches match anywhere in the joined text, so "x--oto-testler" still gives 30
  // frames, while "--oto" is too short. Help needs a whole argument: "--helpx" and "x-h" do not
  // count.
  const Durum tablo[] = {
      {{"zerkacad"}, 0, false, false},
      {{"zerkacad", "--oto-test"}, 30, false, false},
      {{"zerkacad", "--senaryo-dokum"}, 0, true, false},
      {{"zerkacad", "--senaryo-dokum", "--oto-test"}, 30, true, false},
      {{"zerkacad", "x--oto-testler"}, 30, false, false},
      {{"zerkacad", "--oto"}, 0, false, false},
      {{"zerkacad", "--senaryo-dokum--oto-test"}, 30, true, false},
      {{"zerkacad", "--help"}, 0, false, true},
      {{"zerkacad", "--oto-test", "-h"}, 30, false, true},
      {{"zerkacad", "--helpx"}, 0, false, false},
      {{"zerkacad", "x-h"}, 0, false, false},
  };
  for (const Durum& d : tablo) {
    const KomutSatiri k =
        komutSatiriOku(komutSatiriBirlestir(static_cast<int>(d.argv.size()), d.argv.data()));
    EXPECT_EQ(k.otoTestKare, d.kare) << d.argv.back();
    EXPECT_EQ(k.senaryo, d.senaryo) << d.argv.back();
    EXPECT_EQ(k.yardim, d.yardim) << d.argv.back();
  }
  const char* iki[] = {"zerkacad", "a", "b"};
  EXPECT_EQ(komutSatiriBirlestir(3, iki), "a b");
}

TEST(Giris, SenaryoAkislariSenaryoLogaGider) {
  GeciciKlasor k;
  const int durum = cocuktaCalistir([&] {
    const char* argv[] = {"zerkacad", "--senaryo-dokum"};
    // The result is kept and _exit called afterwards; _exit flushes no stdio buffers, so the lines
    // must be in senaryo.log by the time girisCalistir returns. Both streams share that file in
    // call order, which fails if stdout holds its lines back.
    const int s = girisCalistir(2, argv, [](int, bool senaryo) {
      std::printf("cikti\n");
      std::fprintf(stderr, "hata\n");
      std::printf("son\n");
      return senaryo ? 0 : 1;
    }, k.klasor());
    ::_exit(s);
  });
  ASSERT_TRUE(WIFEXITED(durum));
  EXPECT_EQ(WEXITSTATUS(durum), 0);
  EXPECT_EQ(oku(k.klasor() + "senaryo.log"), "cikti\nhata\nson\n");
}

}  // namespace
}  // namespace zerka

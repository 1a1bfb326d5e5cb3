// The real program, killed: a cone and, 1.3 s later, a cylinder made through its own command path
// (menu commands sent over the process bridge), then nothing. The recovery copy it leaves behind
// when killed holds both.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kopru_yardimci.h"
#include "zerka/belge/belge_dosyasi.h"
#include "zerka/belge/dugum.h"
#include "zerka/cekirdek/yol.h"
#include "zerka/kopru/surec_kopru.h"

namespace zerka {
namespace {

namespace fs = std::filesystem;

// The program started as a person starts it, with its settings and state in `kok` and its output
// thrown away; killed at the end if still running.
class Program {
 public:
  explicit Program(const fs::path& kok) {
    std::vector<std::string> ortam;
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      if (v.rfind("XDG_CONFIG_HOME=", 0) != 0 && v.rfind("XDG_STATE_HOME=", 0) != 0) ortam.push_back(v);
    }
    ortam.push_back("XDG_CONFIG_HOME=" + (kok / "ayar").string());
    ortam.push_back("XDG_STATE_HOME=" + (kok / "durum").string());
    std::vector<char*> ortamP;
    for (std::string& v : ortam) ortamP.push_back(v.data());
    ortamP.push_back(nullptr);
    std::string program = uygulamaDizini() + "zerkacad";
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t eylemler;
    posix_spawn_file_actions_init(&eylemler);
    posix_spawn_file_actions_addopen(&eylemler, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&eylemler, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, program.c_str(), &eylemler, nullptr, argv, ortamP.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&eylemler);
  }
  ~Program() { oldur(); }
  pid_t pid() const { return pid_; }
  bool calisiyor() {
    if (pid_ <= 0) return false;
    if (::waitpid(pid_, nullptr, WNOHANG) == 0) return true;
    pid_ = -1;
    return false;
  }
  // kill -9 and reap.
  void oldur() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

// The node kinds of the first recovery copy in `klasor`, with their counts; none while there is
// no readable copy.
std::optional<std::map<int, int>> kopyaTurleri(const fs::path& klasor) {
  std::error_code h;
  for (fs::directory_iterator it(klasor, h), son; !h && it != son; it.increment(h)) {
    const std::string ad = it->path().filename().string();
    if (ad.rfind("kurtarma-", 0) != 0 || it->path().extension() != ".zerkacad") continue;
    std::string hata;
    io::ZerkaBelge b;
    if (!io::belgeDosyasiOku(it->path().string(), b, hata)) return std::nullopt;
    std::map<int, int> turler;
    for (const io::DugumKaydi& d : b.dugumler) ++turler[d.tip];
    return turler;
  }
  return std::nullopt;
}

bool bekle(const std::function<bool()>& kosul, int saniye) {
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(saniye);
  while (!kosul()) {
    if (std::chrono::steady_clock::now() > son) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

TEST(KurtarmaSureci, OldurulenProgramSonDegisikligiKopyadaBirakir) {
  kopru_test::GeciciKlasor calisma;  // the bridge's runtime folder, ours and the program's
  const fs::path kok = fs::path(calisma.kok()) / "kullanici";
  const fs::path durum = kok / "durum";
  fs::create_directories(kok / "ayar");
  fs::create_directories(durum);
  Program program(kok);
  ASSERT_GT(program.pid(), 0);
  kopru::SurecKopru kopru;
  kopru.baslat("deneme");
  const uint32_t hedef = static_cast<uint32_t>(program.pid());
  ASSERT_TRUE(bekle(
      [&] {
        if (!program.calisiyor()) return true;
        for (const kopru::SurecKaydi& k : kopru.listeyiOku())
          if (k.kimlik == hedef) return true;
        return false;
      },
      60))
      << "the program never joined the process list";
  ASSERT_TRUE(program.calisiyor()) << "the program ended";

  const fs::path kopyalar = durum / "zerkacad";
  auto sayi = [&](DugumTip tip) {
    const auto t = kopyaTurleri(kopyalar);
    if (!t) return -1;
    const auto it = t->find(tip);
    return it == t->end() ? 0 : it->second;
  };
  ASSERT_TRUE(kopru.komutGonder(hedef, "Koni", {}));
  ASSERT_TRUE(bekle([&] { return sayi(dugum_tip::Koni) == 1; }, 60)) << "the cone never reached the copy";
  std::this_thread::sleep_for(std::chrono::milliseconds(1300));
  ASSERT_TRUE(kopru.komutGonder(hedef, "Silindir", {}));
  // Left alone; the copy catches up within the interval (allowing a loaded machine its time).
  EXPECT_TRUE(bekle([&] { return sayi(dugum_tip::Silindir) == 1; }, 30)) << "the cylinder never reached the copy";
  ASSERT_TRUE(program.calisiyor());
  program.oldur();
  kopru.durdur();

  // What the next start would open: both shapes.
  const auto turler = kopyaTurleri(kopyalar);
  ASSERT_TRUE(turler);
  EXPECT_EQ(turler->count(dugum_tip::Koni) ? turler->at(dugum_tip::Koni) : 0, 1);
  EXPECT_EQ(turler->count(dugum_tip::Silindir) ? turler->at(dugum_tip::Silindir) : 0, 1);
}

}  // namespace
}  // namespace zerka

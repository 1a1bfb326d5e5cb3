// The reader program ends with the program that started it: a program killed while the reader
// works leaves no reader running on at full speed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "zerka/geometri/degisim.h"
#include "zerka/geometri/islemler.h"

namespace zerka::geometri {
namespace {

namespace fs = std::filesystem;

// Fields of /proc/<pid>/stat after the name: state, parent id; false when the process is gone.
bool surecDurumu(pid_t p, char& durum, pid_t& ebeveyn) {
  std::ifstream f("/proc/" + std::to_string(p) + "/stat");
  std::string satir;
  if (!std::getline(f, satir)) return false;
  const size_t son = satir.rfind(')');
  if (son == std::string::npos) return false;
  std::istringstream s(satir.substr(son + 2));
  s >> durum >> ebeveyn;
  return static_cast<bool>(s);
}

std::string surecAdi(pid_t p) {
  std::ifstream f("/proc/" + std::to_string(p) + "/comm");
  std::string ad;
  std::getline(f, ad);
  return ad;
}

// The reader program started by `ebeveyn`, or 0.
pid_t okuyucuBul(pid_t ebeveyn) {
  for (const auto& e : fs::directory_iterator("/proc")) {
    const std::string ad = e.path().filename();
    if (ad.empty() || ad.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t p = static_cast<pid_t>(std::stol(ad));
    char d = 0;
    pid_t e2 = 0;
    if (surecDurumu(p, d, e2) && e2 == ebeveyn && surecAdi(p) == "zerka_okuyucu") return p;
  }
  return 0;
}

// Gone, or a zombie that nobody has waited for yet.
bool bitti(pid_t p) {
  char d = 0;
  pid_t e = 0;
  return !surecDurumu(p, d, e) || d == 'Z' || d == 'X';
}

TEST(OkuyucuEbeveyn, ProgramOlunceOkuyucuBiter) {
  // Bodies the reader meshes finely, one after the other: work for far longer than the test.
  const std::string kure = brepBaytYaz(kureOlustur(10));
  ASSERT_FALSE(kure.empty());
  const std::vector<std::string> baytlar(400, kure);
  const pid_t program = ::fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    std::vector<std::string_view> v(baytlar.begin(), baytlar.end());
    brepBaytlariOku(v, 0.00005);
    ::_exit(0);
  }
  pid_t okuyucu = 0;
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (okuyucu == 0 && std::chrono::steady_clock::now() < son) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    okuyucu = okuyucuBul(program);
  }
  ASSERT_NE(okuyucu, 0) << "the reader did not start";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_FALSE(bitti(okuyucu)) << "the reader must still be working";
  ::kill(program, SIGKILL);
  int durum = 0;
  ::waitpid(program, &durum, 0);
  const auto bekle = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!bitti(okuyucu) && std::chrono::steady_clock::now() < bekle)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const bool sona = bitti(okuyucu);
  if (!sona) ::kill(okuyucu, SIGKILL);
  EXPECT_TRUE(sona) << "the reader ran on after its program was killed";
}

}  // namespace
}  // namespace zerka::geometri

// The real program left alone draws nothing: after its window settled, with the pointer resting
// over the window, its process uses almost no processor time. Its start maps none of the kernel's
// exchange, visualisation and image toolkits: those wait for the first export.
#include <gtest/gtest.h>
// X11 after gtest: its macros (None, Bool) clash with gtest names.
#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "zerka/cekirdek/yol.h"

extern char** environ;

namespace zerka {
namespace {

namespace fs = std::filesystem;

// User and system time of a process so far, in seconds (fields 14 and 15 of /proc/<pid>/stat).
double islemciSuresi(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string satir;
  std::getline(f, satir);
  const size_t kapa = satir.rfind(')');
  if (kapa == std::string::npos) return -1.0;
  std::istringstream s(satir.substr(kapa + 2));
  std::string alan;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && s >> alan; ++i) {
    if (i == 14) utime = std::stoull(alan);
    if (i == 15) stime = std::stoull(alan);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The top-level X window whose name starts with `bas`, searched below the root.
Window pencereBul(Display* ekran, Window w, const char* bas) {
  char* ad = nullptr;
  if (XFetchName(ekran, w, &ad) && ad) {
    const bool uyar = std::strncmp(ad, bas, std::strlen(bas)) == 0;
    XFree(ad);
    if (uyar) return w;
  }
  Window kok, ust, *cocuklar = nullptr;
  unsigned n = 0;
  if (!XQueryTree(ekran, w, &kok, &ust, &cocuklar, &n)) return 0;
  Window bulunan = 0;
  for (unsigned i = 0; i < n && !bulunan; ++i) bulunan = pencereBul(ekran, cocuklar[i], bas);
  if (cocuklar) XFree(cocuklar);
  return bulunan;
}

class BostaIslemci : public ::testing::Test {
 protected:
  fs::path klasor;
  pid_t pid = -1;

  void SetUp() override {
    const char* tmp = std::getenv("TMPDIR");
    klasor = fs::path(tmp && *tmp ? tmp : "/tmp") / ("bosta_islemci_" + std::to_string(getpid()));
    fs::create_directories(klasor / "ayar");
    fs::create_directories(klasor / "durum");
    fs::create_directories(klasor / "calisma");
    fs::permissions(klasor / "calisma", fs::perms::owner_all);
  }
  void TearDown() override {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    std::error_code h;
    fs::remove_all(klasor, h);
  }

  // Starts the program as a person does (no test or scenario switch), with settings, logs and the
  // bridge's runtime folder of the test's own.
  void baslat() {
    std::vector<std::string> ortam;
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      if (v.rfind("XDG_CONFIG_HOME=", 0) == 0 || v.rfind("XDG_STATE_HOME=", 0) == 0 ||
          v.rfind("XDG_RUNTIME_DIR=", 0) == 0)
        continue;
      ortam.push_back(v);
    }
    ortam.push_back("XDG_CONFIG_HOME=" + (klasor / "ayar").string());
    ortam.push_back("XDG_STATE_HOME=" + (klasor / "durum").string());
    ortam.push_back("XDG_RUNTIME_DIR=" + (klasor / "calisma").string());
    std::vector<char*> ortamP;
    for (std::string& v : ortam) ortamP.push_back(v.data());
    ortamP.push_back(nullptr);
    std::string program = uygulamaDizini() + "zerkacad";
    char* argv[] = {program.data(), nullptr};
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, ortamP.data()), 0);
  }
};

TEST_F(BostaIslemci, YerlesmisPencereBostaIkenIslemciKullanmaz) {
  Display* ekran = XOpenDisplay(nullptr);
  ASSERT_NE(ekran, nullptr) << "X ekrani yok";
  baslat();

  // The main window appears once the set-up is done.
  Window w = 0;
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!w && std::chrono::steady_clock::now() < son) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "the program ended";
    w = pencereBul(ekran, DefaultRootWindow(ekran), "Zerkon Engineering Platform");
  }
  ASSERT_NE(w, 0u) << "no main window";

  // The pointer comes to rest in the middle of the window (over the 3D view and the UI), then the
  // window settles: its start-up frames and the pointer's frames are drawn.
  XWindowAttributes o{};
  XGetWindowAttributes(ekran, w, &o);
  XWarpPointer(ekran, 0, w, 0, 0, 0, 0, o.width / 2, o.height / 2);
  XSync(ekran, False);
  // Settled: a second in which the process used little time (at most 15 s of start-up on a busy
  // machine).
  const auto sinir = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  for (double a = islemciSuresi(pid); std::chrono::steady_clock::now() < sinir;) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double b = islemciSuresi(pid);
    if (b - a < 0.05) break;
    a = b;
  }

  const double once = islemciSuresi(pid);
  const auto t0 = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const double sonra = islemciSuresi(pid);
  const double gecen = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  ASSERT_GE(once, 0.0);
  const double oran = (sonra - once) / gecen;
  RecordProperty("bosta_islemci_yuzde", std::to_string(oran * 100.0));
  std::printf("idle: %.1f %% of a core over %.1f s\n", oran * 100.0, gecen);
  EXPECT_LT(oran, 0.05) << "an idle window uses " << oran * 100.0 << " % of a core";
  XCloseDisplay(ekran);
}

// Libraries whose path holds one of `adlar` ("/libTKSTEP." for libTKSTEP.so.7) in a process's
// memory map.
std::vector<std::string> eslenenler(pid_t pid, const std::vector<std::string>& adlar) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/maps");
  std::vector<std::string> bulunan;
  for (std::string satir; std::getline(f, satir);)
    for (const std::string& ad : adlar)
      if (satir.find(ad) != std::string::npos &&
          std::find(bulunan.begin(), bulunan.end(), ad) == bulunan.end())
        bulunan.push_back(ad);
  return bulunan;
}

using ProgramAcilisi = BostaIslemci;

TEST_F(ProgramAcilisi, DegisimVeGorsellestirmeKutuphaneleriniEslemez) {
  Display* ekran = XOpenDisplay(nullptr);
  ASSERT_NE(ekran, nullptr) << "X ekrani yok";
  baslat();
  Window w = 0;
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!w && std::chrono::steady_clock::now() < son) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "the program ended";
    w = pencereBul(ekran, DefaultRootWindow(ekran), "Zerkon Engineering Platform");
  }
  ASSERT_NE(w, 0u) << "no main window";
  // Its start-up frames drawn: a second in which the process used little time (15 s at most).
  const auto sinir = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  for (double a = islemciSuresi(pid); std::chrono::steady_clock::now() < sinir;) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double b = islemciSuresi(pid);
    if (b - a < 0.05) break;
    a = b;
  }
  // The modelling kernel is there, so the map was read.
  EXPECT_EQ(eslenenler(pid, {"/libTKernel.", "/libTKBRep."}).size(), 2u);
  const std::vector<std::string> yasak = {
      "/libTKXCAF.",     "/libTKXDESTEP.", "/libTKXDEIGES.",   "/libTKSTEP.",   "/libTKSTEPBase.",
      "/libTKSTEPAttr.", "/libTKSTEP209.", "/libTKIGES.",      "/libTKXSBase.", "/libTKSTL.",
      "/libTKRWMesh.",   "/libTKLCAF.",    "/libTKCAF.",       "/libTKVCAF.",   "/libTKV3d.",
      "/libTKService.",  "/libfreeimage",  "/zerka_degisim.so"};
  EXPECT_EQ(eslenenler(pid, yasak), std::vector<std::string>{});
  XCloseDisplay(ekran);
}

}  // namespace
}  // namespace zerka

// Recovery copies found at start: their notes are read by a fixed name in the person's state
// folder, where whatever is planted must neither stop the start nor fill memory.
#include "zerka/kabuk/kurtarma.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace zerka {
namespace {

namespace fs = std::filesystem;

// A process id that no process has now.
pid_t bitmisSurec() {
  const pid_t p = ::fork();
  if (p == 0) ::_exit(0);
  int durum = 0;
  ::waitpid(p, &durum, 0);
  return p;
}

// Each copy's note is one of: the document's path, a FIFO, a link to /dev/zero, a sparse file of
// gigabytes; a FIFO at a copy's own name is no copy. All are found at once, the note's path only
// where it is one.
TEST(KalanKurtarmalar, NotYerindekiTuzaklarBeklenmez) {
  const fs::path klasor = fs::path(::testing::TempDir()) / ("zerka_kurtarma_" + std::to_string(::getpid()));
  fs::remove_all(klasor);
  fs::create_directories(klasor);
  const std::string onEk = (klasor / ("kurtarma-" + std::to_string(bitmisSurec()) + "-")).string();
  const struct {
    const char* sira;
    std::function<void(const std::string&)> not_;
    std::string belgeYolu;
  } tablo[] = {
      {"1", [](const std::string& n) { std::ofstream(n) << "/ev/belge.zerkacad"; }, "/ev/belge.zerkacad"},
      {"2", [](const std::string& n) { ASSERT_EQ(::mkfifo(n.c_str(), 0600), 0); }, ""},
      {"3", [](const std::string& n) { fs::create_symlink("/dev/zero", n); }, ""},
      {"4",
       [](const std::string& n) {
         std::ofstream(n) << "x";
         ASSERT_EQ(::truncate(n.c_str(), off_t(8) << 30), 0);
       },
       ""},
  };
  for (const auto& t : tablo) {
    const std::string kopya = onEk + t.sira + ".zerkacad";
    std::ofstream(kopya) << "ZRCD";
    t.not_(kopya + ".yol");
  }
  ASSERT_EQ(::mkfifo((onEk + "5.zerkacad").c_str(), 0600), 0);

  std::atomic<bool> bitti{false};
  std::vector<KalanKurtarma> bulunan;
  const auto bas = std::chrono::steady_clock::now();
  std::thread is([&] {
    bulunan = kalanKurtarmalar(klasor.string() + "/");
    bitti = true;
  });
  while (!bitti && std::chrono::steady_clock::now() - bas < std::chrono::seconds(3))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const bool zamanindaBitti = bitti;
  // A reader still waiting on a FIFO is let go by a writer.
  while (!bitti) {
    for (const char* ad : {"2.zerkacad.yol", "5.zerkacad"}) {
      const int fd = ::open((onEk + ad).c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  is.join();
  EXPECT_TRUE(zamanindaBitti) << "the start waited on a planted note";
  std::sort(bulunan.begin(), bulunan.end(),
            [](const KalanKurtarma& a, const KalanKurtarma& b) { return a.kopya < b.kopya; });
  ASSERT_EQ(bulunan.size(), std::size(tablo));
  for (size_t i = 0; i < std::size(tablo); ++i) {
    EXPECT_EQ(bulunan[i].kopya, onEk + tablo[i].sira + ".zerkacad");
    EXPECT_EQ(bulunan[i].belgeYolu, tablo[i].belgeYolu) << tablo[i].sira;
  }
  fs::remove_all(klasor);
}

}  // namespace
}  // namespace zerka

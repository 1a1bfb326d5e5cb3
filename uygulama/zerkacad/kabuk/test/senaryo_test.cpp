#include "zerka/kabuk/senaryo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace zerka {
namespace {

namespace fs = std::filesystem;

class SenaryoDizini : public ::testing::Test {
 protected:
  fs::path kok;
  void SetUp() override {
    kok = fs::path(::testing::TempDir()) / ("zerka_senaryo_" + std::to_string(::getpid()));
    fs::remove_all(kok);
    fs::create_directories(kok);
  }
  void TearDown() override { fs::remove_all(kok); }
};

TEST_F(SenaryoDizini, IkiUstKlasordeOlusturulur) {
  // The program in build/bin of a checkout: the folder goes to the checkout's root.
  fs::create_directories(kok / "a" / "b" / "c");
  const std::string dizin = senaryoDiziniHazirla((kok / "a" / "b").string() + "/");
  EXPECT_EQ(fs::path(dizin), fs::canonical(kok) / "senaryo");
  EXPECT_TRUE(fs::is_directory(dizin));
}

TEST_F(SenaryoDizini, OlusturulamazsaDurumKlasorune) {
  // A file where the folder's parent should be: the folder cannot be made there.
  std::ofstream(kok / "dosya") << "x";
  const char* eski = std::getenv("XDG_STATE_HOME");
  const std::string eskiDeger = eski ? eski : "";
  ::setenv("XDG_STATE_HOME", (kok / "durum").c_str(), 1);
  const std::string dizin = senaryoDiziniHazirla((kok / "dosya" / "a" / "b").string() + "/");
  if (eski) {
    ::setenv("XDG_STATE_HOME", eskiDeger.c_str(), 1);
  } else {
    ::unsetenv("XDG_STATE_HOME");
  }
  EXPECT_EQ(dizin, (kok / "durum" / "zerkacad" / "senaryo").string());
  EXPECT_TRUE(fs::is_directory(dizin));
}

}  // namespace
}  // namespace zerka

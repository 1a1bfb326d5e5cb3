#include "zerka/kabuk/senaryo.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "zerka/kabuk/belge_penceresi.h"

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

namespace zerka {
namespace {

// A 2 × 4 view picture: clear pixels take the view's gradient (top colour near the top, bottom
// colour near the bottom), opaque ones stay, a half-covered one is blended; all end opaque.
TEST(SenaryoResmi, GorunumArkaPlaniniAlir) {
  std::vector<uint8_t> p(2 * 4 * 4, 0);
  auto piksel = [&](uint32_t x, uint32_t y) { return &p[(y * 2 + x) * 4]; };
  const uint8_t kirmizi[4] = {230, 20, 10, 255}, yarim[4] = {200, 200, 200, 128};
  std::copy(kirmizi, kirmizi + 4, piksel(1, 0));
  std::copy(yarim, yarim + 4, piksel(1, 3));
  gorunumArkaPlaninaOtur(p.data(), 2, 4);
  auto kanal = [](uint32_t renk, int k) { return double((renk >> (8 * k)) & 0xFFu); };
  for (int k = 0; k < 3; ++k) {
    const double ust = kanal(GORUNUM_ARKA_UST, k), alt = kanal(GORUNUM_ARKA_ALT, k);
    EXPECT_NEAR(piksel(0, 0)[k], ust + 0.125 * (alt - ust), 0.5) << k;
    EXPECT_NEAR(piksel(0, 3)[k], ust + 0.875 * (alt - ust), 0.5) << k;
    EXPECT_EQ(piksel(1, 0)[k], kirmizi[k]);
    EXPECT_NEAR(piksel(1, 3)[k], 200.0 * 128.0 / 255.0 + (ust + 0.875 * (alt - ust)) * (1.0 - 128.0 / 255.0),
                0.5);
  }
  for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(p[i * 4 + 3], 255) << i;
  // Not white, not a flat colour: the view's dark gradient.
  EXPECT_LT(piksel(0, 0)[0] + piksel(0, 0)[1] + piksel(0, 0)[2], 150);
  EXPECT_GT(piksel(0, 0)[2], piksel(0, 3)[2]);
}

TEST(SenaryoResmi, PngYerindeYazilir) {
  const std::string yol = ::testing::TempDir() + "zerka_senaryo_resmi_" + std::to_string(::getpid()) + ".png";
  const uint8_t bos[4 * 4 * 4] = {};
  ASSERT_NE(stbi_write_png(yol.c_str(), 4, 4, 4, bos, 16), 0);
  ASSERT_TRUE(pngGorunumArkaPlaninaOtur(yol));
  int g = 0, h = 0, n = 0;
  stbi_uc* p = stbi_load(yol.c_str(), &g, &h, &n, 4);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(g, 4);
  EXPECT_EQ(p[3], 255);
  EXPECT_LT(p[0] + p[1] + p[2], 150);
  stbi_image_free(p);
  std::remove(yol.c_str());
  // No file: nothing written, false.
  EXPECT_FALSE(pngGorunumArkaPlaninaOtur(yol));
}

}  // namespace
}  // namespace zerka

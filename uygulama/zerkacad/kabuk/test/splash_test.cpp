/*
 * Paints the splash image into an in-memory pixel buffer and checks single pixels or counts
 * painted ones in a box, so no window is needed. The tests share one set of fonts; checks that
 * depend on drawn text are skipped when the font did not load, while bar, colour and frame checks
 * still run. The last test covers the splash object itself before it has a window.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include <filesystem>

#include "zerka/cekirdek/yol.h"
#include "zerka/kabuk/acilis_splash.h"

namespace zerka {
namespace {

// Row-major lookup without a bounds check: an x past the row end reads the next row, so callers
// must stay inside the image.
uint32_t piksel(const std::vector<uint32_t>& p, int x, int y) { return p[y * SPLASH_GENISLIK + x]; }

// Number of pixels in the box that differ from the background.
int boyaliPiksel(const std::vector<uint32_t>& p, int sol, int ust, int sag, int alt) {
  // The right and bottom limits are exclusive, so boxes that share an edge count no pixel twice.
  int n = 0;
  for (int y = ust; y < alt; ++y)
    for (int x = sol; x < sag; ++x) n += piksel(p, x, y) != splash_renk::Arka;
  return n;
}

// Built on the first call and reused by later tests.
const SplashYazilari& yazilar() {
  static SplashYazilari y;
  return y;
}

TEST(Splash, CubukRenkVeYuzdeTablosu) {
  struct Durum {
    float ilerleme;
    int sutun;
    const char* yuzde;
  };
  // The bar is 404 columns wide: 0.08 * 404 = 32.32 gives 32 filled columns. Values outside 0..1
  // clamp to the ends, and NaN counts as 0.
  const Durum tablo[] = {
      {0.0f, 0, "0%"},     {0.08f, 32, "8%"},    {0.6f, 242, "60%"}, {0.85f, 343, "85%"},
      {1.0f, 404, "100%"}, {1.7f, 404, "100%"}, {-0.2f, 0, "0%"},   {NAN, 0, "0%"},
  };
  for (const Durum& d : tablo) {
    EXPECT_EQ(splashDolguSutunu(d.ilerleme), d.sutun) << d.ilerleme;
    EXPECT_EQ(splashYuzdeMetni(d.ilerleme), d.yuzde) << d.ilerleme;
    std::vector<uint32_t> p;
    splashBoya(p, d.ilerleme, "Sahne hazırlanıyor...", yazilar());
    // Must stop the test on a wrong size, because the pixel reads below are unchecked.
    ASSERT_EQ(p.size(), static_cast<size_t>(SPLASH_GENISLIK * SPLASH_YUKSEKLIK));
    // First and last row of the ten-row bar.
    for (int y : {SPLASH_CUBUK_Y, SPLASH_CUBUK_Y + 9}) {
      if (d.sutun > 0) {
        EXPECT_EQ(piksel(p, SPLASH_CUBUK_X, y), splashDolguRengi(0));
        // The colour depends on the column alone, so the gradient stays fixed to the bar instead
        // of stretching with the fill.
        EXPECT_EQ(piksel(p, SPLASH_CUBUK_X + d.sutun - 1, y), splashDolguRengi(d.sutun - 1)) << d.ilerleme;
      }
      // At full progress the next column would be 28 + 404 = 432, already outside the bar.
      if (d.sutun < SPLASH_CUBUK_GENISLIK) {
        EXPECT_EQ(piksel(p, SPLASH_CUBUK_X + d.sutun, y), splash_renk::Iz) << d.ilerleme;
      }
    }
    // The bar covers rows 126..135 and columns 28..431 only.
    EXPECT_EQ(piksel(p, SPLASH_CUBUK_X + 10, SPLASH_CUBUK_Y - 1), splash_renk::Arka);
    EXPECT_EQ(piksel(p, SPLASH_CUBUK_X + 10, SPLASH_CUBUK_Y + 10), splash_renk::Arka);
    EXPECT_EQ(piksel(p, SPLASH_CUBUK_X + SPLASH_CUBUK_GENISLIK, SPLASH_CUBUK_Y + 2), splash_renk::Arka);
  }
}

TEST(Splash, DolguRenkGecisi) {
  EXPECT_EQ(splashDolguRengi(0), (34u << 16) | (211u << 8) | 238u);
  // Red is halfway, (34 + 128) / 2 = 81; green and blue fall near 175.5 and 242.5, so this case is
  // sensitive to rounding.
  EXPECT_EQ(splashDolguRengi(202), (81u << 16) | (175u << 8) | 243u);  // x = 0.5
  EXPECT_EQ(splashDolguRengi(403), (128u << 16) | (140u << 8) | 247u);
}

TEST(Splash, ArkaCerceveVeYazilar) {
  std::vector<uint32_t> p;
  splashBoya(p, 0.08f, "Vulkan aygıtı ve arayüz hazırlanıyor...", yazilar());
  EXPECT_EQ(piksel(p, 230, 0), splash_renk::Cerceve);
  EXPECT_EQ(piksel(p, 230, 178), splash_renk::Cerceve);
  EXPECT_EQ(piksel(p, 0, 90), splash_renk::Cerceve);
  EXPECT_EQ(piksel(p, 458, 90), splash_renk::Cerceve);
  EXPECT_EQ(piksel(p, 0, 0), splash_renk::Arka);  // outside the rounded corner
  EXPECT_EQ(piksel(p, 459, 179), splash_renk::Arka);
  EXPECT_EQ(piksel(p, 200, 150), splash_renk::Arka);
  // Skipping returns here, so the PNG is not written either.
  if (!yazilar().baslik.yuklu()) GTEST_SKIP() << "DejaVu Sans yok";
  // Title, status and percentage are drawn inside their boxes only.
  EXPECT_GT(boyaliPiksel(p, 28, 26, 300, 70), 100);
  EXPECT_GT(boyaliPiksel(p, 28, 78, 432, 104), 50);
  EXPECT_GT(boyaliPiksel(p, 370, 34, 432, 60), 10);
  // The gap between the status text and the bar, which starts at row 126.
  EXPECT_EQ(boyaliPiksel(p, 28, 104, 432, 126), 0);
  EXPECT_EQ(boyaliPiksel(p, 2, 12, 27, 120), 0);
  // Kept for a person to look at.
  std::vector<uint8_t> rgb;
  for (uint32_t v : p) rgb.insert(rgb.end(), {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
  const std::string klasor = uygulamaDizini() + "test_cikti/";
  // The PNG writer does not create missing directories.
  std::filesystem::create_directories(klasor);
  EXPECT_NE(stbi_write_png((klasor + "splash.png").c_str(), SPLASH_GENISLIK, SPLASH_YUKSEKLIK, 3, rgb.data(),
                           SPLASH_GENISLIK * 3),
            0);
  bool baslikRengi = false;
  for (int y = 26; y < 70 && !baslikRengi; ++y)
    for (int x = 28; x < 300; ++x) baslikRengi |= piksel(p, x, y) == splash_renk::Baslik;
  EXPECT_TRUE(baslikRengi);
}

TEST(Splash, BosMetinVarsayilaniCizerUzunMetinKutudaKalir) {
  if (!yazilar().metin.yuklu()) GTEST_SKIP() << "DejaVu Sans yok";
  std::vector<uint32_t> bos, varsayilan;
  splashBoya(bos, 0.5f, "", yazilar());
  splashBoya(varsayilan, 0.5f, "Başlatılıyor...", yazilar());
  // Progress and fonts match, so the whole images must be equal.
  EXPECT_EQ(bos, varsayilan);
  std::vector<uint32_t> uzun;
  splashBoya(uzun, 0.5f, std::string(200, 'W'), yazilar());
  // Ends with the ellipsis well inside the box; nothing past its right edge.
  EXPECT_EQ(boyaliPiksel(uzun, 432, 78, 458, 104), 0);
  // Guards against text that is dropped or cut far too early.
  EXPECT_GT(boyaliPiksel(uzun, 380, 78, 432, 104), 0);
}

TEST(Splash, PencereYokkenCagrilarBirSeyYapmaz) {
  ZerkaAcilisSplash s;
  s.ilerlemeAyarla(0.5f, "x");
  // Without a window the new progress is discarded, and closing does not mark the splash as
  // closed.
  EXPECT_FLOAT_EQ(s.ilerleme(), 0.0f);
  s.kapat();
  EXPECT_FALSE(s.kapandi());
}

}  // namespace
}  // namespace zerka

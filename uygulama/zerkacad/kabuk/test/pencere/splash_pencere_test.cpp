// The splash as a person sees it: the X window's pixels are the painter's picture.
#include <gtest/gtest.h>
// X11 after gtest: its macros (None, Bool) clash with gtest names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stb_image_write.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "zerka/cekirdek/yol.h"
#include "zerka/kabuk/acilis_splash.h"

namespace zerka {
namespace {

TEST(SplashPenceresi, OrtalanmisPencereBoyayiciyiGosterirKapatmaSon) {
  Display* ekran = XOpenDisplay(nullptr);
  ASSERT_NE(ekran, nullptr) << "X ekrani yok";
  const int s = DefaultScreen(ekran);

  ZerkaAcilisSplash splash;
  splash.goster();
  ASSERT_TRUE(splash.acik());
  splash.ilerlemeAyarla(0.6f, "Komutlar ve çalışma tezgahı kuruluyor...");
  const Window w = splash.xPencere();

  // Wait until the server shows the painted picture (the bar's first column).
  XImage* r = nullptr;
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < son) {
    // Other windowed tests may share the display: keep the splash above them.
    XRaiseWindow(ekran, w);
    XSync(ekran, False);
    splash.ilerlemeAyarla(0.6f, "Komutlar ve çalışma tezgahı kuruluyor...");
    XSync(ekran, False);
    if (r) XDestroyImage(r);
    r = XGetImage(ekran, w, 0, 0, SPLASH_GENISLIK, SPLASH_YUKSEKLIK, AllPlanes, ZPixmap);
    if (r && (XGetPixel(r, SPLASH_CUBUK_X, SPLASH_CUBUK_Y) & 0xFFFFFF) == splashDolguRengi(0)) break;
  }
  ASSERT_NE(r, nullptr);
  const std::vector<uint32_t>& beklenen = splash.pikseller();
  int farkli = 0;
  std::vector<uint8_t> rgb;
  for (int y = 0; y < SPLASH_YUKSEKLIK; ++y)
    for (int x = 0; x < SPLASH_GENISLIK; ++x) {
      const uint32_t v = static_cast<uint32_t>(XGetPixel(r, x, y)) & 0xFFFFFF;
      farkli += v != beklenen[static_cast<size_t>(y) * SPLASH_GENISLIK + x];
      rgb.insert(rgb.end(), {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
    }
  XDestroyImage(r);
  EXPECT_EQ(farkli, 0);
  const std::string klasor = uygulamaDizini() + "test_cikti/";
  std::filesystem::create_directories(klasor);
  stbi_write_png((klasor + "splash_penceresi.png").c_str(), SPLASH_GENISLIK, SPLASH_YUKSEKLIK, 3, rgb.data(),
                 SPLASH_GENISLIK * 3);

  // 460 x 180, centred on the screen.
  Window kok, cocuk;
  int x = 0, y = 0;
  unsigned g = 0, h = 0, kenar = 0, derinlik = 0;
  XGetGeometry(ekran, w, &kok, &x, &y, &g, &h, &kenar, &derinlik);
  XTranslateCoordinates(ekran, w, kok, 0, 0, &x, &y, &cocuk);
  EXPECT_EQ(g, 460u);
  EXPECT_EQ(h, 180u);
  EXPECT_EQ(x, (DisplayWidth(ekran, s) - 460) / 2);
  EXPECT_EQ(y, (DisplayHeight(ekran, s) - 180) / 2);

  // Closing fades out over about 112 ms and is final.
  const auto t0 = std::chrono::steady_clock::now();
  splash.kapat();
  const auto sure = std::chrono::steady_clock::now() - t0;
  EXPECT_GE(sure, std::chrono::milliseconds(100));
  EXPECT_TRUE(splash.kapandi());
  EXPECT_FALSE(splash.acik());
  splash.ilerlemeAyarla(0.9f, "x");
  EXPECT_FLOAT_EQ(splash.ilerleme(), 0.6f);
  // A second close does not fade again: a fade sleeps 7 x 16 ms at least, so a close that returns
  // within 100 ms did not, however long the loaded machine kept the thread waiting.
  const auto t1 = std::chrono::steady_clock::now();
  splash.kapat();
  EXPECT_LT(std::chrono::steady_clock::now() - t1, std::chrono::milliseconds(100));
  XCloseDisplay(ekran);
}

}  // namespace
}  // namespace zerka

#pragma once
// The start-up splash: a 460 x 180 undecorated window centred on the screen with the product name,
// the status text, a percentage and a progress bar, painted on the CPU and shown through X11.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "zerka/kabuk/yazi_tipi.h"

namespace zerka {

inline constexpr int SPLASH_GENISLIK = 460;
inline constexpr int SPLASH_YUKSEKLIK = 180;

// Colours of the painter, 0x00RRGGBB.
namespace splash_renk {
inline constexpr uint32_t Arka = 0x101218;     // (16, 18, 24)
inline constexpr uint32_t Cerceve = 0x262C3A;  // (38, 44, 58)
inline constexpr uint32_t Baslik = 0x22D3EE;   // (34, 211, 238)
inline constexpr uint32_t Durum = 0x96A0B0;    // (150, 160, 176)
inline constexpr uint32_t Iz = 0x1E222C;       // (30, 34, 44)
}  // namespace splash_renk

// Geometry of the bar: x from 28, 404 columns, rows 126..135.
inline constexpr int SPLASH_CUBUK_X = 28;
inline constexpr int SPLASH_CUBUK_Y = 126;
inline constexpr int SPLASH_CUBUK_GENISLIK = 404;
inline constexpr int SPLASH_CUBUK_YUKSEKLIK = 10;

// Number of filled bar columns for a fraction (clamped to 0..1): truncate(404 x f + 0.5).
int splashDolguSutunu(float ilerleme);
// Colour of fill column i: red 34 + 95x, green 211 - 71x, blue 238 + 10x with x = i / 404.
uint32_t splashDolguRengi(int sutun);
// "8%" for 0.08: the integer part of f x 100 + 0.5, f clamped to 0..1.
std::string splashYuzdeMetni(float ilerleme);

// The two fonts of the splash (bold title, regular status), from Debian's DejaVu Sans.
struct SplashYazilari {
  YaziTipi baslik;
  YaziTipi metin;
  SplashYazilari();
};

// Paints the whole 460 x 180 picture (0x00RRGGBB, row-major) for a fraction and a status text. An
// empty text paints "Başlatılıyor..."; a text too wide for its box ends with an ellipsis.
void splashBoya(std::vector<uint32_t>& pikseller, float ilerleme, const std::string& metin,
                const SplashYazilari& yazilar);

class ZerkaAcilisSplash {
 public:
  ZerkaAcilisSplash();
  // Closes a window that is still open.
  ~ZerkaAcilisSplash();
  ZerkaAcilisSplash(const ZerkaAcilisSplash&) = delete;
  ZerkaAcilisSplash& operator=(const ZerkaAcilisSplash&) = delete;

  // Creates and shows the window; without a display nothing happens and later calls do nothing.
  void goster();
  // Clamps the fraction, stores both, paints and handles the window's pending events.
  void ilerlemeAyarla(float ilerleme, const std::string& metin);
  // Fades out (alpha 255, 215, ... 15, 16 ms each) and destroys the window. Final.
  void kapat();

  float ilerleme() const { return ilerleme_; }
  const std::string& metin() const { return metin_; }
  bool kapandi() const { return kapandi_; }
  bool acik() const;
  // The X window id while the window is open, else 0.
  unsigned long xPencere() const;
  // The last painted picture.
  const std::vector<uint32_t>& pikseller() const { return pikseller_; }

 private:
  void boya();

  struct X11;
  std::unique_ptr<X11> x_;
  float ilerleme_ = 0.0f;
  std::string metin_;
  bool kapandi_ = false;
  std::vector<uint32_t> pikseller_;
  std::unique_ptr<SplashYazilari> yazilar_;
};

}  // namespace zerka

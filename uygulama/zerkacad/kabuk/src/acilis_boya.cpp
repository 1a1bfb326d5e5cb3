/*
 * Paints the start-up splash into a plain 0x00RRGGBB pixel buffer without touching any window.
 * splashBoya clears the buffer, then lays down the frame, title, status text, percentage and
 * progress bar in that order, so later parts cover earlier ones. The bar length, its colour ramp
 * and the percentage are separate functions of the progress value, and both progress functions
 * pass it through kirp so that they agree on bad input. Nothing is kept between calls except the
 * fonts, which the caller loads once and passes in.
 */
#include <algorithm>
#include <cmath>

#include "zerka/kabuk/acilis_splash.h"

namespace zerka {

namespace {

constexpr const char* KALIN = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* NORMAL = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// NaN is tested first because std::clamp would hand it back unchanged, and converting it to int
// later is undefined. It counts as no progress.
float kirp(float f) { return std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f); }

// The loops run over the overlap of rectangle and buffer, so a rectangle partly or wholly outside
// writes nothing out of bounds.
void doldur(PikselTamponu& t, const Dikdortgen& d, uint32_t renk) {
  for (int y = std::max(0, d.ust); y < std::min(t.yukseklik, d.alt); ++y)
    for (int x = std::max(0, d.sol); x < std::min(t.genislik, d.sag); ++x) t.pikseller[y * t.genislik + x] = renk;
}

void nokta(PikselTamponu& t, int x, int y, uint32_t renk) {
  if (x >= 0 && y >= 0 && x < t.genislik && y < t.yukseklik) t.pikseller[y * t.genislik + x] = renk;
}

// Outline of the rectangle (sol, ust)-(sag, alt), right and bottom exclusive, with corners drawn as
// quarters of an ellipse of the given size.
void yuvarlakCerceve(PikselTamponu& t, const Dikdortgen& d, int kose, uint32_t renk) {
  // kose is the full size of the corner ellipse, so the arcs use half of it: 18 gives a radius of
  // 9. The straight edges leave out r pixels at both ends for the arcs.
  const int r = kose / 2;
  // The exclusive right and bottom become the last drawn column and row.
  const int x0 = d.sol, y0 = d.ust, x1 = d.sag - 1, y1 = d.alt - 1;
  for (int x = x0 + r; x <= x1 - r; ++x) {
    nokta(t, x, y0, renk);
    nokta(t, x, y1, renk);
  }
  for (int y = y0 + r; y <= y1 - r; ++y) {
    nokta(t, x0, y, renk);
    nokta(t, x1, y, renk);
  }
  // Quarter arcs, stepped finely enough to leave no gaps.
  const int adim = 8 * r + 8;
  for (int i = 0; i <= adim; ++i) {
    // The angle runs from 0 to a quarter turn. With r = 9 the first step gives dx 0, dy 9, the
    // upper end of the left edge, and the last gives dx 9, dy 0, the start of the top edge. The
    // other corners mirror the same offsets.
    const double a = 1.5707963267948966 * i / adim;
    const int dx = static_cast<int>(std::lround(r - r * std::cos(a)));
    const int dy = static_cast<int>(std::lround(r - r * std::sin(a)));
    nokta(t, x0 + dx, y0 + dy, renk);
    nokta(t, x1 - dx, y0 + dy, renk);
    nokta(t, x0 + dx, y1 - dy, renk);
    nokta(t, x1 - dx, y1 - dy, renk);
  }
}

// The text, or as much of it as fits followed by "...".
std::string sigdir(const YaziTipi& yazi, const std::string& metin, int genislik) {
  if (yazi.genislik(metin) <= genislik) return metin;
  // Byte offsets just after each code point. Cutting only there keeps a multi-byte letter such as
  // "ş" from being split.
  std::vector<size_t> sinirlar;
  for (size_t i = 0; i < metin.size();) {
    utf8Sonraki(metin, i);
    sinirlar.push_back(i);
  }
  // The longest prefix is tried first, so the first candidate that fits keeps the most text. When
  // even one code point with the dots is too wide, the bare dots are returned without a width
  // check.
  for (size_t k = sinirlar.size(); k-- > 0;) {
    std::string aday = metin.substr(0, sinirlar[k]) + "...";
    if (yazi.genislik(aday) <= genislik) return aday;
  }
  return "...";
}

}  // namespace

int splashDolguSutunu(float ilerleme) {
  // Rounds to the nearest column, and the clamp keeps the result between 0 and the bar's width, so
  // the fill cannot run past the track.
  return static_cast<int>(static_cast<float>(SPLASH_CUBUK_GENISLIK) * kirp(ilerleme) + 0.5f);
}

uint32_t splashDolguRengi(int sutun) {
  // Linear blend along the whole bar, not along the filled part, so a column keeps its colour as
  // the bar grows. Column 0 gives (34, 211, 238), and the far end tends to (129, 140, 248).
  const float x = static_cast<float>(sutun) / static_cast<float>(SPLASH_CUBUK_GENISLIK);
  const uint32_t r = static_cast<uint32_t>(34.0f + 95.0f * x);
  const uint32_t g = static_cast<uint32_t>(211.0f - 71.0f * x);
  const uint32_t b = static_cast<uint32_t>(238.0f + 10.0f * x);
  return (r << 16) | (g << 8) | b;
}

std::string splashYuzdeMetni(float ilerleme) {
  // Rounds to the nearest whole percent: 0.456 becomes 46.1 before truncation and shows "46%".
  return std::to_string(static_cast<int>(kirp(ilerleme) * 100.0f + 0.5f)) + "%";
}

SplashYazilari::SplashYazilari() {
  // The regular face stands in when the bold one cannot be opened.
  baslik.yukle({KALIN, NORMAL});
  baslik.boyutAyarla(34);
  metin.yukle({NORMAL});
  metin.boyutAyarla(16);
}

void splashBoya(std::vector<uint32_t>& pikseller, float ilerleme, const std::string& metin,
                const SplashYazilari& yazilar) {
  pikseller.assign(static_cast<size_t>(SPLASH_GENISLIK) * SPLASH_YUKSEKLIK, splash_renk::Arka);
  // The pointer is taken after assign, which may have reallocated the vector.
  PikselTamponu t{SPLASH_GENISLIK, SPLASH_YUKSEKLIK, pikseller.data()};

  yuvarlakCerceve(t, {0, 0, SPLASH_GENISLIK - 1, SPLASH_YUKSEKLIK - 1}, 18, splash_renk::Cerceve);

  const Dikdortgen baslikKutusu{28, 26, 432, 70};
  yazilar.baslik.ciz(t, "ZerkaCad", baslikKutusu.sol, baslikKutusu.ust, splash_renk::Baslik, baslikKutusu);

  const Dikdortgen durumKutusu{28, 78, 432, 104};
  const std::string durum = metin.empty() ? std::string("Başlatılıyor...") : metin;
  yazilar.metin.ciz(t, sigdir(yazilar.metin, durum, durumKutusu.sag - durumKutusu.sol), durumKutusu.sol,
                    durumKutusu.ust, splash_renk::Durum, durumKutusu);

  const Dikdortgen yuzdeKutusu{370, 34, 432, 60};
  const std::string yuzde = splashYuzdeMetni(ilerleme);
  // Right-aligned: the text starts its own width left of column 432, so the percent sign stays in
  // place as digits are added.
  yazilar.metin.ciz(t, yuzde, yuzdeKutusu.sag - yazilar.metin.genislik(yuzde), yuzdeKutusu.ust, splash_renk::Durum,
                    yuzdeKutusu);

  doldur(t, {SPLASH_CUBUK_X, SPLASH_CUBUK_Y, SPLASH_CUBUK_X + SPLASH_CUBUK_GENISLIK, SPLASH_CUBUK_Y + SPLASH_CUBUK_YUKSEKLIK},
         splash_renk::Iz);
  const int n = splashDolguSutunu(ilerleme);
  // One-pixel strips, because the colour changes by column. They go over the track drawn just
  // before.
  for (int i = 0; i < n; ++i) {
    doldur(t, {SPLASH_CUBUK_X + i, SPLASH_CUBUK_Y, SPLASH_CUBUK_X + i + 1, SPLASH_CUBUK_Y + SPLASH_CUBUK_YUKSEKLIK},
           splashDolguRengi(i));
  }
}

}  // namespace zerka

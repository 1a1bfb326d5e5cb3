#pragma once
// Helpers of the window tests: the real X window's picture, pixel counts, ticks of a window, and
// synthetic pointer and key input.
#include <gtest/gtest.h>
// X11 after gtest: its macros (None, Bool) clash with gtest names.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "zerka/cekirdek/yol.h"
#include "zerka/kabuk/belge_penceresi.h"
#include "zerka/platform/tus_kodu.h"

// GLFW's X11 accessors (glfw3native.h would also pull in the XRandR headers).
extern "C" Display* glfwGetX11Display(void);
extern "C" Window glfwGetX11Window(GLFWwindow* pencere);

namespace zerka::pencere_test {

struct Goruntu {
  int genislik = 0, yukseklik = 0;
  std::vector<std::array<uint8_t, 3>> p;
  std::array<uint8_t, 3> at(int x, int y) const { return p[static_cast<size_t>(y) * genislik + x]; }
};

// The window's contents as the X server shows them.
inline Goruntu ekranGoruntusu(Pencere& pencere) {
  Display* ekran = glfwGetX11Display();
  const Window w = glfwGetX11Window(pencere.hwnd);
  XWindowAttributes o{};
  XGetWindowAttributes(ekran, w, &o);
  Goruntu g;
  XImage* r = XGetImage(ekran, w, 0, 0, static_cast<unsigned>(o.width), static_cast<unsigned>(o.height), AllPlanes,
                        ZPixmap);
  if (!r) return g;
  g.genislik = o.width;
  g.yukseklik = o.height;
  g.p.resize(static_cast<size_t>(g.genislik) * g.yukseklik);
  for (int y = 0; y < g.yukseklik; ++y)
    for (int x = 0; x < g.genislik; ++x) {
      const unsigned long v = XGetPixel(r, x, y);
      g.p[static_cast<size_t>(y) * g.genislik + x] = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    }
  XDestroyImage(r);
  return g;
}

inline void pngKaydet(const Goruntu& g, const std::string& ad) {
  namespace fs = std::filesystem;
  const std::string klasor = uygulamaDizini() + "test_cikti/";
  fs::create_directories(klasor);
  stbi_write_png((klasor + ad).c_str(), g.genislik, g.yukseklik, 3, g.p.data(), g.genislik * 3);
}

// Number of pixels in the box for which the test holds.
inline int say(const Goruntu& g, int x0, int y0, int x1, int y1, const std::function<bool(int, int, int)>& kosul) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(g.yukseklik, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(g.genislik, x1); ++x) {
      const auto c = g.at(x, y);
      n += kosul(c[0], c[1], c[2]);
    }
  return n;
}

// A frame clock the test drives: each tick moves it one 60 Hz frame on, however long the frame
// took to draw, and `ilerle` lets time pass between ticks. Clicks, long presses, double clicks,
// chords and rests then depend on the frames the test runs, not on how loaded the machine is.
class SuruluSaat {
 public:
  static constexpr std::chrono::microseconds KARE{16667};
  // The clock must outlive the window.
  void bagla(ZerkaBelgePenceresi& p) {
    p.saatKaynagi = [this] { return simdi_ += KARE; };
  }
  void ilerle(std::chrono::milliseconds sure) { simdi_ += sure; }

 private:
  SaatNoktasi simdi_ = std::chrono::steady_clock::now();
};

// Runs ticks until `n` frames were drawn (10 s at most).
inline void kareler(ZerkaBelgePenceresi& p, int n) {
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  const int hedef = p.saat.kareSayisi + n;
  while (p.saat.kareSayisi < hedef && std::chrono::steady_clock::now() < son) {
    Pencere::mesajlariIsle();
    ASSERT_TRUE(p.kareIsle());
  }
}

// Runs frames until the document's task pool is empty (60 s at most).
inline void gorevleriBekle(ZerkaBelgePenceresi& p) {
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!p.arayuzDurumu.belge->cekirdek.gorevHavuzu().gorevler().empty() &&
         std::chrono::steady_clock::now() < son)
    kareler(p, 1);
  ASSERT_TRUE(p.arayuzDurumu.belge->cekirdek.gorevHavuzu().gorevler().empty());
}

// Other windowed tests may share the display and cover ours: raise the window above them, then let
// it draw again before the picture is taken.
inline void ustePlanaAl(ZerkaBelgePenceresi& p) {
  Display* ekran = glfwGetX11Display();
  XRaiseWindow(ekran, glfwGetX11Window(p.pencere.hwnd));
  XSync(ekran, False);
  kareler(p, 3);
  XSync(ekran, False);
}

// Synthetic input through the window's message path: the UI layer's hook sees it first, as it
// sees the real events.
inline void fareGit(Pencere& p, float x, float y) {
  p.mesajIsle(pencere_mesaj::FareHareket, 0, konumPaketle(x, y));
}
inline void fareTusu(Pencere& p, uint32_t mesaj, float x, float y) { p.mesajIsle(mesaj, 0, konumPaketle(x, y)); }
// A key press and release: the key number, and the GLFW key in the high half of lParam.
inline void tusBas(Pencere& p, int32_t tus, int glfwTus) {
  const int64_t lp = static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(glfwTus)) << 32);
  p.mesajIsle(pencere_mesaj::TusBasildi, static_cast<uint32_t>(tus), lp);
  p.mesajIsle(pencere_mesaj::TusBirakildi, static_cast<uint32_t>(tus), lp);
}
// A key struck with Ctrl held, as GLFW reports the chord: Ctrl's press without its modifier bit, the
// key's press and release with it, Ctrl's release with it.
inline void ctrlIleBas(Pencere& p, int32_t tus, int glfwTus) {
  auto mesaj = [&](uint32_t m, int32_t k, int g, int32_t bitler) {
    const int64_t lp = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(g)) << 32) |
                                            static_cast<uint32_t>(bitler));
    p.mesajIsle(m, static_cast<uint32_t>(k), lp);
  };
  constexpr int32_t CTRL = pencere_mesaj::DEGISTIRICI_CTRL;
  mesaj(pencere_mesaj::TusBasildi, tus::Ctrl, GLFW_KEY_LEFT_CONTROL, 0);
  mesaj(pencere_mesaj::TusBasildi, tus, glfwTus, CTRL);
  mesaj(pencere_mesaj::TusBirakildi, tus, glfwTus, CTRL);
  mesaj(pencere_mesaj::TusBirakildi, tus::Ctrl, GLFW_KEY_LEFT_CONTROL, CTRL);
}
inline void yaz(Pencere& p, std::u32string_view metin) {
  for (char32_t c : metin) p.mesajIsle(pencere_mesaj::Karakter, c, 0);
}

}  // namespace zerka::pencere_test

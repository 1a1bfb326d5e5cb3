#pragma once
// Puts frames into an X window through MIT-SHM segments, one per frame in flight. A software
// Vulkan device here presents by writing every frame into the X socket, which costs about as much
// as drawing it; a shared segment hands the server the pixels without that copy.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace zerka {

class XPaylasimliSunum {
 public:
  // For the X window `pencere` of the default display: null when the display has no MIT-SHM, the
  // window is not a 24- or 32-bit true-colour window of 32-bit BGRX pixels, or a segment cannot be
  // attached (a remote display).
  static std::unique_ptr<XPaylasimliSunum> ac(uint32_t pencere);
  ~XPaylasimliSunum();
  XPaylasimliSunum(const XPaylasimliSunum&) = delete;
  XPaylasimliSunum& operator=(const XPaylasimliSunum&) = delete;

  // Makes `sayi` segments of w×h pixels; false when one cannot be made.
  bool boyutla(uint32_t sayi, uint32_t w, uint32_t h);
  // The memory of segment i (w×h BGRX pixels, rows tightly packed).
  void* adres(uint32_t i);
  // Puts segment i into the window at (0, 0) and waits until the server has done so.
  void koy(uint32_t i);
  // The same for the rectangle at (x, y) of w×h pixels alone.
  void koy(uint32_t i, uint32_t x, uint32_t y, uint32_t w, uint32_t h);

  struct Ic;

 private:
  explicit XPaylasimliSunum(std::unique_ptr<Ic> ic);
  void birak();
  std::unique_ptr<Ic> ic_;
};

}  // namespace zerka

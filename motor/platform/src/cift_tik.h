#pragma once
// Double-click detection from plain presses: the second press of the same button within the
// double-click time and a few pixels of the first.
#include <cmath>
#include <cstdint>

namespace zerka {

inline constexpr double CIFT_TIK_SURESI = 0.5;    // seconds
inline constexpr float CIFT_TIK_MESAFESI = 2.0f;  // pixels either way

// Records the press in (tus, zaman, x, y) and tells whether it completes a double click. The press
// after a double click starts a new pair.
template <typename Basma>
bool ciftTikMi(Basma& son, int32_t tus, double zaman, float x, float y) {
  const bool cift = son.tus == tus && zaman - son.zaman <= CIFT_TIK_SURESI &&
                    std::fabs(x - son.x) <= CIFT_TIK_MESAFESI && std::fabs(y - son.y) <= CIFT_TIK_MESAFESI;
  if (cift) {
    son.tus = -1;
  } else {
    son.tus = tus;
    son.zaman = zaman;
    son.x = x;
    son.y = y;
  }
  return cift;
}

}  // namespace zerka

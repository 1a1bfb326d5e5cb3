#pragma once
// Marching-cubes tables for corners 0..7 at (0,0,0), (1,0,0), (1,1,0), (0,1,0), (0,0,1), (1,0,1),
// (1,1,1), (0,1,1) and edges 0..11 joining (0,1), (1,2), (2,3), (3,0), (4,5), (5,6), (6,7), (7,4),
// (0,4), (1,5), (2,6), (3,7). Bit c of a cube index is set when corner c lies inside (below 0).
//
// The tables are built from a face rule that both cells sharing a face apply alike (on a face with
// two diagonal inside corners each inside corner is cut off on its own), so the surface closes
// across cells. Triangles wind counter-clockwise seen from outside the material.
#include <array>
#include <cstdint>

namespace zerka::kutuk {

// Edge indices per row, three per triangle, ended by -1.
inline constexpr int kMcSatir = 16;

struct McTablolari {
  std::array<uint32_t, 256> kenar{};                  // mask of the edges the surface crosses
  std::array<std::array<int32_t, kMcSatir>, 256> ucgen{};  // triangles of each cube index
};

const McTablolari& mcTablolari();

inline constexpr int kMcKenarKose[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                             {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
inline constexpr int kMcKoseOfset[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                            {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};

}  // namespace zerka::kutuk

#pragma once
// Closed mesh of a field of material columns on a regular XY grid (the tri-dexel Z rays and the
// z-buffer's Z map).
#include <cstdint>

#include "zerka/kutuk/kutuk_motoru.h"

namespace zerka::kutuk {

// Column (j, i) is entry j + i·nu of `alt` and `ust` (NaN when it holds no material); cell corners
// at (u0 + j·du, v0 + i·dv). Every column gets its top and bottom, and each side the parts of its
// height that the neighbour does not cover, so the mesh is closed.
void yukseklikMeshi(MeshVeri& mesh, uint32_t nu, uint32_t nv, double u0, double v0, double du, double dv,
                    const float* alt, const float* ust);

}  // namespace zerka::kutuk

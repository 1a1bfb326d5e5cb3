#pragma once
// A body-offset stock: a box engine stock cut down to the body grown by an allowance, column by
// column along Z, one grid cell wide, so that every engine holds the body with its allowance.
#include <cstddef>
#include <vector>

#include "zerka/cekirdek/kutu.h"
#include "zerka/cekirdek/matematik.h"
#include "zerka/kutuk/kutuk_motoru.h"

namespace zerka::kutuk {

// The box of the triangles (three corners each, world coordinates) grown by the allowance; empty
// without triangles.
SinirKutusu govdeOfsetSiniri(const std::vector<Vec3<float>>& ucgenler, double pay);

// Cuts away everything of the engine's stock (set up on `sinir` at `cozunurluk`) that lies outside
// the closed body grown by `pay`: along each cell column the body's inside comes from the parity of
// its triangle crossings, and the allowance from the columns within `pay` around it. Returns the
// number of cuts made (0 for a body without triangles: nothing is cut).
size_t govdeOfsetiOy(KutukSimMotoru& motor, const std::vector<Vec3<float>>& ucgenler, double pay,
                     const SinirKutusu& sinir, double cozunurluk);

}  // namespace zerka::kutuk

#pragma once
// The colours of the analyses, one lookup for every place that shows them: the coloured bodies,
// the section caps and the analysis window's legend.
#include <cstdint>

#include "zerka/cekirdek/matematik.h"

namespace zerka {

// Where a in [lo, hi] lies, clamped to [0, 1]; 0 for an empty range.
float aralikOrani(float a, float lo, float hi);

// Colour ramps of the scalar analyses: 0 jet (blue, cyan, green, yellow, red), 1 turbo, 3 tolerance
// (green in the middle, red at both ends); any other number is jet. t is clamped to [0, 1].
inline constexpr uint32_t RAMPA_JET = 0;
inline constexpr uint32_t RAMPA_TURBO = 1;
inline constexpr uint32_t RAMPA_TOLERANS = 3;
Vec3<float> rampaRengi(uint32_t rampa, float t);

// A face without a value (no radius, no thickness measured).
inline const Vec3<float> DEGER_YOK_RENGI{0.62f, 0.64f, 0.68f};

// Draft bands: red below `alt` degrees, yellow from `alt` to `ust`, green above. The draft analysis
// uses -0.3 .. 0.3 (a wall within 0.3 degrees counts as vertical), the undercut analysis
// -0.01 .. 0.01: a wall parallel to the pull direction is neither undercut nor drawable.
inline const Vec3<float> CEKME_TERS_RENGI{0.9f, 0.2f, 0.2f};
inline const Vec3<float> CEKME_DIK_RENGI{0.95f, 0.8f, 0.25f};
inline const Vec3<float> CEKME_IYI_RENGI{0.35f, 0.75f, 0.4f};
inline constexpr float CEKME_DIK_SINIRI = 0.3f;
inline constexpr float UNDERCUT_DIK_SINIRI = 0.01f;
// The band bounds of an analysis kind (0 draft, 1 undercut).
void cekmeSinirlari(uint8_t tur, float& alt, float& ust);
Vec3<float> cekmeBandRengi(float aci, float alt, float ust);

}  // namespace zerka

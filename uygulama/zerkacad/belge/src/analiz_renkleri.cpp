// Colour ramps and draft bands of the analyses.
#include "zerka/belge/analiz_renkleri.h"

#include <algorithm>
#include <cmath>

namespace zerka {

namespace {

float kenet01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Vec3<float> karistir(const Vec3<float>& a, const Vec3<float>& b, float t) { return a + (b - a) * t; }

// Evaluates the polynomial by Horner's scheme from the highest coefficient down, with c[0] the
// constant term, and clamps the result to 0..1.
float polinom(const float (&c)[7], float t) {
  float v = c[6];
  for (int i = 5; i >= 0; --i) v = v * t + c[i];
  return kenet01(v);
}

}  // namespace

// Position of a between lo and hi: 15 in 10..20 gives 0.5. An empty or reversed range gives 0
// instead of a division by zero.
float aralikOrani(float a, float lo, float hi) {
  return hi - lo > 1e-6f ? kenet01((a - lo) / (hi - lo)) : 0.0f;
}

Vec3<float> rampaRengi(uint32_t rampa, float t) {
  t = kenet01(t);
  if (rampa == RAMPA_TURBO) {
    static const float R[7] = {0.114f, 6.7164f, -66.094f, 228.766f, -334.83f, 218.766f, -52.889f};
    static const float G[7] = {0.0628f, 3.1822f, -4.9279f, 25.005f, -69.315f, 67.523f, -21.549f};
    static const float B[7] = {0.2248f, 7.5715f, -10.089f, -91.541f, 288.586f, -305.2f, 110.514f};
    return {polinom(R, t), polinom(G, t), polinom(B, t)};
  }
  if (rampa == RAMPA_TOLERANS) {
    // Distance from the middle, scaled to 0..1: t = 0.5 is green, 0.25 and 0.75 are yellow, 0 and
    // 1 are red.
    const float a = 2.0f * std::fabs(t - 0.5f);
    const Vec3<float> yesil{0.24f, 0.74f, 0.36f}, sari{0.96f, 0.84f, 0.26f}, kirmizi{0.9f, 0.22f, 0.2f};
    return a < 0.5f ? karistir(yesil, sari, 2.0f * a) : karistir(sari, kirmizi, 2.0f * (a - 0.5f));
  }
  // Three overlapping tents peaking at t = 0.75, 0.5 and 0.25 run from blue through green to red.
  return {kenet01(1.5f - std::fabs(4.0f * t - 3.0f)), kenet01(1.5f - std::fabs(4.0f * t - 2.0f)),
          kenet01(1.5f - std::fabs(4.0f * t - 1.0f))};
}

void cekmeSinirlari(uint8_t tur, float& alt, float& ust) {
  const float sinir = tur == 1 ? UNDERCUT_DIK_SINIRI : CEKME_DIK_SINIRI;
  alt = -sinir;
  ust = sinir;
}

// Both bounds belong to the middle band, so an angle equal to alt or ust gets CEKME_DIK_RENGI.
Vec3<float> cekmeBandRengi(float aci, float alt, float ust) {
  if (aci < alt) return CEKME_TERS_RENGI;
  if (aci <= ust) return CEKME_DIK_RENGI;
  return CEKME_IYI_RENGI;
}

}  // namespace zerka

// Colour functions and the vertex grid of the section caps.
#include "zerka/analiz/kesit_renkleri.h"

#include <algorithm>
#include <cmath>

namespace zerka::analiz {

namespace {

float kenet01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Vec3<float> karistir(const Vec3<float>& a, const Vec3<float>& b, float t) { return a + (b - a) * t; }

float polinom(const float (&c)[7], float t) {
  float v = c[6];
  for (int i = 5; i >= 0; --i) v = v * t + c[i];
  return kenet01(v);
}

}  // namespace

float aralikOrani(float a, float lo, float hi) {
  return hi - lo > 1e-6f ? kenet01((a - lo) / (hi - lo)) : 0.0f;
}

float yumusakAdim(float e0, float e1, float x) {
  const float d = kenet01((x - e0) / (e1 - e0 + 1e-12f));
  return d * d * (3.0f - 2.0f * d);
}

Vec3<float> rampaRengi(uint32_t rampa, float t) {
  t = kenet01(t);
  if (rampa == 1) {
    static const float R[7] = {0.114f, 6.7164f, -66.094f, 228.766f, -334.83f, 218.766f, -52.889f};
    static const float G[7] = {0.0628f, 3.1822f, -4.9279f, 25.005f, -69.315f, 67.523f, -21.549f};
    static const float B[7] = {0.2248f, 7.5715f, -10.089f, -91.541f, 288.586f, -305.2f, 110.514f};
    return {polinom(R, t), polinom(G, t), polinom(B, t)};
  }
  if (rampa == 3) {
    const float a = 2.0f * std::fabs(t - 0.5f);
    const Vec3<float> yesil{0.24f, 0.74f, 0.36f}, sari{0.96f, 0.84f, 0.26f}, kirmizi{0.9f, 0.22f, 0.2f};
    return a < 0.5f ? karistir(yesil, sari, 2.0f * a) : karistir(sari, kirmizi, 2.0f * (a - 0.5f));
  }
  return {kenet01(1.5f - std::fabs(4.0f * t - 3.0f)), kenet01(1.5f - std::fabs(4.0f * t - 2.0f)),
          kenet01(1.5f - std::fabs(4.0f * t - 1.0f))};
}

Vec3<float> cekmeRengi(float v, float w) {
  v = std::clamp(v, -1.0f, 1.0f);
  w = std::max(w, 0.02f);
  const Vec3<float> kirmizi{0.9f, 0.2f, 0.18f}, sari{0.96f, 0.82f, 0.24f}, yesil{0.3f, 0.74f, 0.42f};
  if (v < 0.0f) return karistir(kirmizi, sari, yumusakAdim(-1.0f, -w, v));
  return karistir(sari, yesil, yumusakAdim(w, 1.0f, v));
}

uint64_t KoseIzgarasi::anahtar(int64_t i, int64_t j, int64_t k) {
  return (uint64_t(i) & 0x1FFFFFull) | ((uint64_t(j) << 21) & 0x3FFFFFFFFFFull) |
         ((uint64_t(k) & 0x1FFFFFull) << 42);
}

void KoseIzgarasi::kur(const std::vector<Vec3<float>>& k, float hucreBoyu, const Vec3<float>& kok) {
  konumlar = &k;
  hucre = std::max(hucreBoyu, 1e-4f);
  koken = kok;
  hucreler.clear();
  hucreler.reserve(k.size() / 4 + 1);
  for (uint32_t i = 0; i < k.size(); ++i) {
    const Vec3<float> c = (k[i] - koken) / hucre;
    hucreler[anahtar(int64_t(c.x), int64_t(c.y), int64_t(c.z))].push_back(i);
  }
}

int32_t KoseIzgarasi::enYakin(const Vec3<float>& q) const {
  if (!konumlar || konumlar->empty()) return -1;
  const Vec3<float> c = (q - koken) / hucre;
  const int64_t ci = int64_t(c.x), cj = int64_t(c.y), ck = int64_t(c.z);
  int32_t en = -1;
  float enKare = 0.0f;
  for (int r = 1; r <= 4 && en < 0; ++r)
    for (int64_t dx = -r; dx <= r; ++dx)
      for (int64_t dy = -r; dy <= r; ++dy)
        for (int64_t dz = -r; dz <= r; ++dz) {
          const auto it = hucreler.find(anahtar(ci + dx, cj + dy, ck + dz));
          if (it == hucreler.end()) continue;
          for (uint32_t v : it->second) {
            const float d = ((*konumlar)[v] - q).uzunlukKare();
            if (en < 0 || d < enKare) {
              en = static_cast<int32_t>(v);
              enKare = d;
            }
          }
        }
  return en;
}

double enYakinParcaMesafesi(const std::vector<std::vector<Vec3<double>>>& cizgiler, const Vec3<double>& q) {
  double en = 1e30;
  for (const auto& c : cizgiler)
    for (size_t i = 0; i + 1 < c.size(); ++i) {
      const Vec3<double> a = c[i], u = c[i + 1] - c[i];
      const double uu = u.uzunlukKare();
      const double s = uu > 1e-18 ? std::clamp((q - a).nokta(u) / uu, 0.0, 1.0) : 0.0;
      en = std::min(en, (q - (a + u * s)).uzunlukKare());
    }
  return en < 1e29 ? std::sqrt(en) : -1.0;
}

}  // namespace zerka::analiz

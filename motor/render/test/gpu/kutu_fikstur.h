#pragma once
// A 2 x 2 x 2 box around the origin in the renderer's vertex layouts, a view that shows its +X,
// +Y and +Z faces, and a read-back of a viewport target's colour image.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "baglam_fikstur.h"
#include "vk_yardim.h"
#include "zerka/cekirdek/matematik.h"
#include "zerka/render/compute_baglam.h"
#include "zerka/render/viewport_hedef.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka::test {

struct Kose40 {  // render vertex, 40 bytes
  float konum[3];
  float normal[3];
  float renk[3];
  uint32_t yuz;
};
static_assert(sizeof(Kose40) == 40);

struct Kose16 {  // line / point vertex, 16 bytes
  float konum[3];
  uint32_t indeks;
};
static_assert(sizeof(Kose16) == 16);

// Faces 1..6: +X, -X, +Y, -Y, +Z, -Z. Each wound counter-clockwise seen from outside.
struct KutuAgi {
  std::vector<Kose40> koseler;
  std::vector<uint32_t> indeksler;
  std::vector<Kose16> kenarlar;  // 12 edges as segment pairs, numbered 1..12
  std::vector<Kose16> noktalar;  // 8 corners numbered 1..8
};

inline KutuAgi kutuAgi(const float renkler[6][3]) {
  KutuAgi a;
  const float eksen[6][3][3] = {// normal, u, v with u x v = normal
                                {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
  const float isaret[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (uint32_t y = 0; y < 6; ++y) {
    const auto& e = eksen[y];
    const uint32_t taban = static_cast<uint32_t>(a.koseler.size());
    for (const auto& s : isaret) {
      Kose40 k{};
      for (int i = 0; i < 3; ++i) {
        k.konum[i] = e[0][i] + s[0] * e[1][i] + s[1] * e[2][i];
        k.normal[i] = e[0][i];
        k.renk[i] = renkler[y][i];
      }
      k.yuz = y + 1;
      a.koseler.push_back(k);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) a.indeksler.push_back(taban + i);
  }
  uint32_t kenar = 0;
  for (int d = 0; d < 3; ++d)  // edges along axis d
    for (float p : {-1.0f, 1.0f})
      for (float q : {-1.0f, 1.0f}) {
        ++kenar;
        for (float t : {-1.0f, 1.0f}) {
          Kose16 k{};
          k.konum[d] = t;
          k.konum[(d + 1) % 3] = p;
          k.konum[(d + 2) % 3] = q;
          k.indeks = kenar;
          a.kenarlar.push_back(k);
        }
      }
  uint32_t nokta = 0;
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f})
      for (float z : {-1.0f, 1.0f}) a.noktalar.push_back({{x, y, z}, ++nokta});
  return a;
}

// Number of the edge along axis d through (p, q) on the next two axes, as numbered above.
inline uint32_t kenarNumarasi(int d, float p, float q) {
  return uint32_t(d * 4 + (p > 0 ? 2 : 0) + (q > 0 ? 1 : 0) + 1);
}
inline uint32_t noktaNumarasi(float x, float y, float z) {
  return uint32_t((x > 0 ? 4 : 0) + (y > 0 ? 2 : 0) + (z > 0 ? 1 : 0) + 1);
}

// Orthographic view from (4, 3, 5): the +X, +Y and +Z faces face the viewer.
inline Mat4<float> kutuGorunumu() {
  return Mat4<float>::ortografik(-2.5f, 2.5f, -2.5f, 2.5f, 0.1f, 20.0f) *
         Mat4<float>::bakis({4, 3, 5}, {0, 0, 0}, {0, 1, 0});
}

// Pixel of a point under matrix m on a w x h target.
inline void piksele(const Mat4<float>& m, float x, float y, float z, uint32_t w, uint32_t h, int& px,
                    int& py) {
  const Vec4<float> c = m * Vec4<float>(x, y, z, 1.0f);
  px = static_cast<int>(std::floor((c.x / c.w + 1.0f) * 0.5f * static_cast<float>(w)));
  py = static_cast<int>(std::floor((c.y / c.w + 1.0f) * 0.5f * static_cast<float>(h)));
}

// Host-visible buffer filled with `veri`, usable as vertex or index buffer.
template <typename T>
ComputeTampon tamponYap(VulkanBaglam& vb, const std::vector<T>& veri) {
  ComputeTampon t(vb, veri.size() * sizeof(T),
                  VK_BUFFER_USAGE_VERTEX_BUFFER_BIT | VK_BUFFER_USAGE_INDEX_BUFFER_BIT, true);
  t.yukle(veri.data(), veri.size() * sizeof(T));
  return t;
}

// RGBA bytes of the target's colour image (in shader-read layout between passes).
inline std::vector<uint8_t> renkOku(VulkanBaglam& vb, ViewportHedef& hedef) {
  const VkExtent2D b = hedef.boyut();
  const size_t n = size_t{b.width} * b.height * 4;
  std::vector<uint8_t> piksel = gpudanOku(vb, n, [&](VkCommandBuffer kb, VkBuffer okuma) {
    renkGorseliniKopyala(kb, hedef.renkGorseli(), b, okuma);
  });
  piksel.resize(n);  // a failed read gives black, at the full size the callers index
  return piksel;
}

// Pixels match when every channel is within one step (sRGB encoders round differently).
inline testing::AssertionResult renkYakin(const std::array<int, 4>& gercek,
                                          const std::array<int, 4>& beklenen) {
  for (int i = 0; i < 4; ++i)
    if (std::abs(gercek[i] - beklenen[i]) > 1)
      return testing::AssertionFailure()
             << "{" << gercek[0] << ", " << gercek[1] << ", " << gercek[2] << ", " << gercek[3] << "} != {"
             << beklenen[0] << ", " << beklenen[1] << ", " << beklenen[2] << ", " << beklenen[3] << "}";
  return testing::AssertionSuccess();
}

}  // namespace zerka::test

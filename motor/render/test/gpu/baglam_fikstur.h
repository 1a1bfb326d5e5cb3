#pragma once
// Helpers of the renderer's GPU tests: a windowless context shared by a suite, read-back, test
// data and the sRGB encoding of expected colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "ortak_baglam.h"
#include "vk_yardim.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka::test {

// Runs `kaydet` (which writes `boyut` bytes into the host-visible buffer it is given) in one
// submission and returns those bytes; empty when the buffer or the submission failed.
inline std::vector<uint8_t> gpudanOku(VulkanBaglam& vb, uint64_t boyut,
                                      const std::function<void(VkCommandBuffer, VkBuffer)>& kaydet) {
  VkBuffer okuma = VK_NULL_HANDLE;
  VmaAllocation tahsis = VK_NULL_HANDLE;
  VmaAllocationInfo bilgi{};
  std::vector<uint8_t> sonuc;
  if (tamponOlustur(vb.ayirici(), boyut, VK_BUFFER_USAGE_TRANSFER_DST_BIT, VMA_MEMORY_USAGE_AUTO,
                    VMA_ALLOCATION_CREATE_MAPPED_BIT | VMA_ALLOCATION_CREATE_HOST_ACCESS_RANDOM_BIT, okuma,
                    tahsis, &bilgi) != VK_SUCCESS)
    return sonuc;
  const bool tamam = vb.anindaGonder([&](VkCommandBuffer kb) { kaydet(kb, okuma); });
  if (tamam) {
    vmaInvalidateAllocation(vb.ayirici(), tahsis, 0, boyut);
    sonuc.resize(boyut);
    std::memcpy(sonuc.data(), bilgi.pMappedData, boyut);
  }
  vmaDestroyBuffer(vb.ayirici(), okuma, tahsis);
  return sonuc;
}

// Copies `boyut` bytes of `kaynak` (which needs the transfer-source usage) back to the host.
inline std::vector<uint8_t> tamponuOku(VulkanBaglam& vb, VkBuffer kaynak, uint64_t boyut) {
  return gpudanOku(vb, boyut, [&](VkCommandBuffer kb, VkBuffer okuma) {
    const VkBufferCopy kopya{0, 0, boyut};
    vkCmdCopyBuffer(kb, kaynak, okuma, 1, &kopya);
  });
}

// sRGB byte of a linear value in 0..1.
inline int srgbBayt(float d) {
  const float s = d <= 0.0031308f ? d * 12.92f : 1.055f * std::pow(d, 1.0f / 2.4f) - 0.055f;
  return static_cast<int>(std::lround(s * 255.0f));
}

inline std::vector<uint8_t> desen(size_t n, uint8_t tohum) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(tohum + i * 7 + (i >> 8));
  return v;
}

}  // namespace zerka::test

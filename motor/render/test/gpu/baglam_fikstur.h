#pragma once
// Helpers of the renderer's GPU tests: a windowless context and buffer read-back.
#include <cstring>
#include <vector>

#include "zerka/render/vulkan_baglam.h"

namespace zerka::test {

// Copies `boyut` bytes of `kaynak` (which needs the transfer-source usage) back to the host.
inline std::vector<uint8_t> tamponuOku(VulkanBaglam& vb, VkBuffer kaynak, uint64_t boyut) {
  VkBufferCreateInfo tb{};
  tb.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
  tb.size = boyut;
  tb.usage = VK_BUFFER_USAGE_TRANSFER_DST_BIT;
  VmaAllocationCreateInfo ta{};
  ta.usage = VMA_MEMORY_USAGE_AUTO;
  ta.flags = VMA_ALLOCATION_CREATE_MAPPED_BIT | VMA_ALLOCATION_CREATE_HOST_ACCESS_RANDOM_BIT;
  VkBuffer okuma = VK_NULL_HANDLE;
  VmaAllocation tahsis = VK_NULL_HANDLE;
  VmaAllocationInfo bilgi{};
  std::vector<uint8_t> sonuc;
  if (vmaCreateBuffer(vb.ayirici(), &tb, &ta, &okuma, &tahsis, &bilgi) != VK_SUCCESS) return sonuc;
  const bool tamam = vb.anindaGonder([&](VkCommandBuffer kb) {
    VkBufferCopy kopya{0, 0, boyut};
    vkCmdCopyBuffer(kb, kaynak, okuma, 1, &kopya);
  });
  if (tamam) {
    vmaInvalidateAllocation(vb.ayirici(), tahsis, 0, boyut);
    sonuc.resize(boyut);
    std::memcpy(sonuc.data(), bilgi.pMappedData, boyut);
  }
  vmaDestroyBuffer(vb.ayirici(), okuma, tahsis);
  return sonuc;
}

inline std::vector<uint8_t> desen(size_t n, uint8_t tohum) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(tohum + i * 7 + (i >> 8));
  return v;
}

}  // namespace zerka::test

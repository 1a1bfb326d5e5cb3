#pragma once
// A frame command buffer of its own for headless draws: the document draw uploads buffers through
// the device's one-time command buffer while it records, so it cannot record into that one.
#include <vulkan/vulkan.h>

#include "zerka/render/vulkan_baglam.h"

namespace zerka::test {

class KareKaydi {
 public:
  explicit KareKaydi(VulkanBaglam& vb) : vb_(vb) {
    VkCommandPoolCreateInfo h{};
    h.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
    h.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    h.queueFamilyIndex = vb.kuyrukAilesi();
    vkCreateCommandPool(vb.aygit(), &h, nullptr, &havuz_);
    VkCommandBufferAllocateInfo a{};
    a.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    a.commandPool = havuz_;
    a.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    a.commandBufferCount = 1;
    vkAllocateCommandBuffers(vb.aygit(), &a, &kb_);
    VkFenceCreateInfo f{};
    f.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
    vkCreateFence(vb.aygit(), &f, nullptr, &cit_);
  }
  ~KareKaydi() {
    vkDestroyFence(vb_.aygit(), cit_, nullptr);
    vkDestroyCommandPool(vb_.aygit(), havuz_, nullptr);
  }
  KareKaydi(const KareKaydi&) = delete;
  KareKaydi& operator=(const KareKaydi&) = delete;

  // Records one frame through `kaydet`, submits it and waits; then moves the device frame on.
  template <typename F>
  bool calistir(F&& kaydet) {
    vkResetCommandBuffer(kb_, 0);
    VkCommandBufferBeginInfo b{};
    b.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    b.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    vkBeginCommandBuffer(kb_, &b);
    kaydet(kb_);
    vkEndCommandBuffer(kb_);
    vkResetFences(vb_.aygit(), 1, &cit_);
    VkSubmitInfo g{};
    g.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
    g.commandBufferCount = 1;
    g.pCommandBuffers = &kb_;
    {
      std::lock_guard<std::mutex> kilit(vb_.kuyrukKilidi());
      if (vkQueueSubmit(vb_.grafikKuyruk(), 1, &g, cit_) != VK_SUCCESS) return false;
    }
    const bool tamam = vkWaitForFences(vb_.aygit(), 1, &cit_, VK_TRUE, vb_.beklemeSiniri()) == VK_SUCCESS;
    vb_.aygitNesnesi().kareIlerle();
    return tamam;
  }

 private:
  VulkanBaglam& vb_;
  VkCommandPool havuz_ = VK_NULL_HANDLE;
  VkCommandBuffer kb_ = VK_NULL_HANDLE;
  VkFence cit_ = VK_NULL_HANDLE;
};

}  // namespace zerka::test

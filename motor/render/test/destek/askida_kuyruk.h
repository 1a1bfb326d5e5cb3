#pragma once
// A graphics queue kept busy for a test: a submission waits for an event that only the host sets,
// so every fence of work queued after it runs out until `birak`.
#include <gtest/gtest.h>
#include <vulkan/vulkan.h>

#include "vk_yardim.h"
#include "zerka/render/vulkan_aygit.h"

namespace zerka {

struct AskidaKuyruk {
  VkDevice aygit = VK_NULL_HANDLE;
  VkEvent olay = VK_NULL_HANDLE;

  VkCommandPool havuz = VK_NULL_HANDLE;

  explicit AskidaKuyruk(VulkanAygit& a) : aygit(a.aygit()) {
    VkCommandBuffer kb = VK_NULL_HANDLE;
    havuz = komutHavuzuOlustur(aygit, a.kuyrukAilesi(), ZERKA_VK_YER("askida havuz"));
    komutTamponlariAyir(aygit, havuz, 1, &kb, ZERKA_VK_YER("askida tampon"));
    VkEventCreateInfo ob{};
    ob.sType = VK_STRUCTURE_TYPE_EVENT_CREATE_INFO;
    EXPECT_EQ(vkCreateEvent(aygit, &ob, nullptr, &olay), VK_SUCCESS);
    tekSeferlikBasla(kb, ZERKA_VK_YER("askida baslat"));
    vkCmdWaitEvents(kb, 1, &olay, VK_PIPELINE_STAGE_HOST_BIT, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, 0, nullptr,
                    0, nullptr, 0, nullptr);
    vkEndCommandBuffer(kb);
    VkSubmitInfo g{};
    g.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
    g.commandBufferCount = 1;
    g.pCommandBuffers = &kb;
    EXPECT_EQ(vkQueueSubmit(a.grafikKuyrugu(), 1, &g, VK_NULL_HANDLE), VK_SUCCESS);
  }
  // The lost device is never destroyed, so its objects stay too.
  void birak() { vkSetEvent(aygit, olay); }
  // Once the device is idle again (it was only busy): its objects go before the device does.
  void yokEt() {
    vkDeviceWaitIdle(aygit);
    vkDestroyEvent(aygit, olay, nullptr);
    vkDestroyCommandPool(aygit, havuz, nullptr);
  }
};

}  // namespace zerka

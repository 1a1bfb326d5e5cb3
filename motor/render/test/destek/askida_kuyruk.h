#pragma once
// A graphics queue kept busy for a test: a submission waits for an event that only the host sets,
// so every fence of work queued after it runs out until `birak`. With a watch time, a thread lets
// the queue go by itself once that time has passed, so that code which waits on the queue without
// a limit ends the wait (and the test fails on `kendiBirakti`) instead of hanging.
#include <gtest/gtest.h>
#include <vulkan/vulkan.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "vk_yardim.h"
#include "zerka/render/vulkan_aygit.h"

namespace zerka {

struct AskidaKuyruk {
  VkDevice aygit = VK_NULL_HANDLE;
  VkEvent olay = VK_NULL_HANDLE;

  VkCommandPool havuz = VK_NULL_HANDLE;

  explicit AskidaKuyruk(VulkanAygit& a, std::chrono::milliseconds nobet = std::chrono::milliseconds{0})
      : aygit(a.aygit()) {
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
    {
      std::lock_guard<std::mutex> kilit(a.kuyrukKilidi());
      EXPECT_EQ(vkQueueSubmit(a.grafikKuyrugu(), 1, &g, VK_NULL_HANDLE), VK_SUCCESS);
    }
    if (nobet.count() > 0)
      nobetci_ = std::thread([this, nobet] {
        std::unique_lock<std::mutex> kilit(kilit_);
        if (!kosul_.wait_for(kilit, nobet, [this] { return birakildi_; })) {
          kendiBirakti_ = true;
          birakildi_ = true;
          vkSetEvent(aygit, olay);
        }
      });
  }
  ~AskidaKuyruk() { nobetciyiBitir(); }
  AskidaKuyruk(const AskidaKuyruk&) = delete;
  AskidaKuyruk& operator=(const AskidaKuyruk&) = delete;

  // The lost device is never destroyed, so its objects stay too.
  void birak() {
    {
      std::lock_guard<std::mutex> kilit(kilit_);
      if (!birakildi_) vkSetEvent(aygit, olay);
      birakildi_ = true;
    }
    nobetciyiBitir();
  }
  // Whether the watch time ran out before the test let the queue go.
  bool kendiBirakti() {
    std::lock_guard<std::mutex> kilit(kilit_);
    return kendiBirakti_;
  }
  // Once the device is idle again (it was only busy): its objects go before the device does.
  void yokEt() {
    birak();
    vkDeviceWaitIdle(aygit);
    vkDestroyEvent(aygit, olay, nullptr);
    vkDestroyCommandPool(aygit, havuz, nullptr);
  }

 private:
  void nobetciyiBitir() {
    {
      std::lock_guard<std::mutex> kilit(kilit_);
      birakildi_ = true;
    }
    kosul_.notify_all();
    if (nobetci_.joinable()) nobetci_.join();
  }

  std::mutex kilit_;
  std::condition_variable kosul_;
  bool birakildi_ = false;
  bool kendiBirakti_ = false;
  std::thread nobetci_;
};

}  // namespace zerka

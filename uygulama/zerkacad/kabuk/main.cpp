// Program entry: prints the version and the Vulkan device it finds.
#include <vulkan/vulkan.h>

#include <vector>

#include "zerka/cekirdek/gunluk.h"

int main() {
  zerka::gunlukBilgi("ZerkaCAD {}", ZERKA_SURUM);
  VkApplicationInfo uygulama{};
  uygulama.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
  uygulama.pApplicationName = "ZerkaCAD";
  uygulama.apiVersion = VK_API_VERSION_1_2;
  VkInstanceCreateInfo bilgi{};
  bilgi.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
  bilgi.pApplicationInfo = &uygulama;
  VkInstance ornek = VK_NULL_HANDLE;
  if (vkCreateInstance(&bilgi, nullptr, &ornek) != VK_SUCCESS) {
    zerka::gunlukHata("Vulkan baslatilamadi");
    return 1;
  }
  uint32_t sayi = 0;
  vkEnumeratePhysicalDevices(ornek, &sayi, nullptr);
  std::vector<VkPhysicalDevice> aygitlar(sayi);
  vkEnumeratePhysicalDevices(ornek, &sayi, aygitlar.data());
  for (VkPhysicalDevice a : aygitlar) {
    VkPhysicalDeviceProperties p;
    vkGetPhysicalDeviceProperties(a, &p);
    zerka::gunlukBilgi("Vulkan aygiti: {}", p.deviceName);
  }
  vkDestroyInstance(ornek, nullptr);
  return sayi > 0 ? 0 : 1;
}

/*
 * Tracks which UI contexts use the shared infrastructure and, separately, which are alive. The
 * first context to join fixes the Vulkan context and its device, and later ones get in only with
 * the same device. When the last user leaves, both are cleared, so the next join starts afresh.
 */
#include "altyapi.h"

#include <algorithm>
#include <vector>

#include "zerka/render/vulkan_baglam.h"

namespace zerka::ui {
namespace {

VulkanBaglam* g_altyapiVb = nullptr;
VkDevice g_altyapiAygit = VK_NULL_HANDLE;
std::vector<ImGuiContext*> g_kullanicilar;
std::vector<ImGuiContext*> g_baglamlar;

}  // namespace

bool altyapiKatil(VulkanBaglam& vb, ImGuiContext* baglam, bool& baslat) {
  baslat = false;
  if (g_altyapiVb == nullptr) {
    g_altyapiVb = &vb;
    g_altyapiAygit = vb.aygit();
    baslat = true;
  } else if (g_altyapiAygit != vb.aygit()) {
    return false;
  }
  g_kullanicilar.push_back(baglam);
  return true;
}

bool altyapiAyril(ImGuiContext* baglam) {
  const auto it = std::find(g_kullanicilar.begin(), g_kullanicilar.end(), baglam);
  if (it == g_kullanicilar.end()) return false;
  // Removes one entry only, so a context that joined twice has to leave twice before it stops
  // counting as a user.
  g_kullanicilar.erase(it);
  if (!g_kullanicilar.empty()) return false;
  g_altyapiVb = nullptr;
  g_altyapiAygit = VK_NULL_HANDLE;
  return true;
}

bool altyapiBaglami(ImGuiContext* baglam) {
  return baglam != nullptr && std::find(g_kullanicilar.begin(), g_kullanicilar.end(), baglam) != g_kullanicilar.end();
}

VulkanBaglam* altyapiVulkan() { return g_altyapiVb; }

void baglamKaydet(ImGuiContext* baglam) { g_baglamlar.push_back(baglam); }
void baglamSil(ImGuiContext* baglam) { std::erase(g_baglamlar, baglam); }
bool baglamCanli(ImGuiContext* baglam) {
  return std::find(g_baglamlar.begin(), g_baglamlar.end(), baglam) != g_baglamlar.end();
}

}  // namespace zerka::ui

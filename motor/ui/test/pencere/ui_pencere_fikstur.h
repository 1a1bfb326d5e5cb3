#pragma once
// A real window with its Vulkan context and UI layer, and one frame as the document window runs it.
#include <gtest/gtest.h>
#include <imgui.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zerka/platform/pencere.h"
#include "zerka/render/vulkan_baglam.h"
#include "zerka/ui/imgui_katman.h"

namespace zerka::ui {

inline PencereAyar pencereAyari(int32_t g, int32_t h, const char* baslik = "Zerka arayuz denemesi") {
  PencereAyar a;
  a.baslik = baslik;
  a.genislik = g;
  a.yukseklik = h;
  return a;
}

// Starts a UI frame, runs the body, then draws and presents it; a frame without a swap-chain image
// is ended with kareIptal, one the UI cannot draw yet is not shown. False when nothing was presented.
inline bool uiKaresi(VulkanBaglam& vb, ImGuiKatman& k, const std::function<void()>& govde) {
  k.etkinlestir();
  k.kareBaslat();
  if (govde) govde();
  VkCommandBuffer kb = vb.kareBasla();
  if (kb == VK_NULL_HANDLE) {
    k.kareIptal();
    return false;
  }
  vb.anaGecisBasla(0.04f, 0.045f, 0.06f);
  const bool cizildi = k.ciz(kb);
  vb.kareBitir(cizildi);
  if (cizildi) k.platformPencereleriCiz();
  return cizildi;
}

// Presents `n` frames, pumping window events; gives up after 10 s.
inline int uiKareleri(VulkanBaglam& vb, ImGuiKatman& k, int n, const std::function<void()>& govde) {
  int cizilen = 0;
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (cizilen < n && std::chrono::steady_clock::now() < son) {
    Pencere::mesajlariIsle();
    if (uiKaresi(vb, k, govde)) ++cizilen;
  }
  return cizilen;
}

// A full-window UI panel at (0, 0) of the given size with the body inside.
inline void tamPanel(const char* ad, ImVec2 boyut, const std::function<void()>& govde) {
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(boyut);
  ImGui::Begin(ad, nullptr, ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings);
  if (govde) govde();
  ImGui::End();
}

struct YikimKaydi {
  static std::vector<std::string>& adimlar() {
    static std::vector<std::string> a;
    return a;
  }
  static void kaydet(const char* adim) { adimlar().emplace_back(adim); }
};

}  // namespace zerka::ui

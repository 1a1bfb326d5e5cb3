#pragma once
// A real UI context without back-ends: frames are built and rendered into draw data only.
#ifndef IMGUI_DEFINE_MATH_OPERATORS
#define IMGUI_DEFINE_MATH_OPERATORS
#endif
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <functional>

#include "zerka/ui/anim.h"
#include "zerka/ui/efekt.h"
#include "zerka/ui/imgui_katman.h"
#include "zerka/ui/tema.h"

namespace zerka::ui {

class UiFikstur : public ::testing::Test {
 protected:
  void SetUp() override {
    baglam_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1024, 768);
    io.DeltaTime = 1.0f / 60.0f;
    io.BackendFlags |= ImGuiBackendFlags_RendererHasTextures;
    yaziTipleriniKur(io, varsayilanYaziTipleri());
    temaAl(0).uygula();
  }
  void TearDown() override {
    temaAl(0).uygula();
    ImGui::DestroyContext(baglam_);
  }

  // The library needs a positive frame time to start a frame; a zero one is set right after.
  static void yeniKare(float dt) {
    ImGui::GetIO().DeltaTime = dt > 0.0f ? dt : 1e-6f;
    ImGui::NewFrame();
    ImGui::GetIO().DeltaTime = dt;
  }

  // One frame: the body runs inside the window "Deneme" at (0, 0) of 600 x 500.
  void kare(const std::function<void()>& govde, float dt = 1.0f / 60.0f) {
    yeniKare(dt);
    efektKareBaslat();
    animKareBaslat();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(600, 500));
    ImGui::Begin("Deneme", nullptr, ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoTitleBar);
    if (govde) govde();
    ImGui::End();
    ImGui::Render();
  }
  // A frame outside any window.
  void ciplakKare(const std::function<void()>& govde, float dt = 1.0f / 60.0f) {
    yeniKare(dt);
    efektKareBaslat();
    animKareBaslat();
    if (govde) govde();
    ImGui::Render();
  }

  void fareKonum(float x, float y) { ImGui::GetIO().AddMousePosEvent(x, y); }
  void fareTus(bool basili) { ImGui::GetIO().AddMouseButtonEvent(0, basili); }
  // Press in one frame, release in the next, with `govde` run in both.
  void tikla(float x, float y, const std::function<void()>& govde) {
    fareKonum(x, y);
    kare(govde);
    fareTus(true);
    kare(govde);
    fareTus(false);
    kare(govde);
  }

  // The same with every frame outside any window of the fixture (windows of their own).
  void ciplakTikla(float x, float y, const std::function<void()>& govde) {
    fareKonum(x, y);
    ciplakKare(govde);
    fareTus(true);
    ciplakKare(govde);
    fareTus(false);
    ciplakKare(govde);
  }

  ImGuiContext* baglam_ = nullptr;
};

inline bool renkEsit(const ImVec4& a, const ImVec4& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace zerka::ui

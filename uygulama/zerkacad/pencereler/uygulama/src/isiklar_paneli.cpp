/*
 * Edits the lighting in a small window: one ambient light and two directional ones. The widgets
 * write into the shared Isiklandirma as soon as they change, so there is no apply step. Both
 * directional lights are drawn by yonselIsikCiz, whose title doubles as the ID scope that keeps
 * their equal labels apart.
 */
#include "zerka/pencereler/isiklar_paneli.h"

#include <imgui.h>

#include <cmath>

#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/belge/belge_ciz.h"
#include "zerka/ui/gosterim.h"
#include "zerka/ui/imgui_uyum.h"

namespace zerka {

namespace {

constexpr ImVec4 SOLUK{0.6f, 0.65f, 0.7f, 1.0f};
constexpr ImGuiColorEditFlags RENK_BAYRAKLARI =
    ImGuiColorEditFlags_NoInputs | ImGuiColorEditFlags_NoAlpha | ImGuiColorEditFlags_Float;

}  // namespace

// Scales to length 1 in place: (0, 3, 4) becomes (0, 0.6, 0.8). A vector of almost no length is
// left unchanged and gives false; the negated comparison catches NaN too.
bool yonNormalize(float yon[3]) {
  const float uzunluk = std::sqrt(yon[0] * yon[0] + yon[1] * yon[1] + yon[2] * yon[2]);
  if (!(uzunluk > 1e-4f)) return false;
  for (int i = 0; i < 3; ++i) yon[i] /= uzunluk;
  return true;
}

void yonselIsikCiz(const char* baslik, YonselIsik& isik) {
  ImGui::PushID(baslik);
  ImGui::Checkbox("Açık", &isik.aktif);
  ImGui::SameLine();
  ImGui::TextColored(ImVec4(1.0f, 0.82f, 0.35f, 1.0f), "%s", baslik);
  ImGui::BeginDisabled(!isik.aktif);
  // ColorEdit3 needs three floats in a row, so the colour goes through an array and is written
  // back when edited.
  float renk[3] = {isik.renk.x, isik.renk.y, isik.renk.z};
  if (ImGui::ColorEdit3("Renk", renk, RENK_BAYRAKLARI)) isik.renk = {renk[0], renk[1], renk[2]};
  ImGui::SetNextItemWidth(-1.0f);
  ImGui::SliderFloat("##siddet", &isik.siddet, 0.0f, 3.0f, "Şiddet %.2f");
  ImGui::Checkbox("Kamerayı Takip Et (headlight)", &isik.kameraTakip);
  if (isik.kameraTakip) {
    ImGui::TextColored(SOLUK, "Işık kamerayla birlikte döner");
  } else {
    float yon[3] = {isik.yon.x, isik.yon.y, isik.yon.z};
    ImGui::SetNextItemWidth(-1.0f);
    if (ImGui::DragFloat3("##yon", yon, 0.02f, -1.0f, 1.0f, "%.2f")) {
      // Normalising at each drag step shifts the other components too: (1, 0, 1) turns into about
      // (0.71, 0, 0.71).
      yonNormalize(yon);
      isik.yon = {yon[0], yon[1], yon[2]};
    }
    ImGui::TextColored(SOLUK, "Yön (dünya) — normalize edilir");
  }
  ImGui::EndDisabled();
  ImGui::PopID();
}

void isiklarPaneliCiz(UygulamaBaglam& baglam) {
  if (!baglam.isiklarAcik || !*baglam.isiklarAcik || !baglam.isiklandirma) return;
  Isiklandirma& isik = *baglam.isiklandirma;
  // May be null; the window is then not kept on top and gets no pin button.
  bool* ustte = baglam.isiklarUstte;
  ImGui::SetNextWindowSize(ImVec2(274.0f, 0.0f), ImGuiCond_FirstUseEver);
  ui::ustteTutPencereSinifi(ustte && *ustte);
  if (ImGui::Begin("💡 Işıklar", baglam.isiklarAcik, ui::uyum::kYerlestirmeYok)) {
    if (ustte) ui::ustteTutDugmesi("isik", ustte);
    if (ImGui::CollapsingHeader("Ortam Işığı (Ambient)", ImGuiTreeNodeFlags_DefaultOpen)) {
      float renk[3] = {isik.ortamRenk.x, isik.ortamRenk.y, isik.ortamRenk.z};
      if (ImGui::ColorEdit3("Renk##ortam", renk, RENK_BAYRAKLARI))
        isik.ortamRenk = {renk[0], renk[1], renk[2]};
      ImGui::SetNextItemWidth(-1.0f);
      ImGui::SliderFloat("##ortamsiddet", &isik.ortamSiddet, 0.0f, 1.0f, "Şiddet %.2f");
    }
    ImGui::Separator();
    if (ImGui::CollapsingHeader("Yönsel Işık 1 (Ana / Key)", ImGuiTreeNodeFlags_DefaultOpen))
      yonselIsikCiz("Işık 1", isik.isik1);
    ImGui::Separator();
    if (ImGui::CollapsingHeader("Yönsel Işık 2 (Dolgu / Fill)")) yonselIsikCiz("Işık 2", isik.isik2);
    ImGui::Separator();
    // Replaces the ambient light and both directional lights with the struct's defaults; the open
    // and pin flags live outside it and stay.
    if (ImGui::Button("↻ Varsayılan Aydınlatma", ImVec2(-1.0f, 0.0f))) isik = Isiklandirma{};
    ImGui::TextColored(SOLUK, "Değişiklikler sahneye anında yansır.");
  }
  ImGui::End();
}

}  // namespace zerka

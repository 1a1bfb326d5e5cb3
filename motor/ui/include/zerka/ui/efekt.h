#pragma once
// The look shared by the kit's components: glow outlines, vertical gradients, and the glow and
// aurora shader effects that run inside the UI pass, each with a draw-list fall-back.
#include <imgui.h>
#include <vulkan/vulkan.h>

#include <cstdint>
#include <string>

namespace zerka {
class VulkanBaglam;
}

namespace zerka::ui {

enum EfektTuru : int32_t { Parlama = 0, Aurora = 1 };

// The 80-byte block pushed unchanged to both shader stages.
struct EfektSabitleri {
  float dikdortgenMin[2];  // relative to the main viewport
  float dikdortgenMax[2];
  float viewportBoyutu[2];
  float zaman;
  float yuvarlaklik;
  float renkA[4];
  float renkB[4];
  float guc;
  float pay;    // margin around the rectangle the effect may cover
  float ekstra;  // glow: pulse; aurora: shape
  float ayrik;   // always 0
};
static_assert(sizeof(EfektSabitleri) == 80);

struct EfektKaydi {
  int32_t tur;
  EfektSabitleri sabitler;
};

inline constexpr int kEfektKapasitesi = 512;

void parlamaCiz(ImDrawList* dl, ImVec2 min, ImVec2 max, const ImVec4& renk, float yuvarlaklik, float guc);
// Linear vertical shading of the vertices from `ilkKose` to the list's end, keeping each alpha.
void dikeyGecis(ImDrawList* dl, int ilkKose, ImVec2 min, ImVec2 max, ImU32 ust, ImU32 alt);

// Builds the glow and aurora pipelines from `klasor` (ends with '/'); a second call replaces them.
void efektleriKur(VulkanBaglam& vb, const std::string& klasor);
void efektleriKapat();
bool gpuParlamaVar();
void efektKareBaslat();
void gpuParlamaCiz(ImDrawList* dl, ImVec2 min, ImVec2 max, const ImVec4& a, const ImVec4& b, float yuvarlaklik,
                   float pay, float guc, float nabiz);
void auroraCiz(ImDrawList* dl, ImVec2 min, ImVec2 max, float alfa, float sekil);
// The picture `doku` over a vertical gradient from `ust` to `alt`, as the gradient rectangle with
// the picture blended over it shows: in the main viewport one opaque quad, so the pixels are
// shaded once instead of twice; elsewhere the two quads.
void gradyanUstundeGoruntuCiz(ImDrawList* dl, ImTextureID doku, ImVec2 min, ImVec2 max, ImU32 ust, ImU32 alt);

// While set, the effects draw only inside `alan` (framebuffer pixels): a frame drawn in part.
void efektKirpmasiAyarla(const VkRect2D* alan);

// Records queued in this frame, for tests and diagnostics.
int efektSayisi();
const EfektKaydi* efektKayitlari();

}  // namespace zerka::ui

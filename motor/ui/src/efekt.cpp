/*
 * Draws glows, an aurora background and pictures over a gradient inside ImGui draw lists, using
 * Vulkan pipelines where it can and plain draw-list shapes otherwise. efektleriKur sets up the
 * pipelines, and efektKareBaslat empties the record array for a new frame. A GPU effect then fills
 * one record and queues a callback that points to it; when the back-end records the draw data,
 * efektCiz reads the record, sets the scissor, pipeline and constants and draws. Records must
 * therefore stay untouched until that recording is done, and efektleriKapat has to run while the
 * device still exists.
 */
#include "zerka/ui/efekt.h"

#include <imgui_impl_vulkan.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>

#include "altyapi.h"
#include "zerka/render/boru_hatti.h"
#include "zerka/render/vk_yardim.h"
#include "zerka/render/vulkan_aygit.h"
#include "zerka/render/vulkan_baglam.h"
#include "zerka/ui/tema.h"

namespace zerka::ui {
namespace {

// Read by the draw callbacks while the frame's draw data is recorded, so they live until the
// next frame starts.
EfektKaydi g_efektler[kEfektKapasitesi];
int g_efektSayisi = 0;
std::optional<VkRect2D> g_kirpma;
std::unique_ptr<BoruHatti> g_parlamaHatti;
std::unique_ptr<BoruHatti> g_auroraHatti;

// The opaque picture pipeline: the UI back-end's vertex and texture binding (its layout defined
// the same way, so the back-end's texture sets and constants stay bound), no blending.
struct OpakHat {
  VkDevice aygit = VK_NULL_HANDLE;
  VkDescriptorSetLayout dsYerlesim = VK_NULL_HANDLE;
  VkPipelineLayout yerlesim = VK_NULL_HANDLE;
  ErteliBoru hat;  // made when first drawn with
};
OpakHat g_opak;

void renkYaz(float* hedef, const ImVec4& r) {
  hedef[0] = r.x;
  hedef[1] = r.y;
  hedef[2] = r.z;
  hedef[3] = r.w;
}

// Effects are queued only in the main viewport of a context that shares the pipelines' device.
bool gpuEfektUygun() {
  if (!g_parlamaHatti || g_efektSayisi >= kEfektKapasitesi) return false;
  if (!altyapiBaglami(ImGui::GetCurrentContext())) return false;
  const ImGuiWindow* w = ImGui::GetCurrentContext() ? ImGui::GetCurrentWindowRead() : nullptr;
  return w == nullptr || w->Viewport == ImGui::GetMainViewport();
}

// Call only after gpuEfektUygun has returned true, as the free slot is not checked here. ekstra
// carries the pulse for a glow and the shape for the aurora.
EfektKaydi& efektKaydiEkle(int32_t tur, ImVec2 min, ImVec2 max, const ImVec4& a, const ImVec4& b, float yuvarlaklik,
                           float pay, float guc, float ekstra) {
  EfektKaydi& k = g_efektler[g_efektSayisi++];
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  k.tur = tur;
  EfektSabitleri& s = k.sabitler;
  // Made relative to the main viewport, whose position need not be zero: with Pos.x = 100, an edge
  // at 300 is stored as 200.
  s.dikdortgenMin[0] = min.x - vp->Pos.x;
  s.dikdortgenMin[1] = min.y - vp->Pos.y;
  s.dikdortgenMax[0] = max.x - vp->Pos.x;
  s.dikdortgenMax[1] = max.y - vp->Pos.y;
  s.viewportBoyutu[0] = vp->Size.x;
  s.viewportBoyutu[1] = vp->Size.y;
  s.zaman = static_cast<float>(ImGui::GetTime());
  s.yuvarlaklik = yuvarlaklik;
  renkYaz(s.renkA, a);
  renkYaz(s.renkB, b);
  s.guc = guc;
  s.pay = pay;
  s.ekstra = ekstra;
  s.ayrik = 0.0f;
  return k;
}

void efektCiz(const ImDrawList*, const ImDrawCmd* komut) {
  const auto* durum = static_cast<const ImGui_ImplVulkan_RenderState*>(ImGui::GetPlatformIO().Renderer_RenderState);
  if (durum == nullptr || durum->CommandBuffer == VK_NULL_HANDLE) return;
  const auto* k = static_cast<const EfektKaydi*>(komut->UserCallbackData);
  BoruHatti* hat = k->tur != Parlama ? g_auroraHatti.get() : g_parlamaHatti.get();
  if (hat == nullptr) return;

  const EfektSabitleri& s = k->sabitler;
  const float m = s.pay;
  // Vulkan does not allow negative scissor offsets, hence the clamp. Edges at 10 and 110 with a
  // margin of 24 start at 0, and since the width is measured from the clamped x it is 134, not
  // 148.
  const int x = static_cast<int>(std::max(0.0f, s.dikdortgenMin[0] - m));
  const int y = static_cast<int>(std::max(0.0f, s.dikdortgenMin[1] - m));
  const int g = static_cast<int>(std::min(s.dikdortgenMax[0] + m, s.viewportBoyutu[0]) - static_cast<float>(x));
  const int h = static_cast<int>(std::min(s.dikdortgenMax[1] + m, s.viewportBoyutu[1]) - static_cast<float>(y));
  if (g <= 0 || h <= 0) return;

  const VkCommandBuffer kb = durum->CommandBuffer;
  VkRect2D makas{{x, y}, {static_cast<uint32_t>(g), static_cast<uint32_t>(h)}};
  // Intersects the two areas by their corners: a span of 0 to 134 with a clip from 100 to 300
  // leaves 100 to 134. The test for no overlap must come before the casts, as a negative width
  // would wrap to a huge unsigned one.
  if (g_kirpma) {
    const int32_t x0 = std::max(makas.offset.x, g_kirpma->offset.x);
    const int32_t y0 = std::max(makas.offset.y, g_kirpma->offset.y);
    const int32_t x1 = std::min(makas.offset.x + int32_t(makas.extent.width),
                                g_kirpma->offset.x + int32_t(g_kirpma->extent.width));
    const int32_t y1 = std::min(makas.offset.y + int32_t(makas.extent.height),
                                g_kirpma->offset.y + int32_t(g_kirpma->extent.height));
    if (x1 <= x0 || y1 <= y0) return;
    makas = {{x0, y0}, {uint32_t(x1 - x0), uint32_t(y1 - y0)}};
  }
  vkCmdSetScissor(kb, 0, 1, &makas);
  hat->bagla(kb);
  hat->sabitleriGonder(kb, &s, sizeof(EfektSabitleri));
  // No vertex buffer is bound and efektleriKur sets no attributes, so the shader has just the
  // vertex index and the constants to form both triangles from.
  vkCmdDraw(kb, 6, 1, 0, 0);
}

void yedekParlamaCiz(ImDrawList* dl, ImVec2 min, ImVec2 max, const ImVec4& a, float yuvarlaklik, float guc) {
  for (int i = 1; i <= 3; ++i) {
    const float b = 2.0f * static_cast<float>(i);
    dl->AddRect(ImVec2(min.x - b, min.y - b), ImVec2(max.x + b, max.y + b), renkAlfa(a, 0.15f * guc / static_cast<float>(i)),
                yuvarlaklik + b, 0, 2.5f);
  }
}

void opakHattiBagla(const ImDrawList*, const ImDrawCmd*) {
  const auto* durum =
      static_cast<const ImGui_ImplVulkan_RenderState*>(ImGui::GetPlatformIO().Renderer_RenderState);
  // If this returns early, the quad after it is still drawn, but with the back-end's own pipeline.
  if (durum == nullptr || durum->CommandBuffer == VK_NULL_HANDLE || g_opak.hat.bos()) return;
  vkCmdBindPipeline(durum->CommandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, g_opak.hat.hat());
}

void opakHattiKur(VulkanBaglam& vb, const std::string& klasor) {
  g_opak.aygit = vb.aygit();
  const VkDescriptorSetLayoutBinding baglama{0, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1,
                                             VK_SHADER_STAGE_FRAGMENT_BIT, nullptr};
  VkDescriptorSetLayoutCreateInfo dsl{};
  dsl.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
  dsl.bindingCount = 1;
  dsl.pBindings = &baglama;
  ZERKA_VK_KONTROL(vkCreateDescriptorSetLayout(g_opak.aygit, &dsl, nullptr, &g_opak.dsYerlesim));
  // Sixteen bytes for the back-end's scale and translation; a different range would make the
  // layouts incompatible, and its constants would not carry over.
  const VkPushConstantRange aralik{VK_SHADER_STAGE_VERTEX_BIT, 0, 4 * sizeof(float)};
  VkPipelineLayoutCreateInfo yl{};
  yl.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
  yl.setLayoutCount = 1;
  yl.pSetLayouts = &g_opak.dsYerlesim;
  yl.pushConstantRangeCount = 1;
  yl.pPushConstantRanges = &aralik;
  ZERKA_VK_KONTROL(vkCreatePipelineLayout(g_opak.aygit, &yl, nullptr, &g_opak.yerlesim));

  BoruHattiTanimi t;
  t.adim = sizeof(ImDrawVert);
  t.nitelikler = {{0, 0, VK_FORMAT_R32G32_SFLOAT, offsetof(ImDrawVert, pos)},
                  {1, 0, VK_FORMAT_R32G32_SFLOAT, offsetof(ImDrawVert, uv)},
                  {2, 0, VK_FORMAT_R8G8B8A8_UNORM, offsetof(ImDrawVert, col)}};
  t.ayiklama = VK_CULL_MODE_NONE;
  t.derinlikTesti = false;
  t.derinlikYazma = false;
  g_opak.hat = ErteliBoru(
      g_opak.aygit, [aygit = g_opak.aygit, t, klasor, yerlesim = g_opak.yerlesim, gecis = vb.anaGecis()] {
        BoruHattiDurumu durum;
        boruDurumuDoldur(t, durum);
        return grafikBoruOlustur(
            aygit, klasor + "zerkaui_opak.vert.spv", klasor + "zerkaui_opak.frag.spv", durum, yerlesim, gecis,
            ZERKA_VK_YER("vkCreateShaderModule(aygit, &bilgi, nullptr, &m)"),
            ZERKA_VK_YER(
                "vkCreateGraphicsPipelines(g_opak.aygit, VK_NULL_HANDLE, 1, &bilgi, nullptr, &g_opak.hat)"));
      });
}

void opakHattiKapat() {
  if (g_opak.aygit == VK_NULL_HANDLE) return;
  // The pipeline goes before the layouts it was made with. No pending command buffer may still use
  // it.
  g_opak.hat = ErteliBoru();
  if (g_opak.yerlesim) vkDestroyPipelineLayout(g_opak.aygit, g_opak.yerlesim, nullptr);
  if (g_opak.dsYerlesim) vkDestroyDescriptorSetLayout(g_opak.aygit, g_opak.dsYerlesim, nullptr);
  g_opak = OpakHat{};
}

void efektKomutuEkle(ImDrawList* dl, EfektKaydi& k) {
  // Stores the address, not a copy, so the record must not change before the back-end reads it.
  // The second callback makes the back-end restore its own render state for the shapes that
  // follow.
  dl->AddCallback(efektCiz, &k);
  dl->AddCallback(ImDrawCallback_ResetRenderState, nullptr);
}

}  // namespace

// Uses plain outlines whatever pipelines exist. The cut-off tests guc before the theme's factor is
// applied, whereas gpuParlamaCiz tests it after.
void parlamaCiz(ImDrawList* dl, ImVec2 min, ImVec2 max, const ImVec4& renk, float yuvarlaklik, float guc) {
  if (guc <= 0.01f) return;
  const float g = guc * aktifTema().parlama;
  for (int i = 1; i <= 3; ++i) {
    const float b = 1.6f * static_cast<float>(i);
    dl->AddRect(ImVec2(min.x - b, min.y - b), ImVec2(max.x + b, max.y + b), renkAlfa(renk, 0.16f * g / static_cast<float>(i)),
                yuvarlaklik + b, 0, 2.0f);
  }
}

// ilkKose is the vertex count taken before the shape was added; everything from there to the end
// of the buffer is recoloured. Alpha is kept, so antialiased edges stay soft.
void dikeyGecis(ImDrawList* dl, int ilkKose, ImVec2 min, ImVec2 max, ImU32 ust, ImU32 alt) {
  ImGui::ShadeVertsLinearColorGradientKeepAlpha(dl, ilkKose, dl->VtxBuffer.Size, ImVec2(min.x, min.y),
                                                ImVec2(min.x, max.y), ust, alt);
}

void efektleriKur(VulkanBaglam& vb, const std::string& klasor) {
  // Lets setup run again, for example with another render pass, without leaking the earlier
  // objects.
  efektleriKapat();
  BoruHattiTanimi t;
  t.vertYolu = klasor + "zerkaui.vert.spv";
  t.sabitBoyutu = sizeof(EfektSabitleri);
  t.ayiklama = VK_CULL_MODE_NONE;
  t.derinlikTesti = false;
  t.derinlikYazma = false;
  t.gecis = vb.anaGecis();
  t.ertele = true;  // made when first drawn with

  BoruHattiTanimi parlama = t;
  parlama.fragYolu = klasor + "zerkaui_glow.frag.spv";
  parlama.toplamali = true;
  BoruHattiTanimi aurora = t;
  aurora.fragYolu = klasor + "zerkaui_aurora.frag.spv";
  aurora.saydamlik = true;

  g_parlamaHatti = std::make_unique<BoruHatti>(vb, parlama);
  g_auroraHatti = std::make_unique<BoruHatti>(vb, aurora);
  opakHattiKur(vb, klasor);
}

void efektleriKapat() {
  g_parlamaHatti.reset();
  g_auroraHatti.reset();
  opakHattiKapat();
}

bool gpuParlamaVar() { return g_parlamaHatti != nullptr; }

// Call before a frame's first effect is queued and after the last frame's draw data has been
// recorded, or queued callbacks would read overwritten records.
void efektKareBaslat() { g_efektSayisi = 0; }

// The area is copied and holds until the next call. It is read at recording, not when an effect is
// queued, so one value covers all effects recorded under it.
void efektKirpmasiAyarla(const VkRect2D* alan) {
  if (alan)
    g_kirpma = *alan;
  else
    g_kirpma.reset();
}

int efektSayisi() { return g_efektSayisi; }
const EfektKaydi* efektKayitlari() { return g_efektler; }

void gpuParlamaCiz(ImDrawList* dl, ImVec2 min, ImVec2 max, const ImVec4& a, const ImVec4& b, float yuvarlaklik,
                   float pay, float guc, float nabiz) {
  guc *= aktifTema().parlama;
  if (guc <= 0.01f) return;
  if (gpuEfektUygun()) {
    efektKomutuEkle(dl, efektKaydiEkle(Parlama, min, max, a, b, yuvarlaklik, pay, guc, nabiz));
  } else {
    yedekParlamaCiz(dl, min, max, a, yuvarlaklik, guc);
  }
}

// The margin of 0 confines the GPU effect to the rectangle, and alfa travels in the record as guc.
// The fallback is a plain vertical gradient that ignores sekil.
void auroraCiz(ImDrawList* dl, ImVec2 min, ImVec2 max, float alfa, float sekil) {
  const Tema& t = aktifTema();
  if (gpuEfektUygun()) {
    efektKomutuEkle(dl, efektKaydiEkle(Aurora, min, max, renkKaristir(t.panel, t.vurgu, 0.45f),
                                       renkKaristir(t.panel, t.vurgu2, 0.45f), t.yuvarlaklik + 2.0f, 0.0f, alfa, sekil));
    return;
  }
  const ImU32 ust = renkAlfa(renkKaristir(t.panel, t.vurgu, 0.10f), alfa);
  const ImU32 alt = renkAlfa(renkKaristir(t.panel, t.vurgu2, 0.08f), alfa);
  dl->AddRectFilledMultiColor(min, max, ust, ust, alt, alt);
}

void gradyanUstundeGoruntuCiz(ImDrawList* dl, ImTextureID doku, ImVec2 min, ImVec2 max, ImU32 ust,
                              ImU32 alt) {
  // This test also asks for a free record slot, although the opaque path takes none. The fallback
  // blends the picture over the gradient in two separate shapes.
  if (!gpuEfektUygun() || g_opak.hat.bos()) {
    dl->AddRectFilledMultiColor(min, max, ust, ust, alt, alt);
    dl->AddImage(ImTextureRef(doku), min, max);
    return;
  }
  // The callback binds the opaque pipeline for the one quad after it; the back-end binds the
  // picture and draws the quad, then takes its own state back.
  dl->AddCallback(opakHattiBagla, nullptr);
  dl->PushTexture(ImTextureRef(doku));
  dl->PrimReserve(6, 4);
  // Read after PrimReserve, which may restart the index base when 16-bit indices run out.
  const ImDrawIdx i = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
  dl->PrimWriteIdx(i);
  dl->PrimWriteIdx(static_cast<ImDrawIdx>(i + 1));
  dl->PrimWriteIdx(static_cast<ImDrawIdx>(i + 2));
  dl->PrimWriteIdx(i);
  dl->PrimWriteIdx(static_cast<ImDrawIdx>(i + 2));
  dl->PrimWriteIdx(static_cast<ImDrawIdx>(i + 3));
  // Clockwise from the top left, matching the indices above; the vertex colours carry the
  // gradient.
  dl->PrimWriteVtx(min, ImVec2(0.0f, 0.0f), ust);
  dl->PrimWriteVtx(ImVec2(max.x, min.y), ImVec2(1.0f, 0.0f), ust);
  dl->PrimWriteVtx(max, ImVec2(1.0f, 1.0f), alt);
  dl->PrimWriteVtx(ImVec2(min.x, max.y), ImVec2(0.0f, 1.0f), alt);
  dl->PopTexture();
  dl->AddCallback(ImDrawCallback_ResetRenderState, nullptr);
}

}  // namespace zerka::ui

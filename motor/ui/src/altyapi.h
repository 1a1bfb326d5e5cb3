#pragma once
// The UI infrastructure that all layers share (effect pipelines, icon store, overlay link). It is
// made on the device of the layer that starts it; layers on that device use it, and the last of
// them shuts it down while the device still exists. A layer on another device uses the draw-list
// fall-backs and glyph icons instead.
#include <vulkan/vulkan.h>

struct ImGuiContext;

namespace zerka {
class VulkanBaglam;
}

namespace zerka::ui {

// Starts the infrastructure on `vb` when none runs, or joins it when it runs on the same device.
// True when `baglam` uses it (and must call `altyapiAyril` later); `baslat` is then true for the
// layer that has to build it.
bool altyapiKatil(VulkanBaglam& vb, ImGuiContext* baglam, bool& baslat);
// Leaves it; true when `baglam` was its last user, which then shuts it down.
bool altyapiAyril(ImGuiContext* baglam);
// True when the UI context uses the running infrastructure.
bool altyapiBaglami(ImGuiContext* baglam);
// The context the infrastructure runs on, or null.
VulkanBaglam* altyapiVulkan();

// UI contexts alive in the process (every layer's).
void baglamKaydet(ImGuiContext* baglam);
void baglamSil(ImGuiContext* baglam);
bool baglamCanli(ImGuiContext* baglam);

}  // namespace zerka::ui

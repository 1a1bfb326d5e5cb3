#pragma once
// The overlay: one borderless, always-on-top, per-pixel transparent window that never takes the
// keyboard focus, in which canvases draw with UI draw lists outside the application's windows.
// It is an X window with a 32-bit visual and its own swap chain on the renderer's device; its
// pixels are drawn by the UI back-end's own pipeline in the main window's render pass. Positions
// are UI coordinates of the main window (the overlay may lie outside it). One per process.
#include <imgui.h>

#include <cstdint>

namespace zerka {
class VulkanBaglam;
}

namespace zerka::ui {

struct SeffafPencere;

// Device (and main window) the overlay uses; the first UI layer sets it, a new one forgets a
// remembered creation failure.
void seffafPencereBaglamAyarla(VulkanBaglam* vb);
// Destroys the overlay and clears the device; called by the last UI layer.
void seffafPencereKapat();
// False when there is no device, no X server with a 32-bit visual and an alpha-composited surface,
// or the overlay was switched off; callers then draw in UI windows.
bool seffafPencereKullanilabilir();
SeffafPencere** seffafPencereOrnegi();

// Makes sure an overlay at least this large exists (hidden when new). False tells the caller to
// draw in a UI window instead; a failed creation is remembered for this device and main window.
bool seffafPencereHazirla(SeffafPencere** p, int genislik, int yukseklik);
// Shows the overlay above everything at (x, y), truncated to whole pixels, without focusing it.
void seffafPencereKonumla(SeffafPencere** p, float x, float y);
// Hides it and drops pending presses.
void seffafPencereGizle(SeffafPencere** p);
bool seffafPencereGorunur(SeffafPencere** p);
ImVec2 seffafPencereKonumu(SeffafPencere** p);
ImVec2 seffafPencereBoyutu(SeffafPencere** p);
// The overlay's draw list for this frame (UI coordinates, clipped to the overlay); null when there
// is no overlay.
ImDrawList* seffafPencereCizimBasla(SeffafPencere** p);
// Renders and presents what was drawn since seffafPencereCizimBasla in this frame.
void seffafPencereSun(SeffafPencere** p);
// The pending left / right press on the overlay, cleared by reading it.
bool seffafPencereSolTik(SeffafPencere** p);
bool seffafPencereSagTik(SeffafPencere** p);
void seffafPencereYokEt(SeffafPencere** p);

// The X window id of the overlay (0 without one) and the number of frames it presented.
uint32_t seffafPencereXKimligi(SeffafPencere** p);
uint64_t seffafPencereSunumSayisi(SeffafPencere** p);

}  // namespace zerka::ui

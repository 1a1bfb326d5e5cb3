#pragma once
// Link of the transparent overlay window to the renderer. No transparent overlay exists on this
// platform (see the README), so only the context is kept; callers use the in-window fall-back.
namespace zerka {
class VulkanBaglam;
}

namespace zerka::ui {

// Stores the context a later overlay would use; creates nothing.
void seffafBaglamAyarla(VulkanBaglam* vb);
// Destroys the overlay if it exists and clears the stored context.
void seffafKapat();
VulkanBaglam* seffafBaglam();
// False here: no transparent overlay window can be made.
bool seffafPencereKullanilabilir();

}  // namespace zerka::ui

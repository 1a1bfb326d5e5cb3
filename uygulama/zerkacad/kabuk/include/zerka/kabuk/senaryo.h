#pragma once
// The scripted scenario run ("--senaryo-dokum"): it drives the main window step by step from the
// frame tick, through the menu commands, and saves numbered pictures of the view into a folder.
#include <cstdint>
#include <string>

namespace zerka {

class Cekirdek;
class MenuListesi;

inline constexpr int SENARYO_KAPALI = -1;
inline constexpr int SENARYO_BITTI = 99;

// The picture folder: "senaryo" two levels above the program's folder (the checkout's root, the
// program being in build/bin), made canonical and created. When it cannot be created there, "senaryo" in the user's state folder.
std::string senaryoDiziniHazirla(const std::string& programDizini);

// Lays a picture of the 3D view (RGBA rows, straight alpha; the view is cleared transparent) over
// the view's own background gradient, blended as the window blends it; every pixel ends opaque.
void gorunumArkaPlaninaOtur(uint8_t* rgba, uint32_t genislik, uint32_t yukseklik);
// The same for a PNG file, rewritten in place; false when it cannot be read or written.
bool pngGorunumArkaPlaninaOtur(const std::string& yol);

// Writes the window as the display shows it (its UI, the view and the extra documents' windows) to
// a PNG; `glfwPencere` is the platform window's handle. False when the display gives no picture of
// it (the window not shown).
bool pencerePngKaydet(void* glfwPencere, const std::string& yol);

// Runs the first item (group, label) of the list for the source "senaryo"; nothing when none
// matches. True when an item ran.
bool senaryoMenuCalistir(MenuListesi& liste, Cekirdek& cekirdek, const std::string& grup, const std::string& etiket);

}  // namespace zerka

#pragma once
// Icons: glyph texts drawn with the UI font, or textures made from SVG files, SVG text, bitmap
// files or RGBA pixels, cached by name and drawn by their texture id.
#include <imgui.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zerka {
class VulkanBaglam;
}

namespace zerka::ui::kitaplik {

struct Simge {
  const char* glif = nullptr;  // UTF-8, borrowed
  uint64_t doku = 0;           // texture id; 0 draws the glyph

  Simge() = default;
  Simge(const char* g) : glif(g) {}  // NOLINT: a glyph text is an icon
  bool bos() const { return glif == nullptr && doku == 0; }
};

void simgeleriKur(VulkanBaglam& vb);
void simgeleriKapat();

// `boyut` is the pixel size of the longer side for SVG files (<= 0: 64); bitmaps keep their size.
uint64_t simgeYukle(const std::string& ad, const std::string& yol, int boyut);
uint64_t svgMetniYukle(const std::string& ad, const char* svg, int boyut);
uint64_t rgbaSimgeYukle(const std::string& ad, const uint8_t* rgba, int w, int h);
uint64_t simgeBul(const std::string& ad);
Simge simgeAl(const std::string& ad);
// Draws the icon centred at `merkez`, `boyut` pixels across; nothing below half a pixel.
void simgeCiz(ImDrawList* dl, const Simge& s, ImVec2 merkez, float boyut, ImU32 renk);

// True when the path ends in exactly ".svg" or ".SVG" and is longer than that.
bool svgMi(const std::string& yol);
// Rasterises SVG text with its longer side at `boyut` pixels (<= 0: 64) into straight RGBA.
bool svgPikselleri(const char* svg, size_t uzunluk, int boyut, std::vector<uint8_t>& rgba, int& w, int& h);
// Whether the SVG rasteriser was loaded (it is, by the first SVG drawn into pixels).
bool svgKutuphanesiYuklendi();
// Decodes a bitmap file into straight RGBA.
bool bitmapCoz(const std::string& yol, std::vector<uint8_t>& rgba, int& w, int& h);

// Per-frame step of the UI layer: frees replaced icons once no frame in flight can use them.
void simgeKareBaslat();
// A UI context goes away: its textures go with its descriptor pool, so its icons leave the cache.
void simgeBaglamiKapandi(ImGuiContext* baglam);
// Replaced icons still waiting to be freed.
size_t emekliSimgeSayisi();

}  // namespace zerka::ui::kitaplik

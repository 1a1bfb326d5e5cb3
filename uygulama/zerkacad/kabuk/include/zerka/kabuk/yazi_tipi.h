#pragma once
// A FreeType font for the CPU painters: measures and draws UTF-8 text into a 0x00RRGGBB pixel
// buffer, blending the glyphs' coverage over what is there.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zerka {

struct PikselTamponu {
  int genislik = 0;
  int yukseklik = 0;
  uint32_t* pikseller = nullptr;  // row-major, 0x00RRGGBB
};

struct Dikdortgen {
  int sol = 0, ust = 0, sag = 0, alt = 0;  // right and bottom exclusive
};

class YaziTipi {
 public:
  // An empty font: it measures 0 and draws nothing.
  YaziTipi();
  ~YaziTipi();
  YaziTipi(const YaziTipi&) = delete;
  YaziTipi& operator=(const YaziTipi&) = delete;

  // Loads the first file of the list that FreeType can open; false when none.
  bool yukle(std::initializer_list<const char*> yollar);
  bool yuklu() const;

  // Size as a cell height in pixels (ascent plus descent, as the desktop's font heights go).
  void boyutAyarla(int hucreYuksekligi);
  int satirYuksekligi() const;
  int yukselis() const;
  int genislik(std::string_view metin) const;
  // Draws one line with its cell's top-left corner at (x, y), clipped to `klip`.
  void ciz(PikselTamponu& hedef, std::string_view metin, int x, int y, uint32_t renk, const Dikdortgen& klip) const;

 private:
  struct Ic;
  std::unique_ptr<Ic> ic_;
};

// Next code point of a UTF-8 text from `i` (advanced); U+FFFD for a bad sequence.
char32_t utf8Sonraki(std::string_view metin, size_t& i);

}  // namespace zerka

/*
 * Loads a font through FreeType, measures UTF-8 text and blends it into a pixel buffer. yukle
 * picks the first file that opens, and boyutAyarla scales it to the requested cell height.
 * genislik and ciz then decode the text with the same utf8Sonraki and advance by the same glyph
 * metrics. Both load glyphs into the face's single glyph slot, so one object must not be used from
 * two threads at once, although the methods are const.
 */
#include "zerka/kabuk/yazi_tipi.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace zerka {

struct YaziTipi::Ic {
  FT_Library kutuphane = nullptr;
  FT_Face yuz = nullptr;
  int hucre = 16;
};

YaziTipi::YaziTipi() : ic_(std::make_unique<Ic>()) {}

YaziTipi::~YaziTipi() {
  // The face goes before the library that owns it.
  if (ic_->yuz) FT_Done_Face(ic_->yuz);
  if (ic_->kutuphane) FT_Done_FreeType(ic_->kutuphane);
}

// Paths are tried in order. The old face is released only once a new one has opened, so a failed
// call keeps the current font.
bool YaziTipi::yukle(std::initializer_list<const char*> yollar) {
  if (!ic_->kutuphane && FT_Init_FreeType(&ic_->kutuphane) != 0) return false;
  for (const char* yol : yollar) {
    FT_Face yuz = nullptr;
    if (FT_New_Face(ic_->kutuphane, yol, 0, &yuz) == 0) {
      if (ic_->yuz) FT_Done_Face(ic_->yuz);
      ic_->yuz = yuz;
      boyutAyarla(ic_->hucre);
      return true;
    }
  }
  return false;
}

bool YaziTipi::yuklu() const { return ic_->yuz != nullptr; }

void YaziTipi::boyutAyarla(int hucreYuksekligi) {
  // Kept even with no face loaded, so yukle can apply it later.
  ic_->hucre = std::max(1, hucreYuksekligi);
  if (!ic_->yuz) return;
  // The cell is ascender plus descender; scale the em so that the cell matches.
  const FT_Face y = ic_->yuz;
  const double hucreEm = static_cast<double>(y->ascender - y->descender) / y->units_per_EM;
  // With ascender 1900, descender -500 and 2048 units per em, the cell is 1.17 em; a 16 pixel cell
  // gives 13.65, rounded to em 14.
  const int em = std::max(1, static_cast<int>(ic_->hucre / (hucreEm > 0.1 ? hucreEm : 1.0) + 0.5));
  FT_Set_Pixel_Sizes(y, 0, static_cast<FT_UInt>(em));
}

int YaziTipi::satirYuksekligi() const {
  // Size metrics are in 1/64 pixel, hence the shift by 6.
  return ic_->yuz ? static_cast<int>((ic_->yuz->size->metrics.ascender - ic_->yuz->size->metrics.descender) >> 6)
                  : 0;
}

int YaziTipi::yukselis() const { return ic_->yuz ? static_cast<int>(ic_->yuz->size->metrics.ascender >> 6) : 0; }

// i must be below m.size(). It moves forward on each call, bad input included, so the callers'
// loops end.
char32_t utf8Sonraki(std::string_view m, size_t& i) {
  const unsigned char c = static_cast<unsigned char>(m[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  size_t n;
  char32_t kod;
  if ((c >> 5) == 6) {
    n = 1;
    kod = c & 0x1F;
  } else if ((c >> 4) == 14) {
    n = 2;
    kod = c & 0x0F;
  } else if ((c >> 3) == 30) {
    n = 3;
    kod = c & 0x07;
  } else {
    ++i;
    return U'\uFFFD';
  }
  // A sequence cut off by the end of the text uses up the rest and yields one replacement
  // character.
  if (i + n >= m.size()) {
    i = m.size();
    return U'\uFFFD';
  }
  for (size_t k = 1; k <= n; ++k) {
    const unsigned char d = static_cast<unsigned char>(m[i + k]);
    if ((d & 0xC0) != 0x80) {
      // Stops at the offending byte, not after it, since it may start the next character.
      i += k;
      return U'\uFFFD';
    }
    // C3 A9: 3 shifted by 6, plus 0x29, gives U+00E9.
    kod = (kod << 6) | (d & 0x3F);
  }
  i += n + 1;
  return kod;
}

int YaziTipi::genislik(std::string_view metin) const {
  if (!ic_->yuz) return 0;
  long toplam = 0;
  for (size_t i = 0; i < metin.size();) {
    const char32_t kod = utf8Sonraki(metin, i);
    if (FT_Load_Char(ic_->yuz, kod, FT_LOAD_DEFAULT) != 0) continue;
    toplam += ic_->yuz->glyph->advance.x;
  }
  // Summed in 1/64 pixel and cut to whole pixels once, so rounding does not build up per glyph.
  return static_cast<int>(toplam >> 6);
}

void YaziTipi::ciz(PikselTamponu& hedef, std::string_view metin, int x, int y, uint32_t renk,
                   const Dikdortgen& klip) const {
  if (!ic_->yuz) return;
  // The clip is narrowed to the buffer; this keeps the pixel index below in range. Right and
  // bottom are exclusive.
  const int sol = std::max(0, klip.sol), ust = std::max(0, klip.ust);
  const int sag = std::min(hedef.genislik, klip.sag), alt = std::min(hedef.yukseklik, klip.alt);
  // y is the top of the line; glyphs hang from the baseline.
  const int taban = y + yukselis();
  long kalem = static_cast<long>(x) << 6;
  const int rr = (renk >> 16) & 0xFF, rg = (renk >> 8) & 0xFF, rb = renk & 0xFF;
  for (size_t i = 0; i < metin.size();) {
    const char32_t kod = utf8Sonraki(metin, i);
    if (FT_Load_Char(ic_->yuz, kod, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot g = ic_->yuz->glyph;
    const FT_Bitmap& bm = g->bitmap;
    const int gx = static_cast<int>(kalem >> 6) + g->bitmap_left;
    const int gy = taban - g->bitmap_top;
    for (unsigned r = 0; r < bm.rows; ++r) {
      const int py = gy + static_cast<int>(r);
      if (py < ust || py >= alt) continue;
      for (unsigned c = 0; c < bm.width; ++c) {
        const int px = gx + static_cast<int>(c);
        if (px < sol || px >= sag) continue;
        const int a = bm.buffer[r * static_cast<unsigned>(bm.pitch) + c];
        if (a == 0) continue;
        uint32_t& p = hedef.pikseller[py * hedef.genislik + px];
        const int pr = (p >> 16) & 0xFF, pg = (p >> 8) & 0xFF, pb = p & 0xFF;
        // Coverage a mixes from old to new colour: 0 towards 255 at a = 128 gives 128.
        const int nr = pr + (rr - pr) * a / 255, ng = pg + (rg - pg) * a / 255, nb = pb + (rb - pb) * a / 255;
        p = static_cast<uint32_t>((nr << 16) | (ng << 8) | nb);
      }
    }
    kalem += g->advance.x;
  }
}

}  // namespace zerka

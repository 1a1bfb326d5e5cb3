#pragma once
// The text a window shows as a person reads it: the glyphs its draw lists hold, read back through
// the font atlas (each glyph's top-left texture corner names it), kept only where the whole glyph
// lies inside its draw command's clip rectangle, and set out in lines from top to bottom, words
// apart where the pen skipped more than a space's worth.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zerka::dokum_test {

inline void utf8Ekle(std::string& s, unsigned c) {
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += char(0xE0 | (c >> 12));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  } else {
    s += char(0xF0 | (c >> 18));
    s += char(0x80 | ((c >> 12) & 0x3F));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
}

// A line of text as drawn: its pen's top on the screen, its glyphs, and whether a glyph of it runs
// past its clip rectangle's left or right side or lies wholly past its right side (drawn cut at
// the window's edge).
struct CizilenSatir {
  float y = 0.0f;
  std::string metin;
  bool kesik = false;
};

// The lines of text drawn in the window `w` and every window rooted in it (its child windows), with
// their places. A glyph cut at the top or bottom of its clip rectangle (a window scrolled part of the
// way past it) is left out; one cut at a side marks its line.
inline std::vector<CizilenSatir> cizilenSatirlarKonumlu(const ImGuiWindow* w) {
  std::map<std::pair<float, float>, const ImFontGlyph*> glifler;
  const ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  if (atlas->Builder)
    for (int i = 0; i < atlas->Builder->BakedPool.Size; ++i) {
      const ImFontBaked& b = atlas->Builder->BakedPool[i];
      for (const ImFontGlyph& g : b.Glyphs)
        if (g.Visible) glifler[{g.U0, g.V0}] = &g;
    }
  struct Glif {
    float x, y;  // pen position on the line
    const ImFontGlyph* g;
    bool kesik;
  };
  std::vector<Glif> hepsi;
  for (const ImGuiWindow* p : ImGui::GetCurrentContext()->Windows) {
    if (!p->Active || (p != w && p->RootWindow != w)) continue;
    const ImDrawList* dl = p->DrawList;
    for (const ImDrawCmd& c : dl->CmdBuffer) {
      std::vector<unsigned> gorulen;
      for (unsigned i = 0; i < c.ElemCount; ++i) {
        const unsigned v = c.VtxOffset + dl->IdxBuffer[int(c.IdxOffset + i)];
        const ImDrawVert& k = dl->VtxBuffer[int(v)];
        auto it = glifler.find({k.uv.x, k.uv.y});
        if (it == glifler.end() || std::find(gorulen.begin(), gorulen.end(), v) != gorulen.end()) continue;
        gorulen.push_back(v);
        const ImFontGlyph* g = it->second;
        const float x1 = k.pos.x + (g->X1 - g->X0), y1 = k.pos.y + (g->Y1 - g->Y0);
        if (k.pos.y < c.ClipRect.y - 0.5f || y1 > c.ClipRect.w + 0.5f) continue;
        const bool icinde = k.pos.x >= c.ClipRect.x - 0.5f && x1 <= c.ClipRect.z + 0.5f;
        // Wholly beyond the left side: a line scrolled sideways, not a cut glyph. Wholly beyond the
        // right side: text laid out past the edge (a label after a field too wide for the row), cut.
        if (!icinde && x1 <= c.ClipRect.x) continue;
        hepsi.push_back({k.pos.x - g->X0, k.pos.y - g->Y0, g, !icinde});
      }
    }
  }
  std::stable_sort(hepsi.begin(), hepsi.end(), [](const Glif& a, const Glif& b) {
    return std::lround(a.y) != std::lround(b.y) ? a.y < b.y : a.x < b.x;
  });
  std::vector<CizilenSatir> satirlar;
  const float bosluk = 0.2f * ImGui::GetFontSize();
  long y = 0;
  float kalem = 0.0f;
  for (size_t i = 0; i < hepsi.size(); ++i) {
    const Glif& a = hepsi[i];
    if (i == 0 || std::lround(a.y) != y) {
      satirlar.push_back({a.y, {}, false});
      y = std::lround(a.y);
    } else if (a.x - kalem > bosluk) {
      satirlar.back().metin += ' ';
    }
    if (a.kesik) {
      satirlar.back().kesik = true;
    } else {
      utf8Ekle(satirlar.back().metin, a.g->Codepoint);
    }
    kalem = a.x + a.g->AdvanceX;
  }
  return satirlar;
}

// The lines of text drawn wholly in the window `w` and every window rooted in it, top to bottom.
inline std::vector<std::string> cizilenSatirlar(const ImGuiWindow* w) {
  std::vector<std::string> satirlar;
  for (CizilenSatir& s : cizilenSatirlarKonumlu(w))
    if (!s.metin.empty()) satirlar.push_back(std::move(s.metin));
  return satirlar;
}

}  // namespace zerka::dokum_test

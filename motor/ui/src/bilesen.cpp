/*
 * Provides themed immediate-mode widgets, such as buttons, a switch, a progress bar, badges and
 * numeric inputs, along with decorative drawing helpers. The interactive ones share a pattern:
 * submit an ImGui item for layout and input, read its id and rectangle, ease the hover or press
 * amounts stored under that id, then paint over the rectangle with the active theme. Because the
 * last item's data is read back, no other item may be submitted between those steps. Gradients are
 * made by filling a shape first and then recolouring its vertices.
 */
#include "zerka/ui/bilesen.h"

#include <imgui_internal.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "zerka/ui/anim.h"
#include "zerka/ui/efekt.h"
#include "zerka/ui/tema.h"

namespace zerka::ui {
namespace {

const ImVec4 kBeyaz(1, 1, 1, 1);
const ImVec4 kSiyah(0, 0, 0, 1);

// Replaces the alpha and keeps the colour.
ImVec4 alfali(ImVec4 r, float a) { return ImVec4(r.x, r.y, r.z, a); }

// Horizontal shading of the vertices from `ilk` to the end.
void yatayGecis(ImDrawList* dl, int ilk, float x0, float x1, float y, ImU32 sol, ImU32 sag) {
  // Only the colour channels change, so the opacity of the fill and its soft edges survive. It
  // reaches to the current end of the buffer, so it has to run right after the fill, before
  // anything else is drawn.
  ImGui::ShadeVertsLinearColorGradientKeepAlpha(dl, ilk, dl->VtxBuffer.Size, ImVec2(x0, y), ImVec2(x1, y), sol, sag);
}

}  // namespace

// Points at the first "##", or at the end of the text; what follows serves only as part of the ID.
const char* etiketSonu(const char* etiket) { return ImGui::FindRenderedTextEnd(etiket); }

// Makes an ID for widgets that have no label, from their place in the window's content. Adding the
// scroll keeps it the same while scrolling, but a widget that moves in the layout gets a new ID
// and its animation starts again. tuz separates several uses at one position.
ImGuiID konumKimligi(ImVec2 konum, int tuz) {
  const ImGuiWindow* w = ImGui::GetCurrentWindowRead();
  const int32_t x = static_cast<int32_t>(konum.x - w->Pos.x + w->Scroll.x);
  const int32_t y = static_cast<int32_t>(konum.y - w->Pos.y + w->Scroll.y);
  // Unsigned arithmetic wraps on overflow, which signed arithmetic may not do. Position (10, 100)
  // with tuz 0 gives 10 * 8191 + 100 = 82010, and with tuz 1 it gives 213081.
  const int32_t n = static_cast<int32_t>(static_cast<uint32_t>(x) * 8191u + static_cast<uint32_t>(y) +
                                         static_cast<uint32_t>(tuz) * 131071u);
  return ImGui::GetID(reinterpret_cast<void*>(static_cast<intptr_t>(n)));
}

// Returns true in the frame of the click. The label is also the ID, so equal captions in one scope
// need different "##" endings. A size of zero or less on either axis is fitted to the text.
bool buton(const char* etiket, ImVec2 boyut, int tur) {
  ImGuiWindow* pencere = ImGui::GetCurrentWindow();
  // Nothing would be visible, for example in a collapsed window, so measuring and drawing are
  // skipped.
  if (pencere->SkipItems) return false;
  const ImGuiStyle& st = ImGui::GetStyle();
  const char* son = etiketSonu(etiket);
  const ImVec2 yazi = ImGui::CalcTextSize(etiket, son);
  if (boyut.x <= 0) boyut.x = yazi.x + 2 * st.FramePadding.x + 14;
  if (boyut.y <= 0) boyut.y = yazi.y + 2 * st.FramePadding.y + 4;
  const bool basildi = ImGui::InvisibleButton(etiket, boyut);
  const ImGuiID id = ImGui::GetItemID();
  const float h = animYaklas(id, ImGui::IsItemHovered() ? 1.0f : 0.0f, 14.0f);
  // The press has its own animation slot at id + 1, next to the hover at id.
  const float p = animYay(id + 1, ImGui::IsItemActive() ? 1.0f : 0.0f, 220.0f, 18.0f);

  const Tema& t = aktifTema();
  ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  // Only the painted rectangle shrinks, by 1.5 pixels per side at full press; the clickable area
  // stays the same. The shrink is symmetric, so the centred caption does not move.
  a.x += 1.5f * p;
  a.y += 1.5f * p;
  b.x -= 1.5f * p;
  b.y -= 1.5f * p;
  ImVec4 f, e;
  switch (tur) {
    case Birincil:
      f = renkKaristir(t.cerceve, t.vurgu, 0.35f + 0.35f * h);
      e = t.vurgu;
      break;
    case Ikincil:
      f = renkKaristir(t.cerceve, t.vurgu2, 0.30f + 0.35f * h);
      e = t.vurgu2;
      break;
    case Hayalet:
      // At rest the fill is mostly transparent, and it becomes more solid under the pointer.
      f = alfali(renkKaristir(t.cerceve, t.vurgu, 0.10f * h), 0.35f + 0.5f * h);
      e = t.vurgu;
      break;
    case Tehlike:
      f = renkKaristir(t.cerceve, t.hata, 0.35f + 0.40f * h);
      e = t.hata;
      break;
    // An unknown kind gets no fill, only the outline, glow and caption.
    default:
      f = ImVec4(0, 0, 0, 0);
      e = t.vurgu;
      break;
  }
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const float R = t.yuvarlaklik;
  parlamaCiz(dl, a, b, e, R, h * (0.7f + 0.3f * p));
  // Remembers where the fill's vertices begin, so that the gradient leaves the glow drawn earlier
  // alone.
  const int ilk = dl->VtxBuffer.Size;
  dl->AddRectFilled(a, b, renkAlfa(f, 1.0f), R);
  // Mixing with opaque white or black could change the alpha, so f's own alpha is put back.
  dikeyGecis(dl, ilk, a, b, renkAlfa(alfali(renkKaristir(f, kBeyaz, 0.10f), f.w), 1.0f),
             renkAlfa(alfali(renkKaristir(f, kSiyah, 0.18f), f.w), 1.0f));
  dl->AddRect(a, b, renkAlfa(e, 0.25f + 0.6f * h), R, 0, 1.0f);
  const ImVec4 yaziRengi = tur == Hayalet ? renkKaristir(t.metinSoluk, t.metin, h) : t.metin;
  dl->AddText(ImVec2((a.x + b.x - yazi.x) * 0.5f, (a.y + b.y - yazi.y) * 0.5f), renkAlfa(yaziRengi, 1.0f), etiket, son);
  return basildi;
}

// A square button whose glyph is also its ID. The whole string is drawn, so a "##" ending would
// show; two buttons with the same glyph need separate PushID scopes.
bool ikonButon(const char* glif, const char* ipucu, bool aktif) {
  const float kenar = ImGui::GetFrameHeight() + 6.0f;
  const bool basildi = ImGui::InvisibleButton(glif, ImVec2(kenar, kenar));
  const ImGuiID id = ImGui::GetItemID();
  const bool uzerinde = ImGui::IsItemHovered();
  const float h = animYaklas(id, uzerinde || ImGui::IsItemActive() ? 1.0f : 0.0f, 14.0f);
  const Tema& t = aktifTema();
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  if (aktif) parlamaCiz(dl, a, b, t.vurgu, t.yuvarlaklik, 0.8f);
  // While aktif is set the fill no longer depends on hovering; only the outline still reacts.
  dl->AddRectFilled(a, b, renkAlfa(renkKaristir(t.cerceve, t.vurgu, aktif ? 0.45f : 0.25f * h), 1.0f), t.yuvarlaklik);
  dl->AddRect(a, b, renkAlfa(t.vurgu, 0.15f + 0.6f * h), t.yuvarlaklik, 0, 1.0f);
  const ImVec2 yazi = ImGui::CalcTextSize(glif);
  const ImVec4 renk = aktif ? t.vurgu : renkKaristir(t.metinSoluk, t.metin, h);
  dl->AddText(ImVec2((a.x + b.x - yazi.x) * 0.5f, (a.y + b.y - yazi.y) * 0.5f), renkAlfa(renk, 1.0f), glif);
  if (ipucu != nullptr && uzerinde) ImGui::SetTooltip("%s", ipucu);
  return basildi;
}

// aktif changes the style but not the caption, so the ID and its animation carry over when picking
// starts or ends. Captions beyond 127 bytes are cut, prefix included.
bool sahnedenSecButonu(const char* etiket, bool aktif) {
  char metin[128];
  std::snprintf(metin, sizeof(metin), "🎯 %s", etiket);
  return buton(metin, ImVec2(0, 0), aktif ? Birincil : Hayalet);
}

// Flips *deger on a click and returns true in that frame. The inner button's ID is fixed, so the
// label pushed around it is what tells switches apart.
bool anahtar(const char* etiket, bool* deger) {
  const float h = 0.85f * ImGui::GetFrameHeight();
  const ImVec2 boyut(1.9f * h, h);
  ImGui::PushID(etiket);
  bool tiklandi = ImGui::InvisibleButton("##anahtar", boyut);
  // Done before the animation call, so the knob starts towards the new side in the same frame.
  if (tiklandi) *deger = !*deger;
  const ImGuiID id = ImGui::GetItemID();
  const float t = animYaklas(id, *deger ? 1.0f : 0.0f, 16.0f);
  const float v = animYaklas(id + 1, ImGui::IsItemHovered() ? 1.0f : 0.0f, 14.0f);
  const float r = h * 0.5f;
  const Tema& tm = aktifTema();
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled(a, b, renkAlfa(renkKaristir(renkKaristir(tm.cerceve, tm.metinSoluk, 0.15f), tm.vurgu, 0.75f * t), 1.0f), r);
  dl->AddRect(a, b, renkAlfa(tm.vurgu, 0.15f + 0.45f * (v + t) * 0.5f), r, 0, 1.0f);
  // The knob travels the width minus the height: with h = 20 the track is 38 wide and the centre
  // moves from 10 to 28, leaving a radius of 10 at both ends.
  const ImVec2 m(a.x + r + (boyut.x - h) * t, (a.y + b.y) * 0.5f);
  if (t > 0.05f) {
    // Two faint rings, the outer at half the strength of the inner, suggest a glow that grows as
    // the switch turns on.
    for (int i = 1; i <= 2; ++i) {
      dl->AddCircle(m, r - 2.0f + 2.0f * i, renkAlfa(tm.vurgu, 0.2f * t / i * tm.parlama), 0, 1.0f);
    }
  }
  dl->AddCircleFilled(m, r - 2.5f, renkAlfa(renkKaristir(tm.metin, tm.vurgu, 0.25f * t), 1.0f));
  // The label is a separate item, so after the call ImGui's last item is the text, or the switch
  // itself when the label is empty.
  if (etiket[0] != '\0') {
    ImGui::SameLine();
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(etiket);
  }
  ImGui::PopID();
  return tiklandi;
}

// Draws a bar for a ratio held within 0 to 1. A width of zero or less takes the rest of the row,
// and a null metin leaves the bar without text.
void ilerlemeCubugu(float oran, const char* metin, float genislik) {
  if (oran < 0.0f) oran = 0.0f;
  if (genislik <= 0.0f) genislik = ImGui::GetContentRegionAvail().x;
  const float yukseklik = 0.75f * ImGui::GetFrameHeight();
  const float r = yukseklik * 0.5f;
  // Read before the Dummy, which advances the cursor.
  const ImVec2 P = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(genislik, yukseklik));
  // The bar has no label, so its easing is stored under its position.
  const float v = animYaklas(konumKimligi(P, 0), std::fmin(oran, 1.0f), 10.0f);
  const Tema& t = aktifTema();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 son(P.x + genislik, P.y + yukseklik);
  dl->AddRectFilled(P, son, renkAlfa(t.cerceve, 1.0f), r);
  if (v > 0.005f) {
    const float fx = P.x + genislik * v;
    const int ilk = dl->VtxBuffer.Size;
    dl->AddRectFilled(P, ImVec2(fx, son.y), renkAlfa(t.vurgu, 1.0f), r);
    yatayGecis(dl, ilk, P.x, fx, P.y, renkAlfa(t.vurgu, 1.0f), renkAlfa(t.vurgu2, 1.0f));
    // s runs from -0.15 to 1.15 in about 2.2 seconds; the part outside 0 to 1 is a pause between
    // sweeps of light.
    const float s = std::fmod(animZaman() * 0.6f, 1.3f) - 0.15f;
    // Scaled by v so that the light crosses only the filled part: at half of a 200-pixel bar, s =
    // 0.5 puts it at 50 pixels.
    const float sx = P.x + genislik * s * v;
    if (P.x < sx && sx < fx) {
      // The strip is 36 pixels wide, so near the ends it would spill over the filled part without
      // the clip.
      dl->PushClipRect(P, ImVec2(fx, son.y), true);
      dl->AddRectFilled(ImVec2(sx - 18, P.y), ImVec2(sx + 18, son.y), renkAlfa(kBeyaz, 0.3f));
      dl->AddRectFilled(ImVec2(sx - 3, P.y), ImVec2(sx + 3, son.y), renkAlfa(kBeyaz, 0.25f));
      dl->PopClipRect();
    }
    parlamaCiz(dl, P, ImVec2(fx, son.y), t.vurgu, r, 0.35f);
  }
  dl->AddRect(P, son, renkAlfa(t.vurgu, 0.2f), r, 0, 1.0f);
  if (metin != nullptr) {
    const ImVec2 y = ImGui::CalcTextSize(metin);
    dl->AddText(ImVec2(P.x + (genislik - y.x) * 0.5f, P.y + (yukseklik - y.y) * 0.5f), renkAlfa(t.metin, 1.0f), metin);
  }
}

void rozet(const char* metin, const ImVec4& renk) {
  const ImVec2 y = ImGui::CalcTextSize(metin);
  // The extra 14 by 5 pixels is twice the text offset used below, which centres the text in the
  // pill.
  const ImVec2 boyut(y.x + 14, y.y + 5);
  const ImVec2 a = ImGui::GetCursorScreenPos();
  ImGui::Dummy(boyut);
  const ImVec2 b(a.x + boyut.x, a.y + boyut.y);
  const float r = boyut.y * 0.5f;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled(a, b, renkAlfa(renk, 0.18f), r);
  dl->AddRect(a, b, renkAlfa(renk, 0.65f), r, 0, 1.0f);
  dl->AddText(ImVec2(a.x + 7, a.y + 2.5f), renkAlfa(renk, 1.0f), metin);
}

// Running and error states pulse and have a halo, the error faster; a warning is steady, and other
// values give a plain muted dot.
void durumNoktasi(int tur, float yaricap) {
  const Tema& t = aktifTema();
  ImVec4 renk = t.metinSoluk;
  float p = 0.0f;
  bool hale = false;
  switch (tur) {
    case DurumCalisiyor:
      renk = t.basari;
      p = animNabiz(1.2f, 0.0f);
      hale = true;
      break;
    case DurumUyari:
      renk = t.uyari;
      break;
    case DurumHata:
      renk = t.hata;
      p = animNabiz(2.5f, 0.0f);
      hale = true;
      break;
    default:
      break;
  }
  const ImVec2 imlec = ImGui::GetCursorScreenPos();
  const ImVec2 m(imlec.x + yaricap + 2, imlec.y + ImGui::GetFrameHeight() * 0.5f);
  // Takes a full frame height so that the dot lines up with framed widgets on the same row.
  ImGui::Dummy(ImVec2(2 * yaricap + 4, ImGui::GetFrameHeight()));
  ImDrawList* dl = ImGui::GetWindowDrawList();
  if (hale) dl->AddCircleFilled(m, yaricap + 3 + 2 * p, renkAlfa(renk, 0.18f + 0.15f * p));
  dl->AddCircleFilled(m, yaricap, renkAlfa(renk, 0.85f + 0.15f * p));
  dl->AddCircleFilled(ImVec2(m.x - 0.3f * yaricap, m.y - 0.3f * yaricap), 0.35f * yaricap, renkAlfa(kBeyaz, 0.5f));
}

// Draws a title with an optional icon and an animated underline; a null or empty icon is left out.
void bolumBasligi(const char* ikon, const char* baslik) {
  const Tema& t = aktifTema();
  ImGui::Spacing();
  const bool ikonVar = ikon != nullptr && ikon[0] != '\0';
  float ikonGenislik = 0.0f;
  if (ikonVar) {
    ImGui::TextColored(t.vurgu, "%s", ikon);
    ikonGenislik = ImGui::GetItemRectSize().x;
    ImGui::SameLine(0.0f, 6.0f);
  }
  ImGui::TextUnformatted(baslik);
  const ImVec2 bmin = ImGui::GetItemRectMin(), bmax = ImGui::GetItemRectMax();
  const float L = ImGui::GetContentRegionAvail().x + (bmax.x - bmin.x);
  const float y = bmax.y + 3.0f;
  // Moves the underline's start back under the icon; the 6 matches the spacing given to SameLine.
  const float x0 = ikonVar ? bmin.x - ikonGenislik - 6.0f : bmin.x;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const int ilk = dl->VtxBuffer.Size;
  dl->AddRectFilled(ImVec2(x0, y), ImVec2(x0 + L, y + 2), renkAlfa(t.vurgu, 0.7f));
  yatayGecis(dl, ilk, x0, x0 + L, y, renkAlfa(t.vurgu, 1.0f), renkAlfa(t.vurgu2, 1.0f));
  // One cycle takes 4 seconds: the light crosses in about 2.9 and then rests. It is drawn after
  // the gradient, which would otherwise recolour it.
  const float s = std::fmod(animZaman() * 0.35f, 1.4f);
  if (s < 1.0f) {
    const float sx = x0 + L * s;
    dl->AddRectFilled(ImVec2(sx - 24, y), ImVec2(sx + 24, y + 2), renkAlfa(kBeyaz, 0.55f));
    dl->AddRectFilled(ImVec2(sx - 3, y - 1), ImVec2(sx + 3, y + 3), renkAlfa(kBeyaz, 0.35f));
  }
  // The underline was painted without taking layout space, so this reserves room for it.
  ImGui::Dummy(ImVec2(1, 6));
}

void ayiriciCizgi() {
  const Tema& t = aktifTema();
  const ImVec2 P = ImGui::GetCursorScreenPos();
  const float w = ImGui::GetContentRegionAvail().x;
  ImGui::Dummy(ImVec2(w, 7));
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const int ilk = dl->VtxBuffer.Size;
  dl->AddRectFilled(ImVec2(P.x, P.y + 3), ImVec2(P.x + w, P.y + 4.5f), renkAlfa(t.vurgu, 0.55f));
  yatayGecis(dl, ilk, P.x, P.x + w, P.y, renkAlfa(t.vurgu, 1.0f), renkAlfa(t.vurgu2, 1.0f));
}

// Edits three floats side by side and returns true if one of them changed. A label that starts
// with '#' is not shown but still separates the IDs.
bool vektorGirdisi(const char* etiket, float v[3], float hiz, const char* bicim) {
  static const ImVec4 kEksen[3] = {{0.95f, 0.30f, 0.30f, 1}, {0.30f, 0.85f, 0.35f, 1}, {0.30f, 0.55f, 1.00f, 1}};
  static const char* const kKimlik[3] = {"##x", "##y", "##z"};
  const Tema& t = aktifTema();
  ImGui::PushID(etiket);
  if (etiket[0] != '\0' && etiket[0] != '#') {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(etiket);
    ImGui::SameLine();
  }
  const float ic = ImGui::GetStyle().ItemInnerSpacing.x;
  // Computed after the label, so the fields share what remains of the row: 300 pixels with a
  // spacing of 4 give about 97.3 each.
  const float w = (ImGui::GetContentRegionAvail().x - 2 * ic) / 3.0f;
  bool degisti = false;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) ImGui::SameLine(0.0f, ic);
    ImGui::SetNextItemWidth(w);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, renkKaristir(t.cerceve, kEksen[i], 0.08f));
    // Equal limits of 0 mean no limits in ImGui. The |= still runs DragFloat for the later fields
    // once one has changed.
    degisti |= ImGui::DragFloat(kKimlik[i], &v[i], hiz, 0.0f, 0.0f, bicim);
    ImGui::PopStyleColor();
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(a.x, a.y + 2), ImVec2(a.x + 3, b.y - 2), renkAlfa(kEksen[i], 0.9f),
                                              1.5f);
  }
  ImGui::PopID();
  return degisti;
}

// Shows the unit after the number by building it into the format: "mm" gives "%.3f mm". The unit
// becomes part of a printf format, so a percent sign has to be passed as "%%", and 26 bytes is the
// most that fits.
bool birimliDeger(const char* etiket, float* v, const char* birim, float hiz, float genislik) {
  char bicim[32];
  std::snprintf(bicim, sizeof(bicim), "%%.3f %s", birim);
  if (genislik > 0.0f) ImGui::SetNextItemWidth(genislik);
  return ImGui::DragFloat(etiket, v, hiz, 0.0f, 0.0f, bicim);
}

// Marks the four corners of a rectangle with L-shaped brackets whose arms are L long.
void hudKoseleriCiz(ImDrawList* dl, ImVec2 min, ImVec2 max, float L, float kalinlik) {
  const Tema& t = aktifTema();
  const ImU32 dolu = renkAlfa(t.vurgu, 0.85f);
  const ImU32 parilti = renkAlfa(t.vurgu, 0.2f * t.parlama);
  const ImVec2 koseler[4] = {min, ImVec2(max.x, min.y), max, ImVec2(min.x, max.y)};
  // Signs that point each corner's arms inwards, in the same order as koseler: the top right has
  // {-1, 1}, so its arms go left and down.
  const float yonler[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  for (int i = 0; i < 4; ++i) {
    const ImVec2 C = koseler[i];
    const ImVec2 yatay(C.x + L * yonler[i][0], C.y), dikey(C.x, C.y + L * yonler[i][1]);
    // The wide, faint strokes go first so that the solid ones lie on top of them.
    dl->AddLine(C, yatay, parilti, kalinlik + 3);
    dl->AddLine(C, dikey, parilti, kalinlik + 3);
    dl->AddLine(C, yatay, dolu, kalinlik);
    dl->AddLine(C, dikey, dolu, kalinlik);
  }
}

// Writes text along a circle, centred on angle aci. With yon true it runs clockwise with its tops
// outwards, upright at the top of the circle; with false it runs the other way, upright at the
// bottom. R is where the top edge of the text line lies, so the text sits inside the circle in the
// first case and outside it in the second.
void yayMetniCiz(ImDrawList* dl, ImVec2 merkez, float R, float aci, const char* metin, ImU32 renk, bool yon,
                 float boyut) {
  // R divides the arc lengths below, so tiny radii are refused along with empty text and fully
  // transparent colours.
  if (metin == nullptr || metin[0] == '\0' || ((renk >> IM_COL32_A_SHIFT) & 0xFF) == 0 || R < 1.0f) return;
  ImFont* font = ImGui::GetFont();
  if (boyut <= 0.0f) boyut = ImGui::GetFontSize();
  ImFontBaked* pisirilmis = font->GetFontBaked(boyut);
  if (pisirilmis == nullptr) return;
  // The baked size can differ from the requested one, so glyph measures are scaled by the ratio.
  const float olcek = boyut / pisirilmis->Size;

  const ImFontGlyph* glifler[64];
  float ilerleme[64];
  int n = 0;
  float W = 0.0f;
  const char* s = metin;
  const char* son = metin + std::strlen(metin);
  // Measures before drawing, because the starting angle needs the total width. Text after the 64th
  // glyph is dropped.
  while (s < son && n < 64) {
    unsigned int c = 0;
    const int adim = ImTextCharFromUtf8(&c, s, son);
    if (adim == 0 || c == 0) break;
    s += adim;
    const ImFontGlyph* g = pisirilmis->FindGlyphNoFallback(static_cast<ImWchar>(c));
    if (g == nullptr) g = pisirilmis->FindGlyph(font->FallbackChar);
    // A character without even a fallback glyph is skipped and takes no width.
    if (g == nullptr) continue;
    glifler[n] = g;
    ilerleme[n] = g->AdvanceX * olcek;
    W += ilerleme[n];
    ++n;
  }
  if (n == 0) return;
  const float d = yon ? 1.0f : -1.0f;
  // Arc length divided by radius is an angle: a text 60 wide on R = 100 starts 0.3 radians before
  // aci.
  float teta = aci - d * (W * 0.5f) / R;
  dl->PushTexture(font->ContainerAtlas->TexRef);
  // Reserves exactly what the loop writes, 4 vertices and 6 indices per quad, so each counted
  // glyph must emit one quad. The font texture has to be pushed first so that the quads use it.
  dl->PrimReserve(n * 6, n * 4);
  for (int i = 0; i < n; ++i) {
    const ImFontGlyph* g = glifler[i];
    const float a = ilerleme[i];
    const float phi = teta + d * (a * 0.5f) / R;
    const ImVec2 P(merkez.x + R * std::cos(phi), merkez.y + R * std::sin(phi));
    // T follows the reading direction and N points to the top of the letters; both turn round with
    // d.
    const ImVec2 T(d * -std::sin(phi), d * std::cos(phi));
    const ImVec2 N(d * std::cos(phi), d * std::sin(phi));
    // Shifted by half the advance, because P is the middle of the glyph's share of the arc.
    const float x0 = g->X0 * olcek - a * 0.5f, x1 = g->X1 * olcek - a * 0.5f;
    const float y0 = -g->Y0 * olcek, y1 = -g->Y1 * olcek;
    auto nokta = [&](float x, float y) { return ImVec2(P.x + T.x * x + N.x * y, P.y + T.y * x + N.y * y); };
    dl->PrimQuadUV(nokta(x0, y0), nokta(x1, y0), nokta(x1, y1), nokta(x0, y1), ImVec2(g->U0, g->V0),
                   ImVec2(g->U1, g->V0), ImVec2(g->U1, g->V1), ImVec2(g->U0, g->V1), renk);
    teta += d * a / R;
  }
  dl->PopTexture();
}

// Draws the brand name in a pill, with a colour wave running through its letters. olcek multiplies
// the current font size.
void markaYazisi(float olcek) {
  const Tema& t = aktifTema();
  ImGui::PushFont(nullptr, ImGui::GetFontSize() * olcek);
  const char* metin = "Zerkon";
  const ImVec2 y = ImGui::CalcTextSize(metin);
  const ImVec2 P = ImGui::GetCursorScreenPos();
  const ImVec2 boyut(y.x + 18, y.y + 8);
  ImGui::Dummy(boyut);
  const float r = boyut.y * 0.5f;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 b(P.x + boyut.x, P.y + boyut.y);
  dl->AddRectFilled(P, b, renkAlfa(t.panel, 0.9f), r);
  dl->AddRect(P, b, renkAlfa(t.vurgu, 0.5f), r, 0, 1.2f);
  float x = P.x + 9;
  const float ust = P.y + 4;
  // Goes byte by byte, which is correct only while the text is plain ASCII.
  for (int i = 0; metin[i] != '\0'; ++i) {
    // The 0.7 offset per letter makes the blend travel along the word; one cycle takes about 3.1
    // seconds.
    const float w = 0.5f + 0.5f * std::sin(2.0f * animZaman() + 0.7f * i);
    const ImVec4 c = renkKaristir(t.vurgu, t.vurgu2, w);
    // A faint copy half a pixel off thickens the letter slightly.
    dl->AddText(ImVec2(x + 0.5f, ust + 0.5f), renkAlfa(c, 0.35f), metin + i, metin + i + 1);
    dl->AddText(ImVec2(x, ust), renkAlfa(c, 1.0f), metin + i, metin + i + 1);
    x += ImGui::CalcTextSize(metin + i, metin + i + 1).x;
  }
  // Comes last because the letter widths in the loop are measured at the enlarged size.
  ImGui::PopFont();
}

}  // namespace zerka::ui

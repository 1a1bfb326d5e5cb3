/*
 * Small immediate-mode display widgets for ImGui: an arc gauge, breadcrumbs, a folding section, a
 * splitter, chip input, a spinner, an empty-state panel, a pin button and ring drawing helpers.
 * The widgets mostly reserve their room with Dummy or InvisibleButton and then paint over it with
 * the window's draw list in the active theme's colours. Values belong to the caller and are
 * changed through pointers, while smooth transitions come from animYaklas, keyed by an id.
 * katlanirBaslat and katlanirBitir form a pair that shares the ImGui ID stack and indent.
 */
#include "zerka/ui/gosterim.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "zerka/ui/anim.h"
#include "zerka/ui/bilesen.h"
#include "zerka/ui/imgui_uyum.h"
#include "zerka/ui/tema.h"

namespace zerka::ui {

// Uses 24 segments per radian and at least 6: a quarter turn of 1.5708 gives 37, while 0.1 would
// give 2 and is raised to 6. A reversed range also ends at 6.
int halkaParcaSayisi(float bas, float son) { return std::max(6, static_cast<int>((son - bas) * 24.0f)); }

// Maps deger to 0..1 and clamps it, so 50 in 0..200 gives 0.25. An empty or reversed range gives
// 0, which also avoids dividing by zero.
float gostergeOrani(float deger, float enAz, float enCok) {
  return enAz < enCok ? std::clamp((deger - enAz) / (enCok - enAz), 0.0f, 1.0f) : 0.0f;
}

void yayGosterge(const char* etiket, float deger, float enAz, float enCok, const char* birim, float boyut) {
  const Tema& t = aktifTema();
  const ImVec2 p = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(boyut, boyut));
  const ImVec2 c(p.x + boyut * 0.5f, p.y + boyut * 0.5f);
  const float r = 0.42f * boyut;
  // Only the arc is eased towards its target; the number printed in the middle is the raw value
  // and changes at once, even beyond the limits.
  const float s = animYaklas(konumKimligi(p, 7), gostergeOrani(deger, enAz, enCok), 10.0f);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  // The track covers 4.6 radians and leaves its gap at the bottom, since y grows downwards. A
  // ratio of 0.5 ends at 2.35 + 2.3 = 4.65, almost straight up.
  dl->PathArcTo(c, r, 2.35f, 6.95f, 48);
  dl->PathStroke(renkAlfa(t.cerceve, 1.0f), 0, 7.0f);
  // Near zero the filled part is skipped, otherwise its round tip would show at the start of an
  // empty gauge.
  if (s > 0.002f) {
    // Up to 0.66 the colour moves from basari towards vurgu; above that the target is hata.
    const ImVec4 k = renkKaristir(t.basari, s > 0.66f ? t.hata : t.vurgu, s);
    const float son = 2.35f + 4.6f * s;
    dl->PathArcTo(c, r, 2.35f, son, 48);
    dl->PathStroke(renkAlfa(k, 1.0f), 0, 7.0f);
    const ImVec2 uc(c.x + r * std::cos(son), c.y + r * std::sin(son));
    dl->AddCircleFilled(uc, 5.0f, renkAlfa(k, 1.0f));
    dl->AddCircleFilled(uc, 8.0f, renkAlfa(k, 0.25f * t.parlama));
  }
  char metin[48];
  if (birim != nullptr) {
    std::snprintf(metin, sizeof(metin), "%.0f%s", deger, birim);
  } else {
    std::snprintf(metin, sizeof(metin), "%.0f", deger);
  }
  const float fs = ImGui::GetFontSize() * 1.4f;
  const ImVec2 y = ImGui::GetFont()->CalcTextSizeA(fs, FLT_MAX, 0.0f, metin);
  dl->AddText(ImGui::GetFont(), fs, ImVec2(c.x - y.x * 0.5f, c.y - y.y * 0.5f), renkAlfa(t.metin, 1.0f), metin);
  if (etiket != nullptr && etiket[0] != '\0') {
    const ImVec2 e = ImGui::CalcTextSize(etiket);
    dl->AddText(ImVec2(c.x - e.x * 0.5f, p.y + boyut - e.y), renkAlfa(t.metinSoluk, 1.0f), etiket);
  }
}

// Returns the index of the part clicked in this frame, or -1. The last part is highlighted and
// gets no underline but can be clicked as well. Parts must not be empty strings, because
// InvisibleButton asserts on a zero width.
int kirintiYolu(const char* const* parcalar, int sayi) {
  const Tema& t = aktifTema();
  int sonuc = -1;
  for (int i = 0; i < sayi; ++i) {
    if (i > 0) {
      ImGui::SameLine(0.0f, 4.0f);
      ImGui::TextColored(t.metinSoluk, "›");
      ImGui::SameLine(0.0f, 4.0f);
    }
    // The index serves as the ID, so two parts with the same text remain separate buttons.
    ImGui::PushID(i);
    if (ImGui::InvisibleButton("##bc", ImGui::CalcTextSize(parcalar[i]))) sonuc = i;
    const bool uzerinde = ImGui::IsItemHovered();
    const bool son = i == sayi - 1;
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->AddText(a, son ? renkAlfa(t.vurgu, 1.0f) : renkAlfa(renkKaristir(t.metinSoluk, t.metin, uzerinde ? 1.0f : 0.0f), 1.0f),
                parcalar[i]);
    if (uzerinde && !son) dl->AddLine(ImVec2(a.x, b.y), b, renkAlfa(t.vurgu, 0.6f), 1.0f);
    ImGui::PopID();
  }
  return sonuc;
}

// Draws the header and flips *acik on a click. When it returns true, two pushed IDs and an indent
// are left open for katlanirBitir to undo; when it returns false everything is already restored
// and katlanirBitir must not be called.
bool katlanirBaslat(const char* baslik, bool* acik) {
  const Tema& t = aktifTema();
  ImGui::PushID(baslik);
  const float W = ImGui::GetContentRegionAvail().x, h = ImGui::GetFrameHeight();
  const ImVec2 p = ImGui::GetCursorScreenPos();
  if (ImGui::InvisibleButton("##bas", ImVec2(std::max(W, 1.0f), h))) *acik = !*acik;
  const ImGuiID id = ImGui::GetItemID();
  const float v = animYaklas(id, ImGui::IsItemHovered() ? 1.0f : 0.0f, 14.0f);
  // A neighbouring id gives the opening animation its own value, apart from the hover one.
  const float o = animYaklas(id + 1, *acik ? 1.0f : 0.0f, 16.0f);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 b(p.x + W, p.y + h);
  dl->AddRectFilled(p, b, renkAlfa(renkKaristir(t.panel, t.vurgu, 0.06f + 0.1f * v), 1.0f), t.yuvarlaklik);
  dl->AddRect(p, b, renkAlfa(t.vurgu, 0.15f + 0.3f * v), t.yuvarlaklik, 0, 1.0f);
  const ImVec2 m(p.x + 12, p.y + h * 0.5f);
  // Turns the arrow by up to 90 degrees: its tip at (4, 0) points right when closed and lands on
  // (0, 4), pointing down, when fully open.
  const float ac = o * 1.5708f, cs = std::cos(ac), sn = std::sin(ac);
  auto don = [&](float x, float y) { return ImVec2(m.x + x * cs - y * sn, m.y + x * sn + y * cs); };
  dl->AddTriangleFilled(don(-3, -4), don(4, 0), don(-3, 4), renkAlfa(renkKaristir(t.metinSoluk, t.vurgu, o), 1.0f));
  dl->AddText(ImVec2(p.x + 26, p.y + (h - ImGui::GetFontSize()) * 0.5f), renkAlfa(t.metin, 1.0f), baslik);
  // Tested after the click was applied, so the body appears in the same frame as the click.
  if (!*acik) {
    ImGui::PopID();
    return false;
  }
  ImGui::SetCursorScreenPos(ImVec2(p.x, p.y + h + 4));
  ImGui::Indent(10.0f);
  ImGui::PushID("##govde");
  return true;
}

void katlanirBitir() {
  // Undoes katlanirBaslat in reverse order: the body ID, the indent, then the title ID.
  ImGui::PopID();
  ImGui::Unindent(10.0f);
  ImGui::PopID();
  ImGui::Spacing();
}

bool bolucuCubuk(const char* id, bool dikey, float* boyut, float enAz, float enCok, float uzunluk) {
  ImGui::PushID(id);
  const ImVec2 p = ImGui::GetCursorScreenPos();
  const ImVec2 bos = ImGui::GetContentRegionAvail();
  // A length of zero or less means the bar fills the free space in its direction.
  const float L = uzunluk > 0.0f ? uzunluk : (dikey ? bos.y : bos.x);
  const ImVec2 cubuk = dikey ? ImVec2(6.0f, std::max(L, 1.0f)) : ImVec2(std::max(L, 1.0f), 6.0f);
  ImGui::InvisibleButton("##split", cubuk);
  const bool uzerinde = ImGui::IsItemHovered(), etkin = ImGui::IsItemActive();
  if (uzerinde || etkin) ImGui::SetMouseCursor(dikey ? ImGuiMouseCursor_ResizeEW : ImGuiMouseCursor_ResizeNS);
  bool degisti = false;
  // The item stays active until the button is released, so a drag goes on even when the mouse
  // leaves the 6 pixel bar.
  if (etkin) {
    const float d = dikey ? ImGui::GetIO().MouseDelta.x : ImGui::GetIO().MouseDelta.y;
    if (d != 0.0f) {
      *boyut = std::min(enCok, std::max(enAz, *boyut + d));
      // Reports mouse movement, not a changed size: at 260 with a limit of 260 a further pull
      // still returns true.
      degisti = true;
    }
  }
  const Tema& t = aktifTema();
  const float v = animYaklas(ImGui::GetItemID(), uzerinde || etkin ? 1.0f : 0.0f, 14.0f);
  const ImVec4 k = renkKaristir(t.kenar, t.vurgu, v);
  const ImVec2 m(p.x + cubuk.x * 0.5f, p.y + cubuk.y * 0.5f);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  for (int i = -1; i <= 1; ++i) {
    const ImVec2 n = dikey ? ImVec2(m.x, m.y + 6.0f * i) : ImVec2(m.x + 6.0f * i, m.y);
    dl->AddCircleFilled(n, 1.6f + v, renkAlfa(k, 0.6f + 0.4f * v));
  }
  ImGui::PopID();
  return degisti;
}

// Returns true if a chip's cross was clicked or a text was entered, with the details in *silinen
// and *eklendi, which are reset on each call. The list and the input buffer are left unchanged, so
// the caller removes, adds and clears.
bool cipGirdisi(const char* id, const char* const* etiketler, int sayi, char* girdi, int girdiBoyu, int* silinen,
                bool* eklendi) {
  const Tema& t = aktifTema();
  ImGui::PushID(id);
  *silinen = -1;
  *eklendi = false;
  bool sonuc = false;
  const float sagKenar = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
  float oncekiSag = 0.0f;
  for (int i = 0; i < sayi; ++i) {
    ImGui::PushID(i);
    const float w = ImGui::CalcTextSize(etiketler[i]).x + 26.0f;
    const float h = ImGui::GetFontSize() + 8.0f;
    // A chip stays on the line only if it fits: with the previous one ending at 200 and the edge
    // at 300, a width of 96 fits and 97 wraps. The first chip never asks for SameLine.
    if (i > 0 && oncekiSag + 4.0f + w <= sagKenar) ImGui::SameLine(0.0f, 4.0f);
    const ImVec2 p = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(w, h));
    oncekiSag = p.x + w;
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 b(p.x + w, p.y + h);
    dl->AddRectFilled(p, b, renkAlfa(renkKaristir(t.cerceve, t.vurgu, 0.18f), 1.0f), h * 0.5f);
    dl->AddRect(p, b, renkAlfa(t.vurgu, 0.5f), h * 0.5f, 0, 1.0f);
    dl->AddText(ImVec2(p.x + 9, p.y + 4), renkAlfa(t.metin, 1.0f), etiketler[i]);
    const ImVec2 c(p.x + w - 11, p.y + h * 0.5f);
    // The clickable area is 14 pixels square, larger than the 6 pixel cross, to make it easier to
    // hit.
    const bool uzerinde = ImGui::IsMouseHoveringRect(ImVec2(c.x - 7, c.y - 7), ImVec2(c.x + 7, c.y + 7));
    const ImU32 carpi = renkAlfa(uzerinde ? t.hata : t.metinSoluk, 1.0f);
    dl->AddLine(ImVec2(c.x - 3, c.y - 3), ImVec2(c.x + 3, c.y + 3), carpi, 1.5f);
    dl->AddLine(ImVec2(c.x - 3, c.y + 3), ImVec2(c.x + 3, c.y - 3), carpi, 1.5f);
    if (uzerinde && ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
      *silinen = i;
      sonuc = true;
    }
    ImGui::PopID();
  }
  ImGui::SetNextItemWidth(140.0f);
  // Only Enter counts as adding, and Enter on an empty field is ignored.
  if (ImGui::InputTextWithHint("##cipGiris", "+ ekle…", girdi, static_cast<size_t>(girdiBoyu),
                               ImGuiInputTextFlags_EnterReturnsTrue) &&
      girdi[0] != '\0') {
    *eklendi = true;
    sonuc = true;
  }
  ImGui::PopID();
  return sonuc;
}

void yuklemeCarki(const char* id, float boyut, float kalinlik) {
  const Tema& t = aktifTema();
  ImGui::PushID(id);
  const ImVec2 p = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(boyut, boyut));
  const ImVec2 c(p.x + boyut * 0.5f, p.y + boyut * 0.5f);
  const float r = boyut * 0.5f - kalinlik;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddCircle(c, r, renkAlfa(t.cerceve, 1.0f), 32, kalinlik);
  const float a0 = animZaman() * 5.0f;
  for (int i = 0; i < 32; ++i) {
    const float tt = (i + 1) / 32.0f;
    // The 32 pieces cover 2.2 radians, and opacity rises from 1/32 to 1 along them, giving a faded
    // tail behind a bright leading end.
    const float b1 = a0 + 2.2f * i / 32.0f, b2 = a0 + 2.2f * tt;
    dl->AddLine(ImVec2(c.x + r * std::cos(b1), c.y + r * std::sin(b1)), ImVec2(c.x + r * std::cos(b2), c.y + r * std::sin(b2)),
                renkAlfa(renkKaristir(t.vurgu2, t.vurgu, tt), tt), kalinlik);
  }
  ImGui::PopID();
}

// Stacks the parts that are neither null nor empty, centred in the free width. Returns true only
// when the button exists and was clicked.
bool bosDurum(const char* ikon, const char* baslik, const char* aciklama, const char* dugme) {
  const Tema& t = aktifTema();
  const float W = ImGui::GetContentRegionAvail().x;
  auto ortala = [&](const char* metin, float olcek) {
    // Measured at the same scale as the text is later drawn with; with another scale the line
    // would sit off centre.
    const float w = ImGui::GetFont()->CalcTextSizeA(ImGui::GetFontSize() * olcek, FLT_MAX, 0.0f, metin).x;
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (W - w) * 0.5f));
  };
  auto dolu = [](const char* s) { return s != nullptr && s[0] != '\0'; };
  bool sonuc = false;
  ImGui::BeginGroup();
  ImGui::Spacing();
  if (dolu(ikon)) {
    ortala(ikon, 2.6f);
    // A null font keeps the current one and changes only the size.
    ImGui::PushFont(nullptr, ImGui::GetFontSize() * 2.6f);
    ImGui::TextColored(t.metinSoluk, "%s", ikon);
    ImGui::PopFont();
  }
  if (dolu(baslik)) {
    ortala(baslik, 1.15f);
    ImGui::PushFont(nullptr, ImGui::GetFontSize() * 1.15f);
    ImGui::TextUnformatted(baslik);
    ImGui::PopFont();
  }
  if (dolu(aciklama)) {
    ortala(aciklama, 1.0f);
    ImGui::TextColored(t.metinSoluk, "%s", aciklama);
  }
  if (dolu(dugme)) {
    ImGui::Spacing();
    const float w = ImGui::CalcTextSize(dugme).x + 40.0f;
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (W - w) * 0.5f));
    sonuc = buton(dugme, ImVec2(w, 0), Birincil);
  }
  ImGui::Spacing();
  ImGui::EndGroup();
  return sonuc;
}

void ustteTutPencereSinifi(bool ustte) { uyum::sonrakiPencereUstViewportu(ustte ? ImGui::GetMainViewport()->ID : 0); }

// Puts a pin button in the title bar of the current window, so it must be called between Begin and
// End.
void ustteTutDugmesi(const char* id, bool* ustte) {
  ImGuiWindow* w = ImGui::GetCurrentWindow();
  if (w->SkipItems || w->Collapsed) return;
  // Repeated in each frame while pinned, since another window may have come to the front
  // meanwhile. It changes the drawing order, not the focus.
  if (*ustte) ImGui::BringWindowToDisplayFront(w);
  const ImGuiStyle& st = ImGui::GetStyle();
  const float fs = ImGui::GetFontSize();
  // Leaves one slot at the right for the close button. With a right edge of 560, padding 4, font
  // size 13 and spacing 4, the pin starts at 526 and ends at 539.
  const ImVec2 a(w->Pos.x + w->Size.x - st.FramePadding.x - fs - fs - st.ItemInnerSpacing.x, w->Pos.y + st.FramePadding.y);
  const ImVec2 b(a.x + fs, a.y + fs);
  // Placing an item in the title bar moves the layout cursor and may extend the content size, so
  // these values are saved here and put back after the button.
  const ImVec2 konum = w->DC.CursorPos, enCok = w->DC.CursorMaxPos, ideal = w->DC.IdealMaxPos;
  // The false argument replaces the current clip rectangle instead of intersecting it; the title
  // bar lies outside the content area and the pin would be cut away.
  ImGui::PushClipRect(a, b, false);
  ImGui::SetCursorScreenPos(a);
  ImGui::PushID(id);
  if (ImGui::InvisibleButton("##ustte", ImVec2(fs, fs))) *ustte = !*ustte;
  const bool uzerinde = ImGui::IsItemHovered();
  ImGui::PopID();
  w->DC.CursorPos = konum;
  w->DC.CursorMaxPos = enCok;
  w->DC.IdealMaxPos = ideal;
  const ImVec2 m((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
  const ImU32 renk = ImGui::GetColorU32(*ustte ? ImGuiCol_CheckMark : uzerinde ? ImGuiCol_Text : ImGuiCol_TextDisabled);
  if (*ustte) {
    w->DrawList->AddCircleFilled(m, 0.3f * fs, renk);
  } else {
    w->DrawList->AddCircle(m, 0.3f * fs, renk, 0, 1.5f);
  }
  ImGui::PopClipRect();
  if (uzerinde) ImGui::SetTooltip("%s", *ustte ? "Üstte tutuluyor" : "Üstte tut");
}

void halkaDilimiCiz(ImDrawList* dl, ImVec2 merkez, float icYaricap, float disYaricap, float bas, float son,
                    ImU32 dolgu, ImU32 cizgi, float kalinlik) {
  const int n = halkaParcaSayisi(bas, son);
  dl->PathClear();
  dl->PathArcTo(merkez, disYaricap, bas, son, n);
  // The inner arc runs backwards so that the two arcs join into one closed band instead of
  // crossing.
  dl->PathArcTo(merkez, icYaricap, son, bas, n);
  dl->PathFillConvex(dolgu);
  // Filling clears the path, so the outer arc is built again; only that edge gets a line.
  dl->PathArcTo(merkez, disYaricap, bas, son, n);
  dl->PathStroke(cizgi, 0, kalinlik);
}

void yayParlamaCiz(ImDrawList* dl, ImVec2 merkez, float yaricap, float bas, float son, const ImVec4& renk, float guc) {
  const int n = halkaParcaSayisi(bas, son);
  const float tp = aktifTema().parlama;
  // Fakes a glow with three arcs, each 2 pixels further out and fainter: with guc and parlama at 1
  // the opacities are 0.18, 0.09 and 0.06.
  for (int i = 1; i <= 3; ++i) {
    dl->PathArcTo(merkez, yaricap + 2.0f * i, bas, son, n);
    dl->PathStroke(renkAlfa(renk, 0.18f * guc * tp / i), 0, 2.5f);
  }
}

}  // namespace zerka::ui

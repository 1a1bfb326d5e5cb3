/*
 * Draws immediate-mode controls in the active theme's colours. The caller owns the values: a call
 * draws one frame, handles that frame's input, writes the result through the pointer or buffer it
 * was given, and reports the change or the answer in its return value. Calls are therefore
 * repeated each frame with the same ID. The tab bar and the segmented control reserve their space
 * with a dummy item and do their own mouse tests, while the others build on ImGui items.
 */
#include "zerka/ui/temel_bilesen.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>

#include "zerka/ui/anim.h"
#include "zerka/ui/bilesen.h"
#include "zerka/ui/efekt.h"
#include "zerka/ui/tema.h"

namespace zerka::ui {
namespace {

// The last argument clips the rectangle to the current window's visible area, so a part that is
// scrolled out of view does not react.
bool fareIcinde(ImVec2 a, ImVec2 b) { return ImGui::IsMouseHoveringRect(a, b, true); }

// Shared by the tab bar and the segmented control: click on a segment other than the selected one.
bool segmentTiklandi(int i, ImVec2 a, ImVec2 b, int* secili, bool& uzerinde) {
  // Set before the click test and on every path, because the tab bar also uses it to light up the
  // hovered label.
  uzerinde = fareIcinde(a, b);
  if (uzerinde && ImGui::IsMouseClicked(ImGuiMouseButton_Left) && i != *secili) {
    *secili = i;
    return true;
  }
  return false;
}

// Text from "##" on is neither measured nor drawn, so a label can carry a hidden ID part. Between
// x 100 and 200, a text 40 wide starts at 130.
void ortaliMetin(ImDrawList* dl, ImVec2 a, ImVec2 b, ImU32 renk, const char* metin) {
  const ImVec2 y = ImGui::CalcTextSize(metin, nullptr, true);
  dl->AddText(ImVec2((a.x + b.x - y.x) * 0.5f, (a.y + b.y - y.y) * 0.5f), renk, metin, ImGui::FindRenderedTextEnd(metin));
}

}  // namespace

// Returns 1 for confirm, -1 for cancel and 0 while there is no answer. An answer also clears
// *acik, so it is delivered in one frame and the next call returns 0 without drawing.
int onayDiyalogu(const char* baslik, const char* mesaj, bool* acik, const char* onayEtiketi,
                 const char* iptalEtiketi) {
  if (acik == nullptr || !*acik) return 0;
  const Tema& t = aktifTema();
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  ImGui::GetForegroundDrawList(const_cast<ImGuiViewport*>(vp))
      ->AddRectFilled(vp->Pos, ImVec2(vp->Pos.x + vp->Size.x, vp->Pos.y + vp->Size.y), renkAlfa(ImVec4(0, 0, 0, 1), 0.55f));
  // The pivot of 0.5 puts the window's centre, not its corner, on the middle of the main viewport,
  // whatever height the content needs.
  ImGui::SetNextWindowPos(ImVec2(vp->Pos.x + vp->Size.x * 0.5f, vp->Pos.y + vp->Size.y * 0.5f), ImGuiCond_Always,
                          ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSize(ImVec2(360, 0), ImGuiCond_Always);
  ImGui::PushStyleColor(ImGuiCol_Border, t.vurgu);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1.5f);
  char pencereAdi[160];
  // The suffix is hidden in the title bar but is part of the window's ID, as is the title itself,
  // so two dialogs with the same title would share one window. A long title is cut to fit the
  // buffer.
  std::snprintf(pencereAdi, sizeof(pencereAdi), "%s##onay", baslik != nullptr ? baslik : "Onay");
  int sonuc = 0;
  if (ImGui::Begin(pencereAdi, nullptr,
                   ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                       ImGuiWindowFlags_NoSavedSettings)) {
    bolumBasligi("❓", baslik != nullptr ? baslik : "Onay");
    ImGui::Spacing();
    ImGui::TextWrapped("%s", mesaj != nullptr ? mesaj : "");
    ImGui::Spacing();
    ayiriciCizgi();
    const float w = ImGui::GetContentRegionAvail().x;
    // The two buttons and the gap take 0.48, 0.04 and 0.48 of the width, which fills the row.
    if (buton(iptalEtiketi, ImVec2(0.48f * w, 0), Hayalet)) sonuc = -1;
    ImGui::SameLine(0.0f, 0.04f * w);
    if (buton(onayEtiketi, ImVec2(0.48f * w, 0), Birincil)) sonuc = 1;
    // Keys are read after the buttons, so a key replaces a click made in the same frame, and Enter
    // wins over Escape if both are pressed.
    if (ImGui::IsKeyPressed(ImGuiKey_Escape, true)) sonuc = -1;
    if (ImGui::IsKeyPressed(ImGuiKey_Enter, true)) sonuc = 1;
  }
  // ImGui requires End whatever Begin returned, so it stands outside the if, and the two style
  // pushes are undone on that same path.
  ImGui::End();
  ImGui::PopStyleVar();
  ImGui::PopStyleColor();
  if (sonuc != 0) *acik = false;
  return sonuc;
}

bool sekmeCubugu(const char* id, const char* const* etiketler, int sayi, int* secili) {
  ImGui::PushID(id);
  const Tema& t = aktifTema();
  const ImVec2 p = ImGui::GetCursorScreenPos();
  const float h = ImGui::GetFrameHeight() + 4.0f;
  const float W = ImGui::GetContentRegionAvail().x;
  // Treating a count of zero as one avoids a division by zero; the loop below then draws nothing.
  const float w = W / static_cast<float>(std::max(1, sayi));
  ImGui::Dummy(ImVec2(W, h));
  const ImGuiID k = konumKimligi(p, 0);
  // Eases the underline towards the centre of the selected tab: with tabs 100 wide and index 1 the
  // target is 150 from the left. It is computed before the clicks are handled, so a new selection
  // starts moving it in the next frame.
  const float u = animYaklas(k, p.x + w * (static_cast<float>(*secili) + 0.5f), 16.0f);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  bool degisti = false;
  for (int i = 0; i < sayi; ++i) {
    const ImVec2 a(p.x + w * i, p.y), b(a.x + w, p.y + h);
    bool uzerinde = false;
    degisti |= segmentTiklandi(i, a, b, secili, uzerinde);
    // The keys start at k + 1 because k itself belongs to the underline.
    const float v = animYaklas(k + i + 1, uzerinde || i == *secili ? 1.0f : 0.0f, 14.0f);
    const ImU32 renk = i == *secili ? renkAlfa(t.vurgu, 1.0f) : renkAlfa(renkKaristir(t.metinSoluk, t.metin, v), 1.0f);
    ortaliMetin(dl, a, b, renk, etiketler[i]);
  }
  const int ilk = dl->VtxBuffer.Size;
  // The underline covers 84 percent of a tab, 0.42 of its width on either side of the eased
  // centre.
  dl->AddRectFilled(ImVec2(u - 0.42f * w, p.y + h - 2.5f), ImVec2(u + 0.42f * w, p.y + h), renkAlfa(t.vurgu, 1.0f), 1.5f);
  ImGui::ShadeVertsLinearColorGradientKeepAlpha(dl, ilk, dl->VtxBuffer.Size, ImVec2(u - 0.42f * w, p.y),
                                                ImVec2(u + 0.42f * w, p.y), renkAlfa(t.vurgu2, 1.0f),
                                                renkAlfa(t.vurgu, 1.0f));
  dl->AddLine(ImVec2(p.x, p.y + h - 1.5f), ImVec2(p.x + W, p.y + h - 1.5f), renkAlfa(t.kenar, 0.4f), 1.0f);
  ImGui::PopID();
  return degisti;
}

// A draw list paints in call order: background, glow and marker come first so that the labels stay
// readable on top, and the outline closes the shape.
bool segmentSecici(const char* id, const char* const* etiketler, int sayi, int* secili) {
  ImGui::PushID(id);
  const Tema& t = aktifTema();
  const float R = t.yuvarlaklik;
  const ImVec2 p = ImGui::GetCursorScreenPos();
  const float h = ImGui::GetFrameHeight();
  const float W = ImGui::GetContentRegionAvail().x;
  const float w = W / static_cast<float>(std::max(1, sayi));
  ImGui::Dummy(ImVec2(W, h));
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled(p, ImVec2(p.x + W, p.y + h), renkAlfa(t.cerceve, 1.0f), R);
  // This eases the marker's left edge, whereas the tab bar eases a centre, so half a segment must
  // not be added here.
  const float x = animYaklas(konumKimligi(p, 3), p.x + w * static_cast<float>(*secili), 18.0f);
  const ImVec2 ka(x + 2, p.y + 2), kb(x + w - 2, p.y + h - 2);
  parlamaCiz(dl, ka, kb, t.vurgu, R, 0.4f);
  dl->AddRectFilled(ka, kb, renkAlfa(renkKaristir(t.cerceve, t.vurgu, 0.5f), 1.0f), R - 1.0f);
  bool degisti = false;
  for (int i = 0; i < sayi; ++i) {
    const ImVec2 a(p.x + w * i, p.y), b(a.x + w, p.y + h);
    bool uzerinde = false;
    degisti |= segmentTiklandi(i, a, b, secili, uzerinde);
    ortaliMetin(dl, a, b, renkAlfa(i == *secili ? t.metin : t.metinSoluk, 1.0f), etiketler[i]);
  }
  dl->AddRect(p, ImVec2(p.x + W, p.y + h), renkAlfa(t.kenar, 0.6f), R, 0, 1.0f);
  ImGui::PopID();
  return degisti;
}

// tampon must hold a terminated string and tamponBoyu is its full capacity, terminator included. A
// width of zero or less takes the rest of the row.
bool aramaKutusu(const char* id, char* tampon, int tamponBoyu, const char* ipucu, float genislik) {
  ImGui::PushID(id);
  const Tema& t = aktifTema();
  const float W = genislik > 0.0f ? genislik : ImGui::GetContentRegionAvail().x;
  const ImVec2 p = ImGui::GetCursorScreenPos();
  const float h = ImGui::GetFrameHeight();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddText(ImVec2(p.x + 8, p.y + (h - ImGui::GetFontSize()) * 0.5f), renkAlfa(t.metinSoluk, 1.0f), "🔍");
  // Read once before the input field, so the reserved space and the clear button agree within a
  // frame; after the first typed character the button appears in the next frame.
  const bool bos = tampon[0] == '\0';
  // Leaves room for the clear button. At a width of 200 with text, the field runs from 28 to 176
  // and the cross is centred at 187.
  const float sagBosluk = bos ? 6.0f : 24.0f;
  ImGui::SetCursorScreenPos(ImVec2(p.x + 28, p.y));
  ImGui::SetNextItemWidth(W - 28 - sagBosluk);
  bool degisti = ImGui::InputTextWithHint("##ara", ipucu, tampon, static_cast<size_t>(tamponBoyu));
  if (!bos) {
    const ImVec2 c(p.x + W - 13, p.y + h * 0.5f);
    const bool uzerinde = fareIcinde(ImVec2(c.x - 9, c.y - 9), ImVec2(c.x + 9, c.y + 9));
    dl->AddCircleFilled(c, 8, renkAlfa(t.cerceve, uzerinde ? 1.0f : 0.0f));
    const ImU32 carpi = renkAlfa(uzerinde ? t.hata : t.metinSoluk, 1.0f);
    dl->AddLine(ImVec2(c.x - 3, c.y - 3), ImVec2(c.x + 3, c.y + 3), carpi, 1.5f);
    dl->AddLine(ImVec2(c.x - 3, c.y + 3), ImVec2(c.x + 3, c.y - 3), carpi, 1.5f);
    if (uzerinde && ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
      tampon[0] = '\0';
      degisti = true;
    }
  }
  ImGui::PopID();
  return degisti;
}

// Compares the final value with the one at entry, so a button press at a limit that changes
// nothing returns false.
bool adimliSayi(const char* id, int* deger, int adim, int enAz, int enCok, float genislik) {
  ImGui::PushID(id);
  const float h = ImGui::GetFrameHeight();
  if (genislik <= 0.0f) genislik = std::max(120.0f, ImGui::GetContentRegionAvail().x);
  // Holding Ctrl makes the buttons step ten times as far.
  const int s = ImGui::GetIO().KeyCtrl ? adim * 10 : adim;
  const int once = *deger;
  if (buton("−", ImVec2(h, h), Hayalet)) *deger = std::max(enAz, *deger - s);
  ImGui::SameLine(0.0f, 2.0f);
  // Subtracts the two square buttons and the two gaps of 2 pixels: a width of 120 with a frame
  // height of 20 leaves 76.
  ImGui::SetNextItemWidth(genislik - 2 * h - 4);
  int kopya = *deger;
  if (ImGui::DragInt("##v", &kopya, 0.1f, enAz, enCok, "%d")) *deger = kopya;
  ImGui::SameLine(0.0f, 2.0f);
  if (buton("+", ImVec2(h, h), Hayalet)) *deger = std::min(enCok, *deger + s);
  ImGui::PopID();
  return *deger != once;
}

// The label doubles as the ID, so two pickers side by side need different ones. Edits go straight
// into renk while the popup is open; there is no cancel that restores the old colour.
bool renkSecici(const char* etiket, float renk[4]) {
  ImGui::PushID(etiket);
  const Tema& t = aktifTema();
  const float R = t.yuvarlaklik;
  const float h = ImGui::GetFrameHeight();
  ImGui::InvisibleButton("##ornek", ImVec2(h, h));
  // Stored now because the label below may become the last item before the popup is opened.
  const bool tiklandi = ImGui::IsItemClicked(ImGuiMouseButton_Left);
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  const ImVec4 r(renk[0], renk[1], renk[2], renk[3]);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  if (ImGui::IsItemHovered()) parlamaCiz(dl, a, b, r, R, 0.6f);
  // The swatch ignores the colour's alpha, so a fully transparent colour can still be seen and
  // clicked.
  dl->AddRectFilled(a, b, renkAlfa(ImVec4(r.x, r.y, r.z, 1.0f), 1.0f), R);
  dl->AddRect(a, b, renkAlfa(t.metin, 0.5f), R, 0, 1.0f);
  // A label that is empty or starts with '#' serves purely as an ID and is not shown.
  if (etiket[0] != '\0' && etiket[0] != '#') {
    ImGui::SameLine();
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(etiket);
  }
  if (tiklandi) ImGui::OpenPopup("##renkPop");
  bool degisti = false;
  if (ImGui::BeginPopup("##renkPop")) {
    const ImVec4 palet[8] = {t.vurgu, t.vurgu2, t.basari, t.uyari, t.hata, t.metin, ImVec4(1, 1, 1, 1),
                             ImVec4(0.1f, 0.1f, 0.12f, 1)};
    for (int i = 0; i < 8; ++i) {
      if (i % 4 != 0) ImGui::SameLine();
      // The eight buttons share the label "##p", and the index keeps their IDs apart.
      ImGui::PushID(i);
      if (ImGui::ColorButton("##p", palet[i], ImGuiColorEditFlags_NoTooltip, ImVec2(22, 22))) {
        renk[0] = palet[i].x;
        renk[1] = palet[i].y;
        renk[2] = palet[i].z;
        renk[3] = palet[i].w;
        degisti = true;
      }
      ImGui::PopID();
    }
    ayiriciCizgi();
    // The compound assignment evaluates its right side in any case, so the picker is still drawn
    // in the frame of a palette click.
    degisti |= ImGui::ColorPicker4("##hsv", renk, ImGuiColorEditFlags_DisplayHSV | ImGuiColorEditFlags_NoSidePreview);
    ImGui::EndPopup();
  }
  ImGui::PopID();
  return degisti;
}

}  // namespace zerka::ui

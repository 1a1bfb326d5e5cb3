// Compact display widgets: sparkline, coordinate readout, feature strip and icon card.
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "zerka/ui/anim.h"
#include "zerka/ui/efekt.h"
#include "zerka/ui/muhendislik.h"
#include "zerka/ui/tema.h"

namespace zerka::ui {

// Indexed by component, so the order must stay x, y, z: koordinatGostergesi pairs entry i with
// xyz[i].
const EksenRengi eksenRenkleri[3] = {
    {"X", ImVec4(0.95f, 0.30f, 0.30f, 1.0f)},
    {"Y", ImVec4(0.30f, 0.85f, 0.35f, 1.0f)},
    {"Z", ImVec4(0.30f, 0.55f, 1.0f, 1.0f)},
};

namespace {

// Measures one unwrapped line in the current font at the given pixel size: FLT_MAX lifts the width
// limit and 0 turns wrapping off.
float metinGenisligi(float boyut, const char* metin) {
  return ImGui::GetFont()->CalcTextSizeA(boyut, FLT_MAX, 0.0f, metin).x;
}

}  // namespace

// Scales the series to its own minimum and maximum, so the height shows shape and not absolute
// size. With fewer than two values it returns before placing an item, and the layout does not
// advance. A width of 0 or less takes the rest of the row.
void sparkGrafik(const char* id, const float* v, int sayi, float genislik, float yukseklik) {
  if (sayi <= 1 || v == nullptr) return;
  const Tema& t = aktifTema();
  const float w = genislik > 0.0f ? genislik : ImGui::GetContentRegionAvail().x;
  const ImVec2 p = ImGui::GetCursorScreenPos();
  ImGui::PushID(id);
  ImGui::InvisibleButton("##spark", ImVec2(std::max(w, 1.0f), yukseklik));
  const bool uzerinde = ImGui::IsItemHovered();
  ImGui::PopID();

  float mn = v[0], mx = v[0];
  for (int i = 1; i < sayi; ++i) {
    mn = std::min(mn, v[i]);
    mx = std::max(mx, v[i]);
  }
  // A flat series would divide by zero in P. Widening the range to 1 puts all its points on the
  // bottom line: values of 5 give mn 5, mx 6 and a height fraction of 0.
  if (mx - mn < 1e-6f) mx = mn + 1.0f;
  // Maps index and value to screen with a 6 px margin; the value is subtracted because screen y
  // grows downwards. With w 112 and 5 values, index 1 lands at 6 + 100 * 1 / 4 = 31 px from the
  // left.
  auto P = [&](int i) {
    return ImVec2(p.x + 6.0f + (w - 12.0f) * static_cast<float>(i) / static_cast<float>(sayi - 1),
                  p.y + yukseklik - 6.0f - (yukseklik - 12.0f) * (v[i] - mn) / (mx - mn));
  };
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled(p, ImVec2(p.x + w, p.y + yukseklik), renkAlfa(t.panel, 0.55f), t.yuvarlaklik);
  const float taban = p.y + yukseklik - 3.0f;
  for (int j = 0; j + 1 < sayi; ++j) {
    const ImVec2 a = P(j), b = P(j + 1);
    dl->AddQuadFilled(a, b, ImVec2(b.x, taban), ImVec2(a.x, taban), renkAlfa(t.vurgu, 0.1f));
  }
  // The wide, faint pass comes before the coloured one so that the sharp line lies on top of its
  // glow.
  for (int j = 0; j + 1 < sayi; ++j) dl->AddLine(P(j), P(j + 1), renkAlfa(t.vurgu, 0.2f * t.parlama), 4.5f);
  for (int l = 0; l + 1 < sayi; ++l) {
    // Each segment takes the blend of its starting point: with 5 values the four segments use 0,
    // 0.25, 0.5 and 0.75.
    ImVec4 k = renkKaristir(t.vurgu, t.vurgu2, static_cast<float>(l) / static_cast<float>(sayi - 1));
    k.w = 0.95f;
    dl->AddLine(P(l), P(l + 1), renkAlfa(k, 1.0f), 1.8f);
  }
  const ImVec2 son = P(sayi - 1);
  const float s = animNabiz(1.4f, 0.0f);
  dl->AddCircleFilled(son, 3.0f, renkAlfa(t.vurgu2, 1.0f));
  dl->AddCircleFilled(son, 3.0f + 4.0f * s, renkAlfa(t.vurgu2, 0.22f));
  if (uzerinde) {
    const float fx = ImGui::GetIO().MousePos.x;
    int k = 0;
    // The nearest point is sought by x alone, so the pointer need not touch the curve. On a tie
    // the lower index stays.
    for (int i = 1; i < sayi; ++i) {
      if (std::fabs(P(i).x - fx) < std::fabs(P(k).x - fx)) k = i;
    }
    const ImVec2 pk = P(k);
    dl->AddLine(ImVec2(pk.x, p.y + 3.0f), ImVec2(pk.x, p.y + yukseklik - 3.0f), renkAlfa(t.metin, 0.25f), 1.0f);
    dl->AddCircleFilled(pk, 3.5f, renkAlfa(t.metin, 1.0f));
    char metin[32];
    std::snprintf(metin, sizeof(metin), "%.2f", v[k]);
    ortaliMetin(dl, ImVec2(pk.x, p.y - 8.0f), 11.0f, renkAlfa(t.metin, 1.0f), metin);
  }
}

// Works in two passes, since Dummy needs the full width before anything is drawn: the first
// formats and measures the parts, the second draws them with the stored widths. `xyz` must hold
// three floats; a null label just drops its column.
void koordinatGostergesi(const float* xyz, const char* etiket) {
  const Tema& t = aktifTema();
  char parca[3][32];
  float wi[3];
  float W = 12.0f, lw = 0.0f;
  if (etiket != nullptr) {
    lw = metinGenisligi(13.0f, etiket) + 10.0f;
    W += lw;
  }
  for (int i = 0; i < 3; ++i) {
    std::snprintf(parca[i], sizeof(parca[i]), "%s %.3f", eksenRenkleri[i].metin, xyz[i]);
    wi[i] = metinGenisligi(13.0f, parca[i]);
    // The 14 px are split by the drawing pass: 7 before the text, which hold the 3 px colour bar,
    // and 7 after it. Three parts of 50 px without a label give 12 + 3 * 64 = 204.
    W += wi[i] + 14.0f;
  }
  const ImVec2 p = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(W, 24.0f));
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled(p, ImVec2(p.x + W, p.y + 24.0f), renkAlfa(t.panel, 0.92f), 12.0f);
  dl->AddRect(p, ImVec2(p.x + W, p.y + 24.0f), renkAlfa(t.vurgu, 0.3f), 12.0f, 0, 1.0f);
  ImFont* f = ImGui::GetFont();
  float x = p.x + 10.0f;
  const float ust = p.y + 12.0f - 7.15f;
  if (etiket != nullptr) {
    dl->AddText(f, 13.0f, ImVec2(x, ust), renkAlfa(t.metinSoluk, 1.0f), etiket);
    x += lw;
  }
  for (int i = 0; i < 3; ++i) {
    const ImVec4& er = eksenRenkleri[i].renk;
    dl->AddRectFilled(ImVec2(x, p.y + 5.0f), ImVec2(x + 3.0f, p.y + 19.0f), renkAlfa(er, 1.0f), 1.5f);
    dl->AddText(f, 13.0f, ImVec2(x + 7.0f, ust), renkAlfa(renkKaristir(t.metin, er, 0.25f), 1.0f), parca[i]);
    x += wi[i] + 14.0f;
  }
}

// Returns the index of the node pressed in this frame, or -1. It does not move the current node
// itself; the caller has to pass the new `guncel` in the next call.
int featureSeridi(const char* id, const char* const* etiketler, int sayi, int guncel) {
  if (sayi <= 0) return -1;
  const Tema& t = aktifTema();
  const float w = ImGui::GetContentRegionAvail().x;
  const ImVec2 p = ImGui::GetCursorScreenPos();
  ImGui::PushID(id);
  ImGui::InvisibleButton("##serit", ImVec2(std::max(w, 1.0f), 52.0f));
  const bool uzerinde = ImGui::IsItemHovered();
  const bool tiklandi = ImGui::IsItemClicked(ImGuiMouseButton_Left);
  ImGui::PopID();
  const float cy = p.y + 18.0f;
  // A single node is centred, which also avoids dividing by sayi - 1 = 0. With w 236 and three
  // nodes the offsets are 18, 118 and 218.
  auto X = [&](int i) {
    return sayi == 1 ? p.x + w * 0.5f
                     : p.x + 18.0f + (w - 36.0f) * static_cast<float>(i) / static_cast<float>(sayi - 1);
  };
  int hv = -1;
  if (uzerinde) {
    const ImVec2 m = ImGui::GetIO().MousePos;
    for (int i = 0; i < sayi; ++i) {
      // The hit box reaches 16 px to each side. Where nodes stand closer than 32 px the boxes
      // overlap and the higher index wins.
      if (std::fabs(m.x - X(i)) < 16.0f && std::fabs(m.y - cy) < 16.0f) hv = i;
    }
  }
  // An index past the end is held at the last node: 7 with five nodes draws the line up to X(4),
  // and the test below then leaves out the remaining part.
  const float cx = guncel < 0 ? p.x : X(std::min(guncel, sayi - 1));
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddLine(ImVec2(X(0), cy), ImVec2(cx, cy), renkAlfa(t.vurgu, 0.2f * t.parlama), 5.0f);
  dl->AddLine(ImVec2(X(0), cy), ImVec2(cx, cy), renkAlfa(t.vurgu, 0.9f), 2.0f);
  if (guncel < sayi - 1) dl->AddLine(ImVec2(cx, cy), ImVec2(X(sayi - 1), cy), renkAlfa(t.metinSoluk, 0.35f), 1.5f);
  ImFont* f = ImGui::GetFont();
  for (int j = 0; j < sayi; ++j) {
    const bool cur = j == guncel, hov = j == hv, bitti = guncel >= 0 && j <= guncel;
    const ImVec4& rol = cur ? t.vurgu2 : (bitti ? t.vurgu : t.metinSoluk);
    const ImVec2 c(X(j), cy);
    if (cur) dl->AddCircleFilled(c, 8.0f + 3.0f * animNabiz(1.2f, 0.0f), renkAlfa(t.vurgu2, 0.2f));
    if (hov) dl->AddCircleFilled(c, 10.0f, renkAlfa(t.vurgu, 0.18f));
    const float r = cur ? 6.5f : 5.0f;
    dl->AddCircleFilled(c, r, renkAlfa(renkKaristir(t.panel, rol, 0.65f), 1.0f));
    dl->AddCircle(c, r, renkAlfa(rol, 0.95f), 0, cur ? 2.0f : 1.4f);
    if (etiketler != nullptr && etiketler[j] != nullptr) {
      const float ew = metinGenisligi(11.0f, etiketler[j]);
      dl->AddText(f, 11.0f, ImVec2(c.x - ew * 0.5f, cy + 12.0f), renkAlfa(cur || hov ? t.metin : t.metinSoluk, 1.0f),
                  etiketler[j]);
    }
  }
  // A press between the nodes still hits the item but has no node, so it reports -1.
  return tiklandi && hv >= 0 ? hv : -1;
}

// The title is also the ImGui ID, so two cards in the same ID scope need different titles. Returns
// true in the frame the click is completed.
bool simgeKarti(const char* baslik, const char* altBaslik, const kitaplik::Simge& simge, bool secili, ImVec2 boyut) {
  const Tema& t = aktifTema();
  // A height of 0 or less is derived from the width: 100 px wide gives 78 px.
  if (boyut.y <= 0.0f) boyut.y = 0.78f * boyut.x;
  const bool tiklandi = ImGui::InvisibleButton(baslik, boyut);
  const float e = animYaklas(ImGui::GetItemID(), ImGui::IsItemHovered() ? 1.0f : 0.0f, 12.0f);
  // Only the drawing is lifted; the clickable rectangle stays. If it rose too, a pointer at the
  // lower edge would lose the card and make it flicker.
  const float kalk = 3.0f * e;
  const ImVec2 mn = ImGui::GetItemRectMin(), mx = ImGui::GetItemRectMax();
  const ImVec2 a(mn.x, mn.y - kalk), b(mx.x, mx.y - kalk);
  const float R = t.yuvarlaklik + 2.0f;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  // The shadow uses the resting rectangle, so the gap to the lifted card grows on hover.
  dl->AddRectFilled(ImVec2(mn.x + 3.0f, mn.y + 4.0f), ImVec2(mx.x + 3.0f, mx.y + 4.0f),
                    renkAlfa(ImVec4(0, 0, 0, 1), t.koyu ? 0.35f : 0.15f), R);
  const ImVec4& rol = secili ? t.vurgu2 : t.vurgu;
  if (secili || e > 0.05f) parlamaCiz(dl, a, b, rol, R, secili ? 1.0f : 0.6f * e);
  // Marks the first vertex of the panel. The shading call recolours from here to the end of the
  // buffer, so nothing else may be drawn in between; keeping alpha preserves the smoothed edges.
  const int ilk = dl->VtxBuffer.Size;
  dl->AddRectFilled(a, b, renkAlfa(t.panel, 1.0f), R);
  ImGui::ShadeVertsLinearColorGradientKeepAlpha(
      dl, ilk, dl->VtxBuffer.Size, a, ImVec2(a.x, b.y), renkAlfa(renkKaristir(t.panel, rol, 0.1f + 0.08f * e), 1.0f),
      renkAlfa(renkKaristir(t.panel, ImVec4(0, 0, 0, 1), t.koyu ? 0.25f : 0.02f), 1.0f));
  dl->AddRect(a, b, renkAlfa(rol, 0.25f + 0.55f * (secili ? 1.0f : e)), R, 0, secili ? 1.8f : 1.2f);
  // The upper 55 % belongs to the icon and the texts hang below it. A 100 by 78 card gives ih
  // 42.9, an icon size of 34.3, the title at 46.9 and the subtitle at 64.9.
  const float ih = (b.y - a.y) * 0.55f;
  if (!simge.bos()) {
    kitaplik::simgeCiz(dl, simge, ImVec2((a.x + b.x) * 0.5f, a.y + 0.55f * ih), std::min(0.8f * ih, (b.x - a.x) * 0.5f),
                       renkAlfa(t.metin, 1.0f));
  }
  ImFont* f = ImGui::GetFont();
  const float bw = metinGenisligi(14.0f, baslik);
  dl->AddText(f, 14.0f, ImVec2((a.x + b.x - bw) * 0.5f, a.y + ih + 4.0f), renkAlfa(t.metin, 1.0f), baslik);
  if (altBaslik != nullptr) {
    const float aw = metinGenisligi(11.0f, altBaslik);
    dl->AddText(f, 11.0f, ImVec2((a.x + b.x - aw) * 0.5f, a.y + ih + 22.0f), renkAlfa(t.metinSoluk, 1.0f), altBaslik);
  }
  return tiklandi;
}

}  // namespace zerka::ui

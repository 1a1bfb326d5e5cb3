/*
 * Keeps a list of timed notifications and draws them as a stack of toasts down the right side of
 * the main viewport. bildirimEkle appends, and bildirimleriCiz ages the entries once per frame,
 * removes the expired ones and draws the rest from oldest to newest. Each toast is placed below
 * the previous one and moved clear of window title bars, and its final rectangle is stored in the
 * entry.
 */
#include "zerka/ui/bildirim.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "zerka/cekirdek/gunluk.h"
#include "zerka/ui/efekt.h"
#include "zerka/ui/tema.h"

namespace zerka::ui {
namespace {

// Oldest first, which is also the order on screen from top to bottom.
std::vector<Bildirim> g_bildirimler;

const ImVec4& bildirimRengi(int tur) {
  const Tema& t = aktifTema();
  switch (tur) {
    case 1:
      return t.basari;
    case 2:
      return t.uyari;
    case 3:
      return t.hata;
    default:
      return t.vurgu;
  }
}

const char* bildirimSimgesi(int tur) {
  switch (tur) {
    case 1:
      return "✓";
    case 2:
      return "⚠";
    case 3:
      return "✕";
    default:
      return "ℹ";
  }
}

constexpr float kGenislik = 300.0f;
// Text starts 32 pixels in, so wrapping at 264 leaves 4 pixels free at the right of a 300-pixel
// toast.
constexpr float kSarma = 264.0f;
constexpr float kAra = 8.0f;  // gap between toasts, and below a title bar

// The title bars of the windows on screen: a window is read and grabbed by its bar, so toasts go
// below any bar in their column.
std::vector<ImRect> baslikCubuklari() {
  std::vector<ImRect> r;
  // ImGui clears Active at the start of a frame and Begin sets it again, so only windows already
  // submitted this frame are found; the toasts should be drawn after them.
  for (const ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
    if (w->Active && !w->Hidden &&
        (w->Flags & (ImGuiWindowFlags_ChildWindow | ImGuiWindowFlags_Tooltip | ImGuiWindowFlags_Popup |
                     ImGuiWindowFlags_NoTitleBar)) == 0)
      r.push_back(w->TitleBarRect());
  return r;
}

// The top of a toast of height h in the column [x0, x1] at y or below, clear of every bar.
float cubuklarinAltinda(const std::vector<ImRect>& cubuklar, float x0, float x1, float y, float h) {
  // Repeats because passing one bar can land on another that was already checked. For y = 16 and h
  // = 41, with bars at 60..80 and 20..40 in that order, the first pass moves y to 48 and the
  // second to 88. It ends because y only grows and a passed bar cannot match again.
  for (bool kaydi = true; kaydi;) {
    kaydi = false;
    for (const ImRect& c : cubuklar)
      if (c.Min.x < x1 && c.Max.x > x0 && c.Min.y < y + h && c.Max.y > y) {
        y = c.Max.y + kAra;
        kaydi = true;
      }
  }
  return y;
}

}  // namespace

// A null text is stored as an empty one. The remaining time starts equal to the full duration, and
// the entry progress at 0.
void bildirimEkle(const char* metin, int tur, float sure) {
  g_bildirimler.push_back({metin != nullptr ? metin : "", tur, sure, sure, 0.0f});
}

const std::vector<Bildirim>& bildirimler() { return g_bildirimler; }
void bildirimleriTemizle() { g_bildirimler.clear(); }

// Measures with the same wrap width as the drawing, plus 12 pixels above and below: text 34 pixels
// high gives 58.
float bildirimYuksekligi(const char* metin) {
  const ImVec2 y = ImGui::CalcTextSize(metin, nullptr, false, kSarma);
  return std::max(34.0f, y.y + 24.0f);
}

void bildirimleriCiz() {
  if (g_bildirimler.empty()) return;
  kareIste(2);  // the notes fade and expire with time, not with input
  const float dt = ImGui::GetIO().DeltaTime;
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  const float sag = vp->WorkPos.x + vp->WorkSize.x - 16.0f;
  float y = vp->WorkPos.y + 16.0f;

  // Runs backwards so that an erase does not shift entries still to be visited. An entry with zero
  // duration is removed here, before the division by b.sure below.
  for (int i = static_cast<int>(g_bildirimler.size()) - 1; i >= 0; --i) {
    Bildirim& b = g_bildirimler[i];
    b.kalan -= dt;
    // Entry takes a sixth of a second.
    b.giris = std::min(1.0f, b.giris + dt * 6.0f);
    if (b.kalan <= 0.0f) g_bildirimler.erase(g_bildirimler.begin() + i);
  }

  const Tema& t = aktifTema();
  const float R = t.yuvarlaklik;
  const std::vector<ImRect> cubuklar = baslikCubuklari();
  for (Bildirim& b : g_bildirimler) {
    const ImVec4& c = bildirimRengi(b.tur);
    // Full strength until the last 0.4 seconds, then a linear fade.
    const float solma = std::min(1.0f, b.kalan / 0.4f);
    const float a = b.giris * solma;
    const float kayma = (1.0f - b.giris) * 40.0f;
    const float h = bildirimYuksekligi(b.metin.c_str());
    // The column is 40 pixels wider on the right to cover the slide-in, so a toast does not change
    // height on screen while sliding.
    y = cubuklarinAltinda(cubuklar, sag - kGenislik, sag + 40.0f, y, h);
    const ImVec2 mn(sag - kGenislik + kayma, y), mx(sag + kayma, y + h);
    b.kutu[0] = mn.x;
    b.kutu[1] = mn.y;
    b.kutu[2] = mx.x;
    b.kutu[3] = mx.y;
    parlamaCiz(dl, mn, mx, c, R, 0.6f * a);
    dl->AddRectFilled(mn, mx, renkAlfa(t.panel, 0.97f * a), R);
    dl->AddRect(mn, mx, renkAlfa(c, 0.55f * a), R, 0, 1.2f);
    dl->AddRectFilled(mn, ImVec2(mn.x + 4, mx.y), renkAlfa(c, 0.9f * a), R);
    // Remaining time as a shrinking line: 1.5 of 3 seconds left gives 150 pixels.
    dl->AddRectFilled(ImVec2(mn.x, mx.y - 2), ImVec2(mn.x + kGenislik * b.kalan / b.sure, mx.y), renkAlfa(c, 0.5f * a));
    dl->AddText(ImVec2(mn.x + 12, mn.y + 12), renkAlfa(c, a), bildirimSimgesi(b.tur));
    dl->AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(mn.x + 32, mn.y + 12), renkAlfa(t.metin, a),
                b.metin.c_str(), nullptr, kSarma);
    y = mx.y + kAra;
  }
}

}  // namespace zerka::ui

// Section slider, result player and colour legend.
#include "zerka/ui/sonuc_bilesen.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "zerka/ui/anim.h"
#include "zerka/ui/bilesen.h"
#include "zerka/ui/efekt.h"
#include "zerka/ui/muhendislik.h"
#include "zerka/ui/tema.h"

namespace zerka::ui {
namespace {

// One colour stop. A stop stores no position: paletRengi spreads the stops of a table evenly over
// 0 to 1, so the order in the table is the order along the scale.
struct Durak {
  float r, g, b;
};
constexpr Durak kPalet0[5] = {{0, 0.1f, 0.9f}, {0, 0.8f, 0.95f}, {0.25f, 0.9f, 0.3f}, {0.98f, 0.85f, 0.15f},
                              {0.95f, 0.2f, 0.15f}};
// This table has six stops and the other two have five. paletRengi carries these counts as
// literals, so a table that gains or loses a stop needs the same change there.
constexpr Durak kPalet1[6] = {{0.19f, 0.07f, 0.23f}, {0.13f, 0.56f, 0.95f}, {0.2f, 0.9f, 0.6f},
                              {0.85f, 0.95f, 0.18f}, {0.97f, 0.42f, 0.11f}, {0.6f, 0.05f, 0.06f}};
constexpr Durak kPalet2[5] = {{0.27f, 0, 0.33f}, {0.23f, 0.32f, 0.55f}, {0.13f, 0.57f, 0.55f}, {0.37f, 0.79f, 0.38f},
                              {0.99f, 0.91f, 0.14f}};

// Measures the text at the given size with wrapping off, which lets callers right-align a label
// whose size differs from the current font size.
float metinGenisligi(float boyut, const char* metin) {
  return ImGui::GetFont()->CalcTextSizeA(boyut, FLT_MAX, 0.0f, metin).x;
}

}  // namespace

ImVec4 paletRengi(int palet, float t) {
  const Durak* d = palet == 1 ? kPalet1 : (palet == 2 ? kPalet2 : kPalet0);
  const int n = palet == 1 ? 6 : 5;
  t = std::clamp(t, 0.0f, 1.0f);
  const float s = t * static_cast<float>(n - 1);
  // The cap at n - 2 keeps d[i + 1] inside the table. At t = 1 with five stops s is 4, i stays 3
  // and f becomes 1, which yields the last stop.
  const int i = std::min(static_cast<int>(std::floor(s)), n - 2);
  const float f = s - static_cast<float>(i);
  auto lerp = [f](float a, float b) { return a + (b - a) * f; };
  return ImVec4(lerp(d[i].r, d[i + 1].r), lerp(d[i].g, d[i + 1].g), lerp(d[i].b, d[i + 1].b), 1.0f);
}

// Draws the track, its filled part and the head, and hands the head's x back through basX so the
// caller can hang a balloon over it. The 10 pixel inset on both sides is repeated in the callers'
// mouse mapping; if the two differ, the head no longer sits under the pointer.
void rayCiz(ImDrawList* dl, ImVec2 p, float w, float y, float t, float vurgu, float* basX) {
  const Tema& tm = aktifTema();
  const float x0 = p.x + 10.0f, x1 = p.x + w - 10.0f;
  const float hx = x0 + (x1 - x0) * std::clamp(t, 0.0f, 1.0f);
  if (basX != nullptr) *basX = hx;
  dl->AddRectFilled(ImVec2(x0, y - 3.0f), ImVec2(x1, y + 3.0f), renkAlfa(tm.cerceve, 1.0f), 3.0f);
  // The vertex count before the rectangle marks where its vertices start, so the gradient
  // recolours just the filled part and not the track drawn earlier.
  const int ilk = dl->VtxBuffer.Size;
  dl->AddRectFilled(ImVec2(x0, y - 3.0f), ImVec2(hx, y + 3.0f), renkAlfa(tm.vurgu, 1.0f), 3.0f);
  ImGui::ShadeVertsLinearColorGradientKeepAlpha(dl, ilk, dl->VtxBuffer.Size, ImVec2(x0, y), ImVec2(hx, y),
                                                renkAlfa(tm.vurgu, 1.0f), renkAlfa(tm.vurgu2, 1.0f));
  dl->AddRectFilled(ImVec2(x0, y - 4.5f), ImVec2(hx, y + 4.5f), renkAlfa(tm.vurgu, 0.1f * tm.parlama), 4.5f);
  const float q = 0.5f + 0.5f * animNabiz(1.4f, 0.0f);
  dl->AddLine(ImVec2(hx, y - 12.0f), ImVec2(hx, y + 12.0f), renkAlfa(tm.vurgu2, 0.2f * tm.parlama * (0.6f + 0.4f * q)),
              5.0f);
  dl->AddCircleFilled(ImVec2(hx, y), 8.0f + 2.0f * vurgu, renkAlfa(tm.vurgu2, 0.22f));
  dl->AddCircleFilled(ImVec2(hx, y), 6.0f, renkAlfa(tm.metin, 1.0f));
  dl->AddCircle(ImVec2(hx, y), 6.0f, renkAlfa(tm.vurgu2, 1.0f), 0, 1.8f);
}

// Centres a box over capa, with its lower edge 12 pixels above that point. The small triangle
// reaches 6 pixels below the box, so its tip touches the top of the head that rayCiz draws with
// radius 6.
void degerBalonu(ImDrawList* dl, ImVec2 capa, const char* metin, float alfa) {
  if (alfa <= 0.01f) return;
  const Tema& t = aktifTema();
  ImFont* f = ImGui::GetFont();
  const ImVec2 s = f->CalcTextSizeA(15.0f, FLT_MAX, 0.0f, metin);
  const float w = s.x + 14.0f, h = s.y + 9.8f;
  const ImVec2 a(capa.x - w * 0.5f, capa.y - h - 12.0f), b(a.x + w, a.y + h);
  parlamaCiz(dl, a, b, t.vurgu, t.yuvarlaklik, 0.45f * alfa);
  ImVec4 dolgu = t.koyu ? ImVec4(0.04f, 0.05f, 0.07f, 0.96f) : ImVec4(0.12f, 0.13f, 0.17f, 0.97f);
  dl->AddRectFilled(a, b, renkAlfa(dolgu, alfa), t.yuvarlaklik);
  dl->AddRect(a, b, renkAlfa(t.vurgu, 0.55f * alfa), t.yuvarlaklik, 0, 1.2f);
  dl->AddTriangleFilled(ImVec2(capa.x, b.y + 6.0f), ImVec2(capa.x + 5.0f, b.y - 0.5f), ImVec2(capa.x - 5.0f, b.y - 0.5f),
                        renkAlfa(t.vurgu, 0.9f * alfa));
  dl->AddText(f, 15.0f, ImVec2(a.x + 7.0f, a.y + 4.9f), renkAlfa(t.metin, alfa), metin);
}

// Returns true in a frame where dragging changed the value. A *deger that comes in out of range is
// left as it is until the user drags; until then rayCiz merely clamps the head to the track.
bool kesitKaydirici(const char* id, float* deger, float enAz, float enCok, const char* birim) {
  ImGui::PushID(id);
  const Tema& t = aktifTema();
  const float w = ImGui::GetContentRegionAvail().x;
  const ImVec2 p = ImGui::GetCursorScreenPos();
  // ImGui asserts on an invisible button of zero size, hence the minimum width when no room is
  // left.
  ImGui::InvisibleButton("##kesit", ImVec2(std::max(w, 1.0f), 46.0f));
  // The ID and the two states describe the last submitted item, so they are read before anything
  // else is submitted.
  const ImGuiID kimlik = ImGui::GetItemID();
  const bool aktif = ImGui::IsItemActive();
  const bool uzerinde = ImGui::IsItemHovered();
  // An empty or reversed range counts as 1, because the head position below divides by it. With
  // both ends at 5, a drag to the middle gives 5.5, which the clamp brings back to 5.
  const float aralik = enCok - enAz > 1e-6f ? enCok - enAz : 1.0f;
  const float x0 = p.x + 10.0f, x1 = p.x + w - 10.0f, y = p.y + 27.6f;
  bool degisti = false;
  if (aktif && x1 > x0) {
    // Example: a range of 0 to 20 on a strip 220 wide has 200 usable pixels, so a pointer 50
    // pixels right of x0 gives 5. The item stays active while the button is held, so the pointer
    // may leave the strip; the clamp then holds the value at an end.
    const float v = std::clamp(enAz + (ImGui::GetIO().MousePos.x - x0) / (x1 - x0) * aralik, enAz, std::max(enAz, enCok));
    if (v != *deger) {
      *deger = v;
      degisti = true;
    }
  }
  const float e = animYaklas(kimlik, uzerinde || aktif ? 1.0f : 0.0f, 12.0f);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  float basX = x0;
  rayCiz(dl, p, w, y, (*deger - enAz) / aralik, e, &basX);
  char uc[32];
  ImFont* f = ImGui::GetFont();
  std::snprintf(uc, sizeof(uc), "%.1f", enAz);
  dl->AddText(f, 10.0f, ImVec2(x0 - 2.0f, y + 9.0f), renkAlfa(t.metinSoluk, 0.8f), uc);
  std::snprintf(uc, sizeof(uc), "%.1f", enCok);
  dl->AddText(f, 10.0f, ImVec2(x1 - metinGenisligi(10.0f, uc) + 2.0f, y + 9.0f), renkAlfa(t.metinSoluk, 0.8f), uc);
  char hud[48];
  if (birim != nullptr && birim[0] != '\0') {
    std::snprintf(hud, sizeof(hud), "%.2f %s", *deger, birim);
  } else {
    std::snprintf(hud, sizeof(hud), "%.2f", *deger);
  }
  // While dragging, the balloon is fully opaque at once instead of waiting for the eased value.
  degerBalonu(dl, ImVec2(basX, y), hud, std::max(e, aktif ? 1.0f : 0.0f));
  ImGui::PopID();
  return degisti;
}

// Moves the frame forward by elapsed time and returns true if it moved. birikim carries the
// fraction of a frame between calls: at hiz 30 and dt 0.05 it gains 1.5, so one frame is stepped
// and 0.5 is kept. A speed below 0.1, even a negative one, counts as 0.1.
bool sonucOynat(int* kare, int kareSayisi, SonucTarayiciDurum* durum, float dt) {
  const int son = kareSayisi - 1;
  if (!durum->oynuyor || son < 1) return false;
  bool degisti = false;
  durum->birikim += std::max(durum->hiz, 0.1f) * dt;
  while (durum->birikim >= 1.0f) {
    durum->birikim -= 1.0f;
    // Playback ends on the tick after the last frame was reached, so that frame also gets its full
    // display time.
    if (*kare >= son) {
      durum->oynuyor = false;
      break;
    }
    ++*kare;
    degisti = true;
  }
  return degisti;
}

// Returns true whenever *kare was changed here, be it by the range correction, a button, a drag or
// playback. With no frames it leaves before PushID, which keeps the ID stack balanced.
bool sonucTarayici(const char* id, int* kare, int kareSayisi, SonucTarayiciDurum* durum, const char* etiket) {
  if (kareSayisi <= 0) return false;
  ImGui::PushID(id);
  const Tema& t = aktifTema();
  const int son = kareSayisi - 1;
  bool degisti = false;
  // The frame count may have shrunk since the last call; the corrected index is reported as a
  // change so the caller can load the matching frame.
  const int sinirli = std::clamp(*kare, 0, son);
  if (sinirli != *kare) {
    *kare = sinirli;
    degisti = true;
  }
  // Shared by the four jump and step buttons. It stops playback even when the frame stays the
  // same, for example on a step back at frame 0.
  auto git = [&](int k) {
    if (k != *kare) {
      *kare = k;
      degisti = true;
    }
    durum->oynuyor = false;
  };
  if (ikonButon("⏮", "Başa", false)) git(0);
  ImGui::SameLine();
  if (ikonButon("⏪", "Geri adım", false)) git(*kare > 0 ? *kare - 1 : *kare);
  ImGui::SameLine();
  // A single frame has nothing to play: the button stays a play button that does nothing.
  const bool oynuyor = durum->oynuyor && son > 0;
  if (!oynuyor) durum->oynuyor = false;
  if (ikonButon(oynuyor ? "⏸" : "▶", oynuyor ? "Duraklat" : "Oynat", oynuyor) && son > 0) {
    durum->oynuyor = !durum->oynuyor;
    // Play pressed on the last frame starts again from 0; otherwise the next full tick would stop
    // playback at once.
    if (durum->oynuyor && *kare >= son) {
      *kare = 0;
      degisti = true;
    }
    // Dropping the old fraction gives the first frame after a toggle its full time.
    durum->birikim = 0.0f;
  }
  ImGui::SameLine();
  if (ikonButon("⏩", "İleri adım", false)) git(*kare < son ? *kare + 1 : *kare);
  ImGui::SameLine();
  if (ikonButon("⏭", "Sona", false)) git(son);
  ImGui::SameLine(0, 14);
  ImGui::AlignTextToFramePadding();
  if (etiket != nullptr && etiket[0] != '\0') {
    ImGui::TextColored(t.metinSoluk, "%s", etiket);
    ImGui::SameLine(0, 8);
  }
  ImGui::Text("%d / %d", *kare + 1, kareSayisi);

  const float w = ImGui::GetContentRegionAvail().x;
  const ImVec2 p = ImGui::GetCursorScreenPos();
  ImGui::InvisibleButton("##sonuc", ImVec2(std::max(w, 1.0f), 40.0f));
  const ImGuiID serit = ImGui::GetItemID();
  const bool aktif = ImGui::IsItemActive();
  const bool uzerinde = ImGui::IsItemHovered();
  const float x0 = p.x + 10.0f, x1 = p.x + w - 10.0f, y = p.y + 20.0f;
  // A drag stops playback before sonucOynat runs below, so the two never move the frame in the
  // same pass.
  if (aktif) {
    durum->oynuyor = false;
    const float oran = x1 > x0 ? std::clamp((ImGui::GetIO().MousePos.x - x0) / (x1 - x0), 0.0f, 1.0f) : 0.0f;
    // Rounds to the nearest frame: with 11 frames, a position of 0.26 gives 2.6 and selects index
    // 3.
    const int k = static_cast<int>(std::lroundf(oran * static_cast<float>(son)));
    if (k != *kare) {
      *kare = k;
      degisti = true;
    }
  }
  // Runs after the input and before the drawing, so the strip shows the new frame at once. The
  // frame time is added here, so a caller that also calls sonucOynat for the same state would play
  // at double speed.
  degisti |= sonucOynat(kare, kareSayisi, durum, ImGui::GetIO().DeltaTime);
  const float e = animYaklas(serit, uzerinde || aktif || durum->oynuyor ? 1.0f : 0.0f, 12.0f);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  // Ticks need at least two frames, since the spacing divides by son; above 48 frames they are
  // left out.
  if (kareSayisi > 1 && kareSayisi <= 48) {
    for (int i = 0; i < kareSayisi; ++i) {
      const float x = x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(son);
      dl->AddLine(ImVec2(x, y + 8.0f), ImVec2(x, y + 12.0f),
                  i <= *kare ? renkAlfa(t.vurgu, 0.7f) : renkAlfa(t.metinSoluk, 0.35f), 1.0f);
    }
  }
  const float tt = son < 1 ? 0.0f : static_cast<float>(*kare) / static_cast<float>(son);
  float basX = x0;
  rayCiz(dl, p, w, y, tt, std::max(e, durum->oynuyor ? 1.0f : 0.0f), &basX);
  char metin[48];
  std::snprintf(metin, sizeof(metin), "Kare %d", *kare);
  degerBalonu(dl, ImVec2(basX, y), metin, std::max(e, aktif || durum->oynuyor ? 1.0f : 0.0f));
  ImGui::PopID();
  return degisti;
}

void renkLejanti(const char* id, float enAz, float enCok, const char* birim, int palet) {
  ImGui::PushID(id);
  const Tema& t = aktifTema();
  const float w = std::min(ImGui::GetContentRegionAvail().x, 220.0f);
  const ImVec2 p = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(std::max(w, 1.0f), 34.0f));
  const float x0 = p.x + 2.0f, x1 = p.x + w - 2.0f, y0 = p.y, y1 = p.y + 16.0f;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  // One gradient can blend just two colours and would skip the palette's inner stops, so the strip
  // is built from 48 slices. Neighbouring slices compute the same colour for their shared edge,
  // which hides the seams.
  for (int i = 0; i < 48; ++i) {
    const float xa = x0 + (x1 - x0) * static_cast<float>(i) / 48.0f;
    const float xb = x0 + (x1 - x0) * static_cast<float>(i + 1) / 48.0f;
    const ImU32 c0 = ImGui::ColorConvertFloat4ToU32(paletRengi(palet, static_cast<float>(i) / 48.0f));
    const ImU32 c1 = ImGui::ColorConvertFloat4ToU32(paletRengi(palet, static_cast<float>(i + 1) / 48.0f));
    const int ilk = dl->VtxBuffer.Size;
    dl->AddRectFilled(ImVec2(xa, y0), ImVec2(xb, y1), c0);
    ImGui::ShadeVertsLinearColorGradientKeepAlpha(dl, ilk, dl->VtxBuffer.Size, ImVec2(xa, y0), ImVec2(xb, y0), c0, c1);
  }
  dl->AddRect(ImVec2(x0, y0), ImVec2(x1, y1), renkAlfa(t.kenar, 0.9f), 2.0f, 0, 1.0f);
  ImFont* f = ImGui::GetFont();
  const bool birimli = birim != nullptr && birim[0] != '\0';
  char metin[48];
  // Both end labels go through the one buffer metin, so each must be drawn before the next is
  // formatted.
  auto etiket = [&](float v) {
    if (birimli) {
      std::snprintf(metin, sizeof(metin), "%.2f %s", v, birim);
    } else {
      std::snprintf(metin, sizeof(metin), "%.2f", v);
    }
  };
  etiket(enAz);
  dl->AddText(f, 11.0f, ImVec2(x0, y1 + 3.0f), renkAlfa(t.metinSoluk, 1.0f), metin);
  etiket(enCok);
  dl->AddText(f, 11.0f, ImVec2(x1 - metinGenisligi(11.0f, metin), y1 + 3.0f), renkAlfa(t.metinSoluk, 1.0f), metin);
  std::snprintf(metin, sizeof(metin), "%.2f", (enAz + enCok) * 0.5f);
  ortaliMetin(dl, ImVec2((x0 + x1) * 0.5f, y1 + 8.5f), 11.0f, renkAlfa(t.metinSoluk, 0.75f), metin);
  ImGui::PopID();
}

}  // namespace zerka::ui

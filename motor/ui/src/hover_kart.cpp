/*
 * Lays out and draws a small fading information card beside the cursor, with a glyph and title
 * over label/value rows. Both hoverBilgiCiz overloads first advance the fade kept under the id,
 * then get size and position from hoverYerlesim and paint with kartCiz. They differ in target: one
 * opens a borderless window of its own, the other draws into a given list within given bounds.
 * Measuring and painting share the title builder, font sizes and spacings, so these must change
 * together.
 */
#include "zerka/ui/hover_kart.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>

#include "komut_yuzeyi_ortak.h"
#include "zerka/ui/anim.h"
#include "zerka/ui/efekt.h"
#include "zerka/ui/imgui_uyum.h"
#include "zerka/ui/tema.h"

namespace zerka::ui {
namespace {

struct TurBilgisi {
  const char* glif;
  const char* ad;
  bool ikinciVurgu;
};

// Kind 0 and unknown kinds fall to the default, whose empty name leaves the glyph alone when the
// card has no title.
TurBilgisi turBilgisi(uint8_t tur) {
  switch (tur) {
    case 1:
      return {"•", "Nokta", true};
    case 2:
      return {"╱", "Kenar", true};
    case 3:
      return {"◈", "Yüz", false};
    case 4:
      return {"◻", "Gövde", false};
    default:
      return {"◌", "", false};
  }
}

float metinGenisligi(float boyut, const char* metin) {
  return metin != nullptr ? ImGui::GetFont()->CalcTextSizeA(boyut, FLT_MAX, 0.0f, metin).x : 0.0f;
}

}  // namespace

// Keeps the pointers, not the text, so both strings must outlive the drawing of the card. A ninth
// row is dropped silently.
void HoverKart::satirEkle(const char* etiket, const char* deger) {
  if (satirSayisi >= 8) return;
  satirlar[satirSayisi++] = {etiket, deger};
}

void HoverKart::temizle() {
  satirSayisi = 0;
  baslik = nullptr;
  tur = 0;
}

// A title too long for the 96 bytes is cut, and equally for measuring and drawing.
void hoverBaslik(const HoverKart& kart, char (&tampon)[96]) {
  const TurBilgisi b = turBilgisi(kart.tur);
  std::snprintf(tampon, sizeof(tampon), "%s  %s", b.glif, kart.baslik != nullptr ? kart.baslik : b.ad);
}

HoverYerlesim hoverYerlesim(const HoverKart& kart, ImVec2 imlec, ImVec2 alanMin, ImVec2 alanMax) {
  char baslik[96];
  hoverBaslik(kart, baslik);
  float L = 0.0f, V = 0.0f;
  const int n = std::clamp(kart.satirSayisi, 0, 8);
  // The columns are measured apart: labels 40 and 60 wide with values 50 and 20 give 60 + 14 + 50,
  // plus 20 of padding, 144 in all unless the title is wider.
  for (int i = 0; i < n; ++i) {
    L = std::max(L, metinGenisligi(13.0f, kart.satirlar[i].etiket));
    V = std::max(V, metinGenisligi(13.0f, kart.satirlar[i].deger));
  }
  HoverYerlesim y;
  y.boyut = ImVec2(std::max(metinGenisligi(14.0f, baslik), L + 14.0f + V) + 20.0f, 20.0f + 18.0f * n + 16.0f);
  float x = imlec.x + 18.0f, yy = imlec.y + 12.0f;
  // Flips to the cursor's other side on overflow: cursor 780, width 200, limit 800 gives 798 + 200
  // > 800, so x = 562. A card fitting neither side starts at the minimum edge, keeping its title
  // in view.
  if (x + y.boyut.x > alanMax.x) x = imlec.x - 18.0f - y.boyut.x;
  x = std::max(x, alanMin.x);
  if (yy + y.boyut.y > alanMax.y) yy = imlec.y - 12.0f - y.boyut.y;
  yy = std::max(yy, alanMin.y);
  y.konum = ImVec2(x, yy);
  return y;
}

namespace {

// The card's body at its place, `a` its fade.
void kartCiz(ImDrawList* dl, const HoverYerlesim& y, const HoverKart& kart, float a) {
  const Tema& t = aktifTema();
  const TurBilgisi b = turBilgisi(kart.tur);
  const ImVec4& renk = b.ikinciVurgu ? t.vurgu2 : t.vurgu;
  const float R = t.yuvarlaklik;
  const ImVec2 mn = y.konum, mx(y.konum.x + y.boyut.x, y.konum.y + y.boyut.y);
  parlamaCiz(dl, mn, mx, renk, R, 0.5f * a);
  // Read after the glow and before the fill, so the gradient's vertex range starts at the fill.
  const int ilk = dl->VtxBuffer.Size;
  dl->AddRectFilled(mn, mx, renkAlfa(t.panel, 0.97f * a), R);
  dikeyGecis(dl, ilk, mn, mx, renkAlfa(renkKaristir(t.panel, renk, 0.1f), 0.97f * a),
             renkAlfa(renkKaristir(t.panel, ImVec4(0, 0, 0, t.panel.w), t.koyu ? 0.22f : 0.02f), 0.97f * a));
  dl->AddRect(mn, mx, renkAlfa(renk, 0.55f * a), R, 0, 1.3f);
  dl->AddRectFilled(mn, ImVec2(mn.x + 3, mx.y), renkAlfa(renk, 0.85f * a), R, ImDrawFlags_RoundCornersLeft);

  char baslik[96];
  hoverBaslik(kart, baslik);
  ImFont* f = ImGui::GetFont();
  dl->AddText(f, 14.0f, ImVec2(mn.x + 10, mn.y + 8), renkAlfa(renk, a), baslik);
  dl->AddLine(ImVec2(mn.x + 10, mn.y + 25), ImVec2(mx.x - 10, mn.y + 25), renkAlfa(t.kenar, 0.7f * a), 1.0f);
  float sy = mn.y + 28;
  for (int i = 0; i < std::clamp(kart.satirSayisi, 0, 8); ++i, sy += 18.0f) {
    const HoverSatiri& s = kart.satirlar[i];
    if (s.etiket != nullptr)
      dl->AddText(f, 13.0f, ImVec2(mn.x + 10, sy + 1), renkAlfa(t.metinSoluk, a), s.etiket);
    if (s.deger != nullptr) {
      dl->AddText(f, 13.0f, ImVec2(mx.x - 10 - metinGenisligi(13.0f, s.deger), sy + 1), renkAlfa(t.metin, a),
                  s.deger);
    }
  }
}

// The card's fade for the id this frame; 0 when there is nothing to show.
float kartSolmasi(const char* id, bool goster, const HoverKart& kart) {
  const bool icerik = kart.tur != 0 && (kart.satirSayisi > 0 || kart.baslik != nullptr);
  // Runs on hidden frames too, or the card could not fade out. The caller should keep passing the
  // content meanwhile, since the fading card is still painted from it.
  const float a = animYaklas(ImHashStr(id, 0, 0), goster && icerik ? 1.0f : 0.0f, 18.0f);
  return a < 0.02f ? 0.0f : a;
}

}  // namespace

void hoverBilgiCiz(const char* id, ImVec2 imlec, bool goster, const HoverKart& kart) {
  const float a = kartSolmasi(id, goster, kart);
  if (a == 0.0f) return;

  ImGuiViewport* vp = uyum::fareViewportu();
  const ImVec2 alanMin(vp->Pos.x + 4, vp->Pos.y + 4);
  const ImVec2 alanMax(vp->Pos.x + vp->Size.x - 4, vp->Pos.y + vp->Size.y - 4);
  const HoverYerlesim y = hoverYerlesim(kart, imlec, alanMin, alanMax);

  char pencereAdi[32];
  // The hashed id gives each card its own window; 14 characters, 8 hex digits and the terminator
  // fit in 32.
  std::snprintf(pencereAdi, sizeof(pencereAdi), "##hover_bilgi_%08X", ImHashStr(id, 0, 0));
  uyum::sonrakiPencereViewportu(vp->ID);
  saydamPencereBasla(
      pencereAdi, y.konum, ImVec2(y.konum.x + y.boyut.x, y.konum.y + y.boyut.y),
      ImGuiWindowFlags_NoMouseInputs | ImGuiWindowFlags_NoFocusOnAppearing | uyum::kYerlestirmeYok);
  kartCiz(ImGui::GetWindowDrawList(), y, kart, a);
  ImGui::End();
}

void hoverBilgiCiz(ImDrawList* liste, const char* id, ImVec2 imlec, bool goster, const HoverKart& kart,
                   ImVec2 alanMin, ImVec2 alanMax) {
  const float a = kartSolmasi(id, goster, kart);
  if (a == 0.0f || liste == nullptr || alanMax.x <= alanMin.x || alanMax.y <= alanMin.y) return;
  const HoverYerlesim y = hoverYerlesim(kart, imlec, alanMin, alanMax);
  // False replaces the list's current clip rectangle instead of intersecting it, so the card may
  // reach beyond the panel being drawn.
  liste->PushClipRect(alanMin, alanMax, false);
  kartCiz(liste, y, kart, a);
  liste->PopClipRect();
}

}  // namespace zerka::ui

// Everyday CAD inputs: tolerance entry, geometric tolerance frame, coordinate-system selector,
// snap bar and section plane control.
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "zerka/ui/anim.h"
#include "zerka/ui/bilesen.h"
#include "zerka/ui/muhendislik.h"
#include "zerka/ui/tema.h"

namespace zerka::ui {
namespace {

// The size is passed in because the drawing code below places its text at fixed pixel sizes, not
// at the current font size; FLT_MAX means no width limit and 0 turns wrapping off.
float metinGenisligi(float boyut, const char* metin) {
  return ImGui::GetFont()->CalcTextSizeA(boyut, FLT_MAX, 0.0f, metin).x;
}

}  // namespace

// Both deviations count by size and their signs are dropped, so alt does not rise above ust and
// the nominal lies between them. A nominal of 10 with 0.05 and 0.02 gives 9.98 to 10.05, and so
// does an altSapma of -0.02.
ToleransSinirlari toleransSinirlari(float nominal, float ustSapma, float altSapma) {
  return {nominal - std::fabs(altSapma), nominal + std::fabs(ustSapma)};
}

void toleransMetni(char* tampon, size_t boyut, float nominal, float ustSapma, float altSapma, const char* birim) {
  const ToleransSinirlari s = toleransSinirlari(nominal, ustSapma, altSapma);
  std::snprintf(tampon, boyut, "[%.3f … %.3f] %s", s.alt, s.ust, birim);
}

bool toleransGirdisi(const char* etiket, float* nominal, float* ustSapma, float* altSapma, const char* birim) {
  ImGui::PushID(etiket);
  onEtiketCiz(etiket);
  const Tema& t = aktifTema();
  // With 316 pixels free w is 100, and the row needs 100 + 80 + 80 plus two gaps of 6, or 272. The
  // floor of 60 keeps the fields usable in a narrow panel.
  const float w = std::max(60.0f, (ImGui::GetContentRegionAvail().x - 16.0f) / 3.0f);
  bool degisti = false;
  ImGui::SetNextItemWidth(w);
  // Equal bounds of 0 leave the drag unlimited. The |= form runs its right side every time; a
  // short-circuiting || would skip drawing the later fields after an edit.
  degisti |= ImGui::DragFloat("##nom", nominal, 0.05f, 0.0f, 0.0f, "%.3f");
  ImGui::SameLine(0, 6);
  ImGui::PushStyleColor(ImGuiCol_Text, t.basari);
  ImGui::SetNextItemWidth(0.8f * w);
  degisti |= ImGui::DragFloat("##ust", ustSapma, 0.005f, 0.0f, 0.0f, "+%.3f");
  ImGui::PopStyleColor();
  ImGui::SameLine(0, 6);
  ImGui::PushStyleColor(ImGuiCol_Text, t.hata);
  ImGui::SetNextItemWidth(0.8f * w);
  // The minus sign is text in the format: a stored 0.02 shows as -0.020, and toleransSinirlari
  // does the subtracting.
  degisti |= ImGui::DragFloat("##alt", altSapma, 0.005f, 0.0f, 0.0f, "-%.3f");
  ImGui::PopStyleColor();

  char metin[80];
  toleransMetni(metin, sizeof(metin), *nominal, *ustSapma, *altSapma, birim);
  const ImVec2 p = ImGui::GetCursorScreenPos();
  const float tw = metinGenisligi(12.0f, metin);
  ImGui::Dummy(ImVec2(tw + 16.0f, 20.0f));
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled(p, ImVec2(p.x + tw + 16.0f, p.y + 20.0f), renkAlfa(t.panel, 0.7f), 10.0f);
  dl->AddText(ImGui::GetFont(), 12.0f, ImVec2(p.x + 8.0f, p.y + 4.0f), renkAlfa(t.vurgu, 1.0f), metin);
  ImGui::PopID();
  return degisti;
}

// Returns true in the frame of a click. A null referanslar leaves out the third cell with its
// divider and width. The symbol is also the ID, so two frames with the same symbol in one window
// need different outer IDs.
bool gdtCercevesi(const char* sembol, float tolerans, const char* referanslar, const char* birim) {
  ImGui::PushID(sembol);
  const Tema& t = aktifTema();
  char deger[48];
  std::snprintf(deger, sizeof(deger), "%.3f %s", tolerans, birim);
  const float w1 = metinGenisligi(15.0f, sembol) + 14.0f;
  const float w2 = metinGenisligi(13.0f, deger) + 14.0f;
  const float w3 = referanslar != nullptr ? metinGenisligi(13.0f, referanslar) + 14.0f : 0.0f;
  const float W = w1 + w2 + w3;
  const ImVec2 p = ImGui::GetCursorScreenPos();
  const bool tiklandi = ImGui::InvisibleButton("##gdt", ImVec2(W, 24.0f));
  const float e = animYaklas(ImGui::GetItemID(), ImGui::IsItemHovered() ? 1.0f : 0.0f, 12.0f);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  ImFont* f = ImGui::GetFont();
  dl->AddRectFilled(p, ImVec2(p.x + W, p.y + 24.0f), renkAlfa(t.panel, 0.95f), 4.0f);
  dl->AddRect(p, ImVec2(p.x + W, p.y + 24.0f), renkAlfa(t.vurgu, 0.3f + 0.5f * e), 4.0f, 0, 1.2f);
  dl->AddText(f, 15.0f, ImVec2(p.x + 7.0f, p.y + 4.5f), renkAlfa(t.vurgu2, 1.0f), sembol);
  float x = p.x + w1;
  dl->AddLine(ImVec2(x, p.y + 2.0f), ImVec2(x, p.y + 22.0f), renkAlfa(t.kenar, 0.9f), 1.0f);
  dl->AddText(f, 13.0f, ImVec2(x + 7.0f, p.y + 5.5f), renkAlfa(t.metin, 1.0f), deger);
  if (referanslar != nullptr) {
    x = p.x + w1 + w2;
    dl->AddLine(ImVec2(x, p.y + 2.0f), ImVec2(x, p.y + 22.0f), renkAlfa(t.kenar, 0.9f), 1.0f);
    dl->AddText(f, 13.0f, ImVec2(x + 7.0f, p.y + 5.5f), renkAlfa(t.vurgu, 1.0f), referanslar);
  }
  ImGui::PopID();
  return tiklandi;
}

// Screen y grows downwards, so the second axis points up. With s = 8 the ends lie at (8, 2.8),
// (-4, -8) and (-6.8, 5.6) from o; the index also picks the entry in eksenRenkleri.
void eksenUcluCiz(ImDrawList* dl, ImVec2 o, float s, float alfa) {
  const ImVec2 uclar[3] = {ImVec2(o.x + s, o.y + 0.35f * s), ImVec2(o.x - 0.5f * s, o.y - s),
                           ImVec2(o.x - 0.85f * s, o.y + 0.7f * s)};
  for (int i = 0; i < 3; ++i) {
    const ImU32 k = renkAlfa(eksenRenkleri[i].renk, alfa);
    dl->AddLine(o, uclar[i], k, 1.8f);
    dl->AddCircleFilled(uclar[i], 2.0f, k);
  }
}

// Reports a change, not a click: pressing the current option returns false. A *secim outside 0 to
// 2 highlights nothing until an option is pressed.
bool csysSecici(const char* etiket, int* secim) {
  static constexpr const char* kSecenekler[3] = {"Dünya", "Yerel", "Seçili"};
  ImGui::PushID(etiket);
  onEtiketCiz(etiket);
  const Tema& t = aktifTema();
  bool degisti = false;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  for (int i = 0; i < 3; ++i) {
    if (i > 0) ImGui::SameLine(0, 6);
    ImGui::PushID(i);
    // Read before the button, so in the frame of a click the new option still draws as unselected
    // and takes its highlight in the next frame.
    const bool sec = i == *secim;
    const float bw = 26.0f + metinGenisligi(13.0f, kSecenekler[i]) + 12.0f, bh = ImGui::GetFrameHeight();
    const ImVec2 p = ImGui::GetCursorScreenPos();
    if (ImGui::InvisibleButton("##opt", ImVec2(bw, bh)) && !sec) {
      *secim = i;
      degisti = true;
    }
    const float e = animYaklas(ImGui::GetItemID(), sec || ImGui::IsItemHovered() ? 1.0f : 0.0f, 12.0f);
    const ImVec2 q(p.x + bw, p.y + bh);
    dl->AddRectFilled(p, q, renkAlfa(renkKaristir(t.cerceve, t.vurgu, sec ? 0.28f : 0.06f * e), 1.0f), t.yuvarlaklik);
    dl->AddRect(p, q, renkAlfa(t.vurgu, sec ? 0.85f : 0.2f * e), t.yuvarlaklik, 0, sec ? 1.6f : 1.0f);
    eksenUcluCiz(dl, ImVec2(p.x + 14.0f, p.y + bh * 0.5f), 8.0f, sec ? 1.0f : 0.5f + 0.4f * e);
    dl->AddText(ImGui::GetFont(), 13.0f, ImVec2(p.x + 26.0f, p.y + (bh - 13.0f) * 0.5f),
                renkAlfa(sec ? t.metin : t.metinSoluk, 1.0f), kSecenekler[i]);
    ImGui::PopID();
  }
  ImGui::PopID();
  return degisti;
}

bool yakalamaCubugu(const char* id, int* maske, float* izgaraAdimi) {
  static constexpr const char* kGlifler[5] = {"⌐", "◑", "⊙", "✕", "▦"};
  static constexpr const char* kIpuclari[5] = {"Uç", "Orta", "Merkez", "Kesişim", "Izgara"};
  ImGui::PushID(id);
  const Tema& t = aktifTema();
  bool degisti = false;
  for (int i = 0; i < 5; ++i) {
    if (i > 0) ImGui::SameLine(0, 4);
    // Bit i belongs to button i, and XOR flips that bit alone. From mask 5, a press on the second
    // button gives 7 and another press gives 5 again; the order of kGlifler and kIpuclari thus
    // fixes the meaning of the mask.
    if (ikonButon(kGlifler[i], kIpuclari[i], (*maske & (1 << i)) != 0)) {
      *maske ^= 1 << i;
      degisti = true;
    }
  }
  ImGui::SameLine(0, 10);
  ImGui::AlignTextToFramePadding();
  ImGui::TextColored(t.metinSoluk, "adım");
  ImGui::SameLine(0, 4);
  ImGui::SetNextItemWidth(70.0f);
  // The lower bound keeps a dragged step above zero, even where the two-decimal format shows 0.00.
  degisti |= ImGui::DragFloat("##grid", izgaraAdimi, 0.1f, 0.001f, 1000.0f, "%.2f");
  ImGui::PopID();
  return degisti;
}

// True if the switch, axis, offset or direction changed in this frame. A new axis leaves the
// offset as it was.
bool kesitDuzlemiSecici(const char* etiket, int* eksen, float* ofset, bool* ters, bool* aktif, float enAz,
                        float enCok) {
  ImGui::PushID(etiket);
  onEtiketCiz(etiket);
  const Tema& t = aktifTema();
  ImGui::PushID("##aktif");
  bool degisti = anahtar("", aktif);
  ImGui::PopID();
  ImGui::SameLine(0, 8);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  for (int i = 0; i < 3; ++i) {
    if (i > 0) ImGui::SameLine(0, 3);
    ImGui::PushID(i);
    const bool sec = i == *eksen;
    const float s = ImGui::GetFrameHeight();
    const ImVec2 p = ImGui::GetCursorScreenPos();
    if (ImGui::InvisibleButton("##eks", ImVec2(s, s)) && !sec) {
      *eksen = i;
      degisti = true;
    }
    const float e = animYaklas(ImGui::GetItemID(), sec || ImGui::IsItemHovered() ? 1.0f : 0.0f, 12.0f);
    const ImVec4& er = eksenRenkleri[i].renk;
    const ImVec2 q(p.x + s, p.y + s);
    dl->AddRectFilled(p, q, renkAlfa(renkKaristir(t.cerceve, er, sec ? 0.5f : 0.12f * e), 1.0f), t.yuvarlaklik);
    dl->AddRect(p, q, renkAlfa(er, sec ? 0.9f : 0.3f * e), t.yuvarlaklik, 0, sec ? 1.6f : 1.0f);
    ortaliMetin(dl, ImVec2(p.x + s * 0.5f, p.y + s * 0.5f), 14.0f, renkAlfa(sec ? t.metin : t.metinSoluk, 1.0f),
                eksenRenkleri[i].metin);
    ImGui::PopID();
  }
  ImGui::SameLine(0, 8);
  // A negative width ends the slider 70 pixels short of the right edge, which leaves room for the
  // gap and the flip button.
  ImGui::SetNextItemWidth(-70.0f);
  degisti |= ImGui::SliderFloat("##ofset", ofset, enAz, enCok, "%.2f");
  ImGui::SameLine(0, 6);
  if (ikonButon("⇄", "Ters çevir", *ters)) {
    *ters = !*ters;
    degisti = true;
  }
  ImGui::PopID();
  return degisti;
}

}  // namespace zerka::ui

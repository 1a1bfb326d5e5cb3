/*
 * Draws two timeline widgets: a playback strip with buttons, speed, loop mode and a rail, and a
 * scrubber over a row of nodes that can be jumped to or reordered. The strip edits the caller's
 * state in place, with time held as a fraction from 0 to 1, and its result tells whether the time
 * changed or jumped. The scrubber writes the caller's cursor but leaves a reordering to the
 * caller. Drag state lives between frames in ImGui's window storage, under keys derived from the
 * item ID. Both handle input before drawing the rail or nodes, so the frame shows the new
 * position.
 */
#include "zerka/ui/oynatma.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "zerka/cekirdek/gunluk.h"
#include "zerka/ui/anim.h"
#include "zerka/ui/tema.h"

namespace zerka::ui {
namespace {

// Indexed by `hiz`, 0 to 4; index 2 is real time.
const float kCarpanlar[5] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
// Indexed by `dongu` together with the names below: 0 is a single pass, 1 a loop, 2 ping-pong.
// oynatmaIlerlet switches on the same numbers, so all three must change together.
const char* const kDonguGlif[3] = {"➡", "🔁", "🔃"};
const char* const kDonguAd[3] = {"Tek geçiş", "Döngü", "Ping-pong"};

// Reports a jump even if the time stays the same, but a change only if it moved: rewinding at 0
// sets `atlandi` and leaves `degisti` alone.
void konumaGit(OynatmaDurumu& d, float x, OynatmaSonucu& s) {
  x = std::clamp(x, 0.0f, 1.0f);
  if (x != d.t) {
    d.t = x;
    s.degisti = true;
  }
  s.atlandi = true;
}

bool ipucluKucukButon(const char* glif, const char* ipucu) {
  const bool b = ImGui::SmallButton(glif);
  // The hover test refers to the last item, so it must directly follow the button. The hint goes
  // through "%s" so that a percent sign in it is not read as a format.
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", ipucu);
  return b;
}

// Float index of a node at x; with one node always 0.
float dugumIndeksi(float x, float X0, float X1, int32_t sayi) {
  // The guard also covers a rail too narrow to have a length. With X0 22, X1 222 and 5 nodes, x =
  // 97 gives 75 / 200 * 4 = 1.5.
  if (sayi <= 1 || X1 <= X0) return 0.0f;
  return std::clamp((x - X0) / (X1 - X0) * static_cast<float>(sayi - 1), 0.0f, static_cast<float>(sayi - 1));
}

}  // namespace

// Clamps the index instead of failing: -1 gives 0.25 and 9 gives 4.
float hizCarpani(int32_t hiz) { return kCarpanlar[std::clamp(hiz, 0, 4)]; }

// Size of one frame as a fraction of the whole. Counts below 2 act as 2, which rules out a
// division by zero and limits the step to 0.5; 100 frames give 0.01.
float kareAdimi(int32_t kareSayisi) { return 1.0f / static_cast<float>(std::max(kareSayisi, 2)); }

// Moves the time by `delta`, a non-negative fraction of the whole length; the direction comes from
// `geri`. The strip computes it as frame time * speed / duration: 0.016 s at 2× on 8 s is 0.004.
void oynatmaIlerlet(OynatmaDurumu& d, float delta, OynatmaSonucu& s) {
  if (d.geri) delta = -delta;
  float u = d.t + delta;
  switch (d.dongu) {
    case 2:
      // Overshoot is reflected, not cut, so the speed stays even at the turn: 0.95 + 0.1 = 1.05
      // becomes 0.95 running back.
      if (u > 1.0f) {
        u = 2.0f - u;
        d.geri = true;
      }
      // Tested after the first reflection, so it also catches a very large step: 2.5 becomes -0.5
      // and then 0.5, running forwards.
      if (u < 0.0f) {
        u = -u;
        d.geri = false;
      }
      break;
    case 1:
      // The overshoot carries into the next round: 1.04 becomes 0.04. Exactly 1 is kept, so the
      // end position can be shown.
      if (u > 1.0f) u -= 1.0f;
      break;
    default:
      // A single pass stops exactly on the end and reports it as a jump, so the caller can tell
      // the finish from an ordinary step.
      if (u >= 1.0f) {
        u = 1.0f;
        d.oynuyor = false;
        s.atlandi = true;
      }
      break;
  }
  d.t = std::clamp(u, 0.0f, 1.0f);
  s.degisti = true;
}

// Returns an insertion slot, not a node: slot k lies before node k, and slot `sayi` after the last
// one. On a rail from 0 to 400 with 5 nodes, x = 140 gives slot 1 and x = 460 gives slot 5.
int32_t birakmaYuvasi(float x, float X0, float X1, int32_t sayi) {
  if (sayi <= 1 || X1 <= X0) return 0;
  // The index is rounded before it is clamped, so half a step past the last node reaches slot n.
  const float i = (x - X0) / (X1 - X0) * static_cast<float>(sayi - 1);
  return std::clamp(static_cast<int32_t>(std::floor(i + 0.5f)), 0, sayi);
}

// Converts a slot into the final index once the dragged node is taken out, as slots behind it move
// down by one. Node 1 dropped in slot 4 ends at index 3; slots 1 and 2 leave it in place and give
// -1.
int32_t tasimaHedefi(int32_t surukle, int32_t yuva) {
  if (surukle < yuva) --yuva;
  return yuva != surukle ? yuva : -1;
}

// `hiza` is the share of the text width left of the position: 0 starts there, 0.5 centres and 1
// ends there.
void hizaliMetinCiz(ImDrawList* dl, ImVec2 konum, float boyut, ImU32 renk, const char* metin, float hiza) {
  const float w = ImGui::GetFont()->CalcTextSizeA(boyut, FLT_MAX, 0.0f, metin).x;
  dl->AddText(ImGui::GetFont(), boyut, ImVec2(konum.x - w * hiza, konum.y), renk, metin);
}

// Two arcs from 27 to 153 and from 207 to 333 degrees form the lids, with gaps at the sides. The
// slash replaces the pupil when `cizili` is set.
void gozSimgesiCiz(ImDrawList* dl, ImVec2 m, float r, ImU32 renk, bool cizili) {
  const float d = 3.14159265f / 180.0f;
  dl->PathArcTo(m, r, 27 * d, 153 * d, 12);
  dl->PathStroke(renk, 0, 1.4f);
  dl->PathArcTo(m, r, 207 * d, 333 * d, 12);
  dl->PathStroke(renk, 0, 1.4f);
  if (cizili) {
    dl->AddLine(ImVec2(m.x - r, m.y - 0.8f * r), ImVec2(m.x + r, m.y + 0.8f * r), renk, 1.6f);
  } else {
    dl->AddCircleFilled(m, 0.42f * r, renk);
  }
}

// Runs in a fixed order: buttons, advance, time text, rail input, drawing. Call it once per frame
// while it is shown, since playback advances in here. `sure` is in seconds, and `isaretler` may be
// null.
OynatmaSonucu oynatmaSeridi(const char* id, OynatmaDurumu& d, float sure, const SeritIsareti* isaretler,
                            int32_t isaretSayisi, int32_t kareSayisi) {
  OynatmaSonucu s;
  if (d.oynuyor) kareIste(2);  // playback moves with time
  const float adim = kareAdimi(kareSayisi);
  ImGui::PushID(id);
  // Both are used as array indices below, so values from the caller are brought into range first.
  d.hiz = std::clamp(d.hiz, 0, 4);
  d.dongu = std::clamp(d.dongu, 0, 2);
  const Tema& t = aktifTema();

  if (ipucluKucukButon("⏮", "Başa sar")) {
    d.oynuyor = false;
    d.geri = false;
    konumaGit(d, 0.0f, s);
  }
  ImGui::SameLine(0.0f, 3.0f);
  if (ipucluKucukButon("◁", "Bir kare geri (←)")) {
    d.oynuyor = false;
    // The time is put on the frame grid before stepping, so a position between frames does not
    // carry on: with a step of 0.01, 0.254 rounds to frame 25 and goes to 0.24. konumaGit stops it
    // at the ends.
    konumaGit(d, (std::round(d.t / adim) - 1.0f) * adim, s);
  }
  ImGui::SameLine(0.0f, 3.0f);
  if (ipucluKucukButon(d.oynuyor ? "⏸" : "▶", d.oynuyor ? "Duraklat" : "Oynat")) {
    // Pressing play at the end of a single pass starts again from 0; otherwise the advance below
    // would stop it at once.
    if (!d.oynuyor && d.dongu == 0 && d.t >= 1.0f) d.t = 0.0f;
    d.oynuyor = !d.oynuyor;
    d.geri = false;
  }
  ImGui::SameLine(0.0f, 3.0f);
  if (ipucluKucukButon("▷", "Bir kare ileri (→)")) {
    d.oynuyor = false;
    konumaGit(d, (std::round(d.t / adim) + 1.0f) * adim, s);
  }
  ImGui::SameLine(0.0f, 8.0f);
  ImGui::SetNextItemWidth(62.0f);
  char onizleme[16];
  std::snprintf(onizleme, sizeof(onizleme), "%g×", kCarpanlar[d.hiz]);
  if (ImGui::BeginCombo("##serithiz", onizleme)) {
    for (int i = 0; i < 5; ++i) {
      char oge[16];
      std::snprintf(oge, sizeof(oge), "%g×", kCarpanlar[i]);
      if (ImGui::Selectable(oge, i == d.hiz)) d.hiz = i;
    }
    ImGui::EndCombo();
  }
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("Gerçek-zaman çarpanı (1× = gerçek süre)");
  ImGui::SameLine(0.0f, 3.0f);
  if (ImGui::SmallButton(kDonguGlif[d.dongu])) {
    d.dongu = (d.dongu + 1) % 3;
    // Cleared so that leaving ping-pong on its way back does not keep the next mode running
    // backwards.
    d.geri = false;
  }
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("Döngü kipi: %s", kDonguAd[d.dongu]);
  // Advanced before the time is written: the strip says the time the frame shows, as the captions
  // made from the same state after it do.
  if (d.oynuyor && sure > 1e-9f) oynatmaIlerlet(d, ImGui::GetIO().DeltaTime * kCarpanlar[d.hiz] / sure, s);
  ImGui::SameLine(0.0f, 8.0f);
  ImGui::TextColored(t.vurgu, "t = %.2f s", d.t * sure);
  char carpan[32];
  std::snprintf(carpan, sizeof(carpan), "%.2f× gerçek zaman", kCarpanlar[d.hiz]);
  ImGui::SameLine(0.0f, 6.0f);
  // On a row of its own when the rest of the row has no room for it: a narrow window cut it.
  if (ImGui::GetContentRegionAvail().x < ImGui::CalcTextSize(carpan).x) ImGui::NewLine();
  ImGui::TextColored(t.metinSoluk, "%s", carpan);

  // Rail.
  const ImVec2 P = ImGui::GetCursorScreenPos();
  const float genislik = std::max(1.0f, ImGui::GetContentRegionAvail().x);
  ImGui::InvisibleButton("##seritray", ImVec2(genislik, 35.0f));
  // Taken right after the rail item, before another item replaces it. It is the base of the keys
  // for the drag flag and the animations below.
  const ImGuiID kimlik = ImGui::GetItemID();
  const bool uzerinde = ImGui::IsItemHovered(), etkin = ImGui::IsItemActive();
  const float x0 = P.x + 5, x1 = P.x + genislik - 5, ust = P.y + 15, alt = P.y + 35;
  auto xKonum = [&](float f) { return x0 + (x1 - x0) * std::clamp(f, 0.0f, 1.0f); };
  auto konumX = [&](float x) { return x1 <= x0 ? 0.0f : std::clamp((x - x0) / (x1 - x0), 0.0f, 1.0f); };
  const ImVec2 fare = ImGui::GetIO().MousePos;

  int isaretUzerinde = -1;
  // Markers react only in the upper 18 px and within 8 px sideways, the nearest one winning. A
  // press lower down scrubs even directly under a marker.
  if ((uzerinde || etkin) && isaretler != nullptr && fare.y < P.y + 18.0f) {
    float enYakin = 8.0f;
    for (int k = 0; k < isaretSayisi; ++k) {
      const float uzak = std::fabs(fare.x - xKonum(isaretler[k].t));
      if (uzak < enYakin) {
        enYakin = uzak;
        isaretUzerinde = k;
      }
    }
  }
  ImGuiStorage* depo = ImGui::GetStateStorage();
  // The flag at kimlik + 1 remembers how the press began: 1 for scrubbing, 0 for a marker. Without
  // it, holding the button after a marker click would pull the time from the marker to the frame
  // under the pointer.
  if (ImGui::IsItemActivated()) {
    if (isaretUzerinde >= 0) {
      depo->SetInt(kimlik + 1, 0);
      d.oynuyor = false;
      konumaGit(d, isaretler[isaretUzerinde].t, s);
    } else {
      depo->SetInt(kimlik + 1, 1);
    }
  }
  if (etkin && depo->GetInt(kimlik + 1) == 1) {
    // Scrubbing snaps to whole frames: with 4 frames the step is 0.25, and a pointer at 0.6 gives
    // round(2.4) * 0.25 = 0.5. The comparison keeps a still pointer from reporting changes.
    const float u = std::clamp(std::round(konumX(fare.x) / adim) * adim, 0.0f, 1.0f);
    if (u != d.t) {
      d.t = u;
      d.oynuyor = false;
      s.degisti = true;
    }
  }
  // The end of a scrub reports both flags even if this frame did not move, so the caller gets one
  // closing signal after the stream of changes.
  if (ImGui::IsItemDeactivated() && depo->GetInt(kimlik + 1) == 1) {
    depo->SetInt(kimlik + 1, 0);
    s.atlandi = true;
    s.degisti = true;
  }
  // Arrow keys act only while the pointer is over the rail and no drag is running; holding one
  // repeats the step.
  if (uzerinde && !etkin) {
    if (ImGui::IsKeyPressed(ImGuiKey_LeftArrow, true)) {
      d.oynuyor = false;
      konumaGit(d, (std::round(d.t / adim) - 1.0f) * adim, s);
    }
    if (ImGui::IsKeyPressed(ImGuiKey_RightArrow, true)) {
      d.oynuyor = false;
      konumaGit(d, (std::round(d.t / adim) + 1.0f) * adim, s);
    }
  }

  ImDrawList* dl = ImGui::GetWindowDrawList();
  // Computed after all input, so the playhead stands where this frame's click, drag or key put it.
  const float px = xKonum(d.t);
  dl->AddRectFilled(ImVec2(x0, ust + 3), ImVec2(x1, alt - 3), renkAlfa(t.cerceve, 0.9f), 4.0f);
  if (px > x0 + 1) {
    dl->AddRectFilledMultiColor(ImVec2(x0, ust + 3), ImVec2(px, alt - 3), renkAlfa(t.vurgu, 0.28f),
                                renkAlfa(t.vurgu, 0.65f), renkAlfa(t.vurgu, 0.65f), renkAlfa(t.vurgu, 0.28f));
    dl->AddRectFilled(ImVec2(x0, ust + 3), ImVec2(px, alt - 3), renkAlfa(t.vurgu, 0.1f * t.parlama), 4.0f);
  }
  dl->AddRect(ImVec2(x0, ust + 3), ImVec2(x1, alt - 3), renkAlfa(t.kenar, 1.0f), 4.0f, 0, 1.0f);
  for (int k = 0; isaretler != nullptr && k < isaretSayisi; ++k) {
    const SeritIsareti& is = isaretler[k];
    // An alpha of 0 means that the marker has no colour of its own.
    const ImVec4 c = is.renk.w > 0.0f ? is.renk : t.vurgu2;
    const float mx = xKonum(is.t);
    // Marker keys start at kimlik + 100, clear of the drag flag at + 1 and the playhead at + 7.
    const float sk = animYay(kimlik + 100 + k, k == isaretUzerinde ? 1.0f : 0.0f, 260.0f, 20.0f);
    const float r = 3.6f + 1.8f * sk, y = P.y + 7.5f;
    dl->AddLine(ImVec2(mx, y + r), ImVec2(mx, alt - 4), renkAlfa(c, 0.3f + 0.35f * sk), 1.0f);
    if (k == isaretUzerinde) dl->AddCircleFilled(ImVec2(mx, y), r + 4, renkAlfa(c, 0.2f * t.parlama));
    const ImVec2 e[4] = {ImVec2(mx, y - r), ImVec2(mx + r, y), ImVec2(mx, y + r), ImVec2(mx - r, y)};
    dl->AddConvexPolyFilled(e, 4, renkAlfa(renkKaristir(t.panel, c, 0.75f), 0.95f));
    dl->AddPolyline(e, 4, renkAlfa(c, 1.0f), ImDrawFlags_Closed, 1.3f);
  }
  if (isaretUzerinde >= 0 && isaretler[isaretUzerinde].metin != nullptr && isaretler[isaretUzerinde].metin[0] != '\0') {
    ImGui::SetTooltip("%s\nTıkla → bu ana atla", isaretler[isaretUzerinde].metin);
  }
  const bool bastaYakin = (uzerinde && std::fabs(fare.x - px) < 10.0f) || etkin;
  const float v = animYay(kimlik + 7, bastaYakin ? 1.0f : 0.0f, 240.0f, 22.0f);
  dl->AddLine(ImVec2(px, ust + 1), ImVec2(px, alt - 1), renkAlfa(t.vurgu2, 0.55f + 0.4f * v), 1.8f + v);
  const float w = 5.0f + 1.5f * v;
  if (v > 0.02f) dl->AddCircleFilled(ImVec2(px, alt - 2), w + 4, renkAlfa(t.vurgu2, 0.18f * v));
  dl->AddTriangleFilled(ImVec2(px - w, alt + 1), ImVec2(px + w, alt + 1), ImVec2(px, alt - w),
                        renkAlfa(renkKaristir(t.vurgu2, t.metin, 0.15f), 1.0f));
  ImGui::PopID();
  return s;
}

// Returns an untouched result, and places no item, without nodes or a cursor. A stored mode
// decides what a drag does: 0 is a pending click on a node, 1 moves the cursor, 2 reorders. An
// out-of-range cursor is clamped for use here but not written back for that reason alone.
TarayiciSonucu zamanTarayici(const char* id, const TarayiciOgesi* ogeler, int32_t n, int32_t* imlec) {
  TarayiciSonucu s;
  if (n <= 0 || ogeler == nullptr || imlec == nullptr) return s;
  const int32_t son = n - 1;
  const ImVec2 P = ImGui::GetCursorScreenPos();
  const float w = ImGui::GetContentRegionAvail().x;
  ImGui::PushID(id);
  ImGui::InvisibleButton("##ztarayici", ImVec2(std::max(w, 1.0f), 76.0f));
  const bool uzerinde = ImGui::IsItemHovered(), etkin = ImGui::IsItemActive();
  const bool basildi = ImGui::IsItemActivated(), birakildi = ImGui::IsItemDeactivated();
  const bool cift = uzerinde && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
  const bool sag = uzerinde && ImGui::IsMouseClicked(ImGuiMouseButton_Right);
  // Storage keys from this ID: + 1 the mode, + 2 the node to drag, + 3 the x of the press, + 4 the
  // node pressed. Animations use + 5 and + 1000 upwards.
  const ImGuiID K = ImGui::GetItemID();
  ImGui::PopID();

  const float y = P.y + 22.0f, tutamacUst = P.y + 6.0f;
  const float X0 = P.x + 22.0f, X1 = P.x + w - 22.0f;
  // A single node is centred, which also avoids dividing by zero. With w 444 and 5 nodes they
  // stand 100 px apart, from 22 to 422.
  auto xKonum = [&](int i) { return n == 1 ? P.x + w * 0.5f : X0 + (X1 - X0) * i / static_cast<float>(son); };
  const ImVec2 fare = ImGui::GetIO().MousePos;
  ImGuiStorage* depo = ImGui::GetStateStorage();

  int uzerindeki = -1;
  if (uzerinde || etkin) {
    float enYakin = 18.0f;
    for (int i = 0; i < n; ++i) {
      const float u = std::fabs(fare.x - xKonum(i));
      if (u < enYakin && std::fabs(fare.y - y) < 22.0f) {
        enYakin = u;
        uzerindeki = i;
      }
    }
  }
  const int c = std::clamp(*imlec, 0, son);
  const float cx = xKonum(c);
  const bool tutamacta = uzerinde && std::fabs(fare.x - cx) < 14.0f && fare.y < y - 4.0f;

  if (basildi) {
    // Stored as an integer in thousandths of a pixel, so 512.25 is kept as 512250 and divided
    // again below.
    depo->SetInt(K + 3, static_cast<int>(fare.x * 1000.0f));
    depo->SetInt(K + 4, uzerindeki);
    // The handle is tested before the node because their hit areas overlap above the line. Empty
    // space above the line moves the cursor too.
    if (tutamacta || (uzerindeki < 0 && fare.y < y - 2.0f)) {
      depo->SetInt(K + 1, 1);
      depo->SetInt(K + 2, -1);
    } else {
      depo->SetInt(K + 1, 0);
      depo->SetInt(K + 2, uzerindeki);
    }
  }
  int kip = depo->GetInt(K + 1, 0);
  const int surukle = depo->GetInt(K + 2, -1);
  // A node press becomes a reordering only after 6 px of travel, so a slightly shaky click remains
  // a click. Both the local and the stored mode change, so this frame already shows the drop slot.
  if (etkin && kip == 0 && surukle >= 0 &&
      std::fabs(fare.x - static_cast<float>(depo->GetInt(K + 3)) / 1000.0f) > 6.0f) {
    kip = 2;
    depo->SetInt(K + 1, 2);
  }
  if (etkin && kip == 1) {
    // The cursor follows the nearest node during the drag, and each new node is reported at once,
    // not on release.
    const int i = static_cast<int>(std::lround(dugumIndeksi(fare.x, X0, X1, n)));
    if (i != *imlec) {
      *imlec = i;
      s.atla = i;
    }
  }
  int yuva = -1;
  if (etkin && kip == 2) yuva = birakmaYuvasi(fare.x, X0, X1, n);
  // The item is no longer active in the release frame, so the slot is worked out again from the
  // pointer. A drop that changes nothing leaves the result without a move.
  if (birakildi) {
    if (kip == 2 && surukle >= 0) {
      const int hedef = tasimaHedefi(surukle, birakmaYuvasi(fare.x, X0, X1, n));
      if (hedef >= 0) {
        s.tasimaKaynak = surukle;
        s.tasimaHedef = hedef;
      }
    } else {
      const int basilan = depo->GetInt(K + 4, -1);
      // A click counts only if it ends on the node where it began, and choosing the current node
      // reports nothing.
      if (basilan >= 0 && basilan == uzerindeki && basilan != *imlec) {
        *imlec = basilan;
        s.atla = basilan;
      }
    }
    // Cleared on every release so that the next press cannot pick up an old mode or node.
    depo->SetInt(K + 1, 0);
    depo->SetInt(K + 2, -1);
    depo->SetInt(K + 4, -1);
    kip = 0;
  }
  if ((cift || sag) && uzerindeki >= 0) s.baglam = uzerindeki;

  // Drawing.
  const Tema& t = aktifTema();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  // Read again because the input above may have moved the cursor; `c` still holds the old one.
  const int cc = std::clamp(*imlec, 0, son);
  const float ccx = xKonum(cc);
  dl->AddLine(ImVec2(xKonum(0), y), ImVec2(ccx, y), renkAlfa(t.vurgu, 0.2f * t.parlama), 6.0f);
  dl->AddLine(ImVec2(xKonum(0), y), ImVec2(ccx, y), renkAlfa(t.vurgu, 0.9f), 2.2f);
  if (cc < son) {
    // Dashes of 7 px with gaps of 5 px, the last one cut at the final node.
    for (float x = ccx; x < xKonum(son); x += 12.0f) {
      dl->AddLine(ImVec2(x, y), ImVec2(std::min(x + 7.0f, xKonum(son)), y), renkAlfa(t.metinSoluk, 0.4f), 1.5f);
    }
  }
  for (int j = 0; j < n; ++j) {
    const TarayiciOgesi& o = ogeler[j];
    const float xj = xKonum(j);
    const bool simdiki = j == cc, ustunde = j == uzerindeki, yapildi = j <= cc;
    const bool tasinan = kip == 2 && j == surukle;
    const float sp = animYay(K + j + 1000, (ustunde ? 1.0f : 0.0f) + (simdiki ? 0.6f : 0.0f), 260.0f, 20.0f);
    const float r = 5.5f + 2.5f * sp;
    // The factors multiply: a hidden node ahead of the cursor has 0.42 * 0.55 = 0.231, and while
    // dragged about 0.08.
    float a = yapildi ? 1.0f : 0.42f;
    if (o.gizli) a *= 0.55f;
    if (tasinan) a *= 0.35f;
    ImVec4 C = simdiki ? t.vurgu2 : yapildi ? t.vurgu : t.metinSoluk;
    if (o.hatali) C = t.hata;
    const ImVec2 m(xj, y);
    if (simdiki && !tasinan) dl->AddCircleFilled(m, r + 4.0f * animNabiz(1.2f, 0.0f), renkAlfa(t.vurgu2, 0.2f * a));
    if (ustunde && !tasinan) dl->AddCircleFilled(m, r + 5, renkAlfa(t.vurgu, 0.18f * t.parlama));
    dl->AddCircleFilled(m, r, renkAlfa(renkKaristir(t.panel, C, 0.6f), a));
    dl->AddCircle(m, r, renkAlfa(C, 0.95f * a), 0, simdiki ? 2.2f : 1.5f);
    if (!o.simge.bos()) kitaplik::simgeCiz(dl, o.simge, m, 1.3f * r, renkAlfa(t.metin, a));
    if (o.hatali) dl->AddCircle(m, r + 3, renkAlfa(t.hata, 0.6f * animNabiz(2.0f, 0.0f)), 0, 1.5f);
    if (o.gizli) gozSimgesiCiz(dl, ImVec2(xj + r + 3, y + r + 1), 3.5f, renkAlfa(t.uyari, 0.85f), true);
    if (o.ad != nullptr) {
      const bool vurgulu = simdiki || ustunde;
      float ea = yapildi ? 1.0f : 0.55f;
      if (o.gizli) ea *= 0.6f;
      hizaliMetinCiz(dl, ImVec2(xj, y + r + 6), vurgulu ? 12.0f : 11.0f, renkAlfa(vurgulu ? t.metin : t.metinSoluk, ea),
                     o.ad, 0.5f);
      // The name bubble waits until the hover animation has started, then rises with it.
      if (ustunde && sp > 0.15f) {
        const ImVec2 ys = ImGui::GetFont()->CalcTextSizeA(12.0f, FLT_MAX, 0.0f, o.ad);
        const float yb = y - r - 10 - 4 * sp;
        const ImVec2 ka(xj - ys.x / 2 - 6, yb - ys.y - 3), kb(xj + ys.x / 2 + 6, yb + 3);
        dl->AddRectFilled(ka, kb, renkAlfa(t.panel, 0.96f), 4.0f);
        dl->AddRect(ka, kb, renkAlfa(t.vurgu, 0.5f * sp), 4.0f, 0, 1.0f);
        hizaliMetinCiz(dl, ImVec2(xj, yb - ys.y), 12.0f, renkAlfa(t.metin, 1.0f), o.ad, 0.5f);
      }
    }
  }
  if (kip == 2 && yuva >= 0) {
    // Inner slots are marked midway between their two nodes. The first and last have only one
    // neighbour and are set 10 px outside it.
    const float x = yuva == 0 ? xKonum(0) - 10 : yuva == n ? xKonum(son) + 10 : (xKonum(yuva - 1) + xKonum(yuva)) * 0.5f;
    const ImU32 k2 = renkAlfa(t.vurgu2, 1.0f);
    dl->AddLine(ImVec2(x, y - 16), ImVec2(x, y + 16), k2, 2.5f);
    dl->AddTriangleFilled(ImVec2(x - 4, y - 16), ImVec2(x + 4, y - 16), ImVec2(x, y - 10), k2);
    dl->AddTriangleFilled(ImVec2(x - 4, y + 16), ImVec2(x + 4, y + 16), ImVec2(x, y + 10), k2);
    if (surukle >= 0 && ogeler[surukle].ad != nullptr) {
      hizaliMetinCiz(dl, ImVec2(fare.x, y - 34), 12.0f, k2, ogeler[surukle].ad, 0.5f);
    }
  }
  const float v = animYay(K + 5, tutamacta || kip == 1 ? 1.0f : 0.0f, 240.0f, 22.0f);
  dl->AddLine(ImVec2(ccx, tutamacUst + 4), ImVec2(ccx, y + 20), renkAlfa(t.vurgu2, 0.35f + 0.4f * v), 1.5f + v);
  const float hw = 7 + 2 * v;
  if (v > 0.02f) dl->AddCircleFilled(ImVec2(ccx, tutamacUst + 4), hw + 4, renkAlfa(t.vurgu2, 0.2f * v));
  const ImVec2 u1(ccx - hw, tutamacUst - 2), u2(ccx + hw, tutamacUst - 2), u3(ccx, tutamacUst + 8);
  dl->AddTriangleFilled(u1, u2, u3, renkAlfa(renkKaristir(t.vurgu2, t.metin, 0.15f), 1.0f));
  dl->AddTriangle(u1, u2, u3, renkAlfa(t.vurgu2, 0.9f), 1.4f);
  return s;
}

}  // namespace zerka::ui

// Radial canvas: a pie of commands around a point with an optional ring of sub-commands for the
// expanded item, a centre disc naming the hovered item, and a spring-animated opening.
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "tuval_ortak.h"
#include "zerka/ui/anim.h"
#include "zerka/ui/gosterim.h"
#include "zerka/ui/seffaf_pencere.h"
#include "zerka/ui/tema.h"
#include "zerka/ui/tuval.h"

namespace zerka::ui {
namespace {

// Draws a radial menu anew on each call and reports the item a click picks. Opening an id stores
// its centre, clears its selection and resets two springs; radyalTuval then has to run every frame
// to animate, draw and read input until it clears the open flag. The rings are drawn first because
// each returns the index under the pointer, and the centre text and click handling both use those
// results. State lives in one map, keyed by the same id hash that drives the springs.
constexpr float kPi = 3.14159265358979f;

std::unordered_map<ImGuiID, RadyalDurum> g_radyalDurumlar;

// The hash is the map key and the main ring's spring key; the sub-ring's spring uses this value
// plus one.
ImGuiID anahtarAl(const char* id) { return ImHashStr(id, 0, 0); }

}  // namespace

void radyalTuvalAc(const char* id, ImVec2 merkez) {
  const ImGuiID anahtar = anahtarAl(id);
  RadyalDurum& d = g_radyalDurumlar[anahtar];
  d.acik = true;
  d.secili = -1;
  const TuvalYeri y = tuvalYeri(merkez, kRadyalYariBoyut);
  d.merkez = merkez;
  d.pencerede = !y.sigar;
  d.viewport = y.viewport;
  d.sonBoyut = ImVec2(0, 0);
  animSifirla(anahtar, 0.0f);
  animSifirla(anahtar + 1, 0.0f);
}

// Only the flag changes; the old selection stays until the next opening resets it. An id not seen
// before gets an entry here.
void radyalTuvalKapat(const char* id) { g_radyalDurumlar[anahtarAl(id)].acik = false; }

bool radyalTuvalAcik(const char* id) {
  const auto it = g_radyalDurumlar.find(anahtarAl(id));
  return it != g_radyalDurumlar.end() && it->second.acik;
}

// Returns the state of a closed canvas too, and null only for an id with no entry. Entries are not
// erased here and unordered_map keeps element addresses across rehashing, so the pointer stays
// usable.
const RadyalDurum* radyalDurumu(const char* id) {
  const auto it = g_radyalDurumlar.find(anahtarAl(id));
  return it != g_radyalDurumlar.end() ? &it->second : nullptr;
}

int radyalHalkaIsabet(float dx, float dy, const RadyalOge* ogeler, int sayi, float rIc, float rDis, float basAci,
                      float aralik) {
  if (sayi < 1) return -1;
  const float d = std::sqrt(dx * dx + dy * dy);
  if (d < rIc || d > rDis) return -1;
  float rel = std::atan2(dy, dx) - basAci;
  rel = std::fmod(rel, 2.0f * kPi);
  // fmod keeps the sign of its input, so angles before the start must be moved into the positive
  // turn.
  if (rel < 0.0f) rel += 2.0f * kPi;
  if (rel > aralik) return -1;
  const int k = static_cast<int>(std::floor(rel / (aralik / static_cast<float>(sayi))));
  // When rel equals aralik the division can yield sayi itself, which the upper bound rejects.
  return k >= 0 && k < sayi && ogeler[k].etkin ? k : -1;
}

int radyalHalkaCiz(ImDrawList* dl, ImVec2 c, const RadyalOge* ogeler, int n, float rIc, float rDis, float basAci,
                   float aralik, float anim, int vurgulu) {
  const Tema& t = aktifTema();
  const ImVec2 m = ImGui::GetMousePos();
  const int uzerinde = radyalHalkaIsabet(m.x - c.x, m.y - c.y, ogeler, n, rIc, rDis, basAci, aralik);
  const float dilim = aralik / static_cast<float>(n);
  ImFont* f = ImGui::GetFont();
  for (int i = 0; i < n; ++i) {
    const RadyalOge& o = ogeler[i];
    // Trimming both ends leaves a 0.03 radian gap between neighbours; the hit test ignores it, so
    // the gap still counts as an item.
    const float a0 = basAci + dilim * i + 0.015f, a1 = basAci + dilim * (i + 1) - 0.015f;
    const bool h = i == uzerinde, s = i == vurgulu;
    // The expanded item's tint wins over the hover tint when both apply.
    ImVec4 dolgu = o.etkin ? renkKaristir(t.panel, t.vurgu, s ? 0.45f : (h ? 0.55f : 0.16f)) : t.panel;
    dolgu.w = o.etkin ? 0.94f : 0.72f;
    const ImU32 kontur = renkAlfa(o.etkin ? t.vurgu : t.metinSoluk, h || s ? 0.9f : 0.3f);
    if (h || s) yayParlamaCiz(dl, c, rDis, a0, a1, t.vurgu, h ? 1.0f : 0.55f);
    halkaDilimiCiz(dl, c, rIc, rDis, a0, a1, ImGui::ColorConvertFloat4ToU32(dolgu), kontur, h ? 2.2f : 1.2f);
    const float orta = (a0 + a1) * 0.5f, yr = (rIc + rDis) * 0.5f;
    const ImVec2 ikonM(c.x + yr * std::cos(orta), c.y + yr * std::sin(orta) - 6.0f);
    const ImVec4 renk = !o.etkin ? t.metinSoluk : (h ? t.metin : renkKaristir(t.metin, t.metinSoluk, 0.25f));
    const ImU32 renkU = renkAlfa(renk, 1.0f);
    if (!o.simge.bos()) kitaplik::simgeCiz(dl, o.simge, ikonM, 20.0f * anim, renkU);
    if (o.etiket != nullptr) {
      const float w = f->CalcTextSizeA(12.0f, FLT_MAX, 0.0f, o.etiket).x;
      dl->AddText(f, 12.0f, ImVec2(ikonM.x - w * 0.5f, ikonM.y + 12.0f), renkU, o.etiket);
    }
    if (o.altSayisi > 0) {
      const ImVec2 okM(c.x + (rDis - 7.0f) * std::cos(orta), c.y + (rDis - 7.0f) * std::sin(orta));
      dl->AddCircleFilled(okM, 2.5f, renkAlfa(t.vurgu2, o.etkin ? 0.9f : 0.3f));
    }
  }
  return uzerinde;
}

RadyalSonuc radyalTuval(const char* id, const RadyalOge* ogeler, int sayi) {
  RadyalSonuc sonuc;
  const ImGuiID anahtar = anahtarAl(id);
  const auto it = g_radyalDurumlar.find(anahtar);
  if (it == g_radyalDurumlar.end() || !it->second.acik || sayi < 1) return sonuc;
  RadyalDurum& d = it->second;
  const Tema& t = aktifTema();

  const float a = animYay(anahtar, 1.0f, 260.0f, 20.0f);
  // The spring can overshoot, so the clamp limits the main ring to 106 × 1.15 = 121.9.
  const float ak = std::clamp(a, 0.0f, 1.15f);
  const float rOut = 106.0f * ak, rIn = 30.0f * ak;
  // The stored index is checked again because the caller may pass a shorter list than when it was
  // selected.
  const bool altVar = d.secili >= 0 && d.secili < sayi && ogeler[d.secili].altSayisi >= 1;
  const float sa = altVar ? animYay(anahtar + 1, 1.0f, 260.0f, 20.0f) : 0.0f;
  // The separate window keeps one size whether or not a sub-ring is open; 186 covers that ring's
  // largest radius, 106 + 62 × 1.1 = 174.2.
  const float R = d.pencerede ? 186.0f : (altVar ? 212.0f : 150.0f);

  const TuvalKaresi tk = tuvalBasla("##radyal_tuval", d.merkez, R, d.pencerede, d.viewport, CamPanel{0.55f, 0.45f, 0.5f, true});
  ImDrawList* dl = tk.dl;
  const ImVec2 m = ImGui::GetMousePos();
  const float dist = std::sqrt((m.x - d.merkez.x) * (m.x - d.merkez.x) + (m.y - d.merkez.y) * (m.y - d.merkez.y));

  const int hMain = radyalHalkaCiz(dl, d.merkez, ogeler, sayi, rIn + 4.0f, rOut, -kPi * 0.5f, 2.0f * kPi, a, d.secili);
  int hAlt = -1;
  if (altVar) {
    const RadyalOge& ust = ogeler[d.secili];
    const float orta = 2.0f * kPi / static_cast<float>(sayi) * (static_cast<float>(d.secili) + 0.5f) - kPi * 0.5f;
    // Each sub-item gets 0.62 radians until the cap of about 5.03: eight take 4.96, and from nine
    // on the slices narrow.
    const float acik = std::min(0.62f * static_cast<float>(ust.altSayisi), 1.6f * kPi);
    const float r2 = 106.0f + 62.0f * std::clamp(sa, 0.0f, 1.1f);
    hAlt = radyalHalkaCiz(dl, d.merkez, ust.alt, ust.altSayisi, rOut + 5.0f, r2, orta - acik * 0.5f, acik, sa, -1);
  }

  // The main ring starts 4 pixels beyond this radius, so the disc and a main item are never hit
  // together.
  const bool merkezde = dist < rIn;
  ImVec4 disk = renkKaristir(t.panel, merkezde ? t.hata : t.vurgu, merkezde ? 0.35f : 0.1f);
  disk.w *= 0.96f;
  dl->AddCircleFilled(d.merkez, rIn, ImGui::ColorConvertFloat4ToU32(disk));
  dl->AddCircle(d.merkez, rIn, renkAlfa(merkezde ? t.hata : t.vurgu, 0.5f), 0, 1.5f);
  const char* metin = "✕";
  if (!merkezde) {
    if (hAlt >= 0) {
      metin = ogeler[d.secili].alt[hAlt].etiket;
    } else if (hMain >= 0) {
      metin = ogeler[hMain].etiket;
    } else if (altVar) {
      metin = ogeler[d.secili].etiket;
    }
  }
  if (metin != nullptr) {
    float boyut = merkezde ? 16.0f : 11.0f;
    ImVec4 renk = merkezde ? t.hata : t.metin;
    // Text wider than 1.8 times the disc radius, 54 pixels at rest, drops to size 9.
    if (ImGui::GetFont()->CalcTextSizeA(boyut, FLT_MAX, 0.0f, metin).x > 1.8f * rIn) {
      boyut = 9.0f;
      renk = t.metin;
    }
    const ImVec2 y = ImGui::GetFont()->CalcTextSizeA(boyut, FLT_MAX, 0.0f, metin);
    dl->AddText(ImGui::GetFont(), boyut, ImVec2(d.merkez.x - y.x * 0.5f, d.merkez.y - y.y * 0.5f), renkAlfa(renk, 1.0f),
                metin);
  }

  SeffafPencere** o = seffafPencereOrnegi();
  // The overlay has its own X connection, and reading its click clears it, so it is read once per
  // frame and kept in a variable.
  const bool tik = tk.seffaf ? seffafPencereSolTik(o) : ImGui::IsMouseClicked(ImGuiMouseButton_Left, false);
  const bool sag = seffafPencereSagTik(o) || ImGui::IsMouseClicked(ImGuiMouseButton_Right);
  // With the overlay in use, a left click that reaches ImGui landed outside it and closes the
  // canvas.
  const bool disarida = tk.seffaf && ImGui::IsMouseClicked(ImGuiMouseButton_Left, false);
  bool kapat = ImGui::IsKeyPressed(ImGuiKey_Escape, true) || sag || disarida;
  if (tik) {
    if (merkezde) {
      kapat = true;
    } else if (hAlt >= 0) {
      sonuc.secim = d.secili;
      sonuc.alt = hAlt;
      kapat = true;
    } else if (hMain >= 0) {
      // An item without sub-items is a final choice; one with them only toggles its ring, and the
      // canvas stays open.
      if (ogeler[hMain].altSayisi < 1) {
        sonuc.secim = hMain;
        kapat = true;
      } else if (d.secili == hMain) {
        d.secili = -1;
      } else {
        d.secili = hMain;
        // Restarting the spring makes the ring grow from zero even when moving straight from one
        // expanded item to another.
        animSifirla(anahtar + 1, 0.0f);
      }
    } else {
      // 168 is the settled sub-ring's outer radius, 106 + 62. Clicks up to 18 pixels beyond the
      // edge, or on a disabled item, leave the canvas open.
      const float sinir = altVar ? 168.0f : rOut;
      if (dist > sinir + 18.0f) kapat = true;
    }
  }
  if (kapat) d.acik = false;
  tuvalBitir(tk, kapat);
  return sonuc;
}

}  // namespace zerka::ui

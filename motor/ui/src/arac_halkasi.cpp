/*
 * Draws a pop-up tool menu at a given point, as a ring of sectors with a centre button and an
 * optional outer arc of sub-items, or as a horizontal bar of icon cells. aracHalkasi is meant to
 * run once per frame: it finds the state stored under the hashed id, eases the opening, fits the
 * shape into the viewport, tests the mouse, draws and returns the result. In ring mode the pointer
 * becomes a distance and an angle, which halkaYuvaBul turns into an item. aracHalkasiAc rewinds
 * the same state, so both need the same id string.
 */
#include "zerka/ui/arac_halkasi.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "zerka/ui/anim.h"
#include "zerka/ui/efekt.h"
#include "zerka/ui/gosterim.h"
#include "zerka/ui/tema.h"
#include "komut_yuzeyi_ortak.h"

namespace zerka::ui {

// Screen y grows downwards, so the angles run clockwise from the top: slot 0 is up, 2 right, 4
// down and 6 left.
const float halkaYuvaAcilari[8] = {-IM_PI / 2, -IM_PI / 4, 0.0f, IM_PI / 4, IM_PI / 2, 3 * IM_PI / 4, IM_PI,
                                   -3 * IM_PI / 4};
// Maps item index to slot: the first four items take the straight directions, the next four the
// diagonals. Item 1 goes to slot 2 (right), item 4 to slot 1 (upper right).
const int halkaYuvaSirasi[8] = {0, 2, 4, 6, 1, 3, 5, 7};

namespace {

// What one menu id has to remember between frames.
struct HalkaDurumu {
  // Written only while the menu is open, so the closing fade stays where the menu last stood.
  ImVec2 merkez{0, 0};
  // Item whose outer arc is open, or -1 for none.
  int altIndeks = -1;
  // Start time of the click ripple; a negative value means none is running.
  float tiklamaZamani = -1.0f;
  ImVec2 tiklamaNoktasi{0, 0};
  // Last frame in which the menu was open; aracHalkasi compares it with the previous frame to
  // detect a new opening.
  int sonAcikKare = -1;
};

// Entries are created on first lookup and stay. A reference to one remains valid when other ids
// are added, since unordered_map does not move its elements.
std::unordered_map<ImGuiID, HalkaDurumu>& halkaDurumlari() {
  static std::unordered_map<ImGuiID, HalkaDurumu> m;
  return m;
}

// Gives each part a block of 64 ids, so n must stay below 64: part 1, item 3 is h + 67. Parts
// start at 1 because h and h + 1 hold the opening and the outer-arc animations.
ImGuiID halkaAnimKimligi(ImGuiID h, int parca, int n) { return h + static_cast<ImGuiID>(parca * 64 + n); }


// Brings an angle difference into [-pi, pi], so that directions on both sides of the left-hand
// seam compare as near. A pointer at 3.1 against the slot at -2.356 differs by 5.456, which
// becomes -0.827.
float sar(float a) {
  while (a > IM_PI) a -= 2 * IM_PI;
  while (a < -IM_PI) a += 2 * IM_PI;
  return a;
}

// Draws one sector of either ring, centred on angle a with half-width w between radii r0 and r1. t
// is the overall opacity, hv the hover amount, sonuk the dimming while another item's arc is open,
// and g the item's own entry progress.
void halkaSektorCiz(ImDrawList* dl, ImVec2 c, const HalkaOgesi& o, float a, float w, float r0, float r1, float s,
                    float t, float hv, float sonuk, float g) {
  const Tema& th = aktifTema();
  const float A = t * sonuk * g;
  // The centre disc grows by up to 4 % under the pointer, with its 2-pixel outline.
  const float disk = r0 * 1.04f + 2.0f;
  // Must come after disk is computed: the sector grows from 90 % to full size on entry, but the
  // label has to clear the full-size inner circle.
  r0 *= 0.9f + 0.1f * g;
  r1 *= 0.9f + 0.1f * g;
  ImVec4 dolgu = o.etkin ? renkKaristir(th.panel, th.vurgu, 0.16f + 0.39f * hv) : th.panel;
  dolgu.w = o.etkin ? 0.94f * A : 0.72f * A;
  const ImU32 kenar = renkAlfa(o.etkin ? th.vurgu : th.metinSoluk, (0.3f + 0.6f * hv) * sonuk * g);
  if (o.etkin && hv > 0.01f) yayParlamaCiz(dl, c, r1, a - w, a + w, th.vurgu, hv);
  halkaDilimiCiz(dl, c, r0 + 3, r1, a - w, a + w, ImGui::ColorConvertFloat4ToU32(dolgu), kenar, 1.2f + hv);
  const float rm = (r0 + 3 + r1) * 0.5f;
  // Middle of the band, raised 6 pixels to leave room for the label under the icon.
  const ImVec2 P(c.x + std::cos(a) * rm, c.y + std::sin(a) * rm - 6);
  const ImU32 icerik = o.etkin ? renkAlfa(renkKaristir(renkKaristir(th.metin, th.metinSoluk, 0.25f), th.metin, hv), A)
                               : renkAlfa(th.metinSoluk, A);
  if (!o.simge.bos()) kitaplik::simgeCiz(dl, o.simge, P, (20 + 2 * hv) * s, icerik);
  if (o.etiket) {
    const ImVec2 b = ImGui::GetFont()->CalcTextSizeA(12, FLT_MAX, 0, o.etiket);
    dl->AddText(ImGui::GetFont(), 12, halkaEtiketKonumu(c, a, P, b, disk), icerik, o.etiket);
  }
  if (o.altSayisi > 0)
    dl->AddCircleFilled(ImVec2(c.x + std::cos(a) * (r1 - 6), c.y + std::sin(a) * (r1 - 6)), 2.5f,
                        renkAlfa(th.vurgu2, (o.etkin ? 0.9f : 0.3f) * sonuk * g));
  // The tooltip waits until the sector is clearly hovered, nearly open and not dimmed.
  if (hv > 0.5f && t > 0.85f && sonuk > 0.9f && o.etiket) ImGui::SetTooltip("%s", o.etiket);
}

// The library here has one viewport, the main one.
ImRect gorunumSiniri() {
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  return ImRect(ImVec2(vp->Pos.x + 4, vp->Pos.y + 4), ImVec2(vp->Pos.x + vp->Size.x - 4, vp->Pos.y + vp->Size.y - 4));
}

// Shared tail of the list getters; a null sayi means the caller does not want the count.
const HalkaOgesi* sabitListe(const HalkaOgesi* o, int n, int* sayi) {
  if (sayi) *sayi = n;
  return o;
}

}  // namespace

// Returns the enabled item whose slot lies under the angle, or -1. Only the first eight items can
// be hit, as there are eight slots.
int halkaYuvaBul(float aci, const HalkaOgesi* ogeler, int sayi) {
  const int ns = std::min(sayi, 8);
  for (int yuva = 0; yuva < 8; ++yuva) {
    int oge = -1;
    for (int i = 0; i < ns; ++i)
      if (halkaYuvaSirasi[i] == yuva) oge = i;
    if (oge < 0 || !ogeler[oge].etkin) continue;
    // Slightly wider than the drawn half-width of 0.3627 but 0.01 short of pi/8 (0.3927), so
    // neighbouring slots never overlap and a dead strip of 0.02 radians separates them.
    if (std::fabs(sar(aci - halkaYuvaAcilari[yuva])) <= 0.3826991f) return oge;
  }
  return -1;
}

// Starts with the label centred under the icon and pushes it outwards along the item's direction
// until its box clears the centre disc. At angle 0 with the icon at (64.5, -6) from the centre, a
// 60-pixel-wide label begins at (34.5, 6); against radius 37.36 it takes three one-pixel steps, to
// x = 37.5.
ImVec2 halkaEtiketKonumu(ImVec2 merkez, float aci, ImVec2 simge, ImVec2 boyut, float diskYaricapi) {
  ImVec2 p(simge.x - boyut.x * 0.5f, simge.y + 12.0f);
  const float dx = std::cos(aci), dy = std::sin(aci);
  // The step limit ends the search even if the box never gets clear.
  for (int adim = 0; adim < 200; ++adim) {
    // The box's point nearest the centre.
    const float nx = std::clamp(merkez.x, p.x, p.x + boyut.x) - merkez.x;
    const float ny = std::clamp(merkez.y, p.y, p.y + boyut.y) - merkez.y;
    if (nx * nx + ny * ny >= diskYaricapi * diskYaricapi) break;
    p.x += dx;
    p.y += dy;
  }
  return p;
}

// Makes the menu start over: no outer arc, no ripple, both opening animations at zero. The hash
// uses seed 0, so the id does not depend on the current window or ID stack.
void aracHalkasiAc(const char* id) {
  const ImGuiID h = ImHashStr(id, 0, 0);
  HalkaDurumu& d = halkaDurumlari()[h];
  d.altIndeks = -1;
  d.tiklamaZamani = -1.0f;
  animSifirla(h, 0.0f);
  animSifirla(h + 1, 0.0f);
}

// Returns the clicked item's index, -1 for nothing this frame, or -2 when a click in ring mode
// asks to dismiss the menu. For a sub-item the return value is the parent and altIndeks receives
// the child. Choosing does not close anything here; the caller does that by passing acik as false.
// kip 1 selects the ring, other values the bar.
int aracHalkasi(const char* id, ImVec2 merkez, bool acik, const HalkaOgesi* ogeler, int sayi, int kip,
                int* altIndeks) {
  if (altIndeks) *altIndeks = -1;
  if (sayi <= 0 || !ogeler) return -1;
  const ImGuiID h = ImHashStr(id, 0, 0);
  HalkaDurumu& d = halkaDurumlari()[h];
  const int f = ImGui::GetFrameCount();
  // Open now but not in the frame before. With the last open frame 41, frame 42 continues and
  // frame 43 starts afresh; a second call in the same frame would also count as a new opening.
  const bool yeniAcildi = acik && d.sonAcikKare != f - 1;
  if (acik) d.sonAcikKare = f;
  if (yeniAcildi) {
    animSifirla(h, 0.0f);
    animSifirla(h + 1, 0.0f);
    d.altIndeks = -1;
  }
  if (!acik) d.altIndeks = -1;
  if (acik) d.merkez = merkez;

  const float t = animYaklas(h, acik ? 1.0f : 0.0f, 16);
  // Fully faded out, or barely begun: no window is made and no click is taken.
  if (t < 0.02f) return -1;
  const float s = 0.82f + 0.18f * t;
  const float hucre = 30 * s;
  const ImRect sinir = gorunumSiniri();
  const Tema& th = aktifTema();
  const bool radyal = kip == 1;
  // The item list may differ from last frame's, so a stored index that is out of range or has no
  // children is dropped before it is used below. The range test has to come first.
  if (radyal && (d.altIndeks >= sayi || (d.altIndeks >= 0 && ogeler[d.altIndeks].altSayisi <= 0))) d.altIndeks = -1;

  ImVec2 c = d.merkez, p0, p1;
  const float ri = 34 * s, ro = 92 * s;
  float barX = 0, barY = 0, barW = 0, barH = 0;
  if (radyal) {
    // Room for a long label moved out beside the ring.
    const float q = ro + (d.altIndeks >= 0 ? 78 * s : 0.0f) + 36;
    // std::clamp needs its low bound not above its high one; the max keeps that true when the
    // viewport is narrower than the square.
    c.x = std::clamp(c.x, sinir.Min.x + q, std::max(sinir.Min.x + q, sinir.Max.x - q));
    c.y = std::clamp(c.y, sinir.Min.y + q, std::max(sinir.Min.y + q, sinir.Max.y - q));
    p0 = ImVec2(c.x - q, c.y - q);
    p1 = ImVec2(c.x + q, c.y + q);
  } else {
    // Padding of 6 at both ends, 30 per cell and 4 between cells: three items give 12 + 90 + 8 =
    // 110 at full scale.
    barW = (12 + sayi * 30 + (sayi - 1) * 4) * s;
    barH = 42 * s;
    barX = d.merkez.x + 18;
    barY = d.merkez.y - 14 - barH;
    // The bar prefers the upper right of the point. It flips left or below when it would leave the
    // viewport, and the edge clamps that follow have the last word.
    if (barX + barW > sinir.Max.x) barX = d.merkez.x - 18 - barW;
    if (barX < sinir.Min.x) barX = sinir.Min.x;
    if (barY < sinir.Min.y) barY = d.merkez.y + 14;
    if (barY + barH > sinir.Max.y) barY = sinir.Max.y - barH;
    p0 = ImVec2(barX, barY);
    p1 = ImVec2(barX + barW, barY + barH);
  }

  char ad[96];
  std::snprintf(ad, sizeof(ad), "##arac_halkasi_%08X", h);
  // Paired with saydamPencereBitir at the end, so nothing between the two may return early.
  saydamPencereBasla(ad, p0, p1);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 m = ImGui::GetIO().MousePos;
  int sonuc = -1;

  if (radyal) {
    const ImVec2 dv(m.x - c.x, m.y - c.y);
    const float dist = std::sqrt(dv.x * dv.x + dv.y * dv.y);
    const float aci = std::atan2(dv.y, dv.x);
    const int ns = std::min(sayi, 8);
    ImGui::SetCursorScreenPos(p0);
    bool tik = false;
    // One button covers the whole square and the sector is worked out from the angle. Until the
    // menu is nearly open, a Dummy of equal size takes its place, so clicks are not taken yet.
    if (t > 0.85f) {
      tik = ImGui::InvisibleButton("##pie", ImVec2(p1.x - p0.x, p1.y - p0.y));
    } else {
      ImGui::Dummy(ImVec2(p1.x - p0.x, p1.y - p0.y));
    }
    const bool altAcik = d.altIndeks >= 0;
    // The centre, the main band and the outer arc cover separate distances, so at most one of them
    // is under the pointer.
    const int uzerindeki = (dist >= ri && dist <= ro) ? halkaYuvaBul(aci, ogeler, sayi) : -1;
    for (int i = 0; i < ns; ++i) {
      const float a = halkaYuvaAcilari[halkaYuvaSirasi[i]];
      const float sonuk = (!altAcik || d.altIndeks == i) ? 1.0f : 0.28f;
      const float hv = animYaklas(halkaAnimKimligi(h, 1, i), uzerindeki == i ? 1.0f : 0.0f, 14);
      const float g = altAcik ? 1.0f : kademeliGiris(t, i, ns, 0.055f, 0.28f);
      halkaSektorCiz(dl, c, ogeler[i], a, 0.3626991f, ri, ro, s, t, hv, sonuk, g);
    }
    int altUzerinde = -1;
    if (altAcik) {
      const HalkaOgesi& sahip = ogeler[d.altIndeks];
      const float a0 = d.altIndeks < 8 ? halkaYuvaAcilari[halkaYuvaSirasi[d.altIndeks]] : -IM_PI / 2;
      // The spring may overshoot by up to 10 %, which makes the arc swell slightly before it
      // settles.
      const float k = std::clamp(animYay(h + 1, 1.0f, 200, 26), 0.0f, 1.1f);
      const float r0 = ro + 16, r1 = ro + 16 + 42 * s * k;
      dl->AddLine(ImVec2(c.x + std::cos(a0) * (ro + 1), c.y + std::sin(a0) * (ro + 1)),
                  ImVec2(c.x + std::cos(a0) * (r0 - 1), c.y + std::sin(a0) * (r0 - 1)),
                  renkAlfa(th.vurgu2, 0.75f * t * k), 2.0f);
      const int n = std::min(sahip.altSayisi, 6);
      for (int j = 0; j < n; ++j) {
        // Centres the children on the parent's direction, 0.42 radians apart: three children sit
        // at a0 - 0.42, a0 and a0 + 0.42.
        const float aj = a0 - 0.42f * (n - 1) / 2.0f + 0.42f * j;
        // The half-width of 0.21 is half the spacing, so there is no dead strip here; on a shared
        // border the lower index wins.
        if (altUzerinde < 0 && dist >= r0 && dist <= r1 && sahip.alt[j].etkin && std::fabs(sar(aci - aj)) <= 0.21f)
          altUzerinde = j;
      }
      for (int j = 0; j < n; ++j) {
        const float aj = a0 - 0.42f * (n - 1) / 2.0f + 0.42f * j;
        const float hv = animYaklas(halkaAnimKimligi(h, 2, j), altUzerinde == j ? 1.0f : 0.0f, 14);
        halkaSektorCiz(dl, c, sahip.alt[j], aj, 0.19f, r0, r1, s, t * k, hv, 1.0f, kademeliGiris(k, j, n, 0.045f, 0.3f));
      }
    }
    const bool hubda = dist < ri;
    const bool geri = hubda && altAcik;
    const float u = animYaklas(halkaAnimKimligi(h, 3, 0), hubda ? 1.0f : 0.0f, 16);
    const float pn = 0.85f + 0.15f * animNabiz(0.8f, 0);
    const ImVec4 hc = renkKaristir(th.vurgu, th.hata, u);
    dl->AddCircleFilled(c, ri * (1 + 0.04f * u), renkAlfa(renkKaristir(th.panel, hc, 0.1f + 0.2f * u), 0.96f * t), 48);
    dl->AddCircle(c, ri * (1 + 0.04f * u), renkAlfa(hc, (0.5f + 0.3f * u) * t * pn), 48, 1.5f + u);
    // Centre text by priority: hovered child, back or close sign, hovered item, then the parent of
    // the open arc.
    const char* yazi = nullptr;
    if (altUzerinde >= 0) {
      yazi = ogeler[d.altIndeks].alt[altUzerinde].etiket;
    } else if (hubda) {
      yazi = geri ? "↩" : "✕";
    } else if (uzerindeki >= 0) {
      yazi = ogeler[uzerindeki].etiket;
    } else if (altAcik) {
      yazi = ogeler[d.altIndeks].etiket;
    }
    const float w = animYaklas(halkaAnimKimligi(h, 3, 1), yazi ? 1.0f : 0.0f, 18);
    if (yazi && w > 0.02f) {
      const float fs = 11 + 4 * u;
      const ImVec2 b = ImGui::GetFont()->CalcTextSizeA(fs, FLT_MAX, 0, yazi);
      dl->AddText(ImGui::GetFont(), fs, ImVec2(c.x - b.x * 0.5f, c.y - b.y * 0.5f),
                  renkAlfa(renkKaristir(th.metin, th.hata, u), t * w), yazi);
    }
    if (d.tiklamaZamani >= 0) {
      // The ripple lasts 0.32 seconds while its circle grows from radius 8 to 38 and fades.
      const float e = animZaman() - d.tiklamaZamani;
      if (e > 0.32f) {
        d.tiklamaZamani = -1;
      } else {
        const float v = e / 0.32f;
        dl->AddCircle(d.tiklamaNoktasi, 8 + 30 * v, renkAlfa(th.vurgu2, 0.85f * (1 - v) * t), 32, 2.5f - 1.5f * v);
        dl->AddCircleFilled(d.tiklamaNoktasi, 3 * (1 - v), renkAlfa(th.vurgu2, (1 - v) * t));
      }
    }
    // Tested from the most specific target down. An item with children toggles its arc instead of
    // being returned, and a click on a gap or a disabled sector counts as a dismissal.
    if (tik) {
      if (altUzerinde >= 0) {
        sonuc = d.altIndeks;
        if (altIndeks) *altIndeks = altUzerinde;
        d.tiklamaZamani = animZaman();
        d.tiklamaNoktasi = m;
      } else if (hubda) {
        if (geri) {
          d.altIndeks = -1;
        } else {
          sonuc = -2;
        }
      } else if (uzerindeki < 0) {
        sonuc = -2;
      } else if (ogeler[uzerindeki].altSayisi <= 0) {
        sonuc = uzerindeki;
        d.tiklamaZamani = animZaman();
        d.tiklamaNoktasi = m;
      } else if (d.altIndeks == uzerindeki) {
        d.altIndeks = -1;
      } else {
        d.altIndeks = uzerindeki;
        // Rewinds the spring so that the arc also unfolds when switching straight from one parent
        // to another.
        animSifirla(h + 1, 0.0f);
      }
    } else if (ImGui::IsMouseClicked(ImGuiMouseButton_Left) && !ImRect(p0, p1).Contains(m)) {
      sonuc = -2;
    }
  } else {
    const float r = barH / 2;
    parlamaCiz(dl, p0, p1, th.vurgu, r, 0.55f * t);
    const int ilk = dl->VtxBuffer.Size;
    dl->AddRectFilled(p0, p1, renkAlfa(th.panel, 0.96f * t), r);
    dikeyGecis(dl, ilk, p0, p1, renkAlfa(renkKaristir(th.panel, th.vurgu, 0.1f), t),
               renkAlfa(renkKaristir(th.panel, ImVec4(0, 0, 0, 1), th.koyu ? 0.22f : 0.02f), t));
    dl->AddRect(p0, p1, renkAlfa(th.vurgu, 0.45f * t), r, 0, 1.2f);
    const int n = std::min(sayi, 32);
    for (int i = 0; i < n; ++i) {
      const HalkaOgesi& o = ogeler[i];
      const ImVec2 cm(barX + 6 * s + hucre / 2 + i * (hucre + 4 * s), barY + barH / 2);
      const ImVec2 a0(cm.x - hucre / 2, cm.y - hucre / 2), a1(cm.x + hucre / 2, cm.y + hucre / 2);
      ImGui::SetCursorScreenPos(a0);
      bool tik = false;
      char bid[16];
      std::snprintf(bid, sizeof(bid), "##b%d", i);
      // Disabled cells, and all cells during the opening, become a Dummy of the same size and
      // cannot be clicked.
      if (o.etkin && t > 0.85f) {
        tik = ImGui::InvisibleButton(bid, ImVec2(hucre, hucre));
      } else {
        ImGui::Dummy(ImVec2(hucre, hucre));
      }
      const bool sicak = o.etkin && ImGui::IsItemHovered();
      const float hv = animYaklas(ImGui::GetID(bid), sicak ? 1.0f : 0.0f, 14);
      const float g = kademeliGiris(t, i, n, 0.04f, 0.24f);
      if (hv > 0.01f) parlamaCiz(dl, a0, a1, th.vurgu, th.yuvarlaklik, 0.7f * hv);
      dl->AddRectFilled(a0, a1, renkAlfa(renkKaristir(th.cerceve, th.vurgu, o.etkin ? 0.22f * hv : 0.0f),
                                         t * g * (o.etkin ? 1.0f : 0.6f)),
                        th.yuvarlaklik);
      dl->AddRect(a0, a1, renkAlfa(th.vurgu, (0.12f + 0.55f * hv) * t * g), th.yuvarlaklik, 0, 1.0f);
      if (!o.simge.bos())
        kitaplik::simgeCiz(dl, o.simge, cm, 18 * s,
                           renkAlfa(o.etkin ? renkKaristir(th.metinSoluk, th.metin, 0.35f + 0.65f * hv) : th.metinSoluk,
                                    t * g));
      if (sicak && o.etiket && t > 0.85f) ImGui::SetTooltip("%s", o.etiket);
      if (tik) sonuc = i;
    }
  }
  saydamPencereBitir();
  return sonuc;
}

// The lists are static, so the pointer stays valid. aracHalkasi returns a position in the list, so
// reordering entries changes what a given result means; in ring mode it also moves them to other
// slots.
const HalkaOgesi* halkaOgeleriYuz(int* sayi) {
  static const HalkaOgesi o[5] = {{"Kenar Yuvarlat", "◜"}, {"Pah Kır", "◺"}, {"Eğim (Draft)", "◹"}, {"Ölç", "📏"},
                                  {"Gizle", "🚫"}};
  return sabitListe(o, 5, sayi);
}
const HalkaOgesi* halkaOgeleriKenar(int* sayi) {
  static const HalkaOgesi o[3] = {{"Kenar Yuvarlat", "◜"}, {"Pah Kır", "◺"}, {"Ölç", "📏"}};
  return sabitListe(o, 3, sayi);
}
const HalkaOgesi* halkaOgeleriNokta(int* sayi) {
  static const HalkaOgesi o[1] = {{"Ölç", "📏"}};
  return sabitListe(o, 1, sayi);
}

}  // namespace zerka::ui

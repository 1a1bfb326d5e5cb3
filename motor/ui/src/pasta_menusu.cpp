/*
 * Draws a quarter-circle menu in the bottom-right corner of the main viewport for switching
 * workbenches. The registered workbenches are arranged once into slices and groups; after that
 * each frame animates them, finds the one under the pointer by distance and angle from the corner,
 * draws, and then applies the click. A slice with an empty `kimlik` is a group and opens the outer
 * ring, while others activate their workbench. The open state and the slices are static, so the
 * program has one such menu.
 */
#include "zerka/ui/pasta_menusu.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "komut_yuzeyi_ortak.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/ui/anim.h"
#include "zerka/ui/efekt.h"
#include "zerka/ui/gosterim.h"
#include "zerka/ui/serit.h"
#include "zerka/ui/simge.h"
#include "zerka/ui/tema.h"

namespace zerka::ui {

namespace {

// A fixed family of workbench IDs; the order of families and IDs sets the order of the slices.
struct Aile {
  const char* ad;
  const char* simge;
  std::vector<const char*> kimlikler;
};

const std::vector<Aile>& workbenchGruplari() {
  static const std::vector<Aile> g = {{"Modelleme", "⬡", {"part", "sketcher", "gsd"}},
                                      {"Üretim", "🛠", {"cam"}},
                                      {"Analiz", "📊", {"analiz", "dokum"}}};
  return g;
}

// Filled on the first draw that finds a registered workbench and kept from then on, so later
// registrations do not alter the slices. The open group's index relies on this.
struct PastaDurumu {
  bool kuruldu = false;
  std::vector<PastaDilimi> ogeler;
};
PastaDurumu& durum() {
  static PastaDurumu d;
  return d;
}
bool pastaAcik = false;
// Index into the cached slices, -1 for no open group. Closing the menu resets it too.
int pastaAcikGrup = -1;

// Text along a direction from the corner, read towards the corner, glyphs upright to it.
void yaziDondurCiz(ImDrawList* dl, ImVec2 K, float aci, float yaricap, const char* metin, ImU32 renk,
                   float fs, float kaydir = 0.0f) {
  ImFont* f = ImGui::GetFont();
  const ImVec2 b = f->CalcTextSizeA(fs, FLT_MAX, 0, metin);
  const ImVec2 P(K.x + std::cos(aci) * yaricap, K.y + std::sin(aci) * yaricap);
  // The text is first laid out level and centred on P; the vertices added from here on are then
  // turned about P.
  const int ilk = dl->VtxBuffer.Size;
  // The vertical terms add up to -0.34 * fs, or -3.4 px at size 10. `kaydir` is applied before the
  // turn, so it moves a line across its reading direction and lets several lines stack.
  dl->AddText(f, fs, ImVec2(P.x - b.x * 0.5f, P.y - fs * 0.5f - 0.34f * fs + fs * 0.5f + kaydir), renk,
              metin);
  // Reading direction: the sector's direction turned towards the corner.
  const float okuma = aci + IM_PI;
  float don = okuma;
  // Keep the glyphs upright: a reading direction pointing left reads the other way.
  if (std::cos(don) < -1e-3f) don += IM_PI;
  const float c = std::cos(don), s = std::sin(don);
  for (int i = ilk; i < dl->VtxBuffer.Size; ++i) {
    ImDrawVert& v = dl->VtxBuffer[i];
    const float x = v.pos.x - P.x, y = v.pos.y - P.y;
    v.pos = ImVec2(P.x + x * c - y * s, P.y + x * s + y * c);
  }
}

// `hv` is the hover strength and `s` the entrance progress, both 0 to 1. Angles are in radians
// around the corner K, radii in pixels.
void pastaDilimCiz(ImDrawList* dl, ImVec2 K, float a0, float a1, float r0, float r1, const PastaDilimi& o,
                   bool grup, bool aktif, float hv, float s) {
  if (s < 0.02f) return;
  const Tema& t = aktifTema();
  // Takes 0.025 rad from each side, leaving a gap of 0.05 rad between neighbours.
  a0 += 0.025f;
  a1 -= 0.025f;
  // The slice grows outwards from its inner edge as it enters, and by 4 px more on hover.
  const float R1 = r0 + (r1 - r0) * s + 4 * hv;
  const ImVec4 taban = aktif ? t.vurgu2 : grup ? renkKaristir(t.vurgu, t.vurgu2, 0.35f) : t.vurgu;
  ImVec4 dolgu = renkKaristir(t.panel, taban, 0.16f + 0.3f * hv + (aktif ? 0.16f : 0.0f));
  dolgu.w = 0.95f * s;
  if (hv > 0.01f || aktif) yayParlamaCiz(dl, K, R1, a0, a1, taban, hv + (aktif ? 0.5f : 0.0f));
  halkaDilimiCiz(dl, K, r0, R1, a0, a1, ImGui::ColorConvertFloat4ToU32(dolgu),
                 renkAlfa(taban, (0.35f + 0.55f * hv) * s), 1.3f + hv);
  const ImU32 icerik = renkAlfa(renkKaristir(t.metinSoluk, t.metin, 0.45f + 0.55f * hv), s);
  const float orta = (a0 + a1) * 0.5f;
  const ImVec2 yon(std::cos(orta), std::sin(orta));
  const char* simge = o.simge.empty() ? "•" : o.simge.c_str();
  kitaplik::simgeCiz(dl, kitaplik::Simge(simge), ImVec2(K.x + yon.x * (r0 + 18), K.y + yon.y * (r0 + 18)),
                     20 + 2 * hv, icerik);
  // The label waits for enough room. A full inner slice has 150 - 90 = 60 px for it, an outer one
  // 272 - 202 = 70 px.
  if (s > 0.55f && !o.etiket.empty()) {
    const float bas = r0 + 36, son = R1 - 8;
    if (son - bas > 20) {
      const PastaEtiketi e = pastaEtiketiYerlestir(o.etiket, son - bas);
      const float n = static_cast<float>(e.satirlar.size());
      for (size_t i = 0; i < e.satirlar.size(); ++i)
        yaziDondurCiz(dl, K, orta, (bas + son) * 0.5f, e.satirlar[i].c_str(), icerik, e.boyut,
                      (static_cast<float>(i) - (n - 1.0f) * 0.5f) * 1.1f * e.boyut);
    }
  }
  if (grup)
    dl->AddCircleFilled(ImVec2(K.x + yon.x * (R1 - 7), K.y + yon.y * (R1 - 7)), 3,
                        renkAlfa(t.vurgu2, 0.9f * s));
}

// A group has no ID of its own and counts as active when one of its members is.
bool aktifMi(const PastaDilimi& o, const std::string& aktif) {
  if (!o.kimlik.empty()) return o.kimlik == aktif;
  return std::any_of(o.altlar.begin(), o.altlar.end(),
                     [&](const PastaDilimi& a) { return a.kimlik == aktif; });
}

}  // namespace

// Prefers one line, shrinking from 14 to 10, then words on up to three lines from 13 to 10, and
// last metniSigdir at size 10. It measures with the current ImGui font, so it needs an ImGui
// frame.
PastaEtiketi pastaEtiketiYerlestir(const std::string& metin, float genislik) {
  PastaEtiketi e;
  ImFont* f = ImGui::GetFont();
  auto sigar = [&](const std::string& s, float fs) {
    return f->CalcTextSizeA(fs, FLT_MAX, 0, s.c_str()).x <= genislik;
  };
  for (float fs = 14.0f; fs >= 10.0f; fs -= 1.0f)
    if (sigar(metin, fs)) {
      e.satirlar = {metin};
      e.boyut = fs;
      return e;
    }
  // Words on up to three lines, each line filled as far as it fits.
  std::vector<std::string> kelimeler;
  // Splits at spaces, and `j > i` drops the empty pieces of repeated ones. After the last word j
  // is the length, so i becomes length + 1 and the loop ends.
  for (size_t i = 0; i <= metin.size();) {
    const size_t j = std::min(metin.find(' ', i), metin.size());
    if (j > i) kelimeler.push_back(metin.substr(i, j - i));
    i = j + 1;
  }
  for (float fs = 13.0f; fs >= 10.0f && kelimeler.size() > 1; fs -= 1.0f) {
    std::vector<std::string> satirlar;
    bool tamam = true;
    for (const std::string& k : kelimeler) {
      // One word too wide rejects the whole size, since words are not broken. A label of a single
      // word skips this loop.
      if (!sigar(k, fs)) {
        tamam = false;
        break;
      }
      if (!satirlar.empty() && sigar(satirlar.back() + " " + k, fs)) {
        satirlar.back() += " " + k;
      } else {
        satirlar.push_back(k);
      }
    }
    if (tamam && satirlar.size() <= 3) {
      e.satirlar = std::move(satirlar);
      e.boyut = fs;
      return e;
    }
  }
  char kisa[80];
  metniSigdir(kisa, sizeof(kisa), metin.c_str(), 10.0f, genislik);
  e.satirlar = {kisa};
  e.boyut = 10.0f;
  return e;
}

// Every registered workbench gets a place: families first, the rest behind them in registration
// order. With part, sketcher and cam registered, the result is one group of two and a plain cam
// slice.
std::vector<PastaDilimi> pastaOgeleri(Cekirdek& cekirdek) {
  const std::vector<WorkbenchTanim>& kayitlar = cekirdek.workbenchler().kayitlar();
  std::vector<bool> kullanildi(kayitlar.size(), false);
  auto dilim = [](const WorkbenchTanim& w) {
    return PastaDilimi{w.ad, w.simge.empty() ? "•" : w.simge, w.id, {}};
  };
  std::vector<PastaDilimi> sonuc;
  for (const Aile& a : workbenchGruplari()) {
    std::vector<PastaDilimi> uyeler;
    for (const char* id : a.kimlikler)
      for (size_t i = 0; i < kayitlar.size(); ++i)
        if (kayitlar[i].id == id) {
          uyeler.push_back(dilim(kayitlar[i]));
          kullanildi[i] = true;
          break;
        }
    // A family with one registered member is shown as that member, which saves opening a group for
    // a single choice.
    if (uyeler.size() == 1) sonuc.push_back(uyeler.front());
    if (uyeler.size() >= 2) sonuc.push_back(PastaDilimi{a.ad, a.simge, "", std::move(uyeler)});
  }
  for (size_t i = 0; i < kayitlar.size(); ++i)
    if (!kullanildi[i]) sonuc.push_back(dilim(kayitlar[i]));
  return sonuc;
}

// Divides the quadrant from -PI to -PI / 2 into n equal parts. With n = 3, an angle of -2.0 gives
// floor(1.1416 / 1.5708 * 3) = 2. The clamp holds angles slightly outside at the first or last
// slice.
int pastaDilimBul(float aci, int n) {
  if (n <= 0) return -1;
  const int i = static_cast<int>(std::floor((aci + IM_PI) / (IM_PI / 2) * static_cast<float>(n)));
  return std::clamp(i, 0, n - 1);
}

void workbenchPastaMenusuCiz(Cekirdek& cekirdek) {
  WorkbenchYoneticisi& wb = cekirdek.workbenchler();
  if (wb.kayitlar().empty()) return;
  PastaDurumu& d = durum();
  if (!d.kuruldu) {
    d.ogeler = pastaOgeleri(cekirdek);
    d.kuruldu = true;
  }
  const Tema& t = aktifTema();
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  const ImVec2 K(vp->WorkPos.x + vp->WorkSize.x, vp->WorkPos.y + vp->WorkSize.y);
  // Base of the animation keys: + 1 the outer ring, + 2 the hub, + 10 onwards the inner slices, +
  // 40 onwards the outer ones. That leaves 30 keys for inner slices.
  const ImGuiID h = ImHashStr("wb_pie", 0, 0);
  const int n = static_cast<int>(d.ogeler.size());
  const float ta = animYaklas(h, pastaAcik ? 1.0f : 0.0f, 16);
  const float ga = animYaklas(h + 1, (pastaAcik && pastaAcikGrup >= 0) ? 1.0f : 0.0f, 14);
  // Visibility follows the animation and not the open flag, so the inner ring can still fade out
  // after closing.
  const bool icGorunur = ta > 0.02f, grupGorunur = ga > 0.02f;
  const float R = grupGorunur ? 280.0f : 158.0f;
  // The window also catches the mouse, so it is kept as small as the menu: 56 px when closed, 174
  // with the inner ring and 296 with the outer one.
  const float ic = icGorunur ? R + 16 : 56.0f;
  ImVec2 p0(std::max(K.x - ic, vp->WorkPos.x), std::max(K.y - ic, vp->WorkPos.y));
  saydamPencereBasla("##wb_pie", p0, K);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  ImGui::SetCursorScreenPos(p0);
  const bool tik =
      ImGui::InvisibleButton("##wbhit", ImVec2(std::max(K.x - p0.x, 1.0f), std::max(K.y - p0.y, 1.0f)));
  const bool uzerinde = ImGui::IsItemHovered();
  const ImVec2 m = ImGui::GetIO().MousePos;
  const ImVec2 dv(m.x - K.x, m.y - K.y);
  const float dist = std::sqrt(dv.x * dv.x + dv.y * dv.y);
  const float aci = std::atan2(dv.y, dv.x);
  // The quadrant from -PI to -PI / 2, widened by 0.02 rad at both ends so that its edges stay
  // clickable.
  const bool ceyrekte = aci >= -3.1615927f && aci <= -1.5507964f;
  // The hub ends at 42, the inner ring spans 54 to 158 and the outer 166 to 280. The gaps belong
  // to nothing, and a click there closes the menu.
  const bool hubda = uzerinde && dist < 42;
  const int icUzerinde =
      (icGorunur && uzerinde && !hubda && dist >= 54 && dist <= 158 && ceyrekte) ? pastaDilimBul(aci, n) : -1;
  const PastaDilimi* acikGrup =
      (pastaAcikGrup >= 0 && pastaAcikGrup < n) ? &d.ogeler[pastaAcikGrup] : nullptr;
  const int mg = acikGrup ? static_cast<int>(acikGrup->altlar.size()) : 0;
  const int grupUzerinde = (grupGorunur && mg > 0 && uzerinde && dist >= 166 && dist <= 280 && ceyrekte)
                               ? pastaDilimBul(aci, mg)
                               : -1;
  const std::string& aktif = wb.aktif();

  if (icGorunur) {
    for (int i = 0; i < n; ++i) {
      const float a0 = -IM_PI + (IM_PI / 2) * i / n, a1 = -IM_PI + (IM_PI / 2) * (i + 1) / n;
      const float hv = animYaklas(h + 10 + i, icUzerinde == i ? 1.0f : 0.0f, 14);
      // Slices enter one after another: with four slices and ta = 0.29, the last has waited 0.15,
      // is halfway through its curve and gets 0.29 * 0.5 = 0.145.
      pastaDilimCiz(dl, K, a0, a1, 54, 158, d.ogeler[i], d.ogeler[i].kimlik.empty(),
                    aktifMi(d.ogeler[i], aktif), hv, kademeliGiris(ta, i, n, 0.05f, 0.28f));
    }
  }
  if (grupGorunur && mg > 0) {
    for (int j = 0; j < mg; ++j) {
      const float a0 = -IM_PI + (IM_PI / 2) * j / mg, a1 = -IM_PI + (IM_PI / 2) * (j + 1) / mg;
      const float hv = animYaklas(h + 40 + j, grupUzerinde == j ? 1.0f : 0.0f, 14);
      pastaDilimCiz(dl, K, a0, a1, 166, 280, acikGrup->altlar[j], false, acikGrup->altlar[j].kimlik == aktif,
                    hv, kademeliGiris(ga, j, mg, 0.045f, 0.3f));
    }
  }

  // Hub.
  const float u = animYaklas(h + 2, hubda ? 1.0f : 0.0f, 14);
  const float p = 0.82f + 0.18f * (pastaAcik ? animNabiz(0.7f, 0) : animNabizSakin(0.7f, 0));
  const float r = 40 * (1 + 0.05f * u);
  const ImVec4 c = ta > 0.5f ? renkKaristir(t.vurgu, t.hata, 0.55f) : t.vurgu;
  for (int k = 0; k < 4; ++k)
    dl->AddCircle(K, r + 1 + 2.6f * k, renkAlfa(c, (0.3f - 0.06f * k) * (0.5f + 0.5f * u) * p), 48, 2.4f);
  const int ilk = dl->VtxBuffer.Size;
  dl->AddCircleFilled(K, r, renkAlfa(t.panel, 0.97f), 48);
  dikeyGecis(dl, ilk, ImVec2(K.x - r, K.y - r), ImVec2(K.x + r, K.y + r),
             renkAlfa(renkKaristir(t.panel, c, 0.2f), 1),
             renkAlfa(renkKaristir(t.panel, ImVec4(0, 0, 0, 1), t.koyu ? 0.25f : 0.0f), 1));
  dl->AddCircle(K, r, renkAlfa(c, (0.6f + 0.35f * u) * p), 48, 2.4f);
  // Moved up and left of the corner because only a quarter of the hub is on screen.
  const ImVec2 sm(K.x - 16.8f, K.y - 16.8f);
  // The workbench icon fades out with 1 - ta while the back or close sign fades in with ta.
  if (1 - ta > 0.02f) {
    if (const WorkbenchTanim* w = wb.bul(aktif); w && !w->simge.empty())
      kitaplik::simgeCiz(dl, kitaplik::Simge(w->simge.c_str()), sm, 22,
                         renkAlfa(renkKaristir(t.metin, t.vurgu, 0.2f), 1 - ta));
  }
  if (ta > 0.02f) {
    const char* y = pastaAcikGrup >= 0 ? "↩" : "✕";
    const float fs = 15 + 3 * u;
    const ImVec2 b = ImGui::GetFont()->CalcTextSizeA(fs, FLT_MAX, 0, y);
    dl->AddText(ImGui::GetFont(), fs, ImVec2(sm.x - b.x * 0.5f, sm.y - b.y * 0.5f),
                renkAlfa(renkKaristir(t.metin, t.hata, u), ta), y);
  }

  if (icGorunur) {
    if (grupUzerinde >= 0) {
      ImGui::SetTooltip("%s", acikGrup->altlar[grupUzerinde].etiket.c_str());
    } else if (icUzerinde >= 0) {
      ImGui::SetTooltip("%s", d.ogeler[icUzerinde].etiket.c_str());
    }
  } else if (hubda) {
    const WorkbenchTanim* w = wb.bul(aktif);
    ImGui::SetTooltip("Workbench: %s", w ? w->ad.c_str() : "");
  }

  // Holds a copy of the chosen ID until the window has ended, so that activation does not run in
  // the middle of a window or while `aktif` is still in use.
  std::string etkinlestir;
  auto katla = [] {
    pastaAcik = false;
    pastaAcikGrup = -1;
  };
  if (tik) {
    if (!pastaAcik) {
      // While the menu is closed only the round hub opens it; the corners of the hit square do
      // nothing.
      if (hubda) pastaAcik = true;
    } else if (hubda) {
      // The hub goes back one level at a time: first out of the group, then out of the menu.
      if (pastaAcikGrup >= 0) {
        pastaAcikGrup = -1;
      } else {
        katla();
      }
    } else if (grupUzerinde >= 0) {
      etkinlestir = acikGrup->altlar[grupUzerinde].kimlik;
      katla();
    } else if (icUzerinde >= 0 && d.ogeler[icUzerinde].kimlik.empty()) {
      pastaAcikGrup = pastaAcikGrup == icUzerinde ? -1 : icUzerinde;
      // Restarts the outer ring from 0, so that switching from one open group to another plays the
      // entrance again.
      animSifirla(h + 1, 0.0f);
    } else if (icUzerinde >= 0) {
      etkinlestir = d.ogeler[icUzerinde].kimlik;
      katla();
    } else {
      katla();
    }
  } else if (pastaAcik && ImGui::IsMouseClicked(ImGuiMouseButton_Left) && !ImRect(p0, K).Contains(m)) {
    // Clicks inside the rectangle were handled above through the button, so only those outside it
    // close the menu here.
    katla();
  }
  saydamPencereBitir();
  if (!etkinlestir.empty()) wb.etkinlestir(cekirdek, etkinlestir);
}

}  // namespace zerka::ui

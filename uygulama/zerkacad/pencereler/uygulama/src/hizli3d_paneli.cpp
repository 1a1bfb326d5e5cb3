/*
 * Draws a round pop-up about one scene node: its weight or a settings page in the middle, three
 * sizes on a lower arc and action buttons on an upper one. hizli3dPaneliCiz drives it in each
 * frame: it finds the node, works out the weight, places the window, then hands centre, radius and
 * the opening progress t to the page functions. The widgets write straight into the shared
 * Hizli3dDurumu. g_panel carries what the previous frame saw, which decides when the animation
 * restarts, the window moves and a click closes it.
 */
#include "zerka/pencereler/hizli3d_paneli.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/belge/dugum.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/sahne.h"
#include "zerka/ui/anim.h"
#include "zerka/ui/bilesen.h"
#include "zerka/ui/efekt.h"
#include "zerka/ui/gosterim.h"
#include "zerka/ui/imgui_uyum.h"
#include "zerka/ui/tema.h"

namespace zerka {

namespace {

// BOYUT is the window's side and YARIM its half, used to centre the window on the anchor. The
// window rounding of 145 pushed in hizli3dPaneliCiz is the same half, so the three have to change
// together.
constexpr float BOYUT = 290.0f;
constexpr float YARIM = 145.0f;
constexpr float PI = 3.14159265f;

struct TurSatiri {
  const char* simge;
  const char* ad;
};
// The node's type number is the index, so the order of the rows matters: 0 gives "Kutu", 3 "Koni"
// and 11 "Takım Yolu". A row put in the middle would shift the symbols and names of those after
// it.
constexpr TurSatiri TURLER[] = {{"◼", "Kutu"},     {"▮", "Silindir"}, {"●", "Küre"},    {"▲", "Koni"},
                                {"∪", "Birleşim"}, {"∖", "Çıkarma"},  {"∩", "Kesişim"}, {"▣", "İthal Gövde"},
                                {"◇", "Düzlem"},   {"→", "Eksen"},    {"✎", "Sketch"},  {"⚙", "Takım Yolu"}};
// Derived from the table, so the range checks in the two lookups follow when a row is added.
constexpr int TUR_SAYISI = static_cast<int>(sizeof TURLER / sizeof TURLER[0]);

ImVec4 karistir(const ImVec4& a, const ImVec4& b, float k) { return ui::renkKaristir(a, b, k); }
ImU32 renk(const ImVec4& c, float alfa) { return ui::renkAlfa(c, alfa); }

// Text centred on a point at a font size.
void ortaliMetin(ImDrawList* dl, ImVec2 merkez, float boyut, ImU32 r, const char* metin) {
  ImFont* f = ImGui::GetFont();
  const ImVec2 b = f->CalcTextSizeA(boyut, FLT_MAX, 0.0f, metin);
  dl->AddText(f, boyut, ImVec2(merkez.x - b.x * 0.5f, merkez.y - b.y * 0.5f), r, metin);
}

// Cursor placed so that a widget of the size is centred on the point.
void ortala(ImVec2 merkez, ImVec2 boyut) {
  ImGui::SetCursorScreenPos(ImVec2(merkez.x - boyut.x * 0.5f, merkez.y - boyut.y * 0.5f));
}

// Shows the tip for the item submitted last, so the call has to come right after its widget. The
// hover test stands before the style pushes, which keeps pushes and pops balanced on the early
// return.
void ipucu(const char* metin) {
  if (!ImGui::IsItemHovered()) return;
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 4.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(8.0f, 4.0f));
  ImGui::SetTooltip("%s", metin);
  ImGui::PopStyleVar(2);
}

// A row of the width centred on x, `bosluk` pixels below the last item.
void ortaliSatir(float merkezX, float genislik, float y) {
  ImGui::SetCursorScreenPos(ImVec2(merkezX - genislik * 0.5f, y));
}
// Depends on the item drawn last: if that ends at y = 200, a gap of 3 gives 203. Call it before
// submitting the next item.
float sonrakiSatirY(float bosluk) { return ImGui::GetItemRectMax().y + bosluk; }

// Process-wide state of the pop-up between frames.
struct PanelDurumu {
  // Node the opening animation was last started for. It is updated early in the frame, so it can't
  // tell the closing check whether the node is new.
  VarlikId sonCizilen = VARLIK_YOK;
  // Node seen by the last closing check. It is written at the end of the frame, so a new node
  // still counts as new throughout its first one.
  VarlikId sonKontrol = VARLIK_YOK;
  // Whether a direction pick was still running when the previous frame ended.
  bool oncekiSecim = false;
  // Anchor the window was last placed at; a differing anchor moves the window again.
  ImVec2 sonCapa{0.0f, 0.0f};
  // Hover state of the previous frame, needed before this frame's items exist.
  bool ogeUzerindeydi = false;
};
PanelDurumu g_panel;

// y0 is the centre of the large number; heading and unit sit 22 pixels above and below it. t fades
// the three texts in together.
void agirlikSayfasi(const ImVec2 c, float y0, float t, const Hizli3dAgirlik& a, const ui::Tema& tema,
                    ImDrawList* dl) {
  ortaliMetin(dl, ImVec2(c.x, y0 - 22.0f), 11.0f, renk(tema.uyari, t), "AĞIRLIK");
  const Hizli3dKutle k = hizli3dKutle(a.kg);
  const float nabiz = ui::animNabiz(0.6f, 0.0f);
  ortaliMetin(dl, ImVec2(c.x, y0), 34.0f, renk(karistir(tema.metin, tema.vurgu, 0.85f + 0.15f * nabiz), t),
              k.sayi.c_str());
  ortaliMetin(dl, ImVec2(c.x, y0 + 22.0f), 14.0f, renk(karistir(tema.vurgu, tema.metinSoluk, 0.4f), t),
              k.birim);
}

// Changes go directly into h. The weight was worked out before this page is drawn, so a new
// density counts from the next frame on.
void ayarSayfasi(Hizli3dDurumu& h, const ImVec2 c, float y0, float t, const ui::Tema& tema, ImDrawList* dl) {
  ortaliMetin(dl, ImVec2(c.x, y0 - 30.0f), 11.0f, renk(tema.uyari, t), "⚙ AYARLAR");
  ortaliSatir(c.x, 150.0f, y0 - 18.0f - ImGui::GetFrameHeight() * 0.5f);
  ImGui::SetNextItemWidth(120.0f);
  ImGui::InputFloat("##ozkAyar", &h.ozkutle, 0.0f, 0.0f, "%.2f g/cm³");
  // A typed zero or negative density is raised to 0.01 at once, so it can't turn the weight to
  // zero or below.
  if (h.ozkutle < 0.01f) h.ozkutle = 0.01f;
  ImGui::SameLine(0.0f, 4.0f);
  if (ImGui::SmallButton("↻##ozkA")) h.ozkutle = 2.71f;
  ipucu("Özkütleyi sıfırla (2.71)");
  ortaliSatir(c.x, 150.0f, sonrakiSatirY(3.0f));
  ImGui::SetNextItemWidth(150.0f);
  ImGui::SliderFloat("##saydamAyar", &h.kutukSaydam, 0.0f, 0.6f, "Saydam %.2f");
  ortaliSatir(c.x, 110.0f, sonrakiSatirY(3.0f));
  // Besides the values, the reset ends a running pick and drops both directions, because they
  // belong to kind 2 and the reset goes back to kind 0. The settings page stays open.
  if (ImGui::Button("↻ Sıfırla", ImVec2(110.0f, 0.0f))) {
    h.kutukTuru = 0;
    h.ozkutle = 2.71f;
    h.kutukSaydam = 0.15f;
    h.yonSecimi = 0;
    h.yon2Var = false;
    h.yon1Var = false;
  }
}

void boyutYaylari(const Hizli3dDurumu& h, const ImVec2 c, float r, float t, const ui::Tema& tema,
                  ImDrawList* dl) {
  static const ImVec4 EKSEN[3] = {
      {0.95f, 0.35f, 0.38f, 1.0f}, {0.4f, 0.92f, 0.5f, 1.0f}, {0.35f, 0.6f, 1.0f, 1.0f}};
  static const char* AD[3] = {"X", "Y", "Z"};
  // Signs are dropped, so a size measured backwards is shown as a positive length.
  float b[3] = {std::fabs(h.kutukBoyut.x), std::fabs(h.kutukBoyut.y), std::fabs(h.kutukBoyut.z)};
  std::sort(b, b + 3, [](float x, float y) { return x > y; });
  for (int i = 0; i < 3; ++i) {
    // The three slices share the span from 0.503 to 2.639 radians, which is centred on the bottom
    // of the disc because y grows downwards. Counting 2 - i puts i = 0 on the left: it runs from
    // about 1.957 to 2.609. The 0.03 taken off at both ends leaves a gap of 0.06 between
    // neighbours.
    const float a0 = 0.50265485f + 2.136283f * static_cast<float>(2 - i) / 3.0f + 0.03f;
    const float a1 = 0.50265485f + 2.136283f * static_cast<float>(3 - i) / 3.0f - 0.03f;
    ui::halkaDilimiCiz(dl, c, 0.7f * r, 0.94f * r, a0, a1,
                       renk(karistir(tema.panel, EKSEN[i], 0.16f), 0.6f * t), renk(EKSEN[i], 0.55f * t),
                       1.0f);
    const float orta = (a0 + a1) * 0.5f;
    ui::yayMetniCiz(dl, c, 0.88f * r, orta, AD[i], renk(EKSEN[i], t), false, 11.0f);
    char s[32];
    std::snprintf(s, sizeof s, "%.3f", b[i]);
    ui::yayMetniCiz(dl, c, 0.77f * r, orta, s, renk(tema.metin, t), false, 15.0f);
  }
}

void eylemHalkasi(UygulamaBaglam& baglam, Hizli3dDurumu& h, const Dugum& n, const ImVec2 c, float r,
                  const ui::Tema& tema) {
  for (int i = 0; i < 5; ++i) {
    // Five places spread evenly from -2.262 to -0.880 radians, symmetric about the top of the
    // disc: i = 2 gives -1.571, straight above the centre.
    const float a = -2.261947f + 1.382301f * static_cast<float>(i) / 4.0f;
    ortala(ImVec2(c.x + std::cos(a) * 0.62f * r, c.y + std::sin(a) * 0.62f * r), ImVec2(24.0f, 22.0f));
    ImGui::PushID(i);
    const ImVec2 boyut(24.0f, 22.0f);
    switch (i) {
      case 0:
        // The button is drawn even without a scene, and the press then does nothing; the camera
        // and visibility buttons treat their pointers alike.
        if (ImGui::Button("⊹", boyut) && baglam.sahne) baglam.sahne->sec({n.varlik, 0}, false);
        ipucu("Seç");
        break;
      case 1:
        if (ImGui::Button("⛶", boyut) && baglam.kamera)
          baglam.kamera->sigdir(n.dunyaMerkezi(), n.dunyaYaricapi() + 0.4f);
        ipucu("Odakla");
        break;
      case 2:
        if (ImGui::Button(n.gorunur ? "◉" : "○", boyut) && baglam.gorunurlukAyarla)
          baglam.gorunurlukAyarla(n.varlik, !n.gorunur);
        ipucu(n.gorunur ? "Gizle" : "Göster");
        break;
      case 3:
        // The press flips the flag between push and pop, so the pop must not depend on it. The tip
        // after it already speaks of the new state.
        ImGui::PushStyleColor(ImGuiCol_Text, h.kutukGoster ? tema.basari : tema.metinSoluk);
        if (ImGui::Button(h.kutukGoster ? "◈" : "◇", boyut)) h.kutukGoster = !h.kutukGoster;
        ImGui::PopStyleColor();
        ipucu(h.kutukGoster ? "Kütüğü gizle" : "Kütüğü sahnede göster");
        break;
      case 4:
        if (ImGui::Button("⚙", boyut)) h.ayarlarAcik = !h.ayarlarAcik;
        ipucu("Ayarlar");
        break;
    }
    ImGui::PopID();
  }
}

void kutukTuruSatiri(Hizli3dDurumu& h, const ImVec2 c, float r, const ui::Tema& tema) {
  static const char* ADLAR[3] = {"Eksen", "OBB", "Özel"};
  ortaliSatir(c.x, 140.0f, c.y + 0.04f * r);
  for (int i = 0; i < 3; ++i) {
    if (i > 0) ImGui::SameLine();
    // Taken before the button, since a press changes h.kutukTuru. Testing the kind again for the
    // pop would leave the colour stack unbalanced in that frame.
    const bool secili = h.kutukTuru == i;
    if (secili) ImGui::PushStyleColor(ImGuiCol_Button, karistir(tema.panel, tema.vurgu, 0.55f));
    if (ImGui::Button(ADLAR[i], ImVec2(44.0f, 0.0f))) {
      h.kutukTuru = i;
      // Directions are picked for kind 2 alone, so going to another kind ends a running pick.
      // Directions already set are kept.
      if (i < 2) h.yonSecimi = 0;
    }
    if (secili) ImGui::PopStyleColor();
  }
  // The direction row below belongs to kind 2.
  if (h.kutukTuru != 2) return;
  ortaliSatir(c.x, 148.0f, sonrakiSatirY(4.0f));
  // yonSecimi is 0 for no pick, 1 for the first direction and 2 for the second. Pressing the
  // button of the running pick cancels it, and pressing the other one switches over.
  if (ImGui::SmallButton(h.yonSecimi == 1 ? "1.✎" : "1.Yön")) h.yonSecimi = h.yonSecimi == 1 ? 0 : 1;
  ImGui::SameLine();
  ImGui::TextColored(h.yon1Var ? tema.basari : tema.metinSoluk, h.yon1Var ? "✓" : "-");
  ImGui::SameLine();
  // The second direction can't be picked until the first is set.
  ImGui::BeginDisabled(!h.yon1Var);
  if (ImGui::SmallButton(h.yonSecimi == 2 ? "2.✎" : "2.Yön")) h.yonSecimi = h.yonSecimi == 2 ? 0 : 2;
  ImGui::EndDisabled();
  ImGui::SameLine();
  ImGui::TextColored(h.yon2Var ? tema.basari : tema.metinSoluk, h.yon2Var ? "✓" : "-");
  if (h.yon2Var) {
    ImGui::SameLine();
    // Drops the second direction and leaves the first as it is.
    if (ImGui::SmallButton("✕")) h.yon2Var = false;
  }
}

}  // namespace

// Takes the volume in mm³ and the density in g/cm³. hacimCm3 is the volume without the node's
// scale, while olcekliHacim and kg include it. A volume of 500000 with scale (2, 1, 1) and density
// 2.71 gives 500 cm³, a scaled 1000000 mm³ and 2.71 kg; the division by 1000000 joins mm³ to cm³
// and g to kg.
Hizli3dAgirlik hizli3dAgirlik(const Dugum& d, float ozkutle) {
  const Vec3<double>& o = d.donusum.olcek;
  const float sx = static_cast<float>(o.x), sy = static_cast<float>(o.y), sz = static_cast<float>(o.z);
  Hizli3dAgirlik a;
  a.hacimCm3 = d.hacim / 1000.0;
  a.olcekliHacim = d.hacim * sx * sy * sz;
  a.kg = a.olcekliHacim * static_cast<double>(ozkutle) / 1000000.0;
  return a;
}

// Changes to mm³ below 1 cm³, so small parts don't read as zero: 0.25 becomes "250.0 mm³", while
// exactly 1 stays "1.0 cm³".
std::string hizli3dHacimMetni(double hacimCm3) {
  char s[48];
  if (hacimCm3 >= 1.0) {
    std::snprintf(s, sizeof s, "%.1f cm³", hacimCm3);
  } else {
    std::snprintf(s, sizeof s, "%.1f mm³", hacimCm3 * 1000.0);
  }
  return s;
}

Hizli3dKutle hizli3dKutle(double kg) {
  Hizli3dKutle k;
  double deger = kg;
  const char* bicim = "%.3f";
  if (kg < 1.0 && kg * 1000.0 >= 1.0) {
    deger = kg * 1000.0;
    bicim = "%.1f";
    k.birim = "g";
  } else if (kg < 1.0 && kg > 0.0) {
    deger = kg * 1.0e6;
    bicim = "%.1f";
    k.birim = "mg";
  }
  char s[48];
  std::snprintf(s, sizeof s, bicim, deger);
  k.sayi = s;
  return k;
}

// Both lookups check the range first, so a negative or unlisted type number gets the general
// symbol or name instead of reading past the table.
const char* hizli3dTurSimgesi(int32_t tur) { return tur >= 0 && tur < TUR_SAYISI ? TURLER[tur].simge : "◆"; }
const char* hizli3dTurAdi(int32_t tur) { return tur >= 0 && tur < TUR_SAYISI ? TURLER[tur].ad : "Nesne"; }

void hizli3dPaneliCiz(UygulamaBaglam& baglam) {
  if (!baglam.hizli3d || !baglam.sahne) return;
  Hizli3dDurumu& h = *baglam.hizli3d;
  if (!h.acik) return;
  const Dugum* n = baglam.sahne->dugum(h.varlik);
  // A node that has been deleted or has no indices closes the panel. This and the other early
  // returns come before the style pushes, which would otherwise never be popped.
  if (!n || n->indeksler.empty()) {
    h.acik = false;
    return;
  }
  const Hizli3dAgirlik agirlik = hizli3dAgirlik(*n, h.ozkutle);
  const ui::Tema& tema = ui::aktifTema();

  // Opening spring, restarted for a new node.
  const ImGuiID yayKimligi = ImHashStr("hizli3dGiris");
  if (h.varlik != g_panel.sonCizilen) {
    ui::animSifirla(yayKimligi, 0.0f);
    // A new node starts on the weight page, even if the settings were open for the one before.
    h.ayarlarAcik = false;
    g_panel.sonCizilen = h.varlik;
  }
  // A spring can swing past its target; t serves as opacity and radius factor, so it is held
  // within 0 and 1.
  const float t = std::clamp(ui::animYay(yayKimligi, 1.0f, 240.0f, 22.0f), 0.0f, 1.0f);

  // Ten colours and six style variables are pushed from here on and popped by those counts after
  // End. Adding or removing one means changing the count there.
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_TitleBg, ImVec4(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_TitleBgActive, ImVec4(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_Border, karistir(tema.vurgu, tema.vurgu2, 0.35f));
  ImGui::PushStyleColor(ImGuiCol_FrameBg, karistir(tema.cerceve, tema.arkaPlan, 0.35f));
  ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, karistir(tema.cerceve, tema.vurgu, 0.18f));
  ImGui::PushStyleColor(ImGuiCol_Button, karistir(tema.panel, tema.arkaPlan, 0.25f));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, karistir(tema.panel, tema.vurgu, 0.3f));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, karistir(tema.panel, tema.vurgu, 0.5f));
  ImGui::PushStyleColor(ImGuiCol_Text, tema.metin);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 6.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 145.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(5.0f, 3.0f));
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(5.0f, 2.0f));

  // Placement: beside the anchor whenever it moves, else once at the 3D view's corner.
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  auto sinirla = [vp](ImVec2 p, ImVec2 boyut) {
    // The lower bound wins if the window is larger than the viewport, because std::clamp needs its
    // limits in order. With 200 pixels of width and a 290 pixel window, x stays at the left edge.
    const float maksX = std::max(vp->Pos.x, vp->Pos.x + vp->Size.x - boyut.x);
    const float maksY = std::max(vp->Pos.y, vp->Pos.y + vp->Size.y - boyut.y);
    return ImVec2(std::clamp(p.x, vp->Pos.x, maksX), std::clamp(p.y, vp->Pos.y, maksY));
  };
  // Compared with the last used anchor, so an anchor at rest doesn't pull the window back after
  // the user has dragged it. An anchor of (0, 0) counts as none.
  const bool capaDegisti =
      std::fabs(h.capa.x - g_panel.sonCapa.x) > 0.5f || std::fabs(h.capa.y - g_panel.sonCapa.y) > 0.5f;
  if (capaDegisti && !(h.capa.x == 0.0f && h.capa.y == 0.0f)) {
    g_panel.sonCapa = h.capa;
    // The disc's centre goes onto the anchor: (500, 400) puts the window's corner at (355, 255),
    // which is then kept inside the viewport.
    ImGui::SetNextWindowPos(sinirla(ImVec2(h.capa.x - YARIM, h.capa.y - YARIM), ImVec2(BOYUT, BOYUT)));
  } else {
    const float gx = baglam.gorunumX ? *baglam.gorunumX : 0.0f,
                gy = baglam.gorunumY ? *baglam.gorunumY : 0.0f;
    ImGui::SetNextWindowPos(ImVec2(gx + 70.0f, gy + 70.0f), ImGuiCond_FirstUseEver);
  }
  ImGui::SetNextWindowSize(ImVec2(BOYUT, BOYUT));
  ImGui::SetNextWindowBgAlpha(0.0f);
  const ImGuiWindowFlags bayraklar = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                     ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                     ui::uyum::kYerlestirmeYok;
  const bool gorunur = ImGui::Begin("###hizli3d", &h.acik, bayraklar);
  ImGuiWindow* pencere = ImGui::GetCurrentWindow();
  // Brought to the front in each frame, except when an item was hovered in the last one; this
  // frame's items have not been submitted yet, so the stored value has to serve.
  if (!g_panel.ogeUzerindeydi) ImGui::BringWindowToDisplayFront(pencere);
  const ImVec2 konum = ImGui::GetWindowPos(), boyut = ImGui::GetWindowSize();
  // Holds the window inside the viewport after a drag or a change of the viewport, not just when
  // it is placed. The half pixel of tolerance ignores rounding differences.
  const ImVec2 yeniKonum = sinirla(konum, boyut);
  if (std::fabs(yeniKonum.x - konum.x) > 0.5f || std::fabs(yeniKonum.y - konum.y) > 0.5f)
    ImGui::SetWindowPos(yeniKonum);

  const ImVec2 c(konum.x + boyut.x * 0.5f, konum.y + boyut.y * 0.5f);
  // Leaves 14 pixels around the disc for the glow rings, which reach 6 pixels past r plus their
  // line width. A 290 pixel window gives R = 131, and r grows from about 120.5 to 131 as t goes
  // from 0 to 1.
  const float R = std::min(boyut.x, boyut.y) * 0.5f - 14.0f;
  const float r = R * (0.92f + 0.08f * t);
  if (r >= 1.0f) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->AddCircleFilled(c, r, renk(tema.arkaPlan, t), 64);
    dl->PushClipRect(ImVec2(c.x - r, c.y - r), ImVec2(c.x + r, c.y + r), true);
    ui::auroraCiz(dl, ImVec2(c.x - r, c.y - r), ImVec2(c.x + r, c.y + r), (tema.koyu ? 0.32f : 0.14f) * t,
                  0.0f);
    dl->PopClipRect();
    dl->AddCircleFilled(c, r, renk(tema.arkaPlan, 0.32f * t), 64);
    dl->AddCircleFilled(c, 0.62f * r, renk(tema.panel, 0.22f * t), 64);
    // Dividing by i weakens the glow outwards: the factors are 0.14, 0.07 and about 0.047.
    for (int i = 3; i >= 1; --i)
      dl->AddCircle(c, r + 2.0f * i, renk(tema.vurgu, 0.14f * t * tema.parlama / i), 64, 2.5f);
    dl->AddCircle(c, r, renk(karistir(tema.vurgu, tema.vurgu2, 0.4f), 0.9f * t), 64, 1.8f);
    dl->AddCircle(c, 0.66f * r, renk(tema.vurgu, 0.22f * t), 64, 1.0f);
    // Turns the start angle with time, so a highlight half a radian long travels around the rim.
    const float a = ui::animZaman() * 0.6f;
    dl->PathArcTo(c, r - 2.0f, a, a + 0.5f, 24);
    dl->PathStroke(IM_COL32(255, 255, 255, static_cast<int>(0.3f * t * 255.0f)), 0, 2.0f);

    if (gorunur) {
      char s[160];
      // A node without a name shows the name of its type. snprintf cuts a text that doesn't fit
      // the buffer and still terminates it.
      std::snprintf(s, sizeof s, "%s %s", hizli3dTurSimgesi(n->tip),
                    n->ad.empty() ? hizli3dTurAdi(n->tip) : n->ad.c_str());
      // -PI / 2 is the top of the disc. The volume and density texts sit about one radian to its
      // left and right on the same radius.
      ui::yayMetniCiz(dl, c, 0.9f * r, -PI / 2.0f, s, renk(karistir(tema.vurgu, tema.metin, 0.35f), t), true,
                      12.0f);
      if (n->hacim > 0.0) {
        std::snprintf(s, sizeof s, "%s", hizli3dHacimMetni(agirlik.hacimCm3).c_str());
        ui::yayMetniCiz(dl, c, 0.9f * r, -2.576106f, s, renk(tema.metinSoluk, t), true, 10.0f);
      }
      std::snprintf(s, sizeof s, "%.2f g/cm³", h.ozkutle);
      ui::yayMetniCiz(dl, c, 0.9f * r, -0.5654867f, s, renk(tema.metinSoluk, t), true, 10.0f);
      const float y0 = c.y - 0.22f * r;
      if (h.ayarlarAcik) {
        ayarSayfasi(h, c, y0, t, tema, dl);
      } else {
        agirlikSayfasi(c, y0, t, agirlik, tema, dl);
      }
      boyutYaylari(h, c, r, t, tema, dl);
      eylemHalkasi(baglam, h, *n, c, r, tema);
      // Left out while the settings are open, since both would fill the area around the centre.
      if (!h.ayarlarAcik) kutukTuruSatiri(h, c, r, tema);
    }

    // Closing: Escape ends a direction pick first; a click outside the disc closes, except in the
    // first frame for a node and while a pick runs or has just ended.
    const bool yeni = h.varlik != g_panel.sonKontrol;
    // The previous frame's pick counts as well: the click that finishes a pick may have cleared
    // yonSecimi already, and would otherwise be taken as a click outside. For a new node the old
    // pick is ignored.
    const bool secimde = h.yonSecimi > 0 || (g_panel.oncekiSecim && !yeni);
    const ImGuiIO& io = ImGui::GetIO();
    if (ImGui::IsKeyPressed(ImGuiKey_Escape, true)) {
      if (secimde) {
        h.yonSecimi = 0;
      } else {
        h.acik = false;
      }
    } else if ((ImGui::IsMouseClicked(ImGuiMouseButton_Left) ||
                ImGui::IsMouseClicked(ImGuiMouseButton_Right)) &&
               !ImGui::IsAnyItemActive() && !secimde && !yeni) {
      const float dx = io.MousePos.x - c.x, dy = io.MousePos.y - c.y;
      // Measured against the disc and not the square window: with r = 131, a click 100 pixels
      // right and 100 below the centre gives 20000 > 17161 and closes the panel.
      if (dx * dx + dy * dy > r * r) h.acik = false;
    }
    g_panel.sonKontrol = h.varlik;
    // Read after the buttons and Escape have had their effect, so the next frame sees the final
    // state. These three lines must stay behind the checks above, which need the old values.
    g_panel.oncekiSecim = h.yonSecimi > 0;
    g_panel.ogeUzerindeydi = ImGui::IsAnyItemHovered();
  }
  ImGui::End();
  ImGui::PopStyleVar(6);
  ImGui::PopStyleColor(10);
}

}  // namespace zerka

// Pointer-driven instruments: dial, view rose and the two-handle range slider.
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "zerka/ui/anim.h"
#include "zerka/ui/muhendislik.h"
#include "zerka/ui/tema.h"

namespace zerka::ui {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDerece = kPi / 180.0f;

// Polar to screen offset; y points down, so growing angles turn clockwise from the right.
ImVec2 yon(float aciDerece, float r) { return ImVec2(r * std::cos(aciDerece * kDerece), r * std::sin(aciDerece * kDerece)); }

}  // namespace

void ortaliMetin(ImDrawList* dl, ImVec2 merkez, float boyut, ImU32 renk, const char* metin) {
  ImFont* f = ImGui::GetFont();
  const ImVec2 y = f->CalcTextSizeA(boyut, FLT_MAX, 0.0f, metin);
  dl->AddText(f, boyut, ImVec2(merkez.x - y.x * 0.5f, merkez.y - y.y * 0.5f), renk, metin);
}

// Labels that start with '#' are treated as pure IDs and draw nothing. Otherwise the cursor stays
// on the same line for the widget that follows.
void onEtiketCiz(const char* etiket) {
  if (etiket == nullptr || etiket[0] == '\0' || etiket[0] == '#') return;
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted(etiket);
  ImGui::SameLine();
}

// Turns a pointer offset into degrees clockwise from the top: right (1, 0) gives 90, left (-1, 0)
// gives 270, and up-left (-1, -1) gives -45, wrapped to 315. With ctrl the angle goes to the
// nearest multiple of 5, so 47 becomes 45.
float kadranAcisi(float dx, float dy, bool ctrl) {
  float a = std::atan2(dy, dx) / kDerece + 90.0f;
  while (a < 0.0f) a += 360.0f;
  while (a >= 360.0f) a -= 360.0f;
  if (ctrl) a = std::round(a / 5.0f) * 5.0f;
  return a;
}

// Returns 0 for the hub, -1 outside the circle, else 1 top, 2 right, 3 bottom, 4 left. yonGulu
// uses the same 0.34 hub ratio to draw, so both must change together.
int yonGuluKodu(float dx, float dy, float r) {
  const float d = std::sqrt(dx * dx + dy * dy);
  if (d < 0.34f * r) return 0;
  if (d > r) return -1;
  // Adding 45° makes each quadrant start at a multiple of 90: right is 45 and gives index 0, code
  // 2; up is -45, wrapped to 315, and gives index 3, code 1.
  float q = std::atan2(dy, dx) / kDerece + 45.0f;
  while (q < 0.0f) q += 360.0f;
  // Adding 360 to a tiny negative angle can round to exactly 360, and the modulo then keeps the
  // index inside kKodlar.
  const int s = static_cast<int>(std::floor(q / 90.0f)) % 4;
  static constexpr int kKodlar[4] = {2, 3, 4, 1};
  return kKodlar[s];
}

float aralikOrani(float v, float enAz, float enCok) {
  const float aralik = enCok - enAz;
  // Written as a negated test so that a NaN span gives 0 too, along with empty and reversed ones.
  if (!(aralik > 0.0f)) return 0.0f;
  return std::clamp((v - enAz) / aralik, 0.0f, 1.0f);
}

// Sets the angle from the pointer's position around the centre, not from how far it moved, so a
// press already jumps to the pointer. The label serves as both ID and caption. Returns true only
// in frames where *aci changed.
bool kadran(const char* etiket, float* aci, float kenar) {
  ImGui::PushID(etiket);
  const Tema& t = aktifTema();
  const ImVec2 p = ImGui::GetCursorScreenPos();
  const float r = kenar * 0.5f;
  const ImVec2 m(p.x + r, p.y + r);
  ImGui::InvisibleButton("##kadran", ImVec2(kenar, kenar));
  const bool aktif = ImGui::IsItemActive();
  const bool uzerinde = ImGui::IsItemHovered();
  const ImGuiID id = ImGui::GetItemID();
  const float e = animYaklas(id, uzerinde || aktif ? 1.0f : 0.0f, 12.0f);

  bool degisti = false;
  // An item stays active while the button is held, even with the pointer outside the square, so a
  // drag can go on at any distance.
  if (aktif) {
    const ImVec2 fare = ImGui::GetIO().MousePos;
    const float a = kadranAcisi(fare.x - m.x, fare.y - m.y, ImGui::GetIO().KeyCtrl);
    if (a != *aci) {
      *aci = a;
      degisti = true;
    }
  }

  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddCircleFilled(m, r, renkAlfa(t.panel, 0.9f));
  if (e > 0.02f) {
    for (int i = 1; i <= 3; ++i) dl->AddCircle(m, r + 1.8f * i, renkAlfa(t.vurgu, 0.15f * e * t.parlama / i), 0, 2.0f);
  }
  dl->AddCircle(m, r, renkAlfa(t.vurgu, 0.3f + 0.45f * e), 0, 1.5f);
  for (int d = 0; d < 360; d += 15) {
    const bool buyuk = d % 90 == 0;
    // Ticks at 0, 90, 180 and 270 are 8.5 px long, the other twenty 3.5 px.
    const float ic = buyuk ? r - 11.0f : r - 6.0f;
    const ImVec2 a0 = yon(static_cast<float>(d) - 90.0f, ic), a1 = yon(static_cast<float>(d) - 90.0f, r - 2.5f);
    dl->AddLine(ImVec2(m.x + a0.x, m.y + a0.y), ImVec2(m.x + a1.x, m.y + a1.y),
                buyuk ? renkAlfa(t.metin, 0.55f) : renkAlfa(t.metinSoluk, 0.55f), buyuk ? 1.8f : 1.0f);
  }
  // The arc and needle follow an eased copy under id + 1, as id itself holds the hover fade; the
  // printed text shows *aci without delay.
  const float n = animYaklas(id + 1, *aci, 18.0f);
  for (int gecis = 0; gecis < 2; ++gecis) {
    // PathStroke empties the path, so the arc is rebuilt for each pass: a 3 px line, then a faint
    // 7 px glow. At n = 90 it runs from the top to the right.
    dl->PathArcTo(m, r - 4.5f, -kPi * 0.5f, (n - 90.0f) * kDerece, 48);
    dl->PathStroke(gecis == 0 ? renkAlfa(t.vurgu, 0.85f) : renkAlfa(t.vurgu, 0.22f * t.parlama), 0,
                   gecis == 0 ? 3.0f : 7.0f);
  }
  const ImVec2 u = yon(n - 90.0f, r - 8.0f);
  const ImVec2 uc(m.x + u.x, m.y + u.y);
  dl->AddLine(m, uc, renkAlfa(t.metin, 0.8f), 1.6f);
  dl->AddCircleFilled(uc, 4.0f, renkAlfa(t.vurgu, 1.0f));
  dl->AddCircleFilled(uc, 6.5f, renkAlfa(t.vurgu, 0.25f * (1.0f + e)));
  char metin[32];
  std::snprintf(metin, sizeof(metin), "%.1f°", *aci);
  ortaliMetin(dl, ImVec2(m.x, m.y - 4.0f), 15.0f, renkAlfa(t.metin, 1.0f), metin);
  ortaliMetin(dl, ImVec2(m.x, m.y + 12.0f), 10.0f, renkAlfa(t.metinSoluk, 1.0f), etiket);
  ImGui::PopID();
  return degisti;
}

// Returns the code of the zone pressed in this frame, else -1. The same code indexes kMetinler.
// Corners of the square button lie outside the circle, so clicks there give -1.
int yonGulu(float kenar) {
  static constexpr const char* kMetinler[5] = {"İzo", "Üst", "Sağ", "Ön", "Sol"};
  const Tema& t = aktifTema();
  const ImVec2 p = ImGui::GetCursorScreenPos();
  const float r = kenar * 0.5f;
  const ImVec2 m(p.x + r, p.y + r);
  ImGui::InvisibleButton("##yongulu", ImVec2(kenar, kenar));
  const bool tiklandi = ImGui::IsItemClicked(ImGuiMouseButton_Left);
  const float h = 0.34f * r;
  const ImVec2 fare = ImGui::GetIO().MousePos;
  const int k = ImGui::IsItemHovered() ? yonGuluKodu(fare.x - m.x, fare.y - m.y, r) : -1;

  ImDrawList* dl = ImGui::GetWindowDrawList();
  for (int i = 0; i < 4; ++i) {
    // Sector i = 0 spans -135° to -45°, the top, which is code 1; each next one is a quarter turn
    // clockwise, matching yonGuluKodu.
    const float bas = (-135.0f + 90.0f * i) * kDerece;
    const float a0 = bas + 0.03f, a1 = bas + kPi * 0.5f - 0.03f;
    const int kod = i + 1;
    const bool sicak = k == kod;
    for (int gecis = 0; gecis < 2; ++gecis) {
      dl->PathArcTo(m, r - 1.5f, a0, a1, 20);
      dl->PathArcTo(m, h + 2.0f, a1, a0, 20);
      if (gecis == 0) {
        dl->PathFillConvex(renkAlfa(renkKaristir(t.panel, t.vurgu, sicak ? 0.5f : 0.14f), 0.95f));
      } else {
        dl->PathStroke(renkAlfa(t.vurgu, sicak ? 0.9f : 0.25f), ImDrawFlags_Closed, sicak ? 2.0f : 1.0f);
      }
    }
    const float orta = (a0 + a1) * 0.5f, yr = (h + r) * 0.5f;
    ortaliMetin(dl, ImVec2(m.x + yr * std::cos(orta), m.y + yr * std::sin(orta)), 12.0f,
                renkAlfa(sicak ? t.metin : t.metinSoluk, 1.0f), kMetinler[kod]);
  }
  const bool gobek = k == 0;
  dl->AddCircleFilled(m, h, renkAlfa(renkKaristir(t.panel, t.vurgu2, gobek ? 0.5f : 0.18f), 0.97f));
  dl->AddCircle(m, h, renkAlfa(t.vurgu2, gobek ? 0.95f : 0.35f), 0, gobek ? 2.0f : 1.2f);
  if (gobek) {
    for (int i = 1; i <= 3; ++i) dl->AddCircle(m, h + 1.8f * i, renkAlfa(t.vurgu2, 0.16f * t.parlama / i), 0, 2.0f);
  }
  ortaliMetin(dl, m, 12.0f, renkAlfa(gobek ? t.metin : t.metinSoluk, 1.0f), kMetinler[0]);
  return tiklandi && k >= 0 ? k : -1;
}

// Moves one of two handles along a rail and returns true when a value changed. The caller passes
// *alt <= *ust, and edits keep that order because a handle stops at the other one.
bool aralikKaydirici(const char* etiket, float* alt, float* ust, float enAz, float enCok, const char* bicim) {
  ImGui::PushID(etiket);
  onEtiketCiz(etiket);
  const Tema& t = aktifTema();
  const float w = ImGui::GetContentRegionAvail().x;
  const float h = ImGui::GetFrameHeight();
  const ImVec2 p = ImGui::GetCursorScreenPos();
  ImGui::InvisibleButton("##aralik", ImVec2(std::max(w, 1.0f), h));
  const ImGuiID id = ImGui::GetItemID();
  const bool aktif = ImGui::IsItemActive();
  const bool uzerinde = ImGui::IsItemHovered();
  // The 8 px inset leaves room for the halo, whose radius reaches 7 + e, at most 8 on full hover.
  const float x0 = p.x + 8.0f, x1 = p.x + w - 8.0f, cy = p.y + h * 0.5f;
  // An empty span is a fixed point: both handles sit at the rail's start and edits give min.
  const float aralik = enCok - enAz;
  auto X = [&](float v) { return x0 + (x1 - x0) * aralikOrani(v, enAz, enCok); };

  bool degisti = false;
  ImGuiStorage* depo = ImGui::GetStateStorage();
  // Remembers the grabbed handle between frames: 0 lower, 1 upper, -1 none. It is chosen once per
  // drag, so the handles cannot trade places when they come close.
  const ImGuiID tutamakAnahtari = id + 100;
  if (aktif) {
    const float mx = ImGui::GetIO().MousePos.x;
    int g = depo->GetInt(tutamakAnahtari, -1);
    if (g < 0) {
      g = std::fabs(mx - X(*ust)) < std::fabs(mx - X(*alt)) ? 1 : 0;
      depo->SetInt(tutamakAnahtari, g);
    }
    float v = enAz;
    // On a rail from x 8 to 208 with range 0 to 100, a pointer at 58 gives 50 / 200 * 100 = 25.
    // The width test avoids dividing by zero or less in a narrow window.
    if (aralik > 0.0f && x1 > x0) v = std::clamp(enAz + (mx - x0) / (x1 - x0) * aralik, enAz, enCok);
    if (g == 1) {
      // With *alt at 40, dragging the upper handle to 25 leaves it at 40.
      v = std::max(v, *alt);
      if (v != *ust) {
        *ust = v;
        degisti = true;
      }
    } else {
      v = std::min(v, *ust);
      if (v != *alt) {
        *alt = v;
        degisti = true;
      }
    }
  } else {
    depo->SetInt(tutamakAnahtari, -1);
  }
  const float e = animYaklas(id, uzerinde || aktif ? 1.0f : 0.0f, 12.0f);

  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled(ImVec2(x0, cy - 2.5f), ImVec2(x1, cy + 2.5f), renkAlfa(t.cerceve, 1.0f), 2.5f);
  const float a = X(*alt), b = X(*ust);
  // Marks where the fill's vertices begin, so the gradient recolours only those. Nothing else may
  // be drawn between this line and the shading call.
  const int ilk = dl->VtxBuffer.Size;
  dl->AddRectFilled(ImVec2(a, cy - 2.5f), ImVec2(b, cy + 2.5f), renkAlfa(t.vurgu, 1.0f), 2.5f);
  ImGui::ShadeVertsLinearColorGradientKeepAlpha(dl, ilk, dl->VtxBuffer.Size, ImVec2(a, cy), ImVec2(b, cy),
                                                renkAlfa(t.vurgu, 1.0f), renkAlfa(t.vurgu2, 1.0f));
  dl->AddRectFilled(ImVec2(a, cy - 4.0f), ImVec2(b, cy + 4.0f), renkAlfa(t.vurgu, 0.1f * t.parlama), 4.0f);
  const float xs[2] = {a, b};
  const ImVec4* roller[2] = {&t.vurgu, &t.vurgu2};
  for (int i = 0; i < 2; ++i) {
    const ImVec2 c(xs[i], cy);
    dl->AddCircleFilled(c, 7.0f + e, renkAlfa(*roller[i], 0.25f));
    dl->AddCircleFilled(c, 5.5f, renkAlfa(t.metin, 1.0f));
    dl->AddCircle(c, 5.5f, renkAlfa(*roller[i], 1.0f), 0, 1.5f);
  }
  if (e > 0.15f) {
    const float degerler[2] = {*alt, *ust};
    for (int i = 0; i < 2; ++i) {
      char metin[48];
      // bicim must hold a single floating-point conversion; text beyond 47 bytes is cut.
      std::snprintf(metin, sizeof(metin), bicim, degerler[i]);
      ortaliMetin(dl, ImVec2(xs[i], cy - 14.0f - 4.0f * e), 11.0f, renkAlfa(t.metin, e), metin);
    }
  }
  ImGui::PopID();
  return degisti;
}

}  // namespace zerka::ui

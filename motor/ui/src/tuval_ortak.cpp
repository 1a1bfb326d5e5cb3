/*
 * Chooses and opens the surface a canvas is drawn on. The begin call prefers a separate
 * transparent window and falls back to an ImGui window, returning the draw list to use. The same
 * record must go to the end call once, since its seffaf flag decides which of the two is closed.
 */
#include "tuval_ortak.h"

#include <imgui_internal.h>

#include "komut_yuzeyi_ortak.h"
#include "zerka/ui/efekt.h"
#include "zerka/ui/imgui_uyum.h"
#include "zerka/ui/seffaf_pencere.h"
#include "zerka/ui/tema.h"
#include "zerka/ui/tuval.h"

namespace zerka::ui {

// Looks for the viewport under the mouse, then the one containing the point, then the main one.
// With a left edge at 0, a point at 50 and a half size of 60 does not fit, so the ID stays 0.
TuvalYeri tuvalYeri(ImVec2 nokta, float yariBoyut) {
  const ImGuiViewport* vp = uyum::fareViewportu();
  if (vp == nullptr) {
    for (ImGuiViewport* v : ImGui::GetCurrentContext()->Viewports) {
      if (nokta.x >= v->Pos.x && nokta.x < v->Pos.x + v->Size.x && nokta.y >= v->Pos.y &&
          nokta.y < v->Pos.y + v->Size.y) {
        vp = v;
        break;
      }
    }
  }
  if (vp == nullptr) vp = ImGui::GetMainViewport();
  TuvalYeri y;
  y.sigar = vp->Pos.x <= nokta.x - yariBoyut && vp->Pos.y <= nokta.y - yariBoyut &&
            vp->Pos.x + vp->Size.x >= nokta.x + yariBoyut && vp->Pos.y + vp->Size.y >= nokta.y + yariBoyut;
  y.viewport = y.sigar ? vp->ID : 0;
  return y;
}

TuvalKaresi tuvalBasla(const char* pencereAdi, ImVec2 merkez, float hs, bool pencerede, ImGuiID viewport,
                       const CamPanel& cam) {
  TuvalKaresi k;
  SeffafPencere** o = seffafPencereOrnegi();
  const int kenar = static_cast<int>(2.0f * hs);
  if (pencerede && seffafPencereKullanilabilir() && seffafPencereHazirla(o, kenar, kenar)) {
    // Positioned just while hidden, so a visible canvas stays put when merkez changes.
    if (!seffafPencereGorunur(o)) seffafPencereKonumla(o, merkez.x - hs, merkez.y - hs);
    k.dl = seffafPencereCizimBasla(o);
    k.seffaf = k.dl != nullptr;
    // Without a draw list, control falls through to the ImGui window.
    if (k.seffaf) return k;
  }
  if (!pencerede && viewport != 0) uyum::sonrakiPencereViewportu(viewport);
  saydamPencereBasla(pencereAdi, ImVec2(merkez.x - hs, merkez.y - hs), ImVec2(merkez.x + hs, merkez.y + hs),
                     uyum::kYerlestirmeYok);
  ImGuiWindow* w = ImGui::GetCurrentWindow();
  k.dl = ImGui::GetWindowDrawList();
  // A window outside the main window, in a platform window of its own, gets a glass backdrop.
  if (cam.ciz && w->Viewport != nullptr && w->Viewport != ImGui::GetMainViewport()) {
    const Tema& t = aktifTema();
    const ImVec2 wp = w->Pos, we(wp.x + 2 * hs, wp.y + 2 * hs);
    auroraCiz(k.dl, wp, we, t.koyu ? 0.3f : 0.14f, 3.0f);
    k.dl->AddRectFilled(wp, we, renkAlfa(t.panel, cam.dolguAlfa), 22.0f);
    k.dl->AddRect(wp, we, renkAlfa(t.vurgu, cam.kenarAlfa), 22.0f, 0, 1.5f);
    parlamaCiz(k.dl, ImVec2(wp.x + 2, wp.y + 2), ImVec2(we.x - 2, we.y - 2), t.vurgu, 22.0f, cam.parlama);
  }
  return k;
}

void tuvalBitir(const TuvalKaresi& k, bool kapandi) {
  if (k.seffaf) {
    SeffafPencere** o = seffafPencereOrnegi();
    // The finished drawing is presented before a closing canvas is hidden.
    seffafPencereSun(o);
    if (kapandi) seffafPencereGizle(o);
  } else {
    ImGui::End();
  }
}

}  // namespace zerka::ui

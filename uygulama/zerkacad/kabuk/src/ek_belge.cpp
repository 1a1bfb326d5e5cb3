/*
 * Runs additional documents side by side, each with its own scene, camera, render target and ImGui
 * window. The window pass measures the free area and feeds the mouse to the camera and selection.
 * The update pass resizes the target to that measured size and refreshes the texture the window
 * shows, and the draw pass renders the scene into the target. All three passes skip an entry whose
 * open flag is false, yet the entry stays in the list.
 */
#include "zerka/kabuk/ek_belge.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "zerka/cekirdek/yeniden_hesap.h"
#include "zerka/kabuk/kurulum.h"
#include "zerka/render/vulkan_baglam.h"
#include "zerka/ui/imgui_katman.h"

namespace zerka {

namespace {

// Floor for the measured window area: a window squeezed to 0 or a negative content size still asks
// for a 16 by 16 target, since a Vulkan image cannot have a zero extent.
constexpr int32_t EN_KUCUK_HEDEF = 16;
constexpr float TIK_ESIGI = 6.0f;  // pixels of total motion below which a left click selects

}  // namespace

EkBelge* ekBelgeAc(EkBelgeler& liste, VulkanBaglam& vb, const std::string& shaderDizini) {
  auto e = std::make_unique<EkBelge>();
  // The number comes from a running counter rather than the list's length, so it stays unique as a
  // window id even if entries are removed.
  e->numara = liste.sonrakiNumara++;
  e->ad = "Belge " + std::to_string(e->numara);
  e->belge = std::make_unique<Belge>(vb, shaderDizini);
  e->belge->sahne.varsayilanlariKur();
  e->hedef = std::make_unique<ViewportHedef>(vb, static_cast<uint32_t>(e->genislik),
                                             static_cast<uint32_t>(e->yukseklik));
  liste.belgeler.push_back(std::move(e));
  return liste.belgeler.back().get();
}

// ImGui hashes only from "###" on, so a changed title keeps the same window: "Belge 2###belge_2"
// shows "Belge 2".
std::string ekBelgePencereKimligi(const EkBelge& e) { return e.ad + "###belge_" + std::to_string(e.numara); }

// Bits are 1 left, 2 right, 4 middle. Right with middle (6) orbits, left with right (3) zooms,
// middle alone (4) pans, and other combinations drag nothing.
int32_t dugmeKipi(int32_t maske) {
  switch (maske) {
    case 6: return 0;
    case 3: return 1;
    case 4: return 2;
    default: return -1;
  }
}

EkBelgeFareSonucu ekBelgeFareIsle(EkBelge& e, Kamera& kamera, const EkBelgeFare& f) {
  EkBelgeFareSonucu sonuc;
  e.uzerinde = f.uzerinde;
  e.fareX = f.x;
  e.fareY = f.y;
  const bool basildi = f.basildi[0] || f.basildi[1] || f.basildi[2];
  if (f.uzerinde) {
    if (f.basildi[0]) {
      e.basmaX = f.x;
      e.basmaY = f.y;
    }
    // The mode is fixed at a press over the picture from all buttons then held: middle first gives
    // 4 and pans, adding right gives 6 and orbits. Letting go of one button keeps the mode until
    // none is held.
    if (basildi) {
      e.surukleKipi = dugmeKipi(f.basili);
      e.suruklendi = false;
    }
    if (f.tekerlek != 0.0f) kamera.yakinlas(f.tekerlek * 1.7f);
    if (f.solCiftTik) sonuc.sigdir = true;
  }
  if (f.basili == 0 && !basildi) e.surukleKipi = -1;

  const bool hareket = f.dx != 0.0f || f.dy != 0.0f;
  switch (e.surukleKipi) {
    case 0: kamera.dondur(f.dx, f.dy); break;
    case 1: kamera.yakinlas(-f.dy * 0.03f); break;
    case 2: kamera.kaydir(f.dx, f.dy, f.shift); break;
    default: break;
  }
  if (e.surukleKipi >= 0 && hareket) e.suruklendi = true;

  // A left-only drag has mode -1 and never sets the drag flag, so the distance from the press
  // point must rule it out. A press at (100, 50) released at (103, 52) gives 3 + 2 = 5 and
  // selects; at (104, 52) it gives 6 and does not.
  if (f.uzerinde && f.solBirakildi && !e.suruklendi &&
      std::fabs(f.x - e.basmaX) + std::fabs(f.y - e.basmaY) < TIK_ESIGI) {
    sonuc.sec = true;
    sonuc.ekle = f.ctrl;
  }
  return sonuc;
}

void ekBelgeSigdir(Belge& belge) { sahneyiSigdir(belge.kamera, belge.sahne); }

void ekBelgeleriGuncelle(EkBelgeler& liste, ImGuiKatman& arayuz, VulkanBaglam& vb, float dt) {
  for (const auto& ep : liste.belgeler) {
    EkBelge& e = *ep;
    if (!e.acik) continue;
    Belge& b = *e.belge;
    b.kamera.guncelle(dt);
    b.sahne.kirlileriYenile();
    // Task notifications go out before the dirty check, so whatever they mark dirty is recomputed
    // in this same pass.
    b.cekirdek.gorevHavuzu().bildirimleriIsle(b.cekirdek.olaylar());
    if (b.cekirdek.kirliVarMi()) yenidenHesapla(b.cekirdek.kirliVarliklar(), b.cekirdek, b.cekirdek.olaylar());
    e.hedef->yenidenBoyutla(static_cast<uint32_t>(e.genislik), static_cast<uint32_t>(e.yukseklik));
    // Picking takes the extent the target really has after the resize, keeping its pixels aligned
    // with the picture.
    const VkExtent2D boyut = e.hedef->boyut();
    b.secimGpu.yenidenBoyutla(boyut.width, boyut.height);
    arayuz.hedefDokusunuGuncelle(*e.hedef, vb.varsayilanOrnekleyici(), e.doku, e.dokuNesli);
  }
}

void ekBelgePencereleriCiz(EkBelgeler& liste) {
  for (const auto& ep : liste.belgeler) {
    EkBelge& e = *ep;
    if (!e.acik) continue;
    ImGui::SetNextWindowSize(ImVec2(960.0f, 600.0f), ImGuiCond_FirstUseEver);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    const std::string kimlik = ekBelgePencereKimligi(e);
    if (ImGui::Begin(kimlik.c_str(), &e.acik)) {
      const ImVec2 alan = ImGui::GetContentRegionAvail();
      e.genislik = std::max(EN_KUCUK_HEDEF, static_cast<int32_t>(alan.x));
      e.yukseklik = std::max(EN_KUCUK_HEDEF, static_cast<int32_t>(alan.y));
      // Read before the picture is submitted, because an item advances the cursor; mouse positions
      // are measured from this corner.
      const ImVec2 konum = ImGui::GetCursorScreenPos();
      e.resimX = konum.x;
      e.resimY = konum.y;
      if (e.doku != 0) {
        ImGui::Image(ImTextureRef(static_cast<ImTextureID>(e.doku)), alan, ImVec2(0, 0), ImVec2(1, 1));
      } else {
        // Holds the picture's place until a texture exists, so the hover test below still refers
        // to an item of the same size.
        ImGui::Dummy(alan);
      }
      const ImGuiIO& io = ImGui::GetIO();
      EkBelgeFare f;
      f.uzerinde = ImGui::IsItemHovered();
      f.x = io.MousePos.x - konum.x;
      f.y = io.MousePos.y - konum.y;
      f.basili = (ImGui::IsMouseDown(ImGuiMouseButton_Left) ? 1 : 0) |
                 (ImGui::IsMouseDown(ImGuiMouseButton_Right) ? 2 : 0) |
                 (ImGui::IsMouseDown(ImGuiMouseButton_Middle) ? 4 : 0);
      f.basildi[0] = ImGui::IsMouseClicked(ImGuiMouseButton_Left);
      f.basildi[1] = ImGui::IsMouseClicked(ImGuiMouseButton_Right);
      f.basildi[2] = ImGui::IsMouseClicked(ImGuiMouseButton_Middle);
      f.solBirakildi = ImGui::IsMouseReleased(ImGuiMouseButton_Left);
      f.solCiftTik = ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
      f.tekerlek = f.uzerinde ? io.MouseWheel : 0.0f;
      f.dx = io.MouseDelta.x;
      f.dy = io.MouseDelta.y;
      // A delta is only meaningful with a known previous position.
      if (!std::isfinite(f.dx) || !std::isfinite(f.dy)) f.dx = f.dy = 0.0f;
      f.shift = io.KeyShift;
      f.ctrl = io.KeyCtrl;
      const EkBelgeFareSonucu s = ekBelgeFareIsle(e, e.belge->kamera, f);
      if (s.sigdir) ekBelgeSigdir(*e.belge);
      if (s.sec) e.belge->secimSistemi.vurguluyuSec(s.ekle);
    }
    // End and the style pop run even when Begin returns false, as ImGui requires.
    ImGui::End();
    ImGui::PopStyleVar();
  }
}

void ekBelgeleriCiz(EkBelgeler& liste, VulkanBaglam& vb, SahneCizici& cizici, const Isiklandirma& isik,
                    VkCommandBuffer kb, float zaman, int kareNo) {
  for (const auto& ep : liste.belgeler) {
    EkBelge& e = *ep;
    if (!e.acik) continue;
    BelgeCizimGirdisi girdi;
    girdi.zaman = zaman;
    girdi.kareNo = kareNo;
    girdi.fareX = e.fareX;
    girdi.fareY = e.fareY;
    girdi.fareIcinde = e.uzerinde;
    belgeCiz(*e.belge, *e.hedef, vb, cizici, e.onbellek, isik, kb, girdi, e.oran, e.cizimGenislik,
             e.cizimYukseklik);
  }
}

}  // namespace zerka

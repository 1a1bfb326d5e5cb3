#pragma once
// The panels' fixture: a CPU-only scene with a core, the document's CAM system, macro engine and
// plug-in manager, an application context over them, and a UI context without back-ends in which
// frames are built (the panels draw their own windows) and the mouse is moved and clicked.
#ifndef IMGUI_DEFINE_MATH_OPERATORS
#define IMGUI_DEFINE_MATH_OPERATORS
#endif
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <string>

#include "test_ortak.h"
#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/belge/eklenti_yoneticisi.h"
#include "zerka/cam/cam_sistemi.h"
#include "zerka/cekirdek/dokuman_nesnesi.h"
#include "zerka/makro/makro_motor.h"
#include "zerka/ui/anim.h"
#include "zerka/ui/efekt.h"
#include "zerka/ui/imgui_katman.h"
#include "zerka/ui/tema.h"

namespace zerka::test {

class PanelTest : public SahneTest {
 protected:
  cam::CamSistemi cam{cekirdek, sahne};
  betik::MakroMotor makro{cekirdek, sahne};
  EklentiYoneticisi eklentiler{cekirdek, sahne};
  UygulamaBaglam b;
  // The window flags and states the context points to.
  bool urunAgaciAcik = true, agacIcinde = false, agacUstte = false, agactaGoster = false;
  bool ozelliklerAcik = true, ozelliklerOnceki = false, ozelliklerUstte = false;
  bool olayAcik = true, olayUstte = false, makroAcik = true, eklentiAcik = true;
  AnlikGoruntu duzenleme;
  std::string olayYolu, makroYolu;
  std::vector<std::string> mesajlar;
  int cercevele = 0;

  void SetUp() override {
    SahneTest::SetUp();
    b.cekirdek = &cekirdek;
    b.sahne = &sahne;
    b.cam = &cam;
    b.makro = &makro;
    b.eklentiYoneticisi = &eklentiler;
    b.urunAgaciAcik = &urunAgaciAcik;
    b.agacGorunumIcinde = &agacIcinde;
    b.urunAgaciUstte = &agacUstte;
    b.agactaGosterIstegi = &agactaGoster;
    b.ozelliklerAcik = &ozelliklerAcik;
    b.ozelliklerOncekiKare = &ozelliklerOnceki;
    b.ozelliklerUstte = &ozelliklerUstte;
    b.ozellikDuzenleme = &duzenleme;
    b.olayDenetciAcik = &olayAcik;
    b.olayDenetciUstte = &olayUstte;
    b.makroKonsoluAcik = &makroAcik;
    b.eklentiPenceresiAcik = &eklentiAcik;
    b.olayGunluguYolu = &olayYolu;
    b.makroDizini = &makroYolu;
    b.mesajGoster = [this](std::string m) { mesajlar.push_back(std::move(m)); };
    b.secimiCercevele = [this] { ++cercevele; };
    b.gorunurlukAyarla = [this](unsigned id, bool g) {
      if (GorunumSaglayici* v = gorunumBul<GorunumSaglayici>(cekirdek.dunya(), id)) v->gorunurAyarla(g);
    };

    baglam_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1280, 800);
    io.DeltaTime = 1.0f / 60.0f;
    io.BackendFlags |= ImGuiBackendFlags_RendererHasTextures;
    yaziTipleriniKur(io, varsayilanYaziTipleri());
    ui::temaAl(0).uygula();
  }
  void TearDown() override { ImGui::DestroyContext(baglam_); }

  // One frame in which `govde` draws.
  void kare(const std::function<void()>& govde) {
    ImGui::NewFrame();
    ui::efektKareBaslat();
    ui::animKareBaslat();
    govde();
    ImGui::Render();
  }
  void fare(float x, float y) { ImGui::GetIO().AddMousePosEvent(x, y); }
  void tus(bool basili, int tus = 0) { ImGui::GetIO().AddMouseButtonEvent(tus, basili); }
  // Press in one frame, release in the next, then a frame to let it settle.
  void tikla(ImVec2 p, const std::function<void()>& govde, int tusNo = 0) {
    fare(p.x, p.y);
    kare(govde);
    tus(true, tusNo);
    kare(govde);
    tus(false, tusNo);
    kare(govde);
    kare(govde);
  }
  // Press at a, move to b over `adim` frames, release.
  void surukle(ImVec2 a, ImVec2 bb, int adim, const std::function<void()>& govde) {
    fare(a.x, a.y);
    kare(govde);
    tus(true);
    kare(govde);
    for (int i = 1; i <= adim; ++i) {
      fare(a.x + (bb.x - a.x) * i / adim, a.y + (bb.y - a.y) * i / adim);
      kare(govde);
    }
    tus(false);
    kare(govde);
    kare(govde);
  }
  // Walks the mouse down the column x from y0 to y1 until the item id is hovered; (-1, -1) when
  // it never is.
  ImVec2 bul(ImGuiID id, float x, float y0, float y1, const std::function<void()>& govde) {
    for (float y = y0; y <= y1; y += 3.0f) {
      fare(x, y);
      kare(govde);
      if (ImGui::GetCurrentContext()->HoveredId == id) return ImVec2(x, y);
    }
    return ImVec2(-1, -1);
  }
  static ImGuiWindow* pencere(const char* ad) { return ImGui::FindWindowByName(ad); }

  ImGuiContext* baglam_ = nullptr;
};

}  // namespace zerka::test

#pragma once
// The fixture of the window tests that work on a box in the 3D view: a window with a 2 x 2 x 2 box
// on z = 0 seen from the standard view 6, and pointer, key and hover helpers.
#include <imgui_internal.h>

#include "pencere_yardim.h"

#include "zerka/belge/sahne_islemleri.h"
#include "zerka/cekirdek/komut.h"
#include "zerka/kabuk/olcum_cizim.h"

namespace zerka::pencere_test {

namespace pm = pencere_mesaj;

// Runs a menu item found by its group and label, as the menu bar does.
inline bool menuCalistir(Belge& belge, const char* grup, const char* etiket) {
  const MenuOge* o = belge.cekirdek.menuListesi().bul(grup, etiket);
  EXPECT_NE(o, nullptr) << grup << "/" << etiket;
  return o && komutCalistir(belge.cekirdek, *o, "menu");
}

class KutuGorunumTest : public ::testing::Test {
 protected:
  SuruluSaat saat;  // before the window, which reads it until it goes
  std::unique_ptr<ZerkaBelgePenceresi> p;
  VarlikId kutu = VARLIK_YOK;

  void SetUp() override {
    p = std::make_unique<ZerkaBelgePenceresi>(0, false, true);
    saat.bagla(*p);
    kurmadanOnce();
    p->kur();
    p->senaryoHazirla();
    Belge& b = belge();
    b.cekirdek.islemUygula(std::make_unique<EkleIslem>(&b.sahne, dugum_tip::Kutu));  // 2 x 2 x 2 on z = 0
    for (const Dugum& n : b.sahne.dugumler())
      if (n.tip == dugum_tip::Kutu) kutu = n.varlik;
    b.sahne.secimTemizle();
    b.kamera.durumAyarla(standartGorunumDonusu(6), {0, 0, 1}, 7.0f, 45.0f, false);
    p->pencere.mesajIsle(pm::FareGirdi, 0, 0);
    kareler(*p, 3);
  }

  // What a fixture sets on the window before its set-up.
  virtual void kurmadanOnce() {}

  Belge& belge() { return *p->arayuzDurumu.belge; }
  ArayuzDurumu& d() { return p->arayuzDurumu; }

  // Screen pixel of a world point in the 3D view as the last frame drew it.
  ImVec2 ekran(const Vec3<float>& w) {
    const ArayuzDurumu& a = d();
    const Mat4<float> vp = belge().kamera.izdusum(a.gorunumOrani) * belge().kamera.gorunumMatrisi();
    ImVec2 s(-1, -1);
    EXPECT_TRUE(ekranaIzdusur(vp, w, a.gorunumX, a.gorunumY, static_cast<float>(a.gorunumGenislik),
                              static_cast<float>(a.gorunumYukseklik), s));
    return s;
  }
  void git(ImVec2 s, int kare = 1) {
    fareGit(p->pencere, s.x, s.y);
    kareler(*p, kare);
  }
  // Press and release of a button at s, a frame (1/60 s of the driven clock) each.
  void tikla(ImVec2 s, uint32_t basma = pm::SolBasildi) {
    git(s);
    fareTusu(p->pencere, basma, s.x, s.y);
    kareler(*p, 1);
    fareTusu(p->pencere, basma + 1, s.x, s.y);
    kareler(*p, 1);
  }
  // Left drag from a to b in `adim` moves.
  void surukle(ImVec2 a, ImVec2 b, int adim = 4) {
    git(a);
    fareTusu(p->pencere, pm::SolBasildi, a.x, a.y);
    kareler(*p, 1);
    for (int i = 1; i <= adim; ++i) git(ImVec2(a.x + (b.x - a.x) * i / adim, a.y + (b.y - a.y) * i / adim));
    fareTusu(p->pencere, pm::SolBirakildi, b.x, b.y);
    kareler(*p, 1);
  }
  // A key press, a moment after the last one (a key struck right after another is typed text, no
  // command). The frame before lets the UI let go of a click on the view (it holds the keyboard
  // while a button it saw go down is held).
  void tus(int32_t vk, int glfw) {
    saat.ilerle(std::chrono::milliseconds(400));
    kareler(*p, 1);
    tusBas(p->pencere, vk, glfw);
    kareler(*p, 1);
  }
  // Screen point of the item `id` of the window, found by hovering down the column at `x` from the
  // window's left (200 for full-width items, 100 for a small button after a short label, 14 for a
  // check box), scrolling the window a page at a time; (-1, -1) when it is not there.
  ImVec2 kaydirarakBul(ImGuiWindow* w, ImGuiID id, float x) {
    for (float kaydirma = 0.0f;; kaydirma += w->Size.y - 120.0f) {
      ImGui::SetScrollY(w, kaydirma);
      kareler(*p, 1);
      for (float y = w->Pos.y + w->TitleBarHeight; y < w->Pos.y + w->Size.y; y += 4.0f) {
        git(ImVec2(w->Pos.x + x, y));
        if (ImGui::GetCurrentContext()->HoveredId == id) return ImVec2(w->Pos.x + x, y);
      }
      if (kaydirma >= w->ScrollMax.y) return ImVec2(-1, -1);
    }
  }
  // A click on that item, or false when it is not there.
  bool kaydirarakTikla(ImGuiWindow* w, ImGuiID id, float x) {
    const ImVec2 s = kaydirarakBul(w, id, x);
    if (s.x < 0) return false;
    tikla(s);
    return true;
  }
  bool kaydirarakTikla(ImGuiWindow* w, const char* etiket, float x) {
    return kaydirarakTikla(w, ImHashStr(etiket, 0, w->ID), x);
  }
  // Hover until the GPU pick reports the kind (0 body, 1 face, 2 edge, 3 vertex) at s.
  bool uzerineGel(ImVec2 s, int tur) {
    git(s);
    for (int i = 0; i < 12; ++i) {
      if (belge().sahne.vurgu.varlik == kutu && belge().secimSistemi.vurguTuru() == tur) return true;
      kareler(*p, 1);
    }
    ADD_FAILURE() << "hovered " << belge().sahne.vurgu.varlik << "/" << belge().sahne.vurgu.alt << ", kind "
                  << belge().secimSistemi.vurguTuru();
    return false;
  }
};

}  // namespace zerka::pencere_test

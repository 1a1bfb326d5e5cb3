// Where the docked panels end and what is drawn over the 3D view, as a person sees it: the panels
// stop above the ribbon and the status bar, and the hover card stays under every panel.
#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <functional>
#include <string>

#include "kutu_gorunum_fikstur.h"
#include "zerka/pencereler/cam/cam_simulasyon.h"

namespace zerka {
namespace {

using namespace pencere_test;

class YerlesimTest : public KutuGorunumTest {
 protected:
  ImGuiWindow* pencere(const char* ad) {
    p->arayuz.etkinlestir();
    ImGuiWindow* w = ImGui::FindWindowByName(ad);
    return w && w->Active ? w : nullptr;
  }
  static Kutu kutusu(const ImGuiWindow* w) {
    return {w->Pos, ImVec2(w->Pos.x + w->Size.x, w->Pos.y + w->Size.y)};
  }
  // The bars at the bottom of the frame: the ribbon, then the status bar.
  std::vector<Kutu> altCubuklar() {
    std::vector<Kutu> k;
    const ui::Serit& s = p->komutYuzeyleri.serit;
    if (s.sonBoyut().y > 0.0f)
      k.push_back({s.sonKonum(), ImVec2(s.sonKonum().x + s.sonBoyut().x, s.sonKonum().y + s.sonBoyut().y)});
    if (const ImGuiWindow* durum = pencere("##durum")) k.push_back(kutusu(durum));
    return k;
  }
  // Pixels of a box that are the window background of the theme (the panels are opaque).
  int pencereRengi(const Goruntu& g, int x0, int y0, int x1, int y1) {
    p->arayuz.etkinlestir();
    const ImVec4 c = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
    const int r = int(c.x * 255 + 0.5f), gg = int(c.y * 255 + 0.5f), b = int(c.z * 255 + 0.5f);
    return say(g, x0, y0, x1, y1, [=](int a, int bb, int cc) {
      return std::abs(a - r) + std::abs(bb - gg) + std::abs(cc - b) <= 6;
    });
  }
  // The cyan accent of the hover card's frame and title.
  static int kartRengi(const Goruntu& g, int x0, int y0, int x1, int y1) {
    return say(g, x0, y0, x1, y1,
               [](int r, int gg, int b) { return b > 180 && gg > 150 && r < 170 && b - r > 60; });
  }
};

// The docked tree and the event inspector end above the ribbon and the status bar: their last rows
// are not hidden under the bars. The probe is a strip inside each panel's bottom edge, in its left
// margin (no text there), which shows the panel's own background; the bars would cover it.
TEST_F(YerlesimTest, YanaYaslananPanellerAltCubuklarinUstundeBiter) {
  struct Durum {
    const char* ad;
    std::function<void(ArayuzDurumu&)> ac;
  };
  const std::vector<Durum> durumlar = {
      {"Olay Denetçi", [](ArayuzDurumu& a) { a.olayDenetciAcik = true; }},
      {"Ürün Ağacı", [](ArayuzDurumu& a) { a.agacGorunumIcinde = false; }},
  };
  // Enough events that the inspector's list runs past its bottom and follows the last one.
  for (int i = 0; i < 40; ++i) belge().cekirdek.olaylar().yayinla(ParametreDegisti{kutu}, "Kutu");
  for (const Durum& durum : durumlar) {
    SCOPED_TRACE(durum.ad);
    durum.ac(d());
    kareler(*p, 4);
    const ImGuiWindow* w = pencere(durum.ad);
    ASSERT_NE(w, nullptr);
    const Kutu k = kutusu(w);
    for (const Kutu& c : altCubuklar())
      if (ortusme(k, c) > 0.0f)
        ADD_FAILURE() << "the panel (bottom " << k.max.y << ") runs under a bar at " << c.min.y;
    ustePlanaAl(*p);
    const Goruntu g = ekranGoruntusu(p->pencere);
    pngKaydet(g, std::string("yerlesim_") + (durum.ad[0] == 'O' ? "olay_denetci" : "urun_agaci") + ".png");
    // A strip 4 pixels wide and 20 high, above the rounded corner; for the tree (whose left margin
    // lies left of the status bar) the strip across its empty lower part.
    const int x0 = int(k.min.x) + 3, x1 = durum.ad[0] == 'O' ? x0 + 4 : int(k.max.x) - 12;
    const int y0 = int(k.max.y) - 34, y1 = int(k.max.y) - 14;
    EXPECT_EQ(pencereRengi(g, x0, y0, x1, y1), (x1 - x0) * (y1 - y0))
        << "pixels of the strip that are not the panel's background";
  }
  // The tree drawn inside the view ends above the bars as well.
  d().agacGorunumIcinde = true;
  kareler(*p, 3);
  const ImGuiWindow* gorunum = pencere("3D Görünüm");
  ASSERT_NE(gorunum, nullptr);
  const ImGuiWindow* icAgac = nullptr;
  for (const ImGuiWindow* c : gorunum->DC.ChildWindows)
    if (std::string(c->Name).find("agacOverlay") != std::string::npos) icAgac = c;
  ASSERT_NE(icAgac, nullptr);
  for (const Kutu& c : altCubuklar()) EXPECT_EQ(ortusme(kutusu(icAgac), c), 0.0f) << c.min.y;
}

// The hover card beside the pointer never covers a panel: with a panel just right of the pointer
// the card lies under it (the panel's pixels stay its own), and with the pointer over the panel,
// above the part, no card is shown at all.
TEST_F(YerlesimTest, HoverKartiPanellerinAltinda) {
  d().ozelliklerAcik = true;
  kareler(*p, 3);
  ImGuiWindow* panel = pencere("Özellikler");
  ASSERT_NE(panel, nullptr);
  // A point of the top face well to the side of the axis system's Z line (which runs up the middle
  // of the view), and the panel's left edge 12 pixels right of it.
  const float orta = ekran({0, 0, 0}).x;
  Vec3<float> nokta{0.6f, 0.6f, 2.0f};
  for (float a : {-0.6f, 0.6f})
    for (float b : {-0.6f, 0.6f})
      if (std::fabs(ekran({a, b, 2.0f}).x - orta) > std::fabs(ekran(nokta).x - orta)) nokta = {a, b, 2.0f};
  const ImVec2 m = ekran(nokta);
  ImGui::SetWindowPos(panel, ImVec2(m.x + 12.0f, m.y - 60.0f), ImGuiCond_Always);
  ImGui::SetWindowSize(panel, ImVec2(320.0f, 240.0f), ImGuiCond_Always);
  kareler(*p, 2);
  ASSERT_TRUE(uzerineGel(m, 1)) << "the top face under the pointer";
  kareler(*p, 8);
  ASSERT_EQ(d().hoverKarti.kart.tur, 3) << "the card describes the face";
  ustePlanaAl(*p);
  Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "hover_karti_panel_altinda.png");
  const Kutu k = kutusu(panel);
  // The panel's body below its title bar, where the card would lie beside the pointer.
  const int x0 = int(k.min.x) + 2, y0 = int(k.min.y) + 30, x1 = int(k.max.x) - 2, y1 = int(k.max.y) - 12;
  EXPECT_EQ(kartRengi(g, x0, y0, x1, y1), 0) << "the card's accent over the panel";
  // The card is there: left of the panel it shows (it opens to the left when the panel would cover
  // it), or it is hidden under the panel; either way, not over it.
  EXPECT_TRUE(d().gorunumUzerinde);

  // The pointer over the panel, the part behind it: no card anywhere near.
  const ImVec2 uzerinde(k.min.x + 40.0f, m.y);
  git(uzerinde, 8);
  EXPECT_FALSE(d().gorunumUzerinde) << "the panel takes the pointer";
  ustePlanaAl(*p);
  g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "hover_karti_panel_uzerinde.png");
  EXPECT_EQ(kartRengi(g, x0, y0, x1, y1), 0) << "a card while the pointer is on the panel";
}

// The CAM stock simulation plays in the view's uncovered part: it opens there, and made taller than
// the room it is shortened to stay below the menu bar and above the status bar and the ribbon; the
// menu bar over it keeps its own pixels, the playback line is shown.
TEST_F(YerlesimTest, CamSimulasyonuSerbestAlandaOynar) {
  ustePlanaAl(*p);
  const Goruntu once = ekranGoruntusu(p->pencere);
  ASSERT_TRUE(menuCalistir(belge(), "CAM", "🎬 Simülasyon"));
  kareler(*p, 3);
  ImGuiWindow* w = pencere("🎬 CAM Simülasyon###cam_sim");
  ASSERT_NE(w, nullptr);
  const float* a = d().gorunumSerbestAlani;
  const Kutu serbest{ImVec2(a[0], a[1]), ImVec2(a[0] + a[2], a[1] + a[3])};
  Kutu k = kutusu(w);
  EXPECT_GE(k.min.x, serbest.min.x - 1.0f);
  EXPECT_GE(k.min.y, serbest.min.y - 1.0f);
  EXPECT_LE(k.max.x, serbest.max.x + 1.0f);
  EXPECT_LE(k.max.y, serbest.max.y + 1.0f);

  cam_pencere::simOynatma().yon = 1;  // ▶
  ImGui::SetWindowPos(w, ImVec2(380.0f, 40.0f), ImGuiCond_Always);
  ImGui::SetWindowSize(w, ImVec2(440.0f, 860.0f), ImGuiCond_Always);
  kareler(*p, 3);
  ASSERT_EQ(cam_pencere::simOynatma().yon, 1) << "still playing";
  k = kutusu(w);
  const ImGuiWindow* ev = pencere("##dockhost");
  ASSERT_NE(ev, nullptr);
  const float menuAlti = ev->MenuBarRect().Max.y;
  EXPECT_GE(k.min.y, menuAlti) << "over the menu bar";
  for (const Kutu& c : altCubuklar()) EXPECT_EQ(ortusme(k, c), 0.0f) << "over a bar at " << c.min.y;
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "cam_simulasyon_serbest_alanda.png");
  // The menu bar's strip over the window's width is as it was before the window opened.
  const int mx0 = int(k.min.x), mx1 = int(k.max.x), my0 = int(ev->MenuBarRect().Min.y), my1 = int(menuAlti);
  int farkli = 0;
  for (int y = my0; y < my1; ++y)
    for (int x = mx0; x < mx1; ++x) {
      const auto c0 = once.at(x, y), c1 = g.at(x, y);
      farkli += std::abs(c0[0] - c1[0]) + std::abs(c0[1] - c1[1]) + std::abs(c0[2] - c1[2]) > 12;
    }
  EXPECT_LT(farkli, (mx1 - mx0) * (my1 - my0) / 100) << "pixels of the menu bar covered";
  // "▶ oynatılıyor" in the accent colour inside the window.
  EXPECT_GT(kartRengi(g, int(k.min.x), int(k.min.y) + 20, int(k.max.x), int(k.min.y) + 120), 10)
      << "the playback line";
  cam_pencere::simOynatma().yon = 0;
  cam_pencere::simOynatma().acik = false;
}

}  // namespace
}  // namespace zerka

// The program at its default 1600 x 900 as a person meets it: every piece of the menu bar can be
// reached (what does not fit is in the overflow menu "»"), and a long status message is shown whole.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>

#include "kutu_gorunum_fikstur.h"

namespace zerka {
namespace {

using namespace pencere_test;

class MenuTasmaTest : public KutuGorunumTest {
 protected:
  ImVec2 orta(const std::array<float, 4>& r) { return ImVec2((r[0] + r[2]) * 0.5f, (r[1] + r[3]) * 0.5f); }
  // The index of a key among the overflow menu's pieces; -1 when it is not there.
  int tasmaSirasi(const std::string& anahtar) {
    const auto& t = p->menuTasmasinda;
    const auto it = std::find(t.begin(), t.end(), anahtar);
    return it == t.end() ? -1 : static_cast<int>(it - t.begin());
  }
};

TEST_F(MenuTasmaTest, SigmayanParcalarTasmaMenusundeCalisir) {
  kareler(*p, 3);
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  ASSERT_EQ(g.genislik, 1600);
  ASSERT_EQ(g.yukseklik, 900);
  pngKaydet(g, "menu_cubugu_1600.png");

  // Every piece is either in the bar or in the overflow menu, in order, and the bar's pieces and
  // the overflow button end inside the window.
  const auto& bar = p->menuCubugunda;
  const auto& tasma = p->menuTasmasinda;
  ASSERT_FALSE(bar.empty());
  ASSERT_FALSE(tasma.empty()) << "at 1600 px the bar cannot hold every piece";
  EXPECT_EQ(bar.front(), "menu:Dosya");
  for (const char* anahtar : {"tezgah:dokum", "islem:✕ Sil", "islem:⛶ Sığdır", "islem:≡ Komut", "filtre:◼ Gövde", "alan:5"})
    EXPECT_TRUE(std::find(bar.begin(), bar.end(), anahtar) != bar.end() || tasmaSirasi(anahtar) >= 0) << anahtar;
  EXPECT_EQ(tasma.back(), "alan:5");
  float x = 0.0f;
  for (const std::string& a : bar) x += p->menuCubuguGenislikleri.at(a);
  EXPECT_LE(x, 1600.0f);
  EXPECT_GT(p->tasmaDugmesi[2], p->tasmaDugmesi[0]);
  EXPECT_LE(p->tasmaDugmesi[2], 1600.0f);
  // The "»" button is drawn at the bar's right end: light text in its cell.
  EXPECT_GT(say(g, static_cast<int>(p->tasmaDugmesi[0]), 0, static_cast<int>(p->tasmaDugmesi[2]), 20,
                [](int r, int gg, int b) { return r + gg + b > 450; }),
            4);

  // Opened by a click, the overflow menu lists the rest; its "Döküm Simülasyonu" item switches the
  // workbench as the bar's button does.
  const int dokum = tasmaSirasi("tezgah:dokum");
  ASSERT_GE(dokum, 0);
  tikla(orta(p->tasmaDugmesi));
  kareler(*p, 2);
  ASSERT_EQ(p->tasmaOgeleri.size(), tasma.size());
  ustePlanaAl(*p);
  const Goruntu acik = ekranGoruntusu(p->pencere);
  pngKaydet(acik, "menu_cubugu_tasma_acik.png");
  const auto& oge = p->tasmaOgeleri[static_cast<size_t>(dokum)];
  EXPECT_LE(oge[2], 1600.0f);
  EXPECT_LE(oge[3], 900.0f);
  EXPECT_GT(say(acik, static_cast<int>(oge[0]), static_cast<int>(oge[1]), static_cast<int>(oge[2]), static_cast<int>(oge[3]),
                [](int r, int gg, int b) { return r + gg + b > 450; }),
            10)
      << "the item's label is drawn";
  tikla(orta(oge));
  kareler(*p, 2);
  EXPECT_EQ(belge().cekirdek.workbenchler().aktif(), "dokum");
}

// A long message stands whole above the ribbon, inside the window.
TEST_F(MenuTasmaTest, UzunDurumMesajiTamGorunur) {
  const std::string mesaj =
      "Döküm Sim 1: Katılaşma çözümü başarısız — GPU aygıtı kayıp; çözüm CPU yolunda yeniden başlatılabilir, "
      "sonuçlar korunuyor";
  ASSERT_TRUE(d().baglam->mesajGoster);
  d().baglam->mesajGoster(mesaj);
  kareler(*p, 3);
  ImGui::SetCurrentContext(p->arayuz.baglam());
  const ImGuiWindow* w = ImGui::FindWindowByName("##durum");
  ASSERT_NE(w, nullptr);
  const float metin = ImGui::CalcTextSize(mesaj.c_str()).x;
  EXPECT_GE(w->Size.x, metin) << "the message is cut";
  EXPECT_GE(w->Pos.x, 0.0f);
  EXPECT_LE(w->Pos.x + w->Size.x, 1600.0f);
  const ImVec2 serit = p->komutYuzeyleri.serit.sonKonum();
  if (p->komutYuzeyleri.serit.sonBoyut().y > 0.0f && w->Pos.x + w->Size.x > serit.x) {
    EXPECT_LE(w->Pos.y + w->Size.y, serit.y) << "the message stands under the ribbon";
  }
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "durum_mesaji_tam.png");
  // The message's orange text (1, 0.75, 0.3) reaches its end: orange pixels in the last fifth.
  const int y0 = static_cast<int>(w->Pos.y), y1 = static_cast<int>(w->Pos.y + w->Size.y);
  const int son = static_cast<int>(w->Pos.x + w->Size.x);
  auto turuncu = [](int r, int gg, int b) { return r > 200 && gg > 130 && gg < 215 && b < 120; };
  EXPECT_GT(say(g, son - static_cast<int>(metin / 5.0f), y0, son, y1, turuncu), 20);
}

// The measurement window opens inside the frame, and a tool window moved partly out of it comes
// back inside, where its title bar can be reached.
TEST_F(MenuTasmaTest, PencerelerCerceveIcindeKalir) {
  belge().olcum.aktif = true;
  kareler(*p, 3);
  ImGui::SetCurrentContext(p->arayuz.baglam());
  ImGuiWindow* w = ImGui::FindWindowByName("Zerkon Ölçüm");
  ASSERT_NE(w, nullptr);
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  auto icinde = [vp](const ImGuiWindow* x) {
    return x->Pos.x >= vp->WorkPos.x && x->Pos.y >= vp->WorkPos.y &&
           x->Pos.x + x->Size.x <= vp->WorkPos.x + vp->WorkSize.x + 0.5f &&
           x->Pos.y + x->Size.y <= vp->WorkPos.y + vp->WorkSize.y + 0.5f;
  };
  EXPECT_TRUE(icinde(w)) << w->Pos.x << "," << w->Pos.y << " " << w->Size.x << "x" << w->Size.y;
  ImGui::SetWindowPos(w, ImVec2(1500.0f, 850.0f), ImGuiCond_Always);
  kareler(*p, 2);
  EXPECT_TRUE(icinde(w)) << w->Pos.x << "," << w->Pos.y;
  ustePlanaAl(*p);
  pngKaydet(ekranGoruntusu(p->pencere), "olcum_penceresi_cercevede.png");
}

}  // namespace
}  // namespace zerka
